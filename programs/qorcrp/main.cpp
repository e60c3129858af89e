// QorCrp: MRP and capacity planning.

#include "common/quadro/JanelaPrincipal.h"
#include "common/sessao/Programa.h"
#include "programs/qorcrp/MenuQorCrp.h"

int main(int argc, char** argv)
{
    // The definition is assembled inside the callback, so menu and catalogue are built only when
    // ExecutaPrograma asks for the window.
    return qor::ExecutaPrograma(argc, argv, qor::InfoQorCrp(), [](qor::Contexto& c) {
        return std::make_unique<qor::JanelaPrincipal>(c, qor::DefinicaoQorCrp());
    });
}
