// "Carga Demanda": the routing demand of the open deliveries of a period rebuilt from the
// primary routing, in one transaction.

#include "Planta.h"

#include "common/base/Dialeto.h"
#include "common/capacidade/CargaDemanda.h"
#include "common/capacidade/Ocupacao.h"
#include "schema/ResumoDemanda.h"
#include "platform/Db.h"

#include <QStringList>

#include <functional>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::ocupacao;
using namespace qor::teste;

namespace {

void MontaPlanta(BancoTeste& db)
{
    Planta p(db);
    // Primary routing of PROD1: two operations (the second with a lot size of zero); an
    // alternative subcentre for the first.
    p.roteiro("PROD1", "0010", "00", "SB01", 1, 2, 5, "002");
    p.roteiro("PROD1", "0020", "00", "SB02", 0.5, 1, 0, "001");
    p.roteiro("PROD1", "0010", "01", "SB05", 1, 3, 5, "002");
    p.roteiro("PROD2", "0010", "01", "SB05", 1, 3, 5, "002"); // no primary routing

    // Open deliveries planned in January: one contracted in the period (two priorities), one
    // contracted before it; a finalised and a closed one in the period; an open one after it.
    p.entrega("APP1", "PROD1", "20260110", "20260110", 10, 0, " ", "1");
    p.entrega("APP1", "PROD1", "20260110", "20260112", 5, 0, " ", "2");
    p.entrega("APP1", "PROD1", "20251220", "20260115", 10, 0, "A");
    p.entrega("APP1", "PROD1", "20260111", "20260111", 10, 0, "F");
    p.entrega("APP1", "PROD1", "20260113", "20260113", 10, 0, "E");
    p.entrega("APP1", "PROD1", "20260210", "20260210", 10, 0);
    p.entrega("APP2", "PROD2", "20260110", "20260110", 10, 0);

    // Existing rows: the first delivery's operation moved to the alternative subcentre, an old
    // operation no longer in the routing, and the rows of the others.
    p.demanda("APP1", "PROD1", "20260110", "0010", "SB05", 9, 9, 9, "009");
    p.demanda("APP1", "PROD1", "20260110", "0099", "SB09", 9, 9, 9, "009");
    p.demanda("APP1", "PROD1", "20260111", "0010", "OLD", 9, 9, 9, "009");
    p.demanda("APP1", "PROD1", "20260113", "0010", "OLD", 9, 9, 9, "009");
    p.demanda("APP1", "PROD1", "20260210", "0010", "OLD", 9, 9, 9, "009");
    p.demanda("APP2", "PROD2", "20260110", "0010", "SB05", 9, 9, 9, "009");
}

QStringList Linhas(BancoTeste& db)
{
    return LinhasDemanda(db, u"DEMANDAMSV"_s, u"APLICACAO"_s);
}

} // namespace

TEST(CargaDemanda, RecarregaAsEntregasAbertasDoPeriodo)
{
    BancoTeste db;
    MontaPlanta(db);
    const ResultadoCarga r = RecarregaDemanda(db.ctx(), "20260101", "20260131");
    ASSERT_EQ(r.desfecho, DesfechoCarga::Ok);
    EXPECT_EQ(r.excluidas, 3);
    EXPECT_EQ(r.incluidas, 4);
    const QStringList esperado{
        "APP1 PROD1 20251220 0010 SB01 1.00 2.00 5.00 002",
        "APP1 PROD1 20251220 0020 SB02 0.50 1.00 0.00 001",
        "APP1 PROD1 20260110 0010 SB01 1.00 2.00 5.00 002", // back on the primary subcentre, once
        "APP1 PROD1 20260110 0020 SB02 0.50 1.00 0.00 001",
        "APP1 PROD1 20260111 0010 OLD 9.00 9.00 9.00 009",  // finalised: untouched
        "APP1 PROD1 20260113 0010 OLD 9.00 9.00 9.00 009",  // closed: untouched
        "APP1 PROD1 20260210 0010 OLD 9.00 9.00 9.00 009",  // planned after the period
        // PROD2 has no primary routing: its rows are gone and none come back.
    };
    EXPECT_EQ(Linhas(db), esperado);

    // The query reads the lot-zero rows without failing and leaves them out.
    const auto o = ConsultaOcupacao(db.ctx(), FiltrosDosCampos("01012026", "31012026", "", "ZZZZZZZZZZZZZZZ"),
                                    CortaSemanas(QDate(2026, 1, 1), QDate(2026, 1, 31)), 1.0);
    EXPECT_TRUE(o.semMovimento()); // no machines: no subcentre is listed
}

