#include "slp/pedidos/frmMovSLPPASt.h"

#include "slp/pedidos/AlteracaoStatus.h"

#include <QLabel>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace qor {

namespace {

const QString kCaixaEntregaInicial = u"txtEntregaInicial"_s;

QString N(const char* t) { return QString::fromUtf8(t); }

// A status button: every selected instalment gets the letter (each in its own transaction; a
// failure stops the run at its instalment and shows the error box naming it); "Não existem ..."
// when the selection was empty, and the instalments refused in one box once both grids were
// read again.
AcaoConsulta Status(FormBase* tela, const QString& nome, const char* legenda, const char* dica, QChar letra, bool pergunta)
{
    auto resultado = std::make_shared<slp::ResultadoAlteracao>();
    AcaoConsulta a = AcaoConsulta::escrita(nome, N(legenda), N(dica), [tela, resultado, letra](Contexto& c, QVector<Registro>&) {
                         if (QLabel* l = tela->linhaDica())
                             l->setText(N("Alterando Status das entregas selecionadas em Pedidos de Venda"));
                         *resultado = slp::AlteraStatus(c, letra);
                         if (QLabel* l = tela->linhaDica())
                             l->clear();
                         return resultado->selecionadas == 0 ? N("Não existem entregas para Alterar Status.") : QString();
                     })
                         .habilitada(AcaoConsulta::Quando::SegundaComLinhas)
                         .antesDeConsultar()
                         .informando([resultado](const QVector<Registro>&) { return resultado->mensagens; })
                         .focoAposTerminar(kCaixaEntregaInicial)
                         .focoAposRecusa(kCaixaEntregaInicial);
    if (pergunta)
        a.perguntando(N("A operação selecionada não permite alteração. \n\r"
                        "Deseja prosseguir alterando o status das Entregas selecionadas?\n\r "));
    return a;
}

} // namespace

frmMovSLPPASt::frmMovSLPPASt(Contexto& c, QWidget* pai)
    : frmSelecaoParcelas(c, N("frmMovSLPPASt"), N("Alteração de Status de Entregas em Pedidos de Vendas"),
                         slp::SelecaoStatus(),
                         {Status(this, kLibera, "Li&bera", "Liberação das Entregas dos Pedidos selecionadas", 'L', false),
                          Status(this, kSuspende, "&Suspende", "Suspensão das Entregas dos Pedidos selecionadas", 'S', false),
                          Status(this, kEncerra, "&Encerra", "Encerramento das Entregas dos Pedidos selecionadas", 'E', true),
                          Status(this, kCancelaP, "Ca&ncela", "Cancelamento das Entregas dos Pedidos selecionadas", 'C', true)},
                         pai)
{
    // One filter row fewer than the MSV screen: it cascades beside it.
    resize(1000, 680);
}

QString frmMovSLPPASt::captionRelatorio() const { return N("4.2.2-. Atualiza Status de Pedidos de Venda"); }

QString frmMovSLPPASt::tituloRelatorio() const { return N("ENTREGAS SELECIONADAS EM PEDIDOS DE VENDA PARA ALTERAR STATUS"); }

QStringList frmMovSLPPASt::filtroRelatorio() const { return slp::FiltroRelatorioStatus(filtro()); }

} // namespace qor
