/*
 * Declares the query of ordered products by sales family: filters, columns, row source, totals and
 * printed report all go into one definition that the base form receives at the end. A query turns
 * the typed values into a filter, reads the situation into a member and makes the grid rows from
 * it; the totals grid is filled from that same member, so the rows have to be read first. The
 * report takes its figures from the cells of the two grids. The "detailed by product" box decides
 * the columns, the sorting and the report layout.
 */
#include "mps/consultas/frmMovMPSFai.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/quadro/Registro.h"
#include "mps/consultas/TelaAnaliseMSV.h"

using namespace Qt::Literals::StringLiterals;

namespace qor {

using namespace analisemsv;

namespace {

QString N(const char* t) { return QString::fromUtf8(t); }

const QString kFamiliaInicial = u"txtFamiliaInicial"_s;
const QString kFamiliaFinal = u"txtFamiliaFinal"_s;
const QString kDetalhado = u"chkDetalhado"_s;
const QString kNecessidade = u"chkOpção0"_s;
const QString kProjetado = u"chkOpção1"_s;
const QString kConsumo = u"chkOpçãoEstq0"_s;
const QString kMRP = u"chkOpçãoEstq1"_s;

// The eight quantities: field, headings, and the last report column of each.
struct Quantidade {
    const char* campo;
    const char* titulo;
    const char* subtitulo;
    int fim;
};
// Grid columns, record fields and report positions all follow this table. The report fields are 17
// positions apart, from 36 to 155.
const Quantidade kQuantidades[] = {
    {"Encomendada", "Quantidade", "Encomendada", 36}, {"Entregue", "Quantidade", "Entregue", 53},
    {"Estoque", "Quantidade", "em Estoque", 70},       {"Produzida", "Quantidade", "Produzida", 87},
    {"Atraso", "Em Atraso", "no MSV", 104},            {"AProduzir", "Quantidade", "a Produzir", 121},
    {"Necessaria", "Quantidade", "Necessária", 138},   {"Projetado", "Estoque", "Projetado", 155},
};

FiltroFamilias Filtro(const ValoresFiltro& v)
{
    FiltroFamilias f;
    f.periodo = PeriodoDosFiltros(v);
    // Both ends of the range go through Pad with kLargFamilia, the same width the two boxes are
    // declared with.
    f.familiaInicial = Pad(v[kFamiliaInicial], kLargFamilia);
    f.familiaFinal = Pad(v[kFamiliaFinal], kLargFamilia);
    f.detalhado = v.marcado(kDetalhado);
    f.comNecessidade = v.marcado(kNecessidade);
    f.comProjetado = v.marcado(kProjetado);
    // Only the MRP option is read: when it is not marked the stock is the one available for
    // consumption, which is also how the report words it.
    f.paraMRP = v.marcado(kMRP);
    return f;
}

Registro Valores(Registro r, const QuantidadesFamilia& q, bool detalhado)
{
    // The values must stand in the order of kQuantidades, since the loop pairs them by index:
    // v[6], the needed quantity, goes into the field "Necessaria". A new quantity needs an entry
    // in the table, one here and a higher loop limit.
    const double v[] = {q.encomendada, q.entregue, q.estoque, q.produzida, q.atraso, q.aProduzir, q.necessaria(),
                        q.projetado(detalhado)};
    for (int i = 0; i < 8; ++i)
        r.define(N(kQuantidades[i].campo), v[i]);
    return r;
}

QVector<LinhaCalculada> Linhas(const SituacaoFamilias& s, bool detalhado)
{
    QVector<LinhaCalculada> r;
    for (const LinhaFamilia& l : s.linhas) {
        if (l.tipo == LinhaFamilia::Tipo::Branco) {
            // A blank row carries an empty record, so its family reads as empty; the report relies
            // on this to tell it from the others.
            r << LinhaCalculada();
            continue;
        }
        const GrupoFamilia& g = l.g;
        Registro x{{N("Familia"), g.familia}, {N("DescricaoFamilia"), g.descricaoFamilia}, {N("Produto"), g.produto},
                   {N("Descricao"), g.descricao}};
        r << LinhaCalculada(Valores(std::move(x), g.q, detalhado));
    }
    return r;
}

// The quantities of a report line, from the grid `g` (the result or the totals grid), row `l`.
QString Quantidades(const FormConsulta& f, const Grade& g, int l, QString linha)
{
    QVector<int> fins;
    QStringList textos;
    for (const Quantidade& q : kQuantidades) {
        fins << q.fim;
        // The text is taken from the cell as shown, so paper and screen carry the same figures.
        // The column is found through the result's fields even when `g` is the totals grid, which
        // works because the totals copy the result's columns.
        textos << g.texto(l, f.colunaDe(N(q.campo))).trimmed();
    }
    ColocaQuantidades(linha, fins, textos);
    return linha;
}

// The family of the nearest row above `l` that has one (the family whose heading was printed).
QString FamiliaAcima(const FormConsulta& f, int l)
{
    // Row 2 is the first data row, the same as the report's primeiraLinha. With family A on rows 2
    // to 4, a blank row 5 and B on row 6, the search from row 6 passes the blank one and finds A,
    // so B gets a heading; from row 3 it finds A at once and none is printed.
    for (int k = l - 1; k >= 2; --k)
        if (const QString t = f.celula(k, N("Familia")).trimmed(); !t.isEmpty())
            return t;
    return {};
}

// The delivery dates and the family range (its list from the families with deliveries in
// the dates typed), the selection's boxes and the stock's kind.
void DeclaraFiltros(DefinicaoConsulta& d, const FormConsulta& tela)
{
    d.filtros = DatasDeEntregaExigidas(N("Entrega"));
    d.filtros += FaixaDeCodigos(
        {kFamiliaInicial, kFamiliaFinal, N("Família de Vendas"), kLargFamilia,
         N("Informe a Família de Vendas inicial. F2 - Consulta Famílias de Vendas com entregas no período informado."),
         N("Informe a Família de Vendas Final. F2 - Consulta Famílias de Vendas com entregas no período informado."),
         N("O código da família inicial deverá ser menor ou igual ao final. Verifique e corrija"), true,
         Fonte::lista(N("Selecione uma Família de Vendas"),
                      [&tela](Contexto& c) {
                          // The dates are read when this function runs, not when the filter is
                          // declared, so the list follows what is typed at that moment. It holds a
                          // reference to the form and must not outlive it.
                          return SqlFamiliasComEntregas(c, DataEntrega::Prevista, PeriodoDosFiltros(tela.valores()));
                      }),
         {}});
    // Applies to the filter appended last, so it has to stay after the family range.
    d.filtros.last().focoAposEnter(N("cmdConsultar"));
    d.grupos = {GrupoConsulta::marcas(N("Frame4"), N("Critério de Seleção"),
                                      {{kNecessidade, N("Com Necessidade")}, {kProjetado, N("Com Estoque Projetado")}},
                                      N("Selecione a opção a consultar"))
                    .ocupando(2),
                GrupoConsulta::opcoesDe(N("Frame1"), N("Estoque"),
                                        {{kConsumo, N("Disponível para Consumo"), true}, {kMRP, N("Disponível para MRP")}}, {})
                    .ocupando(2),
                GrupoConsulta::marca(kDetalhado, N("Detalhado por Produto"), {})};
}

// The grid's columns: the product's only when detailed, the quantities under their sub-titles.
void DeclaraColunas(DefinicaoConsulta& d)
{
    const auto detalhado = [](const ValoresFiltro& v) { return v.marcado(kDetalhado); };
    d.colunas = {ColunaConsulta::texto(N("Família"), N("Familia")),
                 ColunaConsulta::texto(N("Produto"), N("Produto")).visivelQuando(detalhado),
                 ColunaConsulta::texto(N("Descrição"), N("Descricao"))};
    for (const Quantidade& q : kQuantidades)
        d.colunas << ColunaQuantidade(q.titulo, q.campo).sobTitulo(N(q.subtitulo));
}

// The printed report: its filter lines, its titles, each row and the grand total.
void DeclaraRelatorio(DefinicaoConsulta& d)
{
    d.relatorio.titulo = N("SITUAÇÃO DOS PRODUTOS ENCOMENDADOS POR FAMÍLIA DE VENDAS");
    d.relatorio.linhasFiltro = [](const FormConsulta& f) {
        const FiltroFamilias k = Filtro(f.valores());
        QString criterio = k.detalhado ? N("DETALHADO POR PRODUTO") : N("RESUMIDO");
        criterio += N("  CRITÉRIO:");
        if (k.comNecessidade)
            criterio += N(" COM NECESSIDADE");
        if (k.comProjetado)
            criterio += N(" COM ESTQ. PROJETADO");
        // Without either box there is no selection and the line says so; with both marked the two
        // texts follow each other.
        if (!k.comNecessidade && !k.comProjetado)
            criterio += N(" TODOS");
        QString primeira = N("ENTREGA DE: ") + DataBarras(k.periodo.inicial) + N(" ATÉ ") + DataBarras(k.periodo.final);
        Coloca(primeira, 40, N("FAMÍLIA DE : ") + k.familiaInicial + N(" ATÉ ") + k.familiaFinal);
        Coloca(primeira, 80, criterio);
        QString segunda;
        // Starts at the same position as the criterion on the first line, so the stock's kind
        // prints right under it.
        Coloca(segunda, 80, N("ESTOQUE :") + (k.paraMRP ? N(" DISPONÍVEL PARA MRP") : N(" DISPONÍVEL PARA CONSUMO")));
        return QStringList{primeira, segunda};
    };
    // The headings end where the figures end. The family title before them takes 20 characters, so
    // "QTD. ENCOMENDADA" fills positions 21 to 36, and 36 is that quantity's last column in
    // kQuantidades. Changing a width here means changing the table too.
    const QString quantidades = N("QTD. ENCOMENDADA    QTD. ENTREGUE     QTD. ESTOQUE   QTD. PRODUZIDA EM ATRASO NO MSV  "
                                  "QTD. A PRODUZIR  QTD. NECESSÁRIA  ESTQ. PROJETADO");
    d.relatorio.titulosDe = [quantidades](const FormConsulta& f) {
        if (f.marcado(kDetalhado))
            return QStringList{N("FAMÍLIA DE VENDAS"), N("  PRODUTO           ") + quantidades};
        return QStringList{N("FAMÍLIA DE VENDAS   ") + quantidades};
    };
    d.relatorio.primeiraLinha = 2;
    d.relatorio.reserva = 4;
    // Per product: the family's heading before its first product, the code (or "Total") with
    // the quantities, then the description; a blank grid row prints two blank lines. Per
    // family: the code with the quantities, then the description.
    d.relatorio.linhas = [](const FormConsulta& f, int l) {
        const Grade& g = *f.grdconsulta();
        const QString familia = f.celula(l, N("Familia")).trimmed();
        QStringList r;
        if (!f.marcado(kDetalhado)) {
            if (familia.isEmpty())
                return r;
            QString segunda;
            Coloca(segunda, 12, f.celula(l, N("Descricao")).left(80));
            return r << SemBrancosFim(Quantidades(f, g, l, familia)) << segunda;
        }
        if (familia.isEmpty() && l + 1 >= g.linhas())
            return r; // the blank row of a result whose groups were all left out
        // The heading is printed only where the family changes. This needs the rows of a family to
        // stand together, one reason why the detailed grid cannot be sorted.
        if (!familia.isEmpty() && familia != FamiliaAcima(f, l)) {
            QString cabeca = familia;
            // The family's description is taken from the record because no grid column shows it;
            // the "Descricao" column belongs to the row itself.
            Coloca(cabeca, 12, f.registro(l).texto(N("DescricaoFamilia")).left(80));
            r << cabeca;
        }
        const QString produto = f.celula(l, N("Produto")).trimmed();
        QString primeira;
        // A total row is recognised by the text in its product cell, here and again for the second
        // line. If that label changes, both tests must follow.
        if (produto.startsWith(N("Total")))
            Coloca(primeira, 1, produto.left(16));
        else if (!produto.isEmpty())
            Coloca(primeira, 2, produto);
        // Without a family the row is a blank one, and its first line stays empty.
        if (!familia.isEmpty())
            primeira = Quantidades(f, g, l, primeira);
        QString segunda;
        // On a total row the second line stays empty and leaves a gap before what follows.
        if (!produto.startsWith(N("Total")))
            Coloca(segunda, 2, f.celula(l, N("Descricao")).left(55));
        return r << SemBrancosFim(primeira) << SemBrancosFim(segunda);
    };
    d.relatorio.reservaFinais = 3;
    d.relatorio.linhasFinais = [](const FormConsulta& f) {
        // The totals grid gets exactly one row, at index 2 as in the result grid. The empty string
        // before it prints as a blank line.
        return QStringList{QString(), SemBrancosFim(Quantidades(f, *f.grdConsultaT(), 2, N("TOTAL GERAL")))};
    };
}

} // namespace

// The screen: its filters, its columns, its rows and totals, its report.
frmMovMPSFai::frmMovMPSFai(Contexto& c, QWidget* pai)
    : FormConsulta(c, u"frmMovMPSFai"_s, N("Situação dos Produtos Encomendados por Família de Vendas"), pai)
{
    resize(1000, 600);
    DefinicaoConsulta d;
    DeclaraFiltros(d, *this);
    DeclaraColunas(d);
    d.linhas = [this](FormConsulta& f) {
        const FiltroFamilias filtro = Filtro(f.valores());
        // Kept in the member because the grid's completion and the totals grid use it after the
        // rows are made; neither reads the data again.
        situacao_ = SituacaoPorFamilia(f.ctx(), filtro);
        return Linhas(situacao_, filtro.detalhado);
    };
    // Groups read but all left out by the selection: no row, the totals at zero, print and
    // export on (the export then finds nothing to write).
    d.completaGrade = [this](FormConsulta&, Grade& g) {
        const bool semGrupos = situacao_.leu && situacao_.linhas.isEmpty();
        // Set on every query, in both cases, so that the higher minimum of an empty selection does
        // not stay on for the next result.
        setMinimoLinhasExportacao(semGrupos ? 4 : 3);
        if (semGrupos) {
            g.setTexto(g.linhas() - 1, 0, QString());
            marcaListou(true);
        }
    };
    // Sorting is for the summary only: in the detailed grid it would tear products away from their
    // family's total and blank row.
    d.ordenaQuando = [](const FormConsulta& f) { return !f.marcado(kDetalhado); };
    d.colunasFixas = 1;
    d.colunaInicial = 2;
    d.colunaElastica = N("Descricao");
    d.minimoExportacao = 3;
    d.dicaGradeDe = [](const FormConsulta& f) {
        return f.marcado(kDetalhado)
                   ? N("Consultando informações conforme parâmetros solicitados. F2-Copia seleção")
                   : N("Consultando informações conforme parâmetros solicitados, selecione a coluna para ordenação. "
                       "F2-Copia seleção");
    };
    d.totais.dica = N("F2-Copia seleção");
    // Copied after the columns are declared and before their titles are changed, so fields and
    // positions match the result grid. Indexes 0, 1 and 2 are family, product and description.
    d.totais.colunas = d.colunas;
    d.totais.colunas[0].titulo = QString();
    d.totais.colunas[1].titulo = N("Total");
    // The word "Total" has to sit in a visible column. When detailed, the product column carries
    // it and this one stays empty; otherwise the product column is hidden and the description
    // takes it over.
    d.totais.colunas[2].tituloPelosFiltros([](const ValoresFiltro& v) { return v.marcado(kDetalhado) ? QString() : N("Total"); })
        .sobTituloPelosFiltros([](const ValoresFiltro& v) { return v.marcado(kDetalhado) ? QString() : N("Total"); });
    d.totais.linhas = [this](FormConsulta& f) {
        // Starts from an empty record, so the row holds quantities only. The projected stock gets
        // the same detailed flag as the rows.
        return QVector<LinhaCalculada>{LinhaCalculada(Valores({}, situacao_.total, f.marcado(kDetalhado)))};
    };

    d.relatorio.captionMenu = tituloMenu();
    DeclaraRelatorio(d);
    declara(std::move(d));
}

} // namespace qor
