// The capacity-row writer: hours of a machine-day, the subcentre and work-centre sums, kept
// columns of existing rows, the set-based writes agreeing with the statement-per-row writes,
// and a failure or a lock leaving the old rows as they were.

#include "Planta.h"

#include "common/capacidade/CapacidadeDiaria.h"
#include "common/base/Dialeto.h"
#include "common/base/Numeros.h"
#include "common/ocupacao/MostraDesfecho.h"
#include "platform/Db.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <vector>
#include <latch>
#include <memory>
#include <thread>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::capacidade;
using namespace qor::teste;

namespace {

Selecao SelecaoTeste() { return {"20260105", "20260106", "CT01           ", "CT02           ", QString()}; }

void MontaPlanta(BancoTeste& db)
{
    Planta p(db);
    // Monday 5 January 2026: 8 h in shifts 1 and 2, 7.7 h in shifts 3 and 4.
    p.dia("20260105", "001", {8, 8, 7.7, 7.7});
    // Tuesday: no production day although the calendar has hours.
    p.dia("20260106", "000", {8, 8});
    p.maquina("A1", "CT01", "SB01", 85.0);
    p.maquina("A2", "CT01", "SB01", 0.0);
    p.maquina("A5", "CT01", "SB01", QVariant()); // no shift row; its existing row still counts
    p.maquina("A3", "CT01", "SB02", 83.0);
    p.maquina("A4", "CT02", "SB03", 120.0);
    p.maquina("A9", "CT09", "SB09", 100.0); // outside the range
    p.turnos("A1", "20260105", "SSNNNNNNN");
    p.turnos("A1", "20260106", "SSNNNNNNN");
    p.turnos("A2", "20260105", "SSNNNNNNN");
    p.turnos("A3", "20260105", "NNSSNNNNN");
    p.turnos("A4", "20260105", "SNNNNNNNN");
    p.turnos("A9", "20260105", "SNNNNNNNN");
    // An existing machine row with programmed, planned and order hours, and the row of A5.
    p.capacidade("MAQN", "A1", "20260105", 99, 3, 99, 99, 1, 2);
    p.capacidade("MAQN", "A5", "20260105", 5, 0, 5, 0);
    p.capacidade("SBCT", "SB01", "20260105", 1, 0.5, 1, 1, 7, 8);
}

// Every capacity row as text, in key order.
QStringList Linhas(BancoTeste& db) { return LinhasCapacidade(db); }

} // namespace

TEST(Capacidade, HorasDeUmaMaquinaDia)
{
    BancoTeste db;
    const auto& c = db.ctx();
    const std::array<bool, 9> t12{true, true};
    const std::array<bool, 9> t34{false, false, true, true};
    const std::array<double, 9> h{8, 8, 7.7, 7.7};
    struct Caso {
        double percentual;
        std::array<bool, 9> turnos;
        std::optional<std::array<double, 9>> horas;
        double bruto, improdutivo, capacidade;
    };
    const Caso casos[] = {
        {85, t12, h, 16.00, 2.40, 13.60},
        {0, t12, h, 16.00, 0.00, 16.00},   // no percent: 100 %
        {-5, t12, h, 16.00, 0.00, 16.00},
        {83, t34, h, 15.40, 2.62, 12.78},  // each shift rounded before it is added
        {120, t12, h, 16.00, -3.20, 19.20}, // written as 0 (FormataDec2)
        {85, t12, std::nullopt, 0, 0, 0},   // no production day
    };
    for (const Caso& k : casos) {
        const Horas r = CalculaMaquinaDia(c, k.percentual, k.turnos, k.horas);
        EXPECT_NEAR(r.bruto, k.bruto, 1e-9) << k.percentual;
        EXPECT_NEAR(r.improdutivo, k.improdutivo, 1e-9) << k.percentual;
        EXPECT_NEAR(r.capacidade, k.capacidade, 1e-9) << k.percentual;
    }
}

