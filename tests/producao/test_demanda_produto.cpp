// The projection of one product's balance under the master plan's demand: the rows of the
// database's per-date view, past and today's negatives ignored, the first future negative kept
// (a later one does not replace it), an undated row never the shortage, rows after the limit
// left out, a null movement counting 0, and the totals row.

#include "producao/PlantaOP.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/quadro/Grade.h"
#include "common/quadro/Menu.h"
#include "common/formas/frmGridSel.h"
#include "mps/producao/DemandaProduto.h"
#include "mps/producao/GeracaoOP.h"
#include "mps/producao/frmMovMPSAdd.h"
#include "mps/producao/frmMovMPSOpExp.h"
#include "platform/Impressora.h"
#include "support/Golden.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace qor;
using namespace qor::teste;
namespace D = qor::DemandaProduto;

namespace {

QString Ymd(const QDate& d) { return d.toString(S("yyyyMMdd")); }

// An open delivery of the master plan at its planned date (contractual dates kept apart).
void Entrega(PlantaOP& p, const char* item, const QString& data, double qtd, int n)
{
    if (p.b.conta(S("VNDAMSVN"), S("AMSVN_PRODUTO = ") + SqlTexto(S(item))) == 0)
        p.b.insere(S("VNDAMSVN"), {{S("AMSVN_EMPRESA"), S("01")}, {S("AMSVN_UNIDADE"), S("UN01")},
                                   {S("AMSVN_APLICACAO"), S("ESTOQUE")}, {S("AMSVN_PRODUTO"), S(item)}, {S("AMSVN_REV"), S("01")}});
    p.b.insere(S("VNDAMSET"), {{S("AMSET_EMPRESA"), S("01")}, {S("AMSET_UNIDADE"), S("UN01")}, {S("AMSET_APLICACAO"), S("ESTOQUE")},
                               {S("AMSET_PRODUTO"), S(item)}, {S("AMSET_REV"), S("01")},
                               {S("AMSET_ENTRE_CONT"), QString(S("2031010") + QString::number(n))}, {S("AMSET_PRIORIDADE"), S("1")},
                               {S("AMSET_ENTREG_PREV"), data}, {S("AMSET_QTD_ENC"), qtd}, {S("AMSET_QTD_ENTREGUE"), 0.0},
                               {S("AMSET_FLAGS"), S("A")}});
}

void Estoque(PlantaOP& p, const char* item, const QVariant& qtd)
{
    p.b.insere(S("ADMAESTQ"), {{S("AESTQ_EMPRESA"), S("01")}, {S("AESTQ_UNIDADE"), S("UN01")}, {S("AESTQ_COD_ITEM"), S(item)},
                               {S("AESTQ_LOCALIZACAO"), S("L1")}, {S("AESTQ_QTD_ESTOQUE"), qtd}});
}

void OrdemAberta(PlantaOP& p, const char* item, const QString& necessidade, double qtd)
{
    p.b.insere(S("CPRAOPSF"), {{S("AOPSF_EMPRESA"), S("01")}, {S("AOPSF_UNIDADE"), S("UN01")}, {S("AOPSF_NUM_OP"), S("0000000001")},
                               {S("AOPSF_COD_ITEM"), S(item)}, {S("AOPSF_DATA_INI"), necessidade},
                               {S("AOPSF_DATA_NEC"), necessidade}, {S("AOPSF_QTD_FABRICAR"), qtd}, {S("AOPSF_QTD_FABRICAD"), 0.0},
                               {S("AOPSF_DATA_ENC"), S("00000000")}, {S("AOPSF_DATA_TER"), S("00000000")}});
}

} // namespace

