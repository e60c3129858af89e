// The MRP occupation analysis: hours of the open MRP events per subcentre against the free
// capacity, week by week.

#include "PlantaMrp.h"

#include "common/base/Sql.h"
#include "crp/ocupacao/DemandaMrp.h"
#include "crp/ocupacao/OcupacaoMrp.h"

#include <gtest/gtest.h>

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
