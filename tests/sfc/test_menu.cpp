// The main window of the production-programming program: its menu table, the permission
// pass with the borrowed production-sequence entry and the separators, the help numbers
// of F1 and of the function catalogue, the caption and the single form instance.

#include "support/Fixture.h"

#include "common/base/Sql.h"
#include "common/formas/frmSobre.h"
#include "common/quadro/FormBase.h"
#include "common/quadro/JanelaPrincipal.h"
#include "common/sessao/ModConexao.h"
#include "programs/qorsfc/MenuQorSfc.h"
#include "support/ProgramaTeste.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSet>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::teste;

namespace {

const QSet<QString> kSeparadores{u"mnu31"_s, u"mnu2"_s, u"mnu333"_s,
                                 u"mnu334"_s, u"mnu335"_s, u"mnu3"_s};

} // namespace

TEST(MenuQorSfc, TabelaNaOrdemComSeparadoresCodigosENumerosDeAjuda)
{
    const TabelaMenu t = MenuQorSfc();
    QStringList ordem;
    int numeradas = 0;
    for (const EntradaMenu& e : t) {
        // Order, numbering and count cover the entries ahead of mnuCalculadora; those from there
        // on are not held to these rules.
        if (e.objeto == QLatin1String("mnuCalculadora"))
            break;
        // Separators have no number, so they enter the sequence under their object name.
        ordem << (e.numero.isEmpty() ? e.objeto : e.numero);
        if (e.acao == AcaoMenu::Separador) {
            // With neither a function code nor a help number, a separator leaves the permission
            // pass and the catalogue nothing to match.
            EXPECT_TRUE(e.funcao.isEmpty() && NumeroAjuda(e).isEmpty()) << e.objeto.toStdString();
            EXPECT_EQ(e.titulo, u"-"_s);
            continue;
        }
        ++numeradas;
        EXPECT_TRUE(e.titulo.startsWith(e.numero + u"-. "_s)) << e.titulo.toStdString();
        // The help number is the number without its dots; the code too, but for the
        // borrowed production-sequence entry.
        EXPECT_EQ(NumeroAjuda(e), CodigoFuncao(e.numero)) << e.objeto.toStdString();
        EXPECT_EQ(e.funcao, e.numero == QLatin1String("1.3.1.1") ? u"131"_s : CodigoFuncao(e.numero));
        // The target decides the kind: without one the entry must be a submenu, with one it must
        // run the default action.
        EXPECT_EQ(e.acao, e.alvo.isEmpty() ? AcaoMenu::Submenu : AcaoMenu::Padrao) << e.objeto.toStdString();
    }
    EXPECT_EQ(numeradas, 37);
    EXPECT_EQ(ordem.join(QLatin1Char(' ')),
              u"3.1 3.1.1 3.1.2 3.1.3 mnu31 3.2 1.3.1.1 3.2.2 3.2.3 3.2.4 3.2.5 3.2.6 3.2.7 mnu2 "
                             "3.3 3.3.1 3.3.2 3.3.3 3.3.3.1 3.3.3.2 3.3.3.3 3.3.3.4 3.3.3.5 3.3.3.6 3.3.3.7 3.3.3.8 mnu333 "
                             "3.3.4 3.3.4.1 3.3.4.2 3.3.4.3 3.3.4.4 3.3.4.5 3.3.4.6 3.3.4.7 mnu334 "
                             "3.3.5 3.3.5.1 3.3.5.2 3.3.5.3 3.3.5.4 mnu335 mnu3"_s);
    // An unknown object name gives an empty title, so a renamed entry fails the comparison instead
    // of going unnoticed.
    auto titulo = [&](const char* objeto) {
        for (const EntradaMenu& e : t)
            if (e.objeto == QLatin1String(objeto))
                return e.titulo;
        return QString();
    };
    EXPECT_EQ(titulo("mnuMovMPSSeq"), u"1.3.1.1-. Seqüência de Produto no Sbct."_s);
    // The table keeps the blank at the end of this title; the catalogue test trims it after
    // reading.
    EXPECT_EQ(titulo("mnuMovSFCTurnos"), u"3.2.2-. Manutenção de Turnos "_s);
    EXPECT_EQ(titulo("mnuMovSFCOpfA"), u"3.2.6-. Altera Data"_s + QLatin1Char('\\') +
                                           u"hora das operações da FO"_s);
    EXPECT_EQ(titulo("mnuConSFCRop"), u"3.3.4.7-. Resumo de Ordens de Produção"_s);
    // The separators sit inside the submenu they close.
    for (const EntradaMenu& e : t) {
        if (e.acao == AcaoMenu::Separador) {
            // Six-character names such as mnu333 sit at level 3, the shorter mnu31, mnu2 and mnu3
            // at level 2.
            EXPECT_EQ(e.nivel, e.objeto.size() == 6 ? 3 : 2) << e.objeto.toStdString();
        }
    }
}

