// The main window of the MRP program: its menu table, the permission pass (2.2 never shown,
// 2.3.x only under 2.3), the caption, the ticks and the function catalogue of the about box.

#include "support/Fixture.h"

#include "common/base/Sql.h"
#include "common/formas/frmSobre.h"
#include "common/quadro/FormBase.h"
#include "common/quadro/JanelaPrincipal.h"
#include "common/sessao/ModConexao.h"
#include "programs/qorcrp/MenuQorCrp.h"
#include "support/ProgramaTeste.h"

#include <QAction>
#include <QApplication>
#include <QSet>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::teste;

// The expected string fixes the order of the whole table, numbered and unnumbered entries alike,
// so moving, adding or dropping an entry fails here first. The position checks at the end of the
// test rely on that same order.
TEST(MenuQorCrp, TabelaNaOrdem)
{
    const TabelaMenu t = MenuQorCrp();
    EXPECT_EQ(OrdemDaTabela(t),
              u"2.1 2.2 2.2.1 mnu2 2.3 2.3.1 2.3.2 2.3.3 2.3.4 2.3.5 mnu3 mnuCalculadora mnuEml mnuMovEmlEn "
                             "mnuConEMLGer mnuJan mnuJanCas mnuTabAmb mnuAjuda mnuAjudaAjuda mnuAjudaSobre mnuGridConFun "
                             "mnuVolta mnuSai"_s);
    for (const EntradaMenu& e : t) {
        // Entries without a number, such as mnuEml or mnuSai, have no title prefix or function
        // code to derive, so the three rules below skip them.
        if (e.numero.isEmpty())
            continue;
        EXPECT_TRUE(e.titulo.startsWith(e.numero + u"-. "_s)) << e.titulo.toStdString();
        EXPECT_EQ(e.funcao, CodigoFuncao(e.numero));
        // The prefix test covers both 2.2 and its child 2.2.1, and it works both ways: an entry
        // outside 2.2 that carries the flag fails too.
        EXPECT_EQ(e.nuncaMostrada, e.numero.startsWith(QLatin1String("2.2"))) << e.numero.toStdString();
    }
    // Positions count from 0 and include unnumbered entries: mnu2 takes position 3, so 2.3 is at
    // 4, 2.3.2 at 6 and 2.3.3 at 7.
    EXPECT_EQ(t.at(0).acao, AcaoMenu::Barra);
    EXPECT_EQ(t.at(7).titulo, u"2.3.3-. Eventos do MRP"_s);
    EXPECT_EQ(t.at(6).titulo, u"2.3.2-. Itens sem Seqüência de Produção"_s);
}

TEST(JanelaQorCrp, PassePermissoes)
{
    const QSet<QString> todas{"2.1", "2.3", "2.3.1", "2.3.2", "2.3.3", "2.3.4", "2.3.5"};
    struct Caso {
        const char* nome;
        std::initializer_list<const char*> funcoes;
        QSet<QString> visiveis;
    };
    // An empty grant list means no restriction, not no access. A child needs its parent: 231
    // without 23 shows nothing of 2.3. A parent does not bring its children: 23 with 233 shows 2.3
    // and 2.3.3 alone. Granting 22 and 221 changes nothing.
    const Caso casos[] = {
        {"sem permissões vê tudo menos 2.2", {}, todas},
        {"231 sem 23", {"21", "231"}, {"2.1"}},
        {"23 e 233", {"23", "233"}, {"2.3", "2.3.3"}},
        {"22 e 221 nunca", {"22", "221", "23"}, {"2.3"}},
    };
    for (const Caso& k : casos) {
        // Each case gets its own database, so the functions granted in one cannot leak into the
        // next.
        BancoTeste t;
        MensagensGravadas msgs;
        PreparaUsuario(t, InfoQorCrp(), k.funcoes);
        const DefinicaoPrograma d =
            ComFormsSimples(DefinicaoQorCrp(), {"frmConCPRPos", "frmConCPREis", "frmConCPREvA", "frmConCPREvD"});
        JanelaPrincipal j(t.ctx(), d);
        j.ativa();
        EXPECT_EQ(NumeradasVisiveis(j), k.visiveis) << k.nome;
        // mnuCPRMov is the entry of 2.2; it must stay disabled even in the last case, where 22 is
        // granted.
        EXPECT_FALSE(j.entrada(u"mnuCPRMov"_s)->isEnabled()) << k.nome;
        EXPECT_FALSE(j.entrada(u"mnuMovCPRDeve"_s)->isVisible()) << k.nome;
        for (const char* sempre : {"mnuEml", "mnuJan", "mnu3"})
            EXPECT_TRUE(j.entrada(QString::fromLatin1(sempre))->isVisible()) << k.nome << " " << sempre;
        EXPECT_TRUE(msgs.caixas().isEmpty()) << k.nome;
    }
}

