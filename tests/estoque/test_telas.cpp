// The screens of the sales and stock side of an item: the sales-order deliveries (rows of each
// opener's function, total, sort, report) with their two date changes, the stock parameters and
// the log, stock by location (totals, report with the totals after the rows) and substitutes,
// and the four buttons of the 1.3.6 pop-up that open them.

#include "estoque/PlantaEstoque.h"

#include "common/quadro/CamposConsulta.h"
#include "common/quadro/Grade.h"
#include "common/quadro/Menu.h"
#include "common/quadro/Relatorio.h"
#include "common/formas/frmGridSel.h"
#include "mps/estoque/EntregasPV.h"
#include "mps/estoque/frmConMPSEst.h"
#include "mps/estoque/frmConMPSPV.h"
#include "mps/estoque/frmConMPSSub.h"
#include "mps/estoque/frmGridLogItem.h"
#include "mps/estoque/frmMovMPSPvFx.h"
#include "mps/estoque/frmMovMPSPva.h"
#include "mps/estoque/frmTabConPi.h"
#include "platform/Impressora.h"
#include "support/Golden.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace qor;
using namespace qor::teste;
namespace V = qor::ModEntregasPV;

namespace {

void Processa()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// Prints to a PDF in the test's folder while alive.
struct Impressao {
    plat::RespondedorImpressao anterior;
    explicit Impressao(const QString& pdf)
    {
        anterior = plat::defineRespondedorImpressao([pdf](plat::EscolhaImpressao& e) {
            e.orientacao = plat::Paisagem;
            e.arquivoPdf = pdf;
            return true;
        });
    }
    ~Impressao() { plat::defineRespondedorImpressao(anterior); }
};

QString Coluna(const FormConsulta& f, const char* nome)
{
    QStringList r;
    for (int l = 1; l < f.grdconsulta()->linhas(); ++l)
        r << f.celula(l, S(nome));
    return r.join(S(","));
}

// The first weekday at least `dias` days from today.
QDate DiaUtil(const PlantaEstoque& p, int dias)
{
    QDate d = p.hoje.addDays(dias);
    while (d.dayOfWeek() > 5)
        d = d.addDays(1);
    return d;
}

} // namespace

TEST(TelasEstoque, EntregasEmPedidosDeVenda)
{
    PlantaEstoque p;
    MensagensGravadas msgs;
    p.b.insere(S("SUPAEMPR"), {{S("AEMPR_TIPO"), S("C")}, {S("AEMPR_CODIGO"), S("00002")},
                               {S("AEMPR_NOME_ABREV"), S("Fundição Lopes")}});
    p.Pedido("0000000011");
    p.Linha("0000000011", "01", "P", "OBRA NORTE");
    p.Parcela("0000000011", "01", "01", " ", S("20300110"), S("20300115"), 10);
    p.Parcela("0000000011", "01", "02", "S", S("20300105"), S("20300105"), 8); // only "VNDPR"
    p.Parcela("0000000011", "01", "03", "L", S("20300120"), S("20300120"), 1234.5, 0.5);
    p.Pedido("0000000012", "00002");
    p.Linha("0000000012", "01", "P");
    p.Parcela("0000000012", "01", "01", "L", S("20300108"), S("20300101"), 7);

    frmConMPSPV f(p.c);
    f.defineItem(S("P"), S("Produto acabado"), S("frmMovMPSAdv"));
    f.show();
    f.cmdLimpar_Click();
    EXPECT_GOLDEN("entregas_pv", TextoGrade(*f.grdconsulta()));
    EXPECT_EQ(f.lblTotalSaldo->text(), S("1.251,000"));
    EXPECT_TRUE(f.cmdImprimir()->isEnabled());
    EXPECT_TRUE(f.acao(S("cmdAntecipa"))->isEnabled());

    // "Saldo" by number (7 before 10 before 1.234), then down; "Prevista" by date.
    f.grdconsulta_Click(f.colunaDe(S("SALDO")));
    EXPECT_EQ(Coluna(f, "SALDO"), S("7,000,10,000,1.234,000"));
    f.grdconsulta_Click(f.colunaDe(S("SALDO")));
    EXPECT_EQ(Coluna(f, "SALDO"), S("1.234,000,10,000,7,000"));
    f.grdconsulta_Click(f.colunaDe(S("DATA_PREV")));
    EXPECT_EQ(Coluna(f, "DATA_PREV"), S("08/01/2030,10/01/2030,20/01/2030"));

    {
        Impressao imp(p.b.pasta() + S("/entregas.pdf"));
        RelatoriosGravados rel;
        f.cmdImprimir_Click();
        EXPECT_GOLDEN("entregas_pv_relatorio", rel.ultimo());
    }

    // From the coverage analysis the suspended instalment counts too.
    f.defineItem(S("P"), S("Produto acabado"), S("frmConMPSCob"));
    f.cmdLimpar_Click();
    EXPECT_EQ(Coluna(f, "DATA_PREV"), S("05/01/2030,08/01/2030,10/01/2030,20/01/2030"));

    f.defineItem(S("Q"), S("Outro produto"));
    f.cmdLimpar_Click();
    EXPECT_EQ(f.celula(1, S("PEDIDO")), S("Sem movimento"));
    EXPECT_EQ(f.lblTotalSaldo->text(), S("0,000"));
    EXPECT_FALSE(f.cmdImprimir()->isEnabled());
    EXPECT_FALSE(f.acao(S("cmdAntecipa"))->isEnabled());
    f.grdconsulta_DblClick(1);
    EXPECT_EQ(f.detalhe(), nullptr);
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join(S("\n")).toStdString();
}

