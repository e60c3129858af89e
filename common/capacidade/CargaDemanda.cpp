#include "common/capacidade/CargaDemanda.h"

#include "common/base/Dialeto.h"
#include "common/base/Falha.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/capacidade/CapacidadeDiaria.h"
#include "platform/Db.h"

#include <QDate>
#include <QSet>

#include <algorithm>
#include <functional>
#include <vector>

namespace qor::ocupacao {

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }

// An open delivery of the company and unit planned in the period. pelaChave: the delivery is
// found by its key, the planned date only tested.
QString EntregaAberta(const Contexto& c, const QString& dataIni, const QString& dataFim, bool pelaChave = false)
{
    const QString prevista = pelaChave ? SqlForaDoIndice(c, L("AMSET_ENTREG_PREV")) : L("AMSET_ENTREG_PREV");
    return L("AMSET_EMPRESA = ") + SqlTexto(c.gEmpresa, 2) + L(" AND AMSET_UNIDADE = ") + SqlTexto(c.gUnidade, 8) +
           L(" AND ") + prevista + L(" >= ") + SqlTexto(dataIni) + L(" AND ") + prevista + L(" <= ") +
           SqlTexto(dataFim) + L(" AND AMSET_FLAGS <> 'F' AND AMSET_FLAGS <> 'E'");
}

// The deliveries of the demand row a subquery is read for: its application, product, revision
// and contractual date.
constexpr const char* kEntregaDaLinha = " AND AMSET_APLICACAO = DEMANDAMSV.APLICACAO AND AMSET_PRODUTO = DEMANDAMSV.PRODUTO"
                                        " AND AMSET_REV = DEMANDAMSV.REVISAO AND AMSET_ENTRE_CONT = DEMANDAMSV.PERIODO";

// Delivery keys bound as values: application, product, revision and contractual date.
QString ListaDeChaves(const Contexto& c, int chaves) { return SqlListaParametros(c, chaves, {15, 16, 2, 8}); }

// The demand rows of the company and unit that belong to the open deliveries of the period,
// or (chaves > 0) to that many delivery keys bound as values.
QString DemandaDasEntregas(const Contexto& c, const QString& dataIni, const QString& dataFim, int chaves)
{
    const QString s = L(" WHERE CODIGOEMP = ") + SqlTexto(c.gEmpresa, 2) + L(" AND CODIGOUNIDADE = ") +
                      SqlTexto(c.gUnidade, 8) + L(" AND (APLICACAO, PRODUTO, REVISAO, PERIODO) IN (");
    if (chaves > 0)
        return s + ListaDeChaves(c, chaves) + L(")");
    return s + L("SELECT AMSET_APLICACAO, AMSET_PRODUTO, AMSET_REV, AMSET_ENTRE_CONT FROM VNDAMSET WHERE ") +
           EntregaAberta(c, dataIni, dataFim) + L(")");
}

} // namespace

QString SqlExcluiDemanda(const Contexto& c, const QString& dataIni, const QString& dataFim)
{
    // The same rows as the test per row below; on the kinds of this platform the keys of the
    // period's open deliveries are read once (a row value list) instead of once per demand row.
    if (TipoDaPlataforma(c))
        return SqlDelete(c, L("DEMANDAMSV")) + DemandaDasEntregas(c, dataIni, dataFim, 0);
    return SqlDelete(c, L("DEMANDAMSV")) +
           L(" WHERE EXISTS (SELECT AMSET_EMPRESA FROM VNDAMSET WHERE AMSET_EMPRESA = DEMANDAMSV.CODIGOEMP"
             " AND AMSET_UNIDADE = DEMANDAMSV.CODIGOUNIDADE") +
           L(kEntregaDaLinha) + L(" AND ") +
           EntregaAberta(c, dataIni, dataFim) + L(")");
}

QString SqlCarregaDemanda(const Contexto& c, const QString& dataIni, const QString& dataFim, int chaves)
{
    // With keys, the deliveries are found by their key from the list (the list joined first).
    const QString origem = chaves > 0 ? L("(") + ListaDeChaves(c, chaves) +
                                            L(") K CROSS JOIN VNDAMSET CROSS JOIN ENGAFOSC WHERE AMSET_APLICACAO = K.column1"
                                              " AND AMSET_PRODUTO = K.column2 AND AMSET_REV = K.column3"
                                              " AND AMSET_ENTRE_CONT = K.column4 AND ")
                                      : L("VNDAMSET, ENGAFOSC WHERE ");
    return L("INSERT INTO DEMANDAMSV (CODIGOEMP, CODIGOUNIDADE, APLICACAO, PRODUTO, REVISAO, PERIODO, OPERACAO,"
             " SUBCENTRO, PREPARACAO, EXECUCAO, LOTE_PROD, NRO_OPERADOR)"
             " SELECT DISTINCT AMSET_EMPRESA, AMSET_UNIDADE, AMSET_APLICACAO, AFOSC_COD_ITEM, AFOSC_REV_ITEM,"
             " AMSET_ENTRE_CONT, AFOSC_OPERACAO, AFOSC_SUBCENTRO, AFOSC_PREPARACAO, AFOSC_EXECUCAO,"
             " AFOSC_LT_PRODUCAO, AFOSC_NRO_OPERADOR FROM ") +
           origem + EntregaAberta(c, dataIni, dataFim, chaves > 0) +
           L(" AND AFOSC_PRIO_SCT = '00' AND AMSET_PRODUTO = AFOSC_COD_ITEM AND AMSET_REV = AFOSC_REV_ITEM"
             " AND NOT EXISTS (SELECT CODIGOEMP FROM DEMANDAMSV WHERE CODIGOEMP = AMSET_EMPRESA"
             " AND CODIGOUNIDADE = AMSET_UNIDADE AND APLICACAO = AMSET_APLICACAO AND PRODUTO = AMSET_PRODUTO"
             " AND REVISAO = AMSET_REV AND PERIODO = AMSET_ENTRE_CONT AND OPERACAO = AFOSC_OPERACAO"
             " AND SUBCENTRO = AFOSC_SUBCENTRO)");
}

