// The production plan by day: the layout of a subcentre's simulation rows (days, setup rows
// and their clock, child orders, objectives, the period's start), the weekly programme of a
// daily grid, and the window with its reports over a small plant.

#include "support/Fixture.h"
#include "support/Golden.h"

#include "PlantaSfc.h"
#include "FiltroTeste.h"
#include "TelaTeste.h"
#include "common/quadro/Grade.h"
#include "sfc/plano/LeituraPartes.h"
#include "sfc/plano/PlanoDiario.h"
#include "sfc/plano/ProgramaSemanal.h"
#include "sfc/plano/frmMovSFCPxd.h"
#include "support/RelatorioImpresso.h"

#include <QCheckBox>
#include <array>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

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
    const QDate d = QDate::fromString(data, u"yyyyMMdd"_s);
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

// Prints the weekly programme of a daily grid given as rows of its kind (S subcentre, Q
// qualification, O order, F child order, B objective, blank a blank row) and its printed
// columns (day, hour, order, product, description, quantity, hours, the row's day); returns
// the text.
QString Programa(BancoTeste& t, const QVector<QStringList>& grade, const SemanasCalendario& semanas,
                 int* linhasPagina = nullptr)
{
    const QStringList nomes = {S("SubCentro"), S("Hora"),       S("OP"),    S("CodigoItem"),
                               S("Descricao"), S("Quantidade"), S("Tempo"), S("Dia")};
    const QHash<QString, LinhaDiario::Tipo> tipos = {{S("S"), LinhaDiario::Subcentro}, {S("Q"), LinhaDiario::Qualificacao},
                                                     {S("O"), LinhaDiario::Ordem},     {S("F"), LinhaDiario::Filha},
                                                     {S("B"), LinhaDiario::Objetivo},  {S(""), LinhaDiario::Separador}};
    EntradaSemanal e;
    for (const QStringList& g : grade) {
        LinhaDiario l;
        l.tipo = tipos.value(g.value(0));
        for (const QString& nome : ColunasDiario())
            l.celulas << (nomes.contains(nome) ? g.value(nomes.indexOf(nome) + 1) : QString());
        e.linhas << l;
    }
    e.semanas = semanas;
    e.observacoes = {{S("0000000001"), S("Urgente: entregar ao cliente na sexta")}};
    e.codigoEmpresa = S("MPS -3.3.3.5- Empresa Teste");
    return RelatorioImpresso(t.pasta(), [&] {
        Relatorio r(t.ctx());
        if (!r.inicia(plat::Paisagem))
            return;
        ImprimeProgramaSemanal(r, e);
        if (linhasPagina)
            *linhasPagina = r.linhasPorPagina();
        r.fim();
    });
}

// The calendar of 26/01 to 08/02/2026 numbered by ISO weeks (5 and 6).
SemanasCalendario SemanasIso()
{
    SemanasCalendario s;
    for (QDate d(2026, 1, 26); d <= QDate(2026, 2, 8); d = d.addDays(1))
        s.adiciona(d.toString(u"yyyyMMdd"_s), d.weekNumber());
    return s;
}

// Every subcentre and order status, by start, the week of 05/01 to 09/01/2026.
FiltroPlano SemanaDeTodos()
{
    return FiltroDeTodos(OpcaoData::Inicio, S("20260105"), S("20260109"));
}

} // namespace

