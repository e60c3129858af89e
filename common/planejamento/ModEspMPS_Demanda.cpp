// Routing demand of MSV deliveries and the spread of a delivery's quantity through its events.

#include "common/planejamento/ModEspMPS.h"
#include "common/planejamento/ModEspMPS_Interno.h"
#include "common/base/Dialeto.h"
#include "common/base/Numeros.h"
#include "common/base/Cadastros.h"
#include "common/planejamento/ResumoDemanda.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace qor::ModEspMPS {

using namespace interno;

double FatorPlanejamento(Contexto& c)
{
    // The company's planning units and their conversion row in one read: blank units when the
    // company has no planning row, 1 without a conversion row or factor.
    // The company and unit bound: one compilation for every run of the connection.
    const auto unidade = [&c](const char* coluna) -> QString {
        return u"COALESCE((SELECT P."_s + QLatin1String(coluna) +
               u" FROM GRLAPPLN P WHERE P.EMPRESA = "_s + SqlParametro(c, 2) +
               u" AND P.UNIDADE = "_s + SqlParametro(c, 8) + u"), ' ')"_s;
    };
    double f = 1.0;
    try {
        const QString empresa = ValorTexto(c.gEmpresa, 2), unidadeNegocio = ValorTexto(c.gUnidade, 8);
        const auto rs = c.bd().consulta(u"SELECT F.AFCNV_FATOR FROM GRLAFCNV F WHERE F.AFCNV_UM_ORIGEM = "_s +
                                            unidade("UM_ORIGEM") + u" AND F.AFCNV_UM_DESTINO = "_s +
                                            unidade("UM_DESTINO"),
                                        {empresa, unidadeNegocio, empresa, unidadeNegocio});
        if (!rs.eof() && !rs.campo(0).isNull())
            f = ConverteNumero(c, rs.campo(0));
    } catch (const plat::Erro&) {
        // The two reads one by one, each recording its own failure.
        const QString unidades = UnidadesPlanejamento(c);
        f = FatorConversao(c, unidades.left(4), unidades.mid(4, 4));
    }
    return f == 0 ? 1.0 : f;
}

QString SqlHorasOperacao(Contexto& c, double fator, const QString& aFabricar, const QString& fabricada, const QString& lote,
                         const QString& execucao, const QString& preparacao)
{
    const QString f = SqlDecimal(fator, 7);
    return u"("_s +
           SqlDivisao(c, u"("_s + aFabricar + u" - "_s + fabricada + u")"_s, lote) +
           u") * ("_s + execucao + u" * "_s + f + u") + "_s + preparacao +
           u" * "_s + f;
}

double HorasCalculadas(const QVariant& v)
{
    if (v.isNull())
        return 0;
    if (EhNumero(v))
        return v.toDouble();
    bool ok = false;
    const double h = v.toString().trimmed().toDouble(&ok);
    return ok ? h : 0;
}

QString SqlHorasDemandaMSV(Contexto& c, double fator)
{
    return SqlHorasOperacao(c, fator, u"AMSET_QTD_ENC"_s, u"AMSET_QTD_ENTREGUE"_s,
                            u"LOTE_PROD"_s, u"EXECUCAO"_s, u"PREPARACAO"_s);
}

