#pragma once
// The MPS analysis of one subcentre (menu 1.2): the open MSV deliveries of the products
// sequenced on the subcentre, levelled day by day onto its free capacity (Nivelamento.h),
// and the statements behind it. No window here: the screen frmMovMPSMps shows the rows.
//
// A query reads three things whatever the number of deliveries and days: the free capacity
// of the period, the deliveries with their hours on the subcentre, and (with "Entregas sem
// Estoque") the stock of every sequenced item of the subcentre in one grouped read. The stock
// is consumed in memory, per query: no work table.

#include "common/base/Contexto.h"
#include "common/base/Dialeto.h"
#include "common/planejamento/Nivelamento.h"

#include <QString>
#include <QVector>

namespace qor::analise {

inline constexpr int kLargSubcentro = 15;
inline constexpr int kMaxDiasPeriodo = 100;

struct FiltrosAnalise {
    QString dataIni;   // "YYYYMMDD"
    QString dataFim;   // "YYYYMMDD"
    QString subcentro; // 15 characters
    bool antecipa = false;
    bool semEstoque = false;
    // When not empty, the range subcentro..subcentroFim instead of the one subcentre (the
    // master-plan export reads every subcentre of its range at once).
    QString subcentroFim;
};

// The loading order of the deliveries: the analysis takes planned date, priority, sequence;
// the master-plan export planned date, sequence, priority. Ties are then broken by
// application, item, revision and contractual date, so the order is fully determined.
// The export reads only what it levels and writes (item, open quantity, planned date, hours,
// subcentre); the other fields of its EntregaAnalise stay empty.
enum class OrdemEntregas { Analise, Exportacao };

// One open delivery of the subcentre, in loading order.
struct EntregaAnalise {
    QString aplicacao, commodity, item, revisao, descricao, sequencia;
    QString dataPrevista; // "YYYYMMDD"
    QString contratual;   // "YYYYMMDD"
    QString prioridade;
    double quantidade = 0; // open quantity, once per delivery
    double horas = 0;      // hours over its operations on the subcentre
    QString subcentro;     // the subcentre (15 characters)
};

} // namespace qor::analise

// Moved in memory as its bytes (texts and numbers): a list of deliveries grows without copying them.
Q_DECLARE_TYPEINFO(qor::analise::EntregaAnalise, Q_RELOCATABLE_TYPE);

namespace qor::analise {

// One row of the result: a piece of a delivery on a day, or its unmet remainder.
struct LinhaAnalise {
    int entrega = 0;     // index into ResultadoAnalise::entregas
    int numero = 0;      // 1 for the delivery's first row
    QString sugestao;    // "YYYYMMDD": the day taken, or the period's final date when unmet
    double horas = 0;
    bool atendida = true;
};

struct ResultadoAnalise {
    QVector<EntregaAnalise> entregas;
    QVector<LinhaAnalise> linhas; // ascending by suggested date; equal dates in loading order
    QVector<bool> deixadas;       // per delivery: covered by stock
    int comandos = 0;             // statements sent (the bench prints them)
};

// What the analysis hands its child forms.
struct PeriodoSubcentro { // the range change of planned dates
    QString dataIni, dataFim; // "YYYYMMDD"
    QString subcentro;
};
struct ItemAnalise { // the MSV deliveries of a row's item
    QString aplicacao, produto, revisao;
    QString dataIni, dataFim; // "YYYYMMDD": the analysis period
};

// The statements, from the filters; dates "YYYYMMDD".
// Deliveries of the subcentre (columns Aplicacao, CommodityCode, CodigoItem, Revisao,
// Descricao, Quantidade, Sequencia, Data, Contratual, Prioridade, Demanda, Subcentro; for the
// export CodigoItem, Quantidade, Data, Demanda, Subcentro), in loading order (with a range of
// subcentres, subcentre by subcentre).
// Routing-demand rows with lot size 0 are left out; the quantity is the delivery's open
// quantity, not a sum over its operations.
QString SqlEntregasAnalise(Contexto& c, const FiltrosAnalise& f, double fator,
                           OrdemEntregas ordem = OrdemEntregas::Analise);
// Stock of every item sequenced on the subcentre, or on any subcentre of the range (columns
// Item, TotalEstq), all locations.
QString SqlEstoqueAnalise(Contexto& c, const FiltrosAnalise& f);
// Subcentres with sequenced products delivered in the period (CODIGO, NOME). soAbertas: only
// open deliveries (the pick list); otherwise any status (the Enter check). A blank subcentre:
// all of them; otherwise that one, or with subcentroFim the range subcentro..subcentroFim.
QString SqlSubcentrosAnalise(Contexto& c, const QString& dataIni, const QString& dataFim, const QString& subcentro,
                             bool soAbertas, const QString& subcentroFim = {});

// While it lives, PostgreSQL joins the tables of a range's deliveries (SqlEntregasAnalise with
// subcentroFim) by hashing them, never in nested loops. Every join there is on several columns
// that go together (a delivery's key, a product with its subcentre), which the planner takes as
// independent: it expected 8,933 rows where the scale-100 plant's whole range joins 518,388, and
// sought the deliveries by their index once for each (4.3 s against 2.6 s hashed). Extended
// statistics do not help, PostgreSQL never uses them for a join. A range read sought row by row
// is quicker only for a few subcentres (two of the 301: 0.2 s against 0.65 s), but the export
// replaces the company's whole table and reads its whole range. One subcentre, a SQLite
// database, or a connection inside a transaction (a failed setting would end it): nothing. The
// connection's own setting is given back when it ends. LeEntregas takes it for a range.
class JuncoesPorHash : public AjustePlanejador {
public:
    JuncoesPorHash(Contexto& c, const FiltrosAnalise& f)
        : AjustePlanejador(c, "enable_nestloop", "off", !f.subcentroFim.isEmpty())
    {
    }
};

// The reads behind the statements above: the analysis's deliveries, and the stock that the
// analysis and the master-plan export share (the export reads its deliveries by its own order).
QVector<EntregaAnalise> LeEntregas(Contexto& c, const FiltrosAnalise& f, double fator);
// Item -> stock; an item without stock rows (or with a null sum) is absent.
QHash<QString, double> LeEstoque(Contexto& c, const FiltrosAnalise& f);

// Whether the subcentre has sequenced products delivered in the period (any status).
bool SubcentroTemEntregas(Contexto& c, const QString& dataIni, const QString& dataFim, const QString& subcentro);

// Reads and levels. Throws plat::Erro.
ResultadoAnalise Analisa(Contexto& c, const FiltrosAnalise& f);

// The pure part: the deliveries and capacity days levelled (stock: item -> stock).
ResultadoAnalise Nivela(const QVector<EntregaAnalise>& entregas, const QVector<nivelamento::Dia>& dias,
                        const FiltrosAnalise& f, const QHash<QString, double>& estoque);

// Days of a period counting both ends (0 when a date is invalid).
int DiasPeriodo(const QString& dataIni, const QString& dataFim);

} // namespace qor::analise
