// The occupation of the semester: the six months across a year end, the month limits of the
// demand and the capacity, the headcount per shift and month, the set-based reads against one
// statement per subcentre, shift and month, the month field's checks, "Sem movimento" and the
// export of both grids.

#include "ocupacao/Planta.h"

#include "common/formas/frmTabExpGrid.h"
#include "common/quadro/Grade.h"
#include "mps/consultas/frmConMPSOcupacao.h"
#include "mps/ocupacao/Ocupacao.h"
#include "mps/ocupacao/SqlOcupacao.h"
#include "support/Golden.h"
#include "support/GradeTeste.h"
#include "support/TeclaF2.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace qor;
using namespace qor::teste;

namespace {

// The semester from November 2025: SB01 (machines M1, M2, M3 of CT01, 4 people) and SB02 (M4
// of CT02, 2 people) with demand; SB03 (M5 of CT01) with capacity only; SB09 (M9 of CT09)
// outside the range.
void PlantaSemestre(BancoTeste& db)
{
    Planta p(db);
    for (const char* m : {"M1", "M2", "M3"})
        p.maquina(m, "CT01", "SB01");
    p.maquina("M4", "CT02", "SB02");
    p.maquina("M5", "CT01", "SB03");
    p.maquina("M9", "CT09", "SB09");
    p.subcentro("SB01", "004 MONTAGEM");
    p.subcentro("SB02", "002");
    p.subcentro("SB03", "001");
    p.subcentro("SB09", "003");

    // Hours = open quantity on SB01 (run time 1, lot 1), half of it on SB02.
    struct Entrega {
        const char* contratual;
        const char* prevista;
        double quantidade;
        const char* flags;
    };
    const Entrega entregas[] = {
        {"20251001", "20251101", 10, " "},  // the first day of month 1
        {"20251002", "20260101", 4, "A"},   // the first day of month 3, after the year's end
        {"20251003", "20260430", 6, " "},   // the last day of the semester
        {"20251004", "20251031", 100, " "}, // before the semester
        {"20251005", "20260501", 100, " "}, // the day after it
        {"20251006", "20260215", 100, "F"}, // finalised
        {"20251007", "20260216", 100, "E"}, // closed
    };
    for (const Entrega& e : entregas) {
        p.entrega("APP1", "PROD1", e.contratual, e.prevista, e.quantidade, 0, e.flags);
        p.demanda("APP1", "PROD1", e.contratual, "0010", "SB01", 0, 1, 1, "004");
        p.demanda("APP1", "PROD1", e.contratual, "0020", "SB02", 0, 0.5, 1, "002");
    }
    p.demanda("APP1", "PROD1", "20251001", "0030", "SB02", 9, 1, 0, "002"); // lot 0: left out
    p.entrega("APP9", "PROD9", "20251008", "20251115", 7, 0);
    p.demanda("APP9", "PROD9", "20251008", "0010", "SB09", 0, 1, 1, "003"); // outside the range

    // Free capacity: SB01 in months 1, 2 and 6 and after the semester; SB03 without demand.
    p.capacidade("SBCT", "SB01", "20251103", 8);
    p.capacidade("SBCT", "SB01", "20251201", 8, 2);
    p.capacidade("SBCT", "SB01", "20260430", 5);
    p.capacidade("SBCT", "SB01", "20260501", 100);
    p.capacidade("SBCT", "SB03", "20251103", 8);

    // Shift 1 in November: three machines of SB01 on the 3rd, one on the 4th and the 6th
    // (4 x 3 + 4 + 4 = 20 over 3 days), one on the 5th, no production day. Shift 3 in January:
    // M4 (SB02, 2 people). Shift 2: only M9, outside the range.
    for (const char* d : {"20251103", "20251104", "20251106", "20260105"})
        p.dia(d, "001");
    p.dia("20251105", "000");
    for (const char* m : {"M1", "M2", "M3"})
        p.turnos(m, "20251103", "SNNNNNNNN");
    for (const char* d : {"20251104", "20251105", "20251106"})
        p.turnos("M1", d, "SNNNNNNNN");
    p.turnos("M4", "20260105", "NNSNNNNNN");
    p.turnos("M9", "20251103", "NSNNNNNNN");
}

} // namespace

