#pragma once
// The demand simulation of the master plan (menu 1.3.8): the open MSV deliveries of each month
// exploded through every level of the structures into a gross requirement per item and month,
// beside the item's supply figures of the month and its MRP stock rolled forward month by
// month. The generation rebuilds DemanMSVSim of the company and unit; the screen lists it. No
// window here.

#include "common/base/Contexto.h"
#include "mps/demanda/AnaliseDemanda.h"
#include "mps/demanda/DemandaAnalitica.h"

#include <QHash>
#include <QMap>
#include <QString>
#include <QVector>

#include <memory>

#include <utility>

namespace plat {
class Registros;
}

namespace qor::demanda {

// One product revision's open MSV quantity in a month (YYYYMM).
struct DemandaDoMes {
    QString produto, revisao, procedencia, periodo;
    double demanda = 0;
};

// Item (without trailing blanks) and month.
using ItemMes = std::pair<QString, QString>;

// The gross requirement of every item reached in each month: each month's products exploded as
// the analytic demand explodes them (every item revision's structure read once for all months).
// The requirement of an item in a month below zero counts 0. In item and month order.
QMap<ItemMes, double> BrutasPorMes(const QVector<DemandaDoMes>& msv, const LeituraEstruturas& le, int* leituras = nullptr);

struct SuprimentoMes {
    double rc = 0, oc = 0, producao = 0, reserva = 0; // reserva negative
};

struct LinhaSimulacao {
    QString item, periodo;
    double bruta = 0, disponivel = 0, alocada = 0, rc = 0, oc = 0, recebimento = 0, producao = 0;
    double saldoFinal() const { return disponivel - bruta + rc + oc + recebimento + alocada + producao; }
};

// The rows of the table: the month's supply figures, the quantity in receiving of the item over
// all months, and the stock less the requirements of the item's earlier months. Signs kept.
QVector<LinhaSimulacao> MontaSimulacao(const QMap<ItemMes, double>& brutas, const QHash<ItemMes, SuprimentoMes>& suprimentos,
                                       const QHash<QString, double>& recebimento, const QHash<QString, double>& estoque);

// The open MSV deliveries of the company and unit per product revision and month
// (VIEWMPSMSVREV), in one statement.
QVector<DemandaDoMes> LeDemandaMSV(Contexto& c);

struct ResultadoSimulacao {
    int linhas = 0;   // rows written
    int comandos = 0; // statements run
};

// Rebuilds DemanMSVSim of the company and unit in one transaction: its old rows stay when
// anything fails or another generation holds the table (the error is thrown; a lock is
// plat::ErroRegistroBloqueado). The MSV and its demand tables are only read.
ResultadoSimulacao GeraSimulacao(Contexto& c);

// The list of menu 1.3.8: the table's rows of the ranges (months YYYYMM, all bounds included)
// with their item data, by family, item and month; the rows whose final balance the sign boxes
// select. *lidas: the rows read before the sign boxes.
struct FiltrosSimulacao {
    QString familiaIni, familiaFim, produtoIni, produtoFim, mesIni, mesFim;
    bool negativo = true, positivo = true;
};
struct LinhaListaSimulacao {
    LinhaSimulacao l;
    QString procedencia, unidade, descricao, familia;
};
QVector<LinhaListaSimulacao> ConsultaSimulacao(Contexto& c, const FiltrosSimulacao& f, int* lidas = nullptr);

// The same list read forward a part at a time, its statement open between parts (a list that
// shows its first rows before the rest), on the connection's reading connection outside a
// transaction (BancoDados::consultaEmFluxo). Throws plat::Erro.
class LeituraSimulacao {
public:
    LeituraSimulacao(Contexto& c, const FiltrosSimulacao& f);
    ~LeituraSimulacao();
    LeituraSimulacao(const LeituraSimulacao&) = delete;
    LeituraSimulacao& operator=(const LeituraSimulacao&) = delete;
    // Up to `maximo` more rows read, those the sign boxes select appended; false at the end.
    bool proximas(int maximo, QVector<LinhaListaSimulacao>& linhas);
    int lidas() const { return lidas_; } // rows read before the sign boxes

private:
    Contexto& c_;
    FiltrosDemanda sinal_;
    std::unique_ptr<plat::Registros> rs_;
    int lidas_ = 0;
};

// The pick lists of 1.3.8: the materials families of the items in the table (CODIGO, NOME) and
// its months ("YYYY/MM" as CODIGO, latest first).
QString SqlFamiliasSimulacao(Contexto& c);
QString SqlMesesSimulacao(Contexto& c);

} // namespace qor::demanda
