// The allocations of an item (open rows, totals, sort, report) and the start-date changes of
// the consuming orders it opens: one order (its refusals, today refused, the need date by the
// order's own item, a lock moves nothing) and every listed order in a range of past dates
// (printed and locked orders stay, an order on two rows moves once).

#include "producao/PlantaOP.h"

#include "common/base/TextoOps.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/Grade.h"
#include "common/quadro/Menu.h"
#include "common/planejamento/ModEspMPS.h"
#include "common/formas/frmGridSel.h"
#include "mps/producao/AlocacoesItem.h"
#include "mps/producao/OrdensItem.h"
#include "mps/producao/frmConMPSAlo.h"
#include "mps/producao/frmMovMPSOpFx.h"
#include "mps/producao/frmMovMPSOpsA.h"
#include "mps/producao/frmMovMPSOpsf.h"
#include "platform/Db.h"
#include "platform/Impressora.h"
#include "support/Golden.h"
#include "support/GradeTeste.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>
#include <tuple>

using namespace qor;
using namespace qor::teste;
namespace A = qor::AlocacoesItem;

namespace {

QString Op(int n) { return QString::number(n).rightJustified(10, QLatin1Char('0')); }

struct DadosOrdem {
    QString inicio;
    const char* item = "P";
    const char* encerrada = "00000000";
    const char* impressao = "00";
};

void Ordem(PlantaOP& p, int n, const DadosOrdem& d)
{
    p.b.insere(S("CPRAOPSF"), {{S("AOPSF_EMPRESA"), S("01")}, {S("AOPSF_UNIDADE"), S("UN01")}, {S("AOPSF_NUM_OP"), Op(n)},
                               {S("AOPSF_COD_ITEM"), S(d.item)}, {S("AOPSF_REVISAO"), S("01")},
                               {S("AOPSF_APLICACAO"), S("ESTOQUE")}, {S("AOPSF_DATA_INI"), d.inicio},
                               {S("AOPSF_HORA_INI"), S("0730000000")}, {S("AOPSF_DATA_NEC"), d.inicio},
                               {S("AOPSF_DATA_EMISSAO"), S("20261101")}, {S("AOPSF_QTD_FABRICAR"), 10.0 * n},
                               {S("AOPSF_DATA_ENC"), S(d.encerrada)}, {S("AOPSF_DATA_TER"), S("00000000")},
                               {S("AOPSF_DATA_EFET"), S("00000000")}, {S("AOPSF_NRO_IMPRESSAO"), S(d.impressao)}});
}

void Alocacao(PlantaOP& p, int op, const char* linha, double requerida, double atendida, const char* item = "C")
{
    p.b.insere(S("ADMAALOC"), {{S("AALOC_EMPRESA"), S("01")}, {S("AALOC_UNIDADE"), S("UN01")}, {S("AALOC_NUM_OP"), Op(op)},
                               {S("AALOC_LISTA"), S("1")}, {S("AALOC_LINHA"), S(linha)}, {S("AALOC_COD_ITEM"), S(item)},
                               {S("AALOC_QTD_REQ"), requerida}, {S("AALOC_QTD_ATENDIDA"), atendida}});
}

QString Inicio(PlantaOP& p, int op)
{
    return p.b.valor(S("SELECT AOPSF_DATA_INI FROM CPRAOPSF WHERE AOPSF_NUM_OP = ") + SqlTexto(Op(op))).toString();
}

QString Ymd(const QDate& d) { return d.toString(S("yyyyMMdd")); }

void Esvazia()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

} // namespace

