// Rescheduling of production orders and their operations: the operations read, laid on the
// calendar and written, in units of work. The limit rows completed with the rescheduling are in
// ModEspMPS_ReprogramaLimites.cpp, the orders moved with the orders that depend on them in
// ModEspMPS_ReprogramaDependentes.cpp; what the three share, in ModEspMPS_Reprogramacao.h.

#include "common/planejamento/CalendarioProducao.h"
#include "common/planejamento/ModEspMPS.h"
#include "common/planejamento/ModEspMPS_Interno.h"
#include "common/planejamento/ModEspMPS_Reprogramacao.h"
#include "common/base/Dialeto.h"
#include "common/base/Numeros.h"
#include "common/base/TextoOps.h"
#include "platform/ErroContexto.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace qor::ModEspMPS {

using namespace interno;

namespace reprogramacao {

const QString kAberta = u" AND AOPSF_DATA_TER = '00000000' AND AOPSF_DATA_ENC = '00000000'"
                                       " AND AOPSF_DATA_EFET = '00000000'"_s;

plat::Erro ErroTipo(const QString& texto)
{
    return plat::Erro(13, u"Tipo incompatível: "_s + texto, u"ModEspMPS"_s);
}

// A start on the wall clock: minutes are added as the clock reads them (no time zone, so no
// daylight-saving hour and no look-up of the zone on every step).
QDateTime Instante(const QString& data, const QString& hora)
{
    const QDate d = LeData(data);
    const QTime t(hora.left(2).toInt(), hora.mid(2, 2).toInt());
    if (!d.isValid() || !t.isValid())
        throw ErroTipo(data + hora);
    return QDateTime(d, t, Qt::UTC);
}

// "HHmm000000".
QString TextoHora(const QDateTime& dt)
{
    const QTime t = dt.time();
    const char16_t h[10] = {char16_t(u'0' + t.hour() / 10), char16_t(u'0' + t.hour() % 10), char16_t(u'0' + t.minute() / 10),
                            char16_t(u'0' + t.minute() % 10), u'0', u'0', u'0', u'0', u'0', u'0'};
    return QString(reinterpret_cast<const QChar*>(h), 10);
}

// Whether a value laid differs from the one held (a null held always does), compared as the
// columns compare, without trailing blanks: PostgreSQL reads a CHAR(n) padded, so a blank value
// held reads as blanks where the laid one is ''.
bool Difere(const QVariant& lido, const QString& novo)
{
    if (lido.isNull())
        return true;
    const QString a = lido.toString(), b = ValorTexto(novo);
    return a != b && SemBrancosFim(a) != SemBrancosFim(b);
}

// Whether a value laid is written. On SQLite a write holds the whole file whatever rows it
// touches, and a value written over itself still rewrites the entries of every index on its
// column: a row that keeps its values is not written. On PostgreSQL each row is written, changed
// or not, so that a lock another user holds on one of them refuses its unit as before.
bool Muda(TipoBanco tipo, const QVariant& lido, const QString& novo)
{
    return tipo != TipoBanco::Sqlite || Difere(lido, novo);
}

// The item's manufacturing cycle of an order of CPRAOPSF (null without a row).
const QString kCicloDaOrdem = u"(SELECT APEST_CICLO_FAB FROM ADMAPEST WHERE APEST_EMPRESA = CPRAOPSF.AOPSF_EMPRESA"
    " AND APEST_UNIDADE = CPRAOPSF.AOPSF_UNIDADE AND APEST_COD_ITEM = CPRAOPSF.AOPSF_COD_ITEM)"_s;

// The hours of an operation of CPRAOPFO for what is left of its order (CPRAOPSF).
QString SqlHorasDasOperacoes(Contexto& c, double fator)
{
    return SqlHorasOperacao(c, fator, u"CPRAOPSF.AOPSF_QTD_FABRICAR"_s, u"CPRAOPSF.AOPSF_QTD_FABRICAD"_s,
                            u"CPRAOPFO.AOPFO_LOT_PRODUCAO"_s, u"CPRAOPFO.AOPFO_EXECUCAO"_s,
                            u"CPRAOPFO.AOPFO_PREPARACAO"_s);
}

// The order in which each order's operations are laid: by start (date, hour), operation and
// priority. A missing start comes first on both engines, as SQLite and the sort in memory put it;
// PostgreSQL would put it last and lay that operation after the others. ordem and operacoes: the
// prefixes of the order's and the operations' columns.
QString SqlOrdemDeLancamento(Contexto& c, const QString& ordem, const QString& operacoes)
{
    const QString nulos = Tipo(c) == TipoBanco::Postgresql ? u" NULLS FIRST"_s : QString();
    return u" ORDER BY "_s + ordem + u"AOPSF_NUM_OP, "_s + operacoes + u"AOPFO_DATA_INI"_s +
           nulos + u", "_s + operacoes + u"AOPFO_HORA_INI"_s + nulos + u", "_s + operacoes +
           u"AOPFO_OPERACAO, "_s + operacoes + u"AOPFO_PRIO_SCT"_s;
}

// The operations of open orders as the rescheduling reads them, each order's in the order they
// are laid: by start, operation and priority. quais: the condition on the order
// (CPRAOPSF.AOPSF_NUM_OP); comPrimeira: from a first operation on (one more parameter).
// With the order's columns (comOrdem): operation, priority, limit (date, hour), item, order's
// start, hours, the item's cycle, the order's number, the start as held (date, hour) and the
// order's need date. Without them (SqlOrdens reads them once an order): operation, priority,
// limit, hours, the order's number and the start as held. On SQLite, last, the rowids of the
// operation's row and of its limit row. poucas: a read of the operations of a few orders.
QString SqlOperacoes(Contexto& c, double fator, const QString& quais, bool comPrimeira, bool comOrdem,
                     bool poucas)
{
    const QString horas = SqlHorasDasOperacoes(c, fator) + u" AS HORAS"_s;
    // On PostgreSQL the item's row is joined to the order's, once an order, instead of being
    // looked up again on every operation's row (the item's key is the table's key: one row or
    // none, as the subquery gives). Not for a few orders, whose few rows look it up for less than
    // the join costs to plan: the range walk plans its read of an order's dependants and
    // operations on its first order, and with the item's table in the join that plan took some
    // 1.5 ms more (scale-100 plant, load 2-5: 6.1-8.9 ms against 4.6-7.1 ms, medians of ten).
    const bool ciclosJuntos = comOrdem && !poucas && Tipo(c) == TipoBanco::Postgresql;
    const QString colunas =
        comOrdem ? QString(u"CPRAOPSF.AOPSF_COD_ITEM, CPRAOPSF.AOPSF_DATA_INI, "_s + horas + u", "_s +
                           (ciclosJuntos ? u"ADMAPEST.APEST_CICLO_FAB"_s : kCicloDaOrdem) +
                           u" AS CICLO, CPRAOPSF.AOPSF_NUM_OP, CPRAOPFO.AOPFO_DATA_INI, CPRAOPFO.AOPFO_HORA_INI,"
                                          " CPRAOPSF.AOPSF_DATA_NEC"_s)
                 : QString(horas + u", CPRAOPSF.AOPSF_NUM_OP, CPRAOPFO.AOPFO_DATA_INI, CPRAOPFO.AOPFO_HORA_INI"_s);
    const QString linhas =
        Tipo(c) == TipoBanco::Sqlite ? u", CPRAOPFO.rowid, INFOOPFO.rowid"_s : QString();
    return u"SELECT CPRAOPFO.AOPFO_OPERACAO, CPRAOPFO.AOPFO_PRIO_SCT, INFOOPFO.DATALIMITE, INFOOPFO.HORALIMITE, "_s +
           colunas + linhas + u" FROM CPRAOPSF"_s +
           (ciclosJuntos ? u" LEFT JOIN ADMAPEST ON ADMAPEST.APEST_EMPRESA = CPRAOPSF.AOPSF_EMPRESA"
                                          " AND ADMAPEST.APEST_UNIDADE = CPRAOPSF.AOPSF_UNIDADE"
                                          " AND ADMAPEST.APEST_COD_ITEM = CPRAOPSF.AOPSF_COD_ITEM"_s
                         : QString()) +
           u", CPRAOPFO, INFOOPFO WHERE CPRAOPSF.AOPSF_EMPRESA = "_s +
           SqlParametro(c, 2) + u" AND CPRAOPSF.AOPSF_UNIDADE = "_s + SqlParametro(c, 8) +
           u" AND "_s + quais + kAberta +
           u" AND CPRAOPFO.AOPFO_EMPRESA = CPRAOPSF.AOPSF_EMPRESA AND CPRAOPFO.AOPFO_UNIDADE = CPRAOPSF.AOPSF_UNIDADE"
                          " AND CPRAOPFO.AOPFO_NUM_OP = CPRAOPSF.AOPSF_NUM_OP"_s +
           (comPrimeira ? u" AND CPRAOPFO.AOPFO_OPERACAO >= "_s + SqlParametro(c, 4) : QString()) +
           u" AND CPRAOPFO.AOPFO_LOT_PRODUCAO <> 0"
                          " AND INFOOPFO.CODIGOEMP = CPRAOPFO.AOPFO_EMPRESA AND INFOOPFO.CODIGOUNIDADE = CPRAOPFO.AOPFO_UNIDADE"
                          " AND INFOOPFO.OP = CPRAOPFO.AOPFO_NUM_OP AND INFOOPFO.OPERACAO = CPRAOPFO.AOPFO_OPERACAO"
                          " AND INFOOPFO.PRIORIDADE = CPRAOPFO.AOPFO_PRIO_SCT"_s +
           SqlOrdemDeLancamento(c, u"CPRAOPSF."_s, u"CPRAOPFO."_s);
}

// The columns of the open orders the rescheduling reads once an order: number, item, start, the
// item's cycle and need date. quais as for SqlOperacoes.
QString SqlOrdens(Contexto& c, const QString& quais)
{
    return u"SELECT CPRAOPSF.AOPSF_NUM_OP, CPRAOPSF.AOPSF_COD_ITEM, CPRAOPSF.AOPSF_DATA_INI, "_s + kCicloDaOrdem +
           u", CPRAOPSF.AOPSF_DATA_NEC FROM CPRAOPSF WHERE CPRAOPSF.AOPSF_EMPRESA = "_s + SqlParametro(c, 2) +
           u" AND CPRAOPSF.AOPSF_UNIDADE = "_s + SqlParametro(c, 8) + u" AND "_s + quais + kAberta;
}

// A row whose first columns are the operation, priority and limit (date, hour), on the order's item,
// start and cycle given (read apart or from the same row): its hours and its start as held (date,
// hour) in the columns given, and the rows' rowids from the column given (none: -1).
LinhaOperacao LinhaDaOrdem(const plat::Registros& rs, const QString& item, const QString& inicio, const QVariant& ciclo,
                           int horas, int dataIni, int linhas)
{
    return {rs.texto(0),
            rs.texto(1),
            rs.texto(2).trimmed(),
            rs.texto(3).trimmed(),
            item,
            inicio,
            HorasCalculadas(rs.campo(horas)),
            ciclo,
            QString(),
            QString(),
            {rs.campo(dataIni), rs.campo(dataIni + 1)},
            {rs.campo(2), rs.campo(3)},
            {linhas < 0 ? 0 : rs.campo(linhas).toLongLong(), linhas < 0 ? 0 : rs.campo(linhas + 1).toLongLong()}};
}

// A text column that may be null, as the texts below lay it out: its mark, then its value at its
// width (CONCAT writes a CHAR column with its blanks).
QString SqlCampoMarcado(const QString& coluna)
{
    return u"CASE WHEN "_s + coluna + u" IS NULL THEN '-' ELSE '+' END, "_s + coluna;
}

// A number that may be null, as the texts below lay it out: '+' and its value, or '-', then the
// ';' that ends it. The expression is written once, so the server computes it once a row.
QString SqlNumeroMarcado(const QString& expressao)
{
    return u"COALESCE('+' || CAST("_s + expressao + u" AS TEXT), '-'), ';'"_s;
}

// The fields of an operation of open orders as SqlOperacoes reads them with the order's columns
// (its rows as O), on PostgreSQL, as one text: through the driver every field read costs about a
// microsecond, and the twelve fields of every operation were most of what a run over many orders
// spent on its side. The text holds the fields one after another, each as the driver gives it
// (CONCAT writes a CHAR column with its blanks, at its width); one that may be null behind a
// mark, '+' before its value, '-' alone for null: the order's number, operation, priority, limit
// (date, hour), the start as held (date, hour), the hours, then the order's start, need date and
// item, and the item's cycle; each number followed by a ';'.
QString SqlCamposNumTexto()
{
    QStringList campos{u"O.AOPSF_NUM_OP"_s, u"O.AOPFO_OPERACAO"_s, u"O.AOPFO_PRIO_SCT"_s};
    for (const char* coluna : {"DATALIMITE", "HORALIMITE", "AOPFO_DATA_INI", "AOPFO_HORA_INI"})
        campos << SqlCampoMarcado(u"O."_s + QLatin1String(coluna));
    campos << SqlNumeroMarcado(u"O.HORAS"_s);
    for (const char* coluna : {"AOPSF_DATA_INI", "AOPSF_DATA_NEC", "AOPSF_COD_ITEM"})
        campos << SqlCampoMarcado(u"O."_s + QLatin1String(coluna));
    campos << SqlNumeroMarcado(u"O.CICLO"_s);
    return u"CONCAT("_s + campos.join(u", "_s) + QLatin1Char(')');
}

// The text above of each operation, the rows of SqlOperacoes as O.
QString SqlOperacoesNumTexto(Contexto& c, double fator, const QString& quais)
{
    return u"SELECT "_s + SqlCamposNumTexto() + u" FROM ("_s + SqlOperacoes(c, fator, quais, false) +
           u") O"_s + SqlOrdemDeLancamento(c, u"O."_s, u"O."_s);
}

void Acrescenta(Contexto& c, Operacoes& o, const plat::Registros& rs)
{
    o.linhas.push_back(
        LinhaDaOrdem(rs, rs.texto(4), rs.texto(5).trimmed(), rs.campo(7), 6, 9, Tipo(c) == TipoBanco::Sqlite ? 12 : -1));
    o.necessidadeLida = rs.campo(11);
}

// The operations of one order (from the first operation on, when given).
Operacoes LeOperacoes(Contexto& c, double fator, const QString& op, const QString& primeiraOperacao)
{
    const bool comPrimeira = !Vazio(primeiraOperacao);
    QVector<QVariant> valores{Chave(c.gEmpresa), Chave(c.gUnidade), Chave(op)};
    if (comPrimeira)
        valores << Chave(primeiraOperacao);
    Operacoes r;
    for (auto rs = c.bd().consulta(
             SqlOperacoes(c, fator, u"CPRAOPSF.AOPSF_NUM_OP = "_s + SqlParametro(c, 10), comPrimeira), valores);
         !rs.eof(); rs.proximo())
        Acrescenta(c, r, rs);
    return r;
}

// The operations of many orders (chaves: each order's Chave), added to r by key; an order without
// operations to lay is there with none. On SQLite two statements: the orders' own columns
// (SqlOrdens) once an order, then their operations; repeated on every operation's row they were a
// third of the fields read. On PostgreSQL one, each row's fields as one text (SqlOperacoesNumTexto):
// a round trip more for each unit of a hundred orders costs more than they do. The rows come
// order by order: an order's key and entry are looked up once, when its first row comes.
void LeOperacoes(Contexto& c, double fator, const QStringList& chaves, QHash<QString, Operacoes>& r)
{
    if (chaves.isEmpty())
        return;
    QVector<QVariant> valores{Chave(c.gEmpresa), Chave(c.gUnidade)};
    for (const QString& chave : chaves)
        r.insert(chave, {});
    // The entry of the order whose number the column holds: the last one while it stays.
    QString ultimoLido;
    Operacoes* ultima = nullptr;
    const auto entrada = [&](const plat::Registros& rs, int coluna) -> Operacoes& {
        const QString lido = rs.texto(coluna);
        if (!ultima || lido != ultimoLido) {
            ultimoLido = lido;
            ultima = &r[Chave(lido)];
        }
        return *ultima;
    };
    if (Tipo(c) == TipoBanco::Postgresql) {
        // The orders as one array.
        const ListaDeValores l = SqlListaDeColunas(c, {chaves}, {10});
        valores << l.valores;
        const QString quais = u"CPRAOPSF.AOPSF_NUM_OP IN (SELECT column1 FROM ("_s + l.sql + u") L)"_s;
        OperacoesDoTexto lidas(r);
        for (auto rs = c.bd().consulta(SqlOperacoesNumTexto(c, fator, quais), valores); !rs.eof(); rs.proximo())
            lidas.acrescenta(rs.texto(0));
        return;
    }
    QStringList marcas;
    for (const QString& chave : chaves) {
        valores << chave;
        marcas << SqlParametro(c, 10);
    }
    const QString quais = u"CPRAOPSF.AOPSF_NUM_OP IN ("_s + marcas.join(u", "_s) + u")"_s;
    // Item, start and cycle of each order, as every operation of it carries them.
    struct DaOrdem {
        QString item, inicio;
        QVariant ciclo;
    };
    QHash<QString, DaOrdem> ordens;
    for (auto rs = c.bd().consulta(SqlOrdens(c, quais), valores); !rs.eof(); rs.proximo()) {
        const QString chave = Chave(rs.texto(0));
        ordens.insert(chave, {rs.texto(1), rs.texto(2).trimmed(), rs.campo(3)});
        r[chave].necessidadeLida = rs.campo(4);
    }
    const DaOrdem semOrdem;
    const DaOrdem* daOrdem = &semOrdem;
    const Operacoes* deQuem = nullptr;
    for (auto rs = c.bd().consulta(SqlOperacoes(c, fator, quais, false, false), valores); !rs.eof(); rs.proximo()) {
        Operacoes& o = entrada(rs, 5);
        if (&o != deQuem) {
            deQuem = &o;
            const auto d = ordens.constFind(Chave(ultimoLido));
            daOrdem = d != ordens.cend() ? &*d : &semOrdem;
        }
        o.linhas.push_back(LinhaDaOrdem(rs, daOrdem->item, daOrdem->inicio, daOrdem->ciclo, 4, 6, 8));
    }
}

// A start before the earliest start the first operation allows changes nothing.
bool Reprogramavel(const std::vector<LinhaOperacao>& linhas, const QString& dataIni, const QString& horaIni)
{
    return !linhas.empty() &&
           linhas.front().dataLimite + linhas.front().horaLimite <= dataIni.trimmed() + horaIni.trimmed();
}

// The order's item's cycle in production days, from the value its first operation's row read.
long long Ciclo(Contexto& c, const std::vector<LinhaOperacao>& linhas) { return CicloDoValor(c, linhas.front().ciclo); }

// The calendar one order's walk and cycle cover, read at once: from the start (or the given
// second start, when earlier) to past where the operations end with room for the days without
// production; from the order's start to past its cycle. Answers beyond are looked up one date at
// a time.
void CarregaCalendario(Contexto& c, Calendario& calendario, const std::vector<LinhaOperacao>& linhas,
                       const QDateTime& s, const QDateTime& proxima)
{
    long long minutos = 0;
    for (const LinhaOperacao& l : linhas)
        minutos += std::max(0LL, std::llround(60.0 * std::clamp(l.horas, -1e9, 1e9)) + 1);
    const long long dias = std::min(minutos / 1440 + 1, 20000LL);
    QDate de = s.date(), ate = s.date();
    if (proxima.isValid()) {
        de = std::min(de, proxima.date());
        ate = std::max(ate, proxima.date());
    }
    QString de2, ate2;
    const long long ciclo = Ciclo(c, linhas);
    const QDate inicio = LeData(linhas.front().dataIniOp);
    if (ciclo != 0 && inicio.isValid()) {
        de2 = TextoData(inicio);
        ate2 = TextoData(inicio.addDays(std::min(2 * std::max(ciclo, 0LL) + 14, 40000LL)));
    }
    calendario.carrega(TextoData(de), TextoData(ate.addDays(2 * dias + 14)), de2, ate2);
}

// Lays the operations end to end from the start s (the second one from proxima, when valid) on
// production days: each operation's new start, and its limit the start of the one before (the
// first keeps its own). Returns the order's new need date, or nothing when it stays: it moves
// only later, when the operations end after the order's cycle.
QString Lanca(Contexto& c, std::vector<LinhaOperacao>& linhas, Calendario& calendario, QDateTime s,
              const QDateTime& proxima)
{
    QString limiteData = linhas.front().dataLimite;
    QString limiteHora = linhas.front().horaLimite;
    s.setDate(LeData(calendario.foraDeDiaSemProducao(TextoData(s.date()), true)));
    bool proximaUsada = !proxima.isValid();
    for (LinhaOperacao& l : linhas) {
        l.data = TextoData(s.date());
        l.hora = TextoHora(s);
        l.dataLimite = limiteData;
        l.horaLimite = limiteHora;
        limiteData = l.data;
        limiteHora = l.hora;

        if (!proximaUsada) {
            s = proxima;
            proximaUsada = true;
        } else {
            // The next operation starts the minute after this one ends (whole minutes, rounded).
            s = s.addSecs((std::llround(60.0 * l.horas) + 1) * 60);
        }
        s.setDate(LeData(calendario.foraDeDiaSemProducao(TextoData(s.date()), true)));
    }

    const QString inicioOP = linhas.front().dataIniOp;
    const long long ciclo = Ciclo(c, linhas);
    QString fimCiclo = inicioOP;
    if (ciclo != 0) {
        const auto lido = calendario.diasDeProducaoDepois(inicioOP, ciclo);
        fimCiclo = lido ? *lido : DataFimPorPrazo(c, u"P"_s, c.gUnidade, Pad(linhas.front().item, 16), inicioOP);
    }
    const QString fimOperacoes = TextoData(s.date());
    return fimCiclo < fimOperacoes ? fimOperacoes : QString();
}

// The second start, when both its date and its hour are given.
QDateTime Proxima(const QString& proximaData, const QString& proximaHora)
{
    return !Vazio(proximaData) && !Vazio(proximaHora) ? Instante(proximaData, proximaHora) : QDateTime();
}

// An order's laid rows to what is written: a row whose start or limit changes to escrita. Given
// travadas (PostgreSQL), a row that keeps them goes there, to be locked as its write would lock
// it; not given, a row is written as Muda says. The rows are not needed afterwards: each is moved
// where it goes, copied only when it goes to two places.
void Reparte(TipoBanco tipo, const QString& op, std::vector<LinhaOperacao>& linhas, Escrita& escrita, Escrita* travadas)
{
    const auto muda = [&](const QVariant& lido, const QString& novo) {
        return travadas ? Difere(lido, novo) : Muda(tipo, lido, novo);
    };
    std::vector<LinhaOperacao> inicios, limites, iniciosTravados, limitesTravados;
    for (LinhaOperacao& l : linhas) {
        const bool inicio = muda(l.inicioLido[0], l.data) || muda(l.inicioLido[1], l.hora);
        const bool limite = muda(l.limiteLido[0], l.dataLimite) || muda(l.limiteLido[1], l.horaLimite);
        if (travadas && !inicio)
            iniciosTravados.push_back(l);
        if (travadas && !limite)
            limitesTravados.push_back(l);
        if (inicio && limite)
            inicios.push_back(l);
        if (limite)
            limites.push_back(std::move(l));
        else if (inicio)
            inicios.push_back(std::move(l));
    }
    if (!inicios.empty())
        escrita.operacoes.emplace_back(op, std::move(inicios));
    if (!limites.empty())
        escrita.limites.emplace_back(op, std::move(limites));
    if (!iniciosTravados.empty())
        travadas->operacoes.emplace_back(op, std::move(iniciosTravados));
    if (!limitesTravados.empty())
        travadas->limites.emplace_back(op, std::move(limitesTravados));
}

// Orders whose need dates one statement writes.
constexpr int kLinhasPorComando = 32;

// Runs a writing statement with its values, or adds it to the unit's statements sent together
// (juntos, on PostgreSQL).
void Envia(Contexto& c, ComandosJuntos* juntos, const QString& sql, const QList<QVariant>& valores)
{
    if (juntos)
        juntos->adiciona(sql, valores);
    else
        c.bd().comando(sql).executa(valores);
}

// Rows of GravaOperacoes: the order and the laid operation.
using LinhasAGravar = std::vector<std::pair<const QString*, const LinhaOperacao*>>;

// Writes the rows' starts (CPRAOPFO) or the limits they pass on (INFOOPFO): an UPDATE ... FROM
// rows (order, operation, priority, date, hour); on PostgreSQL one for all of them (the list as
// arrays), on SQLite one for up to kOperacoesPorComando operations and one over a temporary
// table filled with them when there are more (rows read in the transaction by their rowids);
// each shape prepared once per connection. The rows' values carry the columns' widths and, on
// SQLite, their collation, so both kinds seek each row by the table's key. Keys bind without
// their trailing blanks: the columns compare without them on both kinds. comData false: the hour
// alone (the rows keep their date). Given juntos (PostgreSQL), the statement is added to them.
void GravaLinhas(Contexto& c, const LinhasAGravar& linhas, bool limites, bool comData, ComandosJuntos* juntos = nullptr)
{
    const QString tabela = limites ? u"INFOOPFO"_s : u"CPRAOPFO"_s;
    const QStringList col = (limites ? u"CODIGOEMP|CODIGOUNIDADE|OP|OPERACAO|PRIORIDADE|DATALIMITE|HORALIMITE"_s
                                     : u"AOPFO_EMPRESA|AOPFO_UNIDADE|AOPFO_NUM_OP|AOPFO_OPERACAO|AOPFO_PRIO_SCT|"
                                                      "AOPFO_DATA_INI|AOPFO_HORA_INI"_s)
                                .split(QLatin1Char('|'));
    const QString empresa = Chave(c.gEmpresa), unidade = Chave(c.gUnidade);
    // The key of the order of the i-th row: the rows come order by order, so it is computed once
    // an order.
    const QString* deQuem = nullptr;
    QString chaveDaOrdem;
    const auto chaveDe = [&](size_t i) -> const QString& {
        if (linhas[i].first != deQuem) {
            deQuem = linhas[i].first;
            chaveDaOrdem = Chave(*deQuem);
        }
        return chaveDaOrdem;
    };
    const auto sqlDe = [&](const QString& lista) -> QString {
        return u"UPDATE "_s + tabela + u" SET "_s +
               (comData ? col[5] + u" = N.column4, "_s : QString()) + col[6] +
               u" = N.column5 FROM ("_s + lista + u") N WHERE "_s + col[0] +
               u" = "_s + SqlParametro(c, 2) + u" AND "_s + col[1] + u" = "_s +
               SqlParametro(c, 8) + u" AND "_s + tabela + QLatin1Char('.') + col[2] +
               u" = N.column1 AND "_s + tabela + QLatin1Char('.') + col[3] + u" = N.column2 AND "_s +
               tabela + QLatin1Char('.') + col[4] + u" = N.column3"_s;
    };
    if (Tipo(c) == TipoBanco::Postgresql) {
        // Through the driver a list of parameters costs far more than the same rows as one
        // array a column.
        if (linhas.empty())
            return;
        QList<QStringList> colunas(5);
        for (QStringList& coluna : colunas)
            coluna.reserve(qsizetype(linhas.size()));
        for (size_t i = 0; i < linhas.size(); ++i) {
            const LinhaOperacao* l = linhas[i].second;
            colunas[0] << chaveDe(i);
            colunas[1] << l->operacao;
            colunas[2] << l->prioridade;
            colunas[3] << (limites ? l->dataLimite : l->data);
            colunas[4] << (limites ? l->horaLimite : l->hora);
        }
        const ListaDeValores lista = SqlListaDeColunas(c, colunas, {10, 4, 2, 8, 10});
        Envia(c, juntos, sqlDe(lista.sql), lista.valores + QList<QVariant>{empresa, unidade});
        return;
    }
    // Binds the rows [ini, ini + n) from the first parameter on; returns the next one.
    const auto ligaLinhas = [&](plat::Comando& cmd, size_t ini, size_t n) {
        int p = 0;
        const auto liga = [&](const QString& valor) { cmd.liga(p++, valor); };
        for (size_t i = ini; i < ini + n; ++i) {
            const LinhaOperacao& l = *linhas[i].second;
            liga(chaveDe(i));
            liga(Chave(l.operacao));
            liga(Chave(l.prioridade));
            liga(ValorTexto(limites ? l.dataLimite : l.data));
            liga(ValorTexto(limites ? l.horaLimite : l.hora));
        }
        return p;
    };
    if (Tipo(c) == TipoBanco::Sqlite && linhas.size() > size_t(kOperacoesPorComando)) {
        // More rows than one list holds go into a table of this connection's own,
        // kOperacoesPorComando a statement, and are written with one UPDATE ... FROM it: on
        // SQLite cheaper than an UPDATE a list. Rows read in this transaction go by their rowids:
        // the same rows, each found without the look-up of its key in the table's key index
        // (every key column compared under RTRIM), and three values a row bound instead of five.
        const int qual = limites ? 1 : 0;
        const bool porLinha = c.bd().emTransacao() && std::all_of(linhas.begin(), linhas.end(), [&](const auto& l) {
                                  return l.second->linhas[qual] != 0;
                              });
        const QString temporaria =
            porLinha ? u"temp.REPROGRAMACAO_LINHAS_ID"_s : u"temp.REPROGRAMACAO_LINHAS"_s;
        c.bd().executaTemporaria(
            porLinha ? u"CREATE TEMP TABLE IF NOT EXISTS REPROGRAMACAO_LINHAS_ID (column1 INTEGER,"
                                      " column4 CHAR(8) COLLATE RTRIM, column5 CHAR(10) COLLATE RTRIM)"_s
                     : u"CREATE TEMP TABLE IF NOT EXISTS REPROGRAMACAO_LINHAS (column1 CHAR(10) COLLATE RTRIM,"
                                      " column2 CHAR(4) COLLATE RTRIM, column3 CHAR(2) COLLATE RTRIM,"
                                      " column4 CHAR(8) COLLATE RTRIM, column5 CHAR(10) COLLATE RTRIM)"_s);
        c.bd().executaTemporaria(u"DELETE FROM "_s + temporaria);
        const QString marca = porLinha ? u"(?, ?, ?)"_s : u"(?, ?, ?, ?, ?)"_s;
        for (size_t ini = 0; ini < linhas.size(); ini += kOperacoesPorComando) {
            const size_t n = std::min<size_t>(kOperacoesPorComando, linhas.size() - ini);
            QStringList marcas;
            for (size_t i = 0; i < n; ++i)
                marcas << marca;
            plat::Comando& cmd = c.bd().comando(u"INSERT INTO "_s + temporaria + u" VALUES "_s +
                                                marcas.join(u", "_s));
            if (porLinha) {
                int p = 0;
                for (size_t i = ini; i < ini + n; ++i) {
                    const LinhaOperacao& l = *linhas[i].second;
                    cmd.liga(p++, l.linhas[qual]);
                    cmd.liga(p++, ValorTexto(limites ? l.dataLimite : l.data));
                    cmd.liga(p++, ValorTexto(limites ? l.horaLimite : l.hora));
                }
            } else {
                ligaLinhas(cmd, ini, n);
            }
            cmd.executa();
        }
        if (porLinha) {
            c.bd()
                .comando(u"UPDATE "_s + tabela + u" SET "_s +
                         (comData ? col[5] + u" = N.column4, "_s : QString()) + col[6] +
                         u" = N.column5 FROM (SELECT * FROM temp.REPROGRAMACAO_LINHAS_ID) N WHERE "_s + tabela +
                         u".rowid = N.column1"_s)
                .executa();
            return;
        }
        plat::Comando& cmd = c.bd().comando(sqlDe(u"SELECT * FROM temp.REPROGRAMACAO_LINHAS"_s));
        cmd.liga(0, empresa);
        cmd.liga(1, unidade);
        cmd.executa();
        return;
    }
    for (size_t ini = 0; ini < linhas.size(); ini += kOperacoesPorComando) {
        const size_t n = std::min<size_t>(kOperacoesPorComando, linhas.size() - ini);
        plat::Comando& cmd = c.bd().comando(sqlDe(SqlListaParametros(c, int(n), {10, 4, 2, 8, 10})));
        int p = ligaLinhas(cmd, ini, n);
        cmd.liga(p++, empresa);
        cmd.liga(p++, unidade);
        cmd.executa();
    }
}

// Writes the laid operations' starts (CPRAOPFO) or the limits they pass on (INFOOPFO). On SQLite
// a start whose date stays is written by its hour alone: a statement that sets the date moves
// the row's entries in every index on the date even when the value stays (some twenty times the
// cost of the hour alone), and many of a rescheduling's operations keep their day.
void GravaOperacoes(Contexto& c, const PorOrdem& porOrdem, bool limites, ComandosJuntos* juntos)
{
    const bool separaHoras = !limites && Tipo(c) == TipoBanco::Sqlite;
    LinhasAGravar linhas, soHoras;
    for (const auto& [op, operacoes] : porOrdem)
        for (const LinhaOperacao& l : operacoes)
            (separaHoras && !Difere(l.inicioLido[0], l.data) ? soHoras : linhas).emplace_back(&op, &l);
    GravaLinhas(c, linhas, limites, true, juntos);
    GravaLinhas(c, soHoras, limites, false, juntos);
}

// Writes the orders' new need dates (CPRAOPSF), kLinhasPorComando orders per statement (added to
// juntos when given).
void GravaNecessidades(Contexto& c, const Escrita& e, ComandosJuntos* juntos)
{
    const auto& datas = e.necessidades;
    for (size_t ini = 0; ini < datas.size(); ini += kLinhasPorComando) {
        const size_t n = std::min<size_t>(kLinhasPorComando, datas.size() - ini);
        QString caso;
        QStringList quais;
        for (size_t i = 0; i < n; ++i) {
            caso += u" WHEN AOPSF_NUM_OP = "_s + SqlParametro(c, 10) + u" THEN ?"_s;
            quais << SqlParametro(c, 10);
        }
        QList<QVariant> valores;
        for (size_t i = ini; i < ini + n; ++i)
            valores << Chave(datas[i].first) << ValorTexto(datas[i].second);
        valores << Chave(c.gEmpresa) << Chave(c.gUnidade);
        for (size_t i = ini; i < ini + n; ++i)
            valores << Chave(datas[i].first);
        Envia(c, juntos,
              u"UPDATE CPRAOPSF SET AOPSF_DATA_NEC = CASE"_s + caso +
                  u" ELSE AOPSF_DATA_NEC END WHERE AOPSF_EMPRESA = "_s + SqlParametro(c, 2) +
                  u" AND AOPSF_UNIDADE = "_s + SqlParametro(c, 8) + u" AND AOPSF_NUM_OP IN ("_s +
                  quais.join(u", "_s) + u")"_s,
              valores);
    }
}

void Grava(Contexto& c, const Escrita& e, ComandosJuntos* juntos)
{
    GravaOperacoes(c, e.operacoes, false, juntos);
    GravaOperacoes(c, e.limites, true, juntos);
    GravaNecessidades(c, e, juntos);
}

// The rescheduling of one order; throws, the caller owns the transaction. Reads the order's
// operations (with the item's cycle) in one statement and, unless the run's whole calendar is
// given, the stretches of the calendar the operations and the cycle cover in another, computes
// in memory and writes each table's rows with one statement per kOperacoesPorComando operations
// (kLinhasPorComando orders), on PostgreSQL all of them sent together.
void ReprogramaOperacoesOP(Contexto& c, double fator, const QString& op, const QString& primeiraOperacao,
                           const QString& dataIni, const QString& horaIni, const QString& proximaData,
                           const QString& proximaHora, Calendario* calendarioDaCorrida = nullptr)
{
    std::vector<LinhaOperacao> linhas = LeOperacoes(c, fator, op, primeiraOperacao).linhas;
    if (!Reprogramavel(linhas, dataIni, horaIni))
        return;
    const QDateTime s = Instante(dataIni, horaIni);
    const QDateTime proxima = Proxima(proximaData, proximaHora);
    Calendario proprio(c);
    if (!calendarioDaCorrida)
        CarregaCalendario(c, proprio, linhas, s, proxima);
    Escrita e;
    const QString necessidade = Lanca(c, linhas, calendarioDaCorrida ? *calendarioDaCorrida : proprio, s, proxima);
    e.limites.emplace_back(op, linhas);
    e.operacoes.emplace_back(op, std::move(linhas));
    if (!necessidade.isEmpty())
        e.necessidades.emplace_back(op, necessidade);
    // The starts, the limits and the need date: one round trip on PostgreSQL.
    ComandosJuntos juntos(c);
    Grava(c, e, &juntos);
    juntos.executa();
}

// Many orders rescheduled unit by unit (inicia, reprograma each, conclui): the calendar read once
// for the run; the operations of a unit's orders read in one statement when it starts, except
// an order given a first operation or met twice in the unit, which is read when its turn comes
// (after what the unit laid before it is written); the unit's rows written together when it
// ends. Each order gets the rows ReprogramaOperacoes would give it.
class ReprogramacaoEmLote {
public:
    ReprogramacaoEmLote(Contexto& c, double fator, const std::vector<OrdemReprogramada>& ordens,
                        const CalendarioProducao* lido)
        : c_(c), tipo_(Tipo(c)), fator_(fator), ordens_(ordens), calendario_(c)
    {
        calendario_.naCorrida(lido);
    }

