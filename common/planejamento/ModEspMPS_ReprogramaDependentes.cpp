// Orders moved with the orders that depend on them: the derived and network orders shifted by
// days, and the orders moved with their dependants (MoveComDependentes).

#include "common/planejamento/CalendarioProducao.h"
#include "common/planejamento/ModEspMPS.h"
#include "common/planejamento/ModEspMPS_Interno.h"
#include "common/planejamento/ModEspMPS_Reprogramacao.h"
#include "common/base/Dialeto.h"
#include "common/base/Numeros.h"
#include "common/base/TextoOps.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace qor::ModEspMPS {

using namespace interno;
using namespace reprogramacao;

namespace {

// A read of the orders a shift moves: the statement, the same text for every order, and the
// values bound to it (keys without their trailing blanks, each compared as its column's CHAR).
struct LeituraOrdens {
    QString sql;
    QVector<QVariant> valores;
};

// The open orders generated in the run of the order for the components of the product.
LeituraOrdens SqlDerivadas(Contexto& c, const QString& op, const QString& produto)
{
    const auto p = [&](int largura) { return SqlParametro(c, largura); };
    return {u"SELECT DISTINCT AOPSF_NUM_OP, AOPSF_DATA_INI, AOPSF_HORA_INI, "_s + kSqlCicloDoItem +
                u" FROM CPRAOPSF, GERAOPMPS WHERE AOPSF_EMPRESA = "_s + p(2) +
                u" AND AOPSF_UNIDADE = "_s + p(8) + kAberta +
                u" AND GERAOPMPS.CODIGOEMP = AOPSF_EMPRESA AND GERAOPMPS.CODIGOUNIDADE = AOPSF_UNIDADE"
                               " AND GERAOPMPS.OP = AOPSF_NUM_OP AND GERAOPMPS.OPORIGEM = "_s +
                p(10) + u" AND GERAOPMPS.PRODUTO = "_s + p(16) + u" AND GERAOPMPS.CODIGOITEM <> "_s +
                p(16) + u" ORDER BY AOPSF_NUM_OP"_s,
            {Chave(c.gEmpresa), Chave(c.gUnidade), Chave(op), Chave(produto), Chave(produto)}};
}

// The open orders linked to the direct children of the events of the order for the item,
// reached from the order inwards (its events, their children, their orders), each step a list
// the next one seeks by index: written as one join, SQLite started from every order event of
// the company and unit.
LeituraOrdens SqlRede(Contexto& c, const QString& op, const QString& item)
{
    const QString empresa = SqlParametro(c, 2), unidade = SqlParametro(c, 8);
    const QString e = Chave(c.gEmpresa), u = Chave(c.gUnidade);
    return {u"SELECT AOPSF_NUM_OP, AOPSF_DATA_INI, AOPSF_HORA_INI, "_s + kSqlCicloDoItem +
                u" FROM CPRAOPSF WHERE AOPSF_EMPRESA = "_s + empresa + u" AND AOPSF_UNIDADE = "_s +
                unidade + kAberta +
                u" AND AOPSF_NUM_OP IN (SELECT O.AEVOR_ORDEM_N FROM PLNAEVOR O WHERE O.AEVOR_EMPRESA = "_s +
                empresa + u" AND O.AEVOR_UNIDADE = "_s + unidade +
                u" AND O.AEVOR_TIPO_ORDEM = 'OP' AND O.AEVOR_NUM_EVENTO IN (SELECT F.AEVEN_NUM_EVENTO FROM PLNAEVEN F"
                               " WHERE F.AEVEN_EMPRESA = "_s +
                empresa + u" AND F.AEVEN_UNIDADE = "_s + unidade +
                u" AND F.AEVEN_P_SUPERIOR IN (SELECT EV.AEVOR_NUM_EVENTO FROM PLNAEVOR EV, PLNAEVEN PAI"
                               " WHERE EV.AEVOR_EMPRESA = "_s +
                empresa + u" AND EV.AEVOR_UNIDADE = "_s + unidade +
                u" AND EV.AEVOR_TIPO_ORDEM = 'OP' AND EV.AEVOR_ORDEM_N = "_s + SqlParametro(c, 10) +
                u" AND PAI.AEVEN_EMPRESA = EV.AEVOR_EMPRESA AND PAI.AEVEN_UNIDADE = EV.AEVOR_UNIDADE"
                               " AND PAI.AEVEN_NUM_EVENTO = EV.AEVOR_NUM_EVENTO AND PAI.AEVEN_COD_ITEM = "_s +
                SqlParametro(c, 16) + u"))) ORDER BY AOPSF_NUM_OP"_s,
            {e, u, e, u, e, u, e, u, Chave(op), Chave(item)}};
}

// The orders each statement selects shifted (DeslocaOrdens), one statement after the other, read
// once the one before has moved its orders; an order an earlier statement selected is left where
// that move put it (an order reached two ways from the same order moves once). A result other
// than Ok stops there; inside the caller's transaction any failure goes to the caller.
Reprogramacao Desloca(Contexto& c, const Corrida* corrida, std::initializer_list<std::function<LeituraOrdens()>> leituras,
                      int dias, const QString& cascata)
{
    try {
        QSet<QString> movidas; // by Chave(order)
        for (const auto& leitura : leituras) {
            const LeituraOrdens l = leitura();
            std::vector<OrdemDerivada> ordens = LeOrdens(c, c.bd().consulta(l.sql, l.valores));
            std::erase_if(ordens, [&](const OrdemDerivada& o) { return movidas.contains(Chave(o.op)); });
            for (const OrdemDerivada& o : ordens)
                movidas.insert(Chave(o.op));
            if (const Reprogramacao r = DeslocaOrdens(c, ordens, dias, cascata, corrida); r != Reprogramacao::Ok)
                return r;
        }
        return Reprogramacao::Ok;
    } catch (const plat::Erro& e) {
        if (c.bd().emTransacao())
            throw;
        return Trata(c, e);
    }
}

} // namespace

