// The daily simulation's read over a small plant: the set-based read gives what the per-row
// reads give (and the simulation over them the same rows), in a few statements; the windows
// of a day with their signs for the check of a start time.

#include "support/Fixture.h"

#include "PlantaSfc.h"
#include "sfc/plano/LeituraSimulacao.h"
#include "sfc/plano/PlanoTurnos.h"

#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::sfc;
using namespace qor::teste;

namespace {

const QString kSub = u"TORNO"_s;

void Janela(BancoTeste& t, int turno, const char* espec, int hi, int mi, int hf, int mf, const char* versao)
{
    t.insere(u"CPRACPCA"_s, {{u"ACPCA_NUM_TURNO"_s, turno},
                                          {u"ACPCA_ESPEC"_s, QString::fromLatin1(espec)},
                                          {u"ACPCA_HORA_INICIAL"_s, hi},
                                          {u"ACPCA_MINU_INICIAL"_s, mi},
                                          {u"ACPCA_HORA_FINAL"_s, hf},
                                          {u"ACPCA_MINU_FINAL"_s, mf},
                                          {u"ACPCA_DATA_INICIAL"_s, QString(QString::fromLatin1(versao).left(4) + u"0101"_s)},
                                          {u"ACPCA_DATA_FINAL"_s, QString::fromLatin1(versao)}});
}

void Maquina(BancoTeste& t, const char* maquina, double fator, const QStringList& dias, const char* turno)
{
    t.insere(u"CPRACCTR"_s, {{u"ACCTR_EMPRESA"_s, u"01"_s},
                                          {u"ACCTR_UNIDADE"_s, u"UN01"_s},
                                          {u"ACCTR_MAQUINA"_s, QString::fromLatin1(maquina)},
                                          {u"ACCTR_SUB_CENTRO"_s, kSub},
                                          {u"ACCTR_FATOR_APROV"_s, fator}});
    for (const QString& d : dias)
        t.insere(u"CPRACTCT"_s, {{u"ACTCT_EMPRESA"_s, u"01"_s},
                                              {u"ACTCT_UNIDADE"_s, u"UN01"_s},
                                              {u"ACTCT_MAQUINA"_s, QString::fromLatin1(maquina)},
                                              {u"ACTCT_DATA_INI"_s, d},
                                              {u"ACTCT_DATA_FIN"_s, d},
                                              {QString::fromLatin1(turno), u"S"_s}});
}

// Week 2 of 2026 on the lathe. Shift 1 (06:00-10:00, a break, 10:30-14:00) worked by M1 from
// Monday to Friday; shift 2 (14:30-15:00 and 14:00-14:30, and the night 22:00-02:00) by M2 on
// Tuesday only; a later version of the shift table that the year 2026 must not take. Capacity
// rows Monday to Friday and on Saturday, which no machine works. Orders: X (A, Monday 08:00,
// two operations), Y (B, Monday 06:00, in process), Z (A, Tuesday, one operation after the
// final date), W (C, closed), V (D, no production sequence).
void Planta(BancoTeste& t)
{
    PlantaSfc p(t);
    p.calendario(QDate(2026, 1, 1), QDate(2026, 1, 31));
    p.subcentro(kSub, u"Tornos"_s, QDate(2026, 1, 5), QDate(2026, 1, 9));
    t.insere(u"CPRACCMO"_s, {{u"ACCMO_TABELA"_s, u"SBCT"_s},
                                          {u"ACCMO_RECURSO"_s, kSub},
                                          {u"ACCMO_DATA"_s, u"20260110"_s}});
    t.insere(u"GRLAESPC"_s, {{u"AESPC_CODIGO_ESPC"_s, u"TRAB"_s},
                                          {u"AESPC_SINAL_ESPC"_s, u"+"_s}});
    t.insere(u"GRLAESPC"_s, {{u"AESPC_CODIGO_ESPC"_s, u"REFE"_s},
                                          {u"AESPC_SINAL_ESPC"_s, u"-"_s}});
    Janela(t, 1, "TRAB", 6, 0, 10, 0, "20261231");
    Janela(t, 1, "REFE", 10, 0, 10, 30, "20261231");
    Janela(t, 1, "TRAB", 10, 30, 14, 0, "20261231");
    Janela(t, 2, "TRAB", 14, 0, 14, 30, "20261231");
    Janela(t, 2, "TRAB", 14, 30, 15, 0, "20261231");
    Janela(t, 2, "TRAB", 22, 0, 2, 0, "20261231");
    Janela(t, 1, "TRAB", 0, 0, 23, 0, "20271231");
    QStringList semana;
    for (int d = 5; d <= 9; ++d)
        semana << u"202601%1"_s.arg(d, 2, 10, QLatin1Char('0'));
    Maquina(t, "M1", 80, semana, "ACTCT_NUM_TUR_01");
    Maquina(t, "M2", 50, {u"20260106"_s}, "ACTCT_NUM_TUR_02");
    for (const char* i : {"A", "B", "C", "D"})
        p.item(QString::fromLatin1(i), u"Peça "_s + QString::fromLatin1(i));
    p.sequencia(kSub, u"A"_s, u"001"_s);
    p.sequencia(kSub, u"B"_s, u"002"_s);
    p.sequencia(kSub, u"C"_s, u"003"_s);
    struct O { const char* op; const char* item; const char* efet; const char* ter; };
    for (const O& o : {O{"0000000001", "A", "00000000", "00000000"}, O{"0000000002", "B", "20260102", "00000000"},
                       O{"0000000003", "A", "00000000", "00000000"}, O{"0000000004", "C", "20260102", "20260103"},
                       O{"0000000005", "D", "00000000", "00000000"}}) {
        PlantaSfc::Ordem ordem(QString::fromLatin1(o.op), QString::fromLatin1(o.item));
        ordem.fabricar = 12;
        ordem.efetivada = QString::fromLatin1(o.efet);
        ordem.terminada = QString::fromLatin1(o.ter);
        p.ordem(ordem);
    }
    p.operacao(u"0000000001"_s, u"0010"_s, kSub, u"20260105"_s, u"0800000000"_s, 0.5, 0.25, 4);
    p.operacao(u"0000000001"_s, u"0020"_s, kSub, u"20260105"_s, u"0900000000"_s, 0.25, 0.5, 2);
    p.operacao(u"0000000002"_s, u"0010"_s, kSub, u"20260105"_s, u"0600000000"_s, 1, 0.5, 6);
    p.operacao(u"0000000003"_s, u"0010"_s, kSub, u"20260106"_s, u"0600000000"_s, 1, 1, 3);
    p.operacao(u"0000000003"_s, u"0020"_s, kSub, u"20260112"_s, u"0600000000"_s, 9, 9, 1);
    p.operacao(u"0000000004"_s, u"0010"_s, kSub, u"20260105"_s, u"0700000000"_s, 1, 1, 1);
    p.operacao(u"0000000005"_s, u"0010"_s, kSub, u"20260105"_s, u"0700000000"_s, 1, 1, 1);
    t.bd().executa(u"UPDATE CPRAOPFO SET AOPFO_QUALIFICACAO = 'Q5' WHERE AOPFO_OPERACAO = '0020'"_s);
    // Setups: B first, A after B; no pair for A after A.
    struct S { const char* produto; const char* anterior; double prep; const char* qual; };
    for (const S& s : {S{"B", "", 0.75, "QB"}, S{"A", "B", 0.5, "QA"}, S{"C", "A", 2, "QC"}})
        t.insere(u"SeqEntreProduto"_s, {{u"CodigoEmp"_s, u"01"_s},
                                                     {u"Subcentro"_s, kSub},
                                                     {u"Produto"_s, QString::fromLatin1(s.produto)},
                                                     {u"ProdutoAnt"_s, QString::fromLatin1(s.anterior)},
                                                     {u"Preparacao"_s, s.prep},
                                                     {u"Qualificacao"_s, QString::fromLatin1(s.qual)}});
}

QString Janelas(const QVector<JanelaDia>& js)
{
    QStringList r;
    for (const JanelaDia& j : js)
        r << HoraMinutos(j.inicio()) + QLatin1Char('-') + HoraMinutos(j.fim()) + j.sinal;
    return r.join(QLatin1Char(' '));
}

// The read without its setup pairs (the per-row read keeps only those it looked up).
QString Texto(const EntradaSimulacao& e)
{
    QStringList r{QString::number(e.utilizacao), QString::number(e.fator)};
    for (const DiaSimulacao& d : e.dias)
        r << d.data + QLatin1Char(' ') + Janelas(d.janelas);
    for (const OrdemSimulacao& o : e.ordens)
        r << QStringList{o.op, o.item, o.revisao, o.descricao, QString::number(o.quantidade), o.dataInicio, o.horaInicio,
                         QString::number(o.temOperacoes), QString::number(o.preparo), QString::number(o.lotes),
                         QString::number(o.execucao), QString::number(o.operacoes), o.qualificacao}
                 .join(QLatin1Char('|'));
    return r.join(QLatin1Char('\n'));
}

QString Texto(const QVector<LinhaSimulacao>& ls)
{
    QStringList r;
    for (const LinhaSimulacao& l : ls)
        r << QStringList{l.continuacao ? u"+"_s : l.op, l.data, l.hora, QString::number(l.horas, 'f', 4),
                         QString::number(l.sequencia), QString::number(l.preparoGravado), l.qualificacao,
                         QString::number(l.loteMedio), l.dataOrdem + l.horaOrdem}
                 .join(QLatin1Char('|'));
    return r.join(QLatin1Char('\n'));
}

} // namespace

