// The limit rows completed with the rescheduling (CompletaLimitesEReprograma): the orders'
// operations read with their limit rows, the missing rows inserted, the orders laid and written.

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

// An operation of an order with its limit row (or the one it is to get), as one pass that
// completes the limit rows and reschedules the order reads it.
struct OperacaoComLimite {
    LinhaOperacao linha;    // as the rescheduling reads it; its limit the one the row ends with
    bool lote = false;      // a production lot: the rescheduling lays it
    bool nova = false;      // no limit row yet
    QVariant dataNova, horaNova; // a new row's limit, as the origin column holds it
    bool escrita = false;   // the pass writes its limit (laid, or the first one zeroed)
};

struct OrdemComLimites {
    QString op; // as the order's row holds it
    bool aberta = false;
    QVariant necessidadeLida; // as held
    std::vector<OperacaoComLimite> operacoes; // by start, operation and priority
};

// All the operations of the orders (production lot or not) with their limit rows, in the
// rescheduling's order, by Chave(order), added to r; an order without operations is there with
// none.
// On SQLite two statements: the orders' own columns (number, item, start, the item's cycle,
// whether open, need date and, for limits from the order, its start hour), once an order
// (repeated on every operation's row they were four fields in ten read), then the operations
// joined to their limit rows, sorted here.
// On PostgreSQL also two, each row one text (CamposDoTexto; through the driver every field costs
// about a microsecond, and the ten fields of each of a unit's thousands of operations were most of
// what the unit spent on this side): the orders' limit rows, by the orders' stretches of the
// table's key, then the operations sorted by the server order by order, each row carrying its
// order's columns, which are read from its first row only. Joined on the server one operation
// at a time, the limit rows cost a third of the statement, and the orders' own statement looked
// the orders up again; here the limit rows are matched by their key in a table of the unit's.
// Steps (LeOperacoesComLimites):
//   1. LeituraDeLimites: the orders' entries in r, the orders as parameters and the statements'
//      common parts;
//   2. on PostgreSQL LeLimitesPostgresql, then LeOperacoesPostgresql;
//   3. on SQLite LeOrdensSqlite, LeOperacoesSqlite, then OrdenaComoSqlite.
// Each operation read reaches its order's entry through Acrescimo.

const QString kOrdemAberta = u"CPRAOPSF.AOPSF_DATA_TER = '00000000' AND CPRAOPSF.AOPSF_DATA_ENC = '00000000'"
                                            " AND CPRAOPSF.AOPSF_DATA_EFET = '00000000'"_s;
const QString kLoteDeProducao = u"CPRAOPFO.AOPFO_LOT_PRODUCAO <> 0"_s;
const QString kOperacoesDaOrdem = u" INNER JOIN CPRAOPFO ON CPRAOPFO.AOPFO_EMPRESA = CPRAOPSF.AOPSF_EMPRESA"
                                                 " AND CPRAOPFO.AOPFO_UNIDADE = CPRAOPSF.AOPSF_UNIDADE"
                                                 " AND CPRAOPFO.AOPFO_NUM_OP = CPRAOPSF.AOPSF_NUM_OP"_s;

// What the statements of one read share: the orders as parameters (after the company and the
// unit), the condition choosing them and the operations' hours.
struct LeituraDeLimites {
    QVector<QVariant> valores;
    QString quais;     // the orders, inside IN (...)
    QString daEmpresa; // WHERE: the company, the unit and the orders
    QString horas;     // an operation's hours (null off a production lot)
};

LeituraDeLimites PreparaLeituraDeLimites(Contexto& c, double fator, const QStringList& ops,
                                         QHash<QString, OrdemComLimites>& r)
{
    LeituraDeLimites l;
    // The hours as the double they are read into: on PostgreSQL the exact decimal comes as some
    // thirty digits (mostly trailing zeros) whose reading as a number cost three times that of the
    // shortest text of the same double, which the server sends for DOUBLE PRECISION.
    l.horas = u"CASE WHEN CPRAOPFO.AOPFO_LOT_PRODUCAO <> 0 THEN "_s + SqlReal(c, SqlHorasDasOperacoes(c, fator)) +
              u" END"_s;
    l.valores = {Chave(c.gEmpresa), Chave(c.gUnidade)};
    // The orders: on SQLite a parameter each; on PostgreSQL one array, a unit's orders at once
    // (through the driver a list of parameters costs more than the array).
    QStringList chaves;
    for (const QString& op : ops) {
        r.insert(Chave(op), {});
        chaves << Chave(op);
    }
    if (Tipo(c) == TipoBanco::Postgresql) {
        const ListaDeValores lista = SqlListaDeColunas(c, {chaves}, {10});
        l.valores << lista.valores;
        l.quais = u"SELECT column1 FROM ("_s + lista.sql + u") L"_s;
    } else {
        QStringList marcas;
        for (const QString& chave : chaves) {
            l.valores << chave;
            marcas << SqlParametro(c, 10);
        }
        l.quais = marcas.join(u", "_s);
    }
    l.daEmpresa = u" WHERE CPRAOPSF.AOPSF_EMPRESA = "_s + SqlParametro(c, 2) + u" AND CPRAOPSF.AOPSF_UNIDADE = "_s +
                  SqlParametro(c, 8) + u" AND CPRAOPSF.AOPSF_NUM_OP IN ("_s + l.quais + u")"_s;
    return l;
}

