#include "platform/SqliteDireto.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <QScopeGuard>

#include <charconv>
#include <cstring>
#include <map>
#include <mutex>
#include <sqlite3.h>

#include <sql.h>
#include <sqlext.h>

using namespace Qt::Literals::StringLiterals;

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

// A failure as the driver reports that of a statement (a read's too): its text
// "[SQLite]<message> (<code>)", the code as the native number and SQLSTATE S1000 (the driver's
// statements answer in ODBC 2 states).
FalhaOdbc Falha(sqlite3* db, int rc)
{
    FalhaOdbc f;
    f.nativo = QString::number(rc);
    f.estado = u"S1000"_s;
    const char* msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    f.texto = u"[SQLite]"_s + QString::fromUtf8(msg) + u" ("_s + QString::number(rc) +
              u") (S1000)"_s;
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

// Reads sent to the driver on this thread (LeiturasPeloDriver).
thread_local int t_leiturasPeloDriver = 0;

FalhaOdbc ConexaoEncerrada()
{
    return FalhaOdbc{u"0"_s, u"08003"_s, u"Conexão encerrada"_s};
}

// The SQL type the driver describes a column with, from the column's declared type (the
// driver's own mapping by the type name's first letters, in its order: "interval" is no
// integer, "numeric" is a double, a "decimal" is text).
short TipoDeclarado(const char* declarado)
{
    static const struct {
        const char* prefixo;
        short tipo;
    } kTipos[] = {
        {"inter", SQL_WVARCHAR},   {"int", SQL_INTEGER},        {"mediumint", SQL_INTEGER},
        {"numeric", SQL_DOUBLE},   {"tinyint", SQL_TINYINT},    {"smallint", SQL_SMALLINT},
        {"float", SQL_DOUBLE},     {"double", SQL_DOUBLE},      {"real", SQL_DOUBLE},
        {"timestamp", SQL_TYPE_TIMESTAMP}, {"datetime", SQL_TYPE_TIMESTAMP}, {"time", SQL_TYPE_TIME},
        {"date", SQL_TYPE_DATE},   {"text", SQL_WLONGVARCHAR},  {"memo", SQL_WLONGVARCHAR},
        {"longvarchar", SQL_WLONGVARCHAR}, {"bool", SQL_BIT},   {"bit", SQL_BIT},
        {"bigint", SQL_BIGINT},    {"blob", SQL_BINARY},        {"varbinary", SQL_VARBINARY},
        {"longvarbinary", SQL_LONGVARBINARY},
    };
    const QByteArray t = QByteArray(declarado).toLower();
    for (const auto& k : kTipos)
        if (t.startsWith(k.prefixo))
            return k.tipo;
    return SQL_WVARCHAR;
}

// The type the driver guesses for a column without a declared type from its value in the first row.
short TipoPalpite(int classe)
{
    switch (classe) {
    case SQLITE_INTEGER:
        return SQL_INTEGER;
    case SQLITE_FLOAT:
        return SQL_DOUBLE;
    case SQLITE_BLOB:
        return SQL_BINARY;
    default:
        return SQL_WVARCHAR;
    }
}

// A stored text as the driver turns it into UTF-16: UTF-8, and where the bytes are no UTF-8 (a
// text written by another tool) each byte that begins no valid sequence is a character of its own.
QString TextoDoDriver(const char* t, int n)
{
    QString texto = QString::fromUtf8(t, n);
    if (!texto.contains(QChar::ReplacementCharacter))
        return texto;
    texto.clear();
    const auto* b = reinterpret_cast<const unsigned char*>(t);
    const auto continua = [&](int i) { return i < n && (b[i] & 0xC0) == 0x80; };
    for (int i = 0; i < n;) {
        const unsigned c = b[i];
        if (c >= 0xC2 && c < 0xE0 && continua(i + 1)) {
            texto.append(QChar(char16_t(((c & 0x1F) << 6) | (b[i + 1] & 0x3F))));
            i += 2;
        } else if (c >= 0xE0 && c < 0xF0 && continua(i + 1) && continua(i + 2)) {
            texto.append(QChar(char16_t(((c & 0x0F) << 12) | ((b[i + 1] & 0x3F) << 6) | (b[i + 2] & 0x3F))));
            i += 3;
        } else if (c >= 0xF0 && c < 0xF5 && continua(i + 1) && continua(i + 2) && continua(i + 3)) {
            const char32_t u = ((c & 0x07) << 18) | ((b[i + 1] & 0x3F) << 12) | ((b[i + 2] & 0x3F) << 6) | (b[i + 3] & 0x3F);
            texto.append(QString::fromUcs4(&u, 1));
            i += 4;
        } else {
            texto.append(QChar(char16_t(c)));
            ++i;
        }
    }
    return texto;
}

// Appends the value of a column of the current row to a read's bytes: its storage class, then
// a whole or real number as its 8 bytes, a text or blob as its length (4 bytes) and its bytes.
void Guarda(std::string& dados, sqlite3_stmt* st, int coluna)
{
    const int classe = sqlite3_column_type(st, coluna);
    dados.push_back(char(classe));
    switch (classe) {
    case SQLITE_NULL:
        return;
    case SQLITE_INTEGER: {
        const sqlite3_int64 n = sqlite3_column_int64(st, coluna);
        dados.append(reinterpret_cast<const char*>(&n), sizeof n);
        return;
    }
    case SQLITE_FLOAT: {
        const double d = sqlite3_column_double(st, coluna);
        dados.append(reinterpret_cast<const char*>(&d), sizeof d);
        return;
    }
    default: {
        const void* p = classe == SQLITE_BLOB ? sqlite3_column_blob(st, coluna) : sqlite3_column_text(st, coluna);
        const qint32 n = sqlite3_column_bytes(st, coluna);
        dados.append(reinterpret_cast<const char*>(&n), sizeof n);
        dados.append(static_cast<const char*>(p), size_t(n));
    }
    }
}

// A kept value as CursorOdbc reads the driver's text of it: the driver keeps the library's text
// of every value (a real number as "%!.15g" writes it, a blob as X'<hex>'). p moves past it.
QVariant ValorGuardado(const char*& p, short tipo)
{
    const int classe = *p++;
    switch (classe) {
    case SQLITE_NULL:
        return QVariant();
    case SQLITE_INTEGER: {
        sqlite3_int64 n;
        std::memcpy(&n, p, sizeof n);
        p += sizeof n;
        return ValorInteiro(tipo, n);
    }
    case SQLITE_FLOAT: {
        double d;
        std::memcpy(&d, p, sizeof d);
        p += sizeof d;
        char texto[64];
        sqlite3_snprintf(sizeof texto, texto, "%!.15g", d);
        const size_t n = std::strlen(texto);
        // A number's text with its point is read as a double (a whole number it never is).
        if (TipoNumerico(tipo) && std::memchr(texto, '.', n)) {
            double lido = 0;
            const auto [fim, erro] = std::from_chars(texto, texto + n, lido);
            if (erro == std::errc() && fim == texto + n)
                return lido;
        }
        return ValorDoTexto(tipo, QString::fromLatin1(texto, qsizetype(n)));
    }
    case SQLITE_BLOB: {
        static const char kHex[] = "0123456789ABCDEF";
        qint32 n;
        std::memcpy(&n, p, sizeof n);
        const auto* b = reinterpret_cast<const unsigned char*>(p + sizeof n);
        p += sizeof n + size_t(n);
        QString t = u"X'"_s;
        t.reserve(2 * n + 3);
        for (qint32 i = 0; i < n; ++i)
            t.append(QLatin1Char(kHex[b[i] >> 4])).append(QLatin1Char(kHex[b[i] & 0xF]));
        t.append(QLatin1Char('\''));
        return ValorDoTexto(tipo, t);
    }
    default: {
        qint32 n;
        std::memcpy(&n, p, sizeof n);
        const char* t = p + sizeof n;
        p += sizeof n + size_t(n);
        return ValorDoTexto(tipo, n > 0 ? TextoDoDriver(t, n) : QString(QLatin1String("")));
    }
    }
}

// Whether the driver runs a text as a query and hands its rows back as they come: it begins
// (after blanks and comments) with SELECT, WITH or PRAGMA, and holds no brace (the driver
// rewrites ODBC escapes).
bool LidaComoConsulta(const QString& sql)
{
    if (sql.contains(QLatin1Char('{')))
        return false;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            const qsizetype fim = sql.indexOf(QLatin1Char('\n'), i);
            i = fim < 0 ? n : fim + 1;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
            const qsizetype fim = sql.indexOf(QLatin1String("*/"), i + 2);
            i = fim < 0 ? n : fim + 2;
        } else {
            break;
        }
    }
    const QStringView resto = QStringView(sql).mid(i);
    for (const char* palavra : {"select", "with", "pragma"})
        if (resto.startsWith(QLatin1String(palavra), Qt::CaseInsensitive))
            return true;
    return false;
}

