#pragma once
// The plant of the generator: master data, calendar and capacity, the master schedule of
// sales with its routing demand and MRP event trees, production orders, stock, sales and
// purchasing, all derived from one pseudo-random sequence with a fixed seed and dated
// relative to a reference day.

#include "platform/Db.h"

#include <QDate>
#include <QString>
#include <QVector>

#include <utility>

namespace qor::gerador {

// Rows written per table, in the order of writing.
struct ResumoPlanta {
    QVector<std::pair<QString, long long>> tabelas;
    long long total() const
    {
        long long n = 0;
        for (const auto& t : tabelas)
            n += t.second;
        return n;
    }
    long long linhas(const QString& tabela) const
    {
        for (const auto& t : tabelas)
            if (t.first.compare(tabela, Qt::CaseInsensitive) == 0)
                return t.second;
        return 0;
    }
};

// Writes the plant (everything but the shell rows) for company "01", unit "UN01". escala 1 is
// the demo plant; larger values multiply items, subcentres, deliveries and orders.
ResumoPlanta EscrevePlanta(plat::BancoDados& bd, int escala, const QDate& hoje);

} // namespace qor::gerador
