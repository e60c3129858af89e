// The MSV analysis queries (menu 1.5.3): the products without production sequence and the
// non-critical deliveries, their rows, the period and the reports' text.

#include "ocupacao/Planta.h"

#include "common/base/Sql.h"
#include "common/quadro/Grade.h"
#include "mps/consultas/AnaliseMSV.h"
#include "mps/consultas/frmConMPSEic.h"
#include "mps/consultas/frmConMPSEis.h"
#include "mps/consultas/frmMovMPSFai.h"
#include "mps/consultas/frmMovMPSRps.h"
#include "mps/consultas/frmMovMPSSpr.h"
#include "support/GradeTeste.h"
#include "support/RelatorioImpresso.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>

#include <gtest/gtest.h>

#include <tuple>

using namespace qor;
using namespace qor::teste;

namespace {

// Decodes the literal as UTF-8, which matters because descriptions and messages in these tests
// carry accents ("Família", "NÃO CADASTRADO") and are compared character by character with what
// the forms show.
QString S(const char* t) { return QString::fromUtf8(t); }

// Writes the item's code and description only. Tests that expect "PRODUTO NÃO CADASTRADO" rely on
// a product for which this was not called, such as R3 in PlantaSituacao or A3 in PlantaFamilias.
void Item(BancoTeste& db, const QString& codigo, const QString& descricao)
{
    db.insere(S("ENGAITCD"), {{S("AITCD_COD_ITEM"), codigo}, {S("AITCD_DESCRICAO"), descricao}});
}

// One routing operation (revision 01, operation 0010) is enough for the item to count as one that
// can be made. P1, P2, P6, P7 and P8 get it, while P3 and P5 depend on their production orders
// alone.
void Roteiro(BancoTeste& db, const QString& item)
{
    db.insere(S("ENGAFOSC"), {{S("AFOSC_COD_ITEM"), item}, {S("AFOSC_REV_ITEM"), S("01")}, {S("AFOSC_OPERACAO"), S("0010")}});
}

// A production order of the item in a company and unit, with one operation or none.
void Ordem(BancoTeste& db, const QString& empresa, const QString& unidade, const QString& op, const QString& item,
           bool comOperacao)
{
    db.insere(S("CPRAOPSF"), {{S("AOPSF_EMPRESA"), empresa}, {S("AOPSF_UNIDADE"), unidade}, {S("AOPSF_NUM_OP"), op},
                              {S("AOPSF_COD_ITEM"), item}});
    // The operation row decides whether the order counts. P3's order has one and P3 is listed;
    // P5's order in UN01 has none and P5 stays out.
    if (comOperacao)
        db.insere(S("CPRAOPFO"), {{S("AOPFO_EMPRESA"), empresa}, {S("AOPFO_UNIDADE"), unidade}, {S("AOPFO_NUM_OP"), op}});
}

// Open deliveries (planned dates in March and April 2026) of products that can or cannot be
// made, with or without a production sequence; one of another company and unit.
void PlantaSemSequencia(BancoTeste& db)
{
    Planta p(db);
    Item(db, S("P1"), S("Roteiro sem sequência"));
    Item(db, S("P2"), S("Roteiro com sequência"));
    Item(db, S("P3"), S("Ordem com operação"));
    Item(db, S("P4"), S("Nem roteiro nem ordem"));
    Item(db, S("P5"), S("Ordem sem operação; com operação em outra unidade"));
    Item(db, S("P6"), S("Produto com duas aplicações"));
    Item(db, S("P7"), S("Entrega de outra empresa"));
    Item(db, S("P8"), S("Entregas finalizada e encerrada"));
    // P3, P4 and P5 are left without a routing on purpose: P3 must be found through its order, P5
    // must fail through its order, and P4 has neither. Giving one of them a routing would list it
    // for another reason and the expected pairs would change.
    for (const char* r : {"P1", "P2", "P6", "P7", "P8"})
        Roteiro(db, S(r));
    // P2 has a routing and an open delivery, so this sequence row is all that keeps it out of the
    // result.
    db.insere(S("CPRASQPR"), {{S("ASQPR_SUBCENTRO"), S("SB01")}, {S("ASQPR_COD_ITEM"), S("P2")}, {S("ASQPR_SEQUENCIA"), 1}});
    Ordem(db, S("01"), S("UN01"), S("OP3"), S("P3"), true);
    Ordem(db, S("01"), S("UN01"), S("OP5"), S("P5"), false);
    // The operation that P5's order lacks in UN01 exists for an order in UN02. P5 is still
    // expected to be absent, so an order of another unit must not make a delivery of UN01 count.
    Ordem(db, S("01"), S("UN02"), S("OP5B"), S("P5"), true);
    p.entrega(S("A1"), S("P1"), S("20260301"), S("20260310"), 10, 0);
    p.entrega(S("A1"), S("P1"), S("20260302"), S("20260311"), 10, 10); // several of one pair: one row
    p.entrega(S("A1"), S("P2"), S("20260301"), S("20260310"), 10, 0);
    p.entrega(S("A1"), S("P3"), S("20260301"), S("20260401"), 10, 0);
    p.entrega(S("A1"), S("P4"), S("20260301"), S("20260310"), 10, 0);
    p.entrega(S("A1"), S("P5"), S("20260301"), S("20260310"), 10, 0);
    // P6's two deliveries fall on either side of 15 March, so the period decides which application
    // shows: up to the 15th gives A1/P6 (5 March), from the 15th gives A2/P6 (20 March), and no
    // dates gives both.
    p.entrega(S("A2"), S("P6"), S("20260301"), S("20260320"), 10, 0);
    p.entrega(S("A1"), S("P6"), S("20260301"), S("20260305"), 10, 0);
    // P8 has a routing and no sequence, so only the flags F and E of its two deliveries keep it
    // out.
    p.entrega(S("A1"), S("P8"), S("20260301"), S("20260310"), 10, 0, S("F"));
    p.entrega(S("A1"), S("P8"), S("20260302"), S("20260310"), 10, 0, S("E"));
    // Written row by row because the p.entrega calls used above take no company or unit. The
    // delivery is planned on 15 March, the exact last day of one tested period and the first day
    // of another, so A9/P7 proves both bounds inclusive and also that deliveries of other
    // companies are listed.
    db.insere(S("VNDAMSVN"), {{S("AMSVN_EMPRESA"), S("02")}, {S("AMSVN_UNIDADE"), S("UN02")}, {S("AMSVN_APLICACAO"), S("A9")},
                              {S("AMSVN_PRODUTO"), S("P7")}, {S("AMSVN_REV"), S("01")}});
    db.insere(S("VNDAMSET"), {{S("AMSET_EMPRESA"), S("02")}, {S("AMSET_UNIDADE"), S("UN02")}, {S("AMSET_APLICACAO"), S("A9")},
                              {S("AMSET_PRODUTO"), S("P7")}, {S("AMSET_ENTRE_CONT"), S("20260301")},
                              {S("AMSET_REV"), S("01")}, {S("AMSET_ENTREG_PREV"), S("20260315")}, {S("AMSET_QTD_ENC"), 5}, {S("AMSET_FLAGS"), S(" ")}});
}

// An open delivery of the company and unit (revision "01", priority "1") with its primary event.
void Entrega(BancoTeste& db, const QString& prod, const QString& contratual, const QString& prevista, double enc,
             double entregue, const QString& evento)
{
    // The product's VNDAMSVN row is written once, with its first delivery. Q1 has two deliveries,
    // and without this test its second call would insert the same parent row again.
    if (db.conta(S("VNDAMSVN"), S("AMSVN_PRODUTO = '%1'").arg(prod)) == 0)
        db.insere(S("VNDAMSVN"), {{S("AMSVN_EMPRESA"), S("01")}, {S("AMSVN_UNIDADE"), S("UN01")}, {S("AMSVN_APLICACAO"), S("A1")},
                                  {S("AMSVN_PRODUTO"), prod}, {S("AMSVN_REV"), S("01")}});
    db.insere(S("VNDAMSET"), {{S("AMSET_EMPRESA"), S("01")}, {S("AMSET_UNIDADE"), S("UN01")}, {S("AMSET_APLICACAO"), S("A1")},
                              {S("AMSET_PRODUTO"), prod}, {S("AMSET_REV"), S("01")}, {S("AMSET_ENTRE_CONT"), contratual},
                              {S("AMSET_PRIORIDADE"), S("1")}, {S("AMSET_ENTREG_PREV"), prevista},
                              {S("AMSET_QTD_ENC"), enc}, {S("AMSET_QTD_ENTREGUE"), entregue},
                              {S("AMSET_FLAGS"), S(" ")}, {S("AMSET_PRIM_EVENTO"), evento}});
}

// An MRP event of the delivery of A1/prod with that contractual date.
void Evento(BancoTeste& db, const QString& numero, const QString& prod, const QString& contratual, double necessidade,
            const QString& procedencia)
{
    // The event repeats the delivery's application, product, revision, contractual date and
    // priority, so those values must match the ones Entrega writes. Q5 shows the effect of a
    // mismatch: its event has another date, and the delivery counts as having no event at all.
    db.insere(S("PLNAEVEN"), {{S("AEVEN_EMPRESA"), S("01")}, {S("AEVEN_UNIDADE"), S("UN01")}, {S("AEVEN_NUM_EVENTO"), numero},
                              {S("AEVEN_APLICACAO"), S("A1")}, {S("AEVEN_PRODUTO"), prod}, {S("AEVEN_REV_PRODUTO"), S("01")},
                              {S("AEVEN_DAT_ENT_P"), contratual}, {S("AEVEN_PRIORIDADE"), S("1")},
                              {S("AEVEN_QTD_NEC"), necessidade}, {S("AEVEN_PROCEDENCIA"), procedencia}});
}

// Deliveries of families F1 (Q1 to Q5) and F9 (Q6): Q1 with events without need (and a
// quantity wider than its report field), Q2 needing a bought quantity, Q3 a made one, Q4 one
// of a procedence missing from GRLAPROC, Q5 without events, a delivered one of Q1.
void PlantaNaoCriticas(BancoTeste& db)
{
    // Only the procedences F and C are registered. The event of Q4 uses X, which must stay
    // unregistered for that case to mean anything.
    db.insere(S("GRLAPROC"), {{S("APROC_CODIGO"), S("F")}, {S("APROC_TIPO"), S("F")}});
    db.insere(S("GRLAPROC"), {{S("APROC_CODIGO"), S("C")}, {S("APROC_TIPO"), S("C")}});
    db.insere(S("GRLAFAVE"), {{S("AFAVE_CODIGO"), S("F1")}, {S("AFAVE_DESCRICAO"), S("Família um")}});
    db.insere(S("GRLAFAVE"), {{S("AFAVE_CODIGO"), S("F9")}, {S("AFAVE_DESCRICAO"), S("Família nove")}});
    for (const char* q : {"Q1", "Q2", "Q3", "Q4", "Q5", "Q6"}) {
        Item(db, S(q), S("Item ") + S(q));
        // Q6 alone goes to family F9, so a family range ending at F5 drops Q6 and keeps the
        // products of F1.
        db.insere(S("VNDADFIT"), {{S("ADFIT_COD_ITEM"), S(q)}, {S("ADFIT_FAM_VENDA"), S(q) == S("Q6") ? S("F9") : S("F1")}});
    }
    // The 13 digits serve two checks: the printed report with a quantity wider than its field, and
    // the sort by balance, where Q1 must come last. Q1 is also planned on 10 March, the latest of
    // the listed deliveries, although its contractual date is the earliest.
    Entrega(db, S("Q1"), S("20260301"), S("20260310"), 1234567890123.0, 0, S("1"));
    Evento(db, S("1"), S("Q1"), S("20260301"), 0, S("F"));
    Evento(db, S("11"), S("Q1"), S("20260301"), 0, S("C"));
    // 4 of the 10 are delivered, leaving a balance of 6. That is below the 10 of Q4 and Q6, so Q2
    // comes first when the grid is sorted by "Saldo".
    Entrega(db, S("Q2"), S("20260302"), S("20260305"), 10, 4, S("2"));
    Evento(db, S("2"), S("Q2"), S("20260302"), 5, S("C"));
    Entrega(db, S("Q3"), S("20260303"), S("20260303"), 10, 0, S("3"));
    Evento(db, S("3"), S("Q3"), S("20260303"), 5, S("F"));
    Entrega(db, S("Q4"), S("20260304"), S("20260308"), 10, 0, S("4"));
    Evento(db, S("4"), S("Q4"), S("20260304"), 5, S("X"));
    Entrega(db, S("Q5"), S("20260305"), S("20260306"), 10, 0, S("5"));
    Evento(db, S("5"), S("Q5"), S("20260399"), 0, S("F")); // another delivery's date
    // Fully delivered, 10 of 10, with an event that needs nothing. Its balance of zero is what
    // keeps it out; if it were listed, Q1 would appear twice in the expected products.
    Entrega(db, S("Q1"), S("20260306"), S("20260306"), 10, 10, S("6"));
    Evento(db, S("6"), S("Q1"), S("20260306"), 0, S("F"));
    // Planned on 1 March but due by contract on the 7th, so Q6 is last when the query goes by
    // contractual date and first when it goes by planned date.
    Entrega(db, S("Q6"), S("20260307"), S("20260301"), 10, 0, S("10"));
    Evento(db, S("10"), S("Q6"), S("20260307"), 0, S("F"));
}

// Subcentre SB01 with capacity rows in March 2026, SB02 without. R1 has two operations on SB01
// (its deliveries count twice), open deliveries before March (one without any demand, one
// finalised) and two open orders; R2 has stock, production entries of the order of its
// delivery's primary event (in and after March) and of an order of no delivery; R3 has no item
// row; a delivery of R2 with demand on SB02 only.
void PlantaSituacao(BancoTeste& db)
{
    Planta p(db);
    p.subcentro(S("SB01"), S("001"));
    p.subcentro(S("SB02"), S("001"));
    // The capacity dates decide whether a period is accepted. The last row is 6 April, so a period
    // starting on 1 April is accepted and answers "Sem movimento", while one starting on 7 April
    // is refused for having no capacity.
    p.capacidade(S("SBCT"), S("SB01"), S("20260302"), 8);
    p.capacidade(S("SBCT"), S("SB01"), S("20260316"), 8);
    p.capacidade(S("SBCT"), S("SB01"), S("20260406"), 8);
    Item(db, S("R1"), S("Duas operações"));
    Item(db, S("R2"), S("Com produção"));
    // Two demand rows on SB01 make this delivery count twice: 10 ordered and 2 delivered become 20
    // and 4. Without dates the February delivery (5 and 1, one demand row) joins in, giving 25 and
    // 5.
    p.entrega(S("A1"), S("R1"), S("20260301"), S("20260310"), 10, 2);
    p.demanda(S("A1"), S("R1"), S("20260301"), S("0010"), S("SB01"), 0, 1, 1, S("1"));
    p.demanda(S("A1"), S("R1"), S("20260301"), S("0020"), S("SB01"), 0, 1, 1, S("1"));
    p.entrega(S("A1"), S("R1"), S("20260201"), S("20260205"), 5, 1);
    p.demanda(S("A1"), S("R1"), S("20260201"), S("0010"), S("SB01"), 0, 1, 1, S("1"));
    // No demand row, so it never enters the ordered quantity of a subcentre, yet it is late for
    // March. R1's late quantity is 5 - 1 from the February delivery plus 7 from this one, 11; the
    // 9 of the finalised delivery below stay out.
    p.entrega(S("A2"), S("R1"), S("20260115"), S("20260120"), 7, 0);
    p.entrega(S("A1"), S("R1"), S("20260110"), S("20260112"), 9, 0, S("F"));
    p.entrega(S("A1"), S("R2"), S("20260315"), S("20260315"), 20, 0);
    p.demanda(S("A1"), S("R2"), S("20260315"), S("0010"), S("SB01"), 0, 1, 1, S("1"));
    // Must run before R2's second delivery is inserted, because it sets the event on all of R2's
    // rows present at that moment. The delivery added next, with demand on SB02, is meant to have
    // no link to E1.
    db.bd().executa(S("UPDATE VNDAMSET SET AMSET_PRIM_EVENTO = 'E1' WHERE AMSET_PRODUTO = 'R2'"));
    p.entrega(S("A1"), S("R2"), S("20260320"), S("20260320"), 3, 0);
    p.demanda(S("A1"), S("R2"), S("20260320"), S("0010"), S("SB02"), 0, 1, 1, S("1"));
    p.entrega(S("A1"), S("R3"), S("20260320"), S("20260320"), 8, 0);
    p.demanda(S("A1"), S("R3"), S("20260320"), S("0010"), S("SB01"), 0, 1, 1, S("1"));
    db.insere(S("PLNAEVOR"), {{S("AEVOR_EMPRESA"), S("01")}, {S("AEVOR_UNIDADE"), S("UN01")}, {S("AEVOR_NUM_EVENTO"), S("E1")},
                              {S("AEVOR_TIPO_ORDEM"), S("OP")}, {S("AEVOR_ORDEM_N"), S("OP1")}});
    const auto entrada = [&](const char* op, const char* data, double qtd) {
        db.insere(S("CPRAOPTR"), {{S("AOPTR_EMPRESA"), S("01")}, {S("AOPTR_UNIDADE"), S("UN01")}, {S("AOPTR_NUM_OP"), S(op)},
                                  {S("AOPTR_COD_ITEM"), S("R2")}, {S("AOPTR_DATA"), S(data)}, {S("AOPTR_QTD_ESTOQUE"), qtd}});
    };
    // OP1 is tied to E1, so its entries count as produced for R2: 7 up to the end of March and 7 +
    // 3 = 10 without a last date. OP2 has no such link, and its 100 would stand out at once if it
    // were added.
    entrada("OP1", "20260312", 7);
    entrada("OP1", "20260401", 3);
    entrada("OP2", "20260313", 100);
    // R2's stock is the sum over locations, 4 + 6 = 10, whatever the period asked. R9 is in no
    // delivery, so its 50 must not show. The first element fixes the tuple type, which the other
    // braced elements then take.
    for (const auto& [item, local, qtd] : {std::tuple{"R2", "L1", 4.0}, {"R2", "L2", 6.0}, {"R9", "L1", 50.0}})
        db.insere(S("ADMAESTQ"), {{S("AESTQ_EMPRESA"), S("01")}, {S("AESTQ_UNIDADE"), S("UN01")}, {S("AESTQ_COD_ITEM"), S(item)},
                                  {S("AESTQ_LOCALIZACAO"), S(local)}, {S("AESTQ_QTD_ESTOQUE"), qtd}});
    const auto ordem = [&](const char* op, const char* item, const char* inicio, const char* encerrada, double fabricar,
                           double fabricada) {
        db.insere(S("CPRAOPSF"), {{S("AOPSF_EMPRESA"), S("01")}, {S("AOPSF_UNIDADE"), S("UN01")}, {S("AOPSF_NUM_OP"), S(op)},
                                  {S("AOPSF_COD_ITEM"), S(item)}, {S("AOPSF_DATA_INI"), S(inicio)},
                                  {S("AOPSF_DATA_ENC"), S(encerrada)}, {S("AOPSF_DATA_TER"), S("00000000")},
                                  {S("AOPSF_QTD_FABRICAR"), fabricar}, {S("AOPSF_QTD_FABRICAD"), fabricada}});
    };
    // What is left to produce comes from orders neither closed nor ended. R1 has 10 - 4 = 6 from
    // OPA and 5 from OPB, 11 without dates; a last date in March leaves out OPB, which starts in
    // May, and gives 6. OPC is closed, and OPD has 4 - 4 = 0 left.
    ordem("OPA", "R1", "20260305", "00000000", 10, 4);
    ordem("OPB", "R1", "20260501", "00000000", 5, 0);
    ordem("OPC", "R1", "20260301", "20260310", 10, 0);
    ordem("OPD", "R2", "20260302", "00000000", 4, 4);
}

// Subcentres SB01 and SB02 (SB03 has no row). P1 (March, on SB01) ordered 80 and its order put
// 100 into stock in March (60 of it in week 14, which spans March and April); P2 (planned on the
// first of April, two operations on SB01) has an entry of its order in March (another month:
// never counted) and one in April; P3 (finalised, on SB02) is planned on a day without a
// calendar row; P4 ordered nothing on SB03. Weeks: 10 March in week 11, 30 March and 1 April
// in week 14.
void PlantaResumo(BancoTeste& db)
{
    Planta p(db);
    p.subcentro(S("SB01"), S("001"));
    p.subcentro(S("SB02"), S("001"));
    // Only these three days get a calendar row with a year and a week. 20 March, the day of P3's
    // delivery, has none, which is why P3 shows in the monthly summary and drops out of the weekly
    // one.
    for (const auto& [data, semana] : {std::pair{"20260310", "011"}, {"20260330", "014"}, {"20260401", "014"}}) {
        p.dia(S(data), S("001"));
        db.bd().executa(S("UPDATE CPRACALE SET ACALE_ANO2 = '2026', ACALE_PERIODO = '%1' WHERE ACALE_DATA = '%2'").arg(S(semana), S(data)));
    }
    for (const char* item : {"P1", "P2", "P3", "P4"})
        Item(db, S(item), S("Item ") + S(item));
    // Builds the whole chain the summary follows: delivery, demand on a subcentre, primary event,
    // and the order "OP" + product tied to that event. The UPDATE selects by product alone, so
    // this holds only while each product is passed here once; a second call for the same product
    // would overwrite the event of its first delivery.
    const auto entrega = [&](const char* prod, const char* data, double enc, const char* sub, const char* evento,
                             const char* flags = " ") {
        p.entrega(S("A1"), S(prod), S(data), S(data), enc, 0, S(flags));
        p.demanda(S("A1"), S(prod), S(data), S("0010"), S(sub), 0, 1, 1, S("1"));
        db.bd().executa(S("UPDATE VNDAMSET SET AMSET_PRIM_EVENTO = '%1' WHERE AMSET_PRODUTO = '%2'").arg(S(evento), S(prod)));
        db.insere(S("PLNAEVOR"), {{S("AEVOR_EMPRESA"), S("01")}, {S("AEVOR_UNIDADE"), S("UN01")}, {S("AEVOR_NUM_EVENTO"), S(evento)},
                                  {S("AEVOR_TIPO_ORDEM"), S("OP")}, {S("AEVOR_ORDEM_N"), QString(S("OP") + S(prod))}});
    };
    entrega("P1", "20260330", 80, "SB01", "E1");
    entrega("P2", "20260401", 50, "SB01", "E2");
    // The second operation on the same subcentre doubles what is ordered (50 becomes 100) but not
    // what is produced, which stays 5. April therefore shows a balance of 95 and 5 %.
    p.demanda(S("A1"), S("P2"), S("20260401"), S("0020"), S("SB01"), 0, 1, 1, S("1"));
    entrega("P3", "20260320", 30, "SB02", "E3", "F");
    // With nothing ordered there is nothing to divide by; the expected percentage for this row is
    // 100 %, with ordered, produced and balance at zero. SB03 was not created, so it also gives
    // the "SUBCENTRO NÃO CADASTRADO" description.
    entrega("P4", "20260310", 0, "SB03", "E4");
    const auto entrada = [&](const char* prod, const char* data, double qtd) {
        db.insere(S("CPRAOPTR"), {{S("AOPTR_EMPRESA"), S("01")}, {S("AOPTR_UNIDADE"), S("UN01")}, {S("AOPTR_NUM_OP"), QString(S("OP") + S(prod))},
                                  {S("AOPTR_COD_ITEM"), S(prod)}, {S("AOPTR_DATA"), S(data)}, {S("AOPTR_QTD_ESTOQUE"), qtd}});
    };
    // Entries count by the month or week of their own date. P1 gets 40 + 60 = 100 in March but
    // only 60 in week 14, since 10 March is in week 11. P2's 10 of 30 March are in week 14 too,
    // yet its delivery is of April, so only its 5 of 1 April count: week 14 has 65 produced.
    entrada("P1", "20260310", 40);
    entrada("P1", "20260330", 60);
    entrada("P2", "20260330", 10);
    entrada("P2", "20260401", 5);
}

// Sales families F1 (A1, A3 without an item row, D1 late only), F2 (A2 delivered above its
// order, B1 covered by stock) and F3 (C1, missing from GRLAFAVE); X1 has no family. March 2026
// is the period: A1 has a finalised delivery in it, stock in a free location (20), one blocked
// for consumption only (5) and an inactive one (7), production entries in and after March, a
// late delivery of February and open orders needed in March (counts), in May (no delivery
// then) and starting after March; D1's late delivery, order and entry never count (nothing of
// D1 is planned in March); B1 has an entry at the end of March.
void PlantaFamilias(BancoTeste& db)
{
    Planta p(db);
    db.insere(S("GRLAFAVE"), {{S("AFAVE_CODIGO"), S("F1")}, {S("AFAVE_DESCRICAO"), S("Família um")}});
    db.insere(S("GRLAFAVE"), {{S("AFAVE_CODIGO"), S("F2")}, {S("AFAVE_DESCRICAO"), S("Família dois")}});
    // A3 gets a family but no item row, so the report must find it through the family and show it
    // as not registered. X1, created after the loop, is the reverse: an item with deliveries,
    // stock and entries but no family, so none of its quantities may reach a total.
    for (const auto& [item, familia] : {std::pair{"A1", "F1"}, {"A3", "F1"}, {"D1", "F1"}, {"A2", "F2"}, {"B1", "F2"}, {"C1", "F3"}}) {
        if (S(item) != S("A3"))
            Item(db, S(item), S("Item ") + S(item));
        db.insere(S("VNDADFIT"), {{S("ADFIT_COD_ITEM"), S(item)}, {S("ADFIT_FAM_VENDA"), S(familia)}});
    }
    Item(db, S("X1"), S("Sem família"));
    // L1 is open to both stock options, L2 is blocked for consumption but not for the MRP, and L3
    // is inactive. For A1 this gives 20 with the default option and 20 + 5 = 25 with the MRP one;
    // the 7 in L3 count in neither.
    for (const auto& [local, bloqueado, mrp, status] :
         {std::tuple{"L1", "N", "N", "A"}, {"L2", "S", "N", "A"}, {"L3", "N", "N", "I"}})
        db.insere(S("GRLALOCA"), {{S("ALOCA_EMPRESA"), S("01")}, {S("ALOCA_UNIDADE"), S("UN01")}, {S("ALOCA_LOCALIZACAO"), S(local)},
                                  {S("ALOCA_BLOQUEADO"), S(bloqueado)}, {S("ALOCA_BLOQUEIO_MRP"), S(mrp)}, {S("ALOCA_STATUS"), S(status)}});
    // The finalised delivery below counts as well, so A1 has 100 + 10 = 110 ordered and 30 + 10 =
    // 40 delivered in March.
    p.entrega(S("A1"), S("A1"), S("20260305"), S("20260310"), 100, 30);
    p.entrega(S("A1"), S("A1"), S("20260306"), S("20260320"), 10, 10, S("F"));
    // Late for March: 12 - 2 = 10. The next delivery is closed (E) and its 9 do not count as late,
    // although finalised deliveries inside the period do count as ordered.
    p.entrega(S("A1"), S("A1"), S("20260210"), S("20260215"), 12, 2);
    p.entrega(S("A1"), S("A1"), S("20260211"), S("20260216"), 9, 0, S("E"));
    p.entrega(S("A1"), S("A3"), S("20260301"), S("20260331"), 5, 0);
    p.entrega(S("A1"), S("D1"), S("20260201"), S("20260220"), 6, 0);
    // Delivered above the order, 12 of 10. On its own A2 is expected to show no projected stock,
    // while its family, 12 delivered of 18 ordered, shows 7.
    p.entrega(S("A1"), S("A2"), S("20260301"), S("20260302"), 10, 12);
    p.entrega(S("A1"), S("B1"), S("20260301"), S("20260303"), 8, 0);
    p.entrega(S("A1"), S("C1"), S("20260301"), S("20260304"), 4, 0);
    p.entrega(S("A1"), S("X1"), S("20260301"), S("20260305"), 50, 0);
    for (const auto& [item, local, qtd] : {std::tuple{"A1", "L1", 20.0}, {"A1", "L2", 5.0}, {"A1", "L3", 7.0}, {"A2", "L1", 5.0},
                                           {"B1", "L1", 8.0}, {"D1", "L1", 40.0}, {"X1", "L1", 9.0}})
        db.insere(S("ADMAESTQ"), {{S("AESTQ_EMPRESA"), S("01")}, {S("AESTQ_UNIDADE"), S("UN01")}, {S("AESTQ_COD_ITEM"), S(item)},
                                  {S("AESTQ_LOCALIZACAO"), S(local)}, {S("AESTQ_QTD_ESTOQUE"), qtd}});
    // The entry of B1 on 31 March checks that the last day of the period is included; A1's entry
    // of 5 April lies outside it. D1 and X1 have entries inside March that must not count, D1 for
    // having no delivery planned in March and X1 for having no family.
    for (const auto& [item, data, qtd] : {std::tuple{"A1", "20260310", 15.0}, {"A1", "20260405", 9.0}, {"D1", "20260310", 11.0},
                                          {"B1", "20260331", 3.0}, {"X1", "20260312", 2.0}})
        db.insere(S("CPRAOPTR"), {{S("AOPTR_EMPRESA"), S("01")}, {S("AOPTR_UNIDADE"), S("UN01")}, {S("AOPTR_NUM_OP"), S("OPX")},
                                  {S("AOPTR_COD_ITEM"), S(item)}, {S("AOPTR_DATA"), S(data)}, {S("AOPTR_QTD_ESTOQUE"), qtd}});
    const auto ordem = [&](const char* op, const char* item, const char* inicio, const char* necessidade, double fabricar,
                           double fabricada) {
        db.insere(S("CPRAOPSF"), {{S("AOPSF_EMPRESA"), S("01")}, {S("AOPSF_UNIDADE"), S("UN01")}, {S("AOPSF_NUM_OP"), S(op)},
                                  {S("AOPSF_COD_ITEM"), S(item)}, {S("AOPSF_DATA_INI"), S(inicio)},
                                  {S("AOPSF_DATA_NEC"), S(necessidade)}, {S("AOPSF_DATA_ENC"), S("00000000")},
                                  {S("AOPSF_DATA_TER"), S("00000000")}, {S("AOPSF_QTD_FABRICAR"), fabricar},
                                  {S("AOPSF_QTD_FABRICAD"), fabricada}});
    };
    // Of the four orders only OP1 counts for family F1, with 40 - 10 = 30. OP2 is needed in May,
    // when A1 has no delivery; OP3 starts after the period; OP4 belongs to D1, which has no
    // delivery in March. The different sizes make it plain which order slipped in if a total is
    // wrong.
    ordem("OP1", "A1", "20260301", "20260320", 40, 10);
    ordem("OP2", "A1", "20260302", "20260510", 50, 0);
    ordem("OP3", "A1", "20260401", "20260325", 60, 0);
    ordem("OP4", "D1", "20260201", "20260215", 70, 0);
}

// Each grid row's visible cells joined by "|".
QStringList Linhas(const Grade& g, int colunas)
{
    // Starts at row 1 because row 0 is the heading. Blank separator rows are kept and appear as
    // bare "|" characters, so their position is checked too.
    QStringList r;
    for (int l = 1; l < g.linhas(); ++l) {
        QStringList c;
        for (int k = 0; k < colunas; ++k)
            c << g.texto(l, k).trimmed();
        r << c.join(QLatin1Char('|'));
    }
    return r;
}

// The cells are not trimmed, unlike in Linhas. An empty result gives one row with text in the
// first cell only, so it reads "Sem informação/".
QStringList Pares(const Grade& g)
{
    QStringList r;
    for (int l = 1; l < g.linhas(); ++l)
        r << g.texto(l, 0) + S("/") + g.texto(l, 1);
    return r;
}

} // namespace