Reprogramacao ReprogramaOPsDerivadas(Contexto& c, const QString& op, const QString& produto, int dias,
                                     const QString& novaData, const QString& novaHora, const QString& cascata)
{
    return Desloca(c, nullptr, {[&] { return SqlDerivadas(c, op, produto); }}, dias, cascata);
}

Reprogramacao ReprogramaOPsDerivadas(Contexto& c, const Corrida& corrida, const QString& op, const QString& produto,
                                     int dias, const QString& novaData, const QString& novaHora, const QString& cascata)
{
    return Desloca(c, &corrida, {[&] { return SqlDerivadas(c, op, produto); }}, dias, cascata);
}

Reprogramacao ReprogramaOPsRede(Contexto& c, const QString& op, const QString& item, int dias, const QString& novaData,
                                const QString& novaHora, const QString& cascata)
{
    return Desloca(c, nullptr, {[&] { return SqlRede(c, op, item); }}, dias, cascata);
}

Reprogramacao ReprogramaOPsRede(Contexto& c, const Corrida& corrida, const QString& op, const QString& item, int dias,
                                const QString& novaData, const QString& novaHora, const QString& cascata)
{
    return Desloca(c, &corrida, {[&] { return SqlRede(c, op, item); }}, dias, cascata);
}

Reprogramacao ReprogramaOPsDependentes(Contexto& c, const QString& op, const QString& item, int dias, const QString& cascata)
{
    return Desloca(c, nullptr, {[&] { return SqlRede(c, op, item); }, [&] { return SqlDerivadas(c, op, item); }}, dias,
                   cascata);
}

Reprogramacao ReprogramaOPsDependentes(Contexto& c, const Corrida& corrida, const QString& op, const QString& item,
                                       int dias, const QString& cascata)
{
    return Desloca(c, &corrida, {[&] { return SqlRede(c, op, item); }, [&] { return SqlDerivadas(c, op, item); }}, dias,
                   cascata);
}

// ---- Orders moved with their dependants -------------------------------------------------------

