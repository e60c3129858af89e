#include "support/Fixture.h"

#include "common/quadro/Grade.h"
#include "common/quadro/GradeDeclarada.h"
#include "common/quadro/GradeUtil.h"
#include "common/quadro/LarguraTexto.h"
#include "platform/AreaTransferencia.h"
#include "platform/Erro.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>
#include <QFontMetricsF>
#include <QStyle>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

using namespace Qt::Literals::StringLiterals;

using namespace qor;

namespace {

// A 4 x 4 grid: header row and rows "r<l>c<c>".
void Preenche(Grade& g, int colunas = 4, int dados = 3)
{
    g.setColunas(colunas);
    g.setLinhas(1);
    for (int c = 0; c < colunas; ++c)
        g.setTexto(0, c, u"H%1"_s.arg(c));
    for (int l = 1; l <= dados; ++l) {
        QStringList t;
        for (int c = 0; c < colunas; ++c)
            t << u"r%1c%2"_s.arg(l).arg(c);
        g.adicionaLinha(t);
    }
}

// Data rows 1..dados get a record with "OP" = "op<l>".
void DefineRegistros(Grade& g, int dados)
{
    for (int l = 1; l <= dados; ++l) {
        Registro r;
        r.define("OP", u"op%1"_s.arg(l));
        g.defineRegistro(l, r);
    }
}

} // namespace

TEST(Grade, LinhasAlemDoLimiteLevantamErroSeteEGuardamOQueFoiCarregado)
{
    Grade g;
    g.setLimiteLinhas(3);
    g.setColunas(2);
    g.setLinhas(1);
    g.adicionaLinha({"a", "1"});
    g.adicionaLinha({"b", "2"});
    try {
        g.adicionaLinha({"c", "3"});
        FAIL() << "no capacity error";
    } catch (const plat::Erro& e) {
        EXPECT_EQ(e.numero(), plat::ErroCapacidade);
    }
    EXPECT_EQ(g.linhas(), 3);
    EXPECT_EQ(g.texto(2, 0), "b");
    EXPECT_THROW(g.setLinhas(10), plat::Erro);
}

TEST(Grade, OrdenacaoGenericaPorCabecalhoAlternaDirecao)
{
    Grade g;
    bool alterna = false;
    g.defineAlternancia(&alterna);
    g.setColunas(2);
    g.setLinhas(1);
    g.setTexto(0, 0, "Código");
    g.adicionaLinha({"b", "10"});
    g.adicionaLinha({"A", "9"});
    g.adicionaLinha({"c", "1.234,50"});
    g.adicionaLinha({"a", "-2"});

    auto coluna = [&](int c) {
        QStringList r;
        for (int l = 1; l < g.linhas(); ++l)
            r << g.texto(l, c);
        return r;
    };
    QSignalSpy clique(&g, &Grade::cliqueCabecalho);
    Q_EMIT g.horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(coluna(1), QStringList({"-2", "9", "10", "1.234,50"})) << "numbers sort as numbers";
    EXPECT_TRUE(alterna);
    Q_EMIT g.horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(coluna(0), QStringList({"c", "b", "a", "A"})) << "descending, case ignored, ties keep order";
    EXPECT_FALSE(alterna);
    EXPECT_EQ(clique.count(), 2);
    EXPECT_EQ(g.texto(0, 0), "Código") << "the header row never moves";
    EXPECT_EQ(g.coluna(), 0);
}

TEST(GradeDeclarada, CadaColunaOrdenaNoSeuSentidoDoPrimeiroCliqueEEmpatesMantemAOrdem)
{
    // Code and name by their own text, quantity and balance by the row's value; the name
    // declares ascending, the balance descending for the first click.
    const ColunasConsulta colunas = {
        ColunaConsulta::texto(u"Código"_s, u"COD"_s),
        ColunaConsulta::texto(u"Nome"_s, u"NOME"_s).primeiroClique(PrimeiroClique::Ascendente),
        ColunaConsulta::numero(u"Qtde"_s, u"QTDE"_s).ordenadaPeloValor(),
        ColunaConsulta::numero(u"Saldo"_s, u"SALDO"_s)
            .ordenadaPeloValor()
            .primeiroClique(PrimeiroClique::Descendente),
    };
    struct Linha {
        const char *cod, *nome;
        double qtde, saldo;
    };
    const Linha linhas[] = {{"B", "b", 10, 5}, {"A", "a", 2, 7}, {"C", "a", 10, 5}, {"A", "c", 1, 7}};
    struct Caso {
        int coluna;
        bool ascendenteAntes, alterna;
        QStringList ordem; // code and name of each row after the click
    };
    const Caso casos[] = {
        {0, false, false, {"C a", "B b", "A a", "A c"}},
        {0, false, true, {"A a", "A c", "B b", "C a"}},
        {0, true, false, {"A a", "A c", "B b", "C a"}},
        {1, false, false, {"A a", "C a", "B b", "A c"}},
        {1, false, true, {"A c", "B b", "A a", "C a"}},
        {2, false, false, {"A c", "A a", "B b", "C a"}},
        {2, false, true, {"B b", "C a", "A a", "A c"}},
        {3, false, false, {"A a", "A c", "B b", "C a"}},
        {3, true, false, {"A a", "A c", "B b", "C a"}},
        {3, false, true, {"B b", "C a", "A a", "A c"}},
    };
    for (const Caso& c : casos) {
        Grade g;
        CabecalhoDeclarado(g, colunas);
        for (const Linha& l : linhas) {
            g.adicionaLinha({l.cod, l.nome, QString::number(l.qtde), QString::number(l.saldo)});
            Registro r;
            r.define(u"QTDE"_s, l.qtde);
            r.define(u"SALDO"_s, l.saldo);
            g.defineRegistro(g.linhas() - 1, r);
        }
        bool alterna = c.alterna;
        OrdenaDeclarada(g, colunas, c.coluna, alterna, c.ascendenteAntes);
        QStringList ordem;
        for (int l = 1; l < g.linhas(); ++l)
            ordem << g.texto(l, 0) + QLatin1Char(' ') + g.texto(l, 1);
        EXPECT_EQ(ordem, c.ordem) << "column " << c.coluna << " switch " << c.alterna << " ascending first "
                                  << c.ascendenteAntes;
        EXPECT_NE(alterna, c.alterna) << "every sort flips the switch";
    }
}

