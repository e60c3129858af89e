#include "mps/consultas/frmConMPSOcupacao.h"

#include "common/base/Datas.h"
#include "common/base/Numeros.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/Grade.h"
#include "common/quadro/Relatorio.h"
#include "common/ocupacao/frmMovMPSItend.h"
#include "common/ocupacao/frmMovMPSItens.h"
#include "common/ocupacao/frmMovMPSTurnos.h"

#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;


namespace qor {

using namespace semestre;

namespace {

const QString kCentroTrabalhoFinal = u"txtCentroTrabalhoFinal"_s;
const QString kCentroTrabalhoInicial = u"txtCentroTrabalhoInicial"_s;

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
            for (int k = 1; k <= 6; ++k) {
                x.registro.define(S("Mes%1").arg(k), celulas.value(kColunasVisiveis + k - 1));
                x.registro.define(Nome(2 * k), celulas.value(2 * k));
            }
        }
        r << x;
    }
    return r;
}

// A month's cell: k (1 to 6) of the column "Capacidade<k>" or "Demanda<k>"; 0 for the others.
int MesDaColuna(const QString& coluna)
{
    const QString k = coluna.startsWith(S("Capacidade")) ? coluna.mid(10) : coluna.startsWith(S("Demanda")) ? coluna.mid(7) : QString();
    const int n = k.toInt();
    return n >= 1 && n <= 6 ? n : 0;
}

// "Turno 1" ... at column 1 and the six months right-aligned in `largura` from `primeira`, 16 apart.
QVector<CampoRelatorio> CamposMOD(int primeira, int largura)
{
    QVector<CampoRelatorio> c{{S("Turno"), 1}};
    for (int k = 1; k <= 6; ++k)
        c.append({S("MOD%1").arg(k), primeira + 16 * (k - 1), largura});
    return c;
}

} // namespace

FormBase* AbreTurnosDoMes(Contexto& c, const semestre::MesDoSubcentro& m)
{
    DiferencasTurnos d;
    d.nome = S("frmConMPSTurnos");
    d.versao = turnos::VersaoJanelas::Periodo;
    d.ordem = turnos::OrdemMaquinas::Crescente;
    d.somenteLeitura = true;
    d.periodo = [m] { return PeriodoTurnos{m.dataIni, m.dataFim, NumeroDigitado(m.demanda).value_or(0), 0}; };
    return new frmMovMPSTurnos(c, m.subcentro, std::move(d));
}

namespace {

OrigemDemanda OrigemDoMes(const semestre::MesDoSubcentro& m)
{
    OrigemDemanda o;
    o.subcentro = m.subcentro;
    o.filtros = [m] { return m.filtros(); };
    o.captionMenu = frmConMPSOcupacao::tituloMenu();
    o.moveEntregas = false;
    o.nomeItens = S("frmConMPSItens");
    o.nomeEntregas = S("frmConMPSItend");
    o.dicaEntregas = S("Consultando a demanda por entrega conforme parâmetros solicitados. F2-Copia seleção");
    return o;
}

} // namespace

FormBase* AbreItensDoMes(Contexto& c, const semestre::MesDoSubcentro& m) { return new frmMovMPSItens(c, OrigemDoMes(m)); }

FormBase* AbreEntregasDoMes(Contexto& c, const semestre::MesDoSubcentro& m, const QString& produto,
                            const QString& revisao, const QString& descricao)
{
    return new frmMovMPSItend(c, OrigemDoMes(m), produto, revisao, descricao);
}

