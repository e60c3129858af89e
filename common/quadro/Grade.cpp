/*
 * A table view over rows of cells that the grid itself owns. The first rows serve as headings and
 * the rest as data; the model reads the grid's storage directly and subtracts the heading rows,
 * while the header and the delegate ask the grid which headings are merged and which labels
 * spread. Writes change the storage first and then notify the model, which refreshes the view and
 * the wrapped rows. Appended rows can be held back and shown together later. The grid keeps its
 * own current cell and opposite selection corner, pushed to the view while visible and read back
 * when the user selects.
 */
#include "common/quadro/Grade.h"

#include "common/quadro/GradeUtil.h"
#include "common/quadro/LarguraTexto.h"
#include "platform/Erro.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace qor {

namespace {

// Codes run down then across: codigo / 3 picks left, centre or right, and codigo % 3 picks top,
// middle or bottom. Code 4 is thus centred both ways and 7 is right and vertically centred. The
// general code has to be tested first, because its side depends on the text: right when it reads
// as a number, left otherwise.
Qt::Alignment AlinhamentoQt(int codigo, const QString& texto)
{
    if (codigo == AlinGeral) {
        bool ok = false;
        NumeroDeTexto(texto, &ok);
        return (ok ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    }
    Qt::Alignment h = codigo <= 2 ? Qt::AlignLeft : codigo <= 5 ? Qt::AlignHCenter : Qt::AlignRight;
    const int v = codigo % 3;
    return h | (v == 0 ? Qt::AlignTop : v == 1 ? Qt::AlignVCenter : Qt::AlignBottom);
}

// Cuts blanks at the end alone; leading blanks and other white space stay. Drawing, measuring and
// heading comparison go through it, so a padded code is as wide as what is drawn. When nothing is
// cut the same string is returned, which shares its data instead of copying.
QString SemBrancosNoFim(const QString& t)
{
    qsizetype n = t.size();
    while (n > 0 && t.at(n - 1) == QLatin1Char(' '))
        --n;
    return n == t.size() ? t : t.left(n);
}

// The relative luminance of a colour and the contrast of two, as the accessibility guidelines
// measure them; a text reads well on its background from 4.5:1 on.
double Luminancia(const QColor& c)
{
    // Undoes the colour's gamma channel by channel before the weighted sum, so black gives 0 and
    // white gives 1.
    auto canal = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * canal(c.redF()) + 0.7152 * canal(c.greenF()) + 0.0722 * canal(c.blueF());
}

double Contraste(const QColor& a, const QColor& b)
{
    const double la = Luminancia(a), lb = Luminancia(b);
    // The lighter colour goes on top whatever the argument order, so the ratio is at least 1. The
    // 0.05 keeps black from dividing by zero: white on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The fallback reaches the threshold on any opaque background: black and white contrast equally at
// a luminance near 0.18, where both give about 4.58, and away from that point one of them does
// better. A tie goes to black.
QColor TextoLegivel(const QColor& cor, const QColor& fundo)
{
    if (Contraste(cor, fundo) >= 4.5)
        return cor;
    const QColor preto(Qt::black), branco(Qt::white);
    return Contraste(preto, fundo) >= Contraste(branco, fundo) ? preto : branco;
}

} // namespace

// The view's model, without data of its own: it reads the grid's cells in place. Model row r is
// grid row r + base(), and a conversion is needed wherever the two meet. Whoever changes the
// number of rows must do so between the paired notices below, or the view works with a stale
// count.
class ModeloGrade : public QAbstractTableModel {
public:
    explicit ModeloGrade(Grade* g) : QAbstractTableModel(g), g_(g) {}

    int rowCount(const QModelIndex& p = {}) const override
    {
        // Held rows are already stored but not yet announced, so they are left out: 10 stored rows
        // with base 1 and 3 held give 6. The lower bound covers a grid with fewer rows than
        // headings.
        return p.isValid() ? 0 : std::max(0, int(g_->celulas_.size()) - g_->base() - g_->retidas_);
    }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(g_->cols_.size()); }

    QVariant data(const QModelIndex& i, int papel) const override
    {
        const int l = i.row() + g_->base();
        const int c = i.column();
        const Grade::Celula* cel = g_->celula(l, c);
        if (!cel)
            return {};
        switch (papel) {
        case Qt::DisplayRole:
            // Fixed-width codes come padded with blanks; drawn whole, the blanks would push
            // the code into an ellipsis in a column fitted to the code.
            return SemBrancosNoFim(cel->texto);
        case Qt::TextAlignmentRole:
            // The cell's own code wins; a negative one means the cell follows its column.
            return int(AlinhamentoQt(cel->alinhamento >= 0 ? cel->alinhamento : g_->cols_[c].alinhamento, cel->texto));
        case Qt::FontRole:
            // A font is built only for a bold or underlined cell; the others return nothing and
            // are drawn in the view's own font.
            if (cel->negrito || cel->sublinhado) {
                QFont f = g_->font();
                f.setBold(cel->negrito);
                f.setUnderline(cel->sublinhado);
                return f;
            }
            return {};
        // Gives the record's value registered for this column through defineValorColuna, for
        // callers that need the raw value and not the shown text. Columns without a name give an
        // empty value.
        case Grade::PapelValor: {
            const QString nome = g_->valorColuna(c);
            return nome.isEmpty() ? QVariant() : g_->registro(l).valor(nome);
        }
        case Qt::ForegroundRole: {
            const QColor cor = g_->corDe(*cel);
            // On a cell of its own background the text keeps its colour while it reads well
            // there, else it turns black or white, whichever reads better.
            if (const QColor fundo = g_->fundoDe(*cel); fundo.isValid())
                return TextoLegivel(cor.isValid() ? cor : g_->palette().color(QPalette::Text), fundo);
            return cor.isValid() ? QVariant(cor) : QVariant();
        }
        case Qt::BackgroundRole: {
            const QColor fundo = g_->fundoDe(*cel);
            if (fundo.isValid())
                return fundo;
            // Heading rows and fixed columns take the button colour, unless the cell has a
            // background of its own, tested just before.
            if (l < g_->linhasFixas_ || c < g_->colunasFixas_)
                return g_->palette().color(QPalette::Button);
            return {};
        }
        default:
            return {};
        }
    }

    QVariant headerData(int secao, Qt::Orientation o, int papel) const override
    {
        // Supplies the first heading row alone. Further heading rows are painted by
        // CabecalhoGrade, which reads the cells itself.
        if (o != Qt::Horizontal || g_->base() == 0)
            return {};
        const Grade::Celula* cel = g_->celula(0, secao);
        if (!cel)
            return {};
        if (papel == Qt::DisplayRole)
            return SemBrancosNoFim(cel->texto);
        if (papel == Qt::TextAlignmentRole) {
            // The header follows its own code, else the column's; general reads as left.
            const int a = cel->alinhamento >= 0 ? cel->alinhamento : g_->cols_[size_t(secao)].alinhamento;
            return int(AlinhamentoQt(a == AlinGeral ? AlinEsquerda : a, cel->texto) & Qt::AlignHorizontal_Mask) |
                   int(Qt::AlignVCenter);
        }
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex& i) const override
    {
        return i.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

    // A reset shows every row (the held ones too).
    void reinicia(const std::function<void()>& f)
    {
        // f must change the storage between the two notices. The held count goes to zero before
        // the reset ends because the view asks for rowCount() at that point, and wrapping comes
        // last because it depends on the view's new row count.
        beginResetModel();
        f();
        g_->retidas_ = 0;
        endResetModel();
        g_->aplicaQuebra();
    }
    // Takes grid row and column numbers and refreshes just what shows that cell: the header for a
    // heading row, one model index for a data row.
    void celulaMudou(int l, int c)
    {
        // A held row is drawn first when it is shown.
        if (l >= g_->base() + rowCount())
            return;
        if (l < g_->base()) {
            // The header's notice covers the section's text, which is the first row's. A lower
            // heading row is drawn by the header's own painting, so its viewport is repainted as
            // well.
            Q_EMIT headerDataChanged(Qt::Horizontal, c, c);
            if (l > 0 && g_->horizontalHeader())
                g_->horizontalHeader()->viewport()->update();
            return;
        }
        const QModelIndex i = index(l - g_->base(), c);
        Q_EMIT dataChanged(i, i);
    }
    // Rows inserted or removed: the held rows are shown first, so the view knows every row.
    void inserindo(int l) { inserindo(l, l); }
    // Takes the first and last grid rows to be added, both included; the caller then changes the
    // storage and calls inserido(). Showing the held rows first keeps the positions valid: with
    // base 1, 5 rows shown and 2 held, a new grid row 8 is model position 7, beyond the 5 rows the
    // view knows until the held ones are announced.
    void inserindo(int primeira, int ultima)
    {
        mostraRetidas();
        beginInsertRows({}, primeira - g_->base(), ultima - g_->base());
    }
    // The view must know the new rows before their height and label span can be set, so wrapping
    // follows the end of the insertion.
    void inserido()
    {
        endInsertRows();
        g_->aplicaQuebra();
    }
    // Announces the removal of grid row l; the caller erases its cells and then calls removido().
    // Held rows are shown first, since the row may be one of them.
    void removendo(int l)
    {
        mostraRetidas();
        beginRemoveRows({}, l - g_->base(), l - g_->base());
    }
    void removido() { endRemoveRows(); }
    void mudouLayout()
    {
        mostraRetidas();
        Q_EMIT layoutChanged();
    }
    // The cells are already stored, so the insertion consists of zeroing the held count between
    // the notices. With 100 stored rows, base 1 and 20 held, rowCount() is 79; model rows 79 to 98
    // are announced and the count becomes 99. The first row must be read before the count is
    // cleared.
    void mostraRetidas()
    {
        if (g_->retidas_ <= 0)
            return;
        const int primeira = rowCount();
        beginInsertRows({}, primeira, primeira + g_->retidas_ - 1);
        g_->retidas_ = 0;
        endInsertRows();
        g_->aplicaQuebra();
    }

private:
    Grade* g_;
};

// The column header: the first fixed row as the section's own text and, with more fixed
// rows, one line per fixed row with the cell's text, alignment, font and colours.
class CabecalhoGrade : public QHeaderView {
public:
    explicit CabecalhoGrade(Grade* g) : QHeaderView(Qt::Horizontal, g), g_(g) {}

protected:
    // Makes room for one text line plus 4 pixels per heading row: two rows in a font 15 pixels
    // high need 38. The style's own height stands when it is larger.
    QSize sectionSizeFromContents(int secao) const override
    {
        QSize s = QHeaderView::sectionSizeFromContents(secao);
        const int n = g_->linhasFixas_;
        if (n > 1)
            s.setHeight(std::max(s.height(), n * (fontMetrics().height() + 4)));
        return s;
    }

    void paintSection(QPainter* p, const QRect& r, int secao) const override
    {
        const int n = g_->linhasFixas_;
        // One heading row without merging is left to the standard header painting; the loop below
        // covers several rows or a merged row.
        if (n <= 1 && g_->linhaMesclada_ < 0) {
            QHeaderView::paintSection(p, r, secao);
            return;
        }
        for (int k = 0; k < n; ++k) {
            // Both edges come from the same proportion, so the bands meet without gaps when the
            // height does not divide: 39 pixels in two rows give 0 to 19 and 19 to 39.
            const int y0 = r.top() + r.height() * k / n;
            const int y1 = r.top() + r.height() * (k + 1) / n;
            const Grade::Celula* cel = g_->celula(k, secao);
            QStyleOptionHeader o;
            initStyleOption(&o);
            o.rect = QRect(r.left(), y0, r.width(), y1 - y0);
            // A merged cell is drawn whole over its columns, each section showing its part.
            const auto [primeira, ultima] = g_->celulaMesclada(k, secao);
            const bool mesclada = primeira != ultima;
            if (mesclada) {
                // The range holds logical column numbers, the leftmost and rightmost as drawn, so
                // the merged rectangle runs from the start of one to the end of the other even
                // after columns have been moved.
                const int x0 = sectionViewportPosition(primeira);
                const int x1 = sectionViewportPosition(ultima) + sectionSize(ultima);
                o.rect = QRect(x0, y0, x1 - x0, y1 - y0);
            }
            o.section = secao;
            o.state |= QStyle::State_Enabled;
            o.position = QStyleOptionHeader::Middle;
            o.orientation = Qt::Horizontal;
            // A merged heading takes its text from the first column of the range, so the sections
            // it covers draw the same text in the same rectangle and their parts line up.
            const QString texto = mesclada ? g_->textoDoCabecalho(k, primeira) : cel ? SemBrancosNoFim(cel->texto) : QString();
            o.text = texto;
            const int a = cel && cel->alinhamento >= 0 ? cel->alinhamento : g_->cols_[size_t(secao)].alinhamento;
            o.textAlignment = mesclada ? Qt::AlignCenter
                                       : (AlinhamentoQt(a == AlinGeral ? AlinEsquerda : a, texto) & Qt::AlignHorizontal_Mask) |
                                             Qt::AlignVCenter;
            const QColor fundo = cel ? g_->fundoDe(*cel) : QColor();
            const QColor cor = cel ? g_->corDe(*cel) : QColor();
            if (fundo.isValid()) {
                o.palette.setColor(QPalette::Button, fundo);
                o.palette.setColor(QPalette::Window, fundo);
            }
            if (cor.isValid()) {
                o.palette.setColor(QPalette::ButtonText, cor);
                o.palette.setColor(QPalette::WindowText, cor);
            }
            QFont f = font();
            if (cel) {
                f.setBold(cel->negrito);
                f.setUnderline(cel->sublinhado);
            }
            p->save();
            // Limits the drawing to this section. Without the clip, the wide merged rectangle
            // would paint over neighbours that are not being redrawn.
            if (mesclada)
                p->setClipRect(QRect(r.left(), y0, r.width(), y1 - y0));
            p->setFont(f);
            style()->drawControl(QStyle::CE_Header, &o, p, this);
            p->restore();
        }
    }

private:
    Grade* g_;
};

namespace {

// Draws a cell as the style does; a totals label that runs into its neighbours (a span,
// Grade::celulaEstendida) is drawn over them, and their own texts each in its column.
class DelegadoGrade : public QStyledItemDelegate {
public:
    explicit DelegadoGrade(Grade* g) : QStyledItemDelegate(g), g_(g) {}

    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override
    {
        // The normal painting comes first: for a spread label it fills the whole span, and the
        // neighbours' texts are then laid on top.
        QStyledItemDelegate::paint(p, o, i);
        const auto [de, ate] = g_->celulaEstendida(i.row() + g_->linhasFixas(), i.column());
        // Goes on only for the first column of a real span; an ordinary cell gives a range of one
        // column and ends here.
        if (de != i.column() || ate == de)
            return;
        const QStyle* estilo = o.widget ? o.widget->style() : QApplication::style();
        for (int k = de + 1; k <= ate; ++k) {
            if (g_->isColumnHidden(k) || g_->columnWidth(k) <= 0)
                continue;
            QStyleOptionViewItem x = o;
            // Starts from the label's option and loads the neighbour's text, font and alignment
            // from its own index, as the view itself does not paint cells covered by a span.
            initStyleOption(&x, i.siblingAtColumn(k));
            if (x.text.isEmpty())
                continue;
            x.rect = QRect(g_->columnViewportPosition(k), o.rect.y(), g_->columnWidth(k), o.rect.height());
            // On a selected row the label's cell drew the highlight; the text over it keeps the
            // highlighted text's colour without a highlight of its own that would hide the label.
            x.state = o.state & ~(QStyle::State_HasFocus | QStyle::State_Selected);
            if (o.state & QStyle::State_Selected)
                x.palette.setColor(QPalette::Text, o.palette.color(QPalette::HighlightedText));
            // The label's cell drew the row's background.
            x.backgroundBrush = Qt::NoBrush;
            estilo->drawControl(QStyle::CE_ItemViewItem, &x, p, o.widget);
        }
    }

private:
    Grade* g_;
};

} // namespace

// Order matters here: the delegate and the header are in place before the model is set, and the
// selection signals are connected after it, because setModel() creates the selection model.
// Setting another model later would leave those two connections behind.
Grade::Grade(QWidget* pai) : QTableView(pai), modelo_(new ModeloGrade(this))
{
    setItemDelegate(new DelegadoGrade(this));
    setHorizontalHeader(new CabecalhoGrade(this));
    setModel(modelo_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A contiguous selection is a rectangle, which is what the grid can describe with its current
    // cell and the opposite corner.
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Without a minimum the header would refuse narrow columns; aplicaLargura sets the floor of
    // one pixel itself.
    horizontalHeader()->setMinimumSectionSize(0);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &Grade::aoClicarCabecalho);
    // Records a width dragged by the user, in twips. Resizes made by aplicaLargura are skipped
    // through empurrando_, so the stored width is not replaced by its rounded pixel value, and a
    // hidden column (width 0) keeps its zero.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int secao, int, int novo) {
        if (!empurrando_ && secao >= 0 && secao < int(cols_.size()) && cols_[size_t(secao)].largura > 0 && novo > 0)
            cols_[size_t(secao)].largura = twipsDePixels(novo);
        // A merged heading spans the resized column's neighbours: all of it is drawn again.
        if (linhaMesclada_ >= 0)
            horizontalHeader()->viewport()->update();
    });
    // The signal carries grid row numbers, heading rows counted, while the view reports model
    // rows.
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { Q_EMIT duploClique(i.row() + base(), i.column()); });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { lerSelecao(); });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { lerSelecao(); });
    // Starts with one row and two columns written straight into the storage; the empty reset below
    // tells the model about them, and the widths can be applied only once the header has its
    // sections.
    celulas_.resize(1);
    cols_.resize(2);
    for (auto& l : celulas_)
        l.resize(2);
    modelo_->reinicia([] {});
    for (int c = 0; c < colunas(); ++c)
        aplicaLargura(c);
}