TEST(DemandaProduto, PrimeiraFaltaFuturaETotais)
{
    PlantaOP p;
    p.b.insere(S("GRLALOCA"), {{S("ALOCA_EMPRESA"), S("01")}, {S("ALOCA_UNIDADE"), S("UN01")}, {S("ALOCA_LOCALIZACAO"), S("L1")},
                               {S("ALOCA_STATUS"), S("A")}, {S("ALOCA_BLOQUEIO_MRP"), S("N")}});
    const QDate h = p.hoje;
    Entrega(p, "P", S("00000000"), 5, 1);
    Entrega(p, "P", Ymd(h.addDays(-2)), 100, 2);
    Estoque(p, "P", 50.0);
    OrdemAberta(p, "P", Ymd(h.addDays(3)), 70);
    Entrega(p, "P", Ymd(h.addDays(5)), 30, 3);
    Entrega(p, "P", Ymd(h.addDays(8)), 20, 4);
    Entrega(p, "P", Ymd(h.addDays(40)), 500, 5); // after the limit

    const D::Projecao r = D::Projeta(p.c, S("P"), Ymd(h.addDays(20)));
    struct Esperada {
        QString data;
        double anterior, pmv, disponivel, producao, final;
    };
    const Esperada esperadas[] = {
        {S("00000000"), 0, 5, 0, 0, -5},         {Ymd(h.addDays(-2)), -5, 100, 0, 0, -105},
        {Ymd(h), -105, 0, 50, 0, -55},           {Ymd(h.addDays(3)), -55, 0, 0, 70, 15},
        {Ymd(h.addDays(5)), 15, 30, 0, 0, -15},  {Ymd(h.addDays(8)), -15, 20, 0, 0, -35},
    };
    ASSERT_EQ(r.linhas.size(), std::size(esperadas));
    for (int i = 0; i < r.linhas.size(); ++i) {
        const D::LinhaDemanda& l = r.linhas[i];
        const Esperada& e = esperadas[i];
        EXPECT_EQ(l.data, e.data) << i;
        EXPECT_DOUBLE_EQ(l.anterior, e.anterior) << i;
        EXPECT_DOUBLE_EQ(l.pmv, e.pmv) << i;
        EXPECT_DOUBLE_EQ(l.disponivel, e.disponivel) << i;
        EXPECT_DOUBLE_EQ(l.producao, e.producao) << i;
        EXPECT_DOUBLE_EQ(l.final, e.final) << i;
    }
    // The rows are the database's per-date view of the product (a null carried balance as 0).
    auto v = p.b.bd().consulta(S("SELECT DATA, SALDO_ANTERIOR, DEMANDAPMV, DISPONIVEL, COMPRAS, PROD_PREV, RESERVA_OP"
                                 " FROM VIEWMPSDEMDVITS WHERE COD_ITEM = 'P' AND EMPRESA = '01' AND UNIDADE = 'UN01'"
                                 " AND DATA <= ") + SqlTexto(Ymd(h.addDays(20))) + S(" ORDER BY DATA"));
    for (const D::LinhaDemanda& l : r.linhas) {
        ASSERT_FALSE(v.eof()) << l.data.toStdString();
        EXPECT_EQ(v.texto(0).trimmed(), l.data);
        const double doBanco[] = {v.campo(1).toDouble(), v.campo(2).toDouble(), v.campo(3).toDouble(),
                                  v.campo(4).toDouble(), v.campo(5).toDouble(), v.campo(6).toDouble()};
        const double lidos[] = {l.anterior, l.pmv, l.disponivel, l.compras, l.producao, l.reserva};
        for (int i = 0; i < 6; ++i)
            EXPECT_DOUBLE_EQ(lidos[i], doBanco[i]) << l.data.toStdString() << " " << i;
        v.proximo();
    }
    EXPECT_TRUE(v.eof());
    // The undated row, yesterday's and today's negatives are not shortages; the fifth day's is,
    // and the eighth day's deeper one does not replace it.
    EXPECT_EQ(r.falta, 4);
    EXPECT_EQ(r.dataFalta(), Ymd(h.addDays(5)));
    EXPECT_DOUBLE_EQ(r.quantidadeFalta, 15);
    EXPECT_DOUBLE_EQ(r.total.pmv, 155);
    EXPECT_DOUBLE_EQ(r.total.disponivel, 50);
    EXPECT_DOUBLE_EQ(r.total.producao, 70);
    EXPECT_DOUBLE_EQ(r.total.final, -35);

    // Nothing up to a limit before every row but the undated one; nothing for another product.
    EXPECT_EQ(D::Projeta(p.c, S("P"), S("00000000")).linhas.size(), 1);
    const D::Projecao nada = D::Projeta(p.c, S("M"), Ymd(h.addDays(20)));
    EXPECT_TRUE(nada.linhas.isEmpty());
    EXPECT_EQ(nada.falta, -1);

    // A stock row without a quantity counts 0: its date carries the balance unchanged.
    Estoque(p, "M", QVariant());
    Entrega(p, "M", Ymd(h.addDays(2)), 10, 6);
    const D::Projecao m = D::Projeta(p.c, S("M"), Ymd(h.addDays(20)));
    ASSERT_EQ(m.linhas.size(), 2);
    EXPECT_DOUBLE_EQ(m.linhas[0].final, 0);
    EXPECT_DOUBLE_EQ(m.linhas[1].final, -10);
    EXPECT_EQ(m.dataFalta(), Ymd(h.addDays(2)));
}

