// The main window of the master-schedule program over a test database: permission pass,
// menu clicks, connection registry, about box registration, screen parameters, help,
// calculator and the return line to the launcher.

#include "support/Fixture.h"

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

using namespace qor;
using namespace qor::teste;

namespace {

// Records the external program starts instead of making them.
class ProcessosGravados {
public:
    explicit ProcessosGravados(bool resultado = true)
    {
        anterior_ = plat::defineInterceptador([this, resultado](const plat::PedidoProcesso& p) {
            pedidos << p;
            return resultado;
        });
    }
    ~ProcessosGravados() { plat::defineInterceptador(anterior_); }
    QList<plat::PedidoProcesso> pedidos;

private:
    plat::Interceptador anterior_;
};

// The test user with the system parameters, loaded as the start-up does.
void PreparaUsuario(BancoTeste& t, std::initializer_list<const char*> funcoes, const char* empresa = "01")
{
    PreparaUsuarioComFuncoes(t, funcoes, empresa);
}

DefinicaoPrograma Definicao(std::initializer_list<const char*> formsProntos = {})
{
    DefinicaoPrograma d;
    d.menu = MenuQorMps();
    RegistraFormsComuns(d.forms);
    return ComFormsSimples(std::move(d), formsProntos, true);
}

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
    QStringList pilha;
    for (const EntradaMenu& e : t) {
        while (pilha.size() >= e.nivel)
            pilha.removeLast();
        if (!e.numero.isEmpty()) {
            ++numeradas;
            EXPECT_EQ(e.funcao, CodigoFuncao(e.numero)) << e.objeto.toStdString();
            EXPECT_TRUE(e.titulo.startsWith(e.numero + QStringLiteral("-. "))) << e.titulo.toStdString();
            EXPECT_EQ(e.numero.count(QLatin1Char('.')), e.nivel) << e.numero.toStdString();
            if (!pilha.isEmpty() && !pilha.last().isEmpty()) {
                EXPECT_TRUE(e.numero.startsWith(pilha.last() + QLatin1Char('.'))) << e.numero.toStdString();
            }
        }
        pilha.append(e.numero);
    }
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
        j.ativa();
        EXPECT_EQ(NumeradasVisiveis(j), k.visiveis) << k.nome;
        for (const char* sempre : {"mnuEml", "mnuJan", "mnuAjuda", "mnuCalculadora", "mnuSai"}) {
            EXPECT_TRUE(j.entrada(QString::fromLatin1(sempre))->isVisible()) << k.nome << " " << sempre;
            EXPECT_TRUE(j.entrada(QString::fromLatin1(sempre))->isEnabled()) << k.nome << " " << sempre;
        }
        // A visible entry with its form is enabled; one whose form is not built yet is not.
        if (k.visiveis.contains(QStringLiteral("1.3.2.1"))) {
            EXPECT_TRUE(j.entrada(QStringLiteral("mnuMovMPSCad"))->isEnabled()) << k.nome;
        }
        if (k.visiveis.contains(QStringLiteral("1.3.2.2"))) {
            EXPECT_FALSE(j.entrada(QStringLiteral("mnuMovMPSCdc"))->isEnabled()) << k.nome;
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
        EXPECT_EQ(j.windowTitle(), QStringLiteral("QorP - Plano_Mestre 2.4 Rev. 4")) << "loaded, not activated";
        j.ativa();
        EXPECT_FALSE(j.entrada(QStringLiteral("mnuVolta"))->isEnabled());
        EXPECT_EQ(j.windowTitle(), QStringLiteral("QorP - Plano_Mestre - Versão 2.4 Rev. 4 - Empresa Teste"));
    }
    t.ctx().gSenha = QStringLiteral("SENHA   ");
    {
        JanelaPrincipal j(t.ctx(), Definicao());
        // Started by the launcher: activated at load.
        EXPECT_TRUE(j.entrada(QStringLiteral("mnuVolta"))->isEnabled());
        EXPECT_EQ(t.conta(QStringLiteral("InfoConex")), 1);
    }
}

