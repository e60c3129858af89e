#include "telas_apoio/AjusteCaixas.h"

#include "common/quadro/FormBase.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <map>

using namespace Qt::Literals::StringLiterals;

namespace qor::telas {

namespace {

// Filter rows stand this far apart at most (the layouts' own spacing is 6).
constexpr int kFolgaLinhas = 12;
// A small form's last field or frame stands this close to the hint line at most.
constexpr int kFaixaVazia = 40;

QString Nome(const QWidget* w)
{
    QString texto;
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        texto = b->text();
    else if (auto* g = qobject_cast<const QGroupBox*>(w))
        texto = g->title();
    else if (auto* l = qobject_cast<const QLabel*>(w))
        texto = l->text();
    else if (auto* e = qobject_cast<const QLineEdit*>(w))
        texto = e->text();
    return u"%1 (%2 \"%3\")"_s.arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()), texto);
}

// A control of the window itself: shown, not of a window it owns, not a part of a grid or of
// an editor (a spin box's line edit, a combo box's list).
bool Proprio(const QWidget* w, const QWidget* tela)
{
    if (!w->isVisibleTo(tela))
        return false;
    for (const QWidget* p = w; p && p != tela; p = p->parentWidget()) {
        if (p->isWindow())
            return false;
        // A scroll area of sections keeps its boxes the window's own; a grid's or a list's
        // editors are not.
        if (p != w && ((qobject_cast<const QAbstractScrollArea*>(p) && !qobject_cast<const QScrollArea*>(p)) ||
                       qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QComboBox*>(p)))
            return false;
    }
    return true;
}

QRect Em(const QWidget* w, const QWidget* tela) { return QRect(w->mapTo(tela, QPoint()), w->size()); }

bool LinhaDica(const QWidget* w) { return w->objectName() == kNomeLinhaDica; }

// A label that shows a value in a sunken frame, as a read-only box does.
bool ValorEmMoldura(const QWidget* w)
{
    auto* l = qobject_cast<const QLabel*>(w);
    return l && l->frameShape() != QFrame::NoFrame && !l->wordWrap() && l->pixmap().isNull() && !LinhaDica(l);
}

bool CaixaDeLeitura(const QWidget* w)
{
    auto* e = qobject_cast<const QLineEdit*>(w);
    return (e && e->isReadOnly() && e->hasFrame()) || ValorEmMoldura(w);
}

bool CaixaEditavel(const QWidget* w)
{
    auto* e = qobject_cast<const QLineEdit*>(w);
    return e && !e->isReadOnly() && e->hasFrame();
}

// What the eye sees as a thing of the window: a field, a button, a frame, a caption, a grid
// (not the plain panels that only hold others).
bool Visto(const QWidget* w)
{
    if (qobject_cast<const QScrollBar*>(w))
        return false;
    if (qobject_cast<const QGroupBox*>(w) || qobject_cast<const QAbstractScrollArea*>(w))
        return true;
    if (auto* f = qobject_cast<const QFrame*>(w); f && f->frameShape() != QFrame::NoFrame)
        return true;
    for (const QObject* o : w->children())
        if (auto* filho = qobject_cast<const QWidget*>(o); filho && filho->isVisibleTo(w) && !filho->isWindow())
            return false;
    return w->metaObject() != &QWidget::staticMetaObject && w->metaObject() != &QFrame::staticMetaObject;
}

QList<QWidget*> Vistos(QWidget* tela)
{
    QList<QWidget*> r;
    for (QWidget* w : tela->findChildren<QWidget*>())
        if (Proprio(w, tela) && Visto(w))
            r << w;
    return r;
}

// The height of the window's editable boxes: the most frequent one; without editable boxes,
// the height a box of the window's font takes.
int AlturaEditavel(QWidget* tela, const QList<QWidget*>& vistos)
{
    std::map<int, int> alturas;
    for (QWidget* w : vistos)
        if (CaixaEditavel(w))
            ++alturas[w->height()];
    if (alturas.empty()) {
        QLineEdit modelo;
        modelo.setFont(tela->font());
        return modelo.sizeHint().height();
    }
    return std::max_element(alturas.begin(), alturas.end(), [](const auto& a, const auto& b) {
               return a.second < b.second;
           })->first;
}