TEST(Grade, FormatoCelulasELarguras)
{
    Grade g;
    g.setFormato("<Código|^Qtde|>Valor");
    EXPECT_EQ(g.colunas(), 3);
    EXPECT_EQ(g.texto(0, 1), "Qtde");
    EXPECT_EQ(g.alinhamentoColuna(0), AlinEsquerda);
    EXPECT_EQ(g.alinhamentoColuna(2), AlinDireita);
    EXPECT_EQ(g.alinhamento(0, 0), 0) << "a cell without its own code reads 0";
    g.adicionaLinha({"X"});
    g.setNegrito(1, 0, true);
    g.setCorTexto(1, 1, QColor(255, 0, 0));
    g.setAlinhamento(1, 2, 7);
    EXPECT_TRUE(g.negrito(1, 0));
    EXPECT_EQ(g.corTexto(1, 1), QColor(255, 0, 0));
    EXPECT_EQ(g.corTexto(1, 0), g.corNormal());
    EXPECT_EQ(g.alinhamento(1, 2), 7);
    // Text and background colours of a cell are set apart and move with the row when it sorts.
    g.adicionaLinha({"A"});
    g.setCorFundo(1, 1, QColor(0, 0, 255));
    g.setCorFundo(2, 1, QColor(0, 0, 255));
    g.setCorTexto(2, 1, QColor(0, 128, 0));
    g.setCorTexto(2, 1, g.corNormal());
    g.ordena(0, false);
    EXPECT_EQ(g.texto(1, 0), "A");
    EXPECT_EQ(g.corTexto(1, 1), g.corNormal());
    EXPECT_EQ(g.corFundo(1, 1), QColor(0, 0, 255));
    EXPECT_EQ(g.corTexto(2, 1), QColor(255, 0, 0));
    EXPECT_EQ(g.corFundo(2, 1), QColor(0, 0, 255));
    EXPECT_FALSE(g.corFundo(2, 0).isValid());
    g.setLargura(1, 0);
    EXPECT_TRUE(g.isColumnHidden(1));
    g.setLargura(1, 1500);
    EXPECT_FALSE(g.isColumnHidden(1));
    EXPECT_EQ(g.largura(1), 1500);
    EXPECT_THROW(g.setTexto(5, 0, "x"), plat::Erro);
}

TEST(GradeUtil, AjustaCelulaSoAlargaEDeixaACelulaAtual)
{
    Grade g;
    g.setColunas(3);
    g.setLinhas(2);
    OcultaColunas(g, 3);
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(g.largura(c), 0);

    AjustaCelula(g, 1, 2, 1, QString());
    const int doisBrancos = g.largura(2);
    EXPECT_GT(doisBrancos, 0) << "an empty text gives a hidden column the width of two blanks";
    EXPECT_EQ(g.largura(0), 0);

    AjustaCelula(g, 0, 1, 1, "Descrição longa do item");
    const int larga = g.largura(1);
    AjustaCelula(g, 1, 1, 7, "curto");
    EXPECT_EQ(g.largura(1), larga) << "never narrowed";
    EXPECT_EQ(g.linha(), 1);
    EXPECT_EQ(g.coluna(), 1);
    EXPECT_EQ(g.alinhamento(1, 1), 7);

    Grade t;
    t.setColunas(3);
    CopiaLarguras(g, t, 2);
    EXPECT_EQ(t.largura(0), 0);
    EXPECT_EQ(t.largura(1), larga);
    EXPECT_EQ(t.largura(2), Grade::kLarguraPadrao);
}

// Columns sized to what they hold as drawn: a bold key and a heading longer than its cells
// whole, the elastic description taking the free width, and giving way (the only column cut)
// when the others need more than the grid has.
TEST(GradeUtil, AjustaColunasAoQueMostramEAElasticaCede)
{
    Grade g;
    g.resize(600, 200);
    g.setColunas(4);
    g.setLinhas(1);
    for (int c = 0; c < 4; ++c)
        g.setTexto(0, c, QStringList{"Aplicação", "OP", "Qtd. Realizada", "Descrição"}[c]);
    g.adicionaLinha({"EXPORTACAO-0001   ", "0000000012", "1,000", "Peça"});
    g.adicionaLinha({"A", "0000000013", "12.345,000", "Peça torneada"});
    for (int l = 1; l <= 2; ++l)
        for (int c = 0; c < 2; ++c)
            g.setNegrito(l, c, true);
    // Widths as a fill in the normal face would leave them.
    for (int c = 0; c < 4; ++c)
        g.setLargura(c, g.twipsDePixels(g.pixelsTexto(1, g.texto(1, c))));
    g.setLargura(2, 15);

    auto inteiras = [&g](int ate) {
        for (int c = 0; c < ate; ++c)
            for (int l = 0; l < g.linhas(); ++l)
                EXPECT_GE(g.columnWidth(c), g.pixelsCelula(l, c)) << l << " " << c;
    };
    AjustaColunas(g, 3);
    inteiras(4);
    EXPECT_GT(g.pixelsCelula(1, 0), g.pixelsTexto(1, g.texto(1, 0))) << "bold is wider";
    EXPECT_EQ(g.largura(0) + g.largura(1) + g.largura(2) + g.largura(3), g.larguraTwips() - 400);

    // A scaled font (the forms grow theirs with the screen) draws with fractional widths.
    QFont escalada = g.font();
    escalada.setPointSizeF(escalada.pointSizeF() * 1.13);
    g.setFont(escalada);
    AjustaColunas(g, 3);
    const int margens = 2 * (g.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &g) + 1) + 1;
    for (int l = 1; l < g.linhas(); ++l)
        for (int c = 0; c < 3; ++c) {
            QFont f = escalada;
            f.setBold(g.negrito(l, c));
            EXPECT_LE(QFontMetricsF(f).horizontalAdvance(g.texto(l, c).trimmed()) + margens, g.columnWidth(c)) << l << " " << c;
        }

    // A narrow grid: the description gives way, the others stay whole; its shorter text is
    // still shown whole, reaching into the scroll bar's margin.
    g.resize(g.columnWidth(0) + g.columnWidth(1) + g.columnWidth(2) + 60, 200);
    AjustaColunas(g, 3);
    inteiras(3);
    EXPECT_LT(g.columnWidth(3), g.pixelsCelula(2, 3));
    EXPECT_GE(g.columnWidth(3), g.pixelsCelula(1, 3));
    EXPECT_LE(g.largura(0) + g.largura(1) + g.largura(2) + g.largura(3), g.larguraTwips());
    // No room even for that: the description keeps its width rather than vanish.
    const int descricao = g.largura(3);
    g.resize(100, 200);
    AjustaColunas(g, 3);
    EXPECT_EQ(g.largura(3), descricao);
}

// The elastic column reaches into the scroll bar's margin only to show a text whole.
TEST(GradeUtil, ElasticaUsaAMargemSoParaMostrarTudo)
{
    Grade g;
    g.setColunas(2);
    g.setLinhas(1);
    g.setTexto(0, 0, u"Item"_s);
    g.setTexto(0, 1, u"Descrição"_s);
    g.adicionaLinha({"PA-00001", "Barra redonda aço 1045 50mm - 001"});
    AjustaColunas(g);
    const int item = g.columnWidth(0), texto = g.pixelsCelula(1, 1);
    // Wide enough only with part of the margin: the text is shown whole.
    g.resize(item + texto + 2 * g.frameWidth() + 4, 200);
    AjustaColunas(g, 1);
    EXPECT_GE(g.columnWidth(1), texto);
    EXPECT_GT(g.largura(0) + g.largura(1), g.larguraTwips() - 400);
    // Narrower still: cut anyway, so the margin stays.
    g.resize(item + texto / 2, 200);
    AjustaColunas(g, 1);
    EXPECT_EQ(g.largura(0) + g.largura(1), g.larguraTwips() - 400);

    // A longer text that no width of the grid shows whole does not keep a shorter one cut when
    // part of the margin would show it.
    g.adicionaLinha({"PA-00002", "Barra redonda aço 1045 50mm - 002 com rosca nas duas pontas"});
    g.resize(item + texto + 2 * g.frameWidth() + 4, 200);
    AjustaColunas(g, 1);
    EXPECT_LT(g.columnWidth(1), g.pixelsCelula(2, 1));
    EXPECT_GE(g.columnWidth(1), texto);
}