TEST(DemandaProduto, RegrasDeLoteSobreAFalta)
{
    struct Caso {
        double falta, economico, multiplo, maximo, esperada;
    };
    const Caso casos[] = {
        {30, 100, 0, 0, 100}, {70, 0, 40, 0, 80}, {30, 0, 40, 0, 40}, {70, 0, 40, 60, 60},
        {80, 0, 40, 0, 80},   {30, 0, 0, 0, 30},  {130, 100, 50, 0, 150},
    };
    for (const Caso& k : casos)
        EXPECT_DOUBLE_EQ(D::AplicaLotes(k.falta, k.economico, k.multiplo, k.maximo), k.esperada)
            << k.falta << " " << k.economico << " " << k.multiplo << " " << k.maximo;
}

TEST(DemandaProduto, PassosAteNaoHaverFaltaFutura)
{
    PlantaOP p;
    const QDate h = p.hoje;
    const auto dia = [&](int n) { return DataSql(p.DiaUtil(n)); };
    Entrega(p, "P", dia(5), 30, 1);
    Entrega(p, "P", dia(12), 150, 2);
    D::PedidoPassos pedido{Pad(S("P"), 16), S("01"), Pad(S("ESTOQUE"), 15), Ymd(h.addDays(30)), 100, 50, 0, false};

    // Each pass covers the first shortage with the lot rules (30 -> 100, then 80 -> 100).
    const D::PassosGeracao r = D::GeraAteCobrir(p.c, pedido);
    EXPECT_EQ(r.passos, 2);
    EXPECT_TRUE(r.dataEmFalta.isEmpty());
    EXPECT_FALSE(r.interrompida);
    const QString produto = S("AOPSF_COD_ITEM = ") + SqlTexto(Pad(S("P"), 16));
    EXPECT_EQ(p.b.conta(S("CPRAOPSF"), produto), 2);
    EXPECT_EQ(p.b.valor(S("SELECT SUM(AOPSF_QTD_FABRICAR) FROM CPRAOPSF WHERE ") + produto).toDouble(), 200);
    EXPECT_EQ(p.b.conta(S("CPRAOPSF"), produto + S(" AND AOPSF_DATA_NEC = ") + SqlTexto(dia(5))), 1);
    EXPECT_EQ(p.b.conta(S("CPRAOPSF"), produto + S(" AND AOPSF_DATA_NEC = ") + SqlTexto(dia(12))), 1);
    EXPECT_EQ(D::Projeta(p.c, S("P"), pedido.limite).falta, -1);
    // Each pass stamped its own run.
    EXPECT_EQ(p.b.valor(S("SELECT COUNT(DISTINCT OPORIGEM) FROM GERAOPMPS WHERE PRODUTO = ") + SqlTexto(Pad(S("P"), 16))).toInt(), 2);

    // No shortage left: nothing more is written.
    const int ordens = p.b.conta(S("CPRAOPSF"));
    EXPECT_EQ(D::GeraAteCobrir(p.c, pedido).passos, 0);
    EXPECT_EQ(p.b.conta(S("CPRAOPSF")), ordens);

    // A pass whose orders fail stops the passes and names the date still short.
    Entrega(p, "P", dia(20), 40, 3);
    p.b.recusa(S("sem_ordens"), S("CPRAOPSF"), S("INSERT"));
    const D::PassosGeracao falha = D::GeraAteCobrir(p.c, pedido);
    EXPECT_EQ(falha.passos, 1);
    EXPECT_TRUE(falha.interrompida);
    EXPECT_EQ(falha.dataEmFalta, dia(20));
    EXPECT_EQ(p.b.conta(S("CPRAOPSF")), ordens);
}

