// Updating MSV deliveries from shipped invoices (menu 1.3.2.4): the window of each delivery,
// the groups that are never updated, what "&Atualizar" writes in both layouts (many groups at once
// as one group at a time), and the report.

#include "PlantaMSV.h"

#include "common/base/Datas.h"
#include "common/quadro/Grade.h"
#include "mps/msv/CamposMSV.h"
#include "mps/msv/ConsultasEncerramento.h"
#include "mps/msv/frmMovMPSCda.h"
#include "platform/Impressora.h"
#include "support/Golden.h"
#include "support/OutroPrograma.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace qor;
using namespace qor::teste;
using namespace qor::ModMSV;

namespace {

struct PlantaExpedicao : PlantaMSV {
    int notas = 0;
    // A delivery planned on `prevista` (contractual the same day).
    void Prevista(const QString& aplicacao, const QString& produto, const QString& prevista, double enc,
                  const QString& status = S(" "), const QString& prio = S("9"), double entregue = 0)
    {
        Entrega(aplicacao, produto, produto == S("PROD-A") ? S("01") : S("02"), prevista, prio, enc, status, S(" "),
                S("0000000000"), entregue);
    }
    // A shipment: an outgoing invoice line and its stock movement (negative quantity).
    void Expede(const QString& aplicacao, const QString& produto, const QString& data, double qtd,
                const QString& tipo = S("S"))
    {
        const QString num = QString::number(++notas).rightJustified(10, QLatin1Char('0'));
        banco.insere(S("VNDANFLN"), {{S("ANFLN_EMPRESA"), S("01")}, {S("ANFLN_UNIDADE"), S("UN01")},
                                     {S("ANFLN_TIPO_NOTA"), tipo}, {S("ANFLN_NUM_NOTA"), num},
                                     {S("ANFLN_LINHA_NOTA"), S("001")}, {S("ANFLN_PRODUTO"), produto},
                                     {S("ANFLN_APLICACAO"), aplicacao}});
        banco.insere(S("VNDANFTR"), {{S("ANFTR_EMPRESA"), S("01")}, {S("ANFTR_UNIDADE"), S("UN01")},
                                     {S("ANFTR_TIPO_NOTA"), tipo}, {S("ANFTR_NUM_NOTA"), num},
                                     {S("ANFTR_LINHA_NOTA"), S("001")}, {S("ANFTR_COD_ITEM"), produto},
                                     {S("ANFTR_DATA"), data}, {S("ANFTR_QTD_ESTOQUE"), -qtd}});
    }
    QString Estado(const QString& aplicacao, const QString& produto, const QString& prevista, const QString& prio = S("9"))
    {
        auto rs = c.bd().consulta(S("SELECT AMSET_FLAGS, AMSET_QTD_ENTREGUE FROM VNDAMSET WHERE AMSET_APLICACAO = '") +
                                  aplicacao + S("' AND AMSET_PRODUTO = '") + produto + S("' AND AMSET_ENTREG_PREV = '") +
                                  prevista + S("' AND AMSET_PRIORIDADE = '") + prio + S("'"));
        return rs.eof() ? S("?") : rs.texto(0) + S(" ") + QString::number(rs.campo(1).toDouble());
    }
    // The plant of both layouts.
    void Carrega()
    {
        Prevista(S("ESTOQUE"), S("PROD-A"), S("20260305"), 100);          // earliest: after 1 March
        Prevista(S("ESTOQUE"), S("PROD-A"), S("20260310"), 40, S("R"));  // shipped in full
        Prevista(S("ESTOQUE"), S("PROD-A"), S("20260312"), 30, S("F"));  // finalised: bounds the next window
        Prevista(S("ESTOQUE"), S("PROD-A"), S("20260316"), 10, S("A"), S("9"), 2); // nothing in its window
        Prevista(S("ESTOQUE"), S("PROD-B"), S("20260306"), 5, S(" "), S("1")); // two deliveries of one date
        Prevista(S("ESTOQUE"), S("PROD-B"), S("20260306"), 5, S(" "), S("9"));
        Expede(S("ESTOQUE"), S("PROD-A"), S("20260301"), 7);   // the 1st of the month: not counted
        Expede(S("ESTOQUE"), S("PROD-A"), S("20260302"), 30);
        Expede(S("ESTOQUE"), S("PROD-A"), S("20260305"), 20);  // its own date: counted
        Expede(S("CLIENTE-X"), S("PROD-A"), S("20260304"), 10); // another application
        Expede(S("ESTOQUE"), S("PROD-A"), S("20260310"), 45);
        Expede(S("ESTOQUE"), S("PROD-A"), S("20260311"), 8);   // before the finalised date: next window bounded
        Expede(S("ESTOQUE"), S("PROD-A"), S("20260303"), 99, S("E")); // an incoming invoice
        Expede(S("ESTOQUE"), S("PROD-B"), S("20260306"), 10);
    }
};

void Filtros(frmMovMPSCda& f, bool porProduto)
{
    DefineDigitosData(f.txtEntregaFinal, S("31122030"));
    f.chkFirme->setChecked(porProduto);
}

} // namespace

