#include "crp/ocupacao/DemandaMrp.h"

#include "common/base/Dialeto.h"
#include "common/base/Sql.h"
#include "common/base/Contexto.h"
#include "common/base/Falha.h"
#include "platform/Db.h"

namespace qor::crp {

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }

} // namespace

QString SqlEventoAberto(const Contexto& c)
{
    return L("AEVEN_EMPRESA = ") + SqlTexto(c.gEmpresa, 2) + L(" AND AEVEN_UNIDADE = ") + SqlTexto(c.gUnidade, 8) +
           L(" AND AEVEN_QTD_NEC <> 0"
             " AND EXISTS (SELECT AMSET_EMPRESA FROM VNDAMSET WHERE AMSET_EMPRESA = AEVEN_EMPRESA"
             " AND AMSET_UNIDADE = AEVEN_UNIDADE AND AMSET_APLICACAO = AEVEN_APLICACAO"
             " AND AMSET_PRODUTO = AEVEN_PRODUTO AND AMSET_REV = AEVEN_REV_PRODUTO"
             " AND AMSET_ENTRE_CONT = AEVEN_DAT_ENT_P AND AMSET_PRIORIDADE = AEVEN_PRIORIDADE"
             " AND AMSET_FLAGS <> 'F' AND AMSET_FLAGS <> 'E')");
}

QString SqlDemandaDoEvento()
{
    return L("AEVEN_DATA_INICIO = ACALE_DATA_SEQ AND DEMANDAMRP.CODIGOEMP = AEVEN_EMPRESA"
             " AND DEMANDAMRP.CODIGOUNIDADE = AEVEN_UNIDADE AND DEMANDAMRP.APLICACAO = AEVEN_APLICACAO"
             " AND DEMANDAMRP.PRODUTO = AEVEN_COD_ITEM AND DEMANDAMRP.REVISAO = AEVEN_REVISAO_ITEM"
             " AND DEMANDAMRP.PERIODO = ACALE_DATA AND DEMANDAMRP.LOTE_PROD <> 0");
}

QString SqlHorasEvento(const Contexto& c, double fator)
{
    const QString f = SqlDecimal(fator, 7);
    return L("((") + SqlDivisao(c, L("AEVEN_QTD_NEC"), L("DEMANDAMRP.LOTE_PROD")) + L(") * (DEMANDAMRP.EXECUCAO * ") + f +
           L(")) + (DEMANDAMRP.PREPARACAO * ") + f + L(")");
}

QString SqlExcluiDemandaMrp(const Contexto& c)
{
    return SqlDelete(c, L("DEMANDAMRP")) + L(" WHERE CODIGOEMP = ") + SqlTexto(c.gEmpresa, 2) +
           L(" AND CODIGOUNIDADE = ") + SqlTexto(c.gUnidade, 8);
}

