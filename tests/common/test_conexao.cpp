// Start-up of a module program: command line, connection file, scrambling, password
// cipher, start-up parameters and the stale-lock clean-up.

#include "support/Fixture.h"

#include "common/base/Configuracao.h"
#include "common/base/Embaralha.h"
#include "common/sessao/ModConexao.h"
#include "common/sessao/Programa.h"
#include "common/base/Senha.h"
#include "common/base/Sql.h"
#include "schema/Esquema.h"

#include "platform/Processos.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::teste;

namespace {

QByteArray Linha(const QString& chave, const QString& valor)
{
    return (chave + QLatin1Char('=') + EmbaralhaTexto(valor, valor.size(), 1)).toLatin1();
}

void EscreveConexao(const QString& arquivo, const QString& stringConexao)
{
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Linha(u"Servidor de Dados SQL"_s, TipoBancoTeste()) + "\r\n");
    f.write(Linha(u"String de Conexão"_s, stringConexao) + "\r\n");
    f.write(Linha(u"Separador Decimal"_s, u"."_s) + "\r\n");
}

} // namespace

TEST(LinhaComando, ColunasFixas)
{
    struct Caso {
        QString linha, arquivo, empresa, senha, matricula;
    };
    const Caso casos[] = {
        // A full line.
        {u"DEMO.INI            01SENHA123JOAO.SILVA.1234"_s, u"DEMO.INI            "_s,
         u"01"_s, u"SENHA123"_s, u"JOAO.SILVA.1234"_s},
        // A short user code is padded to 15.
        {u"DEMO.INI            01SENHA123ANA"_s, u"DEMO.INI            "_s, u"01"_s,
         u"SENHA123"_s, u"ANA            "_s},
        // Fields wholly beyond the end of a shorter line are empty.
        {u"DEMO.INI"_s, u"DEMO.INI"_s, QString(), QString(), QString(15, QLatin1Char(' '))},
    };
    for (const Caso& c : casos) {
        const LinhaComando l = LeLinhaComando(c.linha);
        EXPECT_EQ(l.arquivoConexao, c.arquivo) << c.linha.toStdString();
        EXPECT_EQ(l.empresa, c.empresa);
        EXPECT_EQ(l.senha, c.senha);
        EXPECT_EQ(l.matricula, c.matricula);
    }
    // Writing: password upper case with apostrophes as blanks, company with leading zero.
    EXPECT_EQ(MontaLinhaComando(u"DEMO.INI"_s, u"1"_s, u"ab'c1234"_s, u"ANA"_s),
              u"DEMO.INI            01AB C1234ANA            "_s);
    EXPECT_EQ(MontaLinhaComando(u"DEMO.INI"_s, u"1"_s, u"x"_s, u"ANA"_s).size(), 45);
}

TEST(Embaralha, VoltaAoTextoEmTodosOsModos)
{
    QString todos;
    for (ushort u = 32; u <= 126; ++u)
        todos.append(QChar(u));
    const QStringList valores = {
        u"SQLITE"_s,
        u"DRIVER=SQLite3;Database=/var/lib/qor/planta.db;JournalMode=WAL;Timeout=5000;"_s,
        u"."_s,
        u"AAB"_s,
        u"aaaaaaaaaaaaaaaaaaaaaaaa'''''~~~~~"_s,
        todos,
        todos + todos,
        u"ção\tà"_s, // outside the alphabet: passes through
    };
    for (const QString& v : valores) {
        const QString s = EmbaralhaTexto(v, v.size(), 1);
        EXPECT_EQ(s.size(), v.size());
        EXPECT_EQ(EmbaralhaTexto(s, s.size(), 2), v) << v.toStdString();
        // A comma appears only where the plain text had one; a blank likewise, so that
        // reading the file item by item never cuts or trims a value.
        for (int i = 0; i < v.size(); ++i) {
            EXPECT_EQ(s.at(i) == QLatin1Char(','), v.at(i) == QLatin1Char(','));
            EXPECT_EQ(s.at(i) == QLatin1Char(' '), v.at(i) == QLatin1Char(' '));
        }
    }
    // Characters outside the alphabet are unchanged.
    EXPECT_EQ(EmbaralhaTexto(u"ç"_s, 1, 1), u"ç"_s);
    // Trailing blanks are not processed; the result is padded to the length asked.
    EXPECT_EQ(EmbaralhaTexto(u"AB  "_s, 6, 1), EmbaralhaTexto(u"AB"_s, 2, 1) + u"    "_s);
    EXPECT_EQ(EmbaralhaTexto(QString(), 0, 1), QString());
}

