/*
 * Turns a database kind into the SQL text, bound values and session settings that suit it, with
 * Tipo deciding each branch. Kinds without a branch of their own fall to the plain form, so a new
 * kind works through the defaults until a function names it. The list builders pair a statement
 * with its values in placeholder order, through Lista for lists to compare with and
 * SqlInsercoesPorColunas for bulk inserts. AjustePlanejador holds a PostgreSQL setting for its
 * lifetime and shares a per-thread record of live settings. ComandosJuntos queues writes until one
 * of its run methods empties the queue and sends them.
 */
#include "common/base/Dialeto.h"

#include "common/base/Sql.h"

#include <algorithm>
#include <utility>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace qor {

// Blanks around the name and its case do not matter, so " sqlite " gives Sqlite. An empty or
// unknown name is no error: it gives Outro, which takes the default branches.
TipoBanco Tipo(const QString& tipoBanco)
{
    const QString t = tipoBanco.trimmed().toUpper();
    if (t == QLatin1String("SQLSERVER")) return TipoBanco::SqlServer;
    if (t == QLatin1String("SYBASESRV")) return TipoBanco::SybaseSrv;
    if (t == QLatin1String("SYBASEANY")) return TipoBanco::SybaseAny;
    if (t == QLatin1String("ORACLE")) return TipoBanco::Oracle;
    if (t == QLatin1String("SQLBASE")) return TipoBanco::SqlBase;
    if (t == QLatin1String("ACCESS")) return TipoBanco::Access;
    if (t == QLatin1String("SQLITE")) return TipoBanco::Sqlite;
    if (t == QLatin1String("POSTGRESQL")) return TipoBanco::Postgresql;
    return TipoBanco::Outro;
}

bool UsaSubstring(const Contexto& c)
{
    const TipoBanco t = Tipo(c);
    return t == TipoBanco::SqlServer || t == TipoBanco::SybaseSrv;
}

QString FuncaoSubstr(const Contexto& c) { return UsaSubstring(c) ? u"SUBSTRING"_s : u"SUBSTR"_s; }

QString OperadorConcat(const Contexto& c) { return UsaSubstring(c) ? u"+"_s : u"||"_s; }

bool TipoDaPlataforma(const Contexto& c)
{
    const TipoBanco t = Tipo(c);
    return t == TipoBanco::Sqlite || t == TipoBanco::Postgresql;
}

QString SqlDelete(const Contexto& c, const QString& tabela)
{
    return (TipoDaPlataforma(c) ? u"DELETE FROM "_s : u"DELETE "_s) + tabela;
}

QString SqlNumeroTexto(const Contexto& c, const QString& expressao)
{
    // The cast to VARCHAR avoids the padding that a CHAR width would add: 3.14159 becomes '3.14'
    // on both platform kinds, and 7 becomes '7.00'.
    switch (Tipo(c)) {
    case TipoBanco::Sqlite:
        return u"PRINTF('%.2f', "_s + expressao + QLatin1Char(')');
    case TipoBanco::Postgresql:
        return u"CAST(CAST("_s + expressao + u" AS NUMERIC(20,2)) AS VARCHAR(30))"_s;
    default:
        return u"CAST("_s + expressao + u" AS CHAR)"_s;
    }
}

QString SqlDiferente(const Contexto& c, const QString& a, const QString& b, bool texto)
{
    // The collation goes on both operands, and only for text on SQLite; numbers are compared
    // without it.
    const QString exata = texto && Tipo(c) == TipoBanco::Sqlite ? u" COLLATE BINARY"_s : QString();
    return a + exata + u" IS DISTINCT FROM "_s + b + exata;
}

QString SqlReal(const Contexto& c, const QString& expressao)
{
    if (Tipo(c) == TipoBanco::Postgresql)
        return u"CAST("_s + expressao + u" AS DOUBLE PRECISION)"_s;
    return expressao;
}

QString SqlDivisao(const Contexto& c, const QString& numerador, const QString& denominador)
{
    // The product is evaluated before the quotient, so 7 * 1.0 / 2 gives 3.5. A bare sum as
    // numerator would break this: in a + b * 1.0 / c only b is divided.
    if (TipoDaPlataforma(c))
        return numerador + u" * 1.0 / "_s + denominador;
    return numerador + u" / "_s + denominador;
}