TEST(JanelaPrincipal, EntradaPadraoMarcaAbreUmaVezEDesmarcaAoFechar)
{
    BancoTeste t;
    MensagensGravadas msgs;
    PreparaUsuario(t, {});
    JanelaPrincipal j(t.ctx(), Definicao({"frmMovMPSCad", "frmMovMPSCdc", "frmMovMPSOcupacao"}));
    j.resize(1000, 700);
    j.show();
    ProcessaEventos();
    QAction* cad = j.entrada(QStringLiteral("mnuMovMPSCad"));
    ASSERT_TRUE(cad->isEnabled());
    EXPECT_FALSE(cad->isChecked());

    cad->trigger();
    FormBase* f = j.form(QStringLiteral("frmMovMPSCad"));
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(cad->isChecked());
    EXPECT_EQ(j.area()->subWindowList().size(), 1);
    EXPECT_EQ(j.formAtivo(), f);
    EXPECT_EQ(f->codigoAjuda(), QStringLiteral("1321"));
    EXPECT_EQ(j.entradaDoForm(QStringLiteral("frmMovMPSCad")), cad);

    // A second click keeps one form, brings it to the front and keeps the tick.
    j.clica(QStringLiteral("mnuMovMPSCdc"));
    EXPECT_EQ(j.formAtivo(), j.form(QStringLiteral("frmMovMPSCdc")));
    cad->trigger();
    EXPECT_TRUE(cad->isChecked());
    EXPECT_EQ(j.area()->subWindowList().size(), 2);
    EXPECT_EQ(j.formAtivo(), f);
    EXPECT_EQ(t.ctx().gFormAtual, QStringLiteral("frmMovMPSCad"));

    // A drill-down disables the ticked entry; the entry stays ticked.
    cad->setEnabled(false);
    EXPECT_TRUE(cad->isChecked());
    cad->setEnabled(true);

    f->fecha();
    ProcessaEventos();
    EXPECT_FALSE(cad->isChecked());
    EXPECT_EQ(j.form(QStringLiteral("frmMovMPSCad")), nullptr);
    EXPECT_EQ(j.area()->subWindowList().size(), 1);

    // The frame's own close button closes the form the same way.
    j.form(QStringLiteral("frmMovMPSCdc"))->parentWidget()->close();
    ProcessaEventos();
    EXPECT_FALSE(j.entrada(QStringLiteral("mnuMovMPSCdc"))->isChecked());
    EXPECT_TRUE(j.area()->subWindowList().isEmpty());

    // An entry on the menu bar opens its form without a tick.
    QAction* ocu = j.entrada(QStringLiteral("mnuMovMPSOcu"));
    ocu->trigger();
    EXPECT_NE(j.form(QStringLiteral("frmMovMPSOcupacao")), nullptr);
    EXPECT_FALSE(ocu->isChecked());

    // An entry whose form is not built does nothing.
    j.clica(QStringLiteral("mnuMovMPSCdf"));
    EXPECT_FALSE(j.entrada(QStringLiteral("mnuMovMPSCdf"))->isChecked());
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
    outro.codigoAplicacao = QStringLiteral("QORTAB");
    QApplication::setWindowIcon(IconePrograma(outro));
    t.ctx().programa.codigoAplicacao = QStringLiteral("QORCRP");
    JanelaPrincipal j(t.ctx(), Definicao({"frmMovMPSCad"}));
    j.show();
    ProcessaEventos();
    j.clica(QStringLiteral("mnuMovMPSCad"));
    FormBase* f = j.form(QStringLiteral("frmMovMPSCad"));
    ASSERT_NE(f, nullptr);
    const auto imagem = [](const QIcon& i) { return i.pixmap(32, 32).toImage(); };
    const QImage proprio = imagem(IconePrograma(t.ctx().programa));
    EXPECT_NE(proprio, imagem(QApplication::windowIcon()));
    EXPECT_EQ(imagem(j.windowIcon()), proprio);
    EXPECT_EQ(imagem(f->parentWidget()->windowIcon()), proprio) << "the child window's frame";
    EXPECT_EQ(imagem(f->windowIcon()), proprio);
    QApplication::setWindowIcon(QIcon());
}

TEST(JanelaPrincipal, SemOrganizacaoAutomaticaATelaNovaVaiAoCantoEAsOutrasFicam)
{
    BancoTeste t;
    MensagensGravadas msgs;
    PreparaUsuario(t, {});
    t.ctx().gAmbTelas = QStringLiteral("N");
    JanelaPrincipal j(t.ctx(), Definicao({"frmMovMPSCad", "frmMovMPSCdc"}));
    j.resize(1000, 700);
    j.show();
    ProcessaEventos();
    j.clica(QStringLiteral("mnuMovMPSCad"));
    QWidget* primeira = j.form(QStringLiteral("frmMovMPSCad"))->parentWidget();
    primeira->move(120, 80);
    j.clica(QStringLiteral("mnuMovMPSCdc"));
    EXPECT_EQ(j.form(QStringLiteral("frmMovMPSCdc"))->parentWidget()->pos(), QPoint(0, 0));
    EXPECT_EQ(primeira->pos(), QPoint(120, 80));
}

