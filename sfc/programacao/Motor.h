#pragma once
// The finite-capacity loading of one subcentre over a week or a month: a pure calculation
// over data already read (no SQL, no widgets).
//
// The period's days, each with the shift windows its machines work, make a capacity matrix
// of days × slots (a slot per window: its start, end and free hours, the window's length
// times the utilisation factor). The hours carried from an earlier period are taken first,
// from the first slots on. The operations are then placed one after the other, in the order
// given, into the free time: one running clock for the whole calculation (set from a slot's
// start on the first placement and whenever an operation moves to an untouched slot), a
// waiting operation first spending its wait in the slot, an operation that does not fit
// split over the following slots (continuation rows), and what fits nowhere reported as
// unmet (red) and summed for the carry-over.
//
// Hours are kept in whole hundredths, times in minutes from the start of the slot's day: a
// window that ends before it starts (a night shift) ends on the next day, and a suggestion
// past midnight carries the next day's date. Cost: linear in days × slots plus operations ×
// the slots each one visits; sized to the period.

#include <QDate>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace qor::sfc {

// A shift window of a day: start and end hour and minute as the shift table has them, and
// the sign of its kind of time ('+' working time, any other a pause).
struct JanelaTurno {
    int horaIni = 0, minIni = 0, horaFim = 0, minFim = 0;
    QChar sinal = QLatin1Char('+');
    int turno = 0; // the shift (1 to 9) the window belongs to
};

struct DiaCapacidade {
    QDate data;
    QList<JanelaTurno> janelas; // any order: the slots follow start hour, later minute first
};

// Setup when the subcentre changes from one product to another.
struct PreparacaoProduto {
    double preparacao = 0; // in the routing time unit
    QString qualificacao;  // 2 characters
};

// One row of the operation query, with what the loader found for it.
struct OperacaoProgramar {
    QString op, familia, item, revisao, descricao;
    double quantidade = 0; // to make - made
    QString operacao, sequencia;
    QString data;          // present start "YYYYMMDD"
    QString hora;          // present start "HHMM"
    QString dataLimite;    // "YYYYMMDD"
    QString horaLimite;    // 10 characters
    bool temRoteiro = false; // the routing sums of this operation and order on the subcentre exist
    double somaPreparacao = 0, somaLote = 0, somaExecucao = 0;
    bool aguarda = false;          // waits for an operation of another subcentre
    bool movimentoEstoque = false; // the order has stock movements: no setup
};

struct EntradaProgramacao {
    QList<DiaCapacidade> dias;   // the period's days in date order
    double aproveitamento = 0;   // utilisation as read (percent; 0 none; negative taken as is)
    double fatorTempo = 1;       // planning-unit factor (0 counts as 1)
    double saldoAnterior = 0;    // carried hours
    bool antecipa = false;       // operations may move to the period's first day
    QHash<QPair<QString, QString>, PreparacaoProduto> preparacoes; // (product, previous product)
    QList<OperacaoProgramar> operacoes; // in the order of the options
};

// One row of the programme (the screen's grid row, typed).
struct LinhaProgramacao {
    bool primeira = false;     // first row of an operation: order, item, description, quantity, present start
    bool naoAtendida = false;  // unmet hours (red)
    bool aguarda = false;      // the operation waits for another subcentre (green)
    QString op, familia, item, revisao, descricao;
    double quantidade = 0;
    QString operacao;
    qint64 horas = 0;          // hundredths of an hour
    QDate dataSugestao;
    int minutoSugestao = 0;    // minutes from 00:00 of dataSugestao
    QString dataInicio, horaInicio; // present start of the operation ("YYYYMMDD", "HHMM")
    QString horaPrimeira;      // suggested time of the operation's first row, "HH:MM"
    int sequencia = 0;         // running number of the row from 1
    double preparacaoLida = 0; // setup as read, before the time-unit factor
    QString qualificacao;      // 2 characters, blanks when none
    QString inicioMinimo;      // 18 characters: earliest start of the operation
    double horasOperacao = 0;  // H of the operation (all its rows)
};

struct ResultadoProgramacao {
    bool semDias = false;      // no day in the period: nothing to show
    QList<LinhaProgramacao> linhas; // empty: "Sem movimento"
    bool temNaoAtendida = false;
    double saldoNaoAtendido = 0; // hours
};

ResultadoProgramacao Programa(const EntradaProgramacao& e);

// Hours of an operation: s + r × (quantity ÷ lot), rounded to two decimals, in hundredths.
qint64 Centesimos(double horas);

// The 18 grid texts of a row (columns 0 to 17 of the programme grid).
QStringList TextosLinha(const LinhaProgramacao& l);

// The programme as text lines (one per row, columns separated by " | "), for reading and tests.
QStringList Texto(const ResultadoProgramacao& r);

} // namespace qor::sfc
