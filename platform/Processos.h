#pragma once
// Starting external programs: the calculator, the desktop's document opener and the
// launcher. Programs are started directly with an argument list (never through a shell),
// detached from this process, so they live on after it ends.
//
// Tests install an Interceptador that sees every request and answers it in place of the
// operating system (as defineRespondedor does for message boxes).

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace plat {

enum class TipoPedido { Programa, Documento };

struct PedidoProcesso {
    TipoPedido tipo = TipoPedido::Programa;
    QString programa;        // path of the program, or of the document to open
    QStringList argumentos;
    QByteArray entrada;      // written to the program's standard input, which is then closed
    bool comEntrada = false; // whether the program gets a pipe on its standard input
};

// Starts a program detached. Returns false when it could not be started (missing file,
// not executable).
bool IniciaPrograma(const QString& programa, const QStringList& argumentos = {});

// Starts a program detached with a private pipe on its standard input, writes the given
// bytes into it and closes it. Only the child can read what travels through the pipe.
bool IniciaProgramaComEntrada(const QString& programa, const QStringList& argumentos, const QByteArray& entrada);

// Opens a document with the desktop's opener for its kind. False when no opener could be
// started.
bool AbreDocumento(const QString& caminho);

// The full path of the first of the given program names found on the search path (or
// given as an executable path), or an empty text.
QString LocalizaPrograma(const QStringList& nomes);

// The name of the account this process runs under (for files kept per account), made safe
// for a file name.
QString ContaUsuario();

// A folder only this account can write, for files that must not be planted or replaced by
// another account (the second-instance lock): XDG_RUNTIME_DIR when it is a folder of this
// account that no other account can write, else the folder ".qorp" in the account's home,
// created with mode 0700 (and set back to 0700 when it is this account's and looser). Empty
// when neither can be had (a home folder that is not this account's, or ".qorp" a link).
QString PastaPrivadaConta();

using Interceptador = std::function<bool(const PedidoProcesso&)>;
// Installs an interceptor (null restores the real starts). Returns the previous one.
Interceptador defineInterceptador(Interceptador i);

} // namespace plat
