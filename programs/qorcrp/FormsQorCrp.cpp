// The forms of the MRP program's menu. Each form that is built joins the menu with one line
// here; entries whose form is not listed stay in the menu, disabled.

#include "programs/qorcrp/MenuQorCrp.h"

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

namespace qor {

void RegistraFormsQorCrp(CatalogoForms& forms)
{
    forms.registra(QStringLiteral("frmMovCPROcupacao"), [](Contexto& c) { return new frmMovCPROcupacao(c); });
    forms.registra(QStringLiteral("frmConCPRPos"), [](Contexto& c) { return new frmConCPRPos(c); });
    forms.registra(QStringLiteral("frmConCPREis"), [](Contexto& c) { return new frmConCPREis(c); });
    forms.registra(QStringLiteral("frmConCPREve"), [](Contexto& c) { return new frmConCPREve(c); });
    forms.registra(QStringLiteral("frmConCPREveD"), [](Contexto& c) { return new frmConCPREveD(c); });
    forms.registra(QStringLiteral("frmConCPREvA"), [](Contexto& c) { return new frmConCPREvA(c); });
    forms.registra(QStringLiteral("frmConCPREvD"), [](Contexto& c) { return new frmConCPREvD(c); });
    forms.registra(QStringLiteral("frmConCPREveX"), [](Contexto& c) { return new frmConCPREveX(c); });
    forms.registra(QStringLiteral("frmConCPREveO"), [](Contexto& c) { return new frmConCPREveO(c); });
    forms.registra(QStringLiteral("frmConCPREsV"), [](Contexto& c) { return new frmConCPREsV(c); });
    // The item's forms of the events pop-up: they look and check, and write nothing here.
    forms.registra(QStringLiteral("frmMovMPSOpsf"), [](Contexto& c) { return new frmMovMPSOpsf(c, QStringLiteral("frmMovMPSOpsf"), QString(), true); });
    forms.registra(QStringLiteral("frmMovMPSRC"), [](Contexto& c) { return new frmMovMPSRC(c, QStringLiteral("frmMovMPSRC"), false, true); });
    forms.registra(QStringLiteral("frmConMPSAlo"), [](Contexto& c) { return new frmConMPSAlo(c, QStringLiteral("frmConMPSAlo"), QString(), QString()); });
    forms.registra(QStringLiteral("frmConMPSEst"), [](Contexto& c) { return new frmConMPSEst(c); });
    forms.registra(QStringLiteral("frmTabConPi"), [](Contexto& c) { return new frmTabConPi(c); });
}

DefinicaoPrograma DefinicaoQorCrp()
{
    DefinicaoPrograma d;
    d.menu = MenuQorCrp();
    RegistraFormsComuns(d.forms);
    RegistraFormsQorCrp(d.forms);
    d.rotuloRevisao = QStringLiteral(" Rev.");
    return d;
}

} // namespace qor