TEST(OcupacaoSemestre, MesesAtravesDoAnoComDemandaCapacidadeEMod)
{
    BancoTeste db;
    PlantaSemestre(db);
    frmConMPSOcupacao f(db.ctx());
    EXPECT_FALSE(f.cmdImprimir()->isEnabled());
    f.txtEntregaInicial->setText(QStringLiteral("1125"));
    f.txtCentroTrabalhoInicial->setText(QStringLiteral("CT01"));
    f.txtCentroTrabalhoFinal->setText(QStringLiteral("CT02"));
    MensagensGravadas msgs;
    const long long antes = db.bd().comandosEnviados();
    f.cmdConsultar_Click();
    const long long comandos = db.bd().comandosEnviados() - antes;
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join('|').toStdString();
    EXPECT_EQ(f.txtEntregaInicial->text(), QStringLiteral("11/2025"));
    const Grade& g = *f.grdconsulta();
    ASSERT_EQ(g.linhas(), 6); // two headings, SB01, SB02, the blank row, "Total"
    EXPECT_EQ(LinhaGrade(g, 0, 13), QStringList({"Subcentro", "Novembro", "2025", "Dezembro", "2025", "Janeiro", "2026",
                                                 "Fevereiro", "2026", "Março", "2026", "Abril", "2026"}));
    EXPECT_EQ(LinhaGrade(g, 2, 16), QStringList({"SB01", "8,00", "10,00", "6,00", "0,00", "0,00", "4,00", "0,00", "0,00",
                                                 "0,00", "0,00", "5,00", "6,00", "19,00", "20,00", "-1,00"}));
    EXPECT_EQ(LinhaGrade(g, 3, 16), QStringList({"SB02", "0,00", "5,00", "0,00", "0,00", "0,00", "2,00", "0,00", "0,00",
                                                 "0,00", "0,00", "0,00", "3,00", "0,00", "10,00", "-10,00"}));
    EXPECT_EQ(f.registro(2).texto(QStringLiteral("Mes3")), QStringLiteral("20260101")); // the first day of month 3
    EXPECT_EQ(g.texto(5, 0), QStringLiteral("Total"));
    EXPECT_EQ(g.linhasFixas(), 2);
    const Grade& t = *f.grdConsultaT();
    EXPECT_EQ(LinhaGrade(t, 0, 7), QStringList({"MOD por Turno/Mês", "Novembro/2025", "Dezembro/2025", "Janeiro/2026",
                                                "Fevereiro/2026", "Março/2026", "Abril/2026"}));
    // Shift 1: 20 people over 3 days, in floating point; shift 3: 2; no row for shift 2.
    EXPECT_EQ(LinhaGrade(t, 1, 4), QStringList({"Turno 1", "6,67", "0,00", "0,00"}));
    EXPECT_EQ(LinhaGrade(t, 2, 4), QStringList({"Turno 3", "0,00", "0,00", "2,00"}));
    EXPECT_EQ(t.linhas(), 5);
    EXPECT_EQ(t.largura(1), g.largura(1) + g.largura(2));
    EXPECT_GOLDEN("semestre_grade", TextoGrade(g, true));
    EXPECT_GOLDEN("semestre_mod", TextoGrade(t));
    EXPECT_TRUE(f.cmdGeraArq()->isEnabled());
    EXPECT_FALSE(f.cmdImprimir()->isEnabled());

    // Demand, the range, capacity of all the subcentres and the headcount of all shifts and
    // months: a few statements (on SQLite the demand is summed in a temporary table: three more);
    // the same grids as one statement per subcentre, shift and month.
    EXPECT_LE(comandos, 9);
    const long long antesPorComando = db.bd().comandosEnviados();
    const semestre::ResultadoSemestre porComando = semestre::ConsultaSemestre(
        db.ctx(), QDate(2025, 11, 1), QStringLiteral("CT01"), QStringLiteral("CT02"), ocupacao::Leitura::PorComando);
    EXPECT_GE(db.bd().comandosEnviados() - antesPorComando, 54);
    EXPECT_EQ(semestre::GradeSemestre(porComando), semestre::GradeSemestre(f.resultado()));
    EXPECT_EQ(semestre::GradeMODSemestre(porComando), semestre::GradeMODSemestre(f.resultado()));

    // A double-click opens nothing.
    f.grdconsulta_DblClick(2);
    EXPECT_TRUE(f.isEnabled());
    EXPECT_EQ(f.detalhe(), nullptr);
}

