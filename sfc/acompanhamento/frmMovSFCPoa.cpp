/*
 * Compares planned with realised production at one of three levels of detail and offers charts of
 * the result. A query goes through linhas(), which takes the filters, reads the rows into
 * resultado_, notes their level in nivelConsultado_ and turns them into grid rows. The totals row,
 * the report and both charts then work from that stored result and level, so linhas() has to run
 * before them. The chart button's enabled state doubles as the sign that there is something to
 * chart, and both chart methods test it.
 */
#include "sfc/acompanhamento/frmMovSFCPoa.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/Grade.h"
#include "common/quadro/GradeUtil.h"
#include "sfc/acompanhamento/TextosRelatorio.h"
#include "sfc/acompanhamento/frmConPGraf.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::Literals::StringLiterals;

namespace qor::sfc {

namespace {

const QString kGradeOrdena = u"Consultando informações conforme parâmetros solicitados, selecione a coluna para ordenação. F2-Copia seleção"_s;
const QString kGradeDetalhe = u"Consultando informações conforme parâmetros solicitados, selecione a Aplicação para gráfico detalhado por item. F2-Copia seleção"_s;
const QString kGradeSimples = u"Consultando informações conforme parâmetros solicitados. F2-Copia seleção"_s;

} // namespace

frmMovSFCPoa::frmMovSFCPoa(Contexto& c, QWidget* pai)
    : FormAcompanhamento(c, u"frmMovSFCPoa"_s, u"Acompanhamento da Produção por Aplicação"_s, pai)
{
    DefinicaoConsulta d;
    d.filtros = aplicacoes();
    d.filtros += itensEDatas();
    // The columns of the level asked: the order at level 2, the item at levels 1 and 2.
    using K = ColunaConsulta;
    // Both read the option buttons when called, so the columns follow the choice of the moment;
    // titles, sorting and charts go by nivelConsultado_, the level of the rows already read.
    const auto comOrdem = [this](const ValoresFiltro&) { return tipoResumo() == PorOrdem; };
    const auto comItem = [this](const ValoresFiltro&) { return tipoResumo() != PorAplicacao; };
    // One set serves the grid and the totals row, which keeps each total under its own column.
    const QVector<K> numeros = colunasProducao();
    d.colunas = QVector<K>{K::texto(u"Aplicação"_s, u"Aplicacao"_s),
                           K::texto(u"OP"_s, u"OP"_s).visivelQuando(comOrdem),
                           K::texto(u"Produto"_s, u"Produto"_s).visivelQuando(comItem),
                           K::texto(u"Descrição"_s, u"Descricao"_s)} +
                numeros;
    d.linhas = [this](FormConsulta&) { return linhas(); };
    // Only the summary by application may be sorted; at the other levels a sort could part the
    // detail rows from their subtotal and separator rows.
    d.ordenaQuando = [this](const FormConsulta&) { return nivelConsultado_ == PorAplicacao; };
    d.colunasFixas = 3;
    d.colunaInicial = 3;
    d.dicaGradeDe = [this](const FormConsulta&) {
        return nivelConsultado_ == PorAplicacao ? kGradeOrdena : nivelConsultado_ == PorItem ? kGradeDetalhe : kGradeSimples;
    };
    // The grand total under its columns: "Total Geral" in the second column shown.
    const auto totalEm = [this](int nivel) {
        // By order the label heads OP, by item Produto, and by application, where both are hidden,
        // Descricao; the other columns get an empty title.
        return [this, nivel](const ValoresFiltro&) { return tipoResumo() == nivel ? u"Total Geral"_s : QString(); };
    };
    d.totais.dica = u"F2-Copia seleção"_s;
    d.totais.colunas = QVector<K>{K::texto({}, u"Aplicacao"_s),
                                  K::texto({}, u"OP"_s).visivelQuando(comOrdem).tituloPelosFiltros(totalEm(PorOrdem)),
                                  K::texto({}, u"Produto"_s).visivelQuando(comItem).tituloPelosFiltros(totalEm(PorItem)),
                                  K::texto({}, u"Descricao"_s).tituloPelosFiltros(totalEm(PorAplicacao))} +
                       numeros;
    // Takes the grand totals linhas() left in resultado_; adding up the grid rows instead would
    // count the subtotal rows as well.
    d.totais.linhas = [this](FormConsulta&) { return QVector<LinhaCalculada>{linhaProducao(resultado_.prevista, resultado_.realizada)}; };
    d.minimoExportacao = 2;
    d.relatorio.captionMenu = u"3.3.4.3-. Produção por Aplicação"_s;
    d.relatorio.tituloDe = [this](const FormConsulta&) {
        return LinhaEm({{1, u"ACOMPANHAMENTO DE PRODUÇÃO POR APLICAÇÃO"_s},
                        {53, nivelConsultado_ == PorOrdem  ? u"- DETALHADO POR OP/PRODUTO"_s
                             : nivelConsultado_ == PorItem ? u"- DETALHADO POR PRODUTO"_s
                                                           : u"- RESUMIDO"_s}});
    };
    d.relatorio.linhasFiltro = [this](const FormConsulta&) {
        const FiltroProducaoAplicacao f = filtro();
        return QStringList{
            LinhaEm({{1, u"APLICAÇÃO DE: "_s + f.aplicacaoInicial + u" ATÉ "_s + f.aplicacaoFinal},
                     {58, u"CÓDIGO DO ITEM DE: "_s + f.itemInicial + u" ATÉ "_s + f.itemFinal}}),
            LinhaEm({{1, TextoDatasAcomp(u"DATA DE INÍCIO"_s, f.inicioInicial, f.inicioFinal)},
                     {58, TextoDatasAcomp(u"DATA DE NECESSIDADE"_s, f.necessidadeInicial, f.necessidadeFinal)}})};
    };
    d.relatorio.titulosDe = [this](const FormConsulta&) {
        // The detailed levels give the application a heading line to itself; columns 12 and 23 are
        // those where imprime() places the order and the item.
        if (nivelConsultado_ == PorOrdem)
            return QStringList{u"APLICAÇÃO"_s, TitulosValores({{12, u"OP"_s}, {23, u"PRODUTO"_s}})};
        if (nivelConsultado_ == PorItem)
            return QStringList{u"APLICAÇÃO"_s, TitulosValores({{12, u"PRODUTO"_s}})};
        return QStringList{TitulosValores({{1, u"APLICAÇÃO"_s}})};
    };
    declaraAcompanhamento(std::move(d));
    // The dates only narrow the list: the finished orders are listed without them.
    setProperty("qorDatasOpcionais", true);
    // "Resumo": the level of the rows; a change runs a shown query again.
    optResumo_ = adicionaOpcoes(u"fraResumo"_s, u"Resumo"_s,
                                {u"Aplicação"_s, u"Aplicação/Item"_s, u"Aplicação/OP/Item"_s},
                                {u"Resumido por Aplicação."_s, u"Resumido por Aplicação/Item."_s,
                                 u"Resumido por Aplicação/Item/OP."_s},
                                PorOrdem);
    grdConsultaT()->setObjectName(u"grdconsultaT"_s);
    // The chart button follows the level queried (none for orders), not the data buttons.
    cmdGrafPos_ = adicionaBotao(u"cmdGrafPos"_s, u"Gráfico"_s, QString(), false);
    // Stays off until linhas() finds rows that can be charted.
    cmdGrafPos_->setEnabled(false);
    connect(cmdGrafPos_, &QPushButton::clicked, this, [this] { graficoAplicacoes(); });
    // The column clicked is ignored; graficoItens() itself turns away rows and levels that have no
    // item chart.
    connect(grdconsulta(), &Grade::duploClique, this, [this](int l, int) { graficoItens(l); });
}

int frmMovSFCPoa::tipoResumo() const { return Escolhida(optResumo_, PorOrdem); }

FiltroProducaoAplicacao frmMovSFCPoa::filtro() const
{
    FiltroProducaoAplicacao f;
    std::tie(f.aplicacaoInicial, f.aplicacaoFinal) = faixaAplicacoes();
    // Assigns just the base part of f, so the fields the derived type adds, such as nivel, are not
    // touched.
    static_cast<FiltroItensEDatas&>(f) = valoresItensEDatas();
    f.nivel = tipoResumo();
    return f;
}

void frmMovSFCPoa::limpaFiltros()
{
    FormAcompanhamento::limpaFiltros();
    // resultado_ and nivelConsultado_ keep their last values here; switching the button off is
    // what blocks both charts, the double-click one included.
    cmdGrafPos_->setEnabled(false);
}

QVector<LinhaCalculada> frmMovSFCPoa::linhas()
{
    const FiltroProducaoAplicacao f = filtro();
    nivelConsultado_ = f.nivel;
    cmdGrafPos_->setEnabled(false);
    // Emptied before the read: should ProducaoAplicacao() throw, no rows of the former query stay
    // behind under the new level, and the chart button is already off.
    resultado_ = ResultadoProducao();
    resultado_ = ProducaoAplicacao(ctx(), f);
    QVector<LinhaCalculada> r;
    for (const LinhaProducao& l : resultado_.linhas) {
        if (l.tipo == LinhaProducao::Separador) {
            // The blank row also keeps the returned rows one to one with resultado_.linhas.
            r << LinhaCalculada();
            continue;
        }
        LinhaCalculada x = linhaProducao(l.prevista, l.realizada);
        x.registro.define(u"Aplicacao"_s, l.familia);
        // No grid column shows this value; imprime() names it as the description of the group.
        x.registro.define(u"DescricaoAplicacao"_s, l.descricaoGrupo);
        x.celulas.insert(u"OP"_s, l.op);
        // A subtotal carries its label in l.item. By order the label goes under OP and Produto
        // stays blank; at the other levels it stays under Produto. imprime() chooses colunaTotal
        // by the same rule, so change both together.
        x.celulas.insert(u"Produto"_s, l.tipo == LinhaProducao::Total && nivelConsultado_ == PorOrdem ? QString() : l.item);
        if (l.tipo == LinhaProducao::Total && nivelConsultado_ == PorOrdem)
            x.celulas.insert(u"OP"_s, l.item);
        x.celulas.insert(u"Descricao"_s, l.tipo == LinhaProducao::Total ? QString() : l.descricao);
        r << x;
    }
    // Rows by order have no chart, so the button stays off for them even when the query found
    // some.
    cmdGrafPos_->setEnabled(!resultado_.linhas.isEmpty() && nivelConsultado_ != PorOrdem);
    return r;
}

void frmMovSFCPoa::imprime()
{
    LayoutProducao l;
    l.colunaGrupo = u"Aplicacao"_s;
    l.descricaoGrupo = u"DescricaoAplicacao"_s;
    l.colunaTotal = nivelConsultado_ == PorOrdem ? u"OP"_s : u"Produto"_s;
    l.abaixoDoGrupo = nivelConsultado_ != PorAplicacao;
    // The description is cut to 55 characters, so it ends by column 94 when it starts at 40 (by
    // order) and by column 83 when it starts at 29.
    l.linhaItem = [this](int linha) {
        const QString descricao = celula(linha, u"Descricao"_s).left(55);
        if (nivelConsultado_ == PorOrdem)
            return LinhaEm({{12, celula(linha, u"OP"_s)}, {23, celula(linha, u"Produto"_s)}, {40, descricao}});
        return LinhaEm({{12, celula(linha, u"Produto"_s)}, {29, descricao}});
    };
    imprimeProducao(l, resultado_.prevista, resultado_.realizada);
}

PedidoGrafico frmMovSFCPoa::graficoAplicacoes()
{
    // This can be called without a click, so the button's state is tested here too; when it is
    // off, an empty request is returned and no chart is shown.
    if (!cmdGrafPos_->isEnabled())
        return {};
    return MostraGrafico(this, GraficoAplicacoes(resultado_, nivelConsultado_));
}

PedidoGrafico frmMovSFCPoa::graficoItens(int linha)
{
    // Row 0 holds the headings, so with linhas() at 5 only rows 1 to 4 pass. The application is
    // then read from the clicked row's own record, which stays right whatever the row's position
    // in resultado_.
    if (!cmdGrafPos_->isEnabled() || nivelConsultado_ != PorItem || linha <= 0 || linha >= grdconsulta()->linhas())
        return {};
    return MostraGrafico(this, GraficoItensAplicacao(resultado_, grdconsulta()->registro(linha).texto(u"Aplicacao"_s)));
}

} // namespace qor::sfc
