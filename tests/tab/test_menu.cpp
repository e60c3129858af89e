// The main window of the tables program: its menu table, the permission pass, the caption,
// the entries whose forms are not built yet, and the about box's catalogue.

#include "support/Fixture.h"

#include "common/base/Sql.h"
#include "common/formas/frmSobre.h"
#include "common/quadro/JanelaPrincipal.h"
#include "common/sessao/ModConexao.h"
#include "programs/qortab/MenuQorTab.h"
#include "support/ProgramaTeste.h"

#include <QAction>
#include <QSet>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::teste;

// Checks the tables program's menu, from its bare rows up to a window built on a test database.
// The first test reads MenuQorTab() alone. The window tests each take a fresh BancoTeste, let
// PreparaUsuario store the user and his grants, and build JanelaPrincipal from DefinicaoQorTab()
// after that. Entry states are read once ativa() has run, while the catalogue test skips ativa()
// and reads back what RegistraFuncoesMenu stored.
TEST(MenuQorTab, TabelaNaOrdemComCodigos)
{
    QStringList linhas;
    // Keeps the rows with a function code plus the separators, so the common rows, which carry no
    // code, drop out of the exact comparison. A separator has neither number nor code, hence the
    // line "|2|mnu3|-|".
    for (const EntradaMenu& e : MenuQorTab())
        if (!e.funcao.isEmpty() || e.acao == AcaoMenu::Separador)
            linhas << u"%1|%2|%3|%4|%5"_s.arg(e.numero).arg(e.nivel).arg(e.objeto, e.titulo, e.funcao);
    EXPECT_EQ(linhas, QStringList({
                          u"9.1|1|mnuTabUtl|9.1-. &Utilitários|91"_s,
                          u"9.1.1|2|mnuTabFun|9.1.1-. Funções|911"_s,
                          u"9.1.2|2|mnuTabPer|9.1.2-. Permissões|912"_s,
                          u"9.1.3|2|mnuTabConPer|9.1.3-. Consulta Permissões|913"_s,
                          u"9.1.4|2|mnuTabImpEmail|9.1.4-. Parâmetros para anexos de Emails|914"_s,
                          u"9.1.5|2|mnuConTabCon|9.1.5-. Consulta conexões ativas|915"_s,
                          u"|2|mnu3|-|"_s,
                      }));
    // The common rows close the table; no item search in this program.
    QStringList objetos;
    for (const EntradaMenu& e : MenuQorTab())
        objetos << e.objeto;
    // Presence alone is checked here; the position of these rows is not.
    for (const char* o : {"mnuCalculadora", "mnuEml", "mnuJan", "mnuAjuda", "mnuAjudaSobre", "mnuVolta", "mnuSai"})
        EXPECT_TRUE(objetos.contains(QString::fromLatin1(o))) << o;
    for (const QString& o : objetos)
        EXPECT_FALSE(o.contains(QLatin1String("Busca"), Qt::CaseInsensitive)) << o.toStdString();
}

TEST(JanelaQorTab, PassePermissoesPeloSubmenu)
{
    const QSet<QString> todas{u"9.1"_s, u"9.1.1"_s, u"9.1.2"_s,
                              u"9.1.3"_s, u"9.1.4"_s, u"9.1.5"_s};
    struct Caso {
        const char* nome;
        std::initializer_list<const char*> funcoes;
        QSet<QString> visiveis;
    };
    // An empty grant list restricts nothing, so it shows the six numbered entries. With grants, an
    // entry shows when its own code and its submenu's are both granted: 912 alone stays hidden
    // under the missing 91, while 91 and 912 together show 9.1 and 9.1.2.
    const Caso casos[] = {
        {"sem permissões vê tudo", {}, todas},
        {"91 sozinho: o submenu vazio", {"91"}, {u"9.1"_s}},
        {"912 sem 91: nada", {"912"}, {}},
        {"91 e 912", {"91", "912"}, {u"9.1"_s, u"9.1.2"_s}},
    };
    for (const Caso& k : casos) {
        // A new database per case, so the grants of one case do not add to those of the next.
        BancoTeste t;
        MensagensGravadas msgs;
        PreparaUsuario(t, InfoQorTab(), k.funcoes);
        JanelaPrincipal j(t.ctx(), DefinicaoQorTab());
        j.ativa();
        EXPECT_EQ(NumeradasVisiveis(j), k.visiveis) << k.nome;
        // These entries stay visible under each grant list, even the one that hides the whole
        // numbered submenu.
        for (const char* sempre : {"mnuEml", "mnuJan", "mnuAjuda", "mnuCalculadora", "mnuSai"})
            EXPECT_TRUE(j.entrada(QString::fromLatin1(sempre))->isVisible()) << k.nome << " " << sempre;
        EXPECT_TRUE(msgs.caixas().isEmpty()) << k.nome;
    }
}

TEST(JanelaQorTab, TituloRevSemBrancoVoltarSemLancadorEEntradasSemFormDesabilitadas)
{
    BancoTeste t;
    MensagensGravadas msgs;
    PreparaUsuario(t, InfoQorTab(), {});
    JanelaPrincipal j(t.ctx(), DefinicaoQorTab());
    EXPECT_EQ(j.windowTitle(), u"QorP - Tabelas 2.4 Rev.4"_s);
    j.ativa();
    EXPECT_EQ(j.windowTitle(), u"QorP - Tabelas - Versão 2.4 Rev.4 - Empresa Teste"_s);
    EXPECT_FALSE(j.entrada(u"mnuVolta"_s)->isEnabled());
    // The internal e-mail's forms are part of every program.
    EsperaHabilitadas(j, {"mnuMovEmlEn", "mnuConEMLGer"});
    EsperaHabilitadas(j, {"mnuTabFun", "mnuTabPer", "mnuTabConPer", "mnuTabImpEmail", "mnuConTabCon"});
    EXPECT_TRUE(j.entrada(u"mnuTabUtl"_s)->isEnabled());
}

TEST(JanelaQorTab, SobreRegistraAsFuncoesDoPrograma)
{
    BancoTeste t;
    MensagensGravadas msgs;
    PreparaUsuario(t, InfoQorTab(), {});
    JanelaPrincipal j(t.ctx(), DefinicaoQorTab());
    ASSERT_TRUE(RegistraFuncoesMenu(t.ctx(), j.tabela(), t.ctx().programa.nomeProduto));
    // One row per function code: the separator and the common rows leave nothing in the catalogue.
    EXPECT_EQ(FuncoesRegistradas(t), QStringList({u"91"_s, u"911"_s, u"912"_s,
                                    u"913"_s, u"914"_s, u"915"_s}));
    EXPECT_EQ(t.valor(u"SELECT DESCRICAO FROM QORPMENUSEL WHERE FUNCAO = '911'"_s).toString().trimmed(),
              u"9.1.1-. Funções"_s);
}
