/*
 * Edits a single delivery, identified by product and date, with its forecast and adjusted
 * quantities. Confirming the date reads the stored row and decides which of the three command
 * buttons are on; focusing the product or the date turns them off again, so a command follows a
 * check of the key in the boxes. The commands share gravaEntrada, which reads both quantities,
 * runs the given write inside grava and clears the form when the outcome allows. A delivery handed
 * over by the list fills the boxes through recebeItem, which enables no button itself.
 */
#include "mps/previsao/frmMovMPSCai.h"

#include "common/base/Datas.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/formas/frmBuscaItem.h"
#include "common/formas/frmGridAll.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/DefinicaoConsulta.h"
#include "mps/msv/CamposMSV.h"
#include "mps/previsao/PrevisaoVendas.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace qor {

using namespace previsao;

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

const QString kMsgQuantidadeInvalida = u"Quantidade inválida. Verifique e corrija"_s;

} // namespace

frmMovMPSCai::frmMovMPSCai(Contexto& c, QWidget* pai)
    : FormEntrada(c, u"frmMovMPSCai"_s, u"Entregas Previstas a Firmar"_s, pai)
{
    txtProduto = CriaCaixaTexto(this, S("txtProduto"), kLargProduto);
    lblDescricaoProduto = CriaMoldura(this, S("lblDescriçãoProduto"));
    txtDataEnt = CriaCaixaData(this, S("txtDataEnt"));
    txtQuantidade = CriaCaixaTexto(this, S("txtQuantidade"), 13, S("0"));
    txtQuantidadeAjustada = CriaCaixaTexto(this, S("txtQuantidadeAjustada"), 13, S("0"));
    for (QLineEdit* q : {txtQuantidade, txtQuantidadeAjustada}) {
        MarcaCaixaNumerica(q);
        q->setAlignment(Qt::AlignRight);
    }
    cmdExcluir = adicionaBotao(S("cmdExcluir"), S("&Excluir"), S("Excluir a entrega."));
    cmdIncluir = adicionaBotao(S("cmdIncluir"), S("&Incluir"), S("Incluir nova entrega."));
    cmdAlterar = adicionaBotao(S("cmdAlterar"), S("&Alterar"), S("Alterar as quantidades da entrega."));

    linhaEntrada({S("Produto"), txtProduto, {lblDescricaoProduto, 3}});
    linhaEntrada({S("Entrega Prevista"), txtDataEnt});
    linhaEntrada({S("Quantidade Prevista"), txtQuantidade, S("Quantidade Ajustada"), txtQuantidadeAjustada});

    entrada(txtProduto, S("Informe o código do Produto. F2 - Consulta Produtos com entregas. F3 - Consulta Produtos."),
            [this] { return confereProduto(); });
    entrada(txtDataEnt, S("Informe a data prevista da entrega. F2 - Consulta Calendário."), [this] { return confereData(); });
    entrada(txtQuantidade, S("Informe a quantidade prevista."), [this] { return confereQuantidade(txtQuantidade); });
    entrada(txtQuantidadeAjustada, S("Informe a quantidade a firmar."),
            [this] { return confereQuantidade(txtQuantidadeAjustada); }, {cmdIncluir, cmdAlterar, cmdFim()});
    LigaTecla(txtProduto, Qt::Key_F2, [this, &c] {
        AbreListaSelecao(c, txtProduto, S("Selecione um Produto"), SqlProdutosDaPrevisao());
    });
    LigaBuscaItem(c, this, txtProduto, false, {{ParMSV, 0}});
    LigaCalendarioData(c, txtDataEnt);
    tabulacao({txtProduto, txtDataEnt, txtQuantidade, txtQuantidadeAjustada, cmdExcluir, cmdIncluir, cmdAlterar,
               cmdLimpar(), cmdFim()});

    connect(cmdIncluir, &QPushButton::clicked, this, &frmMovMPSCai::cmdIncluir_Click);
    connect(cmdAlterar, &QPushButton::clicked, this, &frmMovMPSCai::cmdAlterar_Click);
    connect(cmdExcluir, &QPushButton::clicked, this, &frmMovMPSCai::cmdExcluir_Click);
    // The buttons go off together with the key they were enabled for; otherwise a change or
    // deletion could be started with an empty product and date.
    aoLimpar(
        [this] {
            DesabilitaEdicao(this);
            txtProduto->clear();
            lblDescricaoProduto->clear();
            txtDataEnt->clear();
            zeraQuantidades();
        },
        txtProduto);
    // A command only after the date was confirmed: the key's focus turns the buttons off.
    for (QWidget* chave : {static_cast<QWidget*>(txtProduto), static_cast<QWidget*>(txtDataEnt)})
        aoFocar(chave, [this] { DesabilitaEdicao(this); });
    aoSair(txtDataEnt, [this] { ExpandeCaixaData(txtDataEnt); });
    // A readable number is rewritten in the quantity format on leaving the box. Unreadable text
    // stays as typed, so that confereQuantidade can refuse it and the user sees what was wrong.
    for (QLineEdit* q : {txtQuantidade, txtQuantidadeAjustada})
        aoSair(q, [this, q] {
            bool ok = false;
            const double v = ModMSV::NumeroDigitado(ctx(), q->text(), &ok);
            if (ok)
                q->setText(ModMSV::TextoQuantidade(ctx(), v));
        });
    DesabilitaEdicao(this);
    posiciona(640, 200);
}

