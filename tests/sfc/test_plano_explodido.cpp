// The exploded and imploded production plan: the plan rows by the period's option, the related
// orders through the events and the generation runs (each related order's operations summed
// once, an order reached both ways listed twice), the totals that never count related rows,
// the grids and the printed reports.

#include "support/Fixture.h"
#include "support/Golden.h"

#include "PlantaSfc.h"
#include "FiltroTeste.h"
#include "TelaTeste.h"
#include "common/planejamento/ModEspMPS.h"
#include "common/quadro/Grade.h"
#include "sfc/plano/PlanoExplodido.h"
#include "sfc/plano/PlanoTurnos.h"
#include "sfc/plano/frmMovSFCPoT.h"
#include "sfc/plano/frmMovSFCPoi.h"
#include "sfc/plano/frmMovSFCPox.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::sfc;
using namespace qor::teste;

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

struct Oper {
    const char *sub, *oper, *data, *hora;
    double prep, exec, lote;
};

void Ordem(BancoTeste& t, const char* op, const char* item, double qtd, const char* efet, const char* ter, const char* ini,
           const char* hora, const char* nec, std::initializer_list<Oper> opers)
{
    const QString num = S(op).rightJustified(10, QLatin1Char('0'));
    t.insere(S("CPRAOPSF"), {{S("AOPSF_EMPRESA"), S("01")},      {S("AOPSF_UNIDADE"), S("UN01")},
                             {S("AOPSF_NUM_OP"), num},           {S("AOPSF_COD_ITEM"), S(item)},
                             {S("AOPSF_QTD_FABRICAR"), qtd},     {S("AOPSF_DATA_EFET"), S(efet)},
                             {S("AOPSF_DATA_TER"), S(ter)},      {S("AOPSF_DATA_INI"), S(ini)},
                             {S("AOPSF_HORA_INI"), QString(S(hora) + S("000000"))}, {S("AOPSF_DATA_NEC"), S(nec)}});
    for (const Oper& o : opers)
        t.insere(S("CPRAOPFO"), {{S("AOPFO_EMPRESA"), S("01")},          {S("AOPFO_UNIDADE"), S("UN01")},
                                 {S("AOPFO_NUM_OP"), num},               {S("AOPFO_OPERACAO"), S(o.oper)},
                                 {S("AOPFO_PRIO_SCT"), S("00")},         {S("AOPFO_SUBCENTRO"), S(o.sub)},
                                 {S("AOPFO_DATA_INI"), S(o.data)},       {S("AOPFO_HORA_INI"), QString(S(o.hora) + S("000000"))},
                                 {S("AOPFO_PREPARACAO"), o.prep},        {S("AOPFO_EXECUCAO"), o.exec},
                                 {S("AOPFO_LOT_PRODUCAO"), o.lote}});
}

// An event of an order for an item under a parent event.
void Evento(BancoTeste& t, const char* evento, const char* op, const char* item, const char* pai)
{
    t.insere(S("PLNAEVEN"), {{S("AEVEN_EMPRESA"), S("01")}, {S("AEVEN_UNIDADE"), S("UN01")}, {S("AEVEN_NUM_EVENTO"), S(evento)},
                             {S("AEVEN_COD_ITEM"), S(item)}, {S("AEVEN_P_SUPERIOR"), S(pai)}});
    t.insere(S("PLNAEVOR"), {{S("AEVOR_EMPRESA"), S("01")}, {S("AEVOR_UNIDADE"), S("UN01")}, {S("AEVOR_NUM_EVENTO"), S(evento)},
                             {S("AEVOR_TIPO_ORDEM"), S("OP")}, {S("AEVOR_ORDEM_N"), S(op).rightJustified(10, QLatin1Char('0'))}});
}

void Geracao(BancoTeste& t, const char* origem, const char* op)
{
    t.insere(S("GERAOPMPS"), {{S("CODIGOEMP"), S("01")}, {S("CODIGOUNIDADE"), S("UN01")},
                              {S("OPORIGEM"), S(origem).rightJustified(10, QLatin1Char('0'))},
                              {S("OP"), S(op).rightJustified(10, QLatin1Char('0'))}});
}

const char* N = "00000000";