namespace {

// Trailing blanks do not count in a code (the columns compare without them).
QString SemBrancosFinais(const QString& t)
{
    qsizetype n = t.size();
    while (n > 0 && t.at(n - 1) == QLatin1Char(' '))
        --n;
    return t.left(n);
}

// A text value to bind: never null (a null QString would bind NULL where the row had '').
QString Ligavel(const QString& t) { return t.isNull() ? u""_s : t; }

// A routing row with its values as the demand rows take them (codes at their widths, the
// numbers with 2, 2 and 3 decimals); chave: the operation as the deliveries' rows are matched.
struct OperacaoRoteiro {
    QString item, revisao, operacao, subcentro, operadores;
    double preparacao = 0, execucao = 0, lote = 0;
    QString chave;
};

QString ChaveProduto(const QString& produto, const QString& revisao)
{
    return SemBrancosFinais(produto) + QLatin1Char('|') + SemBrancosFinais(revisao);
}

const QString kColunasRoteiro =
    u"SELECT AFOSC_COD_ITEM, AFOSC_REV_ITEM, AFOSC_OPERACAO, AFOSC_SUBCENTRO, AFOSC_PREPARACAO,"
                   " AFOSC_EXECUCAO, AFOSC_LT_PRODUCAO, AFOSC_NRO_OPERADOR FROM ENGAFOSC WHERE AFOSC_PRIO_SCT = '00'"_s;
const QString kOrdemRoteiro =
    u" ORDER BY AFOSC_COD_ITEM, AFOSC_REV_ITEM, AFOSC_REV_FO, AFOSC_OPERACAO"_s;

// The primary routing of the products, in the order its rows are applied: by item, revision,
// routing revision and operation. Keyed by ChaveProduto.
QHash<QString, std::vector<OperacaoRoteiro>> LeRoteiros(Contexto& c, const QSet<QString>& produtos,
                                                       const QString& umProduto, const QString& umaRevisao)
{
    QHash<QString, std::vector<OperacaoRoteiro>> r;
    QString sql = kColunasRoteiro;
    // One product: its rows through the key; many: the whole primary routing in one read.
    if (produtos.size() == 1)
        sql += u" AND AFOSC_COD_ITEM = "_s + SqlTexto(umProduto) + u" AND AFOSC_REV_ITEM = "_s +
               SqlTexto(umaRevisao);
    sql += kOrdemRoteiro;
    for (auto rs = c.bd().consulta(sql); !rs.eof(); rs.proximo()) {
        const QString chave = ChaveProduto(rs.texto(0), rs.texto(1));
        if (!produtos.contains(chave))
            continue;
        r[chave].push_back({ValorTexto(rs.texto(0), 16), ValorTexto(rs.texto(1), 2), Ligavel(ValorTexto(rs.texto(2))),
                            ValorTexto(rs.texto(3), 15), Ligavel(ValorTexto(rs.texto(7))),
                            SqlDecimal(ConverteNumero(c, rs.campo(4)), 2).toDouble(),
                            SqlDecimal(ConverteNumero(c, rs.campo(5)), 2).toDouble(),
                            SqlDecimal(ConverteNumero(c, rs.campo(6)), 3).toDouble(),
                            QLatin1Char('|') + ValorTexto(rs.texto(2)).trimmed()});
    }
    return r;
}

// The operations the deliveries already have (on whatever subcentre), by ChaveOperacao.
QString ChaveEntrega(const QString& aplicacao, const QString& produto, const QString& revisao, const QString& data)
{
    return SemBrancosFinais(aplicacao) + QLatin1Char('|') + SemBrancosFinais(produto) + QLatin1Char('|') +
           SemBrancosFinais(revisao) + QLatin1Char('|') + SemBrancosFinais(data);
}

QString ChaveOperacao(const QString& entrega, const QString& operacao)
{
    return entrega + QLatin1Char('|') + operacao.trimmed();
}

const QString kInsereDemanda =
    u"INSERT INTO DEMANDAMSV (CODIGOEMP, CODIGOUNIDADE, APLICACAO, PRODUTO, REVISAO, PERIODO, OPERACAO,"
                   " SUBCENTRO, PREPARACAO, EXECUCAO, LOTE_PROD, NRO_OPERADOR) VALUES "_s;
const QString kValoresDemanda = u"(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s;
constexpr int kColunasDemanda = 12;

// Demand rows sent through prepared inserts: many rows per statement while there are enough of
// them, the rest in one statement of their number. Each statement shape (one per number of rows,
// at most kPorComando) is parsed once per connection.
class GravadorDemanda {
public:
    // resumo: the batch's summary, told before each statement that writes.
    explicit GravadorDemanda(Contexto& c, ResumoEmLote* resumo = nullptr) : c_(c), resumo_(resumo) {}

    void adiciona(std::array<QVariant, kColunasDemanda>&& linha)
    {
        linhas_.push_back(std::move(linha));
        if (linhas_.size() == kPorComando)
            envia(kPorComando);
    }

    // Sends what is left in one statement; returns the rows written.
    int conclui()
    {
        if (!linhas_.empty())
            envia(linhas_.size());
        return gravadas_;
    }

private:
    static constexpr size_t kPorComando = 64;

