// The occupation of the semester: the six months across a year end, the month limits of the
// demand and the capacity, the headcount per shift and month, the set-based reads against one
// statement per subcentre, shift and month, the month field's checks, "Sem movimento", the
// export of both grids, the report and the drill-downs of a month's cells.

#include "ocupacao/Planta.h"

#include "common/formas/frmTabExpGrid.h"
#include "common/quadro/Grade.h"
#include "mps/consultas/frmConMPSOcupacao.h"
#include "common/ocupacao/frmMovMPSItend.h"
#include "common/ocupacao/frmMovMPSItens.h"
#include "common/ocupacao/frmMovMPSTurnos.h"
#include "common/capacidade/Ocupacao.h"
#include "common/capacidade/SqlOcupacao.h"
#include "support/Golden.h"
#include "support/GradeTeste.h"
#include "support/ProgramaTeste.h"
#include "support/RelatorioImpresso.h"
#include "support/TeclaF2.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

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
    f.txtEntregaInicial->setText(u"1125"_s);
    f.txtCentroTrabalhoInicial->setText(u"CT01"_s);
    f.txtCentroTrabalhoFinal->setText(u"CT02"_s);
    MensagensGravadas msgs;
    const long long antes = db.bd().comandosEnviados();
    f.cmdConsultar_Click();
    const long long comandos = db.bd().comandosEnviados() - antes;
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join('|').toStdString();
    EXPECT_EQ(f.txtEntregaInicial->text(), u"11/2025"_s);
    const Grade& g = *f.grdconsulta();
    ASSERT_EQ(g.linhas(), 6); // two headings, SB01, SB02, the blank row, "Total"
    EXPECT_EQ(LinhaGrade(g, 0, 13), QStringList({"Subcentro", "Novembro", "2025", "Dezembro", "2025", "Janeiro", "2026",
                                                 "Fevereiro", "2026", "Março", "2026", "Abril", "2026"}));
    EXPECT_EQ(LinhaGrade(g, 2, 16), QStringList({"SB01", "8,00", "10,00", "6,00", "0,00", "0,00", "4,00", "0,00", "0,00",
                                                 "0,00", "0,00", "5,00", "6,00", "19,00", "20,00", "-1,00"}));
    EXPECT_EQ(LinhaGrade(g, 3, 16), QStringList({"SB02", "0,00", "5,00", "0,00", "0,00", "0,00", "2,00", "0,00", "0,00",
                                                 "0,00", "0,00", "0,00", "3,00", "0,00", "10,00", "-10,00"}));
    EXPECT_EQ(f.registro(2).texto(u"Mes3"_s), u"20260101"_s); // the first day of month 3
    EXPECT_EQ(g.texto(5, 0), u"Total"_s);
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
    EXPECT_TRUE(f.cmdImprimir()->isEnabled());

    // Demand, the range, capacity of all the subcentres and the headcount of all shifts and
    // months: a few statements (on SQLite the demand is summed in a temporary table: three more);
    // the same grids as one statement per subcentre, shift and month.
    EXPECT_LE(comandos, 9);
    const long long antesPorComando = db.bd().comandosEnviados();
    const semestre::ResultadoSemestre porComando = semestre::ConsultaSemestre(
        db.ctx(), QDate(2025, 11, 1), u"CT01"_s, u"CT02"_s, ocupacao::Leitura::PorComando);
    EXPECT_GE(db.bd().comandosEnviados() - antesPorComando, 54);
    EXPECT_EQ(semestre::GradeSemestre(porComando), semestre::GradeSemestre(f.resultado()));
    EXPECT_EQ(semestre::GradeMODSemestre(porComando), semestre::GradeMODSemestre(f.resultado()));

    // A double-click outside a month's cell opens nothing.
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
        semestre::ConsultaSemestre(db.ctx(), novembro, u"CT01"_s, u"CT02"_s);
    const semestre::ResultadoSemestre porComando = semestre::ConsultaSemestre(
        db.ctx(), novembro, u"CT01"_s, u"CT02"_s, ocupacao::Leitura::PorComando);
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
    f.txtEntregaInicial->setText(u"0305"_s); // 03/2005
    f.cmdConsultar_Click();
    EXPECT_EQ(f.txtEntregaInicial->text(), u"03/2005"_s);
    const Grade& g = *f.grdconsulta();
    ASSERT_EQ(g.linhas(), 3);
    EXPECT_EQ(g.texto(2, 0), kMsgSemMovimento);
    EXPECT_EQ(g.texto(0, 1), u"Março"_s);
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
    EXPECT_TRUE(texto.contains(u"Sem movimento"_s));
    EXPECT_TRUE(texto.contains(u"MOD por Turno/Mês"_s));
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
        {"112025", "CT09", "CT01", u"Centro de Trabalho inicial deverá ser menor que o final"_s},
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
    f.txtEntregaInicial->setText(u"112025"_s);
    f.txtCentroTrabalhoInicial->setText(u"CT01"_s);
    f.txtCentroTrabalhoFinal->setText(u"CT01"_s);
    f.cmdConsultar_Click();
    EXPECT_EQ(f.txtCentroTrabalhoFinal->text(), u"CT01           "_s);
    EXPECT_EQ(f.grdconsulta()->texto(2, 0), u"SB01"_s);
    EXPECT_EQ(f.grdconsulta()->texto(3, 0), QString()); // SB02 is in CT02

    // The period list (F2): latest month first; the chosen "YYYY/MM" goes into the field as MM/YYYY.
    auto rs = db.bd().consulta(semestre::SqlPeriodosComDemanda(db.ctx()));
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.texto("CODIGO"), u"2026/05"_s);
    EXPECT_TRUE(TeclaF2(f.txtEntregaInicial, true).startsWith(u"qor::frmGridAll Selecione um Centro de Trabalho\n2026/05"_s));
    EXPECT_EQ(f.txtEntregaInicial->text(), u"05/2026"_s);
}

