#pragma once
// The subcentres a routing operation uses (ENGAFOSC) and the products routed on one of them:
// the look-ups of the production sequence table, of the setup times between products and of
// every other table kept per routed subcentre.

#include "common/base/Contexto.h"

#include <QString>
#include <optional>

namespace qor::sequencia {

inline constexpr int kLargSubcentro = 15;

// The description of a subcentre of the company used by some routing operation.
std::optional<QString> DescricaoSubcentro(Contexto& c, const QString& subcentro);

// Pick lists (CODIGO, NOME): the company's subcentres with a routing operation; the products
// whose released revision (company and unit) has an operation on the subcentre.
QString SqlSubcentrosComFO(Contexto& c);
QString SqlProdutosComFO(Contexto& c, const QString& subcentro);

} // namespace qor::sequencia
