// The chart of planned against realised production: the bar points and pie slices built from the
// rows handed over, the title line by caller and view, and the program's one chart window.

#include "support/Fixture.h"

#include "common/base/TextoOps.h"
#include "platform/Impressora.h"
#include "sfc/acompanhamento/Grafico.h"
#include "sfc/acompanhamento/frmConPGraf.h"

#include <QChart>
#include <QChartView>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsSimpleTextItem>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::sfc;
using namespace qor::teste;

namespace {

// Rows "R1", "R2"... of (planned, realised) quantities, with their totals.
GraficoProducao Pedido(const QVector<QPair<double, double>>& linhas, const QString& chamador = u"frmMovSFCPoc"_s)
{
    GraficoProducao g;
    g.titulo = u"Acompanhamento da Produção por Família de Materiais"_s;
    g.chamador = chamador;
    int i = 0;
    for (const auto& [p, r] : linhas) {
        g.linhas << LinhaGrafico{u"R%1"_s.arg(++i), p, r, TextoPercentual(p, r)};
        g.prevista += p;
        g.realizada += r;
    }
    g.percentual = TextoPercentual(g.prevista, g.realizada);
    return g;
}

QStringList Barras(const DadosGrafico& d)
{
    QStringList l;
    for (const PontoBarra& p : d.barras)
        l << p.legenda + QLatin1Char('=') + QString::number(p.prevista) + QLatin1Char('/') + QString::number(p.realizada);
    return l;
}

QStringList Fatias(const DadosGrafico& d)
{
    QStringList l;
    for (const FatiaPizza& f : d.fatias)
        l << f.rotulo + QLatin1Char('=') + QString::number(f.valor) + QLatin1Char('|') + f.texto + QLatin1Char('|') +
                 QString::number(f.cor);
    return l;
}

} // namespace

TEST(GraficoProducao, BarrasDezMaioresEOutras)
{
    // Eleven rows planned 10..110 in scrambled order: the ten largest first, the smallest in
    // "OUTRAS"; a row without realised production reads " - 0 %".
    QVector<QPair<double, double>> onze;
    for (int p : {30, 110, 20, 100, 90, 80, 70, 60, 50, 40, 10})
        onze << qMakePair(double(p), p == 110 ? 0.0 : p / 2.0);
    const DadosGrafico d = MontaGrafico(Pedido(onze));
    ASSERT_EQ(d.barras.size(), 11);
    EXPECT_EQ(d.barras[0].legenda, u"R2 - 0 %"_s);
    EXPECT_EQ(d.barras[1].legenda, u"R4 - 50,00 %"_s);
    EXPECT_EQ(Barras(d).last(), u"OUTRAS - 50,00 %=10/5"_s);
    // Ten rows: ten points, no "OUTRAS".
    onze.removeLast();
    const DadosGrafico dez = MontaGrafico(Pedido(onze));
    EXPECT_EQ(dez.barras.size(), 10);
    EXPECT_FALSE(Barras(dez).join(QLatin1Char(' ')).contains(kRotuloOutras));
    // Rows without planned production get no point.
    EXPECT_EQ(Barras(MontaGrafico(Pedido({{0, 5}, {20, 30}, {10, 0}}))),
              (QStringList{u"R2 - 150,00 %=20/30"_s, u"R3 - 0 %=10/0"_s}));
}

