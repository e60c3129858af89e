/*
 * Shows a plan in which each order is followed by its related orders, one level down or one level
 * up depending on the direction given to the constructor. The direction chooses the window's name
 * and title, is passed to the reader and selects the report layout; the grid columns are the same
 * for both. A query keeps the filters, streams the rows with their kind and gathers the grand
 * totals last. Printing reads those grids back, so it needs no second reading of the plan.
 */
#include "sfc/plano/frmMovSFCPox.h"

#include "common/quadro/Grade.h"
#include "common/quadro/GradeUtil.h"
#include "common/quadro/Relatorio.h"
#include "platform/Impressora.h"
#include "sfc/plano/RelatorioPlano.h"

namespace qor::sfc {

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// Ten headings, parallel to kNomes; Colunas addresses both by fixed index, and the cells of each
// plan row arrive in the order of kNomes.
const QStringList kCabecalho = {S("Subcentro"),   S("OP"),          S("ST"),          S("Produto"),
                                S("Descrição"),   S("Quantidade"),  S("Data Início"), S("Hora Início"),
                                S("Necessidade"), S("Tempo da Operação")};
// The grid's columns (field names).
const QStringList kNomes = {S("SubCentro"), S("OP"),      S("ST"),   S("CodigoItem"), S("Descricao"),
                            S("Quantidade"), S("DataIni"), S("Hora"), S("DataNec"),    S("Horas")};
// Index of Descricao in kNomes, handed to LargurasPlano; it has to follow if the columns are
// reordered.
constexpr int kDescricao = 4;

// The result grid's columns, or the totals grid's (headed over the count, quantity and time
// only).
QVector<ColunaConsulta> Colunas(bool totais)
{
    using K = ColunaConsulta;
    // For the totals grid entries 1, 5 and 9 (OP, Quantidade, Tempo da Operação) keep their
    // heading and the others become empty; for the result grid all are kept.
    const auto t = [totais](int i) { return !totais || i == 1 || i == 5 || i == 9 ? kCabecalho[i] : QString(); };
    return {K::texto(t(0), kNomes[0]), K::texto(t(1), kNomes[1]),   K::texto(t(2), kNomes[2]),
            K::texto(t(3), kNomes[3]), K::texto(t(4), kNomes[4]),   K::numero(t(5), kNomes[5]),
            K::data(t(6), kNomes[6]),  K::texto(t(7), kNomes[7], AlinCentro), K::data(t(8), kNomes[8]),
            K::numero(t(9), kNomes[9])};
}

// What differs between the two reports: the menu entry, the title, the columns of the
// quantity, dates and time, and the column titles (words at their columns).
struct FormaRelatorio {
    // Kept as plain literals and decoded by S where they are used, as are the words in titulos.
    const char* menu;
    const char* titulo;
    LayoutPlano ordem, total;
    QVector<QPair<int, const char*>> titulos;
};

// The layouts are built on the first call and then shared by every window, so the reference
// returned stays valid.
const FormaRelatorio& Forma(SentidoExplosao s)
{
    // Figures end on a common column: the quantity at 104 with width 13 and its total at 101 with
    // width 16 both end at 116, as does the title of ten letters at 107. The hours end at 155 in
    // the same way. Move a field only together with its total and its title.
    static const FormaRelatorio explodido{
        "3.3.3.3-. Plano de Produção Explodido",
        "PLANO DE PRODUÇÃO EXPLODIDO",
        {{S("OP"), 1}, {S("ST"), 12}, {S("CodigoItem"), 15}, {S("Descricao"), 32, 0, 55}, {S("Quantidade"), 104, 13},
         {S("DataIni"), 118}, {S("Hora"), 129}, {S("DataNec"), 135}, {S("Horas"), 146, 10}},
        {{S("OP"), 1, 10}, {S("SubCentro"), 12, 0, 55}, {S("Quantidade"), 101, 16}, {S("Horas"), 140, 16}},
        {{107, "QUANTIDADE"}, {120, "DT/HH"}, {126, "INÍCIO"}, {134, "NECESSIDADE"}, {148, "OPERAÇÃO"}}};
    // Quantity and dates stand three columns further left than in the exploded layout, the
    // quantity ending at 113; the hours still end at 155, in a field of 13 for the orders.
    static const FormaRelatorio implodido{
        "3.3.3.6-. Plano de Produção Implodido",
        "PLANO DE PRODUÇÃO IMPLODIDO",
        {{S("OP"), 1}, {S("ST"), 12}, {S("CodigoItem"), 15}, {S("Descricao"), 32, 0, 55}, {S("Quantidade"), 101, 13},
         {S("DataIni"), 115}, {S("Hora"), 126}, {S("DataNec"), 132}, {S("Horas"), 143, 13}},
        {{S("OP"), 1, 10}, {S("SubCentro"), 12, 0, 55}, {S("Quantidade"), 98, 16}, {S("Horas"), 140, 16}},
        {{104, "QUANTIDADE"}, {117, "DT/HH"}, {123, "INÍCIO"}, {131, "NECESSIDADE"}, {148, "OPERAÇÃO"}}};
    return s == SentidoExplosao::Explodido ? explodido : implodido;
}

} // namespace

