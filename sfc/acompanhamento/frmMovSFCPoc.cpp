#include "sfc/acompanhamento/frmMovSFCPoc.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/formas/frmBuscaItem.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/Grade.h"
#include "common/quadro/GradeUtil.h"
#include "sfc/acompanhamento/TextosRelatorio.h"
#include "sfc/acompanhamento/frmConPGraf.h"
#include "common/quadro/Relatorio.h"
#include "platform/Mensagens.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace qor::sfc {

namespace {

const QString kFamIni = QStringLiteral("txtFamiliaInicial"), kFamFim = QStringLiteral("txtFamiliaFinal");
const QString kItemIni = QStringLiteral("txtCódigoItemInicial"), kItemFim = QStringLiteral("txtCódigoItemFinal");
const QString kIniIni = QStringLiteral("txtEntregaInicial"), kIniFim = QStringLiteral("txtEntregaFinal");
const QString kNecIni = QStringLiteral("txtNecessidadeInicial"), kNecFim = QStringLiteral("txtNecessidadeFinal");
const QString kEfeIni = QStringLiteral("txtEfetivacaoInicial"), kEfeFim = QStringLiteral("txtEfetivacaoFinal");
const QString kGradeOrdena = QStringLiteral(
    "Consultando informações conforme parâmetros solicitados, selecione a coluna para ordenação. F2-Copia seleção");
const QString kGradeDetalhe = QStringLiteral(
    "Consultando informações conforme parâmetros solicitados, selecione a Família para gráfico detalhado por item. F2-Copia seleção");

FonteConsulta Familias()
{
    return Fonte::lista(QStringLiteral("Selecione uma Família de Materiais"), [](Contexto& c) { return SqlFamiliasComOrdens(c); });
}

FonteConsulta Itens()
{
    return Fonte::propria([](FormConsulta& f, QLineEdit* campo) {
        AbreBuscaItem(f.ctx(), &f, true, {{ParOP, 0}});
        campo->setFocus();
    });
}

// A row's planned and realised quantities and its fulfilment: shown, and kept for sorting.
LinhaCalculada Linha(double prevista, double realizada)
{
    LinhaCalculada l;
    l.registro.define(QStringLiteral("Prevista"), prevista);
    l.registro.define(QStringLiteral("Realizada"), realizada);
    l.registro.define(QStringLiteral("Percentual"), PercentualAtendimento(prevista, realizada));
    l.celulas.insert(QStringLiteral("Percentual"), TextoPercentual(prevista, realizada));
    return l;
}

} // namespace

