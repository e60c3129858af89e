/*
 * Builds the identity record and the menu table of the tables program. Each of the five rows below
 * 9.1 names a form that RegistraFormsQorTab registers under the same text.
 */
#include "programs/qortab/MenuQorTab.h"
#include "common/formas/MenuComum.h"

using namespace Qt::Literals::StringLiterals;

namespace qor {

ProgramaInfo InfoQorTab()
{
    ProgramaInfo info;
    info.codigoAplicacao = u"QORTAB"_s;
    info.nomeProduto = u"QorP - Tabelas"_s;
    info.nomePrograma = u"QorTab"_s;
    info.versaoMaior = 2;
    info.versaoMenor = 4;
    info.revisao = 4;
    return info;
}

// The separator has level 2 like the rows 9.1.1 to 9.1.5, so it ends their submenu and doesn't
// stand on the level of 9.1 itself.
TabelaMenu MenuQorTab()
{
    using A = AcaoMenu;
    // number, level, object, caption, form, function code, click handler.
    TabelaMenu t{
        {u"9.1"_s, 1, u"mnuTabUtl"_s, u"9.1-. &Utilitários"_s, {}, u"91"_s, A::Submenu},
        {u"9.1.1"_s, 2, u"mnuTabFun"_s, u"9.1.1-. Funções"_s, u"frmTabFun"_s, u"911"_s, A::Padrao},
        {u"9.1.2"_s, 2, u"mnuTabPer"_s, u"9.1.2-. Permissões"_s, u"frmTabPer"_s, u"912"_s, A::Padrao},
        {u"9.1.3"_s, 2, u"mnuTabConPer"_s, u"9.1.3-. Consulta Permissões"_s, u"frmTabConPer"_s, u"913"_s, A::Padrao},
        {u"9.1.4"_s, 2, u"mnuTabImpEmail"_s, u"9.1.4-. Parâmetros para anexos de Emails"_s, u"frmTabImpEmail"_s, u"914"_s, A::Padrao},
        {u"9.1.5"_s, 2, u"mnuConTabCon"_s, u"9.1.5-. Consulta conexões ativas"_s, u"frmConTabCon"_s, u"915"_s, A::Padrao},
        Separador(u"mnu3"_s, 2),
    };
    t += MenuComum();
    return t;
}

} // namespace qor
