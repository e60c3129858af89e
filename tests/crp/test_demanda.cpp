// "Carga Demanda" of the MRP occupation: the routing demand of the open MRP events up to the
// final date, replacing the company and unit's rows in one transaction.

#include "PlantaMrp.h"

#include "common/base/Dialeto.h"
#include "crp/ocupacao/DemandaMrp.h"
#include "platform/Db.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::crp;
using namespace qor::teste;

namespace {

void MontaPlanta(BancoTeste& db)
{
    Planta p(db);
    for (const char* d : {"20260105", "20260112", "20260119", "20260126", "20260202"})
        p.dia(d, "001");
    // Deliveries: an open one, a finalised and a closed one, an open one of another priority.
    p.entrega("APP1", "PROD1", "20260130", "20260130", 10, 0, " ", "1");
    p.entrega("APP1", "PROD1", "20260131", "20260131", 10, 0, "F", "1");
    p.entrega("APP1", "PROD1", "20260201", "20260201", 10, 0, "E", "1");
    // Primary routing of COMP1 (the second operation with a lot of 0) and an alternative;
    // COMP2 has only an alternative routing.
    p.roteiro("COMP1", "0010", "00", "SB01", 1, 2, 5, "002");
    p.roteiro("COMP1", "0020", "00", "SB02", 0.5, 1, 0, "001");
    p.roteiro("COMP1", "0010", "01", "SB05", 1, 3, 5, "002");
    p.roteiro("COMP2", "0010", "01", "SB05", 1, 3, 5, "002");

    Evento(db, {"0000000001", "COMP1", "20260112"});                     // open
    Evento(db, {"0000000002", "COMP1", "20260112", 4, "F"});             // same key: one set
    Evento(db, {"0000000003", "COMP1", "20260105"});                     // before any initial date
    Evento(db, {"0000000004", "COMP1", "20260119", 0});                  // no net need
    Evento(db, {.numero = "0000000005", .item = "COMP1", .inicio = "20260126", .entrega = "20260131"}); // finalised
    Evento(db, {.numero = "0000000006", .item = "COMP1", .inicio = "20260126", .entrega = "20260201"}); // closed
    Evento(db, {.numero = "0000000007", .item = "COMP1", .inicio = "20260126", .prioridade = "2"}); // no such delivery
    Evento(db, {"0000000008", "COMP2", "20260112"});                     // no primary routing
    Evento(db, {"0000000009", "COMP1", "20260202"});                     // after the final date
    Evento(db, {"0000000010", "COMP1", "20260119"});                     // open
}

QStringList Linhas(BancoTeste& db)
{
    return LinhasDemanda(db, u"DEMANDAMRP"_s, u"CODIGOEMP"_s);
}

} // namespace

TEST(CargaDemandaMrp, EventosAbertosAteADataFinalNaRotaPrimaria)
{
    BancoTeste db;
    MontaPlanta(db);
    // Rows left by an earlier load of this company (replaced) and another company's (kept).
    DemandaMrp(db, "COMP1", "20251201", "0010", "OLD", 9, 9, 9, "009");
    DemandaMrp(db, "COMP9", "20260112", "0010", "SB01", 9, 9, 9, "009", "02");

    const ocupacao::ResultadoCarga r = CarregaDemandaMrp(db.ctx(), "20260131");
    ASSERT_EQ(r.desfecho, ocupacao::DesfechoCarga::Ok) << (r.erro ? r.erro->descricao().toStdString() : std::string());
    EXPECT_EQ(r.excluidas, 1);
    EXPECT_EQ(r.incluidas, 6);
    // Events 1 and 2 give one set; event 3 starts before any period and is loaded; the lot-0
    // operation is copied. Events 4 to 9 add nothing.
    EXPECT_EQ(Linhas(db), (QStringList{
                              "01 COMP1 20260105 0010 SB01 1.00 2.00 5.00 002",
                              "01 COMP1 20260105 0020 SB02 0.50 1.00 0.00 001",
                              "01 COMP1 20260112 0010 SB01 1.00 2.00 5.00 002",
                              "01 COMP1 20260112 0020 SB02 0.50 1.00 0.00 001",
                              "01 COMP1 20260119 0010 SB01 1.00 2.00 5.00 002",
                              "01 COMP1 20260119 0020 SB02 0.50 1.00 0.00 001",
                              "02 COMP9 20260112 0010 SB01 9.00 9.00 9.00 009",
                          }));
}

