// The maintenance of the forecast to be firmed from the user's side: the list with its report,
// the pop-up and the delivery form, the adjustment form.

#include "msv/PlantaMSV.h"
#include "support/Golden.h"
#include "support/GradeTeste.h"
#include "support/RelatorioImpresso.h"
#include "support/ProgramaTeste.h"

#include "common/base/Datas.h"
#include "common/base/TextoOps.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/Grade.h"
#include "common/quadro/Menu.h"
#include "common/formas/frmGridSel.h"
#include "mps/previsao/PrevisaoVendas.h"
#include "mps/previsao/frmMovMPSAju.h"
#include "mps/previsao/frmMovMPSCai.h"
#include "mps/previsao/frmMovMPSCdm.h"
#include "mps/previsao/frmMovMPSCpi.h"
#include "mps/previsao/frmMovMPSDmc.h"
#include "mps/previsao/frmMovMPSImc.h"
#include "platform/Db.h"
#include "tools/gerador/Gerador.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace qor;
using namespace qor::teste;
using namespace qor::previsao;

namespace {

// Writes one forecast row of company 01 straight into DEMANDAMPS, past the forms and their checks,
// so a test can also create firmed rows or the row "another user" wrote. The balances 7, 0, 1250
// and 3 are the same on each row: only product, period, quantities and firmness tell rows apart.
void Linha(PlantaMSV& p, const QString& produto, const QString& periodo, double prevista, double ajustada,
           const QString& firme = S("N"))
{
    // The product is padded to 16 characters because Prevista and the update statements below look
    // it up by the padded code.
    p.banco.insere(S("DEMANDAMPS"), {{S("CODIGOEMP"), S("01")}, {S("PRODUTO"), Pad(produto, 16)},
                                     {S("PERIODO"), periodo}, {S("QTDPREVISTA"), prevista}, {S("QTDAJUSTADA"), ajustada},
                                     {S("SALDOESTOQUE"), 7}, {S("SALDOCOMPRAS"), 0}, {S("SALDOPRODUCAO"), 1250},
                                     {S("SALDOVENDAS"), 3}, {S("FIRME"), firme}});
}

// Production days from tomorrow on for three weeks (weekends off); returns the first one and
// the first day off after it.
std::pair<QString, QString> DiasFuturos(PlantaMSV& p)
{
    // Counted from the database's date, the same source from which EntregaRecusasEChaveUnica takes
    // the "today" it expects to be refused.
    const QDate hoje = DataServidor(p.c).date();
    QString util, folga;
    // Today plus 21 days: whatever weekday the run falls on, the span holds a working day and a
    // later weekend, so both results get filled.
    for (int i = 0; i <= 21; ++i) {
        const QDate d = hoje.addDays(i);
        // Days 1 to 5 are Monday to Friday. Today is written as a day off even on a weekday, so it
        // can never be returned as the production day.
        const bool produz = i > 0 && d.dayOfWeek() < 6;
        p.banco.insere(S("CPRACALE"), {{S("ACALE_DATA"), d.toString(S("yyyyMMdd"))}, {S("ACALE_DATA_SEQ"), 3000 + i},
                                       {S("ACALE_SEQ_PROD"), produz ? S("001") : S("000")}, {S("ACALE_SEQ_ADM"), S("001")}});
        // The calendar row takes yyyyMMdd, but the returned text is ddMMyyyy, the form in which
        // the date fields are filled.
        if (produz && util.isEmpty())
            util = d.toString(S("ddMMyyyy"));
        // A day off counts only once a production day was found. Run on a Friday, the Saturday and
        // Sunday that follow are passed over, Monday becomes the production day and the Saturday
        // eight days ahead the day off.
        if (!produz && i > 0 && !util.isEmpty() && folga.isEmpty())
            folga = d.toString(S("ddMMyyyy"));
    }
    return {util, folga};
}

// Reads one quantity of a row by product and period, whatever its firmness. The field name goes
// into the statement as it is, so it has to be a column of DEMANDAMPS; the two values go in
// through SqlTexto.
double Prevista(PlantaMSV& p, const QString& produto, const QString& periodo, const char* campo = "QTDPREVISTA")
{
    return p.Numero(S("SELECT %1 FROM DEMANDAMPS WHERE PRODUTO = %2 AND PERIODO = %3")
                        .arg(S(campo), SqlTexto(Pad(produto, 16)), SqlTexto(periodo)));
}

// The report of a query form as text.
QString ImpressoEm(const QString& pasta, FormConsulta& f)
{
    // Prints through the handler of the form's own button, so the text compared is that of the
    // list as it stands, after its ranges, options and sorting.
    return RelatorioImpresso(pasta, [&f] { f.cmdImprimir_Click(); });
}

} // namespace