namespace {

// An order and its item (a key, as Chave gives it), whose dependants a run shifts.
using OrdemEItem = std::pair<QString, QString>;

// The read of the dependants of a list of orders and items, as SqlRede (rede) or SqlDerivadas
// reads each order's, unordered: the kind (1 network, 2 run), the order (L.column1), then the
// dependant's number, start date and hour and its item's cycle. Each step is joined in the order
// the single reads take (the orders, their events, the events' children, the children's orders).
// SQLite keeps that order (CROSS JOIN). PostgreSQL gets each step but the last as a lateral
// subquery kept apart (OFFSET 0), sought by its index for each row of the step before: as an
// ordinary join it hashed the whole run table for the derived orders of every unit of a few
// hundred orders (scale-100 plant, 500 orders: 31 ms against 5 ms sought), and it planned the six
// tables of the network for 3 ms on every unit (0.7 ms in steps; the same plan).
LeituraOrdens SqlDependentes(Contexto& c, const QList<QStringList>& linhas, bool rede)
{
    const QString empresa = SqlParametro(c, 2), unidade = SqlParametro(c, 8);
    const QString e = Chave(c.gEmpresa), u = Chave(c.gUnidade);
    const bool emPassos = Tipo(c) == TipoBanco::Postgresql;
    const ListaDeValores lista = SqlListaDeValores(c, linhas, {10, 16});
    QVector<QVariant> valores(lista.valores.begin(), lista.valores.end());
    QString sql = u"SELECT DISTINCT "_s + QLatin1String(rede ? "1" : "2") +
                  u" AS K, L.column1, AOPSF_NUM_OP, AOPSF_DATA_INI, AOPSF_HORA_INI, "_s + kSqlCicloDoItem +
                  u" FROM ("_s + lista.sql + u") L"_s;
    QStringList condicoes;
    // A step: its tables (joined by CROSS JOIN), the columns the steps after it read, its name
    // for them and its condition.
    const auto passo = [&](const QString& tabelas, const QString& colunas, const QString& nome, const QString& condicao) {
        if (emPassos) {
            sql += u" CROSS JOIN LATERAL (SELECT "_s + colunas + u" FROM "_s + tabelas +
                   u" WHERE "_s + condicao + u" OFFSET 0) "_s + nome;
        } else {
            sql += u" CROSS JOIN "_s + tabelas;
            condicoes << condicao;
        }
    };
    if (rede) {
        passo(u"PLNAEVOR EV CROSS JOIN PLNAEVEN PAI"_s, u"EV.AEVOR_NUM_EVENTO"_s,
              u"EV"_s,
              u"EV.AEVOR_EMPRESA = "_s + empresa + u" AND EV.AEVOR_UNIDADE = "_s + unidade +
                  u" AND EV.AEVOR_TIPO_ORDEM = 'OP' AND EV.AEVOR_ORDEM_N = L.column1"
                                 " AND PAI.AEVEN_EMPRESA = EV.AEVOR_EMPRESA AND PAI.AEVEN_UNIDADE = EV.AEVOR_UNIDADE"
                                 " AND PAI.AEVEN_NUM_EVENTO = EV.AEVOR_NUM_EVENTO AND PAI.AEVEN_COD_ITEM = L.column2"_s);
        passo(u"PLNAEVEN F CROSS JOIN PLNAEVOR O"_s, u"O.AEVOR_ORDEM_N"_s, u"O"_s,
              u"F.AEVEN_EMPRESA = "_s + empresa + u" AND F.AEVEN_UNIDADE = "_s + unidade +
                  u" AND F.AEVEN_P_SUPERIOR = EV.AEVOR_NUM_EVENTO AND O.AEVOR_EMPRESA = "_s + empresa +
                  u" AND O.AEVOR_UNIDADE = "_s + unidade +
                  u" AND O.AEVOR_TIPO_ORDEM = 'OP' AND O.AEVOR_NUM_EVENTO = F.AEVEN_NUM_EVENTO"_s);
        condicoes << u"AOPSF_EMPRESA = "_s + empresa + u" AND AOPSF_UNIDADE = "_s + unidade +
                         u" AND AOPSF_NUM_OP = O.AEVOR_ORDEM_N"_s;
        valores << e << u << e << u << e << u << e << u;
    } else {
        passo(u"GERAOPMPS"_s,
              u"GERAOPMPS.CODIGOEMP, GERAOPMPS.CODIGOUNIDADE, GERAOPMPS.OP"_s, u"GERAOPMPS"_s,
              u"GERAOPMPS.CODIGOEMP = "_s + empresa + u" AND GERAOPMPS.CODIGOUNIDADE = "_s +
                  unidade +
                  u" AND GERAOPMPS.OPORIGEM = L.column1 AND GERAOPMPS.PRODUTO = L.column2"
                                 " AND GERAOPMPS.CODIGOITEM <> L.column2"_s);
        condicoes << u"AOPSF_EMPRESA = GERAOPMPS.CODIGOEMP AND AOPSF_UNIDADE = GERAOPMPS.CODIGOUNIDADE"
                                    " AND AOPSF_NUM_OP = GERAOPMPS.OP"_s;
        valores << e << u;
    }
    sql += u" CROSS JOIN CPRAOPSF WHERE "_s + condicoes.join(u" AND "_s) + kAberta;
    return {sql, valores};
}

// The dependants of the orders, each order's as SqlRede (first) or SqlDerivadas (second) reads
// them, by Chave(order): LinhasPorLista(c) orders a statement of each kind. On PostgreSQL both
// kinds are one statement (the two reads joined by UNION ALL, each row carries its kind): a
// run that moves one order a unit (the range walk of an item's allocations) paid a round trip
// more an order.
using Dependentes = QHash<QString, std::vector<OrdemDerivada>>;
std::pair<Dependentes, Dependentes> LeDependentes(Contexto& c, const std::vector<OrdemEItem>& ordens)
{
    std::pair<Dependentes, Dependentes> r;
    // The rows of a read, each to its kind's dependants.
    const auto le = [&](const QString& sql, const QVector<QVariant>& valores) {
        for (auto rs = c.bd().consulta(sql + u" ORDER BY 1, 2, 3"_s, valores); !rs.eof(); rs.proximo())
            (rs.campo(0).toInt() == 1 ? r.first : r.second)[Chave(rs.texto(1))].push_back(
                {rs.texto(2), rs.texto(3).trimmed(), rs.texto(4).trimmed(), CicloDoValor(c, rs.campo(5))});
    };
    const size_t porLista = size_t(LinhasPorLista(c));
    for (size_t ini = 0; ini < ordens.size(); ini += porLista) {
        QList<QStringList> linhas;
        for (size_t i = ini; i < std::min(ordens.size(), ini + porLista); ++i)
            linhas.push_back({ordens[i].first, ordens[i].second});
        const LeituraOrdens rede = SqlDependentes(c, linhas, true), derivadas = SqlDependentes(c, linhas, false);
        if (Tipo(c) == TipoBanco::Postgresql) {
            le(rede.sql + u" UNION ALL "_s + derivadas.sql, rede.valores + derivadas.valores);
        } else {
            le(rede.sql, rede.valores);
            le(derivadas.sql, derivadas.valores);
        }
    }
    return r;
}

// On PostgreSQL, the dependants of the orders `pais` as LeDependentes reads them and the
// operations of the orders `lancadas` and of every dependant read as LeOperacoes reads them
// (added to lidas, each of `lancadas` there with none when it has none), in one statement: the
// dependants' rows (their kind, 1 or 2) and then the operations' (3, each order's in the order
// they are laid, as SqlOperacoesNumTexto). A run that moves one order a unit (the range walk of
// an item's allocations) paid a round trip more an order for the operations.
void LeDependentesEOperacoes(Contexto& c, double fator, const std::vector<OrdemEItem>& pais, const QStringList& lancadas,
                             std::pair<Dependentes, Dependentes>& dependentes, QHash<QString, Operacoes>& lidas)
{
    QList<QStringList> linhas;
    for (const auto& [op, item] : pais)
        linhas.push_back({op, item});
    const LeituraOrdens rede = SqlDependentes(c, linhas, true), derivadas = SqlDependentes(c, linhas, false);
    const ListaDeValores proprias = SqlListaDeColunas(c, {lancadas}, {10});
    QVector<QVariant> valores = rede.valores + derivadas.valores;
    valores << Chave(c.gEmpresa) << Chave(c.gUnidade) << proprias.valores;
    // The operations' rows sort as SqlOrdemDeLancamento sorts them: by order, start (date,
    // hour; a missing one first), operation and priority.
    const QString sql =
        u"WITH D (K, ORDEM, OP, DATA_INI, HORA_INI, CICLO) AS ("_s + rede.sql + u" UNION ALL "_s +
        derivadas.sql +
        u") SELECT K, ORDEM, OP, DATA_INI, HORA_INI, CICLO, CAST(NULL AS CHAR(4)), CAST(NULL AS CHAR(2)),"
                       " CAST(NULL AS TEXT) FROM D UNION ALL SELECT 3, O.AOPSF_NUM_OP, NULL, O.AOPFO_DATA_INI,"
                       " O.AOPFO_HORA_INI, NULL, O.AOPFO_OPERACAO, O.AOPFO_PRIO_SCT, "_s +
        SqlCamposNumTexto() + u" FROM ("_s +
        SqlOperacoes(c, fator,
                     u"CPRAOPSF.AOPSF_NUM_OP IN (SELECT column1 FROM ("_s + proprias.sql +
                         u") L UNION SELECT OP FROM D)"_s,
                     false, true, true) +
        u") O ORDER BY 1, 2, 3, 4 NULLS FIRST, 5 NULLS FIRST, 7, 8"_s;
    for (const QString& chave : lancadas)
        lidas.insert(chave, {});
    OperacoesDoTexto operacoes(lidas);
    for (auto rs = c.bd().consulta(sql, valores); !rs.eof(); rs.proximo()) {
        const int tipo = rs.campo(0).toInt();
        if (tipo == 3)
            operacoes.acrescenta(rs.texto(8));
        else
            (tipo == 1 ? dependentes.first : dependentes.second)[Chave(rs.texto(1))].push_back(
                {rs.texto(2), rs.texto(3).trimmed(), rs.texto(4).trimmed(), CicloDoValor(c, rs.campo(5))});
    }
}

// Which of the orders are open, by Chave(order); on PostgreSQL their rows locked for the
// transaction, so that none is released or ended before it is written.
QSet<QString> LeAbertas(Contexto& c, const std::vector<OrdemMovida>& ordens)
{
    QSet<QString> r;
    const size_t porLista = size_t(LinhasPorLista(c));
    for (size_t ini = 0; ini < ordens.size(); ini += porLista) {
        QList<QStringList> linhas;
        for (size_t i = ini; i < std::min(ordens.size(), ini + porLista); ++i)
            linhas.push_back({Chave(ordens[i].op)});
        const ListaDeValores lista = SqlListaDeValores(c, linhas, {10});
        QVector<QVariant> valores{Chave(c.gEmpresa), Chave(c.gUnidade)};
        valores << QVector<QVariant>(lista.valores.begin(), lista.valores.end());
        for (auto rs = c.bd().consulta(
                 u"SELECT AOPSF_NUM_OP FROM CPRAOPSF WHERE AOPSF_EMPRESA = "_s + SqlParametro(c, 2) +
                     u" AND AOPSF_UNIDADE = "_s + SqlParametro(c, 8) +
                     u" AND AOPSF_NUM_OP IN (SELECT column1 FROM ("_s + lista.sql + u") L)"_s +
                     kAberta + (Tipo(c) == TipoBanco::Postgresql ? u" FOR UPDATE"_s : QString()),
                 valores);
             !rs.eof(); rs.proximo())
            r.insert(Chave(rs.texto(0)));
    }
    return r;
}

// An order's new start and need dates.
struct NovasDatas {
    QString op, inicio, necessidade;
};

// Writes the orders' start and need dates, LinhasPorLista(c) orders a statement (each order once;
// added to juntos when given).
void GravaDatas(Contexto& c, const std::vector<NovasDatas>& datas, ComandosJuntos* juntos = nullptr)
{
    const size_t porLista = size_t(LinhasPorLista(c));
    for (size_t ini = 0; ini < datas.size(); ini += porLista) {
        QList<QStringList> linhas;
        for (size_t i = ini; i < std::min(datas.size(), ini + porLista); ++i)
            linhas.push_back({Chave(datas[i].op), datas[i].inicio, datas[i].necessidade});
        const ListaDeValores lista = SqlListaDeValores(c, linhas, {10, 8, 8});
        QList<QVariant> valores = lista.valores;
        valores << Chave(c.gEmpresa) << Chave(c.gUnidade);
        Envia(c, juntos,
              u"UPDATE CPRAOPSF SET AOPSF_DATA_INI = N.column2, AOPSF_DATA_NEC = N.column3 FROM ("_s + lista.sql +
                  u") N WHERE AOPSF_EMPRESA = "_s + SqlParametro(c, 2) + u" AND AOPSF_UNIDADE = "_s +
                  SqlParametro(c, 8) + u" AND CPRAOPSF.AOPSF_NUM_OP = N.column1"_s,
              valores);
    }
}

// Whether an operation laid out comes before another as SqlOperacoes reads them back once written:
// by start (date, hour), operation and priority, each compared as the column compares (trailing
// blanks ignored).
bool AntesNaLeitura(const LinhaOperacao& a, const LinhaOperacao& b)
{
    for (const int r : {QString::compare(a.data, b.data), QString::compare(a.hora, b.hora),
                        QString::compare(SemBrancosFim(a.operacao), SemBrancosFim(b.operacao)),
                        QString::compare(SemBrancosFim(a.prioridade), SemBrancosFim(b.prioridade))})
        if (r != 0)
            return r < 0;
    return false;
}

// The dependants of the orders that move with them, in their event network and in their run
// (an order in both only in the network, shifted once by the network's move); with `lidas`, on
// PostgreSQL for a unit of one order, the operations of the orders laid read in the same
// statement. Whether they were is `juntas`.
std::pair<Dependentes, Dependentes> DependentesDasOrdens(Contexto& c, const Corrida& corrida,
                                                         const std::vector<OrdemMovida>& ordens,
                                                         const QSet<QString>& abertas, QHash<QString, Operacoes>& lidas,
                                                         bool& juntas)
{
    std::vector<OrdemEItem> pais;
    for (const OrdemMovida& o : ordens)
        if (o.comDependentes && abertas.contains(Chave(o.op)))
            pais.emplace_back(Chave(o.op), Chave(o.item));
    // On PostgreSQL a unit of one order (the range walk of an item's allocations) reads the
    // operations of the order and of all its dependants with the dependants (the orders laid are
    // among them): there the round trip is much of what the read costs. Elsewhere they are read
    // once the orders laid are known: for units of hundreds of orders the joined read cost about
    // a fifth more than the two apart (scale-20 plant, a week's range).
    juntas = Tipo(c) == TipoBanco::Postgresql && ordens.size() == 1 && !pais.empty();
    std::pair<Dependentes, Dependentes> dependentes;
    if (juntas) {
        QStringList proprias;
        for (const OrdemMovida& o : ordens)
            if (!o.horaOperacoes.isEmpty() && abertas.contains(Chave(o.op)))
                proprias << Chave(o.op);
        proprias.removeDuplicates();
        LeDependentesEOperacoes(c, corrida.fator, pais, proprias, dependentes, lidas);
    } else {
        dependentes = LeDependentes(c, pais);
    }
    auto& [rede, derivadas] = dependentes;
    // An order both in an order's network and in its run is shifted once, by the network's move.
    for (auto d = derivadas.begin(); d != derivadas.end(); ++d) {
        QSet<QString> naRede;
        for (const OrdemDerivada& o : rede.value(d.key()))
            naRede.insert(Chave(o.op));
        std::erase_if(*d, [&](const OrdemDerivada& o) { return naRede.contains(Chave(o.op)); });
    }
    return dependentes;
}

// Each order's moves in turn, followed here: a move writes only its own order's rows and reads
// only those, so an order ends as its moves one after another leave it whatever the other
// orders' moves do. Its dates are those of its last move; its operations are read once and
// each of its layings is laid out over what the one before left.
struct Movida {
    QString op, inicio, necessidade; // the order, and its last move's start and need date
    std::vector<std::pair<QString, QString>> lancamentos; // its layings in turn, from a start (date, hour)
    bool ultimaLanca = false; // its last move lays its operations
};

class Movimentos {
public:
    Movimentos(const Corrida& corrida, Calendario& calendario) : corrida_(corrida), calendario_(calendario) {}

