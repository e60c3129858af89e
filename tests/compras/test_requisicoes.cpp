// Purchase requisitions of an item: the checks of a new requisition, the need date and the
// quantity, the numbering and writing of a new requisition in one unit of work, instalments
// added by two users, and a change of an approved requisition.

#include "compras/PlantaCompras.h"

#include "common/planejamento/ModBloqueio.h"
#include "mps/compras/Requisicoes.h"
#include "platform/Db.h"

#include <gtest/gtest.h>

using namespace qor;
using namespace qor::teste;
namespace R = qor::ModRequisicao;

namespace {

// A valid instalment of item C without requisition or instalment number. Left like that it is
// numbered on writing; tests that add to an existing requisition fill in both fields themselves.
R::Parcela Nova(const PlantaCompras& p, double qtd = 10)
{
    R::Parcela n;
    n.item = S("C");
    n.dataNecessidade = p.ymd(20);
    n.quantidade = qtd;
    n.aplicacao = S("ESTOQUE");
    return n;
}

// Text columns can come back filled up with blanks, so values are trimmed before they are compared
// with short literals.
QString Texto(BancoTeste& b, const QString& sql) { return b.valor(sql).toString().trimmed(); }

} // namespace

TEST(Requisicao, NumerosDigitados)
{
    // The same input goes through both functions: ten digits for the requisition and two for the
    // instalment, zeros in front and outer blanks dropped. An empty field gives the same zeros as
    // a typed "0".
    const struct {
        const char* digitado;
        const char* rc;
        const char* parcela;
    } casos[] = {{"7", "0000000007", "07"}, {"0", "0000000000", "00"}, {" 12 ", "0000000012", "12"}, {"", "0000000000", "00"}};
    for (const auto& k : casos) {
        EXPECT_EQ(R::NumeroRC(S(k.digitado)), S(k.rc)) << k.digitado;
        EXPECT_EQ(R::NumeroParcela(S(k.digitado)), S(k.parcela)) << k.digitado;
    }
}

TEST(Requisicao, ChecagemDaNovaRecusaNaOrdem)
{
    {
        PlantaCompras p;
        // On the untouched fixture all checks pass. This is the baseline that makes each refusal
        // below attributable to the one thing its case breaks.
        const R::NovaRequisicao n = R::ConfereNovaRequisicao(p.c, S("C"), QString());
        EXPECT_TRUE(n.recusa.isEmpty()) << n.recusa.toStdString();
        EXPECT_EQ(n.aplicacao, S("ESTOQUE        ")); // the unit's stock application when blank
        EXPECT_EQ(n.requisitante.trimmed(), S("PCP"));
        EXPECT_EQ(n.comprador.trimmed(), S("CARLOS"));
        EXPECT_FALSE(n.aplicacaoEncerrada);
    }
    // Each case pairs a statement that damages the fixture with the refusal it must lead to. The
    // "SELECT 1" entries damage nothing: there the application passed in is what gets refused.
    const struct {
        const char* estraga;
        const char* aplicacao;
        const QString& recusa;
    } casos[] = {
        {"DELETE FROM CSTADCIT", "", R::kMsgSemInfoFiscal},
        {"UPDATE GRLASTDC SET ASTDC_INATIVO = 'S'", "", R::kMsgStatusInativo},
        {"DELETE FROM GRLADEST", "", R::kMsgDestinoInvalido},
        {"DELETE FROM GRLATABS WHERE ATABS_TABELA = 'CMPR'", "", R::kMsgCompradorInvalido},
        {"DELETE FROM GRLAPLCO", "", R::kMsgContaInvalida},
        {"DELETE FROM GRLACLFI", "", R::kMsgClassFiscalInvalida},
        {"UPDATE GRLAMATR SET AMATR_ORGAO = 'VENDAS' WHERE AMATR_MATRICULA = 'TESTE'", "", R::kMsgRequisitanteInvalido},
        {"DELETE FROM GRLAAPDT WHERE AAPDT_APLICACAO = 'ESTOQUE'", "", R::kMsgAplicacaoNaoCadastrada},
        {"SELECT 1", "SEMRC", R::kMsgAplicacaoSemRC},
        {"SELECT 1", "NENHUMA", R::kMsgAplicacaoNaoCadastrada},
    };
    PlantaCompras p;
    for (const auto& k : casos) {
        plat::Transacao t(p.b.bd()); // rolled back: each case breaks one thing only
        // A SELECT is only a placeholder here and is not sent to the database.
        if (!QString::fromLatin1(k.estraga).startsWith(S("SELECT")))
            p.b.bd().executa(S(k.estraga));
        // The message itself is compared, so a case fails when some other check refuses first.
        EXPECT_EQ(R::ConfereNovaRequisicao(p.c, S("C"), S(k.aplicacao)).recusa, k.recusa) << k.estraga;
    }
}