QString SqlParametro(const Contexto& c, int largura)
{
    if (Tipo(c) == TipoBanco::Postgresql)
        return u"CAST(? AS CHAR(%1))"_s.arg(largura);
    return u"?"_s;
}

namespace {

// A value as an element of a PostgreSQL array literal: quoted, its backslashes and quotes
// escaped, cleaned and cut or padded to the width as ValorTexto(valor, largura) writes it; added
// to the literal without a text of its own (lists of thousands of rows).
void AcrescentaElemento(QString& literal, const QString& valor, int largura)
{
    // The cleaned text needs a name of its own because v only views it. The width counts the
    // characters of the value, not the escapes: a"b at width 4 is written as "a\"b " with one
    // blank of padding.
    const QString limpo = ValorTexto(valor);
    const QStringView v = QStringView(limpo).left(largura);
    literal += QLatin1Char('"');
    const auto escapado = [](QChar ch) { return ch == QLatin1Char('\\') || ch == QLatin1Char('"'); };
    if (std::none_of(v.begin(), v.end(), escapado)) {
        literal += v;
    } else {
        // A single pass writes each escape next to its character, so a backslash just added is
        // never escaped again.
        for (const QChar ch : v) {
            if (escapado(ch))
                literal += QLatin1Char('\\');
            literal += ch;
        }
    }
    for (qsizetype i = v.size(); i < largura; ++i)
        literal += QLatin1Char(' ');
    literal += QLatin1Char('"');
}

// The list of n rows whose value in column i of row k is texto(k, i) (a null QString: NULL).
template <typename Texto>
ListaDeValores Lista(const Contexto& c, qsizetype n, const QList<int>& larguras, Texto texto)
{
    // Outside PostgreSQL the values go row by row, matching the placeholders of
    // SqlListaParametros: two rows of two columns bind (0,0), (0,1), (1,0), (1,1). On PostgreSQL
    // there is one value per column, whatever the number of rows, so the two branches walk rows
    // and columns in opposite nesting.
    ListaDeValores r;
    const qsizetype colunas = larguras.size();
    if (Tipo(c) != TipoBanco::Postgresql) {
        r.sql = SqlListaParametros(c, int(n), larguras);
        r.valores.reserve(n * colunas);
        for (qsizetype k = 0; k < n; ++k)
            for (qsizetype i = 0; i < colunas; ++i) {
                const QString v = texto(k, i);
                r.valores << (v.isNull() ? QVariant() : QVariant(ValorTexto(v, larguras.at(i))));
            }
        return r;
    }
    // An array literal per column, its text reserved once; a null element the unquoted NULL.
    QString nomes;
    for (qsizetype i = 0; i < colunas; ++i) {
        QString a;
        // Each element takes its width plus two quotes and a comma, and the literal two braces: 3
        // rows of width 10 reserve 3 * 13 + 2 = 41. Escapes may exceed this, and the text then
        // grows by itself.
        a.reserve(n * (larguras.at(i) + 3) + 2);
        a += QLatin1Char('{');
        for (qsizetype k = 0; k < n; ++k) {
            if (k)
                a += QLatin1Char(',');
            const QString t = texto(k, i);
            if (t.isNull())
                a += u"NULL"_s;
            else
                AcrescentaElemento(a, t, larguras.at(i));
        }
        r.valores << QVariant(a + QLatin1Char('}'));
        // Collects only the arguments of unnest here; the SELECT is wrapped around them once all
        // columns are in. The names column1, column2 match those a VALUES list gives its columns,
        // so callers read either form alike.
        r.sql += (i ? u", "_s : QString()) + u"CAST(? AS CHAR(%1)[])"_s.arg(larguras.at(i));
        nomes += (i ? u", "_s : QString()) + u"column%1"_s.arg(i + 1);
    }
    r.sql = u"SELECT * FROM unnest("_s + r.sql + u") AS L("_s + nomes + QLatin1Char(')');
    return r;
}

} // namespace