Grade::~Grade() = default;

int Grade::linhas() const { return int(celulas_.size()); }
int Grade::colunas() const { return int(cols_.size()); }

// The rows past n move aside whole (their texts and records are not copied) and are freed when
// the event loop next turns, after the window has drawn what is pending.
void Grade::adiaSobras(int n)
{
    // Leftovers already waiting mean a timer is already pending, so one timer clears whatever was
    // added before it fires. This must be read before the insertion below.
    const bool agendada = !celulasSobras_.empty() || !registrosSobras_.empty();
    // Leaves emptied rows in the storage from n on; the caller has to resize it to n right
    // afterwards, as setLinhas does. The records list may be shorter than the rows and is tested
    // separately.
    celulasSobras_.insert(celulasSobras_.end(), std::make_move_iterator(celulas_.begin() + n),
                          std::make_move_iterator(celulas_.end()));
    if (registros_.size() > size_t(n))
        registrosSobras_.insert(registrosSobras_.end(), std::make_move_iterator(registros_.begin() + n),
                                std::make_move_iterator(registros_.end()));
    // Bound to the grid, so the call is dropped if the grid is destroyed before the event loop
    // turns.
    if (!agendada)
        QTimer::singleShot(0, this, [this] {
            celulasSobras_ = {};
            registrosSobras_ = {};
        });
}

