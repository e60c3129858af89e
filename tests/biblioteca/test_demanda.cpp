// MSV routing demand and the spread of a delivery's quantity through its event tree.

#include "common/sessao/MostraErro.h"
#include "Apoio.h"

#include "common/planejamento/ModEspMPS.h"
#include "schema/Esquema.h"

#include <gtest/gtest.h>

using namespace qor;
using namespace qor::teste;
namespace E = qor::ModEspMPS;

namespace {

void Roteiro(BancoTeste& t, const char* operacao, const char* prio, const char* subcentro, double prep, double exec,
             double lote)
{
    t.insere(S("ENGAFOSC"), {{S("AFOSC_COD_ITEM"), S("PROD")},
                             {S("AFOSC_REV_ITEM"), S("01")},
                             {S("AFOSC_REV_FO"), S("01")},
                             {S("AFOSC_OPERACAO"), S(operacao)},
                             {S("AFOSC_PRIO_SCT"), S(prio)},
                             {S("AFOSC_SUBCENTRO"), S(subcentro)},
                             {S("AFOSC_PREPARACAO"), prep},
                             {S("AFOSC_EXECUCAO"), exec},
                             {S("AFOSC_LT_PRODUCAO"), lote},
                             {S("AFOSC_NRO_OPERADOR"), S("002")}});
}

void Entrega(BancoTeste& t, const char* data, const char* prioridade, double encomendada, double entregue,
             const char* primeiroEvento = "0000000000")
{
    if (t.conta(S("VNDAMSVN")) == 0)
        t.insere(S("VNDAMSVN"), {{S("AMSVN_EMPRESA"), S("01")},
                                 {S("AMSVN_UNIDADE"), S("UN01")},
                                 {S("AMSVN_APLICACAO"), S("APL")},
                                 {S("AMSVN_PRODUTO"), S("PROD")},
                                 {S("AMSVN_REV"), S("01")}});
    t.insere(S("VNDAMSET"), {{S("AMSET_EMPRESA"), S("01")},
                             {S("AMSET_UNIDADE"), S("UN01")},
                             {S("AMSET_APLICACAO"), S("APL")},
                             {S("AMSET_PRODUTO"), S("PROD")},
                             {S("AMSET_REV"), S("01")},
                             {S("AMSET_ENTRE_CONT"), S(data)},
                             {S("AMSET_PRIORIDADE"), S(prioridade)},
                             {S("AMSET_QTD_ENC"), encomendada},
                             {S("AMSET_QTD_ENTREGUE"), entregue},
                             {S("AMSET_PRIM_EVENTO"), S(primeiroEvento)}});
}

bool Demanda(BancoTeste& t, const char* data)
{
    return E::AtualizaDemandaMSV(t.ctx(), S(data), S("APL"), S("PROD"), S("01"));
}

QStringList LinhasDemanda(BancoTeste& t)
{
    QStringList r;
    auto rs = t.bd().consulta(S("SELECT PERIODO, OPERACAO, SUBCENTRO, PREPARACAO, EXECUCAO, LOTE_PROD, NRO_OPERADOR"
                                " FROM DEMANDAMSV ORDER BY PERIODO, OPERACAO"));
    for (; !rs.eof(); rs.proximo()) {
        QStringList l;
        for (int i = 0; i < 7; ++i)
            l << rs.texto(i).trimmed();
        r << l.join(S("|"));
    }
    return r;
}

} // namespace

TEST(DemandaMSV, CopiaARotaPrimariaUmaVezPorData)
{
    BancoTeste t;
    Roteiro(t, "0010", "00", "SC-A", 1.234, 0.5, 10);
    Roteiro(t, "0020", "00", "SC-B", 2, 1.255, 0);
    Roteiro(t, "0020", "01", "SC-ALT", 9, 9, 9); // an alternative subcentre: not copied
    MensagensGravadas m;

    ASSERT_TRUE(Demanda(t, "20250310"));
    const QStringList esperado = {S("20250310|0010|SC-A|1.23|0.5|10|002"), S("20250310|0020|SC-B|2|1.26|0|002")};
    EXPECT_EQ(LinhasDemanda(t), esperado);

    // Again, also after the routing changed, and after a row moved to another subcentre.
    t.bd().executa(S("UPDATE ENGAFOSC SET AFOSC_PREPARACAO = 5"));
    t.bd().executa(S("UPDATE DEMANDAMSV SET SUBCENTRO = 'SC-ALT' WHERE OPERACAO = '0020'"));
    ASSERT_TRUE(Demanda(t, "20250310"));
    EXPECT_EQ(t.conta(S("DEMANDAMSV")), 2);
    EXPECT_EQ(t.conta(S("DEMANDAMSV"), S("OPERACAO = '0020' AND SUBCENTRO = 'SC-ALT'")), 1);

    // Another date gets its own rows; a product without routing none.
    ASSERT_TRUE(Demanda(t, "20250311"));
    EXPECT_EQ(t.conta(S("DEMANDAMSV")), 4);
    ASSERT_TRUE(E::AtualizaDemandaMSV(t.ctx(), S("20250310"), S("APL"), S("OUTRO"), S("01")));
    EXPECT_EQ(t.conta(S("DEMANDAMSV")), 4);
    EXPECT_TRUE(m.caixas().isEmpty());
}