    void inicia(size_t ini, size_t fim)
    {
        lidas_.clear();
        escrita_ = Escrita();
        travadas_ = Escrita();
        // Each order's key, once.
        ini_ = ini;
        chaves_.clear();
        chaves_.reserve(qsizetype(fim - ini));
        QHash<QString, int> vezes;
        for (size_t i = ini; i < fim; ++i)
            ++vezes[chaves_.emplace_back(Chave(ordens_[i].op))];
        QStringList juntas;
        for (size_t i = ini; i < fim; ++i)
            if (Vazio(ordens_[i].primeiraOperacao) && vezes.value(chaves_[qsizetype(i - ini)]) == 1)
                juntas << chaves_[qsizetype(i - ini)];
        // On SQLite five hundred orders a statement (a parameter each); on PostgreSQL the unit's
        // orders at once, as one array.
        const qsizetype kOrdensPorLeitura = Tipo(c_) == TipoBanco::Postgresql ? juntas.size() : 500;
        for (qsizetype i = 0; i < juntas.size(); i += kOrdensPorLeitura)
            LeOperacoes(c_, fator_, juntas.mid(i, kOrdensPorLeitura), lidas_);
    }

    void reprograma(size_t i)
    {
        const OrdemReprogramada& o = ordens_[i];
        Operacoes lidas;
        const auto lida = lidas_.find(chaves_[qsizetype(i - ini_)]);
        if (lida != lidas_.end()) {
            lidas = std::move(lida.value());
            lidas_.erase(lida);
        } else {
            conclui();
            lidas = LeOperacoes(c_, fator_, o.op, o.primeiraOperacao);
        }
        std::vector<LinhaOperacao>& linhas = lidas.linhas;
        if (!Reprogramavel(linhas, o.dataIni, o.horaIni))
            return;
        const QString necessidade =
            Lanca(c_, linhas, calendario_, Instante(o.dataIni, o.horaIni), Proxima(o.proximaData, o.proximaHora));
        // Only what changed is written; on PostgreSQL what keeps its values is locked instead, so
        // that a lock another user holds on any row the order lays refuses its unit.
        const bool trava = tipo_ == TipoBanco::Postgresql;
        Reparte(tipo_, o.op, linhas, escrita_, trava ? &travadas_ : nullptr);
        if (!necessidade.isEmpty()) {
            if (Difere(lidas.necessidadeLida, necessidade))
                escrita_.necessidades.emplace_back(o.op, necessidade);
            else if (trava)
                travadas_.necessidades.emplace_back(o.op, necessidade);
        }
    }

