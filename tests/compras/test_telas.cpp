// The three screens of the purchase side of an item: the deliveries list (rows, total, sort,
// report, the request it opens), the requests of one instalment (recorded, changed and
// withdrawn with their e-mails, a concluded one refused), and the requisitions (the grid, a
// new requisition numbered on "&Incluir", a change refused below the attended quantity).

#include "compras/PlantaCompras.h"

#include "common/quadro/CamposConsulta.h"
#include "common/quadro/Grade.h"
#include "common/quadro/JanelaPrincipal.h"
#include "common/quadro/Menu.h"
#include "mps/compras/Requisicoes.h"
#include "mps/compras/frmConMPSOC.h"
#include "mps/compras/frmMovMPSOcpc.h"
#include "mps/compras/frmMovMPSRC.h"
#include "platform/Impressora.h"
#include "support/Golden.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTest>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>

using namespace qor;
using namespace qor::teste;
namespace O = qor::ModEntregasOC;
namespace R = qor::ModRequisicao;

namespace {

// Type "F" together with the code is what the order header refers to, so the code has to match the
// one given to Ordem.
void Fornecedor(PlantaCompras& p, const char* codigo, const char* nome)
{
    p.b.insere(S("SUPAEMPR"), {{S("AEMPR_TIPO"), S("F")}, {S("AEMPR_CODIGO"), S(codigo)}, {S("AEMPR_NOME_ABREV"), S(nome)}});
}

// Creates the header and a single line "001" for item C. Parcela writes to that same line, so the
// order has to use the same number in both calls. The factor turns purchase units into stock
// units.
void Ordem(PlantaCompras& p, const char* oc, const char* forn, double fator, const QString& emissao)
{
    p.b.insere(S("SUPAOCCD"), {{S("AOCCD_EMPRESA"), S("01")}, {S("AOCCD_UNIDADE"), S("UN01")}, {S("AOCCD_TIPO_OC"), S("NO")},
                               {S("AOCCD_OC"), S(oc)}, {S("AOCCD_TIPO_FORN"), S("F")}, {S("AOCCD_FORN"), S(forn)},
                               {S("AOCCD_COMPRADOR"), S("CARLOS")}, {S("AOCCD_DATA_EMISSAO"), emissao},
                               {S("AOCCD_DATA_FECHA"), S("00000000")}});
    p.b.insere(S("SUPAOCIT"), {{S("AOCIT_EMPRESA"), S("01")}, {S("AOCIT_UNIDADE"), S("UN01")}, {S("AOCIT_TIPO_OC"), S("NO")},
                               {S("AOCIT_OC"), S(oc)}, {S("AOCIT_LINHA_OC"), S("001")}, {S("AOCIT_ITEM"), S("C")},
                               {S("AOCIT_APLICACAO"), S("ESTOQUE")}, {S("AOCIT_FCNV_CMP_EST"), fator}});
}

// One date fills the contract, forecast and need columns, so a test cannot tell which of them a
// screen reads. A closing date of zeros means the instalment is open; the balance is the ordered
// less the received quantity.
void Parcela(PlantaCompras& p, const char* oc, const char* parcela, const QString& data, double enc, double rec,
             const char* fech = "00000000")
{
    p.b.insere(S("SUPAOCPC"), {{S("AOCPC_EMPRESA"), S("01")}, {S("AOCPC_UNIDADE"), S("UN01")}, {S("AOCPC_TIPO_OC"), S("NO")},
                               {S("AOCPC_OC"), S(oc)}, {S("AOCPC_LINHA_OC"), S("001")}, {S("AOCPC_PARCELA"), S(parcela)},
                               {S("AOCPC_DATA_CONT"), data}, {S("AOCPC_DATA_PREV"), data}, {S("AOCPC_DATA_NEC"), data},
                               {S("AOCPC_DATA_FECH"), S(fech)}, {S("AOCPC_QNT_ENC"), enc}, {S("AOCPC_QNT_REC"), rec}});
}

} // namespace

