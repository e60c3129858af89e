#pragma once
// The test connection's server lost between two statements: watches the statements the test's
// connection sends for the first one holding a text, and when asked to, ends that connection's
// PostgreSQL session from a second connection just before it goes (the test's own backend, and
// only it): that statement fails as after a server crash, and every one after it.

#include "support/Fixture.h"

#include "platform/Db.h"

#include <memory>

namespace qor::teste {

using namespace Qt::Literals::StringLiterals;

class SessaoEncerradaAntes {
public:
    // encerra false, or on SQLite: the statement is only watched for.
    SessaoEncerradaAntes(BancoTeste& t, QString trecho, bool encerra) : bd_(t.bd()), trecho_(std::move(trecho))
    {
        if (encerra && EmPostgreSql()) {
            pid_ = bd_.consulta(u"SELECT pg_backend_pid()"_s).campo(0).toLongLong();
            outra_ = plat::BancoDados::abre(t.stringConexao());
        }
        bd_.observaComandos([this](const QString& sql, const QVector<QVariant>&, bool) {
            if (visto_ || !sql.contains(trecho_))
                return;
            visto_ = true;
            if (outra_)
                // Waits (up to 10 s) until the backend has gone.
                encerrou_ = outra_->consulta(u"SELECT pg_terminate_backend(%1, 10000)"_s.arg(pid_)).campo(0).toBool();
        });
    }
    ~SessaoEncerradaAntes() { bd_.observaComandos({}); }
    SessaoEncerradaAntes(const SessaoEncerradaAntes&) = delete;
    SessaoEncerradaAntes& operator=(const SessaoEncerradaAntes&) = delete;

    // Whether a statement holding the text was sent, and whether the session ended before it.
    bool visto() const { return visto_; }
    bool encerrou() const { return encerrou_; }

private:
    plat::BancoDados& bd_;
    QString trecho_;
    long long pid_ = 0;
    std::unique_ptr<plat::BancoDados> outra_;
    bool visto_ = false;
    bool encerrou_ = false;
};

// The first statement of the end of a run of units committed in sequence
// (plat::ConfirmacoesEmSequencia), which gives the session its setting back.
inline const QString kFimDaSequencia = u"set_config('synchronous_commit', ?"_s;

} // namespace qor::teste
