// The occupation of work centres and subcentres over a period: the shift count, the grouped
// reads against the statements of one day row, the analytic and synthetic rows, the checks,
// the option's re-query, the grid and the report with its page breaks.

#include "support/Fixture.h"
#include "support/Golden.h"

#include "PlantaSfc.h"
#include "TelaTeste.h"
#include "common/base/Dialeto.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/quadro/Grade.h"
#include "platform/Impressora.h"
#include "sfc/consultas/OcupacaoCentro.h"
#include "sfc/consultas/frmMovSFCRqs.h"

#include <QAbstractButton>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::sfc;
using namespace qor::teste;

namespace {

// Loads a small plant into a BancoTeste and follows it through the occupation query. LeOcupacao
// turns a filter into one record per day, AgrupaOcupacao turns those records into label, day,
// total and blank rows, and frmMovSFCRqs shows the rows in its grid and prints them. The first
// tests call the functions directly and the last two drive the form. Each test starts with Planta,
// and the expected figures derive from it, so a changed row there moves results in several tests.
// Dia and Tipos flatten records and rows into short texts for comparison.
QString S(const char* t) { return QString::fromUtf8(t); }

// Places a machine in a work centre and a subcentre. The shift rows name the machine alone, so
// this row is what lets a shift count reach either of them.
void Maquina(BancoTeste& t, const char* maquina, const char* centro, const char* sub)
{
    t.insere(S("CPRACCTR"), {{S("ACCTR_EMPRESA"), S("01")},
                             {S("ACCTR_UNIDADE"), S("UN01")},
                             {S("ACCTR_MAQUINA"), S(maquina)},
                             {S("ACCTR_CENTRO_TRAB"), S(centro)},
                             {S("ACCTR_SUB_CENTRO"), S(sub)}});
}

// Shift rows of a machine on the weekdays from `de` to `ate`, the shifts worked as "123".
void Turnos(BancoTeste& t, const char* maquina, const QDate& de, const QDate& ate, const char* turnos,
            const QDate& folga = {})
{
    for (QDate d = de; d <= ate; d = d.addDays(1)) {
        // Qt numbers Monday as 1, so 6 and 7 are the weekend. Without a folga the argument is a
        // null date, which equals no day of the loop.
        if (d.dayOfWeek() > 5 || d == folga)
            continue;
        QStringList f;
        // One flag for each of nine shifts: "12" gives S, S and seven N. An empty string still
        // writes a row, with nine N.
        for (int n = 1; n <= 9; ++n)
            f << (QString::fromLatin1(turnos).contains(QChar(u'0' + n)) ? S("S") : S("N"));
        // Start and end are the same day, so each row covers a single day, and skipping a day
        // leaves the machine without a shift row on it.
        t.insere(S("CPRACTCT"), {{S("ACTCT_EMPRESA"), S("01")},      {S("ACTCT_UNIDADE"), S("UN01")},
                                 {S("ACTCT_MAQUINA"), S(maquina)},   {S("ACTCT_DATA_INI"), D8(d)},
                                 {S("ACTCT_DATA_FIN"), D8(d)},       {S("ACTCT_NUM_TUR_01"), f[0]},
                                 {S("ACTCT_NUM_TUR_02"), f[1]},      {S("ACTCT_NUM_TUR_03"), f[2]},
                                 {S("ACTCT_NUM_TUR_04"), f[3]},      {S("ACTCT_NUM_TUR_05"), f[4]},
                                 {S("ACTCT_NUM_TUR_06"), f[5]},      {S("ACTCT_NUM_TUR_07"), f[6]},
                                 {S("ACTCT_NUM_TUR_08"), f[7]},      {S("ACTCT_NUM_TUR_09"), f[8]}});
    }
}

// Adds an operation and, when the order is new, its header. The quantities are stored on the
// header, so a later call for the same order has its fabricar and fabricado ignored.
void Operacao(BancoTeste& t, const char* op, const char* oper, const char* sub, const char* data, double fabricar,
              double fabricado, double lote, double exec, double prep)
{
    // Planta gives two orders two operations each. A second header would match each operation
    // twice in the join by order number and double the sums.
    if (t.valor(S("SELECT COUNT(*) FROM CPRAOPSF WHERE AOPSF_NUM_OP = '") + S(op) + S("'")).toInt() == 0)
        t.insere(S("CPRAOPSF"), {{S("AOPSF_EMPRESA"), S("01")},
                                 {S("AOPSF_UNIDADE"), S("UN01")},
                                 {S("AOPSF_NUM_OP"), S(op)},
                                 {S("AOPSF_COD_ITEM"), S("P1")},
                                 {S("AOPSF_QTD_FABRICAR"), fabricar},
                                 {S("AOPSF_QTD_FABRICAD"), fabricado}});
    t.insere(S("CPRAOPFO"), {{S("AOPFO_EMPRESA"), S("01")},
                             {S("AOPFO_UNIDADE"), S("UN01")},
                             {S("AOPFO_NUM_OP"), S(op)},
                             {S("AOPFO_OPERACAO"), S(oper)},
                             {S("AOPFO_PRIO_SCT"), S("00")},
                             {S("AOPFO_SUBCENTRO"), S(sub)},
                             {S("AOPFO_DATA_INI"), S(data)},
                             {S("AOPFO_LOT_PRODUCAO"), lote},
                             {S("AOPFO_EXECUCAO"), exec},
                             {S("AOPFO_PREPARACAO"), prep}});
}

// Four weeks of calendar from 05/01/2026. Work centre CT1: subcentre A (machines A1 shifts
// 1 and 2, A2 shift 1, A3 a row without shifts: three machines every weekday) and B (B1
// shift 1, no row on 07/01), both with capacity rows on every weekday (A 16 - 2 used, B 8).
// CT2: subcentre C (C1 shifts 1, 2, 3) and D (D1 shift 1), capacity rows in the first two
// weeks (C 10, D 6). Operations: on A 08/01 two (one of lot 0), on B 09/01 one of an order
// to make 0, on C and D 05/01 one each.
void Planta(BancoTeste& t)
{
    PlantaSfc p(t);
    // The start is a Monday and both ends are Sundays, so the periods hold 10 and 20 weekdays.
    const QDate ini(2026, 1, 5), fim2(2026, 1, 18), fim4(2026, 2, 1);
    p.calendario(ini, fim4);
    // The capacity rows must exist before the UPDATE can set their figures, hence subcentro()
    // first. The UPDATE has no date condition and gives each day of the subcentre the same values.
    const auto capacidade = [&](const char* sub, const QDate& ate, double capac, double usado) {
        p.subcentro(S(sub), S("Subcentro ") + S(sub), ini, ate);
        t.bd().executa(u"UPDATE CPRACCMO SET ACCMO_TEMPO_CAPAC = %1, ACCMO_TEMPO_OP = %2 WHERE ACCMO_RECURSO = '"_s
                           .arg(capac).arg(usado) + S(sub) + S("'"));
    };
    // The results show the capacity less what is used: 16 - 2 = 14 for A.
    capacidade("A", fim4, 16, 2);
    capacidade("B", fim4, 8, 0);
    capacidade("C", fim2, 10, 0);
    capacidade("D", fim2, 6, 0);
    t.insere(S("GRLACTRB"), {{S("ACTRB_EMPRESA"), S("01")}, {S("ACTRB_CODIGO"), S("CT1")}, {S("ACTRB_DESCRICAO"), S("Corte")}});
    t.insere(S("GRLACTRB"), {{S("ACTRB_EMPRESA"), S("01")}, {S("ACTRB_CODIGO"), S("CT2")}, {S("ACTRB_DESCRICAO"), S("Solda")}});
    Maquina(t, "A1", "CT1", "A");
    Maquina(t, "A2", "CT1", "A");
    Maquina(t, "A3", "CT1", "A");
    Maquina(t, "B1", "CT1", "B");
    Maquina(t, "C1", "CT2", "C");
    Maquina(t, "D1", "CT2", "D");
    Turnos(t, "A1", ini, fim4, "12");
    Turnos(t, "A2", ini, fim4, "1");
    // The empty list adds no shift, so A counts 2 + 1 + 0 = 3.
    Turnos(t, "A3", ini, fim4, "");
    // B keeps its capacity row on 07/01 but has no shift row, and the day then drops out of the
    // reading: B has 19 days instead of 20, and CT1 shows a capacity of 14 on that day instead of
    // 22.
    Turnos(t, "B1", ini, fim4, "1", QDate(2026, 1, 7));
    Turnos(t, "C1", ini, fim2, "123");
    Turnos(t, "D1", ini, fim2, "1");
    // Demand is (to make - made) / lot x execution + setup. With a factor of 1 this order gives 80
    // / 10 x 0.5 + 1 = 5 and the next 50 / 25 x 1 + 0 = 2, together 7 on 08/01.
    Operacao(t, "0000000001", "0010", "A", "20260108", 100, 20, 10, 0.5, 1);
    Operacao(t, "0000000002", "0010", "A", "20260108", 50, 0, 25, 1, 0);
    // The lot is the divisor, so this operation must stay out of the reading. If it were counted,
    // the 50 of its order would enter twice and the day would show 200 to make instead of 150.
    Operacao(t, "0000000002", "0020", "A", "20260108", 50, 0, 0, 1, 3);
    // An order with nothing to make still costs its setup: 0 / 1 x 1 + 2 = 2.
    Operacao(t, "0000000003", "0010", "B", "20260109", 0, 0, 1, 1, 2);
    Operacao(t, "0000000004", "0010", "C", "20260105", 7, 0, 7, 2, 0);
    Operacao(t, "0000000004", "0020", "D", "20260105", 7, 0, 1, 1, 0);
}

// Codes are padded to 15 characters before they bound a range; an empty one then serves as the
// lowest bound and a run of Z as the highest. Empty dates set no limit.
FiltroOcupacao Filtro(const char* ini, const char* fim, const char* ct1, const char* ct2, const char* s1, const char* s2,
                      bool analitico)
{
    return {S(ini), S(fim), Pad(S(ct1), 15), Pad(S(ct2), 15), Pad(S(s1), 15), Pad(S(s2), 15), analitico};
}

QString Dia(const DiaOcupacao& d)
{
    // The first arg() fills %1 to %4 in one pass, and each later call fills the lowest number
    // still open, so the calls must keep the order of the text. Doubles print in their short form:
    // 150 and 10.5, without trailing zeros.
    return u"%1 %2 %3 %4 ops=%5 fab=%6/%7 t=%8 cap=%9 dem=%10"_s
        .arg(d.centro.trimmed(), d.subcentro.trimmed(), d.semana, d.data)
        .arg(d.operacoes)
        .arg(d.aFabricar)
        .arg(d.fabricada)
        .arg(d.turnos)
        .arg(d.capacidade)
        .arg(d.demanda);
}

// Reduces each row to a tag and its key, so a test can state the whole sequence of rows without
// the figures. Days keep only month and day: 20260108 becomes D 0108.
QStringList Tipos(const QVector<LinhaOcupacao>& linhas)
{
    QStringList r;
    for (const LinhaOcupacao& l : linhas) {
        switch (l.tipo) {
        case LinhaOcupacao::Tipo::Centro: r << S("CB ") + l.codigo.trimmed(); break;
        case LinhaOcupacao::Tipo::Subcentro: r << S("SC ") + l.codigo.trimmed(); break;
        case LinhaOcupacao::Tipo::Dia: r << S("D ") + l.dia.data.right(4); break;
        case LinhaOcupacao::Tipo::TotalSemana: r << S("TS ") + l.codigo; break;
        case LinhaOcupacao::Tipo::Branco: r << S("-"); break;
        case LinhaOcupacao::Tipo::TotalCentro: r << S("TC ") + l.codigo.trimmed(); break;
        }
    }
    return r;
}

} // namespace

