// The forms of the production-programming program's menu. Each form that is built joins the
// menu with one line here; entries whose form is not listed stay in the menu, disabled.
// The production-sequence form (1.3.1.1) is shared with the master-schedule program.

#include "programs/qorsfc/MenuQorSfc.h"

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

namespace qor {

void RegistraFormsQorSfc(CatalogoForms& forms)
{
    forms.registra(QStringLiteral("frmMovMPSSeq"), [](Contexto& c) { return new frmMovMPSSeq(c); });
    forms.registra(QStringLiteral("frmMovSFCSfo"), [](Contexto& c) { return new frmMovSFCSfo(c); });
    forms.registra(QStringLiteral("frmMovSFCCop"), [](Contexto& c) { return new frmMovSFCCop(c); });
    forms.registra(QStringLiteral("frmMovSFCRop"), [](Contexto& c) { return new frmMovSFCRop(c); });
    forms.registra(QStringLiteral("frmMovSFCPsub"), [](Contexto& c) { return new frmMovSFCPsub(c); });
    forms.registra(QStringLiteral("frmMovSFCEop"), [](Contexto& c) { return new frmMovSFCEop(c); });
    forms.registra(QStringLiteral("frmMovSFCOPd"), [](Contexto& c) { return new frmMovSFCOPd(c); });
    forms.registra(QStringLiteral("frmMovSFCOpfA"), [](Contexto& c) { return new frmMovSFCOpfA(c); });
    forms.registra(QStringLiteral("frmMovSFCPoo"), [](Contexto& c) { return new sfc::frmMovSFCPoo(c); });
    forms.registra(QStringLiteral("frmMovSFCPox"), [](Contexto& c) { return new sfc::frmMovSFCPox(c); });
    forms.registra(QStringLiteral("frmMovSFCPoi"), [](Contexto& c) { return new sfc::frmMovSFCPoi(c); });
    forms.registra(QStringLiteral("frmMovSFCPoT"), [](Contexto& c) { return new sfc::frmMovSFCPoT(c); });
    forms.registra(QStringLiteral("frmMovSFCPxd"), [](Contexto& c) { return new sfc::frmMovSFCPxd(c); });
    forms.registra(QStringLiteral("frmMovSFCPos"), [](Contexto& c) { return new sfc::frmMovSFCPos(c); });
    forms.registra(QStringLiteral("frmMovSFCPok"), [](Contexto& c) { return new sfc::frmMovSFCPok(c); });
    forms.registra(QStringLiteral("frmMovSFCPpo"), [](Contexto& c) { return new sfc::frmMovSFCPpo(c); });
    forms.registra(QStringLiteral("frmMovSFCPoc"), [](Contexto& c) { return new sfc::frmMovSFCPoc(c); });
    forms.registra(QStringLiteral("frmMovSFCPoa"), [](Contexto& c) { return new sfc::frmMovSFCPoa(c); });
    forms.registra(QStringLiteral("frmMovSFCPod"), [](Contexto& c) { return new sfc::frmMovSFCPod(c); });
    forms.registra(QStringLiteral("frmConSFCOpr"), [](Contexto& c) { return new sfc::frmConSFCOpr(c); });
    forms.registra(QStringLiteral("frmMovSFCRps"), [](Contexto& c) { return new sfc::frmMovSFCRps(c); });
    forms.registra(QStringLiteral("frmMovSFCPoe"), [](Contexto& c) { return new sfc::frmMovSFCPoe(c); });
    forms.registra(QStringLiteral("frmMovSFCPoh"), [](Contexto& c) { return new sfc::frmMovSFCPoh(c); });
    forms.registra(QStringLiteral("frmMovSFCPohS"), [](Contexto& c) { return new sfc::frmMovSFCPohS(c); });
    forms.registra(QStringLiteral("frmMovSFCWip"), [](Contexto& c) { return new sfc::frmMovSFCWip(c); });
    forms.registra(QStringLiteral("frmMovSFCPop"), [](Contexto& c) { return new sfc::frmMovSFCPop(c); });
    forms.registra(QStringLiteral("frmConCPRRop"), [](Contexto& c) { return new sfc::frmConCPRRop(c); });
    forms.registra(QStringLiteral("frmMovSFCCmo"), [](Contexto& c) { return new sfc::frmMovSFCCmo(c); });
    forms.registra(QStringLiteral("frmMovSFCRqs"), [](Contexto& c) { return new sfc::frmMovSFCRqs(c); });
    forms.registra(QStringLiteral("frmMovSFCSes"), [](Contexto& c) { return new frmMovSFCSes(c); });
    forms.registra(QStringLiteral("frmMovSFCTurnos"), [](Contexto& c) { return new frmMovSFCTurnos(c); });
}

DefinicaoPrograma DefinicaoQorSfc()
{
    DefinicaoPrograma d;
    d.menu = MenuQorSfc();
    RegistraFormsComuns(d.forms);
    RegistraFormsQorSfc(d.forms);
    d.rotuloRevisao = QStringLiteral(" Rev.");
    return d;
}

} // namespace qor
