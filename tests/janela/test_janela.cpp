// The main window of the master-schedule program over a test database: permission pass,
// menu clicks, connection registry, about box registration, screen parameters, help,
// calculator and the return line to the launcher.

#include "support/Fixture.h"
#include "common/formas/MenuComum.h"

#include "common/quadro/FormBase.h"
#include "common/quadro/JanelaPrincipal.h"
#include "common/base/LinhaRetorno.h"
#include "common/sessao/ModConexao.h"
#include "common/sessao/ModHelp.h"
#include "common/sessao/ModIP.h"
#include "common/base/Sql.h"
#include "common/formas/frmSobre.h"
#include "common/formas/frmTabAmb.h"
#include "platform/Processos.h"
#include "programs/qormps/MenuQorMps.h"
#include "support/ProgramaTeste.h"
#include "common/sessao/Programa.h"
#include "platform/Mensagens.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::teste;

namespace {

// Records the external program starts instead of making them.
class ProcessosGravados {
public:
    // The result is what the code under test is told about each start: true for a program that
    // started, false for a failed one. The interceptor holds this object's address, so a recorder
    // must stay where it was created.
    explicit ProcessosGravados(bool resultado = true)
    {
        anterior_ = plat::defineInterceptador([this, resultado](const plat::PedidoProcesso& p) {
            pedidos << p;
            return resultado;
        });
    }
    // Puts back whatever was installed before, so nested recorders have to end in the reverse
    // order of their creation, as local variables do.
    ~ProcessosGravados() { plat::defineInterceptador(anterior_); }
    QList<plat::PedidoProcesso> pedidos;

private:
    plat::Interceptador anterior_;
};

// The test user with the system parameters, loaded as the start-up does.
void PreparaUsuario(BancoTeste& t, std::initializer_list<const char*> funcoes, const char* empresa = "01")
{
    // With an empty list the user gets no permission rows, which the program takes as leave to see
    // every entry.
    PreparaUsuarioComFuncoes(t, funcoes, empresa);
}

// Builds the real menu with the common forms, plus plain forms for the names given. An entry whose
// form is not registered stays disabled, so a test chooses here which entries it can open.
DefinicaoPrograma Definicao(std::initializer_list<const char*> formsProntos = {})
{
    DefinicaoPrograma d;
    d.menu = MenuQorMps();
    RegistraFormsComuns(d.forms);
    return ComFormsSimples(std::move(d), formsProntos, true);
}

// The numbers of the entries that have a function code, as a set, because the visible entries are
// compared with it without regard to order.
QSet<QString> TodasNumeradas()
{
    QSet<QString> r;
    for (const EntradaMenu& e : MenuQorMps())
        if (!e.funcao.isEmpty())
            r.insert(e.numero);
    return r;
}

} // namespace

TEST(MenuQorMps, TabelaNumeradaTemCodigosDeFuncaoDosNumerosECadaFilhoSobSeuPai)
{
    const TabelaMenu t = MenuQorMps();
    int numeradas = 0;
    // Holds the number of each ancestor of the current entry, with the direct parent last.
    QStringList pilha;
    for (const EntradaMenu& e : t) {
        while (pilha.size() >= e.nivel)
            pilha.removeLast();
        if (!e.numero.isEmpty()) {
            ++numeradas;
            EXPECT_EQ(e.funcao, CodigoFuncao(e.numero)) << e.objeto.toStdString();
            EXPECT_TRUE(e.titulo.startsWith(e.numero + u"-. "_s)) << e.titulo.toStdString();
            // Ties depth to number: "1.3" has one dot and stands at level 1.
            EXPECT_EQ(e.numero.count(QLatin1Char('.')), e.nivel) << e.numero.toStdString();
            // A parent without a number is in the stack as an empty text, and its children have no
            // prefix to be compared with.
            if (!pilha.isEmpty() && !pilha.last().isEmpty()) {
                // The dot is part of the prefix, otherwise "1.31" would pass for a child of "1.3".
                EXPECT_TRUE(e.numero.startsWith(pilha.last() + QLatin1Char('.'))) << e.numero.toStdString();
            }
        }
        // Entries without a number are stacked too, so that the size of the stack keeps matching
        // the level.
        pilha.append(e.numero);
    }
    // The registration tests of the about box expect this same number of rows; a new numbered
    // entry changes them as well.
    EXPECT_EQ(numeradas, 51);
}

TEST(JanelaPrincipal, PassePermissoesMostraSoOQueOUsuarioPodeComOsPais)
{
    const QSet<QString> todas = TodasNumeradas();
    struct Caso {
        const char* nome;
        std::initializer_list<const char*> funcoes;
        const char* empresa;
        QSet<QString> visiveis;
    };
    // An entry shows only if its whole chain of parents is granted. With 13 and 1321 but no 132,
    // the chain breaks at 1.3.2 and just 1.3 is left; with 132 and 1321 but no 13, that branch is
    // gone and 1.2 remains. Rows of company 02 count as no rows for a user of company 01.
    const Caso casos[] = {
        {"sem permissões vê tudo", {}, "01", todas},
        {"permissões de outra empresa não contam", {"11"}, "02", todas},
        {"pai e filho", {"13", "132", "1321"}, "01", {"1.3", "1.3.2", "1.3.2.1"}},
        {"filho sem o pai fica oculto", {"13", "1321"}, "01", {"1.3"}},
        {"filho sem o avô fica oculto", {"132", "1321", "12"}, "01", {"1.2"}},
    };
    for (const Caso& k : casos) {
        BancoTeste t;
        MensagensGravadas msgs;
        PreparaUsuario(t, k.funcoes, k.empresa);
        JanelaPrincipal j(t.ctx(), Definicao({"frmMovMPSCad"}));
        // Runs the permission pass directly, without the window having to be shown.
        j.ativa();
        EXPECT_EQ(NumeradasVisiveis(j), k.visiveis) << k.nome;
        // These entries carry no function code, so the user's permissions must not touch them.
        for (const char* sempre : {"mnuEml", "mnuJan", "mnuAjuda", "mnuCalculadora", "mnuSai"}) {
            EXPECT_TRUE(j.entrada(QString::fromLatin1(sempre))->isVisible()) << k.nome << " " << sempre;
            EXPECT_TRUE(j.entrada(QString::fromLatin1(sempre))->isEnabled()) << k.nome << " " << sempre;
        }
        // A visible entry with its form is enabled; one whose form is not built yet is not.
        if (k.visiveis.contains(u"1.3.2.1"_s)) {
            EXPECT_TRUE(j.entrada(u"mnuMovMPSCad"_s)->isEnabled()) << k.nome;
        }
        // Just cases that show this entry can check it: it needs to be visible and yet disabled,
        // since Definicao() was given no form for it.
        if (k.visiveis.contains(u"1.3.2.2"_s)) {
            EXPECT_FALSE(j.entrada(u"mnuMovMPSCdc"_s)->isEnabled()) << k.nome;
        }
        EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join(QLatin1Char('|')).toStdString();
    }
}

