#pragma once
// What every benchmark prints: one line per operation with the project's time, the time of the
// same work written as plain set-based SQL on the same file in the same run (or "sem referência"),
// their ratio and the statements the project sent. scripts/bench.sh reads these lines (the "razão" is what to watch:
// it does not depend on the machine). On SQLite, where the whole work runs in this program, the
// line also gives the CPU time of both and its ratio, which holds steady on a busy machine where
// the wall-clock ratio does not.

#include "common/base/Contexto.h"
#include "common/base/Dialeto.h"
#include "common/base/Sql.h"
#include "platform/Db.h"
#include "platform/Mensagens.h"
#include "schema/Esquema.h"

#include <QCommandLineParser>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QVector>

#include <algorithm>
#include <functional>
#include <memory>

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

namespace qor::bench {

using namespace Qt::Literals::StringLiterals;

struct Tempo {
    double s = 0;
    long long comandos = 0;
    double cpu = -1; // this program's CPU seconds, on SQLite only (else -1)
};

inline double CpuDoPrograma()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + t.tv_nsec / 1e9;
}

// Runs f and measures it on the connection of c.
template <typename F>
Tempo Mede(Contexto& c, F&& f)
{
    const long long antes = c.bd().comandosEnviados();
    const double cpu = CpuDoPrograma();
    QElapsedTimer t;
    t.start();
    f();
    return {t.nsecsElapsed() / 1e9, c.bd().comandosEnviados() - antes,
            Tipo(c) == TipoBanco::Sqlite ? CpuDoPrograma() - cpu : -1.0};
}

// The best of n runs of f (the first also finds the pages cold and prepares the statement);
// a read of a few rows takes many runs to give a steady figure.
template <typename F>
Tempo MelhorDe(Contexto& c, int n, F&& f)
{
    Tempo r = Mede(c, f);
    for (int i = 1; i < n; ++i) {
        const Tempo t = Mede(c, f);
        if (t.s < r.s)
            r = t;
    }
    return r;
}
template <typename F>
Tempo MelhorDeTres(Contexto& c, F&& f)
{
    return MelhorDe(c, 3, std::forward<F>(f));
}

// The first field of the first row of a statement (empty when it finds none).
inline QString PrimeiroValor(Contexto& c, const QString& sql)
{
    auto rs = c.bd().consulta(sql);
    return rs.eof() ? QString() : rs.texto(0);
}

// An operation with no reference (Tempo{}: nothing does the same work faster to compare with)
// prints "sem referência" instead of a time and a ratio.
inline void Linha(QTextStream& out, const QString& operacao, const Tempo& projeto, const Tempo& referencia,
                  const QString& detalhe = QString())
{
    out << operacao << ": projeto " << QString::number(projeto.s, 'f', 3) << " s, ";
    if (referencia.s > 0)
        out << "referência " << QString::number(referencia.s, 'f', 3) << " s, razão "
            << QString::number(projeto.s / referencia.s, 'f', 2);
    else
        out << "sem referência";
    out << ", " << projeto.comandos << " comandos";
    if (projeto.cpu >= 0 && referencia.cpu > 0)
        out << ", CPU " << QString::number(projeto.cpu, 'f', 3) << " s / " << QString::number(referencia.cpu, 'f', 3)
            << " s, razão CPU " << QString::number(projeto.cpu / referencia.cpu, 'f', 2);
    if (!detalhe.isEmpty())
        out << " (" << detalhe << ")";
    out << "\n";
    out.flush();
}

