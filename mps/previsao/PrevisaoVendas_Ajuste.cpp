// The adjustment of the forecast's quantities to lots and the forecast to be firmed.
#include "mps/previsao/PrevisaoVendas.h"
#include "mps/previsao/PrevisaoVendas_Interno.h"

#include "common/base/Texto1252.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/base/Numeros.h"
#include "common/base/Datas.h"
#include "common/base/Dialeto.h"
#include "common/planejamento/CalendarioProducao.h"
#include "common/planejamento/ModEspMPS.h"
#include "mps/msv/ModMSV.h"
#include "platform/Db.h"
#include "platform/Erro.h"

#include <QHash>
#include <QRegularExpression>

#include <utility>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace qor::previsao {

namespace {

// Up to the next multiple of `m` (a quantity at or below it becomes `m`).
double AteMultiplo(double q, double m)
{
    if (q <= m)
        return m;
    const double resto = RestoDecimal(q, m);
    return resto == 0.0 ? q : q + m - resto;
}

// Lots of `lote` with the remainder as the last one.
void CortaEmLotes(LotesAjuste& r, double q, double lote)
{
    r.lote = lote;
    if (q <= lote)
        return;
    const double resto = RestoDecimal(q, lote);
    r.lotes = static_cast<int>(std::floor(q / lote)) + (resto == 0.0 ? 0 : 1);
    r.ultimo = resto == 0.0 ? lote : resto;
}

} // namespace

LotesAjuste CalculaLotes(double quantidade, const ParametrosEstoque& p, const OpcoesAjuste& o, int diasRestantes,
                         int diasDoMes)
{
    const bool economico = o.loteEconomico && p.economico > 0;
    const bool maximo = o.loteMaximo && p.maximo > 0;
    const bool multiplo = o.pedidosMultiplos && p.multiplo > 0;
    LotesAjuste r;
    double q = quantidade;
    if (economico && q < p.economico)
        q = p.economico;
    if (multiplo)
        q = AteMultiplo(q, p.multiplo);
    r.quantidade = q;
    if (maximo) {
        CortaEmLotes(r, q, p.maximo);
    } else if (!o.porIntervalo && !o.loteMaximo) {
        double diario = std::floor(q / std::max(1, diasRestantes));
        if (economico && diario < p.economico)
            diario = p.economico;
        if (multiplo)
            diario = AteMultiplo(diario, p.multiplo);
        if (diario > 0)
            CortaEmLotes(r, q, diario);
    }
    if (r.lotes <= 1) {
        r = LotesAjuste{q, 1, 0, 0, 0};
        return r;
    }
    if (economico && o.loteMaximo && r.ultimo < p.economico)
        r.ultimo = p.economico;
    r.espacamento = o.porIntervalo ? o.diasIntervalo : diasDoMes >= r.lotes ? diasDoMes / r.lotes : 1;
    return r;
}

