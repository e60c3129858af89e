// The demand summary stays exact for every writer of deliveries and routing demand, and on
// PostgreSQL writers of different deliveries no longer queue on the whole summary: two sessions
// that each hold rows the other is about to write end without a deadlock.

#include "ResumoDemanda.h"
#include "support/Fixture.h"
#include "support/Sessao.h"

#include "schema/Esquema.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <semaphore>
#include <thread>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::teste;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// Two products of one application, each with a header, deliveries on three contractual dates
// (one closed, one with a null ordered quantity) and routing demand on two subcentres for
// every date (a null run time, a lot of zero, a null operator count).
void Preenche(BancoTeste& t)
{
    for (const char* prod : {"PROD1", "PROD2"}) {
        t.insere(s("VNDAMSVN"), {{s("AMSVN_EMPRESA"), s("01")}, {s("AMSVN_UNIDADE"), s("UN01")},
                                 {s("AMSVN_APLICACAO"), s("APP1")}, {s("AMSVN_PRODUTO"), s(prod)},
                                 {s("AMSVN_REV"), s("01")}});
        for (int i = 0; i < 4; ++i) {
            const QString periodo = u"2026011%1"_s.arg(i);
            if (i < 3)
                t.insere(s("VNDAMSET"), {{s("AMSET_EMPRESA"), s("01")}, {s("AMSET_UNIDADE"), s("UN01")},
                                         {s("AMSET_APLICACAO"), s("APP1")}, {s("AMSET_PRODUTO"), s(prod)},
                                         {s("AMSET_REV"), s("01")}, {s("AMSET_ENTRE_CONT"), periodo},
                                         {s("AMSET_PRIORIDADE"), s("1")},
                                         {s("AMSET_ENTREG_PREV"), u"2026012%1"_s.arg(i / 2)},
                                         {s("AMSET_QTD_ENC"), i == 1 ? QVariant() : QVariant(10.0 + i)},
                                         {s("AMSET_QTD_ENTREGUE"), double(i)}, {s("AMSET_FLAGS"), i == 2 ? s("F") : s(" ")}});
            const auto demanda = [&](const char* op, const char* sub, QVariant exec, double lote, QVariant operadores) {
                t.insere(s("DEMANDAMSV"), {{s("CODIGOEMP"), s("01")}, {s("CODIGOUNIDADE"), s("UN01")},
                                           {s("APLICACAO"), s("APP1")}, {s("PRODUTO"), s(prod)}, {s("REVISAO"), s("01")},
                                           {s("PERIODO"), periodo}, {s("OPERACAO"), s(op)}, {s("SUBCENTRO"), s(sub)},
                                           {s("PREPARACAO"), 1.5}, {s("EXECUCAO"), exec}, {s("LOTE_PROD"), lote},
                                           {s("NRO_OPERADOR"), operadores}});
            };
            demanda("0010", "SB01", 0.25 * (i + 1), 4, s("001"));
            demanda("0020", "SB02", i == 0 ? QVariant() : QVariant(1.0), 1, QVariant());
            demanda("0030", "SB02", 2.0, i == 3 ? 0 : 2, s("002"));
        }
    }
}

const char* const kCondicaoProd1 = " AMSET_EMPRESA = '01' AND AMSET_UNIDADE = 'UN01' AND AMSET_APLICACAO = 'APP1'"
                                   " AND AMSET_PRODUTO = 'PROD1' AND AMSET_REV = '01'";

} // namespace

