/*
 * Builds the shift matrix of a subcentre by passing one MatrizTurnos through a chain of readers,
 * and derives capacity, machine-hours and headcount from it. The order of the chain matters: the
 * day rows must exist before shift and calendar rows can be matched to them by date, and the shift
 * rows supply the work centre by which the machines are counted. The calendar comes last because
 * it clears the shifts of days without production. The calculations work on the struct alone, so
 * they follow ticks changed after the read.
 */
#include "common/capacidade/MatrizTurnos.h"

#include "common/base/Numeros.h"
#include "common/base/Sql.h"
#include "common/capacidade/CapacidadeDiaria.h"
#include "common/capacidade/Semanas.h"
#include "platform/Db.h"

#include <QDate>

using namespace Qt::Literals::StringLiterals;

namespace qor::turnos {

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }

// Pads the number to two digits: the prefix ACTCT_NUM_TUR_ with 3 gives ACTCT_NUM_TUR_03.
QString Coluna(const char* prefixo, int n) { return QString::fromLatin1(prefixo) + u"%1"_s.arg(n, 2, 10, QLatin1Char('0')); }

QDate Data(const QString& aaaammdd) { return QDate::fromString(aaaammdd, u"yyyyMMdd"_s); }

// The machines of the subcentre in the company and unit of the context.
QString MaquinasDoSubcentro(const Contexto& c, const QString& subcentro)
{
    // The fragment starts without AND, so it has to come directly after WHERE; further conditions
    // are appended behind it.
    return L(" ACCTR_EMPRESA = ") + SqlTexto(c.gEmpresa, 2) + L(" AND ACCTR_UNIDADE = ") + SqlTexto(c.gUnidade, 8) +
           L(" AND ACCTR_SUB_CENTRO = ") + SqlTexto(subcentro, 15);
}

const char* const kJuncaoTurnos =
    " AND ACTCT_EMPRESA = ACCTR_EMPRESA AND ACTCT_UNIDADE = ACCTR_UNIDADE AND ACTCT_MAQUINA = ACCTR_MAQUINA";

void LeCabecalho(Contexto& c, const ParametrosMatriz& p, MatrizTurnos& m)
{
    auto rs = c.bd().consulta(L("SELECT DESC_SUBCENTRO, PLANEJADOR, ABREV_SUBCENTRO FROM GRLASBCT WHERE EMPRESA = ") +
                              SqlTexto(c.gEmpresa, 2) + L(" AND SUBCENTRO = ") + SqlTexto(p.subcentro, 15));
    // Without a row the defaults stay (subcentroExiste false, mod 0), and the remaining readers
    // still run.
    if (rs.eof())
        return;
    m.subcentroExiste = true;
    m.descricao = rs.texto(u"DESC_SUBCENTRO"_s);
    m.planejador = rs.texto(u"PLANEJADOR"_s);
    m.mod = ModDaAbreviacao(rs.texto(u"ABREV_SUBCENTRO"_s));
}

