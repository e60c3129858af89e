// Production by application: finished orders only, the three levels with their "Total" rows,
// descriptions by join, the grand total, the header sort, the chart hand-over and the report.

#include "support/Fixture.h"
#include "support/Golden.h"

#include "TelaTeste.h"
#include "common/base/TextoOps.h"
#include "common/quadro/Grade.h"
#include "sfc/acompanhamento/ProducaoAplicacao.h"
#include "sfc/acompanhamento/frmConPGraf.h"
#include "sfc/acompanhamento/frmMovSFCPoa.h"

#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::sfc;
using namespace qor::teste;

namespace {

const QString N = kDataNula;

// Inserts one order and one transfer row per listed quantity. An empty list gives an order without
// transfers, which must still be reported, with 0 delivered. The dates other than `ter` are the
// same for all orders, so a date range takes or leaves the whole plant.
void Ordem(BancoTeste& t, const QString& op, const QString& aplicacao, const QString& item, double qtd, const QString& ter,
           std::initializer_list<double> transferencias)
{
    t.insere(u"CPRAOPSF"_s, {{u"AOPSF_EMPRESA"_s, u"01"_s},
                                          {u"AOPSF_UNIDADE"_s, u"UN01"_s},
                                          {u"AOPSF_NUM_OP"_s, op},
                                          {u"AOPSF_APLICACAO"_s, aplicacao},
                                          {u"AOPSF_COD_ITEM"_s, item},
                                          {u"AOPSF_QTD_FABRICAR"_s, qtd},
                                          {u"AOPSF_DATA_EFET"_s, u"20260102"_s},
                                          {u"AOPSF_DATA_TER"_s, ter},
                                          {u"AOPSF_DATA_INI"_s, u"20260105"_s},
                                          {u"AOPSF_DATA_NEC"_s, u"20260110"_s}});
    // Gives each transfer of an order its own day: 20260110, then 20260111. The counter fills a
    // single digit, so more than ten transfers would no longer give an eight-digit date.
    int n = 0;
    for (double q : transferencias)
        t.insere(u"CPRAOPTR"_s, {{u"AOPTR_EMPRESA"_s, u"01"_s},
                                              {u"AOPTR_UNIDADE"_s, u"UN01"_s},
                                              {u"AOPTR_NUM_OP"_s, op},
                                              {u"AOPTR_COD_ITEM"_s, item},
                                              {u"AOPTR_DATA"_s, u"2026011%1"_s.arg(n++)},
                                              {u"AOPTR_QTD_ESTOQUE"_s, q}});
}

// A1 "Tratores": I1 two finished orders (100 with 60 and 0 delivered, 50 without transfers),
// I2 one finished (40 with 50), I1 one unfinished (70 with 70); A2 "Colheitadeiras": I3 a wide
// finished order; AX (no application row): item IX without an item row, finished.
void Planta(BancoTeste& t, bool largo = false)
{
    t.insere(u"GRLAAPLC"_s, {{u"AAPLC_CODIGO"_s, u"A1"_s},
                                          {u"AAPLC_DESCRICAO"_s, u"Tratores"_s}});
    t.insere(u"GRLAAPLC"_s, {{u"AAPLC_CODIGO"_s, u"A2"_s},
                                          {u"AAPLC_DESCRICAO"_s, u"Colheitadeiras"_s}});
    for (const auto& [cod, desc] : {std::pair{"I1", "Eixo"}, std::pair{"I2", "Roda"}, std::pair{"I3", "Motor"}})
        t.insere(u"ENGAITCD"_s, {{u"AITCD_COD_ITEM"_s, QString::fromLatin1(cod)},
                                              {u"AITCD_DESCRICAO"_s, QString::fromLatin1(desc)}});
    const QString fim = u"20260120"_s;
    // The two transfers must not count the planned quantity twice: I1 is 100 + 50 = 150 planned
    // and 60 delivered, and with I2 (40 and 50) A1 comes to 190 and 110.
    Ordem(t, u"0000000001"_s, u"A1"_s, u"I1"_s, 100, fim, {60, 0});
    Ordem(t, u"0000000002"_s, u"A1"_s, u"I1"_s, 50, fim, {});
    Ordem(t, u"0000000003"_s, u"A1"_s, u"I2"_s, 40, fim, {50});
    // If unfinished orders were let in, this one would raise A1 from 190/110 to 260/180, so the
    // expected rows would fail at every level.
    Ordem(t, u"0000000004"_s, u"A1"_s, u"I1"_s, 70, N, {70});
    Ordem(t, u"0000000005"_s, u"A2"_s, u"I3"_s, largo ? 123456789012.5 : 20, fim, {10});
    Ordem(t, u"0000000006"_s, u"AX"_s, u"IX"_s, 5, fim, {5});
}

// Only the upper ends are set, to runs of Z that sort after the codes used in the plant; the lower
// ends and the dates keep the filter's defaults.
FiltroProducaoAplicacao Todos(int nivel)
{
    FiltroProducaoAplicacao f;
    f.aplicacaoFinal = u"ZZZZZZZZZZZZZZZ"_s;
    f.itemFinal = u"ZZZZZZZZZZZZZZZZ"_s;
    f.nivel = nivel;
    return f;
}

// A separator row comes out as "||||0|0". QString::number keeps six significant digits, enough for
// the small plant but not for the quantity that `largo` puts in.
QStringList Linhas(const ResultadoProducao& r)
{
    QStringList l;
    for (const LinhaProducao& x : r.linhas)
        l << QStringList{x.familia, x.op, x.item, x.descricao, QString::number(x.prevista), QString::number(x.realizada)}.join(
                 QLatin1Char('|'));
    return l;
}

} // namespace

