/*
 * Keeps the hours a programme could not place and hands them to a later one. Writing and reading
 * meet on a date, not on the period code: GravaSaldo stores each balance with the first productive
 * day of the following period, taken from PrimeiroDiaProdutivo, and LeSaldoAnterior searches by
 * that day. Weeks and months share all the code and differ in the table, the period column and the
 * calendar condition. GravaSaldoProgramado turns a programme's outcome into the hours and mode
 * that GravaSaldo needs.
 */
#include "sfc/programacao/Saldo.h"

#include "common/base/Dialeto.h"
#include "common/base/Sql.h"
#include "common/base/Numeros.h"
#include "common/base/TextoOps.h"
#include "platform/Db.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace qor::sfc {

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }

QString Tabela(TipoPeriodo tipo) { return tipo == TipoPeriodo::Semana ? L("SALDOSEMANASFC") : L("SALDOMESSFC"); }
QString ColunaPeriodo(TipoPeriodo tipo) { return tipo == TipoPeriodo::Semana ? L("SEMANASALDO") : L("MESSALDO"); }

// The first productive date matching a calendar condition.
QString PrimeiraData(Contexto& c, const QString& condicao)
{
    auto rs = c.bd().consulta(L(" SELECT MIN(ACALE_DATA) FROM CPRACALE WHERE ACALE_SEQ_PROD <> '000' AND ") + condicao);
    // MIN without GROUP BY returns a row even when no date matches, so eof() does not reveal a
    // missing day; callers test the text for empty.
    return rs.eof() ? QString() : rs.texto(0).trimmed();
}

// The key of one balance row, shared by the UPDATE and the DELETE of GravaSaldo so that both hit
// the same row.
QString ChaveSaldo(Contexto& c, TipoPeriodo tipo, const QString& periodo, const QString& subcentro)
{
    return L(" WHERE CODIGOEMP = ") + SqlTexto(c.gEmpresa, 2) + L(" AND SUBCENTRO = ") +
           SqlTexto(NormalizaSubcentro(subcentro)) + L(" AND ") + ColunaPeriodo(tipo) + L(" = ") +
           SqlTexto(periodo, 6);
}

} // namespace

QString PrimeiroDiaProdutivo(Contexto& c, TipoPeriodo tipo, ModoDia modo, const QString& periodo)
{
    const QString num = periodo.left(2);
    const QString ano = periodo.mid(2, 4);
    if (tipo == TipoPeriodo::Semana) {
        const QString semana = SqlTexto(u"0"_s + num);
        if (modo == ModoDia::Atual)
            return PrimeiraData(c, L("ACALE_PERIODO = ") + semana + L(" AND ACALE_ANO2 = ") + SqlTexto(ano));
        // Week codes are three digits wide, so comparing them as text follows their number. For
        // "522024" this looks for weeks after '052' in 2024 and, finding none, falls through to
        // week '001' of 2025.
        const QString dia = PrimeiraData(c, L("ACALE_PERIODO > ") + semana + L(" AND ACALE_ANO2 = ") + SqlTexto(ano));
        if (!dia.isEmpty())
            return dia;
        return PrimeiraData(c, L("ACALE_PERIODO = '001' AND ACALE_ANO2 = ") +
                                   SqlTexto(QString::number(ano.toInt() + 1).rightJustified(4, QLatin1Char('0'))));
    }
    const QString mes = ano + num;
    if (modo == ModoDia::Atual)
        return PrimeiraData(c, L("ACALE_DATA >= ") + SqlTexto(mes + u"01"_s) + L(" AND ACALE_DATA <= ") +
                                   SqlTexto(mes + u"31"_s));
    // Day 31 works for every month because dates compare as text: for April "20240431" sorts after
    // "20240430" and before "20240501". There is no upper bound, so December runs on into January
    // and a month without productive days is skipped.
    return PrimeiraData(c, L("ACALE_DATA > ") + SqlTexto(mes + u"31"_s));
}

