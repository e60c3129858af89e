// Description look-ups and item balances.

#include "common/sessao/MostraErro.h"
#include "Apoio.h"

#include "common/planejamento/ModEspMPS.h"
#include "common/base/Sql.h"

#include <gtest/gtest.h>

using namespace qor;
using namespace qor::teste;
namespace E = qor::ModEspMPS;

namespace {

// Twenty blanks are what the buyer and planner name look-ups give for an unknown code, and what
// the buyer look-up still gives when its query fails. The description look-ups tested here give an
// empty string instead, so the two kinds of "not found" can't be swapped.
const QString k20 = QString(20, QLatin1Char(' '));

// Fills the code tables that both Consultas tests read. Several rows are near twins that differ in
// one key column, so a look-up that ignores that column returns the wrong text rather than none.
void Cadastros(BancoTeste& t)
{
    t.insere(S("GRLAPROC"), {{S("APROC_CODIGO"), S("F")}, {S("APROC_DESCRICAO"), S("Fabricado")}});
    // The code exists but its description is null. That differs from an unknown code: both return
    // an empty string, but this one also records a failure, which DescricaoNulaEFalhaComMensagem
    // expects.
    t.insere(S("GRLAPROC"), {{S("APROC_CODIGO"), S("N")}, {S("APROC_DESCRICAO"), QVariant()}});
    // The blanks on both sides are deliberate: DescricaoItem is expected to return the text
    // trimmed.
    t.insere(S("ENGAITCD"), {{S("AITCD_COD_ITEM"), S("ITEM")}, {S("AITCD_DESCRICAO"), S("  Parafuso sextavado  ")}});
    // The text has 27 characters, longer than the 15 that the short form keeps. With "R" the whole
    // text comes back; with "A" or an empty option it is cut to "Aço carbono lam". The ç counts as
    // one character, so the cut is by characters and not by UTF-8 bytes.
    t.insere(S("GRLACOMC"), {{S("ACOMC_COD_COMC"), S("FAM")}, {S("ACOMC_DESCR_COMC"), S("Aço carbono laminado a frio")}});
    t.insere(S("GRLAFAVE"), {{S("AFAVE_CODIGO"), S("FV")}, {S("AFAVE_DESCRICAO"), S("Linha pesada")}});
    t.insere(S("GRLAMATR"), {{S("AMATR_MATRICULA"), S("JOAO")}, {S("AMATR_EMAIL"), S("joao@planta")}});
    // JOAO is registered under CMPR here and under PLNJ in the next row, with different short
    // names. "João S" from the buyer look-up and "João P" from the planner look-up show that each
    // filters by its own table.
    t.insere(S("GRLATABS"), {{S("ATABS_TABELA"), S("CMPR")}, {S("ATABS_CODIGO_ALFA"), S("JOAO")},
                             {S("ATABS_DESC_ABREV"), S("João S")}});
    t.insere(S("GRLATABS"), {{S("ATABS_TABELA"), S("PLNJ")}, {S("ATABS_CODIGO_ALFA"), S("JOAO")},
                             {S("ATABS_DESC_ABREV"), S("João P")}});
    t.insere(S("GRLAAPLC"), {{S("AAPLC_CODIGO"), S("APL")}, {S("AAPLC_DESCRICAO"), S("Estoque")}});
    t.insere(S("GRLAATIV"), {{S("AATIV_EMPRESA"), S("01")}, {S("AATIV_UNIDADE"), S("UN01")}, {S("AATIV_CODIGO"), S("PREP")},
                             {S("AATIV_DESCRICAO"), S("Preparação")}, {S("AATIV_ABREVIADA"), S("Prep")}});
    t.insere(S("GRLASBCT"), {{S("EMPRESA"), S("01")}, {S("SUBCENTRO"), S("SC1")}, {S("DESC_SUBCENTRO"), S("Prensas")}});
    t.insere(S("GRLASBCT"), {{S("EMPRESA"), S("02")}, {S("SUBCENTRO"), S("SC2")}, {S("DESC_SUBCENTRO"), S("Tornos")}});
    // The stored code has 01 in front of Q1, while the look-up is called with Q1 alone and must
    // still find the row.
    t.insere(S("GRLATABS"), {{S("ATABS_TABELA"), S("QUAL")}, {S("ATABS_CODIGO_ALFA"), S("01Q1")},
                             {S("ATABS_DESCRICAO"), S("Soldador")}});
}

} // namespace

