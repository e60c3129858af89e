#pragma once
// The rows and the report of the yearly production position (frmConMPSPro): the grid's rows
// from the position read, and the report's title, filter line, headings, rows and grand total
// in its "Ano" and "Mensal" layouts.

#include "common/quadro/DefinicaoConsulta.h"
#include "mps/posicao/PosicaoAnual.h"

#include <QStringList>

namespace qor {

class FormConsulta;

namespace posicao {

using namespace Qt::Literals::StringLiterals;

// The names of a row's record and of the grid's columns: the label (family or product), the
// product beside the family, the months (MesAnual: "M01" .. "M12"), the total and the monthly
// average.
inline const QString kRotulo = u"Rotulo"_s;
inline const QString kProduto = u"Produto"_s;
inline const QString kTotal = u"Total"_s;
inline const QString kMedia = u"Media"_s;
QString MesAnual(int m);

// The grid's rows: the family (or product) label, the product beside it at "Família/Produto",
// the months, the total and the average over `mesesMedia` months, negatives in red; a family
// subtotal in bold.
QVector<LinhaCalculada> LinhasPosicaoAnual(const PosicaoAnual& p, ResumoAnual resumo, int mesesMedia);
// The grand total: every quantity read (the family subtotals are not added again).
LinhaCalculada LinhaTotalGeral(const PosicaoAnual& p, int mesesMedia);

// The report of a query of these filters: its title and filter line; the headings, a row
// (`ambos`: the family and the product side by side; `mensal`: the months on two lines; a family
// subtotal between two blank lines) and the grand total, read from the form's grids.
QString TituloRelatorioAnual(const FiltroAnual& k);
QString FiltroRelatorioAnual(const FiltroAnual& k);
QStringList TitulosRelatorioAnual(const FormConsulta& f, bool ambos, bool mensal);
QStringList LinhasRelatorioAnual(const FormConsulta& f, int l, bool ambos, bool mensal);
QStringList TotalRelatorioAnual(const FormConsulta& f, ResumoAnual resumo, bool mensal);

} // namespace posicao
} // namespace qor
