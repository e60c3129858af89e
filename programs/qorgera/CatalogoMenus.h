#pragma once
// The function catalogue of the demo plant: every code of every program's menu table, with the
// texts the program's about box writes for it ("Sobre" → registration).

#include "tools/gerador/Gerador.h"

namespace qor {

QList<gerador::FuncaoCatalogo> CatalogoDosMenus();

} // namespace qor
