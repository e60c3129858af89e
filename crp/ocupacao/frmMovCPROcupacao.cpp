#include "crp/ocupacao/frmMovCPROcupacao.h"

#include "common/base/TextoOps.h"
#include "crp/ocupacao/DemandaMrp.h"
#include "crp/ocupacao/OcupacaoMrp.h"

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
                    QStringLiteral("Informe a data de Necessidade final. F2 - Consulta Calendário.")},
                   false, pai) // the capacity recalculation comes with its own issue: the button stays off
{
    // So does the report: "&Imprimir" stays off whatever the query enables.
    desligaBotao(cmdImprimir());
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
