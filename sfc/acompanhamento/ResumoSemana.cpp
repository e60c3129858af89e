/*
 * Builds the statements for one calendar week of production and spreads their rows over days and
 * subcentres in memory. ResumoSemana runs two of them in a fixed order: the orders come first and
 * leave a map from order to subcentres, which the stock entries need because their rows carry no
 * subcentre. Both kinds of row find their day by the position of a date in the same list of seven
 * days from which the statements take their bounds. The grand total is added up last, from the
 * finished subcentres.
 */
#include "sfc/acompanhamento/ResumoSemana.h"

#include "common/base/Dialeto.h"
#include "common/base/Numeros.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "platform/Db.h"

#include <QDate>
#include <QHash>
#include <QPair>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace qor::sfc {

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }

// A text that is no date, such as "00000000", gives an invalid QDate, which ColocaOrdem tests for.
QDate Data(const QString& aaaammdd) { return QDate::fromString(aaaammdd, u"yyyyMMdd"_s); }

QString Primeiro(const QStringList& dias) { return dias.isEmpty() ? QString() : dias.first(); }
QString Ultimo(const QStringList& dias) { return dias.isEmpty() ? QString() : dias.last(); }

// The width of a subcentre code in the orders' joined list.
constexpr int kLargSubcentroResumo = 15;

} // namespace

QStringList DiasDaSemana(Contexto& c, const QString& semana)
{
    QStringList dias;
    CondicoesSql w;
    // The calendar keeps the week as a period with a leading zero: "052026" looks for period "005"
    // and year "2026".
    w.compara(L("ACALE_PERIODO"), L("="), u"0"_s + semana.left(2)).compara(L("ACALE_ANO2"), L("="), semana.mid(2, 4));
    for (auto rs = c.bd().consulta(L("SELECT ACALE_DATA FROM CPRACALE") + w.where() + L(" ORDER BY 1")); !rs.eof() && dias.size() < 7;
         rs.proximo())
        dias << rs.texto(u"ACALE_DATA"_s).trimmed();
    // The result has either no days or exactly seven, the only length ResumoSemana accepts. Dates
    // are later looked up with indexOf, which stops at the first match, so a repeated slot is
    // never taken for a start date or a stock entry.
    while (!dias.isEmpty() && dias.size() < 7)
        dias << dias.last();
    return dias;
}

QString SqlSemanasComOrdens(const Contexto& c)
{
    CondicoesSql w;
    w.compara(L("CPRAOPSF.AOPSF_EMPRESA"), L("="), c.gEmpresa)
        .compara(L("CPRAOPSF.AOPSF_UNIDADE"), L("="), c.gUnidade)
        .e(L("CPRAOPSF.AOPSF_DATA_INI = CPRACALE.ACALE_DATA AND CPRAOPFO.AOPFO_EMPRESA = CPRAOPSF.AOPSF_EMPRESA "
             "AND CPRAOPFO.AOPFO_UNIDADE = CPRAOPSF.AOPSF_UNIDADE AND CPRAOPFO.AOPFO_NUM_OP = CPRAOPSF.AOPSF_NUM_OP"));
    // The code joins the last two characters of the period to the year, the form DiasDaSemana
    // takes apart again. The subquery is tied to the calendar row by its date, so a week appears
    // once one of its dates is the start of an order that has an operation. ORDER BY goes by
    // column position: year first, then week.
    return L("SELECT DISTINCT ") + FuncaoSubstr(c) + L("(ACALE_PERIODO, 2, 2) ") + OperadorConcat(c) +
           L(" ACALE_ANO2 AS CODIGO, ACALE_ANO2 AS NOME FROM CPRACALE WHERE EXISTS (SELECT 1 FROM CPRAOPFO, CPRAOPSF") + w.where() +
           L(") ORDER BY 2 DESC, 1 DESC");
}

QString SqlSubcentrosDaSemana(const Contexto& c, const QString& primeiro, const QString& ultimo)
{
    CondicoesSql w;
    // The company comes from the outer GRLASBCT row, which is itself limited to the current
    // company below; only the unit needs a value here.
    w.e(L("CPRAOPFO.AOPFO_EMPRESA = GRLASBCT.EMPRESA"))
        .compara(L("CPRAOPFO.AOPFO_UNIDADE"), L("="), c.gUnidade)
        .e(L("CPRAOPFO.AOPFO_SUBCENTRO = GRLASBCT.SUBCENTRO AND CPRAOPFO.AOPFO_EMPRESA = CPRAOPSF.AOPSF_EMPRESA "
             "AND CPRAOPFO.AOPFO_UNIDADE = CPRAOPSF.AOPSF_UNIDADE AND CPRAOPFO.AOPFO_NUM_OP = CPRAOPSF.AOPSF_NUM_OP"))
        .compara(L("CPRAOPSF.AOPSF_DATA_INI"), L(">="), primeiro)
        .compara(L("CPRAOPSF.AOPSF_DATA_INI"), L("<="), ultimo);
    return L("SELECT GRLASBCT.SUBCENTRO AS CODIGO, GRLASBCT.DESC_SUBCENTRO AS NOME FROM GRLASBCT WHERE GRLASBCT.EMPRESA = ") +
           SqlTexto(c.gEmpresa) + L(" AND EXISTS (SELECT 1 FROM CPRAOPFO, CPRAOPSF") + w.where() + L(") ORDER BY 1");
}

