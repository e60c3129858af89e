#pragma once
// The sales-planning program: its identity, its menu table and its forms.

#include "common/quadro/Menu.h"

namespace qor {

ProgramaInfo InfoQorSlP();
// Menu area 4 and the common rows.
TabelaMenu MenuQorSlP();
// The forms the program's menu opens (FormsQorSlP.cpp: one line per form).
void RegistraFormsQorSlP(CatalogoForms& forms);
// The whole definition of the main window.
DefinicaoPrograma DefinicaoQorSlP();

} // namespace qor
