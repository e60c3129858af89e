// The forms of the production-programming program's menu. Each form that is built joins the
// menu with one line here; entries whose form is not listed stay in the menu, disabled.
// The production-sequence form (1.3.1.1) is shared with the master-schedule program.

#include "programs/qorsfc/MenuQorSfc.h"
#include "common/formas/MenuComum.h"

#include "mps/tabelas/frmMovMPSSeq.h"
#include "sfc/manutencao/frmMovSFCEop.h"
#include "sfc/manutencao/frmMovSFCOPd.h"
#include "sfc/manutencao/frmMovSFCOpfA.h"
#include "sfc/manutencao/frmMovSFCPsub.h"
#include "sfc/acompanhamento/frmConCPRRop.h"
#include "sfc/acompanhamento/frmConSFCOpr.h"
#include "sfc/acompanhamento/frmMovSFCPoa.h"
#include "sfc/acompanhamento/frmMovSFCPod.h"
#include "sfc/acompanhamento/frmMovSFCRps.h"
#include "sfc/acompanhamento/frmMovSFCPoc.h"
#include "sfc/acompanhamento/frmMovSFCPoe.h"
#include "sfc/acompanhamento/frmMovSFCPoh.h"
#include "sfc/acompanhamento/frmMovSFCPohS.h"
#include "sfc/acompanhamento/frmMovSFCPop.h"
#include "sfc/acompanhamento/frmMovSFCWip.h"
#include "sfc/consultas/frmMovSFCCmo.h"
#include "sfc/consultas/frmMovSFCRqs.h"
#include "sfc/plano/frmMovSFCPoT.h"
#include "sfc/plano/frmMovSFCPoi.h"
#include "sfc/plano/frmMovSFCPoo.h"
#include "sfc/plano/frmMovSFCPox.h"
#include "sfc/plano/frmMovSFCPos.h"
#include "sfc/plano/frmMovSFCPpo.h"
#include "sfc/plano/frmMovSFCPxd.h"
#include "sfc/programacao/frmMovSFCCop.h"
#include "sfc/programacao/frmMovSFCSfo.h"
#include "sfc/tabelas/frmMovSFCSes.h"
#include "sfc/tabelas/frmMovSFCTurnos.h"

using namespace Qt::Literals::StringLiterals;

