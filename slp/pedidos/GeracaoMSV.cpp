#include "slp/pedidos/GeracaoMSV.h"

#include "common/base/Dialeto.h"
#include "common/base/Sql.h"
#include "common/base/Contexto.h"
#include "common/base/UnidadeRepetida.h"
#include "slp/pedidos/SelecaoParcelas.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace qor::slp {

namespace M = ModMSV;

QString SqlCorpoLinhaParcela(Contexto& c, bool excluiSuspensas, const QString& parcelas)
{
    return u" FROM VNDAPECD, VNDAPEIT, "_s + parcelas +
           u", SUPAEMPR, ENGAITCD "
                          " WHERE APECD_TIPO_CLI = AEMPR_TIPO AND APECD_CLIENTE = AEMPR_CODIGO "
                          "  AND APEIT_EMPRESA = APECD_EMPRESA AND APEIT_UNIDADE = APECD_UNIDADE "
                          "  AND APEIT_PEDIDO = APECD_PEDIDO "
                          "  AND APEPC_EMPRESA = APEIT_EMPRESA AND APEPC_UNIDADE = APEIT_UNIDADE "
                          "  AND APEPC_PEDIDO = APEIT_PEDIDO AND APEPC_LINHA = APEIT_LINHA "
                          "  AND APEIT_COD_ITEM = AITCD_COD_ITEM "
                          "  AND APECD_EMPRESA = "_s +
           SqlTexto(c.gEmpresa) + u"  AND APECD_UNIDADE = "_s + SqlTexto(c.gUnidade) +
           u"  AND (APEPC_QTD_PEDIDA - APEPC_QTD_ENTREGUE) > 0 "
                          "  AND APEPC_STATUS <> 'C' AND APEPC_STATUS <> 'E' "_s +
           (excluiSuspensas ? u" AND APEPC_STATUS <> 'S' "_s : QString());
}

QString SqlLinhaParcela(Contexto& c, bool excluiSuspensas)
{
    // The order number is the instalment's own (equal to the order's through the joins): read
    // along the instalments' key, the rows come ordered by order and line already and only the
    // rest of "ORDER BY 1, 2, 4, 6" is sorted.
    return u"SELECT APEPC_PEDIDO AS PEDIDO, APEPC_LINHA AS LINHA, APEPC_PARCELA AS PARCELA, "
                          "APEPC_DATA_CONTR AS DATA_CONTR, APEPC_DATA_PREV AS DATA_PREV, "
                          "APEPC_PRIORIDADE AS PRIORIDADE, APEPC_STATUS AS STATUS, "
                          "APECD_TIPO_CLI AS TIPO_CLIENTE, APECD_CLIENTE AS CLIENTE, "
                          "AEMPR_NOME_ABREV AS NOME_CLIENTE, APEPC_MOEDA AS MOEDA, APEIT_COD_ITEM AS PRODUTO, "
                          "AITCD_DESCRICAO AS DESCRICAO, AITCD_UNID_MEDIDA AS UM, APEIT_REV_ITEM AS RVPRODUTO, "
                          "APEIT_APLICACAO AS APLICACAO, APECD_AFM AS AFM, "
                          "(APEPC_QTD_PEDIDA - APEPC_QTD_ENTREGUE) AS SALDO, "
                          "((APEPC_QTD_PEDIDA - APEPC_QTD_ENTREGUE) * APEPC_VALOR_ENC) AS VALORPREV "_s +
           SqlCorpoLinhaParcela(c, excluiSuspensas);
}

QString SqlParcelasSelecionadas(Contexto& c) { return SqlSelecionadas(c, SelecaoMSV()); }

QString SqlRemoveDaSelecao(Contexto& c, const QString& pedido, const QString& linha, const QString& parcela)
{
    return SqlDesselecionaParcela(c, SelecaoMSV(), pedido, linha, parcela);
}

QList<M::ParcelaPedido> ParcelasSelecionadas(Contexto& c)
{
    QList<M::ParcelaPedido> r;
    for (auto rs = c.bd().consulta(SqlParcelasSelecionadas(c)); !rs.eof(); rs.proximo()) {
        M::ParcelaPedido p;
        p.pedido = rs.texto(u"PEDIDO"_s);
        p.linha = rs.texto(u"LINHA"_s);
        p.parcela = rs.texto(u"PARCELA"_s);
        p.dataContratual = rs.texto(u"DATA_CONTR"_s);
        p.dataPrevista = rs.texto(u"DATA_PREV"_s);
        p.prioridade = rs.texto(u"PRIORIDADE"_s);
        p.tipoCliente = rs.texto(u"TIPO_CLIENTE"_s);
        p.cliente = rs.texto(u"CLIENTE"_s);
        p.moeda = rs.texto(u"MOEDA"_s);
        p.produto = rs.texto(u"PRODUTO"_s);
        p.revisao = rs.texto(u"RVPRODUTO"_s);
        p.aplicacao = rs.texto(u"APLICACAO"_s);
        p.afm = rs.texto(u"AFM"_s);
        // Read as stored numbers, never through the regional settings.
        p.saldo = rs.campo(u"SALDO"_s).toDouble();
        p.valorPrev = rs.campo(u"VALORPREV"_s).toDouble();
        r << p;
    }
    return r;
}