TEST(AlocacoesItem, AbertasComTotaisOrdenacaoERelatorio)
{
    PlantaOP p;
    MensagensGravadas msgs;
    Ordem(p, 1, {S("20270310")});
    Alocacao(p, 1, "001", 10, 4);
    Alocacao(p, 1, "002", 5, 0);
    Ordem(p, 2, {S("20270301"), "M", "20261201"}); // closed, its allocation still open
    Alocacao(p, 2, "001", 8, 2);
    Ordem(p, 3, {S("20270305")});
    Alocacao(p, 3, "001", 3, 3);      // served
    Alocacao(p, 3, "002", 4, 0, "M"); // another item

    frmConMPSAlo f(p.c);
    f.defineItem(S("C"), S("Item C"), S("frmMovMPSAdv"));
    f.show();
    f.cmdLimpar_Click();
    EXPECT_GOLDEN("alocacoes_item", TextoGrade(*f.grdconsulta()));
    EXPECT_EQ(f.lblTotalRequisitada->text(), S("23,000"));
    EXPECT_EQ(f.lblTotalAtendida->text(), S("6,000"));
    EXPECT_EQ(f.lblTotalSaldo->text(), S("17,000"));
    EXPECT_TRUE(f.cmdImprimir()->isEnabled() && f.cmdAntecipa->isEnabled());

    // One switch for every column: "Saldo" ascending, then "Item" ascending, "Item" again descending.
    f.grdconsulta_Click(f.colunaDe(S("SALDO")));
    EXPECT_EQ(ColunaAparada(f, "SALDO"), (QStringList{S("5,000"), S("6,000"), S("6,000")}));
    f.grdconsulta_Click(f.colunaDe(S("ITEMOP")));
    EXPECT_EQ(ColunaAparada(f, "ITEMOP"), (QStringList{S("M"), S("P"), S("P")}));
    f.grdconsulta_Click(f.colunaDe(S("ITEMOP")));
    EXPECT_EQ(ColunaAparada(f, "ITEMOP"), (QStringList{S("P"), S("P"), S("M")}));
    f.cmdLimpar_Click();

    const auto anterior = plat::defineRespondedorImpressao([&](plat::EscolhaImpressao& e) {
        e.orientacao = plat::Paisagem;
        e.arquivoPdf = p.b.pasta() + S("/alocacoes.pdf");
        return true;
    });
    {
        RelatoriosGravados rel;
        f.cmdImprimir_Click();
        EXPECT_GOLDEN("alocacoes_item_relatorio", rel.ultimo());
    }
    plat::defineRespondedorImpressao(anterior);

    // The header opens nothing; an order's row opens its change with the order and the item.
    f.grdconsulta_DblClick(0);
    EXPECT_EQ(f.detalhe(), nullptr);
    f.grdconsulta_DblClick(2);
    auto* unica = qobject_cast<frmMovMPSOpsA*>(f.detalhe());
    ASSERT_NE(unica, nullptr);
    EXPECT_EQ(unica->txtOP->text(), Op(1));
    EXPECT_EQ(unica->txtProduto->text(), Pad(S("C"), 16));
    EXPECT_FALSE(f.isEnabled());
    unica->close();
    Esvazia();
    EXPECT_TRUE(f.isEnabled());

    // Every allocation served: "Sem movimento", nothing to print, change or open.
    f.defineItem(S("M"), S("Item M"));
    p.b.bd().executa(S("UPDATE ADMAALOC SET AALOC_QTD_ATENDIDA = AALOC_QTD_REQ WHERE AALOC_COD_ITEM = 'M'"));
    f.cmdLimpar_Click();
    ASSERT_EQ(f.grdconsulta()->linhas(), 2);
    EXPECT_EQ(f.celula(1, S("NUM_OP")), S("Sem movimento"));
    EXPECT_EQ(f.lblTotalSaldo->text(), S("0,000"));
    EXPECT_FALSE(f.cmdImprimir()->isEnabled() || f.cmdAntecipa->isEnabled());
    f.grdconsulta_DblClick(1);
    EXPECT_EQ(f.detalhe(), nullptr);
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join(S("\n")).toStdString();
}

