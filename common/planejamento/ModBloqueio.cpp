#include "common/planejamento/ModBloqueio.h"

#include "common/base/Dialeto.h"
#include "common/base/Falha.h"
#include "common/base/Sql.h"
#include "common/base/Numeros.h"
#include "platform/Db.h"
#include "platform/Erro.h"
#include "platform/Vida.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QThread>

#include <algorithm>
#include <functional>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace qor::ModBloqueio {

namespace {

const QString kArquivoSequencia = u"GRLASEQS"_s;

enum class Tentativa { Tomado, Ocupado };

// Session rows of lock rows (a run's row has no program code).
const QString kNaoExecucao = u" AND RTRIM(PROGRAMA) <> ''"_s;

// The session row of a lock row: the same record, user and program code.
const QString kDaSessao = u" S.ARQUIVO = L.ALOCK_ARQUIVO AND S.CHAVE_ARQ = L.ALOCK_CHAVE_ARQ"
                                         " AND S.MATRICULA = L.ALOCK_MATRICULA AND S.PROGRAMA = L.ALOCK_PROGRAMA"_s;

// " WHERE <p>ARQUIVO = ? AND <p>CHAVE_ARQ = ?": a record's rows of lock (p "ALOCK_") or session rows.
QString DoRegistro(Contexto& c, const QString& p)
{
    return u" WHERE "_s + p + u"ARQUIVO = "_s + SqlParametro(c, 10) + u" AND "_s + p +
           u"CHAVE_ARQ = "_s + SqlParametro(c, 80);
}

// The session rows' insert: a row already there for the record is taken over (user, program and
// session replaced) in the same statement.
const QString kInsereSessao = u"INSERT INTO SESSAOBLOQUEIO (ARQUIVO, CHAVE_ARQ, MATRICULA, PROGRAMA, SESSAO) VALUES "_s;
const QString kSessaoTomada = u" ON CONFLICT (ARQUIVO, CHAVE_ARQ) DO UPDATE SET MATRICULA = excluded.MATRICULA,"
                                             " PROGRAMA = excluded.PROGRAMA, SESSAO = excluded.SESSAO"_s;

void GravaSessao(ComandosJuntos& juntos, const QString& arquivo, const QString& chave, const QString& matricula,
                 const QString& programa, int larguraPrograma, const QString& sessao)
{
    juntos.adiciona(kInsereSessao + u"(?, ?, ?, ?, ?)"_s + kSessaoTomada,
                    {ValorTexto(arquivo), ValorTexto(chave, 80), ValorTexto(matricula, 15), ValorTexto(programa, larguraPrograma),
                     ValorTexto(sessao)});
}

// Removes every lock row an ended session held (its generation runs stay for their own
// clean-up), in one transaction.
void RetiraBloqueiosDaSessao(Contexto& c, const QString& sessao)
{
    plat::Transacao t(c.bd());
    c.bd().executa(SqlDelete(c, u"GRLALOCK"_s) +
                   u" WHERE EXISTS (SELECT 1 FROM SESSAOBLOQUEIO S WHERE S.SESSAO = "_s + SqlTexto(sessao) +
                   u" AND S.ARQUIVO = GRLALOCK.ALOCK_ARQUIVO AND S.CHAVE_ARQ = GRLALOCK.ALOCK_CHAVE_ARQ"
                                  " AND S.MATRICULA = GRLALOCK.ALOCK_MATRICULA AND S.PROGRAMA = GRLALOCK.ALOCK_PROGRAMA)"_s);
    c.bd().executa(u"DELETE FROM SESSAOBLOQUEIO WHERE SESSAO = "_s + SqlTexto(sessao) + kNaoExecucao);
    t.confirmaSemEsperarDisco();
}

// What runs in the transaction that takes a lock: its reads, and its writes added to the
// statements sent with the lock's session row.
using AoTomar = std::function<void(ComandosJuntos&)>;

// The statements of a transaction that takes a lock sent together, and its end: one whose rows
// only coordinate sessions (the lock, its session row, a counter moved past numbers not yet
// written: soCoordena) is committed without waiting for the disk (asked for by those
// statements), since a server crash ends every session holding such rows.
void EnviaTomada(plat::Transacao& t, ComandosJuntos& juntos, bool soCoordena)
{
    if (soCoordena)
        juntos.executaSemEsperarDisco(t);
    else
        juntos.executa();
}

void ConfirmaTomada(plat::Transacao& t, bool soCoordena)
{
    if (soCoordena)
        t.confirmaSemEsperarDisco();
    else
        t.confirma();
}

// The lock's rows written (with the caller's session) and aoTomar run, in one transaction, unless
// the record's lock row is there already: false then, nothing written. A key refusal or a lock
// wait given up on mean another user inserted first (Ocupado); other failures are thrown, and
// nothing is taken.
std::optional<Tentativa> Insere(Contexto& c, const QString& tabela, const QString& chave, const QString& programa,
                                int larguraPrograma, const AoTomar& aoTomar, bool seLivre, bool soCoordena)
{
    bool tomado = false; // the lock's rows written: a failure from here on is the caller's
    try {
        plat::Transacao t(c.bd());
        if (c.bd()
                .comando(u"INSERT INTO GRLALOCK (ALOCK_ARQUIVO, ALOCK_CHAVE_ARQ, ALOCK_MATRICULA, ALOCK_PROGRAMA)"
                                        " VALUES (?, ?, ?, ?)"_s +
                         (seLivre ? u" ON CONFLICT DO NOTHING"_s : QString()))
                .executa({ValorTexto(tabela), ValorTexto(chave, 80), ValorTexto(c.gMatricula, 15),
                          ValorTexto(programa, larguraPrograma)}) == 0)
            return std::nullopt; // held: the transaction ends with nothing written
        ComandosJuntos juntos(c);
        GravaSessao(juntos, tabela, chave, c.gMatricula, programa, larguraPrograma, SessaoAtual(c));
        // (A failure of aoTomar's, or of the statements sent with its writes, is the caller's.)
        tomado = static_cast<bool>(aoTomar);
        if (aoTomar)
            aoTomar(juntos);
        EnviaTomada(t, juntos, soCoordena);
        tomado = false;
        ConfirmaTomada(t, soCoordena);
        return Tentativa::Tomado;
    } catch (const plat::Erro& e) {
        if (!tomado && (e.numero() == plat::ErroChaveDuplicada || e.numero() == plat::ErroRegistroBloqueado))
            return Tentativa::Ocupado;
        throw;
    }
}

// The lock taken (with the caller's session) in its own transaction when the record is free. A
// key refusal means another user inserted first. A holder whose session has ended loses its
// locks and the look is made again. aoTomar, when given, runs in the transaction that takes the
// lock (its failures are thrown, and nothing is taken). insereAntes: the insert tried first,
// the record looked at only when it is held (a lock mostly found free costs one statement);
// otherwise one look first (a lock waited for is looked at without writing).
// soCoordena: aoTomar writes nothing but a counter (ConfirmaTomada).
Tentativa Tenta(Contexto& c, const QString& tabela, const QString& chave, const QString& programa, bool aceitaProprio,
                int larguraPrograma, const AoTomar& aoTomar = {}, bool insereAntes = true, bool soCoordena = true)
{
    if (insereAntes)
        if (const auto r = Insere(c, tabela, chave, programa, larguraPrograma, aoTomar, true, soCoordena))
            return *r;
    for (int volta = 0; volta < 3; ++volta) {
        QString sessao;
        {
            auto rs = c.bd().consulta(u"SELECT L.ALOCK_MATRICULA, L.ALOCK_PROGRAMA, S.SESSAO FROM GRLALOCK L"
                                                     " LEFT JOIN SESSAOBLOQUEIO S ON"_s +
                                          kDaSessao + DoRegistro(c, u"L.ALOCK_"_s),
                                      {ValorTexto(tabela), ValorTexto(chave, 80)});
            if (!rs.eof()) {
                const bool proprio = rs.texto(0).trimmed() == c.gMatricula.trimmed() &&
                                     rs.texto(1).trimmed() == programa.trimmed();
                if (aceitaProprio && proprio) {
                    // Held from now on by this session, whichever session wrote it.
                    plat::Transacao t(c.bd());
                    ComandosJuntos juntos(c);
                    GravaSessao(juntos, tabela, chave, c.gMatricula, programa, larguraPrograma, SessaoAtual(c));
                    if (aoTomar)
                        aoTomar(juntos);
                    EnviaTomada(t, juntos, soCoordena);
                    ConfirmaTomada(t, soCoordena);
                    return Tentativa::Tomado;
                }
                // A row without a session was written by a program that does not record it:
                // nothing tells whether its holder still runs.
                if (rs.campo(2).isNull() || SessaoAtiva(c, rs.texto(2)))
                    return Tentativa::Ocupado;
                sessao = rs.texto(2);
            }
        }
        if (!sessao.isEmpty()) {
            RetiraBloqueiosDaSessao(c, sessao);
            continue;
        }
        return *Insere(c, tabela, chave, programa, larguraPrograma, aoTomar, false, soCoordena);
    }
    return Tentativa::Ocupado;
}

} // namespace

