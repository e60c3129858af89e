#pragma once
// For the tests that kill another user's program (tests/filhos) in the middle of a bulk write:
// many rows made at once from one (the row of a table copied n times in one statement, with some
// of its columns given by an expression of I, 1 to n: a row at a time costs seconds on
// PostgreSQL), and the program started, caught in the middle and killed.

#include "support/Fixture.h"

#include "platform/Db.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QProcess>
#include <QThread>

#include <csignal>
#include <functional>

namespace qor::teste {

using namespace Qt::Literals::StringLiterals;

// The number de + I as text of largura digits, zeros in front.
inline QString NumeroDeI(int de, int largura)
{
    // (QString::arg would take the "%0" of the format for its own first place.)
    return EmPostgreSql() ? u"LPAD(CAST(%1 + I AS VARCHAR(%2)), %2, '0')"_s.arg(de).arg(largura)
                          : u"PRINTF('%0"_s + QString::number(largura) + u"d', "_s +
                                QString::number(de) + u" + I)"_s;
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
    t.bd().executa(u"WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1) INSERT INTO "_s
                       .arg(n) +
                   tabela + u" ("_s + colunas.join(u", "_s) + u") SELECT "_s +
                   valores.join(u", "_s) + u" FROM "_s + tabela + u", N WHERE "_s +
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
           t.valor(u"SELECT COUNT(*) FROM pg_locks L, pg_class C, pg_namespace N WHERE C.oid = L.relation"
                                  " AND N.oid = C.relnamespace AND N.nspname = current_schema()"
                                  " AND L.pid <> pg_backend_pid()"_s)
                   .toInt() > 0)
        QThread::msleep(100);
}

// Starts the other user's program on the test's database doing acao (QOR_FILHO_ACAO) over and
// over, and once noMeio() holds (a run under way, read from the database) stops it, reads again
// and kills it there with kill -9; then waits until the server has ended what it left open.
// False when it was not caught in the middle within a minute (its error output in erro).
inline bool MataNoMeio(BancoTeste& t, const QString& acao, const std::function<bool()>& noMeio, QByteArray* erro)
{
    QProcess filho;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"QOR_FILHO_CONEXAO"_s, t.stringConexao());
    env.insert(u"QOR_FILHO_TIPO"_s, t.tipoBanco());
    env.insert(u"QOR_FILHO_USUARIO"_s, u"OUTRO"_s);
    env.insert(u"QOR_FILHO_ACAO"_s, acao);
    filho.setProcessEnvironment(env);
    filho.start(QDir(QCoreApplication::applicationDirPath()).filePath(u"qorteste_escritor"_s), QStringList());
    if (!filho.waitForStarted()) {
        *erro = "qorteste_escritor did not start";
        return false;
    }
    const auto pid = static_cast<pid_t>(filho.processId());
    bool pego = false;
    QElapsedTimer relogio;
    relogio.start();
    while (!pego && relogio.elapsed() < 60000 && filho.state() == QProcess::Running) {
        if (noMeio()) {
            ::kill(pid, SIGSTOP);
            pego = noMeio();
            if (!pego)
                ::kill(pid, SIGCONT);
        }
    }
    ::kill(pid, SIGKILL);
    filho.waitForFinished();
    *erro = filho.readAllStandardError();
    EsperaOutroTerminar(t);
    return pego;
}

} // namespace qor::teste
