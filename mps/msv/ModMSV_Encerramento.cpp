// The closing of MSV deliveries.
#include "mps/msv/ModMSV.h"
#include "mps/msv/ModMSV_Interno.h"

#include "common/planejamento/ModEspMPS.h"
#include "common/planejamento/ResumoDemanda.h"
#include "common/base/Dialeto.h"
#include "common/base/Sql.h"
#include "common/base/Datas.h"
#include "common/base/TextoOps.h"

#include <QHash>
#include <QSet>

#include <algorithm>

#include <functional>
#include <optional>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace qor::ModMSV {

QString SqlFinalizaEntrega(Contexto& c, const ChaveEntrega& chave)
{
    return u"UPDATE VNDAMSET SET AMSET_FLAGS = 'F' "_s + CondicaoEntrega(c, chave);
}

QString SqlZeraEventosEntrega(Contexto& c, const ChaveEntrega& k)
{
    CondicoesSql w;
    w.compara(u"AEVEN_EMPRESA"_s, u"="_s, c.gEmpresa)
        .compara(u"AEVEN_UNIDADE"_s, u"="_s, c.gUnidade)
        .compara(u"AEVEN_APLICACAO"_s, u"="_s, Pad(k.aplicacao, kLargAplicacao))
        .compara(u"AEVEN_PRODUTO"_s, u"="_s, Pad(k.produto, kLargProduto))
        .compara(u"AEVEN_REV_PRODUTO"_s, u"="_s, Pad(k.revisao, kLargRevisao))
        .compara(u"AEVEN_DAT_ENT_P"_s, u"="_s, k.entregaContratual)
        .compara(u"AEVEN_PRIORIDADE"_s, u"="_s, k.prioridade);
    return u"UPDATE PLNAEVEN SET AEVEN_QTD_BRUTA = 0, AEVEN_QTD_ALOCAR = 0"_s + w.where();
}

void FinalizaEntrega(Contexto& c, const ChaveEntrega& chave)
{
    plat::Transacao t(c.bd());
    c.bd().executa(SqlFinalizaEntrega(c, chave));
    c.bd().executa(SqlZeraEventosEntrega(c, chave));
    t.confirma();
}

namespace {

// One statement over the deliveries chaves[ini, fim), added to escritas: inicio (an UPDATE up to
// its WHERE), the company and unit of the table of prefixo, and the five key columns given
// against the keys bound as one list of values (SqlListaDeValores: on PostgreSQL an array a
// column, whose statement costs the same whatever the rows, where a parameter a value costs
// through the driver), each compared as the statement of one delivery compares it (codes at
// their widths, dates and priority as given).
void PorChavesDeEntrega(Contexto& c, const QString& inicio, const QString& prefixo, const QStringList& colunas,
                        const QVector<ChaveEntrega>& chaves, qsizetype ini, qsizetype fim, ComandosJuntos& escritas)
{
    QList<QStringList> linhas;
    linhas.reserve(fim - ini);
    for (qsizetype i = ini; i < fim; ++i) {
        const ChaveEntrega& k = chaves[i];
        linhas << QStringList{k.aplicacao, k.produto, k.revisao, k.entregaContratual, k.prioridade};
    }
    const ListaDeValores lista = SqlListaDeValores(c, linhas, {kLargAplicacao, kLargProduto, kLargRevisao, 8, 1});
    escritas.adiciona(inicio + u" WHERE "_s + prefixo + u"_EMPRESA = "_s + SqlTexto(c.gEmpresa) +
                          u" AND "_s + prefixo + u"_UNIDADE = "_s + SqlTexto(c.gUnidade) +
                          u" AND ("_s + colunas.join(u", "_s) + u") IN ("_s +
                          lista.sql + u")"_s,
                      lista.valores);
}

} // namespace

