/*
 * Supplies the menu rows common to the programs and the factories of the forms behind them. A row
 * names its form by text and RegistraFormsComuns registers a factory under the same name, so a
 * program needs both the rows and the registration for these entries to open.
 */
#include "common/formas/MenuComum.h"

#include "common/email/frmConEMLGer.h"
#include "common/email/frmMovEMLEn.h"
#include "common/formas/frmGridConFun.h"
#include "common/formas/frmSobre.h"
#include "common/formas/frmTabAmb.h"

using namespace Qt::Literals::StringLiterals;

namespace qor {

namespace {

// Shared by the menu table and the registration, so that the two names cannot drift apart.
const QString kFormConEMLGer = u"frmConEMLGer"_s;
const QString kFormGridConFun = u"frmGridConFun"_s;
const QString kFormMovEMLEn = u"frmMovEMLEn"_s;
const QString kFormTabAmb = u"frmTabAmb"_s;

} // namespace

TabelaMenu MenuComum()
{
    using A = AcaoMenu;
    // The order matters: the rows with 2 follow the Submenu row with 1 that they belong to.
    return {
        {{}, 1, u"mnuCalculadora"_s, u"C&alculadora"_s, {}, {}, A::Calculadora},
        {{}, 1, u"mnuEml"_s, u"&EMail"_s, {}, {}, A::Submenu},
        {{}, 2, u"mnuMovEmlEn"_s, u"Novo"_s, kFormMovEMLEn, {}, A::Padrao},
        {{}, 2, u"mnuConEMLGer"_s, u"Consulta"_s, kFormConEMLGer, {}, A::Padrao},
        {{}, 1, u"mnuJan"_s, u"&Janela"_s, {}, {}, A::Submenu},
        {{}, 2, u"mnuJanCas"_s, u"&Cascata"_s, {}, {}, A::Cascata},
        {{}, 2, u"mnuTabAmb"_s, u"Parâmetros de Telas"_s, kFormTabAmb, {}, A::Padrao},
        {{}, 1, u"mnuAjuda"_s, u"&?"_s, {}, {}, A::Submenu},
        {{}, 2, u"mnuAjudaAjuda"_s, u"Ajuda"_s, {}, {}, A::Ajuda},
        {{}, 2, u"mnuAjudaSobre"_s, u"Sobre"_s, u"frmSobre"_s, {}, A::Sobre},
        {{}, 2, u"mnuGridConFun"_s, u"Consulta Funções"_s, kFormGridConFun, {}, A::Padrao},
        {{}, 1, u"mnuVolta"_s, u"&Voltar"_s, {}, {}, A::Voltar},
        {{}, 1, u"mnuSai"_s, u"&Sair"_s, {}, {}, A::Sair},
    };
}

void RegistraFormsComuns(CatalogoForms& forms)
{
    forms.registra(kFormTabAmb, [](Contexto& c) { return new frmTabAmb(c); });
    forms.registra(kFormMovEMLEn, [](Contexto& c) { return new frmMovEMLEn(c); });
    forms.registra(kFormConEMLGer, [](Contexto& c) { return new frmConEMLGer(c); });
    forms.registra(kFormGridConFun, [](Contexto& c) { return new frmGridConFun(c); });
    // Registered apart from the named forms because its factory also takes the program's menu
    // table and a parent widget.
    forms.registraSobre(
        [](Contexto& c, const TabelaMenu& menu, QWidget* pai) -> QWidget* { return new frmSobre(c, menu, pai); });
}

} // namespace qor
