// The distribution of the production calendar: shifts and labour per subcentre and day, the
// month's capacity and demand, the labour per shift, the days past the month's end hidden in
// both grids and in the report, "Sem movimento", headcounts that overflow a 16-bit counter and
// a planning factor under a connection that writes numbers with ",".

#include "ocupacao/Planta.h"

#include "common/quadro/Grade.h"
#include "mps/consultas/frmConMPSCat.h"
#include "platform/Db.h"
#include "support/Golden.h"
#include "support/GradeTeste.h"
#include "support/RelatorioImpresso.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace qor;
using namespace qor::teste;

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// February 2026 (28 days). SB01: machines M1 and M2, headcount 3, both on shifts 1 and 2 on the
// 5th, M1 on shift 1 on the 28th; capacity on two days; demand of a delivery planned in February
// whose contractual date is in January, and of others left out. SB02: M3, headcount 2, shift 1
// on the 5th, no capacity row, no demand. SB03: M4 without a subcentre row; SB04: M5 whose short
// name is no number. Shift rows outside February count nowhere.
void PlantaFevereiro(BancoTeste& db)
{
    Planta p(db);
    p.maquina("M1", "CT01", "SB01");
    p.maquina("M2", "CT01", "SB01");
    p.maquina("M3", "CT02", "SB02");
    p.maquina("M4", "CT02", "SB03");
    p.maquina("M5", "CT02", "SB04");
    p.subcentro("SB01", "003 MONTAGEM");
    p.subcentro("SB02", "002");
    p.subcentro("SB04", "ABC");
    for (const char* m : {"M1", "M2"})
        p.turnos(m, "20260205", "SSNNNNNNN");
    p.turnos("M1", "20260228", "SNNNNNNNN");
    p.turnos("M3", "20260205", "SNNNNNNNN");
    p.turnos("M4", "20260210", "NNSNNNNNN");
    p.turnos("M5", "20260211", "NSNNNNNNN");
    p.turnos("M1", "20260131", "SSSNNNNNN"); // January
    p.turnos("M1", "20260301", "SSSNNNNNN"); // March
    p.capacidade("SBCT", "SB01", "20260203", 8, 2);
    p.capacidade("SBCT", "SB01", "20260220", 5);
    p.capacidade("SBCT", "SB01", "20260301", 100);
    // Open quantity 10, run time 1 per lot of 2, setup 0.5: 5.5 hours.
    p.entrega("APP1", "PROD1", "20260115", "20260210", 12, 2);
    p.demanda("APP1", "PROD1", "20260115", "0010", "SB01", 0.5, 1, 2, "003");
    p.demanda("APP1", "PROD1", "20260115", "0020", "SB01", 9, 9, 0, "003"); // lot 0: left out
    p.entrega("APP1", "PROD1", "20260116", "20260211", 50, 0, "F");         // finalised
    p.demanda("APP1", "PROD1", "20260116", "0010", "SB01", 0, 1, 1, "003");
    p.entrega("APP1", "PROD1", "20260117", "20260302", 50, 0); // planned in March
    p.demanda("APP1", "PROD1", "20260117", "0010", "SB01", 0, 1, 1, "003");
}

void Consulta(frmConMPSCat& f, const char* mes)
{
    f.txtEntregaInicial->setText(S(mes));
    f.cmdConsultar_Click();
}

} // namespace

