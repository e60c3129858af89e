/*
 * Runs two plan windows, by operation and by operation with kanban cards, on one implementation. A
 * constant table supplies names, titles, headings and alignments, and its kanban flag selects the
 * column names, the reader's mode and the report layout. A query freezes the filters, fills the
 * grid in parts and stores the grand totals at the end; printing then works from the two grids and
 * the frozen filters. Each grid row carries its kind in a Tipo field, by which the report chooses
 * how to print it.
 */
#include "sfc/plano/frmMovSFCPos.h"

#include "common/base/TextoOps.h"
#include "common/planejamento/ModEspMPS.h"
#include "common/quadro/Grade.h"
#include "common/quadro/Relatorio.h"
#include "platform/Db.h"
#include "platform/Erro.h"
#include "platform/Mensagens.h"
#include "sfc/plano/PlanoOperacao.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>

namespace qor::sfc {

namespace {

// The literals here hold accented letters in UTF-8, which fromUtf8 decodes whatever the locale.
QString S(const char* t) { return QString::fromUtf8(t); }

} // namespace

// What the plan by operation and its kanban variant differ in (their reports: RelatorioOperacao).
struct VariantePlanoOperacao {
    QString nome, titulo, menu;
    // Passed on to ColunasPlanoOperacao, LeituraPlanoOperacao and RelatorioOperacao; these have to
    // agree on it, as the cells are matched to the names by position.
    bool kanban = false;
    // One entry per name given by ColunasPlanoOperacao for the same flag, in the same order;
    // alinhamentos likewise.
    QStringList cabecalho;
    QVector<int> alinhamentos;
};

namespace {

// Twelve headings and twelve alignments. The initialisers follow the order of the struct's fields.
const VariantePlanoOperacao kPorOperacao = {
    S("frmMovSFCPos"),
    S("Consulta Plano de Produção por Operação"),
    S("3.3.3.2-. Plano de Produção por Operação"),
    false,
    {S("Subcentro"), S("OP"), S("ST"), S("Produto"), S("Descrição"), S("Quantidade"), S("Operação"), S("Data Início"),
     S("Hora Início"), S("Necessidade"), S("Tempo da Operação"), S("MOD")},
    {AlinEsquerda, AlinEsquerda, AlinEsquerda, AlinEsquerda, AlinEsquerda, AlinDireita, AlinCentro, AlinCentro, AlinCentro,
     AlinCentro, AlinDireita, AlinDireita}};

// Fourteen columns: the revision and card columns come after the product, so every column from the
// description on sits two places further right than in the other table.
const VariantePlanoOperacao kKanban = {
    S("frmMovSFCPok"),
    S("Consulta Plano de Produção por Operação - Kanban"),
    S("3.3.3.7-. Plano de Produção por Operação - Kanban"),
    true,
    {S("Subcentro"), S("OP"), S("ST"), S("Produto"), S("Rv."), S("Cartão Kb."), S("Descrição"), S("Quantidade"),
     S("Operação"), S("Data Início"), S("Hora Início"), S("Necessidade"), S("Tempo da Operação"), S("MOD")},
    {AlinEsquerda, AlinEsquerda, AlinEsquerda, AlinEsquerda, AlinEsquerda, AlinEsquerda, AlinEsquerda, AlinDireita,
     AlinCentro, AlinCentro, AlinCentro, AlinCentro, AlinDireita, AlinDireita}};

} // namespace

frmMovSFCPos::frmMovSFCPos(Contexto& c, QWidget* pai) : frmMovSFCPos(c, kPorOperacao, pai) {}

frmMovSFCPok::frmMovSFCPok(Contexto& c, QWidget* pai) : frmMovSFCPos(c, kKanban, pai) {}

// v is kept by reference, so it must outlive the window; both tables are constants that last as
// long as the program.
frmMovSFCPos::frmMovSFCPos(Contexto& c, const VariantePlanoOperacao& v, QWidget* pai)
    : FormPlano(c, v.nome, v.titulo, pai), v_(v)
{
    DefinicaoConsulta d;
    const QStringList& nomes = ColunasPlanoOperacao(v.kanban);
    d.colunas = ColunasPlano(nomes, v.cabecalho, v.alinhamentos, false);
    d.totais.colunas = ColunasPlano(nomes, v.cabecalho, v.alinhamentos, true);
    d.linhasEmPassos = [this](FormConsulta&) { return linhasEmPassos(); };
    // Named rather than indexed, since the positions differ between the variants: Quantidade is
    // column 5 in one and 7 in the other.
    GradesPlano(d, totais_, {S("SubCentro"), S("OP"), S("Quantidade"), S("Horas"), S("MOD")});
    OpcoesPlano o;
    o.semPeriodo = true;
    o.rotuloInicio = S("Data de Início");
    o.dicaDataInicial = S("Data inicial do período de início das operações. F2 - Consulta Calendário.");
    o.dicaDataFinal = S("Data final do período de início das operações. F2 - Consulta Calendário.");
    o.quebraPorSubcentro = true;
    declaraPlano(std::move(d), o);
    grdConsultaT()->setObjectName(S("grdconsultaT"));
    setTabOrder(grdconsulta(), grdConsultaT());
}

// Rows are converted while the reading advances, after this function has returned. The functions
// that run then hold the status by value and the column names by reference, so
// ColunasPlanoOperacao must give a lasting list and not a temporary.
ParteLinhas frmMovSFCPos::linhasEmPassos()
{
    // Keeps the filters before they are read back; heading and report use the same kept set later,
    // even if the boxes have been edited since.
    guardaFiltro();
    const FiltroPlano f = filtroConsultado();
    const QStringList& nomes = ColunasPlanoOperacao(v_.kanban);
    totais_.clear();
    // The rows in parts of subcentres, counting every subcentre's orders and the selection's as
    // they come; the totals once the last came.
    return PlanoEmPassos<LeituraPlanoOperacao, LinhaOperacao>(
        [&](auto saida) { return std::make_unique<LeituraPlanoOperacao>(ctx(), f, v_.kanban, std::move(saida)); },
        [&nomes](const LinhaOperacao& l) { return CalculadaComTipo(nomes, l.celulas, l.tipo); },
        [this, &nomes, status = f.status](const LeituraPlanoOperacao& plano) {
            for (const QStringList& l : plano.plano().linhasTotais(status))
                totais_ << CalculadaDasCelulas(nomes, l);
        });
}

// The title lines come from the variant's layout, so their number may differ between the two
// reports.
void frmMovSFCPos::cabecalho(Relatorio& r)
{
    const FiltroPlano& f = filtroConsultado();
    const RelatorioPlanoOperacao& x = RelatorioOperacao(v_.kanban);
    r.cabecalhoPadrao(v_.menu, x.titulo + x.status(f.status));
    r.proximaLinha();
    r.escreve(1, TextoFiltroData(f));
    r.escreve(55, S("SUBCENTRO DE: ") + f.subcentroInicial + S(" ATÉ ") + f.subcentroFinal);
    // Together with the first step in the loop this leaves one blank line under the filter line.
    r.proximaLinha();
    for (const LinhaImpressa& linha : x.titulos) {
        r.proximaLinha();
        EscreveTextos(r, linha);
    }
    r.proximaLinha();
    r.linhaHorizontal();
    // The count belongs to the layout and must match the lines written above, or the page changes
    // fall in the wrong place.
    r.setContador(x.linhasCabecalho);
}

void frmMovSFCPos::imprime()
{
    const FiltroPlano f = filtroConsultado();
    const RelatorioPlanoOperacao& x = RelatorioOperacao(v_.kanban);
    // Read once for the whole subcentre range instead of once per heading. The keys are looked up
    // trimmed; a code not found prints with an empty description.
    const QHash<QString, QString> descricoes = DescricoesSubcentros(ctx(), f.subcentroInicial, f.subcentroFinal);
    imprimePlano([this](Relatorio& r) { cabecalho(r); }, [&](Relatorio& r, bool quebra) {
        const Grade& g = *grdconsulta();
        const Grade& t = *grdConsultaT();
        const auto linhaSubcentro = [&](const QString& sub) {
            r.escreve(1, sub.trimmed() + S(" - ") + descricoes.value(sub.trimmed()));
            r.proximaLinha();
        };
        QString ultimo;
        for (int l = 1; l < g.linhas(); ++l) {
            const Registro linha = registro(l);
            const CelulaPlano celula = [&linha](const QString& nome) { return linha.texto(nome); };
            // Tipo was stored with the row by CalculadaComTipo when the grid was filled.
            const auto tipo = static_cast<LinhaOperacao::Tipo>(linha.numero(S("Tipo")));
            // A subcentre's first order opens its group.
            const QString sub = celula(S("SubCentro"));
            // For order rows of subcentres 10, 10 and 20 with a total in between, headings are
            // printed before the first and before the 20.
            const bool novo = tipo == LinhaOperacao::Ordem && !sub.trimmed().isEmpty() && sub != ultimo;
            if (quebra && novo) {
                r.novaPagina();
                linhaSubcentro(sub);
                ultimo = sub;
            }
            // Comes after the page change of a new subcentre but before the heading printed
            // without one, so that heading moves to the next page together with its first row.
            PaginaSeFaltar(r, x.reserva);
            if (!quebra && novo) {
                linhaSubcentro(sub);
                ultimo = sub;
            }
            // One grid row may give several printed lines, depending on its kind; x.reserva is the
            // room asked for beforehand.
            for (const LinhaImpressa& textos : x.linhas(tipo, celula)) {
                EscreveTextos(r, textos);
                r.proximaLinha();
            }
        }
        // Sets the grand totals apart from the last subcentre when each has its own pages.
        if (quebra)
            r.novaPagina();
        ImprimeTotaisPlano(r, t.linhas(), x.total, [&](int l, const QString& nome) { return t.texto(l, colunaDe(nome)); });
    });
}

} // namespace qor::sfc
