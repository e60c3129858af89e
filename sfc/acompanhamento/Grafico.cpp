/*
 * Turns rows of planned and realised production into the data for a bar chart and a pie, and words
 * the chart's title. MontaGrafico sorts a copy of the rows by planned amount, largest first, so
 * both builders name the leading rows and lump the remainder into one entry. Bars are built first:
 * without a bar the result carries only a message, while a missing pie just leaves its flag unset.
 */
#include "sfc/acompanhamento/Grafico.h"

#include "common/base/Numeros.h"
#include "common/base/TextoOps.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace qor::sfc {

namespace {

// Ten named bars plus one for the others; the pie has nine named slices, plus the others and the
// part still to be made, so it also stops at eleven.
inline constexpr int kMaxBarras = 11;
inline constexpr int kFatiasLinhas = 9;

// Every slice and bar text is a percentage, nothing realised "0 %".
const QString kZeroPorCento = u"0 %"_s;

// The total must not be zero, which callers test beforehand: 30 of 120 gives 25, shown with two
// decimals.
QString Percentual(double valor, double total) { return NumeroTela(valor * 100 / total, 2) + u" %"_s; }

void MontaPizza(const QVector<LinhaGrafico>& linhas, const GraficoProducao& g, DadosGrafico& d)
{
    QVector<const LinhaGrafico*> comRealizada;
    for (const LinhaGrafico& l : linhas)
        if (l.realizada > 0)
            comRealizada << &l;
    // A pie over a planned total of zero would divide by it: none is built.
    if (comRealizada.size() <= 1 || g.prevista <= 0)
        return;
    FatiaPizza outras{kRotuloOutras, 0, kZeroPorCento, 0};
    bool temOutras = false;
    for (int i = 0; i < comRealizada.size(); ++i) {
        const LinhaGrafico& l = *comRealizada[i];
        // The slice's size is capped at the planned amount but its text is not: planned 100,
        // realised 130 in a planned total of 400 gives a slice of 100 labelled 32.5 percent.
        const double valor = std::min(l.prevista, l.realizada);
        if (i < kFatiasLinhas) {
            d.fatias << FatiaPizza{l.rotulo, valor, Percentual(l.realizada, g.prevista), 0};
        } else {
            outras.valor += valor;
            temOutras = true;
        }
    }
    if (temOutras) {
        if (g.realizada > 0 && outras.valor > 0)
            outras.texto = Percentual(outras.valor, g.realizada);
        d.fatias << outras;
    }
    FatiaPizza resto{kRotuloAEfetuar, 0, kZeroPorCento, 0};
    if (g.prevista - g.realizada > 0) {
        QString p = g.percentual;
        // The last character is dropped before the number is read; text that cannot be read counts
        // as 0, leaving 100 percent.
        p.chop(1);
        resto.valor = g.prevista - g.realizada;
        resto.texto = NumeroTela(100 - NumeroDigitado(p).value_or(0), 2) + u" %"_s;
    }
    d.fatias << resto;
    // Each slice takes the palette colour of its number, the seventh colour 0.
    for (int i = 0; i < d.fatias.size(); ++i)
        d.fatias[i].cor = i + 1 == 7 ? 0 : i + 1;
    d.pizza = true;
}

void MontaBarras(const QVector<LinhaGrafico>& linhas, DadosGrafico& d)
{
    PontoBarra outras{kRotuloOutras, 0, 0, {}};
    bool temOutras = false;
    for (const LinhaGrafico& l : linhas) {
        // Rows with nothing planned get no bar, since the legend divides by the planned amount.
        if (l.prevista <= 0)
            continue;
        if (d.barras.size() < kMaxBarras - 1) {
            d.barras << PontoBarra{l.rotulo, l.prevista, l.realizada, {}};
        } else {
            outras.prevista += l.prevista;
            outras.realizada += l.realizada;
            temOutras = true;
        }
    }
    if (temOutras)
        d.barras << outras;
    for (PontoBarra& p : d.barras)
        p.legenda = p.rotulo + u" - "_s +
                    (p.realizada > 0 ? Percentual(p.realizada, p.prevista) : kZeroPorCento);
    d.colunas = !d.barras.isEmpty();
}

} // namespace

DadosGrafico MontaGrafico(const GraficoProducao& g)
{
    DadosGrafico d;
    QVector<LinhaGrafico> linhas = g.linhas;
    // The stable sort keeps rows with equal planned amounts in their incoming order.
    std::stable_sort(linhas.begin(), linhas.end(), [](const LinhaGrafico& a, const LinhaGrafico& b) { return a.prevista > b.prevista; });
    MontaBarras(linhas, d);
    if (!d.colunas) {
        d.mensagem = kMsgDadosGrafico;
        return d;
    }
    MontaPizza(linhas, g, d);
    return d;
}

QString TituloGrafico(const QString& chamador, bool pizza, bool detalhado)
{
    // Any other caller gets an empty title.
    QString grupo;
    if (chamador == QLatin1String("frmMovSFCPoc"))
        grupo = u"Família de Materiais"_s;
    else if (chamador == QLatin1String("frmMovSFCPoa"))
        grupo = u"Aplicação"_s;
    else
        return QString();
    if (pizza)
        return detalhado ? QString(u"% Realizado por Itens/Total Previsto na "_s + grupo)
                         : QString(u"% Realizado por "_s + grupo + u"/Total Previsto"_s);
    return detalhado ? QString(u"% Realizado/Previsto por Itens na "_s + grupo)
                     : QString(u"% Realizado/Previsto por "_s + grupo);
}

} // namespace qor::sfc
