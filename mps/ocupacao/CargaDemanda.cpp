#include "mps/ocupacao/CargaDemanda.h"

#include "common/base/Dialeto.h"
#include "common/base/Falha.h"
#include "common/base/Sql.h"
#include "mps/ocupacao/CapacidadeDiaria.h"
#include "platform/Db.h"

namespace qor::ocupacao {

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }

// An open delivery of the company and unit planned in the period.
QString EntregaAberta(const Contexto& c, const QString& dataIni, const QString& dataFim)
{
    return L("AMSET_EMPRESA = ") + SqlTexto(c.gEmpresa, 2) + L(" AND AMSET_UNIDADE = ") + SqlTexto(c.gUnidade, 8) +
           L(" AND AMSET_ENTREG_PREV >= ") + SqlTexto(dataIni) + L(" AND AMSET_ENTREG_PREV <= ") + SqlTexto(dataFim) +
           L(" AND AMSET_FLAGS <> 'F' AND AMSET_FLAGS <> 'E'");
}

} // namespace

QString SqlExcluiDemanda(const Contexto& c, const QString& dataIni, const QString& dataFim)
{
    // The same rows as the test per row below; on the kinds of this platform the keys of the
    // period's open deliveries are read once (a row value list) instead of once per demand row.
    if (TipoDaPlataforma(c))
        return SqlDelete(c, L("DEMANDAMSV")) + L(" WHERE CODIGOEMP = ") + SqlTexto(c.gEmpresa, 2) +
               L(" AND CODIGOUNIDADE = ") + SqlTexto(c.gUnidade, 8) +
               L(" AND (APLICACAO, PRODUTO, REVISAO, PERIODO) IN (SELECT AMSET_APLICACAO, AMSET_PRODUTO, AMSET_REV,"
                 " AMSET_ENTRE_CONT FROM VNDAMSET WHERE ") +
               EntregaAberta(c, dataIni, dataFim) + L(")");
    return SqlDelete(c, L("DEMANDAMSV")) +
           L(" WHERE EXISTS (SELECT AMSET_EMPRESA FROM VNDAMSET WHERE AMSET_EMPRESA = DEMANDAMSV.CODIGOEMP"
             " AND AMSET_UNIDADE = DEMANDAMSV.CODIGOUNIDADE AND AMSET_APLICACAO = DEMANDAMSV.APLICACAO"
             " AND AMSET_PRODUTO = DEMANDAMSV.PRODUTO AND AMSET_REV = DEMANDAMSV.REVISAO"
             " AND AMSET_ENTRE_CONT = DEMANDAMSV.PERIODO AND ") +
           EntregaAberta(c, dataIni, dataFim) + L(")");
}

QString SqlCarregaDemanda(const Contexto& c, const QString& dataIni, const QString& dataFim)
{
    return L("INSERT INTO DEMANDAMSV (CODIGOEMP, CODIGOUNIDADE, APLICACAO, PRODUTO, REVISAO, PERIODO, OPERACAO,"
             " SUBCENTRO, PREPARACAO, EXECUCAO, LOTE_PROD, NRO_OPERADOR)"
             " SELECT DISTINCT AMSET_EMPRESA, AMSET_UNIDADE, AMSET_APLICACAO, AFOSC_COD_ITEM, AFOSC_REV_ITEM,"
             " AMSET_ENTRE_CONT, AFOSC_OPERACAO, AFOSC_SUBCENTRO, AFOSC_PREPARACAO, AFOSC_EXECUCAO,"
             " AFOSC_LT_PRODUCAO, AFOSC_NRO_OPERADOR FROM VNDAMSET, ENGAFOSC WHERE ") +
           EntregaAberta(c, dataIni, dataFim) +
           L(" AND AFOSC_PRIO_SCT = '00' AND AMSET_PRODUTO = AFOSC_COD_ITEM AND AMSET_REV = AFOSC_REV_ITEM"
             " AND NOT EXISTS (SELECT CODIGOEMP FROM DEMANDAMSV WHERE CODIGOEMP = AMSET_EMPRESA"
             " AND CODIGOUNIDADE = AMSET_UNIDADE AND APLICACAO = AMSET_APLICACAO AND PRODUTO = AMSET_PRODUTO"
             " AND REVISAO = AMSET_REV AND PERIODO = AMSET_ENTRE_CONT AND OPERACAO = AFOSC_OPERACAO"
             " AND SUBCENTRO = AFOSC_SUBCENTRO)");
}