ListaDeValores SqlListaDeValores(const Contexto& c, const QList<QStringList>& linhas, const QList<int>& larguras)
{
    // Never null: a missing or null text is ''.
    return Lista(c, linhas.size(), larguras, [&](qsizetype k, qsizetype i) {
        // value(i) accepts a row shorter than the widths, where at(i) would not. Lista writes a
        // null text as NULL, so nulls are replaced before they reach it.
        const QString v = linhas.at(k).value(i);
        return v.isNull() ? u""_s : v;
    });
}

ListaDeValores SqlListaComNulos(const Contexto& c, const QList<QVariantList>& linhas, const QList<int>& larguras)
{
    return Lista(c, linhas.size(), larguras, [&](qsizetype k, qsizetype i) {
        const QVariant v = linhas.at(k).value(i);
        return v.isNull() ? QString() : v.toString();
    });
}

ListaDeValores SqlListaDeColunas(const Contexto& c, const QList<QStringList>& colunas, const QList<int>& larguras)
{
    // Never null, as SqlListaDeValores.
    const qsizetype n = colunas.isEmpty() ? 0 : colunas.first().size();
    return Lista(c, n, larguras, [&](qsizetype k, qsizetype i) {
        const QString& v = colunas.at(i).at(k);
        return v.isNull() ? u""_s : v;
    });
}

// Cuts the rows into blocks that share one SQL text and differ only in their arrays: 120000 rows
// at 50000 a block give rows 0 to 49999, 50000 to 99999 and 100000 to 119999. With n at 0 the
// result is empty. porComando must be above 0, or the loop would not advance.
QList<ListaDeValores> SqlInsercoesPorColunas(const QString& tabela, const QList<ColunaInsercao>& colunas, qsizetype n,
                                             const std::function<QStringList(qsizetype)>& linha, qsizetype porComando)
{
    QString sql = u"INSERT INTO "_s + tabela + u" ("_s;
    QString arrays;
    for (qsizetype i = 0; i < colunas.size(); ++i) {
        const ColunaInsercao& col = colunas.at(i);
        const QString separador = i ? u", "_s : QString();
        sql += separador + col.nome;
        arrays += separador + (col.largura > 0 ? u"CAST(? AS CHAR(%1)[])"_s.arg(col.largura)
                                               : u"CAST(? AS NUMERIC[])"_s);
    }
    sql += u") SELECT * FROM unnest("_s + arrays + QLatin1Char(')');
    QList<ListaDeValores> r;
    for (qsizetype inicio = 0; inicio < n; inicio += porComando) {
        const qsizetype fim = std::min(n, inicio + porComando);
        QList<QString> a(colunas.size());
        for (qsizetype i = 0; i < colunas.size(); ++i) {
            // A number column has width 0, so 12 characters are assumed for it; this only sizes
            // the buffer and limits nothing.
            a[i].reserve((fim - inicio) * (std::max(colunas.at(i).largura, 12) + 3) + 2);
            a[i] += QLatin1Char('{');
        }
        for (qsizetype k = inicio; k < fim; ++k) {
            // linha runs once per row, in ascending order, and must return a value for every
            // column. Number texts enter the array unquoted and unchecked, so they must be plain
            // numerals.
            const QStringList v = linha(k);
            for (qsizetype i = 0; i < colunas.size(); ++i) {
                if (k > inicio)
                    a[i] += QLatin1Char(',');
                if (colunas.at(i).largura > 0)
                    AcrescentaElemento(a[i], v.at(i), colunas.at(i).largura);
                else
                    a[i] += v.at(i);
            }
        }
        ListaDeValores l;
        l.sql = sql;
        for (QString& x : a)
            l.valores << QVariant(x + QLatin1Char('}'));
        r << l;
    }
    return r;
}

// The SQLite limit counts rows while the library's ceiling counts parameters: 200 rows of 3
// columns already bind 600.
qsizetype LinhasPorLista(const Contexto& c) { return Tipo(c) == TipoBanco::Postgresql ? 1000000 : 200; }

