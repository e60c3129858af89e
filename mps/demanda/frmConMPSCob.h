#pragma once
// Menu 1.3.5: the stock coverage by the demand of the master schedule for one month
// (Cobertura.h): per item the MSV demand, shipments, sales, working days, consumption per day,
// available stock, coverage days, planned production, the first start of an open production
// order in the month and the markers of overdue sales and orders in process, by ascending
// coverage; header sorting, the report, and the pop-up frmGridSel4 on a double-click.

#include "common/quadro/FormConsulta.h"
#include "mps/demanda/Cobertura.h"
#include "common/formas/frmGridSel.h"

namespace qor {

using namespace Qt::Literals::StringLiterals;

class frmConMPSCob : public FormConsulta, public ComSelecao {
    Q_OBJECT
public:
    explicit frmConMPSCob(Contexto& c, QWidget* pai = nullptr);

    static QString tituloMenu() { return u"1.3.5-. Cobertura de Estoque (Demanda do MSV)"_s; }

    const demanda::ResultadoCobertura& resultado() const { return resultado_; }

private:
    demanda::FiltrosCobertura consultados_;
    demanda::ResultadoCobertura resultado_;
};

} // namespace qor
