#pragma once
// The occupation of work centres and subcentres over a period: day by day the capacity of the
// subcentres that work that day ('SBCT' capacity rows, a day counting when a machine of the
// work centre in the subcentre has a shift row for exactly that day) against the demand of the
// operations that start that day, with totals per week and per work centre. "Analítico" lists
// each subcentre apart, "Sintético" adds up a work centre's subcentres day by day.
//
// One row per work centre, subcentre and day, however many machines work it. The demand of an
// operation is ((to make - made) / batch) x (run x f) + setup x f, f the planning-unit factor,
// over the operations of the unit with a batch other than 0, whatever their order's state; both
// forms keep to the subcentre range on both sides. Two statements per query (capacity with the
// shifts, demand), three with "Sintético" (the work centre's shifts), whatever the number of days;
// read work centre by work centre, one capacity statement and one demand statement (of the
// subcentres not read before) per work centre, the shifts once.

#include "common/base/Contexto.h"

#include <QString>
#include <QVector>

#include <memory>

namespace qor::sfc {

using namespace Qt::Literals::StringLiterals;

inline const QString kMsgCentroFaixa = u"Centro de Trabalho inicial deverá ser menor que o final"_s;
inline const QString kMsgSubcentroFaixaOcupacao =
    u"Subcentro inicial deverá ser menor ou igual ao final. Verifique e corrija"_s;

struct FiltroOcupacao {
    QString dataInicial, dataFinal;         // "YYYYMMDD"; empty: open end
    QString centroInicial, centroFinal;     // padded to 15
    QString subcentroInicial, subcentroFinal;
    bool analitico = true;
};

// The shifts worked on a day ("YYYYMMDD"): the "S" flags of the shift rows of the machines of
// the work centre (and of the subcentre when `doSubcentro`) whose row lies within that day,
// summed over the machines. Codes are padded to 15. 0 without a row.
int ContaTurnos(Contexto& c, bool doSubcentro, const QString& centro, const QString& subcentro, const QString& data);

// One day of a work centre (and subcentre, "Analítico"): its capacity, shifts and demand.
struct DiaOcupacao {
    QString centro, subcentro; // subcentro empty with "Sintético"
    QString semana;            // "YYYYWW"
    QString data;              // "YYYYMMDD"
    int operacoes = 0;
    double aFabricar = 0, fabricada = 0;
    int turnos = 0;
    double capacidade = 0, demanda = 0;
};

// The days of the filter, ordered by work centre, week, subcentre and day ("Analítico") or by
// work centre, week and day ("Sintético"). `fator` is the planning-unit factor (1 when none).
QVector<DiaOcupacao> LeOcupacao(Contexto& c, const FiltroOcupacao& f, double fator);

// The same days read work centre by work centre (the days' first order): the work centres of the
// range listed at once, then each call of `proximo` reads the next one's days (none for a work
// centre without capacity days) with the demand of its subcentres not read before (the work
// centres' shifts once, with the first days found). Returns whether work centres remain.
// Copies share the reading.
class OcupacaoPorCentro {
public:
    OcupacaoPorCentro(Contexto& c, const FiltroOcupacao& f, double fator);
    bool proximo(QVector<DiaOcupacao>& dias);

private:
    struct Estado;
    std::shared_ptr<Estado> e_;
};

// The sums of a group of days.
struct SomasOcupacao {
    int operacoes = 0;
    double aFabricar = 0, fabricada = 0;
    int turnos = 0;
    double capacidade = 0, demanda = 0;
    void soma(const DiaOcupacao& d);
    // Quantity made over quantity to make in percent (0 when nothing is to be made).
    double atendido() const;
};

// The rows of the result, in order.
struct LinhaOcupacao {
    enum class Tipo {
        Centro,      // opens a work centre: its code
        Subcentro,   // opens a subcentre's week ("Analítico")
        Dia,         // a day
        TotalSemana, // a week's total
        Branco,
        TotalCentro  // a work centre's total
    };
    Tipo tipo = Tipo::Branco;
    QString codigo;   // Centro, Subcentro, TotalCentro: the code; TotalSemana: the week "YYYYWW"
    DiaOcupacao dia;  // Dia
    SomasOcupacao somas; // TotalSemana, TotalCentro
};

// The grouping of the days into rows: a heading row per work centre; "Analítico" a subcentre
// row opening each run of days of one week and subcentre; a week total and a blank row after
// each run; a work centre's total (after a blank row) when the work centre changes and at the
// end. No days: no rows.
QVector<LinhaOcupacao> AgrupaOcupacao(const QVector<DiaOcupacao>& dias, bool analitico);

} // namespace qor::sfc

namespace qor::sfc {

// Pick lists (CODIGO, NOME): the company's work centres; the company's subcentres on which an
// operation of the unit exists.
QString SqlCentrosTrabalho(const Contexto& c);
QString SqlSubcentrosComOperacoes(const Contexto& c);

} // namespace qor::sfc