QString SqlForaDoIndice(const Contexto& c, const QString& coluna)
{
    return Tipo(c) == TipoBanco::Sqlite ? u"+"_s + coluna : coluna;
}

QString SqlEmSubconsulta(const Contexto& c, const QString& coluna, const QString& subconsulta)
{
    return Tipo(c) == TipoBanco::Postgresql ? coluna + u" = ANY (ARRAY("_s + subconsulta + u"))"_s
                                            : coluna + u" IN ("_s + subconsulta + u")"_s;
}

QString SqlListaParametros(const Contexto& c, int linhas, const QList<int>& larguras)
{
    QString linha;
    // The row is built once and repeated. Two rows of widths 4 and 6 on PostgreSQL read VALUES
    // (CAST(? AS CHAR(4)), CAST(? AS CHAR(6))), (CAST(? AS CHAR(4)), CAST(? AS CHAR(6))).
    for (int i = 0; i < larguras.size(); ++i)
        linha += (i ? u", "_s : QString()) + SqlParametro(c, larguras.at(i));
    linha = QLatin1Char('(') + linha + QLatin1Char(')');
    QString valores = u"VALUES "_s;
    for (int i = 0; i < linhas; ++i)
        valores += (i ? u", "_s : QString()) + linha;
    if (Tipo(c) != TipoBanco::Sqlite)
        return valores;
    QString colunas;
    // arg replaces both %1 marks with the same number, so each column keeps its name after the
    // collation is attached.
    for (int i = 0; i < larguras.size(); ++i)
        colunas += (i ? u", "_s : QString()) + u"column%1 COLLATE RTRIM AS column%1"_s.arg(i + 1);
    return u"SELECT "_s + colunas + u" FROM ("_s + valores + QLatin1Char(')');
}

QString SqlTextoNaLargura(const Contexto& c, const QString& expressao, int largura)
{
    if (Tipo(c) == TipoBanco::Postgresql)
        return u"CAST("_s + expressao + u" AS CHAR(%1))"_s.arg(largura);
    // At width 4, 'AB' gets four blanks and is cut to 'AB  ', and 'ABCDEF' is cut to 'ABCD'. arg
    // applies only to the last literal, so a percent sign inside the expression is left alone.
    return u"SUBSTR(RTRIM("_s + expressao + u") || '"_s + QString(largura, QLatin1Char(' ')) +
           u"', 1, %1)"_s.arg(largura);
}

QString SqlCodigosJuntos(const Contexto& c, const QString& expressao, int largura)
{
    // RPAD cuts as well as pads, so every code takes exactly the width: 'A1' and 'B' at width 3
    // give 'A1 B  '. The aggregate skips null codes, which leave no blank slot.
    if (Tipo(c) == TipoBanco::Postgresql)
        return u"STRING_AGG(RPAD("_s + expressao + u", %1), '')"_s.arg(largura);
    return u"GROUP_CONCAT("_s + SqlTextoNaLargura(c, expressao, largura) + u", '')"_s;
}

QString SqlInteiroDeTexto(const Contexto& c, const QString& expressao)
{
    switch (Tipo(c)) {
    case TipoBanco::SqlServer:
        return u"CAST("_s + expressao + u" AS INT)"_s;
    case TipoBanco::Sqlite:
        // The GLOB finds any character that is not a digit. An empty text has none and would pass,
        // hence the separate test for it. ' 12 ' gives 12, while '1A', '-5' and NULL give 0.
        return u"(CASE WHEN TRIM("_s + expressao + u") <> '' AND TRIM("_s + expressao +
               u") NOT GLOB '*[^0-9]*' THEN CAST(TRIM("_s + expressao +
               u") AS INTEGER) ELSE 0 END)"_s;
    case TipoBanco::Postgresql:
        return u"(CASE WHEN TRIM("_s + expressao + u") ~ '^[0-9]+$' THEN CAST(TRIM("_s +
               expressao + u") AS INTEGER) ELSE 0 END)"_s;
    default:
        return expressao;
    }
}

