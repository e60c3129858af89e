#include "mps/exportacao/ExportacaoMPS.h"

#include "common/base/Dialeto.h"
#include "common/base/Sql.h"
#include "common/base/Numeros.h"
#include "common/planejamento/ModEspMPS.h"
#include "common/capacidade/SqlOcupacao.h"
#include "platform/Db.h"

#include <QStringList>
#include <cmath>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace qor::exportacao {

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
    static const QList<ColunaInsercao> colunas{{u"CODIGOEMP"_s, 2},    {u"SUBCENTRO"_s, kLargSubcentro},
                                               {u"PRODUTO"_s, kLargProduto}, {u"DEMANDA"_s, 0},
                                               {u"DATAOCUPACAO"_s, 8}, {u"DATAPREVISTA"_s, 8},
                                               {u"ATENDIDA"_s, 1}};
    const auto linha = [&](qsizetype i) {
        const PecaExportacao& x = pecas[i];
        return QStringList{c.gEmpresa,     x.subcentro,     x.produto, QString::number(x.demanda, 'f', 2),
                           x.dataOcupacao, x.dataPrevista, x.atendida ? u"S"_s : u"N"_s};
    };
    for (const ListaDeValores& l : SqlInsercoesPorColunas(u"EXPDEMANMPS"_s, colunas, pecas.size(), linha))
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
    const QString valores = u"("_s + SqlTexto(c.gEmpresa, 2) +
                            u", ?, ?, ?, CAST(? AS TEXT), CAST(? AS TEXT), CASE ? WHEN 0 THEN 'N' ELSE 'S' END)"_s;
    const auto data = [](const QString& d) -> QVariant {
        const int n = DataComoNumero(d);
        return n < 0 ? QVariant(ValorTexto(d, 8)) : QVariant(n);
    };
    QString subcentro;  // the last subcentre's code,
    QVariant valorSubcentro; // as bound
    auto envia = [&](int inicio, int n) {
        QString sql = u"INSERT INTO EXPDEMANMPS (CODIGOEMP, SUBCENTRO, PRODUTO, DEMANDA, DATAOCUPACAO,"
                                     " DATAPREVISTA, ATENDIDA) VALUES "_s + valores;
        for (int i = 1; i < n; ++i)
            sql += u", "_s + valores;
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

// The deliveries of one subcentre as the levelling loads them, in loading order.
struct Demandas {
    QString subcentro; // its code without trailing blanks
    QVector<nivelamento::Demanda> demandas;
};

// The deliveries of the range, subcentre by subcentre, in the order read. The statement orders
// them by subcentre first, so each row goes on the list of the row before it until the code
// changes (the code found in the index of lists only then, not once a row); a subcentre met
// again goes on with its own list.
QVector<Demandas> LeDemandas(Contexto& c, const analise::FiltrosAnalise& f, double fator)
{
    QVector<Demandas> lidas;
    QHash<QString, qsizetype> onde;
    const analise::JuncoesPorHash hash(c, f);
    auto rs = c.bd().consulta(analise::SqlEntregasAnalise(c, f, fator, analise::OrdemEntregas::Exportacao));
    // The fields by their place, found by name once.
    const auto campo = [&rs](const char* nome) { return rs.indice(QLatin1String(nome)); };
    const int item = campo("CodigoItem"), quantidade = campo("Quantidade"), data = campo("Data"),
              horas = campo("Demanda"), subcentro = campo("Subcentro");
    QString lido; // the subcentre of the previous row as read
    QVector<nivelamento::Demanda>* atual = nullptr;
    for (; !rs.eof(); rs.proximo()) {
        const QString s = rs.texto(subcentro);
        if (!atual || s != lido) {
            const QString codigo = Codigo(s);
            lido = s;
            auto it = onde.constFind(codigo);
            if (it == onde.constEnd()) {
                it = onde.insert(codigo, lidas.size());
                lidas.append({codigo, {}});
            }
            atual = &lidas[it.value()].demandas;
        }
        atual->append({rs.texto(item), rs.texto(data).trimmed(), ConverteNumero(c, rs.campo(quantidade)),
                       ConverteNumero(c, rs.campo(horas))});
    }
    return lidas;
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

void PecasDoSubcentro(const QString& subcentro, const QVector<nivelamento::Demanda>& demandas,
                      const QVector<nivelamento::Dia>& dias, const FiltrosExportacao& f,
                      const QHash<QString, double>& estoque, QVector<PecaExportacao>& pecas)
{
    nivelamento::Opcoes o;
    o.antecipa = f.antecipa;
    o.estoque = f.semEstoque ? nivelamento::Estoque::Compara : nivelamento::Estoque::Ignora;
    o.dataFinal = f.dataFim;
    const nivelamento::Resultado n = nivelamento::Nivela(dias, demandas, o, estoque);
    // By piece number, each number in the order made (loading order): the pieces are counted
    // by number and each placed at its number's next place, without sorting them.
    QVector<int> inicio;
    for (const nivelamento::Peca& p : n.pecas) {
        if (p.numero >= inicio.size())
            inicio.resize(p.numero + 1, 0);
        ++inicio[p.numero];
    }
    int soma = 0;
    for (int& k : inicio)
        soma += std::exchange(k, soma);
    QVector<int> ordem(n.pecas.size());
    for (int i = 0; i < n.pecas.size(); ++i)
        ordem[inicio[n.pecas[i].numero]++] = i;
    for (const int i : ordem) {
        const nivelamento::Peca& p = n.pecas[i];
        const nivelamento::Demanda& d = demandas[p.demanda];
        pecas.append({subcentro, d.item, Horas(p.horas), p.data, d.dataPrevista, p.atendida, p.numero});
    }
}

ResultadoExportacao Calcula(Contexto& c, const FiltrosExportacao& f)
{
    const long long antes = c.bd().comandosEnviados();
    ResultadoExportacao r;
    QStringList subcentros;
    {
        auto rs = c.bd().consulta(SqlSubcentrosExportacao(c, f));
        for (; !rs.eof(); rs.proximo())
            subcentros << Codigo(rs.texto(u"CODIGO"_s));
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
            dias[Codigo(rs.texto(u"Subcentro"_s))].append(
                {rs.texto(u"ACCMO_DATA"_s).trimmed(),
                 ConverteNumero(c, rs.campo(u"Capacidade"_s))});
    }
    const analise::FiltrosAnalise leitura = FiltrosLeitura(f);
    const QVector<Demandas> demandas = LeDemandas(c, leitura, ModEspMPS::FatorPlanejamento(c));
    QHash<QString, double> estoque;
    if (f.semEstoque && !demandas.isEmpty())
        estoque = analise::LeEstoque(c, leitura);
    QHash<QString, qsizetype> dosSubcentros;
    for (qsizetype i = 0; i < demandas.size(); ++i)
        dosSubcentros.insert(demandas[i].subcentro, i);
    for (const QString& s : subcentros) {
        const auto it = dosSubcentros.constFind(s);
        if (it != dosSubcentros.constEnd())
            PecasDoSubcentro(s, demandas[it.value()].demandas, dias.value(s), f, estoque, r.pecas);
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
    c.bd().executa(u"DELETE FROM EXPDEMANMPS WHERE CODIGOEMP = "_s + SqlTexto(c.gEmpresa, 2));
    Grava(c, r.pecas);
    t.confirma();
    r.comandos += c.bd().comandosEnviados() - antes;
    return r;
}

} // namespace qor::exportacao
