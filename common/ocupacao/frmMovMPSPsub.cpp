/*
 * Lets the planner send one delivery's demand from its present subcentre to another.
 * CarregaProdutoSubcentro fills the header and ends in LoadGridSubFO, which lists the
 * alternatives; a typed code or a double-clicked row goes through confereSubcentro, and
 * cmdAlterar_Click then saves. The methods share two members: atual_, the subcentre of origin,
 * which stays as the constructor set it, and escolhida_, the destination, which a successful check
 * sets and each reload or new check clears first.
 */
#include "common/ocupacao/frmMovMPSPsub.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/Grade.h"
#include "common/quadro/GradeUtil.h"
#include "platform/Erro.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <optional>

namespace qor {

using namespace ocupacao;

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// The order is shared by kAlinhamento here and by the headings and cells built in LoadGridSubFO,
// so a column added or moved has to change in all of them. kColunas is last and therefore equals
// the number of columns.
enum { cSubcentro, cDescricao, cPreparo, cExecucao, cLote, cMod, kColunas };
const int kAlinhamento[] = {AlinEsquerda, AlinEsquerda, AlinDireita, AlinDireita, AlinDireita, AlinDireita};

// Every column as wide as its heading and values in the grid's font of now.
void MedeColunas(Grade& g)
{
    // Row 0 holds the headings, so they are measured with the values; the added blank leaves some
    // room after the text.
    for (int r = 0; r < g.linhas(); ++r)
        for (int col = 0; col < kColunas; ++col)
            AjustaCelula(g, r, col, kAlinhamento[col], g.texto(r, col) + QLatin1Char(' '));
    // The description takes the free width.
    AjustaComTextosLongos(g);
    // Row 1 is the first row under the headings; with headings alone there is nothing to select.
    if (g.linhas() > 1)
        g.setCelulaAtual(1, 0);
}

// The description of an item (none when it is not registered).
std::optional<QString> DescricaoItem(Contexto& c, const QString& produto)
{
    auto rs = c.bd().consulta(S("SELECT AITCD_DESCRICAO FROM ENGAITCD WHERE AITCD_COD_ITEM = ") + SqlTexto(produto, 16));
    // No value means the item is not registered; a registered item with a blank description gives
    // an empty string, and the caller raises no warning for it.
    if (rs.eof())
        return std::nullopt;
    return rs.texto(0).trimmed();
}

} // namespace

// The delivery key is copied and the subcentre padded to the 15 characters of its box. The widgets
// are all made before the first CarregaProdutoSubcentro, which writes to them.
frmMovMPSPsub::frmMovMPSPsub(Contexto& c, const ChaveEntrega& entrega, const QString& subcentro, QWidget* pai)
    : FormEntrada(c, S("frmMovMPSPsub"), S("Subcentros para o Produto"), pai), entrega_(entrega),
      atual_(Pad(subcentro, 15))
{
    txtProduto = CriaCaixaTexto(this, S("txtProduto"), 16);
    txtRevisao = CriaCaixaTexto(this, S("txtRevisão"), 2);
    SoExibe({txtProduto, txtRevisao});
    lblDescricaoProduto = CriaMoldura(this, S("lblDescriçãoProduto"));
    txtSubcentro = CriaCaixaTexto(this, S("txtSubcentro"), 15);
    lblDescricaoSubcentro = CriaMoldura(this, S("lblDescricaoSubcentro"));
    grdconsulta = new Grade(this);
    grdconsulta->setObjectName(S("grdconsulta"));
    cmdAlterar = adicionaBotao(S("cmdAlterar"), S("&Alterar"), S("Alterar o Subcentro do produto."));
    linhaEntrada({S("Produto"), txtProduto, txtRevisao, {lblDescricaoProduto, 3}});
    linhaEntrada({S("Subcentro"), txtSubcentro, {lblDescricaoSubcentro, 4}});
    entradas()->setColumnStretch(5, 1);
    adicionaCorpo(grdconsulta, 1);
    dicaControle(grdconsulta,
                 S("Altere o Subcentro para o produto. Selecione o campo para ordenação. F2-Copia seleção"));
    entrada(txtSubcentro, S("Informe o novo Subcentro."), [this] { return confereSubcentro(); }, {cmdAlterar});
    // Every focus of the box puts the delivery's subcentre back (a code typed and not confirmed
    // by Enter is dropped) and reads the grid again.
    aoFocar(txtSubcentro, [this] {
        // The reload drops escolhida_, so the button goes off with it: a click without a
        // destination would move nothing.
        cmdAlterar->setEnabled(false);
        CarregaProdutoSubcentro();
    });
    aoLimpar([this] { cmdAlterar->setEnabled(false); }, txtSubcentro);
    connect(cmdAlterar, &QPushButton::clicked, this, &frmMovMPSPsub::cmdAlterar_Click);
    connect(grdconsulta, &Grade::duploClique, this, [this](int l, int) { grdconsulta_DblClick(l); });
    connect(grdconsulta, &Grade::cliqueCabecalho, this, &frmMovMPSPsub::grdconsulta_Click);
    setTabOrder(txtSubcentro, cmdAlterar);
    cmdAlterar->setEnabled(false);
    CarregaProdutoSubcentro();
    posiciona(760, 420);
}

