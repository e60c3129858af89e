// Cooperative locks and number counters: the numbering rule, a lock the same holder left, another
// holder's lock waited for and given up on, the release of a program's rows, two connections
// numbering at once, and the refusal lock of one record.

#include "support/Fixture.h"

#include "common/base/Falha.h"
#include "common/base/Sql.h"
#include "common/planejamento/ModBloqueio.h"
#include "platform/Db.h"
#include "platform/Vida.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>
#include <functional>

using namespace qor;
using namespace qor::teste;
namespace B = qor::ModBloqueio;

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

void Contador(BancoTeste& b, double valor)
{
    b.insere(S("GRLASEQS"), {{S("ASEQS_EMPRESA"), S("01")}, {S("ASEQS_UNIDADE"), S("UN01")}, {S("ASEQS_CODIGO"), S("OPS")},
                             {S("ASEQS_SEQUENCIAL"), valor}});
}

void Ordem(BancoTeste& b, const char* op)
{
    b.insere(S("CPRAOPSF"), {{S("AOPSF_EMPRESA"), S("01")}, {S("AOPSF_UNIDADE"), S("UN01")}, {S("AOPSF_NUM_OP"), S(op)}});
}

void Bloqueio(BancoTeste& b, const char* arquivo, const char* chave, const char* matricula, const char* programa)
{
    b.insere(S("GRLALOCK"), {{S("ALOCK_ARQUIVO"), S(arquivo)}, {S("ALOCK_CHAVE_ARQ"), S(chave)},
                             {S("ALOCK_MATRICULA"), S(matricula)}, {S("ALOCK_PROGRAMA"), S(programa)}});
}

// A session that has ended: on PostgreSQL a server session nobody has; elsewhere a process of
// this workstation that has ended.
QString SessaoEncerrada()
{
    if (EmPostgreSql())
        return S("2147483646 1");
    QProcess p;
    p.start(S("sh"), {S("-c"), S("exit 0")});
    p.waitForStarted();
    const QString pid = QString::number(p.processId());
    p.waitForFinished();
    const QStringList eu = plat::IdentidadeProcesso().split(QLatin1Char(' '));
    return eu[0] + QLatin1Char(' ') + pid + QLatin1Char(' ') + eu[2];
}

void Sessao(BancoTeste& b, const char* arquivo, const char* chave, const char* matricula, const char* programa,
            const QString& sessao)
{
    b.insere(S("SESSAOBLOQUEIO"), {{S("ARQUIVO"), S(arquivo)}, {S("CHAVE_ARQ"), S(chave)}, {S("MATRICULA"), S(matricula)},
                                   {S("PROGRAMA"), S(programa)}, {S("SESSAO"), sessao}});
}

// A second user's connection to the same database.
void OutroUsuario(BancoTeste& b, Contexto& c2)
{
    c2.gEmpresa = b.ctx().gEmpresa;
    c2.gUnidade = b.ctx().gUnidade;
    c2.gTipoBanco = b.ctx().gTipoBanco;
    c2.gSepDecimal = b.ctx().gSepDecimal;
    c2.gMatricula = Pad(S("OUTRO"), 15);
    c2.gBancoDados = plat::BancoDados::abre(b.stringConexao());
}

QString Proximo(BancoTeste& b)
{
    return B::ProximoNumeroSequencia(b.ctx(), B::kSequenciaOP, S("CPRAOPSF"), S("AOPSF_NUM_OP"));
}

} // namespace

TEST(BloqueioSequencia, RegraDoProximoNumero)
{
    {
        BancoTeste b;
        EXPECT_EQ(Proximo(b), S("0000000001")); // no counter, no orders
        EXPECT_EQ(b.conta(S("GRLASEQS")), 0);   // a missing counter stays missing
    }
    struct Caso {
        double contador;
        const char* maior;
        const char* numero;
    } casos[] = {{41, "0000000057", "0000000058"}, {90, "0000000057", "0000000091"}};
    // The counter read the same whatever the user's decimal separator.
    for (const char* sep : {".", ","})
        for (const Caso& k : casos) {
            BancoTeste b;
            b.ctx().gSepDecimal = S(sep);
            Contador(b, k.contador);
            Ordem(b, k.maior);
            EXPECT_EQ(Proximo(b), S(k.numero)) << sep;
            EXPECT_EQ(b.valor(S("SELECT ASEQS_SEQUENCIAL FROM GRLASEQS")).toDouble(), S(k.numero).toDouble()) << sep;
        }
}

