#include "sfc/programacao/Adequacao.h"

#include "common/base/Dialeto.h"
#include "common/base/Falha.h"
#include "common/base/Sql.h"
#include "common/planejamento/CalendarioProducao.h"
#include "common/planejamento/LimitesOP.h"
#include "common/planejamento/ModEspMPS.h"
#include "platform/Db.h"
#include "platform/Erro.h"

#include <QDate>
#include <QStringList>

#include <algorithm>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace qor::sfc {

namespace {

namespace E = ModEspMPS;

// Open orders of the connection's company and unit with quantity left, of a product that has a
// production sequence on any subcentre.
QString OrdensAbertas(const Contexto& c, const QString& comItem = QString())
{
    return u" FROM CPRAOPSF"_s + comItem + u" WHERE AOPSF_EMPRESA = "_s + SqlTexto(c.gEmpresa) +
           u" AND AOPSF_UNIDADE = "_s + SqlTexto(c.gUnidade) +
           u" AND AOPSF_DATA_ENC = '00000000' AND AOPSF_DATA_TER = '00000000' AND AOPSF_DATA_EFET = '00000000'"
                          " AND AOPSF_QTD_FABRICAR - AOPSF_QTD_FABRICAD > 0"
                          " AND EXISTS (SELECT 1 FROM CPRASQPR WHERE ASQPR_COD_ITEM = AOPSF_COD_ITEM)"_s;
}

// An operation of the order (CPRAOPFO) with or without its limit row.
QString OperacaoComLimite(bool com)
{
    return u" AND EXISTS (SELECT 1 FROM CPRAOPFO WHERE AOPFO_EMPRESA = AOPSF_EMPRESA"
                          " AND AOPFO_UNIDADE = AOPSF_UNIDADE AND AOPFO_NUM_OP = AOPSF_NUM_OP AND "_s +
           (com ? QString() : u"NOT "_s) +
           u"EXISTS (SELECT 1 FROM INFOOPFO WHERE CODIGOEMP = AOPFO_EMPRESA AND CODIGOUNIDADE = AOPFO_UNIDADE"
                          " AND OP = AOPFO_NUM_OP AND OPERACAO = AOPFO_OPERACAO AND PRIORIDADE = AOPFO_PRIO_SCT))"_s;
}

// Orders written in one transaction: a unit's commit writes out every page it changed, and the
// operations' start indexes spread a unit's rows over many pages, so small units write the same
// pages again and again. On SQLite as many as the library's runs take to a unit (a commit there
// also copies the log back into the database once it is long); on PostgreSQL a thousand.
size_t OrdensPorTransacao(Contexto& c)
{
    return Tipo(c) == TipoBanco::Sqlite ? size_t(E::OrdensPorUnidade(c)) : 1000;
}

struct Ordem {
    QString op, data, hora;
    bool temData() const { return QDate::fromString(data, u"yyyyMMdd"_s).isValid(); }
};

// The orders of a unit of work in one transaction: their missing limit rows, their first limits
// zeroed and the orders with a start rescheduled, in one pass of the library (which joins the
// transaction and throws any failure). False when it failed: nothing of the unit was written.
bool TrataUnidade(Contexto& c, const std::vector<Ordem>& ordens, size_t ini, size_t fim, E::OrigemLimite origem,
                  const E::Corrida& corrida)
{
    try {
        plat::Transacao t(c.bd());
        QStringList ops;
        std::vector<E::OrdemReprogramada> reprogramadas;
        for (size_t i = ini; i < fim; ++i) {
            ops << ordens[i].op;
            if (ordens[i].temData())
                reprogramadas.push_back({ordens[i].op, QString(), ordens[i].data, ordens[i].hora, QString(), QString()});
        }
        E::CompletaLimitesEReprograma(c, ops, reprogramadas, origem, corrida);
        t.confirma();
        return true;
    } catch (const plat::Erro&) {
        return false;
    }
}

enum class Desfecho { Tratada, Recusada, Falha };

// One order in its own transaction, with the outcome the run reports: a lock or related rows
// record their message and leave the order as it was; a failure the library recorded for the
// standard error box stops the run; other database errors are thrown.
Desfecho TrataOrdem(Contexto& c, const Ordem& o, E::OrigemLimite origem, double fator)
{
    try {
        plat::Transacao t(c.bd());
        E::IncluiLimitesOP(c, o.op, origem);
        E::ZeraPrimeiroLimite(c, o.op);
        if (o.temData()) {
            const E::Reprogramacao x = E::ReprogramaOperacoes(c, fator, o.op, QString(), o.data, o.hora, QString(), QString());
            if (x == E::Reprogramacao::Falha)
                return Desfecho::Falha;
            if (x == E::Reprogramacao::Recusada)
                return Desfecho::Recusada; // the library recorded its message; the order rolls back
        }
        t.confirma();
        return Desfecho::Tratada;
    } catch (const plat::Erro& e) {
        if (e.numero() == plat::ErroRegistroBloqueado)
            c.falhas.registraAviso(kMsgRegistroBloqueado);
        else if (ErroExclusaoRecusada(e))
            c.falhas.registraAviso(kMsgNaoPodeExcluir);
        else
            throw;
        return Desfecho::Recusada;
    }
}

ResultadoAdequacao Trata(Contexto& c, const QString& sql, E::OrigemLimite origem)
{
    ResultadoAdequacao r;
    // A locked delete leaves the orphans for the next run; the orders are still handled.
    (void)ExcluiLimitesOrfaos(c);
    std::vector<Ordem> ordens;
    for (auto rs = c.bd().consulta(sql); !rs.eof(); rs.proximo())
        ordens.push_back({rs.texto(0), rs.texto(1).trimmed(), Pad(rs.texto(2).trimmed(), 10)});
    r.ordens = static_cast<int>(ordens.size());
    if (ordens.empty())
        return r;
    const double fator = E::FatorPlanejamento(c);
    const E::CalendarioProducao calendario(c);
    const size_t porTransacao = OrdensPorTransacao(c);
    // On PostgreSQL the units' statements (their orders and rows bound as arrays, each row
    // sought by its key) run on one plan each, made once for the run. Planned for each unit's
    // values, the write of the operations' starts read and hashed the whole table for a unit's
    // few thousand rows (100 ms a unit on the scale-100 plant, growing with the table), where
    // seeking them by the table's key takes 20 ms.
    const PlanosFixos planos(c);
    for (size_t ini = 0; ini < ordens.size(); ini += porTransacao) {
        const size_t fim = std::min(ordens.size(), ini + porTransacao);
        if (TrataUnidade(c, ordens, ini, fim, origem, {calendario, fator})) {
            r.tratadas += static_cast<int>(fim - ini);
            continue;
        }
        // The unit was undone: its orders again one by one, each with its own outcome, so that
        // the run ends as it would order after order.
        for (size_t i = ini; i < fim; ++i) {
            const Desfecho d = TrataOrdem(c, ordens[i], origem, fator);
            if (d == Desfecho::Falha) {
                r.falha = true;
                return r;
            }
            if (d == Desfecho::Tratada)
                ++r.tratadas;
        }
    }
    return r;
}

} // namespace