TEST(DemandaMSV, HorasDaEntregaPelaFormulaComFatorDeUnidades)
{
    BancoTeste t;
    t.insere(S("GRLAPPLN"), {{S("EMPRESA"), S("01")}, {S("UNIDADE"), S("UN01")}, {S("UM_ORIGEM"), S("MIN")},
                             {S("UM_DESTINO"), S("HR")}});
    t.insere(S("GRLAFCNV"), {{S("AFCNV_UM_ORIGEM"), S("MIN")}, {S("AFCNV_UM_DESTINO"), S("HR")}, {S("AFCNV_FATOR"), 0.5}});
    Roteiro(t, "0010", "00", "SC-A", 3, 4, 8); // lot of 8: 4 per lot, 3 of setup
    Roteiro(t, "0020", "00", "SC-B", 1, 1, 0); // lot 0: left out by the readers
    Entrega(t, "20250310", "1", 30, 10);       // open: 20
    Entrega(t, "20250310", "2", 5, 5);         // nothing open: only the setup
    ASSERT_TRUE(Demanda(t, "20250310"));

    const double f = E::FatorPlanejamento(t.ctx());
    EXPECT_DOUBLE_EQ(f, 0.5);
    auto rs = t.bd().consulta(S("SELECT AMSET_PRIORIDADE, ") + E::SqlHorasDemandaMSV(t.ctx(), f) +
                              S(" AS HORAS FROM VNDAMSET, DEMANDAMSV WHERE CODIGOEMP = AMSET_EMPRESA"
                                " AND CODIGOUNIDADE = AMSET_UNIDADE AND APLICACAO = AMSET_APLICACAO AND PRODUTO = AMSET_PRODUTO"
                                " AND REVISAO = AMSET_REV AND PERIODO = AMSET_ENTRE_CONT AND LOTE_PROD <> 0"
                                " ORDER BY AMSET_PRIORIDADE"));
    // ((30 - 10) / 8) x (4 x 0.5) + 3 x 0.5 = 2.5 x 2 + 1.5; a whole quotient is not truncated.
    ASSERT_FALSE(rs.eof());
    EXPECT_DOUBLE_EQ(rs.campo(1).toDouble(), 6.5);
    rs.proximo();
    ASSERT_FALSE(rs.eof());
    EXPECT_DOUBLE_EQ(rs.campo(1).toDouble(), 1.5);
    rs.proximo();
    EXPECT_TRUE(rs.eof());
}

TEST(DemandaMSV, FatorDasUnidadesDePlanejamentoNumaLeitura)
{
    // Planning row of the company (none: blank units), conversion rows, the factor expected.
    struct Caso {
        const char* origem;
        const char* destino;
        QVariant fator;
        double esperado;
    };
    const Caso casos[] = {
        {nullptr, nullptr, 0.5, 1.0}, // no planning row
        {"MIN", "HR", 0.25, 0.25},
        {"MIN", "DIA", 0.25, 1.0},   // no conversion row for these units
        {"MIN", "HR", 0.0, 1.0},     // a zero factor converts nothing
        {"MIN", "HR", QVariant(), 1.0},
    };
    for (const Caso& k : casos) {
        BancoTeste t;
        t.insere(S("GRLAPPLN"), {{S("EMPRESA"), S("02")}, {S("UNIDADE"), S("UN01")}, {S("UM_ORIGEM"), S("MIN")},
                                 {S("UM_DESTINO"), S("HR")}});
        t.insere(S("GRLAFCNV"), {{S("AFCNV_UM_ORIGEM"), S("MIN")}, {S("AFCNV_UM_DESTINO"), S("HR")}, {S("AFCNV_FATOR"), k.fator}});
        t.insere(S("GRLAFCNV"), {{S("AFCNV_UM_ORIGEM"), S("H")}, {S("AFCNV_UM_DESTINO"), S("HR")}, {S("AFCNV_FATOR"), 3}});
        if (k.origem)
            t.insere(S("GRLAPPLN"), {{S("EMPRESA"), S("01")}, {S("UNIDADE"), S("UN01")}, {S("UM_ORIGEM"), S(k.origem)},
                                     {S("UM_DESTINO"), S(k.destino)}});
        const long long antes = t.bd().comandosEnviados();
        EXPECT_DOUBLE_EQ(E::FatorPlanejamento(t.ctx()), k.esperado) << "caso " << (&k - casos);
        EXPECT_EQ(t.bd().comandosEnviados() - antes, 1);
    }
}

TEST(DemandaMSV, FalhaNoMeioNaoDeixaLinhasEAvisa)
{
    BancoTeste t;
    Roteiro(t, "0010", "00", "SC-A", 1, 1, 1);
    Roteiro(t, "0020", "00", "SC-B", 1, 1, 1);
    t.recusa(S("FALHA"), S("DEMANDAMSV"), S("INSERT"), S("NEW.OPERACAO = '0020'"));
    MensagensGravadas m;
    EXPECT_FALSE(Demanda(t, "20250310"));
    EXPECT_EQ(t.conta(S("DEMANDAMSV")), 0);
    EXPECT_TRUE(m.caixas().isEmpty()); // recorded, shown by the screen
    MostraFalhas(t.ctx());
    ASSERT_EQ(m.caixas().size(), 1);
    EXPECT_TRUE(m.caixas().at(0).texto.contains(S("Erro atualizando a demanda do MSV")));
}

