/*
 * Shows the projected balance of one product date by date and, when a shortage is found, writes
 * orders to cover it. The constructor describes filters, columns, report and action in one
 * definition and hands it to FormConsulta, which calls back into this form. defineProduto stores
 * product, description and limit; the row callback projects from them into projecao_ and releases
 * or locks the generation button. A click first runs confereGeracao, which fills pedido_, and the
 * write step then works from pedido_. So the product has to be set before rows are read, and the
 * check has to pass before the write.
 */
#include "mps/producao/frmMovMPSAdd.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/planejamento/ModQual.h"
#include "common/quadro/JanelaPrincipal.h"
#include "mps/producao/ConsultasGeracao.h"
#include "mps/producao/GeracaoOP.h"
#include "mps/producao/frmGridAplicacao.h"
#include "mps/producao/frmMovMPSOpExp.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace qor {

namespace {

// One name ties together the action's declaration, its release, the lookup of the button and the
// focus after Enter. cmdGeraOP_Click in the header repeats it as a literal, so both must change
// together.
const QString kBotaoGeraOP = u"cmdGeraOP"_s;
const QString kAplicacao = u"txtAplicação"_s;
const QString kDescricaoProduto = u"txtDescriçãoProduto"_s;
const QString kProduto = u"txtProduto"_s;

} // namespace

namespace D = DemandaProduto;
namespace G = GeracaoOP;

namespace {

// Decodes the bytes as UTF-8, so the accented headings and names depend on the literals being
// compiled in that encoding.
QString N(const char* t) { return QString::fromUtf8(t); }

const QColor kVermelho(255, 0, 0);

// The seven quantities of a row: field, heading, report position and width.
struct Quantidade {
    // Key under which the value sits in the record; the grid column and the report field find it
    // by the same text.
    const char* campo;
    const char* titulo;
    int posicao, largura;
};
// The order must match the value list in Valores. Positions leave one place between columns: 39 +
// 17 ends the first, and the next starts at 57.
const Quantidade kQuantidades[] = {{"Anterior", "Saldo Anterior", 39, 17}, {"PMV", "PMV", 57, 15},
                                   {"Disponivel", "Disponível", 73, 17},   {"Compras", "Compras", 91, 15},
                                   {"Producao", "Prod. Prevista", 107, 15}, {"Reserva", "Reserva em Prod.", 123, 15},
                                   {"Final", "Saldo Final", 139, 17}};

Registro Valores(const QString& data, const D::LinhaDemanda& l)
{
    // Paired with kQuantidades by index alone. A new quantity needs an entry in the table, a value
    // here at the same place and a higher loop bound.
    const double v[] = {l.anterior, l.pmv, l.disponivel, l.compras, l.producao, l.reserva, l.final};
    // The date goes in as ready text, which lets the same function build the row headed "TOTAL".
    Registro r{{N("Data"), data}};
    for (int i = 0; i < 7; ++i)
        r.define(N(kQuantidades[i].campo), v[i]);
    return r;
}

// A row per date (carried and final balances red below zero), then the bold total.
QVector<LinhaCalculada> Linhas(const D::Projecao& p)
{
    QVector<LinhaCalculada> r;
    for (const D::LinhaDemanda& l : p.linhas) {
        LinhaCalculada linha(Valores(DataBarras(l.data), l));
        // Strictly below zero: a balance of exactly 0 keeps the normal colour.
        if (l.anterior < 0)
            linha.coresTexto.insert(N("Anterior"), kVermelho);
        if (l.final < 0)
            linha.coresTexto.insert(N("Final"), kVermelho);
        r << linha;
    }
    // An empty projection yields no rows at all instead of a lone total, in step with the print
    // button, which is off in that case.
    if (!r.isEmpty()) {
        LinhaCalculada total(Valores(N("TOTAL"), p.total), true);
        if (p.total.anterior < 0)
            total.coresTexto.insert(N("Anterior"), kVermelho);
        r << total;
    }
    return r;
}

} // namespace

