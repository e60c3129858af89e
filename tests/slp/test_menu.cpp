// The main window of the sales-planning program: its menu table, the permission pass (children
// only under a visible parent), the caption, the forms still to come and the function
// catalogue of the about box.

#include "support/Fixture.h"

#include "common/base/Sql.h"
#include "common/formas/frmSobre.h"
#include "common/quadro/FormBase.h"
#include "common/quadro/JanelaPrincipal.h"
#include "common/sessao/ModConexao.h"
#include "programs/qorslp/MenuQorSlP.h"
#include "support/ProgramaTeste.h"

#include <QAction>
#include <QApplication>
#include <QSet>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::teste;

// The table is compared as one string of numbers and names, so an entry added, dropped or moved
// fails here. The index checks further down rely on this same order.
TEST(MenuQorSlP, TabelaNaOrdem)
{
    const TabelaMenu t = MenuQorSlP();
    EXPECT_EQ(OrdemDaTabela(t),
              u"4.1 4.2 4.2.1 4.2.2 mnu42 4.3 4.3.1 mnu43 mnuCalculadora mnuEml mnuMovEmlEn "
                             "mnuConEMLGer mnuJan mnuJanCas mnuTabAmb mnuAjuda mnuAjudaAjuda mnuAjudaSobre mnuGridConFun "
                             "mnuVolta mnuSai"_s);
    for (const EntradaMenu& e : t) {
        // Separators and the e-mail, window and help entries have no number, hence no title prefix
        // or function code to compare.
        if (e.numero.isEmpty())
            continue;
        EXPECT_TRUE(e.titulo.startsWith(e.numero + u"-. "_s)) << e.titulo.toStdString();
        // The function code is the number without its dots: 4.3.1 gives 431, the code that
        // permissions, help and the function catalogue use.
        EXPECT_EQ(e.funcao, CodigoFuncao(e.numero));
    }
    EXPECT_EQ(t.at(0).acao, AcaoMenu::Barra);
    EXPECT_EQ(t.at(6).titulo, u"4.3.1-. Pedidos de Venda Pendentes\\Encerrados"_s);
    // The doubled backslash in the source is one character in the title, and the catalogue must
    // receive it that way.
    EXPECT_EQ(t.at(6).titulo.count(QLatin1Char('\\')), 1);
    // Positions 4 and 7 are mnu42 and mnu43, which follow the last child of 4.2 and of 4.3.
    EXPECT_EQ(t.at(4).acao, AcaoMenu::Separador);
    EXPECT_EQ(t.at(7).acao, AcaoMenu::Separador);
}

TEST(JanelaQorSlP, PassePermissoes)
{
    // funcoes holds the codes granted to the user, without dots; visiveis holds the menu numbers
    // expected on screen, with dots.
    struct Caso {
        const char* nome;
        std::initializer_list<const char*> funcoes;
        QSet<QString> visiveis;
    };
    // An empty list means no restriction, not no access. A child's own code is not enough: 421 and
    // 431 without 42 and 43 show nothing, while 42 alone shows its parent entry with no child
    // under it.
    const Caso casos[] = {
        {"sem permissões vê as seis", {}, {"4.1", "4.2", "4.2.1", "4.2.2", "4.3", "4.3.1"}},
        {"42 sozinho: o submenu vazio", {"42"}, {"4.2"}},
        {"421 sem 42: nada", {"421", "431"}, {}},
        {"só 41", {"41"}, {"4.1"}},
        {"42 e 421, 43 e 431", {"42", "421", "43", "431"}, {"4.2", "4.2.1", "4.3", "4.3.1"}},
    };
    for (const Caso& k : casos) {
        // A new database per case keeps the functions granted in one case out of the next.
        BancoTeste t;
        MensagensGravadas msgs;
        PreparaUsuario(t, InfoQorSlP(), k.funcoes);
        const DefinicaoPrograma d =
            ComFormsSimples(DefinicaoQorSlP(), {"frmMovSLPAnP", "frmMovSLPPMsv", "frmMovSLPPASt", "frmConSLPPSt"});
        JanelaPrincipal j(t.ctx(), d);
        j.ativa();
        EXPECT_EQ(NumeradasVisiveis(j), k.visiveis) << k.nome;
        // These entries have no function code, so they stay visible even where 4.2 and 4.3 are
        // hidden.
        for (const char* sempre : {"mnuEml", "mnuJan", "mnu42", "mnu43"})
            EXPECT_TRUE(j.entrada(QString::fromLatin1(sempre))->isVisible()) << k.nome << " " << sempre;
        EXPECT_TRUE(msgs.caixas().isEmpty()) << k.nome;
    }
}