TEST(Capacidade, RecalculoEscreveMaquinasSubcentrosECentros)
{
    BancoTeste db;
    MontaPlanta(db);
    const Resultado r = RecalculaCapacidade(db.ctx(), SelecaoTeste(), Gravacao::Conjunto);
    ASSERT_EQ(r.desfecho, Desfecho::Ok);
    EXPECT_EQ(r.maquinasDia, 5);
    // tabela recurso data bruto progr impre capac plane op
    const QStringList esperado{
        "CTRB CT01 20260105 52.40 0.00 5.02 47.38 0.00 0.00",
        "CTRB CT01 20260106 0.00 0.00 0.00 0.00 0.00 0.00",
        "CTRB CT02 20260105 8.00 0.00 0.00 9.60 0.00 0.00",
        "MAQN A1 20260105 16.00 1.00 2.40 13.60 2.00 3.00", // kept programmed, planned, order hours
        "MAQN A1 20260106 0.00 0.00 0.00 0.00 0.00 0.00",   // shifts on a day without production
        "MAQN A2 20260105 16.00 0.00 0.00 16.00 0.00 0.00",
        "MAQN A3 20260105 15.40 0.00 2.62 12.78 0.00 0.00",
        "MAQN A4 20260105 8.00 0.00 0.00 9.60 0.00 0.00",   // above 100 %: unproductive 0
        "MAQN A5 20260105 5.00 0.00 0.00 5.00 0.00 0.00",
        "SBCT SB01 20260105 37.00 7.00 2.40 34.60 8.00 0.50",
        "SBCT SB01 20260106 0.00 0.00 0.00 0.00 0.00 0.00",
        "SBCT SB02 20260105 15.40 0.00 2.62 12.78 0.00 0.00",
        "SBCT SB03 20260105 8.00 0.00 0.00 9.60 0.00 0.00",
    };
    EXPECT_EQ(Linhas(db), esperado);
}

// Every capacity row exactly as stored (codes with their blanks, numbers as the driver gives them).
static QStringList LinhasComoGravadas(BancoTeste& db)
{
    QStringList r;
    auto rs = db.bd().consulta("SELECT ACCMO_TABELA, ACCMO_RECURSO, ACCMO_DATA, ACCMO_TEMPO_BRUTO, ACCMO_TEMPO_PROGR, "
                               "ACCMO_TEMPO_IMPRE, ACCMO_TEMPO_CAPAC, ACCMO_TEMPO_PLANE, ACCMO_TEMPO_OP FROM CPRACCMO "
                               "ORDER BY 1, 2, 3");
    for (; !rs.eof(); rs.proximo()) {
        QStringList l;
        for (int i = 0; i < 9; ++i)
            l << (i < 3 ? QLatin1Char('[') + rs.texto(i) + QLatin1Char(']') : QString::number(rs.campo(i).toDouble(), 'g', 17));
        r << l.join(QLatin1Char(' '));
    }
    return r;
}

TEST(Capacidade, ConjuntoIgualAComandoPorLinha)
{
    // Set-based as three statements (every subcentre under one work centre) and, with a
    // subcentre spread over two work centres, row by row in memory: both as the per-row writes.
    for (const bool espalhado : {false, true}) {
        SCOPED_TRACE(espalhado ? "subcentro em dois centros" : "cada subcentro num centro");
        BancoTeste a, b;
        MontaPlanta(a);
        MontaPlanta(b);
        // A second day with hours and percentages whose products end on a half cent (7.5 x 85 %,
        // 1.25 x 91.5 %, 6.5 x 87.5 %), shifts 1 and 9, and more machines.
        for (BancoTeste* db : {&a, &b}) {
            Planta p(*db);
            p.dia("20260107", "002", {7.33, 6.5, 0, 0, 0, 0, 0, 0, 1.25});
            p.dia("20260108", "003", {7.5, 7.5, 6.5});
            p.maquina("B1", "CT02", espalhado ? "SB01" : "SB04", 91.5);
            p.maquina("B2", "CT02", "SB03", 87.5);
            p.turnos("B1", "20260105", "SNNNNNNNS");
            p.turnos("B1", "20260107", "SSNNNNNNS");
            p.turnos("B2", "20260108", "SSSNNNNNN");
            p.turnos("A1", "20260108", "SSNNNNNNN");
            p.turnos("A2", "20260107", "NSNNNNNNN");
            p.turnos("A3", "20260107", "SSNNNNNNS");
            p.turnos("A4", "20260108", "NNSNNNNNN");
            p.capacidade("CTRB", "CT02", "20260108", 3, 1, 3, 0, 2, 4);
        }
        const Selecao s{"20260105", "20260108", "CT01", "CT02", QString()};
        const Resultado ra = RecalculaCapacidade(a.ctx(), s, Gravacao::Conjunto);
        const long long antes = b.bd().comandosEnviados();
        const Resultado rb = RecalculaCapacidade(b.ctx(), s, Gravacao::PorComando);
        ASSERT_EQ(ra.desfecho, Desfecho::Ok) << (ra.erro ? ra.erro->what() : "");
        ASSERT_EQ(rb.desfecho, Desfecho::Ok);
        EXPECT_EQ(ra.maquinasDia, rb.maquinasDia);
        EXPECT_EQ(LinhasComoGravadas(a), LinhasComoGravadas(b));
        EXPECT_GT(b.bd().comandosEnviados() - antes, 40);

        // Once more over the rows the first run wrote: still the same.
        ASSERT_EQ(RecalculaCapacidade(a.ctx(), s, Gravacao::Conjunto).desfecho, Desfecho::Ok);
        ASSERT_EQ(RecalculaCapacidade(b.ctx(), s, Gravacao::PorComando).desfecho, Desfecho::Ok);
        EXPECT_EQ(LinhasComoGravadas(a), LinhasComoGravadas(b));

        // One subcentre only (how the shift matrix of a subcentre calls it).
        Selecao so = s;
        so.subcentro = "SB02";
        a.bd().executa("UPDATE CPRACCTR SET ACCTR_FATOR_APROV = 50 WHERE ACCTR_MAQUINA IN ('A3', 'A1')");
        b.bd().executa("UPDATE CPRACCTR SET ACCTR_FATOR_APROV = 50 WHERE ACCTR_MAQUINA IN ('A3', 'A1')");
        const Resultado sa = RecalculaCapacidade(a.ctx(), so, Gravacao::Conjunto);
        const Resultado sb = RecalculaCapacidade(b.ctx(), so, Gravacao::PorComando);
        EXPECT_EQ(sa.maquinasDia, 2);
        EXPECT_EQ(LinhasComoGravadas(a), LinhasComoGravadas(b));
        EXPECT_EQ(a.valor("SELECT ACCMO_TEMPO_CAPAC FROM CPRACCMO WHERE ACCMO_RECURSO = 'A1' AND ACCMO_DATA = "
                          "'20260105'")
                      .toDouble(),
                  13.6); // A1 is of SB01: untouched
    }
}

