#include "mps/ocupacao/frmMovMPSOcupacao.h"

#include "common/quadro/Grade.h"
#include "common/sessao/MostraErro.h"
#include "common/quadro/Relatorio.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/base/Contexto.h"
#include "mps/ocupacao/CapacidadeDiaria.h"
#include "mps/ocupacao/CargaDemanda.h"
#include "common/ocupacao/MostraDesfecho.h"
#include "platform/Erro.h"
#include "platform/Mensagens.h"

#include <QLineEdit>
#include <QPushButton>

namespace qor {

using namespace ocupacao;

namespace {

// A field right-aligned in w characters; a longer text keeps its last w characters.
QString Direita(const QString& t, int w) { return t.right(w).rightJustified(w, QLatin1Char(' ')); }

} // namespace

frmMovMPSOcupacao::frmMovMPSOcupacao(Contexto& c, QWidget* pai)
    : FormOcupacao(c, QStringLiteral("frmMovMPSOcupacao"),
                   {QStringLiteral("Entrega Inicial"), QStringLiteral("Entrega Final"),
                    QStringLiteral("Informe a data de Entrega inicial. F2 - Consulta Calendário."),
                    QStringLiteral("Informe a data de Entrega final. F2 - Consulta Calendário.")},
                   true, pai)
{
    connect(cmdRecCapacidade(), &QPushButton::clicked, this, &frmMovMPSOcupacao::cmdRecCapacidade_Click);
}

ResultadoOcupacao frmMovMPSOcupacao::consulta(const Filtros& f, const QVector<Semana>& semanas, double fator)
{
    return ConsultaOcupacao(ctx(), f, semanas, fator);
}

void frmMovMPSOcupacao::CarregaMODTurnos(const ResultadoOcupacao& consulta)
{
    Grade& t = *grdConsultaT();
    try {
        const QVector<QStringList> linhas = GradeMOD(CarregaMOD(ctx(), filtros_, consulta), semanas_);
        QVector<int> alinhamentos{AlinEsquerda};
        while (alinhamentos.size() < linhas.first().size())
            alinhamentos.append(AlinDireita);
        preparaGrade(t, linhas.first(), alinhamentos);
        // Column 0 as wide as the result grid's first four columns together.
        const Grade& g = *grdconsulta();
        int largura = 0;
        for (int c = 0; c < 4 && c < g.colunas(); ++c)
            largura += g.largura(c);
        t.setLargura(0, largura);
        for (int i = 1; i < linhas.size(); ++i)
            adicionaLinha(t, linhas.at(i));
    } catch (const plat::Erro& e) {
        if (e.numero() != plat::ErroCapacidade)
            throw;
        plat::MsgBox(kMsgExcedeCapacidadeConsulta, plat::Botoes::Ok);
    }
    mostraGrade(t);
}

void frmMovMPSOcupacao::cmdRecCapacidade_Click()
{
    TravaLimparFim trava(this);
    if (!ValidaFiltros() || !confirma(kPerguntaRecalculoCapacidade))
        return;
    habilitaDados(false);
    capacidade::Resultado r;
    {
        Ampulheta a;
        const Filtros f = filtrosDaTela();
        r = capacidade::RecalculaCapacidade(ctx(), {f.dataIni, f.dataFim, f.centroIni, f.centroFim, QString()});
    }
    capacidade::MostraDesfecho(ctx(), r);
    if (r.desfecho == capacidade::Desfecho::Falha) {
        encerraPrograma();
        return;
    }
    cmdConsultar_Click();
}

ResultadoCarga frmMovMPSOcupacao::carregaDemanda()
{
    const Filtros f = filtrosDaTela(false);
    return RecarregaDemanda(ctx(), f.dataIni, f.dataFim);
}

// ------------------------------------------------------------------------------------ report

void frmMovMPSOcupacao::imprime()
{
    Relatorio rel(ctx());
    if (!rel.inicia(plat::Paisagem, this))
        return;
    setFocus();
    habilitaDados(false);
    Ampulheta a;

    const Grade& g = *grdconsulta();
    const Grade& t = *grdConsultaT();
    const int n = static_cast<int>(semanas_.size());
    static const int colSemana[] = {65, 80, 95, 110, 125};
    static const int colTitulo[] = {64, 79, 94, 109, 124};

    rel.defineCabecalho([&](Relatorio& r) {
        r.cabecalhoPadrao(kCaptionMenuOcupacao, QStringLiteral("ANALISE DE OCUPAÇÃO"));
        r.proximaLinha();
        const QString ini = dataInicial(), fim = dataFinal();
        QString periodo;
        if (!ini.isEmpty() && !fim.isEmpty())
            periodo = QStringLiteral("ENTREGA DE: ") + DataBarras(DataSql(ini)) + QStringLiteral(" ATÉ ") + DataBarras(DataSql(fim));
        else if (!ini.isEmpty())
            periodo = QStringLiteral("ENTREGA A PARTIR DE: ") + DataBarras(DataSql(ini));
        else if (!fim.isEmpty())
            periodo = QStringLiteral("ENTREGA ATÉ: ") + DataBarras(DataSql(fim));
        else
            periodo = QStringLiteral("ENTREGA : TODAS ");
        r.escreve(1, periodo);
        r.escreve(43, QStringLiteral("CENTRO DE TRABALHO DE : ") + txtCentroTrabalhoInicial()->text() +
                          QStringLiteral(" ATÉ ") + txtCentroTrabalhoFinal()->text() + QStringLiteral(" "));
        r.proximaLinha(2);
        r.escreve(1, QStringLiteral("SUBCENTRO                 MOD CAPACIDADE DISP.          DEMANDA"));
        for (int k = 0; k < std::min(n, 5); ++k)
            r.escreve(colTitulo[k], QStringLiteral("     SEMANA ") + Direita(QString::number(semanas_[k].numero), 3));
        r.escreve(139, QStringLiteral("        DIFERENÇA"));
        r.proximaLinha();
        if (n > 5) {
            for (int k = 5; k < n; ++k)
                r.escreve(colTitulo[k - 5],
                          QStringLiteral("     SEMANA ") + Direita(QString::number(semanas_[k].numero), 3));
            r.escreve(139, QStringLiteral("  "));
            r.proximaLinha();
        }
        r.linhaHorizontal();
        r.setContador(n > 5 ? 10 : 9);
    });

    // Result rows.
    for (int i = 1; i < g.linhas(); ++i) {
        rel.iniciaLinha(3);
        const bool semMov = g.texto(i, 0) == kMsgSemMovimento;
        rel.escreve(1, g.texto(i, 0));
        if (!semMov) {
            rel.escreve(23, Direita(g.texto(i, 1), 7));
            rel.escreve(31, Direita(g.texto(i, 2), 16));
            rel.escreve(48, Direita(g.texto(i, 3), 16));
            for (int k = 0; k < std::min(n, 5); ++k)
                rel.escreve(colSemana[k], Direita(g.texto(i, 4 + k), 14));
            rel.escreve(140, Direita(g.texto(i, 4 + n), 16));
        }
        rel.proximaLinha();
        if (n > 5) {
            if (!semMov)
                for (int k = 5; k < n; ++k)
                    rel.escreve(colSemana[k - 5], Direita(g.texto(i, 4 + k), 14));
            rel.escreve(140, QStringLiteral(" "));
            rel.proximaLinha();
        }
    }

    // Headcount section.
    rel.iniciaLinha(5);
    rel.proximaLinha(3);
    rel.escreve(1, QStringLiteral("MOD por Turno/Semana"));
    rel.proximaLinha();
    for (int i = 1; i < t.linhas(); ++i) {
        rel.iniciaLinha(2);
        rel.escreve(1, t.texto(i, 0));
        for (int k = 0; k < n; ++k) {
            if (k == 5) {
                rel.escreve(140, QStringLiteral(" "));
                rel.proximaLinha();
            }
            rel.escreve(colSemana[k % 5], Direita(t.texto(i, 1 + k), 14));
        }
        rel.escreve(140, QStringLiteral(" "));
        rel.proximaLinha();
    }
    rel.fonteNormal();
    FimImpressao(rel);
    habilitaDados(true);
    cmdFim()->setFocus();
}

} // namespace qor