// ---- Event network ---------------------------------------------------------------------------

namespace {

void Evento(BancoTeste& t, const char* numero, const char* superior, int nivel, bool temFilhos, double estrutura,
            const char* prioridade = "1", double bruta = 999, const char* data = "20250310")
{
    t.insere(S("PLNAEVEN"), {{S("AEVEN_EMPRESA"), S("01")},
                             {S("AEVEN_UNIDADE"), S("UN01")},
                             {S("AEVEN_NUM_EVENTO"), S(numero)},
                             {S("AEVEN_APLICACAO"), S("APL")},
                             {S("AEVEN_PRODUTO"), S("PROD")},
                             {S("AEVEN_REV_PRODUTO"), S("01")},
                             {S("AEVEN_DAT_ENT_P"), S(data)},
                             {S("AEVEN_PRIORIDADE"), S(prioridade)},
                             {S("AEVEN_P_SUPERIOR"), S(superior)},
                             {S("AEVEN_P_INFERIOR"), temFilhos ? 1 : 0},
                             {S("AEVEN_NIVEL"), nivel},
                             {S("AEVEN_QTD_ESTRUT"), estrutura},
                             {S("AEVEN_QTD_BRUTA"), bruta},
                             {S("AEVEN_QTD_ALOCAR"), bruta},
                             {S("AEVEN_QTD_NEC"), 7.0}});
}

double Bruta(BancoTeste& t, const char* numero)
{
    return t.valor(S("SELECT AEVEN_QTD_BRUTA FROM PLNAEVEN WHERE AEVEN_NUM_EVENTO = '") + S(numero) + S("'")).toDouble();
}

// Delivery of 10 with a three-level tree: E1 (x1) -> E2 (x2) -> E4 (x3), E5 (x0.5); E1 -> E3 (x4).
// Every event starts with a stale gross requirement of 999.
void Arvore(BancoTeste& t)
{
    Entrega(t, "20250310", "1", 10, 0, "0000000001");
    Evento(t, "0000000001", "0000000000", 1, true, 1);
    Evento(t, "0000000002", "0000000001", 2, true, 2);
    Evento(t, "0000000003", "0000000001", 2, false, 4);
    Evento(t, "0000000004", "0000000002", 3, false, 3);
    Evento(t, "0000000005", "0000000002", 3, false, 0.5);
}

bool Espalha(BancoTeste& t, const char* prioridade = "1")
{
    return E::AtualizaRedeEventos(t.ctx(), S("APL"), S("PROD"), S("01"), S("20250310"), S(prioridade));
}

} // namespace

TEST(RedeEventos, QuantidadeDaEntregaDesceTresNiveis)
{
    BancoTeste t;
    Arvore(t);
    // Same product and date, other priority; and same priority, other date: not touched.
    Evento(t, "0000000011", "0000000000", 1, true, 1, "2");
    Evento(t, "0000000012", "0000000011", 2, false, 1, "2");
    Evento(t, "0000000021", "0000000000", 1, false, 1, "1", 999, "20250311");
    MensagensGravadas m;
    ASSERT_TRUE(Espalha(t));

    struct Caso {
        const char* evento;
        double bruta;
    } casos[] = {{"0000000001", 10}, {"0000000002", 20}, {"0000000003", 40}, {"0000000004", 60},
                 {"0000000005", 10}, {"0000000011", 999}, {"0000000012", 999}, {"0000000021", 999}};
    for (const Caso& c : casos)
        EXPECT_DOUBLE_EQ(Bruta(t, c.evento), c.bruta) << c.evento;
    EXPECT_EQ(t.conta(S("PLNAEVEN"), S("AEVEN_QTD_ALOCAR <> AEVEN_QTD_BRUTA")), 0);
    EXPECT_EQ(t.conta(S("PLNAEVEN"), S("AEVEN_QTD_NEC <> 0")), 3); // only the untouched events
    EXPECT_TRUE(m.caixas().isEmpty());

    // A later change of the delivery reaches every level again.
    t.bd().executa(S("UPDATE VNDAMSET SET AMSET_QTD_ENC = 4"));
    ASSERT_TRUE(Espalha(t));
    EXPECT_DOUBLE_EQ(Bruta(t, "0000000004"), 24);
}

TEST(RedeEventos, EntregaSemEventosNaoMudaNada)
{
    BancoTeste t;
    Entrega(t, "20250310", "1", 10, 0);
    Evento(t, "0000000011", "0000000000", 1, false, 1, "2");
    MensagensGravadas m;
    EXPECT_TRUE(Espalha(t));
    EXPECT_DOUBLE_EQ(Bruta(t, "0000000011"), 999);
    EXPECT_TRUE(m.caixas().isEmpty());
}

TEST(RedeEventos, FalhaNumNivelDeixaAArvoreInteiraComoEstava)
{
    BancoTeste t;
    Arvore(t);
    t.recusa(S("FALHA"), S("PLNAEVEN"), S("UPDATE"), S("NEW.AEVEN_NUM_EVENTO = '0000000004'"));
    MensagensGravadas m;
    EXPECT_FALSE(Espalha(t));
    EXPECT_EQ(t.conta(S("PLNAEVEN"), S("AEVEN_QTD_BRUTA <> 999")), 0);
    MostraFalhas(t.ctx());
    ASSERT_EQ(m.caixas().size(), 1);
    EXPECT_TRUE(m.caixas().at(0).texto.contains(S("Erro atualizando rede de eventos")));
}

