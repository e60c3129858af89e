#include "platform/Db.h"

#include "platform/CursorOdbc.h"
#include "platform/ErroContexto.h"
#include "platform/SqliteDireto.h"
#include "platform/StringConexao.h"

#include <QAtomicInt>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace plat {

namespace {

QAtomicInt g_proximaConexao(0);

// The rows of the first block fetched from a reading connection's cursor on PostgreSQL (a
// screenful and more), and of the largest; each block is four times the last.
constexpr int kPrimeiroBlocoFluxo = 200;
constexpr int kMaiorBlocoFluxo = 8192;

bool contem(const QString& texto, const char* trecho) { return texto.contains(QLatin1String(trecho), Qt::CaseInsensitive); }

// The value of one attribute of an ODBC connection string (key in any letter case; a value
// may be wrapped in braces); empty when absent. With `achado`, whether the key is there.
QString Atributo(const QString& conexao, const QString& chave, bool* achado = nullptr)
{
    if (achado)
        *achado = false;
    int i = 0;
    const int n = int(conexao.size());
    while (i < n) {
        const int igual = int(conexao.indexOf(QLatin1Char('='), i));
        if (igual < 0)
            break;
        const QString nome = conexao.mid(i, igual - i).trimmed();
        int fim;
        QString valor;
        if (igual + 1 < n && conexao.at(igual + 1) == QLatin1Char('{')) {
            const int fecha = int(conexao.indexOf(QLatin1Char('}'), igual + 2));
            valor = conexao.mid(igual + 2, (fecha < 0 ? n : fecha) - igual - 2);
            fim = fecha < 0 ? n : int(conexao.indexOf(QLatin1Char(';'), fecha));
        } else {
            fim = int(conexao.indexOf(QLatin1Char(';'), igual + 1));
            valor = conexao.mid(igual + 1, (fim < 0 ? n : fim) - igual - 1);
        }
        if (nome.compare(chave, Qt::CaseInsensitive) == 0) {
            if (achado)
                *achado = true;
            return valor.trimmed();
        }
        if (fim < 0)
            break;
        i = fim + 1;
    }
    return QString();
}

// While a PostgreSQL connection opens or closes, the files this process makes are its
// account's alone. The driver turns its communication log back to the installed default
// (CommLog=1 as packaged) as soon as no connection of the process is open, whatever the
// connection strings said, and then logs the closing into a file of the temporary folder it
// makes with the process's mask: readable by every account.
class MascaraPrivada {
public:
    explicit MascaraPrivada(bool ativa) : ativa_(ativa), antes_(ativa ? ::umask(077) : 0) {}
    ~MascaraPrivada()
    {
        if (ativa_)
            ::umask(antes_);
    }
    MascaraPrivada(const MascaraPrivada&) = delete;
    MascaraPrivada& operator=(const MascaraPrivada&) = delete;

private:
    bool ativa_;
    mode_t antes_;
};

// A database file that is not a database (an empty one too), and one that cannot be read or written.
constexpr int kErroFormatoBanco = 3343;
constexpr int kErroAcessoArquivo = 75;

// A character outside the Basic Multilingual Plane whose two UTF-16 halves both reach a
// single-byte driver as the letter 'A': a driver that gives back anything else cannot carry it.
const char32_t kProvaForaBmp[] = {0x20441, 0};

// Refuses a SQLite database file the programs cannot use, naming the file; nothing is written
// to it: missing (53) unless it is to be made, empty or not a database (3343), unreadable,
// read-only or in a folder that cannot be written (75).
void ChecaArquivoSqlite(const QString& arquivo, bool criaArquivo)
{
    // The driver opens almost any file and fails later, at the first read or write, with a
    // text that names neither the file nor the fault; an empty file it would even turn into a
    // database. What cannot be the programs' database is refused here, before the driver
    // touches it.
    const auto recusa = [&](int numero, const QString& oque) {
        throw Erro(numero, oque + u": "_s + arquivo, u"ODBC"_s);
    };
    const QFileInfo info(arquivo);
    if (!info.exists()) {
        if (!criaArquivo)
            recusa(ErroArquivo, u"Arquivo do banco de dados não encontrado"_s);
        // Made here, empty, before the driver makes it with the process's default mode (any
        // account of the workstation could read it: the user table among the rest). SQLite
        // gives the journal files the database file's mode.
        const int modo = ModoArquivoBancoNovo(info.absolutePath());
        const int fd = ::open(QFile::encodeName(info.absoluteFilePath()).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, modo);
        if (fd < 0) // also a link left where the file goes: it is not followed
            recusa(kErroAcessoArquivo, u"Não foi possível criar o arquivo do banco de dados"_s);
        // The mode asked, whatever the process's mask took from it.
        const bool ok = ::fchmod(fd, mode_t(modo)) == 0;
        ::close(fd);
        if (!ok)
            recusa(kErroAcessoArquivo, u"Não foi possível proteger o arquivo do banco de dados"_s);
        return;
    }
    if (!info.isFile())
        recusa(kErroFormatoBanco, u"O caminho do banco de dados não é um arquivo"_s);
    const QByteArray nome = QFile::encodeName(info.absoluteFilePath());
    if (info.size() == 0) {
        // Asked to make a database, an empty file is where it goes.
        if (!criaArquivo)
            recusa(kErroFormatoBanco, u"O arquivo do banco de dados está vazio (0 bytes)"_s);
    } else {
        QFile f(info.absoluteFilePath());
        if (!f.open(QIODevice::ReadOnly))
            recusa(kErroAcessoArquivo, u"Sem permissão de leitura do arquivo do banco de dados"_s);
        static const char kCabecalho[] = "SQLite format 3"; // and its NUL: the first 16 bytes of every database file
        if (f.read(sizeof kCabecalho) != QByteArray(kCabecalho, sizeof kCabecalho))
            recusa(kErroFormatoBanco, u"O arquivo não é um banco de dados SQLite"_s);
    }
    // The programs write (their locks at the least); the driver would read a read-only file
    // and fail at the first write, after the work has begun. Its journal files go beside it.
    // (Checked as the driver will open it: with this process's effective account.)
    if (::faccessat(AT_FDCWD, nome.constData(), W_OK, AT_EACCESS) != 0)
        recusa(kErroAcessoArquivo, u"O arquivo do banco de dados é somente leitura"_s);
    if (::faccessat(AT_FDCWD, QFile::encodeName(info.absolutePath()).constData(), W_OK | X_OK, AT_EACCESS) != 0)
        recusa(kErroAcessoArquivo, u"A pasta do banco de dados não permite gravação"_s);
}

// Runs a transaction statement of a SQLite connection through the library under the driver,
// compiled once per connection (the driver compiles it on every execution). False when the
// connection has no library connection at hand (the caller sends it through the driver).
bool ExecutaDireto(void* hdbc, const QString& sql)
{
    const auto direta = ConexaoSqlite::de(hdbc);
    if (!direta)
        return false;
    try {
        direta->executa(sql);
    } catch (const FalhaOdbc& f) {
        throw BancoDados::traduzErro(f.nativo, f.texto, sql);
    }
    return true;
}

} // namespace

