#pragma once
// The daily capacity simulation of a subcentre: its capacity days with their working windows
// shortened by the utilisation percent, and its sequenced orders loaded window after window in
// the order of their earliest operation, split over later windows when they do not fit. A pure
// function over in-memory data: the loader reads the days, windows, orders and setup pairs;
// the daily explosion lays the rows out. Also the check of a start time against a day's shift
// windows (CarregaJanelasTurno).

#include <QHash>
#include <QPair>
#include <QString>
#include <QVector>

namespace qor::sfc {

// A shift window of a day: start and end as hour and minute; '+' working time, any other
// sign a pause. An end not after the start lies on the next day (night shift).
struct JanelaDia {
    int horaIni = 0, minIni = 0, horaFim = 0, minFim = 0;
    QChar sinal = QLatin1Char('+');
    int turno = 0; // the shift (1 to 9)
    int inicio() const { return horaIni * 60 + minIni; }
    // Minutes from the day's start to the end (past 24:00 for a night window).
    int fim() const
    {
        const int f = horaFim * 60 + minFim;
        return f <= inicio() ? f + 24 * 60 : f;
    }
};

// A capacity day ("YYYYMMDD") with its working windows in the simulation's order.
struct DiaSimulacao {
    QString data;
    QVector<JanelaDia> janelas;
};

// One sequenced order of the subcentre with the sums of its operations there in the period.
struct OrdemSimulacao {
    QString op, item, revisao, descricao;
    double quantidade = 0;
    QString dataInicio; // its earliest operation there, "YYYYMMDD"
    QString horaInicio; // "HHMM"
    bool temOperacoes = true; // false: no operation sums (not placed)
    double preparo = 0, lotes = 0, execucao = 0; // routing time unit
    int operacoes = 0;
    QString qualificacao; // the largest of the operations
};

// Setup on a product change (SeqEntreProduto): by (product, previous product).
struct SetupTroca {
    double preparacao = 0;
    QString qualificacao;
};
using SetupsTroca = QHash<QPair<QString, QString>, SetupTroca>;

struct EntradaSimulacao {
    double utilizacao = 0; // the machine's percent / 100 when above 0; 0: full windows
    double fator = 1;      // routing to planning time unit (0 counts 1)
    QVector<DiaSimulacao> dias;
    QVector<OrdemSimulacao> ordens;
    SetupsTroca setups;
};

// One row: an order (or the first piece of a split order) or a continuation piece.
struct LinhaSimulacao {
    bool continuacao = false;
    QString op, item, revisao, descricao; // empty on a continuation
    double quantidade = 0;
    double horas = 0;         // the row's hours (the whole order or the piece)
    QString data;             // suggested date "YYYYMMDD"
    QString hora;             // suggested hour "HH:MM"
    QString dataInicio, horaInicio; // the order's earliest operation ("YYYYMMDD", "HH:MM"); empty on a continuation
    QString dataOrdem, horaOrdem;   // the order's suggested start (also on its continuations)
    int sequencia = 0;
    double horasPreparo = 0;  // setup x f
    QString qualificacao;
    double loteMedio = 0;
    double tempoExecucao = 0; // run x f
    double preparoGravado = 0;
};

// The simulation. Orders without operation sums, with a zero mean batch, dated on no
// capacity day, or without capacity left are not placed (or only as far as they fit).
QVector<LinhaSimulacao> SimulaCapacidadeDiaria(const EntradaSimulacao& e);

// A time "HH:MM" checked against a day's windows (every sign, by start). Mode "1": a time
// inside a working window stays; inside a pause it moves to the start of the next working
// window. Any other mode: the start of the day's first working window.
struct JanelaEncontrada {
    bool encontrada = false;
    QString hora; // "HH:MM"
};
JanelaEncontrada CarregaJanelasTurno(const QVector<JanelaDia>& janelas, const QString& hora, const QString& modo);

// "HH:MM" of minutes from the day's start (24:00 and later wrap to the next day's clock).
QString HoraMinutos(int minutos);

} // namespace qor::sfc