TEST(ExpedicaoMSV, JanelasDasEntregas)
{
    PlantaExpedicao p;
    p.Carrega();
    const struct {
        QString aplicacao, prevista, inicio;
    } casos[] = {
        {{}, S("20260305"), S("20260301")},            // earliest: the 1st of its month
        {{}, S("20260310"), S("20260305")},            // the previous planned date
        {{}, S("20260316"), S("20260312")},            // a finalised delivery bounds it
        {S("ESTOQUE"), S("20260305"), S("20260301")},
    };
    for (const auto& k : casos)
        EXPECT_EQ(InicioJanela(p.c, k.aplicacao, S("PROD-A"), k.prevista), k.inicio) << k.prevista.toStdString();

    FiltroExpedicao f;
    f.entregaFinal = S("20301231");
    f.aplicacaoInicial = Pad(QString(), 15);
    f.aplicacaoFinal = S("ZZZZZZZZZZZZZZZ");
    f.produtoInicial = Pad(QString(), 16);
    f.produtoFinal = S("ZZZZZZZZZZZZZZZZ");
    for (bool porProduto : {true, false}) {
        f.porProduto = porProduto;
        QStringList r;
        LeGruposExpedicao(p.c, f, [&](const GrupoExpedicao& g) {
            r << g.produto.trimmed() + S(" ") + g.prevista + S(" n") + QString::number(g.entregas) + S(" ") +
                     QString::number(g.encomendado) + S("/") + QString::number(g.expedido);
        });
        // By product the shipment under CLIENTE-X counts for the 5 March delivery.
        EXPECT_EQ(r, (QStringList{porProduto ? S("PROD-A 20260305 n1 100/60") : S("PROD-A 20260305 n1 100/50"),
                                  S("PROD-A 20260310 n1 40/45"), S("PROD-A 20260316 n1 10/0"),
                                  S("PROD-B 20260306 n2 10/10")}))
            << porProduto;
    }
    // The set-based reads cut the same windows as the reads of one group at a time.
    p.Prevista(S("CLIENTE-X"), S("PROD-A"), S("20260308"), 9);
    p.Expede(S("CLIENTE-X"), S("PROD-A"), S("20260307"), 4);
    p.Expede(S("ESTOQUE"), S("PROD-B"), S("20260201"), 3);
    const auto texto = [](const GrupoExpedicao& g) -> QString {
        QString t = g.aplicacao.trimmed() + S("|") + g.produto.trimmed() + S("|") + g.prevista + S("|") + g.inicioJanela +
                    S("|") + QString::number(g.entregas) + S("|") + QString::number(g.encomendado) + S("|") +
                    QString::number(g.expedido);
        for (const Expedicao& e : g.expedicoes)
            t += S(" ") + e.data + S(":") + QString::number(e.quantidade) + S("/") + QString::number(e.acumulado);
        return t;
    };
    for (bool porProduto : {true, false}) {
        f.porProduto = porProduto;
        QStringList conjunto, porGrupo;
        LeGruposExpedicao(p.c, f, [&](const GrupoExpedicao& g) { conjunto << texto(g); });
        LeGruposExpedicaoPorGrupo(p.c, f, [&](const GrupoExpedicao& g) { porGrupo << texto(g); });
        EXPECT_EQ(conjunto, porGrupo) << porProduto;
        EXPECT_EQ(conjunto.size(), porProduto ? 5 : 5);
    }
    EXPECT_EQ(DecisaoExpedicao(1, 40, 40), ResultadoExpedicao::Encerrada);
    EXPECT_EQ(DecisaoExpedicao(1, 40, 39.5), ResultadoExpedicao::Atualizada);
    EXPECT_EQ(DecisaoExpedicao(1, 40, 0), ResultadoExpedicao::Ignorada);
    EXPECT_EQ(DecisaoExpedicao(2, 10, 10), ResultadoExpedicao::Ignorada);
}