// Checks found, cut, foreign and unknown codes in one table of cases. The look-ups run while the
// array is being initialised, before the loop starts, so the message recorder has to be declared
// above it.
TEST(Consultas, DescricoesPorCodigo)
{
    BancoTeste t;
    Cadastros(t);
    Contexto& c = t.ctx();
    MensagensGravadas m;
    struct Caso {
        QString obtido, esperado;
    } casos[] = {
        {E::DescricaoProcedencia(c, S("F")), S("Fabricado")},
        {E::DescricaoItem(c, S("ITEM")), S("Parafuso sextavado")},
        {E::DescricaoFamiliaMaterial(c, S("FAM"), S("R")), S("Aço carbono laminado a frio")},
        {E::DescricaoFamiliaMaterial(c, S("FAM"), S("A")), S("Aço carbono lam")},
        {E::DescricaoFamiliaMaterial(c, S("FAM"), S("")), S("Aço carbono lam")},
        {E::DescricaoFamiliaVendas(c, S("FV"), S("R")), S("Linha pesada")},
        {E::InfoComprador(c, S("JOAO"), S("N")), S("João S")},
        {E::InfoComprador(c, S("JOAO"), S("E")), S("joao@planta")},
        {E::InfoPlanejador(c, S("JOAO"), S("N")), S("João P")},
        {E::DescricaoAplicacao(c, S("APL")), S("Estoque")},
        {E::DescricaoAtividade(c, S("01"), S("UN01"), S("PREP"), S("A")), S("Prep")},
        {E::DescricaoAtividade(c, S("01"), S("UN01"), S("PREP"), S("D")), S("Preparação")},
        {E::DescricaoAtividade(c, S("02"), S("UN01"), S("PREP"), S("A")), QString()},
        {E::DescricaoSubcentro(c, S("SC1")), S("Prensas")},
        {E::DescricaoSubcentro(c, S("SC2")), QString()}, // another company's subcentre
        {E::DescricaoQualificacao(c, S("Q1")), S("Soldador")},
        // Unknown codes, and a code with an apostrophe: the empty value and no message.
        {E::DescricaoProcedencia(c, S("X")), QString()},
        {E::DescricaoItem(c, S("O'BRIEN")), QString()},
        {E::DescricaoAplicacao(c, S("O'BRIEN")), QString()},
        {E::InfoComprador(c, S("NINGUEM"), S("N")), k20},
        {E::InfoPlanejador(c, S("O'BRIEN"), S("N")), k20},
        {E::DescricaoQualificacao(c, S("Q9")), QString()},
    };
    int i = 0;
    for (const Caso& k : casos)
        EXPECT_EQ(k.obtido, k.esperado) << "caso " << i++;
    EXPECT_TRUE(m.caixas().isEmpty());
}

