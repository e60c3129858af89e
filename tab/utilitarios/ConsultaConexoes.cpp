/*
 * Builds the SQL over INFOCONEX and runs it for the existence check and the listing. Both take
 * their conditions from Faixas, so they test the same ranges. The listing also joins GRLAMATR, so
 * the check can succeed while the listing comes back empty.
 */
#include "tab/utilitarios/ConsultaConexoes.h"

#include "common/base/Sql.h"
#include "common/email/ConsultaEmail.h"

using namespace Qt::Literals::StringLiterals;

namespace qor::conexoes {

namespace {

// Both ends are inclusive. The columns carry the table name because SqlConexoes uses the
// conditions in a join.
CondicoesSql Faixas(const FaixasConexoes& f)
{
    CondicoesSql w;
    w.compara(u"INFOCONEX.CODIGOMATRICULA"_s, u">="_s, f.matriculaInicial)
        .compara(u"INFOCONEX.CODIGOMATRICULA"_s, u"<="_s, f.matriculaFinal)
        .compara(u"INFOCONEX.APLICACAO"_s, u">="_s, f.aplicacaoInicial)
        .compara(u"INFOCONEX.APLICACAO"_s, u"<="_s, f.aplicacaoFinal);
    return w;
}

} // namespace

bool ExisteConexao(Contexto& c, const FaixasConexoes& f)
{
    // where() opens the clause here, while SqlConexoes appends with e() to a WHERE it already has.
    auto rs = c.bd().consulta(u"SELECT DISTINCT CODIGOMATRICULA AS EMPRESA FROM INFOCONEX"_s + Faixas(f).where());
    return !rs.eof() && !rs.campo(0).isNull();
}

QString SqlConexoes(const FaixasConexoes& f)
{
    // The order goes by column position: user, then date descending. LeConexoes reads by position
    // too, so a changed select list must be followed in both.
    return u"SELECT INFOCONEX.CODIGOMATRICULA AS MATRICULA, GRLAMATR.AMATR_NOME AS NOMEMATR, "
                          "INFOCONEX.APLICACAO AS APLICATIVO, INFOCONEX.CONEXAO AS CONEXAO, INFOCONEX.DATAATUAL AS DATAATUAL "
                          "FROM INFOCONEX, GRLAMATR WHERE INFOCONEX.CODIGOMATRICULA = GRLAMATR.AMATR_MATRICULA"_s +
           Faixas(f).e() + u" ORDER BY 1, 5 DESC"_s;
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
    return u"SELECT DISTINCT INFOCONEX.CODIGOMATRICULA AS CODIGO, GRLAMATR.AMATR_NOME AS NOME "
                          "FROM INFOCONEX, GRLAMATR WHERE INFOCONEX.CODIGOMATRICULA = GRLAMATR.AMATR_MATRICULA ORDER BY 1"_s;
}

QString SqlAplicacoesEmUso()
{
    // The blank NOME fills the second column of the pick list, as applications have no name here.
    return u"SELECT DISTINCT APLICACAO AS CODIGO, ' ' AS NOME FROM INFOCONEX ORDER BY 1"_s;
}

} // namespace qor::conexoes