namespace {

CondicoesSql CondicoesAjuste(Contexto& c, const FaixaAjuste& f, const QString& tabela)
{
    return CondicoesFaixa(c, tabela, f.produtoInicial, f.produtoFinal, f.dataInicial, f.dataFinal, false, true);
}

// The deliveries whose adjusted quantity one statement writes.
constexpr qsizetype kEntregasPorAlteracao = 5000;

struct EntregaAjuste {
    QString produto, periodo;
    double quantidade = 0;
    ParametrosEstoque p;
};

// The production days of the months from `de` to `ate` ("YYYYMMDD"), in one read.
QVector<QString> DiasProdutivos(Contexto& c, const QString& de, const QString& ate)
{
    QVector<QString> dias;
    const QDate inicio = QDate::fromString(de.left(6) + L("01"), u"yyyyMMdd"_s);
    const QDate fim = ModEspMPS::UltimoDiaMes(QDate::fromString(ate, u"yyyyMMdd"_s));
    for (auto rs = c.bd().consulta(L("SELECT ACALE_DATA FROM CPRACALE WHERE ACALE_DATA >= ") +
                                   SqlTexto(inicio.toString(u"yyyyMMdd"_s)) + L(" AND ACALE_DATA <= ") +
                                   SqlTexto(fim.toString(u"yyyyMMdd"_s)) +
                                   L(" AND ACALE_SEQ_PROD <> '000' ORDER BY ACALE_DATA"));
         !rs.eof(); rs.proximo())
        dias << rs.texto(0).trimmed();
    return dias;
}

// The dates of lots 2 to n from the delivery's date, skipping the product's dates in `ocupadas`;
// empty when a lot finds no production day.
QStringList DatasDosLotes(const ModEspMPS::CalendarioProducao& calendario, const QString& periodo, const LotesAjuste& l,
                          QSet<QString> ocupadas)
{
    QStringList datas;
    QString anterior = periodo;
    for (int k = 2; k <= l.lotes; ++k) {
        const QDate candidata = QDate::fromString(anterior, u"yyyyMMdd"_s).addDays(l.espacamento);
        const QString dia = calendario.proximoDiaUtil(candidata.toString(u"yyyyMMdd"_s));
        if (dia == kVerificaCalendario || dia.isEmpty())
            return {};
        QDate d = QDate::fromString(dia, u"yyyyMMdd"_s);
        while (ocupadas.contains(d.toString(u"yyyyMMdd"_s)))
            d = d.addDays(1);
        anterior = d.toString(u"yyyyMMdd"_s);
        ocupadas.insert(anterior);
        datas << anterior;
    }
    return datas;
}

QSet<QString> DatasDoProduto(Contexto& c, const QString& produto)
{
    QSet<QString> r;
    CondicoesSql w;
    w.compara(L("CODIGOEMP"), L("="), c.gEmpresa).compara(L("PRODUTO"), L("="), Pad(produto, kLargProduto));
    for (auto rs = c.bd().consulta(L("SELECT PERIODO FROM DEMANDAMPS") + w.where()); !rs.eof(); rs.proximo())
        r.insert(rs.texto(0).trimmed());
    return r;
}

// The dates each of the products has in the company's forecast (every period), by product
// without trailing blanks: one read per list of products.
QHash<QString, QSet<QString>> DatasDosProdutos(Contexto& c, const QStringList& produtos)
{
    QHash<QString, QSet<QString>> r;
    const qsizetype porLeitura = LinhasPorLista(c);
    for (qsizetype ini = 0; ini < produtos.size(); ini += porLeitura) {
        const ListaDeValores l = SqlListaDeColunas(c, {produtos.mid(ini, porLeitura)}, {kLargProduto});
        QVector<QVariant> valores{Pad(c.gEmpresa, 2)};
        valores << l.valores;
        for (auto rs = c.bd().consulta(u"SELECT PRODUTO, PERIODO FROM DEMANDAMPS WHERE CODIGOEMP = "_s +
                                           SqlParametro(c, 2) + u" AND PRODUTO IN (SELECT column1 FROM ("_s + l.sql +
                                           u") L)"_s,
                                       valores);
             !rs.eof(); rs.proximo())
            r[rs.texto(0).trimmed()].insert(rs.texto(1).trimmed());
    }
    return r;
}

// The adjusted quantities of deliveries [ini, fim) of `novas` (the delivery and its new
// quantity) in one statement that joins their keys and quantities given as a list of values.
QString SqlNovasAjustadas(Contexto& c, const QVector<std::pair<const EntregaAjuste*, double>>& novas, qsizetype ini,
                          qsizetype fim)
{
    QStringList valores;
    for (qsizetype i = ini; i < fim; ++i) {
        const auto& [e, quantidade] = novas[i];
        valores << u"("_s + SqlTexto(e->produto, kLargProduto) + u", "_s + SqlTexto(e->periodo) + u", "_s +
                       SqlDecimal(quantidade, 2) + u")"_s;
    }
    return u"UPDATE DEMANDAMPS SET QTDAJUSTADA = V.column3 FROM (VALUES "_s + valores.join(u", "_s) +
           u") AS V WHERE DEMANDAMPS.CODIGOEMP = "_s + SqlTexto(c.gEmpresa) +
           u" AND DEMANDAMPS.PRODUTO = CAST(V.column1 AS CHAR(16)) AND DEMANDAMPS.PERIODO = CAST(V.column2 AS CHAR(8))"_s;
}

// A delivery divided in lots: its first lot's quantity and the dates of its further lots.
struct Divisao {
    const EntregaAjuste* e = nullptr;
    LotesAjuste l;
    QStringList datas;
};

// The quantities of a delivery's further lots, in their dates' order.
double QuantidadeDoLote(const LotesAjuste& l, int k) { return k + 2 < l.lotes ? l.lote : l.ultimo; }

// The insert of the further lots of divisions [ini, fim) (empty when they have none).
QString SqlLotes(Contexto& c, const QVector<Divisao>& divisoes, qsizetype ini, qsizetype fim, const QString& hoje)
{
    QStringList lotes;
    for (qsizetype i = ini; i < fim; ++i) {
        const Divisao& d = divisoes[i];
        for (int k = 0; k < d.datas.size(); ++k) {
            const double q = QuantidadeDoLote(d.l, k);
            lotes << ValoresPrevisao(c, d.e->produto, d.datas.at(k), q, q, hoje);
        }
    }
    return lotes.isEmpty() ? QString() : InsercaoPrevisao() + lotes.join(u", "_s);
}

// Divisions written a unit at a time.
constexpr qsizetype kDivisoesPorUnidade = 250;

// One delivery divided alone, in a transaction of its own: a date another user took since it was
// read sends its work back, done again over the dates as they are now (up to three times).
// Whether it was written (false: a further lot found no production day).
bool DivideSozinha(Contexto& c, const ModEspMPS::CalendarioProducao& calendario, const EntregaAjuste& e,
                   const LotesAjuste& l, const QString& hoje, int& lotesInseridos)
{
    for (int tentativa = 0;; ++tentativa) {
        const QVector<Divisao> d{{&e, l, DatasDosLotes(calendario, e.periodo, l, DatasDoProduto(c, e.produto))}};
        if (d.first().datas.isEmpty())
            return false;
        try {
            // The delivery's row and its lots' rows, one transaction.
            plat::Transacao t(c.bd());
            c.bd().executa(u"UPDATE DEMANDAMPS SET QTDAJUSTADA = "_s + SqlDecimal(l.lote, 2) +
                           ChavePrevisao(c, e.produto, e.periodo).where());
            c.bd().executa(SqlLotes(c, d, 0, 1, hoje));
            t.confirma();
        } catch (const plat::Erro& erro) {
            if (erro.numero() != plat::ErroChaveDuplicada || tentativa >= 3)
                throw;
            continue;
        }
        lotesInseridos += static_cast<int>(d.first().datas.size());
        return true;
    }
}

} // namespace