TEST(GraficoProducao, FatiasDoRealizadoNoTotalPrevisto)
{
    struct Caso {
        const char* nome;
        QVector<QPair<double, double>> linhas;
        QStringList fatias; // empty: no pie
    };
    const QVector<QPair<double, double>> dez{{100, 10}, {90, 10}, {80, 10}, {70, 10}, {60, 10},
                                             {50, 10},  {40, 10}, {30, 10}, {20, 10}, {10, 4}};
    const Caso casos[] = {
        // Nine rows, "OUTRAS" (its share of the realised total) and the remainder as slice 11,
        // every text a percentage; the seventh slice takes colour 0.
        {"dez linhas", dez,
         {"R1=10|1,82 %|1", "R2=10|1,82 %|2", "R3=10|1,82 %|3", "R4=10|1,82 %|4", "R5=10|1,82 %|5", "R6=10|1,82 %|6",
          "R7=10|1,82 %|0", "R8=10|1,82 %|8", "R9=10|1,82 %|9", "OUTRAS=4|4,26 %|10", "PRODUÇÃO A EFETUAR=456|82,91 %|11"}},
        // Realised above plan counts with its planned quantity; the text divides by the planned total.
        {"acima do previsto", {{10, 30}, {40, 20}}, {"R2=20|40,00 %|1", "R1=10|60,00 %|2", "PRODUÇÃO A EFETUAR=0|0 %|3"}},
        // The remainder follows the last row's slice.
        {"resto", {{50, 10}, {50, 15}, {100, 0}}, {"R1=10|5,00 %|1", "R2=15|7,50 %|2", "PRODUÇÃO A EFETUAR=175|87,50 %|3"}},
        {"um realizado", {{50, 10}, {50, 0}}, {}},
        {"previsto total zero", {{0, 10}, {0, 15}}, {}},
    };
    for (const Caso& c : casos) {
        const DadosGrafico d = MontaGrafico(Pedido(c.linhas));
        EXPECT_EQ(d.pizza, !c.fatias.isEmpty()) << c.nome;
        EXPECT_EQ(Fatias(d), c.fatias) << c.nome;
    }
}

TEST(GraficoProducao, RecusaSemPrevistoETitulos)
{
    const DadosGrafico d = MontaGrafico(Pedido({{0, 5}, {0, 7}}));
    EXPECT_EQ(d.mensagem, kMsgDadosGrafico);
    EXPECT_FALSE(d.colunas);
    EXPECT_FALSE(d.pizza);
    struct Caso {
        const char* chamador;
        bool pizza, detalhado;
        const char* titulo;
    };
    for (const Caso& c : {Caso{"frmMovSFCPoc", false, true, "% Realizado/Previsto por Itens na Família de Materiais"},
                          Caso{"frmMovSFCPoc", false, false, "% Realizado/Previsto por Família de Materiais"},
                          Caso{"frmMovSFCPoc", true, true, "% Realizado por Itens/Total Previsto na Família de Materiais"},
                          Caso{"frmMovSFCPoc", true, false, "% Realizado por Família de Materiais/Total Previsto"},
                          Caso{"frmMovSFCPoa", false, true, "% Realizado/Previsto por Itens na Aplicação"},
                          Caso{"frmMovSFCPoa", false, false, "% Realizado/Previsto por Aplicação"},
                          Caso{"frmMovSFCPoa", true, true, "% Realizado por Itens/Total Previsto na Aplicação"},
                          Caso{"frmMovSFCPoa", true, false, "% Realizado por Aplicação/Total Previsto"},
                          Caso{"frmOutro", true, false, ""}})
        EXPECT_EQ(TituloGrafico(QString::fromLatin1(c.chamador), c.pizza, c.detalhado), QString::fromUtf8(c.titulo))
            << c.chamador << c.pizza << c.detalhado;
}

