#include "common/quadro/FormBase.h"
#include "common/quadro/Relatorio.h"

#include <QCloseEvent>

#include "common/sessao/ModHelp.h"
#include "common/base/Datas.h"
#include "platform/Mensagens.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <QLayout>
#include <QFocusEvent>
#include <QHash>
#include <QLineEdit>
#include <QTimer>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextEdit>

#include <cmath>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace qor {

namespace {

void PintaTexto(QWidget* w, const QColor& cor)
{
    QPalette p = w->palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(g, QPalette::Text, cor);
        p.setColor(g, QPalette::WindowText, cor);
        p.setColor(g, QPalette::ButtonText, cor);
    }
    w->setPalette(p);
}

// The hint line of the form that holds a control: the nearest ancestor with a label of
// that name.
QLabel* LinhaDicaDe(QWidget* controle)
{
    for (QWidget* w = controle ? controle->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto* l = w->findChild<QLabel*>(kNomeLinhaDica))
            return l;
        if (w->isWindow() || qobject_cast<QMdiSubWindow*>(w))
            break;
    }
    return nullptr;
}

void Habilita(QWidget* tela, std::initializer_list<const char*> nomes, bool sim)
{
    if (!tela)
        return;
    for (const char* n : nomes)
        if (auto* b = tela->findChild<QWidget*>(QString::fromUtf8(n)))
            b->setEnabled(sim);
}

double Arredonda(double v, int casas)
{
    const double f = std::pow(10.0, casas);
    return std::round(v * f) / f;
}

// The template of an input mask: what its longest value looks like.
QString ModeloMascara(QString mascara)
{
    // "00/00/0000; " ends with the blank character after an unescaped ';'.
    const int n = mascara.size();
    if (n >= 2 && mascara.at(n - 2) == QLatin1Char(';') && (n < 3 || mascara.at(n - 3) != QLatin1Char('\\')))
        mascara.chop(2);
    QString modelo;
    bool escapa = false;
    for (const QChar ch : mascara) {
        if (escapa) {
            modelo += ch;
            escapa = false;
            continue;
        }
        switch (ch.unicode()) {
        case '\\': escapa = true; break;
        case '>': case '<': case '!': break;
        case '9': case '0': case 'D': case 'd': case '#': case 'H': case 'h': case 'B': case 'b':
            modelo += QLatin1Char('0');
            break;
        case 'A': case 'a': case 'N': case 'n': case 'X': case 'x':
            modelo += QLatin1Char('W');
            break;
        default: modelo += ch;
        }
    }
    return modelo;
}

int LarguraLinha(const QLineEdit* le)
{
    QString modelo;
    if (!le->inputMask().isEmpty())
        modelo = ModeloMascara(le->inputMask());
    const QFontMetrics fm(le->font());
    if (le->inputMask().isEmpty() && le->maxLength() < 32767) {
        // Capitals, the widest of "X" and "Z" in the box's font.
        const QChar letra = fm.horizontalAdvance(QLatin1Char('Z')) > fm.horizontalAdvance(QLatin1Char('X')) ? QLatin1Char('Z')
                                                                                                           : QLatin1Char('X');
        modelo = QString(std::min(le->maxLength(), 40), letra);
    }
    if (modelo.isEmpty())
        return 0;
    const QMargins t = le->textMargins();
    const QMargins m = le->contentsMargins();
    // The text, the editor's own margin of 2 on each side, the cursor and three pixels of air
    // after it, so the last character stands visibly clear of the border.
    const int w = fm.horizontalAdvance(modelo) + 4 + 4 + t.left() + t.right() + m.left() + m.right();
    QStyleOptionFrame opt;
    opt.initFrom(le);
    opt.lineWidth = le->hasFrame() ? le->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, le) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    return le->style()->sizeFromContents(QStyle::CT_LineEdit, &opt, QSize(w, fm.height()), le).width();
}

// A control of a window the given one owns (a dialog), not of the window itself.
bool DeOutraJanela(const QWidget* w, const QWidget* tela)
{
    for (const QWidget* p = w; p && p != tela; p = p->parentWidget())
        if (p->isWindow())
            return true;
    return false;
}

// Controls of a window (not of the windows it owns: dialogs are checked on their own).
QList<QWidget*> ControlesDe(QWidget* tela)
{
    QList<QWidget*> r;
    for (QWidget* w : tela->findChildren<QWidget*>()) {
        bool proprio = true;
        for (QWidget* p = w; p && p != tela; p = p->parentWidget())
            if (p->isWindow()) {
                proprio = false;
                break;
            }
        if (proprio)
            r.append(w);
    }
    return r;
}

