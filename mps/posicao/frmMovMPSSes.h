#pragma once
// Menu 1.5.4.2: the position of items by sales or materials family and company: open orders
// and invoices, available stock, receipts, balance, safety stock, consumption and coverage,
// with a total per item over the companies; boxes that keep the items with (or without) given
// documents or a negative balance; report and export.

#include "common/quadro/FormConsulta.h"

namespace qor {

using namespace Qt::Literals::StringLiterals;

class frmMovMPSSes : public FormConsulta {
    Q_OBJECT
public:
    explicit frmMovMPSSes(Contexto& c, QWidget* pai = nullptr);

    static QString tituloMenu() { return u"1.5.4.2-. Posição de Itens por Família"_s; }

private:
    bool comPares_ = false; // the last query found items and companies with the documents asked for
};

} // namespace qor
