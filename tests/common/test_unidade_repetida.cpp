// A unit of work the server undid over a lock wait runs again once, whole, before its failure
// reaches the screen; any other failure, or one the unit cannot be run again after, goes on as
// it came.

#include "support/Fixture.h"
#include "support/Sessao.h"

#include "common/base/UnidadeRepetida.h"

#include <gtest/gtest.h>

#include <optional>
#include <semaphore>

using namespace qor;
using namespace qor::teste;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

const plat::Erro kImpasse(plat::ErroRegistroBloqueado, s("ERROR: deadlock detected;\nError while executing the query"),
                          s("ODBC"));
const plat::Erro kEsperaEsgotada(plat::ErroRegistroBloqueado,
                                 s("ERROR: canceling statement due to lock timeout;\nError while executing the query"),
                                 s("ODBC"));
const plat::Erro kSqliteOcupado(plat::ErroRegistroBloqueado, s("database is locked"), s("ODBC"));
const plat::Erro kDuplicada(plat::ErroChaveDuplicada, s("duplicate key value violates unique constraint"), s("ODBC"));

} // namespace

TEST(UnidadeRepetida, RodaDeNovoUmaVezSoQuandoOServidorDesfezPorEsperaDeBloqueio)
{
    enum class Como { Lanca, Registra };
    enum class Antes { Nada, Confirma, EmTransacao };
    const struct {
        const char* caso;
        plat::Erro erro;
        Como como;
        int falhas;   // runs that fail before the ones that pass
        Antes antes;  // what the first run did before failing, or the caller around it
        int execucoes;
        bool falhaNoFim; // the caller gets the failure
    } casos[] = {
        {"deadlock thrown once", kImpasse, Como::Lanca, 1, Antes::Nada, 2, false},
        {"lock wait limit thrown once", kEsperaEsgotada, Como::Lanca, 1, Antes::Nada, 2, false},
        {"deadlock recorded by the unit once", kImpasse, Como::Registra, 1, Antes::Nada, 2, false},
        {"deadlock twice: the second goes to the caller", kImpasse, Como::Lanca, 2, Antes::Nada, 2, true},
        {"deadlock recorded twice", kImpasse, Como::Registra, 2, Antes::Nada, 2, true},
        {"SQLite busy after its timeout", kSqliteOcupado, Como::Lanca, 1, Antes::Nada, 1, true},
        {"duplicate key", kDuplicada, Como::Lanca, 1, Antes::Nada, 1, true},
        {"part of the unit committed before the deadlock", kImpasse, Como::Lanca, 1, Antes::Confirma, 1, true},
        {"inside the caller's transaction", kImpasse, Como::Lanca, 1, Antes::EmTransacao, 1, true},
    };
    BancoTeste t;
    Contexto& c = t.ctx();
    t.bd().executa(s("CREATE TABLE RODADAS (N INTEGER)"));
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        t.bd().executa(s("DELETE FROM RODADAS"));
        c.falhas.retira();
        c.falhas.registraAviso(s("de antes"));
        int execucoes = 0;
        const auto unidade = [&]() -> int {
            ++execucoes;
            plat::Transacao tr(c.bd());
            c.bd().executa(s("INSERT INTO RODADAS (N) VALUES (%1)").arg(execucoes));
            if (execucoes <= k.falhas) {
                if (k.antes == Antes::Confirma && execucoes == 1) {
                    tr.confirma();
                    throw k.erro;
                }
                if (k.como == Como::Lanca)
                    throw k.erro;
                c.falhas.registraErro(k.erro, s("Erro atualizando"));
                return -1;
            }
            tr.confirma();
            return execucoes;
        };
        bool falhou = false;
        int resultado = 0;
        {
            std::optional<plat::Transacao> externa;
            if (k.antes == Antes::EmTransacao)
                externa.emplace(c.bd());
            try {
                resultado = RepeteSeBloqueada(c, unidade);
            } catch (const plat::Erro& e) {
                falhou = true;
                EXPECT_EQ(e.descricao(), k.erro.descricao());
            }
        }
        if (k.como == Como::Registra) {
            falhou = resultado < 0;
            // The unit's own failure is there once, from its last run; what was recorded before stays.
            ASSERT_EQ(c.falhas.tamanho(), falhou ? 2 : 1);
            EXPECT_EQ(c.falhas.lista().first().texto, s("de antes"));
        } else {
            EXPECT_EQ(c.falhas.tamanho(), 1);
        }
        EXPECT_EQ(execucoes, k.execucoes);
        EXPECT_EQ(falhou, k.falhaNoFim);
        if (!falhou) {
            EXPECT_EQ(resultado, k.execucoes);
        }
        // Only what a run committed is there: never half of a run undone.
        const int esperadas = k.antes == Antes::Confirma ? 1 : (k.falhaNoFim ? 0 : 1);
        EXPECT_EQ(t.conta(s("RODADAS")), esperadas);
    }
}

TEST(UnidadeRepetida, UnidadeDentroDeOutraRepetidaRodaUmaVezPorRodadaDaExterna)
{
    BancoTeste t;
    Contexto& c = t.ctx();
    int internas = 0, externas = 0;
    EXPECT_THROW(RepeteSeBloqueada(c,
                                   [&] {
                                       ++externas;
                                       RepeteSeBloqueada(c, [&] {
                                           ++internas;
                                           throw kImpasse;
                                       });
                                   }),
                 plat::Erro);
    EXPECT_EQ(externas, 2);
    EXPECT_EQ(internas, 2);
}

TEST(UnidadeRepetida, PostgreSqlImpasseDoServidorEhBloqueioQuePodeRepetir)
{
    // Two sessions take two rows in opposite orders: the server undoes one of them, and the
    // failure it reports is a locked record that may run again.
    QOR_SO_POSTGRESQL();
    BancoTeste t;
    t.bd().executa(s("CREATE TABLE PAR (K INTEGER PRIMARY KEY, V INTEGER)"));
    t.bd().executa(s("INSERT INTO PAR (K, V) VALUES (1, 0), (2, 0)"));
    std::binary_semaphore primeiraA{0}, primeiraB{0};
    const auto cruza = [](int minha, int outra, std::binary_semaphore& pronta, std::binary_semaphore& espera) {
        return [minha, outra, p = &pronta, e = &espera](plat::BancoDados& bd) {
            bd.iniciaTransacao();
            bd.executa(s("UPDATE PAR SET V = 1 WHERE K = %1").arg(minha));
            p->release();
            e->acquire();
            bd.executa(s("UPDATE PAR SET V = 1 WHERE K = %1").arg(outra));
            bd.confirma();
        };
    };
    Sessao a(t.stringConexao(4000), cruza(1, 2, primeiraA, primeiraB));
    Sessao b(t.stringConexao(4000), cruza(2, 1, primeiraB, primeiraA));
    const QString ea = a.termina(), eb = b.termina();
    ASSERT_NE(ea.isEmpty(), eb.isEmpty()) << ea.toStdString() << " / " << eb.toStdString();
    Sessao& desfeita = ea.isEmpty() ? b : a;
    EXPECT_EQ(desfeita.numero(), plat::ErroRegistroBloqueado) << desfeita.termina().toStdString();
    EXPECT_TRUE(desfeita.esperaDesfeita()) << desfeita.termina().toStdString();
}
