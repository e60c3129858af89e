#pragma once
// A unit of work run again once when the server ended its transaction over a lock wait (a
// deadlock or the lock wait limit on PostgreSQL, plat::esperaDesfeita), before the user sees
// the box: the unit is the caller's function, which holds its own transaction, and runs again
// from its start, its first run's failures forgotten. The failure counts whether the unit
// threw it or recorded it in c.falhas and returned (the planning library records its own).
// Never run again: a unit inside a transaction of its caller (only the caller can undo it, as a
// whole), a unit that committed part of its work before failing (that part would be written
// twice), a unit inside another one being repeated (that one repeats it), any other failure,
// and a second failure, which goes to the caller as the first would have.

#include "common/base/Contexto.h"

#include <type_traits>

namespace qor {

namespace detalhe {

// The state before a run, and whether after it the unit may run again.
class Repeticao {
public:
    explicit Repeticao(Contexto& c);
    ~Repeticao();
    Repeticao(const Repeticao&) = delete;
    Repeticao& operator=(const Repeticao&) = delete;

    // Whether the unit may run at all a second time (not nested, not in a transaction).
    bool permitida() const { return permitida_; }
    // After a run that failed with `e` (thrown) or returned (nullptr): whether it runs again.
    // Forgets the failures the run recorded when it does.
    bool repete(const plat::Erro* e);

private:
    Contexto& c_;
    bool permitida_ = false;
    long long confirmacoes_ = 0;
    int falhas_ = 0;
};

} // namespace detalhe

template <class F>
decltype(auto) RepeteSeBloqueada(Contexto& c, F&& unidade)
{
    detalhe::Repeticao r(c);
    if (!r.permitida())
        return unidade();
    try {
        if constexpr (std::is_void_v<decltype(unidade())>) {
            unidade();
            if (!r.repete(nullptr))
                return;
        } else {
            auto resultado = unidade();
            if (!r.repete(nullptr))
                return resultado;
        }
    } catch (const plat::Erro& e) {
        if (!r.repete(&e))
            throw;
    }
    return unidade();
}

} // namespace qor
