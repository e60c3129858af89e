// The production-plan kit and the plan by subcentre: the status condition over orders of every
// status, the hours and MOD of the rows and totals, the screen's checks and re-queries, the
// grids and the printed report.

#include "support/Fixture.h"
#include "support/Golden.h"

#include "PlantaSfc.h"
#include "FiltroTeste.h"
#include "common/base/Sql.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/Grade.h"
#include "common/quadro/GradeUtil.h"
#include "platform/Impressora.h"
#include "sfc/plano/FiltroPlano.h"
#include "sfc/plano/PlanoSubcentro.h"
#include "sfc/plano/frmMovSFCPoo.h"
#include "sfc/plano/FormPlano.h"
#include "common/planejamento/ModEspMPS.h"

#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::sfc;
using namespace qor::teste;

namespace {

// One operation to insert: subcentre, operation code, setup hours, run hours, lot size and MOD.
// The MOD is text rather than a number so that a case can hold a value that does not parse, such
// as "X".
struct Oper {
    const char* sub;
    const char* oper;
    double prep, exec, lote;
    const char* mod;
};

// Inserts an order and its operations straight into the tables. The status is not a column of its
// own: it follows from the two dates, so efet and ter decide whether the order is open, in process
// or closed. The need date (nec) and start date (ini) are kept apart so that the date filter can
// be tried on either.
void Ordem(BancoTeste& t, const QString& op, const QString& item, double qtd, const QString& efet, const QString& ter,
           const QString& ini, const QString& nec, const QString& hora, std::initializer_list<Oper> opers)
{
    // The start time is stored with six more digits after hour and minute, "0800" becoming
    // "0800000000", the long form that HoraTela is also tested with.
    t.insere(u"CPRAOPSF"_s, {{u"AOPSF_EMPRESA"_s, u"01"_s},
                                          {u"AOPSF_UNIDADE"_s, u"UN01"_s},
                                          {u"AOPSF_NUM_OP"_s, op},
                                          {u"AOPSF_COD_ITEM"_s, item},
                                          {u"AOPSF_QTD_FABRICAR"_s, qtd},
                                          {u"AOPSF_DATA_EFET"_s, efet},
                                          {u"AOPSF_DATA_TER"_s, ter},
                                          {u"AOPSF_DATA_INI"_s, ini},
                                          {u"AOPSF_DATA_NEC"_s, nec},
                                          {u"AOPSF_HORA_INI"_s, QString(hora + u"000000"_s)}});
    // Each operation repeats the company, unit and number of its order, which tie it to the row
    // above. An order with operations in two subcentres shows up once under each of them.
    for (const Oper& o : opers)
        t.insere(u"CPRAOPFO"_s, {{u"AOPFO_EMPRESA"_s, u"01"_s},
                                              {u"AOPFO_UNIDADE"_s, u"UN01"_s},
                                              {u"AOPFO_NUM_OP"_s, op},
                                              {u"AOPFO_OPERACAO"_s, QString::fromLatin1(o.oper)},
                                              {u"AOPFO_PRIO_SCT"_s, u"00"_s},
                                              {u"AOPFO_SUBCENTRO"_s, QString::fromLatin1(o.sub)},
                                              {u"AOPFO_PREPARACAO"_s, o.prep},
                                              {u"AOPFO_EXECUCAO"_s, o.exec},
                                              {u"AOPFO_LOT_PRODUCAO"_s, o.lote},
                                              {u"AOPFO_NRO_OPERADOR"_s, QString::fromLatin1(o.mod)}});
}

// The "no date" value of the date columns. Given for both efet and ter it makes an order open; a
// real date in ter makes it closed even when efet is still this value, as with order 4.
const QString N = kDataNula;

// Two subcentres with a production sequence. CORTE: order 1 open (MOD 2), order 2 in process
// (MOD 5, same start as order 1), order 3 closed with a wide quantity, a long description and
// a lot sum of 0 (MOD 3 and "X", which counts 0), order 5 open in February. SOLDA: order 1 again (MOD 4) and
// order 4 closed without an effective date (MOD 1).
void Planta(BancoTeste& t)
{
    // The tests below spell out order numbers, rows and sums that come from these figures, and the
    // golden grids and reports are printed from them too. A change to a date, quantity or lot here
    // has to be carried into those expectations.
    PlantaSfc p(t);
    p.subcentro(u"CORTE"_s, u"Corte a laser"_s);
    p.subcentro(u"SOLDA"_s, u"Solda MIG"_s);
    // PINTURA gets no operation, so a query limited to it finds nothing; the "Sem movimento" test
    // relies on that.
    p.subcentro(u"PINTURA"_s, u"Pintura"_s);
    p.sequencia(u"CORTE"_s, u"P1"_s, u"001"_s);
    p.sequencia(u"SOLDA"_s, u"P1"_s, u"001"_s);
    p.item(u"P1"_s, u"Peça um"_s);
    p.item(u"P2"_s, u"Peça dois"_s);
    // The description is exactly 55 characters long and ends in a lone X, so a column that cuts
    // even one character loses something visible.
    p.item(u"P3"_s, u"Chapa dobrada com furação dupla e acabamento escovado X"_s);
    Ordem(t, u"0000000001"_s, u"P1"_s, 10, N, N, u"20260105"_s, u"20260110"_s,
          u"0800"_s, {{"CORTE", "0010", 1, 2, 5, "2"}, {"SOLDA", "0020", 0.5, 1, 10, "4"}});
    Ordem(t, u"0000000002"_s, u"P2"_s, 20, u"20260104"_s, N, u"20260105"_s,
          u"20260112"_s, u"0800"_s, {{"CORTE", "0010", 2, 1, 10, "5"}});
    // Two operations of one order in the same subcentre make a single row of the plan. Their lots
    // add up to 0, so only the setup counts: 1 + 1 = 2 hours before any factor.
    Ordem(t, u"0000000003"_s, u"P3"_s, 123456789.5, u"20260101"_s, u"20260108"_s,
          u"20260106"_s, u"20260109"_s, u"0700"_s,
          {{"CORTE", "0010", 1, 1, 0, "3"}, {"CORTE", "0020", 1, 1, 0, "X"}});
    Ordem(t, u"0000000004"_s, u"P1"_s, 5, N, u"20260109"_s, u"20260107"_s,
          u"20260111"_s, u"0600"_s, {{"SOLDA", "0010", 1, 1, 1, "1"}});
    Ordem(t, u"0000000005"_s, u"P2"_s, 10, N, N, u"20260201"_s, u"20260205"_s,
          u"0900"_s, {{"CORTE", "0010", 1, 1, 1, "1"}});
}

// Runs the plan's query and returns the orders found by the last digit of their number, which is
// enough while the plant has fewer than ten orders. Being a set, it holds order 1 once although
// the query gives it in both CORTE and SOLDA, and it says nothing about the sort order.
QSet<QString> Ordens(BancoTeste& t, const FiltroPlano& f)
{
    QSet<QString> r;
    for (auto rs = t.bd().consulta(SqlPlanoPorSubcentro(t.ctx(), f)); !rs.eof(); rs.proximo())
        r.insert(rs.texto(u"OP"_s).trimmed().right(1));
    return r;
}

// The starting filter of the kit tests, which then narrow only the fields they are about.
FiltroPlano Todos()
{
    return FiltroDeTodos();
}

// Prints the screen's report to a PDF; returns the report as laid out.
QString Imprime(BancoTeste& t, frmMovSFCPoo& f)
{
    // Successive prints in one test use the same file name, so the earlier PDF is removed first.
    const QString pdf = QDir(t.pasta()).filePath(u"plano.pdf"_s);
    QFile::remove(pdf);
    // Answers the print dialog in the user's place: landscape, to a PDF, and true to go ahead. The
    // previous responder is kept to be put back.
    auto anterior = plat::defineRespondedorImpressao([&](plat::EscolhaImpressao& e) {
        e.orientacao = plat::Paisagem;
        e.arquivoPdf = pdf;
        return true;
    });
    // The recorder has to exist before the click, as it is what the laid-out text is read from
    // afterwards.
    RelatoriosGravados rel;
    f.cmdImprimir_Click();
    // The responder captures the local pdf by reference, so it must not stay installed once this
    // function returns.
    plat::defineRespondedorImpressao(anterior);
    return rel.ultimo();
}

} // namespace

