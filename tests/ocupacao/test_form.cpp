// The analysis form: query, filters, the two recalculation buttons and their question, the
// drill-down pop-up, the export threshold, and the report's text.

#include "Planta.h"

#include "common/ocupacao/frmGridSele.h"
#include "common/quadro/Grade.h"
#include "mps/ocupacao/frmMovMPSOcupacao.h"
#include "common/formas/frmTabExpGrid.h"
#include "platform/Impressora.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFocusEvent>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include "support/Golden.h"
#include "support/RelatorioImpresso.h"
#include "support/GradeTeste.h"
#include "ocupacao/TelaOcupacao.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::teste;

// One query must fill both grids and open the data buttons, and "&Limpar" must bring the form back
// to its starting state. The buttons are checked before, between and after, so a button that is
// simply always enabled would fail.
TEST(FormOcupacao, ConsultaPreencheAsDuasGrades)
{
    BancoTeste db;
    PlantaOcupacao(db);
    frmMovMPSOcupacao f(db.ctx());
    EXPECT_FALSE(f.cmdRecCapacidade()->isEnabled());
    EXPECT_FALSE(f.cmdImprimir()->isEnabled());
    Filtros(f, "07012026", "20012026", "CT01", "CT02");
    MensagensGravadas msgs;
    // The recorder is created before the click so that a message box raised by the query lands in
    // it; an empty list then means the query went through without complaint.
    f.cmdConsultar_Click();
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join('|').toStdString();
    const Grade& g = *f.grdconsulta();
    // Five rows are the heading, two subcentres, an empty row and "Total", so the total sits at
    // index 4.
    ASSERT_EQ(g.linhas(), 5);
    // The period cuts into three weeks (7-10, 11-17 and 18-20 January), which gives the three
    // middle columns 11,00, 8,00 and 6,00. They add up to the capacity of 25,00, and less the
    // demand of 10,50 that leaves the difference of 14,50 in the last column.
    EXPECT_EQ(LinhaGrade(g, 1), QStringList({"SB01", "3,00", "25,00", "10,50", "11,00", "8,00", "6,00", "14,50"}));
    EXPECT_EQ(g.texto(4, 0), u"Total"_s);
    const Grade& t = *f.grdConsultaT();
    ASSERT_EQ(t.linhas(), 5);
    EXPECT_EQ(LinhaGrade(t, 1), QStringList({"Turno 1", "20,00", "0,00", "0,00"}));
    EXPECT_TRUE(f.cmdRecCapacidade()->isEnabled());
    EXPECT_TRUE(f.cmdRecDemanda()->isEnabled());
    EXPECT_TRUE(f.cmdImprimir()->isEnabled());
    // The work-centre boxes were padded to 15.
    EXPECT_EQ(f.txtCentroTrabalhoInicial()->text(), u"CT01           "_s);

    // "&Limpar": grids hidden, defaults back, data buttons off.
    f.cmdLimpar_Click();
    EXPECT_FALSE(f.cmdImprimir()->isEnabled());
    EXPECT_FALSE(f.cmdRecDemanda()->isEnabled());
    EXPECT_TRUE(f.cmdConsultar()->isEnabled());
    EXPECT_EQ(f.dataInicial(), QString());
    // The default upper limit is as long as the padded work-centre text, fifteen characters, and
    // sorts after centres such as CT02, so an untouched filter does not shut them out.
    EXPECT_EQ(f.txtCentroTrabalhoFinal()->text(), u"ZZZZZZZZZZZZZZZ"_s);
}

