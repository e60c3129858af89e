// Rescheduling of production orders and their operations.

#include "common/planejamento/CalendarioProducao.h"
#include "common/planejamento/ModEspMPS.h"
#include "common/planejamento/ModEspMPS_Interno.h"
#include "common/base/Dialeto.h"
#include "common/base/Numeros.h"
#include "common/base/TextoOps.h"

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

namespace {

const QString kAberta = u" AND AOPSF_DATA_TER = '00000000' AND AOPSF_DATA_ENC = '00000000'"
                                       " AND AOPSF_DATA_EFET = '00000000'"_s;

plat::Erro ErroTipo(const QString& texto)
{
    return plat::Erro(13, u"Tipo incompatível: "_s + texto, u"ModEspMPS"_s);
}

QString Chave(const QString& codigo) { return ChaveLigada(codigo); }

// A date moved off a day the calendar marks without production: forwards to the first later
// production day, or backwards to the latest earlier one. Dates the calendar does not hold, and
// moves that find no production day, keep the date.
// Stretches of the calendar read beforehand (carrega) answer without a statement while the
// answer lies inside them; anything else is looked up one date at a time. A run over many orders
// answers from its calendar (naCorrida), which reads the stretches its dates need.
class Calendario {
public:
    explicit Calendario(Contexto& c) : c_(c) {}
    Calendario(const Calendario&) = delete;
    Calendario& operator=(const Calendario&) = delete;

    // The run's calendar (held: it outlives this one), or one of its own.
    void naCorrida(const CalendarioProducao* lido = nullptr)
    {
        if (!lido)
            lido = &proprio_.emplace(c_);
        corrida_ = lido;
    }

    // Reads the calendar rows of up to two stretches of dates (ini <= fim; an empty second
    // stretch is skipped) in one statement.
    void carrega(const QString& ini1, const QString& fim1, const QString& ini2, const QString& fim2)
    {
        const QString faixa = u"(ACALE_DATA >= "_s + SqlParametro(c_, 8) + u" AND ACALE_DATA <= "_s +
                              SqlParametro(c_, 8) + u")"_s;
        const bool duas = !ini2.isEmpty();
        QVector<QVariant> valores{ini1, fim1};
        if (duas)
            valores << ini2 << fim2;
        for (auto rs = c_.bd().consulta(
                 u"SELECT ACALE_DATA, ACALE_SEQ_PROD, CASE WHEN ACALE_SEQ_PROD <> '000' THEN 1 ELSE 0 END"
                                " FROM CPRACALE WHERE "_s +
                     faixa + (duas ? u" OR "_s + faixa : QString()),
                 valores);
             !rs.eof(); rs.proximo())
            dias_[rs.texto(0).trimmed()] = {rs.texto(1).trimmed() != QLatin1String("000"), rs.campo(2).toInt() == 1};
        faixas_.push_back({ini1, fim1});
        if (duas)
            faixas_.push_back({ini2, fim2});
    }

    QString foraDeDiaSemProducao(const QString& data, bool paraFrente)
    {
        // Consecutive operations mostly start on the same day: the last answer serves again.
        if (data == ultimaData_ && paraFrente == ultimoSentido_)
            return ultimoResultado_;
        QString r = data;
        if (corrida_ && data.size() == 8) {
            r = corrida_->foraDeDiaSemProducao(data, paraFrente);
        } else if (const auto lida = doQueFoiLido(data, paraFrente)) {
            r = *lida;
        } else if (TipoDia(c_, u"ACALE_SEQ_PROD"_s, data) == 0) {
            auto rs = c_.bd().consulta(
                (paraFrente ? u"SELECT MIN(ACALE_DATA) FROM CPRACALE WHERE ACALE_DATA > "_s
                            : u"SELECT MAX(ACALE_DATA) FROM CPRACALE WHERE ACALE_DATA < "_s) +
                    SqlParametro(c_, 8) + u" AND ACALE_SEQ_PROD <> '000'"_s,
                {Chave(data)});
            if (!rs.eof() && !rs.campo(0).isNull())
                r = rs.texto(0).trimmed();
        }
        ultimaData_ = data;
        ultimoSentido_ = paraFrente;
        ultimoResultado_ = r;
        return r;
    }

