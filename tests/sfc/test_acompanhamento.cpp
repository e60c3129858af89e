// The follow-up frame (kinds of filter field, status boxes, re-run switches, "&Limpar") and the
// production by material family (query, grids, sort, chart hand-over).

#include "support/Fixture.h"
#include "support/Golden.h"

#include "PlantaSfc.h"
#include "TelaTeste.h"
#include "common/base/TextoOps.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/Grade.h"
#include "sfc/acompanhamento/CamposAcompanhamento.h"
#include "sfc/acompanhamento/FormAcompanhamento.h"
#include "sfc/acompanhamento/ProducaoFamilia.h"
#include "sfc/acompanhamento/frmConPGraf.h"
#include "sfc/acompanhamento/frmMovSFCPoc.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace qor;
using namespace qor::sfc;
using namespace qor::teste;

namespace {

const QString N = kDataNula;

void Familia(BancoTeste& t, const QString& cod, const QString& desc)
{
    t.insere(QStringLiteral("GRLACOMC"), {{QStringLiteral("ACOMC_COD_COMC"), cod}, {QStringLiteral("ACOMC_DESCR_COMC"), desc}});
}

void Item(BancoTeste& t, const QString& cod, const QString& desc, const QString& fam)
{
    t.insere(QStringLiteral("ENGAITCD"), {{QStringLiteral("AITCD_COD_ITEM"), cod},
                                          {QStringLiteral("AITCD_DESCRICAO"), desc},
                                          {QStringLiteral("AITCD_COMMC_CODE"), fam}});
}

void Ordem(BancoTeste& t, const QString& op, const QString& item, double qtd, const QString& efet, const QString& ter,
           std::initializer_list<double> transferencias)
{
    t.insere(QStringLiteral("CPRAOPSF"), {{QStringLiteral("AOPSF_EMPRESA"), QStringLiteral("01")},
                                          {QStringLiteral("AOPSF_UNIDADE"), QStringLiteral("UN01")},
                                          {QStringLiteral("AOPSF_NUM_OP"), op},
                                          {QStringLiteral("AOPSF_COD_ITEM"), item},
                                          {QStringLiteral("AOPSF_QTD_FABRICAR"), qtd},
                                          {QStringLiteral("AOPSF_DATA_EFET"), efet},
                                          {QStringLiteral("AOPSF_DATA_TER"), ter},
                                          {QStringLiteral("AOPSF_DATA_INI"), QStringLiteral("20260105")},
                                          {QStringLiteral("AOPSF_DATA_NEC"), QStringLiteral("20260110")}});
    int n = 0;
    for (double q : transferencias)
        t.insere(QStringLiteral("CPRAOPTR"), {{QStringLiteral("AOPTR_EMPRESA"), QStringLiteral("01")},
                                              {QStringLiteral("AOPTR_UNIDADE"), QStringLiteral("UN01")},
                                              {QStringLiteral("AOPTR_NUM_OP"), op},
                                              {QStringLiteral("AOPTR_COD_ITEM"), item},
                                              {QStringLiteral("AOPTR_DATA"), QStringLiteral("2026011%1").arg(n++)},
                                              {QStringLiteral("AOPTR_QTD_ESTOQUE"), q}});
}

// F1: I1 open 100 without transfers, I1 in process 50 with transfers 30 and 0, I2 closed 40
// with 50 delivered; F2: I3 closed without effective date 10 with 10; F3: I4 in process
// planned 0 with 5 delivered.
void Planta(BancoTeste& t)
{
    Familia(t, QStringLiteral("F1"), QStringLiteral("Chapas"));
    Familia(t, QStringLiteral("F2"), QStringLiteral("Eixos"));
    Familia(t, QStringLiteral("F3"), QStringLiteral("Parafusos"));
    Item(t, QStringLiteral("I1"), QStringLiteral("Chapa fina"), QStringLiteral("F1"));
    Item(t, QStringLiteral("I2"), QStringLiteral("Chapa grossa"), QStringLiteral("F1"));
    Item(t, QStringLiteral("I3"), QStringLiteral("Eixo curto"), QStringLiteral("F2"));
    Item(t, QStringLiteral("I4"), QStringLiteral("Parafuso M8"), QStringLiteral("F3"));
    Ordem(t, QStringLiteral("0000000001"), QStringLiteral("I1"), 100, N, N, {});
    Ordem(t, QStringLiteral("0000000002"), QStringLiteral("I1"), 50, QStringLiteral("20260106"), N, {30, 0});
    Ordem(t, QStringLiteral("0000000003"), QStringLiteral("I2"), 40, QStringLiteral("20260101"), QStringLiteral("20260108"), {50});
    Ordem(t, QStringLiteral("0000000004"), QStringLiteral("I3"), 10, N, QStringLiteral("20260109"), {10});
    Ordem(t, QStringLiteral("0000000005"), QStringLiteral("I4"), 0, QStringLiteral("20260107"), N, {5});
}

FiltroProducaoFamilia Todos(bool detalhado)
{
    FiltroProducaoFamilia f;
    f.familiaFinal = QStringLiteral("ZZZZZZZZZZ");
    f.itemFinal = QStringLiteral("ZZZZZZZZZZZZZZZZ");
    f.detalhado = detalhado;
    return f;
}

QString Itens(const ResultadoProducao& r)
{
    QStringList l;
    for (const LinhaProducao& x : r.linhas)
        if (x.tipo == LinhaProducao::Item)
            l << x.item + QLatin1Char(':') + QString::number(x.prevista) + QLatin1Char('/') + QString::number(x.realizada);
    return l.join(QLatin1Char(' '));
}

// A follow-up form with one field of every kind.
class FormTodosCampos : public FormAcompanhamento {
public:
    explicit FormTodosCampos(Contexto& c) : FormAcompanhamento(c, QStringLiteral("frmTeste"), QStringLiteral("Teste"))
    {
        DefinicaoConsulta d;
        d.filtros = {data(QStringLiteral("txtDataIni"), QStringLiteral("Data"), QStringLiteral("d")),
                     data(QStringLiteral("txtDataFim"), {}, QStringLiteral("d"), QStringLiteral("txtDataIni")),
                     mes(QStringLiteral("txtMesIni"), QStringLiteral("Mês"), QStringLiteral("m"), {}, QStringLiteral("txtMesFim")),
                     mes(QStringLiteral("txtMesFim"), {}, QStringLiteral("m"), QStringLiteral("txtMesIni")),
                     semana(QStringLiteral("txtSemana"), QStringLiteral("Semana"), QStringLiteral("s"),
                            [](FormAcompanhamento&, const QString& s) { return s != QStringLiteral("532003"); }),
                     ano(QStringLiteral("txtAno"), QStringLiteral("Ano"), QStringLiteral("a")),
                     dias(QStringLiteral("txtDias"), QStringLiteral("Dias"), QStringLiteral("n"))};
        d.colunas = {ColunaConsulta::texto(QStringLiteral("X"), QStringLiteral("X"))};
        declaraAcompanhamento(std::move(d));
        adicionaStatus({true, true, false});
    }
};


} // namespace