// Takes the list form through query, report, sorting and narrowing ranges. The rows are inserted
// out of product and date order, so the order in the compared list does not come from the
// insertion.
TEST(ManutencaoPrevisao, ListaRelatorioEOrdemPorData)
{
    PlantaMSV p;
    MensagensGravadas msgs;
    Linha(p, S("PROD-B"), S("20260310"), 2.4, 2.4);
    Linha(p, S("PROD-A"), S("20260312"), 1000, 1200.5);
    Linha(p, S("PROD-A"), S("20260303"), 900, 900);
    Linha(p, S("PROD-A"), S("20260305"), 50, 50, S("S")); // firmed: not listed
    frmMovMPSCdm f(p.c);
    // Nothing has been queried yet, so there is no delivery to adjust; the action follows the
    // result of each query, on here and off again once the range is empty.
    EXPECT_FALSE(f.acao(S("cmdAjustarQtd"))->isEnabled());
    f.cmdConsultar_Click();
    EXPECT_GOLDEN("manutencao_lista", TextoGrade(*f.grdconsulta()));
    EXPECT_TRUE(f.acao(S("cmdAjustarQtd"))->isEnabled());
    EXPECT_GOLDEN("manutencao_relatorio", ImpressoEm(p.banco.pasta(), f));
    // "Entrega" sorts by the date, the later first; then the earlier first.
    f.grdconsulta_Click(f.colunaDe(S("ENTREGA")));
    // The first entry of the column is a heading, not a delivery; what is left must be exactly the
    // three rows still to be firmed.
    EXPECT_EQ(ColunaAparada(f, "ENTREGA").mid(1), (QStringList{S("12/03/2026"), S("10/03/2026"), S("03/03/2026")}));
    f.grdconsulta_Click(f.colunaDe(S("ENTREGA")));
    EXPECT_EQ(ColunaAparada(f, "ENTREGA").mid(1), (QStringList{S("03/03/2026"), S("10/03/2026"), S("12/03/2026")}));

    // A delivery range and a product range; a range with nothing: "Sem movimento".
    f.caixa(S("txtEntregaInicial"))->setText(S("04032026"));
    // From 4 March on and up to PROD-A, only one row remains: PROD-A of the 3rd is too early and
    // PROD-B lies past the last product.
    f.caixa(S("txtProdutoFinal"))->setText(S("PROD-A"));
    f.cmdConsultar_Click();
    EXPECT_EQ(ColunaAparada(f, "ENTREGA").mid(1), QStringList{S("12/03/2026")});
    // Ending on the 11th also drops the delivery of the 12th, and the list is empty.
    f.caixa(S("txtEntregaFinal"))->setText(S("11032026"));
    f.cmdConsultar_Click();
    EXPECT_EQ(ColunaAparada(f, "PRODUTO").mid(1), QStringList{S("Sem movimento")});
    EXPECT_FALSE(f.acao(S("cmdAjustarQtd"))->isEnabled());
    // An empty range is told in the grid alone; a message box would have been recorded here.
    EXPECT_TRUE(msgs.textos().isEmpty()) << msgs.textos().join(S("\n")).toStdString();
}