// Cuts or extends the grid to n rows, heading rows included. A negative number counts as 0; a
// number above the limit throws the capacity error before anything changes. New rows are empty and
// without records, and held rows become visible through the reset.
void Grade::setLinhas(int n)
{
    if (n < 0)
        n = 0;
    if (n > limite_)
        throw plat::Erro(plat::ErroCapacidade, u"Sem memória"_s, u"Grade"_s);
    modelo_->reinicia([&] {
        // A large cut hands its rows to adiaSobras, so that freeing many texts does not delay the
        // caller; a smaller cut is freed on the spot by the resize.
        if (celulas_.size() >= size_t(n) + kSobrasAdiadas)
            adiaSobras(n);
        celulas_.resize(size_t(n));
        if (registros_.size() > size_t(n))
            registros_.resize(size_t(n));
        // Rows just added have no cells yet. The rest of the code indexes cells by column without
        // checking the row's length, so each row must be as long as cols_.
        for (auto& l : celulas_)
            l.resize(cols_.size());
    });
    // Keeps the current cell and the selection corner inside the shortened grid; with no rows both
    // fall to 0.
    if (linha_ >= n)
        linha_ = std::max(0, n - 1);
    if (linhaSel_ >= n)
        linhaSel_ = linha_;
}

// Resizes the column list and each row together, which keeps the rule that a row has one cell per
// column. The widths are applied again after the reset, when the header has the new number of
// sections.
void Grade::setColunas(int n)
{
    if (n < 0)
        n = 0;
    modelo_->reinicia([&] {
        cols_.resize(size_t(n));
        for (auto& l : celulas_)
            l.resize(size_t(n));
    });
    for (int c = 0; c < n; ++c)
        aplicaLargura(c);
    if (coluna_ >= n)
        coluna_ = std::max(0, n - 1);
    if (colunaSel_ >= n)
        colunaSel_ = coluna_;
}

// Changing the number of heading rows shifts the model row of each data row, hence a full reset.
// With none the header is hidden.
void Grade::setLinhasFixas(int n)
{
    modelo_->reinicia([&] { linhasFixas_ = std::max(0, n); });
    horizontalHeader()->setVisible(linhasFixas_ >= 1);
    // The header's height follows the number of fixed rows.
    Q_EMIT modelo_->headerDataChanged(Qt::Horizontal, 0, std::max(0, colunas() - 1));
    horizontalHeader()->updateGeometry();
    updateGeometries();
}

// Merges, in heading row linha, neighbouring columns from desde on whose texts are equal; a
// negative row turns merging off. It also leaves the pair mode.
void Grade::setMesclaCabecalho(int linha, int desde)
{
    linhaMesclada_ = linha;
    mesclaDesde_ = desde;
    paresAte_ = -1;
    horizontalHeader()->viewport()->update();
}

void Grade::setCabecalhoEmPares(int linha, int desde, int ate)
{
    setMesclaCabecalho(linha, desde);
    // Must follow the call above, which resets paresAte_. The repaint asked for there is merely
    // scheduled, so it already sees the value set here.
    paresAte_ = linha < 0 ? -1 : ate;
}

// In pair mode the two cells' texts are joined by a blank, empty ones left out: "Data" and "Final"
// read "Data Final". With merging by equal text the cell's own text already stands for the whole
// range.
QString Grade::textoDoCabecalho(int linha, int coluna) const
{
    const Celula* cel = celula(linha, coluna);
    const QString proprio = cel ? SemBrancosNoFim(cel->texto) : QString();
    const auto [de, ate] = celulaMesclada(linha, coluna);
    if (paresAte_ < 0 || de == ate)
        return proprio;
    QStringList partes;
    for (int c = de; c <= ate; ++c)
        if (const QString t = texto(linha, c).trimmed(); !t.isEmpty())
            partes << t;
    return partes.join(QLatin1Char(' '));
}

// Returns the first and last column of the merged heading that covers this cell, or the column
// twice when it stands alone: another row, a column before the merged area, or a hidden one.
std::pair<int, int> Grade::celulaMesclada(int linha, int coluna) const
{
    std::pair<int, int> r{coluna, coluna};
    if (linha != linhaMesclada_ || linha < 0 || linha >= linhasFixas_ || linha >= linhas() || coluna < mesclaDesde_ ||
        coluna >= colunas() || isColumnHidden(coluna))
        return r;
    if (paresAte_ >= 0) {
        if (coluna > paresAte_)
            return r;
        // Integer division finds the pair's first column: with mesclaDesde_ = 2, column 5 gives 2
        // + 3 / 2 * 2 = 4, so the pair is 4 and 5. A column whose partner is hidden or past the
        // end stays alone.
        const int primeira = mesclaDesde_ + (coluna - mesclaDesde_) / 2 * 2;
        const int segunda = primeira + 1;
        if (segunda > paresAte_ || segunda >= colunas() || isColumnHidden(primeira) || isColumnHidden(segunda))
            return r;
        return {primeira, segunda};
    }
    const QHeaderView* h = horizontalHeader();
    const QString texto = SemBrancosNoFim(celulas_[size_t(linha)][size_t(coluna)].texto);
    // Walks the shown columns on each side, in the order they are drawn, while the text holds.
    const auto estende = [&](int passo) {
        int fim = coluna;
        // Steps by drawn position, because a merged rectangle must cover columns that are side by
        // side on the screen. Hidden columns are passed over without ending the run, and blank
        // headings match each other too.
        for (int v = h->visualIndex(coluna) + passo; v >= 0 && v < colunas(); v += passo) {
            const int c = h->logicalIndex(v);
            if (isColumnHidden(c))
                continue;
            if (c < mesclaDesde_ || SemBrancosNoFim(celulas_[size_t(linha)][size_t(c)].texto) != texto)
                break;
            fim = c;
        }
        return fim;
    };
    return {estende(-1), estende(+1)};
}