TEST(CargaDemanda, FalhaDeixaAsLinhasAntigas)
{
    BancoTeste db;
    MontaPlanta(db);
    // A primary routing row without subcentre cannot become a demand row.
    Planta(db).roteiro("PROD1", "0030", "00", QVariant(), 1, 1, 1, "001");
    const QStringList antes = Linhas(db);
    MensagensGravadas msgs;
    const ResultadoCarga r = RecarregaDemanda(db.ctx(), "20260101", "20260131");
    EXPECT_EQ(r.desfecho, DesfechoCarga::Falha);
    EXPECT_EQ(Linhas(db), antes);
}

namespace {

// Every column as stored, trailing blanks and all.
QStringList Tabela(BancoTeste& db)
{
    QStringList r;
    auto rs = db.bd().consulta("SELECT CODIGOEMP, CODIGOUNIDADE, APLICACAO, PRODUTO, REVISAO, PERIODO, OPERACAO, "
                               "SUBCENTRO, PREPARACAO, EXECUCAO, LOTE_PROD, NRO_OPERADOR FROM DEMANDAMSV "
                               "ORDER BY 1, 2, 3, 4, 5, 6, 7, 8");
    for (; !rs.eof(); rs.proximo()) {
        QStringList l;
        for (int i = 0; i < 12; ++i)
            l << (rs.nulo(rs.nomeCampo(i)) ? u"<nulo>"_s : QLatin1Char('[') + rs.texto(i) + QLatin1Char(']'));
        r << l.join(' ');
    }
    return r;
}

void MudaRoteiros(BancoTeste& db)
{
    // New times for one operation, another moved to a new subcentre, one dropped, one added;
    // a demand row padded where the routing is not.
    db.bd().executa("UPDATE ENGAFOSC SET AFOSC_PREPARACAO = 3.25, AFOSC_NRO_OPERADOR = '004' "
                    "WHERE AFOSC_COD_ITEM = 'PROD1' AND AFOSC_OPERACAO = '0010' AND AFOSC_PRIO_SCT = '00'");
    db.bd().executa("DELETE FROM ENGAFOSC WHERE AFOSC_COD_ITEM = 'PROD1' AND AFOSC_OPERACAO = '0020'");
    Planta p(db);
    p.roteiro("PROD1", "0030", "00", "SB03", 0.1, 0.2, 7, "001");
    p.roteiro("PROD2", "0010", "00", "SB06", 2, 2, 2, "002");
    db.bd().executa("UPDATE DEMANDAMSV SET SUBCENTRO = 'SB01     ' WHERE PERIODO = '20251220' AND OPERACAO = '0010'");
}

} // namespace

