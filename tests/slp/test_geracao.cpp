// The MSV generation from the user's selection of sales-order instalments: the header of the
// order's customer, the checks on header and delivery key with their messages, the numbers
// whatever the decimal separator, the planning options, units of many instalments that write
// what one transaction per instalment writes, and a run killed in the middle leaving whole units.

#include "support/Fixture.h"
#include "support/OutroPrograma.h"
#include "support/Sessao.h"

#include "common/base/Sql.h"
#include "mps/msv/ModMSV.h"
#include "slp/pedidos/GeracaoMSV.h"

#include <QElapsedTimer>
#include <QThread>

#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <semaphore>

using namespace qor;
using namespace qor::teste;
namespace M = qor::ModMSV;

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

struct PlantaPedidos {
    BancoTeste banco;
    Contexto& c = banco.ctx();

    explicit PlantaPedidos(bool comOpcoes = true)
    {
        banco.insereParametrosSistema();
        if (comOpcoes)
            banco.insere(S("GRLAPMRP"), {{S("EMPRESA"), S("01")}, {S("UNIDADE"), S("UN01")},
                                         {S("OVERLAP_MSV"), S("S")}, {S("AJUSTA_DATA_MSV"), S("N")},
                                         {S("ANTECIPA_INI_MSV"), S("S")}, {S("REPLANEJA_DT_MSV"), S("N")},
                                         {S("USA_PRE_CONTR_MSV"), S("S")}});
        for (const char* item : {"PROD-A", "PROD-B"})
            banco.insere(S("ENGAITCD"), {{S("AITCD_COD_ITEM"), S(item)}, {S("AITCD_DESCRICAO"), S("Produto")},
                                         {S("AITCD_UNID_MEDIDA"), S("PC")}});
        Parceiro(S("C"), S("00010"));
        Parceiro(S("C"), S("00020"));
    }

    void Parceiro(const QString& tipo, const QString& codigo)
    {
        banco.insere(S("SUPAEMPR"), {{S("AEMPR_TIPO"), tipo}, {S("AEMPR_CODIGO"), codigo},
                                     {S("AEMPR_NOME_ABREV"), QString(S("Cliente ") + codigo)}, {S("AEMPR_STATUS"), S("A")}});
    }

    // An order of one line with one instalment, selected by the user when `selecionada`.
    void Parcela(const QString& pedido, const QString& cliente, const QString& produto, const QString& contr,
                 const QString& prev, double pedida, double entregue, double valor, const QString& status = S(" "),
                 const QString& moeda = S("R$"), const QString& aplicacao = S("CLIENTE-X"), bool selecionada = true)
    {
        banco.insere(S("VNDAPECD"), {{S("APECD_EMPRESA"), S("01")}, {S("APECD_UNIDADE"), S("UN01")},
                                     {S("APECD_PEDIDO"), pedido}, {S("APECD_TIPO_CLI"), S("C")},
                                     {S("APECD_CLIENTE"), cliente}, {S("APECD_AFM"), QString(S("AFM-") + pedido)},
                                     {S("APECD_DATA_CADAST"), S("20260301")}});
        banco.insere(S("VNDAPEIT"), {{S("APEIT_EMPRESA"), S("01")}, {S("APEIT_UNIDADE"), S("UN01")},
                                     {S("APEIT_PEDIDO"), pedido}, {S("APEIT_LINHA"), S("01")},
                                     {S("APEIT_COD_ITEM"), produto}, {S("APEIT_REV_ITEM"), S("01")},
                                     {S("APEIT_APLICACAO"), aplicacao}});
        banco.insere(S("VNDAPEPC"), {{S("APEPC_EMPRESA"), S("01")}, {S("APEPC_UNIDADE"), S("UN01")},
                                     {S("APEPC_PEDIDO"), pedido}, {S("APEPC_LINHA"), S("01")},
                                     {S("APEPC_PARCELA"), S("01")}, {S("APEPC_DATA_CONTR"), contr},
                                     {S("APEPC_DATA_PREV"), prev}, {S("APEPC_PRIORIDADE"), S("9")},
                                     {S("APEPC_STATUS"), status}, {S("APEPC_QTD_PEDIDA"), pedida},
                                     {S("APEPC_QTD_ENTREGUE"), entregue}, {S("APEPC_MOEDA"), moeda},
                                     {S("APEPC_VALOR_ENC"), valor}});
        if (selecionada)
            Seleciona(pedido);
    }

