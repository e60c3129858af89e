// Rescheduling of production orders and their operations.

#include "common/planejamento/ModEspMPS.h"
#include "common/planejamento/ModEspMPS_Interno.h"
#include "common/base/Dialeto.h"
#include "common/base/Numeros.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace qor::ModEspMPS {

using namespace interno;

namespace {

const QString kAberta = QStringLiteral(" AND AOPSF_DATA_TER = '00000000' AND AOPSF_DATA_ENC = '00000000'"
                                       " AND AOPSF_DATA_EFET = '00000000'");

plat::Erro ErroTipo(const QString& texto)
{
    return plat::Erro(13, QStringLiteral("Tipo incompatível: ") + texto, QStringLiteral("ModEspMPS"));
}

QString Chave(const QString& codigo) { return ChaveLigada(codigo); }

// A date moved off a day the calendar marks without production: forwards to the first later
// production day, or backwards to the latest earlier one. Dates the calendar does not hold, and
// moves that find no production day, keep the date.
// Stretches of the calendar read beforehand (carrega) answer without a statement while the
// answer lies inside them; anything else is looked up one date at a time.
class Calendario {
public:
    explicit Calendario(Contexto& c) : c_(c) {}

    // Reads the calendar rows of up to two stretches of dates (ini <= fim; an empty second
    // stretch is skipped) in one statement.
    void carrega(const QString& ini1, const QString& fim1, const QString& ini2, const QString& fim2)
    {
        const QString faixa = QStringLiteral("(ACALE_DATA >= ") + SqlParametro(c_, 8) + QStringLiteral(" AND ACALE_DATA <= ") +
                              SqlParametro(c_, 8) + QStringLiteral(")");
        const bool duas = !ini2.isEmpty();
        QVector<QVariant> valores{ini1, fim1};
        if (duas)
            valores << ini2 << fim2;
        for (auto rs = c_.bd().consulta(
                 QStringLiteral("SELECT ACALE_DATA, ACALE_SEQ_PROD, CASE WHEN ACALE_SEQ_PROD <> '000' THEN 1 ELSE 0 END"
                                " FROM CPRACALE WHERE ") +
                     faixa + (duas ? QStringLiteral(" OR ") + faixa : QString()),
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
        if (const auto lida = doQueFoiLido(data, paraFrente)) {
            r = *lida;
        } else if (TipoDia(c_, QStringLiteral("ACALE_SEQ_PROD"), data) == 0) {
            auto rs = c_.bd().consulta(
                (paraFrente ? QStringLiteral("SELECT MIN(ACALE_DATA) FROM CPRACALE WHERE ACALE_DATA > ")
                            : QStringLiteral("SELECT MAX(ACALE_DATA) FROM CPRACALE WHERE ACALE_DATA < ")) +
                    SqlParametro(c_, 8) + QStringLiteral(" AND ACALE_SEQ_PROD <> '000'"),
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
    struct Dia {
        bool producao;    // as the look-up of one date reads it
        bool producaoSql; // as the statements that look for the next production day compare it
    };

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
    std::map<QString, Dia> dias_;
    std::vector<std::pair<QString, QString>> faixas_;
    QString ultimaData_;
    bool ultimoSentido_ = true;
    QString ultimoResultado_;
};

QDateTime Instante(const QString& data, const QString& hora)
{
    const QDate d = LeData(data);
    const QTime t(hora.left(2).toInt(), hora.mid(2, 2).toInt());
    if (!d.isValid() || !t.isValid())
        throw ErroTipo(data + hora);
    return QDateTime(d, t);
}

QString TextoHora(const QDateTime& dt) { return dt.time().toString(QStringLiteral("HHmm")) + QStringLiteral("000000"); }

struct LinhaOperacao {
    QString operacao, prioridade, dataLimite, horaLimite, item, dataIniOp;
    double horas = 0;
    QVariant ciclo; // the item's manufacturing cycle (null without a row)
    QString data, hora; // the new start
};

// Operations written per statement: each statement sets the rows of up to this many.
constexpr int kOperacoesPorComando = 32;

// Writes the start of each operation (CPRAOPFO) or the limit each one passes on (INFOOPFO): one
// statement per kOperacoesPorComando operations, each shape prepared once per connection.
// Keys bind without their trailing blanks: the columns compare without them on both kinds.
void GravaOperacoes(Contexto& c, const QString& op, const std::vector<LinhaOperacao>& linhas, bool limites)
{
    const QString tabela = limites ? QStringLiteral("INFOOPFO") : QStringLiteral("CPRAOPFO");
    const QString colData = limites ? QStringLiteral("DATALIMITE") : QStringLiteral("AOPFO_DATA_INI");
    const QString colHora = limites ? QStringLiteral("HORALIMITE") : QStringLiteral("AOPFO_HORA_INI");
    const QString colOperacao = limites ? QStringLiteral("OPERACAO") : QStringLiteral("AOPFO_OPERACAO");
    const QString colPrioridade = limites ? QStringLiteral("PRIORIDADE") : QStringLiteral("AOPFO_PRIO_SCT");
    const QString chave = QStringLiteral("(") + colOperacao + QStringLiteral(" = ") + SqlParametro(c, 4) +
                          QStringLiteral(" AND ") + colPrioridade + QStringLiteral(" = ") + SqlParametro(c, 2) +
                          QStringLiteral(")");
    const QString empresa = Chave(c.gEmpresa), unidade = Chave(c.gUnidade), numero = Chave(op);
    for (size_t ini = 0; ini < linhas.size(); ini += kOperacoesPorComando) {
        const size_t n = std::min<size_t>(kOperacoesPorComando, linhas.size() - ini);
        QString casoData, casoHora, quais;
        for (size_t i = 0; i < n; ++i) {
            casoData += QStringLiteral(" WHEN ") + chave + QStringLiteral(" THEN ?");
            quais += (i ? QStringLiteral(" OR ") : QString()) + chave;
        }
        casoHora = casoData;
        const QString sql =
            QStringLiteral("UPDATE ") + tabela + QStringLiteral(" SET ") + colData + QStringLiteral(" = CASE") + casoData +
            QStringLiteral(" ELSE ") + colData + QStringLiteral(" END, ") + colHora + QStringLiteral(" = CASE") + casoHora +
            QStringLiteral(" ELSE ") + colHora + QStringLiteral(" END WHERE ") +
            (limites ? QStringLiteral("CODIGOEMP = ") : QStringLiteral("AOPFO_EMPRESA = ")) + SqlParametro(c, 2) +
            (limites ? QStringLiteral(" AND CODIGOUNIDADE = ") : QStringLiteral(" AND AOPFO_UNIDADE = ")) +
            SqlParametro(c, 8) + (limites ? QStringLiteral(" AND OP = ") : QStringLiteral(" AND AOPFO_NUM_OP = ")) +
            SqlParametro(c, 10) + QStringLiteral(" AND (") + quais + QStringLiteral(")");
        plat::Comando& cmd = c.bd().comando(sql);
        int p = 0;
        const auto liga = [&](const QString& valor) { cmd.liga(p++, valor); };
        for (int coluna = 0; coluna < 2; ++coluna)
            for (size_t i = ini; i < ini + n; ++i) {
                const LinhaOperacao& l = linhas[i];
                liga(Chave(l.operacao));
                liga(Chave(l.prioridade));
                liga(ValorTexto(limites ? (coluna == 0 ? l.dataLimite : l.horaLimite) : (coluna == 0 ? l.data : l.hora)));
            }
        liga(empresa);
        liga(unidade);
        liga(numero);
        for (size_t i = ini; i < ini + n; ++i) {
            liga(Chave(linhas[i].operacao));
            liga(Chave(linhas[i].prioridade));
        }
        cmd.executa();
    }
}

// The rescheduling of one order; throws, the caller owns the transaction. Reads the order's
// operations (with the item's cycle) in one statement and the stretches of the calendar the
// operations and the cycle cover in another, computes in memory and writes each table's rows
// with one statement per kOperacoesPorComando operations.
void ReprogramaOperacoesOP(Contexto& c, double fator, const QString& op, const QString& primeiraOperacao,
                           const QString& dataIni, const QString& horaIni, const QString& proximaData,
                           const QString& proximaHora)
{
    // The order's operations: one statement shape for every order (the order, and the first
    // operation when given, bound), prepared once per connection.
    const QString horas =
        QStringLiteral("(") +
        SqlDivisao(c, QStringLiteral("(CPRAOPSF.AOPSF_QTD_FABRICAR - CPRAOPSF.AOPSF_QTD_FABRICAD)"),
                QStringLiteral("CPRAOPFO.AOPFO_LOT_PRODUCAO")) +
        QStringLiteral(") * (CPRAOPFO.AOPFO_EXECUCAO * ") + SqlDecimal(fator, 7) +
        QStringLiteral(") + CPRAOPFO.AOPFO_PREPARACAO * ") + SqlDecimal(fator, 7);
    QString sql =
        QStringLiteral("SELECT CPRAOPFO.AOPFO_OPERACAO, CPRAOPFO.AOPFO_PRIO_SCT, INFOOPFO.DATALIMITE, INFOOPFO.HORALIMITE,"
                       " CPRAOPSF.AOPSF_COD_ITEM, CPRAOPSF.AOPSF_DATA_INI, ") +
        horas +
        QStringLiteral(" AS HORAS, (SELECT APEST_CICLO_FAB FROM ADMAPEST WHERE APEST_EMPRESA = CPRAOPSF.AOPSF_EMPRESA"
                       " AND APEST_UNIDADE = CPRAOPSF.AOPSF_UNIDADE AND APEST_COD_ITEM = CPRAOPSF.AOPSF_COD_ITEM) AS CICLO"
                       " FROM CPRAOPSF, CPRAOPFO, INFOOPFO WHERE CPRAOPSF.AOPSF_EMPRESA = ") +
        SqlParametro(c, 2) + QStringLiteral(" AND CPRAOPSF.AOPSF_UNIDADE = ") + SqlParametro(c, 8) +
        QStringLiteral(" AND CPRAOPSF.AOPSF_NUM_OP = ") + SqlParametro(c, 10) + kAberta +
        QStringLiteral(" AND CPRAOPFO.AOPFO_EMPRESA = CPRAOPSF.AOPSF_EMPRESA AND CPRAOPFO.AOPFO_UNIDADE = CPRAOPSF.AOPSF_UNIDADE"
                       " AND CPRAOPFO.AOPFO_NUM_OP = CPRAOPSF.AOPSF_NUM_OP");
    QVector<QVariant> valores{Chave(c.gEmpresa), Chave(c.gUnidade), Chave(op)};
    if (!Vazio(primeiraOperacao)) {
        sql += QStringLiteral(" AND CPRAOPFO.AOPFO_OPERACAO >= ") + SqlParametro(c, 4);
        valores << Chave(primeiraOperacao);
    }
    sql += QStringLiteral(" AND CPRAOPFO.AOPFO_LOT_PRODUCAO <> 0"
                          " AND INFOOPFO.CODIGOEMP = CPRAOPFO.AOPFO_EMPRESA AND INFOOPFO.CODIGOUNIDADE = CPRAOPFO.AOPFO_UNIDADE"
                          " AND INFOOPFO.OP = CPRAOPFO.AOPFO_NUM_OP AND INFOOPFO.OPERACAO = CPRAOPFO.AOPFO_OPERACAO"
                          " AND INFOOPFO.PRIORIDADE = CPRAOPFO.AOPFO_PRIO_SCT"
                          " ORDER BY CPRAOPFO.AOPFO_DATA_INI, CPRAOPFO.AOPFO_HORA_INI, CPRAOPFO.AOPFO_OPERACAO");

    std::vector<LinhaOperacao> linhas;
    for (auto rs = c.bd().consulta(sql, valores); !rs.eof(); rs.proximo())
        linhas.push_back({rs.texto(0), rs.texto(1), rs.texto(2).trimmed(), rs.texto(3).trimmed(), rs.texto(4),
                          rs.texto(5).trimmed(), ConverteNumero(c, rs.campo(6)), rs.campo(7), QString(), QString()});
    if (linhas.empty())
        return;

    // A start before the earliest start the first operation allows changes nothing.
    if (linhas.front().dataLimite + linhas.front().horaLimite > dataIni.trimmed() + horaIni.trimmed())
        return;
    const QString item = linhas.front().item;
    const QString inicioOP = linhas.front().dataIniOp;

    // The item's cycle in production days, as DataFimPorPrazo takes it: whole days, one less
    // when positive; 0 leaves the order's start as the cycle's end.
    long long ciclo = 0;
    if (!linhas.front().ciclo.isNull()) {
        ciclo = static_cast<long long>(ConverteNumero(c, linhas.front().ciclo));
        if (ciclo > 0)
            --ciclo;
    }

    QDateTime s = Instante(dataIni, horaIni);
    const bool comProxima = !Vazio(proximaData) && !Vazio(proximaHora);
    const QDateTime proxima = comProxima ? Instante(proximaData, proximaHora) : QDateTime();

    // The calendar the walk and the cycle cover, read at once: from the start (or the given
    // second start, when earlier) to past where the operations end with room for the days
    // without production; from the order's start to past its cycle. Answers beyond are looked
    // up one date at a time.
    Calendario calendario(c);
    {
        long long minutos = 0;
        for (const LinhaOperacao& l : linhas)
            minutos += std::max(0LL, std::llround(60.0 * std::clamp(l.horas, -1e9, 1e9)) + 1);
        const long long dias = std::min(minutos / 1440 + 1, 20000LL);
        QDate de = s.date(), ate = s.date();
        if (comProxima) {
            de = std::min(de, proxima.date());
            ate = std::max(ate, proxima.date());
        }
        QString de2, ate2;
        const QDate inicio = LeData(inicioOP);
        if (ciclo != 0 && inicio.isValid()) {
            de2 = TextoData(inicio);
            ate2 = TextoData(inicio.addDays(std::min(2 * std::max(ciclo, 0LL) + 14, 40000LL)));
        }
        calendario.carrega(TextoData(de), TextoData(ate.addDays(2 * dias + 14)), de2, ate2);
    }

    QString limiteData = linhas.front().dataLimite;
    QString limiteHora = linhas.front().horaLimite;
    s.setDate(LeData(calendario.foraDeDiaSemProducao(TextoData(s.date()), true)));
    bool proximaUsada = !comProxima;
    for (LinhaOperacao& l : linhas) {
        l.data = TextoData(s.date());
        l.hora = TextoHora(s);
        // Each operation's limit is the start of the one before (the first keeps its own).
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
    GravaOperacoes(c, op, linhas, false);
    GravaOperacoes(c, op, linhas, true);

    // The need date moves only later, when the operations end after the order's cycle.
    QString fimCiclo = inicioOP;
    if (ciclo != 0) {
        const auto lido = calendario.diasDeProducaoDepois(inicioOP, ciclo);
        fimCiclo = lido ? *lido : DataFimPorPrazo(c, QStringLiteral("P"), c.gUnidade, Pad(item, 16), inicioOP);
    }
    const QString fimOperacoes = TextoData(s.date());
    if (fimCiclo < fimOperacoes)
        c.bd()
            .comando(QStringLiteral("UPDATE CPRAOPSF SET AOPSF_DATA_NEC = ? WHERE AOPSF_EMPRESA = ") + SqlParametro(c, 2) +
                     QStringLiteral(" AND AOPSF_UNIDADE = ") + SqlParametro(c, 8) + QStringLiteral(" AND AOPSF_NUM_OP = ") +
                     SqlParametro(c, 10))
            .liga(0, ValorTexto(fimOperacoes))
            .liga(1, Chave(c.gEmpresa))
            .liga(2, Chave(c.gUnidade))
            .liga(3, Chave(op))
            .executa();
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

// Runs passo(i) for every i below n in units of work of up to kOrdensPorUnidade items, each
// unit one transaction. A failure undoes its unit, whose items then run again one transaction
// each, so that every item ends as it would alone: a refused one is left as it was and the
// others go on; after any other failure the items after it are not run. Inside the caller's
// transaction every item joins it and any failure goes to the caller.
Reprogramacao EmUnidades(Contexto& c, size_t n, const std::function<void(size_t)>& passo)
{
    if (c.bd().emTransacao()) {
        for (size_t i = 0; i < n; ++i)
            passo(i);
        return Reprogramacao::Ok;
    }
    Reprogramacao resultado = Reprogramacao::Ok;
    for (size_t ini = 0; ini < n; ini += kOrdensPorUnidade) {
        const size_t fim = std::min(n, ini + size_t(kOrdensPorUnidade));
        try {
            plat::Transacao t(c.bd());
            for (size_t i = ini; i < fim; ++i)
                passo(i);
            t.confirma();
            continue;
        } catch (const plat::Erro&) {
            // The unit was undone: its items again one by one, each with its own outcome.
        }
        for (size_t i = ini; i < fim; ++i) {
            try {
                plat::Transacao t(c.bd());
                passo(i);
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
    QString op, dataIni, horaIni, item;
};

std::vector<OrdemDerivada> LeOrdens(Contexto& c, const QString& sql)
{
    std::vector<OrdemDerivada> r;
    for (auto rs = c.bd().consulta(sql); !rs.eof(); rs.proximo())
        r.push_back({rs.texto(0), rs.texto(1).trimmed(), rs.texto(2).trimmed(), rs.texto(3)});
    return r;
}

// Moves each order by the days (back off a day without production) and, with the cascade, its
// operations; the orders with their operations in units of work (EmUnidades). A refused order is
// left as it was and the others go on.
Reprogramacao DeslocaOrdens(Contexto& c, const std::vector<OrdemDerivada>& ordens, int dias, const QString& cascata)
{
    const bool emCascata = cascata == QLatin1String("S");
    const double fator = emCascata && !ordens.empty() ? FatorPlanejamento(c) : 1.0;
    Calendario calendario(c);
    return EmUnidades(c, ordens.size(), [&](size_t i) {
        const OrdemDerivada& o = ordens[i];
        const QDate inicio = LeData(o.dataIni);
        if (!inicio.isValid())
            return; // an order without a start date has nothing to move
        const QString nova = calendario.foraDeDiaSemProducao(TextoData(inicio.addDays(dias)), false);
        const QString necessidade = DataFimPorPrazo(c, QStringLiteral("P"), c.gUnidade, Pad(o.item, 16), nova);
        c.bd().executa(QStringLiteral("UPDATE CPRAOPSF SET AOPSF_DATA_INI = ") + SqlTexto(nova) +
                       QStringLiteral(", AOPSF_DATA_NEC = ") + SqlTexto(necessidade) +
                       QStringLiteral(" WHERE AOPSF_EMPRESA = ") + SqlTexto(c.gEmpresa) +
                       QStringLiteral(" AND AOPSF_UNIDADE = ") + SqlTexto(c.gUnidade) +
                       QStringLiteral(" AND AOPSF_NUM_OP = ") + SqlTexto(o.op));
        if (emCascata)
            ReprogramaOperacoesOP(c, fator, o.op, QString(), nova, o.horaIni, QString(), QString());
    });
}

} // namespace

Reprogramacao ReprogramaOperacoes(Contexto& c, const QString& op, const QString& primeiraOperacao,
                                  const QString& dataIni, const QString& horaIni, const QString& proximaData,
                                  const QString& proximaHora)
{
    try {
        const double fator = FatorPlanejamento(c);
        plat::Transacao t(c.bd());
        ReprogramaOperacoesOP(c, fator, op, primeiraOperacao, dataIni, horaIni, proximaData, proximaHora);
        t.confirma();
        return Reprogramacao::Ok;
    } catch (const plat::Erro& e) {
        return Trata(c, e);
    }
}

Reprogramacao ReprogramaOrdens(Contexto& c, const std::vector<OrdemReprogramada>& ordens)
{
    try {
        const double fator = ordens.empty() ? 1.0 : FatorPlanejamento(c);
        return EmUnidades(c, ordens.size(), [&](size_t i) {
            const OrdemReprogramada& o = ordens[i];
            ReprogramaOperacoesOP(c, fator, o.op, o.primeiraOperacao, o.dataIni, o.horaIni, o.proximaData,
                                  o.proximaHora);
        });
    } catch (const plat::Erro& e) {
        if (c.bd().emTransacao())
            throw;
        return Trata(c, e);
    }
}

Reprogramacao ReprogramaOPsDerivadas(Contexto& c, const QString& op, const QString& produto, int dias,
                                     const QString& novaData, const QString& novaHora, const QString& cascata)
{
    try {
        const QString sql =
            QStringLiteral("SELECT DISTINCT AOPSF_NUM_OP, AOPSF_DATA_INI, AOPSF_HORA_INI, AOPSF_COD_ITEM"
                           " FROM CPRAOPSF, GERAOPMPS WHERE AOPSF_EMPRESA = ") +
            SqlTexto(c.gEmpresa) + QStringLiteral(" AND AOPSF_UNIDADE = ") + SqlTexto(c.gUnidade) + kAberta +
            QStringLiteral(" AND GERAOPMPS.CODIGOEMP = AOPSF_EMPRESA AND GERAOPMPS.CODIGOUNIDADE = AOPSF_UNIDADE"
                           " AND GERAOPMPS.OP = AOPSF_NUM_OP AND GERAOPMPS.OPORIGEM = ") +
            SqlTexto(op) + QStringLiteral(" AND GERAOPMPS.PRODUTO = ") + SqlTexto(produto) +
            QStringLiteral(" AND GERAOPMPS.CODIGOITEM <> ") + SqlTexto(produto) + QStringLiteral(" ORDER BY AOPSF_NUM_OP");
        return DeslocaOrdens(c, LeOrdens(c, sql), dias, cascata);
    } catch (const plat::Erro& e) {
        if (c.bd().emTransacao())
            throw;
        return Trata(c, e);
    }
}

Reprogramacao ReprogramaOPsRede(Contexto& c, const QString& op, const QString& item, int dias, const QString& novaData,
                                const QString& novaHora, const QString& cascata)
{
    try {
        const QString empresa = SqlTexto(c.gEmpresa);
        const QString unidade = SqlTexto(c.gUnidade);
        // Orders linked to the direct children of the events of the given order for the item.
        const QString sql =
            QStringLiteral("SELECT DISTINCT CPRAOPSF.AOPSF_NUM_OP, CPRAOPSF.AOPSF_DATA_INI, CPRAOPSF.AOPSF_HORA_INI,"
                           " CPRAOPSF.AOPSF_COD_ITEM FROM CPRAOPSF, PLNAEVOR, PLNAEVEN WHERE CPRAOPSF.AOPSF_EMPRESA = ") +
            empresa + QStringLiteral(" AND CPRAOPSF.AOPSF_UNIDADE = ") + unidade + kAberta +
            QStringLiteral(" AND PLNAEVOR.AEVOR_EMPRESA = CPRAOPSF.AOPSF_EMPRESA AND PLNAEVOR.AEVOR_UNIDADE = CPRAOPSF.AOPSF_UNIDADE"
                           " AND PLNAEVOR.AEVOR_TIPO_ORDEM = 'OP' AND PLNAEVOR.AEVOR_ORDEM_N = CPRAOPSF.AOPSF_NUM_OP"
                           " AND PLNAEVEN.AEVEN_EMPRESA = PLNAEVOR.AEVOR_EMPRESA AND PLNAEVEN.AEVEN_UNIDADE = PLNAEVOR.AEVOR_UNIDADE"
                           " AND PLNAEVEN.AEVEN_NUM_EVENTO = PLNAEVOR.AEVOR_NUM_EVENTO"
                           " AND PLNAEVEN.AEVEN_P_SUPERIOR IN (SELECT EV.AEVOR_NUM_EVENTO FROM PLNAEVOR EV, PLNAEVEN PAI"
                           " WHERE EV.AEVOR_EMPRESA = ") +
            empresa + QStringLiteral(" AND EV.AEVOR_UNIDADE = ") + unidade +
            QStringLiteral(" AND EV.AEVOR_TIPO_ORDEM = 'OP' AND EV.AEVOR_ORDEM_N = ") + SqlTexto(op) +
            QStringLiteral(" AND PAI.AEVEN_EMPRESA = EV.AEVOR_EMPRESA AND PAI.AEVEN_UNIDADE = EV.AEVOR_UNIDADE"
                           " AND PAI.AEVEN_NUM_EVENTO = EV.AEVOR_NUM_EVENTO AND PAI.AEVEN_COD_ITEM = ") +
            SqlTexto(item) + QStringLiteral(") ORDER BY CPRAOPSF.AOPSF_NUM_OP");
        return DeslocaOrdens(c, LeOrdens(c, sql), dias, cascata);
    } catch (const plat::Erro& e) {
        if (c.bd().emTransacao())
            throw;
        return Trata(c, e);
    }
}

} // namespace qor::ModEspMPS
