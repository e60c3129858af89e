/*
 * Builds the SQL that lists, fills, reads and empties a user's selection of sales instalments in a
 * work table, runs the writing statements, and lays out filters and instalments as report lines. A
 * TabelaSelecao names the work table and tells whether suspended instalments ('S') are left out,
 * so the MSV selection and the status selection share one set of statements. Selection rows belong
 * to a company, unit and user, and the reading and writing statements must agree on those keys.
 * The Sql functions only return text; the Seleciona, Desseleciona and Limpa functions run it, each
 * in a transaction of its own.
 */
#include "slp/pedidos/SelecaoParcelas.h"

#include "common/base/Dialeto.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/base/Datas.h"
#include "platform/Db.h"
#include "slp/pedidos/GeracaoMSV.h"
#include "slp/pedidos/PedidosVenda.h"

#include <tuple>

using namespace Qt::Literals::StringLiterals;

namespace qor::slp {

// The flag becomes excluiSuspensas: the MSV selection drops 'S' instalments, while the status
// change has to offer them too.
TabelaSelecao SelecaoMSV() { return {u"AuxSLPPedMsv"_s, true}; }
TabelaSelecao SelecaoStatus() { return {u"AuxSLPPedASt"_s, false}; }

QString NormalizaTipo(const QString& t)
{
    QString r = t;
    TiraApostrofo(r);
    // An empty bound becomes one blank, so the type stays one character wide. PedidosVenda.cpp
    // joins type and code into one key, where a missing character would shift the code.
    return r.isEmpty() ? u" "_s : r.left(1);
}

QString NormalizaZeros(const QString& t, int largura)
{
    QString r = t;
    TiraApostrofo(r);
    // rightJustified pads but does not cut, so right() keeps the last digits of a longer text: at
    // width 5, "123" gives "00123", "1234567" gives "34567" and an empty text "00000".
    return r.rightJustified(largura, QLatin1Char('0')).right(largura);
}

QString NormalizaProduto(const QString& t)
{
    QString r = t;
    TiraApostrofo(r);
    // The last argument cuts a longer text, so the result has exactly 16 characters; an empty
    // bound becomes 16 blanks, not an empty text.
    return r.leftJustified(16, QLatin1Char(' '), true);
}

namespace {

// The user's row of the work table for the instalment of the outer query.
QString LinhaDoUsuario(Contexto& c, const TabelaSelecao& s)
{
    // The unprefixed names are the work table's and the APEPC_ ones the outer query's, so this
    // only works inside a statement that reads VNDAPEPC. Callers put NOT EXISTS in front of it.
    return u"(SELECT 1 FROM "_s + s.tabela +
           u" WHERE EMPRESA = APEPC_EMPRESA AND UNIDADE = APEPC_UNIDADE AND PEDIDO = APEPC_PEDIDO "
                          "AND LINHA = APEPC_LINHA AND PARCELA = APEPC_PARCELA AND MATRMOV = "_s +
           SqlTexto(c.gMatricula, 15) + u")"_s;
}

// The conditions of a filter, after the fixed ones.
QString CondicoesFiltro(Contexto& c, const TabelaSelecao& s, const FiltroParcelas& f)
{
    CondicoesSql w;
    // With separate bounds, type 1 code 00500 to type 2 code 00100 finds nothing, since no code is
    // both at least 00500 and at most 00100; a joined key would have let 1-00900 through.
    w.faixa(u"APECD_PEDIDO"_s, f.pedidoInicial, f.pedidoFinal)
        .faixa(u"APECD_DATA_CADAST"_s, f.cadastroInicial, f.cadastroFinal)
        // Four separate bounds, not one key.
        .compara(u"APECD_TIPO_CLI"_s, u">="_s, f.tipoInicial)
        .compara(u"APECD_CLIENTE"_s, u">="_s, f.codigoInicial)
        .compara(u"APECD_TIPO_CLI"_s, u"<="_s, f.tipoFinal)
        .compara(u"APECD_CLIENTE"_s, u"<="_s, f.codigoFinal)
        .faixa(u"AITCD_COD_ITEM"_s, f.produtoInicial, f.produtoFinal)
        .faixa(u"APEPC_DATA_PREV"_s, f.previstaInicial, f.previstaFinal)
        .faixa(u"APEPC_DATA_CONTR"_s, f.entregaInicial, f.entregaFinal);
    // Here the fixed conditions have already dropped 'S', so only open against released ('L') is
    // left to decide; both ticked or neither adds no condition.
    if (s.excluiSuspensas) {
        if (f.aberta && !f.liberada)
            w.e(u"APEPC_STATUS <> 'L'"_s);
        else if (f.liberada && !f.aberta)
            w.e(u"APEPC_STATUS = 'L'"_s);
    } else if (f.aberta) {
        // Open instalments with the ticked ones: every status but the unticked letters.
        if (!f.liberada)
            w.e(u"APEPC_STATUS <> 'L'"_s);
        // Exclusions add up: open alone leaves out both 'L' and 'S', open with suspended leaves
        // out only 'L'.
        if (!f.suspensa)
            w.e(u"APEPC_STATUS <> 'S'"_s);
    } else if (f.liberada && f.suspensa) {
        w.e(u"(APEPC_STATUS = 'L' OR APEPC_STATUS = 'S')"_s);
    } else if (f.liberada || f.suspensa) {
        // With no box ticked this branch is not reached either, and the status stays limited by
        // the fixed conditions alone.
        w.e(f.liberada ? u"APEPC_STATUS = 'L'"_s : u"APEPC_STATUS = 'S'"_s);
    }
    // Keeps what the user has already selected out of the candidates, and keeps
    // SqlSelecionaCandidatas from inserting a row twice.
    w.e(u"NOT EXISTS "_s + LinhaDoUsuario(c, s));
    return w.e();
}

// The work-table row of an instalment of the outer query: company, unit, order, line,
// instalment, user, date, in the table's column order.
QString ColunasSelecao(Contexto& c, const QString& dataSelecao)
{
    // The INSERT statements name no columns, so values land by position: a change of order here
    // must follow the table.
    return u"SELECT APEPC_EMPRESA, APEPC_UNIDADE, APEPC_PEDIDO, APEPC_LINHA, APEPC_PARCELA, "_s +
           SqlTexto(c.gMatricula, 15) + u", "_s + SqlTexto(dataSelecao, 8) + u" "_s;
}

QString ChaveDaParcela(const QString& pedido, const QString& linha, const QString& parcela)
{
    CondicoesSql w;
    // The order is compared on the header and the rest on the instalment, which the joins of
    // SqlCorpoLinhaParcela tie together; this text is meant to follow that body.
    w.compara(u"APECD_PEDIDO"_s, u"="_s, Pad(pedido, 10))
        .compara(u"APEPC_LINHA"_s, u"="_s, Pad(linha, 2))
        .compara(u"APEPC_PARCELA"_s, u"="_s, Pad(parcela, 2));
    return w.e();
}

// The server's date, so that the workstation's clock has no say in the date stored with a
// selection.
QString HojeServidor(Contexto& c) { return DataServidor(c).toString(u"yyyyMMdd"_s); }

int EmTransacao(Contexto& c, const QString& sql)
{
    plat::Transacao t(c.bd());
    const int n = c.bd().executa(sql);
    // Reached only when the statement succeeded; an exception from executa leaves the block
    // without confirming.
    t.confirma();
    return n;
}

} // namespace

QString SqlLinhaParcelaDe(Contexto& c, const TabelaSelecao& s) { return SqlLinhaParcela(c, s.excluiSuspensas); }

QString SqlCandidatas(Contexto& c, const TabelaSelecao& s, const FiltroParcelas& f)
{
    // The numbers are positions in SqlLinhaParcela's column list: order, line, contractual date,
    // priority. Reordering those columns changes the sort here and in SqlSelecionadas.
    return SqlLinhaParcelaDe(c, s) + CondicoesFiltro(c, s, f) + u" ORDER BY 1, 2, 4, 6"_s;
}

QString SqlNaSelecao(Contexto& c, const TabelaSelecao& s)
{
    // The user's keys as a list the instalments are sought from: a selection of a few hundred
    // rows is read through the keys instead of testing every open instalment of the company
    // (SQLite runs a correlated EXISTS once per joined row: 0.16 s for 564 selected instalments
    // on the scale-100 plant, 0.01 s through the list, and as long for an empty selection).
    CondicoesSql w;
    // The list returned below carries only order, line and instalment, so company and unit must be
    // limited here; otherwise the same order number selected in another unit would match.
    w.compara(u"EMPRESA"_s, u"="_s, c.gEmpresa)
        .compara(u"UNIDADE"_s, u"="_s, c.gUnidade)
        .compara(u"MATRMOV"_s, u"="_s, Pad(c.gMatricula, 15));
    return u" (APEPC_PEDIDO, APEPC_LINHA, APEPC_PARCELA) IN (SELECT PEDIDO, LINHA, PARCELA FROM "_s + s.tabela +
           u" "_s + w.where() + u")"_s;
}

QString SqlCorpoDaSelecao(Contexto& c, const TabelaSelecao& s)
{
    if (Tipo(c) != TipoBanco::Postgresql)
        return SqlCorpoLinhaParcela(c, s.excluiSuspensas) + u"  AND"_s + SqlNaSelecao(c, s);
    // PostgreSQL: each of the user's rows seeks its instalment through the instalments' key (a
    // lateral read kept apart by OFFSET 0) and the other tables follow by their keys. Given the
    // list as a condition, the planner merged it with the instalments read along their key from
    // the company's first order up to the last one selected: on the scale-100 plant 5 ms for
    // about 590 instalments of the first orders and 40-90 ms for as many of the last ones,
    // against 16 ms either way sought one by one.
    CondicoesSql w;
    w.compara(u"EMPRESA"_s, u"="_s, c.gEmpresa)
        .compara(u"UNIDADE"_s, u"="_s, c.gUnidade)
        .compara(u"MATRMOV"_s, u"="_s, Pad(c.gMatricula, 15));
    // The derived table keeps the name VNDAPEPC and all its columns, so the joins and fixed
    // conditions of the body apply unchanged: a selected instalment closed or fully delivered
    // since then is not returned.
    return SqlCorpoLinhaParcela(
        c, s.excluiSuspensas,
        u"(SELECT PEDIDO, LINHA, PARCELA FROM "_s + s.tabela + w.where() +
            u") S CROSS JOIN LATERAL (SELECT * FROM VNDAPEPC WHERE APEPC_EMPRESA = "_s + SqlTexto(c.gEmpresa) +
            u" AND APEPC_UNIDADE = "_s + SqlTexto(c.gUnidade) +
            u" AND APEPC_PEDIDO = S.PEDIDO AND APEPC_LINHA = S.LINHA AND APEPC_PARCELA = S.PARCELA"
                           " OFFSET 0) VNDAPEPC"_s);
}

QString SqlSelecionadas(Contexto& c, const TabelaSelecao& s)
{
    const QString linha = SqlLinhaParcelaDe(c, s);
    // Takes the column list up to the first " FROM " and puts the selection's body behind it. A
    // subquery among the columns of SqlLinhaParcela would cut the list short.
    return linha.left(linha.indexOf(u" FROM "_s)) + SqlCorpoDaSelecao(c, s) +
           u" ORDER BY 1, 2, 4, 6"_s;
}

QString SqlSelecionaParcela(Contexto& c, const TabelaSelecao& s, const QString& pedido, const QString& linha,
                            const QString& parcela, const QString& dataSelecao)
{
    // Goes through the full body instead of inserting the given key, so an instalment no longer
    // open is not taken; selecting one twice inserts nothing the second time.
    return u"INSERT INTO "_s + s.tabela + u" "_s + ColunasSelecao(c, dataSelecao) +
           SqlCorpoLinhaParcela(c, s.excluiSuspensas) + ChaveDaParcela(pedido, linha, parcela) +
           u"  AND NOT EXISTS "_s + LinhaDoUsuario(c, s);
}

QString SqlSelecionaCandidatas(Contexto& c, const TabelaSelecao& s, const FiltroParcelas& f,
                               const QString& dataSelecao)
{
    // Uses the same conditions as SqlCandidatas, evaluated anew: instalments changed since the
    // list was shown are judged by their present state.
    return u"INSERT INTO "_s + s.tabela + u" "_s + ColunasSelecao(c, dataSelecao) +
           SqlCorpoLinhaParcela(c, s.excluiSuspensas) + CondicoesFiltro(c, s, f);
}

QString SqlDesselecionaParcela(Contexto& c, const TabelaSelecao& s, const QString& pedido, const QString& linha,
                               const QString& parcela)
{
    CondicoesSql w;
    // Works on the work table alone, without the open-instalment conditions, so an instalment
    // finished after being selected can still be removed. The user's key protects the selections
    // of others.
    w.compara(u"EMPRESA"_s, u"="_s, c.gEmpresa)
        .compara(u"UNIDADE"_s, u"="_s, c.gUnidade)
        .compara(u"PEDIDO"_s, u"="_s, Pad(pedido, 10))
        .compara(u"LINHA"_s, u"="_s, Pad(linha, 2))
        .compara(u"PARCELA"_s, u"="_s, Pad(parcela, 2))
        .compara(u"MATRMOV"_s, u"="_s, Pad(c.gMatricula, 15));
    return u"DELETE FROM "_s + s.tabela + u" "_s + w.where();
}

QString SqlLimpaSelecao(Contexto& c, const TabelaSelecao& s)
{
    CondicoesSql w;
    // Also clears rows that SqlSelecionadas no longer returns because their instalments were
    // finished.
    w.compara(u"EMPRESA"_s, u"="_s, c.gEmpresa)
        .compara(u"UNIDADE"_s, u"="_s, c.gUnidade)
        .compara(u"MATRMOV"_s, u"="_s, Pad(c.gMatricula, 15));
    return u"DELETE FROM "_s + s.tabela + u" "_s + w.where();
}

namespace {
QString CondicoesLista(Contexto& c, const TabelaSelecao& s, bool comItem)
{
    // comItem must match the caller's FROM list: the join needs ENGAITCD there, and without the
    // join that table would multiply every row.
    CondicoesSql w = CondicoesPedidosComParcelas(c);
    if (comItem)
        w.e(u"VNDAPEIT.APEIT_COD_ITEM = ENGAITCD.AITCD_COD_ITEM"_s);
    w.e(u"(VNDAPEPC.APEPC_QTD_PEDIDA - VNDAPEPC.APEPC_QTD_ENTREGUE) > 0"_s)
        .e(u"VNDAPEPC.APEPC_STATUS <> 'C'"_s)
        .e(u"VNDAPEPC.APEPC_STATUS <> 'E'"_s);
    if (s.excluiSuspensas)
        w.e(u"VNDAPEPC.APEPC_STATUS <> 'S'"_s);
    return w.where();
}
} // namespace

QString SqlProdutosDeParcelas(Contexto& c, const TabelaSelecao& s)
{
    // Nothing here looks at the user's selection, so products whose instalments are all selected
    // already stay in the list.
    return u"SELECT DISTINCT ENGAITCD.AITCD_COD_ITEM AS CODIGO, ENGAITCD.AITCD_DESCRICAO AS NOME "
                          " FROM VNDAPEPC, VNDAPEIT, VNDAPECD, ENGAITCD "_s +
           CondicoesLista(c, s, true) + u" ORDER BY 1 "_s;
}

QString SqlPedidosDeParcelas(Contexto& c, const TabelaSelecao& s)
{
    return u"SELECT DISTINCT VNDAPECD.APECD_PEDIDO AS CODIGO, VNDAPECD.APECD_DATA_EMISSAO AS NOME "
                          " FROM VNDAPEPC, VNDAPEIT, VNDAPECD "_s +
           CondicoesLista(c, s, false) + u" ORDER BY 1 "_s;
}

int SelecionaParcela(Contexto& c, const TabelaSelecao& s, const QString& pedido, const QString& linha,
                     const QString& parcela)
{
    return EmTransacao(c, SqlSelecionaParcela(c, s, pedido, linha, parcela, HojeServidor(c)));
}

int SelecionaCandidatas(Contexto& c, const TabelaSelecao& s, const FiltroParcelas& f)
{
    return EmTransacao(c, SqlSelecionaCandidatas(c, s, f, HojeServidor(c)));
}

int DesselecionaParcela(Contexto& c, const TabelaSelecao& s, const QString& pedido, const QString& linha,
                        const QString& parcela)
{
    return EmTransacao(c, SqlDesselecionaParcela(c, s, pedido, linha, parcela));
}

int LimpaSelecao(Contexto& c, const TabelaSelecao& s) { return EmTransacao(c, SqlLimpaSelecao(c, s)); }

QString FaixaDatas(const QString& nome, const QString& ini, const QString& fim)
{
    // A bound with no date text counts as no limit: with only the final one, ENTREGA reads
    // "ENTREGA ATÉ: " and the date; with neither, "ENTREGA: TODAS ".
    const QString i = DataBarras(ini), f = DataBarras(fim);
    if (!i.isEmpty() && !f.isEmpty())
        return nome + u" DE: "_s + i + u" ATÉ "_s + f;
    if (!i.isEmpty())
        return nome + u" A PARTIR DE: "_s + i;
    if (!f.isEmpty())
        return nome + u" ATÉ: "_s + f;
    return nome + u": TODAS "_s;
}

QStringList FiltroRelatorioSelecao(const FiltroParcelas& f)
{
    QString l1, l2;
    // Both lines use columns 1, 50 and 102, so their blocks stand under each other.
    Coloca(l1, 1, FaixaDatas(u"CADASTRO"_s, f.cadastroInicial, f.cadastroFinal));
    Coloca(l1, 50, FaixaDatas(u"ENTREGA"_s, f.entregaInicial, f.entregaFinal));
    Coloca(l1, 102, FaixaDatas(u"PREVISTA"_s, f.previstaInicial, f.previstaFinal));
    Coloca(l2, 1, u"CLIENTE DE: "_s + f.tipoInicial + QLatin1Char(' ') + f.codigoInicial + u" ATÉ "_s +
                      f.tipoFinal + QLatin1Char(' ') + f.codigoFinal);
    Coloca(l2, 50, u"PEDIDO DE VENDAS DE: "_s + f.pedidoInicial + u" ATÉ "_s + f.pedidoFinal);
    Coloca(l2, 102, u"PRODUTO DE: "_s + f.produtoInicial + u" ATÉ "_s + f.produtoFinal);
    return {l1, l2};
}

QStringList FiltroRelatorioStatus(const FiltroParcelas& f)
{
    QStringList palavras;
    if (f.aberta)
        palavras << u"ABERTA"_s;
    if (f.liberada)
        palavras << u"LIBERADA"_s;
    if (f.suspensa)
        palavras << u"SUSPENSA"_s;
    // The last word is taken off before the rest is tested and joined: three give "ABERTA,
    // LIBERADA E SUSPENSA", two "ABERTA E SUSPENSA", one stands alone and none gives an empty
    // text.
    const QString ultima = palavras.isEmpty() ? QString() : palavras.takeLast();
    const QString status = palavras.isEmpty() ? ultima : palavras.join(u", "_s) + u" E "_s + ultima;
    QString l1, l2;
    Coloca(l1, 1, FaixaDatas(u"ENTREGA"_s, f.entregaInicial, f.entregaFinal));
    Coloca(l1, 50, FaixaDatas(u"PREVISTA"_s, f.previstaInicial, f.previstaFinal));
    Coloca(l1, 102, u"CLIENTE DE: "_s + f.tipoInicial + QLatin1Char(' ') + f.codigoInicial + u" ATÉ "_s +
                        f.tipoFinal + QLatin1Char(' ') + f.codigoFinal);
    Coloca(l2, 1, u"PEDIDO DE VENDAS DE: "_s + f.pedidoInicial + u" ATÉ "_s + f.pedidoFinal);
    // Two 16-character products make 49 characters with the words around them, within the 52
    // columns before the next block.
    Coloca(l2, 50, u"PRODUTO DE: "_s + f.produtoInicial + u" ATÉ "_s + f.produtoFinal);
    Coloca(l2, 102, u"STATUS DAS ENTREGAS:  "_s + status);
    return {l1, l2};
}

QStringList LinhasRelatorioParcela(const std::function<QString(const char* campo)>& texto)
{
    // A row without an order number prints nothing, and its other fields are not asked for.
    if (texto("PEDIDO").trimmed().isEmpty())
        return {};
    QString l1, l2;
    // Position, field, and the width of a right-aligned number (0: as listed; the client's
    // name cut to 20).
    const std::tuple<int, const char*, int> campos[] = {
        {1, "PEDIDO", 0},         {12, "LINHA", 0},    {15, "PARCELA", 0},      {19, "DATA_CONTR", 0}, {30, "DATA_PREV", 0},
        {41, "PRIORIDADE", 0},    {43, "STATUS", 0},   {45, "APLICACAO", 0},    {61, "TIPO_CLIENTE", 0}, {63, "CLIENTE", 0},
        {69, "NOME_CLIENTE", -20}, {90, "PRODUTO", 0}, {107, "RVPRODUTO", 0},   {110, "UM", 0},        {116, "SALDO", 17},
        {134, "MOEDA", 0},        {140, "VALORPREV", 16}};
    for (const auto& [coluna, campo, largura] : campos) {
        const QString t = texto(campo);
        // A negative width cuts: the name at 69 ends by 88, leaving a blank before PRODUTO at 90.
        // A positive one only pads: SALDO at 116 with 17 fills up to 132, before MOEDA at 134, but
        // a longer number is not shortened. Zero changes nothing.
        Coloca(l1, coluna, largura < 0 ? t.left(-largura) : t.rightJustified(largura, QLatin1Char(' ')));
    }
    // The second line continues the first: AFM stands under APLICACAO and the description under
    // PRODUTO.
    Coloca(l2, 45, texto("AFM"));
    Coloca(l2, 90, texto("DESCRICAO"));
    return {l1, l2};
}

} // namespace qor::slp
