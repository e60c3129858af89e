// The status change of selected sales-order instalments (menu 4.2.2): the transitions with
// their dates, observation lines and refusals; the observation numbering and its stop; a failure
// that stops the run at its instalment, the ones before it changed; an instalment another user changed after the run's read left
// as that user left it; the candidate list by the three status boxes; and the screen: its
// question, its closing box, the filters that do not limit the run and the printed selection.

#include "support/Fixture.h"
#include "support/Golden.h"
#include "support/RelatorioImpresso.h"
#include "PlantaSelecao.h"

#include "common/base/Datas.h"
#include "common/quadro/Grade.h"
#include "platform/Db.h"
#include "platform/Erro.h"
#include "slp/pedidos/AlteracaoStatus.h"
#include "slp/pedidos/frmMovSLPPASt.h"

#include <QAbstractButton>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::teste;

namespace {

// Each instalment as "order status release cancellation", the server date written "HOJE".
QStringList Parcelas(PlantaSelecao& p)
{
    const QString hoje = DataServidor(p.c).toString(S("yyyyMMdd"));
    QStringList r;
    for (auto rs = p.banco.bd().consulta(S("SELECT APEPC_PEDIDO, APEPC_LINHA, APEPC_PARCELA, APEPC_STATUS, APEPC_DATA_LIBE, "
                                           "APEPC_DATA_CANCEL FROM VNDAPEPC ORDER BY 1, 2, 3"));
         !rs.eof(); rs.proximo()) {
        QStringList l{rs.texto(0).trimmed().right(3) + S("/") + rs.texto(1).trimmed() + S("/") + rs.texto(2).trimmed(),
                      rs.texto(3).isEmpty() || rs.texto(3) == S(" ") ? S("_") : rs.texto(3), rs.texto(4), rs.texto(5)};
        r << l.join(S(" ")).replace(hoje, S("HOJE"));
    }
    return r;
}

// The observation lines as "order/line/number text" (text without trailing blanks).
QStringList Observacoes(PlantaSelecao& p)
{
    QStringList r;
    for (auto rs = p.banco.bd().consulta(S("SELECT APEOB_PEDIDO, APEOB_LINHA_PED, APEOB_LINHA, APEOB_DESCRICAO FROM VNDAPEOB "
                                           "ORDER BY 1, 2, 3"));
         !rs.eof(); rs.proximo())
        r << rs.texto(0).trimmed().right(3) + S("/") + rs.texto(1).trimmed() + S("/") + rs.texto(2).trimmed() + S(" ") +
                 rs.texto(3).trimmed();
    return r;
}

void Observacao(PlantaSelecao& p, const QString& pedido, const QString& linha, const QString& numero)
{
    p.banco.insere(S("VNDAPEOB"), {{S("APEOB_EMPRESA"), S("01")}, {S("APEOB_UNIDADE"), S("UN01")}, {S("APEOB_PEDIDO"), pedido},
                                   {S("APEOB_LINHA_PED"), linha}, {S("APEOB_LINHA"), numero}, {S("APEOB_DESCRICAO"), S("ANTERIOR")}});
}

// Open, released (on 01/01/2025), suspended, open with 3 of 10 delivered: all selected.
void QuatroSelecionadas(PlantaSelecao& p)
{
    p.Parcela(S("0000000001"), S("C"), S("00010"), S("PROD-A"), S("20260310"));
    p.Parcela(S("0000000002"), S("C"), S("00010"), S("PROD-A"), S("20260311"), S("L"));
    p.Parcela(S("0000000003"), S("C"), S("00020"), S("PROD-B"), S("20260312"), S("S"));
    p.Parcela(S("0000000004"), S("C"), S("00020"), S("PROD-B"), S("20260313"), S(" "), 10, 3);
    p.banco.bd().executa(S("UPDATE VNDAPEPC SET APEPC_DATA_LIBE = '20250101' WHERE APEPC_PEDIDO = '0000000002'"));
    EXPECT_EQ(slp::SelecionaCandidatas(p.c, slp::SelecaoStatus(), Padrao()), 4);
}

const char* kTexto = "STATUS ALTERADO POR ROTINA DE QORP DE STATUS ";

} // namespace