namespace {

// The pattern with PostgreSQL's escape character made an ordinary one there.
QString PadraoDoBanco(const Contexto& c, QString padrao)
{
    // Runs before the text is quoted or cleaned, on the pattern as typed: 50\% becomes 50\\%,
    // which matches "50\" followed by anything.
    if (Tipo(c) == TipoBanco::Postgresql)
        padrao.replace(QLatin1Char('\\'), u"\\\\"_s);
    return padrao;
}

} // namespace

QString SqlPadrao(const Contexto& c, const QString& padrao) { return SqlTexto(PadraoDoBanco(c, padrao)); }

QString ValorPadrao(const Contexto& c, const QString& padrao) { return ValorTexto(PadraoDoBanco(c, padrao)); }

void MemoriaDeTrabalhoNaTransacao(Contexto& c)
{
    // The third argument, true, ties the setting to the transaction. When the current value is
    // already 64 MB or more the WHERE leaves no row, so set_config is not evaluated: 4 MB is
    // raised, 128 MB stays.
    if (Tipo(c) == TipoBanco::Postgresql)
        (void)c.bd().consulta(u"SELECT set_config('work_mem', '64MB', true)"
                                             " WHERE pg_size_bytes(current_setting('work_mem')) < 64 * 1024 * 1024"_s);
}

void PlanosPelosValoresNaTransacao(Contexto& c)
{
    if (Tipo(c) == TipoBanco::Postgresql)
        (void)c.bd().consulta(u"SELECT set_config('plan_cache_mode', 'force_custom_plan', true)"_s);
}

plat::Registros ListaEmFluxoNoSqlite(Contexto& c, const QString& sql)
{
    return Tipo(c) == TipoBanco::Postgresql ? c.bd().consulta(sql) : c.bd().consultaEmFluxo(sql);
}

namespace {

// The settings the live adjustments made, each with its connection. An adjustment within a live
// one of the same setting and value on the same connection leaves the setting to it: its own end
// would give the setting back under the outer one.
struct AjusteVivo {
    const AjustePlanejador* dono;
    const plat::BancoDados* bd;
    // Copies of the texts, so that the search for a live setting compares contents and not the
    // callers' pointers.
    QByteArray nome, valor;
};

std::vector<AjusteVivo>& AjustesVivos()
{
    // Each thread has its own record, which needs no lock. An adjustment must therefore end on the
    // thread that made it, or its entry would stay behind there.
    thread_local std::vector<AjusteVivo> vivos;
    return vivos;
}

} // namespace

AjustePlanejador::AjustePlanejador(Contexto& c, const char* nome, const char* valor, bool quando)
    : c_(c), nome_(nome)
{
    // The connection is tested before c.bd() is used, and the transaction is asked about last.
    if (!quando || Tipo(c) != TipoBanco::Postgresql || !c.gBancoDados || c.bd().emTransacao())
        return;
    std::vector<AjusteVivo>& vivos = AjustesVivos();
    if (std::any_of(vivos.cbegin(), vivos.cend(),
                    [&](const AjusteVivo& a) { return a.bd == &c.bd() && a.nome == nome && a.valor == valor; }))
        return;
    try {
        // SET takes no bound parameters, so name and value are written into the text and should be
        // constants. Only the pointer to the name is kept for the RESET, so it must outlive the
        // object, as a string literal does.
        c.bd().executaTemporaria(u"SET %1 = %2"_s.arg(QLatin1String(nome), QLatin1String(valor)));
        // Marked only after the SET went through; an adjustment that failed or was left to an
        // outer one does nothing when it ends.
        ativo_ = true;
        vivos.push_back({this, &c.bd(), QByteArray(nome), QByteArray(valor)});
    } catch (const plat::Erro&) {
    }
}

AjustePlanejador::~AjustePlanejador()
{
    if (!ativo_)
        return;
    std::vector<AjusteVivo>& vivos = AjustesVivos();
    vivos.erase(std::remove_if(vivos.begin(), vivos.end(), [this](const AjusteVivo& a) { return a.dono == this; }),
                vivos.end());
    // An exception must not leave a destructor, so the failure ends here.
    try {
        c_.bd().executaTemporaria(u"RESET "_s + QLatin1String(nome_));
    } catch (const plat::Erro&) {
        // A connection that is lost has lost the setting with it.
    }
}