TEST(TelasCompras, EntregasDoItemEmOrdensDeCompra)
{
    PlantaCompras p;
    MensagensGravadas msgs;
    Fornecedor(p, "00001", "Aços Paulista");
    Fornecedor(p, "00002", "Rolamentos Precisão");
    Ordem(p, "0000000012", "00001", 0.5, S("20291201"));
    Parcela(p, "0000000012", "01", S("20300115"), 100, 40); // 30 in stock units
    // Closed on 20291220, so its 100 units stay out of both the list and the total.
    Parcela(p, "0000000012", "02", S("20300110"), 100, 0, "20291220");
    Ordem(p, "0000000016", "00002", 2, S("20291201"));
    Parcela(p, "0000000016", "01", S("20300115"), 10, 0);
    Ordem(p, "0000000017", "00001", 1, S("20291201"));
    Parcela(p, "0000000017", "01", S("20300105"), 5, 0);

    frmConMPSOC f(p.c);
    f.defineItem(S("C"), S("Chapa de aço"), S("frmMovMPSAdv"));
    f.show();
    f.activateWindow();
    QCoreApplication::processEvents();
    // This click is what reads the list; defining the item alone does not stand in for it here.
    f.cmdLimpar_Click();
    EXPECT_GOLDEN("entregas_oc", TextoGrade(*f.grdconsulta()));
    // Open balances in stock units: (100 - 40) x 0.5 = 30 for order 12, 10 x 2 = 20 for order 16
    // and 5 x 1 = 5 for order 17.
    EXPECT_EQ(f.lblTotalSaldo->text(), S("55,000"));
    EXPECT_TRUE(f.cmdImprimir()->isEnabled());

    // "Fornecedor" first descending; "&Limpar" reads the list again for the same item.
    f.grdconsulta_Click(f.colunaDe(S("FORNECEDOR")));
    // Supplier 00002 sorts after 00001, so in descending order its only instalment, on order 16,
    // comes first.
    EXPECT_EQ(f.registro(1).aparado(S("OC")), S("0000000016"));
    f.cmdLimpar_Click();
    // Reading again also drops the sort: order 17 has the earliest date, 20300105, and is back on
    // top.
    EXPECT_EQ(f.registro(1).aparado(S("OC")), S("0000000017"));
    EXPECT_EQ(f.txtProduto->text().trimmed(), S("C"));

    // Answers the print dialog in the user's place with landscape and a PDF in the test's folder.
    // The earlier responder is kept because this one refers to local objects and must not outlive
    // the test.
    const auto anterior = plat::defineRespondedorImpressao([&](plat::EscolhaImpressao& e) {
        e.orientacao = plat::Paisagem;
        e.arquivoPdf = p.b.pasta() + S("/entregas.pdf");
        return true;
    });
    {
        // The block limits the recording to this one report, and its text is compared before the
        // recorder goes away.
        RelatoriosGravados rel;
        f.cmdImprimir_Click();
        EXPECT_GOLDEN("entregas_oc_relatorio", rel.ultimo());
    }
    plat::defineRespondedorImpressao(anterior);

    // A double-click hands the instalment over to its request form.
    f.grdconsulta_DblClick(2);
    auto* pedido = qobject_cast<frmMovMPSOcpc*>(f.detalhe());
    ASSERT_NE(pedido, nullptr);
    pedido->CarregaParcelaOC();
    EXPECT_EQ(pedido->txtOC->text(), S("0000000012"));
    EXPECT_EQ(DigitosData(pedido->txtDataCont), S("15012030"));
    EXPECT_EQ(pedido->lblDescComprador->text(), S("Carlos"));
    EXPECT_EQ(pedido->lblDescPlanejador->text(), S("Paulo"));
    // No request has been recorded for this instalment, so it can only be included; there is
    // nothing to change or withdraw.
    EXPECT_TRUE(pedido->cmdIncluir->isEnabled());
    EXPECT_FALSE(pedido->cmdAlterar->isEnabled() || pedido->cmdExcluir->isEnabled());
    // Closed, it gives the list back as it was, with the focus on "&Voltar" (the list shows no
    // "&Consultar").
    const QString lista = TextoGrade(*f.grdconsulta());
    // The number of commands sent so far is kept, so the check after closing can show that
    // returning to the list does not query the database again.
    const long long comandos = p.c.bd().comandosEnviados();
    pedido->close();
    // The close and the reactivation are both delivered through the event queue. Without these
    // rounds the focus and the enabled state would be read too early.
    QCoreApplication::processEvents();
    f.activateWindow();
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), f.cmdFim());
    EXPECT_EQ(p.c.bd().comandosEnviados(), comandos);
    EXPECT_EQ(TextoGrade(*f.grdconsulta()), lista);

    // An item without open instalments.
    f.defineItem(S("X"), S("Sem compras"));
    f.cmdLimpar_Click();
    // An empty result still shows one row, with this text in the order type column, so the row
    // count alone does not tell whether there is anything to print.
    EXPECT_EQ(f.celula(1, S("TIPO_OC")), S("Sem movimento"));
    EXPECT_EQ(f.lblTotalSaldo->text(), S("0,000"));
    EXPECT_FALSE(f.cmdImprimir()->isEnabled());
    // No message box may have appeared at any point of the test, including the empty item.
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join(S("\n")).toStdString();
}

