#pragma once
// For the tests that kill another user's program in the middle of a bulk write: many rows made
// at once from one (the row of a table copied n times in one statement, with some of its
// columns given by an expression of I, 1 to n: a row at a time costs seconds on PostgreSQL),
// and the wait for the server to end what the killed program left open.

#include "support/Fixture.h"

#include "platform/Db.h"

#include <QElapsedTimer>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QThread>

namespace qor::teste {

// The number de + I as text of largura digits, zeros in front.
inline QString NumeroDeI(int de, int largura)
{
    return EmPostgreSql() ? QStringLiteral("LPAD(CAST(%1 + I AS VARCHAR(%2)), %2, '0')").arg(de).arg(largura)
                          : QStringLiteral("PRINTF('%0%2d', %1 + I)").arg(de).arg(largura);
}

// n copies of the one row of tabela where onde holds, with the columns of trocas (upper case)
// given by their expressions of I.
inline void CopiaLinha(BancoTeste& t, const QString& tabela, const QString& onde, int n,
                       const QMap<QString, QString>& trocas)
{
    const QStringList colunas = t.colunas(tabela);
    QStringList valores;
    for (const QString& c : colunas)
        valores << trocas.value(c.toUpper(), c);
    t.bd().executa(QStringLiteral("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1) INSERT INTO ")
                       .arg(n) +
                   tabela + QStringLiteral(" (") + colunas.join(QStringLiteral(", ")) + QStringLiteral(") SELECT ") +
                   valores.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + tabela + QStringLiteral(", N WHERE ") +
                   onde);
}

// After another user's program was killed: waits (up to two minutes) until no other session
// holds a lock on the test's tables. SQLite frees the file when the process dies; a PostgreSQL
// backend notices the lost client only after the statement it runs, and until then holds its
// locks (the test's database could not be dropped meanwhile).
inline void EsperaOutroTerminar(BancoTeste& t)
{
    if (!EmPostgreSql())
        return;
    QElapsedTimer relogio;
    relogio.start();
    while (relogio.elapsed() < 120000 &&
           t.valor(QStringLiteral("SELECT COUNT(*) FROM pg_locks L, pg_class C, pg_namespace N WHERE C.oid = L.relation"
                                  " AND N.oid = C.relnamespace AND N.nspname = current_schema()"
                                  " AND L.pid <> pg_backend_pid()"))
                   .toInt() > 0)
        QThread::msleep(100);
}

} // namespace qor::teste