// The order's columns as read.
struct DaOrdem {
    QString op, item, inicio;
    QVariant ciclo, dataIni, horaIni, necessidade;
    bool aberta = false;
};

// An operation read (its row but the order's columns and, when it has none, its limit) to its
// order's entry, with its order's columns and the start (date, hour) it holds. The operations of
// an order come one after another: its entry is looked up once.
class Acrescimo {
public:
    Acrescimo(QHash<QString, OrdemComLimites>& r, OrigemLimite origem) : r_(r), daOrdem_(origem == OrigemLimite::Ordem) {}

    void operator()(const QString& chave, const DaOrdem& d, OperacaoComLimite&& x, const QVariant& dataIni,
                    const QVariant& horaIni)
    {
        if (!o_ || chave != ultimaChave_) {
            ultimaChave_ = chave;
            o_ = &r_[chave];
            o_->op = d.op;
            o_->aberta = d.aberta;
            o_->necessidadeLida = d.necessidade;
        }
        x.linha.item = d.item;
        x.linha.dataIniOp = d.inicio;
        x.linha.ciclo = d.ciclo;
        if (x.nova) {
            x.dataNova = daOrdem_ ? d.dataIni : dataIni;
            x.horaNova = daOrdem_ ? d.horaIni : horaIni;
            x.linha.dataLimite = x.dataNova.toString().trimmed();
            x.linha.horaLimite = x.horaNova.toString().trimmed();
        }
        o_->operacoes.push_back(std::move(x));
    }

private:
    QHash<QString, OrdemComLimites>& r_;
    const bool daOrdem_;
    QString ultimaChave_;
    OrdemComLimites* o_ = nullptr;
};

// On PostgreSQL, the orders' limit rows, by the key's text as the server writes it (order,
// operation and priority at their widths): the limit (date, hour), each behind its mark.
QHash<QString, std::pair<QVariant, QVariant>> LeLimitesPostgresql(Contexto& c, const LeituraDeLimites& l)
{
    QHash<QString, std::pair<QVariant, QVariant>> limites;
    for (auto rs = c.bd().consulta(u"SELECT CONCAT(OP, OPERACAO, PRIORIDADE, "_s + SqlCampoMarcado(u"DATALIMITE"_s) +
                                       u", "_s + SqlCampoMarcado(u"HORALIMITE"_s) +
                                       u") FROM INFOOPFO WHERE CODIGOEMP = "_s + SqlParametro(c, 2) +
                                       u" AND CODIGOUNIDADE = "_s + SqlParametro(c, 8) + u" AND OP IN ("_s + l.quais +
                                       u")"_s,
                                   l.valores);
         !rs.eof(); rs.proximo()) {
        CamposDoTexto f(rs.texto(0));
        QString chave = f.texto(10);
        chave += f.texto(4);
        chave += f.texto(2);
        QVariant data = f.talvez(8);
        limites.insert(chave, {std::move(data), f.talvez(10)});
    }
    return limites;
}