// Rows inserted under a row: the rows below keep their cells, bold and records.
TEST(Grade, LinhaInseridaEmpurraAsDeBaixoComRegistroEEstilo)
{
    Grade g;
    Preenche(g, 2, 2);
    DefineRegistros(g, 2);
    g.setNegrito(2, 0, true);
    g.insereLinha(2, {"d1", "x"});
    g.insereLinha(3);
    g.insereLinha(9, {"fim"});
    EXPECT_EQ(g.linhas(), 6);
    EXPECT_EQ((QStringList{g.texto(1, 0), g.texto(2, 0), g.texto(3, 0), g.texto(4, 0), g.texto(5, 0)}),
              (QStringList{"r1c0", "d1", "", "r2c0", "fim"}));
    EXPECT_TRUE(g.registro(2).vazio());
    EXPECT_TRUE(g.registro(3).vazio());
    EXPECT_EQ(g.registro(4).texto("OP"), "op2");
    EXPECT_EQ(g.registro(1).texto("OP"), "op1");
    EXPECT_TRUE(g.negrito(4, 0));
    EXPECT_FALSE(g.negrito(2, 0));
    EXPECT_EQ(g.model()->rowCount(), 5);
}

// A long list cut to a few rows (a new query) sets its old rows aside to be freed later: the
// rows kept, the rows grown again before and after the event loop's turn and a second cut in
// between show nothing of the old rows, their texts, styles or records.
TEST(Grade, LinhasCortadasDeUmaListaLongaNaoVoltam)
{
    Grade g;
    Preenche(g, 2, 3000);
    DefineRegistros(g, 3000);
    g.setNegrito(5, 0, true);
    const auto velhas = [&g] {
        int n = 0;
        for (int l = 3; l < g.linhas(); ++l)
            n += !g.texto(l, 0).isEmpty() || !g.registro(l).vazio() || g.negrito(l, 0);
        return n;
    };
    for (const bool turno : {false, true}) {
        SCOPED_TRACE(turno);
        g.setLinhas(3);
        EXPECT_EQ(g.linhas(), 3);
        EXPECT_EQ(g.texto(2, 0), "r2c0");
        EXPECT_EQ(g.registro(2).texto("OP"), "op2");
        if (turno)
            QCoreApplication::processEvents();
        g.setLinhas(2500);
        EXPECT_EQ(velhas(), 0);
        EXPECT_EQ(g.model()->rowCount(), 2499);
        for (int l = 3; l < 2500; ++l)
            g.setTexto(l, 0, u"n%1"_s.arg(l));
    }
    g.setLinhas(1200);
    g.setLinhas(3);
    QCoreApplication::processEvents();
    EXPECT_EQ((QStringList{g.texto(1, 0), g.texto(2, 0)}), (QStringList{"r1c0", "r2c0"}));
    g.setLinhas(1200);
    EXPECT_EQ(velhas(), 0);
}

TEST(GradeUtil, CopiaSelecaoPulaColunaOcultaEIgnoraADirecaoDaSelecao)
{
    Grade g;
    Preenche(g);
    g.setLargura(1, 0);

    struct Caso {
        int linha, coluna, linhaSel, colunaSel;
        int fixas;
        const char* esperado;
    };
    const Caso casos[] = {
        {2, 2, 2, 2, 0, "r2c2\t\r"},
        {1, 0, 2, 2, 0, "r1c0\tr1c2\t\rr2c0\tr2c2\t\r"},
        {2, 2, 1, 0, 0, "r1c0\tr1c2\t\rr2c0\tr2c2\t\r"},
        {3, 3, 3, 2, 1, "r3c0\tr3c2\tr3c3\t\r"},
        {0, 0, 0, 3, 0, "H0\tH2\tH3\t\r"},
    };
    for (const Caso& c : casos) {
        g.setColunasFixas(c.fixas);
        g.setCelulaAtual(c.linha, c.coluna);
        g.setLinhaSel(c.linhaSel);
        g.setColunaSel(c.colunaSel);
        EXPECT_EQ(TextoSelecao(g), QString::fromLatin1(c.esperado)) << c.linha << "," << c.coluna;
    }
    g.setColunasFixas(0);
    g.setCelulaAtual(1, 3);
    CopiaSelecao(g);
    EXPECT_EQ(plat::TextoAreaTransferencia(), "r1c3\t\r");
}

TEST(GradeUtil, SelecaoFeitaNaVistaChegaAGrade)
{
    Grade g;
    Preenche(g);
    g.resize(600, 300);
    g.show();
    // Drag from (3,2) up to (1,1) in the view: the view's rows are the data rows.
    g.selectionModel()->setCurrentIndex(g.model()->index(0, 1), QItemSelectionModel::NoUpdate);
    g.selectionModel()->select(QItemSelection(g.model()->index(0, 1), g.model()->index(2, 2)),
                               QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(g.linha(), 1);
    EXPECT_EQ(g.coluna(), 1);
    EXPECT_EQ(g.linhaSel(), 3);
    EXPECT_EQ(g.colunaSel(), 2);
    EXPECT_EQ(TextoSelecao(g), "r1c1\tr1c2\t\rr2c1\tr2c2\t\rr3c1\tr3c2\t\r");
    plat::CopiaParaAreaTransferencia("antes");
    QTest::keyClick(&g, Qt::Key_F2);
    EXPECT_EQ(plat::TextoAreaTransferencia(), TextoSelecao(g)) << "F2 on the grid copies its selection";
}

TEST(Grade, SegundaLinhaFixaFicaNoCabecalhoAoRolar)
{
    Grade g;
    g.resize(400, 200);
    g.setColunas(2);
    g.setLinhas(2);
    g.setLinhasFixas(2);
    g.setTexto(0, 0, u"Família"_s);
    g.setTexto(1, 0, u"Produto"_s);
    g.setTexto(1, 1, u"Consumo"_s);
    for (int l = 0; l < 200; ++l)
        g.adicionaLinha({u"P%1"_s.arg(l), QString::number(l)});
    g.show();
    const int umaLinha = g.fontMetrics().height();
    EXPECT_GE(g.horizontalHeader()->height(), 2 * umaLinha);

    g.setCelulaAtual(g.linhas() - 1, 0);
    g.scrollTo(g.currentIndex());
    QCoreApplication::processEvents();
    // The view's rows are the data rows only, and the last one is in sight; the heading rows
    // are drawn by the header above them.
    EXPECT_EQ(g.model()->rowCount(), 200);
    const QModelIndex topo = g.indexAt(QPoint(1, 1));
    ASSERT_TRUE(topo.isValid());
    EXPECT_NE(g.model()->data(topo).toString(), u"Produto"_s);
    EXPECT_EQ(g.currentIndex().row() + g.linhasFixas(), g.linhas() - 1);
    EXPECT_EQ(g.texto(1, 1), u"Consumo"_s);

    // Back to one fixed row: the second heading row becomes a data row again.
    g.setLinhasFixas(1);
    EXPECT_EQ(g.model()->rowCount(), 201);
    EXPECT_EQ(g.model()->data(g.model()->index(0, 0)).toString(), u"Produto"_s);
    EXPECT_LT(g.horizontalHeader()->sizeHint().height(), 2 * umaLinha);
}

TEST(GradeUtil, CodigosCompletadosComBrancosECabecalhosCabemInteirosNaColunaAjustada)
{
    // Fixed-width codes arrive padded; headings have the header's own margins.
    Grade g;
    g.setColunas(2);
    g.setLinhas(1);
    OcultaColunas(g, 2);
    const QStringList titulos{u"Código Iter"_s, u"Descrição"_s};
    for (int c = 0; c < 2; ++c) {
        AjustaCelula(g, 0, c, AlinEsquerda, titulos[c]);
        g.setTexto(0, c, titulos[c]);
    }
    for (const QString& codigo : {u"PA-0001         "_s, u"EXPORTACAO    "_s}) {
        g.adicionaLinha({codigo, u"x"_s});
        AjustaCelula(g, g.linhas() - 1, 0, AlinEsquerda, codigo.trimmed());
    }
    for (int l = 0; l < g.linhas(); ++l)
        for (int c = 0; c < 2; ++c) {
            EXPECT_LE(g.pixelsCelula(l, c), g.columnWidth(c)) << l << " " << c;
            const QVariant mostrado = l == 0 ? g.model()->headerData(c, Qt::Horizontal, Qt::DisplayRole)
                                             : g.model()->data(g.model()->index(l - 1, c), Qt::DisplayRole);
            EXPECT_EQ(mostrado.toString(), g.texto(l, c).trimmed()) << "drawn without its trailing blanks";
        }
    EXPECT_EQ(g.texto(1, 0), u"PA-0001         "_s) << "the cell keeps its text";
}

TEST(GradeUtil, IgualaLargurasDaAsDuasGradesAMaiorEMantemAOcultaOculta)
{
    Grade g, t;
    g.setColunas(3);
    t.setColunas(3);
    const int larguras[][2] = {{0, 900}, {1500, 600}, {700, 1200}};
    for (int c = 0; c < 3; ++c) {
        g.setLargura(c, larguras[c][0]);
        t.setLargura(c, larguras[c][1]);
    }
    IgualaLarguras(g, t, 3);
    const int esperadas[] = {0, 1500, 1200};
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(g.largura(c), esperadas[c]) << c;
        EXPECT_EQ(t.largura(c), esperadas[c]) << c;
    }
}

