/*
 * Shows planned and realised production per hour with the efficiency, by family or by product,
 * from one query whose result stays in resultado_. linhas() stores that result with the mode it
 * was asked in; the totals row, hints, titles and printing read them back, so they depend on it
 * having run. LinhaFiguras() builds the figures for both the rows and the grand total, which keeps
 * the two grids alike. The checkbox decides column visibility and the next query,
 * detalhadoConsultado_ how the present rows are treated.
 */
#include "sfc/acompanhamento/frmMovSFCPoh.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/Grade.h"
#include "sfc/acompanhamento/TextosRelatorio.h"

#include <QCheckBox>
#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

namespace qor::sfc {

namespace {

const QString kCaixaFamiliaFinal = u"txtFamiliaFinal"_s;
const QString kCaixaFamiliaInicial = u"txtFamiliaInicial"_s;

const QString kGradeOrdena = u"Consultando informações conforme parâmetros solicitados, selecione a coluna para ordenação. F2-Copia seleção"_s;
// Offers no sorting, to agree with ordenaQuando, which refuses it in the detailed mode.
const QString kGradePlana = u"Consultando informações conforme parâmetros solicitados. F2-Copia seleção"_s;
const QString kPrevista = u"Prevista"_s, kRealizada = u"Realizada"_s, kPercentual = u"Percentual"_s;

QString TextoEficiencia(const SomasHora& s) { return NumeroTela(s.eficiencia(), 2) + u" %"_s; }

// A row's three figures, shown and kept as values (the header sort reads them).
LinhaCalculada LinhaFiguras(const SomasHora& s)
{
    LinhaCalculada l;
    // The two quantities are stored as numbers only, since their columns are numeric. The
    // percentage column is text and needs a cell as well; its stored number keeps 87.5 before 100,
    // which a sort by text would reverse.
    l.registro.define(kPrevista, s.previstaHora());
    l.registro.define(kRealizada, s.realizadaHora());
    l.registro.define(kPercentual, s.eficiencia());
    l.celulas.insert(kPercentual, TextoEficiencia(s));
    return l;
}

} // namespace

frmMovSFCPoh::frmMovSFCPoh(Contexto& c, QWidget* pai)
    : FormAcompanhamento(c, u"frmMovSFCPoh"_s, u"Acompanhamento da Produção/Hora por Família de Materiais"_s, pai)
{
    DefinicaoConsulta d;
    d.filtros = filtrosFamilia(false);
    // Validates both ends of four ranges: family, item, start date and need date. The names must
    // match the boxes exactly, accents included.
    d.validaFiltros = [this](FormConsulta&) {
        return validaCaixas({kCaixaFamiliaInicial, kCaixaFamiliaFinal, u"txtCódigoItemInicial"_s,
                             u"txtCódigoItemFinal"_s, u"txtEntregaInicial"_s, u"txtEntregaFinal"_s,
                             u"txtNecessidadeInicial"_s, u"txtNecessidadeFinal"_s});
    };
    // "Produto" only in the detailed mode; the figures sort by the row's values.
    using K = ColunaConsulta;
    const auto detalhado = [this](const ValoresFiltro&) { return chkDetalhado_->isChecked(); };
    const QVector<K> numeros{K::numero(u"Produção Prevista/Hora"_s, kPrevista).ordenadaPeloValor(),
                             K::numero(u"Produção Realizada/Hora"_s, kRealizada).ordenadaPeloValor(),
                             K::texto(u"% de Eficiência"_s, kPercentual, AlinDireita).ordenadaPeloValor()};
    d.colunas = QVector<K>{K::texto(u"Família"_s, u"Familia"_s),
                           K::texto(u"Produto"_s, u"Produto"_s).visivelQuando(detalhado),
                           K::texto(u"Descrição"_s, u"Descricao"_s)} +
                numeros;
    d.linhas = [this](FormConsulta&) { return linhas(); };
    d.ordenaQuando = [this](const FormConsulta&) { return !detalhadoConsultado_; };
    d.colunasFixas = 2;
    d.colunaInicial = 2;
    d.dicaGradeDe = [this](const FormConsulta&) { return detalhadoConsultado_ ? kGradePlana : kGradeOrdena; };
    d.totais.dica = u"F2-Copia seleção"_s;
    d.totais.colunas = QVector<K>{K::texto({}, u"Familia"_s),
                                  K::texto(u"Total Geral"_s, u"Produto"_s).visivelQuando(detalhado),
                                  K::texto({}, u"Descricao"_s).tituloPelosFiltros([this](const ValoresFiltro&) {
                                      return chkDetalhado_->isChecked() ? QString() : u"Total Geral"_s;
                                  })} +
                       numeros;
    // The efficiency of the total is computed from the total's own sums, not from the percentages
    // of the rows.
    d.totais.linhas = [this](FormConsulta&) { return QVector<LinhaCalculada>{LinhaFiguras(resultado_.total)}; };
    d.relatorio.captionMenu = u"3.3.5.2-. Produção/Hora por Família de Materiais"_s;
    d.relatorio.tituloDe = [this](const FormConsulta&) -> QString {
        return u"ACOMPANHAMENTO DE PRODUÇÃO/HORA POR FAMÍLIA DE MATERIAIS"_s +
               (detalhadoConsultado_ ? u" - DETALHADO POR PRODUTO"_s : u" - RESUMIDO"_s);
    };
    d.relatorio.linhasFiltro = [this](const FormConsulta&) {
        const FiltroProducaoHora f = filtro();
        // LinhaDatasFamilia() takes the filter type of the family screens, so the shared item and
        // date part is copied into one. No status boxes are added to this form, hence the three
        // flags are off.
        FiltroProducaoFamilia datas;
        static_cast<FiltroItensEDatas&>(datas) = f;
        datas.status = {false, false, false};
        return QStringList{LinhaEm({{1, u"FAMÍLIA DE: "_s + f.familiaInicial + u" ATÉ "_s + f.familiaFinal},
                                    {48, u"CÓDIGO DO ITEM DE: "_s + f.itemInicial + u" ATÉ "_s + f.itemFinal}}),
                           LinhaDatasFamilia(datas)};
    };
    d.relatorio.titulosDe = [this](const FormConsulta&) {
        // Placed to end where the printed figures end: 15 characters from 111 reach 125, 15 from
        // 128 reach 142 and 12 from 144 reach 155, the last columns of the fields set in
        // imprime().
        const QVector<QPair<int, QString>> valores{{111, u"PROD.PREV./HORA"_s},
                                                   {128, u"PROD.REAL./HORA"_s},
                                                   {144, u"% EFICIÊNCIA"_s}};
        if (detalhadoConsultado_)
            return QStringList{u"FAMÍLIA DE MATERIAIS"_s, LinhaEm(QVector<QPair<int, QString>>{{12, u"PRODUTO"_s}} + valores)};
        return QStringList{LinhaEm(QVector<QPair<int, QString>>{{1, u"FAMÍLIA DE MATERIAIS"_s}} + valores)};
    };
    d.minimoExportacao = 2;
    declaraAcompanhamento(std::move(d));
    // The lambdas above use this pointer, so none of them may run before it is assigned.
    chkDetalhado_ = adicionaDetalhado();
    grdConsultaT()->setObjectName(u"grdconsultaT"_s);
    // Every date is an optional limit.
    setProperty("qorDatasOpcionais", true);
}

FiltroProducaoHora frmMovSFCPoh::filtro() const
{
    FiltroProducaoHora f;
    // Copies only the part shared with other filters; the family limits and the mode are not in it
    // and are filled in below.
    static_cast<FiltroItensEDatas&>(f) = valoresItensEDatas();
    // Padded to the fixed family width, so that both ends have the same form in the query.
    f.familiaInicial = Pad(caixa(kCaixaFamiliaInicial)->text(), kLargFamilia);
    f.familiaFinal = Pad(caixa(kCaixaFamiliaFinal)->text(), kLargFamilia);
    f.detalhado = chkDetalhado_->isChecked();
    return f;
}

QVector<LinhaCalculada> frmMovSFCPoh::linhas()
{
    const FiltroProducaoHora f = filtro();
    // Taken from the same filter as the query, so the mode and the rows can't disagree if the
    // checkbox is changed later.
    detalhadoConsultado_ = f.detalhado;
    resultado_ = ProducaoHora(ctx(), f);
    QVector<LinhaCalculada> r;
    for (const LinhaHora& l : resultado_.linhas) {
        if (l.tipo == LinhaHora::Separador) {
            r << LinhaCalculada();
            continue;
        }
        LinhaCalculada x = LinhaFiguras(l.somas);
        // A total row passes an empty product description and is left with its family's texts and
        // the item value of its line.
        defineFamiliaItem(x, l.familia, l.descricaoFamilia, l.item, l.tipo == LinhaHora::Total ? QString() : l.descricao);
        r << x;
    }
    return r;
}

void frmMovSFCPoh::imprime()
{
    LayoutProducao l = layoutFamiliaItem(detalhadoConsultado_);
    // Start and width of the three figures: 110 + 16, 127 + 16 and 144 + 12 leave one blank column
    // between fields, at 126 and 143. Moving one means moving its heading in titulosDe too.
    l.valores = {{{110, 16}, {127, 16}, {144, 12}}};
    const SomasHora& t = resultado_.total;
    // The total is passed as ready text with two decimals, and its efficiency through the same
    // function as the grid, so paper and screen agree.
    imprimeProducao(l, {NumeroTela(t.previstaHora(), 2), NumeroTela(t.realizadaHora(), 2), TextoEficiencia(t)});
}

} // namespace qor::sfc
