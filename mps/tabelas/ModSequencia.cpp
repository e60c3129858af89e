/*
 * Keeps the numbered order of products on each subcentre in CPRASQPR: finds a row by number,
 * product or neighbouring key, adds and removes single rows, and fills a subcentre in bulk.
 * Single-row lookups share one column list and one reader, so they return keys at full width. The
 * bulk load takes its products from SqlProdutosACarregar, then gives each one the next number and
 * its released revision. Numbers are stored as three digits with leading zeros, and both the text
 * ordering and the MAX used here depend on that.
 */
#include "mps/tabelas/ModSequencia.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "platform/Db.h"
#include "platform/Erro.h"

#include <QRegularExpression>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace qor::sequencia {

namespace {

// Columns are read by name, so their order in the query does not matter. The three key parts are
// padded to full width so that a row returned here can serve as the key for Vizinha.
Linha LeLinha(const plat::Registros& rs)
{
    return {Pad(rs.texto(u"ASQPR_SUBCENTRO"_s), kLargSubcentro),
            Pad(rs.texto(u"ASQPR_COD_ITEM"_s), kLargProduto),
            Pad(rs.texto(u"ASQPR_REV_ITEM"_s), kLargRevisao), rs.texto(u"ASQPR_SEQUENCIA"_s)};
}

// Takes the first row and ignores the rest, so a query that can match several rows must bring its
// own ORDER BY.
std::optional<Linha> Primeira(Contexto& c, const QString& sql)
{
    auto rs = c.bd().consulta(sql);
    if (rs.eof())
        return std::nullopt;
    return LeLinha(rs);
}

// Must keep the four columns LeLinha reads; callers append their WHERE directly after the table
// name.
const QString kColunas = u"SELECT ASQPR_SUBCENTRO, ASQPR_COD_ITEM, ASQPR_REV_ITEM, ASQPR_SEQUENCIA FROM CPRASQPR"_s;

} // namespace

std::optional<QString> NumeroSequencia(const QString& texto)
{
    const QString t = texto.trimmed();
    static const QRegularExpression digitos(u"^[0-9]{1,3}$"_s);
    // The length is limited as well as the characters: "0012" is refused although its value is 12,
    // as are "-1" and "1.5".
    if (!digitos.match(t).hasMatch())
        return std::nullopt;
    const int n = t.toInt();
    // "0", "00" and "000" pass the pattern and are refused here.
    if (n < 1 || n > 999)
        return std::nullopt;
    return QString::number(n).rightJustified(3, QLatin1Char('0'));
}

std::optional<Produto> BuscaProduto(Contexto& c, const QString& subcentro, const QString& produto)
{
    {
        // First case: the product is already sequenced on the subcentre. No routing is asked for,
        // so it is still found when its released revision no longer has an operation there. The
        // revision returned is the one released now, not the one stored in the sequence row.
        auto rs = c.bd().consulta(
            u"SELECT ASQPR_COD_ITEM, AITCD_DESCRICAO, AITDT_RV_LIB, ASQPR_SEQUENCIA FROM CPRASQPR, ENGAITDT, ENGAITCD "
                           "WHERE ASQPR_SUBCENTRO = "_s +
            SqlTexto(subcentro, kLargSubcentro) + u" AND ASQPR_COD_ITEM = "_s + SqlTexto(produto, kLargProduto) +
            u" AND AITCD_COD_ITEM = ASQPR_COD_ITEM AND AITDT_EMPRESA = "_s + SqlTexto(c.gEmpresa) +
            u" AND AITDT_UNIDADE = "_s + SqlTexto(c.gUnidade) +
            u" AND AITDT_COD_ITEM = AITCD_COD_ITEM"_s);
        if (!rs.eof())
            return Produto{SemBrancosFim(rs.texto(1)), Pad(rs.texto(2), kLargRevisao), rs.texto(3)};
    }
    // Second case: not sequenced, so the released revision itself must have an operation on the
    // subcentre. An operation on another revision does not count, and the empty sequence in the
    // result tells the caller which case applied.
    auto rs = c.bd().consulta(
        u"SELECT AITCD_DESCRICAO, AITDT_RV_LIB FROM ENGAITDT, ENGAITCD WHERE AITDT_EMPRESA = "_s +
        SqlTexto(c.gEmpresa) + u" AND AITDT_UNIDADE = "_s + SqlTexto(c.gUnidade) +
        u" AND AITDT_COD_ITEM = "_s + SqlTexto(produto, kLargProduto) +
        u" AND AITCD_COD_ITEM = AITDT_COD_ITEM AND EXISTS (SELECT 1 FROM ENGAFOSC WHERE AFOSC_COD_ITEM = "
                       "AITDT_COD_ITEM AND AFOSC_REV_ITEM = AITDT_RV_LIB AND AFOSC_SUBCENTRO = "_s +
        SqlTexto(subcentro, kLargSubcentro) + u")"_s);
    if (rs.eof())
        return std::nullopt;
    return Produto{SemBrancosFim(rs.texto(0)), Pad(rs.texto(1), kLargRevisao), QString()};
}