bool DentroDeEditor(const QWidget* w)
{
    const QWidget* p = w->parentWidget();
    return p && (qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QComboBox*>(p) ||
                 qobject_cast<const QAbstractItemView*>(p) || (p->parentWidget() && qobject_cast<const QAbstractItemView*>(p->parentWidget())));
}

// Each control at least as wide as its text needs.
void AlargaControles(QWidget* tela)
{
    for (QWidget* w : ControlesDe(tela)) {
        if (DentroDeEditor(w))
            continue;
        const int n = LarguraNecessaria(w);
        if (n <= 0)
            continue;
        if (w->minimumWidth() == w->maximumWidth()) {
            if (w->maximumWidth() < n)
                w->setFixedWidth(n);
            continue;
        }
        if (w->maximumWidth() < n)
            w->setMaximumWidth(n);
        if (qobject_cast<QLineEdit*>(w) && w->minimumWidth() < n)
            w->setMinimumWidth(n);
        if (w->parentWidget() && !w->parentWidget()->layout() && w->width() < n)
            w->resize(n, w->height());
    }
}

// The height of a box in a font (what a line edit of that font asks for).
int AlturaDeCaixa(const QFont& fonte)
{
    static QHash<QString, int> alturas;
    const QString chave = fonte.key();
    auto it = alturas.constFind(chave);
    if (it != alturas.constEnd())
        return *it;
    QLineEdit modelo;
    modelo.setFont(fonte);
    return alturas[chave] = modelo.sizeHint().height();
}

// A value shown in a sunken frame (a description, a unit, a total) beside the boxes: not the
// hint line, a text that wraps or a picture.
bool ValorEmMoldura(const QWidget* w)
{
    auto* l = qobject_cast<const QLabel*>(w);
    return l && l->frameShape() != QFrame::NoFrame && !l->wordWrap() && l->pixmap().isNull() && l->objectName() != kNomeLinhaDica;
}

// Framed values and read-only boxes as high as the boxes typed into.
void ElevaCaixas(QWidget* tela)
{
    const QList<QWidget*> controles = ControlesDe(tela);
    int editavel = 0;
    for (QWidget* w : controles)
        if (auto* e = qobject_cast<QLineEdit*>(w); e && e->hasFrame() && !DentroDeEditor(w))
            editavel = std::max(editavel, e->sizeHint().height());
    for (QWidget* w : controles) {
        if (DentroDeEditor(w))
            continue;
        auto* e = qobject_cast<QLineEdit*>(w);
        if (!ValorEmMoldura(w) && !(e && e->isReadOnly() && e->hasFrame()))
            continue;
        const int h = std::max(AlturaDeCaixa(w->font()), editavel);
        if (w->maximumHeight() < h)
            w->setMaximumHeight(h);
        if (w->minimumHeight() < h)
            w->setMinimumHeight(h);
        if (w->parentWidget() && !w->parentWidget()->layout() && w->height() < h)
            w->resize(w->width(), h);
    }
}

// Set on a window EncolheSemGrade made lower than designed.
const char* const kEncolhida = "qorEncolhida";

// A window without a grid, list, chart or text area is as high as its layout asks: the room a
// designed size gives beyond its rows would stand as an empty band.
void EncolheSemGrade(QWidget* tela)
{
    QLayout* l = tela->layout();
    if (!l)
        return;
    // Not a window with controls placed by hand (its layout does not know them).
    for (QWidget* w : ControlesDe(tela))
        if (qobject_cast<QAbstractScrollArea*>(w) || (!DentroDeEditor(w) && w->parentWidget() && !w->parentWidget()->layout()))
            return;
    const int altura = std::max(l->totalSizeHint().height(), l->totalMinimumSize().height());
    if (tela->height() > altura) {
        DimensionaJanela(tela, QSize(tela->width(), altura));
        tela->setProperty(kEncolhida, true);
    }
}

// A window of its own stays wholly on its screen (at the top left of it when larger).
void MantemNaTela(QWidget* tela)
{
    if (!tela->isWindow() || !tela->isVisible())
        return;
    const QScreen* s = tela->screen() ? tela->screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    const QRect area = s->availableGeometry();
    const QRect moldura = tela->frameGeometry();
    QPoint pos = moldura.topLeft();
    pos.setX(std::max(area.left(), std::min(pos.x(), area.right() + 1 - moldura.width())));
    pos.setY(std::max(area.top(), std::min(pos.y(), area.bottom() + 1 - moldura.height())));
    if (pos != moldura.topLeft())
        tela->move(pos);
}

