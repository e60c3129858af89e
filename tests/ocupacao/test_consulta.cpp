// The occupation query: demand hours, capacity per week, MOD, totals, the headcount grid, and
// the set-based reads agreeing with the statement-per-subcentre and per-shift-and-week reads.

#include "Planta.h"

#include "common/capacidade/Ocupacao.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::ocupacao;
using namespace qor::teste;

namespace {

// Period Wednesday 7 to Tuesday 20 January 2026: weeks 7-10, 11-17 and 18-20.
Filtros FiltrosTeste() { return FiltrosDosCampos("07012026", "20012026", "CT01", "CT02"); }
QVector<Semana> SemanasTeste() { return CortaSemanas(QDate(2026, 1, 7), QDate(2026, 1, 20)); }

} // namespace

TEST(Consulta, DemandaCapacidadeETotais)
{
    BancoTeste db;
    PlantaOcupacao(db);
    for (const Leitura leitura : {Leitura::Conjunto, Leitura::PorComando}) {
        const auto r = ConsultaOcupacao(db.ctx(), FiltrosTeste(), SemanasTeste(), 1.0, leitura);
        ASSERT_EQ(r.linhas.size(), 2);
        const LinhaOcupacao& sb01 = r.linhas[0];
        EXPECT_EQ(sb01.subcentro, u"SB01"_s);
        EXPECT_DOUBLE_EQ(sb01.demanda, 10.5);
        EXPECT_DOUBLE_EQ(sb01.mod, 3); // operator counts "001" and "003"
        EXPECT_DOUBLE_EQ(sb01.capacidade, 25);
        ASSERT_EQ(sb01.semanas.size(), 3);
        EXPECT_DOUBLE_EQ(sb01.semanas[0], 11); // 8 - 1 taken, + 4
        EXPECT_DOUBLE_EQ(sb01.semanas[1], 8);  // the Sunday
        EXPECT_DOUBLE_EQ(sb01.semanas[2], 6);  // the final date
        EXPECT_DOUBLE_EQ(sb01.diferenca(), 14.5);

        const LinhaOcupacao& sb02 = r.linhas[1];
        EXPECT_DOUBLE_EQ(sb02.demanda, 5); // the lot-zero row adds nothing
        EXPECT_DOUBLE_EQ(sb02.capacidade, 0);
        EXPECT_EQ(sb02.semanas, QVector<double>({0, 0, 0}));
        EXPECT_DOUBLE_EQ(sb02.diferenca(), -5);

        EXPECT_DOUBLE_EQ(r.totalMod, 6);
        EXPECT_DOUBLE_EQ(r.totalCapacidade, 25);
        EXPECT_DOUBLE_EQ(r.totalDemanda, 15.5);
        EXPECT_EQ(r.totalSemanas, QVector<double>({11, 8, 6}));
    }

    // The planning-unit factor multiplies setup and run times.
    db.insere("GRLAPPLN", {{"EMPRESA", "01"}, {"UNIDADE", "UN01"}, {"UM_ORIGEM", "MIN"}, {"UM_DESTINO", "HR"}});
    db.insere("GRLAFCNV", {{"AFCNV_UM_ORIGEM", "MIN"}, {"AFCNV_UM_DESTINO", "HR"}, {"AFCNV_FATOR", 0.5}});
    const double f = FatorOcupacao(db.ctx());
    EXPECT_DOUBLE_EQ(f, 0.5);
    const auto r = ConsultaOcupacao(db.ctx(), FiltrosTeste(), SemanasTeste(), f);
    EXPECT_DOUBLE_EQ(r.linhas[0].demanda, 5.25);
}