TEST(ResumoDemanda, CadaEscritaDeEntregasOuDemandaDeixaOResumoIgualAoRecalculado)
{
    BancoTeste t;
    Preenche(t);
    ASSERT_GE(LinhasResumo(t, true).size(), 3);
    ASSERT_EQ(LinhasResumo(t, true), LinhasResumo(t, false));
    const QString insereEntrega =
        s("INSERT INTO VNDAMSET (AMSET_EMPRESA, AMSET_UNIDADE, AMSET_APLICACAO, AMSET_PRODUTO, AMSET_REV, AMSET_ENTRE_CONT,"
          " AMSET_PRIORIDADE, AMSET_QTD_ENC, AMSET_QTD_ENTREGUE, AMSET_ENTREG_PREV, AMSET_FLAGS) VALUES ");
    const struct {
        const char* caso;
        QString sql;
        bool muda; // whether the summary changes
    } escritas[] = {
        {"one delivery inserted", insereEntrega + s("('01', 'UN01', 'APP1', 'PROD1', '01', '20260113', '1', 8, 0, '20260122', ' ')"), true},
        {"two deliveries in one statement, one date shared with another product",
         insereEntrega + s("('01', 'UN01', 'APP1', 'PROD2', '01', '20260113', '1', 6, 1, '20260122', ' '),"
                           " ('01', 'UN01', 'APP1', 'PROD1', '01', '20260110', '2', 3, 0, '20260121', 'R')"),
         true},
        {"quantity changed", s("UPDATE VNDAMSET SET AMSET_QTD_ENC = 20 WHERE") + s(kCondicaoProd1) +
                                 s(" AND AMSET_ENTRE_CONT = '20260110' AND AMSET_PRIORIDADE = '1'"),
         true},
        {"planned date moved", s("UPDATE VNDAMSET SET AMSET_ENTREG_PREV = '20260125' WHERE") + s(kCondicaoProd1) +
                                   s(" AND AMSET_ENTRE_CONT = '20260111'"),
         true},
        {"contractual date changed: the delivery meets other routing demand",
         s("UPDATE VNDAMSET SET AMSET_ENTRE_CONT = '20260112', AMSET_PRIORIDADE = '3' WHERE") + s(kCondicaoProd1) +
             s(" AND AMSET_ENTRE_CONT = '20260113'"),
         true},
        {"closed and reopened in one statement each",
         s("UPDATE VNDAMSET SET AMSET_FLAGS = CASE WHEN AMSET_FLAGS = 'F' THEN ' ' ELSE 'F' END WHERE AMSET_PRODUTO = 'PROD2'"),
         true},
        {"a column the hours ignore", s("UPDATE VNDAMSET SET AMSET_MOEDA = 'USD'"), false},
        {"many deliveries of both products moved to one date",
         s("UPDATE VNDAMSET SET AMSET_ENTREG_PREV = '20260128' WHERE AMSET_ENTRE_CONT <= '20260111'"), true},
        {"planned date taken away", s("UPDATE VNDAMSET SET AMSET_ENTREG_PREV = NULL WHERE AMSET_PRODUTO = 'PROD1'"
                                      " AND AMSET_ENTRE_CONT = '20260110' AND AMSET_PRIORIDADE = '1'"),
         true},
        {"routing demand moved to another subcentre",
         s("UPDATE DEMANDAMSV SET SUBCENTRO = 'SB03' WHERE PRODUTO = 'PROD1' AND OPERACAO = '0010'"), true},
        {"routing demand inserted",
         s("INSERT INTO DEMANDAMSV (CODIGOEMP, CODIGOUNIDADE, APLICACAO, PRODUTO, REVISAO, PERIODO, OPERACAO, SUBCENTRO,"
           " PREPARACAO, EXECUCAO, LOTE_PROD, NRO_OPERADOR) VALUES ('01', 'UN01', 'APP1', 'PROD1', '01', '20260110', '0040',"
           " 'SB01', 0.5, 3, 2, '001'), ('01', 'UN01', 'APP1', 'PROD1', '01', '20260112', '0040', 'SB01', 0.5, 3, 2, '001')"),
         true},
        {"routing demand deleted", s("DELETE FROM DEMANDAMSV WHERE PERIODO = '20260112' AND SUBCENTRO = 'SB02'"), true},
        {"one delivery deleted", s("DELETE FROM VNDAMSET WHERE") + s(kCondicaoProd1) +
                                     s(" AND AMSET_ENTRE_CONT = '20260110' AND AMSET_PRIORIDADE = '2'"),
         true},
        {"a header's deliveries deleted", s("DELETE FROM VNDAMSET WHERE") + s(kCondicaoProd1), true},
        {"the header then", s("DELETE FROM VNDAMSVN WHERE AMSVN_PRODUTO = 'PROD1'"), false},
    };
    for (const auto& e : escritas) {
        SCOPED_TRACE(e.caso);
        const QStringList antes = LinhasResumo(t, true);
        t.bd().executa(e.sql);
        const QStringList depois = LinhasResumo(t, true);
        EXPECT_EQ(depois, LinhasResumo(t, false));
        EXPECT_EQ(depois != antes, e.muda);
    }
    // Rows left without pairs are gone, not kept at zero.
    EXPECT_EQ(t.conta(s("DEMANDAMSVDIA"), s("LINHAS = 0")), 0);
}

