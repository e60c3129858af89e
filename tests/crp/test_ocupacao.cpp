// The MRP occupation analysis: hours of the open MRP events per subcentre against the free
// capacity, week by week.

#include "PlantaMrp.h"

#include "common/base/Sql.h"
#include "crp/ocupacao/DemandaMrp.h"
#include "crp/ocupacao/DemandaSubcentroMrp.h"
#include "crp/ocupacao/OcupacaoMrp.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::crp;
using namespace qor::ocupacao;
using namespace qor::teste;

namespace {

Filtros Periodo() { return {"20260106", "20260120", Pad("CT01", 15), Pad("CT02", 15)}; }

} // namespace

TEST(OcupacaoMrp, HorasDosEventosPorSubcentro)
{
    BancoTeste db;
    PlantaOcupacaoMrp(db);
    const QVector<Semana> semanas = CortaSemanas(QDate(2026, 1, 6), QDate(2026, 1, 20));
    const ResultadoOcupacao r = ConsultaOcupacaoMrp(db.ctx(), Periodo(), semanas, 1.0);
    ASSERT_EQ(r.linhas.size(), 2);
    EXPECT_EQ(r.linhas[0].subcentro, "SB01");
    EXPECT_DOUBLE_EQ(r.linhas[0].demanda, 5.0);
    EXPECT_DOUBLE_EQ(r.linhas[0].mod, 2.0);
    // SB01's capacity of the occupation plant: 7/01 (8 - 1), 10/01, 11/01 and 20/01.
    EXPECT_DOUBLE_EQ(r.linhas[0].capacidade, 7 + 4 + 8 + 6);
    ASSERT_EQ(r.linhas[0].semanas.size(), 3);
    EXPECT_DOUBLE_EQ(r.linhas[0].semanas[0], 11.0);
    EXPECT_DOUBLE_EQ(r.linhas[0].semanas[1], 8.0);
    EXPECT_DOUBLE_EQ(r.linhas[0].semanas[2], 6.0);
    // SB02: two headcounts, the larger shown; the demand of both; no capacity rows.
    EXPECT_EQ(r.linhas[1].subcentro, "SB02");
    EXPECT_DOUBLE_EQ(r.linhas[1].demanda, 2.5 + 2.0);
    EXPECT_DOUBLE_EQ(r.linhas[1].mod, 4.0);
    EXPECT_DOUBLE_EQ(r.linhas[1].capacidade, 0.0);
    EXPECT_DOUBLE_EQ(r.totalDemanda, 9.5);

    // The planning-unit factor multiplies run and setup times.
    const ResultadoOcupacao h = ConsultaOcupacaoMrp(db.ctx(), Periodo(), semanas, 60.0);
    EXPECT_DOUBLE_EQ(h.linhas[0].demanda, 300.0);

    // The same numbers when the capacity is read per subcentre.
    const ResultadoOcupacao p = ConsultaOcupacaoMrp(db.ctx(), Periodo(), semanas, 1.0, Leitura::PorComando);
    EXPECT_EQ(GradeOcupacao(p), GradeOcupacao(r));
}

TEST(OcupacaoMrp, FaixaDeCentrosESemMovimento)
{
    BancoTeste db;
    PlantaOcupacaoMrp(db);
    const QVector<Semana> semanas = CortaSemanas(QDate(2026, 1, 6), QDate(2026, 1, 20));
    Filtros f = Periodo();
    f.centroIni = Pad("CT02", 15);
    const ResultadoOcupacao r = ConsultaOcupacaoMrp(db.ctx(), f, semanas, 1.0);
    ASSERT_EQ(r.linhas.size(), 1);
    EXPECT_EQ(r.linhas[0].subcentro, "SB02");
    // The machine test inside the demand statement (the classic kinds' way) agrees.
    auto rs = db.bd().consulta(SqlDemandaMrp(db.ctx(), f, 1.0, true));
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.texto("SubCentro").trimmed(), "SB02");

    f = Periodo();
    f.dataIni = "20260116";
    f.dataFim = "20260120";
    const ResultadoOcupacao vazio = ConsultaOcupacaoMrp(db.ctx(), f, CortaSemanas(QDate(2026, 1, 16), QDate(2026, 1, 20)), 1.0);
    EXPECT_TRUE(vazio.semMovimento());
    const QVector<QStringList> g = GradeOcupacao(vazio);
    ASSERT_EQ(g.size(), 2);
    EXPECT_EQ(g[1][0], "Sem movimento");
}

TEST(OcupacaoMrp, CargaEConsultaDaMesmaPlanta)
{
    // What the load writes, the query reads: the events' routing through DEMANDAMRP.
    BancoTeste db;
    PlantaOcupacao(db);
    Planta p(db);
    p.dia("20260107", "001");
    p.entrega("APP1", "PROD1", "20260130", "20260130", 10, 0, " ", "1");
    p.roteiro("COMP1", "0010", "00", "SB01", 1, 2, 5, "002");
    Evento(db, {"0000000001", "COMP1", "20260107"});
    ASSERT_EQ(CarregaDemandaMrp(db.ctx(), "20260120").desfecho, DesfechoCarga::Ok);
    const ResultadoOcupacao r =
        ConsultaOcupacaoMrp(db.ctx(), Periodo(), CortaSemanas(QDate(2026, 1, 6), QDate(2026, 1, 20)), 1.0);
    ASSERT_EQ(r.linhas.size(), 1);
    EXPECT_DOUBLE_EQ(r.linhas[0].demanda, 5.0);
}