QStringList Alturas(QWidget* tela, const QList<QWidget*>& vistos)
{
    QStringList r;
    const int editavel = AlturaEditavel(tela, vistos);
    for (QWidget* w : vistos)
        if (CaixaDeLeitura(w) && w->height() + 1 < editavel)
            r << u"%1: %2 px high beside editable boxes of %3"_s.arg(Nome(w)).arg(w->height()).arg(editavel);
    return r;
}

// The room a line edit gives its text: its contents less its text margins and the editor's own
// margin of 2 on each side.
int LarguraDoTexto(const QLineEdit* e)
{
    QStyleOptionFrame o;
    o.initFrom(e);
    o.rect = e->rect();
    o.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, e) : 0;
    o.midLineWidth = 0;
    o.state |= QStyle::State_Sunken;
    const QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &o, e).marginsRemoved(e->textMargins());
    return r.width() - 4;
}

// The widest value a box without a mask holds, in its own font: its maximum length in "Z"
// (digits in a box aligned right, a number's box), 40 characters at most (longer texts scroll).
QStringList ValoresInteiros(const QList<QWidget*>& vistos)
{
    QStringList r;
    for (QWidget* w : vistos) {
        auto* e = qobject_cast<QLineEdit*>(w);
        if (!e || !e->hasFrame() || !e->inputMask().isEmpty() || e->maxLength() >= 32767)
            continue;
        const QChar letra = (e->alignment() & Qt::AlignRight) ? QLatin1Char('0') : QLatin1Char('Z');
        const QString maior(std::min(e->maxLength(), 40), letra);
        // The text and the cursor after it, with air before the border (a last character one
        // pixel away reads as touching it).
        const int precisa = e->fontMetrics().horizontalAdvance(maior) + 4;
        const int tem = LarguraDoTexto(e);
        if (precisa > tem)
            r << u"%1: \"%2\" takes %3 px, the box has %4 inside"_s.arg(Nome(w), maior).arg(precisa).arg(tem);
    }
    return r;
}

// A window in a child window of the workspace: wholly inside it, under its title bar, and as
// high as its layout needs (a window lower than that squeezes its boxes).
QStringList DentroDaMoldura(QWidget* tela)
{
    QStringList r;
    if (QLayout* l = tela->layout()) {
        const QSize precisa = l->totalMinimumSize();
        if (precisa.height() > tela->height())
            r << u"%1: %2 px high, its layout needs %3"_s.arg(tela->objectName()).arg(tela->height()).arg(precisa.height());
    }
    auto* sub = qobject_cast<QMdiSubWindow*>(tela->parentWidget());
    if (!sub || sub->isMinimized())
        return r;
    const QRect dentro = sub->contentsRect();
    const QRect g = tela->geometry();
    if (!dentro.contains(g))
        r << u"%1: at (%2, %3) size %4 x %5 in a child window whose inside is (%6, %7) size %8 x %9"_s
                 .arg(tela->objectName()).arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height())
                 .arg(dentro.x()).arg(dentro.y()).arg(dentro.width()).arg(dentro.height());
    return r;
}

bool EntradaDeFiltro(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w);
}