TEST(AlteracaoStatus, TransicoesComDatasObservacoesERecusas)
{
    const QString igual = S("Status da entrega igual a operação selecionada: ");
    const QString faturada = S("Entrega já faturada, não permite cancelamento: ");
    struct Caso {
        char letra;
        QStringList parcelas;
        QStringList observacoes; // "order/line/number", then what follows the fixed words
        QString mensagens;
        QStringList selecionadas;
    };
    const QList<Caso> casos = {
        {'L',
         {S("001/01/01 L HOJE 00000000"), S("002/01/01 L 20250101 00000000"), S("003/01/01 L HOJE 00000000"),
          S("004/01/01 L HOJE 00000000")},
         {S("001/01/01   PARA L"), S("003/01/01 S PARA L"), S("004/01/01   PARA L")},
         igual + S("0000000002\\01\\01\n\r"),
         {S("0000000002/01/01/TESTE")}},
        {'S',
         {S("001/01/01 S 00000000 00000000"), S("002/01/01 S 00000000 00000000"), S("003/01/01 S 00000000 00000000"),
          S("004/01/01 S 00000000 00000000")},
         {S("001/01/01   PARA S"), S("002/01/01 L PARA S"), S("004/01/01   PARA S")},
         igual + S("0000000003\\01\\01\n\r"),
         {S("0000000003/01/01/TESTE")}},
        // Closing is allowed with a quantity delivered.
        {'E',
         {S("001/01/01 E 00000000 00000000"), S("002/01/01 E 20250101 00000000"), S("003/01/01 E 00000000 00000000"),
          S("004/01/01 E 00000000 00000000")},
         {S("001/01/01   PARA E"), S("002/01/01 L PARA E"), S("003/01/01 S PARA E"), S("004/01/01   PARA E")},
         QString(),
         {}},
        {'C',
         {S("001/01/01 C 00000000 HOJE"), S("002/01/01 C 20250101 HOJE"), S("003/01/01 C 00000000 HOJE"),
          S("004/01/01 _ 00000000 00000000")},
         {S("001/01/01   PARA C"), S("002/01/01 L PARA C"), S("003/01/01 S PARA C")},
         faturada + S("0000000004\\01\\01\n\r"),
         {S("0000000004/01/01/TESTE")}},
    };
    for (const Caso& k : casos) {
        PlantaSelecao p;
        QuatroSelecionadas(p);
        const slp::ResultadoAlteracao r = slp::AlteraStatus(p.c, QLatin1Char(k.letra));
        EXPECT_EQ(r.selecionadas, 4) << k.letra;
        EXPECT_EQ(r.mensagens, k.mensagens) << k.letra;
        EXPECT_EQ(Parcelas(p), k.parcelas) << k.letra;
        QStringList obs;
        for (const QString& o : k.observacoes)
            obs << o.left(10) + S(kTexto) + o.mid(10);
        EXPECT_EQ(Observacoes(p), obs) << k.letra;
        EXPECT_EQ(p.Selecao(S("AuxSLPPedASt")), k.selecionadas) << k.letra;
    }
    // An empty selection changes nothing.
    PlantaSelecao p;
    p.Parcela(S("0000000001"), S("C"), S("00010"), S("PROD-A"), S("20260310"));
    const slp::ResultadoAlteracao r = slp::AlteraStatus(p.c, QLatin1Char('L'));
    EXPECT_EQ(r.selecionadas, 0);
    EXPECT_EQ(Parcelas(p), QStringList({S("001/01/01 _ 00000000 00000000")}));
}

