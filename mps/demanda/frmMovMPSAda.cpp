/*
 * Explodes the products that have master plan deliveries, chosen by ranges of family, item and
 * application and a limit date, into one row per item reached. The constructor declares the range
 * boxes and two lambdas, one for the report's parameter lines and one for the starting products;
 * FormAnalitica does the rest. Both lambdas read the boxes when they are called, not when the
 * screen is built.
 */
#include "mps/demanda/frmMovMPSAda.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/formas/frmBuscaItem.h"
#include "mps/demanda/TelaAnalitica.h"

#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

namespace qor {

using namespace demanda;

namespace {

// These names tie together the declaration of the boxes, the values read in the lambdas and the
// pointers set at the end of the constructor.
const QString kAplicacaoFinal = u"txtAplicacaoFinal"_s;
const QString kAplicacaoInicial = u"txtAplicacaoInicial"_s;
const QString kCaixaFamiliaFinal = u"txtFamiliaFinal"_s;
const QString kCaixaFamiliaInicial = u"txtFamiliaInicial"_s;
const QString kCaixaProdutoFinal = u"txtProdutoFinal"_s;
const QString kCaixaProdutoInicial = u"txtProdutoInicial"_s;

QString S(const char* t) { return QString::fromUtf8(t); }

} // namespace

frmMovMPSAda::frmMovMPSAda(Contexto& c, QWidget* pai)
    : FormAnalitica(c, S("frmMovMPSAda"), S("Analise de Demanda Analítica do Plano Mestre de Vendas"), pai)
{
    DefinicaoConsulta d;
    // One text serves both ends of the range: %1 becomes "inicial" in the first box and "final" in
    // the second.
    const QString dicaFamilia = S("Informe o Código da Família de Materiais %1. F2 - Consulta Família de Materiais com entregas previstas.");
    d.filtros = FaixaDeCodigos({kCaixaFamiliaInicial, kCaixaFamiliaFinal, S("Família de Materiais"), kLargFamiliaMateriais,
                                dicaFamilia.arg(S("inicial")), dicaFamilia.arg(S("final")),
                                S("O Código da Família inicial deverá ser menor ou igual a final. Verifique e corrija"), true,
                                Fonte::lista(S("Selecione uma Família de Materiais"), SqlFamiliasMateriaisMSV), {}});
    // Unlike the family and application lists, which come from a query, F2 on an item box opens
    // the item search window. Both ends of the range share this source.
    const auto buscaItem = Fonte::propria([](FormConsulta& f, QLineEdit*) { AbreBuscaItem(f.ctx(), &f, true, {{ParMSV, 0}}); });
    d.filtros += FaixaDeCodigos({kCaixaProdutoInicial, kCaixaProdutoFinal, S("Código do Item"), kLargProduto,
                                 S("Informe o Código de Item inicial, para consultar a estrutura do 1º nível informe o mesmo código "
                                   "inicial e final. F2 - Consulta Itens."),
                                 S("Informe o Código de Item final. F2 - Consulta Itens."),
                                 S("Código do Item inicial deverá ser menor que o final. Verifique e corrija"), false, buscaItem, {}});
    d.filtros += FaixaDeCodigos({kAplicacaoInicial, kAplicacaoFinal, S("Aplicação"), kLargAplicacao,
                                 S("Informe o Código da Aplicação inicial. F2 - Consulta Aplicações."),
                                 S("Informe o Código da Aplicação final. F2 - Consulta Aplicações."),
                                 S("O Código da Aplicação inicial deverá ser menor ou igual a final. Verifique e corrija"), false,
                                 Fonte::lista(S("Selecione uma Aplicação"), SqlAplicacoesMSV), {}});
    // The date is the last box declared here, and Enter in it moves the focus to the query button.
    d.filtros += DataFiltro(kDataLimiteAnalitica, S("Data Limite"), S("Informe a data limite para consulta. F2 - Consulta Calendário."),
                            {kMsgDataInvalidaFormato, kMsgDataFinalMenor, true})
                     .focoAposEnter(S("cmdConsultar"));
    VarianteAnalitica v;
    v.menu = S("mnuMovMPSAda");
    v.captionMenu = tituloMenu();
    v.titulo = S("ANALISE DE DEMANDA ANALÍTICA DO PLANO MESTRE DE VENDAS ");
    // Prints two lines: the date, family and product ranges, then the application range, which
    // starts at column 29 to stand under the family range. Longer texts must still fit between the
    // starting columns 1, 29 and 89.
    v.linhasFiltro = [](const FormConsulta& f) {
        const ValoresFiltro x = f.valores();
        QString l1, l2;
        Coloca(l1, 1, S("DATA LIMITE: ") + DataBarras(x[kDataLimiteAnalitica]));
        Coloca(l1, 29, S("FAMÍLIA DE MATERIAIS DE: ") + x[kCaixaFamiliaInicial] + S(" ATÉ ") + x[kCaixaFamiliaFinal] + S(" "));
        Coloca(l1, 89, S("PRODUTO DE: ") + x[kCaixaProdutoInicial] + S(" ATÉ ") + x[kCaixaProdutoFinal] + S(" "));
        Coloca(l2, 29, S("APLICAÇÃO DE: ") + x[kAplicacaoInicial] + S(" ATÉ ") + x[kAplicacaoFinal] + S(" "));
        return QStringList{SemBrancosFim(l1), SemBrancosFim(l2)};
    };
    // Called by a query to supply its starting products. The ranges are written into k, which
    // belongs to the caller, so they remain there after the products have been read.
    v.produtos = [](FormConsulta& f, FiltrosAnalitica& k) {
        const ValoresFiltro x = f.valores();
        // Codes are filled with blanks to the width of their column, so that both ends of a range
        // have the full length when LeProdutosIniciais receives them; all six limits must be set
        // before that call.
        k.familiaIni = Pad(x[kCaixaFamiliaInicial], kLargFamiliaMateriais);
        k.familiaFim = Pad(x[kCaixaFamiliaFinal], kLargFamiliaMateriais);
        k.produtoIni = Pad(x[kCaixaProdutoInicial], kLargProduto);
        k.produtoFim = Pad(x[kCaixaProdutoFinal], kLargProduto);
        k.aplicacaoIni = Pad(x[kAplicacaoInicial], kLargAplicacao);
        k.aplicacaoFim = Pad(x[kAplicacaoFinal], kLargAplicacao);
        return LeProdutosIniciais(f.ctx(), k);
    };
    declaraAnalitica(std::move(d), v);
    // The boxes are looked up by name once declaraAnalitica has declared them. The header gives
    // these pointers no initial value, so they must not be read earlier.
    txtFamiliaInicial = caixa(kCaixaFamiliaInicial);
    txtFamiliaFinal = caixa(kCaixaFamiliaFinal);
    txtProdutoInicial = caixa(kCaixaProdutoInicial);
    txtProdutoFinal = caixa(kCaixaProdutoFinal);
    txtAplicacaoInicial = caixa(kAplicacaoInicial);
    txtAplicacaoFinal = caixa(kAplicacaoFinal);
}

} // namespace qor
