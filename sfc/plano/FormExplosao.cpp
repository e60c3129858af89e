/*
 * Sets up the shared frame of the explosion windows on top of FormPlano. A derived window passes
 * its DefinicaoConsulta to declaraExplosao, which fills in the defaults, hands it to declaraPlano
 * and then finishes the controls that call has made.
 */
#include "sfc/plano/FormExplosao.h"

#include "common/quadro/Grade.h"

#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace qor::sfc {

FormExplosao::FormExplosao(Contexto& c, const QString& nome, const QString& titulo, OpcoesExplosao o, QWidget* pai)
    : FormPlano(c, nome, titulo, pai), opcoes_(o)
{
}

void FormExplosao::declaraExplosao(DefinicaoConsulta d)
{
    // The hint and the fixed columns are set only where the window left them empty or 0; the three
    // settings after them replace whatever it declared.
    if (d.dicaGrade.isEmpty())
        d.dicaGrade = u"Consultando informações conforme parâmetros solicitados. F2-Copia seleção"_s;
    if (d.colunasFixas == 0)
        d.colunasFixas = opcoes_.diario ? 4 : 3;
    d.minimoExportacao = 2;
    d.ordenaPeloCabecalho = false;
    d.colunaElastica = u"Descricao"_s;
    // The totals rows declared by the window: the frame makes their grid.
    if (d.totais.linhas && d.totais.dica.isEmpty())
        d.totais.dica = u"F2-Copia seleção"_s;
    OpcoesPlano o;
    o.inicioAoAbrir = true;
    o.rotuloInicio = u"Início"_s;
    o.dicaDataInicial = u"Data inicial do período. F2 - Consulta Calendário."_s;
    o.dicaDataFinal = u"Data final do período. F2 - Consulta Calendário."_s;
    // FormPlano::confereDataFinal applies both flags, so a daily range from 20251220 to 20260110
    // is refused.
    o.datasObrigatorias = opcoes_.diario;
    o.mesmoAno = opcoes_.diario;
    // d is moved from here, so nothing below may read it.
    declaraPlano(std::move(d), o);
    if (opcoes_.diario) {
        // A data button: enabled with "&Imprimir" when the query listed rows.
        cmdImprimirSem_ = adicionaBotao(u"cmdImprimirSem"_s, u"&Relatório  Semanal"_s, QString());
        return;
    }
    if (Grade* t = grdConsultaT()) {
        t->setObjectName(u"grdconsultaT"_s);
        setTabOrder(grdconsulta(), t);
    }
}

} // namespace qor::sfc
