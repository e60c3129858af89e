#include "mps/previsao/PrevisaoVendas.h"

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

QString L(const char* s) { return QString::fromUtf8(s); }

QString Hoje(Contexto& c) { return DataServidor(c).toString(u"yyyyMMdd"_s); }

// The largest quantity the two-decimal number text takes (ten integer digits).
constexpr double kMaiorQuantidade = 9999999999.99;

} // namespace

// ---- The table --------------------------------------------------------------------------------

QString SqlInserePrevisao(Contexto& c, const QString& produto, const QString& periodo, double quantidade,
                          const QString& dataAtual)
{
    return SqlInserePrevisao(c, produto, periodo, quantidade, quantidade, dataAtual);
}

namespace {

// The insert of new rows up to the values or the SELECT that gives them.
QString ColunasPrevisao()
{
    return L("INSERT INTO DEMANDAMPS (CODIGOEMP, PRODUTO, PERIODO, QTDPREVISTA, QTDAJUSTADA, SALDOESTOQUE, "
             "SALDOCOMPRAS, SALDOPRODUCAO, SALDOVENDAS, DATAATUAL, CODIGOMATRICULA, FIRME) ");
}

QString InsercaoPrevisao() { return ColunasPrevisao() + L("VALUES "); }

// The values of one new row still to be firmed, "(...)".
QString ValoresPrevisao(Contexto& c, const QString& produto, const QString& periodo, double qtdPrevista,
                        double qtdAjustada, const QString& dataAtual)
{
    return L("(") + SqlTexto(c.gEmpresa) + L(", ") + SqlTexto(produto, kLargProduto) + L(", ") + SqlTexto(periodo) +
           L(", ") + SqlDecimal(qtdPrevista, 2) + L(", ") + SqlDecimal(qtdAjustada, 2) + L(", 0, 0, 0, 0, ") +
           SqlTexto(dataAtual) + L(", ") + SqlTexto(c.gMatricula, 15) + L(", 'N')");
}

} // namespace

QString SqlInserePrevisao(Contexto& c, const QString& produto, const QString& periodo, double qtdPrevista,
                          double qtdAjustada, const QString& dataAtual)
{
    return InsercaoPrevisao() + ValoresPrevisao(c, produto, periodo, qtdPrevista, qtdAjustada, dataAtual);
}

namespace {

// The condition of one row of the company.
CondicoesSql ChavePrevisao(Contexto& c, const QString& produto, const QString& periodo)
{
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
    if (firme != aFirmar)
        w.e(tabela + (firme ? L("FIRME <> 'N'") : L("FIRME = 'N'")));
    return w;
}

} // namespace

Insercao InserePrevisao(Contexto& c, const QString& produto, const QString& periodo, double qtdPrevista,
                        double qtdAjustada, const QString& dataAtual)
{
    plat::Transacao t(c.bd());
    if (c.bd().consulta(L("SELECT 1 FROM DEMANDAMPS") + ChavePrevisao(c, produto, periodo).where()).eof()) {
        try {
            c.bd().executa(SqlInserePrevisao(c, produto, periodo, qtdPrevista, qtdAjustada, dataAtual));
        } catch (const plat::Erro& e) {
            // Written by another user since the look-up: the transaction goes back untouched.
            if (e.numero() == plat::ErroChaveDuplicada)
                return Insercao::Existente;
            throw;
        }
        t.confirma();
        return Insercao::Gravada;
    }
    return Insercao::Existente;
}

std::optional<LinhaPrevisao> LePrevisao(Contexto& c, const QString& produto, const QString& periodo)
{
    auto rs = c.bd().consulta(L("SELECT PRODUTO, PERIODO, QTDPREVISTA, QTDAJUSTADA, FIRME FROM DEMANDAMPS") +
                              ChavePrevisao(c, produto, periodo).where());
    if (rs.eof())
        return std::nullopt;
    return LinhaPrevisao{rs.texto(0), rs.texto(1), rs.campo(2).toDouble(), rs.campo(3).toDouble(), rs.texto(4)};
}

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

int ExcluiPrevisao(Contexto& c, const QString& produto, const QString& periodo)
{
    plat::Transacao t(c.bd());
    const int n =
        c.bd().executa(L("DELETE FROM DEMANDAMPS") + ChavePrevisao(c, produto, periodo).e(L("FIRME = 'N'")).where());
    t.confirma();
    return n;
}

int ExcluiPrevisaoAFirmar(Contexto& c)
{
    CondicoesSql w;
    w.compara(L("CODIGOEMP"), L("="), c.gEmpresa).e(L("FIRME = 'N'"));
    return c.bd().executa(L("DELETE FROM DEMANDAMPS") + w.where());
}

QString SqlProdutosDaPrevisao()
{
    return L("SELECT DISTINCT PRODUTO AS CODIGO, AITCD_DESCRICAO AS NOME FROM DEMANDAMPS, ENGAITCD "
             "WHERE PRODUTO = AITCD_COD_ITEM ORDER BY 1");
}

// ---- Import from sales quotas ------------------------------------------------------------------

namespace {

// The conditions of the quotas of a range (the list's).
CondicoesSql CondicoesCotas(Contexto& c, const FaixaCotas& f)
{
    CondicoesSql w;
    w.compara(L("Q.EMPRESA"), L("="), c.gEmpresa)
        .compara(L("Q.COD_ITEM"), L(">="), Pad(f.produtoInicial, kLargProduto))
        .compara(L("Q.COD_ITEM"), L("<="), Pad(f.produtoFinal, kLargProduto))
        .compara(L("Q.DATAINI"), L(">="), f.dataInicial)
        .compara(L("Q.DATAFIN"), L("<="), f.dataFinal);
    return w;
}

// The first production day at or after a quota's start, or the last at or before its end and
// not before its start, of a quota Q.
QString DiaDaCota(bool dataFinal)
{
    return dataFinal ? L("(SELECT MAX(ACALE_DATA) FROM CPRACALE WHERE ACALE_DATA <= Q.DATAFIN AND ACALE_DATA >= Q.DATAINI"
                         " AND ACALE_SEQ_PROD <> '000')")
                     : L("(SELECT MIN(ACALE_DATA) FROM CPRACALE WHERE ACALE_DATA >= Q.DATAINI AND ACALE_SEQ_PROD <> '000')");
}

// The stored forecast of the company's rows of these keys (product padded to its width, then
// the day), in lists of as many keys as one statement binds.
QHash<QString, double> PrevistasDasChaves(Contexto& c, const QList<QStringList>& chaves)
{
    QHash<QString, double> r;
    const qsizetype parte = LinhasPorLista(c);
    for (qsizetype ini = 0; ini < chaves.size(); ini += parte) {
        const ListaDeValores lista = SqlListaDeValores(c, chaves.mid(ini, parte), {kLargProduto, 8});
        for (auto rs = c.bd().consulta(L("SELECT PRODUTO, PERIODO, QTDPREVISTA FROM DEMANDAMPS WHERE CODIGOEMP = ") +
                                           SqlParametro(c, 2) + L(" AND (PRODUTO, PERIODO) IN (") + lista.sql + L(")"),
                                       QList<QVariant>{ValorTexto(c.gEmpresa, 2)} + lista.valores);
             !rs.eof(); rs.proximo())
            r.insert(Pad(rs.texto(0), kLargProduto) + rs.texto(1).trimmed(), rs.campo(2).toDouble());
    }
    return r;
}

QString AvisoImportada(const NovaPrevisao& n, double armazenada)
{
    return L("Produto/Período já foi importado: ") + n.produto.trimmed() + L(" data:") + DataBarras(n.periodo) +
           L(" valor:") + NumeroTela(armazenada, 2);
}

} // namespace

