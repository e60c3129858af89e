/*
 * Finds the shop-floor reports that began a given number of days after the previous report of the
 * same order ended. SqlOrdensEspera delivers the reports sorted by order and start, and
 * OrdensEmEspera walks them once, carrying the current order and its last valid end. The hour
 * helpers feed both the displayed text and the moments used in the arithmetic, so the two agree.
 * The remaining statements fill pick lists and take no part in that walk.
 */
#include "sfc/acompanhamento/OrdensEspera.h"

#include "common/base/Datas.h"
#include "common/base/Numeros.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "platform/Db.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace qor::sfc {

namespace {

QString L(const char* s) { return QString::fromUtf8(s); }

// Two characters, zeros in front of a shorter part.
void DoisDigitos(QString& r, QStringView parte)
{
    for (qsizetype i = parte.size(); i < 2; ++i)
        r.append(QLatin1Char('0'));
    r.append(parte);
}

// "HH:MM" from "HHMM" (built in one piece: a read calls it twice per report).
QString HoraTela(const QString& hhmm)
{
    const QStringView v(hhmm);
    QString r;
    r.reserve(5);
    // The std::min bounds keep first and sliced inside the view when the hour is short: "08" gives
    // "08:00" and an empty text "00:00".
    DoisDigitos(r, v.first(std::min<qsizetype>(2, v.size())));
    r.append(QLatin1Char(':'));
    DoisDigitos(r, v.size() > 2 ? v.sliced(2, std::min<qsizetype>(2, v.size() - 2)) : QStringView());
    return r;
}

// ASCII digits only, narrower than QChar::isDigit, which also accepts digits of other scripts.
bool Digito(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

} // namespace

// "HHMM" from a stored hour; an end from 24:00 on is "2359".
QString HoraApontamento(const QString& hora, bool termino)
{
    const QString hhmm = hora.left(4);
    bool ok = false;
    const int hh = hhmm.left(2).toInt(&ok);
    // Only an end is clamped. A start of "2400" passes unchanged, and MomentoApontamento then
    // finds no valid time in it.
    if (termino && ok && hh >= 24)
        return u"2359"_s;
    return hhmm;
}

// The moment of a date "YYYYMMDD" and an hour "HHMM"; none when they form no valid one.
std::optional<QDateTime> MomentoApontamento(const QString& data, const QString& hhmm)
{
    const QDate d = DataAaaammdd(data);
    // The length test also guards the four index reads below.
    if (!d.isValid() || hhmm.size() != 4)
        return std::nullopt;
    int h = 0, m = 0;
    if (Digito(hhmm[0]) && Digito(hhmm[1]) && Digito(hhmm[2]) && Digito(hhmm[3])) {
        h = hhmm[0].digitValue() * 10 + hhmm[1].digitValue();
        m = hhmm[2].digitValue() * 10 + hhmm[3].digitValue();
    } else {
        // toInt accepts some forms the digit test rejects, such as a signed part; a part it cannot
        // read means no moment.
        bool okH = false, okM = false;
        h = hhmm.left(2).toInt(&okH), m = hhmm.mid(2, 2).toInt(&okM);
        if (!okH || !okM)
            return std::nullopt;
    }
    const QTime t(h, m);
    if (!t.isValid())
        return std::nullopt;
    // UTC has no daylight-saving jumps, so differences between two moments are plain clock time.
    return QDateTime(d, t, Qt::UTC);
}

QString NumeroOPEspera(const QString& texto)
{
    QString t = texto;
    TiraApostrofo(t);
    // Longer input loses its leading characters: "123456789012" becomes "3456789012".
    return QString(u"0000000000"_s + t).right(10);
}

QString SqlOrdensEspera(const Contexto& c, const FiltroEspera& f)
{
    CondicoesSql w;
    w.compara(L("CPRAOPSF.AOPSF_EMPRESA"), L("="), c.gEmpresa)
        .compara(L("CPRAOPSF.AOPSF_UNIDADE"), L("="), c.gUnidade)
        .compara(L("CPRAOPSF.AOPSF_NUM_OP"), L(">="), f.opInicial)
        .compara(L("CPRAOPSF.AOPSF_NUM_OP"), L("<="), f.opFinal)
        .compara(L("CPRAOPSF.AOPSF_APLICACAO"), L(">="), f.aplicacaoInicial)
        .compara(L("CPRAOPSF.AOPSF_APLICACAO"), L("<="), f.aplicacaoFinal);
    // The sort positions are NUM_OP, DATA_INICIO, HORA_INICIO and RECURSO; a column inserted
    // before them shifts the order OrdensEmEspera depends on. Reports without a machine or item
    // record drop out through the inner joins, while a missing activity only leaves its short name
    // empty.
    return L("SELECT CPRAAPON.AAPON_MAQUINA AS RECURSO, GRLAMAQN.ABREV_RECURSO AS ABREV_RECURSO,"
             " CPRAAPON.AAPON_ATIVIDADE AS ATIVIDADE, CPRAAPON.AAPON_NUM_OP AS NUM_OP,"
             " CPRAAPON.AAPON_NUM_OPERACAO AS NUM_OPERACAO, CPRAAPON.AAPON_QTD_PROD AS QTD_PROD,"
             " CPRAAPON.AAPON_DATA_INICIO AS DATA_INICIO, CPRAAPON.AAPON_HORA_INICIO AS HORA_INICIO,"
             " CPRAAPON.AAPON_DATA_TERMINO AS DATA_TERMINO, CPRAAPON.AAPON_HORA_TERMINO AS HORA_TERMINO,"
             " CPRAAPON.AAPON_SUBCENTRO AS SUBCENTRO, ENGAITCD.AITCD_DESCRICAO AS DESCOP,"
             " CPRAOPSF.AOPSF_APLICACAO AS APLICACAO, CPRAOPSF.AOPSF_COD_ITEM AS COD_ITEM,"
             " GRLAATIV.AATIV_ABREVIADA AS DESCATIV"
             " FROM CPRAAPON INNER JOIN CPRAOPSF ON CPRAOPSF.AOPSF_NUM_OP = CPRAAPON.AAPON_NUM_OP"
             " INNER JOIN GRLAMAQN ON GRLAMAQN.EMPRESA = CPRAOPSF.AOPSF_EMPRESA AND GRLAMAQN.UNIDADE = CPRAOPSF.AOPSF_UNIDADE"
             " AND GRLAMAQN.RECURSO = CPRAAPON.AAPON_MAQUINA"
             " INNER JOIN ENGAITCD ON ENGAITCD.AITCD_COD_ITEM = CPRAOPSF.AOPSF_COD_ITEM"
             " LEFT JOIN GRLAATIV ON GRLAATIV.AATIV_EMPRESA = CPRAOPSF.AOPSF_EMPRESA"
             " AND GRLAATIV.AATIV_UNIDADE = CPRAOPSF.AOPSF_UNIDADE AND GRLAATIV.AATIV_CODIGO = CPRAAPON.AAPON_ATIVIDADE") +
           w.where() + L(" ORDER BY 4, 7, 8, 1");
}

ResultadoEspera OrdensEmEspera(Contexto& c, const FiltroEspera& f)
{
    ResultadoEspera res;
    QVector<OrdemEspera>& r = res.ordens;
    OrdemEspera atual;
    std::optional<QDateTime> fimAnterior;
    // Drops an order none of whose reports qualified, and also the blank one held before the first
    // row.
    const auto fecha = [&] {
        if (!atual.apontamentos.isEmpty())
            r << atual;
    };
    for (auto rs = c.bd().consulta(SqlOrdensEspera(c, f)); !rs.eof(); rs.proximo()) {
        const QString op = SemBrancosFim(rs.texto(u"NUM_OP"_s));
        if (op != atual.op) {
            fecha();
            atual = OrdemEspera{op, SemBrancosFim(rs.texto(u"APLICACAO"_s)), SemBrancosFim(rs.texto(u"COD_ITEM"_s)),
                                SemBrancosFim(rs.texto(u"DESCOP"_s)), {}};
            // Without this the first report of an order would measure its wait from the end of
            // another order.
            fimAnterior.reset();
        }
        ++res.lidos;
        ApontamentoEspera a;
        const QString dataIni = rs.texto(u"DATA_INICIO"_s), dataFim = rs.texto(u"DATA_TERMINO"_s);
        const QString horaIni = HoraApontamento(rs.texto(u"HORA_INICIO"_s), false), horaFim = HoraApontamento(rs.texto(u"HORA_TERMINO"_s), true);
        a.operacao = SemBrancosFim(rs.texto(u"NUM_OPERACAO"_s));
        a.dataInicio = DataBarras(dataIni);
        a.horaInicio = HoraTela(horaIni);
        a.dataFim = DataBarras(dataFim);
        a.horaFim = HoraTela(horaFim);
        const std::optional<QDateTime> inicio = MomentoApontamento(dataIni, horaIni), fim = MomentoApontamento(dataFim, horaFim);
        // Seconds are cut to whole minutes and the days are rounded to the nearest, halves away
        // from zero: an end on the 10th at 18:00 and a start on the 12th at 06:00 are 36 hours,
        // 1.5 days, listed as 2. A wait of 11 hours gives 0, and a start well before the previous
        // end gives a negative number.
        if (inicio && fimAnterior)
            a.espera = std::llround(double(fimAnterior->secsTo(*inicio) / 60) / 60.0 / 24.0);
        // From 08:00 to 09:30 gives 1.5; an end before the start gives a negative figure.
        if (inicio && fim)
            a.horas = double(inicio->secsTo(*fim) / 60) / 60.0;
        // Set after the wait is computed and for reports that are not listed too. It holds the end
        // of the preceding report in start order, not the latest end so far, and an invalid end
        // leaves the earlier one standing.
        if (fim)
            fimAnterior = fim;
        a.quantidade = ConverteMoeda(c, rs.campo(u"QTD_PROD"_s));
        a.subcentro = SemBrancosFim(rs.texto(u"SUBCENTRO"_s));
        a.recurso = SemBrancosFim(rs.texto(u"RECURSO"_s));
        a.abrevRecurso = SemBrancosFim(rs.texto(u"ABREV_RECURSO"_s));
        a.atividade = SemBrancosFim(rs.texto(u"ATIVIDADE"_s));
        a.descAtividade = SemBrancosFim(rs.texto(u"DESCATIV"_s));
        // A report without a wait is left out even when f.dias is 0, so the first report of an
        // order is never listed.
        if (a.espera && f.dias <= *a.espera)
            atual.apontamentos << a;
    }
    // The loop closes an order only when the next one begins, so the last is closed here.
    fecha();
    return res;
}

// EXISTS tests for a report without multiplying the application by its orders and reports.
QString SqlAplicacoesComApontamento(const Contexto& c)
{
    return L("SELECT DISTINCT GRLAAPLC.AAPLC_CODIGO AS CODIGO, GRLAAPLC.AAPLC_DESCRICAO AS NOME FROM GRLAAPLC WHERE EXISTS"
             " (SELECT * FROM CPRAAPON, CPRAOPSF WHERE CPRAOPSF.AOPSF_EMPRESA = ") +
           SqlTexto(c.gEmpresa) + L(" AND CPRAOPSF.AOPSF_UNIDADE = ") + SqlTexto(c.gUnidade) +
           L(" AND CPRAOPSF.AOPSF_APLICACAO = GRLAAPLC.AAPLC_CODIGO AND CPRAAPON.AAPON_NUM_OP = CPRAOPSF.AOPSF_NUM_OP) ORDER BY 1");
}

// Sorted by order number from the highest down; an order whose item has no record in ENGAITCD does
// not appear.
QString SqlOrdensComApontamento(const Contexto& c)
{
    return L("SELECT DISTINCT CPRAOPSF.AOPSF_NUM_OP AS CODIGO, ENGAITCD.AITCD_DESCRICAO AS NOME FROM CPRAOPSF, ENGAITCD"
             " WHERE CPRAOPSF.AOPSF_EMPRESA = ") +
           SqlTexto(c.gEmpresa) + L(" AND CPRAOPSF.AOPSF_UNIDADE = ") + SqlTexto(c.gUnidade) +
           L(" AND CPRAOPSF.AOPSF_COD_ITEM = ENGAITCD.AITCD_COD_ITEM"
             " AND EXISTS (SELECT * FROM CPRAAPON WHERE CPRAAPON.AAPON_NUM_OP = CPRAOPSF.AOPSF_NUM_OP) ORDER BY 1 DESC");
}

} // namespace qor::sfc