TEST(CargaDemandaMrp, FalhaMantemAsLinhasAnteriores)
{
    BancoTeste db;
    MontaPlanta(db);
    DemandaMrp(db, "COMP1", "20251201", "0010", "OLD", 9, 9, 9, "009");
    // A second routing version of the same operation on the same subcentre with other times:
    // two rows of one key, which the table refuses.
    db.insere("ENGAFOSC", {{"AFOSC_COD_ITEM", "COMP1"}, {"AFOSC_REV_ITEM", "01"}, {"AFOSC_REV_FO", "02"},
                           {"AFOSC_OPERACAO", "0010"}, {"AFOSC_PRIO_SCT", "00"}, {"AFOSC_SUBCENTRO", "SB01"},
                           {"AFOSC_PREPARACAO", 7}, {"AFOSC_EXECUCAO", 7}, {"AFOSC_LT_PRODUCAO", 7},
                           {"AFOSC_NRO_OPERADOR", "007"}});
    const QStringList antes = Linhas(db);

    const ocupacao::ResultadoCarga r = CarregaDemandaMrp(db.ctx(), "20260131");
    EXPECT_EQ(r.desfecho, ocupacao::DesfechoCarga::Falha);
    ASSERT_TRUE(r.erro.has_value());
    EXPECT_EQ(Linhas(db), antes);
    EXPECT_EQ(antes.size(), 1);
}

TEST(CargaDemandaMrp, ExclusaoSoDaEmpresaEUnidade)
{
    BancoTeste db;
    const QString sql = SqlExcluiDemandaMrp(db.ctx());
    EXPECT_TRUE(sql.contains("CODIGOEMP = '01'")) << sql.toStdString();
    EXPECT_TRUE(sql.contains("CODIGOUNIDADE = 'UN01    '")) << sql.toStdString();
}

