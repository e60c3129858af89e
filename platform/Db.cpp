#include "platform/Db.h"

#include "platform/CursorOdbc.h"

#include <QAtomicInt>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace plat {

namespace {

QAtomicInt g_proximaConexao(0);

bool contem(const QString& texto, const char* trecho) { return texto.contains(QLatin1String(trecho), Qt::CaseInsensitive); }

} // namespace

Erro BancoDados::traduzErro(const QSqlError& erro, const QString& sql)
{
    return traduzErro(erro.nativeErrorCode().trimmed(), erro.databaseText().isEmpty() ? erro.text() : erro.databaseText(),
                      sql);
}

Erro BancoDados::traduzErro(const QString& nativo, const QString& texto, const QString& sql)
{
    const QString origem = QStringLiteral("ODBC");

    // Locks: SQLite busy/locked, PostgreSQL lock not available, deadlock or a statement timeout.
    if (nativo == QLatin1String("5") || nativo == QLatin1String("6") || contem(texto, "database is locked") ||
        contem(texto, "database table is locked") || contem(texto, "55P03") || contem(texto, "40P01") ||
        contem(texto, "57014") || contem(texto, "lock timeout") || contem(texto, "could not obtain lock"))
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
    return Erro(numero, texto.isEmpty() ? QStringLiteral("Falha de acesso ao banco de dados") : texto, origem, sql);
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
Registros::~Registros() = default;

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
        throw Erro(ErroSemRegistroAtual, QStringLiteral("Nenhum registro corrente."), QStringLiteral("DAO.Recordset"), sql_);
    avanca();
}

int Registros::totalCampos() const { return int(cursor_->nomes().size()); }

QString Registros::nomeCampo(int indice) const { return cursor_->nomes().value(indice); }

bool Registros::temCampo(const QString& nome) const { return nomes_.contains(nome.toUpper()); }

int Registros::indice(const QString& nome) const
{
    const auto it = nomes_.constFind(nome.toUpper());
    if (it == nomes_.constEnd())
        throw Erro(3265, QStringLiteral("Item não encontrado nesta coleção: ") + nome, QStringLiteral("DAO.Fields"), sql_);
    return it.value();
}

QVariant Registros::campo(const QString& nome) const { return campo(indice(nome)); }

QVariant Registros::campo(int i) const
{
    if (eof_)
        throw Erro(ErroSemRegistroAtual, QStringLiteral("Nenhum registro corrente."), QStringLiteral("DAO.Recordset"), sql_);
    if (i < 0 || i >= totalCampos())
        throw Erro(3265, QStringLiteral("Item não encontrado nesta coleção."), QStringLiteral("DAO.Fields"), sql_);
    return cursor_->linha().at(i);
}

// ---------------------------------------------------------------------------------------------

std::unique_ptr<BancoDados> BancoDados::abre(const QString& stringConexao)
{
    std::unique_ptr<BancoDados> bd(new BancoDados);
    bd->nomeConexao_ = QStringLiteral("qor-%1").arg(g_proximaConexao.fetchAndAddRelaxed(1));
    bd->stringConexao_ = stringConexao;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), bd->nomeConexao_);
    db.setDatabaseName(stringConexao);
    if (!db.open()) {
        const QSqlError e = db.lastError();
        db = QSqlDatabase();
        Erro erro = traduzErro(e, QString());
        QSqlDatabase::removeDatabase(bd->nomeConexao_);
        bd->nomeConexao_.clear();
        throw erro;
    }
    return bd;
}

BancoDados::~BancoDados()
{
    if (nomeConexao_.isEmpty())
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(nomeConexao_, false);
        if (db.isOpen()) {
            if (nivelTransacao_ > 0)
                db.rollback();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(nomeConexao_);
}

Registros BancoDados::consulta(const QString& sql)
{
    QSqlDatabase db = QSqlDatabase::database(nomeConexao_, false);
    const QVariant h = db.driver()->handle();
    // QODBC hands out its SQLHDBC (a void pointer, named "SQLHANDLE" or "void*" by the Qt version).
    if (!h.isValid() || (qstrcmp(h.typeName(), "SQLHANDLE") != 0 && qstrcmp(h.typeName(), "void*") != 0))
        throw Erro(3000, QStringLiteral("Conexão ODBC indisponível"), QStringLiteral("ODBC"), sql);
    void* hdbc = *static_cast<void* const*>(h.constData());
    ++comandos_;
    try {
        return Registros(std::make_unique<CursorOdbc>(hdbc, sql), sql);
    } catch (const FalhaOdbc& f) {
        throw traduzErro(f.nativo, f.texto, sql);
    }
}

int BancoDados::executaNaTransacao(const QString& sql)
{
    QSqlDatabase db = QSqlDatabase::database(nomeConexao_, false);
    QSqlQuery q(db);
    ++comandos_;
    if (!q.exec(sql))
        throw traduzErro(q.lastError(), sql);
    return q.numRowsAffected();
}

int BancoDados::executa(const QString& sql)
{
    if (emTransacao())
        return executaNaTransacao(sql);
    Transacao t(*this);
    const int n = executaNaTransacao(sql);
    t.confirma();
    return n;
}

Comando BancoDados::preparar(const QString& sql)
{
    QSqlDatabase db = QSqlDatabase::database(nomeConexao_, false);
    auto q = std::make_unique<QSqlQuery>(db);
    if (!q->prepare(sql))
        throw traduzErro(q->lastError(), sql);
    return Comando(*this, std::move(q), sql);
}

// ---------------------------------------------------------------------------------------------

Comando::Comando(BancoDados& bd, std::unique_ptr<QSqlQuery> q, QString sql) : bd_(&bd), q_(std::move(q)), sql_(std::move(sql)) {}

Comando::Comando(Comando&&) noexcept = default;
Comando& Comando::operator=(Comando&&) noexcept = default;
Comando::~Comando() = default;

Comando& Comando::liga(int posicao, const QVariant& valor)
{
    q_->bindValue(posicao, valor);
    return *this;
}

int Comando::executa()
{
    Transacao t(*bd_);
    ++bd_->comandos_;
    if (!q_->exec())
        throw BancoDados::traduzErro(q_->lastError(), sql_);
    const int n = q_->numRowsAffected();
    t.confirma();
    return n;
}

// ---------------------------------------------------------------------------------------------

void BancoDados::iniciaTransacao()
{
    QSqlDatabase db = QSqlDatabase::database(nomeConexao_, false);
    if (nivelTransacao_ == 0 && !db.transaction())
        throw traduzErro(db.lastError(), QStringLiteral("BEGIN"));
    ++nivelTransacao_;
}

void BancoDados::confirma()
{
    if (nivelTransacao_ == 0)
        return;
    if (nivelTransacao_ == 1) {
        QSqlDatabase db = QSqlDatabase::database(nomeConexao_, false);
        if (!db.commit()) {
            Erro e = traduzErro(db.lastError(), QStringLiteral("COMMIT"));
            db.rollback();
            nivelTransacao_ = 0;
            throw e;
        }
    }
    --nivelTransacao_;
}

void BancoDados::desfaz()
{
    if (nivelTransacao_ == 0)
        return;
    QSqlDatabase db = QSqlDatabase::database(nomeConexao_, false);
    db.rollback();
    nivelTransacao_ = 0;
}

// ---------------------------------------------------------------------------------------------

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

} // namespace plat
