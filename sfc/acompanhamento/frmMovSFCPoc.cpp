#include "sfc/acompanhamento/frmMovSFCPoc.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/formas/frmBuscaItem.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/Grade.h"
#include "common/quadro/GradeUtil.h"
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

QString SqlFamiliasComOrdens(Contexto& c)
{
    return QStringLiteral("SELECT DISTINCT GRLACOMC.ACOMC_COD_COMC AS CODIGO, GRLACOMC.ACOMC_DESCR_COMC AS NOME FROM GRLACOMC "
                          "WHERE EXISTS (SELECT * FROM CPRAOPSF, ENGAITCD WHERE CPRAOPSF.AOPSF_EMPRESA = ") +
           SqlTexto(c.gEmpresa) + QStringLiteral(" AND CPRAOPSF.AOPSF_UNIDADE = ") + SqlTexto(c.gUnidade) +
           QStringLiteral(" AND CPRAOPSF.AOPSF_COD_ITEM = ENGAITCD.AITCD_COD_ITEM "
                          "AND ENGAITCD.AITCD_COMMC_CODE = GRLACOMC.ACOMC_COD_COMC) ORDER BY 1");
}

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
    // Columns of the family mode (the detailed mode writes its own headings).
    using K = ColunaConsulta;
    d.colunas = {K::texto(QStringLiteral("Família"), QStringLiteral("Familia")),
                 K::texto(QStringLiteral("Descrição"), QStringLiteral("Descricao")),
                 K::numero(QStringLiteral("Produção Prevista"), QStringLiteral("Prevista")),
                 K::numero(QStringLiteral("Produção Realizada"), QStringLiteral("Realizada")),
                 K::texto(QStringLiteral("% de Atendimento"), QStringLiteral("Percentual"), AlinDireita)};
    d.ordenaPeloCabecalho = false;
    d.dicaGrade = kGradeOrdena;
    d.minimoExportacao = 2;
    declaraAcompanhamento(std::move(d));
    adicionaStatus({true, true, true});
    chkDetalhado_ = new QCheckBox(QStringLiteral("Detalhado por Item"), this);
    chkDetalhado_->setObjectName(QStringLiteral("chkDetalhado"));
    filtros()->addWidget(chkDetalhado_, filtros()->rowCount(), 0, 1, 3);
    adicionaReconsulta(chkDetalhado_, false);
    mantemNoLimpar(kEfeIni);
    mantemNoLimpar(kEfeFim);
    criaGradeTotais(QString());
    grdConsultaT()->setObjectName(QStringLiteral("grdconsultaT"));
    campo(grdConsultaT(), QStringLiteral("F2-Copia seleção"));
    // The chart window comes with its own work: the button waits for it, disabled.
    cmdGrafPos_ = adicionaBotao(QStringLiteral("cmdGrafPos"), QStringLiteral("Gráfico"), QString(), false);
    desligaBotao(cmdGrafPos_);
    // "&Imprimir" waits for its report.
    desligaBotao(cmdImprimir());
    connect(grdconsulta(), &Grade::cliqueCabecalho, this, &frmMovSFCPoc::ordenaPor);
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
    alterna_ = false;
}

