/*
 * Moves one operation of a production order to another subcentre that the product's routing
 * allows. The entry runs from order to current subcentre, operation and new subcentre, and a
 * double click in a grid can fill the boxes instead. Two optionals carry the result of the checks:
 * ordem_, set by confereOP, feeds both grids and the later lookups, and novo_, set by
 * confereNovoSubcentro, holds the routing row to be written. The upper grid lists the order's
 * operations and the lower one the routing rows for the operation typed. The write needs both
 * optionals, so the checks have to pass in that order.
 */
#include "sfc/manutencao/frmMovSFCPsub.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/formas/frmGridAll.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/Grade.h"
#include "common/quadro/GradeUtil.h"
#include "platform/Db.h"
#include "platform/Erro.h"
#include "sfc/manutencao/ConsultasOrdens.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qor {

namespace M = ManutencaoOP;

namespace {

QString N(const char* t) { return QString::fromUtf8(t); }

ColunasConsulta Colunas()
{
    // Builds a text column whose trailing blanks are removed for display. The lambda keeps the
    // campo pointer after Colunas() has returned, which holds because the callers pass string
    // literals; a pointer to a temporary string would dangle.
    auto aparada = [](const char* titulo, const char* campo) {
        return ColunaConsulta::texto(N(titulo), N(campo)).texto([campo](const LinhaConsulta& l) { return SemBrancosFim(l.texto(N(campo))); });
    };
    return {aparada("Subcentro", "Subcentro"),
            aparada("Descrição", "Descricao"),
            aparada("Operação", "Operacao"),
            ColunaConsulta::numero(N("Tempo de Preparo"), N("TempoPreparo"), 2).ordenadaPeloValor(),
            ColunaConsulta::numero(N("Tempo de Execução"), N("TempoExecucao"), 2).ordenadaPeloValor(),
            ColunaConsulta::numero(N("Lote de Prod."), N("LoteProducao"), 3).ordenadaPeloValor(),
            ColunaConsulta::numero(N("MOD"), N("MOD"), 0).ordenadaPeloValor()};
}

const QString kDicaGrades = N("Altere o Subcentro para a operação na FO da Ordem de Produção. F2-Copia seleção");

QLabel* Titulo(QWidget* pai, const QString& nome, const QString& texto)
{
    auto* l = new QLabel(texto, pai);
    l->setObjectName(nome);
    return l;
}

} // namespace

