/*
 * Writes the sample forecast file of the demo plant: product codes are read from the database in
 * code order, turned into delimited text in memory and saved to a folder that is created when
 * missing. The same list of products gives the same bytes.
 */
#include "schema/gerador/Demonstracao.h"

#include <QDir>
#include <QFile>

namespace qor::gerador {

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }

void Grava(const QString& caminho, const QByteArray& conteudo)
{
    QFile f(caminho);
    // A short write, such as on a full disk, counts as a failure too.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(conteudo) != conteudo.size())
        throw plat::Erro(75, L("Não foi possível gravar ") + caminho, L("Arquivo"));
}

// The products of the plant, by code.
QStringList Produtos(plat::BancoDados& bd)
{
    QStringList r;
    for (auto rs = bd.consulta(L("SELECT AITCD_COD_ITEM FROM ENGAITCD WHERE AITCD_COMMC_CODE = 'PRODUTO' ORDER BY 1"));
         !rs.eof(); rs.proximo())
        r << rs.texto(0).trimmed();
    return r;
}

} // namespace

QByteArray TextoPrevisaoDemo(const QStringList& produtos)
{
    const QString d = kDelimitadorPrevisaoDemo;
    QStringList linhas;
    for (int k = 0; k < produtos.size(); ++k) {
        QStringList campos{produtos.at(k)};
        // The remainder is 0 to 8, so quantities run from 30 to 110 in tens; k = 1 gives 100, 40,
        // 70, then the same three again.
        for (int mes = 0; mes < 6; ++mes)
            campos << QString::number(10 * (3 + (7 * k + 3 * mes) % 9));
        // Index 0 is the code, so 6 is the sixth month; here 70 becomes 1.250,5.
        if (k == 1)
            campos[6] = L("1.250,5"); // thousands and decimals as typed here
        linhas << campos.join(d);
        // The refused lines, among the products.
        if (k == 2)
            linhas << L("PA-00000") + d + L("40") + d + L("40") + d + L("40") + d + L("40") + d + L("40") + d + L("40");
        else if (k == 4)
            linhas << QString();
        else if (k == 6)
            linhas << produtos.at(k) + L(" 30 30 30 30 30 30");
    }
    QByteArray r;
    for (const QString& l : linhas)
        r += l.toLatin1() + "\r\n";
    return r;
}

void EscreveDemonstracao(plat::BancoDados& bd, const QString& pasta, const QDate& hoje)
{
    Q_UNUSED(hoje);
    if (!QDir().mkpath(pasta))
        throw plat::Erro(75, L("Não foi possível criar a pasta ") + pasta, L("Arquivo"));
    Grava(QDir(pasta).filePath(kArquivoPrevisaoDemo), TextoPrevisaoDemo(Produtos(bd)));
}

} // namespace qor::gerador
