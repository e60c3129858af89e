// The period and subcentre checks of the programming screen, their pick lists and the
// carry-over of unmet hours, over a calendar that numbers ISO weeks across New Year.

#include "support/Fixture.h"

#include "PlantaSfc.h"
#include "sfc/programacao/Periodo.h"
#include "sfc/programacao/Saldo.h"

#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::sfc;
using namespace qor::teste;

namespace {

const QString kSub = u"TORNO-CNC"_s;
const QString kSub2 = u"SOLDA"_s;

// Calendar from Wednesday 3 December 2025 (week 49 has five dates) to 28 February 2026;
// production stops on 24, 25 and 31 December and 1 January. Week 1 of 2026 starts on Monday
// 29 December 2025.
void Calendario(PlantaSfc& p)
{
    p.calendario(QDate(2025, 12, 3), QDate(2026, 2, 28),
                 {QDate(2025, 12, 24), QDate(2025, 12, 25), QDate(2025, 12, 31), QDate(2026, 1, 1)});
}

QStringList Linhas(BancoTeste& t, const QString& sql)
{
    QStringList r;
    for (auto rs = t.bd().consulta(sql); !rs.eof(); rs.proximo())
        r << rs.texto(u"CODIGO"_s).trimmed() + QLatin1Char('|') + rs.texto(u"NOME"_s).trimmed();
    return r;
}

QStringList Dias(const DiasPeriodo& d) { return QStringList(d.dias.begin(), d.dias.end()); }

} // namespace

TEST(PeriodoSfc, EntradasDoPeriodoESuasMensagens)
{
    using plat::Icone;
    const QString semana = u"Período inválido, informe número da semana e ano"_s;
    const QString mes = u"Período inválido, informe o mês e o ano"_s;
    const QString ano = u"Ano inválido. Verifique e corrija"_s;
    const QString mesInv = u"Mês inválido, verifique e corrija"_s;
    struct Caso {
        TipoPeriodo tipo;
        const char* texto;
        const char* periodo; // when valid
        QString aviso;
        Icone icone;
    };
    const Caso casos[] = {
        {TipoPeriodo::Semana, "012", "", semana, Icone::Nenhum},
        {TipoPeriodo::Semana, "0126", "012026", {}, Icone::Nenhum},
        {TipoPeriodo::Semana, "502025", "502025", {}, Icone::Nenhum},
        {TipoPeriodo::Semana, "50/2025", "502025", {}, Icone::Nenhum},
        {TipoPeriodo::Semana, "5a2025", "", semana, Icone::Nenhum},
        {TipoPeriodo::Semana, "ab26", "", semana, Icone::Nenhum},
        {TipoPeriodo::Semana, "01202", "", semana, Icone::Nenhum},
        {TipoPeriodo::Semana, "010000", "", ano, Icone::Exclamacao},
        {TipoPeriodo::Mes, "", "", mes, Icone::Nenhum},
        {TipoPeriodo::Mes, "13", "", mesInv, Icone::Exclamacao},
        {TipoPeriodo::Mes, "132025", "", mesInv, Icone::Exclamacao},
        {TipoPeriodo::Mes, "002025", "", mesInv, Icone::Exclamacao},
        {TipoPeriodo::Mes, "ab2025", "", mesInv, Icone::Exclamacao},
        {TipoPeriodo::Mes, "1225", "122025", {}, Icone::Nenhum},
        {TipoPeriodo::Mes, "12/2025", "122025", {}, Icone::Nenhum},
        {TipoPeriodo::Mes, "12ab25", "", mes, Icone::Nenhum},
        {TipoPeriodo::Mes, "120000", "", mes, Icone::Nenhum},
    };
    for (const Caso& k : casos) {
        const PeriodoLido r = LePeriodo(k.tipo, QString::fromUtf8(k.texto));
        EXPECT_EQ(r.aviso.texto, k.aviso) << k.texto;
        EXPECT_EQ(r.aviso.icone, k.icone) << k.texto;
        if (k.aviso.isEmpty()) {
            EXPECT_EQ(r.periodo, QString::fromLatin1(k.periodo)) << k.texto;
        }
    }
}

