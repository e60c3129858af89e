/*
 * Runs the window that moves the start of one operation of an open order, or puts the whole order
 * into production. The operation comes in through the constructor and is kept unchanged in
 * operacao_; CarregaOperacao fills the fields from it and records in cargaInvalida_ whether the
 * load was refused. A typed start has to pass the date check and then the hour check, which
 * enables cmdAlterar; the click then reads both boxes again and writes. The effectivation goes by
 * the order alone and ignores the typed date and hour, then loads the operation again.
 */
#include "sfc/programacao/frmMovSFCOpfo.h"

#include "common/base/Datas.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/quadro/CamposConsulta.h"
#include "common/sessao/MostraErro.h"
#include "platform/Erro.h"
#include "platform/Mensagens.h"
#include "sfc/manutencao/Efetivacao.h"
#include "sfc/manutencao/CaixaNovaData.h"
#include "sfc/manutencao/InicioOperacao.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

using namespace Qt::Literals::StringLiterals;

namespace qor {

namespace I = InicioOP;

namespace {

QLineEdit* Travada(QWidget* pai, const QString& nome, int largura)
{
    QLineEdit* e = CriaCaixaTexto(pai, nome, largura);
    SoExibe({e});
    return e;
}

} // namespace

frmMovSFCOpfo::frmMovSFCOpfo(Contexto& c, OperacaoProgramada operacao, QWidget* pai)
    : FormEntrada(c, u"frmMovSFCOpfo"_s, u"Altera data e hora da operação da OP"_s, pai),
      operacao_(std::move(operacao))
{
    txtOP = Travada(this, u"txtOP"_s, 15);
    txtProduto = Travada(this, u"txtProduto"_s, 16);
    txtRevisao = Travada(this, u"txtRevisão"_s, 2);
    lblDescricaoProduto = CriaMoldura(this, u"lblDescriçãoProduto"_s, 40);
    txtOperacao = Travada(this, u"txtOperação"_s, 5);
    txtDataInicio = CriaCaixaData(this, u"txtDataInicio"_s);
    txtHoraInicio = CriaCaixaTexto(this, u"txtHoraInicio"_s, 5);
    txtHoraInicio->setInputMask(u"99:99; "_s);
    const Qt::Alignment esquerda = Qt::AlignLeft;
    linhaEntrada({u"Ordem de Produção"_s, {txtOP, 1, esquerda}});
    linhaEntrada({u"Produto"_s, {txtProduto, 1, esquerda}, {txtRevisao, 1, esquerda},
                  {lblDescricaoProduto, 1, esquerda}});
    linhaEntrada({u"Operação"_s, {txtOperacao, 1, esquerda}});
    linhaEntrada({u"Data de Início"_s, {txtDataInicio, 1, esquerda}, u"Hora"_s,
                  {txtHoraInicio, 1, esquerda}});
    entradas()->setColumnStretch(5, 1);

    cmdEfetivaOP = adicionaBotao(u"cmdEfetivaOP"_s, u"&Efetiva OP"_s,
                                 u"Efetiva a Ordem de Produção."_s);
    cmdAlterar = adicionaBotao(u"cmdAlterar"_s, u"&Alterar"_s,
                               u"Alterar data e/ou hora da Ordem de Produção."_s);
    cmdAlterar->setEnabled(false);
    entrada(txtDataInicio,
            u"Informe a nova data de início da operação da Ordem de Produção. F2 - Consulta Calendário."_s,
            [this] { return confereData(); });
    entrada(txtHoraInicio, u"Informe a hora de início da operação da Ordem de Produção, (HH:MM)."_s,
            [this] { return confereHora(); }, {cmdAlterar});
    LigaCalendarioData(c, txtDataInicio);
    // Entering either box withdraws the clearance given by the last hour check, so a date or hour
    // edited afterwards cannot be written until the hour passes again.
    for (QWidget* w : {static_cast<QWidget*>(txtDataInicio), static_cast<QWidget*>(txtHoraInicio)})
        aoFocar(w, [this] { cmdAlterar->setEnabled(false); });
    aoSair(txtDataInicio, [this] { ExpandeCaixaData(txtDataInicio); });
    connect(cmdAlterar, &QPushButton::clicked, this, &frmMovSFCOpfo::cmdAlterar_Click);
    connect(cmdEfetivaOP, &QPushButton::clicked, this, &frmMovSFCOpfo::cmdEfetivaOP_Click);
    aoLimpar(
        [this] {
            cmdAlterar->setEnabled(false);
            txtDataInicio->clear();
            txtHoraInicio->clear();
            // Clearing does not leave the window blank: the load puts the programme's suggestion
            // back, and the boxes stay empty only when it fails or is refused.
            CarregaOperacao();
        },
        txtDataInicio);
    posiciona(620, 240);
}

void frmMovSFCOpfo::showEvent(QShowEvent* e)
{
    FormEntrada::showEvent(e);
    // The operation is read when the window opens, so its refusals come over the window.
    if (!aberto_) {
        // Qt sends a show event again when a minimised window is restored; without this flag that
        // would reload the operation over a date and hour being typed.
        aberto_ = true;
        QMetaObject::invokeMethod(this, [this] { CarregaOperacao(); }, Qt::QueuedConnection);
    }
}

void frmMovSFCOpfo::CarregaOperacao()
{
    const OperacaoProgramada& o = operacao_;
    txtOP->setText(Pad(o.op, 10));
    txtOperacao->setText(Pad(o.operacao, 5));
    txtProduto->setText(Pad(o.produto, 16));
    txtRevisao->setText(Pad(o.revisao, 2));
    I::CargaOperacao carga;
    try {
        carga = I::CarregaOperacao(ctx(), o.op, o.operacao, o.subcentro, o.produto, efetivada_);
    } catch (const plat::Erro& e) {
        ErroEncerra(this, e);
        return;
    }
    cargaInvalida_ = carga.invalida();
    lblDescricaoProduto->setText(carga.descricao);
    if (cargaInvalida_) {
        cmdEfetivaOP->setEnabled(false);
        for (const QString& aviso : carga.avisos)
            recusa(cmdFim(), aviso);
        // A refused load returns before the date and hour are filled, with cmdEfetivaOP off and
        // cargaInvalida_ set, which cmdAlterar_Click tests before writing.
        return;
    }
    cmdEfetivaOP->setEnabled(true);
    // The box is filled with digits only, so 05/03/2024 goes in as 05032024. The values are those
    // handed over at opening, even after cmdAlterar_Click has moved the operation.
    DefineDigitosData(txtDataInicio, QString(o.data).remove(QLatin1Char('/')));
    txtHoraInicio->setText(o.hora);
}

QString frmMovSFCOpfo::hora() const { return I::HoraDigitada(txtHoraInicio->text()); }

Conferencia frmMovSFCOpfo::confereData()
{
    QString data;
    if (Conferencia r = I::ConfereCaixaNovaData(ctx(), txtDataInicio, I::Prazo::AmanhaEmDiante, data))
        return r;
    // The limit with the hour as it stands (its own check comes with Enter on the hour).
    const QString h = hora().isEmpty() ? QString(txtHoraInicio->text()).remove(QLatin1Char(':')).trimmed() : hora();
    // An hour that hora() rejects is filled with zeros on the right: a bare 14 counts as 1400 and
    // an empty box as 0000, so the date can be checked before the hour is typed.
    const QString erro =
        I::ChecaLimiteOperacao(ctx(), operacao_.op, operacao_.operacao, I::ChaveInicio(data, h.leftJustified(4, QLatin1Char('0'))));
    if (!erro.isEmpty())
        return Recusa{erro, txtDataInicio};
    return {};
}

Conferencia frmMovSFCOpfo::confereHora()
{
    const QString h = hora();
    if (h.isEmpty())
        return Recusa{I::kMsgHoraInvalida, txtHoraInicio};
    txtHoraInicio->setText(h.left(2) + QLatin1Char(':') + h.mid(2));
    // The limit depends on date and hour together, so the date is checked again with the hour just
    // accepted; it may have changed since its own check.
    if (!confere(txtDataInicio))
        return Recusa{}; // the date check has shown its refusal and holds the focus
    const QString erro = I::ChecaLimiteOperacao(ctx(), operacao_.op, operacao_.operacao,
                                                I::ChaveInicio(DataSql(DigitosData(txtDataInicio)), h));
    if (!erro.isEmpty())
        return Recusa{erro, txtHoraInicio};
    cmdAlterar->setEnabled(true);
    return {};
}

void frmMovSFCOpfo::cmdAlterar_Click()
{
    if (cargaInvalida_) {
        recusa(cmdFim(), efetivada_ ? I::kMsgOPEfetivada : I::kMsgOPNaoCadastrada);
        return;
    }
    // Starts as nothing written, so that a write which never reaches the assignment below is not
    // taken for a failure.
    I::Desfecho desfecho = I::Desfecho::NadaEscrito;
    const Gravacao g = grava([this, &desfecho](Contexto& c) {
        cmdAlterar->setEnabled(false);
        cmdEfetivaOP->setEnabled(false);
        desfecho = I::AlteraInicioOperacao(c, operacao_.op, operacao_.operacao, operacao_.produto,
                                           DataSql(DigitosData(txtDataInicio)), hora());
        return QString();
    });
    if (g == Gravacao::Encerra)
        return;
    // Tested before Invalida, so a failed write ends the program even if grava also reports the
    // entry as invalid.
    if (desfecho == I::Desfecho::Falha) {
        encerraPrograma();
        return;
    }
    if (g == Gravacao::Invalida)
        return;
    // A second move needs the hour to pass again, while the effectivation is open at once.
    cmdAlterar->setEnabled(false);
    cmdEfetivaOP->setEnabled(true);
    foca({txtDataInicio});
}

void frmMovSFCOpfo::cmdEfetivaOP_Click()
{
    TravaLimparFim trava(this);
    // Neither path below turns cmdAlterar back on: after a refused confirmation the hour must be
    // passed again before a change.
    cmdAlterar->setEnabled(false);
    cmdEfetivaOP->setEnabled(false);
    const QString pergunta = u"A atualização efetuada não podera ser desfeita!\n\r"
                                            "Altere as data e hora, se necessário, antes de proceder com a efetivação.\n\r"
                                            "Confirma?"_s;
    if (plat::MsgBox(pergunta, plat::Botoes::SimNao, plat::Icone::Exclamacao, u"ATENÇÃO!!!"_s, plat::RespNao) !=
        plat::RespSim) {
        cmdEfetivaOP->setEnabled(true);
        foca({cmdFim()});
        return;
    }
    bool efetivou = false;
    try {
        efetivou = ManutencaoOP::EfetivaOP(ctx(), operacao_.op);
    } catch (const plat::Erro& e) {
        MostraFalhas(ctx());
        ErroEncerra(this, e);
        return;
    }
    MostraFalhas(ctx());
    if (efetivou) {
        adverte(u"Ordem de Produção Efetivada."_s, plat::Icone::Nenhum);
        // Set before the reload, which hands this flag to the load; cmdAlterar_Click also picks
        // its refusal message by it.
        efetivada_ = true;
        CarregaOperacao();
    } else {
        // Without an effectivation the order is as before for this window, so the button returns
        // and the user may try again.
        cmdEfetivaOP->setEnabled(true);
    }
    foca({cmdFim()});
}

} // namespace qor
