#pragma once
// The MRP and capacity-planning program: its identity, its menu table and its forms.

#include "common/quadro/Menu.h"

namespace qor {

ProgramaInfo InfoQorCrp();
// Menu area 2 and the common rows.
TabelaMenu MenuQorCrp();
// The forms the program's menu opens (FormsQorCrp.cpp: one line per form).
void RegistraFormsQorCrp(CatalogoForms& forms);
// The whole definition of the main window.
DefinicaoPrograma DefinicaoQorCrp();

} // namespace qor
