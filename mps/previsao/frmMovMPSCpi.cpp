/*
 * Describes a whole query screen as data: the constructor fills one DefinicaoConsulta with
 * filters, option groups, columns, totals and report, and hands it to the base form. When a query
 * runs, the filter values become a FiltroSituacao, SituacaoDosProdutos computes the products, and
 * Valores turns each one into a record keyed by the names in kValores. Grid, totals and report
 * then pick their figures from that record by name, so those names tie the parts together. The
 * callbacks capture nothing and reach the form through their parameter.
 */
#include "mps/previsao/frmMovMPSCpi.h"

#include "common/base/TextoOps.h"
#include "mps/previsao/CamposPrevisao.h"
#include "mps/previsao/PrevisaoVendas.h"

#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

namespace qor {

using namespace previsao;

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

const QString& kInicial = kEntregaInicial;
const QString& kFinal = kEntregaFinal;
// Option names are used twice, once to declare the control and again to read its state with
// marcado, so both uses go through these constants.
const QString kAjustada = u"OptTipoQtd1"_s;
const QString kFirme = u"chkFirme0"_s;
const QString kAFirmar = u"chkFirme1"_s;
const QString kMRP = u"chkOpçãoEstq1"_s;

// The values of a row, by column name, in grid order.
const char* const kValores[] = {"PREVISAO",  "VENDAS",     "DISPONIVEL", "REALIZADAS", "PRODUZIDA",
                                "PRODUCAO",  "PLANEJADAS", "RECEBIDAS",  "COMPRAS",    "PROJETADO"};

// Flattens a computed product into a record: code and description first, then the ten values under
// their kValores names.
Registro Valores(const SituacaoProduto& s)
{
    // Paired with kValores by position only: index 5, "PRODUCAO", takes producaoRealizar and index
    // 8, "COMPRAS", takes comprasRealizar. The loop below is bounded by kValores, so a name added
    // there without a value here would read past the end of v.
    const double v[] = {s.previsao,         s.vendasFirmes, s.disponivel,        s.vendasRealizadas,
                        s.producaoRealizada, s.producaoRealizar, s.planejadas, s.comprasRealizadas,
                        s.comprasRealizar,  s.projetado()};
    Registro r{{S("PRODUTO"), s.produto}, {S("DESCRICAO"), s.descricao}};
    for (size_t i = 0; i < std::size(kValores); ++i)
        r.define(S(kValores[i]), v[i]);
    return r;
}

ColunaConsulta Valor(const char* campo, const char* titulo, const char* subtitulo)
{
    return ColunaConsulta::numero(S(titulo), S(campo)).sobTitulo(S(subtitulo)).ordenadaPeloValor();
}

// A report line of five values right-aligned in 16 at the columns of the report.
QVector<CampoRelatorio> Cinco(int primeiro)
{
    // Columns start 17 apart and are 16 wide, which leaves one blank between them: 72 to 87, 89 to
    // 104, and so on up to 140 to 155. The index reaches primeiro + 4, so with ten names primeiro
    // may be at most 5.
    QVector<CampoRelatorio> r;
    for (int i = 0; i < 5; ++i)
        r.append({S(kValores[primeiro + i]), 72 + 17 * i, 16});
    return r;
}

// A heading line: the texts ending at the columns of the values.
QString Titulos(const QString& primeiro, const QStringList& textos)
{
    // Each text is placed so that its last character falls on the last column of its value, 87 +
    // 17 * i. "VENDAS FIRMES" has 13 characters and i = 1, so it starts at 104 - 13 + 1 = 92 and
    // ends at 104. A text of more than 16 characters would run into the column before it.
    QString l = primeiro;
    for (int i = 0; i < textos.size(); ++i)
        Coloca(l, 87 + 17 * i - static_cast<int>(textos[i].size()) + 1, textos[i]);
    return l;
}

} // namespace