frmMovMPSAdd::frmMovMPSAdd(Contexto& c, QWidget* pai)
    : FormConsulta(c, N("frmMovMPSAdd"), N("Analise de Demanda do Plano Mestre de Vendas - Produto"), pai)
{
    resize(900, 520);
    BuscaCodigo aplicacao;
    // The same 15 to which confereGeracao pads the code before it goes into the request.
    aplicacao.largura = 15;
    aplicacao.mensagemBranco = kMsgAplicacaoBranco;
    aplicacao.mensagemInexistente = kMsgAplicacaoInvalida;
    aplicacao.descricao = G::AplicacaoPermiteOP;
    FiltroConsulta filtroAplicacao =
        CodigoComBusca(kAplicacao, N("Aplicação"), N("Informe o código da Aplicação. F2 - Consulta Aplicações."),
                       aplicacao, N("lblNomeAplicação"), 25)
            .f2(Fonte::propria([](FormConsulta& f, QLineEdit* caixa) { AbreGridAplicacao(f.ctx(), caixa, TipoOrdemProducao); }))
            .focoAposEnter(kBotaoGeraOP);
    // An application typed while no future shortage lights the generation: the planner is told
    // why Enter leads nowhere and the focus goes to "&Voltar" (the generation's own check of the
    // application says nothing more).
    filtroAplicacao.conferida([this, confere = filtroAplicacao.confere](FormConsulta& f) -> Conferencia {
        // The box's original check was copied into the capture before this one is installed, so
        // the blank and unknown-code tests still run first and their refusal wins.
        if (Conferencia r = confere(f))
            return r;
        if (!f.emValidacao() && !cmdGeraOP->isEnabled())
            return Recusa{kMsgSoFaltaFutura, cmdFim(), plat::Icone::Nenhum};
        return {};
    });
    DefinicaoConsulta d;
    d.filtros = {FiltroConsulta::texto(kProduto, N("Produto"), 16, QString())
                     .somenteLeitura()
                     .comMoldura(kDescricaoProduto, 30),
                 filtroAplicacao};
    // The projection needs no application: only the generation checks it.
    d.validaFiltros = [](FormConsulta&) { return true; };
    d.linhas = [this](FormConsulta& f) {
        // The members hold the product, not the boxes: each read writes both boxes again, so
        // clearing the form does not lose the item under analysis.
        txtProduto->setText(produto_);
        txtDescricaoProduto->setText(descricao_);
        projecao_ = D::Projeta(f.ctx(), produto_, limite_);
        // A negative falta means no future shortage, so 0 already releases the button. As this is
        // set on each read, it also lifts a lock left by confereGeracao.
        f.liberaAcao(kBotaoGeraOP, projecao_.falta >= 0);
        // Read on opening and by "&Limpar" as well: printing follows what it listed.
        f.cmdImprimir()->setEnabled(!projecao_.linhas.isEmpty());
        return Linhas(projecao_);
    };
    d.colunas = {ColunaConsulta::texto(N("Data"), N("Data"), AlinCentro)};
    for (const Quantidade& q : kQuantidades)
        d.colunas << ColunaConsulta::numero(N(q.titulo), N(q.campo), 3);
    // Sorting would take "TOTAL" away from the end and break the date sequence that the carried
    // balances follow.
    d.ordenaPeloCabecalho = false;
    d.colunasFixas = 1;
    d.colunaInicial = 1;
    d.dicaGrade = N("Consultando a demanda do produto conforme parâmetros solicitados. F2-Copia seleção");
    // With the query button switched off below, these two settings are what gets the rows read.
    d.consultaAoAbrir = d.recarregaAoLimpar = true;
    // The report is headed by the analysis's menu entry (1.3.6).
    d.relatorio.captionMenu = N("1.3.6-. Analise de Demanda do Plano Mestre ");
    d.relatorio.captionMenuDe = [this](const FormConsulta&) { return LegendaDaEntrada(this, N("frmMovMPSAdv")); };
    d.relatorio.titulo = kTituloDemandaProduto;
    d.relatorio.linhaFiltro = [this](const FormConsulta&) -> QString {
        return N("PRODUTO : ") + produto_ + QLatin1Char(' ') + descricao_;
    };
    // Spaced by hand to fit the positions in kQuantidades. The fields below take theirs from the
    // table, so a changed position or width means respacing this line too.
    d.relatorio.titulos = N("DATA                                     SALDO ANTERIOR             PMV        DISPONÍVEL         "
                            "COMPRAS  PROD. PREVISTA   RESERVA EM OP       SALDO FINAL");
    d.relatorio.campos = {{N("Data"), 1}};
    for (const Quantidade& q : kQuantidades)
        d.relatorio.campos << CampoRelatorio{N(q.campo), q.posicao, q.largura};
    d.relatorio.reserva = 1;
    d.acoes = {AcaoConsulta::escrita(kBotaoGeraOP, N("&Gera OP Explodida"), N("Gera Ordem de Produção para o Item."),
                                     [this](Contexto& c, QVector<Registro>&) {
                                         // Uses pedido_ as the check left it, without reading the
                                         // boxes again. An empty dataEmFalta gives an empty
                                         // message; otherwise the text names the date still short.
                                         const D::PassosGeracao r = D::GeraAteCobrir(c, pedido_);
                                         return r.dataEmFalta.isEmpty() ? QString()
                                                                        : kMsgFaltaNaoCoberta.arg(DataBarras(r.dataEmFalta));
                                     })
                   .habilitada(AcaoConsulta::Quando::Liberada)
                   .checando([this](FormConsulta&) { return confereGeracao(); })};
    d.exporta = false;
    d.botaoConsultar = false;
    declara(std::move(d));
    // Looked up after declara, which creates the controls. The callbacks above use these pointers
    // and therefore must not run before this point.
    txtProduto = caixa(kProduto);
    txtDescricaoProduto = moldura(kDescricaoProduto);
    txtAplicacao = caixa(kAplicacao);
    cmdGeraOP = acao(kBotaoGeraOP);
    cmdFim()->setText(N("&Voltar"));
    cmdFim()->setToolTip(N("Termina o programa"));
    defineFechaComEsc(true);
}