// Follows the row from the list to the forms it opens and back, checking what each one receives
// and that the list is disabled in between and reads its rows again afterwards.
TEST(ManutencaoPrevisao, PopupAbreEntregaComQuantidadesGravadasEListaReconsulta)
{
    PlantaMSV p;
    MensagensGravadas msgs;
    Linha(p, S("PROD-B"), S("20260310"), 2.4, 2.5);
    frmMovMPSCdm f(p.c);
    // The list opens its forms by name through this catalogue. The two makers registered below
    // also keep the pointer in a local, which is how the test reaches a form it did not create
    // itself.
    CatalogoForms catalogo;
    frmMovMPSCai* cai = nullptr;
    frmMovMPSAju* aju = nullptr;
    catalogo.registra(S("frmMovMPSCai"), [&](Contexto& c) { return cai = new frmMovMPSCai(c); });
    catalogo.registra(S("frmMovMPSAju"), [&](Contexto& c) { return aju = new frmMovMPSAju(c); });
    f.defineCatalogo(&catalogo);
    f.cmdConsultar_Click();
    // The heading rows open nothing.
    for (int l : {0, 1}) {
        f.grdconsulta_DblClick(l);
        EXPECT_EQ(f.selecao(), nullptr);
        EXPECT_EQ(f.detalhe(), nullptr);
    }
    // Rows 0 and 1 are headings, so row 2 is the first delivery.
    f.grdconsulta_DblClick(2);
    ASSERT_NE(f.selecao(), nullptr);
    EXPECT_FALSE(f.isEnabled());
    f.selecao()->botao(S("cmdEntregas"))->click();
    ProcessaEventos();
    ASSERT_NE(cai, nullptr);
    EXPECT_EQ(cai->txtProduto->text(), Pad(S("PROD-B"), 16));
    EXPECT_EQ(cai->lblDescricaoProduto->text(), S("Produto B"));
    EXPECT_EQ(DigitosData(cai->txtDataEnt), S("10032026"));
    // The quantities arrive with a decimal comma and their decimals intact; a form that rounded
    // them would write 2 back over 2.4 even when the user changes nothing.
    EXPECT_EQ(cai->txtQuantidade->text(), S("2,4"));
    EXPECT_EQ(cai->txtQuantidadeAjustada->text(), S("2,5"));
    // Saved unchanged: 2.40 stays 2.40.
    ASSERT_TRUE(cai->confereData() == std::nullopt);
    // Confirming the date found this product's row, so it may be changed but not included a second
    // time.
    EXPECT_TRUE(cai->cmdAlterar->isEnabled());
    EXPECT_FALSE(cai->cmdIncluir->isEnabled());
    cai->cmdAlterar_Click();
    EXPECT_DOUBLE_EQ(Prevista(p, S("PROD-B"), S("20260310")), 2.4);
    EXPECT_DOUBLE_EQ(Prevista(p, S("PROD-B"), S("20260310"), "QTDAJUSTADA"), 2.5);
    EXPECT_TRUE(cai->txtProduto->text().isEmpty()) << "cleared after the write";
    // Closing the form: the list is enabled and reads again.
    p.banco.bd().executa(S("UPDATE DEMANDAMPS SET QTDAJUSTADA = 7 WHERE PRODUTO = ") + SqlTexto(Pad(S("PROD-B"), 16)));
    cai->fecha();
    ProcessaEventos();
    EXPECT_TRUE(f.isEnabled());
    // The grid held 2.5 before, and the 7 was written directly to the table, so it can only be
    // seen here if closing the form ran the query again.
    EXPECT_EQ(f.celula(2, S("QTDAJUSTADA")).trimmed(), S("7"));

    // "&Ajusta Quantidades": the row's product and date as both ends of the range.
    f.grdconsulta_DblClick(2);
    ASSERT_NE(f.selecao(), nullptr);
    f.selecao()->botao(S("cmdAjustaQtd"))->click();
    ProcessaEventos();
    ASSERT_NE(aju, nullptr);
    EXPECT_EQ(aju->faixa().produtoInicial, Pad(S("PROD-B"), 16));
    EXPECT_EQ(aju->faixa().produtoFinal, Pad(S("PROD-B"), 16));
    EXPECT_EQ(aju->faixa().dataInicial, S("20260310"));
    EXPECT_EQ(aju->faixa().dataFinal, S("20260310"));
    aju->fecha();
    ProcessaEventos();
    EXPECT_TRUE(f.isEnabled());

    // "Sem movimento": the delivery form opens empty.
    f.caixa(S("txtProdutoInicial"))->setText(S("X"));
    // "X" sorts after PROD-B, the only product with a row, so the query finds nothing.
    f.cmdConsultar_Click();
    f.grdconsulta_DblClick(2);
    // With no delivery under the cursor there is nothing to choose between: the pop-up is skipped
    // and the delivery form opens directly.
    EXPECT_EQ(f.selecao(), nullptr);
    auto* vazio = qobject_cast<frmMovMPSCai*>(f.detalhe());
    ASSERT_NE(vazio, nullptr);
    EXPECT_TRUE(vazio->txtProduto->text().isEmpty());
    EXPECT_EQ(vazio->txtQuantidade->text(), S("0"));
    vazio->fecha();
    ProcessaEventos();
    EXPECT_TRUE(msgs.textos().isEmpty()) << msgs.textos().join(S("\n")).toStdString();
}