TEST(AlteracaoStatus, NumeracaoDasObservacoesEParadaEm99)
{
    // The text is 55 characters; a blank status reads as one blank.
    EXPECT_EQ(slp::TextoObservacao(S(" "), QLatin1Char('L')), S(kTexto) + S("  PARA L  "));
    EXPECT_EQ(slp::TextoObservacao(QString(), QLatin1Char('L')).size(), 55);
    const QList<std::pair<QString, std::optional<QString>>> numeros = {
        {QString(), S("01")}, {S("07"), S("08")}, {S("09"), S("10")}, {S("98"), S("99")}, {S("99"), std::nullopt}};
    for (const auto& [maior, proximo] : numeros)
        EXPECT_EQ(slp::ProximaObservacao(maior), proximo) << maior.toStdString();

    PlantaSelecao p;
    // Order 10: a line without observations and two instalments; 11: highest "07"; 12: "99";
    // 13: "98". Another line of order 11 has its own numbering.
    p.Parcela(S("0000000010"), S("C"), S("00010"), S("PROD-A"), S("20260310"));
    p.Entrega(S("0000000010"), S("01"), S("02"), S("20260320"));
    p.Parcela(S("0000000011"), S("C"), S("00010"), S("PROD-A"), S("20260310"));
    p.Linha(S("0000000011"), S("02"), S("PROD-B"));
    for (const char* n : {"01", "07"})
        Observacao(p, S("0000000011"), S("01"), S(n));
    Observacao(p, S("0000000011"), S("02"), S("30"));
    p.Parcela(S("0000000012"), S("C"), S("00010"), S("PROD-A"), S("20260310"));
    Observacao(p, S("0000000012"), S("01"), S("99"));
    p.Parcela(S("0000000013"), S("C"), S("00010"), S("PROD-A"), S("20260310"));
    Observacao(p, S("0000000013"), S("01"), S("98"));
    slp::SelecionaCandidatas(p.c, slp::SelecaoStatus(), Padrao());
    const slp::ResultadoAlteracao r = slp::AlteraStatus(p.c, QLatin1Char('L'));
    EXPECT_EQ(r.alteradas, 5);
    EXPECT_TRUE(r.mensagens.isEmpty());
    const QString novo = S(kTexto) + S("  PARA L");
    EXPECT_EQ(Observacoes(p), QStringList({S("010/01/01 ") + novo, S("010/01/02 ") + novo, S("011/01/01 ANTERIOR"),
                                           S("011/01/07 ANTERIOR"), S("011/01/08 ") + novo, S("011/02/30 ANTERIOR"),
                                           S("012/01/99 ANTERIOR"), S("013/01/98 ANTERIOR"), S("013/01/99 ") + novo}));
    // At "99" the status changed all the same.
    EXPECT_EQ(p.banco.conta(S("VNDAPEPC"), S("APEPC_STATUS = 'L'")), 5);
    EXPECT_TRUE(p.Selecao(S("AuxSLPPedASt")).isEmpty());
}

TEST(AlteracaoStatus, CentenasDeParcelasNumeradasPorLinha)
{
    // 240 instalments on three lines of one order, changed a few hundred per statement: the
    // first line already at "50" stops at "99", the others number from "01".
    PlantaSelecao p;
    p.Parcela(S("0000000020"), S("C"), S("00010"), S("PROD-A"), S("20260301"));
    p.Linha(S("0000000020"), S("02"), S("PROD-B"));
    p.Linha(S("0000000020"), S("03"), S("PROD-A"));
    Observacao(p, S("0000000020"), S("01"), S("50"));
    const QList<std::pair<const char*, int>> linhas = {{"01", 90}, {"02", 90}, {"03", 60}};
    for (const auto& [linha, n] : linhas)
        for (int i = linha == QLatin1String("01") ? 2 : 1; i <= n; ++i)
            p.Entrega(S("0000000020"), S(linha), u"%1"_s.arg(i, 2, 10, QLatin1Char('0')),
                      u"202604%1"_s.arg(i % 28 + 1, 2, 10, QLatin1Char('0')));
    ASSERT_EQ(slp::SelecionaCandidatas(p.c, slp::SelecaoStatus(), Padrao()), 240);
    const slp::ResultadoAlteracao r = slp::AlteraStatus(p.c, QLatin1Char('S'));
    EXPECT_EQ(r.alteradas, 240);
    EXPECT_EQ(p.banco.conta(S("VNDAPEPC"), S("APEPC_STATUS = 'S'")), 240);
    EXPECT_TRUE(p.Selecao(S("AuxSLPPedASt")).isEmpty());
    QStringList obs;
    for (auto rs = p.banco.bd().consulta(S("SELECT APEOB_LINHA_PED, COUNT(*), MIN(APEOB_LINHA), MAX(APEOB_LINHA) FROM VNDAPEOB "
                                           "GROUP BY APEOB_LINHA_PED ORDER BY 1"));
         !rs.eof(); rs.proximo())
        obs << QStringList{rs.texto(0), rs.texto(1), rs.texto(2), rs.texto(3)}.join(S(" "));
    EXPECT_EQ(obs, QStringList({S("01 50 50 99"), S("02 90 01 90"), S("03 60 01 60")}));
}

