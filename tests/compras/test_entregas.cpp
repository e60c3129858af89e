// Purchase-order deliveries of an item and the requests to change an instalment's contractual
// date: which instalments are listed and their balance, the date refusals, the e-mail body and
// its recipients, and requests written only with their e-mails and only where one is open.

#include "compras/PlantaCompras.h"

#include "mps/compras/EntregasOC.h"
#include "platform/Db.h"

#include <gtest/gtest.h>

using namespace qor;
using namespace qor::teste;
namespace O = qor::ModEntregasOC;

namespace {

// Adds purchase orders to the plant so that two instalments are deliverable and each of the others
// has one reason to be left out. Order 12, instalment 01, is the one that parcela and pedido build
// their requests on.
struct PlantaOC : PlantaCompras {
    PlantaOC()
    {
        b.insere(S("SUPAEMPR"), {{S("AEMPR_TIPO"), S("F")}, {S("AEMPR_CODIGO"), S("00001")},
                                 {S("AEMPR_NOME_ABREV"), S("Aços Paulista")}});
        Ordem("0000000012", "00000000", 0.5);
        // The open balance is 100 - 40 = 60 in purchase units, and the order's factor 0.5 makes it
        // 30 in stock units.
        Parcela("0000000012", "01", p(10), 100, 40); // 30 in stock units
        Parcela("0000000012", "02", p(12), 100, 0, ymd(-1)); // closed
        Parcela("0000000012", "03", p(14), 100, 100);         // received
        Ordem("0000000013", ymd(-2), 1);                      // order closed
        Parcela("0000000013", "01", p(10), 100, 0);
        Ordem("0000000014", "00000000", 0); // factor 0
        Parcela("0000000014", "01", p(10), 100, 0);
        Ordem("0000000015", "00000000", 1, "00009"); // supplier missing
        Parcela("0000000015", "01", p(10), 100, 0);
        // Due around day 5, ahead of order 12, with a balance of 10 * 2 = 20 in stock units.
        Ordem("0000000016", "00000000", 2);
        Parcela("0000000016", "01", p(5), 10, 0);
    }
    QString p(int dias) const { return ymd(dias); }
    void Ordem(const char* oc, const QString& fecha, double fator, const char* forn = "00001")
    {
        b.insere(S("SUPAOCCD"), {{S("AOCCD_EMPRESA"), S("01")}, {S("AOCCD_UNIDADE"), S("UN01")}, {S("AOCCD_TIPO_OC"), S("NO")},
                                 {S("AOCCD_OC"), S(oc)}, {S("AOCCD_TIPO_FORN"), S("F")}, {S("AOCCD_FORN"), S(forn)},
                                 {S("AOCCD_COMPRADOR"), S("CARLOS")}, {S("AOCCD_DATA_EMISSAO"), ymd(-3)},
                                 {S("AOCCD_DATA_FECHA"), fecha}});
        b.insere(S("SUPAOCIT"), {{S("AOCIT_EMPRESA"), S("01")}, {S("AOCIT_UNIDADE"), S("UN01")}, {S("AOCIT_TIPO_OC"), S("NO")},
                                 {S("AOCIT_OC"), S(oc)}, {S("AOCIT_LINHA_OC"), S("001")}, {S("AOCIT_ITEM"), S("C")},
                                 {S("AOCIT_APLICACAO"), S("ESTOQUE")}, {S("AOCIT_FCNV_CMP_EST"), fator}});
    }
    void Parcela(const char* oc, const char* parcela, const QString& data, double enc, double rec,
                 const QString& fech = S("00000000"))
    {
        // The contractual, forecast and needed dates all get the same value, so tests built on
        // these rows cannot tell which of the three a query reads. A closing date of 00000000
        // leaves the instalment open.
        b.insere(S("SUPAOCPC"), {{S("AOCPC_EMPRESA"), S("01")}, {S("AOCPC_UNIDADE"), S("UN01")}, {S("AOCPC_TIPO_OC"), S("NO")},
                                 {S("AOCPC_OC"), S(oc)}, {S("AOCPC_LINHA_OC"), S("001")}, {S("AOCPC_PARCELA"), S(parcela)},
                                 {S("AOCPC_DATA_CONT"), data}, {S("AOCPC_DATA_PREV"), data}, {S("AOCPC_DATA_NEC"), data},
                                 {S("AOCPC_DATA_FECH"), fech}, {S("AOCPC_QNT_ENC"), enc}, {S("AOCPC_QNT_REC"), rec}});
    }
    // The date has to equal the one the constructor gave instalment 01, p(10), since it stands for
    // the current contractual date.
    O::ParcelaOC parcela() const { return {S("NO"), S("0000000012"), S("001"), S("01"), ymd(10), S("C")}; }
    // Reads the instalment and the people from the database when called, so a test that alters
    // those rows must do so first. The requested date starts equal to the new one; a test changing
    // an existing request sets dataSolicitada back to the old date.
    O::Pedido pedido(int dias, const QString& obs = QString())
    {
        O::Pedido r;
        r.parcela = parcela();
        // Has to come before the planner and buyer are copied from dados, and those before
        // LePessoas, which looks them up.
        r.dados = O::LeParcela(c, r.parcela);
        r.novaData = ymd(dias);
        r.dataSolicitada = r.novaData;
        r.observacao = obs;
        r.planejador = r.dados.planejador;
        r.comprador = r.dados.comprador;
        r.pessoas = O::LePessoas(c, r.comprador, r.planejador);
        return r;
    }
};

} // namespace