TEST(ProducaoAplicacao, NiveisSoOrdensTerminadasEDescricoesPorJuncao)
{
    BancoTeste t;
    Planta(t);
    struct Caso {
        int nivel;
        QStringList linhas;
    };
    // A group's "Total" row appears only at the item and order levels, after its details, and a
    // separator stands between groups but not after the last.
    const Caso casos[] = {
        {PorAplicacao,
         {"A1|||Tratores|190|110", "A2|||Colheitadeiras|20|10", "AX|||APLICAÇÃO NÃO CADASTRADA|5|5"}},
        {PorItem,
         {"A1||I1|Eixo|150|60", "A1||I2|Roda|40|50", "A1||Total||190|110", "||||0|0", "A2||I3|Motor|20|10",
          "A2||Total||20|10", "||||0|0", "AX||IX|PRODUTO NÃO CADASTRADO|5|5", "AX||Total||5|5"}},
        {PorOrdem,
         {"A1|0000000001|I1|Eixo|100|60", "A1|0000000002|I1|Eixo|50|0", "A1|0000000003|I2|Roda|40|50", "A1||Total||190|110",
          "||||0|0", "A2|0000000005|I3|Motor|20|10", "A2||Total||20|10", "||||0|0",
          "AX|0000000006|IX|PRODUTO NÃO CADASTRADO|5|5", "AX||Total||5|5"}},
    };
    for (const Caso& c : casos) {
        const ResultadoProducao r = ProducaoAplicacao(t.ctx(), Todos(c.nivel));
        EXPECT_EQ(Linhas(r).join(QLatin1Char(' ')), c.linhas.join(QLatin1Char(' '))) << c.nivel;
        // The grand total is the sum of the group rows (and of the "Total" rows).
        EXPECT_DOUBLE_EQ(r.prevista, 215) << c.nivel;
        // 110 + 10 + 5 = 125. Adding detail rows and "Total" rows together would give 250 at the
        // two lower levels.
        EXPECT_DOUBLE_EQ(r.realizada, 125) << c.nivel;
    }
    // The descriptions of the joins are those of a look-up per row.
    for (const LinhaProducao& l : ProducaoAplicacao(t.ctx(), Todos(PorAplicacao)).linhas) {
        // AX has no application row, so the look-up gives no valid value and the fallback text is
        // expected.
        const QVariant d = t.valor(u"SELECT AAPLC_DESCRICAO FROM GRLAAPLC WHERE AAPLC_CODIGO = '"_s + l.familia +
                                   u"'"_s);
        EXPECT_EQ(l.descricao, d.isValid() ? d.toString().trimmed() : kAplicacaoNaoCadastrada);
    }
    // Ranges of applications and items, and the dates.
    FiltroProducaoAplicacao f = Todos(PorItem);
    f.aplicacaoInicial = f.aplicacaoFinal = u"A1"_s;
    f.itemInicial = u"I2"_s;
    // The "Total" row follows the filter: with I1 out of range A1 shows 40/50, not 190/110.
    EXPECT_EQ(Linhas(ProducaoAplicacao(t.ctx(), f)), (QStringList{"A1||I2|Roda|40|50", "A1||Total||40|50"}));
    f = Todos(PorAplicacao);
    // Every order is needed on 20260110, so a limit one day earlier leaves no rows at all, not
    // even totals.
    f.necessidadeFinal = u"20260109"_s;
    EXPECT_TRUE(ProducaoAplicacao(t.ctx(), f).linhas.isEmpty());
}

