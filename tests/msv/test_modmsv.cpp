// The MSV record operations: inclusion with its defaults and header, the status rule of a
// change, deletion and the header's end, and that a delivery is written whole or not at all.

#include "common/sessao/MostraErro.h"
#include "PlantaMSV.h"
#include "support/Sessao.h"

#include "common/planejamento/ModEspMPS.h"
#include "mps/msv/ModMSV.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>

#include <atomic>

using namespace qor;
using namespace qor::teste;
namespace M = qor::ModMSV;

namespace {

M::ChaveEntrega Chave(const QString& apl, const QString& prod, const QString& rev, const QString& cont,
                      const QString& prio)
{
    return M::ChaveEntrega{apl, prod, rev, cont, prio};
}

QString Coluna(PlantaMSV& p, const QString& coluna, const QString& cont = S("20260305"), const QString& prio = S("9"))
{
    return p.Texto(S("SELECT ") + coluna + S(" FROM VNDAMSET WHERE AMSET_PRODUTO = 'PROD-A' AND AMSET_ENTRE_CONT = '") +
                   cont + S("' AND AMSET_PRIORIDADE = '") + prio + S("'"));
}

} // namespace

TEST(ModMSV, InclusaoCriaCabecalhoUmaVezComClienteProprioEPadroesDoMRP)
{
    PlantaMSV p;
    MensagensGravadas msgs;
    const M::PadroesEntrega pad = M::PadroesNovaEntrega(p.c, S("ESTOQUE"), S("PROD-A"), S("01"));
    EXPECT_EQ(pad.overLapyng + pad.ajustaData + pad.antecipaIni + pad.replanejaDt + pad.usaPrevCon, S("SNSNS"));
    EXPECT_EQ(pad.moeda, S("US$  "));

    const M::Cabecalho cab = M::CabecalhoProprio(p.c);
    EXPECT_EQ(cab.tipoEmpresa, S("C"));
    EXPECT_EQ(cab.cliente, S("00001"));
    EXPECT_EQ(cab.responsavel, S("01"));

    const auto e1 = M::NovaEntrega(Chave(S("ESTOQUE"), S("PROD-A"), S("01"), S("20260305"), S("9")), 120, S("20260304"), pad);
    ASSERT_EQ(M::IncluiEntrega(p.c, e1, cab), M::Resultado::Gravado);
    const auto e2 = M::NovaEntrega(Chave(S("ESTOQUE"), S("PROD-A"), S("01"), S("20260306"), S("9")), 30, S("20260306"), pad);
    ASSERT_EQ(M::IncluiEntrega(p.c, e2, cab), M::Resultado::Gravado);

    EXPECT_EQ(p.banco.conta(S("VNDAMSVN")), 1);
    EXPECT_EQ(p.Texto(S("SELECT AMSVN_TIPO_EMP || AMSVN_CLIENTE || AMSVN_RESPONSAVEL FROM VNDAMSVN")), S("C0000101"));
    EXPECT_EQ(p.Texto(S("SELECT AMSVN_DATA_CAD FROM VNDAMSVN")).size(), 8);
    EXPECT_EQ(p.Texto(S("SELECT AMSVN_AFM || '|' || AMSVN_FLAGS || '|' FROM VNDAMSVN")), QString(15, QLatin1Char(' ')) + S("| |"));

    // The new delivery: both quantities typed, nothing delivered, projected start = planned date.
    EXPECT_EQ(p.Numero(S("SELECT AMSET_QTD_ORIGINAL FROM VNDAMSET WHERE AMSET_ENTRE_CONT = '20260305'")), 120);
    EXPECT_EQ(Coluna(p, S("AMSET_QTD_ENC")).toDouble(), 120);
    EXPECT_EQ(Coluna(p, S("AMSET_QTD_ENTREGUE")).toDouble(), 0);
    EXPECT_EQ(Coluna(p, S("AMSET_VALOR_ENC")).toDouble(), 0);
    EXPECT_EQ(Coluna(p, S("AMSET_ENTREG_PREV || AMSET_INICIO_PROJ")), S("2026030420260304"));
    EXPECT_EQ(Coluna(p, S("'[' || AMSET_FLAGS || AMSET_FLAGS_CM || ']' || AMSET_PRIM_EVENTO")), S("[  ]0000000000"));
    EXPECT_EQ(Coluna(p, S("AMSET_MOEDA")), S("US$  "));
    // The routing demand of both dates: two operations each.
    EXPECT_EQ(p.banco.conta(S("DEMANDAMSV"), S("PERIODO = '20260305'")), 2);
    EXPECT_EQ(p.banco.conta(S("DEMANDAMSV"), S("PERIODO = '20260306'")), 2);
    EXPECT_TRUE(msgs.caixas().isEmpty());
}