TEST(AlocacoesItem, OrdensQueNaoPodemMudarDeInicio)
{
    PlantaOP p;
    MensagensGravadas msgs;
    const QString passado = Ymd(p.hoje.addDays(-5));
    Ordem(p, 1, {passado, "Z"}); // its item is not in the master
    Ordem(p, 2, {passado, "P", "20261201"});
    Ordem(p, 3, {passado, "P", "00000000", "01"});
    Ordem(p, 4, {passado});
    Ordem(p, 5, {passado});
    Ordem(p, 6, {passado});
    Ordem(p, 8, {passado, "P", "00000000", "01"}); // printed, then reported on
    p.b.insere(S("CPRAAPON"), {{S("AAPON_NUM_OP"), Op(4)}});
    p.b.insere(S("CPRAAPON"), {{S("AAPON_NUM_OP"), Op(8)}});
    p.b.insere(S("CSTACALO"), {{S("ACALO_EMPRESA"), S("01")}, {S("ACALO_UNIDADE"), S("UN01")}, {S("ACALO_NUM_OP"), Op(5)}});
    p.b.insere(S("CPRAOPTR"), {{S("AOPTR_EMPRESA"), S("01")}, {S("AOPTR_UNIDADE"), S("UN01")}, {S("AOPTR_NUM_OP"), Op(6)}});
    const std::pair<QString, QString> casos[] = {
        {S(" "), A::kMsgOPBranco},          {S("99"), A::kMsgOPNaoCadastrada}, {S("1"), A::kMsgOPNaoCadastrada},
        {S("2"), A::kMsgOPEncerrada},       {S("3"), A::kMsgOPImpressa},       {S("4"), A::kMsgOPComApontamento},
        {S("5"), A::kMsgOPEmProcesso},      {S("6"), A::kMsgOPEmProcesso},     {S("8"), A::kMsgOPImpressa},
    };
    for (const auto& [op, msg] : casos) {
        frmMovMPSOpsA f(p.c, {S("C"), S("Item C"), op});
        EXPECT_FALSE(f.enter(f.txtOP)) << op.toStdString();
        EXPECT_EQ(msgs.textos().last(), msg) << op.toStdString();
        EXPECT_FALSE(f.cmdAlterar->isEnabled());
        EXPECT_TRUE(f.lblDescOP->text().isEmpty());
    }
    // The range walk passes the same orders over without a word.
    const int caixas = static_cast<int>(msgs.caixas().size());
    EXPECT_EQ(A::AlteraFaixa(p.c, {Op(1), Op(2), Op(3), Op(4), Op(5), Op(6), Op(8)},
                             {Ymd(p.hoje.addDays(-30)), Ymd(p.hoje.addDays(-1))}, Ymd(p.hoje.addDays(1))),
              0);
    EXPECT_EQ(p.b.conta(S("CPRAOPSF"), S("AOPSF_DATA_INI = ") + SqlTexto(passado)), 7);
    EXPECT_EQ(msgs.caixas().size(), caixas);

    // Without an item the form says so and changes nothing.
    Ordem(p, 7, {passado});
    frmMovMPSOpsA semItem(p.c, {S(" "), QString(), Op(7)});
    EXPECT_EQ(msgs.textos().last(), A::kMsgItemBranco);
    semItem.cmdAlterar_Click();
    EXPECT_EQ(Inicio(p, 7), passado);
}

