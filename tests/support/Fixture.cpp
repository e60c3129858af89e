#include "support/Fixture.h"

#include "common/base/Configuracao.h"
#include "platform/StringConexao.h"
#include "common/base/Senha.h"
#include "common/base/Sql.h"
#include "schema/Esquema.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QUuid>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace qor::teste {

namespace {

struct Coluna {
    QString nome;
    QString tipo;
};

// Columns of a table with their declared type ("CHAR(8)", "NUMERIC", "DATE"...).
QList<Coluna> Colunas(plat::BancoDados& bd, const QString& tabela)
{
    QList<Coluna> r;
    for (const esquema::ColunaTabela& c : esquema::colunasTabela(bd, tabela))
        r.append({c.nome, c.tipo});
    return r;
}

QString TextoAmbiente(const char* nome) { return qEnvironmentVariable(nome).trimmed(); }

// The PostgreSQL test database's connection string, ending with a semicolon.
QString BasePg()
{
    QString s = TextoAmbiente("QOR_TESTE_PG");
    if (!s.isEmpty() && !s.endsWith(QLatin1Char(';')))
        s += QLatin1Char(';');
    return s;
}

QString Literal(const QVariant& v)
{
    if (v.isNull())
        return QStringLiteral("NULL");
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QString::number(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(v.toDouble(), 'f', 10);
    default:
        return SqlTexto(v.toString());
    }
}

QString Padrao(const QString& tipo)
{
    static const QRegularExpression largura(QStringLiteral("CHAR\\((\\d+)\\)"));
    const auto m = largura.match(tipo);
    if (m.hasMatch())
        return tipo.startsWith(QLatin1String("VARCHAR")) ? QStringLiteral("''")
                                                          : SqlTexto(QString(m.captured(1).toInt(), QLatin1Char(' ')));
    if (tipo.startsWith(QLatin1String("NUMERIC")) || tipo.startsWith(QLatin1String("INT")) ||
        tipo.startsWith(QLatin1String("REAL")) || tipo.startsWith(QLatin1String("DOUBLE")))
        return QStringLiteral("0");
    return QStringLiteral("NULL");
}

} // namespace

esquema::Motor MotorTeste()
{
    static const esquema::Motor m = TextoAmbiente("QOR_TESTE_MOTOR").compare(QLatin1String("postgresql"), Qt::CaseInsensitive) == 0
                                        ? esquema::Motor::PostgreSQL
                                        : esquema::Motor::SQLite;
    return m;
}

QString TipoBancoTeste() { return esquema::tipoBanco(MotorTeste()); }

QStringList LinhasLidas(plat::Registros rs, const QString& separador)
{
    QStringList r;
    for (; !rs.eof(); rs.proximo()) {
        QStringList campos;
        for (int i = 0; i < rs.totalCampos(); ++i)
            campos << rs.texto(i).trimmed();
        r << campos.join(separador);
    }
    return r;
}

BancoTeste::BancoTeste()
{
    abre();
    esquema::criaEsquema(*c_.gBancoDados, MotorTeste());
}

BancoTeste::BancoTeste(const QStringList& ddl)
{
    abre();
    plat::Transacao t(*c_.gBancoDados);
    for (const QString& c : ddl)
        c_.gBancoDados->executa(c);
    t.confirma();
}

