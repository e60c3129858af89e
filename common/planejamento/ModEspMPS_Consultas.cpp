// Description look-ups and item balances of the planning library.

#include "common/base/Dialeto.h"
#include "common/planejamento/ModEspMPS.h"
#include "common/planejamento/VendasAtraso.h"
#include "common/planejamento/ModEspMPS_Interno.h"
#include "common/base/Numeros.h"
#include "common/base/TextoOps.h"

using namespace Qt::Literals::StringLiterals;

namespace qor::ModEspMPS {

using namespace interno;

namespace {

// Returned by InfoPessoa when no row matches or the query fails. A caller testing isEmpty() on
// that result gets false; it has to trim the text or compare it with blanks.
const QString kVinteBrancos(20, QLatin1Char(' '));

// One look-up for LeTexto, filled in by the Descricao and Info functions below. With the defaults
// a failure is silent, a null description is accepted and the fallback is a null QString, so a
// look-up sets only the fields where it differs.
struct Consulta {
    QString sql;
    QString coluna;
    QString vazio;          // result when nothing is found or on failure
    QString contexto;       // error box context (the code is appended); empty: fail silently
    bool nuloEhErro = false; // a null description is a failure
    bool apara = false;      // blanks removed at both ends
};

// Runs the query and reads only its first row, so a query that can match several rows needs its
// own ORDER BY to decide which one counts. No exception of type plat::Erro leaves this function:
// the caller gets q.vazio, and the error box appears only if q.contexto is set.
QString LeTexto(Contexto& c, const Consulta& q, const QString& codigo)
{
    try {
        auto rs = c.bd().consulta(q.sql);
        // A missing row is an ordinary outcome: it gives the fallback without a message, even for
        // look-ups that report errors. It must be tested before campo() reads the current row.
        if (rs.eof())
            return q.vazio;
        const QVariant v = rs.campo(q.coluna);
        if (v.isNull()) {
            // The throw is caught by this function's own handler, so a null description is
            // reported with the context and code like a database error and then yields q.vazio.
            // Without the flag a null gives a null QString, not q.vazio: InfoPessoa returns an
            // empty text for a null column but twenty blanks for a missing row.
            if (q.nuloEhErro)
                throw plat::Erro(94, u"Uso inválido de Null"_s, u"ModEspMPS"_s, q.sql);
            return QString();
        }
        return q.apara ? v.toString().trimmed() : SemBrancosFim(v.toString());
    } catch (const plat::Erro& e) {
        // ErroSemRegistroAtual is treated like an empty result and is never shown. Other errors
        // are registered with the code at the end of the context, so the context texts end in a
        // colon and a blank.
        if (e.numero() != plat::ErroSemRegistroAtual && !q.contexto.isEmpty())
            c.falhas.registraErro(e, q.contexto + codigo);
        return q.vazio;
    }
}

// Shared by InfoComprador and InfoPlanejador, which differ only in the TIPO value they filter on
// and in the error context.
QString InfoPessoa(Contexto& c, const QString& tipoPessoa, const QString& codigo, const QString& tipo,
                   const QString& contexto)
{
    // Only "N" selects the name; any other tipo, an empty one included, selects the e-mail.
    const QString coluna = tipo == QLatin1String("N") ? u"NOMEABREV"_s : u"EMAIL"_s;
    Consulta q;
    // The alias gives both columns the same result name, so q.coluna stays fixed whichever one was
    // chosen.
    q.sql = u"SELECT "_s + coluna + u" AS DESCINFO FROM VIEWDETMATR WHERE TIPO = "_s +
            SqlTexto(tipoPessoa) + u" AND CODIGO = "_s + SqlTexto(codigo);
    q.coluna = u"DESCINFO"_s;
    q.vazio = kVinteBrancos;
    q.contexto = contexto;
    return LeTexto(c, q, codigo);
}

// Common part of the material and sales family look-ups. The view name goes into the statement
// unquoted, so it must be a fixed identifier as in both callers, never input. No context is set,
// so an unknown family and a failed query both come back as an empty text without a message.
QString DescricaoFamilia(Contexto& c, const QString& visao, const QString& codigo, const QString& tipo)
{
    Consulta q;
    // Only "R" reads DESCFAMILIA; every other tipo gets the abbreviated column.
    q.coluna = tipo == QLatin1String("R") ? u"DESCFAMILIA"_s : u"DESCABREVFAM"_s;
    q.sql = u"SELECT "_s + q.coluna + u" FROM "_s + visao + u" WHERE FAMILIA = "_s +
            SqlTexto(codigo);
    q.apara = true;
    return LeTexto(c, q, codigo);
}

// Adds the SALDO of every row of the result (null sums add nothing).
double SomaSaldos(Contexto& c, const QString& sql, const QString& contexto)
{
    try {
        double total = 0;
        // A statement joined with UNION ALL returns one row per source, and this loop makes the
        // total. SUM over no rows is null in SQL, so a source without matches still sends a row:
        // 12, null and 3 give 15.
        for (auto rs = c.bd().consulta(sql); !rs.eof(); rs.proximo()) {
            const QVariant v = rs.campo(u"SALDO"_s);
            if (!v.isNull())
                total += ConverteNumero(c, v);
        }
        return total;
    } catch (const plat::Erro& e) {
        // A failure part way through drops what was already added and returns 0. A caller
        // therefore can't tell a zero balance from a failed query by the value alone.
        if (e.numero() != plat::ErroSemRegistroAtual)
            c.falhas.registraErro(e, contexto);
        return 0;
    }
}

// The result is already an SQL literal, as is that of Unidade, so it is concatenated without
// further quotes.
QString Empresa(const Contexto& c) { return SqlTexto(c.gEmpresa); }

QString Unidade(const Contexto& c) { return SqlTexto(c.gUnidade); }

// One source of a balance: the sum of `soma` over the rows that `de` (its FROM and WHERE)
// selects, of one item (per item) or of each item of a statement (grouped by `item`).
struct FonteSaldo {
    // `de` must end inside a WHERE that already holds at least one condition, because SqlFonte
    // continues it with AND. Extra conditions such as a period can be appended to it until the
    // statement is built.
    QString soma, item, de;
};

QString SqlFonte(const FonteSaldo& f, const QString& condicaoItem, bool agrupa)
{
    return u"SELECT "_s + (agrupa ? f.item + u" AS ITEM, "_s : QString()) +
           u"SUM("_s + f.soma + u") AS SALDO"_s + f.de + u" AND "_s + f.item +
           condicaoItem + (agrupa ? u" GROUP BY "_s + f.item : QString());
}

// The balance of one item: the sum of its sources.
QString SqlSaldoItem(const QVector<FonteSaldo>& fontes, const QString& item)
{
    QStringList partes;
    for (const FonteSaldo& f : fontes)
        partes << SqlFonte(f, u" = "_s + SqlTexto(item), false);
    // ALL is essential: a plain UNION removes equal rows, so two sources of 10 each would total 10
    // instead of 20. The rows are not added here but in SomaSaldos.
    return partes.join(u" UNION ALL "_s);
}

// The balances of the items a statement selects, one row each (ITEM, SALDO).
QString SqlSaldosItens(const QVector<FonteSaldo>& fontes, const QString& sqlItens)
{
    QStringList partes;
    // sqlItens is repeated inside every source, so it must be a statement returning a single
    // column of item codes. An item without rows in any source is absent from the result, where
    // the single-item functions would return 0.
    for (const FonteSaldo& f : fontes)
        partes << SqlFonte(f, u" IN ("_s + sqlItens + u")"_s, true);
    // One source is already grouped by item. With several, the same item can appear once per
    // source, and the outer SUM folds those rows into one.
    if (partes.size() == 1)
        return partes.first();
    return u"SELECT ITEM, SUM(SALDO) AS SALDO FROM ("_s + partes.join(u" UNION ALL "_s) +
           u") SALDOS GROUP BY ITEM"_s;
}

// Open shipping orders (source 1 of the sales balance), before the condition on the issue date
// is added.
FonteSaldo FonteOrdensEmbarque(const Contexto& c)
{
    // Only the company is fixed; the unit is merely matched between the tables, so all units of
    // the company count unless a caller adds a unit condition. The item comes from the order line,
    // which is why VNDAPEIT is joined to the shipping tables.
    return {u"VNDAOEPC.QUANTIDADE_OE"_s, u"VNDAPEIT.APEIT_COD_ITEM"_s,
            u" FROM VNDAPEIT, VNDAOECD, VNDAOEPC WHERE VNDAPEIT.APEIT_EMPRESA = "_s + Empresa(c) +
                u" AND VNDAOECD.EMPRESA = VNDAPEIT.APEIT_EMPRESA AND VNDAOECD.UNIDADE = VNDAPEIT.APEIT_UNIDADE"
                               " AND VNDAOEPC.EMPRESA = VNDAPEIT.APEIT_EMPRESA AND VNDAOEPC.UNIDADE = VNDAPEIT.APEIT_UNIDADE"
                               " AND VNDAOEPC.NUMERO_PEDIDO = VNDAPEIT.APEIT_PEDIDO AND VNDAOEPC.LINHA_PEDIDO = VNDAPEIT.APEIT_LINHA"
                               " AND VNDAOEPC.NUMERO_OE = VNDAOECD.NUMERO_OE"
                               " AND VNDAOECD.STATUS_OE <> 'C' AND VNDAOECD.STATUS_OE <> 'F'"_s};
}

// Open order instalments whose status counts for the sales forecast (source 2).
FonteSaldo FonteParcelasAbertas(const Contexto& c)
{
    // An instalment of 100 with 40 delivered and 25 reserved contributes 35. The condition above
    // zero repeats this expression, so an instalment delivered beyond its quantity is left out
    // instead of reducing the balance of the others; change both together. The status check uses
    // EXISTS, not a join, so several matching PermStatusP rows can't multiply the quantity.
    return {u"VNDAPEPC.APEPC_QTD_PEDIDA - VNDAPEPC.APEPC_QTD_ENTREGUE - VNDAPEPC.APEPC_QTD_RESERVADA"_s,
            u"VNDAPEIT.APEIT_COD_ITEM"_s,
            u" FROM VNDAPEIT, VNDAPEPC WHERE VNDAPEIT.APEIT_EMPRESA = "_s + Empresa(c) +
                u" AND VNDAPEPC.APEPC_EMPRESA = VNDAPEIT.APEIT_EMPRESA AND VNDAPEPC.APEPC_UNIDADE = VNDAPEIT.APEIT_UNIDADE"
                               " AND VNDAPEPC.APEPC_PEDIDO = VNDAPEIT.APEIT_PEDIDO AND VNDAPEPC.APEPC_LINHA = VNDAPEIT.APEIT_LINHA"
                               " AND VNDAPEPC.APEPC_QTD_PEDIDA - VNDAPEPC.APEPC_QTD_ENTREGUE - VNDAPEPC.APEPC_QTD_RESERVADA > 0"
                               " AND VNDAPEPC.APEPC_STATUS <> 'C' AND VNDAPEPC.APEPC_STATUS <> 'E'"
                               " AND EXISTS (SELECT * FROM PermStatusP WHERE PermStatusP.CODIGOEMP = VNDAPEPC.APEPC_EMPRESA"
                               " AND PermStatusP.CODIGOUNIDADE = VNDAPEPC.APEPC_UNIDADE AND PermStatusP.DOCUMENTO = 'PED'"
                               " AND PermStatusP.FUNCAO = 'VNDPR' AND PermStatusP.STATUS = VNDAPEPC.APEPC_STATUS)"_s};
}

// With a single source there is no UNION ALL and no GROUP BY, so the statement still ends in an
// open WHERE that can be extended with AND. A second source here would make such additions apply
// to the last part only.
QString SqlOrdensEmbarque(const Contexto& c, const QString& item)
{
    return SqlSaldoItem({FonteOrdensEmbarque(c)}, item);
}

// Open at the end for further AND conditions, under the same single-source rule as
// SqlOrdensEmbarque.
QString SqlParcelasAbertas(const Contexto& c, const QString& item)
{
    return SqlSaldoItem({FonteParcelasAbertas(c)}, item);
}

// Outgoing invoices that count (sources 3 and 4): header, line and stock-moving fiscal code.
QString SqlNotasSaida(const Contexto& c, const QString& usaRomaneio)
{
    // Starts at WHERE, so the caller supplies a FROM naming VNDANFCD and VNDANFLN and may append
    // more conditions. usaRomaneio must equal the flag of the invoice line, which keeps the 'R'
    // and 'P' sources of the sales balance apart. The fiscal code is tested with EXISTS so that it
    // filters lines without repeating them.
    return u" WHERE VNDANFCD.ANFCD_EMPRESA = "_s + Empresa(c) +
           u" AND (VNDANFCD.ANFCD_FLAG_NOTA = ' ' OR VNDANFCD.ANFCD_FLAG_NOTA = 'I')"
                          " AND VNDANFCD.ANFCD_TIPO_NOTA = 'S'"
                          " AND VNDANFLN.ANFLN_EMPRESA = VNDANFCD.ANFCD_EMPRESA AND VNDANFLN.ANFLN_UNIDADE = VNDANFCD.ANFCD_UNIDADE"
                          " AND VNDANFLN.ANFLN_TIPO_NOTA = VNDANFCD.ANFCD_TIPO_NOTA AND VNDANFLN.ANFLN_NUM_NOTA = VNDANFCD.ANFCD_NUM_NOTA"
                          " AND VNDANFLN.ANFLN_USA_ROMANEI = "_s +
           SqlTexto(usaRomaneio) +
           u" AND VNDANFLN.ANFLN_TIPO_LINHA = 'P'"
                          " AND EXISTS (SELECT * FROM GRLACOFI WHERE GRLACOFI.ACOFI_EMPRESA = VNDANFLN.ANFLN_EMPRESA"
                          " AND GRLACOFI.ACOFI_UNIDADE = VNDANFLN.ANFLN_UNIDADE AND GRLACOFI.ACOFI_CODIGO = VNDANFLN.ANFLN_COD_FISCAL"
                          " AND GRLACOFI.ACOFI_ESTOQUE = 'S')"_s;
}

} // namespace

// ---- Look-ups --------------------------------------------------------------------------------

QString DescricaoProcedencia(Contexto& c, const QString& codigo)
{
    Consulta q;
    q.sql = u"SELECT APROC_DESCRICAO FROM GRLAPROC WHERE APROC_CODIGO = "_s + SqlTexto(codigo);
    q.coluna = u"APROC_DESCRICAO"_s;
    q.contexto = u"Erro obtendo informações da procedência: "_s;
    // A null description is reported here as an error, while a code that doesn't exist just
    // returns an empty text.
    q.nuloEhErro = true;
    return LeTexto(c, q, codigo);
}

// Sets no context, so an unknown item, a null description and a failed query all end in an empty
// text and no message.
QString DescricaoItem(Contexto& c, const QString& codigo)
{
    Consulta q;
    q.sql = u"SELECT DESCITEM AS NOME FROM VIEWDETALHEITEM WHERE COD_ITEM = "_s + SqlTexto(codigo);
    q.coluna = u"NOME"_s;
    q.apara = true;
    return LeTexto(c, q, codigo);
}

QString DescricaoFamiliaMaterial(Contexto& c, const QString& codigo, const QString& tipo)
{
    return DescricaoFamilia(c, u"VIEWDETALHEFMAT"_s, codigo, tipo);
}

QString DescricaoFamiliaVendas(Contexto& c, const QString& codigo, const QString& tipo)
{
    return DescricaoFamilia(c, u"VIEWDETALHEFVENDAS"_s, codigo, tipo);
}

// Returns twenty blanks, not an empty text, when the buyer isn't found; see LeTexto for the null
// case.
QString InfoComprador(Contexto& c, const QString& codigo, const QString& tipo)
{
    return InfoPessoa(c, u"CMPR"_s, codigo, tipo, u"Erro obtendo informações do comprador: "_s);
}

QString InfoPlanejador(Contexto& c, const QString& codigo, const QString& tipo)
{
    return InfoPessoa(c, u"PLNJ"_s, codigo, tipo, u"Erro obtendo informações do planejador: "_s);
}

QString DescricaoAplicacao(Contexto& c, const QString& codigo)
{
    Consulta q;
    // Since only the first row is read, ORDER BY 1 makes the result repeatable if a code has
    // several rows: the lowest description wins.
    q.sql = u"SELECT AAPLC_DESCRICAO FROM GRLAAPLC WHERE AAPLC_CODIGO = "_s + SqlTexto(codigo) +
            u" ORDER BY 1"_s;
    q.coluna = u"AAPLC_DESCRICAO"_s;
    q.contexto = u"Erro obtendo a aplicação: "_s;
    q.nuloEhErro = true;
    return LeTexto(c, q, codigo);
}

// Takes company and unit from its arguments, not from the context as DescricaoSubcentro does, so
// it can read another unit's activities. Failures are silent.
QString DescricaoAtividade(Contexto& c, const QString& empresa, const QString& unidade, const QString& codigo,
                           const QString& tipo)
{
    Consulta q;
    q.sql = u"SELECT * FROM GRLAATIV WHERE AATIV_EMPRESA = "_s + SqlTexto(empresa) +
            u" AND AATIV_UNIDADE = "_s + SqlTexto(unidade) + u" AND AATIV_CODIGO = "_s +
            SqlTexto(codigo) + u" ORDER BY 1"_s;
    // Both columns come with the SELECT *, so tipo only decides which one is read. Anything but
    // "A" gives the full description.
    q.coluna = tipo == QLatin1String("A") ? u"AATIV_ABREVIADA"_s : u"AATIV_DESCRICAO"_s;
    return LeTexto(c, q, codigo);
}

QString DescricaoSubcentro(Contexto& c, const QString& codigo)
{
    // Filtered by the context's company but not by its unit; if several rows share the subcentre,
    // the ORDER BY picks the lowest description.
    Consulta q;
    q.sql = u"SELECT DESC_SUBCENTRO FROM GRLASBCT WHERE EMPRESA = "_s + Empresa(c) +
            u" AND SUBCENTRO = "_s + SqlTexto(codigo) + u" ORDER BY 1"_s;
    q.coluna = u"DESC_SUBCENTRO"_s;
    q.contexto = u"Erro obtendo o Subcentro: "_s;
    q.nuloEhErro = true;
    return LeTexto(c, q, codigo);
}

QString DescricaoQualificacao(Contexto& c, const QString& codigo)
{
    Consulta q;
    q.sql = u"SELECT DESCQUAL FROM VIEWQUAL WHERE EMPRESA = "_s + Empresa(c) + u" AND QUAL = "_s +
            SqlTexto(codigo) + u" ORDER BY 1"_s;
    q.coluna = u"DESCQUAL"_s;
    q.contexto = u"Erro obtendo o código de qualificação: "_s;
    q.nuloEhErro = true;
    return LeTexto(c, q, codigo);
}

// ---- Balances --------------------------------------------------------------------------------

namespace {

// The stock rows of active locations of the company and unit, by the kind of availability.
QString CondicaoSaldoEstoque(Contexto& c, const QString& tipoDisponivel)
{
    // Begins with WHERE and stays open for the item condition that both stock functions append.
    // The FROM they write must name ADMAESTQ and GRLALOCA.
    QString sql = u" WHERE ADMAESTQ.AESTQ_EMPRESA = "_s + Empresa(c) +
                  u" AND ADMAESTQ.AESTQ_UNIDADE = "_s + Unidade(c) +
                  u" AND GRLALOCA.ALOCA_EMPRESA = ADMAESTQ.AESTQ_EMPRESA"
                                 " AND GRLALOCA.ALOCA_UNIDADE = ADMAESTQ.AESTQ_UNIDADE"
                                 " AND GRLALOCA.ALOCA_LOCALIZACAO = ADMAESTQ.AESTQ_LOCALIZACAO"
                                 " AND GRLALOCA.ALOCA_STATUS = 'A'"_s;
    // The kinds overlap, so their balances must not be added together: a location with
    // ALOCA_BLOQUEADO 'S' and ALOCA_BLOQUEIO_MRP 'N' counts under both "DM" and "BQ". Any other
    // value adds no condition and takes every active location.
    if (tipoDisponivel == QLatin1String("DC"))
        sql += u" AND GRLALOCA.ALOCA_BLOQUEADO = 'N'"_s;
    else if (tipoDisponivel == QLatin1String("DM"))
        sql += u" AND GRLALOCA.ALOCA_BLOQUEIO_MRP = 'N'"_s;
    else if (tipoDisponivel == QLatin1String("BQ"))
        sql += u" AND (GRLALOCA.ALOCA_BLOQUEADO = 'S' OR GRLALOCA.ALOCA_BLOQUEIO_MRP = 'S')"_s;
    return sql;
}

} // namespace

// Yields one total over all matching locations of the current unit, and 0 if the item has no stock
// rows.
double CalculaSaldoEstoque(Contexto& c, const QString& item, const QString& tipoDisponivel)
{
    const QString sql = u"SELECT SUM(ADMAESTQ.AESTQ_QTD_ESTOQUE) AS SALDO FROM ADMAESTQ, GRLALOCA"_s +
                        CondicaoSaldoEstoque(c, tipoDisponivel) + u" AND ADMAESTQ.AESTQ_COD_ITEM = "_s +
                        SqlTexto(item);
    return SomaSaldos(c, sql, u"Erro calculando saldo em estoque"_s);
}

// Only builds the text; the caller runs it. It shares CondicaoSaldoEstoque with
// CalculaSaldoEstoque so that the list and single-item figures follow the same rules. Items
// without stock rows are missing from the result rather than listed with 0.
QString SqlSaldosEstoque(Contexto& c, const QString& tipoDisponivel, const QString& sqlItens)
{
    return u"SELECT ADMAESTQ.AESTQ_COD_ITEM AS ITEM, SUM(ADMAESTQ.AESTQ_QTD_ESTOQUE) AS SALDO"
                          " FROM ADMAESTQ, GRLALOCA"_s +
           CondicaoSaldoEstoque(c, tipoDisponivel) + u" AND ADMAESTQ.AESTQ_COD_ITEM IN ("_s + sqlItens +
           u") GROUP BY ADMAESTQ.AESTQ_COD_ITEM"_s;
}

namespace {

// The sources of a period balance, the period's condition included.
QVector<FonteSaldo> FontesSaldo(const Contexto& c, SaldoPeriodo tipo, const QString& dataIni, const QString& dataFim)
{
    // The result is pasted straight after a finished condition, so CondicaoPeriodo has to bring
    // its own leading AND.
    const auto periodo = [&](const char* coluna) { return CondicaoPeriodo(QString::fromLatin1(coluna), dataIni, dataFim); };
    // Necessidade, Produzida and Producao are limited to the context's unit; the other types cover
    // the whole company. Each type has its own date column for the period, so the same dates
    // select by receipt, need or issue depending on the type.
    switch (tipo) {
    case SaldoPeriodo::Recebida:
        return {{u"ANRTR_QTD_ESTOQUE"_s, u"ANRTR_COD_ITEM"_s,
                 u" FROM ADMANRTR WHERE ANRTR_EMPRESA = "_s + Empresa(c) + periodo("ANRTR_DATA")}};
    case SaldoPeriodo::Vendida:
        return {{u"ANFTR_QTD_ESTOQUE"_s, u"ANFTR_COD_ITEM"_s,
                 u" FROM VNDANFTR WHERE ANFTR_EMPRESA = "_s + Empresa(c) + periodo("ANFTR_DATA")}};
    case SaldoPeriodo::Necessidade:
        return {{u"AEVEN_QTD_NEC"_s, u"AEVEN_COD_ITEM"_s,
                 u" FROM PLNAEVEN WHERE AEVEN_EMPRESA = "_s + Empresa(c) +
                     u" AND AEVEN_UNIDADE = "_s + Unidade(c) + periodo("AEVEN_DAT_ENT_P") +
                     u" AND AEVEN_QTD_NEC > 0"_s}};
    // The test is for non-zero, not for positive as in Necessidade, so negative movements stay in
    // and lower the produced quantity: 50 and -8 give 42.
    case SaldoPeriodo::Produzida:
        return {{u"AOPTR_QTD_ESTOQUE"_s, u"AOPTR_COD_ITEM"_s,
                 u" FROM CPRAOPTR WHERE AOPTR_EMPRESA = "_s + Empresa(c) +
                     u" AND AOPTR_UNIDADE = "_s + Unidade(c) + periodo("AOPTR_DATA") +
                     u" AND AOPTR_QTD_ESTOQUE <> 0"_s}};
    // Counts what remains to be made, for rows whose AOPSF_DATA_TER is still all zeros. With 500
    // to make and 180 made the row gives 320; with 520 made it is skipped, not counted as -20.
    case SaldoPeriodo::Producao:
        return {{u"AOPSF_QTD_FABRICAR - AOPSF_QTD_FABRICAD"_s, u"AOPSF_COD_ITEM"_s,
                 u" FROM CPRAOPSF WHERE AOPSF_EMPRESA = "_s + Empresa(c) +
                     u" AND AOPSF_UNIDADE = "_s + Unidade(c) + periodo("AOPSF_DATA_NEC") +
                     u" AND AOPSF_DATA_TER = '00000000' AND AOPSF_QTD_FABRICAR - AOPSF_QTD_FABRICAD > 0"_s}};
    // Two independent sources, what is still unattended on SUPARCPC rows and what is still
    // unreceived on SUPAOCPC rows, each with its own date column. An item with 30 - 10 on the
    // first and 50 - 5 on the second has a balance of 65.
    case SaldoPeriodo::Compras:
        return {{u"SUPARCPC.ARCPC_QNT_REQ - SUPARCPC.ARCPC_QNT_ATENDIDA"_s,
                 u"SUPARCCD.ARCCD_COD_ITEM"_s,
                 u" FROM SUPARCCD, SUPARCPC WHERE SUPARCCD.ARCCD_EMPRESA = "_s + Empresa(c) +
                     u" AND SUPARCPC.ARCPC_EMPRESA = SUPARCCD.ARCCD_EMPRESA AND SUPARCPC.ARCPC_UNIDADE = SUPARCCD.ARCCD_UNIDADE"
                                    " AND SUPARCPC.ARCPC_RC = SUPARCCD.ARCCD_RC"_s +
                     periodo("SUPARCPC.ARCPC_DATA_NEC") +
                     u" AND SUPARCPC.ARCPC_QNT_REQ - SUPARCPC.ARCPC_QNT_ATENDIDA > 0"_s},
                {u"SUPAOCPC.AOCPC_QNT_ENC - SUPAOCPC.AOCPC_QNT_REC"_s, u"SUPAOCIT.AOCIT_ITEM"_s,
                 u" FROM SUPAOCIT, SUPAOCPC WHERE SUPAOCIT.AOCIT_EMPRESA = "_s + Empresa(c) +
                     u" AND SUPAOCPC.AOCPC_EMPRESA = SUPAOCIT.AOCIT_EMPRESA AND SUPAOCPC.AOCPC_UNIDADE = SUPAOCIT.AOCIT_UNIDADE"
                                    " AND SUPAOCPC.AOCPC_TIPO_OC = SUPAOCIT.AOCIT_TIPO_OC AND SUPAOCPC.AOCPC_OC = SUPAOCIT.AOCIT_OC"
                                    " AND SUPAOCPC.AOCPC_LINHA_OC = SUPAOCIT.AOCIT_LINHA_OC"_s +
                     periodo("SUPAOCPC.AOCPC_DATA_PREV") +
                     u" AND SUPAOCPC.AOCPC_DATA_FECH = '00000000' AND SUPAOCPC.AOCPC_QNT_ENC > SUPAOCPC.AOCPC_QNT_REC"_s}};
    case SaldoPeriodo::Vendas: {
        // These are local copies, so adding the period changes only this balance. It must go into
        // `de` before the statement is built, because the grouped form ends in GROUP BY.
        FonteSaldo embarque = FonteOrdensEmbarque(c), parcelas = FonteParcelasAbertas(c);
        embarque.de += periodo("VNDAOECD.DATA_EMISSAO_OE");
        parcelas.de += periodo("VNDAPEPC.APEPC_DATA_PREV");
        // For lines flagged 'R' the item and quantity come from the VNDANFRL rows, not from the
        // invoice line itself. Taking the line's quantity through this join would count it once
        // per VNDANFRL row.
        const FonteSaldo romaneio{
            u"VNDANFRL.ANFRL_QTD_ROMANEIO"_s, u"VNDANFRL.ANFRL_COD_ITEM"_s,
            u" FROM VNDANFCD, VNDANFLN, VNDANFRL"_s + SqlNotasSaida(c, u"R"_s) +
                periodo("VNDANFCD.ANFCD_DATA_EMISSAO") +
                u" AND VNDANFRL.ANFRL_EMPRESA = VNDANFLN.ANFLN_EMPRESA AND VNDANFRL.ANFRL_UNIDADE = VNDANFLN.ANFLN_UNIDADE"
                               " AND VNDANFRL.ANFRL_TIPO_NOTA = VNDANFLN.ANFLN_TIPO_NOTA AND VNDANFRL.ANFRL_NUM_NOTA = VNDANFLN.ANFLN_NUM_NOTA"
                               " AND VNDANFRL.ANFRL_LINHA_NOTA = VNDANFLN.ANFLN_LINHA_NOTA AND VNDANFRL.ANFRL_USA_ESTOQUE = 'S'"_s};
        // Lines flagged 'P' supply item and quantity directly. A line carries one flag value, so
        // it can't be counted here and in the source above.
        const FonteSaldo direto{u"VNDANFLN.ANFLN_QTD_ENTR"_s, u"VNDANFLN.ANFLN_PRODUTO"_s,
                                u" FROM VNDANFCD, VNDANFLN"_s + SqlNotasSaida(c, u"P"_s) +
                                    periodo("VNDANFCD.ANFCD_DATA_EMISSAO")};
        return {embarque, parcelas, romaneio, direto};
    }
    }
    return {};
}

// Common path of the single-item period functions: choose the sources, build one statement, add
// its rows. The context is decoded as UTF-8 because several messages contain accented letters.
double SaldoDoPeriodo(Contexto& c, SaldoPeriodo tipo, const QString& item, const QString& dataIni,
                      const QString& dataFim, const char* contexto)
{
    return SomaSaldos(c, SqlSaldoItem(FontesSaldo(c, tipo, dataIni, dataFim), item), QString::fromUtf8(contexto));
}

} // namespace

// List counterpart of the Calcula functions, built from the same FontesSaldo, so a rule changed
// there reaches both. It returns the text with columns ITEM and SALDO and does not run it.
QString SqlSaldosPeriodo(Contexto& c, SaldoPeriodo tipo, const QString& sqlItens, const QString& dataIni,
                         const QString& dataFim)
{
    return SqlSaldosItens(FontesSaldo(c, tipo, dataIni, dataFim), sqlItens);
}

// Sums over all units of the company, unlike CalculaQtdProduzida, which stays within the current
// unit.
double CalculaQtdRecebida(Contexto& c, const QString& item, const QString& dataIni, const QString& dataFim)
{
    return SaldoDoPeriodo(c, SaldoPeriodo::Recebida, item, dataIni, dataFim, "Erro calculando quantidade recebida");
}

double CalculaQtdVendida(Contexto& c, const QString& item, const QString& dataIni, const QString& dataFim)
{
    return SaldoDoPeriodo(c, SaldoPeriodo::Vendida, item, dataIni, dataFim,
                          "Erro calculando quantidade em vendas efetuadas");
}

// Rows with a zero or negative need are ignored, so one row can't offset another's need.
double CalculaNecessidade(Contexto& c, const QString& item, const QString& dataIni, const QString& dataFim)
{
    return SaldoDoPeriodo(c, SaldoPeriodo::Necessidade, item, dataIni, dataFim, "Erro calculando necessidade");
}

double CalculaQtdProduzida(Contexto& c, const QString& item, const QString& dataIni, const QString& dataFim)
{
    return SaldoDoPeriodo(c, SaldoPeriodo::Produzida, item, dataIni, dataFim, "Erro calculando quantidade produzida");
}

double CalculaSaldoProducao(Contexto& c, const QString& item, const QString& dataIni, const QString& dataFim)
{
    return SaldoDoPeriodo(c, SaldoPeriodo::Producao, item, dataIni, dataFim, "Erro calculando saldo em produção");
}

double CalculaSaldoCompras(Contexto& c, const QString& item, const QString& dataIni, const QString& dataFim)
{
    return SaldoDoPeriodo(c, SaldoPeriodo::Compras, item, dataIni, dataFim, "Erro calculando saldo em compras");
}

// Runs the four sales sources in a single query. Source sums of 35, 20, null and 5 give 60; if the
// query fails, the whole balance is 0, with no partial figure.
double CalculaSaldoVendas(Contexto& c, const QString& item, const QString& dataIni, const QString& dataFim)
{
    return SaldoDoPeriodo(c, SaldoPeriodo::Vendas, item, dataIni, dataFim, "Erro calculando saldo em vendas");
}

double CalculaVendasAtraso(Contexto& c, const QString& chaveUnidade, const QString& item, const QString& data)
{
    // chaveUnidade works only as a switch: when it is filled in, the unit filtered on is the
    // context's, not the value passed. Empty means all units of the company.
    const QString unidade =
        Vazio(chaveUnidade) ? QString() : u" AND VNDAPEIT.APEIT_UNIDADE = "_s + Unidade(c);
    // The conditions can be added after the call because the single-source statement ends in its
    // WHERE. They must be added before the UNION ALL below, or they would restrict only the second
    // part. The comparison is strict, so a row dated exactly `data` isn't late yet.
    const QString embarque =
        SqlOrdensEmbarque(c, item) + unidade + u" AND VNDAOECD.DATA_EMISSAO_OE < "_s + SqlTexto(data);
    const QString parcelas =
        SqlParcelasAbertas(c, item) + unidade + u" AND VNDAPEPC.APEPC_DATA_PREV < "_s + SqlTexto(data);
    return SomaSaldos(c, embarque + u" UNION ALL "_s + parcelas,
                      u"Erro calculando saldo em vendas em atraso"_s);
}

// Same rules as CalculaVendasAtraso, for many items in one statement; a change to the unit or date
// condition has to be made in both.
QString SqlVendasAtrasoItens(Contexto& c, const QString& chaveUnidade, const QString& sqlItens, const QString& data)
{
    const QString unidade =
        Vazio(chaveUnidade) ? QString() : u" AND VNDAPEIT.APEIT_UNIDADE = "_s + Unidade(c);
    FonteSaldo embarque = FonteOrdensEmbarque(c), parcelas = FonteParcelasAbertas(c);
    // Here the conditions go into the sources first, since SqlSaldosItens closes each part with
    // GROUP BY and nothing can be appended to its result.
    embarque.de += unidade + u" AND VNDAOECD.DATA_EMISSAO_OE < "_s + SqlTexto(data);
    parcelas.de += unidade + u" AND VNDAPEPC.APEPC_DATA_PREV < "_s + SqlTexto(data);
    return SqlSaldosItens({embarque, parcelas}, sqlItens);
}

} // namespace qor::ModEspMPS
