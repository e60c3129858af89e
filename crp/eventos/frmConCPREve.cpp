/*
 * Lists the MRP events, planned and firm, with totals above the grid, a drill-down to the item and
 * a printed report. The box values go through Filtro, which serves the SQL statement, the item
 * counts and the report's filter lines alike. Totais fills the summary boxes after counting the
 * rows in the grid, and the report's closing lines copy the text of those boxes. Clicking a cell
 * sends the row and its column to SelecaoDoEvento, which decides whether the product or the
 * component is handed to the next window.
 */
#include "crp/eventos/frmConCPREve.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/formas/frmBuscaItem.h"
#include "common/quadro/Grade.h"

#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

namespace qor {

using namespace crp;

namespace {

const QString kTipoRec0 = u"chkTipoRec0"_s;
const QString kTipoRec1 = u"chkTipoRec1"_s;
// Each of these names serves three times: to declare a summary box, as a key in the result of
// Totais, and to read the box for the report.
const QString kTotalComp = u"txtTotalComp"_s;
const QString kTotalEvF = u"txtTotalEvF"_s;
const QString kTotalEvP = u"txtTotalEvP"_s;
const QString kTotalProd = u"txtTotalProd"_s;

QString N(const char* t) { return QString::fromUtf8(t); }

// Sets the title in the context first, then opens the item search on this form; used as the F3
// source of the product range.
FonteConsulta BuscaItem()
{
    return Fonte::propria([](FormConsulta& f, QLineEdit*) {
        f.ctx().gTituloConsulta = N("Selecione um Código de Item");
        AbreBuscaItem(f.ctx(), &f);
    });
}

// Describes one code range for FaixaDeCodigos. The base name gains "Inicial" and "Final", and
// Filtro must ask for exactly those names.
FaixaCodigos Faixa(const char* nome, const char* rotulo, int largura, const char* dica, const QString& mensagem,
                   bool focoNoFinal, FonteConsulta f2, FonteConsulta f3 = {})
{
    auto d = [dica](const char* qual) { return N(dica).arg(N(qual)); };
    return {N(nome) + N("Inicial"), N(nome) + N("Final"), N(rotulo), largura, d("inicial"), d("final"),
            mensagem, focoNoFinal, std::move(f2), std::move(f3)};
}

// The two hints differ only in their last word: "entrega" gives "Informe a data de entrega
// inicial" and "Informe a data de entrega final".
QVector<FiltroConsulta> Datas(const char* nome, const char* rotulo, const char* dica, const QString& finalMenor)
{
    auto d = [dica](const char* qual) { return N("Informe a data de %1 %2. F2 - Consulta Calendário.").arg(N(dica), N(qual)); };
    return FaixaDeDatas(N(nome) + N("Inicial"), N(nome) + N("Final"), N(rotulo), d("inicial"), d("final"),
                        {kMsgDataInvalidaFormato, finalMenor});
}

// The filter as the statements take it (codes padded to their widths).
FiltrosEventos Filtro(const ValoresFiltro& v)
{
    auto t = [&v](const char* caixa, int largura = 0) {
        const QString s = v[N(caixa)];
        return largura > 0 ? Pad(s, largura) : s;
    };
    // Positional, so the order must follow FiltrosEventos: codes, then the delivery, start and
    // need dates, then the planned and firm ticks. The dates pass unpadded, so an empty one stays
    // empty.
    return {t("txtAplicacaoInicial", 15), t("txtAplicacaoFinal", 15), t("txtProdutoInicial", 16),
            t("txtProdutoFinal", 16), t("txtProcedenciaInicial", 1), t("txtProcedenciaFinal", 1),
            t("txtEntregaInicial"), t("txtEntregaFinal"), t("txtDataInicial"), t("txtDataFinal"),
            t("txtNecessidadeInicial"), t("txtNecessidadeFinal"), v.marcado(kTipoRec0),
            v.marcado(kTipoRec1)};
}

ColunaConsulta Aparada(const char* titulo, const char* campo)
{
    return ColunaConsulta::texto(N(titulo), N(campo)).texto([k = N(campo)](const LinhaConsulta& l) {
        return SemBrancosFim(l.texto(k));
    });
}

// A date of the list ("YYYYMMDD", empty when the calendar lacks the day) as "DD/MM/YYYY", or
// "//"; sorted by the date.
ColunaConsulta Data(const char* titulo, const char* campo, int alinhamento = AlinCentro)
{
    // The text function changes only what is shown; sorting uses the value in the row, where year,
    // month and day already stand in sorting order.
    return ColunaConsulta::texto(N(titulo), N(campo), alinhamento)
        .texto([k = N(campo)](const LinhaConsulta& l) { return DataEvento(l.texto(k).trimmed()); })
        .ordenadaPeloValor();
}

// The planned and firm events listed (all of them, or those up to the grid's cap) and the
// distinct products and components the filter selects.
QHash<QString, QString> Totais(FormConsulta& f)
{
    // The item counts come from the filter and not from the rows, so they stay complete when the
    // grid stops at its cap, while the event counts cover only the rows it holds. They are also
    // read when nothing has been listed.
    const ContagemItens itens = ContaItens(f.ctx(), Filtro(f.valores()));
    int firmes = 0, listadas = 0;
    // Row 0 is passed over. With linhas() at 4 the loop visits rows 1 to 3 and listadas ends at 3;
    // if one of them is "F", the boxes show 2 planned and 1 firm. Whatever is not "F" counts as
    // planned, as in the ST column.
    for (int l = 1; f.listou() && l < f.grdconsulta()->linhas(); ++l, ++listadas)
        firmes += f.registro(l).aparado(N("Processo")) == QLatin1String("F") ? 1 : 0;
    return {{kTotalEvP, FormataTotal(listadas - firmes)},
            {kTotalEvF, FormataTotal(firmes)},
            {kTotalProd, FormataTotal(itens.produtos)},
            {kTotalComp, FormataTotal(itens.componentes)}};
}

// An event row's two report lines, from the cells as the grid shows them.
const QVector<CampoRelatorio> kLinha1{{N("Evento"), 1},        {N("Processo"), 12},      {N("Procedencia"), 14},
                                      {N("Aplicacao"), 17},    {N("Produto"), 33},       {N("DescProduto"), 50},
                                      {N("Entrega"), 109},     {N("DataInicio"), 121},   {N("DataNecessidade"), 133},
                                      {N("DataLimite"), 145}};
// The quantities are 15 wide and end in columns 123, 139 and 155, under the last letters of "QTD.
// BRUTA", "ALOCADA" and "NECESSÁRIA". Moving a field means moving its title too.
const QVector<CampoRelatorio> kLinha2{{N("CodigoItem"), 28},      {N("RevItem"), 45},         {N("Descricao"), 48},
                                      {N("UM"), 104},             {N("Quantidade"), 109, 15}, {N("QtdAlocar"), 125, 15},
                                      {N("QtdNecessidade"), 141, 15}};

} // namespace

// Turns the clicked cell into the selection for the next window. A click on the component's code,
// revision, description or unit selects the component; any other column selects the product. The
// result is empty when the row has no application, product or product description, even if a
// component was clicked.
std::optional<ItemSelecao> frmConCPREve::SelecaoDoEvento(const Registro& r, const QString& coluna)
{
    if (r.aparado(N("Aplicacao")).isEmpty() || r.aparado(N("Produto")).isEmpty() || r.aparado(N("DescProduto")).isEmpty())
        return std::nullopt;
    // These are field names, not titles, and are compared with the column passed in.
    static const QStringList componente{N("CodigoItem"), N("RevItem"), N("Descricao"), N("UM")};
    const bool doComponente = componente.contains(coluna);
    const QString entrega = r.aparado(N("Entrega"));
    const QString limite = r.aparado(N("DataLimite"));
    // A component takes its limit date and falls back on the delivery date when there is none; a
    // product takes the delivery date even if a limit exists.
    const QString data = doComponente && !limite.isEmpty() ? limite : entrega;
    ItemSelecao s;
    s.item = Pad(r.texto(doComponente ? N("CodigoItem") : N("Produto")), 16);
    s.descricao = SemBrancosFim(r.texto(doComponente ? N("Descricao") : N("DescProduto")));
    // Reorders "YYYYMMDD" to "DDMMYYYY": 20240315 becomes 15032024. A text that is not 8
    // characters long, such as an empty date, gives an empty string.
    s.data = data.size() == 8 ? data.mid(6, 2) + data.mid(4, 2) + data.left(4) : QString();
    s.evento = r.aparado(N("Evento"));
    return s;
}

frmConCPREve::frmConCPREve(Contexto& c, QWidget* pai)
    : FormConsulta(c, N("frmConCPREve"), N("Consulta Eventos do MRP"), pai)
{
    resize(1010, 640);
    using K = ColunaConsulta;
    DefinicaoConsulta d;
    d.filtros = FaixaDeCodigos(Faixa("txtAplicacao", "Aplicação", 15, "Informe a Aplicação %1. F2 - Consulta Aplicações.",
                                     kMsgAplicacaoInicialMaior, true,
                                     Fonte::lista(N("Selecione uma Aplicação"), SqlAplicacoesComEventos)));
    d.filtros += FaixaDeCodigos(Faixa("txtProduto", "Produto", 16,
                                      "Informe o Código de Item %1. F2 - Consulta Itens em Eventos do MRP. F3 - Consulta Itens",
                                      kMsgItemInicialMaior, true,
                                      Fonte::lista(N("Selecione um Código de Item "), SqlProdutosComEventos), BuscaItem()));
    d.filtros += FaixaDeCodigos(Faixa("txtProcedencia", "Procedência Evento", 1,
                                      "Informe o código de Procedência do Evento %1, F2- Consulta códigos de Procedência.",
                                      kMsgProcedenciaInicialMaior, false,
                                      Fonte::lista(N("Selecione uma Procedência"), SqlProcedencias)));
    // Three separate date ranges; "txtData" is the start date, between delivery and need.
    d.filtros += Datas("txtEntrega", "Entrega", "entrega", kMsgDataFinalMenorMinuscula);
    d.filtros += Datas("txtData", "Início", "início", kMsgDataFinalMenorMaiuscula);
    d.filtros += Datas("txtNecessidade", "Necessidade", "necessidade", kMsgDataFinalMenorMinuscula);
    d.grupos = {GrupoConsulta::marcas(N("fraEventos"), N("Eventos"),
                                      {{kTipoRec0, N("Planejados"), true}, {kTipoRec1, N("Firmes"), true}},
                                      N("Selecione a opção a consultar"))
                    .aoMenosUma(kMsgUmaOpcao)
                    .ocupando(2)};
    // One row past what the grid takes still comes, so the grid says its capacity is exceeded;
    // the first rows show while the rest are read.
    d.sql = [](Contexto& c, const ValoresFiltro& v) {
        return SqlListaEventos(c, Filtro(v), LeituraEventos::Conjunto, Grade::kLimiteLinhasPadrao);
    };
    d.leituraParcial = true;
    // Titles and fields do not pair by name: the column titled "Produto" shows DescProduto, while
    // the field Produto is under "Cod. Produto". Other code must refer to the field.
    d.colunas = {
        Aparada("Aplicação", "Aplicacao"),
        Aparada("Cod. Produto", "Produto"),
        Aparada("Produto", "DescProduto"),
        Data("Entrega", "Entrega", AlinEsquerda),
        K::texto(N("P.Eve."), N("Procedencia")),
        K::texto(N("Evento"), N("Evento")),
        K::texto(N("ST"), N("Processo")).texto([](const LinhaConsulta& l) {
            // Any state other than "F", a blank one included, shows as "P". The report prints the
            // cells as shown, so it carries the same letter.
            return l.texto(N("Processo")).trimmed() == QLatin1String("F") ? N("F") : N("P");
        }),
        Aparada("Cod. Item", "CodigoItem"),
        K::texto(N("Rv"), N("RevItem")),
        Aparada("Descrição", "Descricao"),
        Aparada("U/M", "UM"),
        K::numero(N("Qtd. Bruta"), N("Quantidade"), 3).ordenadaPeloValor(),
        K::numero(N("Alocada"), N("QtdAlocar"), 3).ordenadaPeloValor(),
        K::numero(N("Necessária"), N("QtdNecessidade"), 3).ordenadaPeloValor(),
        Data("Início", "DataInicio"),
        Data("Necessidade", "DataNecessidade"),
        Data("Limite", "DataLimite"),
        K::texto(N("Lead Time"), N("LeadTime"), AlinDireita),
        K::texto(N("Seq. Montagem"), N("SeqMontagem"), AlinDireita),
    };
    // The fields that code reads back from a row: Processo for Totais, the other eight for
    // SelecaoDoEvento. A new field read there belongs in this list too.
    d.campos = {N("Processo"), N("Aplicacao"), N("Produto"), N("DescProduto"), N("Entrega"), N("Evento"),
                N("CodigoItem"), N("Descricao"), N("DataLimite")};
    d.dicaGrade = N("Selecione o Produto ou o Componente para detalhamento. Selecione a coluna para ordenação. "
                    "F2-Copia seleção");
    // Under the kinds, beside the date filters.
    d.resumo.linhas = {{N("Eventos"), {{kTotalEvP, N("Planejados")}, {kTotalEvF, N("Firmes")}}},
                       {N("Cod. de Itens"), {{kTotalProd, N("Produtos")}, {kTotalComp, N("Componentes")}}}};
    d.resumo.linha = 3;
    // Totais must return one entry for each box declared above, under the same name.
    d.resumo.preenche = Totais;
    d.colunasFixas = 2;
    d.minimoExportacao = 2;
    // this is captured because abreSelecao needs the form itself. When SelecaoDoEvento returns
    // nothing no window opens, and the callback gives the same empty result as after a successful
    // opening.
    d.detalhe.executa = [this](FormConsulta&, const Registro& r, const QString& coluna) -> Conferencia {
        if (const std::optional<ItemSelecao> s = SelecaoDoEvento(r, coluna))
            abreSelecao(*this, N("frmGridSel7"), *s);
        return {};
    };
    d.relatorio.captionMenu = N("2.3.3-. Eventos do MRP");
    d.relatorio.tituloDe = [](const FormConsulta& f) {
        return TituloRelatorioEventos(f.marcado(kTipoRec0), f.marcado(kTipoRec1));
    };
    d.relatorio.linhasFiltro = [](const FormConsulta& f) { return LinhasFiltroRelatorioEventos(Filtro(f.valores())); };
    d.relatorio.titulosDe = [](const FormConsulta&) {
        // Each title is split into two literals that the compiler joins, so the blanks on both
        // sides of the break count towards the print columns.
        return QStringList{N("EVENTO    ST P  APLICAÇÃO       PRODUTO                                                           "
                             "          ENTREGA     INÍCIO      NECESSIDADE LIMITE     "),
                           N("                           CÓDIGO DO ITEM   RV                                                "
                             "         U/M       QTD. BRUTA         ALOCADA      NECESSÁRIA")};
    };
    d.relatorio.contadorCabecalho = 11;
    d.relatorio.reserva = 2;
    d.relatorio.reservaFinais = 3;
    d.relatorio.linhas = [](const FormConsulta& f, int linha) {
        return QStringList{f.linhaImpressa(linha, kLinha1), f.linhaImpressa(linha, kLinha2)};
    };
    d.relatorio.linhasFinais = [](const FormConsulta& f) {
        // The printed totals are the texts already in the boxes and are not counted again, so
        // paper and screen agree. The order is planned, firm, products, components.
        const auto t = [&f](const QString& caixa) { return f.caixa(caixa)->text(); };
        return LinhasFinaisRelatorioEventos({t(kTotalEvP), t(kTotalEvF), t(kTotalProd), t(kTotalComp)});
    };
    // Takes over the finished definition; a setting made on d after this would not reach the form.
    declara(std::move(d));
}

} // namespace qor
