/*
 * Turns the demand of starting product revisions into the demand of the items their structures
 * reach, then into rows with balances read from the database. The explosion works in memory on
 * structures fed to it in rounds: ask for the pending revisions, hand them over, repeat until none
 * is pending, and only then take the items. The result is filtered by procedence type and sorted
 * by code, and balances are read in at most two batches as rows are handed out. Item codes are
 * compared without trailing blanks, so padded and unpadded texts of one code meet in the same
 * entry. The remaining functions build or run the statements that choose the starting products,
 * check a product and its revision, and fill pick lists.
 */
#include "mps/demanda/DemandaAnalitica.h"

#include "common/base/Numeros.h"
#include "common/base/Dialeto.h"
#include "common/base/Sql.h"
#include "common/planejamento/ModEspMPS.h"
#include "mps/demanda/AnaliseDemanda.h"
#include "mps/producao/LeituraEstrutura.h"
#include "platform/Db.h"
#include "platform/ErroContexto.h"

#include <QSet>

#include <algorithm>
#include <climits>
#include <functional>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace qor::demanda {

using GeracaoOP::ChaveItem;
using GeracaoOP::ComponenteEstrutura;
using GeracaoOP::Estruturas;

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }

// Leading blanks are kept, because they are part of the code; only the padding at the end goes.
QString SemBrancosFinais(QString s)
{
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s;
}

bool Vazio(const QString& item) { return item.trimmed().isEmpty(); }

// The items summed by code in the order of their first occurrence.
class Soma {
public:
    // The first call for a code fixes its place, its text and its procedence; later calls only add
    // to the quantity, even when they bring another procedence.
    void adiciona(const QString& item, const QString& procedencia, double q)
    {
        const QString k = SemBrancosFinais(item);
        const auto it = pos_.constFind(k);
        if (it != pos_.constEnd()) {
            itens_[*it].demanda += q;
            return;
        }
        pos_.insert(k, int(itens_.size()));
        itens_.append({item, procedencia, q});
    }
    const QVector<ItemExplodido>& itens() const { return itens_; }

private:
    // Code without trailing blanks to its index in itens_. Entries are appended and never moved or
    // removed, so the indexes stay valid.
    QHash<QString, int> pos_;
    QVector<ItemExplodido> itens_;
};

} // namespace

// Rounds each starting demand (2.34567 becomes 2.346) and queues the products' revisions as the
// first round of reads. Products with a blank item are kept and listed later, but have no
// structure to ask for.
ExplosaoDemanda::ExplosaoDemanda(const QVector<ProdutoInicial>& produtos)
    : produtos_(produtos)
{
    for (ProdutoInicial& p : produtos_) {
        p.demanda = std::round(p.demanda * 1000.0) / 1000.0;
        if (!Vazio(p.item))
            pede({p.item, p.revisao});
    }
}

// Queues a revision only if it was neither read nor already queued. This is what makes the rounds
// end on a cyclic structure: a revision met again is not requested twice.
void ExplosaoDemanda::pede(const ChaveItem& k)
{
    if (!estruturas_.contains(k) && !pedidas_.contains(k)) {
        pendentes_.append(k);
        pedidas_.insert(k);
    }
}

// Closes one round. It must get the answer to the whole list that pendentes() gave, because every
// revision on that list is marked as read here.
void ExplosaoDemanda::recebe(const Estruturas& estruturas)
{
    const QVector<ChaveItem> pedidas = pendentes_;
    pendentes_.clear();
    pedidas_.clear();
    // A revision absent from the answer is stored with an empty structure, so it counts as read
    // and is not asked for again.
    for (const ChaveItem& k : pedidas)
        estruturas_.insert(k, estruturas.value(k));
    // A second loop, after all structures of the round are stored: if A and B were both pending
    // and A contains B, asking for A's components before B is stored would queue B once more.
    for (const ChaveItem& k : pedidas)
        for (const ComponenteEstrutura& c : estruturas_.value(k))
            if (!Vazio(c.item))
                pede({c.item, c.revisao});
}

