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

namespace qor::sfc {

namespace {

const QString kGradeOrdena = QStringLiteral(
    "Consultando informações conforme parâmetros solicitados, selecione a coluna para ordenação. F2-Copia seleção");
const QString kGradeDetalhe = QStringLiteral(
    "Consultando informações conforme parâmetros solicitados, selecione a Aplicação para gráfico detalhado por item. F2-Copia seleção");
const QString kGradeSimples = QStringLiteral("Consultando informações conforme parâmetros solicitados. F2-Copia seleção");

} // namespace

frmMovSFCPoa::frmMovSFCPoa(Contexto& c, QWidget* pai)
    : FormAcompanhamento(c, QStringLiteral("frmMovSFCPoa"), QStringLiteral("Acompanhamento da Produção por Aplicação"), pai)
{
    DefinicaoConsulta d;
    d.filtros = aplicacoes();
    d.filtros += itensEDatas();
    // The columns of the level asked: the order at level 2, the item at levels 1 and 2.
    using K = ColunaConsulta;
    const auto comOrdem = [this](const ValoresFiltro&) { return tipoResumo() == PorOrdem; };
    const auto comItem = [this](const ValoresFiltro&) { return tipoResumo() != PorAplicacao; };
    const QVector<K> numeros = colunasProducao();
    d.colunas = QVector<K>{K::texto(QStringLiteral("Aplicação"), QStringLiteral("Aplicacao")),
                           K::texto(QStringLiteral("OP"), QStringLiteral("OP")).visivelQuando(comOrdem),
                           K::texto(QStringLiteral("Produto"), QStringLiteral("Produto")).visivelQuando(comItem),
                           K::texto(QStringLiteral("Descrição"), QStringLiteral("Descricao"))} +
                numeros;
    d.linhas = [this](FormConsulta&) { return linhas(); };
    d.ordenaQuando = [this](const FormConsulta&) { return nivelConsultado_ == PorAplicacao; };
    d.colunasFixas = 3;
    d.colunaInicial = 3;
    d.dicaGradeDe = [this](const FormConsulta&) {
        return nivelConsultado_ == PorAplicacao ? kGradeOrdena : nivelConsultado_ == PorItem ? kGradeDetalhe : kGradeSimples;
    };
    // The grand total under its columns: "Total Geral" in the second column shown.
    const auto totalEm = [this](int nivel) {
        return [this, nivel](const ValoresFiltro&) { return tipoResumo() == nivel ? QStringLiteral("Total Geral") : QString(); };
    };
    d.totais.dica = QStringLiteral("F2-Copia seleção");
    d.totais.colunas = QVector<K>{K::texto({}, QStringLiteral("Aplicacao")),
                                  K::texto({}, QStringLiteral("OP")).visivelQuando(comOrdem).tituloPelosFiltros(totalEm(PorOrdem)),
                                  K::texto({}, QStringLiteral("Produto")).visivelQuando(comItem).tituloPelosFiltros(totalEm(PorItem)),
                                  K::texto({}, QStringLiteral("Descricao")).tituloPelosFiltros(totalEm(PorAplicacao))} +
                       numeros;
    d.totais.linhas = [this](FormConsulta&) { return QVector<LinhaCalculada>{linhaProducao(resultado_.prevista, resultado_.realizada)}; };
    d.minimoExportacao = 2;
    d.relatorio.captionMenu = QStringLiteral("3.3.4.3-. Produção por Aplicação");
    d.relatorio.tituloDe = [this](const FormConsulta&) {
        return LinhaEm({{1, QStringLiteral("ACOMPANHAMENTO DE PRODUÇÃO POR APLICAÇÃO")},
                        {53, nivelConsultado_ == PorOrdem  ? QStringLiteral("- DETALHADO POR OP/PRODUTO")
                             : nivelConsultado_ == PorItem ? QStringLiteral("- DETALHADO POR PRODUTO")
                                                           : QStringLiteral("- RESUMIDO")}});
    };
    d.relatorio.linhasFiltro = [this](const FormConsulta&) {
        const FiltroProducaoAplicacao f = filtro();
        return QStringList{
            LinhaEm({{1, QStringLiteral("APLICAÇÃO DE: ") + f.aplicacaoInicial + QStringLiteral(" ATÉ ") + f.aplicacaoFinal},
                     {58, QStringLiteral("CÓDIGO DO ITEM DE: ") + f.itemInicial + QStringLiteral(" ATÉ ") + f.itemFinal}}),
            LinhaEm({{1, TextoDatasAcomp(QStringLiteral("DATA DE INÍCIO"), f.inicioInicial, f.inicioFinal)},
                     {58, TextoDatasAcomp(QStringLiteral("DATA DE NECESSIDADE"), f.necessidadeInicial, f.necessidadeFinal)}})};
    };
    d.relatorio.titulosDe = [this](const FormConsulta&) {
        if (nivelConsultado_ == PorOrdem)
            return QStringList{QStringLiteral("APLICAÇÃO"), TitulosValores({{12, QStringLiteral("OP")}, {23, QStringLiteral("PRODUTO")}})};
        if (nivelConsultado_ == PorItem)
            return QStringList{QStringLiteral("APLICAÇÃO"), TitulosValores({{12, QStringLiteral("PRODUTO")}})};
        return QStringList{TitulosValores({{1, QStringLiteral("APLICAÇÃO")}})};
    };
    declaraAcompanhamento(std::move(d));
    // The dates only narrow the list: the finished orders are listed without them.
    setProperty("qorDatasOpcionais", true);
    // "Resumo": the level of the rows; a change runs a shown query again.
    optResumo_ = adicionaOpcoes(QStringLiteral("fraResumo"), QStringLiteral("Resumo"),
                                {QStringLiteral("Aplicação"), QStringLiteral("Aplicação/Item"), QStringLiteral("Aplicação/OP/Item")},
                                {QStringLiteral("Resumido por Aplicação."), QStringLiteral("Resumido por Aplicação/Item."),
                                 QStringLiteral("Resumido por Aplicação/Item/OP.")},
                                PorOrdem);
    grdConsultaT()->setObjectName(QStringLiteral("grdconsultaT"));
    // The chart button follows the level queried (none for orders), not the data buttons.
    cmdGrafPos_ = adicionaBotao(QStringLiteral("cmdGrafPos"), QStringLiteral("Gráfico"), QString(), false);
    cmdGrafPos_->setEnabled(false);
    connect(cmdGrafPos_, &QPushButton::clicked, this, [this] { graficoAplicacoes(); });
    connect(grdconsulta(), &Grade::duploClique, this, [this](int l, int) { graficoItens(l); });
}

int frmMovSFCPoa::tipoResumo() const { return Escolhida(optResumo_, PorOrdem); }

FiltroProducaoAplicacao frmMovSFCPoa::filtro() const
{
    FiltroProducaoAplicacao f;
    std::tie(f.aplicacaoInicial, f.aplicacaoFinal) = faixaAplicacoes();
    static_cast<FiltroItensEDatas&>(f) = valoresItensEDatas();
    f.nivel = tipoResumo();
    return f;
}

void frmMovSFCPoa::limpaFiltros()
{
    FormAcompanhamento::limpaFiltros();
    cmdGrafPos_->setEnabled(false);
}

QVector<LinhaCalculada> frmMovSFCPoa::linhas()
{
    const FiltroProducaoAplicacao f = filtro();
    nivelConsultado_ = f.nivel;
    cmdGrafPos_->setEnabled(false);
    resultado_ = ResultadoProducao();
    resultado_ = ProducaoAplicacao(ctx(), f);
    QVector<LinhaCalculada> r;
    for (const LinhaProducao& l : resultado_.linhas) {
        if (l.tipo == LinhaProducao::Separador) {
            r << LinhaCalculada();
            continue;
        }
        LinhaCalculada x = linhaProducao(l.prevista, l.realizada);
        x.registro.define(QStringLiteral("Aplicacao"), l.familia);
        x.registro.define(QStringLiteral("DescricaoAplicacao"), l.descricaoGrupo);
        x.celulas.insert(QStringLiteral("OP"), l.op);
        x.celulas.insert(QStringLiteral("Produto"), l.tipo == LinhaProducao::Total && nivelConsultado_ == PorOrdem ? QString() : l.item);
        if (l.tipo == LinhaProducao::Total && nivelConsultado_ == PorOrdem)
            x.celulas.insert(QStringLiteral("OP"), l.item);
        x.celulas.insert(QStringLiteral("Descricao"), l.tipo == LinhaProducao::Total ? QString() : l.descricao);
        r << x;
    }
    cmdGrafPos_->setEnabled(!resultado_.linhas.isEmpty() && nivelConsultado_ != PorOrdem);
    return r;
}

void frmMovSFCPoa::imprime()
{
    LayoutProducao l;
    l.colunaGrupo = QStringLiteral("Aplicacao");
    l.descricaoGrupo = QStringLiteral("DescricaoAplicacao");
    l.colunaTotal = nivelConsultado_ == PorOrdem ? QStringLiteral("OP") : QStringLiteral("Produto");
    l.abaixoDoGrupo = nivelConsultado_ != PorAplicacao;
    l.linhaItem = [this](int linha) {
        const QString descricao = celula(linha, QStringLiteral("Descricao")).left(55);
        if (nivelConsultado_ == PorOrdem)
            return LinhaEm({{12, celula(linha, QStringLiteral("OP"))}, {23, celula(linha, QStringLiteral("Produto"))}, {40, descricao}});
        return LinhaEm({{12, celula(linha, QStringLiteral("Produto"))}, {29, descricao}});
    };
    imprimeProducao(l, resultado_.prevista, resultado_.realizada);
}

PedidoGrafico frmMovSFCPoa::graficoAplicacoes()
{
    if (!cmdGrafPos_->isEnabled())
        return {};
    return MostraGrafico(this, GraficoAplicacoes(resultado_, nivelConsultado_));
}

PedidoGrafico frmMovSFCPoa::graficoItens(int linha)
{
    if (!cmdGrafPos_->isEnabled() || nivelConsultado_ != PorItem || linha <= 0 || linha >= grdconsulta()->linhas())
        return {};
    return MostraGrafico(this, GraficoItensAplicacao(resultado_, grdconsulta()->registro(linha).texto(QStringLiteral("Aplicacao"))));
}

} // namespace qor::sfc
