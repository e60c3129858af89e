#pragma once
// The rows every module program ends its menu with and the shared forms they open (the e-mail
// forms, the screen parameters, the function list, the about box). The frame (common/quadro)
// knows only the kinds of row; a program's menu table appends these rows and its form list
// registers these forms.

#include "common/quadro/Menu.h"

namespace qor {

// "C&alculadora", "&EMail", "&Janela", "&?", "&Voltar" and "&Sair".
TabelaMenu MenuComum();

// The forms of the common rows (screen parameters, e-mail, the function list) and the about box.
void RegistraFormsComuns(CatalogoForms& forms);

} // namespace qor