// The shift labels: the earliest start of each shift's working windows in the first version
// that starts on or after `de`, then the latest end in the last version that ends on or before
// `ate`; a shift without an end row stays hidden.
void LeJanelas(Contexto& c, const ParametrosMatriz& p, MatrizTurnos& m)
{
    const bool ano = p.versao == VersaoJanelas::Ano;
    // With Ano, a period from 20240315 to 20240410 searches from 20240101 and up to 20241231.
    const QString de = ano ? p.dataIni.left(4) + u"0101"_s : p.dataIni;
    const QString ate = ano ? p.dataFim.left(4) + u"1231"_s : p.dataFim;
    const QString juncao = L(" FROM CPRACPCA, GRLAESPC WHERE AESPC_CODIGO_ESPC = ACPCA_ESPEC AND AESPC_SINAL_ESPC = '+'");
    std::array<QString, 9> inicio;
    auto rs = c.bd().consulta(L("SELECT ACPCA_NUM_TURNO, ACPCA_HORA_INICIAL, ACPCA_MINU_INICIAL") + juncao +
                              L(" AND ACPCA_DATA_INICIAL = (SELECT MIN(ACPCA_DATA_INICIAL) FROM CPRACPCA WHERE "
                                "ACPCA_DATA_INICIAL >= ") +
                              SqlTexto(de) + L(") ORDER BY 1, 2, 3"));
    for (; !rs.eof(); rs.proximo()) {
        const int n = rs.campo(0).toInt();
        // Rows come sorted by shift, hour and minute, so the first row of a shift is its earliest
        // start and later ones are skipped. The range test keeps the index inside the nine slots.
        if (n >= 1 && n <= 9 && inicio[n - 1].isEmpty())
            inicio[n - 1] = u"Nº%1:%2:%3"_s.arg(n).arg(rs.campo(1).toInt()).arg(rs.campo(2).toInt());
    }
    rs = c.bd().consulta(L("SELECT ACPCA_NUM_TURNO, ACPCA_HORA_FINAL, ACPCA_MINU_FINAL") + juncao +
                         L(" AND ACPCA_DATA_FINAL = (SELECT MAX(ACPCA_DATA_FINAL) FROM CPRACPCA WHERE "
                           "ACPCA_DATA_FINAL <= ") +
                         SqlTexto(ate) + L(") ORDER BY 1, 2 DESC, 3 DESC"));
    for (; !rs.eof(); rs.proximo()) {
        const int n = rs.campo(0).toInt();
        // Hour and minute sort descending here, so the first row of a shift carries its latest
        // end.
        if (n >= 1 && n <= 9 && m.janelas[n - 1].isEmpty())
            m.janelas[n - 1] =
                inicio[n - 1] + u" até %1:%2"_s.arg(rs.campo(1).toInt()).arg(rs.campo(2).toInt());
    }
}

void MontaDias(const ParametrosMatriz& p, MatrizTurnos& m)
{
    const QDate fim = Data(p.dataFim);
    QDate d = Data(p.dataIni);
    // An invalid first or last date yields no rows at all. A longer period is cut: 20240101 to
    // 20240229 stops at 20240131, and the readers that still query up to dataFim drop the later
    // dates through IndiceDia.
    for (; d.isValid() && d <= fim && m.dias.size() < kMaxDiasMatriz; d = d.addDays(1)) {
        DiaMatriz dia;
        dia.data = d.toString(u"yyyyMMdd"_s);
        // The other days keep 0, which CapacidadeSemanas reads as "same week as the row above".
        if (m.dias.isEmpty() || d.dayOfWeek() == Qt::Sunday)
            dia.semana = ocupacao::SemanaDoAno(d);
        m.dias.append(dia);
    }
}

int IndiceDia(const MatrizTurnos& m, const QString& data)
{
    for (int i = 0; i < m.dias.size(); ++i)
        if (m.dias[i].data == data)
            return i;
    return -1;
}

void LeFator(Contexto& c, const ParametrosMatriz& p, MatrizTurnos& m)
{
    auto rs = c.bd().consulta(L("SELECT ACCTR_FATOR_APROV FROM CPRACCTR WHERE") + MaquinasDoSubcentro(c, p.subcentro));
    double soma = 0;
    int n = 0;
    for (; !rs.eof(); rs.proximo()) {
        const double f = ConverteNumero(c, rs.campo(0));
        // Machines without a positive percentage are left out of the mean instead of pulling it
        // down: 80, 90 and 0 give (0.8 + 0.9) / 2 = 0.85. If none has one, the factor is 1.
        if (f > 0) {
            soma += f / 100.0;
            ++n;
        }
    }
    m.fator = n > 0 ? soma / n : 1;
}