// After the events and the primary routing changed, the differential reload leaves the rows the
// full reload leaves, touching only what changed; a second one finds nothing to write.
TEST(CargaDemandaMrp, DiferencialDaAMesmaTabelaQueARecargaCompleta)
{
    using ocupacao::ModoCarga;
    BancoTeste dif, completa;
    for (BancoTeste* db : {&dif, &completa}) {
        MontaPlanta(*db);
        DemandaMrp(*db, "COMP9", "20260112", "0010", "SB01", 9, 9, 9, "009", "02");
        ASSERT_EQ(CarregaDemandaMrp(db->ctx(), "20260131", ModoCarga::Completa).desfecho, ocupacao::DesfechoCarga::Ok);
        // A time of the routing changed, an operation moved to another subcentre, one added;
        // event 10 has no net need any more, event 11 is new; a row of a day no event starts on.
        db->bd().executa("UPDATE ENGAFOSC SET AFOSC_EXECUCAO = 4 WHERE AFOSC_COD_ITEM = 'COMP1'"
                         " AND AFOSC_OPERACAO = '0010' AND AFOSC_PRIO_SCT = '00'");
        db->bd().executa("UPDATE ENGAFOSC SET AFOSC_SUBCENTRO = 'SB03' WHERE AFOSC_COD_ITEM = 'COMP1'"
                         " AND AFOSC_OPERACAO = '0020' AND AFOSC_PRIO_SCT = '00'");
        Planta(*db).roteiro("COMP1", "0030", "00", "SB09", 2, 2, 2, "003");
        db->bd().executa("UPDATE PLNAEVEN SET AEVEN_QTD_NEC = 0 WHERE AEVEN_NUM_EVENTO = '0000000010'");
        Evento(*db, {.numero = "0000000011", .item = "COMP1", .inicio = "20260126"});
        DemandaMrp(*db, "COMP1", "20251201", "0010", "OLD", 9, 9, 9, "009");
    }
    const ocupacao::ResultadoCarga d = CarregaDemandaMrp(dif.ctx(), "20260131");
    ASSERT_EQ(d.desfecho, ocupacao::DesfechoCarga::Ok) << (d.erro ? d.erro->descricao().toStdString() : std::string());
    ASSERT_EQ(CarregaDemandaMrp(completa.ctx(), "20260131", ModoCarga::Completa).desfecho, ocupacao::DesfechoCarga::Ok);
    EXPECT_EQ(Linhas(dif), Linhas(completa));
    EXPECT_EQ(Linhas(dif).size(), 10);
    // Removed: the 19th's two rows, the old day's row and the two rows of 0020 on SB02; changed:
    // the two rows of 0010; added: 0020 on SB03 and 0030 on the 5th and 12th, the 26th's three.
    EXPECT_EQ(QList<int>({d.excluidas, d.alteradas, d.incluidas}), QList<int>({5, 2, 7}));

    const ocupacao::ResultadoCarga outra = CarregaDemandaMrp(dif.ctx(), "20260131");
    EXPECT_EQ(QList<int>({outra.excluidas, outra.alteradas, outra.incluidas}), QList<int>({0, 0, 0}));
    EXPECT_EQ(Linhas(dif), Linhas(completa));
}