QString AtributoConexao(const QString& conexao, const QString& chave) { return Atributo(conexao, chave); }

bool TemAtributoConexao(const QString& conexao, const QString& chave)
{
    bool achado = false;
    Atributo(conexao, chave, &achado);
    return achado;
}

bool StringPostgresql(const QString& conexao)
{
    const QString driver = Atributo(conexao, u"DRIVER"_s);
    return driver.contains(QLatin1String("postgres"), Qt::CaseInsensitive) ||
           (driver.isEmpty() && !Atributo(conexao, u"DSN"_s).isEmpty());
}

QString CompletaStringPostgresql(const QString& conexao)
{
    if (!StringPostgresql(conexao))
        return conexao;
    QString s = conexao;
    // Each setting under its name or its short name: a string that gives either a value keeps
    // it (one left empty would take the installed default).
    const std::pair<const char*, const char*> chaves[] = {{"CommLog", "B3"}, {"Debug", "B2"}};
    for (const auto& [nome, curto] : chaves) {
        if (!Atributo(s, QString::fromLatin1(nome)).isEmpty() || !Atributo(s, QString::fromLatin1(curto)).isEmpty())
            continue;
        if (!s.trimmed().isEmpty() && !s.trimmed().endsWith(QLatin1Char(';')))
            s += QLatin1Char(';');
        s += QString::fromLatin1(nome) + u"=0;"_s;
    }
    return s;
}