TEST(ProducaoFamilia, PrevistaRealizadaPorFamiliaEItem)
{
    BancoTeste t;
    Planta(t);
    const ResultadoProducao fam = ProducaoFamilia(t.ctx(), Todos(false));
    QStringList linhas;
    for (const LinhaProducao& l : fam.linhas)
        linhas << l.familia + QLatin1Char('|') + l.descricao + QLatin1Char('|') + NumeroTela(l.prevista, 2) + QLatin1Char('|') +
                      NumeroTela(l.realizada, 2) + QLatin1Char('|') + TextoPercentual(l.prevista, l.realizada);
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("F1|Chapas|190,00|80,00|42,11 %"), QStringLiteral("F2|Eixos|10,00|10,00|100,00 %"),
                                   QStringLiteral("F3|Parafusos|0,00|5,00|0,00 %")}));
    EXPECT_DOUBLE_EQ(fam.prevista, 200);
    EXPECT_DOUBLE_EQ(fam.realizada, 95);
    const ResultadoProducao det = ProducaoFamilia(t.ctx(), Todos(true));
    QStringList tipos;
    double soma = 0;
    for (const LinhaProducao& l : det.linhas) {
        tipos << QString::number(l.tipo) + l.familia + l.item;
        if (l.tipo == LinhaProducao::Total)
            soma += l.prevista;
        // The descriptions of the joins are those of a look-up per row.
        if (l.tipo == LinhaProducao::Item) {
            EXPECT_EQ(l.descricao, t.valor(QStringLiteral("SELECT AITCD_DESCRICAO FROM ENGAITCD WHERE AITCD_COD_ITEM = '") + l.item +
                                           QStringLiteral("'")).toString().trimmed());
        }
    }
    for (const LinhaProducao& l : fam.linhas)
        EXPECT_EQ(l.descricao, t.valor(QStringLiteral("SELECT ACOMC_DESCR_COMC FROM GRLACOMC WHERE ACOMC_COD_COMC = '") +
                                       l.familia + QStringLiteral("'")).toString().trimmed());
    // Items, the family's "Total", an empty row between families, none after the last.
    EXPECT_EQ(tipos, (QStringList{QStringLiteral("1F1I1"), QStringLiteral("1F1I2"), QStringLiteral("2F1Total"), QStringLiteral("3"),
                                  QStringLiteral("1F2I3"), QStringLiteral("2F2Total"), QStringLiteral("3"),
                                  QStringLiteral("1F3I4"), QStringLiteral("2F3Total")}));
    EXPECT_DOUBLE_EQ(soma, det.prevista);
    EXPECT_DOUBLE_EQ(det.realizada, 95);
    EXPECT_EQ(Itens(det), QStringLiteral("I1:150/30 I2:40/50 I3:10/10 I4:0/5"));
}

