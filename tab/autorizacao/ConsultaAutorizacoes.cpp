/*
 * Lists the grants that lie in ranges of company, user and function, and supplies the statements
 * of the pick lists. Faixas builds the range conditions for both the existence check and the
 * listing, so the two always agree on the ranges. They differ in the joins: ExisteAutorizacao
 * looks at the grants alone, so it may answer true while LeAutorizacoes returns nothing, when the
 * user or the company of each grant is not registered.
 */
#include "tab/autorizacao/ConsultaAutorizacoes.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "tab/autorizacao/ModAutorizacoes.h"

using namespace Qt::Literals::StringLiterals;

namespace qor::autorizacoes {

namespace {

// The three ranges on the grant's own columns, both ends included.
CondicoesSql Faixas(const FaixasAutorizacoes& f)
{
    CondicoesSql w;
    w.compara(u"AUTORIZAMATRS.CODIGOEMP"_s, u">="_s, f.empresaInicial)
        .compara(u"AUTORIZAMATRS.CODIGOEMP"_s, u"<="_s, f.empresaFinal)
        .compara(u"AUTORIZAMATRS.MATRICULA"_s, u">="_s, f.matriculaInicial)
        .compara(u"AUTORIZAMATRS.MATRICULA"_s, u"<="_s, f.matriculaFinal)
        .compara(u"AUTORIZAMATRS.FUNCAO"_s, u">="_s, f.funcaoInicial)
        .compara(u"AUTORIZAMATRS.FUNCAO"_s, u"<="_s, f.funcaoFinal);
    return w;
}

} // namespace

bool ExisteAutorizacao(Contexto& c, const FaixasAutorizacoes& f)
{
    // One row is enough for the answer, so only the end-of-result state is looked at.
    return !c.bd()
                .consulta(u"SELECT DISTINCT CODIGOEMP AS EMPRESA FROM AUTORIZAMATRS"_s + Faixas(f).where())
                .eof();
}

QString SqlAutorizacoes(const FaixasAutorizacoes& f)
{
    // The e() form continues a WHERE already opened by the joins, whereas where() above opens the
    // clause itself. The same text serves both halves of the union.
    const QString faixas = Faixas(f).e();
    const QString comum = u"SELECT AUTORIZAMATRS.MATRICULA AS MATRICULA, GRLAMATR.AMATR_NOME AS NOMEMATR, AUTORIZAMATRS.CODIGOEMP AS EMPRESA, "
        "AUTORIZAMATRS.FUNCAO AS FUNCAO, "_s;
    const QString resto = u"AUTORIZAMATRS.DESCRICAO AS OBSERVACAO, AUTORIZAMATRS.DATAATUAL AS DATAATUAL, AUTORIZAMATRS.MATRATUAL AS MATRATUAL, "
        "VIEWEMPRESAS.NOMEABREV AS NOMEEMPRESA "_s;
    const QString juncoes = u" WHERE AUTORIZAMATRS.MATRICULA = GRLAMATR.AMATR_MATRICULA"
                                           " AND AUTORIZAMATRS.CODIGOEMP = VIEWEMPRESAS.EMPRESA"_s;
    // The first half takes functions found in the catalogue, the second those NOT EXISTS leaves
    // over, so no grant falls in both and UNION ALL needs no removal of duplicates. Both halves
    // must keep the same column order; ORDER BY 1, 3, 4 counts those columns: user, company,
    // function.
    return comum + u"QORPMENUSEL.DESCRICAO AS DESCRICAOF, QORPMENUSEL.MODULO AS MODULO, "_s + resto +
           u"FROM AUTORIZAMATRS, GRLAMATR, VIEWEMPRESAS, QORPMENUSEL"_s + juncoes +
           u" AND AUTORIZAMATRS.FUNCAO = QORPMENUSEL.FUNCAO"_s + faixas + u" UNION ALL "_s +
           comum + u"' ' AS DESCRICAOF, ' ' AS MODULO, "_s + resto +
           u"FROM AUTORIZAMATRS, GRLAMATR, VIEWEMPRESAS"_s + juncoes +
           u" AND NOT EXISTS (SELECT 1 FROM QORPMENUSEL WHERE QORPMENUSEL.FUNCAO = AUTORIZAMATRS.FUNCAO)"_s +
           faixas + u" ORDER BY 1, 3, 4"_s;
}

QVector<AutorizacaoListada> LeAutorizacoes(Contexto& c, const FaixasAutorizacoes& f)
{
    QVector<AutorizacaoListada> r;
    // Values are given by position and must follow the field order of AutorizacaoListada. Codes
    // keep their padding; descriptive texts lose it.
    for (auto rs = c.bd().consulta(SqlAutorizacoes(f)); !rs.eof(); rs.proximo())
        r.append({rs.texto(u"MATRICULA"_s), SemBrancosFim(rs.texto(u"NOMEMATR"_s)),
                  rs.texto(u"EMPRESA"_s), SemBrancosFim(rs.texto(u"NOMEEMPRESA"_s)),
                  rs.texto(u"FUNCAO"_s), SemBrancosFim(rs.texto(u"DESCRICAOF"_s)),
                  SemBrancosFim(rs.texto(u"MODULO"_s)), SemBrancosFim(rs.texto(u"OBSERVACAO"_s)),
                  DataLida(rs.campo(u"DATAATUAL"_s)), SemBrancosFim(rs.texto(u"MATRATUAL"_s))});
    return r;
}

QString SqlEmpresas()
{
    return u"SELECT DISTINCT EMPRESA AS CODIGO, NOMEABREV AS NOME FROM VIEWEMPRESAS ORDER BY 1"_s;
}

QString SqlUsuariosAtivos()
{
    // Offers active users only, though the listing also shows grants of inactive ones whose code
    // lies in the range.
    return u"SELECT AMATR_MATRICULA AS CODIGO, AMATR_NOME AS NOME FROM GRLAMATR WHERE AMATR_STS_ATIVA = 'S' "
                          "ORDER BY AMATR_MATRICULA"_s;
}

QString SqlFuncoesCatalogo() { return u"SELECT FUNCAO as Codigo, DESCRICAO as Nome FROM QORPMENUSEL ORDER BY FUNCAO "_s; }

} // namespace qor::autorizacoes