TEST(EntregasOC, SoParcelasAbertasComSaldoEmEstoque)
{
    PlantaOC p;
    QStringList linhas;
    for (auto rs = p.b.bd().consulta(O::SqlEntregas(S("C"), p.c)); !rs.eof(); rs.proximo())
        linhas << rs.texto(S("OC")) + S("/") + rs.texto(S("PARCELA")) + S(" ") + QString::number(rs.campo(S("SALDO")).toDouble());
    // Order 16 is expected first despite its higher number, as its date is earlier. Missing are
    // 12/02 (closed), 12/03 (fully received), 13 (order closed), 14 (factor 0) and 15 (supplier
    // 00009 has no row).
    EXPECT_EQ(linhas, (QStringList{S("0000000016/01 20"), S("0000000012/01 30")}));
}

TEST(EntregasOC, DataPedidaRecusada)
{
    PlantaOC p;
    const O::ParcelaOC k = p.parcela();
    // Searched by hand because ymd skips weekends. Starting at day 5 puts the Saturday between
    // days 5 and 11, after today and inside the calendar.
    QDate sabado = p.hoje.addDays(5);
    while (sabado.dayOfWeek() != 6)
        sabado = sabado.addDays(1);
    // The third and last cases ask for the same day and differ only in the issue date: a new date
    // equal to the issue date is refused, a later one passes. An empty refusal means the date is
    // accepted.
    const struct {
        QString data, emissao, recusa;
    } casos[] = {
        {p.hoje.toString(S("yyyyMMdd")), p.ymd(-3), O::kMsgDataHoje},
        {k.dataContratual, p.ymd(-3), O::kMsgDataIgualContratual},
        {p.ymd(20), p.ymd(20), O::kMsgDataEmissao},
        {sabado.toString(S("yyyyMMdd")), p.ymd(-3), O::kMsgDataImprodutiva},
        {p.ymd(20), p.ymd(-3), QString()},
    };
    for (const auto& c : casos)
        EXPECT_EQ(O::ConfereNovaData(p.c, c.data, k, c.emissao), c.recusa) << c.data.toStdString();
}

TEST(EntregasOC, CorpoDaMensagem)
{
    PlantaOC p;
    // The 120 characters should break into lines of 55, 55 and 10, and the changing letter shows
    // where each break falls.
    const QString obs = QString(55, QLatin1Char('a')) + QString(55, QLatin1Char('b')) + QString(10, QLatin1Char('c'));
    const O::Pedido r = p.pedido(20, obs);
    const QString dt = [](const QDate& d) { return d.toString(S("dd/MM/yyyy")); }(p.dia(10));
    // The supplier appears as its type and code joined, F and 00001. The blanks before the line
    // breaks and after the user's name are part of the expected text, so trimming them fails the
    // comparison.
    const QString esperado = S("\nT/OC/Linha/Parc.: NO/0000000012/001/01 \nFornecedor: F00001-Aços Paulista \n"
                               "Item: C-Chapa de aço \nData anterior: ") +
                             dt + S(" \nNova data    : ") + p.dia(20).toString(S("dd/MM/yyyy")) +
                             S(" \nSolicitante: TESTE-Teste da Silva       \n\n"
                               "Observação de solicitação de alteração de data contratual da OC:\n") +
                             QString(55, QLatin1Char('a')) + S(" \n") + QString(55, QLatin1Char('b')) + S(" \n") +
                             QString(10, QLatin1Char('c')) + S(" \n");
    EXPECT_EQ(O::CorpoMensagem(p.c, r), esperado);
    // The limit of 2000 covers the whole body, heading lines included, not just the note.
    EXPECT_EQ(O::CorpoMensagem(p.c, p.pedido(20, QString(3000, QLatin1Char('x')))).size(), 2000);
}

