#pragma once
// The order list of the production-order summary: the orders a statement selects (one
// situation of the summary, under the filters and reference date of the summary's last query),
// read once as the window opens, sorted by a heading click (dates and quantities by value; one
// switch for every column, ascending first), F2 copies, "&Imprimir" prints two lines per order,
// "&Voltar" or Esc close it.

#include "common/quadro/FormConsulta.h"

namespace qor::sfc {

class frmConsOp : public FormConsulta {
    Q_OBJECT
public:
    // sql: the list's statement (NUM_OP, COD_ITEM, DESCITEM, REVISAO, APLICACAO, EMISSAO,
    // EFETIVADA, INICIO, NECESSIDADE, UNID_MEDIDA, QTD_FAB, QTD_FAD, TIPO_OP); titulo: the
    // situation, which heads the caption and the report.
    frmConsOp(Contexto& c, const QString& sql, const QString& titulo, QWidget* pai = nullptr);
    const QString& sql() const { return sql_; }
    const QString& titulo() const { return titulo_; }

protected:
    // The list read as the window first opens; "&Imprimir" only with orders listed.
    void aoAtivar() override;

private:
    QString sql_, titulo_;
};

} // namespace qor::sfc
