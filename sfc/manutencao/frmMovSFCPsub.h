#pragma once
// 3.2.3 "Subcentros para a OP": moves one operation of an open production order to another
// subcentre of the item's routing for that operation. The planner passes the fields with Enter
// (or F2 lists, or double-clicks): the order, the subcentre it uses, the operation there (its
// priority follows), and the new subcentre; the upper grid lists the order's operations, the
// lower one the routing rows of the chosen operation. "&Alterar" checks every field again and
// writes the operation with the new subcentre's routing values, moving the MSV routing demand of
// the open deliveries the order serves with it, in one transaction; the order stays, the rest is
// cleared for the next operation.

#include "common/quadro/FormEntrada.h"
#include "common/quadro/GradeDeclarada.h"
#include "sfc/manutencao/SubcentroOP.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace qor {

class Grade;

class frmMovSFCPsub : public FormEntrada {
    Q_OBJECT
public:
    explicit frmMovSFCPsub(Contexto& c, QWidget* pai = nullptr);

    void LoadGridSubFO();
    void LoadGridSubFOp();
    void grdconsulta_DblClick(int linha);
    void grdconsultaT_DblClick(int linha);
    void cmdAlterar_Click();

    QLineEdit* txtOP;
    QLabel* lblDescricaoProduto;
    QLineEdit* txtSubcentro;
    QLabel* lblDescricaoSubcentro;
    QLineEdit* txtOperacao;
    QLineEdit* txtPrioridade;
    QLineEdit* txtNovoSubcentro;
    QLabel* lblDescricaoNovoSubcentro;
    Grade* grdconsulta;
    Grade* grdconsultaT;
    QPushButton* cmdAlterar;

protected:
    void aoAtivar() override;

private:
    Conferencia confereOP();
    Conferencia confereSubcentro();
    Conferencia confereOperacao();
    Conferencia confereNovoSubcentro();
    void carrega(Grade& g, const QString& sql);
    void ordena(Grade& g, int coluna);

    ColunasConsulta colunas_;
    std::optional<ManutencaoOP::OrdemComFO> ordem_;
    std::optional<ManutencaoOP::RoteiroSubcentro> novo_;
    bool alterna_ = false;
    bool ativado_ = false;
};

} // namespace qor
