#include "programs/qorsfc/MenuQorSfc.h"

namespace qor {

ProgramaInfo InfoQorSfc()
{
    ProgramaInfo info;
    info.codigoAplicacao = QStringLiteral("QORSFC");
    info.nomeProduto = QStringLiteral("QorP - Programação_de_Produção");
    info.nomePrograma = QStringLiteral("QorSfc");
    info.versaoMaior = 2;
    info.versaoMenor = 4;
    info.revisao = 4;
    return info;
}

TabelaMenu MenuQorSfc()
{
    using A = AcaoMenu;
    // number, level, object, caption, form, function code, click handler[, help number].
    // The production-sequence entry is the master-schedule program's form: tested under
    // "131", with its own help and catalogue number 1311.
    TabelaMenu t{
        {QStringLiteral("3.1"), 1, QStringLiteral("mnuSFCSfc"), QStringLiteral("3.1-. &Programação da Produção"), {}, QStringLiteral("31"), A::Submenu},
        {QStringLiteral("3.1.1"), 2, QStringLiteral("mnuMovSFCSfo"), QStringLiteral("3.1.1-. Programação da Produção por Operação no Subcentro"), QStringLiteral("frmMovSFCSfo"), QStringLiteral("311"), A::Padrao},
        {QStringLiteral("3.1.2"), 2, QStringLiteral("mnuMovSFCCop"), QStringLiteral("3.1.2-. Adequação de Novas Ordens de Produção"), QStringLiteral("frmMovSFCCop"), QStringLiteral("312"), A::Padrao},
        {QStringLiteral("3.1.3"), 2, QStringLiteral("mnuMovSFCRop"), QStringLiteral("3.1.3-. Recalcula datas das operações pela demanda"), QStringLiteral("frmMovSFCRop"), QStringLiteral("313"), A::Padrao},
        Separador(QStringLiteral("mnu31"), 2),
        {QStringLiteral("3.2"), 1, QStringLiteral("mnuSFCMov"), QStringLiteral("3.2-. &Movimento"), {}, QStringLiteral("32"), A::Submenu},
        {QStringLiteral("1.3.1.1"), 2, QStringLiteral("mnuMovMPSSeq"), QStringLiteral("1.3.1.1-. Seqüência de Produto no Sbct."), QStringLiteral("frmMovMPSSeq"), QStringLiteral("131"), A::Padrao, QStringLiteral("1311")},
        {QStringLiteral("3.2.2"), 2, QStringLiteral("mnuMovSFCTurnos"), QStringLiteral("3.2.2-. Manutenção de Turnos "), QStringLiteral("frmMovSFCTurnos"), QStringLiteral("322"), A::Padrao},
        {QStringLiteral("3.2.3"), 2, QStringLiteral("mnuMovSFCPsub"), QStringLiteral("3.2.3-. Altera Subcentro"), QStringLiteral("frmMovSFCPsub"), QStringLiteral("323"), A::Padrao},
        {QStringLiteral("3.2.4"), 2, QStringLiteral("mnuMovSFCSes"), QStringLiteral("3.2.4-. Tempo de Preparação entre Produtos"), QStringLiteral("frmMovSFCSes"), QStringLiteral("324"), A::Padrao},
        {QStringLiteral("3.2.5"), 2, QStringLiteral("mnuMovSFCEop"), QStringLiteral("3.2.5-. Efetivar/Desefetivar Ordens de Produção"), QStringLiteral("frmMovSFCEop"), QStringLiteral("325"), A::Padrao},
        {QStringLiteral("3.2.6"), 2, QStringLiteral("mnuMovSFCOpfA"), QStringLiteral("3.2.6-. Altera Data\\hora das operações da FO"), QStringLiteral("frmMovSFCOpfA"), QStringLiteral("326"), A::Padrao},
        {QStringLiteral("3.2.7"), 2, QStringLiteral("mnuMovSFCOPd"), QStringLiteral("3.2.7-. Altera Ordem de Produção"), QStringLiteral("frmMovSFCOPd"), QStringLiteral("327"), A::Padrao},
        Separador(QStringLiteral("mnu2"), 2),
        {QStringLiteral("3.3"), 1, QStringLiteral("mnuSFCCon"), QStringLiteral("3.3-. &Consultas"), {}, QStringLiteral("33"), A::Submenu},
        {QStringLiteral("3.3.1"), 2, QStringLiteral("mnuMovSFCCmo"), QStringLiteral("3.3.1-. Capacidade Prod. no Subcentro"), QStringLiteral("frmMovSFCCmo"), QStringLiteral("331"), A::Padrao},
        {QStringLiteral("3.3.2"), 2, QStringLiteral("mnuMovSFCRqs"), QStringLiteral("3.3.2-. Ocupação Centro de Trabalho/Subcentro no Período"), QStringLiteral("frmMovSFCRqs"), QStringLiteral("332"), A::Padrao},
        {QStringLiteral("3.3.3"), 2, QStringLiteral("mnuSFCConPlano"), QStringLiteral("3.3.3-. &Analise do Plano de Produção"), {}, QStringLiteral("333"), A::Submenu},
        {QStringLiteral("3.3.3.1"), 3, QStringLiteral("mnuMovSFCPoo"), QStringLiteral("3.3.3.1-. Plano de Produção"), QStringLiteral("frmMovSFCPoo"), QStringLiteral("3331"), A::Padrao},
        {QStringLiteral("3.3.3.2"), 3, QStringLiteral("mnuMovSFCPos"), QStringLiteral("3.3.3.2-. Plano de Produção por Operação"), QStringLiteral("frmMovSFCPos"), QStringLiteral("3332"), A::Padrao},
        {QStringLiteral("3.3.3.3"), 3, QStringLiteral("mnuMovSFCPox"), QStringLiteral("3.3.3.3-. Plano de Produção Explodido"), QStringLiteral("frmMovSFCPox"), QStringLiteral("3333"), A::Padrao},
        {QStringLiteral("3.3.3.4"), 3, QStringLiteral("mnuMovSFCPoT"), QStringLiteral("3.3.3.4-. Plano de Produção Explodido/Turnos"), QStringLiteral("frmMovSFCPoT"), QStringLiteral("3334"), A::Padrao},
        {QStringLiteral("3.3.3.5"), 3, QStringLiteral("mnuMovSFCPxd"), QStringLiteral("3.3.3.5-. Plano de Produção Explodido/Diário"), QStringLiteral("frmMovSFCPxd"), QStringLiteral("3335"), A::Padrao},
        {QStringLiteral("3.3.3.6"), 3, QStringLiteral("mnuMovSFCPoi"), QStringLiteral("3.3.3.6-. Plano de Produção Implodido"), QStringLiteral("frmMovSFCPoi"), QStringLiteral("3336"), A::Padrao},
        {QStringLiteral("3.3.3.7"), 3, QStringLiteral("mnuMovSFCPok"), QStringLiteral("3.3.3.7-. Plano de Produção por Operação - Kanban"), QStringLiteral("frmMovSFCPok"), QStringLiteral("3337"), A::Padrao},
        {QStringLiteral("3.3.3.8"), 3, QStringLiteral("mnuMovSFCPpo"), QStringLiteral("3.3.3.8-. Plano de Produção por Op"), QStringLiteral("frmMovSFCPpo"), QStringLiteral("3338"), A::Padrao},
        Separador(QStringLiteral("mnu333"), 3),
        {QStringLiteral("3.3.4"), 2, QStringLiteral("mnuSFCConAcoPr"), QStringLiteral("3.3.4-. Acompanhamento da &Produção"), {}, QStringLiteral("334"), A::Submenu},
        {QStringLiteral("3.3.4.1"), 3, QStringLiteral("mnuMovSFCRps"), QStringLiteral("3.3.4.1-. Resumo por Período e Subcentro"), QStringLiteral("frmMovSFCRps"), QStringLiteral("3341"), A::Padrao},
        {QStringLiteral("3.3.4.2"), 3, QStringLiteral("mnuMovSFCPoc"), QStringLiteral("3.3.4.2-. Produção por Família de Materiais"), QStringLiteral("frmMovSFCPoc"), QStringLiteral("3342"), A::Padrao},
        {QStringLiteral("3.3.4.3"), 3, QStringLiteral("mnuMovSFCPoa"), QStringLiteral("3.3.4.3-. Produção por Aplicação"), QStringLiteral("frmMovSFCPoa"), QStringLiteral("3343"), A::Padrao},
        {QStringLiteral("3.3.4.4"), 3, QStringLiteral("mnuConSFCOpr"), QStringLiteral("3.3.4.4-. Performance Anual de Ordens de Produção"), QStringLiteral("frmConSFCOpr"), QStringLiteral("3344"), A::Padrao},
        {QStringLiteral("3.3.4.5"), 3, QStringLiteral("mnuMovSFCPop"), QStringLiteral("3.3.4.5-. Ordens de Produção Explodidas"), QStringLiteral("frmMovSFCPop"), QStringLiteral("3345"), A::Padrao},
        {QStringLiteral("3.3.4.6"), 3, QStringLiteral("mnuMovSFCPod"), QStringLiteral("3.3.4.6-. Produção por Família de Materiais - Mensal"), QStringLiteral("frmMovSFCPod"), QStringLiteral("3346"), A::Padrao},
        {QStringLiteral("3.3.4.7"), 3, QStringLiteral("mnuConSFCRop"), QStringLiteral("3.3.4.7-. Resumo de Ordens de Produção"), QStringLiteral("frmConCPRRop"), QStringLiteral("3347"), A::Padrao},
        Separador(QStringLiteral("mnu334"), 3),
        {QStringLiteral("3.3.5"), 2, QStringLiteral("mnuSFCConAcoAp"), QStringLiteral("3.3.5-. Acompanhamento de &OP com Apontamento"), {}, QStringLiteral("335"), A::Submenu},
        {QStringLiteral("3.3.5.1"), 3, QStringLiteral("mnuMovSFCWip"), QStringLiteral("3.3.5.1-. OP em Processo com Apontamento"), QStringLiteral("frmMovSFCWip"), QStringLiteral("3351"), A::Padrao},
        {QStringLiteral("3.3.5.2"), 3, QStringLiteral("mnuMovSFCPoh"), QStringLiteral("3.3.5.2-. Produção/Hora por Família de Materiais"), QStringLiteral("frmMovSFCPoh"), QStringLiteral("3352"), A::Padrao},
        {QStringLiteral("3.3.5.3"), 3, QStringLiteral("mnuMovSFCPoe"), QStringLiteral("3.3.5.3-. Consulta OPs em Espera"), QStringLiteral("frmMovSFCPoe"), QStringLiteral("3353"), A::Padrao},
        {QStringLiteral("3.3.5.4"), 3, QStringLiteral("mnuMovSFCPohS"), QStringLiteral("3.3.5.4-. Comparativo de horas por Subcentro/Operação"), QStringLiteral("frmMovSFCPohS"), QStringLiteral("3354"), A::Padrao},
        Separador(QStringLiteral("mnu335"), 3),
        Separador(QStringLiteral("mnu3"), 2),
    };
    t += MenuComum();
    return t;
}

} // namespace qor
