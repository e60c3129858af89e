/*
 * Fits the shared occupation screen to MRP demand. The overrides supply the demand statement, the
 * weekly result and the demand load, while two static functions open the shift matrix and the
 * items list from the pop-up. The items list is configured through an OrigemDemanda, which carries
 * the filters as a function instead of a copy, so the lists below the analysis read its fields
 * again at each load.
 */
#include "crp/ocupacao/frmMovCPROcupacao.h"

#include "common/base/TextoOps.h"
#include "crp/ocupacao/DemandaMrp.h"
#include "crp/ocupacao/DemandaSubcentroMrp.h"
#include "crp/ocupacao/OcupacaoMrp.h"
#include "crp/ocupacao/frmMovCPRItend.h"
#include "common/ocupacao/frmMovMPSTurnos.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace qor {

using namespace ocupacao;

QString PerguntaCargaDemandaMrp(const QString& ddmmaaaaFinal)
{
    // The typed date goes to its SQL form and back, so the question shows it with bars whichever
    // way the box held it.
    return u"Confirma a carga de demanda para o período informado (até "_s +
           DataBarras(DataSql(ddmmaaaaFinal.trimmed())) + u" ) ? \n\r "_s;
}

// abreTurnos and abreItens are passed as plain function pointers while the base is being built, so
// they must stay static and get the analysis as an argument.
frmMovCPROcupacao::frmMovCPROcupacao(Contexto& c, QWidget* pai)
    : FormOcupacao(c, u"frmMovCPROcupacao"_s,
                   {u"Necessidade Inicial"_s, u"Necessidade Final"_s,
                    u"Informe a data de Necessidade inicial. F2 - Consulta Calendário."_s,
                    u"Informe a data de Necessidade final. F2 - Consulta Calendário."_s,
                    kCaptionMenuOcupacaoMrp, u"NECESSIDADE"_s, 47},
                   pai, {&frmMovCPROcupacao::abreTurnos, &frmMovCPROcupacao::abreItens})
{
}

FormBase* frmMovCPROcupacao::abreTurnos(FormOcupacao& analise, const QString& subcentro)
{
    return frmMovMPSTurnos::daAnalise(analise, subcentro, u"frmMovCPRTurnos"_s);
}

FormBase* frmMovCPROcupacao::abreItens(FormOcupacao& analise, const QString& subcentro)
{
    // The form is created without a parent, so whoever receives the pointer has to see to its
    // lifetime.
    return new frmMovMPSItens(analise.ctx(),
                              origemItens(subcentro, [a = QPointer<FormOcupacao>(&analise)]() -> Filtros {
                                  // The QPointer turns null if the analysis is destroyed while the
                                  // list is still open; the list then gets default filters instead
                                  // of reading a dead form.
                                  if (!a)
                                      return {};
                                  return FiltrosDosCampos(a->dataInicial(), a->dataFinal(),
                                                          a->txtCentroTrabalhoInicial()->text(),
                                                          a->txtCentroTrabalhoFinal()->text());
                              }));
}

// The function given as filtros is kept and called later, so whatever it captures must stay valid
// as long as the returned origin or a copy of it.
OrigemDemanda frmMovCPROcupacao::origemItens(const QString& subcentro, std::function<Filtros()> filtros)
{
    OrigemDemanda o;
    o.subcentro = subcentro;
    o.captionMenu = kCaptionMenuOcupacaoMrp;
    o.filtros = std::move(filtros);
    o.moveEntregas = false;
    o.nomeItens = u"frmMovCPRItens"_s;
    o.nomeEntregas = u"frmMovCPRItend"_s;
    // Captures nothing: context, filters, subcentre and factor all come from the list at the call,
    // so the configuration holds no state of its own here.
    o.itens = [](Contexto& c, const Filtros& f, const QString& sub, double fator) {
        return crp::ItensDoSubcentroMrp(c, f, sub, fator);
    };
    o.colunaItem = u"Código do Item"_s;
    o.colunaQuantidade = u"Qtde Necessária"_s;
    o.itemSingular = u"Item"_s;
    o.itemPlural = u"Itens"_s;
    o.dicaItens = u"Consultando a demanda conforme parâmetros solicitados. Selecione o item para "
                                 "detalhar os eventos. F2-Copia seleção"_s;
    o.titulosItens = u"CÓDIGO DO ITEM   RV DESCRIÇAO                                                     "
                                    "QUANTIDADE           DEMANDA   OCUPAÇÃO (DIAS)  "_s;
    // The whole origin is passed on, so the events form works on the same subcentre and with the
    // same live filters as the items list.
    o.abreItem = [](Contexto& c, const OrigemDemanda& origem, const QString& item, const QString& revisao,
                    const QString& descricao) -> FormBase* {
        return new frmMovCPRItend(c, origem, item, revisao, descricao);
    };
    return o;
}

SqlComDemanda frmMovCPROcupacao::comDemanda(const Filtros& f) const
{
    return crp::SqlSubcentrosComDemandaMrp(ctx(), f);
}

ResultadoOcupacao frmMovCPROcupacao::consulta(const Filtros& f, const QVector<Semana>& semanas, double fator)
{
    // The reading mode is left at its default, Leitura::Conjunto, which reads the capacity of all
    // subcentres in one query.
    return crp::ConsultaOcupacaoMrp(ctx(), f, semanas, fator);
}

ResultadoCarga frmMovCPROcupacao::carregaDemanda()
{
    // Only the end date goes to the load; the period's start does not limit it, which is why the
    // confirmation question says "até" and names one date.
    return crp::CarregaDemandaMrp(ctx(), filtrosDaTela(false).dataFim);
}

} // namespace qor