// The size a window needs at least: its own, grown to what its layout needs.
QSize TamanhoMinimo(QWidget* tela, const QSize& tamanho)
{
    if (QLayout* l = tela->layout()) {
        l->invalidate();
        l->activate();
        return tamanho.expandedTo(l->totalMinimumSize());
    }
    return tamanho;
}

// The access key of a caption ("&Consultar": C), or 0.
int TeclaDeAcesso(const QString& texto)
{
    const QKeySequence k = QKeySequence::mnemonic(texto);
    return k.isEmpty() ? 0 : (k[0].toCombined() & ~Qt::KeyboardModifierMask);
}

// The controls of a form that answer an access key: its buttons and the labels of its fields.
QList<QWidget*> AlvosDaTecla(FormBase* form, int tecla)
{
    QList<QWidget*> r;
    for (QWidget* w : ControlesDe(form)) {
        if (!w->isVisible() || !w->isEnabled())
            continue;
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            if (TeclaDeAcesso(b->text()) == tecla)
                r.append(b);
        } else if (auto* l = qobject_cast<QLabel*>(w)) {
            if (l->buddy() && l->buddy()->isVisible() && l->buddy()->isEnabled() && TeclaDeAcesso(l->text()) == tecla)
                r.append(l);
        }
    }
    return r;
}

void AtivaAlvo(QWidget* alvo)
{
    if (auto* l = qobject_cast<QLabel*>(alvo)) {
        l->buddy()->setFocus(Qt::ShortcutFocusReason);
        return;
    }
    auto* b = static_cast<QAbstractButton*>(alvo);
    if (b->focusPolicy() & Qt::TabFocus)
        b->setFocus(Qt::ShortcutFocusReason);
    b->click();
}

// Alt with a letter in a form inside a window with a menu bar: the form's own buttons and
// fields win over the menu's access keys; the menu's keys work for the letters the form does
// not use. Several controls with one letter take the focus in turn.
class FiltroTeclasAcesso : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::ShortcutOverride && e->type() != QEvent::KeyPress)
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) != Qt::AltModifier)
            return false;
        if (k->key() == Qt::Key_Alt || k->key() == Qt::Key_unknown || k->key() >= Qt::Key_Escape)
            return false;
        FormBase* form = nullptr;
        for (QWidget* w = qobject_cast<QWidget*>(o); w && !form; w = w->isWindow() ? nullptr : w->parentWidget())
            form = qobject_cast<FormBase*>(w);
        if (!form)
            return false;
        const QList<QWidget*> alvos = AlvosDaTecla(form, k->key());
        if (alvos.isEmpty())
            return false;
        if (e->type() == QEvent::ShortcutOverride) {
            k->accept();
            return true;
        }
        if (alvos.size() == 1) {
            AtivaAlvo(alvos.first());
        } else {
            const int atual = alvos.indexOf(QApplication::focusWidget());
            QWidget* proximo = alvos.at((atual + 1) % alvos.size());
            if (auto* l = qobject_cast<QLabel*>(proximo))
                proximo = l->buddy();
            proximo->setFocus(Qt::ShortcutFocusReason);
        }
        return true;
    }
};

} // namespace

void DimensionaJanela(QWidget* tela, const QSize& tamanho)
{
    const QSize delta = tamanho - tela->size();
    if (delta.isNull())
        return;
    auto* sub = qobject_cast<QMdiSubWindow*>(tela->parentWidget());
    const bool fixa = tela->minimumSize() == tela->maximumSize();
    if (fixa)
        tela->setFixedSize(tamanho);
    if (sub) {
        if (sub->minimumSize() == sub->maximumSize())
            sub->setFixedSize(sub->size() + delta);
        else
            sub->resize(sub->size() + delta);
    } else if (!fixa) {
        tela->resize(tamanho);
    }
}

int AlargaNaArea(QWidget* tela, int pixels)
{
    auto* sub = qobject_cast<QMdiSubWindow*>(tela->parentWidget());
    QMdiArea* area = sub ? sub->mdiArea() : nullptr;
    if (pixels <= 0 || !area || sub->isMaximized() || sub->minimumWidth() == sub->maximumWidth() ||
        tela->minimumWidth() == tela->maximumWidth())
        return 0;
    const int largura = area->viewport()->width();
    const int mais = std::min(pixels, largura - sub->width());
    if (mais <= 0)
        return 0;
    if (sub->x() + sub->width() + mais > largura)
        sub->move(std::max(0, largura - sub->width() - mais), sub->y());
    DimensionaJanela(tela, QSize(tela->width() + mais, tela->height()));
    return mais;
}

