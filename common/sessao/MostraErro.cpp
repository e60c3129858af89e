/*
 * Shows errors and recorded failures in message boxes; MostraFalhas passes each failure to
 * MostraFalha, which uses MostraErro for those that are not plain warnings.
 */
#include "common/sessao/MostraErro.h"

#include "platform/ErroContexto.h"

#include "platform/Mensagens.h"

namespace qor {

QString MostraErro(const Contexto& c, const plat::Erro& erro, const QString& contexto)
{
    const QString t = TextoErro(c.gFormAtual, erro, contexto.isEmpty() ? plat::ContextoDoErro(erro) : contexto);
    plat::MsgBox(t, plat::Botoes::Ok, plat::Icone::Nenhum);
    return t;
}

void MostraFalha(const Contexto& c, const Falha& f)
{
    if (f.caixa == Falha::Caixa::Aviso)
        plat::MsgBox(f.texto, plat::Botoes::Ok, plat::Icone::Exclamacao);
    else
        MostraErro(c, f.erro, f.texto);
}

bool MostraFalhas(const Contexto& c)
{
    // The list is taken out before the first box opens, so no failure is shown twice.
    const QList<Falha> falhas = c.falhas.retira();
    for (const Falha& f : falhas)
        MostraFalha(c, f);
    return !falhas.isEmpty();
}

} // namespace qor