int ExcluiLimitesOrfaos(Contexto& c)
{
    try {
        plat::Transacao t(c.bd());
        // On PostgreSQL the statement hashes the key of every operation (some 15 MB on the
        // scale-100 plant): in the server's default working memory (4 MB) the hash went to disk
        // in batches, a quarter of the statement's time. Raised, never lowered, for this
        // transaction only.
        MemoriaDeTrabalhoNaTransacao(c);
        // On SQLite the keys without their operation are found by walking both tables' key
        // indexes side by side (a compound SELECT ordered as both indexes are is merged, not
        // sorted), under the columns' collation (keys differing in trailing blanks are one key).
        // Looked up one by one, every limit row cost a descent of the operations' key index
        // comparing its text columns through that collation: twice the time on the scale-100
        // plant.
        const int n = c.bd().executa(
            Tipo(c) == TipoBanco::Sqlite
                ? u"DELETE FROM INFOOPFO WHERE (CODIGOEMP, CODIGOUNIDADE, OP, OPERACAO, PRIORIDADE) IN"
                                 " (SELECT CODIGOEMP, CODIGOUNIDADE, OP, OPERACAO, PRIORIDADE FROM INFOOPFO"
                                 " EXCEPT SELECT AOPFO_EMPRESA, AOPFO_UNIDADE, AOPFO_NUM_OP, AOPFO_OPERACAO, AOPFO_PRIO_SCT"
                                 " FROM CPRAOPFO ORDER BY 1, 2, 3, 4, 5)"_s
                : u"DELETE FROM INFOOPFO WHERE NOT EXISTS (SELECT 1 FROM CPRAOPFO WHERE AOPFO_EMPRESA = CODIGOEMP"
                                 " AND AOPFO_UNIDADE = CODIGOUNIDADE AND AOPFO_NUM_OP = OP AND AOPFO_OPERACAO = OPERACAO"
                                 " AND AOPFO_PRIO_SCT = PRIORIDADE)"_s);
        t.confirma();
        return n;
    } catch (const plat::Erro& e) {
        if (e.numero() != plat::ErroRegistroBloqueado)
            throw;
        c.falhas.registraAviso(kMsgRegistroBloqueado);
        return -1;
    }
}

