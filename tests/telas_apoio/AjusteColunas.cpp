#include "telas_apoio/AjusteColunas.h"

#include "common/quadro/FormConsulta.h"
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
#include <climits>
#include <utility>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace qor::telas {

int PixelsNaLinha(const Grade& g, int linha, int coluna)
{
    const int inteira = g.pixelsCelula(linha, coluna);
    const int vista = linha - g.linhasFixas();
    // A label run into the following cells of its row needs of its own column what their width
    // beyond their own texts does not give it.
    if (const auto [de, ate] = g.celulaEstendida(linha, coluna); de == coluna && ate > de) {
        int emprestado = 0;
        for (int k = de + 1; k <= ate; ++k)
            if (!g.isColumnHidden(k) && g.columnWidth(k) > 0)
                emprestado += g.columnWidth(k) - (g.texto(linha, k).trimmed().isEmpty() ? 0 : g.pixelsCelula(linha, k));
        return inteira - emprestado <= g.columnWidth(coluna) ? std::max(0, inteira - emprestado) : inteira;
    }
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
    const bool porLinha = g.wordWrap() || g.colunaQuebrada() >= 0;
    int precisa = soTitulos || porLinha ? 0 : g.pixelsColuna(c, g.linhasFixas());
    for (int l = g.linhasFixas(); !soTitulos && porLinha && l < g.linhas(); ++l)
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
    // A run of three or more neighbouring columns of one width (a row of days) is as wide as
    // the widest texts among them: judged together, against those.
    for (int c = 0; c < g.colunas();) {
        int fim = c, maior = 0;
        while (fim < g.colunas() && !g.isColumnHidden(fim) && g.columnWidth(fim) == g.columnWidth(c)) {
            maior = std::max(maior, precisa[size_t(fim)]);
            ++fim;
        }
        if (fim - c >= 3 && g.columnWidth(c) - maior <= brancos)
            for (int k = c; k < fim; ++k)
                juntas[size_t(k)] = true;
        c = std::max(fim, c + 1);
    }
    for (int c = 0; c < g.colunas(); ++c)
        if (!juntas[size_t(c)] && !guiadas[size_t(c)] && g.columnWidth(c) > 0 && !g.isColumnHidden(c) &&
            g.columnWidth(c) - precisa[size_t(c)] > brancos)
            r << u"%1: scrolls sideways by %2 px while column %3 \"%4\" is %5 px wide and its texts need %6"_s
                     .arg(onde).arg(rola).arg(c).arg(g.texto(0, c).trimmed()).arg(g.columnWidth(c)).arg(precisa[size_t(c)]);
    return r;
}

// The alignment a data cell is drawn with (left, centre or right).
Qt::Alignment Alinhado(const Grade& g, int linha, int coluna)
{
    const QModelIndex i = g.model()->index(linha - g.linhasFixas(), coluna);
    return Qt::Alignment(g.model()->data(i, Qt::TextAlignmentRole).toInt()) & Qt::AlignHorizontal_Mask;
}

bool Numero(const QString& texto)
{
    bool ok = false;
    NumeroDeTexto(texto.trimmed(), &ok);
    return ok;
}

// A column of long texts (a description, a name): texts drawn on the left, no number, most of
// them written in words (a lower-case letter, or a blank between words), not codes, weeks or
// dates under a label or two.
bool DeTextosLongos(const Grade& g, int c)
{
    int palavras = 0, textos = 0;
    for (int l = g.linhasFixas(); l < std::min(g.linhas(), 400); ++l) {
        const QString t = g.texto(l, c).trimmed();
        if (t.isEmpty())
            continue;
        if (Numero(t) || Alinhado(g, l, c) != Qt::AlignLeft)
            return false;
        ++textos;
        if (t.contains(QLatin1Char(' ')) || t != t.toUpper())
            ++palavras;
    }
    return palavras * 2 > textos;
}

int DadosVisiveis(const Grade& g) { return std::min(g.linhas(), g.linhasFixas() + 400); }