// On PostgreSQL, the operations in the rescheduling's order, each with its limit from `limites`
// (none there: a new row).
void LeOperacoesPostgresql(Contexto& c, const LeituraDeLimites& l,
                           const QHash<QString, std::pair<QVariant, QVariant>>& limites, Acrescimo& acrescenta)
{
    // Production lot, the order's number, operation, priority, the start as held (date,
    // hour), the hours (a number computed once, ended by ';'); then the order's: whether open,
    // item, start, need date, start hour and the item's cycle (a number, ended by ';'), each
    // that may be null behind its mark. The item's row is joined to the order's, once an order.
    const QString sql =
        u"SELECT CONCAT("_s +
        QStringList{u"CASE WHEN "_s + kLoteDeProducao + u" THEN '1' ELSE '0' END"_s,
                    u"CPRAOPSF.AOPSF_NUM_OP"_s, u"CPRAOPFO.AOPFO_OPERACAO"_s,
                    u"CPRAOPFO.AOPFO_PRIO_SCT"_s, SqlCampoMarcado(u"CPRAOPFO.AOPFO_DATA_INI"_s),
                    SqlCampoMarcado(u"CPRAOPFO.AOPFO_HORA_INI"_s),
                    SqlNumeroMarcado(l.horas), u"CASE WHEN "_s + kOrdemAberta + u" THEN '1' ELSE '0' END"_s,
                    SqlCampoMarcado(u"CPRAOPSF.AOPSF_COD_ITEM"_s), SqlCampoMarcado(u"CPRAOPSF.AOPSF_DATA_INI"_s),
                    SqlCampoMarcado(u"CPRAOPSF.AOPSF_DATA_NEC"_s), SqlCampoMarcado(u"CPRAOPSF.AOPSF_HORA_INI"_s),
                    SqlNumeroMarcado(u"ADMAPEST.APEST_CICLO_FAB"_s)}
            .join(u", "_s) +
        u") FROM CPRAOPSF LEFT JOIN ADMAPEST ON ADMAPEST.APEST_EMPRESA = CPRAOPSF.AOPSF_EMPRESA"
                       " AND ADMAPEST.APEST_UNIDADE = CPRAOPSF.AOPSF_UNIDADE"
                       " AND ADMAPEST.APEST_COD_ITEM = CPRAOPSF.AOPSF_COD_ITEM"_s +
        kOperacoesDaOrdem + l.daEmpresa + SqlOrdemDeLancamento(c, u"CPRAOPSF."_s, u"CPRAOPFO."_s);
    // The order of the last row: its number as read, its key and its columns.
    QString ultimoLido, chave;
    DaOrdem d;
    for (auto rs = c.bd().consulta(sql, l.valores); !rs.eof(); rs.proximo()) {
        CamposDoTexto f(rs.texto(0));
        OperacaoComLimite x;
        x.lote = f.texto(1) == QLatin1String("1");
        const QString op = f.texto(10);
        LinhaOperacao& linha = x.linha;
        linha.operacao = f.texto(4);
        linha.prioridade = f.texto(2);
        linha.inicioLido[0] = f.talvez(8);
        linha.inicioLido[1] = f.talvez(10);
        linha.horas = HorasCalculadas(f.numero());
        if (const auto limite = limites.constFind(op + linha.operacao + linha.prioridade); limite != limites.cend()) {
            linha.limiteLido[0] = limite->first;
            linha.limiteLido[1] = limite->second;
            linha.dataLimite = limite->first.toString().trimmed();
            linha.horaLimite = limite->second.toString().trimmed();
        } else {
            x.nova = true;
        }
        if (op != ultimoLido) {
            ultimoLido = op;
            chave = Chave(op);
            d.op = op;
            d.aberta = f.texto(1) == QLatin1String("1");
            d.item = f.talvez(16).toString();
            d.dataIni = f.talvez(8);
            d.inicio = d.dataIni.toString().trimmed();
            d.necessidade = f.talvez(8);
            d.horaIni = f.talvez(10);
            d.ciclo = f.numero();
        }
        const QVariant dataIni = linha.inicioLido[0], horaIni = linha.inicioLido[1];
        acrescenta(chave, d, std::move(x), dataIni, horaIni);
    }
}

// On SQLite, the orders' columns, by Chave(order).
QHash<QString, DaOrdem> LeOrdensSqlite(Contexto& c, const LeituraDeLimites& l)
{
    QHash<QString, DaOrdem> ordens;
    for (auto rs = c.bd().consulta(
             u"SELECT CPRAOPSF.AOPSF_NUM_OP, CPRAOPSF.AOPSF_COD_ITEM, CPRAOPSF.AOPSF_DATA_INI,"
                            " (SELECT APEST_CICLO_FAB FROM ADMAPEST WHERE APEST_EMPRESA = CPRAOPSF.AOPSF_EMPRESA"
                            " AND APEST_UNIDADE = CPRAOPSF.AOPSF_UNIDADE AND APEST_COD_ITEM = CPRAOPSF.AOPSF_COD_ITEM) AS CICLO,"
                            " CASE WHEN "_s +
                 kOrdemAberta +
                 u" THEN 1 ELSE 0 END AS ABERTA, CPRAOPSF.AOPSF_DATA_NEC, CPRAOPSF.AOPSF_HORA_INI FROM CPRAOPSF"_s +
                 l.daEmpresa,
             l.valores);
         !rs.eof(); rs.proximo())
        ordens.insert(Chave(rs.texto(0)), DaOrdem{rs.texto(0), rs.texto(1), rs.texto(2).trimmed(), rs.campo(3), rs.campo(2),
                                                  rs.campo(6), rs.campo(5), rs.campo(4).toInt() == 1});
    return ordens;
}

