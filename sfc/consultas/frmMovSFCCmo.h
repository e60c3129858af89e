#pragma once
// Menu 3.3.1: a subcentre's capacity in one week, in hours. "Semana" (WW/YYYY, F2 the weeks
// with open operations up to the end of this year) and "Subcentro" (F2 the subcentres with a
// production sequence, F3 those with open orders starting in the week); per listed day its
// working windows with their hours, the day total and a separator, then the week total
// (CapacidadeSemana.h); the report and the grid export.

#include "common/quadro/FormConsulta.h"
#include "sfc/consultas/CapacidadeSemana.h"

class QLineEdit;

namespace qor::sfc {

using namespace Qt::Literals::StringLiterals;

class frmMovSFCCmo : public FormConsulta {
    Q_OBJECT
public:
    explicit frmMovSFCCmo(Contexto& c, QWidget* pai = nullptr);

    static QString tituloMenu() { return u"3.3.1-. Capacidade Prod. no Subcentro"_s; }

    QLineEdit* txtPeriodoIni() const { return caixa(u"txtPeriodoIni"_s); }
    QLineEdit* txtSubCentro() const { return caixa(u"txtSubCentro"_s); }
    // The week's days as the last check of the week read them.
    const DiasPeriodo& diasSemana() const { return dias_; }

private:
    DiasPeriodo dias_;
    QString periodo_, subcentro_; // of the result shown ("WWYYYY", padded)
};

} // namespace qor::sfc