namespace {

// The demand per subcentre and planned date as the routing-demand rows give it, and as the
// writers' summary holds it: "subcentre|date|operators|hours" (hours with six decimals, "-"
// for none).
QStringList DemandaPorDia(BancoTeste& db, bool resumo)
{
    const QString sql =
        resumo ? u"SELECT SUBCENTRO AS SubCentro, DATA AS Data, MAX(NRO_OPERADOR) AS Mod,"
                                " SUM(CASE WHEN VALIDAS > 0 THEN HORAS_EXECUCAO + HORAS_PREPARACAO END) AS Demanda"
                                " FROM DEMANDAMSVDIA GROUP BY SUBCENTRO, DATA ORDER BY SUBCENTRO, DATA"_s
               : ocupacao::SqlDemandaPorData(db.ctx(), {"00000000", "99999999", {}, {}}, 1.0, false);
    QStringList r;
    for (auto rs = db.bd().consulta(sql); !rs.eof(); rs.proximo()) {
        const QVariant h = rs.campo(u"Demanda"_s);
        r << QStringList({rs.texto(u"SubCentro"_s).trimmed(), rs.texto(u"Data"_s),
                          QString::number(ocupacao::NumeroOperadores(rs.texto(u"Mod"_s))),
                          h.isNull() ? u"-"_s : QString::number(h.toDouble(), 'f', 6)})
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
    auto rs = db.bd().consulta(u"SELECT COUNT(*) FROM DEMANDAMSVDIA"_s);
    EXPECT_EQ(rs.campo(0).toInt(), 0);
}

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// The semester from November 2025 over CT01 to CT02, queried.
void ConsultaNovembro(frmConMPSOcupacao& f, const char* mes = "1125")
{
    f.txtEntregaInicial->setText(S(mes));
    f.txtCentroTrabalhoInicial->setText(S("CT01"));
    f.txtCentroTrabalhoFinal->setText(S("CT02"));
    f.cmdConsultar_Click();
}

} // namespace

TEST(OcupacaoSemestre, RelatorioPorSubcentroTotalGeralEModPorTurno)
{
    BancoTeste db;
    PlantaSemestre(db);
    frmConMPSOcupacao f(db.ctx());
    ConsultaNovembro(f);
    MensagensGravadas msgs;
    const QString rel = RelatorioImpresso(db.pasta(), [&] { f.cmdImprimir_Click(); });
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join('|').toStdString();
    EXPECT_GOLDEN("semestre_relatorio", rel);

    // Nothing found: the first page with its header and the headcount with its zero total.
    ConsultaNovembro(f, "0305");
    EXPECT_TRUE(f.cmdImprimir()->isEnabled());
    EXPECT_TRUE(f.cmdGeraArq()->isEnabled());
    EXPECT_GOLDEN("semestre_relatorio_sem_movimento", RelatorioImpresso(db.pasta(), [&] { f.cmdImprimir_Click(); }));

    // A portrait printer: "Não" to the question prints nothing and gives the buttons back.
    msgs.responde(plat::RespNao);
    const QString nada = RelatorioImpresso(db.pasta(), [&] { f.cmdImprimir_Click(); }, plat::Retrato);
    EXPECT_TRUE(nada.isEmpty());
    ASSERT_EQ(msgs.caixas().size(), 1);
    EXPECT_TRUE(msgs.caixas()[0].texto.startsWith(S("A impressora esta configurada para imprimir no modo retrato.")));
    EXPECT_TRUE(f.cmdLimpar()->isEnabled());
    EXPECT_TRUE(f.cmdFim()->isEnabled());
}

TEST(OcupacaoSemestre, RelatorioQuebraEntreBlocosEEntreTurnos)
{
    // Twelve blocks of eight lines fill two pages (a block never splits); the headcount follows
    // the last one, and its shifts go on to the next page one by one.
    BancoTeste db;
    PlantaSemestre(db);
    Planta p(db);
    for (int i = 1; i < 10; ++i) {
        const QString sb = S("SC%1").arg(i, 2, 10, QLatin1Char('0'));
        const QString contratual = S("202511%1").arg(i, 2, 10, QLatin1Char('0'));
        p.maquina(S("MC%1").arg(i), S("CT01"), sb);
        p.entrega(S("APP2"), S("PROD2"), contratual, contratual, 1, 0);
        p.demanda(S("APP2"), S("PROD2"), contratual, S("0010"), sb, 0, 1, 1, S("001"));
    }
    frmConMPSOcupacao f(db.ctx());
    ConsultaNovembro(f);
    const QString rel = RelatorioImpresso(db.pasta(), [&] { f.cmdImprimir_Click(); });
    const QStringList paginas = rel.split(QRegularExpression(S("=== PÁGINA \\d+ ===")), Qt::SkipEmptyParts);
    ASSERT_EQ(paginas.size(), 3);
    for (int i = 0; i < 2; ++i) // every block of the page whole: a "TOTAL" line for each first line
        EXPECT_EQ(paginas[i].count(S("TOTAL ")), paginas[i].count(QRegularExpression(S("Novembro/2025 +[-0-9]")))) << i;
    EXPECT_TRUE(paginas[1].contains(S("TOTAL GERAL ")));
    EXPECT_TRUE(paginas[2].contains(S("Turno 3")));
    EXPECT_GOLDEN("semestre_relatorio_paginas", rel);
}

// A month's capacity opens the subcentre's shifts of that month, read-only, with the demand the
// grid showed; its demand the items, and an item its deliveries; each closing reads its opener
// again, once. The semester's columns, the blank row and "Total" open nothing.
TEST(OcupacaoSemestre, CelulasDoMesAbremTurnosItensEEntregas)
{
    BancoTeste db;
    PlantaSemestre(db);
    db.insere(S("ENGAITCD"), {{S("AITCD_COD_ITEM"), S("PROD1")}, {S("AITCD_DESCRICAO"), S("Produto 1")}});
    frmConMPSOcupacao f(db.ctx());
    f.show();
    ConsultaNovembro(f);
    const long long antes = db.bd().comandosEnviados();
    ConsultaNovembro(f);
    const long long porConsulta = db.bd().comandosEnviados() - antes;
    struct Nada {
        int linha;
        const char* coluna;
    };
    for (const Nada& n : {Nada{2, "Subcentro"}, Nada{2, "Capacidade"}, Nada{2, "Demanda"}, Nada{2, "Diferenca"},
                          Nada{4, "Capacidade1"}, Nada{5, "Demanda1"}}) {
        f.grdconsulta_DblClick(n.linha, f.colunaDe(S(n.coluna)));
        EXPECT_EQ(f.detalhe(), nullptr) << n.linha << n.coluna;
    }

    f.grdconsulta_DblClick(2, f.colunaDe(S("Capacidade1")));
    auto* t = qobject_cast<frmMovMPSTurnos*>(f.detalhe());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->objectName(), S("frmConMPSTurnos"));
    EXPECT_EQ(t->windowTitle(), S("Turnos no Subcentro de Trabalho  no período "));
    EXPECT_FALSE(f.isEnabled());
    EXPECT_EQ(t->txtSubCentro->text(), S("SB01           "));
    EXPECT_EQ(t->txtDia[0]->text(), S("01/11/2025"));
    EXPECT_EQ(t->txtDia[29]->text(), S("30/11/2025"));
    EXPECT_TRUE(t->txtDia[30]->text().isEmpty());
    EXPECT_EQ(t->lblDemanda->text(), S("10,00"));
    EXPECT_TRUE(t->chkTurno[2][0]->isChecked());  // three machines on the 3rd
    EXPECT_FALSE(t->chkTurno[4][0]->isChecked()); // the 5th is no production day
    EXPECT_FALSE(t->chkTurno[4][0]->isEnabled());
    EXPECT_EQ(t->lblTotalMod[2]->text(), S("4"));
    EXPECT_TRUE(t->chkTurno[2][0]->testAttribute(Qt::WA_TransparentForMouseEvents));
    for (QWidget* w : std::initializer_list<QWidget*>{t->cmdAlterar, t->cmdDesmarcaTurnos, t->cmdLimpar(), t->lblMOD})
        EXPECT_FALSE(w->isVisibleTo(t)) << w->objectName().toStdString();
    EXPECT_EQ(t->cmdFim()->text(), S("&Voltar"));
    const long long aoFechar = db.bd().comandosEnviados();
    t->close();
    ProcessaEventos();
    EXPECT_EQ(db.bd().comandosEnviados() - aoFechar, porConsulta);
    EXPECT_TRUE(f.isEnabled());

