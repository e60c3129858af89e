// The whole way from the launcher's login to the real master-schedule program's main window.

#include "support/Fixture.h"

#include "common/base/LinhaRetorno.h"
#include "common/sessao/ModConexao.h"
#include "common/sessao/Programa.h"
#include "common/base/Sql.h"
#include "launcher/ModConexaoLancador.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::lancador;
using namespace qor::teste;

namespace {

// Waits for the one program this process started; its exit code, or -1 when it did not
// end in time.
int EsperaFilho(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        int status = 0;
        const pid_t r = ::waitpid(-1, &status, WNOHANG);
        if (r > 0)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        if (r < 0)
            return -2; // no child at all
        QThread::msleep(20);
    }
    return -1;
}

// Sends this process's standard error (inherited by the programs it starts) to a file.
class ErroPadraoEmArquivo {
public:
    explicit ErroPadraoEmArquivo(const QString& arquivo)
    {
        std::fflush(stderr);
        salvo_ = ::dup(STDERR_FILENO);
        const int fd = ::open(QFile::encodeName(arquivo).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, STDERR_FILENO);
        ::close(fd);
    }
    ~ErroPadraoEmArquivo()
    {
        std::fflush(stderr);
        ::dup2(salvo_, STDERR_FILENO);
        ::close(salvo_);
    }

private:
    int salvo_ = -1;
};

QByteArray Conteudo(const QString& arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

namespace {

// Logs in through the launcher and presses the button of a module program (0 QorMps, 1 QorCrp, 3 QorSlP,
// 4 QorTab):
// the real program starts, shows its main window and ends.
void LoginEInicio(int botao, const char* programa, const char* codigo, const char* bloqueio)
{
    BancoTeste t;
    MensagensGravadas msgs;
    t.insereParametrosSistema(u"Metalúrgica Teste"_s);
    t.insereUsuario(u"ANA"_s, u"SENHA123"_s);
    // A stale lock of the user in this program: the program's start-up removes it.
    t.insere(u"GRLALOCK"_s, {{u"ALOCK_ARQUIVO"_s, u"GRLASEQS"_s},
                                          {u"ALOCK_CHAVE_ARQ"_s, Pad(u"OPS"_s, 80)},
                                          {u"ALOCK_MATRICULA"_s, Pad(u"ANA"_s, 15)},
                                          {u"ALOCK_PROGRAMA"_s, Pad(QString::fromLatin1(bloqueio), 40)}});

    // The launcher runs from the folder of the real programs; its connection file goes there
    // under a name of this test.
    const QString pastaBin = QCoreApplication::applicationDirPath();
    ASSERT_TRUE(QFile::exists(QDir(pastaBin).filePath(QString::fromLatin1(programa))));
    const QString nome = u"L%1.INI"_s.arg(QCoreApplication::applicationPid() % 100000);
    const QString arquivo = QDir(pastaBin).filePath(nome);
    EscreveConfiguracao(arquivo, TipoBancoTeste(), t.stringConexao(), u"."_s);

    Lancador l;
    l.c.programa = InfoLancador();
    l.c.pastaPrograma = pastaBin;
    const Escolha escolha = AbreConexao(l, nome);
    const ResultadoLogin r = escolha == Escolha::Aberta ? Login(l, u"ANA"_s, u"senha123"_s) : ResultadoLogin{};
    bool iniciado = false;
    const QString log = QDir(t.pasta()).filePath(QString::fromLatin1(programa) + u".err"_s);
    if (r.fim == ResultadoLogin::Sucesso && r.botoes[size_t(botao)]) {
        // Unattended: boxes go to the standard error, the program ends once its window is up.
        qputenv("QOR_MENSAGENS", "stderr");
        qputenv("QOR_ENCERRA_APOS_MS", "0");
        ErroPadraoEmArquivo e(log);
        iniciado = IniciaModulo(l, botao);
    }
    qunsetenv("QOR_ENCERRA_APOS_MS");
    qunsetenv("QOR_MENSAGENS");
    const int saida = iniciado ? EsperaFilho(30000) : -2;
    QFile::remove(arquivo);

    ASSERT_EQ(escolha, Escolha::Aberta) << msgs.textos().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(r.fim, ResultadoLogin::Sucesso) << msgs.textos().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(iniciado) << msgs.textos().join(QLatin1Char('|')).toStdString();
    const QByteArray err = Conteudo(log);
    EXPECT_EQ(saida, 0) << err.constData();
    EXPECT_TRUE(err.contains(QByteArray(QByteArray("JANELA PRINCIPAL: ") + codigo + " ANA"))) << err.constData();
    EXPECT_EQ(t.conta(u"GRLALOCK"_s), 0);
}

} // namespace

TEST(Ponta, LoginNoLancadorAbreOPlanoMestreDoUsuario) { LoginEInicio(0, "qormps", "QORMPS", "QORPMPSOP"); }

TEST(Ponta, LoginNoLancadorAbreOPlanejamentoMRP) { LoginEInicio(1, "qorcrp", "QORCRP", "QORPCRPRC"); }

TEST(Ponta, LoginNoLancadorAbreOPlanejamentoDeVendas) { LoginEInicio(3, "qorslp", "QORSLP", "QORPSLPMSV"); }

TEST(Ponta, LoginNoLancadorAbreTabelas) { LoginEInicio(4, "qortab", "QORTAB", "QORPTAB"); }

TEST(Ponta, ProgramaRealDoLancador)
{
    // The launcher's own program, copied into a folder of this test (its connection files
    // are those of its folder).
    BancoTeste t;
    QTemporaryDir pasta;
    const QString qorp = QDir(pasta.path()).filePath(u"qorp"_s);
    ASSERT_TRUE(QFile::copy(QDir(QCoreApplication::applicationDirPath()).filePath(u"qorp"_s), qorp));
    const auto executa = [&](const QStringList& argumentos) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"TMPDIR"_s, t.pasta());
        env.insert(u"QOR_MENSAGENS"_s, u"stderr"_s);
        env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        p.setProcessEnvironment(env);
        p.start(qorp, argumentos);
        const bool terminou = p.waitForFinished(20000);
        if (!terminou)
            p.kill();
        p.waitForFinished();
        return std::make_pair(terminou ? p.exitCode() : -1, p.readAllStandardError());
    };

    // No connection file in its folder: the message, and the launcher ends.
    const auto [codigo, err] = executa({});
    EXPECT_EQ(codigo, 0) << err.constData();
    EXPECT_TRUE(err.contains("N\xC3\xA3o existem op\xC3\xA7\xC3\xB5" "es de Conex\xC3\xA3o. Contacte o Suporte do Aplicativo")) << err.constData();

    // A return line with a password given as arguments: the message, and the launcher ends
    // before it opens anything.
    const auto [codigo1, err1] =
        executa({MontaLinhaRetorno(t.stringConexao(), u"PLANTA.INI"_s, u"01"_s,
                                   u"ANA"_s, TipoBancoTeste(), u"."_s, u"SENHA123"_s)});
    EXPECT_EQ(codigo1, 1) << err1.constData();
    EXPECT_TRUE(err1.contains(kMsgSenhaNaLinhaDeComando)) << err1.constData();

    // A second copy on the workstation refuses to run.
    ASSERT_FALSE(OutraInstanciaAtiva(u"QORP"_s));
    const auto [codigo2, err2] = executa({});
    EXPECT_EQ(codigo2, 1) << err2.constData();
    EXPECT_TRUE(err2.contains("QorP j\xC3\xA1 esta sendo executado em outra janela.")) << err2.constData();
}