TEST(Embaralha, SegundaOcorrenciaTrocaOAlfabeto)
{
    // Without repeats everything comes from the first table, so a letter is scrambled the
    // same way wherever it stands; after a letter's second occurrence the next one differs.
    const QString b = EmbaralhaTexto(u"B"_s, 1, 1);
    EXPECT_EQ(EmbaralhaTexto(u"AB"_s, 2, 1).at(1), b.at(0));
    EXPECT_NE(EmbaralhaTexto(u"AAB"_s, 3, 1).at(2), b.at(0));
}

TEST(CifraSenha, ValoresConhecidosEVolta)
{
    const QString chave = u"KELMORVU"_s;
    // Row K (11) and column A (1) give the 11th character; "0" is the 36th.
    EXPECT_EQ(CifraSenha(u"A"_s, u"1"_s, chave), u"K       "_s);
    EXPECT_EQ(CifraSenha(u"AAAAAAAA"_s, u"1"_s, chave), u"KELMORVU"_s);
    EXPECT_EQ(CifraSenha(u"0"_s, u"1"_s, chave), u"J       "_s);
    EXPECT_EQ(CifraSenha(u"K"_s, u"2"_s, chave), u"A       "_s);
    // Every password of up to 8 characters of the alphabet comes back.
    const QStringList senhas = {u"DEMO2026"_s, u"Z9Z9Z9Z9"_s, u"A1"_s, u"0000000"_s};
    for (const QString& s : senhas) {
        const QString c = CifraSenha(s, u"1"_s, chave);
        EXPECT_EQ(c.size(), 8);
        EXPECT_EQ(CifraSenha(c.trimmed(), u"2"_s, chave).trimmed(), s);
    }
    // Positions past the password, blanks and characters outside the alphabet give blanks.
    EXPECT_EQ(CifraSenha(u"A B"_s, u"1"_s, chave), u"K M     "_s);
    EXPECT_EQ(CifraSenha(u"a"_s, u"1"_s, chave), u"        "_s);
    // Letters-only first position for the kind XXXXXX: "Z" + "K" wraps within the 26 letters.
    EXPECT_EQ(CifraSenha(u"Z"_s, u"1"_s, chave, u"XXXXXX"_s).left(1), u"J"_s);
    EXPECT_EQ(CifraSenha(u"Z"_s, u"1"_s, chave).left(1), u"0"_s);
}

TEST(ArquivoConexao, ChavesEmQualquerOrdemComOutrasEntreElas)
{
    const QString str = u"DRIVER=SQLite3;Database=/tmp/x.db;"_s;
    const QByteArray a = Linha(u"Servidor de Dados SQL"_s, u"SQLITE"_s) + "\r\n" +
                         Linha(u"String de Conexão"_s, str) + "\r\n" + Linha(u"Separador Decimal"_s, u"."_s) + "\r\n";
    const QByteArray b = "Outra Chave=valor\r\n   " + Linha(u"Separador Decimal"_s, u"."_s) + "\n" +
                         Linha(u"String de Conexão"_s, u"antigo"_s) + "\n" + "linha sem igual\n" +
                         Linha(u"String de Conexão"_s, str) + "\n  " +
                         Linha(u"Servidor de Dados SQL"_s, u"SQLITE"_s);
    for (const QByteArray& conteudo : {a, b}) {
        const ArquivoConexao r = InterpretaArquivoConexao(conteudo);
        EXPECT_FALSE(r.vazio);
        EXPECT_EQ(r.tipoBanco, u"SQLITE"_s);
        EXPECT_EQ(r.stringConexao, str); // holds "=": everything after the first one is kept
        EXPECT_EQ(r.sepDecimal, u"."_s);
    }
    EXPECT_TRUE(InterpretaArquivoConexao(QByteArray()).vazio);
}

class Inicio : public ::testing::Test {
protected:
    BancoTeste t;
    MensagensGravadas msgs;

    void SetUp() override
    {
        t.insereParametrosSistema(u"Metalúrgica Teste"_s);
        t.insereUsuario(u"ANA"_s, u"SENHA123"_s);
        t.insereUsuario(u"INATIVO"_s, u"SENHA123"_s, u"N"_s);
        EscreveConexao(QDir(t.pasta()).filePath(u"PLANTA.INI"_s), t.stringConexao());
    }

    // A fresh context for a program, as main() makes it.
    Contexto Novo()
    {
        Contexto c;
        c.programa = t.ctx().programa;
        c.pastaPrograma = t.pasta();
        return c;
    }
};

