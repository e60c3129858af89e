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

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::sfc;
using namespace qor::teste;

namespace {

// In the end date it means that the order is not closed; in the effective date, that it has not
// been made effective. An order with both null is open.
const QString N = kDataNula;

// The description is what the family rows of the result are later compared with.
void Familia(BancoTeste& t, const QString& cod, const QString& desc)
{
    t.insere(u"GRLACOMC"_s, {{u"ACOMC_COD_COMC"_s, cod}, {u"ACOMC_DESCR_COMC"_s, desc}});
}

// `fam` should be a code already given to Familia, since the report groups the item under it and
// shows that family's description.
void Item(BancoTeste& t, const QString& cod, const QString& desc, const QString& fam)
{
    t.insere(u"ENGAITCD"_s, {{u"AITCD_COD_ITEM"_s, cod},
                                          {u"AITCD_DESCRICAO"_s, desc},
                                          {u"AITCD_COMMC_CODE"_s, fam}});
}

// The status of the order follows from `efet` and `ter`: both null is open, only `efet` set is in
// process, `ter` set is closed. The delivered quantity is not stored on the order; it comes from
// the transfer rows, one for each value in the list.
void Ordem(BancoTeste& t, const QString& op, const QString& item, double qtd, const QString& efet, const QString& ter,
           std::initializer_list<double> transferencias)
{
    t.insere(u"CPRAOPSF"_s, {{u"AOPSF_EMPRESA"_s, u"01"_s},
                                          {u"AOPSF_UNIDADE"_s, u"UN01"_s},
                                          {u"AOPSF_NUM_OP"_s, op},
                                          {u"AOPSF_COD_ITEM"_s, item},
                                          {u"AOPSF_QTD_FABRICAR"_s, qtd},
                                          {u"AOPSF_DATA_EFET"_s, efet},
                                          {u"AOPSF_DATA_TER"_s, ter},
                                          {u"AOPSF_DATA_INI"_s, u"20260105"_s},
                                          {u"AOPSF_DATA_NEC"_s, u"20260110"_s}});
    // Gives each transfer its own day, from 10 January on: the first is "20260110", the second
    // "20260111". The counter fills a single digit, so a list may hold at most ten values for the
    // date to keep its eight digits.
    int n = 0;
    for (double q : transferencias)
        t.insere(u"CPRAOPTR"_s, {{u"AOPTR_EMPRESA"_s, u"01"_s},
                                              {u"AOPTR_UNIDADE"_s, u"UN01"_s},
                                              {u"AOPTR_NUM_OP"_s, op},
                                              {u"AOPTR_COD_ITEM"_s, item},
                                              {u"AOPTR_DATA"_s, u"2026011%1"_s.arg(n++)},
                                              {u"AOPTR_QTD_ESTOQUE"_s, q}});
}

// F1: I1 open 100 without transfers, I1 in process 50 with transfers 30 and 0, I2 closed 40
// with 50 delivered; F2: I3 closed without effective date 10 with 10; F3: I4 in process
// planned 0 with 5 delivered.
void Planta(BancoTeste& t)
{
    // The expected figures of the tests follow from these rows. F1 plans 100 + 50 + 40 = 190 and
    // delivers 30 + 0 + 50 = 80, F2 has 10 and 10, F3 has 0 and 5; together 200 and 95. A new
    // order here changes the expected texts and the golden files too.
    Familia(t, u"F1"_s, u"Chapas"_s);
    Familia(t, u"F2"_s, u"Eixos"_s);
    Familia(t, u"F3"_s, u"Parafusos"_s);
    Item(t, u"I1"_s, u"Chapa fina"_s, u"F1"_s);
    Item(t, u"I2"_s, u"Chapa grossa"_s, u"F1"_s);
    Item(t, u"I3"_s, u"Eixo curto"_s, u"F2"_s);
    Item(t, u"I4"_s, u"Parafuso M8"_s, u"F3"_s);
    Ordem(t, u"0000000001"_s, u"I1"_s, 100, N, N, {});
    Ordem(t, u"0000000002"_s, u"I1"_s, 50, u"20260106"_s, N, {30, 0});
    Ordem(t, u"0000000003"_s, u"I2"_s, 40, u"20260101"_s, u"20260108"_s, {50});
    Ordem(t, u"0000000004"_s, u"I3"_s, 10, N, u"20260109"_s, {10});
    Ordem(t, u"0000000005"_s, u"I4"_s, 0, u"20260107"_s, N, {5});
}

// A filter that leaves nothing out: the initial codes stay at their defaults and the final ones
// sort after the planted codes. The status also stays at its default, which takes in open, in
// process and closed orders.
FiltroProducaoFamilia Todos(bool detalhado)
{
    FiltroProducaoFamilia f;
    f.familiaFinal = u"ZZZZZZZZZZ"_s;
    f.itemFinal = u"ZZZZZZZZZZZZZZZZ"_s;
    f.detalhado = detalhado;
    return f;
}

// Writes the item rows as "item:planned/delivered" in the order of the result, so a comparison
// checks the sorting as well. Totals and separators are left out.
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
    // Gives TiposDeCampo a form on which each kind of field can be tried without a real screen's
    // query.
    explicit FormTodosCampos(Contexto& c) : FormAcompanhamento(c, u"frmTeste"_s, u"Teste"_s)
    {
        DefinicaoConsulta d;
        // The fields of a pair name each other: the final date knows its initial one, and the
        // initial month knows the final one it fills. The week's extra check gets the digits
        // without the slash and refuses only week 53 of 2003.
        d.filtros = {data(u"txtDataIni"_s, u"Data"_s, u"d"_s),
                     data(u"txtDataFim"_s, {}, u"d"_s, u"txtDataIni"_s),
                     mes(u"txtMesIni"_s, u"Mês"_s, u"m"_s, {}, u"txtMesFim"_s),
                     mes(u"txtMesFim"_s, {}, u"m"_s, u"txtMesIni"_s),
                     semana(u"txtSemana"_s, u"Semana"_s, u"s"_s,
                            [](FormAcompanhamento&, const QString& s) { return s != u"532003"_s; }),
                     ano(u"txtAno"_s, u"Ano"_s, u"a"_s),
                     dias(u"txtDias"_s, u"Dias"_s, u"n"_s)};
        d.colunas = {ColunaConsulta::texto(u"X"_s, u"X"_s)};
        declaraAcompanhamento(std::move(d));
        // The first two status boxes start ticked and the third does not, so two clicks are enough
        // to leave none.
        adicionaStatus({true, true, false});
    }
};


} // namespace