// CT2 adds the three shifts of C1 and the one of D1 to 4, while its subcentre D alone has 1. 10/01
// is a Saturday, and B has no row on 07/01, so both count 0 and neither is an error.
TEST(OcupacaoCentro, ContaTurnosDoCentroEDoSubcentro)
{
    BancoTeste t;
    Planta(t);
    struct Caso {
        bool doSubcentro;
        const char *centro, *sub, *data;
        int turnos;
    };
    for (const Caso& c : {Caso{false, "CT2", "", "20260105", 4}, Caso{true, "CT2", "D", "20260105", 1},
                          Caso{false, "CT2", "", "20260110", 0}, Caso{true, "CT1", "A", "20260105", 3},
                          Caso{true, "CT1", "B", "20260107", 0}})
        EXPECT_EQ(ContaTurnos(t.ctx(), c.doSubcentro, Pad(S(c.centro), 15), Pad(S(c.sub), 15), S(c.data)), c.turnos)
            << c.centro << " " << c.sub << " " << c.data;
}

// The grouped reads give, row by row, what the statements of one day row give: the demand of
// the operations of the subcentre starting that day (batch not 0) and the subcentre's shifts.
TEST(OcupacaoCentro, LeituraAgrupadaIgualALinhaPorLinha)
{
    BancoTeste t;
    Planta(t);
    Contexto& c = t.ctx();
    // The last argument scales execution and setup alike; a value other than 1 shows that both the
    // grouped reading and the single statements apply it.
    const QVector<DiaOcupacao> dias = LeOcupacao(c, Filtro("", "", "", "ZZZZZZZZZZZZZZZ", "", "ZZZZZZZZZZZZZZZ", true), 1.5);
    // The loop below would pass on an empty result, and dias[3] and dias[4] are indexed after it,
    // so a wrong count must stop the test.
    ASSERT_EQ(dias.size(), 20 + 19 + 10 + 10) << "A 20 days, B 20 days less 07/01, C and D 10 days each";
    const auto r = [&c](const char* col) { return SqlReal(c, S(col)); };
    for (const DiaOcupacao& d : dias) {
        // Computes the same figures for one subcentre and one day, with the lot 0 operations
        // filtered out because the lot divides. On a day without operations the sums are NULL,
        // which must compare as the 0 of the grouped record.
        auto rs = t.bd().consulta(
            S("SELECT COUNT(AOPFO_OPERACAO), SUM(") + r("AOPSF_QTD_FABRICAR") + S("), SUM(") + r("AOPSF_QTD_FABRICAD") + S("), SUM((") +
            SqlDivisao(c, S("(") + r("AOPSF_QTD_FABRICAR") + S(" - ") + r("AOPSF_QTD_FABRICAD") + S(")"), r("AOPFO_LOT_PRODUCAO")) +
            S(") * (") + r("AOPFO_EXECUCAO") + S(" * 1.5) + ") + r("AOPFO_PREPARACAO") +
            S(" * 1.5) FROM CPRAOPFO, CPRAOPSF WHERE AOPFO_EMPRESA = '01' AND AOPFO_UNIDADE = 'UN01' AND AOPFO_SUBCENTRO = ") +
            SqlTexto(d.subcentro) + S(" AND AOPFO_DATA_INI = ") + SqlTexto(d.data) +
            S(" AND AOPFO_LOT_PRODUCAO <> 0 AND AOPFO_EMPRESA = AOPSF_EMPRESA AND AOPFO_UNIDADE = AOPSF_UNIDADE"
              " AND AOPFO_NUM_OP = AOPSF_NUM_OP"));
        EXPECT_EQ(d.operacoes, rs.campo(0).toInt()) << qPrintable(Dia(d));
        // The two statements may add their terms in a different order, so the sums are compared
        // with a tolerance.
        EXPECT_NEAR(d.aFabricar, rs.campo(1).toDouble(), 1e-9) << qPrintable(Dia(d));
        EXPECT_NEAR(d.demanda, rs.campo(3).toDouble(), 1e-9) << qPrintable(Dia(d));
        // Ties the grouped shift figure to ContaTurnos, whose own results the previous test pins
        // to fixed numbers.
        EXPECT_EQ(d.turnos, ContaTurnos(c, true, d.centro, d.subcentro, d.data)) << qPrintable(Dia(d));
    }
    // The day of two operations (the lot 0 one left out): 8 x 0.5 x 1.5 + 1.5 and 2 x 1.5.
    EXPECT_EQ(Dia(dias[3]).toStdString(), "CT1 A 202602 20260108 ops=2 fab=150/20 t=3 cap=14 dem=10.5");
    // A day without operations keeps its capacity and shifts.
    EXPECT_EQ(Dia(dias[4]).toStdString(), "CT1 A 202602 20260109 ops=0 fab=0/0 t=3 cap=14 dem=0");
}