    void Seleciona(const QString& pedido)
    {
        banco.bd().executa(S("INSERT INTO AuxSLPPedMsv VALUES ('01', 'UN01', ") + SqlTexto(pedido, 10) +
                           S(", '01', '01', ") + SqlTexto(c.gMatricula, 15) + S(", '20260301')"));
    }

    // An MSV delivery already there (with its header of customer `cliente`).
    void Entrega(const QString& produto, const QString& contr, const QString& prev, const QString& status,
                 const QString& moeda = S("R$"), const QString& cliente = S("00010"))
    {
        if (banco.conta(S("VNDAMSVN"), S("AMSVN_PRODUTO = ") + SqlTexto(produto, 16)) == 0)
            banco.insere(S("VNDAMSVN"), {{S("AMSVN_EMPRESA"), S("01")}, {S("AMSVN_UNIDADE"), S("UN01")},
                                         {S("AMSVN_APLICACAO"), S("CLIENTE-X")}, {S("AMSVN_PRODUTO"), produto},
                                         {S("AMSVN_REV"), S("01")}, {S("AMSVN_TIPO_EMP"), S("C")},
                                         {S("AMSVN_CLIENTE"), cliente}});
        if (contr.isEmpty())
            return;
        banco.insere(S("VNDAMSET"), {{S("AMSET_EMPRESA"), S("01")}, {S("AMSET_UNIDADE"), S("UN01")},
                                     {S("AMSET_APLICACAO"), S("CLIENTE-X")}, {S("AMSET_PRODUTO"), produto},
                                     {S("AMSET_REV"), S("01")}, {S("AMSET_ENTRE_CONT"), contr},
                                     {S("AMSET_PRIORIDADE"), S("9")}, {S("AMSET_ENTREG_PREV"), prev},
                                     {S("AMSET_MOEDA"), moeda}, {S("AMSET_FLAGS"), status},
                                     {S("AMSET_QTD_ENC"), 1.0}});
    }

    int Selecionadas() { return banco.conta(S("AuxSLPPedMsv")); }
    QVariant Valor(const QString& coluna, const QString& contr = S("20260310"))
    {
        return banco.valor(S("SELECT ") + coluna + S(" FROM VNDAMSET WHERE AMSET_ENTRE_CONT = '") + contr + S("'"));
    }
};

} // namespace

