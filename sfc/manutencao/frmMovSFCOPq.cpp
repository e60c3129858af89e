/*
 * Shows one order handed over by the caller in read-only boxes and takes a new quantity for it in
 * a single numeric box. Focus on that box runs VerificaOP, which fills lotes_ and switches the
 * button on; the box's check then weighs the typed quantity against atual_ and lotes_. The
 * button's handler reads the box once more, writes, and closes the window when the write is done
 * or barred. VerificaOP has to come before confereQuantidade, which would otherwise judge against
 * empty batch data.
 */
#include "sfc/manutencao/frmMovSFCOPq.h"

#include "common/base/Numeros.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/quadro/CamposConsulta.h"
#include "platform/Erro.h"
#include "sfc/manutencao/ConsultasOrdens.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

namespace qor {

namespace M = ManutencaoOP;

namespace {

QString N(const char* t) { return QString::fromUtf8(t); }

// A quantity as typed, to three decimals; none when it is not a number.
std::optional<double> Quantidade(const QString& texto)
{
    const std::optional<double> v = NumeroDigitado(texto);
    if (!v)
        return std::nullopt;
    // Scaled, rounded and scaled back: 2.34567 becomes 2345.67, then 2346, then 2.346.
    return std::round(*v * 1000.0) / 1000.0;
}

QLineEdit* Leitura(QWidget* pai, const QString& nome, int largura, const QString& texto)
{
    QLineEdit* e = CriaCaixaTexto(pai, nome, largura, texto);
    SoExibe({e});
    return e;
}

} // namespace

// atual_ gets the same three-decimal rounding as a typed quantity, so both values compared in
// M::ConfereQuantidade have equal precision; unrounded, a stored 1.23456 would count as different
// from a typed 1.235.
frmMovSFCOPq::frmMovSFCOPq(Contexto& c, const OrdemQuantidade& ordem, QWidget* pai)
    : FormEntrada(c, N("frmMovSFCOPq"), N("Altera quantidade da OP"), pai), atual_(std::round(ordem.quantidade * 1000.0) / 1000.0)
{
    txtOP = Leitura(this, N("txtOP"), 15, ordem.op);
    QString produto = ordem.produto;
    TiraApostrofo(produto);
    txtProduto = Leitura(this, N("txtProduto"), M::kLargItem, Pad(produto, M::kLargItem));
    lblDescricaoProduto = CriaMoldura(this, N("lblDescriçãoProduto"), 45);
    lblDescricaoProduto->setText(SemBrancosFim(ordem.descricao));
    txtQtdRequisitada = Leitura(this, N("txtQtdRequisitada"), 15, NumeroTela(ordem.quantidade, 3));
    txtQtdRequisitada->setAlignment(Qt::AlignRight);
    txtQuantidade = CriaCaixaTexto(this, N("txtQuantidade"), 15, N("0"));
    txtQuantidade->setAlignment(Qt::AlignRight);
    MarcaCaixaNumerica(txtQuantidade);
    const Qt::Alignment esquerda = Qt::AlignLeft;
    linhaEntrada({N("Ordem de Produção"), {txtOP, 1, esquerda}});
    linhaEntrada({N("Produto"), {txtProduto, 1, esquerda}, {lblDescricaoProduto, 2, esquerda}});
    linhaEntrada({N("Qtd. Requisitada"), {txtQtdRequisitada, 1, esquerda}, N("Nova Quantidade"), {txtQuantidade, 1, esquerda}});

    cmdAlterar = adicionaBotao(N("cmdAlterar"), N("&Alterar"), N("Alterar quantidade da Ordem de Produção."));
    cmdAlterar->setEnabled(false);
    cmdFim()->setText(N("&Voltar"));
    cmdFim()->setToolTip(N("Terminar a execução do programa"));
    entrada(txtQuantidade, N("Informe a quantidade a produzir para a OP."), [this] { return confereQuantidade(); },
            {cmdAlterar, cmdFim()});
    // The order is read again whenever the quantity box gets the focus.
    aoFocar(txtQuantidade, [this] { VerificaOP(); });
    // The form opens on the quantity, which checks the order.
    focaAoAbrir(txtQuantidade);
    // Leaving the box rewrites a number in its screen form; text that is not a number stays as
    // typed for confereQuantidade to judge.
    aoSair(txtQuantidade, [this] {
        if (const auto q = Quantidade(txtQuantidade->text()))
            txtQuantidade->setText(NumeroTela(*q, 3));
    });
    aoLimpar(
        [this] {
            cmdAlterar->setEnabled(false);
            txtQuantidade->setText(N("0"));
        },
        txtQuantidade);
    connect(cmdAlterar, &QPushButton::clicked, this, &frmMovSFCOPq::cmdAlterar_Click);
    tabulacao({txtQuantidade, cmdAlterar, cmdLimpar(), cmdFim()});
    posiciona(640, 240);
}

void frmMovSFCOPq::VerificaOP()
{
    // Dropped first, so that the early returns below leave the button off and no batch data from
    // an earlier reading.
    lotes_ = {};
    cmdAlterar->setEnabled(false);
    if (txtOP->text().trimmed().isEmpty()) {
        recusa(cmdFim(), M::kMsgOPEmBranco);
        return;
    }
    txtOP->setText(Pad(txtOP->text(), M::kLargOP));
    std::optional<M::LotesProduto> lotes;
    try {
        lotes = M::LeOrdemAberta(ctx(), txtOP->text(), txtProduto->text());
    } catch (const plat::Erro& e) {
        ErroEncerra(this, e);
        return;
    }
    if (!lotes) {
        recusa(cmdFim(), M::kMsgOPEfetivada);
        return;
    }
    lotes_ = *lotes;
    cmdAlterar->setEnabled(true);
}

Conferencia frmMovSFCOPq::confereQuantidade()
{
    const std::optional<double> q = Quantidade(txtQuantidade->text());
    // Text that is not a number arrives here as an empty q; reading *q further down relies on that
    // case coming back as a refusal.
    const M::ConferenciaQuantidade r = M::ConfereQuantidade(q, atual_, lotes_);
    if (!r.recusa.isEmpty())
        return Recusa{r.recusa, txtQuantidade};
    txtQuantidade->setText(NumeroTela(*q, 3));
    for (const QString& aviso : r.avisos)
        adverte(aviso);
    return {};
}

void frmMovSFCOPq::cmdAlterar_Click()
{
    const Gravacao g = grava([this](Contexto& c) {
        // The box is read again at the moment of writing, with the same rounding as the check. A
        // false result from AlteraQuantidadeOP becomes the message that refuses the write.
        const double q = Quantidade(txtQuantidade->text()).value_or(0);
        return M::AlteraQuantidadeOP(c, txtOP->text(), q) ? QString() : M::kMsgOPEfetivada;
    });
    // Written, refused by the order's state or by a lock: back to the list, which reads itself again.
    if (g == Gravacao::Feita || g == Gravacao::Impedida)
        fecha();
}

} // namespace qor
