#pragma once
// The chart of planned against realised production that the follow-up by family and by
// application hand over: a bar chart ("PREVISTO" against "REALIZADO" per row) and a pie chart
// (the realised part of each row within the planned total and what is still to be produced).
// The program has one chart window: a further request redraws it with the new rows. A
// double-click on the chart prints it (portrait); "&Voltar" and Esc close it.

#include "common/quadro/FormBase.h"
#include "sfc/acompanhamento/Grafico.h"

#include <QPointer>

class QChart;
class QChartView;
class QGraphicsItem;
class QLabel;
class QPushButton;

namespace qor::sfc {

class frmConPGraf : public FormBase {
    Q_OBJECT
public:
    // Shows a request: in the open chart window, or in a new one beside the caller.
    static frmConPGraf* mostra(FormBase* chamador, const GraficoProducao& g);
    // The program's chart window (null when none is open).
    static frmConPGraf* aberta();

    explicit frmConPGraf(Contexto& c, QWidget* pai = nullptr);
    ~frmConPGraf() override;

    // Reads the rows handed over, builds both data sets and draws the first view (the pie when
    // there is one); refuses with its message when no row has planned production.
    void carrega(const GraficoProducao& g);
    void cmdColuna_Click();
    void cmdLinha_Click();
    // Prints the chart: the print dialog, the portrait check, the picture across the page.
    void imprime();

    QPushButton* cmdColuna() const { return cmdColuna_; }
    QPushButton* cmdLinha() const { return cmdLinha_; }
    QPushButton* cmdFim() const { return cmdFim_; }
    QLabel* linhaTitulo() const { return lblComentario_; }
    QChartView* grpConsulta() const { return grafico_; }
    const DadosGrafico& dados() const { return dados_; }
    const GraficoProducao& pedido() const { return pedido_; }
    // The view drawn now: true the pie, false the bars (nothing drawn: false).
    bool pizzaMostrada() const { return pizza_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void desenhaColunas();
    void desenhaPizza();
    // Shows a chart in the view, deleting the one it showed.
    void mostraChart(QChart* chart);
    // The pie's slice texts beside their slices, each on its side of the pie and none over
    // another; those that find no room are written after their rows in the legend.
    void colocaRotulosPizza();
    QChartView* grafico_;
    QPushButton* cmdColuna_;
    QPushButton* cmdLinha_;
    QPushButton* cmdFim_;
    QLabel* lblComentario_;
    GraficoProducao pedido_;
    DadosGrafico dados_;
    bool pizza_ = false;
    QList<QGraphicsItem*> rotulosPizza_;
};

// What the chart button or a double-click asked for: its refusal shown, or the chart.
PedidoGrafico MostraGrafico(FormBase* chamador, const PedidoGrafico& pedido);

} // namespace qor::sfc