// Each refused filter must give exactly one message and leave the grid hidden. No plant data is
// set up, as the checks are expected to stop the click before any result matters.
TEST(FormOcupacao, FiltrosRecusados)
{
    BancoTeste db;
    frmMovMPSOcupacao f(db.ctx());
    struct Caso {
        QString ini, fim, ci, cf, mensagem;
    };
    // The first period touches 11 weeks, one over the limit of 10: 15 March 2026 is a Sunday and
    // opens a new week. The last case has a valid period, so only the order of the centres can
    // cause its refusal.
    const Caso casos[] = {
        {"07012026", "15032026", "", "ZZZ", ocupacao::kMsgMaximoSemanas},
        {"07012026", "06012026", "", "ZZZ", ocupacao::kMsgDataFinalMenor},
        {"", "06012026", "", "ZZZ", ocupacao::kMsgDataInvalida},
        {"07012026", "08012026", "CT09", "CT01", ocupacao::kMsgCentroInicialMaior},
    };
    for (const Caso& c : casos) {
        Filtros(f, c.ini, c.fim, c.ci, c.cf);
        // A fresh recorder for each case keeps the count at one; a shared one would add up the
        // messages of earlier cases.
        MensagensGravadas msgs;
        f.cmdConsultar_Click();
        ASSERT_EQ(msgs.caixas().size(), 1) << c.mensagem.toStdString();
        EXPECT_EQ(msgs.caixas()[0].texto, c.mensagem);
        EXPECT_FALSE(f.grdconsulta()->isVisible());
    }
}

// Both recalculation buttons follow the same dialogue, so one loop drives them through member
// pointers. The "Yes" branch comes last because it writes rows and would upset the counts that the
// "No" branch relies on.
TEST(FormOcupacao, RespostaNaoNaoGravaNada)
{
    BancoTeste db;
    PlantaOcupacao(db);
    frmMovMPSOcupacao f(db.ctx());
    Filtros(f, "07012026", "20012026");
    f.cmdConsultar_Click();
    // Counted after the query and not before it, so that the comparison covers the two button
    // clicks alone.
    const int capacidade = db.conta("CPRACCMO");
    const int demanda = db.conta("DEMANDAMSV");
    using Clique = void (frmMovMPSOcupacao::*)();
    for (Clique clique : {Clique(&frmMovMPSOcupacao::cmdRecCapacidade_Click), Clique(&frmMovMPSOcupacao::cmdRecDemanda_Click)}) {
        MensagensGravadas msgs;
        msgs.responde(plat::RespNao);
        (f.*clique)();
        // The first box is the question, with "No" as its default answer so that a stray Enter
        // does not start a recalculation; the second reports the cancellation.
        ASSERT_EQ(msgs.caixas().size(), 2);
        EXPECT_EQ(msgs.caixas()[0].botoes, plat::Botoes::SimNao);
        EXPECT_EQ(msgs.caixas()[0].padrao, plat::RespNao);
        EXPECT_EQ(msgs.caixas()[1].texto, kMsgOperacaoCancelada);
    }
    EXPECT_EQ(db.conta("CPRACCMO"), capacidade);
    EXPECT_EQ(db.conta("DEMANDAMSV"), demanda);

    // Yes: the capacity rows are written and the analysis is queried again.
    MensagensGravadas msgs;
    msgs.responde(plat::RespSim);
    f.cmdRecCapacidade_Click();
    // Only the question appears this time: neither the recalculation nor the query that follows it
    // adds a message of its own.
    EXPECT_EQ(msgs.caixas().size(), 1);
    EXPECT_GT(db.conta("CPRACCMO", "ACCMO_TABELA = 'MAQN' AND ACCMO_RECURSO = 'M1'"), 0);
    EXPECT_TRUE(f.cmdRecCapacidade()->isEnabled());
    EXPECT_TRUE(f.cmdLimpar()->isEnabled());
}