TEST(GeracaoMSV, NovaEntregaComCabecalhoDoClienteQuantidadesEValor)
{
    // The decimal separator of the connection never reaches the statements: the same rows
    // with "." and with ",".
    for (const char* sep : {".", ","}) {
        PlantaPedidos p;
        p.c.gSepDecimal = S(sep);
        p.Parcela(S("0000000100"), S("00010"), S("PROD-A"), S("20260310"), S("20260308"), 12, 2, 2.5);
        const slp::ResultadoGeracao g = slp::GeraMSV(p.c);
        EXPECT_EQ(g.selecionadas, 1) << sep;
        EXPECT_EQ(g.geradas, 1) << sep;
        EXPECT_TRUE(g.mensagens.isEmpty()) << g.mensagens.toStdString();
        EXPECT_DOUBLE_EQ(p.Valor(S("AMSET_QTD_ORIGINAL")).toDouble(), 10.0) << sep;
        EXPECT_DOUBLE_EQ(p.Valor(S("AMSET_QTD_ENC")).toDouble(), 10.0) << sep;
        EXPECT_DOUBLE_EQ(p.Valor(S("AMSET_QTD_ENTREGUE")).toDouble(), 0.0) << sep;
        EXPECT_DOUBLE_EQ(p.Valor(S("AMSET_VALOR_ENC")).toDouble(), 25.0) << sep;
        EXPECT_EQ(p.Valor(S("AMSET_ENTREG_PREV || AMSET_INICIO_PROJ || AMSET_MOEDA || '|' || AMSET_FLAGS || "
                            "AMSET_PRIM_EVENTO || AMSET_OVER_LAPYNG || AMSET_AJUSTA_DATA || AMSET_ANTECIPA_INI || "
                            "AMSET_REPLANEJA_DT || AMSET_USA_PREV_CON || AMSET_FLAGS_CM || '|'"))
                      .toString(),
                  S("2026030820260308R$   | 0000000000SNSNS |"))
            << sep;
        EXPECT_EQ(p.banco.valor(S("SELECT AMSVN_TIPO_EMP || AMSVN_CLIENTE || AMSVN_RESPONSAVEL || AMSVN_AFM || "
                                  "AMSVN_FLAGS || '|' FROM VNDAMSVN"))
                      .toString(),
                  S("C0001001AFM-0000000100  |"))
            << sep;
        // Neither routing demand nor events; the instalment left the selection.
        EXPECT_EQ(p.banco.conta(S("DEMANDAMSV")), 0);
        EXPECT_EQ(p.Selecionadas(), 0);
        // The order is unchanged: selected again it meets its own delivery.
        p.Seleciona(S("0000000100"));
        const slp::ResultadoGeracao de_novo = slp::GeraMSV(p.c);
        EXPECT_EQ(de_novo.mensagens,
                  S("Já existe Entrega no MSV. Pedido\\linha\\parcela: 0000000100\\01\\01\n\r"));
        EXPECT_EQ(p.Selecionadas(), 1);
    }
}

TEST(GeracaoMSV, ChecagensDeCabecalhoEEntrega)
{
    struct Caso {
        const char* nome;
        std::function<void(PlantaPedidos&)> prepara;
        const char* mensagem; // empty: generated
        int entregas;         // deliveries on 20260310 afterwards
    };
    const Caso casos[] = {
        {"cabeçalho do mesmo cliente", [](PlantaPedidos& p) { p.Entrega(S("PROD-A"), {}, {}, {}); }, "", 1},
        {"cabeçalho de outro cliente",
         [](PlantaPedidos& p) { p.Entrega(S("PROD-A"), {}, {}, {}, S("R$"), S("00020")); },
         "Já existe MSV para a Aplicação\\Produto em outro Cliente. Pedido: 0000000100\n\r", 0},
        {"entrega finalizada", [](PlantaPedidos& p) { p.Entrega(S("PROD-A"), S("20260310"), S("20260308"), S("F")); },
         "Já existe Entrega no MSV finalizada. Pedido\\linha\\parcela: 0000000100\\01\\01\n\r", 1},
        {"entrega encerrada", [](PlantaPedidos& p) { p.Entrega(S("PROD-A"), S("20260310"), S("20260308"), S("E")); },
         "Já existe Entrega no MSV finalizada. Pedido\\linha\\parcela: 0000000100\\01\\01\n\r", 1},
        {"mesma moeda e data", [](PlantaPedidos& p) { p.Entrega(S("PROD-A"), S("20260310"), S("20260308"), S("R")); },
         "Já existe Entrega no MSV. Pedido\\linha\\parcela: 0000000100\\01\\01\n\r", 1},
        {"outra moeda",
         [](PlantaPedidos& p) { p.Entrega(S("PROD-A"), S("20260310"), S("20260308"), S(" "), S("US$")); },
         "Já existe Entrega no MSV com moeda ou data prevista diferente. Pedido\\linha\\parcela: 0000000100\\01\\01\n\r", 1},
        {"outra data prevista",
         [](PlantaPedidos& p) { p.Entrega(S("PROD-A"), S("20260310"), S("20260309"), S(" ")); },
         "Já existe Entrega no MSV com moeda ou data prevista diferente. Pedido\\linha\\parcela: 0000000100\\01\\01\n\r", 1},
    };
    for (const Caso& k : casos) {
        PlantaPedidos p;
        k.prepara(p);
        p.Parcela(S("0000000100"), S("00010"), S("PROD-A"), S("20260310"), S("20260308"), 10, 0, 1);
        const slp::ResultadoGeracao g = slp::GeraMSV(p.c);
        EXPECT_EQ(g.mensagens, S(k.mensagem)) << k.nome;
        EXPECT_EQ(p.banco.conta(S("VNDAMSET"), S("AMSET_ENTRE_CONT = '20260310'")), k.entregas) << k.nome;
        EXPECT_EQ(p.banco.conta(S("VNDAMSVN")), 1) << k.nome;
        EXPECT_EQ(p.Selecionadas(), S(k.mensagem).isEmpty() ? 0 : 1) << k.nome;
        // A refused instalment keeps the stored delivery as it was.
        if (!S(k.mensagem).isEmpty() && k.entregas == 1) {
            EXPECT_DOUBLE_EQ(p.Valor(S("AMSET_QTD_ENC")).toDouble(), 1.0) << k.nome;
        }
    }
}