frmMovSFCPox::frmMovSFCPox(Contexto& c, QWidget* pai) : frmMovSFCPox(c, SentidoExplosao::Explodido, pai) {}

// The base class gets the name and title from the parameter s because sentido_ is not yet set
// while the base is being constructed.
frmMovSFCPox::frmMovSFCPox(Contexto& c, SentidoExplosao s, QWidget* pai)
    : FormExplosao(c, s == SentidoExplosao::Explodido ? S("frmMovSFCPox") : S("frmMovSFCPoi"),
                   s == SentidoExplosao::Explodido ? S("Consulta Plano de Produção Explodido")
                                                   : S("Consulta Plano de Produção Implodido"),
                   {}, pai),
      sentido_(s)
{
    DefinicaoConsulta d;
    d.colunas = Colunas(false);
    d.linhasEmPassos = [this](FormConsulta&) { return linhas(); };
    d.totais.colunas = Colunas(true);
    // Reads totais_ when called, so it gives the totals only after the last row has come and an
    // empty list before that.
    d.totais.linhas = [this](FormConsulta&) { return totais_; };
    // Column 0 is included although its heading is blank, since the totals carry their text in
    // SubCentro.
    d.totais.larguras = [](Grade& g, Grade& t) { LargurasPlano(g, t, kDescricao, {0, 1, 5, 9}); };
    declaraExplosao(std::move(d));
}

// The reader gets the direction with the filters; each row keeps its kind next to its cells, which
// imprime needs to tell orders from totals.
ParteLinhas frmMovSFCPox::linhas()
{
    guardaFiltro();
    const FiltroPlano f = filtroConsultado();
    // Cleared at the start so that a repeated query does not add its totals to the previous ones.
    totais_.clear();
    // In parts of the subcentre range, the first subcentre's rows at once; the totals once the
    // last came.
    return PlanoEmPassos<LeituraPlanoExplosao, LinhaPlano>(
        [&](MontaExplosao::Saida saida) { return std::make_unique<LeituraPlanoExplosao>(ctx(), f, sentido_, std::move(saida)); },
        [](const LinhaPlano& l) { return CalculadaComTipo(kNomes, l.celulas, l.tipo); },
        [this, status = f.status](const LeituraPlanoExplosao& plano) {
            for (const QStringList& l : plano.plano().linhasTotais(status))
                totais_ << CalculadaDasCelulas(kNomes, l);
        });
}

void frmMovSFCPox::cabecalho(Relatorio& r)
{
    const FormaRelatorio& x = Forma(sentido_);
    // Two title lines. The joined words of the second match the fields below by their spacing:
    // from column 1, ST falls on 12 and PRODUTO on 15, where the layouts print those fields.
    TitulosColunas titulos = {{{1, S("SUBCENTRO")}, {145, S("TEMPO TOTAL")}}, {{1, S("NÚMERO OP  ST PRODUTO/COMPONENTE")}}};
    for (const auto& [coluna, texto] : x.titulos)
        titulos[1].append({coluna, S(texto)});
    CabecalhoExplosao(r, filtroConsultado(), S(x.menu), S(x.titulo), titulos);
}

// Uses the kept filters and the filled grids; row 0 of each is the heading and is skipped.
void frmMovSFCPox::imprime()
{
    imprimeRelatorio(plat::Paisagem, [this](Relatorio& x) { cabecalho(x); }, [&](Relatorio& r) {
        const FormaRelatorio& forma = Forma(sentido_);
        const Grade& g = *grdconsulta();
        const Grade& t = *grdConsultaT();
        // Declared outside the loop so that the subcentre of the earlier rows is still known when
        // the next one is compared.
        QString anterior;
        for (int l = 1; l < g.linhas(); ++l) {
            const Registro x = registro(l);
            const CelulaPlano celula = [&](const QString& nome) { return x.texto(nome); };
            const int tipo = static_cast<int>(x.numero(S("Tipo")));
            // Main and related orders share one layout; any other kind is printed as a total.
            const bool ordem = tipo == LinhaPlano::Ordem || tipo == LinhaPlano::Relacionada;
            GrupoSubcentro(r, celula(S("SubCentro")), ordem, anterior);
            // Asks for two free lines after the subcentre's group has been handled and before the
            // row is written.
            PaginaSeFaltar(r, 2);
            EscreveCampos(r, ordem ? forma.ordem : forma.total, celula);
            r.proximaLinha();
        }
        // The grand totals on a page of their own.
        r.novaPagina();
        // Cells are fetched by column name from the totals grid, whose columns have the same order
        // as the result grid's.
        ImprimeTotaisPlano(r, t.linhas(), forma.total, [&](int l, const QString& nome) { return t.texto(l, colunaDe(nome)); });
    });
}

} // namespace qor::sfc