namespace {

// The primary routing row of a demand row of the table: the same product revision, operation
// and subcentre. On SQLite the subcentre is compared as an expression so that the look-up goes
// through the item's key (the subcentre index would visit every routing row of the subcentre).
// PostgreSQL plans it well as it is, and there the expression would keep the column's trailing
// blanks and differ from the demand row's code.
QString RoteiroDaLinha(const Contexto& c, const QString& tabela = L("DEMANDAMSV"))
{
    const QString subcentro = Tipo(c) == TipoBanco::Sqlite
                                  ? L("AFOSC_SUBCENTRO ") + OperadorConcat(c) + L(" ''")
                                  : L("AFOSC_SUBCENTRO");
    return L("AFOSC_PRIO_SCT = '00' AND AFOSC_COD_ITEM = ") + tabela + L(".PRODUTO AND AFOSC_REV_ITEM = ") + tabela +
           L(".REVISAO AND AFOSC_OPERACAO = ") + tabela + L(".OPERACAO AND ") + subcentro + L(" = ") + tabela +
           L(".SUBCENTRO");
}

// The columns the routing gives (demand column, routing column), as the full reload writes them.
const QList<QPair<const char*, const char*>>& ColunasDoRoteiro()
{
    static const QList<QPair<const char*, const char*>> colunas{
        {"PRODUTO", "AFOSC_COD_ITEM"},      {"REVISAO", "AFOSC_REV_ITEM"},      {"OPERACAO", "AFOSC_OPERACAO"},
        {"SUBCENTRO", "AFOSC_SUBCENTRO"},   {"PREPARACAO", "AFOSC_PREPARACAO"}, {"EXECUCAO", "AFOSC_EXECUCAO"},
        {"LOTE_PROD", "AFOSC_LT_PRODUCAO"}, {"NRO_OPERADOR", "AFOSC_NRO_OPERADOR"}};
    return colunas;
}

// The demand row differs from the routing row in some column (from the column `de` on); codes
// with their trailing blanks, so that a row ends exactly as the reload would write it.
QString DifereDoRoteiro(const Contexto& c, const QString& tabela = L("DEMANDAMSV"), int de = 0)
{
    const auto& colunas = ColunasDoRoteiro();
    QString difere;
    for (int i = de; i < colunas.size(); ++i) {
        const bool texto = i < 4 || i == 7;
        difere += (i > de ? L(" OR ") : QString()) +
                  SqlDiferente(c, tabela + L(".") + L(colunas[i].first), L(colunas[i].second), texto);
    }
    return difere;
}

} // namespace

QString SqlExcluiSemRoteiro(const Contexto& c, const QString& tabela, const QString& onde)
{
    return SqlDelete(c, tabela) + onde + L(" AND NOT EXISTS (SELECT AFOSC_COD_ITEM FROM ENGAFOSC WHERE ") +
           RoteiroDaLinha(c, tabela) + L(")");
}