TEST(JanelaPrincipal, VoltarSoComOLancadorETituloDaJanela)
{
    BancoTeste t;
    MensagensGravadas msgs;
    PreparaUsuario(t, {});
    {
        JanelaPrincipal j(t.ctx(), Definicao());
        // The constructor sets a short title; the activation replaces it with the one that has the
        // version word and the company name.
        EXPECT_EQ(j.windowTitle(), u"QorP - Plano_Mestre 2.4 Rev. 4"_s) << "loaded, not activated";
        j.ativa();
        EXPECT_FALSE(j.entrada(u"mnuVolta"_s)->isEnabled());
        EXPECT_EQ(j.windowTitle(), u"QorP - Plano_Mestre - Versão 2.4 Rev. 4 - Empresa Teste"_s);
    }
    // A password in the context marks a start by the launcher. It is what enables "Voltar" and
    // makes the constructor activate the window.
    t.ctx().gSenha = u"SENHA   "_s;
    {
        JanelaPrincipal j(t.ctx(), Definicao());
        // Started by the launcher: activated at load.
        EXPECT_TRUE(j.entrada(u"mnuVolta"_s)->isEnabled());
        // The connection row is there although ativa() was not called, which shows that the
        // constructor did the activation.
        EXPECT_EQ(t.conta(u"InfoConex"_s), 1);
    }
}

TEST(JanelaPrincipal, EntradaPadraoMarcaAbreUmaVezEDesmarcaAoFechar)
{
    BancoTeste t;
    MensagensGravadas msgs;
    PreparaUsuario(t, {});
    // The form of mnuMovMPSCdf is left out on purpose for the last step of this test.
    JanelaPrincipal j(t.ctx(), Definicao({"frmMovMPSCad", "frmMovMPSCdc", "frmMovMPSOcupacao"}));
    j.resize(1000, 700);
    j.show();
    ProcessaEventos();
    QAction* cad = j.entrada(u"mnuMovMPSCad"_s);
    ASSERT_TRUE(cad->isEnabled());
    EXPECT_FALSE(cad->isChecked());

    cad->trigger();
    FormBase* f = j.form(u"frmMovMPSCad"_s);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(cad->isChecked());
    EXPECT_EQ(j.area()->subWindowList().size(), 1);
    EXPECT_EQ(j.formAtivo(), f);
    // The form gets its help code from the entry that opened it, which is what F1 uses to find the
    // document.
    EXPECT_EQ(f->codigoAjuda(), u"1321"_s);
    EXPECT_EQ(j.entradaDoForm(u"frmMovMPSCad"_s), cad);

    // A second click keeps one form, brings it to the front and keeps the tick.
    j.clica(u"mnuMovMPSCdc"_s);
    EXPECT_EQ(j.formAtivo(), j.form(u"frmMovMPSCdc"_s));
    // A trigger flips the tick of a checkable action, so with the form already open the tick has
    // to be put back. The window count of 2 shows that no second copy was made.
    cad->trigger();
    EXPECT_TRUE(cad->isChecked());
    EXPECT_EQ(j.area()->subWindowList().size(), 2);
    EXPECT_EQ(j.formAtivo(), f);
    EXPECT_EQ(t.ctx().gFormAtual, u"frmMovMPSCad"_s);

    // A drill-down disables the ticked entry; the entry stays ticked.
    cad->setEnabled(false);
    EXPECT_TRUE(cad->isChecked());
    cad->setEnabled(true);

    f->fecha();
    // The events run first so that the closing is complete before the tick and the form are looked
    // up.
    ProcessaEventos();
    EXPECT_FALSE(cad->isChecked());
    EXPECT_EQ(j.form(u"frmMovMPSCad"_s), nullptr);
    EXPECT_EQ(j.area()->subWindowList().size(), 1);

    // The frame's own close button closes the form the same way.
    j.form(u"frmMovMPSCdc"_s)->parentWidget()->close();
    ProcessaEventos();
    EXPECT_FALSE(j.entrada(u"mnuMovMPSCdc"_s)->isChecked());
    EXPECT_TRUE(j.area()->subWindowList().isEmpty());

    // An entry on the menu bar opens its form without a tick.
    QAction* ocu = j.entrada(u"mnuMovMPSOcu"_s);
    ocu->trigger();
    EXPECT_NE(j.form(u"frmMovMPSOcupacao"_s), nullptr);
    EXPECT_FALSE(ocu->isChecked());

    // An entry whose form is not built does nothing.
    j.clica(u"mnuMovMPSCdf"_s);
    EXPECT_FALSE(j.entrada(u"mnuMovMPSCdf"_s)->isChecked());
    // The one window left is the form opened from the menu bar above.
    EXPECT_EQ(j.area()->subWindowList().size(), 1);
    EXPECT_TRUE(msgs.caixas().isEmpty());
}

TEST(JanelaPrincipal, JanelasFilhasComOIconeDoProprioPrograma)
{
    BancoTeste t;
    MensagensGravadas msgs;
    PreparaUsuario(t, {});
    // The application's icon is another program's: the window and its forms keep their own.
    ProgramaInfo outro = t.ctx().programa;
    // Just the application code is changed in this copy, and that is enough to get a different
    // icon.
    outro.codigoAplicacao = u"QORTAB"_s;
    QApplication::setWindowIcon(IconePrograma(outro));
    // Set before the window is built, so that the window and the definition start with this
    // program's code.
    t.ctx().programa.codigoAplicacao = u"QORCRP"_s;
    JanelaPrincipal j(t.ctx(), Definicao({"frmMovMPSCad"}));
    j.show();
    ProcessaEventos();
    j.clica(u"mnuMovMPSCad"_s);
    FormBase* f = j.form(u"frmMovMPSCad"_s);
    ASSERT_NE(f, nullptr);
    // QIcon has no comparison of its own, so the icons are drawn at the same size and the images
    // compared.
    const auto imagem = [](const QIcon& i) { return i.pixmap(32, 32).toImage(); };
    const QImage proprio = imagem(IconePrograma(t.ctx().programa));
    // Makes sure that the two programs' icons really differ; if they were equal the checks that
    // follow would prove nothing.
    EXPECT_NE(proprio, imagem(QApplication::windowIcon()));
    EXPECT_EQ(imagem(j.windowIcon()), proprio);
    EXPECT_EQ(imagem(f->parentWidget()->windowIcon()), proprio) << "the child window's frame";
    EXPECT_EQ(imagem(f->windowIcon()), proprio);
    // The application icon is shared by the tests of the process, so it is cleared again.
    QApplication::setWindowIcon(QIcon());
}

