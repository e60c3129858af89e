// Requisition statistics and approval totals: what each kind of write moves, a count at 0,
// the totals an approval gives back, and a change whose figures fail leaving nothing written.

#include "compras/PlantaCompras.h"

#include "mps/compras/EstatisticaRC.h"
#include "mps/compras/Requisicoes.h"
#include "platform/Db.h"

#include <gtest/gtest.h>

using namespace qor;
using namespace qor::teste;
namespace R = qor::ModRequisicao;
namespace E = qor::ModEstatisticaRC;

namespace {

// The statistics row of a month as "issued/open" ("-" when there is none).
QString Mes(PlantaCompras& p, const QString& ymd)
{
    // Only year and month are filtered, so the day in ymd is ignored and the first row found is
    // the one reported. The tests therefore keep a single statistics row per month.
    auto rs = p.b.bd().consulta(S("SELECT ARCEC_EMITIDO, ARCEC_TMP_ABERTO FROM SUPARCEC WHERE ARCEC_ANO = '") + ymd.left(4) +
                                S("' AND ARCEC_MES = '") + ymd.mid(4, 2) + S("'"));
    // "-" keeps a month without a row apart from one whose counts are both 0, which reads "0/0".
    if (rs.eof())
        return S("-");
    return QString::number(rs.campo(0).toInt()) + S("/") + QString::number(rs.campo(1).toInt());
}

// Seeds the row of one month with given counts. All other columns are fixed, so two calls differ
// only in month and counts, and a second call for the same month would add a second row that Mes
// cannot tell apart.
void Contagem(PlantaCompras& p, const QString& ymd, int emitido, int aberto)
{
    p.b.insere(S("SUPARCEC"), {{S("ARCEC_EMPRESA"), S("01")}, {S("ARCEC_UNIDADE"), S("UN01")}, {S("ARCEC_ANO"), ymd.left(4)},
                               {S("ARCEC_MES"), ymd.mid(4, 2)}, {S("ARCEC_COMPRADOR"), S("CARLOS")},
                               {S("ARCEC_REQUISITANTE"), S("PCP")}, {S("ARCEC_COMMC_CODE"), S("ACO")},
                               {S("ARCEC_APLICACAO"), S("ESTOQUE")}, {S("ARCEC_EMITIDO"), emitido},
                               {S("ARCEC_TMP_ABERTO"), aberto}});
}

} // namespace

TEST(EstatisticaRC, EfeitoDeCadaEscrita)
{
    // Reading the rows: an approved requisition takes one off the old month's issued count (2/2 to
    // 1/2), an unapproved one takes one off its open count (2/2 to 2/1), and both add one to the
    // open count of the new month. Within one month the two steps meet in the same row, so the
    // unapproved change cancels out at 2/2. From 0 the old month stays at 0/0 and does not go to
    // -1.
    const struct {
        const char* caso;
        bool aprovada;
        int mesNovo; // days from today of the new need date; the old one is 30 days ahead
        int emitido, aberto; // the counts of both months before
        const char* antes;   // old month after
        const char* depois;  // new month after
    } casos[] = {
        {"aprovada, outro mês", true, 70, 2, 2, "1/2", "2/3"},
        {"aprovada, mesmo mês", true, 30, 2, 2, "1/3", "1/3"},
        {"sem aprovação, outro mês", false, 70, 2, 2, "2/1", "2/3"},
        {"sem aprovação, mesmo mês", false, 30, 2, 2, "2/2", "2/2"},
        {"contagem em zero", false, 70, 0, 0, "0/0", "0/1"},
    };
    // Each case builds its own database, so counts never carry over to the next one.
    for (const auto& k : casos) {
        PlantaCompras p;
        const QString velho = p.ymd(30);
        // Days 30 and 70 lie 40 days apart, more than the longest month, so the "outro mês" cases
        // cross a month boundary on whatever day the test runs.
        const QString novo = p.ymd(k.mesNovo);
        p.Requisicao("0000000001", "01", velho, 10, 0, k.aprovada ? "CARLOS" : nullptr);
        Contagem(p, velho, k.emitido, k.aberto);
        // When both dates share a month the row is already there; seeding it again would leave two
        // rows for that month.
        if (novo.left(6) != velho.left(6))
            Contagem(p, novo, k.emitido, k.aberto);
        R::Parcela n;
        n.item = S("C");
        n.rc = S("0000000001");
        n.parcela = S("01");
        n.dataNecessidade = novo;
        n.quantidade = 20;
        n.aplicacao = S("ESTOQUE");
        ASSERT_TRUE(R::AlteraParcela(p.c, n).gravada) << k.caso;
        EXPECT_EQ(Mes(p, velho), S(k.antes)) << k.caso;
        EXPECT_EQ(Mes(p, novo), S(k.depois)) << k.caso;
        // A change leaves the effective date at zeros, whether or not the requisition was approved
        // before.
        EXPECT_EQ(p.b.valor(S("SELECT ARCCD_DATA_EFET FROM SUPARCCD")).toString(), S("00000000")) << k.caso;
    }
    // An inclusion counts into the month's issued count, creating the row the first time.
    PlantaCompras p;
    p.Requisicao("0000000001", "01", p.ymd(30), 10);
    // Called directly, with no old date. The month has no row yet, so the result 1/0 also shows
    // that the fixture's requisition counts nothing by itself.
    E::AtualizaEstatisticaRC(p.c, S("0000000001"), p.ymd(30), QString(), true, false);
    EXPECT_EQ(Mes(p, p.ymd(30)), S("1/0"));
    E::AtualizaEstatisticaRC(p.c, S("0000000001"), p.ymd(30), QString(), true, false);
    EXPECT_EQ(Mes(p, p.ymd(30)), S("2/0"));
}

