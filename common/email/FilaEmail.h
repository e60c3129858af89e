#pragma once
// The e-mail queue: a message is one row of GRLAEVML, which a sending program outside the
// system sends and stamps (DATAEFE); rows are never updated or deleted here. This module owns
// the row's form: column order, widths, the time queued, DATAEFE NULL while pending.
//
// Every text reaches SQL through the literal builder (an apostrophe becomes a blank), the body
// keeps its line feeds.

#include "common/base/Contexto.h"

#include <QString>

namespace qor::email {

// Widths of the queue row's texts.
inline constexpr int kLargDe = 50, kLargDeNome = 40, kLargLista = 250, kLargParaNome = 40, kLargAssunto = 80,
                     kLargMensagem = 2000, kLargAnexo = 150, kLargDocumento = 10, kLargNumero = 10;

struct MensagemEmail {
    QString de, deNome;              // sender's address and name
    QString para, paraNome;
    QString copia, copiaOculta;
    QString assunto, mensagem;
    QString anexo1, anexo2;
    QString documento, numero;
};

// The INSERT of one queue row; queuedEm "DDMMYYYYHHMMSS".
QString SqlEnfileiraEmail(const Contexto& c, const MensagemEmail& m, const QString& queuedEm);
// Queues a message in its own transaction, at the server's time (seconds zero).
void EnfileiraEmail(Contexto& c, const MensagemEmail& m);

// An attachment typed or chosen on the compose form (option 1 or 2, as its field), checked
// before the row is written: it must be an existing regular file that this user can read. A
// path relative to nothing in particular means the option's attachment folder (PARAMPIMPEMAIL)
// and must stay inside it; the row keeps the file's canonical absolute path between double
// quotes, so the sending program finds the same file from wherever it runs.
struct AnexoConferido {
    QString guardado; // what the row stores (empty: no attachment)
    QString recusa;   // the message when refused (empty: accepted)
    bool aceito() const { return recusa.isEmpty(); }
};
AnexoConferido ConfereAnexo(const Contexto& c, const QString& texto, int opcao);
// The attachment folder of an option as stored (doubled backslashes made single, trimmed);
// empty without a row, a folder or on a read error. Shows nothing.
QString PastaAnexos(const Contexto& c, int opcao);

// The user of the session as a sender.
struct Remetente {
    bool cadastrado = false; // the user exists in GRLAMATR
    QString nome;            // right-trimmed
    QString email;           // as stored (blank when none)
    bool temEmail() const { return !email.trimmed().isEmpty(); }
};
Remetente LeRemetente(Contexto& c);

// The copy list with the sender's address added ("Com Copia").
QString ListaComRemetente(const QString& copia, const QString& remetente);

} // namespace qor::email
