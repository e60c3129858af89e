/*
 * Fills one query definition and hands it to the base form: date and product filters, the
 * statements, the grid and a report with two lines a product. The lambdas take the context and the
 * filter values as arguments when they are called, so they hold nothing from the constructor.
 * Filtro turns those values into the criteria for both statements, for the check on an empty
 * result and for the report's filter line, which keeps the four in step. Record names such as
 * "CodigoItem" and "Descricao" tie the parts together: the columns declare them and the report
 * reads its cells by them.
 */
#include "mps/posicao/frmMovMPSSep.h"

#include "common/base/TextoOps.h"
#include "common/formas/frmBuscaItem.h"
#include "common/formas/frmGridAll.h"
#include "mps/consultas/TelaAnaliseMSV.h"
#include "mps/posicao/ConsultasPosicao.h"

#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

namespace qor {

using namespace posicao;

namespace {

QString N(const char* t) { return QString::fromUtf8(t); }

const QString kProdutoInicial = u"txtProdutoInicial"_s;
const QString kProdutoFinal = u"txtProdutoFinal"_s;
const QString kNaoCadastrado = u"PRODUTO NÃO CADASTRADO"_s;

// The six quantities and where their fields end on the report's first line of a product.
const char* const kQuantidades[] = {"Encomendada", "Entregue", "Estoque", "Produzida", "Atraso", "AProduzir"};
// Parallel to kQuantidades: the second name, "Entregue", ends at position 87. The ends are 17
// apart, so a new quantity needs a name there, an end here and its place in the report's titles.
const QVector<int> kFins = {70, 87, 104, 121, 138, 155};

// The product codes go in as the filter values give them, with no padding here, and the last
// member is left at its default.
FiltroCritico Filtro(const ValoresFiltro& v)
{
    return {PeriodoDosFiltros(v), v[kProdutoInicial], v[kProdutoFinal], {}};
}

QString DicaProduto(const char* ponta)
{
    return N("Informe o código do Produto ") + N(ponta) +
           N(". F2 - Consulta Produtos com entregas no período informado. F3 - Consulta Produtos");
}

} // namespace

frmMovMPSSep::frmMovMPSSep(Contexto& c, QWidget* pai)
    : FormConsulta(c, u"frmMovMPSSep"_s, N("Produtos encomendados com Estoque abaixo do Ponto de Ressuprimento"), pai)
{
    DefinicaoConsulta d;
    d.filtros = FaixaDeDatas(N("txtEntregaInicial"), N("txtEntregaFinal"), N("Entrega"),
                             N("Informe a data de Entrega inicial. F2 - Consulta Calendário."),
                             N("Informe a data de Entrega final. F2 - Consulta Calendário."));
    // F2 offers the products delivered in the period, while F3 opens the general item search,
    // which does not look at the dates.
    d.filtros += FaixaDeCodigos(
        {kProdutoInicial, kProdutoFinal, N("Produto"), kLargProduto, DicaProduto("inicial"), DicaProduto("final"),
         N("O código do Produto inicial deverá ser menor que o final. Verifique e corrija"), false,
         Fonte::propria([](FormConsulta& f, QLineEdit* e) {
             // The dates are read when the list opens, so a period changed just before F2 already
             // counts.
             AbreListaSelecao(f.ctx(), e, N("Selecione um Produto"), SqlProdutosComEntregas(f.ctx(), PeriodoDosFiltros(f.valores())));
         }),
         Fonte::propria([](FormConsulta& f, QLineEdit*) { AbreBuscaItem(f.ctx(), &f, true, {{ParMSV, 0}}); })});
    d.filtros.last().focoAposEnter(N("cmdConsultar"));
    d.sql = [](Contexto& c, const ValoresFiltro& v) { return SqlEstoqueCritico(c, Filtro(v)); };
    // A run of products at a time: the first products show while the others are read.
    d.sqlEmPartes = [](Contexto& c, const ValoresFiltro& v) { return SqlEstoqueCriticoEmPartes(c, Filtro(v)); };
    d.leituraParcial = true;
    // Each name must match a column that the statements return, because the cell is read from the
    // record by it.
    d.colunas = {ColunaConsulta::texto(N("Produto"), N("CodigoItem")).texto([](const LinhaConsulta& l) {
                     return SemBrancosFim(l.texto(N("CodigoItem")));
                 }),
                 ColunaConsulta::texto(N("Descrição"), N("Descricao")).texto([](const LinhaConsulta& l) {
                     // A zero in "Cadastrado" marks a product without a registration; the fixed
                     // text then takes the place of its description.
                     return l.numero(N("Cadastrado")) == 0 ? kNaoCadastrado : SemBrancosFim(l.texto(N("Descricao")));
                 }),
                 ColunaQuantidade("Qtd. Encomendada", "Encomendada"), ColunaQuantidade("Qtd. Entregue", "Entregue"),
                 ColunaQuantidade("Qtd. em Estoque", "Estoque"), ColunaQuantidade("Qtd. Produzida", "Produzida"),
                 ColunaQuantidade("Qtd. em Atraso", "Atraso"), ColunaQuantidade("Qtd. a Produzir", "AProduzir")};
    d.colunasFixas = 1;
    d.colunaInicial = 1;
    d.colunaElastica = N("Descricao");
    d.semMovimento = false;
    // The column is looked up by name, so the text stays under the description even if the columns
    // are reordered.
    d.completaGrade = [](FormConsulta& f, Grade& g) { TextoSemLinhas(f, g, kMsgSemMovimento, f.colunaDe(N("Descricao"))); };
    // Deliveries in the range with no product below its reorder point: "Sem movimento" is a
    // result that prints and exports.
    d.semMovimentoListado = [](FormConsulta& f) { return HaEntregasComDemanda(f.ctx(), Filtro(f.valores())); };
    d.dicaGrade = N("Consultando informações conforme parâmetros solicitados, selecione a coluna para ordenação. "
                    "F2-Copia seleção");
    d.relatorio.captionMenu = tituloMenu();
    d.relatorio.titulo = N("PRODUTOS ENCOMENDADOS COM ESTOQUE CRITICO");
    // The period is written first and the product range is then placed at position 41 of the same
    // line.
    d.relatorio.linhaFiltro = [](const FormConsulta& f) {
        const FiltroCritico k = Filtro(f.valores());
        QString l = analisemsv::TextoPeriodo(N("ENTREGA "), k.periodo);
        Coloca(l, 41, N("PRODUTO DE : ") + k.produtoInicial + N(" ATÉ ") + k.produtoFinal);
        return l;
    };
    // Each quantity title ends where its kFins entry does: "QTD. ENCOMENDADA" at 70, "QTD.
    // ENTREGUE" at 87, "QTD. A PRODUZIR" at 155. Moving one means moving the other.
    d.relatorio.titulos = N("PRODUTO                                               QTD. ENCOMENDADA    QTD. ENTREGUE     "
                            "QTD. ESTOQUE   QTD. PRODUZIDA   QTD. EM ATRASO  QTD. A PRODUZIR");
    // Two lines a product: its code and quantities, then its description. A product starts a
    // new page when the count (9 after the header) plus 2 reaches the lines per page: 25
    // products on a page of 60 lines.
    d.relatorio.reserva = 3;
    d.relatorio.linhas = [](const FormConsulta& f, int l) {
        QString primeira;
        Coloca(primeira, 1, f.celula(l, N("CodigoItem")));
        QStringList quantidades;
        for (const char* q : kQuantidades)
            quantidades << f.celula(l, N(q));
        ColocaQuantidades(primeira, kFins, quantidades);
        QString segunda;
        // At most 55 characters from position 17 on, so the description ends at position 71 at the
        // latest.
        Coloca(segunda, 17, f.celula(l, N("Descricao")).left(55));
        return QStringList{primeira, segunda};
    };
    // The definition is moved away here, so every setting has to be made before this call.
    declara(std::move(d));
}

} // namespace qor
