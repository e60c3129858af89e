// QorTab: tables and utilities (the function catalogue and the permissions).

#include "common/quadro/JanelaPrincipal.h"
#include "common/sessao/Programa.h"
#include "programs/qortab/MenuQorTab.h"

int main(int argc, char** argv)
{
    return qor::ExecutaPrograma(argc, argv, qor::InfoQorTab(), [](qor::Contexto& c) {
        return std::make_unique<qor::JanelaPrincipal>(c, qor::DefinicaoQorTab());
    });
}
