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

using namespace qor;
using namespace qor::teste;

namespace {

const QSet<QString> kSeparadores{QStringLiteral("mnu31"), QStringLiteral("mnu2"), QStringLiteral("mnu333"),
                                 QStringLiteral("mnu334"), QStringLiteral("mnu335"), QStringLiteral("mnu3")};

} // namespace

TEST(MenuQorSfc, TabelaNaOrdemComSeparadoresCodigosENumerosDeAjuda)
{
    const TabelaMenu t = MenuQorSfc();
    QStringList ordem;
    int numeradas = 0;
    for (const EntradaMenu& e : t) {
        if (e.objeto == QLatin1String("mnuCalculadora"))
            break;
        ordem << (e.numero.isEmpty() ? e.objeto : e.numero);
        if (e.acao == AcaoMenu::Separador) {
            EXPECT_TRUE(e.funcao.isEmpty() && NumeroAjuda(e).isEmpty()) << e.objeto.toStdString();
            EXPECT_EQ(e.titulo, QStringLiteral("-"));
            continue;
        }
        ++numeradas;
        EXPECT_TRUE(e.titulo.startsWith(e.numero + QStringLiteral("-. "))) << e.titulo.toStdString();
        // The help number is the number without its dots; the code too, but for the
        // borrowed production-sequence entry.
        EXPECT_EQ(NumeroAjuda(e), CodigoFuncao(e.numero)) << e.objeto.toStdString();
        EXPECT_EQ(e.funcao, e.numero == QLatin1String("1.3.1.1") ? QStringLiteral("131") : CodigoFuncao(e.numero));
        EXPECT_EQ(e.acao, e.alvo.isEmpty() ? AcaoMenu::Submenu : AcaoMenu::Padrao) << e.objeto.toStdString();
    }
    EXPECT_EQ(numeradas, 37);
    EXPECT_EQ(ordem.join(QLatin1Char(' ')),
              QStringLiteral("3.1 3.1.1 3.1.2 3.1.3 mnu31 3.2 1.3.1.1 3.2.2 3.2.3 3.2.4 3.2.5 3.2.6 3.2.7 mnu2 "
                             "3.3 3.3.1 3.3.2 3.3.3 3.3.3.1 3.3.3.2 3.3.3.3 3.3.3.4 3.3.3.5 3.3.3.6 3.3.3.7 3.3.3.8 mnu333 "
                             "3.3.4 3.3.4.1 3.3.4.2 3.3.4.3 3.3.4.4 3.3.4.5 3.3.4.6 3.3.4.7 mnu334 "
                             "3.3.5 3.3.5.1 3.3.5.2 3.3.5.3 3.3.5.4 mnu335 mnu3"));
    auto titulo = [&](const char* objeto) {
        for (const EntradaMenu& e : t)
            if (e.objeto == QLatin1String(objeto))
                return e.titulo;
        return QString();
    };
    EXPECT_EQ(titulo("mnuMovMPSSeq"), QStringLiteral("1.3.1.1-. Seqüência de Produto no Sbct."));
    EXPECT_EQ(titulo("mnuMovSFCTurnos"), QStringLiteral("3.2.2-. Manutenção de Turnos "));
    EXPECT_EQ(titulo("mnuMovSFCOpfA"), QStringLiteral("3.2.6-. Altera Data") + QLatin1Char('\\') +
                                           QStringLiteral("hora das operações da FO"));
    EXPECT_EQ(titulo("mnuConSFCRop"), QStringLiteral("3.3.4.7-. Resumo de Ordens de Produção"));
    // The separators sit inside the submenu they close.
    for (const EntradaMenu& e : t) {
        if (e.acao == AcaoMenu::Separador) {
            EXPECT_EQ(e.nivel, e.objeto.size() == 6 ? 3 : 2) << e.objeto.toStdString();
        }
    }
}

