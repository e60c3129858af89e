#pragma once
// Many rows made at once from one: the row of a table copied n times in one statement, with
// some of its columns given by an expression of I (1 to n). For the tests whose fixture needs
// hundreds of orders or deliveries (a row at a time costs seconds on PostgreSQL).

#include "support/Fixture.h"

#include "platform/Db.h"

#include <QMap>
#include <QString>
#include <QStringList>

namespace qor::teste {

// The number de + I as text of largura digits, zeros in front.
inline QString NumeroDeI(int de, int largura)
{
    return EmPostgreSql() ? QStringLiteral("LPAD(CAST(%1 + I AS VARCHAR(%2)), %2, '0')").arg(de).arg(largura)
                          : QStringLiteral("PRINTF('%0%2d', %1 + I)").arg(de).arg(largura);
}

// n copies of the one row of tabela where onde holds, with the columns of trocas (upper case)
// given by their expressions of I.
inline void CopiaLinha(BancoTeste& t, const QString& tabela, const QString& onde, int n,
                       const QMap<QString, QString>& trocas)
{
    const QStringList colunas = t.colunas(tabela);
    QStringList valores;
    for (const QString& c : colunas)
        valores << trocas.value(c.toUpper(), c);
    t.bd().executa(QStringLiteral("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1) INSERT INTO ")
                       .arg(n) +
                   tabela + QStringLiteral(" (") + colunas.join(QStringLiteral(", ")) + QStringLiteral(") SELECT ") +
                   valores.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + tabela + QStringLiteral(", N WHERE ") +
                   onde);
}

} // namespace qor::teste