frmMovSFCPsub::frmMovSFCPsub(Contexto& c, QWidget* pai)
    : FormEntrada(c, N("frmMovSFCPsub"), N("Subcentros para a OP"), pai), colunas_(Colunas())
{
    txtOP = CriaCaixaTexto(this, N("txtOP"), M::kLargOP);
    lblDescricaoProduto = CriaMoldura(this, N("lblDescriçãoProduto"), 50);
    txtSubcentro = CriaCaixaTexto(this, N("txtSubcentro"), M::kLargSubcentro);
    lblDescricaoSubcentro = CriaMoldura(this, N("lblDescricaoSubcentro"), 40);
    txtOperacao = CriaCaixaTexto(this, N("txtOperacao"), 5);
    txtPrioridade = CriaCaixaTexto(this, N("txtPrioridade"), 2);
    SoExibe({txtPrioridade});
    txtNovoSubcentro = CriaCaixaTexto(this, N("txtNovoSubcentro"), M::kLargSubcentro);
    lblDescricaoNovoSubcentro = CriaMoldura(this, N("lblDescricaoNovoSubcentro"), 40);
    const Qt::Alignment esquerda = Qt::AlignLeft;
    linhaEntrada({N("Nº da Ordem de Produção"), {txtOP, 1, esquerda}, {lblDescricaoProduto, 3, esquerda}});
    linhaEntrada({N("Subcentro"), {txtSubcentro, 1, esquerda}, {lblDescricaoSubcentro, 3, esquerda}});
    linhaEntrada({N("Operação"), {txtOperacao, 1, esquerda}, N("Prioridade"), {txtPrioridade, 1, esquerda}});
    entradas()->setColumnStretch(4, 1);

    grdconsulta = new Grade(this);
    grdconsulta->setObjectName(N("grdconsulta"));
    grdconsultaT = new Grade(this);
    grdconsultaT->setObjectName(N("grdconsultaT"));
    adicionaCorpo(Titulo(this, N("Label1"), N("Subcentros na Ordem de Produção")));
    adicionaCorpo(grdconsulta, 1);
    adicionaCorpo(Titulo(this, N("Label4"), N("Subcentros na Folha de Operação do Item para a operação selecionada")));
    adicionaCorpo(grdconsultaT, 1);
    // The new subcentre under the routing rows it is chosen from.
    auto* novo = new QHBoxLayout;
    novo->addWidget(Titulo(this, N("Label3"), N("Novo Subcentro")));
    novo->addWidget(txtNovoSubcentro);
    novo->addWidget(lblDescricaoNovoSubcentro);
    novo->addStretch(1);
    auto* caixaNovo = new QWidget(this);
    caixaNovo->setLayout(novo);
    novo->setContentsMargins(0, 0, 0, 0);
    adicionaCorpo(caixaNovo);

    cmdAlterar = adicionaBotao(N("cmdAlterar"), N("&Alterar"), N("Alterar o Subcentro do produto."));
    cmdAlterar->setEnabled(false);
    cmdLimpar()->setToolTip(N("Cancelar a operação em andamento"));
    cmdFim()->setText(N("&Fim"));
    cmdFim()->setToolTip(N("Terminar a execução do programa"));
    entrada(txtOP, N("Informe o número da Ordem de Produção. F2 - Consulta Ordens de Produção com Folha de Operação."),
            [this] { return confereOP(); }, {txtSubcentro});
    entrada(txtSubcentro, N("Informe o Subcentro a ser alterado. F2 - Consulta Subcentros programados para a OP."),
            [this] { return confereSubcentro(); }, {txtOperacao});
    entrada(txtOperacao, N("Informe o código da operação no Subcentro."), [this] { return confereOperacao(); },
            {txtNovoSubcentro});
    entrada(txtNovoSubcentro, N("Informe o novo Subcentro, F2 - Consulta Subcentros."), [this] { return confereNovoSubcentro(); },
            {cmdAlterar});
    // Any field passed again before "&Alterar": its focus switches the button off.
    for (QLineEdit* e : {txtOP, txtSubcentro, txtOperacao, txtNovoSubcentro})
        aoFocar(e, [this] { cmdAlterar->setEnabled(false); });
    for (Grade* g : {grdconsulta, grdconsultaT}) {
        dicaControle(g, kDicaGrades);
        aoFocar(g, [this] { LoadGridSubFO(); });
        connect(g, &Grade::cliqueCabecalho, this, [this, g](int coluna) { ordena(*g, coluna); });
    }
    connect(grdconsulta, &Grade::duploClique, this, [this](int l, int) { grdconsulta_DblClick(l); });
    connect(grdconsultaT, &Grade::duploClique, this, [this](int l, int) { grdconsultaT_DblClick(l); });
    LigaListaSelecao(c, txtOP, N("Selecione uma OP"), [this] { return M::SqlOrdensComFO(ctx()); });
    LigaListaSelecao(c, txtSubcentro, N("Selecione um Subcentro"),
                     [this] { return M::SqlSubcentrosDaOrdem(ctx(), txtOP->text()); });
    // The list can be opened before an order has been accepted. ordem_ is therefore tested before
    // it is read, and empty texts go to the query in its place.
    LigaListaSelecao(c, txtNovoSubcentro, N("Selecione um Novo Subcentro"), [this] {
        return M::SqlSubcentrosDoRoteiro(ctx(), ordem_ ? ordem_->produto : QString(), ordem_ ? ordem_->revisao : QString(),
                                         txtOperacao->text());
    });
    connect(cmdAlterar, &QPushButton::clicked, this, &frmMovSFCPsub::cmdAlterar_Click);
    aoLimpar(
        [this] {
            cmdAlterar->setEnabled(false);
            for (QLineEdit* e : {txtOP, txtSubcentro, txtOperacao, txtPrioridade, txtNovoSubcentro})
                e->clear();
            for (QLabel* l : {lblDescricaoProduto, lblDescricaoSubcentro, lblDescricaoNovoSubcentro})
                l->clear();
            // Reset before the two reloads below: they take the order from ordem_, not from the
            // box, and would otherwise list the old order again.
            ordem_.reset();
            novo_.reset();
            LoadGridSubFO();
            LoadGridSubFOp();
        },
        txtOP);
    tabulacao({txtOP, txtSubcentro, txtOperacao, grdconsulta, grdconsultaT, txtNovoSubcentro, cmdAlterar, cmdLimpar(),
               cmdFim()});
    // No order is set yet, so these calls run no query and just lay out the headings with one
    // blank row.
    LoadGridSubFO();
    LoadGridSubFOp();
    posiciona(860, 620);
}

