/*
 * Reads the daily capacity rows of one subcentre, sets the planned demand against them and lays
 * both out as text. LeCapacidadeDias gives the days in date order; LeDemandaDias uses those days
 * to bound its reads and returns hours keyed by the same date text; Disponibilidade joins the two
 * and carries the balance forward. The Linhas and Totais functions do no reads and put five cells
 * in each row, so that days and totals line up in the same columns.
 */
#include "mps/consultas/CapacidadeSubcentro.h"

#include "mps/consultas/AnaliseMSV.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/base/Numeros.h"
#include "common/capacidade/Ocupacao.h"
#include "common/capacidade/SqlOcupacao.h"
#include "platform/Db.h"

#include <QLocale>

namespace qor::capacidade {

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }

// The subcentre rows of CPRACCMO in the period.
CondicoesSql CondicaoCapacidade(const FiltroCapacidade& f)
{
    CondicoesSql w;
    // This condition does not depend on the filter, so where() has content and the callers can
    // append AND to it.
    w.e(L("CPRACCMO.ACCMO_TABELA = 'SBCT'"))
        .seHouver(L("CPRACCMO.ACCMO_DATA"), L(">="), f.dataIni)
        .seHouver(L("CPRACCMO.ACCMO_DATA"), L("<="), f.dataFim);
    return w;
}

QString Dias(int n)
{
    // Brazilian grouping: 1234 days read "1.234 Dias".
    static const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    return brasil.toString(n) + L(" Dias");
}

using ocupacao::FormataValor;

} // namespace

QString SqlSubcentrosComCapacidade(const Contexto& c, const FiltroCapacidade& f, bool soOSubcentro)
{
    CondicoesSql w;
    w.compara(L("GRLASBCT.EMPRESA"), L("="), c.gEmpresa);
    if (soOSubcentro)
        w.compara(L("GRLASBCT.SUBCENTRO"), L("="), Pad(f.subcentro, 15));
    // EXISTS lists a subcentre once however many capacity days it has in the period; a plain join
    // would repeat it for each day.
    return L("SELECT GRLASBCT.SUBCENTRO AS CODIGO, GRLASBCT.DESC_SUBCENTRO AS NOME FROM GRLASBCT") + w.where() +
           L(" AND EXISTS (SELECT 1 FROM CPRACCMO") + CondicaoCapacidade(f).where() +
           L(" AND CPRACCMO.ACCMO_RECURSO = GRLASBCT.SUBCENTRO) ORDER BY 1");
}

bool SubcentroTemCapacidade(Contexto& c, const FiltroCapacidade& f)
{
    return !c.bd().consulta(SqlSubcentrosComCapacidade(c, f, true)).eof();
}

// The date order is needed for more than display: LeDemandaDias takes the first and last rows as
// its bounds, and Disponibilidade carries balances from one row to the next.
QString SqlCapacidadeDias(const Contexto&, const FiltroCapacidade& f)
{
    CondicoesSql w = CondicaoCapacidade(f);
    w.compara(L("CPRACCMO.ACCMO_RECURSO"), L("="), Pad(f.subcentro, 15));
    return L("SELECT CPRACCMO.ACCMO_DATA AS Data, CPRACCMO.ACCMO_TEMPO_CAPAC AS CapacidadeTotal,"
             " CPRACCMO.ACCMO_TEMPO_OP AS TempoOP, CPRACCMO.ACCMO_TEMPO_PROGR AS ParadasProgramadas,"
             " (CPRACCMO.ACCMO_TEMPO_CAPAC - CPRACCMO.ACCMO_TEMPO_OP) AS Capacidade FROM CPRACCMO") +
           w.where() + L(" ORDER BY 1");
}

QVector<DiaCapacidade> LeCapacidadeDias(Contexto& c, const FiltroCapacidade& f)
{
    QVector<DiaCapacidade> dias;
    for (auto rs = c.bd().consulta(SqlCapacidadeDias(c, f)); !rs.eof(); rs.proximo()) {
        DiaCapacidade d;
        // The trimmed date is the key the demand is looked up by, so both reads trim it the same
        // way.
        d.data = rs.texto(L("Data")).trimmed();
        d.total = ConverteNumero(c, rs.campo(L("CapacidadeTotal")));
        d.op = ConverteNumero(c, rs.campo(L("TempoOP")));
        d.paradas = ConverteNumero(c, rs.campo(L("ParadasProgramadas")));
        dias.append(d);
    }
    return dias;
}