void FinalizaPorChaves(Contexto& c, const QVector<ChaveEntrega>& chaves, qsizetype ini, qsizetype fim)
{
    // The statuses and the events are different tables, and the summary's trigger on the
    // statuses neither reads nor writes the events: on PostgreSQL one round trip.
    ComandosJuntos escritas(c);
    PorChavesDeEntrega(c, u"UPDATE VNDAMSET SET AMSET_FLAGS = 'F'"_s, u"AMSET"_s,
                       {u"AMSET_APLICACAO"_s, u"AMSET_PRODUTO"_s,
                        u"AMSET_REV"_s, u"AMSET_ENTRE_CONT"_s,
                        u"AMSET_PRIORIDADE"_s},
                       chaves, ini, fim, escritas);
    PorChavesDeEntrega(c, u"UPDATE PLNAEVEN SET AEVEN_QTD_BRUTA = 0, AEVEN_QTD_ALOCAR = 0"_s,
                       u"AEVEN"_s,
                       {u"AEVEN_APLICACAO"_s, u"AEVEN_PRODUTO"_s,
                        u"AEVEN_REV_PRODUTO"_s, u"AEVEN_DAT_ENT_P"_s,
                        u"AEVEN_PRIORIDADE"_s},
                       chaves, ini, fim, escritas);
    escritas.executa();
}

void FinalizaEntregas(Contexto& c, const QVector<ChaveEntrega>& chaves)
{
    const auto umaAUma = [&](qsizetype ini, qsizetype fim) {
        for (qsizetype i = ini; i < fim; ++i) {
            try {
                FinalizaEntrega(c, chaves[i]);
            } catch (const plat::Erro& e) {
                if (e.numero() == plat::ErroRegistroBloqueado)
                    c.falhas.registraAviso(kMsgRegistroBloqueado);
                else if (e.numero() != plat::ErroSemRegistroAtual)
                    throw;
            }
        }
    };
    // Inside the caller's transaction a failure cannot undo a unit alone.
    if (c.bd().emTransacao()) {
        umaAUma(0, chaves.size());
        return;
    }
    // Each unit is committed on its own; from three units on, the disk is waited for once, at the end.
    std::optional<plat::ConfirmacoesEmSequencia> emSequencia;
    if (chaves.size() > 2 * kEntregasPorUnidade)
        emSequencia.emplace(c.bd());
    for (qsizetype ini = 0; ini < chaves.size(); ini += kEntregasPorUnidade) {
        const qsizetype fim = std::min(chaves.size(), ini + qsizetype(kEntregasPorUnidade));
        try {
            // The summary's triggers stay: a delivery's status touches one summary row, less than
            // dropping the triggers and computing the unit's days again costs.
            plat::Transacao t(c.bd());
            FinalizaPorChaves(c, chaves, ini, fim);
            t.confirma();
            continue;
        } catch (const plat::Erro&) {
            // The unit was undone: its deliveries again one at a time, each with its own outcome.
        }
        umaAUma(ini, fim);
    }
    if (emSequencia)
        emSequencia->conclui(kMsgEntregasNaoConfirmadas);
}

ResultadoExpedicao DecisaoExpedicao(int entregas, double encomendado, double expedido)
{
    if (entregas != 1 || expedido <= 0)
        return ResultadoExpedicao::Ignorada;
    return expedido >= encomendado ? ResultadoExpedicao::Encerrada : ResultadoExpedicao::Atualizada;
}

namespace {

// The open deliveries of one group: of the company and unit, the product and planned date (and
// the application when one is given).
QString CondicaoGrupo(Contexto& c, const QString& aplicacao, const QString& produto, const QString& prevista)
{
    CondicoesSql w;
    w.compara(u"AMSET_EMPRESA"_s, u"="_s, c.gEmpresa)
        .compara(u"AMSET_UNIDADE"_s, u"="_s, c.gUnidade);
    if (!aplicacao.trimmed().isEmpty())
        w.compara(u"AMSET_APLICACAO"_s, u"="_s, Pad(aplicacao, kLargAplicacao));
    w.compara(u"AMSET_PRODUTO"_s, u"="_s, Pad(produto, kLargProduto))
        .compara(u"AMSET_ENTREG_PREV"_s, u"="_s, prevista)
        .e(u"VNDAMSET.AMSET_FLAGS <> 'F'"_s)
        .e(u"VNDAMSET.AMSET_FLAGS <> 'E'"_s);
    return w.where();
}

} // namespace