void frmMovMPSPsub::CarregaProdutoSubcentro()
{
    escolhida_.reset();
    txtProduto->setText(Pad(entrega_.produto, 16));
    txtRevisao->setText(Pad(entrega_.revisao, 2));
    txtSubcentro->setText(atual_);
    lblDescricaoProduto->clear();
    lblDescricaoSubcentro->clear();
    // A product or subcentre the form cannot show is said, and the focus goes to "&Voltar".
    const auto avisa = [this](const QString& texto) {
        adverte(texto);
        foca({cmdFim()});
    };
    // Product and subcentre are tested one after the other, so a delivery with both blank gives
    // two warnings. After a warning the grid is still loaded; only an error for which ErroEncerra
    // returns true skips it.
    try {
        if (entrega_.produto.trimmed().isEmpty()) {
            avisa(S("Produto inválido. Não pode estar em branco"));
        } else if (const auto descricao = DescricaoItem(ctx(), txtProduto->text())) {
            lblDescricaoProduto->setText(*descricao);
        } else {
            avisa(S("Produto não cadastrado. Verifique e corrija"));
        }
        if (atual_.trimmed().isEmpty()) {
            avisa(S("Subcentro inválido. Não pode estar em branco"));
        } else if (const CabecalhoSubcentro sub = LeSubcentro(ctx(), atual_); sub.cadastrado) {
            lblDescricaoSubcentro->setText(sub.descricao);
        } else {
            avisa(S("Subcentro não cadastrado. Verifique e corrija"));
        }
    } catch (const plat::Erro& e) {
        if (ErroEncerra(this, e))
            return;
    }
    LoadGridSubFO();
}

// Rebuilds the grid from nothing: headings in row 0, one row per alternative from row 1. The rows
// depend on the text in the subcentre box at the time of the call, not on atual_, so the box must
// be filled first.
void frmMovMPSPsub::LoadGridSubFO()
{
    Grade& g = *grdconsulta;
    // Disabled while its rows are rebuilt and enabled again as the last step.
    g.setEnabled(false);
    g.setColunas(kColunas);
    g.setLinhas(1);
    g.limpaTextos();
    OcultaColunas(g, kColunas);
    // These names match the keys of the Registro kept with each row, which holds the plain numbers
    // behind the formatted cells.
    g.defineValorColuna(cPreparo, S("Preparo"));
    g.defineValorColuna(cExecucao, S("Execucao"));
    g.defineValorColuna(cLote, S("Lote"));
    g.defineValorColuna(cMod, S("Pessoas"));
    const QStringList titulos{S("Subcentro"), S("Descrição"), S("Tempo de Preparo"), S("Tempo de Execução"),
                              S("Lote Prod."), S("MOD")};
    for (int col = 0; col < kColunas; ++col)
        g.setTexto(0, col, titulos[col]);
    try {
        for (const Alternativa& a : AlternativasDaEntrega(ctx(), entrega_, Pad(txtSubcentro->text(), 15))) {
            // Operators that read as a number are shown as the headcount without decimals; other
            // text, an empty one included, is shown as it stands.
            bool numerico = false;
            a.operadores.toDouble(&numerico);
            const QStringList cel{a.subcentro, a.descricao, NumeroTela(a.preparo, 2), NumeroTela(a.execucao, 2),
                                  NumeroTela(a.lote, 3), numerico ? NumeroTela(double(a.pessoas), 0) : a.operadores};
            g.adicionaLinha(cel);
            const int r = g.linhas() - 1;
            g.defineRegistro(r, Registro{{S("Subcentro"), a.subcentro},
                                         {S("Preparo"), a.preparo},
                                         {S("Execucao"), a.execucao},
                                         {S("Lote"), a.lote},
                                         {S("Pessoas"), double(a.pessoas)}});
        }
    } catch (const plat::Erro& e) {
        if (ErroEncerra(this, e))
            return;
    }
    // The blank row also keeps row 1 in existence for the setCelulaAtual(1, 0) below.
    if (g.linhas() == 1)
        g.adicionaLinha(); // nothing: one blank row
    MedeColunas(g);
    g.setLinhasFixas(1);
    g.setColunasFixas(0);
    g.setCelulaAtual(1, 0);
    g.setEnabled(true);
}

