#include "schema/Esquema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QMap>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

static void iniciaRecursos() { Q_INIT_RESOURCE(esquema); }

namespace qor::esquema {

namespace {

// The statements of some files of a folder for an engine, in the order given.
QStringList comandosDosArquivos(const QDir& dir, const QStringList& arquivos, Motor motor)
{
    QStringList comandos;
    static const QRegularExpression texto(u"\\b((?:VAR)?CHAR\\(\\d+\\))"_s);
    static const QRegularExpression comentario(u"--[^\\n]*"_s);
    for (const QString& nome : arquivos) {
        // "name.pg.sql" holds PostgreSQL-only statements, "name.sqlite.sql" SQLite-only ones.
        if (nome.endsWith(QLatin1String(".pg.sql")) && motor != Motor::PostgreSQL)
            continue;
        if (nome.endsWith(QLatin1String(".sqlite.sql")) && motor != Motor::SQLite)
            continue;
        QFile f(dir.filePath(nome));
        if (!f.open(QIODevice::ReadOnly))
            throw plat::Erro(3000, u"Arquivo do esquema ilegível: "_s + f.fileName(), u"Esquema"_s);
        QString sql = QString::fromUtf8(f.readAll());
        sql.remove(comentario);
        if (motor == Motor::SQLite)
            sql.replace(texto, u"\\1 COLLATE RTRIM"_s);
        // Statements end with a semicolon at the end of a line; a trigger's body (up to its
        // END) and a function body between $$ marks keep theirs.
        static const QRegularExpression fim(u";[ \\t]*\\n"_s);
        static const QRegularExpression gatilho(u"^CREATE\\s+TRIGGER\\b"_s,
                                                QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression fimGatilho(u"\\bEND$"_s, QRegularExpression::CaseInsensitiveOption);
        const auto incompleto = [](const QString& c) {
            return c.count(QLatin1String("$$")) % 2 == 1 ||
                   (gatilho.match(c).hasMatch() && !fimGatilho.match(c).hasMatch());
        };
        QString atual;
        for (const QString& p : sql.split(fim)) {
            atual = atual.isEmpty() ? p.trimmed() : atual + u";\n"_s + p;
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

QStringList arquivosSql(const QDir& dir)
{
    return dir.entryList({u"*.sql"_s}, QDir::Files, QDir::Name);
}

// An upgrade step: its number (the version it brings the database to), the files of its
// statements and the code run after them.
struct Passo {
    int numero = 0;
    QStringList arquivos;
    void (*depois)(plat::BancoDados&, Motor) = nullptr;
};

void recalculaResumo(plat::BancoDados& bd, Motor) { recalculaResumoDemanda(bd); }

// A column added where it is missing, so the step runs again harmlessly on SQLite too (it has no
// ADD COLUMN IF NOT EXISTS).
void adicionaColuna(plat::BancoDados& bd, Motor motor, const QString& tabela, const QString& coluna, const QString& tipo)
{
    const QString existe =
        motor == Motor::SQLite
            ? u"SELECT COUNT(*) FROM pragma_table_info('%1') WHERE UPPER(name) = '%2'"_s.arg(tabela, coluna)
            : u"SELECT COUNT(*) FROM information_schema.columns WHERE table_schema = current_schema()"
                             " AND UPPER(table_name) = '%1' AND UPPER(column_name) = '%2'"_s
                  .arg(tabela, coluna);
    if (bd.consulta(existe).campo(0).toInt() > 0)
        return;
    const QString colacao = motor == Motor::SQLite && tipo.startsWith(QLatin1String("CHAR")) ? u" COLLATE RTRIM"_s
                                                                                              : QString();
    bd.executa(u"ALTER TABLE %1 ADD COLUMN %2 %3"_s.arg(tabela, coluna, tipo) + colacao);
}

void requisitantePadrao(plat::BancoDados& bd, Motor motor)
{
    adicionaColuna(bd, motor, u"GRLAPPLN"_s, u"REQUISITANTE"_s, u"CHAR(10)"_s);
}

// SQLite's table statistics taken again over whole indexes. Earlier builds left them on closing
// from a sample of each index's first few hundred entries: a leading column every row shares
// (the company, the unit) was recorded as a key of a few hundred rows, and the planner then
// walked ranges of thousands of rows per joined row (reads of minutes on a large plant). Only the
// tables that have statistics are analysed again; the others get theirs from the connections'
// close, as before.
void estatisticasCompletas(plat::BancoDados& bd, Motor motor)
{
    if (motor != Motor::SQLite ||
        bd.consulta(u"SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = 'sqlite_stat1'"_s)
                .campo(0)
                .toInt() == 0)
        return;
    static const QRegularExpression identificador(u"^[A-Za-z_][A-Za-z0-9_]*$"_s);
    QStringList tabelas;
    for (auto rs = bd.consulta(u"SELECT DISTINCT tbl FROM sqlite_stat1 WHERE tbl IN"
                                              " (SELECT name FROM sqlite_master WHERE type = 'table') ORDER BY 1"_s);
         !rs.eof(); rs.proximo())
        if (identificador.match(rs.texto(0)).hasMatch())
            tabelas << rs.texto(0);
    bd.executa(u"PRAGMA analysis_limit = 0"_s);
    for (const QString& tabela : tabelas)
        bd.executa(u"ANALYZE "_s + tabela);
}

// The code of the steps that compute derived rows or the engine's own state, by step number.
struct CodigoPasso {
    int numero;
    void (*depois)(plat::BancoDados&, Motor);
};
const CodigoPasso kCodigoPassos[] = {
    {2, &recalculaResumo},
    {4, &requisitantePadrao},
    {23, &estatisticasCompletas},
};

const QString kPastaBase = u":/ddl"_s;
const QString kPastaPassos = u":/passos"_s;

// The steps in order, from 2 on without a gap (a gap or a file without its number is a fault of
// the build, thrown at once).
const QList<Passo>& passos()
{
    static const QList<Passo> lista = [] {
        iniciaRecursos();
        QMap<int, Passo> porNumero;
        static const QRegularExpression numero(u"^(\\d{3})_"_s);
        for (const QString& nome : arquivosSql(QDir(kPastaPassos))) {
            const auto m = numero.match(nome);
            if (!m.hasMatch())
                throw plat::Erro(3000, u"Passo de atualização sem número: "_s + nome, u"Esquema"_s);
            Passo& p = porNumero[m.captured(1).toInt()];
            p.numero = m.captured(1).toInt();
            p.arquivos << nome;
        }
        for (const CodigoPasso& c : kCodigoPassos) {
            porNumero[c.numero].numero = c.numero;
            porNumero[c.numero].depois = c.depois;
        }
        QList<Passo> r;
        for (const Passo& p : porNumero) {
            if (p.numero != int(r.size()) + 2)
                throw plat::Erro(3000, u"Falta o passo de atualização %1"_s.arg(r.size() + 2),
                                 u"Esquema"_s);
            r << p;
        }
        return r;
    }();
    return lista;
}

} // namespace

QStringList comandosDaPasta(const QString& pasta, Motor motor)
{
    const QDir dir(pasta);
    return comandosDosArquivos(dir, arquivosSql(dir), motor);
}

QStringList comandosDdl(Motor motor)
{
    iniciaRecursos();
    QStringList comandos = comandosDaPasta(kPastaBase, motor);
    for (const Passo& p : passos())
        comandos << comandosDosArquivos(QDir(kPastaPassos), p.arquivos, motor);
    return comandos;
}

int versaoEsquema() { return 1 + int(passos().size()); }

int versaoBanco(plat::BancoDados& bd)
{
    if (!colunasTabela(bd, u"QORVERSAO"_s).isEmpty()) {
        auto rs = bd.consulta(u"SELECT MAX(VERSAO) FROM QORVERSAO"_s);
        if (!rs.eof() && !rs.campo(0).isNull())
            return rs.campo(0).toInt();
    }
    // Before the version was kept: the users' table tells the programs' database from an
    // empty one.
    return colunasTabela(bd, u"GRLAMATR"_s).isEmpty() ? 0 : 1;
}

Atualizacao atualizaEsquema(plat::BancoDados& bd, Motor motor,
                            const std::function<void(int numero, const QString& nome)>& aoAplicar)
{
    iniciaRecursos();
    plat::Transacao t(bd);
    // The version row, written first: its lock keeps a second upgrade out until this one ends,
    // and the version read under it is the one this upgrade starts from.
    const int antes = versaoBanco(bd);
    bd.executa(u"CREATE TABLE IF NOT EXISTS QORVERSAO (VERSAO INTEGER NOT NULL)"_s);
    if (motor == Motor::PostgreSQL)
        bd.executa(u"LOCK TABLE QORVERSAO IN EXCLUSIVE MODE"_s);
    bd.executa(u"INSERT INTO QORVERSAO (VERSAO) SELECT %1 WHERE NOT EXISTS (SELECT 1 FROM QORVERSAO)"_s
                   .arg(antes));
    bd.executa(u"UPDATE QORVERSAO SET VERSAO = VERSAO"_s);
    Atualizacao r;
    r.de = versaoBanco(bd);
    r.para = r.de;
    if (r.de > versaoEsquema())
        throw plat::Erro(3000,
                         u"O banco de dados está na versão %1, mais nova que a versão %2 deste programa."_s
                             .arg(r.de)
                             .arg(versaoEsquema()),
                         u"Esquema"_s);
    if (r.de == 0) {
        if (aoAplicar)
            aoAplicar(1, kPastaBase.mid(2));
        for (const QString& c : comandosDaPasta(kPastaBase, motor))
            bd.executa(c);
        r.para = 1;
    }
    for (const Passo& p : passos()) {
        if (p.numero <= r.para)
            continue;
        if (aoAplicar)
            aoAplicar(p.numero, p.arquivos.isEmpty() ? QString() : p.arquivos.first());
        for (const QString& c : comandosDosArquivos(QDir(kPastaPassos), p.arquivos, motor))
            bd.executa(c);
        if (p.depois)
            p.depois(bd, motor);
        r.para = p.numero;
    }
    if (r.para != r.de)
        bd.executa(u"UPDATE QORVERSAO SET VERSAO = %1"_s.arg(r.para));
    t.confirma();
    return r;
}

Motor motorDaConexao(const QString& stringConexao)
{
    static const QRegularExpression driver(u"(^|;)\\s*DRIVER\\s*=\\s*\\{?[^;}]*postgres"_s,
                                           QRegularExpression::CaseInsensitiveOption);
    return driver.match(stringConexao).hasMatch() ? Motor::PostgreSQL : Motor::SQLite;
}

QString tipoBanco(Motor motor) { return motor == Motor::PostgreSQL ? u"POSTGRESQL"_s : u"SQLITE"_s; }

QList<ColunaTabela> colunasTabela(plat::BancoDados& bd, const QString& tabela)
{
    // A table name is an identifier of ours: checked as one, it goes into the literal as it is.
    static const QRegularExpression identificador(u"^[A-Za-z_][A-Za-z0-9_]*$"_s);
    if (!identificador.match(tabela).hasMatch())
        throw plat::Erro(3265, u"Nome de tabela inválido: "_s + tabela, u"Esquema"_s);
    const auto literal = [](const QString& t) -> QString { return QLatin1Char('\'') + t + QLatin1Char('\''); };
    QList<ColunaTabela> r;
    if (motorDaConexao(bd.stringConexao()) == Motor::SQLite) {
        auto rs = bd.consulta(u"SELECT name, type FROM pragma_table_info("_s + literal(tabela) + u")"_s);
        for (; !rs.eof(); rs.proximo())
            r.append({rs.texto(0).toUpper(), rs.texto(1).trimmed().toUpper()});
        return r;
    }
    // Read from pg_attribute by the table's oid: information_schema.columns takes some 9 ms to
    // plan and read, paid at every start and by every row a test writes.
    auto rs = bd.consulta(u"SELECT a.attname, format_type(a.atttypid, NULL), CASE WHEN a.atttypid IN"
                          " ('bpchar'::regtype, 'varchar'::regtype) AND a.atttypmod > 4 THEN a.atttypmod - 4 END"
                          " FROM pg_attribute a WHERE a.attrelid = (SELECT c.oid FROM pg_class c"
                          " WHERE c.relname = "_s + literal(tabela.toLower()) +
                          u" AND c.relnamespace = current_schema()::regnamespace)"
                          " AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum"_s);
    for (; !rs.eof(); rs.proximo()) {
        const QString tipo = rs.texto(1).toLower();
        const QString largura = u"("_s + rs.texto(2) + u")"_s;
        QString t;
        if (tipo == QLatin1String("character"))
            t = u"CHAR"_s + largura;
        else if (tipo == QLatin1String("character varying"))
            t = u"VARCHAR"_s + largura;
        else if (tipo == QLatin1String("integer") || tipo == QLatin1String("smallint") || tipo == QLatin1String("bigint"))
            t = u"INT"_s;
        else
            t = tipo.toUpper();
        r.append({rs.texto(0).toUpper(), t});
    }
    return r;
}

void criaEsquema(plat::BancoDados& bd, Motor motor) { atualizaEsquema(bd, motor); }

namespace {

// The statements of the engine's schema that create the summary's triggers (SQLite), each
// trigger as its last step defines it; read from the schema once per process.
const QStringList& GatilhosResumo()
{
    static const QStringList r = [] {
        static const QRegularExpression nome(u"^CREATE\\s+TRIGGER\\s+(\\w+)"_s,
                                             QRegularExpression::CaseInsensitiveOption);
        QStringList nomes;
        QMap<QString, QString> porNome;
        for (const QString& c : comandosDdl(Motor::SQLite)) {
            const auto m = nome.match(c);
            if (!m.hasMatch() || !c.contains(QLatin1String("DEMANDAMSVDIA")))
                continue;
            const QString n = m.captured(1).toUpper();
            if (!porNome.contains(n))
                nomes << n;
            porNome[n] = c;
        }
        QStringList l;
        for (const QString& n : nomes)
            l << porNome.value(n);
        return l;
    }();
    return r;
}

// The summary's triggers by table (the same names on both engines).
const std::pair<const char*, const char*> kGatilhosResumo[] = {
    {"VNDAMSET", "VNDAMSET_DIA_INS"},     {"VNDAMSET", "VNDAMSET_DIA_DEL"},
    {"VNDAMSET", "VNDAMSET_DIA_UPD"},     {"DEMANDAMSV", "DEMANDAMSV_DIA_INS"},
    {"DEMANDAMSV", "DEMANDAMSV_DIA_DEL"}, {"DEMANDAMSV", "DEMANDAMSV_DIA_UPD"}};

} // namespace

// The DO UPDATE joins groups whose codes differ only in trailing blanks on SQLite, where the
// operator count's COALESCE groups without the columns' collation.
QString sqlResumoDemanda(const QString& condicao, const QString& antes, int sinal)
{
    const QString valida = u"(AMSET_QTD_ENC - AMSET_QTD_ENTREGUE) IS NOT NULL AND EXECUCAO IS NOT NULL"
                                          " AND PREPARACAO IS NOT NULL"_s;
    return u"INSERT INTO DEMANDAMSVDIA (EMPRESA, UNIDADE, DATA, SUBCENTRO, NRO_OPERADOR, HORAS_EXECUCAO,"
               " HORAS_PREPARACAO, VALIDAS, LINHAS)"
               " SELECT AMSET_EMPRESA, AMSET_UNIDADE, AMSET_ENTREG_PREV, SUBCENTRO, COALESCE(NRO_OPERADOR, ''),"
               " %3SUM(CASE WHEN %1 THEN (AMSET_QTD_ENC - AMSET_QTD_ENTREGUE) * 1.0 / LOTE_PROD * EXECUCAO ELSE 0 END),"
               " %3SUM(CASE WHEN %1 THEN PREPARACAO ELSE 0 END), %3SUM(CASE WHEN %1 THEN 1 ELSE 0 END), %3COUNT(*)"
               " FROM %4VNDAMSET, DEMANDAMSV WHERE CODIGOEMP = AMSET_EMPRESA AND CODIGOUNIDADE = AMSET_UNIDADE"
               " AND APLICACAO = AMSET_APLICACAO AND PRODUTO = AMSET_PRODUTO AND REVISAO = AMSET_REV"
               " AND PERIODO = AMSET_ENTRE_CONT AND LOTE_PROD <> 0 AND AMSET_FLAGS <> 'F' AND AMSET_FLAGS <> 'E'"
               " AND AMSET_ENTREG_PREV IS NOT NULL%2"
               " GROUP BY AMSET_EMPRESA, AMSET_UNIDADE, AMSET_ENTREG_PREV, SUBCENTRO, COALESCE(NRO_OPERADOR, '')"
               " ON CONFLICT (EMPRESA, UNIDADE, DATA, SUBCENTRO, NRO_OPERADOR) DO UPDATE SET"
               " HORAS_EXECUCAO = DEMANDAMSVDIA.HORAS_EXECUCAO + excluded.HORAS_EXECUCAO,"
               " HORAS_PREPARACAO = DEMANDAMSVDIA.HORAS_PREPARACAO + excluded.HORAS_PREPARACAO,"
               " VALIDAS = DEMANDAMSVDIA.VALIDAS + excluded.VALIDAS, LINHAS = DEMANDAMSVDIA.LINHAS + excluded.LINHAS"_s
        .arg(valida, condicao.isEmpty() ? QString() : u" AND "_s + condicao,
             sinal < 0 ? u"-"_s : QString(), antes);
}

void suspendeResumoDemanda(plat::BancoDados& bd, Motor motor)
{
    if (motor == Motor::PostgreSQL) {
        for (const auto& [tabela, gatilho] : kGatilhosResumo)
            bd.executa(u"ALTER TABLE %1 DISABLE TRIGGER %2"_s.arg(QLatin1String(tabela), QLatin1String(gatilho)));
        return;
    }
    for (const auto& [tabela, gatilho] : kGatilhosResumo)
        bd.executa(u"DROP TRIGGER IF EXISTS "_s + QLatin1String(gatilho));
}

void recalculaResumoDemanda(plat::BancoDados& bd)
{
    bd.executa(u"DELETE FROM DEMANDAMSVDIA"_s);
    bd.executa(sqlResumoDemanda(QString()));
}

void retomaResumoDemanda(plat::BancoDados& bd, Motor motor)
{
    if (motor == Motor::PostgreSQL) {
        for (const auto& [tabela, gatilho] : kGatilhosResumo)
            bd.executa(u"ALTER TABLE %1 ENABLE TRIGGER %2"_s.arg(QLatin1String(tabela), QLatin1String(gatilho)));
        return;
    }
    for (const QString& c : GatilhosResumo())
        bd.executa(c);
}

void refazResumoDemanda(plat::BancoDados& bd, Motor motor)
{
    recalculaResumoDemanda(bd);
    retomaResumoDemanda(bd, motor);
}

QString caminhoExtensao()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(u"libqorext.so"_s);
}

QString stringConexaoSqlite(const QString& arquivo, int timeoutMs)
{
    return u"DRIVER=SQLite3;Database=%1;JournalMode=WAL;Timeout=%2;FKSupport=1;LoadExt=%3;"_s
        .arg(QDir::cleanPath(QFileInfo(arquivo).absoluteFilePath()))
        .arg(timeoutMs)
        .arg(caminhoExtensao());
}

} // namespace qor::esquema
