// The two lines between the launcher and the module programs, and the connection files the
// launcher lists, searches and rewrites.

#include "support/Fixture.h"

#include "common/base/LinhaRetorno.h"
#include "common/sessao/ModConexao.h"
#include "launcher/ModConexaoLancador.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::lancador;
using namespace qor::teste;

// Checks the text formats that the launcher and the modules must agree on, without opening a
// window. Return lines are built with MontaLinhaRetorno and read back with LeLinhaRetorno, and
// RecusaLinhaRetorno judges them by how they arrived. Connection files are written with
// EscreveConfiguracao and read back with LeArquivoConexao, as values, as raw bytes and as file
// permissions. Most tests walk a table of cases, so a new rule usually means a new row.
TEST(LinhaRetorno, ColunasFixasEVolta)
{
    const QString curta = u"DRIVER=SQLite3;Database=/p/a.db;"_s;
    const QString longa = u"DRIVER=SQLite3;Database=/uma/pasta/bem/comprida/da/planta/de/teste.db;Timeout=5000;"_s;
    // Guards the case itself: this string has 83 characters, so it really passes the 60 columns
    // reserved for it.
    ASSERT_GT(longa.size(), 60);
    struct Caso {
        const char* descricao;
        LinhaRetorno entrada;
        int largura;
    };
    // The expected width is the string's part, at least 60 columns, plus 56 for the other fields:
    // 60 + 56 = 116, and 83 + 56 = 139 for the long string, whose later fields all move 23 columns
    // to the right.
    const Caso casos[] = {
        {"short string", {curta, u"DEMO.INI"_s, u"1"_s, u"ANA"_s, u"SQLITE"_s, u"."_s, u"SENHA123"_s}, 116},
        {"string over 60 kept whole", {longa, u"CONEXAO_MUITO_LONGA.INI"_s, u"01"_s, u"ANA"_s, u"POSTGRESQL"_s, u","_s, u"X"_s}, int(longa.size()) + 56},
        {"two-character separator", {curta, u"A.INI"_s, u"02"_s, u"BETO"_s, u"SQLITE"_s, u".,"_s, u"SENHA123"_s}, 116},
        {"blank password", {curta, u"A.INI"_s, u"01"_s, u"BETO"_s, u"SQLITE"_s, QString(), QString()}, 116},
    };
    for (const Caso& caso : casos) {
        const QString linha = MontaLinhaRetorno(caso.entrada);
        ASSERT_EQ(linha.size(), caso.largura) << caso.descricao;
        // The password always ends the line; the separator is one column before it.
        EXPECT_EQ(linha.right(8), caso.entrada.senha.leftJustified(8, QLatin1Char(' '), true)) << caso.descricao;
        const LinhaRetorno lida = LeLinhaRetorno(linha);
        EXPECT_EQ(lida.stringConexao, caso.entrada.stringConexao) << caso.descricao;
        // Fields come back as they stand in the line, with padding and cuts:
        // CONEXAO_MUITO_LONGA.INI returns as CONEXAO_MUITO_L, company 1 as 01, and the separator
        // as its first character or a blank. The connection string and the database type return
        // without padding.
        EXPECT_EQ(lida.arquivoConexao, caso.entrada.arquivoConexao.leftJustified(15, QLatin1Char(' '), true)) << caso.descricao;
        EXPECT_EQ(lida.empresa, caso.entrada.empresa.rightJustified(2, QLatin1Char('0'))) << caso.descricao;
        EXPECT_EQ(lida.matricula, caso.entrada.matricula.leftJustified(15)) << caso.descricao;
        EXPECT_EQ(lida.tipoBanco, caso.entrada.tipoBanco) << caso.descricao;
        EXPECT_EQ(lida.sepDecimal, caso.entrada.sepDecimal.isEmpty() ? u" "_s : caso.entrada.sepDecimal.left(1))
            << caso.descricao;
        EXPECT_EQ(lida.senha, caso.entrada.senha.leftJustified(8, QLatin1Char(' '), true)) << caso.descricao;
    }
    // Columns as a module program writes them.
    const QString linha = MontaLinhaRetorno(curta, u"DEMO.INI"_s, u"1"_s, u"ANA"_s,
                                            u"SQLITE"_s, u"."_s, u"SENHA123"_s);
    // These offsets hold while the string fits its 60 columns. The name takes 60 to 74, the
    // company 75 and 76, the user and database type the 30 up to 106, the separator 107 and the
    // password the last 8.
    EXPECT_EQ(linha.mid(60, 15), u"DEMO.INI       "_s);
    EXPECT_EQ(linha.mid(75, 2), u"01"_s);
    EXPECT_EQ(linha.mid(107, 1), u"."_s);
    // A line whose trailing blanks were lost reads as if padded.
    EXPECT_EQ(LeLinhaRetorno(MontaLinhaRetorno(curta, u"A.INI"_s, u"01"_s, u"ANA"_s,
                                               u"SQLITE"_s, u"."_s, QString()).trimmed())
                  .matricula,
              u"ANA            "_s);
}

