/*
 * Explodes a product's structure into depth-first rows and sets their summed quantities beside the
 * event sums of one delivery. ComparaEstrutura drives it: ArvoreEstrutura names the structures it
 * lacks, GeracaoOP::LeEstruturas supplies them, and this repeats until nothing is pending. One
 * further statement then reads types, descriptions and events, which are joined to the rows by
 * item and revision without trailing blanks. The other functions check the filters and build the
 * pick lists for the same delivery key.
 */
#include "mps/posicao/ComparacaoEstrutura.h"

#include "common/base/Dialeto.h"
#include "common/base/Numeros.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "mps/producao/LeituraEstrutura.h"
#include "platform/Db.h"
#include "platform/ErroContexto.h"

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace qor::posicao {

using GeracaoOP::ChaveItem;
using GeracaoOP::ComponenteEstrutura;

namespace {

QString L(const char* t) { return QString::fromUtf8(t); }

// The error box's context of a failed read of the delivery's event sums (read together with the
// procedences and descriptions).
const QString kErroEventos = u"Erro obtendo quantidade nos Eventos do MSV"_s;

double Arredonda(double v, int casas)
{
    const double f = std::pow(10.0, casas);
    return std::round(v * f) / f;
}

// Trailing blanks go so that codes coming from the structure and from the event table give the
// same key. The bar keeps the two parts apart: "AB" with "1" and "A" with "B1" would otherwise
// collide.
QString Chave(const QString& item, const QString& revisao) { return SemBrancosFim(item) + L("|") + SemBrancosFim(revisao); }

// The delivery's events: company, unit, application, product revision and contractual date.
QString CondicoesEntrega(const Contexto& c, const EntregaComparada& e)
{
    return L(" WHERE AEVEN_EMPRESA = ") + SqlTexto(c.gEmpresa) + L(" AND AEVEN_UNIDADE = ") + SqlTexto(c.gUnidade) +
           L(" AND AEVEN_APLICACAO = ") + SqlTexto(e.aplicacao, 15) + L(" AND AEVEN_PRODUTO = ") + SqlTexto(e.produto, 16) +
           L(" AND AEVEN_REV_PRODUTO = ") + SqlTexto(e.revisao, 2) + L(" AND AEVEN_DAT_ENT_P = ") + SqlTexto(e.data);
}

// Begins with a blank and no WHERE: the callers write that word themselves and append their own
// application and date conditions, or close a subselect after it.
QString CondicoesMSV(const Contexto& c, const EntregaComparada& e)
{
    return L(" AMSET_EMPRESA = ") + SqlTexto(c.gEmpresa) + L(" AND AMSET_UNIDADE = ") + SqlTexto(c.gUnidade) +
           L(" AND AMSET_PRODUTO = ") + SqlTexto(e.produto, 16) + L(" AND AMSET_REV = ") + SqlTexto(e.revisao, 2);
}

} // namespace

// For example, 2.5 of the parent at 0.33333 each is 0.833325, kept as 0.8333 on level 1. A child
// of that row at 0.5 each is computed from 0.8333, giving 0.41665, and is kept as 0.417 on level
// 2.
double QuantidadeCalculada(double pai, double porUnidade, int nivel)
{
    return Arredonda(pai * porUnidade, nivel <= 1 ? 4 : 3);
}

// The first monta() runs with nothing read, so it yields the product's row alone and makes the
// product the first pending key. With a blank product code nothing becomes pending and terminou()
// is true at once.
ArvoreEstrutura::ArvoreEstrutura(const ChaveItem& produto, const QString& procedencia, double quantidade)
{
    produto_.item = produto.item;
    produto_.revisao = produto.revisao;
    produto_.procedencia = procedencia;
    produto_.calculada = Arredonda(quantidade, 4);
    monta();
}

// Takes the answer to the last pendentes(), fills the gaps and rebuilds the rows. The pending keys
// must be settled before monta(), which clears that list.
void ArvoreEstrutura::recebe(const GeracaoOP::Estruturas& estruturas)
{
    for (auto i = estruturas.cbegin(); i != estruturas.cend(); ++i) {
        QVector<ComponenteEstrutura> v = i.value();
        // In the structure's order (the reader gives them by code).
        std::stable_sort(v.begin(), v.end(), [](const ComponenteEstrutura& a, const ComponenteEstrutura& b) {
            // Sequences are compared as trimmed text; the stable sort leaves components of equal
            // sequence in the order the reader gave them.
            return a.sequencia.trimmed() < b.sequencia.trimmed();
        });
        estruturas_.insert(i.key(), v);
    }
    // The empty entry is what ends the caller's loop: a key left out of estruturas_ would become
    // pending again at the next monta() and be asked for without end.
    for (const ChaveItem& k : std::as_const(pendentes_))
        if (!estruturas_.contains(k))
            estruturas_.insert(k, {}); // asked and not given: no structure
    monta();
}

// Rows are rebuilt from the product each time rather than patched, because newly read components
// belong in the middle of the depth-first list. This reads nothing again, since estruturas_
// survives between calls.
void ArvoreEstrutura::monta()
{
    linhas_.clear();
    pendentes_.clear();
    pedidas_.clear();
    QVector<ChaveItem> caminho;
    desce(produto_, caminho);
}

// Appends the row, then recurses into its components with caminho holding the keys of its
// ancestors. The row passed in must not be an element of linhas_, because the append can
// reallocate that vector while the row is still in use; the callers pass produto_ or a local row.
void ArvoreEstrutura::desce(const LinhaExplosao& l, QVector<ChaveItem>& caminho)
{
    // Appended before any check, so a row that is not expanded still appears, only without
    // children.
    linhas_ << l;
    const ChaveItem k{l.item, l.revisao};
    const QString codigo = SemBrancosFim(l.item);
    // The product is expanded once, at the top; a row of its code never again, nor one whose
    // item revision is already on the path.
    if (codigo.isEmpty() || (l.nivel > 0 && codigo == SemBrancosFim(produto_.item)) || caminho.contains(k))
        return;
    const auto e = estruturas_.constFind(k);
    if (e == estruturas_.cend()) {
        // An item revision used on several branches is met several times in one pass; pedidas_
        // lets it into the pending list once. Its children are missing from the rows until a later
        // pass.
        if (!pedidas_.contains(k)) {
            pedidas_.insert(k);
            pendentes_ << k;
        }
        return;
    }
    caminho << k;
    for (const ComponenteEstrutura& comp : *e) {
        LinhaExplosao filho;
        filho.item = comp.item;
        filho.revisao = comp.revisao;
        filho.procedencia = comp.procedencia;
        filho.porUnidade = comp.quantidade;
        filho.nivel = l.nivel + 1;
        filho.calculada = QuantidadeCalculada(l.calculada, comp.quantidade, filho.nivel);
        desce(filho, caminho);
    }
    // Only ancestors may stay on the path. Without this removal a component used again on a
    // sibling branch would pass for a cycle and lose its children there.
    caminho.removeLast();
}

bool Comparada(const QString& procedencia, const QHash<QString, QString>& tipos, bool fabricados)
{
    const QString p = procedencia.trimmed();
    if (p.isEmpty())
        return false;
    // A code missing from the map gives an empty type, which is neither 'X' nor 'F', so such a row
    // is compared in both modes.
    const QString tipo = tipos.value(p);
    if (tipo == L("X"))
        return false;
    return fabricados || tipo != L("F");
}

// The index maps each key to its position in the result, so the first occurrence fixes the place
// and the later ones only add to it: 1.25 on one branch and 0.417 on another give 1.667. Each row
// is tested by its own procedence, and the product's level 0 row takes part like the others when
// it qualifies.
QVector<LinhaComparacao> SomaComparadas(const QVector<LinhaExplosao>& linhas, const QHash<QString, QString>& tipos,
                                        bool fabricados)
{
    QVector<LinhaComparacao> r;
    QHash<QString, int> indice;
    for (const LinhaExplosao& l : linhas) {
        if (!Comparada(l.procedencia, tipos, fabricados))
            continue;
        const QString k = Chave(l.item, l.revisao);
        auto i = indice.constFind(k);
        if (i == indice.cend()) {
            i = indice.insert(k, int(r.size()));
            r << LinhaComparacao{l.item, l.revisao, l.procedencia, {}, 0, {}};
        }
        // Rounding after each addition keeps binary residues from building up into a false
        // difference against the event sums.
        r[*i].estrutura = Arredonda(r[*i].estrutura + l.calculada, 4);
    }
    return r;
}

DadosComparacao LeDadosComparacao(Contexto& c, const EntregaComparada& e, const QStringList& procedencias,
                                  const QStringList& itens)
{
    // One branch per kind of row (K): T a procedence's type, D an item's description, E a
    // component's event sums.
    QStringList ramos;
    QStringList codigos;
    for (const QString& p : procedencias)
        if (!p.trimmed().isEmpty() && !codigos.contains(p.trimmed()))
            codigos << p.trimmed();
    if (!codigos.isEmpty()) {
        CondicoesSql w;
        w.em(L("APROC_CODIGO"), codigos);
        ramos << L("SELECT 'T' AS K, APROC_CODIGO AS CODIGO, ' ' AS REV, APROC_TIPO AS TEXTO, 0 AS TODOS, 0 AS FIRMES"
                   " FROM GRLAPROC") + w.where();
    }
    // Codes are padded to 16 characters before the duplicate test, so a component found on ten
    // branches is asked for once.
    QStringList chaves;
    for (const QString& i : itens)
        if (!i.trimmed().isEmpty() && !chaves.contains(Pad(SemBrancosFim(i), 16)))
            chaves << Pad(SemBrancosFim(i), 16);
    if (!chaves.isEmpty()) {
        CondicoesSql w;
        w.em(L("AITCD_COD_ITEM"), chaves);
        ramos << L("SELECT 'D', AITCD_COD_ITEM, ' ', AITCD_DESCRICAO, 0, 0 FROM ENGAITCD") + w.where();
    }
    // This branch is added unconditionally, so the joined statement is never empty; LeSomasEventos
    // relies on it when it passes two empty lists. The first branch present names the columns, and
    // only the 'T' branch has aliases, which is why the fields below are read by position.
    ramos << L("SELECT 'E', AEVEN_COD_ITEM, AEVEN_REVISAO_ITEM, ' ', SUM(AEVEN_QTD_BRUTA),"
               " SUM(CASE WHEN AEVEN_TIPO_EVENTO = 'F' THEN AEVEN_QTD_BRUTA ELSE 0 END) FROM PLNAEVEN") +
                 CondicoesEntrega(c, e) + L(" GROUP BY AEVEN_COD_ITEM, AEVEN_REVISAO_ITEM");
    DadosComparacao r;
    plat::ComContexto(kErroEventos, [&] {
        for (auto rs = c.bd().consulta(ramos.join(L(" UNION ALL "))); !rs.eof(); rs.proximo()) {
            const QString k = rs.texto(0).trimmed();
            if (k == L("T"))
                r.tipos.insert(rs.texto(1).trimmed(), rs.texto(3).trimmed());
            else if (k == L("D"))
                r.descricoes.insert(SemBrancosFim(rs.texto(1)), SemBrancosFim(rs.texto(3)));
            else
                r.eventos.insert(Chave(rs.texto(1), rs.texto(2)), {Arredonda(ConverteNumero(c, rs.campo(4)), 4),
                                                                   Arredonda(ConverteNumero(c, rs.campo(5)), 4)});
        }
    });
    return r;
}

QHash<QString, SomaEventos> LeSomasEventos(Contexto& c, const EntregaComparada& e)
{
    return LeDadosComparacao(c, e, {}, {}).eventos;
}

SomaEventos LeSomaEventos(Contexto& c, const EntregaComparada& e, const QString& item, const QString& revisao)
{
    SomaEventos s;
    // The text must end inside the WHERE clause, because the second read appends the firm event
    // condition to it.
    const QString base = L("SELECT SUM(AEVEN_QTD_BRUTA) AS QTD FROM PLNAEVEN") + CondicoesEntrega(c, e) +
                         L(" AND AEVEN_COD_ITEM = ") + SqlTexto(item, 16) + L(" AND AEVEN_REVISAO_ITEM = ") +
                         SqlTexto(revisao, 2);
    plat::ComContexto(kErroEventos, [&] {
        if (auto rs = c.bd().consulta(base); !rs.eof())
            s.todos = Arredonda(ConverteNumero(c, rs.campo(0)), 4);
        if (auto rs = c.bd().consulta(base + L(" AND AEVEN_TIPO_EVENTO = 'F'")); !rs.eof())
            s.firmes = Arredonda(ConverteNumero(c, rs.campo(0)), 4);
    });
    return s;
}

ResultadoComparacao ComparaEstrutura(Contexto& c, const EntregaComparada& e, const QString& procedencia,
                                     double quantidade, bool fabricados)
{
    ResultadoComparacao r;
    ArvoreEstrutura arvore({e.produto, e.revisao}, procedencia, quantidade);
    // Each pass reads all pending keys together, so the number of passes follows the depth and not
    // the number of items. For a product with component A, which has component B, the passes ask
    // for the product, A and B, the last one finding B without structure; with the combined read
    // below, comandos ends at 4.
    while (!arvore.terminou()) {
        arvore.recebe(GeracaoOP::LeEstruturas(c, arvore.pendentes()));
        ++r.comandos;
    }
    r.explosao = arvore.linhas();
    QStringList procedencias, codigos;
    for (const LinhaExplosao& l : r.explosao) {
        procedencias << l.procedencia;
        codigos << l.item;
    }
    // The procedence types, the descriptions of every row and the delivery's event sums at once.
    DadosComparacao dados = LeDadosComparacao(c, e, procedencias, codigos);
    ++r.comandos;
    r.descricoes = std::move(dados.descricoes);
    r.comparacao = SomaComparadas(r.explosao, dados.tipos, fabricados);
    for (LinhaComparacao& l : r.comparacao) {
        // A component without events gets zero sums, so its difference is its whole structure
        // quantity. Events of items that are not among the compared rows get no line.
        l.eventos = dados.eventos.value(Chave(l.item, l.revisao));
        l.descricao = r.descricoes.value(SemBrancosFim(l.item));
    }
    return r;
}

std::optional<double> QuantidadeEntrega(Contexto& c, const EntregaComparada& e)
{
    auto rs = c.bd().consulta(L("SELECT AMSET_QTD_ENC FROM VNDAMSET WHERE") + CondicoesMSV(c, e) + L(" AND AMSET_APLICACAO = ") +
                              SqlTexto(e.aplicacao, 15) + L(" AND AMSET_ENTRE_CONT = ") + SqlTexto(e.data) +
                              L(" ORDER BY AMSET_PRIORIDADE DESC"));
    // No value is kept apart from a delivery whose quantity is 0, so callers must test for
    // presence, not for zero.
    if (rs.eof())
        return std::nullopt;
    return ConverteNumero(c, rs.campo(0));
}

bool AplicacaoTemEntregas(Contexto& c, const EntregaComparada& e)
{
    auto rs = c.bd().consulta(L("SELECT AMSET_APLICACAO FROM VNDAMSET WHERE") + CondicoesMSV(c, e) +
                              L(" AND AMSET_APLICACAO = ") + SqlTexto(e.aplicacao, 15));
    return !rs.eof();
}

QString SqlAplicacoesEntrega(const Contexto& c, const EntregaComparada& e)
{
    // EXISTS lists an application once, however many deliveries it has.
    return L("SELECT AAPLC_CODIGO AS CODIGO, AAPLC_DESCRICAO AS NOME FROM GRLAAPLC WHERE EXISTS (SELECT 1 FROM VNDAMSET WHERE") +
           CondicoesMSV(c, e) + L(" AND AMSET_APLICACAO = AAPLC_CODIGO) ORDER BY 1");
}

QString SqlDatasEntrega(const Contexto& c, const EntregaComparada& e)
{
    const QString sub = FuncaoSubstr(c), mais = OperadorConcat(c);
    const auto parte = [&](const char* inicio, const char* tamanho) {
        return sub + L("(AMSET_ENTRE_CONT,") + L(inicio) + L(",") + L(tamanho) + L(")");
    };
    // Puts the stored "20240315" together as 15/03/2024. The raw date is selected as well because
    // a DISTINCT query can sort only by selected columns, and sorting the displayed text would
    // order by day first.
    return L("SELECT DISTINCT ") + parte("7", "2") + mais + L("'/'") + mais + parte("5", "2") + mais + L("'/'") + mais +
           parte("1", "4") + L(" AS CODIGO, ' ' AS NOME, AMSET_ENTRE_CONT FROM VNDAMSET WHERE") + CondicoesMSV(c, e) +
           L(" AND AMSET_APLICACAO = ") + SqlTexto(e.aplicacao, 15) + L(" ORDER BY AMSET_ENTRE_CONT DESC");
}

} // namespace qor::posicao