TEST(ProducaoFamilia, StatusEEfetivacao)
{
    BancoTeste t;
    Planta(t);
    struct Caso {
        StatusOP s;
        const char* esperado;
    };
    for (const Caso& c : {Caso{{true, false, false}, "I1:100/0"}, Caso{{false, true, false}, "I1:50/30 I4:0/5"},
                          Caso{{false, false, true}, "I2:40/50 I3:10/10"}, Caso{{true, true, false}, "I1:150/30 I4:0/5"},
                          Caso{{true, false, true}, "I1:100/0 I2:40/50"}, Caso{{false, true, true}, "I1:50/30 I2:40/50 I4:0/5"},
                          Caso{{true, true, true}, "I1:150/30 I2:40/50 I3:10/10 I4:0/5"}}) {
        FiltroProducaoFamilia f = Todos(true);
        f.status = c.s;
        EXPECT_EQ(Itens(ProducaoFamilia(t.ctx(), f)), QString::fromLatin1(c.esperado))
            << c.s.abertas << c.s.emProcesso << c.s.encerradas;
    }
    // The effectivation range only with "Em Processo" or "Encerradas".
    FiltroProducaoFamilia f = Todos(true);
    f.efetivacaoInicial = f.efetivacaoFinal = QStringLiteral("20260106");
    f.status = {true, false, false};
    EXPECT_EQ(Itens(ProducaoFamilia(t.ctx(), f)), QStringLiteral("I1:100/0"));
    f.status = {true, true, false};
    EXPECT_EQ(Itens(ProducaoFamilia(t.ctx(), f)), QStringLiteral("I1:50/30"));
}

TEST(ProducaoFamilia, GraficoEntreguePorValores)
{
    BancoTeste t;
    Planta(t);
    const ResultadoProducao fam = ProducaoFamilia(t.ctx(), Todos(false));
    PedidoGrafico p = GraficoFamilias(fam, false);
    ASSERT_TRUE(p.grafico);
    EXPECT_EQ(p.grafico->linhas.size(), 3);
    EXPECT_DOUBLE_EQ(p.grafico->linhas[0].prevista, 190);
    EXPECT_EQ(p.grafico->linhas[0].percentual, QStringLiteral("42,11 %"));
    EXPECT_EQ(p.grafico->percentual, QStringLiteral("47,50 %"));
    const ResultadoProducao det = ProducaoFamilia(t.ctx(), Todos(true));
    p = GraficoItens(det, QStringLiteral("F1"));
    ASSERT_TRUE(p.grafico);
    EXPECT_EQ(p.grafico->titulo, QStringLiteral("Acompanhamento da Produção na Família F1 por Item"));
    EXPECT_EQ(p.grafico->linhas.size(), 2);
    EXPECT_DOUBLE_EQ(p.grafico->realizada, 80);
    // A family with one item refuses; the separator row does nothing.
    EXPECT_EQ(GraficoItens(det, QStringLiteral("F2")).mensagem, kMsgDadosGrafico);
    p = GraficoItens(det, QString());
    EXPECT_FALSE(p.grafico);
    EXPECT_TRUE(p.mensagem.isEmpty());
    // One family: refused in the family mode (two grid rows), nothing in the item mode (one "Total").
    FiltroProducaoFamilia uma = Todos(false);
    uma.familiaInicial = uma.familiaFinal = QStringLiteral("F2");
    EXPECT_EQ(GraficoFamilias(ProducaoFamilia(t.ctx(), uma), false).mensagem, kMsgDadosGrafico);
    uma.detalhado = true;
    p = GraficoFamilias(ProducaoFamilia(t.ctx(), uma), true);
    EXPECT_FALSE(p.grafico);
    EXPECT_TRUE(p.mensagem.isEmpty());
}

