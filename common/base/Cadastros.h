#pragma once
// Look-ups in the shared tables that every screen uses: unit conversion factors, the planning
// time units of the company and unit, and the procedence types. A database error other than
// "no current record" is recorded in c.falhas with the routine's context; the result is then
// the routine's default.

#include "common/base/Contexto.h"

#include <QString>

namespace qor {

// The factor from one unit to another (1 when there is none).
double FatorConversao(const Contexto& c, const QString& origem, const QString& destino);
// 8 characters: the source time unit (4) and the planning time unit (4); blanks without a row.
QString UnidadesPlanejamento(const Contexto& c);
// Whether the procedence is of type "X" (respectively "F"), on a connection of its own.
bool ProcedenciaTipoX(const Contexto& c, const QString& codigo);
bool ProcedenciaTipoF(const Contexto& c, const QString& codigo);

} // namespace qor
