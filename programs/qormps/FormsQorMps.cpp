// The forms of the master-schedule program's menu. Each form that is built joins the menu
// with one line here:
//     forms.registra(QStringLiteral("frmMovMPSSeq"), [](Contexto& c) { return new frmMovMPSSeq(c); });
// Entries whose form is not listed stay in the menu, disabled.

#include "mps/ocupacao/frmMovMPSOcupacao.h"
#include "programs/qormps/MenuQorMps.h"

#include "mps/analise/frmMovMPSMps.h"
#include "mps/compras/frmConMPSOC.h"
#include "mps/compras/frmMovMPSRC.h"
#include "mps/consultas/frmConMPSEic.h"
#include "mps/consultas/frmConMPSEis.h"
#include "mps/consultas/frmConMPSCat.h"
#include "mps/consultas/frmConMPSOcupacao.h"
#include "mps/consultas/frmMovMPSCmo.h"
#include "mps/consultas/frmMovMPSCmp.h"
#include "mps/consultas/frmMovMPSRps.h"
#include "mps/consultas/frmMovMPSFai.h"
#include "mps/consultas/frmMovMPSSpr.h"
#include "mps/demanda/frmConMPSCob.h"
#include "mps/demanda/frmMovMPSAda.h"
#include "mps/demanda/frmMovMPSAdI.h"
#include "mps/demanda/frmMovMPSAds.h"
#include "mps/demanda/frmMovMPSAdv.h"
#include "mps/demanda/frmMovMPSAnd.h"
#include "mps/demanda/frmMovMPSAnv.h"
#include "mps/estoque/frmConMPSEst.h"
#include "mps/estoque/frmConMPSPV.h"
#include "mps/estoque/frmConMPSSub.h"
#include "mps/estoque/frmTabConPi.h"
#include "mps/exportacao/frmMovMPSExp.h"
#include "mps/msv/frmMovMPSCad.h"
#include "mps/msv/frmMovMPSCdc.h"
#include "mps/msv/frmMovMPSCda.h"
#include "mps/msv/frmMovMPSCdf.h"
#include "mps/msv/frmMovMPSVpm.h"
#include "mps/posicao/frmConMPSAte.h"
#include "mps/posicao/frmConMPSPro.h"
#include "mps/posicao/frmConMPSSum.h"
#include "mps/posicao/frmConMPSSuT.h"
#include "mps/posicao/frmMovMPSSep.h"
#include "mps/posicao/frmMovMPSSes.h"
#include "mps/previsao/frmMovMPSAju.h"
#include "mps/previsao/frmMovMPSCai.h"
#include "mps/previsao/frmMovMPSCdm.h"
#include "mps/previsao/frmMovMPSCpi.h"
#include "mps/previsao/frmMovMPSDmD.h"
#include "mps/previsao/frmMovMPSDmc.h"
#include "mps/previsao/frmMovMPSImc.h"
#include "mps/previsao/frmMovMPSDmp.h"
#include "mps/previsao/frmMovMpsImd.h"
#include "mps/producao/frmConMPSAlo.h"
#include "mps/producao/frmMovMPSAdd.h"
#include "mps/producao/frmMovMPSOpExp.h"
#include "mps/producao/frmMovMPSOpsf.h"
#include "mps/tabelas/frmMovMPSPSt.h"
#include "mps/tabelas/frmMovMPSPro.h"
#include "mps/tabelas/frmMovMPSSeq.h"

