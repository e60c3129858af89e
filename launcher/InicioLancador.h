#pragma once
// The launcher's start (its Main): the return line of a module program, the second-instance
// check, the splash, the login window.

namespace qor::lancador {

// Runs the launcher: returns the process exit code.
int ExecutaLancador(int argc, char** argv);

} // namespace qor::lancador
