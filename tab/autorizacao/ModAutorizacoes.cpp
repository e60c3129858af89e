#include "tab/autorizacao/ModAutorizacoes.h"

#include "common/base/Sql.h"
#include "common/base/Datas.h"
#include "tab/autorizacao/ModFuncoes.h"

namespace qor::autorizacoes {

namespace {

QString SemBrancosFinais(QString t)
{
    while (t.endsWith(QLatin1Char(' ')))
        t.chop(1);
    return t;
}

QString Funcao(const QString& f) { return funcoes::Limpo(f, kLargFuncao); }

QString Chave(const Contexto& c, const QString& matricula, const QString& funcao)
{
    return QStringLiteral(" WHERE CODIGOEMP = ") + SqlTexto(c.gEmpresa) + QStringLiteral(" AND MATRICULA = ") +
           SqlTexto(Matricula(matricula)) + QStringLiteral(" AND FUNCAO = ") + SqlTexto(Funcao(funcao));
}

QString Hoje(Contexto& c) { return SqlData(c, DataServidor(c).toString(QStringLiteral("ddMMyyyy"))); }

} // namespace

QString DataLida(const QVariant& v)
{
    if (v.isNull())
        return QString();
    if (v.canConvert<QDate>() && v.toDate().isValid())
        return v.toDate().toString(QStringLiteral("yyyyMMdd"));
    QString t = v.toString();
    t.remove(QLatin1Char('-'));
    return t.left(8);
}

QString Matricula(const QString& digitada) { return funcoes::Limpo(digitada, kLargMatricula).toUpper(); }

QString SqlLista(const Contexto& c, const QString& matriculaDigitada)
{
    const QString cond = QStringLiteral(" WHERE AUTORIZAMATRS.CODIGOEMP = ") + SqlTexto(c.gEmpresa) +
                         QStringLiteral(" AND AUTORIZAMATRS.MATRICULA = ") +
                         SqlTexto(funcoes::Limpo(matriculaDigitada, kLargMatricula));
    return QStringLiteral("SELECT AUTORIZAMATRS.FUNCAO AS CFUNCAO, QORPMENUSEL.DESCRICAO AS DESCFUNCAO, "
                          "AUTORIZAMATRS.DESCRICAO, DATAATUAL, MATRATUAL, QORPMENUSEL.MODULO "
                          "FROM AUTORIZAMATRS, QORPMENUSEL") +
           cond + QStringLiteral(" AND QORPMENUSEL.FUNCAO = AUTORIZAMATRS.FUNCAO UNION ALL "
                                 "SELECT AUTORIZAMATRS.FUNCAO AS CFUNCAO, '' AS DESCFUNCAO, AUTORIZAMATRS.DESCRICAO, "
                                 "DATAATUAL, MATRATUAL, '' AS MODULO FROM AUTORIZAMATRS") +
           cond + QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM QORPMENUSEL WHERE QORPMENUSEL.FUNCAO = AUTORIZAMATRS.FUNCAO)"
                                 " ORDER BY 1");
}

QList<Autorizacao> Lista(Contexto& c, const QString& matriculaDigitada)
{
    QList<Autorizacao> r;
    for (auto rs = c.bd().consulta(SqlLista(c, matriculaDigitada)); !rs.eof(); rs.proximo())
        r.append({Funcao(rs.texto(0)), SemBrancosFinais(rs.texto(1)), SemBrancosFinais(rs.texto(2)), DataLida(rs.campo(3)),
                  SemBrancosFinais(rs.texto(4)), SemBrancosFinais(rs.texto(5))});
    return r;
}

std::optional<Autorizacao> Busca(Contexto& c, const QString& matricula, const QString& funcao)
{
    auto rs = c.bd().consulta(QStringLiteral("SELECT FUNCAO, DESCRICAO, DATAATUAL, MATRATUAL FROM AUTORIZAMATRS") +
                              Chave(c, matricula, funcao));
    if (rs.eof())
        return std::nullopt;
    return Autorizacao{Funcao(rs.texto(0)), QString(), SemBrancosFinais(rs.texto(1)), DataLida(rs.campo(2)),
                       SemBrancosFinais(rs.texto(3)), QString()};
}

bool UsuarioAtivo(Contexto& c, const QString& matricula)
{
    return !c.bd()
                .consulta(QStringLiteral("SELECT 1 FROM GRLAMATR WHERE AMATR_MATRICULA = ") + SqlTexto(Matricula(matricula)) +
                          QStringLiteral(" AND AMATR_STS_ATIVA = 'S'"))
                .eof();
}

QString NomeUsuario(Contexto& c, const QString& matricula)
{
    auto rs = c.bd().consulta(QStringLiteral("SELECT AMATR_NOME FROM GRLAMATR WHERE AMATR_MATRICULA = ") +
                              SqlTexto(Matricula(matricula)));
    return rs.eof() ? QString() : SemBrancosFinais(rs.texto(0));
}