// Appends a row; missing texts leave empty cells and surplus ones are ignored. A full grid throws
// before anything changes.
void Grade::adicionaLinha(const QStringList& textos)
{
    if (linhas() + 1 > limite_)
        throw plat::Erro(plat::ErroCapacidade, u"Sem memória"_s, u"Grade"_s);
    const int l = linhas();
    std::vector<Celula> nova(cols_.size());
    for (size_t c = 0; c < nova.size() && c < size_t(textos.size()); ++c)
        nova[c].texto = textos[qsizetype(c)];
    // Three ways in: while rows are held the row is stored and counted but not announced;
    // otherwise a data row is announced as one insertion; a heading row needs a reset, since it is
    // not a model row.
    if (l >= base() && retencao_ > 0) {
        celulas_.push_back(std::move(nova));
        ++retidas_;
    } else if (l >= base()) {
        modelo_->inserindo(l);
        celulas_.push_back(std::move(nova));
        modelo_->inserido();
    } else {
        modelo_->reinicia([&] { celulas_.push_back(std::move(nova)); });
    }
}

void Grade::adicionaLinhas(std::vector<QStringList>&& novas, const QVector<int>& alinhamentos)
{
    // The texts are moved out of the caller's list, which is left with emptied strings.
    acrescenta(static_cast<int>(novas.size()), alinhamentos, novas.data());
}

void Grade::adicionaLinhas(int n, const QVector<int>& alinhamentos) { acrescenta(n, alinhamentos, nullptr); }

// Shared by both bulk appends; a null textos adds blank rows. It adds as many rows as the limit
// allows and throws afterwards: with room for 10 and 50 asked, 10 are kept and the capacity error
// follows.
void Grade::acrescenta(int pedidas, const QVector<int>& alinhamentos, QStringList* textos)
{
    const int l = linhas();
    const int n = std::min(pedidas, std::max(0, limite_ - l));
    if (n > 0) {
        // The row's cells made once, with the columns' alignments; each new row a copy.
        std::vector<Celula> modelo(cols_.size());
        // A negative alignment leaves the cell following its column. Codes are clamped to 0 to 9
        // so that they fit the cell's small integer.
        for (size_t c = 0; c < modelo.size() && c < size_t(alinhamentos.size()); ++c)
            if (alinhamentos[qsizetype(c)] >= 0)
                modelo[c].alinhamento = qint8(std::clamp(alinhamentos[qsizetype(c)], 0, 9));
        auto acrescenta = [&] {
            for (int i = 0; i < n; ++i) {
                std::vector<Celula> nova(modelo);
                if (textos) {
                    QStringList& t = textos[i];
                    for (size_t c = 0; c < nova.size() && c < size_t(t.size()); ++c)
                        nova[c].texto = std::move(t[qsizetype(c)]);
                }
                celulas_.push_back(std::move(nova));
            }
        };
        // The same three ways as adicionaLinha, but the n rows share one notice, so the view lays
        // itself out once.
        if (l >= base() && retencao_ > 0) {
            acrescenta();
            retidas_ += n;
        } else if (l >= base()) {
            modelo_->inserindo(l, l + n - 1);
            acrescenta();
            modelo_->inserido();
        } else {
            modelo_->reinicia(acrescenta);
        }
    }
    // Thrown after the notices are closed, so the model and the view agree when the caller catches
    // it and keeps what was added.
    if (n < pedidas)
        throw plat::Erro(plat::ErroCapacidade, u"Sem memória"_s, u"Grade"_s);
}

void Grade::soltaLinhas()
{
    // Holds are counted and may be nested: the rows appear when the last one is released. A
    // release without a hold does nothing.
    if (retencao_ > 0 && --retencao_ == 0)
        mostraRetidas();
}

void Grade::mostraRetidas() { modelo_->mostraRetidas(); }

// Tells whether the last row shown ends above the bottom of the viewport, so that a further row
// would be at least partly visible. Held rows do not count.
bool Grade::vistaComEspaco() const
{
    const int mostradas = modelo_->rowCount();
    if (mostradas == 0)
        return true;
    const QHeaderView* v = verticalHeader();
    return v->sectionViewportPosition(mostradas - 1) + v->sectionSize(mostradas - 1) < viewport()->height();
}

// Puts the new row before row l; a position outside the grid appends instead.
void Grade::insereLinha(int l, const QStringList& textos)
{
    if (l < 0 || l >= linhas()) {
        adicionaLinha(textos);
        return;
    }
    if (linhas() + 1 > limite_)
        throw plat::Erro(plat::ErroCapacidade, u"Sem memória"_s, u"Grade"_s);
    std::vector<Celula> nova(cols_.size());
    for (size_t c = 0; c < nova.size() && c < size_t(textos.size()); ++c)
        nova[c].texto = textos[qsizetype(c)];
    auto insere = [&] {
        celulas_.insert(celulas_.begin() + l, std::move(nova));
        // The records list may end before the rows do. Inside it an empty record is inserted to
        // keep later records beside their rows; past its end there is nothing to shift.
        if (size_t(l) < registros_.size())
            registros_.insert(registros_.begin() + l, Registro());
    };
    if (l >= base()) {
        modelo_->inserindo(l);
        insere();
        modelo_->inserido();
    } else {
        modelo_->reinicia(insere);
    }
}

// Each pair gives a position in the grid as it was before the call, and the pairs must come in
// ascending order. With rows A B C, the entries (1, X), (1, Y), (3, Z) give A X Y B C Z. Here the
// capacity is checked for the whole batch, so either every row goes in or none does.
void Grade::insereLinhas(std::vector<std::pair<int, QStringList>>&& novas, const QVector<int>& alinhamentos)
{
    if (novas.empty())
        return;
    if (linhas() + static_cast<int>(novas.size()) > limite_)
        throw plat::Erro(plat::ErroCapacidade, u"Sem memória"_s, u"Grade"_s);
    // The rows merged into a new list once, not shifted once per row inserted.
    modelo_->reinicia([&] {
        // Records are rebuilt beside the rows only if the grid has any; a new row then gets an
        // empty one, so both lists keep the same numbering.
        const bool comRegistros = !registros_.empty();
        std::vector<std::vector<Celula>> todas;
        todas.reserve(celulas_.size() + novas.size());
        std::vector<Registro> registros;
        if (comRegistros)
            registros.reserve(celulas_.size() + novas.size());
        size_t k = 0;
        auto insere = [&](QStringList& textos) {
            std::vector<Celula> nova(cols_.size());
            for (size_t c = 0; c < nova.size(); ++c) {
                if (c < size_t(textos.size()))
                    nova[c].texto = std::move(textos[qsizetype(c)]);
                if (c < size_t(alinhamentos.size()) && alinhamentos[qsizetype(c)] >= 0)
                    nova[c].alinhamento = qint8(std::clamp(alinhamentos[qsizetype(c)], 0, 9));
            }
            todas.push_back(std::move(nova));
            if (comRegistros)
                registros.emplace_back();
        };
        for (size_t l = 0; l < celulas_.size(); ++l) {
            // Places the entries meant for this position before the old row; entries with equal
            // positions keep their order.
            for (; k < novas.size() && novas[k].first <= int(l); ++k)
                insere(novas[k].second);
            todas.push_back(std::move(celulas_[l]));
            if (comRegistros)
                registros.push_back(l < registros_.size() ? std::move(registros_[l]) : Registro());
        }
        // Positions at or past the old end are appended here.
        for (; k < novas.size(); ++k)
            insere(novas[k].second);
        celulas_.swap(todas);
        if (comRegistros)
            registros_.swap(registros);
    });
}

