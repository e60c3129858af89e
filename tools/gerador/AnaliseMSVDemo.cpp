/*
 * Picks up to four open deliveries and rewrites the needs of their events, so that the analysis
 * finds deliveries in different states. The keys are read first and the updates follow, in the
 * same order, because a delivery's position in the list decides what happens to it. It opens and
 * confirms no transaction of its own.
 */
#include "tools/gerador/AnaliseMSVDemo.h"

#include "common/base/Sql.h"
#include "platform/Db.h"

#include <QStringList>
#include <QVector>

namespace qor::gerador {

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }

// The events of a delivery: its company, unit, application, product, revision, contractual date
// and priority.
const char* const kEventosDaEntrega =
    " WHERE PLNAEVEN.AEVEN_EMPRESA = VNDAMSET.AMSET_EMPRESA AND PLNAEVEN.AEVEN_UNIDADE = VNDAMSET.AMSET_UNIDADE"
    " AND PLNAEVEN.AEVEN_APLICACAO = VNDAMSET.AMSET_APLICACAO AND PLNAEVEN.AEVEN_PRODUTO = VNDAMSET.AMSET_PRODUTO"
    " AND PLNAEVEN.AEVEN_REV_PRODUTO = VNDAMSET.AMSET_REV AND PLNAEVEN.AEVEN_DAT_ENT_P = VNDAMSET.AMSET_ENTRE_CONT"
    " AND PLNAEVEN.AEVEN_PRIORIDADE = VNDAMSET.AMSET_PRIORIDADE";

} // namespace

void AnaliseMSVDaDemonstracao(plat::BancoDados& bd)
{
    QVector<QStringList> entregas;
    // The order decides which deliveries are taken and which is fourth; product, application, date
    // and priority settle ties on the planned date. The five columns read are the ones that, with
    // the fixed company and unit, identify a delivery's events.
    for (auto rs = bd.consulta(L("SELECT VNDAMSET.AMSET_APLICACAO, VNDAMSET.AMSET_PRODUTO, VNDAMSET.AMSET_REV,"
                                 " VNDAMSET.AMSET_ENTRE_CONT, VNDAMSET.AMSET_PRIORIDADE FROM VNDAMSET"
                                 " WHERE VNDAMSET.AMSET_EMPRESA = '01' AND VNDAMSET.AMSET_UNIDADE = ") +
                               SqlTexto(L("UN01"), 8) +
                               L(" AND VNDAMSET.AMSET_FLAGS <> 'F' AND VNDAMSET.AMSET_FLAGS <> 'E'"
                                 " AND VNDAMSET.AMSET_QTD_ENC > VNDAMSET.AMSET_QTD_ENTREGUE"
                                 " AND EXISTS (SELECT 1 FROM VNDADFIT WHERE VNDADFIT.ADFIT_COD_ITEM = VNDAMSET.AMSET_PRODUTO)"
                                 " AND EXISTS (SELECT 1 FROM PLNAEVEN") +
                               L(kEventosDaEntrega) +
                               L(") ORDER BY VNDAMSET.AMSET_ENTREG_PREV, VNDAMSET.AMSET_PRODUTO, VNDAMSET.AMSET_APLICACAO,"
                                 " VNDAMSET.AMSET_ENTRE_CONT, VNDAMSET.AMSET_PRIORIDADE"));
         !rs.eof() && entregas.size() < 4; rs.proximo())
        entregas.append({rs.texto(0), rs.texto(1), rs.texto(2), rs.texto(3), rs.texto(4)});
    for (int i = 0; i < entregas.size(); ++i) {
        const QStringList& e = entregas[i];
        // The column names carry no table prefix, so the same text serves both the UPDATE and the
        // subquery that looks for the highest event number.
        const QString chave = L(" WHERE AEVEN_EMPRESA = '01' AND AEVEN_UNIDADE = ") + SqlTexto(L("UN01"), 8) +
                              L(" AND AEVEN_APLICACAO = ") + SqlTexto(e[0]) + L(" AND AEVEN_PRODUTO = ") + SqlTexto(e[1]) +
                              L(" AND AEVEN_REV_PRODUTO = ") + SqlTexto(e[2]) + L(" AND AEVEN_DAT_ENT_P = ") +
                              SqlTexto(e[3]) + L(" AND AEVEN_PRIORIDADE = ") + SqlTexto(e[4]);
        // This runs for the fourth delivery as well. Its events must all be at zero before one
        // gets a need again, or its other events would keep theirs.
        bd.executa(L("UPDATE PLNAEVEN SET AEVEN_QTD_NEC = 0") + chave);
        // Index 3 is the fourth delivery: of its events, the one with the highest number gets a
        // need of 5. With fewer than four deliveries found, this step never runs.
        if (i == 3)
            bd.executa(L("UPDATE PLNAEVEN SET AEVEN_PROCEDENCIA = 'C', AEVEN_QTD_NEC = 5") + chave +
                       L(" AND AEVEN_NUM_EVENTO = (SELECT MAX(AEVEN_NUM_EVENTO) FROM PLNAEVEN") + chave + L(")"));
    }
}

} // namespace qor::gerador
