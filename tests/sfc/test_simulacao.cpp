// The daily capacity simulation as a pure function: a table of small calendars and orders,
// and the check of a time against a day's shift windows.

#include "sfc/plano/SimulacaoDiaria.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace qor::sfc;

namespace {

// Gives hand-made days and orders to SimulaCapacidadeDiaria and compares the rows it places,
// written as text or read field by field, then puts single times to CarregaJanelasTurno. A day is
// a date with a list of windows, '+' for working time and '-' for a pause. Orders take up the
// windows one after another, and what does not fit goes on to a later day as a continuation row.
// No database or screen is involved, so the result depends on the input built here alone.
JanelaDia J(int hi, int mi, int hf, int mf, char sinal = '+') { return {hi, mi, hf, mf, QLatin1Char(sinal)}; }

// Quantity, run time and lot count together as run x quantity / lot, to which the setup is added.
// With a run time of 0 the row's hours are the setup alone, which is how the calendar cases below
// set an exact length.
OrdemSimulacao O(const char* op, const char* item, const char* data, const char* hora, double qtd, double prep, double exec,
                 double lote = 1, int ops = 1)
{
    OrdemSimulacao o;
    o.op = QString::fromLatin1(op);
    o.item = QString::fromLatin1(item);
    o.descricao = u"Peça "_s + o.item;
    o.dataInicio = QString::fromLatin1(data);
    o.horaInicio = QString::fromLatin1(hora);
    o.quantidade = qtd;
    o.preparo = prep;
    o.execucao = exec;
    o.lotes = lote;
    o.operacoes = ops;
    o.qualificacao = u"Q1"_s;
    return o;
}

// Each row as "op|date|hour|hours|sequence" ("+" for a continuation).
QString Texto(const QVector<LinhaSimulacao>& ls)
{
    QStringList r;
    // A continuation shows "+" in place of its order, so it has to be read with the row before it.
    // Hours are rounded to two decimals: 2.999 reads as 3.00.
    for (const LinhaSimulacao& l : ls)
        r << (l.continuacao ? u"+"_s : l.op) + QLatin1Char('|') + l.data + QLatin1Char('|') + l.hora +
                 QLatin1Char('|') + QString::number(l.horas, 'f', 2) + QLatin1Char('|') + QString::number(l.sequencia);
    return r.join(QLatin1Char(' '));
}

} // namespace

