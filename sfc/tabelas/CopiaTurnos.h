#pragma once
// The copy of a subcentre's month of shifts to other subcentres (the monthly shift form's
// "&Copia"): every machine of each target gets the source's ticks and hours of every day of the
// month, and the machine, subcentre and work-centre capacity rows of those days are written as
// the shift matrix's save writes them (capacidade::GravaTurnos), all targets at once or, when a
// lock stops that, each target in one transaction of its own: a lock leaves that target as it
// was and the copy goes on with the next.
//
// Targets of a month and a source: the company's subcentres with a production sequence
// (CPRASQPR), other than the source, in the range when one is given, that have a machine of the
// company and unit with a shift row either wholly in the month or starting before it.

#include "common/base/Contexto.h"
#include "common/capacidade/CapacidadeDiaria.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace qor::sfc {

// The monthly shift form's subcentres: the company's with a production sequence (CPRASQPR), the
// description of one (their pick list is SqlSubcentrosComSequencia of sfc/plano/FiltroPlano.h).
std::optional<QString> SubcentroComSequencia(Contexto& c, const QString& subcentro);

struct FaixaSubcentros {
    QString inicial, final; // blank-padded to 15
};

// The targets as a pick list (CODIGO, NOME), by code; without a range all of them (F2).
QString SqlSubcentrosDestino(const Contexto& c, const QString& mes, const QString& origem,
                             const std::optional<FaixaSubcentros>& faixa);
// The targets' codes.
QStringList SubcentrosDestino(Contexto& c, const QString& mes, const QString& origem, const FaixaSubcentros& faixa);

struct ResultadoCopia {
    QStringList copiados;   // targets written
    QStringList bloqueados; // targets left as they were (a lock)
    std::optional<plat::Erro> erro; // another failure: the copy stopped at that target
};

// Copies the source's days (TurnosParaGravar of its matrix) to each target: the work centre and
// the reserve machine of a target are those of its first machine (by work centre and machine)
// with a shift row in the month or before it. Conjunto (Automatica on SQLite and PostgreSQL):
// every target in one transaction of a few statements; a lock rolls it back and the copy goes
// target by target through the shift matrix's save, each in a transaction of its own, a locked
// one left as it was. PorComando: target by target from the start. Never throws.
ResultadoCopia CopiaTurnos(Contexto& c, const capacidade::TurnosSubcentro& origem, const QString& mes,
                           const QStringList& destinos,
                           capacidade::Gravacao modo = capacidade::Gravacao::Automatica);

} // namespace qor::sfc