TEST(Requisicao, DataDeNecessidade)
{
    PlantaCompras p;
    // OBRA is an application with a closing date, unlike the stock application. Its date, as
    // returned here, feeds the closed cases of the table.
    const R::NovaRequisicao obra = R::ConfereNovaRequisicao(p.c, S("C"), S("OBRA"));
    ASSERT_TRUE(obra.recusa.isEmpty());
    ASSERT_TRUE(obra.aplicacaoEncerrada);
    QDate sabado = p.hoje.addDays(5);
    // Qt numbers Saturday as 6. Starting five days ahead keeps the date clear of today, so the
    // refusal comes from the non-working day and not from the period check.
    while (sabado.dayOfWeek() != 6)
        sabado = sabado.addDays(1);
    const QDate encerramento = p.dia(10);
    QDate depois = encerramento.addDays(1);
    // Moves on past Saturday and Sunday; otherwise the non-working-day check could answer in place
    // of the closing-date check.
    while (depois.dayOfWeek() > 5)
        depois = depois.addDays(1);
    const QString fmt = S("ddMMyyyy");
    // An empty refusal means the date is accepted. "31022030" has eight digits but is 31 February,
    // so it fails as a date and not as a blank. The last case uses the same day that passes for an
    // open application and is refused only because the application is closed while its closing
    // date is all zeros.
    const struct {
        QString data;
        bool encerrada;
        QString encerramento;
        QString recusa;
    } casos[] = {
        {QString(), false, QString(), R::kMsgDataBranco},
        {S("31022030"), false, QString(), R::kMsgDataInvalida},
        {p.hoje.toString(fmt), false, QString(), R::kMsgDataForaPeriodo},
        {sabado.toString(fmt), false, QString(), R::kMsgDataImprodutiva},
        {p.dmy(20), false, QString(), QString()},
        {p.dia(20).toString(S("ddMMyy")), false, QString(), QString()}, // six digits widened
        {depois.toString(fmt), true, obra.encerramento, QString()},
        {encerramento.toString(fmt), true, obra.encerramento,
         S("Aplicação encerrada para esta data. Data de encerramento: ") + encerramento.toString(S("dd/MM/yyyy")) +
             S(". Corrija e tente novamente.")},
        {p.dmy(20), true, S("00000000"), R::kMsgAplicacaoEncerradaSemData},
    };
    for (const auto& k : casos)
        EXPECT_EQ(R::ConfereDataNecessidade(p.c, k.data, k.encerrada, k.encerramento), k.recusa) << k.data.toStdString();
}

TEST(Requisicao, Quantidade)
{
    R::ItemRequisicao item;
    // With lot and multiple both 5, a quantity of 7 breaks only the multiple, while 3 breaks both
    // and must give the two warnings in this order.
    item.loteEconomico = 5;
    item.multiplo = 5;
    // A refusal stops the entry; warnings come with an empty refusal and let it through. The
    // quantity has to be greater than the attended one: 4 against 4 is refused, 10 against 4
    // passes.
    const struct {
        std::optional<double> qtd;
        double atendida;
        QString recusa;
        QStringList avisos;
    } casos[] = {
        {std::nullopt, 0, R::kMsgQuantidadeInvalida, {}},
        {0.0, 0, R::kMsgQuantidadeInvalida, {}},
        {4.0, 4, R::kMsgQuantidadeInvalida, {}}, // equal to the attended quantity
        {7.0, 0, QString(), {R::kMsgNaoMultipla}},
        {3.0, 0, QString(), {R::kMsgMenorLoteEconomico, R::kMsgNaoMultipla}},
        {10.0, 4, QString(), {}},
    };
    for (const auto& k : casos) {
        const auto r = R::ConfereQuantidade(k.qtd, k.atendida, item);
        EXPECT_EQ(r.recusa, k.recusa);
        EXPECT_EQ(r.avisos, k.avisos);
    }
}