// Takes the delivery form through its refusals and then through two races, where the table changes
// between the confirmation of the date and the write. The rows are changed directly in the
// database to play the other user.
TEST(ManutencaoPrevisao, EntregaRecusasEChaveUnica)
{
    PlantaMSV p;
    const auto [util, folga] = DiasFuturos(p);
    ASSERT_FALSE(util.isEmpty());
    ASSERT_FALSE(folga.isEmpty());
    const QString hoje = DataServidor(p.c).date().toString(S("ddMMyyyy"));
    Linha(p, S("PROD-A"), S("20260305"), 10, 10, S("S"));
    MensagensGravadas msgs;
    frmMovMPSCai f(p.c);
    f.txtProduto->setText(S("NAO-EXISTE"));
    // The checks return a value when they refuse and nothing when they accept.
    EXPECT_TRUE(f.confereProduto().has_value());
    f.txtProduto->setText(S("PROD-A"));
    EXPECT_FALSE(f.confereProduto().has_value());
    EXPECT_EQ(f.lblDescricaoProduto->text(), S("Produto A"));
    // Dates refused: today, a day off, a firmed delivery, none.
    const struct {
        QString data, mensagem;
    } recusadas[] = {{hoje, kMsgEntregaHoje},
                     {folga, kMsgDataImprodutivaEntrega},
                     {S("05032026"), kMsgEntregaFirme},
                     {S("31022027"), kMsgDataInvalida}};
    // 31 February 2027 does not exist, so the last case fails as a date before any calendar could
    // matter. The firmed one is the PROD-A row of 5 March 2026 inserted above.
    for (const auto& k : recusadas) {
        DefineDigitosData(f.txtDataEnt, k.data);
        const Conferencia r = f.confereData();
        // Has to stop the test: the next line reads the message out of the refusal.
        ASSERT_TRUE(r.has_value()) << k.data.toStdString();
        EXPECT_EQ(r->texto, k.mensagem);
        // A refused date must leave no way to write, not even with a button enabled by an earlier
        // date.
        EXPECT_FALSE(f.cmdIncluir->isEnabled() || f.cmdAlterar->isEnabled() || f.cmdExcluir->isEnabled());
    }
    // A new production day: "&Incluir"; 0 refused in both quantities.
    DefineDigitosData(f.txtDataEnt, util);
    EXPECT_FALSE(f.confereData().has_value());
    EXPECT_TRUE(f.cmdIncluir->isEnabled());
    for (QLineEdit* q : {f.txtQuantidade, f.txtQuantidadeAjustada}) {
        q->setText(S("0"));
        EXPECT_TRUE(f.confereQuantidade(q).has_value());
        q->setText(S("3,75"));
        EXPECT_FALSE(f.confereQuantidade(q).has_value());
    }
    // Another user writes the row meanwhile: no second row, the refusal said.
    const QString periodo = DataSql(util);
    // Inserted after confereData found the date free, so "&Incluir" is still enabled although the
    // key is now taken. The 99 tells this row from the 3,75 left in the fields.
    Linha(p, S("PROD-A"), periodo, 99, 99);
    f.cmdIncluir_Click();
    EXPECT_EQ(p.banco.conta(S("DEMANDAMPS"), S("PERIODO = ") + SqlTexto(periodo)), 1);
    // Still 99: the inclusion neither added a row nor wrote over the other user's quantities.
    EXPECT_DOUBLE_EQ(Prevista(p, S("PROD-A"), periodo), 99);
    EXPECT_EQ(msgs.textos().size(), 1);
    // Included when free, decimals kept.
    p.banco.bd().executa(S("DELETE FROM DEMANDAMPS WHERE PERIODO = ") + SqlTexto(periodo));
    f.txtProduto->setText(S("PROD-A"));
    DefineDigitosData(f.txtDataEnt, util);
    ASSERT_FALSE(f.confereData().has_value());
    f.txtQuantidade->setText(S("3,75"));
    f.txtQuantidadeAjustada->setText(S("4"));
    f.cmdIncluir_Click();
    // The text "3,75" has to be read with its comma as the decimal sign.
    EXPECT_DOUBLE_EQ(Prevista(p, S("PROD-A"), periodo), 3.75);
    EXPECT_DOUBLE_EQ(Prevista(p, S("PROD-A"), periodo, "QTDAJUSTADA"), 4);
    // Firmed by another user after the date was confirmed: "&Excluir" deletes nothing.
    f.txtProduto->setText(S("PROD-A"));
    DefineDigitosData(f.txtDataEnt, util);
    ASSERT_FALSE(f.confereData().has_value());
    EXPECT_TRUE(f.cmdExcluir->isEnabled());
    p.banco.bd().executa(S("UPDATE DEMANDAMPS SET FIRME = 'S' WHERE PERIODO = ") + SqlTexto(periodo));
    f.cmdExcluir_Click();
    // The deletion has to look at the firmness again when it runs; relying on what confereData saw
    // would remove a firmed delivery.
    EXPECT_EQ(p.banco.conta(S("DEMANDAMPS"), S("PERIODO = ") + SqlTexto(periodo)), 1);
    // Index 0 is the refused inclusion. This being the second message also shows that the
    // successful inclusion in between raised none.
    EXPECT_EQ(msgs.textos().value(1), kMsgEntregaFirme);
}

