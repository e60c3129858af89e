#pragma once
// Menu 1.3.9: the analytic demand of one product. A quantity of a made product is exploded
// through the structure of one of its revisions as 1.3.7 explodes the MSV demand; the same grid,
// report body and pop-up frmGridSel6, with the product line in the report's header.

#include "common/quadro/FormConsulta.h"
#include "mps/demanda/DemandaAnalitica.h"
#include "mps/demanda/frmGridSel.h"

#include <QPointer>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace qor {

class CatalogoForms;
class frmGridSel;

class frmMovMPSAdI : public FormConsulta {
    Q_OBJECT
public:
    explicit frmMovMPSAdI(Contexto& c, QWidget* pai = nullptr);

    static QString tituloMenu() { return QStringLiteral("1.3.9-. Analise de Demanda Analítica do Produto"); }

    // The program's forms the pop-up's buttons open (the main window's when null).
    void defineCatalogo(const CatalogoForms* c) { catalogo_ = c; }
    frmGridSel* popup() const { return popup_; }
    const demanda::ResultadoAnalitica& resultado() const { return resultado_; }

    QLineEdit* txtCodigoItem;
    QLabel* lblDescricao;
    QLineEdit* lblDescProcedencia;
    QLineEdit* lblDescUnidMedida;
    QLineEdit* txtRevisao;
    QLineEdit* txtQuantidade;
    QLineEdit* txtEntregaFinal;
    QCheckBox* chkNegativo;
    QCheckBox* chkPositivo;
    QRadioButton* optConsumo;
    QRadioButton* optMRP;
    QCheckBox* chkExplosao;

private:
    Conferencia confereItem();
    Conferencia confereRevisao();
    Conferencia confereQuantidade();

    demanda::ProdutoAnalisado produto_; // as the last item check read it
    QString revisao_;                   // as stored, after the last revision check
    double quantidade_ = 0;
    demanda::ResultadoAnalitica resultado_;
    const CatalogoForms* catalogo_ = nullptr;
    QPointer<frmGridSel> popup_;
};

} // namespace qor
