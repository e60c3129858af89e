// The shift matrix of a subcentre and its save: the shift rows of its machines, their capacity rows
// from the hours given, the subcentre and work-centre sums, the reserve machine, a lock that leaves
// every row as it was; the form opened from the analysis, its ticks, totals, save and return.

#include "Planta.h"

#include "common/base/Falha.h"
#include "common/ocupacao/MostraDesfecho.h"
#include "common/ocupacao/frmGridSele.h"
#include "common/quadro/Grade.h"
#include "common/capacidade/CapacidadeDiaria.h"
#include "mps/ocupacao/frmMovMPSOcupacao.h"
#include "common/ocupacao/frmMovMPSTurnos.h"
#include "ocupacao/TelaOcupacao.h"
#include "platform/Db.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::capacidade;
using namespace qor::teste;

namespace {

// SB01 in CT01: K1 85 %, K2 0 %, K3 120 % with shift rows on the 2nd, K5 without any (its machine
// row of the 2nd counts in the sum); K4 is of SB01 too but in CT02. SB02 (CT01) has a subcentre
// row that counts in the work-centre sum. SB03's only machine R1 has shift rows before the period.
void MontaPlanta(BancoTeste& db)
{
    Planta p(db);
    p.dia("20260302", "001", {8, 8});
    p.dia("20260303", "001", {8, 8});
    p.dia("20260304", "000", {8, 8});
    p.maquina("K1", "CT01", "SB01", 85.0);
    p.maquina("K2", "CT01", "SB01", 0.0);
    p.maquina("K3", "CT01", "SB01", 120.0);
    p.maquina("K5", "CT01", "SB01", 100.0);
    p.maquina("K4", "CT02", "SB01", 100.0);
    p.maquina("K6", "CT01", "SB02", 100.0);
    p.maquina("R1", "CT03", "SB03", 50.0);
    for (const char* m : {"K1", "K2", "K3", "K4"})
        p.turnos(m, "20260302", "SNNNNNNNN");
    p.turnos("R1", "20260201", "SNNNNNNNN");
    p.capacidade("MAQN", "K1", "20260302", 99, 3, 99, 99, 1, 2);
    p.capacidade("MAQN", "K4", "20260302", 7, 0, 7, 0);
    p.capacidade("MAQN", "K5", "20260302", 4, 0, 4, 0);
    p.capacidade("SBCT", "SB02", "20260302", 5, 0, 6, 1);
}

// Shifts 1 and 2 on the two working days, none on the non-working one; R1 the reserve machine.
TurnosSubcentro Salvar(const char* centro, const char* subcentro, bool marcados)
{
    return TurnosDeMarco(centro, subcentro, "R1", 7.5, marcados);
}

// Capacity rows "table resource date gross programmed unproductive capacity planned order".
QStringList Capacidade(BancoTeste& db) { return LinhasCapacidade(db); }

// Shift rows "machine first-day last-day flags".
QStringList Turnos(BancoTeste& db)
{
    QStringList r;
    auto rs = db.bd().consulta("SELECT ACTCT_MAQUINA, ACTCT_DATA_INI, ACTCT_DATA_FIN, ACTCT_NUM_TUR_01, "
                               "ACTCT_NUM_TUR_02, ACTCT_NUM_TUR_03, ACTCT_NUM_TUR_09 FROM CPRACTCT ORDER BY 1, 2");
    for (; !rs.eof(); rs.proximo())
        r << rs.texto(0).trimmed() + ' ' + rs.texto(1) + ' ' + rs.texto(2) + ' ' + rs.texto(3) + rs.texto(4) +
                 rs.texto(5) + rs.texto(6);
    return r;
}

QStringList Com(const QStringList& linhas, const QString& prefixo)
{
    QStringList r;
    for (const QString& l : linhas)
        if (l.startsWith(prefixo))
            r << l;
    return r;
}

} // namespace