ListaCotas ListaCotasVenda(Contexto& c, const FaixaCotas& f)
{
    // The calendar's days as the library finds them: the first from the start on, which counts
    // only within the end of the start's next year (compared here, not in each row's look-up);
    // the last from the start on.
    const QString sql = L("SELECT Q.COD_ITEM, Q.DESCITEM, Q.DATAINI, Q.DATAFIN, Q.COTA, ") + DiaDaCota(false) +
                        L(" AS PRIMEIRO, ") + DiaDaCota(true) + L(" AS ULTIMO FROM VIEWCOTAITEM Q") +
                        CondicoesCotas(c, f).where() + L(" ORDER BY Q.COD_ITEM, Q.DATAINI");
    ListaCotas r;
    for (auto rs = c.bd().consulta(sql); !rs.eof(); rs.proximo()) {
        const QString inicio = rs.texto(2).trimmed(), primeiro = rs.texto(5).trimmed();
        if (rs.campo(5).isNull() || rs.campo(6).isNull() ||
            primeiro > QString::number(inicio.left(4).toInt() + 1) + L("1231")) {
            r.erroCalendario = true;
            break;
        }
        r.cotas.append({rs.texto(0), SemBrancosFim(rs.texto(1)), inicio, rs.texto(3).trimmed(),
                        rs.campo(4).isNull() ? 0 : ConverteNumero(c, rs.campo(4)), primeiro, rs.texto(6).trimmed()});
    }
    return r;
}

QString SqlProdutosComCota(Contexto& c)
{
    return L("SELECT DISTINCT COD_ITEM AS CODIGO, DESCITEM AS NOME FROM VIEWCOTAITEM WHERE EMPRESA = ") +
           SqlTexto(c.gEmpresa) + L(" ORDER BY 1");
}

QVector<std::optional<double>> InserePrevisoes(Contexto& c, const QVector<NovaPrevisao>& novas, const QString& dataAtual)
{
    QVector<std::optional<double>> r(novas.size());
    if (novas.isEmpty())
        return r;
    QString primeiro = novas.first().periodo, ultimo = primeiro;
    for (const NovaPrevisao& n : novas) {
        primeiro = std::min(primeiro, n.periodo);
        ultimo = std::max(ultimo, n.periodo);
    }
    QHash<QString, double> existentes;
    CondicoesSql w;
    w.compara(L("CODIGOEMP"), L("="), c.gEmpresa).compara(L("PERIODO"), L(">="), primeiro).compara(L("PERIODO"), L("<="), ultimo);
    for (auto rs = c.bd().consulta(L("SELECT PRODUTO, PERIODO, QTDPREVISTA FROM DEMANDAMPS") + w.where()); !rs.eof();
         rs.proximo())
        existentes.insert(Pad(rs.texto(0), kLargProduto) + rs.texto(1).trimmed(), rs.campo(2).toDouble());
    QStringList valores;
    for (qsizetype i = 0; i < novas.size(); ++i) {
        const NovaPrevisao& n = novas[i];
        const QString chave = Pad(n.produto, kLargProduto) + n.periodo;
        if (const auto e = existentes.constFind(chave); e != existentes.constEnd()) {
            r[i] = *e;
            continue;
        }
        existentes.insert(chave, n.quantidade); // the same product and day again further on
        valores << ValoresPrevisao(c, n.produto, n.periodo, n.quantidade, n.quantidade, dataAtual);
    }
    try {
        plat::Transacao t(c.bd());
        for (qsizetype i = 0; i < valores.size(); i += kLinhasPorInsercao)
            c.bd().executa(InsercaoPrevisao() + valores.mid(i, kLinhasPorInsercao).join(L(", ")));
        t.confirma();
        return r;
    } catch (const plat::Erro& e) {
        if (e.numero() != plat::ErroChaveDuplicada)
            throw;
    }
    // A row another user wrote meanwhile: nothing of the batch stayed; each row on its own.
    for (qsizetype i = 0; i < novas.size(); ++i) {
        const NovaPrevisao& n = novas[i];
        r[i].reset();
        if (InserePrevisao(c, n.produto, n.periodo, n.quantidade, n.quantidade, dataAtual) == Insercao::Gravada)
            continue;
        const auto existente = LePrevisao(c, n.produto, n.periodo);
        r[i] = existente ? existente->qtdPrevista : 0;
    }
    return r;
}

QStringList ImportaCotas(Contexto& c, const FaixaCotas& f, const QVector<CotaVenda>& cotas, bool dataFinal)
{
    QVector<NovaPrevisao> novas;
    for (const CotaVenda& q : cotas)
        if (!q.produto.trimmed().isEmpty() && q.cota > 0)
            novas.append({q.produto, dataFinal ? q.ultimoDia : q.primeiroDia, q.cota});
    if (novas.isEmpty())
        return {};
    const QString hoje = Hoje(c);
    // The listed quotas by product and day; a key listed twice goes the row-by-row road below.
    QHash<QString, double> listadas;
    for (const NovaPrevisao& n : novas)
        listadas.insert(Pad(n.produto, kLargProduto) + n.periodo, n.quantidade);
    if (listadas.size() == novas.size()) {
        // The quotas of the range written by one statement as they stand, kept only when it wrote
        // listed quotas with their listed quantities, and every listed quota it left out has
        // its row already (whose stored forecast the notice gives).
        QString primeiro = novas.first().periodo, ultimo = primeiro;
        for (const NovaPrevisao& n : novas) {
            primeiro = std::min(primeiro, n.periodo);
            ultimo = std::max(ultimo, n.periodo);
        }
        // The company's rows of the listed days: key and stored forecast.
        const auto doPeriodo = [&] {
            QHash<QString, double> r;
            CondicoesSql w;
            w.compara(L("CODIGOEMP"), L("="), c.gEmpresa).compara(L("PERIODO"), L(">="), primeiro).compara(L("PERIODO"), L("<="), ultimo);
            for (auto rs = c.bd().consulta(L("SELECT PRODUTO, PERIODO, QTDPREVISTA FROM DEMANDAMPS") + w.where()); !rs.eof();
                 rs.proximo())
                r.insert(Pad(rs.texto(0), kLargProduto) + rs.texto(1).trimmed(), rs.campo(2).toDouble());
            return r;
        };
        const QString produto = SqlTextoNaLargura(c, L("S.COD_ITEM"), kLargProduto);
        const QString cotas = L("SELECT Q.COD_ITEM AS COD_ITEM, Q.COTA AS COTA, ") + DiaDaCota(dataFinal) +
                              L(" AS DIA FROM VIEWCOTAITEM Q") +
                              CondicoesCotas(c, f).e(L("Q.COTA > 0")).e(L("TRIM(Q.COD_ITEM) <> ''")).where();
        const QString chave = L("D.CODIGOEMP = ") + SqlTexto(c.gEmpresa) + L(" AND D.PRODUTO = ") + produto +
                              L(" AND D.PERIODO = S.DIA");
        // The insert of the range's quotas without a row. Each quota's day is sought once: as a
        // plain subquery S would be folded into the statement and the day sought again for each
        // of its three uses.
        const QString insercao = ColunasPrevisao() + L("WITH S AS MATERIALIZED (") + cotas + L(") SELECT ") +
                                 SqlTexto(c.gEmpresa) + L(", ") + produto + L(", S.DIA, S.COTA, S.COTA, 0, 0, 0, 0, ") +
                                 SqlTexto(hoje) + L(", ") + SqlTexto(c.gMatricula, 15) +
                                 L(", 'N' FROM S WHERE S.DIA IS NOT NULL AND NOT EXISTS (SELECT 1 FROM DEMANDAMPS D WHERE ") +
                                 chave + L(")");
        try {
            plat::Transacao t(c.bd());
            // The rows written, and those of the listed days there before.
            QHash<QString, double> gravadas, existentes;
            if (c.bd().retornaLinhasGravadas()) {
                // One statement when it writes every listed quota. The rows of the listed quotas
                // it did not write are read after it, by their keys: they were there before it.
                for (auto rs = c.bd().executaRetornando(insercao + L(" RETURNING PRODUTO, PERIODO, QTDPREVISTA"));
                     !rs.eof(); rs.proximo())
                    gravadas.insert(Pad(rs.texto(0), kLargProduto) + rs.texto(1).trimmed(), rs.campo(2).toDouble());
                QList<QStringList> encontradas;
                for (const QString& k : listadas.keys())
                    if (!gravadas.contains(k))
                        encontradas << QStringList{k.left(kLargProduto), k.mid(kLargProduto)};
                existentes = PrevistasDasChaves(c, encontradas);
            } else {
                existentes = doPeriodo();
                c.bd().executa(insercao);
                const QHash<QString, double> depois = doPeriodo();
                for (auto d = depois.constBegin(); d != depois.constEnd(); ++d)
                    if (!existentes.contains(d.key()))
                        gravadas.insert(d.key(), d.value());
            }
            bool igual = true;
            for (auto g = gravadas.constBegin(); igual && g != gravadas.constEnd(); ++g) {
                const auto l = listadas.constFind(g.key());
                igual = l != listadas.constEnd() && std::abs(*l - g.value()) < 0.005;
            }
            for (auto l = listadas.constBegin(); igual && l != listadas.constEnd(); ++l)
                igual = gravadas.contains(l.key()) || existentes.contains(l.key());
            if (igual) {
                t.confirma();
                QStringList avisos;
                for (const NovaPrevisao& n : novas)
                    if (const QString k = Pad(n.produto, kLargProduto) + n.periodo; !gravadas.contains(k))
                        avisos << AvisoImportada(n, existentes.value(k));
                return avisos;
            }
        } catch (const plat::Erro& e) {
            if (e.numero() != plat::ErroChaveDuplicada)
                throw;
        }
    }
    // The list as shown, each quota through the many-row insert.
    const QVector<std::optional<double>> feitas = InserePrevisoes(c, novas, hoje);
    QStringList avisos;
    for (qsizetype i = 0; i < novas.size(); ++i)
        if (feitas[i])
            avisos << AvisoImportada(novas[i], *feitas[i]);
    return avisos;
}

