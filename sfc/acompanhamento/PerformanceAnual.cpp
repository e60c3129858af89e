#include "sfc/acompanhamento/PerformanceAnual.h"

#include "common/base/Numeros.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "platform/Db.h"

namespace qor::sfc {

int DivisorMedia(const QString& ano, const QDate& hoje) { return ano.toInt() == hoje.year() ? hoje.month() : 12; }

QString SqlPerformanceAnual(const Contexto& c, const QString& ano)
{
    CondicoesSql w;
    w.compara(QStringLiteral("VIEWSFCOPRES.EMPRESA"), QStringLiteral("="), c.gEmpresa)
        .compara(QStringLiteral("VIEWSFCOPRES.UNIDADE"), QStringLiteral("="), c.gUnidade)
        .compara(QStringLiteral("VIEWSFCOPRES.ANOMES"), QStringLiteral(">="), ano + QStringLiteral("01"))
        .compara(QStringLiteral("VIEWSFCOPRES.ANOMES"), QStringLiteral("<="), ano + QStringLiteral("12"));
    return QStringLiteral("SELECT VIEWSFCOPRES.STATUS AS xParam1, VIEWSFCOPRES.DESCSTATUS AS xParam, VIEWSFCOPRES.ANOMES AS xPeriodo, "
                          "SUM(VIEWSFCOPRES.QUANTIDADE) AS QUANTIDADE FROM VIEWSFCOPRES") +
           w.where() +
           QStringLiteral(" GROUP BY VIEWSFCOPRES.STATUS, VIEWSFCOPRES.DESCSTATUS, VIEWSFCOPRES.ANOMES ORDER BY 2, 1, 3");
}

QVector<LinhaPerformance> PerformanceAnual(Contexto& c, const QString& ano)
{
    QVector<LinhaPerformance> r;
    for (auto rs = c.bd().consulta(SqlPerformanceAnual(c, ano)); !rs.eof(); rs.proximo()) {
        const QString descricao = SemBrancosFim(rs.texto(QStringLiteral("xParam")));
        if (r.isEmpty() || r.last().descricao != descricao)
            r << LinhaPerformance{descricao, {}, 0};
        const int mes = rs.texto(QStringLiteral("xPeriodo")).mid(4, 2).toInt();
        const double v = ConverteNumero(c, rs.campo(QStringLiteral("QUANTIDADE")));
        if (mes >= 1 && mes <= 12)
            r.last().meses[mes - 1] += v;
        r.last().total += v;
    }
    return r;
}

QString SqlAnosPerformance(const Contexto& c)
{
    return QStringLiteral("SELECT DISTINCT SUBSTR(ANOMES, 1, 4) AS CODIGO, ' ' AS NOME FROM VIEWSFCOPRES WHERE EMPRESA = ") +
           SqlTexto(c.gEmpresa) + QStringLiteral(" AND UNIDADE = ") + SqlTexto(c.gUnidade) + QStringLiteral(" ORDER BY 1 DESC");
}

} // namespace qor::sfc
