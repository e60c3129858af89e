#pragma once
// A second session of a test database on a thread of its own (a connection is used by the
// thread that opened it), for tests of two writers at once: `passos` runs there with the
// session's connection (a transaction left open is rolled back), and the failure it ends with
// is kept. Signals between the test and its sessions: std::binary_semaphore.

#include "platform/Db.h"

#include <QString>

#include <thread>

namespace qor::teste {

using namespace Qt::Literals::StringLiterals;

class Sessao {
public:
    template <class F>
    Sessao(const QString& conexao, F passos)
        : fio_([this, conexao, passos] {
              try {
                  auto bd = plat::BancoDados::abre(conexao);
                  try {
                      passos(*bd);
                  } catch (...) {
                      bd->desfaz();
                      throw;
                  }
                  bd->desfaz();
              } catch (const plat::Erro& e) {
                  numero_ = e.numero();
                  erro_ = u"%1 %2"_s.arg(e.numero()).arg(e.descricao());
                  esperaDesfeita_ = plat::esperaDesfeita(e);
              }
          })
    {
    }
    ~Sessao() { termina(); }
    Sessao(const Sessao&) = delete;
    Sessao& operator=(const Sessao&) = delete;

    // Waits for its end: the failure it ended with, number and text (empty: none).
    QString termina()
    {
        if (fio_.joinable())
            fio_.join();
        return erro_;
    }
    int numero() { return termina(), numero_; }
    bool esperaDesfeita() { return termina(), esperaDesfeita_; }

private:
    QString erro_;
    int numero_ = 0;
    bool esperaDesfeita_ = false;
    std::thread fio_;
};

} // namespace qor::teste
