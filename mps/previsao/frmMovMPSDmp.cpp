/*
 * Entry form that checks a date range, a product range and an application, then firms the forecast
 * through FirmaPrevisao. monta builds the widgets and attaches a check to most of the boxes; the
 * same checks serve Enter in a box and the complete run, and emValidacao tells the two apart. A
 * click runs validaTudo and then firma, which leaves its result in ultimo_; the click handler
 * reads that to decide on the button, the focus or the end of the program. With mensal_ set, the
 * form also has day boxes and a checkbox, which otherwise stay null.
 */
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

using namespace Qt::Literals::StringLiterals;

namespace qor {

using namespace previsao;

namespace {

const QString kMsgData = u"Data inválida, formato incorreto"_s;
// Upper limit offered by default, so that an untouched range reaches to the end of the ordinary
// codes. Here the name holds a value, whereas the query screens use kProdutoFinal as the name of a
// filter.
const QString kProdutoFinal = u"ZZZZZZZZZZZZZZZZ"_s;

// "DDMMYYYY" of a date box as "YYYYMMDD" (empty when blank).
QString DataDe(const QLineEdit* caixa) { return DataSql(DigitosData(caixa)); }

} // namespace

frmMovMPSDmp::frmMovMPSDmp(Contexto& c, QWidget* pai)
    : frmMovMPSDmp(c, u"frmMovMPSDmp"_s, u"Firmar Entregas Previstas"_s, false, pai)
{
}

// mensal_ has to be set before monta runs, because monta decides from it which widgets exist.
frmMovMPSDmp::frmMovMPSDmp(Contexto& c, const QString& nome, const QString& titulo, bool mensal, QWidget* pai)
    : FormEntrada(c, nome, titulo, pai), mensal_(mensal)
{
    monta(titulo);
}

// Works in stages: widgets, layout, tab order, checks, then keys and signals. The later stages use
// pointers set by the earlier ones, so the order matters.
void frmMovMPSDmp::monta(const QString&)
{
    Contexto& c = ctx();
    txtEntregaInicial = CriaCaixaData(this, u"txtEntregaInicial"_s);
    txtEntregaFinal = CriaCaixaData(this, u"txtEntregaFinal"_s);
    txtProdutoInicial = CriaCaixaTexto(this, u"txtProdutoInicial"_s, kLargProduto);
    txtProdutoFinal = CriaCaixaTexto(this, u"txtProdutoFinal"_s, kLargProduto, kProdutoFinal);
    auto* quadro = new QGroupBox(u"Informações para Geração das Entregas"_s, this);
    txtAplicacao = CriaCaixaTexto(quadro, u"txtAplicação"_s, 15);
    lblDescricaoAplicacao = new QLabel(quadro);
    lblDescricaoAplicacao->setObjectName(u"lblDescriçãoAplicação"_s);
    lblDescricaoAplicacao->setFrameShape(QFrame::Panel);
    lblDescricaoAplicacao->setFrameShadow(QFrame::Sunken);
    lblDescricaoAplicacao->setMinimumWidth(fontMetrics().horizontalAdvance(QString(40, QLatin1Char('x'))));
    cmdCalcular = adicionaBotao(u"cmdCalcular"_s, u"Fi&rmar"_s,
                                u"Firmar as entregas previstas a partir de parâmetros informados"_s);
    // The members cmdLimpar and cmdFim hide the base functions of the same names, hence the
    // qualified calls.
    cmdLimpar = FormEntrada::cmdLimpar();
    cmdFim = FormEntrada::cmdFim();
    cmdFim->setText(u"&Fim"_s);
    dicasNasTips({cmdCalcular, cmdLimpar, cmdFim});

    const Qt::Alignment esquerda = Qt::AlignLeft;
    linhaEntrada({u"Entrega Inicial"_s, {txtEntregaInicial, 1, esquerda}});
    linhaEntrada({u"Entrega Final"_s, {txtEntregaFinal, 1, esquerda}});
    linhaEntrada({u"Produto Inicial"_s, {txtProdutoInicial, 1, esquerda}});
    linhaEntrada({u"Produto Final"_s, {txtProdutoFinal, 1, esquerda}});
    entradas()->setColumnStretch(2, 1);
    auto* q = new QVBoxLayout(quadro);
    auto* linhaAplicacao = new QHBoxLayout;
    linhaAplicacao->addWidget(new QLabel(u"Aplicação"_s, quadro));
    linhaAplicacao->addWidget(txtAplicacao);
    linhaAplicacao->addWidget(lblDescricaoAplicacao, 1);
    q->addLayout(linhaAplicacao);
    // Grows along with the layout: the day boxes join after the application, and the buttons are
    // added last.
    QList<QWidget*> ordem{txtEntregaInicial, txtEntregaFinal, txtProdutoInicial, txtProdutoFinal, txtAplicacao};
    // Only here do txtDia_ and chkFirme_ receive widgets. Code that touches them must test mensal_
    // or the pointer first.
    if (mensal_) {
        auto* linhaDias = new QHBoxLayout;
        linhaDias->addWidget(new QLabel(u"Informe até 5 dias do mês"_s, quadro));
        for (size_t i = 0; i < txtDia_.size(); ++i) {
            txtDia_[i] = CriaCaixaTexto(quadro, u"txtDia%1"_s.arg(i), 2);
            // Two digits, with a space as the blank character. The checks trim the text anyway
            // before deciding whether a box is empty.
            txtDia_[i]->setInputMask(u"99; "_s);
            txtDia_[i]->setFixedWidth(fontMetrics().horizontalAdvance(u"000"_s) + 16);
            linhaDias->addWidget(txtDia_[i]);
            ordem << txtDia_[i];
        }
        linhaDias->addStretch();
        q->addLayout(linhaDias);
        chkFirme_ = new QCheckBox(u"Atualiza Entregas Firmes"_s, quadro);
        chkFirme_->setObjectName(u"chkFirme"_s);
        chkFirme_->setChecked(true);
        q->addWidget(chkFirme_);
    }
    linhaEntrada({{quadro, 3}});
    ordem << cmdCalcular << cmdLimpar << cmdFim;
    tabulacao(ordem);

    campo(txtEntregaInicial, u"Informe a data de entrega inicial. F2 - Consulta Calendário."_s,
          ValidacaoDe(*this, [this] { return confereDataInicial(); }));
    campo(txtEntregaFinal, u"Informe a data de entrega final. F2 - Consulta Calendário."_s,
          ValidacaoDe(*this, [this] { return confereDataFinal(); }));
    campo(txtProdutoInicial, u"Informe o código do Produto inicial. F2 - Consulta Produtos com "
                                            "entregas. F3 - Consulta Itens"_s);
    // The product order is checked by the run only (Enter just moves on).
    campo(txtProdutoFinal,
          u"Informe o código do Produto final. F2 - Consulta Produtos com entregas. F3 - Consulta Itens"_s,
          ValidacaoDe(*this, [this]() -> Conferencia {
              if (!emValidacao())
                  return {};
              return ConfereFaixa(txtProdutoInicial, txtProdutoFinal, kMsgProdutoInicialMaior);
          }));
    campo(txtAplicacao, u"Informe o código da Aplicação. F2 - Consulta Aplicações."_s,
          ValidacaoDe(*this, [this] { return confereAplicacao(); }));
    // The test of mensal_ in the condition keeps the plain form from registering null boxes. i is
    // captured by value, so each check keeps the index of its own box.
    for (size_t i = 0; i < txtDia_.size() && mensal_; ++i)
        campo(txtDia_[i], u"Informe o número do dia em que deverá ser registrada a nova entrega."_s,
              ValidacaoDe(*this, [this, i] { return confereDia(int(i)); }));

    // A date left with six digits gets its century.
    for (QLineEdit* data : {txtEntregaInicial, txtEntregaFinal}) {
        LigaCalendarioData(c, data);
        aoSair(data, [data] { ExpandeCaixaData(data); });
    }
    for (QLineEdit* produto : {txtProdutoInicial, txtProdutoFinal}) {
        // F2 lists the products that occur in the forecast, while F3 opens the general item
        // search.
        LigaListaSelecao(c, produto, u"Selecione um Produto"_s, [] { return SqlProdutosDaPrevisao(); });
        // The search gives the focus back to the box.
        LigaTecla(produto, Qt::Key_F3, [this] {
            ctx().gTituloConsulta = u"Selecione um Produto"_s;
            AbreBuscaItem(ctx(), this, false, {{ParMSV, 0}});
        });
    }
    LigaTecla(txtAplicacao, Qt::Key_F2, [this] { AbreGridAplicacao(ctx(), txtAplicacao, TipoMSV); });

    connect(cmdCalcular, &QPushButton::clicked, this, &frmMovMPSDmp::cmdCalcular_Click);
    aoLimpar([this] { cmdLimpar_Click(); }, txtEntregaInicial);
    resize(760, mensal_ ? 380 : 320);
}

// The flag makes the date mandatory for the monthly form only.
Conferencia frmMovMPSDmp::confereDataInicial() { return ConfereData(txtEntregaInicial, kMsgData, mensal_); }

Conferencia frmMovMPSDmp::confereDataFinal()
{
    // The monthly run needs both dates, within one month.
    if (Conferencia r = ConfereDataFinal(txtEntregaInicial, txtEntregaFinal, kMsgData, kMsgDataFinalMenor, mensal_))
        return r;
    // The first six characters of YYYYMMDD are year and month: 20240105 and 20240131 both give
    // 202401 and pass, while 20230115 and 20240115 differ and are refused.
    if (mensal_ && DataDe(txtEntregaInicial).left(6) != DataDe(txtEntregaFinal).left(6))
        return Recusa{kMsgPeriodoUmMes, txtEntregaFinal};
    return {};
}

// Checks the code and also works with the description label beside it; a blank code and a refused
// one have separate messages.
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
    // Gathers the days in the other filled boxes. Box i is left out, otherwise its own day would
    // count among the others.
    QStringList outros;
    for (size_t k = 0; k < txtDia_.size(); ++k)
        if (int(k) != i && !txtDia_[k]->text().trimmed().isEmpty())
            outros << txtDia_[k]->text();
    // A box holds only a day number, so the start date supplies month and year. That is enough
    // because confereDataFinal keeps both dates in the same month.
    const QString msg = ConfereDia(ctx(), caixa->text(), DataDe(txtEntregaInicial), outros);
    if (!msg.isEmpty())
        return Recusa{msg, caixa};
    return {};
}