TEST(TelasEstoque, AlteraDataPrevistaDeUmaEntrega)
{
    PlantaEstoque p;
    MensagensGravadas msgs;
    p.Pedido("0000000001");
    p.Linha("0000000001", "01", "P");
    p.Parcela("0000000001", "01", "01", " ", p.ymd(3), p.ymd(3), 10);
    p.Parcela("0000000001", "01", "02", "L", p.ymd(4), p.ymd(4), 10, 2, 10); // paid in full
    frmConMPSPV f(p.c);
    f.defineItem(S("P"), S("Produto acabado"), S("frmMovMPSAdv"));
    f.show();
    f.cmdLimpar_Click();
    ASSERT_EQ(f.registro(1).aparado(S("PARCELA")), S("01"));

    // The double-click hands the instalment over; its planned date comes in the date box.
    f.grdconsulta_DblClick(1);
    auto* unica = qobject_cast<frmMovMPSPva*>(f.detalhe());
    ASSERT_NE(unica, nullptr);
    EXPECT_FALSE(f.isEnabled());
    ASSERT_TRUE(unica->CarregaEntrega());
    EXPECT_EQ(unica->txtPedido->text(), S("0000000001"));
    EXPECT_EQ(DigitosData(unica->txtDataInicio), p.hoje.addDays(3).toString(S("ddMMyyyy")));
    EXPECT_TRUE(unica->cmdAlterar->isEnabled());

    QDate sabado = p.hoje.addDays(1);
    while (sabado.dayOfWeek() != 6)
        sabado = sabado.addDays(1);
    const struct {
        QString data, mensagem;
    } recusas[] = {
        {p.hoje.toString(S("ddMMyyyy")), V::kMsgDataForaPeriodo},
        {sabado.toString(S("ddMMyyyy")), V::kMsgDataImprodutiva},
        {S("31022030"), V::kMsgDataInvalida},
        {QString(), V::kMsgNovaDataBranco},
    };
    for (const auto& k : recusas) {
        DefineDigitosData(unica->txtDataInicio, k.data);
        EXPECT_FALSE(unica->enter()) << k.data.toStdString();
        EXPECT_EQ(msgs.textos().last(), k.mensagem);
    }
    const QDate nova = DiaUtil(p, 10);
    DefineDigitosData(unica->txtDataInicio, nova.toString(S("ddMMyyyy")));
    ASSERT_TRUE(unica->enter());
    unica->cmdAlterar_Click();
    EXPECT_EQ(p.previsao("0000000001", "01", "01"), nova.toString(S("yyyyMMdd")));
    EXPECT_FALSE(unica->cmdAlterar->isEnabled());
    unica->close();
    Processa();
    EXPECT_TRUE(f.isEnabled());
    EXPECT_EQ(f.registro(2).aparado(S("PARCELA")), S("01")); // planned after the paid one now
    EXPECT_EQ(f.celula(2, S("DATA_PREV")), nova.toString(S("dd/MM/yyyy")));

    // Paid in full: listed, refused by the change.
    const int antes = msgs.textos().size();
    frmMovMPSPva paga(p.c, {S("P"), S("Produto acabado"), {S("0000000001"), S("01"), S("02")}, S("ESTQV")});
    EXPECT_FALSE(paga.CarregaEntrega());
    EXPECT_EQ(msgs.textos().mid(antes), QStringList{V::kMsgEntregaNaoAlteravel});
    EXPECT_FALSE(paga.cmdAlterar->isEnabled());
}