frmMovMPSCpi::frmMovMPSCpi(Contexto& c, QWidget* pai)
    : FormConsulta(c, u"frmMovMPSCpi"_s, u"Situação dos Produtos na Prev. de Vendas"_s, pai)
{
    DefinicaoConsulta d;
    d.filtros = FaixaDeDatas(kInicial, kFinal, S("Data da Entrega"),
                             S("Informe a data de Entrega inicial. F2 - Consulta Calendário."),
                             S("Informe a data de Entrega final. F2 - Consulta Calendário."),
                             MensagensData{S("Data inválida, formato incorreto."), kMsgDataFinalMenor});
    d.filtros += FaixaDeProdutos(S("Produto"),
                                 S("Informe o código do Produto %1. F2 - Consulta Produtos com entregas. F3 - Consulta Itens"),
                                 S("Produto inicial deve ser menor ou igual a final."),
                                 [](Contexto&) { return SqlProdutosDaPrevisao(); });
    // last() is the final product box only because the product range has just been appended; a
    // filter added before this statement would receive the jump to the button instead.
    d.filtros.last().focoAposEnter(u"cmdConsultar"_s);
    // The defaults are original quantity, forecast to be firmed, and stock for consumption. The
    // middle group refuses a state with neither mark ticked, and the report title relies on that.
    d.grupos = {GrupoConsulta::opcoesDe(S("fraTipoQtd"), S("Qtd. Previsão de Vendas"),
                                        {{S("OptTipoQtd0"), S("Original"), true}, {kAjustada, S("Ajustada")}},
                                        S("Selecione a quantidade da previsão de vendas.")),
                GrupoConsulta::marcas(S("fraFirme"), S("Previsão de Vendas"),
                                      {{kFirme, S("Firme"), false}, {kAFirmar, S("A Firmar"), true}},
                                      S("Selecione a previsão de vendas firme e/ou a firmar."))
                    .aoMenosUma(S("Uma das opções deverá ser escolhida."))
                    .sobOAnterior(),
                GrupoConsulta::opcoesDe(S("fraEstoque"), S("Estoque"),
                                        {{S("chkOpçãoEstq0"), S("Disponível para Consumo"), true},
                                         {kMRP, S("Disponível para MRP")}},
                                        S("Selecione o estoque disponível."))};
    d.linhas = [](FormConsulta& f) {
        const ValoresFiltro v = f.valores();
        // Filled by position, with four booleans in a row: adjusted, firm, to be firmed, MRP.
        // Swapping two of them would still compile and silently change the selection.
        FiltroSituacao k{v[kInicial], v[kFinal], v[kProdutoInicial], v[kProdutoFinal], v.marcado(kAjustada),
                         v.marcado(kFirme), v.marcado(kAFirmar), v.marcado(kMRP)};
        QVector<LinhaCalculada> r;
        for (const SituacaoProduto& s : SituacaoDosProdutos(f.ctx(), k))
            r.append(LinhaCalculada(Valores(s)));
        return r;
    };
    d.colunas = {
        ColunaConsulta::texto(S("Produto"), S("PRODUTO")),
        Valor("PREVISAO", "Previsão", "de Vendas"),
        Valor("VENDAS", "Vendas", "Firmes"),
        Valor("DISPONIVEL", "Disponível", "").sobTituloPelosFiltros([](const ValoresFiltro& v) {
            // The subtitle follows the stock option, so the column states which availability its
            // figures are based on.
            return v.marcado(kMRP) ? S("MRP") : S("Consumo");
        }),
        Valor("REALIZADAS", "Vendas", "Realizadas"),
        Valor("PRODUZIDA", "Produção", "Realizada"),
        Valor("PRODUCAO", "Produção", "Realizar"),
        Valor("PLANEJADAS", "Prod./Compras", "Planejadas"),
        Valor("RECEBIDAS", "Compras", "Realizadas"),
        Valor("COMPRAS", "Compras", "a Realizar"),
        Valor("PROJETADO", "Estoque Disp.", "Projetado"),
    };
    d.dicaGrade = S("Consultando informações conforme parâmetros solicitados, selecione a coluna para ordenação. F2-Copia seleção");
    d.minimoExportacao = 3;
    // The product column takes the grid's free width, in both grids.
    d.colunaElastica = S("PRODUTO");
    // The sums of the listed rows under their columns.
    d.totais.dica = S("F2-Copia seleção");
    // Taken once d.colunas is complete, so that the totals line up with the list; columns added to
    // d.colunas after this point would not appear here. Only the first title differs.
    d.totais.colunas = d.colunas;
    d.totais.colunas[0].titulo = S("Total");
    // Adds up each value over the listed rows. The record has no PRODUTO, since a total belongs to
    // no single product.
    d.totais.linhas = [](FormConsulta& f) {
        Registro total;
        for (const char* nome : kValores)
            total.define(S(nome), f.soma(S(nome)));
        return QVector<LinhaCalculada>{LinhaCalculada(total)};
    };
    d.relatorio.captionMenu = tituloMenu();
    d.relatorio.tituloDe = [](const FormConsulta& f) {
        QString l = S("SITUAÇÃO DOS PRODUTOS ENCOMENDADOS");
        const bool firme = f.marcado(kFirme), aFirmar = f.marcado(kAFirmar);
        // The last branch can mean "to be firmed" alone because the group demands at least one
        // mark. The base title is 34 characters long, so 36 leaves one blank; the longest text
        // here has 27 and ends at 62, just before the next part at 64.
        Coloca(l, 36, firme && aFirmar ? S("- PREVISÃO FIRME E A FIRMAR") : firme ? S("- PREVISÃO FIRME") : S("- PREVISÃO A FIRMAR"));
        Coloca(l, 64, f.marcado(kAjustada) ? S("- QTDE. PREVISTA AJUSTADA") : S("- QTDE. PREVISTA ORIGINAL"));
        return l;
    };
    d.relatorio.linhaFiltro = [](const FormConsulta& f) {
        const ValoresFiltro v = f.valores();
        QString l = S("ENTREGA DE: ") + DataBarras(v[kInicial]) + S(" ATÉ ") + DataBarras(v[kFinal]);
        // With two 16-character codes this part takes 12 + 16 + 5 + 16 = 49 characters, columns 41
        // to 89, and so stays clear of the stock text at 93.
        Coloca(l, 41, S("PRODUTO DE: ") + v[kProdutoInicial] + S(" ATÉ ") + v[kProdutoFinal]);
        Coloca(l, 93, S("ESTOQUE :") + (f.marcado(kMRP) ? S(" DISPONÍVEL PARA MRP") : S(" DISPONÍVEL PARA CONSUMO")));
        return l;
    };
    // Two heading lines, matching the two lines of values printed per product: the first five
    // names of kValores, then the other five. The order of the texts must follow kValores.
    d.relatorio.titulosDe = [](const FormConsulta&) {
        return QStringList{Titulos(S("PRODUTO"), {S("PREV. DE VENDAS"), S("VENDAS FIRMES"), S("DISP. PROMESSA"),
                                                  S("VEND.REALIZADAS"), S("PROD. REALIZADA")}),
                           Titulos({}, {S("PROD. A REALIZAR"), S("PROD/CMPR PLAN."), S("CMPR REALIZADAS"),
                                        S("CMPR A REALIZAR"), S("DISP. PROJETADO")})};
    };
    d.relatorio.primeiraLinha = 2;
    d.relatorio.reserva = 3;
    // The product and its description with five values, the other five, a blank line.
    d.relatorio.linhas = [](const FormConsulta& f, int l) {
        // The values are laid out first and the texts written into the free left part. The
        // description is cut to 53 characters, columns 17 to 69, so it cannot reach the first
        // value at 72.
        QString primeira = f.linhaImpressa(l, Cinco(0));
        Coloca(primeira, 1, f.registro(l).texto(S("PRODUTO")));
        Coloca(primeira, 17, f.registro(l).texto(S("DESCRICAO")).left(53));
        return QStringList{SemBrancosFim(primeira), SemBrancosFim(f.linhaImpressa(l, Cinco(5))), QString()};
    };
    d.relatorio.linhasFinais = [](const FormConsulta& f) {
        // Uses the same two Cinco layouts as a product, so each sum prints under its own column,
        // with the label where the description would stand.
        QString primeira = f.linhaImpressa(2, Cinco(0), true);
        Coloca(primeira, 17, S("TOTAL GERAL"));
        return QStringList{SemBrancosFim(primeira), SemBrancosFim(f.linhaImpressa(2, Cinco(5), true))};
    };
    // The definition is moved away here, so everything must be set in d before this call.
    declara(std::move(d));
}

} // namespace qor
