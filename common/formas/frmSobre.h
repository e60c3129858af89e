#pragma once
// The about box: product, version and the screen activated last; its button
// "Incluir/Atualizar &Funções" writes the program's numbered menu entries into the
// function catalogue QORPMENUSEL, so the tables program can grant them.

#include "common/quadro/FormBase.h"
#include "common/quadro/Menu.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace qor {

// Inserts or updates one catalogue row per numbered entry of the menu table (function code,
// caption, object name, program title). Record locks are reported and skipped; any other
// error shows the standard error box and gives false (the program must end).
bool RegistraFuncoesMenu(Contexto& c, const TabelaMenu& menu, const QString& modulo);

class frmSobre : public FormBase {
    Q_OBJECT
public:
    // A top-level window over the main window (pai), to be shown modal.
    frmSobre(Contexto& c, const TabelaMenu& menu, QWidget* pai = nullptr);

    QLabel* lblProduto;
    QLabel* lblVersao;
    QLabel* lblModulo;
    QLineEdit* txtDescricao;
    QLineEdit* txtPrograma;
    QPushButton* cmdCarga;
    QPushButton* cmdok;

    void cmdCarga_Click();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    TabelaMenu menu_;
};

} // namespace qor