TEST(ArquivosConexao, ListaEmOrdemEProcuraPorTecla)
{
    QTemporaryDir dir;
    // The files stay empty because the listing goes by name: the extension counts in capitals or
    // small letters, and leia.txt is left out.
    for (const char* n : {"planta.ini", "DEMO.INI", "Matriz.INI", "mestre.ini", "zeta.INI", "leia.txt"})
        QFile(QDir(dir.path()).filePath(QString::fromLatin1(n))).open(QIODevice::WriteOnly);
    const QStringList lista = ArquivosConexao(dir.path());
    ASSERT_EQ(lista, (QStringList{u"DEMO.INI"_s, u"Matriz.INI"_s, u"mestre.ini"_s,
                                  u"planta.ini"_s, u"zeta.INI"_s}));
    struct Caso {
        char tecla;
        int esperado;
    };
    const Caso casos[] = {
        {'m', 1}, {'M', 1}, // first name beginning with m or M
        {'e', 1},           // no E: the next letter that has one (M)
        {'n', 3},           // N, O: none; P: planta
        {'q', 4},           // ... up to z: zeta
        {'A', 0},           // B, C, D: DEMO
        {'[', 0},           // above Z: walks on through a..z
    };
    // The result is an index into the list. For '[', code 91, the search passes the signs after Z,
    // then a, b and c, and stops at d with DEMO.INI, index 0.
    for (const Caso& caso : casos)
        EXPECT_EQ(ProcuraArquivoPorTecla(lista, caso.tecla), caso.esperado) << caso.tecla;
    // Nothing from the key up to Z: the last file.
    EXPECT_EQ(ProcuraArquivoPorTecla({u"ABC.INI"_s, u"BCD.INI"_s}, 'X'), 1);
    // An empty list has no last file to fall back on, so the answer is -1 and callers must check
    // it before using it as an index.
    EXPECT_EQ(ProcuraArquivoPorTecla({}, 'A'), -1);
    // Enter, blank, digits and punctuation open the selected file; letters search.
    for (int codigo : {13, 32, int('0'), int('9'), int('.'), int('@'), 123, 127})
        EXPECT_TRUE(TeclaAbreArquivo(codigo)) << codigo;
    // With the codes above, this fixes the limits: 64 and 123 open the file, while A (65) and z
    // (122) search. The underscore, 95, lies between the two alphabets and searches too.
    for (int codigo : {'A', 'Z', 'a', 'z', '_'})
        EXPECT_FALSE(TeclaAbreArquivo(codigo)) << codigo;
}

TEST(Editor, ArquivoEscritoELidoPeloModuloComOsMesmosValores)
{
    QTemporaryDir dir;
    const QString caminho = QDir(dir.path()).filePath(u"PLANTA.INI"_s);
    {
        // The inner block closes the file, and so flushes it, before the editor rewrites it. The
        // old content has one foreign key and one the editor also writes, and neither may survive.
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Outra Chave=abc\r\nServidor de Dados SQL=xyz\r\n");
    }
    const QString servidor = u"SQLITE"_s;
    // The accented letters in the path check that text outside ASCII survives the writing and the
    // reading.
    const QString conexao = u"DRIVER=SQLite3;Database=/tmp/planta açúcar.db;Timeout=5000;FKSupport=1;"_s;
    const QString sep = u"."_s;
    EscreveConfiguracao(caminho, servidor, conexao, sep);

    // The module program's own reading gives the three values back.
    const ArquivoConexao lido = LeArquivoConexao(caminho);
    EXPECT_FALSE(lido.vazio);
    EXPECT_EQ(lido.tipoBanco, servidor);
    EXPECT_EQ(lido.stringConexao, conexao);
    EXPECT_EQ(lido.sepDecimal, sep);

    // Exactly three lines in the fixed order, values scrambled, nothing of the old file left.
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> linhas = f.readAll().split('\n');
    // Three lines that each end in a line feed split into four pieces, the last one empty. The
    // file is opened without text mode, so the carriage returns are still there to be checked.
    ASSERT_EQ(linhas.size(), 4);
    EXPECT_TRUE(linhas[0].startsWith("Servidor de Dados SQL=") && linhas[0].endsWith('\r'));
    // The key is compared as Latin-1 bytes, where ã is a single byte; a file written in UTF-8
    // would fail here.
    EXPECT_TRUE(linhas[1].startsWith(u"String de Conexão="_s.toLatin1()));
    EXPECT_TRUE(linhas[2].startsWith("Separador Decimal="));
    EXPECT_TRUE(linhas[3].isEmpty());
    EXPECT_FALSE(linhas[1].contains("SQLite3"));
}

