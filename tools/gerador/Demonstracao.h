#pragma once
// The demo plant's files in a folder beside its database, and the rows that name them: the
// sample sales forecast file to import; the e-mail folders, an attachment, the mail of user
// DEMO and a user without an address. Written after the plant, from its rows.

#include "platform/Db.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

namespace qor::gerador {

using namespace Qt::Literals::StringLiterals;

inline const QString kArquivoPrevisaoDemo = u"PREVISAO.TXT"_s;
inline const QString kDelimitadorPrevisaoDemo = u";"_s;
// The folders PARAMPIMPEMAIL names (the first and the second of the attachment dialogs) and the
// attachment DEMO sent; the pending message names one in the same folder that does not exist.
inline const QString kPastaEmailDemo = u"email"_s;
inline const QString kPastaAnexosDemo = u"anexos"_s;
inline const QString kAnexoDemo = u"Resumo-plano-mestre.txt"_s;
inline const QString kAnexoAusenteDemo = u"Ocupacao-gargalos.pdf"_s;
// The active user without an address (password as the other demo users').
inline const QString kUsuarioSemEmailDemo = u"TEREZA"_s;

// The sample forecast file: one line per product with its six monthly quantities (";"
// between fields, whole numbers, one line with regional decimals), and three lines the import
// refuses: an unknown product, an empty line and a line without the delimiter. Windows-1252
// text with CR LF line ends.
QByteArray TextoPrevisaoDemo(const QStringList& produtos);

// The stock the demand analysis of the master plan shows at its best, after the plant is
// written (both scales): two locations, one blocked for consumption only and one blocked for the
// MRP only, and in each sales family, among its first products with open deliveries, one whose
// balance over the whole plan is exactly zero with either stock option, one covered only by
// stock blocked for the MRP and one covered only by stock blocked for consumption (so the two
// options differ); the others keep their balances (most short). One pass over the families.
void EstoqueDaDemanda(plat::BancoDados& bd);
inline const QString kLocalBloqueadoConsumo = u"INSPECAO"_s;
inline const QString kLocalBloqueadoMrp = u"RESERVA"_s;

// The purchase side of the plant at its best, after the plant is written (both scales): the
// unit's default requisitioner; of the three items with the most open purchase-order
// instalments, one line converted at 0.5 to stock units (with an open and a concluded request
// to move its first instalment's contractual date), one with no conversion factor, one bought
// by a buyer without an e-mail address; the earliest open requisition approved, with its
// approver's monthly totals and the item's cost components; the monthly requisition
// statistics of the requisitions there. One transaction.
void ComprasDaDemonstracao(plat::BancoDados& bd, const QDate& hoje);

// The sales and stock side of an item at its best, after the plant is written (both scales):
// for the product with the most open sales-order instalments, an order with a line of a second
// product and instalments in every status (one paid in full but not delivered, past and coming
// planned dates), its log of operations and its substitutes (one missing from the item master);
// the locations' uses (general, shipping, production); quarantined and inactive stock for the
// item kept in the most locations. One transaction.
void VendasEstoqueDaDemonstracao(plat::BancoDados& bd, const QDate& hoje);

// Writes the demo files into pasta (made when missing) from the plant in bd, and their rows.
// Throws plat::Erro when a file cannot be written.
void EscreveDemonstracao(plat::BancoDados& bd, const QString& pasta, const QDate& hoje);

// The e-mail of the demo (part of EscreveDemonstracao): the folders "email" and "anexos" in
// pasta named by PARAMPIMPEMAIL, an attachment there, an active user without an address, and
// the queue rows of DEMO over the days before hoje: sent and received, pending and sent, one
// with the attachment and one with an attachment missing from the folder, and a message
// between two other users. One transaction.
void EmailDemo(plat::BancoDados& bd, const QString& pasta, const QDate& hoje);

} // namespace qor::gerador