    f.grdconsulta_DblClick(3, f.colunaDe(S("Demanda1")));
    auto* itens = qobject_cast<frmMovMPSItens*>(f.detalhe());
    ASSERT_NE(itens, nullptr);
    itens->cmdLimpar_Click(); // the list as the window's first activation reads it
    EXPECT_EQ(itens->objectName(), S("frmConMPSItens"));
    EXPECT_EQ(itens->caixa(S("txtSubCentro"))->text(), S("SB02           "));
    // SB02 has no capacity: its hours and 0 days.
    const QStringList campos{"Produto", "Descricao", "Quantidade", "Demanda", "Dias"};
    QStringList item;
    for (const QString& c : campos)
        item << itens->celula(1, c).trimmed();
    EXPECT_EQ(item, QStringList({"PROD1", "Produto 1", "10,00", "5,00", "0,00"}));
    EXPECT_EQ(itens->totais().contagem(S("Produto"), S("Produtos")), S("1 Produto"));
    itens->grdconsulta_DblClick(1);
    auto* entregas = qobject_cast<frmMovMPSItend*>(itens->detalhe());
    ASSERT_NE(entregas, nullptr);
    entregas->cmdLimpar_Click();
    EXPECT_EQ(entregas->objectName(), S("frmConMPSItend"));
    EXPECT_EQ(entregas->definicao()->dicaGrade,
              S("Consultando a demanda por entrega conforme parâmetros solicitados. F2-Copia seleção"));
    EXPECT_EQ(entregas->totais().contagem(S("Entrega"), S("Entregas")), S("1 Entrega"));
    entregas->grdconsulta_DblClick(1); // a delivery opens nothing here
    EXPECT_EQ(entregas->detalhe(), nullptr);
    // Closing the deliveries lists the items again: a delivery finalised meanwhile is gone.
    db.bd().executa(S("UPDATE VNDAMSET SET AMSET_FLAGS = 'F' WHERE AMSET_ENTRE_CONT = '20251001'"));
    entregas->close();
    ProcessaEventos();
    EXPECT_EQ(itens->grdconsulta()->texto(1, 0), kMsgSemMovimento);
    itens->close();
    ProcessaEventos();
    EXPECT_TRUE(f.isEnabled());
    EXPECT_EQ(f.grdconsulta()->texto(3, 2), S("0,00")); // SB02's November demand, read again
}

