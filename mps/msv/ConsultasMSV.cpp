/*
 * Builds and runs the database work for three jobs: listing open MSV deliveries, copying products
 * from one application's MSV to another's, and saving the plan as numbered versions. Functions
 * named Sql… only return a statement; Le… and Busca… run one and turn its rows into structs,
 * reading columns by alias, so aliases and readers must change together. A copy starts with
 * LeOrigemCopia, whose lines go to CopiaProdutosMSV, which writes them in transactions by unit or
 * row by row and puts a note in each line. A version goes from LeEntregasVersao through
 * IncluiVersao to GravaVersao, which refuses a code already present. The Contexto supplies the
 * connection and the company and unit.
 */
#include "mps/msv/ConsultasMSV.h"

#include "common/base/Datas.h"
#include "common/base/Dialeto.h"
#include "common/base/Falha.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/base/Numeros.h"
#include "platform/Db.h"

#include <QLocale>
#include <QSet>

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace qor::ModMSV {

namespace {

// Starts with AND, so it can only follow a WHERE that already has its first condition. The value
// goes through SqlTexto and is compared as text; the column name and operator go in as given, and
// blanks inside a column name are only alignment.
QString Cond(const QString& coluna, const QString& op, const QString& valor)
{
    return u"  AND  "_s + coluna + QLatin1Char(' ') + op + QLatin1Char(' ') + SqlTexto(valor) +
           QLatin1Char(' ');
}

} // namespace

// ---- Open deliveries --------------------------------------------------------------------------

QString SqlEntregasAbertas(Contexto& c, const FiltroEntregas& f)
{
    // Quantidade is computed by the database as ordered minus delivered, and nothing filters on
    // it: a delivery of 10 with 10 delivered is still listed, with 0, until its flag becomes 'F'
    // or 'E'. The customer columns come from the header, VNDAMSVN.
    QString sql = u"SELECT VNDAMSET.AMSET_APLICACAO AS Aplicacao, ENGAITCD.AITCD_COD_ITEM AS CodigoItem, "
        "ENGAITCD.AITCD_DESCRICAO AS Descricao, VNDAMSET.AMSET_ENTREG_PREV AS Entrega, "_s +
        u"(VNDAMSET.AMSET_QTD_ENC - VNDAMSET.AMSET_QTD_ENTREGUE)"_s + u" AS Quantidade, VNDAMSET.AMSET_REV AS Revisao, "
        "VNDAMSVN.AMSVN_TIPO_EMP AS TipoEmpresa, VNDAMSVN.AMSVN_CLIENTE AS CodigoEmpresa, "
        "VNDAMSET.AMSET_ENTRE_CONT AS Contratual, VNDAMSET.AMSET_PRIORIDADE AS Prioridade "
        " FROM VNDAMSVN, VNDAMSET, ENGAITCD "_s;
    CondicoesSql w;
    // Five equalities (company, unit, application, product, revision) tie a delivery to its
    // header; leaving one out would repeat deliveries under other headers. These are inner joins,
    // so a delivery without a header or without an item record is not returned.
    w.compara(u"VNDAMSET.AMSET_EMPRESA"_s, u"="_s, c.gEmpresa)
        .compara(u"VNDAMSET.AMSET_UNIDADE"_s, u"="_s, c.gUnidade)
        .compara(u"VNDAMSET.AMSET_PRODUTO"_s, u">="_s, f.produtoInicial)
        .compara(u"VNDAMSET.AMSET_PRODUTO"_s, u"<="_s, f.produtoFinal)
        .faixa(u"VNDAMSET.AMSET_ENTREG_PREV"_s, DataSql(f.entregaInicial.trimmed()),
               DataSql(f.entregaFinal.trimmed()))
        .e(u"AMSET_PRODUTO = ENGAITCD.AITCD_COD_ITEM"_s)
        .e(u"AMSET_FLAGS <> 'F'"_s)
        .e(u"AMSET_FLAGS <> 'E'"_s)
        .e(u"AMSET_EMPRESA = AMSVN_EMPRESA"_s)
        .e(u"AMSET_UNIDADE = AMSVN_UNIDADE"_s)
        .e(u"AMSET_APLICACAO = AMSVN_APLICACAO"_s)
        .e(u"AMSET_PRODUTO = AMSVN_PRODUTO"_s)
        .e(u"AMSET_REV = AMSVN_REV"_s);
    // By the delivery's own columns (the item's code is its product): SQLite then walks the
    // deliveries by product and sorts only each product's, so the first rows come at once.
    sql += w.where() + u" ORDER BY VNDAMSET.AMSET_PRODUTO, VNDAMSET.AMSET_ENTREG_PREV, VNDAMSET.AMSET_APLICACAO "_s;
    return sql;
}

// Unlike SqlEntregasAbertas, this does not join the header, only the item for its name. ORDER BY 1
// sorts by CODIGO; the two aliases are the same as in the other pick lists here.
QString SqlProdutosComEntregas(Contexto& c)
{
    return u" SELECT DISTINCT VNDAMSET.AMSET_PRODUTO AS CODIGO, AITCD_DESCRICAO AS NOME "_s +
           u" FROM VNDAMSET, ENGAITCD "_s + u" WHERE VNDAMSET.AMSET_EMPRESA   = "_s +
           SqlTexto(c.gEmpresa) + u" "_s + u"  AND  VNDAMSET.AMSET_UNIDADE   = "_s +
           SqlTexto(c.gUnidade) + u" "_s + u"  AND  VNDAMSET.AMSET_FLAGS <> 'E' "_s +
           u"  AND  VNDAMSET.AMSET_FLAGS <> 'F' "_s +
           u"  AND  VNDAMSET.AMSET_PRODUTO  = AITCD_COD_ITEM "_s + u" ORDER BY 1 "_s;
}

// Hands over each row as it is read, so the callback runs while the result set is still open and a
// long list need not be held in memory.
void LeEntregasAbertas(Contexto& c, const FiltroEntregas& f, const std::function<void(const LinhaEntregaAberta&)>& linha)
{
    auto rs = c.bd().consulta(SqlEntregasAbertas(c, f));
    for (; !rs.eof(); rs.proximo()) {
        LinhaEntregaAberta l;
        l.aberto = ConverteNumero(c, rs.campo(u"Quantidade"_s));
        const QString entrega = rs.texto(u"Entrega"_s);
        // The order of the cells is a contract with the caller, who finds them by position. The
        // date and the quantity appear twice: cells 3 and 4 formatted for display, cells 10 and 11
        // as the stored date and a plain number, so that code need not parse the display text
        // back.
        l.celulas = QStringList{rs.texto(u"Aplicacao"_s),
                                rs.texto(u"CodigoItem"_s),
                                rs.texto(u"Descricao"_s),
                                DataBarras(entrega),
                                NumeroTela(l.aberto, 2),
                                rs.texto(u"Revisao"_s),
                                rs.texto(u"TipoEmpresa"_s),
                                rs.texto(u"CodigoEmpresa"_s),
                                rs.texto(u"Contratual"_s),
                                rs.texto(u"Prioridade"_s),
                                entrega,
                                NumeroSimples(l.aberto, 2)};
        linha(l);
    }
}

// Lays the fields out at fixed columns: 1, 17, 34, 92 and 105. The quantity is padded on the left
// to 16 characters so that the numbers line up at their right edge; rightJustified does not cut a
// longer text, which would run past that edge.
QString LinhaRelatorioEntregas(const QString& aplicacao, const QString& produto, const QString& descricao,
                               const QString& entrega, const QString& quantidade)
{
    QString l;
    Coloca(l, 1, aplicacao);
    Coloca(l, 17, produto);
    Coloca(l, 34, descricao);
    Coloca(l, 92, entrega);
    Coloca(l, 105, quantidade.rightJustified(16, QLatin1Char(' ')));
    return l;
}

// Describes the filter in words: the date part has three wordings, for both ends, only the start
// or only the end, and is left out when both dates are blank.
QString LinhaFiltroRelatorio(const QString& ini, const QString& fim, const QString& prodIni, const QString& prodFim)
{
    // The date is first brought to the stored form and then to the display form, so the heading
    // looks the same however the user's text was written, as far as DataSql accepts it.
    const auto fmt = [](const QString& d) { return DataBarras(DataSql(d)); };
    const bool temIni = !ini.trimmed().isEmpty(), temFim = !fim.trimmed().isEmpty();
    QString l;
    if (temIni && temFim)
        l = u"ENTREGA DE: "_s + fmt(ini) + u" ATÉ "_s + fmt(fim);
    else if (temIni)
        l = u"ENTREGA A PARTIR DE: "_s + fmt(ini);
    else if (temFim)
        l = u"ENTREGA ATÉ: "_s + fmt(fim);
    // The product range moves to column 1 when there is no date part; otherwise it starts at
    // column 40. With ten-character dates the longest date part takes 12 + 10 + 5 + 10 = 37
    // characters and so ends before it.
    Coloca(l, l.isEmpty() ? 1 : 40, u"PRODUTO DE: "_s + prodIni + u" ATÉ "_s + prodFim);
    return l;
}

// ---- Copy -----------------------------------------------------------------------------------------

QString SqlOrigemCopia(Contexto& c, const FiltroCopia& f)
{
    // Gives one row per product and revision, whatever the number of deliveries: two deliveries of
    // 10 and 15 become one row of 25. There is no condition on AMSET_FLAGS, so finished deliveries
    // count in the sum too.
    QString sql = u"SELECT AMSET_PRODUTO AS PRODUTO, AMSET_REV AS REVISAO, AITCD_DESCRICAO AS DESCPROD, "_s +
                  u"SUM(AMSET_QTD_ENC)"_s + u" AS QUANTIDADE FROM VNDAMSET, ENGAITCD "_s;
    sql += u" WHERE AMSET_EMPRESA   = "_s + SqlTexto(c.gEmpresa) + QLatin1Char(' ');
    sql += Cond(u"AMSET_UNIDADE  "_s, u"="_s, c.gUnidade);
    sql += Cond(u"AMSET_APLICACAO"_s, u"="_s, f.aplicacao);
    sql += Cond(u"AMSET_PRODUTO  "_s, u">="_s, f.produtoInicial);
    sql += Cond(u"AMSET_PRODUTO  "_s, u"<="_s, f.produtoFinal);
    sql += Cond(u"AMSET_REV      "_s, u">="_s, f.revisaoInicial);
    sql += Cond(u"AMSET_REV      "_s, u"<="_s, f.revisaoFinal);
    // The dates here are compared with the contractual date, not the planned one used by
    // SqlEntregasAbertas. A blank end adds no condition, which leaves that end open.
    if (!f.entregaInicial.trimmed().isEmpty())
        sql += Cond(u"AMSET_ENTRE_CONT"_s, u">="_s, DataSql(f.entregaInicial));
    if (!f.entregaFinal.trimmed().isEmpty())
        sql += Cond(u"AMSET_ENTRE_CONT"_s, u"<="_s, DataSql(f.entregaFinal));
    // SUM skips nulls and is null only when every quantity in the group is null; HAVING drops such
    // groups, while a group that adds up to 0 stays.
    sql += u"  AND  AMSET_PRODUTO   = AITCD_COD_ITEM "
                          " GROUP BY AMSET_PRODUTO, AMSET_REV, AITCD_DESCRICAO "
                          " HAVING SUM(AMSET_QTD_ENC) IS NOT NULL "
                          " ORDER BY AMSET_PRODUTO, AMSET_REV "_s;
    return sql;
}

// Reads the headers, not the deliveries, so an application shows up even if its headers have no
// delivery. One that has no record in GRLAAPLC is dropped by the join.
QString SqlAplicacoesComMSV(Contexto& c)
{
    return u" SELECT DISTINCT AMSVN_APLICACAO AS CODIGO, GRLAAPLC.AAPLC_DESCRICAO AS NOME "_s +
           u" FROM VNDAMSVN, GRLAAPLC "_s + u" WHERE AMSVN_EMPRESA   = "_s +
           SqlTexto(c.gEmpresa) + QLatin1Char(' ') + Cond(u"AMSVN_UNIDADE  "_s, u"="_s, c.gUnidade) +
           u"  AND  AMSVN_APLICACAO = GRLAAPLC.AAPLC_CODIGO "_s + u" ORDER BY 1 "_s;
}

// Returns a row only if three things hold: the application exists, its AAPLC_ENCERRADA is 'N', and
// its GRLAAPDT record for this company and unit has AAPDT_PERMITE_MSV 'S'. A missing GRLAAPDT
// record therefore counts as no permission.
QString SqlAplicacaoPermiteMSV(Contexto& c, const QString& aplicacao)
{
    return u" SELECT AAPLC_DESCRICAO FROM GRLAAPLC, GRLAAPDT "_s +
           u" WHERE  AAPLC_CODIGO      = "_s + SqlTexto(aplicacao) + u" "_s +
           u"  AND   AAPLC_ENCERRADA   = 'N' "_s + u"  AND   AAPDT_EMPRESA     = "_s +
           SqlTexto(c.gEmpresa) + u" "_s + u"  AND   AAPDT_UNIDADE     = "_s +
           SqlTexto(c.gUnidade) + u" "_s + u"  AND   AAPDT_APLICACAO   = AAPLC_CODIGO "_s +
           u"  AND   AAPDT_PERMITE_MSV = 'S' "_s;
}

// The optional separates an unknown application (nullopt) from a known one whose description is
// empty. The lookup is by code alone, without company or unit.
std::optional<QString> DescricaoAplicacao(Contexto& c, const QString& aplicacao)
{
    auto rs = c.bd().consulta(u"SELECT AAPLC_DESCRICAO FROM GRLAAPLC WHERE AAPLC_CODIGO = "_s +
                              SqlTexto(aplicacao) + u" "_s);
    if (rs.eof())
        return std::nullopt;
    return rs.texto(0);
}

// Returns nullopt when the company and unit have no record in GRLAPPLN; a record with an empty
// application comes back as an empty string, so callers have two cases to handle.
std::optional<QString> AplicacaoPlanejamento(Contexto& c)
{
    auto rs = c.bd().consulta(u"SELECT APLICACAO_ESTQ FROM GRLAPPLN WHERE EMPRESA = "_s +
                              SqlTexto(c.gEmpresa) + u" AND UNIDADE = "_s + SqlTexto(c.gUnidade));
    if (rs.eof())
        return std::nullopt;
    return rs.texto(0);
}

// The join makes this stricter than AplicacaoPlanejamento: it also returns nullopt when the
// configured application has no record in GRLAAPLC.
std::optional<AplicacaoDescrita> AplicacaoPlanejamentoDescrita(Contexto& c)
{
    auto rs = c.bd().consulta(
        u"SELECT GRLAPPLN.APLICACAO_ESTQ, GRLAAPLC.AAPLC_DESCRICAO FROM GRLAAPLC, GRLAPPLN"
                       " WHERE GRLAPPLN.EMPRESA = "_s +
        SqlTexto(c.gEmpresa) + u" AND GRLAPPLN.UNIDADE = "_s + SqlTexto(c.gUnidade) +
        u" AND GRLAAPLC.AAPLC_CODIGO = GRLAPPLN.APLICACAO_ESTQ"_s);
    if (rs.eof())
        return std::nullopt;
    return AplicacaoDescrita{rs.texto(0), rs.texto(1)};
}

// Needs both the item's general record and its record for this company and unit; if either is
// missing the result is nullopt. The columns are read by position, so the SELECT list and the
// fields of ItemDaUnidade must keep the same order.
std::optional<ItemDaUnidade> BuscaItemDaUnidade(Contexto& c, const QString& produto)
{
    auto rs = c.bd().consulta(
        u"SELECT AITCD_DESCRICAO, AITDT_RV_LIB, AITCD_UNID_MEDIDA, AITDT_PROCEDENCIA FROM ENGAITDT, ENGAITCD"
                       " WHERE ENGAITCD.AITCD_COD_ITEM = "_s +
        SqlTexto(produto) + u" AND ENGAITDT.AITDT_EMPRESA = "_s + SqlTexto(c.gEmpresa) +
        u" AND ENGAITDT.AITDT_UNIDADE = "_s + SqlTexto(c.gUnidade) +
        u" AND ENGAITDT.AITDT_COD_ITEM = ENGAITCD.AITCD_COD_ITEM"_s);
    if (rs.eof())
        return std::nullopt;
    return ItemDaUnidade{rs.texto(0), rs.texto(1), rs.texto(2), rs.texto(3)};
}

// One nullopt covers an unknown application, a closed one and one without permission in this unit;
// DescricaoAplicacao can tell the first case from the others.
std::optional<QString> DescricaoAplicacaoPermiteMSV(Contexto& c, const QString& aplicacao)
{
    auto rs = c.bd().consulta(SqlAplicacaoPermiteMSV(c, aplicacao));
    if (rs.eof())
        return std::nullopt;
    return rs.texto(0);
}

// Only asks whether a first row exists; no column is read. It looks at headers, so deliveries
// alone do not count.
bool AplicacaoTemMSV(Contexto& c, const QString& aplicacao)
{
    auto rs = c.bd().consulta(u"SELECT * FROM VNDAMSVN WHERE AMSVN_EMPRESA = "_s + SqlTexto(c.gEmpresa) +
                              u" AND AMSVN_UNIDADE = "_s + SqlTexto(c.gUnidade) +
                              u" AND AMSVN_APLICACAO = "_s + SqlTexto(aplicacao) + u" "_s);
    return !rs.eof();
}

// A blank application means all applications: the condition is then left out, as comparing with
// blanks would find nothing. DISTINCT keeps a product used by several applications to one row.
QString SqlProdutosComMSV(Contexto& c, const QString& aplicacao)
{
    QString sql = u" SELECT DISTINCT AMSVN_PRODUTO AS CODIGO, ENGAITCD.AITCD_DESCRICAO AS NOME "_s +
                  u" FROM VNDAMSVN, ENGAITCD "_s + u" WHERE AMSVN_EMPRESA   = "_s +
                  SqlTexto(c.gEmpresa) + QLatin1Char(' ') +
                  Cond(u"AMSVN_UNIDADE  "_s, u"="_s, c.gUnidade);
    if (!aplicacao.trimmed().isEmpty())
        sql += Cond(u"AMSVN_APLICACAO"_s, u"="_s, Limpo(aplicacao, kLargAplicacao));
    return sql + u"  AND  AMSVN_PRODUTO   = ENGAITCD.AITCD_COD_ITEM "_s + u" ORDER BY 1 "_s;
}

// Revisions have no description, so a blank NOME is selected to give the same CODIGO and NOME pair
// as the other pick lists. The application is optional, but both ends of the product range are
// always applied.
QString SqlRevisoesComMSV(Contexto& c, const QString& aplicacao, const QString& produtoInicial,
                          const QString& produtoFinal)
{
    QString sql = u" SELECT DISTINCT AMSVN_REV AS CODIGO, ' ' AS NOME "_s +
                  u" FROM VNDAMSVN "_s + u" WHERE AMSVN_EMPRESA   = "_s +
                  SqlTexto(c.gEmpresa) + QLatin1Char(' ') +
                  Cond(u"AMSVN_UNIDADE  "_s, u"="_s, c.gUnidade);
    if (!aplicacao.trimmed().isEmpty())
        sql += Cond(u"AMSVN_APLICACAO"_s, u"="_s, Limpo(aplicacao, kLargAplicacao));
    sql += Cond(u"AMSVN_PRODUTO  "_s, u">="_s, produtoInicial);
    sql += Cond(u"AMSVN_PRODUTO  "_s, u"<="_s, produtoFinal);
    return sql + u" ORDER BY 1 "_s;
}

// The lines come back in the statement's order, by product and revision, with the last field left
// empty.
QList<LinhaCopia> LeOrigemCopia(Contexto& c, const FiltroCopia& f)
{
    QList<LinhaCopia> r;
    auto rs = c.bd().consulta(SqlOrigemCopia(c, f));
    for (; !rs.eof(); rs.proximo()) {
        // The statement's HAVING already removes null sums; this check keeps a null from reaching
        // ConverteNumero if the statement changes.
        if (rs.nulo(u"QUANTIDADE"_s))
            continue;
        r.append({rs.texto(u"PRODUTO"_s), rs.texto(u"REVISAO"_s),
                  rs.texto(u"DESCPROD"_s), ConverteNumero(c, rs.campo(u"QUANTIDADE"_s)), {}});
    }
    return r;
}

namespace {

// What the copy of one product revision writes, or why the target refuses it.
struct CopiaPreparada {
    ResultadoCopia recusa = ResultadoCopia::Copiado; // Copiado: the delivery and header are to be written
    Entrega entrega;
    Cabecalho cabecalho;
};

// The reads of a copy: the target's header and delivery at the date (none may be there), the
// source header's customer, responsible, AFM and project, and the currency of a source delivery.
CopiaPreparada PreparaCopia(Contexto& c, const QString& aplicacaoOrigem, const QString& aplicacaoDestino,
                            const QString& produto, const QString& revisao, double quantidade,
                            const QString& dataContratual, const PadroesEntrega& opcoesMRP)
{
    CopiaPreparada r;
    // The header is checked first, so when both a header and a delivery exist the answer is
    // JaPossuiMSV. Nothing has been written at this point; a refusal returns with the rest of the
    // result unfilled.
    if (ExisteCabecalho(c, aplicacaoDestino, produto, revisao)) {
        r.recusa = ResultadoCopia::JaPossuiMSV;
        return r;
    }
    {
        // Catches a delivery at this contractual date that has no header, which the check above
        // cannot see. Adding a condition at the end works only while SqlEntregasDoCabecalho ends
        // inside its WHERE clause; an ORDER BY there would break this statement.
        auto rs = c.bd().consulta(SqlEntregasDoCabecalho(c, aplicacaoDestino, produto, revisao) +
                                  Cond(u"AMSET_ENTRE_CONT"_s, u"="_s, dataContratual));
        if (!rs.eof()) {
            r.recusa = ResultadoCopia::JaExisteEntrega;
            return r;
        }
    }
    Cabecalho& cab = r.cabecalho;
    // Cleared so that, when the source header is not found, the copy gets empty values here and
    // not whatever a new Cabecalho starts with. A missing source header does not stop the copy.
    cab.tipoEmpresa.clear();
    cab.cliente.clear();
    cab.responsavel.clear();
    cab.afm.clear();
    cab.codigoProjeto.clear();
    {
        auto rs = c.bd().consulta(
            u"SELECT AMSVN_TIPO_EMP AS TIPOEMPRESA, AMSVN_CLIENTE AS CODIGOEMPRESA, "
                           "AMSVN_RESPONSAVEL AS RESPONSAVEL, AMSVN_AFM AS AFM, AMSVN_COD_PROJETO AS CODPROJETO "
                           " FROM VNDAMSVN "_s +
            u" WHERE AMSVN_EMPRESA   = "_s + SqlTexto(c.gEmpresa) + QLatin1Char(' ') +
            Cond(u"AMSVN_UNIDADE  "_s, u"="_s, c.gUnidade) +
            Cond(u"AMSVN_APLICACAO"_s, u"="_s, Limpo(aplicacaoOrigem, kLargAplicacao)) +
            Cond(u"AMSVN_PRODUTO  "_s, u"="_s, Limpo(produto, kLargProduto)) +
            Cond(u"AMSVN_REV      "_s, u"="_s, Limpo(revisao, kLargRevisao)));
        if (!rs.eof()) {
            cab.tipoEmpresa = rs.texto(u"TIPOEMPRESA"_s);
            cab.cliente = rs.texto(u"CODIGOEMPRESA"_s);
            cab.responsavel = rs.texto(u"RESPONSAVEL"_s);
            cab.afm = rs.texto(u"AFM"_s);
            cab.codigoProjeto = rs.texto(u"CODPROJETO"_s);
        }
    }
    PadroesEntrega pad = opcoesMRP;
    {
        // Only the currency is taken from the source deliveries, and only from the first row
        // returned; the other defaults stay as in opcoesMRP. Without a source delivery the
        // currency becomes empty, even if opcoesMRP carried one.
        auto rs = c.bd().consulta(u"SELECT AMSET_MOEDA AS MOEDA FROM VNDAMSET "_s +
                                  u" WHERE AMSET_EMPRESA   = "_s + SqlTexto(c.gEmpresa) + QLatin1Char(' ') +
                                  Cond(u"AMSET_UNIDADE  "_s, u"="_s, c.gUnidade) +
                                  Cond(u"AMSET_APLICACAO"_s, u"="_s,
                                       Limpo(aplicacaoOrigem, kLargAplicacao)) +
                                  Cond(u"AMSET_PRODUTO  "_s, u"="_s, Limpo(produto, kLargProduto)) +
                                  Cond(u"AMSET_REV      "_s, u"="_s, Limpo(revisao, kLargRevisao)));
        pad.moeda = rs.eof() ? QString() : rs.texto(u"MOEDA"_s);
    }
    // The new delivery gets priority "0" and the whole quantity of the row, so several source
    // deliveries end up as one. The same date is passed in the key and again as the separate date
    // argument.
    r.entrega = NovaEntrega(ChaveEntrega{aplicacaoDestino, produto, revisao, dataContratual, u"0"_s},
                            quantidade, dataContratual, pad);
    return r;
}

// Only the two refusals found by PreparaCopia have a text for the line. A lock or a refused write
// gives an empty note here and is reported through the return value of CopiaProdutosMSV.
QString NotaCopia(ResultadoCopia feito)
{
    return feito == ResultadoCopia::JaPossuiMSV       ? kMsgJaPossuiMSV
           : feito == ResultadoCopia::JaExisteEntrega ? kMsgJaExisteEntrega
                                                      : QString();
}

// Up to this many rows a copy writes each row through the single-delivery path (its routing
// demand by the per-date routine); more go in units of kCopiasPorUnidade rows, each unit's
// deliveries and routing demand by one batch.
constexpr qsizetype kCopiasUmaAUma = 3;
constexpr qsizetype kCopiasPorUnidade = 250;

// The rows [ini, fim) in one transaction, through ModMSV::LoteEntregas. Throws on any failure,
// with nothing of the unit written and no note of its rows changed.
void CopiaUnidade(Contexto& c, const QString& aplicacaoOrigem, const QString& aplicacaoDestino,
                  const QString& dataContratual, const PadroesEntrega& opcoes, QList<LinhaCopia>& linhas,
                  qsizetype ini, qsizetype fim)
{
    // Opened before the first check so that the reads and the batch belong to one transaction;
    // leaving by an exception before confirma() undoes the unit.
    plat::Transacao t(c.bd());
    LoteEntregas lote(c, Cabecalho{});
    // The product revisions this unit copies: their headers are not sent before conclui(), and a
    // second row of one of them finds the header the first one writes.
    QSet<QString> copiados;
    // The notes wait here until the commit, so a failed unit leaves the lines as they were for the
    // row-by-row pass. Each turn of the loop adds exactly one note, which is what makes the index
    // i - ini below correct.
    QStringList notas;
    for (qsizetype i = ini; i < fim; ++i) {
        const LinhaCopia& l = linhas.at(i);
        // Both parts are brought to their column width and then trimmed, so codes that differ only
        // in padding give the same key. The separator keeps pairs such as "AB" + "C" and "A" +
        // "BC" apart.
        const QString chave = Limpo(l.produto, kLargProduto).trimmed() + QLatin1Char('|') +
                              Limpo(l.revisao, kLargRevisao).trimmed();
        if (copiados.contains(chave)) {
            notas << kMsgJaPossuiMSV;
            continue;
        }
        const CopiaPreparada p = PreparaCopia(c, aplicacaoOrigem, aplicacaoDestino, l.produto, l.revisao,
                                              l.quantidade, dataContratual, opcoes);
        notas << NotaCopia(p.recusa);
        if (p.recusa != ResultadoCopia::Copiado)
            continue;
        // No delivery of the target at the date was there: the group has none.
        lote.inclui(p.entrega, true, &p.cabecalho);
        // Only rows that joined the batch are remembered. A row that was refused is not, so a
        // repeat of it goes through PreparaCopia again and gets the refusal found in the database.
        copiados.insert(chave);
    }
    // The order matters: conclui() sends what the batch still holds, confirma() commits it, and
    // only then are the lines changed. A failure in either of the first two leaves every note of
    // the unit untouched.
    lote.conclui();
    t.confirma();
    for (qsizetype i = ini; i < fim; ++i)
        linhas[i].nota = notas.at(i - ini);
}

} // namespace

// Each line gets its own note, while the return value holds one message for the whole copy: the
// first lock or refusal met row by row, or empty if there was none. A non-empty result does not
// mean that nothing was copied, as the other rows may have been written.
QString CopiaProdutosMSV(Contexto& c, const QString& aplicacaoOrigem, const QString& aplicacaoDestino,
                         const QString& dataContratual, QList<LinhaCopia>& linhas)
{
    // Read once for the whole copy, so all rows use the same options and the read is not repeated
    // per row.
    const PadroesEntrega opcoes = OpcoesMRP(c);
    QString recusa;
    // Used for short copies and for redoing a failed unit. The isEmpty() tests keep the first
    // message, so later rows cannot replace it.
    const auto umaAUma = [&](qsizetype ini, qsizetype fim) {
        for (qsizetype i = ini; i < fim; ++i) {
            LinhaCopia& l = linhas[i];
            const ResultadoCopia feito = CopiaProdutoMSV(c, aplicacaoOrigem, aplicacaoDestino, l.produto, l.revisao,
                                                         l.quantidade, dataContratual, opcoes);
            l.nota = NotaCopia(feito);
            if (recusa.isEmpty() && feito == ResultadoCopia::Bloqueado)
                recusa = kMsgRegistroBloqueado;
            else if (recusa.isEmpty() && feito == ResultadoCopia::Recusado)
                recusa = kMsgCopiaRecusada;
        }
    };
    // A few rows, or inside the caller's transaction (where a failure cannot undo a unit alone):
    // one row at a time.
    if (linhas.size() <= kCopiasUmaAUma || c.bd().emTransacao()) {
        umaAUma(0, linhas.size());
        return recusa;
    }
    // Each unit is committed on its own; from three units on, the disk is waited for once, at the end.
    std::optional<plat::ConfirmacoesEmSequencia> emSequencia;
    // More than 2 × 250 rows means at least three units: 500 rows make two and commit normally,
    // 501 make three and use the sequence.
    if (linhas.size() > 2 * kCopiasPorUnidade)
        emSequencia.emplace(c.bd());
    // The units are half-open ranges: 600 rows give [0, 250), [250, 500) and [500, 600). std::min
    // keeps the last one inside the list.
    for (qsizetype ini = 0; ini < linhas.size(); ini += kCopiasPorUnidade) {
        const qsizetype fim = std::min(linhas.size(), ini + kCopiasPorUnidade);
        // Only database errors lead to the row-by-row pass; any other exception leaves the
        // function. Units committed before it stay committed.
        try {
            CopiaUnidade(c, aplicacaoOrigem, aplicacaoDestino, dataContratual, opcoes, linhas, ini, fim);
            continue;
        } catch (const plat::Erro&) {
            // The unit was undone: its rows again one at a time, each with its own outcome.
        }
        // Repeating the rows cannot write them twice, because the failed unit left nothing behind.
        // One locked row then costs only itself and not the other rows of its unit.
        umaAUma(ini, fim);
    }
    // Must come after the last unit, since this is where the commits made in sequence are
    // confirmed; a failure here concerns units already processed and carries its own message.
    if (emSequencia)
        emSequencia->conclui(kMsgCopiasNaoConfirmadas);
    return recusa;
}

ResultadoCopia CopiaProdutoMSV(Contexto& c, const QString& aplicacaoOrigem, const QString& aplicacaoDestino,
                               const QString& produto, const QString& revisao, double quantidade,
                               const QString& dataContratual, const PadroesEntrega& opcoesMRP)
{
    // Repeats the checks for this single row, so a row listed twice is refused the second time:
    // the first one has already written its header.
    const CopiaPreparada p =
        PreparaCopia(c, aplicacaoOrigem, aplicacaoDestino, produto, revisao, quantidade, dataContratual, opcoesMRP);
    if (p.recusa != ResultadoCopia::Copiado)
        return p.recusa;
    try {
        // Gravado and FalhaBiblioteca keep their meaning; every other result of IncluiEntrega is
        // reported as Recusado.
        switch (IncluiEntrega(c, p.entrega, p.cabecalho)) {
        case Resultado::Gravado:
            return ResultadoCopia::Copiado;
        case Resultado::FalhaBiblioteca:
            return ResultadoCopia::FalhaBiblioteca;
        default:
            return ResultadoCopia::Recusado;
        }
    } catch (const plat::Erro& erro) {
        // A lock, a refused operation and a duplicate key are outcomes of this row and let the
        // copy go on. The duplicate key can occur even after the checks, when another user writes
        // the same key between them and the insert. Other errors, such as a lost connection, are
        // thrown on and end the copy.
        if (erro.numero() == plat::ErroRegistroBloqueado)
            return ResultadoCopia::Bloqueado;
        if (ErroExclusaoRecusada(erro) || erro.numero() == plat::ErroChaveDuplicada)
            return ResultadoCopia::Recusado;
        throw;
    }
}

// ---- Versions -------------------------------------------------------------------------------------

Versao BuscaVersao(Contexto& c, const QString& codigo)
{
    // A version is stored as one row per delivery, and GravaVersao gives all of them the same date
    // and time, so the first row is enough. The code is brought to 10 characters, as when it is
    // written; without that the comparison could miss it.
    Versao v;
    auto rs = c.bd().consulta(u"SELECT * FROM VERSAOPMMPS WHERE EMPRESA = "_s + SqlTexto(c.gEmpresa) +
                              Cond(u"UNIDADE"_s, u"="_s, c.gUnidade) +
                              Cond(u"CODIGOVERSAO"_s, u"="_s, Limpo(codigo, 10)));
    if (!rs.eof()) {
        v.existe = true;
        v.data = rs.texto(u"DATAVERSAO"_s);
        v.hora = rs.texto(u"HORAVERSAO"_s);
    }
    return v;
}

QString SqlEntregasVersao(Contexto& c, const FiltroVersao& f, bool versaoGravada)
{
    QString sql;
    // The two branches read different tables but return the same twelve aliases in the same order,
    // which lets LinhaVersaoDe read either one. A column added to one branch must be added to the
    // other at the same position.
    if (!versaoGravada) {
        sql = u"SELECT AMSET_EMPRESA AS Empresa, AMSET_UNIDADE AS Unidade, AMSET_APLICACAO AS Aplicacao, "
            "AMSET_PRODUTO AS Produto, AMSET_REV AS Revisao, AITCD_DESCRICAO AS Descricao, "
            "AMSET_ENTRE_CONT AS Contratual, AMSET_PRIORIDADE AS Prioridade, AMSET_ENTREG_PREV AS Entrega, "
            "AMSET_QTD_ORIGINAL AS QtdOriginal, AMSET_QTD_ENC AS QtdEncomenda, AMSET_QTD_ENTREGUE AS QtdEntregue "
            " FROM VNDAMSET, ENGAITCD "_s;
        sql += u" WHERE AMSET_EMPRESA = "_s + SqlTexto(c.gEmpresa) + QLatin1Char(' ');
        sql += Cond(u"AMSET_UNIDADE"_s, u"="_s, c.gUnidade);
        sql += Cond(u"AMSET_PRODUTO"_s, u">="_s, f.produtoInicial);
        sql += Cond(u"AMSET_PRODUTO"_s, u"<="_s, f.produtoFinal);
        if (!f.entregaInicial.trimmed().isEmpty())
            sql += Cond(u"AMSET_ENTREG_PREV"_s, u">="_s, DataSql(f.entregaInicial));
        if (!f.entregaFinal.trimmed().isEmpty())
            sql += Cond(u"AMSET_ENTREG_PREV"_s, u"<="_s, DataSql(f.entregaFinal));
        // Finished deliveries are left out only of the current plan. The saved version has no such
        // condition, so it shows what was open when it was saved, even if a delivery has been
        // closed since.
        sql += u"  AND  AMSET_FLAGS <> 'F' "
                              "  AND  AMSET_FLAGS <> 'E' "
                              "  AND  AMSET_PRODUTO = ENGAITCD.AITCD_COD_ITEM "_s;
    } else {
        sql = u"SELECT EMPRESA AS Empresa, UNIDADE AS Unidade, APLICACAO AS Aplicacao, PRODUTO AS Produto, "
            "REV AS Revisao, AITCD_DESCRICAO AS Descricao, ENTRE_CONT AS Contratual, PRIORIDADE AS Prioridade, "
            "ENTREG_PREV AS Entrega, QTD_ORIGINAL AS QtdOriginal, QTD_ENC AS QtdEncomenda, "
            "QTD_ENTREGUE AS QtdEntregue "
            " FROM VERSAOPMMPS, ENGAITCD "_s;
        sql += u" WHERE EMPRESA = "_s + SqlTexto(c.gEmpresa) + QLatin1Char(' ');
        sql += Cond(u"UNIDADE"_s, u"="_s, c.gUnidade);
        sql += Cond(u"PRODUTO"_s, u">="_s, f.produtoInicial);
        sql += Cond(u"PRODUTO"_s, u"<="_s, f.produtoFinal);
        if (!f.entregaInicial.trimmed().isEmpty())
            sql += Cond(u"ENTREG_PREV"_s, u">="_s, DataSql(f.entregaInicial));
        if (!f.entregaFinal.trimmed().isEmpty())
            sql += Cond(u"ENTREG_PREV"_s, u"<="_s, DataSql(f.entregaFinal));
        sql += Cond(u"CODIGOVERSAO"_s, u"="_s, Limpo(f.codigoVersao, 10));
        sql += u"  AND  PRODUTO = ENGAITCD.AITCD_COD_ITEM "_s;
    }
    // The numbers are positions in the SELECT list: 9 is Entrega and 8 is Prioridade in both
    // branches. Inserting a column before them would silently change the sort.
    return sql + u" ORDER BY 9, 8 "_s;
}

// DISTINCT works on the pair of code and registration. GravaVersao writes one registration for all
// rows of a version, so each saved version gives one line.
QString SqlVersoes(Contexto& c)
{
    return u" SELECT DISTINCT CODIGOVERSAO AS CODIGO, CODIGOMATRICULA AS NOME FROM VERSAOPMMPS "_s +
           u" WHERE EMPRESA = "_s + SqlTexto(c.gEmpresa) + QLatin1Char(' ') +
           Cond(u"UNIDADE"_s, u"="_s, c.gUnidade) + u" ORDER BY 1 "_s;
}

// Converts the current row and does not move the result set; the caller advances it.
LinhaVersao LinhaVersaoDe(Contexto& c, const plat::Registros& rs)
{
    LinhaVersao l;
    l.empresa = rs.texto(u"Empresa"_s);
    l.unidade = rs.texto(u"Unidade"_s);
    l.aplicacao = rs.texto(u"Aplicacao"_s);
    l.produto = rs.texto(u"Produto"_s);
    l.revisao = rs.texto(u"Revisao"_s);
    l.descricao = rs.texto(u"Descricao"_s);
    l.contratual = rs.texto(u"Contratual"_s);
    l.prioridade = rs.texto(u"Prioridade"_s);
    l.entregaPrevista = rs.texto(u"Entrega"_s);
    l.qtdOriginal = ConverteNumero(c, rs.campo(u"QtdOriginal"_s));
    l.qtdEncomendada = ConverteNumero(c, rs.campo(u"QtdEncomenda"_s));
    l.qtdEntregue = ConverteNumero(c, rs.campo(u"QtdEntregue"_s));
    return l;
}

QList<LinhaVersao> LeEntregasVersao(Contexto& c, const FiltroVersao& f, bool versaoGravada)
{
    QList<LinhaVersao> r;
    auto rs = c.bd().consulta(SqlEntregasVersao(c, f, versaoGravada));
    for (; !rs.eof(); rs.proximo())
        r.append(LinhaVersaoDe(c, rs));
    return r;
}

// There is no condition on the flags, so products whose deliveries are all finished appear too,
// unlike in SqlProdutosComEntregas.
QString SqlProdutosDasEntregas(Contexto& c)
{
    CondicoesSql w;
    w.compara(u"AMSET_EMPRESA"_s, u"="_s, c.gEmpresa)
        .compara(u"AMSET_UNIDADE"_s, u"="_s, c.gUnidade)
        .e(u"AMSET_PRODUTO = AITCD_COD_ITEM"_s);
    return u" SELECT DISTINCT AMSET_PRODUTO AS CODIGO, AITCD_DESCRICAO AS NOME  FROM VNDAMSET, ENGAITCD "_s +
           w.where() + u" ORDER BY 1 "_s;
}

QString SqlInsereVersao(Contexto& c, const QString& codigo, const LinhaVersao& l, const QString& data,
                        const QString& hora)
{
    // Both helpers add the comma after the value, which is why the last value calls SqlTexto
    // directly. The explicit QString return type matters if Qt's string builder is enabled: a
    // deduced type could then refer to temporaries that are already gone.
    const auto t = [](const QString& v) -> QString { return SqlTexto(v) + u", "_s; };
    const auto n = [](double v) -> QString { return SqlDecimal(v, 2) + u", "_s; };
    // The 16 values follow the column list by position, so both must be changed together.
    // Quantities are written with 2 decimals. Company and unit come from the line, while the
    // registration comes from the context.
    return u"INSERT INTO VERSAOPMMPS ( EMPRESA, UNIDADE, APLICACAO, PRODUTO, REV, ENTRE_CONT, "
                          "PRIORIDADE, QTD_ORIGINAL, QTD_ENC, QTD_ENTREGUE, ENTREG_PREV, CODIGOVERSAO, DATAVERSAO, "
                          "HORAVERSAO, DATAATUAL, CODIGOMATRICULA ) VALUES ( "_s +
           t(l.empresa) + t(l.unidade) + t(l.aplicacao) + t(l.produto) + t(l.revisao) + t(l.contratual) +
           t(l.prioridade) + n(l.qtdOriginal) + n(l.qtdEncomendada) + n(l.qtdEntregue) + t(l.entregaPrevista) +
           t(Limpo(codigo, 10)) + t(data) + t(hora) + t(u"00000000"_s) + SqlTexto(c.gMatricula) +
           u" ) "_s;
}

bool GravaVersao(Contexto& c, const QString& codigo, const QList<LinhaVersao>& linhas, const QString& data,
                 const QString& hora)
{
    // The existence check and the inserts share one transaction, so a version is saved whole or
    // not at all. Returning false leaves without confirma() and with nothing written.
    plat::Transacao t(c.bd());
    if (BuscaVersao(c, codigo).existe)
        return false;
    for (const LinhaVersao& l : linhas)
        c.bd().executa(SqlInsereVersao(c, codigo, l, data, hora));
    t.confirma();
    return true;
}

// An empty list saves nothing, because a version exists only through its rows. A code already
// saved keeps its rows as they are, since GravaVersao then writes nothing.
void IncluiVersao(Contexto& c, const QString& codigo, const QList<LinhaVersao>& linhas)
{
    if (linhas.isEmpty())
        return;
    // The server's clock is read once, so all rows carry the same date and time, and workstations
    // with different clocks do not matter.
    const QDateTime agora = DataServidor(c);
    GravaVersao(c, codigo, linhas, agora.toString(u"yyyyMMdd"_s), agora.toString(u"HHmm"_s));
}

// One statement removes all rows of the version, so it cannot be left half deleted. A code that
// does not exist deletes nothing and raises no error.
void ExcluiVersao(Contexto& c, const QString& codigo)
{
    c.bd().executa(u"DELETE FROM VERSAOPMMPS WHERE EMPRESA = "_s + SqlTexto(c.gEmpresa) +
                   Cond(u"UNIDADE"_s, u"="_s, c.gUnidade) +
                   Cond(u"CODIGOVERSAO"_s, u"="_s, Limpo(codigo, 10)));
}

QString LinhaVersaoRelatorio(const QString& codigo, const Versao& v, const QDateTime& agora)
{
    // With a code, the line shows when that version was saved; v must then come from BuscaVersao
    // for the same code. The time is stored as four digits, so "1435" is split into "14" and "35"
    // and printed as 14:35.
    if (!codigo.trimmed().isEmpty())
        return u"VERSÃO DO PLANO MESTRE "_s + codigo + u" GRAVADA EM "_s + DataBarras(v.data) +
               u" AS "_s + v.hora.left(2) + QLatin1Char(':') + v.hora.mid(2, 2);
    // Without a code the report shows the current plan, so v is not used and the line carries the
    // moment passed in agora.
    return u"VERSÃO DO PLANO MESTRE EM "_s + qor::DataBarras(agora.date()) +
           u" AS "_s + agora.toString(u"HH:mm"_s);
}

} // namespace qor::ModMSV
