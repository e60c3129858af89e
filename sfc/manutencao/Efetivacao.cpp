/*
 * Stamps and clears the release date and time of production orders. Each public function builds
 * one UPDATE whose WHERE clause carries the full state check, and Grava runs it and reads the
 * outcome from the number of rows changed. The list versions simply repeat the single-order call
 * and count the successes.
 */
#include "sfc/manutencao/Efetivacao.h"

#include "common/base/Falha.h"
#include "common/base/Sql.h"
#include "common/base/Datas.h"
#include "platform/Db.h"
#include "platform/Erro.h"

#include <QDateTime>

using namespace Qt::Literals::StringLiterals;

namespace qor::ManutencaoOP {

namespace {

// Starts the WHERE clause and ends on a complete condition, so callers append further tests with
// AND. The number is matched by equality and must arrive as the table stores it.
QString ChaveOP(const Contexto& c, const QString& op)
{
    return u" WHERE AOPSF_EMPRESA = "_s + SqlTexto(c.gEmpresa) + u" AND AOPSF_UNIDADE = "_s +
           SqlTexto(c.gUnidade) + u" AND AOPSF_NUM_OP = "_s + SqlTexto(op) +
           u" AND AOPSF_DATA_ENC = '00000000' AND AOPSF_DATA_TER = '00000000'"_s;
}

// One statement in its own transaction; a lock is recorded and counts as nothing changed.
bool Grava(Contexto& c, const QString& sql)
{
    try {
        plat::Transacao t(c.bd());
        // Zero rows is a normal outcome, not an error: the order is missing or its state no longer
        // meets the conditions, and the caller gets false.
        const int n = c.bd().executa(sql);
        t.confirma();
        return n > 0;
    } catch (const plat::Erro& e) {
        if (e.numero() != plat::ErroRegistroBloqueado)
            throw;
        c.falhas.registraAviso(kMsgRegistroBloqueado);
        return false;
    }
}

} // namespace

bool EfetivaOP(Contexto& c, const QString& op)
{
    const QDateTime agora = DataServidor(c);
    const QString data = agora.date().toString(u"yyyyMMdd"_s);
    // The hour column takes ten digits, so four zeros follow the seconds: 14:05:09 becomes
    // "1405090000".
    const QString hora = agora.time().toString(u"HHmmss"_s) + u"0000"_s;
    // The last condition keeps the first stamp: releasing an order a second time changes no row
    // and returns false.
    return Grava(c, u"UPDATE CPRAOPSF SET AOPSF_DATA_EFET = "_s + SqlTexto(data) +
                        u", AOPSF_HORA_EFET = "_s + SqlTexto(hora) + ChaveOP(c, op) +
                        u" AND AOPSF_DATA_EFET = '00000000'"_s);
}

bool DesefetivaOP(Contexto& c, const QString& op)
{
    return Grava(c, u"UPDATE CPRAOPSF SET AOPSF_DATA_EFET = '00000000', AOPSF_HORA_EFET = '0000000000'"_s +
                        ChaveOP(c, op) +
                        u" AND AOPSF_DATA_EFET <> '00000000'"
                                       " AND NOT EXISTS (SELECT 1 FROM CSTACALO WHERE ACALO_EMPRESA = AOPSF_EMPRESA"
                                       " AND ACALO_UNIDADE = AOPSF_UNIDADE AND ACALO_NUM_OP = AOPSF_NUM_OP)"
                                       " AND NOT EXISTS (SELECT 1 FROM CPRAOPTR WHERE AOPTR_EMPRESA = AOPSF_EMPRESA"
                                       " AND AOPTR_UNIDADE = AOPSF_UNIDADE AND AOPTR_NUM_OP = AOPSF_NUM_OP)"_s);
}

int EfetivaOPs(Contexto& c, const QStringList& ops)
{
    int n = 0;
    // An order that is refused or locked does not stop the rest. Another database error leaves the
    // loop by exception, with the earlier orders already committed and their count lost.
    for (const QString& op : ops)
        n += EfetivaOP(c, op) ? 1 : 0;
    return n;
}

int DesefetivaOPs(Contexto& c, const QStringList& ops)
{
    int n = 0;
    for (const QString& op : ops)
        n += DesefetivaOP(c, op) ? 1 : 0;
    return n;
}

} // namespace qor::ManutencaoOP
