#include "mps/posicao/frmConMPSSuT.h"

namespace qor {

frmConMPSSuT::frmConMPSSuT(Contexto& c, QWidget* pai)
    : frmConMPSSum(c, QStringLiteral("frmConMPSSuT"), QString::fromUtf8("Compara Estrutura do produto x MRP"), tituloMenu(),
                   true, pai)
{
}

} // namespace qor