// The differential reload leaves exactly the table of the full removal and reload, and a reload
// that finds nothing changed writes nothing: with the changed deliveries found first and with
// the statements over the whole period.
TEST(CargaDemanda, DiferencialDaAMesmaTabelaQueARecargaCompleta)
{
    for (const ModoCarga modo : {ModoCarga::Diferencial, ModoCarga::DiferencialPorPeriodo}) {
        SCOPED_TRACE(int(modo));
        BancoTeste a, b;
        MontaPlanta(a);
        MontaPlanta(b);
        ASSERT_EQ(RecarregaDemanda(a.ctx(), "20260101", "20260131", modo).desfecho, DesfechoCarga::Ok);
        ASSERT_EQ(RecarregaDemanda(b.ctx(), "20260101", "20260131", ModoCarga::Completa).desfecho, DesfechoCarga::Ok);
        EXPECT_EQ(Tabela(a), Tabela(b));

        const ResultadoCarga nada = RecarregaDemanda(a.ctx(), "20260101", "20260131", modo);
        ASSERT_EQ(nada.desfecho, DesfechoCarga::Ok);
        EXPECT_EQ(nada.excluidas + nada.alteradas + nada.incluidas, 0);

        MudaRoteiros(a);
        MudaRoteiros(b);
        const ResultadoCarga r = RecarregaDemanda(a.ctx(), "20260101", "20260131", modo);
        ASSERT_EQ(r.desfecho, DesfechoCarga::Ok);
        ASSERT_EQ(RecarregaDemanda(b.ctx(), "20260101", "20260131", ModoCarga::Completa).desfecho, DesfechoCarga::Ok);
        EXPECT_EQ(Tabela(a), Tabela(b));
        EXPECT_EQ(r.excluidas, 2); // operation 0020 of the two open deliveries
        EXPECT_EQ(r.alteradas, 2); // new times of 0010 (one of them also its padded subcentre)
        EXPECT_EQ(r.incluidas, 3); // 0030 twice, PROD2's first primary row
    }
}

// Reloads of a period compared before look only at what was written since: after each kind of
// write (deliveries included, moved into and out of the period, finalised and deleted,
// routing-demand rows changed and removed by hand, routing rows changed, a reload of another
// period in between) the table is the one the full reload leaves, a quantity changed leaves no
// mark, and a reload takes away every mark of an item and of a key with an open delivery in its
// period (and of a key with none open at all) and leaves none of its own; the marks of keys
// whose open deliveries are planned in other periods stay for the reloads of those.
TEST(CargaDemanda, SoOQueMudouDesdeARecargaAnteriorComoARecargaCompleta)
{
    BancoTeste a, b;
    MontaPlanta(a);
    MontaPlanta(b);
    const auto marcas = [&] { return a.conta(u"DEMANDAMARCA"_s); };
    // Marks a reload of the period should have answered.
    const auto respondidas = [&](const char* ini, const char* fim) {
        const QString aberta = u" AND AMSET_FLAGS <> 'F' AND AMSET_FLAGS <> 'E'"_s;
        const QString daChave = u"SELECT 1 FROM VNDAMSET WHERE AMSET_APLICACAO = M.APLICACAO AND AMSET_PRODUTO = M.PRODUTO"
                                " AND AMSET_REV = M.REVISAO AND AMSET_ENTRE_CONT = M.PERIODO"_s + aberta;
        return a.valor(u"SELECT COUNT(*) FROM DEMANDAMARCA M WHERE TABELA = 'DEMANDAMSV' AND (APLICACAO IS NULL"
                       " OR EXISTS ("_s + daChave + u" AND AMSET_ENTREG_PREV >= '%1' AND AMSET_ENTREG_PREV <= '%2')"
                       " OR NOT EXISTS ("_s.arg(QString::fromLatin1(ini), QString::fromLatin1(fim)) + daChave + u"))"_s)
            .toInt();
    };
    const auto confere = [&](const char* passo, const char* ini = "20260101", const char* fim = "20260131") {
        SCOPED_TRACE(passo);
        const ResultadoCarga r = RecarregaDemanda(a.ctx(), ini, fim);
        ASSERT_EQ(r.desfecho, DesfechoCarga::Ok);
        ASSERT_EQ(RecarregaDemanda(b.ctx(), ini, fim, ModoCarga::Completa).desfecho, DesfechoCarga::Ok);
        EXPECT_EQ(Tabela(a), Tabela(b));
        EXPECT_EQ(respondidas(ini, fim), 0);
        const ResultadoCarga nada = RecarregaDemanda(a.ctx(), ini, fim);
        EXPECT_EQ(nada.excluidas + nada.alteradas + nada.incluidas, 0);
    };
    confere("first reload");
    const auto ambos = [&](const QString& sql) {
        a.bd().executa(sql);
        b.bd().executa(sql);
    };
    ambos(u"UPDATE VNDAMSET SET AMSET_QTD_ENC = 12 WHERE AMSET_ENTRE_CONT = '20260110'"_s);
    EXPECT_EQ(marcas(), 0);
    const struct {
        const char* passo;
        std::function<void(BancoTeste&)> escreve;
    } passos[] = {
        {"deliveries included", [](BancoTeste& db) {
             Planta p(db);
             p.entrega("APP1", "PROD1", "20260120", "20260121", 3, 0);
             p.entrega("APP2", "PROD2", "20260122", "20260122", 3, 0);
         }},
        {"planned dates moved into and out of the period", [](BancoTeste& db) {
             db.bd().executa("UPDATE VNDAMSET SET AMSET_ENTREG_PREV = '20260125' WHERE AMSET_ENTRE_CONT = '20260210'");
             db.bd().executa("UPDATE VNDAMSET SET AMSET_ENTREG_PREV = '20260305' WHERE AMSET_ENTRE_CONT = '20260122'");
         }},
        {"finalised and deleted", [](BancoTeste& db) {
             db.bd().executa("UPDATE VNDAMSET SET AMSET_FLAGS = 'F' WHERE AMSET_ENTRE_CONT = '20251220'");
             db.bd().executa("DELETE FROM VNDAMSET WHERE AMSET_ENTRE_CONT = '20260120'");
         }},
        {"finalised opened again, routing demand changed and removed by hand", [](BancoTeste& db) {
             db.bd().executa("UPDATE VNDAMSET SET AMSET_FLAGS = ' ' WHERE AMSET_ENTRE_CONT = '20260111'");
             db.bd().executa("UPDATE DEMANDAMSV SET EXECUCAO = 7 WHERE PERIODO = '20260110' AND OPERACAO = '0010'");
             db.bd().executa("DELETE FROM DEMANDAMSV WHERE PERIODO = '20260210'");
         }},
        {"routing rows changed", [](BancoTeste& db) { MudaRoteiros(db); }},
    };
    for (const auto& k : passos) {
        k.escreve(a);
        k.escreve(b);
        EXPECT_GT(marcas(), 0) << k.passo;
        confere(k.passo);
    }
    // Another period and back: each compared whole the first time.
    ambos(u"UPDATE ENGAFOSC SET AFOSC_EXECUCAO = 4 WHERE AFOSC_COD_ITEM = 'PROD1' AND AFOSC_OPERACAO = '0010'"_s);
    confere("another period", "20260201", "20260228");
    ambos(u"UPDATE DEMANDAMSV SET PREPARACAO = 8 WHERE PERIODO = '20260110'"_s);
    confere("the period again");
}