TEST(JanelaGrafico, UmaJanelaRedesenhadaAImpressaoEARecusa)
{
    BancoTeste t;
    FormBase chamador(t.ctx(), u"frmMovSFCPoc"_s, u"Chamador"_s);
    frmConPGraf* j = frmConPGraf::mostra(&chamador, Pedido({{100, 40}, {50, 60}}));
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->windowTitle(), u"Acompanhamento da Produção por Família de Materiais"_s);
    EXPECT_EQ(j->cmdColuna()->toolTip(), u"Grafico de Colunas"_s);
    EXPECT_EQ(j->cmdLinha()->toolTip(), u"Grafico de Linhas"_s);
    EXPECT_EQ(j->cmdFim()->text(), u"&Voltar"_s);
    // The pie first, when there is one; the bars on their button.
    EXPECT_TRUE(j->pizzaMostrada());
    EXPECT_EQ(j->linhaTitulo()->text(), u"% Realizado por Família de Materiais/Total Previsto"_s);
    const QPointer<QChart> pizza = j->grpConsulta()->chart();
    j->cmdColuna()->click();
    EXPECT_FALSE(j->pizzaMostrada());
    EXPECT_EQ(j->grpConsulta()->chart()->series().size(), 1);
    EXPECT_TRUE(pizza.isNull()) << "the chart drawn before is deleted with its view";
    // A second request redraws the same window: one row with realised production, the bars first.
    GraficoProducao g = Pedido({{30, 10}, {20, 0}}, u"frmMovSFCPoa"_s);
    g.titulo = u"Acompanhamento da Produção por Aplicação"_s;
    EXPECT_EQ(frmConPGraf::mostra(&chamador, g), j);
    EXPECT_EQ(j->windowTitle(), g.titulo);
    EXPECT_FALSE(j->cmdLinha()->isEnabled());
    EXPECT_FALSE(j->pizzaMostrada());
    EXPECT_EQ(j->linhaTitulo()->text(), u"% Realizado/Previsto por Aplicação"_s);
    // A double-click prints the chart in portrait.
    const QString pdf = QDir(t.pasta()).filePath(u"grafico.pdf"_s);
    auto anterior = plat::defineRespondedorImpressao([&](plat::EscolhaImpressao& e) {
        e.orientacao = plat::Retrato;
        e.arquivoPdf = pdf;
        return true;
    });
    QTest::mouseDClick(j->grpConsulta()->viewport(), Qt::LeftButton);
    plat::defineRespondedorImpressao(anterior);
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    // No row with planned production: the refusal, both buttons off, nothing drawn.
    MensagensGravadas m;
    frmConPGraf::mostra(&chamador, Pedido({{0, 5}, {0, 7}}));
    EXPECT_EQ(m.textos(), QStringList{kMsgDadosGrafico});
    EXPECT_FALSE(j->cmdColuna()->isEnabled() || j->cmdLinha()->isEnabled());
    EXPECT_TRUE(j->grpConsulta()->chart()->series().isEmpty());
    // "&Voltar" closes it; the next request opens a new one.
    j->cmdFim()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmConPGraf::aberta(), nullptr);
}

TEST(JanelaGrafico, TextosDaPizzaUmForaDoOutroEOsSemLugarNaLegenda)
{
    BancoTeste t;
    FormBase chamador(t.ctx(), u"frmMovSFCPoc"_s, u"Chamador"_s);
    // Ten thin slices side by side and one wide remainder; then a window too low for them all.
    QVector<QPair<double, double>> linhas;
    for (int i = 0; i < 12; ++i)
        linhas << qMakePair(1000.0 - i, 1.0 + i);
    frmConPGraf* j = frmConPGraf::mostra(&chamador, Pedido(linhas));
    ASSERT_TRUE(j && j->pizzaMostrada());
    j->grpConsulta()->setMinimumSize(0, 0);
    int naLegendaNoMenor = 0;
    for (const QSize tamanho : {QSize(900, 520), QSize(900, 200)}) {
        j->resize(tamanho);
        j->show();
        QCoreApplication::processEvents();
        QChart* chart = j->grpConsulta()->chart();
        QVector<std::pair<QString, QRectF>> textos;
        for (QGraphicsItem* item : chart->childItems())
            if (auto* x = dynamic_cast<QGraphicsSimpleTextItem*>(item))
                textos.append({x->text(), x->sceneBoundingRect()});
        ASSERT_FALSE(textos.isEmpty());
        for (int a = 0; a < textos.size(); ++a)
            for (int b = a + 1; b < textos.size(); ++b)
                EXPECT_FALSE(textos[a].second.intersects(textos[b].second))
                    << textos[a].first.toStdString() << " / " << textos[b].first.toStdString();
        // Each slice's text once: beside the slice or after its row in the legend.
        const auto marcas = chart->legend()->markers();
        ASSERT_EQ(marcas.size(), j->dados().fatias.size());
        int vistos = 0;
        for (int i = 0; i < marcas.size(); ++i) {
            const FatiaPizza& f = j->dados().fatias[i];
            const bool naLegenda = marcas[i]->label() == f.rotulo + u" - "_s + f.texto;
            EXPECT_TRUE(naLegenda || marcas[i]->label() == f.rotulo) << marcas[i]->label().toStdString();
            vistos += naLegenda ? 1 : 0;
        }
        EXPECT_EQ(vistos + textos.size(), marcas.size());
        naLegendaNoMenor = vistos;
    }
    EXPECT_GT(naLegendaNoMenor, 0) << "a window too low for every text sends some to the legend";
    j->cmdFim()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