int ExcluiPrevisaoDaFaixa(Contexto& c, const FaixaCotas& f)
{
    const CondicoesSql w =
        CondicoesFaixa(c, QString(), f.produtoInicial, f.produtoFinal, f.dataInicial, f.dataFinal, false, true);
    plat::Transacao t(c.bd());
    const int n = c.bd().executa(L("DELETE FROM DEMANDAMPS") + w.where());
    t.confirma();
    return n;
}

// ---- Quantity adjustment ----------------------------------------------------------------------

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
    return r;
}

// ---- Maintenance of the forecast to be firmed ----------------------------------------------------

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

// ---- Production situation ---------------------------------------------------------------------

namespace {

// The products of the production situation, handed to its balance statements once: a work table
// of this connection, made for one query and dropped when it ends (a failure too).
class ProdutosDaSituacao {
public:
    explicit ProdutosDaSituacao(Contexto& c) : c_(c)
    {
        c_.bd().executaTemporaria(L("DROP TABLE IF EXISTS QSIT_PRODUTOS"));
        c_.bd().executaTemporaria(L("CREATE TEMP TABLE QSIT_PRODUTOS (PRODUTO CHAR(16) PRIMARY KEY)"));
    }
    ~ProdutosDaSituacao()
    {
        try {
            c_.bd().executaTemporaria(L("DROP TABLE QSIT_PRODUTOS"));
        } catch (const plat::Erro&) {
            // A failed transaction refuses it until rolled back; the next query drops it first.
        }
    }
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
    QHash<QString, qsizetype> posicao;
    ProdutosDaSituacao produtos(c);
    if (c.bd().executaTemporaria(L("INSERT INTO QSIT_PRODUTOS SELECT DISTINCT PRODUTO FROM DEMANDAMPS") + w.where()) == 0)
        return r;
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
        p.produto = rs.texto(0).trimmed();
        p.previsao = rs.campo(1).isNull() ? 0 : ConverteNumero(c, rs.campo(1));
        p.descricao = SemBrancosFim(rs.texto(2));
        posicao.insert(p.produto, r.size());
        r.append(p);
    }
    const QString itens = L("SELECT PRODUTO FROM QSIT_PRODUTOS");
    const auto soma = [&](const QString& sql, double SituacaoProduto::*campo) {
        for (auto rs = c.bd().consulta(sql); !rs.eof(); rs.proximo())
            if (const auto i = posicao.find(rs.texto(0).trimmed()); i != posicao.end() && !rs.campo(1).isNull())
                r[*i].*campo += ConverteNumero(c, rs.campo(1));
    };
    using ModEspMPS::SaldoPeriodo;
    soma(ModEspMPS::SqlSaldosEstoque(c, f.estoqueMRP ? L("DM") : L("DC"), itens), &SituacaoProduto::disponivel);
    const std::pair<SaldoPeriodo, double SituacaoProduto::*> periodo[] = {
        {SaldoPeriodo::Vendas, &SituacaoProduto::vendasFirmes},
        {SaldoPeriodo::Vendida, &SituacaoProduto::vendasRealizadas},
        {SaldoPeriodo::Produzida, &SituacaoProduto::producaoRealizada},
        {SaldoPeriodo::Producao, &SituacaoProduto::producaoRealizar},
        {SaldoPeriodo::Necessidade, &SituacaoProduto::planejadas},
        {SaldoPeriodo::Recebida, &SituacaoProduto::comprasRealizadas},
        {SaldoPeriodo::Compras, &SituacaoProduto::comprasRealizar},
    };
    for (const auto& [tipo, campo] : periodo)
        soma(ModEspMPS::SqlSaldosPeriodo(c, tipo, itens, f.dataInicial, f.dataFinal), campo);
    return r;
}

// ---- Copy -------------------------------------------------------------------------------------

namespace {

CondicoesSql CondicoesCopia(Contexto& c, const FiltroCopia& f)
{
    CondicoesSql w = CondicoesFaixa(c, L("DEMANDAMPS."), f.produtoInicial, f.produtoFinal, f.dataInicial,
                                    f.dataFinal, f.firme, f.aFirmar);
    w.e(L("DEMANDAMPS.PRODUTO = AITCD_COD_ITEM"));
    return w;
}

QString SomaCopia(const FiltroCopia& f)
{
    return f.ajustada ? L("SUM(DEMANDAMPS.QTDAJUSTADA)") : L("SUM(DEMANDAMPS.QTDPREVISTA)");
}

// The quantity a listed sum is written with: two decimals, a negative sum as zero.
double QuantidadeCopiada(double soma)
{
    return std::max(0.0, std::round(soma * 100) / 100);
}

// A product (without trailing blanks) and the quantity of its row on the new day; -1 for a row
// whose two quantities differ, which no copy writes and so never matches one.
using LinhaDoDia = std::pair<QString, double>;

LinhaDoDia LeLinhaDoDia(const plat::Registros& rs)
{
    const double prevista = rs.campo(1).toDouble();
    return {SemBrancosFim(rs.texto(0)), prevista == rs.campo(2).toDouble() ? prevista : -1};
}

// The company's rows on a day.
QVector<LinhaDoDia> PrevisoesDoDia(Contexto& c, const QString& periodo)
{
    QVector<LinhaDoDia> r;
    CondicoesSql w;
    w.compara(L("CODIGOEMP"), L("="), c.gEmpresa).compara(L("PERIODO"), L("="), periodo);
    for (auto rs = c.bd().consulta(L("SELECT PRODUTO, QTDPREVISTA, QTDAJUSTADA FROM DEMANDAMPS") + w.where()); !rs.eof();
         rs.proximo())
        r.append(LeLinhaDoDia(rs));
    return r;
}

// Whether the rows a copy wrote are the expected ones: the same products, each with its
// quantity to the cent. Both lists are sorted by product here (they mostly come so already).
bool MesmasLinhas(QVector<LinhaDoDia>& gravadas, QVector<LinhaDoDia>& esperadas)
{
    if (gravadas.size() != esperadas.size())
        return false;
    for (QVector<LinhaDoDia>* l : {&gravadas, &esperadas})
        if (!std::is_sorted(l->begin(), l->end()))
            std::sort(l->begin(), l->end());
    for (qsizetype i = 0; i < gravadas.size(); ++i)
        if (gravadas[i].first != esperadas[i].first || std::abs(gravadas[i].second - esperadas[i].second) >= 0.005)
            return false;
    return true;
}

} // namespace

