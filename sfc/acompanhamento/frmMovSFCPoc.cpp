/*
 * Builds a query screen by filling a DefinicaoConsulta with lambdas and handing it to the base
 * form, which uses them to validate, fill, total and print. linhas() runs the production query and
 * keeps both its result and the mode it ran in; the totals row, the printing and the two charts
 * then work from that kept state instead of querying again. The checkbox is the mode being chosen,
 * detalhadoConsultado_ the mode of the rows on show, so linhas() has to run before the readers of
 * the result.
 */
#include "sfc/acompanhamento/frmMovSFCPoc.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/Grade.h"
#include "common/quadro/GradeUtil.h"
#include "sfc/acompanhamento/TextosRelatorio.h"
#include "sfc/acompanhamento/frmConPGraf.h"
#include "platform/Mensagens.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace qor::sfc {

namespace {

const QString kGradeOrdena = u"Consultando informações conforme parâmetros solicitados, selecione a coluna para ordenação. F2-Copia seleção"_s;
const QString kGradeDetalhe = u"Consultando informações conforme parâmetros solicitados, selecione a Família para gráfico detalhado por item. F2-Copia seleção"_s;

} // namespace

frmMovSFCPoc::frmMovSFCPoc(Contexto& c, QWidget* pai)
    : FormAcompanhamento(c, u"frmMovSFCPoc"_s, u"Acompanhamento da Produção por Família de Materiais"_s, pai)
{
    DefinicaoConsulta d;
    d.filtros = filtrosFamilia();
    d.validaFiltros = [this](FormConsulta&) { return validaFamilia(); };
    // "Produto" only in the detailed mode; the number columns sort by the row's values.
    using K = ColunaConsulta;
    // Reads the checkbox at call time, unlike detalhadoConsultado_, which changes only when
    // linhas() runs.
    const auto detalhado = [this](const ValoresFiltro&) { return chkDetalhado_->isChecked(); };
    const QVector<K> numeros = colunasProducao();
    d.colunas = QVector<K>{K::texto(u"Família"_s, u"Familia"_s),
                           K::texto(u"Produto"_s, u"Produto"_s).visivelQuando(detalhado),
                           K::texto(u"Descrição"_s, u"Descricao"_s)} +
                numeros;
    d.linhas = [this](FormConsulta&) { return linhas(); };
    // The result can carry total and separator rows that make sense only in their place, so a
    // header sort is allowed for the summary alone.
    d.ordenaQuando = [this](const FormConsulta&) { return !detalhadoConsultado_; };
    d.colunasFixas = 2;
    d.colunaInicial = 2;
    d.dicaGradeDe = [this](const FormConsulta&) { return detalhadoConsultado_ ? kGradeDetalhe : kGradeOrdena; };
    // The grand total under its columns: its caption over "Produto" in the detailed mode.
    d.totais.dica = u"F2-Copia seleção"_s;
    // The same field names, number columns and visibility rule as the main grid, so that the total
    // stands under the figures it adds up.
    d.totais.colunas = QVector<K>{K::texto({}, u"Familia"_s),
                                  K::texto(u"Total Geral"_s, u"Produto"_s).visivelQuando(detalhado),
                                  K::texto({}, u"Descricao"_s).tituloPelosFiltros([this](const ValoresFiltro&) {
                                      // With "Produto" hidden its caption goes too, so the caption
                                      // moves here: unchecked gives "Total Geral", checked gives
                                      // an empty title.
                                      return chkDetalhado_->isChecked() ? QString() : u"Total Geral"_s;
                                  })} +
                       numeros;
    d.totais.linhas = [this](FormConsulta&) { return QVector<LinhaCalculada>{linhaProducao(resultado_.prevista, resultado_.realizada)}; };
    d.relatorio.captionMenu = u"3.3.4.2-. Produção por Família de Materiais"_s;
    d.relatorio.tituloDe = [this](const FormConsulta&) {
        // The title fills columns 1 to 51, so the status text at 53 leaves one blank between them.
        return LinhaEm({{1, u"ACOMPANHAMENTO DE PRODUÇÃO POR FAMÍLIA DE MATERIAIS"_s},
                        {53, TextoStatusAcomp(status()) +
                                 (detalhadoConsultado_ ? u" - DETALHADO POR PRODUTO"_s : u" - RESUMIDO"_s)}});
    };
    d.relatorio.linhasFiltro = [this](const FormConsulta&) {
        const FiltroProducaoFamilia f = filtro();
        return QStringList{LinhaEm({{1, u"FAMÍLIA DE: "_s + f.familiaInicial + u" ATÉ "_s + f.familiaFinal},
                                    {48, u"CÓDIGO DO ITEM DE: "_s + f.itemInicial + u" ATÉ "_s + f.itemFinal}}),
                           LinhaDatasFamilia(f)};
    };
    d.relatorio.titulosDe = [this](const FormConsulta&) {
        if (detalhadoConsultado_)
            return QStringList{u"FAMÍLIA DE MATERIAIS"_s, TitulosValores({{12, u"PRODUTO"_s}})};
        return QStringList{TitulosValores({{1, u"FAMÍLIA DE MATERIAIS"_s}})};
    };
    d.minimoExportacao = 2;
    declaraAcompanhamento(std::move(d));
    adicionaStatus({true, true, true});
    // The lambdas above dereference chkDetalhado_, which has no value until this assignment; none
    // of them may run earlier.
    chkDetalhado_ = adicionaDetalhado();
    grdConsultaT()->setObjectName(u"grdconsultaT"_s);
    cmdGrafPos_ = adicionaBotao(u"cmdGrafPos"_s, u"Gráfico"_s, QString());
    connect(cmdGrafPos_, &QPushButton::clicked, this, [this] { graficoFamilias(); });
    connect(grdconsulta(), &Grade::duploClique, this, [this](int l, int) { graficoItens(l); });
}