TEST(Consulta, GradeComTotaisOuSemMovimento)
{
    BancoTeste db;
    PlantaOcupacao(db);
    const auto r = ConsultaOcupacao(db.ctx(), FiltrosTeste(), SemanasTeste(), 1.0);
    const auto g = GradeOcupacao(r);
    ASSERT_EQ(g.size(), 5); // heading, two subcentres, empty row, Total
    EXPECT_EQ(g[0], QStringList({"Subcentro", "MOD", "Cap. Disponível(Hr.)", "Demanda(Hr.)", "Semana 2", "Semana 3",
                                 "Semana 4", "Diferença (Hr.)"}));
    EXPECT_EQ(g[1], QStringList({"SB01", "3,00", "25,00", "10,50", "11,00", "8,00", "6,00", "14,50"}));
    EXPECT_EQ(g[2][7], u"-5,00"_s);
    EXPECT_EQ(g[3], QStringList(8));
    EXPECT_EQ(g[4], QStringList({"Total", "6,00", "25,00", "15,50", "11,00", "8,00", "6,00", "9,50"}));
    EXPECT_EQ(FormataValor(1234567.891), u"1.234.567,89"_s);

    // Another work-centre range: no subcentre with demand, a single "Sem movimento" row.
    const auto vazio = ConsultaOcupacao(db.ctx(), FiltrosDosCampos("07012026", "20012026", "CT03", "CT05"),
                                        SemanasTeste(), 1.0);
    EXPECT_TRUE(vazio.semMovimento());
    const auto gv = GradeOcupacao(vazio);
    ASSERT_EQ(gv.size(), 2);
    EXPECT_EQ(gv[1][0], u"Sem movimento"_s);
    EXPECT_EQ(gv[1].size(), 8);
}

TEST(Consulta, MODPorTurnoESemana)
{
    BancoTeste db;
    PlantaOcupacao(db);
    for (const Leitura leitura : {Leitura::Conjunto, Leitura::PorComando}) {
        const auto r = CarregaMOD(db.ctx(), FiltrosTeste(), SemanasTeste(), leitura);
        ASSERT_EQ(r.turnos.size(), 2);
        // Two machines of a 10-people subcentre on the same two productive days: 40 / 2.
        EXPECT_EQ(r.turnos[0].turno, 1);
        EXPECT_EQ(r.turnos[0].semanas, QVector<double>({20, 0, 0}));
        EXPECT_EQ(r.turnos[1].turno, 2);
        EXPECT_EQ(r.turnos[1].semanas, QVector<double>({0, 5, 0}));
        EXPECT_EQ(r.total, QVector<double>({20, 5, 0}));
    }
    const auto g = GradeMOD(CarregaMOD(db.ctx(), FiltrosTeste(), SemanasTeste()), SemanasTeste());
    ASSERT_EQ(g.size(), 5);
    EXPECT_EQ(g[0], QStringList({"MOD por Turno/Semana", "Semana 2", "Semana 3", "Semana 4"}));
    EXPECT_EQ(g[1], QStringList({"Turno 1", "20,00", "0,00", "0,00"}));
    EXPECT_EQ(g[4], QStringList({"Total", "20,00", "5,00", "0,00"}));
}

TEST(Consulta, MODSemTurnosTemSoOTotal)
{
    BancoTeste db;
    PlantaOcupacao(db);
    // A subcentre whose short name does not start with a headcount adds nothing; one machine
    // alone gives its subcentre's headcount; different days give the mean per day.
    db.bd().executa("UPDATE GRLASBCT SET ABREV_SUBCENTRO = 'PRENSAS' WHERE SUBCENTRO = 'SB01'");
    for (const Leitura leitura : {Leitura::Conjunto, Leitura::PorComando}) {
        const auto r = CarregaMOD(db.ctx(), FiltrosTeste(), SemanasTeste(), leitura);
        ASSERT_EQ(r.turnos.size(), 1);
        EXPECT_EQ(r.turnos[0].turno, 2);
    }
    db.bd().executa("UPDATE GRLASBCT SET ABREV_SUBCENTRO = '010' WHERE SUBCENTRO = 'SB01'");
    db.bd().executa("DELETE FROM CPRACTCT WHERE ACTCT_MAQUINA = 'M2' AND ACTCT_DATA_INI = '20260109'");
    for (const Leitura leitura : {Leitura::Conjunto, Leitura::PorComando}) {
        const auto r = CarregaMOD(db.ctx(), FiltrosTeste(), SemanasTeste(), leitura);
        ASSERT_GE(r.turnos.size(), 1);
        EXPECT_DOUBLE_EQ(r.turnos[0].semanas[0], 15); // (20 + 10) people-days over 2 days
    }
    // Nothing in the range at all: no shift row, but the Total row.
    const auto vazio =
        CarregaMOD(db.ctx(), FiltrosDosCampos("07012026", "20012026", "CT03", "CT05"), SemanasTeste());
    EXPECT_TRUE(vazio.turnos.isEmpty());
    const auto g = GradeMOD(vazio, SemanasTeste());
    ASSERT_EQ(g.size(), 3);
    EXPECT_EQ(g[2][0], u"Total"_s);
}