// Removes a row with its record; a row outside the grid is ignored. A data row is announced
// singly, while a heading row needs a reset because the base may change.
void Grade::removeLinha(int l)
{
    if (l < 0 || l >= linhas())
        return;
    if (l >= base()) {
        modelo_->removendo(l);
        celulas_.erase(celulas_.begin() + l);
        modelo_->removido();
    } else {
        modelo_->reinicia([&] { celulas_.erase(celulas_.begin() + l); });
    }
    if (size_t(l) < registros_.size())
        registros_.erase(registros_.begin() + l);
    // After removing the last row the current cell moves to the new last one, and a selection
    // corner left outside joins it.
    if (linha_ >= linhas())
        linha_ = std::max(0, linhas() - 1);
    if (linhaSel_ >= linhas())
        linhaSel_ = linha_;
}

// Empties the texts and keeps rows, records, colours, alignments and column widths. The stored
// measures go too, since they belong to the old texts.
void Grade::limpaTextos()
{
    modelo_->reinicia([&] {
        for (auto& l : celulas_)
            for (auto& c : l) {
                c.texto.clear();
                c.pixels = -1;
            }
    });
}

// Reads one heading per part separated by "|", with a leading "<", "^" or ">" for left, centre or
// right: "<Nome|>Valor" gives a left and a right column. The grid gains columns and a first row
// when needed, but surplus columns stay as they are.
void Grade::setFormato(const QString& formato)
{
    formato_ = formato;
    const QStringList partes = formato.split(QLatin1Char('|'));
    if (partes.size() > colunas())
        setColunas(int(partes.size()));
    if (linhas() == 0)
        setLinhas(1);
    for (int c = 0; c < partes.size(); ++c) {
        QString t = partes[c];
        int alin = AlinGeral;
        if (t.startsWith(QLatin1Char('<'))) {
            alin = AlinEsquerda;
            t.remove(0, 1);
        } else if (t.startsWith(QLatin1Char('^'))) {
            alin = AlinCentro;
            t.remove(0, 1);
        } else if (t.startsWith(QLatin1Char('>'))) {
            alin = AlinDireita;
            t.remove(0, 1);
        }
        cols_[size_t(c)].alinhamento = alin;
        setTexto(0, c, t);
        // The wider of two measures: the text with a blank on each side, and what pixelsTexto asks
        // for a text in row 0.
        setLargura(c, twipsDePixels(std::max(QFontMetrics(font()).horizontalAdvance(QLatin1Char(' ') + t + QLatin1Char(' ')),
                                             pixelsTexto(0, t))));
    }
}

// Cells store a small number instead of two colours. 0 means neither colour is set; otherwise it
// is the position in pares_ plus one, so the first pair registered is 1. Equal pairs share one
// number.
quint32 Grade::indiceCores(const QColor& cor, const QColor& fundo)
{
    if (!cor.isValid() && !fundo.isValid())
        return 0;
    // Pairs of RGB colours (nearly all) are found by their values, others by comparison.
    auto simples = [](const QColor& k) { return !k.isValid() || k == k.toRgb(); };
    auto valor = [](const QColor& k) { return k.isValid() ? quint64(k.rgba64()) : quint64(0); };
    const bool rgb = simples(cor) && simples(fundo);
    // The validity flags are part of the key because an unset colour and a valid, fully
    // transparent black both have the value 0.
    const auto chave = std::make_tuple(int(cor.isValid()), valor(cor), int(fundo.isValid()), valor(fundo));
    if (rgb) {
        const auto it = indicesRgb_.find(chave);
        if (it != indicesRgb_.end())
            return it->second;
    } else {
        for (size_t i = 0; i < pares_.size(); ++i)
            if (pares_[i].cor == cor && pares_[i].fundo == fundo)
                return quint32(i + 1);
    }
    pares_.push_back({cor, fundo});
    const quint32 indice = quint32(pares_.size());
    if (rgb)
        indicesRgb_.emplace(chave, indice);
    return indice;
}

// The reading access: null outside the grid, so callers need no range test of their own. The
// pointer goes into the storage and holds until rows or columns change.
const Grade::Celula* Grade::celula(int l, int c) const
{
    if (l < 0 || c < 0 || l >= linhas() || c >= colunas())
        return nullptr;
    return &celulas_[size_t(l)][size_t(c)];
}

// The writing access: unlike celula it throws error 381 outside the grid, so a wrong index in a
// setter is reported and not lost.
Grade::Celula& Grade::celulaEscrita(int l, int c)
{
    if (l < 0 || c < 0 || l >= linhas() || c >= colunas())
        throw plat::Erro(381, u"Índice de linha ou coluna inválido"_s, u"Grade"_s);
    return celulas_[size_t(l)][size_t(c)];
}

void Grade::atualizaCelula(int l, int c)
{
    modelo_->celulaMudou(l, c);
    // A change in the wrapped column alters its height, and one further right may free or take the
    // room its label spreads into, so that row is laid out again.
    if (colunaQuebrada_ >= 0 && c >= colunaQuebrada_ && l >= linhasFixas_)
        aplicaQuebra(l);
}

// Chooses the column whose long texts spread over empty neighbours or wrap into more lines; a
// negative number turns this off, removing the spans and giving the rows back their default
// height.
void Grade::setColunaQuebrada(int coluna)
{
    colunaQuebrada_ = coluna;
    setWordWrap(coluna >= 0);
    // Rows of one line again when no column wraps.
    if (coluna < 0) {
        clearSpans();
        for (int r = 0; r < verticalHeader()->count(); ++r)
            setRowHeight(r, verticalHeader()->defaultSectionSize());
    }
    aplicaQuebra();
}

// Returns the last column the label must cover to be shown on one line, or its own column when it
// fits there or cannot fit at all, in which case aplicaQuebra wraps it.
int Grade::ultimaDaExtensao(int l) const
{
    const int c = colunaQuebrada_;
    if (c < 0 || c >= colunas() || l < linhasFixas_ || l >= linhas() || isColumnHidden(c))
        return c;
    const int precisa = pixelsCelula(l, c);
    int tem = columnWidth(c);
    if (precisa <= tem)
        return c;
    // The label takes the width of the empty cells after it, as far as it needs, and the room
    // left of the first text that stands at its cell's right.
    for (int k = c + 1; k < colunas(); ++k) {
        if (isColumnHidden(k) || columnWidth(k) <= 0)
            continue;
        const Celula& x = celulas_[size_t(l)][size_t(k)];
        const bool vazia = SemBrancosNoFim(x.texto).isEmpty();
        // A text that is not at the right of its cell would be overwritten, so the label cannot
        // enter this column.
        if (!vazia &&
            !(AlinhamentoQt(x.alinhamento >= 0 ? x.alinhamento : cols_[size_t(k)].alinhamento, x.texto) & Qt::AlignRight))
            return c;
        // An empty cell gives its full width, a right-aligned one the part its text leaves free. A
        // label of 180 pixels in a column of 100, followed by an empty cell of 50 and a
        // right-aligned text of 25 in a column of 60, has 100 + 50 + 35 = 185 and ends there.
        tem += columnWidth(k) - (vazia ? 0 : pixelsCelula(l, k));
        if (precisa <= tem)
            return k;
        if (!vazia)
            return c;
    }
    return c;
}

// Gives the columns covered by the label's span when the cell lies within it, otherwise the cell's
// own column twice. It reads the span set by aplicaQuebra and takes a grid row; rows the view does
// not know yet have none.
std::pair<int, int> Grade::celulaEstendida(int linha, int coluna) const
{
    const int c = colunaQuebrada_;
    const int vista = linha - linhasFixas_;
    if (c < 0 || coluna < c || vista < 0 || vista >= verticalHeader()->count() || coluna >= colunas())
        return {coluna, coluna};
    const int n = columnSpan(vista, c);
    return n > 1 && coluna < c + n ? std::pair(c, c + n - 1) : std::pair(coluna, coluna);
}

