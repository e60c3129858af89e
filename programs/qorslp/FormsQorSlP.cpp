// The forms of the sales-planning program's menu. Each form that is built joins the menu with
// one line here; entries whose form is not listed stay in the menu, disabled.

#include "programs/qorslp/MenuQorSlP.h"
#include "crp/eventos/frmConCPREsV.h"
#include "mps/compras/frmConMPSOC.h"
#include "mps/estoque/frmConMPSEst.h"
#include "mps/estoque/frmConMPSPV.h"
#include "mps/estoque/frmConMPSSub.h"
#include "mps/estoque/frmTabConPi.h"
#include "mps/producao/frmConMPSAlo.h"
#include "mps/producao/frmMovMPSOpExp.h"
#include "mps/producao/frmMovMPSOpsf.h"
#include "slp/pedidos/frmConSLPPSt.h"
#include "slp/pedidos/frmMovSLPPASt.h"
#include "slp/pedidos/frmMovSLPPMsv.h"
#include "slp/planejamento/frmConSLPRC.h"
#include "slp/planejamento/frmMovSLPAnP.h"

namespace qor {

void RegistraFormsQorSlP(CatalogoForms& forms)
{
    forms.registra(QStringLiteral("frmMovSLPAnP"), [](Contexto& c) { return new frmMovSLPAnP(c); });
    forms.registra(QStringLiteral("frmMovSLPPMsv"), [](Contexto& c) { return new frmMovSLPPMsv(c); });
    forms.registra(QStringLiteral("frmMovSLPPASt"), [](Contexto& c) { return new frmMovSLPPASt(c); });
    forms.registra(QStringLiteral("frmConSLPPSt"), [](Contexto& c) { return new frmConSLPPSt(c); });
    // The master schedule's order list and generation form under this program's names.
    forms.registra(QStringLiteral("frmMovSLPOpsf"), [](Contexto& c) {
        return new frmMovMPSOpsf(c, QStringLiteral("frmMovSLPOpsf"), QStringLiteral("frmMovSLPOpExp"));
    });
    forms.registra(QStringLiteral("frmMovSLPOpExp"), [](Contexto& c) { return new frmMovMPSOpExp(c, QStringLiteral("frmMovSLPOpExp")); });
    // The item detail forms of the planning pop-up (frmGridSel1): the requisitions of the
    // item, and the master schedule's and MRP's item forms under this program's names, their
    // children under this program's names too. The sales-order forms follow the statuses
    // granted to "ESTQV" (no opener here asks for another function); the purchase-order list has
    // no date-change request.
    forms.registra(QStringLiteral("frmConSLPRC"), [](Contexto& c) { return new frmConSLPRC(c); });
    forms.registra(QStringLiteral("frmConSLPPV"), [](Contexto& c) {
        return new frmConMPSPV(c, QStringLiteral("frmConSLPPV"), QStringLiteral("frmMovSLPPva"), QStringLiteral("frmMovSLPPvFx"));
    });
    forms.registra(QStringLiteral("frmConSLPAlo"), [](Contexto& c) {
        return new frmConMPSAlo(c, QStringLiteral("frmConSLPAlo"), QStringLiteral("frmMovSLPOpsA"), QStringLiteral("frmMovSLPOpFx"));
    });
    forms.registra(QStringLiteral("frmConSLPOC"), [](Contexto& c) { return new frmConMPSOC(c, QStringLiteral("frmConSLPOC"), false); });
    forms.registra(QStringLiteral("frmConSLPEst"), [](Contexto& c) { return new frmConMPSEst(c, QStringLiteral("frmConSLPEst")); });
    forms.registra(QStringLiteral("frmConSLPSub"), [](Contexto& c) { return new frmConMPSSub(c, QStringLiteral("frmConSLPSub")); });
    forms.registra(QStringLiteral("frmTabConPi"), [](Contexto& c) { return new frmTabConPi(c); });
    forms.registra(QStringLiteral("frmConSLPEsV"), [](Contexto& c) { return new frmConCPREsV(c, QStringLiteral("frmConSLPEsV")); });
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
