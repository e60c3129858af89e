// Working days on the production calendar: weekends, holidays, year ends, cycles and lead times.

#include "common/sessao/MostraErro.h"
#include "Apoio.h"

#include "common/base/Sql.h"
#include "common/planejamento/CalendarioProducao.h"
#include "common/planejamento/ModEspMPS.h"

#include <gtest/gtest.h>

using namespace qor;
using namespace qor::teste;
namespace E = qor::ModEspMPS;

namespace {

// December 2025 to March 2026; the last days of 2025 and New Year are holidays, so after
// Friday 26 December the next production day is Friday 2 January.
void CalendarioVirada(BancoTeste& t)
{
    Calendario(t, QDate(2025, 12, 1), QDate(2026, 3, 31),
               {QDate(2025, 12, 29), QDate(2025, 12, 30), QDate(2025, 12, 31), QDate(2026, 1, 1)});
}

void Parametros(BancoTeste& t, const char* item, double ciclo, double prazo)
{
    t.insere(S("ADMAPEST"), {{S("APEST_EMPRESA"), S("01")},
                             {S("APEST_UNIDADE"), S("UN01")},
                             {S("APEST_COD_ITEM"), S(item)},
                             {S("APEST_CICLO_FAB"), ciclo},
                             {S("APEST_PRZ_ENTREGA"), prazo}});
}

QString Menos(const char* data, int dias)
{
    return QDate::fromString(S(data), S("yyyyMMdd")).addDays(-dias).toString(S("yyyyMMdd"));
}

} // namespace

TEST(Calendario, ProximoDiaUtilAtravessaFimDeSemanaFeriadoEViradaDoAno)
{
    BancoTeste t;
    CalendarioVirada(t);
    MensagensGravadas m;
    struct Caso {
        const char* calendario;
        const char* data;
        QString esperado;
    } casos[] = {
        {"P", "20251201", S("20251201")},              // a working Monday is itself
        {"P", "20251206", S("20251208")},              // Saturday -> Monday
        {"A", "20251206", S("20251206")},              // the office works on Saturdays
        {"P", "20251228", S("20260102")},              // nothing left in December: January
        {"P", "20251227", S("20260102")},
        {"P", "20251232", S("20260102")},              // a day number past the month's end
        {"P", "20260401", E::kVerificaCalendario},     // past the calendar
    };
    const E::CalendarioProducao lido(t.ctx()); // a run's calendar answers the same
    for (const Caso& c : casos) {
        EXPECT_EQ(E::ProximoDiaUtil(t.ctx(), S(c.calendario), S(c.data)), c.esperado) << c.calendario << " " << c.data;
        if (S(c.calendario) == S("P"))
            EXPECT_EQ(lido.proximoDiaUtil(S(c.data)), c.esperado) << c.data;
    }
    EXPECT_TRUE(m.caixas().isEmpty());
}

// The search reaches as far as a walk of 1001 day numbers from the date and on to the end of the
// following year.
TEST(Calendario, ProximoDiaUtilOlhaAteOFimDoAnoSeguinte)
{
    BancoTeste t;
    int seq = 0;
    const auto util = [&](const char* data) {
        t.insere(S("CPRACALE"), {{S("ACALE_DATA"), S(data)}, {S("ACALE_DATA_SEQ"), ++seq}, {S("ACALE_SEQ_PROD"), S("001")}});
    };
    // The look-up and a run's calendar read now give the same day.
    const auto proximo = [&](const char* data) {
        const QString r = E::ProximoDiaUtil(t.ctx(), S("P"), S(data));
        EXPECT_EQ(E::CalendarioProducao(t.ctx()).proximoDiaUtil(S(data)), r) << data;
        return r;
    };
    // Only 28 December working: found from 1 March (more than 300 days of numbers away).
    util("20251228");
    EXPECT_EQ(proximo("20250301"), S("20251228"));
    EXPECT_EQ(proximo("20250105"), S("20251228"));
    // From 29 December the next working day is in the December of the following year.
    util("20261201");
    EXPECT_EQ(proximo("20251229"), S("20261201"));
    // Beyond the end of the following year: not found.
    util("20280110");
    EXPECT_EQ(proximo("20261202"), E::kVerificaCalendario);
    EXPECT_EQ(proximo("20270101"), S("20280110"));
    EXPECT_EQ(proximo("20261201"), S("20261201"));
    EXPECT_EQ(proximo("20251229"), S("20261201"));
    EXPECT_EQ(proximo("20260102"), S("20261201"));
    t.bd().executa(S("DELETE FROM CPRACALE WHERE ACALE_DATA = '20261201'"));
    EXPECT_EQ(proximo("20260102"), E::kVerificaCalendario);
}

TEST(Calendario, DataQueNaoENumeroDaVerificaCalendarioComMensagem)
{
    BancoTeste t;
    CalendarioVirada(t);
    MensagensGravadas m;
    EXPECT_EQ(E::ProximoDiaUtil(t.ctx(), S("P"), S("2025-12")), E::kVerificaCalendario);
    EXPECT_EQ(E::UltimoDiaUtil(t.ctx(), S("P"), S("20251201"), S("X")), E::kVerificaCalendario);
    EXPECT_TRUE(m.caixas().isEmpty()); // recorded, shown by the screen
    MostraFalhas(t.ctx());
    ASSERT_EQ(m.caixas().size(), 2);
    EXPECT_TRUE(m.caixas().at(0).texto.contains(S("Erro obtendo data do calendário.")));
}