// Reloads of the final date recorded look only at what was written since the one before: after
// each kind of write (events added, without need or moved, deliveries finalised, opened again and
// deleted, routing rows changed, rows of the table changed and removed by hand, the calendar
// changed, a reload of another final date in between) the table is the one the full reload
// leaves, the reload takes every mark away and leaves none of its own, and a second one writes
// nothing.
TEST(CargaDemandaMrp, SoOQueMudouDesdeARecargaAnteriorComoARecargaCompleta)
{
    using ocupacao::ModoCarga;
    BancoTeste dif, completa;
    MontaPlanta(dif);
    MontaPlanta(completa);
    const auto marcas = [&] { return dif.conta(u"DEMANDAMARCA"_s); };
    const auto confere = [&](const char* passo, const char* fim = "20260131") {
        SCOPED_TRACE(passo);
        const ocupacao::ResultadoCarga r = CarregaDemandaMrp(dif.ctx(), fim);
        ASSERT_EQ(r.desfecho, ocupacao::DesfechoCarga::Ok) << (r.erro ? r.erro->descricao().toStdString() : std::string());
        ASSERT_EQ(CarregaDemandaMrp(completa.ctx(), fim, ModoCarga::Completa).desfecho, ocupacao::DesfechoCarga::Ok);
        EXPECT_EQ(Linhas(dif), Linhas(completa));
        EXPECT_EQ(marcas(), 0);
        const ocupacao::ResultadoCarga nada = CarregaDemandaMrp(dif.ctx(), fim);
        EXPECT_EQ(QList<int>({nada.excluidas, nada.alteradas, nada.incluidas}), QList<int>({0, 0, 0}));
    };
    confere("first reload");
    // The calendar's productive hours are not read: writing them marks nothing.
    for (BancoTeste* db : {&dif, &completa})
        db->bd().executa("UPDATE CPRACALE SET ACALE_HOR_PROD_01 = 7.5 WHERE ACALE_DATA = '20260119'");
    EXPECT_EQ(marcas(), 0);
    const struct {
        const char* passo;
        std::function<void(BancoTeste&)> escreve;
    } passos[] = {
        {"events added, without need and moved", [](BancoTeste& db) {
             Evento(db, {.numero = "0000000011", .item = "COMP1", .inicio = "20260126"});
             Evento(db, {.numero = "0000000012", .item = "COMP2", .inicio = "20260119"});
             db.bd().executa("UPDATE PLNAEVEN SET AEVEN_QTD_NEC = 0 WHERE AEVEN_NUM_EVENTO = '0000000010'");
             db.bd().executa("UPDATE PLNAEVEN SET AEVEN_DATA_INICIO = 20260105 WHERE AEVEN_NUM_EVENTO = '0000000001'");
         }},
        {"deliveries finalised, opened again and deleted", [](BancoTeste& db) {
             db.bd().executa("UPDATE VNDAMSET SET AMSET_FLAGS = 'F' WHERE AMSET_ENTRE_CONT = '20260130'");
             db.bd().executa("UPDATE VNDAMSET SET AMSET_FLAGS = ' ' WHERE AMSET_ENTRE_CONT = '20260131'");
             db.bd().executa("DELETE FROM VNDAMSET WHERE AMSET_ENTRE_CONT = '20260201'");
         }},
        {"deliveries opened again and added", [](BancoTeste& db) {
             db.bd().executa("UPDATE VNDAMSET SET AMSET_FLAGS = ' ' WHERE AMSET_ENTRE_CONT = '20260130'");
             Planta(db).entrega("APP1", "PROD1", "20260130", "20260130", 10, 0, " ", "2");
         }},
        {"routing rows changed", [](BancoTeste& db) {
             db.bd().executa("UPDATE ENGAFOSC SET AFOSC_EXECUCAO = 4 WHERE AFOSC_COD_ITEM = 'COMP1'"
                             " AND AFOSC_OPERACAO = '0010' AND AFOSC_PRIO_SCT = '00'");
             Planta(db).roteiro("COMP2", "0010", "00", "SB06", 2, 2, 2, "002");
         }},
        {"rows of the table changed and removed", [](BancoTeste& db) {
             db.bd().executa("UPDATE DEMANDAMRP SET PREPARACAO = 7 WHERE PRODUTO = 'COMP1' AND OPERACAO = '0010'");
             db.bd().executa("DELETE FROM DEMANDAMRP WHERE PRODUTO = 'COMP2'");
             DemandaMrp(db, "COMP9", "20260112", "0010", "SB01", 9, 9, 9, "009");
         }},
        {"calendar changed", [](BancoTeste& db) {
             // The events that start on day number 20260119 start on no day any more.
             db.bd().executa("UPDATE CPRACALE SET ACALE_DATA_SEQ = 20260120 WHERE ACALE_DATA = '20260119'");
         }},
    };
    for (const auto& k : passos) {
        k.escreve(dif);
        k.escreve(completa);
        EXPECT_GT(marcas(), 0) << k.passo;
        confere(k.passo);
    }
    // Another final date and back: each compared whole the first time.
    for (BancoTeste* db : {&dif, &completa})
        db->bd().executa("UPDATE ENGAFOSC SET AFOSC_PREPARACAO = 3 WHERE AFOSC_COD_ITEM = 'COMP1'");
    confere("another final date", "20260228");
    for (BancoTeste* db : {&dif, &completa})
        db->bd().executa("UPDATE DEMANDAMRP SET EXECUCAO = 8 WHERE PRODUTO = 'COMP1'");
    confere("the final date again");
}

