/*
 * Opens the structure comparison with made components switched on, under its own name, title and
 * menu caption.
 */
#include "mps/posicao/frmConMPSSuT.h"

using namespace Qt::Literals::StringLiterals;

namespace qor {

frmConMPSSuT::frmConMPSSuT(Contexto& c, QWidget* pai)
    : frmConMPSSum(c, u"frmConMPSSuT"_s, QString::fromUtf8("Compara Estrutura do produto x MRP"), tituloMenu(),
                   true, pai)
{
}

} // namespace qor
