// The forms of the sales-planning program's menu. Each form that is built joins the menu with
// one line here; entries whose form is not listed stay in the menu, disabled.

#include "programs/qorslp/MenuQorSlP.h"
#include "mps/producao/frmMovMPSOpExp.h"
#include "mps/producao/frmMovMPSOpsf.h"
#include "slp/pedidos/frmConSLPPSt.h"
#include "slp/pedidos/frmMovSLPPASt.h"
#include "slp/pedidos/frmMovSLPPMsv.h"

namespace qor {

void RegistraFormsQorSlP(CatalogoForms& forms)
{
    forms.registra(QStringLiteral("frmMovSLPPMsv"), [](Contexto& c) { return new frmMovSLPPMsv(c); });
    forms.registra(QStringLiteral("frmMovSLPPASt"), [](Contexto& c) { return new frmMovSLPPASt(c); });
    forms.registra(QStringLiteral("frmConSLPPSt"), [](Contexto& c) { return new frmConSLPPSt(c); });
    // The master schedule's order list and generation form under this program's names.
    forms.registra(QStringLiteral("frmMovSLPOpsf"), [](Contexto& c) {
        return new frmMovMPSOpsf(c, QStringLiteral("frmMovSLPOpsf"), QStringLiteral("frmMovSLPOpExp"));
    });
    forms.registra(QStringLiteral("frmMovSLPOpExp"), [](Contexto& c) { return new frmMovMPSOpExp(c, QStringLiteral("frmMovSLPOpExp")); });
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
