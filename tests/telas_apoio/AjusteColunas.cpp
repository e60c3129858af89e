#include "telas_apoio/AjusteColunas.h"

#include "common/quadro/Grade.h"

#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>

#include <algorithm>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace qor::telas {

namespace {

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
        precisa[size_t(c)] = g.pixelsColuna(c, g.linhasFixas());
        for (int l = 0; l < g.linhasFixas(); ++l)
            if (const auto [de, ate] = g.celulaMesclada(l, c); de == ate)
                precisa[size_t(c)] = std::max(precisa[size_t(c)], g.pixelsCelula(l, c));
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
            const int quer = g.pixelsCelula(l, c);
            if (quer > largura[size_t(c)] && quer - largura[size_t(c)] <= livre) {
                corta(l, c, largura[size_t(c)], quer);
                break;
            }
        }
    }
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
        if (const QString x = MeiaVazia(onde, *g); !x.isEmpty())
            r << x;
    }
    if (const QString x = TotaisAltos(tela); !x.isEmpty())
        r << x;
    return r;
}

} // namespace qor::telas