TEST(ResumoDemanda, BancoNaVersao34ChegaA35ComOMesmoResumo)
{
    BancoTeste t;
    Preenche(t);
    if (EmPostgreSql()) {
        // The summary's function as version 34 had it: the one of step 31.
        QTemporaryDir pasta;
        const QString nome = s("031_resumo_e_eventos_sem_indices_por_linha.pg.sql");
        ASSERT_TRUE(QFile::copy(s(":/passos/") + nome, QDir(pasta.path()).filePath(nome)));
        for (const QString& c : esquema::comandosDaPasta(pasta.path(), MotorTeste()))
            t.bd().executa(c);
    }
    t.bd().executa(s("UPDATE QORVERSAO SET VERSAO = 34"));
    const auto funcao = [](BancoTeste& b) {
        return b.valor(s("SELECT prosrc FROM pg_proc P, pg_namespace N WHERE P.pronamespace = N.oid"
                         " AND N.nspname = current_schema() AND proname = 'qor_dia_resumo'"))
            .toString();
    };
    if (EmPostgreSql()) {
        ASSERT_TRUE(funcao(t).contains(s("LOCK TABLE DEMANDAMSVDIA")));
    }
    const QStringList resumo = LinhasResumo(t, true);

    const auto r = esquema::atualizaEsquema(t.bd(), MotorTeste());
    EXPECT_EQ(r.de, 34);
    EXPECT_EQ(r.para, esquema::versaoEsquema());
    EXPECT_EQ(LinhasResumo(t, true), resumo);
    if (EmPostgreSql()) {
        BancoTeste nova;
        EXPECT_EQ(funcao(t), funcao(nova));
        EXPECT_FALSE(funcao(t).contains(s("LOCK TABLE")));
    }
    t.bd().executa(s("UPDATE VNDAMSET SET AMSET_QTD_ENC = 50 WHERE AMSET_PRODUTO = 'PROD2'"));
    EXPECT_NE(LinhasResumo(t, true), resumo);
    EXPECT_EQ(LinhasResumo(t, true), LinhasResumo(t, false));
}

namespace {

using Sinal = std::binary_semaphore;

} // namespace