std::optional<Linha> PorNumero(Contexto& c, const QString& subcentro, const QString& sequencia)
{
    return Primeira(c, kColunas + u" WHERE ASQPR_SUBCENTRO = "_s + SqlTexto(subcentro, kLargSubcentro) +
                           u" AND ASQPR_SEQUENCIA = "_s + SqlTexto(sequencia, 3));
}

// The revision is left out of the search, so a product sequenced under an earlier revision is
// still found.
std::optional<Linha> PorProduto(Contexto& c, const QString& subcentro, const QString& produto)
{
    return Primeira(c, kColunas + u" WHERE ASQPR_SUBCENTRO = "_s + SqlTexto(subcentro, kLargSubcentro) +
                           u" AND ASQPR_COD_ITEM = "_s + SqlTexto(produto, kLargProduto));
}

std::optional<Linha> Vizinha(Contexto& c, const Linha& k, bool proxima)
{
    // The key subcentre, product, revision compared column by column (the same order as the
    // joined fixed-width texts, on every engine).
    const QString op = proxima ? u">"_s : u"<"_s;
    const QString s = SqlTexto(k.subcentro, kLargSubcentro);
    const QString p = SqlTexto(k.produto, kLargProduto);
    const QString r = SqlTexto(k.revisao, kLargRevisao);
    // A later column decides only when the earlier ones are equal. Going forward from subcentre
    // S1, product P1, revision 02, this accepts S1/P1/03, S1/P2/01 and S2/A1/01, but not S1/P1/01.
    const QString onde = u" WHERE (ASQPR_SUBCENTRO "_s + op + s + u" OR (ASQPR_SUBCENTRO = "_s + s +
                         u" AND (ASQPR_COD_ITEM "_s + op + p + u" OR (ASQPR_COD_ITEM = "_s + p +
                         u" AND ASQPR_REV_ITEM "_s + op + r + u"))))"_s;
    // All three columns change direction together, which makes the first row the nearest
    // neighbour.
    const QString ordem = proxima ? u" ORDER BY ASQPR_SUBCENTRO, ASQPR_COD_ITEM, ASQPR_REV_ITEM"_s
                                  : u" ORDER BY ASQPR_SUBCENTRO DESC, ASQPR_COD_ITEM DESC, ASQPR_REV_ITEM DESC"_s;
    return Primeira(c, kColunas + onde + ordem);
}

Resultado Inclui(Contexto& c, const Linha& l)
{
    plat::Transacao t(c.bd());
    // Either clash refuses the row: the number held by another product, or the product holding
    // another number.
    if (PorNumero(c, l.subcentro, l.sequencia) || PorProduto(c, l.subcentro, l.produto))
        return Resultado::Existente;
    try {
        c.bd().executa(u"INSERT INTO CPRASQPR (ASQPR_SUBCENTRO, ASQPR_COD_ITEM, ASQPR_REV_ITEM, ASQPR_SEQUENCIA) "
                                      "VALUES ("_s +
                       SqlTexto(l.subcentro, kLargSubcentro) + u", "_s + SqlTexto(l.produto, kLargProduto) +
                       u", "_s + SqlTexto(l.revisao, kLargRevisao) + u", "_s +
                       SqlTexto(l.sequencia, 3) + u")"_s);
    } catch (const plat::Erro& e) {
        // Covers a row inserted by another user after the check; leaving without confirma undoes
        // the transaction.
        if (e.numero() == plat::ErroChaveDuplicada)
            return Resultado::Existente;
        throw;
    }
    t.confirma();
    return Resultado::Gravado;
}

