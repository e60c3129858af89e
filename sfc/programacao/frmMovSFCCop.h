#pragma once
// "Adequação de Novas Ordens de Produção" (menu 3.1.2) and "Recalcula datas das operações pela
// demanda" (menu 3.1.3): the limit rows of the open orders of sequenced products, with their
// operations laid again from the order's start (Adequacao.h). The adequacy has nothing to
// type; the recalculation takes a range of start dates (required) and of order numbers.

#include "common/quadro/FormEntrada.h"

class QLineEdit;

namespace qor {

class frmMovSFCCop : public FormEntrada {
    Q_OBJECT
public:
    explicit frmMovSFCCop(Contexto& c, QWidget* pai = nullptr);

    QPushButton* cmdCalcular = nullptr;

    void cmdCalcular_Click();
};

class frmMovSFCRop : public FormEntrada {
    Q_OBJECT
public:
    explicit frmMovSFCRop(Contexto& c, QWidget* pai = nullptr);

    QLineEdit* txtInicial = nullptr;
    QLineEdit* txtFinal = nullptr;
    QLineEdit* txtOPInicial = nullptr;
    QLineEdit* txtOPFinal = nullptr;
    QPushButton* cmdCalcular = nullptr;

    void cmdCalcular_Click();

private:
    Conferencia confereInicial();
    Conferencia confereFinal();
};

} // namespace qor