QString SqlOrigemCopiaPrevisao(Contexto& c, const FiltroCopia& f)
{
    const QString soma = SomaCopia(f);
    return L("SELECT DEMANDAMPS.PRODUTO AS PRODUTO, AITCD_DESCRICAO AS DESCPROD, ") + soma +
           L(" AS QUANTIDADE FROM DEMANDAMPS, ENGAITCD") + CondicoesCopia(c, f).where() +
           L(" GROUP BY DEMANDAMPS.PRODUTO, AITCD_DESCRICAO HAVING ") + soma + L(" IS NOT NULL ORDER BY 1");
}

int CopiaPrevisao(Contexto& c, const FiltroCopia& f, QVector<LinhaCopiaPrevisao>& linhas, const QString& periodo)
{
    const QString hoje = Hoje(c);
    const auto anota = [&](LinhaCopiaPrevisao& l) {
        l.nota = L("Produto/Período já foi importado: ") + l.produto.trimmed() + L(" data:") + DataTela(periodo);
    };
    // The rows written come back from the insert itself where the connection can return them;
    // otherwise they are the day's rows of products that had none before it, read first.
    const bool retornando = c.bd().retornaLinhasGravadas();
    QSet<QString> doDia;
    if (!retornando)
        for (const LinhaDoDia& l : PrevisoesDoDia(c, periodo))
            doDia.insert(l.first);
    // The products of the list to write and their quantities: each once (and, without the rows
    // returned, those without a row on the day).
    QSet<QString> listados;
    QVector<LinhaDoDia> listadas;
    QVector<NovaPrevisao> novas;
    QVector<qsizetype> posicoes;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const QString produto = SemBrancosFim(linhas[i].produto);
        if (doDia.contains(produto) || listados.contains(produto)) {
            anota(linhas[i]);
            continue;
        }
        listados.insert(produto);
        listadas.append({produto, QuantidadeCopiada(linhas[i].quantidade)});
        novas.append({linhas[i].produto, periodo, QuantidadeCopiada(linhas[i].quantidade)});
        posicoes.append(i);
    }
    if (novas.isEmpty())
        return 0;
    // The whole copy in one statement, the sums taken as the rows stand; kept only when it wrote
    // exactly the listed products with their listed quantities, but for those with a row on the
    // day (the transaction holds off other writers there). Written in the order of the product,
    // as the table's keys take them: PostgreSQL sums by hashing and is told; SQLite's grouping
    // gives that order already (an ORDER BY would sort the rows again).
    try {
        plat::Transacao t(c.bd());
        const QString soma = SomaCopia(f);
        const QString q = L("CASE WHEN S.SOMA < 0 THEN 0 ELSE ROUND(S.SOMA, 2) END");
        const QString insercao =
            ColunasPrevisao() + L("SELECT ") + SqlTexto(c.gEmpresa) + L(", S.PRODUTO, ") + SqlTexto(periodo) + L(", ") +
            q + L(", ") + q + L(", 0, 0, 0, 0, ") + SqlTexto(hoje) + L(", ") + SqlTexto(c.gMatricula, 15) +
            L(", 'N' FROM (SELECT DEMANDAMPS.PRODUTO AS PRODUTO, ") + soma + L(" AS SOMA FROM DEMANDAMPS, ENGAITCD") +
            CondicoesCopia(c, f).where() + L(" GROUP BY DEMANDAMPS.PRODUTO HAVING ") + soma +
            L(" IS NOT NULL) S WHERE NOT EXISTS (SELECT 1 FROM DEMANDAMPS D WHERE D.CODIGOEMP = ") + SqlTexto(c.gEmpresa) +
            L(" AND D.PRODUTO = S.PRODUTO AND D.PERIODO = ") + SqlTexto(periodo) + L(")") +
            (Tipo(c) == TipoBanco::Postgresql ? L(" ORDER BY S.PRODUTO") : QString());
        QVector<LinhaDoDia> gravadas;
        if (retornando) {
            // Both quantities are the same expression: the forecast one stands for the row.
            gravadas.reserve(listadas.size());
            for (auto rs = c.bd().executaRetornando(insercao + L(" RETURNING PRODUTO, QTDPREVISTA")); !rs.eof(); rs.proximo())
                gravadas.append({SemBrancosFim(rs.texto(0)), rs.campo(1).toDouble()});
            // Listed products the insert left out: those with a row on the day already.
            if (gravadas.size() < listadas.size()) {
                QSet<QString> escritos;
                for (const LinhaDoDia& g : gravadas)
                    escritos.insert(g.first);
                for (const LinhaDoDia& l : PrevisoesDoDia(c, periodo))
                    if (!escritos.contains(l.first))
                        doDia.insert(l.first);
            }
        } else {
            c.bd().executa(insercao);
            for (LinhaDoDia& l : PrevisoesDoDia(c, periodo))
                if (!doDia.contains(l.first))
                    gravadas.append(std::move(l));
        }
        QVector<LinhaDoDia> esperadas;
        esperadas.reserve(listadas.size());
        for (const LinhaDoDia& l : listadas)
            if (!doDia.contains(l.first))
                esperadas.append(l);
        if (MesmasLinhas(gravadas, esperadas)) {
            t.confirma();
            if (esperadas.size() < listadas.size())
                for (qsizetype k = 0; k < novas.size(); ++k)
                    if (doDia.contains(listadas[k].first))
                        anota(linhas[posicoes[k]]);
            return int(gravadas.size());
        }
    } catch (const plat::Erro& e) {
        if (e.numero() != plat::ErroChaveDuplicada)
            throw;
    }
    // The list as shown, each product through the many-row insert (a product with a row on the
    // day comes back with its quantity, and is noted).
    const QVector<std::optional<double>> feitas = InserePrevisoes(c, novas, hoje);
    int gravadas = 0;
    for (qsizetype k = 0; k < novas.size(); ++k) {
        if (!feitas[k])
            ++gravadas;
        else
            anota(linhas[posicoes[k]]);
    }
    return gravadas;
}

// ---- Import -----------------------------------------------------------------------------------

QStringList PeriodosImportacao(Contexto& c, const QDate& hoje)
{
    QStringList r;
    const QDate primeiro(hoje.year(), hoje.month(), 1);
    for (int k = 1; k <= kMeses; ++k) {
        const QString dia =
            ModEspMPS::ProximoDiaUtil(c, L("P"), primeiro.addMonths(k).toString(u"yyyyMMdd"_s));
        if (dia == kVerificaCalendario || dia.isEmpty())
            return {};
        r << dia;
    }
    return r;
}

std::optional<double> QuantidadeArquivo(const Contexto& c, const QString& campo)
{
    const QString t = campo.trimmed();
    qsizetype digitos = 0;
    for (const QChar ch : t) {
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
            ++digitos;
        else if (ch != QLatin1Char('.') && ch != QLatin1Char(','))
            return std::nullopt;
    }
    if (digitos == 0)
        return std::nullopt;
    QString numero;
    const qsizetype ultimo = std::max(t.lastIndexOf(QLatin1Char('.')), t.lastIndexOf(QLatin1Char(',')));
    if (c.gSepDecimal == QLatin1String(".") && ultimo >= 0 && t.at(ultimo) == QLatin1Char('.')) {
        // The connection's point: one point, no comma.
        if (t.count(QLatin1Char('.')) != 1 || t.contains(QLatin1Char(',')))
            return std::nullopt;
        numero = t;
    } else {
        // The regional form: thousands in groups of three before one decimal comma.
        static const QRegularExpression regional(u"^(\\d+|\\d{1,3}(\\.\\d{3})+)?(,\\d*)?$"_s);
        if (!regional.match(t).hasMatch())
            return std::nullopt;
        numero = t;
        numero.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    }
    if (numero.startsWith(QLatin1Char('.')))
        numero.prepend(QLatin1Char('0'));
    bool ok = false;
    const double v = numero.toDouble(&ok);
    if (!ok || !std::isfinite(v) || v > kMaiorQuantidade)
        return std::nullopt;
    return std::round(v * 10000.0) / 10000.0;
}