void frmMovMPSPsub::aoAtivar() { MedeColunas(*grdconsulta); }

// One flag serves all the columns and flips after each sort, so the direction carries over from
// one column to the next. Text columns pass its opposite and numeric ones its value: the first
// click of all passes true on "Subcentro" but false on "Lote Prod.". A click outside the six
// columns leaves the flag alone.
void frmMovMPSPsub::grdconsulta_Click(int coluna)
{
    Grade& g = *grdconsulta;
    if (coluna == cSubcentro || coluna == cDescricao)
        g.ordena(coluna, !alterna_);
    else if (coluna >= cPreparo && coluna <= cMod)
        g.ordena(coluna, alterna_, true);
    else
        return;
    alterna_ = !alterna_;
}

void frmMovMPSPsub::grdconsulta_DblClick(int linha)
{
    // Row 0 is the headings, and a negative number is no row.
    if (linha <= 0)
        return;
    const QString sub = grdconsulta->registro(linha).texto(S("Subcentro"));
    // A row without a subcentre, such as the blank one of an empty list, offers nothing to move
    // to.
    if (sub.trimmed().isEmpty()) {
        cmdAlterar->setEnabled(false);
        foca({txtSubcentro});
        return;
    }
    txtSubcentro->setText(sub);
    confere(txtSubcentro);
}

Conferencia frmMovMPSPsub::confereSubcentro()
{
    // Cleared before the tests, so that a refusal on any path leaves no earlier destination for
    // the save to use.
    escolhida_.reset();
    lblDescricaoSubcentro->clear();
    QString novo = txtSubcentro->text();
    // Done before the blank test, so that the test judges the text that will really be used.
    TiraApostrofo(novo);
    if (novo.trimmed().isEmpty())
        return Recusa{kMsgSubcentroInvalido, txtSubcentro};
    novo = Pad(novo, 15);
    txtSubcentro->setText(novo);
    // The search takes both the origin and the new code; an empty answer refuses the code and
    // turns the button off.
    const QVector<Alternativa> as = AlternativasNoSubcentro(ctx(), entrega_, atual_, novo);
    if (as.isEmpty()) {
        cmdAlterar->setEnabled(false);
        return Recusa{kMsgSubcentroSemFO, txtSubcentro};
    }
    // The lowest operation moves, whichever row was chosen.
    escolhida_ = as.first();
    lblDescricaoSubcentro->setText(escolhida_->descricao);
    cmdAlterar->setEnabled(true);
    return {};
}

void frmMovMPSPsub::cmdAlterar_Click()
{
    // The move runs inside grava, with the Contexto that grava hands in; an empty escolhida_ makes
    // it do nothing.
    const Gravacao g = grava([this](Contexto& c) -> QString {
        if (escolhida_)
            MoveDemanda(c, entrega_, atual_, *escolhida_);
        return {};
    });
    // An Invalida result only lists the grid again, leaving the box, the destination and the
    // button as they are; other results go on to the full reload.
    if (g == Gravacao::Invalida) {
        LoadGridSubFO();
        return;
    }
    cmdAlterar->setEnabled(false);
    foca({txtSubcentro});
    // The focus steps put the delivery's subcentre back and list what is left on it.
    CarregaProdutoSubcentro();
}

} // namespace qor