// The read-only matrix of a month: a day row per day of the month, a week label on the first
// day and every Sunday (weeks of the year counted from Sunday).
TEST(OcupacaoSemestre, TurnosDoMesComAsSemanasDoMes)
{
    BancoTeste db;
    PlantaSemestre(db);
    struct Caso {
        const char* inicio;
        int dias;
        QStringList semanas;
    };
    const Caso casos[] = {
        {"20260201", 28, {"Semana 6", "Semana 7", "Semana 8", "Semana 9"}},                   // starts on a Sunday
        {"20250201", 28, {"Semana 5", "Semana 6", "Semana 7", "Semana 8", "Semana 9"}},       // on a Saturday
        {"20260301", 31, {"Semana 10", "Semana 11", "Semana 12", "Semana 13", "Semana 14"}}, // Sunday
        {"20260801", 31, {"Semana 31", "Semana 32", "Semana 33", "Semana 34", "Semana 35", "Semana 36"}}, // Saturday
    };
    for (const Caso& c : casos) {
        const semestre::MesDoSubcentro m =
            semestre::MesDaLinha(S("SB01"), S(c.inicio), S("1.234,50"), S("CT01"), semestre::kCentroFinal);
        std::unique_ptr<FormBase> x(AbreTurnosDoMes(db.ctx(), m));
        auto* t = qobject_cast<frmMovMPSTurnos*>(x.get());
        ASSERT_NE(t, nullptr);
        int dias = 0;
        for (QLineEdit* d : t->txtDia)
            dias += d->text().isEmpty() ? 0 : 1;
        EXPECT_EQ(dias, c.dias) << c.inicio;
        QStringList semanas;
        for (QLabel* s : t->lblSemana)
            if (s->isVisibleTo(t))
                semanas << s->text();
        EXPECT_EQ(semanas, c.semanas) << c.inicio;
        EXPECT_EQ(t->lblDiferenca->text(), S("-1234,5")) << c.inicio; // no shift rows: minus the demand
    }
}

