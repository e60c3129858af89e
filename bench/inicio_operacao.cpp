// Benchmark of the limit rows and start dates of the programming on a large plant, on two copies
// (the project's and the reference's):
// - the adequacy of new orders (menu 3.1.2) after the limit rows of every open order of a
//   sequenced product were removed;
// - the recalculation of operation dates (menu 3.1.3) of the busiest month of order starts;
// - the range change of the programming (3.1.1's "Alterar Datas de OPs por Faixa") of the busiest
//   subcentre over the week after today, a week later.
// The reference writes the same rows set-based: the limit rows in one INSERT ... SELECT, the
// first limits in one UPDATE, and the rows the rescheduling rewrites (the orders' operations,
// their limits, starts and need dates, for the range also those of the derived and event-network
// orders) each in one UPDATE, all in one transaction. The dates themselves are laid one
// operation after the other, which no statement computes: the reference writes the values the
// project's run wrote (kept aside after each of its steps, not measured), so it moves the same
// index entries; the reference is what writing them costs. On SQLite both sides leave the rows
// that keep their values alone; on PostgreSQL so do the adequacy and the recalculation, after
// locking every row they lay or zero.
//   bench_inicio_operacao BANCO.db | --postgresql "<conexão>"
// Prints time, statements, the reference's time and the ratio for each.

#include "Medida.h"

#include "sfc/manutencao/InicioOperacao.h"
#include "sfc/programacao/Adequacao.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::bench;