QString SqlAtualizaPeloRoteiro(const Contexto& c, const QString& tabela, const QString& onde,
                               const std::optional<ItemDaLinha>& doItem)
{
    QString destino, origem;
    const auto& colunas = ColunasDoRoteiro();
    // The item and revision (the first two columns) from the routing, or from doItem.
    const int de = doItem && !doItem->item.isEmpty() ? 2 : 0;
    for (int i = de; i < colunas.size(); ++i) {
        const QString sep = i > de ? L(", ") : QString();
        destino += sep + L(colunas[i].first);
        origem += sep + L(colunas[i].second);
    }
    QString set = L("(") + destino + L(") = (SELECT ") + origem + L(" FROM ENGAFOSC WHERE ") + RoteiroDaLinha(c, tabela) +
                  L(" ORDER BY AFOSC_REV_FO LIMIT 1)");
    QString difere = DifereDoRoteiro(c, tabela, de);
    if (doItem) {
        // The codes it writes (the row's column, its own), all from one of its rows.
        QList<QPair<QString, QString>> codigos;
        if (!doItem->empresa.isEmpty())
            codigos << qMakePair(L("CODIGOEMP"), doItem->empresa) << qMakePair(L("CODIGOUNIDADE"), doItem->unidade);
        if (!doItem->item.isEmpty())
            codigos << qMakePair(L("PRODUTO"), doItem->item) << qMakePair(L("REVISAO"), doItem->revisao);
        QString colunas, valores, iguais;
        for (const auto& [coluna, valor] : codigos) {
            colunas += (colunas.isEmpty() ? QString() : L(", ")) + coluna;
            valores += (valores.isEmpty() ? QString() : L(", ")) + valor;
            iguais += L(" AND NOT (") + SqlDiferente(c, valor, tabela + L(".") + coluna, true) + L(")");
        }
        set = L("(") + colunas + L(") = (SELECT ") + valores + doItem->origem + L(" LIMIT 1), ") + set;
        difere += L(" OR NOT EXISTS (SELECT ") + codigos.first().second + doItem->origem + iguais + L(")");
    }
    return L("UPDATE ") + tabela + L(" SET ") + set + onde + L(" AND EXISTS (SELECT AFOSC_COD_ITEM FROM ENGAFOSC WHERE ") +
           RoteiroDaLinha(c, tabela) + L(" AND (") + difere + L("))");
}

QString SqlExcluiDemandaSemRoteiro(const Contexto& c, const QString& dataIni, const QString& dataFim, int chaves)
{
    return SqlExcluiSemRoteiro(c, L("DEMANDAMSV"), DemandaDasEntregas(c, dataIni, dataFim, chaves));
}

QString SqlAtualizaDemanda(const Contexto& c, const QString& dataIni, const QString& dataFim, int chaves)
{
    // The company and unit the full reload writes in a row are its open delivery's as stored.
    // On SQLite a row stored with them padded where the delivery's are not (or the other way
    // round) is written back the delivery's way; PostgreSQL's CHAR pads them alike.
    std::optional<ItemDaLinha> daEntrega;
    if (Tipo(c) == TipoBanco::Sqlite)
        daEntrega = ItemDaLinha{QString(), QString(),
                                L(" FROM VNDAMSET WHERE ") + EntregaAberta(c, dataIni, dataFim, true) + L(kEntregaDaLinha),
                                L("AMSET_EMPRESA"), L("AMSET_UNIDADE")};
    return SqlAtualizaPeloRoteiro(c, L("DEMANDAMSV"), DemandaDasEntregas(c, dataIni, dataFim, chaves), daEntrega);
}

QString SqlEntregasDesatualizadas(const Contexto& c, const QString& dataIni, const QString& dataFim,
                                  const QString& restricao)
{
    // A delivery's rows are what the three statements leave when each row has a primary routing
    // row equal to it in every column and the rows are as many as the routing's primary rows:
    // then each row has exactly one routing row (the rows differ in operation or subcentre),
    // none differs, and every routing row has its row. On SQLite each delivery also carries its
    // company and unit as stored (E, null in the usual case), and a row stored another way differs.
    const QString daChave = L("CODIGOEMP = ") + SqlTexto(c.gEmpresa, 2) + L(" AND CODIGOUNIDADE = ") +
                            SqlTexto(c.gUnidade, 8) +
                            L(" AND APLICACAO = K.A AND PRODUTO = K.P AND REVISAO = K.R AND PERIODO = K.D");
    QString empresa, outraEmpresa;
    if (const QString e = SqlEmpresaArmazenada(c, L("AMSET_EMPRESA"), L("AMSET_UNIDADE")); !e.isEmpty()) {
        empresa = L(", ") + e + L(" AS E");
        outraEmpresa = SqlDiferente(c, SqlEmpresaArmazenada(c, L("CODIGOEMP"), L("CODIGOUNIDADE")), L("K.E"), true) + L(" OR ");
    }
    return L("SELECT K.A, K.P, K.R, K.D FROM (SELECT DISTINCT AMSET_APLICACAO AS A, AMSET_PRODUTO AS P,"
             " AMSET_REV AS R, AMSET_ENTRE_CONT AS D") +
           empresa + L(" FROM VNDAMSET WHERE ") + EntregaAberta(c, dataIni, dataFim) + restricao +
           L(") K WHERE (SELECT COUNT(*) FROM ENGAFOSC WHERE AFOSC_PRIO_SCT = '00' AND AFOSC_COD_ITEM = K.P"
             " AND AFOSC_REV_ITEM = K.R) <> (SELECT COUNT(*) FROM DEMANDAMSV WHERE ") +
           daChave + L(") OR EXISTS (SELECT CODIGOEMP FROM DEMANDAMSV WHERE ") + daChave + L(" AND (") + outraEmpresa +
           L("NOT EXISTS (SELECT AFOSC_COD_ITEM FROM ENGAFOSC WHERE ") + RoteiroDaLinha(c) + L(" AND NOT (") +
           DifereDoRoteiro(c) + L("))))");
}

