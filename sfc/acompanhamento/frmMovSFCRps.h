#pragma once
// "Resumo por Período e Subcentro" (3.3.4.1): for one week of the production calendar and a
// range of subcentres, per subcentre what the orders starting in the week were to produce each
// day, what they produced and the percentage achieved ("A Produzir", "Produzida", "% Efetuado"
// over the week's seven dates and "Total"), the grand total in the totals grid, and the report
// with each subcentre's closing lines.

#include "sfc/acompanhamento/FormAcompanhamento.h"
#include "sfc/acompanhamento/ResumoSemana.h"

namespace qor::sfc {

class frmMovSFCRps : public FormAcompanhamento {
    Q_OBJECT
public:
    explicit frmMovSFCRps(Contexto& c, QWidget* pai = nullptr);
    // The seven days of the week the week field loaded last ("YYYYMMDD"; empty: none found).
    const QStringList& dias() const { return dias_; }
    FiltroResumoSemana filtro() const;
    const ResultadoResumoSemana& resultado() const { return resultado_; }

protected:
    void imprime() override;

private:
    QVector<LinhaCalculada> linhas();
    QStringList dias_;
    ResultadoResumoSemana resultado_;
    QString semanaConsultada_, subcentroInicial_, subcentroFinal_;
};

} // namespace qor::sfc
