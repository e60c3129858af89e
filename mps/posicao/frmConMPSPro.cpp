/*
 * Declares a query window over one year of production and shipment quantities, with its filters,
 * option groups, grid columns, grand total and printed report. The constructor fills one
 * definition step by step and hands it to the base form, which calls the stored lambdas later.
 * When a query runs, the existence check turns the boxes into a filter, reads the data and keeps
 * filter, result and month count in members; the grid rows, the total and the report then work
 * from those members. The Ano or Mensal choice is not kept there: columns and report ask the form
 * for it.
 */
#include "mps/posicao/frmConMPSPro.h"

#include "common/base/Datas.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/formas/frmBuscaItem.h"
#include "common/formas/frmGridAll.h"
#include "common/quadro/Grade.h"
#include "mps/posicao/ConsultasPosicao.h"
#include "mps/posicao/TelaPosicaoAnual.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace qor {

using namespace posicao;

namespace {

// These strings are the keys under which the filters and options are declared, and every later
// lookup goes through them. A key changed in one place only would leave the lookup without its box
// or option.
const QString kAno = u"txtEntregaInicial"_s;
const QString kEmpresaInicial = u"txtEmpresaInicial"_s;
const QString kEmpresaFinal = u"txtEmpresaFinal"_s;
const QString kFamiliaInicial = u"txtFamiliaInicial"_s;
const QString kFamiliaFinal = u"txtFamiliaFinal"_s;
const QString kProdutoInicial = u"txtProdutoInicial"_s;
const QString kProdutoFinal = u"txtProdutoFinal"_s;
const QString kVendas = u"OptTipoFamilia0"_s;
const QString kMateriais = u"OptTipoFamilia1"_s;
const QString kResumoFamilia = u"optResumo0"_s;
const QString kResumoProduto = u"optResumo1"_s;
const QString kResumoAmbos = u"optResumo2"_s;
const QString kExpedido = u"chkOpção0"_s;
const QString kProduzido = u"chkOpção1"_s;
const QString kAnual = u"optOpçãoEmp0"_s;
const QString kMensal = u"optOpçãoEmp1"_s;
ResumoAnual Resumo(const ValoresFiltro& v)
{
    // The three options exclude each other, so testing two is enough: with neither Família nor
    // Produto marked, the answer is FamiliaProduto, which is also the option marked when the
    // window opens.
    if (v.marcado(kResumoFamilia))
        return ResumoAnual::Familia;
    return v.marcado(kResumoProduto) ? ResumoAnual::Produto : ResumoAnual::FamiliaProduto;
}

FiltroAnual Filtro(const ValoresFiltro& v)
{
    // A snapshot of the boxes in the form the reading functions take. Codes are padded to their
    // fixed widths, both ends of a range alike, so that they compare as fixed-width text; the year
    // is only trimmed, its box having been normalised by its own check.
    FiltroAnual f;
    f.ano = v[kAno].trimmed();
    f.empresaInicial = Pad(v[kEmpresaInicial], kLargEmpresa);
    f.empresaFinal = Pad(v[kEmpresaFinal], kLargEmpresa);
    // Only the materials option is tested; whatever else is marked counts as sales families, the
    // same rule the F2 lists for year and family follow.
    f.tipo = v.marcado(kMateriais) ? TipoFamilia::Materiais : TipoFamilia::Vendas;
    f.familiaInicial = Pad(v[kFamiliaInicial], kLargFamilia);
    f.familiaFinal = Pad(v[kFamiliaFinal], kLargFamilia);
    f.produtoInicial = Pad(v[kProdutoInicial], kLargProduto);
    f.produtoFinal = Pad(v[kProdutoFinal], kLargProduto);
    f.resumo = Resumo(v);
    f.expedido = v.marcado(kExpedido);
    f.produzido = v.marcado(kProduzido);
    return f;
}

// The quantity label of the second heading row.
QString Rotulo(const ValoresFiltro& v)
{
    // Both boxes ticked means the balance, so this test must come before the single ones. Expedido
    // alone gives "Qtde. Exp."; what is left falls to "Qtde. Pro.", which relies on the Detalhe
    // group demanding at least one box.
    if (v.marcado(kExpedido) && v.marcado(kProduzido))
        return u"Saldo Prod."_s;
    return v.marcado(kExpedido) ? u"Qtde. Exp."_s : u"Qtde. Pro."_s;
}

// The hints of the summary options name the quantity the detail boxes choose; with neither box
// ticked they stay as they were.
void DicasDoResumo(FormConsulta& f)
{
    const bool expedido = f.marcado(kExpedido), produzido = f.marcado(kProduzido);
    if (!expedido && !produzido)
        return;
    const QString quantidade = expedido && produzido ? u"Produção/Expedição"_s : expedido ? u"Expedição"_s : u"Produção"_s;
    // The first half of each pair is a reference to a namespace constant, which outlives the loop,
    // so no key is copied. With only Expedido ticked, the first entry yields the hint "Expedição
    // resumida por Família.".
    const std::pair<const QString&, QString> niveis[] = {
        {kResumoFamilia, u"Família."_s}, {kResumoProduto, u"Produto."_s}, {kResumoAmbos, u"Família/Produto."_s}};
    for (const auto& [opcao, nivel] : niveis)
        if (QAbstractButton* b = f.marca(opcao))
            f.defineDica(b, quantidade + u" resumida por "_s + nivel);
}

// F2 on a family box: the families of the kind chosen.
FonteConsulta Familias()
{
    // The option is read when F2 is pressed, not when the filter is declared, so title and list
    // follow the kind of family marked at that moment.
    return Fonte::propria([](FormConsulta& f, QLineEdit* e) {
        const bool vendas = !f.marcado(kMateriais);
        AbreListaSelecao(f.ctx(), e, vendas ? u"Selecione uma Família de Vendas"_s : u"Selecione uma Família de Materiais"_s,
                         SqlFamiliasDoTipo(vendas ? TipoFamilia::Vendas : TipoFamilia::Materiais));
    });
}

// The year, company, family and product filters.
void DeclaraFiltros(DefinicaoConsulta& d)
{
    d.filtros << FiltroConsulta::texto(kAno, u"Ano"_s, 4, u"Informe o ano a consultar. F2 - Consulta anos."_s)
                     .f2(Fonte::propria([](FormConsulta& f, QLineEdit* e) {
                         // The years offered depend on the kind of family marked, so the same key
                         // can give a different list after the option changes.
                         AbreListaSelecao(f.ctx(), e, u"Selecione um ano a consultar"_s,
                                          SqlAnosProducaoExpedicao(f.marcado(kMateriais) ? TipoFamilia::Materiais
                                                                                         : TipoFamilia::Vendas));
                     }))
                     .conferida([](FormConsulta& f) -> Conferencia {
                         // A blank box and an unreadable year get different messages, so blank is
                         // tested first. An accepted year is written back to the box in the form
                         // AnoDigitado returns, and Filtro later reads that text; without the
                         // write-back the query would run with the year as typed. The empty return
                         // value means accepted.
                         QLineEdit* e = f.caixa(kAno);
                         if (e->text().trimmed().isEmpty())
                             return Recusa{u"Informe o Ano a consultar."_s, e};
                         const QString ano = AnoDigitado(e->text());
                         if (ano.isEmpty())
                             return Recusa{u"Ano inválido, formato incorreto."_s, e};
                         e->setText(ano);
                         return {};
                     });
    // One source serves both company boxes, since the list does not depend on the other filters.
    const FonteConsulta empresas =
        Fonte::lista(u"Selecione um código de Empresa"_s, [](Contexto&) { return SqlEmpresas(); });
    auto faixaEmpresas = FaixaDeCodigos({kEmpresaInicial, kEmpresaFinal, u"Empr."_s, kLargEmpresa,
                                         u"Informe o código da empresa Inicial. F2 - Consulta códigos de Empresas."_s,
                                         u"Informe o código da empresa Final. F2 - Consulta códigos de Empresas."_s,
                                         u"Empresa inicial deve ser menor ou igual a final."_s, false, empresas, {}});
    // The company range starts out filled, from 00 to 99, so a user who leaves it alone gets every
    // two-digit code.
    faixaEmpresas[0].valorInicial(u"00"_s);
    faixaEmpresas[1].valorInicial(u"99"_s);
    d.filtros += faixaEmpresas;
    auto familias = FaixaDeCodigos({kFamiliaInicial, kFamiliaFinal, u"Família de Vendas"_s, kLargFamilia,
                                    u"Informe o Código da Família inicial. F2 - Consulta Famílias."_s,
                                    u"Informe o Código da Família final. F2 - Consulta Famílias."_s,
                                    u"O Código da Família inicial deverá ser menor ou igual a final. Verifique e corrija"_s,
                                    true, Familias(), {}});
    // The family range follows the kind of family: its label names it, the codes typed stay.
    familias[0].objetoRotulo(u"lblFamilia"_s)
        .segueOpcoes({{kVendas, u"Família de Vendas"_s}, {kMateriais, u"Família de Materiais"_s}}, true);
    d.filtros += familias;
    // The search window receives the form rather than the box F2 was pressed in, which is why the
    // second parameter has no name.
    const FonteConsulta buscaItem = Fonte::propria([](FormConsulta& f, QLineEdit*) {
        AbreBuscaItem(f.ctx(), &f, false, {{ParOP, 0}, {ParNF, 0}});
    });
    auto produtos = FaixaDeCodigos({kProdutoInicial, kProdutoFinal, u"Produto"_s, kLargProduto,
                                    u"Informe o Código do Produto inicial. F2 - Consulta Produtos."_s,
                                    u"Informe o Código do Produto final. F2 - Consulta Produtos."_s,
                                    u"O Código do Produto inicial deverá ser menor ou igual a final. Verifique e corrija"_s,
                                    true, buscaItem, {}});
    // Only the closing box of the range sends Enter to the query button, as it is the last filter
    // of the window.
    produtos[1].focoAposEnter(u"cmdConsultar"_s);
    d.filtros += produtos;
}

void DeclaraGrupos(DefinicaoConsulta& d)
{
    // The third value of each option is its opening state. An untouched window therefore asks for
    // sales families, with both details ticked (so the balance), summarised by family and product,
    // with yearly totals only. The opening hints of the Resumo group are written for that same
    // pair of ticks; DicasDoResumo replaces them when a Detalhe box is ticked.
    const QString dicaOpcao = u"Selecione uma opção para consulta."_s;
    d.grupos = {GrupoConsulta::opcoesDe(u"fraFamilia"_s, u"Família"_s,
                                        {{kVendas, u"de Vendas"_s, true}, {kMateriais, u"de Materiais"_s, false}}, dicaOpcao)
                    .ocupando(2)
                    .focoAposClique(kFamiliaInicial),
                GrupoConsulta::marcas(u"fraDetalhe"_s, u"Detalhe"_s,
                                      {{kExpedido, u"Expedido"_s, true}, {kProduzido, u"Produzido"_s, true}},
                                      u"Selecione a opção a consultar"_s)
                    .aoMenosUma(u"Pelo menos uma opção deverá ser escolhida"_s)
                    .aoMarcarUma(DicasDoResumo)
                    .ocupando(2)
                    .sobOAnterior(),
                GrupoConsulta::opcoesDe(u"fraResumo"_s, u"Resumo"_s,
                                        {{kResumoFamilia, u"Familía"_s, false, u"Produção/Expedição resumida por Família."_s},
                                         {kResumoProduto, u"Produto"_s, false, u"Produção/Expedição resumida por Produto."_s},
                                         {kResumoAmbos, u"Família/Produto"_s, true,
                                          u"Produção/Expedição resumida por Família/Produto."_s}},
                                        dicaOpcao)
                    .ocupando(2),
                GrupoConsulta::opcoesDe(u"fraTotal"_s, u"Total"_s, {{kAnual, u"Ano"_s, true}, {kMensal, u"Mensal"_s, false}},
                                        QString())
                    .ocupando(2)
                    .sobOAnterior()};
}

// The columns: the label, the product beside it at "Família/Produto", the months at "Mensal",
// the total and the average.
void DeclaraColunas(DefinicaoConsulta& d)
{
    // Visibility and headings are functions of the filter values, so one set of columns serves all
    // summaries and both layouts; nothing is declared again when an option changes.
    const auto mensal = [](const ValoresFiltro& v) { return v.marcado(kMensal); };
    // One field holds the row's label whatever the summary, so only its heading changes. In the
    // family and product summary the heading stays Família and the second column shows the
    // product.
    d.colunas = {ColunaConsulta::texto(u"Família"_s, kRotulo).tituloPelosFiltros([](const ValoresFiltro& v) {
                     return Resumo(v) == ResumoAnual::Produto ? u"Produto"_s : u"Família"_s;
                 }),
                 ColunaConsulta::texto(u"Produto"_s, kProduto).visivelQuando([](const ValoresFiltro& v) {
                     return Resumo(v) == ResumoAnual::FamiliaProduto;
                 })};
    // The date exists only to give NomeMes a month; its year and day play no part. For m = 3 the
    // column takes the name of March as heading and MesAnual(3) as field.
    for (int m = 1; m <= 12; ++m)
        d.colunas << ColunaConsulta::numero(NomeMes(QDate(2000, m, 1)), MesAnual(m), 0)
                         .tituloAlinhado(AlinEsquerda)
                         .sobTituloPelosFiltros([](const ValoresFiltro& v) { return Rotulo(v); })
                         .visivelQuando(mensal)
                         .semOrdenacao();
    d.colunas << ColunaConsulta::numero(u"Total"_s, kTotal, 0)
                     .sobTituloPelosFiltros([](const ValoresFiltro& v) { return Rotulo(v); })
                     .semOrdenacao()
              << ColunaConsulta::numero(u"Média"_s, kMedia, 0).sobTitulo(u"Mensal"_s).semOrdenacao();
    // The label and product columns were declared without semOrdenacao, so the loop covers them as
    // well. Sorting would part the family subtotals from the product rows they belong to.
    for (ColunaConsulta& col : d.colunas)
        col.ordenavel = false;
    d.ordenaPeloCabecalho = false;
    d.colunasFixas = 2;
    d.minimoExportacao = 3;
    d.dicaGrade = u"Consultando Posição Anual de Produção/Expedição conforme parâmetros solicitados. F2-Copia seleção"_s;
}

} // namespace

