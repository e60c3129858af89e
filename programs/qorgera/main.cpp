// qorgera: writes a demo (or benchmark) plant into a new SQLite database, or into a
// PostgreSQL database named by an ODBC connection string, and a connection file for it
// beside the programs; the demo files (the sample forecast file PREVISAO.TXT and the like) go
// beside the database.
//   qorgera --banco FILE --conexao DEMO.INI [--escala N] [--forcar]
//   qorgera --postgresql "DRIVER={PostgreSQL Unicode};Server=...;Uid=...;" [--senha-stdin] --conexao DEMO.INI [--escala N] [--forcar]
// The server password never goes on the command line (every account of the workstation reads
// it there): it comes from PGPASSWORD, or with --senha-stdin as the first line of the standard
// input, and goes into the connection string as its Pwd.

#include "programs/qorgera/CatalogoMenus.h"
#include "schema/gerador/Gerador.h"
#include "platform/StringConexao.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Gera a planta de demonstração ou de benchmark."));
    p.addHelpOption();
    p.addOption({QStringLiteral("banco"), QStringLiteral("Arquivo do banco SQLite."), QStringLiteral("arquivo")});
    p.addOption({QStringLiteral("postgresql"), QStringLiteral("String de conexão ODBC de um banco PostgreSQL."),
                 QStringLiteral("string")});
    p.addOption({QStringLiteral("senha-stdin"),
                 QStringLiteral("Lê a senha do servidor PostgreSQL da entrada padrão (sem ela: PGPASSWORD).")});
    p.addOption({QStringLiteral("conexao"), QStringLiteral("Arquivo de conexão a escrever (na pasta dos programas)."),
                 QStringLiteral("nome")});
    p.addOption({QStringLiteral("escala"), QStringLiteral("1 = demonstração; maior = benchmark."), QStringLiteral("n"),
                 QStringLiteral("1")});
    p.addOption({QStringLiteral("forcar"), QStringLiteral("Recria o banco se já existir.")});
    p.process(app);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString banco = p.value(QStringLiteral("banco"));
    QString pg = p.value(QStringLiteral("postgresql"));
    if (banco.isEmpty() == pg.isEmpty()) {
        err << "Informe --banco ou --postgresql.\n";
        return 2;
    }
    if (!pg.isEmpty()) {
        if (plat::TemAtributoConexao(pg, QStringLiteral("PWD")) || plat::TemAtributoConexao(pg, QStringLiteral("Password"))) {
            err << "A senha do servidor não vai na linha de comando (todos os usuários desta estação a leem): "
                   "informe-a em PGPASSWORD ou, com --senha-stdin, na entrada padrão.\n";
            return 2;
        }
        QString senha;
        if (p.isSet(QStringLiteral("senha-stdin"))) {
            QFile in;
            if (in.open(stdin, QIODevice::ReadOnly))
                senha = QString::fromUtf8(in.readLine(4096));
            while (senha.endsWith(QLatin1Char('\n')) || senha.endsWith(QLatin1Char('\r')))
                senha.chop(1);
        } else {
            senha = qEnvironmentVariable("PGPASSWORD");
        }
        if (!senha.isEmpty()) {
            if (!pg.trimmed().endsWith(QLatin1Char(';')))
                pg += QLatin1Char(';');
            // A ";" of the password would end it: then in braces.
            pg += QStringLiteral("Pwd=") +
                  (senha.contains(QLatin1Char(';')) ? QLatin1Char('{') + senha + QLatin1Char('}') : senha) +
                  QLatin1Char(';');
        }
    }
    try {
        QElapsedTimer t;
        t.start();
        qor::gerador::Opcoes o;
        o.arquivoBanco = banco;
        o.stringConexao = pg;
        o.escala = p.value(QStringLiteral("escala")).toInt();
        o.recriar = p.isSet(QStringLiteral("forcar"));
        o.catalogo = qor::CatalogoDosMenus();
        // The demo files beside the database (a PostgreSQL plant: beside the programs).
        o.pastaDemo = pg.isEmpty() ? QFileInfo(banco).absolutePath() : QCoreApplication::applicationDirPath();
        const bool criou = qor::gerador::GeraPlanta(o);
        if (p.isSet(QStringLiteral("conexao"))) {
            if (pg.isEmpty())
                qor::gerador::EscreveArquivoConexao(QCoreApplication::applicationDirPath(), p.value(QStringLiteral("conexao")),
                                                   banco);
            else
                qor::gerador::EscreveArquivoConexao(QCoreApplication::applicationDirPath(), p.value(QStringLiteral("conexao")),
                                                   QStringLiteral("POSTGRESQL"), pg);
        }
        out << (criou ? "Banco criado: " : "Banco já existe: ")
            << (pg.isEmpty() ? QFileInfo(banco).absoluteFilePath() : QStringLiteral("PostgreSQL")) << " (" << t.elapsed()
            << " ms)\n";
    } catch (const std::exception& e) {
        err << "Falha: " << QString::fromUtf8(e.what()) << "\n";
        return 1;
    }
    return 0;
}