namespace {

// Routings of two products: PROD with two routing revisions repeating an operation on another
// subcentre, PROD2 with values to round (half-cent ties among them), no operator count, no
// subcentre and a negative time; an existing row on a date.
void PlantaLote(BancoTeste& t)
{
    auto rota = [&](const char* item, const char* revFo, const char* op, const char* prio, QVariant sub, double prep,
                    double exec, double lote, QVariant operadores) {
        t.insere(S("ENGAFOSC"), {{S("AFOSC_COD_ITEM"), S(item)},
                                 {S("AFOSC_REV_ITEM"), S("01")},
                                 {S("AFOSC_REV_FO"), S(revFo)},
                                 {S("AFOSC_OPERACAO"), S(op)},
                                 {S("AFOSC_PRIO_SCT"), S(prio)},
                                 {S("AFOSC_SUBCENTRO"), sub},
                                 {S("AFOSC_PREPARACAO"), prep},
                                 {S("AFOSC_EXECUCAO"), exec},
                                 {S("AFOSC_LT_PRODUCAO"), lote},
                                 {S("AFOSC_NRO_OPERADOR"), operadores}});
    };
    rota("PROD", "02", "0010", "00", S("SC-X"), 7, 7, 7, S("007"));
    rota("PROD", "01", "0010", "00", S("SC-A"), 1.234, 0.5, 10, S("002"));
    rota("PROD", "01", "0020", "00", S("SC-B"), 2, 1.255, 0, S("002"));
    rota("PROD", "01", "0020", "01", S("SC-ALT"), 9, 9, 9, S("009"));
    rota("PROD2", "01", "0005", "00", S("SC-C"), 0.125, 3.3333, 2.0005, QVariant());
    rota("PROD2", "01", "0006", "00", QVariant(), -1.5, 2.675, 1.0005, S("1"));
    t.insere(S("DEMANDAMSV"), {{S("CODIGOEMP"), S("01")}, {S("CODIGOUNIDADE"), S("UN01")}, {S("APLICACAO"), S("APL")},
                               {S("PRODUTO"), S("PROD")}, {S("REVISAO"), S("01")}, {S("PERIODO"), S("20250311")},
                               {S("OPERACAO"), S("0020")}, {S("SUBCENTRO"), S("SC-OUTRO")}});
}

QStringList TabelaDemanda(BancoTeste& t)
{
    QStringList r;
    auto rs = t.bd().consulta(S("SELECT CODIGOEMP, CODIGOUNIDADE, APLICACAO, PRODUTO, REVISAO, PERIODO, OPERACAO,"
                                " SUBCENTRO, PREPARACAO, EXECUCAO, LOTE_PROD, NRO_OPERADOR FROM DEMANDAMSV"
                                " ORDER BY 1, 2, 3, 4, 5, 6, 7, 8"));
    for (; !rs.eof(); rs.proximo()) {
        QStringList l;
        for (int i = 0; i < 12; ++i)
            l << (rs.campo(i).isNull() ? S("<nulo>") : S("[") + rs.texto(i) + S("]"));
        r << l.join(S(" "));
    }
    return r;
}

} // namespace

// The batch form writes exactly the rows of the per-date routine called for each delivery.
TEST(DemandaMSV, LoteIgualAUmaChamadaPorData)
{
    const std::vector<E::EntregaDemanda> entregas{
        {S("20250310"), S("APL"), S("PROD"), S("01")},  {S("20250311"), S("APL"), S("PROD"), S("01")},
        {S("20250310"), S("APL"), S("PROD2   "), S("01")}, {S("20250310"), S("APL"), S("PROD"), S("01")},
        {S("20250312"), S("OUTRA'APL"), S("PROD"), S("01")}, {S("20250310"), S("APL"), S("SEMROTA"), S("01")},
        {S("20250313"), S("APL"), S("PROD"), S("01")}};
    BancoTeste a, b;
    for (BancoTeste* t : {&a, &b}) {
        PlantaLote(*t);
        // The 13th has as many rows as its routing has operations, one of them not the routing's:
        // its 0020 is still missing.
        for (const char* op : {"0010", "0099"})
            t->insere(S("DEMANDAMSV"), {{S("CODIGOEMP"), S("01")}, {S("CODIGOUNIDADE"), S("UN01")}, {S("APLICACAO"), S("APL")},
                                        {S("PRODUTO"), S("PROD")}, {S("REVISAO"), S("01")}, {S("PERIODO"), S("20250313")},
                                        {S("OPERACAO"), S(op)}, {S("SUBCENTRO"), S("SC-A")}});
    }
    MensagensGravadas m;
    for (const auto& e : entregas)
        ASSERT_TRUE(E::AtualizaDemandaMSV(a.ctx(), e.data, e.aplicacao, e.produto, e.revisao));
    EXPECT_EQ(E::AtualizaDemandaMSVLote(b.ctx(), entregas), 8);
    EXPECT_EQ(TabelaDemanda(a), TabelaDemanda(b));
    // Again: every delivery has its rows, nothing is added.
    EXPECT_EQ(E::AtualizaDemandaMSVLote(b.ctx(), entregas), 0);
    EXPECT_EQ(TabelaDemanda(a), TabelaDemanda(b));
    EXPECT_EQ(a.conta(S("DEMANDAMSV")), 11);
    EXPECT_EQ(b.conta(S("DEMANDAMSV"), S("PERIODO = '20250313' AND OPERACAO = '0020'")), 1);
    // The first routing revision gives operation 0010; the existing 0020 of the 11th stays.
    EXPECT_EQ(b.conta(S("DEMANDAMSV"), S("OPERACAO = '0010' AND SUBCENTRO = 'SC-X'")), 0);
    EXPECT_EQ(b.conta(S("DEMANDAMSV"), S("PERIODO = '20250311' AND OPERACAO = '0020' AND SUBCENTRO = 'SC-OUTRO'")), 1);
    EXPECT_EQ(b.conta(S("DEMANDAMSV"), S("APLICACAO = 'OUTRA APL'")), 2);
    EXPECT_TRUE(m.caixas().isEmpty());
}

