#include "mps/posicao/frmMovMPSSep.h"

#include "common/base/TextoOps.h"
#include "common/formas/frmBuscaItem.h"
#include "common/formas/frmGridAll.h"
#include "mps/consultas/TelaAnaliseMSV.h"
#include "mps/posicao/ConsultasPosicao.h"
#include "mps/posicao/TelaPosicao.h"

#include <QLineEdit>

namespace qor {

using namespace posicao;

namespace {

QString N(const char* t) { return QString::fromUtf8(t); }

const QString kProdutoInicial = QStringLiteral("txtProdutoInicial");
const QString kProdutoFinal = QStringLiteral("txtProdutoFinal");
const QString kNaoCadastrado = QStringLiteral("PRODUTO NÃO CADASTRADO");

// The six quantities and where the report's first line of a product prints them.
const char* const kQuantidades[] = {"Encomendada", "Entregue", "Estoque", "Produzida", "Atraso", "AProduzir"};
const int kPosicoes[] = {55, 72, 89, 106, 123, 140};

FiltroCritico Filtro(const ValoresFiltro& v)
{
    return {PeriodoDosFiltros(v), v[kProdutoInicial], v[kProdutoFinal]};
}

QString DicaProduto(const char* ponta)
{
    return N("Informe o código do Produto ") + N(ponta) +
           N(". F2 - Consulta Produtos com entregas no período informado. F3 - Consulta Produtos");
}

ColunaConsulta Quantidade(const char* titulo, const char* campo)
{
    return ColunaConsulta::numero(N(titulo), N(campo)).ordenadaPeloValor();
}

} // namespace

frmMovMPSSep::frmMovMPSSep(Contexto& c, QWidget* pai)
    : FormConsulta(c, QStringLiteral("frmMovMPSSep"), N("Produtos encomendados com Estoque abaixo do Ponto de Ressuprimento"), pai)
{
    DefinicaoConsulta d;
    d.filtros = FaixaDeDatas(N("txtEntregaInicial"), N("txtEntregaFinal"), N("Entrega"),
                             N("Informe a data de Entrega inicial. F2 - Consulta Calendário."),
                             N("Informe a data de Entrega final. F2 - Consulta Calendário."));
    d.filtros += FaixaDeCodigos(
        {kProdutoInicial, kProdutoFinal, N("Produto"), kLargProduto, DicaProduto("inicial"), DicaProduto("final"),
         N("O código do Produto inicial deverá ser menor que o final. Verifique e corrija"), false,
         Fonte::propria([](FormConsulta& f, QLineEdit* e) {
             AbreListaSelecao(f.ctx(), e, N("Selecione um Produto"), SqlProdutosComEntregas(f.ctx(), PeriodoDosFiltros(f.valores())));
         }),
         Fonte::propria([](FormConsulta& f, QLineEdit*) { AbreBuscaItem(f.ctx(), &f, true, {{ParMSV, 0}}); })});
    d.filtros.last().focoAposEnter(N("cmdConsultar"));
    d.sql = [](Contexto& c, const ValoresFiltro& v) { return SqlEstoqueCritico(c, Filtro(v)); };
    d.colunas = {ColunaConsulta::texto(N("Produto"), N("CodigoItem")).texto([](const LinhaConsulta& l) {
                     return SemBrancosFim(l.texto(N("CodigoItem")));
                 }),
                 ColunaConsulta::texto(N("Descrição"), N("Descricao")).texto([](const LinhaConsulta& l) {
                     return l.numero(N("Cadastrado")) == 0 ? kNaoCadastrado : SemBrancosFim(l.texto(N("Descricao")));
                 }),
                 Quantidade("Qtd. Encomendada", "Encomendada"), Quantidade("Qtd. Entregue", "Entregue"),
                 Quantidade("Qtd. em Estoque", "Estoque"), Quantidade("Qtd. Produzida", "Produzida"),
                 Quantidade("Qtd. em Atraso", "Atraso"), Quantidade("Qtd. a Produzir", "AProduzir")};
    d.colunasFixas = 1;
    d.colunaInicial = 1;
    d.colunaElastica = N("Descricao");
    d.semMovimento = false;
    d.completaGrade = [](FormConsulta& f, Grade& g) { SemMovimentoNaColuna(f, g, N("Descricao")); };
    d.dicaGrade = N("Consultando informações conforme parâmetros solicitados, selecione a coluna para ordenação. "
                    "F2-Copia seleção");
    d.relatorio.captionMenu = tituloMenu();
    d.relatorio.titulo = N("PRODUTOS ENCOMENDADOS COM ESTOQUE CRITICO");
    d.relatorio.linhaFiltro = [](const FormConsulta& f) {
        const FiltroCritico k = Filtro(f.valores());
        QString l = analisemsv::TextoPeriodo(N("ENTREGA "), k.periodo);
        Coloca(l, 41, N("PRODUTO DE : ") + k.produtoInicial + N(" ATÉ ") + k.produtoFinal);
        return l;
    };
    d.relatorio.titulos = N("PRODUTO                                               QTD. ENCOMENDADA    QTD. ENTREGUE     "
                            "QTD. ESTOQUE   QTD. PRODUZIDA   QTD. EM ATRASO  QTD. A PRODUZIR");
    // Two lines a product: its code and quantities, then its description.
    d.relatorio.linhas = [](const FormConsulta& f, int l) {
        QString primeira;
        Coloca(primeira, 1, f.celula(l, N("CodigoItem")));
        for (int i = 0; i < 6; ++i)
            ColocaNumero(primeira, kPosicoes[i], 16, f.celula(l, N(kQuantidades[i])));
        QString segunda;
        Coloca(segunda, 17, f.celula(l, N("Descricao")).left(55));
        return QStringList{primeira, segunda};
    };
    declara(std::move(d));
}

} // namespace qor