TEST(Grade, EnterNumaLinhaDeListaDeEscolhaRespondeComoDuploClique)
{
    for (const bool escolhe : {true, false}) {
        Grade g;
        Preenche(g);
        g.setLinhasFixas(1);
        g.defineEnterEscolhe(escolhe);
        QSignalSpy duplo(&g, &Grade::duploClique);
        g.setCelulaAtual(2, 1);
        QTest::keyClick(&g, Qt::Key_Return);
        QTest::keyClick(&g, Qt::Key_Enter, Qt::KeypadModifier);
        ASSERT_EQ(duplo.size(), escolhe ? 2 : 0);
        if (escolhe) {
            EXPECT_EQ(duplo.at(0), (QVariantList{2, 1}));
        }
    }
}


// Records made row by row share their names: each keeps its own values, a name one row adds
// is absent from the others (made before or after it), and an invalid value reads as absent.
TEST(Registro, LinhasQueNomeiamOsMesmosValoresGuardamCadaUmOsSeus)
{
    std::vector<Registro> linhas;
    for (int i = 0; i < 4; ++i) {
        Registro r;
        r.define(u"OP"_s, u"op%1"_s.arg(i));
        if (i == 1)
            r.define(u"Nota"_s, u"recusada"_s);
        r.define(u"Qtd"_s, double(i) + 0.5);
        linhas.push_back(r);
    }
    // The same names in another order, and a copy changed after it was made.
    Registro invertido{{u"OP"_s, u"opX"_s}, {u"Qtd"_s, 9.0}};
    Registro copia = linhas[0];
    copia.define(u"OP"_s, u"mudou"_s);
    copia.define(u"Nota"_s, QVariant());
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(linhas[i].texto(u"OP"_s), u"op%1"_s.arg(i));
        EXPECT_EQ(linhas[i].numero(u"Qtd"_s), i + 0.5);
        EXPECT_EQ(linhas[i].contem(u"Nota"_s), i == 1) << i;
        EXPECT_FALSE(linhas[i].contem(u"op"_s)) << "names keep their letter case";
    }
    EXPECT_EQ(invertido.texto(u"OP"_s), u"opX"_s);
    EXPECT_EQ(invertido.numero(u"Qtd"_s), 9.0);
    EXPECT_FALSE(invertido.contem(u"Nota"_s));
    EXPECT_EQ(copia.texto(u"OP"_s), u"mudou"_s);
    EXPECT_FALSE(copia.contem(u"Nota"_s));
    EXPECT_EQ(copia.numero(u"Qtd"_s), 0.5);
    EXPECT_TRUE(Registro().vazio());
    EXPECT_TRUE(Registro({{u"X"_s, QVariant()}}).vazio());
    EXPECT_FALSE(linhas[3].vazio());
    EXPECT_EQ(linhas[3].valor(u"Nota"_s), QVariant());
    // A name as long as the one at its place in the shared table is not taken for it.
    Registro outro;
    outro.define(u"OP"_s, u"opY"_s);
    outro.define(u"Ref"_s, 7.0);
    EXPECT_FALSE(outro.contem(u"Qtd"_s));
    EXPECT_EQ(outro.numero(u"Ref"_s), 7.0);
    EXPECT_EQ(linhas[0].numero(u"Qtd"_s), 0.5);
    // Names made afresh for each value (a text freed before the next of its size is made) and
    // names set again by one constant each keep their own place.
    const QString constante = u"Fixo"_s;
    Registro refeito;
    for (int i = 0; i < 9; ++i) {
        refeito.define(u"N%1"_s.arg(i % 3), i);
        refeito.define(constante, -i);
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(refeito.numero(u"N%1"_s.arg(i)), 6 + i) << i;
    EXPECT_EQ(refeito.numero(constante), -8.0);
}

// A data cell keeps its measure only while its text, face and the grid's font stay: each
// change measures it anew, as drawn; a fixed row is measured with the header's margins.
TEST(Grade, MedidaDaCelulaSegueTextoFaceEFonte)
{
    Grade g;
    g.setColunas(1);
    g.setLinhas(1);
    g.setTexto(0, 0, u"Descrição"_s);
    g.adicionaLinha({u"curto"_s});
    g.adicionaLinha({u"curto"_s});
    auto confere = [&g](const char* passo) {
        for (int l = 0; l < g.linhas(); ++l)
            EXPECT_EQ(g.pixelsCelula(l, 0), g.pixelsTexto(l, g.texto(l, 0), g.negrito(l, 0))) << passo << " row " << l;
        int maior = 0;
        for (int l = 0; l < g.linhas(); ++l)
            maior = std::max(maior, g.pixelsTexto(l, g.texto(l, 0), g.negrito(l, 0)));
        EXPECT_EQ(g.pixelsColuna(0), maior) << passo;
    };
    confere("measured");
    g.setTexto(1, 0, u"um texto bem mais longo   "_s);
    confere("text");
    g.setNegrito(2, 0, true);
    confere("bold");
    g.anotaPixels(0, 0, 1);
    confere("a fixed row keeps no measure");
    QFont maior = g.font();
    maior.setPointSizeF(maior.pointSizeF() * 1.5);
    g.setFont(maior);
    confere("font");
}

