#include "mps/exportacao/ExportacaoMPS.h"

#include "common/base/Dialeto.h"
#include "common/base/Sql.h"
#include "common/base/Numeros.h"
#include "common/planejamento/ModEspMPS.h"
#include "mps/ocupacao/SqlOcupacao.h"
#include "platform/Db.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace qor::exportacao {

using analise::EntregaAnalise;
using analise::kLargSubcentro;

namespace {

constexpr int kLargProduto = 16;

// Codes compare without their trailing blanks (the columns are CHAR).
QString Codigo(const QString& s)
{
    int n = int(s.size());
    while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
        --n;
    return s.left(n);
}

analise::FiltrosAnalise FiltrosLeitura(const FiltrosExportacao& f)
{
    analise::FiltrosAnalise a;
    a.dataIni = f.dataIni;
    a.dataFim = f.dataFim;
    a.subcentro = Pad(f.subcentroIni, kLargSubcentro);
    // A range of one subcentre reads as that subcentre (its deliveries found through the
    // sequence's key); any other range as a range (never empty once padded).
    if (Pad(f.subcentroFim, kLargSubcentro) != a.subcentro)
        a.subcentroFim = Pad(f.subcentroFim, kLargSubcentro);
    a.antecipa = f.antecipa;
    a.semEstoque = f.semEstoque;
    return a;
}

// The hours as written: two decimals, a negative value as zero.
double Horas(double h) { return h > 0 ? std::round(h * 100.0) / 100.0 : 0.0; }

// The rows on PostgreSQL: one array of each column per statement (SqlInsercoesPorColunas).
void GravaPorColunas(Contexto& c, const QVector<PecaExportacao>& pecas)
{
    static const QList<ColunaInsercao> colunas{{QStringLiteral("CODIGOEMP"), 2},    {QStringLiteral("SUBCENTRO"), kLargSubcentro},
                                               {QStringLiteral("PRODUTO"), kLargProduto}, {QStringLiteral("DEMANDA"), 0},
                                               {QStringLiteral("DATAOCUPACAO"), 8}, {QStringLiteral("DATAPREVISTA"), 8},
                                               {QStringLiteral("ATENDIDA"), 1}};
    const auto linha = [&](qsizetype i) {
        const PecaExportacao& x = pecas[i];
        return QStringList{c.gEmpresa,     x.subcentro,     x.produto, QString::number(x.demanda, 'f', 2),
                           x.dataOcupacao, x.dataPrevista, x.atendida ? QStringLiteral("S") : QStringLiteral("N")};
    };
    for (const ListaDeValores& l : SqlInsercoesPorColunas(QStringLiteral("EXPDEMANMPS"), colunas, pecas.size(), linha))
        c.bd().comando(l.sql).executa(QVector<QVariant>(l.valores.cbegin(), l.valores.cend()));
}

// A date "YYYYMMDD" as the whole number of its digits, or -1 for a text that number would not
// give back as it is (a leading zero, anything but digits).
int DataComoNumero(const QString& data)
{
    if (data.isEmpty() || data.size() > 9 || data.at(0) == QLatin1Char('0'))
        return -1;
    int n = 0;
    for (const QChar ch : data) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return -1;
        n = n * 10 + (ch.unicode() - '0');
    }
    return n;
}

// The rows through prepared inserts of many rows each, the rest in one last statement. Each shape
// is parsed once per connection. A bound text costs copies a number does not (the library copies
// it, and the data layer converts it first), so only the codes go as texts: the company is part
// of the statement, a date goes as its whole number (turned back into the same eight
// characters), and "S"/"N" as 1/0.
void Grava(Contexto& c, const QVector<PecaExportacao>& pecas)
{
    if (Tipo(c) == TipoBanco::Postgresql) {
        GravaPorColunas(c, pecas);
        return;
    }
    constexpr int kPorComando = 256;
    const QString valores = QStringLiteral("(") + SqlTexto(c.gEmpresa, 2) +
                            QStringLiteral(", ?, ?, ?, CAST(? AS TEXT), CAST(? AS TEXT), CASE ? WHEN 0 THEN 'N' ELSE 'S' END)");
    const auto data = [](const QString& d) -> QVariant {
        const int n = DataComoNumero(d);
        return n < 0 ? QVariant(ValorTexto(d, 8)) : QVariant(n);
    };
    QString subcentro;  // the last subcentre's code,
    QVariant valorSubcentro; // as bound
    auto envia = [&](int inicio, int n) {
        QString sql = QStringLiteral("INSERT INTO EXPDEMANMPS (CODIGOEMP, SUBCENTRO, PRODUTO, DEMANDA, DATAOCUPACAO,"
                                     " DATAPREVISTA, ATENDIDA) VALUES ") + valores;
        for (int i = 1; i < n; ++i)
            sql += QStringLiteral(", ") + valores;
        plat::Comando& ins = c.bd().comando(sql);
        int p = 0;
        for (int i = inicio; i < inicio + n; ++i) {
            const PecaExportacao& x = pecas[i];
            if (!valorSubcentro.isValid() || x.subcentro != subcentro) {
                subcentro = x.subcentro;
                valorSubcentro = ValorTexto(x.subcentro, kLargSubcentro);
            }
            ins.liga(p++, valorSubcentro);
            ins.liga(p++, ValorTexto(x.produto, kLargProduto));
            ins.liga(p++, x.demanda);
            ins.liga(p++, data(x.dataOcupacao));
            ins.liga(p++, data(x.dataPrevista));
            ins.liga(p++, x.atendida ? 1 : 0);
        }
        ins.executa();
    };
    int i = 0;
    const int total = int(pecas.size());
    for (; i + kPorComando <= total; i += kPorComando)
        envia(i, kPorComando);
    if (i < total)
        envia(i, total - i);
}

} // namespace