// Fills r, which the caller passes empty, with the items below k per unit of k. caminho holds the
// revisions from the product down to k's parent and is restored before returning. The recursion
// multiplies on the way up: if k takes 2 of B and B takes 3 of C, B's list holds C with 3 and k's
// list gets C with 6.
bool ExplosaoDemanda::abaixoDe(const ChaveItem& k, QVector<ChaveItem>& caminho, Parcelas& r) const
{
    const auto guardado = porUnidade_.constFind(k);
    if (guardado != porUnidade_.constEnd()) {
        r = *guardado;
        return true;
    }
    bool inteiro = true;
    // k goes on the path before its components are looked at, so a structure that contains itself
    // directly is cut too.
    caminho.append(k);
    for (const ComponenteEstrutura& c : estruturas_.value(k)) {
        r.append({c.item, c.procedencia, c.quantidade});
        if (Vazio(c.item))
            continue;
        const ChaveItem ck{c.item, c.revisao};
        if (caminho.contains(ck)) {
            inteiro = false; // back to an item on the path: listed, not expanded again
            continue;
        }
        Parcelas baixo;
        // The call stands on the left of && so that it runs for every component; the other way
        // round, one cut cycle would leave the later components unexpanded.
        inteiro = abaixoDe(ck, caminho, baixo) && inteiro;
        for (const Parcela& p : baixo)
            r.append({p.item, p.procedencia, c.quantidade * p.quantidade});
    }
    caminho.removeLast();
    // Summed by item, so a shared sub-assembly costs its items once per use, not its paths.
    Soma s;
    for (const Parcela& p : r)
        s.adiciona(p.item, p.procedencia, p.quantidade);
    r.clear();
    for (const ItemExplodido& i : s.itens())
        r.append({i.item, i.procedencia, i.demanda});
    // A list with a cut in it holds only for the path that led here, since another path would cut
    // elsewhere. Only complete lists are kept for reuse.
    if (inteiro)
        porUnidade_.insert(k, r);
    return inteiro;
}

