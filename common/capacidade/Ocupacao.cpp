/*
 * Sets demand hours against free capacity per subcentre, averages the headcount per shift and
 * week, and turns both results into text grids. One internal routine serves the weekly, the
 * monthly and the caller-supplied demand; these differ in the function that delivers the statement
 * and in whether its rows carry a date. Demand comes first because it creates the subcentre lines;
 * capacity is added only to lines that exist, and the totals are summed last. A finished analysis
 * can be handed to the headcount read, which then may take its subcentres from those lines.
 */
#include "common/capacidade/Ocupacao.h"

#include "common/base/Dialeto.h"
#include "common/base/Sql.h"
#include "common/base/Numeros.h"
#include "common/base/TextoOps.h"
#include "common/base/Cadastros.h"

#include <QHash>
#include <QSet>

#include <cmath>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace qor::ocupacao {

namespace {

// Removes trailing blanks only, so a blank-padded code from one table equals the same code
// unpadded from another; leading blanks still count.
QString Chave(const QString& codigo)
{
    QString t = codigo;
    while (!t.isEmpty() && t.back() == QLatin1Char(' '))
        t.chop(1);
    return t;
}

// Adds one date's capacity to a subcentre row.
void SomaCapacidade(LinhaOcupacao& l, const QVector<Semana>& semanas, const QString& data, double valor)
{
    // The period total takes the value even when the date falls in none of the weeks, so it can
    // exceed the sum of the week columns.
    l.capacidade += valor;
    const int k = IndiceSemana(semanas, data);
    if (k >= 0)
        l.semanas[k] += valor;
}

} // namespace

double FatorOcupacao(const Contexto& c)
{
    const QString unidades = UnidadesPlanejamento(c);
    // The planning units arrive as one text: characters 1 to 4 are the first unit code, 5 to 8 the
    // second.
    const double f = FatorConversao(c, unidades.left(4), unidades.mid(4, 4));
    return f == 0.0 ? 1.0 : f;
}

Filtros FiltrosDosCampos(const QString& ddmmaaaaIni, const QString& ddmmaaaaFim, const QString& centroIni,
                         const QString& centroFim)
{
    auto sql = [](const QString& ddmmaaaa) -> QString {
        const QString t = ddmmaaaa.trimmed();
        // Turns "15032024" into "20240315"; a blank field gives an empty text.
        return t.mid(4, 4) + t.mid(2, 2) + t.left(2);
    };
    // The text is taken by value because replace changes it in place. "AB'1" becomes "AB 1"
    // followed by 11 blanks.
    auto centro = [](QString t) -> QString { return Pad(t.replace(QLatin1Char('\''), QLatin1Char(' ')), 15); };
    return {sql(ddmmaaaaIni), sql(ddmmaaaaFim), centro(centroIni), centro(centroFim)};
}

double NumeroOperadores(const QString& texto)
{
    bool ok = false;
    const double v = texto.trimmed().toDouble(&ok);
    return ok ? v : 0.0;
}

ResultadoOcupacao ConsultaOcupacao(Contexto& c, const Filtros& f, const QVector<Semana>& semanas, double fator,
                                   Leitura leitura)
{
    return ConsultaOcupacao(
        c, f, semanas,
        [&](bool comMaquina) {
            // The summarised statement has no range test, so it is used only when the caller
            // filters the subcentres itself.
            return comMaquina ? SqlDemanda(c, f, fator, comMaquina) : SqlDemandaResumida(c, f, fator);
        },
        leitura);
}

