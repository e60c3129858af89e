// The MSV screens driven as a planner would: the list of open deliveries with its report, the
// entry form with its checks and messages, and the application pick list.

#include "PlantaMSV.h"

#include "common/quadro/Grade.h"
#include "mps/msv/CamposMSV.h"
#include "mps/msv/frmMovMPSCad.h"
#include "mps/msv/frmMovMPSCdd.h"
#include "mps/msv/frmMovMPSCdc.h"
#include "mps/msv/frmMovMPSCda.h"
#include "mps/msv/frmMovMPSVpm.h"
#include "mps/producao/frmGridAplicacao.h"
#include "platform/Db.h"
#include "platform/Impressora.h"
#include "support/Golden.h"
#include "support/GradeTeste.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace qor;
using namespace qor::teste;

namespace {

// Events delivered in one pass may post others (a form closing, a list read again, a key sent on),
// so five passes let such a chain run out. Checks on what a click leaves behind come after this
// call.
void Processa()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// Counts the Enter keys a field receives.
struct ContaEnter : QObject {
    int enters = 0;
    // Returning false lets the event go on to the field, so the filter counts without changing
    // what the field does. Key_Return alone is counted: the keypad's Key_Enter has another code
    // and would not add to the total.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Return)
            ++enters;
        return false;
    }
};

// A check that returns its refusal, run as Enter runs it (the refusal shown).
bool Passa(frmMovMPSCdd& f, Conferencia (frmMovMPSCdd::*confere)())
{
    // ValidacaoDe gives back a callable that is run on the spot, so the references the lambda
    // holds to the form and the member pointer are still alive. The result is true when the check
    // passes.
    return ValidacaoDe(f, [&f, confere] { return (f.*confere)(); })();
}

// A new delivery typed into the entry form, field by field as Enter would check them.
bool Digita(frmMovMPSCdd& f, const QString& produto, const QString& contratual, const QString& prioridade,
            const QString& prevista, const QString& qtd)
{
    // The application is not among the parameters: it stays as the form or the caller set it.
    // Dates are typed as day, month, year digits, so 05032026 is stored as 20260305.
    f.txtProduto->setText(produto);
    ModMSV::DefineDigitosData(f.txtDataCont, contratual);
    f.txtPrioridade->setText(prioridade);
    ModMSV::DefineDigitosData(f.txtDataEnt, prevista);
    f.txtQuantidade->setText(qtd);
    // The order matters: the contractual date and the priority complete the key of the delivery,
    // and the checks after them work on that delivery. The && chain stops at the first refusal, so
    // one wrong field gives one message box and the later fields are not checked.
    return Passa(f, &frmMovMPSCdd::confereAplicacao) && Passa(f, &frmMovMPSCdd::confereProduto) && Passa(f, &frmMovMPSCdd::confereDataCont) &&
           Passa(f, &frmMovMPSCdd::conferePrioridade) && Passa(f, &frmMovMPSCdd::confereDataEnt) && Passa(f, &frmMovMPSCdd::confereQuantidade);
}

} // namespace

// Goes from an empty list to the entry form, saves two deliveries of one product revision and
// returns to the list. The second delivery shows where the defaults come from once a first one
// exists.
TEST(FormsMSV, ListaSemMovimentoAbreInclusaoComPadroes)
{
    PlantaMSV p;
    MensagensGravadas msgs;
    frmMovMPSCad lista(p.c);
    lista.cmdConsultar_Click();
    // linhas() counts the heading row too, so an empty result is 2: the heading and the "Sem
    // movimento" row.
    ASSERT_EQ(lista.grdconsulta()->linhas(), 2);
    EXPECT_EQ(lista.celula(1, S("Aplicacao")), S("Sem movimento"));
    EXPECT_FALSE(lista.cmdImprimir()->isEnabled());
    EXPECT_FALSE(lista.cmdGeraArq()->isEnabled());

    // Double-clicking the "Sem movimento" row opens the form for a new delivery. The list stays
    // disabled while that form is open, which keeps it from being used under a pending entry.
    lista.grdconsulta_DblClick(1);
    frmMovMPSCdd* f = lista.cadastro();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(lista.isEnabled());
    EXPECT_EQ(f->txtAplicacao->text().trimmed(), S("ESTOQUE"));
    EXPECT_EQ(f->lblDescricaoAplicacao->text().trimmed(), S("Estoque de produtos"));
    EXPECT_EQ(f->txtPrioridade->text(), S("9"));
    EXPECT_EQ(f->txtQuantidade->text(), S("0"));
    // Eight digits means the contractual date comes already filled in with its full year; the
    // value itself is not compared.
    EXPECT_EQ(ModMSV::DigitosData(f->txtDataCont).size(), 8);
    EXPECT_FALSE(f->cmdIncluir->isEnabled() || f->cmdAlterar->isEnabled() || f->cmdExcluir->isEnabled());

    // A new product: the released revision, the header created, the defaults of GRLAPMRP.
    ASSERT_TRUE(Digita(*f, S("PROD-A"), S("05032026"), S("9"), S("04032026"), S("120")));
    // Nobody typed the revision: the checks run by Digita put it there from the product.
    EXPECT_EQ(f->txtRevisao->text(), S("01"));
    EXPECT_TRUE(f->cmdIncluir->isEnabled());
    EXPECT_FALSE(f->cmdAlterar->isEnabled());
    f->cmdIncluir_Click();
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join(S("\n")).toStdString();
    EXPECT_EQ(p.banco.conta(S("VNDAMSVN")), 1);
    // The columns are joined to compare them in one go: revision 01, planned date 20260304,
    // overlapping S and the currency "US$" with its two trailing blanks.
    EXPECT_EQ(p.Texto(S("SELECT AMSET_REV || AMSET_ENTREG_PREV || AMSET_OVER_LAPYNG || AMSET_MOEDA FROM VNDAMSET")),
              S("0120260304SUS$  "));
    // The form stays, cleared for the next delivery.
    EXPECT_TRUE(f->txtProduto->text().isEmpty());
    EXPECT_EQ(f->txtPrioridade->text(), S("9"));

    // A second delivery of the same product revision: defaults from the latest, no new header.
    p.banco.bd().executa(S("UPDATE VNDAMSET SET AMSET_MOEDA = 'ARS  ', AMSET_OVER_LAPYNG = 'N'"));
    ASSERT_TRUE(Digita(*f, S("PROD-A"), S("06032026"), S("9"), S("06032026"), S("5")));
    f->cmdIncluir_Click();
    EXPECT_EQ(p.banco.conta(S("VNDAMSVN")), 1);
    EXPECT_EQ(p.Texto(S("SELECT AMSET_OVER_LAPYNG || AMSET_MOEDA FROM VNDAMSET WHERE AMSET_ENTRE_CONT = '20260306'")),
              S("NARS  "));

    // Closing the entry form queries the list again.
    f->fecha();
    // Pending events are run before the list is looked at, so that whatever closing the form
    // queued is done by then.
    Processa();
    EXPECT_TRUE(lista.isEnabled());
    EXPECT_EQ(ColunaAparada(lista, "CodigoItem"), (QStringList{S("PROD-A"), S("PROD-A")}));
}

