/*
 * Builds the SQL of a month's stock coverage and turns its rows into ItemCobertura records.
 * AnalisaCobertura runs SqlCobertura first; if that lists items, three grouped reads follow, each
 * limited by the subquery of SqlItensDoMes, and their values are matched to the items in memory by
 * trimmed code. SqlMesesCobertura stands apart and only serves the choice of a month. Dates are
 * compared as YYYYMMDD text throughout, with '00000000' standing for a date not filled in.
 */
#include "mps/demanda/Cobertura.h"

#include "common/base/Dialeto.h"
#include "common/base/Numeros.h"
#include "common/base/Sql.h"
#include "common/planejamento/VendasAtraso.h"
#include "platform/Db.h"

#include <QHash>

namespace qor::demanda {

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }

} // namespace

QString SqlCobertura(Contexto& c, const FiltrosCobertura& f)
{
    // The values of the coverage view's row (VIEWMPSMSVDISP, VIEWMPSMSVDISPPV with the forecast
    // sales), each read for the month by its dates: the views group every month by the month
    // of the date, so a month asked of them is read over all dates, with the working days counted
    // again for every item. Here the month's MSV demand, planned production and shipments are
    // read by date range (the date indexes), the working days once, the stock and the forecast
    // sales grouped per item; consumption and coverage by the views' formulas (0 without working
    // days, demand or stock).
    const QString ini = f.anoMes + L("01"), fim = f.anoMes + L("31");
    // Used twice below, for the demand (D) and for the planned production (P), so both cover the
    // same month. The upper limit is day 31 for every month: as text, 20240229 still falls between
    // 20240201 and 20240231.
    CondicoesSql mes;
    mes.compara(L("EMPRESA"), L("="), c.gEmpresa)
        .compara(L("UNIDADE"), L("="), c.gUnidade)
        .compara(L("DATA"), L(">="), ini)
        .compara(L("DATA"), L("<="), fim);
    // COUNT without GROUP BY returns one row even when no day qualifies, so the CROSS JOIN with K
    // neither drops nor repeats items; the CASE expressions then handle the zero.
    CondicoesSql dias;
    dias.compara(L("ACALE_DATA"), L(">="), ini).compara(L("ACALE_DATA"), L("<="), fim).e(L("ACALE_SEQ_PROD <> '000'"));
    // Only stock in locations with status 'A' that are not blocked counts as available. The
    // location is matched by company, unit and code.
    CondicoesSql estoque;
    estoque.compara(L("AESTQ_EMPRESA"), L("="), c.gEmpresa)
        .compara(L("AESTQ_UNIDADE"), L("="), c.gUnidade)
        .e(L("ALOCA_EMPRESA = AESTQ_EMPRESA AND ALOCA_UNIDADE = AESTQ_UNIDADE AND ALOCA_LOCALIZACAO = AESTQ_LOCALIZACAO"
             " AND ALOCA_STATUS = 'A' AND ALOCA_BLOQUEADO = 'N'"));
    // The quantity is on the note's line, but the issue date and the flag are on its header, so
    // the two are joined by company, unit, note type and number.
    CondicoesSql notas;
    notas.compara(L("ANFLN_EMPRESA"), L("="), c.gEmpresa)
        .compara(L("ANFLN_UNIDADE"), L("="), c.gUnidade)
        .e(L("ANFLN_TIPO_NOTA = 'S' AND ANFLN_TIPO_LINHA = 'P' AND ANFCD_EMPRESA = ANFLN_EMPRESA"
             " AND ANFCD_UNIDADE = ANFLN_UNIDADE AND ANFCD_TIPO_NOTA = ANFLN_TIPO_NOTA AND ANFCD_NUM_NOTA = ANFLN_NUM_NOTA"
             " AND (ANFCD_FLAG_NOTA = ' ' OR ANFCD_FLAG_NOTA = 'I')"))
        .compara(L("ANFCD_DATA_EMISSAO"), L(">="), ini)
        .compara(L("ANFCD_DATA_EMISSAO"), L("<="), fim);
    CondicoesSql previstas;
    previstas.compara(L("EMPRESA"), L("="), c.gEmpresa).compara(L("UNIDADE"), L("="), c.gUnidade).compara(L("ANOMES"), L("="), f.anoMes);
    // Without forecast sales this is the literal 0, so nothing refers to PV and its join can be
    // left out. This test and the one that adds the join must stay the same, or the statement
    // would name an alias that does not exist.
    const QString vendas = f.vendasPrevistas ? L("COALESCE(PV.VEND_PREV, 0)") : L("0");
    // The parentheses matter because the sum is multiplied and divided below. With 100 ordered, 20
    // forecast, 20 working days and 60 in stock, consumption is 120 / 20 = 6 a day and coverage is
    // 60 * 20 / 120 = 10 days.
    const QString demanda = L("(D.QTD_ENCOMENDADA + ") + vendas + L(")");
    const QString disponivel = L("COALESCE(E.QTD, 0)");
    // D drives the read: an item without demand in the month has no row, while missing stock,
    // production or shipments become 0 through LEFT JOIN and COALESCE. The factor 1.0 keeps
    // integer operands from being divided as integers.
    QString sql =
        L("SELECT ") + SqlTexto(f.anoMes) +
        L(" AS ANO_MES, VNDADFIT.ADFIT_FAM_VENDA AS FAMILIA, D.PRODUTO AS PRODUTO, ENGAITCD.AITCD_DESCRICAO AS DESCRICAO,"
          " D.QTD_ENCOMENDADA AS QTD_ENCOMENDADA, K.DIASUTEIS AS DIASUTEIS, CASE WHEN K.DIASUTEIS > 0 THEN ") +
        demanda + L(" * 1.0 / K.DIASUTEIS ELSE 0 END AS CONSUMO_PREV_DIA, ") + disponivel +
        L(" AS QTD_DISPONIVEL, CASE WHEN K.DIASUTEIS > 0 AND ") + demanda + L(" > 0 AND ") + disponivel + L(" > 0 THEN ") +
        disponivel + L(" * 1.0 * K.DIASUTEIS / ") + demanda +
        L(" ELSE 0 END AS COB_ESTQ_DIAS, COALESCE(P.PROD_PREV, 0) AS PROD_PREV, COALESCE(X.EXPD_REAL, 0) AS EXPD_REAL, ") + vendas +
        L(" AS VEND_REAL FROM (SELECT COD_ITEM AS PRODUTO, SUM(QTD) AS QTD_ENCOMENDADA FROM VIEWMPSMOVPMV") +
        mes.where() + L(" GROUP BY COD_ITEM) D CROSS JOIN (SELECT COUNT(*) AS DIASUTEIS FROM CPRACALE") + dias.where() +
        L(") K LEFT JOIN (SELECT AESTQ_COD_ITEM AS COD_ITEM, SUM(AESTQ_QTD_ESTOQUE) AS QTD FROM ADMAESTQ, GRLALOCA") +
        estoque.where() +
        L(" GROUP BY AESTQ_COD_ITEM) E ON E.COD_ITEM = D.PRODUTO LEFT JOIN (SELECT COD_ITEM, SUM(QTD) AS PROD_PREV FROM VIEWMPSMOVOP") +
        mes.where() +
        L(" GROUP BY COD_ITEM) P ON P.COD_ITEM = D.PRODUTO LEFT JOIN (SELECT ANFLN_PRODUTO AS PRODUTO, SUM(ANFLN_QTD_ENTR) AS EXPD_REAL"
          " FROM VNDANFLN, VNDANFCD") +
        notas.where() + L(" GROUP BY ANFLN_PRODUTO) X ON X.PRODUTO = D.PRODUTO");
    if (f.vendasPrevistas)
        sql += L(" LEFT JOIN (SELECT COD_ITEM, SUM(VEND_PREV) AS VEND_PREV FROM VIEWMPSVENDPREV") + previstas.where() +
               L(" GROUP BY COD_ITEM) PV ON PV.COD_ITEM = D.PRODUTO");
    // These two tables join through WHERE, so an item without a record in either disappears, and
    // one with several family rows would appear once for each. ORDER BY goes by position: 9 is
    // COB_ESTQ_DIAS and 3 is PRODUTO, so a column inserted before them changes the order.
    return sql + L(", ENGAITCD, VNDADFIT WHERE D.PRODUTO = ENGAITCD.AITCD_COD_ITEM AND ENGAITCD.AITCD_COD_ITEM = VNDADFIT.ADFIT_COD_ITEM"
                   " ORDER BY 9, 3");
}

