/*
 * Relocates demand rows by deleting each key under its current subcentre and, only when that
 * delete hits something, inserting it again under the destination with the destination's values.
 * Both statements share one key layout, and a single transaction is confirmed after the last key.
 */
#include "common/planejamento/MoveDemanda.h"

#include "common/base/Dialeto.h"
#include "common/base/Sql.h"
#include "platform/Db.h"

#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace qor::ModEspMPS {

namespace {

// Widths of the key columns, in the order of kColunas: index 6 (width 4) is the operation, index 7
// (width 15) the subcentre. Valores and both statements' bind positions follow this order too, so
// they must change together.
const int kLarguras[] = {2, 8, 15, 16, 2, 8, 4, 15};

QStringList Valores(const LinhaDemanda& l)
{
    return {l.empresa, l.unidade, l.aplicacao, l.produto, l.revisao, l.periodo};
}

} // namespace

int MoveLinhasDemanda(Contexto& c, const QVector<LinhaDemanda>& linhas, const QString& operacao, const QString& atual,
                      const DestinoDemanda& destino)
{
    if (linhas.isEmpty())
        return 0;
    static const char* const kColunas[] = {"CODIGOEMP", "CODIGOUNIDADE", "APLICACAO", "PRODUTO",
                                           "REVISAO",   "PERIODO",       "OPERACAO",  "SUBCENTRO"};
    QString onde;
    for (int i = 0; i < 8; ++i)
        onde += (i ? u" AND "_s : u" WHERE "_s) + QString::fromLatin1(kColunas[i]) +
                u" = "_s + SqlParametro(c, kLarguras[i]);
    plat::Transacao t(c.bd());
    plat::Comando& apaga = c.bd().comando(u"DELETE FROM DEMANDAMSV"_s + onde);
    plat::Comando& insere = c.bd().comando(
        u"INSERT INTO DEMANDAMSV (CODIGOEMP, CODIGOUNIDADE, APLICACAO, PRODUTO, REVISAO, PERIODO, OPERACAO,"
                       " SUBCENTRO, PREPARACAO, EXECUCAO, LOTE_PROD, NRO_OPERADOR) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s);
    // Keys are compared in the form they are bound. Without this set, a repeated key would be
    // deleted, inserted and counted again when the destination is the current subcentre.
    QSet<QString> movidas;
    int n = 0;
    for (const LinhaDemanda& l : linhas) {
        QStringList chave = Valores(l);
        for (int i = 0; i < 6; ++i)
            chave[i] = ValorTexto(chave[i], kLarguras[i]);
        const QString marca = chave.join(QLatin1Char('|'));
        if (movidas.contains(marca))
            continue;
        movidas.insert(marca);
        chave << ValorTexto(operacao, 4);
        for (int i = 0; i < 7; ++i)
            apaga.liga(i, chave[i]);
        apaga.liga(7, ValorTexto(atual, 15));
        // Nothing was deleted, so inserting here would create demand that did not exist.
        if (apaga.executa() == 0)
            continue;
        for (int i = 0; i < 7; ++i)
            insere.liga(i, chave[i]);
        insere.liga(7, ValorTexto(destino.subcentro, 15));
        insere.liga(8, SqlDecimal(destino.preparacao, 2).toDouble());
        insere.liga(9, SqlDecimal(destino.execucao, 2).toDouble());
        insere.liga(10, SqlDecimal(destino.lote, 3).toDouble());
        insere.liga(11, ValorTexto(destino.operadores));
        insere.executa();
        ++n;
    }
    t.confirma();
    return n;
}

} // namespace qor::ModEspMPS