// The unit's planning application: opening the entry form needs it registered (its
// description shown), "&Limpar" puts it back as set, registered or not.
TEST(FormsMSV, AplicacaoPadraoNaAberturaENoLimpar)
{
    PlantaMSV p;
    {
        // The recorder and the form live in this block, so the second half starts with no recorded
        // messages and a new form that reads the changed default.
        MensagensGravadas msgs;
        frmMovMPSCdd f(p.c);
        f.txtAplicacao->setText(S("CLIENTE-X"));
        f.lblDescricaoAplicacao->setText(S("x"));
        f.cmdLimpar_Click();
        EXPECT_EQ(f.txtAplicacao->text().trimmed(), S("ESTOQUE"));
        // "&Limpar" empties the description without looking the application up, which is why it
        // gives no message here, nor needs the code to be registered further down.
        EXPECT_TRUE(f.lblDescricaoAplicacao->text().isEmpty());
        EXPECT_TRUE(msgs.textos().isEmpty()) << msgs.textos().join(S("\n")).toStdString();
    }
    p.banco.bd().executa(S("UPDATE GRLAPPLN SET APLICACAO_ESTQ = 'OUTRA'"));
    // The recorder has to exist before the form, because the message about the default application
    // comes while the form is being built.
    MensagensGravadas msgs;
    frmMovMPSCdd f(p.c);
    EXPECT_EQ(msgs.textos(), QStringList{S("Aplicação padrão de planejamento inválida. Não pode estar em branco")});
    EXPECT_TRUE(f.lblDescricaoAplicacao->text().isEmpty());
    f.cmdLimpar_Click();
    EXPECT_EQ(f.txtAplicacao->text().trimmed(), S("OUTRA"));
}

// Each case spoils one field and leaves the others acceptable, so the message can come from one
// check alone. The cases follow the order in which Digita runs the checks.
TEST(FormsMSV, ChecagensDaEntradaComSuasMensagens)
{
    PlantaMSV p;
    // This finalised delivery serves two ends: it is the closed one that the case with priority 1
    // runs into, and it is the single row that must still be the only one after each case.
    p.Entrega(S("ESTOQUE"), S("PROD-A"), S("01"), S("20260305"), S("1"), 10, S("F"));
    struct Caso {
        const char* aplicacao;
        const char* produto;
        const char* contratual;
        const char* prioridade;
        const char* prevista;
        const char* qtd;
        const char* mensagem;
    };
    // 7 and 8 March 2026 are a Saturday and a Sunday, hence the two unproductive dates, while
    // 310226 is refused as a date because February has no 31st. The case with priority 1 needs its
    // application, product and date all valid, since the four together point at the finalised
    // delivery.
    const Caso casos[] = {
        {"", "PROD-A", "05032026", "9", "05032026", "1", "Aplicação inválida. Não pode estar em branco"},
        {"SEM-MSV", "PROD-A", "05032026", "9", "05032026", "1",
         "Aplicação não cadastrada, sem permissão ou encerrada. Verifique e corrija"},
        {"FECHADA", "PROD-A", "05032026", "9", "05032026", "1",
         "Aplicação não cadastrada, sem permissão ou encerrada. Verifique e corrija"},
        {"ESTOQUE", "", "05032026", "9", "05032026", "1", "Produto inválido. Não pode estar em branco"},
        {"ESTOQUE", "NADA", "05032026", "9", "05032026", "1", "Produto não cadastrado. Verifique e corrija"},
        {"ESTOQUE", "FANT-1", "05032026", "9", "05032026", "1",
         "MSV  não permite entregas de produtos de procedência fantasma. Verifique e corrija"},
        {"ESTOQUE", "PROD-A", "07032026", "9", "05032026", "1", "Data improdutiva. Corrija e tente novamente."},
        {"ESTOQUE", "PROD-A", "310226", "9", "05032026", "1", "Data inválida. Corrija e tente novamente."},
        {"ESTOQUE", "PROD-A", "05032026", "X", "05032026", "1",
         "Prioridade inválida, informe entre 0 e 9. Corrija e tente novamente."},
        {"ESTOQUE", "PROD-A", "05032026", "1", "05032026", "1",
         "Entrega encerrada, não permite operações. Verifique e corrija."},
        {"ESTOQUE", "PROD-A", "05032026", "9", "", "1", "Data inválida. Corrija e tente novamente."},
        {"ESTOQUE", "PROD-A", "05032026", "9", "08032026", "1", "Data improdutiva. Corrija e tente novamente."},
        {"ESTOQUE", "PROD-A", "05032026", "9", "05032026", "0", "Quantidade inválida. Verifique e corrija"},
        {"ESTOQUE", "PROD-A", "05032026", "9", "05032026", "abc", "Quantidade inválida. Verifique e corrija"},
    };
    for (const Caso& k : casos) {
        MensagensGravadas msgs;
        frmMovMPSCad lista(p.c);
        frmMovMPSCdd f(p.c);
        f.txtAplicacao->setText(S(k.aplicacao));
        EXPECT_FALSE(Digita(f, S(k.produto), S(k.contratual), S(k.prioridade), S(k.prevista), S(k.qtd))) << k.mensagem;
        // Counted before the button is clicked, because the click runs the checks again and may
        // add a box of its own.
        ASSERT_EQ(msgs.caixas().size(), 1) << k.mensagem << " / " << msgs.textos().join(S(" | ")).toStdString();
        EXPECT_EQ(msgs.caixas()[0].texto, S(k.mensagem));
        EXPECT_EQ(msgs.caixas()[0].icone, plat::Icone::Exclamacao);
        // The buttons run the same checks and write nothing.
        f.cmdIncluir_Click();
        // The click handler is called directly, so it runs whether or not the button is enabled.
        // The count stays at 1, the delivery entered at the start.
        EXPECT_EQ(p.banco.conta(S("VNDAMSET")), 1);
    }
}

