#pragma once
// "Explosão da Estrutura pelo Evento": the MRP event a pop-up hands over over the structure
// below it, opened and closed level by level (frmEstruturaEvento.h), without documents.

#include "crp/eventos/frmEstruturaEvento.h"

namespace qor {

using namespace Qt::Literals::StringLiterals;

class frmConCPREveX : public frmEstruturaEvento {
    Q_OBJECT
public:
    explicit frmConCPREveX(Contexto& c, const QString& nome = u"frmConCPREveX"_s, QWidget* pai = nullptr);
    // Reads the event and its first level again (what the opening does).
    void CarregaExplosao() { carregaEstrutura(); }
};

} // namespace qor
