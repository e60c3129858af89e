#include "sfc/plano/FormExplosao.h"

#include "common/quadro/Grade.h"

#include <QPushButton>

namespace qor::sfc {

FormExplosao::FormExplosao(Contexto& c, const QString& nome, const QString& titulo, OpcoesExplosao o, QWidget* pai)
    : FormPlano(c, nome, titulo, pai), opcoes_(o)
{
}

void FormExplosao::declaraExplosao(DefinicaoConsulta d)
{
    if (d.dicaGrade.isEmpty())
        d.dicaGrade = QStringLiteral("Consultando informações conforme parâmetros solicitados. F2-Copia seleção");
    if (d.colunasFixas == 0)
        d.colunasFixas = opcoes_.diario ? 4 : 3;
    d.minimoExportacao = 2;
    d.ordenaPeloCabecalho = false;
    d.colunaElastica = QStringLiteral("Descricao");
    // The totals rows declared by the window: the frame makes their grid.
    if (d.totais.linhas && d.totais.dica.isEmpty())
        d.totais.dica = QStringLiteral("F2-Copia seleção");
    OpcoesPlano o;
    o.inicioAoAbrir = true;
    o.rotuloInicio = QStringLiteral("Início");
    o.dicaDataInicial = QStringLiteral("Data inicial do período. F2 - Consulta Calendário.");
    o.dicaDataFinal = QStringLiteral("Data final do período. F2 - Consulta Calendário.");
    o.datasObrigatorias = opcoes_.diario;
    o.mesmoAno = opcoes_.diario;
    declaraPlano(std::move(d), o);
    if (opcoes_.diario) {
        // A data button: enabled with "&Imprimir" when the query listed rows.
        cmdImprimirSem_ = adicionaBotao(QStringLiteral("cmdImprimirSem"), QStringLiteral("&Relatório  Semanal"), QString());
        return;
    }
    if (Grade* t = grdConsultaT()) {
        t->setObjectName(QStringLiteral("grdconsultaT"));
        setTabOrder(grdconsulta(), t);
    }
}

} // namespace qor::sfc