// Many rows to change at once (more than one list of keys a statement): the pass that finds the
// changed rows first and the statements over every row leave the rows of the full reload, with
// the same counts.
TEST(CargaDemandaMrp, MuitasLinhasAlteradasComoAsPassagensSobreTodas)
{
    using ocupacao::ModoCarga;
    struct Caso {
        const char* nome;
        ModoCarga modo;
    };
    const Caso casos[] = {{"chaves lidas antes", ModoCarga::Diferencial},
                          {"comandos sobre todas as linhas", ModoCarga::DiferencialPorPeriodo},
                          {"recarga completa", ModoCarga::Completa}};
    QList<QStringList> linhas;
    QList<QList<int>> contagens;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        BancoTeste db;
        MontaPlanta(db);
        Planta p(db);
        for (int i = 1; i <= 150; ++i)
            p.roteiro("COMP3", u"%1"_s.arg(i, 4, 10, QLatin1Char('0')), "00", i % 2 ? "SB01" : "SB02", 1, i, 5, "001");
        Evento(db, {"0000000021", "COMP3", "20260105"});
        Evento(db, {"0000000022", "COMP3", "20260112"});
        Evento(db, {"0000000023", "COMP3", "20260119"});
        ASSERT_EQ(CarregaDemandaMrp(db.ctx(), "20260131", ModoCarga::Completa).desfecho, ocupacao::DesfechoCarga::Ok);
        // Every run time changes; the 19th's event loses its need and one on the 26th comes.
        db.bd().executa("UPDATE ENGAFOSC SET AFOSC_EXECUCAO = AFOSC_EXECUCAO + 1 WHERE AFOSC_COD_ITEM = 'COMP3'");
        db.bd().executa("UPDATE PLNAEVEN SET AEVEN_QTD_NEC = 0 WHERE AEVEN_NUM_EVENTO = '0000000023'");
        Evento(db, {.numero = "0000000024", .item = "COMP3", .inicio = "20260126"});
        const ocupacao::ResultadoCarga r = CarregaDemandaMrp(db.ctx(), "20260131", caso.modo);
        ASSERT_EQ(r.desfecho, ocupacao::DesfechoCarga::Ok) << (r.erro ? r.erro->descricao().toStdString() : std::string());
        linhas << Linhas(db);
        contagens << QList<int>{r.excluidas, r.alteradas, r.incluidas};
        // Nothing left to write.
        const ocupacao::ResultadoCarga outra = CarregaDemandaMrp(db.ctx(), "20260131", caso.modo);
        if (caso.modo != ModoCarga::Completa) {
            EXPECT_EQ(QList<int>({outra.excluidas, outra.alteradas, outra.incluidas}), QList<int>({0, 0, 0}));
        }
        EXPECT_EQ(Linhas(db), linhas.last());
    }
    EXPECT_EQ(linhas.at(0), linhas.at(2));
    EXPECT_EQ(linhas.at(1), linhas.at(2));
    EXPECT_EQ(linhas.at(0).size(), 6 + 3 * 150);
    EXPECT_EQ(contagens.at(0), QList<int>({150, 300, 150}));
    EXPECT_EQ(contagens.at(1), contagens.at(0));
}

// A routing row the table cannot take (another version of an operation on the same subcentre,
// or one without a subcentre) fails every kind of reload, which keeps the rows it found.
TEST(CargaDemandaMrp, RoteiroRecusadoFalhaEmTodoModo)
{
    using ocupacao::ModoCarga;
    struct Caso {
        const char* nome;
        const char* versao;
        QVariant subcentro;
    };
    const Caso casos[] = {{"outra versão da operação", "02", u"SB01"_s}, {"sem subcentro", "01", QVariant()}};
    for (const Caso& caso : casos)
        for (const ModoCarga modo : {ModoCarga::Diferencial, ModoCarga::DiferencialPorPeriodo, ModoCarga::Completa}) {
            SCOPED_TRACE(std::string(caso.nome) + " " + std::to_string(int(modo)));
            BancoTeste db;
            MontaPlanta(db);
            DemandaMrp(db, "COMP1", "20251201", "0010", "OLD", 9, 9, 9, "009");
            db.insere("ENGAFOSC", {{"AFOSC_COD_ITEM", "COMP1"}, {"AFOSC_REV_ITEM", "01"}, {"AFOSC_REV_FO", caso.versao},
                                   {"AFOSC_OPERACAO", "0040"}, {"AFOSC_PRIO_SCT", "00"}, {"AFOSC_SUBCENTRO", caso.subcentro},
                                   {"AFOSC_PREPARACAO", 7}, {"AFOSC_EXECUCAO", 7}, {"AFOSC_LT_PRODUCAO", 7},
                                   {"AFOSC_NRO_OPERADOR", "007"}});
            if (QString(caso.versao) == "02")
                Planta(db).roteiro("COMP1", "0040", "00", "SB01", 1, 1, 1, "001");
            const QStringList antes = Linhas(db);
            const ocupacao::ResultadoCarga r = CarregaDemandaMrp(db.ctx(), "20260131", modo);
            EXPECT_EQ(r.desfecho, ocupacao::DesfechoCarga::Falha);
            EXPECT_EQ(QList<int>({r.excluidas, r.alteradas, r.incluidas}), QList<int>({0, 0, 0}));
            EXPECT_EQ(Linhas(db), antes);
        }
}

