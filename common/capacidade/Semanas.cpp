/*
 * Numbers calendar weeks that start on Sunday, cuts a period into them, finds the week of a date
 * and checks the dates typed for a period. Typed text becomes a date in DataDoCampo, on which both
 * checks rest. ConferePeriodo refuses a period that touches too many weeks, whereas CortaSemanas
 * accepts it and stretches its last week. IndiceSemana depends on the ends CortaSemanas writes:
 * exclusive, except for the last week.
 */
#include "common/capacidade/Semanas.h"

using namespace Qt::Literals::StringLiterals;

namespace qor::ocupacao {

namespace {

// Sunday 0 ... Saturday 6.
int DiaDaSemana(const QDate& d) { return d.dayOfWeek() % 7; }

bool Domingo(const QDate& d) { return d.dayOfWeek() == Qt::Sunday; }

} // namespace

int SemanaDoAno(const QDate& data)
{
    const QDate primeiro(data.year(), 1, 1);
    // Adding the weekday of 1 January shifts the count to Sunday boundaries. In 2025 it is
    // Wednesday (3): 4 January gives (3 + 3) / 7 + 1 = 1, Sunday the 5th gives (4 + 3) / 7 + 1 =
    // 2.
    return (data.dayOfYear() - 1 + DiaDaSemana(primeiro)) / 7 + 1;
}

int SemanasTocadas(const QDate& inicial, const QDate& final_)
{
    if (!inicial.isValid() || !final_.isValid() || final_ <= inicial)
        return 1;
    // Sundays in (inicial, final_].
    const QDate primeiroDomingo = inicial.addDays(7 - DiaDaSemana(inicial));
    if (primeiroDomingo > final_)
        return 1;
    // The 2 stands for the opening week and the week of the first Sunday. Wednesday 1 to Sunday 12
    // January 2025: 2 + 7 / 7 = 3.
    return 2 + static_cast<int>(primeiroDomingo.daysTo(final_) / 7);
}

QVector<Semana> CortaSemanas(const QDate& inicial, const QDate& final_)
{
    QVector<Semana> s;
    if (!inicial.isValid() || !final_.isValid() || final_ < inicial)
        return s;
    for (QDate d = inicial; d <= final_ && s.size() < kMaxSemanas; d = d.addDays(1)) {
        if (!Domingo(d))
            continue;
        // A period that starts midweek opens with a short week from its initial date.
        if (d > inicial && s.isEmpty())
            s.append({SemanaDoAno(inicial), inicial, QDate()});
        if (!s.isEmpty())
            s.last().fim = d;
        if (s.size() < kMaxSemanas)
            s.append({SemanaDoAno(d), d, QDate()});
    }
    if (s.isEmpty())
        s.append({SemanaDoAno(inicial), inicial, QDate()});
    // Replaces the open end with the inclusive final date, also when the loop stopped at
    // kMaxSemanas.
    s.last().fim = final_;
    return s;
}

int IndiceSemana(const QVector<Semana>& semanas, const QDate& data)
{
    for (int k = 0; k < semanas.size(); ++k) {
        const Semana& w = semanas.at(k);
        const bool ultima = k == semanas.size() - 1;
        if (data >= w.inicio && (ultima ? data <= w.fim : data < w.fim))
            return k;
    }
    return -1;
}

int IndiceSemana(const QVector<Semana>& semanas, const QString& aaaammdd)
{
    const QDate d = QDate::fromString(aaaammdd.trimmed(), u"yyyyMMdd"_s);
    return d.isValid() ? IndiceSemana(semanas, d) : -1;
}

std::optional<QDate> DataDoCampo(const QString& ddmmaaaa)
{
    const QString t = ddmmaaaa.trimmed();
    if (t.size() != 8)
        return std::nullopt;
    for (const QChar ch : t)
        if (!ch.isDigit())
            return std::nullopt;
    const QDate d(t.mid(4, 4).toInt(), t.mid(2, 2).toInt(), t.left(2).toInt());
    if (!d.isValid())
        return std::nullopt;
    return d;
}

QString ConfereDataInicial(const QString& ddmmaaaaInicial)
{
    return DataDoCampo(ddmmaaaaInicial) ? QString() : kMsgDataInvalida;
}

QString ConferePeriodo(const QString& ddmmaaaaInicial, const QString& ddmmaaaaFinal)
{
    const auto fim = DataDoCampo(ddmmaaaaFinal);
    if (!fim)
        return kMsgDataInvalida;
    const auto ini = DataDoCampo(ddmmaaaaInicial);
    if (!ini)
        return kMsgDataInvalida;
    if (*fim < *ini)
        return kMsgDataFinalMenor;
    // SemanasTocadas answers 1 for a reversed period, so only the previous test catches that case.
    if (SemanasTocadas(*ini, *fim) > kMaxSemanas)
        return kMsgMaximoSemanas;
    return QString();
}

} // namespace qor::ocupacao