TEST(AlteracaoStatus, FalhaParaNaEntregaEMantemAsAnteriores)
{
    // Each instalment is a unit of its own: a failure in any of its three writes undoes that
    // instalment alone and ends the run there, the ones before it closed, the failing one and
    // those after it as they were and still selected, the failure recorded with its instalment.
    struct Caso {
        const char *tabela, *evento, *condicao;
        QStringList parcelas;
        int observacoes;
        QStringList selecionadas;
        const char* falhou;
    };
    const QString aberta1 = S("001/01/01 _ 00000000 00000000"), liberada2 = S("002/01/01 L 20250101 00000000"),
                  suspensa3 = S("003/01/01 S 00000000 00000000"), aberta4 = S("004/01/01 _ 00000000 00000000");
    const QString fechada1 = S("001/01/01 E 00000000 00000000"), fechada2 = S("002/01/01 E 20250101 00000000");
    const QStringList selecao234{S("0000000002/01/01/TESTE"), S("0000000003/01/01/TESTE"), S("0000000004/01/01/TESTE")};
    const Caso casos[] = {
        {"VNDAPEPC", "UPDATE", "", {aberta1, liberada2, suspensa3, aberta4}, 0,
         QStringList{S("0000000001/01/01/TESTE")} + selecao234, "0000000001\\01\\01"},
        {"AuxSLPPedASt", "DELETE", "OLD.PEDIDO = '0000000002'", {fechada1, liberada2, suspensa3, aberta4}, 1, selecao234,
         "0000000002\\01\\01"},
        {"VNDAPEOB", "INSERT", "NEW.APEOB_PEDIDO = '0000000003'", {fechada1, fechada2, suspensa3, aberta4}, 2,
         selecao234.mid(1), "0000000003\\01\\01"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.tabela);
        PlantaSelecao p;
        QuatroSelecionadas(p);
        p.banco.recusa(S("falha_status"), S(k.tabela), S(k.evento), S(k.condicao));
        const slp::ResultadoAlteracao r = slp::AlteraStatus(p.c, QLatin1Char('E'));
        EXPECT_FALSE(p.banco.bd().emTransacao());
        EXPECT_EQ(r.alteradas, k.observacoes);
        EXPECT_EQ(Parcelas(p), k.parcelas);
        EXPECT_EQ(p.banco.conta(S("VNDAPEOB")), k.observacoes);
        EXPECT_EQ(p.Selecao(S("AuxSLPPedASt")), k.selecionadas);
        const QList<Falha> falhas = p.c.falhas.retira();
        ASSERT_EQ(falhas.size(), 1);
        EXPECT_EQ(falhas[0].texto, S("Status não alterado a partir da entrega: ") + S(k.falhou));
    }
}