// Separates three outcomes that return an empty or blank value: a null description and a failed
// buyer query each leave a message, while a failed item query leaves none.
TEST(Consultas, DescricaoNulaEFalhaComMensagem)
{
    BancoTeste t;
    Cadastros(t);
    MensagensGravadas m;
    EXPECT_EQ(E::DescricaoProcedencia(t.ctx(), S("N")), QString());
    EXPECT_TRUE(m.caixas().isEmpty()); // recorded, shown by the screen
    // A failed look-up only records its message; this call is what turns it into a box. Without it
    // the list would still be empty at the next check.
    MostraFalhas(t.ctx());
    // ASSERT rather than EXPECT, because the next line reads element 0 and must not run on an
    // empty list.
    ASSERT_EQ(m.caixas().size(), 1);
    EXPECT_TRUE(m.caixas().at(0).texto.contains(S("Erro obtendo informações da procedência: N")));

    // Removing the view makes the buyer query itself fail. The caller gets the same twenty blanks
    // as for an unknown code, so the recorded message is the only sign of the difference.
    t.bd().executa(S("DROP VIEW VIEWDETMATR"));
    EXPECT_EQ(E::InfoComprador(t.ctx(), S("JOAO"), S("N")), k20);
    MostraFalhas(t.ctx());
    // The list keeps growing over the test: one box from the null description plus one from the
    // buyer. A total of 2 also shows that the second MostraFalhas did not show the first failure
    // again.
    ASSERT_EQ(m.caixas().size(), 2);
    EXPECT_TRUE(m.caixas().at(1).texto.contains(S("Erro obtendo informações do comprador: JOAO")));
    t.bd().executa(S("DROP VIEW VIEWDETALHEITEM"));
    EXPECT_EQ(E::DescricaoItem(t.ctx(), S("ITEM")), QString()); // silent
    // False means there was nothing to show, so the failed item look-up recorded nothing and the
    // count stays at 2.
    EXPECT_FALSE(MostraFalhas(t.ctx()));
    EXPECT_EQ(m.caixas().size(), 2);
}

// ---- Balances --------------------------------------------------------------------------------

TEST(Saldos, EstoqueConformeALocalizacao)
{
    // The quantities are powers of ten, so the digits of a total tell which locations were
    // counted: 101 is L1 and L3, 11 is L1 and L2. The 5 held in the other unit would show up in
    // the last digit.
    BancoTeste t;
    auto local = [&](const char* loc, const char* status, const char* bloq, const char* bloqMrp) {
        t.insere(S("GRLALOCA"), {{S("ALOCA_EMPRESA"), S("01")}, {S("ALOCA_UNIDADE"), S("UN01")},
                                 {S("ALOCA_LOCALIZACAO"), S(loc)}, {S("ALOCA_STATUS"), S(status)},
                                 {S("ALOCA_BLOQUEADO"), S(bloq)}, {S("ALOCA_BLOQUEIO_MRP"), S(bloqMrp)}});
    };
    auto estoque = [&](const char* unidade, const char* loc, double qtd) {
        t.insere(S("ADMAESTQ"), {{S("AESTQ_EMPRESA"), S("01")}, {S("AESTQ_UNIDADE"), S(unidade)},
                                 {S("AESTQ_COD_ITEM"), S("ITEM")}, {S("AESTQ_LOCALIZACAO"), S(loc)},
                                 {S("AESTQ_QTD_ESTOQUE"), qtd}});
    };
    local("L1", "A", "N", "N");
    local("L2", "A", "S", "N");
    local("L3", "A", "N", "S");
    local("L4", "I", "N", "N");
    estoque("UN01", "L1", 1);
    estoque("UN01", "L2", 10);
    estoque("UN01", "L3", 100);
    estoque("UN01", "L4", 1000);  // inactive location
    estoque("UN01", "L9", 10000); // location not registered
    estoque("UN02", "L1", 5);     // another unit
    // DC leaves out L2, whose ALOCA_BLOQUEADO is S, and keeps L3: 1 + 100. DM does the reverse,
    // leaving out L3 for its ALOCA_BLOQUEIO_MRP: 1 + 10. Any other code, such as XX, applies
    // neither filter and gives 1 + 10 + 100.
    EXPECT_DOUBLE_EQ(E::CalculaSaldoEstoque(t.ctx(), S("ITEM"), S("DC")), 101);
    EXPECT_DOUBLE_EQ(E::CalculaSaldoEstoque(t.ctx(), S("ITEM"), S("DM")), 11);
    EXPECT_DOUBLE_EQ(E::CalculaSaldoEstoque(t.ctx(), S("ITEM"), S("XX")), 111);
    // An item without stock rows gives zero.
    EXPECT_DOUBLE_EQ(E::CalculaSaldoEstoque(t.ctx(), S("OUTRO"), S("DC")), 0);
}