// More changed deliveries than one statement takes: the keys go in several lists and the
// table still ends as the full reload leaves it; only the changed deliveries are counted.
TEST(CargaDemanda, MuitasEntregasMudadasEmVariasListas)
{
    const int entregas = kChavesPorComando + 30;
    BancoTeste a, b;
    for (BancoTeste* db : {&a, &b}) {
        MontaPlanta(*db);
        Planta p(*db);
        for (int i = 0; i < entregas; ++i)
            p.entrega("APP3", "PROD1", QDate(2024, 1, 1).addDays(i).toString("yyyyMMdd"),
                      u"202601%1"_s.arg(1 + i % 28, 2, 10, QLatin1Char('0')), 10, 0);
        ASSERT_EQ(RecarregaDemanda(db->ctx(), "20260101", "20260131", ModoCarga::Completa).desfecho, DesfechoCarga::Ok);
    }
    // One of the new deliveries already on the new times: it is not counted.
    a.bd().executa("UPDATE ENGAFOSC SET AFOSC_EXECUCAO = 2.5 WHERE AFOSC_COD_ITEM = 'PROD1' AND AFOSC_OPERACAO = '0010'");
    b.bd().executa("UPDATE ENGAFOSC SET AFOSC_EXECUCAO = 2.5 WHERE AFOSC_COD_ITEM = 'PROD1' AND AFOSC_OPERACAO = '0010'");
    a.bd().executa("UPDATE DEMANDAMSV SET EXECUCAO = 2.5 WHERE APLICACAO = 'APP3' AND PERIODO = '20240101' AND OPERACAO = '0010'");
    const ResultadoCarga r = RecarregaDemanda(a.ctx(), "20260101", "20260131");
    ASSERT_EQ(r.desfecho, DesfechoCarga::Ok);
    ASSERT_EQ(RecarregaDemanda(b.ctx(), "20260101", "20260131", ModoCarga::Completa).desfecho, DesfechoCarga::Ok);
    EXPECT_EQ(Tabela(a), Tabela(b));
    EXPECT_EQ(r.excluidas + r.incluidas, 0);
    EXPECT_EQ(r.alteradas, entregas - 1 + 2); // and the two deliveries of the first plant
}