TEST(JanelaPrincipal, RegistroDaConexaoNaAtivacaoESaiNoFim)
{
    struct Caso { const char* nome; std::function<void(JanelaPrincipal&)> fim; };
    ProcessosGravados processos;
    const Caso casos[] = {
        {"Sair", [](JanelaPrincipal& j) { j.clica(QStringLiteral("mnuSai")); }},
        {"botão de fechar", [](JanelaPrincipal& j) { j.close(); }},
        {"Voltar", [](JanelaPrincipal& j) { j.clica(QStringLiteral("mnuVolta")); }},
    };
    for (const Caso& k : casos) {
        BancoTeste t;
        MensagensGravadas msgs;
        PreparaUsuario(t, {});
        t.ctx().gSenha = QStringLiteral("SENHA   ");
        auto outra = plat::BancoDados::abre(t.stringConexao());
        auto linhas = [&] {
            return outra->consulta(QStringLiteral("SELECT COUNT(*) FROM InfoConex WHERE CodigoMatricula = 'TESTE' "
                                                  "AND Aplicacao = 'QORMPS'")).campo(0).toInt();
        };
        // Another program of the same user keeps its row.
        t.insere(QStringLiteral("InfoConex"), {{QStringLiteral("CodigoMatricula"), Pad(QStringLiteral("TESTE"), 15)},
                                               {QStringLiteral("Aplicacao"), Pad(QStringLiteral("QORSFC"), 15)}});
        JanelaPrincipal j(t.ctx(), Definicao());
        j.ativa();
        j.ativa();
        EXPECT_EQ(linhas(), 1) << k.nome;
        {
            auto rs = outra->consulta(QStringLiteral("SELECT Conexao, DataAtual FROM InfoConex WHERE Aplicacao = 'QORMPS'"));
            EXPECT_EQ(rs.texto(0), Pad(IpEstacao(), 15)) << k.nome;
            const QDateTime quando = rs.campo(1).toDateTime();
            EXPECT_TRUE(quando.isValid()) << k.nome;
            EXPECT_EQ(quando.time().second(), 0) << k.nome;
            EXPECT_LE(qAbs(quando.secsTo(QDateTime::currentDateTime())), 120) << k.nome;
        }
        k.fim(j);
        EXPECT_EQ(linhas(), 0) << k.nome;
        EXPECT_EQ(outra->consulta(QStringLiteral("SELECT COUNT(*) FROM InfoConex")).campo(0).toInt(), 1) << k.nome;
        EXPECT_TRUE(msgs.caixas().isEmpty()) << k.nome << msgs.textos().join(QLatin1Char('|')).toStdString();
    }
}

TEST(JanelaPrincipal, VoltarFechaOBancoEEntregaALinhaAoLancadorPelaEntradaPadrao)
{
    BancoTeste t;
    MensagensGravadas msgs;
    PreparaUsuario(t, {});
    Contexto& c = t.ctx();
    c.gSenha = QStringLiteral("SENHA   ");
    c.gArquivoConexao = QStringLiteral("PLANTA.INI          ");
    ProcessosGravados processos;
    JanelaPrincipal j(c, Definicao());
    j.show();
    ProcessaEventos();
    j.clica(QStringLiteral("mnuVolta"));
    EXPECT_EQ(c.gBancoDados, nullptr);
    EXPECT_FALSE(j.isVisible());
    ASSERT_EQ(processos.pedidos.size(), 1);
    const plat::PedidoProcesso& p = processos.pedidos[0];
    EXPECT_EQ(p.programa, QDir(c.pastaPrograma).filePath(QStringLiteral("qorp")));
    EXPECT_EQ(p.argumentos, QStringList{QStringLiteral("--linha-stdin")});
    EXPECT_TRUE(p.comEntrada);
    EXPECT_EQ(QString::fromUtf8(p.entrada), MontaLinhaRetorno(c) + QLatin1Char('\n'));
    // Nothing of the line on the command line, where other users could read it.
    EXPECT_FALSE(p.argumentos.join(QLatin1Char(' ')).contains(QStringLiteral("SENHA")));
    EXPECT_TRUE(msgs.caixas().isEmpty());
}

TEST(JanelaPrincipal, VoltarSemOLancadorInstaladoAvisaETerminaMesmoAssim)
{
    BancoTeste t;
    MensagensGravadas msgs;
    PreparaUsuario(t, {});
    t.ctx().gSenha = QStringLiteral("SENHA   ");
    JanelaPrincipal j(t.ctx(), Definicao());
    j.show();
    ProcessaEventos();
    // No interceptor: the real start finds no "qorp" in the test folder.
    j.voltar();
    EXPECT_FALSE(j.isVisible());
    ASSERT_EQ(msgs.caixas().size(), 1);
    EXPECT_TRUE(msgs.contem(QStringLiteral(
        "Função não está instalada corretamente, verifique e corrija antes de tentar novamente")));
    EXPECT_TRUE(msgs.contem(QStringLiteral("Error #  53")));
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
    const QString curta = QStringLiteral("DRIVER=SQLite3;Database=/d/p.db;");
    const QString longa = QStringLiteral("DRIVER=SQLite3;Database=/srv/qor/dados/planta-principal.db;JournalMode=WAL;Timeout=5000;");
    ASSERT_GT(longa.size(), 60);
    const Caso casos[] = {
        {"curta", curta, QStringLiteral(","), QStringLiteral("01"), 116, QStringLiteral(",")},
        {"separador de dois caracteres", curta, QStringLiteral(".,"), QStringLiteral("01"), 116, QStringLiteral(".")},
        {"separador vazio", curta, QString(), QStringLiteral("1"), 116, QStringLiteral(" ")},
        {"exatamente 60", QString(60, QLatin1Char('x')), QStringLiteral("."), QStringLiteral("01"), 116, QStringLiteral(".")},
        {"longa inteira", longa, QStringLiteral("."), QStringLiteral("01"), 116 + int(longa.size()) - 60, QStringLiteral(".")},
    };
    for (const Caso& k : casos) {
        Contexto c;
        c.gStringConexao = k.conexao;
        c.gArquivoConexao = QStringLiteral("PLANTA-PRINCIPAL-2024.INI");
        c.gEmpresa = k.empresa;
        c.gMatricula = Pad(QStringLiteral("JOAO"), 15);
        c.gTipoBanco = QStringLiteral("SQLITE");
        c.gSepDecimal = k.sep;
        c.gSenha = QStringLiteral("AB CD");
        const QString l = MontaLinhaRetorno(c);
        ASSERT_EQ(l.size(), k.tamanho) << k.nome;
        // The fixed fields are the last 56 columns; before them the whole connection string.
        const QString fixos = l.right(kLarguraCamposFixosRetorno);
        EXPECT_EQ(l.left(l.size() - kLarguraCamposFixosRetorno).trimmed(), k.conexao.trimmed()) << k.nome;
        EXPECT_EQ(fixos.mid(0, 15), QStringLiteral("PLANTA-PRINCIPA")) << k.nome;
        EXPECT_EQ(fixos.mid(15, 2), QStringLiteral("01")) << k.nome;
        EXPECT_EQ(fixos.mid(17, 15), Pad(QStringLiteral("JOAO"), 15)) << k.nome;
        EXPECT_EQ(fixos.mid(32, 15), Pad(QStringLiteral("SQLITE"), 15)) << k.nome;
        EXPECT_EQ(fixos.mid(47, 1), k.sepNaLinha) << k.nome;
        EXPECT_EQ(fixos.mid(48, 8), QStringLiteral("AB CD   ")) << k.nome;
        // The launcher reads it back as it was.
        const LinhaRetorno lida = LeLinhaRetorno(l);
        EXPECT_EQ(lida.stringConexao, k.conexao) << k.nome;
        EXPECT_EQ(lida.empresa, QStringLiteral("01")) << k.nome;
        EXPECT_EQ(lida.senha, QStringLiteral("AB CD   ")) << k.nome;
        if (k.tamanho == kLarguraLinhaRetorno) {
            EXPECT_EQ(l.mid(108, 8), QStringLiteral("AB CD   ")) << "password from column 109: " << k.nome;
        }
    }
}

