/*
 * Moves the start date of a single order that the allocations list handed over. The constructor
 * shows the item and order, but the order is checked only when the date box gets the focus while
 * carregaOrdem_ is set; that check fills itemOP_, proposes a date and releases "&Alterar".
 * Clearing the form or a refused date sets the flag again. The click then writes with the checked
 * order's own item, so confereOP has to have passed first.
 */
#include "mps/producao/frmMovMPSOpsA.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/quadro/CamposConsulta.h"
#include "mps/producao/AlocacoesItem.h"
#include "mps/producao/OrdensItem.h"
#include "mps/producao/frmMovMPSOpsf.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <utility>

namespace qor {

namespace A = AlocacoesItem;

namespace {

QString N(const char* t) { return QString::fromUtf8(t); }

} // namespace

frmMovMPSOpsA::frmMovMPSOpsA(Contexto& c, const OrdemDaAlocacao& chave, const QString& nome, QWidget* pai)
    : FormEntrada(c, nome, N("Altera data de início da OP"), pai), chave_(chave)
{
    txtProduto = CriaCaixaTexto(this, N("txtProduto"), 16);
    SoExibe({txtProduto});
    lblDescricaoProduto = CriaMoldura(this, N("lblDescriçãoProduto"), 40);
    txtOP = CriaCaixaTexto(this, N("txtOP"), 15);
    // The order handed over is only read: the form opens in the date box.
    SoExibe({txtOP});
    lblDescOP = CriaMoldura(this, N("lblDescOP"), 40);
    txtDataInicio = CriaCaixaData(this, N("txtDataInicio"));
    cmdAlterar = adicionaBotao(N("cmdAlterar"), N("&Alterar"), N("Alterar data de início da Ordem de Produção."));
    cmdLimpar()->setToolTip(N("Cancelar a operação em andamento"));
    cmdFim()->setText(N("&Voltar"));
    cmdFim()->setToolTip(N("Terminar a execução do programa"));

    linhaEntrada({N("Item"), txtProduto, lblDescricaoProduto});
    linhaEntrada({N("Ordem de Produção"), txtOP, lblDescOP});
    linhaEntrada({N("Data de Início"), txtDataInicio});
    entrada(txtOP, QString(), [this] { return confereOP(); });
    entrada(
        txtDataInicio, N("Informe a nova data de início da OP. F2 - Consulta Calendário."),
        [this]() -> Conferencia {
            Conferencia r = ConfereNovoInicio(ctx(), txtDataInicio);
            // Back in the box after a refused date, the order's need date is proposed again.
            if (r)
                carregaOrdem_ = true;
            return r;
        },
        {cmdAlterar, cmdFim()});
    LigaCalendarioData(c, txtDataInicio);
    // The exchange lowers the flag before the check runs, so one raising of it gives one check,
    // and later focuses leave the typed date alone. It is lowered even when there is no item, in
    // which case no order is checked.
    aoFocar(txtDataInicio, [this] {
        if (std::exchange(carregaOrdem_, false) && !semItem_)
            confere(txtOP);
    });
    aoLimpar(
        [this] {
            cmdAlterar->setEnabled(false);
            txtDataInicio->clear();
            // Puts the handed-over item and order back and raises carregaOrdem_, so the date box's
            // next focus checks the order and releases the button again.
            assumeChave();
        },
        txtDataInicio);
    connect(cmdAlterar, &QPushButton::clicked, this, &frmMovMPSOpsA::cmdAlterar_Click);
    cmdAlterar->setEnabled(false);
    assumeChave();
    posiciona(640, 200);
}

// The item, its description and the order the list handed over; without an item nothing can
// change.
void frmMovMPSOpsA::assumeChave()
{
    carregaOrdem_ = true;
    // Without an item semItem_ blocks both the check on focus and the click, and the refusal
    // points to "&Voltar".
    semItem_ = chave_.item.trimmed().isEmpty();
    if (semItem_) {
        lblDescricaoProduto->clear();
        MostraRecusa(*this, Recusa{A::kMsgItemBranco, cmdFim()});
        return;
    }
    QString item = chave_.item;
    TiraApostrofo(item);
    txtProduto->setText(Pad(item, 16));
    lblDescricaoProduto->setText(SemBrancosFim(chave_.descricao.left(55)));
    txtOP->setText(chave_.op);
}

// The order: ten digits, one that may move; its own item shown and (on Enter) its need date
// proposed.
Conferencia frmMovMPSOpsA::confereOP()
{
    // Everything from an earlier check is dropped first, so each refusal below leaves the button
    // off and no old item in itemOP_.
    cmdAlterar->setEnabled(false);
    lblDescOP->clear();
    itemOP_.clear();
    if (txtOP->text().trimmed().isEmpty())
        return Recusa{A::kMsgOPBranco, nullptr};
    // The normalised number goes back into the box because cmdAlterar_Click reads it from there:
    // the order written is the one checked.
    txtOP->setText(A::NumeroOP(txtOP->text()));
    const A::OrdemConsumidora o = A::QualificaOrdem(ctx(), txtOP->text());
    if (!o.apta)
        return Recusa{o.recusa, nullptr};
    // This is the item the order produces, not the allocated item shown in txtProduto; the change
    // of date needs the former.
    itemOP_ = o.item;
    cmdAlterar->setEnabled(true);
    lblDescOP->setText(o.item.trimmed() + QLatin1Char('-') + o.descricao);
    // While all boxes are being checked the date stays as typed; otherwise the need date would
    // replace the user's new date just before it is written.
    if (!emValidacao())
        DefineDigitosData(txtDataInicio, DataTela(o.necessidade));
    return {};
}

void frmMovMPSOpsA::cmdAlterar_Click()
{
    if (semItem_)
        return;
    const Gravacao g = grava([this](Contexto& c) {
        OrdensItem::AlteraDataInicioOP(c, txtOP->text(), Pad(itemOP_, 16), DataSql(DigitosData(txtDataInicio)));
        return QString();
    });
    // Refused fields leave the button and the focus as they are, so the user can correct and try
    // again. Any other outcome goes on to switch the button off.
    if (g == Gravacao::Invalida)
        return;
    // Off until the order is checked again.
    cmdAlterar->setEnabled(false);
    txtDataInicio->setFocus();
}

} // namespace qor