TEST_F(Inicio, UsuarioAtivoCarregaOContexto)
{
    t.insere(u"AUTORIZAMATRS"_s, {{u"CODIGOEMP"_s, u"01"_s},
                                               {u"MATRICULA"_s, Pad(u"ANA"_s, 15)},
                                               {u"FUNCAO"_s, Pad(u"11"_s, 8)}});
    t.insere(u"PARAMPAMB"_s, {{u"USUARIO"_s, Pad(u"ANA"_s, 15)},
                                           {u"AMBTELAS"_s, u"N"_s}});
    Contexto c = Novo();
    ASSERT_TRUE(Main(c, MontaLinhaComando(u"PLANTA.INI"_s, u"01"_s, u"senha123"_s, u"ANA"_s)))
        << msgs.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(msgs.caixas().isEmpty());
    EXPECT_EQ(c.gMatricula, Pad(u"ANA"_s, 15));
    EXPECT_EQ(c.gTipoBanco, TipoBancoTeste());
    EXPECT_EQ(c.gSepDecimal, u"."_s);
    EXPECT_EQ(c.gNomeEmpresa, u"Metalúrgica Teste"_s);
    EXPECT_EQ(c.gUnidade, u"UN01    "_s);
    EXPECT_EQ(c.gTipoParamSis, u"C"_s);
    EXPECT_EQ(c.gCodigoParamSis, u"00001"_s);
    EXPECT_TRUE(c.gPermissaoAtiva);
    EXPECT_EQ(c.gAmbTelas, u"N"_s);
    EXPECT_EQ(c.gResAjustada, u"S"_s); // no row
    EXPECT_TRUE(TemPermissao(c, u"11"_s));
    EXPECT_FALSE(TemPermissao(c, u"12"_s));
    // On PostgreSQL a program's session reads without parallel workers.
    if (EmPostgreSql()) {
        EXPECT_EQ(c.bd().consulta(u"SHOW max_parallel_workers_per_gather"_s).texto(0), u"0"_s);
    }
}

TEST_F(Inicio, RecusasComMensagem)
{
    struct Caso {
        const char* descricao;
        QString linha;
        QString mensagem;
    };
    const QString recusa = u"Verifique parâmetros de conexão e permissão de acesso."_s;
    const Caso casos[] = {
        {"inactive user", MontaLinhaComando(u"PLANTA.INI"_s, u"01"_s, u"SENHA123"_s, u"INATIVO"_s), recusa},
        {"unknown user", MontaLinhaComando(u"PLANTA.INI"_s, u"01"_s, u"SENHA123"_s, u"NINGUEM"_s), recusa},
        {"wrong password", MontaLinhaComando(u"PLANTA.INI"_s, u"01"_s, u"ERRADA12"_s, u"ANA"_s), recusa},
        {"user on the line alone", MontaLinhaComando(u"PLANTA.INI"_s, u"01"_s, QString(), u"ANA"_s), recusa},
        {"missing connection file", MontaLinhaComando(u"NAOEXISTE.INI"_s, u"01"_s, u"SENHA123"_s, u"ANA"_s),
         u"NAOEXISTE.INI"_s},
    };
    for (const Caso& caso : casos) {
        MensagensGravadas m;
        Contexto c = Novo();
        EXPECT_FALSE(Main(c, caso.linha)) << caso.descricao;
        ASSERT_EQ(m.caixas().size(), 1) << caso.descricao;
        EXPECT_TRUE(m.caixas().at(0).texto.contains(caso.mensagem)) << caso.descricao << ": " << m.caixas().at(0).texto.toStdString();
    }
}

TEST_F(Inicio, BancoDeOutraVersaoRecusadoComOComandoQueOAtualiza)
{
    // An older database (also one made before the version was kept) names the upgrade command
    // and the connection; a newer one needs the programs of its version. Nothing else runs.
    const int atual = esquema::versaoEsquema();
    const QString antiga = u"O banco de dados da conexão PLANTA.INI está na versão %1 e este programa usa a versão %2."
                                          " Atualize o banco com o comando\n\nqoratualiza PLANTA.INI\n\n(na pasta dos programas)"
                                          " e entre novamente."_s;
    struct Caso {
        const char* sql;
        QString mensagem;
    };
    const Caso casos[] = {
        {"UPDATE QORVERSAO SET VERSAO = VERSAO + 1",
         u"O banco de dados da conexão PLANTA.INI está na versão %1, mais nova que a versão %2 deste programa."
                        " Use os programas da versão do banco."_s
             .arg(atual + 1)
             .arg(atual)},
        {"UPDATE QORVERSAO SET VERSAO = VERSAO - 2", antiga.arg(atual - 1).arg(atual)},
        {"DROP TABLE QORVERSAO", antiga.arg(1).arg(atual)},
    };
    for (const Caso& caso : casos) {
        t.bd().executa(QString::fromLatin1(caso.sql));
        MensagensGravadas m;
        Contexto c = Novo();
        EXPECT_FALSE(Main(c, MontaLinhaComando(u"PLANTA.INI"_s, u"01"_s, u"SENHA123"_s,
                                               u"ANA"_s)))
            << caso.sql;
        ASSERT_EQ(m.textos(), QStringList{caso.mensagem}) << caso.sql;
        EXPECT_EQ(m.caixas().at(0).icone, plat::Icone::Critico);
    }
}