TEST(ModMSV, PadroesDaUltimaEntregaDoMesmoProdutoRevisao)
{
    PlantaMSV p;
    // The latest is the greatest contractual date, on a tie the greatest priority, of any status.
    p.Entrega(S("ESTOQUE"), S("PROD-A"), S("01"), S("20260305"), S("1"), 10, S("E"), S(" "), S("0000000000"), 0, S("EUR  "), S("S"));
    p.Entrega(S("ESTOQUE"), S("PROD-A"), S("01"), S("20260310"), S("2"), 10, S("F"), S(" "), S("0000000000"), 0, S("ARS  "), S("N"));
    p.Entrega(S("ESTOQUE"), S("PROD-A"), S("01"), S("20260310"), S("1"), 10, S(" "), S(" "), S("0000000000"), 0, S("JPY  "), S("S"));
    // Other revisions and applications do not count.
    p.Entrega(S("ESTOQUE"), S("PROD-A"), S("02"), S("20260312"), S("9"), 10, S(" "), S(" "), S("0000000000"), 0, S("CHF  "), S("S"));
    p.Entrega(S("CLIENTE-X"), S("PROD-A"), S("01"), S("20260312"), S("9"), 10, S(" "), S(" "), S("0000000000"), 0, S("CHF  "), S("S"));

    const M::PadroesEntrega pad = M::PadroesNovaEntrega(p.c, S("ESTOQUE"), S("PROD-A"), S("01"));
    EXPECT_EQ(pad.moeda, S("ARS  "));
    EXPECT_EQ(pad.overLapyng + pad.ajustaData + pad.antecipaIni + pad.replanejaDt + pad.usaPrevCon, S("NNNNN"));
}

TEST(ModMSV, PadroesSemParametrosSaoNaoERealSemMoeda)
{
    PlantaMSV p(false);
    const M::PadroesEntrega pad = M::PadroesNovaEntrega(p.c, S("ESTOQUE"), S("PROD-A"), S("01"));
    EXPECT_EQ(pad.overLapyng + pad.ajustaData + pad.antecipaIni + pad.replanejaDt + pad.usaPrevCon, S("NNNNN"));
    EXPECT_EQ(pad.moeda, S("R$   "));
}

TEST(ModMSV, RegraDeStatusNaAlteracao)
{
    struct Caso {
        const char* status;
        const char* statusCM;
        bool data, qtd;
        const char* esperado; // status and second status after the change
    };
    const Caso casos[] = {
        {"R", "R", true, false, "AA"},  // planned date alone turns R into A
        {"R", " ", false, true, "A "},  // each column by its own value; blank stays blank
        {" ", "R", false, true, " A"},
        {"A", "A", true, true, "AA"},   // A stays A
        {"R", "R", false, false, "RR"}, // nothing changed: no status written
        {" ", " ", true, true, "  "},
    };
    for (const Caso& k : casos) {
        PlantaMSV p;
        MensagensGravadas msgs;
        p.Entrega(S("ESTOQUE"), S("PROD-A"), S("01"), S("20260305"), S("9"), 50, S(k.status), S(k.statusCM));
        const double qtd = k.qtd ? 80 : 50;
        const QString data = k.data ? S("20260309") : S("20260305");
        ASSERT_EQ(M::AlteraEntrega(p.c, Chave(S("ESTOQUE"), S("PROD-A"), S("01"), S("20260305"), S("9")), qtd, data,
                                   k.data, k.qtd),
                  M::Resultado::Gravado);
        EXPECT_EQ(Coluna(p, S("AMSET_FLAGS || AMSET_FLAGS_CM")), S(k.esperado)) << k.status << k.statusCM << k.data << k.qtd;
        EXPECT_EQ(Coluna(p, S("AMSET_QTD_ENC")).toDouble(), qtd);
        EXPECT_EQ(Coluna(p, S("AMSET_ENTREG_PREV")), data);
        // Original quantity and projected start stay as they were.
        EXPECT_EQ(Coluna(p, S("AMSET_QTD_ORIGINAL")).toDouble(), 50);
        EXPECT_EQ(Coluna(p, S("AMSET_INICIO_PROJ")), S("20260305"));
        EXPECT_EQ(p.banco.conta(S("DEMANDAMSV")), 2);
    }
}