TEST(Saldos, PeriodoAbertoDeCadaLado)
{
    BancoTeste t;
    // The quantities 1, 2 and 4 give a different sum for every choice of dates, so a total names
    // the rows that were counted. The same three go into four tables, letting one list of periods
    // serve four calculations.
    for (const auto& [data, qtd] : {std::pair{"20250101", 1.0}, {"20250115", 2.0}, {"20250201", 4.0}}) {
        t.insere(S("ADMANRTR"), {{S("ANRTR_EMPRESA"), S("01")}, {S("ANRTR_COD_ITEM"), S("ITEM")},
                                 {S("ANRTR_DATA"), S(data)}, {S("ANRTR_QTD_ESTOQUE"), qtd}});
        // Sales movements are stored as negative stock quantities, and the calculation keeps that
        // sign; hence the expected value below is the negated total.
        t.insere(S("VNDANFTR"), {{S("ANFTR_EMPRESA"), S("01")}, {S("ANFTR_UNIDADE"), S("UN01")}, {S("ANFTR_COD_ITEM"), S("ITEM")},
                                 {S("ANFTR_DATA"), S(data)}, {S("ANFTR_QTD_ESTOQUE"), -qtd}});
        t.insere(S("CPRAOPTR"), {{S("AOPTR_EMPRESA"), S("01")}, {S("AOPTR_UNIDADE"), S("UN01")}, {S("AOPTR_COD_ITEM"), S("ITEM")},
                                 {S("AOPTR_DATA"), S(data)}, {S("AOPTR_QTD_ESTOQUE"), qtd}});
        t.insere(S("PLNAEVEN"), {{S("AEVEN_EMPRESA"), S("01")}, {S("AEVEN_UNIDADE"), S("UN01")},
                                 {S("AEVEN_NUM_EVENTO"), S(data)}, {S("AEVEN_COD_ITEM"), S("ITEM")},
                                 {S("AEVEN_DAT_ENT_P"), S(data)}, {S("AEVEN_QTD_NEC"), qtd}});
    }
    // Dated 20250101, this row falls in the periods that are open at the start. If it were
    // counted, the total for no limits would be 7 - 50 = -43.
    t.insere(S("PLNAEVEN"), {{S("AEVEN_EMPRESA"), S("01")}, {S("AEVEN_UNIDADE"), S("UN01")}, {S("AEVEN_NUM_EVENTO"), S("NEG")},
                             {S("AEVEN_COD_ITEM"), S("ITEM")}, {S("AEVEN_DAT_ENT_P"), S("20250101")}, {S("AEVEN_QTD_NEC"), -50.0}});
    struct Caso {
        const char* ini;
        const char* fim;
        double total;
    } casos[] = {{"", "", 7}, {"20250110", "", 6}, {"", "20250115", 3}, {"  ", "20250131", 3}, {"20250102", "20250114", 0}};
    for (const Caso& c : casos) {
        EXPECT_DOUBLE_EQ(E::CalculaQtdRecebida(t.ctx(), S("ITEM"), S(c.ini), S(c.fim)), c.total) << c.ini << "-" << c.fim;
        EXPECT_DOUBLE_EQ(E::CalculaQtdVendida(t.ctx(), S("ITEM"), S(c.ini), S(c.fim)), -c.total);
        EXPECT_DOUBLE_EQ(E::CalculaQtdProduzida(t.ctx(), S("ITEM"), S(c.ini), S(c.fim)), c.total);
        EXPECT_DOUBLE_EQ(E::CalculaNecessidade(t.ctx(), S("ITEM"), S(c.ini), S(c.fim)), c.total); // negative need left out
    }
}

