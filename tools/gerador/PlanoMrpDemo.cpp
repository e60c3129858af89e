/*
 * Picks one requisition instalment behind an MRP event and writes a purchase order for what it
 * still lacks, as a header, one line and two instalments. The values read by the query go as SQL
 * literals into every insert, so the rows share the same keys and refer back to the requisition.
 */
#include "tools/gerador/PlanoMrpDemo.h"

#include "common/base/Sql.h"
#include "platform/Db.h"

using namespace Qt::Literals::StringLiterals;

namespace qor::gerador {

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }

} // namespace

void PlanoMrpDaDemonstracao(plat::BancoDados& bd, const QDate& hoje)
{
    // The strict comparison of requested with attended quantity keeps the open quantity above
    // zero; the order by event number decides which instalment comes first.
    auto rs = bd.consulta(L("SELECT P.ARCPC_EMPRESA, P.ARCPC_UNIDADE, P.ARCPC_RC, P.ARCPC_PARCELA, D.ARCCD_COD_ITEM, D.ARCCD_UM,"
                            " P.ARCPC_QNT_REQ - P.ARCPC_QNT_ATENDIDA FROM PLNAEVOR O, SUPARCPC P, SUPARCCD D"
                            " WHERE O.AEVOR_TIPO_ORDEM = 'RC' AND P.ARCPC_EMPRESA = O.AEVOR_EMPRESA"
                            " AND P.ARCPC_UNIDADE = O.AEVOR_UNIDADE AND P.ARCPC_RC = O.AEVOR_ORDEM_N"
                            " AND P.ARCPC_PARCELA = O.AEVOR_LINHA_ORDEM AND P.ARCPC_QNT_REQ > P.ARCPC_QNT_ATENDIDA"
                            " AND D.ARCCD_EMPRESA = P.ARCPC_EMPRESA AND D.ARCCD_UNIDADE = P.ARCPC_UNIDADE"
                            " AND D.ARCCD_RC = P.ARCPC_RC ORDER BY O.AEVOR_NUM_EVENTO, P.ARCPC_RC"));
    // Without such an instalment nothing is written.
    if (rs.eof())
        return;
    // Ready-made SQL literals: the statements below join them without adding quotes.
    const QString emp = SqlTexto(rs.texto(0)), uni = SqlTexto(rs.texto(1)), rc = SqlTexto(rs.texto(2)),
                  parcela = SqlTexto(rs.texto(3)), item = SqlTexto(rs.texto(4)), um = SqlTexto(rs.texto(5));
    const double aberta = rs.campo(6).toDouble();
    // Fills two columns, order type and number, wherever it is inserted.
    const QString oc = L("'NO', '9000000001'"), d = SqlTexto(hoje.toString(u"yyyyMMdd"_s));
    bd.executa(L("INSERT INTO SUPAOCCD (AOCCD_EMPRESA, AOCCD_UNIDADE, AOCCD_TIPO_OC, AOCCD_OC, AOCCD_TIPO_FORN, AOCCD_FORN,"
                 " AOCCD_COMPRADOR, AOCCD_DATA_EMISSAO, AOCCD_DATA_AUTO, AOCCD_DATA_FECHA) VALUES (") +
               emp + L(", ") + uni + L(", ") + oc + L(", 'F', '00001', ' ', ") + d + L(", ") + d + L(", '00000000')"));
    // The line carries the requisition number and the instalments below its instalment number;
    // together they lead back to the row chosen above.
    bd.executa(L("INSERT INTO SUPAOCIT (AOCIT_EMPRESA, AOCIT_UNIDADE, AOCIT_TIPO_OC, AOCIT_OC, AOCIT_LINHA_OC, AOCIT_ITEM,"
                 " AOCIT_APLICACAO, AOCIT_RC, AOCIT_UM, AOCIT_FCNV_CMP_EST) VALUES (") +
               emp + L(", ") + uni + L(", ") + oc + L(", '001', ") + item + L(", 'ESTOQUE', ") + rc + L(", ") + um + L(", 1)"));
    // With 30 open, instalment 01 is due in 7 days with 15 ordered, received and accepted; 02 is
    // due in 14 days with 15 ordered and 0 received.
    for (int p = 1; p <= 2; ++p) {
        const QString prev = SqlTexto(hoje.addDays(7 * p).toString(u"yyyyMMdd"_s));
        const QString recebida = p == 1 ? SqlDecimal(aberta / 2, 3) : L("0");
        bd.executa(L("INSERT INTO SUPAOCPC (AOCPC_EMPRESA, AOCPC_UNIDADE, AOCPC_TIPO_OC, AOCPC_OC, AOCPC_LINHA_OC, AOCPC_PARCELA,"
                     " AOCPC_PARCELA_RC, AOCPC_DATA_CONT, AOCPC_DATA_PREV, AOCPC_DATA_NEC, AOCPC_DATA_FECH, AOCPC_QNT_ENC,"
                     " AOCPC_QNT_REC, AOCPC_QNT_ACEITA) VALUES (") +
                   emp + L(", ") + uni + L(", ") + oc + L(", '001', '0") + QString::number(p) + L("', ") + parcela + L(", ") +
                   prev + L(", ") + prev + L(", ") + prev + L(", '00000000', ") + SqlDecimal(aberta / 2, 3) + L(", ") +
                   recebida + L(", ") + recebida + L(")"));
    }
}

} // namespace qor::gerador