// The order of the steps matters in one place: declaraTotais copies the columns, so DeclaraColunas
// must have run before it. The definition is moved into declara at the end and must not be used
// afterwards. The member steps capture this, so their lambdas are valid only as long as the window
// lives.
frmConMPSPro::frmConMPSPro(Contexto& c, QWidget* pai)
    : FormConsulta(c, u"frmConMPSPro"_s, u"Posição Anual de Produção/Expedição"_s, pai)
{
    // The filters and option groups, the rows read, the columns and the grand total, the report.
    DefinicaoConsulta d;
    DeclaraFiltros(d);
    DeclaraGrupos(d);
    declaraLeitura(d);
    DeclaraColunas(d);
    declaraTotais(d);
    declaraRelatorio(d);
    declara(std::move(d));
}

void frmConMPSPro::declaraLeitura(DefinicaoConsulta& d)
{
    // The rows are read once the filters passed: the read that finds them is the existence check.
    d.existencia = {[this](FormConsulta& f) {
                        // The filter is stored first because the next two lines read it. From here
                        // on the window describes the query made, not the boxes, which the user
                        // may change while the result is still displayed.
                        consultado_ = Filtro(f.valores());
                        // The month count depends on the server's date and the year asked. It is
                        // settled once per query, so the rows and the grand total are built with
                        // the same number.
                        mesesMedia_ = MesesMedia(DataServidor(f.ctx()).date(), consultado_.ano);
                        resultado_ = LePosicaoAnual(f.ctx(), consultado_);
                        // False here means no line was read, and the query ends with the message
                        // below, tied to the year box.
                        return !resultado_.linhas.isEmpty();
                    },
                    u"Não existe informação para os parâmetros informados."_s, kAno};
    // Nothing is read again here: the rows are built from what the existence check stored, so that
    // check has to run first.
    d.linhas = [this](FormConsulta&) { return LinhasPosicaoAnual(resultado_, consultado_.resumo, mesesMedia_); };
}