namespace {

bool Aguarda(Contexto& c, const QString& codigo, const QString& programa, int esperaMaximaMs, int pausaMs,
             const AoTomar& aoTomar, bool soCoordena = true)
{
    QElapsedTimer relogio;
    relogio.start();
    // The insert tried first once; while another holds the lock it is only looked at.
    for (bool primeira = true;; primeira = false) {
        if (Tenta(c, kArquivoSequencia, codigo, programa, true, 40, aoTomar, primeira, soCoordena) == Tentativa::Tomado)
            return true;
        if (relogio.elapsed() >= esperaMaximaMs) {
            c.falhas.registraAviso(kMsgRegistroBloqueado);
            return false;
        }
        QThread::msleep(static_cast<unsigned long>(std::max(1, pausaMs)));
    }
}

} // namespace

bool AguardaBloqueioSequencia(Contexto& c, const QString& codigo, const QString& programa, int esperaMaximaMs, int pausaMs)
{
    return Aguarda(c, codigo, programa, esperaMaximaMs, pausaMs, {});
}

namespace {

// " WHERE" a sequence's row, bound to ValoresSequencia.
QString ChaveSequencia(Contexto& c)
{
    return u" WHERE ASEQS_EMPRESA = "_s + SqlParametro(c, 2) + u" AND ASEQS_UNIDADE = "_s +
           SqlParametro(c, 8) + u" AND ASEQS_CODIGO = "_s + SqlParametro(c, 3);
}

QVector<QVariant> ValoresSequencia(Contexto& c, const QString& codigo)
{
    return {ValorTexto(c.gEmpresa), ValorTexto(c.gUnidade), ValorTexto(codigo)};
}

} // namespace

