#include "platform/CursorOdbc.h"

#include "platform/SqliteDireto.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <algorithm>
#include <charconv>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <sql.h>
#include <sqlext.h>

using namespace Qt::Literals::StringLiterals;

namespace plat {

namespace {

static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "unixODBC wide characters are UTF-16");

FalhaOdbc Diagnostico(SQLSMALLINT tipo, SQLHANDLE h, const char* alternativa)
{
    FalhaOdbc f;
    SQLWCHAR estado[6] = {0};
    SQLINTEGER nativo = 0;
    SQLWCHAR msg[1024] = {0};
    SQLSMALLINT tam = 0;
    QStringList textos;
    for (SQLSMALLINT i = 1; i <= 5; ++i) {
        const SQLRETURN r = SQLGetDiagRecW(tipo, h, i, estado, &nativo, msg, SQLSMALLINT(sizeof msg / sizeof msg[0]), &tam);
        if (!SQL_SUCCEEDED(r))
            break;
        if (i == 1) {
            f.estado = QString::fromUtf16(reinterpret_cast<const char16_t*>(estado), 5);
            f.nativo = QString::number(nativo);
        }
        textos << QString::fromUtf16(reinterpret_cast<const char16_t*>(msg));
    }
    f.texto = textos.isEmpty() ? QString::fromLatin1(alternativa) : textos.join(QLatin1Char(' '));
    if (!f.estado.isEmpty())
        f.texto += u" ("_s + f.estado + QLatin1Char(')');
    return f;
}

bool Numerico(short t)
{
    switch (t) {
    case SQL_INTEGER: case SQL_SMALLINT: case SQL_TINYINT: case SQL_BIGINT: case SQL_NUMERIC: case SQL_DECIMAL:
    case SQL_FLOAT: case SQL_REAL: case SQL_DOUBLE: case SQL_BIT:
        return true;
    default:
        return false;
    }
}

// A number written plainly (an optional minus, digits, optionally a point and more digits: how
// the servers write integers and decimals) read straight from its characters: a whole number as
// one when it fits, one with a point as a double. Reads what QString::toLongLong and toDouble
// read from the same text, to the same value (both round to nearest); any other text (blanks, an
// exponent, "NaN", a whole number past 64 bits) is left to them.
std::optional<QVariant> NumeroSimples(const char16_t* t, qsizetype n)
{
    constexpr qsizetype kMaximo = 48;
    if (n <= 0 || n > kMaximo)
        return std::nullopt;
    char a[kMaximo];
    qsizetype ponto = -1;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t ch = t[i];
        if (ch >= u'0' && ch <= u'9') {
        } else if (ch == u'-' && i == 0) {
        } else if (ch == u'.' && ponto < 0) {
            ponto = i;
        } else {
            return std::nullopt;
        }
        a[i] = char(ch);
    }
    const qsizetype primeiro = a[0] == '-' ? 1 : 0;
    if (ponto == primeiro || a[n - 1] < '0' || a[n - 1] > '9')
        return std::nullopt; // no digit before the point or after it (or only a minus)
    if (ponto < 0) {
        qlonglong inteiro = 0;
        const auto [fim, erro] = std::from_chars(a, a + n, inteiro);
        if (erro != std::errc() || fim != a + n)
            return std::nullopt;
        return QVariant(inteiro);
    }
    double d = 0;
    const auto [fim, erro] = std::from_chars(a, a + n, d, std::chars_format::fixed);
    if (erro != std::errc() || fim != a + n)
        return std::nullopt;
    return QVariant(d);
}

QVariant Tipado(short tipo, const QString& t)
{
    if (Numerico(tipo)) {
        if (std::optional<QVariant> v = NumeroSimples(reinterpret_cast<const char16_t*>(t.utf16()), t.size()))
            return std::move(*v);
        bool ok = false;
        const qlonglong n = t.toLongLong(&ok);
        if (ok)
            return n;
        const double d = t.toDouble(&ok);
        if (ok)
            return d;
        return t; // SQLite keeps whatever was stored
    }
    switch (tipo) {
    case SQL_TYPE_DATE:
    case SQL_DATE: {
        const QDate d = QDate::fromString(t.left(10), Qt::ISODate);
        return d.isValid() ? QVariant(d) : QVariant(t);
    }
    case SQL_TYPE_TIMESTAMP:
    case SQL_TIMESTAMP: {
        QString s = t;
        s.replace(QLatin1Char(' '), QLatin1Char('T'));
        QDateTime dt = QDateTime::fromString(s, Qt::ISODateWithMs);
        if (!dt.isValid())
            dt = QDateTime::fromString(s.left(19), Qt::ISODate);
        if (!dt.isValid() && s.size() == 10)
            dt = QDateTime(QDate::fromString(s, Qt::ISODate), QTime(0, 0));
        return dt.isValid() ? QVariant(dt) : QVariant(t);
    }
    case SQL_TYPE_TIME:
    case SQL_TIME: {
        const QTime h = QTime::fromString(t.left(8), Qt::ISODate);
        return h.isValid() ? QVariant(h) : QVariant(t);
    }
    default:
        return t;
    }
}