// Queries with every combination of the three status boxes, including none, and compares the
// orders found.
TEST(KitPlano, CondicaoDosStatusNasSeteCombinacoes)
{
    BancoTeste t;
    Planta(t);
    // 1 open, 2 in process, 3 closed, 4 closed without effective date (5 is open too).
    struct Caso {
        StatusOP s;
        const char* esperado;
    };
    // The flags stand for open, in process and closed. Order 4, closed without an effective date,
    // is the case to watch: it comes with closed alone and with all three, but open plus closed
    // gives "135" and in process plus closed gives "23", both without it. With no status the query
    // finds nothing.
    for (const Caso& c : {Caso{{true, false, false}, "15"}, Caso{{false, true, false}, "2"}, Caso{{false, false, true}, "34"},
                          Caso{{true, true, false}, "125"}, Caso{{true, false, true}, "135"}, Caso{{false, true, true}, "23"},
                          Caso{{true, true, true}, "12345"}, Caso{{false, false, false}, ""}}) {
        FiltroPlano f = Todos();
        f.status = c.s;
        QSet<QString> esperado;
        for (const char* x = c.esperado; *x; ++x)
            esperado.insert(QString(QLatin1Char(*x)));
        EXPECT_EQ(Ordens(t, f), esperado) << c.s.abertas << c.s.emProcesso << c.s.encerradas;
    }
    // The arguments are the effective date and the end date: neither gives AB, only the first
    // gives PR, and an end date gives EN even without an effective one.
    EXPECT_EQ(CodigoStatus(N, N), u"AB"_s);
    EXPECT_EQ(CodigoStatus(u"20260101"_s, N), u"PR"_s);
    EXPECT_EQ(CodigoStatus(N, u"20260101"_s), u"EN"_s);
    // Each status is preceded by a blank, the first included, so the text can be put directly
    // after the report's heading.
    EXPECT_EQ(TextoStatusRelatorio({false, true, true}), u" EM PROCESSO ENCERRADAS"_s);
}