TEST_F(Inicio, SemParametrosDoSistemaNinguemEntra)
{
    t.bd().executa(u"DELETE FROM GRLATABS"_s);
    Contexto c = Novo();
    EXPECT_FALSE(Main(c, MontaLinhaComando(u"PLANTA.INI"_s, u"01"_s, u"SENHA123"_s, u"ANA"_s)));
    EXPECT_TRUE(msgs.contem(u"Verifique parâmetros de conexão e permissão de acesso."_s));
}

TEST_F(Inicio, ArquivoVazioAvisaESegueSemConexao)
{
    QFile(QDir(t.pasta()).filePath(u"VAZIO.INI"_s)).open(QIODevice::WriteOnly);
    Contexto c = Novo();
    EXPECT_FALSE(Main(c, MontaLinhaComando(u"VAZIO.INI"_s, u"01"_s, u"SENHA123"_s, u"ANA"_s)));
    ASSERT_FALSE(msgs.caixas().isEmpty());
    EXPECT_EQ(msgs.caixas().at(0).texto, u"Arquivo inválido"_s);
}

// A start line naming a path that is no regular file, or a file past the bound, gets the message
// of an invalid file without the file being read (or a FIFO's opening waiting for a writer).
TEST_F(Inicio, ArquivoQueNaoEComumOuPassaDoLimiteEInvalidoSemSerLido)
{
    const QDir pasta(t.pasta());
    ASSERT_EQ(::mkfifo(QFile::encodeName(pasta.filePath(u"FILA.INI"_s)).constData(), 0600), 0);
    ASSERT_TRUE(pasta.mkdir(u"PASTA.INI"_s));
    // A valid file up to the bound; one byte more and it is refused.
    QFile valido(pasta.filePath(u"PLANTA.INI"_s));
    ASSERT_TRUE(valido.open(QIODevice::ReadOnly));
    const QByteArray conteudo = valido.readAll() + "comentario\r\n";
    const QByteArray noLimite = conteudo + QByteArray(kMaiorArquivoConexao - conteudo.size(), ' ');
    for (const auto& [nome, texto] : {std::pair{"LIMITE.INI", noLimite}, {"GRANDE.INI", noLimite + ' '}}) {
        QFile f(pasta.filePath(QString::fromLatin1(nome)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto);
    }
    EXPECT_EQ(LeArquivoConexao(pasta.filePath(u"LIMITE.INI"_s)).stringConexao, t.stringConexao());

    for (const char* nome : {"/dev/zero", "FILA.INI", "PASTA.INI", "GRANDE.INI"}) {
        QElapsedTimer relogio;
        relogio.start();
        EXPECT_TRUE(LeArquivoConexao(pasta.filePath(QString::fromLatin1(nome))).vazio) << nome;
        const qsizetype antes = msgs.caixas().size();
        Contexto c = Novo();
        EXPECT_FALSE(Main(c, MontaLinhaComando(QString::fromLatin1(nome), u"01"_s, u"SENHA123"_s,
                                               u"ANA"_s)));
        ASSERT_GT(msgs.caixas().size(), antes) << nome;
        EXPECT_EQ(msgs.caixas().at(antes).texto, u"Arquivo inválido"_s) << nome;
        EXPECT_TRUE(c.gStringConexao.isEmpty()) << nome;
        EXPECT_LT(relogio.elapsed(), 1000) << nome;
    }
}

TEST_F(Inicio, LiberaSoOsBloqueiosDoUsuarioNestePrograma)
{
    struct Trava { const char* arquivo; const char* chave; const char* matricula; const char* programa; };
    const Trava travas[] = {
        {"GRLASEQS", "OPS", "ANA", "QORPMPSOP"},  // goes
        {"CPRAOPSF", "0000000001", "ANA", "QORPMPSOP1"}, // goes
        {"GRLASEQS", "RCS", "ANA", "QORPMPSRC"},  // goes
        {"CGQVSELO", "ITEM LOTE", "ANA", "QORPSFCOP"}, // another program: stays
        {"CPRAOPSF", "0000000002", "BETO", "QORPMPSOP"}, // another user: stays
    };
    for (const Trava& tr : travas)
        t.insere(u"GRLALOCK"_s, {{u"ALOCK_ARQUIVO"_s, QString::fromLatin1(tr.arquivo)},
                                              {u"ALOCK_CHAVE_ARQ"_s, Pad(QString::fromLatin1(tr.chave), 80)},
                                              {u"ALOCK_MATRICULA"_s, Pad(QString::fromLatin1(tr.matricula), 15)},
                                              {u"ALOCK_PROGRAMA"_s, Pad(QString::fromLatin1(tr.programa), 40)}});
    Contexto c = Novo();
    ASSERT_TRUE(Main(c, MontaLinhaComando(u"PLANTA.INI"_s, u"01"_s, u"SENHA123"_s, u"ANA"_s)));
    EXPECT_EQ(t.conta(u"GRLALOCK"_s), 2);
    EXPECT_EQ(t.conta(u"GRLALOCK"_s, u"ALOCK_MATRICULA = 'ANA'"_s), 1);
}

TEST_F(Inicio, SegundaInstanciaRecusada)
{
    // This process holds the workstation's lock of the program; a real second copy refuses.
    ASSERT_FALSE(OutraInstanciaAtiva(u"QORMPS"_s));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"TMPDIR"_s, t.pasta());
    env.insert(u"QOR_MENSAGENS"_s, u"stderr"_s);
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    p.setProcessEnvironment(env);
    p.start(QDir(QCoreApplication::applicationDirPath()).filePath(u"qormps"_s), QStringList());
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_TRUE(p.readAllStandardError().contains("QorP - Plano_Mestre j\xC3\xA1 esta sendo executado em outra janela."));
}

