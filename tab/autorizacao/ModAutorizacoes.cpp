/*
 * Reads and writes the grants one user holds in the company of the connection, and copies them to
 * other users. Chave builds the condition that Busca, Altera and Exclui share, so all of them find
 * a grant by the same company, user and function. Typed values pass through the cleaning helpers
 * before they become SQL literals. Each write opens a transaction and calls confirma only on
 * success; an expected refusal returns a result code, and other database errors go up to the
 * caller.
 */
#include "tab/autorizacao/ModAutorizacoes.h"

#include "common/base/Sql.h"
#include "common/base/Datas.h"
#include "tab/autorizacao/ModFuncoes.h"

using namespace Qt::Literals::StringLiterals;

namespace qor::autorizacoes {

namespace {

// Works on its own copy and removes spaces from the end only; leading blanks and other characters
// stay.
QString SemBrancosFinais(QString t)
{
    while (t.endsWith(QLatin1Char(' ')))
        t.chop(1);
    return t;
}

QString Funcao(const QString& f) { return funcoes::Limpo(f, kLargFuncao); }

// Starts with a blank and the WHERE, so it can be appended directly to a statement. The company
// always comes from the connection, never from the caller, which keeps these operations inside it.
QString Chave(const Contexto& c, const QString& matricula, const QString& funcao)
{
    return u" WHERE CODIGOEMP = "_s + SqlTexto(c.gEmpresa) + u" AND MATRICULA = "_s +
           SqlTexto(Matricula(matricula)) + u" AND FUNCAO = "_s + SqlTexto(Funcao(funcao));
}

// Returns a finished SQL literal of the server's date, not of the workstation's, so callers insert
// it without SqlTexto.
QString Hoje(Contexto& c) { return SqlData(c, DataServidor(c).toString(u"ddMMyyyy"_s)); }

} // namespace

QString DataLida(const QVariant& v)
{
    if (v.isNull())
        return QString();
    // A value the driver delivers as a date is formatted directly. What cannot be read as a valid
    // date falls through to the text handling below.
    if (v.canConvert<QDate>() && v.toDate().isValid())
        return v.toDate().toString(u"yyyyMMdd"_s);
    // Without hyphens, a text of the form YYYY-MM-DD followed by a time starts with the eight
    // digits wanted, and left(8) drops the time.
    QString t = v.toString();
    t.remove(QLatin1Char('-'));
    return t.left(8);
}

QString Matricula(const QString& digitada) { return funcoes::Limpo(digitada, kLargMatricula).toUpper(); }

QString SqlLista(const Contexto& c, const QString& matriculaDigitada)
{
    // Does not go through Matricula: the text is cleaned and padded but its case is kept, so a
    // code typed in lower case is compared in lower case.
    const QString cond = u" WHERE AUTORIZAMATRS.CODIGOEMP = "_s + SqlTexto(c.gEmpresa) +
                         u" AND AUTORIZAMATRS.MATRICULA = "_s +
                         SqlTexto(funcoes::Limpo(matriculaDigitada, kLargMatricula));
    // The second half lists grants whose function is not in the catalogue, which the join of the
    // first would drop. ORDER BY 1 sorts the whole union by function code.
    return u"SELECT AUTORIZAMATRS.FUNCAO AS CFUNCAO, QORPMENUSEL.DESCRICAO AS DESCFUNCAO, "
                          "AUTORIZAMATRS.DESCRICAO, DATAATUAL, MATRATUAL, QORPMENUSEL.MODULO "
                          "FROM AUTORIZAMATRS, QORPMENUSEL"_s +
           cond + u" AND QORPMENUSEL.FUNCAO = AUTORIZAMATRS.FUNCAO UNION ALL "
                                 "SELECT AUTORIZAMATRS.FUNCAO AS CFUNCAO, '' AS DESCFUNCAO, AUTORIZAMATRS.DESCRICAO, "
                                 "DATAATUAL, MATRATUAL, '' AS MODULO FROM AUTORIZAMATRS"_s +
           cond + u" AND NOT EXISTS (SELECT 1 FROM QORPMENUSEL WHERE QORPMENUSEL.FUNCAO = AUTORIZAMATRS.FUNCAO)"
                                 " ORDER BY 1"_s;
}

QList<Autorizacao> Lista(Contexto& c, const QString& matriculaDigitada)
{
    QList<Autorizacao> r;
    // Columns are read by position, so the order of the SELECT in SqlLista and of the fields in
    // Autorizacao must change together.
    for (auto rs = c.bd().consulta(SqlLista(c, matriculaDigitada)); !rs.eof(); rs.proximo())
        r.append({Funcao(rs.texto(0)), SemBrancosFinais(rs.texto(1)), SemBrancosFinais(rs.texto(2)), DataLida(rs.campo(3)),
                  SemBrancosFinais(rs.texto(4)), SemBrancosFinais(rs.texto(5))});
    return r;
}

// Reads only the grants table: descricao and modulo come back empty even for a function the
// catalogue knows. Callers needing them use Lista.
std::optional<Autorizacao> Busca(Contexto& c, const QString& matricula, const QString& funcao)
{
    auto rs = c.bd().consulta(u"SELECT FUNCAO, DESCRICAO, DATAATUAL, MATRATUAL FROM AUTORIZAMATRS"_s +
                              Chave(c, matricula, funcao));
    if (rs.eof())
        return std::nullopt;
    return Autorizacao{Funcao(rs.texto(0)), QString(), SemBrancosFinais(rs.texto(1)), DataLida(rs.campo(2)),
                       SemBrancosFinais(rs.texto(3)), QString()};
}

// An unknown code and an inactive user both give false; NomeUsuario, which ignores the active
// flag, can tell them apart.
bool UsuarioAtivo(Contexto& c, const QString& matricula)
{
    return !c.bd()
                .consulta(u"SELECT 1 FROM GRLAMATR WHERE AMATR_MATRICULA = "_s + SqlTexto(Matricula(matricula)) +
                          u" AND AMATR_STS_ATIVA = 'S'"_s)
                .eof();
}

QString NomeUsuario(Contexto& c, const QString& matricula)
{
    auto rs = c.bd().consulta(u"SELECT AMATR_NOME FROM GRLAMATR WHERE AMATR_MATRICULA = "_s +
                              SqlTexto(Matricula(matricula)));
    return rs.eof() ? QString() : SemBrancosFinais(rs.texto(0));
}

// Existente has two sources: the search below, and a duplicate key raised by the insertion itself.
// In both cases the function returns before confirma.
Resultado Inclui(Contexto& c, const QString& matricula, const QString& funcao, const QString& observacao)
{
    const QString hoje = Hoje(c);
    plat::Transacao t(c.bd());
    // Looked for inside the transaction: another user may have written it since the check.
    if (Busca(c, matricula, funcao))
        return Resultado::Existente;
    try {
        c.bd().executa(u"INSERT INTO AUTORIZAMATRS (CODIGOEMP, MATRICULA, FUNCAO, DESCRICAO, DATAATUAL, "
                                      "MATRATUAL) VALUES ("_s +
                       SqlTexto(c.gEmpresa) + u", "_s + SqlTexto(Matricula(matricula)) + u", "_s +
                       SqlTexto(Funcao(funcao)) + u", "_s +
                       SqlTexto(funcoes::Limpo(observacao, kLargObservacao)) + u", "_s + hoje +
                       u", "_s + SqlTexto(c.gMatricula, kLargMatricula) + u")"_s);
    } catch (const plat::Erro& e) {
        // Another connection can still insert the same grant between the search and this
        // insertion. The duplicate key is then reported like a grant found beforehand; any other
        // error is thrown on.
        if (e.numero() == plat::ErroChaveDuplicada)
            return Resultado::Existente;
        throw;
    }
    t.confirma();
    return Resultado::Gravado;
}

// Changes the observation and signs the grant again with today's date and the operator. Company,
// user and function form the key and are not altered.
Resultado Altera(Contexto& c, const QString& matricula, const QString& funcao, const QString& observacao)
{
    const QString hoje = Hoje(c);
    plat::Transacao t(c.bd());
    const int n = c.bd().executa(u"UPDATE AUTORIZAMATRS SET DESCRICAO = "_s +
                                 SqlTexto(funcoes::Limpo(observacao, kLargObservacao)) +
                                 u", DATAATUAL = "_s + hoje + u", MATRATUAL = "_s +
                                 SqlTexto(c.gMatricula, kLargMatricula) + Chave(c, matricula, funcao));
    // No row touched means the grant does not exist, perhaps deleted by someone else since it was
    // listed.
    if (n == 0)
        return Resultado::NaoEncontrada;
    t.confirma();
    return Resultado::Gravado;
}

Resultado Exclui(Contexto& c, const QString& matricula, const QString& funcao)
{
    plat::Transacao t(c.bd());
    const int n = c.bd().executa(u"DELETE FROM AUTORIZAMATRS"_s + Chave(c, matricula, funcao));
    if (n == 0)
        return Resultado::NaoEncontrada;
    t.confirma();
    return Resultado::Gravado;
}

// Having nothing to delete is not a refusal here: the transaction is confirmed and zero returned.
int ExcluiTodas(Contexto& c, const QString& matricula)
{
    plat::Transacao t(c.bd());
    const int n = c.bd().executa(u"DELETE FROM AUTORIZAMATRS WHERE CODIGOEMP = "_s + SqlTexto(c.gEmpresa) +
                                 u" AND MATRICULA = "_s + SqlTexto(Matricula(matricula)));
    t.confirma();
    return n;
}

QString FaixaMatricula(const QString& digitada) { return funcoes::Limpo(digitada, kLargMatricula); }

// Works in three stages: check the range, collect the target users, then write target by target.
// The first two can end the copy before anything has been written.
Copia CopiaAutorizacoes(Contexto& c, const QString& origem, const QString& inicial, const QString& final,
                        bool substitui)
{
    // The ends are compared as padded text, not as numbers: "9" to "10" is refused as inverted,
    // because "9" sorts after "1".
    const QString ini = FaixaMatricula(inicial), fim = FaixaMatricula(final);
    if (ini > fim)
        return Copia::FaixaInvertida;
    const QString fonte = Matricula(origem);
    // The targets are gathered completely first, so the user query is out of scope before the
    // first write transaction begins.
    QStringList alvos;
    // The source is left out of its own range; when replacing, its grants would otherwise be
    // deleted before they could be copied.
    for (auto rs = c.bd().consulta(u"SELECT AMATR_MATRICULA AS CODIGO FROM GRLAMATR WHERE AMATR_STS_ATIVA = 'S' "
                                                  "AND AMATR_MATRICULA BETWEEN "_s +
                                   SqlTexto(ini) + u" AND "_s + SqlTexto(fim) +
                                   u" AND AMATR_MATRICULA <> "_s + SqlTexto(fonte) +
                                   u" ORDER BY AMATR_MATRICULA"_s);
         !rs.eof(); rs.proximo())
        alvos << Pad(rs.texto(0), kLargMatricula);
    if (alvos.isEmpty())
        return Copia::SemUsuarios;

    // Company, date and author are fixed once before the loop, so all targets carry the same date
    // even if the copy runs past midnight.
    const QString empresa = SqlTexto(c.gEmpresa);
    const QString hoje = Hoje(c);
    const QString autor = SqlTexto(c.gMatricula, kLargMatricula);
    for (const QString& alvo : alvos) {
        const QString destino = SqlTexto(alvo);
        // Declared inside the loop so that each target is confirmed before the next one starts.
        plat::Transacao t(c.bd());
        // Must precede the insertion, which when replacing has no test for existing functions and
        // would collide with grants left in place.
        if (substitui)
            c.bd().executa(u"DELETE FROM AUTORIZAMATRS WHERE CODIGOEMP = "_s + empresa +
                           u" AND MATRICULA = "_s + destino);
        // The alias lets the inner test look at the target's rows of the same table. With a source
        // holding A and B and a target holding B and C, adding inserts only A and leaves A, B and
        // C; replacing leaves A and B.
        c.bd().executa(u"INSERT INTO AUTORIZAMATRS (CODIGOEMP, MATRICULA, FUNCAO, DESCRICAO, DATAATUAL, "
                                      "MATRATUAL) SELECT "_s +
                       empresa + u", "_s + destino + u", NOVAMATR.FUNCAO, NOVAMATR.DESCRICAO, "_s +
                       hoje + u", "_s + autor +
                       u" FROM AUTORIZAMATRS NOVAMATR WHERE NOVAMATR.CODIGOEMP = "_s + empresa +
                       u" AND NOVAMATR.MATRICULA = "_s + SqlTexto(fonte) +
                       (substitui ? QString()
                                  : u" AND NOT EXISTS (SELECT 1 FROM AUTORIZAMATRS WHERE "
                                                   "AUTORIZAMATRS.CODIGOEMP = "_s +
                                        empresa + u" AND AUTORIZAMATRS.MATRICULA = "_s + destino +
                                        u" AND AUTORIZAMATRS.FUNCAO = NOVAMATR.FUNCAO)"_s));
        t.confirma();
    }
    // Says that the loop went through the targets, not that rows were copied: a source without
    // grants ends here too, and when replacing, its targets are left with none.
    return Copia::Feita;
}

} // namespace qor::autorizacoes
