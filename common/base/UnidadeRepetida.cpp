#include "common/base/UnidadeRepetida.h"

namespace qor::detalhe {

namespace {

// The units being repeated on this thread: one inside another runs once.
thread_local int tRepetindo = 0;

} // namespace

Repeticao::Repeticao(Contexto& c) : c_(c)
{
    permitida_ = tRepetindo == 0 && c.gBancoDados && !c.bd().emTransacao();
    if (!permitida_)
        return;
    ++tRepetindo;
    confirmacoes_ = c.bd().confirmacoes();
    falhas_ = c.falhas.tamanho();
}

Repeticao::~Repeticao()
{
    if (permitida_)
        --tRepetindo;
}

bool Repeticao::repete(const plat::Erro* e)
{
    if (c_.bd().emTransacao() || c_.bd().confirmacoes() != confirmacoes_)
        return false;
    bool espera = e && plat::esperaDesfeita(*e);
    for (int i = falhas_; !espera && i < c_.falhas.tamanho(); ++i) {
        const Falha& f = c_.falhas.lista().at(i);
        espera = f.caixa == Falha::Caixa::Erro && plat::esperaDesfeita(f.erro);
    }
    if (!espera)
        return false;
    c_.falhas.reduz(falhas_);
    // The second run is the last: nested units run once inside it as in the first.
    return true;
}

} // namespace qor::detalhe