QString SqlOrdensDaSemana(const Contexto& c, const FiltroResumoSemana& f)
{
    // Walked in the orders' key, each order's operations after it: the rows of an order are its
    // group as they come, with nothing to sort (the start dates are kept off the index, which
    // would give the week's orders in their dates' order); the subcentres of an order are told
    // apart here, not by the database over every pair of the week.
    CondicoesSql w;
    w.compara(L("CPRAOPSF.AOPSF_EMPRESA"), L("="), c.gEmpresa)
        .compara(L("CPRAOPSF.AOPSF_UNIDADE"), L("="), c.gUnidade)
        .compara(SqlForaDoIndice(c, L("CPRAOPSF.AOPSF_DATA_INI")), L(">="), Primeiro(f.dias))
        .compara(SqlForaDoIndice(c, L("CPRAOPSF.AOPSF_DATA_INI")), L("<="), Ultimo(f.dias))
        .e(L("CPRAOPFO.AOPFO_EMPRESA = CPRAOPSF.AOPSF_EMPRESA AND CPRAOPFO.AOPFO_UNIDADE = CPRAOPSF.AOPSF_UNIDADE "
             "AND CPRAOPFO.AOPFO_NUM_OP = CPRAOPSF.AOPSF_NUM_OP"))
        .compara(L("CPRAOPFO.AOPFO_SUBCENTRO"), L(">="), f.subcentroInicial)
        .compara(L("CPRAOPFO.AOPFO_SUBCENTRO"), L("<="), f.subcentroFinal);
    // The group is the order's key, so the dates and the quantity selected beside it have one
    // value per group, while the subcentres of its operations are joined into one text.
    return L("SELECT CPRAOPSF.AOPSF_NUM_OP AS OP, CPRAOPSF.AOPSF_DATA_INI AS DataInicio, CPRAOPSF.AOPSF_DATA_NEC AS DataNecessidade, "
             "CPRAOPSF.AOPSF_QTD_FABRICAR AS QtdAFabricar, ") +
           SqlCodigosJuntos(c, L("CPRAOPFO.AOPFO_SUBCENTRO"), kLargSubcentroResumo) +
           L(" AS Subcentros FROM CPRAOPSF CROSS JOIN CPRAOPFO") + w.where() +
           L(" GROUP BY CPRAOPSF.AOPSF_EMPRESA, CPRAOPSF.AOPSF_UNIDADE, CPRAOPSF.AOPSF_NUM_OP");
}

QString SqlProducaoDaSemana(const Contexto& c, const FiltroResumoSemana& f)
{
    CondicoesSql w;
    // Nothing here restricts the orders or the subcentres: entries of orders that started in
    // another week come back too, and ResumoSemana drops them.
    w.compara(L("AOPTR_EMPRESA"), L("="), c.gEmpresa)
        .compara(L("AOPTR_UNIDADE"), L("="), c.gUnidade)
        .e(L("AOPTR_QTD_ESTOQUE <> 0"))
        .compara(L("AOPTR_DATA"), L(">="), Primeiro(f.dias))
        .compara(L("AOPTR_DATA"), L("<="), Ultimo(f.dias));
    return L("SELECT AOPTR_NUM_OP AS OP, AOPTR_DATA AS DataFabricada, SUM(AOPTR_QTD_ESTOQUE) AS QtdFabricada FROM CPRAOPTR") +
           w.where() + L(" GROUP BY AOPTR_NUM_OP, AOPTR_DATA");
}

void ColocaOrdem(const QStringList& dias, const QString& inicio, const QString& necessidade, double quantidade, DiasValor& produzir)
{
    // The first match counts, so a start date repeated at the end of a short week begins at its
    // earliest slot.
    const int primeiro = static_cast<int>(dias.indexOf(inicio));
    if (primeiro < 0)
        return;
    qint64 n = 1;
    const QDate ini = Data(inicio), nec = Data(necessidade);
    // Both ends count: from 20260306 to 20260309 is 3 days apart and gives n = 4. An invalid or
    // earlier need date leaves n at 1, which also keeps the division below from meeting zero.
    if (ini.isValid() && nec.isValid() && nec >= ini)
        n = ini.daysTo(nec) + 1;
    const double diaria = quantidade / static_cast<double>(n);
    // The share is fixed before the cut at the week's end, and what falls beyond is not moved
    // back: 100 over 4 days from slot 5 puts 25 on slots 5 and 6, and the other 50 are not counted
    // in this week.
    for (qint64 d = primeiro; d < static_cast<qint64>(produzir.size()) && d < primeiro + n; ++d)
        produzir[static_cast<size_t>(d)] += diaria;
}