void BancoTeste::abre()
{
    if (!dir_.isValid())
        throw std::runtime_error("no temporary folder");
    pasta_ = dir_.path();
    // Per-workstation and per-account files (the second-instance lock) go to this test's own
    // folder (made for this account only, as the account's runtime folder must be).
    qputenv("TMPDIR", pasta_.toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", pasta_.toLocal8Bit());
    arquivo_ = QDir(pasta_).filePath(QStringLiteral("teste.db"));
    c_.programa.codigoAplicacao = QStringLiteral("QORMPS");
    c_.programa.nomeProduto = QStringLiteral("QorP - Plano_Mestre");
    c_.programa.nomePrograma = QStringLiteral("QorMps");
    c_.pastaPrograma = pasta_;
    if (EmPostgreSql()) {
        if (BasePg().isEmpty())
            throw std::runtime_error("QOR_TESTE_MOTOR=postgresql without QOR_TESTE_PG");
        // A schema of its own: the name carries the process so that leftovers can be traced.
        esquemaPg_ = QStringLiteral("t%1_%2")
                         .arg(QCoreApplication::applicationPid())
                         .arg(QUuid::createUuid().toString(QUuid::Id128).left(10));
        plat::BancoDados::abre(BasePg())->executa(QStringLiteral("CREATE SCHEMA ") + esquemaPg_);
        QFile(arquivo_).open(QIODevice::WriteOnly);
    }
    c_.gStringConexao = stringConexao();
    c_.gTipoBanco = TipoBancoTeste();
    c_.gSepDecimal = QStringLiteral(".");
    c_.gEmpresa = QStringLiteral("01");
    c_.gUnidade = QStringLiteral("UN01    ");
    c_.gMatricula = Pad(QStringLiteral("TESTE"), 15);
    c_.gNomeEmpresa = QStringLiteral("Empresa Teste");
    c_.gBancoDados = plat::BancoDados::abre(c_.gStringConexao, {.criaArquivo = true});
}

BancoTeste::~BancoTeste()
{
    c_.gBancoDados.reset();
    if (esquemaPg_.isEmpty())
        return;
    try {
        plat::BancoDados::abre(BasePg())->executa(QStringLiteral("DROP SCHEMA ") + esquemaPg_ + QStringLiteral(" CASCADE"));
    } catch (const std::exception& e) {
        ADD_FAILURE() << "schema " << esquemaPg_.toStdString() << " not dropped: " << e.what();
    }
}

QString BancoTeste::stringConexao(int timeoutMs) const
{
    if (esquemaPg_.isEmpty())
        return esquema::stringConexaoSqlite(arquivo_, timeoutMs);
    // Settings run on every connection; "%3B" separates them inside the connection string.
    return plat::CompletaStringPostgresql(BasePg() + QStringLiteral("ConnSettings=SET search_path TO ") + esquemaPg_ +
                                          QStringLiteral("%3BSET lock_timeout TO ") + QString::number(timeoutMs) +
                                          QLatin1Char(';'));
}

void BancoTeste::insere(const QString& tabela, Campos campos)
{
    QHash<QString, QVariant> dados;
    for (const auto& p : campos)
        dados.insert(p.first.toUpper(), p.second);
    QStringList cols, vals;
    const QList<Coluna> colunas = Colunas(bd(), tabela);
    if (colunas.isEmpty())
        throw std::runtime_error(QString(QStringLiteral("no such table: ") + tabela).toStdString());
    for (const Coluna& c : colunas) {
        cols << c.nome;
        const auto it = dados.constFind(c.nome.toUpper());
        if (it != dados.constEnd()) {
            vals << Literal(it.value());
            dados.remove(c.nome.toUpper());
        } else {
            vals << Padrao(c.tipo);
        }
    }
    if (!dados.isEmpty())
        throw std::runtime_error(QString(QStringLiteral("unknown column(s) of ") + tabela + QStringLiteral(": ") + QStringList(dados.keys()).join(QLatin1Char(',')))
                                     .toStdString());
    bd().executa(QStringLiteral("INSERT INTO ") + tabela + QStringLiteral(" (") + cols.join(QStringLiteral(", ")) +
                 QStringLiteral(") VALUES (") + vals.join(QStringLiteral(", ")) + QStringLiteral(")"));
}

QStringList BancoTeste::colunas(const QString& tabela)
{
    QStringList r;
    for (const Coluna& c : Colunas(bd(), tabela))
        r << c.nome.toUpper();
    return r;
}

void BancoTeste::recusa(const QString& nome, const QString& tabela, const QString& evento, const QString& condicao,
                        const QString& mensagem)
{
    if (!EmPostgreSql()) {
        bd().executa(QStringLiteral("CREATE TRIGGER ") + nome + QLatin1Char(' ') + QStringLiteral("BEFORE ") + evento +
                     QStringLiteral(" ON ") + tabela +
                     (condicao.isEmpty() ? QString() : QStringLiteral(" WHEN ") + condicao) +
                     QStringLiteral(" BEGIN SELECT RAISE(ABORT, '") + mensagem + QStringLiteral("'); END"));
        return;
    }
    bd().executa(QStringLiteral("CREATE FUNCTION ") + nome +
                 QStringLiteral("_F() RETURNS TRIGGER AS 'BEGIN RAISE EXCEPTION ''") + mensagem +
                 QStringLiteral("''; END' LANGUAGE plpgsql"));
    bd().executa(QStringLiteral("CREATE TRIGGER ") + nome + QStringLiteral(" BEFORE ") + evento + QStringLiteral(" ON ") +
                 tabela + QStringLiteral(" FOR EACH ROW") +
                 (condicao.isEmpty() ? QString() : QStringLiteral(" WHEN (") + condicao + QLatin1Char(')')) +
                 QStringLiteral(" EXECUTE FUNCTION ") + nome + QStringLiteral("_F()"));
}

void BancoTeste::retiraRecusa(const QString& nome, const QString& tabela)
{
    if (!EmPostgreSql()) {
        bd().executa(QStringLiteral("DROP TRIGGER ") + nome);
        return;
    }
    bd().executa(QStringLiteral("DROP TRIGGER ") + nome + QStringLiteral(" ON ") + tabela);
    bd().executa(QStringLiteral("DROP FUNCTION ") + nome + QStringLiteral("_F()"));
}

int BancoTeste::conta(const QString& tabela, const QString& condicao)
{
    return valor(QStringLiteral("SELECT COUNT(*) FROM ") + tabela +
                 (condicao.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condicao))
        .toInt();
}

QVariant BancoTeste::valor(const QString& sql)
{
    auto rs = bd().consulta(sql);
    return rs.eof() ? QVariant() : rs.campo(0);
}

void BancoTeste::insereParametrosSistema(const QString& nomeEmpresa)
{
    insere(QStringLiteral("GRLATABS"), {{QStringLiteral("ATABS_TABELA"), QStringLiteral("PDRA")},
                                        {QStringLiteral("ATABS_CODIGO_ALFA"), Pad(QStringLiteral("PARAM-SIS"), 15)},
                                        {QStringLiteral("ATABS_DESCRICAO"), nomeEmpresa},
                                        {QStringLiteral("ATABS_DESC_ABREV"), QStringLiteral("C0000101UN01      S")}});
}

void BancoTeste::insereUsuario(const QString& matricula, const QString& senha, const QString& ativo)
{
    const QString cifrada = CifraSenha(Pad(senha.toUpper(), 8), QStringLiteral("1"), ChaveCifraSenha(pasta_));
    insere(QStringLiteral("GRLAMATR"), {{QStringLiteral("AMATR_MATRICULA"), Pad(matricula, 15)},
                                        {QStringLiteral("AMATR_NOME"), matricula},
                                        {QStringLiteral("AMATR_SENHA"), Pad(cifrada, 8)},
                                        {QStringLiteral("AMATR_RENOVA"), QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))},
                                        {QStringLiteral("AMATR_STS_ATIVA"), ativo}});
}

// ---------------------------------------------------------------------------------------------

MensagensGravadas::MensagensGravadas()
{
    anterior_ = plat::defineRespondedor([this](const plat::PedidoMensagem& p) {
        caixas_.append(p);
        if (respostas_.empty())
            return p.padrao;
        const plat::Resposta r = respostas_.front();
        respostas_.pop_front();
        return r;
    });
}

MensagensGravadas::~MensagensGravadas() { plat::defineRespondedor(std::move(anterior_)); }

QStringList MensagensGravadas::textos() const
{
    QStringList r;
    for (const auto& p : caixas_)
        r << p.texto;
    return r;
}

bool MensagensGravadas::contem(const QString& trecho) const
{
    for (const auto& p : caixas_)
        if (p.texto.contains(trecho))
            return true;
    return false;
}

} // namespace qor::teste
