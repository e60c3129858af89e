#pragma once
// The query of the messages that concern the user: those he queued ("EN", by the sender's
// address) and those addressed to him in To, copy or blind copy ("RE"), each pending (listed
// at the time queued) or sent (at the time sent), latest first. The user's address matches
// one whole address of a ";" list, literally ("_" is no wildcard, a longer address that
// merely contains it is someone else's); the typed patterns keep "%" as the wildcard. Upper
// case is folded the same way in the program and in the database (MaiusculasSql).

#include "common/base/Contexto.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace qor::email {

struct FiltroEmail {
    QString dataInicial, horaInicial; // "DDMMYYYY", "HHMM" (empty: no bound / whole day)
    QString dataFinal, horaFinal;
    bool enviadas = true, recebidas = true;
    QString assunto, mensagem, de, para; // patterns as typed
};

// The statement (columns TIPO, PARAM1, ASSUNTO, DATA, DOCUMENTO, NUMERO, PARAM2, COPIA,
// ANEXO1, ANEXO2 and the stored key K_DE, K_DENOME, K_ASSUNTO, K_DOCUMENTO, K_NUMERO, K_PARA,
// K_PARANOME, K_COPIA, K_COPIAESC, K_ANEXO1, K_ANEXO2, K_DATAEFE), "ORDER BY 4 DESC". The
// address must not be blank.
QString SqlConsultaEmail(const Contexto& c, const FiltroEmail& f, const QString& emailUsuario);

// The stored columns that find a message again (all but DATAENVIO and MENSAGEM).
struct ChaveEmail {
    QString de, deNome, assunto, documento, numero, para, paraNome, copia, copiaOculta, anexo1, anexo2;
    QString dataEfe; // "DDMMYYYYHHMMSS", "00000000000000" while pending
};
// The body of a message (column OBSERVACAO).
QString SqlCorpoEmail(const Contexto& c, const ChaveEmail& k);
// The statement's key fields (K_DE ... K_ANEXO2, without K_DATAEFE) and a listed message's key
// from its values by those names and K_DATAEFE ("DDMMYYYYHHMMSS", made by DataEfeChave).
const QStringList& CamposChaveEmail();
ChaveEmail ChaveDe(const std::function<QString(const QString&)>& valor);
QString DataEfeChave(const QVariant& lida);

// The user's address; empty when the user is missing or has none.
QString EmailDoUsuario(Contexto& c);

// A date-time read from the database (a timestamp, or its text).
QDateTime DataHoraLida(const QVariant& v);
// Every doubled backslash made single.
QString DesdobraBarras(const QString& t);
// An attachment path as stored or shown: trimmed, without its double quotes.
QString CaminhoAnexo(const QString& t);
// The absolute path of the existing regular file an attachment path names; empty when none.
QString ArquivoAnexo(const QString& t);

// The printed list. The kinds queried name its title and headings; a listed message prints
// from its texts as the list shows them.
struct MensagemListada {
    QString tipo, dePara, assunto, data, documento, numero, ocultaPara, copia, anexo1, anexo2;
};
// A listed message from its texts by the statement's column names (TIPO ... ANEXO2).
MensagemListada ListadaDe(const std::function<QString(const QString&)>& texto);
QString TituloRelatorioEmail(bool enviadas, bool recebidas);
// The period and the patterns given.
QString FiltroRelatorioEmail(const FiltroEmail& f);
QStringList TitulosRelatorioEmail(bool enviadas, bool recebidas);
// The lines of a message (a long text goes on under its column); none for a blank row.
QStringList LinhasRelatorioEmail(const MensagemListada& m);

} // namespace qor::email
