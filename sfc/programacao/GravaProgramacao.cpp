#include "sfc/programacao/GravaProgramacao.h"

#include "common/base/Sql.h"
#include "common/base/Contexto.h"
#include "common/planejamento/CalendarioProducao.h"
#include "common/planejamento/ModEspMPS.h"
#include "common/base/Dialeto.h"
#include "common/base/Falha.h"
#include "platform/Db.h"
#include "platform/ErroContexto.h"
#include "sfc/manutencao/AlteracaoDatas.h"

#include <algorithm>
#include <cmath>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace qor::sfc {

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }

bool Numerico(const QString& s)
{
    if (s.trimmed().isEmpty())
        return false;
    for (const QChar ch : s.trimmed())
        if (!ch.isDigit())
            return false;
    return true;
}

QString Hhmm(int minutos)
{
    return u"%1%2"_s.arg(minutos / 60, 2, 10, QLatin1Char('0')).arg(minutos % 60, 2, 10, QLatin1Char('0'));
}

// Raised inside an operation's transaction to roll it back.
struct Interrompe {
    DesfechoGravacao desfecho;
};

void Confere(ModEspMPS::Reprogramacao r)
{
    if (r == ModEspMPS::Reprogramacao::Falha)
        throw Interrompe{DesfechoGravacao::Falha};
    if (r == ModEspMPS::Reprogramacao::Recusada)
        throw Interrompe{DesfechoGravacao::BloqueioMostrado};
}

// Where the operation of row i ends (its last continuation row), which starts the next one;
// none after unmet hours or for the last row of the programme.
void FimDaOperacao(const QList<LinhaProgramacao>& linhas, int i, QString& fimData, QString& fimHora)
{
    if (linhas.at(i).naoAtendida || i + 1 >= linhas.size())
        return;
    int u = i;
    while (u + 1 < linhas.size() && !linhas.at(u + 1).primeira)
        ++u;
    const LinhaProgramacao& ult = linhas.at(u);
    const int minutos = ult.minutoSugestao + int(std::llround(double(ult.horas) * 0.6));
    fimData = ult.dataSugestao.addDays(minutos / (24 * 60)).toString(u"yyyyMMdd"_s);
    fimHora = Hhmm(minutos % (24 * 60)) + u"000000"_s;
}

// The operation's setup (and qualification, when given) as programmed.
QString SqlPreparacao(const Contexto& c, const ParametrosProgramacao& p, const LinhaProgramacao& l)
{
    QString sets;
    if (!l.qualificacao.trimmed().isEmpty())
        sets = L("AOPFO_QUALIFICACAO = ") + SqlTexto(l.qualificacao, 2) + L(", ");
    return L(" UPDATE CPRAOPFO SET ") + sets + L("AOPFO_PREPARACAO = ") +
           SqlDecimal(QString::number(l.preparacaoLida, 'f', 2), 2) + L(" WHERE AOPFO_EMPRESA = ") +
           SqlTexto(c.gEmpresa, 2) + L(" AND AOPFO_UNIDADE = ") + SqlTexto(c.gUnidade, 8) + L(" AND AOPFO_NUM_OP = ") +
           SqlTexto(l.op, 10) + L(" AND AOPFO_OPERACAO = ") + SqlTexto(l.operacao, 4) + L(" AND AOPFO_SUBCENTRO = ") +
           SqlTexto(p.subcentro, 15);
}

// A date and time as the order rows hold them (yyyyMMdd, hhmm plus six digits).
struct Momento {
    QString data, hora;
};

// Moves the operation's order to the programmed start: the order with all its operations and
// its dependants when the start falls before the order's (an order ended meanwhile keeps its
// dates), else the operation and those after it. Nothing for an order without a start.
void ReprogramaOrdem(Contexto& c, const ModEspMPS::CalendarioProducao& calendario, std::optional<double>& fator,
                     const LinhaProgramacao& l, const Momento& anterior, const Momento& sugerido, const Momento& fim)
{
    const QDate inicioOrdem = QDate::fromString(anterior.data, u"yyyyMMdd"_s);
    if (!inicioOrdem.isValid())
        return;
    const int dias = int(inicioOrdem.daysTo(l.dataSugestao));
    // A failed read of the factor is the operation's failure.
    const auto corrida = [&] {
        if (!fator)
            fator = ModEspMPS::FatorPlanejamento(c);
        return ModEspMPS::Corrida{calendario, *fator};
    };
    if (sugerido.data + sugerido.hora < anterior.data + Pad(anterior.hora, 10)) {
        if (ManutencaoOP::MoveInicioOrdem(c, l.op, l.item, sugerido.data, sugerido.hora)) {
            Confere(ModEspMPS::ReprogramaOperacoes(c, corrida(), l.op, QString(), sugerido.data, sugerido.hora, fim.data,
                                                   fim.hora));
            Confere(ManutencaoOP::DeslocaDependentes(c, l.op, l.item, dias, sugerido.data, sugerido.hora));
        }
    } else {
        Confere(ModEspMPS::ReprogramaOperacoes(c, corrida(), l.op, l.operacao, sugerido.data, sugerido.hora, fim.data,
                                               fim.hora));
    }
}

} // namespace

