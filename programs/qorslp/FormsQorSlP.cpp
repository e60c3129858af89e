// The forms of the sales-planning program's menu. Each form that is built joins the menu with
// one line here; entries whose form is not listed stay in the menu, disabled.

#include "programs/qorslp/MenuQorSlP.h"
#include "slp/pedidos/frmMovSLPPMsv.h"

namespace qor {

void RegistraFormsQorSlP(CatalogoForms& forms)
{
    forms.registra(QStringLiteral("frmMovSLPPMsv"), [](Contexto& c) { return new frmMovSLPPMsv(c); });
}

DefinicaoPrograma DefinicaoQorSlP()
{
    DefinicaoPrograma d;
    d.menu = MenuQorSlP();
    RegistraFormsComuns(d.forms);
    RegistraFormsQorSlP(d.forms);
    d.rotuloRevisao = QStringLiteral(" Rev.");
    return d;
}

} // namespace qor