// The separator set in the context changes nothing on the screen side: a quantity is written with
// a comma and read the same way under both settings.
TEST(CamposMSV, QuantidadeComAVirgulaDasTelasEmQualquerConexao)
{
    for (const char* sep : {".", ","}) {
        Contexto c;
        c.gSepDecimal = S(sep);
        EXPECT_EQ(ModMSV::TextoQuantidade(c, 35.5), S("35,5")) << sep;
        EXPECT_EQ(ModMSV::TextoQuantidade(c, 120), S("120")) << sep;
        const struct {
            const char* texto;
            // Either sign is taken as the decimal one when it stands alone: "35,5" and "35.5" both
            // give 35.5. In "1.234,5" the dot groups thousands and the comma is decimal, giving
            // 1234.5. Outer blanks are dropped, and empty text is refused rather than read as
            // zero.
            bool ok;
            double valor;
        } casos[] = {{"35,5", true, 35.5}, {"35.5", true, 35.5}, {"1.234,5", true, 1234.5}, {" 10 ", true, 10},
                     {"abc", false, 0}, {"", false, 0}};
        for (const auto& k : casos) {
            bool ok = false;
            const double v = ModMSV::NumeroDigitado(c, S(k.texto), &ok);
            EXPECT_EQ(ok, k.ok) << sep << " " << k.texto;
            // For refused text only the flag is checked; the number returned with it is not part
            // of the rule, so callers must look at the flag first.
            if (k.ok) {
                EXPECT_DOUBLE_EQ(v, k.valor) << sep << " " << k.texto;
            }
        }
    }
}

// Follows one list through a change, a refused deletion and an accepted one. After each of them
// the form closes and the list is enabled and read again, so the later steps rely on the rows as
// the earlier ones left them.
TEST(FormsMSV, AlteracaoEExclusaoPelaLista)
{
    PlantaMSV p;
    MensagensGravadas msgs;
    p.Entrega(S("ESTOQUE"), S("PROD-A"), S("01"), S("20260305"), S("9"), 10, S("R"), S("R"));
    // The ninth argument is the MRP event number. A number other than ten zeros ties the delivery
    // to an event, and that is what makes its deletion refused further down.
    p.Entrega(S("ESTOQUE"), S("PROD-B"), S("02"), S("20260306"), S("9"), 10, S("R"), S(" "), S("0000000100"));
    frmMovMPSCad lista(p.c);
    lista.cmdConsultar_Click();
    ASSERT_EQ(ColunaAparada(lista, "CodigoItem"), (QStringList{S("PROD-A"), S("PROD-B")}));

    // Change of the planned date: R becomes A on both status columns.
    lista.grdconsulta_DblClick(1);
    frmMovMPSCdd* f = lista.cadastro();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->txtProduto->text().trimmed(), S("PROD-A"));
    EXPECT_EQ(f->txtRevisao->text(), S("01"));
    EXPECT_EQ(f->txtPrioridade->text(), S("9"));
    // The form comes filled from the row, but the checks still have to be run as Enter would: once
    // the priority has passed, the key is complete, the delivery is found, and change and delete
    // are enabled instead of include.
    ASSERT_TRUE(Passa(*f, &frmMovMPSCdd::confereAplicacao) && Passa(*f, &frmMovMPSCdd::confereProduto) &&
                Passa(*f, &frmMovMPSCdd::confereDataCont) && Passa(*f, &frmMovMPSCdd::conferePrioridade));
    EXPECT_TRUE(f->cmdAlterar->isEnabled() && f->cmdExcluir->isEnabled());
    EXPECT_FALSE(f->cmdIncluir->isEnabled());
    EXPECT_EQ(f->txtQuantidade->text(), S("10"));
    ModMSV::DefineDigitosData(f->txtDataEnt, S("09032026"));
    f->cmdAlterar_Click();
    Processa();
    // The first two letters are the two status columns, both R before and A now, followed by the
    // new planned date 20260309.
    EXPECT_EQ(p.Texto(S("SELECT AMSET_FLAGS || AMSET_FLAGS_CM || AMSET_ENTREG_PREV FROM VNDAMSET WHERE AMSET_PRODUTO = 'PROD-A'")),
              S("AA20260309"));
    EXPECT_TRUE(lista.isEnabled());
    EXPECT_EQ(lista.celula(1, S("Entrega")), S("09/03/2026"));

    // Deleting a delivery with MRP events is refused; the form closes.
    lista.grdconsulta_DblClick(2);
    // The previous form has closed, so the pointer is taken again after each double-click; the old
    // one must not be used any more.
    f = lista.cadastro();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(Passa(*f, &frmMovMPSCdd::confereAplicacao) && Passa(*f, &frmMovMPSCdd::confereProduto) &&
                Passa(*f, &frmMovMPSCdd::confereDataCont) && Passa(*f, &frmMovMPSCdd::conferePrioridade));
    f->cmdExcluir_Click();
    Processa();
    EXPECT_TRUE(msgs.contem(S("Entrega associada a evento do MRP, não permite exclusão")));
    // Still 2: the refusal left PROD-B in place, and the change made to PROD-A added no row.
    EXPECT_EQ(p.banco.conta(S("VNDAMSET")), 2);

    // Deleting the last delivery of a product revision removes its header.
    lista.grdconsulta_DblClick(1);
    f = lista.cadastro();
    ASSERT_TRUE(Passa(*f, &frmMovMPSCdd::confereAplicacao) && Passa(*f, &frmMovMPSCdd::confereProduto) &&
                Passa(*f, &frmMovMPSCdd::confereDataCont) && Passa(*f, &frmMovMPSCdd::conferePrioridade));
    f->cmdExcluir_Click();
    Processa();
    EXPECT_EQ(p.banco.conta(S("VNDAMSET"), S("AMSET_PRODUTO = 'PROD-A'")), 0);
    // PROD-A had a single delivery, so its header goes with it. The header of PROD-B stays out of
    // this check, and its delivery is what the list shows next.
    EXPECT_EQ(p.banco.conta(S("VNDAMSVN"), S("AMSVN_PRODUTO = 'PROD-A'")), 0);
    EXPECT_EQ(ColunaAparada(lista, "CodigoItem"), QStringList{S("PROD-B")});
}

TEST(FormsMSV, ListaImpressa)
{
    PlantaMSV p;
    p.c.gNomeEmpresa = S("Empresa Teste");
    MensagensGravadas msgs;
    p.Entrega(S("ESTOQUE"), S("PROD-A"), S("01"), S("20260305"), S("9"), 1234.5);
    p.Entrega(S("CLIENTE-X"), S("PROD-B"), S("02"), S("20260306"), S("9"), 10, S(" "), S(" "), S("0000000000"), 10);
    const QString pdf = p.banco.pasta() + S("/entregas.pdf");
    // The responder stands in for the print dialog: it fills in landscape and a PDF path, and
    // returning true accepts the choice. It holds references to local variables, so the previous
    // responder is put back before they go out of scope.
    const auto anterior = plat::defineRespondedorImpressao([&](plat::EscolhaImpressao& e) {
        e.orientacao = plat::Paisagem;
        e.arquivoPdf = pdf;
        return true;
    });
    frmMovMPSCad lista(p.c);
    ModMSV::DefineDigitosData(lista.txtEntregaInicial, S("01032026"));
    lista.cmdConsultar_Click();
    ASSERT_TRUE(lista.cmdImprimir()->isEnabled());
    // Red marks the quantity of the delivery that has nothing left open: 10 ordered and 10
    // delivered.
    EXPECT_EQ(lista.grdconsulta()->corFundo(2, lista.colunaDe(S("Quantidade"))), QColor(255, 0, 0));
    // The recorder is created before the print click so that the report is captured when it is
    // produced.
    RelatoriosGravados relatorios;
    lista.cmdImprimir_Click();
    plat::defineRespondedorImpressao(anterior);
    EXPECT_TRUE(msgs.caixas().isEmpty());

    // Company, title, the start date, one line per delivery.
    EXPECT_GOLDEN("lista_entregas_impressa", relatorios.ultimo());
}