// Presses the same button three times, with no option, with no number of days and with valid
// input. Only the last press writes, and only that one uses up the form's single run.
TEST(ManutencaoPrevisao, AjusteConfereOpcoesERodaUmaVez)
{
    PlantaMSV p;
    MensagensGravadas msgs;
    Linha(p, S("PROD-A"), S("20260303"), 30, 30);
    // Only the economic lot is set; with a maximum and a multiple of 0, the adjustment can do
    // nothing but lift 30 to 50.
    p.banco.insere(S("ADMAPEST"), {{S("APEST_EMPRESA"), S("01")}, {S("APEST_UNIDADE"), S("UN01")},
                                   {S("APEST_COD_ITEM"), S("PROD-A")}, {S("APEST_LT_ECONOMICO"), 50},
                                   {S("APEST_LOTE_MAXIMO"), 0}, {S("APEST_PED_MULTIPLO"), 0}});
    // Blank dates and a blank first product leave those ends open; sixteen Z fill the width of a
    // product code and serve as the upper end.
    frmMovMPSAju f(p.c, {QString(), QString(), QString(), S("ZZZZZZZZZZZZZZZZ")});
    EXPECT_FALSE(f.txtDias->isEnabled());
    f.cmdCalcular_Click();
    EXPECT_EQ(msgs.textos().value(0), S("Pelo menos uma opção deverá ser selecionada."));
    f.chkLoteEconomico->setChecked(true);
    f.optCalcData1->setChecked(true);
    // The number of days belongs to the interval option, so the field opens only once that is
    // chosen.
    EXPECT_TRUE(f.txtDias->isEnabled());
    f.cmdCalcular_Click();
    EXPECT_EQ(msgs.textos().value(1), S("Número de dias inválido, verifique e corrija"));
    // The refused run wrote nothing: the row keeps its 30.
    EXPECT_DOUBLE_EQ(Prevista(p, S("PROD-A"), S("20260303"), "QTDAJUSTADA"), 30);
    f.txtDias->setText(S("5"));
    f.cmdCalcular_Click();
    EXPECT_EQ(msgs.textos().size(), 2) << msgs.textos().join(S("\n")).toStdString();
    EXPECT_DOUBLE_EQ(Prevista(p, S("PROD-A"), S("20260303"), "QTDAJUSTADA"), 50);
    EXPECT_FALSE(f.cmdCalcular->isEnabled()) << "once per opening";
    // Nothing in the range: the message.
    frmMovMPSAju vazio(p.c, {S("20270101"), S("20270131"), QString(), S("ZZZZZZZZZZZZZZZZ")});
    // A second form is needed because the first has had its run. The only forecast row is of March
    // 2026, so January 2027 is empty.
    vazio.chkLoteMaximo->setChecked(true);
    vazio.cmdCalcular_Click();
    EXPECT_EQ(msgs.textos().value(2), kMsgSemEntregasAlterar);
}

// Lists quotas, imports them twice and deletes the range. The quotas are chosen so that each rule
// shows in the row counts: two can be imported, one ends too late, one has no production day and
// one is of zero.
TEST(CotasPrevisao, ListaImportaDuasVezesEExcluiAFaixa)
{
    PlantaMSV p;
    MensagensGravadas msgs;
    const auto cota = [&](const char* item, const char* ini, const char* fim, double qtd) {
        p.banco.insere(S("VNDACOTA"), {{S("ACOTA_EMPRESA"), S("01")}, {S("ACOTA_COD_ITEM"), S(item)},
                                       {S("ACOTA_DATA_INI"), S(ini)}, {S("ACOTA_DATA_FIN"), S(fim)},
                                       {S("ACOTA_QUANTIDADE"), qtd}});
    };
    // The 7th is a Saturday, so with "Data Final" this quota lands on Friday the 6th; the one
    // ending on the 13th, a Friday, stays on its own last day.
    cota("PROD-A", "20260301", "20260307", 100);
    cota("PROD-A", "20260310", "20260320", 5);   // ends after the range: not listed
    cota("PROD-B", "20260309", "20260313", 1000.5);
    cota("PROD-B", "20260314", "20260315", 9);   // a weekend: the list ends before it
    cota("PROD-A", "20260303", "20260303", 0);   // of zero: listed, never imported
    frmMovMPSImc f(p.c);
    EXPECT_FALSE(f.acao(S("cmdLimparArq"))->isEnabled()) << "before a query";
    EXPECT_TRUE(f.cmdGeraArq()->isHidden());
    f.caixa(S("txtEntregaInicial"))->setText(S("01032026"));
    f.caixa(S("txtEntregaFinal"))->setText(S("15032026"));
    f.caixa(S("txtProdutoInicial"))->setText(S("PROD-A"));
    f.cmdConsultar_Click();
    // Raised by the quota of 14 and 15 March, which holds no production day.
    EXPECT_EQ(msgs.textos(), QStringList{kMsgErroCalendarioCotas});
    EXPECT_GOLDEN("cotas_lista", TextoGrade(*f.grdconsulta()));
    EXPECT_GOLDEN("cotas_relatorio", ImpressoEm(p.banco.pasta(), f));

    // "Data Final": each quota whole on its last production day.
    f.marca(S("optCalcData1"))->click();
    f.cmdImportar_Click();
    EXPECT_EQ(msgs.textos().size(), 2) << "the list's calendar message again";
    // PROD-A on the 6th and PROD-B on the 13th; the quota of zero was listed but gives no row.
    EXPECT_EQ(p.banco.conta(S("DEMANDAMPS")), 2);
    EXPECT_DOUBLE_EQ(p.Numero(S("SELECT QTDPREVISTA FROM DEMANDAMPS WHERE PERIODO = '20260306'")), 100);
    EXPECT_DOUBLE_EQ(p.Numero(S("SELECT QTDAJUSTADA FROM DEMANDAMPS WHERE PERIODO = '20260313'")), 1000.5);
    // Again, one of them firmed meanwhile: each quota says it was imported, nothing written.
    p.banco.bd().executa(S("UPDATE DEMANDAMPS SET FIRME = 'S', QTDPREVISTA = 90 WHERE PERIODO = '20260306'"));
    f.cmdImportar_Click();
    EXPECT_EQ(p.banco.conta(S("DEMANDAMPS")), 2);
    ASSERT_EQ(msgs.textos().size(), 4);
    // One text carries both notices, ahead of the calendar message that makes the fourth. The
    // value is the one stored, 90,00 for the firmed row, not the quota's 100.
    EXPECT_EQ(msgs.textos()[2], S("Produto/Período já foi importado: PROD-A data:06/03/2026 valor:90,00\n"
                                  "Produto/Período já foi importado: PROD-B data:13/03/2026 valor:1.000,50"));
    // The range's unfirmed forecast: "Não" keeps it, "Sim" deletes it (the firmed row stays).
    Linha(p, S("PROD-B"), S("20260316"), 1, 1); // outside the dates
    // The answer must be set before the click, since the handler asks its question while it runs.
    msgs.responde(plat::RespNao);
    f.cmdLimparArq_Click();
    EXPECT_EQ(p.banco.conta(S("DEMANDAMPS")), 3);
    msgs.responde(plat::RespSim);
    f.cmdLimparArq_Click();
    // Of the three rows only the one of the 13th goes: the 6th is firmed and the 16th lies past
    // the end of the range.
    EXPECT_EQ(p.banco.conta(S("DEMANDAMPS")), 2);
    EXPECT_EQ(p.banco.conta(S("DEMANDAMPS"), S("PERIODO = '20260313'")), 0);
}

