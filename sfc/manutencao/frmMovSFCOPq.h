#pragma once
// "Altera quantidade da OP": the new quantity of the open order chosen in the order list, with
// the required quantity of its allocations from the structure of the order's product. Each time
// the quantity box gets the focus the order is read again (a released, ended or closed order is
// refused, and "&Alterar" stays off); the quantity is checked on Enter (refusals, then warnings
// outside the product's economic batch, maximum batch and order multiple). "&Alterar" writes the
// order and its allocations in one transaction and closes the window; the list reads itself
// again whenever this window closes.

#include "common/quadro/FormEntrada.h"
#include "sfc/manutencao/QuantidadeOP.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace qor {

// The order row the list hands over.
struct OrdemQuantidade {
    QString op, produto, descricao;
    double quantidade = 0;
};

class frmMovSFCOPq : public FormEntrada {
    Q_OBJECT
public:
    frmMovSFCOPq(Contexto& c, const OrdemQuantidade& ordem, QWidget* pai = nullptr);

    // The order check the quantity box's focus runs.
    void VerificaOP();
    void cmdAlterar_Click();

    QLineEdit* txtOP;
    QLineEdit* txtProduto;
    QLabel* lblDescricaoProduto;
    QLineEdit* txtQtdRequisitada;
    QLineEdit* txtQuantidade;
    QPushButton* cmdAlterar;

private:
    Conferencia confereQuantidade();

    double atual_ = 0;
    ManutencaoOP::LotesProduto lotes_;
};

} // namespace qor