// Values bound to a statement's parameters, in buffers that stay put until it has run.
class Parametros {
public:
    void liga(SQLHANDLE h, const QVector<QVariant>& valores)
    {
        textos.clear();
        reais.assign(size_t(valores.size()), 0);
        inteiros.assign(size_t(valores.size()), 0);
        datas.assign(size_t(valores.size()), {});
        horas.assign(size_t(valores.size()), {});
        instantes.assign(size_t(valores.size()), {});
        ind.assign(size_t(valores.size()), 0);
        for (qsizetype i = 0; i < valores.size(); ++i) {
            const QVariant& v = valores.at(i);
            const size_t k = size_t(i);
            const SQLUSMALLINT n = SQLUSMALLINT(i + 1);
            const int tipo = v.typeId();
            SQLRETURN r;
            const bool textoNulo = tipo == QMetaType::QString && v.toString().isNull();
            if (v.isNull() || textoNulo || !v.isValid()) {
                ind[k] = SQL_NULL_DATA;
                r = SQLBindParameter(h, n, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR, 1, 0, nullptr, 0, &ind[k]);
            } else if (tipo == QMetaType::Double || tipo == QMetaType::Float) {
                reais[k] = v.toDouble();
                ind[k] = 0;
                r = SQLBindParameter(h, n, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 15, 0, &reais[k], 0, &ind[k]);
            } else if (tipo == QMetaType::Int || tipo == QMetaType::LongLong || tipo == QMetaType::UInt ||
                       tipo == QMetaType::Short || tipo == QMetaType::Long || tipo == QMetaType::Bool) {
                inteiros[k] = v.toLongLong();
                ind[k] = 0;
                r = SQLBindParameter(h, n, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 19, 0, &inteiros[k], 0, &ind[k]);
            } else if (tipo == QMetaType::QDate) {
                const QDate d = v.toDate();
                datas[k] = {SQLSMALLINT(d.year()), SQLUSMALLINT(d.month()), SQLUSMALLINT(d.day())};
                ind[k] = 0;
                r = SQLBindParameter(h, n, SQL_PARAM_INPUT, SQL_C_TYPE_DATE, SQL_TYPE_DATE, 10, 0, &datas[k], 0, &ind[k]);
            } else if (tipo == QMetaType::QTime) {
                const QTime t = v.toTime();
                horas[k] = {SQLUSMALLINT(t.hour()), SQLUSMALLINT(t.minute()), SQLUSMALLINT(t.second())};
                ind[k] = 0;
                r = SQLBindParameter(h, n, SQL_PARAM_INPUT, SQL_C_TYPE_TIME, SQL_TYPE_TIME, 8, 0, &horas[k], 0, &ind[k]);
            } else if (tipo == QMetaType::QDateTime) {
                const QDateTime dt = v.toDateTime();
                instantes[k] = {SQLSMALLINT(dt.date().year()), SQLUSMALLINT(dt.date().month()), SQLUSMALLINT(dt.date().day()),
                                SQLUSMALLINT(dt.time().hour()), SQLUSMALLINT(dt.time().minute()),
                                SQLUSMALLINT(dt.time().second()), SQLUINTEGER(dt.time().msec()) * 1000000u};
                ind[k] = 0;
                r = SQLBindParameter(h, n, SQL_PARAM_INPUT, SQL_C_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP, 23, 3, &instantes[k], 0,
                                     &ind[k]);
            } else {
                std::u16string& t = textos.emplace_back(v.toString().toStdU16String());
                ind[k] = SQLLEN(t.size() * sizeof(char16_t));
                r = SQLBindParameter(h, n, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR, SQLULEN(std::max<size_t>(t.size(), 1)), 0,
                                     t.data(), ind[k], &ind[k]);
            }
            if (!SQL_SUCCEEDED(r))
                throw Diagnostico(SQL_HANDLE_STMT, h, "Falha ao ligar um parâmetro");
        }
    }

private:
    std::deque<std::u16string> textos;
    std::vector<double> reais;
    std::vector<SQLBIGINT> inteiros;
    std::vector<SQL_DATE_STRUCT> datas;
    std::vector<SQL_TIME_STRUCT> horas;
    std::vector<SQL_TIMESTAMP_STRUCT> instantes;
    std::vector<SQLLEN> ind;
};

