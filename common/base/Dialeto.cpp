#include "common/base/Dialeto.h"

#include "common/base/Sql.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace qor {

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

QString FuncaoSubstr(const Contexto& c) { return UsaSubstring(c) ? QStringLiteral("SUBSTRING") : QStringLiteral("SUBSTR"); }

QString OperadorConcat(const Contexto& c) { return UsaSubstring(c) ? QStringLiteral("+") : QStringLiteral("||"); }

bool TipoDaPlataforma(const Contexto& c)
{
    const TipoBanco t = Tipo(c);
    return t == TipoBanco::Sqlite || t == TipoBanco::Postgresql;
}

QString SqlDelete(const Contexto& c, const QString& tabela)
{
    return (TipoDaPlataforma(c) ? QStringLiteral("DELETE FROM ") : QStringLiteral("DELETE ")) + tabela;
}

QString SqlNumeroTexto(const Contexto& c, const QString& expressao)
{
    switch (Tipo(c)) {
    case TipoBanco::Sqlite:
        return QStringLiteral("PRINTF('%.2f', ") + expressao + QLatin1Char(')');
    case TipoBanco::Postgresql:
        return QStringLiteral("CAST(CAST(") + expressao + QStringLiteral(" AS NUMERIC(20,2)) AS VARCHAR(30))");
    default:
        return QStringLiteral("CAST(") + expressao + QStringLiteral(" AS CHAR)");
    }
}

QString SqlDiferente(const Contexto& c, const QString& a, const QString& b, bool texto)
{
    const QString exata = texto && Tipo(c) == TipoBanco::Sqlite ? QStringLiteral(" COLLATE BINARY") : QString();
    return a + exata + QStringLiteral(" IS DISTINCT FROM ") + b + exata;
}

QString SqlReal(const Contexto& c, const QString& expressao)
{
    if (Tipo(c) == TipoBanco::Postgresql)
        return QStringLiteral("CAST(") + expressao + QStringLiteral(" AS DOUBLE PRECISION)");
    return expressao;
}

QString SqlDivisao(const Contexto& c, const QString& numerador, const QString& denominador)
{
    if (TipoDaPlataforma(c))
        return numerador + QStringLiteral(" * 1.0 / ") + denominador;
    return numerador + QStringLiteral(" / ") + denominador;
}

QString SqlParametro(const Contexto& c, int largura)
{
    if (Tipo(c) == TipoBanco::Postgresql)
        return QStringLiteral("CAST(? AS CHAR(%1))").arg(largura);
    return QStringLiteral("?");
}

namespace {

// A value as an element of a PostgreSQL array literal: quoted, its backslashes and quotes
// escaped, cleaned and cut or padded to the width as ValorTexto(valor, largura) writes it; added
// to the literal without a text of its own (lists of thousands of rows).
void AcrescentaElemento(QString& literal, const QString& valor, int largura)
{
    const QString limpo = ValorTexto(valor);
    const QStringView v = QStringView(limpo).left(largura);
    literal += QLatin1Char('"');
    const auto escapado = [](QChar ch) { return ch == QLatin1Char('\\') || ch == QLatin1Char('"'); };
    if (std::none_of(v.begin(), v.end(), escapado)) {
        literal += v;
    } else {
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
        a.reserve(n * (larguras.at(i) + 3) + 2);
        a += QLatin1Char('{');
        for (qsizetype k = 0; k < n; ++k) {
            if (k)
                a += QLatin1Char(',');
            const QString t = texto(k, i);
            if (t.isNull())
                a += QStringLiteral("NULL");
            else
                AcrescentaElemento(a, t, larguras.at(i));
        }
        r.valores << QVariant(a + QLatin1Char('}'));
        r.sql += (i ? QStringLiteral(", ") : QString()) + QStringLiteral("CAST(? AS CHAR(%1)[])").arg(larguras.at(i));
        nomes += (i ? QStringLiteral(", ") : QString()) + QStringLiteral("column%1").arg(i + 1);
    }
    r.sql = QStringLiteral("SELECT * FROM unnest(") + r.sql + QStringLiteral(") AS L(") + nomes + QLatin1Char(')');
    return r;
}

} // namespace

ListaDeValores SqlListaDeValores(const Contexto& c, const QList<QStringList>& linhas, const QList<int>& larguras)
{
    // Never null: a missing or null text is ''.
    return Lista(c, linhas.size(), larguras, [&](qsizetype k, qsizetype i) {
        const QString v = linhas.at(k).value(i);
        return v.isNull() ? QStringLiteral("") : v;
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
        return v.isNull() ? QStringLiteral("") : v;
    });
}

