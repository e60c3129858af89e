#pragma once
// The one place where values become SQL text. A text value loses its apostrophes (each
// becomes a blank, as user text always does before it reaches SQL) and is quoted, so it
// can never end its literal. A number is written by SqlDecimal (or bound), never by the
// screen's formatters: the connection's decimal separator is for what the user sees.

#include "common/base/Contexto.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace qor {

// Text as a quoted SQL literal: 'value', apostrophes turned into blanks, control characters
// (below code 32) and characters outside the Basic Multilingual Plane (which a single-byte
// driver would turn into an apostrophe or NUL) turned into one blank each as well.
QString SqlTexto(const QString& valor);

// The same, cleaned and then padded with blanks or cut to a column width.
QString SqlTexto(const QString& valor, int largura);

// The same for a text of several lines (a message body): line feeds (code 10) are kept, every
// other control character still becomes a blank.
QString SqlTextoComQuebras(const QString& valor, int largura);

// The value a bound text parameter carries: the same text SqlTexto quotes (apostrophes and
// control characters turned into blanks; padded or cut to the width when one is given); an
// empty text, never a null one, so that it binds as '' and not as NULL.
QString ValorTexto(const QString& valor);
QString ValorTexto(const QString& valor, int largura);

// Whether a value read from the database or a box holds a number type (not a text of one).
bool EhNumero(const QVariant& v);

// A number (or the text of one, with "," or "." as its decimal separator) as SQL number text:
// digits, "." and exactly `casas` decimals, whatever the connection's decimal separator (a ","
// inside SQL would end the value and shift a VALUES or select list by one column). Rounded half
// away from zero on the decimal digits themselves; an empty text, a non-number or a negative
// value gives zero; the integer part is never cut.
QString SqlDecimal(const QVariant& valor, int casas);

// Date literal for the database kind from "DDMMYYYY". Throws plat::Erro (13, type mismatch)
// for a text that is no calendar date on the kinds that read it as a date.
QString SqlData(const Contexto& c, const QString& ddmmyyyy);
// Date-time literal from "DDMMYYYYHHMMSS".
QString SqlDataHora(const Contexto& c, const QString& ddmmyyyyhhmmss);

// Pads with blanks or cuts to a width (codes are compared at their column width).
QString Pad(const QString& valor, int largura);

// The conditions of a statement's WHERE clause, built from a screen's filter values in one
// style: fixed conditions (joins, flags) as written, compared values always through SqlTexto,
// and optional conditions and ranges that drop out when their value is blank. A value is
// never joined into the text any other way.
//     CondicoesSql w;
//     w.compara("AMSET_EMPRESA", "=", c.gEmpresa)
//      .faixa("AMSET_PRODUTO", f.produtoInicial, f.produtoFinal)
//      .seHouver("AMSET_ENTREG_PREV", ">=", DataSql(f.entregaInicial))
//      .e("AMSET_FLAGS <> 'F'");
//     sql += w.where();
class CondicoesSql {
public:
    // A condition without values from the user, as written.
    CondicoesSql& e(const QString& condicao);
    // coluna op 'valor', always (a blank value is compared as blank).
    CondicoesSql& compara(const QString& coluna, const QString& op, const QString& valor);
    // The same with a literal already made by the caller (a number, a dialect date).
    CondicoesSql& comparaLiteral(const QString& coluna, const QString& op, const QString& literal);
    // coluna op 'valor' only when the value is not blank.
    CondicoesSql& seHouver(const QString& coluna, const QString& op, const QString& valor);
    // coluna >= 'inicial' and coluna <= 'final', each end only when it is not blank.
    CondicoesSql& faixa(const QString& coluna, const QString& inicial, const QString& final);
    // coluna IN ('a', 'b', ...); nothing when the list is empty.
    CondicoesSql& em(const QString& coluna, const QStringList& valores);

    bool vazia() const { return condicoes_.isEmpty(); }
    // " WHERE a  AND  b ... " (empty when there is no condition).
    QString where() const;
    // "  AND  a  AND  b ... ", to follow a WHERE of the caller's.
    QString e() const;

private:
    QStringList condicoes_;
};

} // namespace qor
