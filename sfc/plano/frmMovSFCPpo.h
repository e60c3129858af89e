#pragma once
// "Consulta Plano de Produção por Op" (3.3.3.8): order after order its operations (subcentre,
// start, time, operators), optionally the allocations under each operation, the order's
// "TOTAL" row; the totals grid per status; the printed report.

#include "common/quadro/FormConsulta.h"
#include "sfc/plano/PlanoOrdem.h"

namespace qor {

using namespace Qt::Literals::StringLiterals;
class Relatorio;
}

namespace qor::sfc {

class frmMovSFCPpo : public FormConsulta {
    Q_OBJECT
public:
    explicit frmMovSFCPpo(Contexto& c, QWidget* pai = nullptr);
    static QString tituloMenu() { return u"3.3.3.8-. Plano de Produção por Op"_s; }
    // The filters as they stand (the boxes as the checks left them).
    FiltroPlanoOrdem filtroPlano() const;
    // The filters of the query shown.
    const FiltroPlanoOrdem& filtroConsultado() const { return consultado_; }

protected:
    void imprime() override;

private:
    // The rows of the query handed to the grid in parts (the filters kept, the totals rows made
    // once the last row came).
    ParteLinhas linhasEmPassos();
    void cabecalho(Relatorio& r);
    FiltroPlanoOrdem consultado_;
    QVector<LinhaCalculada> totais_;
};

} // namespace qor::sfc