TEST(ExpedicaoMSV, AtualizaPorProdutoGradeERelatorio)
{
    PlantaExpedicao p;
    p.c.gNomeEmpresa = S("Empresa Teste");
    p.Carrega();
    // Outside the application range, same product and date: reached by the product layout's update.
    p.Prevista(S("CLIENTE-X"), S("PROD-A"), S("20260310"), 12);
    MensagensGravadas msgs;
    frmMovMPSCda f(p.c);
    EXPECT_FALSE(f.cmdAtualiza->isEnabled());
    Filtros(f, true);
    f.txtAplicacaoInicial->setText(S("ESTOQUE"));
    f.txtAplicacaoFinal->setText(S("ESTOQUE"));
    f.cmdConsultar_Click();
    EXPECT_GOLDEN("expedicao_produto_grade", TextoGrade(*f.grdconsulta(), true));
    EXPECT_TRUE(f.cmdAtualiza->isEnabled() && f.cmdImprimir()->isEnabled());

    const auto anterior = plat::defineRespondedorImpressao([&](plat::EscolhaImpressao& e) {
        e.orientacao = plat::Paisagem;
        e.arquivoPdf = p.banco.pasta() + S("/expedicao.pdf");
        return true;
    });
    RelatoriosGravados relatorios;
    f.cmdImprimir_Click();
    plat::defineRespondedorImpressao(anterior);
    EXPECT_GOLDEN("expedicao_produto_relatorio", relatorios.ultimo());
    EXPECT_TRUE(f.cmdAtualiza->isEnabled());

    // The check box changed after the comparison changes nothing until the next one.
    f.chkFirme->setChecked(false);
    msgs.responde(plat::RespSim);
    f.cmdAtualiza_Click();
    EXPECT_EQ(p.Estado(S("ESTOQUE"), S("PROD-A"), S("20260305")), S("A 60"));
    EXPECT_EQ(p.Estado(S("ESTOQUE"), S("PROD-A"), S("20260310")), S("E 40"));
    EXPECT_EQ(p.Estado(S("CLIENTE-X"), S("PROD-A"), S("20260310")), S("E 12"));
    EXPECT_EQ(p.Estado(S("ESTOQUE"), S("PROD-A"), S("20260316")), S("A 2"));
    EXPECT_EQ(p.Estado(S("ESTOQUE"), S("PROD-B"), S("20260306"), S("1")), S("  0"));
    EXPECT_EQ(p.Estado(S("ESTOQUE"), S("PROD-B"), S("20260306")), S("  0"));
    EXPECT_EQ(msgs.caixas().last().texto, S("Entregas encerradas:1. Entregas atualizadas:1."));

    // Nothing to record (a two-delivery group only): the counts show as nothing.
    f.chkFirme->setChecked(true);
    f.txtProdutoInicial->setText(S("PROD-B"));
    f.cmdConsultar_Click();
    msgs.responde(plat::RespSim);
    f.cmdAtualiza_Click();
    EXPECT_EQ(msgs.caixas().last().texto, S("Entregas encerradas:. Entregas atualizadas:."));
}

TEST(ExpedicaoMSV, AtualizaPorAplicacao)
{
    PlantaExpedicao p;
    p.Carrega();
    MensagensGravadas msgs;
    frmMovMPSCda f(p.c);
    Filtros(f, false);
    f.cmdConsultar_Click();
    EXPECT_GOLDEN("expedicao_aplicacao_grade", TextoGrade(*f.grdconsulta()));
    msgs.responde(plat::RespSim);
    f.cmdAtualiza_Click();
    // The shipment under CLIENTE-X does not count for ESTOQUE: 50 of 100.
    EXPECT_EQ(p.Estado(S("ESTOQUE"), S("PROD-A"), S("20260305")), S("A 50"));
    EXPECT_EQ(p.Estado(S("ESTOQUE"), S("PROD-A"), S("20260310")), S("E 40"));
    EXPECT_TRUE(msgs.contem(S("Entregas encerradas:1. Entregas atualizadas:1.")));
}

