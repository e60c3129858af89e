/*
 * Builds the column definitions for a grid of requisition instalments, pairing each title with the
 * record field it reads. The dates and quantities sort by their values rather than by the
 * displayed text.
 */
#include "common/formas/GradeDetalhe.h"

#include "common/base/TextoOps.h"
#include "common/quadro/CamposConsulta.h"

using namespace Qt::Literals::StringLiterals;

namespace qor {

QVector<ColunaConsulta> ColunasParcelasRequisicao()
{
    const auto N = [](const char* t) { return QString::fromUtf8(t); };
    return {
        ColunaConsulta::texto(N("RC"), N("RC")),
        ColunaConsulta::texto(N("Parc."), N("PARCELA")),
        ColunaConsulta::data(N("Necessidade"), N("DATA_NEC")).ordenadaPeloValor(),
        ColunaConsulta::numero(N("Qtd. Requerida"), N("QNT_REQ"), 3).ordenadaPeloValor(),
        ColunaConsulta::numero(N("Qtd. Atendida"), N("QNT_ATENDIDA"), 3).ordenadaPeloValor(),
        ColunaConsulta::texto(N("U.M."), N("UM"), AlinCentro),
        ColunaConsulta::data(N("Efetivação"), N("DATA_EFET"))
            .texto([](const LinhaConsulta& l) {
                const QString d = l.texto(u"DATA_EFET"_s).trimmed();
                return d.isEmpty() || d == QLatin1String("00000000") ? QString() : DataBarras(d);
            })
            .ordenadaPeloValor([](const LinhaConsulta& l) -> QVariant {
                // A blank date takes the same sort key as "00000000", so both forms of a missing
                // date stand together even though the cell shows neither.
                const QString d = l.texto(u"DATA_EFET"_s).trimmed();
                return d.isEmpty() ? u"00000000"_s : d;
            }),
        ColunaConsulta::texto(N("Aplicação"), N("APLICACAO")),
    };
}

} // namespace qor