namespace {

// Adds the removal of the instalments of parcelas[ini, fim) whose outcome is Gravada from the
// user's selection to the unit's writes, one statement, their keys bound as one list of values.
void RemoveGeradas(Contexto& c, const QVector<M::ParcelaPedido>& parcelas, qsizetype ini,
                   const QVector<M::ResultadoParcela>& resultados, ComandosJuntos& escritas)
{
    QList<QStringList> chaves;
    for (qsizetype i = 0; i < resultados.size(); ++i)
        if (resultados[i] == M::ResultadoParcela::Gravada) {
            const M::ParcelaPedido& p = parcelas[ini + i];
            chaves << QStringList{p.pedido, p.linha, p.parcela};
        }
    if (chaves.isEmpty())
        return;
    const ListaDeValores lista = SqlListaDeValores(c, chaves, {10, 2, 2});
    escritas.adiciona(u"DELETE FROM AuxSLPPedMsv WHERE EMPRESA = "_s + SqlTexto(c.gEmpresa) +
                          u" AND UNIDADE = "_s + SqlTexto(c.gUnidade) + u" AND MATRMOV = "_s +
                          SqlTexto(c.gMatricula, 15) + u" AND (PEDIDO, LINHA, PARCELA) IN ("_s + lista.sql +
                          u")"_s,
                      lista.valores);
}

} // namespace

M::ResultadoParcela GeraParcela(Contexto& c, const M::ParcelaPedido& p, const M::PadroesEntrega& opcoes)
{
    const bool propria = !c.bd().emTransacao();
    const auto unidade = [&] {
        return RepeteSeBloqueada(c, [&] {
            plat::Transacao t(c.bd());
            const M::ResultadoParcela r = M::IncluiEntregaDeParcela(c, p, opcoes);
            if (r == M::ResultadoParcela::Gravada) {
                c.bd().executa(SqlRemoveDaSelecao(c, p.pedido, p.linha, p.parcela));
                t.confirma();
            }
            return r;
        });
    };
    for (int vez = 0;; ++vez) {
        try {
            return unidade();
        } catch (const plat::Erro& e) {
            // The instalment's transaction is rolled back. A key another user took meanwhile is
            // reported as the checks report it. The header the checks did not see yet, written
            // by another user at the same moment with the order's customer, refused ours on its
            // key: the instalment goes again under it.
            const M::ResultadoParcela r = M::ConfereParcela(c, p);
            if (r != M::ResultadoParcela::Gravada)
                return r;
            const M::ChaveEntrega k =
                M::ChaveEntrega{p.aplicacao, p.produto, p.revisao, p.dataContratual, p.prioridade}.normalizada();
            if (vez > 0 || !propria || e.numero() != plat::ErroChaveDuplicada ||
                !M::ExisteCabecalho(c, k.aplicacao, k.produto, k.revisao))
                throw;
        }
    }
}

ResultadoGeracao GeraMSV(Contexto& c)
{
    ResultadoGeracao g;
    const M::PadroesEntrega opcoes = M::OpcoesMRP(c);
    const QList<M::ParcelaPedido> lidas = ParcelasSelecionadas(c);
    const QVector<M::ParcelaPedido> parcelas(lidas.begin(), lidas.end());
    g.selecionadas = int(parcelas.size());
    const auto umaAUma = [&](qsizetype ini, qsizetype fim) {
        for (qsizetype i = ini; i < fim; ++i) {
            const M::ResultadoParcela r = GeraParcela(c, parcelas[i], opcoes);
            if (r == M::ResultadoParcela::Gravada)
                ++g.geradas;
            else
                g.mensagens += M::MensagemParcela(r, parcelas[i]);
        }
    };
    // Inside the caller's transaction a failure cannot undo a unit alone.
    if (c.bd().emTransacao()) {
        umaAUma(0, parcelas.size());
        return g;
    }
    // A unit of instalments per transaction, each as it would be alone; a unit that fails is
    // undone and runs again one instalment at a time, so each gets its own outcome.
    for (qsizetype ini = 0; ini < parcelas.size(); ini += kParcelasPorUnidade) {
        const qsizetype fim = std::min(parcelas.size(), ini + qsizetype(kParcelasPorUnidade));
        QVector<M::ResultadoParcela> resultados;
        try {
            // The unit's writes (new headers, new deliveries, their instalments out of the
            // selection) go together: on PostgreSQL one statement instead of three round trips.
            plat::Transacao t(c.bd());
            ComandosJuntos escritas(c);
            resultados = M::IncluiEntregasDeParcelas(c, parcelas.mid(ini, fim - ini), opcoes, &escritas);
            RemoveGeradas(c, parcelas, ini, resultados, escritas);
            escritas.executa();
            t.confirma();
        } catch (const plat::Erro&) {
            umaAUma(ini, fim);
            continue;
        }
        for (qsizetype i = 0; i < resultados.size(); ++i) {
            if (resultados[i] == M::ResultadoParcela::Gravada)
                ++g.geradas;
            else
                g.mensagens += M::MensagemParcela(resultados[i], parcelas[ini + i]);
        }
    }
    return g;
}

} // namespace qor::slp
