/*
 * Fills the test database with the orders, operations, cards, allocations and applications that
 * the plan tests read. The constructor builds the standard set above by calling the same public
 * methods that tests can use to add rows of their own. Operations, cards and allocations refer to
 * their order by its number as text, so that number must match exactly. Subcentres and items are
 * created through the PlantaSfc held inside, on the same database.
 */
#pragma once
// A small plant for the production plans by operation and by order: orders of every status
// with operations on two subcentres (start date and hour of each operation, operators), kanban
// cards, allocations and applications.
//   1 P1 open,        10, need 10/01, CLIENTE1: CORTE 0010 05/01 08:00 MOD 2, CORTE 0030 05/01 10:00
//                     MOD 3, SOLDA 0020 06/01 08:00 MOD 4; cards K001 and K002
//   2 P2 in process,  20, need 12/01, ESTOQUE: CORTE 0010 05/01 09:00 MOD 5; card K003
//   3 P3 closed, a wide quantity and a long description, need 09/01, CLIENTE1: CORTE 0010 06/01
//                     07:00 with a lot of 0, MOD 1
//   4 P1 closed without an effective date, 5, need 11/01, ESTOQUE: SOLDA 0010 07/01 06:00 MOD 1
//   5 P2 open, 10, need 05/02, CLIENTE2: CORTE 0010 01/02 09:00 MOD 1

#include "PlantaSfc.h"

namespace qor::teste {

using namespace Qt::Literals::StringLiterals;

class PlantaPlano {
public:
    // With `comOrdens` false none of the standard rows are added and the test builds its own. The
    // inner plant is already constructed at that point, so sfc() works in both cases.
    explicit PlantaPlano(BancoTeste& b, bool comOrdens = true) : b_(b), p_(b)
    {
        if (!comOrdens)
            return;
        const auto s = [](const char* t) { return QString::fromUtf8(t); };
        // Subcentres and items come first, because the orders and operations below refer to their
        // codes.
        p_.subcentro(s("CORTE"), s("Corte a laser"));
        p_.subcentro(s("SOLDA"), s("Solda MIG"));
        p_.item(s("P1"), s("Peça um"));
        p_.item(s("P2"), s("Peça dois"));
        // The description has 55 characters and ends in a lone X, so a text that was cut short is
        // easy to tell from a complete one.
        p_.item(s("P3"), s("Chapa dobrada com furação dupla e acabamento escovado X"));
        // The constructor uses these two items in no order and no allocation; they are there for
        // tests to name.
        p_.item(s("C1"), s("Parafuso"));
        p_.item(s("C2"), s("Arruela"));
        // The zero date means "not yet". The two dates passed to ordem(), effective then ended,
        // decide the status: both zero is open (order 1), only the first filled is in process
        // (order 2), and a filled second one is closed, with or without the first (orders 3 and
        // 4).
        const QString n = s("00000000");
        ordem(s("0000000001"), s("P1"), 10, n, n, s("20260110"), s("CLIENTE1"));
        operacao(s("0000000001"), s("0010"), s("CORTE"), s("20260105"), s("0800"), 1, 2, 5, s("2"));
        // Operation 0030 starts a day before 0020, so ordering by start gives 0010, 0030, 0020,
        // while ordering by operation number gives 0010, 0020, 0030.
        operacao(s("0000000001"), s("0030"), s("CORTE"), s("20260105"), s("1000"), 1, 1, 10, s("3"));
        operacao(s("0000000001"), s("0020"), s("SOLDA"), s("20260106"), s("0800"), 0.5, 1, 10, s("4"));
        ordem(s("0000000002"), s("P2"), 20, s("20260104"), n, s("20260112"), s("ESTOQUE"));
        operacao(s("0000000002"), s("0010"), s("CORTE"), s("20260105"), s("0900"), 2, 1, 10, s("5"));
        ordem(s("0000000003"), s("P3"), 123456789.5, s("20260101"), s("20260108"), s("20260109"), s("CLIENTE1"));
        // The lot of 0 is the case where a quantity cannot be divided by the lot.
        operacao(s("0000000003"), s("0010"), s("CORTE"), s("20260106"), s("0700"), 1, 1, 0, s("1"));
        ordem(s("0000000004"), s("P1"), 5, n, s("20260109"), s("20260111"), s("ESTOQUE"));
        operacao(s("0000000004"), s("0010"), s("SOLDA"), s("20260107"), s("0600"), 1, 1, 1, s("1"));
        // Both the need date and the operation fall in February, so a January range over either
        // one leaves this order out.
        ordem(s("0000000005"), s("P2"), 10, n, n, s("20260205"), s("CLIENTE2"));
        operacao(s("0000000005"), s("0010"), s("CORTE"), s("20260201"), s("0900"), 1, 1, 1, s("1"));
        // Order 1 has two cards with different revisions, order 2 has one and the others have
        // none, which covers several, one and no cards per order.
        cartao(s("K001"), s("0000000001"), s("01"));
        cartao(s("K002"), s("0000000001"), s("02"));
        cartao(s("K003"), s("0000000002"), s("01"));
    }