TEST_F(Inicio, TravaDeInstanciaPorContaETomadaDeProcessoEncerrado)
{
    // The lock is in this account's own runtime folder: the copies other accounts run never
    // share it.
    const QString arquivo = ArquivoTravaInstancia(u"QORCRP"_s);
    EXPECT_EQ(QFileInfo(arquivo).absolutePath(), QFileInfo(t.pasta()).absoluteFilePath());
    EXPECT_TRUE(QFileInfo(arquivo).fileName().startsWith(u"qorcrp."_s)) << arquivo.toStdString();

    // A live holder blocks.
    QByteArray conteudo;
    {
        QLockFile viva(arquivo);
        ASSERT_TRUE(viva.tryLock(0));
        EXPECT_TRUE(OutraInstanciaAtiva(u"QORCRP"_s));
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        conteudo = f.readAll();
    }
    // The same lock left behind by a process that has ended (it was killed) does not.
    QProcess morto;
    morto.start(u"sh"_s, {u"-c"_s, u"exit 0"_s});
    ASSERT_TRUE(morto.waitForStarted());
    const qint64 pid = morto.processId();
    ASSERT_TRUE(morto.waitForFinished());
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::number(pid) + conteudo.mid(conteudo.indexOf('\n')));
    }
    EXPECT_FALSE(OutraInstanciaAtiva(u"QORCRP"_s));
    // And it is now held for this process.
    QLockFile outra(arquivo);
    EXPECT_FALSE(outra.tryLock(0));
}

// Where the lock goes: never a folder another account can write or own, where it could be
// planted ahead of the program.
TEST(TravaInstancia, SoEmPastaQueOutraContaNaoGrava)
{
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    const QByteArray xdgAntes = qgetenv("XDG_RUNTIME_DIR"), casaAntes = qgetenv("HOME");
    const auto pasta = [&](const char* nome, QFile::Permissions modo) {
        const QString p = base.filePath(QString::fromLatin1(nome));
        QDir().mkpath(p);
        QFile::setPermissions(p, modo);
        return p;
    };
    const QFile::Permissions dono = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const QFile::Permissions todos = dono | QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                     QFile::WriteOther | QFile::ExeOther;
    const QString propria = pasta("run", dono);
    const QString aberta = pasta("tmp", todos);
    const QString casa = pasta("casa", dono | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    const QString qorp = casa + u"/.qorp"_s;
    const auto modo = [](const QString& p) {
        struct stat st {};
        return ::lstat(QFile::encodeName(p).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
    };
    struct Caso {
        const char* oque;
        QString xdg;
        std::function<void()> prepara;
        QString pastaEsperada; // empty: no lock at all
    };
    const Caso casos[] = {
        {"runtime folder of the account", propria, [] {}, propria},
        {"runtime folder others can write", aberta, [] {}, qorp},
        {"no runtime folder", QString(), [] {}, qorp},
        {"relative runtime folder", u"run"_s, [] {}, qorp},
        {"home folder of the programs left open", QString(), [&] { QDir().mkpath(qorp); QFile::setPermissions(qorp, todos); }, qorp},
        {"home folder of the programs is a link", QString(),
         [&] { QDir(qorp).removeRecursively(); QFile::link(aberta, qorp); }, QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.oque);
        QFile::remove(qorp);
        QDir(qorp).removeRecursively();
        if (c.xdg.isNull())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(c.xdg));
        qputenv("HOME", QFile::encodeName(casa));
        c.prepara();
        const QString arquivo = ArquivoTravaInstancia(u"QORTAB"_s);
        if (c.pastaEsperada.isEmpty()) {
            EXPECT_TRUE(arquivo.isEmpty()) << arquivo.toStdString();
            EXPECT_FALSE(OutraInstanciaAtiva(u"QORTAB"_s));
            // Not a run without a lock: the start is refused unless a reserve folder is given.
            EXPECT_EQ(VerificaInstancia(u"QORTAB"_s, QString()), Instancia::SemTrava);
            continue;
        }
        EXPECT_EQ(QFileInfo(arquivo).absolutePath(), c.pastaEsperada);
        EXPECT_EQ(modo(c.pastaEsperada) & 0022, 0);
        if (c.pastaEsperada == qorp) {
            EXPECT_EQ(modo(qorp), 0700);
        }
    }
    // A folder of another account (only the administrator can make one here).
    if (geteuid() == 0) {
        const QString alheia = pasta("alheia", dono);
        ASSERT_EQ(::chown(QFile::encodeName(alheia).constData(), 4242, 4242), 0);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(alheia));
        QFile::remove(qorp);
        EXPECT_EQ(QFileInfo(ArquivoTravaInstancia(u"QORTAB"_s)).absolutePath(), qorp);
        qputenv("HOME", QFile::encodeName(alheia));
        EXPECT_TRUE(ArquivoTravaInstancia(u"QORTAB"_s).isEmpty());
    }
    const auto restaura = [](const char* nome, const QByteArray& valor) {
        if (valor.isNull())
            qunsetenv(nome);
        else
            qputenv(nome, valor);
    };
    restaura("XDG_RUNTIME_DIR", xdgAntes);
    restaura("HOME", casaAntes);
}