TEST(TelasEstoque, AlteraDatasPorFaixa)
{
    PlantaEstoque p;
    MensagensGravadas msgs;
    p.Pedido("0000000001");
    p.Linha("0000000001", "01", "P");
    p.Linha("0000000001", "02", "Q");
    p.Parcela("0000000001", "01", "01", " ", p.ymd(-5), p.ymd(-5), 10);
    p.Parcela("0000000001", "01", "02", "L", p.ymd(-4), p.ymd(2), 10); // contracted after the range
    p.Parcela("0000000001", "02", "01", "L", p.ymd(-3), p.ymd(-3), 4);  // another item's line
    frmConMPSPV f(p.c);
    f.defineItem(S("P"), S("Produto acabado"), S("frmMovMPSAdv"));
    f.show();
    f.cmdLimpar_Click();
    f.executaAcao(S("cmdAntecipa"));
    auto* faixa = qobject_cast<frmMovMPSPvFx*>(f.detalhe());
    ASSERT_NE(faixa, nullptr);

    const QString hoje = p.hoje.toString(S("ddMMyyyy"));
    DefineDigitosData(faixa->txtInicial, p.hoje.addDays(-10).toString(S("ddMMyyyy")));
    ASSERT_TRUE(faixa->enter(faixa->txtInicial));
    DefineDigitosData(faixa->txtFinal, hoje);
    EXPECT_FALSE(faixa->enter(faixa->txtFinal));
    EXPECT_EQ(msgs.textos().last(), V::kMsgFinalHoje);
    DefineDigitosData(faixa->txtFinal, p.hoje.addDays(-1).toString(S("ddMMyyyy")));
    ASSERT_TRUE(faixa->enter(faixa->txtFinal));
    EXPECT_FALSE(faixa->cmdCalcular->isEnabled());
    // A new date of today is accepted (today is a production day of the plant).
    DefineDigitosData(faixa->txtNovaData, hoje);
    ASSERT_TRUE(faixa->enter(faixa->txtNovaData));
    EXPECT_TRUE(faixa->cmdCalcular->isEnabled());
    faixa->cmdCalcular_Click();
    EXPECT_EQ(p.previsao("0000000001", "01", "01"), p.ymd(0));
    EXPECT_EQ(p.previsao("0000000001", "02", "01"), p.ymd(0));
    EXPECT_EQ(p.previsao("0000000001", "01", "02"), p.ymd(-4));
    EXPECT_FALSE(faixa->cmdCalcular->isEnabled());
    faixa->close();
    Processa();
    EXPECT_TRUE(f.isEnabled());
    EXPECT_EQ(f.celula(2, S("DATA_PREV")), p.hoje.toString(S("dd/MM/yyyy")));
}

