/*
 * Keeps the sales forecast rows of DEMANDAMPS and works out the production situation of the
 * products in them. One row is found by company, product and period; the single-row insert, change
 * and delete each run in a transaction of their own, and changes and deletions reach only rows
 * whose FIRME is 'N'. The situation works in a fixed order: the chosen products go into a work
 * table, their forecast sums create the result rows, and the balance statements then add their
 * figures to those rows. The condition builders are shared, so the same filter selects the
 * products and sums their forecast.
 */
#include "mps/previsao/PrevisaoVendas.h"
#include "mps/previsao/PrevisaoVendas_Interno.h"

#include "common/base/Texto1252.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/base/Numeros.h"
#include "common/base/Datas.h"
#include "common/base/Dialeto.h"
#include "common/planejamento/ModEspMPS.h"
#include "mps/msv/ModMSV.h"
#include "platform/Db.h"
#include "platform/Erro.h"

#include <QRegularExpression>

#include <utility>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace qor::previsao {

// ---- The table --------------------------------------------------------------------------------

QString SqlInserePrevisao(Contexto& c, const QString& produto, const QString& periodo, double quantidade,
                          const QString& dataAtual)
{
    // The one quantity is passed twice, so a new row starts with its adjusted quantity equal to
    // the forecast one.
    return SqlInserePrevisao(c, produto, periodo, quantidade, quantidade, dataAtual);
}

// The insert of new rows up to the values or the SELECT that gives them.
QString ColunasPrevisao()
{
    // The twelve columns must stay in the order in which ValoresPrevisao writes its values; a
    // column added here needs a value there.
    return L("INSERT INTO DEMANDAMPS (CODIGOEMP, PRODUTO, PERIODO, QTDPREVISTA, QTDAJUSTADA, SALDOESTOQUE, "
             "SALDOCOMPRAS, SALDOPRODUCAO, SALDOVENDAS, DATAATUAL, CODIGOMATRICULA, FIRME) ");
}

QString InsercaoPrevisao() { return ColunasPrevisao() + L("VALUES "); }

// The values of one new row still to be firmed, "(...)".
QString ValoresPrevisao(Contexto& c, const QString& produto, const QString& periodo, double qtdPrevista,
                        double qtdAjustada, const QString& dataAtual)
{
    // The four zeros are the balances, SALDOESTOQUE to SALDOVENDAS. The closing 'N' is what later
    // lets AlteraPrevisao and the deletions reach the row.
    return L("(") + SqlTexto(c.gEmpresa) + L(", ") + SqlTexto(produto, kLargProduto) + L(", ") + SqlTexto(periodo) +
           L(", ") + SqlDecimal(qtdPrevista, 2) + L(", ") + SqlDecimal(qtdAjustada, 2) + L(", 0, 0, 0, 0, ") +
           SqlTexto(dataAtual) + L(", ") + SqlTexto(c.gMatricula, 15) + L(", 'N')");
}

QString SqlInserePrevisao(Contexto& c, const QString& produto, const QString& periodo, double qtdPrevista,
                          double qtdAjustada, const QString& dataAtual)
{
    return InsercaoPrevisao() + ValoresPrevisao(c, produto, periodo, qtdPrevista, qtdAjustada, dataAtual);
}

// The condition of one row of the company.
CondicoesSql ChavePrevisao(Contexto& c, const QString& produto, const QString& periodo)
{
    // The product is padded to its full width before it is compared. The conditions are returned
    // still open, so that a caller can add its own, as the change and the deletion do with FIRME.
    CondicoesSql w;
    w.compara(L("CODIGOEMP"), L("="), c.gEmpresa)
        .compara(L("PRODUTO"), L("="), Pad(produto, kLargProduto))
        .compara(L("PERIODO"), L("="), periodo);
    return w;
}

// The company's rows of a product range and a delivery range ("YYYYMMDD", an empty end open);
// `firme` and `aFirmar` say which rows count (both: all). `tabela` prefixes the columns.
CondicoesSql CondicoesFaixa(Contexto& c, const QString& tabela, const QString& produtoInicial,
                            const QString& produtoFinal, const QString& dataInicial, const QString& dataFinal,
                            bool firme, bool aFirmar)
{
    CondicoesSql w;
    w.compara(tabela + L("CODIGOEMP"), L("="), c.gEmpresa)
        .compara(tabela + L("PRODUTO"), L(">="), Pad(produtoInicial, kLargProduto))
        .compara(tabela + L("PRODUTO"), L("<="), Pad(produtoFinal, kLargProduto))
        .faixa(tabela + L("PERIODO"), dataInicial, dataFinal);
    // Equal flags add no condition, so both false selects the same rows as both true. With only
    // `firme` set, any value other than 'N' counts as firm; a null FIRME would match neither
    // condition.
    if (firme != aFirmar)
        w.e(tabela + (firme ? L("FIRME <> 'N'") : L("FIRME = 'N'")));
    return w;
}

