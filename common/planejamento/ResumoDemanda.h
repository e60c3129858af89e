#pragma once
// The demand summary (DEMANDAMSVDIA) during a bulk write of deliveries (VNDAMSET) or routing
// demand (DEMANDAMSV): on SQLite, whose triggers keep it one written row at a time, they are
// suspended while the write runs and the summary of the planned days the write touched is
// computed again at its end, all inside the writer's transaction (a rollback puts triggers and
// summary back as they were). PostgreSQL's triggers run once per statement: they go on.

#include "common/base/Contexto.h"

#include <QSet>
#include <QString>

namespace qor::ModEspMPS {

class ResumoEmLote {
public:
    // Suspends the summary's triggers; the caller holds a transaction open. A second one on the
    // same connection while the first is open hands its days to the first.
    explicit ResumoEmLote(Contexto& c);
    ~ResumoEmLote();
    ResumoEmLote(const ResumoEmLote&) = delete;
    ResumoEmLote& operator=(const ResumoEmLote&) = delete;

    // A planned date (AMSET_ENTREG_PREV) whose pairs the write changed: a written delivery's
    // date, and its date before the write when it moved.
    void dia(const QString& data);
    // A contractual date (AMSET_ENTRE_CONT) whose routing demand was written: the planned dates of
    // all its deliveries count.
    void periodo(const QString& data);

    // Recomputes the summary of the days handed over and puts the triggers back.
    void conclui();

private:
    Contexto& c_;
    ResumoEmLote* externo_ = nullptr;
    QSet<QString> dias_, periodos_;
    bool suspenso_ = false;
};

} // namespace qor::ModEspMPS