// A page per subcentre and week under its header; week 5 runs into February under January's
// range; a child row prints no day, so the next order of the day prints it again; objective
// rows leave a blank line; order numbers lose their zeros, descriptions stop at 40 letters,
// observations at 20; a day the calendar lacks takes the week beginning on Sunday and prints
// its range as bare slashes. A plan without rows prints no page.
TEST(PlanoDiario, ProgramaSemanal)
{
    BancoTeste t;
    const QVector<QStringList> grade = {
        {S("S"), S("CORTE"), S(""), S(""), S(""), S("Corte"), S(""), S(""), S("")},
        {S("Q"), S("sex 30/01"), S("06:00"), S(""), S(""), S("Qualificação Q1"), S(""), S("0,50"), S("30/01/2026")},
        {S("O"), S("sex 30/01"), S("06:30"), S("0000000001"), S("A"), S("Peça A de uma descrição que passa de quarenta letras"),
         S("12"), S("12,00"), S("30/01/2026")},
        {S("F"), S(""), S(""), S("0000000009"), S("C1"), S("Peça C1"), S("4,00"), S(""), S("30/01/2026")},
        {S("O"), S("sex 30/01"), S("18:30"), S("0000000002"), S("B"), S("Peça B"), S("2"), S("2,00"), S("30/01/2026")},
        {S("B"), S(""), S(""), S(""), S(""), S("OBJETIVO"), S("14"), S(""), S("")},
        {S(""), S(""), S(""), S(""), S(""), S(""), S(""), S(""), S("")},
        {S("O"), S("dom 01/02"), S("06:00"), S("0000000001"), S("A"), S("Peça A"), S("12.345.678,50"), S("24,00"), S("01/02/2026")},
        {S("B"), S(""), S(""), S(""), S(""), S("OBJETIVO"), S("12.345.678,50"), S(""), S("")},
        {S(""), S(""), S(""), S(""), S(""), S(""), S(""), S(""), S("")},
        {S("O"), S("seg 02/02"), S("06:00"), S("0000000002"), S("B"), S("Peça B"), S("3"), S("3,00"), S("02/02/2026")},
        {S("B"), S(""), S(""), S(""), S(""), S("OBJETIVO"), S("3"), S(""), S("")},
        {S(""), S(""), S(""), S(""), S(""), S(""), S(""), S(""), S("")},
        {S("S"), S("SOLDA"), S(""), S(""), S(""), S("Solda"), S(""), S(""), S("")},
        {S("O"), S("seg 02/02"), S("08:00"), S("0000000003"), S("D"), S("Peça D"), S("1,50"), S("1,50"), S("02/02/2026")},
        {S("B"), S(""), S(""), S(""), S(""), S("OBJETIVO"), S("1,50"), S(""), S("")},
        {S(""), S(""), S(""), S(""), S(""), S(""), S(""), S(""), S("")},
        {S("O"), S("seg 10/08"), S("07:00"), S("0000000004"), S("E"), S("Peça E"), S("1"), S("1,00"), S("10/08/2026")},
        {S("B"), S(""), S(""), S(""), S(""), S("OBJETIVO"), S("1"), S(""), S("")},
        {S(""), S(""), S(""), S(""), S(""), S(""), S(""), S(""), S("")},
    };
    EXPECT_GOLDEN("programa_semanal", Programa(t, grade, SemanasIso()));
    EXPECT_EQ(Programa(t, {}, SemanasIso()), QString());
}

// A week that fills its page goes on on a new page under the same header (the page number
// apart) when the line count plus 3 reaches the lines per page.
TEST(PlanoDiario, ProgramaSemanalPaginaCheia)
{
    BancoTeste t;
    int linhas = 0;
    Programa(t, {}, SemanasIso(), &linhas);
    ASSERT_GT(linhas, 20);
    const int porPagina = linhas - 9 - 3; // the header counts 9 lines
    QVector<QStringList> grade = {{S("S"), S("CORTE"), S(""), S(""), S(""), S("Corte"), S(""), S(""), S("")}};
    for (int i = 1; i <= porPagina + 2; ++i)
        grade.append({S("O"), S("sex 30/01"), S("06:00"), QString::number(i).rightJustified(10, QLatin1Char('0')), S("A"),
                      S("Peça A"), S("1"), S("1,00"), S("30/01/2026")});
    const QStringList paginas = Programa(t, grade, SemanasIso()).split(QRegularExpression(S("=== PÁGINA \\d+ ===\n")),
                                                                       Qt::SkipEmptyParts);
    ASSERT_EQ(paginas.size(), 2);
    const QStringList p1 = paginas[0].split(QLatin1Char('\n')), p2 = paginas[1].split(QLatin1Char('\n'));
    ASSERT_GT(p2.size(), 9);
    for (int l = 3; l < 9; ++l)
        EXPECT_EQ(p1[l], p2[l]) << "header line " << l;
    EXPECT_TRUE(p2[2].endsWith(S("PÁGINA :        2"))) << qPrintable(p2[2]);
    EXPECT_EQ(p1.mid(9).filter(S("Peça A")).size(), porPagina);
    EXPECT_EQ(p2.mid(9).filter(S("Peça A")).size(), 2);
}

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
        {"an order begun before the period, its first piece in it shorter than the setup: no row of a negative "
         "quantity, the rest of the setup taken from the next day",
         "20260106", "20260109",
         Linhas({{"0000000015", "P1", 99, "20260105", "06:00", 1, 60, 10, 1,
                  {{"20260106", "21:30", 0.4}, {"20260107", "06:00", 10.5}}}})},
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
        for (const LinhaDiario& l : MontaDiario(e))
            texto << l.celulas.join(QLatin1Char('|'));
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
    x.aguardaLeitura();
    EXPECT_TRUE(msgs.textos().isEmpty());
    EXPECT_TRUE(x.cmdImprimir()->isEnabled());
    EXPECT_EQ(x.grdconsulta()->colunasFixas(), 4);
    EXPECT_EQ(x.grdconsulta()->largura(9), 0);
    EXPECT_GOLDEN("plano_diario_grade", TextoGrade(*x.grdconsulta(), true));
    EXPECT_GOLDEN("plano_diario_relatorio", ImprimePdf(t, x));
    // The weekly programme of the same rows, its weeks and ranges from the plant's calendar.
    ASSERT_TRUE(x.cmdImprimirSem()->isEnabled());
    EXPECT_GOLDEN("plano_diario_semanal", RelatorioImpresso(t.pasta(), [&] { x.cmdImprimirSem_Click(); }));
    EXPECT_TRUE(x.cmdImprimirSem()->isEnabled());
    EXPECT_TRUE(msgs.textos().isEmpty());

    // No order in the range: "Sem movimento", nothing to print.
    x.txtSubCentroInicial()->setText(S("PINTURA"));
    x.txtSubCentroFinal()->setText(S("PINTURA"));
    x.cmdConsultar_Click();
    x.aguardaLeitura();
    EXPECT_EQ(x.grdconsulta()->texto(1, 0), S("Sem movimento"));
    EXPECT_FALSE(x.cmdImprimir()->isEnabled());
    EXPECT_FALSE(x.cmdImprimirSem()->isEnabled());
}

