/*
 * Keeps this user's and program's row in InfoConex: RegistraConexao writes the address and time,
 * ExcluiConexao deletes the row. Chave builds the one condition by which the row is looked for,
 * updated and deleted. Both functions leave the table alone once the database is closed.
 */
#include "common/sessao/ModIP.h"

#include "common/sessao/MostraErro.h"
#include "common/base/Sql.h"
#include "common/base/Datas.h"
#include "platform/Rede.h"

using namespace Qt::Literals::StringLiterals;

namespace qor {

namespace {

QString Chave(const Contexto& c)
{
    // The INSERT passes the same 15 for the application code, so the row it writes is found again
    // by this condition.
    return u" WHERE CodigoMatricula = "_s + SqlTexto(c.gMatricula) + u" AND Aplicacao = "_s +
           SqlTexto(c.programa.codigoAplicacao, 15) + u" "_s;
}

} // namespace

QString IpTexto(const QByteArray& endereco)
{
    QStringList partes;
    // Bytes go through quint8 because char may be signed: 0xC0 gives 192, not -64. A missing byte
    // counts as 0, so two bytes 10 and 1 give 10.1.0.0.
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
        // Seconds are fixed at 00: 14:07:39 on 5 March 2024 becomes 05032024140700.
        const QString quando =
            SqlDataHora(c, agora.toString(u"ddMMyyyyHHmm"_s) + u"00"_s);
        bool existe = false;
        {
            // The inner block ends the result set's life before the same table is written.
            auto rs = c.bd().consulta(u"SELECT * FROM InfoConex"_s + Chave(c));
            existe = !rs.eof();
        }
        if (existe)
            c.bd().executa(u"UPDATE InfoConex SET Conexao  = "_s + SqlTexto(ip, 15) +
                           u", "_s + u"        DataAtual =  "_s + quando + u" "_s +
                           Chave(c));
        else
            c.bd().executa(u"INSERT INTO InfoConex ("_s + u" CodigoMatricula, "_s +
                           u" Aplicacao, "_s + u" Conexao, "_s + u" DataAtual) "_s +
                           u"VALUES ( "_s + SqlTexto(c.gMatricula) + u", "_s +
                           SqlTexto(c.programa.codigoAplicacao, 15) + u", "_s + SqlTexto(ip, 15) +
                           u", "_s + quando + u")"_s);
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
        c.bd().executa(u"DELETE FROM InfoConex"_s + Chave(c));
        return true;
    } catch (const plat::Erro& e) {
        if (e.numero() == plat::ErroSemRegistroAtual)
            return true;
        MostraErro(c, e);
        return false;
    }
}

} // namespace qor
