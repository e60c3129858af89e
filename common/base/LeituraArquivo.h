#pragma once
// Reading the files a user names (the imports, the connection file, the installation settings)
// within bounds. A path that is no regular file (a folder, a device such as /dev/zero, a FIFO,
// whose opening alone may wait for ever) is refused before it is opened, and so is a file larger
// than its reader's bound; a text is read a line at a time in pieces of bounded size, never
// whole, and the reading stops at the bound when the file grows past it or gives no size.

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <optional>

namespace qor {

using namespace Qt::Literals::StringLiterals;

// The number of the error of a file that fails or stops while being read (device input/output).
inline constexpr int kErroLeituraArquivo = 57;

// The bound of the text files the imports read: 256 MB. A real file is far smaller (a forecast
// line per product, a setup-time line per setup row: some MB at the most), and a line too long
// for its record is only counted, so a file past it is no import file (a device, a disk image, a
// file chosen by mistake).
inline constexpr qint64 kMaiorArquivoTexto = 256LL * 1024 * 1024;

// The text of a reading stopped at `maximo` bytes.
QString MsgArquivoGrande(qint64 maximo);

// Why the file at `caminho` is not to be read: empty when it is missing (opening it then fails as
// usual) or a regular file (links followed) of at most `maximo` bytes.
QString RecusaArquivo(const QString& caminho, qint64 maximo);

// A small file whole: nothing when RecusaArquivo refuses it or it holds more than `maximo` bytes
// when read (never more than one byte past the bound is read). A file that cannot be opened
// throws plat::Erro 53 (`origem` its source), one that fails while being read
// kErroLeituraArquivo.
std::optional<QByteArray> LeArquivoPequeno(const QString& caminho, qint64 maximo,
                                           const QString& origem = u"Arquivo"_s);

// One line as the reader hands it over: its bytes (empty when too long) and its length without
// the line end.
struct LinhaBytes {
    QByteArray bytes;
    qint64 tamanho = 0;
    bool longa = false; // longer than the reader's line bound: skipped to its end, only counted
};

enum class FimDeLinha {
    LF, // "\n" ends a line, a "\r" before it is dropped
    CR  // "\r" ends a line, a "\n" right after it is skipped; a "\n" elsewhere is a character
};

// Reads a device's lines in pieces of bounded size; a line longer than `maximoLinha` is skipped to
// its end without being kept; the last line ends at the end of the device. A read error, and a
// device that gives more than `maximoArquivo` bytes, throw plat::Erro kErroLeituraArquivo (the
// lines before it handed over).
class LeitorLinhasArquivo {
public:
    LeitorLinhasArquivo(QIODevice& dispositivo, qsizetype maximoLinha, FimDeLinha fim = FimDeLinha::LF,
                        qint64 maximoArquivo = kMaiorArquivoTexto);
    // The next line; false at the end of the device.
    bool proxima(LinhaBytes& linha);

private:
    bool enche();

    QIODevice& dispositivo_;
    qsizetype maximoLinha_;
    FimDeLinha fim_;
    qint64 maximoArquivo_, lidos_ = 0;
    QByteArray bloco_;
    qsizetype pos_ = 0, usados_ = 0;
    bool acabou_ = false, pulaLF_ = false;
};

} // namespace qor