// Runs the situation form over the generated demo plant, checking the sums against each other
// rather than against fixed figures; the layouts are left to the stored texts.
TEST(SituacaoPrevisao, FirmezaReconsultaTotaisERelatorio)
{
    BancoTeste t;
    // A fixed day in place of the current one, so the plant and the compared texts are the same on
    // each run.
    gerador::PreenchePlanta(t.bd(), 1, QDate(2026, 12, 14));
    MensagensGravadas msgs;
    frmMovMPSCpi f(t.ctx());
    f.caixa(S("txtEntregaInicial"))->setText(S("01122026"));
    f.caixa(S("txtEntregaFinal"))->setText(S("31032027"));
    f.caixa(S("txtProdutoFinal"))->setText(S("PA-00004"));
    f.cmdConsultar_Click();
    ASSERT_TRUE(f.listou());
    EXPECT_GOLDEN("situacao_lista", TextoGrade(*f.grdconsulta()));
    EXPECT_GOLDEN("situacao_totais", TextoGrade(*f.grdConsultaT()));
    const double aFirmar = f.soma(S("PREVISAO"));
    // A click on a box runs the shown result again: firm only, then both.
    f.marca(S("chkFirme0"))->click();
    // The first click adds the firmed rows to those still to be firmed. The next clears the other
    // box and leaves the firmed ones alone, so this sum must equal the two parts together.
    const double ambas = f.soma(S("PREVISAO"));
    f.marca(S("chkFirme1"))->click();
    const double firme = f.soma(S("PREVISAO"));
    // Without any firmed forecast in the range, the equality below would hold even if the boxes
    // did nothing.
    EXPECT_GT(firme, 0);
    EXPECT_DOUBLE_EQ(ambas, aFirmar + firme);
    // Neither: refused, the focus on "A Firmar".
    f.marca(S("chkFirme0"))->click();
    EXPECT_EQ(msgs.textos(), QStringList{S("Uma das opções deverá ser escolhida.")});
    f.marca(S("chkFirme1"))->click();
    f.marca(S("chkOpçãoEstq1"))->click();
    // Row 1 is the second heading row: it names the kind of available stock now shown.
    EXPECT_EQ(f.grdconsulta()->texto(1, f.colunaDe(S("DISPONIVEL"))).trimmed(), S("MRP"));
    EXPECT_GOLDEN("situacao_relatorio", ImpressoEm(t.pasta(), f));
    // Blank dates: every period; nothing in the range: "Sem movimento" and a totals row of zeros.
    f.caixa(S("txtEntregaInicial"))->clear();
    f.caixa(S("txtEntregaFinal"))->clear();
    f.cmdConsultar_Click();
    // The products and the firmness are those of the first query, so opening the dates can only
    // add to its sum.
    EXPECT_GE(f.soma(S("PREVISAO")), aFirmar);
    f.caixa(S("txtProdutoInicial"))->setText(S("X"));
    f.caixa(S("txtProdutoFinal"))->setText(S("XZ"));
    f.cmdConsultar_Click();
    EXPECT_FALSE(f.listou());
    EXPECT_FALSE(f.cmdImprimir()->isEnabled());
    EXPECT_EQ(f.grdconsulta()->texto(2, 0), S("Sem movimento"));
    for (const char* c : {"PREVISAO", "VENDAS", "DISPONIVEL", "PROJETADO"})
        EXPECT_EQ(f.grdConsultaT()->texto(2, f.colunaDe(S(c))).trimmed(), S("0,00")) << c;
    // The one message is the refusal of both boxes cleared; the empty result is told in the grid.
    EXPECT_EQ(msgs.textos().size(), 1) << msgs.textos().join(S("\n")).toStdString();
}

