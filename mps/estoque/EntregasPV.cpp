/*
 * Builds the SQL that lists an item's open sales-order instalments and moves their planned
 * delivery date, singly or by range. CondicaoParcelaAlteravel is the one definition of a
 * changeable instalment, and both AlteraParcela and AlteraFaixa select through it before
 * MoveParcela writes. The Confere functions return a message, or an empty string for acceptance,
 * and the two Altera functions do not call them, so a caller runs them first. Dates travel as
 * "YYYYMMDD" text, whose alphabetical order is also date order.
 */
#include "mps/estoque/EntregasPV.h"

#include "common/base/Datas.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "platform/Db.h"

#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace qor::ModEntregasPV {

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }

QString Hoje(const Contexto& c) { return DataServidor(c).date().toString(u"yyyyMMdd"_s); }

// The status of the instalment is one the function counts.
QString StatusPermitido(const QString& funcao)
{
    // The subquery refers to VNDAPEPC by its full name, so the statement it is appended to must
    // list that table without an alias. The leading AND means it can only follow another
    // condition.
    return L(" AND EXISTS (SELECT 1 FROM PermStatusP WHERE PermStatusP.CODIGOEMP = VNDAPEPC.APEPC_EMPRESA"
             " AND PermStatusP.CODIGOUNIDADE = VNDAPEPC.APEPC_UNIDADE AND PermStatusP.DOCUMENTO = 'PED'"
             " AND PermStatusP.FUNCAO = ") +
           SqlTexto(funcao, 5) + L(" AND PermStatusP.STATUS = VNDAPEPC.APEPC_STATUS)");
}

// Ends in WHERE, which is why CondicaoParcelaAlteravel starts without AND and must come right
// after it.
const QString kTabelasAlteravel = L(" FROM VNDAPEPC, VNDAPEIT, VNDAPECD, ENGAITCD WHERE ");

QString ChaveParcela(const Contexto& c, const QString& pedido, const QString& linha, const QString& parcela)
{
    // All five key columns are compared, which keeps an update to a single instalment; dropping
    // one would widen it to sibling instalments.
    CondicoesSql w;
    w.compara(L("APEPC_EMPRESA"), L("="), c.gEmpresa)
        .compara(L("APEPC_UNIDADE"), L("="), Pad(c.gUnidade, 8))
        .compara(L("APEPC_PEDIDO"), L("="), pedido)
        .compara(L("APEPC_LINHA"), L("="), linha)
        .compara(L("APEPC_PARCELA"), L("="), parcela);
    return w.where();
}

// Tests nothing and opens no transaction itself: the caller must have selected the instalment as
// changeable within its own transaction.
void MoveParcela(Contexto& c, const ParcelaPV& p, const QString& novaData)
{
    c.bd().executa(L("UPDATE VNDAPEPC SET APEPC_DATA_PREV = ") + SqlTexto(novaData) +
                   ChaveParcela(c, p.pedido, p.linha, p.parcela));
}

} // namespace

QString FuncaoDoAbridor(const QString& chaveTela)
{
    // Any other key, an empty one included, falls to the virtual stock function.
    return chaveTela == kAbridorCobertura ? kFuncaoVendasPrevistas : kFuncaoEstoqueVirtual;
}