TEST(GravaTurnos, MaquinasSubcentroECentroNosDoisModos)
{
    for (const capacidade::Gravacao modo : {capacidade::Gravacao::Conjunto, capacidade::Gravacao::PorComando}) {
        SCOPED_TRACE(modo == capacidade::Gravacao::Conjunto ? "conjunto" : "por comando");
        BancoTeste db;
        MontaPlanta(db);
        const long long antes = db.bd().comandosEnviados();
        const Resultado r = GravaTurnos(db.ctx(), Salvar("CT01", "SB01", true), modo);
        ASSERT_EQ(r.desfecho, Desfecho::Ok) << (r.erro ? r.erro->what() : "");
        EXPECT_EQ(r.maquinasDia, 9);
        if (modo == capacidade::Gravacao::Conjunto) {
            EXPECT_LE(db.bd().comandosEnviados() - antes, 12);
        }
        const QStringList cap = Capacidade(db);
        // 85 % -> 16.00 / 13.60 / 2.40 (the existing row keeps programmed, planned and order
        // hours); 0 % -> 16.00 / 16.00 / 0.00; 120 % -> capacity 19.20, unproductive 0.00; the
        // non-working day all 0.00.
        EXPECT_EQ(Com(cap, "MAQN K"),
                  QStringList({"MAQN K1 20260302 16.00 1.00 2.40 13.60 2.00 3.00",
                               "MAQN K1 20260303 16.00 0.00 2.40 13.60 0.00 0.00",
                               "MAQN K1 20260304 0.00 0.00 0.00 0.00 0.00 0.00",
                               "MAQN K2 20260302 16.00 0.00 0.00 16.00 0.00 0.00",
                               "MAQN K2 20260303 16.00 0.00 0.00 16.00 0.00 0.00",
                               "MAQN K2 20260304 0.00 0.00 0.00 0.00 0.00 0.00",
                               "MAQN K3 20260302 16.00 0.00 0.00 19.20 0.00 0.00",
                               "MAQN K3 20260303 16.00 0.00 0.00 19.20 0.00 0.00",
                               "MAQN K3 20260304 0.00 0.00 0.00 0.00 0.00 0.00",
                               "MAQN K4 20260302 7.00 0.00 0.00 7.00 0.00 0.00",
                               "MAQN K5 20260302 4.00 0.00 0.00 4.00 0.00 0.00"}));
        // The subcentre sums K1, K2, K3 and K5 of CT01 (not K4); the work centre adds SB02.
        EXPECT_EQ(Com(cap, "SBCT SB01"), QStringList({"SBCT SB01 20260302 52.00 0.00 2.40 52.80 0.00 0.00",
                                                      "SBCT SB01 20260303 48.00 0.00 2.40 48.80 0.00 0.00",
                                                      "SBCT SB01 20260304 0.00 0.00 0.00 0.00 0.00 0.00"}));
        EXPECT_EQ(Com(cap, "CTRB"), QStringList({"CTRB CT01 20260302 58.00 0.00 3.40 57.80 0.00 0.00",
                                                 "CTRB CT01 20260303 48.00 0.00 2.40 48.80 0.00 0.00",
                                                 "CTRB CT01 20260304 0.00 0.00 0.00 0.00 0.00 0.00"}));
        const QStringList turnos = Turnos(db);
        EXPECT_EQ(Com(turnos, "K1"), QStringList({"K1 20260302 20260302 SSNN", "K1 20260303 20260303 SSNN",
                                                  "K1 20260304 20260304 NNNN"}));
        EXPECT_EQ(Com(turnos, "K4"), QStringList({"K4 20260302 20260302 SNNN"}));
        EXPECT_TRUE(Com(turnos, "K5").isEmpty());

        // Untick all: the machines' rows drop to zero, the subcentre keeps K5's hours.
        ASSERT_EQ(GravaTurnos(db.ctx(), Salvar("CT01", "SB01", false), modo).desfecho, Desfecho::Ok);
        const QStringList zero = Capacidade(db);
        EXPECT_EQ(Com(zero, "MAQN K1 20260302"), QStringList({"MAQN K1 20260302 0.00 1.00 0.00 0.00 2.00 3.00"}));
        EXPECT_EQ(Com(zero, "SBCT SB01 20260302"), QStringList({"SBCT SB01 20260302 4.00 0.00 0.00 4.00 0.00 0.00"}));
        EXPECT_EQ(Com(Turnos(db), "K3 20260303"), QStringList({"K3 20260303 20260303 NNNN"}));
    }
}

TEST(GravaTurnos, SemMaquinaNoPeriodoGravaAReserva)
{
    for (const capacidade::Gravacao modo : {capacidade::Gravacao::Conjunto, capacidade::Gravacao::PorComando}) {
        SCOPED_TRACE(modo == capacidade::Gravacao::Conjunto ? "conjunto" : "por comando");
        BancoTeste db;
        MontaPlanta(db);
        ASSERT_EQ(GravaTurnos(db.ctx(), Salvar("CT03", "SB03", true), modo).desfecho, Desfecho::Ok);
        // At 100 %, with the capacity the matrix gives per machine.
        EXPECT_EQ(Com(Capacidade(db), "MAQN R1"), QStringList({"MAQN R1 20260302 16.00 0.00 0.00 7.50 0.00 0.00",
                                                               "MAQN R1 20260303 16.00 0.00 0.00 7.50 0.00 0.00",
                                                               "MAQN R1 20260304 0.00 0.00 0.00 0.00 0.00 0.00"}));
        EXPECT_EQ(Com(Turnos(db), "R1"),
                  QStringList({"R1 20260201 20260201 SNNN", "R1 20260302 20260302 SSNN", "R1 20260303 20260303 SSNN",
                               "R1 20260304 20260304 NNNN"}));
    }
}