namespace {

// What the printer wrote into a PDF file: the size of each page (its media box, in points) and
// of each image drawn on them (in pixels).
struct PdfImpresso {
    QList<QSizeF> paginas;
    QList<QSize> imagens;
};

PdfImpresso LePdf(const QString& arquivo)
{
    PdfImpresso r;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return r;
    const QString texto = QString::fromLatin1(f.readAll());
    for (auto it = QRegularExpression(S("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]")).globalMatch(texto); it.hasNext();) {
        const auto m = it.next();
        r.paginas << QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
    }
    for (auto it = QRegularExpression(S("/Subtype /Image\\s*/Width (\\d+)\\s*/Height (\\d+)")).globalMatch(texto); it.hasNext();) {
        const auto m = it.next();
        r.imagens << QSize(m.captured(1).toInt(), m.captured(2).toInt());
    }
    return r;
}

} // namespace

// The read-only matrix of March 2026 (from a Sunday) for SB05, three people, whose machines MA
// and MB have factors 0 and below (fully used). The 2nd: MA works shifts 1 and 2, MB only 2, and
// MB, read last, decides. The 3rd has no calendar row: its tick and headcount, no hours. The 4th
// is no production day: cleared and locked although MA works. The 5th: shift 1 of two machines.
TEST(OcupacaoSemestre, TurnosDoMesSomenteLeituraComOsDiasDoCalendario)
{
    BancoTeste db;
    Planta p(db);
    p.subcentro("SB05", "003");
    p.maquina("MA", "CT01", "SB05", 0.0);
    p.maquina("MB", "CT01", "SB05", -10.0);
    p.dia("20260302", "001", {8, 7.5});
    p.dia("20260304", "000", {8, 8});
    p.dia("20260305", "002", {8.25, 8});
    p.turnos("MB", "20260302", "NS");
    p.turnos("MA", "20260302", "SS");
    p.turnos("MA", "20260303", "S");
    p.turnos("MA", "20260304", "SS");
    p.turnos("MA", "20260305", "S");
    const semestre::MesDoSubcentro m = semestre::MesDaLinha(S("SB05"), S("20260301"), S("10,00"), S("CT01"), S("CT01"));
    std::unique_ptr<FormBase> x(AbreTurnosDoMes(db.ctx(), m));
    auto* t = qobject_cast<frmMovMPSTurnos*>(x.get());
    ASSERT_NE(t, nullptr);
    struct Dia {
        int dia;
        bool turno1, turno2, habilitado;
        const char *horas, *mod;
    };
    // Hours: 2 machines x the day's hours of each shift worked x 1.
    for (const Dia& d : {Dia{2, false, true, true, "15", "3"}, Dia{3, true, false, true, "0", "3"},
                         Dia{4, false, false, false, "0", "0"}, Dia{5, true, false, true, "16,5", "3"},
                         Dia{6, false, false, true, "0", "0"}}) {
        const int k = d.dia - 1;
        EXPECT_EQ(t->chkTurno[k][0]->isChecked(), d.turno1) << d.dia;
        EXPECT_EQ(t->chkTurno[k][1]->isChecked(), d.turno2) << d.dia;
        EXPECT_EQ(t->chkTurno[k][0]->isEnabled(), d.habilitado) << d.dia;
        EXPECT_EQ(t->lblTotal[k]->text(), S(d.horas)) << d.dia;
        EXPECT_EQ(t->lblTotalMod[k]->text(), S(d.mod)) << d.dia;
    }
    EXPECT_EQ(t->lblSemana[0]->text(), S("Semana 10"));
    EXPECT_EQ(t->lblTotalSemana[0]->text(), S("31,5"));
    EXPECT_EQ(t->lblTotalSemana[1]->text(), S("0"));
    EXPECT_EQ(t->lblCapacidade->text(), S("31,5"));
    EXPECT_EQ(t->lblDemanda->text(), S("10,00"));
    EXPECT_EQ(t->lblDiferenca->text(), S("21,5"));

    // "&Imprimir" draws the window as shown on one portrait page and reads nothing again; with a
    // landscape printer it asks first, and "Não" prints nothing.
    t->show();
    const QString arquivo = QDir(db.pasta()).filePath(S("turnos.pdf"));
    int orientacao = plat::Retrato;
    const auto anterior = plat::defineRespondedorImpressao([&](plat::EscolhaImpressao& e) {
        e.orientacao = orientacao;
        e.arquivoPdf = arquivo;
        return true;
    });
    MensagensGravadas msgs;
    const long long antes = db.bd().comandosEnviados();
    t->cmdImprimir_Click();
    EXPECT_EQ(db.bd().comandosEnviados(), antes);
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join('|').toStdString();
    const PdfImpresso pdf = LePdf(arquivo);
    ASSERT_EQ(pdf.paginas.size(), 1);
    EXPECT_LT(pdf.paginas[0].width(), pdf.paginas[0].height());
    EXPECT_EQ(pdf.imagens, QList<QSize>{t->grab().size()});
    QFile::remove(arquivo);
    orientacao = plat::Paisagem;
    msgs.responde(plat::RespNao);
    t->cmdImprimir_Click();
    plat::defineRespondedorImpressao(anterior);
    EXPECT_FALSE(QFile::exists(arquivo));
    ASSERT_EQ(msgs.caixas().size(), 1);
    EXPECT_TRUE(msgs.caixas()[0].texto.startsWith(S("A impressora esta configurada para imprimir no modo paisagem.")));
}

