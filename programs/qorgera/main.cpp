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
#include "tools/gerador/Gerador.h"
#include "platform/StringConexao.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

using namespace Qt::Literals::StringLiterals;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(u"Gera a planta de demonstração ou de benchmark."_s);
    p.addHelpOption();
    p.addOption({u"banco"_s, u"Arquivo do banco SQLite."_s, u"arquivo"_s});
    p.addOption({u"postgresql"_s, u"String de conexão ODBC de um banco PostgreSQL."_s,
                 u"string"_s});
    p.addOption({u"senha-stdin"_s,
                 u"Lê a senha do servidor PostgreSQL da entrada padrão (sem ela: PGPASSWORD)."_s});
    p.addOption({u"conexao"_s, u"Arquivo de conexão a escrever (na pasta dos programas)."_s,
                 u"nome"_s});
    p.addOption({u"escala"_s, u"1 = demonstração; maior = benchmark."_s, u"n"_s,
                 u"1"_s});
    p.addOption({u"forcar"_s, u"Recria o banco se já existir."_s});
    p.process(app);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString banco = p.value(u"banco"_s);
    QString pg = p.value(u"postgresql"_s);
    if (banco.isEmpty() == pg.isEmpty()) {
        err << "Informe --banco ou --postgresql.\n";
        return 2;
    }
    if (!pg.isEmpty()) {
        if (plat::TemAtributoConexao(pg, u"PWD"_s) || plat::TemAtributoConexao(pg, u"Password"_s)) {
            err << "A senha do servidor não vai na linha de comando (todos os usuários desta estação a leem): "
                   "informe-a em PGPASSWORD ou, com --senha-stdin, na entrada padrão.\n";
            return 2;
        }
        QString senha;
        if (p.isSet(u"senha-stdin"_s)) {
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
            pg += u"Pwd="_s +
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
        o.escala = p.value(u"escala"_s).toInt();
        o.recriar = p.isSet(u"forcar"_s);
        o.catalogo = qor::CatalogoDosMenus();
        // The demo files beside the database (a PostgreSQL plant: beside the programs).
        o.pastaDemo = pg.isEmpty() ? QFileInfo(banco).absolutePath() : QCoreApplication::applicationDirPath();
        const bool criou = qor::gerador::GeraPlanta(o);
        if (p.isSet(u"conexao"_s)) {
            if (pg.isEmpty())
                qor::gerador::EscreveArquivoConexao(QCoreApplication::applicationDirPath(), p.value(u"conexao"_s),
                                                   banco);
            else
                qor::gerador::EscreveArquivoConexao(QCoreApplication::applicationDirPath(), p.value(u"conexao"_s),
                                                   u"POSTGRESQL"_s, pg);
        }
        out << (criou ? "Banco criado: " : "Banco já existe: ")
            << (pg.isEmpty() ? QFileInfo(banco).absoluteFilePath() : u"PostgreSQL"_s) << " (" << t.elapsed()
            << " ms)\n";
    } catch (const std::exception& e) {
        err << "Falha: " << QString::fromUtf8(e.what()) << "\n";
        return 1;
    }
    return 0;
}
