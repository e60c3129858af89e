/*
 * Reads an open order with its product's lot sizes, judges a new quantity, and writes it to the
 * order and its allocations. ConfereQuantidade needs no database query and keeps a refusal apart
 * from mere warnings. AlteraQuantidadeOP does not repeat that check, so callers make it first, but
 * it does test again that the order is open.
 */
#include "sfc/manutencao/QuantidadeOP.h"

#include "common/base/Numeros.h"
#include "common/base/Sql.h"
#include "platform/Db.h"
#include "sfc/manutencao/ConsultasOrdens.h"

using namespace Qt::Literals::StringLiterals;

namespace qor::ManutencaoOP {

namespace {

// The order of the company and unit, open.
QString OrdemAberta(const Contexto& c, const QString& op)
{
    return u" WHERE AOPSF_EMPRESA = "_s + SqlTexto(c.gEmpresa) + u" AND AOPSF_UNIDADE = "_s +
           SqlTexto(c.gUnidade) + u" AND AOPSF_NUM_OP = "_s + SqlTexto(op, kLargOP) +
           u" AND AOPSF_DATA_TER = '00000000' AND AOPSF_DATA_ENC = '00000000' AND AOPSF_DATA_EFET = '00000000'"_s;
}

} // namespace

// An empty result means that the order is not open. A product without an ADMAPEST row still gives
// a result, with the lot sizes LotesProduto starts with.
std::optional<LotesProduto> LeOrdemAberta(Contexto& c, const QString& op, const QString& produto)
{
    {
        auto rs = c.bd().consulta(u"SELECT AOPSF_NUM_OP FROM CPRAOPSF"_s + OrdemAberta(c, op));
        if (rs.eof())
            return std::nullopt;
    }
    LotesProduto l;
    auto rs = c.bd().consulta(u"SELECT APEST_LT_ECONOMICO, APEST_LOTE_MAXIMO, APEST_PED_MULTIPLO FROM ADMAPEST"
                                             " WHERE APEST_EMPRESA = "_s +
                              SqlTexto(c.gEmpresa) + u" AND APEST_UNIDADE = "_s + SqlTexto(c.gUnidade) +
                              u" AND APEST_COD_ITEM = "_s + SqlTexto(produto, kLargItem));
    if (!rs.eof()) {
        l.economico = ConverteNumero(c, rs.campo(0));
        l.maximo = ConverteNumero(c, rs.campo(1));
        l.multiplo = ConverteNumero(c, rs.campo(2));
    }
    return l;
}

// Equality is tested before the range, so entering 0 for an order already at 0 gives the "equal"
// message. Accepted values lie strictly between 0 and 999999999.
ConferenciaQuantidade ConfereQuantidade(std::optional<double> nova, double atual, const LotesProduto& lotes)
{
    ConferenciaQuantidade r;
    if (!nova)
        r.recusa = kMsgQtdInvalida;
    else if (*nova == atual)
        r.recusa = kMsgQtdIgual;
    else if (*nova <= 0 || *nova >= 999999999.0)
        r.recusa = kMsgQtdInvalida;
    if (!r.recusa.isEmpty())
        return r;
    // Outside the lot sizes: warnings only (a maximum of 0 warns for every quantity).
    if (*nova < lotes.economico)
        r.avisos << kMsgQtdMenorEconomico;
    if (*nova > lotes.maximo)
        r.avisos << kMsgQtdMaiorMaximo;
    // A multiple of 0 means no test, which also avoids a remainder by zero. With a multiple of 10,
    // 25 warns and 30 does not.
    if (lotes.multiplo != 0 && RestoDecimal(*nova, lotes.multiplo) != 0)
        r.avisos << kMsgQtdNaoMultipla;
    return r;
}

bool AlteraQuantidadeOP(Contexto& c, const QString& op, double quantidade)
{
    plat::Transacao t(c.bd());
    // The same text goes into both updates, so order and allocations are based on one figure.
    const QString q = SqlDecimal(quantidade, 3);
    // No row matches when the order is missing or no longer open; the allocations are then left
    // untouched.
    if (c.bd().executa(u"UPDATE CPRAOPSF SET AOPSF_QTD_FABRICAR = "_s + q + OrdemAberta(c, op)) == 0)
        return false;
    // The quantity per unit of the allocation's line in the structure of the order's product.
    const QString estrutura =
        u" FROM ENGAESTE, CPRAOPSF WHERE AOPSF_EMPRESA = AALOC_EMPRESA AND AOPSF_UNIDADE = AALOC_UNIDADE"
                       " AND AOPSF_NUM_OP = AALOC_NUM_OP AND AESTE_COD_PRODUTO = AOPSF_COD_ITEM"
                       " AND AESTE_REV_PRODUTO = AOPSF_REVISAO AND AESTE_COD_COMP = AALOC_COD_ITEM"
                       " AND AESTE_REV_COMP = AALOC_REVISAO AND AESTE_SEQUENCIA = AALOC_SEQ_MONTAGEM"_s;
    // Each requirement is recalculated from the structure, not scaled from its old value: 2.5 per
    // unit for 40 units gives 100. The EXISTS leaves allocations without a structure line as they
    // are; otherwise the empty subquery would set them to null. The subquery must match a single
    // line per allocation.
    c.bd().executa(u"UPDATE ADMAALOC SET AALOC_QTD_REQ = ROUND((SELECT AESTE_QNT_UTIL"_s + estrutura +
                   u") * "_s + q + u", 3) WHERE AALOC_EMPRESA = "_s + SqlTexto(c.gEmpresa) +
                   u" AND AALOC_UNIDADE = "_s + SqlTexto(c.gUnidade) + u" AND AALOC_NUM_OP = "_s +
                   SqlTexto(op, kLargOP) + u" AND EXISTS (SELECT 1"_s + estrutura + u")"_s);
    t.confirma();
    return true;
}

} // namespace qor::ManutencaoOP
