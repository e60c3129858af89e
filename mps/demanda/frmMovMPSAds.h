#pragma once
// Menu 1.3.8: the demand simulation of the master plan. "&Gerar plano para simulação" rebuilds
// the simulation table from every open MSV delivery (SimulacaoDemanda.h); the query lists its
// rows of the family, item and month ranges, one row per item and month with the gross
// requirement, stock, supply figures and final balance; the report and "&Gera Arq.". Rows read
// but all left out by the sign boxes leave one empty row that prints and exports.

#include "common/quadro/FormConsulta.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace qor {

using namespace Qt::Literals::StringLiterals;

class frmMovMPSAds : public FormConsulta {
    Q_OBJECT
public:
    explicit frmMovMPSAds(Contexto& c, QWidget* pai = nullptr);

    static QString tituloMenu() { return u"1.3.8-. Simulação da Demanda Analítica do Plano Mestre"_s; }

    QLineEdit* txtFamiliaInicial;
    QLineEdit* txtFamiliaFinal;
    QLineEdit* txtProdutoInicial;
    QLineEdit* txtProdutoFinal;
    QLineEdit* txtEntregaInicial;
    QLineEdit* txtEntregaFinal;
    QCheckBox* chkNegativo;
    QCheckBox* chkPositivo;
    QPushButton* cmdCalcular;

private:
    int lidas_ = 0; // rows the last query read, before the sign boxes
};

} // namespace qor
