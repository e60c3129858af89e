#include "programs/qorslp/MenuQorSlP.h"

namespace qor {

ProgramaInfo InfoQorSlP()
{
    ProgramaInfo info;
    info.codigoAplicacao = QStringLiteral("QORSLP");
    info.nomeProduto = QStringLiteral("QorP - Sales_Planning");
    info.nomePrograma = QStringLiteral("QorSlP");
    info.versaoMaior = 2;
    info.versaoMenor = 4;
    info.revisao = 4;
    return info;
}

TabelaMenu MenuQorSlP()
{
    using A = AcaoMenu;
    // number, level, object, caption, form, function code, click handler.
    // 4.1 sits on the menu bar and opens its form without a tick.
    TabelaMenu t{
        {QStringLiteral("4.1"), 1, QStringLiteral("mnuMovSLPAnP"), QStringLiteral("4.1-. Planejamento de Pedidos"), QStringLiteral("frmMovSLPAnP"), QStringLiteral("41"), A::Barra},
        {QStringLiteral("4.2"), 1, QStringLiteral("mnuSLPMov"), QStringLiteral("4.2-. &Movimento"), {}, QStringLiteral("42"), A::Submenu},
        {QStringLiteral("4.2.1"), 2, QStringLiteral("mnuMovSLPPMsv"), QStringLiteral("4.2.1-. Atualiza MSV pelos Pedidos de Venda"), QStringLiteral("frmMovSLPPMsv"), QStringLiteral("421"), A::Padrao},
        {QStringLiteral("4.2.2"), 2, QStringLiteral("mnuMovSLPPASt"), QStringLiteral("4.2.2-. Atualiza Status de Pedidos de Venda"), QStringLiteral("frmMovSLPPASt"), QStringLiteral("422"), A::Padrao},
        Separador(QStringLiteral("mnu42"), 2),
        {QStringLiteral("4.3"), 1, QStringLiteral("mnuSLPCon"), QStringLiteral("4.3-. &Consultas"), {}, QStringLiteral("43"), A::Submenu},
        {QStringLiteral("4.3.1"), 2, QStringLiteral("mnuConSLPPSt"), QStringLiteral("4.3.1-. Pedidos de Venda Pendentes\\Encerrados"), QStringLiteral("frmConSLPPSt"), QStringLiteral("431"), A::Padrao},
        Separador(QStringLiteral("mnu43"), 2),
    };
    t += MenuComum();
    return t;
}

} // namespace qor