namespace {

// The demand summary, numbers rounded to 6 decimals.
QStringList Resumo(BancoTeste& t)
{
    QStringList r;
    for (auto rs = t.bd().consulta(S("SELECT EMPRESA, UNIDADE, DATA, SUBCENTRO, NRO_OPERADOR, HORAS_EXECUCAO,"
                                     " HORAS_PREPARACAO, VALIDAS, LINHAS FROM DEMANDAMSVDIA ORDER BY 1, 2, 3, 4, 5"));
         !rs.eof(); rs.proximo()) {
        QStringList l;
        for (int i = 0; i < 9; ++i)
            l << (i == 5 || i == 6 ? QString::number(rs.campo(i).toDouble(), 'f', 6) : rs.texto(i).trimmed());
        r << l.join(S("|"));
    }
    return r;
}

// The summary computed afresh from the tables (and the computation undone).
QStringList ResumoRecalculado(BancoTeste& t)
{
    t.bd().iniciaTransacao();
    esquema::recalculaResumoDemanda(t.bd());
    const QStringList r = Resumo(t);
    t.bd().desfaz();
    return r;
}

// Deliveries planned on other days than their contract: two of PROD on the 10th, one moved to
// the 14th; one of PROD2; one of PROD on the 11th; a finished one; one of another unit's day.
void EntregasPlanejadas(BancoTeste& t)
{
    auto entrega = [&](const char* produto, const char* contrato, const char* prioridade, const char* prevista,
                       const char* flags, double encomendada) {
        t.insere(S("VNDAMSET"), {{S("AMSET_EMPRESA"), S("01")},       {S("AMSET_UNIDADE"), S("UN01")},
                                 {S("AMSET_APLICACAO"), S("APL")},    {S("AMSET_PRODUTO"), S(produto)},
                                 {S("AMSET_REV"), S("01")},           {S("AMSET_ENTRE_CONT"), S(contrato)},
                                 {S("AMSET_PRIORIDADE"), S(prioridade)}, {S("AMSET_ENTREG_PREV"), S(prevista)},
                                 {S("AMSET_FLAGS"), S(flags)},        {S("AMSET_QTD_ENC"), encomendada},
                                 {S("AMSET_QTD_ENTREGUE"), 1.0}});
    };
    for (const char* produto : {"PROD", "PROD2"})
        t.insere(S("VNDAMSVN"), {{S("AMSVN_EMPRESA"), S("01")}, {S("AMSVN_UNIDADE"), S("UN01")}, {S("AMSVN_APLICACAO"), S("APL")},
                                 {S("AMSVN_PRODUTO"), S(produto)}, {S("AMSVN_REV"), S("01")}});
    entrega("PROD", "20250310", "1", "20250310", "A", 21);
    entrega("PROD", "20250310", "2", "20250314", "A", 8);
    entrega("PROD2", "20250310", "1", "20250312", " ", 5);
    entrega("PROD", "20250311", "1", "20250311", "A", 3);
    entrega("PROD", "20250311", "2", "20250313", "F", 40);
}

} // namespace

// The batch computes the summary once for the days it touched: the same rows as the per-row
// triggers of the per-date routine and as a full computation; afterwards the triggers keep it
// again.
TEST(DemandaMSV, LoteMantemOResumoDosDiasTocados)
{
    const std::vector<E::EntregaDemanda> entregas{{S("20250310"), S("APL"), S("PROD"), S("01")},
                                                  {S("20250310"), S("APL"), S("PROD2"), S("01")},
                                                  {S("20250311"), S("APL"), S("PROD"), S("01")}};
    BancoTeste a, b;
    for (BancoTeste* t : {&a, &b}) {
        PlantaLote(*t);
        EntregasPlanejadas(*t);
    }
    const QStringList antes = Resumo(b);
    for (const auto& e : entregas)
        ASSERT_TRUE(E::AtualizaDemandaMSV(a.ctx(), e.data, e.aplicacao, e.produto, e.revisao));
    ASSERT_GT(E::AtualizaDemandaMSVLote(b.ctx(), entregas), 0);
    const QStringList depois = Resumo(b);
    EXPECT_NE(depois, antes);
    EXPECT_EQ(depois, Resumo(a));
    EXPECT_EQ(depois, ResumoRecalculado(b));
    for (const char* dia : {"20250310", "20250311", "20250312", "20250314"})
        EXPECT_TRUE(depois.join(S(" ")).contains(S("|") + S(dia) + S("|"))) << dia;

    // The same batch again adds nothing: it sends its reads only (no trigger is dropped and made
    // again) and leaves the summary as it was.
    const long long antesDeNada = b.bd().comandosEnviados();
    EXPECT_EQ(E::AtualizaDemandaMSVLote(b.ctx(), entregas), 0);
    EXPECT_LE(b.bd().comandosEnviados() - antesDeNada, 2);
    EXPECT_EQ(Resumo(b), depois);

    // The triggers are back: a delivery changed by hand reaches the summary.
    b.bd().executa(S("UPDATE VNDAMSET SET AMSET_QTD_ENC = 50, AMSET_ENTREG_PREV = '20250317' WHERE AMSET_PRODUTO = 'PROD2'"));
    EXPECT_NE(Resumo(b), depois);
    EXPECT_EQ(Resumo(b), ResumoRecalculado(b));
}

