/*
 * Generates production orders for one item from an application, a need date, a quantity and an
 * optional planner, then lists the orders written. Focus on the application box starts each entry:
 * it closes the previous list and runs CarregaItem, which fills item_ and lotes_ or marks a
 * refusal in itemErro_. The field checks registered in declaraCampos return a refusal or nothing
 * and may add warnings. cmdGeraOP_Click goes through podeGerar, builds the request from the boxes
 * and item_, and passes the first order's number to MostraOPsGeradas. Generation is refused as
 * long as item_ is empty or itemErro_ is set.
 */
#include "mps/producao/frmMovMPSOpExp.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/base/Numeros.h"
#include "common/base/Datas.h"
#include "common/formas/frmGridAll.h"
#include "common/planejamento/ModBloqueio.h"
#include "common/planejamento/ModEspMPS.h"
#include "common/planejamento/ModQual.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/DefinicaoConsulta.h"
#include "common/quadro/FormConsulta.h"
#include "common/quadro/Grade.h"
#include "common/quadro/GradeDeclarada.h"
#include "common/quadro/GradeUtil.h"
#include "common/sessao/MostraErro.h"
#include "mps/producao/GeracaoOP.h"
#include "mps/producao/frmGridAplicacao.h"
#include "platform/Erro.h"
#include "platform/Mensagens.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace qor {

namespace G = GeracaoOP;

// Rounds to three decimals, the precision shown on screen: 12.3456 becomes 12345.6, rounds to
// 12346 and returns 12.346. Text that is not a number gives nullopt, and the caller decides
// whether that is a refusal or a zero.
std::optional<double> LeQuantidadeDigitada(const QString& texto)
{
    const std::optional<double> v = NumeroDigitado(texto);
    if (!v)
        return std::nullopt;
    return std::round(*v * 1000.0) / 1000.0;
}