    // Writes what the unit laid and, on PostgreSQL, locks what it left as it was: there the
    // writes and the lock go as one statement (ComandosJuntos), the lock its last part (its rows
    // are none of the ones written).
    void conclui()
    {
        const Escrita escrita = std::exchange(escrita_, Escrita());
        const Escrita travadas = std::exchange(travadas_, Escrita());
        if (tipo_ != TipoBanco::Postgresql) {
            Grava(c_, escrita);
            return;
        }
        ComandosJuntos juntos(c_);
        Grava(c_, escrita, &juntos);
        TravaLinhas(c_, travadas, &juntos);
        juntos.executa();
    }

private:
    Contexto& c_;
    TipoBanco tipo_;
    double fator_;
    const std::vector<OrdemReprogramada>& ordens_;
    Calendario calendario_;
    QHash<QString, Operacoes> lidas_;
    Escrita escrita_;
    Escrita travadas_; // on PostgreSQL, the rows laid that keep their values
    size_t ini_ = 0;      // the unit's first order
    QStringList chaves_;  // the unit's orders' keys, in turn
};

// Locks on PostgreSQL, in one statement, the rows a pass would write were each of them written
// (the operations' starts, their limits and the orders' need dates), as an UPDATE of them would
// lock them: a row another transaction holds makes it wait as long as the connection waits for a
// lock and then fail as the write would (3158), so the pass writes only the rows that change and
// is still refused by a lock on one that keeps its values. Held until the transaction ends. Each
// row is sought by its key from the list (a lateral subquery): joined to the list, the planner
// read the whole table for a unit's few thousand rows. Given juntos, the statement (a read, which
// runs as the main part of the statement sent together) is added to them, last.
void TravaLinhas(Contexto& c, const Escrita& e, ComandosJuntos* juntos)
{
    QStringList partes;
    QVector<QVariant> valores;
    // The rows of the table whose key columns (company, unit, then the list's columns) match a
    // row of the list (given by its columns).
    const auto parte = [&](const QList<QStringList>& chaves, const QList<int>& larguras, const QString& tabela,
                           const QString& colunas) {
        if (chaves.first().isEmpty())
            return;
        const QStringList col = colunas.split(QLatin1Char('|'));
        const ListaDeValores lista = SqlListaDeColunas(c, chaves, larguras);
        valores << lista.valores << Chave(c.gEmpresa) << Chave(c.gUnidade);
        QString sql = u"SELECT 1 FROM ("_s + lista.sql + u") N, LATERAL (SELECT 1 FROM "_s + tabela +
                      u" WHERE "_s + col[0] + u" = "_s + SqlParametro(c, 2) + u" AND "_s +
                      col[1] + u" = "_s + SqlParametro(c, 8);
        for (qsizetype i = 2; i < col.size(); ++i)
            sql += u" AND "_s + tabela + QLatin1Char('.') + col[i] + u" = N.column"_s +
                   QString::number(i - 1);
        partes << sql + u" FOR NO KEY UPDATE) T"_s;
    };
    const auto operacoes = [&](const PorOrdem& porOrdem, const QString& tabela, const QString& colunas) {
        QList<QStringList> chaves(3);
        for (const auto& [op, linhas] : porOrdem) {
            const QString chave = Chave(op);
            for (const LinhaOperacao& l : linhas) {
                chaves[0] << chave;
                chaves[1] << l.operacao;
                chaves[2] << l.prioridade;
            }
        }
        parte(chaves, {10, 4, 2}, tabela, colunas);
    };
    operacoes(e.limites, u"INFOOPFO"_s, u"CODIGOEMP|CODIGOUNIDADE|OP|OPERACAO|PRIORIDADE"_s);
    operacoes(e.operacoes, u"CPRAOPFO"_s,
              u"AOPFO_EMPRESA|AOPFO_UNIDADE|AOPFO_NUM_OP|AOPFO_OPERACAO|AOPFO_PRIO_SCT"_s);
    QList<QStringList> ordens(1);
    for (const auto& [op, data] : e.necessidades)
        ordens[0] << Chave(op);
    parte(ordens, {10}, u"CPRAOPSF"_s, u"AOPSF_EMPRESA|AOPSF_UNIDADE|AOPSF_NUM_OP"_s);
    if (partes.isEmpty())
        return;
    // The rows counted, not carried back.
    QStringList contagens;
    for (const QString& p : partes)
        contagens << u"(SELECT COUNT(*) FROM ("_s + p + u") T)"_s;
    const QString sql = u"SELECT "_s + contagens.join(u" + "_s);
    if (juntos)
        juntos->adiciona(sql, valores);
    else
        (void)c.bd().consulta(sql, valores);
}

// Locks on PostgreSQL, as TravaLinhas does, the rows of the laid orders (lancadas: their keys)
// that a pass completing limit rows writes or keeps: every operation of a production lot
// (CPRAOPFO) and its limit row (INFOOPFO), the rows the rescheduling lays. Sought by the order's
// key, a range of each table's key, instead of one look-up per row: a unit's few thousand
// operations are a thousand orders. The operations locked first give the limit rows to lock,
// joined by hash to the orders' limit rows: looked up again one operation at a time, the limit
// rows cost half the statement. The rows among them the pass writes are locked a little earlier
// than their writes would lock them, in the same transaction.
void TravaOrdensLancadas(Contexto& c, const QStringList& lancadas)
{
    if (lancadas.isEmpty())
        return;
    const ListaDeValores l = SqlListaDeColunas(c, {lancadas}, {10});
    const QString daLista = u" IN (SELECT column1 FROM ("_s + l.sql + u") L)"_s;
    QVector<QVariant> valores;
    for (int i = 0; i < 2; ++i)
        valores << Chave(c.gEmpresa) << Chave(c.gUnidade) << l.valores;
    // The rows counted, not carried back.
    (void)c.bd().consulta(
        u"WITH LOTES AS (SELECT AOPFO_NUM_OP, AOPFO_OPERACAO, AOPFO_PRIO_SCT FROM CPRAOPFO"
                       " WHERE AOPFO_EMPRESA = "_s +
            SqlParametro(c, 2) + u" AND AOPFO_UNIDADE = "_s + SqlParametro(c, 8) +
            u" AND AOPFO_NUM_OP"_s + daLista +
            u" AND AOPFO_LOT_PRODUCAO <> 0 FOR NO KEY UPDATE) SELECT (SELECT COUNT(*) FROM LOTES)"
                           " + (SELECT COUNT(*) FROM (SELECT 1 FROM INFOOPFO WHERE CODIGOEMP = "_s +
            SqlParametro(c, 2) + u" AND CODIGOUNIDADE = "_s + SqlParametro(c, 8) + u" AND OP"_s +
            daLista +
            u" AND (OP, OPERACAO, PRIORIDADE) IN (SELECT AOPFO_NUM_OP, AOPFO_OPERACAO, AOPFO_PRIO_SCT FROM LOTES)"
                           " FOR NO KEY UPDATE) T)"_s,
        valores);
}

// Shows what a failure means to the user and sorts it.
Reprogramacao Trata(Contexto& c, const plat::Erro& e)
{
    if (e.numero() == plat::ErroSemRegistroAtual)
        return Reprogramacao::Ok;
    if (e.numero() == plat::ErroRegistroBloqueado) {
        c.falhas.registraAviso(kMsgRegistroBloqueado);
        return Reprogramacao::Recusada;
    }
    if (ErroExclusaoRecusada(e)) {
        c.falhas.registraAviso(kMsgNaoPodeExcluir);
        return Reprogramacao::Recusada;
    }
    c.falhas.registraErro(e, QString());
    return Reprogramacao::Falha;
}

// What a run does when a unit of work starts (its items [ini, fim)) and before it is committed.
struct Unidade {
    std::function<void(size_t ini, size_t fim)> inicia;
    std::function<void()> conclui;
};

// Runs passo(i) for every i below n in units of work of up to OrdensPorUnidade items, each
// unit one transaction. A failure undoes its unit, whose items then run again one transaction
// each (a unit of one), so that every item ends as it would alone: a refused one is left as it
// was and the others go on; after any other failure the items after it are not run. Inside the
// caller's transaction every item joins it and any failure goes to the caller. From three units
// on, the units commit on PostgreSQL without waiting for the disk, which is waited for once when
// the run ends (plat::ConfirmacoesEmSequencia): the same units, each seen by other sessions as it
// commits. A failure of that last wait is the run's (Falha): its last units may be lost.
Reprogramacao EmUnidades(Contexto& c, size_t n, const std::function<void(size_t)>& passo, const Unidade& u = {})
{
    const auto roda = [&](size_t ini, size_t fim) {
        if (u.inicia)
            u.inicia(ini, fim);
        for (size_t i = ini; i < fim; ++i)
            passo(i);
        if (u.conclui)
            u.conclui();
    };
    const size_t porUnidade = size_t(OrdensPorUnidade(c));
    if (c.bd().emTransacao()) {
        for (size_t ini = 0; ini < n; ini += porUnidade)
            roda(ini, std::min(n, ini + porUnidade));
        return Reprogramacao::Ok;
    }
    std::optional<plat::ConfirmacoesEmSequencia> emSequencia;
    if (n > 2 * porUnidade)
        emSequencia.emplace(c.bd());
    Reprogramacao resultado = Reprogramacao::Ok;
    for (size_t ini = 0; ini < n; ini += porUnidade) {
        const size_t fim = std::min(n, ini + porUnidade);
        try {
            plat::Transacao t(c.bd());
            roda(ini, fim);
            t.confirma();
            continue;
        } catch (const plat::Erro&) {
            // The unit was undone: its items again one by one, each with its own outcome.
        }
        for (size_t i = ini; i < fim; ++i) {
            try {
                plat::Transacao t(c.bd());
                roda(i, i + 1);
                t.confirma();
            } catch (const plat::Erro& e) {
                const Reprogramacao r = Trata(c, e);
                if (r == Reprogramacao::Falha)
                    return r;
                if (r == Reprogramacao::Recusada)
                    resultado = r;
            }
        }
    }
    if (emSequencia) {
        try {
            emSequencia->conclui(kMsgOrdensNaoConfirmadas);
        } catch (const plat::Erro& e) {
            c.falhas.registraErro(e, plat::ContextoDoErro(e));
            return Reprogramacao::Falha;
        }
    }
    return resultado;
}

// The columns of the orders a shift moves: number, start date and hour, then the item's
// manufacturing cycle (the column SqlCicloDoItem writes).
std::vector<OrdemDerivada> LeOrdens(Contexto& c, plat::Registros rs)
{
    std::vector<OrdemDerivada> r;
    for (; !rs.eof(); rs.proximo())
        r.push_back({rs.texto(0), rs.texto(1).trimmed(), rs.texto(2).trimmed(), CicloDoValor(c, rs.campo(3))});
    return r;
}

// The order's item's manufacturing cycle in its company and unit (null without a row), as a
// column of a statement on CPRAOPSF.
const QString kSqlCicloDoItem = u"(SELECT APEST_CICLO_FAB FROM ADMAPEST WHERE APEST_EMPRESA = AOPSF_EMPRESA AND APEST_UNIDADE = AOPSF_UNIDADE"
    " AND APEST_COD_ITEM = AOPSF_COD_ITEM)"_s;

// Moves each order by the days (back off a day without production), gives it the need date its
// item's cycle gives from there and, with the cascade, lays its operations; the orders with their
// operations in units of work (EmUnidades). A refused order is left as it was and the others go
// on. The calendar and the factor are the run's when given, otherwise read here once.
Reprogramacao DeslocaOrdens(Contexto& c, const std::vector<OrdemDerivada>& ordens, int dias, const QString& cascata,
                            const Corrida* corrida)
{
    if (ordens.empty())
        return Reprogramacao::Ok;
    const bool emCascata = cascata == QLatin1String("S");
    const double fator = !emCascata ? 1.0 : corrida ? corrida->fator : FatorPlanejamento(c);
    std::optional<CalendarioProducao> proprio;
    if (!corrida)
        proprio.emplace(c);
    const CalendarioProducao& lido = corrida ? corrida->calendario : *proprio;
    Calendario calendario(c);
    calendario.naCorrida(&lido);
    return EmUnidades(c, ordens.size(), [&](size_t i) {
        const OrdemDerivada& o = ordens[i];
        const QDate inicio = LeData(o.dataIni);
        if (!inicio.isValid())
            return; // an order without a start date has nothing to move
        const QString nova = calendario.foraDeDiaSemProducao(TextoData(inicio.addDays(dias)), false);
        const QString necessidade = lido.fimPorCiclo(o.ciclo, nova);
        c.bd()
            .comando(u"UPDATE CPRAOPSF SET AOPSF_DATA_INI = ?, AOPSF_DATA_NEC = ? WHERE AOPSF_EMPRESA = "_s +
                     SqlParametro(c, 2) + u" AND AOPSF_UNIDADE = "_s + SqlParametro(c, 8) +
                     u" AND AOPSF_NUM_OP = "_s + SqlParametro(c, 10))
            .executa({ValorTexto(nova), ValorTexto(necessidade), Chave(c.gEmpresa), Chave(c.gUnidade), Chave(o.op)});
        if (emCascata)
            ReprogramaOperacoesOP(c, fator, o.op, QString(), nova, o.horaIni, QString(), QString(), &calendario);
    });
}

} // namespace reprogramacao

