/*
 * Builds the SQL for the planned instalments and its pick lists, and reads the instalments forward
 * in batches with the stock figures of their items. One set of conditions feeds the list, the
 * streamed read and the item statement, so the three agree on which rows belong to a filter.
 * LeituraPlanejamento keeps a cursor, a buffer of rows read ahead and a cache of figures by item;
 * proximas hands out buffered rows and calls leLote when the buffer is used up.
 * CarregaPlanejamento drives the same reader to its end.
 */
#include "slp/planejamento/PlanejamentoPedidos.h"

#include "common/base/Dialeto.h"
#include "common/base/Numeros.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "platform/Db.h"

#include <QSet>

#include <algorithm>

namespace qor::slp {

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// The conditions of the listed instalments (the order header, line and instalment, the item, its
// data and parameters in the unit, its family, the customer and the procedence).
QString Condicoes(const Contexto& c, const FiltroPlanejamento& f)
{
    // The status bounds alone would let 'C' and 'E' through: the default range ' ' to 'Z' covers
    // both, so the two inequalities take them out whatever range is asked for.
    CondicoesSql w;
    w.compara(S("VNDAPECD.APECD_EMPRESA"), S("="), c.gEmpresa)
        .compara(S("VNDAPECD.APECD_UNIDADE"), S("="), c.gUnidade)
        .faixa(S("VNDAPECD.APECD_DATA_CADAST"), f.cadastroInicial, f.cadastroFinal)
        .e(S("VNDAPEIT.APEIT_EMPRESA = VNDAPECD.APECD_EMPRESA AND VNDAPEIT.APEIT_UNIDADE = VNDAPECD.APECD_UNIDADE"
             " AND VNDAPEIT.APEIT_PEDIDO = VNDAPECD.APECD_PEDIDO"))
        .e(S("VNDAPEPC.APEPC_EMPRESA = VNDAPEIT.APEIT_EMPRESA AND VNDAPEPC.APEPC_UNIDADE = VNDAPEIT.APEIT_UNIDADE"
             " AND VNDAPEPC.APEPC_PEDIDO = VNDAPEIT.APEIT_PEDIDO AND VNDAPEPC.APEPC_LINHA = VNDAPEIT.APEIT_LINHA"))
        .compara(S("VNDAPEIT.APEIT_APLICACAO"), S(">="), f.aplicacaoInicial)
        .compara(S("VNDAPEIT.APEIT_APLICACAO"), S("<="), f.aplicacaoFinal)
        .compara(S("VNDAPEPC.APEPC_PRIORIDADE"), S(">="), f.prioridadeInicial)
        .compara(S("VNDAPEPC.APEPC_PRIORIDADE"), S("<="), f.prioridadeFinal)
        .faixa(S("VNDAPEPC.APEPC_DATA_CONTR"), f.entregaInicial, f.entregaFinal)
        .compara(S("VNDAPEPC.APEPC_STATUS"), S(">="), f.statusInicial)
        .compara(S("VNDAPEPC.APEPC_STATUS"), S("<="), f.statusFinal)
        .e(S("VNDAPEPC.APEPC_STATUS <> 'C' AND VNDAPEPC.APEPC_STATUS <> 'E'"))
        .e(S("ENGAITCD.AITCD_COD_ITEM = VNDAPEIT.APEIT_COD_ITEM"));
    // The family table joined here must be the one Familias names in the FROM list for the same
    // flag. If the two disagreed, the statement would refer to a table it does not list.
    if (f.familiaMateriais)
        w.compara(S("ENGAITCD.AITCD_COMMC_CODE"), S(">="), f.familiaInicial)
            .compara(S("ENGAITCD.AITCD_COMMC_CODE"), S("<="), f.familiaFinal)
            .e(S("GRLACOMC.ACOMC_COD_COMC = ENGAITCD.AITCD_COMMC_CODE"));
    else
        w.compara(S("VNDADFIT.ADFIT_FAM_VENDA"), S(">="), f.familiaInicial)
            .compara(S("VNDADFIT.ADFIT_FAM_VENDA"), S("<="), f.familiaFinal)
            .e(S("VNDADFIT.ADFIT_COD_ITEM = VNDAPEIT.APEIT_COD_ITEM"));
    // These joins are all inner: an instalment drops out of the list when its item has no ENGAITDT
    // or ADMAPEST row in the unit, its procedence is not in GRLAPROC or its customer is not in
    // SUPAEMPR.
    w.compara(S("ENGAITDT.AITDT_EMPRESA"), S("="), c.gEmpresa)
        .compara(S("ENGAITDT.AITDT_UNIDADE"), S("="), c.gUnidade)
        .e(S("ENGAITDT.AITDT_COD_ITEM = ENGAITCD.AITCD_COD_ITEM"))
        .compara(S("ENGAITDT.AITDT_PROCEDENCIA"), S(">="), f.procedenciaInicial)
        .compara(S("ENGAITDT.AITDT_PROCEDENCIA"), S("<="), f.procedenciaFinal)
        .e(S("ADMAPEST.APEST_EMPRESA = ENGAITDT.AITDT_EMPRESA AND ADMAPEST.APEST_UNIDADE = ENGAITDT.AITDT_UNIDADE"
             " AND ADMAPEST.APEST_COD_ITEM = ENGAITDT.AITDT_COD_ITEM"))
        .e(S("GRLAPROC.APROC_CODIGO = ENGAITDT.AITDT_PROCEDENCIA"))
        .e(S("SUPAEMPR.AEMPR_TIPO = VNDAPECD.APECD_TIPO_CLI AND SUPAEMPR.AEMPR_CODIGO = VNDAPECD.APECD_CLIENTE"));
    return w.where();
}

// Only one family table enters the statement. Listing both would leave one without a join
// condition and multiply the rows.
QString Familias(const FiltroPlanejamento& f) { return f.familiaMateriais ? S("GRLACOMC") : S("VNDADFIT"); }

// The tables and conditions of the listed instalments.
QString DeOnde(const Contexto& c, const FiltroPlanejamento& f)
{
    return S(" FROM VNDAPEPC, VNDAPEIT, VNDAPECD, ENGAITDT, ENGAITCD, ADMAPEST, ") + Familias(f) +
           S(", SUPAEMPR, GRLAPROC") + Condicoes(c, f);
}

// The same tables joined in the order the server cursor walks them on PostgreSQL (the conditions
// stay where DeOnde has them; each one joins the first pair of tables that has its columns): the
// order lines in their key's order, each line's item, family, order header, data and parameters
// in the unit, procedence and customer, and the instalments merged in their key's order.
QString EmOrdemDeLeitura(const Contexto& c, const FiltroPlanejamento& f)
{
    // The cross joins carry no condition of their own; the WHERE of Condicoes restricts them, so
    // the rows are those of DeOnde. The order of the names and the parentheses matter only to the
    // planner, and a table added to DeOnde must be added here too.
    return S(" FROM VNDAPEPC CROSS JOIN (VNDAPEIT CROSS JOIN ENGAITCD CROSS JOIN ") + Familias(f) +
           S(" CROSS JOIN VNDAPECD CROSS JOIN ENGAITDT CROSS JOIN ADMAPEST CROSS JOIN GRLAPROC CROSS JOIN SUPAEMPR)") +
           Condicoes(c, f);
}

// The order of these columns is a contract: leLote reads them by position through its enum, and
// ORDER BY 1, 3 means PEDIDO and DATA_CONTR. A column inserted or moved here must be moved in both
// places.
const char* const kColunas = "SELECT VNDAPECD.APECD_PEDIDO AS PEDIDO, VNDAPEPC.APEPC_LINHA AS LINHA,"
                             " VNDAPEPC.APEPC_DATA_CONTR AS DATA_CONTR, VNDAPEPC.APEPC_DATA_PREV AS DATA_PREV,"
                             " VNDAPECD.APECD_MULTA AS MULTA, VNDAPEPC.APEPC_PRIORIDADE AS PRIORIDADE,"
                             " VNDAPEIT.APEIT_COD_ITEM AS COD_ITEM, ENGAITCD.AITCD_DESCRICAO AS DESCRICAO,"
                             " (VNDAPEPC.APEPC_QTD_PEDIDA - VNDAPEPC.APEPC_QTD_ENTREGUE) AS SALDO,"
                             " ENGAITDT.AITDT_PROCEDENCIA AS PROCEDENCIA, ADMAPEST.APEST_CICLO_FAB AS CICLO_FAB,"
                             " VNDAPEIT.APEIT_APLICACAO AS APLICACAO, VNDAPEPC.APEPC_STATUS AS STATUS,"
                             " VNDAPECD.APECD_TIPO_CLI AS TIPOCLIENTE, VNDAPECD.APECD_CLIENTE AS CODIGOCLIENTE,"
                             " SUPAEMPR.AEMPR_NOME_ABREV AS NOMECLIENTE";

} // namespace

