// Deliveries of the MSV from sales-order instalments.
#include "mps/msv/ModMSV.h"
#include "mps/msv/ModMSV_Interno.h"

#include "common/planejamento/ModEspMPS.h"
#include "common/planejamento/ResumoDemanda.h"
#include "common/base/Dialeto.h"
#include "common/base/Sql.h"
#include "common/base/Datas.h"
#include "common/base/TextoOps.h"

#include <QHash>
#include <QSet>

#include <algorithm>

#include <functional>
#include <optional>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace qor::ModMSV {

namespace {

// The key takes the contractual date, not the planned one, so two instalments that differ only in
// planned date fall on the same delivery. Checks and inserts all build their key here, so both
// work with the same normalised form.
ChaveEntrega ChaveDaParcela(const ParcelaPedido& p)
{
    return ChaveEntrega{p.aplicacao, p.produto, p.revisao, p.dataContratual, p.prioridade}.normalizada();
}

// The header an instalment creates: the order's customer.
Cabecalho CabecalhoDaParcela(const ParcelaPedido& p)
{
    Cabecalho cab;
    // The widths 1 and 5 are those Decide compares the customer at, so a header kept in memory
    // from here matches a later instalment of the same customer.
    cab.tipoEmpresa = Pad(p.tipoCliente, 1);
    cab.cliente = Pad(p.cliente, 5);
    cab.afm = Pad(p.afm, 15);
    return cab;
}

// The delivery an instalment creates.
Entrega EntregaDaParcela(const ParcelaPedido& p, const PadroesEntrega& opcoes)
{
    Entrega e;
    e.chave = ChaveDaParcela(p);
    // The instalment's open balance serves as both the original and the ordered quantity, with
    // nothing delivered yet, and the projected start begins equal to the planned date.
    e.qtdOriginal = p.saldo;
    e.qtdEncomendada = p.saldo;
    e.qtdEntregue = 0;
    e.entregaPrevista = p.dataPrevista;
    e.inicioProjetado = p.dataPrevista;
    e.valorEncomendado = p.valorPrev;
    e.padroes = opcoes;
    // This must follow the copy of opcoes, which would otherwise put its own currency over the
    // instalment's. Decide later compares that currency to tell an equal delivery from a different
    // one.
    e.padroes.moeda = p.moeda;
    return e;
}

// The number writer for a delivery's quantities and value, shared by the single and the batch
// insert so that both write the same literals.
const auto kNumeroParcela = [](double v, int d) { return SqlDecimal(v, d); };

// What ConfereParcela decides, from the header's customer and the delivery at the key as stored.
ResultadoParcela Decide(const ParcelaPedido& p, const std::optional<std::pair<QString, QString>>& cliente,
                        const std::optional<Entrega>& atual)
{
    // The customer is tested before the delivery, so an item held by another customer is refused
    // even when the delivery's key is free. Both sides are padded, so "12" and "12   " are the
    // same customer. Without a header there is nothing to conflict with.
    if (cliente && (Pad(cliente->first, 1) != Pad(p.tipoCliente, 1) || Pad(cliente->second, 5) != Pad(p.cliente, 5)))
        return ResultadoParcela::OutroCliente;
    if (!atual)
        return ResultadoParcela::Gravada;
    // Tested before currency and date: a closed delivery is reported as closed even when those
    // differ too.
    if (atual->encerrada())
        return ResultadoParcela::EntregaFinalizada;
    // With the same currency, a stored planned date of 20250310 against an instalment's 20250310
    // gives EntregaExistente; against 20250317 it gives EntregaDiferente. Neither outcome writes
    // anything.
    if (Pad(atual->padroes.moeda, 5) == Pad(p.moeda, 5) && atual->entregaPrevista.trimmed() == p.dataPrevista.trimmed())
        return ResultadoParcela::EntregaExistente;
    return ResultadoParcela::EntregaDiferente;
}

// A key's codes as the database compares them (as bound or written, trailing blanks not
// counting), joined.
QString ChaveComparada(const QStringList& partes)
{
    // Only trailing blanks go, so "AB  " and "AB" give the same key while " AB" stays distinct.
    // Keys read from the tables and keys built from instalments must both pass through here, or
    // the look-ups in the batch's hashes would miss.
    QStringList r;
    for (const QString& v : partes) {
        qsizetype n = v.size();
        while (n > 0 && v.at(n - 1) == QLatin1Char(' '))
            --n;
        r << ValorTexto(v.left(n));
    }
    return r.join(QLatin1Char('|'));
}

} // namespace