TEST(Calendario, UltimoDiaUtilRespeitaOLimiteInferior)
{
    BancoTeste t;
    CalendarioVirada(t);
    struct Caso {
        const char* limite;
        const char* data;
        QString esperado;
    } casos[] = {
        {"20251201", "20251207", S("20251205")},          // Sunday -> Friday
        {"20251206", "20251207", E::kVerificaCalendario}, // Friday lies below the bound
        {"20251210", "20251208", S("20251208")},          // bound after the date: the date itself only
        {"20251210", "20251207", E::kVerificaCalendario},
        {"20251201", "20260101", S("20251226")},          // back over the year's end
    };
    for (const Caso& c : casos)
        EXPECT_EQ(E::UltimoDiaUtil(t.ctx(), S("P"), S(c.limite), S(c.data)), c.esperado) << c.limite << " " << c.data;
}

TEST(Calendario, CicloEPrazoContamDiasUteis)
{
    BancoTeste t;
    CalendarioVirada(t);
    Parametros(t, "ITEM1", 1, 1);
    Parametros(t, "ITEM3", 3.7, 2);
    Parametros(t, "ITEMN", -2, -2);
    Parametros(t, "ITEMG", 200, 200);
    MensagensGravadas m;
    const QString un = S("UN01    ");
    struct Caso {
        const char* item;
        const char* data;
        QString inicio; // DataInicioPorCiclo
    } inicio[] = {
        {"ITEM1", "20251207", S("20251207")},  // cycle 1: the date as given, not tested
        {"ITEM3", "20251210", S("20251208")},  // third production day backwards, the date counting
        {"ITEM3", "20251207", S("20251203")},  // from a Sunday
        {"ITEM0", "20251207", S("20251207")},  // no stock parameters
        {"ITEMN", "20251207", S("20251205")},  // negative: the latest production day
        {"ITEMG", "20251210", Menos("20251210", 199)}, // calendar runs out: calendar days
    };
    // A run's calendar with the cycles read together answers the same.
    const E::CalendarioProducao lido(t.ctx());
    const QHash<QString, long long> ciclos =
        E::CiclosFabricacao(t.ctx(), un, {S("ITEM1"), S("ITEM3"), S("ITEM0"), S("ITEMN"), S("ITEMG")});
    for (const Caso& c : inicio) {
        EXPECT_EQ(E::DataInicioPorCiclo(t.ctx(), un, S(c.item), S(c.data)), c.inicio) << c.item << " " << c.data;
        EXPECT_EQ(lido.inicioPorCiclo(E::CicloDe(ciclos, Pad(S(c.item), 16)), S(c.data)), c.inicio) << c.item << " " << c.data;
    }

    struct CasoFim {
        const char* calendario;
        const char* item;
        const char* data;
        QString fim;
    } fim[] = {
        {"P", "ITEM3", "20251205", S("20251209")},   // 3 days: the second working day after
        {"P", "ITEM1", "20251206", S("20251206")},   // 1 day: unchanged, even on a Saturday
        {"A", "ITEM3", "20251205", S("20251206")},   // lead time 2 on the office calendar
        {"P", "ITEMN", "20251206", S("20251208")},   // negative: the earliest working day
        {"P", "ITEMG", "20260301", Menos("20260301", -199)},
    };
    for (const CasoFim& c : fim) {
        EXPECT_EQ(E::DataFimPorPrazo(t.ctx(), S(c.calendario), un, S(c.item), S(c.data)), c.fim) << c.item << " " << c.data;
        if (S(c.calendario) == S("P")) {
            EXPECT_EQ(lido.fimPorCiclo(E::CicloDe(ciclos, Pad(S(c.item), 16)), S(c.data)), c.fim) << c.item << " " << c.data;
        }
    }
    EXPECT_TRUE(m.caixas().isEmpty());
}

TEST(Calendario, ConversoesSemanasEUltimoDiaDoMes)
{
    BancoTeste t;
    CalendarioVirada(t);
    MensagensGravadas m;
    const QString seq = QString::number(QDate(2025, 12, 3).toJulianDay());
    EXPECT_EQ(E::ConverteDataCalendario(t.ctx(), S("SEQ"), S("20251203")), seq);
    EXPECT_EQ(E::ConverteDataCalendario(t.ctx(), S("DIA"), seq), S("20251203"));
    EXPECT_EQ(E::ConverteDataCalendario(t.ctx(), S("SEQ"), S("20270101")), QString());

    EXPECT_EQ(E::DataExtremaPeriodo(t.ctx(), S("PRI"), 49, S("202512")), S("20251201"));
    EXPECT_EQ(E::DataExtremaPeriodo(t.ctx(), S("ULT"), 49, S("202512")), S("20251207"));
    EXPECT_EQ(E::DataExtremaPeriodo(t.ctx(), S("PRI"), 1, S("202512")), S("20251229"));
    EXPECT_EQ(E::DataExtremaPeriodo(t.ctx(), S("ULT"), 1, S("202601")), S("20260104"));
    EXPECT_EQ(E::DataExtremaPeriodo(t.ctx(), S("PRI"), 5, S("202512")), QString());
    EXPECT_TRUE(m.caixas().isEmpty());

    EXPECT_EQ(E::UltimoDiaMes(QDate(2024, 2, 10)), QDate(2024, 2, 29));
    EXPECT_EQ(E::UltimoDiaMes(QDate(2023, 2, 1)), QDate(2023, 2, 28));
    EXPECT_EQ(E::UltimoDiaMes(QDate(2025, 4, 30)), QDate(2025, 4, 30));
    EXPECT_EQ(E::UltimoDiaMes(QDate(2025, 12, 1)), QDate(2025, 12, 31));
}
