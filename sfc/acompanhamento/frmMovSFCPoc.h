#pragma once
// "Acompanhamento da Produção por Família de Materiais" (3.3.4.2): planned against realised
// production by material family, or by family and item, with the grand total; the chart
// hand-over of the families and of the items of one family.

#include "sfc/acompanhamento/FormAcompanhamento.h"
#include "sfc/acompanhamento/ProducaoFamilia.h"

class QCheckBox;

namespace qor::sfc {

class frmMovSFCPoc : public FormAcompanhamento {
    Q_OBJECT
public:
    explicit frmMovSFCPoc(Contexto& c, QWidget* pai = nullptr);
    QCheckBox* chkDetalhado() const { return chkDetalhado_; }
    QPushButton* cmdGrafPos() const { return cmdGrafPos_; }
    FiltroProducaoFamilia filtro() const;
    const ResultadoProducao& resultado() const { return resultado_; }
    // The chart of the families (chart button) and of the items of the family of a grid row
    // (double-click): the hand-over, or the refusal shown.
    PedidoGrafico graficoFamilias();
    PedidoGrafico graficoItens(int linha);

protected:
    void limpaFiltros() override;
    void imprime() override;

private:
    QVector<LinhaCalculada> linhas();
    QCheckBox* chkDetalhado_;
    QPushButton* cmdGrafPos_;
    ResultadoProducao resultado_;
    bool detalhadoConsultado_ = false;
};

} // namespace qor::sfc
