/*
 * Fills the test database with rows for calendar, subcentres, items, orders and shifts by direct
 * inserts, with no check between them. The call order matters in one place: the capacity rows of a
 * subcentre are selected from the calendar table, so the calendar has to be planted first. Orders,
 * operations and limits are tied only by the order and operation numbers the caller repeats, under
 * the fixed company 01 and, where a table has one, unit UN01.
 */
#pragma once
// A small plant for the programming tests: an ISO-week calendar, subcentres with their
// production sequence and daily capacity rows, open orders and their operations.

#include "support/Fixture.h"

#include "common/base/Sql.h"

#include <QDate>
#include <QSet>
#include <QString>

namespace qor::teste {

using namespace Qt::Literals::StringLiterals;

// Eight digits, year first, so that comparing the texts compares the dates: 5 January 2026 gives
// "20260105". An invalid date gives an empty text.
inline QString D8(const QDate& d) { return d.toString(u"yyyyMMdd"_s); }

// Holds only the reference to the database, so two plants on the same BancoTeste add to the same
// tables.
class PlantaSfc {
public:
    explicit PlantaSfc(BancoTeste& db) : db_(db) {}

    // Calendar days from `de` to `ate`, numbered by ISO weeks (ACALE_PERIODO "0WW", ACALE_ANO2
    // the week's year); productive Monday to Friday except the given dates.
    void calendario(const QDate& de, const QDate& ate, const QSet<QDate>& parados = {})
    {
        // Numbers the productive days through the whole range, without restarting at a new week. A
        // second call starts again at 1.
        int seq = 0;
        for (QDate d = de; d <= ate; d = d.addDays(1)) {
            int anoSemana = 0;
            // The ISO week's year can differ from the date's own: 1 January 2027 falls in week 53
            // of 2026, giving period "053" with year "2026".
            const int semana = d.weekNumber(&anoSemana);
            const bool prod = d.dayOfWeek() <= 5 && !parados.contains(d);
            // The counter moves only on a productive day; the others get "000", the mark by which
            // subcentro skips them. With 1 January 2026 stopped, Friday the 2nd is "001", the
            // weekend "000" and Monday the 5th "002".
            const QString seqProd = prod ? QString::number(++seq).rightJustified(3, QLatin1Char('0')) : u"000"_s;
            const QString periodo = u"0"_s + QString::number(semana).rightJustified(2, QLatin1Char('0'));
            db_.insere(u"CPRACALE"_s, {{u"ACALE_DATA"_s, D8(d)},
                                                   {u"ACALE_DATA_SEQ"_s, int(d.toJulianDay())},
                                                   {u"ACALE_SEQ_PROD"_s, seqProd},
                                                   {u"ACALE_PERIODO"_s, periodo},
                                                   {u"ACALE_ANO2"_s, QString::number(anoSemana)}});
        }
    }

    // A subcentre of company 01 with capacity rows ('SBCT') on the productive days of the range.
    void subcentro(const QString& sub, const QString& descricao, const QDate& de = {}, const QDate& ate = {})
    {
        // The subcentre row is written in either case; the capacity rows need a range.
        db_.insere(u"GRLASBCT"_s, {{u"EMPRESA"_s, u"01"_s},
                                               {u"SUBCENTRO"_s, sub},
                                               {u"DESC_SUBCENTRO"_s, descricao}});
        // Without dates no capacity row is written. Only `de` is tested, so a caller that gives it
        // must give `ate` too. The rows come from CPRACALE, one per productive day with capacity
        // 16 and no time used; on an empty calendar the statement inserts nothing.
        if (de.isValid())
            db_.bd().executa(u"INSERT INTO CPRACCMO (ACCMO_TABELA, ACCMO_RECURSO, ACCMO_DATA, ACCMO_TEMPO_CAPAC, "
                                            "ACCMO_TEMPO_OP) SELECT 'SBCT', "_s + SqlTexto(sub, 15) +
                             u", ACALE_DATA, 16, 0 FROM CPRACALE WHERE ACALE_SEQ_PROD <> '000' AND ACALE_DATA >= "_s +
                             SqlTexto(D8(de)) + u" AND ACALE_DATA <= "_s + SqlTexto(D8(ate)));
    }

