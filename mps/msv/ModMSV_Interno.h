#pragma once
// What the files of ModMSV share: the conditions of a header's and a delivery's key, the read of a
// delivery's row and the inserts of headers and deliveries.

#include "mps/msv/ModMSV.h"

#include "platform/Db.h"

#include <QString>

#include <functional>

namespace qor::ModMSV {

// " WHERE <p>_EMPRESA ... AND <p>_REV" of the key of an item's MSV (company, unit, application,
// product, revision): p is AMSVN for its header, AMSET for its deliveries.
QString CondicaoCabecalho(Contexto& c, const QString& p, const QString& aplicacao, const QString& produto,
                          const QString& revisao);
// " WHERE AMSET_EMPRESA ... AND AMSET_PRIORIDADE" of the full key of a delivery.
QString CondicaoEntrega(Contexto& c, const ChaveEntrega& k);
Entrega LeEntrega(const plat::Registros& rs);
QString LinhaTabs(Contexto& c, const QString& codigo);

// The inserts of headers and deliveries up to their values.
extern const QString kInsereCabecalho;
extern const QString kInsereEntrega;
// The values of a header's row, "( ... ) ".
QString ValoresCabecalho(Contexto& c, const ChaveEntrega& chave, const Cabecalho& cab, const QString& dataCadastro);
// The values of a delivery's row, "( ... ) ", with their number writer (quantities and value).
QString ValoresEntrega(Contexto& c, const Entrega& e, const std::function<QString(double, int)>& numero);
QString InsereEntrega(Contexto& c, const Entrega& e, const std::function<QString(double, int)>& numero);

} // namespace qor::ModMSV