namespace {

// Many products with the same contractual days: 40 products, 6 days, 3 operations a delivery
// (one without execution time, one with a lot of zero for the first products), written by one
// INSERT per table. Text of the routing-demand and delivery rows as VALUES lists.
void PlantaMuitosProdutos(BancoTeste& t)
{
    QStringList cabecalhos, demandas, entregas;
    for (int p = 1; p <= 40; ++p) {
        const QString produto = S("'P%1'").arg(p, 2, 10, QLatin1Char('0'));
        cabecalhos << S("('01', 'UN01', 'APL', %1, '01')").arg(produto);
        for (int d = 0; d < 6; ++d) {
            const QString dia = S("'202503%1'").arg(10 + d);
            demandas << S("('01', 'UN01', 'APL', %1, '01', %2, '0010', 'SC-A', 1.5, 0.25, 10, '002')").arg(produto, dia)
                     << S("('01', 'UN01', 'APL', %1, '01', %2, '0020', 'SC-B', 0.5, NULL, 5, NULL)").arg(produto, dia)
                     << S("('01', 'UN01', 'APL', %1, '01', %2, '0030', 'SC-%3', 2, 1, %4, '001')")
                            .arg(produto, dia, p % 2 ? S("A") : S("C"), p <= 3 ? S("0") : S("20"));
            entregas << S("('01', 'UN01', 'APL', %1, '01', %2, '1', %3, 1, %4, 'A')")
                            .arg(produto, dia)
                            .arg(10 + p + d)
                            .arg(S("'202503%1'").arg(10 + (d + p) % 8));
        }
    }
    t.bd().executa(S("INSERT INTO VNDAMSVN (AMSVN_EMPRESA, AMSVN_UNIDADE, AMSVN_APLICACAO, AMSVN_PRODUTO, AMSVN_REV) VALUES ") +
                   cabecalhos.join(S(", ")));
    t.bd().executa(S("INSERT INTO DEMANDAMSV (CODIGOEMP, CODIGOUNIDADE, APLICACAO, PRODUTO, REVISAO, PERIODO, OPERACAO,"
                     " SUBCENTRO, PREPARACAO, EXECUCAO, LOTE_PROD, NRO_OPERADOR) VALUES ") +
                   demandas.join(S(", ")));
    t.bd().executa(S("INSERT INTO VNDAMSET (AMSET_EMPRESA, AMSET_UNIDADE, AMSET_APLICACAO, AMSET_PRODUTO, AMSET_REV,"
                     " AMSET_ENTRE_CONT, AMSET_PRIORIDADE, AMSET_QTD_ENC, AMSET_QTD_ENTREGUE, AMSET_ENTREG_PREV, AMSET_FLAGS)"
                     " VALUES ") +
                   entregas.join(S(", ")));
}

// On PostgreSQL, the rows of a table read so far in the current transaction.
long long LidasNaTransacao(BancoTeste& t, const char* tabela)
{
    return t.valor(S("SELECT COALESCE(SUM(COALESCE(seq_tup_read, 0) + COALESCE(idx_tup_fetch, 0)), 0)"
                     " FROM pg_stat_xact_user_tables WHERE schemaname = current_schema() AND relname = '") +
                   S(tabela) + S("'"))
        .toLongLong();
}

} // namespace