TEST(TelasEstoque, ParametrosDeEstoqueELog)
{
    PlantaEstoque p;
    MensagensGravadas msgs;
    p.b.insere(S("ENGAITDT"), {{S("AITDT_EMPRESA"), S("01")}, {S("AITDT_UNIDADE"), S("UN01")}, {S("AITDT_COD_ITEM"), S("P")},
                               {S("AITDT_PROCEDENCIA"), S("F")}});
    p.b.insere(S("ADMAPEST"), {{S("APEST_EMPRESA"), S("01")}, {S("APEST_UNIDADE"), S("UN01")}, {S("APEST_COD_ITEM"), S("P")},
                               {S("APEST_PLANEJADOR"), S("PAULO")}, {S("APEST_CICLO_FAB"), 4.75},
                               {S("APEST_PRZ_ENTREGA"), 1234.0}, {S("APEST_LT_ECONOMICO"), 1250.5},
                               {S("APEST_PONTO_RESSUP"), 2500.0}, {S("APEST_PER_PEDIDOS"), S("6")},
                               {S("APEST_IND_RES_ESTQ"), S("5")}, {S("APEST_TIPO_APLC"), S("E")}});
    p.b.insere(S("GRLATABS"), {{S("ATABS_TABELA"), S("PLNJ")}, {S("ATABS_CODIGO_ALFA"), S("PAULO")},
                               {S("ATABS_DESC_ABREV"), S("Paulo")}});
    for (const auto& [hora, op] : {std::pair{"081500", "Inclusão"}, {"163000", "Alteração de lote"}})
        p.b.insere(S("LOGALOGI"), {{S("ALOGI_EMPRESA"), S("01")}, {S("ALOGI_UNIDADE"), S("UN01")}, {S("ALOGI_COD_ITEM"), S("P")},
                                   {S("ALOGI_DATA"), S("20260110")}, {S("ALOGI_HORA"), S(hora)},
                                   {S("ALOGI_Operacao"), S(op)}, {S("ALOGI_Matricula"), S("ANA")}});
    frmTabConPi f(p.c);
    f.defineItem(S("P"), S("Produto acabado"), S("frmMovMPSAdv"));
    f.ConsultaParametrosItem();
    const QStringList caixas{f.txtEstoqueMinimo->text(), f.txtPontoRessup->text(), f.txtResEstoque->text(),
                             f.txtLoteMinimo->text(),    f.txtPrazoEntrega->text(), f.txtCicloFab->text(),
                             f.txtPlanejador->text(),    f.lblNomePlanejador->text(), f.txtPeriodicidade->text(),
                             f.txtLeadTime->text(),      f.txtTipoAplc->text(),     f.lblDescProcedencia->text(),
                             f.lblDescUnidMedida->text()};
    EXPECT_EQ(caixas, (QStringList{S("0,000"), S("2500,000"), S("5,00"), S("1.250,500"), S("1.234"), S("4"), S("PAULO"),
                                   S("Paulo"), S("Mensal"), S("Lead-Time não é proporcional ao Lote Econômico"),
                                   S("Gera Ordens para Aplicação"), S("F"), S("PC")}));

    // Another item without parameters: zeros and empty texts; procedence and unit as they were.
    f.defineItem(S("Q"), S("Outro produto"));
    f.ConsultaParametrosItem();
    EXPECT_EQ((QStringList{f.txtPontoRessup->text(), f.txtResEstoque->text(), f.txtPrazoEntrega->text(),
                           f.txtPlanejador->text(), f.lblNomePlanejador->text(), f.txtPeriodicidade->text(),
                           f.txtLeadTime->text(), f.txtTipoAplc->text(), f.lblDescProcedencia->text()}),
              (QStringList{S("0,000"), S("0,00"), S("0"), QString(), QString(), QString(), QString(), QString(), S("F")}));

    // The log of the item, newest first; Esc closes it.
    f.defineItem(S("P"), S("Produto acabado"));
    QString grade, titulo;
    QTimer::singleShot(0, [&] {
        auto* log = qobject_cast<frmGridLogItem*>(QApplication::activeModalWidget());
        ASSERT_NE(log, nullptr);
        titulo = log->windowTitle();
        grade = TextoGrade(*log->grdconsulta());
        QTest::keyClick(log, Qt::Key_Escape);
    });
    f.cmdLog->click();
    EXPECT_EQ(titulo, S("Log de Operações do Código de Item"));
    EXPECT_GOLDEN("log_item", grade);
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join(S("\n")).toStdString();
}