// Numbers revisions and codes, orders the revisions parents first, carries the demand down in that
// order and finally lists the items in first-met order. Demand is kept per revision, since each
// revision has its own components, and also per code, which is what the result shows.
std::optional<QVector<ItemExplodido>> ExplosaoDemanda::semCiclo() const
{
    // Revisions and item codes numbered once, so that the walks below index vectors instead of
    // looking codes up link by link. The codes are views of the texts held by estruturas_ and
    // produtos_, which do not change meanwhile.
    QHash<ChaveItem, int> revisoes;
    revisoes.reserve(estruturas_.size());
    QVector<const QVector<ComponenteEstrutura>*> estrutura;
    estrutura.reserve(estruturas_.size());
    for (auto e = estruturas_.cbegin(); e != estruturas_.cend(); ++e) {
        revisoes.insert(e.key(), int(estrutura.size()));
        estrutura.append(&e.value());
    }
    // Gives the number of a revision, adding one when it is new. Numbers below lidas belong to
    // read structures; later ones have a null entry in estrutura, which de() keeps from ever being
    // dereferenced.
    const auto revisao = [&](const QString& item, const QString& rev) {
        const ChaveItem k{item, rev};
        const auto it = revisoes.constFind(k);
        if (it != revisoes.cend())
            return *it;
        estrutura.append(nullptr); // a link to a revision not read: nothing below it
        return *revisoes.insert(k, int(estrutura.size() - 1));
    };
    QHash<QStringView, int> codigos; // without trailing blanks
    const auto codigo = [&](const QString& item) {
        const QStringView k = ChaveItem::semBrancos(item);
        const auto it = codigos.constFind(k);
        return it != codigos.cend() ? *it : *codigos.insert(k, int(codigos.size()));
    };
    const auto vazio = [](const QString& item) { return ChaveItem::semBrancos(item).trimmed().isEmpty(); };

    // The links of each read revision: [inicio[r], inicio[r + 1]) in ligacoes.
    struct Ligacao {
        const ComponenteEstrutura* c;
        int codigo;
        int filho; // the component's revision; -1 for a blank item
    };
    // Taken before the links are built, because revisao() may lengthen estrutura during the loop
    // below. The loop stays valid then: the component vectors it walks belong to estruturas_, and
    // only the vector of pointers can move.
    const qsizetype lidas = estrutura.size();
    QVector<Ligacao> ligacoes;
    QVector<qsizetype> inicio;
    inicio.reserve(lidas + 1);
    for (qsizetype r = 0; r < lidas; ++r) {
        inicio.append(ligacoes.size());
        // A blank component still gets a code, so its quantity is summed and listed, but with
        // filho -1 nothing is carried below it.
        for (const ComponenteEstrutura& c : *estrutura.at(r))
            ligacoes.append({&c, codigo(c.item), vazio(c.item) ? -1 : revisao(c.item, c.revisao)});
    }
    // The closing entry gives the last read revision its end, so de() can use inicio[r + 1] for
    // each of them.
    inicio.append(ligacoes.size());
    const auto de = [&](int r) {
        return r < lidas ? std::pair{ligacoes.cbegin() + inicio.at(r), ligacoes.cbegin() + inicio.at(r + 1)}
                         : std::pair{ligacoes.cend(), ligacoes.cend()};
    };
    QVector<int> produtoCodigo, produtoRevisao;
    for (const ProdutoInicial& p : produtos_) {
        produtoCodigo.append(codigo(p.item));
        produtoRevisao.append(vazio(p.item) ? -1 : revisao(p.item, p.revisao));
    }
    // Only now is the count final: the products above may have added revisions too.
    const qsizetype n = estrutura.size();

    // Parents first (Kahn): a revision is taken once every link into it was.
    QVector<int> entradas(n, 0);
    // Counts links, not distinct parents: a component that appears twice in one structure counts
    // twice and is also counted down twice below.
    for (const Ligacao& l : ligacoes)
        if (l.filho >= 0)
            ++entradas[l.filho];
    QVector<int> ordem;
    ordem.reserve(n);
    for (int r = 0; r < n; ++r)
        if (entradas.at(r) == 0)
            ordem.append(r);
    // ordem grows while it is walked, so the loop goes by index and reads the size again on each
    // pass.
    for (qsizetype i = 0; i < ordem.size(); ++i)
        for (auto [l, fim] = de(ordem.at(i)); l != fim; ++l)
            if (l->filho >= 0 && --entradas[l->filho] == 0)
                ordem.append(l->filho);
    // Revisions on a cycle, and those below one, keep a link that is never counted down and so
    // stay out of ordem. A shorter order therefore means a cycle, and the caller falls back to the
    // path walk.
    if (ordem.size() != n)
        return std::nullopt;

    QVector<double> demanda(n, 0.0);                  // of each revision: its products' and its parents'
    QVector<double> porCodigo(codigos.size(), 0.0);   // by item code
    for (qsizetype i = 0; i < produtos_.size(); ++i) {
        porCodigo[produtoCodigo.at(i)] += produtos_.at(i).demanda;
        if (produtoRevisao.at(i) >= 0)
            demanda[produtoRevisao.at(i)] += produtos_.at(i).demanda;
    }
    // Parents first means demanda[r] is complete when it is passed on. With 10 of A, where A takes
    // 2 B and 1 C and B takes 3 C: A gives B 20 and C 10, then B gives C 60, so C ends with 70.
    // Taking C before B would carry only 10 to C's own components.
    for (const int r : ordem) {
        const double d = demanda.at(r);
        for (auto [l, fim] = de(r); l != fim; ++l) {
            const double q = d * l->c->quantidade;
            porCodigo[l->codigo] += q;
            if (l->filho >= 0)
                demanda[l->filho] += q;
        }
    }

    // The items in the order the path walk meets them first: depth first, a revision already
    // walked not walked again (everything below it was met then).
    QVector<ItemExplodido> r;
    // listados goes by code and descidas by revision: a second revision of an item already listed
    // adds no row, but its components must still be walked, as they may differ.
    QVector<bool> listados(codigos.size(), false), descidas(n, false);
    const auto lista = [&](int k, const QString& item, const QString& procedencia) {
        if (!listados.at(k)) {
            listados[k] = true;
            r.append({item, procedencia, porCodigo.at(k)});
        }
    };
    // The total shown is already final here, so this walk only settles the order and which text
    // and procedence represent a code. The recursion ends because a cycle has been ruled out, and
    // it goes as deep as the structure.
    const std::function<void(int)> desce = [&](int rev) {
        for (auto [l, fim] = de(rev); l != fim; ++l) {
            lista(l->codigo, l->c->item, l->c->procedencia);
            if (l->filho >= 0 && !descidas.at(l->filho)) {
                descidas[l->filho] = true;
                desce(l->filho);
            }
        }
    };
    for (qsizetype i = 0; i < produtos_.size(); ++i) {
        const ProdutoInicial& p = produtos_.at(i);
        lista(produtoCodigo.at(i), p.item, p.procedencia);
        const int k = produtoRevisao.at(i);
        if (k >= 0 && !descidas.at(k)) {
            descidas[k] = true;
            desce(k);
        }
    }
    return r;
}