TEST(ModMSV, QuantidadeAlteradaEspalhaPelosEventosDataNao)
{
    PlantaMSV p;
    MensagensGravadas msgs;
    p.Entrega(S("ESTOQUE"), S("PROD-A"), S("01"), S("20260305"), S("9"), 10, S("R"), S("R"), S("0000000100"));
    p.Evento(S("0000000100"), S("0000000000"), 1, 1, 1.0);
    p.Evento(S("0000000101"), S("0000000100"), 1, 2, 2.0);
    p.Evento(S("0000000102"), S("0000000101"), 0, 3, 3.0);
    const auto chave = Chave(S("ESTOQUE"), S("PROD-A"), S("01"), S("20260305"), S("9"));
    const QString bruta = S("SELECT AEVEN_QTD_BRUTA FROM PLNAEVEN WHERE AEVEN_NUM_EVENTO = '0000000102'");

    ASSERT_EQ(M::AlteraEntrega(p.c, chave, 10, S("20260306"), true, false), M::Resultado::Gravado);
    EXPECT_EQ(p.Numero(bruta), 1.0);

    ASSERT_EQ(M::AlteraEntrega(p.c, chave, 25, S("20260306"), false, true), M::Resultado::Gravado);
    EXPECT_DOUBLE_EQ(p.Numero(bruta), 25 * 1.0 * 2.0 * 3.0);
    EXPECT_DOUBLE_EQ(p.Numero(S("SELECT AEVEN_QTD_ALOCAR FROM PLNAEVEN WHERE AEVEN_NUM_EVENTO = '0000000101'")), 50);
    EXPECT_EQ(p.Numero(S("SELECT SUM(AEVEN_QTD_NEC) FROM PLNAEVEN")), 0);
    EXPECT_TRUE(msgs.caixas().isEmpty());
}

TEST(ModMSV, EncerradaNemAlteradaNemExcluida)
{
    for (const char* status : {"F", "E"}) {
        PlantaMSV p;
        p.Entrega(S("ESTOQUE"), S("PROD-A"), S("01"), S("20260305"), S("9"), 10, S(status));
        const auto chave = Chave(S("ESTOQUE"), S("PROD-A"), S("01"), S("20260305"), S("9"));
        EXPECT_EQ(M::AlteraEntrega(p.c, chave, 99, S("20260306"), true, true), M::Resultado::Encerrada);
        EXPECT_EQ(M::ExcluiEntrega(p.c, chave), M::Resultado::Encerrada);
        EXPECT_EQ(Coluna(p, S("AMSET_QTD_ENC")).toDouble(), 10);
        EXPECT_EQ(p.banco.conta(S("VNDAMSVN")), 1);
    }
}

TEST(ModMSV, ExclusaoRecusadaComEventosECabecalhoSaiComAUltima)
{
    PlantaMSV p;
    p.Entrega(S("ESTOQUE"), S("PROD-A"), S("01"), S("20260305"), S("9"), 10);
    p.Entrega(S("ESTOQUE"), S("PROD-A"), S("01"), S("20260305"), S("1"), 10);
    p.Entrega(S("ESTOQUE"), S("PROD-A"), S("01"), S("20260306"), S("9"), 10, S("R"), S("R"), S("0000000100"));
    p.Entrega(S("ESTOQUE"), S("PROD-A"), S("01"), S("20260309"), S("9"), 10, S(" "), S(" "), S("          "));
    ASSERT_TRUE(ModEspMPS::AtualizaDemandaMSV(p.c, S("20260305"), S("ESTOQUE"), S("PROD-A"), S("01")));

    // With MRP events: refused, nothing removed.
    EXPECT_EQ(M::ExcluiEntrega(p.c, Chave(S("ESTOQUE"), S("PROD-A"), S("01"), S("20260306"), S("9"))),
              M::Resultado::ComEventos);
    EXPECT_EQ(p.banco.conta(S("VNDAMSET")), 4);

    // One of two deliveries of the same date: the routing demand stays for the other.
    EXPECT_EQ(M::ExcluiEntrega(p.c, Chave(S("ESTOQUE"), S("PROD-A"), S("01"), S("20260305"), S("1"))),
              M::Resultado::Gravado);
    EXPECT_EQ(p.banco.conta(S("DEMANDAMSV"), S("PERIODO = '20260305'")), 2);
    // A blank first event means no events.
    EXPECT_EQ(M::ExcluiEntrega(p.c, Chave(S("ESTOQUE"), S("PROD-A"), S("01"), S("20260309"), S("9"))),
              M::Resultado::Gravado);
    EXPECT_EQ(M::ExcluiEntrega(p.c, Chave(S("ESTOQUE"), S("PROD-A"), S("01"), S("20260305"), S("9"))),
              M::Resultado::Gravado);
    EXPECT_EQ(p.banco.conta(S("VNDAMSVN")), 1);

    // The last one goes (once the MRP events are gone) and takes the header with it.
    p.banco.bd().executa(S("UPDATE VNDAMSET SET AMSET_PRIM_EVENTO = '0000000000'"));
    EXPECT_EQ(M::ExcluiEntrega(p.c, Chave(S("ESTOQUE"), S("PROD-A"), S("01"), S("20260306"), S("9"))),
              M::Resultado::Gravado);
    EXPECT_EQ(p.banco.conta(S("VNDAMSET")), 0);
    EXPECT_EQ(p.banco.conta(S("VNDAMSVN")), 0);
    EXPECT_EQ(M::ExcluiEntrega(p.c, Chave(S("ESTOQUE"), S("PROD-A"), S("01"), S("20260306"), S("9"))),
              M::Resultado::NaoEncontrada);
}

