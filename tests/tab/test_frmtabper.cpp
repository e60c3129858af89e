// The permission form: the grid following the user field, the user check (inactive users
// refused but their grants listed and deletable), a code outside the catalogue accepted, the
// duplicate warned, "Excluir Todas" answered No, "Data Atual." sorted by the stored date, and
// the copy form opened for the user shown.

#include "support/Fixture.h"
#include "support/Golden.h"
#include "support/GradeTeste.h"

#include "common/base/Sql.h"
#include "common/quadro/Grade.h"
#include "tab/autorizacao/ModAutorizacoes.h"
#include "tab/autorizacao/ModFuncoes.h"
#include "tab/autorizacao/frmTabPer.h"
#include "tab/autorizacao/frmTabPerCop.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace qor;
using namespace qor::teste;
namespace A = qor::autorizacoes;

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

struct Tela {
    BancoTeste t;
    MensagensGravadas msgs;
    std::unique_ptr<frmTabPer> f;

    Tela()
    {
        t.insereParametrosSistema();
        t.insereUsuario(S("ANA"), S("SENHA"));
        t.insereUsuario(S("INATIVO"), S("SENHA"), S("N"));
        funcoes::IncluiFuncao(t.ctx(), {S("912"), S("9.1.2-. &Permissões"), S("mnuTabPer"), S("QorP - Tabelas")});
        f = std::make_unique<frmTabPer>(t.ctx());
        f->show();
        QApplication::setActiveWindow(f.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
    }
    void enter(QLineEdit* campo, const QString& texto)
    {
        campo->setFocus();
        campo->setText(texto);
        QTest::keyClick(campo, Qt::Key_Return);
    }
    QStringList coluna(const char* titulo) const { return ColunaDoTitulo(*f->grdconsulta, S(titulo)); }
};

} // namespace

TEST(frmTabPer, InclusaoComCodigoForaDoCatalogoEDuplicadoAvisado)
{
    Tela w;
    w.enter(w.f->txtMatricula, S("ana"));
    EXPECT_EQ(w.f->txtMatricula->text(), S("ANA            "));
    EXPECT_EQ(w.f->lblNomeUsuario->text(), S("ANA"));
    EXPECT_EQ(QApplication::focusWidget(), w.f->txtFuncao);
    w.enter(w.f->txtFuncao, S("77"));
    EXPECT_TRUE(w.f->cmdIncluir->isEnabled());
    w.f->txtDescricao->setText(S("fora do catálogo"));
    w.f->cmdIncluir->click();
    w.enter(w.f->txtFuncao, S("912"));
    w.f->cmdIncluir->click();
    EXPECT_EQ(w.coluna("Função"), QStringList({S("77"), S("912")}));
    EXPECT_EQ(w.coluna("Descrição"), QStringList({QString(), S("9.1.2-. Permissões")}));
    EXPECT_TRUE(w.f->grdconsulta->sublinhado(2, 1));
    EXPECT_EQ(w.coluna("Módulo"), QStringList({QString(), S("QorP - Tabelas")}));
    EXPECT_TRUE(w.f->cmdExcluirT->isEnabled());

    // The same grant written by another user after the check: warned, nothing written.
    w.enter(w.f->txtFuncao, S("911"));
    ASSERT_EQ(A::Inclui(w.t.ctx(), S("ANA"), S("911"), S("de outro")), A::Resultado::Gravado);
    w.f->cmdIncluir->click();
    EXPECT_TRUE(w.msgs.contem(A::kMsgExistente));
    EXPECT_EQ(A::Busca(w.t.ctx(), S("ANA"), S("911"))->observacao, S("de outro"));
    EXPECT_TRUE(w.f->isVisible());

    // An apostrophe typed into the user field reloads the grid without error.
    w.f->txtMatricula->setFocus();
    w.f->txtMatricula->setText(S("AN'A"));
    EXPECT_EQ(w.coluna("Função"), QStringList({QString()}));
    EXPECT_EQ(w.msgs.caixas().size(), 1) << w.msgs.textos().join(S("|")).toStdString();
}

