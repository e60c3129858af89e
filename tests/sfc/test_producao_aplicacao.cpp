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

using namespace qor;
using namespace qor::sfc;
using namespace qor::teste;

namespace {

const QString N = kDataNula;

void Ordem(BancoTeste& t, const QString& op, const QString& aplicacao, const QString& item, double qtd, const QString& ter,
           std::initializer_list<double> transferencias)
{
    t.insere(QStringLiteral("CPRAOPSF"), {{QStringLiteral("AOPSF_EMPRESA"), QStringLiteral("01")},
                                          {QStringLiteral("AOPSF_UNIDADE"), QStringLiteral("UN01")},
                                          {QStringLiteral("AOPSF_NUM_OP"), op},
                                          {QStringLiteral("AOPSF_APLICACAO"), aplicacao},
                                          {QStringLiteral("AOPSF_COD_ITEM"), item},
                                          {QStringLiteral("AOPSF_QTD_FABRICAR"), qtd},
                                          {QStringLiteral("AOPSF_DATA_EFET"), QStringLiteral("20260102")},
                                          {QStringLiteral("AOPSF_DATA_TER"), ter},
                                          {QStringLiteral("AOPSF_DATA_INI"), QStringLiteral("20260105")},
                                          {QStringLiteral("AOPSF_DATA_NEC"), QStringLiteral("20260110")}});
    int n = 0;
    for (double q : transferencias)
        t.insere(QStringLiteral("CPRAOPTR"), {{QStringLiteral("AOPTR_EMPRESA"), QStringLiteral("01")},
                                              {QStringLiteral("AOPTR_UNIDADE"), QStringLiteral("UN01")},
                                              {QStringLiteral("AOPTR_NUM_OP"), op},
                                              {QStringLiteral("AOPTR_COD_ITEM"), item},
                                              {QStringLiteral("AOPTR_DATA"), QStringLiteral("2026011%1").arg(n++)},
                                              {QStringLiteral("AOPTR_QTD_ESTOQUE"), q}});
}

// A1 "Tratores": I1 two finished orders (100 with 60 and 0 delivered, 50 without transfers),
// I2 one finished (40 with 50), I1 one unfinished (70 with 70); A2 "Colheitadeiras": I3 a wide
// finished order; AX (no application row): item IX without an item row, finished.
void Planta(BancoTeste& t, bool largo = false)
{
    t.insere(QStringLiteral("GRLAAPLC"), {{QStringLiteral("AAPLC_CODIGO"), QStringLiteral("A1")},
                                          {QStringLiteral("AAPLC_DESCRICAO"), QStringLiteral("Tratores")}});
    t.insere(QStringLiteral("GRLAAPLC"), {{QStringLiteral("AAPLC_CODIGO"), QStringLiteral("A2")},
                                          {QStringLiteral("AAPLC_DESCRICAO"), QStringLiteral("Colheitadeiras")}});
    for (const auto& [cod, desc] : {std::pair{"I1", "Eixo"}, std::pair{"I2", "Roda"}, std::pair{"I3", "Motor"}})
        t.insere(QStringLiteral("ENGAITCD"), {{QStringLiteral("AITCD_COD_ITEM"), QString::fromLatin1(cod)},
                                              {QStringLiteral("AITCD_DESCRICAO"), QString::fromLatin1(desc)}});
    const QString fim = QStringLiteral("20260120");
    Ordem(t, QStringLiteral("0000000001"), QStringLiteral("A1"), QStringLiteral("I1"), 100, fim, {60, 0});
    Ordem(t, QStringLiteral("0000000002"), QStringLiteral("A1"), QStringLiteral("I1"), 50, fim, {});
    Ordem(t, QStringLiteral("0000000003"), QStringLiteral("A1"), QStringLiteral("I2"), 40, fim, {50});
    Ordem(t, QStringLiteral("0000000004"), QStringLiteral("A1"), QStringLiteral("I1"), 70, N, {70});
    Ordem(t, QStringLiteral("0000000005"), QStringLiteral("A2"), QStringLiteral("I3"), largo ? 123456789012.5 : 20, fim, {10});
    Ordem(t, QStringLiteral("0000000006"), QStringLiteral("AX"), QStringLiteral("IX"), 5, fim, {5});
}

FiltroProducaoAplicacao Todos(int nivel)
{
    FiltroProducaoAplicacao f;
    f.aplicacaoFinal = QStringLiteral("ZZZZZZZZZZZZZZZ");
    f.itemFinal = QStringLiteral("ZZZZZZZZZZZZZZZZ");
    f.nivel = nivel;
    return f;
}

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
        EXPECT_DOUBLE_EQ(r.realizada, 125) << c.nivel;
    }
    // The descriptions of the joins are those of a look-up per row.
    for (const LinhaProducao& l : ProducaoAplicacao(t.ctx(), Todos(PorAplicacao)).linhas) {
        const QVariant d = t.valor(QStringLiteral("SELECT AAPLC_DESCRICAO FROM GRLAAPLC WHERE AAPLC_CODIGO = '") + l.familia +
                                   QStringLiteral("'"));
        EXPECT_EQ(l.descricao, d.isValid() ? d.toString().trimmed() : kAplicacaoNaoCadastrada);
    }
    // Ranges of applications and items, and the dates.
    FiltroProducaoAplicacao f = Todos(PorItem);
    f.aplicacaoInicial = f.aplicacaoFinal = QStringLiteral("A1");
    f.itemInicial = QStringLiteral("I2");
    EXPECT_EQ(Linhas(ProducaoAplicacao(t.ctx(), f)), (QStringList{"A1||I2|Roda|40|50", "A1||Total||40|50"}));
    f = Todos(PorAplicacao);
    f.necessidadeFinal = QStringLiteral("20260109");
    EXPECT_TRUE(ProducaoAplicacao(t.ctx(), f).linhas.isEmpty());
}

