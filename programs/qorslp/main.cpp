// QorSlP: sales planning.

#include "common/quadro/JanelaPrincipal.h"
#include "common/sessao/Programa.h"
#include "programs/qorslp/MenuQorSlP.h"

int main(int argc, char** argv)
{
    return qor::ExecutaPrograma(argc, argv, qor::InfoQorSlP(), [](qor::Contexto& c) {
        // The window needs the Contexto that ExecutaPrograma passes in, so it is built inside the
        // lambda.
        return std::make_unique<qor::JanelaPrincipal>(c, qor::DefinicaoQorSlP());
    });
}
