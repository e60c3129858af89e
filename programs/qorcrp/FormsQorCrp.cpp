// The forms of the MRP program's menu. Each form that is built joins the menu with one line
// here; entries whose form is not listed stay in the menu, disabled.

#include "programs/qorcrp/MenuQorCrp.h"

#include "crp/eventos/frmConCPREve.h"
#include "crp/ocupacao/frmMovCPROcupacao.h"
#include "mps/producao/frmMovMPSOpsf.h"

namespace qor {

void RegistraFormsQorCrp(CatalogoForms& forms)
{
    forms.registra(QStringLiteral("frmMovCPROcupacao"), [](Contexto& c) { return new frmMovCPROcupacao(c); });
    forms.registra(QStringLiteral("frmConCPREve"), [](Contexto& c) { return new frmConCPREve(c); });
    // The order list of an item without its generation ("&Gera OP" stays off here).
    forms.registra(QStringLiteral("frmMovMPSOpsf"), [](Contexto& c) { return new frmMovMPSOpsf(c, QStringLiteral("frmMovMPSOpsf"), QString()); });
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