int AltaNaArea(QWidget* tela)
{
    auto* sub = qobject_cast<QMdiSubWindow*>(tela->parentWidget());
    QMdiArea* area = sub ? sub->mdiArea() : nullptr;
    if (!area || sub->isMaximized() || sub->isMinimized() || sub->minimumHeight() == sub->maximumHeight() ||
        tela->minimumHeight() == tela->maximumHeight())
        return 0;
    const int mais = std::min(area->viewport()->height() - sub->y() - sub->height(), tela->maximumHeight() - tela->height());
    if (mais <= 0)
        return 0;
    DimensionaJanela(tela, QSize(tela->width(), tela->height() + mais));
    return mais;
}

int LarguraNecessaria(const QWidget* w)
{
    if (!w)
        return 0;
    if (auto* le = qobject_cast<const QLineEdit*>(w))
        return LarguraLinha(le);
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w))
        return static_cast<const QAbstractButton*>(w)->text().isEmpty() ? 0 : w->sizeHint().width();
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) {
        if (b->text().isEmpty())
            return 0;
        int t = QFontMetrics(b->font()).size(Qt::TextShowMnemonic, b->text()).width();
        if (!b->icon().isNull())
            t += b->iconSize().width() + 4;
        // As the style sizes a button: its margin and its frame on both sides.
        return t + b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) +
               2 * b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
    }
    if (auto* l = qobject_cast<const QLabel*>(w)) {
        if (l->wordWrap() || l->text().isEmpty() || !l->pixmap().isNull())
            return 0;
        return l->minimumSizeHint().width();
    }
    return 0;
}

void AjustaCampos(QWidget* tela)
{
    if (!tela)
        return;
    AlargaControles(tela);
    ElevaCaixas(tela);
    DimensionaJanela(tela, TamanhoMinimo(tela, tela->size()));
    EncolheSemGrade(tela);
    MantemNaTela(tela);
}

void PoeNaFrenteDaTabulacao(QWidget* tela, const QList<QWidget*>& primeiros)
{
    if (!tela || primeiros.isEmpty())
        return;
    QList<QWidget*> ordem = primeiros;
    for (QWidget* w = tela->nextInFocusChain(); w && w != tela; w = w->nextInFocusChain()) {
        if (!tela->isAncestorOf(w) || DeOutraJanela(w, tela) || DentroDeEditor(w) || w->focusProxy())
            continue;
        if ((w->focusPolicy() & Qt::TabFocus) && !ordem.contains(w))
            ordem << w;
    }
    for (qsizetype i = 0; i + 1 < ordem.size(); ++i)
        QWidget::setTabOrder(ordem[i], ordem[i + 1]);
}

QWidget* PrimeiroDaTabulacao(QWidget* tela)
{
    if (!tela)
        return nullptr;
    QWidget* primeiro = nullptr;
    for (QWidget* w = tela->nextInFocusChain(); w && w != tela; w = w->nextInFocusChain()) {
        if (!tela->isAncestorOf(w) || DeOutraJanela(w, tela) || DentroDeEditor(w))
            continue;
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(tela) || !w->isEnabled() || w->focusProxy())
            continue;
        // A field before a button: a form whose buttons were made first still starts in its
        // first field.
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
            qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w))
            return w;
        if (!primeiro)
            primeiro = w;
    }
    return primeiro;
}

void GanhaFoco(QWidget* controle, const QString& dica, bool tiraBrancos)
{
    if (!controle)
        return;
    PintaTexto(controle, kCorFoco);
    if (QLabel* l = LinhaDicaDe(controle))
        l->setText(dica);
    if (auto* t = qobject_cast<QLineEdit*>(controle)) {
        if (t->inputMask().isEmpty() && tiraBrancos) {
            QString s = t->text();
            int n = s.size();
            while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
                --n;
            if (n != s.size())
                t->setText(s.left(n));
        }
        // Selected after the blanks went, so the whole text stays selected.
        t->selectAll();
    } else if (auto* sb = qobject_cast<QAbstractSpinBox*>(controle)) {
        sb->selectAll();
    } else if (auto* cb = qobject_cast<QComboBox*>(controle)) {
        if (cb->isEditable() && cb->lineEdit())
            cb->lineEdit()->selectAll();
    }
}