// Codes of the delivery and of its routing that differ only in trailing blanks, and codes beyond
// Latin-1: both differential passes store exactly the rows the full reload stores, and a second
// run changes nothing.
TEST(CargaDemanda, CodigosComBrancosOuForaDoLatin1ComoARecargaCompleta)
{
    struct Caso {
        const char* nome;
        QString entrega, roteiro; // the product's code in the delivery and in its routing
    };
    const Caso casos[] = {{"iguais", "PROD7", "PROD7"},
                          {"roteiro com brancos no fim", "PROD7", "PROD7   "},
                          {"entrega com brancos no fim", "PROD7   ", "PROD7"},
                          {"letras além do Latin-1", u"ПРОД7"_s, u"ПРОД7 "_s}};
    for (const Caso& caso : casos) {
        for (const ModoCarga modo : {ModoCarga::Diferencial, ModoCarga::DiferencialPorPeriodo}) {
            SCOPED_TRACE(std::string(caso.nome) + " " + std::to_string(int(modo)));
            BancoTeste db;
            Planta p(db);
            p.roteiro(caso.roteiro, "0010", "00", "SB01", 1, 2, 5, "002");
            p.roteiro(caso.roteiro, "0020", "00", "SB02", 1, 3, 5, "001");
            p.entrega("APP1", caso.entrega, "20260110", "20260110", 10, 0);
            p.entrega("APP1", caso.entrega, "20260112", "20260112", 10, 0);
            ASSERT_EQ(RecarregaDemanda(db.ctx(), "20260101", "20260131", ModoCarga::Completa).desfecho, DesfechoCarga::Ok);
            // A run time changes; a delivery is finalised (its rows stay) and another comes.
            db.bd().executa("UPDATE ENGAFOSC SET AFOSC_EXECUCAO = 4 WHERE AFOSC_OPERACAO = '0010'");
            db.bd().executa("UPDATE VNDAMSET SET AMSET_FLAGS = 'F' WHERE AMSET_ENTRE_CONT = '20260112'");
            p.entrega("APP1", caso.entrega, "20260115", "20260115", 10, 0);
            const ResultadoCarga r = RecarregaDemanda(db.ctx(), "20260101", "20260131", modo);
            ASSERT_EQ(r.desfecho, DesfechoCarga::Ok) << (r.erro ? r.erro->descricao().toStdString() : std::string());
            EXPECT_EQ(QList<int>({r.excluidas, r.alteradas, r.incluidas}), QList<int>({0, 1, 2}));
            const QStringList linhas = Tabela(db);
            EXPECT_EQ(linhas.size(), 6);

            const ResultadoCarga outra = RecarregaDemanda(db.ctx(), "20260101", "20260131", modo);
            ASSERT_EQ(outra.desfecho, DesfechoCarga::Ok);
            EXPECT_EQ(QList<int>({outra.excluidas, outra.alteradas, outra.incluidas}), QList<int>({0, 0, 0}));
            EXPECT_EQ(Tabela(db), linhas);

            ASSERT_EQ(RecarregaDemanda(db.ctx(), "20260101", "20260131", ModoCarga::Completa).desfecho, DesfechoCarga::Ok);
            EXPECT_EQ(Tabela(db), linhas);
        }
    }
}

