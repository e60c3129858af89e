/*
 * Lets the user pick a date from a modal month grid and writes it back to a line edit.
 * AbreCalendario turns the field's text into a date and runs GetDate, which waits in its own event
 * loop until the dialog closes. The panel paints the month and hands its keys and clicks to the
 * dialog, which owns the selected date; after construction that date changes through MudaData, so
 * caption and grid stay in step. Painting and hit testing must divide the panel in the same way,
 * or a click would select another day than the one drawn under it.
 */
#include "common/formas/frmCalendar.h"

#include "common/quadro/FormBase.h"
#include "common/formas/frmGridAll.h"
#include "common/base/Datas.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QMouseEvent>
#include <QPainter>

using namespace Qt::Literals::StringLiterals;

namespace qor {

namespace {

// Blank cells before day 1. Qt numbers Monday 1 to Sunday 7, so the remainder by 7 turns Sunday
// into 0 and leaves the other days as they are: a month that starts on a Wednesday gives 3.
int Deslocamento(const QDate& d)
{
    const QDate primeiro(d.year(), d.month(), 1);
    return primeiro.dayOfWeek() % 7; // Sunday = 0
}

} // namespace

// With day 1 on a Wednesday, the 15th falls in cell 3 + 15 - 1 = 17, which is row 2, column 3.
int IndiceCelulaCalendario(const QDate& data) { return Deslocamento(data) + data.day() - 1; }

// Inverse of IndiceCelulaCalendario: in a month that starts on a Wednesday, cell 17 gives 17 - 3 +
// 1 = 15, while cell 2 gives 0 because it lies before day 1. Cells past the last day give 0 as
// well.
int DiaDaCelulaCalendario(const QDate& data, int indice)
{
    const int dia = indice - Deslocamento(data) + 1;
    return dia >= 1 && dia <= data.daysInMonth() ? dia : 0;
}

// The month as a table: a heading row with the weekdays, then one row per week (six rows,
// Sunday first), each cell large enough for its number in the form's font.
class PainelMes : public QWidget {
public:
    explicit PainelMes(frmCalendar* cal) : QWidget(cal), cal_(cal)
    {
        setObjectName(u"picMonth"_s);
        // The panel must be able to take the focus, since showEvent gives it the focus and the
        // calendar's keys arrive through its keyPressEvent.
        setFocusPolicy(Qt::StrongFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

    // Height of the weekday headings.
    int alturaCabecalho() const { return fontMetrics().height() + 6; }
    // Measured in bold because today's number is drawn bold; the width also has to hold the
    // longest weekday heading, not just two digits.
    QSize celulaMinima() const
    {
        QFont negrito = font();
        negrito.setBold(true);
        const QFontMetrics fm(negrito);
        int largura = fm.horizontalAdvance(u"00"_s) + 14;
        for (const QString& d : DiasDaSemana())
            largura = std::max(largura, fm.horizontalAdvance(d) + 10);
        return {largura, fm.height() + 10};
    }
    QSize minimumSizeHint() const override
    {
        const QSize c = celulaMinima();
        // The extra pixel in each direction is the one celula subtracts before dividing; it leaves
        // room for the right and bottom edge lines of the outermost cells.
        return {7 * c.width() + 1, alturaCabecalho() + 6 * c.height() + 1};
    }
    QSize sizeHint() const override { return minimumSizeHint(); }

    // The order must match the columns of Deslocamento, where Sunday is column 0.
    static QStringList DiasDaSemana()
    {
        return {u"Dom"_s, u"Seg"_s, u"Ter"_s, u"Qua"_s,
                u"Qui"_s, u"Sex"_s, u"Sáb"_s};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Base));
        const QDate d = cal_->data();
        const QDate hoje = QDate::currentDate();
        const bool mesDeHoje = d.year() == hoje.year() && d.month() == hoje.month();

        // Weekday headings on the button face, Sunday first.
        const int largura = (width() - 1) / 7;
        const int cab = alturaCabecalho();
        p.fillRect(QRect(0, 0, width(), cab), palette().color(QPalette::Button));
        const QStringList dias = DiasDaSemana();
        QFont f = font();
        for (int col = 0; col < 7; ++col) {
            f.setBold(false);
            p.setFont(f);
            p.setPen(palette().color(QPalette::ButtonText));
            p.drawText(QRect(col * largura, 0, largura, cab), Qt::AlignCenter, dias.at(col));
        }
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(0, cab - 1, width(), cab - 1);

        // The selected day: highlighted and sunken (left and top edges in shadow, right and
        // bottom lit).
        const QRect r = cal_->celula(IndiceCelulaCalendario(d));
        // The fill starts one pixel in, so that the left and top edge lines drawn next have their
        // own pixels.
        p.fillRect(r.adjusted(1, 1, 0, 0), palette().color(QPalette::Highlight));
        // The corners are built from width and height because QRect::right() and bottom() lie one
        // pixel short of left + width and top + height.
        const QPoint bl(r.left(), r.top() + r.height()), tl = r.topLeft(), tr(r.left() + r.width(), r.top()),
            br(r.left() + r.width(), r.top() + r.height());
        p.setPen(palette().color(QPalette::Dark));
        p.drawLine(bl, tl);
        p.drawLine(tl, tr);
        p.setPen(palette().color(QPalette::Light));
        p.drawLine(tr, br);
        p.drawLine(br, bl);

        // Numbers are drawn after the highlight, which would otherwise cover the selected one.
        for (int dia = 1; dia <= d.daysInMonth(); ++dia) {
            const QRect celula = cal_->celula(IndiceCelulaCalendario(QDate(d.year(), d.month(), dia)));
            const bool hojeAqui = mesDeHoje && dia == hoje.day();
            f.setBold(hojeAqui);
            p.setFont(f);
            p.setPen(palette().color(dia == d.day() ? QPalette::HighlightedText : QPalette::Text));
            p.drawText(celula, Qt::AlignCenter, QString::number(dia));
            if (hojeAqui) {
                // Today: a ring around its number.
                QPen anel(dia == d.day() ? palette().color(QPalette::HighlightedText) : QColor(192, 0, 0));
                anel.setWidth(2);
                p.setPen(anel);
                p.setRenderHint(QPainter::Antialiasing);
                p.drawEllipse(celula.adjusted(3, 2, -3, -2));
                p.setRenderHint(QPainter::Antialiasing, false);
            }
        }
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        // Enter and Esc are consumed here, so QDialog's own handling does not close the window
        // without passing through termina. Keys that tecla refuses take the normal Qt route to the
        // parent.
        if (cal_->tecla(e->key()))
            e->accept();
        else
            QWidget::keyPressEvent(e);
    }
    void mousePressEvent(QMouseEvent* e) override { cal_->pressiona(e->position().toPoint()); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { cal_->duploClique(e->position().toPoint()); }

private:
    // Also the parent widget, so it outlives the panel.
    frmCalendar* cal_;
};

// Without a given field, the focused control is taken here, before this dialog is shown and moves
// the focus to itself.
frmCalendar::frmCalendar(Contexto& c, QWidget* destino, QWidget* pai)
    : QDialog(pai), c_(c), destino_(destino ? destino : QApplication::focusWidget()), data_(QDate::currentDate())
{
    setObjectName(u"frmCalendar"_s);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(u"Calendário"_s);
    auto negrito = [this](const QString& t, const char* nome) {
        auto* l = new QLabel(t, this);
        l->setObjectName(QLatin1String(nome));
        l->setAlignment(Qt::AlignCenter);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        // A QLabel has no click signal, so eventFilter turns presses on the two arrow labels into
        // month changes.
        l->installEventFilter(this);
        return l;
    };
    lblPrev_ = negrito(u"<<"_s, "lblPrev");
    lblMonth_ = negrito(QString(), "lblMonth");
    lblNext_ = negrito(u">>"_s, "lblNext");
    painel_ = new PainelMes(this);
    auto* lay = new QGridLayout(this);
    lay->addWidget(lblPrev_, 0, 0);
    lay->addWidget(lblMonth_, 0, 1);
    lay->addWidget(lblNext_, 0, 2);
    lay->addWidget(painel_, 1, 0, 1, 3);
    lay->setColumnStretch(1, 1);
    // Designed at 2310 x 1695 twips, grown to what the headings and six weeks need.
    resize(QSize(154, 113).expandedTo(minimumSizeHint()));
    lblMonth_->setText(textoMes());
    posiciona();
}

void frmCalendar::posiciona()
{
    // Below the calling field, kept wholly on the screen.
    if (!destino_)
        return;
    QPoint pos = destino_->mapToGlobal(QPoint(0, destino_->height() + 4));
    if (const QScreen* s = destino_->screen()) {
        const QRect tela = s->availableGeometry();
        // Before the first show the frame may not yet include a title bar, so at least 30 pixels
        // are added to the height.
        const QSize moldura = frameGeometry().size().expandedTo(size() + QSize(0, 30));
        // The inner max keeps the upper bound from falling below the lower one when the window is
        // larger than the screen, as std::clamp requires. On a screen spanning 0 to 1919 with a
        // 200 pixel frame, x stops at 1719.
        pos.setX(std::clamp(pos.x(), tela.left(), std::max(tela.left(), tela.right() - moldura.width())));
        pos.setY(std::clamp(pos.y(), tela.top(), std::max(tela.top(), tela.bottom() - moldura.height())));
    }
    move(pos);
}

QWidget* frmCalendar::picMonth() const { return painel_; }

QString frmCalendar::textoMes() const { return NomeMes(data_).toLower() + QLatin1Char(' ') + QString::number(data_.year()); }

// Position in the panel's coordinates, with column indice % 7 and row indice / 7. For a panel 160
// wide, w is 159 / 7 = 22, so cell 17 starts at x = 66, two rows below the headings. Pixels left
// over by the division stay unused at the right and bottom.
QRect frmCalendar::celula(int indice) const
{
    const int cab = painel_->alturaCabecalho();
    const int w = (painel_->width() - 1) / 7;
    const int h = (painel_->height() - cab - 1) / 6;
    return QRect((indice % 7) * w, cab + (indice / 7) * h, w, h);
}

bool frmCalendar::GetDate(QDate& UserDate, const QString& Title)
{
    if (UserDate.isValid())
        MudaData(UserDate);
    if (!Title.isEmpty())
        setWindowTitle(Title);
    // Closing by the close box returns without passing through termina, so it leaves aceito_ as it
    // was and UserDate is not written.
    exec();
    if (aceito_)
        UserDate = data_;
    return aceito_;
}

void frmCalendar::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The flag takes the result of RemontaTela, so a later show tries again as long as that was
    // false. The position is worked out anew afterwards, in case the window's size changed.
    if (!remontada_) {
        remontada_ = RemontaTela(c_, this);
        posiciona();
    }
    // A modal QDialog, not a FormBase (its caption and keys are its own): it moves its focus itself.
    painel_->setFocus();
}

// An invalid date is ignored, so data_ stays valid; the cell arithmetic and the painting rely on
// that.
void frmCalendar::MudaData(const QDate& nova)
{
    if (!nova.isValid())
        return;
    data_ = nova;
    lblMonth_->setText(textoMes());
    painel_->update();
}

// Common exit for Enter, Esc and a double-click. The caller's field gets its Enter in both cases,
// so its check also runs after a cancel.
void frmCalendar::termina(bool aceita)
{
    if (aceita)
        aceito_ = true;
    EnviaEnter(destino_);
    if (aceito_)
        accept();
    else
        reject();
}

// Returns true when the key was used. Month steps keep the day where they can and otherwise take
// the last day of the month: from 31 March, Page Up gives 28 or 29 February, and Page Down then
// gives the 28th or 29th of March, not the 31st.
bool frmCalendar::tecla(int t)
{
    switch (t) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        termina(true);
        return true;
    case Qt::Key_Escape:
        termina(false);
        return true;
    case Qt::Key_PageUp:
        MudaData(data_.addMonths(-1));
        return true;
    case Qt::Key_PageDown:
        MudaData(data_.addMonths(1));
        return true;
    case Qt::Key_Left:
        MudaData(data_.addDays(-1));
        return true;
    case Qt::Key_Right:
        MudaData(data_.addDays(1));
        return true;
    case Qt::Key_Up:
        MudaData(data_.addDays(-7));
        return true;
    case Qt::Key_Down:
        MudaData(data_.addDays(7));
        return true;
    default:
        return false;
    }
}

