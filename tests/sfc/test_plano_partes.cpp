// The plans read in parts of their leading key (subcentres, order numbers): the parts' limits,
// and the rows, totals and counts of a plan read part by part, in steps, equal to those of its
// one statement, a subcentre missing from the subcentre table included.

#include "support/Fixture.h"

#include "PlantaPlano.h"
#include "FiltroTeste.h"
#include "platform/Db.h"
#include "sfc/plano/LeituraPartes.h"
#include "sfc/plano/PlanoOperacao.h"
#include "sfc/plano/PlanoOrdem.h"
#include "sfc/plano/PlanoSubcentro.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::sfc;
using namespace qor::teste;

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

std::string J(const QStringList& l) { return l.join(QLatin1Char('\n')).toStdString(); }

// Seven subcentres in the table and one only in the operations ("MISTA", between two), 30
// orders of the three statuses with one to three operations each, allocations and kanban cards
// on some.
void Planta(BancoTeste& t)
{
    PlantaPlano p(t, false);
    const QStringList cadastrados = {S("AFERIR"), S("CORTE"), S("DOBRA"), S("FURAR"), S("PINTAR"), S("SOLDA"), S("TORNO")};
    for (const QString& s : cadastrados)
        p.sfc().subcentro(s, S("Subcentro ") + s);
    p.sfc().item(S("P1"), S("Peça um"));
    p.sfc().item(S("P2"), S("Peça dois"));
    p.sfc().item(S("C1"), S("Parafuso"));
    const QStringList subcentros = cadastrados + QStringList{S("MISTA")};
    const QString n = S("00000000");
    for (int o = 1; o <= 30; ++o) {
        const QString op = QString::number(o).rightJustified(10, QLatin1Char('0'));
        p.ordem(op, o % 2 ? S("P1") : S("P2"), 5 * o, o % 3 == 1 ? S("20260104") : n, o % 5 == 0 ? S("20260109") : n,
                u"202601%1"_s.arg(10 + o % 15), o % 2 ? S("CLIENTE1") : S("ESTOQUE"));
        for (int k = 0; k <= o % 3; ++k) {
            const QString oper = u"00%1"_s.arg((k + 1) * 10);
            p.operacao(op, oper, subcentros[(o * 3 + k * 5) % subcentros.size()], u"202601%1"_s.arg(5 + (o + k) % 9, 2, 10, QLatin1Char('0')),
                       u"%100"_s.arg(6 + k * 2, 2, 10, QLatin1Char('0')), 1, 0.5, o % 7 ? 10 : 0, QString::number(1 + o % 4));
            if (o % 4 == 0)
                p.alocacao(op, u"0%1"_s.arg(k + 1), oper, S("C1"), S("01"));
        }
        if (o % 6 == 0)
            p.cartao(u"K%1"_s.arg(o), op, S("01"));
    }
}

FiltroPlano Filtro()
{
    return FiltroDeTodos(OpcaoData::InicioOperacao, S("20260101"), S("20260131"));
}

// Reads a plan in steps of one record; returns the statements it sent.
long long EmPassos(BancoTeste& t, LeituraEmPartes& l)
{
    const long long antes = t.bd().comandosEnviados();
    while (!l.le([] { return true; }))
        ;
    return t.bd().comandosEnviados() - antes;
}

QStringList Juntas(const QVector<QStringList>& v)
{
    QStringList r;
    for (const QStringList& l : v)
        r << l.join(QLatin1Char('|'));
    return r;
}

} // namespace

TEST(LeituraPartes, LimitesDasPartes)
{
    const auto chaves = [](int n) {
        QStringList r;
        for (int i = 1; i <= n; ++i)
            r << QString::number(i);
        return r;
    };
    struct Caso {
        int chaves, primeira, partes;
        QStringList limites;
    };
    const Caso casos[] = {
        {0, 1, 8, {}},
        {1, 1, 8, {}},
        {3, 1, 8, {S("1")}},           // the second part holds the rest
        {10, 1, 2, {S("1")}},          // two parts at most
        {10, 1, 8, {S("1"), S("4"), S("5"), S("6"), S("7"), S("8"), S("9")}},
        {300, 1, 8, {S("1"), S("4"), S("53"), S("102"), S("152"), S("201"), S("250")}},
        {100, 20, 8, {S("20"), S("80"), S("83"), S("86"), S("90"), S("93"), S("96")}},
        {5, 20, 8, {}},                // fewer keys than the first part
    };
    for (const Caso& c : casos)
        EXPECT_EQ(J(LimitesDasPartes(chaves(c.chaves), c.primeira, c.partes)), J(c.limites))
            << c.chaves << " " << c.primeira << " " << c.partes;
}

