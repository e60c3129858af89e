#pragma once
// Menu 1.3.6: the demand analysis of the master plan. Per sales family and item, the demand of
// the open MSV deliveries against available stock and supply up to a limit date
// (AnaliseDemanda.h), family totals, the grand totals in a second grid, the report, and the
// selection pop-up frmGridSel5 on a double-click on an item row.

#include "common/quadro/FormConsulta.h"
#include "mps/demanda/AnaliseDemanda.h"
#include "common/formas/frmGridSel.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace qor {

using namespace Qt::Literals::StringLiterals;

class frmMovMPSAdv : public FormConsulta, public ComSelecao {
    Q_OBJECT
public:
    explicit frmMovMPSAdv(Contexto& c, QWidget* pai = nullptr);

    static QString tituloMenu() { return u"1.3.6-. Analise de Demanda do Plano Mestre "_s; }

    const demanda::ResultadoDemanda& resultado() const { return resultado_; }

    QLineEdit* txtFamiliaInicial;
    QLineEdit* txtFamiliaFinal;
    QLineEdit* txtEntregaFinal;
    QCheckBox* chkNegativo;
    QCheckBox* chkPositivo;
    QRadioButton* optConsumo;
    QRadioButton* optMRP;

private:
    demanda::FiltrosDemanda consultados_;
    demanda::ResultadoDemanda resultado_;
};

} // namespace qor
