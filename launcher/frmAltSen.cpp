/*
 * Modal dialog in which a user replaces the password: the current one is checked first, then the
 * new one, and the result is written to the database. Acceptance of the current password unlocks
 * txtSenhaAtual, and acceptance of the new one unlocks cmdConfirma. The two validators registered
 * through campo keep their last outcome in erroSenhaAtual_ and erroNovaSenha_, and ValidaSenhas
 * reads both before confirma stores anything. The password rules and the database work are in the
 * launcher functions, and a stored password is passed on through senhaAlterada.
 */
#include "launcher/frmAltSen.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace qor::lancador {

namespace {
const QString kTitulo = u"Alterar Senha"_s;

// Builds a bold, dark red label, unlike the message-box function Aviso in ModConexaoLancador.cpp;
// the unnamed namespaces keep the two apart. The parent `pai` owns the label.
QLabel* Aviso(const QString& texto, QWidget* pai, const char* nome)
{
    auto* l = new QLabel(texto, pai);
    l->setObjectName(QString::fromLatin1(nome));
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setStyleSheet(u"color: rgb(128,0,0);"_s);
    return l;
}
} // namespace

frmAltSen::frmAltSen(Lancador& l, const QString& matricula, const QString& senha, QWidget* pai)
    : FormBase(l.c, u"frmAltSen"_s, kTitulo, pai), l_(l), matricula_(matricula)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowModality(Qt::ApplicationModal);
    // close() also deletes the dialog, so it must be created with new and not used after it has
    // closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kTitulo);

    auto* lblSenhaAnterior = new QLabel(u"Senha Atual"_s, this);
    lblSenhaAnterior->setObjectName(u"lblSenhaAnterior"_s);
    txtSenhaAnterior = new QLineEdit(this);
    txtSenhaAnterior->setObjectName(u"txtSenhaAnterior"_s);
    txtSenhaAnterior->setMaxLength(8);
    txtSenhaAnterior->setEchoMode(QLineEdit::Password);
    auto* lblSenhaAtual = new QLabel(u"Nova Senha"_s, this);
    lblSenhaAtual->setObjectName(u"lblSenhaAtual"_s);
    txtSenhaAtual = new QLineEdit(this);
    txtSenhaAtual->setObjectName(u"txtSenhaAtual"_s);
    txtSenhaAtual->setMaxLength(8);
    txtSenhaAtual->setEchoMode(QLineEdit::Password);
    cmdVerSN = new QPushButton(u"Ver"_s, this);
    cmdVerSN->setObjectName(u"cmdVerSN"_s);
    // A click on this button leaves the focus where it is, so switching the view does not count as
    // leaving a password box.
    cmdVerSN->setFocusPolicy(Qt::NoFocus);
    cmdVerSN->setFixedWidth(32);
    cmdConfirma = new QPushButton(u"&Confirma"_s, this);
    cmdConfirma->setObjectName(u"cmdConfirma"_s);
    cmdConfirma->setEnabled(false);
    cmdFim = new QPushButton(u"&Fim"_s, this);
    cmdFim->setObjectName(u"cmdFim"_s);

    auto* raiz = new QVBoxLayout(this);
    auto* grade = new QGridLayout;
    grade->addWidget(lblSenhaAnterior, 0, 0);
    grade->addWidget(txtSenhaAnterior, 0, 1);
    grade->addWidget(lblSenhaAtual, 1, 0);
    grade->addWidget(txtSenhaAtual, 1, 1);
    grade->addWidget(cmdVerSN, 1, 2);
    raiz->addLayout(grade);
    raiz->addWidget(Aviso(u"A senha deverá:"_s, this, "Label1"));
    raiz->addWidget(Aviso(u"- Ter o mínimo de oito posições"_s, this, "Label11"));
    raiz->addWidget(Aviso(u"- Possuir caráteres alfabéticos e numéricos"_s, this, "Label10"));
    auto* linhaBotoes = new QHBoxLayout;
    linhaBotoes->addStretch();
    linhaBotoes->addWidget(cmdConfirma);
    linhaBotoes->addWidget(cmdFim);
    raiz->addWidget(criaLinhaDica());
    raiz->addLayout(linhaBotoes);

    setTabOrder(txtSenhaAnterior, txtSenhaAtual);
    setTabOrder(txtSenhaAtual, cmdConfirma);
    setTabOrder(cmdConfirma, cmdFim);
    campo(txtSenhaAnterior, u"Informe a Senha atual do Usuário "_s, [this] { return validaSenhaAtual(); });
    campo(txtSenhaAtual, u"Informe a nova senha"_s, [this] { return validaNovaSenha(); });
    cmdConfirma->installEventFilter(this);
    connect(cmdConfirma, &QPushButton::clicked, this, [this] { confirma(); });
    connect(cmdFim, &QPushButton::clicked, this, [this] { fim(); });
    connect(cmdVerSN, &QPushButton::clicked, this, [this] { alternaVisao(); });

    txtSenhaAnterior->setText(NormalizaSenha(senha));
    txtSenhaAtual->setEnabled(false); // until the current password is accepted
    adjustSize();
    setFixedSize(sizeHint());
    QApplication::restoreOverrideCursor();
}

