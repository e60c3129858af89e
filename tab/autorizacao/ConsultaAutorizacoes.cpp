#include "tab/autorizacao/ConsultaAutorizacoes.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "tab/autorizacao/ModAutorizacoes.h"

namespace qor::autorizacoes {

namespace {

// The three ranges on the grant's own columns, both ends included.
CondicoesSql Faixas(const FaixasAutorizacoes& f)
{
    CondicoesSql w;
    w.compara(QStringLiteral("AUTORIZAMATRS.CODIGOEMP"), QStringLiteral(">="), f.empresaInicial)
        .compara(QStringLiteral("AUTORIZAMATRS.CODIGOEMP"), QStringLiteral("<="), f.empresaFinal)
        .compara(QStringLiteral("AUTORIZAMATRS.MATRICULA"), QStringLiteral(">="), f.matriculaInicial)
        .compara(QStringLiteral("AUTORIZAMATRS.MATRICULA"), QStringLiteral("<="), f.matriculaFinal)
        .compara(QStringLiteral("AUTORIZAMATRS.FUNCAO"), QStringLiteral(">="), f.funcaoInicial)
        .compara(QStringLiteral("AUTORIZAMATRS.FUNCAO"), QStringLiteral("<="), f.funcaoFinal);
    return w;
}

} // namespace

bool ExisteAutorizacao(Contexto& c, const FaixasAutorizacoes& f)
{
    return !c.bd()
                .consulta(QStringLiteral("SELECT DISTINCT CODIGOEMP AS EMPRESA FROM AUTORIZAMATRS") + Faixas(f).where())
                .eof();
}

QString SqlAutorizacoes(const FaixasAutorizacoes& f)
{
    const QString faixas = Faixas(f).e();
    const QString comum = QStringLiteral(
        "SELECT AUTORIZAMATRS.MATRICULA AS MATRICULA, GRLAMATR.AMATR_NOME AS NOMEMATR, AUTORIZAMATRS.CODIGOEMP AS EMPRESA, "
        "AUTORIZAMATRS.FUNCAO AS FUNCAO, ");
    const QString resto = QStringLiteral(
        "AUTORIZAMATRS.DESCRICAO AS OBSERVACAO, AUTORIZAMATRS.DATAATUAL AS DATAATUAL, AUTORIZAMATRS.MATRATUAL AS MATRATUAL, "
        "VIEWEMPRESAS.NOMEABREV AS NOMEEMPRESA ");
    const QString juncoes = QStringLiteral(" WHERE AUTORIZAMATRS.MATRICULA = GRLAMATR.AMATR_MATRICULA"
                                           " AND AUTORIZAMATRS.CODIGOEMP = VIEWEMPRESAS.EMPRESA");
    return comum + QStringLiteral("QORPMENUSEL.DESCRICAO AS DESCRICAOF, QORPMENUSEL.MODULO AS MODULO, ") + resto +
           QStringLiteral("FROM AUTORIZAMATRS, GRLAMATR, VIEWEMPRESAS, QORPMENUSEL") + juncoes +
           QStringLiteral(" AND AUTORIZAMATRS.FUNCAO = QORPMENUSEL.FUNCAO") + faixas + QStringLiteral(" UNION ALL ") +
           comum + QStringLiteral("' ' AS DESCRICAOF, ' ' AS MODULO, ") + resto +
           QStringLiteral("FROM AUTORIZAMATRS, GRLAMATR, VIEWEMPRESAS") + juncoes +
           QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM QORPMENUSEL WHERE QORPMENUSEL.FUNCAO = AUTORIZAMATRS.FUNCAO)") +
           faixas + QStringLiteral(" ORDER BY 1, 3, 4");
}

QVector<AutorizacaoListada> LeAutorizacoes(Contexto& c, const FaixasAutorizacoes& f)
{
    QVector<AutorizacaoListada> r;
    for (auto rs = c.bd().consulta(SqlAutorizacoes(f)); !rs.eof(); rs.proximo())
        r.append({rs.texto(QStringLiteral("MATRICULA")), SemBrancosFim(rs.texto(QStringLiteral("NOMEMATR"))),
                  rs.texto(QStringLiteral("EMPRESA")), SemBrancosFim(rs.texto(QStringLiteral("NOMEEMPRESA"))),
                  rs.texto(QStringLiteral("FUNCAO")), SemBrancosFim(rs.texto(QStringLiteral("DESCRICAOF"))),
                  SemBrancosFim(rs.texto(QStringLiteral("MODULO"))), SemBrancosFim(rs.texto(QStringLiteral("OBSERVACAO"))),
                  DataLida(rs.campo(QStringLiteral("DATAATUAL"))), SemBrancosFim(rs.texto(QStringLiteral("MATRATUAL")))});
    return r;
}

QString SqlEmpresas()
{
    return QStringLiteral("SELECT DISTINCT EMPRESA AS CODIGO, NOMEABREV AS NOME FROM VIEWEMPRESAS ORDER BY 1");
}

QString SqlUsuariosAtivos()
{
    return QStringLiteral("SELECT AMATR_MATRICULA AS CODIGO, AMATR_NOME AS NOME FROM GRLAMATR WHERE AMATR_STS_ATIVA = 'S' "
                          "ORDER BY AMATR_MATRICULA");
}

QString SqlFuncoesCatalogo() { return QStringLiteral("SELECT FUNCAO as Codigo, DESCRICAO as Nome FROM QORPMENUSEL ORDER BY FUNCAO "); }

} // namespace qor::autorizacoes
