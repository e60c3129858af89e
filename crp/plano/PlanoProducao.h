#pragma once
// The production plan of the MRP program (menu 2.3.1) and the items of MRP events without a
// production sequence (menu 2.3.2), as data.
//
// Production plan: per subcentre, the open MRP events (DemandaMrp.h) starting in a range of
// need dates, with their item, need quantity, start date and the time they take on that
// subcentre: the sum of the event's hours over its DEMANDAMRP rows there (SqlHorasEvento, rows
// with a lot of 0 left out), as the occupation analysis counts them. With one operation per
// subcentre that is f × preparation + f × run × (need ÷ lot); with two it adds the two
// operations' hours. Each subcentre closes with its planned, firm and total counts,
// quantities and times; the grand totals follow. "Planejados" alone lists the events of type
// "P", "Firmes" alone those of type "F"; both list every type, and a type other than "F" then
// counts as planned.
//
// Items without sequence: the items of the company and unit's events (any quantity, any
// delivery) starting in an optional range of need dates that have a routing (any revision) and
// no production sequence on any subcentre, each once.
//
// Dates are "YYYYMMDD" (empty: that side open) and bound through the production calendar.
// Cost: one statement each.

#include "common/base/Contexto.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace qor::crp {

using namespace Qt::Literals::StringLiterals;

inline const QString kMsgSubcentroInicialMaior = u"SubCentro Final deve ser maior ou igual ao inicial"_s;

struct FiltrosPlano {
    QString dataIni, dataFim;         // "YYYYMMDD" or empty
    QString subcentroIni, subcentroFim; // 15 characters
    bool planejados = true;
    bool firmes = true;
};

// SubCentro, Evento, Processo, CodigoItem, Descricao, Quantidade, DataIni ("YYYYMMDD"),
// Tempo; ordered by subcentre, start date and event.
QString SqlPlanoProducao(const Contexto& c, const FiltrosPlano& f, double fator);
// The same rows in slices of the subcentre range, in its order: the first subcentre with MRP
// demand alone, then four at a time (one statement each); reads the subcentres present.
QStringList SqlPlanoProducaoEmPartes(Contexto& c, const FiltrosPlano& f, double fator);
// The subcentres of the company (CODIGO, NOME), the pick list of the subcentre boxes.
QString SqlSubcentrosPlano(const Contexto& c);

struct EventoPlano {
    QString subcentro, evento, tipo, item, descricao, dataInicio;
    double quantidade = 0, tempo = 0;
    bool firme() const { return tipo == QLatin1String("F"); }
};

struct TotalPlano {
    int eventos = 0;
    double quantidade = 0, tempo = 0;
    void soma(const EventoPlano& e)
    {
        ++eventos;
        quantidade += e.quantidade;
        tempo += e.tempo;
    }
    void soma(const TotalPlano& t)
    {
        eventos += t.eventos;
        quantidade += t.quantidade;
        tempo += t.tempo;
    }
};

struct GrupoPlano {
    QString subcentro;
    QVector<EventoPlano> eventos;
    TotalPlano planejados, firmes, total;
};

struct ResultadoPlano {
    QVector<GrupoPlano> grupos;
    TotalPlano planejados, firmes, total;
};

// The planning-unit factor of the company and unit (1 when none).
double FatorPlano(const Contexto& c);

// The events of the statement grouped by subcentre, with the totals.
ResultadoPlano AgrupaPlano(const QVector<EventoPlano>& eventos);
// Runs the statement with the planning-unit factor of the company and unit (1 when none) and
// groups its rows. Database errors go up as plat::Erro.
ResultadoPlano ConsultaPlano(Contexto& c, const FiltrosPlano& f);

// Items without sequence: CodigoItem, Descricao, ordered by the item.
QString SqlItensSemSequencia(const Contexto& c, const QString& dataIni, const QString& dataFim);

// A need-date range as the reports print it (dates "YYYYMMDD", printed "DD/MM/YYYY").
QString TextoNecessidade(const QString& dataIni, const QString& dataFim);
// The kinds of the plan report's title, "- EVENTOS : " at column 19 and the kinds at 31.
QString TituloPlano(bool planejados, bool firmes);

} // namespace qor::crp