TEST(JanelaPrincipal, SemOrganizacaoAutomaticaATelaNovaVaiAoCantoEAsOutrasFicam)
{
    BancoTeste t;
    MensagensGravadas msgs;
    PreparaUsuario(t, {});
    t.ctx().gAmbTelas = u"N"_s;
    JanelaPrincipal j(t.ctx(), Definicao({"frmMovMPSCad", "frmMovMPSCdc"}));
    j.resize(1000, 700);
    j.show();
    ProcessaEventos();
    j.clica(u"mnuMovMPSCad"_s);
    QWidget* primeira = j.form(u"frmMovMPSCad"_s)->parentWidget();
    // A position away from the corner, so that a rearrangement or a reset of the first form would
    // be noticed.
    primeira->move(120, 80);
    j.clica(u"mnuMovMPSCdc"_s);
    EXPECT_EQ(j.form(u"frmMovMPSCdc"_s)->parentWidget()->pos(), QPoint(0, 0));
    EXPECT_EQ(primeira->pos(), QPoint(120, 80));
}

TEST(JanelaPrincipal, RegistroDaConexaoNaAtivacaoESaiNoFim)
{
    struct Caso { const char* nome; std::function<void(JanelaPrincipal&)> fim; };
    // "Voltar" starts the launcher, and the recorder catches that start in place of a real one.
    ProcessosGravados processos;
    const Caso casos[] = {
        {"Sair", [](JanelaPrincipal& j) { j.clica(u"mnuSai"_s); }},
        {"botão de fechar", [](JanelaPrincipal& j) { j.close(); }},
        {"Voltar", [](JanelaPrincipal& j) { j.clica(u"mnuVolta"_s); }},
    };
    for (const Caso& k : casos) {
        BancoTeste t;
        MensagensGravadas msgs;
        PreparaUsuario(t, {});
        // Needed by the "Voltar" case, whose entry is disabled without a password. It also makes
        // the constructor activate the window, so with the two calls below there are three
        // activations and still one row.
        t.ctx().gSenha = u"SENHA   "_s;
        // A connection of its own, because the window may close the context's database as it ends,
        // and the rows have to be counted after that.
        auto outra = plat::BancoDados::abre(t.stringConexao());
        auto linhas = [&] {
            return outra->consulta(u"SELECT COUNT(*) FROM InfoConex WHERE CodigoMatricula = 'TESTE' "
                                                  "AND Aplicacao = 'QORMPS'"_s).campo(0).toInt();
        };
        // Another program of the same user keeps its row.
        t.insere(u"InfoConex"_s, {{u"CodigoMatricula"_s, Pad(u"TESTE"_s, 15)},
                                               {u"Aplicacao"_s, Pad(u"QORSFC"_s, 15)}});
        JanelaPrincipal j(t.ctx(), Definicao());
        j.ativa();
        j.ativa();
        EXPECT_EQ(linhas(), 1) << k.nome;
        {
            auto rs = outra->consulta(u"SELECT Conexao, DataAtual FROM InfoConex WHERE Aplicacao = 'QORMPS'"_s);
            // The address is stored padded to 15 characters and compared with its blanks.
            EXPECT_EQ(rs.texto(0), Pad(IpEstacao(), 15)) << k.nome;
            const QDateTime quando = rs.campo(1).toDateTime();
            EXPECT_TRUE(quando.isValid()) << k.nome;
            // The time is stored to the minute. That alone can put it 59 seconds behind the clock,
            // and the limit of 120 below leaves room for a slow run.
            EXPECT_EQ(quando.time().second(), 0) << k.nome;
            EXPECT_LE(qAbs(quando.secsTo(QDateTime::currentDateTime())), 120) << k.nome;
        }
        k.fim(j);
        EXPECT_EQ(linhas(), 0) << k.nome;
        // The row that remains is the one inserted for QORSFC: the exit removes rows by user and
        // program, not by user alone.
        EXPECT_EQ(outra->consulta(u"SELECT COUNT(*) FROM InfoConex"_s).campo(0).toInt(), 1) << k.nome;
        EXPECT_TRUE(msgs.caixas().isEmpty()) << k.nome << msgs.textos().join(QLatin1Char('|')).toStdString();
    }
}

TEST(JanelaPrincipal, VoltarFechaOBancoEEntregaALinhaAoLancadorPelaEntradaPadrao)
{
    BancoTeste t;
    MensagensGravadas msgs;
    PreparaUsuario(t, {});
    Contexto& c = t.ctx();
    c.gSenha = u"SENHA   "_s;
    // Padded with blanks as the context holds it; the line builder is given the same context when
    // the expected text is made below.
    c.gArquivoConexao = u"PLANTA.INI          "_s;
    ProcessosGravados processos;
    JanelaPrincipal j(c, Definicao());
    j.show();
    ProcessaEventos();
    j.clica(u"mnuVolta"_s);
    // The database is closed before control goes back, so the launcher does not meet a connection
    // still held by this program.
    EXPECT_EQ(c.gBancoDados, nullptr);
    EXPECT_FALSE(j.isVisible());
    ASSERT_EQ(processos.pedidos.size(), 1);
    const plat::PedidoProcesso& p = processos.pedidos[0];
    // The launcher is looked for in the program's own folder and not along the search path.
    EXPECT_EQ(p.programa, QDir(c.pastaPrograma).filePath(u"qorp"_s));
    EXPECT_EQ(p.argumentos, QStringList{u"--linha-stdin"_s});
    EXPECT_TRUE(p.comEntrada);
    // The newline ends the line for the reader on the other side and is not part of what
    // MontaLinhaRetorno() builds.
    EXPECT_EQ(QString::fromUtf8(p.entrada), MontaLinhaRetorno(c) + QLatin1Char('\n'));
    // Nothing of the line on the command line, where other users could read it.
    EXPECT_FALSE(p.argumentos.join(QLatin1Char(' ')).contains(u"SENHA"_s));
    EXPECT_TRUE(msgs.caixas().isEmpty());
}

TEST(JanelaPrincipal, VoltarSemOLancadorInstaladoAvisaETerminaMesmoAssim)
{
    BancoTeste t;
    MensagensGravadas msgs;
    PreparaUsuario(t, {});
    t.ctx().gSenha = u"SENHA   "_s;
    JanelaPrincipal j(t.ctx(), Definicao());
    j.show();
    ProcessaEventos();
    // No interceptor: the real start finds no "qorp" in the test folder.
    j.voltar();
    // A failed start must not keep the user in the program: the warning is shown and the window
    // closes as in a good return.
    EXPECT_FALSE(j.isVisible());
    ASSERT_EQ(msgs.caixas().size(), 1);
    EXPECT_TRUE(msgs.contem(u"Função não está instalada corretamente, verifique e corrija antes de tentar novamente"_s));
    EXPECT_TRUE(msgs.contem(u"Error #  53"_s));
}

