#include "mps/previsao/frmMovMPSDmp.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/formas/frmBuscaItem.h"
#include "common/formas/frmGridAll.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/DefinicaoConsulta.h"
#include "common/sessao/MostraErro.h"
#include "mps/producao/frmGridAplicacao.h"
#include "platform/Erro.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qor {

using namespace previsao;

namespace {

const QString kMsgData = QStringLiteral("Data inválida, formato incorreto");
const QString kProdutoFinal = QStringLiteral("ZZZZZZZZZZZZZZZZ");

// "DDMMYYYY" of a date box as "YYYYMMDD" (empty when blank).
QString DataDe(const QLineEdit* caixa) { return DataSql(DigitosData(caixa)); }

} // namespace

frmMovMPSDmp::frmMovMPSDmp(Contexto& c, QWidget* pai)
    : frmMovMPSDmp(c, QStringLiteral("frmMovMPSDmp"), QStringLiteral("Firmar Entregas Previstas"), false, pai)
{
}

frmMovMPSDmp::frmMovMPSDmp(Contexto& c, const QString& nome, const QString& titulo, bool mensal, QWidget* pai)
    : FormEntrada(c, nome, titulo, pai), mensal_(mensal)
{
    monta(titulo);
}

void frmMovMPSDmp::monta(const QString&)
{
    Contexto& c = ctx();
    txtEntregaInicial = CriaCaixaData(this, QStringLiteral("txtEntregaInicial"));
    txtEntregaFinal = CriaCaixaData(this, QStringLiteral("txtEntregaFinal"));
    txtProdutoInicial = CriaCaixaTexto(this, QStringLiteral("txtProdutoInicial"), kLargProduto);
    txtProdutoFinal = CriaCaixaTexto(this, QStringLiteral("txtProdutoFinal"), kLargProduto, kProdutoFinal);
    auto* quadro = new QGroupBox(QStringLiteral("Informações para Geração das Entregas"), this);
    txtAplicacao = CriaCaixaTexto(quadro, QStringLiteral("txtAplicação"), 15);
    lblDescricaoAplicacao = new QLabel(quadro);
    lblDescricaoAplicacao->setObjectName(QStringLiteral("lblDescriçãoAplicação"));
    lblDescricaoAplicacao->setFrameShape(QFrame::Panel);
    lblDescricaoAplicacao->setFrameShadow(QFrame::Sunken);
    lblDescricaoAplicacao->setMinimumWidth(fontMetrics().horizontalAdvance(QString(40, QLatin1Char('x'))));
    cmdCalcular = adicionaBotao(QStringLiteral("cmdCalcular"), QStringLiteral("Fi&rmar"),
                                QStringLiteral("Firmar as entregas previstas a partir de parâmetros informados"));
    cmdLimpar = FormEntrada::cmdLimpar();
    cmdFim = FormEntrada::cmdFim();
    cmdFim->setText(QStringLiteral("&Fim"));
    // The buttons' hints show as tips too.
    for (QPushButton* b : {cmdCalcular, cmdLimpar, cmdFim})
        b->setToolTip(dicaBotao(b));

    const Qt::Alignment esquerda = Qt::AlignLeft;
    linhaEntrada({QStringLiteral("Entrega Inicial"), {txtEntregaInicial, 1, esquerda}});
    linhaEntrada({QStringLiteral("Entrega Final"), {txtEntregaFinal, 1, esquerda}});
    linhaEntrada({QStringLiteral("Produto Inicial"), {txtProdutoInicial, 1, esquerda}});
    linhaEntrada({QStringLiteral("Produto Final"), {txtProdutoFinal, 1, esquerda}});
    entradas()->setColumnStretch(2, 1);
    auto* q = new QVBoxLayout(quadro);
    auto* linhaAplicacao = new QHBoxLayout;
    linhaAplicacao->addWidget(new QLabel(QStringLiteral("Aplicação"), quadro));
    linhaAplicacao->addWidget(txtAplicacao);
    linhaAplicacao->addWidget(lblDescricaoAplicacao, 1);
    q->addLayout(linhaAplicacao);
    QList<QWidget*> ordem{txtEntregaInicial, txtEntregaFinal, txtProdutoInicial, txtProdutoFinal, txtAplicacao};
    if (mensal_) {
        auto* linhaDias = new QHBoxLayout;
        linhaDias->addWidget(new QLabel(QStringLiteral("Informe até 5 dias do mês"), quadro));
        for (size_t i = 0; i < txtDia_.size(); ++i) {
            txtDia_[i] = CriaCaixaTexto(quadro, QStringLiteral("txtDia%1").arg(i), 2);
            txtDia_[i]->setInputMask(QStringLiteral("99; "));
            txtDia_[i]->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("000")) + 16);
            linhaDias->addWidget(txtDia_[i]);
            ordem << txtDia_[i];
        }
        linhaDias->addStretch();
        q->addLayout(linhaDias);
        chkFirme_ = new QCheckBox(QStringLiteral("Atualiza Entregas Firmes"), quadro);
        chkFirme_->setObjectName(QStringLiteral("chkFirme"));
        chkFirme_->setChecked(true);
        q->addWidget(chkFirme_);
    }
    linhaEntrada({{quadro, 3}});
    ordem << cmdCalcular << cmdLimpar << cmdFim;
    for (int i = 0; i + 1 < ordem.size(); ++i)
        setTabOrder(ordem[i], ordem[i + 1]);

    campo(txtEntregaInicial, QStringLiteral("Informe a data de entrega inicial. F2 - Consulta Calendário."),
          ValidacaoDe(*this, [this] { return confereDataInicial(); }));
    campo(txtEntregaFinal, QStringLiteral("Informe a data de entrega final. F2 - Consulta Calendário."),
          ValidacaoDe(*this, [this] { return confereDataFinal(); }));
    campo(txtProdutoInicial, QStringLiteral("Informe o código do Produto inicial. F2 - Consulta Produtos com "
                                            "entregas. F3 - Consulta Itens"));
    // The product order is checked by the run only (Enter just moves on).
    campo(txtProdutoFinal,
          QStringLiteral("Informe o código do Produto final. F2 - Consulta Produtos com entregas. F3 - Consulta Itens"),
          ValidacaoDe(*this, [this]() -> Conferencia {
              if (!emValidacao())
                  return {};
              return ConfereFaixa(txtProdutoInicial, txtProdutoFinal, kMsgProdutoInicialMaior);
          }));
    campo(txtAplicacao, QStringLiteral("Informe o código da Aplicação. F2 - Consulta Aplicações."),
          ValidacaoDe(*this, [this] { return confereAplicacao(); }));
    for (size_t i = 0; i < txtDia_.size() && mensal_; ++i)
        campo(txtDia_[i], QStringLiteral("Informe o número do dia em que deverá ser registrada a nova entrega."),
              ValidacaoDe(*this, [this, i] { return confereDia(int(i)); }));

    // A date left with six digits gets its century.
    for (QLineEdit* data : {txtEntregaInicial, txtEntregaFinal}) {
        LigaCalendarioData(c, data);
        aoSair(data, [data] { ExpandeCaixaData(data); });
    }
    for (QLineEdit* produto : {txtProdutoInicial, txtProdutoFinal}) {
        LigaListaSelecao(c, produto, QStringLiteral("Selecione um Produto"), [] { return SqlProdutosDaPrevisao(); });
        // The search gives the focus back to the box.
        LigaTecla(produto, Qt::Key_F3, [this] {
            ctx().gTituloConsulta = QStringLiteral("Selecione um Produto");
            AbreBuscaItem(ctx(), this, false, {{ParMSV, 0}});
        });
    }
    LigaTecla(txtAplicacao, Qt::Key_F2, [this] { AbreGridAplicacao(ctx(), txtAplicacao, TipoMSV); });

    connect(cmdCalcular, &QPushButton::clicked, this, &frmMovMPSDmp::cmdCalcular_Click);
    aoLimpar([this] { cmdLimpar_Click(); }, txtEntregaInicial);
    resize(760, mensal_ ? 380 : 320);
}

