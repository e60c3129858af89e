/*
 * Prepares purchasing data on a written plant: buyers, open orders, date change requests, one
 * approved requisition and the monthly statistics. Up to three items with open instalments are
 * chosen, and an item's place in that list decides which change its order gets. The requisition
 * part follows and does not depend on the orders changed. Each part is passed over when its query
 * finds nothing, and the whole is confirmed as one transaction.
 */
#include "tools/gerador/Demonstracao.h"

#include "common/base/Contexto.h"
#include "common/base/Sql.h"
#include "schema/Esquema.h"

#include <QDateTime>

using namespace Qt::Literals::StringLiterals;

namespace qor::gerador {

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }

// The first weekday at or after the date.
QDate DiaUtil(QDate d)
{
    // Qt numbers Monday as 1 and Sunday as 7, so a Saturday moves two days and a Sunday one, both
    // to Monday. An invalid date has day 0 and is returned as it is.
    while (d.dayOfWeek() > 5)
        d = d.addDays(1);
    return d;
}

QString D8(const QDate& d) { return d.toString(u"yyyyMMdd"_s); }

// The bought items with an open purchase-order instalment, most instalments first.
QStringList ItensComCompras(plat::BancoDados& bd)
{
    // The count is of open instalments, not of orders, and the item code settles ties. An
    // instalment is open when neither it nor its order has a closing date and more was ordered
    // than received. Fewer than three items may come back.
    QStringList r;
    for (auto rs = bd.consulta(L("SELECT AOCIT_ITEM, COUNT(*) FROM SUPAOCIT, SUPAOCPC, SUPAOCCD"
                                 " WHERE AOCPC_EMPRESA = AOCIT_EMPRESA AND AOCPC_UNIDADE = AOCIT_UNIDADE"
                                 " AND AOCPC_TIPO_OC = AOCIT_TIPO_OC AND AOCPC_OC = AOCIT_OC"
                                 " AND AOCPC_LINHA_OC = AOCIT_LINHA_OC AND AOCPC_DATA_FECH = '00000000'"
                                 " AND AOCPC_QNT_ENC > AOCPC_QNT_REC AND AOCCD_EMPRESA = AOCIT_EMPRESA"
                                 " AND AOCCD_UNIDADE = AOCIT_UNIDADE AND AOCCD_TIPO_OC = AOCIT_TIPO_OC"
                                 " AND AOCCD_OC = AOCIT_OC AND AOCCD_DATA_FECHA = '00000000'"
                                 " GROUP BY AOCIT_ITEM ORDER BY 2 DESC, 1"));
         !rs.eof() && r.size() < 3; rs.proximo())
        r << rs.texto(0);
    return r;
}

QString CondicaoItem(const QString& item)
{
    // The text starts at WHERE and expects SUPAOCIT and SUPAOCCD in the caller's FROM. It checks
    // that the order is open but not its instalments, so the caller still has to look for one.
    return L(" WHERE AOCIT_ITEM = ") + SqlTexto(item, 16) + L(" AND AOCCD_EMPRESA = AOCIT_EMPRESA AND AOCCD_UNIDADE = AOCIT_UNIDADE"
                                                             " AND AOCCD_TIPO_OC = AOCIT_TIPO_OC AND AOCCD_OC = AOCIT_OC"
                                                             " AND AOCCD_DATA_FECHA = '00000000'");
}

} // namespace