double LeSaldoAnterior(Contexto& c, TipoPeriodo tipo, const QString& subcentro, const QString& dia)
{
    // Only the first row found is used: balances of several earlier periods are not added up. With
    // rows for 20240429 and 20240506, a programme starting on 20240513 takes the one of 20240506.
    const QString base = L(" SELECT DATAPRODPROX, DEMANDA FROM ") + Tabela(tipo) + L(" WHERE CODIGOEMP = ") +
                         SqlTexto(c.gEmpresa, 2) + L(" AND SUBCENTRO = ") + SqlTexto(NormalizaSubcentro(subcentro));
    {
        auto rs = c.bd().consulta(base + L(" AND DATAPRODPROX = ") + SqlTexto(dia) + L(" ORDER BY 1"));
        if (!rs.eof())
            return ConverteNumero(c, rs.campo(1));
    }
    // A row without a next productive day (the calendar ended after its period) is before no
    // day: it would otherwise come back into every later programme, its own period's included.
    auto rs = c.bd().consulta(base + L(" AND DATAPRODPROX < ") + SqlTexto(dia) + L(" AND DATAPRODPROX > '0'") +
                              L(" ORDER BY DATAPRODPROX DESC"));
    return rs.eof() ? 0.0 : ConverteNumero(c, rs.campo(1));
}

QString TextoSaldo(double horas)
{
    if (horas == 0.0)
        return u"0"_s;
    return NumeroTela(horas, 2);
}

void GravaSaldo(Contexto& c, TipoPeriodo tipo, const QString& periodo, const QString& subcentro, double horas,
                ModoSaldo modo)
{
    // Empty when the calendar has no later productive day. The row is still written, and
    // LeSaldoAnterior then passes over it.
    const QString proximo = PrimeiroDiaProdutivo(c, tipo, ModoDia::Seguinte, periodo);
    const QString chave = ChaveSaldo(c, tipo, periodo, subcentro);
    horas = std::round(horas * 100.0) / 100.0; // as the column keeps it
    // Rounding has already decided between keeping and deleting: 0.004 hours became 0 and takes
    // the delete path. The literal is built from the absolute value and the sign is put in front,
    // so -3.456 is written as minus 3.46.
    const QString valor = SqlDecimal(QString::number(std::fabs(horas), 'f', 2), 2);
    const QString demanda = horas < 0 ? L("-") + valor : valor;
    const QString insere = L(" INSERT INTO ") + Tabela(tipo) + L(" (CODIGOEMP, SUBCENTRO, ") + ColunaPeriodo(tipo) +
                           L(", DATAPRODPROX, DEMANDA) VALUES (") + SqlTexto(c.gEmpresa, 2) + L(", ") +
                           SqlTexto(NormalizaSubcentro(subcentro)) + L(", ") + SqlTexto(periodo, 6) + L(", ") +
                           SqlTexto(proximo) + L(", ") + demanda + L(")");
    // The next productive day is rewritten too, so a row follows calendar changes made since it
    // was stored.
    const QString atualiza = L(" UPDATE ") + Tabela(tipo) + L(" SET DEMANDA = ") + demanda + L(", DATAPRODPROX = ") +
                             SqlTexto(proximo) + chave;
    auto grava = [&] {
        plat::Transacao t(c.bd());
        // The write comes first, so the row cannot appear between the test and the insert.
        const int achadas = c.bd().executa(horas == 0.0 ? SqlDelete(c, Tabela(tipo)) + chave : atualiza);
        // Zero hours reach this point after a DELETE that found nothing, so Movimento creates the
        // row with 0 and the next run with 0 deletes it again. Consulta inserts nothing.
        if (achadas == 0 && modo == ModoSaldo::Movimento)
            c.bd().executa(insere);
        t.confirma();
    };
    try {
        grava();
    } catch (const plat::Erro& e) {
        // Another user inserted the row meanwhile (a server that lets both transactions in):
        // it is there now, so the second pass updates (or deletes) it.
        if (e.numero() != plat::ErroChaveDuplicada)
            throw;
        // This pass opens a new transaction and runs outside the try block, so a second failure
        // goes to the caller.
        grava();
    }
}

void GravaSaldoProgramado(Contexto& c, const ParametrosProgramacao& p, const ResultadoProgramacao& r)
{
    // No lines means nothing was programmed, so Consulta can only remove a row. Otherwise
    // saldoNaoAtendido counts only when temNaoAtendida is set.
    if (r.linhas.isEmpty())
        GravaSaldo(c, p.tipo, p.periodo, p.subcentro, 0, ModoSaldo::Consulta);
    else
        GravaSaldo(c, p.tipo, p.periodo, p.subcentro, r.temNaoAtendida ? r.saldoNaoAtendido : 0.0, ModoSaldo::Movimento);
}

} // namespace qor::sfc