// Order 4 (assembly M1) is the parent of order 1 (P1) through its event; order 1's event has two
// child events of order 2 (C1, a lot of 0) and one of order 3 (C2), and order 1's generation run
// made order 3 too. Order 1 has an operation on CORTE after mid-January and one on SOLDA; an
// event of order 1 for another product leads to order 5, which no plan lists.
void Planta(BancoTeste& t)
{
    PlantaSfc p(t);
    p.subcentro(S("CORTE"), S("Corte a laser"));
    p.subcentro(S("SOLDA"), S("Solda MIG"));
    p.item(S("P1"), S("Peça um"));
    p.item(S("C1"), S("Componente um"));
    p.item(S("C2"), S("Componente dois"));
    p.item(S("M1"), S("Montagem"));
    Ordem(t, "1", "P1", 10, N, N, "20260105", "0800", "20260110",
          {{"CORTE", "0010", "20260105", "0800", 1, 2, 5}, {"CORTE", "0020", "20260120", "0900", 1, 1, 5},
           {"SOLDA", "0030", "20260106", "1000", 0.5, 1, 10}});
    Ordem(t, "2", "C1", 20, "20260102", N, "20260103", "0700", "20260104", {{"SOLDA", "0010", "20260103", "0700", 2, 1, 0}});
    Ordem(t, "3", "C2", 5, "20260101", "20260103", "20260102", "0600", "20260103", {{"CORTE", "0010", "20260102", "0600", 1, 1, 1}});
    Ordem(t, "4", "M1", 1, N, N, "20260112", "1300", "20260120", {{"CORTE", "0010", "20260112", "1300", 0, 3, 1}});
    Ordem(t, "5", "C1", 1, N, N, "20260201", "0800", "20260205", {{"SOLDA", "0010", "20260201", "0800", 1, 1, 1}});
    Evento(t, "E4", "4", "M1", "0000000000");
    Evento(t, "E1", "1", "P1", "E4");
    Evento(t, "E2A", "2", "C1", "E1");
    Evento(t, "E2B", "2", "C1", "E1");
    Evento(t, "E3", "3", "C2", "E1");
    Evento(t, "E1X", "1", "XX", "0000000000");
    Evento(t, "E5", "5", "C1", "E1X");
    Geracao(t, "1", "1");
    Geracao(t, "1", "3");
}

// CORTE's shifts for the plan by shift: capacity rows on January's working days and machine
// M1 working shift 1 on them. A day takes the version of the shift table whose end of validity
// is the latest not after the day: from 04/01 the whole shift 07:00-15:00, from 12/01 two
// windows (06:00-10:00, 10:30-14:00); no version has ended by 02/01 (and the one ending 31/12
// is never in force in January). SOLDA has no machine: no windows.
void Turnos(BancoTeste& t)
{
    PlantaSfc p(t);
    p.calendario(QDate(2026, 1, 1), QDate(2026, 1, 31));
    t.bd().executa(S("INSERT INTO CPRACCMO (ACCMO_TABELA, ACCMO_RECURSO, ACCMO_DATA, ACCMO_TEMPO_CAPAC, ACCMO_TEMPO_OP) "
                     "SELECT 'SBCT', 'CORTE', ACALE_DATA, 8, 0 FROM CPRACALE WHERE ACALE_SEQ_PROD <> '000'"));
    p.turno1(S("M1"), S("CORTE"), QDate(2026, 1, 1), QDate(2026, 1, 31));
    struct J { int hi, mi, hf, mf; const char *de, *versao; };
    for (const J& j : {J{7, 0, 15, 0, "20251201", "20260104"}, J{6, 0, 10, 0, "20260105", "20260112"},
                       J{10, 30, 14, 0, "20260105", "20260112"}})
        t.insere(S("CPRACPCA"), {{S("ACPCA_NUM_TURNO"), 1},           {S("ACPCA_ESPEC"), S("TRAB")},
                                 {S("ACPCA_HORA_INICIAL"), j.hi},     {S("ACPCA_MINU_INICIAL"), j.mi},
                                 {S("ACPCA_HORA_FINAL"), j.hf},       {S("ACPCA_MINU_FINAL"), j.mf},
                                 {S("ACPCA_DATA_INICIAL"), S(j.de)},  {S("ACPCA_DATA_FINAL"), S(j.versao)}});
}

FiltroPlano Filtro(OpcaoData o, const char* ini, const char* fim)
{
    return FiltroDeTodos(o, S(ini), S(fim));
}