QString SqlEmpresaArmazenada(const Contexto& c, const QString& empresa, const QString& unidade)
{
    if (Tipo(c) != TipoBanco::Sqlite)
        return QString();
    return L("CASE WHEN ") + empresa + L(" COLLATE BINARY = ") + SqlTexto(c.gEmpresa, 2) + L(" AND ") + unidade +
           L(" COLLATE BINARY = ") + SqlTexto(c.gUnidade, 8) + L(" THEN NULL ELSE ") + empresa + L(" || char(31) || ") +
           unidade + L(" END");
}

namespace {

struct ChaveEntrega {
    QString aplicacao, produto, revisao, data;
};

// Runs one statement of the differential reload over the keys, kChavesPorComando at a time.
int ExecutaPorChaves(Contexto& c, const std::vector<ChaveEntrega>& chaves, const std::function<QString(int)>& sql)
{
    int linhas = 0;
    for (size_t inicio = 0; inicio < chaves.size(); inicio += kChavesPorComando) {
        const int n = int(std::min<size_t>(kChavesPorComando, chaves.size() - inicio));
        plat::Comando& cmd = c.bd().comando(sql(n));
        for (int i = 0; i < n; ++i) {
            const ChaveEntrega& k = chaves[inicio + size_t(i)];
            cmd.liga(4 * i, k.aplicacao);
            cmd.liga(4 * i + 1, k.produto);
            cmd.liga(4 * i + 2, k.revisao);
            cmd.liga(4 * i + 3, k.data);
        }
        linhas += cmd.executa();
    }
    return linhas;
}

} // namespace