Conferencia frmMovMPSDmp::confereDataInicial() { return ConfereData(txtEntregaInicial, kMsgData, mensal_); }

Conferencia frmMovMPSDmp::confereDataFinal()
{
    // The monthly run needs both dates, within one month.
    if (Conferencia r = ConfereDataFinal(txtEntregaInicial, txtEntregaFinal, kMsgData, kMsgDataFinalMenor, mensal_))
        return r;
    if (mensal_ && DataDe(txtEntregaInicial).left(6) != DataDe(txtEntregaFinal).left(6))
        return Recusa{kMsgPeriodoUmMes, txtEntregaFinal};
    return {};
}

Conferencia frmMovMPSDmp::confereAplicacao()
{
    BuscaCodigo b;
    b.largura = 15;
    b.mensagemBranco = kMsgAplicacaoEmBranco;
    b.mensagemInexistente = kMsgAplicacaoRecusada;
    b.descricao = AplicacaoMSV;
    return ConfereCodigo(ctx(), txtAplicacao, lblDescricaoAplicacao, b);
}

Conferencia frmMovMPSDmp::confereDia(int i)
{
    QLineEdit* caixa = txtDia_.at(size_t(i));
    // A blank box: passes in a run, keeps the focus on Enter.
    if (caixa->text().trimmed().isEmpty())
        return emValidacao() ? Conferencia() : Recusa{QString(), caixa};
    QStringList outros;
    for (size_t k = 0; k < txtDia_.size(); ++k)
        if (int(k) != i && !txtDia_[k]->text().trimmed().isEmpty())
            outros << txtDia_[k]->text();
    const QString msg = ConfereDia(ctx(), caixa->text(), DataDe(txtEntregaInicial), outros);
    if (!msg.isEmpty())
        return Recusa{msg, caixa};
    return {};
}