TEST(FormProducaoFamilia, GradesOrdenacaoReconsultaELimpar)
{
    BancoTeste t;
    Planta(t);
    frmMovSFCPoc f(t.ctx());
    f.cmdConsultar_Click();
    EXPECT_GOLDEN("producao_familia_grade", TextoGrade(*f.grdconsulta()));
    EXPECT_GOLDEN("producao_familia_totais", TextoGrade(*f.grdConsultaT()));
    EXPECT_TRUE(f.cmdGeraArq()->isEnabled());
    EXPECT_TRUE(f.cmdImprimir()->isEnabled());
    EXPECT_TRUE(f.cmdGrafPos()->isEnabled());
    // Each grid's hint in the hint line while it has the focus.
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    for (Grade* g : {f.grdConsultaT(), f.grdconsulta()}) {
        g->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(f.linhaDica()->text(), g == f.grdconsulta() ? QStringLiteral("Consultando informações conforme parâmetros "
                                                                                "solicitados, selecione a coluna para ordenação. "
                                                                                "F2-Copia seleção")
                                                               : QStringLiteral("F2-Copia seleção"));
    }
    // One switch for every column, flipped at each sort: "Família" right after opening sorts
    // descending; "Produção Prevista" then (switch on) numerically descending, then ascending.
    const auto ordena = [&f](const char* coluna) { Q_EMIT f.grdconsulta()->cliqueCabecalho(f.colunaDe(QString::fromLatin1(coluna))); };
    ordena("Familia");
    EXPECT_EQ(f.grdconsulta()->texto(1, 0), QStringLiteral("F3"));
    ordena("Prevista");
    EXPECT_EQ(f.grdconsulta()->texto(1, 0), QStringLiteral("F1"));
    EXPECT_EQ(f.grdconsulta()->texto(3, 0), QStringLiteral("F3"));
    ordena("Prevista");
    EXPECT_EQ(f.grdconsulta()->texto(1, 0), QStringLiteral("F3"));
    EXPECT_EQ(f.grdconsulta()->texto(2, 0), QStringLiteral("F2"));
    // "Detalhado por Item" with a result shown queries again by item.
    f.chkDetalhado()->click();
    EXPECT_GOLDEN("producao_familia_itens", TextoGrade(*f.grdconsulta()));
    // Unticking every status box: refused at the last, the result kept.
    MensagensGravadas m;
    f.chkTipoRec(0)->click();
    f.chkTipoRec(1)->click();
    const int linhas = f.grdconsulta()->linhas();
    f.chkTipoRec(2)->click();
    EXPECT_EQ(m.textos(), QStringList{kMsgUmStatusAcomp});
    EXPECT_EQ(f.grdconsulta()->linhas(), linhas);
    // "&Limpar" keeps the effectivation dates.
    DefineDigitosData(f.caixa(QStringLiteral("txtEfetivacaoInicial")), QStringLiteral("01012026"));
    f.caixa(QStringLiteral("txtFamiliaInicial"))->setText(QStringLiteral("F2"));
    f.cmdLimpar_Click();
    EXPECT_EQ(DigitosData(f.caixa(QStringLiteral("txtEfetivacaoInicial"))), QStringLiteral("01012026"));
    EXPECT_TRUE(f.caixa(QStringLiteral("txtFamiliaInicial"))->text().isEmpty());
    EXPECT_TRUE(f.chkTipoRec(0)->isChecked() && f.chkTipoRec(1)->isChecked() && f.chkTipoRec(2)->isChecked());
    EXPECT_FALSE(f.chkDetalhado()->isChecked());
    // Only "Abertas": the effectivation dates are emptied before the query.
    f.chkTipoRec(1)->setChecked(false);
    f.chkTipoRec(2)->setChecked(false);
    f.cmdConsultar_Click();
    EXPECT_TRUE(DigitosData(f.caixa(QStringLiteral("txtEfetivacaoInicial"))).isEmpty());
    EXPECT_EQ(f.grdConsultaT()->texto(1, f.colunaDe(QStringLiteral("Prevista"))), QStringLiteral("100,00"));
    // Nothing found: "Sem movimento" and a totals grid of zeros.
    f.caixa(QStringLiteral("txtFamiliaInicial"))->setText(QStringLiteral("X"));
    f.caixa(QStringLiteral("txtFamiliaFinal"))->setText(QStringLiteral("X"));
    f.cmdConsultar_Click();
    EXPECT_EQ(f.grdconsulta()->texto(1, 0), QStringLiteral("Sem movimento"));
    EXPECT_EQ(f.grdConsultaT()->texto(1, f.colunaDe(QStringLiteral("Percentual"))), QStringLiteral("0,00 %"));
    EXPECT_FALSE(f.cmdGeraArq()->isEnabled());
    // Without a result a switch only moves on: no query.
    f.chkDetalhado()->click();
    EXPECT_EQ(f.grdconsulta()->texto(1, 0), QStringLiteral("Sem movimento"));
}