TEST(PeriodoSfc, DiasDaSemanaEDoMesPeloCalendario)
{
    BancoTeste t;
    PlantaSfc p(t);
    Calendario(p);
    p.subcentro(kSub, u"Tornos CNC"_s, QDate(2025, 12, 3), QDate(2026, 2, 28));
    Contexto& c = t.ctx();
    const QDate longe(2030, 1, 1);

    // Week 49 has five dates in the calendar: the empty slots repeat the last one.
    PeriodoValidado v = ValidaPeriodo(c, TipoPeriodo::Semana, u"4925"_s, kSub, true, longe);
    ASSERT_TRUE(v.valido());
    EXPECT_EQ(v.periodo, u"492025"_s);
    EXPECT_EQ(Dias(v.dias).join(QLatin1Char(' ')),
              u"20251203 20251204 20251205 20251206 20251207 20251207 20251207"_s);
    EXPECT_FALSE(v.dias.matrizInvalida);

    // Week 1 of 2026 begins in December.
    v = ValidaPeriodo(c, TipoPeriodo::Semana, u"012026"_s, kSub, true, longe);
    EXPECT_EQ(v.dias.inicio(), u"20251229"_s);
    EXPECT_EQ(v.dias.fim(), u"20260104"_s);

    // A month is its calendar dates, also those the calendar files under next year's week 1.
    v = ValidaPeriodo(c, TipoPeriodo::Mes, u"12/2025"_s, kSub, true, longe);
    ASSERT_TRUE(v.valido());
    EXPECT_EQ(Dias(v.dias).join(QLatin1Char(' ')), u"20251203      20251231"_s);

    // Weeks 00 and 54 and a month without calendar are no periods.
    for (const char* s : {"002026", "542025"}) {
        v = ValidaPeriodo(c, TipoPeriodo::Semana, QString::fromLatin1(s), kSub, true, longe);
        EXPECT_EQ(v.aviso.texto, u"Período inválido, informe número da semana e ano"_s) << s;
    }
    v = ValidaPeriodo(c, TipoPeriodo::Mes, u"062026"_s, kSub, true, longe);
    EXPECT_EQ(v.aviso.texto, u"Período inválido, informe o mês e o ano"_s);

    // "Período Integral" off: the current period starts today, any other keeps its days.
    v = ValidaPeriodo(c, TipoPeriodo::Semana, u"022026"_s, kSub, false, QDate(2026, 1, 7));
    EXPECT_EQ(v.dias.inicio(), u"20260107"_s);
    EXPECT_EQ(v.dias.fim(), u"20260111"_s);
    v = ValidaPeriodo(c, TipoPeriodo::Mes, u"012026"_s, kSub, false, QDate(2026, 1, 31));
    EXPECT_EQ(v.dias.inicio(), u"20260131"_s);
    v = ValidaPeriodo(c, TipoPeriodo::Semana, u"032026"_s, kSub, false, QDate(2026, 1, 7));
    EXPECT_EQ(v.dias.inicio(), u"20260112"_s);
}

TEST(PeriodoSfc, DiaProdutivoSemLinhaDeCapacidadeInvalidaAMatriz)
{
    BancoTeste t;
    PlantaSfc p(t);
    Calendario(p);
    // Capacity rows on the productive days of week 2 but Friday 9 January.
    p.subcentro(kSub, u"Tornos CNC"_s, QDate(2026, 1, 5), QDate(2026, 1, 8));
    const QDate longe(2030, 1, 1);
    EXPECT_TRUE(ValidaPeriodo(t.ctx(), TipoPeriodo::Semana, u"022026"_s, kSub, true, longe).dias.matrizInvalida);
    // Saturday and Sunday (not productive) are not looked up.
    t.insere(u"CPRACCMO"_s, {{u"ACCMO_TABELA"_s, u"SBCT"_s},
                                          {u"ACCMO_RECURSO"_s, kSub},
                                          {u"ACCMO_DATA"_s, u"20260109"_s}});
    const PeriodoValidado v = ValidaPeriodo(t.ctx(), TipoPeriodo::Semana, u"022026"_s, kSub, true, longe);
    EXPECT_TRUE(v.valido());
    EXPECT_FALSE(v.dias.matrizInvalida);
    // Another subcentre has no rows at all.
    EXPECT_TRUE(ValidaPeriodo(t.ctx(), TipoPeriodo::Semana, u"022026"_s, kSub2, true, longe).dias.matrizInvalida);
}