TEST(frmTabPer, InativoRecusadoMasSuasPermissoesSaemEExcluirTodasComNaoNadaMuda)
{
    Tela w;
    for (const char* f : {"91", "912"})
        w.t.insere(S("AUTORIZAMATRS"), {{S("CODIGOEMP"), S("01")}, {S("MATRICULA"), Pad(S("INATIVO"), 15)},
                                        {S("FUNCAO"), S(f)}, {S("DATAATUAL"), S(f == QByteArray("91") ? "2026-02-10" : "2025-12-31")}});
    w.enter(w.f->txtMatricula, S("inativo"));
    EXPECT_TRUE(w.msgs.contem(A::kMsgUsuarioInativo));
    EXPECT_EQ(w.coluna("Função"), QStringList({S("91"), S("912")}));
    // "Data Atual." sorts by the stored date, ascending first.
    w.f->grdconsulta_Click(3);
    EXPECT_EQ(w.coluna("Função"), QStringList({S("912"), S("91")}));
    EXPECT_EQ(w.coluna("Data Atual."), QStringList({S("31/12/2025"), S("10/02/2026")}));
    EXPECT_GOLDEN("frmtabper_grade", TextoGrade(*w.f->grdconsulta));
    // A double-click takes the grant of the row it hits, after the sort as well.
    w.f->grdconsulta_DblClick(2);
    EXPECT_EQ(w.f->txtFuncao->text().trimmed(), S("91"));
    EXPECT_TRUE(w.f->cmdExcluir->isEnabled());

    // "Excluir Todas" answered No changes nothing; Yes deletes them all.
    w.msgs.responde(plat::RespNao);
    w.f->cmdExcluirT_Click();
    EXPECT_EQ(w.t.conta(S("AUTORIZAMATRS")), 2);
    EXPECT_EQ(w.msgs.caixas().last().titulo, S("ATENÇÃO!!!"));
    w.f->txtFuncao->setText(S("91"));
    w.f->cmdExcluir_Click();
    EXPECT_EQ(w.t.conta(S("AUTORIZAMATRS")), 1);
    w.msgs.responde(plat::RespSim);
    w.f->cmdExcluirT_Click();
    EXPECT_EQ(w.t.conta(S("AUTORIZAMATRS")), 0);
    EXPECT_FALSE(w.f->cmdExcluirT->isEnabled());
}

TEST(frmTabPer, CopiaAbertaParaOUsuarioMostradoEsperaPorEla)
{
    Tela w;
    w.t.insereUsuario(S("BIA"), S("SENHA"));
    EXPECT_FALSE(w.f->cmdCopia->isEnabled());
    ASSERT_EQ(A::Inclui(w.t.ctx(), S("ANA"), S("912"), S("chefe")), A::Resultado::Gravado);
    w.enter(w.f->txtMatricula, S("ana"));
    ASSERT_TRUE(w.f->cmdCopia->isEnabled());
    w.f->cmdCopia->click();
    frmTabPerCop* copia = nullptr;
    for (QWidget* j : QApplication::topLevelWidgets())
        if (auto* c = j->findChild<frmTabPerCop*>(); c && !copia)
            copia = c;
        else if (auto* c2 = qobject_cast<frmTabPerCop*>(j); c2 && !copia)
            copia = c2;
    ASSERT_NE(copia, nullptr);
    EXPECT_FALSE(w.f->isEnabled());
    EXPECT_EQ(copia->txtCodigo->text(), S("ANA"));
    EXPECT_EQ(copia->txtNome->text(), S("ANA"));
    EXPECT_EQ(copia->txtMatriculaFinal->text(), S("ZZZZZZZZZZZZZZZ"));

    // The range the wrong way round is refused and nothing is copied; "&Limpar" brings the
    // default range back.
    copia->txtMatriculaInicial->setText(S("ZZZZZZZZZZZZZZZZ"));
    copia->txtMatriculaFinal->setText(S("A"));
    copia->cmdIncluir->click();
    EXPECT_EQ(w.msgs.textos(), QStringList{A::kMsgFaixaInvertida});
    EXPECT_TRUE(copia->cmdIncluir->isEnabled());
    EXPECT_EQ(copia->focusWidget(), copia->cmdFim());
    copia->cmdLimpar()->click();
    EXPECT_EQ(copia->txtMatriculaFinal->text(), S("ZZZZZZZZZZZZZZZ"));
    EXPECT_EQ(copia->focusWidget(), copia->txtMatriculaInicial);

    // A copy that went through says nothing; closing gives the permission form back.
    copia->chkSubstituir->setChecked(true);
    copia->cmdIncluir->click();
    EXPECT_EQ(w.msgs.caixas().size(), 1);
    EXPECT_EQ(A::Lista(w.t.ctx(), S("BIA")).size(), 1);
    copia->cmdFim()->click();
    QTRY_VERIFY(w.f->isEnabled());
}
