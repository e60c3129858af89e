// The two screens of the MRP program: the occupation analysis (filters, "Carga Demanda" and
// its question, the grid, the pop-up and its Esc, the export threshold) and the MRP events
// query (totals, the kinds re-running a shown result, the shared sort toggle, the checks).

#include "PlantaMrp.h"
#include "support/Golden.h"

#include "common/formas/frmTabExpGrid.h"
#include "common/quadro/Grade.h"
#include "common/sessao/MostraErro.h"
#include "crp/eventos/frmConCPREve.h"
#include "crp/ocupacao/frmMovCPROcupacao.h"
#include "mps/ocupacao/Semanas.h"
#include "support/GradeTeste.h"
#include "ocupacao/TelaOcupacao.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace qor;
using namespace qor::teste;

namespace {

void Tecla(QWidget* w, int tecla)
{
    QKeyEvent e(QEvent::KeyPress, tecla, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

} // namespace

TEST(FormOcupacaoMrp, ConsultaEBotoesDeOutrasEtapas)
{
    BancoTeste db;
    PlantaOcupacaoMrp(db);
    frmMovCPROcupacao f(db.ctx());
    Filtros(f, "06012026", "20012026", "CT01", "CT02");
    MensagensGravadas msgs;
    f.cmdConsultar_Click();
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join('|').toStdString();
    const Grade& g = *f.grdconsulta();
    ASSERT_EQ(g.linhas(), 5);
    EXPECT_EQ(LinhaGrade(g, 0), QStringList({"Subcentro", "MOD", "Cap. Disponível(Hr.)", "Demanda(Hr.)", "Semana 2",
                                             "Semana 3", "Semana 4", "Diferença (Hr.)"}));
    EXPECT_EQ(LinhaGrade(g, 1), QStringList({"SB01", "2,00", "25,00", "5,00", "11,00", "8,00", "6,00", "20,00"}));
    EXPECT_EQ(LinhaGrade(g, 2), QStringList({"SB02", "4,00", "0,00", "4,50", "0,00", "0,00", "0,00", "-4,50"}));
    EXPECT_EQ(g.texto(4, 0), QStringLiteral("Total"));
    EXPECT_GOLDEN("ocupacao_mrp_grade", TextoGrade(g));
    EXPECT_TRUE(f.cmdRecDemanda()->isEnabled());
    EXPECT_TRUE(f.cmdGeraArq()->isEnabled());
    // The capacity recalculation and the report come later; the headcount grid stays empty.
    EXPECT_FALSE(f.cmdRecCapacidade()->isEnabled());
    EXPECT_FALSE(f.cmdImprimir()->isEnabled());
    EXPECT_LE(f.grdConsultaT()->linhas(), 1);

    // The pop-up: the drill-downs are not there yet; Esc goes back like "&Voltar".
    Grade& gr = *f.grdconsulta();
    gr.setLinha(4);
    f.grdconsulta_DblClick(4);
    EXPECT_EQ(f.popup(), nullptr);
    gr.setLinha(1);
    f.grdconsulta_DblClick(1);
    ASSERT_NE(f.popup(), nullptr);
    EXPECT_FALSE(f.isEnabled());
    EXPECT_EQ(f.linhaEscolhida().aparado("Subcentro"), QStringLiteral("SB01"));
    EXPECT_DOUBLE_EQ(f.linhaEscolhida().numero("Demanda"), 5.0);
    EXPECT_FALSE(f.popup()->cmdTurnos()->isEnabled());
    EXPECT_FALSE(f.popup()->cmdItens()->isEnabled());
    Tecla(f.popup(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(f.popup(), nullptr);
    EXPECT_TRUE(f.isEnabled());
}

TEST(FormOcupacaoMrp, FiltrosEDataFinalMaisTrintaDias)
{
    BancoTeste db;
    frmMovCPROcupacao f(db.ctx());
    f.show();
    f.txtEntregaInicial()->setFocus();
    f.txtEntregaInicial()->setText("010326");
    Tecla(f.txtEntregaInicial(), Qt::Key_Return);
    EXPECT_EQ(f.dataInicial(), QStringLiteral("01032026"));
    EXPECT_EQ(f.dataFinal(), QStringLiteral("31032026"));

    struct Caso {
        QString ini, fim, ci, cf, mensagem;
    };
    const Caso casos[] = {
        {"01032026", "20052026", "", "ZZZ", ocupacao::kMsgMaximoSemanas},
        {"07012026", "06012026", "", "ZZZ", ocupacao::kMsgDataFinalMenor},
        {"", "06012026", "", "ZZZ", ocupacao::kMsgDataInvalida},
        {"07012026", "08012026", "CT09", "CT01", ocupacao::kMsgCentroInicialMaior},
    };
    for (const Caso& c : casos) {
        Filtros(f, c.ini, c.fim, c.ci, c.cf);
        MensagensGravadas msgs;
        f.cmdConsultar_Click();
        ASSERT_EQ(msgs.caixas().size(), 1) << c.mensagem.toStdString();
        EXPECT_EQ(msgs.caixas()[0].texto, c.mensagem);
        MensagensGravadas carga;
        f.cmdRecDemanda_Click(); // the load checks the same filters first
        ASSERT_EQ(carga.caixas().size(), 1);
        EXPECT_EQ(carga.caixas()[0].texto, c.mensagem);
    }
}

TEST(FormOcupacaoMrp, CargaDemandaPerguntaEGrava)
{
    BancoTeste db;
    PlantaOcupacao(db);
    Planta p(db);
    p.dia("20260107", "001");
    p.entrega("APP1", "PROD1", "20260130", "20260130", 10, 0, " ", "1");
    p.roteiro("COMP1", "0010", "00", "SB01", 1, 2, 5, "002");
    Evento(db, {"0000000001", "COMP1", "20260107"});
    DemandaMrp(db, "COMP9", "20251201", "0010", "OLD", 9, 9, 9, "009");

    frmMovCPROcupacao f(db.ctx());
    Filtros(f, "06012026", "20012026");
    {
        MensagensGravadas msgs;
        msgs.responde(plat::RespNao);
        f.cmdRecDemanda_Click();
        ASSERT_EQ(msgs.caixas().size(), 2);
        EXPECT_EQ(msgs.caixas()[0].texto,
                  QStringLiteral("Confirma a carga de demanda para o período informado (até 20/01/2026 ) ? \n\r "));
        EXPECT_EQ(msgs.caixas()[0].padrao, plat::RespNao);
        EXPECT_EQ(msgs.caixas()[1].texto, kMsgOperacaoCanceladaMrp);
        EXPECT_EQ(db.conta("DEMANDAMRP"), 1);
        EXPECT_FALSE(f.grdconsulta()->isVisible());
    }
    MensagensGravadas msgs;
    msgs.responde(plat::RespSim);
    f.cmdRecDemanda_Click();
    ASSERT_EQ(msgs.caixas().size(), 1) << msgs.textos().join('|').toStdString();
    EXPECT_EQ(db.conta("DEMANDAMRP"), 1);
    EXPECT_EQ(db.conta("DEMANDAMRP", "PRODUTO = 'COMP1'"), 1);
    // The query ran after the load.
    EXPECT_EQ(LinhaGrade(*f.grdconsulta(), 1, 4), QStringList({"SB01", "2,00", "25,00", "5,00"}));
}

TEST(FormOcupacaoMrp, GeraArquivoAbaixoDeDuasLinhas)
{
    BancoTeste db;
    frmMovCPROcupacao f(db.ctx());
    MensagensGravadas msgs;
    f.cmdGeraArq_Click();
    ASSERT_EQ(msgs.caixas().size(), 1);
    EXPECT_EQ(msgs.caixas()[0].texto, kMsgDadosInsuficientes);
    Filtros(f, "06012026", "20012026");
    f.cmdConsultar_Click();
    EXPECT_EQ(f.grdconsulta()->texto(1, 0), kMsgSemMovimento);
    f.cmdGeraArq_Click();
    EXPECT_NE(f.exportacao(), nullptr);
    delete f.exportacao();
}

TEST(FormEventosMrp, ConsultaTotaisTiposEOrdem)
{
    BancoTeste db;
    PlantaEventos(db);
    frmConCPREve f(db.ctx());
    EXPECT_FALSE(f.cmdImprimir()->isEnabled());
    EXPECT_FALSE(f.cmdGeraArq()->isEnabled());
    MensagensGravadas msgs;
    f.cmdConsultar_Click();
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join('|').toStdString();
    Grade& g = *f.grdconsulta();
    ASSERT_EQ(g.linhas(), 4);
    EXPECT_EQ(g.colunas(), 19);
    EXPECT_EQ(g.colunasFixas(), 2);
    EXPECT_GT(g.largura(f.colunaDe("DataInicio")), 0);
    EXPECT_EQ(f.txtTotalEvP()->text(), "2");
    EXPECT_EQ(f.txtTotalEvF()->text(), "1");
    EXPECT_EQ(f.txtTotalProd()->text(), "2");
    EXPECT_EQ(f.txtTotalComp()->text(), "2");
    EXPECT_GOLDEN("eventos_mrp_grade", TextoGrade(g, true));
    EXPECT_TRUE(f.cmdGeraArq()->isEnabled());
    EXPECT_TRUE(f.cmdImprimir()->isEnabled());

    // One toggle for the whole grid: "Necessária" ascending first (a number), then the product
    // descending would be the first click's way, but the toggle has flipped: ascending.
    f.grdconsulta_Click(f.colunaDe("QtdNecessidade"));
    EXPECT_EQ(ColunaAparada(f, "Evento"), QStringList({"0000000002", "0000000003", "0000000001"}));
    f.grdconsulta_Click(f.colunaDe("Produto"));
    EXPECT_EQ(ColunaAparada(f, "Produto"), QStringList({"PROD1", "PROD1", "PROD2"}));
    f.grdconsulta_Click(f.colunaDe("Produto"));
    EXPECT_EQ(f.celula(1, "Produto"), "PROD2");

    // Unticking "Firmes" with a result on the screen queries again.
    f.chkFirmes()->click();
    EXPECT_EQ(g.linhas(), 3);
    EXPECT_EQ(f.txtTotalEvF()->text(), "0");
    // Neither kind: the message, nothing runs.
    f.chkPlanejados()->click();
    ASSERT_EQ(msgs.caixas().size(), 1);
    EXPECT_EQ(msgs.caixas()[0].texto, crp::kMsgUmaOpcao);
    EXPECT_EQ(g.linhas(), 3);
    // Enter on a kind box runs the click's rule without changing the tick: both kinds ticked
    // again, the result follows them and the box keeps the focus.
    f.chkPlanejados()->setChecked(true);
    f.chkFirmes()->setChecked(true);
    Tecla(f.chkFirmes(), Qt::Key_Return);
    EXPECT_TRUE(f.chkFirmes()->isChecked());
    EXPECT_EQ(g.linhas(), 4);
    EXPECT_EQ(f.txtTotalEvF()->text(), "1");

    // "&Limpar": both ticked again, totals 0, export off, no query.
    f.cmdLimpar_Click();
    EXPECT_TRUE(f.chkPlanejados()->isChecked());
    EXPECT_TRUE(f.chkFirmes()->isChecked());
    EXPECT_EQ(f.txtTotalEvP()->text(), "0");
    EXPECT_FALSE(f.cmdGeraArq()->isEnabled());
    EXPECT_EQ(msgs.caixas().size(), 1);
}

TEST(FormEventosMrp, ChecagensDosFiltros)
{
    BancoTeste db;
    PlantaEventos(db);
    frmConCPREve f(db.ctx());
    struct Caso {
        const char* caixa;
        QString valor;
        QString mensagem;
    };
    const Caso casos[] = {
        {"txtAplicacaoFinal", "A", crp::kMsgAplicacaoInicialMaior},
        {"txtProdutoFinal", "A", crp::kMsgItemInicialMaior},
        {"txtProcedenciaFinal", " ", crp::kMsgProcedenciaInicialMaior},
        {"txtDataInicial", "31022026", QStringLiteral("Data inválida, formato incorreto.")},
        {"txtDataFinal", "01012026", crp::kMsgDataFinalMenorMaiuscula},
        {"txtEntregaFinal", "01012026", crp::kMsgDataFinalMenorMinuscula},
    };
    for (const Caso& c : casos) {
        f.cmdLimpar_Click();
        f.caixa("txtDataInicial")->setText("05012026");
        f.caixa("txtEntregaInicial")->setText("05012026");
        f.caixa("txtAplicacaoInicial")->setText("APP");
        f.caixa("txtProdutoInicial")->setText("PROD");
        f.caixa("txtProcedenciaInicial")->setText("F");
        f.caixa(c.caixa)->setText(c.valor);
        MensagensGravadas msgs;
        f.cmdConsultar_Click();
        ASSERT_EQ(msgs.caixas().size(), 1) << c.caixa;
        EXPECT_EQ(msgs.caixas()[0].texto, c.mensagem) << c.caixa;
    }
    // Equal procedences pass; a six-digit year is widened.
    f.cmdLimpar_Click();
    f.caixa("txtProcedenciaInicial")->setText("F");
    f.caixa("txtProcedenciaFinal")->setText("F");
    f.caixa("txtNecessidadeInicial")->setText("010126");
    MensagensGravadas msgs;
    f.cmdConsultar_Click();
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join('|').toStdString();
    EXPECT_EQ(f.caixa("txtNecessidadeInicial")->text().remove('/'), "01012026");
    EXPECT_EQ(f.grdconsulta()->linhas(), 4);
}
