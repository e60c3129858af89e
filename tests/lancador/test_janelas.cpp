// The launcher's windows, driven by keys and clicks: the login window, the password change
// and the connection-file editor.

#include "support/Fixture.h"

#include "Apoio.h"
#include "common/base/LinhaRetorno.h"
#include "common/sessao/ModConexao.h"
#include "common/base/Sql.h"
#include "launcher/MDIMainLog.h"
#include "launcher/frmAltSen.h"
#include "launcher/frmConfiguracao.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::lancador;
using namespace qor::teste;

namespace {

// Tests the windows against a temporary database and its folder, where SetUp leaves one valid
// connection file, PLANTA.INI. A test first shapes the database, the files or the Lancador, then
// builds MDIMainLog on that Lancador, shows it until it is active and calls focoNaLista, which
// starts the connection step. From there keys and clicks drive the widgets. Results are read from
// the widgets, from the messages collected in msgs, from the files and database, and from the
// state in l. A label counts as red when its style sheet holds the exact text 255,0,0, so another
// spelling of the colour would not match.
bool Vermelho(QLabel* l) { return l->styleSheet().contains(u"255,0,0"_s); }

// Members are destroyed in reverse order, so l and any connection it still holds go before the
// test database in t.
class Janelas : public ::testing::Test {
protected:
    BancoTeste t;
    MensagensGravadas msgs;
    Lancador l;

    void SetUp() override
    {
        t.insereParametrosSistema(u"Metalúrgica Teste"_s);
        t.insereUsuario(u"ANA"_s, u"SENHA123"_s);
        EscreveConfiguracao(arquivo(u"PLANTA.INI"_s), TipoBancoTeste(), t.stringConexao(),
                            u"."_s);
        l.c.programa = InfoLancador();
        l.c.pastaPrograma = t.pasta();
        // The launcher takes the server's date from this function; here it is the machine's own
        // date, with no query.
        l.dataServidor = [] { return QDate::currentDate(); };
    }
    QString arquivo(const QString& nome) const { return QDir(t.pasta()).filePath(nome); }

    // Activation arrives through the event loop.
    static bool Ativa(QWidget* w)
    {
        // Waits at most 200 turns of 10 ms, about two seconds, and leaves as soon as the window is
        // active.
        for (int i = 0; i < 200 && !w->isActiveWindow(); ++i)
            QTest::qWait(10);
        return w->isActiveWindow();
    }
    // The focus checks depend on this wait: hasFocus() is false for a widget whose window is not
    // active. A failed assertion here returns from mostra alone and marks the test as failed.
    void mostra(QWidget& w)
    {
        w.show();
        ASSERT_TRUE(Ativa(&w));
    }
    // This focus reason does not select the box's text as Tab would, so the keys add to what is
    // there. Clear a box that may hold text before calling this. The final Enter is what makes the
    // window take the value.
    static void digita(QLineEdit* e, const QString& texto)
    {
        e->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(e, texto);
        QTest::keyClick(e, Qt::Key_Return);
    }
};

} // namespace