// Product and number must both match, so a row that has been given another number since it was
// read is not deleted.
void Exclui(Contexto& c, const QString& subcentro, const QString& produto, const QString& sequencia)
{
    plat::Transacao t(c.bd());
    c.bd().executa(u"DELETE FROM CPRASQPR WHERE ASQPR_SUBCENTRO = "_s + SqlTexto(subcentro, kLargSubcentro) +
                   u" AND ASQPR_COD_ITEM = "_s + SqlTexto(produto, kLargProduto) +
                   u" AND ASQPR_SEQUENCIA = "_s + SqlTexto(sequencia, 3));
    t.confirma();
}

QList<LinhaGrade> SequenciaDoSubcentro(Contexto& c, const QString& subcentro)
{
    // Ordering by the text gives numeric order thanks to the leading zeros: "009" comes before
    // "010". Products without a row in ENGAITCD are left out by the join.
    auto rs = c.bd().consulta(
        u"SELECT ASQPR_SUBCENTRO, ASQPR_SEQUENCIA AS SEQUENCIA, ASQPR_COD_ITEM AS PRODUTO, ASQPR_REV_ITEM AS REVISAO, "
                       "AITCD_DESCRICAO AS DESCRICAO FROM CPRASQPR, ENGAITCD WHERE ASQPR_SUBCENTRO = "_s +
        SqlTexto(subcentro, kLargSubcentro) + u" AND ASQPR_COD_ITEM = AITCD_COD_ITEM ORDER BY ASQPR_SEQUENCIA"_s);
    QList<LinhaGrade> r;
    for (; !rs.eof(); rs.proximo())
        r.append({rs.texto(1), SemBrancosFim(rs.texto(2)), SemBrancosFim(rs.texto(4)), rs.texto(3)});
    return r;
}

// ---- Bulk load -----------------------------------------------------------------------------

QString SqlProdutosACarregar(Contexto& c, const Carga& k)
{
    const QString sbct = SqlTexto(k.subcentro, kLargSubcentro);
    if (k.daProducao) {
        CondicoesSql w;
        // An item may have many orders and an order many operations on the subcentre; EXISTS and
        // DISTINCT reduce them to one line per item.
        w.compara(u"AOPSF_EMPRESA"_s, u"="_s, c.gEmpresa)
            .compara(u"AOPSF_UNIDADE"_s, u"="_s, c.gUnidade)
            .compara(u"AOPSF_COD_ITEM"_s, u">="_s, k.produtoInicial)
            .compara(u"AOPSF_COD_ITEM"_s, u"<="_s, k.produtoFinal)
            .e(u"EXISTS (SELECT 1 FROM CPRAOPFO WHERE AOPFO_EMPRESA = AOPSF_EMPRESA AND AOPFO_UNIDADE = "
                              "AOPSF_UNIDADE AND AOPFO_NUM_OP = AOPSF_NUM_OP AND AOPFO_SUBCENTRO = "_s +
               sbct + u")"_s)
            .e(u"NOT EXISTS (SELECT 1 FROM CPRASQPR WHERE ASQPR_SUBCENTRO = "_s + sbct +
               u" AND ASQPR_COD_ITEM = AOPSF_COD_ITEM)"_s);
        // Both columns must hold the zero date, so an order with either one filled is left out.
        if (!k.encerradas)
            w.e(u"AOPSF_DATA_TER = '00000000'"_s).e(u"AOPSF_DATA_ENC = '00000000'"_s);
        return u"SELECT DISTINCT AOPSF_COD_ITEM AS CODIGO FROM CPRAOPSF"_s + w.where() +
               u" ORDER BY AOPSF_COD_ITEM"_s;
    }
    // Routings are matched on any revision and without company or unit, so the list can include an
    // item the company does not have; CarregaSequencia stops when it reaches one.
    CondicoesSql w;
    w.compara(u"AFOSC_COD_ITEM"_s, u">="_s, k.produtoInicial)
        .compara(u"AFOSC_COD_ITEM"_s, u"<="_s, k.produtoFinal)
        .e(u"AFOSC_SUBCENTRO = "_s + sbct)
        .e(u"NOT EXISTS (SELECT 1 FROM CPRASQPR WHERE ASQPR_SUBCENTRO = "_s + sbct +
           u" AND ASQPR_COD_ITEM = AFOSC_COD_ITEM)"_s);
    return u"SELECT DISTINCT AFOSC_COD_ITEM AS CODIGO FROM ENGAFOSC"_s + w.where() +
           u" ORDER BY AFOSC_COD_ITEM"_s;
}

