#include "sfc/acompanhamento/frmMovSFCPoh.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/Grade.h"
#include "sfc/acompanhamento/TextosRelatorio.h"

#include <QCheckBox>
#include <QLineEdit>

namespace qor::sfc {

namespace {

const QString kGradeOrdena = QStringLiteral(
    "Consultando informações conforme parâmetros solicitados, selecione a coluna para ordenação. F2-Copia seleção");
const QString kGradePlana = QStringLiteral("Consultando informações conforme parâmetros solicitados. F2-Copia seleção");
const QString kPrevista = QStringLiteral("Prevista"), kRealizada = QStringLiteral("Realizada"), kPercentual = QStringLiteral("Percentual");

QString TextoEficiencia(const SomasHora& s) { return NumeroTela(s.eficiencia(), 2) + QStringLiteral(" %"); }

// A row's three figures, shown and kept as values (the header sort reads them).
LinhaCalculada LinhaFiguras(const SomasHora& s)
{
    LinhaCalculada l;
    l.registro.define(kPrevista, s.previstaHora());
    l.registro.define(kRealizada, s.realizadaHora());
    l.registro.define(kPercentual, s.eficiencia());
    l.celulas.insert(kPercentual, TextoEficiencia(s));
    return l;
}

} // namespace

frmMovSFCPoh::frmMovSFCPoh(Contexto& c, QWidget* pai)
    : FormAcompanhamento(c, QStringLiteral("frmMovSFCPoh"), QStringLiteral("Acompanhamento da Produção/Hora por Família de Materiais"), pai)
{
    DefinicaoConsulta d;
    d.filtros = filtrosFamilia(false);
    d.validaFiltros = [this](FormConsulta&) {
        return validaCaixas({QStringLiteral("txtFamiliaInicial"), QStringLiteral("txtFamiliaFinal"), QStringLiteral("txtCódigoItemInicial"),
                             QStringLiteral("txtCódigoItemFinal"), QStringLiteral("txtEntregaInicial"), QStringLiteral("txtEntregaFinal"),
                             QStringLiteral("txtNecessidadeInicial"), QStringLiteral("txtNecessidadeFinal")});
    };
    // "Produto" only in the detailed mode; the figures sort by the row's values.
    using K = ColunaConsulta;
    const auto detalhado = [this](const ValoresFiltro&) { return chkDetalhado_->isChecked(); };
    const QVector<K> numeros{K::numero(QStringLiteral("Produção Prevista/Hora"), kPrevista).ordenadaPeloValor(),
                             K::numero(QStringLiteral("Produção Realizada/Hora"), kRealizada).ordenadaPeloValor(),
                             K::texto(QStringLiteral("% de Eficiência"), kPercentual, AlinDireita).ordenadaPeloValor()};
    d.colunas = QVector<K>{K::texto(QStringLiteral("Família"), QStringLiteral("Familia")),
                           K::texto(QStringLiteral("Produto"), QStringLiteral("Produto")).visivelQuando(detalhado),
                           K::texto(QStringLiteral("Descrição"), QStringLiteral("Descricao"))} +
                numeros;
    d.linhas = [this](FormConsulta&) { return linhas(); };
    d.ordenaQuando = [this](const FormConsulta&) { return !detalhadoConsultado_; };
    d.colunasFixas = 2;
    d.colunaInicial = 2;
    d.dicaGradeDe = [this](const FormConsulta&) { return detalhadoConsultado_ ? kGradePlana : kGradeOrdena; };
    d.totais.dica = QStringLiteral("F2-Copia seleção");
    d.totais.colunas = QVector<K>{K::texto({}, QStringLiteral("Familia")),
                                  K::texto(QStringLiteral("Total Geral"), QStringLiteral("Produto")).visivelQuando(detalhado),
                                  K::texto({}, QStringLiteral("Descricao")).tituloPelosFiltros([this](const ValoresFiltro&) {
                                      return chkDetalhado_->isChecked() ? QString() : QStringLiteral("Total Geral");
                                  })} +
                       numeros;
    d.totais.linhas = [this](FormConsulta&) { return QVector<LinhaCalculada>{LinhaFiguras(resultado_.total)}; };
    d.relatorio.captionMenu = QStringLiteral("3.3.5.2-. Produção/Hora por Família de Materiais");
    d.relatorio.tituloDe = [this](const FormConsulta&) -> QString {
        return QStringLiteral("ACOMPANHAMENTO DE PRODUÇÃO/HORA POR FAMÍLIA DE MATERIAIS") +
               (detalhadoConsultado_ ? QStringLiteral(" - DETALHADO POR PRODUTO") : QStringLiteral(" - RESUMIDO"));
    };
    d.relatorio.linhasFiltro = [this](const FormConsulta&) {
        const FiltroProducaoHora f = filtro();
        FiltroProducaoFamilia datas;
        static_cast<FiltroItensEDatas&>(datas) = f;
        datas.status = {false, false, false};
        return QStringList{LinhaEm({{1, QStringLiteral("FAMÍLIA DE: ") + f.familiaInicial + QStringLiteral(" ATÉ ") + f.familiaFinal},
                                    {48, QStringLiteral("CÓDIGO DO ITEM DE: ") + f.itemInicial + QStringLiteral(" ATÉ ") + f.itemFinal}}),
                           LinhaDatasFamilia(datas)};
    };
    d.relatorio.titulosDe = [this](const FormConsulta&) {
        const QVector<QPair<int, QString>> valores{{111, QStringLiteral("PROD.PREV./HORA")},
                                                   {128, QStringLiteral("PROD.REAL./HORA")},
                                                   {144, QStringLiteral("% EFICIÊNCIA")}};
        if (detalhadoConsultado_)
            return QStringList{QStringLiteral("FAMÍLIA DE MATERIAIS"), LinhaEm(QVector<QPair<int, QString>>{{12, QStringLiteral("PRODUTO")}} + valores)};
        return QStringList{LinhaEm(QVector<QPair<int, QString>>{{1, QStringLiteral("FAMÍLIA DE MATERIAIS")}} + valores)};
    };
    d.minimoExportacao = 2;
    declaraAcompanhamento(std::move(d));
    chkDetalhado_ = adicionaDetalhado();
    grdConsultaT()->setObjectName(QStringLiteral("grdconsultaT"));
    // Every date is an optional limit.
    setProperty("qorDatasOpcionais", true);
}

FiltroProducaoHora frmMovSFCPoh::filtro() const
{
    FiltroProducaoHora f;
    static_cast<FiltroItensEDatas&>(f) = valoresItensEDatas();
    f.familiaInicial = Pad(caixa(QStringLiteral("txtFamiliaInicial"))->text(), kLargFamilia);
    f.familiaFinal = Pad(caixa(QStringLiteral("txtFamiliaFinal"))->text(), kLargFamilia);
    f.detalhado = chkDetalhado_->isChecked();
    return f;
}

QVector<LinhaCalculada> frmMovSFCPoh::linhas()
{
    const FiltroProducaoHora f = filtro();
    detalhadoConsultado_ = f.detalhado;
    resultado_ = ProducaoHora(ctx(), f);
    QVector<LinhaCalculada> r;
    for (const LinhaHora& l : resultado_.linhas) {
        if (l.tipo == LinhaHora::Separador) {
            r << LinhaCalculada();
            continue;
        }
        LinhaCalculada x = LinhaFiguras(l.somas);
        defineFamiliaItem(x, l.familia, l.descricaoFamilia, l.item, l.tipo == LinhaHora::Total ? QString() : l.descricao);
        r << x;
    }
    return r;
}

void frmMovSFCPoh::imprime()
{
    LayoutProducao l = layoutFamiliaItem(detalhadoConsultado_);
    l.valores = {{{110, 16}, {127, 16}, {144, 12}}};
    const SomasHora& t = resultado_.total;
    imprimeProducao(l, {NumeroTela(t.previstaHora(), 2), NumeroTela(t.realizadaHora(), 2), TextoEficiencia(t)});
}

} // namespace qor::sfc