TEST(JanelaQorSfc, PassePermissoesPelosPaisComOEmprestadoSob131ESeparadoresSempreVisiveis)
{
    QSet<QString> todas = kSeparadores;
    for (const EntradaMenu& e : MenuQorSfc())
        if (!e.funcao.isEmpty())
            todas.insert(e.numero);
    struct Caso {
        const char* nome;
        std::initializer_list<const char*> funcoes;
        QSet<QString> numeradasVisiveis;
    };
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
        if (k.numeradasVisiveis.contains(QStringLiteral("1.3.1.1"))) {
            EXPECT_TRUE(j.entrada(QStringLiteral("mnuMovMPSSeq"))->isEnabled()) << k.nome;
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
    EXPECT_EQ(j.windowTitle(), QStringLiteral("QorP - Programação_de_Produção 2.4 Rev.4"));
    j.ativa();
    EXPECT_EQ(j.windowTitle(), QStringLiteral("QorP - Programação_de_Produção - Versão 2.4 Rev.4 - Empresa Teste"));
    EXPECT_FALSE(j.entrada(QStringLiteral("mnuVolta"))->isEnabled());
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
    t.ctx().gAmbTelas = QStringLiteral("S");
    const DefinicaoPrograma d =
        ComFormsSimples(DefinicaoQorSfc(), {"frmMovMPSSeq", "frmMovSFCPoa", "frmConSFCOpr"}, true);
    JanelaPrincipal j(t.ctx(), d);
    j.resize(1000, 700);
    j.show();
    ProcessaEventos();
    j.ativa();
    struct Caso { const char* objeto; const char* form; const char* ajuda; };
    for (const Caso& k : {Caso{"mnuMovMPSSeq", "frmMovMPSSeq", "1311"}, Caso{"mnuMovSFCPoa", "frmMovSFCPoa", "3343"},
                          Caso{"mnuConSFCOpr", "frmConSFCOpr", "3344"}}) {
        j.clica(QString::fromLatin1(k.objeto));
        FormBase* f = j.form(QString::fromLatin1(k.form));
        ASSERT_NE(f, nullptr) << k.form;
        EXPECT_EQ(f->codigoAjuda(), QString::fromLatin1(k.ajuda));
        EXPECT_TRUE(j.entrada(QString::fromLatin1(k.objeto))->isChecked()) << k.objeto;
    }
    // A second click shows the open form again: one instance, still ticked.
    FormBase* seq = j.form(QStringLiteral("frmMovMPSSeq"));
    j.clica(QStringLiteral("mnuMovMPSSeq"));
    EXPECT_EQ(j.form(QStringLiteral("frmMovMPSSeq")), seq);
    EXPECT_EQ(j.formAtivo(), seq);
    EXPECT_EQ(j.area()->subWindowList().size(), 3);
    EXPECT_TRUE(j.entrada(QStringLiteral("mnuMovMPSSeq"))->isChecked());
    seq->fecha();
    ProcessaEventos();
    EXPECT_FALSE(j.entrada(QStringLiteral("mnuMovMPSSeq"))->isChecked());
    EXPECT_TRUE(msgs.caixas().isEmpty());
}

TEST(JanelaQorSfc, SobreRegistraAs37FuncoesPeloNumeroDeAjuda)
{
    BancoTeste t;
    MensagensGravadas msgs;
    PreparaUsuario(t, InfoQorSfc(), {});
    JanelaPrincipal j(t.ctx(), DefinicaoQorSfc());
    ASSERT_TRUE(RegistraFuncoesMenu(t.ctx(), j.tabela(), t.ctx().programa.nomeProduto));
    EXPECT_EQ(t.conta(QStringLiteral("QORPMENUSEL")), 37);
    EXPECT_EQ(t.valor(QStringLiteral("SELECT NOME FROM QORPMENUSEL WHERE FUNCAO = '1311'")).toString().trimmed(),
              QStringLiteral("mnuMovMPSSeq"));
    EXPECT_EQ(t.conta(QStringLiteral("QORPMENUSEL"), QStringLiteral("FUNCAO = '131'")), 0);
    EXPECT_EQ(t.valor(QStringLiteral("SELECT DESCRICAO FROM QORPMENUSEL WHERE FUNCAO = '322'")).toString().trimmed(),
              QStringLiteral("3.2.2-. Manutenção de Turnos"));
}