// Sets label span and height for one grid row, or for every row the view knows when linha is
// negative. Held rows are beyond the header's count and are treated when they are shown.
void Grade::aplicaQuebra(int linha)
{
    const int c = colunaQuebrada_;
    if (c < 0 || c >= colunas())
        return;
    const int base = linhasFixas_;
    const int shown = verticalHeader()->count();
    const int largura = std::max(1, columnWidth(c) - margensCelula());
    const int de = linha >= 0 ? linha : base, ate = linha >= 0 ? linha : base + shown - 1;
    for (int l = std::max(de, base); l <= ate && l - base < shown && l < linhas(); ++l) {
        const Celula& x = celulas_[size_t(l)][size_t(c)];
        const QFont f = fonteCelula(x);
        const QString t = SemBrancosNoFim(x.texto);
        const int ultima = ultimaDaExtensao(l);
        // Touches the span only when the label spreads now or did before; in the second case a
        // span of one column undoes the old one.
        if (ultima > c || columnSpan(l - base, c) > 1)
            setSpan(l - base, c, 1, ultima - c + 1);
        // A spread or empty label counts as one line. Otherwise the text is wrapped in a rectangle
        // practically without a height limit and the height divided by that of a line: 48 pixels
        // at 16 per line make 3.
        const int linhasTexto =
            t.isEmpty() || ultima > c ? 1
                        : std::max(1, QFontMetrics(f).boundingRect(QRect(0, 0, largura, 1 << 20), Qt::TextWordWrap, t).height() /
                                          QFontMetrics(f).height());
        // The lines as the cell lays them out, their grid line and the air of a one-line row.
        const int altura = linhasTexto <= 1 ? verticalHeader()->defaultSectionSize()
                                            : int(std::ceil(linhasTexto * QFontMetricsF(f).height())) + 5;
        // Setting a height makes the view lay out its rows, so an unchanged one is left alone.
        if (rowHeight(l - base) != altura)
            setRowHeight(l - base, altura);
    }
}

QString Grade::texto(int l, int c) const
{
    const Celula* x = celula(l, c);
    return x ? x->texto : QString();
}

// The explicit temporary selects the moving overload below; passing t itself would call this one
// again.
void Grade::setTexto(int l, int c, const QString& t) { setTexto(l, c, QString(t)); }

void Grade::setTexto(int l, int c, QString&& t)
{
    Celula& x = celulaEscrita(l, c);
    x.texto = std::move(t);
    // -1 marks the cell as not measured; pixelsCelula or pixelsColuna measures it when next asked.
    // It is reset before the refresh because wrapping measures the cell at once.
    x.pixels = -1;
    atualizaCelula(l, c);
}

// Reports the cell's own code; a cell that follows its column gives 0, not the column's code.
int Grade::alinhamento(int l, int c) const
{
    const Celula* x = celula(l, c);
    return x && x->alinhamento >= 0 ? x->alinhamento : 0;
}

void Grade::setAlinhamento(int l, int c, int codigo)
{
    celulaEscrita(l, c).alinhamento = qint8(std::clamp(codigo, 0, 9));
    atualizaCelula(l, c);
}

bool Grade::semTituloDeclarado(int c) const { return c >= 0 && c < colunas() && cols_[size_t(c)].semTitulo; }

void Grade::declaraSemTitulo(int c, bool sim)
{
    if (c >= 0 && c < colunas())
        cols_[size_t(c)].semTitulo = sim;
}

int Grade::alinhamentoColuna(int c) const { return c >= 0 && c < colunas() ? cols_[size_t(c)].alinhamento : AlinGeral; }

void Grade::setAlinhamentoColuna(int c, int codigo)
{
    if (c >= 0 && c < colunas())
        cols_[size_t(c)].alinhamento = std::clamp(codigo, 0, 9);
}

bool Grade::negrito(int l, int c) const
{
    const Celula* x = celula(l, c);
    return x && x->negrito;
}

void Grade::setNegrito(int l, int c, bool sim)
{
    Celula& x = celulaEscrita(l, c);
    // Bold changes the text's width, so the measure is dropped, but only on a real change: setting
    // the same value again keeps it.
    if (x.negrito != sim)
        x.pixels = -1;
    x.negrito = sim;
    atualizaCelula(l, c);
}

bool Grade::sublinhado(int l, int c) const
{
    const Celula* x = celula(l, c);
    return x && x->sublinhado;
}

void Grade::setSublinhado(int l, int c, bool sim)
{
    Celula& x = celulaEscrita(l, c);
    // The measure is kept per text and face, and underlining counts as a face in pixelsColuna.
    if (x.sublinhado != sim)
        x.pixels = -1;
    x.sublinhado = sim;
    atualizaCelula(l, c);
}

QColor Grade::corTexto(int l, int c) const
{
    const Celula* x = celula(l, c);
    const QColor cor = x ? corDe(*x) : QColor();
    return cor.isValid() ? cor : corNormal();
}

void Grade::setCorTexto(int l, int c, const QColor& cor)
{
    Celula& x = celulaEscrita(l, c);
    // The palette's normal colour is stored as no colour, so the cell goes on following the
    // palette if that changes. The background half of the pair is carried over.
    x.cores = indiceCores(cor == corNormal() ? QColor() : cor, fundoDe(x));
    atualizaCelula(l, c);
}

QColor Grade::corFundo(int l, int c) const
{
    const Celula* x = celula(l, c);
    return x ? fundoDe(*x) : QColor();
}

void Grade::setCorFundo(int l, int c, const QColor& cor)
{
    Celula& x = celulaEscrita(l, c);
    x.cores = indiceCores(corDe(x), cor);
    atualizaCelula(l, c);
}

QColor Grade::corNormal() const { return palette().color(QPalette::Text); }

// Moves the current row and collapses the selection onto it. To select several rows, call this
// first and setLinhaSel afterwards, which moves the opposite corner alone; the column setters work
// the same way.
void Grade::setLinha(int l)
{
    linha_ = linhaSel_ = std::clamp(l, 0, std::max(0, linhas() - 1));
    empurraSelecao();
}

void Grade::setColuna(int c)
{
    coluna_ = colunaSel_ = std::clamp(c, 0, std::max(0, colunas() - 1));
    empurraSelecao();
}

// Sets row and column before a single push, so the view does not pass through an intermediate
// cell.
void Grade::setCelulaAtual(int l, int c)
{
    linha_ = linhaSel_ = std::clamp(l, 0, std::max(0, linhas() - 1));
    coluna_ = colunaSel_ = std::clamp(c, 0, std::max(0, colunas() - 1));
    empurraSelecao();
}

void Grade::setLinhaSel(int l)
{
    linhaSel_ = std::clamp(l, 0, std::max(0, linhas() - 1));
    empurraSelecao();
}

void Grade::setColunaSel(int c)
{
    colunaSel_ = std::clamp(c, 0, std::max(0, colunas() - 1));
    empurraSelecao();
}

// The view's selection follows the grid's own current cell and selection while the grid is
// shown; a hidden grid being filled does not pay for it.
void Grade::empurraSelecao()
{
    // While hidden, the push is left to showEvent. The second test stops a push from starting
    // inside another.
    if (!isVisible() || empurrando_)
        return;
    // The view cannot select a row it has not been told about, so held rows are shown when the
    // selection reaches them.
    if (retidas_ > 0 && std::max(linha_, linhaSel_) >= base() + modelo_->rowCount())
        mostraRetidas();
    empurrando_ = true;
    const int b = base();
    // Converts the two corners, in whichever order, to model rows: with base 1, current row 5 and
    // corner 3 give rows 2 to 4. A corner in the headings is moved to the first data row.
    const int l0 = std::max(std::min(linha_, linhaSel_), b) - b;
    const int l1 = std::max(linha_, linhaSel_) - b;
    const int c0 = std::min(coluna_, colunaSel_);
    const int c1 = std::max(coluna_, colunaSel_);
    if (l1 >= 0 && linha_ >= b) {
        const QModelIndex atual = modelo_->index(linha_ - b, coluna_);
        // Moves the current cell without touching the selection; the rectangle is then selected in
        // one step. Both emit signals that lerSelecao ignores while empurrando_ is set, or it
        // would overwrite the grid's corners halfway.
        selectionModel()->setCurrentIndex(atual, QItemSelectionModel::NoUpdate);
        selectionModel()->select(QItemSelection(modelo_->index(l0, c0), modelo_->index(l1, c1)),
                                 QItemSelectionModel::ClearAndSelect);
    } else {
        selectionModel()->clearSelection();
    }
    empurrando_ = false;
    // A cell put current by the code is looked at again once the filling code has written
    // the row (it makes the cell current before it writes it).
    if (linha_ == linhaSel_ && coluna_ == colunaSel_ && !revisaoPendente_) {
        revisaoPendente_ = true;
        QTimer::singleShot(0, this, [this] { revisaCelulaAtual(); });
    }
}

