#pragma once
// What the screens of the MSV analysis (menu 1.5.3) share on the frame: the row of a query
// that found nothing, and the period of its two date boxes.

#include "common/quadro/FormConsulta.h"
#include "common/quadro/Grade.h"
#include "common/quadro/GradeUtil.h"
#include "mps/consultas/AnaliseMSV.h"

namespace qor {

inline const QString kMsgSemInformacao = QStringLiteral("Sem informação");

// Declared with semMovimento = false: the blank row of an empty result says "Sem informação"
// in its first column.
inline void SemInformacao(FormConsulta& f, Grade& g)
{
    if (f.listou() || g.linhas() < 2)
        return;
    AjustaCelula(g, 1, 0, AlinEsquerda, kMsgSemInformacao);
    g.setTexto(1, 0, kMsgSemInformacao);
}

inline analisemsv::Periodo PeriodoDosFiltros(const ValoresFiltro& v)
{
    return {v[QStringLiteral("txtEntregaInicial")], v[QStringLiteral("txtEntregaFinal")]};
}

} // namespace qor
