/*
 * Loads a query into a grid that stays disabled and hidden meanwhile, and reveals it only when the
 * calling form may carry on.
 */
#include "mps/compras/GradeDetalhe.h"

#include "common/quadro/Ampulheta.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/FormBase.h"
#include "common/quadro/Grade.h"
#include "common/quadro/GradeDeclarada.h"
#include "common/quadro/GradeUtil.h"
#include "platform/Erro.h"
#include "platform/Mensagens.h"

namespace qor {

bool PreencheGradeDetalhe(FormBase& tela, Grade& g, const QVector<ColunaConsulta>& colunas, const QString& sql,
                          const std::function<Registro(const LinhaConsulta&)>& registroDe, int colunasFixas)
{
    Ampulheta a;
    g.setEnabled(false);
    g.hide();
    try {
        CabecalhoDeclarado(g, colunas);
        auto rs = tela.ctx().bd().consulta(sql);
        // A query without rows still leaves one blank line in the grid.
        if (PreencheDeclarada(tela.ctx(), g, colunas, rs, {}, registroDe) == 0)
            g.adicionaLinha();
    } catch (const plat::Erro& e) {
        // Exceeding the capacity only warns and goes on to show the grid; when ErroEncerra answers
        // true, the grid stays hidden and false is returned.
        if (e.numero() == plat::ErroCapacidade)
            plat::MsgBox(kMsgExcedeCapacidadeLista, plat::Botoes::Ok);
        else if (ErroEncerra(&tela, e))
            return false;
    }
    g.show();
    AjustaColunas(g);
    AbreDeclarada(g, colunasFixas, 0);
    return true;
}

} // namespace qor
