/*
 * Lists production plan events by subcentre, adds total rows to the grid and prints the result.
 * The constructor hands the base form a definition made largely of lambdas: the query lambdas keep
 * the filters of the run in consultados_, and the completion step inserts the totals and keeps the
 * sums in resultado_. The totals grid and the report headings draw on these two members, so they
 * depend on a query having run. Printing walks the finished grid and tells events from total rows
 * by the ST cell, which a total row leaves empty.
 */
#include "crp/plano/frmConCPRPos.h"

#include "common/base/Numeros.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/quadro/Grade.h"
#include "common/quadro/GradeUtil.h"
#include "common/quadro/Relatorio.h"
#include "crp/eventos/ConsultaEventos.h"

#include <QSet>

#include <algorithm>
#include <utility>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace qor {

using namespace crp;

namespace {

// Filtro reads the values by these names; the header spells the two chkTipoRec names again to find
// the tick boxes, so both places must change together.
const QString kTipoRec0 = u"chkTipoRec0"_s;
const QString kTipoRec1 = u"chkTipoRec1"_s;
const QString kDataFinal = u"txtDataFinal"_s;
const QString kDataInicial = u"txtDataInicial"_s;
const QString kSubCentroFinal = u"txtSubCentroFinal"_s;
const QString kSubCentroInicial = u"txtSubCentroInicial"_s;

QString N(const char* t) { return QString::fromUtf8(t); }

// Field keys shared by the columns, the regrouping and the report. kTipo reads the field Processo,
// which the screen heads ST.
const QString kSub = N("SubCentro");
const QString kEvento = N("Evento");
const QString kTipo = N("Processo");
const QString kQtd = N("Quantidade");
const QString kTempo = N("Tempo");

// The values are positional, so their order must follow the fields of FiltrosPlano: dates,
// subcentres, then the planned and firm ticks.
FiltrosPlano Filtro(const ValoresFiltro& v)
{
    return {v[kDataInicial], v[kDataFinal], Pad(v[kSubCentroInicial], 15),
            Pad(v[kSubCentroFinal], 15), v.marcado(kTipoRec0), v.marcado(kTipoRec1)};
}

// A total row: its label, the event count and the quantity and time in the columns' format.
LinhaCalculada Total(const QString& rotulo, const TotalPlano& t)
{
    LinhaCalculada l(Registro{{kQtd, t.quantidade}, {kTempo, t.tempo}});
    l.celulas = {{kSub, rotulo}, {kEvento, NumeroTela(t.eventos, 0)}};
    return l;
}

// The cells of a total row: its label, the event count, the quantity and the time.
QStringList CelulasTotal(const QString& rotulo, const TotalPlano& t)
{
    // Eight entries matched by position to the columns declared in the constructor: label in 0,
    // count in 1, quantity in 5, time in 7. Entry 2 is the ST cell, which imprime needs blank.
    // Moving a column means changing this list too.
    return {rotulo, NumeroTela(t.eventos, 0), QString(), QString(), QString(), NumeroTela(t.quantidade, 2), QString(),
            NumeroTela(t.tempo, 2)};
}

// The events listed, grouped by subcentre: under each subcentre its planned, firm and total
// rows (each only with events), a blank row between subcentres. The rows go in in one step,
// each column then widened once to its widest total.
ResultadoPlano CompletaSubcentros(FormConsulta& f, Grade& g)
{
    QVector<EventoPlano> eventos;
    // Row 0 holds the titles, so data starts at 1. When nothing was listed the loop does not run
    // and the totals come from an empty list.
    for (int l = 1; f.listou() && l < g.linhas(); ++l) {
        const Registro& r = g.registro(l);
        EventoPlano e;
        e.subcentro = r.aparado(kSub);
        e.tipo = r.aparado(kTipo);
        e.quantidade = r.numero(kQtd);
        e.tempo = r.numero(kTempo);
        eventos << e;
    }
    const ResultadoPlano resultado = AgrupaPlano(eventos);
    const QVector<ColunaConsulta>& colunas = f.definicao()->colunas;
    QVector<int> alinhamentos;
    for (const ColunaConsulta& k : colunas)
        alinhamentos << k.alinhamento;
    std::vector<std::pair<int, QStringList>> novas;
    // fim is the row just after the current group, counted in the grid before any insertion: it
    // grows by events only, not by the rows added. Groups of 3 and 2 events give 4 and 6. This
    // needs AgrupaPlano to keep the events in grid order.
    int fim = 1;
    for (int i = 0; i < resultado.grupos.size(); ++i) {
        const GrupoPlano& grupo = resultado.grupos[i];
        fim += static_cast<int>(grupo.eventos.size());
        if (grupo.planejados.eventos > 0)
            novas.push_back({fim, CelulasTotal(N("Tot. Eventos Planejados"), grupo.planejados)});
        if (grupo.firmes.eventos > 0)
            novas.push_back({fim, CelulasTotal(N("Tot. Eventos Firmes"), grupo.firmes)});
        novas.push_back({fim, CelulasTotal(N("Total no Subcentro"), grupo.total)});
        if (i + 1 < resultado.grupos.size())
            novas.push_back({fim, {}});
    }
    // Each distinct text of a column fitted once (a blank after it, as the cells were listed).
    std::vector<QSet<QString>> textos(static_cast<size_t>(colunas.size()));
    // The texts are gathered before novas is moved into the grid. The bound on celulas.size()
    // covers separator rows, which have no cells.
    for (const auto& [linha, celulas] : novas)
        for (int col = 0; col < colunas.size() && col < celulas.size(); ++col)
            if (!celulas[col].isEmpty())
                textos[size_t(col)].insert(celulas[col]);
    g.insereLinhas(std::move(novas), alinhamentos);
    const QFont fonte = g.font();
    for (int col = 0; col < colunas.size(); ++col) {
        int px = 0;
        for (const QString& t : textos[size_t(col)])
            px = std::max(px, PixelsAjuste(g, fonte, g.linhas() - 1, t + QLatin1Char(' ')));
        if (px > 0 && g.twipsDePixels(px) > g.largura(col))
            g.setLargura(col, g.twipsDePixels(px));
    }
    return resultado;
}

// Report lines: an event, and any other row (totals, blank rows).
const QVector<CampoRelatorio> kEventoImpresso{{kEvento, 1}, {kTipo, 12}, {N("CodigoItem"), 15},
                                              {kQtd, 89, 16},   {N("DataIni"), 107}, {kTempo, 119, 16}};
const QVector<CampoRelatorio> kTotalImpresso{{kEvento, 1, 10}, {kQtd, 89, 16}, {kTempo, 119, 16}};

// Works for the rows of either grid. The label starts at 12, past the count in 1 to 10, and is cut
// to 55 characters, so it ends before the quantity field at 89.
QString LinhaTotal(const FormConsulta& f, int linha, bool daSegundaGrade)
{
    QString t = f.linhaImpressa(linha, kTotalImpresso, daSegundaGrade);
    const Grade* g = daSegundaGrade ? f.grdConsultaT() : f.grdconsulta();
    // The label of a total row stands in the subcentre's column (the totals grid has the same columns).
    Coloca(t, 12, g->texto(linha, f.colunaDe(kSub)).left(55));
    return t;
}

} // namespace