QHash<QString, double> LeDemandaDias(Contexto& c, const QString& subcentro, const QVector<DiaCapacidade>& dias,
                                     double fator, LeituraDemanda leitura)
{
    QHash<QString, double> demanda;
    // Without days there is no period to read, and first() and last() below need at least one.
    if (dias.isEmpty())
        return demanda;
    const auto le = [&](const QString& sql) {
        // Rows of the same date add up, so one grouped read and many daily reads can fill the same
        // map.
        for (auto rs = c.bd().consulta(sql); !rs.eof(); rs.proximo())
            demanda[rs.texto(L("Data")).trimmed()] += ConverteNumero(c, rs.campo(L("Demanda")));
    };
    if (leitura == LeituraDemanda::PorDia) {
        for (const DiaCapacidade& d : dias)
            le(ocupacao::SqlDemandaPorData(c, {d.data, d.data, QString(), QString()}, fator, false, subcentro));
    } else {
        // The days come by date: the first and the last bound the one read of the summary the
        // writers keep per subcentre and day (on PostgreSQL the join of the subcentre's demand
        // rows to their deliveries hashed every open delivery of the period for it).
        le(ocupacao::SqlDemandaResumidaDoSubcentro(c, {dias.first().data, dias.last().data, QString(), QString()},
                                                   fator, subcentro));
    }
    return demanda;
}

// With day balances of 4, -6, 2 and 5, disponivelDia gives 4, -6, -4 and 1: the surplus of 4 is
// not passed on, while the deficit of 6 is, until the last day covers it. disponivelAcumulado
// gives 4, -2, 0 and 5.
QVector<DiaDisponivel> Disponibilidade(const QVector<DiaCapacidade>& dias, const QHash<QString, double>& demanda)
{
    QVector<DiaDisponivel> r;
    r.reserve(dias.size());
    double acumulado = 0;
    double anterior = 0;
    for (const DiaCapacidade& d : dias) {
        DiaDisponivel x;
        x.data = d.data;
        x.capacidade = d.capacidade();
        x.demanda = demanda.value(d.data, 0.0);
        const double saldo = x.capacidade - x.demanda;
        acumulado += saldo;
        x.disponivelDia = anterior < 0 ? anterior + saldo : saldo;
        x.disponivelAcumulado = acumulado;
        // The value with its carried part is kept, not the plain balance, so an uncovered deficit
        // goes on past the next day.
        anterior = x.disponivelDia;
        r.append(x);
    }
    return r;
}

QVector<QStringList> LinhasCapacidade(const QVector<DiaCapacidade>& dias)
{
    QVector<QStringList> r;
    r.reserve(dias.size());
    for (const DiaCapacidade& d : dias)
        r.append({DataBarras(d.data), FormataValor(d.total), FormataValor(d.op), FormataValor(d.capacidade()),
                  FormataValor(d.paradas)});
    return r;
}

QStringList TotaisCapacidade(const QVector<DiaCapacidade>& dias)
{
    double total = 0, op = 0, paradas = 0;
    for (const DiaCapacidade& d : dias) {
        total += d.total;
        op += d.op;
        paradas += d.paradas;
    }
    // Free hours are total less op, as for each day; the programmed stops are shown but not
    // deducted here.
    return {Dias(static_cast<int>(dias.size())), FormataValor(total), FormataValor(op), FormataValor(total - op),
            FormataValor(paradas)};
}

QVector<QStringList> LinhasDisponivel(const QVector<DiaDisponivel>& dias)
{
    QVector<QStringList> r;
    r.reserve(dias.size());
    for (const DiaDisponivel& d : dias)
        r.append({DataBarras(d.data), FormataValor(d.capacidade), FormataValor(d.demanda), FormataValor(d.disponivelDia),
                  FormataValor(d.disponivelAcumulado)});
    return r;
}

QStringList TotaisDisponivel(const QVector<DiaDisponivel>& dias)
{
    double capacidade = 0, demanda = 0;
    for (const DiaDisponivel& d : dias) {
        capacidade += d.capacidade;
        demanda += d.demanda;
    }
    // The daily column has no total, as its values repeat a carried deficit. The last running
    // balance already equals total capacity less total demand; without days it is 0.
    return {Dias(static_cast<int>(dias.size())), FormataValor(capacidade), FormataValor(demanda), QString(),
            FormataValor(dias.isEmpty() ? 0.0 : dias.last().disponivelAcumulado)};
}

QString TextoPeriodo(const QString& dataIni, const QString& dataFim)
{
    return analisemsv::TextoPeriodo(L("DATA "), {dataIni, dataFim});
}

} // namespace qor::capacidade
