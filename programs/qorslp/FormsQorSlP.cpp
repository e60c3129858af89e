// The forms of the sales-planning program's menu. Each form that is built joins the menu with
// one line here; entries whose form is not listed stay in the menu, disabled.

#include "programs/qorslp/MenuQorSlP.h"
#include "common/formas/MenuComum.h"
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

using namespace Qt::Literals::StringLiterals;

namespace qor {

void RegistraFormsQorSlP(CatalogoForms& forms)
{
    forms.registra(u"frmMovSLPAnP"_s, [](Contexto& c) { return new frmMovSLPAnP(c); });
    forms.registra(u"frmMovSLPPMsv"_s, [](Contexto& c) { return new frmMovSLPPMsv(c); });
    forms.registra(u"frmMovSLPPASt"_s, [](Contexto& c) { return new frmMovSLPPASt(c); });
    forms.registra(u"frmConSLPPSt"_s, [](Contexto& c) { return new frmConSLPPSt(c); });
    // The master schedule's order list and generation form under this program's names.
    forms.registra(u"frmMovSLPOpsf"_s, [](Contexto& c) {
        return new frmMovMPSOpsf(c, u"frmMovSLPOpsf"_s, u"frmMovSLPOpExp"_s);
    });
    forms.registra(u"frmMovSLPOpExp"_s, [](Contexto& c) { return new frmMovMPSOpExp(c, u"frmMovSLPOpExp"_s); });
    // The item detail forms of the planning pop-up (frmGridSel1): the requisitions of the
    // item, and the master schedule's and MRP's item forms under this program's names, their
    // children under this program's names too. The sales-order forms follow the statuses
    // granted to "ESTQV" (no opener here asks for another function); the purchase-order list has
    // no date-change request.
    forms.registra(u"frmConSLPRC"_s, [](Contexto& c) { return new frmConSLPRC(c); });
    forms.registra(u"frmConSLPPV"_s, [](Contexto& c) {
        return new frmConMPSPV(c, u"frmConSLPPV"_s, u"frmMovSLPPva"_s, u"frmMovSLPPvFx"_s);
    });
    forms.registra(u"frmConSLPAlo"_s, [](Contexto& c) {
        return new frmConMPSAlo(c, u"frmConSLPAlo"_s, u"frmMovSLPOpsA"_s, u"frmMovSLPOpFx"_s);
    });
    forms.registra(u"frmConSLPOC"_s, [](Contexto& c) { return new frmConMPSOC(c, u"frmConSLPOC"_s, false); });
    forms.registra(u"frmConSLPEst"_s, [](Contexto& c) { return new frmConMPSEst(c, u"frmConSLPEst"_s); });
    forms.registra(u"frmConSLPSub"_s, [](Contexto& c) { return new frmConMPSSub(c, u"frmConSLPSub"_s); });
    forms.registra(u"frmTabConPi"_s, [](Contexto& c) { return new frmTabConPi(c); });
    forms.registra(u"frmConSLPEsV"_s, [](Contexto& c) { return new frmConCPREsV(c, u"frmConSLPEsV"_s); });
}

DefinicaoPrograma DefinicaoQorSlP()
{
    DefinicaoPrograma d;
    d.menu = MenuQorSlP();
    RegistraFormsComuns(d.forms);
    RegistraFormsQorSlP(d.forms);
    d.rotuloRevisao = u" Rev."_s;
    return d;
}

} // namespace qor