// Checks which date the option filters on, that both limits are inclusive and that an empty limit
// leaves its side open; then how the same filter is worded for the report.
TEST(KitPlano, DatasPelaOpcaoEFaixaDeSubcentros)
{
    BancoTeste t;
    Planta(t);
    struct Caso {
        OpcaoData o;
        const char *ini, *fim, *subIni, *subFim, *esperado;
    };
    // By start date from 6 January come orders 3 (6th), 4 (7th) and 5 (1 February). By need date
    // from 10 to 11 January come 1 (10th) and 4 (11th), while 3 (9th) and 2 (12th) fall just
    // outside. An empty first subcentre sets no lower limit, and the row of Zs sorts after the
    // codes of the plant.
    for (const Caso& c : {Caso{OpcaoData::Inicio, "20260106", "", "", "ZZZZZZZZZZZZZZZ", "345"},
                          Caso{OpcaoData::Inicio, "", "20260105", "", "ZZZZZZZZZZZZZZZ", "12"},
                          // No option chosen: the need date.
                          Caso{OpcaoData::Nenhuma, "20260110", "20260111", "", "ZZZZZZZZZZZZZZZ", "14"},
                          Caso{OpcaoData::Necessidade, "20260110", "20260111", "", "ZZZZZZZZZZZZZZZ", "14"},
                          Caso{OpcaoData::Inicio, "", "", "SOLDA", "SOLDA", "14"},
                          Caso{OpcaoData::Inicio, "", "", "CORTE", "CORTE", "1235"}}) {
        FiltroPlano f = Todos();
        f.opcao = c.o;
        f.dataInicial = QString::fromLatin1(c.ini);
        f.dataFinal = QString::fromLatin1(c.fim);
        f.subcentroInicial = SubcentroFaixa(QString::fromLatin1(c.subIni));
        f.subcentroFinal = SubcentroFaixa(QString::fromLatin1(c.subFim));
        QSet<QString> esperado;
        for (const char* x = c.esperado; *x; ++x)
            esperado.insert(QString(QLatin1Char(*x)));
        EXPECT_EQ(Ordens(t, f), esperado) << c.ini << "-" << c.fim << " " << c.subIni;
    }
    // The checks from here on change one filter step by step, so each wording depends on the dates
    // left by the step before: none, only the first, both, then only the last.
    FiltroPlano f = Todos();
    f.opcao = OpcaoData::Inicio;
    EXPECT_EQ(TextoFiltroData(f), u"DATA DE INÍCIO: TODAS "_s);
    f.dataInicial = u"20260105"_s;
    EXPECT_EQ(TextoFiltroData(f), u"DATA DE INÍCIO A PARTIR DE: 05/01/2026"_s);
    // With no option chosen the text names the need date, in step with the query, which filters on
    // that date in the same case.
    f.opcao = OpcaoData::Nenhuma;
    f.dataFinal = u"20260131"_s;
    EXPECT_EQ(TextoFiltroData(f), u"DATA DE NECESSIDADE DE: 05/01/2026 ATÉ 31/01/2026"_s);
    f.dataInicial.clear();
    EXPECT_EQ(TextoFiltroData(f), u"DATA DE NECESSIDADE ATÉ: 31/01/2026"_s);
}

