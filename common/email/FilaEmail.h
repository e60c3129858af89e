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