void PerdeFoco(QWidget* controle)
{
    if (controle)
        PintaTexto(controle, kCorNormal);
}

bool AvancaNaCadeia(const QObject* controle, std::initializer_list<QWidget*> cadeia)
{
    for (auto i = cadeia.begin(); i != cadeia.end() && i + 1 != cadeia.end(); ++i) {
        if (*i == controle) {
            i[1]->setFocus();
            return true;
        }
    }
    return false;
}

void HabilitaConsulta(QWidget* tela) { Habilita(tela, {"cmdConsultar", "cmdImprimir", "cmdGeraArq"}, true); }
void DesabilitaConsulta(QWidget* tela) { Habilita(tela, {"cmdConsultar", "cmdImprimir", "cmdGeraArq"}, false); }

void HabilitaLimparFim(QWidget* tela, bool navegacao)
{
    Habilita(tela, {"cmdLimpar", "cmdFim"}, true);
    if (navegacao)
        Habilita(tela, {"cmdAnterior", "cmdPróximo"}, true);
}

void DesabilitaLimparFim(QWidget* tela, bool navegacao)
{
    Habilita(tela, {"cmdLimpar", "cmdFim"}, false);
    if (navegacao)
        Habilita(tela, {"cmdAnterior", "cmdPróximo"}, false);
}

void DesabilitaEdicao(QWidget* tela) { Habilita(tela, {"cmdIncluir", "cmdAlterar", "cmdExcluir"}, false); }

void EnviaTecla(QWidget* alvo, int tecla, bool pressiona)
{
    if (!alvo)
        return;
    const QString texto = (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) ? u"\r"_s : QString();
    QCoreApplication::postEvent(alvo, new QKeyEvent(pressiona ? QEvent::KeyPress : QEvent::KeyRelease, tecla,
                                                    Qt::NoModifier, texto));
}

QString TituloTela(const Contexto& c, const QString& titulo)
{
    return titulo + u" - "_s + c.gMatricula.trimmed() + u" ("_s +
           c.gNomeEmpresa.left(15).trimmed() + u") - "_s +
           DataHoraTela(DataServidor(c));
}

QString TituloJanela(const Contexto& c, const QString& titulo)
{
    return titulo.isEmpty() ? QString() : TituloTela(c, titulo);
}

bool CalculaFatoresTela(const QSize& tela, FatoresTela& fatores)
{
    if (tela.width() == kLarguraBase && tela.height() == kAlturaBase)
        return false;
    fatores.x = Arredonda(double(tela.width()) / kLarguraBase, 4);
    fatores.y = Arredonda(double(tela.height()) / kAlturaBase, 2);
    return true;
}

bool RemontaTela(const Contexto& c, QWidget* tela, const QSize& tamanhoTela)
{
    // Without a rescale the window still gets the room its texts need.
    if (c.gResAjustada == QLatin1String("N")) {
        AjustaCampos(tela);
        return true;
    }
    FatoresTela f;
    if (!CalculaFatoresTela(tamanhoTela, f)) {
        AjustaCampos(tela);
        return false;
    }
    const double media = f.media();
    auto escala = [](int v, double fator) { return int(std::lround(v * fator)); };

    // Controls placed by hand keep their proportions; those in layouts follow the form.
    const QList<QWidget*> filhos = tela->findChildren<QWidget*>();
    for (QWidget* w : filhos) {
        if (qobject_cast<QMenu*>(w) || qobject_cast<QMenuBar*>(w) || w->isWindow())
            continue;
        QWidget* pai = w->parentWidget();
        if (pai && !pai->layout() && !qobject_cast<QAbstractSpinBox*>(pai) && !qobject_cast<QComboBox*>(pai)) {
            const QRect g = w->geometry();
            const bool altura = !qobject_cast<QComboBox*>(w); // combo boxes are sized by their font
            w->setGeometry(escala(g.x(), f.x), escala(g.y(), f.y), escala(g.width(), f.x),
                           altura ? escala(g.height(), f.y) : g.height());
        }
        // Fonts set on a control itself; the others follow the form's.
        if (w->testAttribute(Qt::WA_SetFont) && (w->font().resolveMask() & QFont::SizeResolved)) {
            QFont fo = w->font();
            if (fo.pointSizeF() > 0) {
                fo.setPointSizeF(fo.pointSizeF() * media);
                w->setFont(fo);
            }
        }
    }
    QFont fo = tela->font();
    if (fo.pointSizeF() > 0) {
        fo.setPointSizeF(fo.pointSizeF() * media);
        tela->setFont(fo);
    }
    // The larger font needs wider fields and captions, higher framed values; the window grows
    // to what its layout needs when the proportions alone would cut something.
    AlargaControles(tela);
    ElevaCaixas(tela);
    const QSize antes = tela->size();
    const QSize depois(escala(antes.width(), f.x), escala(antes.height(), f.y));
    DimensionaJanela(tela, TamanhoMinimo(tela, depois));
    MantemNaTela(tela);
    return true;
}