TEST(ProdutosSemSequencia, ListaOsQuePodemSerFeitosSemSequenciaNoPeriodo)
{
    BancoTeste db;
    PlantaSemSequencia(db);
    frmConMPSEis f(db.ctx());
    struct Caso {
        const char* ini;
        const char* fim;
        QStringList pares;
    };
    // An empty text leaves that side of the period open. The last case holds only 11 to 19 March:
    // P1's delivery of the 11th is fully delivered and still listed, while both P6 deliveries, of
    // 5 and 20 March, fall outside.
    const Caso casos[] = {
        {"", "", {"A1/P1", "A1/P3", "A1/P6", "A2/P6", "A9/P7"}},
        {"", "15032026", {"A1/P1", "A1/P6", "A9/P7"}},            // bounds inclusive
        {"150326", "", {"A1/P3", "A2/P6", "A9/P7"}},               // the short year expanded
        {"11032026", "19032026", {"A1/P1", "A9/P7"}}, // open, however much was delivered
    };
    for (const Caso& k : casos) {
        f.caixa(S("txtEntregaInicial"))->setText(S(k.ini));
        f.caixa(S("txtEntregaFinal"))->setText(S(k.fim));
        // Declared inside the loop so that each case checks only the messages of its own query.
        MensagensGravadas msgs;
        f.cmdConsultar_Click();
        EXPECT_TRUE(msgs.caixas().isEmpty()) << k.ini << " " << k.fim;
        EXPECT_EQ(Pares(*f.grdconsulta()), k.pares) << k.ini << " " << k.fim;
        EXPECT_TRUE(f.cmdImprimir()->isEnabled());
    }
    f.caixa(S("txtEntregaInicial"))->clear();
    f.caixa(S("txtEntregaFinal"))->setText(S("15032026"));
    f.cmdConsultar_Click();
    EXPECT_GOLDEN("sem_sequencia_grade", TextoGrade(*f.grdconsulta()));
    EXPECT_GOLDEN("sem_sequencia_relatorio",
                  RelatorioImpresso(db.pasta(), [&] { f.cmdImprimir_Click(); }, plat::Retrato));

    // A header click sorts the column descending first, then ascending.
    f.grdconsulta_Click(f.colunaDe(S("Aplicacao")));
    EXPECT_EQ(Pares(*f.grdconsulta()), (QStringList{S("A9/P7"), S("A1/P1"), S("A1/P6")}));
    // The sort direction is shared between columns: the click on "Aplicacao" went descending, so
    // this first click on another column goes ascending.
    f.grdconsulta_Click(f.colunaDe(S("CodigoItem")));
    EXPECT_EQ(Pares(*f.grdconsulta()), (QStringList{S("A1/P1"), S("A1/P6"), S("A9/P7")}));
}

