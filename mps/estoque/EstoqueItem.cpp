/*
 * Builds the SQL for an item's parameters, log, location stock and substitutes, and turns raw
 * column values into texts and totals. LeParametros runs its own statement and maps one row to a
 * struct, while the Sql functions return text for a caller to run. The item code goes through
 * ItemLimpo and then SqlTexto before it joins a statement; company and unit come from the context,
 * except for substitutes, which are looked up by item alone. Totaliza runs no query and works on
 * rows the caller has already read. Nothing is remembered between calls.
 */
#include "mps/estoque/EstoqueItem.h"

#include "common/base/Numeros.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "platform/Db.h"

using namespace Qt::Literals::StringLiterals;

namespace qor::ModEstoqueItem {

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }

// TiraApostrofo changes its argument in place, so it is given a copy and the caller's code stays
// as it was.
QString ItemLimpo(const QString& item)
{
    QString i = item;
    TiraApostrofo(i);
    return i;
}

// The cast cuts toward zero and does not round: 7.9 gives 7 and -0.5 gives 0.
int ParteInteira(double v) { return static_cast<int>(v); }

} // namespace

std::optional<ParametrosItem> LeParametros(Contexto& c, const QString& item)
{
    // The three tables are inner joined, so an item without a row in one of them yields no row,
    // just as an unknown code does.
    auto rs = c.bd().consulta(
        L("SELECT APEST_ESTQ_MINIMO, APEST_ESTQ_MAXIMO, APEST_PONTO_RESSUP, APEST_IND_RES_ESTQ, APEST_LT_ECONOMICO,"
          " APEST_LOTE_MAXIMO, APEST_PED_MULTIPLO, APEST_PRZ_ENTREGA, APEST_CICLO_FAB, APEST_ANTECIPACAO,"
          " APEST_PLANEJADOR, APEST_PER_PEDIDOS, APEST_TEMPO_LT_ECO, APEST_TIPO_APLC, AITDT_PROCEDENCIA,"
          " AITCD_UNID_MEDIDA FROM ADMAPEST, ENGAITDT, ENGAITCD WHERE AITCD_COD_ITEM = ") +
        SqlTexto(ItemLimpo(item), 16) + L(" AND AITDT_EMPRESA = ") + SqlTexto(c.gEmpresa) + L(" AND AITDT_UNIDADE = ") +
        SqlTexto(c.gUnidade, 8) +
        L(" AND AITDT_COD_ITEM = AITCD_COD_ITEM AND APEST_EMPRESA = AITDT_EMPRESA AND APEST_UNIDADE = AITDT_UNIDADE"
          " AND APEST_COD_ITEM = AITDT_COD_ITEM ORDER BY AITCD_COD_ITEM"));
    if (rs.eof())
        return std::nullopt;
    // Columns are read by position: the indexes below follow the order of the SELECT list, so a
    // column inserted in the middle shifts every later index.
    const auto n = [&](int i) { return ConverteNumero(c, rs.campo(i)); };
    ParametrosItem p;
    p.estoqueMinimo = n(0);
    p.estoqueMaximo = n(1);
    p.pontoRessuprimento = n(2);
    p.residualEstoque = n(3);
    p.loteEconomico = n(4);
    p.loteMaximo = n(5);
    p.pedidosMultiplos = n(6);
    p.prazoEntrega = ParteInteira(n(7));
    p.cicloFabricacao = ParteInteira(n(8));
    p.antecipacao = ParteInteira(n(9));
    p.planejador = rs.texto(10).trimmed();
    p.periodicidade = NomePeriodicidade(rs.texto(11));
    p.leadTime = TextoLeadTime(rs.texto(12));
    p.tipoAplicacao = TextoTipoAplicacao(rs.texto(13));
    p.procedencia = rs.texto(14).trimmed();
    p.unidadeMedida = rs.texto(15).trimmed();
    return p;
}

QString NomePeriodicidade(const QString& valor)
{
    // The names are in code order from 1, so code 4 is at index 3, "Trimestral". They are read as
    // UTF-8 because of the accent in "Diário".
    static const char* const nomes[] = {"Anual",  "Semestral", "Quadrimestral", "Trimestral", "Bimestral",
                                        "Mensal", "Quinzenal", "Semanal",       "Diário"};
    bool ok = false;
    const double v = valor.trimmed().toDouble(&ok);
    if (!ok)
        return QString();
    const int i = ParteInteira(v);
    // The range is tested after the cut to an integer: "9.8" becomes 9 and gives "Diário", while
    // "0.5" becomes 0 and gives an empty name.
    return i >= 1 && i <= 9 ? QString::fromUtf8(nomes[i - 1]) : QString();
}

QString TextoLeadTime(const QString& tempoLtEconomico)
{
    // The comparison is exact, so an empty value or a lower-case "s" gives the "não é
    // proporcional" text.
    return tempoLtEconomico == QLatin1String("S") ? u"Lead-Time proporcional ao Lote Econômico"_s
                                                   : u"Lead-Time não é proporcional ao Lote Econômico"_s;
}

