#include "tab/autorizacao/ModFuncoes.h"

#include "common/base/Sql.h"

namespace qor::funcoes {

namespace {

QString SemBrancosFinais(QString t)
{
    while (t.endsWith(QLatin1Char(' ')))
        t.chop(1);
    return t;
}

Funcao Le(const plat::Registros& rs)
{
    return {Limpo(rs.texto(QStringLiteral("FUNCAO")), kLargCodigo), SemBrancosFinais(rs.texto(QStringLiteral("DESCRICAO"))),
            SemBrancosFinais(rs.texto(QStringLiteral("NOME"))), SemBrancosFinais(rs.texto(QStringLiteral("MODULO")))};
}

const QString kColunas = QStringLiteral("SELECT FUNCAO, DESCRICAO, NOME, MODULO FROM QORPMENUSEL ");

std::optional<Funcao> Primeira(Contexto& c, const QString& sql)
{
    auto rs = c.bd().consulta(sql);
    if (rs.eof())
        return std::nullopt;
    return Le(rs);
}

bool ComPermissoes(Contexto& c, const QString& codigo)
{
    auto rs = c.bd().consulta(QStringLiteral("SELECT COUNT(*) AS TITULOS FROM AUTORIZAMATRS WHERE FUNCAO = ") +
                              SqlTexto(codigo, kLargCodigo));
    return !rs.eof() && rs.campo(0).toLongLong() > 0;
}

} // namespace

QString Limpo(const QString& valor, int largura)
{
    QString t = valor;
    t.replace(QLatin1Char('\''), QLatin1Char(' '));
    return Pad(t, largura);
}

QString DescricaoGrade(const QString& descricao, bool* sublinhada)
{
    if (sublinhada)
        *sublinhada = descricao.contains(QLatin1Char('&'));
    QString t = descricao;
    return t.remove(QLatin1Char('&'));
}

QList<Funcao> Catalogo(Contexto& c)
{
    QList<Funcao> r;
    for (auto rs = c.bd().consulta(kColunas + QStringLiteral("ORDER BY FUNCAO")); !rs.eof(); rs.proximo())
        r.append(Le(rs));
    return r;
}

std::optional<Funcao> BuscaFuncao(Contexto& c, const QString& codigo)
{
    return Primeira(c, kColunas + QStringLiteral("WHERE FUNCAO = ") + SqlTexto(Limpo(codigo, kLargCodigo)));
}

Resultado IncluiFuncao(Contexto& c, const Funcao& f)
{
    const QString codigo = Limpo(f.codigo, kLargCodigo);
    plat::Transacao t(c.bd());
    // Looked for inside the transaction: another user may have written it since the check.
    if (BuscaFuncao(c, codigo))
        return Resultado::Existente;
    try {
        c.bd().executa(QStringLiteral("INSERT INTO QORPMENUSEL (FUNCAO, DESCRICAO, NOME, MODULO) VALUES (") +
                       SqlTexto(codigo) + QStringLiteral(", ") + SqlTexto(Limpo(f.descricao, kLargTexto)) +
                       QStringLiteral(", ") + SqlTexto(Limpo(f.nome, kLargTexto)) + QStringLiteral(", ") +
                       SqlTexto(Limpo(f.modulo, kLargTexto)) + QStringLiteral(")"));
    } catch (const plat::Erro& e) {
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
    const int n = c.bd().executa(QStringLiteral("UPDATE QORPMENUSEL SET DESCRICAO = ") + SqlTexto(Limpo(f.descricao, kLargTexto)) +
                                 QStringLiteral(", NOME = ") + SqlTexto(Limpo(f.nome, kLargTexto)) +
                                 QStringLiteral(", MODULO = ") + SqlTexto(Limpo(f.modulo, kLargTexto)) +
                                 QStringLiteral(" WHERE FUNCAO = ") + SqlTexto(Limpo(f.codigo, kLargCodigo)));
    if (n == 0)
        return Resultado::NaoEncontrada;
    t.confirma();
    return Resultado::Gravado;
}

Resultado ExcluiFuncao(Contexto& c, const QString& codigo)
{
    const QString k = Limpo(codigo, kLargCodigo);
    if (ComPermissoes(c, k))
        return Resultado::ComPermissoes;
    plat::Transacao t(c.bd());
    const int n = c.bd().executa(QStringLiteral("DELETE FROM QORPMENUSEL WHERE FUNCAO = ") + SqlTexto(k));
    if (n == 0)
        return Resultado::NaoEncontrada;
    t.confirma();
    return Resultado::Gravado;
}

std::optional<Funcao> ProximaFuncao(Contexto& c, const QString& codigo)
{
    const auto apos = [&](const QString& k) {
        return Primeira(c, kColunas + QStringLiteral("WHERE FUNCAO > ") + SqlTexto(k) + QStringLiteral(" ORDER BY FUNCAO"));
    };
    if (auto f = apos(Limpo(codigo, kLargCodigo)))
        return f;
    return apos(QString(kLargCodigo, QLatin1Char(' ')));
}

std::optional<Funcao> FuncaoAnterior(Contexto& c, const QString& codigo)
{
    const auto antes = [&](const QString& k) {
        return Primeira(c, kColunas + QStringLiteral("WHERE FUNCAO < ") + SqlTexto(k) +
                               QStringLiteral(" ORDER BY FUNCAO DESC"));
    };
    if (auto f = antes(Limpo(codigo, kLargCodigo)))
        return f;
    return antes(QStringLiteral("ZZZZZZZZ"));
}

} // namespace qor::funcoes