namespace {

QLabel* Valor(QWidget* pai, const QString& nome, int largura)
{
    QLabel* l = MolduraFixa(pai, nome, largura);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// A typed box as wide as its longest value (four characters at least).
QLineEdit* Caixa(QWidget* pai, const QString& nome, int largura, const QString& inicial = {})
{
    QLineEdit* e = CriaCaixaTexto(pai, nome, largura, inicial);
    // Measured in the wide letter W with one to spare: a length of 15 reserves 16 letters, a
    // length of 2 reserves 5, plus 12 pixels for the frame.
    e->setFixedWidth(pai->fontMetrics().horizontalAdvance(QString(std::max(largura, 4) + 1, QLatin1Char('W'))) + 12);
    return e;
}

} // namespace

frmMovMPSOpExp::frmMovMPSOpExp(Contexto& c, const QString& nome, QWidget* pai)
    : FormEntrada(c, nome, u"Gera Ordem de Produção"_s, pai)
{
    // The item and its planning data above the fields, the fields, the orders of a run under
    // them, then what each field does.
    CriaCabecalhoItem(this, entradas(), txtProduto, lblDescricaoProduto, 3);
    criaDadosItem();
    criaCampos();
    // The orders of a run, under the fields.
    grdconsulta_ = gradeDeclarada(u"grdconsulta"_s, ColunasOrdens(true),
                                  u"Selecione o campo para ordenação. F2-Copia seleção"_s, 3);
    grdconsulta_->setColunas(static_cast<int>(colunasDe(grdconsulta_).size()));
    // One row is the header alone, the same state to which esvaziaGrade returns the grid.
    grdconsulta_->setLinhas(1);
    grdconsulta_->setEnabled(false);
    grdconsulta_->hide();

    // Has to follow the creation of the boxes, the ticks and the grid, because it attaches checks,
    // keys and the tab order to their pointers.
    declaraCampos();
    resize(900, 520);
    ajustaAltura();
}

void frmMovMPSOpExp::criaDadosItem()
{
    auto* dados = new QHBoxLayout;
    auto par = [&](const QString& rotulo, QLabel* valor) {
        dados->addWidget(new QLabel(rotulo, this));
        dados->addWidget(valor);
        dados->addSpacing(8);
    };
    lblUnidMedida = MolduraFixa(this, u"lblUnidMedida"_s, 4);
    lblProcedencia = MolduraFixa(this, u"lblProcedencia"_s, 2);
    lblLoteEconomico = Valor(this, u"lblLoteEconomico"_s, 9);
    lblLoteMaximo = Valor(this, u"lblLoteMaximo"_s, 9);
    lblPedidoMultiplo = Valor(this, u"lblPedidoMultiplo"_s, 9);
    lblLeadTime = Valor(this, u"lblLeadTime"_s, 4);
    par(u"U/M"_s, lblUnidMedida);
    par(u"Proc."_s, lblProcedencia);
    par(u"Lote Econômico"_s, lblLoteEconomico);
    par(u"Lote Máximo"_s, lblLoteMaximo);
    par(u"Pedidos Múltiplos"_s, lblPedidoMultiplo);
    par(u"Lead Time"_s, lblLeadTime);
    dados->addStretch(1);
    entradas()->addLayout(dados, 1, 0, 1, 5);
}

void frmMovMPSOpExp::criaCampos()
{
    txtAplicacao = Caixa(this, u"txtAplicação"_s, 15);
    txtDataInicio = CriaCaixaData(this, u"txtDataInicio"_s);
    txtDataInicio->setFixedWidth(fontMetrics().horizontalAdvance(u"00/00/00000"_s) + 12);
    // Zero stands for a quantity not yet chosen; CarregaItem replaces it with the item's economic
    // lot.
    txtQuantidade = Caixa(this, u"txtQuantidade"_s, 15, u"0"_s);
    txtQuantidade->setAlignment(Qt::AlignRight);
    MarcaCaixaNumerica(txtQuantidade);
    txtPlanejador = Caixa(this, u"txtPlanejador"_s, G::kLargPlanejador);
    lblNomeAplicacao = MolduraFixa(this, u"lblNomeAplicação"_s, 30);
    lblNomePlanejador = MolduraFixa(this, u"lblNomePlanejador"_s, 20);
    chkOPExplodida = new QCheckBox(u"Gera OP Explodida"_s, this);
    chkOPExplodida->setObjectName(u"chkOPExplodida"_s);
    chkSoPlanejador = new QCheckBox(u"Só Itens do Planejador"_s, this);
    chkSoPlanejador->setObjectName(u"chkSoPlanejador"_s);
    const Qt::Alignment esquerda = Qt::AlignLeft;
    linhaEntrada({u"Aplicação"_s, {txtAplicacao, 1, esquerda}, {lblNomeAplicacao, 3, esquerda}});
    linhaEntrada({u"Data de Necessidade"_s, {txtDataInicio, 1, esquerda}});
    linhaEntrada({u"Quantidade"_s, {txtQuantidade, 1, esquerda}, {chkOPExplodida, 1, esquerda},
                  {chkSoPlanejador, 1, esquerda}});
    linhaEntrada({u"Planejador"_s, {txtPlanejador, 1, esquerda}, {lblNomePlanejador, 3, esquerda}});
    // Column 5 lies beyond the fields and absorbs the spare width, so widening the window does not
    // pull the boxes apart.
    entradas()->setColumnStretch(5, 1);
}

void frmMovMPSOpExp::declaraCampos()
{
    cmdGeraOP = adicionaBotao(u"cmdGeraOP"_s, u"&Gera OP"_s,
                              u"Gera Ordem de Produção para o Item."_s);
    // Off until CarregaItem has accepted the item.
    cmdGeraOP->setEnabled(false);
    entrada(txtAplicacao, u"Informe o código da Aplicação. F2 - Consulta Aplicações."_s,
            [this] { return confereAplicacao(); });
    entrada(txtDataInicio, u"Informe a data de necessidade do produto. F2 - Consulta Calendário."_s,
            [this] { return confereData(); });
    // After the quantity and the planner the focus goes to "&Gera OP" (else "&Fim").
    entrada(txtQuantidade, u"Informe a quantidade a produzir para a OP."_s,
            [this] { return confereQuantidade(); }, {cmdGeraOP, cmdFim()});
    entrada(txtPlanejador, u"Informe o Planejador do Item. F2 - Consulta Planejador."_s,
            [this] { return conferePlanejador(); }, {cmdGeraOP, cmdFim()});
    campo(chkOPExplodida, QString());
    // Ticked, the planner is typed next; not ticked, the generation is next.
    marca(chkSoPlanejador, QString(), {txtPlanejador}, {cmdGeraOP, cmdFim()});
    LigaTecla(txtAplicacao, Qt::Key_F2, [this] { AbreGridAplicacao(ctx(), txtAplicacao, TipoOrdemProducao); });
    LigaCalendarioData(ctx(), txtDataInicio);
    LigaListaSelecao(ctx(), txtPlanejador, u"Selecione um Planejador"_s, [] { return G::SqlPlanejadores(); });

    dicasNasTips({cmdGeraOP, cmdLimpar(), cmdFim()});
    connect(cmdGeraOP, &QPushButton::clicked, this, &frmMovMPSOpExp::cmdGeraOP_Click);
    aoLimpar([this] { cmdLimpar_Click(); }, txtAplicacao);
    // Tab order: the fields, the two ticks between quantity and planner, then the buttons.
    tabulacao({txtAplicacao, txtDataInicio, txtQuantidade, chkOPExplodida, chkSoPlanejador, txtPlanejador, cmdGeraOP,
               cmdLimpar(), cmdFim(), grdconsulta_});
    // The item is read again whenever the application box gets the focus.
    aoFocar(txtAplicacao, [this] { txtAplicacao_GotFocus(); });
    aoSair(txtDataInicio, [this] { ExpandeCaixaData(txtDataInicio); });
    aoSair(txtQuantidade, [this] {
        // Text that cannot be read as a number is left as typed, for confereQuantidade to refuse;
        // a readable one is shown again with three decimals.
        if (const auto q = LeQuantidadeDigitada(txtQuantidade->text()))
            txtQuantidade->setText(NumeroTela(*q, 3));
    });
}

void frmMovMPSOpExp::recebeProduto(const QString& produto, const QString& descricao)
{
    MostraItem(txtProduto, lblDescricaoProduto, produto, descricao);
}

void frmMovMPSOpExp::showEvent(QShowEvent* e)
{
    FormEntrada::showEvent(e);
    // The item is read when the form opens: by the first focus of the application box, which
    // comes with the window's activation, else here once (never twice: a refused item's box
    // shows once).
    if (!aberto_) {
        // Set before the call is queued, so hiding the window and showing it again does not queue
        // a second read.
        aberto_ = true;
        QMetaObject::invokeMethod(
            this, [this] {
                // Tested when the queued call runs, not when it is posted, because the focus may
                // have arrived and read the item in between.
                if (!itemLido_)
                    txtAplicacao_GotFocus();
            },
            Qt::QueuedConnection);
    }
}

void frmMovMPSOpExp::limpaItem()
{
    // The item and its labels are emptied together, so the screen does not show planning data of
    // an item that is no longer loaded.
    item_.reset();
    for (QLabel* l : {lblUnidMedida, lblProcedencia, lblLoteEconomico, lblLoteMaximo, lblPedidoMultiplo, lblLeadTime})
        l->clear();
}

void frmMovMPSOpExp::txtAplicacao_GotFocus()
{
    // Everything from the previous run is withdrawn before the read. The button comes back on only
    // if CarregaItem reaches its end, and the empty order number closes the grid.
    cmdGeraOP->setEnabled(false);
    MostraOPsGeradas(QString());
    CarregaItem();
}

void frmMovMPSOpExp::CarregaItem()
{
    Contexto& c = ctx();
    // Marked before anything can fail, so a refused or failed read also counts and showEvent does
    // not repeat it with a second message.
    itemLido_ = true;
    itemErro_ = false;
    limpaItem();
    // The texts pass through MostraItem again before the product is taken from the box, so the
    // reads below use the key in the form that MostraItem gives it.
    recebeProduto(txtProduto->text(), lblDescricaoProduto->text());
    const QString produto = txtProduto->text();
    auto recusa = [this](const QString& texto, plat::Icone icone) {
        // The flag is set before the message appears, since the message can move the focus and
        // trigger the application's check, which then refuses silently.
        itemErro_ = true;
        cmdGeraOP->setEnabled(false);
        MostraRecusa(*this, Recusa{texto, cmdFim()->isEnabled() ? cmdFim() : nullptr, icone});
    };
    try {
        // Returns one of two markers or the text of a refusal. The marker also decides lotes_,
        // which goes into the request later.
        const QString lote = ModQual::LeParametrosLote(c, c.gUnidade);
        if (lote == ModQual::kLoteLivre || lote == ModQual::kLoteQualidade) {
            lotes_ = lote == ModQual::kLoteQualidade;
        } else {
            recusa(lote, plat::Icone::Nenhum);
            return;
        }
        const QString planejador = G::PlanejadorDoItem(c, produto);
        // An item without a planner leaves the box as it is. A planner code whose name is not
        // found is still filled in, with an empty name beside it.
        if (!planejador.isEmpty()) {
            txtPlanejador->setText(planejador);
            lblNomePlanejador->setText(G::NomePlanejador(c, planejador).value_or(QString()));
        }
        item_ = G::LeItemGeracao(c, produto);
    } catch (const plat::Erro& e) {
        // No current record ends the read without a message. itemErro_ stays false, but item_ is
        // empty and the button is off, so podeGerar still refuses.
        if (e.numero() == plat::ErroSemRegistroAtual)
            return;
        itemErro_ = true;
        MostraErro(c, e, u"Erro verificando código de item"_s);
        return;
    }
    // An empty result, as opposed to an error, means that the item may not receive orders.
    if (!item_) {
        recusa(kMsgItemSemOP, plat::Icone::Exclamacao);
        return;
    }
    cmdGeraOP->setEnabled(true);
    lblLoteEconomico->setText(NumeroTela(item_->loteEconomico, 3));
    lblLoteMaximo->setText(NumeroTela(item_->loteMaximo, 3));
    lblPedidoMultiplo->setText(NumeroTela(item_->multiplo, 3));
    lblUnidMedida->setText(item_->unidadeMedida);
    lblProcedencia->setText(item_->procedencia);
    lblLeadTime->setText(QString::number(item_->ciclo));
    // Proposes the economic lot when the box holds zero or something unreadable. With a lot of 50,
    // "0" turns into 50, while a typed 20 survives each new read of the item.
    if (LeQuantidadeDigitada(txtQuantidade->text()).value_or(0) == 0)
        txtQuantidade->setText(NumeroTela(item_->loteEconomico, 3));
}

// These four run the check registered for a single box, outside a full validation.
bool frmMovMPSOpExp::validaAplicacao() { return confere(txtAplicacao); }
bool frmMovMPSOpExp::validaData() { return confere(txtDataInicio); }
bool frmMovMPSOpExp::validaQuantidade() { return confere(txtQuantidade); }
bool frmMovMPSOpExp::validaPlanejador() { return confere(txtPlanejador); }

Conferencia frmMovMPSOpExp::confereAplicacao()
{
    // Cleared first, so a refused code does not stay beside the name of the application accepted
    // before it.
    lblNomeAplicacao->clear();
    // An empty Recusa still counts as a refusal: it stops the entry without a second message.
    if (itemErro_)
        return Recusa{}; // the item's own refusal was shown
    BuscaCodigo b;
    b.largura = 15;
    b.mensagemBranco = kMsgAplicacaoBranco;
    b.mensagemInexistente = kMsgAplicacaoInvalida;
    b.descricao = G::AplicacaoPermiteOP;
    return ConfereCodigo(ctx(), txtAplicacao, lblNomeAplicacao, b);
}

Conferencia frmMovMPSOpExp::confereData()
{
    Contexto& c = ctx();
    // The box is expanded before the blank test, so the checks that follow work on the completed
    // date.
    if (ExpandeCaixaData(txtDataInicio).trimmed().isEmpty())
        return Recusa{kMsgDataBranco, txtDataInicio};
    if (Conferencia r = ConfereData(txtDataInicio, kMsgDataInvalida))
        return r;
    const QString data = DataSql(DigitosData(txtDataInicio));
    const QString inicio = ModEspMPS::DataInicioPorCiclo(c, c.gUnidade, txtProduto->text(), data);
    // The server's date, not the workstation's, written year first like the start date, so
    // comparing the two texts compares the dates. A start falling today also raises the warning.
    const QString hoje = DataServidor(c).date().toString(u"yyyyMMdd"_s);
    // A start in the past is only a warning.
    if (inicio <= hoje)
        adverte(kMsgDataPassado);
    // Tests the need date itself, not the calculated start. It comes after the warning, so a date
    // can be warned about and then refused.
    if (!DiaProdutivo(c, data))
        return Recusa{kMsgDataImprodutiva, txtDataInicio};
    return {};
}

Conferencia frmMovMPSOpExp::confereQuantidade()
{
    const std::optional<double> q = LeQuantidadeDigitada(txtQuantidade->text());
    // The limits apply after rounding: 0.0004 becomes 0 and is refused, and 999999998.9996 rounds
    // up to the limit and is refused as well.
    if (!q || *q <= 0 || *q >= 999999999.0)
        return Recusa{kMsgQuantidadeInvalida, txtQuantidade};
    txtQuantidade->setText(NumeroTela(*q, 3));
    // Outside the item's lot sizes: warnings, the quantity stands.
    if (item_)
        for (const QString& aviso : G::AvisosDeLote(*q, *item_))
            adverte(aviso);
    return {};
}

Conferencia frmMovMPSOpExp::conferePlanejador()
{
    Contexto& c = ctx();
    lblNomePlanejador->clear();
    // Without the tick the planner plays no part: the check passes and empties the box, including
    // a planner proposed by CarregaItem, so the request carries a blank one.
    if (!chkSoPlanejador->isChecked()) {
        txtPlanejador->clear();
        return {};
    }
    QString p = txtPlanejador->text();
    TiraApostrofo(p);
    if (p.trimmed().isEmpty())
        return Recusa{kMsgPlanejadorBranco, txtPlanejador};
    txtPlanejador->setText(p.trimmed());
    const std::optional<QString> nome = G::NomePlanejador(c, p);
    if (!nome)
        return Recusa{kMsgPlanejadorInvalido, txtPlanejador};
    lblNomePlanejador->setText(*nome);
    const QString doItem = G::PlanejadorDoItem(c, txtProduto->text());
    // A planner other than the item's own is allowed with a warning; an item with no planner gives
    // none.
    if (!doItem.isEmpty() && doItem != p.trimmed())
        adverte(u"Planejador informado não é o associado ao item. ("_s + doItem + u")."_s);
    if (!G::PlanejadorTemItens(c, p))
        return Recusa{kMsgPlanejadorSemItens, txtPlanejador};
    // Asked last, so the question appears only for a planner that has passed the tests above.
    return pergunta(kMsgPerguntaPlanejador, txtPlanejador, kMsgOperacaoCanceladaPlanejador);
}

bool frmMovMPSOpExp::podeGerar()
{
    // validaCampos stands last because it can show messages and ask questions, which would be
    // pointless for an item already refused.
    if (itemErro_ || !item_ || !validaCampos())
        return false;
    // Starts as in use, so an error during the lookup blocks the generation. The no-current-record
    // error is the exception and counts as free.
    bool emUso = true;
    try {
        emUso = G::ProdutoEmUsoPorOutro(ctx(), txtProduto->text());
    } catch (const plat::Erro& e) {
        if (e.numero() != plat::ErroSemRegistroAtual)
            MostraErro(ctx(), e, u"Erro na verificação de produto em uso na geração de OP"_s);
        else
            emUso = false;
    }
    if (emUso)
        MostraRecusa(*this, Recusa{G::kMsgProdutoEmUso, nullptr, plat::Icone::Nenhum});
    return !emUso;
}

void frmMovMPSOpExp::cmdGeraOP_Click()
{
    QString primeiraOP;
    const Gravacao g = GravaEntrada(*this, [this] { return podeGerar(); }, [this, &primeiraOP](Contexto& c) {
        // Switched off before the write, so a second click cannot order the same quantity again.
        // It stays off, even after a failure, until the application box gets the focus and the
        // item is read anew.
        cmdGeraOP->setEnabled(false);
        G::PedidoGeracao p;
        p.produto = txtProduto->text();
        // Dereferenced without a test here because podeGerar has already refused an empty item_.
        p.revisao = item_->revisao;
        p.aplicacao = Pad(txtAplicacao->text(), 15);
        p.quantidade = LeQuantidadeDigitada(txtQuantidade->text()).value_or(0);
        p.necessidade = DataSql(DigitosData(txtDataInicio));
        p.explodida = chkOPExplodida->isChecked();
        p.soPlanejador = chkSoPlanejador->isChecked();
        p.planejador = txtPlanejador->text().trimmed();
        p.lotes = lotes_;
        p.programa = ModBloqueio::kProgramaGeracaoOP;
        // Captured by reference to carry the first order's number out of the write, as the list is
        // opened after it has finished.
        primeiraOP = G::GeraOPs(c, p).primeiraOP;
        return QString();
    });
    // The list is shown only for a completed write; any other result leaves the grid closed.
    if (g == Gravacao::Feita)
        MostraOPsGeradas(primeiraOP);
    // Runs whatever the result. Sending the focus to the application box instead would fire its
    // handler and close the list just opened.
    foca({cmdFim()});
}

void frmMovMPSOpExp::MostraOPsGeradas(const QString& primeiraOP)
{
    Grade& g = *grdconsulta_;
    // A blank number means there is nothing to list and doubles as the way to close the grid.
    if (primeiraOP.trimmed().isEmpty()) {
        esvaziaGrade();
        ajustaAltura();
        return;
    }
    const QVector<ColunaConsulta>& colunas = colunasDe(&g);
    preencheGrade(&g, G::SqlOPsGeradas(ctx(), primeiraOP),
                  [&colunas](const LinhaConsulta& l) { return RegistroDeclarado(colunas, {}, l); },
                  {.semLinhas = kMsgSemMovimento,
                   .msgCapacidade = kMsgExcedeCapacidadeConsulta,
                   .abreAposErro = false,
                   .colunasFixas = 1,
                   .colunaInicial = 1,
                   .focaGrade = true});
    // Follows the filling, so the height is worked out with the grid in its new state.
    ajustaAltura();
}

// Until a run the window holds the item and the fields only (no empty room for the hidden grid);
// the run's orders open the grid under them, and the next entry closes it again.
void frmMovMPSOpExp::ajustaAltura()
{
    // The layout caches its size hint, so without this the height could still be the one from
    // before the grid was shown or hidden. The width stays as the user left it.
    layout()->invalidate();
    DimensionaJanela(this, QSize(width(), layout()->sizeHint().height()));
}

// Does not touch the window's height; MostraOPsGeradas adjusts it after calling this.
void frmMovMPSOpExp::esvaziaGrade()
{
    Grade& g = *grdconsulta_;
    g.setLinhas(1);
    g.limpaTextos();
    g.setEnabled(false);
    g.hide();
}

// Keeps the product and its description. Because item_ is dropped and the button goes off, nothing
// can be generated until the application box gets the focus and CarregaItem reads the item again.
void frmMovMPSOpExp::cmdLimpar_Click()
{
    esvaziaGrade();
    txtAplicacao->clear();
    DefineDigitosData(txtDataInicio, QString());
    // Back to zero, not empty, so the next read of the item proposes its economic lot again.
    txtQuantidade->setText(u"0"_s);
    txtPlanejador->clear();
    cmdGeraOP->setEnabled(false);
    lblNomeAplicacao->clear();
    lblNomePlanejador->clear();
    limpaItem();
    chkOPExplodida->setChecked(false);
    chkSoPlanejador->setChecked(false);
}

} // namespace qor
