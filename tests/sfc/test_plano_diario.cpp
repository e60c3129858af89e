// The production plan by day: the layout of a subcentre's simulation rows (days, setup rows
// and their clock, child orders, objectives, the period's start) and the window with its
// report over a small plant.

#include "support/Fixture.h"
#include "support/Golden.h"

#include "PlantaSfc.h"
#include "TelaTeste.h"
#include "common/quadro/Grade.h"
#include "sfc/plano/PlanoDiario.h"
#include "sfc/plano/frmMovSFCPxd.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace qor;
using namespace qor::sfc;
using namespace qor::teste;

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

struct Peca {
    const char *data, *hora;
    double horas;
};

// An order as the simulation places it: its first row and a continuation row per further piece.
struct Ordem {
    const char *op, *item;
    double quantidade;
    const char *inicio, *horaInicio;
    double setup, gravado, lote, execucao;
    std::initializer_list<Peca> pecas;
};

QVector<LinhaSimulacao> Linhas(std::initializer_list<Ordem> ordens)
{
    QVector<LinhaSimulacao> r;
    for (const Ordem& o : ordens) {
        bool primeira = true;
        for (const Peca& p : o.pecas) {
            LinhaSimulacao l;
            l.continuacao = !primeira;
            if (primeira) {
                l.op = S(o.op);
                l.item = S(o.item);
                l.descricao = S("Peça ") + S(o.item);
                l.quantidade = o.quantidade;
                l.dataInicio = S(o.inicio);
                l.horaInicio = S(o.horaInicio);
            }
            l.horas = p.horas;
            l.data = S(p.data);
            l.hora = S(p.hora);
            l.horasPreparo = o.setup;
            l.preparoGravado = o.gravado;
            l.qualificacao = S("Q1");
            l.loteMedio = o.lote;
            l.tempoExecucao = o.execucao;
            r.append(l);
            primeira = false;
        }
    }
    return r;
}

// Working windows 06:00-10:00 and 10:30-22:00 (a pause between) from Monday to Friday.
JanelaEncontrada Janela(const QString& data, const QString& hora, const QString& modo)
{
    const QDate d = QDate::fromString(data, QStringLiteral("yyyyMMdd"));
    QVector<JanelaDia> js;
    if (d.dayOfWeek() <= 5)
        js = {{6, 0, 10, 0, QLatin1Char('+'), 1}, {10, 0, 10, 30, QLatin1Char('-'), 1}, {10, 30, 22, 0, QLatin1Char('+'), 1}};
    return CarregaJanelasTurno(js, hora, modo);
}

