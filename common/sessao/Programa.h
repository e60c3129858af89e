#pragma once
// What every module program does in main(): the process locale, the start-up line (from
// the launcher's private channel or from a manual command line), Main, the main window.

#include "common/base/Contexto.h"

#include <QStringList>
#include <functional>
#include <memory>

class QIcon;
class QWidget;

namespace qor {

// Process-wide conventions the programs rely on: day-first dates and the decimal comma.
// Only this process is affected.
void AplicaConvencoesRegionais();

// What every program sets up once its application object exists: its name, the title of its
// message boxes, its icon, Qt's own Portuguese (Brazil) texts for the standard dialogs, and
// the regional conventions. The window titles get no program name appended.
void PreparaAplicacao(const ProgramaInfo& info);
// The program's icon: its module code on a colour of its own.
QIcon IconePrograma(const ProgramaInfo& info);

// The 45-column start line: with "--linha-stdin" the launcher writes it on standard input
// (other users of the workstation cannot read it there); otherwise the manual start passes
// it as the program's argument (quote it: it holds blanks).
QString LinhaDeInicio(const QStringList& argumentos);

using FabricaJanela = std::function<std::unique_ptr<QWidget>(Contexto&)>;

// Runs a module program: returns the process exit code.
int ExecutaPrograma(int argc, char** argv, const ProgramaInfo& info, const FabricaJanela& fabrica);

} // namespace qor
