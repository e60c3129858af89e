#pragma once
// Bulk row writer of the plant generator: text values padded to the width of their
// fixed-width column, rows kept and sent many per statement (multi-row INSERT ... VALUES,
// each statement shape prepared once), a count of the rows written.
//
// Rows reach the database when the writer's buffer is full or descarrega() is called. A writer
// given aoEncher calls it instead when full: the plant sends every writer's rows then, in the
// order the writers were made, so that a parent table's rows (made first) are in before the rows
// that refer to them. Whoever reads or writes the tables by other statements sends the kept rows
// first.

#include "platform/Db.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <initializer_list>
#include <map>
#include <vector>

namespace qor::gerador {

class Gravador {
public:
    // The widths come from the table.
    Gravador(plat::BancoDados& bd, const QString& tabela, const QStringList& colunas,
             std::function<void()> aoEncher = {});

    // Keeps one row: one value per column, in the order of the column list.
    void operator()(std::initializer_list<QVariant> valores);

    // Sends the rows kept (whole statements of many rows, then smaller ones for the rest).
    void descarrega();

    const QString& tabela() const { return tabela_; }
    long long linhas() const { return linhas_; }

private:
    void envia(qsizetype primeira, int linhas);

    plat::BancoDados& bd_;
    QString tabela_;
    QStringList colunas_;
    QVector<int> larguras_; // 0: not a fixed-width text column
    std::function<void()> aoEncher_;
    int porComando_ = 1;                 // rows of the largest statement
    std::vector<QVariant> pendentes_;    // rows kept, column after column
    std::map<int, plat::Comando> comandos_; // by rows per statement
    long long linhas_ = 0;
};

} // namespace qor::gerador
