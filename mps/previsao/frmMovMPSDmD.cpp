/*
 * Configures frmMovMPSDmp as its monthly variant: passing true enables day boxes and monthly
 * checks.
 */
#include "mps/previsao/frmMovMPSDmD.h"

using namespace Qt::Literals::StringLiterals;

namespace qor {

frmMovMPSDmD::frmMovMPSDmD(Contexto& c, QWidget* pai)
    : frmMovMPSDmp(c, u"frmMovMPSDmD"_s, u"Firmar Entregas Previstas - Distribuição Mensal"_s,
                   true, pai)
{
}

} // namespace qor