TEST(PeriodoSfc, SubcentroComOperacoesSequenciadasEListas)
{
    BancoTeste t;
    PlantaSfc p(t);
    Calendario(p);
    p.subcentro(kSub, u"Tornos CNC"_s);
    p.subcentro(kSub2, u"Solda MIG"_s);
    p.subcentro(u"PINTURA"_s, u"Pintura"_s);
    p.sequencia(kSub, u"EIXO-01"_s, u"001"_s);
    p.sequencia(kSub2, u"EIXO-01"_s, u"001"_s);
    // Open order in week 1 of 2026 (29 December 2025).
    p.ordem({u"0000000001"_s, u"EIXO-01"_s});
    p.operacao(u"0000000001"_s, u"0010"_s, kSub, u"20251229"_s);
    // Week 50: an item outside the sequence, a terminated order, an order made in full.
    p.ordem({u"0000000002"_s, u"FLANGE-9"_s});
    p.operacao(u"0000000002"_s, u"0010"_s, kSub, u"20251210"_s);
    PlantaSfc::Ordem terminada{u"0000000003"_s, u"EIXO-01"_s};
    terminada.terminada = u"20251201"_s;
    p.ordem(terminada);
    p.operacao(u"0000000003"_s, u"0010"_s, kSub, u"20251210"_s);
    PlantaSfc::Ordem feita{u"0000000004"_s, u"EIXO-01"_s};
    feita.fabricado = 10;
    p.ordem(feita);
    p.operacao(u"0000000004"_s, u"0010"_s, kSub, u"20251211"_s);
    // An effectivated (in production) order on the second subcentre in week 50.
    PlantaSfc::Ordem efetivada{u"0000000005"_s, u"EIXO-01"_s};
    efetivada.efetivada = u"20251205"_s;
    p.ordem(efetivada);
    p.operacao(u"0000000005"_s, u"0020"_s, kSub2, u"20251212"_s);

    Contexto& c = t.ctx();
    const QDate longe(2030, 1, 1);
    auto dias = [&](TipoPeriodo tipo, const char* periodo) {
        return CarregaDiasPeriodo(c, tipo, QString::fromLatin1(periodo), kSub, true, longe);
    };
    EXPECT_FALSE(SubcentroTemOperacoes(c, kSub, dias(TipoPeriodo::Semana, "502025"), false));
    EXPECT_TRUE(SubcentroTemOperacoes(c, kSub, dias(TipoPeriodo::Semana, "012026"), false));
    EXPECT_TRUE(SubcentroTemOperacoes(c, kSub, dias(TipoPeriodo::Mes, "122025"), false)) << "29 December is December's";
    EXPECT_FALSE(SubcentroTemOperacoes(c, kSub2, dias(TipoPeriodo::Semana, "502025"), false));
    EXPECT_TRUE(SubcentroTemOperacoes(c, kSub2, dias(TipoPeriodo::Semana, "502025"), true));
    EXPECT_FALSE(SubcentroTemOperacoes(c, u"NAO-EXISTE"_s, dias(TipoPeriodo::Mes, "122025"), true));
    EXPECT_FALSE(SubcentroTemOperacoes(c, u"PINTURA"_s, dias(TipoPeriodo::Mes, "122025"), true));

    // F2 on the subcentre: those with programmable operations over the days.
    EXPECT_EQ(Linhas(t, SqlListaSubcentros(c, dias(TipoPeriodo::Mes, "122025"), false)),
              QStringList{u"TORNO-CNC|Tornos CNC"_s});
    EXPECT_EQ(Linhas(t, SqlListaSubcentros(c, dias(TipoPeriodo::Mes, "122025"), true)),
              (QStringList{u"SOLDA|Solda MIG"_s, u"TORNO-CNC|Tornos CNC"_s}));

    // F2 on the period: the periods of the year with operations of open orders, codes
    // descending; a month takes the date's own year, a week the week's.
    EXPECT_EQ(Linhas(t, SqlListaPeriodos(c, TipoPeriodo::Semana, false, 2025)),
              (QStringList{u"502025|2025"_s, u"012026|2026"_s}));
    EXPECT_EQ(Linhas(t, SqlListaPeriodos(c, TipoPeriodo::Mes, true, 2025)), QStringList{u"122025|2025"_s});
    EXPECT_TRUE(Linhas(t, SqlListaPeriodos(c, TipoPeriodo::Mes, true, 2026)).isEmpty());
    // Each day's operations are found by their start date, never by probing every open order's
    // key on each day, whether the tables have statistics or not.
    if (!EmPostgreSql()) {
        for (const bool estatisticas : {false, true}) {
            SCOPED_TRACE(estatisticas ? "with statistics" : "without statistics");
            if (estatisticas) {
                // The statistics of a large plant: 50 start dates over 200,000 operations, four
                // operations an order, 50,000 orders of which most are open.
                t.bd().executa(u"ANALYZE"_s);
                t.bd().executa(u"DELETE FROM sqlite_stat1 WHERE tbl IN ('CPRAOPFO', 'CPRAOPSF')"_s);
                t.bd().executa(u"INSERT INTO sqlite_stat1 (tbl, idx, stat) VALUES ('CPRAOPFO', 'CPRAOPFO_INI', '197188 197188 197188 3652 17 1'),"
                    " ('CPRAOPFO', 'CPRAOPFO_SBCT_OP', '197188 197188 197188 658 17 1'),"
                    " ('CPRAOPFO', 'sqlite_autoindex_CPRAOPFO_1', '197188 197188 197188 4 1 1'),"
                    " ('CPRAOPSF', 'CPRAOPSF_SITUACAO', '51497 51497 51497 2060 2060 644 1 1 1'),"
                    " ('CPRAOPSF', 'sqlite_autoindex_CPRAOPSF_1', '51497 51497 51497 1')"_s);
                t.bd().executa(u"ANALYZE sqlite_schema"_s);
            }
            QStringList passos;
            for (auto plano = t.bd().consulta(u"EXPLAIN QUERY PLAN "_s + SqlListaPeriodos(c, TipoPeriodo::Mes, true, 2025));
                 !plano.eof(); plano.proximo())
                passos << plano.texto(3);
            EXPECT_FALSE(passos.filter(QRegularExpression(u"CPRAOPFO .*AOPFO_DATA_INI=\\?"_s)).isEmpty())
                << passos.join(QLatin1Char('\n')).toStdString();
        }
    } else {
        // PostgreSQL looks each subcentre and each day up on its own, stopping at the first
        // operation, rather than joining every operation of the period and sorting them; a day's
        // operations are tested against the open orders read once into a hash table.
        struct Caso { const char* lista; QString sql; const char* passo; };
        const Caso casos[] = {
            {"subcentres", SqlListaSubcentros(c, dias(TipoPeriodo::Mes, "122025"), true), "SubPlan"},
            {"periods", SqlListaPeriodos(c, TipoPeriodo::Mes, true, 2025), "hashed SubPlan"},
        };
        for (const Caso& k : casos) {
            QStringList passos;
            for (auto plano = t.bd().consulta(u"EXPLAIN "_s + k.sql); !plano.eof(); plano.proximo())
                passos << plano.texto(0);
            const QString texto = passos.join(QLatin1Char('\n'));
            EXPECT_TRUE(texto.contains(QLatin1String(k.passo))) << k.lista << "\n" << texto.toStdString();
            EXPECT_FALSE(texto.contains(QLatin1String("Semi Join"))) << k.lista << "\n" << texto.toStdString();
        }
    }

    // F3: the balances of the subcentre, the hours in full.
    p.saldoSemana(kSub, u"502025"_s, u"20251215"_s, 1234.5);
    p.saldoSemana(kSub, u"512025"_s, u"20251222"_s, 7);
    p.saldoSemana(kSub2, u"512025"_s, u"20251222"_s, 3);
    QStringList saldos = Linhas(t, SqlListaSaldos(c, TipoPeriodo::Semana, kSub));
    saldos.sort();
    EXPECT_EQ(saldos, (QStringList{u"50/2025|1234.50"_s, u"51/2025|7.00"_s}));
    EXPECT_EQ(TituloListaSaldos(TipoPeriodo::Mes), u"Selecione um mês com saldo"_s);
}

