#include "schema/Esquema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QRegularExpression>

static void iniciaRecursos() { Q_INIT_RESOURCE(esquema); }

namespace qor::esquema {

QStringList comandosDdl(Motor motor)
{
    iniciaRecursos();
    QStringList comandos;
    QDir dir(QStringLiteral(":/ddl"));
    const QStringList arquivos = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    static const QRegularExpression texto(QStringLiteral("\\b((?:VAR)?CHAR\\(\\d+\\))"));
    static const QRegularExpression comentario(QStringLiteral("--[^\\n]*"));
    for (const QString& nome : arquivos) {
        // "name.pg.sql" holds PostgreSQL-only statements, "name.sqlite.sql" SQLite-only ones.
        if (nome.endsWith(QLatin1String(".pg.sql")) && motor != Motor::PostgreSQL)
            continue;
        if (nome.endsWith(QLatin1String(".sqlite.sql")) && motor != Motor::SQLite)
            continue;
        QFile f(dir.filePath(nome));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        QString sql = QString::fromUtf8(f.readAll());
        sql.remove(comentario);
        if (motor == Motor::SQLite)
            sql.replace(texto, QStringLiteral("\\1 COLLATE RTRIM"));
        // Statements end with a semicolon at the end of a line.
        const QStringList partes = sql.split(QRegularExpression(QStringLiteral(";[ \\t]*\\n")));
        for (const QString& p : partes) {
            const QString c = p.trimmed();
            if (!c.isEmpty() && c != QLatin1String(";"))
                comandos << (c.endsWith(QLatin1Char(';')) ? c.chopped(1) : c);
        }
    }
    return comandos;
}

void criaEsquema(plat::BancoDados& bd, Motor motor)
{
    plat::Transacao t(bd);
    for (const QString& c : comandosDdl(motor))
        bd.executa(c);
    t.confirma();
}

QString caminhoExtensao()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("libqorext.so"));
}

QString stringConexaoSqlite(const QString& arquivo, int timeoutMs)
{
    return QStringLiteral("DRIVER=SQLite3;Database=%1;JournalMode=WAL;Timeout=%2;FKSupport=1;LoadExt=%3;")
        .arg(QDir::cleanPath(QFileInfo(arquivo).absoluteFilePath()))
        .arg(timeoutMs)
        .arg(caminhoExtensao());
}

} // namespace qor::esquema