// The projected stock of a product: stock 100 - firm sales 150 + production to make 30 +
// purchases to make 0 shows -20,00, in its row and in the totals.
TEST(SituacaoPrevisao, EstoqueProjetadoNegativo)
{
    BancoTeste t;
    t.insere(S("ENGAITCD"), {{S("AITCD_COD_ITEM"), S("PX")}, {S("AITCD_DESCRICAO"), S("Produto X")}});
    t.insere(S("DEMANDAMPS"), {{S("CODIGOEMP"), S("01")}, {S("PRODUTO"), S("PX")}, {S("PERIODO"), S("20260310")},
                               {S("QTDPREVISTA"), 10.0}, {S("QTDAJUSTADA"), 10.0}, {S("FIRME"), S("N")}});
    // The location is active and carries neither block, so its 100 pieces can count as available.
    t.insere(S("GRLALOCA"), {{S("ALOCA_EMPRESA"), S("01")}, {S("ALOCA_UNIDADE"), S("UN01")}, {S("ALOCA_LOCALIZACAO"), S("L1")},
                             {S("ALOCA_STATUS"), S("A")}, {S("ALOCA_BLOQUEADO"), S("N")}, {S("ALOCA_BLOQUEIO_MRP"), S("N")}});
    t.insere(S("ADMAESTQ"), {{S("AESTQ_EMPRESA"), S("01")}, {S("AESTQ_UNIDADE"), S("UN01")}, {S("AESTQ_COD_ITEM"), S("PX")},
                             {S("AESTQ_LOCALIZACAO"), S("L1")}, {S("AESTQ_QTD_ESTOQUE"), 100.0}});
    // Registers status A for the document "PED", the status the order's parcel below carries.
    t.insere(S("PermStatusP"), {{S("CODIGOEMP"), S("01")}, {S("CODIGOUNIDADE"), S("UN01")}, {S("DOCUMENTO"), S("PED")},
                                {S("FUNCAO"), S("VNDPR")}, {S("STATUS"), S("A")}});
    t.insere(S("VNDAPEIT"), {{S("APEIT_EMPRESA"), S("01")}, {S("APEIT_UNIDADE"), S("UN01")}, {S("APEIT_PEDIDO"), S("0000000001")},
                             {S("APEIT_LINHA"), S("01")}, {S("APEIT_COD_ITEM"), S("PX")}});
    // Nothing delivered or reserved yet, so the whole 150 is still owed.
    t.insere(S("VNDAPEPC"), {{S("APEPC_EMPRESA"), S("01")}, {S("APEPC_UNIDADE"), S("UN01")}, {S("APEPC_PEDIDO"), S("0000000001")},
                             {S("APEPC_LINHA"), S("01")}, {S("APEPC_PARCELA"), S("01")}, {S("APEPC_DATA_PREV"), S("20260315")},
                             {S("APEPC_QTD_PEDIDA"), 150.0}, {S("APEPC_QTD_ENTREGUE"), 0.0}, {S("APEPC_QTD_RESERVADA"), 0.0},
                             {S("APEPC_STATUS"), S("A")}});
    // 30 to make less 0 made leaves 30. Its date, the 20th, and the parcel's, the 15th, both fall
    // inside the March range queried below.
    t.insere(S("CPRAOPSF"), {{S("AOPSF_EMPRESA"), S("01")}, {S("AOPSF_UNIDADE"), S("UN01")}, {S("AOPSF_NUM_OP"), S("0000000001")},
                             {S("AOPSF_COD_ITEM"), S("PX")}, {S("AOPSF_DATA_NEC"), S("20260320")},
                             {S("AOPSF_DATA_TER"), S("00000000")}, {S("AOPSF_QTD_FABRICAR"), 30.0}, {S("AOPSF_QTD_FABRICAD"), 0.0}});

    frmMovMPSCpi f(t.ctx());
    f.caixa(S("txtEntregaInicial"))->setText(S("01032026"));
    f.caixa(S("txtEntregaFinal"))->setText(S("31032026"));
    f.cmdConsultar_Click();
    ASSERT_TRUE(f.listou());
    const struct {
        const char* coluna;
        const char* texto;
    } esperados[] = {{"DISPONIVEL", "100,00"}, {"VENDAS", "150,00"}, {"PRODUCAO", "30,00"}, {"COMPRAS", "0,00"},
                     {"PROJETADO", "-20,00"}};
    for (const auto& e : esperados) {
        // Row 2 is the first below the headings in both grids. With a single product, the totals
        // have to repeat its figures.
        EXPECT_EQ(f.grdconsulta()->texto(2, f.colunaDe(S(e.coluna))).trimmed(), S(e.texto)) << e.coluna;
        EXPECT_EQ(f.grdConsultaT()->texto(2, f.colunaDe(S(e.coluna))).trimmed(), S(e.texto)) << e.coluna;
    }
}