// Tells the caller whether the row was written or was already there; an existing row is left as it
// is, whatever its quantities.
Insercao InserePrevisao(Contexto& c, const QString& produto, const QString& periodo, double qtdPrevista,
                        double qtdAjustada, const QString& dataAtual)
{
    // Covers the look-up and the insert together. Only the path that reaches confirma keeps its
    // work.
    plat::Transacao t(c.bd());
    // Looking first settles the usual duplicate without a database error; the catch below is for a
    // row that appears between the two statements.
    if (c.bd().consulta(L("SELECT 1 FROM DEMANDAMPS") + ChavePrevisao(c, produto, periodo).where()).eof()) {
        try {
            c.bd().executa(SqlInserePrevisao(c, produto, periodo, qtdPrevista, qtdAjustada, dataAtual));
        } catch (const plat::Erro& e) {
            // Written by another user since the look-up: the transaction goes back untouched.
            if (e.numero() == plat::ErroChaveDuplicada)
                return Insercao::Existente;
            // Any other database error goes on to the caller, with the transaction unconfirmed.
            throw;
        }
        t.confirma();
        return Insercao::Gravada;
    }
    return Insercao::Existente;
}

// Firm rows are read too, and FIRME comes back as stored, so the caller can tell whether the row
// may still be changed.
std::optional<LinhaPrevisao> LePrevisao(Contexto& c, const QString& produto, const QString& periodo)
{
    auto rs = c.bd().consulta(L("SELECT PRODUTO, PERIODO, QTDPREVISTA, QTDAJUSTADA, FIRME FROM DEMANDAMPS") +
                              ChavePrevisao(c, produto, periodo).where());
    if (rs.eof())
        return std::nullopt;
    // The fields are taken by position, so the order of the SELECT list and that of the
    // structure's members must change together.
    return LinhaPrevisao{rs.texto(0), rs.texto(1), rs.campo(2).toDouble(), rs.campo(3).toDouble(), rs.texto(4)};
}

// Returns the number of rows changed: 0 means that the row does not exist or is already firm, and
// LePrevisao can tell which. Only the two quantities are written; DATAATUAL and CODIGOMATRICULA
// keep what the insert gave them.
int AlteraPrevisao(Contexto& c, const QString& produto, const QString& periodo, double qtdPrevista,
                   double qtdAjustada)
{
    plat::Transacao t(c.bd());
    const int n = c.bd().executa(L("UPDATE DEMANDAMPS SET QTDPREVISTA = ") + SqlDecimal(qtdPrevista, 2) +
                                 L(", QTDAJUSTADA = ") + SqlDecimal(qtdAjustada, 2) +
                                 ChavePrevisao(c, produto, periodo).e(L("FIRME = 'N'")).where());
    t.confirma();
    return n;
}

// As in AlteraPrevisao, a firm row is not touched and gives 0, the same as a missing one.
int ExcluiPrevisao(Contexto& c, const QString& produto, const QString& periodo)
{
    plat::Transacao t(c.bd());
    const int n =
        c.bd().executa(L("DELETE FROM DEMANDAMPS") + ChavePrevisao(c, produto, periodo).e(L("FIRME = 'N'")).where());
    t.confirma();
    return n;
}

// Clears the unfirmed rows of the whole company, with no limit on product or period. It opens no
// transaction itself, unlike the single-row functions, so grouping it with other work is up to the
// caller.
int ExcluiPrevisaoAFirmar(Contexto& c)
{
    CondicoesSql w;
    w.compara(L("CODIGOEMP"), L("="), c.gEmpresa).e(L("FIRME = 'N'"));
    return c.bd().executa(L("DELETE FROM DEMANDAMPS") + w.where());
}

// The join drops products that have no ENGAITCD entry, whereas SituacaoDosProdutos keeps them with
// an empty description.
QString SqlProdutosDaPrevisao()
{
    return L("SELECT DISTINCT PRODUTO AS CODIGO, AITCD_DESCRICAO AS NOME FROM DEMANDAMPS, ENGAITCD "
             "WHERE PRODUTO = AITCD_COD_ITEM ORDER BY 1");
}

// ---- Production situation ---------------------------------------------------------------------

namespace {

// The products of the production situation, handed to its balance statements once: a work table
// of this connection, made at its first query and emptied before and after each one (a failure
// too: the next query empties it first). Made and dropped at every query, it had the server write
// its catalogue and wait for the disk twice a query (up to a second on a busy machine); emptying
// a connection's own table writes nothing that waits.
class ProdutosDaSituacao {
public:
    explicit ProdutosDaSituacao(Contexto& c) : c_(c)
    {
        // The primary key admits each product once, which is why the table is filled with SELECT
        // DISTINCT.
        c_.bd().executaTemporaria(L("CREATE TEMP TABLE IF NOT EXISTS QSIT_PRODUTOS (PRODUTO CHAR(16) PRIMARY KEY)"));
        c_.bd().executaTemporaria(L("DELETE FROM QSIT_PRODUTOS"));
    }
    ~ProdutosDaSituacao()
    {
        // An exception leaving a destructor would end the program, so a database error stops here.
        try {
            c_.bd().executaTemporaria(L("DELETE FROM QSIT_PRODUTOS"));
        } catch (const plat::Erro&) {
            // A failed transaction refuses it until rolled back; the next query empties it first.
        }
    }
    // A copy would empty the shared table on its own destruction while the first object still
    // needed the rows.
    ProdutosDaSituacao(const ProdutosDaSituacao&) = delete;
    ProdutosDaSituacao& operator=(const ProdutosDaSituacao&) = delete;

private:
    Contexto& c_;
};

} // namespace