// Whether a kept statement of the connection goes with its text and values the first time it
// runs instead of prepared (PostgreSQL: one round trip instead of three). The SQLite driver keeps
// the result types its prepared reads guessed on their first run: there they are prepared at once.
bool PrimeiraSemPreparar(SQLHANDLE hdbc) { return NomeSgbd(hdbc).contains(QLatin1String("PostgreSQL"), Qt::CaseInsensitive); }

// Prepares a statement of a handle (ODBC result).
SQLRETURN Prepara(SQLHANDLE h, std::u16string& texto)
{
    return SQLPrepareW(h, reinterpret_cast<SQLWCHAR*>(texto.data()), SQLINTEGER(texto.size()));
}

// Runs a kept statement of a handle with the values bound to it: its runs so far say how (0: its
// text sent with them, SQLExecDirect; 1: prepared now and executed; 2: executed as prepared).
SQLRETURN Executa(SQLHANDLE h, std::u16string& texto, int& execucoes)
{
    SQLRETURN r;
    if (execucoes == 0) {
        r = SQLExecDirectW(h, reinterpret_cast<SQLWCHAR*>(texto.data()), SQLINTEGER(texto.size()));
    } else {
        if (execucoes == 1) {
            r = Prepara(h, texto);
            if (!SQL_SUCCEEDED(r))
                return r;
        }
        r = SQLExecute(h);
    }
    if (SQL_SUCCEEDED(r) || r == SQL_NO_DATA)
        execucoes = std::min(execucoes + 1, 2);
    return r;
}

// Cursors opened on this thread that fetch every value apart (CamposUmAUm).
thread_local int t_camposUmAUm = 0;

// Whether the driver of a connection fills a row's values into buffers bound to its columns and
// still hands a value too long for its buffer over whole through SQLGetData afterwards.
bool LigaColunas(SQLHANDLE hdbc)
{
    SQLUINTEGER extensoes = 0;
    if (!SQL_SUCCEEDED(SQLGetInfoW(hdbc, SQL_GETDATA_EXTENSIONS, &extensoes, sizeof extensoes, nullptr)))
        return false;
    const SQLUINTEGER precisa = SQL_GD_ANY_COLUMN | SQL_GD_BOUND;
    return (extensoes & precisa) == precisa;
}

// A result column's SQL type as SQLDescribeCol gives it (the concise type). Its descriptor's
// verbose type is the same number for every type but the dates, times and intervals; for those
// (and where a driver does not answer) it is asked of SQLDescribeCol.
SQLSMALLINT TipoDaColuna(SQLHANDLE h, SQLUSMALLINT coluna)
{
    SQLLEN tipo = 0;
    if (SQL_SUCCEEDED(SQLColAttributeW(h, coluna, SQL_DESC_TYPE, nullptr, 0, nullptr, &tipo)) && tipo != SQL_DATETIME &&
        tipo != SQL_INTERVAL && tipo != 0)
        return SQLSMALLINT(tipo);
    SQLWCHAR nome[256] = {0};
    SQLSMALLINT tamNome = 0, concisa = 0;
    SQLDescribeColW(h, coluna, nome, SQLSMALLINT(sizeof nome / sizeof nome[0]), &tamNome, &concisa, nullptr, nullptr, nullptr);
    return concisa;
}

} // namespace

// The buffers a row's values are fetched into, one per column: room for the column's described
// width in UTF-16 (at least kMinimo characters, at most kMaximo), and the value's length in bytes
// or SQL_NULL_DATA. A value longer than its buffer is read again whole (SQLGetData).
struct CursorOdbc::Colunas {
    static constexpr qsizetype kMinimo = 48;
    static constexpr qsizetype kMaximo = 2048;
    std::vector<char16_t> texto;
    std::vector<SQLLEN> tamanho;
    std::vector<qsizetype> inicio;     // where each column's buffer begins in texto
    std::vector<qsizetype> capacidade; // its characters, the terminator included
};