TEST(Capacidade, LinhaJaCertaNaoEGravadaDeNovoMasFicaTravada)
{
    // Written again, the rows already right are not updated (triggers refuse any update but
    // those of A3, whose utilisation changed, and of its sums SB02 and CT01), the changed ones
    // are, as the per-row writes then write them again. A row already right that another
    // connection holds stops the shift matrix's save, which takes it all the same; the
    // recalculation on PostgreSQL leaves it alone and stops only once it must change it (on
    // SQLite any write waits for the other's). The
    // recalculation set-based as three statements and, with a subcentre spread over two work
    // centres, in memory; the shift matrix's save of SB02.
    struct Caso {
        bool espalhado, matriz;
        int fator, maquinasDia;
        double capacidadeA3;
    };
    const Caso casos[] = {{false, false, 50, 5, 7.7}, {false, true, 40, 1, 6.16}, {true, false, 50, 6, 7.7}};
    std::unique_ptr<BancoTeste> db;
    for (const Caso& k : casos) {
        SCOPED_TRACE(testing::Message() << k.espalhado << k.matriz);
        if (!db || k.espalhado) {
            db.reset();
            db = std::make_unique<BancoTeste>();
            MontaPlanta(*db);
            if (k.espalhado) {
                Planta(*db).maquina("B1", "CT02", "SB01", 91.5);
                Planta(*db).turnos("B1", "20260105", "SNNNNNNNS");
            }
        }
        const TurnosSubcentro sb02{"CT01", "SB02", "A3", {{"20260105", {false, false, true, true}, 15.4, 0}}};
        const auto grava = [&](Gravacao modo) {
            return k.matriz ? GravaTurnos(db->ctx(), sb02, modo) : RecalculaCapacidade(db->ctx(), SelecaoTeste(), modo);
        };
        ASSERT_EQ(grava(Gravacao::Conjunto).desfecho, Desfecho::Ok);
        db->recusa("so_a3", "CPRACCMO", "UPDATE", "NEW.ACCMO_RECURSO NOT IN ('A3', 'SB02', 'CT01')");
        db->recusa("turnos", "CPRACTCT", "UPDATE");
        const Resultado igual = grava(Gravacao::Conjunto);
        ASSERT_EQ(igual.desfecho, Desfecho::Ok) << (igual.erro ? igual.erro->what() : "");
        EXPECT_EQ(igual.maquinasDia, k.maquinasDia);

        db->bd().executa(u"UPDATE CPRACCTR SET ACCTR_FATOR_APROV = %1 WHERE ACCTR_MAQUINA = 'A3'"_s.arg(k.fator));
        const Resultado mudou = grava(Gravacao::Conjunto);
        ASSERT_EQ(mudou.desfecho, Desfecho::Ok) << (mudou.erro ? mudou.erro->what() : "");
        EXPECT_EQ(db->valor("SELECT ACCMO_TEMPO_CAPAC FROM CPRACCMO WHERE ACCMO_RECURSO = 'A3'").toDouble(), k.capacidadeA3);
        const QStringList gravadas = LinhasComoGravadas(*db);
        db->retiraRecusa("so_a3", "CPRACCMO");
        db->retiraRecusa("turnos", "CPRACTCT");
        ASSERT_EQ(grava(Gravacao::PorComando).desfecho, Desfecho::Ok);
        EXPECT_EQ(LinhasComoGravadas(*db), gravadas);

        auto outro = plat::BancoDados::abre(db->stringConexao());
        outro->iniciaTransacao();
        outro->executa("UPDATE CPRACCMO SET ACCMO_TEMPO_PLANE = 9 WHERE ACCMO_RECURSO = 'SB02'");
        auto proprio = std::move(db->ctx().gBancoDados);
        db->ctx().gBancoDados = plat::BancoDados::abre(db->stringConexao(200));
        const bool deixaAsCertas = EmPostgreSql() && !k.matriz;
        EXPECT_EQ(grava(Gravacao::Conjunto).desfecho, deixaAsCertas ? Desfecho::Ok : Desfecho::Bloqueado);
        if (deixaAsCertas) {
            db->bd().executa(u"UPDATE CPRACCTR SET ACCTR_FATOR_APROV = %1 WHERE ACCTR_MAQUINA = 'A3'"_s.arg(k.fator + 5));
            EXPECT_EQ(grava(Gravacao::Conjunto).desfecho, Desfecho::Bloqueado);
            EXPECT_EQ(db->valor("SELECT ACCMO_TEMPO_CAPAC FROM CPRACCMO WHERE ACCMO_RECURSO = 'A3'").toDouble(), k.capacidadeA3);
        }
        outro->desfaz();
        db->ctx().gBancoDados = std::move(proprio);
    }
}

