/*
 * Runs one of two queries that return the same six columns and turns each row into a text line, so
 * a test can compare the stored summary with a fresh computation as two string lists.
 */
#pragma once
// The demand summary's rows, and the same computed straight from every pair of open delivery
// and routing-demand row, as sorted text lines "subcentre|date|operators|pairs|pairs with
// hours|hours": equal lists are an exact summary.

#include "support/Fixture.h"

#include <QStringList>

namespace qor::teste {

using namespace Qt::Literals::StringLiterals;

inline QStringList LinhasResumo(BancoTeste& t, bool doResumo)
{
    // A null in either quantity makes the difference null, so one test covers both columns. The
    // single arg() call fills both %1 places.
    const QString valida = u"(M.AMSET_QTD_ENC - M.AMSET_QTD_ENTREGUE) IS NOT NULL AND D.EXECUCAO IS NOT NULL"
                                          " AND D.PREPARACAO IS NOT NULL"_s;
    // With 10 ordered, 0 delivered, a lot of 4, run time 0.25 and setup 1.5, a pair gives 10 / 4 *
    // 0.25 + 1.5 = 2.125 hours.
    const QString sql =
        doResumo
            ? u"SELECT SUBCENTRO, DATA, NRO_OPERADOR, LINHAS, VALIDAS, HORAS_EXECUCAO + HORAS_PREPARACAO"
                             " FROM DEMANDAMSVDIA"_s
            : u"SELECT D.SUBCENTRO, M.AMSET_ENTREG_PREV, COALESCE(D.NRO_OPERADOR, ''), COUNT(*),"
                  " SUM(CASE WHEN %1 THEN 1 ELSE 0 END), SUM(CASE WHEN %1 THEN (M.AMSET_QTD_ENC - M.AMSET_QTD_ENTREGUE)"
                  " * 1.0 / D.LOTE_PROD * D.EXECUCAO + D.PREPARACAO ELSE 0 END) FROM VNDAMSET M, DEMANDAMSV D"
                  " WHERE M.AMSET_FLAGS <> 'F' AND M.AMSET_FLAGS <> 'E' AND D.CODIGOEMP = M.AMSET_EMPRESA"
                  " AND D.CODIGOUNIDADE = M.AMSET_UNIDADE AND D.APLICACAO = M.AMSET_APLICACAO"
                  " AND D.PRODUTO = M.AMSET_PRODUTO AND D.REVISAO = M.AMSET_REV AND D.PERIODO = M.AMSET_ENTRE_CONT"
                  " AND D.LOTE_PROD <> 0 AND M.AMSET_ENTREG_PREV IS NOT NULL"
                  " GROUP BY D.SUBCENTRO, M.AMSET_ENTREG_PREV, COALESCE(D.NRO_OPERADOR, '')"_s
                  .arg(valida);
    QStringList r;
    // Six fixed decimals absorb the rounding left by adding the same hours in another order.
    for (auto rs = t.bd().consulta(sql); !rs.eof(); rs.proximo())
        r << QStringList{rs.texto(0).trimmed(), rs.texto(1), rs.texto(2).trimmed(), QString::number(rs.campo(3).toInt()),
                         QString::number(rs.campo(4).toInt()), QString::number(rs.campo(5).toDouble(), 'f', 6)}
                 .join(QLatin1Char('|'));
    // Neither query has an ORDER BY.
    r.sort();
    return r;
}

} // namespace qor::teste