frmMovSFCPoc::frmMovSFCPoc(Contexto& c, QWidget* pai)
    : FormAcompanhamento(c, QStringLiteral("frmMovSFCPoc"), QStringLiteral("Acompanhamento da Produção por Família de Materiais"), pai)
{
    DefinicaoConsulta d;
    d.filtros = FaixaDeCodigos({kFamIni, kFamFim, QStringLiteral("Família de Materiais"), kLargFamilia,
                                QStringLiteral("Informe a Família de Materiais inicial. F2 - Consulta Famílias de Materiais."),
                                QStringLiteral("Informe a Família de Materiais Final. F2 - Consulta Famílias de Materiais."),
                                QStringLiteral("O código da família inicial deverá ser menor ou igual ao final. Verifique e corrija"),
                                true, Familias(), {}});
    d.filtros += FaixaDeCodigos({kItemIni, kItemFim, QStringLiteral("Código de Itens"), kLargItem,
                                 QStringLiteral("Informe o Código de Item inicial. F2 - Consulta Itens."),
                                 QStringLiteral("Informe o Código de Item final. F2 - Consulta Itens."),
                                 QStringLiteral("O código do Item inicial deverá ser menor ou igual ao final. Verifique e corrija"),
                                 true, Itens(), {}});
    d.filtros += QVector<FiltroConsulta>{
        data(kIniIni, QStringLiteral("Início da OP"), QStringLiteral("Informe a data de início da OP. F2 - Consulta Calendário.")),
        data(kIniFim, {}, QStringLiteral("Informe a data de início da OP. F2 - Consulta Calendário."), kIniIni),
        data(kNecIni, QStringLiteral("Necessidade da OP"),
             QStringLiteral("Informe a data de necessidade da OP inicial. F2 - Consulta Calendário.")),
        data(kNecFim, {}, QStringLiteral("Informe a data de necessidade da OP final. F2 - Consulta Calendário."), kNecIni),
        data(kEfeIni, QStringLiteral("Efetivação da OP"),
             QStringLiteral("Informe a data de Efetivação da OP inicial. F2 - Consulta Calendário.")),
        data(kEfeFim, {}, QStringLiteral("Informe a data de Efetivação da OP final. F2 - Consulta Calendário."), kEfeIni),
    };
    d.validaFiltros = [this](FormConsulta&) { return valida(); };
    // "Produto" only in the detailed mode; the number columns sort by the row's values.
    using K = ColunaConsulta;
    const auto detalhado = [this](const ValoresFiltro&) { return chkDetalhado_->isChecked(); };
    const QVector<K> numeros{K::numero(QStringLiteral("Produção Prevista"), QStringLiteral("Prevista")).ordenadaPeloValor(),
                             K::numero(QStringLiteral("Produção Realizada"), QStringLiteral("Realizada")).ordenadaPeloValor(),
                             K::texto(QStringLiteral("% de Atendimento"), QStringLiteral("Percentual"), AlinDireita)
                                 .ordenadaPeloValor()};
    d.colunas = QVector<K>{K::texto(QStringLiteral("Família"), QStringLiteral("Familia")),
                           K::texto(QStringLiteral("Produto"), QStringLiteral("Produto")).visivelQuando(detalhado),
                           K::texto(QStringLiteral("Descrição"), QStringLiteral("Descricao"))} +
                numeros;
    d.linhas = [this](FormConsulta&) { return linhas(); };
    d.ordenaQuando = [this](const FormConsulta&) { return !detalhadoConsultado_; };
    d.colunasFixas = 2;
    d.colunaInicial = 2;
    d.dicaGradeDe = [this](const FormConsulta&) { return detalhadoConsultado_ ? kGradeDetalhe : kGradeOrdena; };
    // The grand total under its columns: its caption over "Produto" in the detailed mode.
    d.totais.dica = QStringLiteral("F2-Copia seleção");
    d.totais.colunas = QVector<K>{K::texto({}, QStringLiteral("Familia")),
                                  K::texto(QStringLiteral("Total Geral"), QStringLiteral("Produto")).visivelQuando(detalhado),
                                  K::texto({}, QStringLiteral("Descricao")).tituloPelosFiltros([this](const ValoresFiltro&) {
                                      return chkDetalhado_->isChecked() ? QString() : QStringLiteral("Total Geral");
                                  })} +
                       numeros;
    d.totais.linhas = [this](FormConsulta&) { return QVector<LinhaCalculada>{Linha(resultado_.prevista, resultado_.realizada)}; };
    d.relatorio.captionMenu = QStringLiteral("3.3.4.2-. Produção por Família de Materiais");
    d.relatorio.tituloDe = [this](const FormConsulta&) {
        return LinhaEm({{1, QStringLiteral("ACOMPANHAMENTO DE PRODUÇÃO POR FAMÍLIA DE MATERIAIS")},
                        {53, TextoStatusAcomp(status()) +
                                 (detalhadoConsultado_ ? QStringLiteral(" - DETALHADO POR PRODUTO") : QStringLiteral(" - RESUMIDO"))}});
    };
    d.relatorio.linhasFiltro = [this](const FormConsulta&) {
        const FiltroProducaoFamilia f = filtro();
        QVector<QPair<int, QString>> datas{{1, TextoDatasAcomp(QStringLiteral("DATA DE INÍCIO"), f.inicioInicial, f.inicioFinal)},
                                           {48, TextoDatasAcomp(QStringLiteral("DATA DE NECESSIDADE"), f.necessidadeInicial,
                                                                f.necessidadeFinal)}};
        if (f.status.emProcesso || f.status.encerradas)
            datas << qMakePair(103, TextoDatasAcomp(QStringLiteral("DATA DE EFETIVAÇÃO"), f.efetivacaoInicial, f.efetivacaoFinal));
        return QStringList{LinhaEm({{1, QStringLiteral("FAMÍLIA DE: ") + f.familiaInicial + QStringLiteral(" ATÉ ") + f.familiaFinal},
                                    {48, QStringLiteral("CÓDIGO DO ITEM DE: ") + f.itemInicial + QStringLiteral(" ATÉ ") + f.itemFinal}}),
                           LinhaEm(datas)};
    };
    d.relatorio.titulosDe = [this](const FormConsulta&) {
        if (detalhadoConsultado_)
            return QStringList{QStringLiteral("FAMÍLIA DE MATERIAIS"), TitulosValores({{12, QStringLiteral("PRODUTO")}})};
        return QStringList{TitulosValores({{1, QStringLiteral("FAMÍLIA DE MATERIAIS")}})};
    };
    d.minimoExportacao = 2;
    declaraAcompanhamento(std::move(d));
    adicionaStatus({true, true, true});
    chkDetalhado_ = new QCheckBox(QStringLiteral("Detalhado por Item"), this);
    chkDetalhado_->setObjectName(QStringLiteral("chkDetalhado"));
    filtros()->addWidget(chkDetalhado_, filtros()->rowCount(), 0, 1, 3);
    adicionaReconsulta(chkDetalhado_, false);
    mantemNoLimpar(kEfeIni);
    mantemNoLimpar(kEfeFim);
    grdConsultaT()->setObjectName(QStringLiteral("grdconsultaT"));
    cmdGrafPos_ = adicionaBotao(QStringLiteral("cmdGrafPos"), QStringLiteral("Gráfico"), QString());
    connect(cmdGrafPos_, &QPushButton::clicked, this, [this] { graficoFamilias(); });
    connect(grdconsulta(), &Grade::duploClique, this, [this](int l, int) { graficoItens(l); });
}