TEST(BloqueioSequencia, ProprioSeguraAlheioEsperaEDesiste)
{
    BancoTeste b;
    b.ctx().gMatricula = Pad(S("PLANEJ"), 15);
    // A leftover of the same user and program, with or without the session row of the run
    // that wrote it: held, no second row, its session row now this session's.
    for (const QString& antiga : {QString(), SessaoEncerrada()}) {
        b.bd().executa(S("DELETE FROM GRLALOCK"));
        b.bd().executa(S("DELETE FROM SESSAOBLOQUEIO"));
        Bloqueio(b, "GRLASEQS", "OPS", "PLANEJ", "QORPMPSOP");
        if (!antiga.isEmpty())
            Sessao(b, "GRLASEQS", "OPS", "OUTRO", "QORPMPSOP1", antiga);
        EXPECT_TRUE(B::AguardaBloqueioSequencia(b.ctx(), B::kSequenciaOP, B::kProgramaGeracaoOP, 200)) << antiga.toStdString();
        EXPECT_EQ(b.conta(S("GRLALOCK")), 1) << antiga.toStdString();
        EXPECT_EQ(b.conta(S("SESSAOBLOQUEIO")), 1) << antiga.toStdString();
        EXPECT_EQ(b.valor(S("SELECT SESSAO FROM SESSAOBLOQUEIO")).toString(), B::SessaoAtual(b.ctx())) << antiga.toStdString();
        EXPECT_EQ(b.valor(S("SELECT RTRIM(MATRICULA) || '/' || RTRIM(PROGRAMA) FROM SESSAOBLOQUEIO")).toString(),
                  S("PLANEJ/QORPMPSOP"))
            << antiga.toStdString();
    }
    // The release takes every row of the user under the program code, nobody else's.
    Bloqueio(b, "CPRAOPSF", "0000000001", "PLANEJ", "QORPMPSOP");
    Bloqueio(b, "CPRAOPSF", "0000000002", "PLANEJ", "QORPMPSOP1");
    Bloqueio(b, "CPRAOPSF", "0000000003", "OUTRO", "QORPMPSOP");
    B::LiberaBloqueiosPrograma(b.ctx(), B::kProgramaGeracaoOP);
    EXPECT_EQ(b.conta(S("GRLALOCK")), 2);

    // Another holder (the same user under the other program code counts as another): the wait
    // gives up after its limit with the lock message.
    Bloqueio(b, "GRLASEQS", "OPS", "PLANEJ", "QORPMPSOP1");
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(B::AguardaBloqueioSequencia(b.ctx(), B::kSequenciaOP, B::kProgramaGeracaoOP, 150, 10));
    EXPECT_GE(t.elapsed(), 150);
    ASSERT_FALSE(b.ctx().falhas.vazia());
    EXPECT_EQ(b.ctx().falhas.lista().first().texto, kMsgRegistroBloqueado);
}

TEST(BloqueioSequencia, DuasConexoesNumeramDiferente)
{
    BancoTeste b;
    Contador(b, 7);
    Contexto c2;
    OutroUsuario(b, c2);
    // The first holds the counter; the second cannot take it meanwhile.
    ASSERT_TRUE(B::AguardaBloqueioSequencia(b.ctx(), B::kSequenciaOP, B::kProgramaGeracaoOP, 100));
    EXPECT_FALSE(B::AguardaBloqueioSequencia(c2, B::kSequenciaOP, B::kProgramaGeracaoOP, 60, 10));
    const QString primeiro = Proximo(b);
    B::LiberaBloqueiosPrograma(b.ctx(), B::kProgramaGeracaoOP);
    ASSERT_TRUE(B::AguardaBloqueioSequencia(c2, B::kSequenciaOP, B::kProgramaGeracaoOP, 100));
    const QString segundo = B::ProximoNumeroSequencia(c2, B::kSequenciaOP, S("CPRAOPSF"), S("AOPSF_NUM_OP"));
    B::LiberaBloqueiosPrograma(c2, B::kProgramaGeracaoOP);
    EXPECT_EQ(primeiro, S("0000000008"));
    EXPECT_EQ(segundo, S("0000000009"));
    EXPECT_EQ(b.conta(S("GRLALOCK")), 0);
}