TEST(Consulta, LeituraDaTelaIgualAUmComandoPorSubcentro)
{
    // The screen's read tests the work-centre range once per subcentre and reads the headcount
    // with the subcentres of its own rows; it must list exactly what the statement-per-row reads
    // list, including a subcentre with demand whose machines are all outside the range (SB09
    // below CT09), a subcentre in the range without demand and a range without any machine. On
    // SQLite the screen sums the demand in a temporary table: a subcentre stored with trailing
    // blanks, an operator count and a time left null are summed as the grouping sums them.
    BancoTeste db;
    PlantaOcupacao(db);
    Planta p(db);
    p.demanda("APP1", "PROD1", "20260108", "0040", "SB01           ", 1, 2, 4, "002");
    p.demanda("APP1", "PROD1", "20260115", "0020", "SB02", 0.25, 1, 5, "003");
    p.demanda("APP1", "PROD1", "20260115", "0030", "SB02", 2, 1, 5, "003");
    db.bd().executa("UPDATE DEMANDAMSV SET NRO_OPERADOR = NULL WHERE PERIODO = '20260115' AND OPERACAO = '0020'");
    db.bd().executa("UPDATE DEMANDAMSV SET EXECUCAO = NULL WHERE PERIODO = '20260115' AND OPERACAO = '0030'");
    p.maquina("M5", "CT05", "SB05"); // machine in some ranges, no demand
    p.subcentro("SB05", "007");
    p.turnos("M5", "20260108", "SNNNNNNNN");
    p.capacidade("SBCT", "SB09", "20260108", 7);
    p.capacidade("SBCT", "SB05", "20260108", 9);
    p.turnos("M4", "20260109", "NSNNNNNNN");

    struct Caso {
        const char* ini;
        const char* fim;
        int subcentros;
    };
    const Caso casos[] = {{"CT01", "CT02", 2}, {"", "ZZZZZZZZZZZZZZZ", 3}, {"CT02", "CT09", 2},
                          {"CT09", "CT09", 1}, {"CT03", "CT05", 0},      {"CT10", "CT99", 0}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.ini) + "-" + caso.fim);
        const Filtros f = FiltrosDosCampos("07012026", "20012026", caso.ini, caso.fim);
        const auto tela = ConsultaOcupacao(db.ctx(), f, SemanasTeste(), 1.0, Leitura::Conjunto);
        const auto porComando = ConsultaOcupacao(db.ctx(), f, SemanasTeste(), 1.0, Leitura::PorComando);
        EXPECT_EQ(GradeOcupacao(tela), GradeOcupacao(porComando));
        EXPECT_EQ(tela.linhas.size(), caso.subcentros);

        const auto modTela = GradeMOD(CarregaMOD(db.ctx(), f, tela), SemanasTeste());
        EXPECT_EQ(modTela, GradeMOD(CarregaMOD(db.ctx(), f, SemanasTeste(), Leitura::PorComando), SemanasTeste()));
        EXPECT_EQ(modTela, GradeMOD(CarregaMOD(db.ctx(), f, SemanasTeste(), Leitura::Conjunto), SemanasTeste()));
    }
}