namespace {

QString DaTabela(const Contexto& c, const QString& tabela)
{
    return L(" WHERE TABELA = ") + SqlTexto(tabela, 10) + L(" AND EMPRESA = ") + SqlTexto(c.gEmpresa, 2) +
           L(" AND UNIDADE = ") + SqlTexto(c.gUnidade, 8);
}

// A delivery key as text, codes without their trailing blanks (the keys compare that way).
QString TextoDaChave(const ChaveEntrega& k)
{
    return SemBrancosFim(k.aplicacao) + QChar(0x1F) + SemBrancosFim(k.produto) + QChar(0x1F) + SemBrancosFim(k.revisao) +
           QChar(0x1F) + SemBrancosFim(k.data);
}

// Delivery keys once each, in the order first met.
struct Chaves {
    std::vector<ChaveEntrega> lista;
    QSet<QString> vistas;
    void junta(const ChaveEntrega& k)
    {
        const QString t = TextoDaChave(k);
        if (!vistas.contains(t)) {
            vistas.insert(t);
            lista.push_back(k);
        }
    }
    void le(Contexto& c, const QString& sql, const QList<QVariant>& valores = {})
    {
        for (auto rs = c.bd().consulta(sql, valores); !rs.eof(); rs.proximo())
            junta({rs.texto(0), rs.texto(1), rs.texto(2), rs.texto(3)});
    }
};

// Before the rows of the out-of-date deliveries are written (PostgreSQL): the lock of each one's
// key in DEMANDAMSVDIA_CHAVE, the lock the demand summary's triggers take for every key written
// (the same number, in the same order of numbers, in one statement), held to the end. Of two
// reloads that found the same delivery out of date the second waits here for the first to end
// and then finds its rows right; they never meet halfway through the same rows (a row added
// twice, or each holding what the other is about to write). Reloads of other keys do not wait.
void TravaChaves(Contexto& c, const std::vector<ChaveEntrega>& chaves)
{
    if (Tipo(c) != TipoBanco::Postgresql || chaves.empty())
        return;
    QList<QStringList> linhas;
    for (const ChaveEntrega& k : chaves)
        linhas << QStringList{k.aplicacao, k.produto, k.revisao, k.data};
    const ListaDeValores l = SqlListaDeValores(c, linhas, {15, 16, 2, 8});
    const QString numeros = L("SELECT hashtext(concat_ws('|', ") + SqlTexto(SemBrancosFim(c.gEmpresa)) + L(", ") +
                            SqlTexto(SemBrancosFim(c.gUnidade)) +
                            L(", rtrim(K.column1), rtrim(K.column2), rtrim(K.column3), rtrim(K.column4))) FROM (") + l.sql +
                            L(") K");
    c.bd()
        .comando(L("INSERT INTO DEMANDAMSVDIA_CHAVE (CHAVE) SELECT DISTINCT N.CHAVE FROM (") + numeros +
                 L(") N (CHAVE) ORDER BY 1 ON CONFLICT DO NOTHING"))
        .executa(l.valores);
    (void)c.bd().consulta(L("SELECT CHAVE FROM DEMANDAMSVDIA_CHAVE WHERE CHAVE IN (") + numeros +
                              L(") ORDER BY CHAVE FOR UPDATE"),
                          l.valores);
}

// The rows of the out-of-date deliveries written as the full reload writes them: the three
// statements by their keys (their locks taken first), or, for more keys than the lists take,
// over the whole period.
void EscreveChaves(Contexto& c, const QString& dataIni, const QString& dataFim, const std::vector<ChaveEntrega>& chaves,
                   ResultadoCarga& r)
{
    if (chaves.size() > size_t(kMaxChavesEmLista)) {
        r.excluidas = c.bd().executa(SqlExcluiDemandaSemRoteiro(c, dataIni, dataFim));
        r.alteradas = c.bd().executa(SqlAtualizaDemanda(c, dataIni, dataFim));
        r.incluidas = c.bd().executa(SqlCarregaDemanda(c, dataIni, dataFim));
    } else if (!chaves.empty()) {
        TravaChaves(c, chaves);
        r.excluidas = ExecutaPorChaves(c, chaves, [&](int n) { return SqlExcluiDemandaSemRoteiro(c, dataIni, dataFim, n); });
        r.alteradas = ExecutaPorChaves(c, chaves, [&](int n) { return SqlAtualizaDemanda(c, dataIni, dataFim, n); });
        r.incluidas = ExecutaPorChaves(c, chaves, [&](int n) { return SqlCarregaDemanda(c, dataIni, dataFim, n); });
    }
}

// The differential reload over the period: the deliveries whose rows differ from their routing,
// read once (porPeriodo: not read, every row of the period compared); the three statements then
// visit only their rows (every other delivery's rows are already what they would leave).
void ComparaPeriodo(Contexto& c, const QString& dataIni, const QString& dataFim, bool porPeriodo, ResultadoCarga& r)
{
    if (porPeriodo) {
        r.excluidas = c.bd().executa(SqlExcluiDemandaSemRoteiro(c, dataIni, dataFim));
        r.alteradas = c.bd().executa(SqlAtualizaDemanda(c, dataIni, dataFim));
        r.incluidas = c.bd().executa(SqlCarregaDemanda(c, dataIni, dataFim));
        return;
    }
    Chaves chaves;
    chaves.le(c, SqlEntregasDesatualizadas(c, dataIni, dataFim));
    EscreveChaves(c, dataIni, dataFim, chaves.lista, r);
}

// A period of planned dates, "YYYYMMDD" both.
struct Periodo {
    QString ini, fim;
};

QDate Dia(const QString& t) { return QDate::fromString(t.trimmed(), u"yyyyMMdd"_s); }
QString Dia(const QDate& d) { return d.toString(u"yyyyMMdd"_s); }

// The periods compared whole by earlier reloads (CARGADEMANDAPERIODO), as committed now.
QList<Periodo> PeriodosComparados(Contexto& c, const QString& tabela)
{
    QList<Periodo> r;
    for (auto rs = c.bd().consulta(L("SELECT DATA_INI, DATA_FIM FROM CARGADEMANDAPERIODO") + DaTabela(c, tabela));
         !rs.eof(); rs.proximo())
        if (Dia(rs.texto(0)).isValid() && Dia(rs.texto(1)).isValid())
            r << Periodo{rs.texto(0).trimmed(), rs.texto(1).trimmed()};
    return r;
}

// The parts of the period no compared period covers, in order (the whole period when its dates
// are not dates).
QList<Periodo> Descobertos(const Periodo& p, QList<Periodo> cobertos)
{
    QDate de = Dia(p.ini);
    const QDate ate = Dia(p.fim);
    if (!de.isValid() || !ate.isValid())
        return {p};
    std::sort(cobertos.begin(), cobertos.end(), [](const Periodo& a, const Periodo& b) { return a.ini < b.ini; });
    QList<Periodo> r;
    for (const Periodo& k : cobertos) {
        if (de > ate)
            break;
        const QDate ini = Dia(k.ini), fim = Dia(k.fim);
        if (fim < de)
            continue;
        if (ini > ate)
            break;
        if (ini > de)
            r << Periodo{Dia(de), Dia(ini.addDays(-1))};
        de = std::max(de, fim.addDays(1));
    }
    if (de <= ate)
        r << Periodo{Dia(de), Dia(ate)};
    return r;
}

// The period recorded as compared whole, joined with the compared periods over or next to it
// into one row (on PostgreSQL only those no other reload is joining at this moment: the others
// stay as they are, covering what they covered, and a later reload joins them).
void RegistraPeriodo(Contexto& c, const QString& tabela, const Periodo& p)
{
    const QString vizinhos = DaTabela(c, tabela) + L(" AND DATA_INI <= ") + SqlTexto(Dia(Dia(p.fim).addDays(1)), 8) +
                             L(" AND DATA_FIM >= ") + SqlTexto(Dia(Dia(p.ini).addDays(-1)), 8);
    Periodo junto = p;
    const auto junta = [&](plat::Registros rs) {
        for (; !rs.eof(); rs.proximo()) {
            junto.ini = std::min(junto.ini, rs.texto(0).trimmed());
            junto.fim = std::max(junto.fim, rs.texto(1).trimmed());
        }
    };
    if (Tipo(c) == TipoBanco::Postgresql) {
        junta(c.bd().executaRetornando(L("DELETE FROM CARGADEMANDAPERIODO WHERE ctid IN (SELECT ctid FROM CARGADEMANDAPERIODO") +
                                       vizinhos + L(" FOR UPDATE SKIP LOCKED) RETURNING DATA_INI, DATA_FIM")));
    } else {
        junta(c.bd().consulta(L("SELECT DATA_INI, DATA_FIM FROM CARGADEMANDAPERIODO") + vizinhos));
        c.bd().executa(L("DELETE FROM CARGADEMANDAPERIODO") + vizinhos);
    }
    c.bd().executa(L("INSERT INTO CARGADEMANDAPERIODO (TABELA, EMPRESA, UNIDADE, DATA_INI, DATA_FIM) VALUES (") +
                   SqlTexto(tabela, 10) + L(", ") + SqlTexto(c.gEmpresa, 2) + L(", ") + SqlTexto(c.gUnidade, 8) + L(", ") +
                   SqlTexto(junto.ini, 8) + L(", ") + SqlTexto(junto.fim, 8) + L(")"));
}

// The marks there now (DEMANDAMARCA): on PostgreSQL each one's number, the keys (application,
// product, revision, contractual date) of those that name a delivery and the items (product,
// revision) of those that name a routing, each once.
struct Marcas {
    QList<qint64> numeros;
    Chaves chaves;
    QList<QStringList> itens;
};

Marcas LeMarcas(Contexto& c, const QString& tabela)
{
    Marcas m;
    const bool pg = Tipo(c) == TipoBanco::Postgresql;
    QSet<QString> itens;
    for (auto rs = c.bd().consulta((pg ? L("SELECT ID, ") : L("SELECT 0, ")) +
                                   L("APLICACAO, PRODUTO, REVISAO, PERIODO FROM DEMANDAMARCA") + DaTabela(c, tabela));
         !rs.eof(); rs.proximo()) {
        if (pg)
            m.numeros << rs.campo(0).toLongLong();
        if (!rs.campo(1).isNull()) {
            m.chaves.junta({rs.texto(1), rs.texto(2), rs.texto(3), rs.texto(4)});
        } else {
            const QString k = SemBrancosFim(rs.texto(2)) + QChar(0x1F) + SemBrancosFim(rs.texto(3));
            if (!itens.contains(k)) {
                itens.insert(k);
                m.itens << QStringList{rs.texto(2), rs.texto(3)};
            }
        }
    }
    return m;
}

// After the reload's writes, the marks it answered taken away:
// - a mark of an item (a routing row written): every open delivery of the item planned in the
//   period was compared; those planned outside it get a mark of their key instead, for the
//   reloads of their periods;
// - a mark of a delivery key, when an open delivery of that key is planned in the period (its
//   rows, which every delivery of the key shares, were compared) or when the key has no open
//   delivery at all (no reload reads its rows; a delivery that opens or comes again marks it).
// The others stay for the reloads of other periods. On PostgreSQL only the marks read before the
// comparison go (those written since stay for the next reload), and a mark another reload is
// taking away at the same time is left to it. SQLite runs one writer at a time: every mark there
// now was read or left by the reload's own writes, and those are answered.
void TiraMarcas(Contexto& c, const QString& tabela, const Marcas& m, const Periodo& p)
{
    const bool pg = Tipo(c) == TipoBanco::Postgresql;
    if (pg && m.numeros.isEmpty())
        return;
    const QString daEmpresa = L(" AND AMSET_EMPRESA = ") + SqlTexto(c.gEmpresa, 2) + L(" AND AMSET_UNIDADE = ") +
                              SqlTexto(c.gUnidade, 8);
    const QString aberta = L(" AND AMSET_FLAGS <> 'F' AND AMSET_FLAGS <> 'E'");
    const QString fora = L(" AND (AMSET_ENTREG_PREV < ") + SqlTexto(p.ini) + L(" OR AMSET_ENTREG_PREV > ") + SqlTexto(p.fim) + L(")");
    const qsizetype passo = LinhasPorLista(c);
    for (qsizetype i = 0; i < m.itens.size(); i += passo) {
        const ListaDeValores l = SqlListaDeValores(c, m.itens.mid(i, passo), {16, 2});
        c.bd()
            .comando(L("INSERT INTO DEMANDAMARCA (TABELA, EMPRESA, UNIDADE, APLICACAO, PRODUTO, REVISAO, PERIODO) SELECT DISTINCT ") +
                     SqlTexto(tabela, 10) + L(", ") + SqlTexto(c.gEmpresa, 2) + L(", ") + SqlTexto(c.gUnidade, 8) +
                     L(", AMSET_APLICACAO, AMSET_PRODUTO, AMSET_REV, AMSET_ENTRE_CONT FROM VNDAMSET WHERE 1 = 1") + daEmpresa +
                     aberta + fora + L(" AND (AMSET_PRODUTO, AMSET_REV) IN (") + l.sql + L(")"))
            .executa(l.valores);
    }
    const QString daChave = L(" AND AMSET_APLICACAO = DEMANDAMARCA.APLICACAO AND AMSET_PRODUTO = DEMANDAMARCA.PRODUTO"
                              " AND AMSET_REV = DEMANDAMARCA.REVISAO AND AMSET_ENTRE_CONT = DEMANDAMARCA.PERIODO");
    const QString respondidas =
        L(" AND (APLICACAO IS NULL OR EXISTS (SELECT AMSET_EMPRESA FROM VNDAMSET WHERE ") + EntregaAberta(c, p.ini, p.fim) +
        daChave + L(") OR NOT EXISTS (SELECT AMSET_EMPRESA FROM VNDAMSET WHERE 1 = 1") + daEmpresa + aberta + daChave + L("))");
    if (!pg) {
        c.bd().executa(L("DELETE FROM DEMANDAMARCA") + DaTabela(c, tabela) + respondidas);
        return;
    }
    for (qsizetype i = 0; i < m.numeros.size(); i += 2000) {
        QStringList numeros;
        for (const qint64 n : m.numeros.mid(i, 2000))
            numeros << QString::number(n);
        c.bd().executa(L("DELETE FROM DEMANDAMARCA WHERE ID IN (SELECT ID FROM DEMANDAMARCA") + DaTabela(c, tabela) +
                       L(" AND ID IN (") + numeros.join(L(", ")) + L(")") + respondidas + L(" FOR UPDATE SKIP LOCKED)"));
    }
}

// The reload by the marks of what was written since the periods it covers were compared. The
// parts of the period no earlier reload compared are compared whole; in the rest only the
// deliveries of the marked keys (a delivery or routing-demand row written: its delivery key; a
// routing row: the open deliveries of its item and revision), as the pass over the period
// compares them: every other delivery there has had no write since a reload left its rows as the
// full reload writes them (more marked deliveries than the lists take: the whole period
// compared). Then the out-of-date deliveries' rows written, the answered marks taken away and the
// period recorded. Nothing here is locked but the rows written (and their keys' locks): reloads
// of other periods, and of overlapping ones, run at the same time and wait for each other only
// where they write the same deliveries.
void CarregaPorMarcas(Contexto& c, const QString& dataIni, const QString& dataFim, ResultadoCarga& r)
{
    const QString tabela = L("DEMANDAMSV");
    if (c.bd().consulta(L("SELECT TABELA FROM CARGADEMANDA") + DaTabela(c, tabela)).eof()) {
        ComparaPeriodo(c, dataIni, dataFim, false, r);
        return;
    }
    if (Tipo(c) == TipoBanco::Postgresql)
        (void)c.bd().consulta(L("SELECT set_config('qor.recarga', 'S', true)"));
    const Periodo periodo{dataIni.trimmed(), dataFim.trimmed()};
    const QList<Periodo> descobertos = Descobertos(periodo, PeriodosComparados(c, tabela));
    const Marcas marcas = LeMarcas(c, tabela);
    Chaves desatualizadas;
    const bool tudo = descobertos.size() == 1 && descobertos.first().ini == periodo.ini && descobertos.first().fim == periodo.fim;
    const bool muitas = marcas.chaves.lista.size() + size_t(marcas.itens.size()) > size_t(kMaxChavesEmLista);
    if (tudo || muitas) {
        desatualizadas.le(c, SqlEntregasDesatualizadas(c, dataIni, dataFim));
    } else {
        for (const Periodo& d : descobertos)
            desatualizadas.le(c, SqlEntregasDesatualizadas(c, d.ini, d.fim));
        const qsizetype passo = LinhasPorLista(c);
        const auto& chaves = marcas.chaves.lista;
        for (size_t i = 0; i < chaves.size(); i += size_t(passo)) {
            QList<QStringList> parte;
            for (size_t j = i; j < std::min(chaves.size(), i + size_t(passo)); ++j)
                parte << QStringList{chaves[j].aplicacao, chaves[j].produto, chaves[j].revisao, chaves[j].data};
            const ListaDeValores l = SqlListaDeValores(c, parte, {15, 16, 2, 8});
            desatualizadas.le(c,
                              SqlEntregasDesatualizadas(c, dataIni, dataFim,
                                                        L(" AND (AMSET_APLICACAO, AMSET_PRODUTO, AMSET_REV, AMSET_ENTRE_CONT) IN (") +
                                                            l.sql + L(")")),
                              l.valores);
        }
        for (qsizetype i = 0; i < marcas.itens.size(); i += passo) {
            const ListaDeValores l = SqlListaDeValores(c, marcas.itens.mid(i, passo), {16, 2});
            desatualizadas.le(
                c, SqlEntregasDesatualizadas(c, dataIni, dataFim, L(" AND (AMSET_PRODUTO, AMSET_REV) IN (") + l.sql + L(")")),
                l.valores);
        }
    }
    EscreveChaves(c, dataIni, dataFim, desatualizadas.lista, r);
    TiraMarcas(c, tabela, marcas, periodo);
    if (!descobertos.isEmpty() && Dia(periodo.ini).isValid() && Dia(periodo.fim).isValid())
        RegistraPeriodo(c, tabela, periodo);
}

} // namespace