QList<ListaDeValores> SqlInsercoesPorColunas(const QString& tabela, const QList<ColunaInsercao>& colunas, qsizetype n,
                                             const std::function<QStringList(qsizetype)>& linha, qsizetype porComando)
{
    QString sql = QStringLiteral("INSERT INTO ") + tabela + QStringLiteral(" (");
    QString arrays;
    for (qsizetype i = 0; i < colunas.size(); ++i) {
        const ColunaInsercao& col = colunas.at(i);
        const QString separador = i ? QStringLiteral(", ") : QString();
        sql += separador + col.nome;
        arrays += separador + (col.largura > 0 ? QStringLiteral("CAST(? AS CHAR(%1)[])").arg(col.largura)
                                               : QStringLiteral("CAST(? AS NUMERIC[])"));
    }
    sql += QStringLiteral(") SELECT * FROM unnest(") + arrays + QLatin1Char(')');
    QList<ListaDeValores> r;
    for (qsizetype inicio = 0; inicio < n; inicio += porComando) {
        const qsizetype fim = std::min(n, inicio + porComando);
        QList<QString> a(colunas.size());
        for (qsizetype i = 0; i < colunas.size(); ++i) {
            a[i].reserve((fim - inicio) * (std::max(colunas.at(i).largura, 12) + 3) + 2);
            a[i] += QLatin1Char('{');
        }
        for (qsizetype k = inicio; k < fim; ++k) {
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

qsizetype LinhasPorLista(const Contexto& c) { return Tipo(c) == TipoBanco::Postgresql ? 1000000 : 200; }

QString SqlForaDoIndice(const Contexto& c, const QString& coluna)
{
    return Tipo(c) == TipoBanco::Sqlite ? QStringLiteral("+") + coluna : coluna;
}

QString SqlListaParametros(const Contexto& c, int linhas, const QList<int>& larguras)
{
    QString linha;
    for (int i = 0; i < larguras.size(); ++i)
        linha += (i ? QStringLiteral(", ") : QString()) + SqlParametro(c, larguras.at(i));
    linha = QLatin1Char('(') + linha + QLatin1Char(')');
    QString valores = QStringLiteral("VALUES ");
    for (int i = 0; i < linhas; ++i)
        valores += (i ? QStringLiteral(", ") : QString()) + linha;
    if (Tipo(c) != TipoBanco::Sqlite)
        return valores;
    QString colunas;
    for (int i = 0; i < larguras.size(); ++i)
        colunas += (i ? QStringLiteral(", ") : QString()) + QStringLiteral("column%1 COLLATE RTRIM AS column%1").arg(i + 1);
    return QStringLiteral("SELECT ") + colunas + QStringLiteral(" FROM (") + valores + QLatin1Char(')');
}

QString SqlTextoNaLargura(const Contexto& c, const QString& expressao, int largura)
{
    if (Tipo(c) == TipoBanco::Postgresql)
        return QStringLiteral("CAST(") + expressao + QStringLiteral(" AS CHAR(%1))").arg(largura);
    return QStringLiteral("SUBSTR(RTRIM(") + expressao + QStringLiteral(") || '") + QString(largura, QLatin1Char(' ')) +
           QStringLiteral("', 1, %1)").arg(largura);
}

QString SqlInteiroDeTexto(const Contexto& c, const QString& expressao)
{
    switch (Tipo(c)) {
    case TipoBanco::SqlServer:
        return QStringLiteral("CAST(") + expressao + QStringLiteral(" AS INT)");
    case TipoBanco::Sqlite:
        return QStringLiteral("(CASE WHEN TRIM(") + expressao + QStringLiteral(") <> '' AND TRIM(") + expressao +
               QStringLiteral(") NOT GLOB '*[^0-9]*' THEN CAST(TRIM(") + expressao +
               QStringLiteral(") AS INTEGER) ELSE 0 END)");
    case TipoBanco::Postgresql:
        return QStringLiteral("(CASE WHEN TRIM(") + expressao + QStringLiteral(") ~ '^[0-9]+$' THEN CAST(TRIM(") +
               expressao + QStringLiteral(") AS INTEGER) ELSE 0 END)");
    default:
        return expressao;
    }
}

namespace {

// The pattern with PostgreSQL's escape character made an ordinary one there.
QString PadraoDoBanco(const Contexto& c, QString padrao)
{
    if (Tipo(c) == TipoBanco::Postgresql)
        padrao.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return padrao;
}

} // namespace

QString SqlPadrao(const Contexto& c, const QString& padrao) { return SqlTexto(PadraoDoBanco(c, padrao)); }

QString ValorPadrao(const Contexto& c, const QString& padrao) { return ValorTexto(PadraoDoBanco(c, padrao)); }

void MemoriaDeTrabalhoNaTransacao(Contexto& c)
{
    if (Tipo(c) == TipoBanco::Postgresql)
        (void)c.bd().consulta(QStringLiteral("SELECT set_config('work_mem', '64MB', true)"
                                             " WHERE pg_size_bytes(current_setting('work_mem')) < 64 * 1024 * 1024"));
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
    QByteArray nome, valor;
};

std::vector<AjusteVivo>& AjustesVivos()
{
    thread_local std::vector<AjusteVivo> vivos;
    return vivos;
}

} // namespace

AjustePlanejador::AjustePlanejador(Contexto& c, const char* nome, const char* valor, bool quando)
    : c_(c), nome_(nome)
{
    if (!quando || Tipo(c) != TipoBanco::Postgresql || !c.gBancoDados || c.bd().emTransacao())
        return;
    std::vector<AjusteVivo>& vivos = AjustesVivos();
    if (std::any_of(vivos.cbegin(), vivos.cend(),
                    [&](const AjusteVivo& a) { return a.bd == &c.bd() && a.nome == nome && a.valor == valor; }))
        return;
    try {
        c.bd().executaTemporaria(QStringLiteral("SET %1 = %2").arg(QLatin1String(nome), QLatin1String(valor)));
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
    try {
        c_.bd().executaTemporaria(QStringLiteral("RESET ") + QLatin1String(nome_));
    } catch (const plat::Erro&) {
        // A connection that is lost has lost the setting with it.
    }
}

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
    const QStringList sqls = std::exchange(sqls_, {});
    const QList<QList<QVariant>> valores = std::exchange(valores_, {});
    plat::Transacao t(c_.bd());
    if (Tipo(c_) == TipoBanco::Postgresql && sqls.size() > 1) {
        QString sql = QStringLiteral("WITH ");
        QList<QVariant> todos;
        for (qsizetype i = 0; i + 1 < sqls.size(); ++i) {
            sql += (i ? QStringLiteral(", ") : QString()) + QStringLiteral("J%1 AS (").arg(i + 1) + sqls.at(i) + QLatin1Char(')');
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

} // namespace qor
