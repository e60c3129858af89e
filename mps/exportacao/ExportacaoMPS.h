#pragma once
// The master-plan export (menu 1.4.7): the open MSV deliveries of the products sequenced on
// each subcentre of a range, levelled day by day onto the subcentre's free capacity
// (Nivelamento.h), replace the company's rows of EXPDEMANMPS: one row per piece, "S" on a
// capacity day, "N" at the period's final date for what does not fit. A consumer outside the
// suite reads the table. No window here: the screen frmMovMPSExp shows the messages.
//
// The reads are those of the MPS analysis (AnaliseMPS.h) over a range of subcentres: the
// subcentres, their capacity in one statement, the deliveries of all of them in one statement
// and, with "Produtos sem Estoque", the stock of every candidate product in one read. The
// delete and every insert run in one transaction: a reader never sees a partial export and a
// failure keeps the previous one whole.

#include "common/base/Contexto.h"
#include "common/planejamento/Nivelamento.h"
#include "mps/analise/AnaliseMPS.h"

#include <QHash>
#include <QString>
#include <QVector>

namespace qor::exportacao {

struct FiltrosExportacao {
    QString dataIni;      // "YYYYMMDD": planned dates and capacity horizon
    QString dataFim;      // "YYYYMMDD"
    QString subcentroIni; // 15 characters
    QString subcentroFim; // 15 characters
    bool semEstoque = false; // leave out deliveries whose product's whole stock covers them
    bool antecipa = false;   // load every delivery from the horizon's first day
};

// One row of EXPDEMANMPS.
struct PecaExportacao {
    QString subcentro;
    QString produto;
    double demanda = 0;   // hours in two decimals, never negative
    QString dataOcupacao; // "YYYYMMDD": the capacity day, or the final date when unmet
    QString dataPrevista; // "YYYYMMDD": the delivery's planned date
    bool atendida = true; // "S" / "N"
    int numero = 0;       // piece number within its delivery (not written)
};

} // namespace qor::exportacao

// Moved in memory as its bytes (texts and numbers): the list of pieces grows without copying them.
Q_DECLARE_TYPEINFO(qor::exportacao::PecaExportacao, Q_RELOCATABLE_TYPE);

namespace qor::exportacao {

struct ResultadoExportacao {
    bool semSubcentros = false;   // no subcentre selected: the table was left as it was
    int subcentros = 0;           // subcentres selected
    QVector<PecaExportacao> pecas; // the rows, in the order written
    long long comandos = 0;       // statements sent (the bench prints them)
};

// Subcentres of the range with sequenced products delivered in the period (CODIGO, NOME), any
// status: the run's selection.
QString SqlSubcentrosExportacao(Contexto& c, const FiltrosExportacao& f);
// The pick list of the subcentre boxes: subcentres with open deliveries in the period (the
// range is not applied).
QString SqlListaSubcentros(Contexto& c, const QString& dataIni, const QString& dataFim);

// The pure part for one subcentre: its deliveries in loading order levelled onto its capacity
// days; stock item -> whole stock (compared, not consumed). Its pieces are appended to pecas
// ordered by piece number (all first pieces, then all second pieces, ...), each number in
// loading order.
void PecasDoSubcentro(const QString& subcentro, const QVector<nivelamento::Demanda>& demandas,
                      const QVector<nivelamento::Dia>& dias, const FiltrosExportacao& f,
                      const QHash<QString, double>& estoque, QVector<PecaExportacao>& pecas);

// Reads and levels; writes nothing.
ResultadoExportacao Calcula(Contexto& c, const FiltrosExportacao& f);

// Reads, levels and replaces the company's rows (delete and every insert in one transaction).
// With no subcentre selected nothing is written. Throws plat::Erro; the previous rows then stay.
ResultadoExportacao Exporta(Contexto& c, const FiltrosExportacao& f);

} // namespace qor::exportacao
