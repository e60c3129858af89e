#include "support/Fixture.h"

#include "common/base/Configuracao.h"
#include "platform/StringConexao.h"
#include "common/base/Senha.h"
#include "common/base/Sql.h"
#include "schema/Esquema.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QUuid>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace qor::teste {

namespace {

struct Coluna {
    QString nome;
    QString tipo;
};

// Columns of a table with their declared type ("CHAR(8)", "NUMERIC", "DATE"...).
QList<Coluna> Colunas(plat::BancoDados& bd, const QString& tabela)
{
    QList<Coluna> r;
    for (const esquema::ColunaTabela& c : esquema::colunasTabela(bd, tabela))
        r.append({c.nome, c.tipo});
    return r;
}

QString TextoAmbiente(const char* nome) { return qEnvironmentVariable(nome).trimmed(); }

// The PostgreSQL test database's connection string, ending with a semicolon.
QString BasePg()
{
    QString s = TextoAmbiente("QOR_TESTE_PG");
    if (!s.isEmpty() && !s.endsWith(QLatin1Char(';')))
        s += QLatin1Char(';');
    return s;
}

QString Literal(const QVariant& v)
{
    if (v.isNull())
        return u"NULL"_s;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QString::number(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(v.toDouble(), 'f', 10);
    default:
        return SqlTexto(v.toString());
    }
}

QString Padrao(const QString& tipo)
{
    static const QRegularExpression largura(u"CHAR\\((\\d+)\\)"_s);
    const auto m = largura.match(tipo);
    if (m.hasMatch())
        return tipo.startsWith(QLatin1String("VARCHAR")) ? u"''"_s
                                                          : SqlTexto(QString(m.captured(1).toInt(), QLatin1Char(' ')));
    if (tipo.startsWith(QLatin1String("NUMERIC")) || tipo.startsWith(QLatin1String("INT")) ||
        tipo.startsWith(QLatin1String("REAL")) || tipo.startsWith(QLatin1String("DOUBLE")))
        return u"0"_s;
    return u"NULL"_s;
}

// ---- PostgreSQL: schemas kept for the next test -------------------------------------------------
//
// Building the programs' schema (some 350 tables, indexes and views) is most of a PostgreSQL
// test's time, and dropping it most of the rest. A test that leaves the objects of its schema as
// it found them hands the schema on: its rows are deleted and it is renamed q<schema key>_<id>,
// where the next test of any process of this build takes it (renaming it t<process>_<id>). The
// imprint below tells whether the objects are as they were: it covers every catalogue row of
// the schema's tables, indexes, views, triggers, functions, operators and types (a row written
// again has another version) and the tables' planner statistics, and is kept in the schema's
// comment with the time it was handed on. A schema whose imprint changed (a test's own DDL, an
// ANALYZE, a VACUUM), or whose tables or indexes reached the size at which the planner stops
// treating them as new (10 pages), is dropped instead.

// The first characters of the names of the kept schemas of this build's programs' schema, and of
// the way they are kept (the form of the imprint and counts in their comment): a test run of
// another build, or of one that keeps them otherwise, neither takes them nor drops them.
const QString& PrefixoGuardados()
{
    static const QString r = []() -> QString {
        const QByteArray ddl = esquema::comandosDdl(esquema::Motor::PostgreSQL).join(QLatin1Char('\n')).toUtf8() +
                               QByteArrayLiteral("\nimprint by contents, counts apart, statistics taken away");
        return u"q"_s + QString::fromLatin1(QCryptographicHash::hash(ddl, QCryptographicHash::Md5).toHex().left(10)) +
               QLatin1Char('_');
    }();
    return r;
}

// The relations of a schema that stand in it directly (tables, views, sequences: every one
// depends on the schema in pg_depend), as a subquery of their oids. The catalogues of a database
// where every test makes and drops hundreds of relations are long, and most of their pages empty:
// pg_class has no index by schema, so they are found by pg_depend's index on the object depended
// on, and every catalogue below is read through its index by relation or by oid, never whole.
QString SqlRelacoesDoEsquema(const QString& esquemaPg)
{
    return u"SELECT objid FROM pg_depend WHERE refclassid = 'pg_namespace'::regclass"
           " AND refobjid = '%1'::regnamespace AND refobjsubid = 0 AND classid = 'pg_class'::regclass"_s.arg(esquemaPg);
}

// The imprint of a schema's objects (one value, read by a SELECT): its relations and their
// indexes with their columns, defaults, triggers, rules and constraints, its types (the tables'
// row types and their arrays among them), functions and operators, any other object in it, and
// the version row. A relation's own row is taken by its contents but for what VACUUM, ANALYZE and
// TRUNCATE write there (its counts, kept apart below, its file and its flags of triggers, indexes
// and rules once had, whose rows the imprint covers), and a trigger's by its contents (a trigger
// disabled and enabled again, as a bulk load does, is the trigger it was); every other row by its
// version.
QString SqlImpressao(const QString& esquemaPg)
{
    return u"WITH d AS (SELECT classid, objid FROM pg_depend WHERE refclassid = 'pg_namespace'::regclass"
               " AND refobjid = '%1'::regnamespace AND refobjsubid = 0),"
               " t AS (SELECT objid AS oid FROM d WHERE classid = 'pg_class'::regclass),"
               " r AS (SELECT oid FROM t UNION SELECT i.indexrelid FROM pg_index i WHERE i.indrelid IN (SELECT oid FROM t)),"
               " y AS (SELECT objid AS oid FROM d WHERE classid = 'pg_type'::regclass"
               " UNION SELECT c.reltype FROM pg_class c WHERE c.oid IN (SELECT oid FROM t) AND c.reltype <> 0),"
               " ya AS (SELECT oid FROM y UNION SELECT x.typarray FROM pg_type x WHERE x.oid IN (SELECT oid FROM y) AND x.typarray <> 0)"
               " SELECT md5(string_agg(l, ' ' ORDER BY l)) FROM ("
               " SELECT format('c%s:%s:%s', to_jsonb(c) - '{relpages,reltuples,relallvisible,relfilenode,relfrozenxid,"
               "relminmxid,relhasindex,relhasrules,relhastriggers}'::text[],"
               " (SELECT string_agg(format('%s:%s', a.xmin, a.ctid), ',' ORDER BY a.attnum) FROM pg_attribute a"
               " WHERE a.attrelid = c.oid),"
               " (SELECT string_agg(format('%s:%s', i.xmin, i.ctid), ',' ORDER BY i.indexrelid) FROM pg_index i"
               " WHERE i.indrelid = c.oid)) FROM pg_class c WHERE c.oid IN (SELECT oid FROM r)"
               " UNION ALL SELECT format('d%s:%s', d.xmin, d.ctid) FROM pg_attrdef d WHERE d.adrelid IN (SELECT oid FROM r)"
               " UNION ALL SELECT format('t%s', to_jsonb(t)) FROM pg_trigger t WHERE t.tgrelid IN (SELECT oid FROM r)"
               " UNION ALL SELECT format('w%s:%s', w.xmin, w.ctid) FROM pg_rewrite w WHERE w.ev_class IN (SELECT oid FROM r)"
               " UNION ALL SELECT format('k%s:%s', k.xmin, k.ctid) FROM pg_constraint k WHERE k.conrelid IN (SELECT oid FROM t)"
               // A domain's constraints have no relation: the index by relation and type finds them
               // (the one by type alone looks to the planner like most of pg_constraint).
               " UNION ALL SELECT format('k%s:%s', k.xmin, k.ctid) FROM pg_constraint k"
               " WHERE k.conrelid = 0 AND k.contypid IN (SELECT oid FROM y)"
               " UNION ALL SELECT format('p%s:%s', p.xmin, p.ctid) FROM pg_proc p"
               " WHERE p.oid IN (SELECT objid FROM d WHERE classid = 'pg_proc'::regclass)"
               " UNION ALL SELECT format('o%s:%s', o.xmin, o.ctid) FROM pg_operator o"
               " WHERE o.oid IN (SELECT objid FROM d WHERE classid = 'pg_operator'::regclass)"
               " UNION ALL SELECT format('y%s:%s', y.xmin, y.ctid) FROM pg_type y WHERE y.oid IN (SELECT oid FROM ya)"
               " UNION ALL SELECT format('x%s:%s', classid, objid) FROM d WHERE classid NOT IN"
               " ('pg_class'::regclass, 'pg_type'::regclass, 'pg_proc'::regclass, 'pg_operator'::regclass)"
               " UNION ALL SELECT format('v%s', VERSAO) FROM %1.QORVERSAO) x(l)"_s
        .arg(esquemaPg);
}

QString Impressao(plat::BancoDados& bd, const QString& esquemaPg) { return bd.consulta(SqlImpressao(esquemaPg)).texto(0); }

// The planner's counts of a schema's tables and their indexes (pages, rows, pages all visible) as
// one text "oid:pages:rows:visible,...", read by a SELECT.
QString SqlContagens(const QString& esquemaPg)
{
    return u"SELECT string_agg(format('%s:%s:%s:%s', c.oid, c.relpages, c.reltuples, c.relallvisible), ',' ORDER BY c.oid)"
           " FROM pg_class c WHERE c.oid IN (SELECT oid FROM pg_class WHERE oid IN (%1) AND relkind = 'r'"
           " UNION SELECT indexrelid FROM pg_index WHERE indrelid IN (%1))"_s.arg(SqlRelacoesDoEsquema(esquemaPg));
}

// The oids of the relations whose counts are no longer those of `contagens` (SqlContagens), as a
// subquery.
QString SqlContagensMudadas(const QString& contagens)
{
    return u"SELECT c.oid FROM unnest(string_to_array('%1', ',')) m(e) JOIN pg_class c ON c.oid = split_part(m.e, ':', 1)::oid"
           " WHERE (c.relpages::text, c.reltuples::text, c.relallvisible::text)"
           " IS DISTINCT FROM (split_part(m.e, ':', 2), split_part(m.e, ':', 3), split_part(m.e, ':', 4))"_s.arg(contagens);
}

// True (a SELECT's one value) when a schema's counts are those of `contagens`: no ANALYZE or
// VACUUM wrote them (an ANALYZE that wrote statistics counted the rows it found).
QString SqlContagensIntactas(const QString& contagens)
{
    return u"SELECT NOT EXISTS (%1)"_s.arg(SqlContagensMudadas(contagens));
}

// The block that readies a kept schema just taken. Its objects are those its imprint covers: the
// test that handed it on checked them in the transaction that named it a kept schema, and no one
// writes them while it waits. Autovacuum may have vacuumed or analysed its tables meanwhile (the
// rows that test deleted count for them), though: the test server's qor_teste_prepara_esquema
// (scripts/pg-teste.sh) puts the counts back as the programs' schema left them, takes any
// statistics away and sets the tables' activity counters to zero, as a schema just built has
// them, so that autovacuum leaves them alone during this test as it would a new schema's. Without
// it the block fails when the counts changed. An autovacuum still at work on one of the tables
// would write its counts after they were put back: the tables are locked as a vacuum locks them
// first, which waits for it to end (autovacuum gives way after a second to a lock it holds up).
QString SqlPreparaGuardado(const QString& esquemaPg, const QString& contagens)
{
    return QStringLiteral("DO $prepara$ DECLARE tabelas text; BEGIN"
                          " SELECT string_agg(format('%I.%I', '%1', c.relname), ', ') INTO tabelas FROM pg_class c"
                          " WHERE c.oid IN (%2) AND c.relkind = 'r';"
                          " EXECUTE 'LOCK TABLE ' || tabelas || ' IN SHARE UPDATE EXCLUSIVE MODE';"
                          " IF to_regprocedure('public.qor_teste_prepara_esquema(text)') IS NOT NULL THEN"
                          " PERFORM public.qor_teste_prepara_esquema('%3');"
                          " END IF;"
                          " IF NOT (%4) THEN RAISE EXCEPTION 'counts changed'; END IF;"
                          " END $prepara$")
        .arg(esquemaPg, SqlRelacoesDoEsquema(esquemaPg), contagens, SqlContagensIntactas(contagens));
}

// Takes a kept schema, the newest first, renamed `esquemaPg`, with its counts as kept with it and
// without statistics (SqlPreparaGuardado); false when there is none (a kept schema whose counts
// cannot be put back is dropped).
bool TomaGuardado(plat::BancoDados& bd, const QString& esquemaPg, QString& impressao, QString& contagens)
{
    QStringList nomes;
    for (auto rs = bd.consulta(u"SELECT nspname FROM pg_namespace WHERE nspname LIKE '%1%'"
                                              " ORDER BY COALESCE(NULLIF(split_part(obj_description(oid, 'pg_namespace'), ' ', 2), ''), '0')::bigint DESC,"
                                              " random() LIMIT 4"_s
                                   .arg(QString(PrefixoGuardados()).replace(QLatin1Char('_'), QLatin1String("\\_"))));
         !rs.eof(); rs.proximo())
        nomes << rs.texto(0);
    for (const QString& nome : nomes) {
        try {
            // Another process may take it first: then the rename fails and the next one is tried.
            bd.executa(u"ALTER SCHEMA %1 RENAME TO %2"_s.arg(nome, esquemaPg));
        } catch (const std::exception&) {
            continue;
        }
        auto rs = bd.consulta(u"SELECT split_part(d, ' ', 1), split_part(d, ' ', 3) FROM"
                              " (SELECT obj_description(oid, 'pg_namespace') FROM pg_namespace WHERE nspname = '%1') x(d)"_s
                                  .arg(esquemaPg));
        const QString guardada = rs.texto(0);
        const QString guardadas = rs.texto(1);
        bool intacto = false;
        try {
            if (!guardada.isEmpty() && !guardadas.isEmpty()) {
                bd.executa(SqlPreparaGuardado(esquemaPg, guardadas));
                intacto = true;
            }
        } catch (const std::exception&) {
        }
        if (intacto) {
            impressao = guardada;
            contagens = guardadas;
            return true;
        }
        bd.executa(u"DROP SCHEMA %1 CASCADE"_s.arg(esquemaPg));
    }
    return false;
}

// The block that hands a schema on: fails (and leaves it as it is) when its imprint is no longer
// `impressao`, when its rows cannot all be deleted, when its counts cannot be put back, or when 32
// schemas are kept already. A table that reached 10 pages, or whose index did (deleted rows would
// leave it pages at which the planner stops treating it as new), and one that was analysed or
// vacuumed (its counts or an index's are no longer `contagens`) is emptied by TRUNCATE, with the
// tables that refer to it. The other tables' rows are deleted: the triggers of a table may write
// rows of another, deleted before or after it, and a foreign key holds a header until its rows
// are gone, so the rounds go on until one deletes nothing. The version row stays. The test
// server's qor_teste_repoe_contagens (scripts/pg-teste.sh) then puts the counts changed (by
// TRUNCATE too) back as the programs' schema left them and takes the tables' statistics away;
// without it a schema whose counts changed, or that has statistics, is not handed on.
QString SqlGuarda(const QString& esquemaPg, const QString& impressao, const QString& contagens)
{
    const QString novo = PrefixoGuardados() + QUuid::createUuid().toString(QUuid::Id128).left(10);
    return QStringLiteral(
               "DO $guarda$ DECLARE tabela record; tabelas oid[]; mudadas oid[]; grandes text; n bigint; k bigint; BEGIN"
               " PERFORM set_config('search_path', '%1', true);"
               " IF (%3) IS DISTINCT FROM '%2' THEN RAISE EXCEPTION 'schema changed'; END IF;"
               " IF (SELECT count(*) FROM pg_namespace WHERE nspname LIKE '%5%') >= 32 THEN RAISE EXCEPTION 'enough kept'; END IF;"
               " SELECT array_agg(c.oid) INTO tabelas FROM pg_class c WHERE c.oid IN (%6) AND c.relkind = 'r';"
               " SELECT array_agg(oid) INTO mudadas FROM (%7) x;"
               // Only the tables written have pages, and only their indexes entries.
               " SELECT string_agg(format('%I.%I', '%1', c.relname), ', ') INTO grandes FROM pg_class c"
               " WHERE c.oid = ANY (tabelas) AND c.relname <> 'qorversao' AND ("
               " c.oid = ANY (mudadas) OR EXISTS (SELECT 1 FROM pg_index i WHERE i.indrelid = c.oid AND i.indexrelid = ANY (mudadas))"
               " OR (pg_relation_size(c.oid) > 0 AND (pg_relation_size(c.oid) >= 81920 OR EXISTS (SELECT 1 FROM pg_index i"
               " WHERE i.indrelid = c.oid AND pg_relation_size(i.indexrelid) >= 81920))));"
               " IF grandes IS NOT NULL THEN"
               " PERFORM set_config('lock_timeout', '2000', true);"
               " EXECUTE 'TRUNCATE ' || grandes || ' CASCADE';"
               " END IF;"
               // The summary's deferred triggers run at once, while the schema has its name.
               " SET CONSTRAINTS ALL IMMEDIATE;"
               " FOR v IN 1..4 LOOP n := 0;"
               " FOR tabela IN SELECT c.relname FROM pg_class c WHERE c.oid = ANY (tabelas)"
               " AND c.relname <> 'qorversao' AND pg_relation_size(c.oid) > 0 LOOP"
               " BEGIN EXECUTE format('DELETE FROM %I.%I', '%1', tabela.relname); GET DIAGNOSTICS k = ROW_COUNT; n := n + k;"
               " EXCEPTION WHEN OTHERS THEN n := n + 1; END;"
               " END LOOP; EXIT WHEN n = 0; END LOOP;"
               " IF n <> 0 THEN RAISE EXCEPTION 'rows left'; END IF;"
               " IF to_regprocedure('public.qor_teste_repoe_contagens(text)') IS NOT NULL THEN"
               " PERFORM public.qor_teste_repoe_contagens('%9');"
               " ELSIF EXISTS (SELECT 1 FROM pg_stats WHERE schemaname = '%1') THEN RAISE EXCEPTION 'statistics left';"
               " END IF;"
               " IF NOT (%8) THEN RAISE EXCEPTION 'counts changed'; END IF;"
               " EXECUTE format('ALTER SCHEMA %I RENAME TO %I', '%1', '%4');"
               " EXECUTE format('COMMENT ON SCHEMA %I IS %L', '%4', format('%s %s %s', '%2', extract(epoch FROM now())::bigint, '%9'));"
               // This session's counts of the rows it wrote and deleted reach the tables' activity
               // counters before the next test takes the schema (and sets them to zero).
               " IF to_regprocedure('pg_stat_force_next_flush()') IS NOT NULL THEN PERFORM pg_stat_force_next_flush(); END IF;"
               " END $guarda$")
        .arg(esquemaPg, impressao, SqlImpressao(esquemaPg), novo,
             QString(PrefixoGuardados()).replace(QLatin1Char('_'), QLatin1String("\\_")), SqlRelacoesDoEsquema(esquemaPg),
             SqlContagensMudadas(contagens), SqlContagensIntactas(contagens), contagens);
}

} // namespace

