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
#include "crp/ocupacao/frmMovCPRItend.h"
#include "common/ocupacao/frmMovMPSItens.h"
#include "common/ocupacao/frmMovMPSTurnos.h"
#include "support/RelatorioImpresso.h"
#include "common/capacidade/Semanas.h"
#include "support/GradeTeste.h"
#include "ocupacao/TelaOcupacao.h"

#include <QCheckBox>
#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::teste;

namespace {

// The open top-level window of that name.
QWidget* Janela(const char* nome)
{
    // Returns null when no top-level window has the name. Callers pass the result straight to
    // qobject_cast, which accepts null, so one assertion covers both a missing window and one of
    // the wrong class.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(nome))
            return w;
    return nullptr;
}

void Tecla(QWidget* w, int tecla)
{
    // sendEvent handles the event before it returns and does not take ownership, so the event can
    // live on the stack.
    QKeyEvent e(QEvent::KeyPress, tecla, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

} // namespace

TEST(FormOcupacaoMrp, ConsultaMODEPopup)
{
    BancoTeste db;
    PlantaOcupacaoMrp(db);
    frmMovCPROcupacao f(db.ctx());
    Filtros(f, "06012026", "20012026", "CT01", "CT02");
    // Records the message boxes while it is in scope, so an empty list at the end proves that the
    // query raised none.
    MensagensGravadas msgs;
    f.cmdConsultar_Click();
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join('|').toStdString();
    const Grade& g = *f.grdconsulta();
    ASSERT_EQ(g.linhas(), 5);
    EXPECT_EQ(LinhaGrade(g, 0), QStringList({"Subcentro", "MOD", "Cap. Disponível(Hr.)", "Demanda(Hr.)", "Semana 2",
                                             "Semana 3", "Semana 4", "Diferença (Hr.)"}));
    // The weeks add up to the capacity, 11 + 8 + 6 = 25, and the difference is capacity less
    // demand, 25 - 5 = 20. SB02 has demand but no capacity, so its difference is negative: 0 -
    // 4,50.
    EXPECT_EQ(LinhaGrade(g, 1), QStringList({"SB01", "2,00", "25,00", "5,00", "11,00", "8,00", "6,00", "20,00"}));
    EXPECT_EQ(LinhaGrade(g, 2), QStringList({"SB02", "4,00", "0,00", "4,50", "0,00", "0,00", "0,00", "-4,50"}));
    EXPECT_EQ(g.texto(4, 0), u"Total"_s);
    EXPECT_GOLDEN("ocupacao_mrp_grade", TextoGrade(g));
    for (QPushButton* b : {f.cmdRecDemanda(), f.cmdRecCapacidade(), f.cmdGeraArq(), f.cmdImprimir()})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    // The headcount of the subcentres with MRP demand: SB01 (10) on two days of week 2, SB02 (5).
    const Grade& t = *f.grdConsultaT();
    ASSERT_EQ(t.linhas(), 5);
    EXPECT_EQ(LinhaGrade(t, 0), QStringList({"MOD por Turno/Semana", "Semana 2", "Semana 3", "Semana 4"}));
    // Ten people on each of two days give 20 in week 2. The headcount is added up per day, not
    // taken once per week.
    EXPECT_EQ(LinhaGrade(t, 1), QStringList({"Turno 1", "20,00", "0,00", "0,00"}));
    EXPECT_EQ(LinhaGrade(t, 2), QStringList({"Turno 2", "0,00", "5,00", "0,00"}));
    EXPECT_EQ(LinhaGrade(t, 4), QStringList({"Total", "20,00", "5,00", "0,00"}));

    // The pop-up: both drill-downs; Esc goes back like "&Voltar".
    Grade& gr = *f.grdconsulta();
    // Row 4 is the Total, which stands for no subcentre, so the double-click must open nothing.
    gr.setLinha(4);
    f.grdconsulta_DblClick(4);
    EXPECT_EQ(f.popup(), nullptr);
    gr.setLinha(1);
    f.grdconsulta_DblClick(1);
    ASSERT_NE(f.popup(), nullptr);
    EXPECT_FALSE(f.isEnabled());
    // The chosen row is read as data and not as grid text: the name is trimmed and the demand is
    // the number 5, not "5,00".
    EXPECT_EQ(f.linhaEscolhida().aparado("Subcentro"), u"SB01"_s);
    EXPECT_DOUBLE_EQ(f.linhaEscolhida().numero("Demanda"), 5.0);
    EXPECT_TRUE(f.popup()->cmdTurnos()->isEnabled());
    EXPECT_TRUE(f.popup()->cmdItens()->isEnabled());
    Tecla(f.popup(), Qt::Key_Escape);
    // No event loop is running to carry out deferred deletions, so they are forced here before
    // popup() is expected to be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(f.popup(), nullptr);
    EXPECT_TRUE(f.isEnabled());
}

TEST(FormOcupacaoMrp, RecalculoDeCapacidadeNaoBloqueioESim)
{
    BancoTeste db;
    PlantaMODMrp(db);
    // Gives machine MA a row on the 12th with 0.5 order hours. The recalculation must rewrite the
    // capacity around that value, which is checked as the last column below.
    Planta(db).capacidade("MAQN", "MA", "20260112", 1, 0.5);
    frmMovCPROcupacao f(db.ctx());
    Filtros(f, "12012026", "20012026");
    f.cmdConsultar_Click();
    // Snapshot of the capacity rows; both the refused and the blocked attempt must leave them
    // exactly like this.
    const QStringList antes = LinhasCapacidade(db);
    {
        MensagensGravadas msgs;
        // With No as the answer, two boxes are expected in order: the question, whose default
        // button is also No, and then the cancellation notice.
        msgs.responde(plat::RespNao);
        f.cmdRecCapacidade_Click();
        ASSERT_EQ(msgs.caixas().size(), 2);
        EXPECT_EQ(msgs.caixas()[0].texto, kPerguntaRecalculoCapacidade);
        EXPECT_EQ(msgs.caixas()[0].padrao, plat::RespNao);
        EXPECT_EQ(msgs.caixas()[1].texto, kMsgOperacaoCanceladaMrp);
        EXPECT_EQ(LinhasCapacidade(db), antes);
    }
    {
        // Another connection holds the database: one message, every old row kept.
        auto outro = plat::BancoDados::abre(db.stringConexao());
        // The open transaction with a pending update keeps the database locked for the attempt
        // made by the form.
        outro->iniciaTransacao();
        outro->executa("UPDATE CPRACCMO SET ACCMO_TEMPO_PLANE = 9 WHERE ACCMO_RECURSO = 'MA'");
        // The context keeps this new connection after the block ends, so the successful
        // recalculation further down runs on it as well.
        db.ctx().gBancoDados = plat::BancoDados::abre(db.stringConexao(200));
        MensagensGravadas msgs;
        msgs.responde(plat::RespSim);
        f.cmdRecCapacidade_Click();
        // Rolling back releases the lock and discards the 9 written by the other connection;
        // without it the comparison with the old rows would not be a fair one.
        outro->desfaz();
        EXPECT_TRUE(msgs.contem(capacidade::kMsgBloqueado)) << msgs.textos().join('|').toStdString();
        EXPECT_EQ(LinhasCapacidade(db), antes);
    }
    MensagensGravadas msgs;
    // Now a single box is expected, the question itself: neither an error nor the cancellation
    // notice may follow.
    msgs.responde(plat::RespSim);
    f.cmdRecCapacidade_Click();
    ASSERT_EQ(msgs.caixas().size(), 1) << msgs.textos().join('|').toStdString();
    // Shifts 1 and 3 of 8 hours at 85 %: gross 16, capacity 13,60, unproductive 2,40 (the order
    // hours kept); the subcentre the same; the work centre with the other machines' 8 hours.
    const QStringList linhas = LinhasCapacidade(db);
    // In the work centre's row, MA's 16 hours and 24 from the other machines make 40, and 40 -
    // 2.40 = 37.60. The 0.50 order hours stay on the machine's row and are not carried to the
    // subcentre or the work centre. MA's row for the 16th must exist even though all its values
    // are zero.
    for (const char* l : {"MAQN MA 20260112 16.00 0.00 2.40 13.60 0.00 0.50",
                          "SBCT SA 20260112 16.00 0.00 2.40 13.60 0.00 0.00",
                          "CTRB CT01 20260112 40.00 0.00 2.40 37.60 0.00 0.00",
                          "MAQN MA 20260116 0.00 0.00 0.00 0.00 0.00 0.00"})
        EXPECT_TRUE(linhas.contains(QString::fromLatin1(l))) << l;
    // The query ran again on the new capacity.
    EXPECT_EQ(LinhaGrade(*f.grdconsulta(), 1, 3), QStringList({"SA", "2,00", "54,40"}));
}

TEST(FormOcupacaoMrp, RelatorioDasDuasGrades)
{
    BancoTeste db;
    PlantaOcupacaoMrp(db);
    struct Caso {
        const char *ini, *fim, *golden;
    };
    // The ranges are chosen by the number of week columns: 06/01 to 03/02/2026 touches weeks 2 to
    // 6, five of them, and going on to 17/02 touches weeks 2 to 8, seven. The last range has no
    // movement.
    const Caso casos[] = {{"06012026", "03022026", "ocupacao_mrp_relatorio_cinco_semanas"},
                          {"06012026", "17022026", "ocupacao_mrp_relatorio_sete_semanas"},
                          {"16012026", "20012026", "ocupacao_mrp_relatorio_sem_movimento"}};
    for (const Caso& c : casos) {
        frmMovCPROcupacao f(db.ctx());
        Filtros(f, c.ini, c.fim, "CT01", "CT02");
        f.cmdConsultar_Click();
        // Printing must be enabled for the range without movement too, as that case also has a
        // report to compare.
        ASSERT_TRUE(f.cmdImprimir()->isEnabled());
        EXPECT_TRUE(ConfereGolden(__FILE__, QString::fromLatin1(c.golden),
                                  RelatorioImpresso(db.pasta(), [&] { f.cmdImprimir_Click(); })));
    }
}

// Values wider than their report fields (a total MOD of 1.200,00 in 7 characters, capacities of
// 5.000.000.000,00 in 14 and their total of 10.000.000.000,00 in 16) print whole, pushing the rest
// of the line to the right.
TEST(FormOcupacaoMrp, RelatorioComValoresLargos)
{
    BancoTeste db;
    Planta p(db);
    p.dia("20260108", "001");
    p.entrega("APP1", "PROD1", "20260130", "20260130", 10, 0, " ", "1");
    Evento(db, {"0000000001", "COMP1", "20260108"});
    // Two subcentres with the same figures make the totals easy to follow: a headcount of 600 each
    // gives 1.200, and 5e9 hours each give 10.000.000.000.
    for (const char* sub : {"SB01", "SB02"}) {
        // Wrapped in QLatin1String so that the text is compared; == between two plain char
        // pointers would compare addresses.
        const char* maquina = sub == QLatin1String("SB01") ? "M1" : "M2";
        p.maquina(maquina, "CT01", sub);
        p.subcentro(sub, "600");
        p.capacidade("SBCT", sub, "20260108", 5e9);
        // Only the first of the nine shifts is on, so the whole headcount falls in one shift row.
        p.turnos(maquina, "20260108", "SNNNNNNNN");
        DemandaMrp(db, "COMP1", "20260108", "0010", sub, 1, 1, 1, "600");
    }
    frmMovCPROcupacao f(db.ctx());
    Filtros(f, "07012026", "20012026", "CT01", "CT01");
    f.cmdConsultar_Click();
    ASSERT_TRUE(f.cmdImprimir()->isEnabled());
    const QString rel = RelatorioImpresso(db.pasta(), [&] { f.cmdImprimir_Click(); });
    // The spaces around each number are part of the check: a number that was cut or run into its
    // neighbour would not be found.
    for (const char* n : {" 1.200,00 ", " 5.000.000.000,00 ", " 10.000.000.000,00 "})
        EXPECT_TRUE(rel.contains(QString::fromUtf8(n))) << n;
    EXPECT_GOLDEN("ocupacao_mrp_relatorio_largo", rel);
}

TEST(FormOcupacaoMrp, RelatorioQuebraPaginas)
{
    BancoTeste db;
    Planta p(db);
    p.dia("20260108", "001");
    p.entrega("APP1", "PROD1", "20260130", "20260130", 10, 0, " ", "1");
    Evento(db, {"0000000001", "COMP1", "20260108"});
    // Each of the 90 subcentres, S000 to S089, gets its own machine and its own operation number,
    // so every one has a demand row of its own and takes a line in the report.
    for (int i = 0; i < 90; ++i) {
        const QString sub = u"S%1"_s.arg(i, 3, 10, QLatin1Char('0'));
        p.maquina(u"M%1"_s.arg(i, 3, 10, QLatin1Char('0')), "CT01", sub);
        DemandaMrp(db, "COMP1", "20260108", u"%1"_s.arg(i, 4, 10, QLatin1Char('0')), sub, 1, 1, 1, "001");
    }
    frmMovCPROcupacao f(db.ctx());
    Filtros(f, "07012026", "20012026");
    f.cmdConsultar_Click();
    // Three rows besides the subcentres, as in the first test, where two subcentres gave five
    // rows: 90 + 3 = 93.
    ASSERT_EQ(f.grdconsulta()->linhas(), 93);
    // Every page with its numbered header, every subcentre once, the headcount grid at the end.
    EXPECT_GOLDEN("ocupacao_mrp_relatorio_paginas", RelatorioImpresso(db.pasta(), [&] { f.cmdImprimir_Click(); }));
}

TEST(FormOcupacaoMrp, ItensEEventosDoSubcentroERetorno)
{
    BancoTeste db;
    PlantaItensMrp(db);
    frmMovCPROcupacao f(db.ctx());
    Filtros(f, "12012026", "20012026");
    f.cmdConsultar_Click();
    f.grdconsulta()->setLinha(1);
    f.grdconsulta_DblClick(1);
    ASSERT_NE(f.popup(), nullptr);
    ASSERT_TRUE(f.popup()->cmdItens()->isEnabled());
    f.popup()->cmdItens_Click();
    // The window is found by the name it has in this program, frmMovCPRItens, while its class is
    // the shared frmMovMPSItens.
    auto* itens = qobject_cast<frmMovMPSItens*>(Janela("frmMovCPRItens"));
    ASSERT_NE(itens, nullptr);
    QCoreApplication::processEvents();
    // Only the first 31 characters are compared, exactly the length of this fixed opening, because
    // the title may go on after it.
    EXPECT_EQ(itens->windowTitle().left(31), u"Demanda no Subcentro no Período"_s);
    // The box holds the subcentre padded with spaces, so the expected text has them too.
    EXPECT_EQ(itens->caixa("txtSubCentro")->text(), u"SX             "_s);
    EXPECT_EQ(itens->caixa("lblStatus")->text(), QString());
    EXPECT_EQ(itens->totais().contagem("Item", "Itens"), u"2 Itens"_s);
    // Declared before the prints and the drill-down, so the check further down covers all of them
    // with one recorder.
    MensagensGravadas msgs;
    EXPECT_GOLDEN("itens_mrp_grade", TextoGrade(*itens->grdconsulta()));
    EXPECT_GOLDEN("itens_mrp_relatorio", RelatorioImpresso(db.pasta(), [&] { itens->cmdImprimir_Click(); }));

    // An item opens its events; their totals are the item's row.
    itens->grdconsulta_DblClick(1);
    auto* eventos = qobject_cast<frmMovCPRItend*>(itens->detalhe());
    ASSERT_NE(eventos, nullptr);
    // Showing the detail does not serve as the load here; the direct call to cmdLimpar_Click makes
    // sure that the rows are read before the totals are checked.
    eventos->show();
    eventos->cmdLimpar_Click();
    EXPECT_EQ(eventos->totais().contagem("Evento", "Eventos"), u"2 Eventos"_s);
    // Columns 3 to 5 of the item's row must equal the same columns of the total row in its events,
    // 40,00, 15,00 and 0,75. The two screens add up the same demand, so they may not differ.
    EXPECT_EQ(LinhaGrade(*itens->grdconsulta(), 1).mid(3, 3), QStringList({"40,00", "15,00", "0,75"}));
    EXPECT_EQ(LinhaGrade(*eventos->grdconsulta(), 4), QStringList({"", "2 Eventos", "", "40,00", "15,00", "0,75"}));
    EXPECT_GOLDEN("eventos_item_mrp_grade", TextoGrade(*eventos->grdconsulta()));
    EXPECT_GOLDEN("eventos_item_mrp_relatorio", RelatorioImpresso(db.pasta(), [&] { eventos->cmdImprimir_Click(); }));
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join('|').toStdString();
    eventos->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(itens->isEnabled());

    // Closing the items form refreshes the analysis.
    db.bd().executa("UPDATE DEMANDAMRP SET PREPARACAO = 11 WHERE PRODUTO = 'I2' AND OPERACAO = '0010'");
    // The demand was changed while the items form was still open, so the analysis can only show it
    // by querying again after the return.
    itens->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.isEnabled());
    // The analysis queries again when "&Limpar" gets the focus on the return. The event is sent by
    // hand, so the check does not depend on the window system giving the focus.
    QFocusEvent foco(QEvent::FocusIn);
    QCoreApplication::sendEvent(f.cmdLimpar(), &foco);
    EXPECT_EQ(LinhaGrade(*f.grdconsulta(), 1, 4), QStringList({"SX", "1,00", "8,00", "45,00"}));
}

TEST(FormOcupacaoMrp, ItensSemMovimentoEUmItem)
{
    BancoTeste db;
    PlantaItensMrp(db);
    // A null total marks the case without movement, where the number of rows is checked instead of
    // the item count.
    struct Caso {
        const char *ini, *fim, *linha1, *total;
    };
    // The 16th to the 20th: nothing; the 14th: item I2 alone.
    const Caso casos[] = {{"16012026", "20012026", "Sem movimento", nullptr}, {"14012026", "14012026", "I2", "1 Item"}};
    for (const Caso& c : casos) {
        frmMovCPROcupacao f(db.ctx());
        Filtros(f, c.ini, c.fim);
        // Opens the items form directly, without the pop-up. The caller owns the result, and as it
        // is declared after f it is destroyed before the form it was opened from.
        std::unique_ptr<FormBase> form(frmMovCPROcupacao::abreItens(f, "SX"));
        auto* itens = qobject_cast<frmMovMPSItens*>(form.get());
        ASSERT_NE(itens, nullptr);
        itens->show();
        itens->cmdLimpar_Click();
        EXPECT_EQ(itens->grdconsulta()->texto(1, 0).trimmed(), QString::fromUtf8(c.linha1));
        if (c.total)
            EXPECT_EQ(itens->totais().contagem("Item", "Itens"), QString::fromUtf8(c.total));
        else
            EXPECT_EQ(itens->grdconsulta()->linhas(), 2);
    }
}

namespace {

// The shift flags of a machine-day ("SNSNNNNNN"), empty when it has no row.
QString Flags(BancoTeste& db, const char* maquina, const char* dia)
{
    // Reads the nine shift columns in order, so the position in the text is the shift: "SNSNNNNNN"
    // means shifts 1 and 3.
    auto rs = db.bd().consulta(u"SELECT ACTCT_NUM_TUR_01, ACTCT_NUM_TUR_02, ACTCT_NUM_TUR_03, "
                                              "ACTCT_NUM_TUR_04, ACTCT_NUM_TUR_05, ACTCT_NUM_TUR_06, ACTCT_NUM_TUR_07, "
                                              "ACTCT_NUM_TUR_08, ACTCT_NUM_TUR_09 FROM CPRACTCT WHERE ACTCT_MAQUINA = '%1' "
                                              "AND ACTCT_DATA_INI = '%2'"_s
                                   .arg(QLatin1String(maquina), QLatin1String(dia)));
    QString r;
    // A missing row stays an empty string, which keeps it apart from a row with all shifts off,
    // "NNNNNNNNN".
    if (!rs.eof())
        for (int i = 0; i < 9; ++i)
            r += rs.texto(i).trimmed();
    return r;
}

} // namespace

TEST(FormOcupacaoMrp, TurnosDoSubcentroGravaUmaTransacao)
{
    BancoTeste db;
    PlantaMODMrp(db);
    frmMovCPROcupacao f(db.ctx());
    Filtros(f, "12012026", "20012026");
    f.cmdConsultar_Click();
    f.grdconsulta()->setLinha(1);
    f.grdconsulta_DblClick(1);
    ASSERT_NE(f.popup(), nullptr);
    f.popup()->cmdTurnos_Click();
    auto* t = qobject_cast<frmMovMPSTurnos*>(Janela("frmMovCPRTurnos"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), u"Turnos no Subcentro de Trabalho  no período "_s);
    EXPECT_EQ(t->subcentro(), u"SA             "_s);
    // The ticks and the save below need the change button enabled, so the test stops here if it is
    // not.
    ASSERT_TRUE(t->cmdAlterar->isEnabled());
    // The 12th unticked: the day's hours go at once.
    t->chkTurno[0][0]->click();
    // The first index is the day and the second the shift, both from 0: [0][2] is shift 3 on the
    // 12th. Shifts 1 and 3 were the only ones on, so the day's total falls to 0.
    t->chkTurno[0][2]->click();
    EXPECT_EQ(t->lblTotal[0]->text(), u"0"_s);

    const QStringList antes = LinhasCapacidade(db);
    {
        // A lock from another connection: one message, nothing written, the ticks kept.
        auto outro = plat::BancoDados::abre(db.stringConexao());
        outro->iniciaTransacao();
        // Sets the column to its own value: this takes the lock without changing any data. The
        // locked row is of the 14th while the change is of the 12th, so the save must fail as a
        // whole.
        outro->executa("UPDATE CPRACTCT SET ACTCT_DATA_FIN = ACTCT_DATA_FIN WHERE ACTCT_MAQUINA = 'MA' AND ACTCT_DATA_INI = '20260114'");
        db.ctx().gBancoDados = plat::BancoDados::abre(db.stringConexao(200));
        MensagensGravadas msgs;
        t->cmdAlterar_Click();
        // Releases the lock before the rows are read back and before the second attempt.
        outro->desfaz();
        EXPECT_EQ(msgs.caixas().size(), 1) << msgs.textos().join('|').toStdString();
        EXPECT_EQ(Flags(db, "MA", "20260112"), u"SNSNNNNNN"_s);
        EXPECT_EQ(LinhasCapacidade(db), antes);
        // The unticked box must survive the failure, because the next call saves from the same
        // ticks without clicking them again.
        EXPECT_FALSE(t->chkTurno[0][0]->isChecked());
    }
    MensagensGravadas msgs;
    // The second attempt finds no lock and must go through without any message.
    t->cmdAlterar_Click();
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join('|').toStdString();
    // Only the 12th changes; the 13th keeps shifts 1 and 3, which shows that the save does not
    // touch days left as they were.
    EXPECT_EQ(Flags(db, "MA", "20260112"), u"NNNNNNNNN"_s);
    EXPECT_EQ(Flags(db, "MA", "20260113"), u"SNSNNNNNN"_s);
    const QStringList linhas = LinhasCapacidade(db);
    // The capacity follows the shifts in the same save: the 12th drops to zero for both machine
    // and subcentre, while the 13th keeps 16 hours gross, 2.40 unproductive and 13.60 net.
    for (const char* l : {"MAQN MA 20260112 0.00 0.00 0.00 0.00 0.00 0.00", "SBCT SA 20260112 0.00 0.00 0.00 0.00 0.00 0.00",
                          "MAQN MA 20260113 16.00 0.00 2.40 13.60 0.00 0.00"})
        EXPECT_TRUE(linhas.contains(QString::fromLatin1(l))) << l;
    // Back in the analysis, which queries again.
    t->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.isEnabled());
}