// The numbers taken in the step that takes the lock, with the caller's statements: a numbering
// or a statement of the caller's that fails takes no lock; once taken, the other user sees the
// lock held (and waits, its statements not written) and the counter past the numbers.
TEST(BloqueioSequencia, NumerosTomadosComOBloqueio)
{
    BancoTeste b;
    Contador(b, 7);
    Contexto c2;
    OutroUsuario(b, c2);
    // The caller's statements sent with the lock's (a row of its own per user, or a statement
    // that fails).
    const auto comOsNumeros = [](const char* tabela) {
        return [tabela](ComandosJuntos& j) {
            j.adiciona(S("INSERT INTO ") + S(tabela) + S(" (CODIGOEMP, CODIGOUNIDADE, PRODUTO, DATAATUAL, CODIGOMATRICULA)"
                         " VALUES ('01', 'UN01', 'P', '00000000', ?)"),
                       {S("OUTRO")});
        };
    };
    const auto numeros = [&](Contexto& c, const char* tabela, int quantos, int espera,
                             const std::function<void(ComandosJuntos&)>& comEles = {}) {
        return B::AguardaProximosNumeros(c, B::kSequenciaOP, B::kProgramaGeracaoOP, S(tabela), S("AOPSF_NUM_OP"), quantos, espera,
                                         10, comEles);
    };
    const auto contador = [&] { return b.valor(S("SELECT ASEQS_SEQUENCIAL FROM GRLASEQS")).toDouble(); };
    EXPECT_THROW(numeros(b.ctx(), "SEM_TABELA", 3, 100), plat::Erro);
    EXPECT_THROW(numeros(b.ctx(), "CPRAOPSF", 3, 100, comOsNumeros("SEM_TABELA")), plat::Erro);
    EXPECT_EQ(b.conta(S("GRLALOCK")) + b.conta(S("SESSAOBLOQUEIO")), 0);
    EXPECT_EQ(contador(), 7);

    // A free lock is taken without a look first: its two rows, the counter read and written
    // (on PostgreSQL the session row and the counter sent together, in the statement that also
    // tells the commit not to wait for the disk; the server session was read by the first try
    // and is kept with the connection).
    const long long antes = b.bd().comandosEnviados();
    EXPECT_EQ(numeros(b.ctx(), "CPRAOPSF", 3, 100), S("0000000008"));
    EXPECT_EQ(b.bd().comandosEnviados() - antes, EmPostgreSql() ? 3 : 4);
    EXPECT_EQ(contador(), 10);
    EXPECT_EQ(b.conta(S("GRLALOCK")), 1);
    EXPECT_TRUE(numeros(c2, "CPRAOPSF", 1, 60, comOsNumeros("GERAOPMPS")).isEmpty());
    EXPECT_EQ(b.conta(S("GERAOPMPS")), 0);
    EXPECT_FALSE(B::AguardaBloqueioSequencia(c2, B::kSequenciaOP, B::kProgramaGeracaoOP, 60, 10));
    EXPECT_EQ(c2.falhas.retira().first().texto, kMsgRegistroBloqueado);
    EXPECT_EQ(contador(), 10);
    // The holder's next run takes its own lock again.
    EXPECT_EQ(numeros(b.ctx(), "CPRAOPSF", 1, 100), S("0000000011"));
    B::LiberaBloqueiosPrograma(b.ctx(), B::kProgramaGeracaoOP);
    EXPECT_EQ(numeros(c2, "CPRAOPSF", 2, 100, comOsNumeros("GERAOPMPS")), S("0000000012"));
    EXPECT_EQ(contador(), 13);
    EXPECT_EQ(b.conta(S("GERAOPMPS")), 1);
}

TEST(BloqueioSessao, LidaUmaVezPorConexaoEDeNovoNaConexaoReaberta)
{
    BancoTeste b;
    b.ctx().gMatricula = Pad(S("PLANEJ"), 15);
    // Each connection's locks are recorded with its own session, which the server is asked for
    // once while the connection lives (on PostgreSQL; the other kinds send nothing for it).
    struct Passo {
        const char* nome;
        bool reabre;          // the connection closed and opened again first
        int leituras;         // statements sent for the session
    } passos[] = {{"primeira", false, EmPostgreSql() ? 1 : 0}, {"segunda", false, 0}, {"reaberta", true, EmPostgreSql() ? 1 : 0},
                  {"reaberta de novo", false, 0}};
    QStringList sessoes;
    for (const Passo& p : passos) {
        if (p.reabre) {
            // The old connection stays open meanwhile, so the new one is another server session.
            auto antiga = std::move(b.ctx().gBancoDados);
            b.ctx().gBancoDados = plat::BancoDados::abre(b.stringConexao());
            const long long antes = b.bd().comandosEnviados();
            sessoes << B::SessaoAtual(b.ctx());
            EXPECT_EQ(b.bd().comandosEnviados() - antes, p.leituras) << p.nome;
            antiga.reset();
        } else {
            const long long antes = b.bd().comandosEnviados();
            sessoes << B::SessaoAtual(b.ctx());
            EXPECT_EQ(b.bd().comandosEnviados() - antes, p.leituras) << p.nome;
        }
        // A lock taken now records the connection's session, which counts as live.
        EXPECT_TRUE(B::AguardaBloqueioSequencia(b.ctx(), B::kSequenciaOP, B::kProgramaGeracaoOP, 300, 10)) << p.nome;
        EXPECT_EQ(b.valor(S("SELECT SESSAO FROM SESSAOBLOQUEIO")).toString().trimmed(), sessoes.last()) << p.nome;
        EXPECT_TRUE(B::SessaoAtiva(b.ctx(), sessoes.last())) << p.nome;
        B::LiberaBloqueiosPrograma(b.ctx(), B::kProgramaGeracaoOP);
    }
    EXPECT_EQ(sessoes.at(1), sessoes.at(0));
    EXPECT_EQ(sessoes.at(3), sessoes.at(2));
    if (EmPostgreSql()) {
        EXPECT_NE(sessoes.at(2), sessoes.at(0));
        // The first connection's session ended with it (the server lets it go within moments):
        // its locks are anybody's.
        QElapsedTimer t;
        t.start();
        while (B::SessaoAtiva(b.ctx(), sessoes.at(0)) && t.elapsed() < 5000)
            QThread::msleep(20);
        EXPECT_FALSE(B::SessaoAtiva(b.ctx(), sessoes.at(0)));
    }
}