void frmCalendar::pressiona(const QPoint& pos)
{
    const int cab = painel_->alturaCabecalho();
    // At least 1, so that a very small panel cannot cause a division by zero below.
    const int w = std::max(1, (painel_->width() - 1) / 7);
    const int h = std::max(1, (painel_->height() - cab - 1) / 6);
    // Excludes the headings and the leftover pixels: at a width of 160 the cells end at 7 * 22 =
    // 154, so a click at x = 156 selects nothing.
    if (pos.x() < 0 || pos.y() < cab || pos.x() >= 7 * w || pos.y() >= cab + 6 * h)
        return;
    const int dia = DiaDaCelulaCalendario(data_, pos.x() / w + ((pos.y() - cab) / h) * 7);
    if (dia != 0)
        MudaData(QDate(data_.year(), data_.month(), dia));
}

void frmCalendar::duploClique(const QPoint& pos)
{
    pressiona(pos);
    termina(true);
}

bool frmCalendar::eventFilter(QObject* o, QEvent* e)
{
    // Qt reports the second press of a quick pair as a double-click instead of a press. Both types
    // are handled, so that fast clicking moves one month per click.
    if ((o == lblPrev_ || o == lblNext_) &&
        (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)) {
        if (static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton || e->type() == QEvent::MouseButtonDblClick)
            MudaData(data_.addMonths(o == lblPrev_ ? -1 : 1));
        return true;
    }
    return QDialog::eventFilter(o, e);
}

} // namespace qor