// A label drawn on more lines than one while the cells after it on its row leave the room to
// show it on one: the empty ones and the blank left of a text that stands at its cell's right.
QString RotuloQuebradoComFolga(const QString& onde, const Grade& g)
{
    if (!g.wordWrap())
        return {};
    const int umaLinha = g.verticalHeader()->defaultSectionSize();
    for (int l = g.linhasFixas(); l < DadosVisiveis(g); ++l) {
        const int vista = l - g.linhasFixas();
        if (vista >= g.verticalHeader()->count() || g.rowHeight(vista) <= umaLinha)
            continue;
        for (int c = 0; c < g.colunas(); ++c) {
            if (g.isColumnHidden(c) || g.columnWidth(c) <= 0 || g.columnSpan(vista, c) > 1)
                continue;
            const int precisa = g.pixelsCelula(l, c);
            if (g.texto(l, c).trimmed().isEmpty() || precisa <= g.columnWidth(c))
                continue;
            int folga = 0;
            for (int k = c + 1; k < g.colunas(); ++k) {
                if (g.isColumnHidden(k) || g.columnWidth(k) <= 0)
                    continue;
                if (g.texto(l, k).trimmed().isEmpty()) {
                    folga += g.columnWidth(k);
                    continue;
                }
                if (Alinhado(g, l, k) == Qt::AlignRight)
                    folga += std::max(0, g.columnWidth(k) - g.pixelsCelula(l, k));
                break;
            }
            if (g.columnWidth(c) + folga >= precisa)
                return u"%1: row %2 column %3 \"%4\" wraps in its %5 px while its row has %6 px free beside it"_s
                    .arg(onde).arg(l).arg(c).arg(g.texto(l, c).trimmed()).arg(g.columnWidth(c)).arg(folga);
        }
    }
    return {};
}

// Forms whose own rule stretches a column that holds no long texts: the order summary its
// count column, the summary by period its subcentre column, the forecast situation its
// product code.
const QStringList kEsticadaPropria{u"frmConCPRRop"_s, u"frmMovSFCRps"_s, u"frmMovMPSCpi"_s};

// A number standing far from the label of its row because a column between them (the number's
// own, the label's or one in between) is stretched beyond its texts while it holds no long
// texts: the free width belongs to a description or a name, or stays at the grid's right.
QString NumeroLongeDoRotulo(const QString& onde, QWidget* tela, const Grade& g)
{
    if (g.linhas() <= g.linhasFixas() || kEsticadaPropria.contains(tela->objectName()) || GradeGuia(tela, &g))
        return {};
    const int n = g.colunas();
    const int brancos = 2 * g.fontMetrics().horizontalAdvance(QLatin1Char(' '));
    std::vector<int> x(size_t(n) + 1, 0), sobra(size_t(n), 0);
    std::vector<bool> longos(size_t(n), false);
    for (int c = 0; c < n; ++c) {
        const bool vista = !g.isColumnHidden(c) && g.columnWidth(c) > 0;
        x[size_t(c) + 1] = x[size_t(c)] + (vista ? g.columnWidth(c) : 0);
        if (vista) {
            sobra[size_t(c)] = g.columnWidth(c) - PrecisaColuna(g, c) - brancos;
            longos[size_t(c)] = DeTextosLongos(g, c);
        }
    }
    const int longe = 300, esticada = 150;
    for (int l = g.linhasFixas(); l < DadosVisiveis(g); ++l) {
        int rotulo = -1, fimRotulo = 0;
        for (int c = 0; c < n; ++c) {
            if (g.isColumnHidden(c) || g.columnWidth(c) <= 0 || g.texto(l, c).trimmed().isEmpty())
                continue;
            const Qt::Alignment a = Alinhado(g, l, c);
            const int px = std::min(g.pixelsCelula(l, c), g.columnWidth(c));
            if (rotulo >= 0 && a == Qt::AlignRight && Numero(g.texto(l, c))) {
                const int inicio = x[size_t(c) + 1] - px;
                int culpada = -1;
                for (int k = rotulo; k <= c && culpada < 0; ++k)
                    if (sobra[size_t(k)] > esticada && !longos[size_t(k)])
                        culpada = k;
                if (inicio - fimRotulo > longe && culpada >= 0)
                    return u"%1: row %2 column %3 \"%4\" stands %5 px from its label \"%6\" in column %7, column %8 "
                           "\"%9\" is %10 px wider than its texts"_s
                        .arg(onde).arg(l).arg(c).arg(g.texto(l, c).trimmed()).arg(inicio - fimRotulo)
                        .arg(g.texto(l, rotulo).trimmed()).arg(rotulo).arg(culpada)
                        .arg(g.texto(0, culpada).trimmed()).arg(sobra[size_t(culpada)]);
            }
            rotulo = c;
            fimRotulo = a == Qt::AlignLeft    ? x[size_t(c)] + px
                        : a == Qt::AlignRight ? x[size_t(c) + 1]
                                              : x[size_t(c)] + (g.columnWidth(c) + px) / 2;
        }
    }
    return {};
}

