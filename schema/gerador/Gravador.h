#pragma once
// Bulk row writer of the plant generator: one prepared INSERT per table, text values padded
// to the width of their fixed-width column, a count of the rows written.

#include "platform/Db.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <initializer_list>
#include <map>

namespace qor::gerador {

class Gravador {
public:
    // Prepares "INSERT INTO tabela (colunas) VALUES (?, ...)"; the widths come from the table.
    Gravador(plat::BancoDados& bd, const QString& tabela, const QStringList& colunas);

    // Writes one row: one value per column, in the order of the column list.
    void operator()(std::initializer_list<QVariant> valores);

    const QString& tabela() const { return tabela_; }
    long long linhas() const { return linhas_; }

private:
    QString tabela_;
    plat::Comando comando_;
    QVector<int> larguras_; // 0: not a fixed-width text column
    long long linhas_ = 0;
};

} // namespace qor::gerador
