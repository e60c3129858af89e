/*
 * Reads and writes the rows of QORPMENUSEL with SQL text built here. Codes pass through Limpo
 * before they are compared or written, so a typed code matches the padded form that is stored. The
 * reads share kColunas and turn a row into a Funcao with Le, for the whole list or through
 * Primeira for a single row. The writes run inside a plat::Transacao and reach confirma once the
 * statement has taken effect; an earlier return or a thrown error leaves it unconfirmed.
 */
#include "tab/autorizacao/ModFuncoes.h"

#include "common/base/Sql.h"

using namespace Qt::Literals::StringLiterals;

namespace qor::funcoes {

namespace {

QString SemBrancosFinais(QString t)
{
    // Blanks go one at a time from the end: "AB  " becomes "AB", a text of blanks becomes empty,
    // and leading blanks stay.
    while (t.endsWith(QLatin1Char(' ')))
        t.chop(1);
    return t;
}

Funcao Le(const plat::Registros& rs)
{
    return {Limpo(rs.texto(u"FUNCAO"_s), kLargCodigo), SemBrancosFinais(rs.texto(u"DESCRICAO"_s)),
            SemBrancosFinais(rs.texto(u"NOME"_s)), SemBrancosFinais(rs.texto(u"MODULO"_s))};
}

const QString kColunas = u"SELECT FUNCAO, DESCRICAO, NOME, MODULO FROM QORPMENUSEL "_s;

std::optional<Funcao> Primeira(Contexto& c, const QString& sql)
{
    auto rs = c.bd().consulta(sql);
    if (rs.eof())
        return std::nullopt;
    return Le(rs);
}

bool ComPermissoes(Contexto& c, const QString& codigo)
{
    auto rs = c.bd().consulta(u"SELECT COUNT(*) AS TITULOS FROM AUTORIZAMATRS WHERE FUNCAO = "_s +
                              SqlTexto(codigo, kLargCodigo));
    return !rs.eof() && rs.campo(0).toLongLong() > 0;
}

} // namespace

QString Limpo(const QString& valor, int largura)
{
    QString t = valor;
    // One blank replaces one apostrophe, so the length is unchanged before Pad: "A'1" at width 8
    // becomes "A 1" and five blanks.
    t.replace(QLatin1Char('\''), QLatin1Char(' '));
    return Pad(t, largura);
}

QString DescricaoGrade(const QString& descricao, bool* sublinhada)
{
    // The mark must be looked for before it is removed: "&Abrir" gives "Abrir" and true.
    if (sublinhada)
        *sublinhada = descricao.contains(QLatin1Char('&'));
    QString t = descricao;
    return t.remove(QLatin1Char('&'));
}

QList<Funcao> Catalogo(Contexto& c)
{
    QList<Funcao> r;
    for (auto rs = c.bd().consulta(kColunas + u"ORDER BY FUNCAO"_s); !rs.eof(); rs.proximo())
        r.append(Le(rs));
    return r;
}

std::optional<Funcao> BuscaFuncao(Contexto& c, const QString& codigo)
{
    return Primeira(c, kColunas + u"WHERE FUNCAO = "_s + SqlTexto(Limpo(codigo, kLargCodigo)));
}

Resultado IncluiFuncao(Contexto& c, const Funcao& f)
{
    const QString codigo = Limpo(f.codigo, kLargCodigo);
    plat::Transacao t(c.bd());
    // Looked for inside the transaction: another user may have written it since the check.
    if (BuscaFuncao(c, codigo))
        return Resultado::Existente;
    try {
        c.bd().executa(u"INSERT INTO QORPMENUSEL (FUNCAO, DESCRICAO, NOME, MODULO) VALUES ("_s +
                       SqlTexto(codigo) + u", "_s + SqlTexto(Limpo(f.descricao, kLargTexto)) +
                       u", "_s + SqlTexto(Limpo(f.nome, kLargTexto)) + u", "_s +
                       SqlTexto(Limpo(f.modulo, kLargTexto)) + u")"_s);
    } catch (const plat::Erro& e) {
        // A duplicate key raised here means the code was stored after the lookup above; it gets
        // the same answer as a code found by it.
        if (e.numero() == plat::ErroChaveDuplicada)
            return Resultado::Existente;
        throw;
    }
    t.confirma();
    return Resultado::Gravado;
}

Resultado AlteraFuncao(Contexto& c, const Funcao& f)
{
    plat::Transacao t(c.bd());
    const int n = c.bd().executa(u"UPDATE QORPMENUSEL SET DESCRICAO = "_s + SqlTexto(Limpo(f.descricao, kLargTexto)) +
                                 u", NOME = "_s + SqlTexto(Limpo(f.nome, kLargTexto)) +
                                 u", MODULO = "_s + SqlTexto(Limpo(f.modulo, kLargTexto)) +
                                 u" WHERE FUNCAO = "_s + SqlTexto(Limpo(f.codigo, kLargCodigo)));
    // The update doubles as the existence check: no row touched means that the code is not stored.
    if (n == 0)
        return Resultado::NaoEncontrada;
    t.confirma();
    return Resultado::Gravado;
}

Resultado ExcluiFuncao(Contexto& c, const QString& codigo)
{
    const QString k = Limpo(codigo, kLargCodigo);
    // Permissions are counted first, so a code that is held returns before the DELETE is sent.
    if (ComPermissoes(c, k))
        return Resultado::ComPermissoes;
    plat::Transacao t(c.bd());
    const int n = c.bd().executa(u"DELETE FROM QORPMENUSEL WHERE FUNCAO = "_s + SqlTexto(k));
    if (n == 0)
        return Resultado::NaoEncontrada;
    t.confirma();
    return Resultado::Gravado;
}

std::optional<Funcao> ProximaFuncao(Contexto& c, const QString& codigo)
{
    const auto apos = [&](const QString& k) {
        return Primeira(c, kColunas + u"WHERE FUNCAO > "_s + SqlTexto(k) + u" ORDER BY FUNCAO"_s);
    };
    // The given code need not be stored. With codes 10 and 20, "20" finds nothing above it and the
    // second search, from eight blanks, returns 10.
    if (auto f = apos(Limpo(codigo, kLargCodigo)))
        return f;
    return apos(QString(kLargCodigo, QLatin1Char(' ')));
}

std::optional<Funcao> FuncaoAnterior(Contexto& c, const QString& codigo)
{
    const auto antes = [&](const QString& k) {
        return Primeira(c, kColunas + u"WHERE FUNCAO < "_s + SqlTexto(k) +
                               u" ORDER BY FUNCAO DESC"_s);
    };
    // The mirror of ProximaFuncao: with codes 10 and 20, "10" finds nothing below it and the
    // second search returns 20.
    if (auto f = antes(Limpo(codigo, kLargCodigo)))
        return f;
    return antes(u"ZZZZZZZZ"_s);
}

} // namespace qor::funcoes
