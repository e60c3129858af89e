#pragma once
// "Estrutura pelo Evento - Documentos": the MRP event a pop-up hands over with its documents
// (production orders, then requisitions; sorted by a click on their heading) over the structure
// below it, every event followed by its own documents and opened and closed level by level
// (frmEstruturaEvento.h). The report prints the header, the documents, then the structure.

#include "crp/eventos/frmEstruturaEvento.h"

namespace qor {

using namespace Qt::Literals::StringLiterals;

class frmConCPREveO : public frmEstruturaEvento {
    Q_OBJECT
public:
    explicit frmConCPREveO(Contexto& c, const QString& nome = u"frmConCPREveO"_s, QWidget* pai = nullptr);
    // Reads the event, its documents and its first level again (what the opening does).
    void CarregaEstrutura() { carregaEstrutura(); }
};

} // namespace qor
