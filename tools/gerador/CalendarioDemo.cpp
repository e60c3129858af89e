/*
 * Builds a work centre, a subcentre and one machine, then gives that machine shifts for the month
 * of the given date by copying days from the production calendar. The codes written first are
 * repeated in the machine's row, so they must stay equal. The calendar days have to exist already,
 * as the last insert only selects from them, and the confirmation is left to the caller.
 */
#include "tools/gerador/CalendarioDemo.h"

#include "common/base/Sql.h"
#include "platform/Db.h"

using namespace Qt::Literals::StringLiterals;

namespace qor::gerador {

namespace {

// Reads the bytes as Latin-1, which is right for plain ASCII only. Accented text, such as the
// subcentre's description, is written as a u""_s literal instead.
QString L(const char* s) { return QString::fromLatin1(s); }

} // namespace

void CalendarioDaDemonstracao(plat::BancoDados& bd, const QDate& hoje)
{
    const QString empresa = SqlTexto(L("01"), 2), unidade = SqlTexto(L("UN01"), 8), maquina = SqlTexto(L("MAF001"));
    bd.executa(L("INSERT INTO GRLACTRB (ACTRB_EMPRESA, ACTRB_CODIGO, ACTRB_DESCRICAO) VALUES (") + empresa + L(", ") +
               SqlTexto(L("QUALIDADE-01"), 15) + L(", ") + SqlTexto(L("Qualidade - setor 01")) + L(")"));
    bd.executa(L("INSERT INTO GRLASBCT (EMPRESA, SUBCENTRO, DESC_SUBCENTRO, ABREV_SUBCENTRO, STATUS_SUBCENTRO, PLANEJADOR)"
                 " VALUES (") +
               empresa + L(", ") + SqlTexto(L("AFERICAO-01"), 15) + L(", ") +
               SqlTexto(u"Aferição de instrumentos - célula 01"_s) + L(", ") + SqlTexto(L("002 AFERICAO")) +
               L(", 'A', 'DEMO')"));
    // This row is what joins the machine to the work centre and subcentre above, through their
    // codes.
    bd.executa(L("INSERT INTO CPRACCTR (ACCTR_EMPRESA, ACCTR_UNIDADE, ACCTR_MAQUINA, ACCTR_CENTRO_TRAB, ACCTR_SUB_CENTRO,"
                 " ACCTR_FATOR_APROV) VALUES (") +
               empresa + L(", ") + unidade + L(", ") + maquina + L(", ") + SqlTexto(L("QUALIDADE-01"), 15) + L(", ") +
               SqlTexto(L("AFERICAO-01"), 15) + L(", 100)"));
    const QDate mes(hoje.year(), hoje.month(), 1);
    const QString de = SqlTexto(mes.toString(u"yyyyMMdd"_s));
    // The last day is found as the day before the first of the next month, which gives 28 or 29 in
    // February without a special case.
    const QString ate = SqlTexto(mes.addMonths(1).addDays(-1).toString(u"yyyyMMdd"_s));
    // Used in the outer query and again in the subquery, so that the first non-production day is
    // looked for in the same month.
    const QString noMes = L(" ACALE_DATA >= ") + de + L(" AND ACALE_DATA <= ") + ate;
    // Each selected calendar day becomes a row that starts and ends on that day. Days with a
    // sequence other than '000' get shift 1 only; of those with '000', just the earliest passes
    // the filter, and it gets shifts 1 and 2. In a month without any '000' day the MIN is NULL and
    // only the production days are written.
    bd.executa(L("INSERT INTO CPRACTCT (ACTCT_EMPRESA, ACTCT_UNIDADE, ACTCT_MAQUINA, ACTCT_DATA_INI, ACTCT_DATA_FIN,"
                 " ACTCT_NUM_TUR_01, ACTCT_NUM_TUR_02, ACTCT_NUM_TUR_03, ACTCT_NUM_TUR_04, ACTCT_NUM_TUR_05,"
                 " ACTCT_NUM_TUR_06, ACTCT_NUM_TUR_07, ACTCT_NUM_TUR_08, ACTCT_NUM_TUR_09) SELECT ") +
               empresa + L(", ") + unidade + L(", ") + maquina +
               L(", ACALE_DATA, ACALE_DATA, 'S', CASE WHEN ACALE_SEQ_PROD = '000' THEN 'S' ELSE 'N' END,"
                 " 'N', 'N', 'N', 'N', 'N', 'N', 'N' FROM CPRACALE WHERE") +
               noMes +
               L(" AND (ACALE_SEQ_PROD <> '000' OR ACALE_DATA = (SELECT MIN(ACALE_DATA) FROM CPRACALE WHERE") + noMes +
               L(" AND ACALE_SEQ_PROD = '000'))"));
}

} // namespace qor::gerador