    // The orders moved in their order with their dependants (see MoveComDependentes): the number
    // of orders moved.
    int segue(const std::vector<OrdemMovida>& ordens, const QSet<QString>& abertas, const Dependentes& rede,
              const Dependentes& derivadas, const std::function<bool(OrdemMovida&, const QString&)>& reve)
    {
        int n = 0;
        for (const OrdemMovida& dada : ordens) {
            const QString chave = Chave(dada.op);
            if (!abertas.contains(chave))
                continue; // released or ended since it was read
            std::optional<OrdemMovida> revista;
            if (reve) {
                if (const auto antes = indice_.constFind(chave); antes != indice_.cend()) {
                    revista = dada;
                    if (!reve(*revista, movidas_[*antes].inicio))
                        continue;
                }
            }
            const OrdemMovida& o = revista ? *revista : dada;
            ++n;
            move(o.op, chave, o.novaData, corrida_.calendario.fimPorCiclo(o.ciclo, o.novaData), !o.horaOperacoes.isEmpty(),
                 o.horaOperacoes);
            if (o.comDependentes) {
                desloca(rede.value(chave), o.dias);
                desloca(derivadas.value(chave), o.dias);
            }
        }
        return n;
    }

    const std::vector<Movida>& movidas() const { return movidas_; }

private:
    void move(const QString& op, const QString& chave, const QString& inicio, const QString& necessidade, bool lanca,
              const QString& hora)
    {
        auto it = indice_.constFind(chave);
        if (it == indice_.cend()) {
            it = indice_.insert(chave, movidas_.size());
            movidas_.push_back({op, {}, {}, {}, false});
        }
        Movida& m = movidas_[*it];
        m.inicio = inicio;
        m.necessidade = necessidade;
        m.ultimaLanca = lanca;
        if (lanca)
            m.lancamentos.emplace_back(inicio, hora);
    }

