#pragma once
// "Firmar Entregas Previstas - Distribuição Mensal" (menu 1.4.6): the firming of
// frmMovMPSDmp within one month, each forecast quantity shared evenly over up to five days;
// existing undelivered deliveries of those days are overwritten when "Atualiza Entregas
// Firmes" is ticked.

#include "mps/previsao/frmMovMPSDmp.h"

namespace qor {

class frmMovMPSDmD : public frmMovMPSDmp {
    Q_OBJECT
public:
    explicit frmMovMPSDmD(Contexto& c, QWidget* pai = nullptr);

    QLineEdit* txtDia(int i) const { return txtDia_.at(size_t(i)); }
    QCheckBox* chkFirme() const { return chkFirme_; }
};

} // namespace qor