// Fills either grid from a query; an empty sql means there is nothing to list. The grid is
// disabled while it is rebuilt and enabled at the end, unless ErroEncerra says to stop. After an
// error that does not stop the form, the layout goes on with a blank row.
void frmMovSFCPsub::carrega(Grade& g, const QString& sql)
{
    g.setEnabled(false);
    CabecalhoDeclarado(g, colunas_);
    int linhas = 0;
    if (!sql.isEmpty()) {
        try {
            auto rs = ctx().bd().consulta(sql);
            // The record kept with each row includes Prioridade, which is not among the columns
            // shown. grdconsulta_DblClick takes it from there.
            linhas = PreencheDeclarada(ctx(), g, colunas_, rs, {}, [this](const LinhaConsulta& l) {
                return RegistroDeclarado(colunas_, {N("Subcentro"), N("Descricao"), N("Operacao"), N("Prioridade")}, l);
            });
        } catch (const plat::Erro& e) {
            if (ErroEncerra(this, e))
                return;
        }
    }
    if (linhas == 0)
        g.adicionaLinha(); // nothing: one blank row
    g.setLinhasFixas(1);
    // Every title and cell whole; the description takes the width the others leave.
    AjustaColunas(g, 1);
    g.setColunasFixas(0);
    // Row 0 holds the headings, so the current cell goes to row 1. That row exists even for an
    // empty result because of the blank row added above.
    g.setCelulaAtual(1, 0);
    g.setEnabled(true);
}

void frmMovSFCPsub::aoAtivar()
{
    // The grids fit their titles once the window has its size and font.
    if (ativado_)
        return;
    ativado_ = true;
    LoadGridSubFO();
    LoadGridSubFOp();
}

// Depends on the accepted order and not on the text in txtOP: a number that is still being typed
// or was refused lists nothing.
void frmMovSFCPsub::LoadGridSubFO()
{
    carrega(*grdconsulta, ordem_ ? M::SqlOperacoesDaOrdem(ctx(), ordem_->op) : QString());
}

// Needs an accepted order and an operation. With the operation box blank the grid is emptied, even
// if an order is set.
void frmMovSFCPsub::LoadGridSubFOp()
{
    const QString operacao = txtOperacao->text().trimmed();
    carrega(*grdconsultaT, ordem_ && !operacao.isEmpty()
                               ? M::SqlRoteiroDaOperacao(ctx(), ordem_->produto, ordem_->revisao, txtOperacao->text())
                               : QString());
}

// Both grids share the alterna_ flag, so sorting one affects the state that the next sort of the
// other starts from.
void frmMovSFCPsub::ordena(Grade& g, int coluna)
{
    OrdenaDeclarada(g, colunas_, coluna, alterna_);
}

