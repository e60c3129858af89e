#include "tools/gerador/Demonstracao.h"

#include "common/base/Sql.h"

using namespace Qt::Literals::StringLiterals;

namespace qor::gerador {

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }
QString U(const char* s) { return QString::fromUtf8(s); }
QString D8(const QDate& d) { return d.toString(u"yyyyMMdd"_s); }

QString Primeiro(plat::BancoDados& bd, const QString& sql)
{
    auto rs = bd.consulta(sql);
    return rs.eof() ? QString() : rs.texto(0);
}

void Insere(plat::BancoDados& bd, const char* tabela, const QStringList& colunas, const QStringList& valores)
{
    bd.executa(L("INSERT INTO ") + L(tabela) + L(" (") + colunas.join(L(", ")) + L(") VALUES (") + valores.join(L(", ")) +
               L(")"));
}

QString T(const QString& v) { return SqlTexto(v); }

} // namespace

void VendasEstoqueDaDemonstracao(plat::BancoDados& bd, const QDate& hoje)
{
    plat::Transacao t(bd);
    // The product with the most open sales-order instalments, and a second product.
    const QString produto = Primeiro(bd, L("SELECT APEIT_COD_ITEM FROM VNDAPEIT, VNDAPEPC WHERE APEPC_EMPRESA = APEIT_EMPRESA"
                                           " AND APEPC_UNIDADE = APEIT_UNIDADE AND APEPC_PEDIDO = APEIT_PEDIDO"
                                           " AND APEPC_LINHA = APEIT_LINHA AND APEPC_STATUS <> 'E' AND APEPC_STATUS <> 'C'"
                                           " GROUP BY APEIT_COD_ITEM ORDER BY COUNT(*) DESC, APEIT_COD_ITEM"));
    const QString outro = Primeiro(bd, L("SELECT MIN(APEIT_COD_ITEM) FROM VNDAPEIT WHERE APEIT_COD_ITEM <> ") + T(produto));
    const QString cliente = Primeiro(bd, L("SELECT MIN(AEMPR_CODIGO) FROM SUPAEMPR WHERE AEMPR_TIPO = 'C'"));
    if (!produto.isEmpty() && !outro.isEmpty() && !cliente.isEmpty()) {
        // One order with a line of each product: an instalment in every status (" " new, "L"
        // released, "S" suspended: each function counts its own; "E" closed, "C" cancelled:
        // never listed), one paid in full but not delivered, planned dates in the past (the
        // range change's) and to come.
        const QString pedido = L("9000000001");
        Insere(bd, "VNDAPECD",
               {L("APECD_EMPRESA"), L("APECD_UNIDADE"), L("APECD_PEDIDO"), L("APECD_TIPO_CLI"), L("APECD_CLIENTE"),
                L("APECD_DATA_CADAST"), L("APECD_DATA_EMISSAO"), L("APECD_DESTINO")},
               {L("'01'"), SqlTexto(L("UN01"), 8), T(pedido), L("'C'"), T(cliente), T(D8(hoje.addDays(-20))),
                T(D8(hoje.addDays(-20))), L("'IND'")});
        struct Parcela {
            const char* linha;
            const char* parcela;
            const char* status;
            int prevista, contratual;
            double pedida, entregue, paga;
        };
        const Parcela parcelas[] = {
            {"01", "01", " ", -6, -6, 20, 0, 0},   {"01", "02", "L", -4, 3, 15, 5, 5},
            {"01", "03", "L", -2, -2, 10, 0, 10},  {"01", "04", "S", 12, 12, 30, 0, 0},
            {"01", "05", "E", -15, -15, 10, 10, 10}, {"01", "06", "C", 20, 20, 25, 0, 0},
            {"02", "01", "L", -3, -3, 8, 0, 0},    {"02", "02", " ", 15, 15, 12, 0, 0},
        };
        for (const char* linha : {"01", "02"})
            Insere(bd, "VNDAPEIT",
                   {L("APEIT_EMPRESA"), L("APEIT_UNIDADE"), L("APEIT_PEDIDO"), L("APEIT_LINHA"), L("APEIT_COD_ITEM"),
                    L("APEIT_REV_ITEM"), L("APEIT_APLICACAO")},
                   {L("'01'"), SqlTexto(L("UN01"), 8), T(pedido), T(L(linha)),
                    SqlTexto(QLatin1String(linha) == QLatin1String("01") ? produto : outro, 16), L("'01'"), L("'PEDIDO'")});
        for (const Parcela& p : parcelas)
            Insere(bd, "VNDAPEPC",
                   {L("APEPC_EMPRESA"), L("APEPC_UNIDADE"), L("APEPC_PEDIDO"), L("APEPC_LINHA"), L("APEPC_PARCELA"),
                    L("APEPC_DATA_CONTR"), L("APEPC_DATA_PREV"), L("APEPC_PRIORIDADE"), L("APEPC_STATUS"),
                    L("APEPC_QTD_PEDIDA"), L("APEPC_QTD_ENTREGUE"), L("APEPC_QTD_RESERVADA"), L("APEPC_QTD_PAGA"),
                    L("APEPC_MOEDA"), L("APEPC_VALOR_ENC"), L("APEPC_DATA_LIBE"), L("APEPC_DATA_CANCEL")},
                   {L("'01'"), SqlTexto(L("UN01"), 8), T(pedido), T(L(p.linha)), T(L(p.parcela)),
                    T(D8(hoje.addDays(p.contratual))), T(D8(hoje.addDays(p.prevista))), L("'5'"), T(L(p.status)),
                    SqlDecimal(p.pedida, 3), SqlDecimal(p.entregue, 3), L("0"), SqlDecimal(p.paga, 3), L("'R$'"),
                    L("0"), T(L("00000000")), T(L("00000000"))});

        // Its log: three operations of one day and the registration.
        const struct {
            int dias;
            const char* hora;
            const char* operacao;
            const char* matricula;
        } log[] = {{-30, "101500", "ALTERAÇÃO LOTE ECONÔMICO", "PAULO"},
                   {-30, "143000", "ALTERAÇÃO ESTOQUE MÍNIMO", "PAULO"},
                   {-30, "090000", "ALTERAÇÃO PLANEJADOR", "DEMO"},
                   {-7, "160000", "ALTERAÇÃO PRAZO DE ENTREGA", "CARLOS"}};
        for (const auto& l : log)
            Insere(bd, "LOGALOGI",
                   {L("ALOGI_EMPRESA"), L("ALOGI_UNIDADE"), L("ALOGI_COD_ITEM"), L("ALOGI_DATA"), L("ALOGI_HORA"),
                    L("ALOGI_Operacao"), L("ALOGI_Matricula")},
                   {L("'01'"), SqlTexto(L("UN01"), 8), SqlTexto(produto, 16), T(D8(hoje.addDays(l.dias))), T(L(l.hora)),
                    SqlTexto(U(l.operacao), 30), SqlTexto(L(l.matricula), 15)});

        // Its substitutes: the second product one for one, a bought item by a factor with
        // decimals, and a code no longer in the item master (left out of the list).
        const QString comprado = Primeiro(bd, L("SELECT MIN(AITCD_COD_ITEM) FROM ENGAITCD, ENGAITDT WHERE "
                                                "AITDT_COD_ITEM = AITCD_COD_ITEM AND AITDT_PROCEDENCIA = 'C'"));
        for (const auto& [sub, fator] :
             {std::pair{outro, 1.0}, {comprado, 1234.5}, {L("OBSOLETO-999"), 2.0}})
            if (!sub.isEmpty())
                Insere(bd, "ENGASUBS", {L("ASUBS_COD_ITEM"), L("ASUBS_COD_ITEM_SUB"), L("ASUBS_FATOR")},
                       {SqlTexto(produto, 16), SqlTexto(sub, 16), SqlDecimal(fator, 7)});
    }

    // The locations' uses: general stores, the shipping area, the production line.
    bd.executa(L("UPDATE GRLALOCA SET ALOCA_GENERICO = 'S'"));
    bd.executa(L("UPDATE GRLALOCA SET ALOCA_GENERICO = 'E' WHERE ALOCA_LOCALIZACAO = 'EXPED'"));
    bd.executa(L("UPDATE GRLALOCA SET ALOCA_GENERICO = 'P' WHERE ALOCA_LOCALIZACAO = ") + SqlTexto(kLocalBloqueadoMrp, 10));
    // The item with stock in the most locations, one of them blocked for one use only, also
    // keeps some in quarantine (blocked for both uses) and in the store no longer in use
    // (inactive and blocked): neither counts as available, so no balance changes.
    const QString item = Primeiro(bd, L("SELECT AESTQ_COD_ITEM FROM ADMAESTQ WHERE AESTQ_COD_ITEM IN (SELECT AESTQ_COD_ITEM"
                                        " FROM ADMAESTQ WHERE AESTQ_LOCALIZACAO IN (") +
                                          SqlTexto(kLocalBloqueadoConsumo, 10) + L(", ") + SqlTexto(kLocalBloqueadoMrp, 10) +
                                          L(")) GROUP BY AESTQ_COD_ITEM ORDER BY COUNT(*) DESC, AESTQ_COD_ITEM"));
    if (!item.isEmpty())
        for (const auto& [local, qtd] : {std::pair{"QUARENT", 12.5}, {"ANTIGO", 40.0}})
            if (Primeiro(bd, L("SELECT AESTQ_LOCALIZACAO FROM ADMAESTQ WHERE AESTQ_COD_ITEM = ") + SqlTexto(item, 16) +
                                 L(" AND AESTQ_LOCALIZACAO = ") + SqlTexto(L(local), 10))
                    .isEmpty())
                Insere(bd, "ADMAESTQ",
                       {L("AESTQ_EMPRESA"), L("AESTQ_UNIDADE"), L("AESTQ_COD_ITEM"), L("AESTQ_LOCALIZACAO"),
                        L("AESTQ_QTD_ESTOQUE")},
                       {L("'01'"), SqlTexto(L("UN01"), 8), SqlTexto(item, 16), SqlTexto(L(local), 10),
                        SqlDecimal(qtd, 3)});
    t.confirma();
}

} // namespace qor::gerador
