#pragma once
// Orders waiting (menu 3.3.5.3): the shop-floor reports of each order in time order, the wait
// from the end of one report to the start of the next in whole days, and the orders with the
// reports that waited at least the days asked for. One statement reads every report of the
// orders chosen with its machine's short name and its activity's short name.

#include "common/base/Contexto.h"

#include <QDateTime>
#include <QString>
#include <QVector>
#include <optional>

namespace qor::sfc {

using namespace Qt::Literals::StringLiterals;

inline const QString kMsgOPEspera = u"OP inicial deve ser menor ou igual a final."_s;
inline const QString kMsgAplicacaoEspera =
    u"Aplicação inicial deve ser menor ou igual a final. Verifique e corrija"_s;

struct FiltroEspera {
    QString opInicial, opFinal;               // ten characters (NumeroOPEspera)
    QString aplicacaoInicial, aplicacaoFinal; // fifteen characters
    int dias = 0;                             // the least wait listed, whole days
};

// An order number as typed: apostrophes become blanks, "0000000000" goes in front and the
// rightmost ten characters stay (blanks are kept: " 42" is "0000000 42").
QString NumeroOPEspera(const QString& texto);

// "HHMM" from a stored report hour; with `termino` (an end) an hour part of 24 or more is
// "2359".
QString HoraApontamento(const QString& hora, bool termino);
// The moment of a date "YYYYMMDD" and an hour "HHMM"; none when they form no valid one.
std::optional<QDateTime> MomentoApontamento(const QString& data, const QString& hhmm);

struct ApontamentoEspera {
    QString operacao;
    QString dataInicio, horaInicio, dataFim, horaFim; // "DD/MM/YYYY", "HH:MM" (an end from 24:00 on is 23:59)
    std::optional<long long> espera; // days since the previous report ended (none: first, or no valid moment)
    std::optional<double> horas;     // hours from start to end (none: no valid moment)
    double quantidade = 0;
    QString subcentro, recurso, abrevRecurso, atividade, descAtividade;
};

struct OrdemEspera {
    QString op, aplicacao, item, descricao;
    // Its reports that waited at least the days asked for, in time order.
    QVector<ApontamentoEspera> apontamentos;
};

// Every report (with a machine of the order's company and unit in GRLAMAQN) of the orders of
// the filter: order, then start date, start hour, machine.
QString SqlOrdensEspera(const Contexto& c, const FiltroEspera& f);

struct ResultadoEspera {
    QVector<OrdemEspera> ordens;
    int lidos = 0; // reports read, listed or not
};

// The orders with at least one report that waited `dias` days or more. The end hour of a
// report counts as 23:59 when its hour part is 24 or more. A report whose start or end forms
// no valid moment shows no wait and no hours; the next wait counts from the last valid end.
ResultadoEspera OrdensEmEspera(Contexto& c, const FiltroEspera& f);

// The pick lists (CODIGO, NOME): the applications of orders with reports, and the orders with
// reports, the newest first.
QString SqlAplicacoesComApontamento(const Contexto& c);
QString SqlOrdensComApontamento(const Contexto& c);

} // namespace qor::sfc