// The days of an item divide its hours by the mean free capacity of the dates it is planned on:
// free capacities of opposite sign that average 0 show 0 days (no division by zero), on both
// engines.
TEST(OcupacaoSemestre, ItensDoMesComMediaNulaDaCapacidade)
{
    BancoTeste db;
    PlantaSemestre(db);
    db.insere(S("ENGAITCD"), {{S("AITCD_COD_ITEM"), S("PROD1")}, {S("AITCD_DESCRICAO"), S("Produto 1")}});
    Planta p(db);
    p.entrega("APP1", "PROD1", "20251010", "20251115", 4, 0);
    p.demanda("APP1", "PROD1", "20251010", "0020", "SB02", 0, 0.5, 1, "002");
    p.capacidade("SBCT", "SB02", "20251101", 5);
    p.capacidade("SBCT", "SB02", "20251115", 0, 5);
    const semestre::MesDoSubcentro m =
        semestre::MesDaLinha(S("SB02"), S("20251101"), S("7,00"), S("CT01"), S("CT02"));
    std::unique_ptr<FormBase> x(AbreItensDoMes(db.ctx(), m));
    auto* itens = qobject_cast<frmMovMPSItens*>(x.get());
    ASSERT_NE(itens, nullptr);
    MensagensGravadas msgs;
    itens->cmdLimpar_Click();
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join('|').toStdString();
    EXPECT_EQ(itens->celula(1, S("Demanda")), S("7,00")); // 10 x 0,5 + 4 x 0,5
    EXPECT_EQ(itens->celula(1, S("Dias")), S("0,00"));
}