void Grade::revisaCelulaAtual()
{
    // Cleared first, so that the push below may schedule another look; that one finds a filled
    // cell and stops.
    revisaoPendente_ = false;
    const int b = base();
    if (!isVisible() || linha_ != linhaSel_ || coluna_ != colunaSel_ || linha_ < b || linha_ >= linhas())
        return;
    // Only the cell the code put current, not one the user has chosen since.
    const QModelIndex atual = selectionModel()->currentIndex();
    // Also stops when the current cell has text, the usual case, which needs no correction.
    if (!atual.isValid() || atual.row() + b != linha_ || atual.column() != coluna_ ||
        !texto(linha_, coluna_).trimmed().isEmpty())
        return;
    auto preenchida = [this](int c) {
        return !isColumnHidden(c) && columnWidth(c) > 0 && !texto(linha_, c).trimmed().isEmpty();
    };
    int outra = -1;
    for (int c = coluna_ + 1; c < colunas() && outra < 0; ++c)
        if (preenchida(c))
            outra = c;
    for (int c = coluna_ - 1; c >= 0 && outra < 0; --c)
        if (preenchida(c))
            outra = c;
    if (outra >= 0) {
        // An empty cell of a written row: the nearest written cell of the row, to the right first.
        coluna_ = colunaSel_ = outra;
        empurraSelecao();
        return;
    }
    // An empty row (a query without rows, a blank entry row): nothing shows as selected.
    empurrando_ = true;
    // Clears the highlight alone: with empurrando_ set, the grid's own current cell stays where
    // the code put it.
    selectionModel()->clearSelection();
    empurrando_ = false;
}

// The way back from view to grid, after a click or a key. Without a valid current cell the last
// known position is kept, and the signals of the grid's own push are ignored.
void Grade::lerSelecao()
{
    if (empurrando_)
        return;
    const QModelIndex atual = selectionModel()->currentIndex();
    if (!atual.isValid())
        return;
    const int b = base();
    linha_ = atual.row() + b;
    coluna_ = atual.column();
    linhaSel_ = linha_;
    colunaSel_ = coluna_;
    const QItemSelection sel = selectionModel()->selection();
    for (const QItemSelectionRange& r : sel) {
        if (!r.contains(atual))
            continue;
        // The corner opposite the current cell: if that is the top row the selection ends at the
        // bottom, otherwise at the top. Model rows 2 to 5 with row 5 current and base 1 give
        // linha_ = 6 and linhaSel_ = 3.
        linhaSel_ = (atual.row() == r.top() ? r.bottom() : r.top()) + b;
        colunaSel_ = (atual.column() == r.left() ? r.right() : r.left());
        break;
    }
}

int Grade::largura(int c) const { return c >= 0 && c < colunas() ? cols_[size_t(c)].largura : 0; }

// Widths are kept in twips, so they do not depend on the screen's resolution. Zero or less hides
// the column, and a column outside the grid is ignored.
void Grade::setLargura(int c, int twips)
{
    if (c < 0 || c >= colunas())
        return;
    cols_[size_t(c)].largura = std::max(0, twips);
    aplicaLargura(c);
}

void Grade::aplicaLargura(int c)
{
    // The former value is put back at the end, not false, because this may run inside an operation
    // that has already set the flag.
    const bool salvo = empurrando_;
    empurrando_ = true;
    const int w = cols_[size_t(c)].largura;
    if (w <= 0) {
        setColumnHidden(c, true);
    } else {
        setColumnHidden(c, false);
        // A positive width gives at least one pixel, so rounding cannot make a shown column
        // vanish.
        setColumnWidth(c, std::max(1, pixelsDeTwips(w)));
    }
    empurrando_ = salvo;
    // The label column and the neighbours it may run into.
    if (colunaQuebrada_ >= 0 && c >= colunaQuebrada_)
        aplicaQuebra();
}

int Grade::larguraTwips() const { return twipsDePixels(width()); }

int Grade::pixelsTexto(int linha, const QString& texto, bool negrito) const
{
    QFont f = font();
    f.setBold(negrito);
    return pixelsTexto(linha, texto, f);
}

// Measures a text for the given row: data rows by the font's metrics plus the cell margins,
// heading rows by what the style asks for a header section. An empty text needs 0, margins
// included.
int Grade::pixelsTexto(int linha, const QString& texto, const QFont& fonte) const
{
    const QString t = SemBrancosNoFim(texto);
    if (t.isEmpty())
        return 0;
    if (linha >= linhasFixas_)
        return pixelsDado(QFontMetricsF(fonte), t);
    // As the header sizes a section for its text (margins and frame of the style).
    const QHeaderView* h = horizontalHeader();
    QStyleOptionHeader o;
    o.initFrom(h);
    o.state |= QStyle::State_Enabled;
    o.orientation = Qt::Horizontal;
    o.text = t;
    o.fontMetrics = QFontMetrics(fonte);
    o.section = 0;
    return h->style()->sizeFromContents(QStyle::CT_HeaderSection, &o, QSize(), h).width();
}

int Grade::margensCelula() const
{
    // A cell's text sits inside the focus margin plus one on each side, and the grid line.
    const int margem = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    return 2 * margem + (showGrid() ? 1 : 0);
}

int Grade::pixelsDado(const QFontMetricsF& metricas, const QString& semBrancosFinais) const
{
    if (semBrancosFinais.isEmpty())
        return 0;
    // The cell is drawn with the text's fractional width (a scaled font): rounded up, never down.
    return int(std::ceil(metricas.horizontalAdvance(semBrancosFinais))) + margensCelula();
}

QFont Grade::fonteCelula(const Celula& x) const
{
    QFont f = font();
    f.setBold(x.negrito);
    f.setUnderline(x.sublinhado);
    return f;
}

int Grade::pixelsCelula(int linha, int coluna) const
{
    const Celula* cel = celula(linha, coluna);
    if (!cel)
        return 0;
    // Headings are measured at each call and not stored, as their width may depend on the merged
    // neighbours.
    if (linha < linhasFixas_)
        return pixelsTexto(linha, linha == linhaMesclada_ ? textoDoCabecalho(linha, coluna) : cel->texto, fonteCelula(*cel));
    // Measured once and kept in the cell until its text, face or the grid's font changes; capped
    // at 32767 so that it fits the 16-bit field.
    if (cel->pixels < 0)
        cel->pixels = qint16(std::min(pixelsTexto(linha, cel->texto, fonteCelula(*cel)), 32767));
    return cel->pixels;
}

// The width the column's widest text needs, from row desde on. Cells wider than ate are left out
// instead of limiting the result: 40, 60 and 300 with ate = 200 give 60.
int Grade::pixelsColuna(int coluna, int desde, int ate) const
{
    if (coluna < 0 || coluna >= colunas())
        return 0;
    // Data cells not measured yet: one measure per distinct text and face (a long list
    // repeats its texts; texts differing only in their digits share their form's measure where
    // the font allows, LarguraTextos), kept in each cell.
    std::array<std::optional<LarguraTextos>, 4> larguras;
    // One table per face, indexed by bold (1) plus underlined (2), so the same text in two faces
    // is measured twice.
    std::array<QHash<QString, int>, 4> medidas;
    const size_t c = size_t(coluna);
    int px = 0;
    for (int l = std::max(0, desde); l < linhas(); ++l) {
        const Celula& x = celulas_[size_t(l)][c];
        if (x.texto.isEmpty())
            continue;
        if (l < linhasFixas_) {
            // A heading merged with its neighbours needs the width of the columns it spans
            // together (AlargaMescladas), not of each one.
            if (const auto [de, ultima] = celulaMesclada(l, coluna); de != ultima)
                continue;
            if (const int p = pixelsCelula(l, coluna); p <= ate)
                px = std::max(px, p);
            continue;
        }
        if (x.pixels < 0) {
            const int face = (x.negrito ? 1 : 0) | (x.sublinhado ? 2 : 0);
            auto& visto = medidas[size_t(face)];
            auto it = visto.constFind(x.texto);
            if (it == visto.constEnd()) {
                auto& m = larguras[size_t(face)];
                if (!m)
                    m.emplace(fonteCelula(x));
                const QString t = SemBrancosNoFim(x.texto);
                const int medida = t.isEmpty() ? 0 : int(std::ceil((*m)(t))) + margensCelula();
                // Stored under the untrimmed text, which is the key looked up above, so repeated
                // texts skip both trimming and measuring.
                it = visto.insert(x.texto, std::min(medida, 32767));
            }
            x.pixels = qint16(it.value());
        }
        if (x.pixels <= ate)
            px = std::max(px, int(x.pixels));
    }
    return px;
}