TEST(LinhaRetorno, ComSenhaSoPelaEntradaPadrao)
{
    // Given as arguments, a return line is in every account's process list: it is taken only
    // when it carries no password, in its field or in its connection string.
    const QString sqlite = u"DRIVER=SQLite3;Database=/p/a.db;"_s;
    const QString pg = u"DRIVER={PostgreSQL Unicode};Server=db;Uid=plan;Pwd=segredo;"_s;
    // The database type stays SQLITE even with the PostgreSQL string, so the cases differ just in
    // the string, the password and the way in.
    const auto linha = [](const QString& conexao, const QString& senha) {
        return MontaLinhaRetorno(conexao, u"A.INI"_s, u"01"_s, u"ANA"_s,
                                 u"SQLITE"_s, u"."_s, senha);
    };
    struct Caso {
        const char* oque;
        LinhaDeInicio inicio;
        bool recusada;
    };
    // The flag after the line tells whether it came by standard input. The last case carries a
    // password in both places and is still accepted, because of that flag.
    const Caso casos[] = {
        {"password field as arguments", {linha(sqlite, u"SENHA123"_s), false}, true},
        {"password in the connection string as arguments", {linha(pg, QString()), false}, true},
        {"no password as arguments", {linha(sqlite, QString()), false}, false},
        {"no line", {QString(), false}, false},
        {"password field on standard input", {linha(pg, u"SENHA123"_s), true}, false},
    };
    // An accepted line gives an empty text and a refused one gives the message to show, so callers
    // test the result for emptiness.
    for (const Caso& c : casos)
        EXPECT_EQ(RecusaLinhaRetorno(c.inicio), c.recusada ? QString::fromUtf8(kMsgSenhaNaLinhaDeComando) : QString())
            << c.oque;
}

TEST(Editor, ArquivoLegivelSoPeloDono)
{
    QTemporaryDir dir;
    const QString caminho = QDir(dir.path()).filePath(u"PG.INI"_s);
    const QString conexao = u"DRIVER={PostgreSQL Unicode};Server=db;Uid=plan;Pwd=segredo;"_s;
    // QFile::permissions also reports the current user's own bits, which would spoil the
    // comparison; the mask keeps the nine of owner, group and others. The mode is read again at
    // each call.
    const auto modo = [&] {
        return QFile::permissions(caminho) & (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                               QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                               QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
    };
    const QFileDevice::Permissions dono = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // A new file.
    EscreveConfiguracao(caminho, u"POSTGRESQL"_s, conexao, u"."_s);
    EXPECT_EQ(modo(), dono);
    // An existing file readable by all is rewritten for its owner only.
    ASSERT_TRUE(QFile::setPermissions(caminho, dono | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    // Group and others could read the file before this call, so keeping the existing mode would
    // leave the password in the string open to them.
    EscreveConfiguracao(caminho, u"POSTGRESQL"_s, conexao, u"."_s);
    EXPECT_EQ(modo(), dono);
    // A tighter mode stays.
    ASSERT_TRUE(QFile::setPermissions(caminho, QFileDevice::ReadOwner));
    EscreveConfiguracao(caminho, u"POSTGRESQL"_s, conexao, u"."_s);
    // The owner's write bit must not come back: a mode of 0400 stays 0400 and is not raised to
    // 0600.
    EXPECT_EQ(modo(), QFileDevice::Permissions(QFileDevice::ReadOwner));
    EXPECT_EQ(LeArquivoConexao(caminho).stringConexao, conexao);
}

TEST(Editor, ValoresObrigatoriosEmOrdemESemVirgula)
{
    struct Caso {
        QString servidor, conexao, indicativo;
        CampoConfiguracao campo;
        QString mensagem;
    };
    const QString s = u"SQLITE"_s, x = u"DRIVER=SQLite3;"_s, p = u"."_s;
    // The first row leaves all three values blank and expects just the server's message, which
    // fixes the order of the checks; two blanks count as empty. A comma is refused even where a
    // driver would take one, as in host,1433.
    const Caso casos[] = {
        {u"  "_s, QString(), QString(), CampoConfiguracao::Servidor, u"Informe o Nome Comercial do Banco de Dados."_s},
        {s, QString(), QString(), CampoConfiguracao::Conexao, u"Informe o string de conexão para o Banco de Dados"_s},
        {s, x, u" "_s, CampoConfiguracao::Indicativo, u"Informe o símbolo de separação decimal do Banco de Dados."_s},
        {s, u"Server=host,1433;"_s, p, CampoConfiguracao::Conexao, u"O valor não pode conter vírgula, verifique e corrija."_s},
        {s, x, u","_s, CampoConfiguracao::Indicativo, u"O valor não pode conter vírgula, verifique e corrija."_s},
        {s, x, p, CampoConfiguracao::Nenhum, QString()},
    };
    for (const Caso& caso : casos) {
        // A new recorder for each case, so the count below is that case's messages alone.
        MensagensGravadas m;
        EXPECT_EQ(ValidaConfiguracao(caso.servidor, caso.conexao, caso.indicativo), caso.campo) << caso.mensagem.toStdString();
        if (caso.mensagem.isEmpty()) {
            EXPECT_TRUE(m.caixas().isEmpty());
        } else {
            // Stops the test unless there is exactly one message, since at(0) on an empty list is
            // out of range.
            ASSERT_EQ(m.caixas().size(), 1);
            EXPECT_EQ(m.caixas().at(0).texto, caso.mensagem);
        }
    }
}