TEST(Sobre, RegistroDasFuncoesEIdempotenteERestauraDescricoes)
{
    BancoTeste t;
    MensagensGravadas msgs;
    PreparaUsuario(t, {});
    // A row of another program and an edited description of ours.
    t.insere(QStringLiteral("QORPMENUSEL"), {{QStringLiteral("FUNCAO"), Pad(QStringLiteral("911"), 8)},
                                             {QStringLiteral("DESCRICAO"), QStringLiteral("outra")}});
    t.insere(QStringLiteral("QORPMENUSEL"), {{QStringLiteral("FUNCAO"), Pad(QStringLiteral("1321"), 8)},
                                             {QStringLiteral("DESCRICAO"), QStringLiteral("editada")}});
    JanelaPrincipal j(t.ctx(), Definicao());
    frmSobre s(t.ctx(), j.tabela(), &j);
    EXPECT_TRUE(s.windowTitle().startsWith(QStringLiteral(" - TESTE (Empresa Teste) - "))) << s.windowTitle().toStdString();
    EXPECT_TRUE(s.txtDescricao->text().isEmpty());
    EXPECT_TRUE(s.txtPrograma->text().isEmpty());
    EXPECT_EQ(s.lblVersao->text(), QStringLiteral("Versão 2.4 Rev. 4"));
    for (int vez = 0; vez < 2; ++vez) {
        s.cmdCarga->click();
        EXPECT_EQ(t.conta(QStringLiteral("QORPMENUSEL")), 52) << vez;
        EXPECT_EQ(t.conta(QStringLiteral("QORPMENUSEL"), QStringLiteral("MODULO = 'QorP - Plano_Mestre'")), 51) << vez;
    }
    EXPECT_EQ(t.valor(QStringLiteral("SELECT DESCRICAO FROM QORPMENUSEL WHERE FUNCAO = '1321'")).toString().trimmed(),
              QStringLiteral("1.3.2.1-. Cadastro de Novas Entregas"));
    EXPECT_EQ(t.valor(QStringLiteral("SELECT NOME FROM QORPMENUSEL WHERE FUNCAO = '13'")).toString().trimmed(),
              QStringLiteral("mnuMPSMov"));
    EXPECT_EQ(t.valor(QStringLiteral("SELECT DESCRICAO FROM QORPMENUSEL WHERE FUNCAO = '136'")).toString(),
              Pad(QStringLiteral("1.3.6-. Analise de Demanda do Plano Mestre"), 80));
    EXPECT_TRUE(msgs.caixas().isEmpty());
}

TEST(Sobre, MostraATelaAtivadaPorUltimo)
{
    BancoTeste t;
    MensagensGravadas msgs;
    PreparaUsuario(t, {});
    t.ctx().gTituloConsulta = QStringLiteral("Sobre Qor/P");
    t.ctx().gFormAtual = QStringLiteral("frmMovMPSCad");
    t.ctx().gTituloFormAtual = QStringLiteral("Cadastro - TESTE");
    JanelaPrincipal j(t.ctx(), Definicao());
    frmSobre s(t.ctx(), j.tabela(), &j);
    EXPECT_EQ(s.txtPrograma->text(), QStringLiteral("frmMovMPSCad"));
    EXPECT_EQ(s.txtDescricao->text(), QStringLiteral("Cadastro - TESTE"));
    EXPECT_TRUE(s.windowTitle().startsWith(QStringLiteral("Sobre Qor/P - TESTE (")));
}

