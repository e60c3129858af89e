// The forms of the MRP program's menu. Each form that is built joins the menu with one line
// here; entries whose form is not listed stay in the menu, disabled.

#include "programs/qorcrp/MenuQorCrp.h"

namespace qor {

void RegistraFormsQorCrp(CatalogoForms& forms)
{
    (void)forms;
}

DefinicaoPrograma DefinicaoQorCrp()
{
    DefinicaoPrograma d;
    d.menu = MenuQorCrp();
    RegistraFormsComuns(d.forms);
    RegistraFormsQorCrp(d.forms);
    d.rotuloRevisao = QStringLiteral(" Rev.");
    return d;
}

} // namespace qor