// Runs the same plant by family and by item and checks that both give the same totals. The
// percentage is delivered over planned, 80 / 190 = 42,11 % for F1; with nothing planned, as in F3,
// it is 0,00 % despite the 5 delivered.
TEST(ProducaoFamilia, PrevistaRealizadaPorFamiliaEItem)
{
    BancoTeste t;
    Planta(t);
    const ResultadoProducao fam = ProducaoFamilia(t.ctx(), Todos(false));
    QStringList linhas;
    for (const LinhaProducao& l : fam.linhas)
        linhas << l.familia + QLatin1Char('|') + l.descricao + QLatin1Char('|') + NumeroTela(l.prevista, 2) + QLatin1Char('|') +
                      NumeroTela(l.realizada, 2) + QLatin1Char('|') + TextoPercentual(l.prevista, l.realizada);
    EXPECT_EQ(linhas, (QStringList{u"F1|Chapas|190,00|80,00|42,11 %"_s, u"F2|Eixos|10,00|10,00|100,00 %"_s,
                                   u"F3|Parafusos|0,00|5,00|0,00 %"_s}));
    EXPECT_DOUBLE_EQ(fam.prevista, 200);
    EXPECT_DOUBLE_EQ(fam.realizada, 95);
    const ResultadoProducao det = ProducaoFamilia(t.ctx(), Todos(true));
    QStringList tipos;
    double soma = 0;
    for (const LinhaProducao& l : det.linhas) {
        // The number is the row type's value: 1 for an item, 2 for a total, 3 for a separator,
        // whose family and item are empty. Renumbering the type changes the expected list below.
        tipos << QString::number(l.tipo) + l.familia + l.item;
        // Adds the total rows only; adding the item rows as well would count each quantity twice.
        // 190 + 10 + 0 gives the 200 of the result.
        if (l.tipo == LinhaProducao::Total)
            soma += l.prevista;
        // The descriptions of the joins are those of a look-up per row.
        if (l.tipo == LinhaProducao::Item) {
            EXPECT_EQ(l.descricao, t.valor(u"SELECT AITCD_DESCRICAO FROM ENGAITCD WHERE AITCD_COD_ITEM = '"_s + l.item +
                                           u"'"_s).toString().trimmed());
        }
    }
    for (const LinhaProducao& l : fam.linhas)
        EXPECT_EQ(l.descricao, t.valor(u"SELECT ACOMC_DESCR_COMC FROM GRLACOMC WHERE ACOMC_COD_COMC = '"_s +
                                       l.familia + u"'"_s).toString().trimmed());
    // Items, the family's "Total", an empty row between families, none after the last.
    EXPECT_EQ(tipos, (QStringList{u"1F1I1"_s, u"1F1I2"_s, u"2F1Total"_s, u"3"_s,
                                  u"1F2I3"_s, u"2F2Total"_s, u"3"_s,
                                  u"1F3I4"_s, u"2F3Total"_s}));
    EXPECT_DOUBLE_EQ(soma, det.prevista);
    EXPECT_DOUBLE_EQ(det.realizada, 95);
    // I1 joins its two orders in one row: 100 + 50 planned, 0 + 30 delivered, the transfer of zero
    // adding nothing.
    EXPECT_EQ(Itens(det), u"I1:150/30 I2:40/50 I3:10/10 I4:0/5"_s);
}

