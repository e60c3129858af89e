#pragma once
// "Copiar Autorizações": the grants of the user shown on the permission form copied to a range
// of active users, added to theirs or replacing them ("Substitui as permissões na(s)
// Matrícula(s) destino"). The permission form opens it and stays disabled until it closes. The
// rows are written by tab/autorizacao/ModAutorizacoes.

#include "common/quadro/FormEntrada.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace qor {

class frmTabPerCop : public FormEntrada {
    Q_OBJECT
public:
    frmTabPerCop(Contexto& c, const QString& matricula, const QString& nome, QWidget* pai = nullptr);

    QLineEdit* txtCodigo = nullptr;
    QLineEdit* txtNome = nullptr;
    QLineEdit* txtMatriculaInicial = nullptr;
    QLineEdit* txtMatriculaFinal = nullptr;
    QCheckBox* chkSubstituir = nullptr;
    QPushButton* cmdIncluir = nullptr;

    void cmdIncluir_Click();
};

} // namespace qor
