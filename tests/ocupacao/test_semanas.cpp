// The period of the analysis: its checks and its cut into weeks.

#include "common/capacidade/Semanas.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace qor::ocupacao;

namespace {

QDate D(int a, int m, int d) { return QDate(a, m, d); }

} // namespace

TEST(Semanas, ConferenciaDoPeriodo)
{
    struct Caso {
        const char* ini;
        const char* fim;
        QString mensagem;
    };
    const Caso casos[] = {
        // Wednesday to the Saturday nine weeks later: 10 calendar weeks, accepted.
        {"07012026", "14032026", QString()},
        // One day more reaches the next Sunday: 11 weeks.
        {"07012026", "15032026", kMsgMaximoSemanas},
        // From a Sunday, 10 whole weeks are accepted; the 11th Sunday is refused.
        {"04012026", "14032026", QString()},
        {"04012026", "15032026", kMsgMaximoSemanas},
        {"20012026", "19012026", kMsgDataFinalMenor},
        {"20012026", "20012026", QString()},
        {"20012026", "", kMsgDataInvalida},
        {"", "20012026", kMsgDataInvalida},
        {"31022026", "20032026", kMsgDataInvalida},
        {"0701202", "20012026", kMsgDataInvalida},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ConferePeriodo(QString::fromLatin1(c.ini), QString::fromLatin1(c.fim)), c.mensagem)
            << c.ini << " " << c.fim;
    EXPECT_EQ(ConfereDataInicial(u"07012026"_s), QString());
    EXPECT_EQ(ConfereDataInicial(u"  "_s), kMsgDataInvalida);
}

TEST(Semanas, CorteDoPeriodo)
{
    // Wednesday 7 January 2026 to Saturday 14 March 2026: the first week starts on the
    // Wednesday, the other nine on Sundays, the last one ends on the final date.
    const auto s = CortaSemanas(D(2026, 1, 7), D(2026, 3, 14));
    ASSERT_EQ(s.size(), 10);
    EXPECT_EQ(s[0].inicio, D(2026, 1, 7));
    EXPECT_EQ(s[0].fim, D(2026, 1, 11));
    EXPECT_EQ(s[0].numero, 2); // 1 January 2026 is a Thursday: week 1 is 1-3 January
    EXPECT_EQ(s[1].inicio, D(2026, 1, 11));
    EXPECT_EQ(s[1].numero, 3);
    EXPECT_EQ(s[9].inicio, D(2026, 3, 8));
    EXPECT_EQ(s[9].fim, D(2026, 3, 14));

    // Starting on a Sunday: week 1 starts on it.
    const auto domingo = CortaSemanas(D(2026, 1, 4), D(2026, 1, 12));
    ASSERT_EQ(domingo.size(), 2);
    EXPECT_EQ(domingo[0].inicio, D(2026, 1, 4));
    EXPECT_EQ(domingo[0].fim, D(2026, 1, 11));
    EXPECT_EQ(domingo[1].fim, D(2026, 1, 12));

    // No Sunday after the initial date: one week, the whole period.
    const auto uma = CortaSemanas(D(2026, 1, 5), D(2026, 1, 10));
    ASSERT_EQ(uma.size(), 1);
    EXPECT_EQ(uma[0].inicio, D(2026, 1, 5));
    EXPECT_EQ(uma[0].fim, D(2026, 1, 10));

    // A period touching more weeks is cut at 10; the tenth runs to the final date.
    const auto longa = CortaSemanas(D(2026, 1, 7), D(2026, 4, 30));
    ASSERT_EQ(longa.size(), 10);
    EXPECT_EQ(longa[9].fim, D(2026, 4, 30));

    // Week numbers across the year end: 27 December 2026 is a Sunday of week 53 of 2026.
    EXPECT_EQ(SemanaDoAno(D(2026, 12, 27)), 53);
    EXPECT_EQ(SemanaDoAno(D(2027, 1, 1)), 1);
    EXPECT_EQ(SemanaDoAno(D(2027, 1, 3)), 2);
}

TEST(Semanas, DatasNasSemanas)
{
    const auto s = CortaSemanas(D(2026, 1, 7), D(2026, 1, 20));
    ASSERT_EQ(s.size(), 3);
    struct Caso {
        QDate data;
        int semana;
    };
    const Caso casos[] = {
        {D(2026, 1, 6), -1},  // before the period
        {D(2026, 1, 7), 0},   {D(2026, 1, 10), 0},
        {D(2026, 1, 11), 1},  // a Sunday opens its own week, never the one before
        {D(2026, 1, 17), 1},  {D(2026, 1, 18), 2},
        {D(2026, 1, 20), 2},  // the final date is in the last week
        {D(2026, 1, 21), -1},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(IndiceSemana(s, c.data), c.semana) << c.data.toString().toStdString();
    EXPECT_EQ(IndiceSemana(s, u"20260111"_s), 1);
    EXPECT_EQ(SemanasTocadas(D(2026, 1, 7), D(2026, 1, 20)), 3);
    EXPECT_EQ(SemanasTocadas(D(2026, 1, 4), D(2026, 1, 4)), 1);
}