// An entry shows when the user has its own code and that of each heading above it; an empty list
// shows everything. Whole sets are compared, so an entry too many fails just like a missing one.
TEST(JanelaQorSfc, PassePermissoesPelosPaisComOEmprestadoSob131ESeparadoresSempreVisiveis)
{
    QSet<QString> todas = kSeparadores;
    for (const EntradaMenu& e : MenuQorSfc())
        if (!e.funcao.isEmpty())
            todas.insert(e.numero);
    struct Caso {
        const char* nome;
        // An initializer_list does not own its elements. They live as long as casos because the
        // array is aggregate-initialised in place, so a Caso must not be copied out of this test.
        std::initializer_list<const char*> funcoes;
        QSet<QString> numeradasVisiveis;
    };
    // 3343 stays hidden because 33 and 334 are missing, which leaves 3.1 by code 31. 1311 grants
    // nothing, being only a help number; 131 does grant the borrowed entry, but just together with
    // 32, the code of its parent.
    const Caso casos[] = {
        {"sem permissões vê tudo", {}, todas},
        {"3343 sem 33 nem 334", {"3343", "31"}, {"3.1"}},
        {"33 e 334 sem nenhuma de suas entradas", {"33", "334"}, {"3.3", "3.3.4"}},
        {"1311 sem 131", {"32", "1311"}, {"3.2"}},
        {"32 e 131", {"32", "131"}, {"3.2", "1.3.1.1"}},
        {"131 sem 32", {"131", "31", "311"}, {"3.1", "3.1.1"}},
    };
    for (const Caso& k : casos) {
        BancoTeste t;
        MensagensGravadas msgs;
        PreparaUsuario(t, InfoQorSfc(), k.funcoes);
        JanelaPrincipal j(t.ctx(), ComFormsSimples(DefinicaoQorSfc(), {"frmMovMPSSeq"}, true));
        j.ativa();
        QSet<QString> esperado = k.numeradasVisiveis;
        esperado += kSeparadores; // never hidden, also in a submenu whose entries all are
        EXPECT_EQ(NumeradasVisiveis(j, true), esperado) << k.nome;
        // Being visible does not prove that an entry can be used, so the two cases that show this
        // one also check that it is enabled.
        if (k.numeradasVisiveis.contains(u"1.3.1.1"_s)) {
            EXPECT_TRUE(j.entrada(u"mnuMovMPSSeq"_s)->isEnabled()) << k.nome;
        }
        for (const char* sempre : {"mnuEml", "mnuJan", "mnuAjuda", "mnuCalculadora", "mnuSai"})
            EXPECT_TRUE(j.entrada(QString::fromLatin1(sempre))->isVisible()) << k.nome << " " << sempre;
        EXPECT_TRUE(msgs.caixas().isEmpty()) << k.nome;
    }
}

TEST(JanelaQorSfc, TituloRevSemBrancoVoltarSemLancadorEEntradasSemFormDesabilitadas)
{
    BancoTeste t;
    MensagensGravadas msgs;
    PreparaUsuario(t, InfoQorSfc(), {});
    JanelaPrincipal j(t.ctx(), DefinicaoQorSfc());
    EXPECT_EQ(j.windowTitle(), u"QorP - Programação_de_Produção 2.4 Rev.4"_s);
    j.ativa();
    // ativa() rewrites the caption: the word for the version goes in and the company name is
    // appended.
    EXPECT_EQ(j.windowTitle(), u"QorP - Programação_de_Produção - Versão 2.4 Rev.4 - Empresa Teste"_s);
    EXPECT_FALSE(j.entrada(u"mnuVolta"_s)->isEnabled());
    // The internal e-mail's forms are part of every program.
    EsperaHabilitadas(j, {"mnuMovEmlEn", "mnuConEMLGer"});
    // Every entry with its form is enabled; the production-sequence entry with its (shared)
    // forms.
    EsperaHabilitadas(j, {"mnuMovSFCPop", "mnuConSFCRop", "mnuMovSFCPoh", "mnuMovSFCPohS", "mnuMovSFCWip", "mnuMovSFCCop", "mnuMovSFCRop", "mnuMovSFCOpfA", "mnuMovMPSSeq", "mnuMovSFCTurnos", "mnuSFCSfc", "mnuSFCMov", "mnuSFCCon", "mnuSFCConPlano", "mnuMovSFCPos", "mnuMovSFCPok", "mnuMovSFCPpo", "mnuMovSFCPoa", "mnuMovSFCRps", "mnuTabAmb",
                          "mnuGridConFun"});
}