TEST(ProdutosSemSequencia, NadaEncontradoEDatasInvertidas)
{
    BancoTeste db;
    PlantaSemSequencia(db);
    frmConMPSEis f(db.ctx());
    f.caixa(S("txtEntregaInicial"))->setText(S("01012027"));
    f.cmdConsultar_Click();
    EXPECT_EQ(Pares(*f.grdconsulta()), QStringList{S("Sem informação/")});
    EXPECT_FALSE(f.cmdImprimir()->isEnabled());
    EXPECT_FALSE(f.cmdGeraArq()->isEnabled());

    // The first date is still 1 January 2027, so this last date precedes it and the query must
    // stop with a single message.
    f.caixa(S("txtEntregaFinal"))->setText(S("31122026"));
    MensagensGravadas msgs;
    f.cmdConsultar_Click();
    // ASSERT, not EXPECT, because the next line reads element 0 and would go out of range if no
    // message had been recorded.
    ASSERT_EQ(msgs.caixas().size(), 1);
    EXPECT_EQ(msgs.caixas()[0].texto, S("Data Final deve ser maior ou igual a data inicial"));
}

TEST(EntregasNaoCriticas, SemNecessidadeDoTipoDePlanoNoPeriodoEFamilias)
{
    BancoTeste db;
    PlantaNaoCriticas(db);
    frmConMPSEic f(db.ctx());
    struct Caso {
        bool compras, prevista;
        const char *ini, *fim, *familiaFim;
        QStringList produtos; // in the grid's order
    };
    // A need keeps a delivery out only for the matching type of plan: Q2's bought need removes it
    // under "Compras", Q3's made need removes it under the other. Q4's need has an unregistered
    // procedence and is expected to count against "Compras" only. Q5 is absent throughout for lack
    // of an event. By planned date the order is Q6 (1 March), Q2 (5), Q4 (8), Q1 (10).
    const Caso casos[] = {
        {false, false, "", "", "ZZZZZZZZZZ", {"Q1", "Q2", "Q4", "Q6"}},
        {true, false, "", "", "ZZZZZZZZZZ", {"Q1", "Q3", "Q6"}},
        {false, false, "", "", "F5", {"Q1", "Q2", "Q4"}},
        {false, true, "", "", "ZZZZZZZZZZ", {"Q6", "Q2", "Q4", "Q1"}},
        {false, true, "05032026", "08032026", "ZZZZZZZZZZ", {"Q2", "Q4"}},
        {false, false, "02032026", "04032026", "ZZZZZZZZZZ", {"Q2", "Q4"}},
    };
    for (const Caso& k : casos) {
        f.marca(k.compras ? S("optTipoPlano1") : S("optTipoPlano0"))->click();
        f.marca(k.prevista ? S("optData1") : S("optData0"))->click();
        f.caixa(S("txtEntregaInicial"))->setText(S(k.ini));
        f.caixa(S("txtEntregaFinal"))->setText(S(k.fim));
        f.caixa(S("txtFamiliaFinal"))->setText(S(k.familiaFim));
        MensagensGravadas msgs;
        f.cmdConsultar_Click();
        EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join('|').toStdString();
        EXPECT_EQ(ColunaAparada(f, "CodigoItem"), k.produtos) << k.compras << k.prevista << k.ini << k.familiaFim;
        EXPECT_EQ(f.findChild<QLabel*>(S("lblDataInicial"))->text(), k.prevista ? S("Prevista") : S("Contratual"));
    }

    // "Compras" while a result is shown runs it again at once.
    f.marca(S("optData0"))->click();
    f.caixa(S("txtEntregaInicial"))->clear();
    f.caixa(S("txtEntregaFinal"))->clear();
    f.cmdConsultar_Click();
    // No call to cmdConsultar_Click here: the click alone must run the query again, and the column
    // checked next would still hold Q2 and Q4 if it did not.
    f.marca(S("optTipoPlano1"))->click();
    EXPECT_EQ(ColunaAparada(f, "CodigoItem"), (QStringList{S("Q1"), S("Q3"), S("Q6")}));
    f.marca(S("optTipoPlano0"))->click();
    EXPECT_GOLDEN("nao_criticas_grade", TextoGrade(*f.grdconsulta()));
    EXPECT_GOLDEN("nao_criticas_relatorio", RelatorioImpresso(db.pasta(), [&] { f.cmdImprimir_Click(); }));

    // The first click on "Saldo" sorts ascending; the switch is shared, so "Produto" then
    // sorts ascending too (its own first click would go descending).
    f.grdconsulta_Click(f.colunaDe(S("Saldo")));
    // Balances: Q2 10 - 4 = 6, Q4 and Q6 10 each, Q1 the 13-digit quantity.
    EXPECT_EQ(ColunaAparada(f, "CodigoItem"), (QStringList{S("Q2"), S("Q4"), S("Q6"), S("Q1")}));
    f.grdconsulta_Click(f.colunaDe(S("CodigoItem")));
    EXPECT_EQ(ColunaAparada(f, "CodigoItem"), (QStringList{S("Q1"), S("Q2"), S("Q4"), S("Q6")}));

    // The family pick list offers the families with deliveries in the period of the date chosen.
    using namespace analisemsv;
    const auto familias = [&](DataEntrega d, const char* ini, const char* fim) {
        QStringList r;
        for (auto rs = db.bd().consulta(SqlFamiliasComEntregas(db.ctx(), d, {S(ini), S(fim)})); !rs.eof(); rs.proximo())
            r << rs.texto(0).trimmed();
        return r;
    };
    // The same first date gives different families for the two kinds of date. By contract only Q6
    // is due on or after 7 March (F9); by plan only Q4, on the 8th, and Q1, on the 10th, are (F1,
    // offered once).
    EXPECT_EQ(familias(DataEntrega::Contratual, "20260307", ""), QStringList{S("F9")});
    EXPECT_EQ(familias(DataEntrega::Prevista, "20260307", ""), QStringList{S("F1")});
}

