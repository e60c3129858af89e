#pragma once
// Menu 1.3.1.3: the sales-order statuses each planning function counts ("Estoque", "Estoque
// Virtual", "Vendas Previstas"; "Novo", "Liberado", "Suspenso"). A function without rows is
// included, one with rows replaced (none ticked removes its set); each set is written whole
// (mps/tabelas/ModPermissoes).

#include "common/quadro/CamposConsulta.h"
#include "common/quadro/FormTabela.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace qor {

class frmMovMPSPSt : public FormTabela {
    Q_OBJECT
public:
    explicit frmMovMPSPSt(Contexto& c, QWidget* pai = nullptr);

    // The function check (Enter in the combo box); true when it passed.
    bool checaFuncao();
    Conferencia confereFuncao();
    bool ValidaFuncao();
    void carregaGrade();
    void cmdIncluir_Click();
    void cmdAlterar_Click();
    void cmdAnterior_Click() { navega(false); }
    void cmdProximo_Click() { navega(true); }
    void cmdLimpar_Click();
    void grdconsulta_DblClick(int linha);

    QComboBox* txtFuncao = nullptr;
    QLabel* lblFuncao = nullptr;
    std::array<QCheckBox*, 3> chkStatus{};
    QPushButton* cmdIncluir = nullptr;
    QPushButton* cmdAlterar = nullptr;
    const QString& funcaoAtual() const { return funcaoAtual_; }

private:
    void navega(bool proxima);
    void mostraStatus(const QString& funcao);
    void grava(bool substitui);
    QStringList marcados() const;

    QString funcaoAtual_;
    bool existe_ = false;
};

} // namespace qor