TEST(TelasEstoque, EstoquePorLocalizacao)
{
    PlantaEstoque p;
    MensagensGravadas msgs;
    p.Local("ALM01", "S", "A", "N", "N", "Almoxarifado central");
    p.Local("EXPED", "E", "A", "N", "N", "Expedição");
    p.Local("PROD", "P", "A", "N", "S", "Linha de montagem");
    p.Local("QUAR", "S", "A", "S", "N", "Quarentena");
    p.Local("VELHO", "X", "I", "S", "S", "Depósito desativado");
    p.Estoque("P", "ALM01", 1500);
    p.Estoque("P", "EXPED", 20);
    p.Estoque("P", "PROD", 3.5);
    p.Estoque("P", "QUAR", 7);
    p.Estoque("P", "VELHO", 50);
    frmConMPSEst f(p.c);
    f.defineItem(S("P"), S("Produto acabado"), S("frmMovMPSAdv"));
    f.show();
    f.cmdLimpar_Click();
    EXPECT_GOLDEN("estoque_localizacao", TextoGrade(*f.grdconsulta()));
    // The location both inactive and blocked is left out once.
    EXPECT_EQ((QStringList{f.total(S("lblTotalemEstq")), f.total(S("lblTotalBloqueado")), f.total(S("lblTotalInativo")),
                           f.total(S("lblTotalemEstqM")), f.total(S("lblTotalBloqueadoM")),
                           f.total(S("lblTotalemExpedição"))}),
              (QStringList{S("1.523,500"), S("57,000"), S("50,000"), S("1.527,000"), S("53,500"), S("20,000")}));
    f.grdconsulta_Click(f.colunaDe(S("QTDESTOQUE")));
    EXPECT_EQ(Coluna(f, "QTDESTOQUE"), S("3,500,7,000,20,000,50,000,1.500,000"));
    {
        Impressao imp(p.b.pasta() + S("/estoque.pdf"));
        RelatoriosGravados rel;
        f.cmdImprimir_Click();
        EXPECT_GOLDEN("estoque_localizacao_relatorio", rel.ultimo());
    }
    f.defineItem(S("Q"), S("Outro produto"));
    f.cmdLimpar_Click();
    EXPECT_EQ(f.celula(1, S("LOCALIZACAO")), S("Sem movimento"));
    EXPECT_EQ(f.total(S("lblTotalemEstq")), S("0,000"));
    EXPECT_FALSE(f.cmdImprimir()->isEnabled());
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join(S("\n")).toStdString();
}

TEST(TelasEstoque, TotaisDoEstoqueNumaPaginaNovaComOitoLinhasOuMenos)
{
    PlantaEstoque p;
    MensagensGravadas msgs;
    frmConMPSEst f(p.c);
    f.defineItem(S("P"), S("Produto acabado"), S("frmMovMPSAdv"));
    f.show();
    Impressao imp(p.b.pasta() + S("/estoque.pdf"));
    const auto imprime = [&](int locais) {
        for (int i = p.b.conta(S("GRLALOCA")); i < locais; ++i) {
            const QByteArray local = S("L%1").arg(i, 3, 10, QLatin1Char('0')).toUtf8();
            p.Local(local.constData(), "S", "A", "N", "N");
            p.Estoque("P", local.constData(), 1);
        }
        f.cmdLimpar_Click();
        RelatoriosGravados rel;
        f.cmdImprimir_Click();
        return rel.ultimo().split(QLatin1Char('\n'));
    };
    // Add rows until the totals (a blank line and six) go to a page of their own; one row less
    // kept them on the first page.
    int n = 1;
    QStringList r = imprime(n), antes;
    while (!r.contains(S("=== PÁGINA 2 ===")) && n < 300) {
        antes = r;
        r = imprime(++n);
    }
    ASSERT_LT(n, 300);
    const int quebra = r.indexOf(S("=== PÁGINA 2 ==="));
    const QStringList primeira = r.mid(0, quebra), segunda = r.mid(quebra);
    EXPECT_EQ(primeira.filter(S("L0")).size(), n);
    EXPECT_TRUE(primeira.filter(S("DISPONÍVEL CONSUMO")).isEmpty());
    EXPECT_EQ(segunda.filter(S("DISPONÍVEL CONSUMO")).size(), 1);
    EXPECT_TRUE(segunda.filter(S(" L0")).isEmpty());
    // The page's lines: its head, the n rows and 8 left, too few for the blank line and the six
    // totals with their margin.
    const int cabecalho = primeira.indexOf(primeira.filter(S(" L000")).value(0)) - 1;
    int linhasPagina = 0;
    {
        Relatorio medida(p.c);
        ASSERT_TRUE(medida.inicia(plat::Paisagem));
        linhasPagina = medida.linhasPorPagina();
    }
    EXPECT_EQ(linhasPagina - cabecalho - n, 8) << linhasPagina << " " << cabecalho << " " << n;
    EXPECT_FALSE(antes.contains(S("=== PÁGINA 2 ===")));
    EXPECT_EQ(antes.filter(S("DISPONÍVEL CONSUMO")).size(), 1);
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join(S("\n")).toStdString();
}