QVector<SituacaoProduto> SituacaoDosProdutos(Contexto& c, const FiltroSituacao& f)
{
    const CondicoesSql w =
        CondicoesFaixa(c, QString(), f.produtoInicial, f.produtoFinal, f.dataInicial, f.dataFinal, f.firme, f.aFirmar);
    QVector<SituacaoProduto> r;
    // Maps a trimmed product code to its index in r. An index stays valid while r grows; a pointer
    // to an element might not.
    QHash<QString, qsizetype> posicao;
    // Has to live until the function returns, because the balance statements below read the table;
    // its destructor empties it on each way out.
    ProdutosDaSituacao produtos(c);
    // With no product in the range the result is empty and no balance statement is run.
    if (c.bd().executaTemporaria(L("INSERT INTO QSIT_PRODUTOS SELECT DISTINCT PRODUTO FROM DEMANDAMPS") + w.where()) == 0)
        return r;
    // The column prefix is needed here because the statement joins two tables. Grouping by product
    // alone gives one row a product, so the description has to go through MAX.
    for (auto rs = c.bd().consulta(L("SELECT DEMANDAMPS.PRODUTO, SUM(DEMANDAMPS.") +
                                   (f.ajustada ? L("QTDAJUSTADA") : L("QTDPREVISTA")) + L(") AS QUANTIDADE,"
                                   " MAX(ENGAITCD.AITCD_DESCRICAO) FROM DEMANDAMPS LEFT JOIN ENGAITCD ON"
                                   " ENGAITCD.AITCD_COD_ITEM = DEMANDAMPS.PRODUTO") +
                                   CondicoesFaixa(c, L("DEMANDAMPS."), f.produtoInicial, f.produtoFinal, f.dataInicial,
                                                  f.dataFinal, f.firme, f.aFirmar)
                                       .where() +
                                   L(" GROUP BY DEMANDAMPS.PRODUTO ORDER BY DEMANDAMPS.PRODUTO"));
         !rs.eof(); rs.proximo()) {
        SituacaoProduto p;
        // Trimmed here and again in soma: the blanks that fill a CHAR column would otherwise keep
        // the codes from matching.
        p.produto = rs.texto(0).trimmed();
        p.previsao = rs.campo(1).isNull() ? 0 : ConverteNumero(c, rs.campo(1));
        p.descricao = SemBrancosFim(rs.texto(2));
        // Must come before the append: the size is then the index that this product is about to
        // take, 0 for the first.
        posicao.insert(p.produto, r.size());
        r.append(p);
    }
    const QString itens = L("SELECT PRODUTO FROM QSIT_PRODUTOS");
    // Adds instead of assigning, so a statement may return several rows for one product: 30 and
    // then 12 add 42 to the field. Null amounts and products outside the result are skipped.
    const auto soma = [&](const QString& sql, double SituacaoProduto::*campo) {
        for (auto rs = c.bd().consulta(sql); !rs.eof(); rs.proximo())
            if (const auto i = posicao.find(rs.texto(0).trimmed()); i != posicao.end() && !rs.campo(1).isNull())
                r[*i].*campo += ConverteNumero(c, rs.campo(1));
    };
    using ModEspMPS::SaldoPeriodo;
    // The stock is the one balance taken without the date range; the filter only chooses which of
    // the two stock codes is passed.
    soma(ModEspMPS::SqlSaldosEstoque(c, f.estoqueMRP ? L("DM") : L("DC"), itens), &SituacaoProduto::disponivel);
    // Pairs each kind of period balance with the field that receives it. A further balance needs
    // only a line here and a field in SituacaoProduto.
    const std::pair<SaldoPeriodo, double SituacaoProduto::*> periodo[] = {
        {SaldoPeriodo::Vendas, &SituacaoProduto::vendasFirmes},
        {SaldoPeriodo::Vendida, &SituacaoProduto::vendasRealizadas},
        {SaldoPeriodo::Produzida, &SituacaoProduto::producaoRealizada},
        {SaldoPeriodo::Producao, &SituacaoProduto::producaoRealizar},
        {SaldoPeriodo::Necessidade, &SituacaoProduto::planejadas},
        {SaldoPeriodo::Recebida, &SituacaoProduto::comprasRealizadas},
        {SaldoPeriodo::Compras, &SituacaoProduto::comprasRealizar},
    };
    // Runs one statement for each pair, seven in all, over the same products and delivery range.
    for (const auto& [tipo, campo] : periodo)
        soma(ModEspMPS::SqlSaldosPeriodo(c, tipo, itens, f.dataInicial, f.dataFinal), campo);
    return r;
}

} // namespace qor::previsao
