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
        // Statements end with a semicolon at the end of a line; a trigger's body (up to its
        // END) and a function body between $$ marks keep theirs.
        static const QRegularExpression fim(QStringLiteral(";[ \\t]*\\n"));
        static const QRegularExpression gatilho(QStringLiteral("^CREATE\\s+TRIGGER\\b"),
                                                QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression fimGatilho(QStringLiteral("\\bEND$"), QRegularExpression::CaseInsensitiveOption);
        const auto incompleto = [](const QString& c) {
            return c.count(QLatin1String("$$")) % 2 == 1 ||
                   (gatilho.match(c).hasMatch() && !fimGatilho.match(c).hasMatch());
        };
        QString atual;
        for (const QString& p : sql.split(fim)) {
            atual = atual.isEmpty() ? p.trimmed() : atual + QStringLiteral(";\n") + p;
            if (incompleto(atual.trimmed()))
                continue;
            const QString c = atual.trimmed();
            atual.clear();
            if (!c.isEmpty() && c != QLatin1String(";"))
                comandos << (c.endsWith(QLatin1Char(';')) ? c.chopped(1) : c);
        }
        if (!atual.trimmed().isEmpty())
            comandos << atual.trimmed();
    }
    return comandos;
}

Motor motorDaConexao(const QString& stringConexao)
{
    static const QRegularExpression driver(QStringLiteral("(^|;)\\s*DRIVER\\s*=\\s*\\{?[^;}]*postgres"),
                                           QRegularExpression::CaseInsensitiveOption);
    return driver.match(stringConexao).hasMatch() ? Motor::PostgreSQL : Motor::SQLite;
}

QString tipoBanco(Motor motor) { return motor == Motor::PostgreSQL ? QStringLiteral("POSTGRESQL") : QStringLiteral("SQLITE"); }

QList<ColunaTabela> colunasTabela(plat::BancoDados& bd, const QString& tabela)
{
    // A table name is an identifier of ours: checked as one, it goes into the literal as it is.
    static const QRegularExpression identificador(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!identificador.match(tabela).hasMatch())
        throw plat::Erro(3265, QStringLiteral("Nome de tabela inválido: ") + tabela, QStringLiteral("Esquema"));
    const auto literal = [](const QString& t) -> QString { return QLatin1Char('\'') + t + QLatin1Char('\''); };
    QList<ColunaTabela> r;
    if (motorDaConexao(bd.stringConexao()) == Motor::SQLite) {
        auto rs = bd.consulta(QStringLiteral("SELECT name, type FROM pragma_table_info(") + literal(tabela) + QStringLiteral(")"));
        for (; !rs.eof(); rs.proximo())
            r.append({rs.texto(0).toUpper(), rs.texto(1).trimmed().toUpper()});
        return r;
    }
    auto rs = bd.consulta(QStringLiteral("SELECT column_name, data_type, character_maximum_length FROM information_schema.columns "
                                         "WHERE table_schema = current_schema() AND table_name = ") +
                          literal(tabela.toLower()) + QStringLiteral(" ORDER BY ordinal_position"));
    for (; !rs.eof(); rs.proximo()) {
        const QString tipo = rs.texto(1).toLower();
        const QString largura = QStringLiteral("(") + rs.texto(2) + QStringLiteral(")");
        QString t;
        if (tipo == QLatin1String("character"))
            t = QStringLiteral("CHAR") + largura;
        else if (tipo == QLatin1String("character varying"))
            t = QStringLiteral("VARCHAR") + largura;
        else if (tipo == QLatin1String("integer") || tipo == QLatin1String("smallint") || tipo == QLatin1String("bigint"))
            t = QStringLiteral("INT");
        else
            t = tipo.toUpper();
        r.append({rs.texto(0).toUpper(), t});
    }
    return r;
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