// A server cursor read in blocks: its name, the rows of the block being read and of the last
// FETCH sent, and the largest block.
struct CursorOdbc::Blocos {
    QString cursor;
    int pedidas = 0;
    int lidas = 0;
    int maximo = 0;
};

CamposUmAUm::CamposUmAUm() { ++t_camposUmAUm; }

CamposUmAUm::~CamposUmAUm() { --t_camposUmAUm; }

QVariant ValorDoTexto(short tipoSql, const QString& texto) { return Tipado(tipoSql, texto); }

bool TipoNumerico(short tipoSql) { return Numerico(tipoSql); }

QVariant ValorInteiro(short tipoSql, qlonglong valor)
{
    return Numerico(tipoSql) ? QVariant(valor) : Tipado(tipoSql, QString::number(valor));
}

QString NomeSgbd(void* hdbc)
{
    SQLWCHAR nome[128] = {0};
    SQLSMALLINT tam = 0;
    if (!SQL_SUCCEEDED(SQLGetInfoW(static_cast<SQLHANDLE>(hdbc), SQL_DBMS_NAME, nome, SQLSMALLINT(sizeof nome), &tam)))
        return QString();
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(nome));
}

CursorOdbc::CursorOdbc(void* hdbc, const QString& sql)
{
    if (auto direta = ConexaoSqlite::deLeitura(hdbc)) {
        if (direta->passoAPasso()) {
            if ((passos_ = ConexaoSqlite::abrePassos(std::move(direta), sql))) {
                nomes_ = passos_->nomes();
                linha_.resize(nomes_.size());
                return;
            }
        } else if (std::optional<LinhasSqlite> lidas = direta->consulta(sql)) {
            sqlite_ = std::make_unique<LinhasSqlite>(std::move(*lidas));
            nomes_ = sqlite_->nomes();
            linha_.resize(nomes_.size());
            return;
        }
    }
    SQLHANDLE h = SQL_NULL_HANDLE;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, static_cast<SQLHANDLE>(hdbc), &h)))
        throw Diagnostico(SQL_HANDLE_DBC, static_cast<SQLHANDLE>(hdbc), "Falha ao preparar a consulta");
    hstmt_ = h;
    SQLSetStmtAttr(h, SQL_ATTR_CURSOR_TYPE, reinterpret_cast<SQLPOINTER>(SQL_CURSOR_FORWARD_ONLY), SQL_IS_UINTEGER);
    std::u16string texto = sql.toStdU16String();
    const SQLRETURN r = SQLExecDirectW(h, reinterpret_cast<SQLWCHAR*>(texto.data()), SQLINTEGER(texto.size()));
    if (!SQL_SUCCEEDED(r) && r != SQL_NO_DATA) {
        FalhaOdbc f = Diagnostico(SQL_HANDLE_STMT, h, "Falha na consulta");
        SQLFreeHandle(SQL_HANDLE_STMT, h);
        hstmt_ = nullptr;
        throw f;
    }
    descreve(LigaColunas(static_cast<SQLHANDLE>(hdbc)));
}

namespace {

QString TextoDoBloco(const QString& cursor, int linhas)
{
    return u"FETCH FORWARD "_s + QString::number(linhas) + u" FROM "_s + cursor;
}

} // namespace

// The first block is a read of its FETCH as any other (columns described from it); the next
// blocks are fetched on the same statement.
CursorOdbc::CursorOdbc(void* hdbc, const QString& cursor, int primeiro, int maximo)
    : CursorOdbc(hdbc, TextoDoBloco(cursor, std::clamp(primeiro, 1, std::max(1, maximo))))
{
    blocos_ = std::make_unique<Blocos>();
    blocos_->cursor = cursor;
    blocos_->maximo = std::max(1, maximo);
    blocos_->pedidas = std::clamp(primeiro, 1, blocos_->maximo);
}

void CursorOdbc::pedeBloco(int linhas)
{
    Blocos& b = *blocos_;
    SQLHANDLE h = static_cast<SQLHANDLE>(hstmt_);
    if (b.pedidas > 0)
        SQLFreeStmt(h, SQL_CLOSE); // the columns stay bound
    b.pedidas = linhas;
    b.lidas = 0;
    std::u16string texto = TextoDoBloco(b.cursor, linhas).toStdU16String();
    const SQLRETURN r = SQLExecDirectW(h, reinterpret_cast<SQLWCHAR*>(texto.data()), SQLINTEGER(texto.size()));
    if (!SQL_SUCCEEDED(r) && r != SQL_NO_DATA)
        throw Diagnostico(SQL_HANDLE_STMT, h, "Falha na consulta");
}

