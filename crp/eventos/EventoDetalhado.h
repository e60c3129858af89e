#pragma once
// One MRP event in detail (the event detail form of the MRP program): the event with its item,
// dates and quantities, the MSV delivery it belongs to, and its parent and child events.
//
// - The event is read with its item's description and unit (ENGAITCD) and the item's
//   procedence in the company and unit (ENGAITDT); an item without either row leaves the event
//   unread, and with it the parent and the child (their numbers stay "0000000000").
// - The delivery is the VNDAMSET row of the event's application, product, revision, delivery
//   date and priority; a deleted delivery leaves it unread, the event still shows.
// - Parent and child: the events numbered in AEVEN_P_SUPERIOR and AEVEN_P_INFERIOR (a number
//   stored as an integer is read as its ten digits); "0000000000" reads nothing.
// - Dates: the event's day numbers through the production calendar ("YYYYMMDD", empty when the
//   calendar lacks the day); the delivery's dates as stored.
//
// Cost: four single-row reads (event, delivery, parent, child), the calendar dates, the
// descriptions and the procedence's type read by the same statements.

#include "common/base/Contexto.h"

#include <QString>
#include <QVector>
#include <optional>

namespace qor::crp {

using namespace Qt::Literals::StringLiterals;

inline const QString kSemEvento = u"0000000000"_s;

struct EventoLido {
    QString evento, tipo, procedencia, descProcedencia;
    QString tipoProcedencia; // the procedence's type ("F" made, "X" made elsewhere, ...)
    QString item, revisao, descricao, procedenciaItem, um;
    QString inicio, termino, limite; // "YYYYMMDD", empty when the calendar lacks the day
    double bruta = 0, alocar = 0, necessidade = 0, estrutura = 0;
    QString superior = kSemEvento, inferior = kSemEvento;
    bool firme() const { return tipo == QLatin1String("F"); }
};

struct EntregaDoEvento {
    QString aplicacao, produto, revisao, descricao, procedenciaItem, um;
    QString entrega, inicio, prevista; // "YYYYMMDD" as stored
    double encomendada = 0, saldo = 0;
    QString flags;
};

struct EventoDetalhado {
    std::optional<EventoLido> evento, pai, filho;
    std::optional<EntregaDoEvento> entrega;
};

// The statements (tests and the bench read them): the event of a number, and the delivery of
// an event's number.
QString SqlEventoDetalhado(const Contexto& c, const QString& evento);
QString SqlEntregaDoEvento(const Contexto& c, const QString& evento);
// The events whose parent is the event given, in event-number order (a fixed order both
// engines agree on), read like the event itself: those whose item lacks its rows are left out.
QString SqlFilhosDoEvento(const Contexto& c, const QString& pai);
QVector<EventoLido> LeFilhosDoEvento(Contexto& c, const QString& pai);

std::optional<EventoLido> LeEvento(Contexto& c, const QString& evento);
EventoDetalhado LeEventoDetalhado(Contexto& c, const QString& evento);

// The delivery's status text: blank "Novo", "A" "Alterado", "R" "Rodado", "F" "Finalizado";
// any other flag shows nothing.
QString StatusEntrega(const QString& flags);

} // namespace qor::crp