// An order whose operations run past its cycle has its need date moved later by the
// rescheduling: its production lands after the shortage it was made for, which stays as it
// was. The passes stop after that one and the planner is told the date still short.
TEST(DemandaProduto, PassoQueNaoCobreAFaltaParaEAvisa)
{
    PlantaOP p;
    MensagensGravadas msgs;
    // P's routing: one hour a piece, so the economic lot of 100 takes about four days.
    p.b.insere(S("ENGAIREF"), {{S("AIREF_COD_ITEM"), S("P")}, {S("AIREF_REV_ITEM"), S("01")}, {S("AIREF_REV_FO"), S("01")}});
    p.b.insere(S("ENGAFORV"), {{S("AFORV_PRODUTO"), S("P")}, {S("AFORV_RV"), S("01")}, {S("AFORV_RV_FO"), S("01")}});
    p.b.insere(S("ENGAFOSC"), {{S("AFOSC_COD_ITEM"), S("P")}, {S("AFOSC_REV_ITEM"), S("01")}, {S("AFOSC_REV_FO"), S("01")},
                               {S("AFOSC_OPERACAO"), S("0010")}, {S("AFOSC_PRIO_SCT"), S("00")},
                               {S("AFOSC_SUBCENTRO"), S("MONTAGEM")}, {S("AFOSC_PREPARACAO"), 0.0},
                               {S("AFOSC_EXECUCAO"), 1.0}, {S("AFOSC_LT_PRODUCAO"), 1.0}, {S("AFOSC_QUANTIDADE"), 1.0}});
    const QString falta = DataSql(p.DiaUtil(10));
    Entrega(p, "P", falta, 30, 1);

    frmMovMPSAdd f(p.c);
    f.defineProduto(S("P"), S("Item P"), p.DiaUtil(30));
    f.show();
    f.cmdLimpar_Click();
    ASSERT_EQ(f.projecao().dataFalta(), falta);
    f.txtAplicacao->setText(S("ESTOQUE"));
    f.cmdGeraOP_Click();

    const QString produto = S("AOPSF_COD_ITEM = ") + SqlTexto(Pad(S("P"), 16));
    ASSERT_EQ(p.b.conta(S("CPRAOPSF"), produto), 1);
    EXPECT_GT(p.b.valor(S("SELECT AOPSF_DATA_NEC FROM CPRAOPSF WHERE ") + produto).toString(), falta);
    EXPECT_EQ(msgs.textos().last(), kMsgFaltaNaoCoberta.arg(DataBarras(falta)));
    EXPECT_EQ(f.projecao().dataFalta(), falta);
}