bool CursorOdbc::proximoBloco()
{
    Blocos& b = *blocos_;
    if (b.lidas < b.pedidas)
        return false; // the last block came short: the cursor is at its end
    pedeBloco(std::min(b.maximo, b.pedidas * 4));
    return true;
}

void CursorOdbc::descreve(bool ligaColunas)
{
    SQLHANDLE h = static_cast<SQLHANDLE>(hstmt_);
    SQLSMALLINT colunas = 0;
    SQLNumResultCols(h, &colunas);
    QVector<SQLULEN> larguras;
    for (SQLUSMALLINT i = 1; i <= colunas; ++i) {
        SQLWCHAR nome[256] = {0};
        SQLSMALLINT tamNome = 0, decimais = 0;
        SQLULEN tamanho = 0;
        // Name and width only: asked for a column's type or nullability, the PostgreSQL driver
        // reads the catalog for the column's table (a round trip the first time each table is
        // read on a connection). The type comes from the column's descriptor instead, which it
        // answers from the result alone.
        SQLDescribeColW(h, i, nome, SQLSMALLINT(sizeof nome / sizeof nome[0]), &tamNome, nullptr, &tamanho, &decimais,
                        nullptr);
        nomes_ << QString::fromUtf16(reinterpret_cast<const char16_t*>(nome));
        tipos_ << TipoDaColuna(h, i);
        larguras << tamanho;
    }
    linha_.resize(colunas);
    if (!ligaColunas || colunas == 0 || t_camposUmAUm > 0)
        return;
    // Bound buffers: the driver fills a row's values in the fetch itself, without a call (and
    // its checks) per value.
    auto c = std::make_unique<Colunas>();
    qsizetype total = 0;
    for (const SQLULEN largura : larguras) {
        const qsizetype cap = std::clamp<qsizetype>(qsizetype(std::min<SQLULEN>(largura, Colunas::kMaximo)) + 3,
                                                    Colunas::kMinimo, Colunas::kMaximo);
        c->inicio.push_back(total);
        c->capacidade.push_back(cap);
        total += cap;
    }
    c->texto.resize(size_t(total));
    c->tamanho.resize(size_t(colunas));
    for (SQLUSMALLINT i = 0; i < colunas; ++i) {
        if (!SQL_SUCCEEDED(SQLBindCol(h, SQLUSMALLINT(i + 1), SQL_C_WCHAR, c->texto.data() + c->inicio[i],
                                      SQLLEN(c->capacidade[i] * qsizetype(sizeof(char16_t))), &c->tamanho[i]))) {
            SQLFreeStmt(h, SQL_UNBIND);
            return; // every value apart, as a driver that binds no columns
        }
    }
    colunas_ = std::move(c);
}

CursorOdbc::CursorOdbc(LeituraOdbc& leitura, const QVector<QVariant>& valores)
{
    if (leitura.direta_) {
        sqlite_ = std::make_unique<LinhasSqlite>(leitura.direta_->le(valores, true));
        nomes_ = sqlite_->nomes();
        linha_.resize(nomes_.size());
        leitura_ = &leitura;
        leitura.emUso_ = true;
        return;
    }
    hstmt_ = leitura.hstmt_;
    SQLHANDLE h = static_cast<SQLHANDLE>(hstmt_);
    // The values stay where they were bound while the cursor reads (a driver may read them again).
    auto p = std::make_shared<Parametros>();
    p->liga(h, valores);
    const SQLRETURN r = Executa(h, leitura.texto_, leitura.execucoes_);
    if (!SQL_SUCCEEDED(r) && r != SQL_NO_DATA) {
        FalhaOdbc f = Diagnostico(SQL_HANDLE_STMT, h, "Falha na consulta");
        SQLFreeStmt(h, SQL_CLOSE);
        SQLFreeStmt(h, SQL_RESET_PARAMS);
        hstmt_ = nullptr;
        throw f;
    }
    parametros_ = std::move(p);
    leitura_ = &leitura;
    leitura.emUso_ = true;
    descreve(leitura.ligaColunas_);
}