TEST(LeituraSimulacao, ConjuntoIgualAoLidoPorLinha)
{
    BancoTeste t;
    Planta(t);
    ParametrosSimulacao p;
    p.subcentro = kSub;
    p.dataInicial = u"20260105"_s;
    p.dataFinal = u"20260110"_s;
    struct Caso {
        StatusOP status;
        const char* ordens;
    };
    for (const Caso& caso : {Caso{{true, true, false}, "0000000002 0000000001 0000000003"},
                             Caso{{false, false, true}, "0000000004"},
                             Caso{{true, true, true}, "0000000002 0000000004 0000000001 0000000003"}}) {
        p.status = caso.status;
        const long long antes = t.bd().comandosEnviados();
        const EntradaSimulacao a = CarregaSimulacao(t.ctx(), p, 2);
        const long long conjunto = t.bd().comandosEnviados() - antes;
        const EntradaSimulacao b = CarregaSimulacao(t.ctx(), p, 2, ModoLeitura::PorLinha);
        EXPECT_EQ(conjunto, 5); // percent, days, windows, orders with their sums, setups
        EXPECT_EQ(Texto(a), Texto(b));
        EXPECT_EQ(Texto(SimulaCapacidadeDiaria(a)), Texto(SimulaCapacidadeDiaria(b)));
        QStringList ordens;
        for (const OrdemSimulacao& o : a.ordens)
            ordens << o.op;
        EXPECT_EQ(ordens.join(QLatin1Char(' ')), QString::fromLatin1(caso.ordens));
    }
    p.status = {true, true, false};
    const EntradaSimulacao e = CarregaSimulacao(t.ctx(), p, 2);
    // The first machine's percent; the days with their working windows in the simulation's
    // order (later minute first within an hour, the night shift ending the next day).
    EXPECT_DOUBLE_EQ(e.utilizacao, 0.8);
    EXPECT_EQ(Texto(e).section(QLatin1Char('\n'), 2, 7),
              u"20260105 06:00-10:00+ 10:30-14:00+\n"
                             "20260106 06:00-10:00+ 10:30-14:00+ 14:30-15:00+ 14:00-14:30+ 22:00-02:00+\n"
                             "20260107 06:00-10:00+ 10:30-14:00+\n"
                             "20260108 06:00-10:00+ 10:30-14:00+\n"
                             "20260109 06:00-10:00+ 10:30-14:00+\n"
                             "20260110 "_s);
    // Sums of the operations in the period: X's two, Z's first only.
    EXPECT_EQ(Texto(e).section(QLatin1Char('\n'), 8),
              u"0000000002|B|01|Peça B|12|20260105|0600|1|1|6|0.5|1|\n"
                             "0000000001|A|01|Peça A|12|20260105|0800|1|0.75|6|0.75|2|Q5\n"
                             "0000000003|A|01|Peça A|12|20260106|0600|1|1|3|1|1|"_s);
    // Y's setup from the pair (B, ''), X's from (A, B), Z's from its operations (no pair A, A).
    const auto ls = SimulaCapacidadeDiaria(e);
    QStringList setups;
    for (const LinhaSimulacao& l : ls)
        if (!l.continuacao)
            setups << l.op.right(1) + QLatin1Char(' ') + l.qualificacao + QLatin1Char(' ') + QString::number(l.preparoGravado);
    EXPECT_EQ(setups, (QStringList{u"2 QB 0.75"_s, u"1 QA 0.5"_s, u"3  1"_s}));

    // No capacity day: the days read ends the work.
    p.dataInicial = p.dataFinal = u"20260111"_s;
    const long long antes = t.bd().comandosEnviados();
    EXPECT_TRUE(CarregaSimulacao(t.ctx(), p, 1).ordens.isEmpty());
    EXPECT_EQ(t.bd().comandosEnviados() - antes, 2);
}

