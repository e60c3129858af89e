#pragma once
// The demand summary (DEMANDAMSVDIA) during a bulk write of deliveries (VNDAMSET) or routing
// demand (DEMANDAMSV): on SQLite, whose triggers keep it one written row at a time, they are
// suspended from the batch's first write on and the summary is brought up to date at its end,
// all inside the writer's transaction (a rollback puts triggers and summary back as they were).
// Two ways, both exact: the share of each group of deliveries the batch declares before writing
// it is taken out before the first write and put back after the last (a cost that follows the
// groups written, whatever the size of the days they fall on), and the days handed over are
// computed again whole. A batch that writes nothing changes no trigger (a trigger dropped and
// made again costs twelve statements and makes every statement the connection keeps compile
// again). PostgreSQL's triggers run once per statement: they go on.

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

    // A group of deliveries (application, product, revision and contractual date, every
    // priority) and its routing demand that the batch is about to write: declared before the
    // batch's first write of the group's rows. Codes as stored, at their widths or not.
    void grupo(const QString& aplicacao, const QString& produto, const QString& revisao,
               const QString& entregaContratual);
    // The same for a group the caller read, in its transaction and before the batch's first
    // write, to have no delivery at all: it holds no share to take out, only one to put back.
    void grupoSemEntregas(const QString& aplicacao, const QString& produto, const QString& revisao,
                          const QString& entregaContratual);

    // A planned date (AMSET_ENTREG_PREV) whose pairs the write changed: a written delivery's
    // date, and its date before the write when it moved.
    void dia(const QString& data);
    // A contractual date (AMSET_ENTRE_CONT) whose routing demand was written: the planned dates of
    // all its deliveries count.
    void periodo(const QString& data);

    // After a write: puts the groups' share back, recomputes the summary of the days handed over
    // and puts the triggers back.
    void conclui();

private:
    void declara(const QString& aplicacao, const QString& produto, const QString& revisao,
                 const QString& entregaContratual, bool semEntregas);
    // The share of the groups in the summary taken out (-1) or put back (+1).
    void soma(const QStringList& grupos, int sinal);

    Contexto& c_;
    ResumoEmLote* externo_ = nullptr;
    QSet<QString> dias_, periodos_;
    // Groups as "(values)" rows: declared and not yet taken out; taken out.
    QSet<QString> grupos_;
    QStringList pendentes_, retirados_;
    bool ativo_ = false;    // this connection's outermost batch (SQLite only)
    bool suspenso_ = false; // triggers dropped
};

} // namespace qor::ModEspMPS
