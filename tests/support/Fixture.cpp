#include "support/Fixture.h"

#include "common/base/Configuracao.h"
#include "common/base/Senha.h"
#include "common/base/Sql.h"
#include "schema/Esquema.h"

#include <QDate>
#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace qor::teste {

namespace {

struct Coluna {
    QString nome;
    QString tipo;
};

// Columns of each table, read once per database.
QList<Coluna> Colunas(plat::BancoDados& bd, const QString& tabela)
{
    QList<Coluna> r;
    auto rs = bd.consulta(QStringLiteral("SELECT name, type FROM pragma_table_info('") + tabela + QStringLiteral("')"));
    for (; !rs.eof(); rs.proximo())
        r.append({rs.texto(0), rs.texto(1).toUpper()});
    return r;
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

BancoTeste::BancoTeste()
{
    if (!dir_.isValid())
        throw std::runtime_error("no temporary folder");
    pasta_ = dir_.path();
    // Per-workstation files (the second-instance lock) go to this test's own folder.
    qputenv("TMPDIR", pasta_.toLocal8Bit());
    arquivo_ = QDir(pasta_).filePath(QStringLiteral("teste.db"));
    c_.programa.codigoAplicacao = QStringLiteral("QORMPS");
    c_.programa.nomeProduto = QStringLiteral("QorP - Plano_Mestre");
    c_.programa.nomePrograma = QStringLiteral("QorMps");
    c_.pastaPrograma = pasta_;
    c_.gStringConexao = stringConexao();
    c_.gTipoBanco = QStringLiteral("SQLITE");
    c_.gSepDecimal = QStringLiteral(".");
    c_.gEmpresa = QStringLiteral("01");
    c_.gUnidade = QStringLiteral("UN01    ");
    c_.gMatricula = Pad(QStringLiteral("TESTE"), 15);
    c_.gNomeEmpresa = QStringLiteral("Empresa Teste");
    c_.gBancoDados = plat::BancoDados::abre(c_.gStringConexao, {.criaArquivo = true});
    esquema::criaEsquema(*c_.gBancoDados, esquema::Motor::SQLite);
}

BancoTeste::~BancoTeste() { c_.gBancoDados.reset(); }

QString BancoTeste::stringConexao(int timeoutMs) const { return esquema::stringConexaoSqlite(arquivo_, timeoutMs); }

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
