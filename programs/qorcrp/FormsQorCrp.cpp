// The forms of the MRP program's menu. Each form that is built joins the menu with one line
// here; entries whose form is not listed stay in the menu, disabled.

#include "programs/qorcrp/MenuQorCrp.h"
#include "common/formas/MenuComum.h"

#include "crp/eventos/frmConCPREsV.h"
#include "crp/eventos/frmConCPREvA.h"
#include "crp/eventos/frmConCPREvD.h"
#include "crp/eventos/frmConCPREve.h"
#include "crp/eventos/frmConCPREveD.h"
#include "crp/eventos/frmConCPREveO.h"
#include "crp/eventos/frmConCPREveX.h"
#include "crp/ocupacao/frmMovCPROcupacao.h"
#include "crp/plano/frmConCPREis.h"
#include "crp/plano/frmConCPRPos.h"
#include "mps/compras/frmMovMPSRC.h"
#include "mps/estoque/frmConMPSEst.h"
#include "mps/estoque/frmTabConPi.h"
#include "mps/producao/frmConMPSAlo.h"
#include "mps/producao/frmMovMPSOpsf.h"

using namespace Qt::Literals::StringLiterals;

namespace qor {

// Ties form names to factories. A menu row finds its form by name, so the two texts must agree:
// row 2.3.1 of MenuQorCrp and this list both say frmConCPRPos. If either text changes alone, the
// row is left without a form and stays disabled.
void RegistraFormsQorCrp(CatalogoForms& forms)
{
    forms.registra(u"frmMovCPROcupacao"_s, [](Contexto& c) { return new frmMovCPROcupacao(c); });
    forms.registra(u"frmConCPRPos"_s, [](Contexto& c) { return new frmConCPRPos(c); });
    forms.registra(u"frmConCPREis"_s, [](Contexto& c) { return new frmConCPREis(c); });
    forms.registra(u"frmConCPREve"_s, [](Contexto& c) { return new frmConCPREve(c); });
    // Not the form of row 2.3.5, which is frmConCPREvD. This one has no row in menu area 2, and
    // neither do frmConCPREveX, frmConCPREveO and frmConCPREsV below.
    forms.registra(u"frmConCPREveD"_s, [](Contexto& c) { return new frmConCPREveD(c); });
    forms.registra(u"frmConCPREvA"_s, [](Contexto& c) { return new frmConCPREvA(c); });
    forms.registra(u"frmConCPREvD"_s, [](Contexto& c) { return new frmConCPREvD(c); });
    forms.registra(u"frmConCPREveX"_s, [](Contexto& c) { return new frmConCPREveX(c); });
    forms.registra(u"frmConCPREveO"_s, [](Contexto& c) { return new frmConCPREveO(c); });
    forms.registra(u"frmConCPREsV"_s, [](Contexto& c) { return new frmConCPREsV(c); });
    // The item's forms of the events pop-up: they look and check, and write nothing here.
    forms.registra(u"frmMovMPSOpsf"_s, [](Contexto& c) { return new frmMovMPSOpsf(c, u"frmMovMPSOpsf"_s, QString(), true); });
    // QorMps registers the same class with the context alone; the name and the two flags given
    // here hold for this program only.
    forms.registra(u"frmMovMPSRC"_s, [](Contexto& c) { return new frmMovMPSRC(c, u"frmMovMPSRC"_s, false, true); });
    forms.registra(u"frmConMPSAlo"_s, [](Contexto& c) { return new frmConMPSAlo(c, u"frmConMPSAlo"_s, QString(), QString()); });
    forms.registra(u"frmConMPSEst"_s, [](Contexto& c) { return new frmConMPSEst(c); });
    forms.registra(u"frmTabConPi"_s, [](Contexto& c) { return new frmTabConPi(c); });
}

DefinicaoPrograma DefinicaoQorCrp()
{
    DefinicaoPrograma d;
    d.menu = MenuQorCrp();
    RegistraFormsComuns(d.forms);
    // Adds to the same catalogue the common forms went into, so a name used in both lists would be
    // registered twice.
    RegistraFormsQorCrp(d.forms);
    d.rotuloRevisao = u" Rev."_s;
    return d;
}

} // namespace qor
