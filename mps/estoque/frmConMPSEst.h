#pragma once
// "Estoque por Localização": the stock of the item an analysis pop-up hands over in each
// registered location, with the location's use, its blocks for consumption and for the MRP
// and whether it is active, the six totals under the list (available and blocked for
// consumption, inactive, available and blocked for the MRP, in shipping) and the report with
// the totals after the rows. The available figures are those of the library's balances.
//
// QorCrp carries it under the same name and QorSlP as frmConSLPEst.

#include "mps/demanda/ConsultaItem.h"

namespace qor {

using namespace Qt::Literals::StringLiterals;

inline const QString kTituloEstoqueLocalizacao = u"ESTOQUE POR LOCALIZAÇÃO"_s;

class frmConMPSEst : public FormConsultaItem {
    Q_OBJECT
public:
    explicit frmConMPSEst(Contexto& c, const QString& nome = u"frmConMPSEst"_s, QWidget* pai = nullptr);

    // The total boxes by object name: lblTotalemEstq, lblTotalBloqueado, lblTotalInativo,
    // lblTotalemEstqM, lblTotalBloqueadoM, lblTotalemExpedição.
    QString total(const QString& nome) const;
};

} // namespace qor