TEST(OcupacaoSemestre, SomaPorMesIgualAoAgrupamentoComCodigosComBrancosENulos)
{
    // The screen sums the demand per subcentre and month (on SQLite in a temporary table); the
    // statement per subcentre groups it in SQL. A subcentre stored with trailing blanks, a null
    // operator count and a null time in December give the same grids both ways.
    BancoTeste db;
    PlantaSemestre(db);
    Planta p(db);
    p.entrega("APP1", "PROD1", "20251009", "20251231", 3, 0);
    p.demanda("APP1", "PROD1", "20251009", "0010", "SB01           ", 1, 1, 1, "004");
    p.demanda("APP1", "PROD1", "20251009", "0020", "SB02", 0, 1, 1, "002");
    p.demanda("APP1", "PROD1", "20251009", "0030", "SB02", 1, 2, 1, "002");
    db.bd().executa("UPDATE DEMANDAMSV SET NRO_OPERADOR = NULL WHERE PERIODO = '20251009' AND OPERACAO = '0020'");
    db.bd().executa("UPDATE DEMANDAMSV SET EXECUCAO = NULL WHERE PERIODO = '20251009' AND OPERACAO = '0030'");
    const QDate novembro(2025, 11, 1);
    const semestre::ResultadoSemestre tela =
        semestre::ConsultaSemestre(db.ctx(), novembro, QStringLiteral("CT01"), QStringLiteral("CT02"));
    const semestre::ResultadoSemestre porComando = semestre::ConsultaSemestre(
        db.ctx(), novembro, QStringLiteral("CT01"), QStringLiteral("CT02"), ocupacao::Leitura::PorComando);
    const QVector<QStringList> g = semestre::GradeSemestre(tela);
    EXPECT_EQ(g, semestre::GradeSemestre(porComando));
    ASSERT_EQ(g.size(), 6);
    EXPECT_EQ(g[2].mid(0, 5), QStringList({"SB01", "8,00", "10,00", "6,00", "4,00"})); // 3 x 1 + 1 in December
    EXPECT_EQ(g[3].mid(0, 5), QStringList({"SB02", "0,00", "5,00", "0,00", "3,00"})); // the null time adds nothing
}

TEST(OcupacaoSemestre, SemMovimentoSemTotalEExportaAsDuasGrades)
{
    BancoTeste db;
    PlantaSemestre(db);
    frmConMPSOcupacao f(db.ctx());
    f.txtEntregaInicial->setText(QStringLiteral("0305")); // 03/2005
    f.cmdConsultar_Click();
    EXPECT_EQ(f.txtEntregaInicial->text(), QStringLiteral("03/2005"));
    const Grade& g = *f.grdconsulta();
    ASSERT_EQ(g.linhas(), 3);
    EXPECT_EQ(g.texto(2, 0), kMsgSemMovimento);
    EXPECT_EQ(g.texto(0, 1), QStringLiteral("Março"));
    const Grade& t = *f.grdConsultaT();
    ASSERT_EQ(t.linhas(), 3);
    EXPECT_EQ(LinhaGrade(t, 2, 3), QStringList({"Total ", "0,00", "0,00"}));

    const QString arquivo = QDir(db.pasta()).filePath("semestre.txt");
    MensagensGravadas msgs;
    f.cmdGeraArq_Click();
    ASSERT_NE(f.exportacao(), nullptr);
    f.exportacao()->txtArqLog->setText(arquivo);
    f.exportacao()->cmdIncluir_Click();
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join('|').toStdString();
    delete f.exportacao();
    QFile a(arquivo);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    const QString texto = QString::fromLatin1(a.readAll());
    EXPECT_TRUE(texto.contains(QStringLiteral("Sem movimento")));
    EXPECT_TRUE(texto.contains(QStringLiteral("MOD por Turno/Mês")));
}

