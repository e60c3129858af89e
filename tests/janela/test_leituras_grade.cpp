// Screens, pick lists and reports read a grid row through its record or a column found by
// name, never a cell at a column's place: the sources of the screen folders are scanned for
// reads by place, and only the few kept for a reason stand, each file with its count.

#include "FontesTelas.h"

#include <QMap>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// A read of a cell by its place: a grid's texto(row, column) whose column is a number, a
// variable or a constant (a column found by name is a call: colunaDe(...)), the current
// cell's text, or a table widget's or model's cell by row and column.
bool LeituraPelaPosicao(const QString& linha)
{
    static const QRegularExpression kPosicao(
        uR"re((\.|->)texto\(\s*[^,()"\[]+,\s*[A-Za-z_0-9]+\s*\)|textoAtual\(\)|(\.|->)(item|index)\([^,()]+,)re"_s);
    const QString t = linha.trimmed();
    return !t.startsWith(u"//"_s) && kPosicao.match(t).hasMatch();
}

// The reads by place kept, and why.
const QMap<QString, int> kPermitidas{
    // The totals grid is not declared: its row prints in the order of its cells.
    {u"mps/consultas/FormCapacidadeSubcentro.cpp"_s, 1},
    // Every cell measured for its column's width.
    {u"slp/pedidos/frmBuscaCFT.cpp"_s, 1},
    {u"common/ocupacao/frmMovMPSPsub.cpp"_s, 1},
    {u"sfc/plano/FormPlano.cpp"_s, 1},
};

} // namespace

TEST(LeiturasGrade, ReconheceALeituraPelaPosicao)
{
    const struct {
        const char* linha;
        bool pelaPosicao;
    } casos[] = {
        {"const QString codigo = grade_->texto(linha, 0);", true},
        {"celulas << g.texto(l, col).trimmed();", true},
        {"t << f.grdconsulta()->texto(linha, kColCodigo);", true},
        {"const QString x = g.textoAtual();", true},
        {"nomes << tabela->item(i, 1)->text();", true},
        {"const auto v = modelo->index(linha, 2).data();", true},
        {"return g.texto(linha, colunaDe(nome));", false},
        {"Direita(r, 1, 10, x.texto(l, k(u\"OP\"_s)));", false},
        {"const QString codigo = grade_->registro(linha).texto(kCodigo);", false},
        {"valores << rs.texto(col);", false},
        {"ColunaConsulta::texto(u\"Código\"_s, kCodigo, AlinEsquerda),", false},
        {"// g.texto(linha, 0) is what the old code read", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(LeituraPelaPosicao(QString::fromUtf8(c.linha)), c.pelaPosicao) << c.linha;
}

TEST(LeiturasGrade, TelasNaoLeemCelulasPelaPosicao)
{
    const qor::teste::LinhasAchadas a = qor::teste::AchaNasFontesTelas(LeituraPelaPosicao);
    ASSERT_GT(a.arquivos, 100) << "the sources are not under " << QOR_PASTA_FONTES;
    EXPECT_EQ(a.porArquivo, kPermitidas)
        << "read the row's record or the column by name (colunaDe, celula); the reads by place found:\n"
        << a.linhas.join(u'\n').toStdString();
}
