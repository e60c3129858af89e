#pragma once
// "Substitutos do Item": the items registered as substitutes of the item an analysis pop-up
// hands over, with the factor (seven decimals), the substitute's unit and description, and the
// report. Esc does not close it; "&Voltar" does.
//
// QorSlP carries it as frmConSLPSub.

#include "mps/demanda/ConsultaItem.h"

namespace qor {

inline const QString kTituloSubstitutos = QStringLiteral("SUBSTITUTOS DO ITEM ");

class frmConMPSSub : public FormConsultaItem {
    Q_OBJECT
public:
    explicit frmConMPSSub(Contexto& c, const QString& nome = QStringLiteral("frmConMPSSub"), QWidget* pai = nullptr);
};

} // namespace qor