// A text measured by its form (digits as "0") is exactly as wide as measured itself, in a font
// whose digits are alike and in fonts where they are not ("11" kerns in the Liberation faces);
// beside letters that kern, a tab, other scripts' digits, blanks. A form measured once serves
// every text of that form when the grid's digits are alike.
TEST(LarguraTextos, TextoMedidoPelaFormaTemALarguraDeleMesmo)
{
    const Grade g;
    QFont negrito = g.font();
    negrito.setBold(true);
    QFont serifa(u"Liberation Serif"_s);
    serifa.setPointSizeF(9);
    QFont estreita(u"Liberation Sans Narrow"_s);
    estreita.setPointSizeF(11);
    estreita.setBold(true);
    const QStringList textos = {u"00.000,000"_s, u"22.222,222"_s, u"11.111,111"_s,
                                u"-0,125"_s,     u"17/12/2026"_s, u"11/11/2011"_s,
                                u"PA-0001"_s,    u"PA-1111"_s,    u"EV0000123456"_s,
                                u"AV1"_s,        u"To 2 To"_s,    u"ffi 10 ffl"_s,
                                u"1\t2"_s,       u"7\t7"_s,       u"  12  "_s,
                                u"Ação 45º"_s,   u"١٢٣ 12"_s,     u"12 אב 34"_s,
                                u"1"_s,          u"Sem dígitos"_s};
    for (const QFont& f : {g.font(), negrito, serifa, estreita}) {
        LarguraTextos larguras(f);
        const QFontMetricsF m(f);
        for (int volta = 0; volta < 2; ++volta)
            for (const QString& t : textos)
                EXPECT_EQ(larguras(t), m.horizontalAdvance(t)) << f.toString().toStdString() << " '" << t.toStdString() << "'";
    }
    const QFontMetricsF m(g.font());
    bool alike = true;
    for (char d = '1'; d <= '9'; ++d)
        alike = alike && m.horizontalAdvance(QLatin1Char(d)) == m.horizontalAdvance(QLatin1Char('0'));
    if (!alike)
        GTEST_SKIP() << "the grid's digits differ in width";
    LarguraTextos larguras(g.font());
    for (int i = 1000; i < 2000; ++i)
        larguras(u"%1,%2"_s.arg(i).arg(i % 1000, 3, 10, QLatin1Char('0')));
    EXPECT_EQ(larguras.medidas(), 1);
}

// A declared fill measures each distinct text once and leaves that measure in its cells: the
// measure kept is what the grid needs to draw the cell (padded codes, numbers, dates, a bold
// column), and the columns fitted afterwards show every cell whole.
TEST(GradeDeclarada, PreenchimentoDeixaEmCadaCelulaAMedidaComQueEDesenhada)
{
    teste::BancoTeste t;
    const ColunasConsulta colunas = {
        ColunaConsulta::texto(u"Código"_s, u"COD"_s),
        ColunaConsulta::texto(u"Nome"_s, u"NOME"_s).emNegrito(),
        ColunaConsulta::numero(u"Qtde"_s, u"QTDE"_s, 3),
        ColunaConsulta::data(u"Data"_s, u"DATA"_s),
    };
    Grade g;
    CabecalhoDeclarado(g, colunas);
    auto rs = t.bd().consulta(u"SELECT 'PA-0001         ' AS COD, 'Barra redonda' AS NOME, 12345.5 AS QTDE, '20261215' AS DATA"
        " UNION ALL SELECT 'PA-0001         ', 'Barra', 1, '20260101'"
        " UNION ALL SELECT 'WWWWWWWWWW', 'Barra redonda aço 1045', 0.125, '20261231'"_s);
    ASSERT_EQ(PreencheDeclarada(t.ctx(), g, colunas, rs), 3);
    AjustaColunas(g);
    for (int l = 1; l < g.linhas(); ++l)
        for (int c = 0; c < g.colunas(); ++c) {
            EXPECT_EQ(g.pixelsCelula(l, c), g.pixelsTexto(l, g.texto(l, c), g.negrito(l, c))) << l << " " << c;
            EXPECT_LE(g.pixelsCelula(l, c), g.columnWidth(c)) << l << " " << c;
        }
}

// Rows inserted in one step land where rows inserted one by one from the bottom up would:
// two at one place in their order, one before the first data row, one past the end; the rows
// around keep their texts, bold and records, the new ones take the alignments given. Past the
// cap nothing goes in.
TEST(Grade, LinhasInseridasDeUmaVezFicamOndeUmaAUmaFicariam)
{
    auto monta = [](Grade& g) {
        Preenche(g, 2, 4);
        for (int l = 1; l <= 4; ++l)
            g.defineRegistro(l, Registro{{u"OP"_s, u"op%1"_s.arg(l)}});
        g.setNegrito(3, 0, true);
    };
    Grade umaAUma, deUmaVez;
    monta(umaAUma);
    monta(deUmaVez);
    std::vector<std::pair<int, QStringList>> novas{
        {1, {"t0"}}, {3, {"t1", "x"}}, {3, {"t2"}}, {5, {"t3"}}, {9, {"t4"}}};
    for (auto it = novas.rbegin(); it != novas.rend(); ++it)
        umaAUma.insereLinha(it->first, it->second);
    deUmaVez.insereLinhas(std::move(novas), {-1, AlinDireita});
    ASSERT_EQ(deUmaVez.linhas(), umaAUma.linhas());
    for (int l = 0; l < umaAUma.linhas(); ++l) {
        for (int c = 0; c < 2; ++c) {
            EXPECT_EQ(deUmaVez.texto(l, c), umaAUma.texto(l, c)) << l << " " << c;
            EXPECT_EQ(deUmaVez.negrito(l, c), umaAUma.negrito(l, c)) << l << " " << c;
        }
        EXPECT_EQ(deUmaVez.registro(l).texto("OP"), umaAUma.registro(l).texto("OP")) << l;
        const bool nova = deUmaVez.texto(l, 0).startsWith('t');
        EXPECT_EQ(deUmaVez.alinhamento(l, 1), nova ? int(AlinDireita) : 0) << l;
        EXPECT_EQ(deUmaVez.alinhamento(l, 0), 0) << l;
    }
    deUmaVez.setLimiteLinhas(deUmaVez.linhas() + 1);
    const int antes = deUmaVez.linhas();
    try {
        deUmaVez.insereLinhas({{1, {"a"}}, {2, {"b"}}}, {});
        FAIL() << "no capacity error";
    } catch (const plat::Erro& e) {
        EXPECT_EQ(e.numero(), plat::ErroCapacidade);
    }
    EXPECT_EQ(deUmaVez.linhas(), antes);
}

