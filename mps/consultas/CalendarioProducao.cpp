/*
 * Builds one month's production calendar by merging four reads by subcentre code. The shift read
 * comes first and decides which subcentres are listed; the headcount, demand and capacity reads
 * then only fill those entries and skip other codes. A hash from the trimmed code to the list
 * position ties the reads together. Labour is worked out last, since it multiplies the counts of
 * the first read by the headcounts of the second.
 */
#include "mps/consultas/CalendarioProducao.h"

#include "common/base/Numeros.h"
#include "common/base/Sql.h"
#include "common/capacidade/MatrizTurnos.h"
#include "common/capacidade/Ocupacao.h"
#include "common/capacidade/Semanas.h"
#include "common/capacidade/SqlOcupacao.h"
#include "platform/Db.h"

#include <QHash>

using namespace Qt::Literals::StringLiterals;

namespace qor::calendario {

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }

QString Empresa(const Contexto& c) { return SqlTexto(c.gEmpresa, 2); }
QString Unidade(const Contexto& c) { return SqlTexto(c.gUnidade, 8); }

// The month as the demand and capacity reads take it: its first and last day.
ocupacao::Filtros Mes(const QDate& inicio)
{
    // A start of 1 February 2024 gives the bounds 1 and 29 February. The last two values are the
    // ends of the centre range, left wide: empty up to fifteen Z.
    return {ocupacao::DataSql(inicio), ocupacao::DataSql(inicio.addMonths(1).addDays(-1)), QString(),
            u"ZZZZZZZZZZZZZZZ"_s};
}

// Codes compare without their trailing blanks (PostgreSQL pads CHAR columns, SQLite keeps
// what was written).
QString Chave(const QString& codigo)
{
    qsizetype n = codigo.size();
    while (n > 0 && codigo.at(n - 1) == QLatin1Char(' '))
        --n;
    return codigo.left(n);
}

} // namespace

// The start is bounded below and the end above, so a row that starts on 31 January and ends on 1
// February is counted in neither month.
QString SqlTurnosDoMes(const Contexto& c, const QDate& inicio)
{
    // A shift row counts on the day it starts, when it starts and ends within the month.
    QString s = L("SELECT ACCTR_SUB_CENTRO AS Subcentro, ACTCT_DATA_INI AS Dia");
    // The literal 0 before the number makes the column names end in 01 to 09, so this form holds
    // for single digit shifts only.
    for (int n = 1; n <= kTurnos; ++n)
        s += L(", SUM(CASE WHEN ACTCT_NUM_TUR_0%1 = 'S' THEN 1 ELSE 0 END) AS T%1").arg(n);
    return s + L(" FROM CPRACTCT, CPRACCTR WHERE ACCTR_EMPRESA = ") + Empresa(c) + L(" AND ACCTR_UNIDADE = ") +
           Unidade(c) +
           L(" AND ACTCT_EMPRESA = ACCTR_EMPRESA AND ACTCT_UNIDADE = ACCTR_UNIDADE AND ACTCT_MAQUINA = ACCTR_MAQUINA"
             " AND ACTCT_DATA_INI >= ") +
           SqlTexto(ocupacao::DataSql(inicio)) + L(" AND ACTCT_DATA_FIN < ") +
           SqlTexto(ocupacao::DataSql(inicio.addMonths(1))) +
           L(" GROUP BY ACCTR_SUB_CENTRO, ACTCT_DATA_INI ORDER BY ACCTR_SUB_CENTRO, ACTCT_DATA_INI");
}

QString SqlHeadcounts(const Contexto& c)
{
    return L("SELECT SUBCENTRO AS Subcentro, ABREV_SUBCENTRO AS Abreviacao FROM GRLASBCT WHERE EMPRESA = ") +
           Empresa(c) + L(" AND SUBCENTRO IN (SELECT ACCTR_SUB_CENTRO FROM CPRACCTR WHERE ACCTR_EMPRESA = ") +
           Empresa(c) + L(" AND ACCTR_UNIDADE = ") + Unidade(c) + L(")");
}

