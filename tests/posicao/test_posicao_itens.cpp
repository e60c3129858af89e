// The item position by family and company: grouping of the document lines into rows, the
// boxes, totals, blank rows and coverage; and its statement over the stock view.

#include "posicao/PlantaPosicao.h"

#include "mps/posicao/ConsultasPosicao.h"

#include <gtest/gtest.h>

using namespace qor;
using namespace qor::posicao;
using namespace qor::teste;

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// A row as "item|company|balance|safety|balance-ES|consumption|coverage" (blank row: "-").
QStringList Texto(const QVector<LinhaPosicao>& linhas)
{
    QStringList r;
    for (const LinhaPosicao& l : linhas) {
        if (l.tipo == LinhaPosicao::Tipo::Branco) {
            r << S("-");
            continue;
        }
        const Posicao& q = l.q;
        r << QStringList{l.item, l.empresa, QString::number(q.saldo), QString::number(q.seguranca),
                         QString::number(q.saldoSeguranca), QString::number(q.consumo), QString::number(q.cobertura, 'f', 1)}
                 .join(QLatin1Char('|'));
    }
    return r;
}

DocumentoPosicao D(const char* item, const char* emp, const char* doc, double qtd)
{
    return {S(item), S(emp), S(doc), S("Descrição ") + S(item), qtd};
}

// Item A in two companies (01 with every document, 02 with stock only), B in 01 without
// stock, C in 02 with orders only.
const QVector<DocumentoPosicao> kDocumentos{
    D("A", "01", "PED", 10), D("A", "01", "OE ", 5), D("A", "01", "NFR", 2), D("A", "01", "NFL", 3),
    D("A", "01", "EST", 100), D("A", "01", "NRM", 20), D("A", "01", "ESM", 7), D("A", "01", "ESM", 9),
    D("A", "01", "CON", -50), D("A", "01", "XYZ", 1000),
    D("A", "02", "EST", 4),
    D("B", "01", "NFL", 8), D("B", "01", "CON", 4),
    D("C", "02", "PED", 1)};

FiltroPosicao Filtro(bool pedidos, bool nf, bool estoque, bool nrm, bool consumo, bool semEstoque, bool critico,
                     const char* empFim = "99")
{
    FiltroPosicao f;
    f.empresaInicial = S(empFim) == S("99") ? S("00") : S(empFim);
    f.empresaFinal = S(empFim);
    f.comPedidos = pedidos;
    f.comNF = nf;
    f.comEstoque = estoque;
    f.comNRM = nrm;
    f.comConsumo = consumo;
    f.semEstoque = semEstoque;
    f.saldoCritico = critico;
    return f;
}

} // namespace

TEST(PosicaoItens, SomasSaldoCoberturaETotais)
{
    // A/01: 100 + 20 - 15 - 5 = 100, safety 9 (the later line), 91, consumption 50 (counted
    // positive), coverage 100 / 50 x 30 = 60; A/02: 4, no consumption: coverage 0; the total's
    // coverage is the sum of its rows'. B: -8 gives coverage 0. No blank row after the last item.
    EXPECT_EQ(Texto(MontaPosicao(kDocumentos, Filtro(false, false, false, false, false, false, false))),
              (QStringList{S("A|01|100|9|91|50|60.0"), S("A|02|4|0|4|0|0.0"), S("A|Total|104|9|95|50|60.0"), S("-"),
                           S("B|01|-8|0|-8|4|0.0"), S("B|Total|-8|0|-8|4|0.0"), S("-"), S("C|02|-1|0|-1|0|0.0"),
                           S("C|Total|-1|0|-1|0|0.0")}));
}