// The differential pass plans its read its own way on PostgreSQL; whoever runs the load goes on
// planning as before, in its own session and inside its own open transaction alike (the load
// joins that transaction and its rows are written there).
TEST(CargaDemandaMrp, ChamadorPlanejaComoAntes)
{
    struct Caso {
        const char* lacos; // the caller's enable_nestloop
        bool transacaoDoChamador;
    };
    const Caso casos[] = {{"on", false}, {"on", true}, {"off", true}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.lacos) + (caso.transacaoDoChamador ? " na transação do chamador" : " sozinha"));
        BancoTeste db;
        MontaPlanta(db);
        const bool pg = Tipo(db.ctx()) == TipoBanco::Postgresql;
        if (pg)
            db.bd().executaTemporaria(u"SET enable_nestloop = "_s + QLatin1String(caso.lacos));
        std::optional<plat::Transacao> t;
        if (caso.transacaoDoChamador)
            t.emplace(db.bd());
        const ocupacao::ResultadoCarga r = CarregaDemandaMrp(db.ctx(), "20260131");
        ASSERT_EQ(r.desfecho, ocupacao::DesfechoCarga::Ok) << (r.erro ? r.erro->descricao().toStdString() : std::string());
        EXPECT_EQ(QList<int>({r.excluidas, r.alteradas, r.incluidas}), QList<int>({0, 0, 6}));
        if (pg) {
            EXPECT_EQ(db.bd().consulta(u"SHOW enable_nestloop"_s).texto(0), QLatin1String(caso.lacos));
        }
        if (t)
            t->confirma();
        EXPECT_EQ(Linhas(db).size(), 6);
        if (pg) {
            EXPECT_EQ(db.bd().consulta(u"SHOW enable_nestloop"_s).texto(0), QLatin1String(caso.lacos));
        }
    }
}

namespace {

// Every row of the table as stored, codes with their trailing blanks.
QStringList Armazenadas(BancoTeste& db)
{
    QStringList r;
    for (auto rs = db.bd().consulta("SELECT CODIGOEMP, CODIGOUNIDADE, APLICACAO, PRODUTO, REVISAO, PERIODO, OPERACAO,"
                                    " SUBCENTRO, PREPARACAO, EXECUCAO, LOTE_PROD, NRO_OPERADOR FROM DEMANDAMRP"
                                    " ORDER BY 1, 2, 3, 4, 5, 6, 7, 8");
         !rs.eof(); rs.proximo()) {
        QStringList l;
        for (int i = 0; i < 12; ++i)
            l << (i >= 8 && i < 11 ? QString::number(rs.campo(i).toDouble(), 'f', 3) : QLatin1Char('[') + rs.texto(i) + QLatin1Char(']'));
        r << l.join(QLatin1Char(' '));
    }
    return r;
}

} // namespace