TEST(ProducaoAplicacao, GraficoPorNivel)
{
    BancoTeste t;
    Planta(t);
    PedidoGrafico p = GraficoAplicacoes(ProducaoAplicacao(t.ctx(), Todos(PorAplicacao)), PorAplicacao);
    ASSERT_TRUE(p.grafico);
    EXPECT_EQ(p.grafico->linhas.size(), 3);
    EXPECT_EQ(p.grafico->chamador, u"frmMovSFCPoa"_s);
    EXPECT_EQ(p.grafico->titulo, u"Acompanhamento da Produção por Aplicação"_s);
    const ResultadoProducao itens = ProducaoAplicacao(t.ctx(), Todos(PorItem));
    p = GraficoAplicacoes(itens, PorItem);
    ASSERT_TRUE(p.grafico);
    // From an item-level result the chart takes the "Total" rows: 190 is A1's total, while its
    // first item row has 150.
    EXPECT_DOUBLE_EQ(p.grafico->linhas[0].prevista, 190);
    p = GraficoItensAplicacao(itens, u"A1"_s);
    ASSERT_TRUE(p.grafico);
    EXPECT_EQ(p.grafico->titulo, u"Acompanhamento da Produção na Aplicação A1 por Item"_s);
    EXPECT_EQ(p.grafico->percentual, TextoPercentual(190, 110));
    // One item: refused; the separator: nothing; orders: refused.
    EXPECT_EQ(GraficoItensAplicacao(itens, u"A2"_s).mensagem, kMsgDadosGrafico);
    // A separator row has an empty application, so asking for its chart must stay silent instead
    // of showing a refusal.
    EXPECT_TRUE(GraficoItensAplicacao(itens, QString()).mensagem.isEmpty());
    EXPECT_EQ(GraficoAplicacoes(ProducaoAplicacao(t.ctx(), Todos(PorOrdem)), PorOrdem).mensagem, kMsgDadosGrafico);
    // One application: refused at level 0 (two grid rows), nothing at level 1 (one "Total").
    FiltroProducaoAplicacao uma = Todos(PorAplicacao);
    uma.aplicacaoInicial = uma.aplicacaoFinal = u"A2"_s;
    EXPECT_EQ(GraficoAplicacoes(ProducaoAplicacao(t.ctx(), uma), PorAplicacao).mensagem, kMsgDadosGrafico);
    uma.nivel = PorItem;
    p = GraficoAplicacoes(ProducaoAplicacao(t.ctx(), uma), PorItem);
    EXPECT_FALSE(p.grafico);
    EXPECT_TRUE(p.mensagem.isEmpty());
}

