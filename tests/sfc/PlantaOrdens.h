/*
 * Inserts production orders and the rows around them straight into the test database, and reads
 * them back as text for comparison. The insert methods can be called one by one for a special
 * case, or lista() can be called to build a standard January 2026 set out of them. The rows go in
 * under company 01 and unit UN01, and they are tied together by the order number, so the same
 * ten-digit text has to be used in every call about an order. Items come from the PlantaSfc held
 * inside, which works on the same database.
 */
#pragma once
// A small plant for the production-order maintenance: items, open, released, ended and closed
// orders, a generation run, stock receipts, a cost allocation, operations on subcentres and a
// calendar around today (the range change refuses dates before the server's today).

#include "PlantaSfc.h"

#include <QDate>
#include <QStringList>

namespace qor::teste {

inline QString S8(const char* t) { return QString::fromUtf8(t); }

// Filled by position in lista(), so a field added in the middle would shift the values of the
// existing calls. The first three fields have no default and must be given. Dates are yyyyMMdd
// text.
struct OrdemTeste {
    const char* op;
    const char* item;
    const char* inicio;
    const char* necessidade = "20260130";
    const char* aplicacao = "ESTOQUE";
    // Eight zeros mean that the event has not happened. In lista() an order with zeros in all
    // three dates is open, one with only this date is released, one with `terminada` is ended and
    // one with `encerrada` is closed.
    const char* efetivada = "00000000";
    const char* terminada = "00000000";
    const char* encerrada = "00000000";
    double fabricar = 10;
    double fabricado = 0;
    // Hour and minute followed by six zeros: "0800000000" is 08:00.
    const char* hora = "0600000000";
};

class PlantaOrdens {
public:
    explicit PlantaOrdens(BancoTeste& b) : b_(b), p_(b) {}

    // Gives tests the underlying plant, for data that this class has no method for.
    PlantaSfc& sfc() { return p_; }

    void ordem(const OrdemTeste& o)
    {
        // The effective hour is derived from the date: order 102, effective on "20260102", gets
        // "0815000000", while order 101, with the zero date, gets ten zeros. The QByteArray makes
        // the test compare the characters; two plain char pointers would compare addresses.
        b_.insere(S8("CPRAOPSF"), {{S8("AOPSF_EMPRESA"), S8("01")},
                                   {S8("AOPSF_UNIDADE"), S8("UN01")},
                                   {S8("AOPSF_NUM_OP"), S8(o.op)},
                                   {S8("AOPSF_COD_ITEM"), S8(o.item)},
                                   {S8("AOPSF_REVISAO"), S8("01")},
                                   {S8("AOPSF_APLICACAO"), S8(o.aplicacao)},
                                   {S8("AOPSF_QTD_FABRICAR"), o.fabricar},
                                   {S8("AOPSF_QTD_FABRICAD"), o.fabricado},
                                   {S8("AOPSF_DATA_EFET"), S8(o.efetivada)},
                                   {S8("AOPSF_HORA_EFET"), S8(QByteArray(o.efetivada) == "00000000" ? "0000000000" : "0815000000")},
                                   {S8("AOPSF_DATA_ENC"), S8(o.encerrada)},
                                   {S8("AOPSF_DATA_TER"), S8(o.terminada)},
                                   {S8("AOPSF_DATA_INI"), S8(o.inicio)},
                                   {S8("AOPSF_DATA_NEC"), S8(o.necessidade)},
                                   {S8("AOPSF_HORA_INI"), S8(o.hora)}});
    }
    // `origem` is the order that the run started from and `op` the order generated for `item`. The
    // starting order also has a row of its own, with both numbers equal, as lista() does for 103.
    void geracao(const char* origem, const char* produto, const char* item, const char* op)
    {
        b_.insere(S8("GERAOPMPS"), {{S8("CODIGOEMP"), S8("01")}, {S8("CODIGOUNIDADE"), S8("UN01")},
                                    {S8("PRODUTO"), S8(produto)}, {S8("CODIGOITEM"), S8(item)},
                                    {S8("OPORIGEM"), S8(origem)}, {S8("OP"), S8(op)}, {S8("DATAATUAL"), S8("20260105")}});
    }
    // Each call adds a row, so an order can have several receipts, and a negative quantity cancels
    // an earlier one.
    void recebimento(const char* op, double qtd)
    {
        b_.insere(S8("CPRAOPTR"), {{S8("AOPTR_EMPRESA"), S8("01")}, {S8("AOPTR_UNIDADE"), S8("UN01")},
                                   {S8("AOPTR_NUM_OP"), S8(op)}, {S8("AOPTR_QTD_ESTOQUE"), qtd}});
    }
    void alocacaoCusto(const char* op)
    {
        b_.insere(S8("CSTACALO"), {{S8("ACALO_EMPRESA"), S8("01")}, {S8("ACALO_UNIDADE"), S8("UN01")},
                                   {S8("ACALO_NUM_OP"), S8(op)}});
    }
    void ciclo(const char* item, double dias)
    {
        b_.insere(S8("ADMAPEST"), {{S8("APEST_EMPRESA"), S8("01")}, {S8("APEST_UNIDADE"), S8("UN01")},
                                   {S8("APEST_COD_ITEM"), S8(item)}, {S8("APEST_CICLO_FAB"), dias}});
    }
    // An MRP event of an order (PLNAEVEN with its link in PLNAEVOR).
    void evento(const char* numero, const char* superior, const char* item, const char* op)
    {
        // The event number is what joins the two rows: this one holds the item and the superior,
        // the next one the order.
        b_.insere(S8("PLNAEVEN"), {{S8("AEVEN_EMPRESA"), S8("01")}, {S8("AEVEN_UNIDADE"), S8("UN01")},
                                   {S8("AEVEN_NUM_EVENTO"), S8(numero)}, {S8("AEVEN_P_SUPERIOR"), S8(superior)},
                                   {S8("AEVEN_COD_ITEM"), S8(item)}});
        b_.insere(S8("PLNAEVOR"), {{S8("AEVOR_EMPRESA"), S8("01")}, {S8("AEVOR_UNIDADE"), S8("UN01")},
                                   {S8("AEVOR_NUM_EVENTO"), S8(numero)}, {S8("AEVOR_TIPO_ORDEM"), S8("OP")},
                                   {S8("AEVOR_ORDEM_N"), S8(op)}});
    }
    // `coluna` goes into the SQL as it is and must be a column of CPRAOPSF, while `op` is turned
    // into a text literal. The result is trimmed, so expected values are written without padding.
    QString campo(const char* op, const char* coluna)
    {
        return b_.valor(S8("SELECT ") + S8(coluna) + S8(" FROM CPRAOPSF WHERE AOPSF_NUM_OP = ") + SqlTexto(S8(op)))
            .toString()
            .trimmed();
    }