// Writes a file's pages to disk now, so that the kernel does not flush a fresh copy while the
// first step is being measured (0.8 s at scale 100).
inline void GravaNoDisco(const QString& arquivo)
{
    const int fd = ::open(QFile::encodeName(arquivo).constData(), O_RDONLY);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// A copy of the plant (and its log), so the file given stays as it was generated.
inline QString Copia(const QString& original, const QString& pasta, const QString& nome)
{
    const QString destino = QDir(pasta).filePath(nome);
    QFile::remove(destino);
    if (!QFile::copy(original, destino))
        return QString();
    GravaNoDisco(destino);
    if (QFile::exists(original + u"-wal"_s)) {
        QFile::copy(original + u"-wal"_s, destino + u"-wal"_s);
        GravaNoDisco(destino + u"-wal"_s);
    }
    return destino;
}

// Opens the plant as the programs do (a SQLite file or an ODBC connection string of another
// kind), as the company and unit of the system parameter unless given. padrao: the SQLite
// defaults instead of the data layer's settings (to measure them).
inline void Abre(Contexto& c, const QString& plantaOuConexao, const QString& empresa, const QString& unidade, bool padrao)
{
    const bool arquivo = !plantaOuConexao.contains(QLatin1Char('='));
    c.programa.codigoAplicacao = u"QORMPS"_s;
    c.gStringConexao = arquivo ? esquema::stringConexaoSqlite(plantaOuConexao) : plantaOuConexao;
    c.gTipoBanco = esquema::tipoBanco(esquema::motorDaConexao(c.gStringConexao));
    c.gSepDecimal = u"."_s;
    c.gMatricula = Pad(u"BENCH"_s, 15);
    c.gBancoDados = plat::BancoDados::abre(c.gStringConexao);
    if (!arquivo && c.gTipoBanco == QLatin1String("POSTGRESQL"))
        c.bd().executa(u"SET max_parallel_workers_per_gather = 0"_s); // as a program's session
    if (padrao && c.gTipoBanco == QLatin1String("SQLITE")) {
        c.bd().executa(u"PRAGMA cache_size = -2000"_s);
        c.bd().executa(u"PRAGMA wal_autocheckpoint = 1000"_s);
        c.bd().executa(u"PRAGMA mmap_size = 0"_s);
    }
    auto rs = c.bd().consulta(u"SELECT ATABS_DESC_ABREV FROM GRLATABS WHERE ATABS_TABELA = 'PDRA'"
                                             " AND ATABS_CODIGO_ALFA = 'PARAM-SIS'"_s);
    const QString par = rs.eof() ? QString() : rs.texto(0);
    c.gEmpresa = !empresa.isEmpty() ? empresa : par.mid(6, 2);
    c.gUnidade = Pad(!unidade.isEmpty() ? unidade : par.mid(8, 8), 8);
}

// The command line of a benchmark over a copy of a plant: the plant, its company and unit.
inline void OpcoesPlanta(QCommandLineParser& p, const QString& descricao)
{
    p.setApplicationDescription(descricao);
    p.addHelpOption();
    p.addPositionalArgument(u"banco"_s, u"Banco SQLite da planta (não é alterado)."_s);
    p.addOption({u"empresa"_s, u"Empresa (padrão: a do parâmetro do sistema)."_s, u"e"_s});
    p.addOption({u"unidade"_s, u"Unidade (padrão: a do parâmetro do sistema)."_s, u"u"_s});
}

// The plant named on that command line, copied into pasta as nome and opened as its company and
// unit. False, with the message printed, when the copy cannot be made.
inline bool AbreCopiaDaPlanta(const QCommandLineParser& p, const QString& pasta, const QString& nome, Contexto& c,
                              QTextStream& err)
{
    const QString original = p.positionalArguments().first();
    const QString arquivo = Copia(original, pasta, nome);
    if (arquivo.isEmpty()) {
        err << "Não foi possível copiar " << original << "\n";
        return false;
    }
    Abre(c, arquivo, p.value(u"empresa"_s), p.value(u"unidade"_s), false);
    return true;
}

// The option of the benchmarks that also run on PostgreSQL: the plant as the ODBC connection
// string of a database instead of a SQLite file.
inline void OpcaoPostgresql(QCommandLineParser& p)
{
    p.addOption({u"postgresql"_s, u"String de conexão ODBC da planta num banco PostgreSQL."_s,
                 u"string"_s});
}

// A plant named by a connection string rather than a file.
inline bool EhConexao(const QString& planta) { return planta.contains(QLatin1Char('=')); }

// The plant of a command line with OpcaoPostgresql: the SQLite file or the connection string.
// Empty, with the message printed, unless exactly one of them is given.
inline QString PlantaInformada(const QCommandLineParser& p, QTextStream& err)
{
    const QString pg = p.value(u"postgresql"_s);
    if (p.positionalArguments().size() != (pg.isEmpty() ? 1 : 0)) {
        err << "Informe o arquivo do banco ou --postgresql.\n";
        return QString();
    }
    return pg.isEmpty() ? p.positionalArguments().first() : pg;
}

// What a benchmark works on: a copy of a SQLite plant in pasta as nome, or a PostgreSQL
// database itself (its connection string). Empty, with the message printed, when the copy
// cannot be made.
inline QString CopiaDeTrabalho(const QString& planta, const QString& pasta, const QString& nome, QTextStream& err)
{
    if (EhConexao(planta))
        return planta;
    const QString copia = Copia(planta, pasta, nome);
    if (copia.isEmpty())
        err << "Não foi possível copiar " << planta << "\n";
    return copia;
}

// The server lock of the benchmarks on a database they work on directly (PostgreSQL): taken
// exclusive by one that writes (GuardaTabelas), shared by those that only read. Waited for
// (looked at again every two seconds, so the wait is not bounded by the server's lock timeout),
// the wait said once on out.
inline constexpr const char* kTravaBenchmarks = "734043";
inline void EsperaTravaBenchmarks(Contexto& c, bool compartilhada, QTextStream& out)
{
    const QString tenta = compartilhada ? u"pg_try_advisory_lock_shared("_s : u"pg_try_advisory_lock("_s;
    bool avisou = false;
    while (PrimeiroValor(c, u"SELECT CASE WHEN "_s + tenta + QLatin1String(kTravaBenchmarks) +
                                u") THEN 1 ELSE 0 END"_s)
               .trimmed() != QLatin1String("1")) {
        if (!avisou)
            out << (compartilhada ? "  aguardando um benchmark que grava neste banco\n"
                                  : "  aguardando outro benchmark neste banco\n");
        out.flush();
        avisou = true;
        QThread::sleep(2);
    }
}

// A benchmark that reads a database it works on directly (PostgreSQL) and keeps none of its
// writes waits while one that writes there runs, and holds those off while it lives: a writer
// changes the tables and puts them back only when it ends, and a reader in between would measure
// (and count) another plant.
class LeituraSemEscritores {
public:
    LeituraSemEscritores(Contexto& c, QTextStream& out) : c_(c) { EsperaTravaBenchmarks(c_, true, out); }
    ~LeituraSemEscritores()
    {
        try {
            c_.bd().executa(u"SELECT pg_advisory_unlock_shared("_s + QLatin1String(kTravaBenchmarks) +
                            u")"_s);
        } catch (const plat::Erro&) {
            // The lock ends with the session anyway.
        }
    }
    LeituraSemEscritores(const LeituraSemEscritores&) = delete;
    LeituraSemEscritores& operator=(const LeituraSemEscritores&) = delete;

private:
    Contexto& c_;
};

// The tables a benchmark changes in a database it works on directly (PostgreSQL), copied aside
// when it starts and put back when it ends, after a failure too. Tables are named parents first
// (a table referred to by another before it): they are emptied children first and filled parents
// first, all in one transaction, so the references hold at every statement.
//
// Benchmarks that write on the same database run one after another: a guard holds a server lock
// (an advisory lock of the session) while it lives, and a second benchmark waits for it, as it
// waits for those that only read there (LeituraSemEscritores). The copies carry the server session
// of the run that made them (BENCH_<session>_<table>), so a run only ever puts back its own
// copies, or those of a run whose session has ended (killed), which it puts back first. The
// deliveries and the routing demand go back with the demand summary's triggers off and the summary
// computed once afterwards, in the same transaction (the triggers over a whole table's delete and
// insert take many minutes at a large plant).
//
// The condition on a table's company and unit columns (PREFIXO_EMPRESA, PREFIXO_UNIDADE; without
// a prefix CODIGOEMP, CODIGOUNIDADE) for the context's company and unit.
inline QString EmpresaUnidade(const Contexto& c, const char* prefixo)
{
    const QString p = QString::fromLatin1(prefixo);
    const QString empresa = p.isEmpty() ? u"CODIGOEMP"_s : p + u"_EMPRESA"_s;
    const QString unidade = p.isEmpty() ? u"CODIGOUNIDADE"_s : p + u"_UNIDADE"_s;
    return empresa + u" = "_s + SqlTexto(c.gEmpresa) + u" AND "_s + unidade +
           u" = "_s + SqlTexto(c.gUnidade);
}

// Of a large table whose run changes a few rows, a part may be guarded instead (ParteTabela: the
// rows a condition picks, the same rows before and after the run): only the rows of the part
// that differ from the copy are put back (deleted, then the copy's missing rows inserted), with
// the table's triggers on. Parts are named parents first, as tables are. A part's copy carries
// its place among the parts, its table and its condition (the copy's comment, in base 64), so
// that any writing benchmark puts back the parts a killed run left, whatever it guards.
struct ParteTabela {
    QString tabela;
    QString onde; // " WHERE ..." on the table's columns, unqualified
};

// The company and unit's rows of a table (EmpresaUnidade): what a run of the context writes there.
inline ParteTabela DaEmpresaUnidade(const Contexto& c, const char* tabela, const char* prefixo = "")
{
    return {QString::fromLatin1(tabela), u" WHERE "_s + EmpresaUnidade(c, prefixo)};
}

// A whole table guarded as a part (a table without company and unit columns): only its rows that
// differ are put back.
inline ParteTabela TabelaInteira(const char* tabela)
{
    return {QString::fromLatin1(tabela), u" WHERE 1 = 1"_s};
}

// The company and unit's production orders: headers, operations and the operations' limits.
inline QVector<ParteTabela> OrdensDaEmpresaUnidade(const Contexto& c)
{
    return {DaEmpresaUnidade(c, "CPRAOPSF", "AOPSF"), DaEmpresaUnidade(c, "CPRAOPFO", "AOPFO"), DaEmpresaUnidade(c, "INFOOPFO")};
}

class GuardaTabelas {
public:
    GuardaTabelas(Contexto& c, const QStringList& tabelas, QTextStream& out, const QVector<ParteTabela>& partes = {})
        : c_(c), tabelas_(tabelas), out_(out)
    {
        travaBenchmarks();
        try {
            sessao_ = PrimeiroValor(c_, u"SELECT pg_backend_pid()"_s).trimmed();
            restauraDeixadas();
            plat::Transacao t(c_.bd());
            for (const QString& tab : tabelas_)
                c_.bd().executa(u"CREATE TABLE "_s + Guardada(sessao_, tab) + u" AS SELECT * FROM "_s +
                                tab);
            for (qsizetype i = 0; i < partes.size(); ++i) {
                const ParteTabela& p = partes.at(i);
                const QString copia = Guardada(sessao_, p.tabela + QLatin1String(kParte));
                partes_ << copia.toLower();
                c_.bd().executa(u"CREATE TABLE "_s + copia + u" AS SELECT * FROM "_s + p.tabela + p.onde);
                c_.bd().executa(u"COMMENT ON TABLE "_s + copia + u" IS "_s +
                                SqlTexto(QString::fromLatin1(
                                    (QString::number(i) + QLatin1Char('|') + p.tabela + QLatin1Char('|') + p.onde).toUtf8().toBase64())));
            }
            t.confirma();
        } catch (...) {
            liberaBenchmarks();
            throw;
        }
    }
    ~GuardaTabelas()
    {
        try {
            restaura(sessao_);
        } catch (const plat::Erro& e) {
            out_ << "Falha ao repor as tabelas: " << e.descricao() << "\n";
        }
        try {
            liberaBenchmarks();
        } catch (const plat::Erro&) {
            // The lock ends with the session anyway.
        }
    }
    GuardaTabelas(const GuardaTabelas&) = delete;
    GuardaTabelas& operator=(const GuardaTabelas&) = delete;

private:
    static QString Guardada(const QString& sessao, const QString& tabela)
    {
        return u"BENCH_"_s + sessao + QLatin1Char('_') + tabela;
    }
    // The end of a part's copy's name: never taken for a whole table's (nor the other way round).
    static constexpr const char* kParte = "_PARTE";

    // Guards of this process that hold the lock, and the connection it was taken on (a benchmark
    // may guard its project's and its reference's connection, one after the other).
    static int& Guardas()
    {
        static int n = 0;
        return n;
    }
    static plat::BancoDados*& Dono()
    {
        static plat::BancoDados* bd = nullptr;
        return bd;
    }

    void travaBenchmarks()
    {
        if (Guardas()++ > 0)
            return;
        EsperaTravaBenchmarks(c_, false, out_);
        Dono() = &c_.bd();
    }
    void liberaBenchmarks()
    {
        if (--Guardas() > 0)
            return;
        plat::BancoDados* bd = Dono();
        Dono() = nullptr;
        if (bd)
            bd->executa(u"SELECT pg_advisory_unlock("_s + QLatin1String(kTravaBenchmarks) + u")"_s);
    }

    // Copies of these tables left by runs whose session has ended (killed), put back.
    // The copies of the session (or sessions: "%") named BENCH_<session>_<nome> ("%" in nome:
    // any text), as the server names them.
    QStringList copias(const QString& sessao, const QString& nome)
    {
        QStringList r;
        const auto padrao = [](QString t) { return t.toLower().replace(QLatin1Char('_'), u"\\_"_s); };
        for (auto rs = c_.bd().consulta(u"SELECT table_name FROM information_schema.tables WHERE table_schema = "
                                                       "current_schema() AND table_name LIKE "_s +
                                        SqlTexto(u"bench\\_"_s + padrao(sessao) + u"\\_"_s + padrao(nome)) +
                                        u" ORDER BY 1"_s);
             !rs.eof(); rs.proximo())
            r << rs.texto(0).trimmed();
        return r;
    }

    void restauraDeixadas()
    {
        QStringList sessoes, nomes = tabelas_;
        nomes << u"%"_s + QLatin1String(kParte); // every part, of any table
        for (const QString& tab : nomes) {
            for (const QString& nome : copias(u"%"_s, tab)) {
                const QString sessao = nome.mid(6, nome.indexOf(QLatin1Char('_'), 6) - 6);
                bool numero = false;
                sessao.toLongLong(&numero);
                if (numero && sessao != sessao_ && !sessoes.contains(sessao))
                    sessoes << sessao;
            }
        }
        for (const QString& sessao : sessoes)
            if (PrimeiroValor(c_, u"SELECT COUNT(*) FROM pg_stat_activity WHERE pid = "_s + sessao).trimmed() ==
                QLatin1String("0"))
                restaura(sessao);
    }

    void restaura(const QString& sessao)
    {
        restauraPartes(sessao);
        QStringList postas;
        for (const QString& tab : tabelas_)
            if (!esquema::colunasTabela(c_.bd(), Guardada(sessao, tab)).isEmpty())
                postas << tab;
        if (postas.isEmpty())
            return;
        const bool resumo =
            postas.contains(u"VNDAMSET"_s) || postas.contains(u"DEMANDAMSV"_s);
        {
            plat::Transacao t(c_.bd());
            // Another session's write on these tables (a program, a test, a reading benchmark's
            // rolled-back work) is waited for: a restore refused after the connection's few
            // seconds would leave the shared plant as the run changed it.
            c_.bd().executa(u"SET LOCAL lock_timeout = '300s'"_s);
            if (resumo)
                esquema::suspendeResumoDemanda(c_.bd(), esquema::Motor::PostgreSQL);
            for (auto i = postas.crbegin(); i != postas.crend(); ++i)
                c_.bd().executa(u"DELETE FROM "_s + *i);
            for (const QString& tab : postas) {
                c_.bd().executa(u"INSERT INTO "_s + tab + u" SELECT * FROM "_s + Guardada(sessao, tab));
                c_.bd().executa(u"DROP TABLE "_s + Guardada(sessao, tab));
            }
            if (resumo)
                esquema::refazResumoDemanda(c_.bd(), esquema::Motor::PostgreSQL);
            t.confirma();
        }
        for (const QString& tab : postas)
            c_.bd().executa(u"ANALYZE "_s + tab);
        out_ << "  tabelas repostas como estavam: " << postas.join(u", "_s) << "\n";
        out_.flush();
    }

    // The rows of each part that differ from its copy, put back (rows compared whole, as text),
    // all parts in one transaction: the rows that differ deleted from the last part to the first,
    // then the copies' missing rows inserted from the first to the last, so that a delivery goes
    // before its header and comes back after it. Of this run's session only this guard's parts
    // (another guard of the run, around this one, puts back its own when it ends).
    void restauraPartes(const QString& sessao)
    {
        struct Copia {
            int ordem;
            ParteTabela parte;
            QString nome;
            int linhas = 0;
        };
        QVector<Copia> partes;
        for (const QString& copia : copias(sessao, u"%"_s + QLatin1String(kParte))) {
            if (sessao == sessao_ && !partes_.contains(copia))
                continue;
            // The copy's comment: its place among the parts, its table and its condition.
            const QString guardada = QString::fromUtf8(QByteArray::fromBase64(
                PrimeiroValor(c_, u"SELECT obj_description(CAST("_s + SqlTexto(copia) +
                                      u" AS regclass), 'pg_class')"_s)
                    .trimmed()
                    .toLatin1()));
            const qsizetype a = guardada.indexOf(QLatin1Char('|')), b = guardada.indexOf(QLatin1Char('|'), a + 1);
            if (a <= 0 || b <= a + 1)
                continue;
            partes.append({guardada.left(a).toInt(), {guardada.mid(a + 1, b - a - 1), guardada.mid(b + 1)}, copia});
        }
        if (partes.isEmpty())
            return;
        std::stable_sort(partes.begin(), partes.end(), [](const Copia& x, const Copia& y) { return x.ordem < y.ordem; });
        {
            plat::Transacao t(c_.bd());
            c_.bd().executa(u"SET LOCAL lock_timeout = '300s'"_s);
            for (auto i = partes.rbegin(); i != partes.rend(); ++i)
                i->linhas += c_.bd().executa(u"DELETE FROM "_s + i->parte.tabela + i->parte.onde +
                                             u" AND NOT EXISTS (SELECT 1 FROM "_s + i->nome +
                                             u" K WHERE CAST(K AS TEXT) = CAST("_s + i->parte.tabela +
                                             u" AS TEXT))"_s);
            for (Copia& p : partes) {
                p.linhas += c_.bd().executa(u"INSERT INTO "_s + p.parte.tabela + u" SELECT * FROM "_s +
                                            p.nome + u" K WHERE NOT EXISTS (SELECT 1 FROM "_s + p.parte.tabela +
                                            u" X"_s + p.parte.onde +
                                            u" AND CAST(X AS TEXT) = CAST(K AS TEXT))"_s);
                c_.bd().executa(u"DROP TABLE "_s + p.nome);
            }
            t.confirma();
        }
        QStringList postas;
        for (const Copia& p : partes)
            postas << u"%1 (%2 linhas)"_s.arg(p.parte.tabela).arg(p.linhas);
        out_ << "  partes repostas como estavam: " << postas.join(u", "_s) << "\n";
        out_.flush();
    }

    Contexto& c_;
    QStringList tabelas_;
    QTextStream& out_;
    QString sessao_;
    QStringList partes_; // the copies of this guard's parts, as the server names them
};

// The first planned date of an open delivery of the company and 99 days later ("yyyyMMdd").
inline std::pair<QString, QString> CemDiasDeEntregas(Contexto& c)
{
    const QString ini = c.bd()
                            .consulta(u"SELECT MIN(AMSET_ENTREG_PREV) FROM VNDAMSET WHERE AMSET_EMPRESA = "_s +
                                      SqlTexto(c.gEmpresa) + u" AND AMSET_FLAGS <> 'F' AND AMSET_FLAGS <> 'E'"_s)
                            .texto(0)
                            .trimmed();
    return {ini, QDate::fromString(ini, u"yyyyMMdd"_s).addDays(99).toString(u"yyyyMMdd"_s)};
}

// The one argument every benchmark takes, the plant; its absence is printed.
inline bool TemBanco(const QStringList& argumentos, QTextStream& err)
{
    if (argumentos.size() == 1)
        return true;
    err << "Informe o arquivo do banco.\n";
    return false;
}

// Two copies of the plant given, the project's and the reference's, each opened on its own
// connection (a PostgreSQL database: two connections to it). False, with the message printed,
// when a copy cannot be made.
inline bool AbreDuasCopias(const QString& original, const QString& pasta, Contexto& projeto, Contexto& referencia,
                           QTextStream& err)
{
    const QString a = CopiaDeTrabalho(original, pasta, u"projeto.db"_s, err);
    const QString b = a.isEmpty() ? QString() : CopiaDeTrabalho(original, pasta, u"referencia.db"_s, err);
    if (a.isEmpty() || b.isEmpty())
        return false;
    Abre(projeto, a, {}, {}, false);
    Abre(referencia, b, {}, {}, false);
    return true;
}

// Reads every row of a statement (a reference that must reach the rows, as a screen does).
inline long long LeTudo(Contexto& c, const QString& sql)
{
    long long n = 0;
    for (auto rs = c.bd().consulta(sql); !rs.eof(); rs.proximo())
        ++n;
    return n;
}

// On PostgreSQL, the pages of the plant's tables and indexes the server has read so far, as its
// statistics count them: from outside its buffer pool (the operating system's cache or the disk)
// and found in the pool. A plant larger than the pool pays the first where a smaller one finds
// every page in the pool: a batch whose time grows faster than its rows from one plant to the
// larger one shows how much of that is the server's, beside its lower bound's or reference's
// count. A connection's counts reach the statistics when one of its transactions ends at least a
// second after it last reported them, so a reading first waits that long (untimed); reads of
// other connections to the same database meanwhile (the server's autovacuum too) count as well.
// On other databases none: {-1, -1}.
struct PaginasDoServidor {
    long long fora = -1, noCache = -1;
};

inline PaginasDoServidor PaginasLidasPeloServidor(Contexto& c)
{
    PaginasDoServidor r;
    if (Tipo(c) != TipoBanco::Postgresql)
        return r;
    LeTudo(c, u"SELECT pg_sleep(1.1)"_s);
    LeTudo(c, u"SELECT pg_stat_clear_snapshot()"_s);
    auto rs = c.bd().consulta(u"SELECT CAST(COALESCE(SUM(COALESCE(heap_blks_read, 0) + COALESCE(idx_blks_read, 0) + COALESCE(toast_blks_read, 0)"
        " + COALESCE(tidx_blks_read, 0)), 0) AS BIGINT), CAST(COALESCE(SUM(COALESCE(heap_blks_hit, 0)"
        " + COALESCE(idx_blks_hit, 0) + COALESCE(toast_blks_hit, 0) + COALESCE(tidx_blks_hit, 0)), 0) AS BIGINT)"
        " FROM pg_statio_user_tables"_s);
    if (!rs.eof()) {
        r.fora = rs.campo(0).toLongLong();
        r.noCache = rs.campo(1).toLongLong();
    }
    return r;
}

// The pages read between two readings (PaginasLidasPeloServidor), as "N de fora do cache do
// servidor, M nele"; empty where there are none.
inline QString PaginasEntre(const PaginasDoServidor& antes, const PaginasDoServidor& depois)
{
    if (antes.fora < 0 || depois.fora < 0)
        return QString();
    return u"%1 de fora do cache do servidor, %2 nele"_s
        .arg(depois.fora - antes.fora)
        .arg(depois.noCache - antes.noCache);
}

// The parts of tables a benchmark guards (GuardaTabelas), of the plant as opened (its company and unit).
using PartesGuardadas = std::function<QVector<ParteTabela>(const Contexto&)>;

// The whole run of a benchmark over the plant of its command line (p already processed, with
// OpcaoPostgresql): a working copy named nome (a PostgreSQL database itself, with the tables named
// and the parts given copied aside and put back; without any, run while no benchmark writes there),
// boxes answered with their default and printed, the plant opened as its company and unit, then
// corpo(c, out, err). Returns the program's exit code: 2 without a plant, 1 when the copy cannot be
// made or the data layer fails (printed), else what corpo returns.
template <typename F>
int RodaNaCopia(const QCommandLineParser& p, const QString& nome, const QStringList& tabelasGuardadas,
                const PartesGuardadas& partesGuardadas, F&& corpo)
{
    QTextStream out(stdout), err(stderr);
    const QString planta = PlantaInformada(p, err);
    if (planta.isEmpty())
        return 2;
    QTemporaryDir dir;
    const QString copia = CopiaDeTrabalho(planta, dir.path(), nome, err);
    if (copia.isEmpty())
        return 1;
    plat::defineRespondedor([&](const plat::PedidoMensagem& m) {
        err << "mensagem: " << m.texto << "\n";
        return m.padrao;
    });
    try {
        Contexto c;
        // The company and unit when the bench offers them (OpcoesPlanta) and they were given.
        const auto opcao = [&p](const QString& nome) { return p.optionNames().contains(nome) ? p.value(nome) : QString(); };
        Abre(c, copia, opcao(u"empresa"_s), opcao(u"unidade"_s), false);
        std::unique_ptr<GuardaTabelas> guarda;
        std::unique_ptr<LeituraSemEscritores> leitura;
        const QVector<ParteTabela> partes = partesGuardadas ? partesGuardadas(c) : QVector<ParteTabela>();
        if (EhConexao(copia) && (!tabelasGuardadas.isEmpty() || !partes.isEmpty()))
            guarda = std::make_unique<GuardaTabelas>(c, tabelasGuardadas, out, partes);
        else if (EhConexao(copia))
            leitura = std::make_unique<LeituraSemEscritores>(c, out);
        return corpo(c, out, err);
    } catch (const plat::Erro& e) {
        err << "erro " << e.numero() << ": " << e.descricao() << "\n";
        if (!e.sql().isEmpty())
            err << e.sql() << "\n";
        return 1;
    }
}
template <typename F>
int RodaNaCopia(const QCommandLineParser& p, const QString& nome, const QStringList& tabelasGuardadas, F&& corpo)
{
    return RodaNaCopia(p, nome, tabelasGuardadas, PartesGuardadas(), std::forward<F>(corpo));
}

// The run of a benchmark that compares on two copies of the plant of its command line, the
// project's and the reference's (AbreDuasCopias): corpo(projeto, referencia, plant, folder of the
// copies). Returns the program's exit code: 1 without a plant, when a copy cannot be made or the
// data layer fails (printed), else what corpo returns.
template <typename F>
int RodaNasDuasCopias(const QCommandLineParser& p, QTextStream& err, F&& corpo)
{
    const QString planta = PlantaInformada(p, err);
    if (planta.isEmpty())
        return 1;
    QTemporaryDir pasta;
    Contexto c, r;
    if (!AbreDuasCopias(planta, pasta.path(), c, r, err))
        return 1;
    try {
        return corpo(c, r, planta, pasta.path());
    } catch (const plat::Erro& e) {
        err << "Erro " << e.numero() << ": " << e.descricao() << "\n";
        return 1;
    }
}

} // namespace qor::bench
