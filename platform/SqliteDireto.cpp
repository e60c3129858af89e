#include "platform/SqliteDireto.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <map>
#include <mutex>
#include <sqlite3.h>

namespace plat {

namespace {

// The connection being opened on this thread: the library runs every registered automatic
// extension on each connection it opens, the driver's included.
thread_local bool t_capturando = false;
thread_local sqlite3* t_capturada = nullptr;
thread_local int t_capturas = 0;

int Captura(sqlite3* db, const char** /*erro*/, const void* /*api*/)
{
    if (t_capturando) {
        t_capturada = db;
        ++t_capturas;
    }
    return SQLITE_OK;
}

void RegistraCaptura()
{
    static std::once_flag uma;
    std::call_once(uma, [] { sqlite3_auto_extension(reinterpret_cast<void (*)()>(&Captura)); });
}

// A failure as the driver reports that of a statement: its text "[SQLite]<message> (<code>)", the
// code as the native number and SQLSTATE S1000 (the driver's statements answer in ODBC 2 states).
FalhaOdbc Falha(sqlite3* db, int rc)
{
    FalhaOdbc f;
    f.nativo = QString::number(rc);
    f.estado = QStringLiteral("S1000");
    const char* msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    f.texto = QStringLiteral("[SQLite]") + QString::fromUtf8(msg) + QStringLiteral(" (") + QString::number(rc) +
              QStringLiteral(") (S1000)");
    return f;
}

void LigaTexto(sqlite3_stmt* st, int n, const QByteArray& t)
{
    sqlite3_bind_text(st, n, t.constData(), int(t.size()), SQLITE_TRANSIENT);
}

// Binds as ComandoOdbc's values reach the driver: null, a double, a 64-bit integer, a date as
// 'YYYY-MM-DD', a time as 'HH:MM:SS', an instant as 'YYYY-MM-DD HH:MM:SS.mmm', anything else as
// its text.
int Liga(sqlite3_stmt* st, const QVector<QVariant>& valores)
{
    const qsizetype marcas = sqlite3_bind_parameter_count(st);
    for (qsizetype i = 0; i < valores.size() && i < marcas; ++i) {
        const QVariant& v = valores.at(i);
        const int n = int(i + 1);
        const int tipo = v.typeId();
        const bool textoNulo = tipo == QMetaType::QString && v.toString().isNull();
        int rc;
        if (v.isNull() || textoNulo || !v.isValid()) {
            rc = sqlite3_bind_null(st, n);
        } else if (tipo == QMetaType::Double || tipo == QMetaType::Float) {
            rc = sqlite3_bind_double(st, n, v.toDouble());
        } else if (tipo == QMetaType::Int || tipo == QMetaType::LongLong || tipo == QMetaType::UInt ||
                   tipo == QMetaType::Short || tipo == QMetaType::Long || tipo == QMetaType::Bool) {
            rc = sqlite3_bind_int64(st, n, v.toLongLong());
        } else if (tipo == QMetaType::QDate) {
            const QDate d = v.toDate();
            rc = SQLITE_OK;
            LigaTexto(st, n, QString::asprintf("%04d-%02d-%02d", d.year(), d.month(), d.day()).toUtf8());
        } else if (tipo == QMetaType::QTime) {
            const QTime t = v.toTime();
            rc = SQLITE_OK;
            LigaTexto(st, n, QString::asprintf("%02d:%02d:%02d", t.hour(), t.minute(), t.second()).toUtf8());
        } else if (tipo == QMetaType::QDateTime) {
            const QDateTime dt = v.toDateTime();
            const QDate d = dt.date();
            const QTime t = dt.time();
            rc = SQLITE_OK;
            LigaTexto(st, n,
                      QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d.%03d", d.year(), d.month(), d.day(), t.hour(),
                                        t.minute(), t.second(), t.msec())
                          .toUtf8());
        } else {
            rc = SQLITE_OK;
            LigaTexto(st, n, v.toString().toUtf8());
        }
        if (rc != SQLITE_OK)
            return rc;
    }
    return SQLITE_OK;
}

} // namespace

CapturaSqlite::CapturaSqlite()
{
    RegistraCaptura();
    t_capturando = true;
    t_capturada = nullptr;
    t_capturas = 0;
}

CapturaSqlite::~CapturaSqlite()
{
    t_capturando = false;
    t_capturada = nullptr;
    t_capturas = 0;
}

sqlite3* CapturaSqlite::conexao() const { return t_capturas == 1 ? t_capturada : nullptr; }

// ---------------------------------------------------------------------------------------------

namespace {

std::mutex g_mutexConexoes;
std::map<void*, std::shared_ptr<ConexaoSqlite>> g_conexoes;

} // namespace

void ConexaoSqlite::registra(void* hdbc, sqlite3* db)
{
    std::lock_guard<std::mutex> trava(g_mutexConexoes);
    g_conexoes[hdbc] = std::make_shared<ConexaoSqlite>(db);
}

void ConexaoSqlite::semFiltrosBloom(sqlite3* db)
{
    // The library's mask of optimizations turned off (SQLITE_TESTCTRL_OPTIMIZATIONS, which the
    // shell's ".testctrl optimizations" sets): its Bloom filter and the filter's pull-down.
    constexpr unsigned kFiltroBloom = 0x00080000u;
    constexpr unsigned kFiltroBloomAntecipado = 0x00100000u;
    sqlite3_test_control(SQLITE_TESTCTRL_OPTIMIZATIONS, db, kFiltroBloom | kFiltroBloomAntecipado);
}