// The pop-up and the form take turns: the form is disabled while the pop-up is open and usable
// again once it has closed. Only a subcentre row may open it.
TEST(FormOcupacao, DuploCliqueAbreOPopupEVoltar)
{
    BancoTeste db;
    PlantaOcupacao(db);
    frmMovMPSOcupacao f(db.ctx());
    Filtros(f, "07012026", "20012026", "CT01", "CT02");
    f.cmdConsultar_Click();
    Grade& g = *f.grdconsulta();
    // The heading, the empty row and "Total" do nothing.
    for (int linha : {3, 4}) {
        // The row is both made current in the grid and passed to the handler, as a real double
        // click would do, so the two never disagree.
        g.setLinha(linha);
        f.grdconsulta_DblClick(linha);
        EXPECT_TRUE(f.isEnabled());
        EXPECT_EQ(f.popup(), nullptr);
    }
    g.setLinha(1);
    f.grdconsulta_DblClick(1);
    EXPECT_FALSE(f.isEnabled());
    ASSERT_NE(f.popup(), nullptr);
    // The chosen row is read back from the form as data, not as grid text: the demand is the
    // number 10.5 where the grid shows "10,50". The pop-up receives the subcentre padded to 15
    // characters.
    EXPECT_EQ(f.linhaEscolhida().aparado("Subcentro"), u"SB01"_s);
    EXPECT_DOUBLE_EQ(f.linhaEscolhida().numero("Demanda"), 10.5);
    EXPECT_EQ(f.popup()->subcentro(), u"SB01           "_s);
    EXPECT_TRUE(f.popup()->cmdTurnos()->isEnabled());
    EXPECT_TRUE(f.popup()->cmdItens()->isEnabled());
    f.popup()->cmdFim_Click();
    // A deferred delete waits for the event loop, which this test does not run. Sending those
    // events by hand completes the closing; without it popup() could still return the old window
    // below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.isEnabled());
    EXPECT_EQ(f.popup(), nullptr);
    EXPECT_EQ(g.linhas(), 5); // the grids as they were
}

// Exporting needs a query first, but not a query that found something: the single "no movement"
// row is already enough.
TEST(FormOcupacao, GeraArquivoComSoSemMovimento)
{
    BancoTeste db;
    frmMovMPSOcupacao f(db.ctx());
    {
        MensagensGravadas msgs;
        f.cmdGeraArq_Click();
        ASSERT_EQ(msgs.caixas().size(), 1);
        EXPECT_EQ(msgs.caixas()[0].texto, kMsgDadosInsuficientes);
    }
    Filtros(f, "07012026", "20012026");
    f.cmdConsultar_Click();
    // With an empty plant the grid holds its heading and one message row, with neither an empty
    // row nor a "Total".
    ASSERT_EQ(f.grdconsulta()->linhas(), 2);
    EXPECT_EQ(f.grdconsulta()->texto(1, 0), kMsgSemMovimento);
    const QString arquivo = QDir(db.pasta()).filePath("ocupacao.txt");
    MensagensGravadas msgs;
    f.cmdGeraArq_Click();
    ASSERT_NE(f.exportacao(), nullptr);
    // The file name has to be in place before the click, since the export form takes its
    // destination from this box.
    f.exportacao()->txtArqLog->setText(arquivo);
    f.exportacao()->cmdIncluir_Click();
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join('|').toStdString();
    delete f.exportacao();
    QFile a(arquivo);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    const QString texto = QString::fromLatin1(a.readAll());
    EXPECT_TRUE(texto.contains("Sem movimento"));
    // This text belongs to the shift grid, so finding it beside the "no movement" text shows that
    // one export carries both grids.
    EXPECT_TRUE(texto.contains("MOD por Turno/Semana"));
}