// The grid rows (cells joined by "|") and the totals rows of a plan.
QStringList Linhas(BancoTeste& t, const FiltroPlano& f, SentidoExplosao s, QStringList* totais = nullptr)
{
    Contexto& c = t.ctx();
    QStringList r;
    MontaExplosao m(ModEspMPS::FatorPlanejamento(c), LeRelacionadas(c, SqlRelacionadasExplosao(c, f, s)),
                    [&](const LinhaPlano& l) { r << l.celulas.join(QLatin1Char('|')); });
    for (auto rs = t.bd().consulta(SqlPlanoExplodido(c, f)); !rs.eof(); rs.proximo())
        m.registro(LeRegistroPlano(c, rs));
    m.fim();
    if (totais)
        for (const QStringList& l : m.linhasTotais(f.status))
            *totais << l.join(QLatin1Char('|'));
    return r;
}

// A window's query from 01/01 to 15/01 with every status: rows without a message.
void ConsultaPrimeiraQuinzena(FormPlano& x)
{
    DefineDigitosData(x.txtDataInicial(), S("01012026"));
    DefineDigitosData(x.txtDataFinal(), S("15012026"));
    x.chkTipoRec(2)->setChecked(true);
    MensagensGravadas msgs;
    x.cmdConsultar_Click();
    x.aguardaLeitura();
    EXPECT_TRUE(msgs.textos().isEmpty());
    EXPECT_TRUE(x.cmdImprimir()->isEnabled());
    EXPECT_EQ(x.grdconsulta()->colunasFixas(), 3);
}

// Nothing in the range: "Sem movimento", the zero totals, nothing to print.
void ConfereSemMovimento(FormPlano& x)
{
    x.txtSubCentroInicial()->setText(S("PINTURA"));
    x.txtSubCentroFinal()->setText(S("PINTURA"));
    x.cmdConsultar_Click();
    x.aguardaLeitura();
    EXPECT_EQ(x.grdconsulta()->texto(1, 0), S("Sem movimento"));
    EXPECT_EQ(x.grdConsultaT()->texto(x.grdConsultaT()->linhas() - 1, 0), S("Total Geral"));
    EXPECT_FALSE(x.cmdImprimir()->isEnabled());
}

} // namespace

TEST(PlanoExplodido, OrdensRelacionadasUmaVezPorCaminhoETotaisSemElas)
{
    BancoTeste t;
    Planta(t);
    QStringList totais;
    // "Início": only the operations starting in the period (order 1's second CORTE operation
    // is out); the related orders' time sums all their operations, order 2's once although two
    // events lead to it (a lot of 0: setup only), order 3 twice (event and run).
    const QStringList linhas = Linhas(t, Filtro(OpcaoData::Inicio, "20260101", "20260115"), SentidoExplosao::Explodido, &totais);
    const QStringList esperado = {
        S("CORTE|0000000003|EN|C2|Componente dois|5,00|02/01/2026|06:00|03/01/2026|6,00"),
        S("|||||||||"),
        S("CORTE|0000000001|AB|P1|Peça um|10,00|05/01/2026|08:00|10/01/2026|5,00"),
        S("|0000000003|EN|C2|Componente dois|5,00|02/01/2026|06:00|03/01/2026|6,00"),
        S("|0000000003|EN|C2|Componente dois|5,00|02/01/2026|06:00|03/01/2026|6,00"),
        S("|0000000002|PR|C1|Componente um|20,00|03/01/2026|07:00|04/01/2026|2,00"),
        S("|||||||||"),
        S("CORTE|0000000004|AB|M1|Montagem|1,00|12/01/2026|13:00|20/01/2026|3,00"),
        S("|0000000001|AB|P1|Peça um|10,00|05/01/2026|08:00|10/01/2026|8,50"),
        S("|||||||||"),
        S("Tot. OPs Abertas|2||||11,00||||8,00"),
        S("Tot. OPs Encerradas|1||||5,00||||6,00"),
        S("Total no Subcentro|3||||16,00||||14,00"),
        S("|||||||||"),
        S("SOLDA|0000000002|PR|C1|Componente um|20,00|03/01/2026|07:00|04/01/2026|2,00"),
        S("|||||||||"),
        S("SOLDA|0000000001|AB|P1|Peça um|10,00|06/01/2026|10:00|10/01/2026|1,50"),
        S("|0000000003|EN|C2|Componente dois|5,00|02/01/2026|06:00|03/01/2026|6,00"),
        S("|0000000003|EN|C2|Componente dois|5,00|02/01/2026|06:00|03/01/2026|6,00"),
        S("|0000000002|PR|C1|Componente um|20,00|03/01/2026|07:00|04/01/2026|2,00"),
        S("|||||||||"),
        S("Tot. OPs Abertas|1||||10,00||||1,50"),
        S("Tot. OPs em Proc.|1||||20,00||||2,00"),
        S("Total no Subcentro|2||||30,00||||3,50"),
    };
    EXPECT_EQ(linhas.join(QLatin1Char('\n')), esperado.join(QLatin1Char('\n')));
    EXPECT_EQ(totais.join(QLatin1Char('\n')),
              QStringList({S("Tot.Geral OPs Abertas|3||||21,00||||9,50"), S("Tot.Geral OPs em Proc.|1||||20,00||||2,00"),
                           S("Tot.Geral OPs Encerradas|1||||5,00||||6,00"), S("Total Geral|5||||46,00||||17,50")})
                  .join(QLatin1Char('\n')));
}