// The hours are (setup + run x quantity / mean lot) x factor, where the mean lot is the sum of the
// lots divided by the number of operations.
TEST(KitPlano, HorasDaOrdemComFatorELoteZero)
{
    struct Caso {
        double q, s, r, lotes;
        int ops;
        double f, horas;
    };
    // The last case has no mean lot to divide by, so the run time drops out and the 1.5 hours of
    // setup remain.
    for (const Caso& c : {Caso{10, 1, 2, 5, 1, 1, 5},      // 1 + 2 x 10/5
                          Caso{10, 1, 2, 10, 2, 1, 5},     // mean lot 5
                          Caso{10, 1, 2, 5, 1, 0.5, 2.5},  // (1 + 4) x 0.5
                          Caso{10, 1, 2, 5, 1, 0, 5},      // factor 0 taken as 1
                          Caso{10, 1.5, 2, 0, 2, 1, 1.5}}) // lot sum 0: setup only
        EXPECT_DOUBLE_EQ(HorasOrdem(c.q, c.s, c.r, c.lotes, c.ops, c.f), c.horas) << c.q << " " << c.lotes << " " << c.f;
}

// The text is trimmed, then the first two characters are the hour and the next two the minutes,
// each filled with a zero on the left when short. So "123" splits into 12 and 3 and reads 12:03,
// not 01:23, and a blank time reads 00:00.
TEST(KitPlano, HoraDaOrdemComDoisDigitosEmCadaParte)
{
    const std::pair<const char*, const char*> casos[] = {
        {"0830", "08:30"}, {"0830000000", "08:30"}, {"  0830  ", "08:30"}, {"7", "07:00"},
        {"123", "12:03"},  {"", "00:00"},           {"    ", "00:00"},     {"12", "12:00"}};
    for (const auto& [hora, tela] : casos)
        EXPECT_EQ(HoraTela(QString::fromLatin1(hora)), QString::fromLatin1(tela)) << hora;
}

