/*
 * Shows a production chart as bars or as a pie in a window that mostra opens once and then reuses,
 * and prints it. MostraGrafico hands a request to mostra, which calls carrega; that computes
 * dados_, and the drawing methods work from dados_ and pedido_ alone, so the two buttons change
 * the view without new data. Each drawing builds a new QChart and gives it to mostraChart, which
 * deletes the one before. The pie's texts are children of its chart and are placed again whenever
 * the plot area changes.
 */
#include "sfc/acompanhamento/frmConPGraf.h"

#include "common/base/TextoOps.h"
#include "common/quadro/Ampulheta.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/Relatorio.h"
#include "common/sessao/MostraErro.h"
#include "platform/Erro.h"
#include "platform/Impressora.h"
#include "platform/Mensagens.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QEvent>
#include <QGraphicsLineItem>
#include <QGraphicsSimpleTextItem>
#include <QHBoxLayout>
#include <QLegend>
#include <QLegendMarker>
#include <QLabel>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QPrinter>
#include <QPushButton>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace qor::sfc {

namespace {

const QString kFormConPGraf = u"frmConPGraf"_s;

// The QPointer turns null by itself when the window is deleted, which is how mostra knows that it
// has to build another.
QPointer<frmConPGraf>& Janela()
{
    static QPointer<frmConPGraf> janela;
    return janela;
}

// A chart window outside a workspace has no parent to take it down: one still open when the
// application ends goes with the application's first step of ending, while its widgets can
// still be deleted (in a workspace the main window has deleted it before).
void ApagaJanela() { delete Janela().data(); }

// The chart's sixteen palette colours, by index.
QColor Paleta(int i)
{
    static const QColor cores[16] = {QColor(128, 128, 128), QColor(0, 0, 160),   QColor(0, 128, 0),     QColor(0, 96, 192),
                                     QColor(192, 0, 0),     QColor(128, 0, 128), QColor(192, 160, 0),   QColor(96, 160, 224),
                                     QColor(64, 64, 64),    QColor(64, 64, 255), QColor(64, 192, 64),   QColor(255, 128, 0),
                                     QColor(255, 64, 64),   QColor(224, 96, 224), QColor(232, 216, 64), QColor(0, 176, 176)};
    // The index wraps in both directions: 16 gives colour 0 and -1 gives colour 15. The second
    // addition is needed because % keeps the sign in C++.
    return cores[((i % 16) + 16) % 16];
}

// The pictures of the two view buttons: bars, and a pie.
QIcon Icone(bool pizza)
{
    QPixmap p(24, 24);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    if (pizza) {
        g.setBrush(Paleta(kCorPrevista));
        // drawPie counts in sixteenths of a degree, hence the factor 16: three quarters in one
        // colour, the last quarter in the other.
        g.drawPie(QRectF(2, 2, 20, 20), 0, 270 * 16);
        g.setBrush(Paleta(kCorRealizada));
        g.drawPie(QRectF(2, 2, 20, 20), 270 * 16, 90 * 16);
    } else {
        g.setBrush(Paleta(kCorPrevista));
        g.drawRect(3, 6, 5, 16);
        g.drawRect(13, 10, 5, 12);
        g.setBrush(Paleta(kCorRealizada));
        g.drawRect(8, 12, 4, 10);
        g.drawRect(18, 4, 4, 18);
    }
    return QIcon(p);
}

// The value axis of the bars: from zero to a round step above the largest value, about five
// steps, each mark's number as the screens write numbers ("15.000", "2,5").
QCategoryAxis* EixoDeValores(double maximo)
{
    // Zero has no logarithm, so a chart without positive values gets an axis as if its largest
    // were 1. Written as a negation, the test catches NaN too.
    if (!(maximo > 0))
        maximo = 1;
    // For 42000 the raw step is 10500 and its power of ten 10000; factor 1 is too small, factor 2
    // gives a step of 20000, and three marks take the axis to 60000. The starting value of passo
    // holds if rounding in the logarithm lets no factor fit.
    const double bruto = maximo / 4;
    const double grandeza = std::pow(10.0, std::floor(std::log10(bruto)));
    double passo = grandeza * 10;
    for (double f : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (grandeza * f >= bruto) {
            passo = grandeza * f;
            break;
        }
    int decimais = 0;
    // Adds decimals until the step is written exactly, up to three: 2.5 needs one, 0.25 needs two.
    // The tolerance absorbs binary fractions.
    while (decimais < 3 && std::abs(passo * std::pow(10.0, decimais) - std::round(passo * std::pow(10.0, decimais))) > 1e-6)
        ++decimais;
    // The small subtraction keeps a maximum that is an exact multiple of the step from gaining one
    // more, empty, mark through rounding.
    const int marcas = int(std::ceil(maximo / passo - 1e-9));
    auto* eixo = new QCategoryAxis;
    // The labels stand at their values; by default a category axis centres them between two marks.
    eixo->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    eixo->setStartValue(0);
    for (int i = 0; i <= marcas; ++i)
        eixo->append(NumeroTela(i * passo, decimais), i * passo);
    eixo->setRange(0, marcas * passo);
    return eixo;
}

} // namespace

frmConPGraf* frmConPGraf::aberta() { return Janela(); }

frmConPGraf* frmConPGraf::mostra(FormBase* chamador, const GraficoProducao& g)
{
    frmConPGraf* janela = Janela();
    if (!janela) {
        // The static is initialised once, so the clean-up routine is registered a single time
        // however often the window is closed and opened again.
        static const bool apagadaNoFim = (qAddPostRoutine(ApagaJanela), true);
        Q_UNUSED(apagadaNoFim);
        janela = new frmConPGraf(chamador->ctx());
        Janela() = janela;
        AbreFilho(chamador, janela);
    } else {
        janela->activateWindow();
        janela->raise();
    }
    // Runs for a new window and for a reused one, after it has been opened or raised, so a message
    // from carrega appears over a window already in place.
    janela->carrega(g);
    return janela;
}

PedidoGrafico MostraGrafico(FormBase* chamador, const PedidoGrafico& pedido)
{
    // A message takes precedence over a chart, and a request with neither does nothing. The
    // request goes back unchanged for the caller to look at.
    if (!pedido.mensagem.isEmpty())
        plat::MsgBox(pedido.mensagem, plat::Botoes::Ok);
    else if (pedido.grafico)
        frmConPGraf::mostra(chamador, *pedido.grafico);
    return pedido;
}

frmConPGraf::frmConPGraf(Contexto& c, QWidget* pai)
    : FormBase(c, kFormConPGraf, QString(), pai)
{
    defineMolduraFixa(true);
    defineFechaComEsc(true);
    auto* lay = new QVBoxLayout(this);
    grafico_ = new QChartView(this);
    grafico_->setObjectName(u"grpConsulta"_s);
    grafico_->setToolTip(u"Imprima clicando duas vezes com o mouse"_s);
    grafico_->setRenderHint(QPainter::Antialiasing);
    grafico_->setMinimumSize(700, 460);
    // The view is a scroll area, whose mouse events go to its viewport; a filter on the view
    // itself would not see the double-click.
    grafico_->viewport()->installEventFilter(this);
    lay->addWidget(grafico_, 1);
    auto* pe = new QHBoxLayout;
    cmdColuna_ = criaBotao(QString(), u"cmdColuna"_s);
    cmdColuna_->setIcon(Icone(false));
    cmdColuna_->setToolTip(u"Grafico de Colunas"_s);
    cmdLinha_ = criaBotao(QString(), u"cmdLinha"_s);
    // This button leads to the pie: its click handler draws the slices.
    cmdLinha_->setIcon(Icone(true));
    cmdLinha_->setToolTip(u"Grafico de Linhas"_s);
    lblComentario_ = new QLabel(this);
    lblComentario_->setObjectName(u"lblComentário"_s);
    lblComentario_->setAlignment(Qt::AlignCenter);
    lblComentario_->setFrameShape(QFrame::Box);
    cmdFim_ = criaBotao(u"&Voltar"_s, u"cmdFim"_s);
    pe->addWidget(cmdColuna_);
    pe->addWidget(cmdLinha_);
    pe->addWidget(lblComentario_, 1);
    pe->addWidget(cmdFim_);
    lay->addLayout(pe);
    connect(cmdColuna_, &QPushButton::clicked, this, &frmConPGraf::cmdColuna_Click);
    connect(cmdLinha_, &QPushButton::clicked, this, &frmConPGraf::cmdLinha_Click);
    connect(cmdFim_, &QPushButton::clicked, this, &FormBase::fecha);
}

frmConPGraf::~frmConPGraf()
{
    // The view is a child widget and is still alive here; the base destructor deletes it later,
    // when eventFilter of this class can no longer serve.
    grafico_->viewport()->removeEventFilter(this);
}

void frmConPGraf::carrega(const GraficoProducao& g)
{
    Ampulheta ampulheta;
    pedido_ = g;
    setWindowTitle(g.titulo);
    dados_ = MontaGrafico(g);
    pizza_ = false;
    cmdLinha_->setEnabled(dados_.pizza);
    cmdColuna_->setEnabled(dados_.colunas);
    // An empty chart goes in first, so that when there is only a message to show, no earlier chart
    // stays under the new title.
    mostraChart(new QChart);
    lblComentario_->clear();
    // Nothing is drawn after a message, and the comment line stays empty.
    if (!dados_.mensagem.isEmpty()) {
        adverte(dados_.mensagem, plat::Icone::Nenhum);
        return;
    }
    if (dados_.pizzaPrimeiro())
        desenhaPizza();
    else
        desenhaColunas();
}

void frmConPGraf::cmdColuna_Click()
{
    if (dados_.colunas)
        desenhaColunas();
}

void frmConPGraf::cmdLinha_Click()
{
    if (dados_.pizza)
        desenhaPizza();
}

void frmConPGraf::desenhaColunas()
{
    lblComentario_->setText(TituloGrafico(pedido_.chamador, false, pedido_.detalhado));
    auto* prevista = new QBarSet(kSeriePrevista);
    auto* realizada = new QBarSet(kSerieRealizada);
    prevista->setColor(Paleta(kCorPrevista));
    realizada->setColor(Paleta(kCorRealizada));
    QStringList rotulos;
    // Bars and labels are matched by position, so the three lists must grow together.
    // QBarCategoryAxis keeps a repeated category only once, so the labels need to differ from one
    // another.
    for (const PontoBarra& p : dados_.barras) {
        *prevista << p.prevista;
        *realizada << p.realizada;
        rotulos << p.legenda;
    }
    auto* serie = new QBarSeries;
    serie->append(prevista);
    serie->append(realizada);
    auto* chart = new QChart;
    // The series has to be in the chart before its axes are attached, and each axis is added to
    // the chart before attachAxis.
    chart->addSeries(serie);
    auto* eixoX = new QBarCategoryAxis;
    eixoX->append(rotulos);
    // Each label whole ("code - 42,11 %"), upright under its bars: eleven of them side by side
    // leave a point too narrow for the text across.
    eixoX->setLabelsAngle(-90);
    eixoX->setTruncateLabels(false);
    chart->addAxis(eixoX, Qt::AlignBottom);
    serie->attachAxis(eixoX);
    // Starting from 0 keeps the axis based at zero; when no value is positive, EixoDeValores
    // chooses the range.
    double maximo = 0;
    for (const PontoBarra& p : dados_.barras)
        maximo = std::max({maximo, p.prevista, p.realizada});
    auto* eixoY = EixoDeValores(maximo);
    chart->addAxis(eixoY, Qt::AlignLeft);
    serie->attachAxis(eixoY);
    chart->legend()->setAlignment(Qt::AlignRight);
    mostraChart(chart);
    pizza_ = false;
}

void frmConPGraf::desenhaPizza()
{
    lblComentario_->setText(TituloGrafico(pedido_.chamador, true, pedido_.detalhado));
    auto* serie = new QPieSeries;
    for (const FatiaPizza& f : dados_.fatias) {
        QPieSlice* s = serie->append(f.rotulo, f.valor);
        s->setColor(Paleta(f.cor));
        // Replaces the name given to append: the slice carries the text that colocaRotulosPizza
        // measures and draws, while the names for the legend are read from dados_.
        s->setLabel(f.texto);
        // The window places the texts itself, none over another (colocaRotulosPizza).
        s->setLabelVisible(false);
    }
    auto* chart = new QChart;
    chart->addSeries(serie);
    chart->legend()->setAlignment(Qt::AlignRight);
    mostraChart(chart);
    pizza_ = true;
    // Connected after the chart is in the view, because colocaRotulosPizza takes the chart from
    // there. The direct call makes the first placement; later changes of size arrive through the
    // signal. The connection ends with the chart.
    connect(chart, &QChart::plotAreaChanged, this, &frmConPGraf::colocaRotulosPizza);
    colocaRotulosPizza();
}

void frmConPGraf::colocaRotulosPizza()
{
    QChart* chart = grafico_->chart();
    // With bars or the empty chart the cast gives null and there is nothing to place.
    auto* serie = chart && !chart->series().isEmpty() ? qobject_cast<QPieSeries*>(chart->series().first()) : nullptr;
    if (!serie)
        return;
    // The texts and arms of the last placement fit the old plot area, so they are removed and
    // built anew.
    qDeleteAll(rotulosPizza_);
    rotulosPizza_.clear();
    const QRectF area = chart->plotArea();
    // Position and size of the pie are fractions of the plot area. With an area of 400 by 300 and
    // a size of 0.7, the radius is 105 and the texts stand on a circle of 120.75.
    const QPointF centro(area.left() + area.width() * serie->horizontalPosition(),
                         area.top() + area.height() * serie->verticalPosition());
    const double raio = std::min(area.width(), area.height()) / 2 * serie->pieSize();
    const double distancia = raio * 1.15;
    constexpr double kFolga = 2;
    struct Rotulo {
        int fatia;
        QSizeF tamanho;
        double meio; // degrees clockwise from the top
        double y = 0;
    };
    const QList<QPieSlice*> fatias = serie->slices();
    // The texts on each side of the pie, top to bottom; a side holding more than its height
    // gives up the text of its thinnest slice to the legend until the rest fit.
    QVector<bool> naLegenda(fatias.size(), false);
    QVector<Rotulo> lados[2];
    for (int i = 0; i < fatias.size(); ++i) {
        QPieSlice* f = fatias[i];
        if (f->value() <= 0 || f->angleSpan() <= 0) {
            naLegenda[i] = true;
            continue;
        }
        const QFontMetricsF m(f->labelFont());
        // The middle of the slice decides the side: from 90 degrees over a span of 60 it is 120,
        // on the right and below the centre. Entry 0 of lados is the right side, entry 1 the left.
        const double meio = f->startAngle() + f->angleSpan() / 2;
        Rotulo r{i, QSizeF(m.horizontalAdvance(f->label()), m.height()), meio};
        lados[meio < 180 ? 0 : 1] << r;
    }
    const double radiano = M_PI / 180;
    for (QVector<Rotulo>& lado : lados) {
        // Each round either fits and leaves or removes one text, so the loop ends. The heights are
        // computed afresh in each round.
        while (!lado.isEmpty()) {
            std::stable_sort(lado.begin(), lado.end(), [](const Rotulo& a, const Rotulo& b) {
                // The negated cosine grows from -1 at the top to 1 at the bottom on both sides, so
                // one comparison orders the right and the left.
                return -std::cos(a.meio * M_PI / 180) < -std::cos(b.meio * M_PI / 180);
            });
            // Downwards: a text takes the height of its slice, or the first free place under the
            // text above it.
            double fim = area.top();
            for (Rotulo& r : lado) {
                const double desejado = centro.y() - distancia * std::cos(r.meio * radiano) - r.tamanho.height() / 2;
                r.y = std::max(desejado, fim);
                fim = r.y + r.tamanho.height() + kFolga;
            }
            // Upwards: texts pushed past the lower edge move back and shift those above. In an
            // area from 0 to 100, heights of 20 wanted at 60, 70 and 75 become 60, 82 and 104 on
            // the way down, then 36, 58 and 80.
            double teto = area.bottom();
            for (int k = lado.size() - 1; k >= 0; --k) {
                lado[k].y = std::min(lado[k].y, teto - lado[k].tamanho.height());
                teto = lado[k].y - kFolga;
            }
            // If the topmost text is still inside the area, all of them fit; half a pixel is
            // allowed for rounding.
            if (lado.first().y >= area.top() - 0.5)
                break;
            const auto fina = std::min_element(lado.begin(), lado.end(), [&](const Rotulo& a, const Rotulo& b) {
                return fatias[a.fatia]->angleSpan() < fatias[b.fatia]->angleSpan();
            });
            // The slice number is read before erase, which invalidates the iterator.
            naLegenda[fina->fatia] = true;
            lado.erase(fina);
        }
        for (const Rotulo& r : lado) {
            QPieSlice* f = fatias[r.fatia];
            const bool direita = r.meio < 180;
            const double meioY = r.y + r.tamanho.height() / 2 - centro.y();
            // Follows the circle at the text's final height, not at the slice's angle, since the
            // text may have moved: at distance 100 and 60 above the centre, dx is 80. Above or
            // below the circle the text starts from the centre line.
            const double dx = std::abs(meioY) < distancia ? std::sqrt(distancia * distancia - meioY * meioY) : 0;
            // On the left the text ends at the circle, so its own width is taken off.
            const double x = direita ? centro.x() + dx : centro.x() - dx - r.tamanho.width();
            auto* texto = new QGraphicsSimpleTextItem(f->label(), chart);
            texto->setData(0, u"rotuloFatia"_s);
            texto->setFont(f->labelFont());
            texto->setBrush(f->labelBrush());
            texto->setPos(x, r.y);
            // The arm runs from the rim at the middle of the slice to the near edge of the text,
            // and so still points to the right slice when the text has been moved.
            auto* braco = new QGraphicsLineItem(QLineF(centro + QPointF(raio * std::sin(r.meio * radiano), -raio * std::cos(r.meio * radiano)),
                                                       QPointF(direita ? x : x + r.tamanho.width(), r.y + r.tamanho.height() / 2)),
                                                chart);
            braco->setPen(QPen(f->labelBrush().color()));
            rotulosPizza_ << texto << braco;
        }
    }
    // The legend names each slice by its row, followed by its text when the slice shows none.
    const auto marcas = chart->legend()->markers(serie);
    // Markers follow the order of the slices, which were appended in the order of dados_.fatias,
    // so one index serves all three lists.
    for (int i = 0; i < marcas.size() && i < dados_.fatias.size(); ++i)
        marcas[i]->setLabel(naLegenda.value(i) ? dados_.fatias[i].rotulo + u" - "_s + dados_.fatias[i].texto
                                               : dados_.fatias[i].rotulo);
}

void frmConPGraf::mostraChart(QChart* chart)
{
    // The view gives the chart it showed back instead of deleting it.
    QChart* anterior = grafico_->chart();
    // The pie's texts go with the chart that holds them.
    rotulosPizza_.clear();
    grafico_->setChart(chart);
    // Takes the chart's series, axes, texts and arms with it, so no pointer to them may be used
    // afterwards; that is why the old chart is let go only once the new one is in the view.
    delete anterior;
}

void frmConPGraf::imprime()
{
    // The orientation is checked only after the dialog has been accepted; a refusal of either
    // leaves without printing.
    if (!plat::MostraDialogoImpressao(this) || !ConfereOrientacao(plat::Retrato))
        return;
    try {
        std::unique_ptr<QPrinter> impressora = plat::CriaImpressora(plat::TelaOptImp());
        // Declared after the printer, so it is destroyed before it even when an exception leaves
        // the block: a painter must not outlive its device.
        QPainter p;
        if (!p.begin(impressora.get()))
            throw plat::Erro(0, u"Impressora não disponível"_s, kFormConPGraf);
        // A quarter of the page height from the top, across the page, half the page high.
        const QRectF pagina = impressora->pageLayout().paintRectPixels(impressora->resolution());
        // On a printable area of 4000 by 6000 the chart gets 4000 by 3000, starting 1500 down. By
        // default render keeps the proportions, so the drawing may fill only part of this.
        const QRectF alvo(0, pagina.height() / 4, pagina.width(), pagina.height() / 2);
        grafico_->render(&p, alvo);
        p.end();
        plat::TelaOptImp().copias = 1;
    } catch (const plat::Erro& e) {
        // The number of copies goes back to 1 after a failure as after a success, so that it does
        // not carry over to the next print.
        plat::TelaOptImp().copias = 1;
        MostraErro(ctx(), e, QString());
    }
}

bool frmConPGraf::eventFilter(QObject* o, QEvent* e)
{
    if (o == grafico_->viewport() && e->type() == QEvent::MouseButtonDblClick) {
        imprime();
        // The double-click ends here and does not reach the view; the other events go on to the
        // base class.
        return true;
    }
    return FormBase::eventFilter(o, e);
}

} // namespace qor::sfc
