// Rescheduling of production orders and their operations.

#include "common/planejamento/ModEspMPS.h"
#include "common/planejamento/ModEspMPS_Interno.h"
#include "common/base/Dialeto.h"
#include "common/base/modAuxiliar.h"

#include <QDateTime>
#include <cmath>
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
class Calendario {
public:
    explicit Calendario(Contexto& c) : c_(c) {}

    QString foraDeDiaSemProducao(const QString& data, bool paraFrente)
    {
        // Consecutive operations mostly start on the same day: the last answer serves again.
        if (data == ultimaData_ && paraFrente == ultimoSentido_)
            return ultimoResultado_;
        QString r = data;
        if (TipoDia(c_, QStringLiteral("ACALE_SEQ_PROD"), data) == 0) {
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

private:
    Contexto& c_;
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
};

// The rescheduling of one order; throws, the caller owns the transaction.
void ReprogramaOperacoesOP(Contexto& c, double fator, const QString& op, const QString& primeiraOperacao,
                           const QString& dataIni, const QString& horaIni, const QString& proximaData,
                           const QString& proximaHora)
{
    // The order's operations: one statement shape for every order (the order, and the first
    // operation when given, bound), prepared once per connection.
    const QString horas =
        QStringLiteral("(") +
        Divisao(c, QStringLiteral("CPRAOPSF.AOPSF_QTD_FABRICAR - CPRAOPSF.AOPSF_QTD_FABRICAD"),
                QStringLiteral("CPRAOPFO.AOPFO_LOT_PRODUCAO")) +
        QStringLiteral(") * (CPRAOPFO.AOPFO_EXECUCAO * ") + FormataDec7(c, fator) +
        QStringLiteral(") + CPRAOPFO.AOPFO_PREPARACAO * ") + FormataDec7(c, fator);
    QString sql =
        QStringLiteral("SELECT CPRAOPFO.AOPFO_OPERACAO, CPRAOPFO.AOPFO_PRIO_SCT, INFOOPFO.DATALIMITE, INFOOPFO.HORALIMITE,"
                       " CPRAOPSF.AOPSF_COD_ITEM, CPRAOPSF.AOPSF_DATA_INI, ") +
        horas +
        QStringLiteral(" AS HORAS FROM CPRAOPSF, CPRAOPFO, INFOOPFO WHERE CPRAOPSF.AOPSF_EMPRESA = ") + SqlParametro(c, 2) +
        QStringLiteral(" AND CPRAOPSF.AOPSF_UNIDADE = ") + SqlParametro(c, 8) +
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
                          rs.texto(5).trimmed(), ConverteNumero(c, rs.campo(6))});
    if (linhas.empty())
        return;

    // A start before the earliest start the first operation allows changes nothing.
    if (linhas.front().dataLimite + linhas.front().horaLimite > dataIni.trimmed() + horaIni.trimmed())
        return;
    const QString item = linhas.front().item;
    const QString inicioOP = linhas.front().dataIniOp;

    Calendario calendario(c);
    QDateTime s = Instante(dataIni, horaIni);
    QString limiteData = linhas.front().dataLimite;
    QString limiteHora = linhas.front().horaLimite;
    s.setDate(LeData(calendario.foraDeDiaSemProducao(TextoData(s.date()), true)));
    bool proximaUsada = Vazio(proximaData) || Vazio(proximaHora);

