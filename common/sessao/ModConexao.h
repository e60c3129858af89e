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
    bool vazio = true; // an empty file: "Arquivo inválido"
    QString tipoBanco;
    QString stringConexao;
    QString sepDecimal;
};
// Reads a connection file (throws plat::Erro 53 when it cannot be opened).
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

// Second instance of a program of this account on this workstation: true when another live
// copy holds the lock. The lock is held until the process ends; a lock left by a process that
// has ended is taken over.
bool OutraInstanciaAtiva(const QString& codigoAplicacao);
// The lock file of a program: in the account's own folder (plat::PastaPrivadaConta), so the
// copies other accounts run never block this one and no other account can plant it. Empty
// when the account has no such folder (then no lock is taken).
QString ArquivoTravaInstancia(const QString& codigoAplicacao);

} // namespace qor