TEST(FormsMSV, ListaDeAplicacoesFiltrosERespostaPorEnter)
{
    PlantaMSV p;
    MensagensGravadas msgs;
    // ALFA starts with both permissions at N and gets the purchase requisition one from the update
    // below, so it shows up once that type is marked and not for the MSV type alone.
    p.Aplicacao(S("ALFA"), S("Alfa"), S("N"), S("N"));
    p.banco.bd().executa(S("UPDATE GRLAAPDT SET AAPDT_PERMITE_RC = 'S' WHERE AAPDT_APLICACAO = 'ALFA'"));
    // Without its partner in SUPAEMPR an application is not listed.
    p.Aplicacao(S("ORFA"), S("Sem parceiro"), S("N"), S("S"));
    p.banco.bd().executa(S("UPDATE GRLAAPLC SET AAPLC_COD_EMPR = '99999' WHERE AAPLC_CODIGO = 'ORFA'"));

    QLineEdit destino;
    ContaEnter conta;
    destino.installEventFilter(&conta);
    frmGridAplicacao lista(p.c, &destino);
    // Queries again on each call, so each expected list below reflects the filters as they stand
    // at that moment. Column 0 holds the application code.
    const auto codigos = [&] {
        lista.cmdConsultar_Click();
        return ColunaAparada(*lista.grdconsulta(), 0);
    };

    lista.marcaTipo(TipoMSV);
    EXPECT_EQ(codigos(), (QStringList{S("CLIENTE-X"), S("ESTOQUE")}));
    // Marking a second type widens the list: an application is shown if it allows either of them,
    // so ALFA joins the two MSV ones.
    lista.marcaTipo(TipoRequisicaoCompras);
    EXPECT_EQ(codigos(), (QStringList{S("ALFA"), S("CLIENTE-X"), S("ESTOQUE")}));
    // Closed ones with "Encerradas"; both boxes or neither: all.
    lista.chkSituacao[1]->setChecked(true);
    EXPECT_EQ(codigos(), (QStringList{S("ALFA"), S("CLIENTE-X"), S("ESTOQUE"), S("FECHADA")}));
    lista.chkSituacao[0]->setChecked(false);
    EXPECT_EQ(codigos(), QStringList{S("FECHADA")});
    lista.chkSituacao[1]->setChecked(false);
    EXPECT_EQ(codigos().size(), 4);
    lista.chkSituacao[0]->setChecked(true);
    // A one-character code is ignored; with a wildcard it filters.
    lista.txtCodigo->setText(S("A"));
    EXPECT_EQ(codigos().size(), 3);
    lista.txtCodigo->setText(S("A%"));
    EXPECT_EQ(codigos(), QStringList{S("ALFA")});
    lista.txtCodigo->setText(S("ZZ%"));
    EXPECT_EQ(lista.grdconsulta()->linhas(), 1 + 1) << "an empty result shows one empty row";
    EXPECT_TRUE(codigos().join(QString()).isEmpty());
    // Choosing the blank row of an empty result must leave the target field as it was, here still
    // empty.
    lista.escolhe(1);
    EXPECT_TRUE(destino.text().isEmpty());
    // A backslash is a character like any other, at the end of the pattern too (no error box).
    lista.txtCodigo->setText(S("%\\"));
    EXPECT_TRUE(codigos().join(QString()).isEmpty());
    // Read literally, the pattern asks for codes that start with AL and a backslash. ALFA has no
    // backslash, so it must not be found, though it would be if the backslash were dropped.
    lista.txtCodigo->setText(S("AL\\%"));
    EXPECT_TRUE(codigos().join(QString()).isEmpty());

    lista.txtCodigo->clear();
    lista.marcaTipo(TipoMSV, false);
    lista.marcaTipo(TipoRequisicaoCompras, false);
    lista.cmdConsultar_Click();
    // This is the whole list of messages up to here, so it also shows that the backslash patterns
    // above raised no error box.
    EXPECT_EQ(msgs.textos(), QStringList{S("Pelo menos uma opção deverá ser selecionada.")});

    lista.marcaTipo(TipoMSV);
    lista.txtCentroCustos->setText(S("CC-%"));
    ASSERT_EQ(codigos().size(), 2);
    EXPECT_EQ(lista.grdconsulta()->texto(1, 11), S("Cliente Um Ltda"));
    EXPECT_EQ(lista.grdconsulta()->texto(1, 3), S("10/01/2025"));
    // A missing date is shown as ten blanks, the width of a date such as 10/01/2025, and not as an
    // empty text.
    EXPECT_EQ(lista.grdconsulta()->texto(1, 4), QString(10, QLatin1Char(' ')));
    EXPECT_GOLDEN("lista_aplicacoes", TextoGrade(*lista.grdconsulta(), true));
    // Header clicks: every column ascending first, then descending; dates by their stored form
    // (as text "10/01/2025" would come before "31/12/2024").
    p.banco.bd().executa(S("UPDATE GRLAAPLC SET AAPLC_DATA_CAD = '20241231' WHERE AAPLC_CODIGO = 'ESTOQUE'"));
    ASSERT_EQ(codigos().size(), 2);
    // Emits the heading's signal as a click would and returns the codes in their new order. Each
    // call also turns the sort direction for the next one, so the order of these calls is part of
    // the test.
    const auto ordenaPor = [&](int coluna) {
        Q_EMIT lista.grdconsulta()->cliqueCabecalho(coluna);
        return ColunaAparada(*lista.grdconsulta(), 0);
    };
    EXPECT_EQ(ordenaPor(3), (QStringList{S("ESTOQUE"), S("CLIENTE-X")}));
    EXPECT_EQ(ordenaPor(3), (QStringList{S("CLIENTE-X"), S("ESTOQUE")}));
    EXPECT_EQ(ordenaPor(0), (QStringList{S("CLIENTE-X"), S("ESTOQUE")}));
    EXPECT_EQ(ordenaPor(0), (QStringList{S("ESTOQUE"), S("CLIENTE-X")}));
    // A fifth click, ascending again, puts ESTOQUE in row 2 for the choice below. It also leaves
    // the next click descending, which the date column at the end depends on.
    ordenaPor(0);
    lista.escolhe(2);
    EXPECT_EQ(destino.text().trimmed(), S("ESTOQUE"));
    // The code is in the field at once, but the Enter that follows the choice is counted after
    // pending events have run.
    Processa();
    EXPECT_EQ(conta.enters, 1);
    // A date before no date when descending, after it when ascending (the switch is on now).
    p.banco.bd().executa(S("UPDATE GRLAAPLC SET AAPLC_DATA_INI = '20250301' WHERE AAPLC_CODIGO = 'CLIENTE-X'"));
    // Reading the list again returns it to code order but does not reset the sort direction: the
    // next click, though the first on column 4, sorts descending.
    ASSERT_EQ(codigos(), (QStringList{S("CLIENTE-X"), S("ESTOQUE")}));
    EXPECT_EQ(ordenaPor(4), (QStringList{S("CLIENTE-X"), S("ESTOQUE")}));
    EXPECT_EQ(ordenaPor(4), (QStringList{S("ESTOQUE"), S("CLIENTE-X")}));
}

