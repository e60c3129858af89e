#pragma once
// The two windows the order list's pop-up opens for one production order, one window with a
// table of what differs (statement, columns, report):
// - frmConSFCAlo "Alocações da OP": one row per allocated item with the required quantity, the
//   part still to issue, the item's stock in active locations, the part of it in blocked ones and
//   the free stock left once the balance is served;
// - frmConSFCFo "Folha de Operação da OP": the order's operations with start, quantities, times
//   and qualification.
// The order comes from the list. The list is read on opening and whenever "&Limpar" gets the
// focus; "&Imprimir" prints it (the description, or the qualification, on a second line);
// "&Voltar" goes back to the list, which stays as it was.

#include "common/quadro/FormConsulta.h"

namespace qor {

enum class DetalheOP { Alocacoes, Operacoes };

class frmDetalheOP : public FormConsulta {
    Q_OBJECT
public:
    // op: the order, padded to 10.
    frmDetalheOP(Contexto& c, DetalheOP tipo, const QString& op, QWidget* pai = nullptr);

    const QString& op() const { return op_; }

protected:
    // Every reading of the list ("&Limpar" included): printing follows what it listed.
    void executaConsulta() override;

private:
    QString op_;
};

} // namespace qor
