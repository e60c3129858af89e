#include "crp/ocupacao/frmMovCPROcupacao.h"

#include "common/base/TextoOps.h"
#include "crp/ocupacao/DemandaMrp.h"
#include "crp/ocupacao/DemandaSubcentroMrp.h"
#include "crp/ocupacao/OcupacaoMrp.h"
#include "crp/ocupacao/frmMovCPRItend.h"
#include "mps/ocupacao/frmMovMPSOcupacao.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace qor {

using namespace ocupacao;

QString PerguntaCargaDemandaMrp(const QString& ddmmaaaaFinal)
{
    return QStringLiteral("Confirma a carga de demanda para o período informado (até ") +
           DataBarras(DataSql(ddmmaaaaFinal.trimmed())) + QStringLiteral(" ) ? \n\r ");
}

frmMovCPROcupacao::frmMovCPROcupacao(Contexto& c, QWidget* pai)
    : FormOcupacao(c, QStringLiteral("frmMovCPROcupacao"),
                   {QStringLiteral("Necessidade Inicial"), QStringLiteral("Necessidade Final"),
                    QStringLiteral("Informe a data de Necessidade inicial. F2 - Consulta Calendário."),
                    QStringLiteral("Informe a data de Necessidade final. F2 - Consulta Calendário."),
                    kCaptionMenuOcupacaoMrp, QStringLiteral("NECESSIDADE"), 47},
                   pai, {&frmMovCPROcupacao::abreTurnos, &frmMovCPROcupacao::abreItens})
{
}

FormBase* frmMovCPROcupacao::abreTurnos(FormOcupacao& analise, const QString& subcentro)
{
    return frmMovMPSOcupacao::abreTurnos(analise, subcentro, QStringLiteral("frmMovCPRTurnos"));
}

FormBase* frmMovCPROcupacao::abreItens(FormOcupacao& analise, const QString& subcentro)
{
    return new frmMovMPSItens(analise.ctx(),
                              origemItens(subcentro, [a = QPointer<FormOcupacao>(&analise)]() -> Filtros {
                                  if (!a)
                                      return {};
                                  return FiltrosDosCampos(a->dataInicial(), a->dataFinal(),
                                                          a->txtCentroTrabalhoInicial()->text(),
                                                          a->txtCentroTrabalhoFinal()->text());
                              }));
}

OrigemDemanda frmMovCPROcupacao::origemItens(const QString& subcentro, std::function<Filtros()> filtros)
{
    OrigemDemanda o;
    o.subcentro = subcentro;
    o.captionMenu = kCaptionMenuOcupacaoMrp;
    o.filtros = std::move(filtros);
    o.moveEntregas = false;
    o.nomeItens = QStringLiteral("frmMovCPRItens");
    o.nomeEntregas = QStringLiteral("frmMovCPRItend");
    o.itens = [](Contexto& c, const Filtros& f, const QString& sub, double fator) {
        return crp::ItensDoSubcentroMrp(c, f, sub, fator);
    };
    o.colunaItem = QStringLiteral("Código do Item");
    o.colunaQuantidade = QStringLiteral("Qtde Necessária");
    o.itemSingular = QStringLiteral("Item");
    o.itemPlural = QStringLiteral("Itens");
    o.dicaItens = QStringLiteral("Consultando a demanda conforme parâmetros solicitados. Selecione o item para "
                                 "detalhar os eventos. F2-Copia seleção");
    o.titulosItens = QStringLiteral("CÓDIGO DO ITEM   RV DESCRIÇAO                                                     "
                                    "QUANTIDADE           DEMANDA   OCUPAÇÃO (DIAS)  ");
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
    return crp::ConsultaOcupacaoMrp(ctx(), f, semanas, fator);
}

ResultadoCarga frmMovCPROcupacao::carregaDemanda()
{
    return crp::CarregaDemandaMrp(ctx(), filtrosDaTela(false).dataFim);
}

} // namespace qor
