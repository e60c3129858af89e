#include "slp/pedidos/frmMovSLPPMsv.h"

#include "slp/pedidos/GeracaoMSV.h"

#include <QLabel>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace qor {

namespace {

// "&Gera MSV": every instalment of the selection (the one at fault rolled back, those
// generated before it kept); "Não existem ..." when the selection was empty, and the
// instalments left selected in one box once both grids were read again.
AcaoConsulta GeraMSV(FormBase* tela)
{
    auto resultado = std::make_shared<slp::ResultadoGeracao>();
    return AcaoConsulta::escrita(frmMovSLPPMsv::kGeraMSV, u"&Gera MSV"_s, QString(),
                                 [tela, resultado](Contexto& c, QVector<Registro>&) {
                                     if (QLabel* l = tela->linhaDica())
                                         l->setText(u"Gerando MSV das entregas selecionadas em Pedidos de Venda"_s);
                                     *resultado = slp::GeraMSV(c);
                                     if (QLabel* l = tela->linhaDica())
                                         l->clear();
                                     return resultado->selecionadas == 0 ? u"Não existem entregas para gerar MSV."_s
                                                                         : QString();
                                 })
        .habilitada(AcaoConsulta::Quando::SegundaComLinhas)
        .antesDeConsultar()
        .informando([resultado](const QVector<Registro>&) { return resultado->mensagens; })
        .focoAposTerminar(u"txtCadastroInicial"_s);
}

} // namespace

frmMovSLPPMsv::frmMovSLPPMsv(Contexto& c, QWidget* pai)
    : frmSelecaoParcelas(c, u"frmMovSLPPMsv"_s,
                         u"Seleção de Entregas em Pedidos de Vendas para Gerar MSV"_s, slp::SelecaoMSV(),
                         {GeraMSV(this)}, pai)
{
}

} // namespace qor