// Meant to be called once terminou() is true; before that, revisions still pending count as having
// nothing below them. Without a cycle the first branch answers; otherwise each product's demand
// multiplies the per-unit list of its revision, and complete lists are shared between products
// through porUnidade_.
QVector<ItemExplodido> ExplosaoDemanda::itens() const
{
    if (std::optional<QVector<ItemExplodido>> r = semCiclo())
        return *std::move(r);
    Soma s;
    for (const ProdutoInicial& p : produtos_) {
        s.adiciona(p.item, p.procedencia, p.demanda);
        if (Vazio(p.item))
            continue;
        QVector<ChaveItem> caminho;
        Parcelas baixo;
        abaixoDe({p.item, p.revisao}, caminho, baixo);
        for (const Parcela& q : baixo)
            s.adiciona(q.item, q.procedencia, p.demanda * q.quantidade);
    }
    return s.itens();
}

LeituraEstruturas LeQuantidades(Contexto& c)
{
    // The returned function holds the context by reference, so it must not outlive it.
    return [&c](const QVector<ChaveItem>& k) { return GeracaoOP::LeEstruturas(c, k, GeracaoOP::ColunasEstrutura::Quantidades); };
}

// Each pass reads all pending revisions together, so the number of reads follows the depth of the
// structures and not the number of items. No products means no read and an empty result.
QVector<ItemExplodido> ExplodeDemanda(const QVector<ProdutoInicial>& produtos, const LeituraEstruturas& le, int* leituras)
{
    ExplosaoDemanda e(produtos);
    int n = 0;
    while (!e.terminou()) {
        e.recebe(le(e.pendentes()));
        ++n;
    }
    if (leituras)
        *leituras = n;
    return e.itens();
}

// Runs after the explosion, so dropping an item does not drop what lies below it: the components
// already have their demand. A procedence without a known type gives an empty text and the item
// stays. The order is kept.
QVector<ItemExplodido> FiltraProcedencia(const QVector<ItemExplodido>& itens, const QHash<QString, QString>& tipos,
                                         bool sumarizada)
{
    QVector<ItemExplodido> r;
    for (const ItemExplodido& i : itens) {
        const QString tipo = tipos.value(i.procedencia.trimmed()).trimmed();
        if (tipo == QLatin1String("X") || (sumarizada && tipo == QLatin1String("F")))
            continue;
        r.append(i);
    }
    return r;
}

QString TextoItensExplodidos(const QVector<ItemExplodido>& itens)
{
    QString t;
    for (const ItemExplodido& i : itens)
        t += i.item.trimmed() + QLatin1Char(' ') + i.procedencia.trimmed() + QLatin1Char(' ') +
             QString::number(i.demanda, 'f', 3) + QLatin1Char('\n');
    return t;
}

