#pragma once
// "Alterar &Datas por Faixa" of the MPS analysis: one new planned date for the open deliveries
// of the analysis's subcentre planned in a range inside the analysis period (statuses kept,
// routing demand completed). Opened by frmMovMPSMps only; the analysis queries again when it
// closes.

#include "common/quadro/FormBase.h"
#include "mps/analise/AnaliseMPS.h"

class QLineEdit;
class QPushButton;

namespace qor {

class frmMovMPSAnt : public FormBase {
    Q_OBJECT
public:
    frmMovMPSAnt(Contexto& c, const analise::PeriodoSubcentro& periodo, QWidget* pai = nullptr);

    void cmdCalcular_Click();
    void cmdLimpar_Click();

    QLineEdit* txtEntregaInicial;
    QLineEdit* txtEntregaFinal;
    QLineEdit* txtSubCentro;
    QLineEdit* txtInicial;
    QLineEdit* txtFinal;
    QLineEdit* txtNovaData;
    QPushButton* cmdCalcular;
    QPushButton* cmdLimpar;
    QPushButton* cmdFim;

private:
    // Warns, puts the focus on the box at fault and refuses.
    bool recusaCampo(QLineEdit* caixa, const QString& mensagem);
    bool validaInicial();
    bool validaFinal();
    bool validaNovaData();

    analise::PeriodoSubcentro periodo_;
};

} // namespace qor
