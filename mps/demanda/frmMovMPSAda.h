#pragma once
// Menu 1.3.7: the analytic demand of the master plan. The product revisions of the family,
// product and application ranges with open MSV deliveries up to a limit date are exploded
// through their structures (DemandaAnalitica.h); one row per item reached with its demand,
// stock, supply, forecast sales and final balance; the report and the pop-up frmGridSel6.

#include "common/quadro/FormConsulta.h"
#include "mps/demanda/DemandaAnalitica.h"
#include "mps/demanda/frmGridSel.h"

#include <QPointer>

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace qor {

class CatalogoForms;
class frmGridSel;

class frmMovMPSAda : public FormConsulta {
    Q_OBJECT
public:
    explicit frmMovMPSAda(Contexto& c, QWidget* pai = nullptr);

    static QString tituloMenu() { return QStringLiteral("1.3.7-. Analise de Demanda Analítica do Plano Mestre de Vendas"); }

    // The program's forms the pop-up's buttons open (the main window's when null).
    void defineCatalogo(const CatalogoForms* c) { catalogo_ = c; }
    frmGridSel* popup() const { return popup_; }
    const demanda::ResultadoAnalitica& resultado() const { return resultado_; }

    QLineEdit* txtFamiliaInicial;
    QLineEdit* txtFamiliaFinal;
    QLineEdit* txtProdutoInicial;
    QLineEdit* txtProdutoFinal;
    QLineEdit* txtAplicacaoInicial;
    QLineEdit* txtAplicacaoFinal;
    QLineEdit* txtEntregaFinal;
    QCheckBox* chkNegativo;
    QCheckBox* chkPositivo;
    QRadioButton* optConsumo;
    QRadioButton* optMRP;
    QCheckBox* chkExplosao;

private:
    demanda::ResultadoAnalitica resultado_;
    const CatalogoForms* catalogo_ = nullptr;
    QPointer<frmGridSel> popup_;
};

} // namespace qor