FiltroProducaoFamilia frmMovSFCPoc::filtro() const
{
    FiltroProducaoFamilia f;
    f.familiaInicial = Pad(caixa(kFamIni)->text(), kLargFamilia);
    f.familiaFinal = Pad(caixa(kFamFim)->text(), kLargFamilia);
    f.itemInicial = Pad(caixa(kItemIni)->text(), kLargItem);
    f.itemFinal = Pad(caixa(kItemFim)->text(), kLargItem);
    f.inicioInicial = DataSql(DigitosData(caixa(kIniIni)));
    f.inicioFinal = DataSql(DigitosData(caixa(kIniFim)));
    f.necessidadeInicial = DataSql(DigitosData(caixa(kNecIni)));
    f.necessidadeFinal = DataSql(DigitosData(caixa(kNecFim)));
    f.efetivacaoInicial = DataSql(DigitosData(caixa(kEfeIni)));
    f.efetivacaoFinal = DataSql(DigitosData(caixa(kEfeFim)));
    f.status = status();
    f.detalhado = chkDetalhado_->isChecked();
    return f;
}

bool frmMovSFCPoc::valida()
{
    // The code ranges (normalised and in order), the start and need dates, the statuses; the
    // effectivation dates only count for orders in process or closed.
    if (!validaCaixas({kFamIni, kFamFim, kItemIni, kItemFim, kIniIni, kIniFim, kNecIni, kNecFim}) || !checaStatus())
        return false;
    const StatusOP s = status();
    if (s.emProcesso || s.encerradas)
        return validaCaixas({kEfeIni, kEfeFim});
    caixa(kEfeIni)->clear();
    caixa(kEfeFim)->clear();
    return true;
}

void frmMovSFCPoc::limpaFiltros()
{
    FormAcompanhamento::limpaFiltros();
    cmdGrafPos_->setEnabled(false);
}

