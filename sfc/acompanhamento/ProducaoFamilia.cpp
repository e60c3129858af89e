/*
 * Reads planned and delivered quantities per material family, lays them out as rows with totals,
 * and prepares charts from those rows. The statement yields planned and delivered quantities as
 * separate rows; LeProducao joins them again and needs them sorted by group and item. LeProducao,
 * GraficoGrupos and GraficoItensGrupo get column names, titles and caller as parameters, and the
 * production by application uses them too. A change to the order of the rows or to what a "Total"
 * row holds therefore reaches both reports and their charts.
 */
#include "sfc/acompanhamento/ProducaoFamilia.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/base/Numeros.h"
#include "platform/Db.h"

using namespace Qt::Literals::StringLiterals;

namespace qor::sfc {

namespace {

const QString kFormMovSFCPoc = u"frmMovSFCPoc"_s;

} // namespace

void CondicoesOrdensFamilia(CondicoesSql& w, const Contexto& c, const FiltroProducaoFamilia& f)
{
    w.compara(u"CPRAOPSF.AOPSF_EMPRESA"_s, u"="_s, c.gEmpresa)
        .compara(u"CPRAOPSF.AOPSF_UNIDADE"_s, u"="_s, c.gUnidade)
        .compara(u"CPRAOPSF.AOPSF_COD_ITEM"_s, u">="_s, Pad(f.itemInicial, kLargItem))
        .compara(u"CPRAOPSF.AOPSF_COD_ITEM"_s, u"<="_s, Pad(f.itemFinal, kLargItem))
        .faixa(u"CPRAOPSF.AOPSF_DATA_INI"_s, f.inicioInicial, f.inicioFinal)
        .faixa(u"CPRAOPSF.AOPSF_DATA_NEC"_s, f.necessidadeInicial, f.necessidadeFinal);
    const QString status = CondicaoStatus(f.status);
    if (!status.isEmpty())
        w.e(status);
    // The effectivation range applies only when orders in process or closed ones are asked for;
    // with neither chosen, the dates given are ignored.
    if (f.status.emProcesso || f.status.encerradas)
        w.faixa(u"CPRAOPSF.AOPSF_DATA_EFET"_s, f.efetivacaoInicial, f.efetivacaoFinal);
}

void CondicoesItemFamilia(CondicoesSql& w, const FiltroProducaoFamilia& f, const QString& item)
{
    // `item` is the column holding the item code in the caller's statement, so the same conditions
    // can be tied to a table or to a subquery. The equalities act as inner joins: an item without
    // a record or without a known family drops out.
    w.e(item + u" = ENGAITCD.AITCD_COD_ITEM"_s)
        .e(u"ENGAITCD.AITCD_COMMC_CODE = GRLACOMC.ACOMC_COD_COMC"_s)
        .compara(u"GRLACOMC.ACOMC_COD_COMC"_s, u">="_s, Pad(f.familiaInicial, kLargFamilia))
        .compara(u"GRLACOMC.ACOMC_COD_COMC"_s, u"<="_s, Pad(f.familiaFinal, kLargFamilia));
}

void CondicoesTransferencias(CondicoesSql& w)
{
    // These conditions name CPRAOPTR, so they fit only a statement that has both it and CPRAOPSF
    // in its FROM.
    w.e(u"CPRAOPTR.AOPTR_EMPRESA = CPRAOPSF.AOPSF_EMPRESA"_s)
        .e(u"CPRAOPTR.AOPTR_UNIDADE = CPRAOPSF.AOPSF_UNIDADE"_s)
        .e(u"CPRAOPTR.AOPTR_NUM_OP = CPRAOPSF.AOPSF_NUM_OP"_s)
        .e(u"CPRAOPTR.AOPTR_QTD_ESTOQUE <> 0"_s);
}

QString SqlProducaoFamilia(const Contexto& c, const FiltroProducaoFamilia& f)
{
    // Each part sums the orders by item first and meets the item's family afterwards: a family
    // joined to the orders made SQLite walk every order once per family.
    const QString chave = f.detalhado ? u"GRLACOMC.ACOMC_COD_COMC AS FAMILIA, P.COD_ITEM AS COD_ITEM, "
                                                       "ENGAITCD.AITCD_DESCRICAO AS DESCRICAO, GRLACOMC.ACOMC_DESCR_COMC AS DESCRICAO_GRUPO, "_s
                                      : u"GRLACOMC.ACOMC_COD_COMC AS FAMILIA, GRLACOMC.ACOMC_DESCR_COMC AS DESCRICAO, "_s;
    const QString grupo = f.detalhado ? u" GROUP BY GRLACOMC.ACOMC_COD_COMC, P.COD_ITEM, ENGAITCD.AITCD_DESCRICAO, "
                                                       "GRLACOMC.ACOMC_DESCR_COMC"_s
                                      : u" GROUP BY GRLACOMC.ACOMC_COD_COMC, GRLACOMC.ACOMC_DESCR_COMC"_s;
    CondicoesSql prevista;
    CondicoesOrdensFamilia(prevista, c, f);
    // Copied before the transfer conditions are added: both parts then choose the same orders,
    // while the planned part stays free of CPRAOPTR, which its FROM lacks.
    CondicoesSql realizada = prevista;
    CondicoesTransferencias(realizada);
    CondicoesSql familia;
    CondicoesItemFamilia(familia, f, u"P.COD_ITEM"_s);
    // The text begins by closing the subquery P that each part opens, so it must follow directly
    // after the WHERE of the orders.
    const QString porItem = u" GROUP BY CPRAOPSF.AOPSF_COD_ITEM) P, ENGAITCD, GRLACOMC"_s + familia.where() + grupo;
    // The planned part reads the orders without their transfers, so that an order with several
    // transfers is not counted several times. The sort by family, and by item when detailed, sets
    // the planned and the delivered row of each key side by side for LeProducao.
    return u"SELECT "_s + chave +
           u"SUM(P.QTD) AS PRODUZIR, 0 AS PRODUZIDA FROM (SELECT CPRAOPSF.AOPSF_COD_ITEM AS COD_ITEM, "
                          "SUM(CPRAOPSF.AOPSF_QTD_FABRICAR) AS QTD FROM CPRAOPSF"_s +
           prevista.where() + porItem + u" UNION ALL SELECT "_s + chave +
           u"0 AS PRODUZIR, SUM(P.QTD) AS PRODUZIDA FROM (SELECT CPRAOPSF.AOPSF_COD_ITEM AS COD_ITEM, "
                          "SUM(CPRAOPTR.AOPTR_QTD_ESTOQUE) AS QTD FROM CPRAOPSF, CPRAOPTR"_s +
           realizada.where() + porItem + (f.detalhado ? u" ORDER BY 1, 2"_s : u" ORDER BY 1"_s);
}

// With nothing planned the result is 0 even if something was delivered, which avoids the division
// by zero. It is not capped: 120 delivered of 80 planned gives 150.
double PercentualAtendimento(double prevista, double realizada) { return prevista == 0 ? 0 : realizada * 100 / prevista; }

QString TextoPercentual(double prevista, double realizada)
{
    return NumeroTela(PercentualAtendimento(prevista, realizada), 2) + u" %"_s;
}

// Merges neighbouring rows with the same group, item and order, and closes each group with a
// "Total" row. For example, F1/A 10 planned, F1/A 4 delivered, F1/B 5 planned and F2/C 7 planned
// give A 10/4, B 5/0, Total 15/4, a blank row, C 7/0 and Total 7/0, with 22/4 for the whole. Rows
// of one key that are apart would become separate lines.
ResultadoProducao LeProducao(Contexto& c, const QString& sql, const CamposProducao& campos)
{
    const bool porGrupo = !campos.item.isEmpty();
    ResultadoProducao r;
    LinhaProducao atual;
    bool tem = false;
    double subPrev = 0, subReal = 0;
    const auto fechaGrupo = [&](const QString& grupo, bool separador) {
        LinhaProducao t;
        t.tipo = LinhaProducao::Total;
        // `grupo` may refer to a row inside r.linhas, so it is copied before the appends below,
        // which can move the rows. The total keeps its group because GraficoItensGrupo finds it by
        // that.
        t.familia = grupo;
        t.item = u"Total"_s;
        t.prevista = subPrev;
        t.realizada = subReal;
        r.linhas << t;
        if (separador) {
            LinhaProducao s;
            s.tipo = LinhaProducao::Separador;
            r.linhas << s;
        }
        subPrev = subReal = 0;
    };
    const auto emite = [&] {
        // The last row in the list is still an item of the previous group here, so a different
        // group means that one is over. It has to be closed before the new line is appended and
        // added to the subtotals.
        if (porGrupo && !r.linhas.isEmpty() && r.linhas.last().familia != atual.familia)
            fechaGrupo(r.linhas.last().familia, true);
        r.linhas << atual;
        r.prevista += atual.prevista;
        r.realizada += atual.realizada;
        subPrev += atual.prevista;
        subReal += atual.realizada;
    };
    const auto texto = [](const plat::Registros& rs, const QString& campo) {
        // An empty column name means the statement lacks that column, so the row is not asked for
        // it.
        return campo.isEmpty() ? QString() : SemBrancosFim(rs.texto(campo));
    };
    for (auto rs = c.bd().consulta(sql); !rs.eof(); rs.proximo()) {
        const QString grupo = texto(rs, campos.grupo);
        const QString item = texto(rs, campos.item);
        const QString op = texto(rs, campos.op);
        // The line being built is issued only when a different key arrives, since its delivered
        // quantity may still come in the next row.
        if (tem && (grupo != atual.familia || item != atual.item || op != atual.op)) {
            emite();
            tem = false;
        }
        if (!tem) {
            // The texts come from the first row of the key; further rows only add quantities.
            atual = LinhaProducao();
            atual.tipo = porGrupo ? LinhaProducao::Item : LinhaProducao::Familia;
            atual.familia = grupo;
            atual.item = item;
            atual.op = op;
            atual.descricao = texto(rs, u"DESCRICAO"_s);
            atual.descricaoGrupo = texto(rs, campos.descricaoGrupo);
            tem = true;
        }
        atual.prevista += ConverteNumero(c, rs.campo(u"PRODUZIR"_s));
        atual.realizada += ConverteNumero(c, rs.campo(u"PRODUZIDA"_s));
    }
    // The last line is still pending when the rows end, and its group still open. No blank row
    // follows the final total, and a result without rows stays empty.
    if (tem) {
        emite();
        if (porGrupo)
            fechaGrupo(atual.familia, false);
    }
    return r;
}

ResultadoProducao ProducaoFamilia(Contexto& c, const FiltroProducaoFamilia& f)
{
    CamposProducao campos;
    campos.grupo = u"FAMILIA"_s;
    if (f.detalhado) {
        campos.item = u"COD_ITEM"_s;
        campos.descricaoGrupo = u"DESCRICAO_GRUPO"_s;
    }
    return LeProducao(c, SqlProducaoFamilia(c, f), campos);
}

PedidoGrafico GraficoGrupos(const ResultadoProducao& r, bool porTotal, const QString& titulo, const QString& chamador)
{
    PedidoGrafico p;
    // The grid's rows: the heading and the result rows (one "Sem movimento" row when empty).
    const int linhasGrade = 1 + std::max(1, static_cast<int>(r.linhas.size()));
    // This means fewer than two result rows: one row gives 1 + 1 = 2 and is refused, two rows give
    // 3 and go on.
    if (linhasGrade < 3) {
        p.mensagem = kMsgDadosGrafico;
        return p;
    }
    GraficoProducao g;
    g.titulo = titulo;
    g.chamador = chamador;
    for (const LinhaProducao& l : r.linhas) {
        // Without totals, a row with a blank group is not drawn, though its quantities remain in
        // the overall figures taken from the result below.
        const bool conta = porTotal ? l.tipo == LinhaProducao::Total : l.tipo == LinhaProducao::Familia && !l.familia.trimmed().isEmpty();
        if (conta)
            g.linhas << LinhaGrafico{l.familia, l.prevista, l.realizada, TextoPercentual(l.prevista, l.realizada)};
    }
    // Several items of a single family pass the check above but leave one total to draw; the
    // request then goes back without a chart and without a message.
    if (g.linhas.size() < 2)
        return p;
    g.prevista = r.prevista;
    g.realizada = r.realizada;
    g.percentual = TextoPercentual(r.prevista, r.realizada);
    p.grafico = g;
    return p;
}

PedidoGrafico GraficoItensGrupo(const ResultadoProducao& r, const QString& grupo, const QString& titulo, const QString& chamador)
{
    PedidoGrafico p;
    // A blank group, as on a separator row, or a result of at most one row ends here without a
    // message.
    if (grupo.trimmed().isEmpty() || r.linhas.size() + 1 <= 2)
        return p;
    GraficoProducao g;
    g.detalhado = true;
    g.titulo = titulo;
    g.chamador = chamador;
    for (const LinhaProducao& l : r.linhas) {
        if (l.familia != grupo)
            continue;
        // The total is the last row of its group, so its figures complete the chart and the search
        // can stop.
        if (l.tipo == LinhaProducao::Total) {
            g.prevista = l.prevista;
            g.realizada = l.realizada;
            g.percentual = TextoPercentual(l.prevista, l.realizada);
            break;
        }
        if (l.tipo == LinhaProducao::Item)
            g.linhas << LinhaGrafico{l.item, l.prevista, l.realizada, TextoPercentual(l.prevista, l.realizada)};
    }
    // A comparison needs two items; unlike the check at the top, this one tells the user.
    if (g.linhas.size() < 2) {
        p.mensagem = kMsgDadosGrafico;
        return p;
    }
    p.grafico = g;
    return p;
}

// The detailed result is charted from its "Total" rows, the plain one from its family rows.
PedidoGrafico GraficoFamilias(const ResultadoProducao& r, bool detalhado)
{
    return GraficoGrupos(r, detalhado, u"Acompanhamento da Produção por Família de Materiais"_s, kFormMovSFCPoc);
}

PedidoGrafico GraficoItens(const ResultadoProducao& r, const QString& familia)
{
    return GraficoItensGrupo(r, familia,
                             u"Acompanhamento da Produção na Família "_s + familia.trimmed() + u" por Item"_s,
                             kFormMovSFCPoc);
}

QString SqlFamiliasComOrdens(const Contexto& c)
{
    // Orders of any status count, and a family is reached through the items of its orders, so one
    // whose items were never ordered in this company and unit is left out.
    return u"SELECT DISTINCT GRLACOMC.ACOMC_COD_COMC AS CODIGO, GRLACOMC.ACOMC_DESCR_COMC AS NOME FROM GRLACOMC "
                          "WHERE EXISTS (SELECT * FROM CPRAOPSF, ENGAITCD WHERE CPRAOPSF.AOPSF_EMPRESA = "_s +
           SqlTexto(c.gEmpresa) + u" AND CPRAOPSF.AOPSF_UNIDADE = "_s + SqlTexto(c.gUnidade) +
           u" AND CPRAOPSF.AOPSF_COD_ITEM = ENGAITCD.AITCD_COD_ITEM "
                          "AND ENGAITCD.AITCD_COMMC_CODE = GRLACOMC.ACOMC_COD_COMC) ORDER BY 1"_s;
}

} // namespace qor::sfc