TEST(TelasCompras, SolicitacoesDeUmaParcela)
{
    PlantaCompras p;
    MensagensGravadas msgs;
    Fornecedor(p, "00001", "Aços Paulista");
    Ordem(p, "0000000012", "00001", 1, p.ymd(-3));
    Parcela(p, "0000000012", "01", p.ymd(10), 100, 0);
    // The key is order type, order, line, instalment, current contract date and item. The date is
    // part of it, and the lookup further down uses the same one.
    frmMovMPSOcpc f(p.c, {S("NO"), S("0000000012"), S("001"), S("01"), p.ymd(10), S("C")});
    f.CarregaParcelaOC();
    f.LoadGridRegAltOC();
    // linhas() counts the heading too, so 2 stands for the heading and one row.
    ASSERT_EQ(f.grdconsulta->linhas(), 2); // one empty row

    DefineDigitosData(f.txtNovaData, p.dmy(20));
    // Entering the field runs the date checks and reports whether the date was accepted; the
    // button is only used after that.
    ASSERT_TRUE(f.enter(f.txtNovaData));
    f.txtDescricao->setPlainText(S("Antecipar a entrega"));
    f.cmdIncluir_Click();
    EXPECT_EQ(p.b.conta(S("RegAltOC")), 1);
    // Every action on the request leaves two e-mails, so the later checks separate them by subject
    // instead of counting the whole table.
    EXPECT_EQ(p.b.conta(S("GRLAEVML")), 2);
    // Loaded again: the open request is there to change or withdraw.
    EXPECT_EQ(DigitosData(f.txtNovaData), p.dmy(20));
    EXPECT_FALSE(f.cmdIncluir->isEnabled());
    EXPECT_TRUE(f.cmdAlterar->isEnabled() && f.cmdExcluir->isEnabled());
    EXPECT_EQ(f.grdconsulta->registro(1).aparado(S("DataContAtu")), p.ymd(20));

    // Today is refused; a double-click and another date move the request.
    DefineDigitosData(f.txtNovaData, p.hoje.toString(S("ddMMyyyy")));
    EXPECT_FALSE(f.enter(f.txtNovaData));
    EXPECT_EQ(msgs.textos().last(), O::kMsgDataHoje);
    // The refused date is still in the field. Picking the row again loads the recorded request, so
    // that the next date applies to it.
    f.grdconsulta_DblClick(1);
    DefineDigitosData(f.txtNovaData, p.dmy(25));
    ASSERT_TRUE(f.enter(f.txtNovaData));
    f.cmdAlterar_Click();
    // The request is found under the old contract date and the new date, day 25, so the change
    // moved the existing request.
    EXPECT_TRUE(O::BuscaSolicitacao(p.c, {S("NO"), S("0000000012"), S("001"), S("01"), p.ymd(10), S("C")}, p.ymd(25)));
    EXPECT_EQ(p.b.conta(S("GRLAEVML"), S("ASSUNTO LIKE '%(Alteração)%'")), 2);

    // Withdrawn.
    f.cmdExcluir_Click();
    EXPECT_EQ(p.b.conta(S("RegAltOC")), 0);
    EXPECT_EQ(p.b.conta(S("GRLAEVML"), S("ASSUNTO LIKE 'Ignorar%'")), 2);
    EXPECT_TRUE(f.cmdIncluir->isEnabled());

    // A date whose request is concluded is refused.
    p.b.bd().executa(S("INSERT INTO RegAltOC (CodigoEmp, CodigoUnidade, TipoOC, OC, Linha, Parcela, DataContAnt, "
                       "DataContAtu, DataConclusao, DataRegistro) VALUES ('01', 'UN01', 'NO', '0000000012', '001', '01', '") +
                     p.ymd(10) + S("', '") + p.ymd(30) + S("', CURRENT_TIMESTAMP, CURRENT_TIMESTAMP)"));
    DefineDigitosData(f.txtNovaData, p.dmy(30));
    EXPECT_FALSE(f.enter(f.txtNovaData));
    EXPECT_EQ(msgs.textos().last(), O::kMsgConcluidaParaData);
}