namespace {

// The analysis; porData: the demand rows carry a date (column Data: the planned date, or the
// first day of its month), which also splits the demand per period.
ResultadoOcupacao Consulta(Contexto& c, const Filtros& f, const QVector<Semana>& semanas,
                           const SqlDemandaAnalise& demanda, Leitura leitura, bool porData)
{
    ResultadoOcupacao r;
    r.semanas = semanas;
    // The period columns are sized up front, since the loops below add into them by index.
    // totalDemandas stays empty unless the rows carry dates.
    r.totalSemanas.fill(0.0, semanas.size());
    if (porData)
        r.totalDemandas.fill(0.0, semanas.size());

    // On our kinds the set-based read tests the work-centre range once per subcentre here
    // rather than once per routing-demand row in the demand query.
    const bool faixaAqui = leitura == Leitura::Conjunto && TipoDaPlataforma(c);
    QSet<QString> daFaixa;
    if (faixaAqui)
        for (auto rs = c.bd().consulta(SqlSubcentrosFaixa(c, f)); !rs.eof(); rs.proximo())
            daFaixa.insert(Chave(rs.texto(u"Subcentro"_s)));

    // Demand: consecutive rows of one subcentre merged; MOD the largest operator count.
    {
        // The range is applied in exactly one place: in the statement, or by the daFaixa test in
        // the loop. Both hang on faixaAqui and have to change together, or the range would go
        // untested.
        auto rs = c.bd().consulta(demanda(!faixaAqui));
        for (; !rs.eof(); rs.proximo()) {
            const QString sub = Chave(rs.texto(u"SubCentro"_s));
            if (faixaAqui && !daFaixa.contains(sub))
                continue;
            // Only neighbouring rows are merged, so the statement must order by subcentre.
            // Otherwise a subcentre would get two lines, and the set-based capacity read would
            // fill only the later one.
            if (r.linhas.isEmpty() || r.linhas.last().subcentro != sub) {
                LinhaOcupacao l;
                l.subcentro = sub;
                l.semanas.fill(0.0, semanas.size());
                if (porData)
                    l.demandas.fill(0.0, semanas.size());
                r.linhas.append(l);
            }
            // The reference is taken after the append, which may move the elements of the vector.
            LinhaOcupacao& l = r.linhas.last();
            const double horas = ConverteNumero(c, rs.campo(u"Demanda"_s));
            // Counted in full before the period lookup, so a row dated outside the periods still
            // enters the demand of the line.
            l.demanda += horas;
            if (porData) {
                const int k = IndiceSemana(semanas, rs.texto(u"Data"_s));
                if (k >= 0)
                    l.demandas[k] += horas;
            }
            // The maximum, not the sum: "002", "005" and "003" give 5. Text that is not a number
            // counts as 0 and so never raises it.
            l.mod = std::max(l.mod, NumeroOperadores(rs.texto(u"Mod"_s)));
        }
    }
    // Without demand there is no line to receive capacity, so those reads are skipped and all
    // totals stay 0.
    if (r.linhas.isEmpty())
        return r;

    // Capacity of each subcentre, date by date into the weeks.
    if (leitura == Leitura::PorComando) {
        for (LinhaOcupacao& l : r.linhas) {
            auto rs = c.bd().consulta(SqlCapacidadeSubcentro(c, l.subcentro, f));
            for (; !rs.eof(); rs.proximo())
                SomaCapacidade(l, semanas, rs.texto(u"ACCMO_DATA"_s),
                               ConverteNumero(c, rs.campo(u"Capacidade"_s)));
        }
    } else {
        // Maps each subcentre to its position in linhas, so the single result set can be
        // distributed whatever its row order. The line vector must not be reordered while the map
        // is in use.
        QHash<QString, int> indice;
        QStringList subcentros;
        for (int i = 0; i < r.linhas.size(); ++i) {
            indice.insert(r.linhas.at(i).subcentro, i);
            subcentros << r.linhas.at(i).subcentro;
        }
        // The list is passed only when the range was tested here; otherwise the statement gets no
        // list and may return subcentres without demand, which the lookup below discards.
        auto rs = c.bd().consulta(SqlCapacidadeSubcentros(c, f, faixaAqui ? &subcentros : nullptr));
        for (; !rs.eof(); rs.proximo()) {
            const auto it = indice.constFind(Chave(rs.texto(u"Subcentro"_s)));
            if (it == indice.constEnd())
                continue;
            SomaCapacidade(r.linhas[*it], semanas, rs.texto(u"ACCMO_DATA"_s),
                           ConverteNumero(c, rs.campo(u"Capacidade"_s)));
        }
    }

    for (const LinhaOcupacao& l : r.linhas) {
        // The total headcount adds up the largest counts of the subcentres.
        r.totalMod += l.mod;
        r.totalCapacidade += l.capacidade;
        r.totalDemanda += l.demanda;
        for (int k = 0; k < semanas.size(); ++k)
            r.totalSemanas[k] += l.semanas.at(k);
        // Bounded by the line's own vector, which is empty in the weekly analysis, just as
        // totalDemandas is; looping over semanas would index past both.
        for (int k = 0; k < l.demandas.size(); ++k)
            r.totalDemandas[k] += l.demandas.at(k);
    }
    return r;
}

} // namespace

ResultadoOcupacao ConsultaOcupacao(Contexto& c, const Filtros& f, const QVector<Semana>& semanas,
                                   const SqlDemandaAnalise& demanda, Leitura leitura)
{
    return Consulta(c, f, semanas, demanda, leitura, false);
}

