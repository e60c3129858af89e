// QorMps: master production schedule.

#include "common/JanelaPrincipal.h"
#include "common/Programa.h"

int main(int argc, char** argv)
{
    qor::ProgramaInfo info;
    info.codigoAplicacao = QStringLiteral("QORMPS");
    info.nomeProduto = QStringLiteral("QorP - Plano_Mestre");
    info.nomePrograma = QStringLiteral("QorMps");
    return qor::ExecutaPrograma(argc, argv, info, [](qor::Contexto& c) {
        return std::make_unique<qor::JanelaPrincipal>(c);
    });
}