TEST(OcupacaoCentro, AnaliticoPorSemanaESubcentro)
{
    BancoTeste t;
    Planta(t);
    const QVector<DiaOcupacao> dias =
        LeOcupacao(t.ctx(), Filtro("20260108", "20260113", "CT1", "CT1", "", "ZZZZZZZZZZZZZZZ", true), 1);
    // The week leads and the subcentre follows: A and B for 202602, then both again for 202603.
    // The weekend of 10 and 11 January gives no rows, each subcentre's week ends in a total and a
    // blank, and the centre is totalled once at the end.
    EXPECT_EQ(Tipos(AgrupaOcupacao(dias, true)),
              (QStringList{S("CB CT1"), S("SC A"), S("D 0108"), S("D 0109"), S("TS 202602"), S("-"), S("SC B"), S("D 0108"),
                           S("D 0109"), S("TS 202602"), S("-"), S("SC A"), S("D 0112"), S("D 0113"), S("TS 202603"), S("-"),
                           S("SC B"), S("D 0112"), S("D 0113"), S("TS 202603"), S("-"), S("TC CT1")}));
    const QVector<LinhaOcupacao> l = AgrupaOcupacao(dias, true);
    // Row 4 is the first week's total of A, two days of 14 and of 3 shifts; row 9 is the same
    // total for B.
    EXPECT_DOUBLE_EQ(l[4].somas.capacidade, 28);
    EXPECT_EQ(l[4].somas.turnos, 6);
    EXPECT_DOUBLE_EQ(l.last().somas.capacidade, 4 * 14 + 4 * 8);
    // The percentage comes from the summed quantities, 20 made of 150 to make, about 13.3 %, and
    // not from an average of the daily percentages.
    EXPECT_DOUBLE_EQ(l.last().somas.atendido(), 20.0 * 100 / 150);
    // The order to make 0 on B: 0 %.
    EXPECT_DOUBLE_EQ(l[9].somas.atendido(), 0);
    EXPECT_TRUE(AgrupaOcupacao({}, true).isEmpty());
}