// Tries each combination of at least one status against the same plant, then the effectivation
// range.
TEST(ProducaoFamilia, StatusEEfetivacao)
{
    BancoTeste t;
    Planta(t);
    struct Caso {
        StatusOP s;
        const char* esperado;
    };
    // I3 is the case to watch: its order is closed but has no effective date. It is expected with
    // closed orders alone and with all three statuses, and not when closed is paired with just one
    // other status.
    for (const Caso& c : {Caso{{true, false, false}, "I1:100/0"}, Caso{{false, true, false}, "I1:50/30 I4:0/5"},
                          Caso{{false, false, true}, "I2:40/50 I3:10/10"}, Caso{{true, true, false}, "I1:150/30 I4:0/5"},
                          Caso{{true, false, true}, "I1:100/0 I2:40/50"}, Caso{{false, true, true}, "I1:50/30 I2:40/50 I4:0/5"},
                          Caso{{true, true, true}, "I1:150/30 I2:40/50 I3:10/10 I4:0/5"}}) {
        FiltroProducaoFamilia f = Todos(true);
        f.status = c.s;
        // The three flags are printed on failure, since the cases share this one line.
        EXPECT_EQ(Itens(ProducaoFamilia(t.ctx(), f)), QString::fromLatin1(c.esperado))
            << c.s.abertas << c.s.emProcesso << c.s.encerradas;
    }
    // The effectivation range only with "Em Processo" or "Encerradas".
    FiltroProducaoFamilia f = Todos(true);
    // Both ends on 6 January leave only order 2 in the range. With open orders alone the range has
    // no effect and I1 keeps its 100; with in process added, order 1 drops out for its null date
    // and order 5 for being effective on the 7th.
    f.efetivacaoInicial = f.efetivacaoFinal = u"20260106"_s;
    f.status = {true, false, false};
    EXPECT_EQ(Itens(ProducaoFamilia(t.ctx(), f)), u"I1:100/0"_s);
    f.status = {true, true, false};
    EXPECT_EQ(Itens(ProducaoFamilia(t.ctx(), f)), u"I1:50/30"_s);
}

