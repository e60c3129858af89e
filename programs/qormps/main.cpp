// QorMps: master production schedule.

#include "common/quadro/JanelaPrincipal.h"
#include "common/sessao/Programa.h"
#include "programs/qormps/MenuQorMps.h"

int main(int argc, char** argv)
{
    return qor::ExecutaPrograma(argc, argv, qor::InfoQorMps(), [](qor::Contexto& c) {
        // The identity is built before the call, the window only when ExecutaPrograma invokes this
        // lambda with a Contexto.
        return std::make_unique<qor::JanelaPrincipal>(c, qor::DefinicaoQorMps());
    });
}
