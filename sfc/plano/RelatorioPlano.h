#pragma once
// The printing shared by the production-plan reports: a line's texts or the fields of a layout
// written (the layouts and the lines they make are in LinhasRelatorio.h), the page rule (a new page with its header when too few lines remain) and the totals grid's
// rows, each after a blank line.

#include "sfc/plano/LinhasRelatorio.h"

#include <QPair>
#include <QString>
#include <QVector>
#include <functional>

namespace qor {
class Relatorio;
}

namespace qor::sfc {

// Right-aligned so that the text ends at the field's last position.
void EscreveDireita(Relatorio& r, int posicao, int largura, const QString& texto);
// The fields of a layout from a row's cells (the line is not ended).
void EscreveCampos(Relatorio& r, const LayoutPlano& campos, const CelulaPlano& celula);
// A line's texts at their positions (the line is not ended).
void EscreveTextos(Relatorio& r, const LinhaImpressa& textos);
// A new page (with its header) when the line count plus `reserva` reaches the page's lines.
void PaginaSeFaltar(Relatorio& r, int reserva);
// The subcentre groups of the explosion reports: a row of an order (`ordem`) whose subcentre
// is not blank and differs from the last group's begins a page with the subcentre's code on a
// line of its own.
void GrupoSubcentro(Relatorio& r, const QString& subcentro, bool ordem, QString& anterior);
// The page header of the explosion reports: the menu entry, the title with the ticked
// statuses, the period and the subcentre range, the column-title lines (words at their
// columns) under a rule; the header counts 10 lines.
struct FiltroPlano;
using TitulosColunas = QVector<QVector<QPair<int, QString>>>;
void CabecalhoExplosao(Relatorio& r, const FiltroPlano& f, const QString& menu, const QString& titulo,
                       const TitulosColunas& titulos);
// The totals grid's rows (1 to `linhas` - 1): each after a blank line, a new page when fewer
// than three lines remain.
void ImprimeTotaisPlano(Relatorio& r, int linhas, const LayoutPlano& campos,
                        const std::function<QString(int linha, const QString& coluna)>& celula);

} // namespace qor::sfc
