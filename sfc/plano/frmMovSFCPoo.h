#pragma once
// "Consulta Plano de Produção" (3.3.3.1): per subcentre the orders with operations there,
// their status subtotals and the subcentre total; the grand totals in the second grid; the
// printed report with an optional page per subcentre.

#include "sfc/plano/FormPlano.h"

namespace qor {

using namespace Qt::Literals::StringLiterals;
class Relatorio;
}

namespace qor::sfc {

class frmMovSFCPoo : public FormPlano {
    Q_OBJECT
public:
    explicit frmMovSFCPoo(Contexto& c, QWidget* pai = nullptr);
    static QString tituloMenu() { return u"3.3.3.1-. Plano de Produção"_s; }

protected:
    void imprime() override;

private:
    // The rows of the query handed to the grid in parts (the filters kept, the totals rows made
    // once the last row came).
    ParteLinhas linhasEmPassos();
    void cabecalho(Relatorio& r);
    QVector<LinhaCalculada> totais_;
};

} // namespace qor::sfc