TEST_F(Inicio, BancoQueNaoExisteDaACaixaDeErroENaoCriaNada)
{
    const QString falta = QDir(t.pasta()).filePath(u"sumiu.db"_s);
    EscreveConexao(QDir(t.pasta()).filePath(u"SUMIU.INI"_s), esquema::stringConexaoSqlite(falta));
    Contexto c = Novo();
    EXPECT_FALSE(Main(c, MontaLinhaComando(u"SUMIU.INI"_s, u"01"_s, u"SENHA123"_s, u"ANA"_s)));
    ASSERT_EQ(msgs.caixas().size(), 1);
    EXPECT_TRUE(msgs.caixas().at(0).texto.startsWith(u"Error #  53"_s)) << msgs.caixas().at(0).texto.toStdString();
    EXPECT_TRUE(msgs.caixas().at(0).texto.contains(falta));
    EXPECT_FALSE(QFileInfo::exists(falta));
}

TEST_F(Inicio, BancoVazioDaUmaCaixaENaoSegue)
{
    // A zero-byte file where the database should be: one box naming it, the start ends, and the
    // file stays empty.
    const QString vazio = QDir(t.pasta()).filePath(u"vazio.db"_s);
    QFile(vazio).open(QIODevice::WriteOnly);
    EscreveConexao(QDir(t.pasta()).filePath(u"VAZIO.INI"_s), esquema::stringConexaoSqlite(vazio));
    Contexto c = Novo();
    EXPECT_FALSE(Main(c, MontaLinhaComando(u"VAZIO.INI"_s, u"01"_s, u"SENHA123"_s, u"ANA"_s)));
    ASSERT_EQ(msgs.caixas().size(), 1);
    EXPECT_TRUE(msgs.caixas().at(0).texto.contains(vazio)) << msgs.caixas().at(0).texto.toStdString();
    EXPECT_TRUE(msgs.caixas().at(0).texto.contains(u"vazio"_s)) << msgs.caixas().at(0).texto.toStdString();
    EXPECT_EQ(QFileInfo(vazio).size(), 0);
    EXPECT_FALSE(QFileInfo::exists(vazio + u"-wal"_s));
}

TEST(Configuracao, EsperaPorBloqueioDaInstalacao)
{
    QTemporaryDir d;
    EXPECT_EQ(OpcoesAberturaBanco(d.path()).esperaBloqueioMs, 5000);
    EXPECT_FALSE(OpcoesAberturaBanco(d.path()).criaArquivo);
    QFile f(QDir(d.path()).filePath(u"qorp.cfg"_s));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Instalacao]\nEsperaBloqueioMs=12000\n");
    f.close();
    EXPECT_EQ(OpcoesAberturaBanco(d.path()).esperaBloqueioMs, 12000);

    // A settings file that is no regular file or is past 64 KB is not read: the defaults stand.
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write(QByteArray(64 * 1024, ' '));
    f.close();
    EXPECT_EQ(OpcoesAberturaBanco(d.path()).esperaBloqueioMs, 5000);
    ASSERT_TRUE(f.remove());
    ASSERT_EQ(::mkfifo(QFile::encodeName(f.fileName()).constData(), 0600), 0);
    EXPECT_EQ(OpcoesAberturaBanco(d.path()).esperaBloqueioMs, 5000);
}