// On SQLite, the operations joined to their limit rows, each with its order's columns from
// `ordens`, in the statement's order.
void LeOperacoesSqlite(Contexto& c, const LeituraDeLimites& l, const QHash<QString, DaOrdem>& ordens,
                       Acrescimo& acrescenta)
{
    // The operation's columns: operation, priority, limit (date, hour), hours, production lot,
    // without a limit row, start as held (date, hour) and the order's number.
    const DaOrdem semOrdem;
    for (auto rs = c.bd().consulta(
             u"SELECT CPRAOPFO.AOPFO_OPERACAO, CPRAOPFO.AOPFO_PRIO_SCT, INFOOPFO.DATALIMITE,"
                            " INFOOPFO.HORALIMITE, "_s +
                 l.horas + u" AS HORAS, CASE WHEN "_s + kLoteDeProducao +
                 u" THEN 1 ELSE 0 END AS LOTE, CASE WHEN INFOOPFO.OP IS NULL THEN 1 ELSE 0 END AS NOVA,"
                                " CPRAOPFO.AOPFO_DATA_INI, CPRAOPFO.AOPFO_HORA_INI, CPRAOPSF.AOPSF_NUM_OP FROM CPRAOPSF"_s +
                 kOperacoesDaOrdem +
                 u" LEFT JOIN INFOOPFO ON INFOOPFO.CODIGOEMP = CPRAOPFO.AOPFO_EMPRESA"
                                " AND INFOOPFO.CODIGOUNIDADE = CPRAOPFO.AOPFO_UNIDADE AND INFOOPFO.OP = CPRAOPFO.AOPFO_NUM_OP"
                                " AND INFOOPFO.OPERACAO = CPRAOPFO.AOPFO_OPERACAO AND INFOOPFO.PRIORIDADE = CPRAOPFO.AOPFO_PRIO_SCT"_s +
                 l.daEmpresa,
             l.valores);
         !rs.eof(); rs.proximo()) {
        OperacaoComLimite x;
        x.linha = LinhaDaOrdem(rs, QString(), QString(), QVariant(), 4, 7);
        x.lote = rs.campo(5).toInt() == 1;
        x.nova = rs.campo(6).toInt() == 1;
        const QString chave = Chave(rs.texto(9));
        const auto d = ordens.constFind(chave);
        acrescenta(chave, d != ordens.cend() ? *d : semOrdem, std::move(x), rs.campo(7), rs.campo(8));
    }
}

// On SQLite each order's operations sorted here, as the statement's ORDER BY would give them
// there: by start (date, hour), operation and priority, each compared as SQLite compares the
// column (a null first, trailing blanks ignored). The sort of every row of the statement by
// SQLite cost more than the orders' small sorts here.
void OrdenaComoSqlite(const QStringList& ops, QHash<QString, OrdemComLimites>& r)
{
    const auto compara = [](const QVariant& a, const QVariant& b) {
        if (a.isNull() || b.isNull())
            return int(!a.isNull()) - int(!b.isNull());
        return QString::compare(SemBrancosFim(a.toString()), SemBrancosFim(b.toString()));
    };
    const auto antes = [&](const OperacaoComLimite& a, const OperacaoComLimite& b) {
        const LinhaOperacao& x = a.linha;
        const LinhaOperacao& y = b.linha;
        for (const int d : {compara(x.inicioLido[0], y.inicioLido[0]), compara(x.inicioLido[1], y.inicioLido[1]),
                            QString::compare(SemBrancosFim(x.operacao), SemBrancosFim(y.operacao)),
                            QString::compare(SemBrancosFim(x.prioridade), SemBrancosFim(y.prioridade))})
            if (d != 0)
                return d < 0;
        return false;
    };
    for (const QString& op : ops) {
        std::vector<OperacaoComLimite>& operacoes = r[Chave(op)].operacoes;
        std::sort(operacoes.begin(), operacoes.end(), antes);
    }
}