// A row stored with its company or unit written another way than its delivery stores them
// (trailing blanks, as earlier versions wrote them) is written back as the full reload writes it,
// the delivery's way, by both differential passes; a second run changes nothing. PostgreSQL's
// CHAR pads both ways alike: there the row is already the reload's.
TEST(CargaDemanda, EmpresaEUnidadeComoAsEntregasGuardam)
{
    struct Caso {
        const char* nome;
        QString unidadeEntrega;             // the unit as the deliveries store it
        QString empresaLinha, unidadeLinha; // as one row was stored
    };
    const Caso casos[] = {{"linha com a unidade completada com brancos", "UN01", "01", "UN01    "},
                          {"linha com a empresa completada com brancos", "UN01", "01 ", "UN01"},
                          {"entrega com a unidade completada com brancos", "UN01    ", "01", "UN01"}};
    for (const Caso& caso : casos) {
        for (const ModoCarga modo : {ModoCarga::Diferencial, ModoCarga::DiferencialPorPeriodo}) {
            SCOPED_TRACE(std::string(caso.nome) + " " + std::to_string(int(modo)));
            BancoTeste db;
            Planta p(db);
            p.roteiro("PROD7", "0010", "00", "SB01", 1, 2, 5, "002");
            p.roteiro("PROD7", "0020", "00", "SB02", 1, 3, 5, "001");
            p.entrega("APP1", "PROD7", "20260110", "20260110", 10, 0);
            p.entrega("APP1", "PROD7", "20260112", "20260112", 10, 0);
            db.bd().comando("UPDATE VNDAMSET SET AMSET_UNIDADE = ?").executa({caso.unidadeEntrega});
            ASSERT_EQ(RecarregaDemanda(db.ctx(), "20260101", "20260131", ModoCarga::Completa).desfecho, DesfechoCarga::Ok);
            const QStringList completa = Tabela(db);
            db.bd()
                .comando("UPDATE DEMANDAMSV SET CODIGOEMP = ?, CODIGOUNIDADE = ? WHERE PERIODO = '20260112' AND OPERACAO = '0020'")
                .executa({caso.empresaLinha, caso.unidadeLinha});
            const bool sqlite = Tipo(db.ctx()) == TipoBanco::Sqlite;
            EXPECT_EQ(Tabela(db) != completa, sqlite);

            const ResultadoCarga r = RecarregaDemanda(db.ctx(), "20260101", "20260131", modo);
            ASSERT_EQ(r.desfecho, DesfechoCarga::Ok) << (r.erro ? r.erro->descricao().toStdString() : std::string());
            EXPECT_EQ(QList<int>({r.excluidas, r.alteradas, r.incluidas}), QList<int>({0, sqlite ? 1 : 0, 0}));
            EXPECT_EQ(Tabela(db), completa);

            const ResultadoCarga outra = RecarregaDemanda(db.ctx(), "20260101", "20260131", modo);
            ASSERT_EQ(outra.desfecho, DesfechoCarga::Ok);
            EXPECT_EQ(QList<int>({outra.excluidas, outra.alteradas, outra.incluidas}), QList<int>({0, 0, 0}));
            EXPECT_EQ(Tabela(db), completa);
        }
    }
}