TEST(FormProducaoFamilia, GraficoDuploCliqueERelatorio)
{
    BancoTeste t;
    Planta(t);
    frmMovSFCPoc f(t.ctx());
    f.cmdConsultar_Click();
    // The chart button hands the families over to the program's chart window.
    f.cmdGrafPos()->click();
    frmConPGraf* g = frmConPGraf::aberta();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->pedido().linhas.size(), 3);
    EXPECT_EQ(g->windowTitle(), QStringLiteral("Acompanhamento da Produção por Família de Materiais"));
    EXPECT_GOLDEN("producao_familia_relatorio", ImprimePdf(t, f));
    // By item: a double-click on a family's row charts its items; on the separator, nothing.
    f.chkDetalhado()->click();
    EXPECT_GOLDEN("producao_familia_relatorio_itens", ImprimePdf(t, f));
    Q_EMIT f.grdconsulta()->duploClique(1, 0);
    EXPECT_EQ(g->windowTitle(), QStringLiteral("Acompanhamento da Produção na Família F1 por Item"));
    EXPECT_TRUE(g->pedido().detalhado);
    MensagensGravadas m;
    Q_EMIT f.grdconsulta()->duploClique(4, 0);
    EXPECT_TRUE(m.textos().isEmpty());
    EXPECT_EQ(g->windowTitle(), QStringLiteral("Acompanhamento da Produção na Família F1 por Item"));
    g->fecha();
}

TEST(FormProducaoFamilia, FaixaInvertidaRecusadaNaCaixaFinal)
{
    BancoTeste t;
    frmMovSFCPoc f(t.ctx());
    const QString famIni = QStringLiteral("txtFamiliaInicial"), famFim = QStringLiteral("txtFamiliaFinal");
    const QString itemIni = QStringLiteral("txtCódigoItemInicial"), itemFim = QStringLiteral("txtCódigoItemFinal");
    struct Caso {
        QString famIni, famFim, itemIni, itemFim, mensagem, foco;
    };
    const Caso casos[] = {
        {"F2", "F1", "", "ZZZZZZZZZZZZZZZZ",
         "O código da família inicial deverá ser menor ou igual ao final. Verifique e corrija", famFim},
        {"", "ZZZZZZZZZZ", "B", "A'", "O código do Item inicial deverá ser menor ou igual ao final. Verifique e corrija",
         itemFim},
    };
    for (const Caso& k : casos) {
        f.caixa(famIni)->setText(k.famIni);
        f.caixa(famFim)->setText(k.famFim);
        f.caixa(itemIni)->setText(k.itemIni);
        f.caixa(itemFim)->setText(k.itemFim);
        MensagensGravadas m;
        f.cmdConsultar_Click();
        EXPECT_EQ(m.textos(), QStringList{k.mensagem});
        ASSERT_NE(f.focusWidget(), nullptr);
        EXPECT_EQ(f.focusWidget()->objectName(), k.foco);
        EXPECT_FALSE(f.grdconsulta()->isVisibleTo(&f));
    }
    // Both ends normalised before their order is checked: apostrophes blank, codes padded.
    EXPECT_EQ(f.caixa(itemFim)->text(), Pad(QStringLiteral("A "), kLargItem));
    EXPECT_EQ(f.caixa(famIni)->text(), Pad(QString(), kLargFamilia));
}