// Boxes one under the other in a column of one panel stand at the layout's spacing, unless
// something stands between them (a caption, a frame, a button).
QStringList LinhasEspalhadas(QWidget* tela, const QList<QWidget*>& vistos)
{
    QStringList r;
    std::map<std::pair<const QWidget*, int>, QList<QWidget*>> colunas;
    for (QWidget* w : vistos)
        if (EntradaDeFiltro(w))
            colunas[{w->parentWidget(), Em(w, tela).left()}] << w;
    for (auto& [chave, caixas] : colunas) {
        std::sort(caixas.begin(), caixas.end(), [tela](QWidget* a, QWidget* b) { return Em(a, tela).top() < Em(b, tela).top(); });
        for (int i = 0; i + 1 < caixas.size(); ++i) {
            const QRect a = Em(caixas[i], tela), b = Em(caixas[i + 1], tela);
            const int folga = b.top() - a.bottom() - 1;
            if (folga <= kFolgaLinhas)
                continue;
            const QRect faixa(QPoint(0, a.bottom() + 1), QPoint(std::max(a.right(), b.right()), b.top() - 1));
            bool algoEntre = false;
            for (QWidget* w : vistos) {
                // Boxes of a neighbour column on the rows between: a sparse column (a week's
                // number beside its first day), not rows spread apart.
                if (EntradaDeFiltro(w) && w->parentWidget() == caixas[i]->parentWidget() &&
                    Em(w, tela).bottom() > a.bottom() && Em(w, tela).top() < b.top()) {
                    algoEntre = true;
                    break;
                }
                const QRect rw = Em(w, tela);
                if (w != caixas[i] && w != caixas[i + 1] && faixa.contains(QPoint(std::clamp(rw.center().x(), 0, faixa.right()),
                                                                                     rw.center().y())) &&
                    rw.left() <= faixa.right()) {
                    algoEntre = true;
                    break;
                }
            }
            if (!algoEntre)
                r << u"%1: %2 px under %3, rows stand %4 px apart at most"_s
                         .arg(Nome(caixas[i + 1])).arg(folga).arg(Nome(caixas[i])).arg(kFolgaLinhas);
        }
    }
    return r;
}

// The top of the window's foot: its hint line, else its lowest row of push buttons.
int TopoDoPe(QWidget* tela, const QList<QWidget*>& vistos)
{
    for (QWidget* w : vistos)
        if (LinhaDica(w))
            return Em(w, tela).top();
    int topo = -1;
    for (QWidget* w : vistos)
        if (qobject_cast<QPushButton*>(w))
            topo = std::max(topo, Em(w, tela).top());
    return topo;
}

// A group box or a loose check box or option among the filters sits beside the filters left
// of it (the rightmost of them, whatever row), not far right of them across an empty stretch.
QStringList Flutuando(QWidget* tela, const QList<QWidget*>& vistos)
{
    QStringList r;
    const int pe = TopoDoPe(tela, vistos);
    const int limite = 10 * tela->fontMetrics().averageCharWidth();
    for (QWidget* w : vistos) {
        const bool grupo = qobject_cast<QGroupBox*>(w);
        const bool marca = (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) &&
                           !qobject_cast<QGroupBox*>(w->parentWidget());
        if (!grupo && !marca)
            continue;
        const QRect rw = Em(w, tela);
        if (pe >= 0 && rw.top() >= pe)
            continue;
        // The band of the filters: down to the first grid under the control.
        int base = pe >= 0 ? pe : tela->height();
        for (QWidget* o : vistos)
            if (qobject_cast<QAbstractScrollArea*>(o) && Em(o, tela).top() > rw.top())
                base = std::min(base, Em(o, tela).top());
        int direita = -1;
        const QWidget* vizinho = nullptr;
        for (QWidget* o : vistos) {
            QRect ro = Em(o, tela);
            // A caption or check box stretched across its cell ends where its text does.
            if (qobject_cast<QLabel*>(o) || qobject_cast<QCheckBox*>(o) || qobject_cast<QRadioButton*>(o))
                ro.setWidth(std::min(ro.width(), o->sizeHint().width()));
            if (o == w || w->isAncestorOf(o) || o->isAncestorOf(w) || ro.right() >= rw.left() || ro.top() >= base)
                continue;
            if (ro.right() > direita) {
                direita = ro.right();
                vizinho = o;
            }
        }
        if (vizinho && rw.left() - direita - 1 > limite)
            r << u"%1: %2 px right of %3, at most %4"_s
                     .arg(Nome(w)).arg(rw.left() - direita - 1).arg(Nome(vizinho)).arg(limite);
    }
    return r;
}

