#include "mps/tabelas/ModPermissoes.h"

#include "common/base/Sql.h"
#include "platform/Db.h"
#include "platform/Erro.h"

namespace qor::permissoes {

namespace {

QString Rtrim(QString t)
{
    while (t.endsWith(QLatin1Char(' ')))
        t.chop(1);
    return t;
}

QDate LeData(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return QDate::fromString(v.toString().left(10), QStringLiteral("yyyy-MM-dd"));
}

QString Hoje(Contexto& c, const QDate& hoje) { return SqlData(c, hoje.toString(QStringLiteral("ddMMyyyy"))); }

CondicoesSql DaUnidade(Contexto& c)
{
    CondicoesSql w;
    w.compara(QStringLiteral("CODIGOEMP"), QStringLiteral("="), c.gEmpresa)
        .compara(QStringLiteral("CODIGOUNIDADE"), QStringLiteral("="), c.gUnidade);
    return w;
}

QString Codigo(const QString& codigo) { return Pad(codigo, 1); }

} // namespace

// ---- Procedences ---------------------------------------------------------------------------

std::optional<QString> DescricaoProcedencia(Contexto& c, const QString& codigo)
{
    auto rs = c.bd().consulta(QStringLiteral("SELECT APROC_DESCRICAO FROM GRLAPROC WHERE APROC_CODIGO = ") +
                              SqlTexto(Codigo(codigo)));
    if (rs.eof())
        return std::nullopt;
    return Rtrim(rs.texto(0));
}

std::optional<Permissao> BuscaPermissao(Contexto& c, const QString& codigo)
{
    CondicoesSql w = DaUnidade(c);
    w.compara(QStringLiteral("PROCEDENCIA"), QStringLiteral("="), Codigo(codigo));
    auto rs = c.bd().consulta(QStringLiteral("SELECT PROCEDENCIA, DESCRICAO FROM PROCGERAOP") + w.where());
    if (rs.eof())
        return std::nullopt;
    return Permissao{rs.texto(0), Rtrim(rs.texto(1))};
}

std::optional<Permissao> PermissaoVizinha(Contexto& c, const QString& codigo, bool proxima)
{
    CondicoesSql w = DaUnidade(c);
    w.compara(QStringLiteral("PROCEDENCIA"), proxima ? QStringLiteral(">") : QStringLiteral("<"), Codigo(codigo));
    auto rs = c.bd().consulta(QStringLiteral("SELECT PROCEDENCIA, DESCRICAO FROM PROCGERAOP") + w.where() +
                              (proxima ? QStringLiteral(" ORDER BY PROCEDENCIA") : QStringLiteral(" ORDER BY PROCEDENCIA DESC")));
    if (rs.eof())
        return std::nullopt;
    return Permissao{rs.texto(0), Rtrim(rs.texto(1))};
}

Resultado IncluiPermissao(Contexto& c, const QString& codigo, const QString& observacao, const QDate& hoje)
{
    plat::Transacao t(c.bd());
    if (BuscaPermissao(c, codigo))
        return Resultado::Existente;
    try {
        c.bd().executa(QStringLiteral("INSERT INTO PROCGERAOP (CODIGOEMP, CODIGOUNIDADE, PROCEDENCIA, DESCRICAO, DATAATUAL, "
                                      "CODIGOMATRICULA) VALUES (") +
                       SqlTexto(c.gEmpresa) + QStringLiteral(", ") + SqlTexto(c.gUnidade) + QStringLiteral(", ") +
                       SqlTexto(Codigo(codigo)) + QStringLiteral(", ") + SqlTexto(observacao, kLargObservacao) +
                       QStringLiteral(", ") + Hoje(c, hoje) + QStringLiteral(", ") + SqlTexto(c.gMatricula) +
                       QStringLiteral(")"));
    } catch (const plat::Erro& e) {
        if (e.numero() == plat::ErroChaveDuplicada)
            return Resultado::Existente;
        throw;
    }
    t.confirma();
    return Resultado::Gravado;
}

void AlteraPermissao(Contexto& c, const QString& codigo, const QString& observacao, const QDate& hoje)
{
    CondicoesSql w = DaUnidade(c);
    w.compara(QStringLiteral("PROCEDENCIA"), QStringLiteral("="), Codigo(codigo));
    plat::Transacao t(c.bd());
    c.bd().executa(QStringLiteral("UPDATE PROCGERAOP SET DESCRICAO = ") + SqlTexto(observacao, kLargObservacao) +
                   QStringLiteral(", DATAATUAL = ") + Hoje(c, hoje) + QStringLiteral(", CODIGOMATRICULA = ") +
                   SqlTexto(c.gMatricula) + w.where());
    t.confirma();
}

void ExcluiPermissao(Contexto& c, const QString& codigo)
{
    CondicoesSql w = DaUnidade(c);
    w.compara(QStringLiteral("PROCEDENCIA"), QStringLiteral("="), Codigo(codigo));
    plat::Transacao t(c.bd());
    c.bd().executa(QStringLiteral("DELETE FROM PROCGERAOP") + w.where());
    t.confirma();
}

QList<LinhaPermissao> Permissoes(Contexto& c)
{
    CondicoesSql w;
    w.compara(QStringLiteral("PROCGERAOP.CODIGOEMP"), QStringLiteral("="), c.gEmpresa)
        .compara(QStringLiteral("PROCGERAOP.CODIGOUNIDADE"), QStringLiteral("="), c.gUnidade)
        .e(QStringLiteral("GRLAPROC.APROC_CODIGO = PROCGERAOP.PROCEDENCIA"));
    auto rs = c.bd().consulta(QStringLiteral("SELECT PROCGERAOP.PROCEDENCIA, GRLAPROC.APROC_DESCRICAO, PROCGERAOP.DESCRICAO, "
                                             "PROCGERAOP.DATAATUAL, PROCGERAOP.CODIGOMATRICULA FROM PROCGERAOP, GRLAPROC") +
                              w.where() + QStringLiteral(" ORDER BY PROCGERAOP.PROCEDENCIA"));
    QList<LinhaPermissao> r;
    for (; !rs.eof(); rs.proximo())
        r.append({rs.texto(0), Rtrim(rs.texto(1)), Rtrim(rs.texto(2)), Rtrim(rs.texto(4)), LeData(rs.campo(3))});
    return r;
}

QString SqlProcedencias()
{
    return QStringLiteral("SELECT APROC_CODIGO as Codigo, APROC_DESCRICAO as Nome FROM GRLAPROC ORDER BY 1 ");
}

QString SqlProcedenciasPermitidas(Contexto& c)
{
    return QStringLiteral("SELECT PROCEDENCIA as Codigo, DESCRICAO as Nome FROM PROCGERAOP") + DaUnidade(c).where() +
           QStringLiteral(" ORDER BY PROCEDENCIA ");
}

// ---- Sales-order statuses per function -----------------------------------------------------

namespace {

CondicoesSql DoDocumento(Contexto& c)
{
    CondicoesSql w = DaUnidade(c);
    w.compara(QStringLiteral("DOCUMENTO"), QStringLiteral("="), kDocumentoPedido);
    return w;
}

void InsereStatus(Contexto& c, const QString& funcao, const QStringList& status, const QDate& hoje)
{
    for (const QString& s : status)
        c.bd().executa(QStringLiteral("INSERT INTO PermStatusP (CODIGOEMP, CODIGOUNIDADE, DOCUMENTO, FUNCAO, STATUS, "
                                      "DATAATUAL, CODIGOMATRICULA) VALUES (") +
                       SqlTexto(c.gEmpresa) + QStringLiteral(", ") + SqlTexto(c.gUnidade) + QStringLiteral(", ") +
                       SqlTexto(kDocumentoPedido) + QStringLiteral(", ") + SqlTexto(funcao, 5) + QStringLiteral(", ") +
                       SqlTexto(s, 1) + QStringLiteral(", ") + Hoje(c, hoje) + QStringLiteral(", ") +
                       SqlTexto(c.gMatricula) + QStringLiteral(")"));
}

} // namespace

QStringList StatusDaFuncao(Contexto& c, const QString& funcao)
{
    CondicoesSql w = DoDocumento(c);
    w.compara(QStringLiteral("FUNCAO"), QStringLiteral("="), Pad(funcao, 5));
    auto rs = c.bd().consulta(QStringLiteral("SELECT STATUS FROM PermStatusP") + w.where() + QStringLiteral(" ORDER BY STATUS"));
    QStringList r;
    for (; !rs.eof(); rs.proximo())
        r << Pad(rs.texto(0), 1);
    return r;
}

std::optional<QString> FuncaoVizinha(Contexto& c, const QString& funcao, bool proxima)
{
    CondicoesSql w = DoDocumento(c);
    w.compara(QStringLiteral("FUNCAO"), proxima ? QStringLiteral(">") : QStringLiteral("<"), Pad(funcao, 5));
    auto rs = c.bd().consulta(QStringLiteral("SELECT FUNCAO FROM PermStatusP") + w.where() +
                              (proxima ? QStringLiteral(" ORDER BY FUNCAO") : QStringLiteral(" ORDER BY FUNCAO DESC")));
    if (rs.eof())
        return std::nullopt;
    return Pad(rs.texto(0), 5);
}

Resultado IncluiStatus(Contexto& c, const QString& funcao, const QStringList& status, const QDate& hoje)
{
    plat::Transacao t(c.bd());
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
    w.compara(QStringLiteral("FUNCAO"), QStringLiteral("="), Pad(funcao, 5));
    plat::Transacao t(c.bd());
    c.bd().executa(QStringLiteral("DELETE FROM PermStatusP") + w.where());
    InsereStatus(c, funcao, status, hoje);
    t.confirma();
}

QList<LinhaStatus> StatusGravados(Contexto& c)
{
    auto rs = c.bd().consulta(QStringLiteral("SELECT FUNCAO, STATUS, DATAATUAL, CODIGOMATRICULA FROM PermStatusP") +
                              DoDocumento(c).where() + QStringLiteral(" ORDER BY FUNCAO, STATUS"));
    QList<LinhaStatus> r;
    for (; !rs.eof(); rs.proximo())
        r.append({Pad(rs.texto(0), 5), Pad(rs.texto(1), 1), Rtrim(rs.texto(3)), LeData(rs.campo(2))});
    return r;
}

} // namespace qor::permissoes