TEST(AlocacoesItem, UmaOrdemMudaDeInicioPeloCicloDoSeuItem)
{
    PlantaOP p;
    MensagensGravadas msgs;
    // The allocated item's cycle is longer than the consuming order's item's.
    p.b.bd().executa(S("UPDATE ADMAPEST SET APEST_CICLO_FAB = 9 WHERE APEST_COD_ITEM = ") + SqlTexto(Pad(S("C"), 16)));
    const QString inicio = DataSql(p.DiaUtil(10));
    Ordem(p, 1, {inicio});
    p.b.bd().executa(S("UPDATE CPRAOPSF SET AOPSF_DATA_NEC = ") + SqlTexto(DataSql(p.DiaUtil(12))));
    Alocacao(p, 1, "001", 10, 0);

    frmMovMPSOpsA f(p.c, {S("C"), S("Item C"), S("1")});
    ASSERT_TRUE(f.enter(f.txtOP));
    EXPECT_EQ(f.txtOP->text(), Op(1));
    EXPECT_EQ(f.lblDescOP->text(), S("P-Item P"));
    EXPECT_EQ(DigitosData(f.txtDataInicio), p.DiaUtil(12)); // its need date proposed
    EXPECT_TRUE(f.cmdAlterar->isEnabled());

    // Today is refused: nothing moves.
    DefineDigitosData(f.txtDataInicio, p.hoje.toString(S("ddMMyyyy")));
    EXPECT_FALSE(f.enter(f.txtDataInicio));
    EXPECT_EQ(msgs.textos().last(), kMsgDataForaPeriodo);
    f.cmdAlterar_Click();
    EXPECT_EQ(Inicio(p, 1), inicio);

    // Another user holds the order: nothing of it moves.
    const QString nova = DataSql(p.DiaUtil(20));
    p.c.gBancoDados = plat::BancoDados::abre(p.b.stringConexao(150));
    {
        auto outro = plat::BancoDados::abre(p.b.stringConexao(150));
        outro->iniciaTransacao();
        outro->executa(S("UPDATE CPRAOPSF SET AOPSF_QTD_FABRICAR = AOPSF_QTD_FABRICAR WHERE AOPSF_NUM_OP = ") + SqlTexto(Op(1)));
        DefineDigitosData(f.txtDataInicio, DataTela(nova));
        f.cmdAlterar_Click();
        outro->desfaz();
    }
    EXPECT_EQ(msgs.textos().last(), kMsgRegistroBloqueado);
    EXPECT_EQ(Inicio(p, 1), inicio);
    EXPECT_TRUE(f.cmdLimpar()->isEnabled() && f.cmdFim()->isEnabled());

    ASSERT_TRUE(f.enter(f.txtOP));
    DefineDigitosData(f.txtDataInicio, DataTela(nova));
    const int caixas = static_cast<int>(msgs.caixas().size());
    f.cmdAlterar_Click();
    EXPECT_EQ(msgs.caixas().size(), caixas) << msgs.textos().join(S("\n")).toStdString();
    const QString necessidade = ModEspMPS::DataFimPorPrazo(p.c, S("P"), S("UN01"), Pad(S("P"), 16), nova);
    ASSERT_NE(necessidade, ModEspMPS::DataFimPorPrazo(p.c, S("P"), S("UN01"), Pad(S("C"), 16), nova));
    EXPECT_EQ(p.b.valor(S("SELECT AOPSF_DATA_INI || AOPSF_DATA_NEC FROM CPRAOPSF WHERE AOPSF_NUM_OP = ") + SqlTexto(Op(1)))
                  .toString(),
              nova + necessidade);
    EXPECT_FALSE(f.cmdAlterar->isEnabled());
}

TEST(AlocacoesItem, FaixaDeDatasMoveCadaOrdemListadaUmaVez)
{
    PlantaOP p;
    MensagensGravadas msgs;
    const QString hoje = Ymd(p.hoje);
    p.b.bd().executa(S("UPDATE CPRACALE SET ACALE_SEQ_PROD = '999' WHERE ACALE_DATA = ") + SqlTexto(hoje));
    Ordem(p, 1, {Ymd(p.hoje.addDays(-10))});
    Alocacao(p, 1, "001", 10, 0);
    Alocacao(p, 1, "002", 10, 0);
    Ordem(p, 2, {Ymd(p.hoje.addDays(-6)), "P", "00000000", "01"}); // printed
    Alocacao(p, 2, "001", 10, 0);
    Ordem(p, 3, {Ymd(p.hoje.addDays(-30))}); // before the range
    Alocacao(p, 3, "001", 10, 0);
    Ordem(p, 4, {Ymd(p.hoje.addDays(-4))}); // its write fails
    Alocacao(p, 4, "001", 10, 0);
    p.b.recusa(S("falha_op4"), S("CPRAOPSF"), S("UPDATE"), S("NEW.AOPSF_NUM_OP = '0000000004'"));

    frmConMPSAlo lista(p.c);
    lista.defineItem(S("C"), S("Item C"));
    lista.show();
    lista.cmdLimpar_Click();
    ASSERT_EQ(lista.grdconsulta()->linhas(), 6);
    lista.executaAcao(S("cmdAntecipa"));
    auto* f = qobject_cast<frmMovMPSOpFx*>(lista.detalhe());
    ASSERT_NE(f, nullptr);

    // The range must end before today; the new date may be today.
    DefineDigitosData(f->txtInicial, p.hoje.addDays(-20).toString(S("ddMMyyyy")));
    DefineDigitosData(f->txtFinal, p.hoje.toString(S("ddMMyyyy")));
    EXPECT_FALSE(f->enter(f->txtFinal));
    EXPECT_EQ(msgs.textos().last(), kMsgFaixaNaoPassada);
    DefineDigitosData(f->txtFinal, p.hoje.addDays(-1).toString(S("ddMMyyyy")));
    EXPECT_TRUE(f->enter(f->txtFinal));
    DefineDigitosData(f->txtNovaData, p.hoje.addDays(-1).toString(S("ddMMyyyy")));
    EXPECT_FALSE(f->enter(f->txtNovaData));
    EXPECT_EQ(msgs.textos().last(), kMsgPrevisaoPassada);
    DefineDigitosData(f->txtNovaData, p.hoje.toString(S("ddMMyyyy")));
    ASSERT_TRUE(f->enter(f->txtNovaData));
    EXPECT_TRUE(f->cmdCalcular->isEnabled());

    const int caixas = static_cast<int>(msgs.caixas().size());
    f->cmdCalcular_Click();
    EXPECT_EQ(f->movidas(), 1);
    EXPECT_EQ(Inicio(p, 1), hoje);
    EXPECT_EQ(Inicio(p, 2), Ymd(p.hoje.addDays(-6)));
    EXPECT_EQ(Inicio(p, 3), Ymd(p.hoje.addDays(-30)));
    EXPECT_EQ(Inicio(p, 4), Ymd(p.hoje.addDays(-4)));
    EXPECT_EQ(msgs.caixas().size(), caixas + 1); // the failed order's error
    EXPECT_TRUE(f->cmdLimpar()->isEnabled() && f->cmdFim()->isEnabled());

    // Back in the list, read again with the new start.
    f->close();
    Esvazia();
    EXPECT_TRUE(lista.isEnabled());
    EXPECT_EQ(ColunaAparada(lista, "NUM_OP").last(), Op(1));
}