bool RemontaTela(const Contexto& c, QWidget* tela)
{
    QScreen* s = tela->screen() ? tela->screen() : QGuiApplication::primaryScreen();
    return RemontaTela(c, tela, s ? s->size() : QSize(kLarguraBase, kAlturaBase));
}

// -------------------------------------------------------------------------------------------

FormBase::FormBase(Contexto& c, const QString& nome, const QString& titulo, QWidget* pai)
    : QWidget(pai), c_(c), nome_(nome), titulo_(titulo)
{
    setObjectName(nome);
    setWindowTitle(TituloJanela(c_, titulo_));
    static QPointer<FiltroTeclasAcesso> filtro;
    if (!filtro && qApp) {
        filtro = new FiltroTeclasAcesso(qApp);
        qApp->installEventFilter(filtro);
    }
}

FormBase::~FormBase()
{
    avisaFechamento();
    for (const Campo& cp : campos_)
        if (cp.controle) {
            cp.controle->removeEventFilter(this);
            if (QWidget* p = cp.controle->focusProxy())
                p->removeEventFilter(this);
        }
}

void FormBase::avisaFechamento()
{
    if (fechouAvisado_)
        return;
    fechouAvisado_ = true;
    Q_EMIT fechou();
}

void FormBase::relatorioIniciado(Relatorio* r) { relatorio_ = r; }

void FormBase::relatorioTerminou(Relatorio* r)
{
    if (relatorio_ != r)
        return;
    relatorio_ = nullptr;
    if (desabilitadaNoRelatorio_) {
        desabilitadaNoRelatorio_ = false;
        setEnabled(true);
    }
    if (fechaAposRelatorio_) {
        fechaAposRelatorio_ = false;
        // After the printing handler has returned, not inside it.
        QTimer::singleShot(0, this, [this] { close(); });
    }
}

void FormBase::cedeDuranteRelatorio()
{
    if (!relatorio_)
        return;
    if (!desabilitadaNoRelatorio_ && isEnabled()) {
        desabilitadaNoRelatorio_ = true;
        setEnabled(false);
    }
    QCoreApplication::processEvents();
}

void FormBase::closeEvent(QCloseEvent* e)
{
    if (relatorio_) {
        // Closed while printing: the report ends with the interruption line at once; the
        // form closes when the printing code has run out.
        e->ignore();
        fechaAposRelatorio_ = true;
        Relatorio* r = relatorio_;
        r->interrompe();
        return;
    }
    QWidget::closeEvent(e);
    if (e->isAccepted())
        avisaFechamento();
}

void FormBase::defineTitulo(const QString& titulo)
{
    titulo_ = titulo;
    setWindowTitle(TituloJanela(c_, titulo_));
}

void FormBase::campo(QWidget* controle, const QString& dica, Validacao valida)
{
    if (!controle)
        return;
    campos_.push_back({controle, dica, std::move(valida)});
    controle->installEventFilter(this);
    if (QWidget* p = controle->focusProxy())
        p->installEventFilter(this);
}

void FormBase::defineDica(QWidget* controle, const QString& dica)
{
    for (Campo& cp : campos_)
        if (cp.controle == controle) {
            cp.dica = dica;
            if (controle->hasFocus() && linhaDica())
                linhaDica()->setText(dica);
        }
}

QString FormBase::dicaDe(const QWidget* controle) const
{
    for (const Campo& cp : campos_)
        if (cp.controle == controle)
            return cp.dica;
    return {};
}

QLabel* FormBase::criaLinhaDica()
{
    if (QLabel* l = linhaDica())
        return l;
    auto* l = new QLabel(this);
    l->setObjectName(kNomeLinhaDica);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumHeight(l->fontMetrics().height() + 6);
    // One line: the room left over goes to the grids and fields.
    l->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return l;
}

QLabel* FormBase::linhaDica() const { return findChild<QLabel*>(kNomeLinhaDica); }