namespace {

// The first statement creates one entry per item found, and the other two only complete existing
// entries. An item absent from the sales or stock read keeps zero there. comandos is 0 until all
// three reads have succeeded.
QHash<QString, SaldoItem> SaldosDosItens(Contexto& c, const QStringList& itens, const FiltrosSaldo& f, int* comandos,
                                         int agrupadosAPartirDe)
{
    QHash<QString, SaldoItem> r;
    if (comandos)
        *comandos = 0;
    if (itens.isEmpty())
        return r;
    QStringList codigos;
    for (const QString& i : itens)
        codigos << SemBrancosFinais(i);
    CondicoesSql w;
    w.em(L("ENGAITCD.AITCD_COD_ITEM"), codigos);
    const bool agrupados = itens.size() >= agrupadosAPartirDe;
    QString juncoes;
    // Returns the expression that gives one view's quantity for the current item. In the grouped
    // form it also appends that view's join to juncoes, so all four calls must come before the
    // statement is put together. The joined subquery takes the name of its view as alias.
    const auto soma = [&](const char* visao) -> QString {
        if (!agrupados)
            return SqlSomaDoItem(c, f.dataLimite, visao);
        const QString v = L(visao);
        juncoes += L(" LEFT JOIN (SELECT COD_ITEM, SUM(QTD) AS QTD FROM ") + v + L(" WHERE EMPRESA = ") + SqlTexto(c.gEmpresa) +
                   L(" AND UNIDADE = ") + SqlTexto(c.gUnidade) + L(" AND DATA <= ") + SqlTexto(f.dataLimite) +
                   L(" GROUP BY COD_ITEM) ") + v + L(" ON ") + v + L(".COD_ITEM = ENGAITCD.AITCD_COD_ITEM");
        return v + L(".QTD");
    };
    const QString rc = soma("VIEWMPSMOVRC"), oc = soma("VIEWMPSMOVOC"), op = soma("VIEWMPSMOVOP"), aloc = soma("VIEWMPSMOVALOC");
    // COALESCE is needed because an item without movements in a view yields null there, and one
    // null would turn the whole purchases sum into null.
    const QString sql = L("SELECT ENGAITCD.AITCD_COD_ITEM AS COD_ITEM, ENGAITCD.AITCD_DESCRICAO AS DESCRICAO,"
                          " ENGAITCD.AITCD_UNID_MEDIDA AS UNIDADE, ENGAITCD.AITCD_COMMC_CODE AS FAMILIA, COALESCE(") +
                        rc + L(", 0) + COALESCE(") + oc + L(", 0) AS COMPRAS, COALESCE(") + op + L(", 0) AS PROD_PREV, COALESCE(") +
                        aloc + L(", 0) AS RESERVA_OP FROM ENGAITCD") + juncoes + w.where();
    for (auto rs = c.bd().consulta(sql); !rs.eof(); rs.proximo()) {
        SaldoItem s;
        s.descricao = rs.texto(u"DESCRICAO"_s).trimmed();
        s.unidade = rs.texto(u"UNIDADE"_s).trimmed();
        s.familia = rs.texto(u"FAMILIA"_s).trimmed();
        s.compras = ConverteNumero(c, rs.campo(u"COMPRAS"_s));
        s.producao = ConverteNumero(c, rs.campo(u"PROD_PREV"_s));
        s.reserva = ConverteNumero(c, rs.campo(u"RESERVA_OP"_s));
        r.insert(SemBrancosFinais(rs.texto(u"COD_ITEM"_s)), s);
    }
    // Forecast sales: the months up to the limit month, summed over the instalments' rows (a
    // read of its own, reached through the item index; the view grouped by month is computed
    // whole on SQLite whatever the items).
    CondicoesSql wv;
    wv.compara(L("EMPRESA"), L("="), c.gEmpresa)
        .compara(L("UNIDADE"), L("="), c.gUnidade)
        .compara(L("ANOMES"), L("<="), f.dataLimite.left(6))
        .em(L("COD_ITEM"), codigos);
    for (auto rv = c.bd().consulta(L("SELECT COD_ITEM, SUM(VEND_PREV) AS VEND_PREV FROM VIEWMPSVENDPREVLIN") + wv.where() +
                                   L(" GROUP BY COD_ITEM"));
         !rv.eof(); rv.proximo()) {
        const auto it = r.find(SemBrancosFinais(rv.texto(u"COD_ITEM"_s)));
        // Kept for display with the sign reversed; SaldoItem::saldoFinal does not include it.
        if (it != r.end())
            it->vendas = -ConverteNumero(c, rv.campo(u"VEND_PREV"_s));
    }
    CondicoesSql wi;
    wi.em(L("AITCD_COD_ITEM"), codigos);
    auto rs = c.bd().consulta(ModEspMPS::SqlSaldosEstoque(c, f.tipoEstoque, L("SELECT AITCD_COD_ITEM FROM ENGAITCD") + wi.where()));
    for (; !rs.eof(); rs.proximo()) {
        const auto it = r.find(SemBrancosFinais(rs.texto(u"ITEM"_s)));
        if (it != r.end())
            it->disponivel = ConverteNumero(c, rs.campo(u"SALDO"_s));
    }
    if (comandos)
        *comandos = 3;
    return r;
}

} // namespace

QHash<QString, SaldoItem> LeSaldosItens(Contexto& c, const QStringList& itens, const FiltrosSaldo& f, int* comandos,
                                        int agrupadosAPartirDe)
{
    // The balances of every item in three reads: one that fails names the first item.
    if (itens.isEmpty())
        return SaldosDosItens(c, itens, f, comandos, agrupadosAPartirDe);
    return plat::ComContexto(u"Erro obtendo informações do código de item: "_s + SemBrancosFinais(itens.first()),
                             [&] { return SaldosDosItens(c, itens, f, comandos, agrupadosAPartirDe); });
}

