#include "slp/pedidos/frmMovSLPPMsv.h"

#include "common/quadro/CamposConsulta.h"
#include "common/sessao/MostraErro.h"
#include "platform/Erro.h"
#include "platform/Mensagens.h"
#include "slp/pedidos/GeracaoMSV.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qor {

frmMovSLPPMsv::frmMovSLPPMsv(Contexto& c, QWidget* pai)
    : frmSelecaoParcelas(c, QStringLiteral("frmMovSLPPMsv"),
                         QStringLiteral("Seleção de Entregas em Pedidos de Vendas para Gerar MSV"), slp::SelecaoMSV(), pai)
{
    cmdGeraMSV_ = adicionaBotao(QStringLiteral("cmdGeraMSV"), QStringLiteral("&Gera MSV"), QString(), false);
    botoes()->removeWidget(cmdGeraMSV_);
    botoes()->insertWidget(0, cmdGeraMSV_);
    cmdGeraMSV_->setEnabled(false);
    connect(cmdGeraMSV_, &QPushButton::clicked, this, &frmMovSLPPMsv::cmdGeraMSV_Click);
}

void frmMovSLPPMsv::desabilitaBotoes()
{
    frmSelecaoParcelas::desabilitaBotoes();
    cmdGeraMSV_->setEnabled(false);
}

void frmMovSLPPMsv::habilitaAcoes(bool sim) { cmdGeraMSV_->setEnabled(sim); }

void frmMovSLPPMsv::cmdGeraMSV_Click()
{
    {
        TravaLimparFim trava(this);
        if (!validaParametros()) {
            caixa(QStringLiteral("txtCadastroInicial"))->setFocus();
            return;
        }
        desabilitaBotoes();
        slp::ResultadoGeracao g;
        bool ok = true;
        {
            Ampulheta a;
            if (linhaDica())
                linhaDica()->setText(QStringLiteral("Gerando MSV das entregas selecionadas em Pedidos de Venda"));
            try {
                g = slp::GeraMSV(ctx());
            } catch (const plat::Erro& e) {
                // The instalment at fault was rolled back; those generated before stay.
                if (e.numero() != plat::ErroSemRegistroAtual) {
                    MostraErro(ctx(), e, QString());
                    ok = false;
                }
            }
            if (linhaDica())
                linhaDica()->clear();
        }
        if (!ok) {
            encerraPrograma();
            return;
        }
        if (g.selecionadas == 0)
            Aviso(QStringLiteral("Não existem entregas para gerar MSV."));
        cmdConsultar()->setEnabled(true);
        carregaGrades();
        if (!g.mensagens.isEmpty())
            plat::MsgBox(g.mensagens, plat::Botoes::Ok);
    }
    caixa(QStringLiteral("txtCadastroInicial"))->setFocus();
}

} // namespace qor
