// The forms of the tables program's menu. Each form that is built joins the menu with one
// line here; entries whose form is not listed stay in the menu, disabled.

#include "programs/qortab/MenuQorTab.h"
#include "common/formas/MenuComum.h"

#include "tab/autorizacao/frmTabConPer.h"
#include "tab/autorizacao/frmTabFun.h"
#include "tab/autorizacao/frmTabPer.h"
#include "tab/utilitarios/frmConTabCon.h"
#include "tab/utilitarios/frmTabImpEmail.h"

using namespace Qt::Literals::StringLiterals;

namespace qor {

void RegistraFormsQorTab(CatalogoForms& forms)
{
    forms.registra(u"frmTabFun"_s, [](Contexto& c) { return new frmTabFun(c); });
    forms.registra(u"frmTabPer"_s, [](Contexto& c) { return new frmTabPer(c); });
    forms.registra(u"frmTabConPer"_s, [](Contexto& c) { return new frmTabConPer(c); });
    forms.registra(u"frmTabImpEmail"_s, [](Contexto& c) { return new frmTabImpEmail(c); });
    forms.registra(u"frmConTabCon"_s, [](Contexto& c) { return new frmConTabCon(c); });
}

DefinicaoPrograma DefinicaoQorTab()
{
    DefinicaoPrograma d;
    d.menu = MenuQorTab();
    RegistraFormsComuns(d.forms);
    RegistraFormsQorTab(d.forms);
    d.rotuloRevisao = u" Rev."_s;
    return d;
}

} // namespace qor