TEST(ProducaoAplicacao, GraficoPorNivel)
{
    BancoTeste t;
    Planta(t);
    PedidoGrafico p = GraficoAplicacoes(ProducaoAplicacao(t.ctx(), Todos(PorAplicacao)), PorAplicacao);
    ASSERT_TRUE(p.grafico);
    EXPECT_EQ(p.grafico->linhas.size(), 3);
    EXPECT_EQ(p.grafico->chamador, QStringLiteral("frmMovSFCPoa"));
    EXPECT_EQ(p.grafico->titulo, QStringLiteral("Acompanhamento da Produção por Aplicação"));
    const ResultadoProducao itens = ProducaoAplicacao(t.ctx(), Todos(PorItem));
    p = GraficoAplicacoes(itens, PorItem);
    ASSERT_TRUE(p.grafico);
    EXPECT_DOUBLE_EQ(p.grafico->linhas[0].prevista, 190);
    p = GraficoItensAplicacao(itens, QStringLiteral("A1"));
    ASSERT_TRUE(p.grafico);
    EXPECT_EQ(p.grafico->titulo, QStringLiteral("Acompanhamento da Produção na Aplicação A1 por Item"));
    EXPECT_EQ(p.grafico->percentual, TextoPercentual(190, 110));
    // One item: refused; the separator: nothing; orders: refused.
    EXPECT_EQ(GraficoItensAplicacao(itens, QStringLiteral("A2")).mensagem, kMsgDadosGrafico);
    EXPECT_TRUE(GraficoItensAplicacao(itens, QString()).mensagem.isEmpty());
    EXPECT_EQ(GraficoAplicacoes(ProducaoAplicacao(t.ctx(), Todos(PorOrdem)), PorOrdem).mensagem, kMsgDadosGrafico);
    // One application: refused at level 0 (two grid rows), nothing at level 1 (one "Total").
    FiltroProducaoAplicacao uma = Todos(PorAplicacao);
    uma.aplicacaoInicial = uma.aplicacaoFinal = QStringLiteral("A2");
    EXPECT_EQ(GraficoAplicacoes(ProducaoAplicacao(t.ctx(), uma), PorAplicacao).mensagem, kMsgDadosGrafico);
    uma.nivel = PorItem;
    p = GraficoAplicacoes(ProducaoAplicacao(t.ctx(), uma), PorItem);
    EXPECT_FALSE(p.grafico);
    EXPECT_TRUE(p.mensagem.isEmpty());
}

TEST(FormProducaoAplicacao, NiveisOrdenacaoGraficoERelatorio)
{
    BancoTeste t;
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
    EXPECT_EQ(f.grdconsulta()->texto(1, 0), QStringLiteral("AX"));
    ordena("Prevista");
    EXPECT_EQ(f.grdconsulta()->texto(1, 0), QStringLiteral("A2"));
    ordena("Prevista");
    EXPECT_EQ(f.grdconsulta()->texto(1, 0), QStringLiteral("AX"));
    f.cmdGrafPos()->click();
    ASSERT_NE(frmConPGraf::aberta(), nullptr);
    EXPECT_EQ(frmConPGraf::aberta()->pedido().linhas.size(), 3);
    // By item: the double-click charts an application's items; one item refuses.
    f.optResumo(1)->click();
    EXPECT_GOLDEN("producao_aplicacao_relatorio_itens", ImprimePdf(t, f));
    Q_EMIT f.grdconsulta()->duploClique(1, 0);
    EXPECT_EQ(frmConPGraf::aberta()->windowTitle(), QStringLiteral("Acompanhamento da Produção na Aplicação A1 por Item"));
    MensagensGravadas m;
    Q_EMIT f.grdconsulta()->duploClique(5, 0);
    EXPECT_EQ(m.textos(), QStringList{kMsgDadosGrafico});
    frmConPGraf::aberta()->fecha();
    // Nothing found: "Sem movimento", no chart; "&Limpar" goes back to orders.
    f.caixa(QStringLiteral("txtAplicaçãoInicial"))->setText(QStringLiteral("B"));
    f.caixa(QStringLiteral("txtAplicaçãoFinal"))->setText(QStringLiteral("B"));
    f.cmdConsultar_Click();
    EXPECT_EQ(f.grdconsulta()->texto(1, 0), QStringLiteral("Sem movimento"));
    EXPECT_FALSE(f.cmdGrafPos()->isEnabled());
    f.cmdLimpar_Click();
    EXPECT_TRUE(f.optResumo(2)->isChecked());
}