CursorOdbc::CursorOdbc(LinhasLidas lidas) : nomes_(std::move(lidas.nomes)), lidas_(std::move(lidas.linhas)) {}

LinhasLidas CursorOdbc::leTudo()
{
    LinhasLidas r{nomes_, {}};
    while (proxima())
        r.linhas.append(linha_);
    return r;
}

CursorOdbc::~CursorOdbc()
{
    if (leitura_) {
        if (hstmt_) {
            SQLFreeStmt(static_cast<SQLHANDLE>(hstmt_), SQL_CLOSE);
            SQLFreeStmt(static_cast<SQLHANDLE>(hstmt_), SQL_RESET_PARAMS);
            if (colunas_) // the buffers go with this cursor; the statement stays
                SQLFreeStmt(static_cast<SQLHANDLE>(hstmt_), SQL_UNBIND);
        }
        leitura_->emUso_ = false;
        return;
    }
    if (!hstmt_)
        return;
    SQLCloseCursor(static_cast<SQLHANDLE>(hstmt_));
    SQLFreeHandle(SQL_HANDLE_STMT, static_cast<SQLHANDLE>(hstmt_));
}

bool CursorOdbc::proxima()
{
    if (nomes_.isEmpty())
        return false;
    if (passos_)
        return passos_->proxima(linha_);
    if (sqlite_) {
        if (proximaLida_ >= sqlite_->total())
            return false;
        sqlite_->tipa(proximaLida_++, linha_);
        return true;
    }
    if (!hstmt_) {
        if (proximaLida_ >= lidas_.size())
            return false;
        linha_ = std::move(lidas_[proximaLida_++]);
        return true;
    }
    SQLRETURN r = SQLFetch(static_cast<SQLHANDLE>(hstmt_));
    while (r == SQL_NO_DATA && blocos_ && proximoBloco())
        r = SQLFetch(static_cast<SQLHANDLE>(hstmt_));
    if (r == SQL_NO_DATA)
        return false;
    if (!SQL_SUCCEEDED(r))
        throw Diagnostico(SQL_HANDLE_STMT, static_cast<SQLHANDLE>(hstmt_), "Falha na leitura");
    if (blocos_)
        ++blocos_->lidas;
    if (!colunas_) {
        for (int i = 0; i < nomes_.size(); ++i)
            linha_[i] = le(i);
        return true;
    }
    const Colunas& c = *colunas_;
    for (int i = 0; i < nomes_.size(); ++i) {
        const SQLLEN n = c.tamanho[size_t(i)];
        if (n == SQL_NULL_DATA) {
            linha_[i] = QVariant();
        } else if (n < 0 || n > SQLLEN((c.capacidade[size_t(i)] - 1) * qsizetype(sizeof(char16_t)))) {
            linha_[i] = le(i); // longer than its buffer (or of a length the driver does not know)
        } else {
            const char16_t* t = c.texto.data() + c.inicio[size_t(i)];
            const qsizetype tam = qsizetype(size_t(n) / sizeof(char16_t));
            std::optional<QVariant> numero;
            if (Numerico(tipos_.at(i)))
                numero = NumeroSimples(t, tam);
            linha_[i] = numero ? std::move(*numero)
                               : Tipado(tipos_.at(i), tam > 0 ? QString(reinterpret_cast<const QChar*>(t), tam)
                                                              : QString(QLatin1String("")));
        }
    }
    return true;
}

QVariant CursorOdbc::le(int coluna)
{
    SQLHANDLE h = static_cast<SQLHANDLE>(hstmt_);
    // A value that fits the buffer (nearly all) becomes its text in one step; a longer one is
    // gathered piece by piece.
    QString valor;
    char16_t buf[2048];
    for (;;) {
        SQLLEN ind = 0;
        const SQLRETURN r = SQLGetData(h, SQLUSMALLINT(coluna + 1), SQL_C_WCHAR, buf, sizeof buf, &ind);
        if (r == SQL_NO_DATA)
            break;
        if (!SQL_SUCCEEDED(r))
            throw Diagnostico(SQL_HANDLE_STMT, h, "Falha na leitura de um campo");
        if (ind == SQL_NULL_DATA)
            return QVariant();
        // With more data to come the buffer is full (less the terminator).
        const bool mais = r == SQL_SUCCESS_WITH_INFO && (ind == SQL_NO_TOTAL || ind >= SQLLEN(sizeof buf));
        if (mais) {
            valor.append(QStringView(buf, qsizetype(sizeof buf / sizeof buf[0] - 1)));
            continue;
        }
        const QStringView parte(buf, qsizetype(size_t(ind) / sizeof(char16_t)));
        if (valor.isNull())
            valor = parte.toString();
        else
            valor.append(parte);
        break;
    }
    if (valor.isNull())
        valor = QString(QLatin1String(""));
    return Tipado(tipos_.at(coluna), valor);
}

