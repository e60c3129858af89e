/*
 * Adjusts a filled plant around a single subcentre, the one with most demand rows in the ten weeks
 * from the reference day. One shared FROM/WHERE text, demanda, feeds three queries in turn: the
 * subcentre, then a component on it, then a day with capacity. Each result goes as a literal into
 * the updates that follow, so the demand, routing and capacity rows must already be in the
 * database.
 */
#include "tools/gerador/OcupacaoMrpDemo.h"

#include "common/base/Contexto.h"
#include "common/base/Sql.h"
#include "crp/ocupacao/DemandaMrp.h"
#include "platform/Db.h"

using namespace Qt::Literals::StringLiterals;

namespace qor::gerador {

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }
QString D8(const QDate& d) { return d.toString(u"yyyyMMdd"_s); }

} // namespace

void OcupacaoMrpDaDemonstracao(plat::BancoDados& bd, const QDate& hoje)
{
    // SqlEventoAberto() builds its condition from this context, so company and unit are set before
    // the text is put together; the unit is padded to 8.
    Contexto c;
    c.gEmpresa = u"01"_s;
    c.gUnidade = Pad(u"UN01"_s, 8);
    // The routing demand rows of the open events that start in the ten weeks.
    const QString demanda = L(" FROM PLNAEVEN, CPRACALE, DEMANDAMRP WHERE ") + crp::SqlEventoAberto(c) + L(" AND ") +
                            crp::SqlDemandaDoEvento() + L(" AND ACALE_DATA >= ") + SqlTexto(D8(hoje)) +
                            L(" AND ACALE_DATA <= ") + SqlTexto(D8(hoje.addDays(69)));
    // Both ends of the range count, so 0 to 69 days ahead makes 70 days. Equal counts go to the
    // lowest subcentre code, which keeps the choice repeatable.
    auto rs = bd.consulta(L("SELECT DEMANDAMRP.SUBCENTRO") + demanda +
                          L(" GROUP BY DEMANDAMRP.SUBCENTRO ORDER BY COUNT(*) DESC, DEMANDAMRP.SUBCENTRO"));
    if (rs.eof())
        return;
    const QString sub = SqlTexto(rs.texto(0));
    const QString doSub = L(" AND DEMANDAMRP.SUBCENTRO = ") + sub;

    // Lot 0 on a component's operations on the subcentre, in its routing and its demand rows.
    rs = bd.consulta(L("SELECT MIN(DEMANDAMRP.PRODUTO)") + demanda + doSub +
                     L(" AND NOT EXISTS (SELECT 1 FROM VNDAMSET WHERE AMSET_PRODUTO = DEMANDAMRP.PRODUTO)"
                       " AND EXISTS (SELECT 1 FROM ENGAFOSC WHERE AFOSC_COD_ITEM = DEMANDAMRP.PRODUTO"
                       " AND AFOSC_REV_ITEM = DEMANDAMRP.REVISAO AND AFOSC_PRIO_SCT = '00' AND AFOSC_SUBCENTRO <> ") +
                     sub + L(")"));
    // MIN without GROUP BY returns one row even when nothing matches, holding NULL, so eof() alone
    // would not show that no component was found.
    if (!rs.eof() && !rs.campo(0).isNull()) {
        const QString item = SqlTexto(rs.texto(0));
        // Routing and demand rows change together so that they agree on the lot; both updates
        // cover every revision of the item.
        bd.executa(L("UPDATE ENGAFOSC SET AFOSC_LT_PRODUCAO = 0 WHERE AFOSC_COD_ITEM = ") + item +
                   L(" AND AFOSC_PRIO_SCT = '00' AND AFOSC_SUBCENTRO = ") + sub);
        bd.executa(L("UPDATE DEMANDAMRP SET LOTE_PROD = 0 WHERE PRODUTO = ") + item + L(" AND SUBCENTRO = ") + sub);
    }

    // Order hours 4 above the capacity on the first day its events start with capacity there.
    rs = bd.consulta(L("SELECT MIN(ACALE_DATA)") + demanda + doSub +
                     L(" AND EXISTS (SELECT 1 FROM CPRACCMO WHERE ACCMO_TABELA = 'SBCT' AND ACCMO_RECURSO = ") + sub +
                     L(" AND ACCMO_DATA = ACALE_DATA AND ACCMO_TEMPO_CAPAC > 0)"));
    // Without such a day the capacity rows stay as they are, but a lot already set to 0 above
    // remains.
    if (rs.eof() || rs.campo(0).isNull())
        return;
    const QString dia = SqlTexto(rs.texto(0));
    const QString horas = SqlDecimal(4, 2);
    // The subcentre's row goes first because the next update reads its new value. From 0 order
    // hours and a capacity of 16 it becomes 20, and the work centre's row then gains 20.
    bd.executa(L("UPDATE CPRACCMO SET ACCMO_TEMPO_OP = ACCMO_TEMPO_OP + ACCMO_TEMPO_CAPAC + ") + horas +
               L(" WHERE ACCMO_TABELA = 'SBCT' AND ACCMO_RECURSO = ") + sub + L(" AND ACCMO_DATA = ") + dia);
    // The work centre's row sums its subcentres' order hours.
    bd.executa(L("UPDATE CPRACCMO SET ACCMO_TEMPO_OP = ACCMO_TEMPO_OP + (SELECT S.ACCMO_TEMPO_OP FROM CPRACCMO S"
                 " WHERE S.ACCMO_TABELA = 'SBCT' AND S.ACCMO_RECURSO = ") +
               sub + L(" AND S.ACCMO_DATA = ") + dia +
               L(") WHERE ACCMO_TABELA = 'CTRB' AND ACCMO_DATA = ") + dia +
               L(" AND ACCMO_RECURSO IN (SELECT ACCTR_CENTRO_TRAB FROM CPRACCTR WHERE ACCTR_SUB_CENTRO = ") + sub + L(")"));
}

} // namespace qor::gerador