TEST(TelasCompras, RequisicoesDoItem)
{
    PlantaCompras p;
    MensagensGravadas msgs;
    p.Requisicao("0000000001", "01", S("20300110"), 10, 4);
    p.Requisicao("0000000001", "02", S("20300105"), 20, 20); // attended: out
    p.Requisicao("0000000002", "01", S("20300120"), 15, 0, "CARLOS");
    // Replaces the effective date the fixture derives from today by a fixed one, because the grid
    // is compared with stored text that must not vary from day to day.
    p.b.bd().executa(S("UPDATE SUPARCCD SET ARCCD_DATA_EFET = '20291220' WHERE ARCCD_RC = '0000000002'"));
    frmMovMPSRC f(p.c);
    f.defineItem(S("C"), S("Chapa de aço"), S("frmMovMPSAnv"));
    f.CarregaItem();
    f.LoadGridRC();
    EXPECT_EQ(f.lblUMItem->text(), S("PC"));
    EXPECT_EQ(f.lblLoteEconomico->text(), S("5,000"));
    EXPECT_EQ(f.lblPrazoEntrega->text(), S("3"));
    // The quantity proposed for a new requisition equals the economic lot shown above.
    EXPECT_EQ(f.txtQuantidade->text(), S("5,000"));
    EXPECT_GOLDEN("requisicoes_item", TextoGrade(*f.grdconsulta));

    // A new requisition: its checks, the proposed date and instalment "01"; numbered when written.
    ASSERT_TRUE(f.enter(f.txtRC));
    EXPECT_EQ(f.txtParcela->text(), S("01"));
    EXPECT_EQ(DigitosData(f.txtDataInicio).size(), 8);
    EXPECT_TRUE(f.cmdIncluir->isEnabled());
    DefineDigitosData(f.txtDataInicio, p.dmy(20));
    // 7 is no multiple of 5, which gives a warning only, so the requisition is still written.
    f.txtQuantidade->setText(S("7"));
    f.cmdIncluir_Click();
    EXPECT_TRUE(msgs.contem(R::kMsgNaoMultipla));
    // The number appears on the screen only once it is written, and it follows 0000000002, the
    // highest one present.
    EXPECT_EQ(f.txtRC->text(), S("0000000003"));
    EXPECT_EQ(p.b.conta(S("SUPARCPC"), S("ARCPC_RC = '0000000003' AND ARCPC_PARCELA = '01'")), 1);
    EXPECT_EQ(p.b.conta(S("GRLALOCK")), 0);
    // The heading and three open instalments: the two from before and the new one. The attended
    // instalment 02 is still out.
    EXPECT_EQ(f.grdconsulta->linhas(), 4);

    // A change down to the attended quantity is refused.
    int linha = 1;
    while (linha < f.grdconsulta->linhas() && f.grdconsulta->registro(linha).aparado(S("RC")) != S("0000000001"))
        ++linha;
    f.grdconsulta_DblClick(linha);
    EXPECT_TRUE(f.cmdAlterar->isEnabled());
    EXPECT_EQ(DigitosData(f.txtDataInicio), S("10012030"));
    // A valid date comes first, so that the refusal can only be about the quantity.
    DefineDigitosData(f.txtDataInicio, p.dmy(25));
    // 4 units are already attended, and the new quantity has to be greater than that, not equal.
    f.txtQuantidade->setText(S("4"));
    f.cmdAlterar_Click();
    EXPECT_EQ(msgs.textos().last(), R::kMsgQuantidadeInvalida);
    // The quantity in the database is still the original 10, so the refusal came before any write.
    EXPECT_EQ(p.b.valor(S("SELECT ARCPC_QNT_REQ FROM SUPARCPC WHERE ARCPC_RC = '0000000001' AND ARCPC_PARCELA = '01'"))
                  .toDouble(),
              10.0);
}

