#include "common/planejamento/LimitesOP.h"

#include "common/base/Dialeto.h"
#include "common/base/Sql.h"
#include "platform/Db.h"

namespace qor::ModEspMPS {

namespace {

// "= 'x'" for one order, "IN ('x', 'y')" for several.
QString Ordens(const QStringList& ops)
{
    if (ops.size() == 1)
        return QStringLiteral(" = ") + SqlTexto(ops.front());
    QStringList v;
    for (const QString& op : ops)
        v << SqlTexto(op);
    return QStringLiteral(" IN (") + v.join(QStringLiteral(", ")) + QLatin1Char(')');
}

} // namespace

int IncluiLimitesOP(Contexto& c, const QString& op, OrigemLimite origem) { return IncluiLimitesOP(c, QStringList{op}, origem); }

int IncluiLimitesOP(Contexto& c, const QStringList& ops, OrigemLimite origem)
{
    if (ops.isEmpty())
        return 0;
    const QString inicio = origem == OrigemLimite::Ordem ? QStringLiteral("AOPSF_DATA_INI, AOPSF_HORA_INI")
                                                         : QStringLiteral("AOPFO_DATA_INI, AOPFO_HORA_INI");
    return c.bd().executa(
        QStringLiteral("INSERT INTO INFOOPFO (CODIGOEMP, CODIGOUNIDADE, OP, OPERACAO, PRIORIDADE, DATALIMITE, HORALIMITE)"
                       " SELECT AOPFO_EMPRESA, AOPFO_UNIDADE, AOPFO_NUM_OP, AOPFO_OPERACAO, AOPFO_PRIO_SCT, ") +
        inicio +
        QStringLiteral(" FROM CPRAOPFO, CPRAOPSF WHERE AOPSF_EMPRESA = AOPFO_EMPRESA AND AOPSF_UNIDADE = AOPFO_UNIDADE"
                       " AND AOPSF_NUM_OP = AOPFO_NUM_OP AND AOPFO_EMPRESA = ") +
        SqlTexto(c.gEmpresa) + QStringLiteral(" AND AOPFO_UNIDADE = ") + SqlTexto(c.gUnidade) +
        QStringLiteral(" AND AOPFO_NUM_OP") + Ordens(ops) +
        QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM INFOOPFO I WHERE I.CODIGOEMP = AOPFO_EMPRESA"
                       " AND I.CODIGOUNIDADE = AOPFO_UNIDADE AND I.OP = AOPFO_NUM_OP AND I.OPERACAO = AOPFO_OPERACAO"
                       " AND I.PRIORIDADE = AOPFO_PRIO_SCT)"));
}

void ZeraPrimeiroLimite(Contexto& c, const QString& op) { ZeraPrimeiroLimite(c, QStringList{op}); }

void ZeraPrimeiroLimite(Contexto& c, const QStringList& ops)
{
    if (ops.isEmpty())
        return;
    const QString mais = QLatin1Char(' ') + OperadorConcat(c) + QLatin1Char(' ');
    c.bd().executa(QStringLiteral("UPDATE INFOOPFO SET DATALIMITE = '00000000', HORALIMITE = '0000000000'"
                                  " WHERE CODIGOEMP = ") +
                   SqlTexto(c.gEmpresa) + QStringLiteral(" AND CODIGOUNIDADE = ") + SqlTexto(c.gUnidade) +
                   QStringLiteral(" AND OP") + Ordens(ops) + QStringLiteral(" AND OPERACAO") + mais +
                   QStringLiteral("PRIORIDADE = (SELECT MIN(I.OPERACAO") + mais +
                   QStringLiteral("I.PRIORIDADE) FROM INFOOPFO I WHERE I.CODIGOEMP = INFOOPFO.CODIGOEMP"
                                  " AND I.CODIGOUNIDADE = INFOOPFO.CODIGOUNIDADE AND I.OP = INFOOPFO.OP)"));
}

} // namespace qor::ModEspMPS