void FormBase::poeDicaEBotoes(QVBoxLayout* lay, std::initializer_list<QPushButton*> botoes)
{
    auto* linha = new QHBoxLayout;
    linha->addStretch();
    for (QPushButton* b : botoes)
        linha->addWidget(b);
    lay->addWidget(criaLinhaDica());
    lay->addLayout(linha);
}

const FormBase::Campo* FormBase::campoDe(const QObject* o) const
{
    for (const Campo& cp : campos_)
        if (cp.controle && (cp.controle == o || cp.controle->focusProxy() == o))
            return &cp;
    return nullptr;
}

bool FormBase::validaCampos() { return validaCampos({}); }

bool FormBase::validaCampos(const std::function<bool(QWidget*)>& quais)
{
    emValidacao_ = true;
    for (const Campo& cp : campos_) {
        if (!cp.controle || !cp.valida || (quais && !quais(cp.controle)))
            continue;
        focoRecusa_ = nullptr;
        if (!cp.valida()) {
            emValidacao_ = false;
            if (focoRecusa_)
                focoRecusa_->setFocus(Qt::OtherFocusReason);
            else if (cp.controle)
                cp.controle->setFocus(Qt::OtherFocusReason);
            focoRecusa_ = nullptr;
            return false;
        }
    }
    emValidacao_ = false;
    return true;
}

void FormBase::proximoCampo(QWidget* atual)
{
    QWidget* de = atual ? atual : QApplication::focusWidget();
    if (!de)
        return;
    if (QWidget* p = de->focusProxy())
        de = p;
    QWidget* w = de->nextInFocusChain();
    for (int guarda = 0; w && w != de && guarda < 10000; ++guarda, w = w->nextInFocusChain()) {
        if (!isAncestorOf(w) || !w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        if (w->focusProxy())
            continue;
        // The line editor inside a spin box or combo box takes the focus for its owner.
        w->setFocus(Qt::TabFocusReason);
        return;
    }
}

void FormBase::foca(std::initializer_list<QWidget*> alvos)
{
    for (QWidget* w : alvos) {
        if (!w || !w->isEnabled())
            continue;
        if (w->hasFocus())
            jaFocado(w);
        else
            w->setFocus();
        return;
    }
}

void FormBase::focaAoAbrir(QWidget* caixa)
{
    aoAbrir([this, alvo = QPointer<QWidget>(caixa)] { foca({alvo.data()}); });
}

void FormBase::adverte(const QString& texto, plat::Icone icone)
{
    if (!guardaAdvertencia(texto, icone))
        plat::MsgBox(texto, plat::Botoes::Ok, icone);
}

void FormBase::enter(const Campo& campo)
{
    QPointer<QWidget> controle = campo.controle;
    if (campo.valida) {
        const Validacao valida = campo.valida; // the check may change the field list
        if (!valida())
            return;
    }
    if (controle && (controle->hasFocus() || (controle->focusProxy() && controle->focusProxy()->hasFocus())))
        proximoCampo(controle);
}

QPushButton* FormBase::criaBotao(const QString& texto, const QString& nome)
{
    auto* b = new QPushButton(texto, this);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    b->installEventFilter(this);
    return b;
}

bool FormBase::eventFilter(QObject* o, QEvent* e)
{
    switch (e->type()) {
    case QEvent::FocusIn:
        if (const Campo* cp = campoDe(o)) {
            campoAtual_ = cp->controle;
            GanhaFoco(cp->controle, cp->dica, cp != &campos_.front());
            // A click would put the cursor where it landed and drop the selection: select
            // again once the click is done, so typing replaces the field (a date box fills
            // from its first position).
            if (static_cast<QFocusEvent*>(e)->reason() == Qt::MouseFocusReason)
                if (auto* t = qobject_cast<QLineEdit*>(cp->controle.data()))
                    QTimer::singleShot(0, t, [t] { t->selectAll(); });
        }
        break;
    case QEvent::FocusOut:
        if (const Campo* cp = campoDe(o))
            PerdeFoco(cp->controle);
        break;
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (const Campo* cp = campoDe(o)) {
                // A combo box with its list open takes the Enter as the choice.
                if (auto* cb = qobject_cast<QComboBox*>(cp->controle.data()); cb && cb->view() && cb->view()->isVisible())
                    break;
                enter(*cp);
                return true;
            }
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(o, e);
}

void FormBase::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1) {
        if (!codigoAjuda_.trimmed().isEmpty())
            AbreAjuda(c_, codigoAjuda_);
        e->accept();
        return;
    }
    if (e->key() == Qt::Key_Escape && fechaComEsc_) {
        e->accept();
        fecha();
        return;
    }
    const bool dialogo = isWindow() && (windowType() == Qt::Dialog || windowModality() != Qt::NonModal);
    if (e->key() == Qt::Key_Escape && (abertaPorOutra_ || dialogo)) {
        e->accept();
        if (QPushButton* b = botaoDeSaida(); b && b->isEnabled())
            b->click();
        return;
    }
    QWidget::keyPressEvent(e);
}