TEST(PlanoExplodido, PeriodoPorOpcaoESentidoDasRelacionadas)
{
    BancoTeste t;
    Planta(t);
    struct Caso {
        OpcaoData o;
        const char *ini, *fim;
        SentidoExplosao s;
        const char* sub;
        QStringList esperado; // the order rows of the subcentre: "op time" and "+op time" for related rows
    };
    const auto E = SentidoExplosao::Explodido;
    const auto I = SentidoExplosao::Implodido;
    for (const Caso& c : {
             // "Necessidade": the order as a whole, both CORTE operations of order 1 (1 + 1 + 3 x 10 / 5).
             Caso{OpcaoData::Necessidade, "20260105", "20260110", E, "CORTE", {S("1 8,00"), S("+3 6,00"), S("+3 6,00"), S("+2 2,00")}},
             // An open end: order 1's later CORTE operation joins its row; order 3 starts before.
             Caso{OpcaoData::Inicio, "20260105", "", E, "CORTE", {S("1 8,00"), S("+3 6,00"), S("+3 6,00"), S("+2 2,00"), S("4 3,00"), S("+1 8,50")}},
             // Imploded: the parents; order 3's run began with order 1 and its event's parent is
             // order 1's: twice. Order 1 made its own run: not its own parent.
             Caso{OpcaoData::Inicio, "20260101", "20260115", I, "CORTE",
                  {S("3 6,00"), S("+1 8,50"), S("+1 8,50"), S("1 5,00"), S("+4 3,00"), S("4 3,00")}},
             Caso{OpcaoData::Inicio, "20260101", "20260115", I, "SOLDA", {S("2 2,00"), S("+1 8,50"), S("1 1,50"), S("+4 3,00")}},
             // Order 5's event hangs under order 1's event for another product: order 1 is its
             // parent, while order 1's exploded plan lists only the children of its own product.
             Caso{OpcaoData::Inicio, "20260201", "", I, "SOLDA", {S("5 2,00"), S("+1 8,50")}},
         }) {
        FiltroPlano f = Filtro(c.o, c.ini, c.fim);
        f.subcentroInicial = f.subcentroFinal = SubcentroFaixa(S(c.sub));
        QStringList ordens;
        for (const QString& l : Linhas(t, f, c.s)) {
            const QStringList x = l.split(QLatin1Char('|'));
            if (!x[2].isEmpty())
                ordens << (x[0].isEmpty() ? S("+") : QString()) + x[1].right(1) + QLatin1Char(' ') + x[9];
        }
        EXPECT_EQ(ordens.join(QLatin1Char(';')), c.esperado.join(QLatin1Char(';'))) << c.ini << "-" << c.fim << " " << c.sub;
    }
}