TEST_F(Janelas, UmArquivoAbreSozinhoEOLoginHabilitaOsBotoes)
{
    // The key columns are fixed width, so the values are padded to 15 and 8 characters. This
    // single grant is what leaves button 4 alone enabled further down.
    t.insere(u"AUTORIZAMATRS"_s, {{u"CODIGOEMP"_s, u"01"_s},
                                               {u"MATRICULA"_s, Pad(u"ANA"_s, 15)},
                                               {u"FUNCAO"_s, Pad(u"9"_s, 8)}});
    MDIMainLog w(l);
    mostra(w);
    EXPECT_EQ(w.windowTitle(), u"QorP - Versão 2.4 Rev. 4"_s);
    w.focoNaLista();
    EXPECT_FALSE(w.flConexao->isEnabled());
    EXPECT_TRUE(Vermelho(w.lblConexao));
    EXPECT_TRUE(w.cmdAlterarSenha->isEnabled());
    EXPECT_TRUE(w.txtNome->hasFocus());
    EXPECT_EQ(w.linhaDica()->text(), u"Informe o seu nome/matrícula (até 15 caracteres)"_s);

    digita(w.txtNome, u"ANA"_s);
    EXPECT_TRUE(Vermelho(w.lblNome));
    EXPECT_TRUE(w.txtSenha->hasFocus());
    // Typed in small letters against the stored SENHA123: the login must accept it, and the line
    // sent to the module carries it in capitals.
    digita(w.txtSenha, u"senha123"_s);
    ASSERT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(w.windowTitle(), u"QorP 2.4 Rev. 4"_s);
    EXPECT_EQ(w.lblNomeEmpresa->text(), u"Metalúrgica Teste"_s);
    // Only the utilities' grant: that button alone, and the focus on "Fim".
    for (int i = 0; i < kTotalModulos; ++i)
        EXPECT_EQ(w.botoes[i]->isEnabled(), i == 4) << i;
    EXPECT_TRUE(w.cmdFim->hasFocus());

    // Must exist before the click: it creates the program files in the launcher's folder and
    // catches the start, so no process runs.
    InicioGravado g(t.pasta());
    QTest::mouseClick(w.botoes[4], Qt::LeftButton);
    ASSERT_EQ(g.inicios.size(), 1);
    EXPECT_TRUE(g.inicios.at(0).caminho.endsWith(u"/qortab"_s));
    // Fixed columns: 20 for the file name, 2 for the company, 8 for the password and 15 for the
    // user, then a line feed, 46 characters in all.
    EXPECT_EQ(g.inicios.at(0).entrada, u"PLANTA.INI          01SENHA123ANA            \n"_s);
    EXPECT_TRUE(w.encerrado());
    EXPECT_FALSE(w.isVisible());
    // Starting a module also ends the launcher's own session, so its database must be released by
    // now.
    EXPECT_FALSE(l.c.gBancoDados);
}

TEST_F(Janelas, SemArquivoDeConexaoOLancadorTermina)
{
    QFile::remove(arquivo(u"PLANTA.INI"_s));
    MDIMainLog w(l);
    mostra(w);
    w.focoNaLista();
    EXPECT_EQ(msgs.textos(), QStringList{u"Não existem opções de Conexão. Contacte o Suporte do Aplicativo"_s});
    EXPECT_TRUE(w.encerrado());
}

TEST_F(Janelas, VariosArquivosEsperamAEscolhaPorTecla)
{
    // This file's connection string names no usable driver. The test still passes because P
    // selects PLANTA.INI, the second name in the list, and Enter opens that one.
    EscreveConfiguracao(arquivo(u"MATRIZ.INI"_s), u"SQLITE"_s, u"DRIVER=Nenhum;"_s,
                        u"."_s);
    MDIMainLog w(l);
    mostra(w);
    w.flConexao->setFocus(Qt::OtherFocusReason);
    w.focoNaLista();
    EXPECT_EQ(w.flConexao->count(), 2);
    EXPECT_TRUE(w.flConexao->isEnabled()); // nothing opens by itself
    EXPECT_FALSE(l.c.gBancoDados);
    QTest::keyClick(w.flConexao, Qt::Key_P);
    ASSERT_TRUE(w.flConexao->currentItem());
    EXPECT_EQ(w.flConexao->currentItem()->text(), u"PLANTA.INI"_s);
    QTest::keyClick(w.flConexao, Qt::Key_Return);
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(w.flConexao->isEnabled());
    EXPECT_TRUE(l.c.gBancoDados);
}