TEST(GeracaoMSV, DuasParcelasNaMesmaChaveEOpcoesSemParametros)
{
    PlantaPedidos p(false);
    p.Parcela(S("0000000100"), S("00010"), S("PROD-A"), S("20260310"), S("20260308"), 10, 0, 1);
    p.Parcela(S("0000000200"), S("00010"), S("PROD-A"), S("20260310"), S("20260308"), 7, 0, 1);
    // Not open, cancelled, closed or suspended: neither generated nor reported; their rows stay.
    p.Parcela(S("0000000300"), S("00010"), S("PROD-B"), S("20260311"), S("20260311"), 5, 5, 1);
    p.Parcela(S("0000000400"), S("00010"), S("PROD-B"), S("20260312"), S("20260312"), 5, 0, 1, S("C"));
    p.Parcela(S("0000000500"), S("00010"), S("PROD-B"), S("20260313"), S("20260313"), 5, 0, 1, S("E"));
    p.Parcela(S("0000000600"), S("00010"), S("PROD-B"), S("20260314"), S("20260314"), 5, 0, 1, S("S"));
    // Released: generated.
    p.Parcela(S("0000000700"), S("00010"), S("PROD-B"), S("20260315"), S("20260315"), 5, 0, 1, S("L"));
    const slp::ResultadoGeracao g = slp::GeraMSV(p.c);
    EXPECT_EQ(g.selecionadas, 3);
    EXPECT_EQ(g.geradas, 2);
    EXPECT_EQ(g.mensagens, S("Já existe Entrega no MSV. Pedido\\linha\\parcela: 0000000200\\01\\01\n\r"));
    EXPECT_DOUBLE_EQ(p.Valor(S("AMSET_QTD_ENC")).toDouble(), 10.0);
    EXPECT_EQ(p.Valor(S("AMSET_OVER_LAPYNG || AMSET_AJUSTA_DATA || AMSET_ANTECIPA_INI || AMSET_REPLANEJA_DT || "
                        "AMSET_USA_PREV_CON"))
                  .toString(),
              S("NNNNN"));
    EXPECT_EQ(p.Selecionadas(), 5);
    EXPECT_EQ(p.banco.conta(S("AuxSLPPedMsv"), S("PEDIDO IN ('0000000100', '0000000700')")), 0);
}

