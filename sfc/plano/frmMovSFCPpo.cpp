/*
 * Queries the plan order by order, with the material allocations of each operation on request, and
 * prints it. Unlike the windows by subcentre it declares its own filters: ranges of orders, start
 * dates, need dates and applications, plus the status and the allocations box. A query copies them
 * into consultado_, reads the orders in parts and adds the grand totals at the end. The report
 * takes its heading and layout from consultado_ and its rows from the grids, so the two belong
 * together until the next query replaces both.
 */
#include "sfc/plano/frmMovSFCPpo.h"

#include "common/base/TextoOps.h"
#include "common/planejamento/ModEspMPS.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/Grade.h"
#include "common/quadro/Relatorio.h"
#include "platform/Db.h"
#include "platform/Erro.h"
#include "platform/Mensagens.h"
#include "sfc/plano/FormPlano.h"
#include "sfc/plano/RelatorioPlano.h"

#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

namespace qor::sfc {

namespace {

// These names tie the declaration of a filter in the constructor to its reading in filtroPlano;
// both go through the constant, so a rename cannot separate them.
const QString kDataFinal = u"txtDataFinal"_s;
const QString kDataInicial = u"txtDataInicial"_s;
const QString kNecessidadeFinal = u"txtNecessidadeFinal"_s;
const QString kNecessidadeInicial = u"txtNecessidadeInicial"_s;

QString S(const char* t) { return QString::fromUtf8(t); }

// Twelve headings, parallel to kCabecalhoAlocacao, kAlinhamentos and the names of
// ColunasPlanoOrdem. An allocation reuses the order's columns: its item stands under the product,
// its revision under the operation and its sequence under the subcentre.
const QStringList kCabecalho = {S("OP"),        S("ST"),          S("Produto"),     S("Descrição"),
                                S("Quantidade"), S("Operação"),    S("Subcentro"),   S("Data Início"),
                                S("Hora Início"), S("Necessidade"), S("Tempo da Operação"), S("MOD")};
// The second heading row with the allocations.
const QStringList kCabecalhoAlocacao = {{}, {}, S("Item"), S("Descrição"), {}, S("RV"), S("Seq."), {}, {}, {}, {}, {}};
const QVector<int> kAlinhamentos = {AlinEsquerda, AlinEsquerda, AlinEsquerda, AlinEsquerda, AlinDireita, AlinCentro,
                                    AlinEsquerda, AlinCentro,   AlinCentro,   AlinCentro,   AlinDireita, AlinDireita};
// Rows of other kinds align some columns apart: an allocation's revision left and sequence
// right (the second heading row as the allocations), the order's "TOTAL" left.
const QHash<QString, int> kAlinhamentosAlocacao = {{S("Operacao"), AlinEsquerda}, {S("SubCentro"), AlinDireita}};
const QHash<QString, int> kAlinhamentosTotal = {{S("DataNec"), AlinEsquerda}};

// The columns of the result grid (with the allocations' heading row) or of the totals grid.
QVector<ColunaConsulta> Colunas(bool totais)
{
    // Starts from the common columns; the loop that adds the second heading is skipped for the
    // totals grid, as its condition tests totais first.
    QVector<ColunaConsulta> r = ColunasPlano(ColunasPlanoOrdem(), kCabecalho, kAlinhamentos, totais);
    for (int i = 0; !totais && i < r.size(); ++i) {
        r[i].sobTitulo(kCabecalhoAlocacao[i]);
        // The lookup goes by field name, so it touches just the revision and sequence columns; the
        // others keep the alignment given by kAlinhamentos.
        if (kAlinhamentosAlocacao.contains(r[i].campo))
            r[i].tituloAlinhado(kAlinhamentosAlocacao.value(r[i].campo), 1);
    }
    return r;
}

const QString kOpIni = S("txtOPInicial"), kOpFim = S("txtOPFinal");
const QString kAplIni = S("txtAplicaçãoInicial"), kAplFim = S("txtAplicaçãoFinal");
const QString kAlocacao = S("chkAlocacaoFO");

} // namespace

frmMovSFCPpo::frmMovSFCPpo(Contexto& c, QWidget* pai)
    : FormConsulta(c, S("frmMovSFCPpo"), S("Consulta Plano de Produção por Op"), pai)
{
    DefinicaoConsulta d;
    const QString dicaOp = S("Número da Ordem de Produção %1. F2 - Consulta OPs com operações cadastradas.");
    const FonteConsulta ordens = Fonte::lista(S("Selecione uma OP"), [](Contexto& x) { return SqlOrdensComOperacoes(x); });
    FiltroConsulta opIni = FiltroConsulta::texto(kOpIni, S("OP"), kLargOrdem, dicaOp.arg(S("inicial"))).f2(ordens);
    FiltroConsulta opFim =
        FiltroConsulta::texto(kOpFim, {}, kLargOrdem, dicaOp.arg(S("final"))).f2(ordens).valorInicial(kOrdemFinal);
    // Marks both boxes as holding codes, in line with the padding done when they are checked.
    opIni.codigo = opFim.codigo = true;
    // The numbers zero-padded and in order when the filters are checked as a whole.
    opFim.conferida([](FormConsulta& f) -> Conferencia {
        // While a single box is being left nothing is checked or rewritten, so the user can fill
        // the range in any order.
        if (!f.emValidacao())
            return {};
        QLineEdit* a = f.caixa(kOpIni);
        QLineEdit* b = f.caixa(kOpFim);
        // Both ends are brought to the same form before they are compared: as text 9 sorts after
        // 10, while 0009 sorts before 0010. The padded number is also written back to the boxes.
        for (QLineEdit* e : {a, b})
            e->setText(OrdemFaixa(e->text()));
        return ConfereFaixa(a, b, S("Número de OP final deve ser maior ou igual ao inicial"));
    });
    d.filtros = {opIni, opFim};
    MensagensData datas;
    // One message set serves the start dates and the need dates alike.
    datas.finalMenor = kMsgDataFinalMenorPlano;
    d.filtros += FaixaDeDatas(kDataInicial, kDataFinal, S("Data de Início"),
                              S("Data inicial do período de início das operações. F2 - Consulta Calendário."),
                              S("Data final do período de início das operações. F2 - Consulta Calendário."), datas);
    d.filtros += FaixaDeDatas(kNecessidadeInicial, kNecessidadeFinal, S("Necessidade"),
                              S("Informe a data de necessidade da OP inicial. F2 - Consulta Calendário."),
                              S("Informe a data de necessidade da OP final. F2 - Consulta Calendário."), datas);
    const QString dicaApl = S("Código da Aplicação %1. F2 - Consulta Aplicações em OP.");
    d.filtros += FaixaDeCodigos({kAplIni, kAplFim, S("Aplicação"), kLargAplicacao, dicaApl.arg(S("inicial")),
                                 dicaApl.arg(S("final")), S("Aplicação final deve ser maior ou igual ao inicial"), false,
                                 Fonte::lista(S("Selecione uma Aplicação"), [](Contexto& x) { return SqlAplicacoesEmOrdens(x); }),
                                 {}});
    // Applies to the final application, so it has to stay after the last filter is appended; Enter
    // there leads on to the query button.
    d.filtros.last().focoAposEnter(S("cmdConsultar"));
    d.grupos = {GrupoStatusPlano().ocupando(2),
                GrupoConsulta::marca(kAlocacao, S("Alocações da Operação da FO"),
                                     S("Selecione para consultar as alocações para a operação da FO"))};
    d.colunas = Colunas(false);
    // The allocations' heading row only with the allocations.
    d.sobTitulosQuando = [](const ValoresFiltro& v) { return v.marcado(kAlocacao); };
    // The rows are not read here; the function runs when a query is started.
    d.linhasEmPassos = [this](FormConsulta&) { return linhasEmPassos(); };
    d.totais.colunas = Colunas(true);
    // The order count stands in the product column, whose heading the totals leave blank.
    d.totais.colunas[2].tituloEmBranco();
    // The list begins with CodigoItem, where this window's totals keep the order count, and not
    // with SubCentro as in the plans by subcentre.
    GradesPlano(d, totais_, {S("CodigoItem"), S("Descricao"), S("Quantidade"), S("Horas"), S("MOD")});
    declara(std::move(d));
    grdConsultaT()->setObjectName(S("grdconsultaT"));
    setTabOrder(grdconsulta(), grdConsultaT());
}

// Gathers the boxes into one value without changing the window. The order numbers are normalised
// here again, so the result does not rely on the check having rewritten the boxes; the application
// codes get their range form only at this point.
FiltroPlanoOrdem frmMovSFCPpo::filtroPlano() const
{
    const ValoresFiltro v = valores();
    FiltroPlanoOrdem f;
    f.ordemInicial = OrdemFaixa(v.texto(kOpIni));
    f.ordemFinal = OrdemFaixa(v.texto(kOpFim));
    f.dataInicial = v.texto(kDataInicial);
    f.dataFinal = v.texto(kDataFinal);
    f.necessidadeInicial = v.texto(kNecessidadeInicial);
    f.necessidadeFinal = v.texto(kNecessidadeFinal);
    f.aplicacaoInicial = AplicacaoFaixa(v.texto(kAplIni));
    f.aplicacaoFinal = AplicacaoFaixa(v.texto(kAplFim));
    f.status = StatusDoGrupo(*this);
    f.alocacoes = marcado(kAlocacao);
    return f;
}

ParteLinhas frmMovSFCPpo::linhasEmPassos()
{
    // Fixed before anything else, as cabecalho and imprime rely on it matching the rows in the
    // grid.
    consultado_ = filtroPlano();
    // A local copy feeds the reader, so the reading does not depend on the member.
    const FiltroPlanoOrdem f = consultado_;
    // "&Gera Arq." needs a row beyond the heading rows.
    setMinimoLinhasExportacao(f.alocacoes ? 3 : 2);
    // Emptied before the reading starts, since the closing step appends to it.
    totais_.clear();
    // The rows in parts of orders, each part's allocations read with it; the counts come with
    // the rows, the totals once the last came.
    return PlanoEmPassos<LeituraPlanoOrdem, LinhaOrdem>(
        [&](auto saida) { return std::make_unique<LeituraPlanoOrdem>(ctx(), f, std::move(saida)); },
        [](const LinhaOrdem& l) {
            // The kind of row decides the alignment: allocations and order totals bring their own
            // exceptions, any other kind an empty table and so the columns' alignment. The kind is
            // stored with the row for the report.
            return CalculadaComTipo(ColunasPlanoOrdem(), l.celulas, l.tipo,
                                    l.tipo == LinhaOrdem::Alocacao ? kAlinhamentosAlocacao
                                    : l.tipo == LinhaOrdem::Total  ? kAlinhamentosTotal
                                                                   : QHash<QString, int>());
        },
        [this, status = f.status](const LeituraPlanoOrdem& plano) {
            // Runs after the last order has been read, when the counts are complete; the status
            // decides which totals there are.
            for (const QStringList& l : plano.plano().linhasTotais(status))
                totais_ << CalculadaDasCelulas(ColunasPlanoOrdem(), l);
        });
}

// Title, heading lines and line count all come from LinhasRelatorioOrdem for the same kept filter,
// so a heading that varies with the filter still agrees with its count.
void frmMovSFCPpo::cabecalho(Relatorio& r)
{
    r.cabecalhoPadrao(tituloMenu(), LinhasRelatorioOrdem::titulo(consultado_));
    for (const LinhaImpressa& linha : LinhasRelatorioOrdem::cabecalho(consultado_)) {
        // Each line is preceded by its own line feed, so the text does not run into the standard
        // heading.
        r.proximaLinha();
        EscreveTextos(r, linha);
    }
    r.proximaLinha();
    r.linhaHorizontal();
    // Must equal the lines really printed, because the page tests count on from here.
    r.setContador(LinhasRelatorioOrdem::linhasCabecalho(consultado_));
}

// Prints the result grid in landscape, one printed line per row, and lets the grand totals follow
// without asking for a new page first.
void frmMovSFCPpo::imprime()
{
    // Taken from the query and not from the box, which may have been ticked or cleared since; the
    // grid still has the rows of the query.
    const bool alocacoes = consultado_.alocacoes;
    imprimeRelatorio(plat::Paisagem, [this](Relatorio& x) { cabecalho(x); }, [&](Relatorio& r) {
        const Grade& g = *grdconsulta();
        const Grade& t = *grdConsultaT();
        // A single object serves all the rows of the report and is set up with the same choice as
        // the query.
        LinhasRelatorioOrdem linhas(alocacoes);
        // Skips the heading rows: with allocations rows 0 and 1 are headings and the data start at
        // 2, without them at 1. Starting at 1 in both cases would print the second heading as
        // data.
        for (int l = alocacoes ? 2 : 1; l < g.linhas(); ++l) {
            const Registro x = registro(l);
            // Two lines must be free before a row is written, otherwise it goes to the next page
            // under a new heading.
            PaginaSeFaltar(r, 2);
            // The stored kind selects the layout, and the cells are fetched by name, so the
            // printed line does not depend on the grid's column positions.
            EscreveTextos(r, linhas.linha(static_cast<LinhaOrdem::Tipo>(x.numero(S("Tipo"))),
                                          [&x](const QString& nome) { return x.texto(nome); }));
            r.proximaLinha();
        }
        ImprimeTotaisPlano(r, t.linhas(), LinhasRelatorioOrdem::totais(),
                           [&](int l, const QString& nome) { return t.texto(l, colunaDe(nome)); });
    });
}

} // namespace qor::sfc