frmConCPRPos::frmConCPRPos(Contexto& c, QWidget* pai)
    : FormConsulta(c, N("frmConCPRPos"), N("Consulta Plano de Produção"), pai)
{
    resize(1010, 660);
    using K = ColunaConsulta;
    DefinicaoConsulta d;
    d.filtros = FaixaDeDatas(kDataInicial, kDataFinal, N("Necessidade"),
                             N("Data inicial do período. F2 - Consulta Calendário."),
                             N("Data final do período. F2 - Consulta Calendário."),
                             {kMsgDataInvalidaFormato, kMsgDataFinalMenorMaiuscula});
    d.filtros += FaixaDeCodigos({kSubCentroInicial, kSubCentroFinal, N("Subcentro"), 15,
                                 N("Código do Subcentro Inicial. F2 - Consulta Subcentros."),
                                 N("Código do Subcentro Final. F2 - Consulta Subcentros."), kMsgSubcentroInicialMaior,
                                 false, Fonte::lista(N("Selecione um Subcentro"), SqlSubcentrosPlano)});
    d.grupos = {GrupoConsulta::marcas(N("fraEventos"), N("Eventos"),
                                      {{kTipoRec0, N("Planejados"), true}, {kTipoRec1, N("Firmes"), true}},
                                      N("Selecione a opção a consultar"))
                    .aoMenosUma(kMsgUmaOpcao)
                    .ocupando(2)};
    d.sql = [this](Contexto& c, const ValoresFiltro& v) {
        // The filters are kept as they were when the query was built, so totals and report
        // headings describe the rows shown even if the boxes are edited afterwards.
        consultados_ = Filtro(v);
        return SqlPlanoProducao(c, consultados_, FatorPlano(c));
    };
    // Subcentre by subcentre: the first one shows while the others are read.
    d.sqlEmPartes = [this](Contexto& c, const ValoresFiltro& v) {
        consultados_ = Filtro(v);
        return SqlPlanoProducaoEmPartes(c, consultados_, FatorPlano(c));
    };
    d.leituraParcial = true;
    // Has to run before the total rows below are built, as they read resultado_.
    d.completaGrade = [this](FormConsulta& f, Grade& g) { resultado_ = CompletaSubcentros(f, g); };
    d.colunas = {K::texto(N("Subcentro"), kSub),
                 K::texto(N("Evento"), kEvento),
                 K::texto(N("ST"), kTipo),
                 K::texto(N("Código do Item"), N("CodigoItem")),
                 K::texto(N("Descrição"), N("Descricao")).texto([](const LinhaConsulta& l) {
                     return SemBrancosFim(l.texto(N("Descricao")));
                 }),
                 K::numero(N("Quantidade"), kQtd).ordenadaPeloValor(),
                 K::data(N("Data Início"), N("DataIni")),
                 K::numero(N("Tempo da Operação"), kTempo).ordenadaPeloValor()};
    d.campos = {kSub, kTipo};
    // Sorting by header would tear the inserted total rows away from their events, and the report
    // depends on that row order.
    d.ordenaPeloCabecalho = false;
    d.colunasFixas = 3;
    d.colunaElastica = N("Descricao");
    d.minimoExportacao = 2;
    d.dicaGrade = N("Consultando informações conforme parâmetros solicitados. F2-Copia seleção");
    d.totais.dica = N("F2-Copia seleção");
    d.totais.colunas = d.colunas;
    // The totals grid repeats the columns so its figures match the grid above; columns 1, 5 and 7
    // keep their titles, being the ones that hold a count, quantity or time.
    for (int i : {0, 2, 3, 4, 6})
        d.totais.colunas[i].titulo.clear();
    d.totais.linhas = [this](FormConsulta&) {
        QVector<LinhaCalculada> t;
        // The rows follow the kinds consulted, not the events found: a ticked kind without events
        // still gets its row, unlike in the subcentre totals. One kind gives two rows, both give
        // three.
        if (consultados_.planejados)
            t << Total(N("Tot.Geral Planejados"), resultado_.planejados);
        if (consultados_.firmes)
            t << Total(N("Tot.Geral Firmes"), resultado_.firmes);
        return t << Total(N("Total Geral"), resultado_.total);
    };
    d.relatorio.captionMenu = tituloMenu();
    d.relatorio.tituloDe = [this](const FormConsulta&) { return TituloPlano(consultados_.planejados, consultados_.firmes); };
    d.relatorio.linhaFiltro = [this](const FormConsulta&) {
        QString t = TextoNecessidade(consultados_.dataIni, consultados_.dataFim);
        Coloca(t, 46, N("SUBCENTRO DE: ") + consultados_.subcentroIni + N(" ATÉ ") + consultados_.subcentroFim);
        return t;
    };
    d.relatorio.titulosDe = [](const FormConsulta&) {
        QString a, b;
        Coloca(a, 1, N("SUBCENTRO"));
        Coloca(a, 124, N("TEMPO TOTAL"));
        // The positions follow kEventoImpresso. Titles of numbers end where their field ends:
        // QUANTIDADE takes 95 to 104 and its field 89 to 104; OPERAÇÃO takes 127 to 134 and its
        // field 119 to 134.
        for (const auto& [col, t] : {std::pair{1, "EVENTO"}, {12, "ST"}, {15, "CÓDIGO DO ITEM"}, {95, "QUANTIDADE"},
                                     {107, "NECESSIDADE"}, {127, "OPERAÇÃO"}})
            Coloca(b, col, N(t));
        return QStringList{a, b};
    };
    d.relatorio.contadorCabecalho = 10;
    declara(std::move(d));
}