// The failure comes from a SQLite trigger on a delete, so this case runs on SQLite only.
TEST(GeracaoMSV, CabecalhoQueOutroUsuarioGravaAoMesmoTempo)
{
    // Another user writes the header of the instalment's product under its application and
    // commits while this instalment's write waits for it. With the order's customer the
    // instalment goes under that header; with another customer it is refused as the checks
    // refuse it and nothing of it is written.
    const struct {
        const char* caso;
        const char* cliente; // of the other user's header
        M::ResultadoParcela resultado;
        int entregas, selecionadas;
    } casos[] = {
        {"the order's customer", "00010", M::ResultadoParcela::Gravada, 1, 0},
        {"another customer", "00020", M::ResultadoParcela::OutroCliente, 0, 1},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        PlantaPedidos p;
        p.Parcela(S("0000000100"), S("00010"), S("PROD-A"), S("20260310"), S("20260308"), 10, 0, 1);
        const QList<M::ParcelaPedido> parcelas = slp::ParcelasSelecionadas(p.c);
        ASSERT_EQ(parcelas.size(), 1);
        M::Cabecalho cab;
        cab.tipoEmpresa = S("C");
        cab.cliente = S(k.cliente);
        const QString cabecalho = M::SqlInsereCabecalho(
            p.c, M::ChaveEntrega{S("CLIENTE-X"), S("PROD-A"), S("01"), S("20260310"), S("9")}.normalizada(), cab,
            S("20260301"));
        const bool pg = EmPostgreSql();
        const qlonglong minhaSessao = pg ? p.banco.valor(S("SELECT pg_backend_pid()")).toLongLong() : 0;
        std::binary_semaphore escreveu{0};
        std::atomic<bool> esperei{false};
        Sessao outro(p.banco.stringConexao(4000), [&](plat::BancoDados& bd) {
            bd.iniciaTransacao();
            bd.executa(cabecalho);
            escreveu.release();
            // Commits once this write waits for the header (SQLite: for the write lock).
            QElapsedTimer t;
            t.start();
            while (t.elapsed() < 3000 && !esperei) {
                QThread::msleep(20);
                esperei = pg ? bd.consulta(S("SELECT COUNT(*) FROM pg_locks WHERE NOT granted AND pid = %1").arg(minhaSessao))
                                       .campo(0)
                                       .toInt() > 0
                             : t.elapsed() > 300;
            }
            bd.confirma();
        });
        escreveu.acquire();
        M::ResultadoParcela r = M::ResultadoParcela::EntregaDiferente;
        try {
            r = slp::GeraParcela(p.c, parcelas.first(), M::OpcoesMRP(p.c));
        } catch (const plat::Erro& e) {
            ADD_FAILURE() << e.numero() << " " << e.descricao().toStdString();
        }
        EXPECT_EQ(outro.termina(), QString());
        EXPECT_TRUE(esperei);
        EXPECT_EQ(r, k.resultado);
        EXPECT_FALSE(p.banco.bd().emTransacao());
        EXPECT_EQ(p.banco.conta(S("VNDAMSVN")), 1);
        EXPECT_EQ(p.banco.conta(S("VNDAMSVN"), S("AMSVN_CLIENTE = ") + SqlTexto(S(k.cliente), 5)), 1);
        EXPECT_EQ(p.banco.conta(S("VNDAMSET")), k.entregas);
        EXPECT_EQ(p.Selecionadas(), k.selecionadas);
    }
}

TEST(GeracaoMSV, FalhaNoMeioDeUmaParcelaNaoDeixaNadaDelaComGatilhoDoSqlite)
{
    QOR_SO_SQLITE();
    PlantaPedidos p;
    p.Parcela(S("0000000100"), S("00010"), S("PROD-A"), S("20260310"), S("20260308"), 10, 0, 1);
    p.Parcela(S("0000000200"), S("00010"), S("PROD-B"), S("20260311"), S("20260311"), 4, 0, 1);
    // The removal of the second instalment from the selection fails after its header and
    // delivery were written.
    p.banco.bd().executa(S("CREATE TRIGGER RECUSA BEFORE DELETE ON AuxSLPPedMsv WHEN OLD.PEDIDO = '0000000200' "
                           "BEGIN SELECT RAISE(ABORT, 'recusada'); END"));
    EXPECT_THROW(slp::GeraMSV(p.c), plat::Erro);
    EXPECT_FALSE(p.banco.bd().emTransacao());
    // The first instalment is done; of the second nothing is left and it stays selected.
    EXPECT_EQ(p.banco.conta(S("VNDAMSET"), S("AMSET_PRODUTO = 'PROD-A'")), 1);
    EXPECT_EQ(p.banco.conta(S("VNDAMSVN"), S("AMSVN_PRODUTO = 'PROD-B'")), 0);
    EXPECT_EQ(p.banco.conta(S("VNDAMSET"), S("AMSET_PRODUTO = 'PROD-B'")), 0);
    EXPECT_EQ(p.banco.conta(S("AuxSLPPedMsv")), 1);
}

