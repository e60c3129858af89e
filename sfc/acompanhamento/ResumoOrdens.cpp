/*
 * Composes the SQL that counts production orders by situation and the SQL that lists the orders of
 * one situation. Both append the text of CondicaoSituacao, which starts with AND, to a condition
 * such as CondicaoResumoOrdens returns, so a WHERE must already be there. The position, counted
 * from 1, ties each title to its condition.
 */
#include "sfc/acompanhamento/ResumoOrdens.h"

#include "common/base/Sql.h"
#include "sfc/plano/PlanoOrdem.h"

namespace qor::sfc {

namespace {

QString T(const char* s) { return QString::fromUtf8(s); }

// The order must match the cases of CondicaoSituacao: position 4 reads the fourth title.
const char* const kTitulos[kSituacoesOrdens] = {
    "TOTAL OPS ABERTAS",           "TOTAL OPS ABERTAS EM ATRASO", "TOTAL OPS ABERTAS FUTURO",   "TOTAL OPS PROCESSO",
    "TOTAL OPS GERAL A/P",         "OPS NO PROCESSO  ADIANTADAS", "OPS NO PROCESSO NO PRAZO", "OPS NO PROCESSO EM ATRASO",
    "TOTAL OPS ENCERRADAS",        "TOTAL GERAL DE OPS"};

} // namespace

QString TituloSituacao(int posicao)
{
    return posicao >= 1 && posicao <= kSituacoesOrdens ? T(kTitulos[posicao - 1]) : QString();
}

QString CondicaoResumoOrdens(const Contexto& c, const FiltroResumoOrdens& f)
{
    CondicoesSql w;
    // These two comparisons are unconditional, so there is a WHERE for the situation's AND to
    // follow.
    w.compara(T("CPRAOPSF.AOPSF_EMPRESA"), T("="), c.gEmpresa).compara(T("CPRAOPSF.AOPSF_UNIDADE"), T("="), c.gUnidade);
    // The issue month as a range of the whole date: the index on the date serves it.
    if (!f.mesInicial.isEmpty())
        w.compara(T("CPRAOPSF.AOPSF_DATA_EMISSAO"), T(">="), f.mesInicial);
    // As text, 20240399 sorts after each day of March 2024, while a bare 202403 as the lower limit
    // sorts before 20240301.
    if (!f.mesFinal.isEmpty())
        w.compara(T("CPRAOPSF.AOPSF_DATA_EMISSAO"), T("<="), f.mesFinal + T("99"));
    if (!f.aplicacaoInicial.trimmed().isEmpty())
        w.compara(T("CPRAOPSF.AOPSF_APLICACAO"), T(">="), f.aplicacaoInicial);
    // Only a full width of Z counts as no upper limit.
    if (f.aplicacaoFinal != QString(kLargAplicacao, QLatin1Char('Z')))
        w.compara(T("CPRAOPSF.AOPSF_APLICACAO"), T("<="), f.aplicacaoFinal);
    return w.where();
}

QString CondicaoSituacao(int posicao, const QString& referencia)
{
    const QString d = SqlTexto(referencia);
    const QString aberta = T(" AND CPRAOPSF.AOPSF_DATA_EFET = '00000000' AND CPRAOPSF.AOPSF_DATA_ENC = '00000000'"
                             " AND CPRAOPSF.AOPSF_DATA_TER = '00000000'");
    const QString emProcesso = T(" AND CPRAOPSF.AOPSF_DATA_EFET <> '00000000' AND CPRAOPSF.AOPSF_DATA_TER = '00000000'"
                                 " AND CPRAOPSF.AOPSF_DATA_ENC = '00000000'");
    switch (posicao) {
    case 1: return aberta;
    // Positions 2 and 3 split position 1. An open order needed on the reference date itself counts
    // as late here, while one in process on that date falls in 6 or 7, not in 8.
    case 2: return aberta + T(" AND CPRAOPSF.AOPSF_DATA_NEC <= ") + d;
    case 3: return aberta + T(" AND CPRAOPSF.AOPSF_DATA_NEC > ") + d;
    case 4: return emProcesso;
    // Takes in positions 1 and 4 together, since the effectivation date is not tested.
    case 5: return T(" AND CPRAOPSF.AOPSF_DATA_ENC = '00000000' AND CPRAOPSF.AOPSF_DATA_TER = '00000000'");
    case 6: return T(" AND CPRAOPSF.AOPSF_DATA_EFET < CPRAOPSF.AOPSF_DATA_INI AND CPRAOPSF.AOPSF_DATA_NEC >= ") + d + emProcesso;
    case 7: return T(" AND CPRAOPSF.AOPSF_DATA_EFET >= CPRAOPSF.AOPSF_DATA_INI AND CPRAOPSF.AOPSF_DATA_NEC >= ") + d + emProcesso;
    case 8: return T(" AND CPRAOPSF.AOPSF_DATA_NEC < ") + d + emProcesso;
    case 9: return T(" AND CPRAOPSF.AOPSF_DATA_ENC <> '00000000' AND CPRAOPSF.AOPSF_DATA_TER <> '00000000'");
    // The last position, the grand total, comes here and adds no condition.
    default: return {};
    }
}

QString SqlResumoOrdens(const QString& condicao, const QString& referencia)
{
    QStringList partes;
    // Situations overlap, so each needs its own SELECT; a COUNT without GROUP BY returns a row
    // even when no order matches, with total 0.
    for (int p = 1; p <= kSituacoesOrdens; ++p)
        partes << T("SELECT ") + QString::number(p) + T(" AS POSICAO, ") + SqlTexto(TituloSituacao(p)) +
                      T(" AS TITULO, COUNT(*) AS TOTAL FROM CPRAOPSF") + condicao + CondicaoSituacao(p, referencia);
    return partes.join(T(" UNION ALL ")) + T(" ORDER BY 1");
}

// The item by an outer join: an order whose item is missing is listed too, as the count has it.
QString SqlOrdensDaSituacao(const QString& condicao, int posicao, const QString& referencia)
{
    // The condition brings the WHERE, so it has to follow the join; the item's columns are null
    // where the item is missing.
    return T("SELECT CPRAOPSF.AOPSF_NUM_OP AS NUM_OP, CPRAOPSF.AOPSF_COD_ITEM AS COD_ITEM, ENGAITCD.AITCD_DESCRICAO AS DESCITEM,"
             " CPRAOPSF.AOPSF_REVISAO AS REVISAO, CPRAOPSF.AOPSF_APLICACAO AS APLICACAO, CPRAOPSF.AOPSF_DATA_EMISSAO AS EMISSAO,"
             " CPRAOPSF.AOPSF_DATA_EFET AS EFETIVADA, CPRAOPSF.AOPSF_DATA_INI AS INICIO, CPRAOPSF.AOPSF_DATA_NEC AS NECESSIDADE,"
             " ENGAITCD.AITCD_UNID_MEDIDA AS UNID_MEDIDA, CPRAOPSF.AOPSF_QTD_FABRICAR AS QTD_FAB,"
             " CPRAOPSF.AOPSF_QTD_FABRICAD AS QTD_FAD, CPRAOPSF.AOPSF_TIPO_OP AS TIPO_OP FROM CPRAOPSF"
             " LEFT JOIN ENGAITCD ON ENGAITCD.AITCD_COD_ITEM = CPRAOPSF.AOPSF_COD_ITEM") +
           condicao + CondicaoSituacao(posicao, referencia);
}

} // namespace qor::sfc
