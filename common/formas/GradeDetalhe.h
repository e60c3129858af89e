#pragma once
// The columns shared by the detail grids of the purchase side (QorMps's requisitions of an item,
// QorSlp's requisitions of an item). The entry forms fill them with FormEntrada::preencheGrade.

#include "common/quadro/DefinicaoConsulta.h"

namespace qor {

// The columns of an item's open requisition instalments (ModRequisicao::SqlParcelasAbertas): an
// instalment not yet effectivated ("00000000" or blank) shows a blank date and sorts first
// ascending.
QVector<ColunaConsulta> ColunasParcelasRequisicao();

} // namespace qor