using namespace reprogramacao;

int OrdensPorUnidade(Contexto& c) { return Tipo(c) == TipoBanco::Sqlite ? 10000 : 300; }

Reprogramacao ReprogramaOperacoes(Contexto& c, const QString& op, const QString& primeiraOperacao,
                                  const QString& dataIni, const QString& horaIni, const QString& proximaData,
                                  const QString& proximaHora)
{
    double fator = 1;
    try {
        fator = FatorPlanejamento(c);
    } catch (const plat::Erro& e) {
        return Trata(c, e);
    }
    return ReprogramaOperacoes(c, fator, op, primeiraOperacao, dataIni, horaIni, proximaData, proximaHora);
}

Reprogramacao ReprogramaOperacoes(Contexto& c, double fator, const QString& op, const QString& primeiraOperacao,
                                  const QString& dataIni, const QString& horaIni, const QString& proximaData,
                                  const QString& proximaHora)
{
    try {
        plat::Transacao t(c.bd());
        ReprogramaOperacoesOP(c, fator, op, primeiraOperacao, dataIni, horaIni, proximaData, proximaHora);
        t.confirma();
        return Reprogramacao::Ok;
    } catch (const plat::Erro& e) {
        return Trata(c, e);
    }
}

Reprogramacao ReprogramaOperacoes(Contexto& c, const Corrida& corrida, const QString& op, const QString& primeiraOperacao,
                                  const QString& dataIni, const QString& horaIni, const QString& proximaData,
                                  const QString& proximaHora)
{
    try {
        plat::Transacao t(c.bd());
        Calendario calendario(c);
        calendario.naCorrida(&corrida.calendario);
        ReprogramaOperacoesOP(c, corrida.fator, op, primeiraOperacao, dataIni, horaIni, proximaData, proximaHora,
                              &calendario);
        t.confirma();
        return Reprogramacao::Ok;
    } catch (const plat::Erro& e) {
        return Trata(c, e);
    }
}