// A small form (no grid, list or chart) has no empty band across it over its foot: above its
// first field, between its rows, or between its last field and its hint line.
QStringList FaixaVazia(QWidget* tela, const QList<QWidget*>& vistos)
{
    for (QAbstractScrollArea* a : tela->findChildren<QAbstractScrollArea*>())
        if (a->window() == tela->window())
            return {};
    const int pe = TopoDoPe(tela, vistos);
    if (pe < 0)
        return {};
    // The rows the window's things cover, top to bottom; a panel laid out to take the room
    // its rows will fill (a matrix before its days) covers that room.
    QList<std::pair<int, int>> faixas;
    for (QWidget* w : tela->findChildren<QWidget*>()) {
        const QRect rw = Em(w, tela);
        if (Proprio(w, tela) && rw.top() < pe && !LinhaDica(w))
            faixas.append({rw.top(), rw.bottom()});
    }
    if (faixas.isEmpty())
        return {};
    std::sort(faixas.begin(), faixas.end());
    faixas.append({pe, pe});
    QStringList r;
    int fim = -1;
    for (const auto& [topo, base] : faixas) {
        if (topo - fim - 1 > kFaixaVazia)
            r << u"%1 px empty from y %2 to %3, at most %4"_s.arg(topo - fim - 1).arg(fim + 1).arg(topo).arg(kFaixaVazia);
        fim = std::max(fim, base);
    }
    return r;
}

// A caption shown alone while what it names is hidden (a grid's title before the first
// query): nothing shown near it, something hidden there.
QStringList RotulosSoltos(QWidget* tela, const QList<QWidget*>& vistos)
{
    QStringList r;
    for (QWidget* w : vistos) {
        auto* l = qobject_cast<QLabel*>(w);
        if (!l || l->frameShape() != QFrame::NoFrame || l->text().trimmed().isEmpty() || !l->pixmap().isNull())
            continue;
        const QRect perto = Em(l, tela).adjusted(-40, -40, 200, 40);
        bool acompanhado = false;
        for (QWidget* o : vistos)
            if (o != l && !(qobject_cast<QLabel*>(o) && !ValorEmMoldura(o)) && !LinhaDica(o) && perto.intersects(Em(o, tela)) &&
                !o->isAncestorOf(l)) {
                acompanhado = true;
                break;
            }
        // A caption in a frame goes with the frame.
        for (const QWidget* p = l->parentWidget(); p && p != tela && !acompanhado; p = p->parentWidget())
            if (auto* f = qobject_cast<const QFrame*>(p); qobject_cast<const QGroupBox*>(p) || (f && f->frameShape() != QFrame::NoFrame))
                acompanhado = true;
        if (acompanhado)
            continue;
        for (QWidget* o : tela->findChildren<QWidget*>()) {
            if (o->isWindow() || o->isVisibleTo(tela) || !o->parentWidget() || !o->parentWidget()->isVisibleTo(tela) ||
                qobject_cast<QLabel*>(o) || !perto.intersects(Em(o, tela)) ||
                (!o->sizePolicy().retainSizeWhenHidden() && o->geometry() == QRect(0, 0, 100, 30)))
                continue;
            r << u"%1: shown alone, %2 hidden under it"_s.arg(Nome(l), Nome(o));
            break;
        }
    }
    return r;
}

} // namespace

QStringList ProblemasDeCaixas(QWidget* tela)
{
    const QList<QWidget*> vistos = Vistos(tela);
    QStringList r;
    r << Alturas(tela, vistos) << ValoresInteiros(vistos) << DentroDaMoldura(tela) << LinhasEspalhadas(tela, vistos)
      << Flutuando(tela, vistos) << FaixaVazia(tela, vistos) << RotulosSoltos(tela, vistos);
    return r;
}

} // namespace qor::telas
