// The forms of the tables program's menu. Each form that is built joins the menu with one
// line here; entries whose form is not listed stay in the menu, disabled.

#include "programs/qortab/MenuQorTab.h"

#include "tab/autorizacao/frmTabConPer.h"
#include "tab/autorizacao/frmTabFun.h"
#include "tab/autorizacao/frmTabPer.h"
#include "tab/utilitarios/frmConTabCon.h"
#include "tab/utilitarios/frmTabImpEmail.h"

namespace qor {

void RegistraFormsQorTab(CatalogoForms& forms)
{
    forms.registra(QStringLiteral("frmTabFun"), [](Contexto& c) { return new frmTabFun(c); });
    forms.registra(QStringLiteral("frmTabPer"), [](Contexto& c) { return new frmTabPer(c); });
    forms.registra(QStringLiteral("frmTabConPer"), [](Contexto& c) { return new frmTabConPer(c); });
    forms.registra(QStringLiteral("frmTabImpEmail"), [](Contexto& c) { return new frmTabImpEmail(c); });
    forms.registra(QStringLiteral("frmConTabCon"), [](Contexto& c) { return new frmConTabCon(c); });
}

DefinicaoPrograma DefinicaoQorTab()
{
    DefinicaoPrograma d;
    d.menu = MenuQorTab();
    RegistraFormsComuns(d.forms);
    RegistraFormsQorTab(d.forms);
    d.rotuloRevisao = QStringLiteral(" Rev.");
    return d;
}

} // namespace qor
