#pragma once
// "Acompanhamento da Produção por Aplicação" (3.3.4.3): planned against realised production of
// finished orders by application, by application and item, or by application, order and item,
// with the grand total; the chart of the applications and of the items of one application.

#include "sfc/acompanhamento/FormAcompanhamento.h"
#include "sfc/acompanhamento/ProducaoAplicacao.h"

#include <array>

class QRadioButton;

namespace qor::sfc {

class frmMovSFCPoa : public FormAcompanhamento {
    Q_OBJECT
public:
    explicit frmMovSFCPoa(Contexto& c, QWidget* pai = nullptr);
    // The "Resumo" options: 0 "Aplicação", 1 "Aplicação/Item", 2 "Aplicação/OP/Item".
    QRadioButton* optResumo(int i) const { return optResumo_[i]; }
    QPushButton* cmdGrafPos() const { return cmdGrafPos_; }
    int tipoResumo() const;
    FiltroProducaoAplicacao filtro() const;
    const ResultadoProducao& resultado() const { return resultado_; }
    // The chart of the applications (chart button) and of the items of the application of a
    // grid row (double-click, by item only).
    PedidoGrafico graficoAplicacoes();
    PedidoGrafico graficoItens(int linha);

protected:
    void limpaFiltros() override;
    void imprime() override;

private:
    QVector<LinhaCalculada> linhas();
    std::array<QRadioButton*, 3> optResumo_{};
    QPushButton* cmdGrafPos_;
    ResultadoProducao resultado_;
    int nivelConsultado_ = PorOrdem;
};

} // namespace qor::sfc
