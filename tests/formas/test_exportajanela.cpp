// The export window and the "&Gera Arq." rule of the query windows.

#include "support/Fixture.h"

#include "common/quadro/Grade.h"
#include "common/formas/frmTabExpGrid.h"
#include "platform/Dialogos.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::teste;

namespace {

// A plain widget with the two child names a query window has, so the export can be tested without
// a real query form. The count in linhas includes the heading row: the loop starts at 1, so 3
// gives the heading plus I1/10 and I2/20, and 1 gives a heading alone.
struct Janela : QWidget {
    explicit Janela(const QString& nome, int linhas)
    {
        setObjectName(nome);
        grade = new Grade(this);
        grade->setObjectName("grdconsulta");
        grade->setFormato("<Item|>Qtde");
        grade->setLargura(0, 600);
        grade->setLargura(1, 600);
        for (int l = 1; l < linhas; ++l) {
            grade->adicionaLinha({u"I%1"_s.arg(l), QString::number(l * 10)});
            // Only data rows get their own alignment codes. In the fixed-width file below, the
            // figures end flush right while the heading Qtde, which has no code of its own, starts
            // at the left.
            grade->setAlinhamento(l, 0, 1);
            grade->setAlinhamento(l, 1, 7);
        }
        auto* b = new QPushButton("&Gera Arq.", this);
        b->setObjectName("cmdGeraArq");
    }
    Grade* grade;
};

// Answers the file dialog for as long as the object lives and records each request. An empty name
// plays the cancelled dialog. The responder captures this, so the object must stay where it is
// while installed; the destructor puts back the one found before.
struct Arquivo {
    explicit Arquivo(const QString& nome)
    {
        anterior = plat::defineRespondedorArquivo([this, nome](const plat::PedidoArquivo& p) {
            pedidos << p;
            return nome;
        });
    }
    ~Arquivo() { plat::defineRespondedorArquivo(anterior); }
    plat::RespondedorArquivo anterior;
    QList<plat::PedidoArquivo> pedidos;
};

// The marker text keeps a file that was not written apart from one written empty.
QByteArray Le(const QString& nome)
{
    QFile f(nome);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sem arquivo>");
}

} // namespace

TEST(frmTabExpGrid, GeraArqRecusaGradeCurta)
{
    BancoTeste b;
    MensagensGravadas msgs;
    struct Caso {
        int linhas, minimo;
        bool abre;
    };
    // The heading counts towards the minimum and reaching it is enough: 3 rows for a minimum of 3
    // open the window, 2 rows are refused.
    const Caso casos[] = {{2, 3, false}, {3, 3, true}, {1, 2, false}, {2, 2, true}};
    for (const Caso& c : casos) {
        Janela j("frmConSFCOpr", c.linhas);
        msgs.caixas();
        // The recorded boxes add up over all the cases, so each case compares against the count
        // before its own call.
        const qsizetype antes = msgs.caixas().size();
        frmTabExpGrid* exp = GeraArqConsulta(b.ctx(), &j, c.minimo);
        EXPECT_EQ(exp != nullptr, c.abre) << c.linhas << " " << c.minimo;
        EXPECT_EQ(msgs.caixas().size() - antes, c.abre ? 0 : 1);
        if (!c.abre)
            EXPECT_EQ(msgs.textos().last(), "Dados insuficientes para gerar arquivo");
        else {
            EXPECT_EQ(exp->origem(), &j);
            EXPECT_TRUE(exp->windowTitle().startsWith("Gera Arquivo da Consulta - TESTE ("));
            EXPECT_TRUE(j.findChild<QPushButton*>("cmdGeraArq")->isEnabled());
            exp->close();
        }
    }
}

