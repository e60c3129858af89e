#pragma once
// "Altera data de prevista de entrega em Pedido de Vendas": the planned delivery date of one
// sales-order instalment, handed over by the deliveries list. The instalment is read when the
// date box first gets the focus (its planned date written into the box and "&Alterar" enabled
// only while it can still change); the new date must be after today and a production day.
// "&Alterar" writes it and stays off until the instalment is read again ("&Limpar"); closing
// the form reads the list again.

#include "common/quadro/FormEntrada.h"
#include "mps/estoque/EntregasPV.h"

class QLabel;
class QLineEdit;

namespace qor {

using namespace Qt::Literals::StringLiterals;

// The instalment as the deliveries list hands it over.
struct EntregaPV {
    QString item, descricao;
    ModEntregasPV::ParcelaPV parcela;
    QString funcao;
};

class frmMovMPSPva : public FormEntrada {
    Q_OBJECT
public:
    frmMovMPSPva(Contexto& c, const EntregaPV& entrega, const QString& nome = u"frmMovMPSPva"_s,
                 QWidget* pai = nullptr);

    QLineEdit* txtProduto = nullptr;
    QLabel* lblDescricaoProduto = nullptr;
    QLineEdit* txtPedido = nullptr;
    QLineEdit* txtLinha = nullptr;
    QLineEdit* txtParcela = nullptr;
    QLineEdit* txtDataInicio = nullptr;
    QPushButton* cmdAlterar = nullptr;

    // The instalment read and checked as the first focus on the date box does.
    bool CarregaEntrega();
    // Enter in the date box (its check, as the key runs it).
    bool enter();
    void cmdAlterar_Click();

protected:
    void aoAtivar() override;

private:
    Conferencia confereEntrega();
    Conferencia confereData();

    EntregaPV entrega_;
    bool carregar_ = true;
};

} // namespace qor
