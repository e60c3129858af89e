#pragma once
// The demand summary (DEMANDAMSVDIA) during a bulk write of deliveries (VNDAMSET) or routing
// demand (DEMANDAMSV): on SQLite, whose triggers keep it one written row at a time, they are
// suspended from the batch's first write on and the summary of the planned days the write
// touched is computed again at its end, all inside the writer's transaction (a rollback puts
// triggers and summary back as they were). A batch that writes nothing changes no trigger (a
// trigger dropped and made again costs twelve statements and makes every statement the
// connection keeps compile again). PostgreSQL's triggers run once per statement: they go on.

#include "common/base/Contexto.h"

#include <QSet>
#include <QString>

namespace qor::ModEspMPS {

class ResumoEmLote {
public:
    // The caller holds a transaction open. A second one on the same connection while the first
    // is open hands its days and its writes to the first.
    explicit ResumoEmLote(Contexto& c);
    ~ResumoEmLote();
    ResumoEmLote(const ResumoEmLote&) = delete;
    ResumoEmLote& operator=(const ResumoEmLote&) = delete;

    // Called before each write of deliveries or routing demand: the first one suspends the
    // summary's triggers.
    void antesDeGravar();

    // A planned date (AMSET_ENTREG_PREV) whose pairs the write changed: a written delivery's
    // date, and its date before the write when it moved.
    void dia(const QString& data);
    // A contractual date (AMSET_ENTRE_CONT) whose routing demand was written: the planned dates of
    // all its deliveries count.
    void periodo(const QString& data);

    // After a write: recomputes the summary of the days handed over and puts the triggers back.
    void conclui();

private:
    Contexto& c_;
    ResumoEmLote* externo_ = nullptr;
    QSet<QString> dias_, periodos_;
    bool ativo_ = false;    // this connection's outermost batch (SQLite only)
    bool suspenso_ = false; // triggers dropped
};

} // namespace qor::ModEspMPS