// The copy adds up the source deliveries of each product revision within the ranges and writes one
// delivery per revision to the target. Messages are checked by their position, so each refusal
// must add one and no more.
TEST(FormsMSV, CopiaListaSomasRecusaLinhaECopiaAsOutras)
{
    PlantaMSV p;
    MensagensGravadas msgs;
    // Status makes no difference to the sum: finalised, open and closed deliveries of PROD-A 01
    // all count, 10 + 20 + 5.5 = 35.5. With the 7 of PROD-B 02 the total is 42.5.
    p.Entrega(S("CLIENTE-X"), S("PROD-A"), S("01"), S("20260302"), S("9"), 10, S("F"));
    p.Entrega(S("CLIENTE-X"), S("PROD-A"), S("01"), S("20260303"), S("9"), 20, S("R"));
    p.Entrega(S("CLIENTE-X"), S("PROD-A"), S("01"), S("20260303"), S("1"), 5.5, S("E"));
    p.Entrega(S("CLIENTE-X"), S("PROD-B"), S("02"), S("20260304"), S("9"), 7);
    p.Entrega(S("ESTOQUE"), S("PROD-B"), S("02"), S("20260301"), S("9"), 1); // target already has PROD-B 02

    frmMovMPSCdc f(p.c);
    EXPECT_FALSE(f.acao(S("cmdCopiar"))->isEnabled());
    // The source must hold an MSV; the range checks.
    f.caixa(S("txtAplicação"))->setText(S("SEM-MSV"));
    f.cmdConsultar_Click();
    EXPECT_EQ(msgs.textos().value(0), S("Aplicação no possui MSV, verifique e corrija"));
    f.caixa(S("txtAplicação"))->setText(S("NADA"));
    f.cmdConsultar_Click();
    EXPECT_EQ(msgs.textos().value(1), S("Aplicação não cadastrada. Verifique e corrija"));
    f.caixa(S("txtAplicação"))->setText(S("CLIENTE-X"));
    f.caixa(S("txtRevisãoInicial"))->setText(S("02"));
    f.caixa(S("txtRevisãoFinal"))->setText(S("01"));
    f.cmdConsultar_Click();
    EXPECT_EQ(msgs.textos().value(2), S("Revisão inicial deverá ser menor que o final. Verifique e corrija"));
    f.caixa(S("txtRevisãoInicial"))->clear();
    f.caixa(S("txtRevisãoFinal"))->setText(S("ZZ"));
    ModMSV::DefineDigitosData(f.caixa(S("txtEntregaInicial")), S("010326"));
    ModMSV::DefineDigitosData(f.caixa(S("txtEntregaFinal")), S("10032026"));
    f.cmdConsultar_Click();
    // Still 3, so this query raised no message. The short date typed as 010326 was completed to
    // 01032026 on the way.
    ASSERT_EQ(msgs.caixas().size(), 3);
    EXPECT_EQ(ModMSV::DigitosData(f.caixa(S("txtEntregaInicial"))), S("01032026"));
    ASSERT_EQ(f.grdconsulta()->linhas(), 3);
    EXPECT_EQ(f.celula(1, S("PRODUTO")).trimmed() + f.celula(1, S("REVISAO")), S("PROD-A01"));
    EXPECT_EQ(f.celula(1, S("QUANTIDADE")), S("35,500"));
    // The quantity sorts by its value, descending first, with no hidden column; the records
    // move with their rows.
    EXPECT_EQ(f.grdconsulta()->colunas(), 4);
    // Three clicks give descending, ascending, descending. Compared as text, "7,000" would come
    // before "35,500" in descending order, so the first click already tells values from text. The
    // odd number of clicks leaves PROD-A in row 1 and PROD-B in row 2, which the checks after the
    // copy use.
    for (const char* primeira : {"35,500", "7,000", "35,500"}) {
        Q_EMIT f.grdconsulta()->cliqueCabecalho(f.colunaDe(S("QUANTIDADE")));
        EXPECT_EQ(f.celula(1, S("QUANTIDADE")), S(primeira));
        // The record behind row 1 must match the cell shown there; if only the cells were sorted,
        // the copy would take the data of another row.
        EXPECT_EQ(f.registro(1).numero(S("QUANTIDADE")), f.celula(1, S("QUANTIDADE")) == S("7,000") ? 7.0 : 35.5);
    }
    EXPECT_DOUBLE_EQ(f.total(), 42.5);
    EXPECT_TRUE(f.acao(S("cmdCopiar"))->isEnabled());

    // The target: allowed for the MSV, a production day.
    f.caixa(S("txtNovaAplicação"))->setText(S("FECHADA"));
    f.cmdCopiar_Click();
    EXPECT_EQ(msgs.textos().value(3), S("Aplicação não cadastrada, sem permissão ou encerrada. Verifique e corrija"));
    f.caixa(S("txtNovaAplicação"))->setText(S("ESTOQUE"));
    // 14 March 2026 is a Saturday; the 11th, used next, is a Wednesday and is accepted.
    ModMSV::DefineDigitosData(f.caixa(S("txtDataContratual")), S("14032026"));
    f.cmdCopiar_Click();
    EXPECT_EQ(msgs.textos().value(4), S("Data improdutiva. Corrija e tente novamente."));
    ModMSV::DefineDigitosData(f.caixa(S("txtDataContratual")), S("11032026"));
    f.cmdCopiar_Click();
    // No sixth message: a product revision that the target already has does not stop the copy. It
    // is reported in its own row, in red, and the other rows are copied.
    EXPECT_EQ(msgs.caixas().size(), 5);

    EXPECT_EQ(f.celula(2, S("DESCPROD")), S("Aplicação já possui MSV para o Produto/Revisão"));
    EXPECT_EQ(f.grdconsulta()->corTexto(2, f.colunaDe(S("DESCPROD"))), QColor(255, 0, 0));
    EXPECT_GOLDEN("copia_grade_apos_copia", TextoGrade(*f.grdconsulta(), true));
    EXPECT_EQ(p.Numero(S("SELECT AMSET_QTD_ENC FROM VNDAMSET WHERE AMSET_APLICACAO = 'ESTOQUE' AND AMSET_PRODUTO = 'PROD-A'")), 35.5);
    // The copied delivery gets priority 0 and the contractual date typed for the target, whatever
    // priorities and dates the summed deliveries had.
    EXPECT_EQ(p.Texto(S("SELECT AMSET_PRIORIDADE || AMSET_ENTRE_CONT FROM VNDAMSET "
                        "WHERE AMSET_APLICACAO = 'ESTOQUE' AND AMSET_PRODUTO = 'PROD-A'")),
              S("020260311"));
    // Just the delivery the target had before; nothing was added to it.
    EXPECT_EQ(p.banco.conta(S("VNDAMSET"), S("AMSET_APLICACAO = 'ESTOQUE' AND AMSET_PRODUTO = 'PROD-B'")), 1);
    EXPECT_FALSE(f.acao(S("cmdCopiar"))->isEnabled());
    EXPECT_TRUE(f.cmdConsultar()->isEnabled());
}

