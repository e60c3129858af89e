#include "mps/ocupacao/frmMovMPSOcupacao.h"

#include "common/quadro/Grade.h"
#include "common/quadro/GradeUtil.h"
#include "common/sessao/MostraErro.h"
#include "common/quadro/Relatorio.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/base/Contexto.h"
#include "mps/ocupacao/CapacidadeDiaria.h"
#include "mps/ocupacao/CargaDemanda.h"
#include "mps/ocupacao/frmMovMPSItens.h"
#include "common/ocupacao/MostraDesfecho.h"
#include "platform/Erro.h"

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
                   true, pai, {&frmMovMPSOcupacao::abreTurnos, &frmMovMPSOcupacao::abreItens})
{
    connect(cmdRecCapacidade(), &QPushButton::clicked, this, &frmMovMPSOcupacao::cmdRecCapacidade_Click);
}

FormBase* frmMovMPSOcupacao::abreTurnos(FormOcupacao& analise, const QString& subcentro)
{
    DiferencasTurnos d;
    // The period and the row's figures as the analysis has them when the matrix loads.
    d.periodo = [a = QPointer<FormOcupacao>(&analise)]() -> PeriodoTurnos {
        if (!a)
            return {};
        const auto aaaammdd = [](const QString& ddmmaaaa) -> QString {
            return ddmmaaaa.mid(4, 4) + ddmmaaaa.mid(2, 2) + ddmmaaaa.left(2);
        };
        const Registro& r = a->linhaEscolhida();
        return {aaaammdd(a->dataInicial()), aaaammdd(a->dataFinal()), r.numero(QStringLiteral("Demanda")),
                r.numero(QStringLiteral("MOD"))};
    };
    return new frmMovMPSTurnos(analise.ctx(), subcentro, std::move(d));
}

FormBase* frmMovMPSOcupacao::abreItens(FormOcupacao& analise, const QString& subcentro)
{
    OrigemDemanda o;
    o.subcentro = subcentro;
    o.captionMenu = kCaptionMenuOcupacao;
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

void frmMovMPSOcupacao::depoisDaConsulta(const ResultadoOcupacao& r)
{
    ocupacao_ = r;
    mod_ = {};
    CarregaMODTurnos(r);
}

void frmMovMPSOcupacao::CarregaMODTurnos(const ResultadoOcupacao& consulta)
{
    Grade& t = *grdConsultaT();
    try {
        mod_ = CarregaMOD(ctx(), filtros_, consulta);
        const QVector<QStringList> linhas = GradeMOD(mod_, semanas_);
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
        if (!CapacidadeExcedida(e))
            throw;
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
    const int n = static_cast<int>(semanas_.size());
    static const int colSemana[] = {65, 80, 95, 110, 125};
    static const int colTitulo[] = {64, 79, 94, 109, 124};

    const auto cabecalho = [&](Relatorio& r) {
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
    };

    // One analysis row: its label, then (values given) MOD, capacity, demand, the weeks and
    // the difference; a blank row passes blank texts.
    const auto linha = [&](Relatorio& rel, const QString& rotulo, const QStringList* valores) {
        rel.iniciaLinha(3);
        rel.escreve(1, rotulo);
        if (valores) {
            rel.escreve(23, Direita(valores->at(0), 7));
            rel.escreve(31, Direita(valores->at(1), 16));
            rel.escreve(48, Direita(valores->at(2), 16));
            for (int k = 0; k < std::min(n, 5); ++k)
                rel.escreve(colSemana[k], Direita(valores->at(3 + k), 14));
            rel.escreve(140, Direita(valores->at(3 + n), 16));
        }
        rel.proximaLinha();
        if (n > 5) {
            if (valores)
                for (int k = 5; k < n; ++k)
                    rel.escreve(colSemana[k - 5], Direita(valores->at(3 + k), 14));
            rel.escreve(140, QStringLiteral(" "));
            rel.proximaLinha();
        }
    };
    const auto valores = [](double mod, double capacidade, double demanda, const QVector<double>& semanas,
                            double diferenca) {
        QStringList v{FormataValor(mod), FormataValor(capacidade), FormataValor(demanda)};
        for (double s : semanas)
            v << FormataValor(s);
        v << FormataValor(diferenca);
        return v;
    };

    const auto corpo = [&](Relatorio& rel) {
        const ResultadoOcupacao& o = ocupacao_;
        if (o.semMovimento()) {
            linha(rel, kMsgSemMovimento, nullptr);
        } else {
            for (const LinhaOcupacao& l : o.linhas) {
                const QStringList v = valores(l.mod, l.capacidade, l.demanda, l.semanas, l.diferenca());
                linha(rel, l.subcentro, &v);
            }
            const QStringList branco(3 + n + 1);
            linha(rel, QString(), &branco);
            const QStringList total = valores(o.totalMod, o.totalCapacidade, o.totalDemanda, o.totalSemanas,
                                              o.totalCapacidade - o.totalDemanda);
            linha(rel, QStringLiteral("Total"), &total);
        }

        // Headcount section.
        rel.iniciaLinha(5);
        rel.proximaLinha(3);
        rel.escreve(1, QStringLiteral("MOD por Turno/Semana"));
        rel.proximaLinha();
        const auto turno = [&](const QString& rotulo, const QVector<double>* semanas) {
            rel.iniciaLinha(2);
            rel.escreve(1, rotulo);
            for (int k = 0; k < n; ++k) {
                if (k == 5) {
                    rel.escreve(140, QStringLiteral(" "));
                    rel.proximaLinha();
                }
                rel.escreve(colSemana[k % 5],
                            Direita(semanas && k < semanas->size() ? FormataValor(semanas->at(k)) : QString(), 14));
            }
            rel.escreve(140, QStringLiteral(" "));
            rel.proximaLinha();
        };
        for (const LinhaTurno& t : mod_.turnos)
            turno(QStringLiteral("Turno ") + QString::number(t.turno), &t.semanas);
        turno(QString(), nullptr);
        turno(QStringLiteral("Total"), &mod_.total);
    };
    imprimeRelatorio(plat::Paisagem, cabecalho, corpo);
}

} // namespace qor