    // The production day n steps after the first production day at or after the date (n below
    // zero: that first day), when the stretches read hold it, as DataFimPorPrazo walks the
    // production calendar.
    std::optional<QString> diasDeProducaoDepois(const QString& data, long long n) const
    {
        if (corrida_)
            return data.size() == 8 ? corrida_->diaDeProducaoDepois(data, n) : std::nullopt;
        const auto f = faixa(data);
        if (!f)
            return std::nullopt;
        n = std::max(n, 0LL);
        long long i = 0;
        for (auto it = dias_.lower_bound(data); it != dias_.end() && it->first <= f->second; ++it)
            if (it->second.producaoSql && i++ == n)
                return it->first;
        return std::nullopt;
    }

private:
    using Dia = CalendarioProducao::Dia;

    std::optional<std::pair<QString, QString>> faixa(const QString& data) const
    {
        for (const auto& f : faixas_)
            if (data.size() == 8 && f.first <= data && data <= f.second)
                return f;
        return std::nullopt;
    }

    // The answer from the stretches read, when they hold it.
    std::optional<QString> doQueFoiLido(const QString& data, bool paraFrente) const
    {
        const auto f = faixa(data);
        if (!f)
            return std::nullopt;
        const auto dia = dias_.find(data);
        if (dia == dias_.end() || dia->second.producao)
            return data; // not in the calendar, or a production day
        if (paraFrente) {
            for (auto it = std::next(dia); it != dias_.end() && it->first <= f->second; ++it)
                if (it->second.producaoSql)
                    return it->first;
        } else {
            for (auto it = dia; it != dias_.begin() && std::prev(it)->first >= f->first;) {
                --it;
                if (it->second.producaoSql)
                    return it->first;
            }
        }
        return std::nullopt; // past the stretch: looked up
    }

    Contexto& c_;
    std::map<QString, Dia> dias_; // the stretches read
    std::vector<std::pair<QString, QString>> faixas_;
    std::optional<CalendarioProducao> proprio_;
    const CalendarioProducao* corrida_ = nullptr; // the run's calendar, when it answers
    QString ultimaData_;
    bool ultimoSentido_ = true;
    QString ultimoResultado_;
};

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

struct LinhaOperacao {
    QString operacao, prioridade, dataLimite, horaLimite, item, dataIniOp;
    double horas = 0;
    QVariant ciclo; // the item's manufacturing cycle (null without a row)
    QString data, hora; // the new start
    QVariant inicioLido[2], limiteLido[2]; // the start and the limit (date, hour) as held
    // On SQLite the rowids of the operation's row and of its limit row, as read in the transaction
    // that writes them (0: not read).
    qint64 linhas[2] = {0, 0};
};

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
QString SqlOperacoes(Contexto& c, double fator, const QString& quais, bool comPrimeira, bool comOrdem = true,
                     bool poucas = false)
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
                           int horas, int dataIni, int linhas = -1)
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

// The fields of a text SqlOperacoesNumTexto lays out, read from the front.
class CamposDoTexto {
public:
    explicit CamposDoTexto(QString t) : t_(std::move(t)) {}

    // The next n characters; a pair of surrogates is one, as the server counts them.
    QString texto(qsizetype n)
    {
        const qsizetype ini = i_;
        for (; n > 0 && i_ < t_.size(); --n)
            i_ += t_.at(i_).isHighSurrogate() && i_ + 1 < t_.size() && t_.at(i_ + 1).isLowSurrogate() ? 2 : 1;
        return t_.mid(ini, i_ - ini);
    }

    // A field that may be null: its mark, then its n characters.
    QVariant talvez(qsizetype n) { return marcado() ? QVariant(texto(n)) : QVariant(); }

