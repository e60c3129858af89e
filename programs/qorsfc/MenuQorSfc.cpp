/*
 * Builds the identity record and the menu table of the production-programming program. main passes
 * the identity to ExecutaPrograma, and DefinicaoQorSfc stores the table beside the catalogue that
 * RegistraFormsQorSfc fills. The two meet through the form names: a row here and a registration
 * there must carry the same text. Adding an entry therefore takes a row in this table and a line
 * in that function, and renaming a form means changing both. The functions keep no state between
 * calls.
 */
#include "programs/qorsfc/MenuQorSfc.h"
#include "common/formas/MenuComum.h"

using namespace Qt::Literals::StringLiterals;

namespace qor {

// Returns a new record on each call. The product name is display text with accents, while the
// application code is plain capitals, so the two aren't interchangeable. The version is held as
// three separate numbers, 2, 4 and 4, and not as one string.
ProgramaInfo InfoQorSfc()
{
    ProgramaInfo info;
    info.codigoAplicacao = u"QORSFC"_s;
    info.nomeProduto = u"QorP - Programação_de_Produção"_s;
    info.nomePrograma = u"QorSfc"_s;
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
        {u"3.1"_s, 1, u"mnuSFCSfc"_s, u"3.1-. &Programação da Produção"_s, {}, u"31"_s, A::Submenu},
        {u"3.1.1"_s, 2, u"mnuMovSFCSfo"_s, u"3.1.1-. Programação da Produção por Operação no Subcentro"_s, u"frmMovSFCSfo"_s, u"311"_s, A::Padrao},
        {u"3.1.2"_s, 2, u"mnuMovSFCCop"_s, u"3.1.2-. Adequação de Novas Ordens de Produção"_s, u"frmMovSFCCop"_s, u"312"_s, A::Padrao},
        {u"3.1.3"_s, 2, u"mnuMovSFCRop"_s, u"3.1.3-. Recalcula datas das operações pela demanda"_s, u"frmMovSFCRop"_s, u"313"_s, A::Padrao},
        Separador(u"mnu31"_s, 2),
        {u"3.2"_s, 1, u"mnuSFCMov"_s, u"3.2-. &Movimento"_s, {}, u"32"_s, A::Submenu},
        {u"1.3.1.1"_s, 2, u"mnuMovMPSSeq"_s, u"1.3.1.1-. Seqüência de Produto no Sbct."_s, u"frmMovMPSSeq"_s, u"131"_s, A::Padrao, u"1311"_s},
        {u"3.2.2"_s, 2, u"mnuMovSFCTurnos"_s, u"3.2.2-. Manutenção de Turnos "_s, u"frmMovSFCTurnos"_s, u"322"_s, A::Padrao},
        {u"3.2.3"_s, 2, u"mnuMovSFCPsub"_s, u"3.2.3-. Altera Subcentro"_s, u"frmMovSFCPsub"_s, u"323"_s, A::Padrao},
        {u"3.2.4"_s, 2, u"mnuMovSFCSes"_s, u"3.2.4-. Tempo de Preparação entre Produtos"_s, u"frmMovSFCSes"_s, u"324"_s, A::Padrao},
        {u"3.2.5"_s, 2, u"mnuMovSFCEop"_s, u"3.2.5-. Efetivar/Desefetivar Ordens de Produção"_s, u"frmMovSFCEop"_s, u"325"_s, A::Padrao},
        {u"3.2.6"_s, 2, u"mnuMovSFCOpfA"_s, u"3.2.6-. Altera Data\\hora das operações da FO"_s, u"frmMovSFCOpfA"_s, u"326"_s, A::Padrao},
        {u"3.2.7"_s, 2, u"mnuMovSFCOPd"_s, u"3.2.7-. Altera Ordem de Produção"_s, u"frmMovSFCOPd"_s, u"327"_s, A::Padrao},
        Separador(u"mnu2"_s, 2),
        {u"3.3"_s, 1, u"mnuSFCCon"_s, u"3.3-. &Consultas"_s, {}, u"33"_s, A::Submenu},
        {u"3.3.1"_s, 2, u"mnuMovSFCCmo"_s, u"3.3.1-. Capacidade Prod. no Subcentro"_s, u"frmMovSFCCmo"_s, u"331"_s, A::Padrao},
        {u"3.3.2"_s, 2, u"mnuMovSFCRqs"_s, u"3.3.2-. Ocupação Centro de Trabalho/Subcentro no Período"_s, u"frmMovSFCRqs"_s, u"332"_s, A::Padrao},
        {u"3.3.3"_s, 2, u"mnuSFCConPlano"_s, u"3.3.3-. &Analise do Plano de Produção"_s, {}, u"333"_s, A::Submenu},
        {u"3.3.3.1"_s, 3, u"mnuMovSFCPoo"_s, u"3.3.3.1-. Plano de Produção"_s, u"frmMovSFCPoo"_s, u"3331"_s, A::Padrao},
        {u"3.3.3.2"_s, 3, u"mnuMovSFCPos"_s, u"3.3.3.2-. Plano de Produção por Operação"_s, u"frmMovSFCPos"_s, u"3332"_s, A::Padrao},
        {u"3.3.3.3"_s, 3, u"mnuMovSFCPox"_s, u"3.3.3.3-. Plano de Produção Explodido"_s, u"frmMovSFCPox"_s, u"3333"_s, A::Padrao},
        {u"3.3.3.4"_s, 3, u"mnuMovSFCPoT"_s, u"3.3.3.4-. Plano de Produção Explodido/Turnos"_s, u"frmMovSFCPoT"_s, u"3334"_s, A::Padrao},
        {u"3.3.3.5"_s, 3, u"mnuMovSFCPxd"_s, u"3.3.3.5-. Plano de Produção Explodido/Diário"_s, u"frmMovSFCPxd"_s, u"3335"_s, A::Padrao},
        {u"3.3.3.6"_s, 3, u"mnuMovSFCPoi"_s, u"3.3.3.6-. Plano de Produção Implodido"_s, u"frmMovSFCPoi"_s, u"3336"_s, A::Padrao},
        {u"3.3.3.7"_s, 3, u"mnuMovSFCPok"_s, u"3.3.3.7-. Plano de Produção por Operação - Kanban"_s, u"frmMovSFCPok"_s, u"3337"_s, A::Padrao},
        {u"3.3.3.8"_s, 3, u"mnuMovSFCPpo"_s, u"3.3.3.8-. Plano de Produção por Op"_s, u"frmMovSFCPpo"_s, u"3338"_s, A::Padrao},
        Separador(u"mnu333"_s, 3),
        {u"3.3.4"_s, 2, u"mnuSFCConAcoPr"_s, u"3.3.4-. Acompanhamento da &Produção"_s, {}, u"334"_s, A::Submenu},
        {u"3.3.4.1"_s, 3, u"mnuMovSFCRps"_s, u"3.3.4.1-. Resumo por Período e Subcentro"_s, u"frmMovSFCRps"_s, u"3341"_s, A::Padrao},
        {u"3.3.4.2"_s, 3, u"mnuMovSFCPoc"_s, u"3.3.4.2-. Produção por Família de Materiais"_s, u"frmMovSFCPoc"_s, u"3342"_s, A::Padrao},
        {u"3.3.4.3"_s, 3, u"mnuMovSFCPoa"_s, u"3.3.4.3-. Produção por Aplicação"_s, u"frmMovSFCPoa"_s, u"3343"_s, A::Padrao},
        {u"3.3.4.4"_s, 3, u"mnuConSFCOpr"_s, u"3.3.4.4-. Performance Anual de Ordens de Produção"_s, u"frmConSFCOpr"_s, u"3344"_s, A::Padrao},
        {u"3.3.4.5"_s, 3, u"mnuMovSFCPop"_s, u"3.3.4.5-. Ordens de Produção Explodidas"_s, u"frmMovSFCPop"_s, u"3345"_s, A::Padrao},
        {u"3.3.4.6"_s, 3, u"mnuMovSFCPod"_s, u"3.3.4.6-. Produção por Família de Materiais - Mensal"_s, u"frmMovSFCPod"_s, u"3346"_s, A::Padrao},
        {u"3.3.4.7"_s, 3, u"mnuConSFCRop"_s, u"3.3.4.7-. Resumo de Ordens de Produção"_s, u"frmConCPRRop"_s, u"3347"_s, A::Padrao},
        Separador(u"mnu334"_s, 3),
        {u"3.3.5"_s, 2, u"mnuSFCConAcoAp"_s, u"3.3.5-. Acompanhamento de &OP com Apontamento"_s, {}, u"335"_s, A::Submenu},
        {u"3.3.5.1"_s, 3, u"mnuMovSFCWip"_s, u"3.3.5.1-. OP em Processo com Apontamento"_s, u"frmMovSFCWip"_s, u"3351"_s, A::Padrao},
        {u"3.3.5.2"_s, 3, u"mnuMovSFCPoh"_s, u"3.3.5.2-. Produção/Hora por Família de Materiais"_s, u"frmMovSFCPoh"_s, u"3352"_s, A::Padrao},
        {u"3.3.5.3"_s, 3, u"mnuMovSFCPoe"_s, u"3.3.5.3-. Consulta OPs em Espera"_s, u"frmMovSFCPoe"_s, u"3353"_s, A::Padrao},
        {u"3.3.5.4"_s, 3, u"mnuMovSFCPohS"_s, u"3.3.5.4-. Comparativo de horas por Subcentro/Operação"_s, u"frmMovSFCPohS"_s, u"3354"_s, A::Padrao},
        Separador(u"mnu335"_s, 3),
        Separador(u"mnu3"_s, 2),
    };
    // The common rows follow the last separator, mnu3. A further area 3 entry has to go into the
    // list above, below its own submenu and before the separator that ends it, or it changes its
    // place in the tree.
    t += MenuComum();
    return t;
}

} // namespace qor