void frmConMPSPro::declaraTotais(DefinicaoConsulta& d)
{
    d.totais.dica = u"F2-Copia seleção"_s;
    // The totals grid scrolls with the result grid.
    d.totais.segueRolagem = true;
    // Starting from a copy keeps both grids alike in fields, visibility and second heading row, so
    // a month hidden above is hidden below. Columns added after this line would be missing from
    // the totals.
    d.totais.colunas = d.colunas;
    d.totais.colunas[0].titulo.clear();
    // The first column also has a heading function, which must go along with the fixed text or it
    // would supply Família or Produto again. The second column has only fixed text.
    d.totais.colunas[0].tituloDe = {};
    d.totais.colunas[1].titulo.clear();
    // The grand total: every quantity read (the family subtotals are not added again).
    d.totais.linhas = [this](FormConsulta&) {
        return QVector<LinhaCalculada>{LinhaTotalGeral(resultado_, mesesMedia_)};
    };
}

void frmConMPSPro::declaraRelatorio(DefinicaoConsulta& d)
{
    d.relatorio.captionMenu = tituloMenu();
    // Title, filter line and summary level come from the stored filter, so the printed heading
    // names the query that produced the rows even if the boxes were edited since.
    d.relatorio.tituloDe = [this](const FormConsulta&) { return TituloRelatorioAnual(consultado_); };
    d.relatorio.linhaFiltro = [this](const FormConsulta&) { return FiltroRelatorioAnual(consultado_); };
    // Headings, rows and total line each ask the form for the Mensal option in the same way, which
    // keeps the three in one layout. A change to one of these calls needs the same change in the
    // other two.
    d.relatorio.titulosDe = [this](const FormConsulta& f) {
        return TitulosRelatorioAnual(f, consultado_.resumo == ResumoAnual::FamiliaProduto, f.marcado(kMensal));
    };
    // Grid rows 0 and 1 are headings, the second one carrying the quantity label, so the data to
    // print starts at row 2.
    d.relatorio.primeiraLinha = 2;
    d.relatorio.reserva = 5;
    // A family subtotal (bold in the grid) prints in bold between two blank lines; "Ano" prints
    // the label, total and average on one line, "Mensal" the months on two.
    d.relatorio.negritoDe = [](const FormConsulta& f, int l) { return f.grdconsulta()->negrito(l, 0); };
    d.relatorio.linhas = [this](const FormConsulta& f, int l) {
        return LinhasRelatorioAnual(f, l, consultado_.resumo == ResumoAnual::FamiliaProduto, f.marcado(kMensal));
    };
    d.relatorio.finaisEmNegrito = true;
    d.relatorio.reservaFinais = 3;
    d.relatorio.linhasFinais = [this](const FormConsulta& f) {
        return TotalRelatorioAnual(f, consultado_.resumo, f.marcado(kMensal));
    };
}

} // namespace qor