// Takes a version from a new code to its deletion. The grid changes its source on the way: the
// open deliveries while the code is unknown, the saved rows once it exists, and the open
// deliveries again after it is deleted.
TEST(FormsMSV, VersaoGravadaListadaImpressaEExcluida)
{
    PlantaMSV p;
    MensagensGravadas msgs;
    p.Entrega(S("ESTOQUE"), S("PROD-A"), S("01"), S("20260305"), S("9"), 10);
    p.Entrega(S("CLIENTE-X"), S("PROD-B"), S("02"), S("20260303"), S("9"), 4, S(" "), S(" "), S("0000000000"), 4);
    p.Entrega(S("ESTOQUE"), S("PROD-A"), S("01"), S("20260309"), S("9"), 10, S("E"));
    frmMovMPSVpm f(p.c);

    // A blank code enables neither button; a new one only "&Incluir".
    f.verificaVersao();
    EXPECT_FALSE(f.cmdIncluir->isEnabled() || f.cmdExcluir->isEnabled());
    f.txtCodigoVersao->setText(S("V'1"));
    f.verificaVersao();
    // The quote is replaced by a blank and the code is padded with blanks.
    EXPECT_EQ(f.txtCodigoVersao->text(), S("V 1       "));
    EXPECT_TRUE(f.cmdIncluir->isEnabled());
    EXPECT_FALSE(f.cmdExcluir->isEnabled());

    f.cmdConsultar_Click();
    // Heading and two rows: the delivery with status E is left out, while the one delivered in
    // full is still listed, with 0,00 open and in red.
    ASSERT_EQ(f.grdconsulta()->linhas(), 3);
    EXPECT_EQ(f.celula(1, S("Produto")).trimmed(), S("PROD-B"));
    EXPECT_EQ(f.celula(1, S("Aberto")), S("0,00"));
    EXPECT_EQ(f.grdconsulta()->corFundo(1, f.colunaDe(S("Aberto"))), QColor(255, 0, 0));
    EXPECT_FALSE(f.cmdIncluir->isEnabled() || f.cmdExcluir->isEnabled());

    // The query switched both buttons off, so the code has to be checked again before a version
    // can be saved. The same holds before the deletion below.
    f.verificaVersao();
    f.cmdIncluir_Click();
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join(S("|")).toStdString();
    EXPECT_EQ(p.banco.conta(S("VERSAOPMMPS"), S("CODIGOVERSAO = 'V 1'")), 2);
    EXPECT_EQ(ModMSV::DigitosData(f.txtDataVersao).size(), 8);
    // The grid now shows the saved version, whatever the deliveries are.
    p.banco.bd().executa(S("DELETE FROM VNDAMSET WHERE AMSET_PRODUTO = 'PROD-B'"));
    f.cmdConsultar_Click();
    EXPECT_EQ(f.grdconsulta()->linhas(), 3);
    EXPECT_GOLDEN("versao_gravada_grade", TextoGrade(*f.grdconsulta(), true));
    f.verificaVersao();
    EXPECT_TRUE(f.cmdExcluir->isEnabled());
    EXPECT_FALSE(f.cmdIncluir->isEnabled());

    // The report names the version.
    const QString pdf = p.banco.pasta() + S("/versao.pdf");
    const auto anterior = plat::defineRespondedorImpressao([&](plat::EscolhaImpressao& e) {
        e.orientacao = plat::Paisagem;
        e.arquivoPdf = pdf;
        return true;
    });
    RelatoriosGravados relatorios;
    f.cmdImprimir_Click();
    plat::defineRespondedorImpressao(anterior);
    // The version's date and time are when it was saved.
    QString texto = relatorios.ultimo();
    // The time of saving differs on each run, so it is masked before the comparison; its format is
    // still checked, because text that does not match the pattern stays as it is and fails.
    texto.replace(QRegularExpression(S("GRAVADA EM \\d\\d/\\d\\d/\\d{4} AS \\d\\d:\\d\\d")),
                  S("GRAVADA EM ##/##/#### AS ##:##"));
    EXPECT_GOLDEN("versao_gravada_relatorio", texto);

    f.verificaVersao();
    f.cmdExcluir_Click();
    EXPECT_EQ(p.banco.conta(S("VERSAOPMMPS")), 0);
    // The code is new again: the open deliveries are listed.
    EXPECT_EQ(f.grdconsulta()->linhas(), 2);
    // The slashes are part of the field's mask and remain when it is empty, so they are removed
    // before testing that no date is left.
    EXPECT_TRUE(f.txtDataVersao->text().remove(QLatin1Char('/')).trimmed().isEmpty());
}