// Reloads of other periods, and of overlapping ones, do not wait for each other beyond the
// deliveries they both write. Another user's reload of the first half of January has rewritten
// one delivery's rows and not ended: February and the second half of January from the 13th
// reload at once (no open delivery of theirs is one that user writes); a period holding that delivery waits for its
// rows, here until the lock timeout. Then every table is the one the full reloads leave and the
// demand summary equals its computation from every delivery and row. SQLite runs one writer at
// a time: there the other's reload ends first, and the same reloads in the same order leave the
// same tables and an exact summary.
TEST(CargaDemanda, PeriodosDiferentesOuSobrepostosNaoEsperamUmPeloOutroEOResumoFicaExato)
{
    BancoTeste db, b;
    for (BancoTeste* x : {&db, &b}) {
        MontaPlanta(*x);
        Planta p(*x);
        p.entrega("APP1", "PROD1", "20260215", "20260216", 7, 0);
        p.entrega("APP2", "PROD1", "20260118", "20260220", 4, 0);
    }
    const auto carrega = [&](const char* ini, const char* fim) {
        ASSERT_EQ(RecarregaDemanda(b.ctx(), ini, fim, ModoCarga::Completa).desfecho, DesfechoCarga::Ok);
    };
    for (const auto& [ini, fim] : {std::pair("20260101", "20260131"), std::pair("20260201", "20260228")}) {
        ASSERT_EQ(RecarregaDemanda(db.ctx(), ini, fim).desfecho, DesfechoCarga::Ok);
        carrega(ini, fim);
    }
    // Rows changed by hand: of a delivery planned on the 10th and 12th of January, of one on the
    // 15th and of one on the 16th of February.
    for (BancoTeste* x : {&db, &b}) {
        x->bd().executa("UPDATE DEMANDAMSV SET EXECUCAO = 7 WHERE PERIODO = '20260110' AND OPERACAO = '0010'");
        x->bd().executa("UPDATE DEMANDAMSV SET PREPARACAO = 8 WHERE PERIODO = '20251220'");
        x->bd().executa("UPDATE DEMANDAMSV SET EXECUCAO = 6 WHERE PERIODO = '20260215'");
    }

    auto proprio = std::move(db.ctx().gBancoDados);
    db.ctx().gBancoDados = plat::BancoDados::abre(db.stringConexao());
    auto outro = std::move(db.ctx().gBancoDados);
    const bool junto = EmPostgreSql();
    const auto comoOutro = [&](const std::function<void()>& f) {
        db.ctx().gBancoDados = std::move(outro);
        f();
        outro = std::move(db.ctx().gBancoDados);
    };
    comoOutro([&] {
        if (junto)
            db.bd().iniciaTransacao();
        const ResultadoCarga r = RecarregaDemanda(db.ctx(), "20260101", "20260114");
        ASSERT_EQ(r.desfecho, DesfechoCarga::Ok);
        EXPECT_GT(r.alteradas, 0);
    });
    carrega("20260101", "20260114");
    db.ctx().gBancoDados = plat::BancoDados::abre(db.stringConexao(200));
    for (const auto& [ini, fim] : {std::pair("20260201", "20260228"), std::pair("20260113", "20260131")}) {
        SCOPED_TRACE(std::string(ini) + "-" + fim);
        const ResultadoCarga r = RecarregaDemanda(db.ctx(), ini, fim);
        EXPECT_EQ(r.desfecho, DesfechoCarga::Ok) << (r.erro ? r.erro->descricao().toStdString() : std::string());
        EXPECT_GT(r.alteradas, 0);
        carrega(ini, fim);
    }
    const ResultadoCarga espera = RecarregaDemanda(db.ctx(), "20260105", "20260110");
    EXPECT_EQ(espera.desfecho, junto ? DesfechoCarga::Bloqueado : DesfechoCarga::Ok);
    if (junto)
        comoOutro([&] { db.bd().confirma(); });
    db.ctx().gBancoDados = std::move(proprio);
    EXPECT_EQ(RecarregaDemanda(db.ctx(), "20260105", "20260110").desfecho, DesfechoCarga::Ok);
    carrega("20260105", "20260110");

    EXPECT_EQ(Tabela(db).join('\n').toStdString(), Tabela(b).join('\n').toStdString());
    const QStringList resumo = LinhasResumo(db, true);
    EXPECT_GE(resumo.size(), 4);
    EXPECT_EQ(resumo.join('\n').toStdString(), LinhasResumo(db, false).join('\n').toStdString());
    const ResultadoCarga nada = RecarregaDemanda(db.ctx(), "20251201", "20260331");
    ASSERT_EQ(nada.desfecho, DesfechoCarga::Ok);
    EXPECT_EQ(nada.excluidas + nada.alteradas + nada.incluidas, 0);
}