    // The sequence is text, so codes of equal width such as "001" and "002" are needed for text
    // order to match numeric order.
    void sequencia(const QString& sub, const QString& item, const QString& seq)
    {
        db_.insere(u"CPRASQPR"_s, {{u"ASQPR_SUBCENTRO"_s, sub},
                                               {u"ASQPR_COD_ITEM"_s, item},
                                               {u"ASQPR_SEQUENCIA"_s, seq}});
    }

    // The defaults describe an order for 10 pieces with none made and all three status dates
    // zeroed; a test changes only the fields it is about.
    struct Ordem {
        Ordem(QString op_, QString item_) : op(std::move(op_)), item(std::move(item_)) {}
        QString op;
        QString item;
        double fabricar = 10;
        double fabricado = 0;
        QString efetivada = u"00000000"_s;
        QString encerrada = u"00000000"_s;
        QString terminada = u"00000000"_s;
        // Has no default: set it before calling ordem, or a null text goes into the start date
        // column.
        QString inicio;
    };
    // The start hour is fixed at 06:00, written as ten digits: hour, minute and six zeros.
    // Operations are not created here; each needs its own call to operacao with the same order
    // number.
    void ordem(const Ordem& o)
    {
        db_.insere(u"CPRAOPSF"_s, {{u"AOPSF_EMPRESA"_s, u"01"_s},
                                               {u"AOPSF_UNIDADE"_s, u"UN01"_s},
                                               {u"AOPSF_NUM_OP"_s, o.op},
                                               {u"AOPSF_COD_ITEM"_s, o.item},
                                               {u"AOPSF_REVISAO"_s, u"01"_s},
                                               {u"AOPSF_QTD_FABRICAR"_s, o.fabricar},
                                               {u"AOPSF_QTD_FABRICAD"_s, o.fabricado},
                                               {u"AOPSF_DATA_EFET"_s, o.efetivada},
                                               {u"AOPSF_DATA_ENC"_s, o.encerrada},
                                               {u"AOPSF_DATA_TER"_s, o.terminada},
                                               {u"AOPSF_DATA_INI"_s, o.inicio},
                                               {u"AOPSF_HORA_INI"_s, u"0600000000"_s}});
    }

    // The hour has the same ten digits as in ordem, so 08:00 is "0800000000". Nothing checks that
    // the order or the subcentre exists, which lets a test plant an operation alone.
    void operacao(const QString& op, const QString& oper, const QString& sub, const QString& dataIni,
                  const QString& horaIni = u"0600000000"_s, double prep = 1, double exec = 1, double lote = 1)
    {
        db_.insere(u"CPRAOPFO"_s, {{u"AOPFO_EMPRESA"_s, u"01"_s},
                                               {u"AOPFO_UNIDADE"_s, u"UN01"_s},
                                               {u"AOPFO_NUM_OP"_s, op},
                                               {u"AOPFO_OPERACAO"_s, oper},
                                               {u"AOPFO_PRIO_SCT"_s, u"00"_s},
                                               {u"AOPFO_SUBCENTRO"_s, sub},
                                               {u"AOPFO_DATA_INI"_s, dataIni},
                                               {u"AOPFO_HORA_INI"_s, horaIni},
                                               {u"AOPFO_PREPARACAO"_s, prep},
                                               {u"AOPFO_EXECUCAO"_s, exec},
                                               {u"AOPFO_LOT_PRODUCAO"_s, lote}});
    }

    // A limit row of an operation (INFOOPFO).
    void limite(const QString& op, const QString& oper, const QString& data, const QString& hora)
    {
        // Company, unit, order, operation and priority "00" repeat the values operacao writes
        // under other column names. Change one side and the limit no longer belongs to the
        // operation.
        db_.insere(u"INFOOPFO"_s, {{u"CODIGOEMP"_s, u"01"_s},
                                               {u"CODIGOUNIDADE"_s, u"UN01"_s},
                                               {u"OP"_s, op},
                                               {u"OPERACAO"_s, oper},
                                               {u"PRIORIDADE"_s, u"00"_s},
                                               {u"DATALIMITE"_s, data},
                                               {u"HORALIMITE"_s, hora}});
    }

