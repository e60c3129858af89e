#include "sfc/plano/FormExplosao.h"

#include "common/base/TextoOps.h"
#include "common/quadro/CamposConsulta.h"

#include <QLineEdit>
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
    OpcoesPlano o;
    o.inicioAoAbrir = true;
    o.rotuloInicio = QStringLiteral("Início");
    o.dicaDataInicial = QStringLiteral("Data inicial do período. F2 - Consulta Calendário.");
    o.dicaDataFinal = QStringLiteral("Data final do período. F2 - Consulta Calendário.");
    o.datasObrigatorias = opcoes_.diario;
    o.mesmoAno = opcoes_.diario;
    declaraPlano(std::move(d), o);
    if (opcoes_.diario) {
        cmdImprimirSem_ = adicionaBotao(QStringLiteral("cmdImprimirSem"), QStringLiteral("&Relatório  Semanal"), QString(), false);
        desligaBotao(cmdImprimirSem_);
    }
}

} // namespace qor::sfc