TEST(ParametrosTelas, PrimeiraVezCriaAsLinhasEAlterarGravaNoBancoENoContexto)
{
    BancoTeste t;
    MensagensGravadas msgs;
    PreparaUsuario(t, {});
    JanelaPrincipal j(t.ctx(), Definicao());
    j.show();
    ProcessaEventos();
    QAction* entrada = j.entrada(QStringLiteral("mnuTabAmb"));
    ASSERT_TRUE(entrada->isEnabled());
    entrada->trigger();
    auto* f = qobject_cast<frmTabAmb*>(j.form(QStringLiteral("frmTabAmb")));
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(entrada->isChecked());
    EXPECT_TRUE(f->windowTitle().startsWith(QStringLiteral("Parâmetros para Telas - TESTE (Empresa Teste) - ")));
    EXPECT_TRUE(f->chkAmbTelas->isChecked());
    EXPECT_TRUE(f->chkResAju->isChecked());
    EXPECT_EQ(t.conta(QStringLiteral("PARAMPAMB"), QStringLiteral("USUARIO = 'TESTE' AND AMBTELAS = 'S'")), 1);
    EXPECT_EQ(t.conta(QStringLiteral("PARAMPAMBMR"),
                      QStringLiteral("USUARIO = 'TESTE' AND MODULO = 'QORMPS' AND RESAJUSTADA = 'S'")), 1);

    // "&Fim" leaves everything as it was.
    f->chkAmbTelas->setChecked(false);
    f->cmdFim->click();
    ProcessaEventos();
    EXPECT_FALSE(entrada->isChecked());
    EXPECT_EQ(t.ctx().gAmbTelas, QStringLiteral("S"));
    EXPECT_EQ(t.conta(QStringLiteral("PARAMPAMB"), QStringLiteral("AMBTELAS = 'S'")), 1);

    // The rescale switch of another program stays.
    t.insere(QStringLiteral("PARAMPAMBMR"), {{QStringLiteral("USUARIO"), Pad(QStringLiteral("TESTE"), 15)},
                                             {QStringLiteral("MODULO"), Pad(QStringLiteral("QORSFC"), 15)},
                                             {QStringLiteral("RESAJUSTADA"), QStringLiteral("S")}});
    j.clica(QStringLiteral("mnuTabAmb"));
    f = qobject_cast<frmTabAmb*>(j.form(QStringLiteral("frmTabAmb")));
    ASSERT_NE(f, nullptr);
    f->chkAmbTelas->setChecked(false);
    f->chkResAju->setChecked(false);
    f->cmdAlterar->click();
    ProcessaEventos();
    EXPECT_EQ(j.form(QStringLiteral("frmTabAmb")), nullptr);
    EXPECT_FALSE(entrada->isChecked());
    EXPECT_EQ(t.ctx().gAmbTelas, QStringLiteral("N"));
    EXPECT_EQ(t.ctx().gResAjustada, QStringLiteral("N"));
    EXPECT_EQ(t.conta(QStringLiteral("PARAMPAMB"), QStringLiteral("AMBTELAS = 'N'")), 1);
    EXPECT_EQ(t.conta(QStringLiteral("PARAMPAMBMR"), QStringLiteral("MODULO = 'QORMPS' AND RESAJUSTADA = 'N'")), 1);
    EXPECT_EQ(t.conta(QStringLiteral("PARAMPAMBMR"), QStringLiteral("MODULO = 'QORSFC' AND RESAJUSTADA = 'S'")), 1);
    EXPECT_EQ(t.conta(QStringLiteral("PARAMPAMB")), 1);
    EXPECT_TRUE(msgs.caixas().isEmpty());
}

