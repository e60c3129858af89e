#include "telas_apoio/AjusteColunas.h"

#include "common/quadro/Grade.h"
#include "common/quadro/GradeUtil.h"

#include <QFontMetricsF>
#include <QHash>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QSet>

#include <algorithm>
#include <utility>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace qor::telas {

int PixelsNaLinha(const Grade& g, int linha, int coluna)
{
    const int inteira = g.pixelsCelula(linha, coluna);
    const int vista = linha - g.linhasFixas();
    if (!g.wordWrap() || vista < 0 || vista >= g.verticalHeader()->count() || coluna < 0 || coluna >= g.colunas())
        return inteira;
    // The words as a wrapping cell lays them: as many on each line as the column's width holds.
    QFont f = g.font();
    f.setBold(g.negrito(linha, coluna));
    f.setUnderline(g.sublinhado(linha, coluna));
    const QFontMetrics m(f);
    const int largura = g.columnWidth(coluna) - g.margensCelula();
    const QStringList palavras = g.texto(linha, coluna).trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    int linhas = 0, maior = 0;
    QString atual;
    for (const QString& p : palavras) {
        const QString junto = atual.isEmpty() ? p : atual + QLatin1Char(' ') + p;
        if (!atual.isEmpty() && m.horizontalAdvance(junto) > largura) {
            maior = std::max(maior, m.horizontalAdvance(atual));
            ++linhas;
            atual = p;
        } else {
            atual = junto;
        }
    }
    if (!atual.isEmpty()) {
        maior = std::max(maior, m.horizontalAdvance(atual));
        ++linhas;
    }
    // The row shows as many lines as its cell (the row less its grid line) holds.
    const int cabem = int((g.rowHeight(vista) - 1) / std::max(1.0, QFontMetricsF(f).height()));
    return linhas <= cabem ? maior + g.margensCelula() : inteira;
}