TEST(FormOcupacaoMrp, TurnosSoAntesDoPeriodoGravaAMaquinaDoSubcentro)
{
    BancoTeste db;
    PlantaMODMrp(db);
    // Adds the 19th to the calendar, the first day of the period and the only one ticked below.
    Planta(db).dia("20260119", "001", {8});
    frmMovCPROcupacao f(db.ctx());
    Filtros(f, "19012026", "20012026");
    // Opened directly for subcentre SB; the pointer owns the form and, being declared after f,
    // lets go of it before f is destroyed.
    std::unique_ptr<FormBase> form(frmMovCPROcupacao::abreTurnos(f, "SB"));
    auto* t = qobject_cast<frmMovMPSTurnos*>(form.get());
    ASSERT_NE(t, nullptr);
    // MB's shift rows end on the 15th: the matrix takes it as the subcentre's machine.
    ASSERT_TRUE(t->cmdAlterar->isEnabled());
    // Ticks shift 1 on the first day of the period, the 19th.
    t->chkTurno[0][0]->click();
    MensagensGravadas msgs;
    t->cmdAlterar_Click();
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join('|').toStdString();
    // MB had no shift row for this day, so the save has to create one and not just update: with no
    // row, Flags would return an empty text.
    EXPECT_EQ(Flags(db, "MB", "20260119"), u"SNNNNNNNN"_s);
    // MB has no unproductive hours here, so all 8 gross hours count as capacity.
    EXPECT_TRUE(LinhasCapacidade(db).contains("MAQN MB 20260119 8.00 0.00 0.00 8.00 0.00 0.00"));
}