// There is one record per centre and day, with the subcentre left blank. Capacity adds the
// subcentres in the range, 14 + 8 = 22 for CT1. The shifts count the whole centre: CT2 shows 3 + 1
// = 4 although D lies outside A to C.
TEST(OcupacaoCentro, SinteticoPorCentroEDiaDentroDaFaixa)
{
    BancoTeste t;
    Planta(t);
    // Subcentres A to C: CT2 keeps C alone on both sides (D's operation of 05/01 stays out).
    const QVector<DiaOcupacao> dias =
        LeOcupacao(t.ctx(), Filtro("20260105", "20260109", "", "ZZZZZZZZZZZZZZZ", "A", "C", false), 1);
    QStringList linhas;
    for (const DiaOcupacao& d : dias)
        linhas << Dia(d);
    EXPECT_EQ(linhas.join(QLatin1Char('\n')).toStdString(), (QStringList{S("CT1  202602 20260105 ops=0 fab=0/0 t=4 cap=22 dem=0"),
                                   S("CT1  202602 20260106 ops=0 fab=0/0 t=4 cap=22 dem=0"),
                                   S("CT1  202602 20260107 ops=0 fab=0/0 t=3 cap=14 dem=0"),
                                   S("CT1  202602 20260108 ops=2 fab=150/20 t=4 cap=22 dem=7"),
                                   S("CT1  202602 20260109 ops=1 fab=0/0 t=4 cap=22 dem=2"),
                                   S("CT2  202602 20260105 ops=1 fab=7/0 t=4 cap=10 dem=2"),
                                   S("CT2  202602 20260106 ops=0 fab=0/0 t=4 cap=10 dem=0"),
                                   S("CT2  202602 20260107 ops=0 fab=0/0 t=4 cap=10 dem=0"),
                                   S("CT2  202602 20260108 ops=0 fab=0/0 t=4 cap=10 dem=0"),
                                   S("CT2  202602 20260109 ops=0 fab=0/0 t=4 cap=10 dem=0")}).join(QLatin1Char('\n')).toStdString());
    // Without subcentre labels, a centre is its label, its days, the week's total, a blank and its
    // own total. A further blank parts it from the next centre, and none follows the last.
    EXPECT_EQ(Tipos(AgrupaOcupacao(dias, false)),
              (QStringList{S("CB CT1"), S("D 0105"), S("D 0106"), S("D 0107"), S("D 0108"), S("D 0109"), S("TS 202602"), S("-"),
                           S("TC CT1"), S("-"), S("CB CT2"), S("D 0105"), S("D 0106"), S("D 0107"), S("D 0108"), S("D 0109"),
                           S("TS 202602"), S("-"), S("TC CT2")}));
}

