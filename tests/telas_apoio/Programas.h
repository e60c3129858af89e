#pragma once
// Every module program of the build with its identity and the definition of its main window
// (the list is generated from the programs' folders).

#include "common/base/Contexto.h"
#include "common/quadro/Menu.h"

#include <QList>
#include <QString>

namespace qor::telas {

struct ProgramaRegistrado {
    QString executavel;
    ProgramaInfo (*info)();
    DefinicaoPrograma (*definicao)();
};

const QList<ProgramaRegistrado>& ProgramasRegistrados();

} // namespace qor::telas