// Many subcentres read together give each what its own read gives: the orders of all of them
// from one statement, each order on its subcentre only, from that subcentre's own start; a
// subcentre named twice (other starts) and one with no capacity day in the period.
TEST(LeituraSimulacao, VariosSubcentrosComoCadaUmLido)
{
    BancoTeste t;
    Planta(t);
    // The mill: capacity from Monday to Friday, X's and Z's second operations there, A sequenced.
    PlantaSfc p(t);
    p.subcentro(u"FRESA"_s, u"Fresas"_s, QDate(2026, 1, 5), QDate(2026, 1, 9));
    p.sequencia(u"FRESA"_s, u"A"_s, u"001"_s);
    p.operacao(u"0000000001"_s, u"0030"_s, u"FRESA"_s, u"20260107"_s,
               u"1000000000"_s, 2, 1, 4);
    p.operacao(u"0000000003"_s, u"0030"_s, u"FRESA"_s, u"20260108"_s,
               u"0700000000"_s, 1, 2, 3);
    t.insere(u"SeqEntreProduto"_s, {{u"CodigoEmp"_s, u"01"_s},
                                                 {u"Subcentro"_s, u"FRESA"_s},
                                                 {u"Produto"_s, u"A"_s},
                                                 {u"ProdutoAnt"_s, u"A"_s},
                                                 {u"Preparacao"_s, 0.25},
                                                 {u"Qualificacao"_s, u"QF"_s}});
    QVector<ParametrosSimulacao> ps;
    for (const auto& [sub, ini] : {std::pair{kSub, "20260105"}, std::pair{u"FRESA"_s, "20260105"},
                                   std::pair{kSub, "20260106"}, std::pair{u"NADA"_s, "20260105"},
                                   std::pair{u"FRESA"_s, "20260108"}}) {
        ParametrosSimulacao x;
        x.subcentro = sub;
        x.dataInicial = QString::fromLatin1(ini);
        x.dataFinal = u"20260110"_s;
        x.status = {true, true, false};
        ps << x;
    }
    const QVector<EntradaSimulacao> todas = CarregaSimulacoes(t.ctx(), ps, 2);
    ASSERT_EQ(todas.size(), ps.size());
    for (qsizetype i = 0; i < ps.size(); ++i) {
        const EntradaSimulacao um = CarregaSimulacao(t.ctx(), ps[i], 2);
        EXPECT_EQ(Texto(todas[i]), Texto(um)) << i;
        auto pares = [](const EntradaSimulacao& e) {
            auto k = e.setups.keys();
            std::sort(k.begin(), k.end());
            return k;
        };
        EXPECT_EQ(pares(todas[i]), pares(um)) << i;
        EXPECT_EQ(Texto(SimulaCapacidadeDiaria(todas[i])), Texto(SimulaCapacidadeDiaria(um))) << i;
    }
    EXPECT_EQ(todas[1].ordens.size(), 2);
    EXPECT_EQ(todas[4].ordens.size(), 1);
    EXPECT_TRUE(todas[3].ordens.isEmpty());
}