    void envia(size_t n)
    {
        QString sql = kInsereDemanda + kValoresDemanda;
        for (size_t i = 1; i < n; ++i)
            sql += u", "_s + kValoresDemanda;
        if (resumo_)
            resumo_->antesDeGravar();
        plat::Comando& ins = c_.bd().comando(sql);
        int p = 0;
        for (size_t i = 0; i < n; ++i)
            for (const QVariant& v : linhas_[i])
                ins.liga(p++, v);
        gravadas_ += ins.executa();
        linhas_.erase(linhas_.begin(), linhas_.begin() + qsizetype(n));
    }

    Contexto& c_;
    ResumoEmLote* resumo_;
    std::vector<std::array<QVariant, kColunasDemanda>> linhas_;
    int gravadas_ = 0;
};

// The rows of one delivery, skipping the operations it already has.
void InsereDemanda(Contexto& c, const EntregaDemanda& e, const std::vector<OperacaoRoteiro>& roteiro,
                   QSet<QString>& existentes, GravadorDemanda& gravador)
{
    const QString entrega = ChaveEntrega(ValorTexto(e.aplicacao), ValorTexto(e.produto), ValorTexto(e.revisao),
                                         ValorTexto(e.data));
    const QString empresa = ValorTexto(c.gEmpresa, 2), unidade = ValorTexto(c.gUnidade, 8);
    const QString aplicacao = ValorTexto(e.aplicacao, 15), data = Ligavel(ValorTexto(e.data));
    for (const OperacaoRoteiro& o : roteiro) {
        const QString chave = entrega + o.chave;
        if (existentes.contains(chave))
            continue;
        gravador.adiciona({empresa, unidade, aplicacao, o.item, o.revisao, data, o.operacao, o.subcentro,
                           o.preparacao, o.execucao, o.lote, o.operadores});
        existentes.insert(chave);
    }
}

// The demand rows of the company and unit whose date lies in the range: of one delivery (so), or
// of the deliveries' products and dates (entregas): those of the products outside their range
// can meet none of them. The condition after WHERE.
// The deliveries' dates as SQL texts, each once, when they are a few: a batch of a few dates
// (the forecast firmed on some days of a month) reads the rows of those days only, not of every
// day between its first and last, whose rows grow with the plant. Empty: many dates (a load of
// the whole horizon), read by their range.
QStringList DatasDasEntregas(const std::vector<EntregaDemanda>& entregas)
{
    constexpr qsizetype kDatasNaLista = 31;
    QSet<QString> vistas;
    QStringList r;
    for (const EntregaDemanda& e : entregas) {
        const QString data = ValorTexto(e.data);
        if (vistas.contains(data))
            continue;
        if (r.size() == kDatasNaLista)
            return {};
        vistas.insert(data);
        r << SqlTexto(data);
    }
    return r;
}

QString CondicaoExistentes(Contexto& c, const QString& dataIni, const QString& dataFim, const EntregaDemanda* so,
                           const std::vector<EntregaDemanda>& entregas = {})
{
    QString sql = u"CODIGOEMP = "_s + SqlTexto(c.gEmpresa) + u" AND CODIGOUNIDADE = "_s +
                  SqlTexto(c.gUnidade);
    if (so)
        sql += u" AND APLICACAO = "_s + SqlTexto(so->aplicacao) + u" AND PRODUTO = "_s +
               SqlTexto(so->produto) + u" AND REVISAO = "_s + SqlTexto(so->revisao) +
               u" AND PERIODO = "_s + SqlTexto(so->data);
    else if (const QStringList datas = DatasDasEntregas(entregas); !datas.isEmpty())
        sql += u" AND PERIODO IN ("_s + datas.join(u", "_s) + u")"_s;
    else
        sql += u" AND PERIODO >= "_s + SqlTexto(dataIni) + u" AND PERIODO <= "_s + SqlTexto(dataFim);
    if (!so && !entregas.empty()) {
        QString produtoIni = SemBrancosFinais(ValorTexto(entregas.front().produto)), produtoFim = produtoIni;
        for (const EntregaDemanda& e : entregas) {
            const QString produto = SemBrancosFinais(ValorTexto(e.produto));
            produtoIni = std::min(produtoIni, produto);
            produtoFim = std::max(produtoFim, produto);
        }
        // The stored codes with or without their trailing blanks both fall inside.
        sql += u" AND PRODUTO >= "_s + SqlTexto(produtoIni) + u" AND PRODUTO <= "_s +
               SqlTexto(produtoFim.leftJustified(16, QLatin1Char(' ')));
    }
    return sql;
}

// The operations those rows have, by ChaveOperacao.
QSet<QString> LeExistentes(Contexto& c, const QString& dataIni, const QString& dataFim, const EntregaDemanda* so,
                           const std::vector<EntregaDemanda>& entregas = {})
{
    QSet<QString> r;
    for (auto rs = c.bd().consulta(u"SELECT APLICACAO, PRODUTO, REVISAO, PERIODO, OPERACAO FROM DEMANDAMSV WHERE "_s +
                                   CondicaoExistentes(c, dataIni, dataFim, so, entregas));
         !rs.eof(); rs.proximo())
        r.insert(ChaveOperacao(ChaveEntrega(rs.texto(0), rs.texto(1), rs.texto(2), rs.texto(3)), rs.texto(4)));
    return r;
}

// The deliveries of those rows (by ChaveEntrega), each with whether its rows already hold every
// operation of its product's primary routing: as many distinct operations that some primary
// routing row gives as the routing has. Such a delivery gets no row (the routing's operations
// compare here as the key compares them, a sameness the comparison in memory also sees); the
// others are completed in memory.
QHash<QString, bool> LeEntregasComLinhas(Contexto& c, const QString& dataIni, const QString& dataFim,
                                         const std::vector<EntregaDemanda>& entregas)
{
    // The key as ChaveEntrega builds it (RTRIM takes off blanks only, as SemBrancosFinais), so a
    // group arrives as one text and one flag.
    const QString roteiro = u"F.AFOSC_COD_ITEM = X.P AND F.AFOSC_REV_ITEM = X.R AND F.AFOSC_PRIO_SCT = '00'"_s;
    const QString sql =
        u"SELECT RTRIM(X.A) || '|' || RTRIM(X.P) || '|' || RTRIM(X.R) || '|' || RTRIM(X.D),"
                       " CASE WHEN COUNT(DISTINCT X.M) = (SELECT COUNT(DISTINCT F.AFOSC_OPERACAO) FROM ENGAFOSC F WHERE "_s +
        roteiro +
        u") THEN 1 ELSE 0 END FROM (SELECT APLICACAO AS A, PRODUTO AS P, REVISAO AS R, PERIODO AS D, CASE WHEN EXISTS (SELECT"
                       " E.AFOSC_COD_ITEM FROM ENGAFOSC E WHERE E.AFOSC_COD_ITEM = DEMANDAMSV.PRODUTO"
                       " AND E.AFOSC_REV_ITEM = DEMANDAMSV.REVISAO AND E.AFOSC_PRIO_SCT = '00'"
                       " AND E.AFOSC_OPERACAO = DEMANDAMSV.OPERACAO) THEN OPERACAO END AS M FROM DEMANDAMSV WHERE "_s +
        CondicaoExistentes(c, dataIni, dataFim, nullptr, entregas) + u") X GROUP BY X.A, X.P, X.R, X.D"_s;
    QHash<QString, bool> r;
    r.reserve(qsizetype(entregas.size()));
    for (auto rs = c.bd().consulta(sql); !rs.eof(); rs.proximo())
        r.insert(rs.texto(0), rs.campo(1).toLongLong() != 0);
    return r;
}

} // namespace