TEST(SituacaoNoSubcentro, QuantidadesDosProdutosPorPeriodo)
{
    BancoTeste db;
    PlantaSituacao(db);
    frmMovMPSSpr f(db.ctx());
    struct Caso {
        const char *ini, *fim;
        QStringList linhas; // product|description|ordered|delivered|stock|produced|late|to produce
    };
    // The subcentre is SB01 in all cases, so the 3 pieces of R2 with demand on SB02 never join its
    // 20. With the last date at 15 March, R3 disappears, as its delivery is of the 20th, and R2's
    // delivery of the 15th stays.
    const Caso casos[] = {
        // Nothing late without a first date; every open order counts.
        {"", "",
         {S("R1|Duas operações|25,00|5,00|0,00|0,00|0,00|11,00"), S("R2|Com produção|20,00|0,00|10,00|10,00|0,00|0,00"),
          S("R3|PRODUTO NÃO CADASTRADO|8,00|0,00|0,00|0,00|0,00|0,00")}},
        // Late: open deliveries before the period whatever their subcentre, not finalised ones.
        {"01032026", "31032026",
         {S("R1|Duas operações|20,00|4,00|0,00|0,00|11,00|6,00"), S("R2|Com produção|20,00|0,00|10,00|7,00|0,00|0,00"),
          S("R3|PRODUTO NÃO CADASTRADO|8,00|0,00|0,00|0,00|0,00|0,00")}},
        // Only the last date: orders starting by then, entries up to it.
        {"", "150326",
         {S("R1|Duas operações|25,00|5,00|0,00|0,00|0,00|6,00"), S("R2|Com produção|20,00|0,00|10,00|7,00|0,00|0,00")}},
        {"01042026", "", {S("|Sem movimento||||||")}},
    };
    for (const Caso& k : casos) {
        f.caixa(S("txtEntregaInicial"))->setText(S(k.ini));
        f.caixa(S("txtEntregaFinal"))->setText(S(k.fim));
        f.caixa(S("txtSubCentro"))->setText(S("SB01"));
        MensagensGravadas msgs;
        f.cmdConsultar_Click();
        EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join('|').toStdString();
        EXPECT_EQ(Linhas(*f.grdconsulta(), 8), k.linhas) << k.ini << " " << k.fim;
        // Taken from the expected rows rather than from the grid, so the print and export buttons
        // are checked against what the case should give, even when the grid itself is wrong.
        const bool nada = k.linhas.value(0).startsWith(S("|Sem movimento"));
        EXPECT_EQ(f.cmdImprimir()->isEnabled(), !nada) << k.ini;
        EXPECT_EQ(f.cmdGeraArq()->isEnabled(), !nada) << k.ini;
    }

    f.caixa(S("txtEntregaInicial"))->clear();
    f.caixa(S("txtEntregaFinal"))->clear();
    f.cmdConsultar_Click();
    EXPECT_GOLDEN("situacao_subcentro_grade", TextoGrade(*f.grdconsulta()));
    EXPECT_GOLDEN("situacao_subcentro_relatorio", RelatorioImpresso(db.pasta(), [&] { f.cmdImprimir_Click(); }));

    // "Qtd. em Estoque" sorts ascending first; the switch is shared, so "Produto" then goes
    // ascending too.
    f.grdconsulta_Click(f.colunaDe(S("Estoque")));
    // R1 and R3 both have no stock and R2 has 10, so ascending order puts R2 last.
    EXPECT_EQ(ColunaAparada(f, "Produto"), (QStringList{S("R1"), S("R3"), S("R2")}));
    f.grdconsulta_Click(f.colunaDe(S("Produto")));
    EXPECT_EQ(ColunaAparada(f, "Produto"), (QStringList{S("R1"), S("R2"), S("R3")}));
}