TEST(Capacidade, CentroAntesDoOutroSomaOSubcentroCompartilhadoComoGuardado)
{
    // SB01 lies under CT01 and CT02. On the 7th only CT02 works it, CT01 works SB02: CT01's row
    // of the day is written first and sums SB01's row as stored then (the old one), CT02's then
    // rewrites SB01's row. The set-based writes (in memory) as the per-row writes.
    for (const Gravacao modo : {Gravacao::Conjunto, Gravacao::PorComando}) {
        SCOPED_TRACE(modo == Gravacao::Conjunto ? "conjunto" : "por comando");
        BancoTeste db;
        MontaPlanta(db);
        Planta p(db);
        p.dia("20260107", "002", {8});
        p.maquina("B1", "CT02", "SB01");
        p.turnos("A3", "20260107", "SNNNNNNNN");
        p.turnos("B1", "20260107", "SNNNNNNNN");
        p.capacidade("SBCT", "SB01", "20260107", 4, 0, 5, 1);
        const Resultado r = RecalculaCapacidade(db.ctx(), {"20260107", "20260107", "CT01", "CT02", QString()}, modo);
        ASSERT_EQ(r.desfecho, Desfecho::Ok) << (r.erro ? r.erro->what() : "");
        QStringList dia;
        for (const QString& l : Linhas(db))
            if (l.contains(" 20260107 "))
                dia << l;
        EXPECT_EQ(dia.join('\n').toStdString(), QStringList({"CTRB CT01 20260107 13.00 0.00 2.36 10.64 0.00 0.00", // SB01 5/1/4 + SB02
                                                          "CTRB CT02 20260107 8.00 0.00 0.00 8.00 0.00 0.00",
                                                          "MAQN A3 20260107 8.00 0.00 1.36 6.64 0.00 0.00",
                                                          "MAQN B1 20260107 8.00 0.00 0.00 8.00 0.00 0.00",
                                                          "SBCT SB01 20260107 8.00 0.00 0.00 8.00 0.00 0.00",
                                                          "SBCT SB02 20260107 8.00 0.00 1.36 6.64 0.00 0.00"})
                                                 .join('\n')
                                                 .toStdString());
    }
}

