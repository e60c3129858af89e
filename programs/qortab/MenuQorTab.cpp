#include "programs/qortab/MenuQorTab.h"

namespace qor {

ProgramaInfo InfoQorTab()
{
    ProgramaInfo info;
    info.codigoAplicacao = QStringLiteral("QORTAB");
    info.nomeProduto = QStringLiteral("QorP - Tabelas");
    info.nomePrograma = QStringLiteral("QorTab");
    info.versaoMaior = 2;
    info.versaoMenor = 4;
    info.revisao = 4;
    return info;
}

TabelaMenu MenuQorTab()
{
    using A = AcaoMenu;
    // number, level, object, caption, form, function code, click handler.
    TabelaMenu t{
        {QStringLiteral("9.1"), 1, QStringLiteral("mnuTabUtl"), QStringLiteral("9.1-. &Utilitários"), {}, QStringLiteral("91"), A::Submenu},
        {QStringLiteral("9.1.1"), 2, QStringLiteral("mnuTabFun"), QStringLiteral("9.1.1-. Funções"), QStringLiteral("frmTabFun"), QStringLiteral("911"), A::Padrao},
        {QStringLiteral("9.1.2"), 2, QStringLiteral("mnuTabPer"), QStringLiteral("9.1.2-. Permissões"), QStringLiteral("frmTabPer"), QStringLiteral("912"), A::Padrao},
        {QStringLiteral("9.1.3"), 2, QStringLiteral("mnuTabConPer"), QStringLiteral("9.1.3-. Consulta Permissões"), QStringLiteral("frmTabConPer"), QStringLiteral("913"), A::Padrao},
        {QStringLiteral("9.1.4"), 2, QStringLiteral("mnuTabImpEmail"), QStringLiteral("9.1.4-. Parâmetros para anexos de Emails"), QStringLiteral("frmTabImpEmail"), QStringLiteral("914"), A::Padrao},
        {QStringLiteral("9.1.5"), 2, QStringLiteral("mnuConTabCon"), QStringLiteral("9.1.5-. Consulta conexões ativas"), QStringLiteral("frmConTabCon"), QStringLiteral("915"), A::Padrao},
        Separador(QStringLiteral("mnu3"), 2),
    };
    t += MenuComum();
    return t;
}

} // namespace qor
