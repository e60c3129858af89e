/*
 * Changes the planned date of one instalment, whose key sits in locked boxes filled from entrega_
 * at construction. Nothing is read while constructing: carregar_ starts true, and the first
 * activation or focus on the date box, whichever comes first, lowers it and loads the instalment.
 * The same confereEntrega serves that load and the check made before writing, and emValidacao
 * tells the two apart. After a write the button stays off until clearing raises carregar_ again
 * and the next focus reloads.
 */
#include "mps/estoque/frmMovMPSPva.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/quadro/CamposConsulta.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qor {

namespace V = ModEntregasPV;

namespace {

QString N(const char* t) { return QString::fromUtf8(t); }

// Used for the four boxes that identify the instalment. Their text changes only by code, which
// matters because the check and the write take the key from these boxes and not from entrega_.
QLineEdit* Travada(QWidget* pai, const char* nome, int largura)
{
    QLineEdit* e = CriaCaixaTexto(pai, N(nome), largura);
    SoExibe({e});
    return e;
}

} // namespace

frmMovMPSPva::frmMovMPSPva(Contexto& c, const EntregaPV& entrega, const QString& nome, QWidget* pai)
    : FormEntrada(c, nome, N("Altera data de prevista de entrega em Pedido de Vendas"), pai), entrega_(entrega)
{
    txtProduto = Travada(this, "txtProduto", 16);
    lblDescricaoProduto = CriaMoldura(this, N("lblDescriçãoProduto"), 40);
    txtPedido = Travada(this, "txtPedido", 10);
    txtLinha = Travada(this, "txtLinha", 2);
    txtParcela = Travada(this, "txtParcela", 3);
    txtDataInicio = CriaCaixaData(this, N("txtDataInicio"));
    cmdAlterar = adicionaBotao(N("cmdAlterar"), N("&Alterar"), N("Alterar data prevista da entrega do Pedido de Vendas."));
    cmdLimpar()->setToolTip(N("Cancelar a operação em andamento"));
    cmdFim()->setToolTip(N("Terminar a execução do programa"));

    linhaEntrada({N("Código do Item"), txtProduto, {lblDescricaoProduto, 5}});
    linhaEntrada({N("Nº do Pedido de Vendas"), txtPedido, N("Linha"), txtLinha, N("Parcela"), txtParcela});
    linhaEntrada({N("Data Prevista"), txtDataInicio});
    // The description starts in column 2 and spans five, so it reaches column 6, which takes the
    // spare width.
    entradas()->setColumnStretch(6, 1);

    entrada(txtDataInicio, N("Informe a nova data prevista para a entrega do Pedido. F2 - Consulta Calendário."),
            [this] { return confereData(); }, {cmdAlterar, cmdFim()});
    LigaCalendarioData(c, txtDataInicio);
    // The flag goes down before the load starts, so a focus event or activation arriving during it
    // finds false and does not read a second time.
    aoFocar(txtDataInicio, [this] {
        if (std::exchange(carregar_, false))
            CarregaEntrega();
    });
    aoLimpar(
        [this] {
            cmdAlterar->setEnabled(false);
            txtDataInicio->clear();
            carregar_ = true;
        },
        txtDataInicio);
    connect(cmdAlterar, &QPushButton::clicked, this, &frmMovMPSPva::cmdAlterar_Click);
    cmdAlterar->setEnabled(false);
    // TiraApostrofo works on a copy, so entrega_.item stays as it was handed over.
    QString item = entrega_.item;
    txtProduto->setText(Pad(TiraApostrofo(item), 16));
    // Brings the text to a fixed 55 characters: a description of 60 loses its last 5.
    lblDescricaoProduto->setText(Pad(entrega_.descricao, 55).left(55));
    txtPedido->setText(entrega_.parcela.pedido.trimmed());
    txtLinha->setText(entrega_.parcela.linha.trimmed());
    txtParcela->setText(entrega_.parcela.parcela.trimmed());
    posiciona(620, 200);
}

void frmMovMPSPva::aoAtivar()
{
    // The instalment on opening (the date box is the first field).
    if (std::exchange(carregar_, false))
        CarregaEntrega();
}

// Returns true when the instalment can be changed; otherwise shows the refusal and passes on what
// MostraRecusa returns.
bool frmMovMPSPva::CarregaEntrega()
{
    cmdAlterar->setEnabled(false);
    const Conferencia r = confereEntrega();
    if (r)
        return MostraRecusa(*this, *r);
    return true;
}

// Turns the button off first and on again only at the end, so each refusal in between leaves it
// off.
Conferencia frmMovMPSPva::confereEntrega()
{
    cmdAlterar->setEnabled(false);
    // With no item there is nothing to correct in the date box, so the refusal points to the close
    // button, or to no control when that is disabled.
    if (txtProduto->text().trimmed().isEmpty())
        return Recusa{V::kMsgItemBranco, cmdFim()->isEnabled() ? cmdFim() : nullptr};
    if (txtPedido->text().trimmed().isEmpty())
        return Recusa{V::kMsgPedidoInvalido, txtDataInicio};
    // The number is written back to the box before the key is built, so this lookup and the later
    // write use the same text.
    txtPedido->setText(V::NumeroPedido(txtPedido->text()));
    const V::ParcelaPV p{txtPedido->text(), txtLinha->text(), txtParcela->text()};
    // An empty result means the instalment cannot be changed; otherwise it carries the current
    // planned date.
    const auto prevista = V::DataPrevistaAlteravel(ctx(), txtProduto->text(), p, entrega_.funcao);
    if (!prevista)
        return Recusa{V::kMsgEntregaNaoAlteravel, txtDataInicio};
    cmdAlterar->setEnabled(true);
    // Only a load writes the current date into the box. During validation the box holds the date
    // the user typed, and writing here would replace it just before it is saved.
    if (!emValidacao())
        DefineDigitosData(txtDataInicio, DataTela(*prevista));
    return {};
}

Conferencia frmMovMPSPva::confereData()
{
    // "&Alterar" checks the instalment again before the date.
    if (emValidacao())
        if (Conferencia r = confereEntrega())
            return r;
    if (DigitosData(txtDataInicio).trimmed().isEmpty())
        return Recusa{V::kMsgNovaDataBranco, txtDataInicio};
    // The expanded digits are kept and used for both the validity test and the conversion, so the
    // two judge the same date.
    const QString digitos = ExpandeCaixaData(txtDataInicio);
    if (!DataValida(digitos))
        return Recusa{V::kMsgDataInvalida, txtDataInicio};
    const QString recusa = V::ConfereDataParcela(ctx(), DataSql(digitos));
    if (!recusa.isEmpty())
        return Recusa{recusa, txtDataInicio};
    return {};
}

bool frmMovMPSPva::enter() { return confere(txtDataInicio); }

void frmMovMPSPva::cmdAlterar_Click()
{
    const V::ParcelaPV p{txtPedido->text(), txtLinha->text(), txtParcela->text()};
    const QString nova = DataSql(DigitosData(txtDataInicio));
    const Gravacao g = grava([&](Contexto& c) { return V::AlteraParcela(c, txtProduto->text(), p, entrega_.funcao, nova); });
    // An invalid outcome leaves the form as it stands, for the user to correct and press again.
    if (g == Gravacao::Invalida)
        return;
    // Off until the instalment is read again.
    cmdAlterar->setEnabled(false);
    // This focus does not reload the instalment, since carregar_ is down after the first load;
    // only clearing raises it.
    foca({txtDataInicio});
}

} // namespace qor