bool OPEfetivada(Contexto& c, const QString& op)
{
    return !c.bd()
                .consulta(L(" SELECT CPRAOPSF.AOPSF_NUM_OP FROM CPRAOPSF WHERE AOPSF_EMPRESA = ") + SqlTexto(c.gEmpresa, 2) +
                          L(" AND AOPSF_UNIDADE = ") + SqlTexto(c.gUnidade, 8) + L(" AND AOPSF_NUM_OP = ") +
                          SqlTexto(op, 10) + L(" AND AOPSF_DATA_EFET <> '00000000' ORDER BY 1"))
                .eof();
}

namespace {

// How the write-back of one operation ended.
enum class FimOperacao {
    Gravada,
    Passada,  // its order in production, or gone: nothing written
    Recusada  // its earliest start lies after its suggestion: listed, nothing written
};

// Where an operation's write-back takes what it reads once for the run: the production calendar
// and the planning factor (read when the first operation reschedules its order).
struct Corrida {
    const ModEspMPS::CalendarioProducao& calendario;
    std::optional<double>& fator;
};

// The write-back of the programme's operation of row i, in a transaction of its own (joining the
// unit's when one is open): the order is checked (in production or refused: passed over), the
// operation's setup is written, then its order is rescheduled from the programmed start up to
// where the operation ends. Throws plat::Erro and Interrompe (the transaction undone); alone, a
// failed read of the order counts as in production (recorded, and the row passed over).
FimOperacao GravaOperacao(Contexto& c, const ParametrosProgramacao& p, const Corrida& corrida,
                          const QList<LinhaProgramacao>& linhas, int i, bool sozinha)
{
    const LinhaProgramacao& l = linhas.at(i);
    const QString dataSug = l.dataSugestao.toString(u"yyyyMMdd"_s);
    const QString horaSug = Hhmm(l.minutoSugestao) + u"000000"_s;
    const QString sugerido = dataSug + horaSug;
    const bool recusada = l.inicioMinimo > sugerido;
    const QString daOrdem = L(" FROM CPRAOPSF WHERE AOPSF_EMPRESA = ") + SqlTexto(c.gEmpresa, 2) +
                            L(" AND AOPSF_UNIDADE = ") + SqlTexto(c.gUnidade, 8) + L(" AND AOPSF_NUM_OP = ") +
                            SqlTexto(l.op, 10);
    // Whether the order is in production, and its start.
    const QString leOrdem =
        L(" SELECT CASE WHEN AOPSF_DATA_EFET <> '00000000' THEN 1 ELSE 0 END, AOPSF_DATA_INI, AOPSF_HORA_INI") + daOrdem;
    // On PostgreSQL an operation to be written reads its order in the statement that writes its
    // setup, which writes nothing on an order in production; elsewhere, and for a refused
    // operation, the order is read first.
    const bool juntos = !recusada && Tipo(c) == TipoBanco::Postgresql;
    QString dataAnt, horaAnt;
    const auto leLinha = [&](plat::Registros& rs) {
        if (rs.eof())
            return true;
        dataAnt = rs.texto(1).trimmed();
        horaAnt = rs.texto(2);
        return rs.campo(0).toInt() == 0;
    };
    if (!juntos) {
        try {
            auto rs = c.bd().consulta(leOrdem);
            if (!leLinha(rs))
                return FimOperacao::Passada;
        } catch (const plat::Erro& e) {
            if (!sozinha)
                throw;
            // A failed read counts as in production: the row is passed over.
            c.falhas.registraErro(e, u"Erro verificando OP: "_s + l.op);
            return FimOperacao::Passada;
        }
        if (recusada)
            return FimOperacao::Recusada;
    }
    QString fimData, fimHora;
    FimDaOperacao(linhas, i, fimData, fimHora);
    plat::Transacao t(c.bd());
    const QString preparacao = SqlPreparacao(c, p, l);
    if (juntos) {
        auto rs = c.bd().executaRetornando(L("WITH P AS (") + preparacao + L(" AND NOT EXISTS (SELECT 1") + daOrdem +
                                           L(" AND AOPSF_DATA_EFET <> '00000000'))") + leOrdem);
        if (!leLinha(rs))
            return FimOperacao::Passada; // nothing written
    } else {
        c.bd().executa(preparacao);
    }
    ReprogramaOrdem(c, corrida.calendario, corrida.fator, l, {dataAnt, horaAnt}, {dataSug, horaSug}, {fimData, fimHora});
    t.confirma();
    return FimOperacao::Gravada;
}

QString LinhaRecusada(const LinhaProgramacao& l)
{
    return u"OP/Operação: "_s + l.op + QLatin1Char('/') + l.operacao + QLatin1Char('\n');
}

// The programme's operations written back kOperacoesPorUnidade to a transaction, each as it would
// be alone (GravaOperacao). A unit that fails is undone and its operations written again one
// transaction each, so that each ends as it would alone: a lock rolls that operation back and
// stops the write-back (the operations before it stay written); a lock met in the unit is not
// waited for again, the operations before it written alone and the write-back stopped there.
ResultadoGravacao GravaOperacoes(Contexto& c, const ParametrosProgramacao& p, const QList<LinhaProgramacao>& linhas)
{
    ResultadoGravacao res;
    const ModEspMPS::CalendarioProducao calendario(c);
    std::optional<double> fator;
    const Corrida corrida{calendario, fator};
    QVector<int> escritas;
    for (int i = 0; i < linhas.size(); ++i)
        if (linhas.at(i).primeira && Numerico(linhas.at(i).op))
            escritas << i;
    // One operation alone; false when the write-back stops there.
    const auto sozinha = [&](int i) {
        try {
            switch (GravaOperacao(c, p, corrida, linhas, i, true)) {
            case FimOperacao::Gravada:
                ++res.gravadas;
                break;
            case FimOperacao::Recusada:
                res.recusadas << LinhaRecusada(linhas.at(i));
                break;
            case FimOperacao::Passada:
                break;
            }
            return true;
        } catch (const Interrompe& x) {
            res.desfecho = x.desfecho;
        } catch (const plat::Erro& e) {
            if (e.numero() == plat::ErroSemRegistroAtual)
                return true;
            if (e.numero() == plat::ErroRegistroBloqueado) {
                res.desfecho = DesfechoGravacao::Bloqueio;
            } else {
                c.falhas.registraErro(e);
                res.desfecho = DesfechoGravacao::Falha;
            }
        }
        return false;
    };
    for (qsizetype ini = 0; ini < escritas.size(); ini += kOperacoesPorUnidade) {
        const qsizetype fim = std::min(escritas.size(), ini + kOperacoesPorUnidade);
        qsizetype ate = fim; // the unit's operations written alone after it failed
        bool parou = false;  // at ate, by a lock the unit met
        if (fim - ini > 1) {
            const int falhas = c.falhas.tamanho();
            int gravadas = 0;
            QStringList recusadas;
            qsizetype k = ini;
            try {
                plat::Transacao t(c.bd());
                for (; k < fim; ++k) {
                    const FimOperacao f = GravaOperacao(c, p, corrida, linhas, escritas[k], false);
                    gravadas += f == FimOperacao::Gravada;
                    if (f == FimOperacao::Recusada)
                        recusadas << LinhaRecusada(linhas.at(escritas[k]));
                }
                t.confirma();
                res.gravadas += gravadas;
                res.recusadas << recusadas;
                continue;
            } catch (const Interrompe&) {
            } catch (const plat::Erro& e) {
                if (e.numero() == plat::ErroRegistroBloqueado) {
                    ate = k;
                    parou = true;
                }
            }
            // Undone: what the unit recorded is forgotten, its operations written again alone.
            c.falhas.reduz(falhas);
        }
        for (qsizetype k = ini; k < ate; ++k)
            if (!sozinha(escritas[k]))
                return res;
        if (parou) {
            res.desfecho = DesfechoGravacao::Bloqueio;
            return res;
        }
    }
    return res;
}

} // namespace

ResultadoGravacao GravaProgramacao(Contexto& c, const ParametrosProgramacao& p, const ResultadoProgramacao& r)
{
    // Every operation's rescheduling runs the same few statements: one plan each for the run.
    const PlanosFixos planos(c);
    // Each unit of operations is committed on its own; from three on, the disk is waited for once,
    // at the end, before the user is told of what was written (the operations before a lock
    // included).
    std::optional<plat::ConfirmacoesEmSequencia> emSequencia;
    const auto escrita = [](const LinhaProgramacao& l) { return l.primeira && Numerico(l.op); };
    if (std::count_if(r.linhas.cbegin(), r.linhas.cend(), escrita) > 2 * kOperacoesPorUnidade)
        emSequencia.emplace(c.bd());
    ResultadoGravacao res = GravaOperacoes(c, p, r.linhas);
    if (emSequencia && res.desfecho != DesfechoGravacao::Falha) {
        try {
            emSequencia->conclui(kMsgOperacoesNaoConfirmadas);
        } catch (const plat::Erro& e) {
            c.falhas.registraErro(e, plat::ContextoDoErro(e));
            res.desfecho = DesfechoGravacao::Falha;
        }
    }
    return res;
}

} // namespace qor::sfc