void LeOperacoesComLimites(Contexto& c, double fator, const QStringList& ops, OrigemLimite origem,
                           QHash<QString, OrdemComLimites>& r)
{
    if (ops.isEmpty())
        return;
    const LeituraDeLimites l = PreparaLeituraDeLimites(c, fator, ops, r);
    Acrescimo acrescenta(r, origem);
    if (Tipo(c) == TipoBanco::Postgresql) {
        LeOperacoesPostgresql(c, l, LeLimitesPostgresql(c, l), acrescenta);
        return;
    }
    LeOperacoesSqlite(c, l, LeOrdensSqlite(c, l), acrescenta);
    OrdenaComoSqlite(ops, r);
}

// Inserts limit rows (order, operation with its limit). Keys as the operations hold them. Each
// limit is the origin's value as it is held (null included), unless the pass lays or zeroes the
// row: then the text it ends with, as the update would write it (a null limit laid as the first
// one keeps its value as text, '' and not null). On SQLite kOperacoesPorComando rows a statement
// of bound parameters, each shape prepared once per connection; on PostgreSQL all of them in one
// statement, a column an array (the null its own element): through the driver seven parameters
// a row cost far more than the arrays, and their number would pass what it sends safely.
void InsereLimites(Contexto& c, const std::vector<std::pair<QString, const OperacaoComLimite*>>& linhas)
{
    if (linhas.empty())
        return;
    const auto limite = [](const OperacaoComLimite& x, bool data) -> QVariant {
        if (!x.escrita)
            return data ? x.dataNova : x.horaNova;
        return ValorTexto(data ? x.linha.dataLimite : x.linha.horaLimite);
    };
    const QString insere =
        u"INSERT INTO INFOOPFO (CODIGOEMP, CODIGOUNIDADE, OP, OPERACAO, PRIORIDADE, DATALIMITE, HORALIMITE) "_s;
    if (Tipo(c) == TipoBanco::Postgresql) {
        QList<QVariantList> valores;
        valores.reserve(qsizetype(linhas.size()));
        for (const auto& [op, x] : linhas)
            valores.push_back({op, x->linha.operacao, x->linha.prioridade, limite(*x, true), limite(*x, false)});
        const ListaDeValores lista = SqlListaComNulos(c, valores, {10, 4, 2, 8, 10});
        c.bd()
            .comando(insere + u"SELECT "_s + SqlParametro(c, 2) + u", "_s + SqlParametro(c, 8) +
                     u", column1, column2, column3, column4, column5 FROM ("_s + lista.sql + u") L"_s)
            .executa(QList<QVariant>{c.gEmpresa, c.gUnidade} + lista.valores);
        return;
    }
    for (size_t ini = 0; ini < linhas.size(); ini += kOperacoesPorComando) {
        const size_t n = std::min<size_t>(kOperacoesPorComando, linhas.size() - ini);
        QStringList valores;
        for (size_t i = 0; i < n; ++i)
            valores << u"(?, ?, ?, ?, ?, ?, ?)"_s;
        plat::Comando& cmd = c.bd().comando(insere + u"VALUES "_s + valores.join(u", "_s));
        int p = 0;
        for (size_t i = ini; i < ini + n; ++i) {
            const OperacaoComLimite& x = *linhas[i].second;
            cmd.liga(p++, c.gEmpresa);
            cmd.liga(p++, c.gUnidade);
            cmd.liga(p++, linhas[i].first);
            cmd.liga(p++, x.linha.operacao);
            cmd.liga(p++, x.linha.prioridade);
            cmd.liga(p++, limite(x, true));
            cmd.liga(p++, limite(x, false));
        }
        cmd.executa();
    }
}

} // namespace

