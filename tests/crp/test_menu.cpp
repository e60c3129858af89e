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

using namespace qor;
using namespace qor::teste;

TEST(MenuQorCrp, TabelaNaOrdem)
{
    const TabelaMenu t = MenuQorCrp();
    EXPECT_EQ(OrdemDaTabela(t),
              QStringLiteral("2.1 2.2 2.2.1 mnu2 2.3 2.3.1 2.3.2 2.3.3 2.3.4 2.3.5 mnu3 mnuCalculadora mnuEml mnuMovEmlEn "
                             "mnuConEMLGer mnuJan mnuJanCas mnuTabAmb mnuAjuda mnuAjudaAjuda mnuAjudaSobre mnuGridConFun "
                             "mnuVolta mnuSai"));
    for (const EntradaMenu& e : t) {
        if (e.numero.isEmpty())
            continue;
        EXPECT_TRUE(e.titulo.startsWith(e.numero + QStringLiteral("-. "))) << e.titulo.toStdString();
        EXPECT_EQ(e.funcao, CodigoFuncao(e.numero));
        EXPECT_EQ(e.nuncaMostrada, e.numero.startsWith(QLatin1String("2.2"))) << e.numero.toStdString();
    }
    EXPECT_EQ(t.at(0).acao, AcaoMenu::Barra);
    EXPECT_EQ(t.at(7).titulo, QStringLiteral("2.3.3-. Eventos do MRP"));
    EXPECT_EQ(t.at(6).titulo, QStringLiteral("2.3.2-. Itens sem Seqüência de Produção"));
}

TEST(JanelaQorCrp, PassePermissoes)
{
    const QSet<QString> todas{"2.1", "2.3", "2.3.1", "2.3.2", "2.3.3", "2.3.4", "2.3.5"};
    struct Caso {
        const char* nome;
        std::initializer_list<const char*> funcoes;
        QSet<QString> visiveis;
    };
    const Caso casos[] = {
        {"sem permissões vê tudo menos 2.2", {}, todas},
        {"231 sem 23", {"21", "231"}, {"2.1"}},
        {"23 e 233", {"23", "233"}, {"2.3", "2.3.3"}},
        {"22 e 221 nunca", {"22", "221", "23"}, {"2.3"}},
    };
    for (const Caso& k : casos) {
        BancoTeste t;
        MensagensGravadas msgs;
        PreparaUsuario(t, InfoQorCrp(), k.funcoes);
        const DefinicaoPrograma d =
            ComFormsSimples(DefinicaoQorCrp(), {"frmConCPRPos", "frmConCPREis", "frmConCPREvA", "frmConCPREvD"});
        JanelaPrincipal j(t.ctx(), d);
        j.ativa();
        EXPECT_EQ(NumeradasVisiveis(j), k.visiveis) << k.nome;
        EXPECT_FALSE(j.entrada(QStringLiteral("mnuCPRMov"))->isEnabled()) << k.nome;
        EXPECT_FALSE(j.entrada(QStringLiteral("mnuMovCPRDeve"))->isVisible()) << k.nome;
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
    EXPECT_EQ(j.windowTitle(), QStringLiteral("QorP - Planejamento_MRP 2.4 Rev.4"));
    j.resize(1000, 700);
    j.show();
    ProcessaEventos();
    j.ativa();
    EXPECT_EQ(j.windowTitle(), QStringLiteral("QorP - Planejamento_MRP - Versão 2.4 Rev.4 - Empresa Teste"));
    EXPECT_FALSE(j.entrada(QStringLiteral("mnuVolta"))->isEnabled());
    // The internal e-mail's forms are part of every program.
    EsperaHabilitadas(j, {"mnuMovEmlEn", "mnuConEMLGer"});
    // The plan and event queries of 2.3 are all there.
    EsperaHabilitadas(j, {"mnuConCPRPos", "mnuConCPREis", "mnuConCPREvA", "mnuConCPREvD"});
    // 2.1 opens without a tick, 2.3.3 ticks its entry until the form closes.
    j.clica(QStringLiteral("mnuMovCPROcu"));
    ASSERT_NE(j.form(QStringLiteral("frmMovCPROcupacao")), nullptr);
    EXPECT_FALSE(j.entrada(QStringLiteral("mnuMovCPROcu"))->isChecked());
    EXPECT_EQ(j.form(QStringLiteral("frmMovCPROcupacao"))->codigoAjuda(), QStringLiteral("21"));
    j.clica(QStringLiteral("mnuConCPREve"));
    FormBase* eve = j.form(QStringLiteral("frmConCPREve"));
    ASSERT_NE(eve, nullptr);
    EXPECT_EQ(eve->codigoAjuda(), QStringLiteral("233"));
    EXPECT_TRUE(j.entrada(QStringLiteral("mnuConCPREve"))->isChecked());
    eve->fecha();
    ProcessaEventos();
    EXPECT_FALSE(j.entrada(QStringLiteral("mnuConCPREve"))->isChecked());
    EXPECT_TRUE(msgs.caixas().isEmpty());
}

TEST(JanelaQorCrp, SobreRegistraAsNoveFuncoes)
{
    BancoTeste t;
    MensagensGravadas msgs;
    PreparaUsuario(t, InfoQorCrp(), {});
    JanelaPrincipal j(t.ctx(), DefinicaoQorCrp());
    ASSERT_TRUE(RegistraFuncoesMenu(t.ctx(), j.tabela(), t.ctx().programa.nomeProduto));
    EXPECT_EQ(FuncoesRegistradas(t), (QStringList{"21", "22", "221", "23", "231", "232", "233", "234", "235"}));
    EXPECT_EQ(t.valor(QStringLiteral("SELECT DESCRICAO FROM QORPMENUSEL WHERE FUNCAO = '221'")).toString().trimmed(),
              QStringLiteral("2.2.1-. Altera Datas dos Eventos"));
    EXPECT_EQ(t.valor(QStringLiteral("SELECT NOME FROM QORPMENUSEL WHERE FUNCAO = '22'")).toString().trimmed(),
              QStringLiteral("mnuCPRMov"));
}