// Codes of the events and of their routing that differ only in trailing blanks, and codes beyond
// Latin-1, and events that store their unit in more than one way: both differential passes store
// exactly the rows the full reload stores (the event's codes), a row stored with the routing's
// code is changed back to the event's, and a second run changes nothing.
TEST(CargaDemandaMrp, CodigosComBrancosOuForaDoLatin1ComoAsPassagensSobreTodas)
{
    using ocupacao::ModoCarga;
    struct Caso {
        const char* nome;
        QString evento, roteiro; // the item's code in the event and in its routing
        QString unidade = u"UN01"_s; // the unit as the new event stores it
    };
    const Caso casos[] = {{"iguais", "COMP5", "COMP5"},
                          {"roteiro com brancos no fim", "COMP5", "COMP5   "},
                          {"evento com brancos no fim", "COMP5   ", "COMP5"},
                          {"acentos do Latin-1", u"CÔMP5"_s, u"CÔMP5"_s},
                          {"letras além do Latin-1", u"КОМП5"_s, u"КОМП5 "_s},
                          {"unidade com brancos num evento", "COMP5", "COMP5", u"UN01  "_s}};
    for (const Caso& caso : casos) {
        for (const ModoCarga modo : {ModoCarga::Diferencial, ModoCarga::DiferencialPorPeriodo}) {
            SCOPED_TRACE(std::string(caso.nome) + " " + std::to_string(int(modo)));
            BancoTeste db;
            Planta p(db);
            for (const char* d : {"20260105", "20260112", "20260119"})
                p.dia(d, "001");
            p.entrega("APP1", "PROD1", "20260130", "20260130", 10, 0, " ", "1");
            p.roteiro(caso.roteiro, "0010", "00", "SB01", 1, 2, 5, "002");
            p.roteiro(caso.roteiro, "0020", "00", "SB02", 1, 3, 5, "001");
            Evento(db, {"0000000001", caso.evento, "20260105"});
            Evento(db, {"0000000002", caso.evento, "20260112"});
            ASSERT_EQ(CarregaDemandaMrp(db.ctx(), "20260131", ModoCarga::Completa).desfecho, ocupacao::DesfechoCarga::Ok);
            // A run time changes; a day's event goes and another's comes; a row stored with the
            // routing's code (as earlier loads changed them).
            db.bd().executa("UPDATE ENGAFOSC SET AFOSC_EXECUCAO = 4 WHERE AFOSC_OPERACAO = '0010'");
            db.bd().executa("UPDATE PLNAEVEN SET AEVEN_QTD_NEC = 0 WHERE AEVEN_NUM_EVENTO = '0000000001'");
            db.bd().comando("UPDATE DEMANDAMRP SET PRODUTO = ? WHERE PERIODO = '20260112' AND OPERACAO = '0020'")
                .executa({caso.roteiro});
            Evento(db, {"0000000003", caso.evento, "20260119"});
            db.bd().comando("UPDATE PLNAEVEN SET AEVEN_UNIDADE = ? WHERE AEVEN_NUM_EVENTO = '0000000003'").executa({caso.unidade});
            const ocupacao::ResultadoCarga r = CarregaDemandaMrp(db.ctx(), "20260131", modo);
            ASSERT_EQ(r.desfecho, ocupacao::DesfechoCarga::Ok) << (r.erro ? r.erro->descricao().toStdString() : std::string());
            const QStringList linhas = Armazenadas(db);
            EXPECT_EQ(linhas.size(), 4);
            // The 5th's two rows removed, the 19th's two added, the 12th's changed run time; and
            // on SQLite the row stored with a code that differs in blanks (PostgreSQL pads both).
            const bool brancos = Tipo(db.ctx()) == TipoBanco::Sqlite && caso.evento != caso.roteiro;
            EXPECT_EQ(QList<int>({r.excluidas, r.alteradas, r.incluidas}), QList<int>({2, brancos ? 2 : 1, 2}));

            const ocupacao::ResultadoCarga outra = CarregaDemandaMrp(db.ctx(), "20260131", modo);
            ASSERT_EQ(outra.desfecho, ocupacao::DesfechoCarga::Ok);
            EXPECT_EQ(QList<int>({outra.excluidas, outra.alteradas, outra.incluidas}), QList<int>({0, 0, 0}));
            EXPECT_EQ(Armazenadas(db), linhas);

            ASSERT_EQ(CarregaDemandaMrp(db.ctx(), "20260131", ModoCarga::Completa).desfecho, ocupacao::DesfechoCarga::Ok);
            EXPECT_EQ(Armazenadas(db), linhas);
        }
    }
}

