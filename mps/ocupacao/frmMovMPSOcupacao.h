#pragma once
// "Analise de Ocupação" (menu 1.1 of QorMps): per subcentre the routing-demand hours of the
// open MSV deliveries of a period of at most 10 weeks against the free capacity, week by
// week, and the headcount per shift and week; recalculation of the capacity rows and of the
// routing demand of the period; the report of both grids; the drill-down into a subcentre
// through the selection pop-up frmGridSele. The screen itself is FormOcupacao (shared with
// QorCrp, which also holds the capacity recalculation, the headcount grid and the report);
// this form adds the MSV demand and its drill-downs.

#include "common/ocupacao/FormOcupacao.h"
#include "common/ocupacao/frmMovMPSTurnos.h"

namespace qor {

using namespace Qt::Literals::StringLiterals;

inline const QString kPerguntaCargaDemanda =
    u"Confirma a carga de demanda para o período informado ? \n\r "_s;
inline const QString kCaptionMenuOcupacao = u"1.1-. Analise Ocupação"_s;

class frmMovMPSOcupacao : public FormOcupacao {
    Q_OBJECT
public:
    explicit frmMovMPSOcupacao(Contexto& c, QWidget* pai = nullptr);

    // "&Turnos no Subcentro": the shift matrix of the chosen subcentre over the analysis' period
    // (the MRP program's analysis opens it under its own name).
    static FormBase* abreTurnos(FormOcupacao& analise, const QString& subcentro,
                                const QString& nome = u"frmMovMPSTurnos"_s);
    // "&Itens no Subcentro": the items of the subcentre's demand in the analysis' period and range.
    static FormBase* abreItens(FormOcupacao& analise, const QString& subcentro);

protected:
    ocupacao::ResultadoOcupacao consulta(const ocupacao::Filtros& f, const QVector<ocupacao::Semana>& semanas,
                                         double fator) override;
    QString perguntaCargaDemanda() const override { return kPerguntaCargaDemanda; }
    ocupacao::ResultadoCarga carregaDemanda() override;
};

} // namespace qor