TEST(LinhaRetorno, CamposNasColunasCertas)
{
    struct Caso {
        const char* nome;
        QString conexao;
        QString sep;
        QString empresa;
        int tamanho;
        QString sepNaLinha;
    };
    const QString curta = u"DRIVER=SQLite3;Database=/d/p.db;"_s;
    const QString longa = u"DRIVER=SQLite3;Database=/srv/qor/dados/planta-principal.db;JournalMode=WAL;Timeout=5000;"_s;
    // Guards the "longa" case, which would test nothing if its text fitted in the 60 columns.
    ASSERT_GT(longa.size(), 60);
    // The connection string is padded to 60 columns but not cut, and 56 fixed columns follow: 60 +
    // 56 = 116. The long string has 88 characters, so its line has 144. A separator of two
    // characters keeps the first, an empty one becomes a blank, and company "1" is written as
    // "01".
    const Caso casos[] = {
        {"curta", curta, u","_s, u"01"_s, 116, u","_s},
        {"separador de dois caracteres", curta, u".,"_s, u"01"_s, 116, u"."_s},
        {"separador vazio", curta, QString(), u"1"_s, 116, u" "_s},
        {"exatamente 60", QString(60, QLatin1Char('x')), u"."_s, u"01"_s, 116, u"."_s},
        {"longa inteira", longa, u"."_s, u"01"_s, 116 + int(longa.size()) - 60, u"."_s},
    };
    for (const Caso& k : casos) {
        Contexto c;
        c.gStringConexao = k.conexao;
        // Longer than its 15 columns; the line keeps the start, "PLANTA-PRINCIPA".
        c.gArquivoConexao = u"PLANTA-PRINCIPAL-2024.INI"_s;
        c.gEmpresa = k.empresa;
        c.gMatricula = Pad(u"JOAO"_s, 15);
        c.gTipoBanco = u"SQLITE"_s;
        c.gSepDecimal = k.sep;
        // The blank in the middle belongs to the password and has to survive, while the end is
        // padded to eight.
        c.gSenha = u"AB CD"_s;
        const QString l = MontaLinhaRetorno(c);
        ASSERT_EQ(l.size(), k.tamanho) << k.nome;
        // The fixed fields are the last 56 columns; before them the whole connection string.
        const QString fixos = l.right(kLarguraCamposFixosRetorno);
        EXPECT_EQ(l.left(l.size() - kLarguraCamposFixosRetorno).trimmed(), k.conexao.trimmed()) << k.nome;
        // The columns add up to the fixed width: 15 for the file, 2 for the company, 15 for the
        // user, 15 for the database type, 1 for the separator and 8 for the password, 56 in all.
        EXPECT_EQ(fixos.mid(0, 15), u"PLANTA-PRINCIPA"_s) << k.nome;
        EXPECT_EQ(fixos.mid(15, 2), u"01"_s) << k.nome;
        EXPECT_EQ(fixos.mid(17, 15), Pad(u"JOAO"_s, 15)) << k.nome;
        EXPECT_EQ(fixos.mid(32, 15), Pad(u"SQLITE"_s, 15)) << k.nome;
        EXPECT_EQ(fixos.mid(47, 1), k.sepNaLinha) << k.nome;
        EXPECT_EQ(fixos.mid(48, 8), u"AB CD   "_s) << k.nome;
        // The launcher reads it back as it was.
        const LinhaRetorno lida = LeLinhaRetorno(l);
        // A short string comes back without the blanks that filled it up to 60, and the password
        // keeps its own.
        EXPECT_EQ(lida.stringConexao, k.conexao) << k.nome;
        EXPECT_EQ(lida.empresa, u"01"_s) << k.nome;
        EXPECT_EQ(lida.senha, u"AB CD   "_s) << k.nome;
        // Holds just for lines of the standard length, where the password starts at 60 + 48 = 108,
        // counted from zero. In a longer line it moves to the right.
        if (k.tamanho == kLarguraLinhaRetorno) {
            EXPECT_EQ(l.mid(108, 8), u"AB CD   "_s) << "password from column 109: " << k.nome;
        }
    }
}

TEST(Sobre, RegistroDasFuncoesEIdempotenteERestauraDescricoes)
{
    BancoTeste t;
    MensagensGravadas msgs;
    PreparaUsuario(t, {});
    // A row of another program and an edited description of ours.
    t.insere(u"QORPMENUSEL"_s, {{u"FUNCAO"_s, Pad(u"911"_s, 8)},
                                             {u"DESCRICAO"_s, u"outra"_s}});
    // This row has one of the menu's own codes, so the registration has to update it and not add a
    // second one.
    t.insere(u"QORPMENUSEL"_s, {{u"FUNCAO"_s, Pad(u"1321"_s, 8)},
                                             {u"DESCRICAO"_s, u"editada"_s}});
    JanelaPrincipal j(t.ctx(), Definicao());
    // Built without being shown: the title and the fields are ready after the constructor, and
    // click() works on a hidden button.
    frmSobre s(t.ctx(), j.tabela(), &j);
    // The text before the dash is gTituloConsulta, still empty here, so the title begins with the
    // blank and the dash.
    EXPECT_TRUE(s.windowTitle().startsWith(u" - TESTE (Empresa Teste) - "_s)) << s.windowTitle().toStdString();
    EXPECT_TRUE(s.txtDescricao->text().isEmpty());
    EXPECT_TRUE(s.txtPrograma->text().isEmpty());
    EXPECT_EQ(s.lblVersao->text(), u"Versão 2.4 Rev. 4"_s);
    // The second round must find the rows of the first and leave the counts alone. There are 51
    // numbered entries, plus the row of function 911, which keeps its own module, and that makes
    // 52.
    for (int vez = 0; vez < 2; ++vez) {
        s.cmdCarga->click();
        EXPECT_EQ(t.conta(u"QORPMENUSEL"_s), 52) << vez;
        EXPECT_EQ(t.conta(u"QORPMENUSEL"_s, u"MODULO = 'QorP - Plano_Mestre'"_s), 51) << vez;
    }
    EXPECT_EQ(t.valor(u"SELECT DESCRICAO FROM QORPMENUSEL WHERE FUNCAO = '1321'"_s).toString().trimmed(),
              u"1.3.2.1-. Cadastro de Novas Entregas"_s);
    // NOME holds the object name of the menu entry, not its caption.
    EXPECT_EQ(t.valor(u"SELECT NOME FROM QORPMENUSEL WHERE FUNCAO = '13'"_s).toString().trimmed(),
              u"mnuMPSMov"_s);
    // Compared without trimming, to show that the description is stored padded to 80 characters.
    EXPECT_EQ(t.valor(u"SELECT DESCRICAO FROM QORPMENUSEL WHERE FUNCAO = '136'"_s).toString(),
              Pad(u"1.3.6-. Analise de Demanda do Plano Mestre"_s, 80));
    EXPECT_TRUE(msgs.caixas().isEmpty());
}