void frmAltSen::aoAtivar() { setWindowTitle(kTitulo); }

bool frmAltSen::eventFilter(QObject* o, QEvent* e)
{
    // Going back to the current password locks the new one again until validaSenhaAtual accepts.
    if (o == txtSenhaAnterior && e->type() == QEvent::FocusIn)
        txtSenhaAtual->setEnabled(false);
    if (o == cmdConfirma && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)) {
        if (QLabel* d = linhaDica())
            d->setText(e->type() == QEvent::FocusIn ? u"Alterar senha do usuário"_s : QString());
    }
    return FormBase::eventFilter(o, e);
}

bool frmAltSen::validaSenhaAtual()
{
    // Cleared first, here and in validaNovaSenha, so that an earlier refusal does not hold back a
    // corrected entry.
    erroSenhaAtual_ = false;
    txtSenhaAnterior->setText(NormalizaSenha(txtSenhaAnterior->text()));
    switch (VerificaSenhaAtual(l_, matricula_, txtSenhaAnterior->text())) {
    case SenhaAtual::Confere:
        txtSenhaAtual->setEnabled(true);
        return true; // outside validation mode the focus moves on to the new password
    case SenhaAtual::NaoCadastrada:
    case SenhaAtual::NaoConfere:
        foca({txtSenhaAnterior});
        erroSenhaAtual_ = true;
        return false;
    // VerificaSenhaAtual has already shown the error, so the dialog just closes. The flag is set
    // before that, so ValidaSenhas cannot answer true on this outcome.
    case SenhaAtual::Erro:
        erroSenhaAtual_ = true;
        fim();
        return false;
    }
    return false;
}

bool frmAltSen::validaNovaSenha()
{
    erroNovaSenha_ = false;
    txtSenhaAtual->setText(NormalizaSenha(txtSenhaAtual->text()));
    const ResultadoNovaSenha r = ValidaNovaSenha(l_.c, txtSenhaAtual->text(), txtSenhaAnterior->text());
    if (!r.aceita) {
        // Only a new password equal to the current one is wiped; after the other refusals the text
        // stays for correction.
        if (r.esvazia)
            txtSenhaAtual->clear();
        foca({txtSenhaAtual});
        // An earlier accepted entry may have enabled the button.
        cmdConfirma->setEnabled(false);
        erroNovaSenha_ = true;
        return false;
    }
    cmdConfirma->setEnabled(true);
    return true; // outside validation mode the focus moves on to "&Confirma"
}

// The flags are read after validaCampos, so a recorded refusal still counts when validaCampos
// itself answers true.
bool frmAltSen::ValidaSenhas() { return validaCampos() && !erroSenhaAtual_ && !erroNovaSenha_; }

void frmAltSen::confirma()
{
    if (!ValidaSenhas())
        return;
    Gravacao g;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        g = GravaNovaSenha(l_, matricula_, txtSenhaAtual->text());
        QApplication::restoreOverrideCursor();
    }
    // After a change the login window's password box holds the new password in clear, so
    // the next Enter there logs in with it.
    if (g == Gravacao::Gravada)
        Q_EMIT senhaAlterada(txtSenhaAtual->text());
    // Reached for each result of the write: after a locked record or another error the message has
    // already been shown, and the dialog closes without the signal.
    fim();
}

void frmAltSen::fim() { close(); }

void frmAltSen::alternaVisao()
{
    // Switches the new password box between hidden and clear text; the current password stays
    // hidden.
    txtSenhaAtual->setEchoMode(txtSenhaAtual->echoMode() == QLineEdit::Password ? QLineEdit::Normal : QLineEdit::Password);
    foca({txtSenhaAtual});
}

} // namespace qor::lancador