QString SqlEntregas(const Contexto& c, const QString& item, const QString& funcao)
{
    // With 100 ordered and 40 delivered, SALDO is 60. The customer is an inner join, so an
    // instalment whose customer has no SUPAEMPR row is not listed.
    return L("SELECT APECD_PEDIDO AS PEDIDO, APEPC_DATA_PREV AS DATA_PREV, APEPC_DATA_CONTR AS DATA_CONTR,"
             " (APEPC_QTD_PEDIDA - APEPC_QTD_ENTREGUE) AS SALDO, APECD_TIPO_CLI AS TIPO_CLI, APECD_CLIENTE AS CLIENTE,"
             " AEMPR_NOME_ABREV AS NOMECLIENTE, APEIT_APLICACAO AS APLICACAO, APEPC_LINHA AS LINHA,"
             " APEPC_PARCELA AS PARCELA FROM VNDAPEIT, VNDAPECD, VNDAPEPC, SUPAEMPR WHERE APEIT_EMPRESA = ") +
           SqlTexto(c.gEmpresa) + L(" AND APEIT_UNIDADE = ") + SqlTexto(c.gUnidade, 8) + L(" AND APEIT_COD_ITEM = ") +
           SqlTexto(item, 16) +
           L(" AND APECD_EMPRESA = APEIT_EMPRESA AND APECD_UNIDADE = APEIT_UNIDADE AND APECD_PEDIDO = APEIT_PEDIDO"
             " AND APEPC_EMPRESA = APEIT_EMPRESA AND APEPC_UNIDADE = APEIT_UNIDADE AND APEPC_PEDIDO = APEIT_PEDIDO"
             " AND APEPC_LINHA = APEIT_LINHA AND (APEPC_QTD_PEDIDA - APEPC_QTD_ENTREGUE) > 0"
             " AND APEPC_STATUS <> 'E' AND APEPC_STATUS <> 'C'") +
           StatusPermitido(funcao) +
           L(" AND AEMPR_TIPO = APECD_TIPO_CLI AND AEMPR_CODIGO = APECD_CLIENTE"
             " ORDER BY APEPC_DATA_PREV, APEIT_PEDIDO, APEPC_LINHA, APEPC_PARCELA");
}

QString CondicaoParcelaAlteravel(const Contexto& c, const QString& funcao)
{
    // Paid quantity decides here, not delivered: 100 ordered, 40 delivered and 100 paid is still
    // listed by SqlEntregas but fails 100 > 100. The join to ENGAITCD also excludes a line whose
    // item is not registered there.
    return L("VNDAPEPC.APEPC_EMPRESA = ") + SqlTexto(c.gEmpresa) + L(" AND VNDAPEPC.APEPC_UNIDADE = ") +
           SqlTexto(c.gUnidade, 8) +
           L(" AND VNDAPEIT.APEIT_EMPRESA = VNDAPEPC.APEPC_EMPRESA AND VNDAPEIT.APEIT_UNIDADE = VNDAPEPC.APEPC_UNIDADE"
             " AND VNDAPEIT.APEIT_PEDIDO = VNDAPEPC.APEPC_PEDIDO AND VNDAPEIT.APEIT_LINHA = VNDAPEPC.APEPC_LINHA"
             " AND VNDAPECD.APECD_EMPRESA = VNDAPEPC.APEPC_EMPRESA AND VNDAPECD.APECD_UNIDADE = VNDAPEPC.APEPC_UNIDADE"
             " AND VNDAPECD.APECD_PEDIDO = VNDAPEPC.APEPC_PEDIDO AND ENGAITCD.AITCD_COD_ITEM = VNDAPEIT.APEIT_COD_ITEM"
             " AND VNDAPEPC.APEPC_QTD_PEDIDA > VNDAPEPC.APEPC_QTD_PAGA"
             " AND VNDAPEPC.APEPC_STATUS <> 'C' AND VNDAPEPC.APEPC_STATUS <> 'E'") +
           StatusPermitido(funcao);
}

bool DiaProdutivo(Contexto& c, const QString& data)
{
    auto rs = c.bd().consulta(L("SELECT ACALE_SEQ_PROD FROM CPRACALE WHERE ACALE_DATA = ") + SqlTexto(data, 8) +
                              L(" AND ACALE_SEQ_PROD <> '000'"));
    // A date with no calendar row counts as unproductive too.
    return !rs.eof();
}

QString NumeroPedido(const QString& digitado)
{
    QString t = digitado;
    TiraApostrofo(t);
    // Ten zeros go in front and the last ten characters stay: "1234" becomes "0000001234", and
    // blank input becomes ten zeros.
    return QString(QString(10, QLatin1Char('0')) + t.trimmed()).right(10);
}

