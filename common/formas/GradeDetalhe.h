#pragma once
// The grid of a detail entry form of the purchase side (QorMps's requisitions of an item and
// requests of an instalment, QorSlp's requisitions of an item): declared columns filled from one
// statement, each row keeping its record; no row leaves one blank row; a fill stopped by the
// grid's capacity keeps what it read and says so ("não será mostrada toda a informação"); the
// columns are measured once the grid is shown, in the font the form has then. False when a
// database error ended the program.

#include "common/quadro/DefinicaoConsulta.h"
#include "common/quadro/Registro.h"

#include <functional>

namespace qor {

class FormBase;
class Grade;

// The columns of an item's open requisition instalments (ModRequisicao::SqlParcelasAbertas): an
// instalment not yet effectivated ("00000000" or blank) shows a blank date and sorts first
// ascending.
QVector<ColunaConsulta> ColunasParcelasRequisicao();

bool PreencheGradeDetalhe(FormBase& tela, Grade& g, const QVector<ColunaConsulta>& colunas, const QString& sql,
                          const std::function<Registro(const LinhaConsulta&)>& registroDe, int colunasFixas);

} // namespace qor