TEST(PosicaoItens, CaixasDeDocumentos)
{
    // The item-company pairs each box (and pair of stock boxes) keeps; one company: no totals.
    struct Caso {
        const char* nome;
        FiltroPosicao filtro;
        QStringList pares;
    };
    const QVector<Caso> casos{
        {"nenhuma", Filtro(false, false, false, false, false, false, false, "01"), {S("A|01"), S("B|01")}},
        {"com pedidos", Filtro(true, false, false, false, false, false, false, "01"), {S("A|01")}},
        {"com NF", Filtro(false, true, false, false, false, false, false, "01"), {S("A|01"), S("B|01")}},
        {"com estoque", Filtro(false, false, true, false, false, false, false, "01"), {S("A|01")}},
        {"com NRM", Filtro(false, false, false, true, false, false, false, "01"), {S("A|01")}},
        {"com consumo", Filtro(false, false, false, false, true, false, false, "01"), {S("A|01"), S("B|01")}},
        {"sem estoque", Filtro(false, false, false, false, false, true, false, "01"), {S("B|01")}},
        {"as duas de estoque", Filtro(false, false, true, false, false, true, false, "01"), {S("A|01"), S("B|01")}},
        {"saldo critico", Filtro(false, false, false, false, false, false, true, "01"), {S("B|01")}},
        {"NF e sem estoque", Filtro(false, true, false, false, false, true, false, "01"), {S("B|01")}},
    };
    QVector<DocumentoPosicao> umaEmpresa;
    for (const DocumentoPosicao& d : kDocumentos)
        if (d.empresa == QLatin1String("01"))
            umaEmpresa << d;
    for (const Caso& c : casos) {
        QStringList pares;
        for (const LinhaPosicao& l : MontaPosicao(umaEmpresa, c.filtro))
            if (l.tipo != LinhaPosicao::Tipo::Branco)
                pares << l.item + S("|") + l.empresa;
        EXPECT_EQ(pares, c.pares) << c.nome;
    }
}

TEST(PosicaoItens, SaldoCriticoSemLinhaEmBrancoDoItemQueSai)
{
    // Only negative balances: A leaves no row, no total and no blank row; B and C keep a total
    // of their negative rows.
    EXPECT_EQ(Texto(MontaPosicao(kDocumentos, Filtro(false, false, false, false, false, false, true))),
              (QStringList{S("B|01|-8|0|-8|4|0.0"), S("B|Total|-8|0|-8|4|0.0"), S("-"), S("C|02|-1|0|-1|0|0.0"),
                           S("C|Total|-1|0|-1|0|0.0")}));
}

TEST(PosicaoItens, LeituraPorFamiliaEEmpresa)
{
    BancoTeste db;
    PlantaPosicao p(db);
    p.familiaVendas(S("V1"), S("Vendas 1"));
    p.familiaVendas(S("V2"), S("Vendas 2"));
    p.familiaMateriais(S("M1"), S("Materiais 1"));
    p.item(S("A"), S("Item A"), S("V1"), S("M1"));
    p.item(S("B"), S("Item B"), S("V2"), S("M1"));
    p.estoque(S("01"), S("A"), 10);
    p.estoque(S("02"), S("A"), 5);
    p.pedido(S("01"), S("A"), 3, 0, 0);
    p.estoque(S("01"), S("B"), 7);
    FiltroPosicao f;
    f.familiaInicial = S("V1        ");
    f.familiaFinal = S("V1        ");
    f.itemInicial = QString(16, QLatin1Char(' '));
    f.itemFinal = QString(16, QLatin1Char('Z'));
    f.empresaInicial = S("00");
    f.empresaFinal = S("99");
    EXPECT_EQ(Texto(LePosicao(db.ctx(), f)),
              (QStringList{S("A|01|7|0|7|0|0.0"), S("A|02|5|0|5|0|0.0"), S("A|Total|12|0|12|0|0.0")}));
    f.tipo = TipoFamilia::Materiais;
    f.familiaInicial = f.familiaFinal = S("M1        ");
    f.empresaInicial = f.empresaFinal = S("01");
    EXPECT_EQ(Texto(LePosicao(db.ctx(), f)), (QStringList{S("A|01|7|0|7|0|0.0"), S("-"), S("B|01|7|0|7|0|0.0")}));
}