ResultadoAjuste AjustaQuantidades(Contexto& c, const FaixaAjuste& f, const OpcoesAjuste& o)
{
    ResultadoAjuste r;
    const QString hoje = Hoje(c);
    {
        plat::Transacao t(c.bd());
        c.bd().executa(L("UPDATE DEMANDAMPS SET QTDPREVISTA = QTDAJUSTADA") +
                       CondicoesAjuste(c, f, QString()).e(L("QTDPREVISTA <> QTDAJUSTADA")).where());
        t.confirma();
    }
    QVector<EntregaAjuste> entregas;
    CondicoesSql w = CondicoesAjuste(c, f, L("DEMANDAMPS."));
    w.e(L("DEMANDAMPS.PRODUTO = ENGAITCD.AITCD_COD_ITEM"))
        .e(L("ADMAPEST.APEST_EMPRESA = DEMANDAMPS.CODIGOEMP"))
        .compara(L("ADMAPEST.APEST_UNIDADE"), L("="), c.gUnidade)
        .e(L("ADMAPEST.APEST_COD_ITEM = ENGAITCD.AITCD_COD_ITEM"));
    for (auto rs = c.bd().consulta(L("SELECT DEMANDAMPS.PRODUTO, DEMANDAMPS.PERIODO, DEMANDAMPS.QTDPREVISTA, "
                                     "ADMAPEST.APEST_LT_ECONOMICO, ADMAPEST.APEST_LOTE_MAXIMO, "
                                     "ADMAPEST.APEST_PED_MULTIPLO FROM DEMANDAMPS, ADMAPEST, ENGAITCD") +
                                   w.where() + L(" ORDER BY 1, 2"));
         !rs.eof(); rs.proximo())
        // The parameters as whole numbers.
        entregas.append({rs.texto(0), rs.texto(1).trimmed(), rs.campo(2).toDouble(),
                         {std::round(rs.campo(3).toDouble()), std::round(rs.campo(4).toDouble()),
                          std::round(rs.campo(5).toDouble())}});
    r.entregas = static_cast<int>(entregas.size());
    if (entregas.isEmpty())
        return r;
    const auto [primeira, ultima] = std::minmax_element(
        entregas.begin(), entregas.end(), [](const EntregaAjuste& a, const EntregaAjuste& b) { return a.periodo < b.periodo; });
    const QVector<QString> dias = DiasProdutivos(c, primeira->periodo, ultima->periodo);
    // The deliveries that keep one lot: only their adjusted quantity changes. The deliveries
    // divided in lots: their first lot, and their further lots on the production days after it
    // past the dates their product has (those of the lots laid before it included).
    QVector<std::pair<const EntregaAjuste*, double>> inteiras;
    QVector<std::pair<const EntregaAjuste*, LotesAjuste>> aDividir;
    for (const EntregaAjuste& e : entregas) {
        // The production days after the delivery to the end of its month (at least one) and
        // the delivery's own; those of its month (at least one).
        const QString mes = e.periodo.left(6);
        const auto depois = std::count_if(dias.begin(), dias.end(),
                                          [&](const QString& d) { return d > e.periodo && d.startsWith(mes); });
        const auto doMes = std::count_if(dias.begin(), dias.end(), [&](const QString& d) { return d.startsWith(mes); });
        const LotesAjuste l = CalculaLotes(e.quantidade, e.p, o, static_cast<int>(std::max<qsizetype>(depois, 1)) + 1,
                                           static_cast<int>(std::max<qsizetype>(doMes, 1)));
        if (l.lotes > 1)
            aDividir.append({&e, l});
        else if (l.quantidade != e.quantidade)
            // Its adjusted quantity is its forecast one since the first update: only a new
            // quantity is written.
            inteiras.append({&e, l.quantidade});
    }
    const ModEspMPS::CalendarioProducao calendario(c);
    QVector<Divisao> divisoes;
    {
        QStringList produtos;
        for (const auto& [e, l] : aDividir)
            if (produtos.isEmpty() || produtos.last() != e->produto)
                produtos << e->produto;
        QHash<QString, QSet<QString>> ocupadas = DatasDosProdutos(c, produtos);
        for (const auto& [e, l] : aDividir) {
            QSet<QString>& doProduto = ocupadas[e->produto.trimmed()];
            Divisao d{e, l, DatasDosLotes(calendario, e->periodo, l, doProduto)};
            if (d.datas.isEmpty()) {
                ++r.semDiaProdutivo;
                continue;
            }
            for (const QString& data : d.datas)
                doProduto.insert(data);
            divisoes.append(d);
        }
    }
    // The divisions kDivisoesPorUnidade to a transaction: their first lots' quantities in one
    // statement and their further lots in another (on PostgreSQL one statement). A unit that fails
    // (a date another user took since it was read) is undone and its deliveries divided again one
    // at a time, each over the dates as they are then. From three transactions on (the units and
    // the one of the deliveries that keep one lot), each commits without waiting for the disk,
    // which is waited for once, at the end.
    const qsizetype unidades = (divisoes.size() + kDivisoesPorUnidade - 1) / kDivisoesPorUnidade;
    std::optional<plat::ConfirmacoesEmSequencia> emSequencia;
    if (unidades + (inteiras.isEmpty() ? 0 : 1) > 2)
        emSequencia.emplace(c.bd());
    for (qsizetype ini = 0; ini < divisoes.size(); ini += kDivisoesPorUnidade) {
        const qsizetype fim = std::min(divisoes.size(), ini + kDivisoesPorUnidade);
        try {
            QVector<std::pair<const EntregaAjuste*, double>> primeiros;
            for (qsizetype i = ini; i < fim; ++i)
                primeiros.append({divisoes[i].e, divisoes[i].l.lote});
            const QString quantidades = SqlNovasAjustadas(c, primeiros, 0, primeiros.size());
            const QString lotes = SqlLotes(c, divisoes, ini, fim, hoje);
            plat::Transacao t(c.bd());
            // On PostgreSQL one statement, the update a part of the insert's WITH (neither reads
            // what the other writes: the lots are rows of other dates).
            if (Tipo(c) == TipoBanco::Postgresql) {
                c.bd().executa(u"WITH J1 AS ("_s + quantidades + u") "_s + lotes);
            } else {
                c.bd().executa(quantidades);
                c.bd().executa(lotes);
            }
            t.confirma();
            r.divididas += static_cast<int>(fim - ini);
            for (qsizetype i = ini; i < fim; ++i)
                r.lotesInseridos += static_cast<int>(divisoes[i].datas.size());
            continue;
        } catch (const plat::Erro&) {
            // Undone: its deliveries again one at a time.
        }
        for (qsizetype i = ini; i < fim; ++i) {
            if (DivideSozinha(c, calendario, *divisoes[i].e, divisoes[i].l, hoje, r.lotesInseridos))
                ++r.divididas;
            else
                ++r.semDiaProdutivo;
        }
    }
    // All in one transaction. On PostgreSQL one statement joining their keys and quantities bound
    // as arrays: each statement hashes the table's rows of the company (dead versions a big
    // import left included), and a list of thousands of values written out costs its parsing.
    // Elsewhere kEntregasPorAlteracao deliveries a statement, each joining its keys and
    // quantities given as a list of values: few statements, as each also costs a pass over the
    // table's index (SQLite filters the join's look-ups through it).
    if (!inteiras.isEmpty()) {
        plat::Transacao t(c.bd());
        if (Tipo(c) == TipoBanco::Postgresql) {
            QStringList produtos, periodos, quantidades;
            for (const auto& [e, quantidade] : inteiras) {
                produtos << e->produto;
                periodos << e->periodo;
                quantidades << QString::number(quantidade, 'f', 2);
            }
            const ListaDeValores l = SqlListaDeColunas(c, {produtos, periodos, quantidades}, {kLargProduto, 8, 20});
            QList<QVariant> valores = l.valores;
            valores << Pad(c.gEmpresa, 2);
            c.bd()
                .comando(u"UPDATE DEMANDAMPS SET QTDAJUSTADA = CAST(V.column3 AS NUMERIC(18, 2)) FROM ("_s + l.sql +
                         u") V WHERE DEMANDAMPS.CODIGOEMP = "_s + SqlParametro(c, 2) +
                         u" AND DEMANDAMPS.PRODUTO = V.column1 AND DEMANDAMPS.PERIODO = V.column2"_s)
                .executa(valores);
        } else {
            for (qsizetype ini = 0; ini < inteiras.size(); ini += kEntregasPorAlteracao)
                c.bd().executa(
                    SqlNovasAjustadas(c, inteiras, ini, std::min<qsizetype>(ini + kEntregasPorAlteracao, inteiras.size())));
        }
        t.confirma();
    }
    if (emSequencia)
        emSequencia->conclui(kMsgAjustesNaoConfirmados);
    return r;
}