TEST_F(Janelas, RetornoDoModuloEntraSozinho)
{
    // The line's values go into l and the database is opened before the window exists; the window
    // then finds a session to resume and asks for no name or password.
    AplicaLinhaRetorno(l, MontaLinhaRetorno(t.stringConexao(), u"PLANTA.INI"_s, u"01"_s,
                                            u"ANA"_s, TipoBancoTeste(), u"."_s,
                                            u"SENHA123"_s));
    ASSERT_TRUE(AbreBancoRetorno(l));
    EscreveConfiguracao(arquivo(u"OUTRA.INI"_s), u"SQLITE"_s, u"DRIVER=Nenhum;"_s,
                        u"."_s);
    MDIMainLog w(l);
    mostra(w);
    w.focoNaLista(); // two files: none is chosen, the login runs all the same
    ASSERT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(w.lblNomeEmpresa->text(), u"Metalúrgica Teste"_s);
    // This test inserts no AUTORIZAMATRS row, and the user gets all the buttons; compare the
    // single button left by one grant in the first test.
    for (QPushButton* b : w.botoes)
        EXPECT_TRUE(b->isEnabled());
    EXPECT_TRUE(w.botoes[0]->hasFocus());
    InicioGravado g(t.pasta());
    QTest::mouseClick(w.botoes[0], Qt::LeftButton);
    ASSERT_EQ(g.inicios.size(), 1);
    EXPECT_EQ(g.inicios.at(0).entrada, u"PLANTA.INI          01SENHA123ANA            \n"_s);
}

TEST_F(Janelas, TrocaDeSenhaObrigatoriaEDepoisEntra)
{
    // A renewal date of all zeros marks the password as expired: the right password is then
    // refused with a message, the box is emptied and the buttons stay disabled.
    t.bd().executa(u"UPDATE GRLAMATR SET AMATR_RENOVA = '00000000'"_s);
    MDIMainLog w(l);
    mostra(w);
    w.focoNaLista();
    digita(w.txtNome, u"ANA"_s);
    digita(w.txtSenha, u"SENHA123"_s);
    EXPECT_EQ(msgs.textos(), QStringList{u"Senha expirou e deverá ser alterada "_s});
    EXPECT_TRUE(w.txtSenha->text().isEmpty());
    EXPECT_FALSE(w.botoes[0]->isEnabled());

    QTest::mouseClick(w.cmdAlterarSenha, Qt::LeftButton);
    frmAltSen* f = w.janelaSenha();
    ASSERT_TRUE(f);
    ASSERT_TRUE(Ativa(f));
    EXPECT_FALSE(w.cmdAlterarSenha->isEnabled());
    EXPECT_FALSE(f->txtSenhaAtual->isEnabled());
    EXPECT_FALSE(f->cmdConfirma->isEnabled());

    // The boxes unlock in order: a correct current password enables the new one, and an accepted
    // new one enables the confirmation. Each wrong value is tried first, to show that the next
    // step stays locked.
    f->txtSenhaAnterior->clear();
    digita(f->txtSenhaAnterior, u"ERRADA12"_s);
    EXPECT_EQ(msgs.textos().last(), u"Senha atual não confere"_s);
    EXPECT_FALSE(f->txtSenhaAtual->isEnabled());
    f->txtSenhaAnterior->clear();
    digita(f->txtSenhaAnterior, u"senha123"_s);
    EXPECT_TRUE(f->txtSenhaAtual->isEnabled());
    EXPECT_TRUE(f->txtSenhaAtual->hasFocus());
    digita(f->txtSenhaAtual, u"SOLETRAS"_s);
    EXPECT_EQ(msgs.textos().last(), u"A senha deverá pelo menos um caráter numérico."_s);
    EXPECT_FALSE(f->cmdConfirma->isEnabled());
    f->txtSenhaAtual->clear();
    digita(f->txtSenhaAtual, u"NOVA2026"_s);
    EXPECT_TRUE(f->cmdConfirma->isEnabled());
    EXPECT_TRUE(f->cmdConfirma->hasFocus());
    const int antes = int(msgs.caixas().size());
    // The guard turns null when the form is destroyed, so the check below never touches a dead
    // pointer.
    QPointer<frmAltSen> guarda(f);
    QTest::mouseClick(f->cmdConfirma, Qt::LeftButton);
    EXPECT_EQ(msgs.caixas().size(), antes);
    // A deleteLater() waits for its own kind of event, which is delivered here by hand so that the
    // form is really gone before the checks.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(guarda);
    EXPECT_TRUE(w.cmdAlterarSenha->isEnabled());
    EXPECT_NE(t.valor(u"SELECT AMATR_RENOVA FROM GRLAMATR"_s).toString(), u"00000000"_s);

    // The password box holds the new password: Enter logs in.
    EXPECT_EQ(w.txtSenha->text(), u"NOVA2026"_s);
    w.txtSenha->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(w.txtSenha, Qt::Key_Return);
    EXPECT_EQ(w.lblNomeEmpresa->text(), u"Metalúrgica Teste"_s);
    EXPECT_TRUE(w.botoes[0]->isEnabled());
}

