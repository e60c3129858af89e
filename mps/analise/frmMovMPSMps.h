#pragma once
// Menu 1.2: the MPS analysis. The open deliveries of one subcentre's sequenced products in a
// period of at most 100 days, levelled day by day onto its free capacity (AnaliseMPS.h): a row
// per day a delivery takes, the unmet hours in red at the period's end. Writes each delivery's
// first suggested date back as its planned date; opens the range change of planned dates
// (frmMovMPSAnt) and the MSV deliveries of a row's item (frmMovMPSMset), and queries again
// when either closes.

#include "common/quadro/FormConsulta.h"
#include "mps/analise/AnaliseMPS.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace qor {

using namespace Qt::Literals::StringLiterals;

class frmMovMPSMps : public FormConsulta {
    Q_OBJECT
public:
    explicit frmMovMPSMps(Contexto& c, QWidget* pai = nullptr);

    static QString tituloMenu() { return u"1.2-. Analise MPS"_s; }

    void cmdAjustaData_Click() { executaAcao(u"cmdAjustaData"_s); }
    void cmdAntecipa_Click() { executaAcao(u"cmdAntecipa"_s); }

    // The filters of the last query and its result.
    const analise::FiltrosAnalise& filtrosConsultados() const { return filtros_; }
    const analise::ResultadoAnalise& resultado() const { return resultado_; }

    QLineEdit* txtEntregaInicial;
    QLineEdit* txtEntregaFinal;
    QLineEdit* txtSubCentro;
    QCheckBox* chkAntecipa;
    QCheckBox* chkEstoque;
    QPushButton* cmdAjustaData;
    QPushButton* cmdAntecipa;

private:
    analise::FiltrosAnalise filtros_;
    analise::ResultadoAnalise resultado_;
};

} // namespace qor
