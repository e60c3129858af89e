#pragma once
// Menu 1.4.3: the forecast still to be firmed of a product range and an optional delivery range,
// with its quantities and balances; the list prints and exports. A double-click on a row offers
// the adjustment of that product and date or the maintenance of that delivery (frmGridSel2); on
// "Sem movimento" the delivery form opens empty, for a first delivery. "&Ajustar Quantidades"
// adjusts the whole range. The list is read again when the delivery form or the adjustment closes.

#include "common/quadro/FormConsulta.h"

#include <QPointer>

namespace qor {

using namespace Qt::Literals::StringLiterals;

class CatalogoForms;
class frmGridSel;

class frmMovMPSCdm : public FormConsulta {
    Q_OBJECT
public:
    explicit frmMovMPSCdm(Contexto& c, QWidget* pai = nullptr);
    static QString tituloMenu() { return u"1.4.3-. Manutenção de Previsão de Vendas"_s; }

    // The forms the pop-up opens (tests; otherwise the main window's catalogue).
    void defineCatalogo(const CatalogoForms* c) { catalogo_ = c; }
    // The pop-up open now (null when none).
    frmGridSel* selecao() const { return popup_; }
    void cmdAjustarQtd_Click() { executaAcao(u"cmdAjustarQtd"_s); }

private:
    void abreSelecao(const Registro& r);

    const CatalogoForms* catalogo_ = nullptr;
    QPointer<frmGridSel> popup_;
};

} // namespace qor