QString NormalizaCodigo(const QString& t, int largura)
{
    // Works on a copy, as TiraApostrofo changes its argument in place. The width is applied last,
    // so the result has the length the bounds are compared with.
    QString s = t;
    TiraApostrofo(s);
    return Pad(s, largura);
}

QString SqlPlanejamento(const Contexto& c, const FiltroPlanejamento& f)
{
    return S(kColunas) + DeOnde(c, f) + S(" ORDER BY 1, 3");
}

plat::Registros ParcelasEmFluxo(Contexto& c, const FiltroPlanejamento& f)
{
    // Other engines get the plain statement. Both branches select the same columns and sort alike,
    // so the reader does not need to know which one ran.
    if (Tipo(c) != TipoBanco::Postgresql)
        return c.bd().consultaEmFluxo(SqlPlanejamento(c, f));
    // With join_collapse_limit at 1 PostgreSQL keeps explicit joins in the order written; without
    // it the order laid out in EmOrdemDeLeitura would be only a suggestion.
    return c.bd().consultaEmFluxo(S(kColunas) + EmOrdemDeLeitura(c, f) + S(" ORDER BY 1, 3"),
                                  {{S("join_collapse_limit"), S("1")}});
}

QString SqlItensPlanejamento(const Contexto& c, const FiltroPlanejamento& f)
{
    // Takes the whole filter without any row limit, so it may name items that a limited read never
    // reaches. DISTINCT is needed because an item can be on many lines and instalments.
    return S("SELECT DISTINCT VNDAPEIT.APEIT_COD_ITEM AS COD_ITEM") + DeOnde(c, f);
}

