#pragma once
// "Estoque Virtual": the virtual stock of the item a pop-up hands over, date by date
// (EstoqueVirtualItem.h): the balance brought forward, the six movements and the final
// balance, negative balances in red, and the TOTAL in bold under the dates (so a header sort
// never moves it). It reads the list on opening and again on every focus of "&Limpar";
// "&Voltar" closes it and the opener gets its window back. No print, no export.
//
// QorSlP carries it under its own name, opened from its sales-order planning.

#include "common/formas/frmGridSel.h"
#include "common/quadro/FormConsulta.h"

class QLabel;

namespace qor {

using namespace Qt::Literals::StringLiterals;

class frmConCPREsV : public FormConsulta, public RecebeItemSelecao {
    Q_OBJECT
public:
    explicit frmConCPREsV(Contexto& c, const QString& nome = u"frmConCPREsV"_s, QWidget* pai = nullptr);

    void recebeItem(const ItemSelecao& item, const QString& chaveTela) override;
    // The item (apostrophes out, padded to 16), its description and the opener's name.
    void defineItem(const QString& item, const QString& descricao, const QString& chaveTela = QString());
    const QString& chaveTela() const { return chaveTela_; }

    QLineEdit* txtProduto = nullptr;
    QLabel* lblDescricaoProduto = nullptr;

private:
    QString chaveTela_, item_, descricao_;
};

} // namespace qor