QString SqlSubcentrosExportacao(Contexto& c, const FiltrosExportacao& f)
{
    return analise::SqlSubcentrosAnalise(c, f.dataIni, f.dataFim, Pad(f.subcentroIni, kLargSubcentro), false,
                                         Pad(f.subcentroFim, kLargSubcentro));
}

QString SqlListaSubcentros(Contexto& c, const QString& dataIni, const QString& dataFim)
{
    return analise::SqlSubcentrosAnalise(c, dataIni, dataFim, {}, true);
}

QVector<PecaExportacao> PecasDoSubcentro(const QString& subcentro, const QVector<EntregaAnalise>& entregas,
                                         const QVector<nivelamento::Dia>& dias, const FiltrosExportacao& f,
                                         const QHash<QString, double>& estoque)
{
    QVector<nivelamento::Demanda> demandas;
    demandas.reserve(entregas.size());
    for (const EntregaAnalise& e : entregas)
        demandas.append({e.item, e.dataPrevista, e.quantidade, e.horas});
    nivelamento::Opcoes o;
    o.antecipa = f.antecipa;
    o.estoque = f.semEstoque ? nivelamento::Estoque::Compara : nivelamento::Estoque::Ignora;
    o.dataFinal = f.dataFim;
    const nivelamento::Resultado n = nivelamento::Nivela(dias, demandas, o, estoque);
    QVector<PecaExportacao> pecas;
    pecas.reserve(n.pecas.size());
    for (const nivelamento::Peca& p : n.pecas) {
        const EntregaAnalise& e = entregas[p.demanda];
        pecas.append({subcentro, e.item, Horas(p.horas), p.data, e.dataPrevista, p.atendida, p.numero});
    }
    std::stable_sort(pecas.begin(), pecas.end(),
                     [](const PecaExportacao& a, const PecaExportacao& b) { return a.numero < b.numero; });
    return pecas;
}

ResultadoExportacao Calcula(Contexto& c, const FiltrosExportacao& f)
{
    const long long antes = c.bd().comandosEnviados();
    ResultadoExportacao r;
    QStringList subcentros;
    {
        auto rs = c.bd().consulta(SqlSubcentrosExportacao(c, f));
        for (; !rs.eof(); rs.proximo())
            subcentros << Codigo(rs.texto(QStringLiteral("CODIGO")));
    }
    r.subcentros = int(subcentros.size());
    if (subcentros.isEmpty()) {
        r.semSubcentros = true;
        r.comandos = c.bd().comandosEnviados() - antes;
        return r;
    }
    QHash<QString, QVector<nivelamento::Dia>> dias;
    {
        auto rs = c.bd().consulta(ocupacao::SqlCapacidadeSubcentros(c, {f.dataIni, f.dataFim, {}, {}}, &subcentros));
        for (; !rs.eof(); rs.proximo())
            dias[Codigo(rs.texto(QStringLiteral("Subcentro")))].append(
                {rs.texto(QStringLiteral("ACCMO_DATA")).trimmed(),
                 ConverteNumero(c, rs.campo(QStringLiteral("Capacidade")))});
    }
    const analise::FiltrosAnalise leitura = FiltrosLeitura(f);
    const double fator = ModEspMPS::FatorPlanejamento(c);
    QHash<QString, QVector<EntregaAnalise>> entregas;
    for (EntregaAnalise& e : analise::LeEntregas(c, leitura, fator, analise::OrdemEntregas::Exportacao))
        entregas[Codigo(e.subcentro)].append(std::move(e));
    QHash<QString, double> estoque;
    if (f.semEstoque && !entregas.isEmpty())
        estoque = analise::LeEstoque(c, leitura);
    for (const QString& s : subcentros) {
        const auto it = entregas.constFind(s);
        if (it != entregas.constEnd())
            r.pecas += PecasDoSubcentro(s, it.value(), dias.value(s), f, estoque);
    }
    r.comandos = c.bd().comandosEnviados() - antes;
    return r;
}

ResultadoExportacao Exporta(Contexto& c, const FiltrosExportacao& f)
{
    ResultadoExportacao r = Calcula(c, f);
    if (r.semSubcentros)
        return r;
    const long long antes = c.bd().comandosEnviados();
    plat::Transacao t(c.bd());
    c.bd().executa(QStringLiteral("DELETE FROM EXPDEMANMPS WHERE CODIGOEMP = ") + SqlTexto(c.gEmpresa, 2));
    Grava(c, r.pecas);
    t.confirma();
    r.comandos += c.bd().comandosEnviados() - antes;
    return r;
}

} // namespace qor::exportacao