TEST(Capacidade, QorDecDoBancoArredondaComoFormataDec2)
{
    // The database's QOR_DEC (set-based writes) against the programs' formatter, on values with
    // three decimals (a tie every tenth), on products of a percentage and hours (as a shift's
    // capacity is computed) and on what stays of hours after their capacity. The factors are
    // bound as doubles, so both sides multiply the same numbers.
    BancoTeste db;
    const Contexto& c = db.ctx();
    struct Par {
        double a, b;
    };
    std::vector<Par> pares;
    for (int k = 0; k <= 3000; k += 7)
        pares.push_back({k / 1000.0, 1});
    for (int p = 5; p <= 1500; p += 37)
        for (int h = 25; h <= 2400; h += 125)
            pares.push_back({p / 1000.0, h / 100.0});
    for (const Par& p : {Par{0.85, 7.5}, Par{1.005, 1}, Par{2.675, 1}, Par{1.3, 19}, Par{-2.5, 1}, Par{0, 1}})
        pares.push_back(p);
    db.bd().executa("CREATE TABLE QORVALORES (I INTEGER, A DOUBLE PRECISION, B DOUBLE PRECISION, U DOUBLE PRECISION)");
    {
        plat::Transacao t(db.bd());
        auto ins = db.bd().preparar("INSERT INTO QORVALORES (I, A, B, U) VALUES (?, ?, ?, ?)");
        for (size_t i = 0; i < pares.size(); ++i)
            ins.liga(0, qlonglong(i)).liga(1, pares[i].a).liga(2, pares[i].b).liga(3, 0.85).executa();
        t.confirma();
    }
    auto rs = db.bd().consulta("SELECT QOR_DEC(A * B, 2), QOR_DEC(A * B - QOR_DEC(U * (A * B), 2), 2), QOR_DEC(A * B, 3)"
                               " FROM QORVALORES ORDER BY I");
    int diferentes = 0;
    for (size_t j = 0; !rs.eof(); rs.proximo(), ++j) {
        const double v = pares[j].a * pares[j].b;
        const double resto = v - FormataDec2(c, 0.85 * v).toDouble();
        const double esperado[] = {FormataDec2(c, v).toDouble(), FormataDec2(c, resto).toDouble(),
                                   FormataDec3(c, v).toDouble()};
        for (int col = 0; col < 3; ++col)
            if (rs.campo(col).toDouble() != esperado[col] && ++diferentes <= 10)
                ADD_FAILURE() << pares[j].a << " x " << pares[j].b << " col " << col << ": banco "
                              << rs.texto(col).toStdString() << ", programa " << esperado[col];
    }
    EXPECT_EQ(diferentes, 0);

    // Nothing to round (a sum over no rows, an empty column) gives 0, of either number type.
    auto nulos = db.bd().consulta("SELECT QOR_DEC(SUM(A), 2), QOR_DEC(CAST(NULL AS NUMERIC(10,2)), 2) FROM QORVALORES WHERE I < 0");
    for (int col = 0; col < 2; ++col) {
        EXPECT_FALSE(nulos.campo(col).isNull()) << col;
        EXPECT_EQ(nulos.campo(col).toDouble(), 0.0) << col;
    }
    EXPECT_EQ(db.valor("SELECT QOR_DEC(NULL, 2)").toDouble(), 0.0);
}

TEST(Capacidade, FalhaOuBloqueioDeixaAsLinhasAntigas)
{
    for (const Gravacao modo : {Gravacao::Conjunto, Gravacao::PorComando}) {
        BancoTeste db;
        MontaPlanta(db);
        const QStringList antes = Linhas(db);
        // The work-centre rows are written last: make them fail.
        db.recusa("falha_ctrb", "CPRACCMO", "INSERT", "NEW.ACCMO_TABELA = 'CTRB'");
        MensagensGravadas msgs;
        const Resultado r = RecalculaCapacidade(db.ctx(), SelecaoTeste(), modo);
        EXPECT_NE(r.desfecho, Desfecho::Ok);
        EXPECT_EQ(Linhas(db), antes);
        db.retiraRecusa("falha_ctrb", "CPRACCMO");

        // Another connection holds a row the recalculation rewrites (on SQLite any write holds the file).
        auto outro = plat::BancoDados::abre(db.stringConexao());
        outro->iniciaTransacao();
        outro->executa("UPDATE CPRACCMO SET ACCMO_TEMPO_PLANE = 9 WHERE ACCMO_RECURSO = 'A1'");
        db.ctx().gBancoDados = plat::BancoDados::abre(db.stringConexao(200));
        const Resultado rl = RecalculaCapacidade(db.ctx(), SelecaoTeste(), modo);
        EXPECT_EQ(rl.desfecho, Desfecho::Bloqueado);
        MostraDesfecho(db.ctx(), rl);
        EXPECT_TRUE(msgs.contem(kMsgBloqueado));
        outro->desfaz();
        EXPECT_EQ(Linhas(db), antes);
    }
}

