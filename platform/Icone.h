#pragma once
// The icon of a message box. Domain code that refuses something names the icon its box shows
// without depending on the boxes themselves (platform/Mensagens.h, screen side).

namespace plat {

enum class Icone { Nenhum, Critico, Pergunta, Exclamacao, Informacao };

} // namespace plat