TEST(SaldoSfc, PrimeiroDiaProdutivoDoPeriodoEDoSeguinte)
{
    BancoTeste t;
    PlantaSfc p(t);
    Calendario(p);
    Contexto& c = t.ctx();
    struct Caso { TipoPeriodo tipo; ModoDia modo; const char* periodo; const char* dia; };
    const Caso casos[] = {
        {TipoPeriodo::Semana, ModoDia::Atual, "502025", "20251208"},
        {TipoPeriodo::Semana, ModoDia::Seguinte, "502025", "20251215"},
        // After the last week of 2025 comes week 1 of 2026, which starts on 29 December.
        {TipoPeriodo::Semana, ModoDia::Seguinte, "522025", "20251229"},
        {TipoPeriodo::Semana, ModoDia::Atual, "012026", "20251229"},
        // The calendar ends in week 9 of 2026: nothing follows.
        {TipoPeriodo::Semana, ModoDia::Seguinte, "092026", ""},
        {TipoPeriodo::Mes, ModoDia::Atual, "122025", "20251203"},
        // December's 29th and 30th are December's; January starts on the 2nd.
        {TipoPeriodo::Mes, ModoDia::Seguinte, "122025", "20260102"},
        {TipoPeriodo::Mes, ModoDia::Atual, "012026", "20260102"},
        {TipoPeriodo::Mes, ModoDia::Seguinte, "022026", ""},
    };
    for (const Caso& k : casos)
        EXPECT_EQ(PrimeiroDiaProdutivo(c, k.tipo, k.modo, QString::fromLatin1(k.periodo)), QString::fromLatin1(k.dia))
            << k.periodo << " " << int(k.modo);
}