// Only reads: the answer holds for the moment of the call, which is why IncluiEntregaDeParcela
// asks again inside its own transaction.
ResultadoParcela ConfereParcela(Contexto& c, const ParcelaPedido& p)
{
    const ChaveEntrega k = ChaveDaParcela(p);
    auto cab = c.bd().consulta(SqlBuscaCabecalho(c, k.aplicacao, k.produto, k.revisao));
    // Stays empty when the item has no header, which Decide takes as no conflict of customer.
    std::optional<std::pair<QString, QString>> cliente;
    if (!cab.eof())
        cliente.emplace(cab.texto(u"AMSVN_TIPO_EMP"_s), cab.texto(u"AMSVN_CLIENTE"_s));
    return Decide(p, cliente, BuscaEntrega(c, k));
}

ResultadoParcela IncluiEntregaDeParcela(Contexto& c, const ParcelaPedido& p, const PadroesEntrega& opcoes)
{
    const ChaveEntrega k = ChaveDaParcela(p);
    plat::Transacao t(c.bd());
    const ResultadoParcela r = ConfereParcela(c, p);
    // Nothing has been written at this point, so leaving without confirming loses nothing.
    if (r != ResultadoParcela::Gravada)
        return r;
    // A header found here belongs to the same customer, since Decide has already refused any
    // other; it is kept as it is and only the delivery is added.
    if (!ExisteCabecalho(c, k.aplicacao, k.produto, k.revisao))
        c.bd().executa(SqlInsereCabecalho(c, k, CabecalhoDaParcela(p),
                                          DataServidor(c).toString(u"yyyyMMdd"_s)));
    c.bd().executa(InsereEntrega(c, EntregaDaParcela(p, opcoes), kNumeroParcela));
    t.confirma();
    return ResultadoParcela::Gravada;
}

