/*
 * Opens the shared event structure screen with its documents, in a larger window.
 */
#include "crp/eventos/frmConCPREveO.h"

namespace qor {

frmConCPREveO::frmConCPREveO(Contexto& c, const QString& nome, QWidget* pai)
    : frmEstruturaEvento(c, nome, QString::fromUtf8("Estrutura pelo Evento - Documentos"), true, pai)
{
    resize(980, 680);
}

} // namespace qor