TEST(LeituraSimulacao, JanelasDoDiaComSinais)
{
    BancoTeste t;
    Planta(t);
    // Every sign, by start hour and minute; shift 2 only where M2 works it.
    EXPECT_EQ(Janelas(JanelasDoDia(t.ctx(), kSub, u"20260106"_s, 2026)),
              u"06:00-10:00+ 10:00-10:30- 10:30-14:00+ 14:00-14:30+ 14:30-15:00+ 22:00-02:00+"_s);
    EXPECT_EQ(Janelas(JanelasDoDia(t.ctx(), kSub, u"20260107"_s, 2026)),
              u"06:00-10:00+ 10:00-10:30- 10:30-14:00+"_s);
    // The year picks the version; a day no machine works has none.
    EXPECT_EQ(Janelas(JanelasDoDia(t.ctx(), kSub, u"20260107"_s, 2027)), u"00:00-23:00+"_s);
    EXPECT_EQ(Janelas(JanelasDoDia(t.ctx(), kSub, u"20260110"_s, 2026)), QString());
}

TEST(LeituraSimulacao, JanelasDoPeriodoComoDiaADia)
{
    BancoTeste t;
    Planta(t);
    // Every day of the period as JanelasDoDia gives it, in one statement, for either version;
    // the days no machine works are absent, the days outside the period too.
    for (int ano : {2026, 2027}) {
        const long long antes = t.bd().comandosEnviados();
        const auto periodo = JanelasDoPeriodo(t.ctx(), kSub, u"20260106"_s, u"20260110"_s, ano);
        EXPECT_EQ(t.bd().comandosEnviados() - antes, 1);
        QStringList dias = periodo.keys();
        dias.sort();
        EXPECT_EQ(dias.join(QLatin1Char(' ')), u"20260106 20260107 20260108 20260109"_s);
        for (const QString& d : dias)
            EXPECT_EQ(Janelas(periodo.value(d)), Janelas(JanelasDoDia(t.ctx(), kSub, d, ano))) << d.toStdString() << ' ' << ano;
    }
}