namespace qor {

void AbreCalendario(Contexto& c, QLineEdit* campo)
{
    if (!campo)
        return;
    QString digitos = campo->text();
    // With the slashes gone, a date mask that holds just blanks and separators counts as empty
    // too.
    digitos.remove(QLatin1Char('/'));
    if (digitos.trimmed().isEmpty())
        campo->setText(DataBarras(DataServidor(c).date()));
    // Read back from the field, so a date just filled in and one typed by the user take the same
    // path. Text that does not parse, such as 31/02/2024, ends here without opening the calendar.
    QDate data = QDate::fromString(campo->text().trimmed(), u"dd/MM/yyyy"_s);
    if (!data.isValid())
        return;
    frmCalendar cal(c, campo, campo->window());
    if (cal.GetDate(data))
        campo->setText(DataBarras(data));
    // The date box may stand on any window, not only a FormBase: the focus goes back directly.
    campo->setFocus();
}

} // namespace qor

namespace qor {

void LigaCalendario(Contexto& c, QLineEdit* campo)
{
    // The guarded pointer turns null if the field is destroyed. The context is captured by
    // reference and must outlive the field.
    QPointer<QLineEdit> alvo = campo;
    LigaTecla(campo, Qt::Key_F2, [&c, alvo] {
        if (alvo)
            AbreCalendario(c, alvo);
    });
}

} // namespace qor
