#pragma once
// "Comparativo de horas previstas x horas apontadas por Subcentro/Operação" (3.3.5.4): planned
// against reported hours and the efficiency by subcentre, by subcentre and order, or by
// subcentre, order and operation, with optional subtotals and the grand total; header sort
// without subtotals.

#include "sfc/acompanhamento/FormAcompanhamento.h"
#include "sfc/acompanhamento/HorasSubcentro.h"

class QCheckBox;
class QRadioButton;

namespace qor::sfc {

class frmMovSFCPohS : public FormAcompanhamento {
    Q_OBJECT
public:
    explicit frmMovSFCPohS(Contexto& c, QWidget* pai = nullptr);
    QCheckBox* chkSubTotal() const { return chkSubTotal_; }
    QCheckBox* chkOpHorasPrev() const { return chkOpHorasPrev_; }
    QRadioButton* optResumo(int i) const { return optResumo_[i]; }
    FiltroHorasSubcentro filtro() const;

private:
    LinhaCalculada linha(const LinhaHorasSubcentro& l);
    QCheckBox* chkSubTotal_;
    QCheckBox* chkOpHorasPrev_;
    std::array<QRadioButton*, 3> optResumo_{};
    ResultadoHorasSubcentro resultado_; // the grand total of the rows listed
    FiltroHorasSubcentro consultado_;
};

} // namespace qor::sfc