ResultadoOcupacao ConsultaOcupacaoPorMes(Contexto& c, const Filtros& f, const QVector<Semana>& meses, double fator,
                                         Leitura leitura)
{
    // The final true makes Consulta read the column Data, so both statements have to supply it.
    return Consulta(
        c, f, meses,
        [&](bool comMaquina) {
            return comMaquina ? SqlDemandaPorMes(c, f, fator, comMaquina) : SqlDemandaResumidaPorMes(c, f, fator);
        },
        leitura, true);
}

namespace {

using ValoresMOD = QVector<QVector<std::optional<double>>>; // [shift][week]; nullopt: no value

// Shifts and weeks from the machine-days grouped by their dates.
void ValoresPorDia(Contexto& c, const QString& sql, const QVector<Semana>& semanas, ValoresMOD& valores)
{
    struct Dia {
        QString ini, fim;
        double mod[9];
        double qtd[9];
    };
    // The rows are kept in memory because each one is tested against every week and shift; one
    // query thus replaces one per combination.
    QVector<Dia> dias;
    auto rs = c.bd().consulta(sql);
    for (; !rs.eof(); rs.proximo()) {
        Dia d;
        d.ini = rs.texto(u"ACTCT_DATA_INI"_s);
        d.fim = rs.texto(u"ACTCT_DATA_FIN"_s);
        for (int t = 0; t < 9; ++t) {
            d.mod[t] = ConverteNumero(c, rs.campo(u"MOD%1"_s.arg(t + 1)));
            d.qtd[t] = ConverteNumero(c, rs.campo(u"QTD%1"_s.arg(t + 1)));
        }
        dias.append(d);
    }
    const int n = semanas.size();
    // On these kinds the average loses its fraction, so 7.5 becomes 7.
    const bool quocienteInteiro = UsaSubstring(c);
    for (int k = 0; k < n; ++k) {
        const QString ini = DataSql(semanas.at(k).inicio);
        const QString fim = DataSql(semanas.at(k).fim);
        const bool ultima = k == n - 1;
        for (int t = 0; t < 9; ++t) {
            double soma = 0;
            QSet<QString> datas;
            for (const Dia& d : dias) {
                // A row counts only if it lies wholly within the week. The end is exclusive except
                // in the last week: with weeks meeting at 20240310, a row for that day belongs to
                // the later one and is not counted twice. The comparison is on text, which needs
                // year-first dates.
                if (d.qtd[t] <= 0 || d.ini < ini || (ultima ? d.fim > fim : d.fim >= fim))
                    continue;
                soma += d.mod[t];
                // A set, so several rows starting on one day count as one date.
                datas.insert(Chave(d.ini));
            }
            // Leaves the slot without a value, which differs from 0 in MontaMOD, and avoids
            // dividing by zero.
            if (datas.isEmpty())
                continue;
            // Average per day, not per row: 4 and 6 on one date and 5 on another give 15 / 2 =
            // 7.5.
            const double q = soma / datas.size();
            valores[t][k] = quocienteInteiro ? std::trunc(q) : q;
        }
    }
}

ResultadoMOD MontaMOD(const ValoresMOD& valores, int n)
{
    ResultadoMOD r;
    r.total.fill(0.0, n);
    for (int t = 0; t < 9; ++t) {
        bool algum = false;
        LinhaTurno linha{t + 1, QVector<double>(n, 0.0)};
        // A shift is listed as soon as one week has a value, even a value of 0; its weeks without
        // one show 0. A shift with no value at all is left out.
        for (int k = 0; k < n; ++k)
            if (valores[t][k]) {
                algum = true;
                linha.semanas[k] = *valores[t][k];
                r.total[k] += *valores[t][k];
            }
        if (algum)
            r.turnos.append(linha);
    }
    return r;
}

} // namespace

ResultadoMOD CarregaMOD(Contexto& c, const Filtros& f, const QVector<Semana>& semanas, Leitura leitura,
                        const SqlComDemanda& comDemanda)
{
    const int n = semanas.size();
    ValoresMOD valores(9, QVector<std::optional<double>>(n));
    if (leitura == Leitura::PorComando) {
        for (int t = 1; t <= 9; ++t)
            for (int k = 0; k < n; ++k) {
                // Shifts are numbered from 1 in the statement and from 0 in valores. The flag
                // marks the last week, whose end is treated differently.
                auto rs = c.bd().consulta(SqlMODTurnoSemana(c, f, t, DataSql(semanas.at(k).inicio),
                                                            DataSql(semanas.at(k).fim), k == n - 1, comDemanda));
                // A null result must stay without a value, or MontaMOD would list a shift that has
                // no data.
                if (!rs.eof() && !rs.nulo(u"VALOR"_s))
                    valores[t - 1][k] = ConverteNumero(c, rs.campo(u"VALOR"_s));
            }
    } else {
        ValoresPorDia(c, SqlMODDias(c, f, nullptr, comDemanda), semanas, valores);
    }
    return MontaMOD(valores, n);
}