QString SqlAplicacoesPV(const Contexto& c)
{
    // Offers only applications that some order line of the unit uses and that GRLAAPLC describes;
    // DISTINCT folds the many lines sharing one code.
    return S("SELECT DISTINCT GRLAAPLC.AAPLC_CODIGO AS CODIGO, GRLAAPLC.AAPLC_DESCRICAO AS NOME FROM VNDAPEIT, GRLAAPLC"
             " WHERE VNDAPEIT.APEIT_EMPRESA = ") +
           SqlTexto(c.gEmpresa) + S(" AND VNDAPEIT.APEIT_UNIDADE = ") + SqlTexto(c.gUnidade) +
           S(" AND VNDAPEIT.APEIT_APLICACAO = GRLAAPLC.AAPLC_CODIGO ORDER BY 1");
}

QString SqlFamiliasVendaPV(const Contexto& c)
{
    return S("SELECT DISTINCT GRLAFAVE.AFAVE_CODIGO AS CODIGO, GRLAFAVE.AFAVE_DESCRICAO AS NOME"
             " FROM VNDAPEIT, VNDADFIT, GRLAFAVE WHERE VNDAPEIT.APEIT_EMPRESA = ") +
           SqlTexto(c.gEmpresa) + S(" AND VNDAPEIT.APEIT_UNIDADE = ") + SqlTexto(c.gUnidade) +
           S(" AND VNDAPEIT.APEIT_COD_ITEM = VNDADFIT.ADFIT_COD_ITEM AND VNDADFIT.ADFIT_FAM_VENDA = GRLAFAVE.AFAVE_CODIGO"
             " ORDER BY 1");
}