QString SqlCapacidadeDoMes(const Contexto& c, const QDate& inicio, const QStringList& subcentros)
{
    return ocupacao::SqlCapacidadeSubcentros(c, Mes(inicio), &subcentros);
}

ResultadoCalendario ConsultaCalendario(Contexto& c, const QDate& inicio)
{
    ResultadoCalendario r;
    r.inicio = inicio;
    r.dias = inicio.daysInMonth();
    // The shifts: a subcentre with shift rows in the month is listed; its machines per shift
    // and day wait for its headcount.
    using PorTurno = std::array<std::array<qint64, kDias>, kTurnos>;
    // Runs parallel to r.subcentros: both grow together and share the index held in indice.
    QVector<PorTurno> maquinas;
    QHash<QString, int> indice;
    for (auto rs = c.bd().consulta(SqlTurnosDoMes(c, inicio)); !rs.eof(); rs.proximo()) {
        const QString sub = rs.texto(0);
        const QString k = Chave(sub);
        if (!indice.contains(k)) {
            indice.insert(k, static_cast<int>(r.subcentros.size()));
            r.subcentros.append(SubcentroCalendario{});
            r.subcentros.last().subcentro = sub;
            maquinas.append(PorTurno{});
        }
        // "20240315" gives 15, stored at index 14. Text that is no number gives 0, and the row is
        // skipped before it can index outside the arrays.
        const int dia = rs.texto(1).mid(6, 2).toInt();
        if (dia < 1 || dia > kDias)
            continue;
        const int i = indice.value(k);
        for (int n = 0; n < kTurnos; ++n) {
            // Columns 0 and 1 are the code and the day, so T1 to T9 start at column 2.
            const qint64 m = rs.campo(2 + n).toLongLong();
            maquinas[i][size_t(n)][size_t(dia - 1)] += m;
            r.subcentros[i].turnos[size_t(dia - 1)] += m;
        }
    }
    // Without shift rows the other three reads are spared, and no empty code list reaches the
    // capacity statement.
    if (r.subcentros.isEmpty())
        return r;

    QStringList codigos;
    for (const SubcentroCalendario& s : r.subcentros)
        codigos << s.subcentro;
    // A subcentre without a headcount row keeps mod 0, and so its labour stays 0.
    for (auto rs = c.bd().consulta(SqlHeadcounts(c)); !rs.eof(); rs.proximo())
        if (const auto i = indice.constFind(Chave(rs.texto(0))); i != indice.constEnd())
            r.subcentros[*i].mod = turnos::ModDaAbreviacao(rs.texto(1));
    const double fator = ocupacao::FatorOcupacao(c);
    for (auto rs = c.bd().consulta(ocupacao::SqlDemandaResumidaPorMes(c, Mes(inicio), fator)); !rs.eof(); rs.proximo())
        if (const auto i = indice.constFind(Chave(rs.texto(u"SubCentro"_s))); i != indice.constEnd())
            r.subcentros[*i].demanda += ConverteNumero(c, rs.campo(u"Demanda"_s));
    for (auto rs = c.bd().consulta(SqlCapacidadeDoMes(c, inicio, codigos)); !rs.eof(); rs.proximo())
        if (const auto i = indice.constFind(Chave(rs.texto(u"Subcentro"_s))); i != indice.constEnd())
            r.subcentros[*i].capacidade += ConverteNumero(c, rs.campo(u"Capacidade"_s));

    // The labour: each machine shift needs the subcentre's headcount, per day and per shift.
    for (int i = 0; i < r.subcentros.size(); ++i) {
        SubcentroCalendario& s = r.subcentros[i];
        for (int d = 0; d < kDias; ++d) {
            // Three machine shifts on a day with a headcount of 4 need 12 people. Days past the
            // month's end hold 0 shifts and so give 0.
            s.maoObra[size_t(d)] = s.turnos[size_t(d)] * s.mod;
            for (int n = 0; n < kTurnos; ++n)
                r.maoObraTurno[size_t(n)][size_t(d)] += maquinas[i][size_t(n)][size_t(d)] * s.mod;
        }
    }
    return r;
}

} // namespace qor::calendario
