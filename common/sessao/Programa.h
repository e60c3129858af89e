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

// Qt's own Portuguese (Brazil) texts (the file and print dialogs, the standard buttons) for
// every Qt module the programs use; once per process. The catalogues loaded.
QStringList CarregaTraducoes();

// What every program sets up once its application object exists: its name, the title of its
// message boxes, its icon, Qt's own Portuguese texts (CarregaTraducoes), the keys every
// window shares (InstalaTecladoDaAplicacao), and the regional conventions. The window titles
// get no program name appended.
void PreparaAplicacao(const ProgramaInfo& info);
// The program's icon: its module code on a colour of its own.
QIcon IconePrograma(const ProgramaInfo& info);

// The start line: with "--linha-stdin" the launcher (or a module program's "Voltar") writes
// it on standard input, where no other account of the workstation reads it; otherwise it is
// the program's arguments joined by blanks (a manual start, quoted: it holds blanks), which
// every account sees in the process list.
struct LinhaDeInicio {
    QString linha;
    bool pelaEntrada = false; // read from standard input
};
LinhaDeInicio LeLinhaDeInicio(const QStringList& argumentos);

// A line whose password field is not blank is taken from standard input only: given as
// arguments the password has been in the process list already. The refusal's text (the
// program ends after it), or nothing when the line may be used. `senha` is the line's
// password field.
inline constexpr const char* kMsgSenhaNaLinhaDeComando =
    "A linha de início com senha só é aceita pela entrada padrão (--linha-stdin), como o QorP e o Voltar a "
    "entregam: na linha de comando a senha fica visível para todos os usuários desta estação.";
QString RecusaLinhaDeInicio(const LinhaDeInicio& l, const QString& senha);

using FabricaJanela = std::function<std::unique_ptr<QWidget>(Contexto&)>;

// Runs a module program: returns the process exit code.
int ExecutaPrograma(int argc, char** argv, const ProgramaInfo& info, const FabricaJanela& fabrica);

} // namespace qor