// Merged headings: in the merging row, from the first merging column on, shown neighbours of
// equal text are one cell (across a hidden column), drawn without the line between them.
TEST(Grade, CabecalhoMescladoJuntaVizinhasDeMesmoTexto)
{
    Grade g;
    g.setColunas(9);
    g.setLinhas(2);
    g.setLinhasFixas(2);
    const char* titulos[] = {"Cód", "Cód", "M", "M", "M", "M", "Total", "Total", "Total"};
    for (int c = 0; c < 9; ++c) {
        g.setTexto(0, c, QString::fromUtf8(titulos[c]));
        g.setTexto(1, c, u"x"_s);
        g.setLargura(c, 1200);
    }
    g.setLargura(5, 0);
    g.setTexto(0, 5, QString());
    g.adicionaLinha({u"1"_s, u"2"_s, u"3"_s});
    const struct {
        int linha, coluna, primeira, ultima;
    } casos[] = {
        {0, 0, 0, 0}, {0, 1, 1, 1},             // before the first merging column
        {0, 2, 2, 4}, {0, 3, 2, 4}, {0, 4, 2, 4}, // one cell of three
        {0, 5, 5, 5},                           // hidden
        {0, 8, 6, 8},
        {1, 3, 3, 3},                           // another row
    };
    const auto confere = [&](bool mesclando) {
        for (const auto& c : casos) {
            const std::pair<int, int> esperado = mesclando ? std::pair(c.primeira, c.ultima) : std::pair(c.coluna, c.coluna);
            EXPECT_EQ(g.celulaMesclada(c.linha, c.coluna), esperado) << mesclando << " " << c.linha << "," << c.coluna;
        }
    };
    confere(false);
    g.setMesclaCabecalho(0, 2);
    confere(true);
    // Hiding the middle column of the three leaves its neighbours one cell.
    g.setLargura(3, 0);
    EXPECT_EQ(g.celulaMesclada(0, 2), std::pair(2, 4));
    g.setLargura(3, 1200);

    // Drawn: the line between two merged columns is not there in the merged row, and is there
    // in the row below.
    g.resize(1000, 200);
    g.show();
    QCoreApplication::processEvents();
    QHeaderView* h = g.horizontalHeader();
    const QImage imagem = h->grab().toImage();
    const int limite = h->sectionViewportPosition(3);
    const int altura = h->height();
    const auto semLinha = [&](int y) {
        return imagem.pixel(limite - 1, y) == imagem.pixel(limite - 8, y) && imagem.pixel(limite, y) == imagem.pixel(limite - 8, y);
    };
    EXPECT_TRUE(semLinha(altura / 4));
    EXPECT_FALSE(semLinha(altura * 3 / 4));
    g.setMesclaCabecalho(-1, 0);
    confere(false);
}