// Product and date must be in their boxes before the read, because periodo() takes the key from
// the date box. The description comes with the item, so no lookup is made for it. If the row is no
// longer there, the quantities keep their previous content; a database error goes to ErroEncerra.
void frmMovMPSCai::recebeItem(const ItemSelecao& item, const QString&)
{
    txtProduto->setText(Pad(item.item, kLargProduto));
    lblDescricaoProduto->setText(item.descricao);
    DefineDigitosData(txtDataEnt, item.data);
    try {
        if (const auto l = LePrevisao(ctx(), txtProduto->text(), periodo()))
            mostraQuantidades(*l);
    } catch (const plat::Erro& e) {
        ErroEncerra(this, e);
    }
}

// The date as the rows store it: "05042025" in the box gives "20250405". This form also sorts as
// text in date order, which confereData relies on.
QString frmMovMPSCai::periodo() const { return DataSql(DigitosData(txtDataEnt)); }

void frmMovMPSCai::mostraQuantidades(const LinhaPrevisao& l)
{
    txtQuantidade->setText(ModMSV::TextoQuantidade(ctx(), l.qtdPrevista));
    txtQuantidadeAjustada->setText(ModMSV::TextoQuantidade(ctx(), l.qtdAjustada));
}

void frmMovMPSCai::zeraQuantidades()
{
    txtQuantidade->setText(S("0"));
    txtQuantidadeAjustada->setText(S("0"));
}

// A blank code and an unknown one get different messages; DescricaoItem is the lookup that tells
// whether the code exists, and the label is passed along for the description.
Conferencia frmMovMPSCai::confereProduto()
{
    BuscaCodigo b;
    b.largura = kLargProduto;
    b.mensagemBranco = S("Produto inválido. Não pode estar em branco");
    b.mensagemInexistente = S("Produto não cadastrado. Verifique e corrija");
    b.descricao = DescricaoItem;
    return ConfereCodigo(ctx(), txtProduto, lblDescricaoProduto, b);
}