TEST(FormOcupacaoMrp, FiltrosEDataFinalMaisTrintaDias)
{
    BancoTeste db;
    frmMovCPROcupacao f(db.ctx());
    // The form has to be visible for the date box to take the focus and handle the key as it would
    // in use.
    f.show();
    f.txtEntregaInicial()->setFocus();
    // Six digits are widened on Enter, 010326 to 01032026, and the final date is set 30 days
    // later: 1 March plus 30 days is 31 March.
    f.txtEntregaInicial()->setText("010326");
    Tecla(f.txtEntregaInicial(), Qt::Key_Return);
    EXPECT_EQ(f.dataInicial(), u"01032026"_s);
    EXPECT_EQ(f.dataFinal(), u"31032026"_s);

    struct Caso {
        QString ini, fim, ci, cf, mensagem;
    };
    // Each row breaks one rule and keeps the others, so the message tells which check fired: too
    // many weeks, an end before the start, an empty start date, and a first centre after the last
    // one.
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
        // A second recorder, so that the box raised by the load is counted apart from the one
        // raised by the query.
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
    // An old row of another item and date, outside the period. It shows whether the load replaces
    // the whole table or only adds to it.
    DemandaMrp(db, "COMP9", "20251201", "0010", "OLD", 9, 9, 9, "009");

    frmMovCPROcupacao f(db.ctx());
    Filtros(f, "06012026", "20012026");
    {
        MensagensGravadas msgs;
        msgs.responde(plat::RespNao);
        f.cmdRecDemanda_Click();
        ASSERT_EQ(msgs.caixas().size(), 2);
        // The question names the end of the period, 20/01/2026, written with slashes though the
        // filter was given as 20012026.
        EXPECT_EQ(msgs.caixas()[0].texto,
                  u"Confirma a carga de demanda para o período informado (até 20/01/2026 ) ? \n\r "_s);
        EXPECT_EQ(msgs.caixas()[0].padrao, plat::RespNao);
        EXPECT_EQ(msgs.caixas()[1].texto, kMsgOperacaoCanceladaMrp);
        // After No the old row is still the only one, so nothing may be deleted before the answer.
        EXPECT_EQ(db.conta("DEMANDAMRP"), 1);
        EXPECT_FALSE(f.grdconsulta()->isVisible());
    }
    MensagensGravadas msgs;
    msgs.responde(plat::RespSim);
    f.cmdRecDemanda_Click();
    ASSERT_EQ(msgs.caixas().size(), 1) << msgs.textos().join('|').toStdString();
    // The count is 1 again, but the next check finds COMP1 in it: the load removed the old COMP9
    // row and wrote the new one.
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
    // Nothing has been queried yet, so the grid is below the two lines that the export asks for.
    f.cmdGeraArq_Click();
    ASSERT_EQ(msgs.caixas().size(), 1);
    EXPECT_EQ(msgs.caixas()[0].texto, kMsgDadosInsuficientes);
    Filtros(f, "06012026", "20012026");
    f.cmdConsultar_Click();
    // The title and the "Sem movimento" line already make two rows. The threshold counts rows and
    // not data, so the export opens here.
    EXPECT_EQ(f.grdconsulta()->texto(1, 0), kMsgSemMovimento);
    f.cmdGeraArq_Click();
    EXPECT_NE(f.exportacao(), nullptr);
    // The test deletes the export window itself, so it does not stay open for the tests that
    // follow.
    delete f.exportacao();
}

