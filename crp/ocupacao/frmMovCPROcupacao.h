#pragma once
// "Analise de Ocupação" of the MRP program (menu 2.1): per subcentre the hours of the open
// MRP events that start in a period of at most ten weeks against the free capacity, week by
// week (OcupacaoMrp.h), and the headcount per shift and week of the subcentres with MRP
// demand; "Carga &Demanda" reloads the routing demand of the events (DemandaMrp.h);
// "Recalcular C&apacidade" rewrites the capacity rows; "&Imprimir" prints both grids; a
// double-click opens the selection pop-up frmGridSele on the subcentre (Esc goes back, as
// "&Voltar"), whose "&Turnos no Subcentro" opens the shift matrix and "&Itens no Subcentro"
// lists the items of its demand. The screen itself is FormOcupacao, shared with QorMps.

#include "common/ocupacao/FormOcupacao.h"
#include "common/ocupacao/frmMovMPSItens.h"

namespace qor {

using namespace Qt::Literals::StringLiterals;

inline const QString kMsgOperacaoCanceladaMrp = kMsgOperacaoCancelada;
inline const QString kCaptionMenuOcupacaoMrp = u"2.1-. Analise Ocupação"_s;

// "Confirma a carga de demanda para o período informado (até DD/MM/YYYY ) ? "
QString PerguntaCargaDemandaMrp(const QString& ddmmaaaaFinal);

class frmMovCPROcupacao : public FormOcupacao {
    Q_OBJECT
public:
    explicit frmMovCPROcupacao(Contexto& c, QWidget* pai = nullptr);

    bool ValidaParametros() { return ValidaFiltros(); }

    // "&Turnos no Subcentro": the shift matrix of the subcentre over the analysis' period
    // (frmMovCPRTurnos: the master schedule's shift form under this program's name; "&Alterar"
    // saves shifts and capacity in one transaction).
    static FormBase* abreTurnos(FormOcupacao& analise, const QString& subcentro);
    // "&Itens no Subcentro": the items of the subcentre's MRP demand in the analysis' period
    // (frmMovCPRItens), each opening its events (frmMovCPRItend).
    static FormBase* abreItens(FormOcupacao& analise, const QString& subcentro);
    // The items list's configuration for this program: the subcentre's MRP demand over the
    // period and work-centre range filtros gives at every load, its words and its events form.
    static OrigemDemanda origemItens(const QString& subcentro, std::function<ocupacao::Filtros()> filtros);

protected:
    ocupacao::ResultadoOcupacao consulta(const ocupacao::Filtros& f, const QVector<ocupacao::Semana>& semanas,
                                         double fator) override;
    QString perguntaCargaDemanda() const override { return PerguntaCargaDemandaMrp(dataFinal()); }
    ocupacao::ResultadoCarga carregaDemanda() override;
    ocupacao::SqlComDemanda comDemanda(const ocupacao::Filtros& f) const override;
    void preparaPopup(frmGridSele& p) override { p.defineEscVolta(true); }
};

} // namespace qor