// Drops the accepted order before looking at the new number, so each refusal below leaves ordem_
// empty. The other checks then refuse too, and the reload empties the upper grid.
Conferencia frmMovSFCPsub::confereOP()
{
    ordem_.reset();
    lblDescricaoProduto->clear();
    QString digitado = txtOP->text();
    TiraApostrofo(digitado);
    const std::optional<QString> op = M::CodigoNumerico(digitado, M::kLargOP);
    if (!op) {
        LoadGridSubFO();
        return Recusa{M::kMsgOPInvalida, txtOP};
    }
    // The normalised code goes back into the box, so the screen shows the same text that is used
    // to read the order.
    txtOP->setText(*op);
    ordem_ = M::LeOrdemComFO(ctx(), *op);
    if (!ordem_) {
        cmdAlterar->setEnabled(false);
        LoadGridSubFO();
        return Recusa{M::kMsgOPSemFO, txtOP};
    }
    lblDescricaoProduto->setText(N("Produto: ") + Pad(ordem_->produto, M::kLargItem) + N("Data Início: ") +
                                 DataBarras(ordem_->inicio));
    if (!emValidacao())
        LoadGridSubFO();
    return {};
}

// Checks that the order has an operation in the subcentre typed. It needs an accepted order;
// without one it refuses with the same message as for a blank subcentre.
Conferencia frmMovSFCPsub::confereSubcentro()
{
    lblDescricaoSubcentro->clear();
    QString sub = txtSubcentro->text();
    TiraApostrofo(sub);
    if (sub.trimmed().isEmpty() || !ordem_) {
        LoadGridSubFO();
        LoadGridSubFOp();
        return Recusa{M::kMsgSubcentroInvalido, txtSubcentro};
    }
    sub = Pad(sub, M::kLargSubcentro);
    txtSubcentro->setText(sub);
    // The operation is not known at this point, so none is passed; the row returned supplies one
    // for the boxes below.
    const std::optional<M::OperacaoFO> o = M::LeOperacaoFO(ctx(), ordem_->op, sub, QString());
    if (!o) {
        LoadGridSubFO();
        LoadGridSubFOp();
        return Recusa{M::kMsgSemFONoSubcentro, txtSubcentro};
    }
    lblDescricaoSubcentro->setText(o->descricaoSubcentro);
    // Outside validation the operation found is proposed to the user. During validation the boxes
    // are left alone: a subcentre may hold more than one operation of the order, and the one the
    // user chose would be replaced.
    if (!emValidacao()) {
        txtOperacao->setText(o->operacao);
        txtPrioridade->setText(o->prioridade);
        LoadGridSubFO();
        LoadGridSubFOp();
    }
    return {};
}

// Checks the operation together with the subcentre already in txtSubcentro, so a number that
// exists in the order but in another subcentre is refused.
Conferencia frmMovSFCPsub::confereOperacao()
{
    QString digitado = txtOperacao->text();
    TiraApostrofo(digitado);
    const std::optional<QString> operacao = M::CodigoNumerico(digitado, M::kLargOperacao);
    if (!operacao || !ordem_) {
        LoadGridSubFO();
        LoadGridSubFOp();
        return Recusa{M::kMsgOperacaoInvalida, txtOperacao};
    }
    txtOperacao->setText(*operacao);
    const std::optional<M::OperacaoFO> o = M::LeOperacaoFO(ctx(), ordem_->op, txtSubcentro->text(), *operacao);
    if (!o) {
        LoadGridSubFO();
        LoadGridSubFOp();
        return Recusa{M::kMsgOperacaoSemSubcentro, txtOperacao};
    }
    // Refreshed during validation as well, because cmdAlterar_Click passes this text on to
    // identify what is changed.
    txtPrioridade->setText(o->prioridade);
    if (!emValidacao()) {
        LoadGridSubFO();
        LoadGridSubFOp();
    }
    return {};
}

