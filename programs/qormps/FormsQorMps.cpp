// The forms of the master-schedule program's menu. Each form that is built joins the menu
// with one line here:
//     forms.registra(u"frmMovMPSSeq"_s, [](Contexto& c) { return new frmMovMPSSeq(c); });
// Entries whose form is not listed stay in the menu, disabled.

#include "mps/ocupacao/frmMovMPSOcupacao.h"
#include "common/formas/MenuComum.h"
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

using namespace Qt::Literals::StringLiterals;

namespace qor {

// Fills the catalogue that turns a form name into a new form. Registering builds nothing: each
// lambda runs its new only when it is called, and makes another object at each call. The lambdas
// capture nothing and take the Contexto as an argument, which lets DefinicaoQorMps build the whole
// catalogue with no context at hand.
void RegistraFormsQorMps(CatalogoForms& forms)
{
    // Not to be confused with frmConMPSOcupacao further down, a separate class from the consultas
    // folder; the two names differ only in Mov and Con.
    forms.registra(u"frmMovMPSOcupacao"_s, [](Contexto& c) { return new frmMovMPSOcupacao(c); });
    forms.registra(u"frmMovMPSSeq"_s, [](Contexto& c) { return new frmMovMPSSeq(c); });
    forms.registra(u"frmMovMPSPro"_s, [](Contexto& c) { return new frmMovMPSPro(c); });
    forms.registra(u"frmMovMPSPSt"_s, [](Contexto& c) { return new frmMovMPSPSt(c); });
    forms.registra(u"frmMovMPSMps"_s, [](Contexto& c) { return new frmMovMPSMps(c); });
    // The compiler does not compare the key with the class after new. Adv, Anv, And, Ada, AdI, Ads
    // and Add differ by a letter or two, so a slip in a copied line can still compile and open
    // another form under this name. Check the key, the class and the include together when adding
    // a line.
    forms.registra(u"frmMovMPSAdv"_s, [](Contexto& c) { return new frmMovMPSAdv(c); });
    forms.registra(u"frmMovMPSAnv"_s, [](Contexto& c) { return new frmMovMPSAnv(c); });
    forms.registra(u"frmMovMPSAnd"_s, [](Contexto& c) { return new frmMovMPSAnd(c); });
    forms.registra(u"frmConMPSCob"_s, [](Contexto& c) { return new frmConMPSCob(c); });
    forms.registra(u"frmMovMPSAda"_s, [](Contexto& c) { return new frmMovMPSAda(c); });
    forms.registra(u"frmMovMPSAdI"_s, [](Contexto& c) { return new frmMovMPSAdI(c); });
    forms.registra(u"frmMovMPSAds"_s, [](Contexto& c) { return new frmMovMPSAds(c); });
    forms.registra(u"frmMovMPSCad"_s, [](Contexto& c) { return new frmMovMPSCad(c); });
    forms.registra(u"frmMovMPSCdc"_s, [](Contexto& c) { return new frmMovMPSCdc(c); });
    forms.registra(u"frmMovMPSCda"_s, [](Contexto& c) { return new frmMovMPSCda(c); });
    forms.registra(u"frmMovMPSCdf"_s, [](Contexto& c) { return new frmMovMPSCdf(c); });
    forms.registra(u"frmMovMPSVpm"_s, [](Contexto& c) { return new frmMovMPSVpm(c); });
    // Spelled Mps, not MPS as in the other names here, in the key, the class and the header alike.
    // Bringing only one of them into line with the neighbours would either break the build or part
    // the key from the name that callers ask for.
    forms.registra(u"frmMovMpsImd"_s, [](Contexto& c) { return new frmMovMpsImd(c); });
    forms.registra(u"frmMovMPSImc"_s, [](Contexto& c) { return new frmMovMPSImc(c); });
    forms.registra(u"frmMovMPSCdm"_s, [](Contexto& c) { return new frmMovMPSCdm(c); });
    forms.registra(u"frmMovMPSCpi"_s, [](Contexto& c) { return new frmMovMPSCpi(c); });
    forms.registra(u"frmMovMPSDmc"_s, [](Contexto& c) { return new frmMovMPSDmc(c); });
    forms.registra(u"frmMovMPSDmp"_s, [](Contexto& c) { return new frmMovMPSDmp(c); });
    // Ends in a capital D, and is a different form from frmMovMPSDmc and frmMovMPSDmp just above.
    forms.registra(u"frmMovMPSDmD"_s, [](Contexto& c) { return new frmMovMPSDmD(c); });
    forms.registra(u"frmMovMPSExp"_s, [](Contexto& c) { return new frmMovMPSExp(c); });
    forms.registra(u"frmMovMPSCmo"_s, [](Contexto& c) { return new frmMovMPSCmo(c); });
    forms.registra(u"frmMovMPSCmp"_s, [](Contexto& c) { return new frmMovMPSCmp(c); });
    forms.registra(u"frmConMPSCat"_s, [](Contexto& c) { return new frmConMPSCat(c); });
    forms.registra(u"frmConMPSOcupacao"_s, [](Contexto& c) { return new frmConMPSOcupacao(c); });
    forms.registra(u"frmMovMPSSpr"_s, [](Contexto& c) { return new frmMovMPSSpr(c); });
    forms.registra(u"frmMovMPSFai"_s, [](Contexto& c) { return new frmMovMPSFai(c); });
    forms.registra(u"frmMovMPSRps"_s, [](Contexto& c) { return new frmMovMPSRps(c); });
    forms.registra(u"frmConMPSEis"_s, [](Contexto& c) { return new frmConMPSEis(c); });
    forms.registra(u"frmConMPSEic"_s, [](Contexto& c) { return new frmConMPSEic(c); });
    forms.registra(u"frmMovMPSSep"_s, [](Contexto& c) { return new frmMovMPSSep(c); });
    forms.registra(u"frmMovMPSSes"_s, [](Contexto& c) { return new frmMovMPSSes(c); });
    forms.registra(u"frmConMPSAte"_s, [](Contexto& c) { return new frmConMPSAte(c); });
    forms.registra(u"frmConMPSPro"_s, [](Contexto& c) { return new frmConMPSPro(c); });
    forms.registra(u"frmConMPSSum"_s, [](Contexto& c) { return new frmConMPSSum(c); });
    // The capital T sets this name apart from frmConMPSSum; both are registered, each with its own
    // class.
    forms.registra(u"frmConMPSSuT"_s, [](Contexto& c) { return new frmConMPSSuT(c); });
    // The order list (opened by the analyses' pop-ups) and its generation form, not by the menu.
    forms.registra(u"frmMovMPSOpsf"_s, [](Contexto& c) { return new frmMovMPSOpsf(c); });
    // From frmMovMPSOpsf on, the forms are opened by pop-ups and not by a menu row. A missing line
    // here would therefore not show as a disabled entry in the menu; it would come out only when a
    // pop-up asks for the name.
    forms.registra(u"frmMovMPSOpExp"_s, [](Contexto& c) { return new frmMovMPSOpExp(c); });
    // The allocations of an item (opened by the analyses' pop-ups; its start-date changes open from it).
    forms.registra(u"frmConMPSAlo"_s, [](Contexto& c) { return new frmConMPSAlo(c); });
    // The demand projection of a product (opened by the demand analysis's pop-up).
    forms.registra(u"frmMovMPSAdd"_s, [](Contexto& c) { return new frmMovMPSAdd(c); });
    // The forecast maintenance's delivery form and adjustment (opened by its pop-up).
    forms.registra(u"frmMovMPSCai"_s, [](Contexto& c) { return new frmMovMPSCai(c); });
    // Needs its own line although it belongs to the same pop-up as frmMovMPSCai: the catalogue
    // holds one factory per name, with no grouping.
    forms.registra(u"frmMovMPSAju"_s, [](Contexto& c) { return new frmMovMPSAju(c); });
    // The purchase side of an item (opened by the analyses' pop-ups).
    forms.registra(u"frmConMPSOC"_s, [](Contexto& c) { return new frmConMPSOC(c); });
    // Built from the context alone, while QorCrp passes a name and two flags to the same class.
    // Here the constructor decides what those are, so changing what it assumes alters the form in
    // this program and leaves the one in QorCrp with its explicit values.
    forms.registra(u"frmMovMPSRC"_s, [](Contexto& c) { return new frmMovMPSRC(c); });
    // The sales and stock side of an item (opened by the analyses' pop-ups).
    forms.registra(u"frmConMPSPV"_s, [](Contexto& c) { return new frmConMPSPV(c); });
    forms.registra(u"frmTabConPi"_s, [](Contexto& c) { return new frmTabConPi(c); });
    // QorCrp has the same line for this form and for frmTabConPi. The two programs fill separate
    // catalogues, so a new constructor parameter without a default has to be supplied in both
    // lists.
    forms.registra(u"frmConMPSEst"_s, [](Contexto& c) { return new frmConMPSEst(c); });
    forms.registra(u"frmConMPSSub"_s, [](Contexto& c) { return new frmConMPSSub(c); });
}

// Puts together what the main window needs: the menu table, the form catalogue and the revision
// label. It is returned by value and built anew at each call, so no state is shared between two
// definitions.
DefinicaoPrograma DefinicaoQorMps()
{
    DefinicaoPrograma d;
    d.menu = MenuQorMps();
    RegistraFormsComuns(d.forms);
    // The common forms and this program's share one catalogue and so one set of names; a new form
    // here needs a name that RegistraFormsComuns does not use.
    RegistraFormsQorMps(d.forms);
    // The blanks at both ends are part of the text. QorCrp's label has no blank at its end, so one
    // constant for both programs would change what one of them shows.
    d.rotuloRevisao = u" Rev. "_s;
    return d;
}

} // namespace qor