TEST(FormOcupacao, RelatorioEGrades)
{
    BancoTeste db;
    PlantaOcupacao(db);
    frmMovMPSOcupacao f(db.ctx());
    Filtros(f, "07012026", "20012026", "CT01", "CT02");
    f.cmdConsultar_Click();
    const QString pdf = QDir(db.pasta()).filePath("ocupacao.pdf");
    // The responder takes the place of the print dialog: it picks landscape and a PDF file, and
    // true accepts the choice. The previous responder is kept because the setting outlives this
    // test.
    auto anterior = plat::defineRespondedorImpressao([&](plat::EscolhaImpressao& e) {
        e.orientacao = plat::Paisagem;
        e.arquivoPdf = pdf;
        return true;
    });
    MensagensGravadas msgs;
    RelatoriosGravados relatorios;
    f.cmdImprimir_Click();
    // The lambda holds a reference to the local pdf, so it must be taken out before that string
    // goes; a later print would otherwise read a dead object.
    plat::defineRespondedorImpressao(anterior);
    EXPECT_TRUE(msgs.caixas().isEmpty());
    // Both grids and the whole report against their expected text.
    EXPECT_GOLDEN("ocupacao_grade", TextoGrade(*f.grdconsulta()));
    EXPECT_GOLDEN("ocupacao_mod_turnos", TextoGrade(*f.grdConsultaT()));
    EXPECT_GOLDEN("ocupacao_relatorio", relatorios.ultimo());
    EXPECT_TRUE(f.cmdImprimir()->isEnabled());
    EXPECT_TRUE(f.cmdLimpar()->isEnabled());
}

TEST(FormOcupacao, RelatorioComMaisDeCincoSemanas)
{
    BancoTeste db;
    PlantaOcupacao(db);
    frmMovMPSOcupacao f(db.ctx());
    // The weeks start on 7, 11, 18 and 25 January and on 1 and 8 February.
    Filtros(f, "07012026", "14022026", "CT01", "CT02"); // 6 weeks
    f.cmdConsultar_Click();
    // Five columns are fixed and each week adds one, so six weeks give 11 where the three-week
    // query gives 8.
    ASSERT_EQ(f.grdconsulta()->colunas(), 11);
    const QString pdf = QDir(db.pasta()).filePath("seis.pdf");
    auto anterior = plat::defineRespondedorImpressao([&](plat::EscolhaImpressao& e) {
        e.orientacao = plat::Paisagem;
        e.arquivoPdf = pdf;
        return true;
    });
    RelatoriosGravados relatorios;
    f.cmdImprimir_Click();
    plat::defineRespondedorImpressao(anterior);
    // Headings and rows take two lines: weeks 1 to 5 with the difference, then week 6.
    EXPECT_GOLDEN("ocupacao_relatorio_seis_semanas", relatorios.ultimo());
}

// Values wider than their report fields: a total MOD of 1.200,00 (the field is 7 wide), week
// capacities of 5.000.000.000,00 (14), a capacity total and a difference of 10.000.000.000,00 (16).
// Every digit prints, the value pushing the rest of its line to the right; with six weeks the
// second line of each row too.
TEST(FormOcupacao, RelatorioComValoresLargos)
{
    BancoTeste db;
    Planta p(db);
    // Two subcentres of 600 MOD make the total of 1.200,00, and two capacities of 5e9 in the same
    // week add up to 10e9. Each has its own machine, so neither borrows the other's shifts.
    for (const char* sub : {"SB01", "SB02"}) {
        p.maquina(sub == QLatin1String("SB01") ? "M1" : "M2", "CT01", sub);
        p.subcentro(sub, "600");
        p.demanda("APP1", "PROD1", "20260108", "0010", sub, 1, 1, 1, "600");
        p.capacidade("SBCT", sub, "20260108", 5e9);
        // 10 February lies in the sixth week, 8 to 14 February. It is outside the shorter period
        // and fills the second printed line in the longer one.
        p.capacidade("SBCT", sub, "20260210", 5e9);
    }
    p.entrega("APP1", "PROD1", "20260108", "20260108", 20, 0);
    p.dia("20260108", "001");
    p.turnos("M1", "20260108", "SNNNNNNNN");
    p.turnos("M2", "20260108", "SNNNNNNNN");
    struct Caso {
        const char *fim, *esperado;
    };
    for (const Caso& c : {Caso{"20012026", "ocupacao_relatorio_largo"}, Caso{"14022026", "ocupacao_relatorio_largo_seis_semanas"}}) {
        SCOPED_TRACE(c.esperado);
        frmMovMPSOcupacao f(db.ctx());
        Filtros(f, "07012026", c.fim, "CT01", "CT01");
        f.cmdConsultar_Click();
        ASSERT_EQ(f.grdconsulta()->texto(f.grdconsulta()->linhas() - 1, 0), u"Total"_s);
        const QString rel = RelatorioImpresso(db.pasta(), [&] { f.cmdImprimir_Click(); });
        // The numbers are 8, 16 and 17 characters long, against fields of 7, 14 and 16. The blanks
        // around each one make the search fail if a digit is cut off or the value runs into its
        // neighbour.
        for (const char* n : {" 1.200,00 ", " 5.000.000.000,00 ", " 10.000.000.000,00 "})
            EXPECT_TRUE(rel.contains(QString::fromUtf8(n))) << n;
        EXPECT_TRUE(ConfereGolden(__FILE__, QString::fromUtf8(c.esperado), rel));
    }
}