// Lets a caller store a measure it has already made, sparing a second one. Heading rows are
// ignored because their measure is not read from the cell.
void Grade::anotaPixels(int linha, int coluna, int pixels)
{
    if (linha < linhasFixas_ || linha >= linhas() || coluna < 0 || coluna >= colunas())
        return;
    celulas_[size_t(linha)][size_t(coluna)].pixels = qint16(std::clamp(pixels, 0, 32767));
}

int Grade::twipsDePixels(int px) const
{
    const int dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
    // There are 1440 twips to the inch: at 96 dots per inch 100 pixels are 1500 twips.
    return px * 1440 / dpi;
}

int Grade::pixelsDeTwips(int twips) const
{
    const int dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
    // Adding half of 1440 rounds to the nearest pixel, which makes up for the fraction dropped by
    // twipsDePixels: 1500 twips at 96 dots per inch give 100 again.
    return (twips * dpi + 720) / 1440;
}

// Sorts the data rows, leaving the headings in place; fewer than two data rows need nothing. Rows
// and records are moved into the keys, sorted there and moved back, so a record stays with its
// row. With porValor and no value name declared for the column, the texts are used.
void Grade::ordena(int coluna, bool descendente, bool porValor)
{
    if (coluna < 0 || coluna >= colunas() || linhas() <= linhasFixas_ + 1)
        return;
    // Keys read once per row: numbers as numbers, other texts without regard to case; with
    // porValor the record's value of the column.
    struct Chave {
        bool numero;
        double valor;
        QString texto;
        QVariant valorRegistro;
        std::vector<Celula> linha;
        Registro registro;
    };
    const size_t col = size_t(coluna);
    const QString nomeValor = porValor ? valorColuna(coluna) : QString();
    std::vector<Chave> chaves;
    chaves.reserve(celulas_.size() - size_t(linhasFixas_));
    for (size_t l = size_t(linhasFixas_); l < celulas_.size(); ++l) {
        Registro r = l < registros_.size() ? std::move(registros_[l]) : Registro();
        if (!nomeValor.isEmpty()) {
            QVariant v = r.valor(nomeValor);
            chaves.push_back({false, 0, QString(), std::move(v), std::move(celulas_[l]), std::move(r)});
            continue;
        }
        bool ok = false;
        const double v = NumeroDeTexto(celulas_[l][col].texto, &ok);
        chaves.push_back({ok, v, celulas_[l][col].texto.toCaseFolded(), QVariant(), std::move(celulas_[l]), std::move(r)});
    }
    // Two numbers compare by value, so 9 comes before 10; if either cell is not a number, both
    // compare as texts.
    auto menor = [&nomeValor](const Chave& a, const Chave& b) {
        if (!nomeValor.isEmpty())
            return ComparaValores(a.valorRegistro, b.valorRegistro) < 0;
        if (a.numero && b.numero)
            return a.valor < b.valor;
        return a.texto < b.texto;
    };
    // Descending swaps the arguments instead of reversing the result, so rows with equal keys keep
    // their former order in both directions.
    if (descendente)
        std::stable_sort(chaves.begin(), chaves.end(), [&](const Chave& a, const Chave& b) { return menor(b, a); });
    else
        std::stable_sort(chaves.begin(), chaves.end(), menor);
    bool comRegistros = false;
    // A grid without any filled record does not get a records list just because it was sorted.
    for (const Chave& k : chaves)
        comRegistros = comRegistros || !k.registro.vazio();
    modelo_->reinicia([&] {
        size_t l = size_t(linhasFixas_);
        if (comRegistros)
            registros_.resize(celulas_.size());
        for (Chave& k : chaves) {
            if (comRegistros)
                registros_[l] = std::move(k.registro);
            celulas_[l++] = std::move(k.linha);
        }
    });
    // The reset cleared the view's selection; it is set again at the same row number, which may
    // now hold another row.
    empurraSelecao();
}

// A row outside the list gives a shared empty record, so callers can read without testing. The
// reference holds until the records change.
const Registro& Grade::registro(int linha) const
{
    static const Registro vazio;
    return linha >= 0 && size_t(linha) < registros_.size() ? registros_[size_t(linha)] : vazio;
}

void Grade::defineRegistro(int linha, Registro r)
{
    if (linha < 0 || linha >= linhas())
        return;
    // The list grows only as far as the row written, so it may be shorter than the grid; the other
    // methods allow for that.
    if (registros_.size() <= size_t(linha))
        registros_.resize(size_t(linha) + 1);
    registros_[size_t(linha)] = std::move(r);
}

// Names the record's value that PapelValor returns and ordena compares for this column. The column
// need not exist yet.
void Grade::defineValorColuna(int coluna, const QString& nome)
{
    if (coluna < 0)
        return;
    if (valoresColunas_.size() <= size_t(coluna))
        valoresColunas_.resize(size_t(coluna) + 1);
    valoresColunas_[size_t(coluna)] = nome;
}

QString Grade::valorColuna(int coluna) const
{
    return coluna >= 0 && size_t(coluna) < valoresColunas_.size() ? valoresColunas_[size_t(coluna)] : QString();
}

void Grade::aoClicarCabecalho(int secao)
{
    // The signal goes out in any case; sorting here happens only when a toggle has been set,
    // otherwise it is left to whoever receives the signal.
    Q_EMIT cliqueCabecalho(secao);
    if (!alterna_)
        return;
    setLinha(0);
    setColuna(secao);
    // The toggle is read and then flipped: starting from false, the first click sorts ascending
    // and the next descending, whichever column is clicked.
    ordena(secao, *alterna_);
    *alterna_ = !*alterna_;
}

void Grade::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F2 && e->modifiers() == Qt::NoModifier) {
        CopiaSelecao(*this);
        e->accept();
        return;
    }
    // Enter chooses the current row through the same signal as a double click. The keypad's Enter
    // carries its own modifier, which is masked out; with Shift or Ctrl the key goes to the table
    // as usual.
    if (enterEscolhe_ && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
        (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // Accepted even when no data row is current, so the key does not go on to the window.
        e->accept();
        if (linha_ >= linhasFixas_ && linha_ < linhas())
            Q_EMIT duploClique(linha_, coluna_);
        return;
    }
    QTableView::keyPressEvent(e);
}

void Grade::changeEvent(QEvent* e)
{
    QTableView::changeEvent(e);
    // Another font or style: the cells are measured anew when next fitted.
    if (e->type() != QEvent::FontChange && e->type() != QEvent::StyleChange)
        return;
    for (auto& linha : celulas_)
        for (Celula& x : linha)
            x.pixels = -1;
    // A shown column stays as wide as its headings need in the new face (a window rescaled
    // after its grid was laid out); a heading merged over several columns is left to them.
    for (int c = 0; c < colunas(); ++c) {
        // A hidden column is passed over, because setting a width would show it.
        if (largura(c) <= 0)
            continue;
        int px = 0;
        for (int l = 0; l < linhasFixas_ && l < linhas(); ++l)
            if (const auto [de, ate] = celulaMesclada(l, c); de == ate)
                px = std::max(px, pixelsCelula(l, c));
        // Widens but does not narrow, so a width chosen by the form or the user survives a smaller
        // font.
        if (px > pixelsDeTwips(largura(c)))
            setLargura(c, twipsDePixels(px));
    }
}

void Grade::showEvent(QShowEvent* e)
{
    QTableView::showEvent(e);
    // Applies the current cell and selection set while the grid was hidden, which empurraSelecao
    // had put off.
    empurraSelecao();
}

} // namespace qor
