#pragma once
// "Requisições de Compras": the open instalments of the purchase requisitions of the item the
// planning pop-up hands over that purchasing has not taken up (no purchase-order line refers to
// the requisition and no quotation holds it), the same list the requisition entry shows
// (Requisicoes.h). Read on opening and again whenever "&Limpar" gets the focus or is clicked;
// nothing found leaves one empty row.
// Reads only: no print, no export. "&Voltar" closes it and the planning query gets its
// window back.

#include "common/formas/frmGridSel.h"
#include "common/quadro/FormConsulta.h"

class QLabel;

namespace qor {

class frmConSLPRC : public FormConsulta, public RecebeItemSelecao {
    Q_OBJECT
public:
    explicit frmConSLPRC(Contexto& c, QWidget* pai = nullptr);

    void recebeItem(const ItemSelecao& item, const QString& chaveTela) override;
    // The item (apostrophes out, padded to 16), its description and the opener's name.
    void defineItem(const QString& item, const QString& descricao, const QString& chaveTela = QString());
    const QString& chaveTela() const { return chaveTela_; }

    QLineEdit* txtProduto = nullptr;
    QLabel* lblDescricaoProduto = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    QString chaveTela_, item_, descricao_;
};

} // namespace qor
