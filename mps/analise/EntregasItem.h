#pragma once
// The MSV deliveries of one item of the MPS analysis: the keys a row of the analysis hands to
// its delivery list, checked as the list opens, and the inclusion of a new delivery.

#include "common/base/Contexto.h"
#include "mps/analise/AnaliseMPS.h"
#include "mps/msv/ModMSV.h"

#include <QStringList>
#include <optional>

namespace qor::analise {

// The application and the product as their boxes show them (cut to their widths) with their
// descriptions (null when not registered), the refusals in the order they are shown (every
// check runs: a refusal stops none that follows it), and the key's first open delivery of any
// date (the defaults of an inclusion).
struct ChavesEntregas {
    bool temAplicacao = false, temProduto = false;
    QString aplicacao, produto, revisao;
    QString descricaoAplicacao, descricaoProduto;
    QStringList recusas;
    std::optional<ModMSV::Entrega> primeira;
};
ChavesEntregas ConfereChavesEntregas(Contexto& c, const ItemAnalise& item);

// A new delivery of the key (Existente when one holds it already) planned for `prevista`
// ("YYYYMMDD"), with the defaults of the key's first open delivery and its projected start
// when it has one; a new header names the own company as customer.
ModMSV::Resultado IncluiEntregaDoItem(Contexto& c, const ModMSV::ChaveEntrega& chave, double quantidade,
                                      const QString& prevista, const ModMSV::PadroesEntrega& padroes,
                                      const QString& inicioProjetado);

} // namespace qor::analise