// The exploded and the imploded plan read in steps (a part per range of subcentres, each with
// the related orders of its orders no earlier part held, a step per record) give the rows and
// totals of the one read with the related orders of the whole plan, whichever option orders
// it: order 1, on CORTE and SOLDA, keeps its related orders under both.
TEST(PlanoExplodido, EmPassosComoNumaLeitura)
{
    BancoTeste t;
    Planta(t);
    for (const SentidoExplosao s : {SentidoExplosao::Explodido, SentidoExplosao::Implodido})
        for (const OpcaoData o : {OpcaoData::Inicio, OpcaoData::Necessidade}) {
            const FiltroPlano f = Filtro(o, "20260101", "20260131");
            QStringList totais, emPassos;
            const QStringList inteira = Linhas(t, f, s, &totais);
            LeituraPlanoExplosao l(t.ctx(), f, s, [&](const LinhaPlano& x) { emPassos << x.celulas.join(QLatin1Char('|')); });
            int passos = 1;
            while (!l.le([] { return true; }))
                ++passos;
            EXPECT_GT(passos, 2);
            EXPECT_EQ(emPassos.join(QLatin1Char('\n')), inteira.join(QLatin1Char('\n')));
            QStringList totaisEmPassos;
            for (const QStringList& x : l.plano().linhasTotais(f.status))
                totaisEmPassos << x.join(QLatin1Char('|'));
            EXPECT_EQ(totaisEmPassos, totais);
            EXPECT_GT(inteira.filter(u"Total no Subcentro"_s).size(), 1);
        }
}

// The first part ends at the plan's first subcentre holding rows, by the plan's own conditions
// (ACABAR, registered first, has no operation; only order 5, on SOLDA, starts in February; only
// order 2, on SOLDA, is needed on 04/01): its read brings rows at once, and the parts still give
// the rows of the one read. A plan holding no row has no part, and its window shows no row.
TEST(PlanoExplodido, PrimeiraParteComLinhas)
{
    BancoTeste t;
    Planta(t);
    PlantaSfc p(t);
    p.subcentro(S("ACABAR"), S("Acabamento"));
    p.subcentro(S("ZINCAR"), S("Zincagem"));
    Contexto& c = t.ctx();
    struct Caso {
        OpcaoData opcao;
        const char *ini, *fim, *primeiro;
    };
    const Caso casos[] = {
        {OpcaoData::Inicio, "20260101", "20260131", "CORTE"},
        {OpcaoData::Inicio, "20260201", "20260228", "SOLDA"},
        {OpcaoData::Necessidade, "20260104", "20260104", "SOLDA"},
        {OpcaoData::Inicio, "20260301", "20260331", nullptr},
    };
    for (const Caso& k : casos) {
        const FiltroPlano f = Filtro(k.opcao, k.ini, k.fim);
        const QVector<FiltroPlano> partes = PartesPlanoExplodido(c, f);
        QStringList emPassos;
        LeituraPlanoExplosao l(c, f, SentidoExplosao::Explodido, [&](const LinhaPlano& x) { emPassos << x.celulas.join(QLatin1Char('|')); });
        l.le([] { return false; });
        EXPECT_EQ(emPassos.join(QLatin1Char('\n')), Linhas(t, f, SentidoExplosao::Explodido).join(QLatin1Char('\n'))) << k.ini;
        if (!k.primeiro) {
            EXPECT_TRUE(partes.isEmpty()) << k.ini;
            continue;
        }
        ASSERT_FALSE(partes.isEmpty()) << k.ini;
        EXPECT_EQ(partes[0].subcentroFinal, SubcentroFaixa(S(k.primeiro))) << k.ini;
        const QVector<RegistroPlano> primeira = LePlanoExplodido(c, partes[0]);
        ASSERT_FALSE(primeira.isEmpty()) << k.ini;
        for (const RegistroPlano& r : primeira)
            EXPECT_EQ(r.subcentro, S(k.primeiro)) << k.ini;
    }
}

TEST(PlanoExplodido, JanelasGradesERelatorios)
{
    BancoTeste t;
    Planta(t);
    frmMovSFCPox x(t.ctx());
    EXPECT_TRUE(x.optData(0)->isChecked());
    ConsultaPrimeiraQuinzena(x);
    EXPECT_GOLDEN("plano_explodido_grade", TextoGrade(*x.grdconsulta()));
    EXPECT_GOLDEN("plano_explodido_totais", TextoGrade(*x.grdConsultaT()));
    EXPECT_GOLDEN("plano_explodido_relatorio", ImprimePdf(t, x));

    frmMovSFCPoi i(t.ctx());
    DefineDigitosData(i.txtDataFinal(), S("15012026"));
    i.txtSubCentroInicial()->setText(S("CORTE"));
    i.txtSubCentroFinal()->setText(S("CORTE"));
    i.cmdConsultar_Click();
    i.aguardaLeitura();
    EXPECT_GOLDEN("plano_implodido_relatorio", ImprimePdf(t, i));

    ConfereSemMovimento(i);
}