// Decides which commands the key allows. The buttons go off first, so each refusal below leaves
// them all off, and only the two accepting paths turn some on.
Conferencia frmMovMPSCai::confereData()
{
    Contexto& c = ctx();
    DesabilitaEdicao(this);
    if (Conferencia r = ConfereData(txtDataEnt, kMsgDataInvalida, true))
        return r;
    const auto linha = LePrevisao(c, txtProduto->text(), periodo());
    // Any mark other than "N" counts as firmed. The quantities are still shown, so the user can
    // see the row that may not be touched.
    if (linha && linha->firme != QLatin1String("N")) {
        mostraQuantidades(*linha);
        return Recusa{kMsgEntregaFirme, txtDataEnt};
    }
    // An unfirmed row is accepted without the tests on today and on production days, which apply
    // to new rows only; a delivery whose date has passed can therefore still be changed or
    // deleted.
    if (linha) {
        cmdAlterar->setEnabled(true);
        cmdExcluir->setEnabled(true);
        // While emValidacao() is true the boxes are left alone, since reloading the stored values
        // would overwrite quantities the user has just typed. The same guard protects the entries
        // for a new row below.
        if (!emValidacao())
            mostraQuantidades(*linha);
        return {};
    }
    if (!emValidacao())
        zeraQuantidades();
    // A text comparison is enough for "YYYYMMDD". With today at 20250310, that same day is refused
    // and 20250311 goes on to the production day test.
    if (periodo() <= DataServidor(c).toString(S("yyyyMMdd")))
        return Recusa{kMsgEntregaHoje, txtDataEnt};
    if (!DiaProdutivo(c, periodo()))
        return Recusa{kMsgDataImprodutivaEntrega, txtDataEnt};
    cmdIncluir->setEnabled(true);
    return {};
}

// Serves both quantity boxes: unreadable text, zero and negative numbers are refused, and the
// refusal carries the box at fault.
Conferencia frmMovMPSCai::confereQuantidade(QLineEdit* caixa)
{
    bool ok = false;
    const double q = ModMSV::NumeroDigitado(ctx(), caixa->text(), &ok);
    if (!ok || q <= 0)
        return Recusa{kMsgQuantidadeInvalida, caixa};
    return {};
}

// The quantities are read inside grava, with the context it supplies, and passed to `escrita`,
// whose empty answer means that the write went through.
void frmMovMPSCai::gravaEntrada(const std::function<QString(Contexto&, double, double)>& escrita)
{
    const Gravacao g = grava([this, &escrita](Contexto& c) {
        bool ok = false;
        const double prevista = ModMSV::NumeroDigitado(c, txtQuantidade->text(), &ok);
        const double ajustada = ModMSV::NumeroDigitado(c, txtQuantidadeAjustada->text(), &ok);
        return escrita(c, prevista, ajustada);
    });
    // Impedida clears the form just as Feita does; after any other outcome the entries remain for
    // the user to correct or repeat.
    if (g == Gravacao::Feita || g == Gravacao::Impedida)
        limpa();
}

// The row may have appeared since the date was confirmed, so Insercao::Existente is still handled
// here. The creation date passed on is the server's, not the workstation's.
void frmMovMPSCai::cmdIncluir_Click()
{
    gravaEntrada([this](Contexto& c, double prevista, double ajustada) {
        const Insercao r = InserePrevisao(c, txtProduto->text(), periodo(), prevista, ajustada,
                                          DataServidor(c).toString(S("yyyyMMdd")));
        return r == Insercao::Existente ? kMsgEntregaExistente : QString();
    });
}

// A count of 0 means that no row was changed, for example because it has been deleted since the
// date was confirmed; the user then gets a message instead of silence.
void frmMovMPSCai::cmdAlterar_Click()
{
    gravaEntrada([this](Contexto& c, double prevista, double ajustada) {
        return AlteraPrevisao(c, txtProduto->text(), periodo(), prevista, ajustada) == 0 ? kMsgEntregaNaoAlterada
                                                                                          : QString();
    });
}

// Only the key matters for a deletion, so both quantities that gravaEntrada supplies are ignored.
void frmMovMPSCai::cmdExcluir_Click()
{
    gravaEntrada([this](Contexto& c, double, double) {
        return ExcluiPrevisao(c, txtProduto->text(), periodo()) == 0 ? kMsgEntregaNaoAlterada : QString();
    });
}

} // namespace qor
