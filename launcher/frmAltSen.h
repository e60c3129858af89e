#pragma once
// The password change: the current password is checked against the stored one, the new one
// against the rules, and the new one is stored enciphered with the date of the change.

#include "common/quadro/FormBase.h"
#include "launcher/ModConexaoLancador.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace qor::lancador {

class frmAltSen : public FormBase {
    Q_OBJECT
public:
    // matricula: the login window's user code; senha: its password box (becomes the
    // current password). The window is modal over the login window and deletes itself on
    // closing.
    frmAltSen(Lancador& l, const QString& matricula, const QString& senha, QWidget* pai = nullptr);

    // Enter in the current password; true when it matches the stored one.
    bool validaSenhaAtual();
    // Enter in the new password; true when it passes the rules.
    bool validaNovaSenha();
    // Both checks again in validation mode (the new password only when the current one passed);
    // true when neither failed.
    bool ValidaSenhas();
    // "&Confirma": ValidaSenhas, then the change.
    void confirma();
    // "&Fim".
    void fim();
    // "cmdVerSN": shows or hides the new password.
    void alternaVisao();

    QLineEdit* txtSenhaAnterior;
    QLineEdit* txtSenhaAtual;
    QPushButton* cmdVerSN;
    QPushButton* cmdConfirma;
    QPushButton* cmdFim;

Q_SIGNALS:
    // After a change: the new password in clear, for the login window's password box.
    void senhaAlterada(const QString& nova);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void aoAtivar() override;

private:
    Lancador& l_;
    QString matricula_;
    bool erroSenhaAtual_ = false;
    bool erroNovaSenha_ = false;
};

} // namespace qor::lancador