// The values must match the placeholders of their own statement in number and order: once
// statements are joined, all values form one sequence, and a missing one would shift those after
// it.
void ComandosJuntos::adiciona(const QString& sql, const QList<QVariant>& valores)
{
    sqls_ << sql;
    valores_ << valores;
}

QList<int> ComandosJuntos::executa()
{
    QList<int> r;
    if (sqls_.isEmpty())
        return r;
    // The queue is emptied before anything runs, so a statement that throws is not sent again by
    // the next call and the object can be filled anew.
    const QStringList sqls = std::exchange(sqls_, {});
    const QList<QList<QVariant>> valores = std::exchange(valores_, {});
    plat::Transacao t(c_.bd());
    if (Tipo(c_) == TipoBanco::Postgresql && sqls.size() > 1) {
        QString sql = u"WITH "_s;
        QList<QVariant> todos;
        // Stops before the last statement, which becomes the main one and gives the row count.
        // Three statements read WITH J1 AS (first), J2 AS (second) third, and return -1, -1 and
        // the third's count.
        for (qsizetype i = 0; i + 1 < sqls.size(); ++i) {
            sql += (i ? u", "_s : QString()) + u"J%1 AS ("_s.arg(i + 1) + sqls.at(i) + QLatin1Char(')');
            todos += valores.at(i);
            r << -1;
        }
        todos += valores.last();
        r << c_.bd().comando(sql + QLatin1Char(' ') + sqls.last()).executa(todos);
    } else {
        for (qsizetype i = 0; i < sqls.size(); ++i)
            r << c_.bd().comando(sqls.at(i)).executa(valores.at(i));
    }
    t.confirma();
    return r;
}

namespace {

// The statements as parts of one WITH, the setting that the commit of their transaction does not
// wait for the disk selected after them (it holds until that transaction ends).
QString ComSemEsperarDisco(const QStringList& sqls)
{
    // Here the last statement is a WITH part too, since the main one is the SELECT of the setting.
    // PostgreSQL runs data-modifying parts to the end even when nothing reads them, which a plain
    // SELECT part would not get. The rows each wrote are not reported.
    QString sql = u"WITH "_s;
    for (qsizetype i = 0; i < sqls.size(); ++i)
        sql += (i ? u", "_s : QString()) + u"J%1 AS ("_s.arg(i + 1) + sqls.at(i) + QLatin1Char(')');
    return sql + u" SELECT set_config('synchronous_commit', 'off', true)"_s;
}

} // namespace

void ComandosJuntos::executaSemEsperarDisco()
{
    if (sqls_.isEmpty())
        return;
    // The commit belongs to whoever opened the transaction, so its wait for the disk is left as it
    // is.
    if (c_.bd().emTransacao()) {
        executa();
        return;
    }
    if (Tipo(c_) != TipoBanco::Postgresql) {
        // This transaction is opened first so that the one inside executa joins it and the commit
        // without waiting is decided here.
        plat::Transacao t(c_.bd());
        executa();
        t.confirmaSemEsperarDisco();
        return;
    }
    // Joins the values in the order of the statements, the order in which their placeholders
    // appear in the WITH.
    QList<QVariant> todos;
    for (const QList<QVariant>& v : std::exchange(valores_, {}))
        todos += v;
    c_.bd().comando(ComSemEsperarDisco(std::exchange(sqls_, {}))).executaSozinho(todos);
}

void ComandosJuntos::executaSemEsperarDisco(plat::Transacao& t)
{
    if (sqls_.isEmpty())
        return;
    // A joined transaction is committed by its outer owner, whose commit must not be changed from
    // here.
    if (Tipo(c_) != TipoBanco::Postgresql || t.externa()) {
        executa();
        return;
    }
    QList<QVariant> todos;
    for (const QList<QVariant>& v : std::exchange(valores_, {}))
        todos += v;
    c_.bd().comando(ComSemEsperarDisco(std::exchange(sqls_, {}))).executa(todos);
    // Comes after the statement has run: if it throws, the connection is not told that the wait
    // was dropped.
    c_.bd().esperaDoDiscoDispensada();
}

} // namespace qor