// Checks the chart request made from a result already loaded. A request carries a chart, a message
// saying why there is none, or neither when the row chosen has nothing to chart.
TEST(ProducaoFamilia, GraficoEntreguePorValores)
{
    BancoTeste t;
    Planta(t);
    const ResultadoProducao fam = ProducaoFamilia(t.ctx(), Todos(false));
    // The second argument says whether the result is by item, and here matches the filter the
    // result was made with.
    PedidoGrafico p = GraficoFamilias(fam, false);
    // Stops the test here if there is no chart, because the lines below dereference it.
    ASSERT_TRUE(p.grafico);
    EXPECT_EQ(p.grafico->linhas.size(), 3);
    EXPECT_DOUBLE_EQ(p.grafico->linhas[0].prevista, 190);
    EXPECT_EQ(p.grafico->linhas[0].percentual, u"42,11 %"_s);
    // The chart's overall percentage comes from the sums, 95 / 200, and is not an average of the
    // families' percentages.
    EXPECT_EQ(p.grafico->percentual, u"47,50 %"_s);
    const ResultadoProducao det = ProducaoFamilia(t.ctx(), Todos(true));
    p = GraficoItens(det, u"F1"_s);
    ASSERT_TRUE(p.grafico);
    EXPECT_EQ(p.grafico->titulo, u"Acompanhamento da Produção na Família F1 por Item"_s);
    EXPECT_EQ(p.grafico->linhas.size(), 2);
    EXPECT_DOUBLE_EQ(p.grafico->realizada, 80);
    // A family with one item refuses; the separator row does nothing.
    EXPECT_EQ(GraficoItens(det, u"F2"_s).mensagem, kMsgDadosGrafico);
    // The empty family is what a separator row holds, so this stands for a double-click on that
    // row.
    p = GraficoItens(det, QString());
    EXPECT_FALSE(p.grafico);
    EXPECT_TRUE(p.mensagem.isEmpty());
    // One family: refused in the family mode (two grid rows), nothing in the item mode (one "Total").
    FiltroProducaoFamilia uma = Todos(false);
    // Equal ends restrict the range to one family, too few to compare in a chart.
    uma.familiaInicial = uma.familiaFinal = u"F2"_s;
    EXPECT_EQ(GraficoFamilias(ProducaoFamilia(t.ctx(), uma), false).mensagem, kMsgDadosGrafico);
    uma.detalhado = true;
    p = GraficoFamilias(ProducaoFamilia(t.ctx(), uma), true);
    EXPECT_FALSE(p.grafico);
    EXPECT_TRUE(p.mensagem.isEmpty());
}