// One form serves the whole table, so each case writes all six boxes; otherwise a value left by
// the case before could decide the outcome.
TEST(FormOcupacaoCentro, ChecaDatasEFaixas)
{
    BancoTeste t;
    Planta(t);
    frmMovSFCRqs f(t.ctx());
    const QString invalida = S("Data inválida, formato incorreto.");
    const QString menor = S("Data final deve ser maior ou igual a data inicial");
    struct Caso {
        const char *ini, *fim, *cti, *ctf, *si, *sf;
        QString mensagem;
    };
    // 310226 stands for 31/02/2026, a day that does not exist. No dates, a start date alone and
    // equal dates are accepted, and so are equal bounds of a code range; a start beyond its end is
    // refused with the message of that range.
    for (const Caso& c : {Caso{"", "", "", "ZZZ", "", "ZZZ", {}}, Caso{"310226", "", "", "ZZZ", "", "ZZZ", invalida},
                          Caso{"050126", "", "", "ZZZ", "", "ZZZ", {}}, Caso{"09012026", "08012026", "", "ZZZ", "", "ZZZ", menor},
                          Caso{"09012026", "09012026", "", "ZZZ", "", "ZZZ", {}},
                          Caso{"", "", "CT2", "CT1", "", "ZZZ", kMsgCentroFaixa},
                          Caso{"", "", "CT1", "CT1", "B", "A", kMsgSubcentroFaixaOcupacao},
                          Caso{"", "", "CT1", "CT1", "A", "A", {}}}) {
        f.caixa(S("txtEntregaInicial"))->setText(S(c.ini));
        f.caixa(S("txtEntregaFinal"))->setText(S(c.fim));
        f.caixa(S("txtCentroTrabalhoInicial"))->setText(S(c.cti));
        f.caixa(S("txtCentroTrabalhoFinal"))->setText(S(c.ctf));
        f.caixa(S("txtSubCentroIni"))->setText(S(c.si));
        f.caixa(S("txtSubCentroFin"))->setText(S(c.sf));
        // A new recorder for each case, so that messages of earlier cases do not add up.
        MensagensGravadas m;
        f.cmdConsultar_Click();
        // The full list is compared: a refused case must give exactly one message and an accepted
        // one none.
        EXPECT_EQ(m.textos(), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem}) << c.ini << " " << c.fim;
    }
    // A six-digit date gets its century.
    EXPECT_EQ(Enter(f, S("txtEntregaInicial"), S("050126")), QStringList());
    // The form keeps the value as year, month and day, the shape in which the date columns of the
    // plant are stored.
    EXPECT_EQ(f.valores()[S("txtEntregaInicial")], S("20260105"));
}