int ModoArquivoBancoNovo(const QString& pasta)
{
    struct stat st {};
    if (::stat(QFile::encodeName(pasta).constData(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISGID) &&
        (st.st_mode & S_IWGRP))
        return 0660;
    return 0600;
}

Erro BancoDados::traduzErro(const QSqlError& erro, const QString& sql)
{
    return traduzErro(erro.nativeErrorCode().trimmed(), erro.databaseText().isEmpty() ? erro.text() : erro.databaseText(),
                      sql);
}

bool esperaDesfeita(const Erro& e)
{
    const QString& t = e.descricao();
    return e.numero() == ErroRegistroBloqueado &&
           (contem(t, "40P01") || contem(t, "55P03") || contem(t, "deadlock detected") || contem(t, "lock timeout"));
}

Erro BancoDados::traduzErro(const QString& nativo, const QString& texto, const QString& sql)
{
    const QString origem = u"ODBC"_s;

    // Locks: SQLite busy/locked, PostgreSQL lock not available, deadlock (the driver's text may
    // carry only the server's message, without its SQLSTATE) or a statement timeout.
    if (nativo == QLatin1String("5") || nativo == QLatin1String("6") || contem(texto, "database is locked") ||
        contem(texto, "database table is locked") || contem(texto, "55P03") || contem(texto, "40P01") ||
        contem(texto, "57014") || contem(texto, "lock timeout") || contem(texto, "could not obtain lock") ||
        contem(texto, "deadlock detected"))
        return Erro(ErroRegistroBloqueado, texto, origem, sql);

    if (contem(texto, "FOREIGN KEY") || contem(texto, "23503") || contem(texto, "foreign key"))
        return Erro(ErroRegistroRelacionado, texto, origem, sql);

    if (contem(texto, "UNIQUE constraint") || contem(texto, "PRIMARY KEY") || contem(texto, "23505") ||
        contem(texto, "duplicate key") || contem(texto, "not unique"))
        return Erro(ErroChaveDuplicada, texto, origem, sql);

    // Anything else keeps the driver's number, unless it would look like one of the numbers
    // above; a driver that gives no number (a SQLSTATE) gets the generic 3000.
    bool ok = false;
    int numero = nativo.toInt(&ok);
    if (!ok || numero == 0 || numero == ErroCapacidade || numero == ErroSemRegistroAtual ||
        numero == ErroChaveDuplicada || numero == ErroRegistroRelacionado || numero == ErroExclusaoRelacionada ||
        numero == ErroRegistroBloqueado)
        numero = 3000;
    return Erro(numero, texto.isEmpty() ? u"Falha de acesso ao banco de dados"_s : texto, origem, sql);
}

// ---------------------------------------------------------------------------------------------

Registros::Registros(std::unique_ptr<CursorOdbc> cursor, QString sql) : cursor_(std::move(cursor)), sql_(std::move(sql))
{
    const QStringList& nomes = cursor_->nomes();
    for (int i = 0; i < nomes.size(); ++i) {
        const QString n = nomes.at(i).toUpper();
        if (!nomes_.contains(n))
            nomes_.insert(n, i);
    }
    avanca();
}

Registros::Registros(Registros&&) noexcept = default;
Registros& Registros::operator=(Registros&&) noexcept = default;
Registros::~Registros()
{
    cursor_.reset(); // before the end of a reading connection's read (emUso_)
}

void Registros::avanca()
{
    try {
        eof_ = !cursor_->proxima();
    } catch (const FalhaOdbc& f) {
        eof_ = true;
        throw BancoDados::traduzErro(f.nativo, f.texto, sql_);
    }
}

void Registros::proximo()
{
    if (eof_)
        throw Erro(ErroSemRegistroAtual, u"Nenhum registro corrente."_s, u"DAO.Recordset"_s, sql_);
    avanca();
}

int Registros::totalCampos() const { return int(cursor_->nomes().size()); }

QString Registros::nomeCampo(int indice) const { return cursor_->nomes().value(indice); }

bool Registros::temCampo(const QString& nome) const { return nomes_.contains(nome.toUpper()); }

int Registros::indice(const QString& nome) const
{
    // Names are kept in upper case; a name asked in another letter case is remembered as
    // asked, so a row-by-row read converts it once per result, not once per row.
    auto it = nomes_.constFind(nome);
    if (it != nomes_.constEnd())
        return it.value();
    it = nomes_.constFind(nome.toUpper());
    if (it == nomes_.constEnd())
        throw Erro(3265, u"Item não encontrado nesta coleção: "_s + nome, u"DAO.Fields"_s, sql_);
    const int i = it.value();
    nomes_.insert(nome, i);
    return i;
}

QVariant Registros::campo(const QString& nome) const { return campo(indice(nome)); }

QVariant Registros::campo(int i) const
{
    if (eof_)
        throw Erro(ErroSemRegistroAtual, u"Nenhum registro corrente."_s, u"DAO.Recordset"_s, sql_);
    if (i < 0 || i >= totalCampos())
        throw Erro(3265, u"Item não encontrado nesta coleção."_s, u"DAO.Fields"_s, sql_);
    return cursor_->linha().at(i);
}

// ---------------------------------------------------------------------------------------------

std::unique_ptr<BancoDados> BancoDados::abre(const QString& stringConexao, const OpcoesAbertura& opcoes)
{
    QString efetiva = stringConexao;
    const QString driver = Atributo(stringConexao, u"DRIVER"_s);
    const bool driverSqlite = driver.contains(QLatin1String("sqlite"), Qt::CaseInsensitive);
    const QString arquivo = Atributo(stringConexao, u"DATABASE"_s);
    if (driverSqlite && !arquivo.isEmpty() && arquivo != QLatin1String(":memory:") &&
        !arquivo.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        ChecaArquivoSqlite(arquivo, opcoes.criaArquivo);
    if (!opcoes.criaArquivo && (driverSqlite || (driver.isEmpty() && !Atributo(stringConexao, u"DSN"_s).isEmpty()))) {
        // The SQLite driver would create a missing file as an empty database.
        if (!efetiva.trimmed().endsWith(QLatin1Char(';')))
            efetiva += QLatin1Char(';');
        efetiva += u"NoCreat=1;"_s;
    }

    // No driver log files (CommLog, Debug) unless the string asks for them.
    efetiva = CompletaStringPostgresql(efetiva);
    if (StringPostgresql(stringConexao) && Atributo(stringConexao, u"Protocol"_s).isEmpty()) {
        // The PostgreSQL driver by default wraps every statement of a transaction in a savepoint
        // of its own (SAVEPOINT before, RELEASE after: a round trip more per statement) so that a
        // failed statement is undone alone and the transaction goes on. Here a failure ends its
        // unit of work, which the data layer rolls back whole (Transacao). Rollback level 0: no
        // savepoints; after a failure the server refuses whatever else the transaction sends
        // until it is rolled back, so nothing of a failed unit is ever written half. A connection
        // string that names its Protocol keeps it.
        if (!efetiva.trimmed().endsWith(QLatin1Char(';')))
            efetiva += QLatin1Char(';');
        efetiva += u"Protocol=7.4-0;"_s;
    }

    std::unique_ptr<BancoDados> bd(new BancoDados);
    bd->nomeConexao_ = u"qor-%1"_s.arg(g_proximaConexao.fetchAndAddRelaxed(1));
    bd->stringConexao_ = stringConexao;
    sqlite3* direta = nullptr;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QODBC"_s, bd->nomeConexao_);
        db.setDatabaseName(efetiva);
        // The library connection the SQLite driver opens inside, kept to run prepared writes and
        // the transaction statements compiled once (the driver would compile them every time).
        std::optional<CapturaSqlite> captura;
        if (driverSqlite || driver.isEmpty())
            captura.emplace();
        const MascaraPrivada mascara(StringPostgresql(stringConexao));
        const bool aberta = db.open();
        if (captura)
            direta = captura->conexao();
        if (!aberta) {
            const QSqlError e = db.lastError();
            db = QSqlDatabase();
            Erro erro = traduzErro(e, QString());
            QSqlDatabase::removeDatabase(bd->nomeConexao_);
            bd->nomeConexao_.clear();
            throw erro;
        }
    }

    // From here on a failure closes the connection through the destructor.
    void* h = bd->hdbc();
    const QString sgbd = NomeSgbd(h);
    bd->sqlite_ = sgbd.contains(QLatin1String("SQLite"), Qt::CaseInsensitive);
    bd->postgres_ = sgbd.contains(QLatin1String("PostgreSQL"), Qt::CaseInsensitive);
    const QString prova = QString::fromUcs4(kProvaForaBmp);
    try {
        CursorOdbc cursor(h, u"SELECT '"_s + prova + u"'"_s);
        bd->foraBmp_ = cursor.proxima() && cursor.linha().value(0).toString() == prova;
    } catch (const FalhaOdbc&) {
        bd->foraBmp_ = false;
    }
    if (sgbd.contains(QLatin1String("PostgreSQL"), Qt::CaseInsensitive) && opcoes.esperaBloqueioMs > 0) {
        QString atual;
        try {
            CursorOdbc cursor(h, u"SHOW lock_timeout"_s);
            if (cursor.proxima())
                atual = cursor.linha().value(0).toString().trimmed();
        } catch (const FalhaOdbc& f) {
            throw traduzErro(f.nativo, f.texto, u"SHOW lock_timeout"_s);
        }
        if (atual == QLatin1String("0"))
            bd->comandoDireto(u"SET lock_timeout TO "_s + QString::number(opcoes.esperaBloqueioMs));
    }
    if (sgbd.contains(QLatin1String("PostgreSQL"), Qt::CaseInsensitive)) {
        // The server keeps its own zone (often UTC): today's date in SQL (the views that date the
        // stock on hand) must be the workstation's, as SQLite's 'localtime' gives it.
        const int s = QDateTime::currentDateTime().offsetFromUtc();
        const int m = std::abs(s) / 60;
        bd->comandoDireto(u"SET TIME ZONE INTERVAL '%1%2:%3' HOUR TO MINUTE"_s
                              .arg(s < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                              .arg(m / 60, 2, 10, QLatin1Char('0'))
                              .arg(m % 60, 2, 10, QLatin1Char('0')));
        // The server compiles a statement whose estimated cost passes its JIT thresholds; for the
        // programs' reads (a second or less once planned) the compilation cost more than it saved:
        // the demand analysis on the scale-100 plant took 5.6 s with it, 1.1 s without. A server
        // that does not know the setting keeps its own.
        try {
            bd->comandoDireto(u"SET jit = off"_s);
        } catch (const Erro&) {
        }
    }
    if (bd->sqlite_) {
        if (direta) {
            // Its reads too (row by row where the connection string asks the driver for that),
            // unless the string gives the columns other names or a data source's settings may.
            const auto ligado = [&](const char* chave) {
                const QString v = Atributo(efetiva, QLatin1String(chave));
                return !v.isEmpty() && QLatin1String("Yy123456789Tt").contains(v.at(0));
            };
            using L = ConexaoSqlite::Leituras;
            const L leituras = !driverSqlite || ligado("LongNames") || ligado("ShortNames") ? L::PeloDriver
                               : ligado("StepAPI")                                          ? L::PassoAPasso
                                                                                            : L::Inteiras;
            ConexaoSqlite::registra(h, direta, leituras);
            ConexaoSqlite::semFiltrosBloom(direta);
        }
        bd->ajustaSqlite();
    }
    return bd;
}

void BancoDados::ajustaSqlite()
{
    // Measured on the scale-100 benchmark plant (docs/database-kinds.md): the default 2 MB page
    // cache rereads index pages of the large batch statements; a 64 MB cache keeps them. A WAL
    // checkpoint every 1000 pages interrupts the batch writes many times; every 16384 pages (64 MB
    // of log at 4 KB pages) lets a reload finish between checkpoints.
    comandoDireto(u"PRAGMA cache_size = -65536"_s);
    comandoDireto(u"PRAGMA wal_autocheckpoint = 16384"_s);
    // Reads the first 128 MB of the file through a map: a page there is used where the operating
    // system keeps it, not copied into the page cache. Every page of the map a program touched
    // counts in its resident size, so a map of the whole file (the library's 2 GB ceiling) made
    // every program as large as the part of the plant it had read (a 12-row screen 333 MB at scale
    // 100, a bench 800 MB); 128 MB reads as fast on the benchmarks (docs/database-kinds.md).
    comandoDireto(u"PRAGMA mmap_size = 134217728"_s);
}

void* BancoDados::hdbc() const
{
    QSqlDatabase db = QSqlDatabase::database(nomeConexao_, false);
    const QVariant h = db.driver()->handle();
    // QODBC hands out its SQLHDBC (a void pointer, named "SQLHANDLE" or "void*" by the Qt version).
    if (!h.isValid() || (qstrcmp(h.typeName(), "SQLHANDLE") != 0 && qstrcmp(h.typeName(), "void*") != 0))
        throw Erro(3000, u"Conexão ODBC indisponível"_s, u"ODBC"_s);
    return *static_cast<void* const*>(h.constData());
}

void BancoDados::comandoDireto(const QString& sql)
{
    QSqlDatabase db = QSqlDatabase::database(nomeConexao_, false);
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw traduzErro(q.lastError(), sql);
}

void BancoDados::checaTexto(const QString& texto, const QString& sql) const
{
    const auto recusa = [&](const QString& qual) {
        throw Erro(ErroTextoRecusado,
                   u"O texto contém um caractere que a conexão com o banco de dados não transmite ("_s + qual +
                       u"); nada foi enviado ao banco de dados."_s,
                   u"ODBC"_s, sql);
    };
    // A QString, not the builder expression: that would refer to the temporaries of this body.
    const auto codigo = [](char32_t u) -> QString {
        return u"U+"_s + QString::number(uint(u), 16).toUpper().rightJustified(4, QLatin1Char('0'));
    };
    const qsizetype n = texto.size();
    const QChar* p = texto.constData();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = p[i].unicode();
        if (u == 0)
            recusa(codigo(0));
        if (u < 0xD800 || u > 0xDFFF)
            continue;
        if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(p[i + 1].unicode())) {
            if (!foraBmp_)
                recusa(codigo(QChar::surrogateToUcs4(u, p[i + 1].unicode())));
            ++i;
            continue;
        }
        recusa(codigo(u)); // half of a pair alone: no character at all
    }
}

