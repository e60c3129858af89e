#include "common/formas/GradeDetalhe.h"

#include "common/base/TextoOps.h"
#include "common/quadro/Ampulheta.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/FormBase.h"
#include "common/quadro/Grade.h"
#include "common/quadro/GradeDeclarada.h"
#include "common/quadro/GradeUtil.h"
#include "platform/Erro.h"
#include "platform/Mensagens.h"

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
                const QString d = l.texto(u"DATA_EFET"_s).trimmed();
                return d.isEmpty() ? u"00000000"_s : d;
            }),
        ColunaConsulta::texto(N("Aplicação"), N("APLICACAO")),
    };
}

bool PreencheGradeDetalhe(FormBase& tela, Grade& g, const QVector<ColunaConsulta>& colunas, const QString& sql,
                          const std::function<Registro(const LinhaConsulta&)>& registroDe, int colunasFixas)
{
    Ampulheta a;
    g.setEnabled(false);
    g.hide();
    try {
        CabecalhoDeclarado(g, colunas);
        auto rs = tela.ctx().bd().consulta(sql);
        if (PreencheDeclarada(tela.ctx(), g, colunas, rs, {}, registroDe) == 0)
            g.adicionaLinha();
    } catch (const plat::Erro& e) {
        if (e.numero() == plat::ErroCapacidade)
            plat::MsgBox(kMsgExcedeCapacidadeLista, plat::Botoes::Ok);
        else if (ErroEncerra(&tela, e))
            return false;
    }
    g.show();
    AjustaColunas(g);
    // Columns that need more than the grid shows widen the window.
    DaEspacoAosTextos(g, -1, &tela, nullptr, false);
    // The grid is shown and enabled; the focus stays in the field the form is in.
    AbreDeclarada(g, colunasFixas, 0, 1, false);
    return true;
}

} // namespace qor