TEST(JanelaQorSlP, TituloVoltarMarcasEFormsAindaAusentes)
{
    BancoTeste t;
    MensagensGravadas msgs;
    PreparaUsuario(t, InfoQorSlP(), {});
    JanelaPrincipal j(t.ctx(), ComFormsSimples(DefinicaoQorSlP(), {"frmMovSLPAnP", "frmConSLPPSt"}));
    // Before ativa() the caption is the short one; the version wording and the company name appear
    // only after it.
    EXPECT_EQ(j.windowTitle(), u"QorP - Sales_Planning 2.4 Rev.4"_s);
    j.resize(1000, 700);
    j.show();
    ProcessaEventos();
    j.ativa();
    EXPECT_EQ(j.windowTitle(), u"QorP - Sales_Planning - Versão 2.4 Rev.4 - Empresa Teste"_s);
    // Started without the launcher.
    EXPECT_FALSE(j.entrada(u"mnuVolta"_s)->isEnabled());
    // The internal e-mail's forms are part of every program.
    EsperaHabilitadas(j, {"mnuMovEmlEn", "mnuConEMLGer", "mnuMovSLPPASt"});
    // 4.1 opens without a tick (twice: the open form comes forward), 4.3.1 ticks its entry
    // until the form closes.
    j.clica(u"mnuMovSLPAnP"_s);
    FormBase* anp = j.form(u"frmMovSLPAnP"_s);
    ASSERT_NE(anp, nullptr);
    j.clica(u"mnuMovSLPAnP"_s);
    // The same pointer after the second click proves that the open form was reused and no second
    // one built.
    EXPECT_EQ(j.form(u"frmMovSLPAnP"_s), anp);
    EXPECT_FALSE(j.entrada(u"mnuMovSLPAnP"_s)->isChecked());
    EXPECT_EQ(anp->codigoAjuda(), u"41"_s);
    j.clica(u"mnuConSLPPSt"_s);
    FormBase* pst = j.form(u"frmConSLPPSt"_s);
    ASSERT_NE(pst, nullptr);
    EXPECT_EQ(pst->codigoAjuda(), u"431"_s);
    EXPECT_TRUE(j.entrada(u"mnuConSLPPSt"_s)->isChecked());
    pst->fecha();
    // The tick is read after the pending events have run, so a close that completes through the
    // event loop is counted too.
    ProcessaEventos();
    EXPECT_FALSE(j.entrada(u"mnuConSLPPSt"_s)->isChecked());
    // 4.2.2 the same.
    j.clica(u"mnuMovSLPPASt"_s);
    FormBase* ast = j.form(u"frmMovSLPPASt"_s);
    ASSERT_NE(ast, nullptr);
    EXPECT_EQ(ast->codigoAjuda(), u"422"_s);
    EXPECT_TRUE(j.entrada(u"mnuMovSLPPASt"_s)->isChecked());
    ast->fecha();
    ProcessaEventos();
    EXPECT_FALSE(j.entrada(u"mnuMovSLPPASt"_s)->isChecked());
    EXPECT_TRUE(msgs.caixas().isEmpty());
}

TEST(JanelaQorSlP, SobreRegistraAsSeisFuncoes)
{
    BancoTeste t;
    MensagensGravadas msgs;
    PreparaUsuario(t, InfoQorSlP(), {});
    JanelaPrincipal j(t.ctx(), DefinicaoQorSlP());
    // The catalogue is filled from the window's own table; without this success the queries below
    // would have no rows to read.
    ASSERT_TRUE(RegistraFuncoesMenu(t.ctx(), j.tabela(), t.ctx().programa.nomeProduto));
    // The unnumbered entries leave no row: six codes come from a table of twenty-one entries.
    EXPECT_EQ(FuncoesRegistradas(t), (QStringList{"41", "42", "421", "422", "43", "431"}));
    EXPECT_EQ(t.valor(u"SELECT DESCRICAO FROM QORPMENUSEL WHERE FUNCAO = '431'"_s).toString().trimmed(),
              u"4.3.1-. Pedidos de Venda Pendentes\\Encerrados"_s);
}
