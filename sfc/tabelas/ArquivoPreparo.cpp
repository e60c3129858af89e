/*
 * Turns setup times into fixed-width lines and back. LinhaArquivoPreparo builds one record; on the
 * way in, LinhasArquivoPreparo splits the bytes, CamposDaLinha cuts a line by position and
 * PreparoDoCampo turns the time field into a number. The column widths are written out in both the
 * builder and the cutter, so they must change together.
 */
#include "sfc/tabelas/ArquivoPreparo.h"

#include "common/base/LeituraArquivo.h"
#include "common/base/Texto1252.h"

#include <QBuffer>

#include <algorithm>
#include <cmath>

namespace qor::sfc {

namespace {

// The final true also cuts longer text, so an overlong code cannot shift the columns after it.
QString Coluna(const QString& texto, int largura) { return texto.leftJustified(largura, QLatin1Char(' '), true); }

} // namespace

QByteArray LinhaArquivoPreparo(const TempoPreparo& t)
{
    // Hundredths: the value to four decimals first (1.15 is 115, not 114.99...), then what lies
    // below a hundredth dropped.
    const qint64 centesimos = std::llround(std::max(0.0, t.preparacao) * 10000.0) / 100;
    QByteArray l;
    l.reserve(kTamanhoLinhaPreparo + 2);
    l += Para1252(Coluna(t.subcentro, 15) + Coluna(t.produto, 16) + Coluna(t.produtoAnt, 16));
    // A time below kMaiorPreparo needs at most eight digits, so right(8) drops none of them.
    l += QByteArray::number(centesimos).rightJustified(8, '0').right(8);
    l += Para1252(Coluna(t.qualificacao, 2));
    l.append("\r\n");
    return l;
}

QList<QByteArray> LinhasArquivoPreparo(const QByteArray& conteudo)
{
    // As the import reads them, every line kept whole.
    QBuffer b;
    b.setData(conteudo);
    b.open(QIODevice::ReadOnly);
    LeitorLinhasArquivo leitor(b, conteudo.size(), FimDeLinha::CR, conteudo.size());
    QList<QByteArray> linhas;
    for (LinhaBytes l; leitor.proxima(l);)
        linhas.append(l.bytes);
    return linhas;
}

CamposPreparo CamposDaLinha(const QByteArray& linha)
{
    const QString t = De1252(linha);
    // A shorter line gives short or empty fields here; checking the length is left to the caller.
    return {t.mid(0, 15), t.mid(15, 16), t.mid(31, 16), t.mid(47, 8), t.mid(55, 2)};
}

std::optional<double> PreparoDoCampo(const QString& campo)
{
    if (campo.size() != 8)
        return std::nullopt;
    qint64 centesimos = 0;
    for (const QChar ch : campo) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return std::nullopt;
        centesimos = centesimos * 10 + (ch.unicode() - u'0');
    }
    const double valor = double(centesimos) / 100.0;
    // "00000115" gives 1.15; "00000000" is refused, and so is "99999999", which equals
    // kMaiorPreparo.
    if (valor <= 0 || valor >= kMaiorPreparo)
        return std::nullopt;
    return valor;
}

} // namespace qor::sfc