TEST(Sobre, MostraATelaAtivadaPorUltimo)
{
    BancoTeste t;
    MensagensGravadas msgs;
    PreparaUsuario(t, {});
    t.ctx().gTituloConsulta = u"Sobre Qor/P"_s;
    t.ctx().gFormAtual = u"frmMovMPSCad"_s;
    t.ctx().gTituloFormAtual = u"Cadastro - TESTE"_s;
    JanelaPrincipal j(t.ctx(), Definicao());
    // The box copies the last activated screen from the context as it is built, so the context is
    // filled in before this line.
    frmSobre s(t.ctx(), j.tabela(), &j);
    EXPECT_EQ(s.txtPrograma->text(), u"frmMovMPSCad"_s);
    EXPECT_EQ(s.txtDescricao->text(), u"Cadastro - TESTE"_s);
    EXPECT_TRUE(s.windowTitle().startsWith(u"Sobre Qor/P - TESTE ("_s));
}

TEST(ParametrosTelas, PrimeiraVezCriaAsLinhasEAlterarGravaNoBancoENoContexto)
{
    BancoTeste t;
    MensagensGravadas msgs;
    PreparaUsuario(t, {});
    JanelaPrincipal j(t.ctx(), Definicao());
    j.show();
    ProcessaEventos();
    QAction* entrada = j.entrada(u"mnuTabAmb"_s);
    ASSERT_TRUE(entrada->isEnabled());
    entrada->trigger();
    auto* f = qobject_cast<frmTabAmb*>(j.form(u"frmTabAmb"_s));
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(entrada->isChecked());
    EXPECT_TRUE(f->windowTitle().startsWith(u"Parâmetros para Telas - TESTE (Empresa Teste) - "_s));
    // A user without rows gets both switches on, and opening the screen writes those defaults, as
    // the two counts below show.
    EXPECT_TRUE(f->chkAmbTelas->isChecked());
    EXPECT_TRUE(f->chkResAju->isChecked());
    EXPECT_EQ(t.conta(u"PARAMPAMB"_s, u"USUARIO = 'TESTE' AND AMBTELAS = 'S'"_s), 1);
    EXPECT_EQ(t.conta(u"PARAMPAMBMR"_s,
                      u"USUARIO = 'TESTE' AND MODULO = 'QORMPS' AND RESAJUSTADA = 'S'"_s), 1);

    // "&Fim" leaves everything as it was.
    f->chkAmbTelas->setChecked(false);
    f->cmdFim->click();
    ProcessaEventos();
    EXPECT_FALSE(entrada->isChecked());
    EXPECT_EQ(t.ctx().gAmbTelas, u"S"_s);
    EXPECT_EQ(t.conta(u"PARAMPAMB"_s, u"AMBTELAS = 'S'"_s), 1);

    // The rescale switch of another program stays.
    t.insere(u"PARAMPAMBMR"_s, {{u"USUARIO"_s, Pad(u"TESTE"_s, 15)},
                                             {u"MODULO"_s, Pad(u"QORSFC"_s, 15)},
                                             {u"RESAJUSTADA"_s, u"S"_s}});
    j.clica(u"mnuTabAmb"_s);
    // The first form was closed, so the pointer is fetched again and the old one must not be used.
    f = qobject_cast<frmTabAmb*>(j.form(u"frmTabAmb"_s));
    ASSERT_NE(f, nullptr);
    f->chkAmbTelas->setChecked(false);
    f->chkResAju->setChecked(false);
    // Saves both switches to the tables and to the context, and closes the form as well.
    f->cmdAlterar->click();
    ProcessaEventos();
    EXPECT_EQ(j.form(u"frmTabAmb"_s), nullptr);
    EXPECT_FALSE(entrada->isChecked());
    EXPECT_EQ(t.ctx().gAmbTelas, u"N"_s);
    EXPECT_EQ(t.ctx().gResAjustada, u"N"_s);
    EXPECT_EQ(t.conta(u"PARAMPAMB"_s, u"AMBTELAS = 'N'"_s), 1);
    EXPECT_EQ(t.conta(u"PARAMPAMBMR"_s, u"MODULO = 'QORMPS' AND RESAJUSTADA = 'N'"_s), 1);
    // The rescale switch is kept by user and program, so the row of QORSFC is untouched. The
    // arrangement switch has one row per user, shared by the programs.
    EXPECT_EQ(t.conta(u"PARAMPAMBMR"_s, u"MODULO = 'QORSFC' AND RESAJUSTADA = 'S'"_s), 1);
    EXPECT_EQ(t.conta(u"PARAMPAMB"_s), 1);
    EXPECT_TRUE(msgs.caixas().isEmpty());
}