TEST(AlteracaoStatus, AlteracaoDeOutroUsuarioMantida)
{
    PlantaSelecao p;
    QuatroSelecionadas(p);

    // Read by the run, then changed by another user before its update: closed, suspended,
    // delivered in part. Each is left as that user left it, still selected.
    const QList<slp::ParcelaStatus> lidas = slp::ParcelasParaStatus(p.c);
    ASSERT_EQ(lidas.size(), 4);
    {
        auto outra = plat::BancoDados::abre(p.banco.stringConexao());
        outra->executa(S("UPDATE VNDAPEPC SET APEPC_STATUS = 'E' WHERE APEPC_PEDIDO = '0000000001'"));
        outra->executa(S("UPDATE VNDAPEPC SET APEPC_STATUS = 'S' WHERE APEPC_PEDIDO = '0000000002'"));
        outra->executa(S("UPDATE VNDAPEPC SET APEPC_QTD_ENTREGUE = 2 WHERE APEPC_PEDIDO = '0000000003'"));
    }
    const QString hoje = DataServidor(p.c).toString(S("yyyyMMdd"));
    const slp::ResultadoAlteracao r = slp::AlteraParcelas(p.c, lidas.mid(0, 3), QLatin1Char('C'), hoje);
    EXPECT_EQ(r.alteradas, 0);
    EXPECT_TRUE(r.mensagens.isEmpty());
    EXPECT_EQ(Parcelas(p), QStringList({S("001/01/01 E 00000000 00000000"), S("002/01/01 S 20250101 00000000"),
                                        S("003/01/01 S 00000000 00000000"), S("004/01/01 _ 00000000 00000000")}));
    EXPECT_EQ(p.banco.conta(S("VNDAPEOB")), 0);
    EXPECT_EQ(p.Selecao(S("AuxSLPPedASt")).size(), 4);
}

TEST(AlteracaoStatus, CandidatasPelasTresCaixas)
{
    PlantaSelecao p;
    p.Amostra();
    struct Caso {
        bool aberta, liberada, suspensa;
        QStringList pedidos;
    };
    const QList<Caso> casos = {
        {true, true, true, {S("001"), S("002"), S("003"), S("007"), S("008")}},
        {true, false, true, {S("001"), S("003"), S("007")}},
        {false, true, true, {S("002"), S("003"), S("008")}},
        {false, false, true, {S("003")}},
        {true, true, false, {S("001"), S("002"), S("007"), S("008")}},
        {true, false, false, {S("001"), S("007")}},
        {false, true, false, {S("002"), S("008")}},
    };
    for (const Caso& k : casos) {
        slp::FiltroParcelas f = Padrao();
        f.aberta = k.aberta;
        f.liberada = k.liberada;
        f.suspensa = k.suspensa;
        EXPECT_EQ(p.Pedidos(f, slp::SelecaoStatus()), k.pedidos) << k.aberta << k.liberada << k.suspensa;
    }
}

