#pragma once
// Whether a process that left something behind (a lock row) still runs.
//
// A process is named by its workstation, its id and the moment it started, so that an id the
// system gave again to a later process never passes for the one that ended. Only processes of
// this workstation can be looked at; one of another workstation always counts as running.

#include <QString>

namespace plat {

// This process: "workstation id start", the same text for the whole life of the process.
QString IdentidadeProcesso();

// Whether the process an identity names still runs. False only when the identity is of this
// workstation and no process has its id, or the one that has it started at another moment (or
// the machine started again since). An identity that cannot be read counts as running.
bool ProcessoAtivo(const QString& identidade);

} // namespace plat