TEST(SituacaoNoSubcentro, SubcentroEmBrancoOuSemCapacidadeNoPeriodoRecusado)
{
    BancoTeste db;
    PlantaSituacao(db);
    frmMovMPSSpr f(db.ctx());
    struct Caso {
        const char *ini, *sub, *mensagem;
    };
    // SB02 exists but has no capacity row, NADA does not exist, and for SB01 7 April is one day
    // past its last capacity row. All three get the same message; only the blank subcentre has its
    // own.
    const Caso casos[] = {
        {"", "", "Subcentro inválido, verifique e corrija"},
        {"", "SB02", "Não existem registros de capacidade produtiva para o Subcentro/Período informado."},
        {"07042026", "SB01", "Não existem registros de capacidade produtiva para o Subcentro/Período informado."},
        {"", "NADA", "Não existem registros de capacidade produtiva para o Subcentro/Período informado."},
    };
    for (const Caso& k : casos) {
        f.caixa(S("txtEntregaInicial"))->setText(S(k.ini));
        f.caixa(S("txtSubCentro"))->setText(S(k.sub));
        MensagensGravadas msgs;
        f.cmdConsultar_Click();
        ASSERT_EQ(msgs.caixas().size(), 1) << k.sub;
        EXPECT_EQ(msgs.caixas()[0].texto, S(k.mensagem));
    }
    // The pick list offers the subcentres with demand of deliveries planned in the period.
    const auto subcentros = [&](const char* ini) {
        QStringList r;
        for (auto rs = db.bd().consulta(analisemsv::SqlSubcentrosComDemanda(db.ctx(), {S(ini), {}})); !rs.eof(); rs.proximo())
            r << rs.texto(0).trimmed();
        return r;
    };
    // SB02 is offered here although a query on it is refused for lack of capacity: the pick list
    // looks at demand alone. From 16 March both remain, through the deliveries of the 20th (R2 on
    // SB02, R3 on SB01), and from the 21st none is left.
    EXPECT_EQ(subcentros(""), (QStringList{S("SB01"), S("SB02")}));
    EXPECT_EQ(subcentros("20260316"), (QStringList{S("SB01"), S("SB02")}));
    EXPECT_EQ(subcentros("20260321"), QStringList{});
}

// The quantities read for all products at once agree with the same quantities read one
// product at a time.
TEST(SituacaoNoSubcentro, LeiturasDeTodosOsProdutosConferemComAsDeCadaUm)
{
    BancoTeste db;
    PlantaSituacao(db);
    Contexto& c = db.ctx();
    // SUM over no rows gives one row with a null, not an empty result, so both are turned into
    // zero before the comparison.
    const auto um = [&](const QString& sql) {
        auto rs = db.bd().consulta(sql);
        return rs.eof() || rs.campo(0).isNull() ? 0.0 : rs.campo(0).toDouble();
    };
    for (const analisemsv::Periodo& p : {analisemsv::Periodo{}, analisemsv::Periodo{S("20260301"), S("20260331")},
                                        analisemsv::Periodo{{}, S("20260315")}}) {
        const analisemsv::SituacaoSubcentro r = analisemsv::SituacaoNoSubcentro(c, S("SB01"), p);
        // The number of commands must not grow with the number of products. One of them, for the
        // late quantities, is needed only when there is a first date, which makes 4 instead of 3.
        EXPECT_EQ(r.comandos, p.inicial.isEmpty() ? 3 : 4);
        for (const analisemsv::ProdutoEncomendado& x : r.produtos) {
            const QString atraso =
                S("SELECT SUM(AMSET_QTD_ENC - AMSET_QTD_ENTREGUE) FROM VNDAMSET WHERE AMSET_EMPRESA = '01' "
                  "AND AMSET_UNIDADE = 'UN01' AND AMSET_ENTREG_PREV < '%1' AND AMSET_PRODUTO = '%2' "
                  "AND (AMSET_QTD_ENC - AMSET_QTD_ENTREGUE) > 0 AND AMSET_FLAGS <> 'F' AND AMSET_FLAGS <> 'E'")
                    .arg(p.inicial, Pad(x.produto, 16));
            // Without a first date nothing can be late, so the expected value is zero and the
            // control query, which would compare with an empty date, is not run.
            EXPECT_DOUBLE_EQ(x.atraso, p.inicial.isEmpty() ? 0.0 : um(atraso)) << x.produto.toStdString();
            QString producao = S("SELECT SUM(AOPSF_QTD_FABRICAR - AOPSF_QTD_FABRICAD) FROM CPRAOPSF WHERE AOPSF_EMPRESA = '01' "
                                 "AND AOPSF_UNIDADE = 'UN01' AND AOPSF_COD_ITEM = '%1' AND AOPSF_DATA_ENC = '00000000' "
                                 "AND AOPSF_DATA_TER = '00000000' AND (AOPSF_QTD_FABRICAR - AOPSF_QTD_FABRICAD) > 0")
                                   .arg(Pad(x.produto, 16));
            // Only the last date limits the orders, through the day they start; the first date
            // plays no part, so an order begun before the period still counts in what is left to
            // produce.
            if (!p.final.isEmpty())
                producao += S(" AND AOPSF_DATA_INI <= '%1'").arg(p.final);
            EXPECT_DOUBLE_EQ(x.aProduzir, um(producao)) << x.produto.toStdString();
        }
    }
}

TEST(EntregasNaoCriticas, LimparMantemAsFamiliasEORotuloSegueAData)
{
    BancoTeste db;
    PlantaNaoCriticas(db);
    frmConMPSEic f(db.ctx());
    f.caixa(S("txtEntregaInicial"))->setText(S("01032026"));
    f.marca(S("optData1"))->click();
    EXPECT_EQ(f.findChild<QLabel*>(S("lblDataInicial"))->text(), S("Prevista"));
    // The box shows the date with slashes, which are removed so that only the digits are compared.
    EXPECT_EQ(f.caixa(S("txtEntregaInicial"))->text().remove(QLatin1Char('/')), S("01032026")); // the date stays
    f.caixa(S("txtFamiliaInicial"))->setText(S("F1"));
    f.caixa(S("txtFamiliaFinal"))->setText(S("F5"));
    // Clears the dates and returns to the contractual date, label included, but leaves the family
    // range as typed. The values F1 and F5 set above make a reset of either box visible.
    f.cmdLimpar()->click();
    EXPECT_EQ(f.caixa(S("txtFamiliaInicial"))->text().trimmed(), S("F1"));
    EXPECT_EQ(f.caixa(S("txtFamiliaFinal"))->text().trimmed(), S("F5"));
    EXPECT_TRUE(f.caixa(S("txtEntregaInicial"))->text().remove(QLatin1Char('/')).trimmed().isEmpty());
    EXPECT_TRUE(f.marca(S("optData0"))->isChecked());
    EXPECT_EQ(f.findChild<QLabel*>(S("lblDataInicial"))->text(), S("Contratual"));
}