    // A number up to its ';', typed as the driver types a number column: whole, else real
    // (both parsers round as the driver's does; a number's text is a few ASCII characters, read
    // here without the locale machinery that took a microsecond and a half a number).
    QVariant numero()
    {
        const bool valor = marcado();
        const qsizetype fim = t_.indexOf(QLatin1Char(';'), i_);
        const QStringView lido = QStringView(t_).mid(i_, (fim < 0 ? t_.size() : fim) - i_);
        i_ = fim < 0 ? t_.size() : fim + 1;
        if (!valor)
            return QVariant();
        char texto[64];
        if (lido.size() < qsizetype(sizeof texto)) {
            qsizetype n = 0;
            for (const QChar ch : lido)
                texto[n++] = ch.unicode() < 128 ? char(ch.unicode()) : '?';
            long long inteiro = 0;
            if (const auto r = std::from_chars(texto, texto + n, inteiro); r.ec == std::errc() && r.ptr == texto + n)
                return qlonglong(inteiro);
            double real = 0;
            if (const auto r = std::from_chars(texto, texto + n, real); r.ec == std::errc() && r.ptr == texto + n)
                return real;
        }
        return lido.toString();
    }

private:
    bool marcado() { return i_ < t_.size() && t_.at(i_++) == QLatin1Char('+'); }

    QString t_;
    qsizetype i_ = 0;
};

// The operations of one order as SqlOperacoes reads them, with the order's need date as held.
struct Operacoes {
    std::vector<LinhaOperacao> linhas;
    QVariant necessidadeLida;
};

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

// The operations of orders read as texts of SqlOperacoesNumTexto, one after another, each added
// to its order's entry in r by key. The rows come order by order: an order's key and entry are
// looked up once, when its first row comes, and its own fields are taken from that row (the ones
// after it share them).
class OperacoesDoTexto {
public:
    explicit OperacoesDoTexto(QHash<QString, Operacoes>& r) : r_(r) {}

    void acrescenta(const QString& texto)
    {
        CamposDoTexto f(texto);
        const QString op = f.texto(10);
        if (!ultima_ || op != ultimoLido_) {
            ultimoLido_ = op;
            ultima_ = &r_[Chave(op)];
        }
        LinhaOperacao l;
        l.operacao = f.texto(4);
        l.prioridade = f.texto(2);
        l.limiteLido[0] = f.talvez(8);
        l.limiteLido[1] = f.talvez(10);
        l.dataLimite = l.limiteLido[0].toString().trimmed();
        l.horaLimite = l.limiteLido[1].toString().trimmed();
        l.inicioLido[0] = f.talvez(8);
        l.inicioLido[1] = f.talvez(10);
        l.horas = HorasCalculadas(f.numero());
        if (!ultima_->linhas.empty()) {
            const LinhaOperacao& primeira = ultima_->linhas.front();
            l.dataIniOp = primeira.dataIniOp;
            l.item = primeira.item;
            l.ciclo = primeira.ciclo;
        } else {
            l.dataIniOp = f.talvez(8).toString().trimmed();
            ultima_->necessidadeLida = f.talvez(8);
            l.item = f.talvez(16).toString();
            l.ciclo = f.numero();
        }
        ultima_->linhas.push_back(std::move(l));
    }

private:
    QHash<QString, Operacoes>& r_;
    QString ultimoLido_;
    Operacoes* ultima_ = nullptr; // the entry of the order ultimoLido_ (valid until another key is added)
};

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

// Operations of orders, by order.
using PorOrdem = std::vector<std::pair<QString, std::vector<LinhaOperacao>>>;

// Rows to write: the laid operations' starts and limits, and the orders' new need dates.
struct Escrita {
    PorOrdem operacoes, limites;
    std::vector<std::pair<QString, QString>> necessidades; // order, date

    bool vazia() const { return operacoes.empty() && limites.empty() && necessidades.empty(); }
};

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

// Operations written per statement.
constexpr int kOperacoesPorComando = 200;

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
void GravaOperacoes(Contexto& c, const PorOrdem& porOrdem, bool limites, ComandosJuntos* juntos = nullptr)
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
void GravaNecessidades(Contexto& c, const Escrita& e, ComandosJuntos* juntos = nullptr)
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

void Grava(Contexto& c, const Escrita& e, ComandosJuntos* juntos = nullptr)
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

void TravaLinhas(Contexto& c, const Escrita& e, ComandosJuntos* juntos = nullptr);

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

// ---- Limit rows completed with the rescheduling ------------------------------------------------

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
// caller's transaction every item joins it and any failure goes to the caller.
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
    return resultado;
}

struct OrdemDerivada {
    QString op, dataIni, horaIni;
    long long ciclo = 0; // the item's, as CicloDoValor gives it
};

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

} // namespace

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
