/*
 * Turns small grids into export lines and compares them with the expected text character by
 * character. Monta builds the grid that the tests share. LinhasGrade gives the lines of one grid,
 * fixed width or delimited; LinhasExportacao adds a separator line and a totals grid depending on
 * file name, window and options. GeraArquivoGrade writes the result to disk, where it is read back
 * as raw bytes.
 */
#include "common/quadro/Exporta.h"
#include "common/quadro/Grade.h"
#include "platform/Erro.h"

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace qor;

namespace {

// Result grid as the query forms lay it out: a hidden key column, a text column and a
// right-aligned number column; headers from the format string (no cell alignment).
void Monta(Grade& g)
{
    g.setFormato("<Chave|<Descrição|>Qtde");
    // Width 0 hides the key column, and hidden columns are not exported.
    g.setLargura(0, 0);
    g.setLargura(1, 1500);
    g.setLargura(2, 600);
    g.adicionaLinha({"K1", "Ação", "12,50"});
    // The codes go on the data cells alone, which is what makes them differ from the headings in
    // the output: 1 is exported on the left with a leading blank, 7 on the right.
    g.setAlinhamento(1, 1, 1);
    g.setAlinhamento(1, 2, 7);
    g.adicionaLinha({"K2", "Pão", "3"});
    g.setAlinhamento(2, 1, 1);
    g.setAlinhamento(2, 2, 7);
}

} // namespace

TEST(Exporta, LarguraFixaEDelimitadoSeguemAsRegrasDasCelulas)
{
    Grade g;
    Monta(g);
    OpcoesExportacao fixo;
    const QStringList linhas = LinhasGrade(g, fixo, true);
    // Column 1: 1500 twips -> 19 characters, a text after column 0 gets a leading blank;
    // column 2: 600 twips -> 10 characters; header cells without a code of their own are
    // left-aligned without the blank.
    ASSERT_EQ(linhas.size(), 3);
    // 9 letters and 10 blanks fill the 19 characters of the first column.
    EXPECT_EQ(linhas[0], u"Descrição"_s + QString(10, ' ') + u"Qtde      "_s);
    // The leading blank comes on top of the width: 5 + 15 = 20 characters, then 10 for the number.
    EXPECT_EQ(linhas[1], u" Ação"_s + QString(15, ' ') + u"     12,50"_s);
    EXPECT_EQ(linhas[1].size(), 19 + 1 + 10);

    OpcoesExportacao sem;
    sem.semAcentos = true;
    EXPECT_EQ(LinhasGrade(g, sem, true)[2], u" Pao"_s + QString(16, ' ') + u"         3"_s);
    EXPECT_EQ(LinhasGrade(g, sem, true)[0].left(10), u"Descrição "_s) << "row 0 keeps its accents";

    OpcoesExportacao del;
    del.delimitado = true;
    del.delimitador = QLatin1Char(';');
    const QStringList d = LinhasGrade(g, del, true);
    EXPECT_EQ(d[0], "Descrição;Qtde;");
    EXPECT_EQ(d[1], " Ação;12,50;") << "no field of the hidden key, every field ends with the delimiter";

    // A right-aligned text longer than its field keeps its end.
    g.setTexto(2, 2, "123456789012");
    // The field holds 10 characters, so the first two of the twelve digits are dropped.
    EXPECT_EQ(LinhasGrade(g, fixo, true)[2].right(10), "3456789012");
}

TEST(Exporta, LinhaSepSoParaCsvDelimitadoETotaisSoNasQuatroJanelas)
{
    Grade g, t;
    Monta(g);
    t.setColunas(3);
    t.setLinhas(1);
    t.setTexto(0, 1, "Total");
    t.setAlinhamento(0, 1, 1);
    t.setLargura(0, 0);
    t.setLargura(1, 1500);
    t.setLargura(2, 600);

    OpcoesExportacao del;
    del.delimitado = true;
    del.delimitador = QLatin1Char(';');
    OpcoesExportacao fixo;
    struct Caso {
        QString arquivo, janela;
        const OpcoesExportacao* op;
        bool sep, totais;
    };
    // The separator line needs both a ".csv" name, in either case, and delimited output. The
    // totals depend on the window's name, whatever the format.
    const Caso casos[] = {
        {"/x/saida.csv", "frmConSFCOpr", &del, true, false},
        {"/x/saida.CSV", "frmMovMPSOcupacao", &del, true, true},
        {"/x/saida.txt", "frmConMPSCat", &del, false, true},
        {"/x/saida.csv", "frmMovCPROcupacao", &fixo, false, true},
        {"/x/saida.csv", "frmConMPSOcupacao", &fixo, false, true},
        {"/x/saida.txt", "frmMovMPSMps", &fixo, false, false},
    };
    for (const Caso& c : casos) {
        const QStringList l = LinhasExportacao(c.arquivo, c.janela, g, &t, *c.op);
        EXPECT_EQ(l.first() == "sep=;", c.sep) << qPrintable(c.janela);
        // Three grid rows, one more for the separator line, and two for the totals: a line of two
        // blanks and the total itself. The second case thus gives 6.
        EXPECT_EQ(l.size(), 3 + (c.sep ? 1 : 0) + (c.totais ? 2 : 0)) << qPrintable(c.janela);
        if (c.totais) {
            EXPECT_EQ(l[l.size() - 2], "  ");
            EXPECT_TRUE(l.last().startsWith(" Total")) << qPrintable(l.last());
        }
    }
}

TEST(Exporta, ArquivoComCrLfEmLatin1)
{
    QTemporaryDir dir;
    QWidget janela;
    // The export receives just the window, so the names of the window and its two grids matter
    // here.
    janela.setObjectName("frmMovMPSOcupacao");
    auto* g = new Grade(&janela);
    g->setObjectName("grdconsulta");
    Monta(*g);
    auto* t = new Grade(&janela);
    t->setObjectName("grdConsultaT");
    t->setColunas(1);
    t->setLinhas(1);
    t->setTexto(0, 0, "Soma");
    OpcoesExportacao del;
    del.delimitado = true;
    del.delimitador = QLatin1Char('|');
    const QString nome = dir.filePath("a.csv");
    {
        QFile f(nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Longer than the new content, so anything left of the old file would show in the
        // comparison. The block closes the file before the export writes to it.
        f.write(QByteArray(5000, 'x'));
    }
    GeraArquivoGrade(nome, janela, del);
    QFile f(nome);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Compared as bytes: in Latin-1 each accented letter takes one byte, while UTF-8 would take
    // two.
    EXPECT_EQ(f.readAll(), QByteArray("sep=|\r\nDescri\xe7\xe3o|Qtde|\r\n A\xe7\xe3o|12,50|\r\n P\xe3o|3|\r\n  \r\nSoma|\r\n"));

    // The folder does not exist, so the file cannot be opened and the failure must reach the
    // caller as an exception.
    EXPECT_THROW(GeraArquivoGrade(dir.filePath("nao/existe.txt"), janela, del), plat::Erro);
}
