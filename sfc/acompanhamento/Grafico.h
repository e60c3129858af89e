#pragma once
// The chart of planned against realised production, as values: the bar points (planned and
// realised per row, the ten largest planned and "OUTRAS"), the pie slices (the realised part of
// each row within the planned total, the nine largest planned and "OUTRAS", and what is still
// to be produced) and the title line by caller and view. The chart window draws them.

#include "sfc/acompanhamento/ProducaoFamilia.h"

#include <QString>
#include <QVector>

namespace qor::sfc {

using namespace Qt::Literals::StringLiterals;

inline const QString kSeriePrevista = u"PREVISTO"_s;
inline const QString kSerieRealizada = u"REALIZADO"_s;
inline const QString kRotuloOutras = u"OUTRAS"_s;
inline const QString kRotuloAEfetuar = u"PRODUÇÃO A EFETUAR"_s;
// Palette indexes of the two bar series.
inline constexpr int kCorPrevista = 3;
inline constexpr int kCorRealizada = 11;

struct PontoBarra {
    QString rotulo; // the row's label
    double prevista = 0, realizada = 0;
    QString legenda; // "label - 42,11 %" (or "label - 0 %" without realised production)
};

struct FatiaPizza {
    QString rotulo; // the legend: the row's label, "OUTRAS" or "PRODUÇÃO A EFETUAR"
    double valor = 0;
    QString texto;  // the slice's label
    int cor = 0;    // palette index
};

struct DadosGrafico {
    QVector<PontoBarra> barras;
    QVector<FatiaPizza> fatias;
    bool colunas = false; // the bar chart can be drawn
    bool pizza = false;   // the pie chart can be drawn
    QString mensagem;     // non-empty: nothing to draw (no row with planned production)
    // The view drawn first: the pie when there is one.
    bool pizzaPrimeiro() const { return pizza; }
};

// Both data sets from the hand-over: the rows sorted by planned quantity, largest first (equal
// ones keep their order). The pie needs two rows with realised production and a planned total
// above zero; the bars one row with planned production (none: the refusal message).
DadosGrafico MontaGrafico(const GraficoProducao& g);

// The title line by caller (its form name), view and kind; an unknown caller has none.
QString TituloGrafico(const QString& chamador, bool pizza, bool detalhado);

} // namespace qor::sfc