TEST(Capacidade, DuasRecalculacoesJuntasTerminamAsDuasUmaAposAOutra)
{
    // Two users press "Recalcular Capacidade" while a third connection is writing: both wait
    // for the write lock and then run, one after the other; neither fails on a snapshot that
    // another writer made stale while it waited.
    BancoTeste db;
    MontaPlanta(db);
    (void)RecalculaCapacidade(db.ctx(), SelecaoTeste(), Gravacao::Conjunto);
    const QStringList esperado = Linhas(db);

    auto escritor = plat::BancoDados::abre(db.stringConexao());
    escritor->iniciaTransacao();
    escritor->executa("INSERT INTO GRLAPROC (APROC_CODIGO, APROC_TIPO) VALUES ('Z', 'Z')");

    std::latch prontos(3);
    Resultado r[2];
    const auto recalcula = [&](int i) {
        Contexto c;
        c.programa = db.ctx().programa;
        c.gTipoBanco = db.ctx().gTipoBanco;
        c.gSepDecimal = db.ctx().gSepDecimal;
        c.gEmpresa = db.ctx().gEmpresa;
        c.gUnidade = db.ctx().gUnidade;
        c.gMatricula = db.ctx().gMatricula;
        c.gBancoDados = plat::BancoDados::abre(db.stringConexao());
        prontos.arrive_and_wait();
        r[i] = RecalculaCapacidade(c, SelecaoTeste(), i == 0 ? Gravacao::Conjunto : Gravacao::PorComando);
    };
    std::thread a(recalcula, 0), b(recalcula, 1);
    prontos.arrive_and_wait();
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    escritor->confirma();
    a.join();
    b.join();
    for (const Resultado& x : r) {
        EXPECT_EQ(x.desfecho, Desfecho::Ok) << (x.erro ? x.erro->what() : "");
        EXPECT_GT(x.maquinasDia, 0);
    }
    EXPECT_EQ(Linhas(db), esperado);
}