TEST(ResumoPorPeriodo, MesesESemanasComTotaisEProdutos)
{
    BancoTeste db;
    PlantaResumo(db);
    frmMovMPSRps f(db.ctx());
    struct Caso {
        bool semanal, total, detalhado;
        const char* ini;
        QStringList linhas; // period|subcentre|description|ordered|produced|balance|percentage
    };
    // The balance is ordered minus produced and may be negative; the percentage is produced over
    // ordered, held at 100 %. SB01 in March has 80 - 100 = -20 and shows 100 %, not 125 %. Week 14
    // has 80 + 100 = 180 ordered and 60 + 5 = 65 produced, 36,11 %. The March total divides the
    // sums, 100 / 110, for 90,91 %.
    const Caso casos[] = {
        // Produced above ordered, nothing ordered, every status, two operations counting twice.
        {false, false, false, "",
         {S("2026/03|SB01||80,00|100,00|-20,00|100,00 %"), S("2026/03|SB02||30,00|0,00|30,00|0,00 %"),
          S("2026/03|SB03|SUBCENTRO NÃO CADASTRADO|0,00|0,00|0,00|100,00 %"), S("2026/04|SB01||100,00|5,00|95,00|5,00 %")}},
        // Weeks: a day without a calendar row drops; week 14 counts each entry whose month is
        // its delivery's.
        {true, false, false, "",
         {S("2026/11|SB03|SUBCENTRO NÃO CADASTRADO|0,00|0,00|0,00|100,00 %"), S("2026/14|SB01||180,00|65,00|115,00|36,11 %")}},
        {false, true, false, "",
         {S("2026/03|SB01||80,00|100,00|-20,00|100,00 %"), S("2026/03|SB02||30,00|0,00|30,00|0,00 %"),
          S("2026/03|SB03|SUBCENTRO NÃO CADASTRADO|0,00|0,00|0,00|100,00 %"),
          S("|Total  em 2026/03||110,00|100,00|10,00|90,91 %"), S("||||||"), S("2026/04|SB01||100,00|5,00|95,00|5,00 %"),
          S("|Total  em 2026/04||100,00|5,00|95,00|5,00 %"), S("||||||")}},
        // Product rows cover the whole period whatever the dates.
        {false, false, true, "01042026",
         {S("2026/04|SB01||100,00|5,00|95,00|5,00 %"), S("|P2|Item P2|100,00|5,00|95,00|5,00 %"), S("||||||")}},
        {false, true, true, "15032026",
         {S("2026/03|SB01||80,00|100,00|-20,00|100,00 %"), S("|P1|Item P1|80,00|100,00|-20,00|100,00 %"), S("||||||"),
          S("2026/03|SB02||30,00|0,00|30,00|0,00 %"), S("|P3|Item P3|30,00|0,00|30,00|0,00 %"), S("||||||"),
          S("|Total  em 2026/03||110,00|100,00|10,00|90,91 %"), S("||||||"), S("2026/04|SB01||100,00|5,00|95,00|5,00 %"),
          S("|P2|Item P2|100,00|5,00|95,00|5,00 %"), S("||||||"), S("|Total  em 2026/04||100,00|5,00|95,00|5,00 %"),
          S("||||||")}},
        {false, false, false, "01052026", {S("||Sem movimento||||")}},
    };
    for (const Caso& k : casos) {
        // Cleared before each case so that no date or box of the previous one remains. The boxes
        // are then set with setChecked, which does not emit clicked; the tests of clicking use
        // click() further down.
        f.cmdLimpar()->click();
        f.marca(k.semanal ? S("optData0") : S("optData1"))->setChecked(true);
        f.marca(S("chkTotalPeriodo"))->setChecked(k.total);
        f.marca(S("chkDetalhado"))->setChecked(k.detalhado);
        f.caixa(S("txtEntregaInicial"))->setText(S(k.ini));
        MensagensGravadas msgs;
        f.cmdConsultar_Click();
        EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join('|').toStdString();
        EXPECT_EQ(Linhas(*f.grdconsulta(), 7), k.linhas) << k.semanal << k.total << k.detalhado << k.ini;
    }
    // The last case found nothing, so printing must be off at this point. This check depends on
    // that case staying last in the table.
    EXPECT_FALSE(f.cmdImprimir()->isEnabled());

    // A box clicked while a result is shown runs it again; sorting only without both boxes.
    f.caixa(S("txtEntregaInicial"))->clear();
    f.marca(S("chkTotalPeriodo"))->setChecked(false);
    f.cmdConsultar_Click();
    f.marca(S("chkDetalhado"))->click();
    EXPECT_EQ(ColunaAparada(f, "Subcentro").mid(0, 3), (QStringList{S("SB01"), S("P1"), QString()}));
    // Emits the grid's own signal instead of calling a handler, so the form's decision to sort or
    // not is exercised. With product rows shown, sorting would part products from their subcentre,
    // and the order has to stay SB01, P1.
    Q_EMIT f.grdconsulta()->cliqueCabecalho(f.colunaDe(S("Saldo")));
    EXPECT_EQ(ColunaAparada(f, "Subcentro").mid(0, 2), (QStringList{S("SB01"), S("P1")}));
    EXPECT_GOLDEN("resumo_periodo_grade", TextoGrade(*f.grdconsulta()));
    EXPECT_GOLDEN("resumo_periodo_relatorio", RelatorioImpresso(db.pasta(), [&] { f.cmdImprimir_Click(); }));
    f.marca(S("chkDetalhado"))->click();
    // The summary without products sorts again. Only SB03 has a description, so finding it in the
    // first row means the order is descending.
    Q_EMIT f.grdconsulta()->cliqueCabecalho(f.colunaDe(S("Descricao")));
    EXPECT_EQ(ColunaAparada(f, "Descricao").first(), S("SUBCENTRO NÃO CADASTRADO"));
    Q_EMIT f.grdconsulta()->cliqueCabecalho(f.colunaDe(S("Saldo")));
    EXPECT_EQ(ColunaAparada(f, "Saldo"), (QStringList{S("95,00"), S("30,00"), S("0,00"), S("-20,00")}));

    // A period's total prints its text where a product's description goes.
    f.marca(S("chkTotalPeriodo"))->click();
    f.marca(S("chkDetalhado"))->click();
    const QStringList impresso =
        RelatorioImpresso(db.pasta(), [&] { f.cmdImprimir_Click(); }).split(QLatin1Char('\n'));
    // Gives the position of the text within the first printed line that holds it, or -1. The cast
    // keeps both returns of the lambda the same type, which its deduced return type requires.
    const auto coluna = [&](const QString& texto) {
        for (const QString& l : impresso)
            if (const qsizetype i = l.indexOf(texto); i >= 0)
                return i;
        return qsizetype(-1);
    };
    // Without this check the next comparison would also pass when neither text was printed, since
    // both positions would be -1.
    EXPECT_GT(coluna(S("Total  em 2026/03")), 0);
    EXPECT_EQ(coluna(S("Total  em 2026/03")), coluna(S("Item P1")));

    f.caixa(S("txtSubCentroIni"))->setText(S("SB02"));
    f.caixa(S("txtSubCentroFin"))->setText(S("SB01"));
    MensagensGravadas msgs;
    f.cmdConsultar_Click();
    ASSERT_EQ(msgs.caixas().size(), 1);
    EXPECT_EQ(msgs.caixas()[0].texto, S("Subcentro inicial deverá ser maior que o final"));
}

// With more rows than a screenful, the first month shows before the next is computed; the
// month's total, its rows handed over in several parts, and every row are those of a whole read.
TEST(ResumoPorPeriodo, PrimeiroPeriodoAntesDosOutros)
{
    BancoTeste db;
    PlantaResumo(db);
    Planta p(db);
    // Adds 80 products of one piece each on SB02 in March, enough rows to pass a screenful within
    // the first month. March's ordered quantity becomes 80 + 30 + 80 = 190 with the same 100
    // produced, hence 90 of balance and 52,63 % in the total checked below.
    for (int i = 0; i < 80; ++i) {
        const QString produto = S("Q%1").arg(i, 3, 10, QLatin1Char('0'));
        Item(db, produto, S("Item ") + produto);
        p.entrega(S("A1"), produto, S("20260305"), S("20260305"), 1, 0);
        p.demanda(S("A1"), produto, S("20260305"), S("0010"), S("SB02"), 0, 1, 1, S("1"));
    }
    frmMovMPSRps f(db.ctx());
    f.caixa(S("txtEntregaInicial"))->clear();
    f.caixa(S("txtEntregaFinal"))->clear();
    f.marca(S("chkTotalPeriodo"))->setChecked(true);
    f.marca(S("chkDetalhado"))->setChecked(true);
    f.cmdConsultar_Click();
    // The rest of the test means something only if the reading is still under way here; had it
    // already finished, the first rows would be the whole result and the comparison with the full
    // list would prove nothing.
    ASSERT_TRUE(f.lendo());
    const QStringList primeiras = Linhas(*f.grdconsulta(), 7);
    EXPECT_FALSE(primeiras.join(QLatin1Char(' ')).contains(S("2026/04")));
    // The remaining periods are read before the rows are taken again. Comparing before this point
    // would see a grid still being filled.
    f.aguardaLeitura();
    const QStringList linhas = Linhas(*f.grdconsulta(), 7);
    EXPECT_GT(linhas.size(), primeiras.size());
    EXPECT_TRUE(linhas.contains(S("|Total  em 2026/03||190,00|100,00|90,00|52,63 %")));
    EXPECT_EQ(linhas.mid(linhas.size() - 5),
              (QStringList{S("2026/04|SB01||100,00|5,00|95,00|5,00 %"), S("|P2|Item P2|100,00|5,00|95,00|5,00 %"), S("||||||"),
                           S("|Total  em 2026/04||100,00|5,00|95,00|5,00 %"), S("||||||")}));
    // Reads everything again in one go, with nothing left pending, and must give the same rows as
    // the reading in parts.
    f.recarrega();
    EXPECT_FALSE(f.lendo());
    EXPECT_EQ(Linhas(*f.grdconsulta(), 7), linhas);
}

namespace {

// A summary row and its products as one text.
QString Texto(const analisemsv::SubcentroResumo& s)
{
    // Puts the subcentre's own quantities and those of its products in one string, so a single
    // comparison of lists covers order, grouping and values. Balance and percentage are not
    // included.
    QStringList t{s.periodo, s.subcentro, s.descricao, QString::number(s.q.encomendada), QString::number(s.q.produzida)};
    for (const analisemsv::ProdutoResumo& p : s.produtos)
        t << p.produto + S(":") + p.descricao + S(":") + QString::number(p.q.encomendada) + S(":") + QString::number(p.q.produzida);
    return t.join(QLatin1Char('|'));
}

} // namespace

// Read period by period, the summary has the rows of the whole read, each call one period
// whole: a week across two months (its entries' subcentres read by month, once), a month's
// products over the whole month from a date inside it, a day without a calendar row.
TEST(ResumoPorPeriodo, PeriodoAPeriodoComoTudo)
{
    BancoTeste db;
    PlantaResumo(db);
    using namespace analisemsv;
    struct Caso {
        TipoPeriodo tipo;
        bool detalhado;
        Periodo datas;
        const char* subIni;
        const char* subFim;
        int periodos; // the calls that hand rows over
    };
    // The counts follow the data: March and April, or weeks 11 and 14. Ending on 30 March still
    // reaches week 14, so that case has 2. SB01 alone has nothing in week 11, which belongs to
    // SB03, so 1 is left. From May on there is nothing and no call hands rows over.
    const Caso casos[] = {
        {TipoPeriodo::Mensal, true, {}, "", "ZZZZ", 2},
        {TipoPeriodo::Semanal, true, {}, "", "ZZZZ", 2},
        {TipoPeriodo::Mensal, true, {S("20260315"), S("20260331")}, "", "ZZZZ", 1},
        {TipoPeriodo::Semanal, false, {S("20260301"), S("20260330")}, "", "ZZZZ", 2},
        {TipoPeriodo::Semanal, true, {}, "SB01", "SB01", 1},
        {TipoPeriodo::Mensal, false, {S("20260501"), {}}, "", "ZZZZ", 0},
    };
    for (const Caso& k : casos) {
        FiltroResumo f;
        f.tipo = k.tipo;
        f.detalhado = k.detalhado;
        f.periodo = k.datas;
        f.subcentroInicial = S(k.subIni);
        f.subcentroFinal = S(k.subFim);
        QStringList todo;
        // The loop goes over a member of a temporary result. Binding directly to the member keeps
        // the whole temporary alive for the loop; reaching the rows through a function that
        // returns a reference would not.
        for (const SubcentroResumo& s : ResumoPorPeriodo(db.ctx(), f).linhas)
            todo << Texto(s);
        QStringList partes, periodos;
        LeituraResumo leitura(db.ctx(), f);
        for (bool mais = true; mais;) {
            QVector<SubcentroResumo> v;
            // Asks for at least one row and gets the whole period that row belongs to. The rows
            // are handled before the loop tests the returned value, because the call that says
            // there is no more may still have handed over the last period.
            mais = leitura.proximas(1, v);
            for (const SubcentroResumo& s : std::as_const(v)) {
                partes << Texto(s);
                EXPECT_EQ(s.periodo, v.first().periodo);
            }
            // A call may bring no rows, as in the case starting in May, and first() must not be
            // used on an empty vector.
            if (!v.isEmpty())
                periodos << v.first().periodo;
        }
        const std::string caso = (S("%1 %2 %3-%4").arg(int(k.tipo)).arg(k.detalhado).arg(k.datas.inicial, k.datas.final)).toStdString();
        EXPECT_EQ(partes, todo) << caso;
        EXPECT_EQ(periodos.size(), k.periodos) << caso;
        // A period that came back in two separate calls would be repeated in the list, making it
        // longer than the set of its distinct values.
        EXPECT_EQ(periodos.size(), QSet<QString>(periodos.begin(), periodos.end()).size()) << caso;
    }
}

