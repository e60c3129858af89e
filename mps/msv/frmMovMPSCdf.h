#pragma once
// Menu 1.3.2.3: finalising MSV deliveries. Lists the open deliveries whose open share of the
// ordered quantity is within "% de Aceite" (contractual or planned dates in a range), and
// finalises every listed row ("Fi&nalizar") or the row double-clicked, each after its
// question; the list is read again after every finalisation. The writes are ModMSV's.

#include "common/quadro/FormConsulta.h"

namespace qor {

using namespace Qt::Literals::StringLiterals;

class frmMovMPSCdf : public FormConsulta {
    Q_OBJECT
public:
    explicit frmMovMPSCdf(Contexto& c, QWidget* pai = nullptr);

    static QString tituloMenu() { return u"1.3.2.3-. Finalizar Entregas"_s; }

    void cmdEncerrar_Click() { executaAcao(u"cmdEncerrar"_s); }
};

} // namespace qor