// Statements writing many deliveries or routing-demand rows at once (inserts, changes of the
// columns the hours depend on and of others, deletions) keep the summary equal to a full
// computation after each one.
TEST(ResumoDemanda, ComandosDeMuitasLinhasMantemOResumo)
{
    BancoTeste t;
    PlantaMuitosProdutos(t);
    ASSERT_EQ(t.conta(S("VNDAMSET")), 240);
    ASSERT_FALSE(Resumo(t).isEmpty());
    EXPECT_EQ(Resumo(t), ResumoRecalculado(t));
    const char* const comandos[] = {
        "UPDATE VNDAMSET SET AMSET_QTD_ENTREGUE = AMSET_QTD_ENTREGUE + 2",
        "UPDATE VNDAMSET SET AMSET_ENTREG_PREV = '20250320' WHERE AMSET_PRODUTO < 'P15'",
        "UPDATE VNDAMSET SET AMSET_FLAGS = 'F' WHERE AMSET_ENTRE_CONT = '20250312'",
        "UPDATE VNDAMSET SET AMSET_PRIM_EVENTO = '0000000001'",
        "UPDATE DEMANDAMSV SET EXECUCAO = 0.75 WHERE OPERACAO <> '0030'",
        "UPDATE DEMANDAMSV SET LOTE_PROD = 0 WHERE PRODUTO > 'P35'",
        "UPDATE DEMANDAMSV SET SUBCENTRO = 'SC-D' WHERE OPERACAO = '0010' AND PERIODO >= '20250313'",
        "DELETE FROM DEMANDAMSV WHERE SUBCENTRO = 'SC-B'",
        "DELETE FROM VNDAMSET WHERE AMSET_ENTRE_CONT = '20250311'",
        "UPDATE VNDAMSET SET AMSET_FLAGS = 'A'",
        // One row after statements of many (the statements' plans are kept between them), a
        // delivery moved to another priority (its key), rows that count neither before nor
        // after, routing demand added to keys that have deliveries, and many rows again.
        "UPDATE VNDAMSET SET AMSET_QTD_ENC = 99 WHERE AMSET_PRODUTO = 'P05' AND AMSET_ENTRE_CONT = '20250313'",
        "UPDATE VNDAMSET SET AMSET_PRIORIDADE = '2', AMSET_ENTREG_PREV = '20250310' WHERE AMSET_PRODUTO = 'P20'",
        "UPDATE VNDAMSET SET AMSET_FLAGS = 'E' WHERE AMSET_PRODUTO > 'P30'",
        "UPDATE VNDAMSET SET AMSET_QTD_ENC = AMSET_QTD_ENC + 5, AMSET_ENTREG_PREV = '20250319' WHERE AMSET_FLAGS = 'E'",
        "INSERT INTO DEMANDAMSV (CODIGOEMP, CODIGOUNIDADE, APLICACAO, PRODUTO, REVISAO, PERIODO, OPERACAO, SUBCENTRO,"
        " PREPARACAO, EXECUCAO, LOTE_PROD, NRO_OPERADOR) SELECT CODIGOEMP, CODIGOUNIDADE, APLICACAO, PRODUTO, REVISAO,"
        " PERIODO, '0040', 'SC-A', 0.5, 0.5, 4, '002' FROM DEMANDAMSV WHERE OPERACAO = '0030'",
        "DELETE FROM VNDAMSET WHERE AMSET_FLAGS = 'E'",
        "UPDATE DEMANDAMSV SET LOTE_PROD = 8 WHERE LOTE_PROD = 0",
    };
    for (const char* sql : comandos) {
        t.bd().executa(S(sql));
        EXPECT_EQ(Resumo(t), ResumoRecalculado(t)) << sql;
    }
}

// On PostgreSQL a statement whose deliveries count in the summary before or after locks the
// rows of their keys (until the end of the transaction) before reading their routing demand,
// never a lock on the whole summary; one whose deliveries count neither before nor after takes
// none.
TEST(ResumoDemanda, TravaSoQuandoEntregasContam)
{
    BancoTeste t;
    if (t.tipoBanco() != S("POSTGRESQL"))
        GTEST_SKIP() << "trava de tabela do PostgreSQL";
    PlantaMuitosProdutos(t);
    t.bd().executa(S("UPDATE VNDAMSET SET AMSET_FLAGS = 'F' WHERE AMSET_PRODUTO = 'P01'"));
    const struct {
        const char* comando;
        bool trava;
    } casos[] = {
        {"UPDATE VNDAMSET SET AMSET_QTD_ENC = 40 WHERE AMSET_PRODUTO = 'P01'", false},
        {"UPDATE VNDAMSET SET AMSET_PRIM_EVENTO = '0000000002' WHERE AMSET_PRODUTO = 'P02'", false},
        {"DELETE FROM VNDAMSET WHERE AMSET_PRODUTO = 'P01'", false},
        {"UPDATE VNDAMSET SET AMSET_QTD_ENC = 40 WHERE AMSET_PRODUTO = 'P02'", true},
        {"UPDATE VNDAMSET SET AMSET_FLAGS = 'A' WHERE AMSET_PRODUTO = 'P01'", true},
        {"DELETE FROM VNDAMSET WHERE AMSET_PRODUTO = 'P02'", true},
    };
    for (const auto& c : casos) {
        t.bd().iniciaTransacao();
        t.bd().executa(S(c.comando));
        // The key rows this transaction holds: those another session cannot lock.
        const auto outra = plat::BancoDados::abre(t.stringConexao());
        const bool travou = outra->consulta(S("SELECT (SELECT COUNT(*) FROM DEMANDAMSVDIA_CHAVE) - (SELECT COUNT(*) FROM"
                                              " (SELECT 1 FROM DEMANDAMSVDIA_CHAVE FOR UPDATE SKIP LOCKED) L)"))
                                    .campo(0)
                                    .toInt() > 0;
        const int tabelaToda = t.valor(S("SELECT COUNT(*) FROM pg_locks WHERE pid = pg_backend_pid()"
                                         " AND relation = 'demandamsvdia'::regclass AND mode <> 'RowExclusiveLock'"
                                         " AND mode <> 'AccessShareLock'"))
                                   .toInt();
        t.bd().desfaz();
        EXPECT_EQ(travou, c.trava) << c.comando;
        EXPECT_EQ(tabelaToda, 0) << c.comando;
    }
    EXPECT_EQ(Resumo(t), ResumoRecalculado(t));
}