TEST(ResumoDemanda, PostgreSqlAlteracaoDeEntregaEExclusaoDoCabecalhoNaoSeTravamUmaAOutra)
{
    // A user deletes the deliveries of a header one at a time, then the header; meanwhile
    // another changes the header's last delivery and commits. With the whole summary locked
    // by the first delete, the change waited for it while holding the delivery the second
    // delete needed: a deadlock, one of the two undone. Now the change goes on (its delivery
    // key is not the one deleted), the second delete waits for its commit and both end.
    QOR_SO_POSTGRESQL();
    BancoTeste t;
    Preenche(t);
    const QString condicao = s(kCondicaoProd1);
    Sinal primeiraExcluida{0}, alterar{0}, alterada{0}, confirmar{0}, excluirSegunda{0};
    Sessao exclusao(t.stringConexao(4000), [&](plat::BancoDados& bd) {
        bd.iniciaTransacao();
        bd.executa(s("DELETE FROM VNDAMSET WHERE") + condicao + s(" AND AMSET_ENTRE_CONT = '20260111'"));
        primeiraExcluida.release();
        excluirSegunda.acquire();
        bd.executa(s("DELETE FROM VNDAMSET WHERE") + condicao);
        bd.executa(s("DELETE FROM VNDAMSVN WHERE AMSVN_PRODUTO = 'PROD1'"));
        bd.confirma();
    });
    Sessao alteracao(t.stringConexao(4000), [&](plat::BancoDados& bd) {
        alterar.acquire();
        bd.iniciaTransacao();
        bd.executa(s("UPDATE VNDAMSET SET AMSET_QTD_ENC = 30, AMSET_ENTREG_PREV = '20260127' WHERE") + condicao +
                   s(" AND AMSET_ENTRE_CONT = '20260110'"));
        alterada.release();
        confirmar.acquire();
        bd.confirma();
    });
    EXPECT_TRUE(primeiraExcluida.try_acquire_for(std::chrono::seconds(20)));
    alterar.release();
    const bool semEspera = alterada.try_acquire_for(std::chrono::milliseconds(1500));
    excluirSegunda.release();
    // The second delete now waits for the change's delivery.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    confirmar.release();
    const QString erroAlteracao = alteracao.termina();
    const QString erroExclusao = exclusao.termina();
    EXPECT_TRUE(semEspera);
    EXPECT_EQ(erroAlteracao, QString());
    EXPECT_EQ(erroExclusao, QString());
    EXPECT_EQ(t.conta(s("VNDAMSET"), QString::fromLatin1(kCondicaoProd1)), 0);
    EXPECT_EQ(LinhasResumo(t, true), LinhasResumo(t, false));
}

TEST(ResumoDemanda, PostgreSqlEntregaEDemandaDaMesmaChaveGravadasAoMesmoTempoContamUmaVez)
{
    // Two sessions write the two sides of one pair, a delivery and its routing demand, each in
    // its own open transaction: the second one's trigger must see the first one's row once it
    // has committed, or the pair would be missing from the summary.
    QOR_SO_POSTGRESQL();
    BancoTeste t;
    Preenche(t);
    Sinal entregaGravada{0}, confirmar{0};
    Sessao entrega(t.stringConexao(4000), [&](plat::BancoDados& bd) {
        bd.iniciaTransacao();
        bd.executa(s("INSERT INTO VNDAMSET (AMSET_EMPRESA, AMSET_UNIDADE, AMSET_APLICACAO, AMSET_PRODUTO, AMSET_REV,"
                     " AMSET_ENTRE_CONT, AMSET_PRIORIDADE, AMSET_QTD_ENC, AMSET_QTD_ENTREGUE, AMSET_ENTREG_PREV, AMSET_FLAGS)"
                     " VALUES ('01', 'UN01', 'APP1', 'PROD2', '01', '20260115', '1', 8, 0, '20260126', ' ')"));
        entregaGravada.release();
        confirmar.acquire();
        bd.confirma();
    });
    EXPECT_TRUE(entregaGravada.try_acquire_for(std::chrono::seconds(20)));
    Sessao demanda(t.stringConexao(4000), [&](plat::BancoDados& bd) {
        bd.iniciaTransacao();
        bd.executa(s("INSERT INTO DEMANDAMSV (CODIGOEMP, CODIGOUNIDADE, APLICACAO, PRODUTO, REVISAO, PERIODO, OPERACAO,"
                     " SUBCENTRO, PREPARACAO, EXECUCAO, LOTE_PROD, NRO_OPERADOR) VALUES ('01', 'UN01', 'APP1', 'PROD2', '01',"
                     " '20260115', '0010', 'SB01', 1, 2, 1, '001')"));
        bd.confirma();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    confirmar.release();
    EXPECT_EQ(entrega.termina(), QString());
    EXPECT_EQ(demanda.termina(), QString());
    EXPECT_EQ(t.conta(s("DEMANDAMSVDIA"), s("DATA = '20260126'")), 1);
    EXPECT_EQ(LinhasResumo(t, true), LinhasResumo(t, false));
}