QString SqlFamiliasMateriaisPV(const Contexto& c)
{
    return S("SELECT DISTINCT GRLACOMC.ACOMC_COD_COMC AS CODIGO, GRLACOMC.ACOMC_DESCR_COMC AS NOME"
             " FROM VNDAPEIT, ENGAITCD, GRLACOMC WHERE VNDAPEIT.APEIT_EMPRESA = ") +
           SqlTexto(c.gEmpresa) + S(" AND VNDAPEIT.APEIT_UNIDADE = ") + SqlTexto(c.gUnidade) +
           S(" AND VNDAPEIT.APEIT_COD_ITEM = ENGAITCD.AITCD_COD_ITEM AND ENGAITCD.AITCD_COMMC_CODE = GRLACOMC.ACOMC_COD_COMC"
             " ORDER BY 1");
}

QString SqlPrioridadesPV(const Contexto& c)
{
    // Priorities have no description table here, so a blank stands as NOME and the pick list keeps
    // its two columns.
    return S("SELECT DISTINCT APEPC_PRIORIDADE AS CODIGO, ' ' AS NOME FROM VNDAPEPC WHERE APEPC_EMPRESA = ") +
           SqlTexto(c.gEmpresa) + S(" AND APEPC_UNIDADE = ") + SqlTexto(c.gUnidade) + S(" ORDER BY 1");
}

QString SqlStatusPV(const Contexto& c)
{
    // Leaves out the same two statuses as Condicoes, so the list does not offer a choice that
    // could find nothing.
    return S("SELECT DISTINCT APEPC_STATUS AS CODIGO, ' ' AS NOME FROM VNDAPEPC WHERE APEPC_EMPRESA = ") +
           SqlTexto(c.gEmpresa) + S(" AND APEPC_UNIDADE = ") + SqlTexto(c.gUnidade) +
           S(" AND APEPC_STATUS <> 'C' AND APEPC_STATUS <> 'E' ORDER BY 1");
}

QString SqlProcedencias(const Contexto&)
{
    return S("SELECT APROC_CODIGO AS CODIGO, APROC_DESCRICAO AS NOME FROM GRLAPROC ORDER BY 1 ");
}

LeituraPlanejamento::LeituraPlanejamento(Contexto& c, FiltroPlanejamento f, int limite)
    : c_(c), f_(std::move(f)), restam_(limite)
{
}