// The requisitions for looking and checking only (QorCrp): no application box, the write
// buttons off through every action, a valid quantity leads to "&Voltar", a requisition taken by
// a purchase order neither listed nor accepted, and closing leaves every lock row (the user's
// requisition lock of QorMps among them) as it was.
TEST(TelasCompras, RequisicoesSomenteConsulta)
{
    PlantaCompras p;
    MensagensGravadas msgs;
    p.Requisicao("0000000001", "01", p.ymd(20), 10, 4);
    p.Requisicao("0000000002", "01", p.ymd(22), 15);
    // The order line names requisition 2, which takes it out of reach for this screen.
    p.b.insere(S("SUPAOCIT"), {{S("AOCIT_EMPRESA"), S("01")}, {S("AOCIT_UNIDADE"), S("UN01")}, {S("AOCIT_TIPO_OC"), S("OC")},
                               {S("AOCIT_OC"), S("0000000009")}, {S("AOCIT_LINHA_OC"), S("001")}, {S("AOCIT_ITEM"), S("C")},
                               {S("AOCIT_RC"), S("0000000002")}});
    // Same user, but another program's name on the lock. Closing this screen must not remove it
    // along with locks of its own.
    p.b.insere(S("GRLALOCK"), {{S("ALOCK_ARQUIVO"), S("GRLASEQS")}, {S("ALOCK_CHAVE_ARQ"), S("RCS")},
                               {S("ALOCK_MATRICULA"), S("TESTE")}, {S("ALOCK_PROGRAMA"), S("QORPMPSRC")}});
    frmMovMPSRC tela(p.c, S("frmMovMPSRC"), false, true);
    auto* f = &tela;
    f->defineItem(S("C"), S("Chapa de aço"), S("frmConCPREve"));
    f->show();
    QApplication::setActiveWindow(f);
    // A widget that was never shown is not visible either, so this check means something only
    // after show().
    EXPECT_FALSE(f->txtAplicacao->isVisible());
    f->CarregaItem();
    f->LoadGridRC();
    // The heading and requisition 1; requisition 2 is on an order line.
    ASSERT_EQ(f->grdconsulta->linhas(), 2);
    EXPECT_EQ(f->grdconsulta->registro(1).aparado(S("RC")), S("0000000001"));

    // Looks at the two write buttons together, since either of them being enabled would open a way
    // to write.
    const auto desligados = [f] { return !f->cmdIncluir->isEnabled() && !f->cmdAlterar->isEnabled(); };
    struct Passo {
        const char* nome;
        std::function<void()> faz;
    };
    // The steps run one after the other on the same form, each starting from what the previous one
    // left behind. The "incluir" and "alterar" steps call the handlers directly, which a disabled
    // button would not do, to show that the handlers do not turn the buttons on.
    const Passo passos[] = {
        {"nova requisicao", [&] { f->txtRC->clear(); f->enter(f->txtRC); }},
        {"numero e parcela", [&] { f->txtRC->setText(S("1")); f->enter(f->txtRC); f->txtParcela->setText(S("1")); f->enter(f->txtParcela); }},
        {"duplo clique", [&] { f->grdconsulta_DblClick(1); }},
        {"incluir", [&] { f->cmdIncluir_Click(); }},
        {"alterar", [&] { f->cmdAlterar_Click(); }},
        {"limpar", [&] { f->cmdLimpar()->click(); }},
    };
    for (const Passo& passo : passos) {
        passo.faz();
        EXPECT_TRUE(desligados()) << passo.nome;
    }
    // Still the two headers and two instalments of the start: none of the steps wrote anything.
    EXPECT_EQ(p.b.conta(S("SUPARCCD")), 2);
    EXPECT_EQ(p.b.conta(S("SUPARCPC")), 2);

    // A requisition taken by a purchase order is refused by number.
    f->txtRC->setText(S("2"));
    EXPECT_FALSE(f->enter(f->txtRC));
    EXPECT_EQ(msgs.textos().last(), R::kMsgRCNaoCadastrada);

    // A valid quantity hands the focus to "&Voltar".
    f->grdconsulta_DblClick(1);
    DefineDigitosData(f->txtDataInicio, p.dmy(25));
    // 10 is above the 4 attended and a multiple of 5, so it passes without refusal or warning.
    f->txtQuantidade->setText(S("10"));
    f->txtQuantidade->setFocus();
    // The key is sent as a user would press it, because the move of the focus is part of what is
    // checked.
    QTest::keyClick(f->txtQuantidade, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->cmdFim());
    EXPECT_TRUE(desligados());

    f->close();
    EXPECT_EQ(p.b.conta(S("GRLALOCK"), S("ALOCK_PROGRAMA = 'QORPMPSRC'")), 1);
}

