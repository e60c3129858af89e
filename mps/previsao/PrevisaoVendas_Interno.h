#pragma once
// What the files of the sales forecast share: the row's insert and its conditions.

#include "common/base/Contexto.h"
#include "common/base/Datas.h"
#include "common/base/Sql.h"
#include "mps/previsao/PrevisaoVendas.h"

#include <QString>

namespace qor::previsao {

inline QString L(const char* s) { return QString::fromUtf8(s); }

inline QString Hoje(Contexto& c)
{
    using namespace Qt::Literals::StringLiterals;
    return DataServidor(c).toString(u"yyyyMMdd"_s);
}

// The largest quantity the two-decimal number text takes (ten integer digits).
constexpr double kMaiorQuantidade = 9999999999.99;

// The insert of new rows up to the values or the SELECT that gives them.
QString ColunasPrevisao();
QString InsercaoPrevisao();
// The values of one new row still to be firmed, "(...)".
QString ValoresPrevisao(Contexto& c, const QString& produto, const QString& periodo, double qtdPrevista,
                        double qtdAjustada, const QString& dataAtual);
// The condition of one row of the company.
CondicoesSql ChavePrevisao(Contexto& c, const QString& produto, const QString& periodo);
// The company's rows of a product range and a delivery range ("YYYYMMDD", an empty end open);
// `firme` and `aFirmar` say which rows count (both: all). `tabela` prefixes the columns.
CondicoesSql CondicoesFaixa(Contexto& c, const QString& tabela, const QString& produtoInicial,
                            const QString& produtoFinal, const QString& dataInicial, const QString& dataFinal,
                            bool firme, bool aFirmar);

} // namespace qor::previsao