TEST(Saldos, ProducaoECompras)
{
    BancoTeste t;
    auto ordem = [&](const char* op, double fabricar, double fabricado, const char* termino) {
        t.insere(S("CPRAOPSF"), {{S("AOPSF_EMPRESA"), S("01")}, {S("AOPSF_UNIDADE"), S("UN01")}, {S("AOPSF_NUM_OP"), S(op)},
                                 {S("AOPSF_COD_ITEM"), S("ITEM")}, {S("AOPSF_DATA_NEC"), S("20250110")},
                                 {S("AOPSF_DATA_TER"), S(termino)}, {S("AOPSF_QTD_FABRICAR"), fabricar},
                                 {S("AOPSF_QTD_FABRICAD"), fabricado}});
    };
    ordem("1", 10, 4, "00000000");
    ordem("2", 10, 12, "00000000"); // more made than ordered
    ordem("3", 10, 0, "20250105");  // ended
    // Order 1 leaves 10 - 4 = 6. Order 2 must add nothing: letting its -2 through would give 4.
    // Order 3 would add 10 if its end date were ignored.
    EXPECT_DOUBLE_EQ(E::CalculaSaldoProducao(t.ctx(), S("ITEM"), S(""), S("")), 6);

    // The requisition line carries the item, and the instalment in SUPARCPC carries the date and
    // quantities, so both rows with the same RC are needed. It leaves 10 - 4 = 6 open.
    t.insere(S("SUPARCCD"), {{S("ARCCD_EMPRESA"), S("01")}, {S("ARCCD_UNIDADE"), S("UN01")}, {S("ARCCD_RC"), S("RC1")},
                             {S("ARCCD_COD_ITEM"), S("ITEM")}});
    t.insere(S("SUPARCPC"), {{S("ARCPC_EMPRESA"), S("01")}, {S("ARCPC_UNIDADE"), S("UN01")}, {S("ARCPC_RC"), S("RC1")},
                             {S("ARCPC_PARCELA"), S("01")}, {S("ARCPC_DATA_NEC"), S("20250110")},
                             {S("ARCPC_QNT_REQ"), 10.0}, {S("ARCPC_QNT_ATENDIDA"), 4.0}});
    t.insere(S("SUPAOCIT"), {{S("AOCIT_EMPRESA"), S("01")}, {S("AOCIT_UNIDADE"), S("UN01")}, {S("AOCIT_TIPO_OC"), S("N")},
                             {S("AOCIT_OC"), S("OC1")}, {S("AOCIT_LINHA_OC"), S("001")}, {S("AOCIT_ITEM"), S("ITEM")}});
    // Adds an instalment of purchase order OC1, whose item comes from the SUPAOCIT row above. A
    // closing date of eight zeros means still open; any open balance is ordered less received, 8 -
    // 3 = 5 for the first one.
    auto parcela = [&](const char* p, const char* prev, const char* fech, double enc, double rec) {
        t.insere(S("SUPAOCPC"), {{S("AOCPC_EMPRESA"), S("01")}, {S("AOCPC_UNIDADE"), S("UN01")}, {S("AOCPC_TIPO_OC"), S("N")},
                                 {S("AOCPC_OC"), S("OC1")}, {S("AOCPC_LINHA_OC"), S("001")}, {S("AOCPC_PARCELA"), S(p)},
                                 {S("AOCPC_DATA_PREV"), S(prev)}, {S("AOCPC_DATA_FECH"), S(fech)},
                                 {S("AOCPC_QNT_ENC"), enc}, {S("AOCPC_QNT_REC"), rec}});
    };
    parcela("01", "20250110", "00000000", 8, 3);
    parcela("02", "20250110", "20250111", 100, 0); // closed, although short
    parcela("03", "20250301", "00000000", 20.5, 0); // outside the period below
    EXPECT_DOUBLE_EQ(E::CalculaSaldoCompras(t.ctx(), S("ITEM"), S("20250101"), S("20250131")), 6 + 5);
    EXPECT_DOUBLE_EQ(E::CalculaSaldoCompras(t.ctx(), S("ITEM"), S(""), S("")), 6 + 5 + 20.5);
    // No requisition in the period: the first partial sum is null, the fraction of the second stays.
    EXPECT_DOUBLE_EQ(E::CalculaSaldoCompras(t.ctx(), S("ITEM"), S("20250301"), S("20250331")), 20.5);
}