// Enter on a found instalment goes on to its quantity; Enter there checks the need date again
// (its message shows) and still takes the quantity.
TEST(TelasCompras, ParcelaEncontradaSegueParaAQuantidade)
{
    PlantaCompras p;
    MensagensGravadas msgs;
    p.Requisicao("0000000001", "01", S("20300110"), 10, 4);
    frmMovMPSRC f(p.c);
    f.defineItem(S("C"), S("Chapa de aço"), S("frmMovMPSAnv"));
    f.show();
    // Focus is only reported for an active window, so without this the focus checks below would
    // have nothing to go by.
    QApplication::setActiveWindow(&f);
    f.txtRC->setText(S("0000000001"));
    f.txtRC->setFocus();
    QTest::keyClick(f.txtRC, Qt::Key_Return);
    // Stops here if the focus did not move, since the next keys would be meant for another field.
    ASSERT_EQ(QApplication::focusWidget(), f.txtParcela);
    f.txtParcela->setText(S("01"));
    QTest::keyClick(f.txtParcela, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.txtQuantidade);
    EXPECT_EQ(DigitosData(f.txtDataInicio), S("10012030"));
    EXPECT_TRUE(f.cmdAlterar->isEnabled());

    // 31 February is put in only after the instalment was found, so the message can come from
    // nothing but the renewed check on Enter.
    DefineDigitosData(f.txtDataInicio, S("31022030"));
    f.txtQuantidade->setText(S("12"));
    // The count before the key is the index of the first new message; others may follow it without
    // affecting the check.
    const qsizetype antes = msgs.textos().size();
    QTest::keyClick(f.txtQuantidade, Qt::Key_Return);
    ASSERT_GT(msgs.textos().size(), antes);
    EXPECT_EQ(msgs.textos().at(antes), R::kMsgDataInvalida);
    // The quantity was accepted and shown with three decimals, although the date was not valid.
    EXPECT_EQ(f.txtQuantidade->text(), S("12,000"));
    EXPECT_NE(QApplication::focusWidget(), f.txtQuantidade);
}