BancoDados::~BancoDados()
{
    fluxo_.reset();
    preparados_.clear(); // their statement handles go before the connection
    leituras_.clear();
    if (nomeConexao_.isEmpty())
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(nomeConexao_, false);
        if (db.isOpen()) {
            if (nivelTransacao_ > 0)
                desfaz();
            if (sqlite_) {
                // Without statistics SQLite takes any index compared with a constant for a selective
                // one and scans a range per joined row; a database filled through the programs
                // would never get them. On closing, the library analyses the tables this connection
                // had to choose an index for that have no statistics yet or grew much since. Each
                // index is read whole: a sample of its first few hundred entries sees one company
                // and one unit and takes them for a key that picks a few hundred rows of the
                // whole table, and the planner then walks a range of thousands of rows for each
                // row it joins. A plant's busiest tables take a fraction of a second. It never
                // waits for another connection's lock: busy, it is left for a later close; a
                // read-only file is left as it is. Only where the library connection is at hand: statistics let the
                // planner choose its Bloom filters, which only that connection can turn off.
                // (The reading connection of another leaves that to it.)
                try {
                    if (const auto direta = ehFluxo_ ? nullptr : ConexaoSqlite::de(hdbc())) {
                        direta->esperaOcupado(0);
                        direta->executa(u"PRAGMA analysis_limit = 0"_s);
                        direta->executa(u"PRAGMA optimize"_s);
                    }
                } catch (const FalhaOdbc&) {
                } catch (const Erro&) {
                }
                // The statements compiled under the driver, whoever still holds them.
                try {
                    ConexaoSqlite::retira(hdbc());
                } catch (const Erro&) {
                }
            }
            const MascaraPrivada mascara(postgres_);
            db.close();
        }
    }
    const MascaraPrivada mascara(postgres_);
    QSqlDatabase::removeDatabase(nomeConexao_);
}