QVector<LinhaCalculada> frmMovSFCPoc::linhas()
{
    const FiltroProducaoFamilia f = filtro();
    detalhadoConsultado_ = f.detalhado;
    resultado_ = ResultadoProducao();
    resultado_ = ProducaoFamilia(ctx(), f);
    QVector<LinhaCalculada> r;
    for (const LinhaProducao& l : resultado_.linhas) {
        if (l.tipo == LinhaProducao::Separador) {
            r << LinhaCalculada();
            continue;
        }
        // The row's values: the chart's family and the number columns' sort keys.
        LinhaCalculada x = Linha(l.prevista, l.realizada);
        x.registro.define(QStringLiteral("Familia"), l.familia);
        x.registro.define(QStringLiteral("DescricaoFamilia"), l.descricaoGrupo);
        x.celulas.insert(QStringLiteral("Produto"), l.item);
        x.celulas.insert(QStringLiteral("Descricao"), l.tipo == LinhaProducao::Total ? QString() : l.descricao);
        r << x;
    }
    return r;
}

void frmMovSFCPoc::imprime()
{
    // By item: a family line before the first row of each family (not again after a page
    // break), a row, a "Total" row or an empty separator; a new page when fewer than three lines
    // remain (two by family). Then the grand total of the totals grid.
    const bool porItem = detalhadoConsultado_;
    imprimeRelatorio(plat::Paisagem, [this](Relatorio& r) { imprimeCabecalho(r); }, [&](Relatorio& r) {
        const Grade& g = *grdconsulta();
        QString ultima;
        for (int linha = 1; linha < g.linhas(); ++linha) {
            const Registro reg = registro(linha);
            const QString familia = celula(linha, QStringLiteral("Familia")).trimmed();
            r.iniciaLinha(porItem ? 3 : 2);
            if (porItem && !familia.isEmpty() && familia != ultima) {
                r.escreve(1, LinhaEm({{1, familia}, {12, reg.texto(QStringLiteral("DescricaoFamilia")).left(80)}}));
                r.proximaLinha();
                ultima = familia;
            }
            QString l;
            if (!porItem)
                l = LinhaEm({{1, familia}, {12, celula(linha, QStringLiteral("Descricao")).left(80)}});
            else if (celula(linha, QStringLiteral("Produto")).trimmed() == QLatin1String("Total"))
                l = LinhaEm({{1, celula(linha, QStringLiteral("Produto")).left(16)}});
            else if (!familia.isEmpty())
                l = LinhaEm({{12, celula(linha, QStringLiteral("Produto"))}, {29, celula(linha, QStringLiteral("Descricao")).left(55)}});
            if (!familia.isEmpty())
                ColocaValores(l, celula(linha, QStringLiteral("Prevista")), celula(linha, QStringLiteral("Realizada")),
                              celula(linha, QStringLiteral("Percentual")));
            r.escreve(1, l);
            r.proximaLinha();
        }
        r.iniciaLinha(3);
        r.proximaLinha();
        QString total = LinhaEm({{porItem ? 1 : 12, QStringLiteral("TOTAL GERAL")}});
        ColocaValores(total, NumeroTela(resultado_.prevista, 2), NumeroTela(resultado_.realizada, 2),
                      TextoPercentual(resultado_.prevista, resultado_.realizada));
        r.escreve(1, total);
        r.proximaLinha();
    });
}

PedidoGrafico frmMovSFCPoc::graficoFamilias()
{
    if (!cmdGrafPos_->isEnabled())
        return {};
    return MostraGrafico(this, GraficoFamilias(resultado_, detalhadoConsultado_));
}

PedidoGrafico frmMovSFCPoc::graficoItens(int linha)
{
    if (!cmdGrafPos_->isEnabled() || !detalhadoConsultado_ || linha <= 0 || linha >= grdconsulta()->linhas())
        return {};
    return MostraGrafico(this, GraficoItens(resultado_, grdconsulta()->registro(linha).texto(QStringLiteral("Familia"))));
}

} // namespace qor::sfc
