/*
 * Merges the menu tables of five programs into one function list with a single entry per code,
 * where a code found in two programs keeps the texts of the one listed last.
 */
#include "programs/qorgera/CatalogoMenus.h"

#include "programs/qorcrp/MenuQorCrp.h"
#include "programs/qormps/MenuQorMps.h"
#include "programs/qorsfc/MenuQorSfc.h"
#include "programs/qorslp/MenuQorSlP.h"
#include "programs/qortab/MenuQorTab.h"

#include <QMap>

namespace qor {

QList<gerador::FuncaoCatalogo> CatalogoDosMenus()
{
    const QList<QPair<ProgramaInfo, TabelaMenu>> programas = {
        {InfoQorMps(), MenuQorMps()}, {InfoQorCrp(), MenuQorCrp()}, {InfoQorSfc(), MenuQorSfc()}, {InfoQorSlP(), MenuQorSlP()},
        {InfoQorTab(), MenuQorTab()}};
    // By code, the later row winning, as a second registration of the same code updates it.
    QMap<QString, gerador::FuncaoCatalogo> porCodigo;
    for (const auto& [info, menu] : programas)
        for (const EntradaMenu& e : menu) {
            const QString codigo = NumeroAjuda(e).trimmed();
            // Only an empty code drops a row; nuncaMostrada is not looked at, so rows hidden from
            // the menu enter the catalogue too.
            if (codigo.isEmpty())
                continue;
            porCodigo.insert(codigo, {codigo, e.titulo.trimmed(), e.objeto.trimmed(), info.nomeProduto.trimmed()});
        }
    // The map gives its values in key order, and the codes compare as text: "221" comes before
    // "23".
    return porCodigo.values();
}

} // namespace qor
