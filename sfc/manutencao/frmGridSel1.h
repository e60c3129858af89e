#pragma once
// The selection pop-up of the production-order list: the allocations and the operation sheet of
// the order double-clicked, and the way back. A window of its own (no control box, empty
// caption), centred on the screen. Esc goes back as "&Voltar" does. A detail button closes the
// pop-up and hands the detail window of the order to the list, which stays disabled until that
// window closes.

#include "common/quadro/FormBase.h"
#include "sfc/manutencao/frmDetalheOP.h"

#include <functional>

class QPushButton;

namespace qor {

class frmGridSel1 : public FormBase {
    Q_OBJECT
public:
    // op: the order of the row, padded to 10; entrega: what the list does with the detail
    // window of the order (none: the detail buttons stay disabled).
    frmGridSel1(Contexto& c, const QString& op, std::function<void(FormBase*)> entrega = {}, QWidget* pai = nullptr);

    const QString& op() const { return op_; }
    QPushButton* cmdConsultaAlo() const { return cmdConsultaAlo_; }
    QPushButton* cmdConsultaFo() const { return cmdConsultaFo_; }
    QPushButton* cmdFim() const { return cmdFim_; }

    void cmdFim_Click() { fecha(); }
    void cmdConsultaAlo_Click() { abre(DetalheOP::Alocacoes); }
    void cmdConsultaFo_Click() { abre(DetalheOP::Operacoes); }

private:
    void abre(DetalheOP tipo);

    QString op_;
    std::function<void(FormBase*)> entrega_;
    QPushButton* cmdConsultaAlo_;
    QPushButton* cmdConsultaFo_;
    QPushButton* cmdFim_;
};

} // namespace qor