TEST(JanelaQorCrp, TituloVoltarMarcasEFormsAindaAusentes)
{
    BancoTeste t;
    MensagensGravadas msgs;
    PreparaUsuario(t, InfoQorCrp(), {});
    JanelaPrincipal j(t.ctx(), ComFormsSimples(DefinicaoQorCrp(), {"frmMovCPROcupacao", "frmConCPREve"}));
    // Before ativa() the caption has only product and version; the company name and the word
    // "Versão" are expected after it.
    EXPECT_EQ(j.windowTitle(), u"QorP - Planejamento_MRP 2.4 Rev.4"_s);
    j.resize(1000, 700);
    j.show();
    ProcessaEventos();
    j.ativa();
    EXPECT_EQ(j.windowTitle(), u"QorP - Planejamento_MRP - Versão 2.4 Rev.4 - Empresa Teste"_s);
    EXPECT_FALSE(j.entrada(u"mnuVolta"_s)->isEnabled());
    // The internal e-mail's forms are part of every program.
    EsperaHabilitadas(j, {"mnuMovEmlEn", "mnuConEMLGer"});
    // The plan and event queries of 2.3 are all there.
    EsperaHabilitadas(j, {"mnuConCPRPos", "mnuConCPREis", "mnuConCPREvA", "mnuConCPREvD"});
    // 2.1 opens without a tick, 2.3.3 ticks its entry until the form closes.
    j.clica(u"mnuMovCPROcu"_s);
    // The assertion stops the test on a null form, which the help code check below would
    // dereference.
    ASSERT_NE(j.form(u"frmMovCPROcupacao"_s), nullptr);
    EXPECT_FALSE(j.entrada(u"mnuMovCPROcu"_s)->isChecked());
    EXPECT_EQ(j.form(u"frmMovCPROcupacao"_s)->codigoAjuda(), u"21"_s);
    j.clica(u"mnuConCPREve"_s);
    FormBase* eve = j.form(u"frmConCPREve"_s);
    ASSERT_NE(eve, nullptr);
    EXPECT_EQ(eve->codigoAjuda(), u"233"_s);
    EXPECT_TRUE(j.entrada(u"mnuConCPREve"_s)->isChecked());
    eve->fecha();
    // Pending events run before the tick is read again, so the closing may finish through the
    // event queue. From here on eve is not used.
    ProcessaEventos();
    EXPECT_FALSE(j.entrada(u"mnuConCPREve"_s)->isChecked());
    EXPECT_TRUE(msgs.caixas().isEmpty());
}

TEST(JanelaQorCrp, SobreRegistraAsNoveFuncoes)
{
    BancoTeste t;
    MensagensGravadas msgs;
    PreparaUsuario(t, InfoQorCrp(), {});
    JanelaPrincipal j(t.ctx(), DefinicaoQorCrp());
    ASSERT_TRUE(RegistraFuncoesMenu(t.ctx(), j.tabela(), t.ctx().programa.nomeProduto));
    // 22 and 221 are registered although the menu never shows them; entries without a number are
    // not.
    EXPECT_EQ(FuncoesRegistradas(t), (QStringList{"21", "22", "221", "23", "231", "232", "233", "234", "235"}));
    EXPECT_EQ(t.valor(u"SELECT DESCRICAO FROM QORPMENUSEL WHERE FUNCAO = '221'"_s).toString().trimmed(),
              u"2.2.1-. Altera Datas dos Eventos"_s);
    EXPECT_EQ(t.valor(u"SELECT NOME FROM QORPMENUSEL WHERE FUNCAO = '22'"_s).toString().trimmed(),
              u"mnuCPRMov"_s);
}