QPushButton* FormBase::botaoDeSaida() const
{
    static const QStringList textos{u"&Fim"_s, u"&Voltar"_s, u"&Cancelar"_s};
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b->window() == window() && b->isVisibleTo(this) && textos.contains(b->text()))
            return b;
    return nullptr;
}

bool FormBase::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::WindowActivate:
        if (isWindow())
            ativacao();
        break;
    case QEvent::Show:
        if (!ajustada_) {
            ajustada_ = true;
            AjustaCampos(this);
        }
        ligaMoldura();
        break;
    case QEvent::ParentChange:
        ligaMoldura();
        break;
    case QEvent::LayoutRequest:
        // Rows a query or a choice adds to a window made as high as its rows when shown
        // make it higher instead of squeezing its boxes.
        if (property(kEncolhida).toBool() && isVisible() && layout()) {
            const bool r = QWidget::event(e);
            const int precisa = layout()->totalMinimumSize().height();
            if (precisa > height())
                DimensionaJanela(this, QSize(width(), precisa));
            return r;
        }
        break;
    default:
        break;
    }
    return QWidget::event(e);
}

void FormBase::ligaMoldura()
{
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!sub || sub == moldura_)
        return;
    moldura_ = sub;
    connect(sub, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates antes, Qt::WindowStates agora) {
        if ((agora & Qt::WindowActive) && !(antes & Qt::WindowActive))
            ativacao();
    });
    if (sub->windowState() & Qt::WindowActive)
        ativacao();
}

void FormBase::alargaParaDicaDasGrades()
{
    QLabel* l = linhaDica();
    if (!l || l->wordWrap())
        return;
    // The hints the grids show once a query fills them: registered with the form, or held by
    // the grid for the form's kind (entry and table forms).
    QString maior;
    const auto olha = [&maior, &l](const QString& d) {
        if (l->fontMetrics().horizontalAdvance(d) > l->fontMetrics().horizontalAdvance(maior))
            maior = d;
    };
    for (const Campo& cp : campos_)
        if (qobject_cast<QAbstractItemView*>(cp.controle))
            olha(cp.dica);
    for (QAbstractItemView* v : findChildren<QAbstractItemView*>())
        if (v->window() == window())
            for (const char* p : {"dicaEntrada", "dicaTabela"})
                olha(v->property(p).toString());
    if (maior.isEmpty())
        return;
    const QString atual = l->text();
    l->setText(maior);
    const int precisa = l->sizeHint().width();
    l->setText(atual);
    AlargaNaArea(this, precisa - l->width());
}

void FormBase::ativacao()
{
    c_.gFormAtual = nome_;
    c_.gTituloFormAtual = windowTitle();
    if (!remontada_)
        remontada_ = RemontaTela(c_, this);
    alargaParaDicaDasGrades();
    aoAtivar();
    if (aoAbrir_)
        std::exchange(aoAbrir_, {})();
    if (!focoInicial_ && qobject_cast<QMdiSubWindow*>(parentWidget())) {
        // A form opened in the main window: typing goes to the first control in tab order
        // unless the form put the focus on a control of its own. Top-level windows (the
        // launcher, dialogs) place their own focus.
        focoInicial_ = true;
        QWidget* atual = focusWidget();
        if (!atual || atual == this || !atual->isVisibleTo(this) || !atual->isEnabled())
            if (QWidget* primeiro = PrimeiroDaTabulacao(this))
                primeiro->setFocus(Qt::TabFocusReason);
    }
    Q_EMIT ativada();
}

QSize FormBase::sizeHint() const
{
    // A form that set its designed size opens at that size (the frame sizes a new child
    // window from its hint), never smaller than its layout needs.
    if (testAttribute(Qt::WA_Resized))
        return layout() ? size().expandedTo(layout()->minimumSize()) : size();
    return QWidget::sizeHint();
}

void FormBase::fecha()
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

void FormBase::encerraPrograma()
{
    QMainWindow* principal = nullptr;
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* m = qobject_cast<QMainWindow*>(w))
            principal = m;
    if (principal)
        principal->close();
    else
        fecha();
}

} // namespace qor