void ColocaProducao(const QStringList& dias, const QString& data, double quantidade, DiasValor& produzida)
{
    const int d = static_cast<int>(dias.indexOf(data));
    if (d >= 0 && d < static_cast<int>(produzida.size()))
        produzida[static_cast<size_t>(d)] += quantidade;
}

QString PercentualEfetuado(double produzir, double produzida)
{
    // Only a real excess is cut to "100"; equal amounts go on to the division. With 80 planned and
    // 30 produced the result is 30 / 80 * 100 = 37.5.
    if (produzir - produzida < 0)
        return u"100"_s;
    if (produzida == 0)
        return u"0"_s;
    return NumeroTela(produzida / produzir * 100, 2);
}

double ResumoDias::totalProduzir() const
{
    double t = 0;
    for (double v : produzir)
        t += v;
    return t;
}

double ResumoDias::totalProduzida() const
{
    double t = 0;
    for (double v : produzida)
        t += v;
    return t;
}

void ResumoDias::soma(const ResumoDias& outro)
{
    for (size_t d = 0; d < produzir.size(); ++d) {
        produzir[d] += outro.produzir[d];
        produzida[d] += outro.produzida[d];
    }
}

ResultadoResumoSemana ResumoSemana(Contexto& c, const FiltroResumoSemana& f)
{
    ResultadoResumoSemana r;
    // The day arrays have seven slots, so any other list, such as the empty one of an unknown
    // week, gives an empty result without a query.
    if (f.dias.size() != 7)
        return r;
    // Each order's subcentres, each once, and the quantities of the orders of the same subcentre,
    // start and need dates summed: an order is spread by its dates alone, so orders of the same
    // dates spread as one.
    QHash<QString, QStringList> subcentrosDaOrdem;
    // Subcentre, then the pair of start and need dates, then the summed quantity.
    QHash<QString, QHash<QPair<QString, QString>, double>> aProduzir;
    for (auto rs = c.bd().consulta(SqlOrdensDaSemana(c, f)); !rs.eof(); rs.proximo()) {
        const QString juntos = rs.texto(u"Subcentros"_s);
        QStringList subs;
        // The joined text has no separators and is cut by width alone: 45 characters are three
        // codes. The width must stay the one given to SqlCodigosJuntos. A code returns for each
        // operation there, and without the test below the order's quantity would count several
        // times under one subcentre.
        for (qsizetype i = 0; i < juntos.size(); i += kLargSubcentroResumo) {
            const QString sub = SemBrancosFim(juntos.mid(i, kLargSubcentroResumo));
            if (!subs.contains(sub))
                subs << sub;
        }
        const QPair<QString, QString> datas{rs.texto(u"DataInicio"_s).trimmed(), rs.texto(u"DataNecessidade"_s).trimmed()};
        const double quantidade = ConverteNumero(c, rs.campo(u"QtdAFabricar"_s));
        for (const QString& sub : std::as_const(subs))
            aProduzir[sub][datas] += quantidade;
        subcentrosDaOrdem.insert(rs.texto(u"OP"_s).trimmed(), subs);
    }
    // A hash has no order of its own, so the codes are sorted to give the result a stable
    // sequence.
    QStringList subcentros = aProduzir.keys();
    std::sort(subcentros.begin(), subcentros.end());
    QHash<QString, qsizetype> lugar;
    for (const QString& sub : std::as_const(subcentros)) {
        // The size before the append is the index the new entry will have; the stock entries use
        // it to find their subcentre again.
        lugar.insert(sub, r.subcentros.size());
        r.subcentros.append({sub, {}});
        for (auto it = aProduzir[sub].cbegin(); it != aProduzir[sub].cend(); ++it)
            ColocaOrdem(f.dias, it.key().first, it.key().second, it.value(), r.subcentros.last().dias.produzir);
    }
    // What each order delivered on each day, under each of its subcentres.
    for (auto rs = c.bd().consulta(SqlProducaoDaSemana(c, f)); !rs.eof(); rs.proximo()) {
        // An order missing from the map did not start in the week or has no operation in the
        // range, so its entries have nothing to be compared with.
        const auto subs = subcentrosDaOrdem.constFind(rs.texto(u"OP"_s).trimmed());
        if (subs == subcentrosDaOrdem.constEnd())
            continue;
        const QString data = rs.texto(u"DataFabricada"_s).trimmed();
        const double quantidade = ConverteNumero(c, rs.campo(u"QtdFabricada"_s));
        // Every subcentre in the map was also a key of aProduzir, so its place is always found.
        for (const QString& sub : *subs)
            ColocaProducao(f.dias, data, quantidade, r.subcentros[lugar.value(sub)].dias.produzida);
    }
    for (const SubcentroResumo& s : r.subcentros)
        r.total.soma(s.dias);
    return r;
}

} // namespace qor::sfc