TEST(CalendarioProducao, FevereiroComTurnosMaoDeObraCapacidadeEDemanda)
{
    BancoTeste db;
    PlantaFevereiro(db);
    frmConMPSCat f(db.ctx());
    MensagensGravadas msgs;
    const long long antes = db.bd().comandosEnviados();
    Consulta(f, "0226");
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join('|').toStdString();
    EXPECT_EQ(f.txtEntregaInicial->text(), S("02/2026"));
    // The shifts, the headcounts, the demand and the capacity: one read each, besides the
    // planning factor's.
    EXPECT_LE(db.bd().comandosEnviados() - antes, 7);
    const Grade& g = *f.grdconsulta();
    const Grade& t = *f.grdConsultaT();
    // Two machines on shifts 1 and 2 on the 5th with three people: 4 shifts, 12 people; the
    // totals grid 6 on each of the two shifts, plus SB02's 2 on shift 1.
    EXPECT_EQ(f.celula(1, S("D5")), S("4"));
    EXPECT_EQ(f.celula(2, S("D5")), S("12"));
    EXPECT_EQ(f.celula(1, S("Capacidade")), S("11,00"));
    EXPECT_EQ(f.celula(1, S("Demanda")), S("5,50"));
    EXPECT_EQ(t.linhas(), 10); // its heading and the nine shifts
    for (int col = 29; col <= 31; ++col) {
        EXPECT_EQ(g.largura(f.colunaDe(S("D%1").arg(col))), 0) << col;
        EXPECT_EQ(t.largura(2 + col - 1), 0) << col;
    }
    EXPECT_GT(g.largura(f.colunaDe(S("D28"))), 0);
    EXPECT_GOLDEN("calendario_fevereiro_grade", TextoGrade(g));
    EXPECT_GOLDEN("calendario_fevereiro_totais", TextoGrade(t));
    const QString rel = RelatorioImpresso(db.pasta(), [&] { f.cmdImprimir_Click(); });
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join('|').toStdString();
    EXPECT_GOLDEN("calendario_fevereiro_relatorio", rel);
}

TEST(CalendarioProducao, SemMovimentoComOsNoveTurnosEOsBotoes)
{
    BancoTeste db;
    PlantaFevereiro(db);
    frmConMPSCat f(db.ctx());
    Consulta(f, "032030");
    const Grade& g = *f.grdconsulta();
    ASSERT_EQ(g.linhas(), 2);
    EXPECT_EQ(g.texto(1, 0), kMsgSemMovimento);
    const Grade& t = *f.grdConsultaT();
    ASSERT_EQ(t.linhas(), 10);
    EXPECT_EQ(LinhaGrade(t, 9, 4), QStringList({"Turno 9", "Mod", "0", "0"}));
    EXPECT_TRUE(f.cmdImprimir()->isEnabled());
    EXPECT_TRUE(f.cmdGeraArq()->isEnabled());
    EXPECT_GOLDEN("calendario_sem_movimento_relatorio",
                  RelatorioImpresso(db.pasta(), [&] { f.cmdImprimir_Click(); }));
}

TEST(CalendarioProducao, MaoDeObraAlemDeDezesseisBitsEFatorComVirgula)
{
    // 33 machines of a subcentre of 999 people on shift 1 on one day: 32.967 people, beyond a
    // 16-bit counter. The planning factor 0,5 under a connection that writes ",".
    BancoTeste db;
    Planta p(db);
    p.subcentro("SB09", "999");
    for (int i = 1; i <= 33; ++i) {
        p.maquina(S("MQ%1").arg(i), "CT09", "SB09");
        p.turnos(S("MQ%1").arg(i), "20260105", "SNNNNNNNN");
    }
    db.insere(S("GRLAPPLN"), {{S("EMPRESA"), S("01")}, {S("UNIDADE"), S("UN01")}, {S("UM_ORIGEM"), S("MIN")},
                              {S("UM_DESTINO"), S("HR")}});
    db.insere(S("GRLAFCNV"), {{S("AFCNV_UM_ORIGEM"), S("MIN")}, {S("AFCNV_UM_DESTINO"), S("HR")}, {S("AFCNV_FATOR"), 0.5}});
    p.entrega("APP1", "PROD1", "20260105", "20260120", 4, 0);
    p.demanda("APP1", "PROD1", "20260105", "0010", "SB09", 1, 3, 1, "999");
    db.ctx().gSepDecimal = S(",");
    frmConMPSCat f(db.ctx());
    MensagensGravadas msgs;
    Consulta(f, "0126");
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join('|').toStdString();
    EXPECT_EQ(f.celula(1, S("D5")), S("33"));
    EXPECT_EQ(f.celula(2, S("D5")), S("32.967"));
    EXPECT_EQ(f.grdConsultaT()->texto(1, 2 + 4), S("32.967"));
    EXPECT_EQ(f.celula(1, S("Demanda")), S("6,50")); // (4 x 3 + 1) x 0,5
    EXPECT_EQ(f.resultado().maoObraTurno[0][4], 32967);
}