std::optional<QString> DataPrevistaAlteravel(Contexto& c, const QString& item, const ParcelaPV& p, const QString& funcao)
{
    auto rs = c.bd().consulta(L("SELECT VNDAPEPC.APEPC_DATA_PREV AS DATA_INI") + kTabelasAlteravel +
                              CondicaoParcelaAlteravel(c, funcao) + L(" AND VNDAPEPC.APEPC_PEDIDO = ") +
                              SqlTexto(p.pedido) + L(" AND VNDAPEPC.APEPC_LINHA = ") + SqlTexto(p.linha) +
                              L(" AND VNDAPEPC.APEPC_PARCELA = ") + SqlTexto(p.parcela) +
                              L(" AND VNDAPEIT.APEIT_COD_ITEM = ") + SqlTexto(item, 16));
    // No value means not changeable; a changeable instalment with a blank date still returns a
    // value, an empty string.
    if (rs.eof())
        return std::nullopt;
    return rs.texto(0).trimmed();
}

QString ConfereDataParcela(Contexto& c, const QString& data)
{
    // Today itself is refused, unlike in ConfereDataFaixa. The calendar is queried only for dates
    // that pass this test.
    if (data <= Hoje(c))
        return kMsgDataForaPeriodo;
    if (!DiaProdutivo(c, data))
        return kMsgDataImprodutiva;
    return QString();
}

QString ConfereFaixa(Contexto& c, const QString& inicial, const QString& final_)
{
    if (final_ < inicial)
        return kMsgFinalMenor;
    // Together with the test above, this puts the initial date before today as well; equal bounds
    // are accepted.
    if (final_ >= Hoje(c))
        return kMsgFinalHoje;
    return QString();
}

QString ConfereDataFaixa(Contexto& c, const QString& data)
{
    if (data < Hoje(c))
        return kMsgPrevisaoAntesHoje;
    if (!DiaProdutivo(c, data))
        return kMsgDataImprodutiva;
    return QString();
}

QString AlteraParcela(Contexto& c, const QString& item, const ParcelaPV& p, const QString& funcao, const QString& novaData)
{
    plat::Transacao t(c.bd());
    // Checked again inside the transaction, because the instalment may have changed since it was
    // listed. A refusal leaves before anything is written.
    if (!DataPrevistaAlteravel(c, item, p, funcao))
        return kMsgEntregaNaoAlteravel;
    MoveParcela(c, p, novaData);
    t.confirma();
    return QString();
}

QList<ParcelaPV> AlteraFaixa(Contexto& c, const QStringList& pedidos, const QString& funcao, const QString& inicial,
                             const QString& final_, const QString& novaData)
{
    QList<ParcelaPV> movidas;
    QSet<QString> vistos;
    plat::Transacao t(c.bd());
    // Built once and left open at the order number, which the loop supplies. For a range ending
    // 20240310, an instalment planned for 20240305 but contracted for 20240320 stays where it is.
    const QString selecao = L("SELECT VNDAPEIT.APEIT_PEDIDO AS PEDIDO, VNDAPEIT.APEIT_LINHA AS LINHA,"
                              " VNDAPEPC.APEPC_PARCELA AS PARCELA") +
                            kTabelasAlteravel + CondicaoParcelaAlteravel(c, funcao) +
                            L(" AND VNDAPEPC.APEPC_DATA_PREV >= ") + SqlTexto(inicial, 8) +
                            L(" AND VNDAPEPC.APEPC_DATA_PREV <= ") + SqlTexto(final_, 8) +
                            L(" AND VNDAPEPC.APEPC_DATA_CONTR <= ") + SqlTexto(final_, 8) +
                            L(" AND VNDAPEIT.APEIT_PEDIDO = ");
    for (const QString& pedido : pedidos) {
        const QString chave = pedido.trimmed();
        // Comparing trimmed text makes "123" and "123 " one order, so its instalments are not
        // moved or reported twice.
        if (chave.isEmpty() || vistos.contains(chave))
            continue;
        vistos.insert(chave);
        QList<ParcelaPV> daOrdem;
        // The rows are read to the end before the first update, since MoveParcela changes the very
        // column this selection filters on.
        for (auto rs = c.bd().consulta(selecao + SqlTexto(Pad(chave, 10)) + L(" ORDER BY 1, 2, 3")); !rs.eof(); rs.proximo())
            daOrdem.append({rs.texto(0), rs.texto(1), rs.texto(2)});
        for (const ParcelaPV& p : daOrdem)
            MoveParcela(c, p, novaData);
        movidas += daOrdem;
    }
    // One confirmation covers all the orders, so the moves stand or fall together.
    t.confirma();
    return movidas;
}

} // namespace qor::ModEntregasPV