TEST(OcupacaoSemestre, MesECentrosRecusados)
{
    struct Caso {
        QString digitos, mensagem, normalizado;
    };
    const Caso casos[] = {
        {"", semestre::kMsgPeriodoInvalido, {}},     {"1305", semestre::kMsgMesInvalido, {}},
        {"0005", semestre::kMsgMesInvalido, {}},     {"022", semestre::kMsgPeriodoInvalido, {}},
        {"0305", {}, "032005"},                      {"0395", {}, "031995"},
        {"112025", {}, "112025"},
    };
    for (const Caso& c : casos) {
        QString mmaaaa;
        EXPECT_EQ(semestre::ConfereMes(c.digitos, &mmaaaa), c.mensagem) << c.digitos.toStdString();
        EXPECT_EQ(mmaaaa, c.normalizado) << c.digitos.toStdString();
    }

    BancoTeste db;
    PlantaSemestre(db);
    frmConMPSOcupacao f(db.ctx());
    struct CasoForm {
        QString mes, ci, cf, mensagem;
    };
    const CasoForm telas[] = {
        {"", "", semestre::kCentroFinal, semestre::kMsgPeriodoInvalido},
        {"1325", "", semestre::kCentroFinal, semestre::kMsgMesInvalido},
        {"112025", "CT09", "CT01", QStringLiteral("Centro de Trabalho inicial deverá ser menor que o final")},
    };
    for (const CasoForm& c : telas) {
        f.txtEntregaInicial->setText(c.mes);
        f.txtCentroTrabalhoInicial->setText(c.ci);
        f.txtCentroTrabalhoFinal->setText(c.cf);
        MensagensGravadas msgs;
        f.cmdConsultar_Click();
        ASSERT_EQ(msgs.caixas().size(), 1) << c.mensagem.toStdString();
        EXPECT_EQ(msgs.caixas()[0].texto, c.mensagem);
        EXPECT_EQ(msgs.caixas()[0].icone, plat::Icone::Exclamacao);
        EXPECT_FALSE(f.grdconsulta()->isVisibleTo(&f));
        EXPECT_TRUE(f.cmdLimpar()->isEnabled());
    }
    // Equal work centres pass (padded to 15).
    f.txtEntregaInicial->setText(QStringLiteral("112025"));
    f.txtCentroTrabalhoInicial->setText(QStringLiteral("CT01"));
    f.txtCentroTrabalhoFinal->setText(QStringLiteral("CT01"));
    f.cmdConsultar_Click();
    EXPECT_EQ(f.txtCentroTrabalhoFinal->text(), QStringLiteral("CT01           "));
    EXPECT_EQ(f.grdconsulta()->texto(2, 0), QStringLiteral("SB01"));
    EXPECT_EQ(f.grdconsulta()->texto(3, 0), QString()); // SB02 is in CT02

    // The period list (F2): latest month first; the chosen "YYYY/MM" goes into the field as MM/YYYY.
    auto rs = db.bd().consulta(semestre::SqlPeriodosComDemanda(db.ctx()));
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.texto("CODIGO"), QStringLiteral("2026/05"));
    EXPECT_TRUE(TeclaF2(f.txtEntregaInicial, true).startsWith(QStringLiteral("qor::frmGridAll Selecione um Centro de Trabalho\n2026/05")));
    EXPECT_EQ(f.txtEntregaInicial->text(), QStringLiteral("05/2026"));
}