// The steps build on each other: an empty result first, then a full analytic one, then the
// synthetic one, all on the same form. OptTipo0 selects analytic and OptTipo1 synthetic.
TEST(FormOcupacaoCentro, GradesReconsultaPelaOpcaoERelatorio)
{
    BancoTeste t;
    Planta(t);
    frmMovSFCRqs f(t.ctx());
    QAbstractButton* sintetico = f.marca(S("OptTipo1"));
    // No result on screen: the option only moves the focus.
    f.caixa(S("txtCentroTrabalhoInicial"))->setText(S("CT9"));
    // The centres of Planta are CT1 and CT2, both below CT9, so this query finds nothing.
    f.cmdConsultar_Click();
    EXPECT_GOLDEN("ocupacao_centro_sem_movimento", TextoGrade(*f.grdconsulta()));
    EXPECT_FALSE(f.cmdImprimir()->isEnabled());
    // The focus is put on another box first, so finding it on cmdConsultar afterwards proves that
    // the click moved it.
    f.caixa(S("txtEntregaInicial"))->setFocus();
    sintetico->click();
    EXPECT_EQ(f.focusWidget(), f.cmdConsultar());
    // The last row still carries the text of the empty query, so the option has not read anything.
    EXPECT_EQ(f.grdconsulta()->texto(f.grdconsulta()->linhas() - 1, 0), S("Sem movimento"));
    EXPECT_NE(f.grdconsulta()->texto(0, 0), S("Semana")) << "the grid stays as the analytic query left it";
    // Back to analytic while there is still no result, so the query below runs with this option.
    f.marca(S("OptTipo0"))->click();
    f.caixa(S("txtCentroTrabalhoInicial"))->setText(QString());
    f.caixa(S("txtEntregaInicial"))->setText(S("05012026"));
    // 30/01 is the last Friday of the calendar, so the period takes in every weekday that Planta
    // fills.
    f.caixa(S("txtEntregaFinal"))->setText(S("30012026"));
    f.cmdConsultar_Click();
    // Work centre by work centre: the first one shows, the others follow.
    EXPECT_TRUE(f.lendo());
    // The click returns while centres are still being read; comparing the grid before this wait
    // would see only part of the rows.
    f.aguardaLeitura();
    EXPECT_GOLDEN("ocupacao_centro_analitico", TextoGrade(*f.grdconsulta()));
    // The report is printed next and needs a result, so a disabled button ends the test.
    ASSERT_TRUE(f.cmdImprimir()->isEnabled());
    // A page per work centre, its label again on a continued page, a page after a week's
    // total with 10 lines or fewer left.
    EXPECT_GOLDEN("ocupacao_centro_analitico_relatorio", ImprimePdf(t, f));
    // With a result on screen the option reads again by itself, which is why no cmdConsultar_Click
    // follows; the wait is needed here as well.
    sintetico->click();
    f.aguardaLeitura();
    EXPECT_GOLDEN("ocupacao_centro_sintetico", TextoGrade(*f.grdconsulta()));
    // Printed from the re-queried result, so it must follow the synthetic rows and not the
    // analytic ones printed before.
    EXPECT_GOLDEN("ocupacao_centro_sintetico_relatorio", ImprimePdf(t, f));
}