QString SqlPrevisaoAFirmar(Contexto& c, const FaixaAjuste& f)
{
    CondicoesSql w = CondicoesAjuste(c, f, L("DEMANDAMPS."));
    w.e(L("DEMANDAMPS.PRODUTO = ENGAITCD.AITCD_COD_ITEM"));
    return L("SELECT DEMANDAMPS.PRODUTO AS PRODUTO, ENGAITCD.AITCD_DESCRICAO AS DESCRICAO, "
             "DEMANDAMPS.PERIODO AS ENTREGA, DEMANDAMPS.QTDPREVISTA AS QUANTIDADE, "
             "DEMANDAMPS.QTDAJUSTADA AS QTDAJUSTADA, DEMANDAMPS.SALDOESTOQUE AS QTDESTOQUE, "
             "DEMANDAMPS.SALDOCOMPRAS AS QTDCOMPRAS, DEMANDAMPS.SALDOPRODUCAO AS QTDPRODUCAO, "
             "DEMANDAMPS.SALDOVENDAS AS QTDVENDAS FROM DEMANDAMPS, ENGAITCD") +
           w.where() + L(" ORDER BY 1, 3");
}

std::optional<QString> DescricaoItem(Contexto& c, const QString& produto)
{
    CondicoesSql w;
    w.compara(L("AITCD_COD_ITEM"), L("="), Pad(produto, kLargProduto));
    auto rs = c.bd().consulta(L("SELECT AITCD_DESCRICAO FROM ENGAITCD") + w.where());
    if (rs.eof())
        return std::nullopt;
    return SemBrancosFim(rs.texto(0));
}

} // namespace qor::previsao
