#pragma once
// A stand-in for the form a drill-down's pop-up opens with an item: registered in a test's
// catalogue under the real form's name, it keeps what it was handed.

#include "common/quadro/FormBase.h"
#include "common/formas/frmGridSel.h"

namespace qor::teste {

struct DetalheItem : FormBase, RecebeItemSelecao {
    DetalheItem(Contexto& c, const QString& nome, const QString& titulo) : FormBase(c, nome, titulo) {}
    void recebeItem(const ItemSelecao& i, const QString& chave) override
    {
        item = i;
        chaveTela = chave;
    }
    ItemSelecao item;
    QString chaveTela;
};

} // namespace qor::teste