TEST(DemandaProduto, TelaProjetaImprimeEGeraAteCobrir)
{
    PlantaOP p;
    MensagensGravadas msgs;
    // Fixed dates: the golden files do not move with the clock (all after today).
    Entrega(p, "P", S("20291010"), 30, 1);
    Entrega(p, "P", S("20291020"), 150, 2);
    CatalogoForms catalogo;
    catalogo.registra(S("frmMovMPSAdd"), [](Contexto& c) { return new frmMovMPSAdd(c); });
    FormBase analise(p.c, S("frmMovMPSAdv"), S("Análise"));
    auto* pop = new frmGridSel(p.c, *MembroSelecaoDe(S("frmGridSel5")), &analise,
                               ItemSelecao{Pad(S("P"), 16), S("Item P"), S("31122029")}, &catalogo);
    QPushButton* botao = pop->botao(S("cmdAnaliseMSV"));
    ASSERT_TRUE(botao->isEnabled());
    botao->click();
    auto* f = qobject_cast<frmMovMPSAdd*>(pop->detalhe());
    ASSERT_NE(f, nullptr);
    f->show();
    f->cmdLimpar_Click();
    EXPECT_GOLDEN("demanda_produto", TextoGrade(*f->grdconsulta()));
    EXPECT_TRUE(f->cmdGeraOP->isEnabled() && f->cmdImprimir()->isEnabled());

    const auto anterior = plat::defineRespondedorImpressao([&](plat::EscolhaImpressao& e) {
        e.orientacao = plat::Paisagem;
        e.arquivoPdf = p.b.pasta() + S("/demanda.pdf");
        return true;
    });
    {
        RelatoriosGravados rel;
        f->cmdImprimir_Click();
        EXPECT_GOLDEN("demanda_produto_relatorio", rel.ultimo());
    }
    plat::defineRespondedorImpressao(anterior);

    // A blank application is refused and nothing is written.
    f->cmdGeraOP_Click();
    EXPECT_EQ(msgs.textos().last(), kMsgAplicacaoBranco);
    EXPECT_EQ(p.b.conta(S("CPRAOPSF")), 0);
    // Another user generating the product refuses it too.
    p.b.insere(S("GERAOPMPS"), {{S("CODIGOEMP"), S("01")}, {S("CODIGOUNIDADE"), S("UN01")}, {S("PRODUTO"), S("P")},
                                {S("CODIGOITEM"), S("P")}, {S("OP"), S(" ")}, {S("DATAATUAL"), S("00000000")},
                                {S("CODIGOMATRICULA"), S("OUTRO")}});
    f->txtAplicacao->setText(S("ESTOQUE"));
    f->cmdGeraOP_Click();
    EXPECT_EQ(msgs.textos().last(), GeracaoOP::kMsgProdutoEmUso);
    EXPECT_EQ(p.b.conta(S("CPRAOPSF")), 0);
    p.b.bd().executa(S("DELETE FROM GERAOPMPS"));

    // Two passes cover both shortages; the projection shows them covered.
    const int caixas = static_cast<int>(msgs.caixas().size());
    f->cmdGeraOP_Click();
    EXPECT_EQ(msgs.caixas().size(), caixas) << msgs.textos().join(S("\n")).toStdString();
    EXPECT_EQ(p.b.conta(S("CPRAOPSF"), S("AOPSF_COD_ITEM = ") + SqlTexto(Pad(S("P"), 16))), 2);
    EXPECT_EQ(f->projecao().falta, -1);
    EXPECT_FALSE(f->cmdGeraOP->isEnabled());
    // With no future shortage Enter in the application says why and goes to "&Voltar".
    QTest::keyClick(f->txtAplicacao, Qt::Key_Return);
    EXPECT_EQ(msgs.textos().last(), kMsgSoFaltaFutura);
    EXPECT_EQ(f->focusWidget(), f->cmdFim());

    f->fecha();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(analise.isEnabled());

    // A product that may not get orders: refused, and the generation stays off.
    Entrega(p, "R", S("20291010"), 30, 3);
    frmMovMPSAdd r(p.c);
    r.defineProduto(S("R"), S("Item R"), S("31122029"));
    r.show();
    r.cmdLimpar_Click();
    ASSERT_TRUE(r.cmdGeraOP->isEnabled());
    r.txtAplicacao->setText(S("ESTOQUE"));
    r.cmdGeraOP_Click();
    EXPECT_EQ(msgs.textos().last(), kMsgItemSemOPAnalise);
    EXPECT_TRUE(kMsgItemSemOPAnalise.startsWith(S("Item não permite cadastramento de Ordem de Produção.  \rVerifique: \r")));
    EXPECT_FALSE(r.cmdGeraOP->isEnabled());
    EXPECT_EQ(p.b.conta(S("CPRAOPSF"), S("AOPSF_COD_ITEM = ") + SqlTexto(Pad(S("R"), 16))), 0);
}