namespace {

// The rows under the two heading rows, by column names, joined by "|".
QStringList LinhasFamilias(const FormConsulta& f, const QStringList& campos)
{
    QStringList r;
    // This grid has two heading rows, so the data start at row 2. Cells are read by column name
    // because the summary and the per-product layout do not show the same columns.
    for (int l = 2; l < f.grdconsulta()->linhas(); ++l) {
        QStringList c;
        for (const QString& k : campos)
            c << f.celula(l, k).trimmed();
        r << c.join(QLatin1Char('|'));
    }
    return r;
}

const QStringList kResumo{S("Familia"), S("Descricao"), S("Encomendada"), S("Entregue"), S("Estoque"), S("Produzida"),
                          S("Atraso"), S("AProduzir"), S("Necessaria"), S("Projetado")};
const QStringList kDetalhe{S("Familia"), S("Produto"), S("Descricao"), S("Encomendada"), S("Entregue"), S("Estoque"),
                           S("Produzida"), S("Atraso"), S("AProduzir"), S("Necessaria"), S("Projetado")};

} // namespace

TEST(SituacaoPorFamilia, ResumoEDetalheComSelecaoEEstoque)
{
    BancoTeste db;
    PlantaFamilias(db);
    frmMovMPSFai f(db.ctx());
    struct Caso {
        bool detalhado, necessidade, projetado, mrp;
        QStringList linhas;
        QString total; // the totals grid's quantities
    };
    // The totals are worked out from the summed quantities, not by adding the rows. Necessary is
    // 137 - 52 - 33 - 30 = 22, although the rows show 25 + 4 = 29, because F2's surplus of 7
    // offsets part of the need of the others.
    const QString tudo = S("137,00|52,00|33,00|18,00|10,00|30,00|22,00|0,00");
    // Necessary is ordered - delivered - stock - to produce, never below zero: F1 gives 115 - 40 -
    // 20 - 30 = 25. F2 gives 18 - 12 - 13 - 0 = -7, so it needs nothing and projects 7. In these
    // rows the projection is zero when more was delivered than ordered, as for A2 alone: 12 + 5 -
    // 10 would be 7, but it shows 0.
    const Caso casos[] = {
        // Every status counts; the late and to-produce quantities of a family count only its
        // products with a delivery in the period; the family's projected stock D + S + P - E.
        {false, false, false, false,
         {S("F1|Família um|115,00|40,00|20,00|15,00|10,00|30,00|25,00|0,00"),
          S("F2|Família dois|18,00|12,00|13,00|3,00|0,00|0,00|0,00|7,00"),
          S("F3|FAMÍLIA DE VENDAS NÃO CADASTRADA|4,00|0,00|0,00|0,00|0,00|0,00|4,00|0,00")},
         tudo},
        // Stock not blocked for the MRP.
        {false, false, false, true,
         {S("F1|Família um|115,00|40,00|25,00|15,00|10,00|30,00|20,00|0,00"),
          S("F2|Família dois|18,00|12,00|13,00|3,00|0,00|0,00|0,00|7,00"),
          S("F3|FAMÍLIA DE VENDAS NÃO CADASTRADA|4,00|0,00|0,00|0,00|0,00|0,00|4,00|0,00")},
         S("137,00|52,00|38,00|18,00|10,00|30,00|17,00|0,00")},
        {false, true, false, false,
         {S("F1|Família um|115,00|40,00|20,00|15,00|10,00|30,00|25,00|0,00"),
          S("F3|FAMÍLIA DE VENDAS NÃO CADASTRADA|4,00|0,00|0,00|0,00|0,00|0,00|4,00|0,00")},
         S("119,00|40,00|20,00|15,00|10,00|30,00|29,00|0,00")},
        {false, false, true, false,
         {S("F2|Família dois|18,00|12,00|13,00|3,00|0,00|0,00|0,00|7,00")}, S("18,00|12,00|13,00|3,00|0,00|0,00|0,00|7,00")},
        // Per product: a product delivered above its order projects nothing (its family total
        // does), a missing item, family totals and blank rows between families.
        {true, false, false, false,
         {S("F1|A1|Item A1|110,00|40,00|20,00|15,00|10,00|30,00|20,00|0,00"),
          S("F1|A3|PRODUTO NÃO CADASTRADO|5,00|0,00|0,00|0,00|0,00|0,00|5,00|0,00"),
          S("F1|Total||115,00|40,00|20,00|15,00|10,00|30,00|25,00|0,00"), S("||||||||||"),
          S("F2|A2|Item A2|10,00|12,00|5,00|0,00|0,00|0,00|0,00|0,00"),
          S("F2|B1|Item B1|8,00|0,00|8,00|3,00|0,00|0,00|0,00|0,00"),
          S("F2|Total||18,00|12,00|13,00|3,00|0,00|0,00|0,00|7,00"), S("||||||||||"),
          S("F3|C1|Item C1|4,00|0,00|0,00|0,00|0,00|0,00|4,00|0,00"),
          S("F3|Total||4,00|0,00|0,00|0,00|0,00|0,00|4,00|0,00")},
         tudo},
        // A family none of whose products is kept has no rows at all.
        {true, true, false, false,
         {S("F1|A1|Item A1|110,00|40,00|20,00|15,00|10,00|30,00|20,00|0,00"),
          S("F1|A3|PRODUTO NÃO CADASTRADO|5,00|0,00|0,00|0,00|0,00|0,00|5,00|0,00"),
          S("F1|Total||115,00|40,00|20,00|15,00|10,00|30,00|25,00|0,00"), S("||||||||||"),
          S("F3|C1|Item C1|4,00|0,00|0,00|0,00|0,00|0,00|4,00|0,00"),
          S("F3|Total||4,00|0,00|0,00|0,00|0,00|0,00|4,00|0,00")},
         S("119,00|40,00|20,00|15,00|10,00|30,00|29,00|0,00")},
        // Kept for its projected stock although it shows none; both boxes: either condition.
        {true, false, true, false,
         {S("F2|A2|Item A2|10,00|12,00|5,00|0,00|0,00|0,00|0,00|0,00"), S("F2|Total||10,00|12,00|5,00|0,00|0,00|0,00|0,00|0,00")},
         S("10,00|12,00|5,00|0,00|0,00|0,00|0,00|0,00")},
        {true, true, true, false,
         {S("F1|A1|Item A1|110,00|40,00|20,00|15,00|10,00|30,00|20,00|0,00"),
          S("F1|A3|PRODUTO NÃO CADASTRADO|5,00|0,00|0,00|0,00|0,00|0,00|5,00|0,00"),
          S("F1|Total||115,00|40,00|20,00|15,00|10,00|30,00|25,00|0,00"), S("||||||||||"),
          S("F2|A2|Item A2|10,00|12,00|5,00|0,00|0,00|0,00|0,00|0,00"), S("F2|Total||10,00|12,00|5,00|0,00|0,00|0,00|0,00|0,00"),
          S("||||||||||"), S("F3|C1|Item C1|4,00|0,00|0,00|0,00|0,00|0,00|4,00|0,00"),
          S("F3|Total||4,00|0,00|0,00|0,00|0,00|0,00|4,00|0,00")},
         S("129,00|52,00|25,00|15,00|10,00|30,00|22,00|0,00")},
    };
    // Set once, before the loop: all cases share March 2026 and differ only in the boxes. The last
    // date is typed with a short year, and the check after the loop confirms that the form wrote
    // it back in full.
    f.caixa(S("txtEntregaInicial"))->setText(S("01032026"));
    f.caixa(S("txtEntregaFinal"))->setText(S("310326"));
    for (const Caso& k : casos) {
        f.marca(S("chkDetalhado"))->setChecked(k.detalhado);
        f.marca(S("chkOpção0"))->setChecked(k.necessidade);
        f.marca(S("chkOpção1"))->setChecked(k.projetado);
        f.marca(k.mrp ? S("chkOpçãoEstq1") : S("chkOpçãoEstq0"))->setChecked(true);
        MensagensGravadas msgs;
        f.cmdConsultar_Click();
        EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join('|').toStdString();
        EXPECT_EQ(LinhasFamilias(f, k.detalhado ? kDetalhe : kResumo), k.linhas)
            << k.detalhado << k.necessidade << k.projetado << k.mrp;
        QStringList total;
        // Hidden columns have width zero and are skipped, since which of the first columns show
        // depends on the layout. The count stops at the eight quantities that the expected text
        // holds.
        for (int c = 3; c < f.grdConsultaT()->colunas() && total.size() < 8; ++c)
            if (f.grdConsultaT()->largura(c) > 0)
                total << f.grdConsultaT()->texto(2, c).trimmed();
        EXPECT_EQ(total.join(QLatin1Char('|')), k.total) << k.detalhado << k.necessidade << k.projetado;
        // The number of commands depends on the layout only, five per product and four in the
        // summary, and not on how many families or products are found.
        EXPECT_EQ(f.situacao().comandos, k.detalhado ? 5 : 4);
    }
    EXPECT_EQ(f.caixa(S("txtEntregaFinal"))->text(), S("31/03/2026"));

    // Both layouts of the report, a number wider than its field printed whole.
    db.bd().executa(S("UPDATE VNDAMSET SET AMSET_QTD_ENC = 1234567890123 WHERE AMSET_PRODUTO = 'C1'"));
    // The last case left both selection boxes checked and the per-product layout on. The boxes are
    // cleared so that the printed report holds all three families; the layout is kept for the
    // first of the two reports.
    f.marca(S("chkOpção0"))->setChecked(false);
    f.marca(S("chkOpção1"))->setChecked(false);
    f.marca(S("chkOpçãoEstq0"))->setChecked(true);
    f.cmdConsultar_Click();
    EXPECT_GOLDEN("familias_detalhado_grade", TextoGrade(*f.grdconsulta()));
    EXPECT_GOLDEN("familias_detalhado_relatorio", RelatorioImpresso(db.pasta(), [&] { f.cmdImprimir_Click(); }));
    // A box clicked while a result is shown runs it again: the summary, sorted by a column.
    f.marca(S("chkDetalhado"))->click();
    // mid(1) drops the second heading row, which the column still includes.
    EXPECT_EQ(ColunaAparada(f, "Familia").mid(1), (QStringList{S("F1"), S("F2"), S("F3")}));
    EXPECT_GOLDEN("familias_resumo_relatorio", RelatorioImpresso(db.pasta(), [&] { f.cmdImprimir_Click(); }));
    f.grdconsulta_Click(f.colunaDe(S("Familia")));
    EXPECT_EQ(ColunaAparada(f, "Familia").mid(1), (QStringList{S("F3"), S("F2"), S("F1")}));
    f.grdconsulta_Click(f.colunaDe(S("Estoque")));
    // The stocks are 20, 13 and 0, so this order is descending. Both columns go descending on
    // their first click here, unlike the query of products without sequence, where the second
    // column clicked goes ascending.
    EXPECT_EQ(ColunaAparada(f, "Familia").mid(1), (QStringList{S("F1"), S("F2"), S("F3")}));
    // Per product the header does not sort.
    f.marca(S("chkDetalhado"))->click();
    Q_EMIT f.grdconsulta()->cliqueCabecalho(f.colunaDe(S("Familia")));
    EXPECT_EQ(ColunaAparada(f, "Produto").mid(1, 2), (QStringList{S("A1"), S("A3")}));
}