TEST(GravaTurnos, FalhaOuBloqueioNaoGravaNada)
{
    for (const capacidade::Gravacao modo : {capacidade::Gravacao::Conjunto, capacidade::Gravacao::PorComando}) {
        SCOPED_TRACE(modo == capacidade::Gravacao::Conjunto ? "conjunto" : "por comando");
        BancoTeste db;
        MontaPlanta(db);
        const QStringList cap = Capacidade(db), turnos = Turnos(db);
        // The work-centre rows are written last.
        db.recusa("falha_ctrb", "CPRACCMO", "INSERT", "NEW.ACCMO_TABELA = 'CTRB'");
        EXPECT_NE(GravaTurnos(db.ctx(), Salvar("CT01", "SB01", true), modo).desfecho, Desfecho::Ok);
        EXPECT_EQ(Capacidade(db), cap);
        EXPECT_EQ(Turnos(db), turnos);
        db.retiraRecusa("falha_ctrb", "CPRACCMO");

        // Another connection holds a machine row the save rewrites (on SQLite any write holds the file).
        auto outro = plat::BancoDados::abre(db.stringConexao());
        outro->iniciaTransacao();
        outro->executa("UPDATE CPRACCMO SET ACCMO_TEMPO_PLANE = 9 WHERE ACCMO_RECURSO = 'K1'");
        db.ctx().gBancoDados = plat::BancoDados::abre(db.stringConexao(200));
        MensagensGravadas msgs;
        const Resultado r = GravaTurnos(db.ctx(), Salvar("CT01", "SB01", true), modo);
        EXPECT_EQ(r.desfecho, Desfecho::Bloqueado);
        MostraDesfecho(db.ctx(), r);
        EXPECT_EQ(msgs.textos(), QStringList{kMsgBloqueado});
        outro->desfaz();
        EXPECT_EQ(Capacidade(db), cap);
        EXPECT_EQ(Turnos(db), turnos);
    }
}

namespace {

frmMovMPSTurnos* Aberta()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<frmMovMPSTurnos*>(w); f && f->isVisible())
            return f;
    return nullptr;
}

DiferencasTurnos Marco(double demanda)
{
    DiferencasTurnos d;
    d.periodo = [demanda] { return PeriodoTurnos{"20260302", "20260304", demanda, 2}; };
    return d;
}

} // namespace

TEST(FormTurnos, AbertaPelaAnaliseMostraOPeriodoEVolta)
{
    BancoTeste db;
    PlantaOcupacao(db);
    frmMovMPSOcupacao f(db.ctx());
    Filtros(f, "07012026", "20012026", "CT01", "CT02");
    f.cmdConsultar_Click();
    f.grdconsulta()->setLinha(1);
    f.grdconsulta_DblClick(1);
    ASSERT_NE(f.popup(), nullptr);
    f.popup()->cmdTurnos_Click();
    frmMovMPSTurnos* t = Aberta();
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(f.isEnabled());
    EXPECT_EQ(t->windowTitle(), u"Turnos no Subcentro de Trabalho  no período "_s);
    EXPECT_EQ(t->txtSubCentro->text(), u"SB01           "_s);
    EXPECT_EQ(t->lblDemanda->text(), u"10,50"_s);
    EXPECT_EQ(t->lblMOD->text(), f.grdconsulta()->texto(1, 1));
    // Wednesday 7 to Tuesday 20 January: week numbers on the first row and on Sundays.
    ASSERT_EQ(t->matriz().dias.size(), 14);
    EXPECT_EQ(t->txtDia[0]->text(), u"07/01/2026"_s);
    EXPECT_EQ(t->txtDia[13]->text(), u"20/01/2026"_s);
    EXPECT_FALSE(t->txtDia[14]->isVisible());
    QStringList semanas;
    for (QLineEdit* e : t->txtSemana)
        semanas << e->text();
    EXPECT_EQ(semanas.mid(0, 14).join(','), u"2,,,,3,,,,,,,4,,"_s);
    EXPECT_EQ(t->lblSemana[2]->text(), u"Semana 4"_s);
    EXPECT_FALSE(t->lblSemana[3]->isVisible());
    // The Saturday the calendar does not work: its shifts off and locked.
    EXPECT_FALSE(t->chkTurno[3][0]->isEnabled());
    EXPECT_TRUE(t->chkTurno[1][0]->isChecked());
    EXPECT_EQ(t->lblTotalMod[1]->text(), u"10"_s);

    // "&Voltar": the analysis is enabled again and queries again.
    db.bd().executa("UPDATE DEMANDAMSV SET PREPARACAO = 11.5 WHERE PERIODO = '20260108' AND SUBCENTRO = 'SB01'");
    t->cmdFim()->click();
    QApplication::processEvents();
    EXPECT_TRUE(f.isEnabled());
    EXPECT_EQ(f.TChaveFim, u"Voltar"_s);
    QFocusEvent foco(QEvent::FocusIn); // "&Limpar" gets the focus back
    QApplication::sendEvent(f.cmdLimpar(), &foco);
    EXPECT_EQ(f.grdconsulta()->texto(1, 3), u"20,50"_s);
}

