#pragma once
// Carry-over of unmet hours between programmes of a subcentre.
//
// A weekly or monthly programme that cannot place all operation hours leaves them unmet;
// they are kept per company, subcentre and period (SALDOSEMANASFC for weeks, SALDOMESSFC for
// months) with the first productive day of the following period, and a later programme of
// the same kind takes them out of its capacity before any operation: the balance whose
// "next productive day" is its own first productive day, else the latest one stored before
// it (a period inherits from the one just before it, or from the last that left a row).
//
// Reading never changes a row. Writing follows the programme's outcome (GravaSaldo below);
// two users programming the same subcentre and period overwrite each other: the last write
// wins, without a lock and without failing.

#include "common/base/Contexto.h"
#include "sfc/programacao/Leitura.h"
#include "sfc/programacao/Periodo.h"

#include <QString>

namespace qor::sfc {

// Which productive day PrimeiroDiaProdutivo looks for.
enum class ModoDia {
    Atual,   // the first productive day of the period itself
    Seguinte // the first productive day of the following period
};

// The first productive day ("YYYYMMDD") of a period ("WWYYYY" / "MMYYYY") or of the one
// after it; empty when the calendar has none. Weeks follow the calendar's numbering (after
// the last week of a year with productive days comes week 001 of the next year); a month's
// days are its dates, and the month after it starts with the first productive day after them.
QString PrimeiroDiaProdutivo(Contexto& c, TipoPeriodo tipo, ModoDia modo, const QString& periodo);

// The hours carried into a programme whose first productive day is `dia` (0 when none).
double LeSaldoAnterior(Contexto& c, TipoPeriodo tipo, const QString& subcentro, const QString& dia);

// The carried hours as the screen shows them: "0" for none, else "#,###,##0.00".
QString TextoSaldo(double horas);

// How the programme ended when its balance is written.
enum class ModoSaldo {
    Consulta,   // no operation to program: an existing row of the period is deleted
    Movimento   // a programme ended: the unmet hours are kept (0 toggles: a missing row
                // is created with 0, an existing row is deleted)
};

// Writes the period's balance: with hours other than 0 the row is updated, or created when
// missing (mode Movimento); with 0 an existing row is deleted, and a missing one is created
// with 0 in mode Movimento. The row's next productive day is the following period's first
// productive day. One transaction; a row written meanwhile by another user is updated, not
// inserted twice.
void GravaSaldo(Contexto& c, TipoPeriodo tipo, const QString& periodo, const QString& subcentro, double horas,
                ModoSaldo modo);

// The balance a programme leaves once it is shown: no operation to program ("Sem movimento")
// deletes the period's row; otherwise its unmet hours are kept (0 when every operation fits).
void GravaSaldoProgramado(Contexto& c, const ParametrosProgramacao& p, const ResultadoProgramacao& r);

} // namespace qor::sfc
