#pragma once
// Menu 1.3.4.2: the critical items of the virtual stock, the items whose virtual balance turns
// negative over the whole horizon, at a date or within a week of the calendar, one row per
// item with family totals. The virtual stock screen (frmMovMPSAnv) with its differences: the
// negative selection and its period box instead of the limit date and the balance selection,
// item rows instead of dated rows, its report and the pop-up frmGridSel7.

#include "mps/demanda/frmMovMPSAnv.h"

namespace qor {

using namespace Qt::Literals::StringLiterals;

class frmMovMPSAnd : public frmMovMPSAnv {
    Q_OBJECT
public:
    explicit frmMovMPSAnd(Contexto& c, QWidget* pai = nullptr);

    static QString tituloMenu() { return u"1.3.4.2-. Analise de Estoque Virtual - Itens Críticos"_s; }

    QLineEdit* txtPeriodoIni;
    // The calendar days of the week checked last ("YYYYMMDD", first to last).
    QStringList diasSemana;
};

} // namespace qor
