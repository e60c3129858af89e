#include "programs/qormps/MenuQorMps.h"

namespace qor {

ProgramaInfo InfoQorMps()
{
    ProgramaInfo info;
    info.codigoAplicacao = QStringLiteral("QORMPS");
    info.nomeProduto = QStringLiteral("QorP - Plano_Mestre");
    info.nomePrograma = QStringLiteral("QorMps");
    info.versaoMaior = 2;
    info.versaoMenor = 4;
    info.revisao = 4;
    return info;
}

TabelaMenu MenuQorMps()
{
    using A = AcaoMenu;
    // number, level, object, caption, form, function code, click handler
    TabelaMenu t{
        {QStringLiteral("1.1"), 1, QStringLiteral("mnuMovMPSOcu"), QStringLiteral("1.1-. Analise Ocupação"), QStringLiteral("frmMovMPSOcupacao"), QStringLiteral("11"), A::Barra},
        {QStringLiteral("1.2"), 1, QStringLiteral("mnuMovMPSMps"), QStringLiteral("1.2-. Analise MPS"), QStringLiteral("frmMovMPSMps"), QStringLiteral("12"), A::Barra},
        {QStringLiteral("1.3"), 1, QStringLiteral("mnuMPSMov"), QStringLiteral("1.3-. &Movimento"), {}, QStringLiteral("13"), A::Submenu},
        {QStringLiteral("1.3.1"), 2, QStringLiteral("mnuMPSMovTab"), QStringLiteral("1.3.1-. &Tabelas"), {}, QStringLiteral("131"), A::Submenu},
        {QStringLiteral("1.3.1.1"), 3, QStringLiteral("mnuMovMPSSeq"), QStringLiteral("1.3.1.1-. Seqüência de Produção no Sbct."), QStringLiteral("frmMovMPSSeq"), QStringLiteral("1311"), A::Padrao},
        {QStringLiteral("1.3.1.2"), 3, QStringLiteral("mnuMovMPSPro"), QStringLiteral("1.3.1.2-. Permissão de Procedências"), QStringLiteral("frmMovMPSPro"), QStringLiteral("1312"), A::Padrao},
        {QStringLiteral("1.3.1.3"), 3, QStringLiteral("mnuMovMPSPSt"), QStringLiteral("1.3.1.3-. Permissão para status do Pedido de Vendas"), QStringLiteral("frmMovMPSPSt"), QStringLiteral("1313"), A::Padrao},
        {QStringLiteral("1.3.2"), 2, QStringLiteral("mnuMovMPSMSV"), QStringLiteral("1.3.2-. &Entregas do MSV"), {}, QStringLiteral("132"), A::Submenu},
        {QStringLiteral("1.3.2.1"), 3, QStringLiteral("mnuMovMPSCad"), QStringLiteral("1.3.2.1-. Cadastro de Novas Entregas"), QStringLiteral("frmMovMPSCad"), QStringLiteral("1321"), A::Padrao},
        {QStringLiteral("1.3.2.2"), 3, QStringLiteral("mnuMovMPSCdc"), QStringLiteral("1.3.2.2-. Copia do MSV"), QStringLiteral("frmMovMPSCdc"), QStringLiteral("1322"), A::Padrao},
        {QStringLiteral("1.3.2.3"), 3, QStringLiteral("mnuMovMPSCdf"), QStringLiteral("1.3.2.3-. Finalizar Entregas"), QStringLiteral("frmMovMPSCdf"), QStringLiteral("1323"), A::Padrao},
        {QStringLiteral("1.3.2.4"), 3, QStringLiteral("mnuMovMPSCda"), QStringLiteral("1.3.2.4-. Atualizar Entregas pelas NF-e Expedidas"), QStringLiteral("frmMovMPSCda"), QStringLiteral("1324"), A::Padrao},
        {QStringLiteral("1.3.3"), 2, QStringLiteral("mnuMovMPSVpm"), QStringLiteral("1.3.3-. Versão de Plano Mestre"), QStringLiteral("frmMovMPSVpm"), QStringLiteral("133"), A::Padrao},
        {QStringLiteral("1.3.4"), 2, QStringLiteral("mnuMovMPSVir"), QStringLiteral("1.3.4-. Analise de Estoque Virtual"), {}, QStringLiteral("134"), A::Submenu},
        {QStringLiteral("1.3.4.1"), 3, QStringLiteral("mnuMovMPSAnv"), QStringLiteral("1.3.4.1-. Analise de Estoque Virtual"), QStringLiteral("frmMovMPSAnv"), QStringLiteral("1341"), A::Padrao},
        {QStringLiteral("1.3.4.2"), 3, QStringLiteral("mnuMovMPSAnd"), QStringLiteral("1.3.4.2-. Analise de Estoque Virtual - Itens Críticos"), QStringLiteral("frmMovMPSAnd"), QStringLiteral("1342"), A::Padrao},
        {QStringLiteral("1.3.5"), 2, QStringLiteral("mnuConMPSCob"), QStringLiteral("1.3.5-. Cobertura de Estoque (Demanda do MSV)"), QStringLiteral("frmConMPSCob"), QStringLiteral("135"), A::Padrao},
        {QStringLiteral("1.3.6"), 2, QStringLiteral("mnuMovMPSAdv"), QStringLiteral("1.3.6-. Analise de Demanda do Plano Mestre "), QStringLiteral("frmMovMPSAdv"), QStringLiteral("136"), A::Padrao},
        {QStringLiteral("1.3.7"), 2, QStringLiteral("mnuMovMPSAda"), QStringLiteral("1.3.7-. Analise de Demanda Analítica do Plano Mestre de Vendas"), QStringLiteral("frmMovMPSAda"), QStringLiteral("137"), A::Padrao},
        {QStringLiteral("1.3.8"), 2, QStringLiteral("mnuMovMPSAds"), QStringLiteral("1.3.8-. Simulação da Demanda Analítica do Plano Mestre"), QStringLiteral("frmMovMPSAds"), QStringLiteral("138"), A::Padrao},
        {QStringLiteral("1.3.9"), 2, QStringLiteral("mnuMovMPSAdI"), QStringLiteral("1.3.9-. Analise de Demanda Analítica do Produto"), QStringLiteral("frmMovMPSAdI"), QStringLiteral("139"), A::Padrao},
        {QStringLiteral("1.4"), 1, QStringLiteral("mnuMPSImp"), QStringLiteral("1.4-. &Importação/Exportação"), {}, QStringLiteral("14"), A::Submenu},
        {QStringLiteral("1.4.1"), 2, QStringLiteral("mnuMovMPSImd"), QStringLiteral("1.4.1-. Importação de Prev. de Vendas (Arquivo Ext.)"), QStringLiteral("frmMovMpsImd"), QStringLiteral("141"), A::Padrao},
        {QStringLiteral("1.4.2"), 2, QStringLiteral("mnuMovMPSImc"), QStringLiteral("1.4.2-. Importação de Prev. de Vendas (Cota de Venda)"), QStringLiteral("frmMovMPSImc"), QStringLiteral("142"), A::Padrao},
        {QStringLiteral("1.4.3"), 2, QStringLiteral("mnuMovMPSCdm"), QStringLiteral("1.4.3-. Manutenção de Previsão de Vendas"), QStringLiteral("frmMovMPSCdm"), QStringLiteral("143"), A::Padrao},
        {QStringLiteral("1.4.4"), 2, QStringLiteral("mnuMovMPSCpi"), QStringLiteral("1.4.4-. Situação de Prod. na Previsão de Vendas"), QStringLiteral("frmMovMPSCpi"), QStringLiteral("144"), A::Padrao},
        {QStringLiteral("1.4.5"), 2, QStringLiteral("mnuMovMPSDmp"), QStringLiteral("1.4.5-. Firmar Previsão de Vendas"), QStringLiteral("frmMovMPSDmp"), QStringLiteral("145"), A::Padrao},
        {QStringLiteral("1.4.6"), 2, QStringLiteral("mnuMovMPSDmD"), QStringLiteral("1.4.6-. Firmar Prev. de Vendas - Distribuição Mensal"), QStringLiteral("frmMovMPSDmD"), QStringLiteral("146"), A::Padrao},
        {QStringLiteral("1.4.7"), 2, QStringLiteral("mnuMovMPSExp"), QStringLiteral("1.4.7-. Exportar Plano Mestre de Produção"), QStringLiteral("frmMovMPSExp"), QStringLiteral("147"), A::Padrao},
        {QStringLiteral("1.4.8"), 2, QStringLiteral("mnuMovMPSDmc"), QStringLiteral("1.4.8-. Copia de Previsão de Vendas"), QStringLiteral("frmMovMPSDmc"), QStringLiteral("148"), A::Padrao},
        {QStringLiteral("1.5"), 1, QStringLiteral("mnuMPSCon"), QStringLiteral("1.5-. &Consultas"), {}, QStringLiteral("15"), A::Submenu},
        {QStringLiteral("1.5.1"), 2, QStringLiteral("mnuMPSConCal"), QStringLiteral("1.5.1-. &Calendário de Produção"), {}, QStringLiteral("151"), A::Submenu},
        {QStringLiteral("1.5.1.1"), 3, QStringLiteral("mnuConMPSCat"), QStringLiteral("1.5.1.1-. Distribuição de Calendário de Produção"), QStringLiteral("frmConMPSCat"), QStringLiteral("1511"), A::Padrao},
        {QStringLiteral("1.5.1.2"), 3, QStringLiteral("mnuConMPSOcupacao"), QStringLiteral("1.5.1.2-. Ocupação no Semestre"), QStringLiteral("frmConMPSOcupacao"), QStringLiteral("1512"), A::Padrao},
        {QStringLiteral("1.5.2"), 2, QStringLiteral("mnuMPSConCap"), QStringLiteral("1.5.2-. Capacidade de &Produção"), {}, QStringLiteral("152"), A::Submenu},
        {QStringLiteral("1.5.2.1"), 3, QStringLiteral("mnuMovMPSCmo"), QStringLiteral("1.5.2.1-. Capacidade de Prod. no Subcentro"), QStringLiteral("frmMovMPSCmo"), QStringLiteral("1521"), A::Padrao},
        {QStringLiteral("1.5.2.2"), 3, QStringLiteral("mnuMovMPSCmp"), QStringLiteral("1.5.2.2-. Capacidade de Prod. Disp. no Subcentro"), QStringLiteral("frmMovMPSCmp"), QStringLiteral("1522"), A::Padrao},
        {QStringLiteral("1.5.3"), 2, QStringLiteral("mnuMPSConPM"), QStringLiteral("1.5.3-. &Analise de Plano Mestre"), {}, QStringLiteral("153"), A::Submenu},
        {QStringLiteral("1.5.3.1"), 3, QStringLiteral("mnuMovMPSSpr"), QStringLiteral("1.5.3.1-. Situação de Produtos no Subcentro"), QStringLiteral("frmMovMPSSpr"), QStringLiteral("1531"), A::Padrao},
        {QStringLiteral("1.5.3.2"), 3, QStringLiteral("mnuMovMPSRps"), QStringLiteral("1.5.3.2-. Resumo por Período e Subcentro"), QStringLiteral("frmMovMPSRps"), QStringLiteral("1532"), A::Padrao},
        {QStringLiteral("1.5.3.3"), 3, QStringLiteral("mnuMovMPSFai"), QStringLiteral("1.5.3.3-. Situação de Prod. por Família de Vendas"), QStringLiteral("frmMovMPSFai"), QStringLiteral("1533"), A::Padrao},
        {QStringLiteral("1.5.3.4"), 3, QStringLiteral("mnuConMPSEis"), QStringLiteral("1.5.3.4-. Produtos sem Seqüência de Produção"), QStringLiteral("frmConMPSEis"), QStringLiteral("1534"), A::Padrao},
        {QStringLiteral("1.5.3.5"), 3, QStringLiteral("mnuConMPSEic"), QStringLiteral("1.5.3.5-. Entregas no MSV não criticas"), QStringLiteral("frmConMPSEic"), QStringLiteral("1535"), A::Padrao},
        {QStringLiteral("1.5.4"), 2, QStringLiteral("mnuMPSConEst"), QStringLiteral("1.5.4-. Analise de &Estoque"), {}, QStringLiteral("154"), A::Submenu},
        {QStringLiteral("1.5.4.1"), 3, QStringLiteral("mnuMovMPSSep"), QStringLiteral("1.5.4.1-. Produtos com Estoque Critico"), QStringLiteral("frmMovMPSSep"), QStringLiteral("1541"), A::Padrao},
        {QStringLiteral("1.5.4.2"), 3, QStringLiteral("mnuMovMPSSes"), QStringLiteral("1.5.4.2-. Posição de Itens por Família"), QStringLiteral("frmMovMPSSes"), QStringLiteral("1542"), A::Padrao},
        {QStringLiteral("1.5.5"), 2, QStringLiteral("mnuMPSConAco"), QStringLiteral("1.5.5-. Ac&ompanhamento"), {}, QStringLiteral("155"), A::Submenu},
        {QStringLiteral("1.5.5.1"), 3, QStringLiteral("mnuConMPSPro"), QStringLiteral("1.5.5.1-. Posição Anual de Produção/Expedição "), QStringLiteral("frmConMPSPro"), QStringLiteral("1551"), A::Padrao},
        {QStringLiteral("1.5.5.2"), 3, QStringLiteral("mnuConMPSAte"), QStringLiteral("1.5.5.2-. Atendimento sobre Vendas Previstas"), QStringLiteral("frmConMPSAte"), QStringLiteral("1552"), A::Padrao},
        {QStringLiteral("1.5.5.3"), 3, QStringLiteral("mnuConMPSSum"), QStringLiteral("1.5.5.3-. Compara Estrutura Sumarizada x Eventos do MSV"), QStringLiteral("frmConMPSSum"), QStringLiteral("1553"), A::Padrao},
        {QStringLiteral("1.5.5.4"), 3, QStringLiteral("mnuConMPSSuT"), QStringLiteral("1.5.5.4-. Compara Estrutura x MRP"), QStringLiteral("frmConMPSSuT"), QStringLiteral("1554"), A::Padrao},
    };
    t += MenuComum();
    return t;
}

} // namespace qor
