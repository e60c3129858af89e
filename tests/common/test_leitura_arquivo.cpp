// The bounded reading of the files a user names: which paths are refused before they are opened,
// and the line reader's line ends and bounds.

#include "common/base/LeituraArquivo.h"
#include "platform/Erro.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace qor;

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// The lines a reader hands over ("#<length>" for a line too long), then "!<error>" when it stops.
QStringList Lidas(QIODevice& d, qsizetype maximoLinha, FimDeLinha fim, qint64 maximoArquivo)
{
    LeitorLinhasArquivo leitor(d, maximoLinha, fim, maximoArquivo);
    QStringList r;
    try {
        for (LinhaBytes l; leitor.proxima(l);)
            r << (l.longa ? S("#") + QString::number(l.tamanho) : QString::fromLatin1(l.bytes));
    } catch (const plat::Erro& e) {
        EXPECT_EQ(e.numero(), kErroLeituraArquivo);
        r << S("!") + e.descricao();
    }
    return r;
}

} // namespace

TEST(LeituraArquivo, LinhasPorFimDeLinhaEAteOLimiteDoArquivo)
{
    const QByteArray bloco(64 * 1024 - 1, 'x'); // a "\r\n" across the reader's first piece
    struct Caso {
        QByteArray conteudo;
        qsizetype maximoLinha;
        FimDeLinha fim;
        qint64 maximoArquivo;
        QStringList linhas;
    };
    const Caso casos[] = {
        {"a\r\nbb\nccc\r", 2, FimDeLinha::LF, 100, {S("a"), S("bb"), S("#3")}},
        {"a\r\nb\rc\n\r\n", 2, FimDeLinha::CR, 100, {S("a"), S("b"), S("c\n")}},
        {bloco + "\r\ny", 2, FimDeLinha::CR, 1 << 20, {S("#65535"), S("y")}},
        {"", 2, FimDeLinha::CR, 0, {}},
        // The lines the bound holds are handed over; the byte past it stops the reading.
        {"ab\ncd\n", 2, FimDeLinha::LF, 6, {S("ab"), S("cd")}},
        {"ab\ncd\nef", 2, FimDeLinha::LF, 6, {S("ab"), S("cd"), S("!") + MsgArquivoGrande(6)}},
        {QByteArray(3000, 'z'), 2, FimDeLinha::CR, 2048, {S("!") + MsgArquivoGrande(2048)}},
    };
    for (const Caso& k : casos) {
        QBuffer b;
        b.setData(k.conteudo);
        b.open(QIODevice::ReadOnly);
        EXPECT_EQ(Lidas(b, k.maximoLinha, k.fim, k.maximoArquivo), k.linhas) << k.conteudo.left(40).toStdString();
    }

    // An endless device stops at the bound, at once.
    QElapsedTimer t;
    t.start();
    QFile zero(S("/dev/zero"));
    ASSERT_TRUE(zero.open(QIODevice::ReadOnly));
    EXPECT_EQ(Lidas(zero, 1024, FimDeLinha::LF, kMaiorArquivoTexto),
              QStringList{S("!Leitura interrompida: o arquivo passa de 256 MB")});
    EXPECT_LT(t.elapsed(), 1000);
}

TEST(LeituraArquivo, CaminhoQueNaoEArquivoComumOuPassaDoLimiteRecusadoSemAbrir)
{
    QTemporaryDir d;
    const auto caminho = [&](const char* nome) { return QDir(d.path()).filePath(S(nome)); };
    ASSERT_EQ(::mkfifo(QFile::encodeName(caminho("fila")).constData(), 0600), 0);
    ASSERT_TRUE(QDir(d.path()).mkdir(S("pasta")));
    for (const auto& [nome, tamanho] : {std::pair{"limite", 1024}, {"grande", 1025}}) {
        QFile f(caminho(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(tamanho, 'a'));
    }
    ASSERT_TRUE(QFile::link(S("/dev/zero"), caminho("zero")));
    const QString naoComum = S("O caminho não é de um arquivo comum (é uma pasta, um dispositivo ou uma fila)");
    struct Caso {
        QString caminho, recusa;
        bool lido;
    };
    const Caso casos[] = {
        {S("/dev/zero"), naoComum, false}, {caminho("zero"), naoComum, false},
        {caminho("fila"), naoComum, false}, {caminho("pasta"), naoComum, false},
        {caminho("grande"), S("Arquivo com mais de 1 KB"), false}, {caminho("limite"), QString(), true},
    };
    QElapsedTimer t;
    t.start();
    for (const Caso& k : casos) {
        EXPECT_EQ(RecusaArquivo(k.caminho, 1024), k.recusa) << k.caminho.toStdString();
        const std::optional<QByteArray> lido = LeArquivoPequeno(k.caminho, 1024);
        EXPECT_EQ(lido.has_value(), k.lido) << k.caminho.toStdString();
        if (lido) {
            EXPECT_EQ(lido->size(), 1024);
        }
    }
    EXPECT_LT(t.elapsed(), 1000);
    // A missing file is not refused: opening it fails as for any file.
    EXPECT_TRUE(RecusaArquivo(caminho("nada"), 1024).isEmpty());
    try {
        LeArquivoPequeno(caminho("nada"), 1024);
        ADD_FAILURE() << "a missing file throws";
    } catch (const plat::Erro& e) {
        EXPECT_EQ(e.numero(), plat::ErroArquivo);
    }
}