TEST_F(Inicio, ProgramaRealAbreAJanelaParaOUsuario)
{
    // The whole start of the real program, from its connection file in its own folder: the
    // connection file goes beside the binary under a name of this test.
    const QString pastaBin = QCoreApplication::applicationDirPath();
    const QString nome = u"T%1.INI"_s.arg(QCoreApplication::applicationPid() % 100000);
    const QString arquivo = QDir(pastaBin).filePath(nome);
    EscreveConexao(arquivo, t.stringConexao());
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"TMPDIR"_s, t.pasta());
    env.insert(u"QOR_MENSAGENS"_s, u"stderr"_s);
    env.insert(u"QOR_ENCERRA_APOS_MS"_s, u"0"_s);
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    p.setProcessEnvironment(env);
    // The launcher's private channel: the line on standard input.
    p.start(QDir(pastaBin).filePath(u"qormps"_s), {u"--linha-stdin"_s});
    ASSERT_TRUE(p.waitForStarted());
    p.write((MontaLinhaComando(nome, u"01"_s, u"SENHA123"_s, u"ANA"_s) + QLatin1Char('\n')).toUtf8());
    p.closeWriteChannel();
    const bool terminou = p.waitForFinished(30000);
    QFile::remove(arquivo);
    ASSERT_TRUE(terminou);
    const QByteArray err = p.readAllStandardError();
    EXPECT_EQ(p.exitCode(), 0) << err.constData();
    EXPECT_TRUE(err.contains("JANELA PRINCIPAL: QORMPS ANA")) << err.constData();
}

namespace {

// Runs the real master-schedule program from the test's binaries folder with the line given
// as its arguments, or on its standard input; its exit code and standard error.
std::pair<int, QByteArray> ExecutaQorMps(const QStringList& argumentos, const QByteArray& entrada,
                                         const QProcessEnvironment& env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QDir(QCoreApplication::applicationDirPath()).filePath(u"qormps"_s), argumentos);
    if (!p.waitForStarted())
        return {-2, QByteArray("not started")};
    p.write(entrada);
    p.closeWriteChannel();
    const bool terminou = p.waitForFinished(30000);
    if (!terminou) {
        p.kill();
        p.waitForFinished();
    }
    return {terminou ? p.exitCode() : -1, p.readAllStandardError()};
}

QProcessEnvironment AmbienteDoPrograma(const QString& pasta)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"TMPDIR"_s, pasta);
    env.insert(u"QOR_MENSAGENS"_s, u"stderr"_s);
    env.insert(u"QOR_ENCERRA_APOS_MS"_s, u"0"_s);
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    return env;
}

} // namespace

TEST_F(Inicio, LinhaComSenhaSoPelaEntradaPadrao)
{
    // A password on the command line is in every account's process list: the program refuses
    // such a line before it reads anything. A line with a blank password field holds no
    // secret and is taken as any line (the start then checks the password as always).
    t.insereUsuario(u"LIVRE"_s, QString());
    const QString pastaBin = QCoreApplication::applicationDirPath();
    const QString nome = u"S%1.INI"_s.arg(QCoreApplication::applicationPid() % 100000);
    const QString arquivo = QDir(pastaBin).filePath(nome);
    EscreveConexao(arquivo, t.stringConexao());
    const QString comSenha = MontaLinhaComando(nome, u"01"_s, u"SENHA123"_s, u"ANA"_s);
    const QByteArray recusa = QByteArray(kMsgSenhaNaLinhaDeComando);
    struct Caso {
        const char* oque;
        QStringList argumentos;
        QString entrada;
        int saida;
        QByteArray espera; // in the standard error
    };
    const Caso casos[] = {
        {"password as arguments", {comSenha}, QString(), 1, recusa},
        {"the same line on standard input", {u"--linha-stdin"_s}, comSenha + QLatin1Char('\n'), 0,
         "JANELA PRINCIPAL: QORMPS ANA"},
        {"blank password as arguments, user without one",
         {MontaLinhaComando(nome, u"01"_s, QString(), u"LIVRE"_s)}, QString(), 0,
         "JANELA PRINCIPAL: QORMPS LIVRE"},
        {"blank password as arguments, user with one",
         {MontaLinhaComando(nome, u"01"_s, QString(), u"ANA"_s)}, QString(), 1,
         QByteArray("Verifique par\xC3\xA2metros de conex\xC3\xA3o e permiss\xC3\xA3o de acesso.")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.oque);
        const auto [saida, err] = ExecutaQorMps(c.argumentos, c.entrada.toUtf8(), AmbienteDoPrograma(t.pasta()));
        EXPECT_EQ(saida, c.saida) << err.constData();
        EXPECT_TRUE(err.contains(c.espera)) << err.constData();
        if (c.saida != 0) {
            EXPECT_FALSE(err.contains("JANELA PRINCIPAL")) << err.constData();
        }
    }
    QFile::remove(arquivo);
}

