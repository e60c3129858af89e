#pragma once
// Menu 1.3.1.2: the procedences whose items may receive production orders from the master
// schedule. A procedence without permission is included, one with permission has its
// observation altered or is deleted (mps/tabelas/ModPermissoes).

#include "common/quadro/CamposConsulta.h"
#include "common/quadro/FormEntrada.h"
#include "common/quadro/FormTabela.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace qor {

class frmMovMPSPro : public FormTabela {
    Q_OBJECT
public:
    explicit frmMovMPSPro(Contexto& c, QWidget* pai = nullptr);

    // The procedence check (Enter in the code); true when it passed.
    bool checaProcedencia();
    Conferencia confereProcedencia();
    bool ValidaProcedencia();
    void carregaGrade();
    void cmdIncluir_Click();
    void cmdAlterar_Click();
    void cmdExcluir_Click();
    void cmdAnterior_Click() { navega(false); }
    void cmdProximo_Click() { navega(true); }
    void cmdLimpar_Click();
    void grdconsulta_DblClick(int linha);

    QLineEdit* txtCodigo = nullptr;
    QLineEdit* txtDescricao = nullptr;
    QLabel* lblCodigo = nullptr;
    QLabel* lblDescProcedencia = nullptr;
    QPushButton* cmdIncluir = nullptr;
    QPushButton* cmdExcluir = nullptr;
    QPushButton* cmdAlterar = nullptr;

private:
    void navega(bool proxima);
    // The write of Incluir (altera false) and Alterar: the entry forms' write path.
    void grava(bool altera);
    // After a write that ran or was refused: the focus back on the code.
    void depoisDeGravar(Gravacao g);

    bool existe_ = false;
};

} // namespace qor