    void ordem(const QString& op, const QString& item, double qtd, const QString& efet, const QString& ter,
               const QString& nec, const QString& aplicacao)
    {
        // The start date of the order is the same for all of them, 20260105, whatever their
        // operations say: order 5 has it too, although its operation starts on 20260201. Tests
        // that depend on starts should look at the operation's date. Closing is expressed by
        // AOPSF_DATA_TER alone; AOPSF_DATA_ENC is not set here.
        b_.insere(u"CPRAOPSF"_s, {{u"AOPSF_EMPRESA"_s, u"01"_s},
                                               {u"AOPSF_UNIDADE"_s, u"UN01"_s},
                                               {u"AOPSF_NUM_OP"_s, op},
                                               {u"AOPSF_COD_ITEM"_s, item},
                                               {u"AOPSF_QTD_FABRICAR"_s, qtd},
                                               {u"AOPSF_DATA_EFET"_s, efet},
                                               {u"AOPSF_DATA_TER"_s, ter},
                                               {u"AOPSF_DATA_INI"_s, u"20260105"_s},
                                               {u"AOPSF_DATA_NEC"_s, nec},
                                               {u"AOPSF_APLICACAO"_s, aplicacao}});
    }
    // `hora` is four digits, hour and minute; six zeros are added to fill the column, so "0800" is
    // stored as "0800000000". `mod` is the number of operators, passed as text.
    void operacao(const QString& op, const QString& oper, const QString& sub, const QString& data, const QString& hora,
                  double prep, double exec, double lote, const QString& mod, const QString& prioridade = u"00"_s)
    {
        // The explicit QString turns the concatenation into a finished string before it enters the
        // value list, which is also needed if Qt's string builder is switched on.
        b_.insere(u"CPRAOPFO"_s, {{u"AOPFO_EMPRESA"_s, u"01"_s},
                                               {u"AOPFO_UNIDADE"_s, u"UN01"_s},
                                               {u"AOPFO_NUM_OP"_s, op},
                                               {u"AOPFO_OPERACAO"_s, oper},
                                               {u"AOPFO_PRIO_SCT"_s, prioridade},
                                               {u"AOPFO_SUBCENTRO"_s, sub},
                                               {u"AOPFO_DATA_INI"_s, data},
                                               {u"AOPFO_HORA_INI"_s, QString(hora + u"000000"_s)},
                                               {u"AOPFO_PREPARACAO"_s, prep},
                                               {u"AOPFO_EXECUCAO"_s, exec},
                                               {u"AOPFO_LOT_PRODUCAO"_s, lote},
                                               {u"AOPFO_NRO_OPERADOR"_s, mod}});
    }
    void cartao(const QString& cartao, const QString& op, const QString& rev)
    {
        b_.insere(u"ADMACARD"_s, {{u"ACARD_EMPRESA"_s, u"01"_s},
                                               {u"ACARD_UNIDADE"_s, u"UN01"_s},
                                               {u"ACARD_CARTAO"_s, cartao},
                                               {u"ACARD_NUM_OP"_s, op},
                                               {u"ACARD_REV_ITEM"_s, rev}});
    }
    // List, complement and revision are fixed, so several allocations of one order are told apart
    // by `linha`. `oper` names the operation of the order that the item belongs to.
    void alocacao(const QString& op, const QString& linha, const QString& oper, const QString& item, const QString& seq)
    {
        b_.insere(u"ADMAALOC"_s, {{u"AALOC_EMPRESA"_s, u"01"_s},
                                               {u"AALOC_UNIDADE"_s, u"UN01"_s},
                                               {u"AALOC_NUM_OP"_s, op},
                                               {u"AALOC_LISTA"_s, u"1"_s},
                                               {u"AALOC_LINHA"_s, linha},
                                               {u"AALOC_COMPL"_s, u"00"_s},
                                               {u"AALOC_COD_ITEM"_s, item},
                                               {u"AALOC_REVISAO"_s, u"01"_s},
                                               {u"AALOC_OPERACAO"_s, oper},
                                               {u"AALOC_SEQ_MONTAGEM"_s, seq}});
    }
    // This row has no company or unit, only the code. The constructor adds no applications, so a
    // test that expects a description for "CLIENTE1" has to add it with the same code that the
    // order uses.
    void aplicacao(const QString& codigo, const QString& descricao)
    {
        b_.insere(u"GRLAAPLC"_s, {{u"AAPLC_CODIGO"_s, codigo}, {u"AAPLC_DESCRICAO"_s, descricao}});
    }
    PlantaSfc& sfc() { return p_; }

private:
    // Held by reference: the database has to live longer than the plant.
    BancoTeste& b_;
    PlantaSfc p_;
};

} // namespace qor::teste