TEST(Requisicao, NovaNumeradaEGravadaDeUmaVez)
{
    PlantaCompras p;
    // The stored sequence is deliberately behind the data: 41 would lead to 42, but requisition 57
    // already exists below.
    p.b.insere(S("GRLASEQS"), {{S("ASEQS_EMPRESA"), S("01")}, {S("ASEQS_UNIDADE"), S("UN01")}, {S("ASEQS_CODIGO"), S("RCS")},
                               {S("ASEQS_SEQUENCIAL"), 41.0}});
    p.Requisicao("0000000057", "01", p.ymd(30), 10);
    const R::NovaRequisicao nova = R::ConfereNovaRequisicao(p.c, S("C"), QString());
    const R::Gravacao g = R::IncluiParcela(p.c, Nova(p), nova);
    ASSERT_TRUE(g.gravada) << g.recusa.toStdString();
    // The number follows the highest requisition in use, 57 + 1, and not the stored sequence; the
    // sequence is then brought up to 58 as well.
    EXPECT_EQ(g.rc, S("0000000058"));
    EXPECT_EQ(g.parcela, S("01"));
    EXPECT_EQ(Texto(p.b, S("SELECT ASEQS_SEQUENCIAL FROM GRLASEQS")).toDouble(), 58.0);
    // Header columns that Nova does not supply, such as requester, buyer and unit of measure, show
    // that the values gathered by the checks reach the written row.
    const struct {
        const char* coluna;
        const char* valor;
    } cabecalho[] = {{"ARCCD_NRO_PARCELAS", "01"}, {"ARCCD_APLICACAO", "ESTOQUE"}, {"ARCCD_REQUISITANTE", "PCP"},
                     {"ARCCD_COMPRADOR", "CARLOS"}, {"ARCCD_DATA_EFET", "00000000"}, {"ARCCD_CONT_CONTAB", "1.1.3.01"},
                     {"ARCCD_MATR_EMISS", "TESTE"}, {"ARCCD_UM", "PC"}};
    for (const auto& k : cabecalho)
        EXPECT_EQ(Texto(p.b, S("SELECT ") + S(k.coluna) + S(" FROM SUPARCCD WHERE ARCCD_RC = '0000000058'")), S(k.valor))
            << k.coluna;
    // The new requisition counts as issued in the month of its need date, not in the month it was
    // entered.
    EXPECT_EQ(Texto(p.b, S("SELECT ARCEC_EMITIDO FROM SUPARCEC WHERE ARCEC_ANO || ARCEC_MES = '") + p.ymd(20).left(6) + S("'")),
              S("1"));
    // The lock taken for the numbering is a row in this table, so an empty table means it was
    // given back.
    EXPECT_EQ(p.b.conta(S("GRLALOCK")), 0);

    // A failure half-way writes nothing and uses up no number; the lock is released.
    p.b.recusa(S("FALHA"), S("SUPARCPC"), S("INSERT"));
    EXPECT_THROW(R::IncluiParcela(p.c, Nova(p), nova), plat::Erro);
    // Two headers are requisitions 57 and 58. The failed attempt had to take back whatever it
    // wrote before its instalment was refused.
    EXPECT_EQ(p.b.conta(S("SUPARCCD")), 2);
    EXPECT_EQ(Texto(p.b, S("SELECT ASEQS_SEQUENCIAL FROM GRLASEQS")).toDouble(), 58.0);
    EXPECT_EQ(p.b.conta(S("SUPARCEC")), 1);
    EXPECT_EQ(p.b.conta(S("GRLALOCK")), 0);
}