TEST(SaldoSfc, GravaSaldoNasSituacoesDoFimDaProgramacao)
{
    BancoTeste t;
    PlantaSfc p(t);
    Calendario(p);
    Contexto& c = t.ctx();
    const QString linha = u"SUBCENTRO = 'TORNO-CNC' AND SEMANASALDO = '502025'"_s;
    auto demanda = [&] {
        return t.valor(u"SELECT DEMANDA FROM SALDOSEMANASFC WHERE "_s + linha).toDouble();
    };

    // No operation to program (or "Sem movimento"): nothing to delete, nothing written.
    GravaSaldo(c, TipoPeriodo::Semana, u"502025"_s, kSub, 0, ModoSaldo::Consulta);
    EXPECT_EQ(t.conta(u"SALDOSEMANASFC"_s), 0);

    // Some hours unmet: the row is created with the next week's first productive day...
    GravaSaldo(c, TipoPeriodo::Semana, u"502025"_s, kSub, 12.504, ModoSaldo::Movimento);
    EXPECT_EQ(t.conta(u"SALDOSEMANASFC"_s, linha + u" AND DATAPRODPROX = '20251215'"_s), 1);
    EXPECT_DOUBLE_EQ(demanda(), 12.5);
    // ... and updated by the next run.
    GravaSaldo(c, TipoPeriodo::Semana, u"502025"_s, kSub, 3.25, ModoSaldo::Movimento);
    EXPECT_EQ(t.conta(u"SALDOSEMANASFC"_s), 1);
    EXPECT_DOUBLE_EQ(demanda(), 3.25);

    // Everything placed: the row goes; the run after that creates it with 0.
    GravaSaldo(c, TipoPeriodo::Semana, u"502025"_s, kSub, 0, ModoSaldo::Movimento);
    EXPECT_EQ(t.conta(u"SALDOSEMANASFC"_s), 0);
    GravaSaldo(c, TipoPeriodo::Semana, u"502025"_s, kSub, 0, ModoSaldo::Movimento);
    EXPECT_EQ(t.conta(u"SALDOSEMANASFC"_s, linha), 1);
    EXPECT_DOUBLE_EQ(demanda(), 0.0);

    // No operation any more: an existing row is deleted; other periods and subcentres stay.
    p.saldoSemana(kSub, u"512025"_s, u"20251222"_s, 4);
    p.saldoSemana(kSub2, u"502025"_s, u"20251215"_s, 4);
    GravaSaldo(c, TipoPeriodo::Semana, u"502025"_s, kSub, 0, ModoSaldo::Consulta);
    EXPECT_EQ(t.conta(u"SALDOSEMANASFC"_s, linha), 0);
    EXPECT_EQ(t.conta(u"SALDOSEMANASFC"_s), 2);

    // A row another user wrote meanwhile is updated: last write wins.
    auto outra = plat::BancoDados::abre(t.stringConexao());
    outra->executa(u"INSERT INTO SALDOSEMANASFC VALUES ('01', 'TORNO-CNC      ', '502025', '20251215', 9)"_s);
    GravaSaldo(c, TipoPeriodo::Semana, u"502025"_s, kSub, 6, ModoSaldo::Movimento);
    EXPECT_DOUBLE_EQ(demanda(), 6.0);

    // The last week of a year hands its hours to week 1 of the next; a month to the first
    // productive day after its dates.
    GravaSaldo(c, TipoPeriodo::Semana, u"522025"_s, kSub, 2, ModoSaldo::Movimento);
    EXPECT_EQ(t.valor(u"SELECT DATAPRODPROX FROM SALDOSEMANASFC WHERE SEMANASALDO = '522025'"_s).toString(),
              u"20251229"_s);
    GravaSaldo(c, TipoPeriodo::Mes, u"122025"_s, kSub, 2, ModoSaldo::Movimento);
    EXPECT_EQ(t.valor(u"SELECT DATAPRODPROX FROM SALDOMESSFC WHERE MESSALDO = '122025'"_s).toString(),
              u"20260102"_s);
    EXPECT_EQ(t.conta(u"SALDOSEMANASFC"_s, u"SEMANASALDO = '122025'"_s), 0);
}

