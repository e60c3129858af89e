#pragma once
// The tables program: its identity, its menu table and its forms.

#include "common/quadro/Menu.h"

namespace qor {

ProgramaInfo InfoQorTab();
// Menu area 9 ("Utilitários") and the common rows.
TabelaMenu MenuQorTab();
// The forms the program's menu opens (FormsQorTab.cpp: one line per form).
void RegistraFormsQorTab(CatalogoForms& forms);
// The whole definition of the main window.
DefinicaoPrograma DefinicaoQorTab();

} // namespace qor