TEST(frmTabExpGrid, EscolhaValidacaoEGeracao)
{
    BancoTeste b;
    MensagensGravadas msgs;
    const QString nome = b.pasta() + "/consulta.csv";
    Janela j("frmMovMPSOcupacao", 3);
    // A second grid holding a single totals row. Both expected files place it after the first
    // grid, behind a line of two blanks.
    auto* t = new Grade(&j);
    t->setObjectName("grdConsultaT");
    t->setColunas(2);
    t->setLinhas(1);
    t->setTexto(0, 0, "Total");
    t->setLargura(0, 600);
    t->setLargura(1, 600);
    frmTabExpGrid exp(b.ctx(), &j);
    exp.show();
    EXPECT_FALSE(exp.cmdIncluir->isEnabled());

    {
        // The block ends this responder before the next is installed, so each restores the right
        // predecessor and arq counts only its own request.
        Arquivo cancela{QString()};
        exp.escolheArquivo();
        EXPECT_TRUE(exp.txtArqLog->text().isEmpty());
        EXPECT_FALSE(exp.cmdIncluir->isEnabled());
    }
    Arquivo arq(nome);
    exp.escolheArquivo();
    ASSERT_EQ(arq.pedidos.size(), 1);
    EXPECT_EQ(arq.pedidos[0].filtroInicial, 2);
    EXPECT_TRUE(arq.pedidos[0].grava) << "a file to write: the dialog saves";
    EXPECT_EQ(arq.pedidos[0].filtro,
              "Todos os Arquivos (*.*)|*.*|Arquivos Texto(*.txt)|*.txt|Arquivos de Troca de Dados(*.csv)|*.csv");
    EXPECT_EQ(exp.txtArqLog->text(), nome);
    EXPECT_TRUE(exp.cmdIncluir->isEnabled());

    // Delimited with a blank delimiter: the message, no file, the button stays enabled.
    exp.chkDelimitar->setChecked(true);
    exp.cmdIncluir_Click();
    EXPECT_EQ(msgs.textos(), QStringList({"Simbolo delimitador deverá ser informado"}));
    EXPECT_FALSE(QFile::exists(nome));
    EXPECT_TRUE(exp.cmdIncluir->isEnabled());
    EXPECT_TRUE(exp.cmdLimpar->isEnabled());
    EXPECT_TRUE(exp.cmdFim->isEnabled());

    exp.txtDelimitador->setText(";");
    exp.cmdIncluir_Click();
    // Each cell is closed by the delimiter, the last one too, so the empty second total gives
    // "Total;;".
    EXPECT_EQ(Le(nome), QByteArray("sep=;\r\nItem;Qtde;\r\nI1;10;\r\nI2;20;\r\n  \r\nTotal;;\r\n"));
    EXPECT_FALSE(exp.cmdIncluir->isEnabled()) << "a new file must be chosen";
    EXPECT_TRUE(exp.cmdFim->isEnabled());
    EXPECT_EQ(exp.linhaDica()->text(), "Arquivo gerado: " + nome) << "the hint line says where the file went";

    // Fixed width: the delimiter box is emptied and the same name gets no "sep=" line.
    exp.escolheArquivo();
    exp.chkDelimitar->setChecked(false);
    exp.cmdIncluir_Click();
    EXPECT_TRUE(exp.txtDelimitador->text().isEmpty());
    EXPECT_EQ(Le(nome), QByteArray("Item      Qtde      \r\nI1                10\r\nI2                20\r\n  \r\nTotal               \r\n"));

    // A file that cannot be written: the standard box, and the buttons end enabled.
    plat::defineRespondedorArquivo([&](const plat::PedidoArquivo&) -> QString { return b.pasta() + "/nao/existe.txt"; });
    exp.escolheArquivo();
    exp.cmdIncluir_Click();
    // The blank delimiter gave the first box, the failed write the second.
    EXPECT_EQ(msgs.caixas().size(), 2);
    EXPECT_FALSE(exp.linhaDica()->text().startsWith("Arquivo gerado")) << exp.linhaDica()->text().toStdString();
    EXPECT_TRUE(exp.cmdLimpar->isEnabled());
    EXPECT_TRUE(exp.cmdFim->isEnabled());

    exp.cmdLimpar_Click();
    EXPECT_TRUE(exp.txtArqLog->text().isEmpty());
    EXPECT_FALSE(exp.chkDelimitar->isChecked());
    EXPECT_FALSE(exp.cmdIncluir->isEnabled());
}