    // The list plant: items, orders of January 2026 in every state, a run and receipts.
    //   101 PROD-A  open,      ESTOQUE,  05/01 08:00, receipts 4 + 6
    //   102 PROD-B  released,  ESTOQUE,  05/01 06:00, receipts +5 -5 (sum zero)
    //   103 PROD-A  open,      CLIENTE1, 12/01, run of 103: 104 (COMP-X, ended), 105 (COMP-Y, released)
    //   104 COMP-X  ended (listed only as generated)
    //   105 COMP-Y  released, start 20/02 (outside a January filter)
    //   106 PROD-B  closed
    //   107 PROD-C  open, 20/01, need 25/01
    void lista()
    {
        for (const auto& [codigo, descricao] : {std::pair{"PROD-A", "Produto A"}, std::pair{"PROD-B", "Produto B"},
                                                std::pair{"PROD-C", "Produto C"}, std::pair{"COMP-X", "Componente X"},
                                                std::pair{"COMP-Y", "Componente Y"}})
            p_.item(S8(codigo), S8(descricao));
        // The hour is the last field, so the ones before it have to be written out even where they
        // equal the defaults.
        ordem({"0000000101", "PROD-A", "20260105", "20260110", "ESTOQUE", "00000000", "00000000", "00000000", 10, 0, "0800000000"});
        // Starts on the same day as 101 but two hours earlier, so sorting by start puts 102 before
        // 101 and sorting by number does the reverse.
        ordem({"0000000102", "PROD-B", "20260105", "20260109", "ESTOQUE", "20260102", "00000000", "00000000", 25.5, 0, "0600000000"});
        ordem({"0000000103", "PROD-A", "20260112", "20260116", "CLIENTE1"});
        ordem({"0000000104", "COMP-X", "20260107", "20260109", "CLIENTE1", "20260106", "20260110"});
        ordem({"0000000105", "COMP-Y", "20260220", "20260222", "CLIENTE1", "20260106"});
        ordem({"0000000106", "PROD-B", "20260106", "20260109", "ESTOQUE", "00000000", "00000000", "20260110"});
        // A quantity above one thousand with a fraction, in contrast to the short ones of the
        // other orders.
        ordem({"0000000107", "PROD-C", "20260120", "20260125", "ESTOQUE", "00000000", "00000000", "00000000", 1234.5});
        // The three rows share the origin 103, so the run is found from that number even though
        // 105 starts outside January.
        geracao("0000000103", "PROD-A", "PROD-A", "0000000103");
        geracao("0000000103", "PROD-A", "COMP-X", "0000000104");
        geracao("0000000103", "PROD-A", "COMP-Y", "0000000105");
        recebimento("0000000101", 4);
        recebimento("0000000101", 6);
        // Order 102 has receipts that add up to zero, and 104 below has a single receipt of zero.
        // Order 103 has no row at all, so a test can tell "no receipts" from "receipts worth
        // nothing".
        recebimento("0000000102", 5);
        recebimento("0000000102", -5);
        recebimento("0000000104", 0);
    }

    // The rows a change of start dates leaves, one text each: the orders' starts and need dates,
    // their operations' starts and their limits.
    QStringList linhasDasDatas()
    {
        // Take one list before the change and one after it, then compare them. The queries run in
        // a fixed order and sort by their key columns, so an unchanged database gives an identical
        // list. After lista(), order 101 appears as "0000000101|20260105|0800000000|20260110".
        QStringList linhas;
        for (const char* sql :
             {"SELECT AOPSF_NUM_OP, AOPSF_DATA_INI, AOPSF_HORA_INI, AOPSF_DATA_NEC FROM CPRAOPSF ORDER BY 1",
              "SELECT AOPFO_NUM_OP, AOPFO_OPERACAO, AOPFO_PRIO_SCT, AOPFO_DATA_INI, AOPFO_HORA_INI FROM CPRAOPFO ORDER BY 1, 2, 3",
              "SELECT OP, OPERACAO, PRIORIDADE, DATALIMITE, HORALIMITE FROM INFOOPFO ORDER BY 1, 2, 3"})
            for (auto rs = b_.bd().consulta(S8(sql)); !rs.eof(); rs.proximo()) {
                QStringList l;
                // Goes by the number of fields in the result, so a column added to one of the
                // queries is included without a change here.
                for (int i = 0; i < rs.totalCampos(); ++i)
                    l << rs.texto(i).trimmed();
                linhas << l.join(QLatin1Char('|'));
            }
        return linhas;
    }

private:
    // Only a reference is kept, so the database object must outlive the plant.
    BancoTeste& b_;
    PlantaSfc p_;
};

} // namespace qor::teste