TEST(FormAcompanhamento, TiposDeCampo)
{
    BancoTeste t;
    FormTodosCampos f(t.ctx());
    struct Caso {
        const char* campo;
        const char* digitado;
        const char* mensagem; // empty: accepted
        const char* valor;    // the field afterwards
    };
    const QString invalida = kMsgDataInvalidaAcomp;
    for (const Caso& c : {Caso{"txtDataIni", "010203", "", "01/02/2003"}, Caso{"txtDataIni", "010289", "", "01/02/2089"},
                          Caso{"txtDataIni", "010290", "", "01/02/1990"}, Caso{"txtDataIni", "31022026", "Data inválida, formato incorreto.", "31/02/2026"},
                          Caso{"txtSemana", "0503", "", "05/2003"}, Caso{"txtSemana", "053", "Período inválido, informe número da semana e ano", "05/3"},
                          Caso{"txtSemana", "5303", "Período inválido, informe número da semana e ano", "53/2003"},
                          Caso{"txtAno", "03", "", "2003"}, Caso{"txtAno", "", "Ano inválido, deverá ser informado.", ""},
                          Caso{"txtDias", "-1", "Número de dias inválido, verifique e corrija", "-1"},
                          Caso{"txtDias", "dez", "Número de dias inválido, verifique e corrija", "dez"},
                          Caso{"txtDias", "12", "", "12"}, Caso{"txtDias", "2,5", "", "2,5"}}) {
        const QStringList m = Enter(f, QString::fromLatin1(c.campo), QString::fromUtf8(c.digitado));
        EXPECT_EQ(m, *c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList()) << c.campo << " " << c.digitado;
        EXPECT_EQ(f.caixa(QString::fromLatin1(c.campo))->text().trimmed(), QString::fromUtf8(c.valor)) << c.campo << " " << c.digitado;
    }
    // Month: the initial fills the final with the next month; a final before it is refused.
    EXPECT_TRUE(Enter(f, QStringLiteral("txtMesIni"), QStringLiteral("122003")).isEmpty());
    EXPECT_EQ(f.caixa(QStringLiteral("txtMesFim"))->text(), QStringLiteral("01/2004"));
    EXPECT_EQ(Enter(f, QStringLiteral("txtMesFim"), QStringLiteral("112003")), QStringList{kMsgPeriodoFinalMes});
    EXPECT_TRUE(Enter(f, QStringLiteral("txtMesFim"), QStringLiteral("122003")).isEmpty());
    EXPECT_EQ(Enter(f, QStringLiteral("txtMesIni"), QStringLiteral("132003")), QStringList{kMsgMesInvalido});
    // The final date: an invalid initial one is reported by the initial field; equal passes.
    f.caixa(QStringLiteral("txtDataIni"))->setText(QStringLiteral("32012026"));
    EXPECT_EQ(Enter(f, QStringLiteral("txtDataFim"), QStringLiteral("01022026")), QStringList{invalida});
    f.caixa(QStringLiteral("txtDataIni"))->setText(QStringLiteral("10012026"));
    EXPECT_EQ(Enter(f, QStringLiteral("txtDataFim"), QStringLiteral("09012026")), QStringList{kMsgDataFinalAcomp});
    EXPECT_TRUE(Enter(f, QStringLiteral("txtDataFim"), QStringLiteral("10012026")).isEmpty());
    // Six digits left by Tab widen the year without a message, even for an impossible date.
    QLineEdit* e = f.caixa(QStringLiteral("txtDataIni"));
    e->setText(QStringLiteral("310226"));
    QFocusEvent sai(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(e, &sai);
    EXPECT_EQ(e->text(), QStringLiteral("31/02/2026"));
    // No status ticked: refused.
    MensagensGravadas m;
    f.chkTipoRec(0)->click();
    f.chkTipoRec(1)->click();
    EXPECT_EQ(m.textos(), QStringList{kMsgUmStatusAcomp});
}

TEST(FormAcompanhamento, MesDaListaSoQuandoEscolhido)
{
    EXPECT_EQ(MesDaLista(QStringLiteral("2003/05")), QStringLiteral("052003"));
    EXPECT_TRUE(MesDaLista(QString()).isEmpty());
}