TEST(SaldoSfc, SaldoAnteriorDoPeriodoAnteriorOuDoUltimoAntesDele)
{
    BancoTeste t;
    PlantaSfc p(t);
    Calendario(p);
    Contexto& c = t.ctx();
    auto saldo = [&](const char* semana) {
        const QString dia = PrimeiroDiaProdutivo(c, TipoPeriodo::Semana, ModoDia::Atual, QString::fromLatin1(semana));
        return LeSaldoAnterior(c, TipoPeriodo::Semana, kSub, dia);
    };
    EXPECT_EQ(saldo("512025"), 0.0);
    EXPECT_EQ(TextoSaldo(0), u"0"_s);

    // Week 50 leaves hours for week 51; week 52, programmed before 51 again, inherits them.
    GravaSaldo(c, TipoPeriodo::Semana, u"502025"_s, kSub, 1234.5, ModoSaldo::Movimento);
    EXPECT_EQ(saldo("512025"), 1234.5);
    EXPECT_EQ(saldo("522025"), 1234.5);
    EXPECT_EQ(saldo("502025"), 0.0);
    EXPECT_EQ(TextoSaldo(saldo("522025")), u"1.234,50"_s);
    // Once week 51 leaves its own, week 52 takes that one.
    GravaSaldo(c, TipoPeriodo::Semana, u"512025"_s, kSub, 8, ModoSaldo::Movimento);
    EXPECT_EQ(saldo("522025"), 8.0);
    // Another subcentre carries nothing.
    EXPECT_EQ(LeSaldoAnterior(c, TipoPeriodo::Semana, kSub2, u"20251222"_s), 0.0);

    // The last week of the calendar keeps its hours without a next productive day; they come
    // back into no programme, its own included (it still inherits week 51's).
    GravaSaldo(c, TipoPeriodo::Semana, u"092026"_s, kSub, 3, ModoSaldo::Movimento);
    EXPECT_EQ(t.valor(u"SELECT DEMANDA FROM SALDOSEMANASFC WHERE SEMANASALDO = '092026'"_s).toDouble(), 3.0);
    EXPECT_EQ(saldo("092026"), 8.0);

    // December's balance reaches January.
    GravaSaldo(c, TipoPeriodo::Mes, u"122025"_s, kSub, 5.5, ModoSaldo::Movimento);
    EXPECT_EQ(LeSaldoAnterior(c, TipoPeriodo::Mes, kSub,
                              PrimeiroDiaProdutivo(c, TipoPeriodo::Mes, ModoDia::Atual, u"012026"_s)),
              5.5);
}