// The range walk leaves the rows that the single-order change called for each listed order in
// turn leaves, each order judged from the start the ones before it left it. The plant:
//   1 P (two operations) with its run's 2 (M) and its event child 3 (M), itself above 4 (C);
//   5 P released, with its run's 6 (M); 7 P printed. Listed: 1, 2, 3, 5, 7 and 1 again.
// A week ahead, 1 shifts 2 out of the range and 3 inside it (3 then moves from there, 4 twice);
// back into the range, 2 is shifted and then moved. With another user on 3's row (PostgreSQL),
// 1 and 3 stay. Operations without a start (1's second, 3's only one) are laid before the others.
// With 2 starting before the range, 1 shifts it into the range and it moves in its turn.
TEST(AlocacoesItem, FaixaGravaAsLinhasDaMudancaOrdemAOrdem)
{
    struct Caso {
        int nova;             // days from today (moved to the next weekday)
        const char* presa;    // another user's write while the walk runs
        int movidas;
        const char* antes = nullptr; // a change of the plant before the walk
        int inicio2 = -8;            // 2's start, days from today
    };
    const Caso casos[] = {
        {3, nullptr, 3},
        {-15, nullptr, 4},
        {3, "UPDATE CPRAOPSF SET AOPSF_LOTE = AOPSF_LOTE WHERE AOPSF_NUM_OP = '0000000003'", 2},
        {3, nullptr, 3,
         "UPDATE CPRAOPFO SET AOPFO_DATA_INI = NULL, AOPFO_HORA_INI = NULL WHERE AOPFO_NUM_OP = '0000000003'"
         " OR (AOPFO_NUM_OP = '0000000001' AND AOPFO_OPERACAO = '0020')"},
        {3, nullptr, 4, nullptr, -35},
    };
    const auto altera = [](const Caso& k, bool ordemAOrdem, int porUnidade = 0) {
        PlantaOP p;
        const auto dia = [&](int n) { return Ymd(p.hoje.addDays(n)); };
        const auto operacao = [&](int op, const char* operacao, int n, double execucao) {
            p.b.insere(S("CPRAOPFO"), {{S("AOPFO_EMPRESA"), S("01")}, {S("AOPFO_UNIDADE"), S("UN01")},
                                       {S("AOPFO_NUM_OP"), Op(op)}, {S("AOPFO_OPERACAO"), S(operacao)},
                                       {S("AOPFO_PRIO_SCT"), S("00")}, {S("AOPFO_SUBCENTRO"), S("SB1")},
                                       {S("AOPFO_DATA_INI"), dia(n)}, {S("AOPFO_HORA_INI"), S("0730000000")},
                                       {S("AOPFO_PREPARACAO"), 1.0}, {S("AOPFO_EXECUCAO"), execucao},
                                       {S("AOPFO_LOT_PRODUCAO"), 1.0}});
            p.b.insere(S("INFOOPFO"), {{S("CODIGOEMP"), S("01")}, {S("CODIGOUNIDADE"), S("UN01")}, {S("OP"), Op(op)},
                                       {S("OPERACAO"), S(operacao)}, {S("PRIORIDADE"), S("00")},
                                       {S("DATALIMITE"), S("00000000")}, {S("HORALIMITE"), S("0000000000")}});
        };
        const auto evento = [&](const char* numero, const char* superior, const char* item, int op) {
            p.b.insere(S("PLNAEVEN"), {{S("AEVEN_EMPRESA"), S("01")}, {S("AEVEN_UNIDADE"), S("UN01")},
                                       {S("AEVEN_NUM_EVENTO"), S(numero)}, {S("AEVEN_P_SUPERIOR"), S(superior)},
                                       {S("AEVEN_COD_ITEM"), S(item)}});
            p.b.insere(S("PLNAEVOR"), {{S("AEVOR_EMPRESA"), S("01")}, {S("AEVOR_UNIDADE"), S("UN01")},
                                       {S("AEVOR_NUM_EVENTO"), S(numero)}, {S("AEVOR_TIPO_ORDEM"), S("OP")},
                                       {S("AEVOR_ORDEM_N"), Op(op)}});
        };
        const auto geracao = [&](int origem, const char* item, int op) {
            p.b.insere(S("GERAOPMPS"), {{S("CODIGOEMP"), S("01")}, {S("CODIGOUNIDADE"), S("UN01")}, {S("PRODUTO"), S("P")},
                                        {S("CODIGOITEM"), S(item)}, {S("OPORIGEM"), Op(origem)}, {S("OP"), Op(op)},
                                        {S("DATAATUAL"), dia(-30)}});
        };
        for (const auto& [op, item, inicio] : {std::tuple{1, "P", -10}, std::tuple{2, "M", k.inicio2}, std::tuple{3, "M", -25},
                                               std::tuple{4, "C", -20}, std::tuple{5, "P", -5}, std::tuple{6, "M", -3}})
            Ordem(p, op, {dia(inicio), item});
        Ordem(p, 7, {dia(-6), "P", "00000000", "01"});
        p.b.bd().executa(S("UPDATE CPRAOPSF SET AOPSF_DATA_EFET = ") + SqlTexto(dia(-6)) +
                         S(" WHERE AOPSF_NUM_OP = ") + SqlTexto(Op(5)));
        operacao(1, "0010", -10, 6);
        operacao(1, "0020", -9, 3);
        for (const auto& [op, n] : {std::pair{2, -8}, std::pair{3, -25}, std::pair{4, -20}, std::pair{6, -3}})
            operacao(op, "0010", n, 2);
        geracao(1, "P", 1);
        geracao(1, "M", 2);
        geracao(5, "M", 6);
        evento("E1", "0", "P", 1);
        evento("E2", "E1", "M", 3);
        evento("E3", "E2", "C", 4);
        if (k.antes)
            p.b.bd().executa(S(k.antes));

        QDate d = p.hoje.addDays(k.nova);
        while (d.dayOfWeek() > 5)
            d = d.addDays(1);
        const QString nova = Ymd(d);
        const A::FaixaInicio faixa{dia(-30), dia(-1)};
        const QStringList ops{Op(1), Op(2), Op(3), Op(5), Op(7), Op(1)};
        std::unique_ptr<plat::BancoDados> outro;
        if (k.presa) {
            p.c.gBancoDados = plat::BancoDados::abre(p.b.stringConexao(150));
            outro = plat::BancoDados::abre(p.b.stringConexao(150));
            outro->iniciaTransacao();
            outro->executa(S(k.presa));
        }
        int movidas = 0;
        if (ordemAOrdem) {
            for (const QString& op : QStringList{Op(1), Op(2), Op(3), Op(5), Op(7)}) {
                const A::OrdemConsumidora o = A::QualificaOrdem(p.c, op, faixa);
                movidas += o.apta && OrdensItem::AlteraDataInicioOP(p.c, op, o.item, nova) ? 1 : 0;
            }
        } else {
            movidas = A::AlteraFaixa(p.c, ops, faixa, nova, porUnidade);
        }
        if (outro)
            outro->desfaz();
        QStringList avisos;
        for (const Falha& f : p.c.falhas.lista())
            avisos << f.texto;
        QStringList linhas;
        for (const char* sql :
             {"SELECT AOPSF_NUM_OP, AOPSF_DATA_INI, AOPSF_HORA_INI, AOPSF_DATA_NEC FROM CPRAOPSF ORDER BY 1",
              "SELECT AOPFO_NUM_OP, AOPFO_OPERACAO, AOPFO_DATA_INI, AOPFO_HORA_INI FROM CPRAOPFO ORDER BY 1, 2",
              "SELECT OP, OPERACAO, DATALIMITE, HORALIMITE FROM INFOOPFO ORDER BY 1, 2"})
            for (auto rs = p.b.bd().consulta(S(sql)); !rs.eof(); rs.proximo()) {
                QStringList l;
                for (int i = 0; i < rs.totalCampos(); ++i)
                    l << rs.texto(i).trimmed();
                linhas << l.join(QLatin1Char('|'));
            }
        // As text, so that a difference shows the rows.
        return std::tuple{movidas, linhas.join(QLatin1Char('\n')).toStdString(), avisos.join(QLatin1Char('\n')).toStdString()};
    };
    for (const Caso& k : casos) {
        if (k.presa && !EmPostgreSql())
            continue; // on SQLite a writer holds the whole file
        const auto esperado = altera(k, true);
        EXPECT_EQ(std::get<0>(esperado), k.movidas) << k.nova;
        // In one unit of work, and in units of one and two orders (a unit that fails goes again
        // order by order).
        for (const int porUnidade : {0, 1, 2}) {
            SCOPED_TRACE(porUnidade);
            const auto faixa = altera(k, false, porUnidade);
            EXPECT_EQ(std::get<0>(faixa), std::get<0>(esperado)) << k.nova;
            EXPECT_EQ(std::get<1>(faixa), std::get<1>(esperado)) << k.nova;
            EXPECT_EQ(std::get<2>(faixa), std::get<2>(esperado)) << k.nova;
            EXPECT_EQ(std::get<2>(faixa).empty(), !k.presa) << k.nova;
        }
    }
}

