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
    CondicoesSql w;
    w.compara(L("V.EMPRESA"), L("="), c.gEmpresa)
        .compara(L("V.UNIDADE"), L("="), c.gUnidade)
        .compara(L("V.ANO_MES"), L("="), f.anoMes)
        .e(L("V.PRODUTO = ENGAITCD.AITCD_COD_ITEM"))
        .e(L("ENGAITCD.AITCD_COD_ITEM = VNDADFIT.ADFIT_COD_ITEM"));
    // The shipments of the month (the view's EXPD_REAL) in one grouped read of the month's
    // invoices: the view reads them item by item through the invoices' date index, which over a
    // month of many items reads every invoice of the month again for each item.
    CondicoesSql notas;
    notas.compara(L("ANFLN_EMPRESA"), L("="), c.gEmpresa)
        .compara(L("ANFLN_UNIDADE"), L("="), c.gUnidade)
        .e(L("ANFLN_TIPO_NOTA = 'S' AND ANFLN_TIPO_LINHA = 'P' AND ANFCD_EMPRESA = ANFLN_EMPRESA"
             " AND ANFCD_UNIDADE = ANFLN_UNIDADE AND ANFCD_TIPO_NOTA = ANFLN_TIPO_NOTA AND ANFCD_NUM_NOTA = ANFLN_NUM_NOTA"
             " AND (ANFCD_FLAG_NOTA = ' ' OR ANFCD_FLAG_NOTA = 'I')"))
        .compara(L("ANFCD_DATA_EMISSAO"), L(">="), f.anoMes + L("01"))
        .compara(L("ANFCD_DATA_EMISSAO"), L("<="), f.anoMes + L("31"));
    // The planned production of the item and month, 0 without a row.
    return L("SELECT V.ANO_MES AS ANO_MES, VNDADFIT.ADFIT_FAM_VENDA AS FAMILIA, V.PRODUTO AS PRODUTO,"
             " ENGAITCD.AITCD_DESCRICAO AS DESCRICAO, V.QTD_ENCOMENDADA AS QTD_ENCOMENDADA, V.DIASUTEIS AS DIASUTEIS,"
             " V.CONSUMO_PREV_DIA AS CONSUMO_PREV_DIA, V.QTD_DISPONIVEL AS QTD_DISPONIVEL,"
             " V.COB_ESTQ_DIAS AS COB_ESTQ_DIAS, COALESCE(P.PROD_PREV, 0) AS PROD_PREV,"
             " COALESCE(X.EXPD_REAL, 0) AS EXPD_REAL, V.VEND_REAL AS VEND_REAL FROM ") +
           (f.vendasPrevistas ? L("VIEWMPSMSVDISPPV") : L("VIEWMPSMSVDISP")) +
           L(" V LEFT JOIN VIEWMPSPRODPREV P ON P.EMPRESA = V.EMPRESA AND P.UNIDADE = V.UNIDADE AND P.COD_ITEM = V.PRODUTO"
             " AND P.ANOMES = V.ANO_MES LEFT JOIN (SELECT ANFLN_PRODUTO AS PRODUTO, SUM(ANFLN_QTD_ENTR) AS EXPD_REAL"
             " FROM VNDANFLN, VNDANFCD") +
           notas.where() + L(" GROUP BY ANFLN_PRODUTO) X ON X.PRODUTO = V.PRODUTO, ENGAITCD, VNDADFIT") + w.where() +
           L(" ORDER BY 9, 3");
}

QString SqlItensDoMes(Contexto& c, const QString& anoMes)
{
    CondicoesSql w;
    w.compara(L("EMPRESA"), L("="), c.gEmpresa)
        .compara(L("UNIDADE"), L("="), c.gUnidade)
        .compara(L("DATA"), L(">="), anoMes + L("01"))
        .compara(L("DATA"), L("<="), anoMes + L("31"));
    return L("SELECT COD_ITEM FROM VIEWMPSMOVPMV") + w.where();
}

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
    if (r.itens.isEmpty())
        return r;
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
    CondicoesSql doMes = ordens;
    doMes.compara(L("AOPSF_DATA_INI"), L(">="), f.anoMes + L("01")).compara(L("AOPSF_DATA_INI"), L("<="), f.anoMes + L("31"));
    ordens.e(L("AOPSF_DATA_EFET <> '00000000'"));
    const QHash<QString, QVariant> inicio = porItem(L("SELECT AOPSF_COD_ITEM, MIN(AOPSF_DATA_INI) FROM CPRAOPSF") + doMes.where() +
                                                    L(" GROUP BY AOPSF_COD_ITEM"));
    const QHash<QString, QVariant> processo = porItem(L("SELECT AOPSF_COD_ITEM, COUNT(*) FROM CPRAOPSF") + ordens.where() +
                                                      L(" GROUP BY AOPSF_COD_ITEM"));
    const QHash<QString, QVariant> atraso = porItem(ModEspMPS::SqlVendasAtrasoItens(c, L("S"), itens, f.hoje));
    for (ItemCobertura& it : r.itens) {
        const QString k = it.item.trimmed();
        if (const QString d = inicio.value(k).toString().trimmed(); !d.isEmpty())
            it.primeiraOp = d;
        it.opEmProcesso = ConverteNumero(c, processo.value(k)) != 0;
        it.vendasEmAtraso = ConverteNumero(c, atraso.value(k)) != 0;
    }
    return r;
}

} // namespace qor::demanda
