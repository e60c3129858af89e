#pragma once
// "Alteração de Datas de previsão de PV por Faixa": moves the planned date of every changeable
// instalment of the orders the deliveries list shows (every line of each order, whatever its
// item) planned in a range of past dates and contracted by its end, to a new production day
// from today on. "&Alterar" is enabled by a new date that passed its check; closing the form
// reads the list again.

#include "common/quadro/FormEntrada.h"

#include <QStringList>

class QLineEdit;

namespace qor {

using namespace Qt::Literals::StringLiterals;

class frmMovMPSPvFx : public FormEntrada {
    Q_OBJECT
public:
    // pedidos: the orders listed (an order on several rows may come several times).
    frmMovMPSPvFx(Contexto& c, const QStringList& pedidos, const QString& funcao,
                  const QString& nome = u"frmMovMPSPvFx"_s, QWidget* pai = nullptr);

    QLineEdit* txtInicial = nullptr;
    QLineEdit* txtFinal = nullptr;
    QLineEdit* txtNovaData = nullptr;
    QPushButton* cmdCalcular = nullptr;

    // Enter in a field (its check, as the key runs it).
    bool enter(QWidget* caixa) { return confere(caixa); }
    void cmdCalcular_Click();

private:
    Conferencia confereInicial();
    Conferencia confereFinal();
    Conferencia confereNovaData();

    QStringList pedidos_;
    QString funcao_;
};

} // namespace qor
