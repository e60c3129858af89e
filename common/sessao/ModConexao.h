#pragma once
// Start-up of a module program: command line, connection file, second-instance check,
// opening the database, start-up parameters, stale-lock clean-up; and the permission
// check of one menu function.

#include "common/base/Contexto.h"

#include <QString>
#include <QStringList>

class QAction;

namespace qor {

// The 45-column line from the launcher.
struct LinhaComando {
    QString arquivoConexao; // columns 1-20, with trailing blanks
    QString empresa;        // 21-22
    QString senha;          // 23-30
    QString matricula;      // 31-45, padded to 15
};
LinhaComando LeLinhaComando(const QString& linha);
// The line a launcher writes (also used by tests and the manual start).
QString MontaLinhaComando(const QString& arquivo, const QString& empresa, const QString& senha,
                          const QString& matricula);

// The three settings of a connection file, unscrambled.
struct ArquivoConexao {
    bool vazio = true; // an empty or refused file: "Arquivo inválido"
    QString tipoBanco;
    QString stringConexao;
    QString sepDecimal;
};
// Reads a connection file (throws plat::Erro 53 when it cannot be opened). A path that is no
// regular file (a folder, /dev/zero, a FIFO) or a file larger than kMaiorArquivoConexao is refused
// unread, as an empty file: three settings take some hundred bytes.
inline constexpr qint64 kMaiorArquivoConexao = 64 * 1024;
ArquivoConexao LeArquivoConexao(const QString& caminho);
// Parses the text of a connection file (single-byte, comma-delimited items).
ArquivoConexao InterpretaArquivoConexao(const QByteArray& conteudo);

// Runs the start-up. Returns true when the program may show its main window; false when it
// must end (a message has been shown). The context is filled on the way.
bool Main(Contexto& c, const QString& linha);

// The start-up parameters; false (after the message) when the user may not run the program.
bool CarregaParametros(Contexto& c);
void LiberaBloqueios(Contexto& c);
// Whether the user may use a function (function code as in the menu table).
bool TemPermissao(Contexto& c, const QString& funcao);
// Sets visible and enabled of a menu entry by TemPermissao.
void VerificaPermissao(Contexto& c, const QString& funcao, QAction* objeto);

// The launcher's password check of the user (the typed password, upper case, against the
// stored cipher). A module program refuses a line whose password does not match.
bool SenhaConfere(Contexto& c, const QString& matricula, const QString& senhaDigitada);

// Second instance of a program of this account on this workstation. The lock is held until
// the process ends; a lock left by a process that has ended is taken over.
enum class Instancia {
    Unica,      // the lock is this process's: the program may run
    OutraAtiva, // another live copy holds it
    SemTrava,   // no lock could be had: the program must not run unguarded
};
// The lock file is in the account's own folder (plat::PastaPrivadaConta), so the copies other
// accounts run never block this one and no other account can plant it. An account without such
// a folder (no usable runtime folder, a home folder not its own) takes it in `pastaReserva`
// (beside the database, or the connection file) under a name of the account and workstation.
Instancia VerificaInstancia(const QString& codigoAplicacao, const QString& pastaReserva);
// Whether another live copy holds the lock (VerificaInstancia's OutraAtiva).
bool OutraInstanciaAtiva(const QString& codigoAplicacao, const QString& pastaReserva = QString());
// The lock file of a program; empty when the account has no folder of its own and no reserve
// folder is given.
QString ArquivoTravaInstancia(const QString& codigoAplicacao, const QString& pastaReserva = QString());
// Where the lock of a program started on this connection goes when the account has no folder
// of its own: the folder of a SQLite database file, else the program's folder (that of its
// connection files).
QString PastaReservaTrava(const Contexto& c);
// The refusal when no lock can be had, naming the file that could not be made.
QString MensagemSemTrava(const ProgramaInfo& p, const QString& pastaReserva);

} // namespace qor
