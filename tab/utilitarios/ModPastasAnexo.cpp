#include "tab/utilitarios/ModPastasAnexo.h"

#include "common/base/Sql.h"
#include "common/base/Textos.h"
#include "platform/Db.h"

namespace qor::pastasanexo {

QString PastaGravada(const Contexto& c, const QString& pasta)
{
    QString p = pasta;
    if (c.gTipoBanco.trimmed().compare(QLatin1String("SYBASEANY"), Qt::CaseInsensitive) == 0)
        DobraBarras(p);
    return Pad(p, kLargPasta);
}

namespace {

void Executa(Contexto& c, const QString& sql)
{
    plat::Transacao t(c.bd());
    c.bd().executa(sql);
    t.confirma();
}

} // namespace

void Inclui(Contexto& c, const QString& email, const QString& anexo)
{
    Executa(c, QStringLiteral("INSERT INTO PARAMPIMPEMAIL (LOCALEMAIL, LOCALANEXO) VALUES (") +
                   SqlTexto(PastaGravada(c, email)) + QStringLiteral(", ") + SqlTexto(PastaGravada(c, anexo)) +
                   QStringLiteral(")"));
}

void Altera(Contexto& c, const QString& email, const QString& anexo)
{
    Executa(c, QStringLiteral("UPDATE PARAMPIMPEMAIL SET LOCALEMAIL = ") + SqlTexto(PastaGravada(c, email)) +
                   QStringLiteral(", LOCALANEXO = ") + SqlTexto(PastaGravada(c, anexo)));
}

void Exclui(Contexto& c) { Executa(c, QStringLiteral("DELETE FROM PARAMPIMPEMAIL")); }

} // namespace qor::pastasanexo