// Follows the rows from the query through MontaPlano to the subtotals and grand totals. Hours and
// quantities are added up at every level, but MOD is not: a subcentre takes the largest of its
// orders, and the grand total adds the figures of the subcentres.
TEST(KitPlano, ModMaiorPorSubcentroESomaNoTotalGeral)
{
    BancoTeste t;
    Planta(t);
    // The planning unit factor 2 doubles setup and run hours.
    t.insere(u"GRLAPPLN"_s, {{u"EMPRESA"_s, u"01"_s},
                                          {u"UNIDADE"_s, u"UN01"_s},
                                          {u"UM_ORIGEM"_s, u"H2"_s},
                                          {u"UM_DESTINO"_s, u"H"_s}});
    // The row before names the pair of units for the company and unit; this one gives the factor
    // of the same pair, which FatorPlanejamento reads below.
    t.insere(u"GRLAFCNV"_s, {{u"AFCNV_UM_ORIGEM"_s, u"H2"_s},
                                          {u"AFCNV_UM_DESTINO"_s, u"H"_s},
                                          {u"AFCNV_FATOR"_s, 2.0}});
    QList<LinhaPlano> linhas;
    FiltroPlano f = Todos();
    // By start date up to 31 January, order 5, which starts on 1 February, stays out of the rows
    // and of all totals.
    f.opcao = OpcaoData::Inicio;
    f.dataFinal = u"20260131"_s;
    // MontaPlano hands over each finished line through the callback, in display order, while the
    // records are fed to it one at a time.
    MontaPlano plano(ModEspMPS::FatorPlanejamento(t.ctx()), [&](const LinhaPlano& l) { linhas << l; });
    for (auto rs = t.bd().consulta(SqlPlanoPorSubcentro(t.ctx(), f)); !rs.eof(); rs.proximo())
        plano.registro(LeRegistroPlano(t.ctx(), rs));
    // The last subcentre has no following record to end it, so its subtotals need this call; the
    // grand totals are read only after it.
    plano.fim();
    QStringList texto;
    for (const LinhaPlano& l : linhas)
        texto << l.celulas.join(QLatin1Char('|'));
    // Order 1 in CORTE takes (1 + 2 x 10/5) x 2 = 10 hours, order 2 (2 + 1 x 20/10) x 2 = 8 and
    // order 3, setup only, 2 x 2 = 4: 22 in all, with MOD 5 as the largest of 2, 5 and 3. A status
    // without orders in a subcentre gets no subtotal, as with in process in SOLDA, and a blank
    // line separates the subcentres but does not follow the last.
    const QStringList esperado = {
        u"CORTE|0000000001|AB|P1|Peça um|10,00|05/01/2026|08:00|10/01/2026|10,00|2"_s,
        u"CORTE|0000000002|PR|P2|Peça dois|20,00|05/01/2026|08:00|12/01/2026|8,00|5"_s,
        u"CORTE|0000000003|EN|P3|Chapa dobrada com furação dupla e acabamento escovado X|"
                       "123.456.789,50|06/01/2026|07:00|09/01/2026|4,00|3"_s,
        u"Tot. OPs Abertas|1||||10,00||||10,00|2"_s,
        u"Tot. OPs em Proc.|1||||20,00||||8,00|5"_s,
        u"Tot. OPs Encerradas|1||||123.456.789,50||||4,00|3"_s,
        u"Total no Subcentro|3||||123.456.819,50||||22,00|5"_s,
        u"||||||||||"_s,
        u"SOLDA|0000000001|AB|P1|Peça um|10,00|05/01/2026|08:00|10/01/2026|3,00|4"_s,
        u"SOLDA|0000000004|EN|P1|Peça um|5,00|07/01/2026|06:00|11/01/2026|12,00|1"_s,
        u"Tot. OPs Abertas|1||||10,00||||3,00|4"_s,
        u"Tot. OPs Encerradas|1||||5,00||||12,00|1"_s,
        u"Total no Subcentro|2||||15,00||||15,00|4"_s,
    };
    EXPECT_EQ(texto, esperado);
    // The flags choose which status lines appear, not what is summed. In process gets no line
    // here, yet its 8 hours are in the total: 13 + 16 + 8 = 37. The count of 5 is of rows, so
    // order 1 counts in both subcentres.
    const auto totais = plano.linhasTotais({true, false, true});
    ASSERT_EQ(totais.size(), 3);
    // Open orders have MOD 2 in CORTE and 4 in SOLDA, which add up to 6.
    EXPECT_EQ(totais[0].join(QLatin1Char('|')), u"Tot.Geral OPs Abertas|2||||20,00||||13,00|6"_s);
    EXPECT_EQ(totais[1].join(QLatin1Char('|')), u"Tot.Geral OPs Encerradas|2||||123.456.794,50||||16,00|4"_s);
    // MOD: 5 in CORTE plus 4 in SOLDA.
    EXPECT_EQ(totais[2].join(QLatin1Char('|')), u"Total Geral|5||||123.456.834,50||||37,00|9"_s);
}

