// The adjustment of the forecast's quantities to lots and the forecast to be firmed.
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
QStringList DatasDosLotes(Contexto& c, const QString& periodo, const LotesAjuste& l, QSet<QString> ocupadas)
{
    QStringList datas;
    QString anterior = periodo;
    for (int k = 2; k <= l.lotes; ++k) {
        const QDate candidata = QDate::fromString(anterior, u"yyyyMMdd"_s).addDays(l.espacamento);
        const QString dia = ModEspMPS::ProximoDiaUtil(c, L("P"), candidata.toString(u"yyyyMMdd"_s));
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
    // The deliveries that keep one lot: only their adjusted quantity changes, written together
    // after the loop.
    QVector<std::pair<const EntregaAjuste*, double>> inteiras;
    // Each delivery divided in lots is committed on its own: from the second one on the disk is
    // waited for once, at the end.
    std::optional<plat::ConfirmacoesEmSequencia> emSequencia;
    int divididas = 0;
    for (const EntregaAjuste& e : entregas) {
        // The production days after the delivery to the end of its month (at least one) and
        // the delivery's own; those of its month (at least one).
        const QString mes = e.periodo.left(6);
        const auto depois = std::count_if(dias.begin(), dias.end(),
                                          [&](const QString& d) { return d > e.periodo && d.startsWith(mes); });
        const auto doMes = std::count_if(dias.begin(), dias.end(), [&](const QString& d) { return d.startsWith(mes); });
        const LotesAjuste l = CalculaLotes(e.quantidade, e.p, o, static_cast<int>(std::max<qsizetype>(depois, 1)) + 1,
                                           static_cast<int>(std::max<qsizetype>(doMes, 1)));
        if (l.lotes <= 1) {
            // Its adjusted quantity is its forecast one since the first update: only a new
            // quantity is written.
            if (l.quantidade != e.quantidade)
                inteiras.append({&e, l.quantidade});
            continue;
        }
        if (++divididas == 2)
            emSequencia.emplace(c.bd());
        // A date another user took since it was read: the delivery's work goes back and is
        // done again over the dates as they are now.
        for (int tentativa = 0;; ++tentativa) {
            const QStringList datas =
                l.lotes > 1 ? DatasDosLotes(c, e.periodo, l, DatasDoProduto(c, e.produto)) : QStringList();
            if (l.lotes > 1 && datas.isEmpty()) {
                ++r.semDiaProdutivo;
                break;
            }
            try {
                // The delivery's row and its lots' rows (one statement), one transaction.
                plat::Transacao t(c.bd());
                c.bd().executa(L("UPDATE DEMANDAMPS SET QTDAJUSTADA = ") +
                               SqlDecimal(l.lotes > 1 ? l.lote : l.quantidade, 2) +
                               ChavePrevisao(c, e.produto, e.periodo).where());
                QStringList lotes;
                for (int k = 0; k < datas.size(); ++k) {
                    const double q = k + 2 < l.lotes ? l.lote : l.ultimo;
                    lotes << ValoresPrevisao(c, e.produto, datas.at(k), q, q, hoje);
                }
                if (!lotes.isEmpty())
                    c.bd().executa(InsercaoPrevisao() + lotes.join(L(", ")));
                t.confirma();
            } catch (const plat::Erro& erro) {
                if (erro.numero() != plat::ErroChaveDuplicada || tentativa >= 3)
                    throw;
                continue;
            }
            if (l.lotes > 1) {
                ++r.divididas;
                r.lotesInseridos += static_cast<int>(datas.size());
            }
            break;
        }
    }
    // kEntregasPorAlteracao deliveries a statement, all in one transaction: each statement joins
    // its keys and quantities given as a list of values. Few statements, as each also costs a
    // pass over the table's index (SQLite filters the join's look-ups through it).
    plat::Transacao t(c.bd());
    for (qsizetype ini = 0; ini < inteiras.size(); ini += kEntregasPorAlteracao) {
        QStringList valores;
        for (qsizetype i = ini; i < std::min<qsizetype>(ini + kEntregasPorAlteracao, inteiras.size()); ++i) {
            const auto& [e, quantidade] = inteiras[i];
            valores << L("(") + SqlTexto(e->produto, kLargProduto) + L(", ") + SqlTexto(e->periodo) + L(", ") +
                           SqlDecimal(quantidade, 2) + L(")");
        }
        c.bd().executa(L("UPDATE DEMANDAMPS SET QTDAJUSTADA = V.column3 FROM (VALUES ") + valores.join(L(", ")) +
                       L(") AS V WHERE DEMANDAMPS.CODIGOEMP = ") + SqlTexto(c.gEmpresa) +
                       L(" AND DEMANDAMPS.PRODUTO = CAST(V.column1 AS CHAR(16)) AND DEMANDAMPS.PERIODO = "
                         "CAST(V.column2 AS CHAR(8))"));
    }
    t.confirma();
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
