/*
 * Builds the SQL texts of the order maintenance screens; nothing here runs a statement, so callers
 * execute the returned string and read its columns by alias. The order list and the list of
 * generated orders share one set of conditions and one column block, so a change to either reaches
 * both. The release list and the two pick lists have conditions of their own, with company and
 * unit taken from the context. The last two functions turn raw date and hour fields into what a
 * list row displays.
 */
#include "sfc/manutencao/ConsultasOrdens.h"

#include "common/base/Sql.h"

using namespace Qt::Literals::StringLiterals;

namespace qor::ManutencaoOP {

namespace {

// The quotes are part of the text, so it is pasted into a statement as a finished SQL literal. A
// date column holding eight zeros means the event has not happened.
const QString kZeros = u"'00000000'"_s;

// The received quantity of the order row in scope: its stock receipts other than zero summed.
const QString kRecebida = u"COALESCE((SELECT SUM(AOPTR_QTD_ESTOQUE) FROM CPRAOPTR WHERE AOPTR_EMPRESA = AOPSF_EMPRESA"
    " AND AOPTR_UNIDADE = AOPSF_UNIDADE AND AOPTR_NUM_OP = AOPSF_NUM_OP AND AOPTR_QTD_ESTOQUE <> 0), 0)"_s;

// The column list comes in three pieces that fit only in this order: this one ends in a comma,
// kRecebida supplies a bare expression, and kFimColunas opens with the alias of that expression.
// The names carry no table prefix, so the statement must have CPRAOPSF unaliased and ENGAITCD in
// its FROM.
const QString kColunas = u"AOPSF_NUM_OP AS OP, AOPSF_COD_ITEM AS COD_ITEM, AITCD_DESCRICAO AS DESCITEM, AOPSF_DATA_INI AS DataIni,"
    " AOPSF_HORA_INI AS HoraIni, AOPSF_DATA_NEC AS Necessidade, AOPSF_QTD_FABRICAR AS PRODUZIR, "_s;

const QString kFimColunas = u" AS PRODUZIDA, AOPSF_DATA_EFET AS Processo, AOPSF_DATA_TER AS Encerrada"_s;

// The conditions of the listed orders on the order table named by prefixo ("" or "O.").
CondicoesSql CondicoesLista(const Contexto& c, const FiltroLista& f, const QString& p)
{
    CondicoesSql w;
    w.compara(p + u"AOPSF_EMPRESA"_s, u"="_s, c.gEmpresa).compara(p + u"AOPSF_UNIDADE"_s, u"="_s, c.gUnidade);
    FaixasDaLista(w, f, p);
    // Only one flag set narrows the list by release date. With both set, or with neither, no
    // condition is added and released and unreleased orders are listed alike.
    if (f.abertas && !f.emProcesso)
        w.e(p + u"AOPSF_DATA_EFET = "_s + kZeros);
    else if (f.emProcesso && !f.abertas)
        w.e(p + u"AOPSF_DATA_EFET <> "_s + kZeros);
    // Closing and ending are separate dates, and either one takes the order off the list, so both
    // must still be zeros.
    w.e(p + u"AOPSF_DATA_ENC = "_s + kZeros + u" AND "_s + p +
        u"AOPSF_DATA_TER = "_s + kZeros);
    return w;
}

} // namespace

CondicoesSql& FaixasDaLista(CondicoesSql& w, const FiltroLista& f, const QString& p)
{
    // The bounds are compared as text, which works for dates because the year comes first
    // ("20240131" sorts before "20240201") and for codes only when both sides are padded alike.
    return w.compara(p + u"AOPSF_COD_ITEM"_s, u">="_s, f.itemIni)
        .compara(p + u"AOPSF_COD_ITEM"_s, u"<="_s, f.itemFim)
        .compara(p + u"AOPSF_APLICACAO"_s, u">="_s, f.aplicacaoIni)
        .compara(p + u"AOPSF_APLICACAO"_s, u"<="_s, f.aplicacaoFim)
        .faixa(p + u"AOPSF_DATA_INI"_s, f.inicioIni, f.inicioFim)
        .faixa(p + u"AOPSF_DATA_NEC"_s, f.necessidadeIni, f.necessidadeFim);
}

QString SqlListaOrdens(const Contexto& c, const FiltroLista& f)
{
    CondicoesSql w = CondicoesLista(c, f, QString());
    w.e(u"AOPSF_COD_ITEM = AITCD_COD_ITEM"_s);
    return u"SELECT AOPSF_APLICACAO AS APLICACAO, "_s + kColunas + kRecebida + kFimColunas +
           u" FROM CPRAOPSF, ENGAITCD"_s + w.where() +
           u" ORDER BY AOPSF_DATA_INI, AOPSF_HORA_INI, AOPSF_NUM_OP"_s;
}

QString SqlDerivadas(const Contexto& c, const FiltroLista& f)
{
    // The filters go on the originating order, aliased O inside the subquery, while the unaliased
    // CPRAOPSF outside is the generated order. Without the prefix the two roles could not be told
    // apart by a reader of the statement.
    CondicoesSql origem = CondicoesLista(c, f, u"O."_s);
    origem.e(u"O.AOPSF_COD_ITEM = I.AITCD_COD_ITEM"_s);
    CondicoesSql w;
    // GERAOPMPS links each order to the one its run started from. A row whose OP equals its
    // OPORIGEM is the starting order itself, and is dropped so that it does not appear as its own
    // descendant.
    w.compara(u"G.CODIGOEMP"_s, u"="_s, c.gEmpresa)
        .compara(u"G.CODIGOUNIDADE"_s, u"="_s, c.gUnidade)
        .e(u"G.OP <> G.OPORIGEM AND AOPSF_EMPRESA = G.CODIGOEMP AND AOPSF_UNIDADE = G.CODIGOUNIDADE"
                          " AND AOPSF_NUM_OP = G.OP AND AOPSF_COD_ITEM = AITCD_COD_ITEM"_s)
        .e(u"G.OPORIGEM IN (SELECT O.AOPSF_NUM_OP FROM CPRAOPSF O, ENGAITCD I"_s + origem.where() +
           u")"_s);
    // Sorting by OPORIGEM first keeps the orders of one origin together, so a reader can attach
    // them to their listed order in a single pass.
    return u"SELECT G.OPORIGEM AS OPORIGEM, "_s + kColunas + kRecebida + kFimColunas +
           u" FROM GERAOPMPS G, CPRAOPSF, ENGAITCD"_s + w.where() +
           u" ORDER BY G.OPORIGEM, AOPSF_DATA_INI, AOPSF_HORA_INI, AOPSF_NUM_OP"_s;
}

QString SqlAplicacoesComOP(const Contexto& c)
{
    return u"SELECT DISTINCT AAPLC_CODIGO AS CODIGO, AAPLC_DESCRICAO AS NOME FROM GRLAAPLC"
                          " WHERE EXISTS (SELECT 1 FROM CPRAOPSF WHERE AOPSF_EMPRESA = "_s +
           SqlTexto(c.gEmpresa) + u" AND AOPSF_UNIDADE = "_s + SqlTexto(c.gUnidade) +
           u" AND AOPSF_APLICACAO = AAPLC_CODIGO) ORDER BY 1"_s;
}

// Returns a bare condition, without WHERE or AND, for the caller to join to its own. AOPSF_NUM_OP
// is unqualified and must resolve to the order table of the enclosing statement.
QString SqlOrdensComOperacaoNaFaixa(const Contexto& c, const QString& subcentroIni, const QString& subcentroFim)
{
    // The orders of the range read once (a correlated look per order would walk the subcentre
    // index for every order).
    return u"AOPSF_NUM_OP IN (SELECT AOPFO_NUM_OP FROM CPRAOPFO WHERE AOPFO_EMPRESA = "_s + SqlTexto(c.gEmpresa) +
           u" AND AOPFO_UNIDADE = "_s + SqlTexto(c.gUnidade) + u" AND AOPFO_SUBCENTRO >= "_s +
           SqlTexto(subcentroIni) + u" AND AOPFO_SUBCENTRO <= "_s + SqlTexto(subcentroFim) + u")"_s;
}

QString SqlListaEfetivacao(const Contexto& c, const FiltroEfetivacao& f)
{
    CondicoesSql w;
    // The quantity left must be above zero: 100 to make with 60 made stays with 40, while 100 with
    // 100 made drops out. A stock transaction row of any quantity excludes the order here, unlike
    // kRecebida, which skips rows of zero.
    w.compara(u"AOPSF_EMPRESA"_s, u"="_s, c.gEmpresa)
        .compara(u"AOPSF_UNIDADE"_s, u"="_s, c.gUnidade)
        .compara(u"AOPSF_DATA_INI"_s, u">="_s, f.inicioIni)
        .compara(u"AOPSF_DATA_INI"_s, u"<="_s, f.inicioFim)
        .e(u"AOPSF_COD_ITEM = AITCD_COD_ITEM AND AOPSF_DATA_ENC = '00000000' AND AOPSF_DATA_TER = '00000000'"
                          " AND AOPSF_QTD_FABRICAR - AOPSF_QTD_FABRICAD > 0"_s)
        .e(SqlOrdensComOperacaoNaFaixa(c, f.subcentroIni, f.subcentroFim))
        .e(u"NOT EXISTS (SELECT 1 FROM CSTACALO WHERE ACALO_EMPRESA = AOPSF_EMPRESA"
                          " AND ACALO_UNIDADE = AOPSF_UNIDADE AND ACALO_NUM_OP = AOPSF_NUM_OP)"_s)
        .e(u"NOT EXISTS (SELECT 1 FROM CPRAOPTR WHERE AOPTR_EMPRESA = AOPSF_EMPRESA"
                          " AND AOPTR_UNIDADE = AOPSF_UNIDADE AND AOPTR_NUM_OP = AOPSF_NUM_OP)"_s);
    return u"SELECT AOPSF_NUM_OP AS OP, AITCD_COD_ITEM AS Produto, AITCD_DESCRICAO AS Descricao,"
                          " AOPSF_DATA_INI AS DataIni, AOPSF_HORA_INI AS HoraIni,"
                          " AOPSF_QTD_FABRICAR - AOPSF_QTD_FABRICAD AS Quantidade, AOPSF_DATA_NEC AS Necessidade,"
                          " AOPSF_DATA_EFET AS Efetivacao FROM ENGAITCD, CPRAOPSF"_s +
           w.where() + u" ORDER BY AOPSF_NUM_OP"_s;
}

QString SqlSubcentrosComOP(const Contexto& c)
{
    // The unit is tested on the operations, as the subcentre is matched by company and code only.
    // The join to CPRAOPSF requires the order row to exist, but its state is not tested, so
    // subcentres used only by ended orders are offered too.
    return u"SELECT GRLASBCT.SUBCENTRO AS CODIGO, GRLASBCT.DESC_SUBCENTRO AS NOME FROM GRLASBCT"
                          " WHERE GRLASBCT.EMPRESA = "_s +
           SqlTexto(c.gEmpresa) +
           u" AND EXISTS (SELECT 1 FROM CPRAOPFO, CPRAOPSF WHERE CPRAOPFO.AOPFO_EMPRESA = GRLASBCT.EMPRESA"
                          " AND CPRAOPFO.AOPFO_UNIDADE = "_s +
           SqlTexto(c.gUnidade) +
           u" AND CPRAOPFO.AOPFO_SUBCENTRO = GRLASBCT.SUBCENTRO AND CPRAOPSF.AOPSF_EMPRESA = CPRAOPFO.AOPFO_EMPRESA"
                          " AND CPRAOPSF.AOPSF_UNIDADE = CPRAOPFO.AOPFO_UNIDADE AND CPRAOPSF.AOPSF_NUM_OP = CPRAOPFO.AOPFO_NUM_OP)"
                          " ORDER BY 1"_s;
}

QString StatusOP(const QString& dataEfetivacao, const QString& dataTermino)
{
    auto marcada = [](const QString& d) { return !d.trimmed().isEmpty() && d.trimmed() != QLatin1String("00000000"); };
    // The end date is tested first because an ended order may still carry its release date:
    // released "20240105" and ended "20240110" gives EN, not PR. A blank date counts as unset, the
    // same as zeros.
    if (marcada(dataTermino))
        return u"EN"_s;
    if (marcada(dataEfetivacao))
        return u"PR"_s;
    return u"AB"_s;
}

QString HoraTela(const QString& hora)
{
    // Short input is filled with zeros on the left of each half: "0730000000" gives "07:30", "7"
    // gives "07:00" and an empty text "00:00". Nothing checks that the digits form a real time.
    return hora.left(2).rightJustified(2, QLatin1Char('0')) + QLatin1Char(':') +
           hora.mid(2, 2).rightJustified(2, QLatin1Char('0'));
}

} // namespace qor::ManutencaoOP