    // The two writes of each operation, prepared once per connection. Keys bind without their
    // trailing blanks: the columns compare without them on both kinds.
    const QString chaves = SqlParametro(c, 2) + QStringLiteral(" AND %2 = ") + SqlParametro(c, 8) +
                           QStringLiteral(" AND %3 = ") + SqlParametro(c, 10) + QStringLiteral(" AND %4 = ") +
                           SqlParametro(c, 4) + QStringLiteral(" AND %5 = ") + SqlParametro(c, 2);
    plat::Comando& operacao = c.bd().comando(
        QStringLiteral("UPDATE CPRAOPFO SET AOPFO_DATA_INI = ?, AOPFO_HORA_INI = ? WHERE AOPFO_EMPRESA = ") +
        chaves.arg(QStringLiteral("AOPFO_UNIDADE"), QStringLiteral("AOPFO_NUM_OP"), QStringLiteral("AOPFO_OPERACAO"),
                   QStringLiteral("AOPFO_PRIO_SCT")));
    plat::Comando& limite = c.bd().comando(
        QStringLiteral("UPDATE INFOOPFO SET DATALIMITE = ?, HORALIMITE = ? WHERE CODIGOEMP = ") +
        chaves.arg(QStringLiteral("CODIGOUNIDADE"), QStringLiteral("OP"), QStringLiteral("OPERACAO"),
                   QStringLiteral("PRIORIDADE")));
    const QString empresa = Chave(c.gEmpresa), unidade = Chave(c.gUnidade), numero = Chave(op);
    for (const LinhaOperacao& l : linhas) {
        const QString sData = TextoData(s.date());
        const QString sHora = TextoHora(s);
        const QString codigo = Chave(l.operacao), prioridade = Chave(l.prioridade);
        operacao.liga(0, ValorTexto(sData)).liga(1, ValorTexto(sHora)).liga(2, empresa).liga(3, unidade);
        operacao.liga(4, numero).liga(5, codigo).liga(6, prioridade).executa();
        limite.liga(0, ValorTexto(limiteData)).liga(1, ValorTexto(limiteHora)).liga(2, empresa).liga(3, unidade);
        limite.liga(4, numero).liga(5, codigo).liga(6, prioridade).executa();
        limiteData = sData;
        limiteHora = sHora;

        if (!proximaUsada) {
            s = Instante(proximaData, proximaHora);
            proximaUsada = true;
        } else {
            // The next operation starts the minute after this one ends (whole minutes, rounded).
            s = s.addSecs((std::llround(60.0 * l.horas) + 1) * 60);
        }
        s.setDate(LeData(calendario.foraDeDiaSemProducao(TextoData(s.date()), true)));
    }

    // The need date moves only later, when the operations end after the order's cycle.
    const QString fimCiclo = DataFimPorPrazo(c, QStringLiteral("P"), c.gUnidade, Pad(item, 16), inicioOP);
    const QString fimOperacoes = TextoData(s.date());
    if (fimCiclo < fimOperacoes)
        c.bd()
            .comando(QStringLiteral("UPDATE CPRAOPSF SET AOPSF_DATA_NEC = ? WHERE AOPSF_EMPRESA = ") + SqlParametro(c, 2) +
                     QStringLiteral(" AND AOPSF_UNIDADE = ") + SqlParametro(c, 8) + QStringLiteral(" AND AOPSF_NUM_OP = ") +
                     SqlParametro(c, 10))
            .liga(0, ValorTexto(fimOperacoes))
            .liga(1, empresa)
            .liga(2, unidade)
            .liga(3, numero)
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
// operations; each order with its operations in one transaction. A refused order is left as it
// was and the others go on.
Reprogramacao DeslocaOrdens(Contexto& c, const std::vector<OrdemDerivada>& ordens, int dias, const QString& cascata)
{
    // Inside the caller's transaction every order joins it and any failure goes to the caller.
    const bool junta = c.bd().emTransacao();
    const bool emCascata = cascata == QLatin1String("S");
    const double fator = emCascata && !ordens.empty() ? FatorPlanejamento(c) : 1.0;
    Calendario calendario(c);
    Reprogramacao resultado = Reprogramacao::Ok;
    for (const OrdemDerivada& o : ordens) {
        try {
            const QDate inicio = LeData(o.dataIni);
            if (!inicio.isValid())
                continue; // an order without a start date has nothing to move
            const QString nova = calendario.foraDeDiaSemProducao(TextoData(inicio.addDays(dias)), false);
            plat::Transacao t(c.bd());
            const QString necessidade = DataFimPorPrazo(c, QStringLiteral("P"), c.gUnidade, Pad(o.item, 16), nova);
            c.bd().executa(QStringLiteral("UPDATE CPRAOPSF SET AOPSF_DATA_INI = ") + SqlTexto(nova) +
                           QStringLiteral(", AOPSF_DATA_NEC = ") + SqlTexto(necessidade) +
                           QStringLiteral(" WHERE AOPSF_EMPRESA = ") + SqlTexto(c.gEmpresa) +
                           QStringLiteral(" AND AOPSF_UNIDADE = ") + SqlTexto(c.gUnidade) +
                           QStringLiteral(" AND AOPSF_NUM_OP = ") + SqlTexto(o.op));
            if (emCascata)
                ReprogramaOperacoesOP(c, fator, o.op, QString(), nova, o.horaIni, QString(), QString());
            t.confirma();
        } catch (const plat::Erro& e) {
            if (junta)
                throw;
            const Reprogramacao r = Trata(c, e);
            if (r == Reprogramacao::Falha)
                return r;
            if (r == Reprogramacao::Recusada)
                resultado = r;
        }
    }
    return resultado;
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