// Gives one result for each instalment, in the order of parcelas, and writes the accepted ones in
// at most two statements, one for headers and one for deliveries. When juntos is given the
// statements are handed to it, and the caller has to run them with its executa().
QVector<ResultadoParcela> IncluiEntregasDeParcelas(Contexto& c, const QVector<ParcelaPedido>& parcelas,
                                                   const PadroesEntrega& opcoes, ComandosJuntos* juntos)
{
    QVector<ResultadoParcela> resultados;
    if (parcelas.isEmpty())
        return resultados;
    plat::Transacao t(c.bd());
    // One entry for each instalment, repeats included: three instalments of one product and
    // revision put the same header key in chaves3 three times.
    QList<QStringList> chaves3, chaves5;
    for (const ParcelaPedido& p : parcelas) {
        const ChaveEntrega k = ChaveDaParcela(p);
        chaves3 << QStringList{k.aplicacao, k.produto, k.revisao};
        chaves5 << QStringList{k.aplicacao, k.produto, k.revisao, k.entregaContratual, k.prioridade};
    }
    // The headers and the deliveries at the instalments' keys, each read in one statement, the
    // keys bound as one list of values (on PostgreSQL an array a column).
    const ListaDeValores lista3 = SqlListaDeValores(c, chaves3, {kLargAplicacao, kLargProduto, kLargRevisao});
    const ListaDeValores lista5 = SqlListaDeValores(c, chaves5, {kLargAplicacao, kLargProduto, kLargRevisao, 8, 1});
    // On PostgreSQL each header is sought through its key, one look-up a key of the list (a
    // lateral read kept apart by OFFSET 0): joined to the list, the planner read and hashed every
    // header of the unit for each unit (scale-100 plant: 4 ms a unit of 100 instalments, 0.35 ms
    // sought).
    const QString cabecalhos = u"SELECT AMSVN_APLICACAO, AMSVN_PRODUTO, AMSVN_REV, AMSVN_TIPO_EMP,"
                                              " AMSVN_CLIENTE FROM VNDAMSVN WHERE AMSVN_EMPRESA = "_s +
                               SqlTexto(c.gEmpresa) + u" AND AMSVN_UNIDADE = "_s + SqlTexto(c.gUnidade);
    // Both forms return the same five columns in the same order, which the reading by position
    // below relies on. DISTINCT keeps a repeated key from being looked up once for each
    // instalment; IN needs no such step, as repeats in its list do not repeat rows.
    const QString sqlCabecalhos =
        Tipo(c) == TipoBanco::Postgresql
            ? QString(u"SELECT V.* FROM (SELECT DISTINCT * FROM ("_s + lista3.sql +
                      u") K) L CROSS JOIN LATERAL ("_s + cabecalhos +
                      u" AND AMSVN_APLICACAO = L.column1 AND AMSVN_PRODUTO = L.column2"
                                     " AND AMSVN_REV = L.column3 OFFSET 0) V"_s)
            : QString(cabecalhos + u" AND (AMSVN_APLICACAO, AMSVN_PRODUTO, AMSVN_REV) IN ("_s +
                      lista3.sql + u")"_s);
    QHash<QString, std::pair<QString, QString>> clientes;
    for (auto rs = c.bd().consulta(sqlCabecalhos, lista3.valores); !rs.eof(); rs.proximo())
        clientes.insert(ChaveComparada({rs.texto(0), rs.texto(1), rs.texto(2)}), {rs.texto(3), rs.texto(4)});
    // Holds the stored deliveries and, as the loop below goes on, the ones it accepts.
    QHash<QString, Entrega> entregas;
    for (auto rs = c.bd().consulta(
             u"SELECT * FROM VNDAMSET WHERE AMSET_EMPRESA = "_s + SqlTexto(c.gEmpresa) +
                 u" AND AMSET_UNIDADE = "_s + SqlTexto(c.gUnidade) +
                 u" AND (AMSET_APLICACAO, AMSET_PRODUTO, AMSET_REV, AMSET_ENTRE_CONT, AMSET_PRIORIDADE) IN ("_s +
                 lista5.sql + u")"_s,
             lista5.valores);
         !rs.eof(); rs.proximo()) {
        const Entrega e = LeEntrega(rs);
        entregas.insert(ChaveComparada({e.chave.aplicacao, e.chave.produto, e.chave.revisao, e.chave.entregaContratual,
                                        e.chave.prioridade}),
                        e);
    }
    // Each instalment decided as it would be alone after those before it: what they write counts.
    QString hoje, novosCabecalhos, novasEntregas;
    for (const ParcelaPedido& p : parcelas) {
        const ChaveEntrega k = ChaveDaParcela(p);
        const QString chaveCab = ChaveComparada({k.aplicacao, k.produto, k.revisao});
        const QString chave = ChaveComparada({k.aplicacao, k.produto, k.revisao, k.entregaContratual, k.prioridade});
        // Both iterators are used only before the insert into their own hash, because an insert
        // may rehash it and leave them invalid.
        const auto cliente = clientes.constFind(chaveCab);
        const auto atual = entregas.constFind(chave);
        const ResultadoParcela r =
            Decide(p, cliente == clientes.constEnd() ? std::nullopt : std::optional(cliente.value()),
                   atual == entregas.constEnd() ? std::nullopt : std::optional(atual.value()));
        resultados << r;
        // A refused instalment leaves the hashes and the statements untouched, so it has no effect
        // on those after it.
        if (r != ResultadoParcela::Gravada)
            continue;
        if (cliente == clientes.constEnd()) {
            const Cabecalho cab = CabecalhoDaParcela(p);
            // The server's date is asked for at most once, and only when some header has to be
            // created.
            if (hoje.isEmpty())
                hoje = DataServidor(c).toString(u"yyyyMMdd"_s);
            // The first row brings the INSERT text and each later one a comma, giving one
            // statement with many rows.
            novosCabecalhos += (novosCabecalhos.isEmpty() ? kInsereCabecalho : u", "_s) +
                               ValoresCabecalho(c, k, cab, hoje);
            // Later instalments of this item now find a header: those of the same customer add no
            // second one, and those of another get OutroCliente.
            clientes.insert(chaveCab, {cab.tipoEmpresa, cab.cliente});
        }
        const Entrega e = EntregaDaParcela(p, opcoes);
        novasEntregas += (novasEntregas.isEmpty() ? kInsereEntrega : u", "_s) +
                         ValoresEntrega(c, e, kNumeroParcela);
        // If two instalments share a key that is not stored, the first is Gravada and the second
        // finds this entry, so it is refused instead of repeating the key in the same INSERT.
        entregas.insert(chave, e);
    }
    // Headers go before deliveries, the same order as in the single insert. An empty text means no
    // row of that kind was accepted.
    for (const QString& sql : {novosCabecalhos, novasEntregas}) {
        if (sql.isEmpty())
            continue;
        if (juntos)
            juntos->adiciona(sql, {});
        else
            c.bd().executa(sql);
    }
    t.confirma();
    return resultados;
}

QString MensagemParcela(ResultadoParcela r, const ParcelaPedido& p)
{
    const QString chave = p.pedido + u"\\"_s + p.linha + u"\\"_s + p.parcela;
    QString m;
    switch (r) {
    case ResultadoParcela::Gravada:
        return QString();
    case ResultadoParcela::OutroCliente:
        m = u"Já existe MSV para a Aplicação\\Produto em outro Cliente. Pedido: "_s + p.pedido;
        break;
    case ResultadoParcela::EntregaFinalizada:
        m = u"Já existe Entrega no MSV finalizada. Pedido\\linha\\parcela: "_s + chave;
        break;
    case ResultadoParcela::EntregaExistente:
        m = u"Já existe Entrega no MSV. Pedido\\linha\\parcela: "_s + chave;
        break;
    case ResultadoParcela::EntregaDiferente:
        m = u"Já existe Entrega no MSV com moeda ou data prevista diferente. Pedido\\linha\\parcela: "_s + chave;
        break;
    }
    // Each message ends with its own line break, so several can be joined as they come; Gravada
    // gives an empty text and adds nothing.
    return m + u"\n\r"_s;
}

} // namespace qor::ModMSV