// ---------------------------------------------------------------------------------------------

LeituraOdbc::LeituraOdbc(void* hdbc, const QString& sql)
{
    if (auto conexao = ConexaoSqlite::deLeitura(hdbc)) {
        auto direta = std::make_unique<LeituraSqlite>(*conexao, sql);
        if (direta->valida()) {
            conexaoDireta_ = std::move(conexao);
            direta_ = std::move(direta);
            return;
        }
    }
    SQLHANDLE h = SQL_NULL_HANDLE;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, static_cast<SQLHANDLE>(hdbc), &h)))
        throw Diagnostico(SQL_HANDLE_DBC, static_cast<SQLHANDLE>(hdbc), "Falha ao preparar a consulta");
    hstmt_ = h;
    ligaColunas_ = LigaColunas(static_cast<SQLHANDLE>(hdbc));
    SQLSetStmtAttr(h, SQL_ATTR_CURSOR_TYPE, reinterpret_cast<SQLPOINTER>(SQL_CURSOR_FORWARD_ONLY), SQL_IS_UINTEGER);
    texto_ = sql.toStdU16String();
    if (PrimeiraSemPreparar(static_cast<SQLHANDLE>(hdbc)))
        return;
    execucoes_ = 2;
    if (!SQL_SUCCEEDED(Prepara(h, texto_))) {
        FalhaOdbc f = Diagnostico(SQL_HANDLE_STMT, h, "Falha ao preparar a consulta");
        SQLFreeHandle(SQL_HANDLE_STMT, h);
        hstmt_ = nullptr;
        throw f;
    }
}

LeituraOdbc::~LeituraOdbc()
{
    if (hstmt_)
        SQLFreeHandle(SQL_HANDLE_STMT, static_cast<SQLHANDLE>(hstmt_));
}

ComandoOdbc::ComandoOdbc(void* hdbc, const QString& sql)
{
    if (auto direta = ConexaoSqlite::de(hdbc)) {
        direto_ = std::make_unique<ComandoSqlite>(std::move(direta), sql);
        return;
    }
    SQLHANDLE h = SQL_NULL_HANDLE;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, static_cast<SQLHANDLE>(hdbc), &h)))
        throw Diagnostico(SQL_HANDLE_DBC, static_cast<SQLHANDLE>(hdbc), "Falha ao preparar o comando");
    hstmt_ = h;
    texto_ = sql.toStdU16String();
    if (PrimeiraSemPreparar(static_cast<SQLHANDLE>(hdbc)))
        return;
    execucoes_ = 2;
    if (!SQL_SUCCEEDED(Prepara(h, texto_))) {
        FalhaOdbc f = Diagnostico(SQL_HANDLE_STMT, h, "Falha ao preparar o comando");
        SQLFreeHandle(SQL_HANDLE_STMT, h);
        hstmt_ = nullptr;
        throw f;
    }
}

ComandoOdbc::~ComandoOdbc()
{
    if (hstmt_)
        SQLFreeHandle(SQL_HANDLE_STMT, static_cast<SQLHANDLE>(hstmt_));
}


long long ComandoOdbc::executa(const QVector<QVariant>& valores)
{
    if (direto_)
        return direto_->executa(valores);
    SQLHANDLE h = static_cast<SQLHANDLE>(hstmt_);
    Parametros p;
    p.liga(h, valores);
    const SQLRETURN r = Executa(h, texto_, execucoes_);
    if (!SQL_SUCCEEDED(r) && r != SQL_NO_DATA) {
        FalhaOdbc f = Diagnostico(SQL_HANDLE_STMT, h, "Falha no comando");
        SQLFreeStmt(h, SQL_CLOSE);
        throw f;
    }
    SQLLEN linhas = 0;
    if (r != SQL_NO_DATA)
        SQLRowCount(h, &linhas);
    SQLFreeStmt(h, SQL_CLOSE);
    return linhas < 0 ? 0 : linhas;
}

} // namespace plat