// Coming back from a detail form must refresh the grid once, and later focus changes must not
// repeat the query.
TEST(FormOcupacao, RetornoDeDetalheConsultaUmaVez)
{
    BancoTeste db;
    PlantaOcupacao(db);
    frmMovMPSOcupacao f(db.ctx());
    Filtros(f, "07012026", "20012026", "CT01", "CT02");
    f.cmdConsultar_Click();
    EXPECT_EQ(f.grdconsulta()->texto(1, 3), u"10,50"_s);
    // A detail form changed the demand meanwhile.
    db.bd().executa("UPDATE DEMANDAMSV SET PREPARACAO = 11.5 WHERE PERIODO = '20260108' AND SUBCENTRO = 'SB01'");
    f.setEnabled(false);
    f.retornoDetalhe();
    EXPECT_TRUE(f.isEnabled());
    QFocusEvent foco(QEvent::FocusIn);
    // sendEvent delivers at once and needs no visible window, so the results can be checked on the
    // very next line.
    QCoreApplication::sendEvent(f.cmdLimpar(), &foco);
    EXPECT_EQ(f.TChaveFim, QString());
    EXPECT_EQ(f.grdconsulta()->texto(1, 3), u"20,50"_s);
    // Further focus on "&Limpar" queries nothing.
    const long long antes = db.bd().comandosEnviados();
    QCoreApplication::sendEvent(f.cmdLimpar(), &foco);
    EXPECT_EQ(db.bd().comandosEnviados(), antes);
}

TEST(FormOcupacao, RelatorioQuebraPaginas)
{
    BancoTeste db;
    Planta p(db);
    p.entrega("APP1", "PROD1", "20260108", "20260108", 10, 0);
    for (int i = 0; i < 90; ++i) {
        // Zero-padded names, S000 to S089, make text order equal numeric order, which keeps the
        // expected report stable.
        const QString sub = u"S%1"_s.arg(i, 3, 10, QLatin1Char('0'));
        p.maquina(u"M%1"_s.arg(i, 3, 10, QLatin1Char('0')), "CT01", sub);
        p.demanda("APP1", "PROD1", "20260108", u"%1"_s.arg(i, 4, 10, QLatin1Char('0')), sub, 1, 1, 1, "001");
    }
    frmMovMPSOcupacao f(db.ctx());
    Filtros(f, "07012026", "20012026");
    f.cmdConsultar_Click();
    // 90 subcentres plus the heading, the empty row and "Total" make 93. These subcentres have
    // demand but no calendar or shift rows, and are listed all the same.
    ASSERT_EQ(f.grdconsulta()->linhas(), 93);
    const QString pdf = QDir(db.pasta()).filePath("paginas.pdf");
    auto anterior = plat::defineRespondedorImpressao([&](plat::EscolhaImpressao& e) {
        e.orientacao = plat::Paisagem;
        e.arquivoPdf = pdf;
        return true;
    });
    RelatoriosGravados relatorios;
    f.cmdImprimir_Click();
    plat::defineRespondedorImpressao(anterior);
    // Every page with its numbered header, every subcentre once, the headcount grid at the end.
    EXPECT_GOLDEN("ocupacao_relatorio_paginas", relatorios.ultimo());
}