TEST(ModMSV, EntregaGravadaInteiraOuNada)
{
    // The routing demand cannot be written: header and delivery are undone with it.
    {
        PlantaMSV p;
        MensagensGravadas msgs;
        p.banco.recusa(S("RECUSA"), S("DEMANDAMSV"), S("INSERT"));
        const auto e = M::NovaEntrega(Chave(S("ESTOQUE"), S("PROD-A"), S("01"), S("20260305"), S("9")), 5,
                                      S("20260305"), M::PadroesEntrega{});
        EXPECT_EQ(M::IncluiEntrega(p.c, e, M::CabecalhoProprio(p.c)), M::Resultado::FalhaBiblioteca);
        EXPECT_EQ(p.banco.conta(S("VNDAMSVN")), 0);
        EXPECT_EQ(p.banco.conta(S("VNDAMSET")), 0);
        EXPECT_TRUE(msgs.caixas().isEmpty()); // recorded, shown by the screen
        MostraFalhas(p.c);
        EXPECT_TRUE(msgs.contem(S("Erro atualizando a demanda do MSV")));
        EXPECT_FALSE(p.banco.bd().emTransacao());
    }
    // A delivery key taken meanwhile: the insert fails and no header is left behind.
    {
        PlantaMSV p;
        const auto e = M::NovaEntrega(Chave(S("ESTOQUE"), S("PROD-A"), S("01"), S("20260305"), S("9")), 5,
                                      S("20260305"), M::PadroesEntrega{});
        p.banco.recusa(S("RECUSA"), S("VNDAMSET"), S("INSERT"));
        EXPECT_THROW(M::IncluiEntrega(p.c, e, M::CabecalhoProprio(p.c)), plat::Erro);
        EXPECT_EQ(p.banco.conta(S("VNDAMSVN")), 0);
        EXPECT_FALSE(p.banco.bd().emTransacao());
    }
    // The events cannot be updated: the change of quantity is undone too.
    {
        PlantaMSV p;
        MensagensGravadas msgs;
        p.Entrega(S("ESTOQUE"), S("PROD-A"), S("01"), S("20260305"), S("9"), 10, S("R"), S("R"), S("0000000100"));
        p.banco.bd().executa(S("DROP TABLE PLNAEVEN"));
        EXPECT_EQ(M::AlteraEntrega(p.c, Chave(S("ESTOQUE"), S("PROD-A"), S("01"), S("20260305"), S("9")), 99,
                                   S("20260305"), false, true),
                  M::Resultado::FalhaBiblioteca);
        // (Numbers compared as numbers: their text differs between engines, "10" or "10.00".)
        EXPECT_EQ(Coluna(p, S("AMSET_QTD_ENC")).toDouble(), 10);
        EXPECT_EQ(Coluna(p, S("AMSET_FLAGS")), S("R"));
        EXPECT_EQ(p.banco.conta(S("DEMANDAMSV")), 0);
    }
}