bool AtualizaDemandaMSV(Contexto& c, const QString& data, const QString& aplicacao, const QString& produto,
                        const QString& revisao)
{
    try {
        // The missing-row test and the inserts of one delivery date form one unit: a failure leaves
        // no part of it behind, and rows another user writes in between make it fail (the key
        // refuses a duplicate) instead of doubling the demand.
        plat::Transacao t(c.bd());
        const QString chave = ChaveProduto(produto, revisao);
        const auto roteiros = LeRoteiros(c, QSet<QString>{chave}, produto, revisao);
        const auto it = roteiros.constFind(chave);
        if (it != roteiros.constEnd()) {
            const EntregaDemanda e{data, aplicacao, produto, revisao};
            QSet<QString> existentes = LeExistentes(c, QString(), QString(), &e);
            GravadorDemanda gravador(c);
            InsereDemanda(c, e, it.value(), existentes, gravador);
            gravador.conclui();
        }
        t.confirma();
        return true;
    } catch (const plat::Erro& e) {
        c.falhas.registraErro(e, u"Erro atualizando a demanda do MSV"_s);
        return false;
    }
}

namespace {

// The batch in memory (the classic kinds): the routing read once, rows sent in prepared inserts.
int LoteEmMemoria(Contexto& c, const std::vector<EntregaDemanda>& entregas, ResumoEmLote& resumo)
{
    QSet<QString> produtos;
    for (const EntregaDemanda& e : entregas)
        produtos.insert(ChaveProduto(e.produto, e.revisao));
    QString dataIni = entregas.front().data, dataFim = dataIni;
    for (const EntregaDemanda& e : entregas) {
        dataIni = std::min(dataIni, e.data);
        dataFim = std::max(dataFim, e.data);
    }
    plat::Transacao t(c.bd());
    const auto roteiros = LeRoteiros(c, produtos, entregas.front().produto, entregas.front().revisao);
    QSet<QString> existentes = LeExistentes(c, dataIni, dataFim, nullptr, entregas);
    // Deliveries are independent of each other: they are written in the order of the table's key
    // (the rows of the key's pages together), each one's repetitions in the order given.
    std::vector<std::pair<QString, size_t>> ordem;
    ordem.reserve(entregas.size());
    for (size_t i = 0; i < entregas.size(); ++i)
        ordem.emplace_back(ChaveEntrega(ValorTexto(entregas[i].aplicacao), ValorTexto(entregas[i].produto),
                                        ValorTexto(entregas[i].revisao), ValorTexto(entregas[i].data)),
                           i);
    std::stable_sort(ordem.begin(), ordem.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    GravadorDemanda gravador(c, &resumo);
    for (const auto& [chave, i] : ordem) {
        const EntregaDemanda& e = entregas[i];
        const auto it = roteiros.constFind(ChaveProduto(e.produto, e.revisao));
        if (it != roteiros.constEnd())
            InsereDemanda(c, e, it.value(), existentes, gravador);
    }
    const int n = gravador.conclui();
    t.confirma();
    return n;
}

// The rows of many deliveries as INSERT ... SELECT over a list of deliveries bound as values
// (SqlListaDeValores: 200 a statement on SQLite, all of them in one on PostgreSQL, whose
// summary triggers then run once over the whole batch): the primary routing rows of each delivery's product
// revision whose operation no earlier routing revision gives, with the values AtualizaDemandaMSV
// writes (codes at their widths, times through QOR_DEC, the number text with 2
// and 3 decimals). Deliveries that are the same delivery (their codes without trailing blanks) are
// sent once. The period's deliveries that have rows are read first: one that lacks operations
// gets them in memory (as LoteEmMemoria), one that has them all nothing; the statements never look at
// the demand table, whose statistics (an emptied table filled in this same transaction) once led
// PostgreSQL to scan the whole table for every routing row. A row another user writes in
// between makes the key refuse the batch, as in the per-date routine.
int LoteEmConjunto(Contexto& c, const std::vector<EntregaDemanda>& entregas, ResumoEmLote& resumo)
{
    plat::Transacao t(c.bd());
    QString dataIni = entregas.front().data, dataFim = dataIni;
    for (const EntregaDemanda& e : entregas) {
        dataIni = std::min(dataIni, e.data);
        dataFim = std::max(dataFim, e.data);
    }
    // Which deliveries have rows, read once: the complete ones are left alone, the others get
    // the operations they lack in memory, and those without rows are added by the statements
    // below. A batch with nothing to add reads one row per delivery, looks each delivery up once
    // and sorts and writes nothing.
    const QHash<QString, bool> comLinhas = LeEntregasComLinhas(c, dataIni, dataFim, entregas);
    struct Pendente {
        QString chave;
        size_t indice;
        bool incompleta; // has rows, but not every operation
    };
    std::vector<Pendente> ordem;
    for (size_t i = 0; i < entregas.size(); ++i) {
        QString chave = ChaveEntrega(ValorTexto(entregas[i].aplicacao), ValorTexto(entregas[i].produto),
                                     ValorTexto(entregas[i].revisao), ValorTexto(entregas[i].data));
        const auto it = comLinhas.constFind(chave);
        if (it == comLinhas.constEnd() || !it.value())
            ordem.push_back({std::move(chave), i, it != comLinhas.constEnd()});
    }
    // In the order of the table's key, each delivery once (the first of its repetitions).
    std::stable_sort(ordem.begin(), ordem.end(), [](const Pendente& a, const Pendente& b) { return a.chave < b.chave; });
    ordem.erase(std::unique(ordem.begin(), ordem.end(), [](const Pendente& a, const Pendente& b) { return a.chave == b.chave; }),
                ordem.end());
    int gravadas = 0;
    const auto umaParte = std::find_if(ordem.begin(), ordem.end(), [](const Pendente& o) { return o.incompleta; });
    if (umaParte != ordem.end()) {
        QSet<QString> existentes = LeExistentes(c, dataIni, dataFim, nullptr, entregas);
        QSet<QString> produtos;
        for (const Pendente& o : ordem)
            if (o.incompleta)
                produtos.insert(ChaveProduto(entregas[o.indice].produto, entregas[o.indice].revisao));
        const EntregaDemanda& um = entregas[umaParte->indice];
        const auto roteiros = LeRoteiros(c, produtos, um.produto, um.revisao);
        GravadorDemanda gravador(c, &resumo);
        for (const Pendente& o : ordem) {
            if (!o.incompleta)
                continue;
            const auto it = roteiros.constFind(ChaveProduto(entregas[o.indice].produto, entregas[o.indice].revisao));
            if (it != roteiros.constEnd())
                InsereDemanda(c, entregas[o.indice], it.value(), existentes, gravador);
        }
        gravadas += gravador.conclui();
    }
    ordem.erase(std::remove_if(ordem.begin(), ordem.end(), [](const Pendente& o) { return o.incompleta; }), ordem.end());

    const QString empresa = SqlTexto(c.gEmpresa, 2), unidade = SqlTexto(c.gUnidade, 8);
    // The routing rows' times and lot as written (QOR_DEC of the value, a missing one as 0). On
    // PostgreSQL the function is put inline and reads its argument a dozen times, a NUMERIC
    // column each time through its text (about 10 µs a row): there each value is turned into a
    // double once, in a subquery the planner keeps apart, and QOR_DEC reads the double.
    const bool umaVez = Tipo(c) == TipoBanco::Postgresql;
    const auto valor = [&](const QString& coluna, const QString& nome) {
        return umaVez ? u"CAST(COALESCE(R.%1, 0) AS DOUBLE PRECISION) AS %2"_s.arg(coluna, nome)
                      : u"COALESCE(R.%1, 0) AS %2"_s.arg(coluna, nome);
    };
    const QString roteiro =
        u"SELECT R.AFOSC_COD_ITEM AS I, R.AFOSC_REV_ITEM AS V, R.AFOSC_OPERACAO AS O, "_s +
        SqlTextoNaLargura(c, u"COALESCE(R.AFOSC_SUBCENTRO, '')"_s, 15) + u" AS S, "_s +
        valor(u"AFOSC_PREPARACAO"_s, u"P"_s) + u", "_s +
        valor(u"AFOSC_EXECUCAO"_s, u"X"_s) + u", "_s +
        valor(u"AFOSC_LT_PRODUCAO"_s, u"L"_s) +
        u", COALESCE(R.AFOSC_NRO_OPERADOR, '') AS N"
                       " FROM (SELECT DISTINCT column3, column4 FROM E) D JOIN ENGAFOSC R"
                       " ON R.AFOSC_COD_ITEM = D.column3 AND R.AFOSC_REV_ITEM = D.column4 AND R.AFOSC_PRIO_SCT = '00'"
                       " WHERE NOT EXISTS (SELECT R2.AFOSC_COD_ITEM FROM ENGAFOSC R2"
                       " WHERE R2.AFOSC_COD_ITEM = R.AFOSC_COD_ITEM AND R2.AFOSC_REV_ITEM = R.AFOSC_REV_ITEM"
                       " AND R2.AFOSC_PRIO_SCT = '00' AND R2.AFOSC_OPERACAO = R.AFOSC_OPERACAO"
                       " AND R2.AFOSC_REV_FO < R.AFOSC_REV_FO)"_s +
        (umaVez ? u" OFFSET 0"_s : QString());
    auto sql = [&](const QString& lista) -> QString {
        // E: column1 date, column2 application, column3 product, column4 revision. R: the
        // routing rows of the list's products, each product once (many deliveries share one),
        // with the values written (a time or lot without value as 0, as the per-date routine
        // reads it); kept apart, so that its rows are chosen before they meet the deliveries.
        return u"WITH E AS ("_s + lista +
               u"), R AS MATERIALIZED (SELECT R.I, R.V, R.O, R.S, QOR_DEC(R.P, 2) AS P, QOR_DEC(R.X, 2) AS X,"
                              " QOR_DEC(R.L, 3) AS L, R.N FROM ("_s +
               roteiro + u") R) "_s +
               kInsereDemanda.chopped(u"VALUES "_s.size()) + u"SELECT "_s + empresa +
               u", "_s + unidade + u", E.column2, "_s + SqlTextoNaLargura(c, u"R.I"_s, 16) +
               u", "_s + SqlTextoNaLargura(c, u"R.V"_s, 2) +
               u", E.column1, R.O, R.S, R.P, R.X, R.L, R.N FROM E JOIN R ON R.I = E.column3 AND R.V = E.column4"_s;
    };
    // The deliveries without rows, as many a statement as a list holds: on PostgreSQL all of them
    // in one statement, so that the summary's triggers run once over all the rows written.
    if (!ordem.empty())
        resumo.antesDeGravar();
    const size_t porComando = size_t(LinhasPorLista(c));
    for (size_t inicio = 0; inicio < ordem.size(); inicio += porComando) {
        const size_t n = std::min(porComando, ordem.size() - inicio);
        QList<QStringList> linhas;
        linhas.reserve(qsizetype(n));
        for (size_t i = inicio; i < inicio + n; ++i) {
            const EntregaDemanda& e = entregas[ordem[i].indice];
            linhas.push_back({e.data, e.aplicacao, e.produto, e.revisao});
        }
        const ListaDeValores lista = SqlListaDeValores(c, linhas, {8, 15, 16, 2});
        plat::Comando& cmd = c.bd().comando(sql(lista.sql));
        int p = 0;
        for (const QVariant& v : lista.valores)
            cmd.liga(p++, v);
        gravadas += cmd.executa();
    }
    t.confirma();
    return gravadas;
}

} // namespace

int AtualizaDemandaMSVLote(Contexto& c, const std::vector<EntregaDemanda>& entregas)
{
    if (entregas.empty())
        return 0;
    plat::Transacao t(c.bd());
    ResumoEmLote resumo(c);
    // The summary follows the deliveries' groups; a load of many dates recomputes their days instead.
    const bool porGrupo = entregas.size() <= kEntregasResumoPorGrupo;
    if (porGrupo)
        for (const EntregaDemanda& e : entregas)
            resumo.grupo(e.aplicacao, e.produto, e.revisao, e.data);
    const int n = TipoDaPlataforma(c) ? LoteEmConjunto(c, entregas, resumo) : LoteEmMemoria(c, entregas, resumo);
    if (n > 0 && !porGrupo)
        for (const EntregaDemanda& e : entregas)
            resumo.periodo(e.data);
    resumo.conclui();
    t.confirma();
    return n;
}

bool AtualizaRedeEventos(Contexto& c, const QString& aplicacao, const QString& produto, const QString& revisao,
                         const QString& data, const QString& prioridade)
{
    struct Pai {
        QString numero, superior;
        double estrutura = 0;
        QVariant bruta;
    };
    const QString empresaUnidade = u"AEVEN_EMPRESA = "_s + SqlTexto(c.gEmpresa) +
                                   u" AND AEVEN_UNIDADE = "_s + SqlTexto(c.gUnidade);
    // Writes the quantity P (3 decimals) spread onto the events chosen by the condition.
    auto atualiza = [&](const QString& p3, const QString& condicao) {
        c.bd().executa(u"UPDATE PLNAEVEN SET AEVEN_QTD_NEC = 0, AEVEN_QTD_BRUTA = "_s + p3 +
                       u" * AEVEN_QTD_ESTRUT, AEVEN_QTD_ALOCAR = "_s + p3 +
                       u" * AEVEN_QTD_ESTRUT WHERE "_s + empresaUnidade + u" AND "_s + condicao);
    };
    try {
        plat::Transacao t(c.bd());

        // Gross requirement each event of the tree has been given in this spread.
        QHash<QString, double> novaBruta;
        QString primeiro;
        QString q3;
        {
            auto rs = c.bd().consulta(
                u"SELECT AMSET_PRIM_EVENTO, AMSET_QTD_ENC FROM VNDAMSET WHERE AMSET_EMPRESA = "_s +
                SqlTexto(c.gEmpresa) + u" AND AMSET_UNIDADE = "_s + SqlTexto(c.gUnidade) +
                u" AND AMSET_APLICACAO = "_s + SqlTexto(aplicacao) + u" AND AMSET_PRODUTO = "_s +
                SqlTexto(produto) + u" AND AMSET_REV = "_s + SqlTexto(revisao) +
                u" AND AMSET_ENTRE_CONT = "_s + SqlTexto(data) + u" AND AMSET_PRIORIDADE = "_s +
                SqlTexto(prioridade));
            if (!rs.eof()) {
                primeiro = rs.texto(0).trimmed();
                q3 = SqlDecimal(ConverteNumero(c, rs.campo(1)), 3);
            }
        }
        if (!q3.isEmpty())
            atualiza(q3, u"AEVEN_NUM_EVENTO = "_s + SqlTexto(primeiro));

        std::vector<Pai> pais;
        {
            auto rs = c.bd().consulta(
                u"SELECT AEVEN_NUM_EVENTO, AEVEN_P_SUPERIOR, AEVEN_QTD_ESTRUT, AEVEN_QTD_BRUTA FROM PLNAEVEN"
                               " WHERE "_s +
                empresaUnidade + u" AND AEVEN_P_INFERIOR <> 0 AND AEVEN_APLICACAO = "_s + SqlTexto(aplicacao) +
                u" AND AEVEN_PRODUTO = "_s + SqlTexto(produto) + u" AND AEVEN_REV_PRODUTO = "_s +
                SqlTexto(revisao) + u" AND AEVEN_DAT_ENT_P = "_s + SqlTexto(data) +
                u" AND AEVEN_PRIORIDADE = "_s + SqlTexto(prioridade) + u" ORDER BY AEVEN_NIVEL"_s);
            for (; !rs.eof(); rs.proximo())
                pais.push_back({rs.texto(0).trimmed(), rs.texto(1).trimmed(), ConverteNumero(c, rs.campo(2)), rs.campo(3)});
        }
        QMultiHash<QString, size_t> filhos; // parents among the children of each parent
        for (size_t i = 0; i < pais.size(); ++i)
            filhos.insert(pais[i].superior, i);
        // The first event's new gross requirement is the delivery quantity times its structure
        // quantity, computed as the database does from the 3-decimal text.
        if (!q3.isEmpty())
            for (const Pai& p : pais)
                if (p.numero == primeiro)
                    novaBruta.insert(p.numero, q3.toDouble() * p.estrutura);

        for (const Pai& p : pais) {
            // The parent's gross requirement as it stands now: given earlier in this spread, or
            // as it was read when the spread did not reach it.
            const auto it = novaBruta.constFind(p.numero);
            const double bruta = it != novaBruta.constEnd() ? it.value() : ConverteNumero(c, p.bruta);
            const QString p3 = SqlDecimal(bruta, 3);
            atualiza(p3, u"AEVEN_P_SUPERIOR = "_s + SqlTexto(p.numero));
            const double valorP = p3.toDouble();
            for (auto f = filhos.constFind(p.numero); f != filhos.constEnd() && f.key() == p.numero; ++f)
                novaBruta.insert(pais[f.value()].numero, valorP * pais[f.value()].estrutura);
        }
        t.confirma();
        return true;
    } catch (const plat::Erro& e) {
        c.falhas.registraErro(e, u"Erro atualizando rede de eventos"_s);
        return false;
    }
}

} // namespace qor::ModEspMPS