Resultado Inclui(Contexto& c, const QString& matricula, const QString& funcao, const QString& observacao)
{
    const QString hoje = Hoje(c);
    plat::Transacao t(c.bd());
    // Looked for inside the transaction: another user may have written it since the check.
    if (Busca(c, matricula, funcao))
        return Resultado::Existente;
    try {
        c.bd().executa(QStringLiteral("INSERT INTO AUTORIZAMATRS (CODIGOEMP, MATRICULA, FUNCAO, DESCRICAO, DATAATUAL, "
                                      "MATRATUAL) VALUES (") +
                       SqlTexto(c.gEmpresa) + QStringLiteral(", ") + SqlTexto(Matricula(matricula)) + QStringLiteral(", ") +
                       SqlTexto(Funcao(funcao)) + QStringLiteral(", ") +
                       SqlTexto(funcoes::Limpo(observacao, kLargObservacao)) + QStringLiteral(", ") + hoje +
                       QStringLiteral(", ") + SqlTexto(c.gMatricula, kLargMatricula) + QStringLiteral(")"));
    } catch (const plat::Erro& e) {
        if (e.numero() == plat::ErroChaveDuplicada)
            return Resultado::Existente;
        throw;
    }
    t.confirma();
    return Resultado::Gravado;
}

Resultado Altera(Contexto& c, const QString& matricula, const QString& funcao, const QString& observacao)
{
    const QString hoje = Hoje(c);
    plat::Transacao t(c.bd());
    const int n = c.bd().executa(QStringLiteral("UPDATE AUTORIZAMATRS SET DESCRICAO = ") +
                                 SqlTexto(funcoes::Limpo(observacao, kLargObservacao)) +
                                 QStringLiteral(", DATAATUAL = ") + hoje + QStringLiteral(", MATRATUAL = ") +
                                 SqlTexto(c.gMatricula, kLargMatricula) + Chave(c, matricula, funcao));
    if (n == 0)
        return Resultado::NaoEncontrada;
    t.confirma();
    return Resultado::Gravado;
}

Resultado Exclui(Contexto& c, const QString& matricula, const QString& funcao)
{
    plat::Transacao t(c.bd());
    const int n = c.bd().executa(QStringLiteral("DELETE FROM AUTORIZAMATRS") + Chave(c, matricula, funcao));
    if (n == 0)
        return Resultado::NaoEncontrada;
    t.confirma();
    return Resultado::Gravado;
}

int ExcluiTodas(Contexto& c, const QString& matricula)
{
    plat::Transacao t(c.bd());
    const int n = c.bd().executa(QStringLiteral("DELETE FROM AUTORIZAMATRS WHERE CODIGOEMP = ") + SqlTexto(c.gEmpresa) +
                                 QStringLiteral(" AND MATRICULA = ") + SqlTexto(Matricula(matricula)));
    t.confirma();
    return n;
}

QString FaixaMatricula(const QString& digitada) { return funcoes::Limpo(digitada, kLargMatricula); }

Copia CopiaAutorizacoes(Contexto& c, const QString& origem, const QString& inicial, const QString& final,
                        bool substitui)
{
    const QString ini = FaixaMatricula(inicial), fim = FaixaMatricula(final);
    if (ini > fim)
        return Copia::FaixaInvertida;
    const QString fonte = Matricula(origem);
    QStringList alvos;
    for (auto rs = c.bd().consulta(QStringLiteral("SELECT AMATR_MATRICULA AS CODIGO FROM GRLAMATR WHERE AMATR_STS_ATIVA = 'S' "
                                                  "AND AMATR_MATRICULA BETWEEN ") +
                                   SqlTexto(ini) + QStringLiteral(" AND ") + SqlTexto(fim) +
                                   QStringLiteral(" AND AMATR_MATRICULA <> ") + SqlTexto(fonte) +
                                   QStringLiteral(" ORDER BY AMATR_MATRICULA"));
         !rs.eof(); rs.proximo())
        alvos << Pad(rs.texto(0), kLargMatricula);
    if (alvos.isEmpty())
        return Copia::SemUsuarios;

    const QString empresa = SqlTexto(c.gEmpresa);
    const QString hoje = Hoje(c);
    const QString autor = SqlTexto(c.gMatricula, kLargMatricula);
    for (const QString& alvo : alvos) {
        const QString destino = SqlTexto(alvo);
        plat::Transacao t(c.bd());
        if (substitui)
            c.bd().executa(QStringLiteral("DELETE FROM AUTORIZAMATRS WHERE CODIGOEMP = ") + empresa +
                           QStringLiteral(" AND MATRICULA = ") + destino);
        c.bd().executa(QStringLiteral("INSERT INTO AUTORIZAMATRS (CODIGOEMP, MATRICULA, FUNCAO, DESCRICAO, DATAATUAL, "
                                      "MATRATUAL) SELECT ") +
                       empresa + QStringLiteral(", ") + destino + QStringLiteral(", NOVAMATR.FUNCAO, NOVAMATR.DESCRICAO, ") +
                       hoje + QStringLiteral(", ") + autor +
                       QStringLiteral(" FROM AUTORIZAMATRS NOVAMATR WHERE NOVAMATR.CODIGOEMP = ") + empresa +
                       QStringLiteral(" AND NOVAMATR.MATRICULA = ") + SqlTexto(fonte) +
                       (substitui ? QString()
                                  : QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM AUTORIZAMATRS WHERE "
                                                   "AUTORIZAMATRS.CODIGOEMP = ") +
                                        empresa + QStringLiteral(" AND AUTORIZAMATRS.MATRICULA = ") + destino +
                                        QStringLiteral(" AND AUTORIZAMATRS.FUNCAO = NOVAMATR.FUNCAO)")));
        t.confirma();
    }
    return Copia::Feita;
}

} // namespace qor::autorizacoes