TEST(Ajuda, PrimeiraExtensaoExistenteNaPastaHelpSemLigarParaCaixa)
{
    BancoTeste t;
    const QDir pasta(t.pasta());
    EXPECT_TRUE(DocumentoAjuda(t.pasta(), u"1321"_s).isEmpty()) << "no HELP folder";
    pasta.mkpath(u"HELP"_s);
    // Opening for writing is enough to create the empty file, and the QFile closes it on leaving.
    // The assertion returns from this lambda alone, which is why it gives no value.
    auto cria = [&](const QString& nome) {
        QFile f(pasta.filePath(u"HELP/"_s + nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    EXPECT_TRUE(DocumentoAjuda(t.pasta(), u"1321"_s).isEmpty());
    struct Passo { QString novo; QString esperado; };
    // The files pile up, so each step shows that the new extension beats those already there: pdf
    // is chosen over CHM, TXT over pdf and doc over TXT. Adding them in the opposite order would
    // prove nothing after the first.
    for (const Passo& p : {Passo{u"1321.CHM"_s, u"1321.CHM"_s},
                           Passo{u"1321.pdf"_s, u"1321.pdf"_s},
                           Passo{u"1321.TXT"_s, u"1321.TXT"_s},
                           Passo{u"1321.doc"_s, u"1321.doc"_s}}) {
        cria(p.novo);
        // The code comes padded to eight characters, as the context keeps it, and is trimmed
        // before the name is built.
        EXPECT_EQ(QFileInfo(DocumentoAjuda(t.pasta(), u"1321    "_s)).fileName(), p.esperado);
    }
    EXPECT_TRUE(DocumentoAjuda(t.pasta(), u"   "_s).isEmpty());
    // A code that carries a path must find no document.
    EXPECT_TRUE(DocumentoAjuda(t.pasta(), u"../1321"_s).isEmpty());

    // "Ajuda" of the main window opens the program's document with the desktop's opener.
    MensagensGravadas msgs;
    ProcessosGravados processos;
    PreparaUsuario(t, {});
    JanelaPrincipal j(t.ctx(), Definicao());
    // Without a document the click is silent: no start is asked for and no box is shown.
    j.clica(u"mnuAjudaAjuda"_s);
    EXPECT_TRUE(processos.pedidos.isEmpty()) << "no document of the program yet";
    cria(u"QorMps.TXT"_s);
    j.clica(u"mnuAjudaAjuda"_s);
    ASSERT_EQ(processos.pedidos.size(), 1);
    EXPECT_EQ(processos.pedidos[0].tipo, plat::TipoPedido::Documento);
    EXPECT_EQ(QFileInfo(processos.pedidos[0].programa).fileName(), u"QorMps.TXT"_s);
    EXPECT_TRUE(msgs.caixas().isEmpty());
}

TEST(Calculadora, ProgramaDaConfiguracaoOuCaixaClaraQuandoNaoHa)
{
    BancoTeste t;
    MensagensGravadas msgs;
    PreparaUsuario(t, {});
    ProcessosGravados processos;
    JanelaPrincipal j(t.ctx(), Definicao());
    // Writes the file anew each time. The window exists before the first call and still picks up
    // the value, so the setting is read at the click and not at the start.
    auto configura = [&](const QString& valor) {
        QFile f(QDir(t.pasta()).filePath(u"qorp.cfg"_s));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[Instalacao]\nCalculadora=" + valor.toUtf8() + "\n");
    };
    configura(u"/bin/true"_s);
    j.clica(u"mnuCalculadora"_s);
    ASSERT_EQ(processos.pedidos.size(), 1);
    EXPECT_EQ(processos.pedidos[0].programa, u"/bin/true"_s);
    EXPECT_TRUE(processos.pedidos[0].argumentos.isEmpty());
    EXPECT_TRUE(msgs.caixas().isEmpty());

    configura(u"calculadora-que-nao-existe"_s);
    j.clica(u"mnuCalculadora"_s);
    // The count stays at 1 although the recorder would have answered true: a program that cannot
    // be found is refused before a start is requested.
    EXPECT_EQ(processos.pedidos.size(), 1);
    ASSERT_EQ(msgs.caixas().size(), 1);
    EXPECT_TRUE(msgs.contem(u"Erro na Instalação do Aplicativo"_s));
    EXPECT_TRUE(msgs.contem(u"Calculadora"_s));
}

TEST(ModIP, PrimeiroEnderecoQueNaoEOLoopback)
{
    // Puts the numbers into four raw bytes, in the order they are written in an address. Those
    // above 127 may turn negative as char, and the last check of this test makes sure they are
    // printed as 200 and 255.
    auto ip = [](int a, int b, int c, int d) {
        QByteArray r(4, '\0');
        r[0] = char(a);
        r[1] = char(b);
        r[2] = char(c);
        r[3] = char(d);
        return r;
    };
    struct Caso { QList<QByteArray> enderecos; QString esperado; };
    const Caso casos[] = {
        {{}, QString()},
        {{ip(127, 0, 0, 1)}, QString()},
        {{ip(10, 0, 0, 5), ip(127, 0, 0, 1), ip(192, 168, 1, 20)}, u"10.0.0.5"_s},
        {{ip(127, 0, 0, 1), ip(192, 168, 1, 200)}, u"192.168.1.200"_s},
    };
    for (const Caso& k : casos)
        EXPECT_EQ(IpEstacao(k.enderecos), k.esperado);
    EXPECT_EQ(IpTexto(ip(200, 1, 0, 255)), u"200.1.0.255"_s);
}

TEST(ModIP, SemEnderecoRegistraBrancos)
{
    BancoTeste t;
    MensagensGravadas msgs;
    // A station without an address is still registered, with the column filled with 15 blanks.
    RegistraConexao(t.ctx(), QString());
    EXPECT_EQ(t.valor(u"SELECT Conexao FROM InfoConex"_s).toString(), QString(15, QLatin1Char(' ')));
    // The same user and program again, so the row is updated and the count stays at 1.
    RegistraConexao(t.ctx(), u"10.1.2.3"_s);
    EXPECT_EQ(t.conta(u"InfoConex"_s), 1);
    EXPECT_EQ(t.valor(u"SELECT Conexao FROM InfoConex"_s).toString(), Pad(u"10.1.2.3"_s, 15));
    ASSERT_TRUE(ExcluiConexao(t.ctx()));
    EXPECT_EQ(t.conta(u"InfoConex"_s), 0);
}

TEST(Processos, ProgramaIniciadoLeALinhaPelaEntradaPadrao)
{
    QTemporaryDir dir;
    const QString saida = QDir(dir.path()).filePath(u"linha.txt"_s);
    const QString pronto = QDir(dir.path()).filePath(u"pronto"_s);
    // For "sh -c", the first argument after the script becomes $0 and the next $1. The paths are
    // passed that way, so they need no quoting inside the script.
    ASSERT_TRUE(plat::IniciaProgramaComEntrada(
        u"/bin/sh"_s, {u"-c"_s, u"cat > \"$0\"; touch \"$1\""_s, saida, pronto},
        QByteArray("linha de retorno com ç\n")));
    // The program runs on its own, so its end has to be waited for. The marker is created after
    // cat has finished, so once it exists the text is complete. The wait gives up after 200 turns
    // of 10 ms, about two seconds.
    for (int i = 0; i < 200 && !QFileInfo::exists(pronto); ++i)
        QTest::qWait(10);
    QFile f(saida);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("linha de retorno com ç\n"));
    // A program that does not exist is reported by the return value, with or without input to
    // send.
    EXPECT_FALSE(plat::IniciaProgramaComEntrada(QDir(dir.path()).filePath(u"nao-existe"_s), {}, "x\n"));
    EXPECT_FALSE(plat::IniciaPrograma(QDir(dir.path()).filePath(u"nao-existe"_s)));
}

TEST(Anexos, PastaDaOpcaoComBarrasDesdobradasOuVaziaComAviso)
{
    BancoTeste t;
    MensagensGravadas msgs;
    // The table has no row yet, and that is the case that warns.
    EXPECT_TRUE(DiretorioAnexo(t.ctx(), u"1"_s).isEmpty());
    ASSERT_EQ(msgs.caixas().size(), 1);
    EXPECT_EQ(msgs.caixas()[0].texto, u"Verifique os parâmetros de anexos de Email. Corrija e tente novamente."_s);

    // One column has blanks and the other a null; both count as not filled in.
    t.insere(u"PARAMPIMPEMAIL"_s, {{u"LOCALEMAIL"_s, u"  "_s},
                                                {u"LOCALANEXO"_s, QString()}});
    EXPECT_TRUE(DiretorioAnexo(t.ctx(), u"2"_s).isEmpty());
    EXPECT_EQ(msgs.caixas().size(), 1) << "both blank: no warning";

    // After the C++ escapes the first path is stored with each backslash doubled and a blank at
    // its end. It must come back with single backslashes and no blank, while the second has
    // nothing to change.
    t.bd().executa(u"UPDATE PARAMPIMPEMAIL SET LOCALEMAIL = '\\\\srv\\\\email ', LOCALANEXO = '/dados/anexos'"_s);
    // Option "1" reads LOCALEMAIL and option "2" reads LOCALANEXO.
    EXPECT_EQ(DiretorioAnexo(t.ctx(), u"1"_s), u"\\srv\\email"_s);
    EXPECT_EQ(DiretorioAnexo(t.ctx(), u"2"_s), u"/dados/anexos"_s);
    EXPECT_EQ(msgs.caixas().size(), 1);
}

TEST(JanelaPrincipal, FalhaNaAtivacaoMostraOContextoEOProgramaSegue)
{
    // The registry row refused (its table gone, its insert or its update refused), also at the
    // load: the standard error box with the activation's context, the window stays, every
    // numbered entry hidden. Once the fault is mended the next activation runs every step.
    struct Caso {
        const char* nome;
        bool comLinha; // the user's row is there already (the activation updates it)
        std::function<void(BancoTeste&)> falha, conserta;
    };
    const QString tabela = u"InfoConex"_s, gatilho = u"falha_conexao"_s;
    // Returns the action for the given event. The event is captured by copy because the parameter
    // is gone once this lambda returns, while the trigger and table names live as long as the
    // test.
    const auto recusa = [&](const char* evento) {
        return [&, evento](BancoTeste& t) { t.recusa(gatilho, tabela, QString::fromLatin1(evento)); };
    };
    const auto retira = [&](BancoTeste& t) { t.retiraRecusa(gatilho, tabela); };
    // Both names are copied into the returned action, which runs long after this call has ended.
    const auto renomeia = [](const char* de, const char* para) {
        return [=](BancoTeste& t) { t.bd().executa(u"ALTER TABLE %1 RENAME TO %2"_s.arg(de, para)); };
    };
    // The first two cases fail while the row is inserted. The third has the row in place
    // beforehand, so the activation takes the update path and fails there.
    const Caso casos[] = {
        {"tabela ausente", false, renomeia("InfoConex", "InfoConexFora"), renomeia("InfoConexFora", "InfoConex")},
        {"inclusão recusada", false, recusa("INSERT"), retira},
        {"alteração recusada", true, recusa("UPDATE"), retira},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        BancoTeste t;
        MensagensGravadas msgs;
        PreparaUsuario(t, {});
        // With a password the constructor activates the window, so the fault is met at load,
        // before anything is shown.
        t.ctx().gSenha = u"SENHA   "_s;
        if (k.comLinha)
            t.insere(u"InfoConex"_s, {{u"CodigoMatricula"_s, Pad(u"TESTE"_s, 15)},
                                                   {u"Aplicacao"_s, Pad(u"QORMPS"_s, 15)}});
        k.falha(t);
        JanelaPrincipal j(t.ctx(), Definicao());
        ASSERT_EQ(msgs.caixas().size(), 1) << msgs.textos().join(QLatin1Char('|')).toStdString();
        const QString texto = msgs.caixas()[0].texto;
        // The start and the end are checked and the middle is left open, because the error's
        // number and text differ between a missing table and a refused statement.
        EXPECT_TRUE(texto.startsWith(u"Error #  "_s)) << texto.toStdString();
        EXPECT_TRUE(texto.endsWith(u"  "_s + kMsgParametrosNaoCadastrados + u" \r"_s))
            << texto.toStdString();
        // Shown, the window is activated again: the same box, and it stays.
        j.show();
        ProcessaEventos();
        EXPECT_TRUE(j.isVisible());
        // Showing the window may activate it more than once, so the texts are compared and the
        // boxes are not counted.
        for (const QString& x : msgs.textos())
            EXPECT_EQ(x, texto);
        EXPECT_TRUE(NumeradasVisiveis(j).isEmpty());
        EXPECT_TRUE(j.entrada(u"mnuSai"_s)->isVisible());
        // Taken before the repair, so that the last check can tell whether the good activation
        // added a box.
        const qsizetype caixas = msgs.caixas().size();
        k.conserta(t);
        j.ativa();
        EXPECT_EQ(NumeradasVisiveis(j), TodasNumeradas());
        // One row in each case: inserted by the repaired activation in the first two, updated in
        // the third.
        EXPECT_EQ(t.conta(u"InfoConex"_s), 1);
        EXPECT_EQ(msgs.caixas().size(), caixas);
    }
}

TEST(Sobre, EnterRegistraAsFuncoesEEscFecha)
{
    BancoTeste t;
    MensagensGravadas msgs;
    PreparaUsuario(t, {});
    JanelaPrincipal j(t.ctx(), Definicao());
    j.show();
    ProcessaEventos();
    j.clica(u"mnuAjudaSobre"_s);
    // The box is a child of the main window, and clica() returned while it was open, so it can be
    // driven from here.
    auto* s = j.findChild<frmSobre*>();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isModal());
    // Becomes null when the box is destroyed, which a plain pointer could not show.
    QPointer<frmSobre> vivo(s);
    ProcessaEventos();
    EXPECT_EQ(s->focusWidget(), s->cmdCarga) << "the about box opens on the registration";
    QTest::keyClick(s->cmdCarga, Qt::Key_Return);
    // The table starts empty here, so the rows are just the 51 of the menu, without the extra one
    // of the earlier test.
    EXPECT_EQ(t.conta(u"QORPMENUSEL"_s), 51);
    EXPECT_EQ(s->focusWidget(), s->cmdok) << "after the registration, on OK";
    QTest::keyClick(s->cmdok, Qt::Key_Escape);
    // The events run before the pointer is checked, to let the closed box be deleted.
    ProcessaEventos();
    EXPECT_TRUE(vivo.isNull()) << "Esc closes the about box";
    EXPECT_TRUE(msgs.caixas().isEmpty());
}

TEST(JanelaPrincipal, LinhasNuncaMostradasESeparadoresDaTabela)
{
    using A = AcaoMenu;
    auto definicao = [] {
        DefinicaoPrograma d;
        EntradaMenu movimento{u"2.2"_s, 1, u"mnuCPRMov"_s, u"2.2-. &Movimento"_s, {}, u"22"_s, A::Submenu};
        // The flag hides the entry whatever the user may do; it is not the same as lacking a
        // permission.
        movimento.nuncaMostrada = true;
        EntradaMenu datas{u"2.2.1"_s, 2, u"mnuMovCPRDeve"_s, u"2.2.1-. Altera Datas dos Eventos"_s, {}, u"221"_s, A::Padrao};
        datas.nuncaMostrada = true;
        d.menu = {
            {u"2.1"_s, 1, u"mnuMovCPROcu"_s, u"2.1-. Analise Ocupação"_s, u"frmMovCPROcupacao"_s, u"21"_s, A::Barra},
            movimento,
            datas,
            Separador(u"mnu2"_s, 2),
            {u"2.3"_s, 1, u"mnuCPRCon"_s, u"2.3-. &Consultas"_s, {}, u"23"_s, A::Submenu},
            {u"2.3.3"_s, 2, u"mnuConCPREve"_s, u"2.3.3-. Eventos do MRP"_s, u"frmConCPREve"_s, u"233"_s, A::Padrao},
            Separador(u"mnu3"_s, 2),
        };
        d.menu += MenuComum();
        RegistraFormsComuns(d.forms);
        return d;
    };
    // The first user has no permission rows and so sees everything, while the second is granted 22
    // and 221 by name. Neither may bring the hidden entries back.
    for (auto funcoes : {std::initializer_list<const char*>{}, {"22", "221", "23"}}) {
        BancoTeste t;
        MensagensGravadas msgs;
        PreparaUsuario(t, funcoes);
        JanelaPrincipal j(t.ctx(), definicao());
        j.ativa();
        EXPECT_FALSE(j.entrada(u"mnuCPRMov"_s)->isVisible());
        EXPECT_FALSE(j.entrada(u"mnuMovCPRDeve"_s)->isVisible());
        EXPECT_FALSE(j.entrada(u"mnuCPRMov"_s)->isEnabled());
        EXPECT_TRUE(j.entrada(u"mnuCPRCon"_s)->isVisible());
        // The first separator stands below the hidden entry, but its own state is what is asked
        // here, and the permission pass leaves separators visible.
        for (const char* s : {"mnu2", "mnu3"}) {
            EXPECT_TRUE(j.entrada(QString::fromLatin1(s))->isSeparator()) << s;
            EXPECT_TRUE(j.entrada(QString::fromLatin1(s))->isVisible()) << s;
        }
        // The about box still writes the rows never shown into the function catalogue.
        ASSERT_TRUE(RegistraFuncoesMenu(t.ctx(), j.tabela(), u"QorP - Planejamento_MRP"_s));
        // The five are 2.1, 2.2, 2.2.1, 2.3 and 2.3.3. The separators and the common menu have no
        // function code and add no rows.
        EXPECT_EQ(t.conta(u"QORPMENUSEL"_s), 5);
        EXPECT_EQ(t.conta(u"QORPMENUSEL"_s, u"FUNCAO IN ('22', '221')"_s), 2);
    }
}

namespace {

// A form with the access keys of the query and entry forms: "&Consultar" (the menu has
// "1.5-. &Consultas"), "&Alterar" ("C&alculadora" on the menu bar) and a labelled field.
class FormTeclas : public FormBase {
public:
    explicit FormTeclas(Contexto& c) : FormBase(c, u"frmTeclas"_s, u"Teclas"_s)
    {
        auto* lay = new QGridLayout(this);
        campo1 = new QLineEdit(this);
        campo2 = new QLineEdit(this);
        auto* rotulo = new QLabel(u"&Produto"_s, this);
        // The buddy is what gives the label's Alt+P a target: the key puts the focus on campo2.
        rotulo->setBuddy(campo2);
        auto* consultar = criaBotao(u"&Consultar"_s, u"cmdConsultar"_s);
        auto* alterar = criaBotao(u"&Alterar"_s, u"cmdAlterar"_s);
        lay->addWidget(campo1, 0, 1);
        lay->addWidget(rotulo, 1, 0);
        lay->addWidget(campo2, 1, 1);
        lay->addWidget(consultar, 2, 0);
        lay->addWidget(alterar, 2, 1);
        // The hints are empty because this form is used for its keys alone.
        campo(campo1, QString());
        campo(campo2, QString());
        // The counters tell a key that reached the button from one that the menu took.
        connect(consultar, &QPushButton::clicked, this, [this] { ++consultas; });
        connect(alterar, &QPushButton::clicked, this, [this] { ++alteracoes; });
    }
    QLineEdit* campo1;
    QLineEdit* campo2;
    int consultas = 0;
    int alteracoes = 0;
};

} // namespace

TEST(JanelaPrincipal, TeclaDeAcessoDoFormVenceADoMenuEAsOutrasLetrasAbremOMenu)
{
    BancoTeste t;
    MensagensGravadas msgs;
    ProcessosGravados processos;
    PreparaUsuario(t, {});
    DefinicaoPrograma d = Definicao();
    // Definicao() was called without names, so this form is free to be registered, here with a
    // factory that makes the form with the access keys.
    d.forms.registra(u"frmMovMPSCad"_s, [](Contexto& c) { return new FormTeclas(c); });
    JanelaPrincipal j(t.ctx(), d);
    j.show();
    // Access keys work in the active window, so the main window is made active before any key is
    // sent.
    QApplication::setActiveWindow(&j);
    // The cast is sound because the factory registered above is the one that makes this form.
    auto* f = static_cast<FormTeclas*>(j.abreForm(u"mnuMovMPSCad"_s));
    ASSERT_TRUE(f);
    ProcessaEventos();
    f->campo1->setFocus();
    ProcessaEventos();

    // Sent to the widget with the focus, as a real key press would be, so the form and the menu
    // compete for it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
    ProcessaEventos();
    EXPECT_EQ(f->consultas, 1);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the menu \"1.5-. &Consultas\" opened";

    // Each key starts from the same field, whatever the previous one did to the focus.
    f->campo1->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
    ProcessaEventos();
    EXPECT_EQ(f->alteracoes, 1);
    EXPECT_TRUE(processos.pedidos.isEmpty()) << "the calculator started";

    // Starting on campo1 means that the focus on campo2 can come only from the label's key.
    f->campo1->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::AltModifier);
    ProcessaEventos();
    EXPECT_EQ(QApplication::focusWidget(), f->campo2) << "a label's key goes to its field";

    // A letter the form does not use still opens its menu.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::AltModifier);
    ProcessaEventos();
    QWidget* menu = QApplication::activePopupWidget();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), u"mnuMPSMov"_s);
    // An open popup grabs the input, so it is closed before the window goes away.
    menu->close();
    ProcessaEventos();
}

