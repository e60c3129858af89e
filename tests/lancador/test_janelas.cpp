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

using namespace qor;
using namespace qor::lancador;
using namespace qor::teste;

namespace {

bool Vermelho(QLabel* l) { return l->styleSheet().contains(QStringLiteral("255,0,0")); }

class Janelas : public ::testing::Test {
protected:
    BancoTeste t;
    MensagensGravadas msgs;
    Lancador l;

    void SetUp() override
    {
        t.insereParametrosSistema(QStringLiteral("Metalúrgica Teste"));
        t.insereUsuario(QStringLiteral("ANA"), QStringLiteral("SENHA123"));
        EscreveConfiguracao(arquivo(QStringLiteral("PLANTA.INI")), TipoBancoTeste(), t.stringConexao(),
                            QStringLiteral("."));
        l.c.programa = InfoLancador();
        l.c.pastaPrograma = t.pasta();
        l.dataServidor = [] { return QDate::currentDate(); };
    }
    QString arquivo(const QString& nome) const { return QDir(t.pasta()).filePath(nome); }

    // Activation arrives through the event loop.
    static bool Ativa(QWidget* w)
    {
        for (int i = 0; i < 200 && !w->isActiveWindow(); ++i)
            QTest::qWait(10);
        return w->isActiveWindow();
    }
    void mostra(QWidget& w)
    {
        w.show();
        ASSERT_TRUE(Ativa(&w));
    }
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
    t.insere(QStringLiteral("AUTORIZAMATRS"), {{QStringLiteral("CODIGOEMP"), QStringLiteral("01")},
                                               {QStringLiteral("MATRICULA"), Pad(QStringLiteral("ANA"), 15)},
                                               {QStringLiteral("FUNCAO"), Pad(QStringLiteral("9"), 8)}});
    MDIMainLog w(l);
    mostra(w);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("QorP - Versão 2.4 Rev. 4"));
    w.focoNaLista();
    EXPECT_FALSE(w.flConexao->isEnabled());
    EXPECT_TRUE(Vermelho(w.lblConexao));
    EXPECT_TRUE(w.cmdAlterarSenha->isEnabled());
    EXPECT_TRUE(w.txtNome->hasFocus());
    EXPECT_EQ(w.linhaDica()->text(), QStringLiteral("Informe o seu nome/matrícula (até 15 caracteres)"));

    digita(w.txtNome, QStringLiteral("ANA"));
    EXPECT_TRUE(Vermelho(w.lblNome));
    EXPECT_TRUE(w.txtSenha->hasFocus());
    digita(w.txtSenha, QStringLiteral("senha123"));
    ASSERT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("QorP 2.4 Rev. 4"));
    EXPECT_EQ(w.lblNomeEmpresa->text(), QStringLiteral("Metalúrgica Teste"));
    // Only the utilities' grant: that button alone, and the focus on "Fim".
    for (int i = 0; i < kTotalModulos; ++i)
        EXPECT_EQ(w.botoes[i]->isEnabled(), i == 4) << i;
    EXPECT_TRUE(w.cmdFim->hasFocus());

    InicioGravado g(t.pasta());
    QTest::mouseClick(w.botoes[4], Qt::LeftButton);
    ASSERT_EQ(g.inicios.size(), 1);
    EXPECT_TRUE(g.inicios.at(0).caminho.endsWith(QStringLiteral("/qortab")));
    EXPECT_EQ(g.inicios.at(0).entrada, QStringLiteral("PLANTA.INI          01SENHA123ANA            \n"));
    EXPECT_TRUE(w.encerrado());
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(l.c.gBancoDados);
}

TEST_F(Janelas, SemArquivoDeConexaoOLancadorTermina)
{
    QFile::remove(arquivo(QStringLiteral("PLANTA.INI")));
    MDIMainLog w(l);
    mostra(w);
    w.focoNaLista();
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Não existem opções de Conexão. Contacte o Suporte do Aplicativo")});
    EXPECT_TRUE(w.encerrado());
}