QString CalculaProximoNumero(Contexto& c, const QString& codigo, const QString& tabela, const QString& coluna)
{
    const QString prefixo = tabela == QLatin1String("CPRAOPSF") ? u"AOPSF"_s : u"ARCCD"_s;
    // The counter and the table's greatest number in one read; either is null when missing.
    auto rs = c.bd().consulta(u"SELECT (SELECT ASEQS_SEQUENCIAL FROM GRLASEQS"_s + ChaveSequencia(c) +
                                  u"), (SELECT MAX("_s + coluna + u") FROM "_s + tabela +
                                  u" WHERE "_s + prefixo + u"_EMPRESA = "_s + SqlParametro(c, 2) +
                                  u" AND "_s + prefixo + u"_UNIDADE = "_s + SqlParametro(c, 8) +
                                  u")"_s,
                              ValoresSequencia(c, codigo) + QVector<QVariant>{ValorTexto(c.gEmpresa), ValorTexto(c.gUnidade)});
    const long long contador = rs.campo(0).isNull() ? 1 : static_cast<long long>(ConverteMoeda(c, rs.campo(0))) + 1;
    const long long daTabela = rs.campo(1).isNull() ? 1 : rs.texto(1).trimmed().toLongLong() + 1;
    return QString::number(std::max(contador, daTabela)).rightJustified(10, QLatin1Char('0'));
}

