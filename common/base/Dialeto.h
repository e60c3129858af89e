#pragma once
// Database kinds and the pieces of SQL that differ between them.
//
// The six classic kinds keep their SQL text exactly. The two kinds of this platform,
// SQLITE and POSTGRESQL, take the "other kinds" branch of every rule (SUBSTR, ||, CONV_NULL)
// and differ only where that branch gives no usable text (see docs/database-kinds.md).

#include "common/base/Contexto.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace plat {
class Transacao;
}

namespace qor {

enum class TipoBanco { SqlServer, SybaseSrv, SybaseAny, Oracle, SqlBase, Access, Sqlite, Postgresql, Outro };

TipoBanco Tipo(const QString& tipoBanco);
inline TipoBanco Tipo(const Contexto& c) { return Tipo(c.gTipoBanco); }

// SQLSERVER and SYBASESRV: SUBSTRING and +; every other kind SUBSTR and ||.
bool UsaSubstring(const Contexto& c);
QString FuncaoSubstr(const Contexto& c); // "SUBSTRING" or "SUBSTR"
QString OperadorConcat(const Contexto& c); // "+" or "||"

// One of the two kinds of this platform.
bool TipoDaPlataforma(const Contexto& c);

// "DELETE " + table for the classic kinds (they accept it without FROM);
// "DELETE FROM " + table for SQLITE and POSTGRESQL, which require the FROM.
QString SqlDelete(const Contexto& c, const QString& tabela);

// A number column as text for a list's name column: "CAST(x AS CHAR)" on the classic kinds;
// on SQLITE and POSTGRESQL (where CHAR is one character) the number with two decimals.
QString SqlNumeroTexto(const Contexto& c, const QString& expressao);

// "a IS DISTINCT FROM b" with text compared as stored, trailing blanks included: SQLite columns
// compare without them (COLLATE RTRIM), so the comparison names the exact collation there;
// PostgreSQL CHAR(n) holds the blanks as part of the value's width and needs nothing.
QString SqlDiferente(const Contexto& c, const QString& a, const QString& b, bool texto);

// A number as the double a program computes with: PostgreSQL NUMERIC columns compute exactly in
// decimal, so set-based arithmetic that must give a program's results takes them as DOUBLE
// PRECISION there; SQLite stores REAL already.
QString SqlReal(const Contexto& c, const QString& expressao);

// A quotient that means the same on every kind: SQLite and PostgreSQL divide one whole number by
// another as whole numbers (7 / 2 = 3, whether the columns are INTEGER or, on SQLite, NUMERIC
// holding whole values), so there the numerator is made real first: "x * 1.0 / y"; the classic
// kinds keep "x / y" as they always had it. Numerator and denominator are each one term (a
// column, a function or a parenthesised expression); the result is not parenthesised.
QString SqlDivisao(const Contexto& c, const QString& numerador, const QString& denominador);

// A bound parameter compared with a CHAR(n) column: PostgreSQL compares a text parameter with
// CHAR as text (the column's value without its trailing blanks, and no index), so there it is
// typed CHAR(n); SQLite compares the column's way (without trailing blanks) anyway.
QString SqlParametro(const Contexto& c, int largura);
// A list of `linhas` rows of bound parameters for "(columns) IN (list)" against CHAR columns of
// those widths: SQLite uses the columns' index only when the list's values carry the columns'
// collation (RTRIM), so there it is a SELECT over the VALUES naming it; PostgreSQL gets VALUES of
// parameters typed CHAR(n). Either way its columns are column1, column2, ...
QString SqlListaParametros(const Contexto& c, int linhas, const QList<int>& larguras);
// Rows of texts bound as one list of those column widths, for "(columns) IN (list)" against
// CHAR columns or as the rows an "INSERT ... SELECT" writes; its columns are column1, column2, ...
// (values cleaned and cut as ValorTexto cleans them). SQLite: SqlListaParametros, one parameter
// per value, so a list holds at most LinhasPorLista rows. PostgreSQL: one array parameter per
// column, unnested ("SELECT * FROM unnest(CAST(? AS CHAR(n)[]), ...)"), of any length: through
// the driver a statement of hundreds of parameters costs milliseconds more than the same rows
// as a few arrays (the status change of 500 sales-order instalments, scale-100 plant: 0.21 s
// with lists of 600 parameters, 0.05 s with arrays).
struct ListaDeValores {
    QString sql;
    QList<QVariant> valores;
};
ListaDeValores SqlListaDeValores(const Contexto& c, const QList<QStringList>& linhas, const QList<int>& larguras);
// The same with values that may be null: a null value (QVariant::isNull) is NULL in the list
// (bound as such on SQLite, the array's own NULL element on PostgreSQL), any other its text.
ListaDeValores SqlListaComNulos(const Contexto& c, const QList<QVariantList>& linhas, const QList<int>& larguras);
// The same list given by its columns, each the rows' values in order (all of one length): a
// list of thousands of rows without a list a row to build.
ListaDeValores SqlListaDeColunas(const Contexto& c, const QList<QStringList>& colunas, const QList<int>& larguras);
// A column of a PostgreSQL insert of many rows (SqlInsercaoPorColunas): its name and, for a
// CHAR column, its width; width 0 for a number column, whose values are numbers written with "."
// (QString::number(v, 'f', decimals)).
struct ColunaInsercao {
    QString nome;
    int largura = 0;
};
// "INSERT INTO tabela (columns) SELECT * FROM unnest(...)" with one array parameter per column
// (CHAR(n)[] of texts cleaned and cut as ValorTexto does, NUMERIC[] of numbers), for the rows 0
// to n - 1, linha(i) giving row i's values in the columns' order: one statement per porComando
// rows. PostgreSQL only: the driver spends per bound parameter, so writers that send hundreds of
// parameters a statement spend most of their time there (the master-plan export of the
// scale-100 plant, 277,875 rows of 7 columns, on a loaded machine: about 5 s as statements of
// 256 rows, 1.2 s as arrays). SQLite keeps its statements of bound parameters, compiled once.
QList<ListaDeValores> SqlInsercoesPorColunas(const QString& tabela, const QList<ColunaInsercao>& colunas, qsizetype n,
                                             const std::function<QStringList(qsizetype)>& linha, qsizetype porComando = 50000);
// The rows one SqlListaDeValores may hold: a couple of hundred on SQLite (the library's
// ceiling of bound parameters), any number on PostgreSQL.
qsizetype LinhasPorLista(const Contexto& c);
// A column whose condition must not choose the index a statement reads by (SQLite plans without
// statistics and may take a range over a date index before a key): "+column" on SQLite, the
// same value and collation; PostgreSQL (no unary plus for text) the column itself.
QString SqlForaDoIndice(const Contexto& c, const QString& coluna);
// "coluna IN (subconsulta)" for a subquery of a few keys of a big table: on PostgreSQL
// "coluna = ANY (ARRAY(subconsulta))", which the planner takes for a handful of keys and seeks by
// the column's index, where IN would hash the whole table when its estimate comes near a scan's
// (a month's orders of a subcentre against every operation: 3 to 4 times slower). `subconsulta`
// is a SELECT of one column, without parentheses.
QString SqlEmSubconsulta(const Contexto& c, const QString& coluna, const QString& subconsulta);
// A code written at a column's width, its own trailing blanks dropped and padded with blanks (as
// the literal builder writes Pad(code, width)): SQLite keeps a text as given, PostgreSQL's
// CHAR(n) pads by itself.
QString SqlTextoNaLargura(const Contexto& c, const QString& expressao, int largura);
// The codes of a group joined in one text, each at the width (its trailing blanks dropped and
// padded with blanks, so the text splits at every `largura` characters whatever the codes hold),
// in no set order: an aggregate of a GROUP BY (GROUP_CONCAT on SQLITE and the classic kinds,
// STRING_AGG on POSTGRESQL, whose CHAR(n) drops its blanks as text).
QString SqlCodigosJuntos(const Contexto& c, const QString& expressao, int largura);
// A text column of digits (a count kept as text) as an integer for a sum: "CAST(x AS INT)" on
// SQLSERVER, the column itself on the other classic kinds; on SQLITE and POSTGRESQL a value
// that is not a whole number of digits (blank, letters) counts 0 (PostgreSQL refuses to sum
// text and to cast it when it holds anything else).
QString SqlInteiroDeTexto(const Contexto& c, const QString& expressao);

// A pattern the user typed, as the quoted literal to the right of LIKE: "%" and "_" are its
// wildcards and every other character stands for itself, the backslash included, on every kind.
// PostgreSQL takes the backslash as LIKE's escape character unless told otherwise (a pattern
// ending in one is an error there, "\%" a literal percent sign), so there each backslash is
// doubled; SQLite has no escape character unless the statement states one. The text is cleaned
// as SqlTexto cleans it.
QString SqlPadrao(const Contexto& c, const QString& padrao);
// The same pattern as the value of a parameter bound to the right of LIKE.
QString ValorPadrao(const Contexto& c, const QString& padrao);

// PostgreSQL: the working memory of the open transaction raised to 64 MB (never lowered), so
// that a statement's sorts and hashes of some tens of MB stay in memory instead of going to disk
// in batches at the server's default; it ends with the transaction. Other kinds: nothing.
void MemoriaDeTrabalhoNaTransacao(Contexto& c);

// For the rest of the open transaction, PostgreSQL plans every execution of a kept statement
// (BancoDados::comando) for the values bound to it (plan_cache_mode force_custom_plan), as it
// plans the first five: for runs whose keyed statements take lists of a few keys one time and
// of a hundred thousand the next, over tables that grow and shrink as much, where a plan the
// server made once and kept for other values and sizes need not fit (the routing-demand
// reloads). Other kinds: nothing.
void PlanosPelosValoresNaTransacao(Contexto& c);

// A long list a window shows in parts, its rows walked in the statement's order: on SQLite read
// as the rows come (BancoDados::consultaEmFluxo), so the first part does not wait for the last
// row; PostgreSQL reads it whole, since the reading connection's fetches in blocks made such
// lists slower there.
plat::Registros ListaEmFluxoNoSqlite(Contexto& c, const QString& sql);

// While it lives, a planner setting of a PostgreSQL connection (`SET nome = valor`), given back
// (`RESET nome`) when it ends. Only outside a transaction (a failed setting would end the
// caller's) and when `quando`; other kinds: nothing. A server without the setting plans as it
// always did. Within a live one of the same setting and value on the same connection: nothing
// (the outer one keeps it until its own end).
class AjustePlanejador {
public:
    AjustePlanejador(Contexto& c, const char* nome, const char* valor, bool quando = true);
    ~AjustePlanejador();
    AjustePlanejador(const AjustePlanejador&) = delete;
    AjustePlanejador& operator=(const AjustePlanejador&) = delete;

private:
    Contexto& c_;
    const char* nome_;
    bool ativo_ = false;
};

// Writing statements of one unit of work sent together. PostgreSQL: as ONE statement, each but
// the last a data-modifying part of its WITH, their values bound in order (one round trip
// instead of one per statement); the other kinds: one after another in the order added, each a
// kept statement (BancoDados::comando). All of them in one transaction (the caller's when open).
// On PostgreSQL every part sees the rows as they were before the statement and the parts run in
// no set order: no statement may read rows another of the same call writes or write a row
// another writes, and none may begin with WITH.
// While it lives, PostgreSQL runs the connection's kept statements (BancoDados::comando, the bound
// reads) on one plan each, made once, instead of planning each execution again for its values.
// For a run that sends the same statements many times whose best plan does not depend on their
// values (key look-ups and the joins of a few rows to the routing tables): the server's own
// choice plans them again every time, which costs more than running them (the unit of written
// orders, scale-100 plant: 1.6 ms planning against 0.8 ms running; one plan made once, 0.1 ms).
// The connection's choice is given back when it ends. Other kinds: nothing. Only outside a
// transaction (a failed setting would end the caller's).
class PlanosFixos : public AjustePlanejador {
public:
    explicit PlanosFixos(Contexto& c) : AjustePlanejador(c, "plan_cache_mode", "force_generic_plan") {}
};

class ComandosJuntos {
public:
    explicit ComandosJuntos(Contexto& c) : c_(c) {}
    void adiciona(const QString& sql, const QList<QVariant>& valores);
    bool vazio() const { return sqls_.isEmpty(); }
    // Runs and forgets them. The rows each statement wrote, in the order added; on PostgreSQL
    // only the last one's is known (-1 for the others).
    QList<int> executa();
    // Runs and forgets them as a unit whose rows only coordinate sessions (a run's record and its
    // work rows, a lock and its session row), outside a transaction: in one of their own that
    // commits without waiting for the disk (plat::BancoDados::confirmaSemEsperarDisco); on
    // PostgreSQL the one statement of executa sent alone, its transaction's commit set not to wait
    // by the statement itself (one round trip instead of four). In an open transaction, executa.
    void executaSemEsperarDisco();
    // The same in the caller's transaction t, which the caller then commits with
    // confirmaSemEsperarDisco: on PostgreSQL, when t began the transaction (it joined none), the
    // statement also sets its commit not to wait, and the commit asks nothing more; when t
    // joined an outer transaction, executa (the outer one commits as it was going to).
    void executaSemEsperarDisco(plat::Transacao& t);

private:
    Contexto& c_;
    QStringList sqls_;
    QList<QList<QVariant>> valores_;
};

} // namespace qor
