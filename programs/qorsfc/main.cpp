// QorSfc: production programming on the shop floor.

#include "common/quadro/JanelaPrincipal.h"
#include "common/sessao/Programa.h"
#include "programs/qorsfc/MenuQorSfc.h"

int main(int argc, char** argv)
{
    return qor::ExecutaPrograma(argc, argv, qor::InfoQorSfc(), [](qor::Contexto& c) {
        return std::make_unique<qor::JanelaPrincipal>(c, qor::DefinicaoQorSfc());
    });
}