namespace {

void GravaSequencia(Contexto& c, const QString& codigo, const QString& numero, ComandosJuntos& juntos)
{
    juntos.adiciona(u"UPDATE GRLASEQS SET ASEQS_SEQUENCIAL = ?"_s + ChaveSequencia(c),
                    QList<QVariant>{numero.toLongLong()} + ValoresSequencia(c, codigo));
}

} // namespace

void GravaSequencia(Contexto& c, const QString& codigo, const QString& numero)
{
    ComandosJuntos juntos(c);
    GravaSequencia(c, codigo, numero, juntos);
    juntos.executa();
}

QString ProximoNumeroSequencia(Contexto& c, const QString& codigo, const QString& tabela, const QString& coluna)
{
    return ProximosNumerosSequencia(c, codigo, tabela, coluna, 1);
}

QString ProximosNumerosSequencia(Contexto& c, const QString& codigo, const QString& tabela, const QString& coluna,
                                 int quantos)
{
    plat::Transacao t(c.bd());
    const QString numero = CalculaProximoNumero(c, codigo, tabela, coluna);
    GravaSequencia(c, codigo, QString::number(numero.toLongLong() + std::max(quantos, 1) - 1));
    t.confirma();
    return numero;
}

QString AguardaProximosNumeros(Contexto& c, const QString& codigo, const QString& programa, const QString& tabela,
                               const QString& coluna, int quantos, int esperaMaximaMs, int pausaMs,
                               const std::function<void(ComandosJuntos&)>& comOsNumeros)
{
    QString numero;
    // The counter written with the lock's session row (and the caller's statements).
    const bool tomado = Aguarda(c, codigo, programa, esperaMaximaMs, pausaMs, [&](ComandosJuntos& juntos) {
        numero = CalculaProximoNumero(c, codigo, tabela, coluna);
        GravaSequencia(c, codigo, QString::number(numero.toLongLong() + std::max(quantos, 1) - 1), juntos);
        if (comOsNumeros)
            comOsNumeros(juntos);
    }, !comOsNumeros);
    return tomado ? numero : QString();
}

namespace {

// The user's lock rows under the program code and their session rows removed, in one
// transaction; with a run's record (tabela, chave), its session row goes in the same delete.
void Libera(Contexto& c, const QString& programa, const QString& tabela, const QString& chave, ComandosJuntos& juntos)
{
    // The user and program bound, so that every run's release is compiled once.
    const auto doPrograma = [&](const QString& p) -> QString {
        return u"RTRIM("_s + p + u"MATRICULA) = ? AND RTRIM("_s + p + u"PROGRAMA) = ?"_s;
    };
    const QVector<QVariant> valores{ValorTexto(c.gMatricula.trimmed()), ValorTexto(programa.trimmed())};
    QString sessoes = doPrograma(QString()) + kNaoExecucao;
    QVector<QVariant> valoresSessoes = valores;
    if (!tabela.isEmpty()) {
        sessoes = u"("_s + sessoes + u") OR (ARQUIVO = "_s + SqlParametro(c, 10) +
                  u" AND CHAVE_ARQ = "_s + SqlParametro(c, 80) + u" AND RTRIM(PROGRAMA) = '')"_s;
        valoresSessoes << ValorTexto(tabela) << ValorTexto(chave, 80);
    }
    juntos.adiciona(SqlDelete(c, u"GRLALOCK"_s) + u" WHERE "_s + doPrograma(u"ALOCK_"_s),
                    valores);
    juntos.adiciona(u"DELETE FROM SESSAOBLOQUEIO WHERE "_s + sessoes, valoresSessoes);
}

void Libera(Contexto& c, const QString& programa, const QString& tabela = {}, const QString& chave = {})
{
    ComandosJuntos juntos(c);
    Libera(c, programa, tabela, chave, juntos);
    juntos.executa();
}

} // namespace

void LiberaBloqueiosPrograma(Contexto& c, const QString& programa) { Libera(c, programa); }

