#pragma once
// "Envio de E-mails": queues one message (FilaEmail.h). The send and address-book buttons
// stay off until the sender has been read (the focus on the To list); "&Para", "&Cc" and
// "Cc&o" open the address book, which hands the three lists back when it closes. A refused
// queueing keeps the message in the form.

#include "common/email/FilaEmail.h"
#include "common/email/frmMovEMLCx.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/FormBase.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace qor {



class frmMovEMLEn : public FormBase {
    Q_OBJECT
public:
    explicit frmMovEMLEn(Contexto& c, QWidget* pai = nullptr);

    QLineEdit* txtPara;
    QLineEdit* txtCC;
    QLineEdit* txtCCo;
    QLineEdit* txtAssunto;
    QPlainTextEdit* txtMensagem;
    QCheckBox* chkComCopia;
    QLineEdit* txtAnexo;
    QLineEdit* txtAnexo1;
    QPushButton* cmdPara;
    QPushButton* cmdCC;
    QPushButton* cmdCCo;
    QPushButton* cmdAlterar;
    QPushButton* cmdLimpar;
    QPushButton* cmdFim;

    // The sender's address (read by the address book).
    const QString& xUsuario() const { return remetente_.email; }
    void carregaRemetente();
    bool validaEnvio();
    void cmdAlterar_Click();
    void cmdLimpar_Click();
    // The address book opened by "&Para", "&Cc" or "Cc&o" (null while none is open).
    frmMovEMLCx* catalogo() const { return catalogo_; }
    void abreCatalogo();
    // The book closed: its three lists replace the form's.
    void retornoCatalogo(const QString& para, const QString& cc, const QString& cco);
    // Attachment 1 or 2 from the file dialog.
    void escolheAnexo(int opcao);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The checks of "&Enviar": the first refusal (its box and focus), or none.
    Conferencia confereEnvio();
    void desabilitaEnvio();

    email::Remetente remetente_;
    QPointer<frmMovEMLCx> catalogo_;
};

} // namespace qor