// A part's lower end: one condition when the last part's end is above the filter's start, both
// when they compare the other way here (a database collation may order them so), the start alone
// on the first part.
TEST(LeituraPartes, LimiteInferiorDaParte)
{
    struct Caso {
        const char *inicial, *acima, *where;
    };
    const Caso casos[] = {
        {"B", "", " WHERE S >= 'B'"},
        {"B", "  ", " WHERE S >= 'B'"},
        {"B", "D", " WHERE S > 'D'"},
        {"B", "B", " WHERE S > 'B'"},
        {"", "D", " WHERE S > 'D'"},
        {"b", "D", " WHERE S >= 'b' AND S > 'D'"},
    };
    for (const Caso& c : casos) {
        CondicoesSql w;
        LimiteInferiorDaParte(w, S("S"), S(c.inicial), S(c.acima));
        EXPECT_EQ(w.where().simplified().toStdString(), QString::fromUtf8(c.where).simplified().toStdString())
            << c.inicial << "|" << c.acima;
    }
}

// Without dates a plan's first part ends at the first subcentre holding rows: a subcentre below
// it with none ("ACABAR") does not make the first rows wait for a second statement.
TEST(LeituraPartes, SemDatasPrimeiraParteComLinhas)
{
    BancoTeste t;
    Planta(t);
    PlantaSfc(t).subcentro(S("ACABAR"), S("Acabamento"));
    Contexto& c = t.ctx();
    FiltroPlano f = Filtro();
    f.dataInicial.clear();
    f.dataFinal.clear();
    const auto primeiroRegistro = [&](LeituraEmPartes& l) {
        const long long antes = t.bd().comandosEnviados();
        EXPECT_FALSE(l.le([] { return true; }));
        return t.bd().comandosEnviados() - antes;
    };
    LeituraPlanoSubcentro porSubcentro(c, f, [](const LinhaPlano&) {});
    EXPECT_EQ(primeiroRegistro(porSubcentro.leitura()), 1);
    LeituraPlanoOperacao porOperacao(c, f, false, [](const LinhaOperacao&) {});
    EXPECT_EQ(primeiroRegistro(porOperacao.leitura()), 1);

    // A plan without rows: one statement, no rows.
    f.subcentroInicial = f.subcentroFinal = SubcentroFaixa(S("ACABAR"));
    QStringList linhas;
    LeituraPlanoSubcentro vazio(c, f, [&](const LinhaPlano& l) { linhas << l.celulas.join(QLatin1Char('|')); });
    EXPECT_EQ(EmPassos(t, vazio.leitura()), 1);
    EXPECT_TRUE(linhas.isEmpty());
}

