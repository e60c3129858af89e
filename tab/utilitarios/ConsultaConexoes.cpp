#include "tab/utilitarios/ConsultaConexoes.h"

#include "common/base/Sql.h"
#include "common/email/ConsultaEmail.h"

namespace qor::conexoes {

namespace {

CondicoesSql Faixas(const FaixasConexoes& f)
{
    CondicoesSql w;
    w.compara(QStringLiteral("INFOCONEX.CODIGOMATRICULA"), QStringLiteral(">="), f.matriculaInicial)
        .compara(QStringLiteral("INFOCONEX.CODIGOMATRICULA"), QStringLiteral("<="), f.matriculaFinal)
        .compara(QStringLiteral("INFOCONEX.APLICACAO"), QStringLiteral(">="), f.aplicacaoInicial)
        .compara(QStringLiteral("INFOCONEX.APLICACAO"), QStringLiteral("<="), f.aplicacaoFinal);
    return w;
}

} // namespace

bool ExisteConexao(Contexto& c, const FaixasConexoes& f)
{
    auto rs = c.bd().consulta(QStringLiteral("SELECT DISTINCT CODIGOMATRICULA AS EMPRESA FROM INFOCONEX") + Faixas(f).where());
    return !rs.eof() && !rs.campo(0).isNull();
}

QString SqlConexoes(const FaixasConexoes& f)
{
    return QStringLiteral("SELECT INFOCONEX.CODIGOMATRICULA AS MATRICULA, GRLAMATR.AMATR_NOME AS NOMEMATR, "
                          "INFOCONEX.APLICACAO AS APLICATIVO, INFOCONEX.CONEXAO AS CONEXAO, INFOCONEX.DATAATUAL AS DATAATUAL "
                          "FROM INFOCONEX, GRLAMATR WHERE INFOCONEX.CODIGOMATRICULA = GRLAMATR.AMATR_MATRICULA") +
           Faixas(f).e() + QStringLiteral(" ORDER BY 1, 5 DESC");
}

QVector<ConexaoListada> LeConexoes(Contexto& c, const FaixasConexoes& f)
{
    QVector<ConexaoListada> r;
    for (auto rs = c.bd().consulta(SqlConexoes(f)); !rs.eof(); rs.proximo())
        r.append({rs.texto(0), rs.texto(1), rs.texto(2), rs.texto(3), email::DataHoraLida(rs.campo(4))});
    return r;
}

QString SqlUsuariosConectados()
{
    return QStringLiteral("SELECT DISTINCT INFOCONEX.CODIGOMATRICULA AS CODIGO, GRLAMATR.AMATR_NOME AS NOME "
                          "FROM INFOCONEX, GRLAMATR WHERE INFOCONEX.CODIGOMATRICULA = GRLAMATR.AMATR_MATRICULA ORDER BY 1");
}

QString SqlAplicacoesEmUso()
{
    return QStringLiteral("SELECT DISTINCT APLICACAO AS CODIGO, ' ' AS NOME FROM INFOCONEX ORDER BY 1");
}

} // namespace qor::conexoes