TEST(BloqueioRegistro, RecusaQualquerDonoInclusiveOProprio)
{
    BancoTeste b;
    EXPECT_TRUE(B::BloqueiaRegistro(b.ctx(), S("CPRAOPSF"), S("0000000010"), B::kProgramaGeracaoOP));
    EXPECT_FALSE(B::BloqueiaRegistro(b.ctx(), S("CPRAOPSF"), S("0000000010"), B::kProgramaGeracaoOP));
    B::LiberaRegistro(b.ctx(), S("CPRAOPSF"), S("0000000010"), B::kProgramaGeracaoOP);
    EXPECT_TRUE(B::BloqueiaRegistro(b.ctx(), S("CPRAOPSF"), S("0000000010"), B::kProgramaGeracaoOP));
    EXPECT_EQ(b.conta(S("GRLALOCK")), 1);
}

TEST(BloqueioSessao, SoOBloqueioDeSessaoEncerradaETomado)
{
    BancoTeste b;
    b.ctx().gMatricula = Pad(S("PLANEJ"), 15);
    const QString viva = B::SessaoAtual(b.ctx());
    struct Caso {
        const char* nome;
        QString sessao; // empty: no session recorded (a program that does not record it)
        bool tomado;
    };
    QList<Caso> casos = {{"viva", viva, false}, {"encerrada", SessaoEncerrada(), true}, {"sem sessão", QString(), false}};
    if (!EmPostgreSql())
        casos.append({"processo de outra estação", S("outra-estacao 1 x/1"), false});
    for (const Caso& k : casos) {
        b.bd().executa(S("DELETE FROM GRLALOCK"));
        b.bd().executa(S("DELETE FROM SESSAOBLOQUEIO"));
        // Another planner's counter lock and a record lock of the same session.
        Bloqueio(b, "GRLASEQS", "OPS", "OUTRO", "QORPMPSOP");
        Bloqueio(b, "CPRAOPSF", "0000000001", "OUTRO", "QORPMPSOP");
        if (!k.sessao.isEmpty()) {
            Sessao(b, "GRLASEQS", "OPS", "OUTRO", "QORPMPSOP", k.sessao);
            Sessao(b, "CPRAOPSF", "0000000001", "OUTRO", "QORPMPSOP", k.sessao);
        }
        QElapsedTimer t;
        t.start();
        EXPECT_EQ(B::AguardaBloqueioSequencia(b.ctx(), B::kSequenciaOP, B::kProgramaGeracaoOP, 300, 10), k.tomado) << k.nome;
        if (k.tomado) {
            // At the first look; the ended session's every lock goes, the counter is the caller's.
            EXPECT_LT(t.elapsed(), 300) << k.nome;
            EXPECT_EQ(b.conta(S("GRLALOCK")), 1) << k.nome;
            EXPECT_EQ(b.valor(S("SELECT ALOCK_MATRICULA FROM GRLALOCK")).toString().trimmed(), S("PLANEJ")) << k.nome;
            EXPECT_EQ(b.valor(S("SELECT SESSAO FROM SESSAOBLOQUEIO")).toString(), viva) << k.nome;
            EXPECT_EQ(b.conta(S("SESSAOBLOQUEIO")), 1) << k.nome;
            B::LiberaBloqueiosPrograma(b.ctx(), B::kProgramaGeracaoOP);
            EXPECT_EQ(b.conta(S("GRLALOCK")) + b.conta(S("SESSAOBLOQUEIO")), 0) << k.nome;
        } else {
            EXPECT_EQ(b.conta(S("GRLALOCK"), S("ALOCK_MATRICULA = 'OUTRO'")), 2) << k.nome;
            EXPECT_FALSE(B::BloqueiaRegistro(b.ctx(), S("CPRAOPSF"), S("0000000001"), B::kProgramaGeracaoOP)) << k.nome;
        }
        b.ctx().falhas.retira();
    }
}