esquema::Motor MotorTeste()
{
    static const esquema::Motor m = TextoAmbiente("QOR_TESTE_MOTOR").compare(QLatin1String("postgresql"), Qt::CaseInsensitive) == 0
                                        ? esquema::Motor::PostgreSQL
                                        : esquema::Motor::SQLite;
    return m;
}

QString TipoBancoTeste() { return esquema::tipoBanco(MotorTeste()); }

QStringList LinhasLidas(plat::Registros rs, const QString& separador)
{
    QStringList r;
    for (; !rs.eof(); rs.proximo()) {
        QStringList campos;
        for (int i = 0; i < rs.totalCampos(); ++i)
            campos << rs.texto(i).trimmed();
        r << campos.join(separador);
    }
    return r;
}

BancoTeste::BancoTeste()
{
    abre();
    if (!EmPostgreSql()) {
        esquema::criaEsquema(*c_.gBancoDados, MotorTeste());
        return;
    }
    // A schema a finished test left as the programs' schema builds it, when there is one;
    // else one built here.
    if (TomaGuardado(*c_.gBancoDados, esquemaPg_, impressaoPg_, contagensPg_))
        return;
    c_.gBancoDados->executa(u"CREATE SCHEMA "_s + esquemaPg_);
    esquema::criaEsquema(*c_.gBancoDados, MotorTeste());
    impressaoPg_ = Impressao(*c_.gBancoDados, esquemaPg_);
    contagensPg_ = c_.gBancoDados->consulta(SqlContagens(esquemaPg_)).texto(0);
    c_.gBancoDados->executa(u"COMMENT ON SCHEMA %1 IS '%2 %3 %4'"_s
                                .arg(esquemaPg_, impressaoPg_)
                                .arg(QDateTime::currentSecsSinceEpoch())
                                .arg(contagensPg_));
}