TEST(PlanoExplodido, PorTurnosGradeTotaisERelatorio)
{
    BancoTeste t;
    Planta(t);
    Turnos(t);
    // Order 3 (02/01 06:00) finds windows from 05/01 on, and starts before the first (07:00): a
    // row of zeros. Order 1 takes its setup and is made in the 07:00-15:00 window of 05/01.
    // Order 4 (12/01 13:00, 3 h a piece) makes a third of its piece in the hour left and the
    // rest in the next day's shift of two windows. SOLDA has no windows: rows of zeros.
    frmMovSFCPoT x(t.ctx());
    ConsultaPrimeiraQuinzena(x);
    EXPECT_GOLDEN("plano_turnos_grade", TextoGrade(*x.grdconsulta()));
    EXPECT_GOLDEN("plano_turnos_totais", TextoGrade(*x.grdConsultaT()));
    EXPECT_GOLDEN("plano_turnos_relatorio", ImprimePdf(t, x));

    // The plan in one statement and two for all its subcentres (their percents, their days
    // with their windows, each from its first start up to a month past the period), however
    // many orders, subcentres and days; SOLDA's walks find no day, so the rest of its days is
    // read once. A read that ends before the walks do reads the rest of every subcentre that
    // needs it in one statement too (each subcentre's days end where its own period does),
    // with the same rows.
    Contexto& c = t.ctx();
    QStringList linhas[2];
    for (const int diasAlem : {31, -10}) {
        QStringList& l = linhas[diasAlem > 0 ? 0 : 1];
        MontaTurnos m(1, {}, [&](const LinhaPlano& x) { l << x.celulas.join(QLatin1Char('|')); });
        const long long antes = t.bd().comandosEnviados();
        ConsultaPlanoTurnos(c, x.filtroConsultado(), m, diasAlem);
        EXPECT_EQ(t.bd().comandosEnviados() - antes, 1 + 2 + 1) << diasAlem;
    }
    EXPECT_GT(linhas[0].filter(u"|0,67|2,01|"_s).size(), 0);
    EXPECT_TRUE(linhas[0] == linhas[1]);

    ConfereSemMovimento(x);
}

// The plan by shift read in steps (a part per range of subcentres, each reading the related
// orders of its orders no earlier part held, a step per subcentre) gives the rows and totals of
// the one read with the related orders of the whole plan, whichever option orders it: order 1,
// on CORTE and SOLDA, shows its related orders under both.
TEST(PlanoExplodido, PorTurnosEmPassosComoNumaLeitura)
{
    BancoTeste t;
    Planta(t);
    Turnos(t);
    Contexto& c = t.ctx();
    for (const OpcaoData o : {OpcaoData::Inicio, OpcaoData::Necessidade}) {
        const FiltroPlano f = Filtro(o, "20260101", "20260131");
        QStringList inteira, emPassos;
        const auto texto = [](QStringList& l) { return [&l](const LinhaPlano& x) { l << x.celulas.join(QLatin1Char('|')); }; };
        MontaTurnos m(ModEspMPS::FatorPlanejamento(c), LeRelacionadas(c, SqlRelacionadasExplosao(c, f, SentidoExplosao::Explodido)),
                      texto(inteira));
        ConsultaPlanoTurnos(c, f, m);
        LeituraPlanoTurnos l(c, f, texto(emPassos));
        int passos = 1;
        while (!l.le([] { return true; }))
            ++passos;
        EXPECT_GT(passos, 2);
        EXPECT_EQ(emPassos.join(QLatin1Char('\n')), inteira.join(QLatin1Char('\n')));
        EXPECT_EQ(l.plano().linhasTotais(f.status), m.linhasTotais(f.status));
        EXPECT_GT(inteira.filter(u"Total no Subcentro"_s).size(), 1);
    }
}

