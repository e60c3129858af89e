#include "mps/consultas/frmConMPSOcupacao.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/base/Datas.h"
#include "common/formas/frmGridAll.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/Grade.h"
#include "common/quadro/GradeUtil.h"
#include "platform/Erro.h"

#include <QLineEdit>

namespace qor {

using namespace semestre;

namespace {

const QString kMes = QStringLiteral("txtEntregaInicial");
// The columns shown: the subcentre, a capacity and demand pair per month, the semester's three.
constexpr int kColunasVisiveis = 16;

// The month: a month of a year, written back with its century.
Conferencia ConfereMesInicial(FormConsulta& f)
{
    QLineEdit* e = f.caixa(kMes);
    QString mmaaaa;
    const QString msg = ConfereMes(DigitosData(e), &mmaaaa);
    if (!msg.isEmpty())
        return Recusa{msg, e};
    e->setText(mmaaaa.left(2) + QLatin1Char('/') + mmaaaa.mid(2));
    return {};
}

// A period of the pick list ("YYYY/MM") goes into the month as month and year, and its Enter
// check runs.
void EscolhePeriodo(QLineEdit* e, const QString& codigo)
{
    const QString mmaaaa = MesDaLista(codigo);
    RetornoPorEnter(e, mmaaaa.left(2) + QLatin1Char('/') + mmaaaa.mid(2));
}

// F2 in the month: the months with open demand.
void AbrePeriodos(FormConsulta& f, QLineEdit* e)
{
    e->clear();
    QLineEdit escolha; // the list writes its "YYYY/MM" here
    frmGridAll lista(f.ctx(), QStringLiteral("Selecione um Centro de Trabalho"), SqlPeriodosComDemanda(f.ctx()), &escolha, &f);
    lista.exec();
    if (!escolha.text().trimmed().isEmpty())
        EscolhePeriodo(e, escolha.text().trimmed());
}

// Writes a row of texts into a grid with their alignments, widening the columns to them.
void EscreveLinha(Grade& g, int linha, const QStringList& celulas, const std::function<int(int)>& alinhamento)
{
    for (int col = 0; col < celulas.size() && col < g.colunas(); ++col) {
        const QString& t = celulas.at(col);
        g.setTexto(linha, col, t);
        if (!t.isEmpty())
            AjustaCelula(g, linha, col, alinhamento(col), t);
    }
}

int Numeros(int col) { return col == 0 ? AlinEsquerda : AlinDireita; }

// The result grid: two heading rows, then a row per subcentre keeping the first days of its
// six months (Mes1 to Mes6), the blank row and "Total".
void PreencheGrade(Grade& g, const QVector<QStringList>& linhas)
{
    g.setEnabled(false);
    g.hide();
    g.setLinhasFixas(0);
    g.setColunasFixas(0);
    g.setColunas(kColunasVisiveis);
    g.setLinhas(1);
    g.limpaTextos();
    OcultaColunas(g, kColunasVisiveis);
    // Row 0: the month name over its capacity (right) and the year over its demand (left).
    EscreveLinha(g, 0, linhas.at(0), [](int col) {
        return col == 0 ? AlinEsquerda : col <= 12 ? (col % 2 ? AlinDireita : AlinEsquerda) : AlinDireita;
    });
    for (int i = 1; i < linhas.size(); ++i) {
        g.adicionaLinha();
        const int r = g.linhas() - 1;
        const QStringList& celulas = linhas.at(i);
        EscreveLinha(g, r, celulas.mid(0, kColunasVisiveis), Numeros);
        if (celulas.value(kColunasVisiveis).isEmpty())
            continue;
        Registro registro;
        registro.define(QStringLiteral("Subcentro"), celulas.at(0));
        for (int k = 1; k <= 6; ++k)
            registro.define(QStringLiteral("Mes%1").arg(k), celulas.value(kColunasVisiveis + k - 1));
        g.defineRegistro(r, registro);
    }
}

// The headcount grid: each month's headcount stands under that month's pair of columns.
void PreencheTotais(Grade& t, Grade& g, const QVector<QStringList>& linhas)
{
    t.setEnabled(false);
    t.hide();
    t.setColunas(7);
    t.setLinhas(1);
    t.limpaTextos();
    OcultaColunas(t, 7);
    AjustaCelula(t, 0, 0, AlinEsquerda, linhas.at(0).at(0));
    const int primeira = std::max(t.largura(0), g.largura(0));
    t.setLargura(0, primeira);
    g.setLargura(0, primeira);
    for (int k = 1; k <= 6; ++k)
        t.setLargura(k, g.largura(2 * k - 1) + g.largura(2 * k));
    EscreveLinha(t, 0, linhas.at(0), Numeros);
    for (int i = 1; i < linhas.size(); ++i) {
        t.adicionaLinha();
        EscreveLinha(t, t.linhas() - 1, linhas.at(i), Numeros);
    }
}

} // namespace

frmConMPSOcupacao::frmConMPSOcupacao(Contexto& c, QWidget* pai)
    : FormConsulta(c, QStringLiteral("frmConMPSOcupacao"), QStringLiteral("Ocupação no Semestre"), pai)
{
    DefinicaoConsulta d;
    const auto centros = Fonte::lista(QStringLiteral("Selecione um Centro de Trabalho"),
                                      [](Contexto& c) { return SqlCentrosTrabalho(c); });
    d.filtros = {FiltroConsulta::mes(kMes, QStringLiteral("Mês inicial"),
                                     QStringLiteral("Informe o mês inicial das Entregas a consultar. F2 - Consulta períodos "
                                                    "com entregas por Subcentro"))
                     .f2(Fonte::propria(AbrePeriodos))
                     .conferida(ConfereMesInicial)};
    d.filtros += FaixaDeCodigos({QStringLiteral("txtCentroTrabalhoInicial"), QStringLiteral("txtCentroTrabalhoFinal"),
                                 QStringLiteral("Centro de Trabalho"), 15,
                                 QStringLiteral("Informe o Código do Centro de Trabalho inicial. F2 - Consulta Centros de "
                                                "Trabalho."),
                                 QStringLiteral("Informe o código do Centro de Trabalho Final. F2 - Consulta Centros de "
                                                "Trabalho."),
                                 QStringLiteral("Centro de Trabalho inicial deverá ser menor que o final"), false, centros, {}});
    d.filtros.last().focoAposEnter(QStringLiteral("cmdConsultar"));
    d.ordenaPeloCabecalho = false;
    d.dicaGrade = QStringLiteral("Consultando a ocupação no semestre conforme parâmetros solicitados, selecione os "
                                 "campos de capacidade e demanda para consulta. F2-Copia seleção");
    d.totais.dica = QStringLiteral("F2-Copia seleção");
    d.minimoExportacao = 3;
    // The report of the semester comes with its own work.
    d.impressaoPendente = true;
    declara(std::move(d));
    txtEntregaInicial = caixa(kMes);
    txtCentroTrabalhoInicial = caixa(QStringLiteral("txtCentroTrabalhoInicial"));
    txtCentroTrabalhoFinal = caixa(QStringLiteral("txtCentroTrabalhoFinal"));
}

void frmConMPSOcupacao::periodoEscolhido(const QString& codigo) { EscolhePeriodo(txtEntregaInicial, codigo); }

void frmConMPSOcupacao::executaConsulta()
{
    const ValoresFiltro v = valores();
    resultado_ = ConsultaSemestre(ctx(), InicioDoMes(v[kMes]), v[QStringLiteral("txtCentroTrabalhoInicial")],
                                  v[QStringLiteral("txtCentroTrabalhoFinal")]);
    Grade& g = *grdconsulta();
    try {
        PreencheGrade(g, GradeSemestre(resultado_));
    } catch (const plat::Erro& e) {
        // The grid's capacity: what was loaded stays.
        if (e.numero() != plat::ErroCapacidade)
            throw;
        trataErro(e);
    }
    g.setLinhasFixas(2);
    g.setColunasFixas(1);
    g.setCelulaAtual(2, 0);
    g.setEnabled(true);
    g.show();
    PreencheTotais(*grdConsultaT(), g, GradeMODSemestre(resultado_));
    mostraGrade(*grdConsultaT());
    // Even "Sem movimento" may be exported.
    marcaListou(true);
}

} // namespace qor