namespace {

// n more orders like 0000000100 (numbered from 0000001001), each of its own product (P0001, ...)
// and selected by the user matricula.
void Copias(PlantaPedidos& p, int n, const QString& matricula)
{
    plat::Transacao t(p.c.bd());
    const QString pedido = NumeroDeI(1000, 10), produto = S("'P' || ") + NumeroDeI(0, 4);
    CopiaLinha(p.banco, S("ENGAITCD"), S("AITCD_COD_ITEM = 'PROD-A'"), n, {{S("AITCD_COD_ITEM"), produto}});
    CopiaLinha(p.banco, S("VNDAPECD"), S("APECD_PEDIDO = '0000000100'"), n, {{S("APECD_PEDIDO"), pedido}});
    CopiaLinha(p.banco, S("VNDAPEIT"), S("APEIT_PEDIDO = '0000000100'"), n,
               {{S("APEIT_PEDIDO"), pedido}, {S("APEIT_COD_ITEM"), produto}});
    CopiaLinha(p.banco, S("VNDAPEPC"), S("APEPC_PEDIDO = '0000000100'"), n, {{S("APEPC_PEDIDO"), pedido}});
    p.banco.bd().executa(S("INSERT INTO AuxSLPPedMsv SELECT APEPC_EMPRESA, APEPC_UNIDADE, APEPC_PEDIDO, APEPC_LINHA,"
                           " APEPC_PARCELA, ") +
                         SqlTexto(matricula, 15) + S(", '20260301' FROM VNDAPEPC WHERE APEPC_PEDIDO > '0000001000'"));
    t.confirma();
}

// Everything the generation writes: headers, deliveries and the selection left.
QStringList Gerado(PlantaPedidos& p)
{
    QStringList r;
    for (const char* sql : {"SELECT * FROM VNDAMSVN ORDER BY AMSVN_APLICACAO, AMSVN_PRODUTO, AMSVN_REV",
                            "SELECT * FROM VNDAMSET ORDER BY AMSET_APLICACAO, AMSET_PRODUTO, AMSET_REV, AMSET_ENTRE_CONT,"
                            " AMSET_PRIORIDADE",
                            "SELECT PEDIDO, LINHA, PARCELA FROM AuxSLPPedMsv ORDER BY 1, 2, 3"})
        for (auto rs = p.c.bd().consulta(S(sql)); !rs.eof(); rs.proximo()) {
            QStringList l;
            for (int i = 0; i < rs.totalCampos(); ++i)
                l << (EhNumero(rs.campo(i)) ? QString::number(rs.campo(i).toDouble(), 'f', 4) : rs.texto(i).trimmed());
            r << l.join(S("|"));
        }
    return r;
}

} // namespace