ResultadoCarga CarregaSequencia(Contexto& c, const Carga& k)
{
    ResultadoCarga r;
    const QString sbct = SqlTexto(k.subcentro, kLargSubcentro);
    // With "Substitui" the delete and the whole load are one unit of work.
    std::unique_ptr<plat::Transacao> tudo;
    // Without substitui this pointer stays null, and each product is later committed on its own.
    if (k.substitui) {
        tudo = std::make_unique<plat::Transacao>(c.bd());
        c.bd().executa(u"DELETE FROM CPRASQPR WHERE ASQPR_SUBCENTRO = "_s + sbct);
    }
    // The list is read whole before the first insert.
    QStringList produtos;
    {
        // Must run after the delete above: the query skips products already sequenced, so with
        // substitui the old ones would otherwise be missing from the new sequence.
        auto rs = c.bd().consulta(SqlProdutosACarregar(c, k));
        for (; !rs.eof(); rs.proximo())
            produtos << Pad(rs.texto(0), kLargProduto);
    }
    if (produtos.isEmpty()) {
        r.vazia = true;
        r.mensagem = kMsgNadaACarregar;
        if (tudo)
            tudo->confirma(); // replaced by nothing: what the user asked for
        return r;
    }
    for (const QString& produto : produtos) {
        int numero = 1;
        {
            // On a subcentre without rows MAX returns a null, and numbering starts at 1. Gaps are
            // not filled: with 001 and 005 stored, the next is 006.
            auto rs = c.bd().consulta(u"SELECT MAX(ASQPR_SEQUENCIA) FROM CPRASQPR WHERE ASQPR_SUBCENTRO = "_s + sbct);
            if (!rs.eof() && !rs.campo(0).isNull() && !rs.texto(0).trimmed().isEmpty()) {
                const int maior = rs.texto(0).trimmed().toInt();
                // If the highest is 997 and three products wait, two get 998 and 999 and the third
                // ends the load here with the message.
                if (maior >= 999) {
                    r.mensagem = kMsgSemNumero;
                    break;
                }
                numero = maior + 1;
            }
        }
        QString revisao;
        {
            auto rs = c.bd().consulta(u"SELECT AITDT_RV_LIB FROM ENGAITDT WHERE AITDT_EMPRESA = "_s +
                                      SqlTexto(c.gEmpresa) + u" AND AITDT_UNIDADE = "_s + SqlTexto(c.gUnidade) +
                                      u" AND AITDT_COD_ITEM = "_s + SqlTexto(produto));
            // The break leaves the product loop, so the products after this one are not tried
            // either.
            if (rs.eof()) {
                r.mensagem = u"Item: "_s + SemBrancosFim(produto) +
                             u" não existe no cadastro de itens da empresa/unidade."_s;
                break;
            }
            revisao = rs.texto(0);
        }
        const QString insere = u"INSERT INTO CPRASQPR (ASQPR_SUBCENTRO, ASQPR_COD_ITEM, ASQPR_REV_ITEM, "
                                              "ASQPR_SEQUENCIA) VALUES ("_s +
                               sbct + u", "_s + SqlTexto(produto) + u", "_s +
                               SqlTexto(revisao, kLargRevisao) + u", "_s +
                               SqlTexto(QString::number(numero).rightJustified(3, QLatin1Char('0'))) + u")"_s;
        // With substitui no error is caught here: a lock or a duplicate key leaves the function
        // and undoes the delete too.
        if (tudo) {
            c.bd().executa(insere);
        } else {
            try {
                plat::Transacao t(c.bd());
                c.bd().executa(insere);
                t.confirma();
            } catch (const plat::Erro& e) {
                // Held by another user: this product is not written, the load goes on.
                if (e.numero() != plat::ErroRegistroBloqueado && e.numero() != plat::ErroChaveDuplicada)
                    throw;
                // The number is not used up, since the next product reads the highest number
                // again.
                ++r.bloqueados;
                continue;
            }
        }
        ++r.incluidos;
    }
    if (tudo) {
        // A message means the loop stopped early. Returning without confirma discards the delete
        // and the inserts, so the count must go back to zero to match what is stored.
        if (!r.mensagem.isEmpty()) {
            r.incluidos = 0; // rolled back: the old sequence stays whole
            return r;
        }
        tudo->confirma();
    }
    return r;
}

} // namespace qor::sequencia