BancoTeste::BancoTeste(const QStringList& ddl)
{
    abre();
    if (EmPostgreSql())
        c_.gBancoDados->executa(u"CREATE SCHEMA "_s + esquemaPg_);
    plat::Transacao t(*c_.gBancoDados);
    for (const QString& c : ddl)
        c_.gBancoDados->executa(c);
    t.confirma();
}

void BancoTeste::abre()
{
    if (!dir_.isValid())
        throw std::runtime_error("no temporary folder");
    pasta_ = dir_.path();
    // Per-workstation and per-account files (the second-instance lock) go to this test's own
    // folder (made for this account only, as the account's runtime folder must be).
    qputenv("TMPDIR", pasta_.toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", pasta_.toLocal8Bit());
    arquivo_ = QDir(pasta_).filePath(u"teste.db"_s);
    c_.programa.codigoAplicacao = u"QORMPS"_s;
    c_.programa.nomeProduto = u"QorP - Plano_Mestre"_s;
    c_.programa.nomePrograma = u"QorMps"_s;
    c_.pastaPrograma = pasta_;
    if (EmPostgreSql()) {
        if (BasePg().isEmpty())
            throw std::runtime_error("QOR_TESTE_MOTOR=postgresql without QOR_TESTE_PG");
        // A schema of its own: the name carries the process so that leftovers can be traced.
        esquemaPg_ = u"t%1_%2"_s
                         .arg(QCoreApplication::applicationPid())
                         .arg(QUuid::createUuid().toString(QUuid::Id128).left(10));
        QFile(arquivo_).open(QIODevice::WriteOnly);
    }
    c_.gStringConexao = stringConexao();
    c_.gTipoBanco = TipoBancoTeste();
    c_.gSepDecimal = u"."_s;
    c_.gEmpresa = u"01"_s;
    c_.gUnidade = u"UN01    "_s;
    c_.gMatricula = Pad(u"TESTE"_s, 15);
    c_.gNomeEmpresa = u"Empresa Teste"_s;
    c_.gBancoDados = plat::BancoDados::abre(c_.gStringConexao, {.criaArquivo = true});
}

BancoTeste::~BancoTeste()
{
    if (esquemaPg_.isEmpty()) {
        c_.gBancoDados.reset();
        return;
    }
    try {
        if (!impressaoPg_.isEmpty() && c_.gBancoDados && !c_.gBancoDados->emTransacao()) {
            c_.gBancoDados->executa(SqlGuarda(esquemaPg_, impressaoPg_, contagensPg_));
            c_.gBancoDados.reset();
            return;
        }
    } catch (const std::exception&) {
        // Changed, too large or still locked by another connection: dropped below.
    }
    c_.gBancoDados.reset();
    try {
        plat::BancoDados::abre(BasePg())->executa(u"DROP SCHEMA "_s + esquemaPg_ + u" CASCADE"_s);
    } catch (const std::exception& e) {
        ADD_FAILURE() << "schema " << esquemaPg_.toStdString() << " not dropped: " << e.what();
    }
}

QString BancoTeste::stringConexao(int timeoutMs) const
{
    if (esquemaPg_.isEmpty())
        return esquema::stringConexaoSqlite(arquivo_, timeoutMs);
    // Settings run on every connection; "%3B" separates them inside the connection string.
    return plat::CompletaStringPostgresql(BasePg() + u"ConnSettings=SET search_path TO "_s + esquemaPg_ +
                                          u"%3BSET lock_timeout TO "_s + QString::number(timeoutMs) +
                                          QLatin1Char(';'));
}

void BancoTeste::insere(const QString& tabela, Campos campos)
{
    QHash<QString, QVariant> dados;
    for (const auto& p : campos)
        dados.insert(p.first.toUpper(), p.second);
    QStringList cols, vals;
    const QList<Coluna> colunas = Colunas(bd(), tabela);
    if (colunas.isEmpty())
        throw std::runtime_error(QString(u"no such table: "_s + tabela).toStdString());
    for (const Coluna& c : colunas) {
        cols << c.nome;
        const auto it = dados.constFind(c.nome.toUpper());
        if (it != dados.constEnd()) {
            vals << Literal(it.value());
            dados.remove(c.nome.toUpper());
        } else {
            vals << Padrao(c.tipo);
        }
    }
    if (!dados.isEmpty())
        throw std::runtime_error(QString(u"unknown column(s) of "_s + tabela + u": "_s + QStringList(dados.keys()).join(QLatin1Char(',')))
                                     .toStdString());
    bd().executa(u"INSERT INTO "_s + tabela + u" ("_s + cols.join(u", "_s) +
                 u") VALUES ("_s + vals.join(u", "_s) + u")"_s);
}

QStringList BancoTeste::colunas(const QString& tabela)
{
    QStringList r;
    for (const Coluna& c : Colunas(bd(), tabela))
        r << c.nome.toUpper();
    return r;
}

void BancoTeste::recusa(const QString& nome, const QString& tabela, const QString& evento, const QString& condicao,
                        const QString& mensagem)
{
    if (!EmPostgreSql()) {
        bd().executa(u"CREATE TRIGGER "_s + nome + QLatin1Char(' ') + u"BEFORE "_s + evento +
                     u" ON "_s + tabela +
                     (condicao.isEmpty() ? QString() : u" WHEN "_s + condicao) +
                     u" BEGIN SELECT RAISE(ABORT, '"_s + mensagem + u"'); END"_s);
        return;
    }
    bd().executa(u"CREATE FUNCTION "_s + nome +
                 u"_F() RETURNS TRIGGER AS 'BEGIN RAISE EXCEPTION ''"_s + mensagem +
                 u"''; END' LANGUAGE plpgsql"_s);
    bd().executa(u"CREATE TRIGGER "_s + nome + u" BEFORE "_s + evento + u" ON "_s +
                 tabela + u" FOR EACH ROW"_s +
                 (condicao.isEmpty() ? QString() : u" WHEN ("_s + condicao + QLatin1Char(')')) +
                 u" EXECUTE FUNCTION "_s + nome + u"_F()"_s);
}

void BancoTeste::retiraRecusa(const QString& nome, const QString& tabela)
{
    if (!EmPostgreSql()) {
        bd().executa(u"DROP TRIGGER "_s + nome);
        return;
    }
    bd().executa(u"DROP TRIGGER "_s + nome + u" ON "_s + tabela);
    bd().executa(u"DROP FUNCTION "_s + nome + u"_F()"_s);
}

int BancoTeste::conta(const QString& tabela, const QString& condicao)
{
    return valor(u"SELECT COUNT(*) FROM "_s + tabela +
                 (condicao.isEmpty() ? QString() : u" WHERE "_s + condicao))
        .toInt();
}

QVariant BancoTeste::valor(const QString& sql)
{
    auto rs = bd().consulta(sql);
    return rs.eof() ? QVariant() : rs.campo(0);
}

void BancoTeste::insereParametrosSistema(const QString& nomeEmpresa)
{
    insere(u"GRLATABS"_s, {{u"ATABS_TABELA"_s, u"PDRA"_s},
                                        {u"ATABS_CODIGO_ALFA"_s, Pad(u"PARAM-SIS"_s, 15)},
                                        {u"ATABS_DESCRICAO"_s, nomeEmpresa},
                                        {u"ATABS_DESC_ABREV"_s, u"C0000101UN01      S"_s}});
}

void BancoTeste::insereUsuario(const QString& matricula, const QString& senha, const QString& ativo)
{
    const QString cifrada = CifraSenha(Pad(senha.toUpper(), 8), u"1"_s, ChaveCifraSenha(pasta_));
    insere(u"GRLAMATR"_s, {{u"AMATR_MATRICULA"_s, Pad(matricula, 15)},
                                        {u"AMATR_NOME"_s, matricula},
                                        {u"AMATR_SENHA"_s, Pad(cifrada, 8)},
                                        {u"AMATR_RENOVA"_s, QDate::currentDate().toString(u"yyyyMMdd"_s)},
                                        {u"AMATR_STS_ATIVA"_s, ativo}});
}

// ---------------------------------------------------------------------------------------------

MensagensGravadas::MensagensGravadas()
{
    anterior_ = plat::defineRespondedor([this](const plat::PedidoMensagem& p) {
        caixas_.append(p);
        if (respostas_.empty())
            return p.padrao;
        const plat::Resposta r = respostas_.front();
        respostas_.pop_front();
        return r;
    });
}

MensagensGravadas::~MensagensGravadas() { plat::defineRespondedor(std::move(anterior_)); }

QStringList MensagensGravadas::textos() const
{
    QStringList r;
    for (const auto& p : caixas_)
        r << p.texto;
    return r;
}

bool MensagensGravadas::contem(const QString& trecho) const
{
    for (const auto& p : caixas_)
        if (p.texto.contains(trecho))
            return true;
    return false;
}

} // namespace qor::teste
