#pragma once
// Rows of the stock and follow-up queries: sales orders and their instalments, shipping
// orders, invoices with or without their stock transaction, stock by location, receipts,
// stock parameters, production orders and their entries, in any company and unit.

#include "ocupacao/Planta.h"
#include "support/Fixture.h"

#include <QDate>

namespace qor::teste {

using namespace Qt::Literals::StringLiterals;

class PlantaPosicao {
public:
    explicit PlantaPosicao(BancoTeste& db) : db_(db) {}

    static QString S(const char* t) { return QString::fromUtf8(t); }
    // "YYYYMMDD" of a day counted from today.
    static QString Dia(int dias) { return QDate::currentDate().addDays(dias).toString(S("yyyyMMdd")); }

    void item(const QString& codigo, const QString& descricao, const QString& familiaVendas = {},
              const QString& familiaMateriais = {})
    {
        db_.insere(S("ENGAITCD"), {{S("AITCD_COD_ITEM"), codigo}, {S("AITCD_DESCRICAO"), descricao},
                                   {S("AITCD_COMMC_CODE"), familiaMateriais}});
        if (!familiaVendas.isEmpty())
            db_.insere(S("VNDADFIT"), {{S("ADFIT_COD_ITEM"), codigo}, {S("ADFIT_FAM_VENDA"), familiaVendas}});
    }
    void familiaVendas(const QString& codigo, const QString& descricao)
    {
        db_.insere(S("GRLAFAVE"), {{S("AFAVE_CODIGO"), codigo}, {S("AFAVE_DESCRICAO"), descricao}});
    }
    void familiaMateriais(const QString& codigo, const QString& descricao)
    {
        db_.insere(S("GRLACOMC"), {{S("ACOMC_COD_COMC"), codigo}, {S("ACOMC_DESCR_COMC"), descricao}});
    }
    // An instalment of a sales-order line of the item.
    void pedido(const QString& emp, const QString& item, double pedida, double entregue, double reservada,
                const QString& status = u"A"_s, const QString& dataPrev = u"20260310"_s)
    {
        const QString ped = QString::number(++pedidos_).rightJustified(10, QLatin1Char('0'));
        db_.insere(S("VNDAPEIT"), {{S("APEIT_EMPRESA"), emp}, {S("APEIT_UNIDADE"), S("UN01")}, {S("APEIT_PEDIDO"), ped},
                                   {S("APEIT_LINHA"), S("01")}, {S("APEIT_COD_ITEM"), item}});
        db_.insere(S("VNDAPEPC"), {{S("APEPC_EMPRESA"), emp}, {S("APEPC_UNIDADE"), S("UN01")}, {S("APEPC_PEDIDO"), ped},
                                   {S("APEPC_LINHA"), S("01")}, {S("APEPC_PARCELA"), S("01")},
                                   {S("APEPC_DATA_PREV"), dataPrev}, {S("APEPC_STATUS"), status},
                                   {S("APEPC_QTD_PEDIDA"), pedida}, {S("APEPC_QTD_ENTREGUE"), entregue},
                                   {S("APEPC_QTD_RESERVADA"), reservada}});
        ultimoPedido_ = ped;
    }
    // A shipping order of the last sales order's line.
    void embarque(const QString& emp, double qtd, const QString& status = u"A"_s)
    {
        const QString oe = QString::number(++embarques_).rightJustified(10, QLatin1Char('0'));
        db_.insere(S("VNDAOECD"), {{S("EMPRESA"), emp}, {S("UNIDADE"), S("UN01")}, {S("NUMERO_OE"), oe},
                                   {S("DATA_EMISSAO_OE"), S("20260301")}, {S("STATUS_OE"), status}});
        db_.insere(S("VNDAOEPC"), {{S("EMPRESA"), emp}, {S("UNIDADE"), S("UN01")}, {S("NUMERO_OE"), oe},
                                   {S("NUMERO_PEDIDO"), ultimoPedido_}, {S("LINHA_PEDIDO"), S("01")},
                                   {S("QUANTIDADE_OE"), qtd}});
    }
    // An outgoing invoice of one product line: through a packing list or not, cancelled or
    // not ('C'), with its stock transaction on `movida` (dated as the invoice) or without.
    void nota(const QString& emp, const QString& item, double qtd, const QString& data, bool romaneio, bool movida,
              const QString& flag = u" "_s, const QString& unidade = u"UN01"_s)
    {
        const QString nf = QString::number(++notas_).rightJustified(10, QLatin1Char('0'));
        db_.insere(S("VNDANFCD"), {{S("ANFCD_EMPRESA"), emp}, {S("ANFCD_UNIDADE"), unidade}, {S("ANFCD_TIPO_NOTA"), S("S")},
                                   {S("ANFCD_NUM_NOTA"), nf}, {S("ANFCD_DATA_EMISSAO"), data}, {S("ANFCD_FLAG_NOTA"), flag}});
        db_.insere(S("VNDANFLN"), {{S("ANFLN_EMPRESA"), emp}, {S("ANFLN_UNIDADE"), unidade}, {S("ANFLN_TIPO_NOTA"), S("S")},
                                   {S("ANFLN_NUM_NOTA"), nf}, {S("ANFLN_LINHA_NOTA"), S("001")},
                                   {S("ANFLN_PRODUTO"), item}, {S("ANFLN_QTD_ENTR"), qtd}, {S("ANFLN_TIPO_LINHA"), S("P")},
                                   {S("ANFLN_USA_ROMANEI"), romaneio ? S("R") : S("P")}});
        if (romaneio)
            db_.insere(S("VNDANFRL"), {{S("ANFRL_EMPRESA"), emp}, {S("ANFRL_UNIDADE"), unidade}, {S("ANFRL_TIPO_NOTA"), S("S")},
                                       {S("ANFRL_NUM_NOTA"), nf}, {S("ANFRL_LINHA_NOTA"), S("001")},
                                       {S("ANFRL_COD_ITEM"), item}, {S("ANFRL_QTD_ROMANEIO"), qtd}, {S("ANFRL_USA_ESTOQUE"), S("S")}});
        if (movida)
            transacao(emp, item, -qtd, data, nf, unidade);
    }
    // A stock transaction of an outgoing invoice (negative: stock taken out).
    void transacao(const QString& emp, const QString& item, double qtd, const QString& data,
                   const QString& nf = u"9999999999"_s, const QString& unidade = u"UN01"_s)
    {
        db_.insere(S("VNDANFTR"), {{S("ANFTR_EMPRESA"), emp}, {S("ANFTR_UNIDADE"), unidade}, {S("ANFTR_TIPO_NOTA"), S("S")},
                                   {S("ANFTR_NUM_NOTA"), nf}, {S("ANFTR_LINHA_NOTA"), S("001")},
                                   {S("ANFTR_COD_ITEM"), item}, {S("ANFTR_DATA"), data}, {S("ANFTR_QTD_ESTOQUE"), qtd}});
    }
    // Stock of the item in a location, active and not blocked unless said.
    void estoque(const QString& emp, const QString& item, double qtd, const QString& local = u"L1"_s,
                 const QString& status = u"A"_s, const QString& bloqueado = u"N"_s,
                 const QString& unidade = u"UN01"_s)
    {
        if (db_.conta(S("GRLALOCA"), S("ALOCA_EMPRESA = '%1' AND ALOCA_UNIDADE = '%2' AND ALOCA_LOCALIZACAO = '%3'")
                                         .arg(emp, unidade, local)) == 0)
            db_.insere(S("GRLALOCA"), {{S("ALOCA_EMPRESA"), emp}, {S("ALOCA_UNIDADE"), unidade}, {S("ALOCA_LOCALIZACAO"), local},
                                       {S("ALOCA_STATUS"), status}, {S("ALOCA_BLOQUEADO"), bloqueado},
                                       {S("ALOCA_BLOQUEIO_MRP"), S("N")}});
        db_.insere(S("ADMAESTQ"), {{S("AESTQ_EMPRESA"), emp}, {S("AESTQ_UNIDADE"), unidade}, {S("AESTQ_COD_ITEM"), item},
                                   {S("AESTQ_LOCALIZACAO"), local}, {S("AESTQ_QTD_ESTOQUE"), qtd}});
    }
    // A purchase-order instalment of the item with what was received and accepted.
    void recebimento(const QString& emp, const QString& item, double recebida, double aceita,
                     const QString& fechamento = u"00000000"_s)
    {
        const QString oc = QString::number(++compras_).rightJustified(10, QLatin1Char('0'));
        db_.insere(S("SUPAOCIT"), {{S("AOCIT_EMPRESA"), emp}, {S("AOCIT_UNIDADE"), S("UN01")}, {S("AOCIT_TIPO_OC"), S("NO")},
                                   {S("AOCIT_OC"), oc}, {S("AOCIT_LINHA_OC"), S("001")}, {S("AOCIT_ITEM"), item}});
        db_.insere(S("SUPAOCPC"), {{S("AOCPC_EMPRESA"), emp}, {S("AOCPC_UNIDADE"), S("UN01")}, {S("AOCPC_TIPO_OC"), S("NO")},
                                   {S("AOCPC_OC"), oc}, {S("AOCPC_LINHA_OC"), S("001")}, {S("AOCPC_PARCELA"), S("01")},
                                   {S("AOCPC_DATA_PREV"), S("20260310")}, {S("AOCPC_DATA_FECH"), fechamento},
                                   {S("AOCPC_QNT_ENC"), recebida}, {S("AOCPC_QNT_REC"), recebida},
                                   {S("AOCPC_QNT_ACEITA"), aceita}});
    }
    // The stock parameters of the item in a company and unit.
    void parametros(const QString& emp, const QString& item, double pontoRessup, double seguranca = 0,
                    const QString& unidade = u"UN01"_s)
    {
        db_.insere(S("ADMAPEST"), {{S("APEST_EMPRESA"), emp}, {S("APEST_UNIDADE"), unidade}, {S("APEST_COD_ITEM"), item},
                                   {S("APEST_PONTO_RESSUP"), pontoRessup}, {S("APEST_ESTQ_MINIMO"), seguranca}});
    }
    // A production order of company 01, unit UN01.
    void ordem(const QString& op, const QString& item, double fabricar, double fabricada, const QString& inicio,
               const QString& encerrada = u"00000000"_s, const QString& terminada = u"00000000"_s)
    {
        db_.insere(S("CPRAOPSF"), {{S("AOPSF_EMPRESA"), S("01")}, {S("AOPSF_UNIDADE"), S("UN01")}, {S("AOPSF_NUM_OP"), op},
                                   {S("AOPSF_COD_ITEM"), item}, {S("AOPSF_QTD_FABRICAR"), fabricar},
                                   {S("AOPSF_QTD_FABRICAD"), fabricada}, {S("AOPSF_DATA_INI"), inicio},
                                   {S("AOPSF_DATA_ENC"), encerrada}, {S("AOPSF_DATA_TER"), terminada}});
    }
    // A stock entry of an order, and the order of an MRP event.
    void entrada(const QString& op, const QString& item, double qtd, const QString& data)
    {
        db_.insere(S("CPRAOPTR"), {{S("AOPTR_EMPRESA"), S("01")}, {S("AOPTR_UNIDADE"), S("UN01")}, {S("AOPTR_NUM_OP"), op},
                                   {S("AOPTR_COD_ITEM"), item}, {S("AOPTR_DATA"), data}, {S("AOPTR_QTD_ESTOQUE"), qtd}});
    }
    void ordemDoEvento(const QString& evento, const QString& op)
    {
        db_.insere(S("PLNAEVOR"), {{S("AEVOR_EMPRESA"), S("01")}, {S("AEVOR_UNIDADE"), S("UN01")}, {S("AEVOR_NUM_EVENTO"), evento},
                                   {S("AEVOR_TIPO_ORDEM"), S("OP")}, {S("AEVOR_ORDEM_N"), op}});
    }
    // A delivery of company 01, unit UN01 (its first event when given) with routing demand in
    // `operacoes` operations.
    void entrega(const QString& prod, const QString& contratual, const QString& prevista, double enc, double entregue,
                 int operacoes = 1, const QString& evento = {}, const QString& flags = u" "_s)
    {
        Planta p(db_);
        p.entrega(S("APL"), prod, contratual, prevista, enc, entregue, flags);
        if (!evento.isEmpty())
            db_.bd().executa(S("UPDATE VNDAMSET SET AMSET_PRIM_EVENTO = '%1' WHERE AMSET_PRODUTO = '%2' AND AMSET_ENTRE_CONT = '%3'")
                                 .arg(evento, prod, contratual));
        for (int i = 0; i < operacoes; ++i)
            p.demanda(S("APL"), prod, contratual, QString::number(10 * (i + 1)).rightJustified(4, QLatin1Char('0')), S("SB1"),
                      0, 0, 1, S("1"));
    }
    // The forecast sales of the item in a month: an open instalment whose status counts.
    void previsao(const QString& item, double qtd, const QString& dataPrev)
    {
        if (db_.conta(S("PermStatusP"), S("FUNCAO = 'VNDPR'")) == 0)
            db_.insere(S("PermStatusP"), {{S("CODIGOEMP"), S("01")}, {S("CODIGOUNIDADE"), S("UN01")}, {S("DOCUMENTO"), S("PED")},
                                          {S("FUNCAO"), S("VNDPR")}, {S("STATUS"), S("A")}});
        pedido(S("01"), item, qtd, 0, 0, S("A"), dataPrev);
    }

private:
    BancoTeste& db_;
    int pedidos_ = 0, embarques_ = 0, notas_ = 0, compras_ = 0;
    QString ultimoPedido_;
};

// Products of company 01 with deliveries in March 2026 (routing demand in three operations for
// P1), stock, entries of the orders of their first events, late deliveries and open orders.
inline void PlantaCritica(BancoTeste& db)
{
    const auto S = &PlantaPosicao::S;
    PlantaPosicao p(db);
    p.item(S("P1"), S("Abaixo do ponto"));
    p.item(S("P2"), S("No ponto"));
    p.item(S("P3"), S("Sem parâmetros"));
    p.item(S("P4"), S("Sem estoque"));
    p.item(S("P5"), S("Sem demanda de roteiro"));
    p.parametros(S("01"), S("P1"), 100);
    p.parametros(S("01"), S("P2"), 40);
    p.parametros(S("01"), S("P4"), 5);
    p.parametros(S("01"), S("P5"), 1000);
    p.entrega(S("P1"), S("20260310"), S("20260312"), 80, 30, 3, S("EV1"));
    p.entrega(S("P1"), S("20260320"), S("20260322"), 20, 0, 1);
    p.entrega(S("P1"), S("20260201"), S("20260205"), 50, 10, 0); // late, no routing demand
    p.entrega(S("P2"), S("20260311"), S("20260311"), 10, 0);
    p.entrega(S("P3"), S("20260311"), S("20260311"), 10, 0);
    p.entrega(S("P4"), S("20260311"), S("20260311"), 10, 0);
    p.entrega(S("P5"), S("20260311"), S("20260311"), 10, 0, 0);
    p.estoque(S("01"), S("P1"), 60, S("L1"));
    p.estoque(S("01"), S("P1"), 39, S("L9"), S("I")); // every location counts here
    p.estoque(S("01"), S("P2"), 40);
    p.estoque(S("01"), S("P3"), -2);
    p.ordemDoEvento(S("EV1"), S("OP1"));
    p.entrada(S("OP1"), S("P1"), 25, S("20260315"));
    p.entrada(S("OP1"), S("P1"), 5, S("20260401")); // after the period
    p.entrada(S("OP2"), S("P1"), 7, S("20260315")); // another order
    p.ordem(S("OP1"), S("P1"), 100, 30, S("20260301"));
    p.ordem(S("OP3"), S("P1"), 10, 0, S("20260501")); // starts after the period
    p.ordem(S("OP4"), S("P1"), 10, 0, S("20260301"), S("20260302")); // closed
}

} // namespace qor::teste