// The lathe from Monday 05/01 to Friday 09/01 2026 (06:00-10:00, a pause, 10:30-14:00). Order 1
// (A, 12 pieces of an hour after a setup of half an hour) from Monday 06:00, with an observation
// and a child order 9 (C1, on the welding line, which has no production sequence); order 2 (B,
// in process, 2 pieces) from Tuesday.
void Planta(BancoTeste& t)
{
    PlantaSfc p(t);
    p.calendario(QDate(2026, 1, 1), QDate(2026, 1, 31));
    p.subcentro(S("TORNO"), S("Tornos"), QDate(2026, 1, 5), QDate(2026, 1, 9));
    p.turno1(S("M1"), S("TORNO"), QDate(2026, 1, 5), QDate(2026, 1, 9));
    for (const char* i : {"A", "B", "C1"})
        p.item(S(i), S("Peça ") + S(i));
    p.sequencia(S("TORNO"), S("A"), S("001"));
    p.sequencia(S("TORNO"), S("B"), S("002"));
    struct O { const char *op, *item, *efet, *inicio, *sub; double qtd, prep; };
    for (const O& o : {O{"0000000001", "A", "00000000", "20260105", "TORNO", 12, 0.5},
                       O{"0000000002", "B", "20260102", "20260106", "TORNO", 2, 0},
                       O{"0000000009", "C1", "00000000", "20260105", "SOLDA", 4, 0}}) {
        PlantaSfc::Ordem ordem(S(o.op), S(o.item));
        ordem.fabricar = o.qtd;
        ordem.efetivada = S(o.efet);
        ordem.inicio = S(o.inicio);
        p.ordem(ordem);
        p.operacao(S(o.op), S("0010"), S(o.sub), S(o.inicio), S("0600000000"), o.prep, 1, 1);
    }
    struct E { const char *evento, *op, *item, *pai, *itemPai; };
    for (const E& e : {E{"E1", "0000000001", "A", "0000000000", ""}, E{"E9", "0000000009", "C1", "E1", "A"}}) {
        t.insere(S("PLNAEVEN"), {{S("AEVEN_EMPRESA"), S("01")},      {S("AEVEN_UNIDADE"), S("UN01")},
                                 {S("AEVEN_NUM_EVENTO"), S(e.evento)}, {S("AEVEN_COD_ITEM"), S(e.item)},
                                 {S("AEVEN_REVISAO_ITEM"), S("01")}, {S("AEVEN_COD_ITEM_PAI"), S(e.itemPai)},
                                 {S("AEVEN_REV_ITEM_PAI"), S("01")}, {S("AEVEN_SEQ_MONTAGEM"), S("0010")},
                                 {S("AEVEN_P_SUPERIOR"), S(e.pai)}});
        t.insere(S("PLNAEVOR"), {{S("AEVOR_EMPRESA"), S("01")}, {S("AEVOR_UNIDADE"), S("UN01")},
                                 {S("AEVOR_NUM_EVENTO"), S(e.evento)}, {S("AEVOR_TIPO_ORDEM"), S("OP")},
                                 {S("AEVOR_ORDEM_N"), S(e.op)}});
    }
    t.insere(S("ENGAESTE"), {{S("AESTE_COD_PRODUTO"), S("A")}, {S("AESTE_REV_PRODUTO"), S("01")},
                             {S("AESTE_COD_COMP"), S("C1")},   {S("AESTE_REV_COMP"), S("01")},
                             {S("AESTE_SEQUENCIA"), S("0010")}});
    t.insere(S("CPRAOPOB"), {{S("AOPOB_EMPRESA"), S("01")}, {S("AOPOB_UNIDADE"), S("UN01")},
                             {S("AOPOB_NUM_OP"), S("0000000001")}, {S("AOPOB_LINHA"), S("01")},
                             {S("AOPOB_DESCRICAO"), S("Entregar ao cliente na sexta")}});
}

} // namespace

