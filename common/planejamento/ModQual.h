#pragma once
// Quality lot numbers of the production orders the suite generates: the lot parameters of a
// company and unit, the next lot built from their mask, and its quality-lot row created under
// the cooperative quality-lot lock.
//
// LeParametrosLote sets the module state (mask, single-sequence switch) that GeraLoteOP uses;
// the generation forms call it when they open and GeraLoteOP once per generated order.

#include "common/base/Contexto.h"
#include "common/base/Dialeto.h"

#include <QDate>
#include <QString>
#include <QVector>

namespace qor::ModQual {

using namespace Qt::Literals::StringLiterals;

inline const QString kLoteLivre = u"LIVRE"_s;
inline const QString kLoteQualidade = u"QUAL"_s;

// "LIVRE" (no quality lots), "QUAL" (lots to generate; the state is set) or the text of what is
// wrong with the parameters (the forms show it and disable order generation).
QString LeParametrosLote(Contexto& c, const QString& unidade);

// Builds the next lot of the item and creates its quality-lot row. Returns the lot (15) or empty
// text when none was created: the lot already exists, the wait for another user's lock on the
// same item and lot passed esperaMaximaMs (the lock message recorded in c.falhas), or a failure
// (the error recorded for the standard error box). programa: the caller's program code
// (QORPMPSOP, QORPMPSOP1). hoje: the server date when the caller's run has read it (invalid:
// read here).
QString GeraLoteOP(Contexto& c, const QString& unidade, const QString& item, const QString& op,
                   const QString& programa, int esperaMaximaMs = 30000, const QDate& hoje = QDate());

// One order's quality lot in a unit: the item (16) and order in, the lot made out (15; empty
// when none was made).
struct LoteOrdem {
    QString item;
    QString op;
    QString lote;
};

// The quality lots of a unit of orders already written, the same lots GeraLoteOP would make
// one order after another, each set on its order (CPRAOPSF): the highest lot read once for the
// unit, the locks taken in one transaction, the lots and the orders' lots written together in
// another. The locks stay held once the lots are written: the caller's run releases them with
// its other locks at its end (ModBloqueio::LiberaBloqueiosPrograma under the same program code).
// hoje: the server date, read once by the caller's run.
// False (nothing written, no lock left) when the unit cannot be done at once: a lock held by
// another user, a lot that exists already, a failure; the caller then makes them one by one.
bool GeraLotesOP(Contexto& c, const QString& unidade, QVector<LoteOrdem>& ordens, const QString& programa,
                 const QDate& hoje);

// The two halves of GeraLotesOP for a caller that writes the lots with its orders' rows, in
// the orders' transaction: PreparaLotesOP makes the unit's lots (the greatest lots read once),
// without writing; false (no lot set) when the unit cannot have them at once (the same lot
// twice). Database failures are thrown. GravaLotesOP adds the statements that take the lots'
// locks (they stay held: the caller's run releases them) and write their quality-lot rows;
// the orders' own lot column is the caller's. A lock held by anybody or a lot that exists
// already fails the statements, and so the caller's unit, which then makes the lots one by one.
bool PreparaLotesOP(Contexto& c, const QString& unidade, QVector<LoteOrdem>& ordens, const QDate& hoje);
void GravaLotesOP(Contexto& c, const QString& unidade, const QVector<LoteOrdem>& ordens, const QString& programa,
                  const QDate& hoje, ComandosJuntos& juntos);

// State set by LeParametrosLote.
const QString& MascaraLoteOP();
const QString& LoteUnicoExpl();

// The pieces of the lot, usable on their own.
QString MesAbreviado(const QDate& data); // "JAN" ... "DEZ"
QString MascaraParaLike(const QString& mascara);
// The lot built from a mask: sequence in the first run of "N" (tamanhoSequencia long), date
// placeholders, the order number in "&&OP" up to the 15th character.
QString MontaLoteOP(const QString& mascara, long long sequencia, int tamanhoSequencia, const QString& op,
                    const QDate& data);

} // namespace qor::ModQual