// Walks one form through a query, then through changes of status and date option while the result
// is shown, each of which queries again without the button. The steps build on each other and
// cannot be reordered.
TEST(FormPlano, ConsultaGradesStatusEReconsulta)
{
    BancoTeste t;
    Planta(t);
    frmMovSFCPoo f(t.ctx());
    EXPECT_EQ(f.lblData()->text(), u"Data"_s);
    EXPECT_FALSE(f.cmdImprimir()->isEnabled());
    DefineDigitosData(f.txtDataFinal(), u"310126"_s);
    // Recording starts before the first query, so that the check for no messages further down
    // covers every step up to it.
    MensagensGravadas msgs;
    f.cmdConsultar_Click();
    // Six digits took their century; no option chosen: the need date (order 5 needed in February).
    EXPECT_EQ(DigitosData(f.txtDataFinal()), u"31012026"_s);
    // The field left empty comes back as 15 blanks, the full width of a subcentre code.
    EXPECT_EQ(f.txtSubCentroInicial()->text(), QString(15, QLatin1Char(' ')));
    EXPECT_TRUE(f.cmdImprimir()->isEnabled());
    EXPECT_TRUE(f.chkRelatorio()->isEnabled());
    EXPECT_GOLDEN("plano_subcentro_grade", TextoGrade(*f.grdconsulta()));
    EXPECT_GOLDEN("plano_subcentro_totais", TextoGrade(*f.grdConsultaT()));
    EXPECT_EQ(f.grdconsulta()->colunasFixas(), 3);

    // "Encerradas" ticked while the result is shown: queried again with the closed orders.
    f.chkTipoRec(2)->click();
    // The heading counts as a row: heading, three statuses and the grand total make 5, which puts
    // the closed orders in row 3.
    EXPECT_EQ(f.grdConsultaT()->linhas(), 5);
    EXPECT_EQ(f.grdConsultaT()->texto(3, 0), u"Tot.Geral OPs Encerradas"_s);
    // "Início" chosen: the label, the hints, and the query again by start date.
    f.optData(0)->click();
    EXPECT_EQ(f.lblData()->text(), u"Início da OP"_s);
    EXPECT_EQ(f.filtroConsultado().opcao, OpcaoData::Inicio);
    // Unticking every box: refused at the last, the result kept.
    f.chkTipoRec(0)->click();
    f.chkTipoRec(1)->click();
    EXPECT_TRUE(msgs.textos().isEmpty());
    // Only closed orders are left at this point, so the first row is order 3 in CORTE with status
    // EN. The row count is taken now to show that the refused click below does not touch the grid.
    const int linhas = f.grdconsulta()->linhas();
    EXPECT_EQ(f.grdconsulta()->texto(1, 2), u"EN"_s);
    f.chkTipoRec(2)->click();
    EXPECT_EQ(msgs.textos(), QStringList{kMsgUmStatus});
    EXPECT_EQ(f.grdconsulta()->linhas(), linhas);
    EXPECT_TRUE(f.cmdImprimir()->isEnabled());
}