TEST(FormsMSV, OrdenacaoDaListaPeloCabecalho)
{
    PlantaMSV p;
    MensagensGravadas msgs;
    p.Entrega(S("ESTOQUE"), S("PROD-A"), S("01"), S("20260310"), S("9"), 9);
    p.Entrega(S("ESTOQUE"), S("PROD-B"), S("02"), S("20260302"), S("9"), 100);
    p.Entrega(S("CLIENTE-X"), S("PROD-A"), S("01"), S("20260305"), S("9"), 20);
    frmMovMPSCad lista(p.c);
    lista.cmdConsultar_Click();
    const Grade& g = *lista.grdconsulta();
    // One switch for every column: a text column sorts descending while it is off, the date
    // and the quantity ascending (by their hidden values); every sorting click flips it.
    lista.grdconsulta_Click(0);
    EXPECT_EQ(ColunaAparada(g, 0), (QStringList{S("ESTOQUE"), S("ESTOQUE"), S("CLIENTE-X")}));
    lista.grdconsulta_Click(3);
    // The switch is on after the first click, so the date goes descending. Sorted as text the
    // result would be 10, 05, 02 as well; the stored value matters when months differ.
    EXPECT_EQ(ColunaAparada(g, 3), (QStringList{S("10/03/2026"), S("05/03/2026"), S("02/03/2026")}));
    lista.grdconsulta_Click(4);
    // By value 9, 20, 100. Compared as text, "100,00" would come first and "9,00" last.
    EXPECT_EQ(ColunaAparada(g, 4), (QStringList{S("9,00"), S("20,00"), S("100,00")}));
    lista.grdconsulta_Click(7); // a hidden column: nothing, and the switch stays
    lista.grdconsulta_Click(2);
    // The switch was left on by the quantity, so this text column is ascending. Had the click on
    // the hidden column flipped it, Produto B would be on top.
    EXPECT_EQ(ColunaAparada(g, 2), (QStringList{S("Produto A"), S("Produto A"), S("Produto B")}));
}

// A list longer than the window shows its first rows while the rest are read: a version saved
// at once, a header sort at once and the list read to its end all take every delivery.
TEST(FormsMSV, ListaLongaLidaEmPassosInteira)
{
    PlantaMSV p;
    MensagensGravadas msgs;
    const int n = 150;
    {
        plat::Transacao t(p.c.bd());
        // Each delivery has its own contractual day, from 1 January to 30 May 2026, and its own
        // quantity, from 1 to 150, so a lost or repeated row shows up in the count or at the ends
        // of the sorted column.
        for (int i = 0; i < n; ++i)
            p.Entrega(i % 2 ? S("ESTOQUE") : S("CLIENTE-X"), i % 3 ? S("PROD-A") : S("PROD-B"), S("01"),
                      QDate(2026, 1, 1).addDays(i).toString(S("yyyyMMdd")), S("9"), 1 + i);
        t.confirma();
    }
    frmMovMPSVpm vpm(p.c);
    vpm.show();
    vpm.txtCodigoVersao->setText(S("LONGA"));
    vpm.cmdConsultar_Click();
    // Both checks prove that the list is still partly read when the version is saved; without them
    // the test could pass with a list that was read in one go.
    EXPECT_TRUE(vpm.lendo());
    EXPECT_LT(vpm.grdconsulta()->linhas(), n);
    vpm.verificaVersao();
    vpm.cmdIncluir_Click();
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join(S("|")).toStdString();
    EXPECT_EQ(p.banco.conta(S("VERSAOPMMPS"), S("CODIGOVERSAO = 'LONGA'")), n);

    frmMovMPSCad cad(p.c);
    cad.show();
    cad.cmdConsultar_Click();
    EXPECT_TRUE(cad.lendo());
    // Sorting needs all the rows, so the click first reads the rest of the list: lendo() is false
    // right after it, and 1,00 and 150,00 stand at the two ends.
    cad.grdconsulta_Click(4); // the quantity, ascending
    EXPECT_FALSE(cad.lendo());
    const QStringList qtd = ColunaAparada(*cad.grdconsulta(), 4);
    ASSERT_EQ(qtd.size(), n);
    EXPECT_EQ(qtd.first(), S("1,00"));
    EXPECT_EQ(qtd.last(), S("150,00"));
    cad.cmdConsultar_Click();
    cad.aguardaLeitura();
    EXPECT_EQ(cad.grdconsulta()->linhas(), n + 1);
}

// F2 and F3 in the boxes of the MSV screens: the pick list with its title, the calendar (a
// short date gets its century first), the item search or the application list; elsewhere
// nothing opens.
TEST(FormsMSV, TeclasDeConsultaNosCampos)
{
    PlantaMSV p;
    MensagensGravadas msgs;
    frmMovMPSCad cad(p.c);
    frmMovMPSCdc cdc(p.c);
    frmMovMPSVpm vpm(p.c);
    frmMovMPSCdd cdd(p.c);
    frmMovMPSCda cda(p.c);
    // The names carry the namespace because className() returns the class name qualified.
    const QString calendario = S("qor::frmCalendar"), busca = S("qor::frmBuscaItem"),
                  aplicacoes = S("qor::frmGridAplicacao");
    const auto lista = [](const char* titulo) -> QString { return S("qor::frmGridAll ") + S(titulo); };
    struct Caso {
        QWidget* campo;
        int tecla;
        QString janela; // class and, for a pick list, title; empty: nothing opens
    };
    const Caso casos[] = {
        {cad.txtEntregaInicial, Qt::Key_F2, calendario},
        {cad.txtEntregaFinal, Qt::Key_F2, calendario},
        {cad.txtProdutoInicial, Qt::Key_F2, lista("Selecione um Produto")},
        {cad.txtProdutoFinal, Qt::Key_F3, busca},
        {cad.txtEntregaFinal, Qt::Key_F3, QString()},
        {cdc.caixa(S("txtAplicação")), Qt::Key_F2, lista("Selecione uma Aplicação")},
        {cdc.caixa(S("txtProdutoFinal")), Qt::Key_F2, lista("Selecione um Produto")},
        {cdc.caixa(S("txtProdutoInicial")), Qt::Key_F3, busca},
        {cdc.caixa(S("txtRevisãoFinal")), Qt::Key_F2, lista("Selecione uma revisão")},
        {cdc.caixa(S("txtEntregaInicial")), Qt::Key_F2, calendario},
        {cdc.caixa(S("txtDataContratual")), Qt::Key_F2, calendario},
        {cdc.caixa(S("txtNovaAplicação")), Qt::Key_F2, aplicacoes},
        {cdc.caixa(S("txtAplicação")), Qt::Key_F3, QString()},
        {vpm.txtEntregaFinal, Qt::Key_F2, calendario},
        {vpm.txtProdutoInicial, Qt::Key_F2, lista("Selecione um Produto")},
        {vpm.txtProdutoFinal, Qt::Key_F3, busca},
        {vpm.txtCodigoVersao, Qt::Key_F2, lista("Selecione uma Versão")},
        {cdd.txtAplicacao, Qt::Key_F2, aplicacoes},
        {cdd.txtProduto, Qt::Key_F2, busca},
        {cdd.txtProduto, Qt::Key_F3, busca},
        {cdd.txtDataEnt, Qt::Key_F2, calendario},
        {cdd.txtPrioridade, Qt::Key_F2, QString()},
        {cda.txtAplicacaoFinal, Qt::Key_F3, lista("Selecione uma Aplicação")},
        {cda.txtAplicacaoInicial, Qt::Key_F4, aplicacoes},
        {cda.txtProdutoFinal, Qt::Key_F4, busca},
        {cda.txtEntregaFinal, Qt::Key_F4, QString()},
    };
    for (const Caso& k : casos) {
        k.campo->setFocus();
        QString aberta;
        // The timer is set before the key is sent because a modal window holds keyClick until it
        // closes. Its own event loop fires the timer, which notes the window and closes it, and
        // only then does keyClick return.
        QTimer::singleShot(0, [&aberta] {
            if (QWidget* m = QApplication::activeModalWidget()) {
                aberta = S(m->metaObject()->className());
                // The same window class serves all the pick lists, so its title is needed to tell
                // which one opened.
                if (aberta == S("qor::frmGridAll"))
                    aberta += S(" ") + m->windowTitle();
                m->close();
            }
        });
        QTest::keyClick(k.campo, Qt::Key(k.tecla));
        // When the key opens nothing, the timer is still waiting. It must fire here, finding no
        // modal window, because it holds a reference to a variable that ends with this pass of the
        // loop.
        Processa();
        EXPECT_EQ(aberta, k.janela) << qPrintable(k.campo->window()->objectName() + S(".") + k.campo->objectName())
                                    << " key " << k.tecla;
    }

    // A short date opens the calendar on the date with its century.
    ModMSV::DefineDigitosData(cdc.caixa(S("txtEntregaFinal")), S("150326"));
    QString data;
    QTimer::singleShot(0, [&data] {
        if (QWidget* m = QApplication::activeModalWidget()) {
            data = S(m->metaObject()->className());
            m->close();
        }
    });
    QTest::keyClick(cdc.caixa(S("txtEntregaFinal")), Qt::Key_F2);
    Processa();
    EXPECT_EQ(data, calendario);
    // The century is added before the calendar opens and stays, even though the window was closed
    // without choosing a day: 150326 becomes 15032026.
    EXPECT_EQ(ModMSV::DigitosData(cdc.caixa(S("txtEntregaFinal"))), S("15032026"));
}

