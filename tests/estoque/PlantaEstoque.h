#pragma once
// A small plant for the sales and stock side of an item: the product P (with a second item Q
// on one of its orders), the customer C 00001, statuses " " and "L" counted by "ESTQV" and
// " ", "L", "S" by "VNDPR", a calendar from 15 days back to 60 ahead with weekends off (today
// productive whatever its weekday), and helpers for orders, instalments and locations.

#include "support/Fixture.h"

#include "common/base/Datas.h"
#include "common/base/Sql.h"
#include "mps/tabelas/ModPermissoes.h"

#include <QDate>

namespace qor::teste {

inline QString S(const char* t) { return QString::fromUtf8(t); }

struct PlantaEstoque {
    BancoTeste b;
    Contexto& c;
    QDate hoje;

    PlantaEstoque() : c(b.ctx()), hoje(DataServidor(b.ctx()).date())
    {
        Item("P", "Produto acabado", "PC");
        Item("Q", "Outro produto", "KG");
        b.insere(S("SUPAEMPR"), {{S("AEMPR_TIPO"), S("C")}, {S("AEMPR_CODIGO"), S("00001")},
                                 {S("AEMPR_NOME_ABREV"), S("Metalúrgica Serra")}});
        permissoes::SubstituiStatus(c, S("ESTQV"), {S(" "), S("L")}, hoje);
        permissoes::SubstituiStatus(c, S("VNDPR"), {S(" "), S("L"), S("S")}, hoje);
        for (int i = -15; i <= 60; ++i) {
            const QDate d = hoje.addDays(i);
            const bool util = i == 0 || d.dayOfWeek() <= 5;
            b.insere(S("CPRACALE"), {{S("ACALE_DATA"), d.toString(S("yyyyMMdd"))}, {S("ACALE_DATA_SEQ"), i + 100},
                                     {S("ACALE_SEQ_PROD"), util ? S("001") : S("000")},
                                     {S("ACALE_SEQ_ADM"), util ? S("001") : S("000")}});
        }
    }

    void Item(const char* codigo, const char* descricao, const char* um)
    {
        b.insere(S("ENGAITCD"), {{S("AITCD_COD_ITEM"), S(codigo)}, {S("AITCD_DESCRICAO"), S(descricao)},
                                 {S("AITCD_UNID_MEDIDA"), S(um)}});
    }

    // An order header (customer C and the code given) with one line of the item.
    void Pedido(const char* pedido, const char* cliente = "00001")
    {
        b.insere(S("VNDAPECD"), {{S("APECD_EMPRESA"), S("01")}, {S("APECD_UNIDADE"), S("UN01")}, {S("APECD_PEDIDO"), S(pedido)},
                                 {S("APECD_TIPO_CLI"), S("C")}, {S("APECD_CLIENTE"), S(cliente)}});
    }
    void Linha(const char* pedido, const char* linha, const char* item, const char* aplicacao = "PEDIDO")
    {
        b.insere(S("VNDAPEIT"), {{S("APEIT_EMPRESA"), S("01")}, {S("APEIT_UNIDADE"), S("UN01")}, {S("APEIT_PEDIDO"), S(pedido)},
                                 {S("APEIT_LINHA"), S(linha)}, {S("APEIT_COD_ITEM"), S(item)},
                                 {S("APEIT_APLICACAO"), S(aplicacao)}});
    }
    void Parcela(const char* pedido, const char* linha, const char* parcela, const char* status, const QString& prevista,
                 const QString& contratual, double pedida, double entregue = 0, double paga = 0)
    {
        b.insere(S("VNDAPEPC"), {{S("APEPC_EMPRESA"), S("01")}, {S("APEPC_UNIDADE"), S("UN01")}, {S("APEPC_PEDIDO"), S(pedido)},
                                 {S("APEPC_LINHA"), S(linha)}, {S("APEPC_PARCELA"), S(parcela)},
                                 {S("APEPC_STATUS"), S(status)}, {S("APEPC_DATA_PREV"), prevista},
                                 {S("APEPC_DATA_CONTR"), contratual}, {S("APEPC_QTD_PEDIDA"), pedida},
                                 {S("APEPC_QTD_ENTREGUE"), entregue}, {S("APEPC_QTD_PAGA"), paga}});
    }
    QString ymd(int dias) const { return hoje.addDays(dias).toString(S("yyyyMMdd")); }
    QString previsao(const char* pedido, const char* linha, const char* parcela)
    {
        return b.valor(S("SELECT APEPC_DATA_PREV FROM VNDAPEPC WHERE APEPC_PEDIDO = '") + S(pedido) +
                       S("' AND APEPC_LINHA = '") + S(linha) + S("' AND APEPC_PARCELA = '") + S(parcela) + S("'"))
            .toString()
            .trimmed();
    }

    // A location and the item's stock in it.
    void Local(const char* local, const char* uso, const char* status, const char* bloqCons, const char* bloqMrp,
               const char* descricao = "")
    {
        b.insere(S("GRLALOCA"), {{S("ALOCA_EMPRESA"), S("01")}, {S("ALOCA_UNIDADE"), S("UN01")}, {S("ALOCA_LOCALIZACAO"), S(local)},
                                 {S("ALOCA_DESCRICAO"), S(descricao)}, {S("ALOCA_STATUS"), S(status)},
                                 {S("ALOCA_BLOQUEADO"), S(bloqCons)}, {S("ALOCA_BLOQUEIO_MRP"), S(bloqMrp)},
                                 {S("ALOCA_GENERICO"), S(uso)}});
    }
    void Estoque(const char* item, const char* local, double qtd)
    {
        b.insere(S("ADMAESTQ"), {{S("AESTQ_EMPRESA"), S("01")}, {S("AESTQ_UNIDADE"), S("UN01")}, {S("AESTQ_COD_ITEM"), S(item)},
                                 {S("AESTQ_LOCALIZACAO"), S(local)}, {S("AESTQ_QTD_ESTOQUE"), qtd}});
    }
};

} // namespace qor::teste
