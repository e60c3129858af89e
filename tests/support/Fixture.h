#pragma once
// Test support: a fresh SQLite database built from the schema, a connection context over
// it, a terse row writer, and a recorder of message boxes.

#include "common/base/Contexto.h"
#include "platform/Mensagens.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <deque>
#include <initializer_list>

namespace qor::teste {

using Campos = std::initializer_list<QPair<QString, QVariant>>;

// A fresh database file in a temporary folder. The context is that of a user "TESTE" of
// company "01", unit "UN01", kind SQLITE with decimal point; the program is QorMps.
class BancoTeste {
public:
    BancoTeste();
    ~BancoTeste();

    Contexto& ctx() { return c_; }
    plat::BancoDados& bd() { return *c_.gBancoDados; }
    const QString& pasta() const { return pasta_; }
    const QString& arquivoBanco() const { return arquivo_; }
    QString stringConexao(int timeoutMs = 5000) const;

    // Inserts one row: the given columns, and for every other column a default by its type
    // (text: blanks to its width; numbers: 0; dates and times: null).
    void insere(const QString& tabela, Campos campos);
    // Number of rows of a table matching a condition (empty: all).
    int conta(const QString& tabela, const QString& condicao = QString());
    // One value of the first row of a query.
    QVariant valor(const QString& sql);

    // The system parameter row and an active user (matricula, password as typed).
    void insereParametrosSistema(const QString& nomeEmpresa = QStringLiteral("Empresa Teste"));
    void insereUsuario(const QString& matricula, const QString& senha, const QString& ativo = QStringLiteral("S"));

private:
    QTemporaryDir dir_;
    QString pasta_;
    QString arquivo_;
    Contexto c_;
};

// Records every message box while alive and answers from a queue (the default button once
// the queue is empty).
class MensagensGravadas {
public:
    MensagensGravadas();
    ~MensagensGravadas();
    void responde(plat::Resposta r) { respostas_.push_back(r); }
    const QList<plat::PedidoMensagem>& caixas() const { return caixas_; }
    QStringList textos() const;
    bool contem(const QString& trecho) const;

private:
    QList<plat::PedidoMensagem> caixas_;
    std::deque<plat::Resposta> respostas_;
    plat::Respondedor anterior_;
};

} // namespace qor::teste