// Accepts a new subcentre when the routing of the product and revision has it for the operation
// typed and it differs from the current one. novo_ is cleared at the start, so a refusal cannot
// leave an earlier choice ready to be written.
Conferencia frmMovSFCPsub::confereNovoSubcentro()
{
    novo_.reset();
    lblDescricaoNovoSubcentro->clear();
    QString sub = txtNovoSubcentro->text();
    TiraApostrofo(sub);
    if (sub.trimmed().isEmpty() || !ordem_)
        return Recusa{M::kMsgSubcentroInvalido, txtNovoSubcentro};
    sub = Pad(sub, M::kLargSubcentro);
    txtNovoSubcentro->setText(sub);
    const std::optional<M::RoteiroSubcentro> r =
        M::LeRoteiroSubcentro(ctx(), ordem_->produto, ordem_->revisao, txtOperacao->text(), sub);
    if (!r)
        return Recusa{M::kMsgSubcentroSemRoteiro, txtNovoSubcentro};
    lblDescricaoNovoSubcentro->setText(r->descricao);
    // Both sides are padded to the same width, so a difference in trailing blanks alone does not
    // make the same subcentre look new. The description is already on screen when this refusal
    // comes.
    if (sub == Pad(txtSubcentro->text(), M::kLargSubcentro))
        return Recusa{M::kMsgNovoSubcentroIgual, txtNovoSubcentro};
    // Set after the last refusal, together with the button: an enabled button goes with a checked
    // routing row.
    novo_ = r;
    cmdAlterar->setEnabled(true);
    return {};
}

// Copies the chosen operation into the boxes and checks it. The heading row is ignored, and the
// blank row of an empty grid leads back to the order.
void frmMovSFCPsub::grdconsulta_DblClick(int linha)
{
    if (linha <= 0)
        return;
    const Registro r = grdconsulta->registro(linha);
    if (r.aparado(N("Subcentro")).isEmpty()) {
        foca({txtOP});
        return;
    }
    txtSubcentro->setText(r.texto(N("Subcentro")));
    // Taken from the row because confereSubcentro, which normally fills this label, is not called
    // here.
    lblDescricaoSubcentro->setText(r.aparado(N("Descricao")));
    txtOperacao->setText(r.texto(N("Operacao")));
    txtPrioridade->setText(r.texto(N("Prioridade")));
    // The focus moves on to the new subcentre only if the operation still passes its check.
    if (confere(txtOperacao))
        foca({txtNovoSubcentro});
}

// Takes the new subcentre from a routing row and runs the same check as typing it would. That
// check switches the button on, which has to happen before the button can receive the focus.
void frmMovSFCPsub::grdconsultaT_DblClick(int linha)
{
    if (linha <= 0)
        return;
    const Registro r = grdconsultaT->registro(linha);
    if (r.aparado(N("Subcentro")).isEmpty()) {
        foca({txtOP});
        return;
    }
    txtNovoSubcentro->setText(r.texto(N("Subcentro")));
    if (confere(txtNovoSubcentro))
        foca({cmdAlterar});
}

// Writes the change and prepares the form for another operation of the same order. When the write
// is judged invalid the entries stay and both grids are read again; when the form is ending
// nothing more is touched.
void frmMovSFCPsub::cmdAlterar_Click()
{
    const Gravacao g = grava([this](Contexto& c) -> QString {
        // Both optionals are dereferenced below, so nothing is written if either is missing.
        if (!ordem_ || !novo_)
            return QString();
        M::MudancaSubcentro m{ordem_->op,        ordem_->produto,         ordem_->revisao,
                              txtSubcentro->text(), txtOperacao->text(),  txtPrioridade->text(),
                              txtNovoSubcentro->text(), *novo_};
        // A negative result is turned into the refusal message; zero or more counts as no refusal.
        return M::AlteraSubcentroOP(c, m) < 0 ? M::kMsgOperacaoSemSubcentro : QString();
    });
    if (g == Gravacao::Invalida) {
        LoadGridSubFO();
        LoadGridSubFOp();
        return;
    }
    if (g == Gravacao::Encerra)
        return;
    // The order stays for its next operation; the rest is cleared.
    cmdAlterar->setEnabled(false);
    // The operation box has to be emptied before the reloads: LoadGridSubFOp reads it and then
    // clears the lower grid. ordem_ is kept, so the upper grid is read again for the same order
    // and shows its operations as they now stand.
    for (QLineEdit* e : {txtSubcentro, txtOperacao, txtPrioridade, txtNovoSubcentro})
        e->clear();
    lblDescricaoSubcentro->clear();
    lblDescricaoNovoSubcentro->clear();
    novo_.reset();
    LoadGridSubFO();
    LoadGridSubFOp();
    foca({txtOP});
}

} // namespace qor