QString SqlOrdensSemLimites(const Contexto& c)
{
    return u"SELECT AOPSF_NUM_OP, AOPSF_DATA_INI, AOPSF_HORA_INI"_s + OrdensAbertas(c) + OperacaoComLimite(false) +
           u" ORDER BY AOPSF_NUM_OP"_s;
}

ResultadoAdequacao AdequaNovasOrdens(Contexto& c) { return Trata(c, SqlOrdensSemLimites(c), E::OrigemLimite::Ordem); }

QString SqlOrdensARecalcular(const Contexto& c, const FiltroRecalculo& f)
{
    return u"SELECT AOPSF_NUM_OP, AOPSF_DATA_INI, AOPSF_HORA_INI"_s + OrdensAbertas(c) +
           u" AND AOPSF_NUM_OP >= "_s + SqlTexto(f.opIni) + u" AND AOPSF_NUM_OP <= "_s +
           SqlTexto(f.opFim) + u" AND AOPSF_DATA_INI >= "_s + SqlTexto(f.dataIni) +
           u" AND AOPSF_DATA_INI <= "_s + SqlTexto(f.dataFim) + OperacaoComLimite(true) +
           u" ORDER BY AOPSF_NUM_OP"_s;
}

ResultadoAdequacao RecalculaDatas(Contexto& c, const FiltroRecalculo& f)
{
    return Trata(c, SqlOrdensARecalcular(c, f), E::OrigemLimite::Operacao);
}

QString SqlListaOrdensProgramadas(const Contexto& c, const QString& dataIni, const QString& dataFim)
{
    QString sql = u"SELECT AOPSF_NUM_OP AS CODIGO, AITCD_DESCRICAO AS NOME"_s +
                  OrdensAbertas(c, u", ENGAITCD"_s) + u" AND AITCD_COD_ITEM = AOPSF_COD_ITEM"_s;
    if (!dataIni.trimmed().isEmpty())
        sql += u" AND AOPSF_DATA_INI >= "_s + SqlTexto(dataIni);
    if (!dataFim.trimmed().isEmpty())
        sql += u" AND AOPSF_DATA_INI <= "_s + SqlTexto(dataFim);
    return sql + OperacaoComLimite(true) + u" ORDER BY AOPSF_NUM_OP"_s;
}

} // namespace qor::sfc