TEST(SituacaoPorFamilia, DatasExigidasSemMovimentoETodosDeixados)
{
    BancoTeste db;
    PlantaFamilias(db);
    frmMovMPSFai f(db.ctx());
    struct Caso {
        const char *ini, *fim, *familiaIni, *familiaFim, *mensagem;
    };
    // Each case breaks a single rule and leaves the other boxes valid, so the one message recorded
    // can only come from that rule. Both dates are required here, while the other queries tested
    // above accept open periods.
    const Caso casos[] = {
        {"", "31032026", "", "ZZZZZZZZZZ", "Data inválida, deverá ser informada."},
        {"01032026", "", "", "ZZZZZZZZZZ", "Data inválida, deverá ser informada."},
        {"32032026", "31032026", "", "ZZZZZZZZZZ", "Data inválida, formato incorreto."},
        {"01042026", "31032026", "", "ZZZZZZZZZZ", "Data Final deve ser maior ou igual a data inicial"},
        {"01032026", "31032026", "F3", "F1", "O código da família inicial deverá ser menor ou igual ao final. Verifique e corrija"},
    };
    for (const Caso& k : casos) {
        f.caixa(S("txtEntregaInicial"))->setText(S(k.ini));
        f.caixa(S("txtEntregaFinal"))->setText(S(k.fim));
        f.caixa(S("txtFamiliaInicial"))->setText(S(k.familiaIni));
        f.caixa(S("txtFamiliaFinal"))->setText(S(k.familiaFim));
        MensagensGravadas msgs;
        f.cmdConsultar_Click();
        ASSERT_EQ(msgs.caixas().size(), 1) << k.mensagem;
        EXPECT_EQ(msgs.caixas()[0].texto, S(k.mensagem));
    }

    // Nothing in the period: "Sem movimento", totals at zero, no print.
    f.caixa(S("txtFamiliaInicial"))->setText(S(""));
    f.caixa(S("txtFamiliaFinal"))->setText(S("ZZZZZZZZZZ"));
    f.caixa(S("txtEntregaInicial"))->setText(S("01012027"));
    f.caixa(S("txtEntregaFinal"))->setText(S("31012027"));
    f.cmdConsultar_Click();
    // Nothing read gives a row saying so and turns printing off. This differs from the next
    // situation, where families are read and then all left out by the selection.
    EXPECT_EQ(LinhasFamilias(f, {S("Familia")}), QStringList{S("Sem movimento")});
    EXPECT_EQ(f.grdConsultaT()->texto(2, f.colunaDe(S("Necessaria"))).trimmed(), S("0,00"));
    EXPECT_FALSE(f.cmdImprimir()->isEnabled());

    // Groups read, all left out: no row, totals at zero, print on; the report has the grand
    // total only, the export refuses.
    f.caixa(S("txtEntregaInicial"))->setText(S("01032026"));
    f.caixa(S("txtEntregaFinal"))->setText(S("31032026"));
    f.caixa(S("txtFamiliaInicial"))->setText(S("F2"));
    f.caixa(S("txtFamiliaFinal"))->setText(S("F2"));
    // F2 has a surplus, so the box that keeps only families with a necessary quantity leaves
    // nothing to show. The grid then has a single blank row and its totals stay at zero.
    f.marca(S("chkOpção0"))->setChecked(true);
    f.cmdConsultar_Click();
    EXPECT_EQ(LinhasFamilias(f, {S("Familia")}), QStringList{QString()});
    EXPECT_EQ(f.grdConsultaT()->texto(2, f.colunaDe(S("Encomendada"))).trimmed(), S("0,00"));
    EXPECT_TRUE(f.cmdImprimir()->isEnabled());
    const QString relatorio = RelatorioImpresso(db.pasta(), [&] { f.cmdImprimir_Click(); });
    EXPECT_TRUE(relatorio.contains(S("TOTAL GERAL"))) << relatorio.toStdString();
    EXPECT_FALSE(relatorio.contains(S("Família dois"))) << relatorio.toStdString();
    // Declared only after the report is printed, so the count below covers the export alone.
    MensagensGravadas msgs;
    f.cmdGeraArq_Click();
    ASSERT_EQ(msgs.caixas().size(), 1);
    EXPECT_EQ(msgs.caixas()[0].texto, S("Dados insuficientes para gerar arquivo"));

    // The family pick list offers the families with deliveries planned in the period.
    QStringList familias;
    for (auto rs = db.bd().consulta(analisemsv::SqlFamiliasComEntregas(db.ctx(), analisemsv::DataEntrega::Prevista,
                                                                      {S("20260302"), S("20260303")}));
         !rs.eof(); rs.proximo())
        familias << rs.texto(0).trimmed();
    // Between 2 and 3 March there are the deliveries of A2 and B1, both of family F2, which must
    // be offered once.
    EXPECT_EQ(familias, QStringList{S("F2")});
}

// The late quantities and quantities to produce read for all families (or products) at once
// agree with the same quantities read one family or product at a time.
TEST(SituacaoPorFamilia, LeiturasDeTodosConferemComAsDeCadaUm)
{
    BancoTeste db;
    PlantaFamilias(db);
    Contexto& c = db.ctx();
    const auto um = [&](const QString& sql) {
        auto rs = db.bd().consulta(sql);
        return rs.eof() || rs.campo(0).isNull() ? 0.0 : rs.campo(0).toDouble();
    };
    analisemsv::FiltroFamilias f;
    f.periodo = {S("20260301"), S("20260331")};
    f.familiaFinal = S("ZZZZZZZZZZ");
    const QHash<QString, double> atraso = analisemsv::QtdEmAtrasoPorFamilia(c, f);
    const QHash<QString, double> aProduzir = analisemsv::QtdAProduzirPorFamilia(c, f);
    const QHash<QString, double> porProduto = analisemsv::QtdAProduzirNoMesDaEntrega(c, f);
    // The %1 is the column holding the product, so the same condition serves deliveries and
    // orders. It is filled in before being joined to another text, as a later arg() on the joined
    // text would replace its %1 as well.
    const QString noPeriodo = S(" AND EXISTS (SELECT * FROM VNDAMSET O WHERE O.AMSET_EMPRESA = '01' AND O.AMSET_UNIDADE = 'UN01'"
                                " AND O.AMSET_PRODUTO = %1 AND O.AMSET_ENTREG_PREV >= '20260301' AND O.AMSET_ENTREG_PREV <= '20260331')");
    // The order's month of need must be a month in which its product has a planned delivery. Dates
    // are yyyymmdd texts, so the first six characters are the year and month.
    const QString noMes = S(" AND EXISTS (SELECT 1 FROM VNDAMSET M WHERE M.AMSET_EMPRESA = '01' AND M.AMSET_UNIDADE = 'UN01'"
                            " AND M.AMSET_PRODUTO = CPRAOPSF.AOPSF_COD_ITEM"
                            " AND SUBSTR(M.AMSET_ENTREG_PREV, 1, 6) = SUBSTR(CPRAOPSF.AOPSF_DATA_NEC, 1, 6))");
    // The %1 after the table name takes an extra table (", VNDADFIT") for the family queries, or
    // nothing for the product ones. It has to be filled in even when empty, or the marker would
    // stay in the SQL.
    const QString ordens = S("SELECT SUM(AOPSF_QTD_FABRICAR - AOPSF_QTD_FABRICAD) FROM CPRAOPSF%1 WHERE AOPSF_EMPRESA = '01'"
                             " AND AOPSF_UNIDADE = 'UN01' AND AOPSF_DATA_INI <= '20260331' AND AOPSF_DATA_ENC = '00000000'"
                             " AND AOPSF_DATA_TER = '00000000' AND (AOPSF_QTD_FABRICAR - AOPSF_QTD_FABRICAD) > 0");
    for (const char* familia : {"F1", "F2", "F3"}) {
        const QString fam = Pad(S(familia), 10);
        // value() gives zero for a family absent from the hash, which matches the zero that um()
        // returns for a null sum. F2 and F3 have nothing late and are compared that way.
        EXPECT_DOUBLE_EQ(atraso.value(S(familia)),
                         um(S("SELECT SUM(AMSET_QTD_ENC - AMSET_QTD_ENTREGUE) FROM VNDAMSET, VNDADFIT WHERE AMSET_EMPRESA = '01'"
                              " AND AMSET_UNIDADE = 'UN01' AND AMSET_ENTREG_PREV < '20260301' AND ADFIT_FAM_VENDA = '%1'"
                              " AND AMSET_PRODUTO = ADFIT_COD_ITEM AND (AMSET_QTD_ENC - AMSET_QTD_ENTREGUE) > 0"
                              " AND AMSET_FLAGS <> 'F' AND AMSET_FLAGS <> 'E'")
                                .arg(fam) +
                            noPeriodo.arg(S("VNDAMSET.AMSET_PRODUTO"))))
            << familia;
        EXPECT_DOUBLE_EQ(aProduzir.value(S(familia)),
                         um(ordens.arg(S(", VNDADFIT")) + S(" AND AOPSF_COD_ITEM = ADFIT_COD_ITEM AND ADFIT_FAM_VENDA = '%1'").arg(fam) +
                            noMes + noPeriodo.arg(S("CPRAOPSF.AOPSF_COD_ITEM"))))
            << familia;
    }
    // Fixed numbers besides the comparison, because two queries that both returned zero would also
    // agree. The 10 leave out D1's late 6 and the 30 leave out its order of 70, as D1 has no
    // delivery in March.
    EXPECT_DOUBLE_EQ(atraso.value(S("F1")), 10.0);
    EXPECT_DOUBLE_EQ(aProduzir.value(S("F1")), 30.0);
    for (const char* produto : {"A1", "A2", "A3", "B1", "C1", "D1"})
        EXPECT_DOUBLE_EQ(porProduto.value(S(produto)),
                         um(ordens.arg(QString()) + S(" AND AOPSF_COD_ITEM = '%1'").arg(Pad(S(produto), 16)) + noMes))
            << produto;
    // Read per product, the quantity asks only for a delivery in the order's month of need, not in
    // the period. D1's order is needed in February and D1 has a delivery planned that month, so
    // its 70 count here although the family's 30 leave them out.
    EXPECT_DOUBLE_EQ(porProduto.value(S("D1")), 70.0);
}