ResultadoMOD CarregaMOD(Contexto& c, const Filtros& f, const ResultadoOcupacao& consulta,
                        const SqlComDemanda& comDemanda)
{
    const int n = consulta.semanas.size();
    ValoresMOD valores(9, QVector<std::optional<double>>(n));
    if (!TipoDaPlataforma(c)) {
        ValoresPorDia(c, SqlMODDias(c, f, nullptr, comDemanda), consulta.semanas, valores); // the statement as it always was
    } else if (!consulta.semMovimento()) {
        // Each subcentre appears once, as the analysis merged its rows, and without trailing
        // blanks.
        QStringList subcentros;
        subcentros.reserve(consulta.linhas.size());
        for (const LinhaOcupacao& l : consulta.linhas)
            subcentros << l.subcentro;
        ValoresPorDia(c, SqlMODDias(c, f, &subcentros), consulta.semanas, valores);
    }
    // If the analysis had no rows, valores is still empty of values: no shift is listed and each
    // week totals 0.
    return MontaMOD(valores, n);
}

QString FormataValor(double v)
{
    // For example -0.004 would round to zero but keep its minus sign.
    if (std::fabs(v) < 0.005)
        v = 0.0; // no "-0,00"
    return NumeroTela(v, 2);
}

QString TituloSemana(const Semana& s) { return u"Semana "_s + QString::number(s.numero); }

QVector<QStringList> GradeOcupacao(const ResultadoOcupacao& r)
{
    QVector<QStringList> g;
    QStringList cab{u"Subcentro"_s, u"MOD"_s, u"Cap. Disponível(Hr.)"_s,
                    u"Demanda(Hr.)"_s};
    for (const Semana& s : r.semanas)
        cab << TituloSemana(s);
    cab << u"Diferença (Hr.)"_s;
    g.append(cab);
    // Taken once the heading is complete: four fixed columns, one per week and the difference, so
    // 9 for four weeks. The rows below must keep this order and width.
    const int colunas = cab.size();
    if (r.semMovimento()) {
        // Padded to full width so that the grid stays rectangular; no total row follows.
        QStringList l(colunas);
        l[0] = u"Sem movimento"_s;
        g.append(l);
        return g;
    }
    for (const LinhaOcupacao& o : r.linhas) {
        QStringList l{o.subcentro, FormataValor(o.mod), FormataValor(o.capacidade), FormataValor(o.demanda)};
        // The week columns show free capacity; demand appears only as the period figure.
        for (double v : o.semanas)
            l << FormataValor(v);
        l << FormataValor(o.diferenca());
        g.append(l);
    }
    // A blank row sets the total apart.
    g.append(QStringList(colunas));
    QStringList t{u"Total"_s, FormataValor(r.totalMod), FormataValor(r.totalCapacidade),
                  FormataValor(r.totalDemanda)};
    for (double v : r.totalSemanas)
        t << FormataValor(v);
    t << FormataValor(r.totalCapacidade - r.totalDemanda);
    g.append(t);
    return g;
}

// The weeks must be the ones r was loaded with, since the values are placed by position under the
// headings.
QVector<QStringList> GradeMOD(const ResultadoMOD& r, const QVector<Semana>& semanas)
{
    QVector<QStringList> g;
    QStringList cab{u"MOD por Turno/Semana"_s};
    for (const Semana& s : semanas)
        cab << TituloSemana(s);
    g.append(cab);
    for (const LinhaTurno& t : r.turnos) {
        QStringList l{u"Turno "_s + QString::number(t.turno)};
        for (double v : t.semanas)
            l << FormataValor(v);
        g.append(l);
    }
    // Added even without shifts, so the smallest grid is heading, blank row and total.
    g.append(QStringList(cab.size()));
    QStringList tot{u"Total"_s};
    for (double v : r.total)
        tot << FormataValor(v);
    g.append(tot);
    return g;
}

} // namespace qor::ocupacao