TEST(LeituraPartes, PlanosEmPartesIguaisAUmComando)
{
    BancoTeste t;
    Planta(t);
    Contexto& c = t.ctx();
    const FiltroPlano f = Filtro();
    // Parts of one subcentre, then three, then the rest in small parts: the subcentre missing
    // from the table falls in one of them.
    const QVector<FiltroPlano> partes = PartesPorSubcentro(c, f);
    ASSERT_EQ(partes.size(), 5);
    EXPECT_EQ(partes[1].subcentroAcima, SubcentroFaixa(S("AFERIR")));
    EXPECT_EQ(partes[1].subcentroFinal, SubcentroFaixa(S("FURAR")));

    // By operation: with a date range its first four subcentres, then the rest; without dates in
    // the parts above; the kanban variant in one statement.
    FiltroPlano operacoesSemDatas = f;
    operacoesSemDatas.dataInicial.clear();
    operacoesSemDatas.dataFinal.clear();
    struct CasoOperacao {
        FiltroPlano filtro;
        bool kanban;
        long long partesLidas;
    };
    for (const CasoOperacao& caso : {CasoOperacao{f, false, 2}, CasoOperacao{f, true, 1}, CasoOperacao{operacoesSemDatas, false, 5}}) {
        const bool kanban = caso.kanban;
        QStringList um, emPartes;
        MontaPlanoOperacao plano(1, kanban, f.status, [&](const LinhaOperacao& l) { um << l.celulas.join(QLatin1Char('|')); });
        for (auto rs = t.bd().consulta(SqlPlanoPorOperacao(c, caso.filtro, kanban)); !rs.eof(); rs.proximo())
            plano.registro(LeRegistroOperacao(c, rs, kanban));
        plano.fim();
        LeituraPlanoOperacao leitura(c, caso.filtro, kanban,
                                     [&](const LinhaOperacao& l) { emPartes << l.celulas.join(QLatin1Char('|')); });
        EXPECT_EQ(EmPassos(t, leitura.leitura()), caso.partesLidas) << kanban;
        EXPECT_EQ(J(emPartes), J(um)) << kanban << " " << caso.partesLidas;
        EXPECT_EQ(J(Juntas(leitura.plano().linhasTotais(f.status))), J(Juntas(plano.linhasTotais(f.status)))) << kanban;
        EXPECT_FALSE(um.isEmpty()) << kanban;
        if (!kanban) {
            EXPECT_TRUE(um.join(QLatin1Char('\n')).contains(S("MISTA"))) << caso.partesLidas;
        }
    }

    // By subcentre: with a date range (read by its dates in every part) its first four
    // subcentres, then the rest; without dates in the same parts as by operation.
    FiltroPlano porNecessidade = f;
    porNecessidade.opcao = OpcaoData::Necessidade;
    FiltroPlano semDatas = porNecessidade;
    semDatas.dataInicial.clear();
    semDatas.dataFinal.clear();
    const std::pair<FiltroPlano, long long> porSubcentro[] = {{porNecessidade, 2}, {semDatas, 5}};
    for (const auto& [filtro, partesLidas] : porSubcentro) {
        QStringList um, emPartes;
        MontaPlano plano(1, [&](const LinhaPlano& l) { um << l.celulas.join(QLatin1Char('|')); });
        for (auto rs = t.bd().consulta(SqlPlanoPorSubcentro(c, filtro)); !rs.eof(); rs.proximo())
            plano.registro(LeRegistroPlano(c, rs));
        plano.fim();
        LeituraPlanoSubcentro leitura(c, filtro, [&](const LinhaPlano& l) { emPartes << l.celulas.join(QLatin1Char('|')); });
        EXPECT_EQ(EmPassos(t, leitura.leitura()), partesLidas);
        EXPECT_EQ(J(emPartes), J(um)) << partesLidas;
        EXPECT_EQ(J(Juntas(leitura.plano().linhasTotais(f.status))), J(Juntas(plano.linhasTotais(f.status)))) << partesLidas;
        EXPECT_TRUE(um.join(QLatin1Char('\n')).contains(S("MISTA"))) << partesLidas;
    }

    // By order: its first 20 orders, then the rest; each part's allocations with it.
    FiltroPlanoOrdem o = FiltroPlanoOrdem::todas();
    o.dataInicial = f.dataInicial;
    o.dataFinal = f.dataFinal;
    o.status = {true, false, true};
    o.alocacoes = true;
    ASSERT_EQ(PartesPorOrdem(c, o).size(), 2);
    // Two parts read only the first part's orders and the one after them: the same first part
    // as in more parts, the rest to the filter's end.
    const QVector<FiltroPlanoOrdem> duas = PartesPorOrdem(c, o, 5, 2), varias = PartesPorOrdem(c, o, 5, 8);
    ASSERT_EQ(duas.size(), 2);
    ASSERT_GT(varias.size(), 2);
    EXPECT_EQ(duas[0].ordemFinal, varias[0].ordemFinal);
    EXPECT_EQ(duas[1].ordemAcima, varias[0].ordemFinal);
    EXPECT_EQ(duas[1].ordemFinal, o.ordemFinal);
    QStringList um, emPartes;
    MontaPlanoOrdem plano(1, o.status, LeAlocacoes(c, SqlAlocacoesPlanoOrdem(c, o)),
                          [&](const LinhaOrdem& l) { um << l.celulas.join(QLatin1Char('|')); });
    for (auto rs = t.bd().consulta(SqlPlanoPorOrdem(c, o)); !rs.eof(); rs.proximo())
        plano.registro(LeRegistroOrdem(c, rs));
    plano.fim();
    LeituraPlanoOrdem leitura(c, o, [&](const LinhaOrdem& l) { emPartes << l.celulas.join(QLatin1Char('|')); });
    EmPassos(t, leitura.leitura());
    EXPECT_EQ(J(emPartes), J(um));
    EXPECT_EQ(J(Juntas(leitura.plano().linhasTotais(o.status))), J(Juntas(plano.linhasTotais(o.status))));
    EXPECT_GT(um.filter(S("Parafuso")).size(), 0);
}