TEST(AlteracaoStatus, TelaPerguntaAlteraInformaEImprime)
{
    PlantaSelecao p;
    p.Amostra();
    MensagensGravadas msgs;
    frmMovSLPPASt t(p.c);
    EXPECT_EQ(t.caixa(S("txtCadastroInicial")), nullptr);
    EXPECT_TRUE(t.windowTitle().startsWith(S("Alteração de Status de Entregas em Pedidos de Vendas - TESTE ("))) << t.windowTitle().toStdString();
    for (QPushButton* b : {t.cmdLibera(), t.cmdSuspende(), t.cmdEncerra(), t.cmdCancelaP()})
        EXPECT_FALSE(b->isEnabled());
    t.cmdConsultar_Click();
    EXPECT_EQ(t.grdconsulta()->linhas(), 6);
    // The suspended order 3 selected; with only "Aberta" ticked the upper grid leaves it out,
    // the lower one still shows it.
    t.grdconsulta_DuploClique(3);
    ASSERT_EQ(t.celulaDe(*t.grdconsultaT(), 1, S("PEDIDO")).trimmed(), S("0000000003"));
    t.chkLiberada()->setChecked(false);
    t.chkSuspensa()->setChecked(false);
    t.cmdConsultar_Click();
    EXPECT_EQ(t.grdconsulta()->linhas(), 3);
    EXPECT_EQ(t.grdconsultaT()->linhas(), 2);
    EXPECT_EQ(t.celulaDe(*t.grdconsultaT(), 1, S("STATUS")).trimmed(), S("S"));
    t.cmdSelecionaTodos_Click();
    ASSERT_EQ(t.grdconsultaT()->linhas(), 4);
    for (QPushButton* b : {t.cmdLibera(), t.cmdSuspende(), t.cmdEncerra(), t.cmdCancelaP()})
        EXPECT_TRUE(b->isEnabled());

    // The printed selection: its own title and filter lines.
    EXPECT_GOLDEN("status_relatorio", RelatorioImpresso(p.banco.pasta(), [&] { t.cmdImprimeSelecao_Click(); }));

    // "&Encerra" asks first; "Não" changes nothing.
    const QStringList antes = Parcelas(p);
    msgs.responde(plat::RespNao);
    t.cmdEncerra_Click();
    ASSERT_EQ(msgs.caixas().size(), 1);
    EXPECT_EQ(msgs.textos().last(), S("A operação selecionada não permite alteração. \n\r"
                                      "Deseja prosseguir alterando o status das Entregas selecionadas?\n\r "));
    EXPECT_EQ(Parcelas(p), antes);

    // Filters that would list none of them do not limit the run. "Li&bera" asks nothing: the
    // open ones and the suspended one released, no closing box (nothing refused).
    Escreve(t, "txtPedidoInicial", S("0000000900"));
    t.cmdLibera_Click();
    EXPECT_EQ(msgs.caixas().size(), 1) << msgs.textos().join(S("|")).toStdString();
    EXPECT_EQ(p.banco.conta(S("VNDAPEPC"), S("APEPC_STATUS = 'L'")), 5);
    EXPECT_EQ(p.banco.conta(S("VNDAPEOB")), 3);
    EXPECT_EQ(t.grdconsultaT()->linhas(), 2); // the selection empty: one blank row
    EXPECT_FALSE(t.cmdLibera()->isEnabled());

    // A released one released again stays selected and is listed in the closing box, shown
    // once both grids were read again.
    t.cmdLimpar_Click();
    t.cmdConsultar_Click();
    t.grdconsulta_DuploClique(1);
    t.cmdLibera_Click();
    EXPECT_EQ(msgs.textos().last(), S("Status da entrega igual a operação selecionada: 0000000001\\01\\01\n\r"));
    EXPECT_EQ(t.grdconsultaT()->linhas(), 2);
    EXPECT_EQ(msgs.caixas().last().botoes, plat::Botoes::Ok);

    // Closed by another user meanwhile: "Sim" finds the selection empty.
    p.banco.bd().executa(S("UPDATE VNDAPEPC SET APEPC_STATUS = 'E' WHERE APEPC_PEDIDO = '0000000001'"));
    msgs.responde(plat::RespSim);
    t.cmdCancelaP_Click();
    EXPECT_EQ(msgs.textos().last(), S("Não existem entregas para Alterar Status."));
    EXPECT_EQ(p.banco.conta(S("VNDAPEPC"), S("APEPC_STATUS = 'C'")), 1); // the sample's own
}

TEST(AlteracaoStatus, TelaMostraAFalhaComAEntregaERecarrega)
{
    // The observation of order 2 refused: order 1 suspended, the error box names order 2, the
    // grids are read again with 2, 3 and 4 still selected, and the window stays.
    PlantaSelecao p;
    QuatroSelecionadas(p);
    p.banco.recusa(S("falha_obs"), S("VNDAPEOB"), S("INSERT"), S("NEW.APEOB_PEDIDO = '0000000002'"));
    MensagensGravadas msgs;
    frmMovSLPPASt t(p.c);
    t.show();
    t.cmdConsultar_Click();
    t.cmdSelecionaTodos_Click();
    ASSERT_EQ(t.grdconsultaT()->linhas(), 5);
    t.cmdSuspende_Click();
    ASSERT_EQ(msgs.caixas().size(), 2) << msgs.textos().join(S("|")).toStdString();
    EXPECT_TRUE(msgs.caixas()[0].texto.startsWith(S("Error #  "))) << msgs.caixas()[0].texto.toStdString();
    EXPECT_TRUE(msgs.caixas()[0].texto.endsWith(S("  Status não alterado a partir da entrega: 0000000002\\01\\01 \r")))
        << msgs.caixas()[0].texto.toStdString();
    EXPECT_EQ(msgs.textos()[1], S("Status da entrega igual a operação selecionada: 0000000003\\01\\01\n\r"));
    EXPECT_EQ(p.banco.conta(S("VNDAPEPC"), S("APEPC_STATUS = 'S'")), 2);
    EXPECT_EQ(t.grdconsultaT()->linhas(), 4);
    EXPECT_TRUE(t.isVisible());
}
