#pragma once
// "Consulta Documentos dos Eventos do MRP" (menu 2.3.5 of the MRP program): the late events'
// filters (frmConCPREvA) with the kinds of document ("Ordem de Produção", "Requisição de
// Compra", "Ordem de Compra") and the states of the events ("Em Dia", "Em Atraso"; a change
// re-runs a shown result); one row per event and open document (EventosAtraso.h), the late
// event dates in red. A double-click opens the event's detail, the grid staying as it was;
// "&Imprimir" prints three lines per row under the kinds and states ticked.

#include "common/quadro/FormConsulta.h"

class QAbstractButton;

namespace qor {

using namespace Qt::Literals::StringLiterals;

class frmConCPREvD : public FormConsulta {
    Q_OBJECT
public:
    explicit frmConCPREvD(Contexto& c, QWidget* pai = nullptr);
    static QString tituloMenu() { return u"2.3.5-. Documentos de Eventos do MRP"_s; }

    QAbstractButton* chkTipoDoc(int i) const { return marca(u"chkTipoDoc%1"_s.arg(i)); }
    QAbstractButton* chkTipoRec(int i) const { return marca(u"chkTipoRec%1"_s.arg(i)); }
};

} // namespace qor