TEST_F(Janelas, VariosArquivosEsperamAEscolhaPorTecla)
{
    EscreveConfiguracao(arquivo(QStringLiteral("MATRIZ.INI")), QStringLiteral("SQLITE"), QStringLiteral("DRIVER=Nenhum;"),
                        QStringLiteral("."));
    MDIMainLog w(l);
    mostra(w);
    w.flConexao->setFocus(Qt::OtherFocusReason);
    w.focoNaLista();
    EXPECT_EQ(w.flConexao->count(), 2);
    EXPECT_TRUE(w.flConexao->isEnabled()); // nothing opens by itself
    EXPECT_FALSE(l.c.gBancoDados);
    QTest::keyClick(w.flConexao, Qt::Key_P);
    ASSERT_TRUE(w.flConexao->currentItem());
    EXPECT_EQ(w.flConexao->currentItem()->text(), QStringLiteral("PLANTA.INI"));
    QTest::keyClick(w.flConexao, Qt::Key_Return);
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(w.flConexao->isEnabled());
    EXPECT_TRUE(l.c.gBancoDados);
}

TEST_F(Janelas, RetornoDoModuloEntraSozinho)
{
    AplicaLinhaRetorno(l, MontaLinhaRetorno(t.stringConexao(), QStringLiteral("PLANTA.INI"), QStringLiteral("01"),
                                            QStringLiteral("ANA"), TipoBancoTeste(), QStringLiteral("."),
                                            QStringLiteral("SENHA123")));
    ASSERT_TRUE(AbreBancoRetorno(l));
    EscreveConfiguracao(arquivo(QStringLiteral("OUTRA.INI")), QStringLiteral("SQLITE"), QStringLiteral("DRIVER=Nenhum;"),
                        QStringLiteral("."));
    MDIMainLog w(l);
    mostra(w);
    w.focoNaLista(); // two files: none is chosen, the login runs all the same
    ASSERT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(w.lblNomeEmpresa->text(), QStringLiteral("Metalúrgica Teste"));
    for (QPushButton* b : w.botoes)
        EXPECT_TRUE(b->isEnabled());
    EXPECT_TRUE(w.botoes[0]->hasFocus());
    InicioGravado g(t.pasta());
    QTest::mouseClick(w.botoes[0], Qt::LeftButton);
    ASSERT_EQ(g.inicios.size(), 1);
    EXPECT_EQ(g.inicios.at(0).entrada, QStringLiteral("PLANTA.INI          01SENHA123ANA            \n"));
}

TEST_F(Janelas, TrocaDeSenhaObrigatoriaEDepoisEntra)
{
    t.bd().executa(QStringLiteral("UPDATE GRLAMATR SET AMATR_RENOVA = '00000000'"));
    MDIMainLog w(l);
    mostra(w);
    w.focoNaLista();
    digita(w.txtNome, QStringLiteral("ANA"));
    digita(w.txtSenha, QStringLiteral("SENHA123"));
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Senha expirou e deverá ser alterada ")});
    EXPECT_TRUE(w.txtSenha->text().isEmpty());
    EXPECT_FALSE(w.botoes[0]->isEnabled());

    QTest::mouseClick(w.cmdAlterarSenha, Qt::LeftButton);
    frmAltSen* f = w.janelaSenha();
    ASSERT_TRUE(f);
    ASSERT_TRUE(Ativa(f));
    EXPECT_FALSE(w.cmdAlterarSenha->isEnabled());
    EXPECT_FALSE(f->txtSenhaAtual->isEnabled());
    EXPECT_FALSE(f->cmdConfirma->isEnabled());

    f->txtSenhaAnterior->clear();
    digita(f->txtSenhaAnterior, QStringLiteral("ERRADA12"));
    EXPECT_EQ(msgs.textos().last(), QStringLiteral("Senha atual não confere"));
    EXPECT_FALSE(f->txtSenhaAtual->isEnabled());
    f->txtSenhaAnterior->clear();
    digita(f->txtSenhaAnterior, QStringLiteral("senha123"));
    EXPECT_TRUE(f->txtSenhaAtual->isEnabled());
    EXPECT_TRUE(f->txtSenhaAtual->hasFocus());
    digita(f->txtSenhaAtual, QStringLiteral("SOLETRAS"));
    EXPECT_EQ(msgs.textos().last(), QStringLiteral("A senha deverá pelo menos um caráter numérico."));
    EXPECT_FALSE(f->cmdConfirma->isEnabled());
    f->txtSenhaAtual->clear();
    digita(f->txtSenhaAtual, QStringLiteral("NOVA2026"));
    EXPECT_TRUE(f->cmdConfirma->isEnabled());
    EXPECT_TRUE(f->cmdConfirma->hasFocus());
    const int antes = int(msgs.caixas().size());
    QPointer<frmAltSen> guarda(f);
    QTest::mouseClick(f->cmdConfirma, Qt::LeftButton);
    EXPECT_EQ(msgs.caixas().size(), antes);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(guarda);
    EXPECT_TRUE(w.cmdAlterarSenha->isEnabled());
    EXPECT_NE(t.valor(QStringLiteral("SELECT AMATR_RENOVA FROM GRLAMATR")).toString(), QStringLiteral("00000000"));

    // The password box holds the new password: Enter logs in.
    EXPECT_EQ(w.txtSenha->text(), QStringLiteral("NOVA2026"));
    w.txtSenha->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(w.txtSenha, Qt::Key_Return);
    EXPECT_EQ(w.lblNomeEmpresa->text(), QStringLiteral("Metalúrgica Teste"));
    EXPECT_TRUE(w.botoes[0]->isEnabled());
}