void LeituraPlanejamento::leLote(int minimo)
{
    // The statement is sent at the first batch, not in the constructor, so a reader that is never
    // asked for rows costs no query.
    if (!rs_)
        rs_.emplace(ParcelasEmFluxo(c_, f_));
    // Drops the rows already handed out, which proximas left moved-from. It must come before
    // `antes` is taken, since that index marks where the new rows begin.
    lote_.remove(0, dado_);
    dado_ = 0;
    // With parts of 100 and a high limit the batches are 100, 400, 1600, 6400 and then 8192. The
    // cap bounds only the growth: a part larger than 8192 is still read in one batch, and restam_
    // has the last word.
    const int tamanho = std::min(restam_, std::max(minimo, std::min(4 * ultimoLote_, kLoteFiguras)));
    ultimoLote_ = tamanho;
    const qsizetype antes = lote_.size();
    plat::Registros& rs = *rs_;
    // The columns by their place in SqlPlanejamento.
    enum { pedido, linha, contr, prev, multa, prior, item, descr, saldo, proc, ciclo, aplic, status, tipo, cli, nome };
    // The cursor moves on after each row taken, so after a full batch it already stands on the
    // next one and eof() tells proximas whether more follow.
    for (int n = 0; !rs.eof() && n < tamanho; rs.proximo(), ++n) {
        ParcelaPlanejada& p = lote_.emplace_back();
        p.pedido = rs.texto(pedido);
        p.linha = rs.texto(linha);
        p.dataContratual = rs.texto(contr);
        p.dataPrevista = rs.texto(prev);
        p.multa = ConverteNumero(c_, rs.campo(multa));
        p.prioridade = rs.texto(prior);
        // Padded to 16 like the keys LeFigurasEstoque returns; with another width the lookup below
        // would miss and show zeros.
        p.item = Pad(rs.texto(item), 16);
        p.descricao = rs.texto(descr);
        p.saldo = ConverteNumero(c_, rs.campo(saldo));
        p.procedencia = rs.texto(proc);
        p.cicloFab = int(ConverteNumero(c_, rs.campo(ciclo)));
        p.aplicacao = rs.texto(aplic);
        p.status = rs.texto(status);
        p.tipoCliente = rs.texto(tipo);
        p.cliente = rs.texto(cli);
        p.nomeCliente = rs.texto(nome);
    }
    // Counts the rows really read, which are fewer than `tamanho` when the result ends first.
    restam_ -= int(lote_.size() - antes);
    // The figures of the items met for the first time, named in the statement while they are few.
    QStringList novos;
    if (!todas_)
        for (qsizetype i = antes; i < lote_.size(); ++i)
            if (!itensLidos_.contains(lote_[i].item)) {
                // Marked before the figures are read and whether or not any are found, so an item
                // without stock rows is not asked for again and one repeated within the batch is
                // named once.
                itensLidos_.insert(lote_[i].item);
                novos << lote_[i].item;
            }
    if (novos.size() > kItensPorLista) {
        // A batch of 8192 rows with 6001 new items comes here. The result replaces the cache,
        // which loses nothing because it covers every item of the filter, and todas_ stops later
        // batches from looking for new items.
        figuras_ = LeFigurasEstoque(c_, SqlItensPlanejamento(c_, f_));
        todas_ = true;
    } else if (!novos.isEmpty()) {
        figuras_.insert(LeFigurasEstoque(c_, novos));
    }
    // An item missing from the cache gets a default FigurasEstoque, all three figures at 0.
    for (qsizetype i = antes; i < lote_.size(); ++i)
        lote_[i].estoque = figuras_.value(lote_[i].item);
}

bool LeituraPlanejamento::proximas(int maximo, QVector<ParcelaPlanejada>& r)
{
    for (int dados = 0; dados < maximo;) {
        if (dado_ == lote_.size()) {
            // rs_ is empty until the first batch, so it is tested before eof(); an unopened cursor
            // counts as having rows to give.
            if (restam_ <= 0 || (rs_ && rs_->eof()))
                break;
            // Asks for at least what the part still lacks, so a batch falls short of it only when
            // the limit or the result runs out.
            leLote(maximo - dados);
            // The result had no row to give; without this exit the copy below would take nothing.
            if (dado_ == lote_.size())
                break;
        }
        const qsizetype n = std::min<qsizetype>(maximo - dados, lote_.size() - dado_);
        for (qsizetype i = 0; i < n; ++i)
            r.append(std::move(lote_[dado_ + i]));
        dado_ += n;
        dados += int(n);
    }
    // Worked out from the buffer, the limit and the cursor, so a part that ends exactly on the
    // last row already returns false and the caller needs no extra empty call.
    return dado_ < lote_.size() || (restam_ > 0 && !(rs_ && rs_->eof()));
}

QVector<ParcelaPlanejada> CarregaPlanejamento(Contexto& c, const FiltroPlanejamento& f, int limite)
{
    QVector<ParcelaPlanejada> r;
    LeituraPlanejamento l(c, f, limite);
    // The loop needs no body, as proximas appends to `r` itself. The first part asks for the full
    // limit and so is read as one batch; a limit of 0 ends at once without a query.
    while (l.proximas(limite, r)) {
    }
    return r;
}

} // namespace qor::slp
