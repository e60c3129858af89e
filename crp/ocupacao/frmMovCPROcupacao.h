#pragma once
// "Analise de Ocupação" of the MRP program (menu 2.1): per subcentre the hours of the open
// MRP events that start in a period of at most ten weeks against the free capacity, week by
// week (OcupacaoMrp.h); "Carga &Demanda" reloads the routing demand of the events
// (DemandaMrp.h); a double-click opens the selection pop-up frmGridSele on the subcentre
// (Esc goes back, as "&Voltar"). The screen itself is FormOcupacao, shared with QorMps.
//
// Not part of this form yet: the capacity recalculation, the report, the headcount grid and the
// pop-up's drill-downs (their buttons stay disabled, the grid empty).

#include "common/ocupacao/FormOcupacao.h"

namespace qor {

inline const QString kMsgOperacaoCanceladaMrp = kMsgOperacaoCancelada;

// "Confirma a carga de demanda para o período informado (até DD/MM/YYYY ) ? "
QString PerguntaCargaDemandaMrp(const QString& ddmmaaaaFinal);

class frmMovCPROcupacao : public FormOcupacao {
    Q_OBJECT
public:
    explicit frmMovCPROcupacao(Contexto& c, QWidget* pai = nullptr);

    bool ValidaParametros() { return ValidaFiltros(); }

protected:
    ocupacao::ResultadoOcupacao consulta(const ocupacao::Filtros& f, const QVector<ocupacao::Semana>& semanas,
                                         double fator) override;
    QString perguntaCargaDemanda() const override { return PerguntaCargaDemandaMrp(dataFinal()); }
    ocupacao::ResultadoCarga carregaDemanda() override;
    void preparaPopup(frmGridSele& p) override { p.defineEscVolta(true); }
};

} // namespace qor