namespace {

// The demand per subcentre and planned date as the routing-demand rows give it, and as the
// writers' summary holds it: "subcentre|date|operators|hours" (hours with six decimals, "-"
// for none).
QStringList DemandaPorDia(BancoTeste& db, bool resumo)
{
    const QString sql =
        resumo ? QStringLiteral("SELECT SUBCENTRO AS SubCentro, DATA AS Data, MAX(NRO_OPERADOR) AS Mod,"
                                " SUM(CASE WHEN VALIDAS > 0 THEN HORAS_EXECUCAO + HORAS_PREPARACAO END) AS Demanda"
                                " FROM DEMANDAMSVDIA GROUP BY SUBCENTRO, DATA ORDER BY SUBCENTRO, DATA")
               : ocupacao::SqlDemandaPorData(db.ctx(), {"00000000", "99999999", {}, {}}, 1.0, false);
    QStringList r;
    for (auto rs = db.bd().consulta(sql); !rs.eof(); rs.proximo()) {
        const QVariant h = rs.campo(QStringLiteral("Demanda"));
        r << QStringList({rs.texto(QStringLiteral("SubCentro")).trimmed(), rs.texto(QStringLiteral("Data")),
                          QString::number(ocupacao::NumeroOperadores(rs.texto(QStringLiteral("Mod")))),
                          h.isNull() ? QStringLiteral("-") : QString::number(h.toDouble(), 'f', 6)})
                 .join('|');
    }
    return r;
}

} // namespace

TEST(OcupacaoSemestre, ResumoPorDiaAcompanhaCadaEscritaDasEntregasEDaDemanda)
{
    // Every kind of write of deliveries and routing demand, one statement at a time (several
    // rows at once where the statement says so): after each the summary gives the demand the
    // routing-demand rows give, and after the last nothing is left in it.
    BancoTeste db;
    PlantaSemestre(db);
    Planta p(db);
    p.entrega("APP1", "PROD1", "20251001", "20251120", 2, 0, " ", "2"); // shares the routing rows of priority 1
    const char* escritas[] = {
        "UPDATE VNDAMSET SET AMSET_QTD_ENTREGUE = 4 WHERE AMSET_ENTRE_CONT = '20251001' AND AMSET_PRIORIDADE = '1'",
        "UPDATE VNDAMSET SET AMSET_ENTREG_PREV = '20251215' WHERE AMSET_ENTRE_CONT = '20251003'",
        "UPDATE VNDAMSET SET AMSET_FLAGS = 'F' WHERE AMSET_ENTRE_CONT = '20251002'",
        "UPDATE VNDAMSET SET AMSET_FLAGS = ' ' WHERE AMSET_ENTRE_CONT IN ('20251006', '20251007')",
        "UPDATE VNDAMSET SET AMSET_INICIO_PROJ = '20250101'",
        "UPDATE VNDAMSET SET AMSET_QTD_ENC = NULL WHERE AMSET_ENTRE_CONT = '20251004'",
        "UPDATE VNDAMSET SET AMSET_ENTRE_CONT = '20251099' WHERE AMSET_ENTRE_CONT = '20251005'",
        "UPDATE DEMANDAMSV SET LOTE_PROD = 0 WHERE PERIODO = '20251001' AND OPERACAO = '0010'",
        "UPDATE DEMANDAMSV SET LOTE_PROD = 2 WHERE PERIODO = '20251001' AND OPERACAO = '0030'",
        "UPDATE DEMANDAMSV SET SUBCENTRO = 'SB03', NRO_OPERADOR = NULL WHERE OPERACAO = '0020'",
        "UPDATE DEMANDAMSV SET EXECUCAO = NULL WHERE PERIODO = '20251006'",
        "UPDATE DEMANDAMSV SET PREPARACAO = 1.5, EXECUCAO = 0.25 WHERE PERIODO = '20251003'",
        "DELETE FROM DEMANDAMSV WHERE PERIODO = '20251007' AND OPERACAO = '0010'",
        "DELETE FROM VNDAMSET WHERE AMSET_ENTRE_CONT = '20251002'",
        "UPDATE DEMANDAMSV SET PERIODO = '20251099' WHERE PERIODO = '20251005'",
        "DELETE FROM DEMANDAMSV",
    };
    EXPECT_EQ(DemandaPorDia(db, true), DemandaPorDia(db, false)) << "depois da carga";
    for (const char* sql : escritas) {
        db.bd().executa(QString::fromLatin1(sql));
        EXPECT_EQ(DemandaPorDia(db, true), DemandaPorDia(db, false)) << sql;
    }
    auto rs = db.bd().consulta(QStringLiteral("SELECT COUNT(*) FROM DEMANDAMSVDIA"));
    EXPECT_EQ(rs.campo(0).toInt(), 0);
}
