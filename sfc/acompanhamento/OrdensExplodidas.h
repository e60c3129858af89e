#pragma once
// Exploded production orders: the orders chosen by application, item, start and need dates and
// status, each with its quantity to produce and what it delivered to stock (transfers of 0 left
// out), and the orders generated in the same run as each listed order that opened a run (one
// level, through the generation log). At most three statements for any number of orders: the
// list, the generated orders of its first orders, then those of every listed order at once.

#include "sfc/acompanhamento/ProducaoFamilia.h"
#include "sfc/plano/FiltroPlano.h"

#include <QHash>
#include <memory>

namespace plat {
class Registros;
}

namespace qor::sfc {

struct FiltroExplodidas : FiltroItensEDatas {
    QString aplicacaoInicial, aplicacaoFinal; // padded to 15
    StatusOP status;
};

// The listed orders: APLICACAO, OP, COD_ITEM, DESCITEM, DataIni, HoraIni, Necessidade, PRODUZIR,
// PRODUZIDA, Processo (effectivation), Encerrada (end), by start date, start time and order.
QString SqlOrdensExplodidas(const Contexto& c, const FiltroExplodidas& f);
// The orders generated in the run each listed order opened (OPORIGEM: the listed order), with
// the same fields, by run, start date, start time and order. The generated orders are not
// filtered: an order outside the filters is still shown under the order that opened its run.
// With `origens`, the runs of these listed orders only.
QString SqlOrdensDaGeracao(const Contexto& c, const FiltroExplodidas& f, const QStringList& origens = {});

// A row of the list: a listed order, an order of the run a listed order opened, or the blank
// row after a run. Dates "YYYYMMDD" (kDataNula: none), the start time as stored.
struct OrdemExplodida {
    enum Tipo { Listada, DaGeracao, Separador } tipo = Listada;
    QString aplicacao, op, item, descricao, dataIni, horaIni, necessidade, processo, encerrada;
    double produzir = 0, produzida = 0;
};

// The list read in parts, in the order it shows: each listed order, and under one that opened a
// run the run's other orders and a blank row. The runs of the first part are read for its own
// orders, so its rows come before the runs of the whole list are read; those come with the next
// part, at once. The list statement is read as the server sends it.
class LeituraExplodidas {
public:
    LeituraExplodidas(Contexto& c, const FiltroExplodidas& f);
    ~LeituraExplodidas();
    LeituraExplodidas(const LeituraExplodidas&) = delete;
    LeituraExplodidas& operator=(const LeituraExplodidas&) = delete;

    // Appends the rows of about `maximo` more listed orders; false once the last was given.
    bool proximas(int maximo, QVector<OrdemExplodida>& linhas);

private:
    QHash<QString, QVector<OrdemExplodida>> leGeracoes(const QStringList& origens);
    void acrescenta(const OrdemExplodida& o, QVector<OrdemExplodida>& linhas) const;

    Contexto& c_;
    const FiltroExplodidas f_;
    std::unique_ptr<plat::Registros> rs_;
    bool primeira_ = true, todas_ = false;
    QHash<QString, QVector<OrdemExplodida>> geracoes_;
};

} // namespace qor::sfc
