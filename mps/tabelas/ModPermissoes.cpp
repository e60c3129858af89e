/*
 * Reads and writes two permission tables, PROCGERAOP by procedence and PermStatusP by function,
 * within the company and unit of the context. Codes get their fixed key width before they are
 * compared or stored, and blanks that only pad a descriptive text are cut on reading. Each write
 * opens its own transaction, which takes effect only at confirma: a return or an exception before
 * it leaves the tables as they were. Every written row also carries the day passed by the caller
 * and the registration of the current user.
 */
#include "mps/tabelas/ModPermissoes.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "platform/Db.h"
#include "platform/Erro.h"

using namespace Qt::Literals::StringLiterals;

namespace qor::permissoes {

namespace {

// Accepts the date column as a date, a timestamp or text, whichever type the query result
// delivers.
QDate LeData(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    // The cut to ten characters drops a time that follows the day. A null value or text in another
    // form gives an invalid QDate, not an error.
    return QDate::fromString(v.toString().left(10), u"yyyy-MM-dd"_s);
}

QString Hoje(Contexto& c, const QDate& hoje) { return SqlData(c, hoje.toString(u"ddMMyyyy"_s)); }

// The column names carry no table prefix, so this suits queries on one table; Permissoes joins two
// and spells out its own prefixed conditions.
CondicoesSql DaUnidade(Contexto& c)
{
    CondicoesSql w;
    w.compara(u"CODIGOEMP"_s, u"="_s, c.gEmpresa)
        .compara(u"CODIGOUNIDADE"_s, u"="_s, c.gUnidade);
    return w;
}

// Lookups and writes must both pass the code through here, or a stored key and a searched key
// could differ in width.
QString Codigo(const QString& codigo) { return Pad(codigo, 1); }

} // namespace

// ---- Procedences ---------------------------------------------------------------------------

std::optional<QString> DescricaoProcedencia(Contexto& c, const QString& codigo)
{
    auto rs = c.bd().consulta(u"SELECT APROC_DESCRICAO FROM GRLAPROC WHERE APROC_CODIGO = "_s +
                              SqlTexto(Codigo(codigo)));
    if (rs.eof())
        return std::nullopt;
    return SemBrancosFim(rs.texto(0));
}

std::optional<Permissao> BuscaPermissao(Contexto& c, const QString& codigo)
{
    CondicoesSql w = DaUnidade(c);
    w.compara(u"PROCEDENCIA"_s, u"="_s, Codigo(codigo));
    auto rs = c.bd().consulta(u"SELECT PROCEDENCIA, DESCRICAO FROM PROCGERAOP"_s + w.where());
    if (rs.eof())
        return std::nullopt;
    return Permissao{rs.texto(0), SemBrancosFim(rs.texto(1))};
}

std::optional<Permissao> PermissaoVizinha(Contexto& c, const QString& codigo, bool proxima)
{
    CondicoesSql w = DaUnidade(c);
    // The comparison is strict, so the code given is not returned and need not be stored itself.
    // With A, C and E stored, C leads to E forwards and to A backwards.
    w.compara(u"PROCEDENCIA"_s, proxima ? u">"_s : u"<"_s, Codigo(codigo));
    // Only the first row is read, so the order must follow the direction: descending when going
    // back, or the lowest code would be returned instead of the nearest.
    auto rs = c.bd().consulta(u"SELECT PROCEDENCIA, DESCRICAO FROM PROCGERAOP"_s + w.where() +
                              (proxima ? u" ORDER BY PROCEDENCIA"_s : u" ORDER BY PROCEDENCIA DESC"_s));
    if (rs.eof())
        return std::nullopt;
    return Permissao{rs.texto(0), SemBrancosFim(rs.texto(1))};
}

Resultado IncluiPermissao(Contexto& c, const QString& codigo, const QString& observacao, const QDate& hoje)
{
    plat::Transacao t(c.bd());
    // Checked inside the transaction, before the insert; returning here leaves nothing to confirm.
    if (BuscaPermissao(c, codigo))
        return Resultado::Existente;
    try {
        c.bd().executa(u"INSERT INTO PROCGERAOP (CODIGOEMP, CODIGOUNIDADE, PROCEDENCIA, DESCRICAO, DATAATUAL, "
                                      "CODIGOMATRICULA) VALUES ("_s +
                       SqlTexto(c.gEmpresa) + u", "_s + SqlTexto(c.gUnidade) + u", "_s +
                       SqlTexto(Codigo(codigo)) + u", "_s + SqlTexto(observacao, kLargObservacao) +
                       u", "_s + Hoje(c, hoje) + u", "_s + SqlTexto(c.gMatricula) +
                       u")"_s);
    } catch (const plat::Erro& e) {
        // Another user can insert the same key after the check above. That case gets the same
        // answer as the check; any other error goes on to the caller.
        if (e.numero() == plat::ErroChaveDuplicada)
            return Resultado::Existente;
        throw;
    }
    t.confirma();
    return Resultado::Gravado;
}

// The code is only the search key and is not changed. If it is not stored, no row is updated and
// the caller is not told.
void AlteraPermissao(Contexto& c, const QString& codigo, const QString& observacao, const QDate& hoje)
{
    CondicoesSql w = DaUnidade(c);
    w.compara(u"PROCEDENCIA"_s, u"="_s, Codigo(codigo));
    plat::Transacao t(c.bd());
    c.bd().executa(u"UPDATE PROCGERAOP SET DESCRICAO = "_s + SqlTexto(observacao, kLargObservacao) +
                   u", DATAATUAL = "_s + Hoje(c, hoje) + u", CODIGOMATRICULA = "_s +
                   SqlTexto(c.gMatricula) + w.where());
    t.confirma();
}

void ExcluiPermissao(Contexto& c, const QString& codigo)
{
    CondicoesSql w = DaUnidade(c);
    w.compara(u"PROCEDENCIA"_s, u"="_s, Codigo(codigo));
    plat::Transacao t(c.bd());
    c.bd().executa(u"DELETE FROM PROCGERAOP"_s + w.where());
    t.confirma();
}

QList<LinhaPermissao> Permissoes(Contexto& c)
{
    CondicoesSql w;
    // This is an inner join: a permission whose procedence is absent from GRLAPROC does not appear
    // in the list.
    w.compara(u"PROCGERAOP.CODIGOEMP"_s, u"="_s, c.gEmpresa)
        .compara(u"PROCGERAOP.CODIGOUNIDADE"_s, u"="_s, c.gUnidade)
        .e(u"GRLAPROC.APROC_CODIGO = PROCGERAOP.PROCEDENCIA"_s);
    auto rs = c.bd().consulta(u"SELECT PROCGERAOP.PROCEDENCIA, GRLAPROC.APROC_DESCRICAO, PROCGERAOP.DESCRICAO, "
                                             "PROCGERAOP.DATAATUAL, PROCGERAOP.CODIGOMATRICULA FROM PROCGERAOP, GRLAPROC"_s +
                              w.where() + u" ORDER BY PROCGERAOP.PROCEDENCIA"_s);
    QList<LinhaPermissao> r;
    // The user (column 4) is taken before the date (column 3) because LinhaPermissao declares them
    // in that order.
    for (; !rs.eof(); rs.proximo())
        r.append({rs.texto(0), SemBrancosFim(rs.texto(1)), SemBrancosFim(rs.texto(2)), SemBrancosFim(rs.texto(4)), LeData(rs.campo(3))});
    return r;
}

QString SqlProcedencias()
{
    return u"SELECT APROC_CODIGO as Codigo, APROC_DESCRICAO as Nome FROM GRLAPROC ORDER BY 1 "_s;
}

// Returns only the query text; the company and unit are fixed in it at the time of the call.
QString SqlProcedenciasPermitidas(Contexto& c)
{
    return u"SELECT PROCEDENCIA as Codigo, DESCRICAO as Nome FROM PROCGERAOP"_s + DaUnidade(c).where() +
           u" ORDER BY PROCEDENCIA "_s;
}

// ---- Sales-order statuses per function -----------------------------------------------------

namespace {

CondicoesSql DoDocumento(Contexto& c)
{
    CondicoesSql w = DaUnidade(c);
    w.compara(u"DOCUMENTO"_s, u"="_s, kDocumentoPedido);
    return w;
}

// Writes one row per status and opens no transaction, so the caller must hold one; otherwise an
// error midway would leave part of the set stored.
void InsereStatus(Contexto& c, const QString& funcao, const QStringList& status, const QDate& hoje)
{
    for (const QString& s : status)
        c.bd().executa(u"INSERT INTO PermStatusP (CODIGOEMP, CODIGOUNIDADE, DOCUMENTO, FUNCAO, STATUS, "
                                      "DATAATUAL, CODIGOMATRICULA) VALUES ("_s +
                       SqlTexto(c.gEmpresa) + u", "_s + SqlTexto(c.gUnidade) + u", "_s +
                       SqlTexto(kDocumentoPedido) + u", "_s + SqlTexto(funcao, 5) + u", "_s +
                       SqlTexto(s, 1) + u", "_s + Hoje(c, hoje) + u", "_s +
                       SqlTexto(c.gMatricula) + u")"_s);
}

} // namespace

QStringList StatusDaFuncao(Contexto& c, const QString& funcao)
{
    CondicoesSql w = DoDocumento(c);
    w.compara(u"FUNCAO"_s, u"="_s, Pad(funcao, 5));
    auto rs = c.bd().consulta(u"SELECT STATUS FROM PermStatusP"_s + w.where() + u" ORDER BY STATUS"_s);
    QStringList r;
    // The blank is a real status, so the value is padded back to one character rather than
    // trimmed; it then matches the entries of kStatus.
    for (; !rs.eof(); rs.proximo())
        r << Pad(rs.texto(0), 1);
    return r;
}

std::optional<QString> FuncaoVizinha(Contexto& c, const QString& funcao, bool proxima)
{
    CondicoesSql w = DoDocumento(c);
    // A function has one row per status, and the strict comparison skips all rows of the current
    // one. From "ESTQ " with three statuses, the next is "ESTQV", not "ESTQ " again.
    w.compara(u"FUNCAO"_s, proxima ? u">"_s : u"<"_s, Pad(funcao, 5));
    auto rs = c.bd().consulta(u"SELECT FUNCAO FROM PermStatusP"_s + w.where() +
                              (proxima ? u" ORDER BY FUNCAO"_s : u" ORDER BY FUNCAO DESC"_s));
    if (rs.eof())
        return std::nullopt;
    return Pad(rs.texto(0), 5);
}

Resultado IncluiStatus(Contexto& c, const QString& funcao, const QStringList& status, const QDate& hoje)
{
    plat::Transacao t(c.bd());
    // One stored status is enough to refuse the whole set; nothing is merged into it.
    if (!StatusDaFuncao(c, funcao).isEmpty())
        return Resultado::Existente;
    try {
        InsereStatus(c, funcao, status, hoje);
    } catch (const plat::Erro& e) {
        if (e.numero() == plat::ErroChaveDuplicada)
            return Resultado::Existente;
        throw;
    }
    t.confirma();
    return Resultado::Gravado;
}

void SubstituiStatus(Contexto& c, const QString& funcao, const QStringList& status, const QDate& hoje)
{
    CondicoesSql w = DoDocumento(c);
    w.compara(u"FUNCAO"_s, u"="_s, Pad(funcao, 5));
    plat::Transacao t(c.bd());
    // The old rows go first so that a status present in both sets can be inserted again. Both
    // steps share the transaction, so a failed insert brings the old set back.
    c.bd().executa(u"DELETE FROM PermStatusP"_s + w.where());
    InsereStatus(c, funcao, status, hoje);
    t.confirma();
}

QList<LinhaStatus> StatusGravados(Contexto& c)
{
    auto rs = c.bd().consulta(u"SELECT FUNCAO, STATUS, DATAATUAL, CODIGOMATRICULA FROM PermStatusP"_s +
                              DoDocumento(c).where() + u" ORDER BY FUNCAO, STATUS"_s);
    QList<LinhaStatus> r;
    for (; !rs.eof(); rs.proximo())
        r.append({Pad(rs.texto(0), 5), Pad(rs.texto(1), 1), SemBrancosFim(rs.texto(3)), LeData(rs.campo(2))});
    return r;
}

} // namespace qor::permissoes