TEST(Ajuda, PrimeiraExtensaoExistenteNaPastaHelpSemLigarParaCaixa)
{
    BancoTeste t;
    const QDir pasta(t.pasta());
    EXPECT_TRUE(DocumentoAjuda(t.pasta(), QStringLiteral("1321")).isEmpty()) << "no HELP folder";
    pasta.mkpath(QStringLiteral("HELP"));
    auto cria = [&](const QString& nome) {
        QFile f(pasta.filePath(QStringLiteral("HELP/") + nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    EXPECT_TRUE(DocumentoAjuda(t.pasta(), QStringLiteral("1321")).isEmpty());
    struct Passo { QString novo; QString esperado; };
    for (const Passo& p : {Passo{QStringLiteral("1321.CHM"), QStringLiteral("1321.CHM")},
                           Passo{QStringLiteral("1321.pdf"), QStringLiteral("1321.pdf")},
                           Passo{QStringLiteral("1321.TXT"), QStringLiteral("1321.TXT")},
                           Passo{QStringLiteral("1321.doc"), QStringLiteral("1321.doc")}}) {
        cria(p.novo);
        EXPECT_EQ(QFileInfo(DocumentoAjuda(t.pasta(), QStringLiteral("1321    "))).fileName(), p.esperado);
    }
    EXPECT_TRUE(DocumentoAjuda(t.pasta(), QStringLiteral("   ")).isEmpty());
    EXPECT_TRUE(DocumentoAjuda(t.pasta(), QStringLiteral("../1321")).isEmpty());

    // "Ajuda" of the main window opens the program's document with the desktop's opener.
    MensagensGravadas msgs;
    ProcessosGravados processos;
    PreparaUsuario(t, {});
    JanelaPrincipal j(t.ctx(), Definicao());
    j.clica(QStringLiteral("mnuAjudaAjuda"));
    EXPECT_TRUE(processos.pedidos.isEmpty()) << "no document of the program yet";
    cria(QStringLiteral("QorMps.TXT"));
    j.clica(QStringLiteral("mnuAjudaAjuda"));
    ASSERT_EQ(processos.pedidos.size(), 1);
    EXPECT_EQ(processos.pedidos[0].tipo, plat::TipoPedido::Documento);
    EXPECT_EQ(QFileInfo(processos.pedidos[0].programa).fileName(), QStringLiteral("QorMps.TXT"));
    EXPECT_TRUE(msgs.caixas().isEmpty());
}

TEST(Calculadora, ProgramaDaConfiguracaoOuCaixaClaraQuandoNaoHa)
{
    BancoTeste t;
    MensagensGravadas msgs;
    PreparaUsuario(t, {});
    ProcessosGravados processos;
    JanelaPrincipal j(t.ctx(), Definicao());
    auto configura = [&](const QString& valor) {
        QFile f(QDir(t.pasta()).filePath(QStringLiteral("qorp.cfg")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[Instalacao]\nCalculadora=" + valor.toUtf8() + "\n");
    };
    configura(QStringLiteral("/bin/true"));
    j.clica(QStringLiteral("mnuCalculadora"));
    ASSERT_EQ(processos.pedidos.size(), 1);
    EXPECT_EQ(processos.pedidos[0].programa, QStringLiteral("/bin/true"));
    EXPECT_TRUE(processos.pedidos[0].argumentos.isEmpty());
    EXPECT_TRUE(msgs.caixas().isEmpty());

    configura(QStringLiteral("calculadora-que-nao-existe"));
    j.clica(QStringLiteral("mnuCalculadora"));
    EXPECT_EQ(processos.pedidos.size(), 1);
    ASSERT_EQ(msgs.caixas().size(), 1);
    EXPECT_TRUE(msgs.contem(QStringLiteral("Erro na Instalação do Aplicativo")));
    EXPECT_TRUE(msgs.contem(QStringLiteral("Calculadora")));
}

TEST(ModIP, PrimeiroEnderecoQueNaoEOLoopback)
{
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
        {{ip(10, 0, 0, 5), ip(127, 0, 0, 1), ip(192, 168, 1, 20)}, QStringLiteral("10.0.0.5")},
        {{ip(127, 0, 0, 1), ip(192, 168, 1, 200)}, QStringLiteral("192.168.1.200")},
    };
    for (const Caso& k : casos)
        EXPECT_EQ(IpEstacao(k.enderecos), k.esperado);
    EXPECT_EQ(IpTexto(ip(200, 1, 0, 255)), QStringLiteral("200.1.0.255"));
}

TEST(ModIP, SemEnderecoRegistraBrancos)
{
    BancoTeste t;
    MensagensGravadas msgs;
    RegistraConexao(t.ctx(), QString());
    EXPECT_EQ(t.valor(QStringLiteral("SELECT Conexao FROM InfoConex")).toString(), QString(15, QLatin1Char(' ')));
    RegistraConexao(t.ctx(), QStringLiteral("10.1.2.3"));
    EXPECT_EQ(t.conta(QStringLiteral("InfoConex")), 1);
    EXPECT_EQ(t.valor(QStringLiteral("SELECT Conexao FROM InfoConex")).toString(), Pad(QStringLiteral("10.1.2.3"), 15));
    ASSERT_TRUE(ExcluiConexao(t.ctx()));
    EXPECT_EQ(t.conta(QStringLiteral("InfoConex")), 0);
}

TEST(Processos, ProgramaIniciadoLeALinhaPelaEntradaPadrao)
{
    QTemporaryDir dir;
    const QString saida = QDir(dir.path()).filePath(QStringLiteral("linha.txt"));
    const QString pronto = QDir(dir.path()).filePath(QStringLiteral("pronto"));
    ASSERT_TRUE(plat::IniciaProgramaComEntrada(
        QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("cat > \"$0\"; touch \"$1\""), saida, pronto},
        QByteArray("linha de retorno com ç\n")));
    for (int i = 0; i < 200 && !QFileInfo::exists(pronto); ++i)
        QTest::qWait(10);
    QFile f(saida);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("linha de retorno com ç\n"));
    EXPECT_FALSE(plat::IniciaProgramaComEntrada(QDir(dir.path()).filePath(QStringLiteral("nao-existe")), {}, "x\n"));
    EXPECT_FALSE(plat::IniciaPrograma(QDir(dir.path()).filePath(QStringLiteral("nao-existe"))));
}

TEST(Anexos, PastaDaOpcaoComBarrasDesdobradasOuVaziaComAviso)
{
    BancoTeste t;
    MensagensGravadas msgs;
    EXPECT_TRUE(DiretorioAnexo(t.ctx(), QStringLiteral("1")).isEmpty());
    ASSERT_EQ(msgs.caixas().size(), 1);
    EXPECT_EQ(msgs.caixas()[0].texto, QStringLiteral("Verifique os parâmetros de anexos de Email. Corrija e tente novamente."));

    t.insere(QStringLiteral("PARAMPIMPEMAIL"), {{QStringLiteral("LOCALEMAIL"), QStringLiteral("  ")},
                                                {QStringLiteral("LOCALANEXO"), QString()}});
    EXPECT_TRUE(DiretorioAnexo(t.ctx(), QStringLiteral("2")).isEmpty());
    EXPECT_EQ(msgs.caixas().size(), 1) << "both blank: no warning";

    t.bd().executa(QStringLiteral("UPDATE PARAMPIMPEMAIL SET LOCALEMAIL = '\\\\srv\\\\email ', LOCALANEXO = '/dados/anexos'"));
    EXPECT_EQ(DiretorioAnexo(t.ctx(), QStringLiteral("1")), QStringLiteral("\\srv\\email"));
    EXPECT_EQ(DiretorioAnexo(t.ctx(), QStringLiteral("2")), QStringLiteral("/dados/anexos"));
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
    const QString tabela = QStringLiteral("InfoConex"), gatilho = QStringLiteral("falha_conexao");
    const auto recusa = [&](const char* evento) {
        return [&, evento](BancoTeste& t) { t.recusa(gatilho, tabela, QString::fromLatin1(evento)); };
    };
    const auto retira = [&](BancoTeste& t) { t.retiraRecusa(gatilho, tabela); };
    const auto renomeia = [](const char* de, const char* para) {
        return [=](BancoTeste& t) { t.bd().executa(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(de, para)); };
    };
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
        t.ctx().gSenha = QStringLiteral("SENHA   ");
        if (k.comLinha)
            t.insere(QStringLiteral("InfoConex"), {{QStringLiteral("CodigoMatricula"), Pad(QStringLiteral("TESTE"), 15)},
                                                   {QStringLiteral("Aplicacao"), Pad(QStringLiteral("QORMPS"), 15)}});
        k.falha(t);
        JanelaPrincipal j(t.ctx(), Definicao());
        ASSERT_EQ(msgs.caixas().size(), 1) << msgs.textos().join(QLatin1Char('|')).toStdString();
        const QString texto = msgs.caixas()[0].texto;
        EXPECT_TRUE(texto.startsWith(QStringLiteral("Error #  "))) << texto.toStdString();
        EXPECT_TRUE(texto.endsWith(QStringLiteral("  ") + kMsgParametrosNaoCadastrados + QStringLiteral(" \r")))
            << texto.toStdString();
        // Shown, the window is activated again: the same box, and it stays.
        j.show();
        ProcessaEventos();
        EXPECT_TRUE(j.isVisible());
        for (const QString& x : msgs.textos())
            EXPECT_EQ(x, texto);
        EXPECT_TRUE(NumeradasVisiveis(j).isEmpty());
        EXPECT_TRUE(j.entrada(QStringLiteral("mnuSai"))->isVisible());
        const qsizetype caixas = msgs.caixas().size();
        k.conserta(t);
        j.ativa();
        EXPECT_EQ(NumeradasVisiveis(j), TodasNumeradas());
        EXPECT_EQ(t.conta(QStringLiteral("InfoConex")), 1);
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
    j.clica(QStringLiteral("mnuAjudaSobre"));
    auto* s = j.findChild<frmSobre*>();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isModal());
    QPointer<frmSobre> vivo(s);
    QTest::keyClick(s->cmdCarga, Qt::Key_Return);
    EXPECT_EQ(t.conta(QStringLiteral("QORPMENUSEL")), 51);
    QTest::keyClick(s->cmdok, Qt::Key_Escape);
    ProcessaEventos();
    EXPECT_TRUE(vivo.isNull()) << "Esc closes the about box";
    EXPECT_TRUE(msgs.caixas().isEmpty());
}

TEST(JanelaPrincipal, LinhasNuncaMostradasESeparadoresDaTabela)
{
    using A = AcaoMenu;
    auto definicao = [] {
        DefinicaoPrograma d;
        EntradaMenu movimento{QStringLiteral("2.2"), 1, QStringLiteral("mnuCPRMov"), QStringLiteral("2.2-. &Movimento"), {}, QStringLiteral("22"), A::Submenu};
        movimento.nuncaMostrada = true;
        EntradaMenu datas{QStringLiteral("2.2.1"), 2, QStringLiteral("mnuMovCPRDeve"), QStringLiteral("2.2.1-. Altera Datas dos Eventos"), {}, QStringLiteral("221"), A::Padrao};
        datas.nuncaMostrada = true;
        d.menu = {
            {QStringLiteral("2.1"), 1, QStringLiteral("mnuMovCPROcu"), QStringLiteral("2.1-. Analise Ocupação"), QStringLiteral("frmMovCPROcupacao"), QStringLiteral("21"), A::Barra},
            movimento,
            datas,
            Separador(QStringLiteral("mnu2"), 2),
            {QStringLiteral("2.3"), 1, QStringLiteral("mnuCPRCon"), QStringLiteral("2.3-. &Consultas"), {}, QStringLiteral("23"), A::Submenu},
            {QStringLiteral("2.3.3"), 2, QStringLiteral("mnuConCPREve"), QStringLiteral("2.3.3-. Eventos do MRP"), QStringLiteral("frmConCPREve"), QStringLiteral("233"), A::Padrao},
            Separador(QStringLiteral("mnu3"), 2),
        };
        d.menu += MenuComum();
        RegistraFormsComuns(d.forms);
        return d;
    };
    for (auto funcoes : {std::initializer_list<const char*>{}, {"22", "221", "23"}}) {
        BancoTeste t;
        MensagensGravadas msgs;
        PreparaUsuario(t, funcoes);
        JanelaPrincipal j(t.ctx(), definicao());
        j.ativa();
        EXPECT_FALSE(j.entrada(QStringLiteral("mnuCPRMov"))->isVisible());
        EXPECT_FALSE(j.entrada(QStringLiteral("mnuMovCPRDeve"))->isVisible());
        EXPECT_FALSE(j.entrada(QStringLiteral("mnuCPRMov"))->isEnabled());
        EXPECT_TRUE(j.entrada(QStringLiteral("mnuCPRCon"))->isVisible());
        for (const char* s : {"mnu2", "mnu3"}) {
            EXPECT_TRUE(j.entrada(QString::fromLatin1(s))->isSeparator()) << s;
            EXPECT_TRUE(j.entrada(QString::fromLatin1(s))->isVisible()) << s;
        }
        // The about box still writes the rows never shown into the function catalogue.
        ASSERT_TRUE(RegistraFuncoesMenu(t.ctx(), j.tabela(), QStringLiteral("QorP - Planejamento_MRP")));
        EXPECT_EQ(t.conta(QStringLiteral("QORPMENUSEL")), 5);
        EXPECT_EQ(t.conta(QStringLiteral("QORPMENUSEL"), QStringLiteral("FUNCAO IN ('22', '221')")), 2);
    }
}

namespace {

// A form with the access keys of the query and entry forms: "&Consultar" (the menu has
// "1.5-. &Consultas"), "&Alterar" ("C&alculadora" on the menu bar) and a labelled field.
class FormTeclas : public FormBase {
public:
    explicit FormTeclas(Contexto& c) : FormBase(c, QStringLiteral("frmTeclas"), QStringLiteral("Teclas"))
    {
        auto* lay = new QGridLayout(this);
        campo1 = new QLineEdit(this);
        campo2 = new QLineEdit(this);
        auto* rotulo = new QLabel(QStringLiteral("&Produto"), this);
        rotulo->setBuddy(campo2);
        auto* consultar = criaBotao(QStringLiteral("&Consultar"), QStringLiteral("cmdConsultar"));
        auto* alterar = criaBotao(QStringLiteral("&Alterar"), QStringLiteral("cmdAlterar"));
        lay->addWidget(campo1, 0, 1);
        lay->addWidget(rotulo, 1, 0);
        lay->addWidget(campo2, 1, 1);
        lay->addWidget(consultar, 2, 0);
        lay->addWidget(alterar, 2, 1);
        campo(campo1, QString());
        campo(campo2, QString());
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
    d.forms.registra(QStringLiteral("frmMovMPSCad"), [](Contexto& c) { return new FormTeclas(c); });
    JanelaPrincipal j(t.ctx(), d);
    j.show();
    QApplication::setActiveWindow(&j);
    auto* f = static_cast<FormTeclas*>(j.abreForm(QStringLiteral("mnuMovMPSCad")));
    ASSERT_TRUE(f);
    ProcessaEventos();
    f->campo1->setFocus();
    ProcessaEventos();

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
    ProcessaEventos();
    EXPECT_EQ(f->consultas, 1);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the menu \"1.5-. &Consultas\" opened";

    f->campo1->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
    ProcessaEventos();
    EXPECT_EQ(f->alteracoes, 1);
    EXPECT_TRUE(processos.pedidos.isEmpty()) << "the calculator started";

    f->campo1->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::AltModifier);
    ProcessaEventos();
    EXPECT_EQ(QApplication::focusWidget(), f->campo2) << "a label's key goes to its field";

    // A letter the form does not use still opens its menu.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::AltModifier);
    ProcessaEventos();
    QWidget* menu = QApplication::activePopupWidget();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), QStringLiteral("mnuMPSMov"));
    menu->close();
    ProcessaEventos();
}

TEST(Programa, TextosDoQtEmPortuguesTitulosSemONomeDoProgramaEIconeProprio)
{
    PreparaAplicacao(InfoQorMps());
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
    EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("Imprimir"));
    EXPECT_EQ(QCoreApplication::translate("QPageSetupWidget", "Landscape"), QStringLiteral("Paisagem"));
    // No display name: the window system gets the captions exactly as the forms set them.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QGuiApplication::applicationName());
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    EXPECT_FALSE(QApplication::windowIcon().availableSizes().isEmpty());
    // Boxes without a title of their own carry the product name.
    plat::PedidoMensagem visto;
    plat::defineRespondedor([&visto](const plat::PedidoMensagem& p) {
        visto = p;
        return p.padrao;
    });
    plat::MsgBox(QStringLiteral("x"));
    plat::defineRespondedor({});
    EXPECT_EQ(visto.titulo, QStringLiteral("QorP - Plano_Mestre"));
}