LinhaArquivo LeLinhaArquivo(const Contexto& c, const QString& linha, const QString& delimitador)
{
    LinhaArquivo r;
    if (linha.size() > kMaxLinhaArquivo) {
        r.tipo = LinhaArquivo::Tipo::Longa;
        return r;
    }
    if (linha.trimmed().isEmpty())
        return r;
    if (delimitador.isEmpty() || !linha.contains(delimitador)) {
        r.tipo = LinhaArquivo::Tipo::SemDelimitador;
        return r;
    }
    r.tipo = LinhaArquivo::Tipo::Produto;
    const QStringList campos = DivideTexto(linha, delimitador);
    r.produto = Pad(campos.value(0), kLargProduto);
    // A short line (or one whose split ended at an empty field): the missing months count 0.
    for (int k = 1; k <= kMeses; ++k) {
        const QString campo = campos.value(k);
        const std::optional<double> q =
            campo.trimmed().isEmpty() ? std::optional<double>(0.0) : QuantidadeArquivo(c, campo);
        r.quantidades << q.value_or(0.0);
        r.ilegiveis << (q ? QString() : campo);
    }
    return r;
}

QStringList LinhasDoArquivo(const QByteArray& conteudo)
{
    QStringList linhas = De1252(conteudo.constData(), conteudo.size()).split(QLatin1Char('\n'));
    for (QString& l : linhas)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    // A last line end does not start another line.
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    return linhas;
}

LeitorLinhas::LeitorLinhas(QIODevice& dispositivo, qsizetype maximo) : leitor_(dispositivo, maximo) {}

bool LeitorLinhas::proxima(LinhaLida& linha)
{
    if (!leitor_.proxima(lida_))
        return false;
    linha.longa = lida_.longa;
    linha.tamanho = lida_.tamanho;
    linha.texto = linha.longa ? QString() : De1252(lida_.bytes.constData(), lida_.bytes.size());
    return true;
}

namespace {

using Diz = std::function<void(const QString&)>;

// A line read, kept until its block is written.
struct LinhaPendente {
    int n = 0;
    LinhaLida lida;
    LinhaArquivo l;
};

// Notes a line that names no product; true for a product line.
bool LinhaDeProduto(const LinhaPendente& p, const QString& caminho, const Diz& diz)
{
    switch (p.l.tipo) {
    case LinhaArquivo::Tipo::Longa:
        diz(L("Tamanho do registro do arquivo inválido, registro não será aceito. Linha ") + QString::number(p.n) +
            L(". Tamanho: ") + QString::number(p.lida.tamanho));
        return false;
    case LinhaArquivo::Tipo::Vazia:
        diz(L("Tamanho do registro do arquivo inválido : ") + QString::number(p.lida.texto.size()));
        return false;
    case LinhaArquivo::Tipo::SemDelimitador:
        diz(L("Verifique o delimitador usado : ") + p.lida.texto);
        return false;
    case LinhaArquivo::Tipo::Produto:
        break;
    }
    diz(L("Processando Arquivo ") + caminho + L(" linha: ") + QString::number(p.n));
    return true;
}

void ProdutoInvalido(const LinhaPendente& p, const Diz& diz)
{
    diz(L("Produto inválido, registro não será aceito. Linha ") + QString::number(p.n) + L(". Valor: ") + p.l.produto);
}

// The months of a product line to write: a month the product has already (`gravados`, period to
// stored forecast) or an unreadable quantity is noted, one below a hundredth (the two-decimal
// column would hold zero) passed over.
QVector<int> MesesAGravar(const LinhaPendente& p, const QStringList& periodos, const QHash<QString, double>& gravados,
                          const Diz& diz)
{
    QVector<int> r;
    for (int k = 0; k < kMeses; ++k) {
        const QString& periodo = periodos.at(k);
        if (const auto g = gravados.constFind(periodo); g != gravados.constEnd()) {
            diz(L("Produto/Período já foi importado: ") + p.l.produto + QLatin1Char(' ') + periodo + QLatin1Char(' ') +
                NumeroSimples(*g, 2));
            continue;
        }
        if (!p.l.ilegiveis.at(k).isEmpty()) {
            diz(L("Quantidade inválida, período não será importado. Linha ") + QString::number(p.n) +
                L(". Período: ") + periodo + L(". Valor: ") + p.l.ilegiveis.at(k));
            continue;
        }
        if (std::round(p.l.quantidades.at(k) * 100.0) <= 0)
            continue;
        r << k;
    }
    return r;
}

// One line on its own: its item checked, its six periods read, its months written in a
// transaction of their own.
void ImportaUmaLinha(Contexto& c, const QString& caminho, const LinhaPendente& p, const QStringList& periodos,
                     const QString& hoje, ResultadoImportacao& r, const Diz& diz)
{
    if (!LinhaDeProduto(p, caminho, diz))
        return;
    const LinhaArquivo& l = p.l;
    bool existe = false;
    try {
        CondicoesSql w;
        w.compara(L("AITCD_COD_ITEM"), L("="), l.produto);
        existe = !c.bd().consulta(L("SELECT AITCD_COD_ITEM FROM ENGAITCD") + w.where()).eof();
    } catch (const plat::Erro& e) {
        if (e.numero() != plat::ErroSemRegistroAtual)
            c.falhas.registraErro(e, L("Erro verificando código de item: ") + l.produto);
    }
    if (!existe) {
        ProdutoInvalido(p, diz);
        return;
    }
    try {
        CondicoesSql w;
        w.compara(L("CODIGOEMP"), L("="), c.gEmpresa).compara(L("PRODUTO"), L("="), l.produto).em(L("PERIODO"), periodos);
        QHash<QString, double> gravados;
        for (auto rs = c.bd().consulta(L("SELECT PERIODO, QTDPREVISTA FROM DEMANDAMPS") + w.where()); !rs.eof();
             rs.proximo())
            gravados.insert(rs.texto(L("PERIODO")), ConverteNumero(c, rs.campo(L("QTDPREVISTA"))));
        plat::Transacao t(c.bd());
        int novas = 0;
        for (int k : MesesAGravar(p, periodos, gravados, diz)) {
            c.bd().executa(SqlInserePrevisao(c, l.produto, periodos.at(k), l.quantidades.at(k), hoje));
            ++novas;
        }
        t.confirma();
        r.inseridas += novas;
    } catch (const plat::Erro& e) {
        if (e.numero() == plat::ErroSemRegistroAtual)
            return;
        if (e.numero() == plat::ErroRegistroBloqueado)
            c.falhas.registraAviso(kMsgRegistroBloqueado);
        else
            c.falhas.registraErro(e);
    }
}

// A block of lines at once: the items and the stored months of all its products read once, its
// new months written in one transaction, its notes given once that holds. A
// failed statement (a row another user wrote meanwhile, a lock) leaves nothing of the block and
// its lines go again one by one, with the notes and rows each of them gives alone.
void ImportaBloco(Contexto& c, const QString& caminho, const QVector<LinhaPendente>& bloco,
                  const QStringList& periodos, const QString& hoje, ResultadoImportacao& r, const Diz& diz)
{
    QStringList notas;
    const Diz anota = [&](const QString& t) { notas << t; };
    qsizetype novas = 0;
    try {
        QSet<QString> vistos;
        QStringList produtos;
        for (const LinhaPendente& p : bloco)
            if (p.l.tipo == LinhaArquivo::Tipo::Produto && !vistos.contains(p.l.produto)) {
                vistos.insert(p.l.produto);
                produtos << p.l.produto;
            }
        // The block's products as lists of bound values (on PostgreSQL one list for the whole
        // block: two statements instead of two per couple of hundred products, each costing the
        // server a parse and a plan of its literal list).
        QSet<QString> itens;
        QHash<QString, QHash<QString, double>> gravados;
        const qsizetype porLista = LinhasPorLista(c);
        for (qsizetype i = 0; i < produtos.size(); i += porLista) {
            QList<QStringList> parte;
            for (const QString& produto : produtos.mid(i, porLista))
                parte.append({produto});
            const ListaDeValores lista = SqlListaDeValores(c, parte, {kLargProduto});
            for (auto rs = c.bd().consulta(L("SELECT AITCD_COD_ITEM FROM ENGAITCD WHERE AITCD_COD_ITEM IN (") + lista.sql +
                                               L(")"),
                                           lista.valores);
                 !rs.eof(); rs.proximo())
                itens.insert(Pad(rs.texto(0), kLargProduto));
            CondicoesSql wp;
            wp.compara(L("CODIGOEMP"), L("="), c.gEmpresa).em(L("PERIODO"), periodos);
            for (auto rs = c.bd().consulta(L("SELECT PRODUTO, PERIODO, QTDPREVISTA FROM DEMANDAMPS") + wp.where() +
                                               L(" AND PRODUTO IN (") + lista.sql + L(")"),
                                           lista.valores);
                 !rs.eof(); rs.proximo())
                gravados[Pad(rs.texto(0), kLargProduto)].insert(rs.texto(1), ConverteNumero(c, rs.campo(2)));
        }
        // Per product of the block, the quantity of each month to write (null: none).
        QHash<QString, QVariantList> meses;
        QStringList ordem;
        for (const LinhaPendente& p : bloco) {
            if (!LinhaDeProduto(p, caminho, anota))
                continue;
            if (!itens.contains(p.l.produto)) {
                ProdutoInvalido(p, anota);
                continue;
            }
            QHash<QString, double>& doProduto = gravados[p.l.produto];
            for (int k : MesesAGravar(p, periodos, doProduto, anota)) {
                const double q = p.l.quantidades.at(k);
                QVariantList& doMes = meses[p.l.produto];
                if (doMes.isEmpty()) {
                    doMes = QVariantList(kMeses + 1);
                    doMes[0] = p.l.produto;
                    ordem << p.l.produto;
                }
                const QString texto = SqlDecimal(q, 2);
                doMes[k + 1] = texto;
                ++novas;
                // A later line of the same product finds the month as stored (the text's rounding).
                doProduto.insert(periodos.at(k), texto.toDouble());
            }
        }
        // The block's products with their months in a work table (one row per product, not per
        // month), then the forecast rows by one statement.
        plat::Transacao t(c.bd());
        if (!ordem.isEmpty()) {
            QString colunas;
            for (int k = 1; k <= kMeses; ++k)
                colunas += u", Q%1 NUMERIC(18,2)"_s.arg(k);
            c.bd().executa(L("CREATE TEMP TABLE QPREV_BLOCO (PRODUTO CHAR(16)") + colunas + L(")"));
            // The quantities go as texts of two decimals, each read back as a number.
            QString numeros;
            for (int k = 1; k <= kMeses; ++k)
                numeros += u", CAST(column%1 AS NUMERIC(18,2))"_s.arg(k + 1);
            for (qsizetype i = 0; i < ordem.size(); i += porLista) {
                QList<QVariantList> linhas;
                for (const QString& produto : ordem.mid(i, porLista))
                    linhas.append(meses.value(produto));
                const ListaDeValores lista = SqlListaComNulos(c, linhas, QList<int>{kLargProduto} + QList<int>(kMeses, 16));
                plat::Comando& cmd = c.bd().comando(L("INSERT INTO QPREV_BLOCO SELECT column1") + numeros + L(" FROM (") +
                                                    lista.sql + L(") L"));
                int n = 0;
                for (const QVariant& v : lista.valores)
                    cmd.liga(n++, v);
                cmd.executa();
            }
            QStringList porMes;
            for (int k = 0; k < kMeses; ++k) {
                const QString q = u"Q%1"_s.arg(k + 1);
                porMes << L("SELECT ") + SqlTexto(c.gEmpresa) + L(", PRODUTO, ") + SqlTexto(periodos.at(k)) + L(", ") +
                              q + L(", ") + q + L(", 0, 0, 0, 0, ") + SqlTexto(hoje) + L(", ") +
                              SqlTexto(c.gMatricula, 15) + L(", 'N' FROM QPREV_BLOCO WHERE ") + q + L(" IS NOT NULL");
            }
            c.bd().executa(ColunasPrevisao() + porMes.join(L(" UNION ALL ")));
            c.bd().executa(L("DROP TABLE QPREV_BLOCO"));
        }
        t.confirma();
    } catch (const plat::Erro&) {
        for (const LinhaPendente& p : bloco)
            ImportaUmaLinha(c, caminho, p, periodos, hoje, r, diz);
        return;
    }
    r.inseridas += int(novas);
    for (const QString& t : notas)
        diz(t);
}

ResultadoImportacao Importa(Contexto& c, const QString& caminho, const std::function<bool(LinhaLida&)>& proxima,
                            const QString& delimitador, const QStringList& periodos,
                            const std::function<void(const QString&)>& ocorrencia, int linhasPorBloco)
{
    ResultadoImportacao r;
    const Diz diz = [&](const QString& t) { ocorrencia(t + QLatin1Char('.')); };
    if (periodos.size() != kMeses) {
        r.erroCalendario = true;
        return r;
    }
    const QString hoje = Hoje(c);
    QVector<LinhaPendente> bloco;
    const auto escreve = [&] {
        const QVector<LinhaPendente> b = std::exchange(bloco, {});
        if (!b.isEmpty())
            ImportaBloco(c, caminho, b, periodos, hoje, r, diz);
    };
    LinhaLida lida;
    try {
        while (proxima(lida)) {
            LinhaPendente p;
            p.n = ++r.linhas;
            p.lida = lida;
            p.l = lida.longa ? LinhaArquivo{LinhaArquivo::Tipo::Longa, {}, {}, {}}
                             : LeLinhaArquivo(c, lida.texto, delimitador);
            bloco.append(std::move(p));
            if (bloco.size() >= std::max(linhasPorBloco, 1))
                escreve();
        }
    } catch (const plat::Erro&) {
        // A read error: the lines read before it are imported, then the error ends the import.
        escreve();
        throw;
    }
    escreve();
    return r;
}

} // namespace

