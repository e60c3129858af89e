#pragma once
// Menu 1.5.1.2: the occupation of the semester. Six months from a chosen one, each subcentre's
// free capacity and MSV demand month by month, the semester totals and the difference; under
// it the direct labour (MOD) per shift and month. The export writes both grids. The
// drill-downs of the grid and the report are not built yet: a double-click does nothing and
// "&Imprimir" stays disabled.

#include "common/quadro/FormConsulta.h"
#include "mps/consultas/OcupacaoSemestre.h"

class QLineEdit;

namespace qor {

class frmConMPSOcupacao : public FormConsulta {
    Q_OBJECT
public:
    explicit frmConMPSOcupacao(Contexto& c, QWidget* pai = nullptr);
    static QString tituloMenu() { return QStringLiteral("1.5.1.2-. Ocupação no Semestre"); }

    QLineEdit* txtEntregaInicial = nullptr;
    QLineEdit* txtCentroTrabalhoInicial = nullptr;
    QLineEdit* txtCentroTrabalhoFinal = nullptr;

    // The last query's result.
    const semestre::ResultadoSemestre& resultado() const { return resultado_; }

private:
    semestre::ResultadoSemestre resultado_;
};

} // namespace qor