ResultadoExpedicao RegistraExpedicao(Contexto& c, const QString& aplicacao, const QString& produto,
                                     const QString& prevista, int entregas, double encomendado, double expedido)
{
    const ResultadoExpedicao r = DecisaoExpedicao(entregas, encomendado, expedido);
    if (r == ResultadoExpedicao::Ignorada)
        return r;
    const QString sql = r == ResultadoExpedicao::Encerrada
                            ? u"UPDATE VNDAMSET SET AMSET_FLAGS = 'E', AMSET_QTD_ENTREGUE = AMSET_QTD_ENC"_s
                            : u"UPDATE VNDAMSET SET AMSET_FLAGS = 'A', AMSET_QTD_ENTREGUE = "_s +
                                  SqlDecimal(expedido, 3);
    plat::Transacao t(c.bd());
    c.bd().executa(sql + CondicaoGrupo(c, aplicacao, produto, prevista));
    t.confirma();
    return r;
}

QVector<ResultadoExpedicao> RegistraExpedicoesJuntas(Contexto& c, const QVector<GrupoEnviado>& grupos)
{
    // The groups that write as a list of values (product, planned date, status, shipped total,
    // application), joined to their deliveries through the product's index.
    QVector<ResultadoExpedicao> r;
    QStringList valores;
    bool comAplicacao = false;
    for (const GrupoEnviado& g : grupos) {
        r.append(DecisaoExpedicao(g.entregas, g.encomendado, g.expedido));
        if (r.last() == ResultadoExpedicao::Ignorada)
            continue;
        comAplicacao = comAplicacao || !g.aplicacao.trimmed().isEmpty();
        valores << u"("_s + SqlTexto(g.produto, kLargProduto) + u", "_s + SqlTexto(g.prevista, 8) +
                       (r.last() == ResultadoExpedicao::Encerrada ? u", 'E', "_s : u", 'A', "_s) +
                       SqlDecimal(g.expedido, 3) + u", "_s + SqlTexto(g.aplicacao, kLargAplicacao) +
                       u")"_s;
    }
    if (valores.isEmpty())
        return r;
    CondicoesSql w;
    w.compara(u"VNDAMSET.AMSET_EMPRESA"_s, u"="_s, c.gEmpresa)
        .compara(u"VNDAMSET.AMSET_UNIDADE"_s, u"="_s, c.gUnidade)
        .e(u"VNDAMSET.AMSET_PRODUTO = CAST(V.column1 AS CHAR(%1))"_s.arg(kLargProduto))
        .e(u"VNDAMSET.AMSET_ENTREG_PREV = CAST(V.column2 AS CHAR(8))"_s)
        .e(u"VNDAMSET.AMSET_FLAGS <> 'F'"_s)
        .e(u"VNDAMSET.AMSET_FLAGS <> 'E'"_s);
    if (comAplicacao)
        w.e(u"VNDAMSET.AMSET_APLICACAO = CAST(V.column5 AS CHAR(%1))"_s.arg(kLargAplicacao));
    plat::Transacao t(c.bd());
    c.bd().executa(u"UPDATE VNDAMSET SET AMSET_FLAGS = V.column3, AMSET_QTD_ENTREGUE = CASE WHEN "
                                  "V.column3 = 'E' THEN VNDAMSET.AMSET_QTD_ENC ELSE V.column4 END FROM (VALUES "_s +
                   valores.join(u", "_s) + u") AS V"_s + w.where());
    t.confirma();
    return r;
}

} // namespace qor::ModMSV
