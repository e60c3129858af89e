#pragma once
// "Consulta e-mails Enviados/Recebidos", declared on the query frame: the messages the user
// queued and those addressed to him (ConsultaEmail.h) by period, kind and patterns, the
// headings naming the kinds queried; a double-click opens the body in the viewer or, on an
// attachment, the attachment with the desktop's opener; "&Imprimir" prints the list.

#include "common/email/ConsultaEmail.h"
#include "common/quadro/FormConsulta.h"

namespace qor {

class frmConEMLGer : public FormConsulta {
    Q_OBJECT
public:
    explicit frmConEMLGer(Contexto& c, QWidget* pai = nullptr);

    // The stored key of a listed message (for its body).
    email::ChaveEmail chave(int linha) const;
};

} // namespace qor