// Copies the listed sums onto a new day, first refused by its date, then accepted, then repeated.
// PROD-A has one row of each firmness, so each choice of boxes and quantity gives a different sum.
TEST(CopiaPrevisao, SomaDasFirmezasMarcaEmVermelhoEDataImprodutiva)
{
    PlantaMSV p;
    MensagensGravadas msgs;
    Linha(p, S("PROD-A"), S("20260303"), 10, 12);
    Linha(p, S("PROD-A"), S("20260304"), 5, 6, S("S"));
    Linha(p, S("PROD-B"), S("20260305"), 2.5, 3, S("S"));
    frmMovMPSDmc f(p.c);
    f.cmdConsultar_Click();
    // 5 of PROD-A and 2.5 of PROD-B; the unfirmed 10 is left out until its box is clicked.
    EXPECT_DOUBLE_EQ(f.total(), 7.5) << "firm rows, original quantity";
    f.marca(S("chkFirme1"))->click();
    f.marca(S("OptTipoQtd1"))->click();
    // No new query is pressed: the two clicks alone must have rebuilt the list, now with 12 + 6 =
    // 18 for PROD-A and 3 for PROD-B.
    EXPECT_GOLDEN("copia_lista", TextoGrade(*f.grdconsulta()));
    // A day off and a blank date write nothing.
    const struct {
        // 7 March 2026 is a Saturday.
        const char* data;
        QString mensagem;
    } recusadas[] = {{"07032026", kMsgDataImprodutiva}, {"", kMsgDataInvalida}};
    for (const auto& k : recusadas) {
        f.caixa(S("txtDataContratual"))->setText(S(k.data));
        f.cmdCopiar_Click();
        EXPECT_EQ(msgs.textos().last(), k.mensagem);
        EXPECT_EQ(p.banco.conta(S("DEMANDAMPS")), 3);
    }
    // Both firmnesses summed, the adjusted quantity into both quantities of an unfirmed row.
    f.caixa(S("txtDataContratual"))->setText(S("10032026"));
    f.cmdCopiar_Click();
    // One row per product, to be firmed even where, as for PROD-B, the only source row is already
    // firmed.
    EXPECT_EQ(p.banco.conta(S("DEMANDAMPS"), S("PERIODO = '20260310' AND FIRME = 'N'")), 2);
    // The forecast quantity also takes the adjusted sum: 18, not the 10 + 5 = 15 originally
    // forecast.
    EXPECT_DOUBLE_EQ(Prevista(p, S("PROD-A"), S("20260310")), 18);
    EXPECT_DOUBLE_EQ(Prevista(p, S("PROD-A"), S("20260310"), "QTDAJUSTADA"), 18);
    EXPECT_DOUBLE_EQ(Prevista(p, S("PROD-B"), S("20260310"), "QTDAJUSTADA"), 3);
    EXPECT_FALSE(f.acao(S("cmdCopiar"))->isEnabled()) << "until the next query";
    // Twice: nothing written, every product's code in red and the reason in its description.
    f.cmdConsultar_Click();
    f.caixa(S("txtDataContratual"))->setText(S("10032026"));
    f.cmdCopiar_Click();
    // The three source rows and the two of the first copy: the repeated one added none.
    EXPECT_EQ(p.banco.conta(S("DEMANDAMPS")), 5);
    // This grid has a single heading row, so its products start at 1.
    for (int l = 1; l < f.grdconsulta()->linhas(); ++l) {
        const QString produto = f.celula(l, S("PRODUTO")).trimmed();
        EXPECT_EQ(f.celula(l, S("DESCPROD")), S("Produto/Período já foi importado: ") + produto + S(" data:10032026"));
        EXPECT_EQ(f.grdconsulta()->corTexto(l, f.colunaDe(S("PRODUTO"))), QColor(255, 0, 0)) << l;
        // Only the code turns red; the description keeps its colour while carrying the reason.
        EXPECT_NE(f.grdconsulta()->corTexto(l, f.colunaDe(S("DESCPROD"))), QColor(255, 0, 0)) << l;
    }
    // The two messages are those of the refused dates; products already copied are reported in the
    // grid, not in a box.
    EXPECT_EQ(msgs.textos().size(), 2) << msgs.textos().join(S("\n")).toStdString();
}
