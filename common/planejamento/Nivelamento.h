#pragma once
// Levelling of demand onto the free capacity of one subcentre, day by day. A pure function
// over in-memory data: the callers read the capacity days, the demands in their loading order
// and the stock, and write or show the pieces. Users: the MPS analysis (menu 1.2, suggested
// dates and their write-back) and the master-plan export (menu 1.4.7, rows of EXPDEMANMPS).
//
// The loading: each demand, in the order given, starts on its planned date (or on the first
// day when anticipating) and takes the free hours of that day and, when they do not suffice,
// of the following days, passing over days with no free hours (zero or negative). What finds
// no day up to the end is one unmet piece dated at the period's final date. A demand whose
// planned date is no capacity day finds no start and is unmet whole (without anticipation).
// What a demand takes is no longer free for the demands after it.

#include <QHash>
#include <QString>
#include <QVector>

namespace qor::nivelamento {

// One capacity day of the period, in ascending date order.
struct Dia {
    QString data;      // "YYYYMMDD"
    double livre = 0;  // free hours (capacity minus hours taken); may be zero or negative
};

// One demand to load: a delivery (or a demand group) with its hours on the subcentre.
struct Demanda {
    QString item;          // the item whose stock may cover it
    QString dataPrevista;  // "YYYYMMDD"
    double quantidade = 0; // open quantity (what the stock must cover)
    double horas = 0;      // hours on the subcentre
};

// How stock leaves demands out.
enum class Estoque {
    Ignora,    // every demand is loaded
    Consome,   // an item's stock covers its demands one by one in loading order: a demand the
               // remaining stock covers is left out and consumes it; one it does not cover is
               // loaded in full and the remaining stock becomes zero
    Compara    // a demand whose quantity the item's whole stock covers is left out; nothing is
               // consumed
};

struct Opcoes {
    bool antecipa = false;  // every demand starts on the first capacity day
    Estoque estoque = Estoque::Ignora;
    QString dataFinal;      // "YYYYMMDD": the date of an unmet piece
};

// One piece of a demand: hours on a day, or unmet.
struct Peca {
    int demanda = 0;     // index of the demand in the input
    int numero = 0;      // 1, 2, ... within its demand
    QString data;        // the capacity day "YYYYMMDD"; the final date for an unmet piece
    double horas = 0;
    bool atendida = true;
};

struct Resultado {
    QVector<Peca> pecas;          // in the order made (demand by demand, day by day)
    QVector<bool> deixadas;       // per demand: left out by stock
    QVector<Dia> dias;            // the days with what stayed free
    QHash<QString, double> estoqueRestante; // Consome: what is left of each item's stock
};

// Loads the demands in the order given. estoque: item -> stock (an item absent has no stock
// rows and covers nothing).
Resultado Nivela(const QVector<Dia>& dias, const QVector<Demanda>& demandas, const Opcoes& opcoes,
                 const QHash<QString, double>& estoque = {});

} // namespace qor::nivelamento