TEST(Capacidade, RecalculoSemMudancaNaoRodaDeNovoEMudancaDasFontesRefazTudo)
{
    // After any write of what the recalculation reads (shift rows, machines, calendar, capacity
    // rows), its rows are those of a full per-row recalculation of a copy; a run that found every
    // row right is not repeated (one read, nothing written) until something it reads is written
    // again. With every subcentre under one work centre and with SB01 under two.
    const char* const mudancas[] = {
        "INSERT INTO CPRACTCT (ACTCT_EMPRESA, ACTCT_UNIDADE, ACTCT_MAQUINA, ACTCT_DATA_INI, ACTCT_DATA_FIN, ACTCT_NUM_TUR_01,"
        " ACTCT_NUM_TUR_02, ACTCT_NUM_TUR_03, ACTCT_NUM_TUR_04, ACTCT_NUM_TUR_05, ACTCT_NUM_TUR_06, ACTCT_NUM_TUR_07,"
        " ACTCT_NUM_TUR_08, ACTCT_NUM_TUR_09) VALUES ('01', 'UN01', 'A3', '20260106', '20260106', 'S', 'N', 'N', 'N', 'N',"
        " 'N', 'N', 'N', 'N')",
        "UPDATE CPRACTCT SET ACTCT_NUM_TUR_03 = 'S' WHERE ACTCT_MAQUINA = 'A2' AND ACTCT_DATA_INI = '20260105'",
        "DELETE FROM CPRACTCT WHERE ACTCT_MAQUINA = 'A1' AND ACTCT_DATA_INI = '20260106'",
        "UPDATE CPRACCTR SET ACCTR_FATOR_APROV = 77 WHERE ACCTR_MAQUINA = 'A4'",
        "UPDATE CPRACCTR SET ACCTR_SUB_CENTRO = 'SB02' WHERE ACCTR_MAQUINA = 'A2'",
        "UPDATE CPRACALE SET ACALE_HOR_PROD_02 = 6.5 WHERE ACALE_DATA = '20260105'",
        "UPDATE CPRACALE SET ACALE_SEQ_PROD = '002' WHERE ACALE_DATA = '20260106'",
        "UPDATE CPRACCMO SET ACCMO_TEMPO_CAPAC = 1 WHERE ACCMO_TABELA = 'MAQN' AND ACCMO_RECURSO = 'A5'",
        "DELETE FROM CPRACCMO WHERE ACCMO_TABELA = 'SBCT' AND ACCMO_RECURSO = 'SB02'",
        "INSERT INTO CPRACCMO (ACCMO_TABELA, ACCMO_RECURSO, ACCMO_DATA, ACCMO_TEMPO_BRUTO, ACCMO_TEMPO_PROGR, ACCMO_TEMPO_IMPRE,"
        " ACCMO_TEMPO_CAPAC, ACCMO_TEMPO_PLANE, ACCMO_TEMPO_OP) VALUES ('MAQN', 'A5', '20260106', 4, 0, 0, 4, 0, 0)",
        "UPDATE CPRACCMO SET ACCMO_TEMPO_PLANE = 3 WHERE ACCMO_RECURSO = 'A1'", // not read: still nothing to do
    };
    for (const bool espalhado : {false, true}) {
        SCOPED_TRACE(espalhado ? "subcentro em dois centros" : "cada subcentro num centro");
        BancoTeste a, b;
        for (BancoTeste* db : {&a, &b}) {
            MontaPlanta(*db);
            Planta(*db).maquina("B1", "CT02", espalhado ? "SB01" : "SB04", 91.5);
            Planta(*db).turnos("B1", "20260105", "SNNNNNNNS");
        }
        const auto versao = [&] {
            return a.valor(EmPostgreSql() ? "SELECT CASE WHEN is_called THEN last_value ELSE 0 END FROM CAPACIDADEVERSAO_SEQ"
                                          : "SELECT VERSAO FROM CAPACIDADEVERSAO")
                .toLongLong();
        };
        // Recalculates a (as the screen does) and b in full, row by row, until a run of a writes nothing.
        const auto confere = [&](const std::string& depois) {
            SCOPED_TRACE(depois);
            for (int vez = 0;; ++vez) {
                ASSERT_LT(vez, 4);
                const long long v = versao(), enviados = a.bd().comandosEnviados();
                const Resultado ra = RecalculaCapacidade(a.ctx(), SelecaoTeste());
                b.bd().executa("DELETE FROM CAPACIDADECALCULO");
                const Resultado rb = RecalculaCapacidade(b.ctx(), SelecaoTeste(), Gravacao::PorComando);
                ASSERT_EQ(ra.desfecho, Desfecho::Ok) << (ra.erro ? ra.erro->what() : "");
                ASSERT_EQ(rb.desfecho, Desfecho::Ok);
                EXPECT_EQ(ra.maquinasDia, rb.maquinasDia);
                EXPECT_EQ(LinhasComoGravadas(a).join('\n').toStdString(), LinhasComoGravadas(b).join('\n').toStdString());
                if (versao() == v) {
                    // Found every row right: the next run only reads that nothing changed.
                    const long long antes = a.bd().comandosEnviados();
                    EXPECT_EQ(RecalculaCapacidade(a.ctx(), SelecaoTeste()).maquinasDia, ra.maquinasDia);
                    EXPECT_EQ(a.bd().comandosEnviados() - antes, 1);
                    EXPECT_EQ(versao(), v);
                    EXPECT_GT(antes - enviados, 1) << "a run after a change reads the rows again";
                    return;
                }
            }
        };
        confere("primeira");
        for (const char* sql : mudancas) {
            a.bd().executa(QString::fromLatin1(sql));
            b.bd().executa(QString::fromLatin1(sql));
            confere(sql);
        }
    }
}