void RegistraErroCarga(ResultadoCarga& r, const plat::Erro& e)
{
    r.excluidas = r.alteradas = r.incluidas = 0;
    r.erro = e;
    if (e.numero() == plat::ErroRegistroBloqueado)
        r.desfecho = DesfechoCarga::Bloqueado;
    else if (ErroExclusaoRecusada(e))
        r.desfecho = DesfechoCarga::Recusado;
    else
        r.desfecho = DesfechoCarga::Falha;
}

ResultadoCarga RecarregaDemanda(Contexto& c, const QString& dataIni, const QString& dataFim, ModoCarga modo)
{
    ResultadoCarga r;
    try {
        if (modo == ModoCarga::Diferencial && TipoDaPlataforma(c))
            RegistraRecarga(c, L("DEMANDAMSV"));
        plat::Transacao t(c.bd());
        PlanosPelosValoresNaTransacao(c);
        if (modo == ModoCarga::Completa || !TipoDaPlataforma(c)) {
            r.excluidas = c.bd().executa(SqlExcluiDemanda(c, dataIni, dataFim));
            r.incluidas = c.bd().executa(SqlCarregaDemanda(c, dataIni, dataFim));
        } else if (modo == ModoCarga::Diferencial) {
            CarregaPorMarcas(c, dataIni, dataFim, r);
        } else {
            ComparaPeriodo(c, dataIni, dataFim, true, r);
        }
        t.confirma();
    } catch (const plat::Erro& e) {
        RegistraErroCarga(r, e);
    }
    return r;
}