TEST(SimulacaoDiaria, CasosDeCalendarioEOrdens)
{
    const DiaSimulacao d1{u"20260105"_s, {J(7, 0, 15, 0)}};
    const DiaSimulacao d2{u"20260106"_s, {J(7, 0, 15, 0)}};
    struct Caso {
        const char* nome;
        EntradaSimulacao e;
        const char* esperado;
    };
    EntradaSimulacao semDias;
    semDias.ordens = {O("OP1", "A", "20260105", "0700", 1, 1, 0)};
    // The first day exists but has no window, so the order passes to the next day and starts at
    // 07:00 there.
    EntradaSimulacao semJanelas;
    semJanelas.dias = {{u"20260105"_s, {}}, d2};
    semJanelas.ordens = {O("OP1", "A", "20260105", "0700", 0, 2, 0)};
    // An 8 hour window at 0.8 gives 6.4 hours, which OP1 fills exactly. OP2 goes to the next day
    // and starts with the window at 07:00, although its own start hour is 08:00.
    EntradaSimulacao oitenta;
    oitenta.utilizacao = 0.8;
    oitenta.dias = {d1, d2};
    oitenta.ordens = {O("OP1", "A", "20260105", "0700", 0, 6.4, 0), O("OP2", "B", "20260105", "0800", 0, 1, 0)};
    // A utilisation of 0 does not empty the day: 6.4 + 1 = 7.4 hours fit in the 8, and OP2 starts
    // at 07:00 + 6.4 h = 13:24.
    EntradaSimulacao zero = oitenta;
    zero.utilizacao = 0;
    // Below zero there is no capacity at all, unlike 0, and the result is the single empty row.
    EntradaSimulacao negativa = oitenta;
    negativa.utilizacao = -0.5;
    // The 10 hours take the 8 of the first day and 2 of the next, so OP2 starts at 08:00. The
    // continuation uses up a sequence number of its own, which leaves 3 for OP2.
    EntradaSimulacao divide;
    divide.dias = {{u"20260105"_s, {J(14, 0, 22, 0)}}, {u"20260106"_s, {J(6, 0, 14, 0)}}};
    divide.ordens = {O("OP1", "A", "20260105", "1400", 0, 10, 0), O("OP2", "B", "20260106", "0600", 0, 1, 0)};
    // OP1 ends a few seconds before 10:00; the next start is rounded to the minute and must read
    // 10:00, not 09:59.
    EntradaSimulacao quase;
    quase.dias = {d1};
    quase.ordens = {O("OP1", "A", "20260105", "0700", 0, 2.999, 0), O("OP2", "B", "20260105", "0700", 0, 1, 0)};
    EntradaSimulacao duasNaHora;
    // Windows in the loader's order: within one hour the later minute first.
    duasNaHora.dias = {{u"20260105"_s, {J(6, 30, 7, 0), J(6, 0, 6, 30)}}};
    // The windows are filled in the order given, not by the clock: OP1 gets 06:30 and OP2, placed
    // after it, gets 06:00.
    duasNaHora.ordens = {O("OP1", "A", "20260105", "0600", 0, 0.5, 0), O("OP2", "B", "20260105", "0600", 0, 0.5, 0)};
    EntradaSimulacao foraDoCalendario;
    foraDoCalendario.dias = {d1};
    // The 7th is not among the days, so OP1 gets no row and uses no sequence number: OP2 is number
    // 1.
    foraDoCalendario.ordens = {O("OP1", "A", "20260107", "0700", 0, 1, 0), O("OP2", "B", "20260105", "0700", 0, 1, 0)};
    EntradaSimulacao loteZero;
    loteZero.dias = {d1};
    // A lot of 0 would be the divisor of the run time. The order is left out and the next one is
    // still placed.
    loteZero.ordens = {O("OP1", "A", "20260105", "0700", 10, 1, 1, 0), O("OP2", "B", "20260105", "0700", 0, 1, 0)};
    EntradaSimulacao noite;
    // The window ends on the next morning and holds 4 hours. After 3.5 of them OP2 starts at
    // 01:30, yet its row keeps the date on which the window began.
    noite.dias = {{u"20260105"_s, {J(22, 0, 2, 0)}}};
    noite.ordens = {O("OP1", "A", "20260105", "2200", 0, 3.5, 0), O("OP2", "B", "20260105", "2200", 0, 0.5, 0)};
    for (const Caso& c : {
             Caso{"sem dias", semDias, "|||0.00|0"},
             Caso{"dia sem janelas", semJanelas, "OP1|20260106|07:00|2.00|1"},
             Caso{"80 %", oitenta, "OP1|20260105|07:00|6.40|1 OP2|20260106|07:00|1.00|2"},
             Caso{"0 %", zero, "OP1|20260105|07:00|6.40|1 OP2|20260105|13:24|1.00|2"},
             Caso{"negativa", negativa, "|||0.00|0"},
             Caso{"10 horas divididas", divide, "OP1|20260105|14:00|8.00|1 +|20260106|06:00|2.00|2 OP2|20260106|08:00|1.00|3"},
             Caso{"2,999 horas", quase, "OP1|20260105|07:00|3.00|1 OP2|20260105|10:00|1.00|2"},
             Caso{"duas janelas na hora", duasNaHora, "OP1|20260105|06:30|0.50|1 OP2|20260105|06:00|0.50|2"},
             Caso{"fora do calendário", foraDoCalendario, "OP2|20260105|07:00|1.00|1"},
             Caso{"lote zero", loteZero, "OP2|20260105|07:00|1.00|1"},
             Caso{"noite", noite, "OP1|20260105|22:00|3.50|1 OP2|20260105|01:30|0.50|2"},
         }) {
        // No row placed: one empty row.
        EXPECT_EQ(Texto(SimulaCapacidadeDiaria(c.e)), QString::fromUtf8(c.esperado)) << c.nome;
    }
}