    // As DeslocaOrdens shifts them, from the start each has by now.
    void desloca(const std::vector<OrdemDerivada>& dependentes, int dias)
    {
        for (const OrdemDerivada& d : dependentes) {
            const QString chave = Chave(d.op);
            const auto dada = indice_.constFind(chave);
            const QDate inicio = LeData(dada != indice_.cend() ? movidas_[*dada].inicio : d.dataIni);
            if (!inicio.isValid())
                continue; // an order without a start date has nothing to move
            const QString nova = calendario_.foraDeDiaSemProducao(TextoData(inicio.addDays(dias)), false);
            move(d.op, chave, nova, corrida_.calendario.fimPorCiclo(d.ciclo, nova), true, d.horaIni);
        }
    }

    const Corrida& corrida_;
    Calendario& calendario_;
    std::vector<Movida> movidas_;
    QHash<QString, size_t> indice_; // by Chave(order)
};

// The operations of the orders laid, read at once: on SQLite five hundred orders a statement (a
// parameter each), on PostgreSQL all of them as one array.
void LeOperacoesLancadas(Contexto& c, const Corrida& corrida, const std::vector<Movida>& movidas,
                         QHash<QString, Operacoes>& lidas)
{
    QStringList lancadas;
    for (const Movida& m : movidas)
        if (!m.lancamentos.empty())
            lancadas << Chave(m.op);
    const qsizetype porLeitura = Tipo(c) == TipoBanco::Postgresql ? std::max<qsizetype>(lancadas.size(), 1) : 500;
    for (qsizetype i = 0; i < lancadas.size(); i += porLeitura)
        LeOperacoes(c, corrida.fator, lancadas.mid(i, porLeitura), lidas);
}

// Each order's layings one after another in memory, its operations taken each time in the
// order the rows the laying before wrote would be read back in. A laying lays from the order's
// start as its move gave it; the need date of the order's last move is the laying's when that
// move lays them later than the item's cycle. What the last laying leaves is written where it
// differs from what was read, each row once. On SQLite a row that keeps its values is not
// written (Muda); on PostgreSQL it is locked instead (travadas), as its write would lock it, so
// that a lock another user holds on any row a unit lays still refuses the unit.
void LancaEmMemoria(Contexto& c, Calendario& calendario, const std::vector<Movida>& movidas,
                    QHash<QString, Operacoes>& lidas, std::vector<NovasDatas>& datas, Escrita& escrita,
                    Escrita& travadas, QHash<QString, QString>* inicios)
{
    const TipoBanco tipo = Tipo(c);
    const bool pg = tipo == TipoBanco::Postgresql;
    datas.reserve(movidas.size());
    for (const Movida& m : movidas) {
        QString necessidade = m.necessidade;
        if (!m.lancamentos.empty()) {
            std::vector<LinhaOperacao>& linhas = lidas[Chave(m.op)].linhas;
            bool lancada = false;
            for (size_t k = 0; k < m.lancamentos.size(); ++k) {
                const auto& [data, hora] = m.lancamentos[k];
                if (lancada)
                    std::sort(linhas.begin(), linhas.end(), AntesNaLeitura);
                if (!Reprogramavel(linhas, data, hora))
                    continue;
                for (LinhaOperacao& l : linhas)
                    l.dataIniOp = data.trimmed();
                const QString depois = Lanca(c, linhas, calendario, Instante(data, hora), QDateTime());
                lancada = true;
                if (k + 1 == m.lancamentos.size() && m.ultimaLanca && !depois.isEmpty())
                    necessidade = depois;
            }
            if (lancada)
                Reparte(tipo, m.op, linhas, escrita, pg ? &travadas : nullptr);
        }
        datas.push_back({m.op, m.inicio, necessidade});
        if (inicios)
            inicios->insert(Chave(m.op), m.inicio);
    }
}

// The orders' dates and their operations' rows written (on PostgreSQL with the rows kept locked).
void GravaMovidas(Contexto& c, std::vector<NovasDatas>& datas, Escrita& escrita, Escrita& travadas)
{
    // By order number, as the tables' keys hold the rows: each statement then walks the tables in
    // their keys' order instead of seeking all over them (some 5 % less on the scale-100 plant).
    const auto porOrdem = [](const auto& a, const auto& b) { return a.first < b.first; };
    std::sort(escrita.operacoes.begin(), escrita.operacoes.end(), porOrdem);
    std::sort(escrita.limites.begin(), escrita.limites.end(), porOrdem);
    std::sort(travadas.operacoes.begin(), travadas.operacoes.end(), porOrdem);
    std::sort(travadas.limites.begin(), travadas.limites.end(), porOrdem);
    std::sort(datas.begin(), datas.end(), [](const NovasDatas& a, const NovasDatas& b) { return a.op < b.op; });
    if (Tipo(c) != TipoBanco::Postgresql) {
        GravaDatas(c, datas);
        Grava(c, escrita);
        return;
    }
    // On PostgreSQL the writes and the lock go as one statement, the lock its last part (its rows
    // are none of the ones written).
    ComandosJuntos juntos(c);
    GravaDatas(c, datas, &juntos);
    Grava(c, escrita, &juntos);
    TravaLinhas(c, travadas, &juntos);
    juntos.executa();
}

} // namespace

