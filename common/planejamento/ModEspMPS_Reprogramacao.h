#pragma once
// What the files of the rescheduling share (ModEspMPS_Reprograma.cpp, ModEspMPS_ReprogramaLimites.cpp,
// ModEspMPS_ReprogramaDependentes.cpp): the calendar the operations are laid on, an operation
// as read and laid, the reads of the operations, the laying, and the writes and locks of what
// was laid. Not for other modules.

#include "common/planejamento/CalendarioProducao.h"
#include "common/planejamento/ModEspMPS.h"
#include "common/planejamento/ModEspMPS_Interno.h"
#include "common/base/Dialeto.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <charconv>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace qor::ModEspMPS::reprogramacao {

using namespace Qt::Literals::StringLiterals;
using namespace interno;

// An open order of CPRAOPSF (no end, closing or effective date), as a condition after others.
extern const QString kAberta;
// The order's item's manufacturing cycle in its company and unit (null without a row), as a
// column of a statement on CPRAOPSF.
extern const QString kSqlCicloDoItem;

inline QString Chave(const QString& codigo) { return ChaveLigada(codigo); }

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

// A start on the wall clock ("YYYYMMDD", "HHmm..."); a text that is no date or hour throws.
QDateTime Instante(const QString& data, const QString& hora);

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

// Whether a value laid differs from the one held; whether it is written (Muda).
bool Difere(const QVariant& lido, const QString& novo);
bool Muda(TipoBanco tipo, const QVariant& lido, const QString& novo);

// ---- Reads of the operations ----

QString SqlHorasDasOperacoes(Contexto& c, double fator);
QString SqlOrdemDeLancamento(Contexto& c, const QString& ordem, const QString& operacoes);
QString SqlOperacoes(Contexto& c, double fator, const QString& quais, bool comPrimeira, bool comOrdem = true,
                     bool poucas = false);
LinhaOperacao LinhaDaOrdem(const plat::Registros& rs, const QString& item, const QString& inicio, const QVariant& ciclo,
                           int horas, int dataIni, int linhas = -1);
QString SqlCampoMarcado(const QString& coluna);
QString SqlNumeroMarcado(const QString& expressao);
QString SqlCamposNumTexto();
QString SqlOperacoesNumTexto(Contexto& c, double fator, const QString& quais);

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

Operacoes LeOperacoes(Contexto& c, double fator, const QString& op, const QString& primeiraOperacao);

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

void LeOperacoes(Contexto& c, double fator, const QStringList& chaves, QHash<QString, Operacoes>& r);

// ---- Laying on the calendar ----

bool Reprogramavel(const std::vector<LinhaOperacao>& linhas, const QString& dataIni, const QString& horaIni);
QString Lanca(Contexto& c, std::vector<LinhaOperacao>& linhas, Calendario& calendario, QDateTime s,
              const QDateTime& proxima);
QDateTime Proxima(const QString& proximaData, const QString& proximaHora);

// ---- Writes and locks of what was laid ----

// Operations of orders, by order.
using PorOrdem = std::vector<std::pair<QString, std::vector<LinhaOperacao>>>;

// Rows to write: the laid operations' starts and limits, and the orders' new need dates.
struct Escrita {
    PorOrdem operacoes, limites;
    std::vector<std::pair<QString, QString>> necessidades; // order, date

    bool vazia() const { return operacoes.empty() && limites.empty() && necessidades.empty(); }
};

void Reparte(TipoBanco tipo, const QString& op, std::vector<LinhaOperacao>& linhas, Escrita& escrita, Escrita* travadas);
// Operations written per statement.
inline constexpr int kOperacoesPorComando = 200;

void Envia(Contexto& c, ComandosJuntos* juntos, const QString& sql, const QList<QVariant>& valores);
void GravaOperacoes(Contexto& c, const PorOrdem& porOrdem, bool limites, ComandosJuntos* juntos = nullptr);
void GravaNecessidades(Contexto& c, const Escrita& e, ComandosJuntos* juntos = nullptr);
void Grava(Contexto& c, const Escrita& e, ComandosJuntos* juntos = nullptr);
void TravaLinhas(Contexto& c, const Escrita& e, ComandosJuntos* juntos = nullptr);
void TravaOrdensLancadas(Contexto& c, const QStringList& lancadas);

// ---- Units of work and orders shifted by days ----

Reprogramacao Trata(Contexto& c, const plat::Erro& e);

struct OrdemDerivada {
    QString op, dataIni, horaIni;
    long long ciclo = 0; // the item's, as CicloDoValor gives it
};

std::vector<OrdemDerivada> LeOrdens(Contexto& c, plat::Registros rs);
Reprogramacao DeslocaOrdens(Contexto& c, const std::vector<OrdemDerivada>& ordens, int dias, const QString& cascata,
                            const Corrida* corrida);

} // namespace qor::ModEspMPS::reprogramacao