TEST_F(Janelas, EditorReescreveOArquivoDoCodigoDeAcesso)
{
    EscreveConfiguracao(arquivo(QStringLiteral("ACESSO.INI")), QStringLiteral("X"), QStringLiteral("WZKT"), QStringLiteral("."));
    MDIMainLog w(l);
    mostra(w);
    w.flConexao->setFocus(Qt::OtherFocusReason);
    w.focoNaLista();
    QTest::keyClick(w.flConexao, Qt::Key_A);
    QTest::keyClick(w.flConexao, Qt::Key_Space);
    EXPECT_TRUE(w.mnuConfig->isEnabled());
    EXPECT_FALSE(l.c.gBancoDados);
    EXPECT_FALSE(w.txtNome->isEnabled() && l.conexaoEscolhida);

    w.mnuConfig->trigger();
    frmConfiguracao* f = w.janelaConfiguracao();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->pasta(), QDir(t.pasta()).absolutePath());
    EXPECT_EQ(f->FileLocal->count(), 2);
    EXPECT_FALSE(f->cmdAltera->isEnabled());
    f->leArquivo(QStringLiteral("ACESSO.INI"));
    EXPECT_EQ(f->txtServidor->text(), QStringLiteral("X"));
    EXPECT_EQ(f->txtConexao->text(), QStringLiteral("WZKT"));
    EXPECT_EQ(f->txtIndicativo->text(), QStringLiteral("."));
    EXPECT_TRUE(f->cmdAltera->isEnabled());

    // An empty box is refused with its message and gets the focus; nothing is written.
    f->txtConexao->clear();
    QTest::mouseClick(f->cmdAltera, Qt::LeftButton);
    EXPECT_EQ(msgs.textos().last(), QStringLiteral("Informe o string de conexão para o Banco de Dados"));
    EXPECT_EQ(LeArquivoConexao(arquivo(QStringLiteral("ACESSO.INI"))).stringConexao, QStringLiteral("WZKT"));

    f->txtServidor->setText(TipoBancoTeste());
    f->txtConexao->setText(t.stringConexao());
    QTest::mouseClick(f->cmdAltera, Qt::LeftButton);
    EXPECT_FALSE(f->cmdAltera->isEnabled());
    const ArquivoConexao a = LeArquivoConexao(arquivo(QStringLiteral("ACESSO.INI")));
    EXPECT_EQ(a.tipoBanco, TipoBancoTeste());
    EXPECT_EQ(a.stringConexao, t.stringConexao());
    EXPECT_EQ(a.sepDecimal, QStringLiteral("."));

    // A new start of the launcher now opens its database.
    Lancador outro;
    outro.c.programa = InfoLancador();
    outro.c.pastaPrograma = t.pasta();
    EXPECT_EQ(AbreConexao(outro, QStringLiteral("ACESSO.INI")), Escolha::Aberta);
}

