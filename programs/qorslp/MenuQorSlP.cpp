/*
 * Builds the identity record and the menu table of the sales-planning program, both fresh on each
 * call. DefinicaoQorSlP pairs the table with the form catalogue, and rows find their forms there
 * by name.
 */
#include "programs/qorslp/MenuQorSlP.h"
#include "common/formas/MenuComum.h"

using namespace Qt::Literals::StringLiterals;

namespace qor {

ProgramaInfo InfoQorSlP()
{
    ProgramaInfo info;
    info.codigoAplicacao = u"QORSLP"_s;
    info.nomeProduto = u"QorP - Sales_Planning"_s;
    info.nomePrograma = u"QorSlP"_s;
    info.versaoMaior = 2;
    info.versaoMenor = 4;
    info.revisao = 4;
    return info;
}

// Only four rows of area 4 name a form, while RegistraFormsQorSlP registers more. The others, such
// as frmConSLPRC, are reached from other forms, so a registered name without a row here is no
// leftover.
TabelaMenu MenuQorSlP()
{
    using A = AcaoMenu;
    // number, level, object, caption, form, function code, click handler.
    // 4.1 sits on the menu bar and opens its form without a tick.
    TabelaMenu t{
        {u"4.1"_s, 1, u"mnuMovSLPAnP"_s, u"4.1-. Planejamento de Pedidos"_s, u"frmMovSLPAnP"_s, u"41"_s, A::Barra},
        {u"4.2"_s, 1, u"mnuSLPMov"_s, u"4.2-. &Movimento"_s, {}, u"42"_s, A::Submenu},
        {u"4.2.1"_s, 2, u"mnuMovSLPPMsv"_s, u"4.2.1-. Atualiza MSV pelos Pedidos de Venda"_s, u"frmMovSLPPMsv"_s, u"421"_s, A::Padrao},
        {u"4.2.2"_s, 2, u"mnuMovSLPPASt"_s, u"4.2.2-. Atualiza Status de Pedidos de Venda"_s, u"frmMovSLPPASt"_s, u"422"_s, A::Padrao},
        Separador(u"mnu42"_s, 2),
        {u"4.3"_s, 1, u"mnuSLPCon"_s, u"4.3-. &Consultas"_s, {}, u"43"_s, A::Submenu},
        {u"4.3.1"_s, 2, u"mnuConSLPPSt"_s, u"4.3.1-. Pedidos de Venda Pendentes\\Encerrados"_s, u"frmConSLPPSt"_s, u"431"_s, A::Padrao},
        Separador(u"mnu43"_s, 2),
    };
    t += MenuComum();
    return t;
}

} // namespace qor