TEST(TelasCompras, EntregasAbertasPeloPopUpDa136)
{
    PlantaCompras p;
    MensagensGravadas msgs;
    Fornecedor(p, "00001", "Aços Paulista");
    Ordem(p, "0000000012", "00001", 0.5, S("20291201"));
    Parcela(p, "0000000012", "01", S("20300115"), 100, 40);
    CatalogoForms catalogo;
    // The pop-up finds the list by its form name in this catalogue and creates it with the
    // function given, so the name has to match the one registered.
    catalogo.registra(S("frmConMPSOC"), [](Contexto& c) { return new frmConMPSOC(c); });
    FormBase analise(p.c, S("frmMovMPSAdv"), S("Análise"));
    auto* pop = new frmGridSel(p.c, *MembroSelecaoDe(S("frmGridSel5")), &analise,
                               ItemSelecao{Pad(S("C"), 16), S("Chapa de aço"), S("10032030")}, &catalogo);
    // The button is enabled only for a form that can be opened, hence the check before the click.
    QPushButton* oc = pop->botao(S("cmdConsultaOC"));
    ASSERT_TRUE(oc->isEnabled());
    oc->click();
    auto* lista = qobject_cast<frmConMPSOC*>(pop->detalhe());
    ASSERT_NE(lista, nullptr);
    // The list works under the key of the analysis that opened the pop-up, not under its own name.
    EXPECT_EQ(lista->chaveTela(), S("frmMovMPSAdv"));
    // The analysis stays disabled while the list is open and must be usable again once it is
    // closed.
    EXPECT_FALSE(analise.isEnabled());
    lista->cmdLimpar_Click();
    EXPECT_EQ(lista->registro(1).aparado(S("OC")), S("0000000012"));
    // (100 - 40) x 0.5 = 30 in stock units.
    EXPECT_EQ(lista->lblTotalSaldo->text(), S("30,000"));
    lista->fecha();
    // Handling one event can queue another, so several rounds let the closing run its full course
    // back to the analysis.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(analise.isEnabled());
}

// Opened from an analysis of the program's menu, the report's first line carries the
// analysis's menu code; alone, it names the module only.
TEST(TelasCompras, RelatorioDoPopUpNomeiaOMenuDoAbridor)
{
    PlantaCompras p;
    MensagensGravadas msgs;
    Fornecedor(p, "00001", "Aços Paulista");
    Ordem(p, "0000000012", "00001", 0.5, S("20291201"));
    Parcela(p, "0000000012", "01", S("20300115"), 100, 40);
    DefinicaoPrograma def;
    // The second entry ties menu code 1.3.6 to the form frmMovMPSAdv. The analysis below is
    // created with that same key, which is how the report can arrive at the code.
    def.menu = {EntradaMenu(S("1"), 1, S("mnuMov"), S("&Movimentação"), QString(), QString()),
                EntradaMenu(S("1.3.6"), 2, S("mnuMovMPSAdv"), S("1.3.6-. Analise de Demanda do Plano Mestre "),
                            S("frmMovMPSAdv"), S("136"))};
    def.forms.registra(S("frmConMPSOC"), [](Contexto& c) { return new frmConMPSOC(c); });
    JanelaPrincipal j(p.c, def);
    auto* analise = new FormBase(p.c, S("frmMovMPSAdv"), S("Análise"));
    // The analysis is opened as a child of the main window, so that the program's menu is there to
    // look the code up in.
    AbreJanelaFilha(p.c, &j, analise);
    auto* pop = new frmGridSel(p.c, *MembroSelecaoDe(S("frmGridSel5")), analise,
                               ItemSelecao{Pad(S("C"), 16), S("Chapa de aço"), S("10032030")}, &j.forms());
    pop->botao(S("cmdConsultaOC"))->click();
    auto* lista = qobject_cast<frmConMPSOC*>(pop->detalhe());
    ASSERT_NE(lista, nullptr);
    const auto anterior = plat::defineRespondedorImpressao([&](plat::EscolhaImpressao& e) {
        e.orientacao = plat::Paisagem;
        e.arquivoPdf = p.b.pasta() + S("/entregas136.pdf");
        return true;
    });
    RelatoriosGravados rel;
    lista->cmdImprimir_Click();
    plat::defineRespondedorImpressao(anterior);
    // Keeps only the lines carrying the page number, so the first one left is the heading of the
    // first page.
    const QStringList linhas = rel.ultimo().split(QLatin1Char('\n')).filter(S("PÁGINA :"));
    ASSERT_FALSE(linhas.isEmpty());
    // The module comes first, then the menu code, then the company.
    EXPECT_TRUE(linhas.first().trimmed().startsWith(S("MPS -1.3.6- Empresa"))) << linhas.first().toStdString();
    lista->fecha();
}