// The child orders of the placed orders of every subcentre come in one read: order 3 of the
// milling line (product A, from Tuesday) has the same child order 9 as order 1 of the lathe, and
// each shows it under its own rows.
TEST(PlanoDiario, FilhasDeTodosOsSubcentrosNumaLeitura)
{
    BancoTeste t;
    Planta(t);
    PlantaSfc p(t);
    p.subcentro(S("FRESA"), S("Fresas"), QDate(2026, 1, 5), QDate(2026, 1, 9));
    // Its machine on the lathe's shift 1, Monday to Friday.
    t.insere(S("CPRACCTR"), {{S("ACCTR_EMPRESA"), S("01")}, {S("ACCTR_UNIDADE"), S("UN01")}, {S("ACCTR_MAQUINA"), S("M2")},
                             {S("ACCTR_SUB_CENTRO"), S("FRESA")}, {S("ACCTR_FATOR_APROV"), 100.0}});
    for (const char* dia : {"20260105", "20260106", "20260107", "20260108", "20260109"})
        t.insere(S("CPRACTCT"), {{S("ACTCT_EMPRESA"), S("01")}, {S("ACTCT_UNIDADE"), S("UN01")},
                                 {S("ACTCT_MAQUINA"), S("M2")}, {S("ACTCT_DATA_INI"), S(dia)},
                                 {S("ACTCT_DATA_FIN"), S(dia)}, {S("ACTCT_NUM_TUR_01"), S("S")}});
    p.sequencia(S("FRESA"), S("A"), S("001"));
    PlantaSfc::Ordem ordem(S("0000000003"), S("A"));
    ordem.fabricar = 2;
    ordem.inicio = S("20260106");
    p.ordem(ordem);
    p.operacao(S("0000000003"), S("0010"), S("FRESA"), S("20260106"), S("0600000000"), 0, 1, 1);
    for (const auto& [evento, op, item, pai, itemPai] :
         {std::array<const char*, 5>{"E3", "0000000003", "A", "0000000000", ""}, {"E10", "0000000009", "C1", "E3", "A"}}) {
        t.insere(S("PLNAEVEN"), {{S("AEVEN_EMPRESA"), S("01")},       {S("AEVEN_UNIDADE"), S("UN01")},
                                 {S("AEVEN_NUM_EVENTO"), S(evento)},  {S("AEVEN_COD_ITEM"), S(item)},
                                 {S("AEVEN_REVISAO_ITEM"), S("01")},  {S("AEVEN_COD_ITEM_PAI"), S(itemPai)},
                                 {S("AEVEN_REV_ITEM_PAI"), S("01")},  {S("AEVEN_SEQ_MONTAGEM"), S("0010")},
                                 {S("AEVEN_P_SUPERIOR"), S(pai)}});
        t.insere(S("PLNAEVOR"), {{S("AEVOR_EMPRESA"), S("01")}, {S("AEVOR_UNIDADE"), S("UN01")},
                                 {S("AEVOR_NUM_EVENTO"), S(evento)}, {S("AEVOR_TIPO_ORDEM"), S("OP")},
                                 {S("AEVOR_ORDEM_N"), S(op)}});
    }
    FiltroPlano f = SemanaDeTodos();
    QStringList pares; // each order row's subcentre, order and the child rows right under it
    QString sub, pai;
    const long long antes = t.bd().comandosEnviados();
    ASSERT_TRUE(ConsultaPlanoDiario(t.ctx(), f, [&](const LinhaDiario& x) {
        const QStringList& l = x.celulas;
        if (x.tipo == LinhaDiario::Subcentro)
            sub = l[0];
        if (x.tipo == LinhaDiario::Ordem)
            pai = l[2];
        else if (x.tipo == LinhaDiario::Filha)
            pares << sub + S(" ") + pai + S(" ") + l[2];
    }));
    // Order 1 runs over two days: its child under each day's row.
    EXPECT_EQ(pares.join(S(", ")),
              S("FRESA 0000000003 0000000009, TORNO 0000000001 0000000009, TORNO 0000000001 0000000009"));
    // The plan, the factor and the subcentres' descriptions; the percents and capacity days of
    // both subcentres once, the windows of each; the orders and setup pairs of both once; the
    // windows of the lathe, whose setup clock runs; the child orders and the qualification once.
    EXPECT_EQ(t.bd().comandosEnviados() - antes, 3 + 2 + 2 * 1 + 2 + 1 + 2);

    // Read in steps, a part per range of subcentres (each part's simulations and child orders
    // read together), a step per subcentre: the same rows.
    QStringList inteira, emPassos;
    ConsultaPlanoDiario(t.ctx(), f, [&](const LinhaDiario& x) { inteira << x.celulas.join(QLatin1Char('|')); });
    LeituraPlanoDiario l(t.ctx(), f, [&](const LinhaDiario& x) { emPassos << x.celulas.join(QLatin1Char('|')); },
                         PartesPorSubcentro(t.ctx(), f));
    int passos = 1;
    while (!l.le([] { return true; }))
        ++passos;
    EXPECT_GT(passos, 2);
    EXPECT_TRUE(l.lido());
    EXPECT_EQ(emPassos.join(QLatin1Char('\n')), inteira.join(QLatin1Char('\n')));
}

