/*
 * Sums the view's quantities by status and month and turns them into one row per description with
 * twelve months and a total. PerformanceAnual relies on the statement sorting by description
 * first, since it compares each row only with the last one built.
 */
#include "sfc/acompanhamento/PerformanceAnual.h"

#include "common/base/Numeros.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "platform/Db.h"

using namespace Qt::Literals::StringLiterals;

namespace qor::sfc {

// Asked for 2024 on 15 March 2024 this gives 3, the running month counting whole; for 2023 it
// gives 12.
int DivisorMedia(const QString& ano, const QDate& hoje) { return ano.toInt() == hoje.year() ? hoje.month() : 12; }

QString SqlPerformanceAnual(const Contexto& c, const QString& ano)
{
    CondicoesSql w;
    w.compara(u"VIEWSFCOPRES.EMPRESA"_s, u"="_s, c.gEmpresa)
        .compara(u"VIEWSFCOPRES.UNIDADE"_s, u"="_s, c.gUnidade)
        .compara(u"VIEWSFCOPRES.ANOMES"_s, u">="_s, ano + u"01"_s)
        .compara(u"VIEWSFCOPRES.ANOMES"_s, u"<="_s, ano + u"12"_s);
    // Position 2 is the description: sorting by it first puts codes that share one next to each
    // other.
    return u"SELECT VIEWSFCOPRES.STATUS AS xParam1, VIEWSFCOPRES.DESCSTATUS AS xParam, VIEWSFCOPRES.ANOMES AS xPeriodo, "
                          "SUM(VIEWSFCOPRES.QUANTIDADE) AS QUANTIDADE FROM VIEWSFCOPRES"_s +
           w.where() +
           u" GROUP BY VIEWSFCOPRES.STATUS, VIEWSFCOPRES.DESCSTATUS, VIEWSFCOPRES.ANOMES ORDER BY 2, 1, 3"_s;
}

QVector<LinhaPerformance> PerformanceAnual(Contexto& c, const QString& ano)
{
    QVector<LinhaPerformance> r;
    for (auto rs = c.bd().consulta(SqlPerformanceAnual(c, ano)); !rs.eof(); rs.proximo()) {
        const QString descricao = SemBrancosFim(rs.texto(u"xParam"_s));
        if (r.isEmpty() || r.last().descricao != descricao)
            r << LinhaPerformance{descricao, {}, 0};
        // "202405" gives 5, stored at index 4.
        const int mes = rs.texto(u"xPeriodo"_s).mid(4, 2).toInt();
        const double v = ConverteNumero(c, rs.campo(u"QUANTIDADE"_s));
        // Added rather than assigned, because a second code with the same description can bring
        // the same month again.
        if (mes >= 1 && mes <= 12)
            r.last().meses[mes - 1] += v;
        r.last().total += v;
    }
    return r;
}

QString SqlAnosPerformance(const Contexto& c)
{
    return u"SELECT DISTINCT SUBSTR(ANOMES, 1, 4) AS CODIGO, ' ' AS NOME FROM VIEWSFCOPRES WHERE EMPRESA = "_s +
           SqlTexto(c.gEmpresa) + u" AND UNIDADE = "_s + SqlTexto(c.gUnidade) + u" ORDER BY 1 DESC"_s;
}

} // namespace qor::sfc