// The name CursorOdbc gets from the driver for a column: what follows the first dot of the
// library's name, or the second dot when there are two ("t.K + 1" is "K + 1", "SUM(t.N)" is
// "N)"), to the length of its buffer.
QString NomeColuna(const char* nome)
{
    QByteArray n(nome ? nome : "");
    qsizetype ponto = n.indexOf('.');
    if (ponto >= 0) {
        const qsizetype segundo = n.indexOf('.', ponto + 1);
        if (segundo >= 0)
            ponto = segundo;
        n = n.mid(ponto + 1);
    }
    // The driver hands a name over in a buffer of 255 bytes; a character cut there leaves bytes
    // that are no UTF-8, and the driver manager then reads each byte as a character.
    n.truncate(255);
    return QByteArrayView(n).isValidUtf8() ? QString::fromUtf8(n) : QString::fromLatin1(n);
}

// Binds the values of a run, or refuses them as the driver does.
void LigaOuRecusa(sqlite3* db, sqlite3_stmt* st, const QVector<QVariant>& valores)
{
    if (sqlite3_bind_parameter_count(st) > valores.size()) {
        // The driver refuses a statement whose values are not all bound.
        sqlite3_clear_bindings(st);
        throw FalhaOdbc{u"-1"_s, u"S1000"_s,
                        u"[SQLite]unbound parameters in query (S1000)"_s};
    }
    const int rc = Liga(st, valores);
    if (rc != SQLITE_OK) {
        FalhaOdbc f = Falha(db, rc);
        sqlite3_clear_bindings(st);
        throw f;
    }
}

} // namespace

