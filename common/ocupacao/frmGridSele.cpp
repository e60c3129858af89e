/*
 * Builds a small fixed-size window of three buttons for one subcentre and runs the drill-down the
 * user picks. The constructor pads the subcentre and enables a drill-down button only if its
 * callback was given. Choosing a drill-down closes the window first and then calls the callback,
 * leaving the opener disabled; going back closes it and enables the opener again.
 */
#include "common/ocupacao/frmGridSele.h"

#include "common/quadro/FormBase.h"
#include "common/base/Sql.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace qor {

frmGridSele::frmGridSele(Contexto& c, QWidget* analise, const QString& subcentro, Detalhe turnos, Detalhe itens)
    : QWidget(nullptr, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      c_(c), analise_(analise), subcentro_(Pad(subcentro, 15)), turnos_(std::move(turnos)), itens_(std::move(itens))
{
    setObjectName(u"frmGridSele"_s);
    // close() also disposes of the object, so the click handlers copy the members they still need
    // before calling it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(c.gTituloConsulta);
    auto* l = new QVBoxLayout(this);
    auto botao = [&](const char* nome, const QString& legenda) {
        auto* b = new QPushButton(legenda, this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setMinimumWidth(220);
        l->addWidget(b);
        return b;
    };
    cmdTurnos_ = botao("cmdTurnos", u"&Turnos no Subcentro"_s);
    cmdItens_ = botao("cmdItens", u"&Itens no Subcentro"_s);
    cmdFim_ = botao("cmdFim", u"&Voltar"_s);
    cmdTurnos_->setEnabled(static_cast<bool>(turnos_));
    cmdItens_->setEnabled(static_cast<bool>(itens_));
    connect(cmdTurnos_, &QPushButton::clicked, this, &frmGridSele::cmdTurnos_Click);
    connect(cmdItens_, &QPushButton::clicked, this, &frmGridSele::cmdItens_Click);
    connect(cmdFim_, &QPushButton::clicked, this, &frmGridSele::cmdFim_Click);
    adjustSize();
    setFixedSize(sizeHint());
    if (const QScreen* tela = QGuiApplication::primaryScreen()) {
        // The screen's own offset is added, so a 240-wide window on a 1920-wide screen starting at
        // 0 lands at x = 840.
        const QRect r = tela->geometry();
        move(r.left() + (r.width() - width()) / 2, r.top() + (r.height() - height()) / 2);
    }
    (cmdTurnos_->isEnabled() ? cmdTurnos_ : cmdFim_)->setFocus();
}

void frmGridSele::cmdTurnos_Click()
{
    if (!turnos_)
        return;
    // Callback and subcentre are copied because the members must not be read once close() has run.
    const Detalhe d = turnos_;
    const QString s = subcentro_;
    close();
    d(s);
}

void frmGridSele::cmdItens_Click()
{
    if (!itens_)
        return;
    const Detalhe d = itens_;
    const QString s = subcentro_;
    close();
    d(s);
}

void frmGridSele::cmdFim_Click()
{
    // The copy outlives this window and turns null if the opener has been destroyed, hence the
    // test before enabling it.
    QPointer<QWidget> analise = analise_;
    close();
    if (analise)
        analise->setEnabled(true);
}

void frmGridSele::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        if (escVolta_) {
            cmdFim_Click();
            return;
        }
        // Esc is the shift matrix's key (the cancel button of the pop-up).
        if (cmdTurnos_->isEnabled())
            cmdTurnos_->click();
        return;
    }
    // Outside a QDialog a QPushButton does not click itself on Enter, so the key is turned into a
    // click on the focused button here.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (auto* b = qobject_cast<QPushButton*>(focusWidget()); b && b->isEnabled())
            b->click();
        return;
    }
    QWidget::keyPressEvent(e);
}

bool frmGridSele::event(QEvent* e)
{
    // Tried at each activation until RemontaTela returns true; from then on the flag skips it.
    if (e->type() == QEvent::WindowActivate && !remontada_)
        remontada_ = RemontaTela(c_, this);
    return QWidget::event(e);
}

} // namespace qor