TEST(Grade, CabecalhoEmParesMostraOsDoisTextosComoUmSoSobreOPar)
{
    // A month's name over its capacity and its year over its demand: one heading over the two
    // columns, the cells keeping their own texts; the columns after the last pair stay apart.
    Grade g;
    g.setColunas(6);
    g.setLinhas(2);
    g.setLinhasFixas(2);
    const char* titulos[] = {"Subcentro", "Janeiro", "2027", "Fevereiro", "2027", "Total"};
    for (int c = 0; c < 6; ++c) {
        g.setTexto(0, c, QString::fromUtf8(titulos[c]));
        g.setLargura(c, 1200);
    }
    g.setCabecalhoEmPares(0, 1, 4);
    const struct {
        int coluna, primeira, ultima;
        const char* texto;
    } casos[] = {
        {0, 0, 0, "Subcentro"}, {1, 1, 2, "Janeiro 2027"}, {2, 1, 2, "Janeiro 2027"},
        {3, 3, 4, "Fevereiro 2027"}, {4, 3, 4, "Fevereiro 2027"}, {5, 5, 5, "Total"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(g.celulaMesclada(0, c.coluna), std::pair(c.primeira, c.ultima)) << c.coluna;
        EXPECT_EQ(g.textoDoCabecalho(0, c.coluna), QString::fromUtf8(c.texto)) << c.coluna;
        EXPECT_EQ(g.celulaMesclada(1, c.coluna), std::pair(c.coluna, c.coluna)) << c.coluna;
    }
    EXPECT_EQ(g.texto(0, 1), u"Janeiro"_s);
    EXPECT_EQ(g.pixelsCelula(0, 1), g.pixelsTexto(0, u"Janeiro 2027"_s));
    // The pair's columns are fitted together to the heading.
    g.setLargura(1, 100);
    g.setLargura(2, 100);
    AlargaMescladas(g);
    EXPECT_GE(g.columnWidth(1) + g.columnWidth(2), g.pixelsTexto(0, u"Janeiro 2027"_s));
    g.setCabecalhoEmPares(-1, 0, 0);
    EXPECT_EQ(g.celulaMesclada(0, 1), std::pair(1, 1));
    EXPECT_EQ(g.textoDoCabecalho(0, 1), u"Janeiro"_s);
}

// Computed rows of three shapes in turn (a heading, its detail rows, a subtotal) each keep
// their own cells and styles: a cell given (an empty one too) wins over the record's value, one
// not given shows the value in its column's format; bold goes to the cells the row gives or has
// a value for; colours and an alignment stay on the cell they were given for.
TEST(GradeDeclarada, LinhasCalculadasDeFormasAlternadasGuardamCadaUmaAsSuas)
{
    const auto S = [](const char* s) { return QString::fromUtf8(s); };
    const ColunasConsulta colunas = {ColunaConsulta::texto(S("Item"), S("Item")),
                                     ColunaConsulta::numero(S("Qtde"), S("Qtde"), 2),
                                     ColunaConsulta::texto(S("Nota"), S("Nota"))};
    QVector<LinhaCalculada> linhas;
    for (int grupo = 0; grupo < 2; ++grupo) {
        LinhaCalculada cabeca;
        cabeca.negrito = true;
        cabeca.celulas.insert(S("Nota"), S("Grupo %1").arg(grupo));
        cabeca.alinhamentos.insert(S("Nota"), AlinCentro);
        linhas << cabeca;
        for (int i = 0; i < 2; ++i) {
            LinhaCalculada d(Registro{{S("Item"), S("I%1%2").arg(grupo).arg(i)}, {S("Qtde"), 1000.5 * (i + 1)}});
            if (i == 1) {
                d.celulas.insert(S("Qtde"), QString());
                d.coresTexto.insert(S("Item"), QColor(Qt::red));
            }
            linhas << d;
        }
        LinhaCalculada total(Registro{{S("Qtde"), 3001.5}}, true);
        total.celulas.insert(S("Item"), S("TOTAL"));
        total.cores.insert(S("Qtde"), QColor(Qt::yellow));
        linhas << total;
    }
    Grade g;
    CabecalhoDeclarado(g, colunas);
    ASSERT_EQ(AdicionaCalculadas(g, colunas, linhas), 8);
    // Each cell as its text and marks: * bold, ! text colour, # background, ^ centred.
    QStringList vistas;
    for (int l = 1; l < g.linhas(); ++l) {
        QStringList celulas;
        for (int c = 0; c < g.colunas(); ++c)
            celulas << g.texto(l, c) + (g.negrito(l, c) ? S("*") : QString()) +
                           (g.corTexto(l, c) != g.corNormal() ? S("!") : QString()) +
                           (g.corFundo(l, c).isValid() ? S("#") : QString()) +
                           (g.alinhamento(l, c) == AlinCentro ? S("^") : QString());
        vistas << celulas.join(S("|"));
    }
    const QStringList esperadas = {
        S("||Grupo 0*^"), S("I00|1.000,50|"), S("I01!||"), S("TOTAL*|3.001,50*#|"),
        S("||Grupo 1*^"), S("I10|1.000,50|"), S("I11!||"), S("TOTAL*|3.001,50*#|"),
    };
    EXPECT_EQ(vistas, esperadas);
    EXPECT_EQ(g.registro(3).texto(S("Item")), S("I01"));
    EXPECT_EQ(g.registro(3).numero(S("Qtde")), 2001.0);
    EXPECT_TRUE(g.registro(1).vazio());
}

// Rows handed over for the grid to spend give it their texts and records, but a row whose
// values a copy kept elsewhere shares is only read: the copy keeps them. A value shows in its
// own column's format, however often it repeats in others (no "-0").
TEST(GradeDeclarada, LinhasGastasPelaGradeDeixamSuasCopiasInteiras)
{
    const auto S = [](const char* s) { return QString::fromUtf8(s); };
    const ColunasConsulta colunas = {ColunaConsulta::texto(S("Item"), S("Item")),
                                     ColunaConsulta::numero(S("Qtde"), S("Qtde"), 2),
                                     ColunaConsulta::numero(S("Peso"), S("Peso"), 3)};
    LinhaCalculada guardada(Registro{{S("Qtde"), 1234.5}, {S("Peso"), 1234.5}});
    guardada.celulas.insert(S("Item"), S("A"));
    QVector<LinhaCalculada> linhas{guardada, guardada};
    for (const double x : {-0.0, 1234.5}) {
        LinhaCalculada propria(Registro{{S("Qtde"), x}, {S("Peso"), x}});
        propria.celulas.insert(S("Item"), S("B"));
        linhas << std::move(propria);
    }
    Grade g;
    CabecalhoDeclarado(g, colunas);
    AdicaoCalculadas adicao(g, colunas);
    ASSERT_EQ(adicao.adiciona(std::move(linhas)), 4);
    QStringList vistas;
    for (int l = 1; l < g.linhas(); ++l)
        vistas << QStringList{g.texto(l, 0), g.texto(l, 1), g.texto(l, 2)}.join(S("|"));
    EXPECT_EQ(vistas, (QStringList{S("A|1.234,50|1.234,500"), S("A|1.234,50|1.234,500"), S("B|0,00|0,000"),
                                   S("B|1.234,50|1.234,500")}));
    EXPECT_EQ(g.registro(2).numero(S("Qtde")), 1234.5);
    EXPECT_EQ(guardada.celulas.value(S("Item")), S("A"));
    EXPECT_EQ(guardada.registro.numero(S("Peso")), 1234.5);
}

// A computed fill keeps each cell's measure in its own face: a text shown in a normal row and in
// a bold one measures as each is drawn, as a grid measuring every cell afresh measures it.
TEST(GradeDeclarada, LinhasCalculadasGuardamAMedidaDaSuaFace)
{
    const auto S = [](const char* s) { return QString::fromUtf8(s); };
    const ColunasConsulta colunas = {ColunaConsulta::texto(S("Pedido"), S("Pedido")),
                                     ColunaConsulta::texto(S("Nome"), S("Nome"))};
    QVector<LinhaCalculada> linhas;
    for (const bool negrito : {false, true, true, false}) {
        LinhaCalculada l;
        l.negrito = negrito;
        l.celulas.insert(S("Pedido"), S("0000004711"));
        l.celulas.insert(S("Nome"), negrito ? S("WWW Comércio de Máquinas") : S("Peça"));
        linhas << l;
    }
    Grade g, fresca;
    CabecalhoDeclarado(g, colunas);
    CabecalhoDeclarado(fresca, colunas);
    ASSERT_EQ(AdicionaCalculadas(g, colunas, linhas), 4);
    for (int l = 1; l < g.linhas(); ++l) {
        fresca.adicionaLinha({g.texto(l, 0), g.texto(l, 1)});
        for (int c = 0; c < 2; ++c)
            fresca.setNegrito(l, c, g.negrito(l, c));
    }
    EXPECT_TRUE(g.negrito(2, 0));
    EXPECT_GT(fresca.pixelsCelula(2, 0), fresca.pixelsCelula(1, 0)) << "bold is wider";
    for (int l = 1; l < g.linhas(); ++l)
        for (int c = 0; c < 2; ++c)
            EXPECT_EQ(g.pixelsCelula(l, c), fresca.pixelsCelula(l, c)) << l << " " << c;
}

// Rows held back from the view: their cells are the grid's at once, but the view hears of
// them once, drawn whole (no signal per written cell), when shown or when the outermost hold
// ends; any other change of the rows while they are held shows them first, so the view and
// the grid never disagree on the rows.
TEST(Grade, LinhasRetidasChegamAVistaDeUmaVezJaEscritas)
{
    struct Caso {
        const char* nome;
        std::function<void(Grade&)> muda; // a change made while rows are held
        int linhas;                       // data rows after it
    };
    const std::vector<Caso> casos = {
        {"nenhuma", [](Grade&) {}, 5},
        {"insere", [](Grade& g) { g.insereLinha(2, {"i"}); }, 6},
        {"insere retida", [](Grade& g) { g.insereLinha(5, {"i"}); }, 6},
        {"remove retida", [](Grade& g) { g.removeLinha(4); }, 4},
        {"insere varias", [](Grade& g) { g.insereLinhas({{2, {"a"}}, {9, {"b"}}}, {}); }, 7},
        {"ordena", [](Grade& g) { g.ordena(0, true); }, 5},
        {"celula atual retida", [](Grade& g) { g.setCelulaAtual(5, 1); }, 5},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        Grade g;
        Preenche(g, 2, 2);
        g.resize(300, 400);
        g.show();
        QSignalSpy inseridas(g.model(), &QAbstractItemModel::rowsInserted);
        QSignalSpy mudadas(g.model(), &QAbstractItemModel::dataChanged);
        g.retemLinhas();
        g.retemLinhas();
        g.adicionaLinhas(3, {-1, AlinDireita});
        for (int l = 3; l <= 5; ++l) {
            g.setTexto(l, 0, u"n%1"_s.arg(l));
            g.setNegrito(l, 0, true);
            g.setCorTexto(l, 1, QColor(255, 0, 0));
        }
        EXPECT_EQ(g.linhas(), 6);
        EXPECT_EQ(g.retidas(), 3);
        EXPECT_EQ(g.model()->rowCount(), 2);
        EXPECT_EQ(inseridas.count(), 0);
        EXPECT_EQ(mudadas.count(), 0);
        EXPECT_TRUE(g.vistaComEspaco());
        k.muda(g);
        EXPECT_EQ(g.linhas(), k.linhas + 1);
        g.soltaLinhas(); // the inner hold: still held when nothing else showed them
        EXPECT_EQ(g.model()->rowCount() + g.retidas(), k.linhas);
        g.soltaLinhas();
        EXPECT_EQ(g.retidas(), 0);
        ASSERT_EQ(g.model()->rowCount(), k.linhas);
        // Every row the view has reads as the grid's row.
        for (int l = 1; l < g.linhas(); ++l) {
            const QModelIndex i = g.model()->index(l - 1, 0);
            EXPECT_EQ(i.data().toString(), g.texto(l, 0)) << l;
            EXPECT_EQ(i.data(Qt::FontRole).value<QFont>().bold(), g.negrito(l, 0)) << l;
        }
    }
    // Shown while held, once: later rows are held again; a shown view full of rows has no room.
    Grade g;
    Preenche(g, 2, 2);
    g.resize(300, 200);
    g.show();
    QSignalSpy inseridas(g.model(), &QAbstractItemModel::rowsInserted);
    g.retemLinhas();
    g.adicionaLinhas(40, {});
    g.mostraRetidas();
    ASSERT_EQ(inseridas.count(), 1);
    EXPECT_EQ(inseridas.at(0).at(1).toInt(), 2);
    EXPECT_EQ(inseridas.at(0).at(2).toInt(), 41);
    g.adicionaLinha({"x"});
    EXPECT_EQ(g.retidas(), 1);
    EXPECT_EQ(g.model()->rowCount(), 42);
    EXPECT_FALSE(g.vistaComEspaco());
    g.soltaLinhas();
    EXPECT_EQ(g.model()->rowCount(), 43);
    EXPECT_EQ(inseridas.count(), 2);
}

TEST(GradeUtil, ColunasSobUmCabecalhoMescladoCrescemJuntasAteEle)
{
    // Three month columns under one long heading, with short numbers: each keeps the width of its
    // own texts, the last takes what the heading still lacks. Without the merge each column
    // would be as wide as the whole heading.
    const QString mes = u"Dezembro/2026 e mais"_s;
    for (const bool mesclado : {true, false}) {
        Grade g;
        g.setColunas(4);
        g.setLinhas(1);
        g.setTexto(0, 0, u"Código"_s);
        for (int c = 1; c < 4; ++c)
            g.setTexto(0, c, mes);
        g.adicionaLinha({u"A"_s, u"1"_s, u"22"_s, u"333"_s});
        for (int c = 0; c < 4; ++c)
            g.setLargura(c, 15);
        if (mesclado)
            g.setMesclaCabecalho(0, 1);
        AjustaColunas(g);
        const int titulo = g.pixelsCelula(0, 1);
        EXPECT_GE(g.columnWidth(0), g.pixelsCelula(0, 0)) << mesclado;
        if (!mesclado) {
            for (int c = 1; c < 4; ++c)
                EXPECT_GE(g.columnWidth(c), titulo) << c;
            continue;
        }
        EXPECT_EQ(g.largura(1), g.twipsDePixels(g.pixelsColuna(1, 1)));
        EXPECT_EQ(g.largura(2), g.twipsDePixels(g.pixelsColuna(2, 1)));
        const int soma = g.columnWidth(1) + g.columnWidth(2) + g.columnWidth(3);
        EXPECT_GE(soma, titulo);
        EXPECT_LE(soma, titulo + 2);
        EXPECT_LT(g.columnWidth(1), titulo / 2);
    }
}

TEST(Grade, ColunaQuebradaDaACadaLinhaAAlturaDoSeuTexto)
{
    Grade g;
    g.setColunas(2);
    g.setLinhas(1);
    g.setTexto(0, 0, QString());
    g.setTexto(0, 1, u"OP"_s);
    g.adicionaLinha({u"Tot.Geral OPs Encerradas"_s, u"3"_s});
    g.adicionaLinha({u"Total Geral"_s, u"4"_s});
    const int umaLinha = g.verticalHeader()->defaultSectionSize();
    const int rotulo = g.pixelsCelula(1, 0);
    g.setLargura(0, g.twipsDePixels(rotulo * 2 / 3));
    g.setColunaQuebrada(0);
    EXPECT_TRUE(g.wordWrap());
    EXPECT_GT(g.rowHeight(0), umaLinha);
    EXPECT_EQ(g.rowHeight(1), umaLinha);
    // Kept when the rows are laid out again, and for a text written later.
    g.setLinhasFixas(1);
    EXPECT_GT(g.rowHeight(0), umaLinha);
    g.setTexto(2, 0, u"Tot.Geral OPs em Proc."_s + u" e mais"_s);
    EXPECT_GT(g.rowHeight(1), umaLinha);
    // A column wide enough for the text: one line again; no wrapping column: every row one line.
    g.setLargura(0, g.twipsDePixels(rotulo + 10));
    EXPECT_EQ(g.rowHeight(0), umaLinha);
    g.setLargura(0, g.twipsDePixels(rotulo * 2 / 3));
    g.setColunaQuebrada(-1);
    EXPECT_FALSE(g.wordWrap());
    EXPECT_EQ(g.rowHeight(0), umaLinha);
    EXPECT_EQ(g.rowHeight(1), umaLinha);
}

TEST(Grade, RotuloDaColunaQuebradaCorreNaLinhaPelasCelulasVizinhasQueTemFolga)
{
    // A label a third wider than its column runs into the next cells of its row as far as their
    // own texts leave room, on one line; where they have none it wraps in its column. A text
    // written later into a neighbour, or a neighbour narrowed, takes the room back.
    const QString rotulo = u"Tot.Geral OPs Encerradas"_s;
    const struct {
        QString vizinha, seguinte;
        bool ocultaVizinha;
        int ultima; // last column of the label's cell; 0: it wraps
    } casos[] = {
        {QString(), QString(), false, 1},
        {u"12"_s, QString(), false, 1},
        {u"1.234.567.890"_s, QString(), false, 0},
        {u"1.234.567.890"_s, QString(), true, 2},
    };
    for (const auto& k : casos) {
        Grade g;
        g.setColunas(3);
        g.setLinhas(1);
        g.adicionaLinha({rotulo, k.vizinha, k.seguinte});
        const int umaLinha = g.verticalHeader()->defaultSectionSize();
        const int px = g.pixelsCelula(1, 0);
        g.setLargura(0, g.twipsDePixels(px * 3 / 4));
        g.setLargura(1, k.ocultaVizinha ? 0 : g.twipsDePixels(std::max(px / 2, g.pixelsCelula(1, 1))));
        g.setLargura(2, g.twipsDePixels(px));
        g.setColunaQuebrada(0);
        const QString caso = k.vizinha + u"|"_s + QString::number(k.ocultaVizinha);
        EXPECT_EQ(g.celulaEstendida(1, 0), std::pair(0, k.ultima)) << caso.toStdString();
        EXPECT_EQ(g.rowHeight(0) == umaLinha, k.ultima > 0) << caso.toStdString();
        if (k.ultima == 1) {
            EXPECT_EQ(g.celulaEstendida(1, 2), std::pair(2, 2));
            g.setTexto(1, 1, u"1.234.567.890"_s);
            g.setLargura(1, g.twipsDePixels(g.pixelsCelula(1, 1)));
            EXPECT_EQ(g.celulaEstendida(1, 0), std::pair(0, 0)) << caso.toStdString();
            EXPECT_GT(g.rowHeight(0), umaLinha);
        }
    }
    // No label column: no span is left behind.
    Grade g;
    g.setColunas(2);
    g.adicionaLinha({rotulo, QString()});
    g.setLargura(0, g.twipsDePixels(g.pixelsCelula(1, 0) / 2));
    g.setLargura(1, g.twipsDePixels(g.pixelsCelula(1, 0)));
    g.setColunaQuebrada(0);
    ASSERT_EQ(g.celulaEstendida(1, 1), std::pair(0, 1));
    g.setColunaQuebrada(-1);
    EXPECT_EQ(g.celulaEstendida(1, 0), std::pair(0, 0));
    EXPECT_EQ(g.columnSpan(0, 0), 1);
}
