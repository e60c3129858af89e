#pragma once
// "Parâmetros para anexos de Emails" (menu 9.1.4): the two default folders the e-mail form
// offers for attachments. Each must exist on this workstation. With a stored row only
// "&Alterar" and "&Excluir" are offered, without one only "&Incluir"; "&Limpar" brings the
// stored folders back. Written by tab/utilitarios/ModPastasAnexo.

#include "common/quadro/FormEntrada.h"

class QLineEdit;
class QPushButton;

namespace qor {

class frmTabImpEmail : public FormEntrada {
    Q_OBJECT
public:
    explicit frmTabImpEmail(Contexto& c, QWidget* pai = nullptr);

    QLineEdit* txtLocalEmails = nullptr;
    QLineEdit* txtLocalAnexos = nullptr;
    QPushButton* cmdIncluir = nullptr;
    QPushButton* cmdExcluir = nullptr;
    QPushButton* cmdAlterar = nullptr;

    void carrega();
    void cmdIncluir_Click();
    void cmdAlterar_Click();
    void cmdExcluir_Click();

private:
    Conferencia conferePasta(QLineEdit* caixa);
    // Include or change: both folders checked, written, the row read again.
    void gravaPastas(void (*escrita)(Contexto&, const QString&, const QString&));
};

} // namespace qor