TEST(TelasEstoque, SubstitutosDoItem)
{
    PlantaEstoque p;
    MensagensGravadas msgs;
    p.Item("S1", "Substituto um", "PC");
    p.Item("S2", "Substituto dois", "KG");
    p.b.insere(S("ENGASUBS"), {{S("ASUBS_COD_ITEM"), S("P")}, {S("ASUBS_COD_ITEM_SUB"), S("S2")}, {S("ASUBS_FATOR"), 1234.5}});
    p.b.insere(S("ENGASUBS"), {{S("ASUBS_COD_ITEM"), S("P")}, {S("ASUBS_COD_ITEM_SUB"), S("S1")}, {S("ASUBS_FATOR"), 0.25}});
    p.b.insere(S("ENGASUBS"), {{S("ASUBS_COD_ITEM"), S("P")}, {S("ASUBS_COD_ITEM_SUB"), S("S9")}, {S("ASUBS_FATOR"), 2.0}});
    frmConMPSSub f(p.c);
    f.defineItem(S("P"), S("Produto acabado"), S("frmMovMPSAdv"));
    f.show();
    f.cmdLimpar_Click();
    EXPECT_GOLDEN("substitutos", TextoGrade(*f.grdconsulta()));
    f.grdconsulta_Click(f.colunaDe(S("FATOR")));
    EXPECT_EQ(Coluna(f, "FATOR"), S("0,2500000,1.234,5000000"));
    {
        Impressao imp(p.b.pasta() + S("/substitutos.pdf"));
        RelatoriosGravados rel;
        f.cmdImprimir_Click();
        EXPECT_GOLDEN("substitutos_relatorio", rel.ultimo());
    }
    // Esc does not close this list.
    QTest::keyClick(f.grdconsulta(), Qt::Key_Escape);
    Processa();
    EXPECT_TRUE(f.isVisible());
    f.defineItem(S("Q"), S("Outro produto"));
    f.cmdLimpar_Click();
    EXPECT_EQ(f.celula(1, S("SUBSTITUTO")), S("Sem movimento"));
    EXPECT_FALSE(f.cmdImprimir()->isEnabled());
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join(S("\n")).toStdString();
}

TEST(TelasEstoque, BotoesDoPopUpDa136)
{
    PlantaEstoque p;
    MensagensGravadas msgs;
    CatalogoForms catalogo;
    catalogo.registra(S("frmConMPSPV"), [](Contexto& c) { return new frmConMPSPV(c); });
    catalogo.registra(S("frmTabConPi"), [](Contexto& c) { return new frmTabConPi(c); });
    catalogo.registra(S("frmConMPSEst"), [](Contexto& c) { return new frmConMPSEst(c); });
    catalogo.registra(S("frmConMPSSub"), [](Contexto& c) { return new frmConMPSSub(c); });
    FormBase analise(p.c, S("frmMovMPSAdv"), S("Análise"));
    for (const char* botao : {"cmdConsultaPV", "cmdParamEstq", "cmdEstqLoc", "cmdConsultaSub"}) {
        auto* pop = new frmGridSel(p.c, *MembroSelecaoDe(S("frmGridSel5")), &analise,
                                   ItemSelecao{Pad(S("P"), 16), S("Produto acabado"), S("10032030")}, &catalogo);
        QPushButton* b = pop->botao(S(botao));
        ASSERT_TRUE(b && b->isEnabled()) << botao;
        b->click();
        QPointer<FormBase> detalhe = pop->detalhe();
        ASSERT_TRUE(detalhe) << botao;
        EXPECT_FALSE(analise.isEnabled()) << botao;
        EXPECT_EQ(detalhe->findChild<QLineEdit*>(S("txtProduto"))->text(), Pad(S("P"), 16)) << botao;
        detalhe->fecha();
        Processa();
        EXPECT_TRUE(analise.isEnabled()) << botao;
    }
}