ResultadoImportacao ImportaLinhas(Contexto& c, const QString& caminho, const QStringList& linhas,
                                  const QString& delimitador, const QStringList& periodos,
                                  const std::function<void(const QString&)>& ocorrencia, int linhasPorBloco)
{
    qsizetype i = 0;
    const auto proxima = [&](LinhaLida& l) {
        if (i >= linhas.size())
            return false;
        const QString& texto = linhas.at(i++);
        l.longa = texto.size() > kMaxLinhaArquivo;
        l.tamanho = texto.size();
        l.texto = l.longa ? QString() : texto;
        return true;
    };
    return Importa(c, caminho, proxima, delimitador, periodos, ocorrencia, linhasPorBloco);
}

ResultadoImportacao ImportaArquivo(Contexto& c, const QString& caminho, QIODevice& arquivo,
                                   const QString& delimitador, const QStringList& periodos,
                                   const std::function<void(const QString&)>& ocorrencia)
{
    LeitorLinhas leitor(arquivo);
    return Importa(c, caminho, [&](LinhaLida& l) { return leitor.proxima(l); }, delimitador, periodos, ocorrencia,
                   kLinhasPorBloco);
}

// ---- Firming --------------------------------------------------------------------------------

std::optional<QString> AplicacaoMSV(Contexto& c, const QString& aplicacao)
{
    CondicoesSql w;
    w.compara(L("AAPLC_CODIGO"), L("="), Pad(aplicacao, ModMSV::kLargAplicacao))
        .e(L("AAPLC_ENCERRADA = 'N'"))
        .compara(L("AAPDT_EMPRESA"), L("="), c.gEmpresa)
        .compara(L("AAPDT_UNIDADE"), L("="), c.gUnidade)
        .e(L("AAPDT_APLICACAO = AAPLC_CODIGO"))
        .e(L("AAPDT_PERMITE_MSV = 'S'"));
    auto rs = c.bd().consulta(L("SELECT AAPLC_DESCRICAO FROM GRLAAPLC, GRLAAPDT") + w.where());
    if (rs.eof())
        return std::nullopt;
    // Without the blanks a fixed-width column keeps on one engine and not on the other.
    QString d = rs.texto(L("AAPLC_DESCRICAO"));
    while (d.endsWith(QLatin1Char(' ')))
        d.chop(1);
    return d;
}