TEST(Saldos, VendasQuatroFontesEAtraso)
{
    BancoTeste t;
    // The totals below have fractions such as 0.25, and they must come out intact with a comma as
    // the session's decimal separator.
    t.ctx().gSepDecimal = S(",");
    t.insere(S("VNDAPEIT"), {{S("APEIT_EMPRESA"), S("01")}, {S("APEIT_UNIDADE"), S("UN01")}, {S("APEIT_PEDIDO"), S("P1")},
                             {S("APEIT_LINHA"), S("01")}, {S("APEIT_COD_ITEM"), S("ITEM")}});
    // Allows status L for the forecast. Without this row the L instalments would have no
    // permission, just as instalment 02 has none for S.
    t.insere(S("PermStatusP"), {{S("CODIGOEMP"), S("01")}, {S("CODIGOUNIDADE"), S("UN01")}, {S("DOCUMENTO"), S("PED")},
                                {S("FUNCAO"), S("VNDPR")}, {S("STATUS"), S("L")}});
    // Every instalment has 2 delivered and 0.5 reserved, both taken off the quantity ordered: 10 -
    // 2.5 = 7.5 and 3 - 2.5 = 0.5.
    auto parcela = [&](const char* p, const char* prev, const char* status, double pedida) {
        t.insere(S("VNDAPEPC"), {{S("APEPC_EMPRESA"), S("01")}, {S("APEPC_UNIDADE"), S("UN01")}, {S("APEPC_PEDIDO"), S("P1")},
                                 {S("APEPC_LINHA"), S("01")}, {S("APEPC_PARCELA"), S(p)}, {S("APEPC_DATA_PREV"), S(prev)},
                                 {S("APEPC_STATUS"), S(status)}, {S("APEPC_QTD_PEDIDA"), pedida},
                                 {S("APEPC_QTD_ENTREGUE"), 2.0}, {S("APEPC_QTD_RESERVADA"), 0.5}});
    };
    parcela("01", "20250110", "L", 10);  // 7.5
    parcela("02", "20250110", "S", 100); // status not allowed for the forecast
    parcela("03", "20250110", "C", 100); // cancelled
    parcela("04", "20250120", "L", 3);   // 0.5, expected on the overdue date itself
    auto embarque = [&](const char* oe, const char* emissao, const char* status, double qtd) {
        t.insere(S("VNDAOECD"), {{S("EMPRESA"), S("01")}, {S("UNIDADE"), S("UN01")}, {S("NUMERO_OE"), S(oe)},
                                 {S("DATA_EMISSAO_OE"), S(emissao)}, {S("STATUS_OE"), S(status)}});
        t.insere(S("VNDAOEPC"), {{S("EMPRESA"), S("01")}, {S("UNIDADE"), S("UN01")}, {S("NUMERO_OE"), S(oe)},
                                 {S("NUMERO_PEDIDO"), S("P1")}, {S("LINHA_PEDIDO"), S("01")}, {S("QUANTIDADE_OE"), qtd}});
    };
    embarque("OE1", "20250110", " ", 4);
    embarque("OE2", "20250110", "F", 50);
    embarque("OE3", "20250120", "A", 0.25); // issued on the overdue date itself
    t.insere(S("GRLACOFI"), {{S("ACOFI_EMPRESA"), S("01")}, {S("ACOFI_UNIDADE"), S("UN01")}, {S("ACOFI_CODIGO"), S("5101")},
                             {S("ACOFI_ESTOQUE"), S("S")}});
    t.insere(S("GRLACOFI"), {{S("ACOFI_EMPRESA"), S("01")}, {S("ACOFI_UNIDADE"), S("UN01")}, {S("ACOFI_CODIGO"), S("5949")},
                             {S("ACOFI_ESTOQUE"), S("N")}});
    t.insere(S("VNDANFCD"), {{S("ANFCD_EMPRESA"), S("01")}, {S("ANFCD_UNIDADE"), S("UN01")}, {S("ANFCD_TIPO_NOTA"), S("S")},
                             {S("ANFCD_NUM_NOTA"), S("NF1")}, {S("ANFCD_DATA_EMISSAO"), S("20250110")},
                             {S("ANFCD_FLAG_NOTA"), S(" ")}});
    auto linha = [&](const char* l, const char* romaneio, const char* fiscal, double qtd) {
        t.insere(S("VNDANFLN"), {{S("ANFLN_EMPRESA"), S("01")}, {S("ANFLN_UNIDADE"), S("UN01")}, {S("ANFLN_TIPO_NOTA"), S("S")},
                                 {S("ANFLN_NUM_NOTA"), S("NF1")}, {S("ANFLN_LINHA_NOTA"), S(l)}, {S("ANFLN_PRODUTO"), S("ITEM")},
                                 {S("ANFLN_COD_FISCAL"), S(fiscal)}, {S("ANFLN_QTD_ENTR"), qtd},
                                 {S("ANFLN_TIPO_LINHA"), S("P")}, {S("ANFLN_USA_ROMANEI"), S(romaneio)}});
    };
    linha("001", "P", "5101", 3);
    linha("002", "P", "5949", 30); // does not move stock
    linha("003", "R", "5101", 999); // through the packing list: its own quantity counts
    t.insere(S("VNDANFRL"), {{S("ANFRL_EMPRESA"), S("01")}, {S("ANFRL_UNIDADE"), S("UN01")}, {S("ANFRL_TIPO_NOTA"), S("S")},
                             {S("ANFRL_NUM_NOTA"), S("NF1")}, {S("ANFRL_LINHA_NOTA"), S("003")}, {S("ANFRL_COD_ITEM"), S("ITEM")},
                             {S("ANFRL_QTD_ROMANEIO"), 2.0}, {S("ANFRL_USA_ESTOQUE"), S("S")}});
    MensagensGravadas m;
    EXPECT_DOUBLE_EQ(E::CalculaSaldoVendas(t.ctx(), S("ITEM"), S("20250101"), S("20250131")), 7.5 + 0.5 + 4 + 0.25 + 3 + 2);
    // Starting on 20250111 drops everything dated the 10th, the whole invoice included, and leaves
    // the two rows of the 20th.
    EXPECT_DOUBLE_EQ(E::CalculaSaldoVendas(t.ctx(), S("ITEM"), S("20250111"), S("")), 0.5 + 0.25);
    // Overdue means strictly before the given date, so the rows of 20250120 stay out here and come
    // in when the next call asks for the 21st. Invoice quantities are in neither total.
    EXPECT_DOUBLE_EQ(E::CalculaVendasAtraso(t.ctx(), S("S"), S("ITEM"), S("20250120")), 7.5 + 4);
    EXPECT_DOUBLE_EQ(E::CalculaVendasAtraso(t.ctx(), S(" "), S("ITEM"), S("20250121")), 7.5 + 0.5 + 4 + 0.25);
    // The unit comes from the context, not from an argument. Changing it affects every later call,
    // so this check comes last; UN02 has no sales rows and gives 0.
    t.ctx().gUnidade = S("UN02    ");
    EXPECT_DOUBLE_EQ(E::CalculaVendasAtraso(t.ctx(), S("S"), S("ITEM"), S("20250121")), 0);
    EXPECT_TRUE(m.caixas().isEmpty());
}