void frmMovMPSAdd::recebeItem(const ItemSelecao& item, const QString&)
{
    defineProduto(item.item, item.descricao, item.data);
}

void frmMovMPSAdd::defineProduto(const QString& produto, const QString& descricao, const QString& limite)
{
    QString p = produto;
    // Apostrophes go before the padding; afterwards, each one removed would leave the key shorter
    // than 16.
    TiraApostrofo(p);
    produto_ = Pad(p, 16);
    descricao_ = SemBrancosFim(descricao);
    limite_ = DataSql(limite);
    txtProduto->setText(produto_);
    txtDescricaoProduto->setText(descricao_);
}

// The application, then the product: not in another user's generation, quality-lot parameters
// readable, allowed to get orders (its revision and lot rules kept for the passes).
bool frmMovMPSAdd::confereGeracao()
{
    // validaFiltros accepts everything, so this call is what keeps a blank or unknown application
    // out of the generation.
    if (!validaCaixas({kAplicacao}))
        return false;
    Contexto& c = ctx();
    // The button stays released on this refusal, since the other generation can end and a new
    // click then succeed.
    if (G::ProdutoEmUsoPorOutro(c, produto_))
        return MostraRecusa(*this, Recusa{G::kMsgProdutoEmUso, nullptr, plat::Icone::Nenhum});
    // Unreadable lot parameters or an item that may not get orders: the generation stays off
    // until the next projection finds a shortage.
    const QString lote = ModQual::LeParametrosLote(c, c.gUnidade);
    // The function returns one of two markers or, failing that, the text of the refusal, which is
    // shown as it comes.
    if (lote != ModQual::kLoteLivre && lote != ModQual::kLoteQualidade) {
        liberaAcao(kBotaoGeraOP, false);
        return MostraRecusa(*this, Recusa{lote, nullptr, plat::Icone::Nenhum});
    }
    const std::optional<G::ItemGeracao> item = G::LeItemGeracao(c, produto_);
    if (!item) {
        liberaAcao(kBotaoGeraOP, false);
        return MostraRecusa(*this, Recusa{kMsgItemSemOPAnalise, nullptr});
    }
    // Filled by position, so the order must follow the fields of PedidoPassos. It is assigned
    // after the last test; a refused check leaves the previous content untouched.
    pedido_ = {produto_, item->revisao, Pad(txtAplicacao->text(), 15), limite_, item->loteEconomico, item->multiplo,
               item->loteMaximo, lote == ModQual::kLoteQualidade};
    return true;
}

} // namespace qor
