#pragma once
// Menu 1.3.9: the analytic demand of one product. A quantity of a made product is exploded
// through the structure of one of its revisions as 1.3.7 explodes the MSV demand; the same grid,
// report body and pop-up frmGridSel6 (TelaAnalitica.h), with the product line in the report's
// header.

#include "mps/demanda/TelaAnalitica.h"

class QLabel;

namespace qor {

using namespace Qt::Literals::StringLiterals;

class frmMovMPSAdI : public demanda::FormAnalitica {
    Q_OBJECT
public:
    explicit frmMovMPSAdI(Contexto& c, QWidget* pai = nullptr);

    static QString tituloMenu() { return u"1.3.9-. Analise de Demanda Analítica do Produto"_s; }

    QLineEdit* txtCodigoItem;
    QLabel* lblDescricao;
    QLineEdit* lblDescProcedencia;
    QLineEdit* lblDescUnidMedida;
    QLineEdit* txtRevisao;
    QLineEdit* txtQuantidade;

private:
    demanda::ProdutoDigitado produto_;
};

} // namespace qor