// Covers a query that finds nothing, the checks that stop a query before it runs, and the return
// to the initial choices.
TEST(FormPlano, SemMovimentoChecagensELimpar)
{
    BancoTeste t;
    Planta(t);
    frmMovSFCPoo f(t.ctx());
    MensagensGravadas msgs;
    f.txtSubCentroInicial()->setText(u"PINTURA"_s);
    f.txtSubCentroFinal()->setText(u"PINTURA"_s);
    f.cmdConsultar_Click();
    EXPECT_EQ(f.grdconsulta()->texto(1, 0), u"Sem movimento"_s);
    // The totals grid is filled even without movement: heading, open, in process and, in row 3, a
    // grand total of 0.
    EXPECT_EQ(f.grdConsultaT()->texto(3, 0), u"Total Geral"_s);
    EXPECT_EQ(f.grdConsultaT()->texto(3, 1), u"0"_s);
    EXPECT_FALSE(f.cmdImprimir()->isEnabled());
    EXPECT_FALSE(f.cmdGeraArq()->isEnabled());
    EXPECT_FALSE(f.chkRelatorio()->isEnabled());
    // No re-query without a result: a status box only checks.
    f.chkTipoRec(2)->click();
    // A new query with closed ticked would have made 5 rows, so 4 shows that none was run.
    EXPECT_EQ(f.grdConsultaT()->linhas(), 4);

    struct Caso {
        const char *ini, *fim, *subIni, *subFim, *msg;
    };
    // Every case sets all four fields, so that the bad value of one case cannot cause the message
    // of the next. Each must give exactly one message.
    for (const Caso& c : {Caso{"31022026", "", "", "ZZZ", "Data inválida, formato incorreto."},
                          Caso{"10012026", "09012026", "", "ZZZ", "Data final deve ser maior ou igual a data inicial"},
                          Caso{"", "", "SOLDA", "CORTE", "Subcentro final deve ser maior ou igual ao inicial"}}) {
        DefineDigitosData(f.txtDataInicial(), QString::fromLatin1(c.ini));
        DefineDigitosData(f.txtDataFinal(), QString::fromLatin1(c.fim));
        f.txtSubCentroInicial()->setText(QString::fromUtf8(c.subIni));
        f.txtSubCentroFinal()->setText(QString::fromUtf8(c.subFim));
        const int antes = static_cast<int>(msgs.textos().size());
        f.cmdConsultar_Click();
        ASSERT_EQ(msgs.textos().size(), antes + 1);
        EXPECT_EQ(msgs.textos().last(), QString::fromUtf8(c.msg));
        EXPECT_EQ(f.grdconsulta()->texto(1, 0), u"Sem movimento"_s) << "the grid stays";
    }
    // Clearing does not restore the state of a new form in full: a new form has no date option and
    // the label "Data", whereas clearing chooses the start date. The closed box, ticked earlier in
    // this test, is unticked again.
    f.cmdLimpar_Click();
    EXPECT_TRUE(f.optData(0)->isChecked());
    EXPECT_EQ(f.lblData()->text(), u"Início da OP"_s);
    EXPECT_TRUE(f.chkTipoRec(0)->isChecked());
    EXPECT_TRUE(f.chkTipoRec(1)->isChecked());
    EXPECT_FALSE(f.chkTipoRec(2)->isChecked());
    EXPECT_EQ(f.txtSubCentroFinal()->text(), kSubcentroFinal);
    EXPECT_TRUE(DigitosData(f.txtDataInicial()).isEmpty());
    EXPECT_FALSE(f.grdconsulta()->isVisible());
}

// Prints the same result twice, without and with the break by subcentre. The second print needs no
// new query, and printing leaves the buttons enabled.
TEST(FormPlano, RelatorioComESemQuebraPorSubcentro)
{
    BancoTeste t;
    Planta(t);
    frmMovSFCPoo f(t.ctx());
    // With open off and closed on, the selection is in process plus closed, which brings orders 2
    // and 3. The boxes are set before there is a result, so the query runs only at the button.
    f.chkTipoRec(0)->setChecked(false);
    f.chkTipoRec(2)->setChecked(true);
    f.cmdConsultar_Click();
    // The status text after the heading, the wide quantity whole, a description of the
    // column's full 55 characters whole.
    EXPECT_GOLDEN("plano_subcentro_relatorio", Imprime(t, f));
    f.chkRelatorio()->setChecked(true);
    EXPECT_GOLDEN("plano_subcentro_relatorio_quebra", Imprime(t, f));
    EXPECT_TRUE(f.cmdImprimir()->isEnabled());
    EXPECT_TRUE(f.chkRelatorio()->isEnabled());
}

// A subcentre that runs over the page end must go on without its name being printed again, while
// the report's own heading is repeated.
TEST(FormPlano, RelatorioContinuaSemRepetirOSubcentro)
{
    BancoTeste t;
    PlantaSfc p(t);
    p.subcentro(u"CORTE"_s, u"Corte a laser"_s);
    p.item(u"P1"_s, u"Peça um"_s);
    // Seventy open orders are enough to pass one page. The number is padded to ten digits, 7
    // becoming "0000000007", so that the text order is the numeric order.
    for (int i = 1; i <= 70; ++i)
        Ordem(t, u"%1"_s.arg(i, 10, 10, QLatin1Char('0')), u"P1"_s, i, N, N,
              u"20260105"_s, u"20260110"_s, u"0800"_s, {{"CORTE", "0010", 1, 1, 1, "1"}});
    frmMovSFCPoo f(t.ctx());
    f.cmdConsultar_Click();
    const QString r = Imprime(t, f);
    // The text begins with a page mark, and dropping empty parts removes the piece before it,
    // which makes index 0 the first page.
    const QStringList paginas = r.split(QRegularExpression(u"=== PÁGINA \\d+ ===\\n"_s), Qt::SkipEmptyParts);
    ASSERT_GE(paginas.size(), 2) << r.toStdString();
    EXPECT_TRUE(paginas[0].contains(u"CORTE - Corte a laser"_s));
    EXPECT_FALSE(paginas[1].contains(u"CORTE - Corte a laser"_s));
    EXPECT_TRUE(paginas[1].contains(u"PLANO DE PRODUÇÃO - STATUS DE OP: ABERTAS EM PROCESSO"_s));
    // The last order must be there too, so no rows are lost at the page change.
    EXPECT_TRUE(r.contains(u"0000000070"_s));
}