// On PostgreSQL a statement that writes deliveries reads only their own routing-demand rows to
// keep the summary (through the key), not the rows of every product on the same days.
TEST(ResumoDemanda, EntregasEscritasLeemSoSuasDemandas)
{
    BancoTeste t;
    if (t.tipoBanco() != S("POSTGRESQL"))
        GTEST_SKIP() << "contagem de leituras do PostgreSQL";
    PlantaMuitosProdutos(t);
    t.bd().executa(S("ANALYZE VNDAMSET"));
    t.bd().executa(S("ANALYZE DEMANDAMSV"));
    for (const char* produtos : {"AMSET_PRODUTO IN ('P01', 'P02')", "AMSET_PRODUTO < 'P21'"}) {
        t.bd().iniciaTransacao();
        const long long antes = LidasNaTransacao(t, "demandamsv");
        t.bd().executa(S("UPDATE VNDAMSET SET AMSET_QTD_ENTREGUE = AMSET_QTD_ENTREGUE + 1 WHERE ") + S(produtos));
        const long long lidas = LidasNaTransacao(t, "demandamsv") - antes;
        const int suas = t.conta(S("DEMANDAMSV"), S("PRODUTO IN (SELECT AMSET_PRODUTO FROM VNDAMSET WHERE ") +
                                                      S(produtos) + S(")"));
        t.bd().desfaz();
        // Each delivery is read as it was and as it is now: twice its rows.
        EXPECT_LE(lidas, 2 * suas) << produtos;
        EXPECT_GT(lidas, 0) << produtos;
    }
}

// More deliveries without rows than one list of bound values holds on SQLite (the 240 of the
// plant above, their rows taken away; routings of two revisions, the second giving one more
// operation and another subcentre for the first): the batch writes the rows of the per-date
// routine and a summary equal to a full computation. On PostgreSQL the list goes whole, in as
// many statements as a batch of one product's deliveries.
TEST(DemandaMSV, LoteDeMuitasEntregasSemLinhas)
{
    BancoTeste a, b;
    for (BancoTeste* t : {&a, &b}) {
        PlantaMuitosProdutos(*t);
        t->bd().executa(S("DELETE FROM DEMANDAMSV"));
        QStringList rotas;
        for (int p = 1; p <= 40; ++p) {
            const QString produto = S("'P%1'").arg(p, 2, 10, QLatin1Char('0'));
            rotas << S("(%1, '01', '01', '0010', '00', 'SC-A', 1.5, 0.25, 10, '002')").arg(produto)
                  << S("(%1, '01', '01', '0020', '00', 'SC-B', 0.5, NULL, %2, NULL)").arg(produto, p <= 3 ? S("0") : S("5"))
                  << S("(%1, '01', '02', '0010', '00', 'SC-X', 9, 9, 9, '009')").arg(produto)
                  << S("(%1, '01', '02', '0030', '00', 'SC-C', 2, 1, 20, '001')").arg(produto);
        }
        t->bd().executa(S("INSERT INTO ENGAFOSC (AFOSC_COD_ITEM, AFOSC_REV_ITEM, AFOSC_REV_FO, AFOSC_OPERACAO,"
                          " AFOSC_PRIO_SCT, AFOSC_SUBCENTRO, AFOSC_PREPARACAO, AFOSC_EXECUCAO, AFOSC_LT_PRODUCAO,"
                          " AFOSC_NRO_OPERADOR) VALUES ") +
                        rotas.join(S(", ")));
    }
    std::vector<E::EntregaDemanda> entregas, deUmProduto;
    for (auto rs = a.bd().consulta(S("SELECT DISTINCT AMSET_ENTRE_CONT, AMSET_APLICACAO, AMSET_PRODUTO, AMSET_REV"
                                     " FROM VNDAMSET ORDER BY 3, 1"));
         !rs.eof(); rs.proximo()) {
        entregas.push_back({rs.texto(0), rs.texto(1), rs.texto(2), rs.texto(3)});
        if (rs.texto(2).trimmed() == S("P01"))
            deUmProduto.push_back(entregas.back());
    }
    ASSERT_EQ(entregas.size(), 240u);
    MensagensGravadas m;
    for (const auto& e : entregas)
        ASSERT_TRUE(E::AtualizaDemandaMSV(a.ctx(), e.data, e.aplicacao, e.produto, e.revisao));

    long long antes = b.bd().comandosEnviados();
    EXPECT_EQ(E::AtualizaDemandaMSVLote(b.ctx(), deUmProduto), 6 * 3);
    const long long umProduto = b.bd().comandosEnviados() - antes;
    antes = b.bd().comandosEnviados();
    EXPECT_EQ(E::AtualizaDemandaMSVLote(b.ctx(), entregas), 234 * 3);
    if (b.tipoBanco() == S("POSTGRESQL")) {
        EXPECT_EQ(b.bd().comandosEnviados() - antes, umProduto);
    }
    EXPECT_EQ(TabelaDemanda(b), TabelaDemanda(a));
    EXPECT_EQ(b.conta(S("DEMANDAMSV"), S("SUBCENTRO = 'SC-X'")), 0);
    EXPECT_EQ(Resumo(b), Resumo(a));
    EXPECT_EQ(Resumo(b), ResumoRecalculado(b));
    EXPECT_TRUE(m.caixas().isEmpty());
}