namespace qor {

void RegistraFormsQorMps(CatalogoForms& forms)
{
    forms.registra(QStringLiteral("frmMovMPSOcupacao"), [](Contexto& c) { return new frmMovMPSOcupacao(c); });
    forms.registra(QStringLiteral("frmMovMPSSeq"), [](Contexto& c) { return new frmMovMPSSeq(c); });
    forms.registra(QStringLiteral("frmMovMPSPro"), [](Contexto& c) { return new frmMovMPSPro(c); });
    forms.registra(QStringLiteral("frmMovMPSPSt"), [](Contexto& c) { return new frmMovMPSPSt(c); });
    forms.registra(QStringLiteral("frmMovMPSMps"), [](Contexto& c) { return new frmMovMPSMps(c); });
    forms.registra(QStringLiteral("frmMovMPSAdv"), [](Contexto& c) { return new frmMovMPSAdv(c); });
    forms.registra(QStringLiteral("frmMovMPSAnv"), [](Contexto& c) { return new frmMovMPSAnv(c); });
    forms.registra(QStringLiteral("frmMovMPSAnd"), [](Contexto& c) { return new frmMovMPSAnd(c); });
    forms.registra(QStringLiteral("frmConMPSCob"), [](Contexto& c) { return new frmConMPSCob(c); });
    forms.registra(QStringLiteral("frmMovMPSAda"), [](Contexto& c) { return new frmMovMPSAda(c); });
    forms.registra(QStringLiteral("frmMovMPSAdI"), [](Contexto& c) { return new frmMovMPSAdI(c); });
    forms.registra(QStringLiteral("frmMovMPSAds"), [](Contexto& c) { return new frmMovMPSAds(c); });
    forms.registra(QStringLiteral("frmMovMPSCad"), [](Contexto& c) { return new frmMovMPSCad(c); });
    forms.registra(QStringLiteral("frmMovMPSCdc"), [](Contexto& c) { return new frmMovMPSCdc(c); });
    forms.registra(QStringLiteral("frmMovMPSCda"), [](Contexto& c) { return new frmMovMPSCda(c); });
    forms.registra(QStringLiteral("frmMovMPSCdf"), [](Contexto& c) { return new frmMovMPSCdf(c); });
    forms.registra(QStringLiteral("frmMovMPSVpm"), [](Contexto& c) { return new frmMovMPSVpm(c); });
    forms.registra(QStringLiteral("frmMovMpsImd"), [](Contexto& c) { return new frmMovMpsImd(c); });
    forms.registra(QStringLiteral("frmMovMPSImc"), [](Contexto& c) { return new frmMovMPSImc(c); });
    forms.registra(QStringLiteral("frmMovMPSCdm"), [](Contexto& c) { return new frmMovMPSCdm(c); });
    forms.registra(QStringLiteral("frmMovMPSCpi"), [](Contexto& c) { return new frmMovMPSCpi(c); });
    forms.registra(QStringLiteral("frmMovMPSDmc"), [](Contexto& c) { return new frmMovMPSDmc(c); });
    forms.registra(QStringLiteral("frmMovMPSDmp"), [](Contexto& c) { return new frmMovMPSDmp(c); });
    forms.registra(QStringLiteral("frmMovMPSDmD"), [](Contexto& c) { return new frmMovMPSDmD(c); });
    forms.registra(QStringLiteral("frmMovMPSExp"), [](Contexto& c) { return new frmMovMPSExp(c); });
    forms.registra(QStringLiteral("frmMovMPSCmo"), [](Contexto& c) { return new frmMovMPSCmo(c); });
    forms.registra(QStringLiteral("frmMovMPSCmp"), [](Contexto& c) { return new frmMovMPSCmp(c); });
    forms.registra(QStringLiteral("frmConMPSCat"), [](Contexto& c) { return new frmConMPSCat(c); });
    forms.registra(QStringLiteral("frmConMPSOcupacao"), [](Contexto& c) { return new frmConMPSOcupacao(c); });
    forms.registra(QStringLiteral("frmMovMPSSpr"), [](Contexto& c) { return new frmMovMPSSpr(c); });
    forms.registra(QStringLiteral("frmMovMPSFai"), [](Contexto& c) { return new frmMovMPSFai(c); });
    forms.registra(QStringLiteral("frmMovMPSRps"), [](Contexto& c) { return new frmMovMPSRps(c); });
    forms.registra(QStringLiteral("frmConMPSEis"), [](Contexto& c) { return new frmConMPSEis(c); });
    forms.registra(QStringLiteral("frmConMPSEic"), [](Contexto& c) { return new frmConMPSEic(c); });
    forms.registra(QStringLiteral("frmMovMPSSep"), [](Contexto& c) { return new frmMovMPSSep(c); });
    forms.registra(QStringLiteral("frmMovMPSSes"), [](Contexto& c) { return new frmMovMPSSes(c); });
    forms.registra(QStringLiteral("frmConMPSAte"), [](Contexto& c) { return new frmConMPSAte(c); });
    forms.registra(QStringLiteral("frmConMPSPro"), [](Contexto& c) { return new frmConMPSPro(c); });
    forms.registra(QStringLiteral("frmConMPSSum"), [](Contexto& c) { return new frmConMPSSum(c); });
    forms.registra(QStringLiteral("frmConMPSSuT"), [](Contexto& c) { return new frmConMPSSuT(c); });
    // The order list (opened by the analyses' pop-ups) and its generation form, not by the menu.
    forms.registra(QStringLiteral("frmMovMPSOpsf"), [](Contexto& c) { return new frmMovMPSOpsf(c); });
    forms.registra(QStringLiteral("frmMovMPSOpExp"), [](Contexto& c) { return new frmMovMPSOpExp(c); });
    // The allocations of an item (opened by the analyses' pop-ups; its start-date changes open from it).
    forms.registra(QStringLiteral("frmConMPSAlo"), [](Contexto& c) { return new frmConMPSAlo(c); });
    // The demand projection of a product (opened by the demand analysis's pop-up).
    forms.registra(QStringLiteral("frmMovMPSAdd"), [](Contexto& c) { return new frmMovMPSAdd(c); });
    // The forecast maintenance's delivery form and adjustment (opened by its pop-up).
    forms.registra(QStringLiteral("frmMovMPSCai"), [](Contexto& c) { return new frmMovMPSCai(c); });
    forms.registra(QStringLiteral("frmMovMPSAju"), [](Contexto& c) { return new frmMovMPSAju(c); });
    // The purchase side of an item (opened by the analyses' pop-ups).
    forms.registra(QStringLiteral("frmConMPSOC"), [](Contexto& c) { return new frmConMPSOC(c); });
    forms.registra(QStringLiteral("frmMovMPSRC"), [](Contexto& c) { return new frmMovMPSRC(c); });
    // The sales and stock side of an item (opened by the analyses' pop-ups).
    forms.registra(QStringLiteral("frmConMPSPV"), [](Contexto& c) { return new frmConMPSPV(c); });
    forms.registra(QStringLiteral("frmTabConPi"), [](Contexto& c) { return new frmTabConPi(c); });
    forms.registra(QStringLiteral("frmConMPSEst"), [](Contexto& c) { return new frmConMPSEst(c); });
    forms.registra(QStringLiteral("frmConMPSSub"), [](Contexto& c) { return new frmConMPSSub(c); });
}

DefinicaoPrograma DefinicaoQorMps()
{
    DefinicaoPrograma d;
    d.menu = MenuQorMps();
    RegistraFormsComuns(d.forms);
    RegistraFormsQorMps(d.forms);
    d.rotuloRevisao = QStringLiteral(" Rev. ");
    return d;
}

} // namespace qor