void CompletaLimitesEReprograma(Contexto& c, const QStringList& ops, const std::vector<OrdemReprogramada>& reprogramadas,
                                OrigemLimite origem, const Corrida& corrida)
{
    if (ops.isEmpty())
        return;
    const double fator = corrida.fator;
    Calendario calendario(c);
    calendario.naCorrida(&corrida.calendario);
    // On SQLite a hundred orders a statement; on PostgreSQL all of them, as one array.
    const qsizetype kOrdensPorLeitura = Tipo(c) == TipoBanco::Postgresql ? std::max<qsizetype>(ops.size(), 1) : 100;
    QHash<QString, OrdemComLimites> ordens;
    for (qsizetype i = 0; i < ops.size(); i += kOrdensPorLeitura)
        LeOperacoesComLimites(c, fator, ops.mid(i, kOrdensPorLeitura), origem, ordens);

    // Each order once, in the caller's order.
    QStringList chaves;
    QSet<QString> vistas;
    for (const QString& op : ops)
        if (!vistas.contains(Chave(op))) {
            vistas.insert(Chave(op));
            chaves << Chave(op);
        }

    // The first operation of each order may start at any time.
    for (const QString& chave : chaves) {
        OrdemComLimites& o = ordens[chave];
        OperacaoComLimite* primeira = nullptr;
        for (OperacaoComLimite& x : o.operacoes)
            if (!primeira || x.linha.operacao + x.linha.prioridade < primeira->linha.operacao + primeira->linha.prioridade)
                primeira = &x;
        if (primeira) {
            primeira->linha.dataLimite = u"00000000"_s;
            primeira->linha.horaLimite = u"0000000000"_s;
            primeira->escrita = true;
        }
    }

    // What changes is written (escrita). On PostgreSQL what the pass lays or zeroes and keeps its
    // values is locked first, as the update locks what it writes: the laid orders' operations and
    // their limit rows by the orders' keys (lancadas), the rest (tocadas) row by row; on SQLite
    // the transaction holds the whole file already.
    const bool trava = Tipo(c) == TipoBanco::Postgresql;
    Escrita tocadas, escrita;
    QStringList lancadas;
    QSet<QString> jaLancadas;
    for (const OrdemReprogramada& r : reprogramadas) {
        auto o = ordens.find(Chave(r.op));
        if (o == ordens.end() || !o->aberta)
            continue;
        std::vector<LinhaOperacao> linhas;
        for (const OperacaoComLimite& x : o->operacoes)
            if (x.lote)
                linhas.push_back(x.linha);
        if (!Reprogramavel(linhas, r.dataIni, r.horaIni))
            continue;
        if (trava && !jaLancadas.contains(o.key())) {
            jaLancadas.insert(o.key());
            lancadas << o.key();
        }
        const QString necessidade = Lanca(c, linhas, calendario, Instante(r.dataIni, r.horaIni), QDateTime());
        if (!necessidade.isEmpty()) {
            if (Difere(o->necessidadeLida, necessidade))
                escrita.necessidades.emplace_back(r.op, necessidade);
            else if (trava)
                tocadas.necessidades.emplace_back(r.op, necessidade);
        }
        // The laid operations back in their rows, in the same order.
        size_t i = 0;
        std::vector<LinhaOperacao> mudadas;
        for (OperacaoComLimite& x : o->operacoes)
            if (x.lote) {
                x.linha = linhas[i++];
                x.escrita = true;
                if (Difere(x.linha.inicioLido[0], x.linha.data) || Difere(x.linha.inicioLido[1], x.linha.hora))
                    mudadas.push_back(x.linha);
            }
        if (!mudadas.empty())
            escrita.operacoes.emplace_back(r.op, std::move(mudadas));
    }

    std::vector<std::pair<QString, const OperacaoComLimite*>> novas;
    for (const QString& chave : chaves) {
        const OrdemComLimites& o = ordens[chave];
        std::vector<LinhaOperacao> tocados, escritos;
        for (const OperacaoComLimite& x : o.operacoes) {
            if (x.nova) {
                novas.emplace_back(o.op, &x);
            } else if (x.escrita) {
                if (Difere(x.linha.limiteLido[0], x.linha.dataLimite) || Difere(x.linha.limiteLido[1], x.linha.horaLimite))
                    escritos.push_back(x.linha);
                else if (trava && !(x.lote && jaLancadas.contains(chave)))
                    tocados.push_back(x.linha);
            }
        }
        if (!tocados.empty())
            tocadas.limites.emplace_back(chave, std::move(tocados));
        if (!escritos.empty())
            escrita.limites.emplace_back(chave, std::move(escritos));
    }
    if (trava) {
        TravaOrdensLancadas(c, lancadas);
        TravaLinhas(c, tocadas);
    }
    InsereLimites(c, novas);
    GravaOperacoes(c, escrita.limites, true);
    GravaOperacoes(c, escrita.operacoes, false);
    GravaNecessidades(c, escrita);
}

} // namespace qor::ModEspMPS