bool frmMovMPSDmp::validaTudo()
{
    // Both codes are brought to the same width before the checks compare them. Apostrophes go
    // first, since removing them after padding would shorten the text again. The result is written
    // back to the boxes, which is where firma reads it.
    for (QLineEdit* produto : {txtProdutoInicial, txtProdutoFinal}) {
        QString t = produto->text();
        TiraApostrofo(t);
        produto->setText(Pad(t, kLargProduto));
    }
    if (!validaCampos())
        return false;
    // Reached only when every field check has passed, as each day box may be blank on its own but
    // not all five. The check is built and called on the spot, so its refusal is handled like that
    // of a field.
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
    // Without a completed run ultimo_ may still describe an earlier one, so it must not be read.
    if (g != Gravacao::Feita)
        return;
    // Runs that found no company or no deliveries give the button back for another try. The
    // company cases return at once; the case without deliveries goes on to put the focus on the
    // first date. An interrupted run ends the program.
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
    // Blank boxes are skipped, so 5, blank, 20 gives the days 5 and 20. validaTudo has made sure
    // there is at least one. The plain form leaves dias and atualizaFirmes at their defaults.
    if (mensal_) {
        for (QLineEdit* d : txtDia_)
            if (!d->text().trimmed().isEmpty())
                p.dias << d->text().trimmed().toInt();
        p.atualizaFirmes = chkFirme_->isChecked();
    }
    // Disabled for the duration of the run; cmdCalcular_Click enables it again where the outcome
    // allows a retry.
    cmdCalcular->setEnabled(false);
    if (linhaDica())
        linhaDica()->setText(kMsgFirmando);
    // A database error interrupts the run: it is shown with the failures of the run's
    // transactions, once every one of them has ended, and the program ends.
    try {
        ultimo_ = FirmaPrevisao(c, p);
    } catch (const plat::Erro& e) {
        // Drops whatever an earlier run left, then marks the interruption. The exception goes no
        // further, so the click handler learns of it only through desfecho.
        ultimo_ = {};
        ultimo_.desfecho = DesfechoFirme::Interrompido;
        c.falhas.registraErro(e);
    }
    // Placed after the try block so that the progress text is removed on success and on error
    // alike.
    if (linhaDica())
        linhaDica()->clear();
    // Only runs that could not start or had nothing to firm return a message; completed and
    // interrupted ones return an empty string.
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

// Restores the state that monta set up, including the upper product limit and the ticked checkbox.
// ultimo_ is left as it is.
void frmMovMPSDmp::cmdLimpar_Click()
{
    txtEntregaInicial->clear();
    txtEntregaFinal->clear();
    txtProdutoInicial->clear();
    txtProdutoFinal->setText(kProdutoFinal);
    txtAplicacao->clear();
    lblDescricaoAplicacao->clear();
    // The boxes are null in the plain form, so each pointer is tested.
    for (QLineEdit* d : txtDia_)
        if (d)
            d->clear();
    if (chkFirme_)
        chkFirme_->setChecked(true);
    // After a completed run this is what makes another one possible.
    cmdCalcular->setEnabled(true);
}

} // namespace qor