// The shift rows of the period; several machines on one day overwrite each other in the
// machine order asked for. Without rows, the machine of the latest row before the period. Both
// read the subcentre's machines first and their rows by key (the other way round SQLite walks the
// shift rows of every machine of the unit).
void LeTurnos(Contexto& c, const ParametrosMatriz& p, MatrizTurnos& m)
{
    QString sql = L("SELECT ACCTR_CENTRO_TRAB, ACCTR_MAQUINA, ACTCT_DATA_INI");
    for (int n = 1; n <= 9; ++n)
        sql += L(", ") + Coluna("ACTCT_NUM_TUR_", n);
    // DESC is appended to the last sort column alone, so it reverses the machines within equal
    // dates while the dates stay ascending. ACCTR_MAQUINA must therefore remain last in the ORDER
    // BY.
    sql += L(" FROM CPRACCTR CROSS JOIN CPRACTCT WHERE") + MaquinasDoSubcentro(c, p.subcentro) + L(kJuncaoTurnos) +
           L(" AND ACTCT_DATA_INI >= ") + SqlTexto(p.dataIni) + L(" AND ACTCT_DATA_FIN <= ") + SqlTexto(p.dataFim) +
           L(" ORDER BY ACCTR_SUB_CENTRO, ACTCT_DATA_INI, ACTCT_DATA_FIN, ACCTR_MAQUINA") +
           (p.ordem == OrdemMaquinas::Decrescente ? L(" DESC") : QString());
    auto rs = c.bd().consulta(sql);
    for (; !rs.eof(); rs.proximo()) {
        // Work centre and machine come from the first row read, even if its date has no row in the
        // matrix, whereas the ticks of a day come from the last row read for it.
        if (m.semMaquinas) {
            m.centro = rs.campo(0).toString();
            m.maquina = rs.campo(1).toString();
            m.semMaquinas = false;
        }
        const int i = IndiceDia(m, rs.campo(2).toString().trimmed());
        if (i < 0)
            continue;
        // All nine ticks are replaced, not merged: if one machine works shifts 1 and 2 and the
        // next one read works only shift 1, the day ends with shift 1 alone.
        for (int n = 0; n < 9; ++n)
            m.dias[i].turnos[size_t(n)] = rs.campo(3 + n).toString().trimmed() == QLatin1String("S");
    }
    if (!m.semMaquinas)
        return;
    // One row per machine, of which the first by work centre and machine code is taken. This fills
    // only the identification; the ticks of the days stay off.
    rs = c.bd().consulta(L("SELECT ACCTR_CENTRO_TRAB, ACCTR_MAQUINA, MAX(ACTCT_DATA_INI) FROM CPRACCTR CROSS JOIN CPRACTCT WHERE") +
                         MaquinasDoSubcentro(c, p.subcentro) + L(kJuncaoTurnos) + L(" AND ACTCT_DATA_INI < ") +
                         SqlTexto(p.dataIni) + L(" GROUP BY ACCTR_CENTRO_TRAB, ACCTR_MAQUINA ORDER BY 1, 2"));
    if (!rs.eof()) {
        m.centro = rs.campo(0).toString();
        m.maquina = rs.campo(1).toString();
        m.semMaquinas = false;
    }
}

// Machines of the work centre and subcentre with a shift row from the first to the last day shown.
void ContaMaquinas(Contexto& c, const ParametrosMatriz& p, MatrizTurnos& m)
{
    // The count never drops below 1, also when the query finds nothing, because TurnosParaGravar
    // divides by it.
    m.maquinas = 1;
    if (m.dias.isEmpty())
        return;
    // EXISTS counts a machine once however many days it has. The bounds are the days in the
    // matrix, not the period asked for, which may have been cut.
    auto rs = c.bd().consulta(L("SELECT COUNT(*) FROM CPRACCTR WHERE") + MaquinasDoSubcentro(c, p.subcentro) +
                              L(" AND ACCTR_CENTRO_TRAB = ") + SqlTexto(m.centro, 15) +
                              L(" AND EXISTS (SELECT ACTCT_MAQUINA FROM CPRACTCT WHERE ACTCT_EMPRESA = ACCTR_EMPRESA AND "
                                "ACTCT_UNIDADE = ACCTR_UNIDADE AND ACTCT_MAQUINA = ACCTR_MAQUINA AND ACTCT_DATA_INI >= ") +
                              SqlTexto(m.dias.first().data) + L(" AND ACTCT_DATA_INI <= ") + SqlTexto(m.dias.last().data) +
                              L(")"));
    if (!rs.eof() && rs.campo(0).toInt() > 0)
        m.maquinas = rs.campo(0).toInt();
}

