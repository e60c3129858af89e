// The catalogue form: the code check and the buttons it enables, the grid with "&" captions,
// browsing with wrap-around, and the refusals shown as warnings while the program goes on.

#include "support/Fixture.h"
#include "support/Golden.h"
#include "support/GradeTeste.h"

#include "common/base/Sql.h"
#include "common/quadro/Grade.h"
#include "tab/autorizacao/ModFuncoes.h"
#include "tab/autorizacao/frmTabFun.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace qor;
using namespace qor::teste;
namespace F = qor::funcoes;

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

struct Tela {
    BancoTeste t;
    MensagensGravadas msgs;
    frmTabFun f{t.ctx()};

    Tela()
    {
        f.show();
        QApplication::setActiveWindow(&f);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
        QApplication::processEvents();
    }
    void digitaCodigo(const QString& codigo)
    {
        f.txtCodigo->setFocus();
        f.txtCodigo->setText(codigo);
        QTest::keyClick(f.txtCodigo, Qt::Key_Return);
    }
    QStringList codigos() const
    {
        return ColunaDoTitulo(*f.grdconsulta, S("Função"));
    }
};

} // namespace

TEST(frmTabFun, IncluiAlteraEGradeComECaptions)
{
    Tela w;
    EXPECT_EQ(w.f.windowTitle().left(29), S("Códigos de Funções do Sistema"));
    w.digitaCodigo(S("911"));
    EXPECT_EQ(w.f.txtCodigo->text(), S("911     "));
    EXPECT_TRUE(w.f.cmdIncluir->isEnabled());
    EXPECT_FALSE(w.f.cmdAlterar->isEnabled());
    EXPECT_FALSE(w.f.cmdExcluir->isEnabled());
    EXPECT_TRUE(w.f.lblCodigo->styleSheet().contains(S("255,0,0")));
    EXPECT_EQ(QApplication::focusWidget(), w.f.txtDescricao);
    w.f.txtDescricao->setText(S("9.1.1-. &Funções"));
    w.f.txtNome->setText(S("mnuTabFun"));
    w.f.txtModulo->setText(S("QorP - Tabelas"));
    w.f.cmdIncluir->click();
    EXPECT_EQ(w.t.conta(S("QORPMENUSEL"), S("FUNCAO = '911' AND DESCRICAO = '9.1.1-. &Funções'")), 1);
    // The grid reloads when the code field gets the focus again: the "&" gone, the cell underlined.
    ASSERT_EQ(w.codigos(), QStringList({S("911")}));
    EXPECT_EQ(ColunaDoTitulo(*w.f.grdconsulta, S("Descrição")), QStringList({S("9.1.1-. Funções")}));
    EXPECT_TRUE(w.f.grdconsulta->sublinhado(1, 1));
    EXPECT_FALSE(w.f.grdconsulta->sublinhado(1, 2));
    EXPECT_GOLDEN("frmtabfun_grade", TextoGrade(*w.f.grdconsulta));

    // A double-click loads the row from the table, "&" included; then it can be altered.
    w.f.grdconsulta_DblClick(1);
    EXPECT_EQ(w.f.txtDescricao->text(), S("9.1.1-. &Funções"));
    EXPECT_TRUE(w.f.cmdAlterar->isEnabled());
    w.f.txtModulo->setText(S("QorTab"));
    w.f.cmdAlterar->click();
    EXPECT_EQ(F::BuscaFuncao(w.t.ctx(), S("911"))->modulo, S("QorTab"));

    // A blank description is refused.
    w.digitaCodigo(S("912"));
    w.f.txtDescricao->clear();
    w.f.cmdIncluir->click();
    EXPECT_TRUE(w.msgs.contem(F::kMsgDescricaoBranca));
    EXPECT_EQ(w.t.conta(S("QORPMENUSEL")), 1);
    // A blank code too.
    w.digitaCodigo(S(""));
    EXPECT_TRUE(w.msgs.contem(F::kMsgCodigoInvalido));
    EXPECT_TRUE(w.f.isVisible());
}

