#pragma once
// The change of start dates of production orders by range: each open, not released order of
// the range moves to a new start date, gets a need date from its manufacturing cycle, and the
// orders below it in the event network and those generated from it shift by the same number of
// days with their operations (the planning library's rescheduling).
//
// The orders are written OrdensPorUnidadeDaFaixa to a transaction, in their order, on the
// production calendar, planning factor and items' cycles read once for the run, a unit's
// dependants read together and their operations laid together (ModEspMPS::MoveComDependentes,
// with the rows of moving the orders one after another). A failure undoes
// its unit, whose orders then run again one transaction each, so the outcome is the one of a
// transaction per order: each order with every shift it causes is one unit (the library's
// writers join it), a failure anywhere leaves the order and all its dependants as they were. The order's update
// repeats its condition (open, not released), and its dependants move only when the order row
// changed. The days of the shift are those between the start date the range read and the new
// date, so an order of the range already shifted as another's dependant passes its own shift on
// to the orders below it, as the range's first order does. A row locked by another user, or a write refused by
// related rows, records its message in c.falhas, rolls back that order, and the run goes on;
// any other database error is thrown (orders moved before it stay moved).

#include "common/base/Contexto.h"
#include "common/planejamento/CalendarioProducao.h"
#include "common/planejamento/ModEspMPS.h"
#include "sfc/manutencao/ConsultasOrdens.h"

#include <QString>

namespace qor::ManutencaoOP {

using namespace Qt::Literals::StringLiterals;

inline const QString kMsgDataAnteriorHoje = u"Data deverá ser maior ou igual a hoje. Corrija e tente novamente."_s;

// The range and its origin: the order list (order numbers and the list's filters) or the release
// list (its subcentre range).
struct FaixaAlteracao {
    QString dataIni, dataFim; // current start dates, "YYYYMMDD"
    QString novaData;         // "YYYYMMDD"
    bool daLista = true;      // true: order list; false: release list
    QString opIni, opFim;     // padded to 10 ("0000000000" for an empty first number)
    FiltroLista lista;        // items, applications, start and need dates (the status is not used)
    QString subcentroIni, subcentroFim; // padded to 15
};

// The orders of the range: OP, CommodityCode, CodigoItem, Revisao, Descricao, Quantidade, Data;
// open, not released, with quantity left; by number. From the order list, within the list's own
// ranges (FaixasDaLista) and the order numbers.
QString SqlOrdensAAlterar(const Contexto& c, const FaixaAlteracao& f);

// Days from one "YYYYMMDD" date to another (negative backwards); 0 when either is no date.
int DiasEntre(const QString& de, const QString& ate);

// The two steps of moving an order, for a caller that holds the order's transaction open (the
// library's writers join it and throw any failure to the caller, who rolls back the unit):
// - the open, not released order gets the new start date, the hour when one is given ("HHMM" +
//   "000000"), and the need date its manufacturing cycle gives from there; false when it is no
//   longer open (nothing written);
bool MoveInicioOrdem(Contexto& c, const QString& op, const QString& item, const QString& novaData,
                     const QString& novaHora = QString());
//   The same for a run over many orders: the need date from the item's cycle read beforehand
//   (ModEspMPS::CiclosFabricacao) on the run's calendar.
bool MoveInicioOrdem(Contexto& c, const ModEspMPS::Corrida& corrida, long long ciclo, const QString& op,
                     const QString& novaData, const QString& novaHora = QString());
// - its derived and event-network orders shift by the days with their operations, each laid
//   from its own start hour (the new date and hour are taken and not used); an order both
//   derived and in the network shifts once (ModEspMPS::ReprogramaOPsDependentes). The library's
//   answer (Ok unless it refused or failed).
[[nodiscard]] ModEspMPS::Reprogramacao DeslocaDependentes(Contexto& c, const QString& op, const QString& item, int dias,
                                                          const QString& novaData, const QString& novaHora);
//   The same on the run's calendar and planning factor.
[[nodiscard]] ModEspMPS::Reprogramacao DeslocaDependentes(Contexto& c, const ModEspMPS::Corrida& corrida,
                                                          const QString& op, const QString& item, int dias,
                                                          const QString& novaData, const QString& novaHora);

// Moves one order (read with its start date `dataAtual`) to the new date with its dependants,
// in one transaction. True when it moved; false when the order was released or ended meanwhile
// or its unit was refused (message recorded). Other database errors are thrown.
bool MoveOP(Contexto& c, const QString& op, const QString& item, const QString& dataAtual, const QString& novaData);

// Orders a range change writes in one transaction. On SQLite every commit writes again the pages
// its unit changed, and the orders' dates move entries all over the date indexes: the busiest
// week of the scale-100 plant (8,543 orders) took 2.0-2.2 s of CPU (2.9-3.4 s) in units of 2,500
// and 1.9 s (1.9-2.5 s) in one unit of 10,000 (load about 7), the difference in the commits and
// in the log's checkpoint the run's pages crossed. An order with its dependants takes some
// 0.2 ms, so a unit holds the write lock about two seconds, inside the five seconds another
// writer waits for it. On PostgreSQL, whose commits write only the rows' changes, a thousand:
// the server's work grows with the rows, not the units (a unit of 500 orders: 5 ms the lock, 20 ms
// the dependants' read, 15 ms the operations', 38 ms the write, the same per order in units of
// 2,000), and each unit adds a round trip a statement and a commit, whose wait for the log's
// flush grows with other work on the disk. The median week of the scale-100 plant (7,790 orders,
// load about 4) took 1.29-1.64 s in units of 500, 1.29-1.48 s in units of 1,000 and 1.37-2.05 s
// in units of 2,000; a unit that fails runs again an order to a transaction, so a longer one
// costs more then. The statements of the units are planned once for the run (PlanosFixos).
int OrdensPorUnidadeDaFaixa(const Contexto& c);

struct ResultadoAlteracao {
    int encontradas = 0; // orders of the range
    int movidas = 0;
};

ResultadoAlteracao AlteraDatasFaixa(Contexto& c, const FaixaAlteracao& f);

// The check of the new date: empty when it is today or later and a production day; otherwise
// the message ("YYYYMMDD" dates; `hoje` the server's date).
QString ChecaNovaData(Contexto& c, const QString& novaData, const QString& hoje);

} // namespace qor::ManutencaoOP
