#pragma once
// Where the demand hours of one subcentre come from: the items of the open MSV deliveries of a
// period with routing demand on it, and the deliveries of one item, each with its open quantity,
// its demand hours and its days of occupation; and the move of a delivery's demand for one
// operation to an alternative subcentre of the item's routing.
//
// The hours are the MSV routing demand of the analysis (SqlHorasDemanda over the open demand rows,
// SqlCondicaoDemandaAberta), read with the list itself in one grouped statement; the days are
// those hours over the dates whose subcentre capacity row has free hours, divided by the mean free
// hours of those rows (0 when that mean is 0).

#include "common/base/Contexto.h"
#include "common/capacidade/SqlOcupacao.h"

#include <QString>
#include <QVector>

namespace qor::ocupacao {

// The subcentre's description, status and planner (blank when it is not registered).
struct CabecalhoSubcentro {
    QString descricao, status, planejador;
    bool cadastrado = false;
};
CabecalhoSubcentro LeSubcentro(Contexto& c, const QString& subcentro);

struct DemandaItem {
    QString produto, revisao, descricao;
    double quantidade = 0, horas = 0, dias = 0;
};

// A delivery's key (VNDAMSET) as the lists give it.
struct ChaveEntrega {
    QString empresa, unidade, aplicacao;
    QString contratual; // "YYYYMMDD", the demand rows' PERIODO
    QString prioridade;
    QString produto, revisao;
};

struct DemandaEntrega {
    ChaveEntrega chave;
    QString prevista; // "YYYYMMDD"
    QString descricao;
    double quantidade = 0, horas = 0, dias = 0;
};

// The items of the open deliveries of the period with demand (lot other than 0) on the subcentre
// where the subcentre has a machine in the work-centre range, by product and revision.
QVector<DemandaItem> ItensDoSubcentro(Contexto& c, const Filtros& f, const QString& subcentro, double fator);

// The open deliveries of one item of that list, by planned date.
QVector<DemandaEntrega> EntregasDoItem(Contexto& c, const Filtros& f, const QString& subcentro,
                                       const QString& produto, const QString& revisao, double fator);

// A routing row (ENGAFOSC) of the delivery's item and revision: a subcentre the operation can run on.
struct Alternativa {
    QString subcentro, descricao;
    QString operacao, prioridade;
    double preparo = 0, execucao = 0, lote = 0;
    QString operadores;    // as the routing has it, blanks removed
    long long pessoas = 0; // its whole part; not a number: 0
};

// The routing rows, on any subcentre, of the operations the delivery has as demand on `subcentro`
// (its item and revision only), by subcentre, operation and priority.
QVector<Alternativa> AlternativasDaEntrega(Contexto& c, const ChaveEntrega& e, const QString& subcentro);

// The routing rows on `novo` of the operations the delivery has as demand on `atual`, by operation
// and priority (the first is the one a move takes).
QVector<Alternativa> AlternativasNoSubcentro(Contexto& c, const ChaveEntrega& e, const QString& atual,
                                             const QString& novo);

// Moves the delivery's demand row of the chosen operation from `atual` to the chosen routing row's
// subcentre with its times, lot and operators (the row the date shares with the other priorities
// of the delivery's date moves for them too); only while the delivery is open. One transaction:
// a failure leaves the old row. Returns the rows moved; database errors go up.
int MoveDemanda(Contexto& c, const ChaveEntrega& e, const QString& atual, const Alternativa& escolhida);

} // namespace qor::ocupacao
