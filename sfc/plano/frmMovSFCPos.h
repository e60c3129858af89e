#pragma once
// "Consulta Plano de Produção por Operação" (3.3.3.2) and its kanban variant (3.3.3.7): per
// subcentre one row per operation (and per kanban card), the order's data on the first row of
// an order group, the status subtotals and the subcentre total; the grand totals in the second
// grid; the printed report with an optional page per subcentre. The two differ only by the
// table of their differences (statement, columns, report layout, page rule).

#include "sfc/plano/FormPlano.h"
#include "sfc/plano/RelatorioPlano.h"

namespace qor {
class Relatorio;
}

namespace qor::sfc {

struct VariantePlanoOperacao;

class frmMovSFCPos : public FormPlano {
    Q_OBJECT
public:
    explicit frmMovSFCPos(Contexto& c, QWidget* pai = nullptr);
    const VariantePlanoOperacao& variante() const { return v_; }

protected:
    frmMovSFCPos(Contexto& c, const VariantePlanoOperacao& v, QWidget* pai);
    void imprime() override;

private:
    // The rows of the query handed to the grid in parts (the filters kept, the totals rows made
    // once the last row came).
    ParteLinhas linhasEmPassos();
    void cabecalho(Relatorio& r);
    const VariantePlanoOperacao& v_;
    QVector<LinhaCalculada> totais_;
};

// "Consulta Plano de Produção por Operação - Kanban": the orders with kanban cards.
class frmMovSFCPok : public frmMovSFCPos {
    Q_OBJECT
public:
    explicit frmMovSFCPok(Contexto& c, QWidget* pai = nullptr);
};

} // namespace qor::sfc
