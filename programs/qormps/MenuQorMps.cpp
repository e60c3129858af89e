/*
 * Builds the two values that turn the shared frame into the master-schedule program: an identity
 * record and a menu table. main hands the identity to ExecutaPrograma before a window exists,
 * while the table belongs to the window's definition. Both functions build a fresh value on each
 * call and share no state, so they can be called in any order. No form is created here. A row
 * names its form as text, and that text has to match the name under which the form is registered
 * in the CatalogoForms, otherwise the entry is shown disabled.
 */
#include "programs/qormps/MenuQorMps.h"
#include "common/formas/MenuComum.h"

using namespace Qt::Literals::StringLiterals;

namespace qor {

// Fills the record field by field and returns it by value, so a caller can change its copy without
// touching another one. The version reads 2.4.4 and is split over three integers. The programs for
// production programming, sales planning and tables each hold their own copy of the same three
// numbers, so raising them here leaves those programs at the old value.
ProgramaInfo InfoQorMps()
{
    ProgramaInfo info;
    info.codigoAplicacao = u"QORMPS"_s;
    info.nomeProduto = u"QorP - Plano_Mestre"_s;
    info.nomePrograma = u"QorMps"_s;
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
        {u"1.1"_s, 1, u"mnuMovMPSOcu"_s, u"1.1-. Analise Ocupação"_s, u"frmMovMPSOcupacao"_s, u"11"_s, A::Barra},
        {u"1.2"_s, 1, u"mnuMovMPSMps"_s, u"1.2-. Analise MPS"_s, u"frmMovMPSMps"_s, u"12"_s, A::Barra},
        {u"1.3"_s, 1, u"mnuMPSMov"_s, u"1.3-. &Movimento"_s, {}, u"13"_s, A::Submenu},
        {u"1.3.1"_s, 2, u"mnuMPSMovTab"_s, u"1.3.1-. &Tabelas"_s, {}, u"131"_s, A::Submenu},
        {u"1.3.1.1"_s, 3, u"mnuMovMPSSeq"_s, u"1.3.1.1-. Seqüência de Produção no Sbct."_s, u"frmMovMPSSeq"_s, u"1311"_s, A::Padrao},
        {u"1.3.1.2"_s, 3, u"mnuMovMPSPro"_s, u"1.3.1.2-. Permissão de Procedências"_s, u"frmMovMPSPro"_s, u"1312"_s, A::Padrao},
        {u"1.3.1.3"_s, 3, u"mnuMovMPSPSt"_s, u"1.3.1.3-. Permissão para status do Pedido de Vendas"_s, u"frmMovMPSPSt"_s, u"1313"_s, A::Padrao},
        {u"1.3.2"_s, 2, u"mnuMovMPSMSV"_s, u"1.3.2-. &Entregas do MSV"_s, {}, u"132"_s, A::Submenu},
        {u"1.3.2.1"_s, 3, u"mnuMovMPSCad"_s, u"1.3.2.1-. Cadastro de Novas Entregas"_s, u"frmMovMPSCad"_s, u"1321"_s, A::Padrao},
        {u"1.3.2.2"_s, 3, u"mnuMovMPSCdc"_s, u"1.3.2.2-. Copia do MSV"_s, u"frmMovMPSCdc"_s, u"1322"_s, A::Padrao},
        {u"1.3.2.3"_s, 3, u"mnuMovMPSCdf"_s, u"1.3.2.3-. Finalizar Entregas"_s, u"frmMovMPSCdf"_s, u"1323"_s, A::Padrao},
        {u"1.3.2.4"_s, 3, u"mnuMovMPSCda"_s, u"1.3.2.4-. Atualizar Entregas pelas NF-e Expedidas"_s, u"frmMovMPSCda"_s, u"1324"_s, A::Padrao},
        {u"1.3.3"_s, 2, u"mnuMovMPSVpm"_s, u"1.3.3-. Versão de Plano Mestre"_s, u"frmMovMPSVpm"_s, u"133"_s, A::Padrao},
        {u"1.3.4"_s, 2, u"mnuMovMPSVir"_s, u"1.3.4-. Analise de Estoque Virtual"_s, {}, u"134"_s, A::Submenu},
        {u"1.3.4.1"_s, 3, u"mnuMovMPSAnv"_s, u"1.3.4.1-. Analise de Estoque Virtual"_s, u"frmMovMPSAnv"_s, u"1341"_s, A::Padrao},
        {u"1.3.4.2"_s, 3, u"mnuMovMPSAnd"_s, u"1.3.4.2-. Analise de Estoque Virtual - Itens Críticos"_s, u"frmMovMPSAnd"_s, u"1342"_s, A::Padrao},
        {u"1.3.5"_s, 2, u"mnuConMPSCob"_s, u"1.3.5-. Cobertura de Estoque (Demanda do MSV)"_s, u"frmConMPSCob"_s, u"135"_s, A::Padrao},
        {u"1.3.6"_s, 2, u"mnuMovMPSAdv"_s, u"1.3.6-. Analise de Demanda do Plano Mestre "_s, u"frmMovMPSAdv"_s, u"136"_s, A::Padrao},
        {u"1.3.7"_s, 2, u"mnuMovMPSAda"_s, u"1.3.7-. Analise de Demanda Analítica do Plano Mestre de Vendas"_s, u"frmMovMPSAda"_s, u"137"_s, A::Padrao},
        {u"1.3.8"_s, 2, u"mnuMovMPSAds"_s, u"1.3.8-. Simulação da Demanda Analítica do Plano Mestre"_s, u"frmMovMPSAds"_s, u"138"_s, A::Padrao},
        {u"1.3.9"_s, 2, u"mnuMovMPSAdI"_s, u"1.3.9-. Analise de Demanda Analítica do Produto"_s, u"frmMovMPSAdI"_s, u"139"_s, A::Padrao},
        {u"1.4"_s, 1, u"mnuMPSImp"_s, u"1.4-. &Importação/Exportação"_s, {}, u"14"_s, A::Submenu},
        {u"1.4.1"_s, 2, u"mnuMovMPSImd"_s, u"1.4.1-. Importação de Prev. de Vendas (Arquivo Ext.)"_s, u"frmMovMpsImd"_s, u"141"_s, A::Padrao},
        {u"1.4.2"_s, 2, u"mnuMovMPSImc"_s, u"1.4.2-. Importação de Prev. de Vendas (Cota de Venda)"_s, u"frmMovMPSImc"_s, u"142"_s, A::Padrao},
        {u"1.4.3"_s, 2, u"mnuMovMPSCdm"_s, u"1.4.3-. Manutenção de Previsão de Vendas"_s, u"frmMovMPSCdm"_s, u"143"_s, A::Padrao},
        {u"1.4.4"_s, 2, u"mnuMovMPSCpi"_s, u"1.4.4-. Situação de Prod. na Previsão de Vendas"_s, u"frmMovMPSCpi"_s, u"144"_s, A::Padrao},
        {u"1.4.5"_s, 2, u"mnuMovMPSDmp"_s, u"1.4.5-. Firmar Previsão de Vendas"_s, u"frmMovMPSDmp"_s, u"145"_s, A::Padrao},
        {u"1.4.6"_s, 2, u"mnuMovMPSDmD"_s, u"1.4.6-. Firmar Prev. de Vendas - Distribuição Mensal"_s, u"frmMovMPSDmD"_s, u"146"_s, A::Padrao},
        {u"1.4.7"_s, 2, u"mnuMovMPSExp"_s, u"1.4.7-. Exportar Plano Mestre de Produção"_s, u"frmMovMPSExp"_s, u"147"_s, A::Padrao},
        {u"1.4.8"_s, 2, u"mnuMovMPSDmc"_s, u"1.4.8-. Copia de Previsão de Vendas"_s, u"frmMovMPSDmc"_s, u"148"_s, A::Padrao},
        {u"1.5"_s, 1, u"mnuMPSCon"_s, u"1.5-. &Consultas"_s, {}, u"15"_s, A::Submenu},
        {u"1.5.1"_s, 2, u"mnuMPSConCal"_s, u"1.5.1-. &Calendário de Produção"_s, {}, u"151"_s, A::Submenu},
        {u"1.5.1.1"_s, 3, u"mnuConMPSCat"_s, u"1.5.1.1-. Distribuição de Calendário de Produção"_s, u"frmConMPSCat"_s, u"1511"_s, A::Padrao},
        {u"1.5.1.2"_s, 3, u"mnuConMPSOcupacao"_s, u"1.5.1.2-. Ocupação no Semestre"_s, u"frmConMPSOcupacao"_s, u"1512"_s, A::Padrao},
        {u"1.5.2"_s, 2, u"mnuMPSConCap"_s, u"1.5.2-. Capacidade de &Produção"_s, {}, u"152"_s, A::Submenu},
        {u"1.5.2.1"_s, 3, u"mnuMovMPSCmo"_s, u"1.5.2.1-. Capacidade de Prod. no Subcentro"_s, u"frmMovMPSCmo"_s, u"1521"_s, A::Padrao},
        {u"1.5.2.2"_s, 3, u"mnuMovMPSCmp"_s, u"1.5.2.2-. Capacidade de Prod. Disp. no Subcentro"_s, u"frmMovMPSCmp"_s, u"1522"_s, A::Padrao},
        {u"1.5.3"_s, 2, u"mnuMPSConPM"_s, u"1.5.3-. &Analise de Plano Mestre"_s, {}, u"153"_s, A::Submenu},
        {u"1.5.3.1"_s, 3, u"mnuMovMPSSpr"_s, u"1.5.3.1-. Situação de Produtos no Subcentro"_s, u"frmMovMPSSpr"_s, u"1531"_s, A::Padrao},
        {u"1.5.3.2"_s, 3, u"mnuMovMPSRps"_s, u"1.5.3.2-. Resumo por Período e Subcentro"_s, u"frmMovMPSRps"_s, u"1532"_s, A::Padrao},
        {u"1.5.3.3"_s, 3, u"mnuMovMPSFai"_s, u"1.5.3.3-. Situação de Prod. por Família de Vendas"_s, u"frmMovMPSFai"_s, u"1533"_s, A::Padrao},
        {u"1.5.3.4"_s, 3, u"mnuConMPSEis"_s, u"1.5.3.4-. Produtos sem Seqüência de Produção"_s, u"frmConMPSEis"_s, u"1534"_s, A::Padrao},
        {u"1.5.3.5"_s, 3, u"mnuConMPSEic"_s, u"1.5.3.5-. Entregas no MSV não criticas"_s, u"frmConMPSEic"_s, u"1535"_s, A::Padrao},
        {u"1.5.4"_s, 2, u"mnuMPSConEst"_s, u"1.5.4-. Analise de &Estoque"_s, {}, u"154"_s, A::Submenu},
        {u"1.5.4.1"_s, 3, u"mnuMovMPSSep"_s, u"1.5.4.1-. Produtos com Estoque Critico"_s, u"frmMovMPSSep"_s, u"1541"_s, A::Padrao},
        {u"1.5.4.2"_s, 3, u"mnuMovMPSSes"_s, u"1.5.4.2-. Posição de Itens por Família"_s, u"frmMovMPSSes"_s, u"1542"_s, A::Padrao},
        {u"1.5.5"_s, 2, u"mnuMPSConAco"_s, u"1.5.5-. Ac&ompanhamento"_s, {}, u"155"_s, A::Submenu},
        {u"1.5.5.1"_s, 3, u"mnuConMPSPro"_s, u"1.5.5.1-. Posição Anual de Produção/Expedição "_s, u"frmConMPSPro"_s, u"1551"_s, A::Padrao},
        {u"1.5.5.2"_s, 3, u"mnuConMPSAte"_s, u"1.5.5.2-. Atendimento sobre Vendas Previstas"_s, u"frmConMPSAte"_s, u"1552"_s, A::Padrao},
        {u"1.5.5.3"_s, 3, u"mnuConMPSSum"_s, u"1.5.5.3-. Compara Estrutura Sumarizada x Eventos do MSV"_s, u"frmConMPSSum"_s, u"1553"_s, A::Padrao},
        {u"1.5.5.4"_s, 3, u"mnuConMPSSuT"_s, u"1.5.5.4-. Compara Estrutura x MRP"_s, u"frmConMPSSuT"_s, u"1554"_s, A::Padrao},
    };
    t += MenuComum();
    // The local table is moved or built in place on return, so its rows are not copied, and the
    // caller owns the result.
    return t;
}

} // namespace qor
