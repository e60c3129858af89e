#pragma once
// "Altera data de início da OP": the start of one order that consumes the item of the
// allocations list (the order of the row double-clicked there). The order is checked as the
// form opens (refused: closed, printed, with shop-floor reports or in process), its own item is
// shown and its need date proposed as the new start, a production day after today. "&Alterar"
// moves the order and the orders planned under it (AlteraDataInicioOP with the order's own item)
// and stays off until the order is checked again. Closing returns to the list, read again.
//
// QorSlP carries it as frmMovSLPOpsA.

#include "common/quadro/FormEntrada.h"

class QLabel;
class QLineEdit;

namespace qor {

using namespace Qt::Literals::StringLiterals;

// What the allocations list hands over: the allocated item, its description, the order.
struct OrdemDaAlocacao {
    QString item, descricao, op;
};

class frmMovMPSOpsA : public FormEntrada {
    Q_OBJECT
public:
    frmMovMPSOpsA(Contexto& c, const OrdemDaAlocacao& chave, const QString& nome = u"frmMovMPSOpsA"_s,
                  QWidget* pai = nullptr);

    QLineEdit* txtProduto = nullptr;
    QLabel* lblDescricaoProduto = nullptr;
    QLineEdit* txtOP = nullptr;
    QLabel* lblDescOP = nullptr;
    QLineEdit* txtDataInicio = nullptr;
    QPushButton* cmdAlterar = nullptr;

    // Enter in a field (its check, as the key runs it).
    bool enter(QWidget* caixa) { return confere(caixa); }
    void cmdAlterar_Click();

private:
    void assumeChave();
    Conferencia confereOP();

    OrdemDaAlocacao chave_;
    QString itemOP_;          // the checked order's own item, as stored
    bool semItem_ = false;    // the list handed over no item
    bool carregaOrdem_ = true; // the date box's next focus checks the order and proposes its need date
};

} // namespace qor