// The list of open deliveries as the planner sees it and as it prints, against expected files.
TEST(FormsMSV, ListaDeEntregasGradeERelatorio)
{
    PlantaMSV p;
    p.c.gNomeEmpresa = S("Empresa Teste");
    MensagensGravadas msgs;
    p.Entrega(S("ESTOQUE"), S("PROD-A"), S("01"), S("20260305"), S("9"), 1234.5);
    p.Entrega(S("CLIENTE-X"), S("PROD-B"), S("02"), S("20260306"), S("9"), 10, S(" "), S(" "), S("0000000000"), 10);
    p.Entrega(S("ESTOQUE"), S("PROD-B"), S("02"), S("20260302"), S("1"), 7);
    const auto anterior = plat::defineRespondedorImpressao([&](plat::EscolhaImpressao& e) {
        e.orientacao = plat::Paisagem;
        e.arquivoPdf = p.banco.pasta() + S("/entregas.pdf");
        return true;
    });
    frmMovMPSCad lista(p.c);
    lista.cmdConsultar_Click();
    EXPECT_GOLDEN("lista_entregas_grade", TextoGrade(*lista.grdconsulta(), true));
    RelatoriosGravados relatorios;
    lista.cmdImprimir_Click();
    plat::defineRespondedorImpressao(anterior);
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join(S("\n")).toStdString();
    EXPECT_GOLDEN("lista_entregas_relatorio", relatorios.ultimo());

    // Nothing in the range: the "Sem movimento" row, nothing to print or export.
    ModMSV::DefineDigitosData(lista.txtEntregaInicial, S("01012030"));
    lista.cmdConsultar_Click();
    EXPECT_GOLDEN("lista_entregas_vazia", TextoGrade(*lista.grdconsulta()));
    EXPECT_FALSE(lista.cmdImprimir()->isEnabled() || lista.cmdGeraArq()->isEnabled());
}

TEST(FormsMSV, FalhaDaDemandaMostradaDepoisDeDesfeitaATransacao)
{
    // The routing demand refuses its rows: the standard error box comes once the delivery's
    // transaction has been rolled back, with the write lock released (another user can write
    // while the box is open), and nothing of the delivery is left.
    PlantaMSV p;
    p.c.gBancoDados = plat::BancoDados::abre(p.banco.stringConexao(150));
    // A second connection plays the other user. It can write only if the form's connection no
    // longer holds a lock that stands in its way.
    auto outro = plat::BancoDados::abre(p.banco.stringConexao(150));
    p.banco.recusa(S("RECUSA"), S("DEMANDAMSV"), S("INSERT"));
    frmMovMPSCdd f(p.c);
    f.txtAplicacao->setText(S("ESTOQUE"));
    ASSERT_TRUE(Digita(f, S("PROD-A"), S("05032026"), S("9"), S("04032026"), S("120")));

    QStringList caixas;
    // Both variables start with the values that fail the checks below, so a box that never opened
    // cannot pass for a good result.
    bool emTransacao = true;
    QString escritaDoOutro = S("não tentada");
    // The responder runs while the error box is open, the one moment at which it can be seen
    // whether the transaction has ended and whether someone else can write.
    const auto anterior = plat::defineRespondedor([&](const plat::PedidoMensagem& m) {
        caixas << m.texto;
        emTransacao = p.c.bd().emTransacao();
        // An error of the other user's write is kept as text for the check below, so that it does
        // not travel through the form that is showing the box.
        try {
            outro->executa(S("UPDATE GRLAPROC SET APROC_DESCRICAO = 'Outro usuário' WHERE APROC_CODIGO = 'P'"));
            escritaDoOutro = S("gravada");
        } catch (const plat::Erro& e) {
            escritaDoOutro = e.descricao();
        }
        return plat::RespOk;
    });
    f.cmdIncluir_Click();
    plat::defineRespondedor(anterior);

    ASSERT_EQ(caixas.size(), 1) << caixas.join(S(" | ")).toStdString();
    EXPECT_TRUE(caixas[0].contains(S("Erro atualizando a demanda do MSV")));
    EXPECT_TRUE(caixas[0].startsWith(S("Error #  ")));
    EXPECT_FALSE(emTransacao);
    EXPECT_EQ(escritaDoOutro, S("gravada"));
    // The header and the delivery were written in the same transaction as the demand that failed,
    // so neither may remain.
    EXPECT_EQ(p.banco.conta(S("VNDAMSVN")), 0);
    EXPECT_EQ(p.banco.conta(S("VNDAMSET")), 0);
    // The failure was handed over to the box and is no longer pending in the context, where it
    // could be shown a second time.
    EXPECT_TRUE(p.c.falhas.vazia());
}