TEST_F(Janelas, EditorReescreveOArquivoDoCodigoDeAcesso)
{
    EscreveConfiguracao(arquivo(u"ACESSO.INI"_s), u"X"_s, u"WZKT"_s, u"."_s);
    MDIMainLog w(l);
    mostra(w);
    w.flConexao->setFocus(Qt::OtherFocusReason);
    w.focoNaLista();
    QTest::keyClick(w.flConexao, Qt::Key_A);
    // A blank counts as an opening key, like Enter. For this file it opens no database but enables
    // the editor's menu entry.
    QTest::keyClick(w.flConexao, Qt::Key_Space);
    EXPECT_TRUE(w.mnuConfig->isEnabled());
    EXPECT_FALSE(l.c.gBancoDados);
    // Either condition being false is enough: the name box is disabled, or no connection counts as
    // chosen.
    EXPECT_FALSE(w.txtNome->isEnabled() && l.conexaoEscolhida);

    w.mnuConfig->trigger();
    frmConfiguracao* f = w.janelaConfiguracao();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->pasta(), QDir(t.pasta()).absolutePath());
    EXPECT_EQ(f->FileLocal->count(), 2);
    EXPECT_FALSE(f->cmdAltera->isEnabled());
    f->leArquivo(u"ACESSO.INI"_s);
    EXPECT_EQ(f->txtServidor->text(), u"X"_s);
    EXPECT_EQ(f->txtConexao->text(), u"WZKT"_s);
    EXPECT_EQ(f->txtIndicativo->text(), u"."_s);
    EXPECT_TRUE(f->cmdAltera->isEnabled());

    // An empty box is refused with its message and gets the focus; nothing is written.
    f->txtConexao->clear();
    QTest::mouseClick(f->cmdAltera, Qt::LeftButton);
    EXPECT_EQ(msgs.textos().last(), u"Informe o string de conexão para o Banco de Dados"_s);
    // Read back from the disk, not from the form, to prove that the refused click left the old
    // value in place.
    EXPECT_EQ(LeArquivoConexao(arquivo(u"ACESSO.INI"_s)).stringConexao, u"WZKT"_s);

    f->txtServidor->setText(TipoBancoTeste());
    f->txtConexao->setText(t.stringConexao());
    QTest::mouseClick(f->cmdAltera, Qt::LeftButton);
    EXPECT_FALSE(f->cmdAltera->isEnabled());
    const ArquivoConexao a = LeArquivoConexao(arquivo(u"ACESSO.INI"_s));
    EXPECT_EQ(a.tipoBanco, TipoBancoTeste());
    EXPECT_EQ(a.stringConexao, t.stringConexao());
    EXPECT_EQ(a.sepDecimal, u"."_s);

    // A new start of the launcher now opens its database.
    Lancador outro;
    // A separate Lancador shares no state with l, so the result depends on the rewritten file
    // alone.
    outro.c.programa = InfoLancador();
    outro.c.pastaPrograma = t.pasta();
    EXPECT_EQ(AbreConexao(outro, u"ACESSO.INI"_s), Escolha::Aberta);
}