namespace {

int PrecisaColuna(const Grade& g, int c, bool soTitulos = false);

bool DaJanela(const QWidget* w, const QWidget* tela)
{
    for (const QWidget* p = w; p && p != tela; p = p->parentWidget())
        if (p->isWindow())
            return false;
    return true;
}

// The width a child window of the workspace may still grow by: the workspace's width beyond it.
int Alargavel(const QWidget* tela)
{
    auto* sub = qobject_cast<const QMdiSubWindow*>(tela->parentWidget());
    const QMdiArea* area = sub ? sub->mdiArea() : nullptr;
    if (!area || sub->isMaximized() || sub->minimumWidth() == sub->maximumWidth() ||
        tela->minimumWidth() == tela->maximumWidth())
        return 0;
    return std::max(0, area->viewport()->width() - sub->width());
}

QString Nome(const QWidget* tela, const Grade& g)
{
    return tela->objectName() + QLatin1Char(' ') + g.objectName();
}

// A text of the grid that the width it could have would show whole.
QStringList Cortes(const QString& onde, const Grade& g, int alargavel)
{
    const int n = g.colunas();
    std::vector<int> largura(size_t(n), 0), precisa(size_t(n), 0);
    int soma = 0;
    for (int c = 0; c < n; ++c) {
        if (g.isColumnHidden(c) || g.columnWidth(c) <= 0)
            continue;
        largura[size_t(c)] = g.columnWidth(c);
        soma += largura[size_t(c)];
        precisa[size_t(c)] = PrecisaColuna(g, c);
    }
    // The room right of the last column, and the widest excess of a column over its texts
    // (a column stretched to the grid's edge holds the room the others lack) beyond the blank
    // either side that a fitted column keeps.
    const int brancos = 2 * g.fontMetrics().horizontalAdvance(QLatin1Char(' '));
    int sobra = 0, larga = -1;
    for (int c = 0; c < n; ++c)
        if (largura[size_t(c)] - precisa[size_t(c)] - brancos > sobra) {
            sobra = largura[size_t(c)] - precisa[size_t(c)] - brancos;
            larga = c;
        }
    // And the width the window may still take in its workspace, and the blank the columns keep
    // beyond what their texts need as drawn (they give it up when a text would be cut).
    int margens = 0;
    for (int c = 0; c < n; ++c)
        if (c != larga)
            margens += std::max(0, largura[size_t(c)] - precisa[size_t(c)]);
    const int livre = std::max(0, g.viewport()->width() - soma) + sobra + alargavel + margens;
    QStringList r;
    if (livre <= 0)
        return r;
    const auto corta = [&](int l, int c, int tem, int quer) {
        r << u"%1: row %2 column %3 \"%4\" needs %5 px, has %6, and the grid has %7 free%8"_s
                 .arg(onde).arg(l).arg(c).arg(g.texto(l, c).trimmed()).arg(quer).arg(tem).arg(livre)
                 .arg((larga >= 0 ? u" (%1 in column %2 beyond its texts)"_s.arg(sobra).arg(larga) : QString()) +
                      u" (%1 the window may widen by, %2 of the other columns' margins)"_s.arg(alargavel).arg(margens));
    };
    for (int c = 0; c < n; ++c) {
        if (largura[size_t(c)] <= 0)
            continue;
        // Headings, a merged one against the columns it spans.
        for (int l = 0; l < g.linhasFixas(); ++l) {
            const auto [de, ate] = g.celulaMesclada(l, c);
            if (de != c)
                continue;
            int tem = 0;
            for (int k = de; k <= ate; ++k)
                tem += largura[size_t(k)];
            const int quer = g.pixelsCelula(l, c);
            if (quer > tem && quer - tem <= livre)
                corta(l, c, tem, quer);
        }
        if (precisa[size_t(c)] <= largura[size_t(c)])
            continue;
        for (int l = g.linhasFixas(); l < g.linhas(); ++l) {
            const int quer = PixelsNaLinha(g, l, c);
            if (quer > largura[size_t(c)] && quer - largura[size_t(c)] <= livre) {
                corta(l, c, largura[size_t(c)], quer);
                break;
            }
        }
    }
    return r;
}

const Grade* GradeGuia(QWidget* tela, const Grade* g);
const Grade* GradeDeTotais(QWidget* tela, const Grade* g);

// The pixels a column's own texts need as the grid draws them: its cells (a wrapped one by its
// widest line) and its unmerged headings.
int PrecisaColuna(const Grade& g, int c, bool soTitulos)
{
    int precisa = soTitulos || g.wordWrap() ? 0 : g.pixelsColuna(c, g.linhasFixas());
    for (int l = g.linhasFixas(); !soTitulos && g.wordWrap() && l < g.linhas(); ++l)
        precisa = std::max(precisa, PixelsNaLinha(g, l, c));
    for (int l = 0; l < g.linhasFixas(); ++l)
        if (const auto [de, ate] = g.celulaMesclada(l, c); de == ate)
            precisa = std::max(precisa, g.pixelsCelula(l, c));
    return precisa;
}

// A grid that scrolls sideways while the window could still widen in its workspace, or while a
// column is wider than its own texts need (beyond the blank either side a fitted column keeps):
// that width would spare the user the scrolling. A column of a totals grid laid under the result
// grid's columns (`guia`) has their width: they are the ones judged.
QStringList RolaComFolga(const QString& onde, const Grade& g, const Grade* guia, const Grade* totais, int alargavel)
{
    int soma = 0;
    for (int c = 0; c < g.colunas(); ++c)
        if (!g.isColumnHidden(c) && g.columnWidth(c) > 0)
            soma += g.columnWidth(c);
    const int rola = soma - g.viewport()->width();
    QStringList r;
    if (rola <= 0)
        return r;
    if (alargavel > 0)
        r << u"%1: scrolls sideways by %2 px while its window may widen by %3"_s.arg(onde).arg(rola).arg(alargavel);
    const int brancos = 2 * g.fontMetrics().horizontalAdvance(QLatin1Char(' '));
    // The edges of the result grid's columns: a column of the totals grid between two of them
    // has the width of the result grid's columns above it, which are judged themselves.
    QSet<int> bordas;
    for (int c = 0, x = 0; guia && c < guia->colunas(); ++c)
        if (!guia->isColumnHidden(c) && guia->columnWidth(c) > 0) {
            bordas << x;
            x += guia->columnWidth(c);
            bordas << x;
        }
    // And the totals under a result grid's column: its numbers and headings are the column's too
    // (they stand under it, whole on their line), the labels of the totals rows are not (they
    // may wrap).
    QHash<std::pair<int, int>, int> numerosSob; // by left edge and width
    for (int c = 0, x = 0; totais && c < totais->colunas(); ++c)
        if (!totais->isColumnHidden(c) && totais->columnWidth(c) > 0) {
            int px = PrecisaColuna(*totais, c, /*soTitulos=*/true);
            for (int l = totais->linhasFixas(); l < totais->linhas(); ++l) {
                bool numero = false;
                NumeroDeTexto(totais->texto(l, c).trimmed(), &numero);
                if (numero)
                    px = std::max(px, totais->pixelsCelula(l, c));
            }
            numerosSob[{x, totais->columnWidth(c)}] = px;
            x += totais->columnWidth(c);
        }
    std::vector<int> precisa(size_t(g.colunas()), 0);
    std::vector<bool> guiadas(size_t(g.colunas()), false);
    for (int c = 0, x = 0; c < g.colunas(); ++c) {
        if (g.isColumnHidden(c) || g.columnWidth(c) <= 0)
            continue;
        precisa[size_t(c)] = std::max(PrecisaColuna(g, c), numerosSob.value({x, g.columnWidth(c)}));
        guiadas[size_t(c)] = bordas.contains(x) && bordas.contains(x + g.columnWidth(c));
        x += g.columnWidth(c);
    }
    // The columns under a merged heading that needs more than their own texts are as wide as
    // the heading needs: they are judged together, against it.
    std::vector<bool> juntas(size_t(g.colunas()), false);
    for (int l = 0; l < g.linhasFixas(); ++l)
        for (int c = 0; c < g.colunas(); ++c) {
            const auto [de, ate] = g.celulaMesclada(l, c);
            if (de != c || ate == c)
                continue;
            int largura = 0, proprias = 0;
            for (int k = de; k <= ate; ++k) {
                largura += g.columnWidth(k);
                proprias += precisa[size_t(k)] + brancos;
            }
            const int titulo = g.pixelsCelula(l, c);
            if (titulo <= proprias)
                continue;
            for (int k = de; k <= ate; ++k)
                juntas[size_t(k)] = true;
            if (largura - titulo > brancos)
                r << u"%1: scrolls sideways by %2 px while columns %3 to %4 under \"%5\" are %6 px wide and it needs %7"_s
                         .arg(onde).arg(rola).arg(de).arg(ate).arg(g.texto(l, c).trimmed()).arg(largura).arg(titulo);
        }
    for (int c = 0; c < g.colunas(); ++c)
        if (!juntas[size_t(c)] && !guiadas[size_t(c)] && g.columnWidth(c) > 0 && !g.isColumnHidden(c) &&
            g.columnWidth(c) - precisa[size_t(c)] > brancos)
            r << u"%1: scrolls sideways by %2 px while column %3 \"%4\" is %5 px wide and its texts need %6"_s
                     .arg(onde).arg(rola).arg(c).arg(g.texto(0, c).trimmed()).arg(g.columnWidth(c)).arg(precisa[size_t(c)]);
    return r;
}

// Columns that leave more than 40% of a grid with rows blank.
QString MeiaVazia(const QString& onde, const Grade& g)
{
    if (g.linhas() <= g.linhasFixas())
        return {};
    int soma = 0;
    for (int c = 0; c < g.colunas(); ++c)
        if (!g.isColumnHidden(c))
            soma += g.columnWidth(c);
    const int vista = g.viewport()->width();
    if (soma * 10 >= vista * 6)
        return {};
    return u"%1: its columns fill %2 of its %3 px"_s.arg(onde).arg(soma).arg(vista);
}

// Forms whose second grid lists rows the user picks (it fills as the user picks), not totals.
const QStringList kSegundaGradeDeEscolhas{u"frmMovSLPPMsv"_s, u"frmMovSLPPASt"_s};

// The result grid a totals grid (or the grid of the rows picked from it) stands under, its
// columns following the result grid's; null for any other grid.
const Grade* GradeGuia(QWidget* tela, const Grade* g)
{
    if (g->objectName().compare(QLatin1String("grdconsultaT"), Qt::CaseInsensitive) != 0)
        return nullptr;
    for (const Grade* x : tela->findChildren<Grade*>())
        if (x->objectName().compare(QLatin1String("grdconsulta"), Qt::CaseInsensitive) == 0 && x->isVisibleTo(tela))
            return x;
    return nullptr;
}

// The totals grid under a result grid; null for any other grid.
const Grade* GradeDeTotais(QWidget* tela, const Grade* g)
{
    if (g->objectName().compare(QLatin1String("grdconsulta"), Qt::CaseInsensitive) != 0)
        return nullptr;
    for (const Grade* x : tela->findChildren<Grade*>())
        if (GradeGuia(tela, x) == g && x->isVisibleTo(tela))
            return x;
    return nullptr;
}

// A totals grid (the second grid of a query form) with blank room under its rows while the
// result grid scrolls.
QString TotaisAltos(QWidget* tela)
{
    if (kSegundaGradeDeEscolhas.contains(tela->objectName()))
        return {};
    Grade *g = nullptr, *t = nullptr;
    for (Grade* x : tela->findChildren<Grade*>()) {
        if (x->objectName().compare(QLatin1String("grdconsulta"), Qt::CaseInsensitive) == 0)
            g = x;
        else if (x->objectName().compare(QLatin1String("grdconsultaT"), Qt::CaseInsensitive) == 0)
            t = x;
    }
    if (!g || !t || !g->isVisibleTo(tela) || !t->isVisibleTo(tela) || t->linhas() <= t->linhasFixas() ||
        g->verticalScrollBar()->maximum() <= 0)
        return {};
    const int linhas = t->verticalHeader()->length();
    const int vazio = t->viewport()->height() - linhas;
    if (vazio <= t->verticalHeader()->defaultSectionSize())
        return {};
    return u"%1: %2 px blank under its %3 rows, while %4 shows %5 of its %6 rows"_s
        .arg(Nome(tela, *t)).arg(vazio).arg(t->linhas() - t->linhasFixas()).arg(g->objectName())
        .arg(g->viewport()->height() / std::max(1, g->verticalHeader()->defaultSectionSize()))
        .arg(g->linhas() - g->linhasFixas());
}

} // namespace

QStringList ProblemasDeColunas(QWidget* tela)
{
    QStringList r;
    for (Grade* g : tela->findChildren<Grade*>()) {
        if (!g->isVisibleTo(tela) || !DaJanela(g, tela))
            continue;
        const QString onde = Nome(tela, *g);
        r << Cortes(onde, *g, Alargavel(tela));
        r << RolaComFolga(onde, *g, GradeGuia(tela, g), GradeDeTotais(tela, g), Alargavel(tela));
        if (const QString x = MeiaVazia(onde, *g); !x.isEmpty())
            r << x;
    }
    if (const QString x = TotaisAltos(tela); !x.isEmpty())
        r << x;
    return r;
}

} // namespace qor::telas
