/*
 * Opens the shared event structure screen without documents, in a smaller window.
 */
#include "crp/eventos/frmConCPREveX.h"

namespace qor {

frmConCPREveX::frmConCPREveX(Contexto& c, const QString& nome, QWidget* pai)
    : frmEstruturaEvento(c, nome, QString::fromUtf8("Explosão da Estrutura pelo Evento"), false, pai)
{
    resize(960, 600);
}

} // namespace qor