// Reads the same view and date range as D in SqlCobertura, so it covers each item listed there.
// Codes may repeat, which does no harm inside an IN.
QString SqlItensDoMes(Contexto& c, const QString& anoMes)
{
    CondicoesSql w;
    w.compara(L("EMPRESA"), L("="), c.gEmpresa)
        .compara(L("UNIDADE"), L("="), c.gUnidade)
        .compara(L("DATA"), L(">="), anoMes + L("01"))
        .compara(L("DATA"), L("<="), anoMes + L("31"));
    return L("SELECT COD_ITEM FROM VIEWMPSMOVPMV") + w.where();
}

// Turns "202403" into "2024/03" with the substring function and concatenation operator of the
// database in use. DISTINCT applies to the pair, so a month comes once for each family that has
// items in it.
QString SqlMesesCobertura(Contexto& c)
{
    const QString sub = FuncaoSubstr(c), cat = OperadorConcat(c);
    CondicoesSql w;
    w.compara(L("VIEWMPSMSVMES.EMPRESA"), L("="), c.gEmpresa)
        .compara(L("VIEWMPSMSVMES.UNIDADE"), L("="), c.gUnidade)
        .e(L("VIEWMPSMSVMES.PRODUTO = ENGAITCD.AITCD_COD_ITEM"))
        .e(L("ENGAITCD.AITCD_COD_ITEM = VNDADFIT.ADFIT_COD_ITEM"));
    return L("SELECT DISTINCT ") + sub + L("(VIEWMPSMSVMES.ANO_MES, 1, 4) ") + cat + L(" '/' ") + cat + L(" ") + sub +
           L("(VIEWMPSMSVMES.ANO_MES, 5, 2) AS CODIGO, VNDADFIT.ADFIT_FAM_VENDA AS NOME FROM VIEWMPSMSVMES, ENGAITCD, VNDADFIT") +
           w.where() + L(" ORDER BY 1, 2");
}