TEST(ModMSV, InclusaoEExclusaoAoMesmoTempoQueOutroUsuarioNoMesmoProduto)
{
    // Another user writes deliveries of the product under the application and commits while this
    // write waits for them. Included at once with another delivery, the header is there once and
    // both deliveries under it; at the key the other one took, nothing is written and the key is
    // reported taken. Included while the other deletes the product's last delivery and the
    // header, the header is made again; deleted while the other adds a delivery under the header,
    // the header stays.
    enum class Minha { Inclui, Exclui };
    const struct {
        const char* caso;
        bool primeira;           // a delivery of priority 1 there before (the header with it)
        QStringList doOutro;     // the other user's statements, in one transaction
        Minha minha;             // this user's write: include priority 9, delete priority 1
        M::Resultado resultado;
        int cabecalhos, entregas;
    } casos[] = {
        {"both include the first delivery", false, {S("cabecalho"), S("entrega 1")}, Minha::Inclui, M::Resultado::Gravado, 1, 2},
        {"both include the same key", false, {S("cabecalho"), S("entrega 9")}, Minha::Inclui, M::Resultado::Existente, 1, 1},
        {"the other deletes the last delivery and the header", true, {S("exclui 1"), S("exclui cabecalho")}, Minha::Inclui,
         M::Resultado::Gravado, 1, 1},
        {"the other includes on another date while the last delivery is deleted", true, {S("entrega 9 dia 6")}, Minha::Exclui,
         M::Resultado::Gravado, 1, 1},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        PlantaMSV p;
        const M::Cabecalho cab = M::CabecalhoProprio(p.c);
        const auto entrega = [](const char* prioridade, double q, const char* dia = "20260305") {
            return M::NovaEntrega(Chave(S("CLIENTE-X"), S("PROD-A"), S("01"), S(dia), S(prioridade)), q, S(dia), {});
        };
        if (k.primeira) {
            ASSERT_EQ(M::IncluiEntrega(p.c, entrega("1", 3), cab), M::Resultado::Gravado);
        }
        QStringList escritas;
        for (const QString& e : k.doOutro) {
            if (e == S("cabecalho"))
                escritas << M::SqlInsereCabecalho(p.c, entrega("1", 0).chave, cab, S("20260301"));
            else if (e.startsWith(S("entrega")))
                escritas << M::SqlInsereEntrega(p.c, entrega(e.contains(S(" 1")) ? "1" : "9", 7,
                                                              e.endsWith(S("dia 6")) ? "20260306" : "20260305"));
            else if (e == S("exclui 1"))
                escritas << M::SqlExcluiEntrega(p.c, entrega("1", 0).chave);
            else
                escritas << M::SqlExcluiCabecalho(p.c, S("CLIENTE-X"), S("PROD-A"), S("01"));
        }
        const bool pg = EmPostgreSql();
        const qlonglong minhaSessao = pg ? p.banco.valor(S("SELECT pg_backend_pid()")).toLongLong() : 0;
        std::binary_semaphore escreveu{0};
        std::atomic<bool> esperei{false};
        Sessao outro(p.banco.stringConexao(4000), [&](plat::BancoDados& bd) {
            bd.iniciaTransacao();
            for (const QString& sql : escritas)
                bd.executa(sql);
            escreveu.release();
            // Commits once this write waits for its rows (SQLite: for the write lock).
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
        M::Resultado r = M::Resultado::FalhaBiblioteca;
        try {
            r = k.minha == Minha::Inclui ? M::IncluiEntrega(p.c, entrega("9", 5), cab)
                                         : M::ExcluiEntrega(p.c, entrega("1", 0).chave);
        } catch (const plat::Erro& e) {
            ADD_FAILURE() << e.numero() << " " << e.descricao().toStdString();
            continue;
        }
        EXPECT_EQ(r, k.resultado);
        EXPECT_EQ(outro.termina(), QString());
        EXPECT_TRUE(esperei);
        EXPECT_FALSE(p.banco.bd().emTransacao());
        EXPECT_EQ(p.banco.conta(S("VNDAMSVN")), k.cabecalhos);
        EXPECT_EQ(p.banco.conta(S("VNDAMSET")), k.entregas);
        EXPECT_EQ(p.Numero(S("SELECT AMSET_QTD_ENC FROM VNDAMSET WHERE AMSET_PRIORIDADE = '9'")),
                  k.minha == Minha::Inclui && r == M::Resultado::Gravado ? 5 : 7);
    }
}

TEST(ModMSV, CodigosComApostrofoViramBrancoEAcolunaTemLargura)
{
    PlantaMSV p;
    p.Aplicacao(S("CLI ENTE"), S("Com branco"), S("N"), S("S"));
    const auto e = M::NovaEntrega(Chave(S("CLI'ENTE"), S("PROD-A"), S("01"), S("20260305"), S("9")), 5,
                                  S("20260305"), M::PadroesEntrega{});
    ASSERT_EQ(M::IncluiEntrega(p.c, e, M::CabecalhoProprio(p.c)), M::Resultado::Gravado);
    EXPECT_EQ(p.Texto(S("SELECT AMSET_APLICACAO || '|' FROM VNDAMSET")), S("CLI ENTE       |"));
    EXPECT_EQ(p.Texto(S("SELECT AMSVN_PRODUTO || '|' FROM VNDAMSVN")), S("PROD-A          |"));
}