TEST(Programa, TextosDoQtEmPortuguesTitulosSemONomeDoProgramaEIconeProprio)
{
    PreparaAplicacao(InfoQorMps());
    // Three texts from three different Qt contexts, checked through the translator that
    // PreparaAplicacao() has just installed.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), u"Cancelar"_s);
    EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print"), u"Imprimir"_s);
    EXPECT_EQ(QCoreApplication::translate("QPageSetupWidget", "Landscape"), u"Paisagem"_s);
    // No display name: the window system gets the captions exactly as the forms set them.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QGuiApplication::applicationName());
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    // An icon can be non-null and still hold no picture, so its sizes are asked for as well.
    EXPECT_FALSE(QApplication::windowIcon().availableSizes().isEmpty());
    // Boxes without a title of their own carry the product name.
    plat::PedidoMensagem visto;
    // Keeps the request and answers with its default button, so that no real box waits for a
    // click.
    plat::defineRespondedor([&visto](const plat::PedidoMensagem& p) {
        visto = p;
        return p.padrao;
    });
    plat::MsgBox(u"x"_s);
    // Removed at once, because the responder holds a reference to a local variable of this test.
    plat::defineRespondedor({});
    EXPECT_EQ(visto.titulo, u"QorP - Plano_Mestre"_s);
}