QString SqlCarregaDemandaMrp(const Contexto& c, const QString& dataFim)
{
    // The classic kinds take the SELECT in parentheses; SQLite refuses them (PostgreSQL takes
    // either).
    const bool parenteses = !TipoDaPlataforma(c);
    return L("INSERT INTO DEMANDAMRP (CODIGOEMP, CODIGOUNIDADE, APLICACAO, PRODUTO, REVISAO, PERIODO, OPERACAO,"
             " SUBCENTRO, PREPARACAO, EXECUCAO, LOTE_PROD, NRO_OPERADOR) ") +
           (parenteses ? L("(") : QString()) +
           L("SELECT DISTINCT AEVEN_EMPRESA, AEVEN_UNIDADE, AEVEN_APLICACAO, AEVEN_COD_ITEM, AEVEN_REVISAO_ITEM,"
             " ACALE_DATA, AFOSC_OPERACAO, AFOSC_SUBCENTRO, AFOSC_PREPARACAO, AFOSC_EXECUCAO, AFOSC_LT_PRODUCAO,"
             " AFOSC_NRO_OPERADOR FROM PLNAEVEN, CPRACALE, ENGAFOSC WHERE ") +
           SqlEventoAberto(c) + L(" AND AEVEN_DATA_INICIO = ACALE_DATA_SEQ AND ACALE_DATA <= ") + SqlTexto(dataFim) +
           L(" AND AEVEN_COD_ITEM = AFOSC_COD_ITEM AND AEVEN_REVISAO_ITEM = AFOSC_REV_ITEM AND AFOSC_PRIO_SCT = '00'"
             " AND NOT EXISTS (SELECT CODIGOEMP FROM DEMANDAMRP WHERE CODIGOEMP = AEVEN_EMPRESA"
             " AND CODIGOUNIDADE = AEVEN_UNIDADE AND APLICACAO = AEVEN_APLICACAO AND PRODUTO = AEVEN_COD_ITEM"
             " AND REVISAO = AEVEN_REVISAO_ITEM AND PERIODO = ACALE_DATA AND OPERACAO = AFOSC_OPERACAO"
             " AND SUBCENTRO = AFOSC_SUBCENTRO)") +
           (parenteses ? L(")") : QString());
}

QString SqlExcluiDemandaMrpSemEvento(const Contexto& c, const QString& dataFim)
{
    const QString eventos = L("FROM PLNAEVEN, CPRACALE WHERE ") + SqlEventoAberto(c) +
                            L(" AND AEVEN_DATA_INICIO = ACALE_DATA_SEQ AND ACALE_DATA <= ") + SqlTexto(dataFim);
    // SQLite reads the open events' keys once into an index of its own; PostgreSQL, which can
    // hash a NOT IN list only while it fits its work memory, joins them as an anti-join.
    if (Tipo(c) == TipoBanco::Sqlite)
        return SqlExcluiDemandaMrp(c) +
               L(" AND (APLICACAO, PRODUTO, REVISAO, PERIODO) NOT IN (SELECT AEVEN_APLICACAO, AEVEN_COD_ITEM,"
                 " AEVEN_REVISAO_ITEM, ACALE_DATA ") +
               eventos + L(")");
    return SqlExcluiDemandaMrp(c) + L(" AND NOT EXISTS (SELECT AEVEN_NUM_EVENTO ") + eventos +
           L(" AND AEVEN_APLICACAO = DEMANDAMRP.APLICACAO AND AEVEN_COD_ITEM = DEMANDAMRP.PRODUTO"
             " AND AEVEN_REVISAO_ITEM = DEMANDAMRP.REVISAO AND ACALE_DATA = DEMANDAMRP.PERIODO)");
}

ocupacao::ResultadoCarga CarregaDemandaMrp(Contexto& c, const QString& dataFim, ocupacao::ModoCarga modo)
{
    using ocupacao::DesfechoCarga;
    ocupacao::ResultadoCarga r;
    try {
        plat::Transacao t(c.bd());
        if (modo == ocupacao::ModoCarga::Completa || !TipoDaPlataforma(c)) {
            r.excluidas = c.bd().executa(SqlExcluiDemandaMrp(c));
        } else {
            const QString daEmpresa = L(" WHERE CODIGOEMP = ") + SqlTexto(c.gEmpresa, 2) + L(" AND CODIGOUNIDADE = ") +
                                      SqlTexto(c.gUnidade, 8);
            r.excluidas = c.bd().executa(SqlExcluiDemandaMrpSemEvento(c, dataFim));
            r.excluidas += c.bd().executa(ocupacao::SqlExcluiSemRoteiro(c, L("DEMANDAMRP"), daEmpresa));
            r.alteradas = c.bd().executa(ocupacao::SqlAtualizaPeloRoteiro(c, L("DEMANDAMRP"), daEmpresa));
        }
        r.incluidas = c.bd().executa(SqlCarregaDemandaMrp(c, dataFim));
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

} // namespace qor::crp
