#pragma once
// Menu 1.5.3.1: for one subcentre and an optional period of planned delivery dates, the
// products the MSV asks the subcentre to make and how far each is: ordered, delivered, in
// stock, produced in the period, late before it and still to produce in open orders. Sorting
// by a column, the report and the export.

#include "common/quadro/FormConsulta.h"

namespace qor {

using namespace Qt::Literals::StringLiterals;

class frmMovMPSSpr : public FormConsulta {
    Q_OBJECT
public:
    explicit frmMovMPSSpr(Contexto& c, QWidget* pai = nullptr);
    static QString tituloMenu() { return u"1.5.3.1-. Situação de Produtos no Subcentro"_s; }
};

} // namespace qor