// Codes are trimmed and made distinct first. With only blank codes nothing is read, and the empty
// result makes FiltraProcedencia keep every item.
QHash<QString, QString> LeTiposProcedencia(Contexto& c, const QStringList& codigos)
{
    QHash<QString, QString> r;
    QStringList l;
    for (const QString& p : codigos)
        if (!p.trimmed().isEmpty() && !l.contains(p.trimmed()))
            l << p.trimmed();
    if (l.isEmpty())
        return r;
    CondicoesSql w;
    w.em(L("APROC_CODIGO"), l);
    for (auto rs = c.bd().consulta(L("SELECT APROC_CODIGO, APROC_TIPO FROM GRLAPROC") + w.where()); !rs.eof(); rs.proximo())
        r.insert(rs.texto(0).trimmed(), rs.texto(1).trimmed());
    return r;
}

// The family range is tested with EXISTS, which cannot multiply the product rows as a join could.
// ENGAITDT is joined, so a product without a row there for the company and unit is left out. The
// order by item and revision becomes the order in which the explosion takes the products.
QString SqlProdutosIniciais(Contexto& c, const FiltrosAnalitica& f)
{
    // The deliveries summed per product revision first: the item rows are then reached once per
    // product, not once per delivery.
    CondicoesSql w;
    w.compara(L("EMPRESA"), L("="), c.gEmpresa)
        .compara(L("UNIDADE"), L("="), c.gUnidade)
        .compara(L("APLICACAO"), L(">="), f.aplicacaoIni)
        .compara(L("APLICACAO"), L("<="), f.aplicacaoFim)
        .compara(L("PRODUTO"), L(">="), f.produtoIni)
        .compara(L("PRODUTO"), L("<="), f.produtoFim)
        .compara(L("ENTREGA"), L("<="), f.saldo.dataLimite);
    return L("SELECT V.PRODUTO AS COD_ITEM, V.REVISAO AS REVISAO, ENGAITDT.AITDT_PROCEDENCIA AS PROCEDENCIA,"
             " V.DEMANDAREV AS DEMANDAREV FROM (SELECT PRODUTO, REVISAO, SUM(QTD_ENCOMENDADA) AS DEMANDAREV FROM VIEWMPSMSVREV") +
           w.where() + L(" GROUP BY PRODUTO, REVISAO) V, ENGAITDT WHERE ENGAITDT.AITDT_EMPRESA = ") + SqlTexto(c.gEmpresa) +
           L(" AND ENGAITDT.AITDT_UNIDADE = ") + SqlTexto(c.gUnidade) +
           L(" AND ENGAITDT.AITDT_COD_ITEM = V.PRODUTO AND EXISTS (SELECT 1 FROM ENGAITCD WHERE ENGAITCD.AITCD_COD_ITEM = V.PRODUTO"
             " AND ENGAITCD.AITCD_COMMC_CODE >= ") +
           SqlTexto(f.familiaIni) + L(" AND ENGAITCD.AITCD_COMMC_CODE <= ") + SqlTexto(f.familiaFim) + L(") ORDER BY 1, 2");
}

QVector<ProdutoInicial> LeProdutosIniciais(Contexto& c, const FiltrosAnalitica& f)
{
    QVector<ProdutoInicial> r;
    for (auto rs = c.bd().consulta(SqlProdutosIniciais(c, f)); !rs.eof(); rs.proximo())
        r.append({rs.texto(u"COD_ITEM"_s), rs.texto(u"REVISAO"_s), rs.texto(u"PROCEDENCIA"_s),
                  ConverteNumero(c, rs.campo(u"DEMANDAREV"_s))});
    return r;
}

// Does the whole explosion and the filter, but reads no balances. Without products no statement
// runs and the first proximas() returns false. The context is kept by reference and must outlive
// the object; the filters are copied.
AnaliseEmPartes::AnaliseEmPartes(Contexto& c, const QVector<ProdutoInicial>& produtos, const FiltrosAnalitica& f)
    : c_(c), f_(f)
{
    if (produtos.isEmpty())
        return;
    int leituras = 0;
    itens_ = ExplodeDemanda(produtos, LeQuantidades(c), &leituras);
    QStringList procedencias;
    for (const ItemExplodido& i : itens_)
        procedencias << i.procedencia;
    itens_ = FiltraProcedencia(itens_, LeTiposProcedencia(c, procedencias), f.sumarizada);
    // proximo_ and lidosAte_ are positions in this order, so itens_ must not be reordered or
    // shortened once proximas() has been called.
    std::sort(itens_.begin(), itens_.end(), [](const ItemExplodido& a, const ItemExplodido& b) { return a.item < b.item; });
    comandos_ = leituras + 1;
}