TEST(SimulacaoDiaria, PreparacaoDaTrocaDeProduto)
{
    EntradaSimulacao e;
    e.fator = 2;
    // One window of 23 hours, wide enough that no order is split and the hours compared are those
    // of whole orders.
    e.dias = {{u"20260105"_s, {J(0, 0, 23, 0)}}};
    e.ordens = {O("OP1", "A", "20260105", "0700", 10, 1, 0.5, 5, 1), O("OP2", "A", "20260105", "0800", 0, 1, 0),
                O("OP3", "B", "20260105", "0900", 0, 1, 0)};
    // The key is the item to be made, then the item made before it; an empty second part stands
    // for no order before. Where a pair is found, its setup takes the place of the order's own
    // setup of 1.
    e.setups.insert({u"A"_s, QString()}, {0.25, u"QA"_s});
    // A setup of 0 is still a pair that was found: it must not fall back to the order's own value
    // as a missing pair does.
    e.setups.insert({u"A"_s, u"A"_s}, {0, u"QZ"_s});
    const auto ls = SimulaCapacidadeDiaria(e);
    ASSERT_EQ(ls.size(), 3);
    // The first order: setup of the change from '' to A (0.25 x 2), run 0.5 x 2 x 10 / 5.
    EXPECT_DOUBLE_EQ(ls[0].horas, 0.5 + 2.0);
    // The setup kept for storing is the pair's own 0.25, before the factor of 2 that the row's
    // hours include.
    EXPECT_DOUBLE_EQ(ls[0].preparoGravado, 0.25);
    EXPECT_EQ(ls[0].qualificacao, u"QA"_s);
    EXPECT_DOUBLE_EQ(ls[0].loteMedio, 5);
    EXPECT_DOUBLE_EQ(ls[0].tempoExecucao, 1);
    // Two orders of one item: A after A, no setup.
    EXPECT_DOUBLE_EQ(ls[1].horas, 0);
    EXPECT_EQ(ls[1].qualificacao, u"QZ"_s);
    // No pair B after A: the operations' setup and qualification.
    EXPECT_DOUBLE_EQ(ls[2].horas, 2);
    EXPECT_EQ(ls[2].qualificacao, u"Q1"_s);
}

TEST(SimulacaoDiaria, JanelaDoHorario)
{
    // The list has a gap from 14:30 to 22:00 and ends with a window across midnight, whose end is
    // smaller than its start; a plain start-to-end comparison would miss 23:30. From 14:05 the
    // next window is another pause, and the working one at 22:00 is not taken. Mode 2 ignores the
    // time given and looks from the top of the list, passing over a leading pause.
    const QVector<JanelaDia> dia = {J(6, 0, 10, 0), J(10, 0, 10, 30, '-'), J(10, 30, 14, 0), J(14, 0, 14, 15, '-'),
                                    J(14, 15, 14, 30, '-'), J(22, 0, 2, 0)};
    struct Caso {
        QVector<JanelaDia> janelas;
        const char *hora, *modo;
        bool encontrada;
        const char* resultado;
    };
    for (const Caso& c : {Caso{dia, "08:15", "1", true, "08:15"},        // working window: stays
                          Caso{dia, "10:10", "1", true, "10:30"} ,       // a pause, then working
                          Caso{dia, "14:05", "1", false, "14:05"},       // a pause, then a pause, then nothing
                          Caso{dia, "18:00", "1", false, "18:00"},       // outside every window
                          Caso{{}, "08:00", "1", false, "08:00"},        // no windows
                          Caso{dia, "18:00", "2", true, "06:00"},        // the day's first working window
                          Caso{{J(5, 0, 6, 0, '-'), J(6, 0, 7, 0)}, "05:30", "2", true, "06:00"},
                          Caso{dia, "23:30", "1", true, "23:30"}}) {     // inside the night window
        const JanelaEncontrada r = CarregaJanelasTurno(c.janelas, QString::fromLatin1(c.hora), QString::fromLatin1(c.modo));
        EXPECT_EQ(r.encontrada, c.encontrada) << c.hora << " " << c.modo;
        // The hour is checked on failure too: it comes back as it was given, so a caller has to
        // look at encontrada to tell a refusal from a time that may stay.
        EXPECT_EQ(r.hora, QString::fromLatin1(c.resultado)) << c.hora << " " << c.modo;
    }
}