// The steps share one form and build on each other: sorting, switches, clearing and the empty
// query each start from the state the step before left. Moving a step changes what the next ones
// should expect.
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
    // The hint depends on focus, and a widget gets focus only in an active window, so the test
    // waits for activation before going through the grids.
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    for (Grade* g : {f.grdConsultaT(), f.grdconsulta()}) {
        g->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(f.linhaDica()->text(), g == f.grdconsulta() ? u"Consultando informações conforme parâmetros "
                                                                                "solicitados, selecione a coluna para ordenação. "
                                                                                "F2-Copia seleção"_s
                                                               : u"F2-Copia seleção"_s);
    }
    // One switch for every column, flipped at each sort: "Família" right after opening sorts
    // descending; "Produção Prevista" then (switch on) numerically descending, then ascending.
    const auto ordena = [&f](const char* coluna) { Q_EMIT f.grdconsulta()->cliqueCabecalho(f.colunaDe(QString::fromLatin1(coluna))); };
    // Row 0 is the header, so the first data row is 1. Descending by family brings F3 to the top.
    ordena("Familia");
    EXPECT_EQ(f.grdconsulta()->texto(1, 0), u"F3"_s);
    // Descending by planned quantity gives 190, 10 and 0, that is F1, F2, F3; the second sort on
    // the column turns this round.
    ordena("Prevista");
    EXPECT_EQ(f.grdconsulta()->texto(1, 0), u"F1"_s);
    EXPECT_EQ(f.grdconsulta()->texto(3, 0), u"F3"_s);
    ordena("Prevista");
    EXPECT_EQ(f.grdconsulta()->texto(1, 0), u"F3"_s);
    EXPECT_EQ(f.grdconsulta()->texto(2, 0), u"F2"_s);
    // "Detalhado por Item" with a result shown queries again by item.
    f.chkDetalhado()->click();
    EXPECT_GOLDEN("producao_familia_itens", TextoGrade(*f.grdconsulta()));
    // Unticking every status box: refused at the last, the result kept.
    MensagensGravadas m;
    // The recorder is created before the clicks so that it catches a message from any of them. The
    // list compared below has one entry, which also shows that the first two clicks raised none.
    f.chkTipoRec(0)->click();
    f.chkTipoRec(1)->click();
    // Counted after two boxes are already off, since those clicks may change the rows. Only the
    // last, refused click has to leave the grid as it was.
    const int linhas = f.grdconsulta()->linhas();
    f.chkTipoRec(2)->click();
    EXPECT_EQ(m.textos(), QStringList{kMsgUmStatusAcomp});
    EXPECT_EQ(f.grdconsulta()->linhas(), linhas);
    // "&Limpar" keeps the effectivation dates.
    DefineDigitosData(f.caixa(u"txtEfetivacaoInicial"_s), u"01012026"_s);
    f.caixa(u"txtFamiliaInicial"_s)->setText(u"F2"_s);
    // Clearing runs with all statuses unticked and the item detail on, so the checks below show
    // that it ticks the three boxes again and switches the detail off.
    f.cmdLimpar_Click();
    EXPECT_EQ(DigitosData(f.caixa(u"txtEfetivacaoInicial"_s)), u"01012026"_s);
    EXPECT_TRUE(f.caixa(u"txtFamiliaInicial"_s)->text().isEmpty());
    EXPECT_TRUE(f.chkTipoRec(0)->isChecked() && f.chkTipoRec(1)->isChecked() && f.chkTipoRec(2)->isChecked());
    EXPECT_FALSE(f.chkDetalhado()->isChecked());
    // Only "Abertas": the effectivation dates are emptied before the query.
    f.chkTipoRec(1)->setChecked(false);
    f.chkTipoRec(2)->setChecked(false);
    f.cmdConsultar_Click();
    EXPECT_TRUE(DigitosData(f.caixa(u"txtEfetivacaoInicial"_s)).isEmpty());
    // Order 1 is the only open one, so the total planned is its 100.
    EXPECT_EQ(f.grdConsultaT()->texto(1, f.colunaDe(u"Prevista"_s)), u"100,00"_s);
    // Nothing found: "Sem movimento" and a totals grid of zeros.
    f.caixa(u"txtFamiliaInicial"_s)->setText(u"X"_s);
    f.caixa(u"txtFamiliaFinal"_s)->setText(u"X"_s);
    f.cmdConsultar_Click();
    EXPECT_EQ(f.grdconsulta()->texto(1, 0), u"Sem movimento"_s);
    EXPECT_EQ(f.grdConsultaT()->texto(1, f.colunaDe(u"Percentual"_s)), u"0,00 %"_s);
    EXPECT_FALSE(f.cmdGeraArq()->isEnabled());
    // Without a result a switch only moves on: no query.
    f.chkDetalhado()->click();
    EXPECT_EQ(f.grdconsulta()->texto(1, 0), u"Sem movimento"_s);
}

