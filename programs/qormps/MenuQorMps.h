#pragma once
// The master-schedule program: its identity, its menu table and its forms.

#include "common/quadro/Menu.h"

namespace qor {

ProgramaInfo InfoQorMps();
// Menu area 1 and the common rows.
TabelaMenu MenuQorMps();
// The forms the program's menu opens (FormsQorMps.cpp: one line per form).
void RegistraFormsQorMps(CatalogoForms& forms);
// The whole definition of the main window.
DefinicaoPrograma DefinicaoQorMps();

} // namespace qor
