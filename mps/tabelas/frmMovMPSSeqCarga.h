#pragma once
// The bulk load of a subcentre's production sequence, opened by "Incluir &Auto." of
// frmMovMPSSeq: the products of a code range made on the subcentre (from production-order
// operations or engineering routings) and not sequenced there are appended in code order
// after its highest number (mps/tabelas/ModSequencia::CarregaSequencia).

#include "common/quadro/FormBase.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qor {

class frmMovMPSSeqCarga : public FormBase {
    Q_OBJECT
public:
    frmMovMPSSeqCarga(Contexto& c, const QString& subcentro, const QString& descricao, QWidget* pai = nullptr);

    void cmdConfirma_Click();

    QLineEdit* txtSubCentro = nullptr;
    QLabel* txtDescricaoSubCentro = nullptr;
    QRadioButton* OptTipo[2] = {nullptr, nullptr};
    QCheckBox* chkOPEncerrada = nullptr;
    QLineEdit* txtProdutoInicial = nullptr;
    QLineEdit* txtProdutoFinal = nullptr;
    QCheckBox* chkLimpa = nullptr;
    QPushButton* cmdConfirma = nullptr;
    QPushButton* cmdFim = nullptr;

private:
    bool ajustaProduto(QLineEdit* e);
};

} // namespace qor