// The rescheduling of many orders on the run's calendar, or on one it reads itself.
static Reprogramacao ReprogramaNoCalendario(Contexto& c, const std::vector<OrdemReprogramada>& ordens,
                                            const CalendarioProducao* calendario)
{
    try {
        if (ordens.empty())
            return Reprogramacao::Ok;
        // On PostgreSQL each unit's read and writes (rows bound as arrays, key look-ups) run on
        // plans made once for the run: planned again for every unit's values they cost some 3 ms
        // a unit, 0.4 s over the scale-100 plant.
        const PlanosFixos planos(c);
        ReprogramacaoEmLote lote(c, FatorPlanejamento(c), ordens, calendario);
        return EmUnidades(c, ordens.size(), [&](size_t i) { lote.reprograma(i); },
                          {[&](size_t ini, size_t fim) { lote.inicia(ini, fim); }, [&] { lote.conclui(); }});
    } catch (const plat::Erro& e) {
        if (c.bd().emTransacao())
            throw;
        return Trata(c, e);
    }
}

Reprogramacao ReprogramaOrdens(Contexto& c, const std::vector<OrdemReprogramada>& ordens)
{
    return ReprogramaNoCalendario(c, ordens, nullptr);
}

Reprogramacao ReprogramaOrdens(Contexto& c, const std::vector<OrdemReprogramada>& ordens,
                               const CalendarioProducao& calendario)
{
    return ReprogramaNoCalendario(c, ordens, &calendario);
}

