#pragma once
// The structure rows the explosion and the order records need, read for many items in one
// statement: the components of each item revision with their procedence (kit, allocation
// allowed), whether they have a structure of their own and the values an allocation copies.
// Components with an inactive document status are left out.

#include "common/base/Contexto.h"
#include "mps/producao/Explosao.h"

namespace qor::GeracaoOP {

// What a read brings: every value (the order records), or only what an explosion of quantities
// uses (component, revision, quantity, procedence; the other values left at their defaults),
// which a whole plan's structures read faster.
enum class ColunasEstrutura { Todas, Quantidades };

Estruturas LeEstruturas(Contexto& c, const QVector<ChaveItem>& itens, ColunasEstrutura colunas = ColunasEstrutura::Todas);

} // namespace qor::GeracaoOP