bool frmMovMPSDmp::validaTudo()
{
    for (QLineEdit* produto : {txtProdutoInicial, txtProdutoFinal}) {
        QString t = produto->text();
        TiraApostrofo(t);
        produto->setText(Pad(t, kLargProduto));
    }
    if (!validaCampos())
        return false;
    return ValidacaoDe(*this, [this]() -> Conferencia {
        if (!mensal_)
            return {};
        for (QLineEdit* d : txtDia_)
            if (!d->text().trimmed().isEmpty())
                return {};
        return Recusa{kMsgSemDias, txtDia_[0]};
    })();
}

void frmMovMPSDmp::cmdCalcular_Click()
{
    const Gravacao g = GravaEntrada(*this, [this] { return validaTudo(); }, [this](Contexto& c) { return firma(c); });
    if (g != Gravacao::Feita)
        return;
    switch (ultimo_.desfecho) {
    case DesfechoFirme::SemEmpresa:
    case DesfechoFirme::EmpresaNaoCadastrada:
        cmdCalcular->setEnabled(true);
        return;
    case DesfechoFirme::SemEntregas:
        cmdCalcular->setEnabled(true);
        break;
    case DesfechoFirme::Interrompido:
        encerraPrograma();
        return;
    case DesfechoFirme::Concluido:
        break; // stays disabled until "&Limpar"
    }
    foca({txtEntregaInicial});
}

QString frmMovMPSDmp::firma(Contexto& c)
{
    ParametrosFirme p;
    p.dataInicial = DataDe(txtEntregaInicial);
    p.dataFinal = DataDe(txtEntregaFinal);
    p.produtoInicial = txtProdutoInicial->text();
    p.produtoFinal = txtProdutoFinal->text();
    p.aplicacao = txtAplicacao->text();
    if (mensal_) {
        for (QLineEdit* d : txtDia_)
            if (!d->text().trimmed().isEmpty())
                p.dias << d->text().trimmed().toInt();
        p.atualizaFirmes = chkFirme_->isChecked();
    }
    cmdCalcular->setEnabled(false);
    if (linhaDica())
        linhaDica()->setText(kMsgFirmando);
    // A database error interrupts the run: it is shown with the failures of the run's
    // transactions, once every one of them has ended, and the program ends.
    try {
        ultimo_ = FirmaPrevisao(c, p);
    } catch (const plat::Erro& e) {
        ultimo_ = {};
        ultimo_.desfecho = DesfechoFirme::Interrompido;
        c.falhas.registraErro(e);
    }
    if (linhaDica())
        linhaDica()->clear();
    switch (ultimo_.desfecho) {
    case DesfechoFirme::SemEmpresa:
        return kMsgSemEmpresa;
    case DesfechoFirme::EmpresaNaoCadastrada:
        return kMsgEmpresaNaoCadastrada;
    case DesfechoFirme::SemEntregas:
        return kMsgSemEntregas;
    default:
        return QString();
    }
}

void frmMovMPSDmp::cmdLimpar_Click()
{
    txtEntregaInicial->clear();
    txtEntregaFinal->clear();
    txtProdutoInicial->clear();
    txtProdutoFinal->setText(kProdutoFinal);
    txtAplicacao->clear();
    lblDescricaoAplicacao->clear();
    for (QLineEdit* d : txtDia_)
        if (d)
            d->clear();
    if (chkFirme_)
        chkFirme_->setChecked(true);
    cmdCalcular->setEnabled(true);
}

} // namespace qor