TEST(FormProducaoAplicacao, NiveisOrdenacaoGraficoERelatorio)
{
    BancoTeste t;
    // The wide quantity makes A2 the largest planned figure, which the sort by "Prevista" below
    // relies on.
    Planta(t, true);
    frmMovSFCPoa f(t.ctx());
    // Opens at "Aplicação/OP/Item": no chart for orders.
    EXPECT_TRUE(f.optResumo(2)->isChecked());
    f.cmdConsultar_Click();
    EXPECT_GOLDEN("producao_aplicacao_ordens", TextoGrade(*f.grdconsulta()));
    EXPECT_FALSE(f.cmdGrafPos()->isEnabled());
    EXPECT_TRUE(f.cmdImprimir()->isEnabled());
    // A level chosen with a result shown queries again.
    f.optResumo(0)->click();
    EXPECT_GOLDEN("producao_aplicacao_grade", TextoGrade(*f.grdconsulta()));
    EXPECT_GOLDEN("producao_aplicacao_totais", TextoGrade(*f.grdConsultaT()));
    EXPECT_TRUE(f.cmdGrafPos()->isEnabled());
    // One switch for every column: "Aplicação" descending first, then "Produção Prevista"
    // numerically descending, then ascending.
    const auto ordena = [&f](const char* coluna) { Q_EMIT f.grdconsulta()->cliqueCabecalho(f.colunaDe(QString::fromLatin1(coluna))); };
    ordena("Aplicacao");
    EXPECT_EQ(f.grdconsulta()->texto(1, 0), u"AX"_s);
    ordena("Prevista");
    // Row 0 is the heading, so row 1 is the first result. By value A2 leads; compared as text, the
    // 5 of AX would come first.
    EXPECT_EQ(f.grdconsulta()->texto(1, 0), u"A2"_s);
    ordena("Prevista");
    EXPECT_EQ(f.grdconsulta()->texto(1, 0), u"AX"_s);
    f.cmdGrafPos()->click();
    // Stops the test here if no chart opened, as the following lines dereference the window.
    ASSERT_NE(frmConPGraf::aberta(), nullptr);
    EXPECT_EQ(frmConPGraf::aberta()->pedido().linhas.size(), 3);
    // By item: the double-click charts an application's items; one item refuses.
    f.optResumo(1)->click();
    EXPECT_GOLDEN("producao_aplicacao_relatorio_itens", ImprimePdf(t, f));
    Q_EMIT f.grdconsulta()->duploClique(1, 0);
    EXPECT_EQ(frmConPGraf::aberta()->windowTitle(), u"Acompanhamento da Produção na Aplicação A1 por Item"_s);
    // Declared after the first double-click, so that the list holds only the refusal.
    MensagensGravadas m;
    // Rows 1 to 3 are A1's two items and "Total", row 4 is the separator, and row 5 is I3, the
    // only item of A2.
    Q_EMIT f.grdconsulta()->duploClique(5, 0);
    EXPECT_EQ(m.textos(), QStringList{kMsgDadosGrafico});
    frmConPGraf::aberta()->fecha();
    // Nothing found: "Sem movimento", no chart; "&Limpar" goes back to orders.
    f.caixa(u"txtAplicaçãoInicial"_s)->setText(u"B"_s);
    // "B" sorts after A1, A2 and AX, so the range matches no application.
    f.caixa(u"txtAplicaçãoFinal"_s)->setText(u"B"_s);
    f.cmdConsultar_Click();
    EXPECT_EQ(f.grdconsulta()->texto(1, 0), u"Sem movimento"_s);
    EXPECT_FALSE(f.cmdGrafPos()->isEnabled());
    f.cmdLimpar_Click();
    EXPECT_TRUE(f.optResumo(2)->isChecked());
}