TEST(OcupacaoMrp, MODPorTurnoESemanaComADemandaDosEventos)
{
    BancoTeste db;
    PlantaMODMrp(db);
    const Filtros f{"20260112", "20260120", Pad("", 15), Pad("ZZZZZZZZZZZZZZZ", 15)};
    const QVector<Semana> semanas = CortaSemanas(QDate(2026, 1, 12), QDate(2026, 1, 20));
    const ResultadoOcupacao r = ConsultaOcupacaoMrp(db.ctx(), f, semanas, 1.0);
    // SA and SB have rows; SD (lot 0 only) has none and so no headcount.
    ASSERT_EQ(r.linhas.size(), 2);
    const QString comDemanda = SqlSubcentrosComDemandaMrp(db.ctx(), f);
    const ResultadoMOD m = CarregaMOD(db.ctx(), f, r, comDemanda);
    // Shift 1: SA (5) and SB (3) on the same four production days: (4 x 5 + 4 x 3) / 4 = 8; the
    // day without production, SC (MSV demand only) and SD add nothing. Shift 3: SA alone.
    EXPECT_EQ(GradeMOD(m, semanas), (QVector<QStringList>{{"MOD por Turno/Semana", "Semana 3", "Semana 4"},
                                                          {"Turno 1", "8,00", "0,00"},
                                                          {"Turno 3", "5,00", "0,00"},
                                                          {"", "", ""},
                                                          {"Total", "13,00", "0,00"}}));
    // The statement per shift and week and the one over all days with the test as a statement
    // (the classic kinds' way) give the same.
    for (const Leitura l : {Leitura::PorComando, Leitura::Conjunto})
        EXPECT_EQ(GradeMOD(CarregaMOD(db.ctx(), f, semanas, l, comDemanda), semanas), GradeMOD(m, semanas));

    // No demand in the period: the heading, a blank row and a zero total.
    const Filtros vazio{"20260119", "20260120", f.centroIni, f.centroFim};
    const QVector<Semana> s2 = CortaSemanas(QDate(2026, 1, 19), QDate(2026, 1, 20));
    const ResultadoOcupacao nada = ConsultaOcupacaoMrp(db.ctx(), vazio, s2, 1.0);
    EXPECT_EQ(GradeMOD(CarregaMOD(db.ctx(), vazio, nada, SqlSubcentrosComDemandaMrp(db.ctx(), vazio)), s2),
              (QVector<QStringList>{{"MOD por Turno/Semana", "Semana 4"}, {"", ""}, {"Total", "0,00"}}));
}

namespace {

QStringList Texto(const QVector<DemandaItem>& itens)
{
    QStringList r;
    for (const DemandaItem& i : itens)
        r << u"%1 %2 %3 %4 %5"_s.arg(i.produto.trimmed(), i.descricao).arg(i.quantidade).arg(i.horas).arg(i.dias);
    return r;
}

QStringList Texto(const QVector<DemandaEvento>& eventos)
{
    QStringList r;
    for (const DemandaEvento& e : eventos)
        r << u"%1 %2 %3 %4 %5"_s.arg(e.evento, e.necessidade).arg(e.quantidade).arg(e.horas).arg(e.dias);
    return r;
}

} // namespace

TEST(DemandaSubcentroMrp, ItensEEventosComHorasEDias)
{
    BancoTeste db;
    PlantaItensMrp(db);
    const Filtros f{"20260112", "20260120", Pad("", 15), Pad("ZZZ", 15)};
    // I1: the need of event 1 counts for each of its two operations on SX (10 twice); the 13th
    // (no free capacity) adds hours, not days: 6 hours over a mean of 8 free. I2: free 4 and -4
    // cancel, so 0 days; the lot-0 row adds neither need nor hours. Event 3 (finalised
    // delivery) is out.
    const QStringList itens{"I1 Eixo 40 15 0.75", "I2 Flange 20 8 0"};
    const QStringList eventosI1{"0000000001 20260112 20 6 0.75", "0000000002 20260113 20 9 0"};
    const QStringList eventosI2{"0000000004 20260114 10 4 1", "0000000005 20260115 10 4 -1"};
    for (const Leitura l : {Leitura::Conjunto, Leitura::PorComando}) {
        EXPECT_EQ(Texto(ItensDoSubcentroMrp(db.ctx(), f, "SX", 1.0, l)), itens);
        EXPECT_EQ(Texto(EventosDoItemMrp(db.ctx(), f, "SX", "I1", "01", 1.0, l)), eventosI1);
        EXPECT_EQ(Texto(EventosDoItemMrp(db.ctx(), f, "SX", "I2", "01", 1.0, l)), eventosI2);
    }
    // Nothing on another subcentre or outside the period.
    EXPECT_TRUE(ItensDoSubcentroMrp(db.ctx(), f, "SY", 1.0).isEmpty());
    EXPECT_TRUE(ItensDoSubcentroMrp(db.ctx(), {"20260116", "20260120", f.centroIni, f.centroFim}, "SX", 1.0).isEmpty());
    // An operation of event 2 on another subcentre counts there, not again on SX.
    DemandaMrp(db, "I1", "20260113", "0030", "SY", 1, 2, 5, "001");
    for (const Leitura l : {Leitura::Conjunto, Leitura::PorComando}) {
        EXPECT_EQ(Texto(ItensDoSubcentroMrp(db.ctx(), f, "SX", 1.0, l)), itens);
        EXPECT_EQ(Texto(ItensDoSubcentroMrp(db.ctx(), f, "SY", 1.0, l)), QStringList{"I1 Eixo 20 9 0"});
    }
}
