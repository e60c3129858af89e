// QorP: the launcher. Chooses the connection, logs the user in and starts the module programs.

#include "launcher/InicioLancador.h"

int main(int argc, char** argv) { return qor::lancador::ExecutaLancador(argc, argv); }