// Every subcentre opens a page under the subcentre's code; a page ends when fewer than two
// lines remain; the grand totals open a page of their own, each after a blank line.
void frmConCPRPos::imprime()
{
    imprimeRelatorio(plat::Paisagem, [this](Relatorio& r) { imprimeCabecalho(r); }, [this](Relatorio& r) {
        const Grade& g = *grdconsulta();
        QString subcentro;
        // With 60 lines to a page, a counter of 57 goes on and 58 starts a new page.
        auto quebra = [&r] {
            if (r.contador() + 2 >= r.linhasPorPagina())
                r.novaPagina();
        };
        for (int l = 1; l < g.linhas(); ++l) {
            const QString sub = celula(l, kSub).trimmed();
            // Total rows carry a label in the subcentre column; the ST test keeps it from passing
            // for a new subcentre. An event with a blank subcentre stays on the current page.
            // subcentro starts empty, so the first event with a code opens a page.
            if (!celula(l, kTipo).trimmed().isEmpty() && !sub.isEmpty() && sub != subcentro) {
                r.novaPagina();
                r.escreve(1, celula(l, kSub));
                r.proximaLinha();
                subcentro = sub;
            }
            quebra();
            if (!celula(l, kTipo).trimmed().isEmpty()) {
                QString t = linhaImpressa(l, kEventoImpresso);
                Coloca(t, 32, celula(l, N("Descricao")).left(55));
                r.escreve(1, t);
            } else {
                r.escreve(1, LinhaTotal(*this, l, false));
            }
            r.proximaLinha();
        }
        if (r.pagina() > 0)
            r.novaPagina();
        const Grade& t = *grdConsultaT();
        for (int l = 1; l < t.linhas(); ++l) {
            // The blank line and the total use up the two lines that quebra checks for, so the
            // pair is not split across pages.
            quebra();
            r.proximaLinha();
            r.escreve(1, LinhaTotal(*this, l, true));
            r.proximaLinha();
        }
    });
}

} // namespace qor