    // Puts the item in the material family "PRODUTO" but does not create that family's own row.
    void item(const QString& codigo, const QString& descricao)
    {
        db_.insere(u"ENGAITCD"_s, {{u"AITCD_COD_ITEM"_s, codigo},
                                               {u"AITCD_DESCRICAO"_s, descricao},
                                               {u"AITCD_COMMC_CODE"_s, u"PRODUTO"_s}});
    }

    // Shift 1 of the year: 06:00-10:00 and 10:30-14:00 worked, a break between; the machine of
    // the subcentre works it on every productive day of the range.
    void turno1(const QString& maquina, const QString& sub, const QDate& de, const QDate& ate)
    {
        // The sign tells worked time from breaks. These codes and the shift windows below are
        // inserted on each call, so a second call on the same database repeats them.
        db_.insere(u"GRLAESPC"_s, {{u"AESPC_CODIGO_ESPC"_s, u"TRAB"_s},
                                               {u"AESPC_SINAL_ESPC"_s, u"+"_s}});
        db_.insere(u"GRLAESPC"_s, {{u"AESPC_CODIGO_ESPC"_s, u"REFE"_s},
                                               {u"AESPC_SINAL_ESPC"_s, u"-"_s}});
        struct J { const char* e; int hi, mi, hf, mf; };
        // The three windows join without a gap: 4 hours worked, half an hour of break, 3.5 hours
        // worked, hence 7.5 hours a day. They are valid only within 2026, so the range passed
        // should stay in that year.
        for (const J& j : {J{"TRAB", 6, 0, 10, 0}, J{"REFE", 10, 0, 10, 30}, J{"TRAB", 10, 30, 14, 0}})
            db_.insere(u"CPRACPCA"_s, {{u"ACPCA_NUM_TURNO"_s, 1},
                                                   {u"ACPCA_ESPEC"_s, QString::fromLatin1(j.e)},
                                                   {u"ACPCA_HORA_INICIAL"_s, j.hi},
                                                   {u"ACPCA_MINU_INICIAL"_s, j.mi},
                                                   {u"ACPCA_HORA_FINAL"_s, j.hf},
                                                   {u"ACPCA_MINU_FINAL"_s, j.mf},
                                                   {u"ACPCA_DATA_INICIAL"_s, u"20260101"_s},
                                                   {u"ACPCA_DATA_FINAL"_s, u"20261231"_s}});
        db_.insere(u"CPRACCTR"_s, {{u"ACCTR_EMPRESA"_s, u"01"_s},
                                               {u"ACCTR_UNIDADE"_s, u"UN01"_s},
                                               {u"ACCTR_MAQUINA"_s, maquina},
                                               {u"ACCTR_SUB_CENTRO"_s, sub},
                                               {u"ACCTR_FATOR_APROV"_s, 100.0}});
        // One row per day, with start and end on the same date. Only the weekday decides here, not
        // the calendar table: Thursday 1 January 2026 gets a row even when calendario was told
        // that it is stopped.
        for (QDate d = de; d <= ate; d = d.addDays(1))
            if (d.dayOfWeek() <= 5)
                db_.insere(u"CPRACTCT"_s, {{u"ACTCT_EMPRESA"_s, u"01"_s},
                                                       {u"ACTCT_UNIDADE"_s, u"UN01"_s},
                                                       {u"ACTCT_MAQUINA"_s, maquina},
                                                       {u"ACTCT_DATA_INI"_s, D8(d)},
                                                       {u"ACTCT_DATA_FIN"_s, D8(d)},
                                                       {u"ACTCT_NUM_TUR_01"_s, u"S"_s}});
    }

    // Week and next date go in as given and are not compared with the calendar, so the caller has
    // to pass values that agree with the days planted.
    void saldoSemana(const QString& sub, const QString& semana, const QString& proximo, double horas)
    {
        db_.insere(u"SALDOSEMANASFC"_s, {{u"CODIGOEMP"_s, u"01"_s},
                                                     {u"SUBCENTRO"_s, sub},
                                                     {u"SEMANASALDO"_s, semana},
                                                     {u"DATAPRODPROX"_s, proximo},
                                                     {u"DEMANDA"_s, horas}});
    }

private:
    BancoTeste& db_;
};

} // namespace qor::teste