void LeCalendario(Contexto& c, const ParametrosMatriz& p, MatrizTurnos& m)
{
    QString sql = L("SELECT ACALE_DATA, ACALE_SEQ_PROD");
    for (int n = 1; n <= 9; ++n)
        sql += L(", ") + Coluna("ACALE_HOR_PROD_", n);
    sql += L(" FROM CPRACALE WHERE ACALE_DATA >= ") + SqlTexto(p.dataIni) + L(" AND ACALE_DATA <= ") +
           SqlTexto(p.dataFim) + L(" ORDER BY 1");
    auto rs = c.bd().consulta(sql);
    for (; !rs.eof(); rs.proximo()) {
        const int i = IndiceDia(m, rs.campo(0).toString().trimmed());
        if (i < 0)
            continue;
        DiaMatriz& d = m.dias[i];
        // Days the query does not return keep false here and so contribute neither capacity nor
        // machine-hours.
        d.noCalendario = true;
        d.produtivo = rs.campo(1).toString().trimmed() != QLatin1String("000");
        for (int n = 0; n < 9; ++n)
            d.horas[size_t(n)] = ConverteNumero(c, rs.campo(2 + n));
        // Undoes the ticks set by LeTurnos. ModDia counts ticks without looking at the calendar,
        // so without this step an idle day would still show headcount.
        if (!d.produtivo)
            d.turnos.fill(false);
    }
}

} // namespace

int ModDaAbreviacao(const QString& abreviacao)
{
    bool ok = false;
    // "12 MONT" gives 12, "1.5" gives 1 and "AB1" gives 0.
    const double mod = abreviacao.left(3).trimmed().toDouble(&ok);
    return ok ? int(mod) : 0;
}

MatrizTurnos LeMatrizTurnos(Contexto& c, const ParametrosMatriz& p)
{
    MatrizTurnos m;
    LeCabecalho(c, p, m);
    LeJanelas(c, p, m);
    MontaDias(p, m);
    LeFator(c, p, m);
    LeTurnos(c, p, m);
    ContaMaquinas(c, p, m);
    LeCalendario(c, p, m);
    return m;
}

double CapacidadeDia(const Contexto& c, const MatrizTurnos& m, const DiaMatriz& d)
{
    double total = 0;
    if (d.noCalendario && d.produtivo)
        for (size_t n = 0; n < 9; ++n)
            if (d.turnos[n])
                total += capacidade::Arredonda2(c, m.maquinas * d.horas[n] * m.fator);
    return total;
}

double HorasMaquinaDia(const MatrizTurnos& m, const DiaMatriz& d)
{
    double total = 0;
    if (d.noCalendario && d.produtivo)
        for (size_t n = 0; n < 9; ++n)
            if (d.turnos[n])
                total += m.maquinas * d.horas[n];
    return total;
}

int ModDia(const MatrizTurnos& m, const DiaMatriz& d)
{
    int turnos = 0;
    // Two ticks with a headcount of 12 give 24.
    for (bool t : d.turnos)
        turnos += t ? 1 : 0;
    return m.mod * turnos;
}

QVector<double> CapacidadeSemanas(const Contexto& c, const MatrizTurnos& m)
{
    QVector<double> semanas;
    for (const DiaMatriz& d : m.dias) {
        // A period from Wednesday 1 May to 14 May 2024 gives three entries: 1 to 4, 5 to 11 and 12
        // to 14 May. The isEmpty test guarantees an entry for last() whatever number the first row
        // has.
        if (d.semana > 0 || semanas.isEmpty())
            semanas.append(0);
        semanas.last() += CapacidadeDia(c, m, d);
    }
    return semanas;
}

capacidade::TurnosSubcentro TurnosParaGravar(const Contexto& c, const MatrizTurnos& m, const QString& subcentro)
{
    capacidade::TurnosSubcentro t{m.centro, subcentro, m.maquina, {}};
    // Two machines with one 8-hour shift at 0.85 have 16 machine-hours and 13.6 capacity hours, so
    // 8 and 6.8 are handed over.
    for (const DiaMatriz& d : m.dias)
        t.dias.append({d.data, d.turnos, HorasMaquinaDia(m, d) / m.maquinas, CapacidadeDia(c, m, d) / m.maquinas});
    return t;
}

} // namespace qor::turnos