TEST(EstatisticaRC, TotaisDeAprovacaoDevolvidos)
{
    PlantaCompras p;
    const QString velho = p.ymd(30);
    p.Requisicao("0000000001", "01", velho, 10, 0, "CARLOS");
    p.b.insere(S("GRLALOCA"), {{S("ALOCA_EMPRESA"), S("01")}, {S("ALOCA_UNIDADE"), S("UN01")}, {S("ALOCA_LOCALIZACAO"), S("A1")},
                               {S("ALOCA_STATUS"), S("A")}});
    p.b.insere(S("GRLALOCA"), {{S("ALOCA_EMPRESA"), S("01")}, {S("ALOCA_UNIDADE"), S("UN01")}, {S("ALOCA_LOCALIZACAO"), S("X9")},
                               {S("ALOCA_STATUS"), S("I")}});
    for (const auto& [loc, qtd] : {std::pair{"A1", 10.0}, std::pair{"X9", 90.0}}) // the inactive location does not count
        p.b.insere(S("ADMAESTQ"), {{S("AESTQ_EMPRESA"), S("01")}, {S("AESTQ_UNIDADE"), S("UN01")}, {S("AESTQ_COD_ITEM"), S("C")},
                                   {S("AESTQ_LOCALIZACAO"), S(loc)}, {S("AESTQ_QTD_ESTOQUE"), qtd}});
    p.b.insere(S("CSTACITM"), {{S("ACITM_EMPRESA"), S("01")}, {S("ACITM_UNIDADE"), S("UN01")}, {S("ACITM_COD_ITEM"), S("C")},
                               {S("ACITM_VALOR_MAP_01"), 150.0}, {S("ACITM_VALOR_MOD_01"), 50.0},
                               {S("ACITM_VALOR_MAP_02"), 80.0}, {S("ACITM_VALOR_DBD_03"), 100.0}});
    // The row is keyed by approver, year and month, and the last two come from the same need date
    // that is handed to the call below.
    p.b.insere(S("SUPALIAP"), {{S("ALIAP_MATRICULA"), S("CARLOS")}, {S("ALIAP_ANO"), velho.left(4)},
                               {S("ALIAP_MES"), velho.mid(4, 2)}, {S("ALIAP_APROV_RC_01"), 100.0},
                               {S("ALIAP_APROV_RC_02"), 5.0}, {S("ALIAP_APROV_RC_03"), 50.0}});
    E::EstornaAprovacaoRC(p.c, S("0000000001"), S("C"), velho);
    const auto rs = p.b.bd().consulta(S("SELECT ALIAP_APROV_RC_01, ALIAP_APROV_RC_02, ALIAP_APROV_RC_03 FROM SUPALIAP"));
    // What comes off is a tenth of the group's values: 150 + 50 = 200 gives 20, and 100 - 20 = 80.
    EXPECT_DOUBLE_EQ(rs.campo(0).toDouble(), 80.0);
    EXPECT_DOUBLE_EQ(rs.campo(1).toDouble(), 5.0); // 8.00 is not covered: left alone
    // 100.0 gives 10, so 50 - 10 = 40. The second group being left alone does not stop the third.
    EXPECT_DOUBLE_EQ(rs.campo(2).toDouble(), 40.0);
}

TEST(EstatisticaRC, FalhaNaoGravaNada)
{
    PlantaCompras p;
    const QString velho = p.ymd(30);
    p.Requisicao("0000000001", "01", velho, 10, 0, "CARLOS");
    Contagem(p, velho, 2, 2);
    // The refusal below fires on an UPDATE of SUPALIAP, so the approver needs a total for this
    // month that the change will try to lower.
    p.b.insere(S("SUPALIAP"), {{S("ALIAP_MATRICULA"), S("CARLOS")}, {S("ALIAP_ANO"), velho.left(4)},
                               {S("ALIAP_MES"), velho.mid(4, 2)}, {S("ALIAP_APROV_RC_01"), 100.0}});
    p.b.recusa(S("FALHA"), S("SUPALIAP"), S("UPDATE"));
    R::Parcela n;
    n.item = S("C");
    n.rc = S("0000000001");
    n.parcela = S("01");
    n.dataNecessidade = p.ymd(70);
    n.quantidade = 20;
    n.aplicacao = S("ESTOQUE");
    // The refused update has to come out as an exception; the checks after it then compare every
    // table the change touches with its state before the call.
    EXPECT_THROW(R::AlteraParcela(p.c, n), plat::Erro);
    EXPECT_EQ(p.b.valor(S("SELECT ARCPC_DATA_NEC FROM SUPARCPC")).toString(), velho);
    EXPECT_EQ(Mes(p, velho), S("2/2"));
    // One row means that no count was created for the month of the new date, 70 days ahead.
    EXPECT_EQ(p.b.conta(S("SUPARCEC")), 1);
    EXPECT_EQ(p.b.valor(S("SELECT ARCCD_DATA_EFET FROM SUPARCCD")).toString(), p.ymd(-5));
}
