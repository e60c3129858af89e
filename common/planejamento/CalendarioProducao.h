#pragma once
// The production calendar read once for a run that looks up many dates (order generation), the
// items' manufacturing cycles read together, and the rescheduling of many orders on such a
// calendar.

#include "common/planejamento/LimitesOP.h"
#include "common/planejamento/ModEspMPS.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace qor::ModEspMPS {

// The production calendar read once (one statement, one row a day): its answers are those of
// ProximoDiaUtil(c, "P", data), and of DataInicioPorCiclo and DataFimPorPrazo(c, "P", ...) with the
// item's cycle read beforehand (CiclosFabricacao). A date that is not eight digits of a valid day is looked up as those
// routines do.
class CalendarioProducao {
public:
    explicit CalendarioProducao(Contexto& c);

    QString proximoDiaUtil(const QString& data) const;
    // ciclo: as CiclosFabricacao gives it.
    QString inicioPorCiclo(long long ciclo, const QString& data) const;
    QString fimPorCiclo(long long ciclo, const QString& data) const;

    struct Dia {
        bool producao;    // as the look-up of one date reads it (its sequence, trimmed, is not "000")
        bool producaoSql; // as the statements that look for production days compare it
    };
    const std::map<QString, Dia>& dias() const { return dias_; }

private:
    Contexto& c_;
    std::map<QString, Dia> dias_; // by date
};

// The items' manufacturing cycles in the unit as DataInicioPorCiclo takes them (whole days, one
// less when positive; 0 without a row or a value); CicloDe gives an item's. One statement per
// hundred items.
QHash<QString, long long> CiclosFabricacao(Contexto& c, const QString& unidade, const QStringList& itens);
long long CicloDe(const QHash<QString, long long>& ciclos, const QString& item);

// What a run that moves many orders reads once and hands to every order it moves: the production
// calendar and the planning-unit factor (FatorPlanejamento).
struct Corrida {
    const CalendarioProducao& calendario;
    double fator;
};

// ReprogramaOperacoes (the order's own transaction) on the run's calendar and factor.
[[nodiscard]] Reprogramacao ReprogramaOperacoes(Contexto& c, const Corrida& corrida, const QString& op,
                                                const QString& primeiraOperacao, const QString& dataIni,
                                                const QString& horaIni, const QString& proximaData,
                                                const QString& proximaHora);

// ReprogramaOPsDerivadas and ReprogramaOPsRede on the run's calendar and factor: neither reads the
// calendar, the factor or the items' cycles again.
[[nodiscard]] Reprogramacao ReprogramaOPsDerivadas(Contexto& c, const Corrida& corrida, const QString& op,
                                                   const QString& produto, int dias, const QString& novaData,
                                                   const QString& novaHora, const QString& cascata);
[[nodiscard]] Reprogramacao ReprogramaOPsRede(Contexto& c, const Corrida& corrida, const QString& op, const QString& item,
                                              int dias, const QString& novaData, const QString& novaHora,
                                              const QString& cascata);

// ReprogramaOrdens on the run's calendar (read once by a caller that reschedules unit after
// unit) instead of reading it on every call.
[[nodiscard]] Reprogramacao ReprogramaOrdens(Contexto& c, const std::vector<OrdemReprogramada>& ordens,
                                             const CalendarioProducao& calendario);

// The limit rows of the orders completed (IncluiLimitesOP), their first limits zeroed
// (ZeraPrimeiroLimite) and the orders with a start rescheduled from it (ReprogramaOrdens on the
// run's calendar), with the rows those three calls would leave, in one pass: the orders'
// operations are read with their limit rows (one statement per hundred orders) and the rows are
// written from memory, the missing limit rows inserted with the values they end with; the rows
// the three calls update are updated (on SQLite only those whose values change; on PostgreSQL
// changed or not, so a lock held on one of them refuses the unit as before). The first limit
// zeroed is the
// smallest operation and priority among the order's operations. reprogramadas: orders of ops,
// each once, from their start (no first operation or second start given). Joins the caller's
// transaction and throws any failure (the caller undoes its unit of work).
void CompletaLimitesEReprograma(Contexto& c, const QStringList& ops, const std::vector<OrdemReprogramada>& reprogramadas,
                                OrigemLimite origem, const CalendarioProducao& calendario);

} // namespace qor::ModEspMPS