bool BloqueiaRegistro(Contexto& c, const QString& tabela, const QString& chave, const QString& programa)
{
    return Tenta(c, tabela, chave, programa, false, 40) == Tentativa::Tomado;
}

bool TomaBloqueio(Contexto& c, const QString& tabela, const QString& chave, const QString& programa, int larguraPrograma)
{
    return Tenta(c, tabela, chave, programa, true, larguraPrograma) == Tentativa::Tomado;
}

void AdicionaBloqueios(Contexto& c, const QString& tabela, const QStringList& chaves, const QString& programa,
                       int larguraPrograma, ComandosJuntos& juntos)
{
    if (chaves.isEmpty())
        return;
    // The keys bound: the same number of keys is compiled once.
    const QString sessao = SessaoAtual(c);
    QStringList bloqueios, sessoes;
    QList<QVariant> valoresBloqueios, valoresSessoes;
    for (const QString& chave : chaves) {
        bloqueios << u"(?, ?, ?, ?)"_s;
        sessoes << u"(?, ?, ?, ?, ?)"_s;
        const QList<QVariant> linha{ValorTexto(tabela), ValorTexto(chave, 80), ValorTexto(c.gMatricula, 15),
                                    ValorTexto(programa, larguraPrograma)};
        valoresBloqueios << linha;
        valoresSessoes << linha << ValorTexto(sessao);
    }
    juntos.adiciona(u"INSERT INTO GRLALOCK (ALOCK_ARQUIVO, ALOCK_CHAVE_ARQ, ALOCK_MATRICULA, ALOCK_PROGRAMA) VALUES "_s +
                        bloqueios.join(u", "_s),
                    valoresBloqueios);
    juntos.adiciona(kInsereSessao + sessoes.join(u", "_s) + kSessaoTomada, valoresSessoes);
}

bool TomaBloqueios(Contexto& c, const QString& tabela, const QStringList& chaves, const QString& programa,
                   int larguraPrograma)
{
    if (chaves.isEmpty())
        return true;
    try {
        ComandosJuntos juntos(c);
        AdicionaBloqueios(c, tabela, chaves, programa, larguraPrograma, juntos);
        juntos.executa();
        return true;
    } catch (const plat::Erro& e) {
        if (e.numero() == plat::ErroChaveDuplicada || e.numero() == plat::ErroRegistroBloqueado)
            return false;
        throw;
    }
}

void LiberaRegistro(Contexto& c, const QString& tabela, const QString& chave, const QString& programa)
{
    const auto doRegistro = [&](const QString& p) -> QString {
        return u" WHERE "_s + p + u"ARQUIVO = "_s + SqlTexto(tabela) + u" AND "_s + p +
               u"CHAVE_ARQ = "_s + SqlTexto(chave, 80) + u" AND RTRIM("_s + p +
               u"MATRICULA) = "_s + SqlTexto(c.gMatricula.trimmed()) + u" AND RTRIM("_s + p +
               u"PROGRAMA) = "_s + SqlTexto(programa.trimmed());
    };
    plat::Transacao t(c.bd());
    c.bd().executa(SqlDelete(c, u"GRLALOCK"_s) + doRegistro(u"ALOCK_"_s));
    c.bd().executa(u"DELETE FROM SESSAOBLOQUEIO"_s + doRegistro(QString()));
    t.confirmaSemEsperarDisco();
}

QString SessaoAtual(Contexto& c)
{
    if (Tipo(c) != TipoBanco::Postgresql)
        return plat::IdentidadeProcesso();
    // The server's session, which ends with the connection however the program ended: asked
    // once per connection and kept with it (a connection opened again asks again). The server
    // notices a workstation that went away without closing (power loss, a cut network) by its
    // keepalive probes, asked for within the lock wait: settings of the session, set with it.
    const QString kLembrada = u"ModBloqueio.sessao"_s;
    if (const QVariant lembrada = c.bd().lembrado(kLembrada); lembrada.isValid())
        return lembrada.toString();
    auto rs = c.bd().consulta(u"SELECT CAST(pid AS VARCHAR) || ' ' || COALESCE(CAST(EXTRACT(EPOCH FROM backend_start) AS VARCHAR), '-'),"
        " set_config('tcp_keepalives_idle', '10', false), set_config('tcp_keepalives_interval', '5', false),"
        " set_config('tcp_keepalives_count', '3', false) FROM pg_stat_activity WHERE pid = pg_backend_pid()"_s);
    const QString sessao = rs.eof() ? u"-"_s : rs.texto(0).trimmed();
    c.bd().lembra(kLembrada, sessao);
    return sessao;
}

