#pragma once
// "Substitutos do Item": the items registered as substitutes of the item an analysis pop-up
// hands over, with the factor (seven decimals), the substitute's unit and description, and the
// report. Esc does not close it; "&Voltar" does.
//
// QorSlP carries it as frmConSLPSub.

#include "mps/demanda/ConsultaItem.h"

namespace qor {

using namespace Qt::Literals::StringLiterals;

inline const QString kTituloSubstitutos = u"SUBSTITUTOS DO ITEM "_s;

class frmConMPSSub : public FormConsultaItem {
    Q_OBJECT
public:
    explicit frmConMPSSub(Contexto& c, const QString& nome = u"frmConMPSSub"_s, QWidget* pai = nullptr);
};

} // namespace qor