Registros BancoDados::consulta(const QString& sql)
{
    checaTexto(sql, sql);
    void* h = hdbc();
    envia(sql, {}, false);
    try {
        return Registros(std::make_unique<CursorOdbc>(h, sql), sql);
    } catch (const FalhaOdbc& f) {
        throw traduzErro(f.nativo, f.texto, sql);
    }
}

BancoDados* BancoDados::conexaoDeFluxo()
{
    if (tentouFluxo_ || ehFluxo_)
        return fluxo_.get();
    tentouFluxo_ = true;
    QString extra;
    if (sqlite_) {
        // Without the write-ahead log a reader holds a lock every writer of the file waits for.
        try {
            CursorOdbc modo(hdbc(), u"PRAGMA journal_mode"_s);
            if (!modo.proxima() || modo.linha().value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
                return nullptr;
        } catch (const FalhaOdbc&) {
            return nullptr;
        }
        // The driver's row-by-row reading (it reads a result whole before the first row otherwise).
        if (Atributo(stringConexao_, u"StepAPI"_s).isEmpty())
            extra = u"StepAPI=1;"_s;
    } else if (!postgres_) {
        return nullptr;
    }
    // On PostgreSQL a read there declares a cursor of its own and fetches it in growing blocks,
    // each read whole by the driver (consultaEmFluxo).
    QString conexao = stringConexao_;
    if (!conexao.trimmed().isEmpty() && !conexao.trimmed().endsWith(QLatin1Char(';')))
        conexao += QLatin1Char(';');
    try {
        std::unique_ptr<BancoDados> f = abre(conexao + extra);
        f->ehFluxo_ = true;
        f->comandoDireto(sqlite_ ? u"PRAGMA query_only = 1"_s
                                 : u"SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY"_s);
        fluxo_ = std::move(f);
    } catch (const Erro&) {
        // Read as every other read.
    }
    return fluxo_.get();
}

bool BancoDados::leEmFluxo() { return !emTransacao() && fluxoEmUso_.expired() && conexaoDeFluxo(); }

Registros BancoDados::consultaEmFluxo(const QString& sql) { return consultaEmFluxo(sql, {}); }

Registros BancoDados::consultaEmFluxo(const QString& sql, const QList<std::pair<QString, QString>>& ajustes)
{
    if (!leEmFluxo())
        return consulta(sql);
    checaTexto(sql, sql);
    envia(sql, {}, false);
    if (!postgres_)
        return emUsoNoFluxo(fluxo_->consulta(sql), {});
    // A cursor of the server in a read-only transaction of the reading connection: it sees what
    // was committed when it was declared, and its settings go with the transaction. A setting
    // the server refuses ends the transaction: it begins again without that one.
    BancoDados& f = *fluxo_;
    QList<std::pair<QString, QString>> feitos = ajustes;
    for (;;) {
        f.iniciaTransacao();
        try {
            for (qsizetype i = 0; i < feitos.size(); ++i) {
                try {
                    f.comandoDireto(u"SET LOCAL "_s + feitos[i].first + u" = "_s + feitos[i].second);
                } catch (const Erro&) {
                    feitos.remove(i);
                    throw;
                }
            }
        } catch (const Erro&) {
            f.desfaz();
            continue;
        }
        break;
    }
    try {
        f.comandoDireto(u"DECLARE qor_fluxo NO SCROLL CURSOR FOR "_s + sql);
        Registros r(std::make_unique<CursorOdbc>(f.hdbc(), u"qor_fluxo"_s, kPrimeiroBlocoFluxo, kMaiorBlocoFluxo), sql);
        // Ended when the read goes (unless the reading connection went first).
        return emUsoNoFluxo(std::move(r), [&f, vive = std::weak_ptr<int>(f.vida_)] {
            if (!vive.expired())
                f.desfaz();
        });
    } catch (const FalhaOdbc& e) {
        f.desfaz();
        throw traduzErro(e.nativo, e.texto, sql);
    } catch (const Erro& e) {
        f.desfaz();
        throw Erro(e.numero(), e.descricao(), e.origem(), sql);
    }
}

Registros BancoDados::emUsoNoFluxo(Registros r, std::function<void()> aoFim)
{
    // The reading connection is busy while the read lives; its end, if any, comes after the
    // read's statement is closed (Registros::~Registros).
    std::shared_ptr<void> emUso(nullptr, [aoFim = std::move(aoFim)](void*) {
        if (aoFim)
            aoFim();
    });
    fluxoEmUso_ = emUso;
    r.emUso_ = std::move(emUso);
    return r;
}

Registros BancoDados::consulta(const QString& sql, const QVector<QVariant>& valores)
{
    for (const QVariant& v : valores)
        if (v.typeId() == QMetaType::QString)
            checaTexto(v.toString(), sql);
    std::vector<std::unique_ptr<LeituraOdbc>>& lista = leituras_[sql];
    LeituraOdbc* livre = nullptr;
    for (const auto& l : lista)
        if (!l->emUso()) {
            livre = l.get();
            break;
        }
    envia(sql, valores, false);
    try {
        if (!livre) {
            checaTexto(sql, sql);
            lista.push_back(std::make_unique<LeituraOdbc>(hdbc(), sql));
            livre = lista.back().get();
        }
        return Registros(std::make_unique<CursorOdbc>(*livre, valores), sql);
    } catch (const FalhaOdbc& f) {
        throw traduzErro(f.nativo, f.texto, sql);
    }
}

int BancoDados::executaNaTransacao(const QString& sql)
{
    QSqlDatabase db = QSqlDatabase::database(nomeConexao_, false);
    QSqlQuery q(db);
    envia(sql, {}, true);
    if (!q.exec(sql))
        throw traduzErro(q.lastError(), sql);
    return q.numRowsAffected();
}

int BancoDados::executa(const QString& sql)
{
    checaTexto(sql, sql);
    if (emTransacao())
        return executaNaTransacao(sql);
    Transacao t(*this);
    const int n = executaNaTransacao(sql);
    t.confirma();
    return n;
}

Registros BancoDados::executaRetornando(const QString& sql)
{
    checaTexto(sql, sql);
    void* h = hdbc();
    const auto direta = sqlite_ ? ConexaoSqlite::de(h) : nullptr;
    if (sqlite_ && !direta)
        throw Erro(3000, u"A conexão com o banco de dados não devolve as linhas gravadas"_s,
                   u"ODBC"_s, sql);
    Transacao t(*this);
    envia(sql, {}, true);
    LinhasLidas lidas;
    try {
        lidas = direta ? direta->leTudo(sql) : CursorOdbc(h, sql).leTudo();
    } catch (const FalhaOdbc& f) {
        throw traduzErro(f.nativo, f.texto, sql);
    }
    t.confirma();
    return Registros(std::make_unique<CursorOdbc>(std::move(lidas)), sql);
}

bool BancoDados::retornaLinhasGravadas() const { return !sqlite_ || ConexaoSqlite::de(hdbc()); }

int BancoDados::executaTemporaria(const QString& sql)
{
    checaTexto(sql, sql);
    return executaNaTransacao(sql);
}

Comando BancoDados::preparar(const QString& sql)
{
    checaTexto(sql, sql);
    void* h = hdbc();
    try {
        return Comando(*this, std::make_unique<ComandoOdbc>(h, sql), sql);
    } catch (const FalhaOdbc& f) {
        throw traduzErro(f.nativo, f.texto, sql);
    }
}

Comando& BancoDados::comando(const QString& sql)
{
    auto it = preparados_.find(sql);
    if (it == preparados_.end())
        it = preparados_.insert(sql, std::make_shared<Comando>(preparar(sql)));
    return *it.value();
}

// ---------------------------------------------------------------------------------------------

Comando::Comando(BancoDados& bd, std::unique_ptr<ComandoOdbc> c, QString sql) : bd_(&bd), c_(std::move(c)), sql_(std::move(sql)) {}

Comando::Comando(Comando&&) noexcept = default;
Comando& Comando::operator=(Comando&&) noexcept = default;
Comando::~Comando() = default;

Comando& Comando::liga(int posicao, const QVariant& valor)
{
    if (valor.typeId() == QMetaType::QString)
        bd_->checaTexto(valor.toString(), sql_);
    if (posicao >= valores_.size())
        valores_.resize(posicao + 1);
    valores_[posicao] = valor;
    return *this;
}

int Comando::executa(const QVector<QVariant>& valores)
{
    for (int i = 0; i < valores.size(); ++i)
        liga(i, valores.at(i));
    return executa();
}

int Comando::envia()
{
    bd_->envia(sql_, valores_, true);
    try {
        return int(c_->executa(valores_));
    } catch (const FalhaOdbc& f) {
        throw BancoDados::traduzErro(f.nativo, f.texto, sql_);
    }
}

int Comando::executa()
{
    Transacao t(*bd_);
    const int n = envia();
    t.confirma();
    return n;
}

int Comando::executaSozinho(const QVector<QVariant>& valores)
{
    if (!bd_->postgres_ || bd_->emTransacao())
        return executa(valores);
    for (int i = 0; i < valores.size(); ++i)
        liga(i, valores.at(i));
    const int n = envia();
    ++bd_->confirmacoes_;
    return n;
}

// ---------------------------------------------------------------------------------------------

void BancoDados::iniciaTransacao()
{
    if (nivelTransacao_ == 0) {
        if (sqlite_) {
            // The write lock up front: a deferred transaction that reads first cannot take it
            // later once another writer has committed, and would fail after the whole busy wait.
            // Within the connection's busy timeout ("Timeout=" of the connection string): the
            // driver steps a statement the library answers busy a second time, each step waiting
            // the whole busy timeout, so a held write lock was answered after twice the configured
            // time. While the lock is asked for the library does not wait (busy timeout 0): the
            // wait is this loop's, once, up to the configured time.
            bool ok = false;
            const int limite = Atributo(stringConexao_, u"Timeout"_s).toInt(&ok);
            // Each statement through the library under the driver when at hand: compiled once.
            void* h = hdbc();
            const auto direta = ConexaoSqlite::de(h);
            const auto envia = [&](const QString& sql) {
                if (!ExecutaDireto(h, sql))
                    comandoDireto(sql);
            };
            const auto espera = [&](int ms) {
                if (direta)
                    direta->esperaOcupado(ms);
                else
                    comandoDireto(u"PRAGMA busy_timeout = "_s + QString::number(ms));
            };
            if (!ok || limite <= 0) {
                envia(u"BEGIN IMMEDIATE"_s);
            } else {
                espera(0);
                QElapsedTimer relogio;
                relogio.start();
                int pausa = 1;
                for (;;) {
                    try {
                        envia(u"BEGIN IMMEDIATE"_s);
                        break;
                    } catch (const Erro& e) {
                        const qint64 resta = limite - relogio.elapsed();
                        if (e.numero() != ErroRegistroBloqueado || resta <= 0) {
                            espera(limite);
                            throw;
                        }
                        std::this_thread::sleep_for(std::chrono::milliseconds(std::min<qint64>(pausa, resta)));
                        pausa = std::min(pausa * 2, 20);
                    }
                }
                // Reads and the statements of the transaction wait as the connection was opened to.
                espera(limite);
            }
        } else {
            QSqlDatabase db = QSqlDatabase::database(nomeConexao_, false);
            if (!db.transaction())
                throw traduzErro(db.lastError(), u"BEGIN"_s);
        }
    }
    ++nivelTransacao_;
}

void BancoDados::confirma()
{
    if (nivelTransacao_ == 0)
        return;
    if (nivelTransacao_ == 1) {
        esperaDispensada_ = false;
        if (sqlite_) {
            try {
                if (!ExecutaDireto(hdbc(), u"COMMIT"_s))
                    comandoDireto(u"COMMIT"_s);
            } catch (const Erro&) {
                desfaz();
                throw;
            }
        } else {
            QSqlDatabase db = QSqlDatabase::database(nomeConexao_, false);
            if (!db.commit()) {
                Erro e = traduzErro(db.lastError(), u"COMMIT"_s);
                db.rollback();
                nivelTransacao_ = 0;
                throw e;
            }
        }
        ++confirmacoes_;
    }
    --nivelTransacao_;
}

void BancoDados::confirmaSemEsperarDisco()
{
    if (nivelTransacao_ != 1)
        return confirma();
    if (postgres_ && !esperaDispensada_) {
        try {
            executaNaTransacao(u"SET LOCAL synchronous_commit = off"_s);
        } catch (const Erro&) {
            desfaz();
            throw;
        }
    }
    confirma();
}

void BancoDados::desfaz()
{
    if (nivelTransacao_ == 0)
        return;
    nivelTransacao_ = 0;
    esperaDispensada_ = false;
    if (sqlite_) {
        // A failure SQLite ends by itself leaves no transaction to roll back.
        try {
            if (ExecutaDireto(hdbc(), u"ROLLBACK"_s))
                return;
        } catch (const Erro&) {
            return;
        }
        QSqlDatabase db = QSqlDatabase::database(nomeConexao_, false);
        QSqlQuery q(db);
        q.exec(u"ROLLBACK"_s);
        return;
    }
    QSqlDatabase db = QSqlDatabase::database(nomeConexao_, false);
    db.rollback();
}

// ---------------------------------------------------------------------------------------------

// It costs three statements and one commit that waits more than the run: worth it from a run of
// three units.
ConfirmacoesEmSequencia::ConfirmacoesEmSequencia(BancoDados& bd) : bd_(bd)
{
    if (!bd_.postgres_ || bd_.emSequencia_ || bd_.emTransacao())
        return;
    try {
        // The session's own setting kept, to be given back as it was.
        auto rs = bd_.consulta(u"SELECT current_setting('synchronous_commit'),"
                                              " set_config('synchronous_commit', 'off', false)"_s);
        esperaDaSessao_ = rs.texto(0);
    } catch (const Erro&) {
        return; // the units wait for the disk as they always did
    }
    ativa_ = true;
    bd_.emSequencia_ = true;
    confirmacoes_ = bd_.confirmacoes_;
}

ConfirmacoesEmSequencia::~ConfirmacoesEmSequencia()
{
    try {
        termina();
    } catch (const Erro&) {
        // Left by an exception or by a failure the caller reports: nothing more to say of it.
    }
}

void ConfirmacoesEmSequencia::conclui(const QString& contexto)
{
    try {
        termina();
    } catch (const Erro& e) {
        throw ErroComContexto(e, contexto);
    }
}

void ConfirmacoesEmSequencia::termina()
{
    if (!ativa_)
        return;
    ativa_ = false;
    bd_.emSequencia_ = false;
    // A transaction still open here is the caller's, which ends it as it commits (or not).
    if (bd_.emTransacao())
        return;
    const bool confirmou = bd_.confirmacoes_ > confirmacoes_;
    (void)bd_.consulta(u"SELECT set_config('synchronous_commit', ?, false)"_s, {esperaDaSessao_});
    // A commit with a transaction number of its own waits for the log up to it, the units'
    // commits before it included.
    if (confirmou) {
        Transacao t(bd_);
        bd_.executaNaTransacao(u"SELECT txid_current()"_s);
        t.confirma();
    }
}

Transacao::Transacao(BancoDados& bd) : bd_(bd), externa_(bd.emTransacao())
{
    if (!externa_)
        bd_.iniciaTransacao();
}

Transacao::~Transacao()
{
    if (!externa_ && !fechada_)
        bd_.desfaz();
}

void Transacao::confirma()
{
    if (externa_ || fechada_)
        return;
    fechada_ = true;
    bd_.confirma();
}

void Transacao::confirmaSemEsperarDisco()
{
    if (externa_ || fechada_)
        return;
    fechada_ = true;
    bd_.confirmaSemEsperarDisco();
}

} // namespace plat