int MoveComDependentes(Contexto& c, const Corrida& corrida, const std::vector<OrdemMovida>& ordens,
                       QHash<QString, QString>* inicios, const std::function<bool(OrdemMovida&, const QString&)>& reve)
{
    // 1. the orders still open and their dependants (with their operations, when read together);
    // 2. the moves followed in memory, order after order;
    // 3. the operations of the orders laid read, unless read with the dependants;
    // 4. each order's layings laid out in memory; 5. what changed written.
    if (ordens.empty())
        return 0;
    const QSet<QString> abertas = LeAbertas(c, ordens);
    QHash<QString, Operacoes> lidas;
    bool juntas = false;
    const auto [rede, derivadas] = DependentesDasOrdens(c, corrida, ordens, abertas, lidas, juntas);
    Calendario calendario(c);
    calendario.naCorrida(&corrida.calendario);
    Movimentos movimentos(corrida, calendario);
    const int n = movimentos.segue(ordens, abertas, rede, derivadas, reve);
    if (!juntas)
        LeOperacoesLancadas(c, corrida, movimentos.movidas(), lidas);
    std::vector<NovasDatas> datas;
    Escrita escrita, travadas;
    LancaEmMemoria(c, calendario, movimentos.movidas(), lidas, datas, escrita, travadas, inicios);
    GravaMovidas(c, datas, escrita, travadas);
    return n;
}

} // namespace qor::ModEspMPS
