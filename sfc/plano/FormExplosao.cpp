#include "sfc/plano/FormExplosao.h"

#include "common/base/TextoOps.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/Grade.h"
#include "common/quadro/GradeUtil.h"
#include "platform/Erro.h"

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
    d.ordenaPeloCabecalho = false;
    d.colunaElastica = QStringLiteral("Descricao");
    // Totals rows declared by the window: the frame makes their grid.
    const bool totaisDeclarados = static_cast<bool>(d.totais.linhas);
    if (totaisDeclarados && d.totais.dica.isEmpty())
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
    if (!totaisDeclarados) {
        criaGradeTotais(QString());
        campo(grdConsultaT(), QStringLiteral("F2-Copia seleção"));
    }
    grdConsultaT()->setObjectName(QStringLiteral("grdconsultaT"));
    setTabOrder(grdconsulta(), grdConsultaT());
}

void FormExplosao::consultaComTotais(const QStringList& cabecalho, const QVector<int>& alinhamentos,
                                     const QVector<int>& colunasTotais, const std::function<bool()>& carga,
                                     const std::function<QVector<QStringList>()>& totais)
{
    Grade& g = *grdconsulta();
    Grade& t = *grdConsultaT();
    t.setEnabled(false);
    t.hide();
    preparaGrade(g, cabecalho, alinhamentos);
    const auto gradeTotais = [&] {
        QStringList cab(cabecalho.size(), QString());
        for (int i : colunasTotais)
            cab[i] = cabecalho[i];
        preparaGrade(t, cab, alinhamentos);
        for (const QStringList& l : totais())
            adicionaLinha(t, l);
        QVector<int> comuns = {0};
        comuns += colunasTotais;
        TerminaGradesPlano(*this, static_cast<int>(cabecalho.size()), colunaDe(QStringLiteral("Descricao")), comuns);
    };
    bool listou = false;
    try {
        listou = carga();
        if (!listou)
            adicionaSemMovimento(g);
    } catch (const plat::Erro& e) {
        // The capacity error keeps the rows loaded and the totals of the subcentres closed
        // before it; any other goes up to the frame.
        if (!CapacidadeExcedida(e))
            throw;
        defineListou(true);
        if (g.linhas() > 1)
            gradeTotais();
        return;
    }
    defineListou(listou);
    gradeTotais();
}

} // namespace qor::sfc