QString LancaOrdemNova(Contexto& c, const Corrida& corrida, const QString& item, const QString& inicio, const QVariant& ciclo,
                       std::vector<OperacaoNova>& operacoes)
{
    // As written: every operation starts at the order's start, its limit row from that start.
    const QString hora = u"0001000000"_s;
    OperacaoNova* primeira = nullptr;
    for (OperacaoNova& x : operacoes) {
        x.data = x.dataLimite = inicio;
        x.hora = x.horaLimite = hora;
        if (!primeira || x.operacao + x.prioridade < primeira->operacao + primeira->prioridade)
            primeira = &x;
    }
    // The first operation may start at any time.
    if (primeira) {
        primeira->dataLimite = u"00000000"_s;
        primeira->horaLimite = u"0000000000"_s;
    }
    // The production lots laid end to end from the order's start, as the rescheduling reads
    // them back (the order's columns: its item, start and cycle).
    std::vector<LinhaOperacao> linhas;
    std::vector<OperacaoNova*> lotes;
    for (OperacaoNova& x : operacoes)
        if (x.lote) {
            LinhaOperacao l;
            l.operacao = x.operacao;
            l.prioridade = x.prioridade;
            l.dataLimite = x.dataLimite;
            l.horaLimite = x.horaLimite;
            l.item = item;
            l.dataIniOp = inicio.trimmed();
            l.horas = x.horas;
            l.ciclo = ciclo;
            linhas.push_back(std::move(l));
            lotes.push_back(&x);
        }
    if (!Reprogramavel(linhas, inicio, hora))
        return QString();
    Calendario calendario(c);
    calendario.naCorrida(&corrida.calendario);
    const QString necessidade = Lanca(c, linhas, calendario, Instante(inicio, hora), QDateTime());
    for (size_t i = 0; i < lotes.size(); ++i) {
        lotes[i]->data = linhas[i].data;
        lotes[i]->hora = linhas[i].hora;
        lotes[i]->dataLimite = linhas[i].dataLimite;
        lotes[i]->horaLimite = linhas[i].horaLimite;
    }
    return necessidade;
}

} // namespace qor::ModEspMPS
