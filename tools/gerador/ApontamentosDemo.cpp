/*
 * Adds machine names, reports and hours to a plant that already has orders and first reports. Two
 * lookups drive the work: one finds the first report of a suitable order, the other lists the
 * operations that follow it, and the new reports are built from these with dates counted from the
 * first report's start. The unreported machine has to be found before anything is added, since a
 * later report uses it. When one of the three orders needed is not found, only the machine names
 * are kept.
 */
#include "tools/gerador/ApontamentosDemo.h"

#include "common/base/Sql.h"
#include "platform/Db.h"

#include <QDate>
#include <QStringList>

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace qor::gerador {

namespace {

QString L(const char* s) { return QString::fromUtf8(s); }
QString T(const QString& v) { return SqlTexto(v); }

void Insere(plat::BancoDados& bd, const char* tabela, const QStringList& colunas, const QStringList& valores)
{
    bd.executa(L("INSERT INTO ") + L(tabela) + L(" (") + colunas.join(L(", ")) + L(") VALUES (") + valores.join(L(", ")) +
               L(")"));
}

QString D8(const QDate& d) { return d.toString(u"yyyyMMdd"_s); }

// Values are kept as the tables hold them: dates as yyyyMMdd text and times as ten digits that
// begin with hours and minutes. The lookup of following operations leaves the dates and times
// empty for the caller to fill in.
struct Apontamento {
    QString op, operacao, subcentro, maquina, dataInicio, horaInicio, dataFim, horaFim;
};

// Writes one report with fixed activity, shift and operator and a produced quantity of 0. The
// registration date is the report's start date.
void Grava(plat::BancoDados& bd, const Apontamento& a)
{
    Insere(bd, "CPRAAPON",
           {L("AAPON_NUM_OP"), L("AAPON_NUM_OPERACAO"), L("AAPON_SUBCENTRO"), L("AAPON_MAQUINA"), L("AAPON_ATIVIDADE"),
            L("AAPON_NUM_TURNO"), L("AAPON_OPERADOR"), L("AAPON_QTD_PROD"), L("AAPON_DATA_INICIO"), L("AAPON_HORA_INICIO"),
            L("AAPON_DATA_TERMINO"), L("AAPON_HORA_TERMINO"), L("AAPON_DATA_CAD")},
           {T(a.op), T(a.operacao), T(a.subcentro), T(a.maquina), T(L("PROD")), L("1"), T(L("DEMO")), L("0"), T(a.dataInicio),
            T(a.horaInicio), T(a.dataFim), T(a.horaFim), T(a.dataInicio)});
}

// The hours row carries no order number: machine, start date and start time are what tie it to a
// report, so they must equal those given to Grava. The hours go into the SQL unquoted and must be
// a number with a decimal point, such as "7.5".
void Horas(plat::BancoDados& bd, const Apontamento& a, const char* horas)
{
    Insere(bd, "CPRAAPOD",
           {L("AAPOD_MAQUINA"), L("AAPOD_DATA_INICIO"), L("AAPOD_HORA_INICIO"), L("AAPOD_DATA_APON"), L("AAPOD_QTD_HORAS")},
           {T(a.maquina), T(a.dataInicio), T(a.horaInicio), T(a.dataInicio), L(horas)});
}

// These hours belong to the order as a whole and name no report or machine.
void HorasOrdem(plat::BancoDados& bd, const QString& op, const char* horas)
{
    Insere(bd, "CPRAPAAP", {L("APAAP_EMPRESA"), L("APAAP_UNIDADE"), L("APAAP_NUM_OP"), L("APAAP_QTD_HORAS")},
           {T(L("01")), SqlTexto(L("UN01"), 8), T(op), L(horas)});
}

} // namespace

void ApontamentosDaDemonstracao(plat::BancoDados& bd, const QDate& hoje)
{
    plat::Transacao t(bd);
    // Taken before the reports below are written, because one of them is on this very machine. The
    // insert that follows leaves it out, so that report has a machine without a name row.
    const QString semCadastro =
        bd.consulta(L("SELECT MAX(ACCTR_MAQUINA) FROM CPRACCTR WHERE ACCTR_EMPRESA = '01' AND ACCTR_UNIDADE = 'UN01'"
                      " AND NOT EXISTS (SELECT 1 FROM CPRAAPON WHERE AAPON_MAQUINA = ACCTR_MAQUINA)"))
            .texto(0);
    bd.executa(L("INSERT INTO GRLAMAQN (EMPRESA, UNIDADE, RECURSO, ABREV_RECURSO) SELECT ACCTR_EMPRESA, ACCTR_UNIDADE,"
                 " ACCTR_MAQUINA, 'MAQUINA ' || ACCTR_MAQUINA FROM CPRACCTR WHERE ACCTR_EMPRESA = '01' AND ACCTR_UNIDADE = 'UN01'"
                 " AND ACCTR_MAQUINA <> ") +
               T(semCadastro));

    // The first report of the first two ended orders started more than a week ago, and of the
    // first order in process.
    const auto primeiro = [&](const QString& condicao, int pular) -> std::optional<Apontamento> {
        // The rows come sorted by order and then by start date, so the first row of each order is
        // its earliest matching report, and `pular` counts orders and not rows. With rows of
        // orders 10, 10 and 12 and `pular` at 1, the first row lowers it to 0, the second is
        // passed over as a repeat, and order 12 is returned.
        QString anterior;
        for (auto rs = bd.consulta(L("SELECT AAPON_NUM_OP, AAPON_NUM_OPERACAO, AAPON_SUBCENTRO, AAPON_MAQUINA, AAPON_DATA_INICIO,"
                                     " AAPON_HORA_INICIO, AAPON_DATA_TERMINO, AAPON_HORA_TERMINO FROM CPRAAPON, CPRAOPSF"
                                     " WHERE AOPSF_EMPRESA = '01' AND AOPSF_UNIDADE = 'UN01' AND AOPSF_NUM_OP = AAPON_NUM_OP AND ") +
                                   condicao + L(" ORDER BY AAPON_NUM_OP, AAPON_DATA_INICIO"));
             !rs.eof(); rs.proximo()) {
            if (rs.texto(0) == anterior)
                continue;
            anterior = rs.texto(0);
            if (pular-- == 0)
                return Apontamento{rs.texto(0), rs.texto(1), rs.texto(2), rs.texto(3),
                                   rs.texto(4), rs.texto(5), rs.texto(6), rs.texto(7)};
        }
        return std::nullopt;
    };
    // Starting at least 8 days back leaves room for the dates added below: a first report 8 days
    // ago puts the one six days later at 2 days ago, still before today.
    const QString encerrada = L("AOPSF_DATA_TER <> '00000000' AND AAPON_DATA_INICIO <= ") + T(D8(hoje.addDays(-8)));
    const std::optional<Apontamento> pa = primeiro(encerrada, 0), pc = primeiro(encerrada, 1);
    const std::optional<Apontamento> pb =
        primeiro(L("AOPSF_DATA_EFET <> '00000000' AND AOPSF_DATA_TER = '00000000' AND AOPSF_DATA_ENC = '00000000'"), 0);
    // The machine names are already written at this point, so they are confirmed before leaving.
    if (!pa || !pb || !pc) {
        t.confirma();
        return;
    }
    // The order's operations after the first one's, with the first machine of their subcentre.
    const auto seguintes = [&](const Apontamento& a) {
        // A following operation whose subcentre has no machine stays on the machine of the report
        // passed in.
        QList<Apontamento> r;
        for (auto rs = bd.consulta(L("SELECT AOPFO_OPERACAO, AOPFO_SUBCENTRO, (SELECT MIN(ACCTR_MAQUINA) FROM CPRACCTR"
                                     " WHERE ACCTR_EMPRESA = AOPFO_EMPRESA AND ACCTR_UNIDADE = AOPFO_UNIDADE"
                                     " AND ACCTR_SUB_CENTRO = AOPFO_SUBCENTRO) FROM CPRAOPFO WHERE AOPFO_EMPRESA = '01'"
                                     " AND AOPFO_UNIDADE = 'UN01' AND AOPFO_NUM_OP = ") +
                                   T(a.op) + L(" AND AOPFO_OPERACAO > ") + T(a.operacao) + L(" ORDER BY AOPFO_OPERACAO"));
             !rs.eof(); rs.proximo())
            r << Apontamento{a.op, rs.texto(0), rs.texto(1), rs.texto(2).isEmpty() ? a.maquina : rs.texto(2), {}, {}, {}, {}};
        // Callers index up to the third entry without checking the size. An order with a single
        // operation after this one gets two copies of the first report's operation to make up
        // three.
        while (r.size() < 3)
            r << Apontamento{a.op, a.operacao, a.subcentro, a.maquina, {}, {}, {}, {}};
        return r;
    };
    // Days are counted from the date the report started, not from the date it ended.
    const auto dia = [](const Apontamento& a, int dias) {
        return D8(QDate::fromString(a.dataInicio, u"yyyyMMdd"_s).addDays(dias));
    };

    // The first ended order: two days later, then on the machine without a row, then four days later
    // until midnight.
    const Apontamento& a = *pa;
    QList<Apontamento> s = seguintes(a);
    s[0].dataInicio = dia(a, 2), s[0].horaInicio = L("0800000000"), s[0].dataFim = dia(a, 2), s[0].horaFim = L("1600000000");
    s[1].maquina = semCadastro;
    s[1].dataInicio = dia(a, 4), s[1].horaInicio = L("0700000000"), s[1].dataFim = dia(a, 4), s[1].horaFim = L("1100000000");
    // Midnight is written as hour 24 of the same day, so the end date stays equal to the start
    // date.
    s[2].dataInicio = dia(a, 6), s[2].horaInicio = L("1000000000"), s[2].dataFim = dia(a, 6), s[2].horaFim = L("2400000000");
    for (const Apontamento& x : s)
        Grava(bd, x);
    // Only the first report and the one two days later get hours here. The latter runs from 08:00
    // to 16:00 but has 7.5 hours, so the recorded hours differ from the 8 between its times.
    Horas(bd, a, "8");
    Horas(bd, s[0], "7.5");
    HorasOrdem(bd, a.op, "2.5");

    // The order in process: a report of two hours on its first operation later that day (its
    // hours row tied to it alone), and a report started after it, still open.
    const Apontamento& b = *pb;
    // The two hours recorded below match the 10:30 to 12:30 of this report. Its start time is part
    // of the key that links them.
    const Apontamento manha{b.op, b.operacao, b.subcentro, b.maquina, dia(b, 0), L("1030000000"), dia(b, 0), L("1230000000")};
    Grava(bd, manha);
    Horas(bd, manha, "2");
    Apontamento aberto = seguintes(b)[0];
    // The end date and time are filled with zeros rather than left empty, the same mark that the
    // order conditions above test for a date not yet set.
    aberto.dataInicio = dia(b, 0), aberto.horaInicio = L("1600000000"), aberto.dataFim = L("00000000"),
    aberto.horaFim = L("0000000000");
    Grava(bd, aberto);

    // The second ended order: a report three days later, with a row of no hours; hours on the order.
    const Apontamento& c = *pc;
    Apontamento tarde = seguintes(c)[0];
    tarde.dataInicio = dia(c, 3), tarde.horaInicio = L("1300000000"), tarde.dataFim = dia(c, 3), tarde.horaFim = L("1500000000");
    Grava(bd, tarde);
    // A row with 0 hours is not the same case as no row at all, which is how the open report above
    // is left.
    Horas(bd, tarde, "0");
    HorasOrdem(bd, c.op, "4");
    t.confirma();
}

} // namespace qor::gerador
