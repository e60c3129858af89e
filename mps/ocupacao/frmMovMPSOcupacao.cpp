/*
 * Plugs the MSV routing demand into the shared occupation screen. The constructor hands
 * FormOcupacao the captions and two drill-down callbacks, and the overrides supply the occupation
 * query and the demand reload. The drill-downs are static and work from the analysis form passed
 * to them, taking their context and fields from that form.
 */
#include "mps/ocupacao/frmMovMPSOcupacao.h"

#include "common/quadro/Grade.h"
#include "common/quadro/GradeUtil.h"
#include "common/sessao/MostraErro.h"
#include "common/quadro/Relatorio.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/base/Contexto.h"
#include "common/capacidade/CapacidadeDiaria.h"
#include "common/capacidade/CargaDemanda.h"
#include "common/ocupacao/frmMovMPSItens.h"
#include "common/ocupacao/MostraDesfecho.h"
#include "platform/Erro.h"

#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace qor {

using namespace ocupacao;

// The shift drill-down goes in through a lambda because abreTurnos has a third, defaulted
// parameter, which a function pointer cannot leave out; abreItens already has the two-parameter
// shape.
frmMovMPSOcupacao::frmMovMPSOcupacao(Contexto& c, QWidget* pai)
    : FormOcupacao(c, u"frmMovMPSOcupacao"_s,
                   {u"Entrega Inicial"_s, u"Entrega Final"_s,
                    u"Informe a data de Entrega inicial. F2 - Consulta Calendário."_s,
                    u"Informe a data de Entrega final. F2 - Consulta Calendário."_s, kCaptionMenuOcupacao,
                    u"ENTREGA"_s, 43},
                   pai,
                   {[](FormOcupacao& a, const QString& s) { return abreTurnos(a, s); }, &frmMovMPSOcupacao::abreItens})
{
}

FormBase* frmMovMPSOcupacao::abreTurnos(FormOcupacao& analise, const QString& subcentro, const QString& nome)
{
    return frmMovMPSTurnos::daAnalise(analise, subcentro, nome);
}

FormBase* frmMovMPSOcupacao::abreItens(FormOcupacao& analise, const QString& subcentro)
{
    OrigemDemanda o;
    o.subcentro = subcentro;
    o.captionMenu = kCaptionMenuOcupacao;
    // The fields are read each time the function is called, so later edits on the analysis show.
    // QPointer turns null when that form is destroyed, and the call then yields empty filters
    // instead of touching a deleted form.
    o.filtros = [a = QPointer<FormOcupacao>(&analise)]() -> Filtros {
        if (!a)
            return {};
        return FiltrosDosCampos(a->dataInicial(), a->dataFinal(), a->txtCentroTrabalhoInicial()->text(),
                                a->txtCentroTrabalhoFinal()->text());
    };
    return new frmMovMPSItens(analise.ctx(), std::move(o));
}

ResultadoOcupacao frmMovMPSOcupacao::consulta(const Filtros& f, const QVector<Semana>& semanas, double fator)
{
    return ConsultaOcupacao(ctx(), f, semanas, fator);
}

ResultadoCarga frmMovMPSOcupacao::carregaDemanda()
{
    // Only the dates are passed on, so the work centre range on the screen does not narrow the
    // reload.
    const Filtros f = filtrosDaTela(false);
    return RecarregaDemanda(ctx(), f.dataIni, f.dataFim);
}

} // namespace qor
