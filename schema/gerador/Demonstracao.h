#pragma once
// The demo plant's files in a folder beside its database, and the rows that name them: the
// sample sales forecast file to import. Written after the plant, from its rows.

#include "platform/Db.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

namespace qor::gerador {

inline const QString kArquivoPrevisaoDemo = QStringLiteral("PREVISAO.TXT");
inline const QString kDelimitadorPrevisaoDemo = QStringLiteral(";");

// The sample forecast file: one line per product with its six monthly quantities (";"
// between fields, whole numbers, one line with regional decimals), and three lines the import
// refuses: an unknown product, an empty line and a line without the delimiter. Windows-1252
// text with CR LF line ends.
QByteArray TextoPrevisaoDemo(const QStringList& produtos);

// Writes the demo files into pasta (made when missing) from the plant in bd. Throws plat::Erro
// when a file cannot be written.
void EscreveDemonstracao(plat::BancoDados& bd, const QString& pasta, const QDate& hoje);

} // namespace qor::gerador
