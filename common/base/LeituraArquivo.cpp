/*
 * Keeps file reading within a byte bound in two ways. Small files are checked by path first, then
 * read whole in one call. Larger texts go through the line reader: proxima assembles a line from
 * the pieces that enche loads into one shared block, with pos_ and usados_ marking the bytes not
 * yet consumed. Both ways ask for one byte past the bound, which tells a file that exactly fills
 * it from one that exceeds it.
 */
#include "common/base/LeituraArquivo.h"

#include "platform/Erro.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

using namespace Qt::Literals::StringLiterals;

namespace qor {

namespace {

constexpr qsizetype kBloco = 64 * 1024;

QString Tamanho(qint64 bytes)
{
    constexpr qint64 kMB = 1024 * 1024;
    // Only exact multiples take the larger unit, so the bound is never rounded: 2048 gives "2 KB",
    // 1536 gives "1536 bytes".
    if (bytes >= kMB && bytes % kMB == 0)
        return QString::number(bytes / kMB) + u" MB"_s;
    if (bytes >= 1024 && bytes % 1024 == 0)
        return QString::number(bytes / 1024) + u" KB"_s;
    return QString::number(bytes) + u" bytes"_s;
}

} // namespace

QString MsgArquivoGrande(qint64 maximo)
{
    return u"Leitura interrompida: o arquivo passa de "_s + Tamanho(maximo);
}

QString RecusaArquivo(const QString& caminho, qint64 maximo)
{
    const QFileInfo info(caminho);
    if (!info.exists())
        return QString();
    if (!info.isFile())
        return u"O caminho não é de um arquivo comum (é uma pasta, um dispositivo ou uma fila)"_s;
    if (info.size() > maximo)
        return u"Arquivo com mais de "_s + Tamanho(maximo);
    return QString();
}

std::optional<QByteArray> LeArquivoPequeno(const QString& caminho, qint64 maximo, const QString& origem)
{
    if (!RecusaArquivo(caminho, maximo).isEmpty())
        return std::nullopt;
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw plat::Erro(plat::ErroArquivo, u"Arquivo não encontrado: "_s + caminho, origem);
    QByteArray conteudo = f.read(maximo + 1);
    if (f.error() != QFileDevice::NoError)
        throw plat::Erro(kErroLeituraArquivo, f.errorString(), origem);
    // The size checked before opening may be out of date or unknown, so the bytes actually read
    // decide.
    if (conteudo.size() > maximo)
        return std::nullopt;
    return conteudo;
}

LeitorLinhasArquivo::LeitorLinhasArquivo(QIODevice& dispositivo, qsizetype maximoLinha, FimDeLinha fim,
                                         qint64 maximoArquivo)
    : dispositivo_(dispositivo), maximoLinha_(maximoLinha), fim_(fim), maximoArquivo_(maximoArquivo)
{
}

// True with bytes at pos_; false at the end of the device. No more than one byte past the bound
// is read: the lines the bound holds are handed over, the next read throws.
bool LeitorLinhasArquivo::enche()
{
    if (pos_ < usados_)
        return true;
    if (acabou_)
        return false;
    if (lidos_ > maximoArquivo_)
        throw plat::Erro(kErroLeituraArquivo, MsgArquivoGrande(maximoArquivo_));
    const qint64 pedir = std::min<qint64>(kBloco, maximoArquivo_ + 1 - lidos_);
    bloco_.resize(kBloco);
    const qint64 n = dispositivo_.read(bloco_.data(), pedir);
    if (n < 0)
        throw plat::Erro(kErroLeituraArquivo, dispositivo_.errorString());
    pos_ = 0;
    usados_ = n;
    lidos_ += n;
    // The excess byte is counted but hidden from the lines. With a bound of 10, 11 bytes read
    // leave 10 usable, and the call after those are consumed throws.
    if (lidos_ > maximoArquivo_)
        --usados_;
    if (n == 0) {
        acabou_ = true;
        return false;
    }
    // Goes round again because usados_ is 0 when the excess byte came alone; that must throw, not
    // pass for data.
    return enche();
}

bool LeitorLinhasArquivo::proxima(LinhaBytes& linha)
{
    const char separador = fim_ == FimDeLinha::LF ? '\n' : '\r';
    // The skip is put off to this call because the "\n" may only arrive with the next block.
    if (pulaLF_) {
        pulaLF_ = false;
        if (enche() && bloco_.at(pos_) == '\n')
            ++pos_;
    }
    QByteArray texto;
    qint64 tamanho = 0;
    bool longa = false, leuAlgo = false, terminaEmCR = false;
    while (enche()) {
        leuAlgo = true;
        const char* inicio = bloco_.constData() + pos_;
        const auto* fimLinha = static_cast<const char*>(std::memchr(inicio, separador, usados_ - pos_));
        const qsizetype n = fimLinha ? fimLinha - inicio : usados_ - pos_;
        tamanho += n;
        // Remembered across pieces: a "\r" may close one block and its "\n" open the next, where n
        // is 0.
        if (n > 0)
            terminaEmCR = inicio[n - 1] == '\r';
        // One byte more than the bound for the "\r" of a "\r\n" end.
        if (!longa && texto.size() + n > maximoLinha_ + 1) {
            longa = true;
            texto = QByteArray();
        }
        if (!longa)
            texto.append(inicio, n);
        pos_ += n + (fimLinha ? 1 : 0);
        if (fimLinha) {
            pulaLF_ = fim_ == FimDeLinha::CR;
            break;
        }
    }
    // An empty line still consumes its separator, so only a device with nothing left ends here;
    // "a\n" gives one line, not two.
    if (!leuAlgo)
        return false;
    if (fim_ == FimDeLinha::LF && terminaEmCR) {
        --tamanho;
        if (!longa)
            texto.chop(1);
    }
    // With a bound of 80, 81 bytes ending in "\r" were cut to 80 and fit; 81 others are too long.
    linha.longa = longa || texto.size() > maximoLinha_;
    linha.tamanho = tamanho;
    linha.bytes = linha.longa ? QByteArray() : texto;
    return true;
}

} // namespace qor