FiltroProducaoFamilia frmMovSFCPoc::filtro() const
{
    FiltroProducaoFamilia f = filtroFamilia();
    f.detalhado = chkDetalhado_->isChecked();
    return f;
}

void frmMovSFCPoc::limpaFiltros()
{
    FormAcompanhamento::limpaFiltros();
    // Both chart methods test this button, so disabling it also blocks the double-click on a row.
    cmdGrafPos_->setEnabled(false);
}

QVector<LinhaCalculada> frmMovSFCPoc::linhas()
{
    const FiltroProducaoFamilia f = filtro();
    detalhadoConsultado_ = f.detalhado;
    // Emptied before the query, so that an exception leaves no rows of the previous query under
    // the new mode.
    resultado_ = ResultadoProducao();
    resultado_ = ProducaoFamilia(ctx(), f);
    QVector<LinhaCalculada> r;
    for (const LinhaProducao& l : resultado_.linhas) {
        if (l.tipo == LinhaProducao::Separador) {
            // An empty row in the separator's place keeps the grid in step with resultado_.linhas,
            // row for row.
            r << LinhaCalculada();
            continue;
        }
        // The row's values: the chart's family and the number columns' sort keys.
        LinhaCalculada x = linhaProducao(l.prevista, l.realizada);
        defineFamiliaItem(x, l.familia, l.descricaoGrupo, l.item, l.tipo == LinhaProducao::Total ? QString() : l.descricao);
        r << x;
    }
    return r;
}

void frmMovSFCPoc::imprime()
{
    LayoutProducao l = layoutFamiliaItem(detalhadoConsultado_);
    imprimeProducao(l, resultado_.prevista, resultado_.realizada);
}

PedidoGrafico frmMovSFCPoc::graficoFamilias()
{
    if (!cmdGrafPos_->isEnabled())
        return {};
    return MostraGrafico(this, GraficoFamilias(resultado_, detalhadoConsultado_));
}

PedidoGrafico frmMovSFCPoc::graficoItens(int linha)
{
    // Row 0 is refused with the negatives and linhas() is an exclusive limit: in a grid of 5 rows,
    // rows 1 to 4 pass. The summary has no items to chart.
    if (!cmdGrafPos_->isEnabled() || !detalhadoConsultado_ || linha <= 0 || linha >= grdconsulta()->linhas())
        return {};
    return MostraGrafico(this, GraficoItens(resultado_, grdconsulta()->registro(linha).texto(u"Familia"_s)));
}

} // namespace qor::sfc
