#pragma once
// "Consulta Eventos do MRP em Atraso" (menu 2.3.4 of the MRP program), declared on the query
// frame: the MRP events that start or are needed before today (EventosAtraso.h), by ranges of
// application, product and revision, item and revision, start and need dates and procedence;
// the late dates in red; a header click sorts (dates and quantities by value). A double-click
// on an event opens its detail (frmConCPREveD); the detail writes nothing, so the grid stays as
// it was when it closes. "&Imprimir" prints two lines per event in the grid's order.
//
// The documents of the events (frmConCPREvD) take the same filters and columns from here.

#include "common/quadro/FormConsulta.h"
#include "crp/eventos/EventosAtraso.h"

namespace qor {

using namespace Qt::Literals::StringLiterals;

class frmConCPREvA : public FormConsulta {
    Q_OBJECT
public:
    explicit frmConCPREvA(Contexto& c, QWidget* pai = nullptr);
    static QString tituloMenu() { return u"2.3.4-. Eventos do MRP em Atraso"_s; }

    // The filters both screens declare, and their values as the statements take them (codes
    // padded to their widths, dates "YYYYMMDD").
    static QVector<FiltroConsulta> FiltrosDeclarados();
    static crp::FiltrosAtraso Filtro(const ValoresFiltro& v);
    // The event's columns: the first twelve ("Evento" to "Necessária") and the product's three.
    static QVector<ColunaConsulta> ColunasEvento();
    static QVector<ColunaConsulta> ColunasProduto();
    // The late dates in red, the drill-down to the event's detail (opened for `chaveTela`), the
    // report's filter lines,
    // and the event's two title lines and two lines of each row.
    static void DeclaraDetalheERelatorio(DefinicaoConsulta& d, const QString& chaveTela);
    static QStringList TitulosEvento();
    static QStringList LinhasDoEvento(const FormConsulta& f, int linha);
};

} // namespace qor