TEST(FormTurnos, MarcaDesmarcaGravaERecarrega)
{
    BancoTeste db;
    MontaPlanta(db);
    MensagensGravadas msgs;
    frmMovMPSTurnos t(db.ctx(), "SB01", Marco(10));
    t.show();
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join('|').toStdString();
    ASSERT_EQ(t.matriz().dias.size(), 3);
    // K1, K2 and K3 of CT01 have rows; the mean utilisation of SB01's machines with a percent is
    // (0.85 + 1.2 + 1 + 1) / 4: shift 1 of the 2nd gives 3 x 8 x 1.0125 = 24.3 hours.
    EXPECT_EQ(t.lblTotal[0]->text(), u"24,3"_s);
    EXPECT_EQ(t.lblCapacidade->text(), u"24,3"_s);
    EXPECT_EQ(t.lblDiferenca->text(), u"14,3"_s);
    EXPECT_FALSE(t.chkTurno[2][0]->isEnabled());
    EXPECT_FALSE(t.txtDia[3]->isVisible());

    // Shifts 1 and 2 of the 3rd: its hours, headcount and the totals follow.
    t.chkTurno[1][0]->click();
    t.chkTurno[1][1]->click();
    EXPECT_EQ(t.lblTotal[1]->text(), u"48,6"_s);
    EXPECT_EQ(t.lblTotalMod[1]->text(), u"0"_s);
    EXPECT_EQ(t.lblTotalSemana[0]->text(), u"72,9"_s);
    EXPECT_EQ(t.lblCapacidade->text(), u"72,9"_s);

    t.cmdAlterar->click();
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join('|').toStdString();
    EXPECT_EQ(Com(Turnos(db), "K2 20260303"), QStringList({"K2 20260303 20260303 SSNN"}));
    EXPECT_EQ(Com(Capacidade(db), "MAQN K1 20260303"),
              QStringList({"MAQN K1 20260303 16.00 0.00 2.40 13.60 0.00 0.00"}));
    EXPECT_TRUE(t.chkTurno[1][1]->isChecked()); // read again from the rows written

    // Untick all, then a save that finds a row locked: one message, the ticks stay as they are.
    t.cmdDesmarcaTurnos->click();
    EXPECT_EQ(t.lblCapacidade->text(), u"0"_s);
    EXPECT_EQ(t.lblDiferenca->text(), u"-10"_s);
    const QStringList cap = Capacidade(db), turnos = Turnos(db);
    auto outro = plat::BancoDados::abre(db.stringConexao());
    outro->iniciaTransacao();
    outro->executa("UPDATE CPRACCMO SET ACCMO_TEMPO_PLANE = 9 WHERE ACCMO_RECURSO = 'K1'");
    db.ctx().gBancoDados = plat::BancoDados::abre(db.stringConexao(200));
    t.cmdAlterar->click();
    outro->desfaz();
    EXPECT_EQ(msgs.textos(), QStringList{kMsgRegistroBloqueado});
    EXPECT_FALSE(t.chkTurno[1][1]->isChecked());
    EXPECT_EQ(t.lblCapacidade->text(), u"0"_s);
    EXPECT_EQ(Capacidade(db), cap);
    EXPECT_EQ(Turnos(db), turnos);
}

TEST(FormTurnos, SubcentroSemTurnosNaoGrava)
{
    BancoTeste db;
    MontaPlanta(db);
    MensagensGravadas msgs;
    frmMovMPSTurnos t(db.ctx(), "SB09", Marco(0));
    EXPECT_EQ(msgs.textos(), QStringList{kMsgCadastroIncompleto});
    EXPECT_FALSE(t.cmdAlterar->isEnabled());
    EXPECT_EQ(t.matriz().dias.size(), 3);
    // Rows before the period only: no tick, the save possible (for that machine alone).
    frmMovMPSTurnos r(db.ctx(), "SB03", Marco(0));
    EXPECT_TRUE(r.cmdAlterar->isEnabled());
    EXPECT_FALSE(r.chkTurno[0][0]->isChecked());
}