// The capacities of several subcentres read together are, subcentre by subcentre, those read
// one at a time over its own period: its percent, its days (none outside its period, though the
// statement reads the span of all of them) with their windows, and where its read ended. SOLDA's
// machine works from 19/01 on at 80 %; a subcentre without machine or days has neither.
TEST(PlanoExplodido, CapacidadesJuntasComoUmaAUma)
{
    BancoTeste t;
    Planta(t);
    Turnos(t);
    t.bd().executa(S("INSERT INTO CPRACCMO (ACCMO_TABELA, ACCMO_RECURSO, ACCMO_DATA, ACCMO_TEMPO_CAPAC, ACCMO_TEMPO_OP) "
                     "SELECT 'SBCT', 'SOLDA', ACALE_DATA, 8, 0 FROM CPRACALE WHERE ACALE_SEQ_PROD <> '000'"));
    t.insere(S("CPRACCTR"), {{S("ACCTR_EMPRESA"), S("01")}, {S("ACCTR_UNIDADE"), S("UN01")}, {S("ACCTR_MAQUINA"), S("M2")},
                             {S("ACCTR_SUB_CENTRO"), S("SOLDA")}, {S("ACCTR_FATOR_APROV"), 80.0}});
    for (QDate d(2026, 1, 19); d <= QDate(2026, 1, 31); d = d.addDays(1))
        t.insere(S("CPRACTCT"), {{S("ACTCT_EMPRESA"), S("01")}, {S("ACTCT_UNIDADE"), S("UN01")}, {S("ACTCT_MAQUINA"), S("M2")},
                                 {S("ACTCT_DATA_INI"), d.toString(S("yyyyMMdd"))}, {S("ACTCT_DATA_FIN"), d.toString(S("yyyyMMdd"))},
                                 {S("ACTCT_NUM_TUR_01"), S("S")}});
    const auto texto = [](const CapacidadeTurnos& x) {
        QStringList r{QString::number(x.percentual), x.lidoAte};
        for (const DiaSimulacao& d : x.dias) {
            QString dia = d.data;
            for (const JanelaDia& j : d.janelas)
                dia += u" %1-%2/%3"_s.arg(j.inicio()).arg(j.fim()).arg(j.turno);
            r << dia;
        }
        return r.join(QLatin1Char('\n'));
    };
    using Periodos = QHash<QString, QPair<QString, QString>>;
    for (const Periodos& periodos : {
             Periodos{{S("CORTE"), {S("20260105"), S("20260109")}}, {S("SOLDA"), {S("20260101"), S("20260131")}}},
             Periodos{{S("CORTE"), {S("20260101"), S("20260131")}}, {S("SOLDA"), {S("20260120"), S("20260121")}}},
             Periodos{{S("CORTE"), {S("20260112"), S("20260116")}}, {S("SOLDA"), {S("20260126"), QString()}},
                      {S("PINTURA"), {S("20260101"), S("20260131")}}},
         }) {
        const QHash<QString, CapacidadeTurnos> juntas = CarregaCapacidadesTurnos(t.ctx(), periodos);
        EXPECT_EQ(juntas.size(), periodos.size());
        for (auto i = periodos.cbegin(); i != periodos.cend(); ++i) {
            const QString sozinha = texto(CarregaCapacidadeTurnos(t.ctx(), i.key(), i.value().first, i.value().second));
            EXPECT_EQ(texto(juntas.value(i.key())), sozinha) << i.key().toStdString() << " " << i.value().first.toStdString();
            EXPECT_EQ(sozinha.count(QLatin1Char('\n')) > 1, i.key() != S("PINTURA")) << i.key().toStdString();
        }
        // The rest of their days read together (one statement for those whose read ended before
        // their last day) is, subcentre by subcentre, the rest read alone; CORTE's days go on
        // to its last working day.
        QHash<QString, CapacidadeTurnos> restos = juntas;
        bool algumResto = false;
        for (const CapacidadeTurnos& x : juntas)
            algumResto = algumResto || !x.lidoAte.isEmpty();
        const long long antes = t.bd().comandosEnviados();
        LeRestoCapacidadesTurnos(t.ctx(), periodos.keys(), restos);
        EXPECT_EQ(t.bd().comandosEnviados() - antes, algumResto ? 1 : 0);
        for (auto i = periodos.cbegin(); i != periodos.cend(); ++i) {
            CapacidadeTurnos sozinha = juntas.value(i.key());
            LeRestoCapacidadeTurnos(t.ctx(), i.key(), sozinha);
            EXPECT_EQ(texto(restos.value(i.key())), texto(sozinha)) << i.key().toStdString() << " " << i.value().first.toStdString();
            EXPECT_TRUE(restos.value(i.key()).lidoAte.isEmpty());
        }
        EXPECT_EQ(restos.value(S("CORTE")).dias.last().data, S("20260130"));
    }
}
