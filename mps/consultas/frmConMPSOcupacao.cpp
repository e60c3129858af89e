#include "mps/consultas/frmConMPSOcupacao.h"

#include "common/base/Datas.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/Grade.h"


namespace qor {

using namespace semestre;

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }
const QString kMes = S("txtEntregaInicial");
// The columns: the subcentre, a capacity and demand pair per month, the semester's three.
constexpr int kColunasVisiveis = 16;

// "Subcentro", "Capacidade1", "Demanda1" ... "Demanda6", "Capacidade", "Demanda", "Diferenca".
QString Nome(int coluna)
{
    const int k = (coluna + 1) / 2;
    if (coluna == 0 || coluna == 15)
        return S(coluna == 0 ? "Subcentro" : "Diferenca");
    return S(coluna % 2 ? "Capacidade" : "Demanda") + (k <= 6 ? QString::number(k) : QString());
}

// The first day of month k (0 to 5) of the semester the filter starts.
QDate Mes(const ValoresFiltro& v, int k) { return MesesDoSemestre(InicioDoMes(v[kMes])).at(k).inicio; }

// The rows of a grid the semester gives as text (after its `cabecalho` heading rows), cells by
// column name; a subcentre's row keeps the first days of its six months (Mes1 to Mes6).
QVector<LinhaCalculada> Linhas(const QVector<QStringList>& grade, int cabecalho, const std::function<QString(int)>& nome)
{
    QVector<LinhaCalculada> r;
    for (int i = cabecalho; i < grade.size(); ++i) {
        LinhaCalculada x;
        const QStringList& celulas = grade[i];
        for (int col = 0; col < std::min<int>(celulas.size(), kColunasVisiveis); ++col)
            x.celulas.insert(nome(col), celulas[col]);
        if (!celulas.value(kColunasVisiveis).isEmpty()) {
            x.registro.define(Nome(0), celulas[0]);
            for (int k = 1; k <= 6; ++k)
                x.registro.define(S("Mes%1").arg(k), celulas.value(kColunasVisiveis + k - 1));
        }
        r << x;
    }
    return r;
}

} // namespace

frmConMPSOcupacao::frmConMPSOcupacao(Contexto& c, QWidget* pai)
    : FormConsulta(c, S("frmConMPSOcupacao"), S("Ocupação no Semestre"), pai)
{
    DefinicaoConsulta d;
    d.filtros = {MesFiltro(kMes, S("Mês inicial"),
                           S("Informe o mês inicial das Entregas a consultar. F2 - Consulta períodos com entregas por Subcentro"))
                     .f2(Fonte::meses(S("Selecione um Centro de Trabalho"), SqlPeriodosComDemanda))};
    d.filtros += FaixaDeCodigos({S("txtCentroTrabalhoInicial"), S("txtCentroTrabalhoFinal"), S("Centro de Trabalho"), 15,
                                 S("Informe o Código do Centro de Trabalho inicial. F2 - Consulta Centros de Trabalho."),
                                 S("Informe o código do Centro de Trabalho Final. F2 - Consulta Centros de Trabalho."),
                                 S("Centro de Trabalho inicial deverá ser menor que o final"), false,
                                 Fonte::lista(S("Selecione um Centro de Trabalho"), [](Contexto& c) { return SqlCentrosTrabalho(c); }),
                                 {}});
    d.filtros.last().focoAposEnter(S("cmdConsultar"));
    d.linhas = [this](FormConsulta& f) {
        const ValoresFiltro v = f.valores();
        resultado_ = ConsultaSemestre(f.ctx(), InicioDoMes(v[kMes]), v[S("txtCentroTrabalhoInicial")], v[S("txtCentroTrabalhoFinal")]);
        return Linhas(GradeSemestre(resultado_), 2, Nome);
    };
    // Each month's name over its capacity and its year over its demand, so the pair reads
    // across both; the semester's total over its demand.
    d.colunas = {ColunaConsulta::texto(S("Subcentro"), Nome(0))};
    for (int k = 0; k < 6; ++k) {
        d.colunas << ColunaConsulta::numero(S("Mês"), Nome(2 * k + 1)).sobTitulo(S("Capacidade")).tituloAlinhado(AlinDireita)
                         .tituloPelosFiltros([k](const ValoresFiltro& v) { return TituloMes(Mes(v, k)).section(QLatin1Char('/'), 0, 0); })
                  << ColunaConsulta::numero(S("Ano"), Nome(2 * k + 2)).sobTitulo(S("Demanda")).tituloAlinhado(AlinEsquerda)
                         .tituloPelosFiltros([k](const ValoresFiltro& v) { return QString::number(Mes(v, k).year()); });
    }
    d.colunas << ColunaConsulta::numero({}, Nome(13)).sobTitulo(S("Capacidade")).tituloAlinhado(AlinDireita)
              << ColunaConsulta::numero(S("Total"), Nome(14)).sobTitulo(S("Demanda")).tituloAlinhado(AlinDireita)
              << ColunaConsulta::numero({}, Nome(15)).sobTitulo(S("Diferença")).tituloAlinhado(AlinDireita);
    d.colunasFixas = 1;
    d.ordenaPeloCabecalho = false;
    d.dicaGrade = S("Consultando a ocupação no semestre conforme parâmetros solicitados, selecione os campos de capacidade e "
                    "demanda para consulta. F2-Copia seleção");
    // The headcount (MOD) of each month under that month's pair of columns.
    d.totais.dica = S("F2-Copia seleção");
    d.totais.colunas = {ColunaConsulta::texto(S("MOD por Turno/Mês"), S("Turno"))};
    for (int k = 0; k < 6; ++k)
        d.totais.colunas << ColunaConsulta::numero(S("Mês"), S("MOD%1").arg(k + 1))
                                .tituloPelosFiltros([k](const ValoresFiltro& v) { return TituloMes(Mes(v, k)); })
                                .tituloAlinhado(AlinDireita);
    d.totais.linhas = [this](FormConsulta&) {
        return Linhas(GradeMODSemestre(resultado_), 1, [](int col) { return col == 0 ? S("Turno") : S("MOD%1").arg(col); });
    };
    d.totais.larguras = [](Grade& g, Grade& t) {
        const int primeira = std::max(t.largura(0), g.largura(0));
        t.setLargura(0, primeira);
        g.setLargura(0, primeira);
        for (int k = 1; k <= 6; ++k)
            t.setLargura(k, g.largura(2 * k - 1) + g.largura(2 * k));
    };
    d.minimoExportacao = 3;
    // The report of the semester comes with its own work.
    d.impressaoPendente = true;
    declara(std::move(d));
    txtEntregaInicial = caixa(kMes);
    txtCentroTrabalhoInicial = caixa(S("txtCentroTrabalhoInicial"));
    txtCentroTrabalhoFinal = caixa(S("txtCentroTrabalhoFinal"));
}

} // namespace qor
