#pragma once
// An error that says what the program was reading or writing when it failed: the context line
// of the standard error box. A read that does at once what used to be many reads carries the
// context of the first of them.

#include "platform/Erro.h"

#include <QString>

namespace plat {

class ErroComContexto : public Erro {
public:
    ErroComContexto(const Erro& e, QString contexto) : Erro(e), contexto_(std::move(contexto)) {}
    const QString& contexto() const noexcept { return contexto_; }

private:
    QString contexto_;
};

// The context an error carries (empty: none).
inline QString ContextoDoErro(const Erro& e)
{
    const auto* c = dynamic_cast<const ErroComContexto*>(&e);
    return c ? c->contexto() : QString();
}

// Runs `leitura`; an error it throws without a context of its own goes up with `contexto`.
template <class Leitura>
decltype(auto) ComContexto(const QString& contexto, Leitura&& leitura)
{
    try {
        return leitura();
    } catch (const ErroComContexto&) {
        throw;
    } catch (const Erro& e) {
        throw ErroComContexto(e, contexto);
    }
}

} // namespace plat