TEST(Capacidade, NenhumaEscritaDasFontesPassaSemSubirONumero)
{
    // A selection kept as right is recalculated again after every way of writing what the
    // recalculation reads, and its rows then are those of a full per-row recalculation of a copy:
    // a table emptied at once (TRUNCATE on PostgreSQL, a DELETE of every row on SQLite, which has
    // no TRUNCATE), and a write of a session that set the mark the recalculation once used to
    // write without raising the number (PostgreSQL's qor.capacidade; SQLite has no such setting).
    struct Caso {
        const char* nome;
        QStringList pg, sqlite; // the statements on each engine
    };
    const auto esvazia = [](const char* tabela) {
        return Caso{tabela, {u"TRUNCATE "_s + QLatin1String(tabela)}, {u"DELETE FROM "_s + QLatin1String(tabela)}};
    };
    const QString capacidade = u"UPDATE CPRACCMO SET ACCMO_TEMPO_CAPAC = 1 WHERE ACCMO_TABELA = 'MAQN' AND ACCMO_RECURSO = 'A1'"_s;
    const QString turno = u"UPDATE CPRACTCT SET ACTCT_NUM_TUR_03 = 'S' WHERE ACTCT_MAQUINA = 'A2' AND ACTCT_DATA_INI = '20260105'"_s;
    const Caso casos[] = {
        esvazia("CPRACCMO"),
        esvazia("CPRACALE"),
        esvazia("CPRACTCT"),
        esvazia("CPRACCTR"),
        {"capacity hours written under the mark", {u"SELECT set_config('qor.capacidade', 'S', false)"_s, capacidade}, {capacidade}},
        {"a shift written under the mark", {u"SELECT set_config('qor.capacidade', 'S', false)"_s, turno}, {turno}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        BancoTeste a, b;
        for (BancoTeste* db : {&a, &b})
            MontaPlanta(*db);
        ASSERT_EQ(RecalculaCapacidade(a.ctx(), SelecaoTeste()).desfecho, Desfecho::Ok);
        ASSERT_EQ(RecalculaCapacidade(a.ctx(), SelecaoTeste()).desfecho, Desfecho::Ok); // now kept as right
        ASSERT_EQ(RecalculaCapacidade(b.ctx(), SelecaoTeste(), Gravacao::PorComando).desfecho, Desfecho::Ok);
        for (BancoTeste* db : {&a, &b})
            for (const QString& sql : EmPostgreSql() ? k.pg : k.sqlite) {
                if (sql.startsWith(u"SELECT"_s))
                    (void)db->bd().consulta(sql);
                else
                    db->bd().executa(sql);
            }
        const long long antes = a.bd().comandosEnviados();
        const Resultado ra = RecalculaCapacidade(a.ctx(), SelecaoTeste());
        ASSERT_EQ(ra.desfecho, Desfecho::Ok);
        EXPECT_GT(a.bd().comandosEnviados() - antes, 1) << "the kept selection was taken as still right";
        const Resultado rb = RecalculaCapacidade(b.ctx(), SelecaoTeste(), Gravacao::PorComando);
        ASSERT_EQ(rb.desfecho, Desfecho::Ok);
        EXPECT_EQ(ra.maquinasDia, rb.maquinasDia);
        EXPECT_EQ(LinhasComoGravadas(a).join('\n').toStdString(), LinhasComoGravadas(b).join('\n').toStdString());
    }
}

TEST(Capacidade, EscritorEmCursoNaoParaOutrosEscritoresMasORecalculoEsperaPorEle)
{
    // Another user is writing a shift of SB01 and has not ended. On PostgreSQL the shift matrix of
    // SB03 is saved all the same (writers of those tables wait only for the rows they share) and a
    // recalculation, which must read what that user may still change, waits for them (here ends at
    // the lock timeout). On SQLite any write waits for the other's, and the recalculation finds
    // nothing written since it found every row right (the other's write is not there yet). Once
    // that user ends, the recalculation runs again.
    BancoTeste db;
    MontaPlanta(db);
    ASSERT_EQ(RecalculaCapacidade(db.ctx(), SelecaoTeste()).desfecho, Desfecho::Ok);
    ASSERT_EQ(RecalculaCapacidade(db.ctx(), SelecaoTeste()).desfecho, Desfecho::Ok);
    auto outro = plat::BancoDados::abre(db.stringConexao());
    outro->iniciaTransacao();
    outro->executa("UPDATE CPRACTCT SET ACTCT_NUM_TUR_03 = 'S' WHERE ACTCT_MAQUINA = 'A2' AND ACTCT_DATA_INI = '20260105'");
    auto proprio = std::move(db.ctx().gBancoDados);
    db.ctx().gBancoDados = plat::BancoDados::abre(db.stringConexao(200));
    const TurnosSubcentro sb03{"CT02", "SB03", "A4", {{"20260105", {true, true}, 16, 0}}};
    EXPECT_EQ(GravaTurnos(db.ctx(), sb03).desfecho, EmPostgreSql() ? Desfecho::Ok : Desfecho::Bloqueado);
    EXPECT_EQ(RecalculaCapacidade(db.ctx(), SelecaoTeste()).desfecho, EmPostgreSql() ? Desfecho::Bloqueado : Desfecho::Ok);
    outro->confirma();
    db.ctx().gBancoDados = std::move(proprio);
    ASSERT_EQ(RecalculaCapacidade(db.ctx(), SelecaoTeste()).desfecho, Desfecho::Ok);
    EXPECT_EQ(db.valor("SELECT ACCMO_TEMPO_BRUTO FROM CPRACCMO WHERE ACCMO_TABELA = 'MAQN' AND ACCMO_RECURSO = 'A2'"
                       " AND ACCMO_DATA = '20260105'")
                  .toDouble(),
              23.7); // shifts 1 to 3
}