void ComprasDaDemonstracao(plat::BancoDados& bd, const QDate& hoje)
{
    Contexto c;
    // The context is made only for SqlDataHora, which is given it along with each date and time;
    // the kind of database is the one field set here.
    c.gTipoBanco = esquema::tipoBanco(esquema::motorDaConexao(bd.stringConexao()));
    plat::Transacao t(bd);
    // There is no condition, so every row gets the same requester.
    bd.executa(L("UPDATE GRLAPPLN SET REQUISITANTE = 'PCP'"));
    // A buyer whose people row has no e-mail address.
    bd.executa(L("INSERT INTO GRLATABS (ATABS_TABELA, ATABS_CODIGO_ALFA, ATABS_DESCRICAO, ATABS_DESC_ABREV) VALUES "
                 "('CMPR', 'JORGE', 'Jorge Prado', 'Jorge')"));

    // The open orders of three items: one line in stock units at 0.5 per purchase unit (with
    // the requests on its first instalment), one with no conversion factor (not listed), one
    // bought by the buyer without an address.
    const QStringList itens = ItensComCompras(bd);
    // Completed by CondicaoItem and an ORDER BY on columns 2 and 3, the order number and the line,
    // so each item is represented by the first line of its lowest order.
    const QString ocs = L("SELECT AOCIT_TIPO_OC, AOCIT_OC, AOCIT_LINHA_OC FROM SUPAOCIT, SUPAOCCD");
    // The index is the role: 0 gets the factor of 0.5 and the requests, 1 loses its factor, and 2
    // changes buyer. With only two items found, no order goes to the new buyer.
    for (int i = 0; i < itens.size(); ++i) {
        auto rs = bd.consulta(ocs + CondicaoItem(itens[i]) + L(" ORDER BY 2, 3"));
        if (rs.eof())
            continue;
        const QString tipo = rs.texto(0), oc = rs.texto(1), linha = rs.texto(2);
        const QString chave = L(" WHERE AOCIT_TIPO_OC = ") + SqlTexto(tipo) + L(" AND AOCIT_OC = ") + SqlTexto(oc) +
                              L(" AND AOCIT_LINHA_OC = ") + SqlTexto(linha);
        if (i == 0) {
            bd.executa(L("UPDATE SUPAOCIT SET AOCIT_FCNV_CMP_EST = 0.5") + chave);
            // Sorted by instalment number, so the first row is the lowest one not closed. The
            // order's buyer is read along with it to be copied into the requests.
            auto pc = bd.consulta(L("SELECT AOCPC_PARCELA, AOCPC_DATA_CONT, AOCCD_COMPRADOR FROM SUPAOCPC, SUPAOCCD"
                                    " WHERE AOCPC_TIPO_OC = ") +
                                  SqlTexto(tipo) + L(" AND AOCPC_OC = ") + SqlTexto(oc) + L(" AND AOCPC_LINHA_OC = ") +
                                  SqlTexto(linha) +
                                  L(" AND AOCPC_DATA_FECH = '00000000' AND AOCCD_TIPO_OC = AOCPC_TIPO_OC"
                                    " AND AOCCD_OC = AOCPC_OC ORDER BY 1"));
            // Only the requests are skipped; the factor set above stays.
            if (pc.eof())
                continue;
            const QString parcela = pc.texto(0), contratual = pc.texto(1).trimmed(), comprador = pc.texto(2);
            const QDate cont = QDate::fromString(contratual, u"yyyyMMdd"_s);
            // `dias` is added to the instalment's contractual date and the result moved off a
            // weekend, while `registro` counts from today and is negative for the past.
            struct Pedido {
                int dias;
                int registro;
                bool concluida;
                const char* obs;
            };
            const Pedido pedidos[] = {{3, -6, true, "Antecipar: a linha de montagem precisa do lote antes."},
                                      {7, -2, false, "Adiar uma semana: o cliente mudou a entrega."}};
            for (const Pedido& p : pedidos) {
                // The same moment serves as the request date and the registration date. With
                // `registro` at -6 the request dates from six days ago at 09:30, and being
                // concluded it was closed five days ago at 14:00.
                const QString registro = QDateTime(hoje.addDays(p.registro), QTime(9, 30)).toString(L("ddMMyyyyHHmmss"));
                const QString conclusao =
                    p.concluida ? SqlDataHora(c, QDateTime(hoje.addDays(p.registro + 1), QTime(14, 0)).toString(L("ddMMyyyyHHmmss")))
                                : L("NULL");
                // The company and unit are literals in the text, and the 15 values of the list
                // must follow the order of the remaining 15 columns. An open request has an
                // unquoted NULL as its conclusion date and an empty text for who concluded it.
                bd.executa(L("INSERT INTO RegAltOC (CodigoEmp, CodigoUnidade, TipoOC, OC, Linha, Parcela, DataContAnt, "
                             "DataContAtu, Planejador, Comprador, Observacao, DataSolicita, MatriculaSol, DataConclusao, "
                             "MatriculaCon, DataRegistro, MatriculaReg) VALUES ('01', 'UN01', ") +
                           QStringList{SqlTexto(tipo), SqlTexto(oc), SqlTexto(linha), SqlTexto(parcela), SqlTexto(contratual),
                                       SqlTexto(D8(DiaUtil(cont.addDays(p.dias)))), SqlTexto(L("PAULO")),
                                       SqlTexto(comprador), SqlTexto(QString::fromUtf8(p.obs), 1000),
                                       SqlDataHora(c, registro), SqlTexto(L("DEMO"), 15), conclusao,
                                       SqlTexto(p.concluida ? L("CARLOS") : QString(), 15), SqlDataHora(c, registro),
                                       SqlTexto(L("DEMO"), 15)}
                               .join(L(", ")) +
                           L(")"));
            }
        } else if (i == 1) {
            bd.executa(L("UPDATE SUPAOCIT SET AOCIT_FCNV_CMP_EST = 0") + chave);
        } else {
            // The buyer is a field of the order and not of the line, so all the lines of this
            // order change buyer. Requests written earlier keep the buyer read at that time.
            bd.executa(L("UPDATE SUPAOCCD SET AOCCD_COMPRADOR = 'JORGE' WHERE AOCCD_TIPO_OC = ") + SqlTexto(tipo) +
                       L(" AND AOCCD_OC = ") + SqlTexto(oc));
        }
    }

    // The earliest open requisition free for change is approved by CARLOS, whose monthly totals
    // and the item's cost components are there to give back.
    auto rc = bd.consulta(L("SELECT ARCCD_RC, ARCCD_COD_ITEM, ARCPC_DATA_NEC FROM SUPARCCD, SUPARCPC"
                            " WHERE ARCPC_EMPRESA = ARCCD_EMPRESA AND ARCPC_UNIDADE = ARCCD_UNIDADE AND ARCPC_RC = ARCCD_RC"
                            " AND ARCPC_QNT_REQ > ARCPC_QNT_ATENDIDA"
                            " AND NOT EXISTS (SELECT 1 FROM SUPAOCIT WHERE AOCIT_RC = ARCCD_RC)"
                            " AND NOT EXISTS (SELECT 1 FROM SUPACOLE WHERE ACOLE_RC = ARCCD_RC)"
                            " AND ARCPC_DATA_NEC > ") +
                          SqlTexto(D8(hoje)) + L(" ORDER BY 3, 1"));
    // The rows are sorted by date needed and then by number, so the first is the one to approve.
    // Without any, the totals and costs are left out and the statistics are still written.
    if (!rc.eof()) {
        const QString numero = rc.texto(0), item = rc.texto(1), necessidade = rc.texto(2).trimmed();
        bd.executa(L("UPDATE SUPARCCD SET ARCCD_MATR_EFET = 'CARLOS', ARCCD_DATA_EFET = ") + SqlTexto(D8(hoje.addDays(-2))) +
                   L(" WHERE ARCCD_RC = ") + SqlTexto(numero));
        // Totals are written for the month of need and the two after it. The year comes from the
        // computed date, so a need in November gives November, December and January of the next
        // year.
        for (int m = 0; m < 3; ++m) {
            // Each month is counted from the original date and not from the previous result, so a
            // day 31 shortened in one month does not carry over to the next.
            const QDate mes = QDate::fromString(necessidade, u"yyyyMMdd"_s).addMonths(m);
            bd.executa(L("INSERT INTO SUPALIAP (ALIAP_MATRICULA, ALIAP_ANO, ALIAP_MES, ALIAP_APROV_RC_01, ALIAP_APROV_RC_02, "
                         "ALIAP_APROV_RC_03) VALUES ('CARLOS', ") +
                       SqlTexto(mes.toString(L("yyyy"))) + L(", ") + SqlTexto(mes.toString(L("MM"))) +
                       L(", 25000.00, 8000.00, 3000.00)"));
        }
        // The values are three sets of the same eight components, in the order of the columns.
        // They add up to 1670, 1590 and 1805, so the three sets can be told apart in a result.
        bd.executa(L("INSERT INTO CSTACITM (ACITM_EMPRESA, ACITM_UNIDADE, ACITM_COD_ITEM, ACITM_VALOR_MAP_01, "
                     "ACITM_VALOR_MOD_01, ACITM_VALOR_CIF_01, ACITM_VALOR_BEN_01, ACITM_VALOR_CEP_01, ACITM_VALOR_CEI_01, "
                     "ACITM_VALOR_CGQ_01, ACITM_VALOR_DBD_01, ACITM_VALOR_MAP_02, ACITM_VALOR_MOD_02, ACITM_VALOR_CIF_02, "
                     "ACITM_VALOR_BEN_02, ACITM_VALOR_CEP_02, ACITM_VALOR_CEI_02, ACITM_VALOR_CGQ_02, ACITM_VALOR_DBD_02, "
                     "ACITM_VALOR_MAP_03, ACITM_VALOR_MOD_03, ACITM_VALOR_CIF_03, ACITM_VALOR_BEN_03, ACITM_VALOR_CEP_03, "
                     "ACITM_VALOR_CEI_03, ACITM_VALOR_CGQ_03, ACITM_VALOR_DBD_03) VALUES ('01', 'UN01', ") +
                   SqlTexto(item, 16) +
                   L(", 1200, 300, 150, 0, 0, 0, 20, 0, 1150, 280, 140, 0, 0, 0, 20, 0, 1300, 320, 160, 0, 0, 0, 25, 0)"));
    }

    // The monthly statistics of the requisitions there: each instalment counted as issued.
    bd.executa(L("INSERT INTO SUPARCEC (ARCEC_EMPRESA, ARCEC_UNIDADE, ARCEC_ANO, ARCEC_MES, ARCEC_COMPRADOR, "
                 "ARCEC_REQUISITANTE, ARCEC_COMMC_CODE, ARCEC_APLICACAO, ARCEC_EMITIDO, ARCEC_ATENDIDO, ARCEC_EFET_CANC, "
                 "ARCEC_N_EFET_CANC, ARCEC_TMP_ABERTO, ARCEC_TMP_ATENDIDO) "
                 "SELECT ARCCD_EMPRESA, ARCCD_UNIDADE, SUBSTR(ARCPC_DATA_NEC, 1, 4), SUBSTR(ARCPC_DATA_NEC, 5, 2), "
                 "ARCCD_COMPRADOR, ARCCD_REQUISITANTE, AITCD_COMMC_CODE, ARCCD_APLICACAO, COUNT(*), "
                 "SUM(CASE WHEN ARCPC_QNT_ATENDIDA >= ARCPC_QNT_REQ THEN 1 ELSE 0 END), 0, 0, 0, 0 "
                 "FROM SUPARCCD, SUPARCPC, ENGAITCD WHERE ARCPC_EMPRESA = ARCCD_EMPRESA AND ARCPC_UNIDADE = ARCCD_UNIDADE "
                 "AND ARCPC_RC = ARCCD_RC AND AITCD_COD_ITEM = ARCCD_COD_ITEM "
                 "GROUP BY ARCCD_EMPRESA, ARCCD_UNIDADE, SUBSTR(ARCPC_DATA_NEC, 1, 4), SUBSTR(ARCPC_DATA_NEC, 5, 2), "
                 "ARCCD_COMPRADOR, ARCCD_REQUISITANTE, AITCD_COMMC_CODE, ARCCD_APLICACAO"));
    // Reached also when items or requisitions were not found, so whatever parts did apply are
    // confirmed together.
    t.confirma();
}

} // namespace qor::gerador
