/*
 * Writes the e-mail folder row: each operation builds one statement and gives it to Executa, with
 * the folders passed through PastaGravada and then SqlTexto.
 */
#include "tab/utilitarios/ModPastasAnexo.h"

#include "common/base/Sql.h"
#include "common/base/Textos.h"
#include "platform/Db.h"

using namespace Qt::Literals::StringLiterals;

namespace qor::pastasanexo {

QString PastaGravada(const Contexto& c, const QString& pasta)
{
    QString p = pasta;
    // Doubling comes before Pad, so the added backslashes count towards the width: 79 characters
    // with 3 backslashes grow to 82 and lose the last 2.
    if (c.gTipoBanco.trimmed().compare(QLatin1String("SYBASEANY"), Qt::CaseInsensitive) == 0)
        DobraBarras(p);
    return Pad(p, kLargPasta);
}

namespace {

void Executa(Contexto& c, const QString& sql)
{
    // If executa throws, confirma is not reached and the statement stays unconfirmed.
    plat::Transacao t(c.bd());
    c.bd().executa(sql);
    t.confirma();
}

} // namespace

void Inclui(Contexto& c, const QString& email, const QString& anexo)
{
    Executa(c, u"INSERT INTO PARAMPIMPEMAIL (LOCALEMAIL, LOCALANEXO) VALUES ("_s +
                   SqlTexto(PastaGravada(c, email)) + u", "_s + SqlTexto(PastaGravada(c, anexo)) +
                   u")"_s);
}

void Altera(Contexto& c, const QString& email, const QString& anexo)
{
    Executa(c, u"UPDATE PARAMPIMPEMAIL SET LOCALEMAIL = "_s + SqlTexto(PastaGravada(c, email)) +
                   u", LOCALANEXO = "_s + SqlTexto(PastaGravada(c, anexo)));
}

void Exclui(Contexto& c) { Executa(c, u"DELETE FROM PARAMPIMPEMAIL"_s); }

} // namespace qor::pastasanexo