TEST(ExpedicaoMSV, ChecagensDosFiltros)
{
    PlantaExpedicao p;
    MensagensGravadas msgs;
    frmMovMPSCda f(p.c);
    // A blank final date is today; an earlier one is refused.
    f.cmdConsultar_Click();
    EXPECT_EQ(DigitosData(f.txtEntregaFinal), DataServidor(p.c).toString(S("ddMMyyyy")));
    EXPECT_EQ(f.celula(2, S("Produto")), S("Sem movimento"));
    EXPECT_FALSE(f.cmdAtualiza->isEnabled() || f.cmdImprimir()->isEnabled());
    DefineDigitosData(f.txtEntregaFinal, S("01012020"));
    f.txtAplicacaoInicial->setText(S("Z"));
    f.txtAplicacaoFinal->setText(S("A"));
    f.cmdConsultar_Click();
    DefineDigitosData(f.txtEntregaFinal, S("31122030"));
    f.cmdConsultar_Click();
    f.txtAplicacaoInicial->clear();
    f.txtProdutoInicial->setText(S("Z"));
    f.txtProdutoFinal->setText(S("A"));
    f.cmdConsultar_Click();
    EXPECT_EQ(msgs.textos(), (QStringList{kMsgDataFinalMenor,
                                          S("O Código da Aplicação inicial deverá ser menor ou igual a final. Verifique e corrija"),
                                          S("Produto inicial deve ser menor ou igual a final.")}));
    // Padded ranges.
    EXPECT_EQ(f.txtProdutoFinal->text(), S("A               "));
    // "&Limpar" sets the filters back but leaves the layout as chosen.
    f.chkFirme->setChecked(false);
    f.cmdLimpar_Click();
    EXPECT_EQ(f.txtProdutoFinal->text(), S("ZZZZZZZZZZZZZZZZ"));
    EXPECT_FALSE(f.chkFirme->isChecked());
}