QString SqlSelecaoFirme(Contexto& c, const ParametrosFirme& p)
{
    CondicoesSql w;
    w.e(L("AITDT_EMPRESA = CODIGOEMP"))
        .compara(L("AITDT_UNIDADE"), L("="), c.gUnidade)
        .e(L("AITDT_COD_ITEM = PRODUTO"))
        .compara(L("CODIGOEMP"), L("="), c.gEmpresa)
        .e(L("FIRME = 'N'"))
        .compara(L("PRODUTO"), L(">="), p.produtoInicial)
        .compara(L("PRODUTO"), L("<="), p.produtoFinal)
        // Both ends always: a blank final date selects nothing.
        .compara(L("PERIODO"), L(">="), p.dataInicial)
        .compara(L("PERIODO"), L("<="), p.dataFinal)
        .e(L("QTDAJUSTADA > 0"));
    return L("SELECT PRODUTO, AITDT_RV_LIB AS REVISAO, PERIODO, QTDPREVISTA, QTDAJUSTADA FROM DEMANDAMPS, ENGAITDT") +
           w.where() + L(" ORDER BY PRODUTO, PERIODO");
}

double ParteDoDia(double quantidade, int dias)
{
    if (dias <= 0)
        return 0;
    // Cut to two decimals (100 over three days: 33.33 each), with a guard against 33.3299999.
    return std::floor(quantidade / dias * 100.0 + 1e-7) / 100.0;
}

// The keys' products and periods as lists beside the keys themselves: SQLite then looks each
// product and period up through an index whatever the table's statistics. With only the company
// beside the keys, a table without statistics is read through all of the company's rows, every
// key tested on each.
QString SqlMarcaFirmes(Contexto& c, const QList<std::pair<QString, QString>>& chaves)
{
    QStringList produtos, periodos, alternativas;
    for (const auto& [produto, periodo] : chaves) {
        produtos << produto;
        periodos << periodo;
        alternativas << L("(PRODUTO = ") + SqlTexto(produto) + L(" AND PERIODO = ") + SqlTexto(periodo) + L(")");
    }
    produtos.removeDuplicates();
    periodos.removeDuplicates();
    CondicoesSql w;
    w.compara(L("CODIGOEMP"), L("="), c.gEmpresa)
        .em(L("PRODUTO"), produtos)
        .em(L("PERIODO"), periodos)
        .e(L("(") + alternativas.join(L(" OR ")) + L(")"));
    return L("UPDATE DEMANDAMPS SET FIRME = 'S'") + w.where();
}

namespace {

struct Selecionada {
    QString produto, revisao, periodo;
    double qtdAjustada = 0;
};

// The most dates a row firmed on its own writes a delivery at a time (each with the routing
// demand of its date, three statements); a row of more goes as one batch.
constexpr qsizetype kDatasPorEntrega = 3;

// The deliveries of one forecast row and its mark, in one transaction.
struct Firme {
    Contexto& c;
    const ParametrosFirme& p;
    const ModMSV::Cabecalho& cabecalho;
    const ModMSV::PadroesEntrega& padroes;
    ResultadoFirme& r;

    // The delivery dates of a row and the quantity of each: its period with the whole adjusted
    // quantity, or one date per distribution day with an equal part.
    std::pair<QStringList, double> entregasDe(const Selecionada& s) const
    {
        if (p.dias.isEmpty())
            return {{s.periodo}, s.qtdAjustada};
        QStringList datas;
        for (int dia : p.dias)
            datas << s.periodo.left(6) + QString::number(dia).rightJustified(2, QLatin1Char('0'));
        return {datas, ParteDoDia(s.qtdAjustada, static_cast<int>(p.dias.size()))};
    }

    // The forecast row is firm.
    void marcaFirme(const Selecionada& s)
    {
        CondicoesSql w;
        w.compara(L("CODIGOEMP"), L("="), c.gEmpresa)
            .compara(L("PRODUTO"), L("="), s.produto)
            .compara(L("PERIODO"), L("="), s.periodo);
        c.bd().executa(L("UPDATE DEMANDAMPS SET FIRME = 'S'") + w.where());
    }

    // The rows [ini, fim) are firm. PostgreSQL: one statement, the keys bound as one list of
    // any length. SQLite: one statement for each kMarcasPorComando of them.
    void marcaFirmes(const QVector<Selecionada>& linhas, qsizetype ini, qsizetype fim)
    {
        if (Tipo(c) == TipoBanco::Postgresql) {
            QList<QStringList> chaves;
            chaves.reserve(fim - ini);
            for (qsizetype j = ini; j < fim; ++j)
                chaves.append({linhas.at(j).produto, linhas.at(j).periodo});
            const ListaDeValores lista = SqlListaDeValores(c, chaves, {kLargProduto, 8});
            CondicoesSql w;
            w.compara(L("CODIGOEMP"), L("="), c.gEmpresa).e(L("(PRODUTO, PERIODO) IN (") + lista.sql + L(")"));
            plat::Comando& cmd = c.bd().comando(L("UPDATE DEMANDAMPS SET FIRME = 'S'") + w.where());
            int n = 0;
            for (const QVariant& v : lista.valores)
                cmd.liga(n++, v);
            cmd.executa();
            return;
        }
        constexpr qsizetype kMarcasPorComando = 100;
        for (qsizetype i = ini; i < fim; i += kMarcasPorComando) {
            QList<std::pair<QString, QString>> chaves;
            for (qsizetype j = i; j < std::min(fim, i + kMarcasPorComando); ++j)
                chaves.append({linhas.at(j).produto, linhas.at(j).periodo});
            c.bd().executa(SqlMarcaFirmes(c, chaves));
        }
    }

    // The deliveries the rows [ini, fim) may meet (their application, products and dates), read in
    // one statement, as keys chaveExistente gives them: those of priority "0", and the groups
    // (product, revision, date) with a delivery of any priority.
    struct Existentes {
        QSet<QString> entregas, grupos;
    };
    Existentes entregasExistentes(const QVector<Selecionada>& linhas, qsizetype ini, qsizetype fim) const
    {
        QString produtoIni = linhas.at(ini).produto, produtoFim = produtoIni;
        QString dataIni, dataFim;
        for (qsizetype i = ini; i < fim; ++i) {
            const Selecionada& s = linhas.at(i);
            produtoIni = std::min(produtoIni, s.produto);
            produtoFim = std::max(produtoFim, s.produto);
            for (const QString& data : entregasDe(s).first) {
                if (dataIni.isEmpty() || data < dataIni)
                    dataIni = data;
                dataFim = std::max(dataFim, data);
            }
        }
        const auto produto = [](const QString& v) { return Pad(v.trimmed(), ModMSV::kLargProduto); };
        CondicoesSql w;
        w.compara(L("AMSET_EMPRESA"), L("="), c.gEmpresa)
            .compara(L("AMSET_UNIDADE"), L("="), c.gUnidade)
            .compara(L("AMSET_APLICACAO"), L("="), Pad(p.aplicacao, ModMSV::kLargAplicacao))
            .compara(L("AMSET_PRODUTO"), L(">="), produto(produtoIni))
            .compara(L("AMSET_PRODUTO"), L("<="), produto(produtoFim))
            .compara(L("AMSET_ENTRE_CONT"), L(">="), dataIni)
            .compara(L("AMSET_ENTRE_CONT"), L("<="), dataFim);
        Existentes r;
        for (auto rs = c.bd().consulta(L("SELECT AMSET_PRODUTO, AMSET_REV, AMSET_ENTRE_CONT, AMSET_PRIORIDADE FROM VNDAMSET") +
                                       w.where());
             !rs.eof(); rs.proximo()) {
            const QString chave = chaveExistente(rs.texto(0), rs.texto(1), rs.texto(2));
            r.grupos.insert(chave);
            if (rs.texto(3).trimmed() == QLatin1String("0"))
                r.entregas.insert(chave);
        }
        return r;
    }
    static QString chaveExistente(const QString& produto, const QString& revisao, const QString& data)
    {
        return produto.trimmed() + QLatin1Char('|') + revisao.trimmed() + QLatin1Char('|') + data.trimmed();
    }

