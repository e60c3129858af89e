/*
 * Reshapes orders of unit UN01 in three independent steps, each of which first queries for an
 * order or month that fits and changes nothing when none is found. The first step clears one ended
 * order, the second moves issue dates a year back to bring a monthly balance down, and the third
 * moves a start date one day earlier. Later steps read what earlier ones wrote, since all share
 * one transaction that is confirmed once at the end.
 */
#include "tools/gerador/AcompanhamentoDemo.h"

#include "common/base/Sql.h"
#include "platform/Db.h"

#include <QDate>
#include <QPair>
#include <QVector>

using namespace Qt::Literals::StringLiterals;

namespace qor::gerador {

namespace {

QString L(const char* s) { return QString::fromUtf8(s); }
QString T(const QString& v) { return SqlTexto(v); }

const QString kDaUnidade = u"AOPSF_EMPRESA = '01' AND AOPSF_UNIDADE = 'UN01'"_s;

} // namespace

void AcompanhamentoDaDemonstracao(plat::BancoDados& bd, const QDate& hoje)
{
    plat::Transacao t(bd);
    // MAX over no rows still returns one row, holding NULL, so the test for an ended order is on
    // the text being empty and not on eof().
    const QString semEntrega =
        bd.consulta(L("SELECT MAX(AOPSF_NUM_OP) FROM CPRAOPSF WHERE ") + kDaUnidade + L(" AND AOPSF_DATA_TER <> '00000000'")).texto(0);
    if (!semEntrega.isEmpty()) {
        bd.executa(L("DELETE FROM CPRAOPTR WHERE AOPTR_EMPRESA = '01' AND AOPTR_UNIDADE = 'UN01' AND AOPTR_NUM_OP = ") + T(semEntrega));
        bd.executa(L("UPDATE CPRAOPSF SET AOPSF_QTD_FABRICAD = 0 WHERE ") + kDaUnidade + L(" AND AOPSF_NUM_OP = ") + T(semEntrega));
    }

    QString mes;
    int mover = 0;
    {
        // Sorting by the sum and then by the month puts the smallest balance first, and the
        // earlier month on a tie, so only the first row is read.
        auto rs = bd.consulta(L("SELECT ANOMES, SUM(QUANTIDADE) FROM VIEWSFCOPRES WHERE EMPRESA = '01' AND UNIDADE = 'UN01'"
                                " AND STATUS = '5' AND ANOMES >= ") +
                              T(hoje.toString(u"yyyy"_s) + L("01")) + L(" AND ANOMES <= ") +
                              T(hoje.toString(u"yyyyMM"_s)) + L(" GROUP BY ANOMES ORDER BY 2, 1"));
        if (!rs.eof()) {
            mes = rs.texto(0).trimmed();
            // Each order moved out of the month takes one from its balance, so a balance of 3
            // needs 4 moves to end at -1. A balance of -1 gives 0 and one of -4 gives -3, and the
            // test below then moves nothing.
            mover = static_cast<int>(rs.campo(1).toDouble()) + 1;
        }
    }
    // The orders are gathered before any update because the updates change the issue date this
    // query filters on. The dates are compared as yyyyMMdd text, so day 31 is a valid upper bound
    // for shorter months too. When fewer orders qualify than are needed, all of those found are
    // moved.
    QVector<QPair<QString, QDate>> ordens;
    if (mover > 0)
        for (auto rs = bd.consulta(L("SELECT AOPSF_NUM_OP, AOPSF_DATA_EMISSAO FROM CPRAOPSF WHERE ") + kDaUnidade +
                                   L(" AND AOPSF_DATA_TER <> '00000000' AND AOPSF_DATA_EMISSAO >= ") + T(mes + L("01")) +
                                   L(" AND AOPSF_DATA_EMISSAO <= ") + T(mes + L("31")) + L(" ORDER BY AOPSF_NUM_OP DESC"));
             !rs.eof() && ordens.size() < mover; rs.proximo())
            ordens.append({rs.texto(0), QDate::fromString(rs.texto(1).trimmed(), u"yyyyMMdd"_s).addYears(-1)});
    for (const auto& [op, emissao] : ordens)
        bd.executa(L("UPDATE CPRAOPSF SET AOPSF_DATA_EMISSAO = ") + T(emissao.toString(u"yyyyMMdd"_s)) + L(" WHERE ") +
                   kDaUnidade + L(" AND AOPSF_NUM_OP = ") + T(op));

    // An order in process ahead of plan: of those on time (started on or after their start
    // date, needed today or later), the one with the highest number started the day before its
    // start date, when another stays on time.
    const QString noPrazo = L(" AND AOPSF_DATA_EFET <> '00000000' AND AOPSF_DATA_TER = '00000000' AND AOPSF_DATA_ENC = '00000000'"
                              " AND AOPSF_DATA_EFET >= AOPSF_DATA_INI AND AOPSF_DATA_NEC >= ") +
                            T(hoje.toString(u"yyyyMMdd"_s));
    // Two are required so that one order remains on time after the other is changed. The count
    // uses the same condition as the query below, which therefore has a first row.
    if (bd.consulta(L("SELECT COUNT(*) FROM CPRAOPSF WHERE ") + kDaUnidade + noPrazo).campo(0).toInt() >= 2) {
        auto rs = bd.consulta(L("SELECT AOPSF_NUM_OP, AOPSF_DATA_INI FROM CPRAOPSF WHERE ") + kDaUnidade + noPrazo +
                              L(" ORDER BY AOPSF_NUM_OP DESC"));
        const QDate inicio = QDate::fromString(rs.texto(1).trimmed(), u"yyyyMMdd"_s);
        if (inicio.isValid())
            bd.executa(L("UPDATE CPRAOPSF SET AOPSF_DATA_EFET = ") + T(inicio.addDays(-1).toString(u"yyyyMMdd"_s)) +
                       L(" WHERE ") + kDaUnidade + L(" AND AOPSF_NUM_OP = ") + T(rs.texto(0)));
    }
    t.confirma();
}

} // namespace qor::gerador