TEST(ExpedicaoMSV, MuitosGruposGravamOQueCadaUmGravaria)
{
    // Enough products with a delivery of 40 planned on the 10th (a finalised one among them) for
    // two units, and one with two deliveries that day: groups shipped in full, in part, not at
    // all, and the two-delivery group; the first six products have a second delivery on the
    // 17th, so that one statement meets a product on two dates. A group listed twice (the
    // second time shipped in full) and one with an application among groups without each start
    // a unit of their own. The units against one transaction per group.
    const int n = 3 * kGruposPorUnidade / 2 + 30;
    const int segundas = 6;
    PlantaExpedicao umAUm, juntos;
    QVector<GrupoExpedicao> grupos;
    for (PlantaExpedicao* p : {&umAUm, &juntos}) {
        plat::Transacao t(p->c.bd());
        p->Prevista(S("ESTOQUE"), S("PROD-A"), S("20260310"), 40);
        CopiaLinha(p->banco, S("VNDAMSVN"), S("AMSVN_PRODUTO = 'PROD-A'"), n,
                   {{S("AMSVN_PRODUTO"), S("'P' || ") + NumeroDeI(0, 4)}});
        CopiaLinha(p->banco, S("VNDAMSET"), S("AMSET_PRODUTO = 'PROD-A'"), n,
                   {{S("AMSET_PRODUTO"), S("'P' || ") + NumeroDeI(0, 4)}});
        CopiaLinha(p->banco, S("VNDAMSET"), S("AMSET_PRODUTO = 'PROD-A'"), segundas,
                   {{S("AMSET_PRODUTO"), S("'P' || ") + NumeroDeI(0, 4)}, {S("AMSET_ENTRE_CONT"), S("'20260317'")},
                    {S("AMSET_ENTREG_PREV"), S("'20260317'")}});
        p->banco.bd().executa(S("UPDATE VNDAMSET SET AMSET_FLAGS = 'F' WHERE AMSET_PRODUTO = 'P0007'"));
        p->Prevista(S("ESTOQUE"), S("PROD-B"), S("20260310"), 5, S(" "), S("1"));
        p->Prevista(S("ESTOQUE"), S("PROD-B"), S("20260310"), 5, S(" "), S("9"));
        t.confirma();
    }
    for (int i = 1; i <= n; ++i) {
        GrupoExpedicao g;
        g.produto = S("P") + QString::number(i).rightJustified(4, QLatin1Char('0'));
        g.prevista = S("20260310");
        g.entregas = 1;
        g.encomendado = 40;
        g.expedido = i % 3 == 0 ? 41 : i % 3 == 1 ? 12.5 + i / 100.0 : 0;
        grupos << g;
        if (i <= segundas) {
            g.prevista = S("20260317");
            g.expedido = i % 2 == 0 ? 40 : 7 + i;
            grupos << g;
        }
    }
    GrupoExpedicao dois;
    dois.produto = S("PROD-B");
    dois.prevista = S("20260310");
    dois.entregas = 2;
    dois.encomendado = 10;
    dois.expedido = 10;
    grupos.insert(60, dois);
    GrupoExpedicao outraVez = grupos[15];
    ASSERT_EQ(outraVez.produto, S("P0010"));
    outraVez.expedido = 41;
    grupos.insert(30, outraVez);
    GrupoExpedicao comAplicacao = grupos[16];
    ASSERT_EQ(comAplicacao.produto, S("P0011"));
    comAplicacao.aplicacao = S("ESTOQUE");
    comAplicacao.expedido = 40;
    grupos.insert(40, comAplicacao);

    const auto estado = [](PlantaExpedicao& p) {
        QStringList r;
        for (auto rs = p.c.bd().consulta(S("SELECT AMSET_PRODUTO, AMSET_PRIORIDADE, AMSET_FLAGS, AMSET_QTD_ENTREGUE"
                                           " FROM VNDAMSET ORDER BY 1, 2, AMSET_ENTREG_PREV"));
             !rs.eof(); rs.proximo())
            r << rs.texto(0).trimmed() + S("|") + rs.texto(1) + S("|") + rs.texto(2) + S("|") +
                     QString::number(rs.campo(3).toDouble(), 'f', 3);
        return r;
    };
    const QStringList antes = estado(juntos);
    QVector<ResultadoExpedicao> sozinhos;
    {
        // Inside a transaction of the caller the groups go one at a time.
        plat::Transacao t(umAUm.c.bd());
        sozinhos = RegistraExpedicoes(umAUm.c, grupos);
        t.confirma();
    }
    const long long comandos = juntos.c.bd().comandosEnviados();
    const QVector<ResultadoExpedicao> r = RegistraExpedicoes(juntos.c, grupos);
    // A unit is a few statements whatever its size, not one or more per group.
    EXPECT_LE(juntos.c.bd().comandosEnviados() - comandos, 4 * 2);
    EXPECT_EQ(r, sozinhos);
    EXPECT_EQ(r.count(ResultadoExpedicao::Encerrada), n / 3 + segundas / 2 + 2);
    EXPECT_EQ(r.count(ResultadoExpedicao::Ignorada), n / 3 + 1);
    const QStringList depois = estado(juntos);
    EXPECT_NE(depois, antes);
    EXPECT_EQ(depois, estado(umAUm));
    // Shipped in part: the shipped quantity; in full: the ordered one; the finalised one untouched.
    EXPECT_EQ(juntos.Estado(S("ESTOQUE"), S("P0004"), S("20260310")), S("A 12.54"));
    EXPECT_EQ(juntos.Estado(S("ESTOQUE"), S("P0003"), S("20260310")), S("E 40"));
    EXPECT_EQ(juntos.Estado(S("ESTOQUE"), S("P0007"), S("20260310")), S("F 0"));
    // Listed twice: the second outcome over the first; under its application: closed.
    EXPECT_EQ(juntos.Estado(S("ESTOQUE"), S("P0010"), S("20260310")), S("E 40"));
    EXPECT_EQ(juntos.Estado(S("ESTOQUE"), S("P0011"), S("20260310")), S("E 40"));
    // A product on two dates: each date its own outcome and quantity.
    EXPECT_EQ(juntos.Estado(S("ESTOQUE"), S("P0001"), S("20260310")), S("A 12.51"));
    EXPECT_EQ(juntos.Estado(S("ESTOQUE"), S("P0001"), S("20260317")), S("A 8"));
    EXPECT_EQ(juntos.Estado(S("ESTOQUE"), S("P0002"), S("20260310")), S("  0"));
    EXPECT_EQ(juntos.Estado(S("ESTOQUE"), S("P0002"), S("20260317")), S("E 40"));
    EXPECT_EQ(juntos.Estado(S("ESTOQUE"), S("P0003"), S("20260317")), S("A 10"));
}
