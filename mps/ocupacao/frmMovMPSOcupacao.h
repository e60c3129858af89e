#pragma once
// "Analise de Ocupação" (menu 1.1 of QorMps): per subcentre the routing-demand hours of the
// open MSV deliveries of a period of at most 10 weeks against the free capacity, week by
// week, and the headcount per shift and week; recalculation of the capacity rows and of the
// routing demand of the period; the report of both grids; the drill-down into a subcentre
// through the selection pop-up frmGridSele. The screen itself is FormOcupacao (shared with
// QorCrp); this form adds the MSV demand, the capacity recalculation, the headcount grid
// and the report.

#include "common/ocupacao/FormOcupacao.h"
#include "mps/ocupacao/frmMovMPSTurnos.h"

namespace qor {

inline const QString kPerguntaRecalculoCapacidade =
    QStringLiteral("Confirma o recalculo de capacidade para os parâmetros informados ? \n\r ");
inline const QString kPerguntaCargaDemanda =
    QStringLiteral("Confirma a carga de demanda para o período informado ? \n\r ");
inline const QString kCaptionMenuOcupacao = QStringLiteral("1.1-. Analise Ocupação");

class frmMovMPSOcupacao : public FormOcupacao {
    Q_OBJECT
public:
    explicit frmMovMPSOcupacao(Contexto& c, QWidget* pai = nullptr);

    // The week cut of the last query (read by the report).
    const QVector<ocupacao::Semana>& semanas() const { return semanas_; }

    void cmdRecCapacidade_Click();

    // "&Turnos no Subcentro": the shift matrix of the chosen subcentre over the analysis' period.
    static FormBase* abreTurnos(FormOcupacao& analise, const QString& subcentro);
    // "&Itens no Subcentro": the items of the subcentre's demand in the analysis' period and range.
    static FormBase* abreItens(FormOcupacao& analise, const QString& subcentro);

protected:
    ocupacao::ResultadoOcupacao consulta(const ocupacao::Filtros& f, const QVector<ocupacao::Semana>& semanas,
                                         double fator) override;
    void depoisDaConsulta(const ocupacao::ResultadoOcupacao& r) override;
    // The headcount grid (grdConsultaT) of the query just shown: per shift and week.
    void CarregaMODTurnos(const ocupacao::ResultadoOcupacao& consulta);
    QString perguntaCargaDemanda() const override { return kPerguntaCargaDemanda; }
    ocupacao::ResultadoCarga carregaDemanda() override;
    void imprime() override;

private:
    // The analysis and the headcount both grids show: the report prints them.
    ocupacao::ResultadoOcupacao ocupacao_;
    ocupacao::ResultadoMOD mod_;
};

} // namespace qor