// The daily plan's first part ends at its first subcentre holding rows by its own conditions:
// AFIAR (registered) has no operation, SOLDA's order has no production sequence there; TORNO's
// orders come in the first part. A period before every order has no part.
TEST(PlanoDiario, PrimeiraParteComLinhas)
{
    BancoTeste t;
    Planta(t);
    PlantaSfc p(t);
    for (const char* s : {"AFIAR", "SOLDA", "ZINCAR"})
        p.subcentro(S(s), S(s));
    FiltroPlano f = SemanaDeTodos();
    const QVector<FiltroPlano> partes = PartesPlanoDiario(t.ctx(), f);
    ASSERT_EQ(partes.size(), 2);
    EXPECT_EQ(partes[0].subcentroFinal, SubcentroFaixa(S("TORNO")));
    QStringList inteira, primeiraParte;
    ConsultaPlanoDiario(t.ctx(), f, [&](const LinhaDiario& x) { inteira << x.celulas.join(QLatin1Char('|')); });
    ASSERT_TRUE(ConsultaPlanoDiario(t.ctx(), partes[0], [&](const LinhaDiario& x) { primeiraParte << x.celulas.join(QLatin1Char('|')); }));
    EXPECT_EQ(primeiraParte, inteira);

    f.dataInicial = S("20251201");
    f.dataFinal = S("20251231");
    EXPECT_TRUE(PartesPlanoDiario(t.ctx(), f).isEmpty());
}

// A plan whose orders are read but none placed (the welding line sequences the component, but has
// no capacity day): "Sem movimento" with "&Imprimir" and "&Relatório  Semanal" enabled.
TEST(PlanoDiario, LidoSemNadaColocado)
{
    BancoTeste t;
    Planta(t);
    PlantaSfc(t).sequencia(S("SOLDA"), S("C1"), S("001"));
    frmMovSFCPxd x(t.ctx());
    DefineDigitosData(x.txtDataInicial(), S("05012026"));
    DefineDigitosData(x.txtDataFinal(), S("09012026"));
    x.txtSubCentroInicial()->setText(S("SOLDA"));
    x.txtSubCentroFinal()->setText(S("SOLDA"));
    MensagensGravadas msgs;
    x.cmdConsultar_Click();
    x.aguardaLeitura();
    EXPECT_TRUE(msgs.textos().isEmpty());
    EXPECT_EQ(x.grdconsulta()->linhas(), 2);
    EXPECT_EQ(x.grdconsulta()->texto(1, 0), S("Sem movimento"));
    EXPECT_TRUE(x.cmdImprimir()->isEnabled());
    EXPECT_TRUE(x.cmdImprimirSem()->isEnabled());
    // The daily report prints its "Sem movimento" page; the weekly programme prints none.
    EXPECT_TRUE(ImprimePdf(t, x).contains(S("Sem movimento")));
    EXPECT_EQ(RelatorioImpresso(t.pasta(), [&] { x.cmdImprimirSem_Click(); }), QString());
}