TEST(Requisicao, ParcelasDeDoisUsuarios)
{
    PlantaCompras p;
    p.Requisicao("0000000001", "01", p.ymd(30), 10);
    // The second user has the same company, unit and database settings but another registration
    // and a connection of its own, so the two writes come from separate database sessions.
    Contexto c2;
    c2.gEmpresa = p.c.gEmpresa;
    c2.gUnidade = p.c.gUnidade;
    c2.gTipoBanco = p.c.gTipoBanco;
    c2.gSepDecimal = p.c.gSepDecimal;
    c2.gMatricula = Pad(S("OUTRO"), 15);
    c2.gBancoDados = plat::BancoDados::abre(p.b.stringConexao());
    R::Parcela n = Nova(p);
    // With the number filled in and no third argument, the call adds an instalment to the existing
    // requisition instead of creating a new one.
    n.rc = S("0000000001");
    n.parcela = S("02");
    // Both found instalment 02 free; the first writes it, the second is refused and takes 03.
    ASSERT_TRUE(R::IncluiParcela(p.c, n).gravada);
    // Uses the very instalment the first user has just written: availability is checked again at
    // the moment of writing, whatever the screen found earlier.
    const R::Gravacao recusada = R::IncluiParcela(c2, n);
    EXPECT_FALSE(recusada.gravada);
    EXPECT_EQ(recusada.recusa, R::kMsgParcelaInvalida);
    n.parcela = S("03");
    ASSERT_TRUE(R::IncluiParcela(c2, n).gravada);
    // The header holds the number of the latest instalment, so both users' additions have to be
    // reflected in it.
    EXPECT_EQ(Texto(p.b, S("SELECT ARCCD_NRO_PARCELAS FROM SUPARCCD")), S("03"));
    // An instalment with nothing open is refused the same way, not by the key.
    p.Requisicao("0000000001", "04", p.ymd(30), 10, 10);
    n.parcela = S("04");
    EXPECT_EQ(R::IncluiParcela(p.c, n).recusa, R::kMsgParcelaInvalida);
    // A requisition a purchase order has taken meanwhile is no longer there to add to.
    p.b.insere(S("SUPACOLE"), {{S("ACOLE_EMPRESA"), S("01")}, {S("ACOLE_UNIDADE"), S("UN01")}, {S("ACOLE_RC"), S("0000000001")}});
    n.parcela = S("05");
    EXPECT_EQ(R::IncluiParcela(p.c, n).recusa, R::kMsgRCNaoCadastrada);
}

TEST(Requisicao, ListaSoOQueSePodeAlterar)
{
    // One requisition for each reason to be left out, next to one instalment that qualifies. Only
    // the first line can be changed.
    PlantaCompras p;
    p.Requisicao("0000000001", "01", p.ymd(30), 10);
    p.Requisicao("0000000001", "02", p.ymd(20), 10, 10); // fully attended
    p.Requisicao("0000000002", "01", p.ymd(25), 10);     // in a quotation
    p.Requisicao("0000000003", "01", p.ymd(25), 10);     // on an order line
    p.b.insere(S("SUPACOLE"), {{S("ACOLE_EMPRESA"), S("01")}, {S("ACOLE_UNIDADE"), S("UN01")}, {S("ACOLE_RC"), S("0000000002")}});
    p.b.insere(S("SUPAOCIT"), {{S("AOCIT_EMPRESA"), S("01")}, {S("AOCIT_UNIDADE"), S("UN01")}, {S("AOCIT_TIPO_OC"), S("NO")},
                               {S("AOCIT_OC"), S("0000000009")}, {S("AOCIT_LINHA_OC"), S("001")}, {S("AOCIT_RC"), S("0000000003")}});
    QStringList vistas;
    // Runs the SQL behind the grid directly, so the selection is checked without a screen.
    for (auto rs = p.b.bd().consulta(R::SqlParcelasAbertas(S("C"), p.c)); !rs.eof(); rs.proximo())
        vistas << rs.texto(S("RC")) + S("/") + rs.texto(S("PARCELA"));
    EXPECT_EQ(vistas, QStringList{S("0000000001/01")});
    EXPECT_TRUE(R::BuscaRequisicao(p.c, S("C"), S("0000000001")));
    // The lookups by number follow the same limits as the list, so typing a number does not reach
    // what the list leaves out.
    EXPECT_FALSE(R::BuscaRequisicao(p.c, S("C"), S("0000000002")));
    EXPECT_FALSE(R::BuscaParcela(p.c, S("C"), S("0000000001"), S("02")));
}