LeiturasPeloDriver::LeiturasPeloDriver() { ++t_leiturasPeloDriver; }

LeiturasPeloDriver::~LeiturasPeloDriver() { --t_leiturasPeloDriver; }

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

void ConexaoSqlite::registra(void* hdbc, sqlite3* db, Leituras leituras)
{
    std::lock_guard<std::mutex> trava(g_mutexConexoes);
    g_conexoes[hdbc] = std::make_shared<ConexaoSqlite>(db, leituras);
}

ConexaoSqlite::~ConexaoSqlite() { fecha(); }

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

std::shared_ptr<ConexaoSqlite> ConexaoSqlite::deLeitura(void* hdbc)
{
    if (t_leiturasPeloDriver > 0)
        return nullptr;
    std::shared_ptr<ConexaoSqlite> c = de(hdbc);
    return c && c->leituras_ != Leituras::PeloDriver && c->db_ ? c : nullptr;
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
    // The reads kept by text first: they finalize their statements while the connection is open.
    textosLidos_.clear();
    leiturasPorTexto_.clear();
    for (sqlite3_stmt* st : abertos_)
        sqlite3_finalize(st);
    abertos_.clear();
    fixos_.clear();
    db_ = nullptr;
}

sqlite3_stmt* ConexaoSqlite::compila(const QString& sql, const char** resto)
{
    const QByteArray texto = sql.toUtf8();
    sqlite3_stmt* st = nullptr;
    const char* fim = nullptr;
    const int rc = sqlite3_prepare_v3(db_, texto.constData(), int(texto.size()), SQLITE_PREPARE_PERSISTENT, &st, &fim);
    if (rc != SQLITE_OK) {
        FalhaOdbc f = Falha(db_, rc);
        sqlite3_finalize(st);
        throw f;
    }
    if (resto) {
        // Whether only blanks and semicolons follow the statement (the driver refuses a second one).
        while (fim && *fim && (*fim == ';' || QChar::isSpace(uchar(*fim))))
            ++fim;
        *resto = fim && *fim ? fim : nullptr;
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
        throw ConexaoEncerrada();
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

std::optional<LinhasSqlite> ConexaoSqlite::consulta(const QString& sql)
{
    if (!db_)
        throw ConexaoEncerrada();
    std::shared_ptr<LeituraSqlite> leitura = leiturasPorTexto_.value(sql);
    if (!leitura) {
        if (!LidaComoConsulta(sql))
            return std::nullopt;
        leitura = std::make_shared<LeituraSqlite>(*this, sql);
        // A '?' in a text sent whole is a value the driver finds unbound.
        if (!leitura->valida() || sqlite3_bind_parameter_count(leitura->st_) > 0)
            return std::nullopt;
        // The last few texts stay compiled (a loop reading the same text again), not every text read.
        constexpr size_t kGuardadas = 32;
        if (textosLidos_.size() >= kGuardadas) {
            leiturasPorTexto_.remove(textosLidos_.front());
            textosLidos_.pop_front();
        }
        leiturasPorTexto_.insert(sql, leitura);
        textosLidos_.push_back(sql);
    }
    return leitura->le({}, false);
}

std::unique_ptr<PassosSqlite> ConexaoSqlite::abrePassos(std::shared_ptr<ConexaoSqlite> conexao, const QString& sql)
{
    if (!conexao->db_)
        throw ConexaoEncerrada();
    if (!LidaComoConsulta(sql))
        return nullptr;
    const char* resto = nullptr;
    sqlite3_stmt* st = conexao->compila(sql, &resto);
    // One statement returning columns, without a '?' (a value the driver finds unbound).
    if (!st || resto || sqlite3_column_count(st) == 0 || sqlite3_bind_parameter_count(st) > 0) {
        conexao->finaliza(st);
        return nullptr;
    }
    std::unique_ptr<PassosSqlite> r(new PassosSqlite(std::move(conexao), st));
    r->passo();
    return r;
}

// ---------------------------------------------------------------------------------------------

PassosSqlite::PassosSqlite(std::shared_ptr<ConexaoSqlite> conexao, sqlite3_stmt* st)
    : conexao_(std::move(conexao)), st_(st)
{
    // The driver describes the columns before it steps: one without a declared type (an
    // expression) is text whatever its values.
    const int colunas = sqlite3_column_count(st_);
    for (int i = 0; i < colunas; ++i) {
        nomes_ << NomeColuna(sqlite3_column_name(st_, i));
        const char* declarado = sqlite3_column_decltype(st_, i);
        tipos_ << (declarado ? TipoDeclarado(declarado) : short(SQL_WVARCHAR));
    }
}

PassosSqlite::~PassosSqlite() { conexao_->finaliza(st_); }

void PassosSqlite::passo()
{
    sqlite3* db = conexao_->db();
    if (!db)
        throw ConexaoEncerrada();
    sqlite3_mutex_enter(sqlite3_db_mutex(db));
    const auto sai = qScopeGuard([&] { sqlite3_mutex_leave(sqlite3_db_mutex(db)); });
    rc_ = sqlite3_step(st_);
    if (rc_ == SQLITE_ROW) {
        valor_.clear();
        for (int i = 0; i < int(tipos_.size()); ++i)
            Guarda(valor_, st_, i);
        return;
    }
    // The end (or a failure) ends the read's hold on the database at once.
    const FalhaOdbc f = Falha(db, rc_);
    sqlite3_reset(st_);
    if (rc_ != SQLITE_DONE)
        throw f;
}

bool PassosSqlite::proxima(QVector<QVariant>& valores)
{
    if (primeira_)
        primeira_ = false;
    else if (rc_ == SQLITE_ROW)
        passo();
    if (rc_ != SQLITE_ROW)
        return false;
    const char* p = valor_.data();
    for (qsizetype i = 0; i < tipos_.size(); ++i)
        valores[i] = ValorGuardado(p, tipos_.at(i));
    return true;
}

// ---------------------------------------------------------------------------------------------

LeituraSqlite::LeituraSqlite(ConexaoSqlite& conexao, const QString& sql) : conexao_(conexao)
{
    if (!conexao_.db())
        throw ConexaoEncerrada();
    if (!LidaComoConsulta(sql))
        return;
    const char* resto = nullptr;
    st_ = conexao_.compila(sql, &resto);
    const int colunas = st_ ? sqlite3_column_count(st_) : 0;
    valida_ = st_ && !resto && colunas > 0;
    if (!valida_)
        return;
    for (int i = 0; i < colunas; ++i) {
        nomes_ << NomeColuna(sqlite3_column_name(st_, i));
        const char* declarado = sqlite3_column_decltype(st_, i);
        declarados_ << (declarado ? TipoDeclarado(declarado) : short(0));
    }
}

LeituraSqlite::~LeituraSqlite() { conexao_.finaliza(st_); }

LinhasSqlite LeituraSqlite::le(const QVector<QVariant>& valores, bool fixaTipos)
{
    sqlite3* db = conexao_.db();
    if (!db)
        throw ConexaoEncerrada();
    // The connection's lock once for the whole read, not once per value.
    sqlite3_mutex_enter(sqlite3_db_mutex(db));
    const auto sai = qScopeGuard([&] { sqlite3_mutex_leave(sqlite3_db_mutex(db)); });
    LigaOuRecusa(db, st_, valores);
    const int colunas = int(nomes_.size());
    LinhasSqlite r;
    r.nomes_ = nomes_;
    r.tipos_ = fixados_.isEmpty() ? declarados_ : fixados_;
    int rc;
    while ((rc = sqlite3_step(st_)) == SQLITE_ROW) {
        if (r.inicios_.empty())
            for (int i = 0; i < colunas; ++i)
                if (r.tipos_.at(i) == 0)
                    r.tipos_[i] = TipoPalpite(sqlite3_column_type(st_, i));
        r.inicios_.push_back(r.dados_.size());
        for (int i = 0; i < colunas; ++i)
            Guarda(r.dados_, st_, i);
    }
    if (rc != SQLITE_DONE) {
        FalhaOdbc f = Falha(db, rc);
        sqlite3_reset(st_);
        sqlite3_clear_bindings(st_);
        throw f;
    }
    sqlite3_reset(st_);
    sqlite3_clear_bindings(st_);
    // Without a first row the guess is text.
    for (short& t : r.tipos_)
        if (t == 0)
            t = SQL_WVARCHAR;
    if (fixaTipos && fixados_.isEmpty())
        fixados_ = r.tipos_;
    return r;
}

void LinhasSqlite::tipa(qsizetype linha, QVector<QVariant>& valores) const
{
    const char* p = dados_.data() + inicios_[size_t(linha)];
    for (qsizetype i = 0; i < tipos_.size(); ++i)
        valores[i] = ValorGuardado(p, tipos_.at(i));
}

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
        throw ConexaoEncerrada();
    if (!st_)
        return 0;
    LigaOuRecusa(db, st_, valores);
    int rc;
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
