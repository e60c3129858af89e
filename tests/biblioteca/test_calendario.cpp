// Working days on the production calendar: weekends, holidays, year ends, cycles and lead times.

#include "common/sessao/MostraErro.h"
#include "Apoio.h"

#include "common/base/Sql.h"
#include "common/planejamento/CalendarioProducao.h"
#include "common/planejamento/ModEspMPS.h"

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <optional>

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
        if (S(c.calendario) == S("P")) {
            EXPECT_EQ(lido.proximoDiaUtil(S(c.data)), c.esperado) << c.data;
        }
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

// A run's calendar reads a month either side of its first date and reads on as far as its walks go:
// over a shutdown longer than what it read, back past its first date, off either end of the
// calendar. Each answer is the one the whole calendar gives, whichever dates were looked up
// before it (a calendar for each case, and one kept over all of them in both orders). The
// look-ups of a cycle, which read the stretch near the date first, give the same days.
TEST(Calendario, CalendarioDaCorridaLeAteOndeCadaPassoChega)
{
    BancoTeste t;
    const QDate de(2025, 1, 1), ate(2027, 12, 31);
    QSet<QDate> parada; // five months without production
    for (QDate d(2026, 3, 1); d <= QDate(2026, 7, 31); d = d.addDays(1))
        parada.insert(d);
    Calendario(t, de, ate, parada);

    // The whole calendar in memory, and the answers walked on it.
    std::map<QString, bool> dias;
    for (QDate d = de; d <= ate; d = d.addDays(1))
        dias[d.toString(S("yyyyMMdd"))] = d.dayOfWeek() <= 5 && !parada.contains(d);
    const auto anda = [&](const QString& data, long long n, bool paraTras) -> std::optional<QString> {
        long long i = 0;
        if (paraTras) {
            for (auto it = std::make_reverse_iterator(dias.upper_bound(data)); it != dias.rend(); ++it)
                if (it->second && i++ == n)
                    return it->first;
        } else {
            for (auto it = dias.lower_bound(data); it != dias.end(); ++it)
                if (it->second && i++ == n)
                    return it->first;
        }
        return std::nullopt;
    };
    const auto emDias = [](const QString& data, long long n) {
        return QDate::fromString(data, S("yyyyMMdd")).addDays(n).toString(S("yyyyMMdd"));
    };
    const auto fora = [&](const QString& data, bool paraFrente) {
        const auto d = dias.find(data);
        if (d == dias.end() || d->second)
            return data;
        const auto r = paraFrente ? anda(emDias(data, 1), 0, false) : anda(emDias(data, -1), 0, true);
        return r ? *r : data;
    };
    const auto proximo = [&](const QString& data) {
        const auto r = anda(data, 0, false);
        return r && *r <= QString::number(QDate::fromString(data, S("yyyyMMdd")).year() + 1) + S("1231") ? *r
                                                                                                      : E::kVerificaCalendario;
    };

    struct Caso {
        const char* data;
        long long ciclo;
    } casos[] = {
        {"20260415", 5},   // inside the shutdown: the production days lie months away either way
        {"20271220", 400}, // back across the shutdown; forwards off the calendar's end
        {"20250110", 500}, // back off the calendar's start; forwards across the shutdown
        {"20280301", 10},  // after the calendar: back into its last days
        {"20241115", 3},   // before it
        {"20260202", 3},
    };
    const QString un = S("UN01    ");
    for (const Caso& c : casos) {
        const QByteArray item = "C" + QByteArray::number(int(&c - casos));
        Parametros(t, item.constData(), double(c.ciclo + 1), double(c.ciclo + 1));
        const QString data = S(c.data);
        EXPECT_EQ(E::DataInicioPorCiclo(t.ctx(), un, S(item), data), anda(data, c.ciclo, true).value_or(emDias(data, -c.ciclo)))
            << c.data;
        EXPECT_EQ(E::DataFimPorPrazo(t.ctx(), S("P"), un, S(item), data), anda(data, c.ciclo, false).value_or(emDias(data, c.ciclo)))
            << c.data;
    }
    const auto confere = [&](const E::CalendarioProducao& lido, const Caso& c) {
        const QString data = S(c.data);
        EXPECT_EQ(lido.proximoDiaUtil(data), proximo(data)) << c.data;
        for (const bool paraFrente : {true, false})
            EXPECT_EQ(lido.foraDeDiaSemProducao(data, paraFrente), fora(data, paraFrente)) << c.data << paraFrente;
        EXPECT_EQ(lido.diaDeProducaoDepois(data, c.ciclo), anda(data, c.ciclo, false)) << c.data;
        EXPECT_EQ(lido.inicioPorCiclo(c.ciclo, data), anda(data, c.ciclo, true).value_or(emDias(data, -c.ciclo))) << c.data;
        EXPECT_EQ(lido.fimPorCiclo(c.ciclo, data), anda(data, c.ciclo, false).value_or(emDias(data, c.ciclo))) << c.data;
    };
    const E::CalendarioProducao mantido(t.ctx()), inverso(t.ctx());
    for (const Caso& c : casos) {
        confere(E::CalendarioProducao(t.ctx()), c);
        confere(mantido, c);
    }
    for (auto c = std::rbegin(casos); c != std::rend(casos); ++c)
        confere(inverso, *c);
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