// A grid with rows and a column of long texts that leaves blank at its right a band wider than
// one of its columns (and than twice the margin kept for the scroll bar): that column takes the
// room. A totals grid under a result grid follows its columns.
QString FaixaVazia(const QString& onde, QWidget* tela, const Grade& g)
{
    if (g.linhas() <= g.linhasFixas() || GradeGuia(tela, &g))
        return {};
    int soma = 0, menor = INT_MAX, longa = -1;
    for (int c = 0; c < g.colunas(); ++c) {
        if (g.isColumnHidden(c) || g.columnWidth(c) <= 0)
            continue;
        soma += g.columnWidth(c);
        menor = std::min(menor, g.columnWidth(c));
        if (longa < 0 && DeTextosLongos(g, c))
            longa = c;
    }
    const int faixa = g.viewport()->width() - soma;
    if (longa < 0 || faixa <= std::max(menor, 2 * g.pixelsDeTwips(400)))
        return {};
    return u"%1: %2 px blank right of its columns, column %3 \"%4\" holds long texts"_s.arg(onde).arg(faixa).arg(longa)
        .arg(g.texto(0, longa).trimmed());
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
        for (const QString& x : {RotuloQuebradoComFolga(onde, *g), NumeroLongeDoRotulo(onde, tela, *g), FaixaVazia(onde, tela, *g)})
            if (!x.isEmpty())
                r << x;
    }
    if (const QString x = TotaisAltos(tela); !x.isEmpty())
        r << x;
    return r;
}

// A query window of the workspace whose result grid hides rows while the workspace has room
// below the window for more of them.
QString ProblemaDeAltura(QWidget* tela)
{
    if (!qobject_cast<FormConsulta*>(tela))
        return {};
    auto* sub = qobject_cast<QMdiSubWindow*>(tela->parentWidget());
    const QMdiArea* area = sub ? sub->mdiArea() : nullptr;
    const Grade* g = tela->findChild<Grade*>(u"grdconsulta"_s);
    if (!area || sub->isMaximized() || !g || !g->isVisibleTo(tela) || !DaJanela(g, tela) ||
        sub->minimumHeight() == sub->maximumHeight() || tela->minimumHeight() == tela->maximumHeight())
        return {};
    const int linha = g->verticalHeader()->defaultSectionSize();
    const int escondidas = (g->verticalHeader()->length() - g->viewport()->height()) / std::max(1, linha);
    const int abaixo = area->viewport()->height() - sub->geometry().bottom() - 1;
    if (escondidas <= 0 || abaixo < linha)
        return {};
    return u"%1: %2 shows %3 of its %4 rows while the workspace has %5 px below the window"_s
        .arg(Nome(tela, *g), g->objectName())
        .arg(g->viewport()->height() / std::max(1, linha))
        .arg(g->verticalHeader()->count())
        .arg(abaixo);
}

} // namespace qor::telas
