#include "common/formas/frmCalendar.h"

#include "common/quadro/FormBase.h"
#include "common/formas/frmGridAll.h"
#include "common/base/modAuxiliar.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QMouseEvent>
#include <QPainter>

namespace qor {

namespace {

int Deslocamento(const QDate& d)
{
    const QDate primeiro(d.year(), d.month(), 1);
    return primeiro.dayOfWeek() % 7; // Sunday = 0
}

} // namespace

int IndiceCelulaCalendario(const QDate& data) { return Deslocamento(data) + data.day() - 1; }

int DiaDaCelulaCalendario(const QDate& data, int indice)
{
    const int dia = indice - Deslocamento(data) + 1;
    return dia >= 1 && dia <= data.daysInMonth() ? dia : 0;
}

class PainelMes : public QWidget {
public:
    explicit PainelMes(frmCalendar* cal) : QWidget(cal), cal_(cal)
    {
        setObjectName(QStringLiteral("picMonth"));
        setFocusPolicy(Qt::StrongFocus);
        setMinimumSize(140, 84);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Button));
        const QDate d = cal_->data();
        const QDate hoje = QDate::currentDate();
        const bool mesDeHoje = d.year() == hoje.year() && d.month() == hoje.month();
        for (int dia = 1; dia <= d.daysInMonth(); ++dia) {
            QFont f = font();
            f.setBold(mesDeHoje && dia == hoje.day());
            p.setFont(f);
            p.setPen(palette().color(QPalette::ButtonText));
            p.drawText(cal_->celula(IndiceCelulaCalendario(QDate(d.year(), d.month(), dia))), Qt::AlignCenter,
                       QString::number(dia));
        }
        // The selected day looks sunken: left and top edges in shadow, right and bottom lit.
        const QRect r = cal_->celula(IndiceCelulaCalendario(d));
        const QPoint bl(r.left(), r.top() + r.height()), tl = r.topLeft(), tr(r.left() + r.width(), r.top()),
            br(r.left() + r.width(), r.top() + r.height());
        p.setPen(palette().color(QPalette::Dark));
        p.drawLine(bl, tl);
        p.drawLine(tl, tr);
        p.setPen(palette().color(QPalette::Light));
        p.drawLine(tr, br);
        p.drawLine(br, bl);
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        if (cal_->tecla(e->key()))
            e->accept();
        else
            QWidget::keyPressEvent(e);
    }
    void mousePressEvent(QMouseEvent* e) override { cal_->pressiona(e->position().toPoint()); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { cal_->duploClique(e->position().toPoint()); }

private:
    frmCalendar* cal_;
};

frmCalendar::frmCalendar(Contexto& c, QWidget* destino, QWidget* pai)
    : QDialog(pai), c_(c), destino_(destino ? destino : QApplication::focusWidget()), data_(QDate::currentDate())
{
    setObjectName(QStringLiteral("frmCalendar"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Calendário"));
    auto negrito = [this](const QString& t, const char* nome) {
        auto* l = new QLabel(t, this);
        l->setObjectName(QLatin1String(nome));
        l->setAlignment(Qt::AlignCenter);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        l->installEventFilter(this);
        return l;
    };
    lblPrev_ = negrito(QStringLiteral("<<"), "lblPrev");
    lblMonth_ = negrito(QString(), "lblMonth");
    lblNext_ = negrito(QStringLiteral(">>"), "lblNext");
    painel_ = new PainelMes(this);
    auto* lay = new QGridLayout(this);
    lay->addWidget(lblPrev_, 0, 0);
    lay->addWidget(lblMonth_, 0, 1);
    lay->addWidget(lblNext_, 0, 2);
    lay->addWidget(painel_, 1, 0, 1, 3);
    lay->setColumnStretch(1, 1);
    resize(154, 113); // 2310 x 1695 twips
    lblMonth_->setText(textoMes());
    // Near the calling field, kept on the screen.
    if (destino_) {
        QPoint pos = destino_->mapToGlobal(QPoint(0, destino_->height() + 4));
        if (const QScreen* s = destino_->screen()) {
            const QRect tela = s->availableGeometry();
            pos.setX(std::clamp(pos.x(), tela.left(), std::max(tela.left(), tela.right() - width())));
            pos.setY(std::clamp(pos.y(), tela.top(), std::max(tela.top(), tela.bottom() - height() - 40)));
        }
        move(pos);
    }
}

QWidget* frmCalendar::picMonth() const { return painel_; }

QString frmCalendar::textoMes() const { return NomeMes(data_).toLower() + QLatin1Char(' ') + QString::number(data_.year()); }

QRect frmCalendar::celula(int indice) const
{
    const int w = (painel_->width() - 1) / 7;
    const int h = (painel_->height() - 1) / 6;
    return QRect((indice % 7) * w, (indice / 7) * h, w, h);
}

bool frmCalendar::GetDate(QDate& UserDate, const QString& Title)
{
    if (UserDate.isValid())
        MudaData(UserDate);
    if (!Title.isEmpty())
        setWindowTitle(Title);
    exec();
    if (aceito_)
        UserDate = data_;
    return aceito_;
}

void frmCalendar::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!remontada_)
        remontada_ = RemontaTela(c_, this);
    painel_->setFocus();
}

void frmCalendar::MudaData(const QDate& nova)
{
    if (!nova.isValid())
        return;
    data_ = nova;
    lblMonth_->setText(textoMes());
    painel_->update();
}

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
    const int w = std::max(1, (painel_->width() - 1) / 7);
    const int h = std::max(1, (painel_->height() - 1) / 6);
    if (pos.x() < 0 || pos.y() < 0)
        return;
    const int dia = DiaDaCelulaCalendario(data_, pos.x() / w + (pos.y() / h) * 7);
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
    digitos.remove(QLatin1Char('/'));
    if (digitos.trimmed().isEmpty())
        campo->setText(DataServidor(c).date().toString(QStringLiteral("dd/MM/yyyy")));
    QDate data = QDate::fromString(campo->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!data.isValid())
        return;
    frmCalendar cal(c, campo, campo->window());
    if (cal.GetDate(data))
        campo->setText(data.toString(QStringLiteral("dd/MM/yyyy")));
    campo->setFocus();
}

} // namespace qor

namespace qor {

void LigaCalendario(Contexto& c, QLineEdit* campo)
{
    QPointer<QLineEdit> alvo = campo;
    LigaTecla(campo, Qt::Key_F2, [&c, alvo] {
        if (alvo)
            AbreCalendario(c, alvo);
    });
}

} // namespace qor