// Which machine rows give a day its shifts, and which version of the shift table a day takes.
// A row counts for the days from its end to its start when it starts by the last day read: M3's
// row from Thursday back to Tuesday gives shift 2 to Thursday, and to Wednesday only when the
// read goes on to Thursday (not to Wednesday read alone); its row that starts on Monday and ends
// on Thursday gives no day anything. By the year's version (the screens' windows, every sign) and by each day's own
// version (the plan by shift: working windows, the version ending on Tuesday until Wednesday, the
// one ending on Thursday from then on; Monday has none yet), one subcentre read alone or beside
// another in the same statement.
TEST(LeituraSimulacao, JanelasPelasLinhasDasMaquinasEPelaVersaoDoDia)
{
    BancoTeste t;
    Planta(t);
    t.insere(u"CPRACCTR"_s, {{u"ACCTR_EMPRESA"_s, u"01"_s},
                                          {u"ACCTR_UNIDADE"_s, u"UN01"_s},
                                          {u"ACCTR_MAQUINA"_s, u"M3"_s},
                                          {u"ACCTR_SUB_CENTRO"_s, kSub},
                                          {u"ACCTR_FATOR_APROV"_s, 90.0}});
    for (const auto& [ini, fim] : {std::pair{"20260108", "20260106"}, std::pair{"20260105", "20260108"}})
        t.insere(u"CPRACTCT"_s, {{u"ACTCT_EMPRESA"_s, u"01"_s},
                                              {u"ACTCT_UNIDADE"_s, u"UN01"_s},
                                              {u"ACTCT_MAQUINA"_s, u"M3"_s},
                                              {u"ACTCT_DATA_INI"_s, QString::fromLatin1(ini)},
                                              {u"ACTCT_DATA_FIN"_s, QString::fromLatin1(fim)},
                                              {u"ACTCT_NUM_TUR_02"_s, u"S"_s}});
    Janela(t, 1, "TRAB", 7, 0, 8, 0, "20260106");
    Janela(t, 1, "TRAB", 8, 0, 9, 0, "20260108");
    Janela(t, 2, "TRAB", 20, 0, 21, 0, "20260108");
    Janela(t, 2, "REFE", 21, 0, 21, 30, "20260108");

    const QString turno1 = u"06:00-10:00+ 10:00-10:30- 10:30-14:00+"_s;
    const QString turno2 = u" 14:00-14:30+ 14:30-15:00+ 22:00-02:00+"_s;
    struct Caso {
        const char* dia;
        QString doAno;      // JanelasDoDia, version of 2026
        const char* doDia;  // the plan by shift's capacity, version of the day ("" no day)
    };
    for (const Caso& k : {Caso{"20260105", turno1, ""}, Caso{"20260106", turno1 + turno2, "07:00-08:00/1"},
                          Caso{"20260107", turno1, "07:00-08:00/1"},
                          Caso{"20260108", turno1 + turno2, "08:00-09:00/1 20:00-21:00/2"},
                          Caso{"20260109", turno1, "08:00-09:00/1"}, Caso{"20260110", QString(), ""}}) {
        const QString dia = QString::fromLatin1(k.dia);
        EXPECT_EQ(Janelas(JanelasDoDia(t.ctx(), kSub, dia, 2026)).toStdString(), k.doAno.toStdString()) << k.dia;
        const auto doDia = [&](const CapacidadeTurnos& c) {
            for (const DiaSimulacao& d : c.dias) {
                if (d.data != dia)
                    continue;
                QStringList r;
                for (const JanelaDia& j : d.janelas)
                    r << HoraMinutos(j.inicio()) + QLatin1Char('-') + HoraMinutos(j.fim()) + QLatin1Char('/') +
                             QString::number(j.turno);
                return r.join(QLatin1Char(' '));
            }
            return QString();
        };
        const QHash<QString, CapacidadeTurnos> juntas = CarregaCapacidadesTurnos(
            t.ctx(), {{kSub, {u"20260105"_s, u"20260110"_s}},
                      {u"FRESA"_s, {u"20260105"_s, u"20260110"_s}}});
        EXPECT_EQ(doDia(CarregaCapacidadeTurnos(t.ctx(), kSub, u"20260105"_s, u"20260110"_s)).toStdString(),
                  k.doDia)
            << k.dia;
        EXPECT_EQ(doDia(juntas.value(kSub)).toStdString(), k.doDia) << k.dia;
    }
}