// A row stored with its company or unit written another way than its events store them (trailing
// blanks, as earlier versions wrote them) is written back as the full reload writes it, the
// event's way, by both differential passes; a second run changes nothing. PostgreSQL's CHAR pads
// both ways alike: there the row is already the reload's.
TEST(CargaDemandaMrp, EmpresaEUnidadeComoOsEventosGuardam)
{
    using ocupacao::ModoCarga;
    struct Caso {
        const char* nome;
        QString unidadeEvento;             // the unit as the events store it
        QString empresaLinha, unidadeLinha; // as one row was stored
    };
    const Caso casos[] = {{"linha com a unidade completada com brancos", "UN01", "01", "UN01    "},
                          {"evento com a unidade completada com brancos", "UN01    ", "01", "UN01"},
                          {"linha com a empresa e a unidade com brancos", "UN01", "01 ", "UN01  "}};
    for (const Caso& caso : casos) {
        for (const ModoCarga modo : {ModoCarga::Diferencial, ModoCarga::DiferencialPorPeriodo}) {
            SCOPED_TRACE(std::string(caso.nome) + " " + std::to_string(int(modo)));
            BancoTeste db;
            Planta p(db);
            for (const char* d : {"20260105", "20260112"})
                p.dia(d, "001");
            p.entrega("APP1", "PROD1", "20260130", "20260130", 10, 0, " ", "1");
            p.roteiro("COMP5", "0010", "00", "SB01", 1, 2, 5, "002");
            p.roteiro("COMP5", "0020", "00", "SB02", 1, 3, 5, "001");
            Evento(db, {"0000000001", "COMP5", "20260105"});
            Evento(db, {"0000000002", "COMP5", "20260112"});
            db.bd().comando("UPDATE PLNAEVEN SET AEVEN_UNIDADE = ?").executa({caso.unidadeEvento});
            ASSERT_EQ(CarregaDemandaMrp(db.ctx(), "20260131", ModoCarga::Completa).desfecho, ocupacao::DesfechoCarga::Ok);
            const QStringList completa = Armazenadas(db);
            db.bd()
                .comando("UPDATE DEMANDAMRP SET CODIGOEMP = ?, CODIGOUNIDADE = ? WHERE PERIODO = '20260112' AND OPERACAO = '0020'")
                .executa({caso.empresaLinha, caso.unidadeLinha});
            const bool sqlite = Tipo(db.ctx()) == TipoBanco::Sqlite;
            EXPECT_EQ(Armazenadas(db) != completa, sqlite);

            const ocupacao::ResultadoCarga r = CarregaDemandaMrp(db.ctx(), "20260131", modo);
            ASSERT_EQ(r.desfecho, ocupacao::DesfechoCarga::Ok) << (r.erro ? r.erro->descricao().toStdString() : std::string());
            EXPECT_EQ(QList<int>({r.excluidas, r.alteradas, r.incluidas}), QList<int>({0, sqlite ? 1 : 0, 0}));
            EXPECT_EQ(Armazenadas(db), completa);

            const ocupacao::ResultadoCarga outra = CarregaDemandaMrp(db.ctx(), "20260131", modo);
            ASSERT_EQ(outra.desfecho, ocupacao::DesfechoCarga::Ok);
            EXPECT_EQ(QList<int>({outra.excluidas, outra.alteradas, outra.incluidas}), QList<int>({0, 0, 0}));
            EXPECT_EQ(Armazenadas(db), completa);
        }
    }
}
