#pragma once
// Small text operations every form uses: apostrophes out of typed text, accelerator marks
// out of captions, whole hundredths for fixed-width files, and the splitting of a
// delimited line into its fields.

#include "common/base/Contexto.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace qor {

// Every apostrophe becomes a blank. The caller's text is changed and also returned.
QString TiraApostrofo(QString& texto);

// The text without its trailing blanks. A fixed-width text column comes back padded to its
// width from PostgreSQL (and the classic servers), as typed from SQLite: names and
// descriptions shown or handed on go through this so that both read the same.
QString SemBrancosFim(const QString& texto);

// Upper case as the database's UPPER folds it (Latin, Greek and Cyrillic letters, one for
// one; the database extension of SQLite folds the same set): a typed pattern and a column
// compared under UPPER on both sides of LIKE always agree.
QString MaiusculasSql(const QString& texto);

// Every "&" is removed (the text gets shorter). The caller's text is changed and returned.
QString TiraEComercial(QString& texto);

// The number times 100 as integer text: the product is rounded to 2 decimals through
// the number formatter (negative values give zero) and the decimals are cut off.
QString InteiroCentesimos(const Contexto& c, double valor);

// The text before the first delimiter; the text keeps what follows the delimiter. When
// the delimiter is not found: empty text, and the text is left as it is.
// modo 0: exact match of the delimiter; 1: letter case ignored.
QString ExtraiToken(QString& texto, const QString& delimitador, int modo = 0);

// The fields of a delimited line, up to the first empty one, followed by the rest of the
// line as the last element. With maximo >= 0 at most maximo fields are split off before
// the rest; -1 means no limit. The first field is always element 0, even when empty.
QStringList DivideTexto(const QString& texto, const QString& delimitador, int maximo = -1, int modo = 0);

// ---- Dates and numbers as the screens show them ------------------------------------------
// A date typed in a screen's date box is the eight digits "DDMMYYYY"; a stored date is
// "YYYYMMDD". Empty text stays empty.
// "DDMMYYYY" -> "YYYYMMDD".
QString DataSql(const QString& ddmmaaaa);
// "YYYYMMDD" -> "DDMMYYYY".
QString DataTela(const QString& aaaammdd);
// "YYYYMMDD" -> "DD/MM/YYYY" (blank text: empty). The one meaning of DataBarras everywhere;
// typed digits go through DataSql first.
QString DataBarras(const QString& aaaammdd);
// A number as the screens show it: thousands "." and decimals ",", e.g. "1.234,50".
QString NumeroTela(double valor, int decimais);
// The plain form "#######0.00" that hidden sort columns hold.
QString NumeroSimples(double valor, int decimais);

// ---- Report lines ---------------------------------------------------------------------------
// Places a text at a 1-based column of a line of fixed-width characters: the line grows with
// blanks to reach it, and the text covers what stood there.
void Coloca(QString& linha, int coluna, const QString& texto);
// Puts a number right-aligned in the report field that starts at the 1-based column `posicao`
// and is `largura` wide. A wider one takes the room before the field, but keeps a blank after
// the text already on the line (moving right as far as it must): a number is never cut nor
// covered.
void ColocaNumero(QString& linha, int posicao, int largura, const QString& texto);
// One field of a report line: a text at a 1-based column, right-aligned in `largura`
// characters when that is above 0.
struct CampoLinha {
    int coluna = 1;
    int largura = 0;
    QString texto;
};
// The fields laid out on one line, by their columns. A text wider than its field pushes the
// fields after it to the right by what it takes more, and a field never starts on the text
// of an earlier one (it moves to one blank after it, and the rest with it): no field covers
// another, no number loses a digit.
QString LinhaDeCampos(QVector<CampoLinha> campos);

} // namespace qor
