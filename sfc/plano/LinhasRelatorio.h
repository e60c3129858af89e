#pragma once
// The lines of the production-plan reports as texts at their positions, made from a grid row's
// cells by tables of fields: a line laid out from a table (a column by name at its position, a
// text cut or a number right-aligned and never cut), and the lines of the plan by operation's
// and the plan by order's rows by their kind. The screens write the texts.

#include "sfc/plano/PlanoOperacao.h"
#include "sfc/plano/PlanoOrdem.h"

#include <QPair>
#include <QString>
#include <QVector>
#include <functional>

namespace qor::sfc {

// One field of a report line: the grid column named `coluna` at `posicao`; `largura` > 0
// right-aligns it ending in that field (a wider number grows to the left, never cut); `corte`
// > 0 prints at most that many characters of a text.
struct CampoPlano {
    QString coluna;
    int posicao = 1;
    int largura = 0;
    int corte = 0;
};
using LayoutPlano = QVector<CampoPlano>;

// A row's cell by column name.
using CelulaPlano = std::function<QString(const QString& coluna)>;

// A report line: texts at their positions.
using LinhaImpressa = QVector<QPair<int, QString>>;

// Where a text right-aligned in a field ends at the field's last position begins.
inline int PosicaoDireita(int posicao, int largura, const QString& texto)
{
    return posicao + largura - static_cast<int>(texto.size());
}

// The texts of a layout's fields from a row's cells.
LinhaImpressa TextosDosCampos(const LayoutPlano& campos, const CelulaPlano& celula);

// The report of the plan by operation (and of its kanban variant): the title before the
// statuses and the statuses' text, the column-title lines, the header's line count, the page
// rule's reserve, the layouts of a row's lines, and the totals grid's line.
struct RelatorioPlanoOperacao {
    QString titulo;
    std::function<QString(const StatusOP&)> status;
    QVector<LinhaImpressa> titulos;
    int linhasCabecalho = 10;
    int reserva = 2;
    // An operation row: the order's line (kanban: printed when the order's data are on the
    // row) and the operation's line; a total or separator row.
    LayoutPlano ordem, operacao, total;
    // A grid row's lines by its kind.
    QVector<LinhaImpressa> linhas(LinhaOperacao::Tipo tipo, const CelulaPlano& celula) const;
};
const RelatorioPlanoOperacao& RelatorioOperacao(bool kanban);

// The report of the plan by order, row by row in the grid's order: one line per row. The
// product's description waits for the order's second line (its "TOTAL" line when the order
// has one operation); with the allocations it follows the product's code on the order's line.
class LinhasRelatorioOrdem {
public:
    explicit LinhasRelatorioOrdem(bool alocacoes) : alocacoes_(alocacoes) {}
    LinhaImpressa linha(LinhaOrdem::Tipo tipo, const CelulaPlano& celula);
    // The header: the title after the menu entry; the lines between it and the rule (filters,
    // column titles, the allocations' titles with them) and its line count.
    static QString titulo(const FiltroPlanoOrdem& f);
    static QVector<LinhaImpressa> cabecalho(const FiltroPlanoOrdem& f);
    static int linhasCabecalho(const FiltroPlanoOrdem& f) { return f.alocacoes ? 11 : 10; }
    // The totals grid's line.
    static const LayoutPlano& totais();

private:
    bool alocacoes_;
    QString guardada_;
};

} // namespace qor::sfc