namespace {

QString L(const char* s) { return QString::fromUtf8(s); }

QTextStream out(stdout), err(stderr);

QString D8(const QDate& d) { return d.toString(u"yyyyMMdd"_s); }

QString LimitesDa(const Contexto& c)
{
    return L("CODIGOEMP = ") + SqlTexto(c.gEmpresa) + L(" AND CODIGOUNIDADE = ") + SqlTexto(c.gUnidade);
}

// Open orders of a sequenced product (the programming's orders).
QString Abertas(const Contexto& c)
{
    return L("SELECT AOPSF_NUM_OP FROM CPRAOPSF WHERE ") + EmpresaUnidade(c, "AOPSF") +
           L(" AND AOPSF_DATA_ENC = '00000000' AND AOPSF_DATA_TER = '00000000' AND AOPSF_DATA_EFET = '00000000'"
             " AND AOPSF_QTD_FABRICAR - AOPSF_QTD_FABRICAD > 0 AND AOPSF_COD_ITEM IN (SELECT ASQPR_COD_ITEM FROM CPRASQPR)");
}

const QStringList kPassos{L("ADEQUACAO"), L("RECALCULO"), L("FAIXA")};

QString Guardada(const QString& passo, const char* tabela) { return L("BENCH_INICIO_") + passo + L("_") + QString::fromLatin1(tabela); }

// The open orders' rows as the project's step left them, kept aside in its database (not
// measured): operations (OPS), limits (LIM) and orders (ORD).
void GuardaResultado(Contexto& c, const QString& passo)
{
    const QString abertas = L(" IN (SELECT AOPSF_NUM_OP FROM CPRAOPSF WHERE ") + EmpresaUnidade(c, "AOPSF") +
                            L(" AND AOPSF_DATA_ENC = '00000000' AND AOPSF_DATA_TER = '00000000' AND AOPSF_DATA_EFET = '00000000')");
    c.bd().executa(L("CREATE TABLE ") + Guardada(passo, "OPS") +
                   L(" AS SELECT AOPFO_NUM_OP AS OP, AOPFO_OPERACAO AS OPERACAO, AOPFO_PRIO_SCT AS PRIO, AOPFO_DATA_INI AS D,"
                     " AOPFO_HORA_INI AS H FROM CPRAOPFO WHERE ") +
                   EmpresaUnidade(c, "AOPFO") + L(" AND AOPFO_NUM_OP") + abertas);
    c.bd().executa(L("CREATE TABLE ") + Guardada(passo, "LIM") +
                   L(" AS SELECT OP, OPERACAO, PRIORIDADE AS PRIO, DATALIMITE AS D, HORALIMITE AS H FROM INFOOPFO WHERE ") +
                   LimitesDa(c) + L(" AND OP") + abertas);
    c.bd().executa(L("CREATE TABLE ") + Guardada(passo, "ORD") +
                   L(" AS SELECT AOPSF_NUM_OP AS OP, AOPSF_DATA_INI AS D, AOPSF_DATA_NEC AS N FROM CPRAOPSF WHERE ") +
                   EmpresaUnidade(c, "AOPSF") + L(" AND AOPSF_NUM_OP") + abertas);
}

void ApagaResultados(Contexto& c)
{
    for (const QString& passo : kPassos)
        for (const char* t : {"OPS", "LIM", "ORD"})
            c.bd().executa(L("DROP TABLE IF EXISTS ") + Guardada(passo, t));
}

// What the project's step wrote, in the reference's own temporary tables (not measured); on
// SQLite read from the project's copy (origem, attached).
void TrazResultado(Contexto& r, const QString& passo, const QString& origem)
{
    for (const char* t : {"OPS", "LIM", "ORD"}) {
        r.bd().executa(L("DROP TABLE IF EXISTS NOVAS_") + QString::fromLatin1(t));
        r.bd().executa(L("CREATE TEMP TABLE NOVAS_") + QString::fromLatin1(t) + L(" AS SELECT * FROM ") + origem +
                       Guardada(passo, t));
        // The planner's figures of the new table, so that the reference's statements get their best plan.
        r.bd().executa(L("ANALYZE NOVAS_") + QString::fromLatin1(t));
    }
}

// On SQLite only the rows whose values change are written (a value written over itself still
// rewrites its index entries), as the project writes them there: the condition that leaves the
// others out (columns against their new values), empty on PostgreSQL unless the project writes
// only those there too (emTodos).
QString SoMudadas(const Contexto& c, const QStringList& colunas, const QStringList& valores, bool emTodos = false)
{
    if (Tipo(c) != TipoBanco::Sqlite && !emTodos)
        return QString();
    QStringList difere;
    for (qsizetype i = 0; i < colunas.size(); ++i)
        difere << colunas[i] + (Tipo(c) == TipoBanco::Sqlite ? L(" IS NOT ") : L(" IS DISTINCT FROM ")) + valores[i];
    return L(" AND (") + difere.join(L(" OR ")) + L(")");
}

// On PostgreSQL the rows of the orders in BENCH_OPS the rescheduling would rewrite, locked in one
// statement, as the project's completion of limit rows locks them before writing those that change.
void TravaOrdens(Contexto& c)
{
    if (Tipo(c) != TipoBanco::Postgresql)
        return;
    const QString ops = L(" AND N.OP IN (SELECT OP FROM BENCH_OPS)");
    (void)c.bd().consulta(
        L("SELECT (SELECT COUNT(*) FROM (SELECT 1 FROM CPRAOPFO, NOVAS_OPS N WHERE ") + EmpresaUnidade(c, "AOPFO") +
        L(" AND AOPFO_NUM_OP = N.OP AND AOPFO_OPERACAO = N.OPERACAO AND AOPFO_PRIO_SCT = N.PRIO") + ops +
        L(" FOR NO KEY UPDATE OF CPRAOPFO) T) + (SELECT COUNT(*) FROM (SELECT 1 FROM INFOOPFO, NOVAS_LIM N WHERE ") +
        LimitesDa(c) + L(" AND INFOOPFO.OP = N.OP AND INFOOPFO.OPERACAO = N.OPERACAO AND INFOOPFO.PRIORIDADE = N.PRIO") + ops +
        L(" FOR NO KEY UPDATE OF INFOOPFO) T) + (SELECT COUNT(*) FROM (SELECT 1 FROM CPRAOPSF, NOVAS_ORD N WHERE ") +
        EmpresaUnidade(c, "AOPSF") + L(" AND AOPSF_NUM_OP = N.OP") + ops + L(" FOR NO KEY UPDATE OF CPRAOPSF) T)"));
}

// The rows the rescheduling of the orders in BENCH_OPS rewrites, with the project's values: their
// operations, limits and need dates (and starts, comInicio). soMudadas: on PostgreSQL too only
// the rows that change (TravaOrdens locked them all first).
void ReescreveOrdens(Contexto& c, bool comInicio = false, bool soMudadas = false)
{
    const QString ops = L(" AND N.OP IN (SELECT OP FROM BENCH_OPS)");
    c.bd().executa(L("UPDATE CPRAOPFO SET AOPFO_DATA_INI = N.D, AOPFO_HORA_INI = N.H FROM NOVAS_OPS N WHERE ") +
                   EmpresaUnidade(c, "AOPFO") +
                   L(" AND AOPFO_NUM_OP = N.OP AND AOPFO_OPERACAO = N.OPERACAO AND AOPFO_PRIO_SCT = N.PRIO") + ops +
                   SoMudadas(c, {L("AOPFO_DATA_INI"), L("AOPFO_HORA_INI")}, {L("N.D"), L("N.H")}, soMudadas));
    c.bd().executa(L("UPDATE INFOOPFO SET DATALIMITE = N.D, HORALIMITE = N.H FROM NOVAS_LIM N WHERE ") + LimitesDa(c) +
                   L(" AND INFOOPFO.OP = N.OP AND INFOOPFO.OPERACAO = N.OPERACAO AND INFOOPFO.PRIORIDADE = N.PRIO") + ops +
                   SoMudadas(c, {L("DATALIMITE"), L("HORALIMITE")}, {L("N.D"), L("N.H")}, soMudadas));
    c.bd().executa(L("UPDATE CPRAOPSF SET ") + (comInicio ? L("AOPSF_DATA_INI = N.D, ") : QString()) +
                   L("AOPSF_DATA_NEC = N.N FROM NOVAS_ORD N WHERE ") + EmpresaUnidade(c, "AOPSF") +
                   L(" AND AOPSF_NUM_OP = N.OP") + ops +
                   (comInicio ? SoMudadas(c, {L("AOPSF_DATA_INI"), L("AOPSF_DATA_NEC")}, {L("N.D"), L("N.N")}, soMudadas)
                              : SoMudadas(c, {L("AOPSF_DATA_NEC")}, {L("N.N")}, soMudadas)));
}

// The orders' missing limit rows (from the order's or the operation's start) and their first
// limits zeroed, after the orphans are deleted; on PostgreSQL the rows locked first and only the
// limits that change zeroed.
void LimitesReferencia(Contexto& c, bool doInicioDaOrdem)
{
    TravaOrdens(c);
    c.bd().executa(L("DELETE FROM INFOOPFO WHERE NOT EXISTS (SELECT 1 FROM CPRAOPFO WHERE AOPFO_EMPRESA = CODIGOEMP"
                     " AND AOPFO_UNIDADE = CODIGOUNIDADE AND AOPFO_NUM_OP = OP AND AOPFO_OPERACAO = OPERACAO"
                     " AND AOPFO_PRIO_SCT = PRIORIDADE)"));
    c.bd().executa(L("INSERT INTO INFOOPFO (CODIGOEMP, CODIGOUNIDADE, OP, OPERACAO, PRIORIDADE, DATALIMITE, HORALIMITE)"
                     " SELECT AOPFO_EMPRESA, AOPFO_UNIDADE, AOPFO_NUM_OP, AOPFO_OPERACAO, AOPFO_PRIO_SCT, ") +
                   (doInicioDaOrdem ? L("AOPSF_DATA_INI, AOPSF_HORA_INI") : L("AOPFO_DATA_INI, AOPFO_HORA_INI")) +
                   L(" FROM CPRAOPFO, CPRAOPSF WHERE AOPSF_EMPRESA = AOPFO_EMPRESA AND AOPSF_UNIDADE = AOPFO_UNIDADE"
                     " AND AOPSF_NUM_OP = AOPFO_NUM_OP AND ") +
                   EmpresaUnidade(c, "AOPFO") +
                   L(" AND AOPFO_NUM_OP IN (SELECT OP FROM BENCH_OPS) AND NOT EXISTS (SELECT 1 FROM INFOOPFO I"
                     " WHERE I.CODIGOEMP = AOPFO_EMPRESA AND I.CODIGOUNIDADE = AOPFO_UNIDADE AND I.OP = AOPFO_NUM_OP"
                     " AND I.OPERACAO = AOPFO_OPERACAO AND I.PRIORIDADE = AOPFO_PRIO_SCT)"));
    c.bd().executa(L("UPDATE INFOOPFO SET DATALIMITE = '00000000', HORALIMITE = '0000000000' WHERE ") + LimitesDa(c) +
                   SoMudadas(c, {L("DATALIMITE"), L("HORALIMITE")}, {L("'00000000'"), L("'0000000000'")}, true) +
                   L(" AND OP IN (SELECT OP FROM BENCH_OPS) AND OPERACAO || PRIORIDADE = (SELECT MIN(I.OPERACAO || I.PRIORIDADE)"
                     " FROM INFOOPFO I WHERE I.CODIGOEMP = INFOOPFO.CODIGOEMP AND I.CODIGOUNIDADE = INFOOPFO.CODIGOUNIDADE"
                     " AND I.OP = INFOOPFO.OP)"));
}

// A reference's work in one transaction over the orders the selection names (kept in BENCH_OPS).
template <typename F>
Tempo Referencia(Contexto& c, const QString& selecao, F&& escrita)
{
    return Mede(c, [&] {
        plat::Transacao t(c.bd());
        c.bd().executa(L("CREATE TEMP TABLE BENCH_OPS AS ") + selecao);
        escrita();
        c.bd().executa(L("DROP TABLE BENCH_OPS"));
        t.confirma();
    });
}

struct Plano {
    QString mesIni, mesFim;     // the busiest month of order starts
    QString subcentro;          // padded to 15
    QString semanaIni, semanaFim, novaData;
};

// The busiest month of open sequenced orders' starts, and the subcentre with the most of them
// in the week from the first Monday after today (moved to the Monday after).
Plano Escolhe(Contexto& c)
{
    Plano p;
    const QString mes = PrimeiroValor(c, L("SELECT SUBSTR(AOPSF_DATA_INI, 1, 6) FROM CPRAOPSF WHERE AOPSF_NUM_OP IN (") +
                                             Abertas(c) + L(") GROUP BY SUBSTR(AOPSF_DATA_INI, 1, 6) ORDER BY COUNT(*) DESC, 1"));
    p.mesIni = mes + L("01");
    p.mesFim = D8(QDate::fromString(p.mesIni, u"yyyyMMdd"_s).addMonths(1).addDays(-1));
    QDate segunda = QDate::currentDate().addDays(1);
    while (segunda.dayOfWeek() != 1)
        segunda = segunda.addDays(1);
    p.semanaIni = D8(segunda);
    p.semanaFim = D8(segunda.addDays(6));
    p.novaData = D8(segunda.addDays(7));
    p.subcentro = Pad(PrimeiroValor(c, L("SELECT AOPFO_SUBCENTRO FROM CPRAOPFO, CPRAOPSF, CPRASQPR WHERE ") +
                                           EmpresaUnidade(c, "AOPSF") +
                                           L(" AND AOPFO_EMPRESA = AOPSF_EMPRESA AND AOPFO_UNIDADE = AOPSF_UNIDADE"
                                             " AND AOPFO_NUM_OP = AOPSF_NUM_OP AND ASQPR_SUBCENTRO = AOPFO_SUBCENTRO"
                                             " AND ASQPR_COD_ITEM = AOPSF_COD_ITEM AND AOPSF_DATA_INI >= ") +
                                           SqlTexto(p.semanaIni) + L(" AND AOPSF_DATA_INI <= ") + SqlTexto(p.semanaFim) +
                                           L(" AND AOPSF_DATA_ENC = '00000000' AND AOPSF_DATA_TER = '00000000'"
                                             " AND AOPSF_DATA_EFET = '00000000' GROUP BY AOPFO_SUBCENTRO"
                                             " ORDER BY COUNT(DISTINCT AOPSF_NUM_OP) DESC, 1")),
                      15);
    return p;
}

// On SQLite the copy's log folded into it, untimed, before each measured step: a step whose
// commit takes the log past the checkpoint size copied back the pages written before it too
// (the limit rows removed, the previous step's rows), at scale 100 and not at scale 20, on one
// side and not on the other.
void EsvaziaLog(Contexto& c)
{
    if (Tipo(c) == TipoBanco::Sqlite)
        LeTudo(c, L("PRAGMA wal_checkpoint(TRUNCATE)"));
}

// Removes the limit rows of every open order of a sequenced product (not measured).
int TiraLimites(Contexto& c)
{
    return c.bd().executa(L("DELETE FROM INFOOPFO WHERE ") + LimitesDa(c) + L(" AND OP IN (") + Abertas(c) + L(")"));
}

// The orders of the range and, after them, their derived and event-network orders (open).
QString OrdensDaFaixaEDependentes(const Contexto& c, const Plano& p)
{
    const QString faixa = Abertas(c) + L(" AND AOPSF_DATA_INI >= ") + SqlTexto(p.semanaIni) + L(" AND AOPSF_DATA_INI <= ") +
                          SqlTexto(p.semanaFim) + L(" AND EXISTS (SELECT 1 FROM CPRASQPR WHERE ASQPR_SUBCENTRO = ") +
                          SqlTexto(p.subcentro) +
                          L(" AND ASQPR_COD_ITEM = AOPSF_COD_ITEM) AND EXISTS (SELECT 1 FROM CPRAOPFO WHERE AOPFO_EMPRESA ="
                            " AOPSF_EMPRESA AND AOPFO_UNIDADE = AOPSF_UNIDADE AND AOPFO_NUM_OP = AOPSF_NUM_OP"
                            " AND AOPFO_SUBCENTRO = ") +
                          SqlTexto(p.subcentro) + L(")");
    const QString abertaS = L(" AND S.AOPSF_DATA_ENC = '00000000' AND S.AOPSF_DATA_TER = '00000000'"
                              " AND S.AOPSF_DATA_EFET = '00000000'");
    return L("SELECT AOPSF_NUM_OP AS OP FROM CPRAOPSF WHERE AOPSF_NUM_OP IN (") + faixa +
           L(") UNION SELECT G.OP FROM GERAOPMPS G, CPRAOPSF S WHERE G.CODIGOEMP = ") + SqlTexto(c.gEmpresa) +
           L(" AND G.CODIGOUNIDADE = ") + SqlTexto(c.gUnidade) + L(" AND G.OPORIGEM IN (") + faixa +
           L(") AND G.CODIGOITEM <> G.PRODUTO AND S.AOPSF_EMPRESA = G.CODIGOEMP AND S.AOPSF_UNIDADE = G.CODIGOUNIDADE"
             " AND S.AOPSF_NUM_OP = G.OP") +
           abertaS +
           L(" UNION SELECT O2.AEVOR_ORDEM_N FROM CPRAOPSF M, PLNAEVOR O1, PLNAEVEN E1, PLNAEVEN E2, PLNAEVOR O2,"
             " CPRAOPSF S WHERE M.AOPSF_EMPRESA = ") +
           SqlTexto(c.gEmpresa) + L(" AND M.AOPSF_UNIDADE = ") + SqlTexto(c.gUnidade) + L(" AND M.AOPSF_NUM_OP IN (") + faixa +
           L(") AND O1.AEVOR_EMPRESA = M.AOPSF_EMPRESA AND O1.AEVOR_UNIDADE = M.AOPSF_UNIDADE AND O1.AEVOR_TIPO_ORDEM = 'OP'"
             " AND O1.AEVOR_ORDEM_N = M.AOPSF_NUM_OP AND E1.AEVEN_EMPRESA = O1.AEVOR_EMPRESA"
             " AND E1.AEVEN_UNIDADE = O1.AEVOR_UNIDADE AND E1.AEVEN_NUM_EVENTO = O1.AEVOR_NUM_EVENTO"
             " AND E1.AEVEN_COD_ITEM = M.AOPSF_COD_ITEM AND E2.AEVEN_EMPRESA = E1.AEVEN_EMPRESA"
             " AND E2.AEVEN_UNIDADE = E1.AEVEN_UNIDADE AND E2.AEVEN_P_SUPERIOR = E1.AEVEN_NUM_EVENTO"
             " AND O2.AEVOR_EMPRESA = E2.AEVEN_EMPRESA AND O2.AEVOR_UNIDADE = E2.AEVEN_UNIDADE"
             " AND O2.AEVOR_NUM_EVENTO = E2.AEVEN_NUM_EVENTO AND O2.AEVOR_TIPO_ORDEM = 'OP'"
             " AND S.AOPSF_EMPRESA = O2.AEVOR_EMPRESA AND S.AOPSF_UNIDADE = O2.AEVOR_UNIDADE"
             " AND S.AOPSF_NUM_OP = O2.AEVOR_ORDEM_N") +
           abertaS;
}

QString Detalhe(int ordens, const Tempo& t, const QString& mais)
{
    return u"%1 OPs, %2 comandos por OP%3"_s
        .arg(ordens)
        .arg(ordens > 0 ? double(t.comandos) / ordens : 0.0, 0, 'f', 1)
        .arg(mais);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(u"Limites e datas de início das operações da programação."_s);
    p.addHelpOption();
    p.addPositionalArgument(u"banco"_s, u"Banco SQLite da planta (não é alterado)."_s);
    OpcaoPostgresql(p);
    p.process(app);
    return RodaNasDuasCopias(p, err, [](Contexto& c, Contexto& r, const QString& planta, const QString& pasta) {
        const Plano pl = Escolhe(c);
        int semLimites = 0;
        sfc::ResultadoAdequacao adequacao, recalculo;
        InicioOP::ResultadoFaixa faixa;
        Tempo tAdequacao, tRecalculo, tFaixa;
        {
            // On a server database both connections work on the same tables: each side starts from
            // the plant's rows, put back when it ends.
            std::unique_ptr<GuardaTabelas> guarda;
            if (EhConexao(planta))
                guarda = std::make_unique<GuardaTabelas>(c, QStringList(), out, OrdensDaEmpresaUnidade(c));
            ApagaResultados(c);
            semLimites = TiraLimites(c);
            EsvaziaLog(c);
            tAdequacao = Mede(c, [&] { adequacao = sfc::AdequaNovasOrdens(c); });
            GuardaResultado(c, kPassos[0]);
            EsvaziaLog(c);
            tRecalculo = Mede(c, [&] {
                recalculo = sfc::RecalculaDatas(c, {pl.mesIni, pl.mesFim, L("0000000000"), L("9999999999")});
            });
            GuardaResultado(c, kPassos[1]);
            EsvaziaLog(c);
            tFaixa = Mede(c, [&] {
                faixa = InicioOP::AlteraFaixaSubcentro(c, {pl.subcentro, pl.semanaIni, pl.semanaFim, pl.novaData});
            });
            GuardaResultado(c, kPassos[2]);
        }
        // The project's rows as the reference reads them: the same tables of a server database, or
        // the project's copy attached.
        QString origem;
        if (!EhConexao(planta)) {
            r.bd().executa(L("ATTACH DATABASE ") + SqlTexto(QDir(pasta).filePath(L("projeto.db"))) + L(" AS PROJETO"));
            origem = L("PROJETO.");
        }
        Tempo rAdequacao, rRecalculo, rFaixa;
        {
            std::unique_ptr<GuardaTabelas> guarda;
            if (EhConexao(planta))
                guarda = std::make_unique<GuardaTabelas>(r, QStringList(), out, OrdensDaEmpresaUnidade(r));
            TiraLimites(r);
            TrazResultado(r, kPassos[0], origem);
            const QString semLinha = L(" AND EXISTS (SELECT 1 FROM CPRAOPFO WHERE ") + EmpresaUnidade(r, "AOPFO") +
                                     L(" AND AOPFO_NUM_OP = AOPSF_NUM_OP AND NOT EXISTS (SELECT 1 FROM INFOOPFO WHERE ") +
                                     LimitesDa(r) +
                                     L(" AND OP = AOPFO_NUM_OP AND OPERACAO = AOPFO_OPERACAO AND PRIORIDADE = AOPFO_PRIO_SCT))");
            EsvaziaLog(r);
            rAdequacao = Referencia(r, L("SELECT AOPSF_NUM_OP AS OP FROM CPRAOPSF WHERE AOPSF_NUM_OP IN (") + Abertas(r) +
                                           L(")") + semLinha,
                                    [&] {
                                        LimitesReferencia(r, true);
                                        ReescreveOrdens(r, false, true);
                                    });
            TrazResultado(r, kPassos[1], origem);
            const QString comLinha = L(" AND EXISTS (SELECT 1 FROM INFOOPFO WHERE ") + LimitesDa(r) + L(" AND OP = AOPSF_NUM_OP)");
            EsvaziaLog(r);
            rRecalculo = Referencia(r,
                                    L("SELECT AOPSF_NUM_OP AS OP FROM CPRAOPSF WHERE AOPSF_NUM_OP IN (") + Abertas(r) +
                                        L(") AND AOPSF_DATA_INI >= ") + SqlTexto(pl.mesIni) + L(" AND AOPSF_DATA_INI <= ") +
                                        SqlTexto(pl.mesFim) + comLinha,
                                    [&] {
                                        LimitesReferencia(r, false);
                                        ReescreveOrdens(r, false, true);
                                    });
            TrazResultado(r, kPassos[2], origem);
            EsvaziaLog(r);
            rFaixa = Referencia(r, OrdensDaFaixaEDependentes(r, pl), [&] { ReescreveOrdens(r, true); });
        }
        ApagaResultados(c);
        const QString falhou = L(", FALHOU");
        Linha(out, u"Adequação de novas OPs (3.1.2), sem linhas de limite"_s, tAdequacao, rAdequacao,
              Detalhe(adequacao.ordens, tAdequacao,
                      u", %1 tratadas, %2 linhas de limite retiradas%3"_s
                          .arg(adequacao.tratadas)
                          .arg(semLimites)
                          .arg(adequacao.falha ? falhou : QString())));
        Linha(out, u"Recálculo das datas das operações (3.1.3), um mês"_s, tRecalculo, rRecalculo,
              Detalhe(recalculo.ordens, tRecalculo,
                      u", %1 tratadas, %2 a %3%4"_s
                          .arg(recalculo.tratadas)
                          .arg(pl.mesIni, pl.mesFim)
                          .arg(recalculo.falha ? falhou : QString())));
        Linha(out, u"Alteração de datas por faixa do subcentro, uma semana"_s, tFaixa, rFaixa,
              Detalhe(faixa.encontradas, tFaixa,
                      u", %1 movidas, %2 de %3 a %4 para %5%6"_s
                          .arg(faixa.movidas)
                          .arg(pl.subcentro.trimmed(), pl.semanaIni, pl.semanaFim, pl.novaData)
                          .arg(faixa.falha ? falhou : QString())));
        return 0;
    });
}