ResultadoCobertura AnalisaCobertura(Contexto& c, const FiltrosCobertura& f)
{
    ResultadoCobertura r;
    const auto n = [&](const plat::Registros& rs, const char* campo) { return ConverteNumero(c, rs.campo(L(campo))); };
    for (auto rs = c.bd().consulta(SqlCobertura(c, f)); !rs.eof(); rs.proximo()) {
        ItemCobertura it;
        it.familia = rs.texto(L("FAMILIA"));
        it.item = rs.texto(L("PRODUTO"));
        it.descricao = rs.texto(L("DESCRICAO"));
        it.encomendada = n(rs, "QTD_ENCOMENDADA");
        it.expedicao = n(rs, "EXPD_REAL");
        it.vendas = n(rs, "VEND_REAL");
        it.diasUteis = n(rs, "DIASUTEIS");
        it.consumoDia = n(rs, "CONSUMO_PREV_DIA");
        it.disponivel = n(rs, "QTD_DISPONIVEL");
        it.cobertura = n(rs, "COB_ESTQ_DIAS");
        it.producao = n(rs, "PROD_PREV");
        r.itens.append(it);
    }
    r.comandos = 1;
    // With no items the three further reads are skipped and comandos stays at 1; otherwise it ends
    // at 4.
    if (r.itens.isEmpty())
        return r;
    // Expects the item code in the first column and its value in the second, one row per item, as
    // a later row would replace an earlier one. Keys are trimmed here and again at the lookup, so
    // padding cannot prevent a match.
    const auto porItem = [&](const QString& sql) {
        QHash<QString, QVariant> valores;
        for (auto rs = c.bd().consulta(sql); !rs.eof(); rs.proximo())
            valores.insert(rs.texto(0).trimmed(), rs.campo(1));
        ++r.comandos;
        return valores;
    };
    const QString itens = SqlItensDoMes(c, f.anoMes);
    CondicoesSql ordens;
    ordens.compara(L("AOPSF_EMPRESA"), L("="), c.gEmpresa)
        .compara(L("AOPSF_UNIDADE"), L("="), c.gUnidade)
        .e(L("AOPSF_DATA_ENC = '00000000'"))
        .e(L("AOPSF_DATA_TER = '00000000'"))
        .e(L("AOPSF_COD_ITEM IN (") + itens + L(")"));
    // The copy has to be taken before the AOPSF_DATA_EFET condition is added to ordens: the first
    // start also considers orders without that date, while the count of orders in process requires
    // it but ignores the month.
    CondicoesSql doMes = ordens;
    doMes.compara(L("AOPSF_DATA_INI"), L(">="), f.anoMes + L("01")).compara(L("AOPSF_DATA_INI"), L("<="), f.anoMes + L("31"));
    ordens.e(L("AOPSF_DATA_EFET <> '00000000'"));
    // MIN over YYYYMMDD text gives the earliest date.
    const QHash<QString, QVariant> inicio = porItem(L("SELECT AOPSF_COD_ITEM, MIN(AOPSF_DATA_INI) FROM CPRAOPSF") + doMes.where() +
                                                    L(" GROUP BY AOPSF_COD_ITEM"));
    const QHash<QString, QVariant> processo = porItem(L("SELECT AOPSF_COD_ITEM, COUNT(*) FROM CPRAOPSF") + ordens.where() +
                                                      L(" GROUP BY AOPSF_COD_ITEM"));
    const QHash<QString, QVariant> atraso = porItem(ModEspMPS::SqlVendasAtrasoItens(c, L("S"), itens, f.hoje));
    for (ItemCobertura& it : r.itens) {
        const QString k = it.item.trimmed();
        // An item without an order starting in the month is absent from the hash, gives an empty
        // text and keeps the default "00000000".
        if (const QString d = inicio.value(k).toString().trimmed(); !d.isEmpty())
            it.primeiraOp = d;
        // An absent item reaches ConverteNumero as an invalid QVariant; both markers rely on that
        // converting to 0.
        it.opEmProcesso = ConverteNumero(c, processo.value(k)) != 0;
        it.vendasEmAtraso = ConverteNumero(c, atraso.value(k)) != 0;
    }
    return r;
}

} // namespace qor::demanda