// The call that hands over the last items appends their rows and returns false, so the caller must
// use linhas before looking at the result. True with no new rows is also possible, when the sign
// boxes select none of the part. If reading balances throws, the positions have not moved and the
// same part can be asked for again.
bool AnaliseEmPartes::proximas(int itens, QVector<LinhaAnalitica>& linhas)
{
    if (proximo_ >= itens_.size())
        return false;
    const qsizetype ate = std::min(itens_.size(), proximo_ + std::max(1, itens));
    if (ate > lidosAte_) {
        // The first part reads the balances of its own items (few: an indexed read per item);
        // the next reads those of all the rest at once (grouped).
        const qsizetype leAte = lidosAte_ == 0 && ate < kSaldosAgrupados ? ate : itens_.size();
        QStringList codigos;
        for (qsizetype i = lidosAte_; i < leAte; ++i)
            codigos << itens_[i].item;
        int lidos = 0;
        saldos_.insert(LeSaldosItens(c_, codigos, f_.saldo, &lidos));
        comandos_ += lidos;
        lidosAte_ = leAte;
    }
    FiltrosDemanda sinal;
    sinal.negativo = f_.negativo;
    sinal.positivo = f_.positivo;
    for (; proximo_ < ate; ++proximo_) {
        const ItemExplodido& i = itens_[proximo_];
        // take() removes the balance as it is used, which works because each code occurs once in
        // itens_. An item without an item row gets an empty SaldoItem, so its balance is minus its
        // demand.
        LinhaAnalitica l{i.item, i.procedencia, i.demanda, saldos_.take(SemBrancosFinais(i.item)), 0};
        l.saldo = l.s.saldoFinal(l.demanda);
        if (Mostra(sinal, l.saldo))
            linhas.append(l);
    }
    return proximo_ < itens_.size();
}

ResultadoAnalitica AnalisaDemandaAnalitica(Contexto& c, const QVector<ProdutoInicial>& produtos, const FiltrosAnalitica& f)
{
    ResultadoAnalitica r;
    AnaliseEmPartes a(c, produtos, f);
    // Asking for INT_MAX items puts everything in one part, so the balances are read in one batch
    // and the loop body has nothing to do.
    while (a.proximas(INT_MAX, r.linhas)) {
    }
    r.comandos = a.comandos();
    return r;
}

// Every condition is part of the one statement, so an empty result does not tell which of them
// failed. A document status without a row in GRLASTDC does not exclude the item; only one marked
// inactive does.
std::optional<ProdutoAnalisado> LeProdutoAnalisado(Contexto& c, const QString& item)
{
    const QString sql =
        L("SELECT ENGAITCD.AITCD_COD_ITEM AS COD_ITEM, ENGAITCD.AITCD_DESCRICAO AS DESCRICAO, ENGAITDT.AITDT_PROCEDENCIA AS"
          " PROCEDENCIA, ENGAITCD.AITCD_UNID_MEDIDA AS UNID_MEDIDA, ENGAITDT.AITDT_RV_LIB AS RV_LIB"
          " FROM ADMAPEST, ENGAITDT, ENGAITCD WHERE ENGAITCD.AITCD_COD_ITEM = ") +
        SqlTexto(item, kLargProduto) + L(" AND ENGAITDT.AITDT_EMPRESA = ") + SqlTexto(c.gEmpresa) +
        L(" AND ENGAITDT.AITDT_UNIDADE = ") + SqlTexto(c.gUnidade) +
        L(" AND ENGAITDT.AITDT_COD_ITEM = ENGAITCD.AITCD_COD_ITEM"
          " AND NOT EXISTS (SELECT 1 FROM GRLASTDC WHERE ASTDC_CODIGO = ENGAITCD.AITCD_STS_DOCUM AND ASTDC_INATIVO = 'S')"
          " AND EXISTS (SELECT 1 FROM ENGAESTE WHERE AESTE_COD_PRODUTO = ENGAITCD.AITCD_COD_ITEM)"
          " AND EXISTS (SELECT 1 FROM GRLAPROC WHERE APROC_CODIGO = ENGAITDT.AITDT_PROCEDENCIA AND APROC_TIPO IN ('F', 'X'))"
          " AND ADMAPEST.APEST_EMPRESA = ENGAITDT.AITDT_EMPRESA AND ADMAPEST.APEST_UNIDADE = ENGAITDT.AITDT_UNIDADE"
          " AND ADMAPEST.APEST_COD_ITEM = ENGAITDT.AITDT_COD_ITEM ORDER BY 1");
    auto rs = c.bd().consulta(sql);
    if (rs.eof())
        return std::nullopt;
    return ProdutoAnalisado{rs.texto(u"COD_ITEM"_s), rs.texto(u"DESCRICAO"_s).trimmed(),
                            rs.texto(u"PROCEDENCIA"_s), rs.texto(u"UNID_MEDIDA"_s).trimmed(),
                            rs.texto(u"RV_LIB"_s)};
}

