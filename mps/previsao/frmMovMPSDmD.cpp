#include "mps/previsao/frmMovMPSDmD.h"

namespace qor {

frmMovMPSDmD::frmMovMPSDmD(Contexto& c, QWidget* pai)
    : frmMovMPSDmp(c, QStringLiteral("frmMovMPSDmD"), QStringLiteral("Firmar Entregas Previstas - Distribuição Mensal"),
                   true, pai)
{
}

} // namespace qor
