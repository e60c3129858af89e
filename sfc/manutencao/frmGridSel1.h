#pragma once
// The selection pop-up of the production-order list: the allocations and the operation sheet of
// the order double-clicked, and the way back. A window of its own (no control box, empty
// caption), centred on the screen. Esc goes back as "&Voltar" does. The two detail forms come
// later: their buttons stay disabled until then.

#include "common/quadro/FormBase.h"

class QPushButton;

namespace qor {

class frmGridSel1 : public FormBase {
    Q_OBJECT
public:
    // op: the order of the row, padded to 10.
    frmGridSel1(Contexto& c, const QString& op, QWidget* pai = nullptr);

    const QString& op() const { return op_; }
    QPushButton* cmdConsultaAlo() const { return cmdConsultaAlo_; }
    QPushButton* cmdConsultaFo() const { return cmdConsultaFo_; }
    QPushButton* cmdFim() const { return cmdFim_; }

    void cmdFim_Click() { fecha(); }

private:
    QString op_;
    QPushButton* cmdConsultaAlo_;
    QPushButton* cmdConsultaFo_;
    QPushButton* cmdFim_;
};

} // namespace qor