namespace {

// An account without a folder of its own: no runtime folder, and a home folder others can
// write (as one not its own: the programs make nothing there).
class SemPastaPropria {
public:
    SemPastaPropria() : xdg_(qgetenv("XDG_RUNTIME_DIR")), casa_(qgetenv("HOME"))
    {
        ::chmod(QFile::encodeName(base_.path()).constData(), 0777);
        qunsetenv("XDG_RUNTIME_DIR");
        qputenv("HOME", QFile::encodeName(base_.path()));
    }
    ~SemPastaPropria()
    {
        restaura("XDG_RUNTIME_DIR", xdg_);
        restaura("HOME", casa_);
    }
    QProcessEnvironment ambiente(const QProcessEnvironment& de) const
    {
        QProcessEnvironment env = de;
        env.remove(u"XDG_RUNTIME_DIR"_s);
        env.insert(u"HOME"_s, base_.path());
        return env;
    }

private:
    static void restaura(const char* nome, const QByteArray& valor)
    {
        if (valor.isNull())
            qunsetenv(nome);
        else
            qputenv(nome, valor);
    }
    QTemporaryDir base_;
    QByteArray xdg_, casa_;
};

} // namespace

TEST(TravaInstancia, SemPastaPropriaFicaNaPastaDeReservaOuNaoHaInicio)
{
    SemPastaPropria sem;
    ASSERT_TRUE(plat::PastaPrivadaConta().isEmpty());
    QTemporaryDir reserva;
    struct Caso {
        const char* oque;
        QString pasta;
        Instancia espera;
    };
    const Caso casos[] = {
        {"no reserve folder", QString(), Instancia::SemTrava},
        {"a reserve folder that does not exist", reserva.filePath(u"falta"_s), Instancia::SemTrava},
        {"a reserve folder", reserva.path(), Instancia::Unica},
    };
    ProgramaInfo sfc;
    sfc.codigoAplicacao = u"QORSFC"_s;
    sfc.nomeProduto = u"QorP - Programação"_s;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.oque);
        EXPECT_EQ(VerificaInstancia(sfc.codigoAplicacao, c.pasta), c.espera);
        // The refusal names the program and, when there is one, the file it could not make.
        if (c.espera == Instancia::SemTrava) {
            const QString m = MensagemSemTrava(sfc, c.pasta);
            EXPECT_TRUE(m.contains(sfc.nomeProduto)) << m.toStdString();
            EXPECT_TRUE(m.contains(c.pasta.isEmpty() ? u"XDG_RUNTIME_DIR"_s : c.pasta)) << m.toStdString();
        }
    }
    // The lock beside the database carries the account in its name, and it is held.
    const QString arquivo = ArquivoTravaInstancia(u"QORSFC"_s, reserva.path());
    EXPECT_EQ(QFileInfo(arquivo).absolutePath(), QFileInfo(reserva.path()).absoluteFilePath());
    EXPECT_TRUE(QFileInfo(arquivo).fileName().contains(plat::ContaUsuario())) << arquivo.toStdString();
    QLockFile outra(arquivo);
    EXPECT_FALSE(outra.tryLock(0));
}

TEST_F(Inicio, SemPastaPropriaASegundaInstanciaAindaERecusada)
{
    // Without a folder of the account's own the lock goes beside the database file (a server's
    // database: beside the connection file): a second copy is refused as ever.
    SemPastaPropria sem;
    const QString pastaBin = QCoreApplication::applicationDirPath();
    const QString nome = u"R%1.INI"_s.arg(QCoreApplication::applicationPid() % 100000);
    const QString arquivo = QDir(pastaBin).filePath(nome);
    EscreveConexao(arquivo, t.stringConexao());
    Contexto c = Novo();
    c.gStringConexao = t.stringConexao();
    c.pastaPrograma = pastaBin;
    const QString reserva = PastaReservaTrava(c);
    EXPECT_EQ(QFileInfo(reserva).absoluteFilePath(),
              QFileInfo(EmPostgreSql() ? pastaBin : t.pasta()).absoluteFilePath());
    const QByteArray linha =
        (MontaLinhaComando(nome, u"01"_s, u"SENHA123"_s, u"ANA"_s) + QLatin1Char('\n'))
            .toUtf8();
    const QProcessEnvironment env = sem.ambiente(AmbienteDoPrograma(t.pasta()));
    // Alone, it opens.
    {
        const auto [saida, err] = ExecutaQorMps({u"--linha-stdin"_s}, linha, env);
        EXPECT_EQ(saida, 0) << err.constData();
        EXPECT_TRUE(err.contains("JANELA PRINCIPAL: QORMPS ANA")) << err.constData();
    }
    // Beside a live copy (this process holds the lock), it is refused.
    ASSERT_EQ(VerificaInstancia(u"QORMPS"_s, reserva), Instancia::Unica);
    const auto [saida, err] = ExecutaQorMps({u"--linha-stdin"_s}, linha, env);
    QFile::remove(arquivo);
    EXPECT_EQ(saida, 1) << err.constData();
    EXPECT_TRUE(err.contains("QorP - Plano_Mestre j\xC3\xA1 esta sendo executado em outra janela.")) << err.constData();
}