QString TextoTipoAplicacao(const QString& tipoAplc)
{
    return tipoAplc == QLatin1String("E") ? u"Gera Ordens para Aplicação"_s
                                           : u"Gera Ordens para Estoque"_s;
}

QString SqlLogItem(const Contexto& c, const QString& item)
{
    // DISTINCT folds log rows equal in the four columns into one. ORDER BY goes by position, so
    // date and hour must stay the first two columns.
    return L("SELECT DISTINCT ALOGI_DATA, ALOGI_HORA, ALOGI_Operacao, ALOGI_Matricula FROM LOGALOGI"
             " WHERE ALOGI_EMPRESA = ") +
           SqlTexto(c.gEmpresa) + L(" AND ALOGI_UNIDADE = ") + SqlTexto(c.gUnidade, 8) + L(" AND ALOGI_COD_ITEM = ") +
           SqlTexto(ItemLimpo(item), 16) + L(" ORDER BY 1 DESC, 2 DESC");
}

QString SqlEstoqueLocalizacao(const Contexto& c, const QString& item)
{
    // The aliases are the field names that frmConMPSEst uses for its columns and totals. Every
    // column outside the SUM is repeated in GROUP BY, so a new one must be added in both places.
    return L("SELECT ALOCA_LOCALIZACAO AS LOCALIZACAO, ALOCA_GENERICO AS GENERICO, ALOCA_BLOQUEADO AS BLOQCONSUMO,"
             " ALOCA_BLOQUEIO_MRP AS BLOQMRP, ALOCA_STATUS AS STATUS, ALOCA_DESCRICAO AS DESCRICAO,"
             " SUM(AESTQ_QTD_ESTOQUE) AS QTDESTOQUE FROM GRLALOCA, ADMAESTQ WHERE AESTQ_EMPRESA = ") +
           SqlTexto(c.gEmpresa) + L(" AND AESTQ_UNIDADE = ") + SqlTexto(c.gUnidade, 8) + L(" AND AESTQ_COD_ITEM = ") +
           SqlTexto(ItemLimpo(item), 16) +
           L(" AND ALOCA_EMPRESA = AESTQ_EMPRESA AND ALOCA_UNIDADE = AESTQ_UNIDADE"
             " AND ALOCA_LOCALIZACAO = AESTQ_LOCALIZACAO GROUP BY ALOCA_LOCALIZACAO, ALOCA_GENERICO, ALOCA_BLOQUEADO,"
             " ALOCA_BLOQUEIO_MRP, ALOCA_STATUS, ALOCA_DESCRICAO ORDER BY 1");
}

QString TextoUso(const QString& generico)
{
    if (generico == QLatin1String("S"))
        return u"Geral"_s;
    if (generico == QLatin1String("E"))
        return u"Expedição"_s;
    if (generico == QLatin1String("P"))
        return u"Produção"_s;
    return u"Indefinido"_s;
}

// The totals overlap and must not be added together. With 10 units in an inactive location marked
// "S" for consumption and "N" for the MRP, inativo and bloqueadoConsumo each gain 10, and neither
// available total changes.
TotaisEstoque Totaliza(const QVector<LocalEstoque>& locais)
{
    TotaisEstoque t;
    for (const LocalEstoque& l : locais) {
        const bool ativa = l.status == QLatin1String("A");
        const bool bloqueadaConsumo = l.bloqueadoConsumo == QLatin1String("S");
        const bool bloqueadaMrp = l.bloqueadoMrp == QLatin1String("S");
        if (l.generico == QLatin1String("E"))
            t.expedicao += l.quantidade;
        if (bloqueadaConsumo)
            t.bloqueadoConsumo += l.quantidade;
        if (bloqueadaMrp)
            t.bloqueadoMrp += l.quantidade;
        // A status other than "A", an empty one included, counts as inactive.
        if (!ativa)
            t.inativo += l.quantidade;
        // As the library's balance reads them: active and marked "N" for that use.
        if (ativa && l.bloqueadoConsumo == QLatin1String("N"))
            t.disponivelConsumo += l.quantidade;
        // A flag that is neither "S" nor "N" puts the stock in neither the blocked nor the
        // available total of that use.
        if (ativa && l.bloqueadoMrp == QLatin1String("N"))
            t.disponivelMrp += l.quantidade;
    }
    return t;
}

QString SqlSubstitutos(const QString& item)
{
    return L("SELECT ENGASUBS.ASUBS_COD_ITEM_SUB AS SUBSTITUTO, ENGASUBS.ASUBS_FATOR AS FATOR,"
             " ENGAITCD.AITCD_DESCRICAO AS SUBDESCRICAO, ENGAITCD.AITCD_UNID_MEDIDA AS UM FROM ENGASUBS, ENGAITCD"
             " WHERE ENGASUBS.ASUBS_COD_ITEM = ") +
           SqlTexto(ItemLimpo(item), 16) + L(" AND ENGASUBS.ASUBS_COD_ITEM_SUB = ENGAITCD.AITCD_COD_ITEM ORDER BY 1");
}

} // namespace qor::ModEstoqueItem