std::shared_ptr<ConexaoSqlite> ConexaoSqlite::de(void* hdbc)
{
    std::lock_guard<std::mutex> trava(g_mutexConexoes);
    const auto it = g_conexoes.find(hdbc);
    return it == g_conexoes.end() ? nullptr : it->second;
}

void ConexaoSqlite::retira(void* hdbc)
{
    std::shared_ptr<ConexaoSqlite> c;
    {
        std::lock_guard<std::mutex> trava(g_mutexConexoes);
        const auto it = g_conexoes.find(hdbc);
        if (it == g_conexoes.end())
            return;
        c = std::move(it->second);
        g_conexoes.erase(it);
    }
    c->fecha();
}

void ConexaoSqlite::fecha()
{
    for (sqlite3_stmt* st : abertos_)
        sqlite3_finalize(st);
    abertos_.clear();
    fixos_.clear();
    db_ = nullptr;
}

sqlite3_stmt* ConexaoSqlite::compila(const QString& sql)
{
    const QByteArray texto = sql.toUtf8();
    sqlite3_stmt* st = nullptr;
    const char* resto = nullptr;
    const int rc = sqlite3_prepare_v3(db_, texto.constData(), int(texto.size()), SQLITE_PREPARE_PERSISTENT, &st, &resto);
    if (rc != SQLITE_OK) {
        FalhaOdbc f = Falha(db_, rc);
        sqlite3_finalize(st);
        throw f;
    }
    if (!st) // only blanks or a comment: the driver runs nothing either
        return nullptr;
    abertos_.insert(st);
    return st;
}

void ConexaoSqlite::finaliza(sqlite3_stmt* st)
{
    if (!st || !db_)
        return;
    abertos_.erase(st);
    sqlite3_finalize(st);
}

void ConexaoSqlite::executa(const QString& sql)
{
    auto it = fixos_.find(sql);
    if (it == fixos_.end())
        it = fixos_.insert(sql, compila(sql));
    sqlite3_stmt* st = it.value();
    if (!st)
        return;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        FalhaOdbc f = Falha(db_, rc);
        sqlite3_reset(st);
        throw f;
    }
    sqlite3_reset(st);
}

LinhasLidas ConexaoSqlite::leTudo(const QString& sql)
{
    if (!db_)
        throw FalhaOdbc{QStringLiteral("0"), QStringLiteral("08003"), QStringLiteral("Conexão encerrada")};
    const QByteArray texto = sql.toUtf8();
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, texto.constData(), int(texto.size()), &st, nullptr);
    if (rc != SQLITE_OK) {
        FalhaOdbc f = Falha(db_, rc);
        sqlite3_finalize(st);
        throw f;
    }
    LinhasLidas r;
    if (!st)
        return r;
    const int colunas = sqlite3_column_count(st);
    for (int i = 0; i < colunas; ++i)
        r.nomes << QString::fromUtf8(sqlite3_column_name(st, i));
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        QVector<QVariant> linha(colunas);
        for (int i = 0; i < colunas; ++i) {
            switch (sqlite3_column_type(st, i)) {
            case SQLITE_INTEGER:
                linha[i] = qlonglong(sqlite3_column_int64(st, i));
                break;
            case SQLITE_FLOAT:
                linha[i] = sqlite3_column_double(st, i);
                break;
            case SQLITE_NULL:
                break;
            default:
                linha[i] = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                             sqlite3_column_bytes(st, i));
            }
        }
        r.linhas.append(std::move(linha));
    }
    if (rc != SQLITE_DONE) {
        FalhaOdbc f = Falha(db_, rc);
        sqlite3_finalize(st);
        throw f;
    }
    sqlite3_finalize(st);
    return r;
}

void ConexaoSqlite::esperaOcupado(int ms) { sqlite3_busy_timeout(db_, ms); }

// ---------------------------------------------------------------------------------------------

ComandoSqlite::ComandoSqlite(std::shared_ptr<ConexaoSqlite> conexao, const QString& sql) : conexao_(std::move(conexao))
{
    st_ = conexao_->compila(sql);
}

ComandoSqlite::~ComandoSqlite() { conexao_->finaliza(st_); }

long long ComandoSqlite::executa(const QVector<QVariant>& valores)
{
    sqlite3* db = conexao_->db();
    if (!db)
        throw FalhaOdbc{QStringLiteral("0"), QStringLiteral("08003"), QStringLiteral("Conexão encerrada")};
    if (!st_)
        return 0;
    if (sqlite3_bind_parameter_count(st_) > valores.size()) {
        // The driver refuses a statement whose values are not all bound.
        sqlite3_clear_bindings(st_);
        throw FalhaOdbc{QStringLiteral("-1"), QStringLiteral("S1000"),
                        QStringLiteral("[SQLite]unbound parameters in query (S1000)")};
    }
    int rc = Liga(st_, valores);
    if (rc != SQLITE_OK) {
        FalhaOdbc f = Falha(db, rc);
        sqlite3_clear_bindings(st_);
        throw f;
    }
    long long linhas = 0;
    while ((rc = sqlite3_step(st_)) == SQLITE_ROW)
        ++linhas;
    if (rc != SQLITE_DONE) {
        FalhaOdbc f = Falha(db, rc);
        sqlite3_reset(st_);
        sqlite3_clear_bindings(st_);
        throw f;
    }
    // Rows changed by the statement itself (not by its triggers), as the driver counts them.
    if (sqlite3_column_count(st_) == 0 || !sqlite3_stmt_readonly(st_))
        linhas = sqlite3_changes64(db);
    sqlite3_reset(st_);
    sqlite3_clear_bindings(st_);
    return linhas;
}

} // namespace plat