namespace {

// The primary routing row of a demand row: the same product revision, operation and subcentre.
// On SQLite the subcentre is compared as an expression so that the look-up goes through the
// item's key (the subcentre index would visit every routing row of the subcentre). PostgreSQL
// plans it well as it is, and there the expression would keep the column's trailing blanks and
// differ from the demand row's code.
QString RoteiroDaLinha(const Contexto& c)
{
    const QString subcentro = Tipo(c) == TipoBanco::Sqlite
                                  ? L("AFOSC_SUBCENTRO ") + OperadorConcat(c) + L(" ''")
                                  : L("AFOSC_SUBCENTRO");
    return L("AFOSC_PRIO_SCT = '00' AND AFOSC_COD_ITEM = DEMANDAMSV.PRODUTO AND AFOSC_REV_ITEM = DEMANDAMSV.REVISAO"
             " AND AFOSC_OPERACAO = DEMANDAMSV.OPERACAO AND ") +
           subcentro + L(" = DEMANDAMSV.SUBCENTRO");
}

} // namespace

QString SqlExcluiDemandaSemRoteiro(const Contexto& c, const QString& dataIni, const QString& dataFim)
{
    return SqlExcluiDemanda(c, dataIni, dataFim) + L(" AND NOT EXISTS (SELECT AFOSC_COD_ITEM FROM ENGAFOSC WHERE ") +
           RoteiroDaLinha(c) + L(")");
}

QString SqlAtualizaDemanda(const Contexto& c, const QString& dataIni, const QString& dataFim)
{
    // The columns the routing gives, as the full reload writes them; codes with their trailing
    // blanks, so that a row ends exactly as the reload would write it.
    const QList<QPair<const char*, const char*>> colunas{
        {"PRODUTO", "AFOSC_COD_ITEM"},      {"REVISAO", "AFOSC_REV_ITEM"},   {"OPERACAO", "AFOSC_OPERACAO"},
        {"SUBCENTRO", "AFOSC_SUBCENTRO"},   {"PREPARACAO", "AFOSC_PREPARACAO"}, {"EXECUCAO", "AFOSC_EXECUCAO"},
        {"LOTE_PROD", "AFOSC_LT_PRODUCAO"}, {"NRO_OPERADOR", "AFOSC_NRO_OPERADOR"}};
    QString destino, origem, difere;
    for (int i = 0; i < colunas.size(); ++i) {
        const QString sep = i ? L(", ") : QString();
        destino += sep + L(colunas[i].first);
        origem += sep + L(colunas[i].second);
        const bool texto = i < 4 || i == 7;
        difere += (i ? L(" OR ") : QString()) +
                  SqlDiferente(c, L("DEMANDAMSV.") + L(colunas[i].first), L(colunas[i].second), texto);
    }
    return L("UPDATE DEMANDAMSV SET (") + destino + L(") = (SELECT ") + origem + L(" FROM ENGAFOSC WHERE ") +
           RoteiroDaLinha(c) + L(" ORDER BY AFOSC_REV_FO LIMIT 1)") +
           SqlExcluiDemanda(c, dataIni, dataFim).mid(SqlDelete(c, L("DEMANDAMSV")).size()) +
           L(" AND EXISTS (SELECT AFOSC_COD_ITEM FROM ENGAFOSC WHERE ") + RoteiroDaLinha(c) + L(" AND (") + difere +
           L("))");
}

ResultadoCarga RecarregaDemanda(Contexto& c, const QString& dataIni, const QString& dataFim, bool completa)
{
    ResultadoCarga r;
    try {
        plat::Transacao t(c.bd());
        if (completa || !TipoDaPlataforma(c)) {
            r.excluidas = c.bd().executa(SqlExcluiDemanda(c, dataIni, dataFim));
        } else {
            r.excluidas = c.bd().executa(SqlExcluiDemandaSemRoteiro(c, dataIni, dataFim));
            r.alteradas = c.bd().executa(SqlAtualizaDemanda(c, dataIni, dataFim));
        }
        r.incluidas = c.bd().executa(SqlCarregaDemanda(c, dataIni, dataFim));
        t.confirma();
    } catch (const plat::Erro& e) {
        r.excluidas = r.alteradas = r.incluidas = 0;
        r.erro = e;
        if (e.numero() == plat::ErroRegistroBloqueado)
            r.desfecho = DesfechoCarga::Bloqueado;
        else if (ErroExclusaoRecusada(e))
            r.desfecho = DesfechoCarga::Recusado;
        else
            r.desfecho = DesfechoCarga::Falha;
    }
    return r;
}

std::optional<Falha> FalhaDe(const ResultadoCarga& r)
{
    switch (r.desfecho) {
    case DesfechoCarga::Ok:
        break;
    case DesfechoCarga::Bloqueado:
        return Falha::deAviso(capacidade::kMsgBloqueado);
    case DesfechoCarga::Recusado:
        return Falha::deAviso(kMsgDemandaRelacionada);
    case DesfechoCarga::Falha:
        return Falha::deErro(r.erro.value_or(plat::Erro(0, QString())));
    }
    return std::nullopt;
}

} // namespace qor::ocupacao