    // False: the planning library refused (its failure is in c.falhas); nothing of the row stays.
    // A row of more than a few dates (a distribution over the month's days) goes as a unit of its
    // own: its deliveries and their routing demand in one batch, instead of the per-date routine's
    // statements for every date; a failure then throws, as a unit's does.
    bool firma(const Selecionada& s)
    {
        if (p.dias.size() > kDatasPorEntrega) {
            firmaUnidade(QVector<Selecionada>{s}, 0, 1);
            return true;
        }
        plat::Transacao t(c.bd());
        int criadas = 0, atualizadas = 0;
        const QString aplicacao = Pad(p.aplicacao, ModMSV::kLargAplicacao);
        const auto [datas, quantidade] = entregasDe(s);
        for (const QString& data : datas) {
            const ModMSV::ChaveEntrega chave{aplicacao, s.produto, s.revisao, data, u"0"_s};
            ModMSV::Resultado res = ModMSV::Resultado::Gravado;
            if (!ModMSV::BuscaEntrega(c, chave)) {
                res = ModMSV::IncluiEntrega(c, ModMSV::NovaEntrega(chave, quantidade, data, padroes), cabecalho);
                ++criadas;
            } else if (!p.dias.isEmpty() && p.atualizaFirmes) {
                res = ModMSV::SobrescreveEntrega(c, chave, quantidade, data);
                ++atualizadas;
            }
            if (res == ModMSV::Resultado::FalhaBiblioteca)
                return false;
        }
        marcaFirme(s);
        t.confirma();
        r.entregasCriadas += criadas;
        r.entregasAtualizadas += atualizadas;
        ++r.firmadas;
        return true;
    }

    // The rows [ini, fim) in one transaction with the rows firma writes for each: their
    // deliveries through ModMSV::LoteEntregas (headers, routing demand and demand summary once
    // for all), then their marks. Throws on any failure, with nothing of the unit left.
    void firmaUnidade(const QVector<Selecionada>& linhas, qsizetype ini, qsizetype fim)
    {
        plat::Transacao t(c.bd());
        ModMSV::LoteEntregas lote(c, cabecalho);
        int criadas = 0, atualizadas = 0;
        const QString aplicacao = Pad(p.aplicacao, ModMSV::kLargAplicacao);
        // Read inside the transaction; a delivery written here is there for the rows after it.
        Existentes existentes = entregasExistentes(linhas, ini, fim);
        for (qsizetype i = ini; i < fim; ++i) {
            const Selecionada& s = linhas.at(i);
            const auto [datas, quantidade] = entregasDe(s);
            for (const QString& data : datas) {
                const ModMSV::ChaveEntrega chave{aplicacao, s.produto, s.revisao, data, u"0"_s};
                const QString existente = chaveExistente(s.produto, s.revisao, data);
                if (!existentes.entregas.contains(existente)) {
                    lote.inclui(ModMSV::NovaEntrega(chave, quantidade, data, padroes), !existentes.grupos.contains(existente));
                    existentes.entregas.insert(existente);
                    ++criadas;
                } else if (!p.dias.isEmpty() && p.atualizaFirmes) {
                    lote.sobrescreve(chave, quantidade, data);
                    ++atualizadas;
                }
            }
        }
        lote.conclui();
        marcaFirmes(linhas, ini, fim);
        t.confirma();
        r.entregasCriadas += criadas;
        r.entregasAtualizadas += atualizadas;
        r.firmadas += static_cast<int>(fim - ini);
    }
};

// One row in its own transaction; false when a failure that ends the run was recorded.
bool FirmaUmaLinha(Contexto& c, Firme& f, const Selecionada& s)
{
    // A key taken meanwhile by another user: the row is tried once more, and then finds the
    // delivery there and is marked.
    for (int tentativa = 0; tentativa < 2; ++tentativa) {
        try {
            f.firma(s);
            return true;
        } catch (const plat::Erro& e) {
            if (e.numero() == plat::ErroChaveDuplicada && tentativa == 0)
                continue;
            if (e.numero() == plat::ErroSemRegistroAtual)
                return true;
            if (ErroExclusaoRecusada(e)) {
                c.falhas.registraAviso(kMsgNaoPodeExcluir);
            } else if (e.numero() == plat::ErroRegistroBloqueado) {
                c.falhas.registraAviso(kMsgRegistroBloqueado);
            } else {
                c.falhas.registraErro(e);
                f.r.desfecho = DesfechoFirme::Interrompido;
                return false;
            }
            return true;
        }
    }
    return true;
}

} // namespace

int LinhasPorUnidade(const ParametrosFirme& p)
{
    return std::max(1, p.entregasPorUnidade / std::max(1, static_cast<int>(p.dias.size())));
}

ResultadoFirme FirmaPrevisao(Contexto& c, const ParametrosFirme& p)
{
    ResultadoFirme r;
    const ModMSV::Cabecalho cabecalho = ModMSV::CabecalhoProprio(c);
    if (cabecalho.tipoEmpresa.isEmpty()) {
        r.desfecho = DesfechoFirme::SemEmpresa;
        return r;
    }
    {
        CondicoesSql w;
        w.compara(L("AEMPR_TIPO"), L("="), cabecalho.tipoEmpresa).compara(L("AEMPR_CODIGO"), L("="), cabecalho.cliente);
        if (c.bd().consulta(L("SELECT AEMPR_CODIGO FROM SUPAEMPR") + w.where()).eof()) {
            r.desfecho = DesfechoFirme::EmpresaNaoCadastrada;
            return r;
        }
    }
    const ModMSV::PadroesEntrega padroes = ModMSV::PadroesProprios(c);

    QVector<Selecionada> linhas;
    for (auto rs = c.bd().consulta(SqlSelecaoFirme(c, p)); !rs.eof(); rs.proximo())
        linhas.append({rs.texto(L("PRODUTO")), rs.texto(L("REVISAO")), rs.texto(L("PERIODO")),
                       ConverteNumero(c, rs.campo(L("QTDAJUSTADA")))});
    r.linhas = static_cast<int>(linhas.size());
    if (linhas.isEmpty()) {
        r.desfecho = DesfechoFirme::SemEntregas;
        return r;
    }
    Firme f{c, p, cabecalho, padroes, r};
    const qsizetype porUnidade = LinhasPorUnidade(p);
    for (qsizetype ini = 0; ini < linhas.size(); ini += porUnidade) {
        const qsizetype fim = std::min(linhas.size(), ini + porUnidade);
        try {
            f.firmaUnidade(linhas, ini, fim);
            continue;
        } catch (const plat::Erro&) {
            // The unit was undone: its rows again one by one, each with its own outcome.
        }
        for (qsizetype i = ini; i < fim; ++i)
            if (!FirmaUmaLinha(c, f, linhas.at(i)))
                return r;
    }
    return r;
}

QString ConfereDia(Contexto& c, const QString& dia, const QString& dataInicial, const QStringList& outrosDias)
{
    bool ok = false;
    const int n = dia.trimmed().toInt(&ok);
    const QDate inicial = QDate::fromString(dataInicial, u"yyyyMMdd"_s);
    const QDate data = ok && inicial.isValid() ? QDate(inicial.year(), inicial.month(), n) : QDate();
    if (!data.isValid())
        return kMsgDiaInvalido;
    CondicoesSql w;
    w.compara(L("ACALE_DATA"), L("="), data.toString(u"yyyyMMdd"_s)).e(L("ACALE_SEQ_PROD <> '000'"));
    if (c.bd().consulta(L("SELECT ACALE_DATA FROM CPRACALE") + w.where()).eof())
        return kMsgDiaInvalido;
    for (const QString& outro : outrosDias)
        if (outro.trimmed().toInt() == n)
            return kMsgDiaRepetido;
    if (n < inicial.day())
        return kMsgDiaMenor;
    return QString();
}

} // namespace qor::previsao
