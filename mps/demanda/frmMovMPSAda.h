#pragma once
// Menu 1.3.7: the analytic demand of the master plan. The product revisions of the family,
// product and application ranges with open MSV deliveries up to a limit date are exploded
// through their structures (DemandaAnalitica.h); one row per item reached with its demand,
// stock, supply, forecast sales and final balance; the report and the pop-up frmGridSel6
// (TelaAnalitica.h).

#include "mps/demanda/TelaAnalitica.h"

namespace qor {

using namespace Qt::Literals::StringLiterals;

class frmMovMPSAda : public demanda::FormAnalitica {
    Q_OBJECT
public:
    explicit frmMovMPSAda(Contexto& c, QWidget* pai = nullptr);

    static QString tituloMenu() { return u"1.3.7-. Analise de Demanda Analítica do Plano Mestre de Vendas"_s; }

    QLineEdit* txtFamiliaInicial;
    QLineEdit* txtFamiliaFinal;
    QLineEdit* txtProdutoInicial;
    QLineEdit* txtProdutoFinal;
    QLineEdit* txtAplicacaoInicial;
    QLineEdit* txtAplicacaoFinal;
};

} // namespace qor