TEST(EntregasOC, Destinatarios)
{
    PlantaOC p;
    // A single blank counts as no address. A buyer without one drops out and the planner is still
    // written to, but a sender without one stops both messages.
    const struct {
        const char* caso;
        const char* estraga;
        QStringList para;
    } casos[] = {
        {"ambos", nullptr, {S("carlos@serra.com"), S("paulo@serra.com")}},
        {"comprador sem e-mail", "UPDATE GRLAMATR SET AMATR_EMAIL = ' ' WHERE AMATR_MATRICULA = 'CARLOS'",
         {S("paulo@serra.com")}},
        {"sem remetente", "UPDATE GRLAMATR SET AMATR_EMAIL = ' ' WHERE AMATR_MATRICULA = 'TESTE'", {}},
    };
    for (const auto& k : casos) {
        // Never confirmed, so each case's UPDATE is undone at the end of its pass and the next
        // case starts with all the addresses in place.
        plat::Transacao t(p.b.bd());
        if (k.estraga)
            p.b.bd().executa(S(k.estraga));
        QStringList para;
        // The request is built after the UPDATE and inside the transaction, so the people it reads
        // already lack the address.
        for (const auto& m : O::Mensagens(p.c, O::Operacao::Inclusao, p.pedido(20)))
            para << m.para;
        EXPECT_EQ(para, k.para) << k.caso;
    }
}

TEST(EntregasOC, SolicitacaoGravadaComSeusEmails)
{
    PlantaOC p;
    // Include: the request and its two e-mails; a second one for the same date is refused.
    ASSERT_EQ(O::IncluiSolicitacao(p.c, p.pedido(20, S("Antecipar"))), QString());
    EXPECT_EQ(p.b.conta(S("RegAltOC")), 1);
    EXPECT_EQ(p.b.conta(S("GRLAEVML"), S("ASSUNTO LIKE 'Solicitação de alteração de data contratual em OC 0000000012 %'")), 2);
    EXPECT_EQ(O::IncluiSolicitacao(p.c, p.pedido(20)), O::kMsgSolicitacaoAberta);
    EXPECT_EQ(p.b.conta(S("RegAltOC")), 1);

    // Change it to another date.
    O::Pedido alt = p.pedido(25, S("Mais tarde"));
    // The old date picks out the stored request and novaData is what it becomes: here day 20 turns
    // into day 25.
    alt.dataSolicitada = p.ymd(20);
    ASSERT_EQ(O::AlteraSolicitacao(p.c, alt), QString());
    const auto s = O::BuscaSolicitacao(p.c, p.parcela(), p.ymd(25));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->observacao, S("Mais tarde"));
    // The change queues its own two e-mails, told apart from the first two by the mark in the
    // subject.
    EXPECT_EQ(p.b.conta(S("GRLAEVML"), S("ASSUNTO LIKE '%(Alteração)%'")), 2);

    // A withdrawal or change matching no open request writes and queues nothing.
    const int emails = p.b.conta(S("GRLAEVML"));
    EXPECT_EQ(O::ExcluiSolicitacao(p.c, p.pedido(30)), O::kMsgEncerradaExclusao);
    O::Pedido nada = p.pedido(30);
    // No request was made for day 35, so the change finds nothing to act on.
    nada.dataSolicitada = p.ymd(35);
    EXPECT_EQ(O::AlteraSolicitacao(p.c, nada), O::kMsgRegistroConcluido);
    // Concludes the sole request, the one for day 25. Withdrawing it now gives the same answer as
    // when none exists, while including that date again gets a different message from the one for
    // an open request.
    p.b.bd().executa(S("UPDATE RegAltOC SET DataConclusao = CURRENT_TIMESTAMP"));
    EXPECT_EQ(O::ExcluiSolicitacao(p.c, p.pedido(25)), O::kMsgEncerradaExclusao);
    EXPECT_EQ(O::IncluiSolicitacao(p.c, p.pedido(25)), O::kMsgConcluidaParaData);
    EXPECT_EQ(p.b.conta(S("GRLAEVML")), emails);
    EXPECT_EQ(p.b.conta(S("RegAltOC")), 1);

    // A failed e-mail leaves no request.
    p.b.recusa(S("FALHA"), S("GRLAEVML"), S("INSERT"));
    EXPECT_THROW(O::IncluiSolicitacao(p.c, p.pedido(40)), plat::Erro);
    EXPECT_EQ(p.b.conta(S("RegAltOC")), 1);
}
