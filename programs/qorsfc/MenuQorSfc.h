#pragma once
// The production-programming program: its identity, its menu table and its forms.

#include "common/quadro/Menu.h"

namespace qor {

ProgramaInfo InfoQorSfc();
// Menu area 3 (with the production-sequence entry borrowed from the master-schedule
// program) and the common rows.
TabelaMenu MenuQorSfc();
// The forms the program's menu opens (FormsQorSfc.cpp: one line per form).
void RegistraFormsQorSfc(CatalogoForms& forms);
// The whole definition of the main window.
DefinicaoPrograma DefinicaoQorSfc();

} // namespace qor
