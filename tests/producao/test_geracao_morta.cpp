// A planner's order generation killed in the middle of its run (kill -9 while it holds the order
// counter): the next planner generates at once, and the killed run's log rows are closed as its
// own end would have closed them.

#include "producao/PlantaOP.h"

#include "common/base/Falha.h"
#include "common/planejamento/ModBloqueio.h"
#include "mps/producao/GeracaoOP.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>

using namespace qor;
using namespace qor::teste;
namespace G = qor::GeracaoOP;

TEST(GeracaoMorta, OutroPlanejadorGeraLogoDepois)
{
    PlantaOP p;
    QProcess filho;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(S("QOR_FILHO_CONEXAO"), p.b.stringConexao());
    env.insert(S("QOR_FILHO_TIPO"), p.b.tipoBanco());
    env.insert(S("QOR_FILHO_USUARIO"), S("MORTO"));
    filho.setProcessEnvironment(env);
    filho.start(QDir(QCoreApplication::applicationDirPath()).filePath(S("qorteste_escritor")), QStringList());
    ASSERT_TRUE(filho.waitForStarted());
    const auto pid = static_cast<pid_t>(filho.processId());

    // Stopped the moment it holds the counter lock with its run's log rows pending, then killed.
    const QString doMorto = S("ALOCK_MATRICULA = 'MORTO' AND ALOCK_ARQUIVO = 'GRLASEQS'");
    const QString pendentes = S("CODIGOMATRICULA = 'MORTO' AND DATAATUAL = '00000000'");
    bool preso = false;
    QElapsedTimer t;
    t.start();
    while (!preso && t.elapsed() < 60000 && filho.state() == QProcess::Running) {
        if (p.b.conta(S("GRLALOCK"), doMorto) == 1) {
            ::kill(pid, SIGSTOP);
            preso = p.b.conta(S("GRLALOCK"), doMorto) == 1 && p.b.conta(S("GERAOPMPS"), pendentes) > 0;
            if (!preso)
                ::kill(pid, SIGCONT);
        }
    }
    ::kill(pid, SIGKILL);
    filho.waitForFinished();
    ASSERT_TRUE(preso) << filho.readAllStandardError().constData();
    const int ordensDoMorto = p.b.conta(S("CPRAOPSF"));
    // A run's two orders are written in one unit: the killed run left both or neither.
    EXPECT_EQ(ordensDoMorto % 2, 0);
    const QString sessao = p.b.valor(S("SELECT SESSAO FROM SESSAOBLOQUEIO WHERE MATRICULA = 'MORTO' AND ARQUIVO = 'GERAOPMPS'")).toString();
    ASSERT_FALSE(sessao.isEmpty());
    // The server learns of a killed client's end when its connection drops: a moment.
    for (QElapsedTimer e; e.isValid() ? e.elapsed() < 10000 : (e.start(), true);) {
        if (!ModBloqueio::SessaoAtiva(p.c, sessao))
            break;
        QThread::msleep(20);
    }
    EXPECT_FALSE(ModBloqueio::SessaoAtiva(p.c, sessao));

    // The killed planner's product is not "in use", and the generation does not wait for its lock.
    EXPECT_FALSE(G::ProdutoEmUsoPorOutro(p.c, S("P")));
    EXPECT_EQ(p.b.conta(S("GRLALOCK")), 0);
    G::PedidoGeracao pedido;
    pedido.produto = S("P");
    pedido.revisao = S("01");
    pedido.aplicacao = S("ESTOQUE");
    pedido.quantidade = 10;
    pedido.necessidade = S("20260312");
    pedido.explodida = true;
    pedido.programa = S("QORPMPSOP");
    QElapsedTimer g;
    g.start();
    const G::ResultadoGeracao r = G::GeraOPs(p.c, pedido);
    EXPECT_LT(g.elapsed(), 5000);
    EXPECT_TRUE(r.completa);
    EXPECT_EQ(r.ordens.size(), 2);
    EXPECT_TRUE(p.c.falhas.vazia());

    // Nothing of the killed run is left pending: its numbered log rows are stamped and kept, one
    // per order it made; its rows without an order are gone; no lock and no session is left.
    EXPECT_EQ(p.b.conta(S("GERAOPMPS"), S("DATAATUAL = '00000000'")), 0);
    EXPECT_EQ(p.b.conta(S("GERAOPMPS"), S("OP = '          '")), 0);
    EXPECT_EQ(p.b.conta(S("GERAOPMPS"), S("CODIGOMATRICULA = 'MORTO'")), ordensDoMorto);
    EXPECT_EQ(p.b.conta(S("GRLALOCK")), 0);
    EXPECT_EQ(p.b.conta(S("SESSAOBLOQUEIO")), 0);
}