TEST(PlanoDiario, LayoutDosDias)
{
    struct Caso {
        const char* nome;
        const char *inicial, *final;
        QVector<LinhaSimulacao> linhas;
    };
    const FilhasDiario filhas = {{S("0000000001"), {{S("0000000009"), S("C1"), S("Componente"), 4}}}};
    const Caso casos[] = {
        {"three days, the children under each", "20260105", "20260109",
         Linhas({{"0000000001", "P1", 30, "20260105", "06:00", 0, 0, 1, 1,
                  {{"20260105", "06:00", 10}, {"20260106", "06:00", 10}, {"20260107", "06:00", 10}}}})},
        {"two orders on one day, one objective; the last row shows what is left", "20260105", "20260109",
         Linhas({{"0000000002", "P2", 10, "20260105", "06:00", 0, 0, 3, 1, {{"20260105", "06:00", 2}, {"20260106", "06:00", 1.5}}},
                 {"0000000003", "P3", 5, "20260106", "07:30", 0, 0, 1, 1, {{"20260106", "07:30", 5}}},
                 {"0000000004", "P4", 2, "20260107", "06:00", 0, 0, 1, 1, {{"20260107", "06:00", 2}}}})},
        {"setup clock: 07:50 + 30 = 08:20, 09:50 + 30 into the pause", "20260105", "20260109",
         Linhas({{"0000000005", "P5", 4, "20260105", "07:50", 0.5, 30, 1, 1, {{"20260105", "07:50", 4.5}}},
                 {"0000000006", "P6", 2, "20260106", "09:50", 0.5, 30, 1, 1, {{"20260106", "09:50", 2.5}}}})},
        {"setup clock: 21:50 + 30 searched on the next day (the day left closes first); none up to the period's end",
         "20260105", "20260109",
         Linhas({{"0000000014", "P9", 2, "20260105", "06:00", 0, 0, 1, 1, {{"20260105", "06:00", 2}}},
                 {"0000000007", "P7", 1, "20260105", "21:50", 0.5, 30, 1, 1, {{"20260105", "21:50", 1.5}}},
                 {"0000000008", "P8", 1, "20260109", "21:50", 0.5, 30, 1, 1, {{"20260109", "21:50", 1.5}}}})},
        {"a setup longer than its first day", "20260105", "20260109",
         Linhas({{"0000000010", "P1", 6, "20260105", "20:00", 3, 180, 1, 1, {{"20260105", "20:00", 2}, {"20260106", "06:00", 7}}}})},
        {"a quantity of 1 in fractions; run time 0", "20260105", "20260109",
         Linhas({{"0000000011", "P1", 1, "20260105", "06:00", 0, 0, 3, 1, {{"20260105", "06:00", 0.2}, {"20260106", "06:00", 0.133333}}},
                 {"0000000012", "P2", 7, "20260107", "06:00", 0, 0, 1, 0, {{"20260107", "06:00", 1}}}})},
        {"an order begun before the period: its pieces from the start, no setup row", "20260106", "20260109",
         Linhas({{"0000000013", "P1", 20, "20260105", "06:00", 1, 60, 1, 1,
                  {{"20260105", "06:00", 9}, {"20260106", "06:00", 8}, {"20260107", "06:00", 4}}}})},
    };
    QStringList texto;
    for (const Caso& c : casos) {
        EntradaDiario e;
        e.subcentro = S("TORNO");
        e.descricaoSubcentro = S("Tornos");
        e.dataInicial = S(c.inicial);
        e.dataFinal = S(c.final);
        e.linhas = c.linhas;
        e.filhas = filhas;
        e.janela = Janela;
        e.descricaoQualificacao = [](const QString& q) -> QString { return S("Qualificação ") + q; };
        texto << S("== ") + S(c.nome);
        for (const QStringList& l : MontaDiario(e))
            texto << l.join(QLatin1Char('|'));
    }
    EXPECT_GOLDEN("plano_diario_layout", texto.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

TEST(PlanoDiario, JanelaGradeERelatorio)
{
    BancoTeste t;
    Planta(t);
    frmMovSFCPxd x(t.ctx());
    DefineDigitosData(x.txtDataInicial(), S("05012026"));
    DefineDigitosData(x.txtDataFinal(), S("09012026"));
    x.chkTipoRec(2)->setChecked(true);
    MensagensGravadas msgs;
    x.cmdConsultar_Click();
    EXPECT_TRUE(msgs.textos().isEmpty());
    EXPECT_TRUE(x.cmdImprimir()->isEnabled());
    EXPECT_EQ(x.grdconsulta()->colunasFixas(), 4);
    EXPECT_EQ(x.grdconsulta()->largura(9), 0);
    EXPECT_GOLDEN("plano_diario_grade", TextoGrade(*x.grdconsulta(), true));
    EXPECT_GOLDEN("plano_diario_relatorio", ImprimePdf(t, x));

    // No order in the range: "Sem movimento", nothing to print.
    x.txtSubCentroInicial()->setText(S("PINTURA"));
    x.txtSubCentroFinal()->setText(S("PINTURA"));
    x.cmdConsultar_Click();
    EXPECT_EQ(x.grdconsulta()->texto(1, 0), S("Sem movimento"));
    EXPECT_FALSE(x.cmdImprimir()->isEnabled());
}