bool SessaoAtiva(Contexto& c, const QString& sessao)
{
    const QString s = sessao.trimmed();
    if (Tipo(c) != TipoBanco::Postgresql)
        return plat::ProcessoAtivo(s);
    const QStringList partes = s.split(QLatin1Char(' '));
    bool ok = false;
    const long long pid = partes.size() == 2 ? partes.at(0).toLongLong(&ok) : 0;
    if (!ok)
        return true;
    // Another login's sessions show their id but not their start: the id alone then.
    auto rs = c.bd().consulta(
        u"SELECT 1 FROM pg_stat_activity WHERE pid = "_s + QString::number(pid) +
        u" AND (backend_start IS NULL OR CAST(EXTRACT(EPOCH FROM backend_start) AS VARCHAR) = "_s +
        SqlTexto(partes.at(1)) + u" OR "_s + SqlTexto(partes.at(1)) + u" = '-')"_s);
    return !rs.eof();
}

void RegistraExecucao(Contexto& c, const QString& tabela, const QString& chave, ComandosJuntos& juntos)
{
    GravaSessao(juntos, tabela, chave, c.gMatricula, QString(), 80, SessaoAtual(c));
}

void RegistraExecucao(Contexto& c, const QString& tabela, const QString& chave)
{
    ComandosJuntos juntos(c);
    RegistraExecucao(c, tabela, chave, juntos);
    juntos.executa();
}

void EncerraExecucao(Contexto& c, const QString& tabela, const QString& chave, const QString& programa)
{
    ComandosJuntos juntos(c);
    EncerraExecucao(c, tabela, chave, programa, juntos);
    juntos.executa();
}

void EncerraExecucao(Contexto& c, const QString& tabela, const QString& chave, const QString& programa,
                     ComandosJuntos& juntos)
{
    if (!programa.isEmpty()) {
        Libera(c, programa, tabela, chave, juntos);
        return;
    }
    juntos.adiciona(u"DELETE FROM SESSAOBLOQUEIO"_s + DoRegistro(c, QString()) + u" AND RTRIM(PROGRAMA) = ''"_s,
                    {ValorTexto(tabela), ValorTexto(chave, 80)});
}

QList<ExecucaoEncerrada> ExecucoesEncerradas(Contexto& c, const QString& tabela)
{
    QList<ExecucaoEncerrada> r;
    {
        auto rs = c.bd().consulta(u"SELECT CHAVE_ARQ, MATRICULA, SESSAO FROM SESSAOBLOQUEIO WHERE ARQUIVO = "_s +
                                      SqlParametro(c, 10) + u" AND RTRIM(PROGRAMA) = ''"_s,
                                  {ValorTexto(tabela)});
        for (; !rs.eof(); rs.proximo())
            r.append({rs.texto(0), rs.texto(1), rs.texto(2)});
    }
    r.removeIf([&](const ExecucaoEncerrada& e) { return SessaoAtiva(c, e.sessao); });
    return r;
}

void RetiraExecucao(Contexto& c, const QString& tabela, const ExecucaoEncerrada& e)
{
    RetiraBloqueiosDaSessao(c, e.sessao);
    c.bd().executa(u"DELETE FROM SESSAOBLOQUEIO WHERE ARQUIVO = "_s + SqlTexto(tabela) +
                   u" AND CHAVE_ARQ = "_s + SqlTexto(e.chave, 80) + u" AND SESSAO = "_s +
                   SqlTexto(e.sessao));
}

} // namespace qor::ModBloqueio