namespace qor {

// Adds one factory for each form named in MenuQorSfc, so none of this program's own rows is left
// without a form. The order of the lines has no bearing on the menu, whose order comes from the
// table: frmMovSFCPos is registered after frmMovSFCPxd here, yet it stands second in submenu
// 3.3.3.
void RegistraFormsQorSfc(CatalogoForms& forms)
{
    // The key must equal the form column of the menu row letter for letter, since text is the only
    // link between them and the compiler can't check it. The lambda captures nothing and creates
    // the form only when it is called, so registering costs no form. It returns a pointer from
    // new, so whoever calls it takes over the object.
    forms.registra(u"frmMovMPSSeq"_s, [](Contexto& c) { return new frmMovMPSSeq(c); });
    forms.registra(u"frmMovSFCSfo"_s, [](Contexto& c) { return new frmMovSFCSfo(c); });
    forms.registra(u"frmMovSFCCop"_s, [](Contexto& c) { return new frmMovSFCCop(c); });
    // This class has no include under its own name above, so its declaration arrives through one
    // of the other form headers. Dropping a header that looks unrelated can break this line.
    forms.registra(u"frmMovSFCRop"_s, [](Contexto& c) { return new frmMovSFCRop(c); });
    forms.registra(u"frmMovSFCPsub"_s, [](Contexto& c) { return new frmMovSFCPsub(c); });
    forms.registra(u"frmMovSFCEop"_s, [](Contexto& c) { return new frmMovSFCEop(c); });
    forms.registra(u"frmMovSFCOPd"_s, [](Contexto& c) { return new frmMovSFCOPd(c); });
    forms.registra(u"frmMovSFCOpfA"_s, [](Contexto& c) { return new frmMovSFCOpfA(c); });
    // From here to frmMovSFCRqs the classes live in the nested namespace sfc, while the keys stay
    // without a prefix because the menu rows name the bare form.
    forms.registra(u"frmMovSFCPoo"_s, [](Contexto& c) { return new sfc::frmMovSFCPoo(c); });
    forms.registra(u"frmMovSFCPox"_s, [](Contexto& c) { return new sfc::frmMovSFCPox(c); });
    forms.registra(u"frmMovSFCPoi"_s, [](Contexto& c) { return new sfc::frmMovSFCPoi(c); });
    forms.registra(u"frmMovSFCPoT"_s, [](Contexto& c) { return new sfc::frmMovSFCPoT(c); });
    forms.registra(u"frmMovSFCPxd"_s, [](Contexto& c) { return new sfc::frmMovSFCPxd(c); });
    forms.registra(u"frmMovSFCPos"_s, [](Contexto& c) { return new sfc::frmMovSFCPos(c); });
    // Like frmMovSFCRop, this class is declared through a header named after another form.
    forms.registra(u"frmMovSFCPok"_s, [](Contexto& c) { return new sfc::frmMovSFCPok(c); });
    forms.registra(u"frmMovSFCPpo"_s, [](Contexto& c) { return new sfc::frmMovSFCPpo(c); });
    forms.registra(u"frmMovSFCPoc"_s, [](Contexto& c) { return new sfc::frmMovSFCPoc(c); });
    forms.registra(u"frmMovSFCPoa"_s, [](Contexto& c) { return new sfc::frmMovSFCPoa(c); });
    forms.registra(u"frmMovSFCPod"_s, [](Contexto& c) { return new sfc::frmMovSFCPod(c); });
    forms.registra(u"frmConSFCOpr"_s, [](Contexto& c) { return new sfc::frmConSFCOpr(c); });
    forms.registra(u"frmMovSFCRps"_s, [](Contexto& c) { return new sfc::frmMovSFCRps(c); });
    forms.registra(u"frmMovSFCPoe"_s, [](Contexto& c) { return new sfc::frmMovSFCPoe(c); });
    forms.registra(u"frmMovSFCPoh"_s, [](Contexto& c) { return new sfc::frmMovSFCPoh(c); });
    forms.registra(u"frmMovSFCPohS"_s, [](Contexto& c) { return new sfc::frmMovSFCPohS(c); });
    forms.registra(u"frmMovSFCWip"_s, [](Contexto& c) { return new sfc::frmMovSFCWip(c); });
    forms.registra(u"frmMovSFCPop"_s, [](Contexto& c) { return new sfc::frmMovSFCPop(c); });
    forms.registra(u"frmConCPRRop"_s, [](Contexto& c) { return new sfc::frmConCPRRop(c); });
    forms.registra(u"frmMovSFCCmo"_s, [](Contexto& c) { return new sfc::frmMovSFCCmo(c); });
    forms.registra(u"frmMovSFCRqs"_s, [](Contexto& c) { return new sfc::frmMovSFCRqs(c); });
    forms.registra(u"frmMovSFCSes"_s, [](Contexto& c) { return new frmMovSFCSes(c); });
    forms.registra(u"frmMovSFCTurnos"_s, [](Contexto& c) { return new frmMovSFCTurnos(c); });
}

// Joins the menu and the factories in one value, which main's lambda passes to the window.
DefinicaoPrograma DefinicaoQorSfc()
{
    DefinicaoPrograma d;
    d.menu = MenuQorSfc();
    // The menu already ends with the common rows, so their forms go into the catalogue as well.
    // Both calls fill the same d.forms, so a name used by both would be registered twice.
    RegistraFormsComuns(d.forms);
    RegistraFormsQorSfc(d.forms);
    d.rotuloRevisao = u" Rev."_s;
    return d;
}

} // namespace qor
