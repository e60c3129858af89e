#pragma once
// The business-partner search: partners of the chosen kinds (F supplier, C customer,
// T carrier, R representative, O other) narrowed by code, names and taxpayer numbers
// with the user's own % and _ wildcards, and by active or inactive status. Partners have
// no company: the search is not restricted to the connection's company.

#include "common/base/Contexto.h"

#include <QString>
#include <QStringList>

namespace qor::slp {

struct FiltroParceiros {
    QStringList tipos;                           // kind codes in box order; none: every kind
    QString codigo, nome, razao, cnpj, cpf;      // patterns as typed
    bool ativas = true, inativas = true;
};

// The kind codes of the five boxes, in their order.
const QStringList& TiposParceiro();

// The search statement. A pattern of one character (or none) does not restrict; a code of
// "00000" is no code; the CNPJ pattern gets the stored leading "0". Each pattern reaches SQL
// through SqlTexto (an apostrophe becomes a blank), % and _ stay wildcards.
QString SqlBuscaParceiros(const Contexto& c, const FiltroParceiros& f);

// The code box when it loses the focus: zero-filled on the left to five, the last five kept.
QString CodigoParceiro(const QString& t);

// CNPJ as stored (15 characters, a leading "0"): characters 2 to 15 as cc.ccc.ccc/cccc-cc;
// CPF: characters 1 to 11 as ccc.ccc.ccc-cc. Blank values stay empty.
QString FormataCnpj(const QString& cgc);
QString FormataCpf(const QString& cpf);
// Numeric sort keys of the CNPJ and CPF columns: the first ten (CNPJ) or nine (CPF) characters,
// trimmed and zero-filled, as plain numbers.
QString ChaveCnpj(const QString& cgc);
QString ChaveCpf(const QString& cpf);

} // namespace qor::slp