frmConMPSOcupacao::frmConMPSOcupacao(Contexto& c, QWidget* pai)
    : FormConsulta(c, S("frmConMPSOcupacao"), S("Ocupação no Semestre"), pai)
{
    DefinicaoConsulta d;
    d.semMovimentoListado = [](FormConsulta&) { return true; }; // "Sem movimento" is printed and exported too
    d.filtros = {MesFiltro(kMes, S("Mês inicial"),
                           S("Informe o mês inicial das Entregas a consultar. F2 - Consulta períodos com entregas por Subcentro"))
                     .f2(Fonte::meses(S("Selecione um Centro de Trabalho"), SqlPeriodosComDemanda))};
    d.filtros += FaixaDeCodigos({kCentroTrabalhoInicial, kCentroTrabalhoFinal, S("Centro de Trabalho"), 15,
                                 S("Informe o Código do Centro de Trabalho inicial. F2 - Consulta Centros de Trabalho."),
                                 S("Informe o código do Centro de Trabalho Final. F2 - Consulta Centros de Trabalho."),
                                 S("Centro de Trabalho inicial deverá ser menor que o final"), false,
                                 Fonte::lista(S("Selecione um Centro de Trabalho"), [](Contexto& c) { return SqlCentrosTrabalho(c); }),
                                 {}});
    d.filtros.last().focoAposEnter(S("cmdConsultar"));
    d.linhas = [this](FormConsulta& f) {
        const ValoresFiltro v = f.valores();
        centroIni_ = v[kCentroTrabalhoInicial];
        centroFim_ = v[kCentroTrabalhoFinal];
        resultado_ = ConsultaSemestre(f.ctx(), InicioDoMes(v[kMes]), centroIni_, centroFim_);
        return Linhas(GradeSemestre(resultado_), 2, Nome);
    };
    // Each month's name over its capacity and its year over its demand, drawn as one heading
    // over the pair; the semester's total over its demand.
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
    d.cabecalhoEmPares = {1, 12};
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
    // A month's capacity opens the subcentre's shifts of that month, its demand the items; the
    // semester's columns and the rows without a subcentre open nothing.
    d.detalhe.executa = [this](FormConsulta& f, const Registro& r, const QString& coluna) -> Conferencia {
        const int k = MesDaColuna(coluna);
        if (k == 0)
            return {};
        const semestre::MesDoSubcentro m = MesDaLinha(r.texto(Nome(0)), r.texto(S("Mes%1").arg(k)),
                                                      r.texto(Nome(2 * k)), centroIni_, centroFim_);
        f.abreDetalhe(coluna.startsWith(S("Capacidade")) ? AbreTurnosDoMes(f.ctx(), m) : AbreItensDoMes(f.ctx(), m));
        return {};
    };

    // The report: a block of eight lines per subcentre (its six months, the semester and a
    // blank line) and the grand total's, then the headcount per shift and month.
    RelatorioConsulta& rel = d.relatorio;
    rel.captionMenu = tituloMenu();
    rel.titulo = S("OCUPAÇÃO NO SEMESTRE");
    rel.linhaFiltro = [this](const FormConsulta&) {
        QString l = S("ENTREGA A PARTIR DE: ") + txtEntregaInicial->text();
        Coloca(l, 43, S("CENTRO DE TRABALHO DE : ") + txtCentroTrabalhoInicial->text() + S(" ATÉ ") +
                          txtCentroTrabalhoFinal->text() + QLatin1Char(' '));
        return l;
    };
    rel.titulos = S("SUBCENTRO                                   CAPACIDADE          DEMANDA        DIFERENÇA");
    rel.primeiraLinha = 2;
    rel.reserva = 9; // a block starts a page when fewer than nine lines remain
    rel.linhas = [this](const FormConsulta& f, int linha) -> QStringList {
        const auto celula = [&f, linha](int coluna) { return f.celula(linha, Nome(coluna)); };
        if (celula(1).trimmed().isEmpty())
            return {};
        QStringList l;
        for (int k = 1; k <= 6; ++k) {
            QString t = k == 1 ? celula(0) : QString();
            Coloca(t, 18, TituloMes(resultado_.meses.value(k - 1).inicio));
            Coloca(t, 39, celula(2 * k - 1).rightJustified(16));
            Coloca(t, 56, celula(2 * k).rightJustified(16));
            l << t;
        }
        const QString nome = celula(0).trimmed();
        QString t;
        Coloca(t, 14, nome == S("Total") ? S("TOTAL GERAL ") : S("TOTAL EM ") + nome);
        for (int i = 0; i < 3; ++i)
            Coloca(t, 39 + 17 * i, celula(13 + i).rightJustified(16));
        return l << t << QString();
    };
    declara(std::move(d));
    txtEntregaInicial = caixa(kMes);
    txtCentroTrabalhoInicial = caixa(kCentroTrabalhoInicial);
    txtCentroTrabalhoFinal = caixa(kCentroTrabalhoFinal);
}

void frmConMPSOcupacao::imprime()
{
    imprimeRelatorio(
        plat::Paisagem, [this](Relatorio& r) { imprimeCabecalho(r); },
        [this](Relatorio& r) {
            imprimeLinhas(r);
            // The headcount: three blank lines and the months' headings on a page with five lines
            // free, then each shift on the page it fits.
            r.iniciaLinha(5);
            r.proximaLinha(3);
            for (int i = 0; i < grdConsultaT()->linhas(); ++i) {
                r.iniciaLinha(2);
                r.escreve(1, linhaImpressa(i, i == 0 ? CamposMOD(18, 15) : CamposMOD(23, 10), true));
                r.proximaLinha();
            }
        });
}

} // namespace qor