TEST(GeracaoMSV, EmUnidadesGravaOQueCadaParcelaGravaria)
{
    // Two units: instalments that meet what one before them wrote in the same unit (the same key,
    // another customer on the header just made, another currency) and in the unit before (another
    // planned date), a finalised delivery, and a hundred new products.
    PlantaPedidos umaAUma, emUnidades;
    for (PlantaPedidos* p : {&umaAUma, &emUnidades}) {
        p->Entrega(S("PROD-B"), S("20260312"), S("20260312"), S("F"));
        p->Parcela(S("0000000100"), S("00010"), S("PROD-A"), S("20260310"), S("20260308"), 10, 0, 1);
        p->Parcela(S("0000000200"), S("00010"), S("PROD-A"), S("20260310"), S("20260308"), 7, 0, 1);
        p->Parcela(S("0000000300"), S("00020"), S("PROD-A"), S("20260311"), S("20260311"), 5, 0, 1);
        p->Parcela(S("0000000400"), S("00010"), S("PROD-A"), S("20260310"), S("20260308"), 5, 0, 1, S(" "), S("US$"));
        p->Parcela(S("0000000500"), S("00010"), S("PROD-B"), S("20260312"), S("20260312"), 5, 0, 1);
        p->Parcela(S("0000000600"), S("00010"), S("PROD-B"), S("20260313"), S("20260313"), 2.125, 0, 3.5);
        Copias(*p, 100, p->c.gMatricula);
        p->Parcela(S("0000009999"), S("00010"), S("PROD-A"), S("20260310"), S("20260309"), 5, 0, 1);
    }
    const QStringList antes = Gerado(emUnidades);
    ASSERT_GT(umaAUma.Selecionadas(), slp::kParcelasPorUnidade);

    // Inside a transaction of the caller the instalments go one at a time.
    slp::ResultadoGeracao sozinhas;
    {
        plat::Transacao t(umaAUma.c.bd());
        sozinhas = slp::GeraMSV(umaAUma.c);
        t.confirma();
    }
    const long long comandos = emUnidades.c.bd().comandosEnviados();
    const slp::ResultadoGeracao g = slp::GeraMSV(emUnidades.c);
    // A unit is a few statements whatever its size, not some per instalment.
    EXPECT_LE(emUnidades.c.bd().comandosEnviados() - comandos, 2 + 8 * 2);

    EXPECT_EQ(g.selecionadas, 107);
    EXPECT_EQ(g.geradas, 102);
    EXPECT_EQ(g.mensagens,
              S("Já existe Entrega no MSV. Pedido\\linha\\parcela: 0000000200\\01\\01\n\r"
                "Já existe MSV para a Aplicação\\Produto em outro Cliente. Pedido: 0000000300\n\r"
                "Já existe Entrega no MSV com moeda ou data prevista diferente. Pedido\\linha\\parcela: 0000000400\\01\\01\n\r"
                "Já existe Entrega no MSV finalizada. Pedido\\linha\\parcela: 0000000500\\01\\01\n\r"
                "Já existe Entrega no MSV com moeda ou data prevista diferente. Pedido\\linha\\parcela: 0000009999\\01\\01\n\r"));
    EXPECT_EQ(sozinhas.selecionadas, g.selecionadas);
    EXPECT_EQ(sozinhas.geradas, g.geradas);
    EXPECT_EQ(sozinhas.mensagens, g.mensagens);
    const QStringList depois = Gerado(emUnidades);
    EXPECT_NE(depois, antes);
    EXPECT_EQ(depois, Gerado(umaAUma));
}

TEST(GeracaoMSV, InterrompidaDeixaUnidadesInteiras)
{
    // 250 instalments of as many products generated and undone over and over by another user's
    // program that is killed in the middle of a run: each instalment is either a delivery with its
    // header and out of the selection or still selected with nothing written, and the run it was in
    // generated whole units.
    PlantaPedidos p;
    const int total = 5 * slp::kParcelasPorUnidade / 2;
    p.Parcela(S("0000000100"), S("00010"), S("PROD-A"), S("20260310"), S("20260308"), 10, 0, 1, S(" "), S("R$"),
              S("CLIENTE-X"), false);
    Copias(p, total - 1, S("OUTRO"));
    p.banco.bd().executa(S("INSERT INTO AuxSLPPedMsv VALUES ('01', 'UN01', '0000000100', '01', '01', ") +
                         SqlTexto(S("OUTRO"), 15) + S(", '20260301')"));
    ASSERT_EQ(p.Selecionadas(), total);
    const auto geradas = [&] { return p.banco.conta(S("VNDAMSET")); };
    QByteArray erro;
    ASSERT_TRUE(MataNoMeio(
        p.banco, S("geracaomsv"),
        [&] {
            const int n = geradas();
            return n > 0 && n < total;
        },
        &erro))
        << erro.constData();

    const int n = geradas();
    EXPECT_EQ(n % slp::kParcelasPorUnidade, 0) << n;
    EXPECT_EQ(p.banco.conta(S("VNDAMSVN")), n);
    EXPECT_EQ(p.Selecionadas(), total - n);
    EXPECT_EQ(p.banco.conta(S("AuxSLPPedMsv"), S("EXISTS (SELECT 1 FROM VNDAPEIT, VNDAMSET WHERE APEIT_PEDIDO = PEDIDO"
                                                 " AND AMSET_PRODUTO = APEIT_COD_ITEM)")),
              0);
}