TEST(JanelaQorSfc, AjudaDosFormsPeloNumeroDeAjudaEUmaInstanciaPorForm)
{
    BancoTeste t;
    MensagensGravadas msgs;
    PreparaUsuario(t, InfoQorSfc(), {});
    t.ctx().gAmbTelas = u"S"_s;
    const DefinicaoPrograma d =
        ComFormsSimples(DefinicaoQorSfc(), {"frmMovMPSSeq", "frmMovSFCPoa", "frmConSFCOpr"}, true);
    JanelaPrincipal j(t.ctx(), d);
    j.resize(1000, 700);
    j.show();
    ProcessaEventos();
    j.ativa();
    struct Caso { const char* objeto; const char* form; const char* ajuda; };
    // The form answers with the help number, so the borrowed one gives 1311 and not its permission
    // code 131.
    for (const Caso& k : {Caso{"mnuMovMPSSeq", "frmMovMPSSeq", "1311"}, Caso{"mnuMovSFCPoa", "frmMovSFCPoa", "3343"},
                          Caso{"mnuConSFCOpr", "frmConSFCOpr", "3344"}}) {
        j.clica(QString::fromLatin1(k.objeto));
        FormBase* f = j.form(QString::fromLatin1(k.form));
        // The pointer is used on the next line, so a form that did not open has to end the test
        // here.
        ASSERT_NE(f, nullptr) << k.form;
        EXPECT_EQ(f->codigoAjuda(), QString::fromLatin1(k.ajuda));
        EXPECT_TRUE(j.entrada(QString::fromLatin1(k.objeto))->isChecked()) << k.objeto;
    }
    // A second click shows the open form again: one instance, still ticked.
    FormBase* seq = j.form(u"frmMovMPSSeq"_s);
    j.clica(u"mnuMovMPSSeq"_s);
    EXPECT_EQ(j.form(u"frmMovMPSSeq"_s), seq);
    EXPECT_EQ(j.formAtivo(), seq);
    // Four clicks so far have left three subwindows, one per form.
    EXPECT_EQ(j.area()->subWindowList().size(), 3);
    EXPECT_TRUE(j.entrada(u"mnuMovMPSSeq"_s)->isChecked());
    // seq must not be used after this. The tick is read once events have run, so that a close
    // completed by the event loop counts too.
    seq->fecha();
    ProcessaEventos();
    EXPECT_FALSE(j.entrada(u"mnuMovMPSSeq"_s)->isChecked());
    EXPECT_TRUE(msgs.caixas().isEmpty());
}

TEST(JanelaQorSfc, SobreRegistraAs37FuncoesPeloNumeroDeAjuda)
{
    BancoTeste t;
    MensagensGravadas msgs;
    PreparaUsuario(t, InfoQorSfc(), {});
    JanelaPrincipal j(t.ctx(), DefinicaoQorSfc());
    ASSERT_TRUE(RegistraFuncoesMenu(t.ctx(), j.tabela(), t.ctx().programa.nomeProduto));
    EXPECT_EQ(t.conta(u"QORPMENUSEL"_s), 37);
    EXPECT_EQ(t.valor(u"SELECT NOME FROM QORPMENUSEL WHERE FUNCAO = '1311'"_s).toString().trimmed(),
              u"mnuMovMPSSeq"_s);
    // A row under 131 would mean that the catalogue was keyed by the permission code.
    EXPECT_EQ(t.conta(u"QORPMENUSEL"_s, u"FUNCAO = '131'"_s), 0);
    EXPECT_EQ(t.valor(u"SELECT DESCRICAO FROM QORPMENUSEL WHERE FUNCAO = '322'"_s).toString().trimmed(),
              u"3.2.2-. Manutenção de Turnos"_s);
}
