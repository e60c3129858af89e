#pragma once
// "Parâmetros de Estoque": the stock and planning parameters of the item an analysis pop-up
// hands over, read-only (stock limits, reorder point, residual stock, lots, order multiple,
// lead times, periodicity, planner, order kind and lead-time rule, procedence and unit of
// measure). An item without parameters for the unit shows zeros and empty texts; procedence
// and unit keep what they showed. "Log de &Operações" opens the log of the item code; "&Fim"
// closes the form.
//
// QorCrp and QorSlP carry it under the same name.

#include "common/quadro/FormEntrada.h"
#include "common/formas/frmGridSel.h"

class QLabel;
class QLineEdit;

namespace qor {

using namespace Qt::Literals::StringLiterals;

class frmTabConPi : public FormEntrada, public RecebeItemSelecao {
    Q_OBJECT
public:
    explicit frmTabConPi(Contexto& c, const QString& nome = u"frmTabConPi"_s, QWidget* pai = nullptr);

    void recebeItem(const ItemSelecao& item, const QString& chaveTela) override;
    void defineItem(const QString& item, const QString& descricao, const QString& chaveTela = QString());
    const QString& chaveTela() const { return chaveTela_; }

    // Reads the parameters into the boxes (as the item box's focus does).
    void ConsultaParametrosItem();
    void cmdLog_Click();

    QLineEdit* txtProduto = nullptr;
    QLabel* lblDescricaoProduto = nullptr;
    QPushButton* cmdLog = nullptr;
    QLineEdit *txtEstoqueMinimo = nullptr, *txtEstoqueMaximo = nullptr, *txtPontoRessup = nullptr,
              *txtResEstoque = nullptr, *txtLoteMinimo = nullptr, *txtLoteMaximo = nullptr,
              *txtPedMultiplo = nullptr, *txtPrazoEntrega = nullptr, *txtCicloFab = nullptr,
              *txtAntecipa = nullptr, *txtPlanejador = nullptr, *txtPeriodicidade = nullptr,
              *txtLeadTime = nullptr, *txtTipoAplc = nullptr;
    QLabel *lblNomePlanejador = nullptr, *lblDescProcedencia = nullptr, *lblDescUnidMedida = nullptr;

protected:
    void aoAtivar() override;

private:
    QString chaveTela_;
    bool lido_ = false;
};

} // namespace qor
