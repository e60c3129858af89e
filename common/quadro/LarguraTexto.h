#pragma once
// Widths of many texts in one font, each exactly as QFontMetricsF::horizontalAdvance gives it,
// for the fill of a long list. A list's distinct texts are mostly numbers, dates and codes that
// differ only in their digits; in a font whose ten digits are as wide as each other and kern with
// nothing (not with each other, not with the characters beside them in the texts measured), two
// such texts are exactly as wide, so a text is measured as its form (every digit made "0") and
// each form once. What the font does is checked, not assumed: the digits' advances and the pairs
// a digit forms with each digit and with each character found beside one, each pair measured once
// per font; a text whose digits fail a check is measured itself.

#include "common/quadro/TabelaLugares.h"

#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <vector>

namespace qor {

class LarguraTextos {
public:
    explicit LarguraTextos(const QFont& fonte);

    // The text's advance (blanks at its end count: pass the text as it is drawn).
    qreal operator()(QStringView texto);
    const QFontMetricsF& metricas() const;

    // Texts measured themselves and forms measured (the rest were found by their form).
    int medidas() const { return medidas_; }

private:
    struct Fonte;

    // Whether every digit of the text may stand for "0": the font's digits are free and every
    // character beside a digit is a neighbour the font treats alike for every digit. False
    // when the text has no digit.
    bool trocaDigitos(QStringView texto);
    qreal mede(QStringView texto);

    std::shared_ptr<Fonte> dados_; // the font's metrics and checks, shared by every measure in it
    // The forms measured, found by the hash of a text's form.
    TabelaLugares tabela_;
    std::vector<QString> formas_;
    std::vector<qreal> larguras_;
    int medidas_ = 0;
};

} // namespace qor