void frmMovSFCPoc::executaConsulta()
{
    const FiltroProducaoFamilia f = filtro();
    detalhadoConsultado_ = f.detalhado;
    // The grid's hint follows the mode.
    defineDicaGrade(f.detalhado ? kGradeDetalhe : kGradeOrdena);
    Grade& g = *grdconsulta();
    Grade& t = *grdConsultaT();
    t.setEnabled(false);
    t.hide();
    const QStringList cab = f.detalhado ? QStringList{QStringLiteral("Família"), QStringLiteral("Produto"), QStringLiteral("Descrição"),
                                                      QStringLiteral("Produção Prevista"), QStringLiteral("Produção Realizada"),
                                                      QStringLiteral("% de Atendimento")}
                                        : QStringList{QStringLiteral("Família"), QStringLiteral("Descrição"),
                                                      QStringLiteral("Produção Prevista"), QStringLiteral("Produção Realizada"),
                                                      QStringLiteral("% de Atendimento")};
    const int numeros = f.detalhado ? 3 : 2;
    QVector<int> al(cab.size(), AlinEsquerda);
    for (int i = numeros; i < numeros + 3; ++i)
        al[i] = AlinDireita;
    preparaGrade(g, cab, al);
    resultado_ = ResultadoProducao();
    try {
        resultado_ = ProducaoFamilia(ctx(), f);
        for (const LinhaProducao& l : resultado_.linhas) {
            if (l.tipo == LinhaProducao::Separador) {
                adicionaLinha(g, QStringList(cab.size(), QString()));
                continue;
            }
            QStringList cel;
            cel << l.familia;
            if (f.detalhado)
                cel << l.item;
            cel << (l.tipo == LinhaProducao::Total ? QString() : l.descricao) << NumeroTela(l.prevista, 2)
                << NumeroTela(l.realizada, 2) << TextoPercentual(l.prevista, l.realizada);
            adicionaLinha(g, cel);
            // The row's values: the chart's family and the family mode's sort keys.
            Registro r;
            r.define(QStringLiteral("Familia"), l.familia);
            r.define(QStringLiteral("Prevista"), l.prevista);
            r.define(QStringLiteral("Realizada"), l.realizada);
            r.define(QStringLiteral("Percentual"), PercentualAtendimento(l.prevista, l.realizada));
            g.defineRegistro(g.linhas() - 1, r);
        }
        if (resultado_.linhas.isEmpty())
            adicionaSemMovimento(g);
    } catch (const plat::Erro& e) {
        if (e.numero() != plat::ErroCapacidade)
            throw;
        plat::MsgBox(kMsgExcedeCapacidadeConsulta, plat::Botoes::Ok);
    }
    defineListou(!resultado_.linhas.isEmpty());
    // The number columns of the family mode sort by the row's values.
    for (const auto& [coluna, nome] : {std::pair{2, QStringLiteral("Prevista")}, std::pair{3, QStringLiteral("Realizada")},
                                       std::pair{4, QStringLiteral("Percentual")}})
        g.defineValorColuna(coluna, f.detalhado ? QString() : nome);
    const int n = f.detalhado ? 6 : 5;
    QStringList cabT(n, QString());
    cabT[1] = QStringLiteral("Total Geral");
    cabT[n - 3] = QStringLiteral("Produção Prevista");
    cabT[n - 2] = QStringLiteral("Produção Realizada");
    cabT[n - 1] = QStringLiteral("% de Atendimento");
    preparaGrade(t, cabT, al.mid(0, n));
    QStringList tot(n, QString());
    tot[n - 3] = NumeroTela(resultado_.prevista, 2);
    tot[n - 2] = NumeroTela(resultado_.realizada, 2);
    tot[n - 1] = TextoPercentual(resultado_.prevista, resultado_.realizada);
    adicionaLinha(t, tot);
    IgualaLarguras(g, t, n);
    const int fixas = f.detalhado ? 2 : 1;
    for (Grade* x : {&g, &t}) {
        x->setLinhasFixas(1);
        x->setColunasFixas(fixas);
        if (x->linhas() > 1)
            x->setCelulaAtual(1, fixas);
        x->setEnabled(true);
        x->show();
    }
    g.setFocus();
}

void frmMovSFCPoc::ordenaPor(int coluna)
{
    if (detalhadoConsultado_ || !listou())
        return;
    if (coluna == 0 || coluna == 1)
        grdconsulta()->ordena(coluna, !alterna_);
    else if (coluna >= 2 && coluna <= 4)
        grdconsulta()->ordena(coluna, alterna_, true);
    else
        return;
    alterna_ = !alterna_;
}

PedidoGrafico frmMovSFCPoc::graficoFamilias()
{
    PedidoGrafico p = GraficoFamilias(resultado_, detalhadoConsultado_);
    if (!p.mensagem.isEmpty())
        plat::MsgBox(p.mensagem, plat::Botoes::Ok);
    return p;
}

PedidoGrafico frmMovSFCPoc::graficoItens(int linha)
{
    if (!detalhadoConsultado_ || linha <= 0 || linha >= grdconsulta()->linhas())
        return {};
    PedidoGrafico p = GraficoItens(resultado_, grdconsulta()->registro(linha).texto(QStringLiteral("Familia")));
    if (!p.mensagem.isEmpty())
        plat::MsgBox(p.mensagem, plat::Botoes::Ok);
    return p;
}

} // namespace qor::sfc
