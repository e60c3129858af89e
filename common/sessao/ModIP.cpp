#include "common/sessao/ModIP.h"

#include "common/sessao/MostraErro.h"
#include "common/base/Sql.h"
#include "common/base/Datas.h"
#include "platform/Rede.h"

namespace qor {

namespace {

QString Chave(const Contexto& c)
{
    return QStringLiteral(" WHERE CodigoMatricula = ") + SqlTexto(c.gMatricula) + QStringLiteral(" AND Aplicacao = ") +
           SqlTexto(c.programa.codigoAplicacao, 15) + QStringLiteral(" ");
}

} // namespace

QString IpTexto(const QByteArray& endereco)
{
    QStringList partes;
    for (int i = 0; i < 4; ++i)
        partes << QString::number(i < endereco.size() ? quint8(endereco.at(i)) : 0);
    return partes.join(QLatin1Char('.'));
}

QString IpEstacao(const QList<QByteArray>& enderecos)
{
    for (const QByteArray& e : enderecos) {
        const QString t = IpTexto(e);
        if (t != QLatin1String("127.0.0.1"))
            return t;
    }
    return QString();
}

QString IpEstacao() { return IpEstacao(plat::EnderecosIPv4()); }

void RegistraConexao(Contexto& c, const QString& ip)
{
    if (!c.gBancoDados)
        return; // the database is closed already (return to the launcher)
    try {
        const QDateTime agora = DataServidor(c);
        const QString quando =
            SqlDataHora(c, agora.toString(QStringLiteral("ddMMyyyyHHmm")) + QStringLiteral("00"));
        bool existe = false;
        {
            auto rs = c.bd().consulta(QStringLiteral("SELECT * FROM InfoConex") + Chave(c));
            existe = !rs.eof();
        }
        if (existe)
            c.bd().executa(QStringLiteral("UPDATE InfoConex SET Conexao  = ") + SqlTexto(ip, 15) +
                           QStringLiteral(", ") + QStringLiteral("        DataAtual =  ") + quando + QStringLiteral(" ") +
                           Chave(c));
        else
            c.bd().executa(QStringLiteral("INSERT INTO InfoConex (") + QStringLiteral(" CodigoMatricula, ") +
                           QStringLiteral(" Aplicacao, ") + QStringLiteral(" Conexao, ") + QStringLiteral(" DataAtual) ") +
                           QStringLiteral("VALUES ( ") + SqlTexto(c.gMatricula) + QStringLiteral(", ") +
                           SqlTexto(c.programa.codigoAplicacao, 15) + QStringLiteral(", ") + SqlTexto(ip, 15) +
                           QStringLiteral(", ") + quando + QStringLiteral(")"));
    } catch (const plat::Erro& e) {
        if (e.numero() != plat::ErroSemRegistroAtual)
            throw;
    }
}

bool ExcluiConexao(Contexto& c)
{
    if (!c.gBancoDados)
        return true;
    try {
        c.bd().executa(QStringLiteral("DELETE FROM InfoConex") + Chave(c));
        return true;
    } catch (const plat::Erro& e) {
        if (e.numero() == plat::ErroSemRegistroAtual)
            return true;
        MostraErro(c, e);
        return false;
    }
}

} // namespace qor