// Looks for the revision first and for its structure rows second. armazenada is filled as soon as
// the revision exists, also for SemEstrutura, and is left untouched for Inexistente.
RevisaoProduto ConfereRevisaoProduto(Contexto& c, const QString& item, const QString& revisao, QString* armazenada)
{
    const QString chave = SqlTexto(item, kLargProduto), rev = SqlTexto(revisao, 2);
    auto rs = c.bd().consulta(L("SELECT AIREV_REV_ITEM FROM ENGAIREV WHERE AIREV_COD_ITEM = ") + chave +
                              L(" AND AIREV_REV_ITEM = ") + rev);
    if (rs.eof())
        return RevisaoProduto::Inexistente;
    if (armazenada)
        *armazenada = rs.texto(0);
    auto re = c.bd().consulta(L("SELECT AESTE_COD_PRODUTO FROM ENGAESTE WHERE AESTE_COD_PRODUTO = ") + chave +
                              L(" AND AESTE_REV_PRODUTO = ") + rev);
    return re.eof() ? RevisaoProduto::SemEstrutura : RevisaoProduto::ComEstrutura;
}

QString SqlRevisoesItem(Contexto& c, const QString& item)
{
    const QString sub = FuncaoSubstr(c), mais = OperadorConcat(c);
    const auto parte = [&](const char* inicio, const char* tamanho) -> QString {
        return sub + L("(AIREV_DATA_REVISAO,") + L(inicio) + L(",") + L(tamanho) + L(")");
    };
    // The stored date is YYYYMMDD and positions count from 1: characters 7-8, 5-6 and 1-4 give
    // DD/MM/YYYY. The substring function and the concatenation operator come from the context
    // because they differ between databases.
    return L("SELECT AIREV_REV_ITEM AS CODIGO, ") + parte("7", "2") + mais + L("'/'") + mais + parte("5", "2") + mais + L("'/'") +
           mais + parte("1", "4") + L(" AS NOME FROM ENGAIREV WHERE AIREV_COD_ITEM = ") + SqlTexto(item, kLargProduto) +
           L(" ORDER BY 1");
}

QString SqlFamiliasMateriaisMSV(Contexto& c)
{
    // DISTINCT is needed because the join gives one row per matching view row, so a family would
    // otherwise repeat for each product and delivery.
    return L("SELECT DISTINCT ACOMC_COD_COMC AS CODIGO, ACOMC_DESCR_COMC AS NOME FROM VIEWMPSMSVREV, ENGAITCD, GRLACOMC"
             " WHERE VIEWMPSMSVREV.EMPRESA = ") +
           SqlTexto(c.gEmpresa) + L(" AND VIEWMPSMSVREV.UNIDADE = ") + SqlTexto(c.gUnidade) +
           L(" AND VIEWMPSMSVREV.PRODUTO = AITCD_COD_ITEM AND AITCD_COMMC_CODE = ACOMC_COD_COMC ORDER BY 1");
}

QString SqlAplicacoesMSV(Contexto& c)
{
    // Starts from the applications and tests the view with EXISTS, so each application row comes
    // out at most once and needs no DISTINCT.
    return L("SELECT AAPLC_CODIGO AS CODIGO, AAPLC_DESCRICAO AS NOME FROM GRLAAPLC WHERE EXISTS (SELECT 1 FROM VIEWMPSMSVREV"
             " WHERE VIEWMPSMSVREV.EMPRESA = ") +
           SqlTexto(c.gEmpresa) + L(" AND VIEWMPSMSVREV.UNIDADE = ") + SqlTexto(c.gUnidade) +
           L(" AND VIEWMPSMSVREV.APLICACAO = AAPLC_CODIGO) ORDER BY 1");
}

} // namespace qor::demanda