// Follows one result from the screen to the chart window and to the printed report, first by
// family and then by item.
TEST(FormProducaoFamilia, GraficoDuploCliqueERelatorio)
{
    BancoTeste t;
    Planta(t);
    frmMovSFCPoc f(t.ctx());
    f.cmdConsultar_Click();
    // The chart button hands the families over to the program's chart window.
    f.cmdGrafPos()->click();
    // The same window is used to the end of the test: the double-clicks below are expected to
    // change its title and contents, not to open another.
    frmConPGraf* g = frmConPGraf::aberta();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->pedido().linhas.size(), 3);
    EXPECT_EQ(g->windowTitle(), u"Acompanhamento da Produção por Família de Materiais"_s);
    // ImprimePdf answers the print dialog itself, so no dialog waits for a user, and returns the
    // laid-out text that is compared with the golden file.
    EXPECT_GOLDEN("producao_familia_relatorio", ImprimePdf(t, f));
    // By item: a double-click on a family's row charts its items; on the separator, nothing.
    f.chkDetalhado()->click();
    EXPECT_GOLDEN("producao_familia_relatorio_itens", ImprimePdf(t, f));
    // By item, rows 1 and 2 are I1 and I2, row 3 is the total of F1 and row 4 the separator. Row 1
    // therefore charts the whole of F1, and row 4 has no family to chart.
    Q_EMIT f.grdconsulta()->duploClique(1, 0);
    EXPECT_EQ(g->windowTitle(), u"Acompanhamento da Produção na Família F1 por Item"_s);
    EXPECT_TRUE(g->pedido().detalhado);
    MensagensGravadas m;
    Q_EMIT f.grdconsulta()->duploClique(4, 0);
    EXPECT_TRUE(m.textos().isEmpty());
    // The title of the earlier chart must still be there: a double-click on the separator neither
    // clears nor replaces it.
    EXPECT_EQ(g->windowTitle(), u"Acompanhamento da Produção na Família F1 por Item"_s);
    // The chart window is not part of the form, so it is closed here instead of staying open after
    // the test.
    g->fecha();
}

// Nothing is planted, because the refusal has to come before any query.
TEST(FormProducaoFamilia, FaixaInvertidaRecusadaNaCaixaFinal)
{
    BancoTeste t;
    frmMovSFCPoc f(t.ctx());
    const QString famIni = u"txtFamiliaInicial"_s, famFim = u"txtFamiliaFinal"_s;
    const QString itemIni = u"txtCódigoItemInicial"_s, itemFim = u"txtCódigoItemFinal"_s;
    struct Caso {
        QString famIni, famFim, itemIni, itemFim, mensagem, foco;
    };
    // Each case has one inverted range and keeps the other in order, so the message and the focus
    // can only come from the pair under test.
    const Caso casos[] = {
        {"F2", "F1", "", "ZZZZZZZZZZZZZZZZ",
         "O código da família inicial deverá ser menor ou igual ao final. Verifique e corrija", famFim},
        {"", "ZZZZZZZZZZ", "B", "A'", "O código do Item inicial deverá ser menor ou igual ao final. Verifique e corrija",
         itemFim},
    };
    // The form is reused, so each case fills all four boxes and nothing is left over from the one
    // before.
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
        // The form is never shown, so isVisible() would be false whatever happened. isVisibleTo
        // asks whether the grid would appear if the form did.
        EXPECT_FALSE(f.grdconsulta()->isVisibleTo(&f));
    }
    // Both ends normalised before their order is checked: apostrophes blank, codes padded.
    EXPECT_EQ(f.caixa(itemFim)->text(), Pad(u"A "_s, kLargItem));
    // These boxes still hold the second case: "A'" became "A" and blanks up to the item width, and
    // the empty initial family was filled up to its own width.
    EXPECT_EQ(f.caixa(famIni)->text(), Pad(QString(), kLargFamilia));
}