TEST(frmTabFun, DuplicadoEExclusaoRecusadaAvisamEOProgramaSegue)
{
    Tela w;
    w.digitaCodigo(S("911"));
    w.f.txtDescricao->setText(S("Funções"));
    // Another user writes the same code after the check.
    ASSERT_EQ(F::IncluiFuncao(w.t.ctx(), {S("911"), S("De outro"), S("x"), S("y")}), F::Resultado::Gravado);
    w.f.cmdIncluir->click();
    EXPECT_TRUE(w.msgs.contem(F::kMsgExistente));
    EXPECT_EQ(F::BuscaFuncao(w.t.ctx(), S("911"))->descricao, S("De outro"));
    EXPECT_TRUE(w.f.isVisible());
    EXPECT_TRUE(w.f.cmdLimpar->isEnabled());

    // A code held by a user of another company cannot go.
    w.t.insere(S("AUTORIZAMATRS"), {{S("CODIGOEMP"), S("02")}, {S("MATRICULA"), S("BETO")}, {S("FUNCAO"), S("911")}});
    w.digitaCodigo(S("911"));
    ASSERT_TRUE(w.f.cmdExcluir->isEnabled());
    w.f.cmdExcluir->click();
    EXPECT_TRUE(w.msgs.contem(F::kMsgComPermissoes));
    EXPECT_EQ(w.t.conta(S("QORPMENUSEL")), 1);

    // The database refuses the delete for rows that refer to the code: a warning, and the
    // program goes on.
    w.t.bd().executa(S("DELETE FROM AUTORIZAMATRS"));
    w.t.recusa(S("RELACIONADA"), S("QORPMENUSEL"), S("DELETE"), {}, S("FOREIGN KEY constraint failed"));
    w.digitaCodigo(S("911"));
    ASSERT_TRUE(w.f.cmdExcluir->isEnabled());
    w.f.cmdExcluir->click();
    EXPECT_TRUE(w.msgs.contem(F::kMsgCodigoComRegistros)) << w.msgs.textos().join('|').toStdString();
    EXPECT_EQ(w.t.conta(S("QORPMENUSEL")), 1);
    EXPECT_TRUE(w.f.isVisible());
}

TEST(frmTabFun, ProximoEAnteriorDaoAVoltaEmCatalogoVazioNada)
{
    Tela w;
    w.f.txtDescricao->setText(S("fica"));
    w.f.cmdProximo_Click();
    EXPECT_EQ(w.f.txtCodigo->text(), QString(8, QLatin1Char(' ')));
    EXPECT_EQ(w.f.txtDescricao->text(), S("fica"));
    w.f.cmdAnterior_Click();
    EXPECT_EQ(w.f.txtCodigo->text(), S("ZZZZZZZZ"));
    EXPECT_EQ(w.f.txtDescricao->text(), S("fica"));

    for (const char* k : {"91", "911", "912"})
        ASSERT_EQ(F::IncluiFuncao(w.t.ctx(), {S(k), S(k), S("n"), S("m")}), F::Resultado::Gravado);
    w.f.txtCodigo->setText(S("912"));
    w.f.cmdProximo_Click();
    EXPECT_EQ(w.f.txtCodigo->text().trimmed(), S("91"));
    EXPECT_EQ(w.f.txtDescricao->text(), S("91"));
    w.f.cmdAnterior_Click();
    EXPECT_EQ(w.f.txtCodigo->text().trimmed(), S("912"));
    // Browsed, not checked: nothing to change or delete until Enter.
    EXPECT_FALSE(w.f.cmdAlterar->isEnabled());
    EXPECT_FALSE(w.f.cmdExcluir->isEnabled());
    EXPECT_EQ(w.codigos(), QStringList({S("91"), S("911"), S("912")}));
    // Header clicks sort descending first, then ascending.
    w.f.grdconsulta_Click(0);
    EXPECT_EQ(w.codigos(), QStringList({S("912"), S("911"), S("91")}));
    w.f.grdconsulta_Click(0);
    EXPECT_EQ(w.codigos(), QStringList({S("91"), S("911"), S("912")}));
    EXPECT_TRUE(w.msgs.caixas().isEmpty()) << w.msgs.textos().join(S("|")).toStdString();
}
