/*
 * Builds the statements for the critical stock, the stock position and the monthly fulfilment of
 * deliveries, and turns the position's rows into grid lines. Critical stock and fulfilment are
 * computed wholly by the server, so their functions return only SQL text. The position is read by
 * LePosicao, which unfolds each row into document lines, and MontaPosicao groups, filters and
 * totals them. EntregasComDemanda is shared by the product list, the critical stock and the
 * existence check, so all three agree on which deliveries count.
 */
#include "mps/posicao/ConsultasPosicao.h"

#include "common/base/Numeros.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "platform/Db.h"

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace qor::posicao {

namespace {

QString L(const char* s) { return QString::fromUtf8(s); }

// The deliveries of the company and unit, of the product range, planned in the period, that
// have routing demand (each delivery once, however many operations its routing has).
CondicoesSql EntregasComDemanda(const Contexto& c, const FiltroCritico& f)
{
    // Two different dates are in play: the period limits AMSET_ENTREG_PREV, while the match with
    // the routing demand uses AMSET_ENTRE_CONT. EXISTS is used because a join would repeat a
    // delivery for each demand row and inflate the sums built on these conditions.
    CondicoesSql w;
    w.compara(L("VNDAMSET.AMSET_EMPRESA"), L("="), c.gEmpresa)
        .compara(L("VNDAMSET.AMSET_UNIDADE"), L("="), c.gUnidade)
        .faixa(L("VNDAMSET.AMSET_PRODUTO"), f.produtoInicial, f.produtoFinal)
        .seHouver(L("VNDAMSET.AMSET_PRODUTO"), L("<"), f.produtoAntesDe)
        .faixa(L("VNDAMSET.AMSET_ENTREG_PREV"), f.periodo.inicial, f.periodo.final)
        .e(L("EXISTS (SELECT 1 FROM DEMANDAMSV WHERE DEMANDAMSV.CODIGOEMP = VNDAMSET.AMSET_EMPRESA "
             " AND DEMANDAMSV.CODIGOUNIDADE = VNDAMSET.AMSET_UNIDADE AND DEMANDAMSV.APLICACAO = VNDAMSET.AMSET_APLICACAO "
             " AND DEMANDAMSV.PRODUTO = VNDAMSET.AMSET_PRODUTO AND DEMANDAMSV.REVISAO = VNDAMSET.AMSET_REV "
             " AND DEMANDAMSV.PERIODO = VNDAMSET.AMSET_ENTRE_CONT)"));
    return w;
}

} // namespace

QString SqlProdutosComEntregas(const Contexto& c, const analisemsv::Periodo& p)
{
    // Only the period is filled in, so the product limits stay empty. The join with ENGAITCD
    // leaves out products without an item record, and DISTINCT folds the several deliveries of a
    // product into one line.
    CondicoesSql w = EntregasComDemanda(c, {p, {}, {}, {}});
    w.e(L("VNDAMSET.AMSET_PRODUTO = ENGAITCD.AITCD_COD_ITEM"));
    return L("SELECT DISTINCT VNDAMSET.AMSET_PRODUTO AS CODIGO, ENGAITCD.AITCD_DESCRICAO AS NOME FROM VNDAMSET, ENGAITCD") +
           w.where() + L(" ORDER BY 1");
}

// The sources are stacked with UNION ALL, each with zeros in the others' columns, and summed per
// product. Joining them directly would multiply rows: orders of 100 and 50 with stock lines of 30
// and 20 give 150 and 50 here, but 300 and 100 in a join. A product is listed when its reorder
// point is strictly above its stock, so 50 against 50 is left out and 50 against 49 is listed.
// Without item record or stock parameters the point is 0 and only negative stock qualifies.
QString SqlEstoqueCritico(const Contexto& c, const FiltroCritico& f)
{
    // The deliveries with routing demand are read once (E, summed per product and first event):
    // their sums, their products (whose stock counts) and the orders of their first events
    // (whose entries count).
    CondicoesSql estoque;
    // The product limits do not change the result, since the products of E already obey them; they
    // only restate the range on this table.
    estoque.compara(L("AESTQ_EMPRESA"), L("="), c.gEmpresa)
        .compara(L("AESTQ_UNIDADE"), L("="), c.gUnidade)
        .faixa(L("AESTQ_COD_ITEM"), f.produtoInicial, f.produtoFinal)
        .seHouver(L("AESTQ_COD_ITEM"), L("<"), f.produtoAntesDe)
        .e(L("AESTQ_COD_ITEM IN (SELECT PRODUTO FROM E)"));
    CondicoesSql producao;
    // An entry counts when item and order together match an 'OP' order of a first event in E, and
    // its own date lies in the period. The IN test counts it once even if several rows of E lead
    // to the same order.
    producao.compara(L("AOPTR_EMPRESA"), L("="), c.gEmpresa)
        .compara(L("AOPTR_UNIDADE"), L("="), c.gUnidade)
        .faixa(L("AOPTR_COD_ITEM"), f.produtoInicial, f.produtoFinal)
        .seHouver(L("AOPTR_COD_ITEM"), L("<"), f.produtoAntesDe)
        .faixa(L("AOPTR_DATA"), f.periodo.inicial, f.periodo.final)
        .e(L("AOPTR_QTD_ESTOQUE <> 0"))
        .e(L("(AOPTR_COD_ITEM, AOPTR_NUM_OP) IN (SELECT E.PRODUTO, PLNAEVOR.AEVOR_ORDEM_N FROM E, PLNAEVOR "
             " WHERE PLNAEVOR.AEVOR_EMPRESA = ") +
           SqlTexto(c.gEmpresa) + L(" AND PLNAEVOR.AEVOR_UNIDADE = ") + SqlTexto(c.gUnidade) +
           L(" AND PLNAEVOR.AEVOR_NUM_EVENTO = E.EVENTO AND PLNAEVOR.AEVOR_TIPO_ORDEM = 'OP')"));
    // Without a first date nothing is late: no late quantities are read at all.
    const QString atraso = analisemsv::SqlAtrasoPorProduto(c, f.periodo, f.produtoInicial, f.produtoFinal, f.produtoAntesDe);
    // Both texts are embedded as derived tables that must offer PRODUTO and QTD with one row per
    // product; a second row would repeat the product in the result. When the late quantities are
    // empty, their column becomes a constant 0 and their join disappears. The two tests belong
    // together, because the column refers to the joined alias A.
    const QString aProduzir = analisemsv::SqlAProduzirPorProduto(c, f.periodo, f.produtoInicial, f.produtoFinal, f.produtoAntesDe);
    // The item and its stock parameters are looked up by key for each product: without both,
    // the product is not registered and its reorder point is 0.
    return L("WITH E AS (SELECT VNDAMSET.AMSET_PRODUTO AS PRODUTO, SUM(VNDAMSET.AMSET_QTD_ENC) AS ENCOMENDADA, "
             " SUM(VNDAMSET.AMSET_QTD_ENTREGUE) AS ENTREGUE, VNDAMSET.AMSET_PRIM_EVENTO AS EVENTO FROM VNDAMSET") +
           EntregasComDemanda(c, f).where() +
           L(" GROUP BY VNDAMSET.AMSET_PRODUTO, VNDAMSET.AMSET_PRIM_EVENTO) SELECT S.COD_ITEM AS CodigoItem, CASE WHEN ENGAITCD.AITCD_COD_ITEM IS NULL OR ADMAPEST.APEST_COD_ITEM IS NULL "
             " THEN 0 ELSE 1 END AS Cadastrado, ENGAITCD.AITCD_DESCRICAO AS Descricao, S.ENCOMENDADA AS Encomendada, "
             " S.ENTREGUE AS Entregue, S.ESTOQUE AS Estoque, S.PRODUZIDA AS Produzida, ") +
           (atraso.isEmpty() ? L("0") : L("COALESCE(A.QTD, 0)")) +
           L(" AS Atraso, COALESCE(O.QTD, 0) AS AProduzir "
             " FROM (SELECT COD_ITEM, SUM(ENCOMENDADA) AS ENCOMENDADA, SUM(ENTREGUE) AS ENTREGUE, "
             " SUM(ESTOQUE) AS ESTOQUE, SUM(PRODUZIDA) AS PRODUZIDA FROM ("
             " SELECT PRODUTO AS COD_ITEM, ENCOMENDADA, ENTREGUE, 0 AS ESTOQUE, 0 AS PRODUZIDA FROM E"
             " UNION ALL SELECT AESTQ_COD_ITEM, 0, 0, AESTQ_QTD_ESTOQUE, 0 FROM ADMAESTQ") + estoque.where() +
           L(" UNION ALL SELECT AOPTR_COD_ITEM, 0, 0, 0, AOPTR_QTD_ESTOQUE FROM CPRAOPTR") + producao.where() +
           L(") U GROUP BY COD_ITEM) S LEFT JOIN ADMAPEST ON ADMAPEST.APEST_EMPRESA = ") + SqlTexto(c.gEmpresa) +
           L(" AND ADMAPEST.APEST_UNIDADE = ") + SqlTexto(c.gUnidade) +
           L(" AND ADMAPEST.APEST_COD_ITEM = S.COD_ITEM LEFT JOIN ENGAITCD ON ENGAITCD.AITCD_COD_ITEM = S.COD_ITEM") +
           (atraso.isEmpty() ? QString() : L(" LEFT JOIN (") + atraso + L(") A ON A.PRODUTO = S.COD_ITEM")) +
           L(" LEFT JOIN (") + aProduzir +
           L(") O ON O.PRODUTO = S.COD_ITEM WHERE CASE WHEN ENGAITCD.AITCD_COD_ITEM IS NULL THEN 0 "
             " ELSE COALESCE(ADMAPEST.APEST_PONTO_RESSUP, 0) END > S.ESTOQUE ORDER BY 1");
}

// With primeira = 20 the marker is the 21st code, so the first part holds the 20 codes before it.
// Each part is sorted by code and they do not overlap, so reading them in the returned order gives
// one sorted list. With no code at that offset, a single statement covers the whole filter.
QStringList SqlEstoqueCriticoEmPartes(Contexto& c, const FiltroCritico& f, int primeira)
{
    // The product of the MSV after the first ones marks where the first part ends: it takes the
    // codes below that one, the second part the codes from it on (a delivery of a product the MSV
    // lacks falls in the part its code belongs to). The rest is one statement: read in shorter
    // runs of products, the server took several times as long in all.
    CondicoesSql w;
    w.compara(L("AMSVN_EMPRESA"), L("="), c.gEmpresa)
        .compara(L("AMSVN_UNIDADE"), L("="), c.gUnidade)
        .faixa(L("AMSVN_PRODUTO"), f.produtoInicial, f.produtoFinal)
        .seHouver(L("AMSVN_PRODUTO"), L("<"), f.produtoAntesDe);
    // A negative count is taken as 0, since OFFSET accepts no negative number; the first part then
    // holds only products below the first MSV code.
    auto rs = c.bd().consulta(L("SELECT DISTINCT AMSVN_PRODUTO FROM VNDAMSVN") + w.where() + L(" ORDER BY 1 ") +
                              L("LIMIT 1 OFFSET ") + QString::number(std::max(0, primeira)));
    if (rs.eof())
        return {SqlEstoqueCritico(c, f)};
    const QString marca = Pad(SemBrancosFim(rs.texto(0)), kLargProduto);
    FiltroCritico antes = f, depois = f;
    // Replacing an existing upper limit loses nothing: the marker was itself read under that
    // limit, so it lies below it. The second part keeps the original limit.
    antes.produtoAntesDe = marca;
    depois.produtoInicial = marca;
    return {SqlEstoqueCritico(c, antes), SqlEstoqueCritico(c, depois)};
}

bool HaEntregasComDemanda(Contexto& c, const FiltroCritico& f)
{
    // The CASE turns the test into a single row holding 1 or 0, so no deliveries have to be
    // fetched or counted.
    auto rs = c.bd().consulta(L("SELECT CASE WHEN EXISTS (SELECT 1 FROM VNDAMSET") + EntregasComDemanda(c, f).where() +
                              L(") THEN 1 ELSE 0 END"));
    return !rs.eof() && rs.texto(0).trimmed() == QLatin1String("1");
}

// Both lists start from the stock view, so a family is offered only when one of its items occurs
// there. The kind decides the link: the item's sales family, or otherwise its commodity code.
QString SqlFamiliasPosicao(TipoFamilia tipo)
{
    if (tipo == TipoFamilia::Vendas)
        return L("SELECT DISTINCT AFAVE_CODIGO AS CODIGO, AFAVE_DESCRICAO AS NOME FROM VIEWMPSESTOQUE, VNDADFIT, GRLAFAVE "
                 " WHERE VIEWMPSESTOQUE.COD_ITEM = ADFIT_COD_ITEM AND ADFIT_FAM_VENDA = AFAVE_CODIGO ORDER BY 1");
    return L("SELECT DISTINCT ACOMC_COD_COMC AS CODIGO, ACOMC_DESCR_COMC AS NOME FROM VIEWMPSESTOQUE, ENGAITCD, GRLACOMC "
             " WHERE VIEWMPSESTOQUE.COD_ITEM = AITCD_COD_ITEM AND AITCD_COMMC_CODE = ACOMC_COD_COMC ORDER BY 1");
}

QString SqlItensPosicao()
{
    return L("SELECT DISTINCT VIEWMPSESTOQUE.COD_ITEM AS CODIGO, AITCD_DESCRICAO AS NOME FROM VIEWMPSESTOQUE, ENGAITCD "
             " WHERE VIEWMPSESTOQUE.COD_ITEM = AITCD_COD_ITEM ORDER BY 1");
}

QString SqlEmpresas()
{
    return L("SELECT EMPRESA AS CODIGO, NOMEABREV AS NOME FROM VIEWEMPRESAS ORDER BY 1");
}

namespace {

// The document kinds of the stock view, in the order of the columns Q0..Q7 (their sums) and
// N0..N7 (how many lines) of the item position's statement.
const char* const kDocumentos[] = {"PED", "OE ", "NFR", "NFL", "EST", "NRM", "ESM", "CON"};

} // namespace

// Turns the document kinds into columns, so the server returns one row per item, company and unit
// instead of one per document. The family tables are joined inwardly, hence an item without a
// family of the chosen kind does not appear.
QString SqlDocumentosPosicao(const FiltroPosicao& f)
{
    CondicoesSql w;
    w.compara(L("V.COD_ITEM"), L(">="), f.itemInicial)
        .compara(L("V.COD_ITEM"), L("<="), f.itemFinal)
        .e(L("ENGAITCD.AITCD_COD_ITEM = V.COD_ITEM"));
    QString de;
    if (f.tipo == TipoFamilia::Vendas) {
        de = L(" FROM VIEWMPSESTOQUE V, ENGAITCD, VNDADFIT, GRLAFAVE");
        w.e(L("VNDADFIT.ADFIT_COD_ITEM = V.COD_ITEM AND VNDADFIT.ADFIT_FAM_VENDA = GRLAFAVE.AFAVE_CODIGO"))
            .compara(L("GRLAFAVE.AFAVE_CODIGO"), L(">="), f.familiaInicial)
            .compara(L("GRLAFAVE.AFAVE_CODIGO"), L("<="), f.familiaFinal);
    } else {
        de = L(" FROM VIEWMPSESTOQUE V, ENGAITCD, GRLACOMC");
        w.e(L("ENGAITCD.AITCD_COMMC_CODE = GRLACOMC.ACOMC_COD_COMC"))
            .compara(L("GRLACOMC.ACOMC_COD_COMC"), L(">="), f.familiaInicial)
            .compara(L("GRLACOMC.ACOMC_COD_COMC"), L("<="), f.familiaFinal);
    }
    w.compara(L("V.EMPRESA"), L(">="), f.empresaInicial).compara(L("V.EMPRESA"), L("<="), f.empresaFinal);
    QString colunas;
    // The bound must equal the number of entries in kDocumentos, here and in LePosicao. The CASE
    // inside COUNT has no ELSE on purpose: it gives null for the other kinds, and COUNT skips
    // nulls.
    for (int i = 0; i < 8; ++i) {
        const QString quando = L("CASE WHEN V.DOCUMENTO = '") + L(kDocumentos[i]) + L("' THEN ");
        colunas += L(", SUM(") + quando + L("V.QUANTIDADE ELSE 0 END) AS Q") + QString::number(i) + L(", COUNT(") +
                   quando + L("1 END) AS N") + QString::number(i);
    }
    // The unit is grouped by but not returned, so an item and company can come in several rows.
    // The sort keeps them next to each other, as MontaPosicao needs in order to merge them.
    return L("SELECT V.COD_ITEM AS COD_ITEM, V.EMPRESA AS EMPRESA, MAX(ENGAITCD.AITCD_DESCRICAO) AS DESCRICAO") + colunas +
           de + w.where() + L(" GROUP BY V.COD_ITEM, V.EMPRESA, V.UNIDADE ORDER BY V.COD_ITEM, V.EMPRESA, V.UNIDADE");
}

namespace {

// The documents an item and company has, as the boxes ask for them.
struct Presenca {
    // Set by the occurrence of a document, not by its sum: orders of 5 and -5 still count as
    // having orders. Safety stock sets no flag.
    bool pedido = false, nota = false, estoque = false, nrm = false, consumo = false;
};

bool Passa(const Presenca& p, const FiltroPosicao& f)
{
    if ((f.comPedidos && !p.pedido) || (f.comNF && !p.nota) || (f.comNRM && !p.nrm) || (f.comConsumo && !p.consumo))
        return false;
    // With both stock boxes on, or both off, stock is no condition; only a single one decides.
    if (f.comEstoque != f.semEstoque)
        return f.comEstoque ? p.estoque : !p.estoque;
    return true;
}

// Adds the derived figures too, so a total is the plain sum of the rows written for the item and
// nothing is derived again from the summed parts.
void Soma(Posicao& t, const Posicao& q)
{
    t.pedidos += q.pedidos;
    t.notas += q.notas;
    t.estoque += q.estoque;
    t.recebimento += q.recebimento;
    t.saldo += q.saldo;
    t.seguranca += q.seguranca;
    t.saldoSeguranca += q.saldoSeguranca;
    t.consumo += q.consumo;
    t.cobertura += q.cobertura;
}

} // namespace

// Works in three steps: gather the documents into item and company pairs, drop pairs by the boxes
// and derive the balances, then write the rows item by item. The documents must arrive with those
// of one pair together and the pairs of one item together.
QVector<LinhaPosicao> MontaPosicao(const QVector<DocumentoPosicao>& documentos, const FiltroPosicao& f, bool* comPares)
{
    // The item and company pairs in order, each with its sums and documents; the pairs the
    // boxes leave out are dropped before the rows are made.
    struct Par {
        QString item, empresa, descricao;
        Posicao q;
        Presenca tem;
    };
    QVector<Par> pares;
    for (const DocumentoPosicao& d : documentos) {
        // Only the last pair is looked at, so a pair that came back after another one would start
        // a second entry.
        if (pares.isEmpty() || pares.last().item != d.item || pares.last().empresa != d.empresa)
            pares.append({d.item, d.empresa, {}, {}, {}});
        Par& p = pares.last();
        p.descricao = d.descricao;
        // Codes are compared as they stand, blanks included: "OE " must match the three-character
        // spelling in kDocumentos.
        const QString& doc = d.documento;
        if (doc == QLatin1String("ESM")) {
            // Assigned, not added: when a pair has several such lines, the last one stands, while
            // the other kinds accumulate.
            p.q.seguranca = d.quantidade;
        } else if (doc == QLatin1String("PED") || doc == QLatin1String("OE ")) {
            p.q.pedidos += d.quantidade;
            p.tem.pedido = true;
        } else if (doc == QLatin1String("NFR") || doc == QLatin1String("NFL")) {
            p.q.notas += d.quantidade;
            p.tem.nota = true;
        } else if (doc == QLatin1String("EST")) {
            p.q.estoque += d.quantidade;
            p.tem.estoque = true;
        } else if (doc == QLatin1String("NRM")) {
            p.q.recebimento += d.quantidade;
            p.tem.nrm = true;
        } else if (doc == QLatin1String("CON")) {
            // Consumption counts by size whatever its sign, so -40 and -20 make 60 and the
            // division for the coverage gets a positive number.
            p.q.consumo += std::abs(d.quantidade);
            p.tem.consumo = true;
        }
    }
    QVector<Par> passam;
    for (Par& p : pares) {
        if (!Passa(p.tem, f))
            continue;
        Posicao& q = p.q;
        // Derived only now, when all documents of the pair are in. Stock 100, receipts 20, orders
        // 30 and notes 10 give a balance of 80; with a safety stock of 15 it is 65, and a
        // consumption of 40 gives a coverage of 80 / 40 * 30 = 60. Coverage is 0 when the balance
        // is not positive or there is no consumption, which also avoids dividing by zero.
        q.saldo = q.estoque + q.recebimento - q.pedidos - q.notas;
        q.saldoSeguranca = q.saldo - q.seguranca;
        q.cobertura = q.saldo > 0 && q.consumo != 0 ? q.saldo / q.consumo * 30 : 0;
        passam.append(p);
    }
    // Lets the caller tell apart two empty results: no pair passed the boxes, or pairs passed but
    // none had a critical balance. The pointer may be null.
    if (comPares)
        *comPares = !passam.isEmpty();
    // Decided by the filter, not by the data: with a range of companies, an item found in just one
    // of them also gets a total.
    const bool totais = f.empresaInicial != f.empresaFinal;
    QVector<LinhaPosicao> r;
    bool escreveu = false;
    // The outer loop has no step of its own; the inner one moves i past all pairs of the item, and
    // does so at least once.
    for (int i = 0; i < passam.size();) {
        const QString item = passam[i].item;
        Posicao total;
        QString descricao;
        for (; i < passam.size() && passam[i].item == item; ++i) {
            const Par& p = passam[i];
            descricao = SemBrancosFim(p.descricao);
            // Skipped rows stay out of the total as well: balances of -10 and 25 leave one row and
            // a total of -10.
            if (f.saldoCritico && !(p.q.saldo < 0))
                continue;
            r.append({LinhaPosicao::Tipo::Empresa, SemBrancosFim(item), SemBrancosFim(p.empresa), descricao, p.q});
            Soma(total, p.q);
            escreveu = true;
        }
        if (totais && (!f.saldoCritico || total.saldo < 0)) {
            r.append({LinhaPosicao::Tipo::Total, SemBrancosFim(item), u"Total"_s, descricao, total});
            escreveu = true;
        }
        // The blank separator follows only an item that wrote something, so items skipped as not
        // critical add no further blank lines.
        if (i < passam.size() && escreveu) {
            r.append(LinhaPosicao{});
            escreveu = false;
        }
    }
    return r;
}

QVector<LinhaPosicao> LePosicao(Contexto& c, const FiltroPosicao& f, bool* comPares)
{
    // Each row holds an item's documents of one company and unit: a document kind with lines
    // becomes one document line with their sum.
    QVector<DocumentoPosicao> documentos;
    auto rs = c.gBancoDados->consulta(SqlDocumentosPosicao(f));
    while (!rs.eof()) {
        const QString item = rs.texto(u"COD_ITEM"_s), empresa = rs.texto(u"EMPRESA"_s),
                      descricao = rs.texto(u"DESCRICAO"_s);
        // The line count decides, not the sum, so a kind whose quantities cancel out still yields
        // a document of 0 and sets its presence flag in MontaPosicao.
        for (int i = 0; i < 8; ++i)
            if (ConverteNumero(c, rs.campo(u"N"_s + QString::number(i))) > 0)
                documentos.append({item, empresa, L(kDocumentos[i]), descricao,
                                   ConverteNumero(c, rs.campo(u"Q"_s + QString::number(i)))});
        rs.proximo();
    }
    return MontaPosicao(documentos, f, comPares);
}

QString SqlMesesComEntregas(const Contexto& c)
{
    CondicoesSql w;
    w.compara(L("VNDAMSET.AMSET_EMPRESA"), L("="), c.gEmpresa)
        .compara(L("VNDAMSET.AMSET_UNIDADE"), L("="), c.gUnidade)
        .e(L("VNDAMSET.AMSET_PRODUTO = ENGAITCD.AITCD_COD_ITEM AND ENGAITCD.AITCD_COD_ITEM = VNDADFIT.ADFIT_COD_ITEM"));
    // A delivery date such as "20240315" becomes 2024/03. NOME carries the sales family, so a
    // month comes back once for each family with deliveries in it.
    return L("SELECT DISTINCT SUBSTR(VNDAMSET.AMSET_ENTRE_CONT, 1, 4) || '/' || SUBSTR(VNDAMSET.AMSET_ENTRE_CONT, 5, 2) AS CODIGO, "
             " VNDADFIT.ADFIT_FAM_VENDA AS NOME FROM VNDAMSET, ENGAITCD, VNDADFIT") +
           w.where() + L(" ORDER BY 1 DESC, 2");
}

// Expects the month as "YYYYMM" without the slash of the month list. The limits are compared as
// text, so "31" serves for every month: "20240231" is no date but still lies above each day of
// February.
QString SqlAtendimento(const Contexto& c, const QString& anoMes)
{
    CondicoesSql w;
    w.compara(L("VNDAMSET.AMSET_EMPRESA"), L("="), c.gEmpresa)
        .compara(L("VNDAMSET.AMSET_UNIDADE"), L("="), c.gUnidade)
        .compara(L("VNDAMSET.AMSET_ENTRE_CONT"), L(">="), anoMes + L("01"))
        .compara(L("VNDAMSET.AMSET_ENTRE_CONT"), L("<="), anoMes + L("31"))
        .e(L("VNDAMSET.AMSET_PRODUTO = ENGAITCD.AITCD_COD_ITEM AND ENGAITCD.AITCD_COD_ITEM = VNDADFIT.ADFIT_COD_ITEM"));
    // Column names are left unqualified because the same conditions go into two subselects, each
    // over a single view.
    CondicoesSql mes;
    mes.compara(L("EMPRESA"), L("="), c.gEmpresa).compara(L("UNIDADE"), L("="), c.gUnidade).compara(L("ANOMES"), L("="), anoMes);
    // Shipments enter the formulas negated, so a negative EXPD raises the percentage: with 200
    // ordered, EXPD -150 and VEND 30, AtendReal is 75 and AtendProjetado is (30 + 150) * 100 / 200
    // = 90. The factor 100.0 forces decimal division, and a quantity of 0 gives 0 instead of a
    // division error. Shipments and forecasts are grouped per item before the left joins, so they
    // neither multiply the ordered quantity nor drop products lacking them. The forecast takes the
    // MIN, so repeated lines of an item are not added up.
    return L("SELECT M.FAMILIA AS Familia, M.PRODUTO AS Produto, M.DESCRICAO AS Descricao, M.QTD AS QtdEncomendada, "
             " COALESCE(X.EXPD, 0) AS Expedicao, COALESCE(V.VEND, 0) AS VendasPrev, "
             " CASE WHEN M.QTD <> 0 THEN (0 - COALESCE(X.EXPD, 0)) * 100.0 / M.QTD ELSE 0 END AS AtendReal, "
             " CASE WHEN M.QTD <> 0 THEN (COALESCE(V.VEND, 0) - COALESCE(X.EXPD, 0)) * 100.0 / M.QTD ELSE 0 END "
             " AS AtendProjetado "
             " FROM (SELECT VNDADFIT.ADFIT_FAM_VENDA AS FAMILIA, VNDAMSET.AMSET_PRODUTO AS PRODUTO, "
             " MAX(ENGAITCD.AITCD_DESCRICAO) AS DESCRICAO, SUM(VNDAMSET.AMSET_QTD_ENC) AS QTD "
             " FROM VNDAMSET, ENGAITCD, VNDADFIT") +
           w.where() +
           L(" GROUP BY VNDADFIT.ADFIT_FAM_VENDA, VNDAMSET.AMSET_PRODUTO) M "
             " LEFT JOIN (SELECT COD_ITEM, SUM(EXPD_REAL) AS EXPD FROM VIEWMPSEXPDREAL") +
           mes.where() + L(" GROUP BY COD_ITEM) X ON X.COD_ITEM = M.PRODUTO "
                           " LEFT JOIN (SELECT COD_ITEM, MIN(VEND_PREV) AS VEND FROM VIEWMPSVENDPREV") +
           mes.where() + L(" GROUP BY COD_ITEM) V ON V.COD_ITEM = M.PRODUTO ORDER BY 1, 2");
}

} // namespace qor::posicao