// Types into each kind of field and checks both the message and the text left in the box. Refused
// input stays there, already formatted, for the user to correct.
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
    // Two-digit years turn over between 89 and 90: 89 becomes 2089, 90 becomes 1990. Week "5303"
    // is first widened to 53/2003 and then refused by the form's own check, while "053" is too
    // short to be widened and stays "05/3". Days accept a decimal comma but no negative number.
    for (const Caso& c : {Caso{"txtDataIni", "010203", "", "01/02/2003"}, Caso{"txtDataIni", "010289", "", "01/02/2089"},
                          Caso{"txtDataIni", "010290", "", "01/02/1990"}, Caso{"txtDataIni", "31022026", "Data inválida, formato incorreto.", "31/02/2026"},
                          Caso{"txtSemana", "0503", "", "05/2003"}, Caso{"txtSemana", "053", "Período inválido, informe número da semana e ano", "05/3"},
                          Caso{"txtSemana", "5303", "Período inválido, informe número da semana e ano", "53/2003"},
                          Caso{"txtAno", "03", "", "2003"}, Caso{"txtAno", "", "Ano inválido, deverá ser informado.", ""},
                          Caso{"txtDias", "-1", "Número de dias inválido, verifique e corrija", "-1"},
                          Caso{"txtDias", "dez", "Número de dias inválido, verifique e corrija", "dez"},
                          Caso{"txtDias", "12", "", "12"}, Caso{"txtDias", "2,5", "", "2,5"}}) {
        const QStringList m = Enter(f, QString::fromLatin1(c.campo), QString::fromUtf8(c.digitado));
        // An empty expected message means that no box may appear at all, so the comparison is then
        // with an empty list.
        EXPECT_EQ(m, *c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList()) << c.campo << " " << c.digitado;
        EXPECT_EQ(f.caixa(QString::fromLatin1(c.campo))->text().trimmed(), QString::fromUtf8(c.valor)) << c.campo << " " << c.digitado;
    }
    // Month: the initial fills the final with the next month; a final before it is refused.
    EXPECT_TRUE(Enter(f, u"txtMesIni"_s, u"122003"_s).isEmpty());
    // The month after December 2003 has to carry into the next year.
    EXPECT_EQ(f.caixa(u"txtMesFim"_s)->text(), u"01/2004"_s);
    EXPECT_EQ(Enter(f, u"txtMesFim"_s, u"112003"_s), QStringList{kMsgPeriodoFinalMes});
    // The final month may equal the initial one, still 12/2003 here; only an earlier one is
    // refused.
    EXPECT_TRUE(Enter(f, u"txtMesFim"_s, u"122003"_s).isEmpty());
    EXPECT_EQ(Enter(f, u"txtMesIni"_s, u"132003"_s), QStringList{kMsgMesInvalido});
    // The final date: an invalid initial one is reported by the initial field; equal passes.
    f.caixa(u"txtDataIni"_s)->setText(u"32012026"_s);
    EXPECT_EQ(Enter(f, u"txtDataFim"_s, u"01022026"_s), QStringList{invalida});
    f.caixa(u"txtDataIni"_s)->setText(u"10012026"_s);
    EXPECT_EQ(Enter(f, u"txtDataFim"_s, u"09012026"_s), QStringList{kMsgDataFinalAcomp});
    EXPECT_TRUE(Enter(f, u"txtDataFim"_s, u"10012026"_s).isEmpty());
    // Six digits left by Tab widen the year without a message, even for an impossible date.
    QLineEdit* e = f.caixa(u"txtDataIni"_s);
    e->setText(u"310226"_s);
    // The event is sent straight to the box, which imitates leaving it by Tab without needing an
    // active window. This path only formats; the same date with Enter is refused in the table
    // above.
    QFocusEvent sai(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(e, &sai);
    EXPECT_EQ(e->text(), u"31/02/2026"_s);
    // No status ticked: refused.
    MensagensGravadas m;
    // The first click leaves one status ticked and is accepted; the second would leave none and
    // brings the single message.
    f.chkTipoRec(0)->click();
    f.chkTipoRec(1)->click();
    EXPECT_EQ(m.textos(), QStringList{kMsgUmStatusAcomp});
}

TEST(FormAcompanhamento, MesDaListaSoQuandoEscolhido)
{
    // The list gives year and month, the field takes month and year without the slash. An empty
    // choice stays empty and does not become a month.
    EXPECT_EQ(MesDaLista(u"2003/05"_s), u"052003"_s);
    EXPECT_TRUE(MesDaLista(QString()).isEmpty());
}