TEST(FormEventosMrp, ConsultaTotaisTiposEOrdem)
{
    BancoTeste db;
    PlantaEventos(db);
    frmConCPREve f(db.ctx());
    // Export and print start disabled and are enabled only once a query has filled the grid.
    EXPECT_FALSE(f.cmdImprimir()->isEnabled());
    EXPECT_FALSE(f.cmdGeraArq()->isEnabled());
    MensagensGravadas msgs;
    f.cmdConsultar_Click();
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join('|').toStdString();
    Grade& g = *f.grdconsulta();
    // The title and three events: two planned and one firm, as the totals below confirm.
    ASSERT_EQ(g.linhas(), 4);
    EXPECT_EQ(g.colunas(), 19);
    EXPECT_EQ(g.colunasFixas(), 2);
    EXPECT_GT(g.largura(f.colunaDe("DataInicio")), 0);
    EXPECT_EQ(f.txtTotalEvP()->text(), "2");
    EXPECT_EQ(f.txtTotalEvF()->text(), "1");
    // Counts different products and not events: the three events belong to PROD1 twice and PROD2
    // once, which gives 2.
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
    // The third click flips the toggle once more, now to descending, so PROD2 comes to row 1.
    f.grdconsulta_Click(f.colunaDe("Produto"));
    EXPECT_EQ(f.celula(1, "Produto"), "PROD2");

    // Unticking "Firmes" with a result on the screen queries again.
    f.chkFirmes()->click();
    // The title and the two planned events are left once the firm one is gone.
    EXPECT_EQ(g.linhas(), 3);
    EXPECT_EQ(f.txtTotalEvF()->text(), "0");
    // Neither kind: the message, nothing runs.
    f.chkPlanejados()->click();
    ASSERT_EQ(msgs.caixas().size(), 1);
    EXPECT_EQ(msgs.caixas()[0].texto, crp::kMsgUmaOpcao);
    // The refused query leaves the previous result alone, so the grid still shows the two planned
    // events.
    EXPECT_EQ(g.linhas(), 3);
    // Enter on a kind box runs the click's rule without changing the tick: both kinds ticked
    // again, the result follows them and the box keeps the focus.
    f.chkPlanejados()->setChecked(true);
    // setChecked does not emit the clicked signal, so both ticks change without running a query;
    // the Enter that follows has to do it.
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
    // Still the single message raised when no kind was ticked; clearing added none.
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
    // Each case replaces one box of the valid values set in the loop: "A" sorts before "APP" and
    // "PROD", a space before "F", 31 February does not exist, and 01/01/2026 comes before the
    // start of 05/01/2026.
    const Caso casos[] = {
        {"txtAplicacaoFinal", "A", crp::kMsgAplicacaoInicialMaior},
        {"txtProdutoFinal", "A", crp::kMsgItemInicialMaior},
        {"txtProcedenciaFinal", " ", crp::kMsgProcedenciaInicialMaior},
        {"txtDataInicial", "31022026", u"Data inválida, formato incorreto."_s},
        {"txtDataFinal", "01012026", crp::kMsgDataFinalMenorMaiuscula},
        {"txtEntregaFinal", "01012026", crp::kMsgDataFinalMenorMinuscula},
    };
    for (const Caso& c : casos) {
        // Clears what the previous case left behind; otherwise its wrong value could raise the
        // message first.
        f.cmdLimpar_Click();
        f.caixa("txtDataInicial")->setText("05012026");
        f.caixa("txtEntregaInicial")->setText("05012026");
        f.caixa("txtAplicacaoInicial")->setText("APP");
        f.caixa("txtProdutoInicial")->setText("PROD");
        f.caixa("txtProcedenciaInicial")->setText("F");
        // Has to come after the common values, since one case replaces txtDataInicial, which is
        // also set above.
        f.caixa(c.caixa)->setText(c.valor);
        MensagensGravadas msgs;
        f.cmdConsultar_Click();
        // Exactly one box: the checks stop at the first failure and do not pile up messages.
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
    // The slashes are removed first, as the box may show the date with them; what matters is that
    // 010126 became 01012026.
    EXPECT_EQ(f.caixa("txtNecessidadeInicial")->text().remove('/'), "01012026");
    // All three events pass these filters, so with the title there are four rows.
    EXPECT_EQ(f.grdconsulta()->linhas(), 4);
}