TEST(FormPlano, RotuloDosTotaisMaisLargoQueAColunaQuebraEmVezDeAlargarAGrade)
{
    // The result grid's first column holds the subtotal labels; the totals grid's its longer
    // labels and, in the second column, counts. A label that breaks at a blank keeps the result
    // grid's width: it runs on its line into the room the count leaves in its cell, or wraps
    // onto two lines where the count fills it; one without a blank widens both grids.
    const struct {
        QString rotulo, contagem;
        bool quebra, umaLinha;
    } casos[] = {
        {u"Tot.Geral OPs Encerradas"_s, u"1.234.567.890.123"_s, true, false},
        {u"Tot.Geral OPs Encerradas"_s, u"12"_s, true, true},
        {u"Tot.Geral.OPs.Encerradas"_s, u"1.234.567.890.123"_s, false, true},
    };
    // Both grids are first fitted to their own contents, and LargurasPlano then brings their first
    // two columns to common widths.
    for (const auto& k : casos) {
        Grade g, t;
        for (Grade* x : {&g, &t}) {
            x->setColunas(3);
            x->setLinhas(1);
            x->setTexto(0, 1, u"OP"_s);
            x->setTexto(0, 2, u"Descrição"_s);
        }
        g.setTexto(0, 0, u"Subcentro"_s);
        g.adicionaLinha({u"CORTE-01"_s, u"0000000135"_s, u"Flange"_s});
        g.adicionaLinha({u"Total no Subcentro"_s, u"2"_s, QString()});
        t.adicionaLinha({k.rotulo, k.contagem, QString()});
        t.adicionaLinha({u"Total Geral"_s, u"3"_s, QString()});
        for (Grade* x : {&g, &t})
            for (int c = 0; c < 3; ++c)
                x->setLargura(c, 15);
        AjustaColunas(g);
        AjustaColunas(t);
        // The width the result grid wants by itself, against which the outcome is measured. The
        // totals label must be wider than this, or there would be nothing to reconcile.
        const int proprio = g.largura(0);
        ASSERT_GT(t.largura(0), proprio) << k.rotulo.toStdString();
        LargurasPlano(g, t, 2, {0, 1});
        EXPECT_EQ(t.largura(0), g.largura(0)) << k.rotulo.toStdString();
        EXPECT_EQ(t.largura(1), g.largura(1));
        // The second column is shared too, so the result grid has to make room for the totals'
        // count even when that is longer than its own order numbers.
        EXPECT_GE(g.columnWidth(1), t.pixelsCelula(1, 1));
        EXPECT_EQ(g.largura(0) == proprio, k.quebra) << k.rotulo.toStdString();
        // Names the column whose text was broken, or -1 when the label has no blank and both grids
        // were widened instead.
        EXPECT_EQ(t.colunaQuebrada(), k.quebra ? 0 : -1);
        // The view's row 0 is the first row under the heading, which is row 1 in the calls that
        // take grid coordinates. It grows only where the label wraps onto a second line.
        EXPECT_EQ(t.rowHeight(0) > t.verticalHeader()->defaultSectionSize(), !k.umaLinha);
        // Only the short count "12" leaves room beside it: the label then spans columns 0 to 1 and
        // the count's cell reports the same span. In the other cases each cell covers just its own
        // column.
        const bool corre = k.quebra && k.umaLinha;
        EXPECT_EQ(t.celulaEstendida(1, 0), std::pair(0, corre ? 1 : 0));
        EXPECT_EQ(t.celulaEstendida(1, 1), corre ? std::pair(0, 1) : std::pair(1, 1));
        // The "Total Geral" row fits as it is and keeps the default height, so the wrapping
        // affects only the row that needs it.
        EXPECT_EQ(t.rowHeight(1), t.verticalHeader()->defaultSectionSize());
    }
}
