#pragma once
// Message boxes. Every box of the programs goes through MsgBox, so that tests can run
// without a display: a test installs a Respondedor that sees each box (text, title,
// buttons, icon) and answers it.

#include "platform/Icone.h"

#include <QString>
#include <functional>

namespace plat {

enum class Botoes { Ok, OkCancelar, SimNao, SimNaoCancelar };
// Answers keep the classic values, so they can be stored and compared as numbers.
enum Resposta { RespOk = 1, RespCancelar = 2, RespSim = 6, RespNao = 7 };

struct PedidoMensagem {
    QString texto;
    QString titulo;
    Botoes botoes = Botoes::Ok;
    Icone icone = Icone::Nenhum;
    Resposta padrao = RespOk;
};

// Shows a box and returns the button pressed. An empty title gives the program's own.
// padrao: the default button; RespOk means the first button of the set.
Resposta MsgBox(const QString& texto, Botoes botoes = Botoes::Ok, Icone icone = Icone::Nenhum,
                const QString& titulo = QString(), Resposta padrao = RespOk);

// The title of boxes shown without one (the program's product name). Window titles carry
// no program name of their own: the captions are exactly the forms' captions.
void defineTituloPadrao(const QString& titulo);

using Respondedor = std::function<Resposta(const PedidoMensagem&)>;
// Installs a responder in place of the real boxes (null restores them). Returns the previous one.
Respondedor defineRespondedor(Respondedor r);

} // namespace plat
