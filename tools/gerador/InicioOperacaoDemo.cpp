/*
 * Takes up to three open orders from one query and deletes their rows in INFOOPFO: all rows for
 * the first two, the last operation's row for the third. The orders are collected first, and the
 * deletes start once the result is closed. Everything sits in one Transacao, confirmed at the end.
 */
#include "tools/gerador/InicioOperacaoDemo.h"

#include "common/base/Sql.h"
#include "platform/Db.h"

#include <QStringList>

namespace qor::gerador {

namespace {

QString L(const char* s) { return QString::fromUtf8(s); }

// The open, not released orders of company 01 with quantity left, of a sequenced product, with
// their number of operations, newest first.
const char* const kOrdensSequenciadas =
    "SELECT AOPSF_NUM_OP, (SELECT COUNT(*) FROM CPRAOPFO WHERE AOPFO_EMPRESA = AOPSF_EMPRESA"
    " AND AOPFO_UNIDADE = AOPSF_UNIDADE AND AOPFO_NUM_OP = AOPSF_NUM_OP) FROM CPRAOPSF WHERE AOPSF_EMPRESA = '01'"
    " AND AOPSF_DATA_ENC = '00000000' AND AOPSF_DATA_TER = '00000000' AND AOPSF_DATA_EFET = '00000000'"
    " AND AOPSF_QTD_FABRICAR - AOPSF_QTD_FABRICAD > 0"
    " AND EXISTS (SELECT 1 FROM CPRASQPR WHERE ASQPR_COD_ITEM = AOPSF_COD_ITEM)"
    " AND NOT EXISTS (SELECT 1 FROM GERAOPMPS WHERE CODIGOEMP = AOPSF_EMPRESA AND CODIGOUNIDADE = AOPSF_UNIDADE"
    " AND OP = AOPSF_NUM_OP AND OPORIGEM <> OP)"
    " ORDER BY AOPSF_NUM_OP DESC";

} // namespace

void InicioOperacaoDaDemonstracao(plat::BancoDados& bd)
{
    plat::Transacao t(bd);
    QStringList semLimites;
    QString semUltimo;
    for (auto rs = bd.consulta(L(kOrdensSequenciadas)); !rs.eof(); rs.proximo()) {
        // The first two orders are taken whatever their number of operations. With counts 1, 3, 1
        // and 4, the first two lose every row, the third is passed over and the fourth becomes
        // semUltimo.
        if (semLimites.size() < 2)
            semLimites << rs.texto(0);
        else if (rs.campo(1).toInt() > 1) {
            semUltimo = rs.texto(0);
            break;
        }
    }
    for (const QString& op : semLimites)
        bd.executa(L("DELETE FROM INFOOPFO WHERE CODIGOEMP = '01' AND OP = ") + SqlTexto(op));
    // MAX looks at the limit rows, not the order's operations; an order without limit rows gives
    // NULL, which matches nothing.
    if (!semUltimo.isEmpty())
        bd.executa(L("DELETE FROM INFOOPFO WHERE CODIGOEMP = '01' AND OP = ") + SqlTexto(semUltimo) +
                   L(" AND OPERACAO = (SELECT MAX(OPERACAO) FROM INFOOPFO WHERE CODIGOEMP = '01' AND OP = ") +
                   SqlTexto(semUltimo) + L(")"));
    t.confirma();
}

} // namespace qor::gerador