TEST(AlocacoesItem, OPopUpDaAnaliseAbreAsAlocacoesDoItem)
{
    PlantaOP p;
    MensagensGravadas msgs;
    Ordem(p, 1, {S("20270310")});
    Alocacao(p, 1, "001", 10, 0);
    CatalogoForms catalogo;
    catalogo.registra(S("frmConMPSAlo"), [](Contexto& c) { return new frmConMPSAlo(c); });
    FormBase analise(p.c, S("frmMovMPSAdv"), S("Análise"));
    auto* pop = new frmGridSel(p.c, *MembroSelecaoDe(S("frmGridSel5")), &analise,
                               ItemSelecao{Pad(S("C"), 16), S("Item C"), S("10032027")}, &catalogo);
    QPushButton* alo = pop->botao(S("cmdConsultaAlo"));
    ASSERT_TRUE(alo->isEnabled());
    alo->click();
    auto* lista = qobject_cast<frmConMPSAlo*>(pop->detalhe());
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(lista->txtProduto->text(), Pad(S("C"), 16));
    EXPECT_EQ(lista->chaveTela(), S("frmMovMPSAdv"));
    lista->cmdLimpar_Click();
    EXPECT_EQ(lista->celula(1, S("NUM_OP")), Op(1));
    lista->fecha();
    Esvazia();
    EXPECT_TRUE(analise.isEnabled());
}