void RegistraRecarga(Contexto& c, const QString& tabela)
{
    if (c.bd().emTransacao() || !c.bd().consulta(L("SELECT TABELA FROM CARGADEMANDA") + DaTabela(c, tabela)).eof())
        return;
    plat::Transacao t(c.bd());
    c.bd().executa(L("INSERT INTO CARGADEMANDA (TABELA, EMPRESA, UNIDADE, DATA_INI, DATA_FIM) VALUES (") +
                   SqlTexto(tabela, 10) + L(", ") + SqlTexto(c.gEmpresa, 2) + L(", ") + SqlTexto(c.gUnidade, 8) +
                   L(", ' ', ' ') ON CONFLICT DO NOTHING"));
    t.confirma();
}

std::optional<std::pair<QString, QString>> PeriodoRegistrado(Contexto& c, const QString& tabela)
{
    auto rs = c.bd().consulta(L("SELECT DATA_INI, DATA_FIM FROM CARGADEMANDA") + DaTabela(c, tabela) +
                              (Tipo(c) == TipoBanco::Postgresql ? L(" FOR UPDATE") : QString()));
    if (rs.eof())
        return std::nullopt;
    return std::pair(rs.texto(0).trimmed(), rs.texto(1).trimmed());
}

QList<QVariantList> TomaMarcas(Contexto& c, const QString& tabela)
{
    const bool pg = Tipo(c) == TipoBanco::Postgresql;
    if (pg)
        (void)c.bd().consulta(L("SELECT set_config('qor.recarga', 'S', true)"));
    const QString marcas = L(" FROM DEMANDAMARCA") + DaTabela(c, tabela);
    auto rs = pg ? c.bd().executaRetornando(L("DELETE") + marcas + L(" RETURNING APLICACAO, PRODUTO, REVISAO, PERIODO"))
                 : c.bd().consulta(L("SELECT APLICACAO, PRODUTO, REVISAO, PERIODO") + marcas);
    QList<QVariantList> r;
    for (; !rs.eof(); rs.proximo())
        r << QVariantList{rs.campo(0), rs.campo(1), rs.campo(2), rs.campo(3)};
    return r;
}

void FechaMarcas(Contexto& c, const QString& tabela, const std::optional<std::pair<QString, QString>>& periodo)
{
    if (Tipo(c) != TipoBanco::Postgresql)
        c.bd().executa(L("DELETE FROM DEMANDAMARCA") + DaTabela(c, tabela));
    if (periodo)
        c.bd().executa(L("UPDATE CARGADEMANDA SET DATA_INI = ") + SqlTexto(periodo->first.isEmpty() ? L(" ") : periodo->first, 8) +
                       L(", DATA_FIM = ") + SqlTexto(periodo->second, 8) + DaTabela(c, tabela));
}

std::optional<Falha> FalhaDe(const ResultadoCarga& r)
{
    switch (r.desfecho) {
    case DesfechoCarga::Ok:
        break;
    case DesfechoCarga::Bloqueado:
        return Falha::deAviso(capacidade::kMsgBloqueado);
    case DesfechoCarga::Recusado:
        return Falha::deAviso(kMsgDemandaRelacionada);
    case DesfechoCarga::Falha:
        return Falha::deErro(r.erro.value_or(plat::Erro(0, QString())));
    }
    return std::nullopt;
}

} // namespace qor::ocupacao
