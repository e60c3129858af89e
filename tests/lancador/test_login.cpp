// The launcher against a real database: the choice of the connection, the login, the
// program buttons, the password change and the start of a module program.

#include "support/Fixture.h"

#include "common/base/Configuracao.h"
#include "common/base/LinhaRetorno.h"
#include "common/sessao/ModConexao.h"
#include "common/sessao/MostraErro.h"
#include "common/base/Senha.h"
#include "common/base/Sql.h"
#include "launcher/ModConexaoLancador.h"
#include "Apoio.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace qor;
using namespace qor::lancador;
using namespace qor::teste;

namespace {

class Lancamento : public ::testing::Test {
protected:
    BancoTeste t;
    MensagensGravadas msgs;
    Lancador l;
    QDate hoje = QDate(2026, 4, 13);

    void SetUp() override
    {
        t.insereParametrosSistema(QStringLiteral("Metalúrgica Teste"));
        t.insereUsuario(QStringLiteral("ANA"), QStringLiteral("SENHA123"));
        t.insereUsuario(QStringLiteral("INATIVO"), QStringLiteral("SENHA123"), QStringLiteral("N"));
        EscreveConfiguracao(QDir(t.pasta()).filePath(QStringLiteral("PLANTA.INI")), TipoBancoTeste(),
                            t.stringConexao(), QStringLiteral("."));
        renova(QStringLiteral("ANA"), QStringLiteral("20260320"));
        l.c.programa = InfoLancador();
        l.c.pastaPrograma = t.pasta();
        l.dataServidor = [this] { return hoje; };
    }

    void renova(const QString& matricula, const QString& data)
    {
        t.bd().executa(QStringLiteral("UPDATE GRLAMATR SET AMATR_RENOVA = ") + SqlTexto(data) +
                       QStringLiteral(" WHERE AMATR_MATRICULA = ") + SqlTexto(matricula, 15));
    }
    void concede(const QString& matricula, const QString& funcao)
    {
        t.insere(QStringLiteral("AUTORIZAMATRS"), {{QStringLiteral("CODIGOEMP"), QStringLiteral("01")},
                                                   {QStringLiteral("MATRICULA"), Pad(matricula, 15)},
                                                   {QStringLiteral("FUNCAO"), Pad(funcao, 8)}});
    }
    void abre() { ASSERT_EQ(AbreConexao(l, QStringLiteral("PLANTA.INI")), Escolha::Aberta) << msgs.textos().join(QLatin1Char('|')).toStdString(); }
};

} // namespace

TEST_F(Lancamento, EscolhaDaConexao)
{
    QString dica;
    EXPECT_EQ(AbreConexao(l, QStringLiteral("PLANTA.INI"), [&](const QString& d) { dica = d; }), Escolha::Aberta);
    EXPECT_EQ(dica, QStringLiteral("Conectando ao Servidor de Banco de Dados ") + TipoBancoTeste() + QStringLiteral(". Aguarde..."));
    EXPECT_TRUE(l.c.gBancoDados);
    EXPECT_TRUE(l.conexaoEscolhida);
    EXPECT_EQ(l.c.gArquivoConexao, QStringLiteral("PLANTA.INI"));
    EXPECT_TRUE(msgs.caixas().isEmpty());

    // No file selected.
    Lancador outro;
    outro.c.pastaPrograma = t.pasta();
    EXPECT_EQ(AbreConexao(outro, QStringLiteral(" ")), Escolha::SemSelecao);
    EXPECT_EQ(msgs.textos().last(), QStringLiteral("É necessário selecionar uma conexão."));

    // An empty file: "Arquivo inválido" on reading and again for the missing connection string.
    QFile(QDir(t.pasta()).filePath(QStringLiteral("VAZIO.INI"))).open(QIODevice::WriteOnly);
    MensagensGravadas m;
    EXPECT_EQ(AbreConexao(outro, QStringLiteral("VAZIO.INI")), Escolha::Invalida);
    EXPECT_EQ(m.textos(), (QStringList{QStringLiteral("Arquivo inválido"), QStringLiteral("Arquivo inválido")}));
    EXPECT_FALSE(outro.c.gBancoDados);
    EXPECT_FALSE(outro.conexaoEscolhida);
}

TEST_F(Lancamento, BancoDeVersaoAntigaRecusadoAntesDoLoginAteSerAtualizado)
{
    // The database is closed again and the list stays for another choice; once upgraded, the
    // same connection opens.
    t.bd().executa(QStringLiteral("UPDATE QORVERSAO SET VERSAO = VERSAO - 1"));
    EXPECT_EQ(AbreConexao(l, QStringLiteral("PLANTA.INI")), Escolha::Invalida);
    ASSERT_EQ(msgs.caixas().size(), 1);
    EXPECT_TRUE(msgs.caixas().at(0).texto.startsWith(QStringLiteral("O banco de dados da conexão PLANTA.INI está na versão ")));
    EXPECT_TRUE(msgs.caixas().at(0).texto.contains(QStringLiteral("\nqoratualiza PLANTA.INI\n")));
    EXPECT_FALSE(l.c.gBancoDados);
    EXPECT_FALSE(l.conexaoEscolhida);

    esquema::atualizaEsquema(t.bd(), MotorTeste());
    EXPECT_EQ(AbreConexao(l, QStringLiteral("PLANTA.INI")), Escolha::Aberta);
    EXPECT_EQ(msgs.caixas().size(), 1);
}

TEST_F(Lancamento, CodigoDeAcessoAbreSoOEditor)
{
    EscreveConfiguracao(QDir(t.pasta()).filePath(QStringLiteral("CONFIG.INI")), QStringLiteral("X"), QStringLiteral("WZKT"),
                        QStringLiteral("."));
    EXPECT_EQ(AbreConexao(l, QStringLiteral("CONFIG.INI")), Escolha::Configuracao);
    EXPECT_FALSE(l.c.gBancoDados);
    EXPECT_FALSE(l.conexaoEscolhida);
    // A login without a database ends the launcher.
    const ResultadoLogin r = Login(l, QStringLiteral("ANA"), QStringLiteral("SENHA123"));
    EXPECT_EQ(r.fim, ResultadoLogin::Encerra);
    EXPECT_EQ(msgs.textos().last(), QStringLiteral("É necessario selecionar uma conexão."));

    // The installation may set its own code; the old one is then an ordinary (bad) connection.
    QFile cfg(QDir(t.pasta()).filePath(QStringLiteral("qorp.cfg")));
    ASSERT_TRUE(cfg.open(QIODevice::WriteOnly));
    cfg.write("[Instalacao]\nCodigoAcessoEditor=QQ77\n");
    cfg.close();
    EscreveConfiguracao(QDir(t.pasta()).filePath(QStringLiteral("NOVO.INI")), QStringLiteral("X"), QStringLiteral("QQ77"),
                        QStringLiteral("."));
    Lancador outro;
    outro.c.pastaPrograma = t.pasta();
    EXPECT_EQ(AbreConexao(outro, QStringLiteral("NOVO.INI")), Escolha::Configuracao);
    Lancador terceiro;
    terceiro.c.pastaPrograma = t.pasta();
    EXPECT_EQ(AbreConexao(terceiro, QStringLiteral("CONFIG.INI")), Escolha::Encerra); // "WZKT" is no ODBC string
}

TEST_F(Lancamento, LoginCarregaEmpresaEHabilitaBotoesPorPermissao)
{
    abre();
    // No grant for the company: every button.
    ResultadoLogin r = Login(l, QStringLiteral("ANA"), QStringLiteral("senha123"));
    ASSERT_EQ(r.fim, ResultadoLogin::Sucesso) << msgs.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(r.botoes, (Botoes{true, true, true, true, true}));
    EXPECT_EQ(l.c.gNomeEmpresa, QStringLiteral("Metalúrgica Teste"));
    EXPECT_EQ(l.c.gEmpresa, QStringLiteral("01"));
    EXPECT_EQ(l.c.gMatricula, Pad(QStringLiteral("ANA"), 15));
    EXPECT_EQ(l.c.gSenha, QStringLiteral("SENHA123"));
    EXPECT_EQ(r.nome, Pad(QStringLiteral("ANA"), 15));

    // Only the utilities' grant: only that button.
    concede(QStringLiteral("ANA"), QStringLiteral("9"));
    r = Login(l, QStringLiteral("ANA"), QStringLiteral("SENHA123"));
    ASSERT_EQ(r.fim, ResultadoLogin::Sucesso);
    EXPECT_EQ(r.botoes, (Botoes{false, false, false, false, true}));
    concede(QStringLiteral("ANA"), QStringLiteral("3"));
    concede(QStringLiteral("ANA"), QStringLiteral("31")); // a menu grant is no button
    r = Login(l, QStringLiteral("ANA"), QStringLiteral("SENHA123"));
    EXPECT_EQ(r.botoes, (Botoes{false, false, true, false, true}));
    EXPECT_TRUE(msgs.caixas().isEmpty());

    // The rescale switch of the launcher's own row.
    t.insere(QStringLiteral("PARAMPAMBMR"), {{QStringLiteral("USUARIO"), Pad(QStringLiteral("ANA"), 15)},
                                             {QStringLiteral("MODULO"), Pad(QStringLiteral("QORP"), 15)},
                                             {QStringLiteral("RESAJUSTADA"), QStringLiteral("N")}});
    ASSERT_EQ(Login(l, QStringLiteral("ANA"), QStringLiteral("SENHA123")).fim, ResultadoLogin::Sucesso);
    EXPECT_EQ(l.c.gResAjustada, QStringLiteral("N"));
}

TEST_F(Lancamento, FormaDaSenhaRecusadaSemContarTentativa)
{
    abre();
    struct Caso {
        QString senha;
        QString mensagem;
    };
    const Caso casos[] = {
        {QString(), QStringLiteral("Senha não cadastrada. Favor cadastrar a sua senha.")},
        {QStringLiteral("   "), QStringLiteral("Senha não cadastrada. Favor cadastrar a sua senha.")},
        {QStringLiteral("SEN'A123"), QStringLiteral("Verifique a senha digitada.")},
        {QStringLiteral("SEN A123"), QStringLiteral("Verifique a senha digitada.")},
        {QStringLiteral("SENHA-12"), QStringLiteral("Verifique a senha digitada.")},
        {QStringLiteral("SENHAÇ12"), QStringLiteral("Verifique a senha digitada.")},
    };
    for (const Caso& caso : casos) {
        MensagensGravadas m;
        const ResultadoLogin r = Login(l, QStringLiteral("ANA"), caso.senha);
        EXPECT_EQ(r.fim, ResultadoLogin::Recusada) << caso.senha.toStdString();
        EXPECT_TRUE(r.focoNaSenha);
        ASSERT_EQ(m.caixas().size(), 1) << caso.senha.toStdString();
        EXPECT_EQ(m.caixas().at(0).texto, caso.mensagem);
        EXPECT_EQ(m.caixas().at(0).icone, plat::Icone::Exclamacao);
    }
    EXPECT_EQ(l.tentativas, 0);
    // A shorter password passes the form check and logs in when it matches.
    t.insereUsuario(QStringLiteral("BETO"), QStringLiteral("AB1"));
    EXPECT_EQ(Login(l, QStringLiteral("BETO"), QStringLiteral("ab1")).fim, ResultadoLogin::Sucesso);
}

TEST_F(Lancamento, TerceiraFalhaEncerraOLancadorMesmoComSucessoNoMeio)
{
    abre();
    struct Passo {
        QString nome, senha;
        ResultadoLogin::Fim fim;
        QString mensagem;
        bool nomeMantido;
    };
    const Passo passos[] = {
        {QStringLiteral("ANA"), QStringLiteral("ERRADA12"), ResultadoLogin::Falha, QStringLiteral("Senha inválida do usuário "), false},
        {QStringLiteral("ANA"), QStringLiteral("SENHA123"), ResultadoLogin::Sucesso, QString(), true},
        {QStringLiteral("ana"), QStringLiteral("SENHA123"), ResultadoLogin::Encerra, kMsgParametrosConexao, false}, // parameter load first
    };
    for (const Passo& p : passos) {
        MensagensGravadas m;
        const ResultadoLogin r = Login(l, p.nome, p.senha);
        EXPECT_EQ(r.fim, p.fim) << p.nome.toStdString();
        if (!p.mensagem.isEmpty()) {
            ASSERT_FALSE(m.caixas().isEmpty());
            EXPECT_EQ(m.caixas().at(0).texto, p.mensagem);
        }
        if (p.fim == ResultadoLogin::Falha) {
            EXPECT_TRUE(r.senha.isEmpty());
            EXPECT_TRUE(r.nome.isEmpty());
        }
    }
    EXPECT_EQ(l.tentativas, 1);

    renova(QStringLiteral("ANA"), QStringLiteral("00000000"));
    ResultadoLogin r = Login(l, QStringLiteral("ANA"), QStringLiteral("SENHA123"));
    EXPECT_EQ(r.fim, ResultadoLogin::Falha);
    EXPECT_EQ(msgs.textos().last(), QStringLiteral("Senha expirou e deverá ser alterada "));
    EXPECT_EQ(r.nome, Pad(QStringLiteral("ANA"), 15)); // the name stays, the password goes
    EXPECT_TRUE(r.senha.isEmpty());
    EXPECT_EQ(l.tentativas, 2);

    MensagensGravadas m;
    r = Login(l, QStringLiteral("ANA"), QStringLiteral("OUTRA123"));
    EXPECT_EQ(r.fim, ResultadoLogin::Encerra);
    ASSERT_EQ(m.caixas().size(), 2);
    EXPECT_EQ(m.caixas().at(1).texto, QStringLiteral("Usuário não autorizado, número de tentativas excedido."));
    EXPECT_EQ(m.caixas().at(1).titulo, QStringLiteral("Sinto muito!!!"));
    EXPECT_EQ(m.caixas().at(1).icone, plat::Icone::Critico);
}

TEST_F(Lancamento, UsuarioDesconhecidoOuInativoEncerraNaCargaDeParametros)
{
    abre();
    for (const char* nome : {"NINGUEM", "INATIVO"}) {
        MensagensGravadas m;
        EXPECT_EQ(Login(l, QString::fromLatin1(nome), QStringLiteral("SENHA123")).fim, ResultadoLogin::Encerra) << nome;
        EXPECT_EQ(m.textos(), QStringList{kMsgParametrosConexao}) << nome;
    }
}

TEST(SenhaExpirada, TresMesesAteODiaExato)
{
    struct Caso {
        const char* renova;
        QDate hoje;
        bool expirada;
    };
    const Caso casos[] = {
        {"20260113", QDate(2026, 4, 13), false}, // exactly three months later
        {"20260113", QDate(2026, 4, 14), true},
        {"20260113", QDate(2026, 1, 13), false},
        {"20251130", QDate(2026, 2, 28), false}, // no 30 February: the end of the month
        {"20251130", QDate(2026, 3, 1), true},
        {"20251215", QDate(2026, 3, 15), false}, // across the year
        {"00000000", QDate(2026, 1, 1), true},
        {"        ", QDate(2026, 1, 1), true},
        {"20261301", QDate(2026, 1, 1), true},
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(SenhaExpirada(QString::fromLatin1(caso.renova), caso.hoje), caso.expirada)
            << caso.renova << " " << caso.hoje.toString(Qt::ISODate).toStdString();
}

TEST_F(Lancamento, ExpiracaoNoDiaExatoPeloLogin)
{
    abre();
    renova(QStringLiteral("ANA"), QStringLiteral("20260113"));
    EXPECT_EQ(Login(l, QStringLiteral("ANA"), QStringLiteral("SENHA123")).fim, ResultadoLogin::Sucesso);
    hoje = QDate(2026, 4, 14);
    EXPECT_EQ(Login(l, QStringLiteral("ANA"), QStringLiteral("SENHA123")).fim, ResultadoLogin::Falha);
    EXPECT_EQ(msgs.textos().last(), QStringLiteral("Senha expirou e deverá ser alterada "));
}

TEST_F(Lancamento, LinhaDe45ColunasParaOModulo)
{
    abre();
    ASSERT_EQ(Login(l, QStringLiteral("ANA"), QStringLiteral("senha123")).fim, ResultadoLogin::Sucesso);
    InicioGravado g(t.pasta());
    IniciaModulo(l, 0);
    ASSERT_EQ(g.inicios.size(), 1);
    const Inicio& i = g.inicios.at(0);
    EXPECT_EQ(i.caminho, QDir(t.pasta()).filePath(QStringLiteral("qormps")));
    EXPECT_EQ(i.argumentos, QStringList{QStringLiteral("--linha-stdin")}); // the line is not on the command line
    EXPECT_EQ(i.entrada, QStringLiteral("PLANTA.INI          01SENHA123ANA            \n"));
    EXPECT_EQ(l.linhaComando.size(), 45);
    EXPECT_FALSE(l.c.gBancoDados); // closed before the start
    EXPECT_FALSE(l.bancoAberto);

    // A short user, a short company and a password with an apostrophe (as a return line may
    // carry it): apostrophe as a blank, upper case.
    l.c.gEmpresa = QStringLiteral("1");
    l.c.gSenha = QStringLiteral("ab'c");
    l.c.gMatricula = QStringLiteral("JO");
    IniciaModulo(l, 4);
    ASSERT_EQ(g.inicios.size(), 2);
    EXPECT_EQ(g.inicios.at(1).caminho, QDir(t.pasta()).filePath(QStringLiteral("qortab")));
    EXPECT_EQ(g.inicios.at(1).entrada, QStringLiteral("PLANTA.INI          01AB C    JO             \n"));
    const LinhaComando lida = LeLinhaComando(l.linhaComando);
    EXPECT_EQ(lida.matricula, QStringLiteral("JO             "));
    EXPECT_EQ(lida.senha, QStringLiteral("AB C    "));
}

TEST_F(Lancamento, ProgramaAusenteMostraOErroPadraoEEncerra)
{
    abre();
    ASSERT_EQ(Login(l, QStringLiteral("ANA"), QStringLiteral("SENHA123")).fim, ResultadoLogin::Sucesso);
    EXPECT_FALSE(IniciaModulo(l, 1)); // no qorcrp in the test folder
    ASSERT_EQ(msgs.caixas().size(), 1);
    EXPECT_TRUE(msgs.caixas().at(0).texto.contains(QStringLiteral("Error #  53")));
    EXPECT_TRUE(msgs.caixas().at(0).texto.contains(
        QStringLiteral("Função não está instalada corretamente, verifique e corrija antes de tentar novamente")));
    EXPECT_FALSE(l.c.gBancoDados);
}

TEST_F(Lancamento, RetornoDoModuloEntraDeNovo)
{
    const QString linha = MontaLinhaRetorno(t.stringConexao(), QStringLiteral("PLANTA.INI"), QStringLiteral("01"),
                                            QStringLiteral("ANA"), TipoBancoTeste(), QStringLiteral("."),
                                            QStringLiteral("SENHA123"));
    AplicaLinhaRetorno(l, linha);
    EXPECT_TRUE(l.inicioRetorno);
    EXPECT_EQ(l.matriculaRetorno, Pad(QStringLiteral("ANA"), 15));
    ASSERT_TRUE(AbreBancoRetorno(l));
    // The connection of the line is used, whatever file is selected or none.
    QString dica;
    EXPECT_EQ(AbreConexao(l, QStringLiteral("OUTRO.INI"), [&](const QString& d) { dica = d; }), Escolha::Aberta);
    EXPECT_EQ(dica, QStringLiteral("Carregando programa. Aguarde..."));
    const ResultadoLogin r = Login(l, l.matriculaRetorno, l.c.gSenha);
    ASSERT_EQ(r.fim, ResultadoLogin::Sucesso) << msgs.textos().join(QLatin1Char('|')).toStdString();
    InicioGravado g(t.pasta());
    IniciaModulo(l, 0);
    ASSERT_EQ(g.inicios.size(), 1);
    EXPECT_EQ(g.inicios.at(0).entrada, QStringLiteral("PLANTA.INI          01SENHA123ANA            \n"));

    // A blank password field stops at the form check; the user types it.
    Lancador outro;
    outro.c.pastaPrograma = t.pasta();
    AplicaLinhaRetorno(outro, MontaLinhaRetorno(t.stringConexao(), QStringLiteral("PLANTA.INI"), QStringLiteral("01"),
                                                QStringLiteral("ANA"), TipoBancoTeste(), QStringLiteral("."), QString()));
    ASSERT_TRUE(AbreBancoRetorno(outro));
    MensagensGravadas m;
    EXPECT_EQ(Login(outro, outro.matriculaRetorno, outro.c.gSenha).fim, ResultadoLogin::Recusada);
    EXPECT_EQ(m.textos(), QStringList{QStringLiteral("Senha não cadastrada. Favor cadastrar a sua senha.")});
}

TEST(NovaSenha, RegrasEMensagens)
{
    Contexto c;
    struct Caso {
        QString nova;
        QStringList mensagens;
        bool esvazia;
    };
    const QString invalida = QStringLiteral("Senha inválida, favor informe a senha de oito(8) posições usando "
                                            "(ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890)");
    const Caso casos[] = {
        {QStringLiteral("ABC1234"), {QStringLiteral("A senha deverá ser de 8 posições.")}, false},
        {QStringLiteral("12345678"), {QStringLiteral("A senha deverá pelo menos um caráter alfabético.")}, false},
        {QStringLiteral("ABCDEFGH"), {QStringLiteral("A senha deverá pelo menos um caráter numérico.")}, false},
        {QStringLiteral("ABC'1234"), {QStringLiteral("Verifique a senha digitada."), invalida}, false},
        {QStringLiteral("ABC-1234"), {QStringLiteral("Verifique a senha digitada."), invalida}, false},
        {QStringLiteral("senha123"), {QStringLiteral("A nova senha deverá ser diferente a atual, verifique e corrija")}, true},
        {QStringLiteral("NOVA2026"), {}, false},
        {QStringLiteral("1NOVA202"), {}, false},
    };
    for (const Caso& caso : casos) {
        MensagensGravadas m;
        const ResultadoNovaSenha r = ValidaNovaSenha(c, caso.nova, QStringLiteral("SENHA123"));
        EXPECT_EQ(r.aceita, caso.mensagens.isEmpty()) << caso.nova.toStdString();
        EXPECT_EQ(r.esvazia, caso.esvazia) << caso.nova.toStdString();
        EXPECT_EQ(m.textos(), caso.mensagens) << caso.nova.toStdString();
    }
    // The first position of kind "XXXXXX" must be a letter.
    c.gTipoBanco = QStringLiteral("XXXXXX");
    MensagensGravadas m;
    EXPECT_FALSE(ValidaNovaSenha(c, QStringLiteral("1NOVA202"), QStringLiteral("SENHA123")).aceita);
    EXPECT_EQ(m.textos(), QStringList{QStringLiteral("A primeira posição deverá ser alfabética e maiúscula.")});
}

TEST_F(Lancamento, TrocaDeSenhaGravaCifradaComADataDoServidor)
{
    renova(QStringLiteral("ANA"), QStringLiteral("00000000")); // must change
    abre();
    EXPECT_EQ(Login(l, QStringLiteral("ANA"), QStringLiteral("SENHA123")).fim, ResultadoLogin::Falha);

    EXPECT_EQ(VerificaSenhaAtual(l, QStringLiteral("ANA"), QStringLiteral("ERRADA12")), SenhaAtual::NaoConfere);
    EXPECT_EQ(msgs.textos().last(), QStringLiteral("Senha atual não confere"));
    EXPECT_EQ(VerificaSenhaAtual(l, QStringLiteral("NINGUEM"), QStringLiteral("SENHA123")), SenhaAtual::NaoCadastrada);
    EXPECT_EQ(msgs.textos().last(), QStringLiteral("Matrícula não cadastrada, verifique e corrija."));
    EXPECT_EQ(VerificaSenhaAtual(l, QStringLiteral("ANA"), QStringLiteral("senha123")), SenhaAtual::Confere);

    ASSERT_EQ(GravaNovaSenha(l, QStringLiteral("ANA"), QStringLiteral("nova2026")), Gravacao::Gravada);
    EXPECT_EQ(t.valor(QStringLiteral("SELECT AMATR_RENOVA FROM GRLAMATR WHERE AMATR_MATRICULA = 'ANA'")).toString(),
              QStringLiteral("20260413"));
    EXPECT_EQ(t.valor(QStringLiteral("SELECT AMATR_SENHA FROM GRLAMATR WHERE AMATR_MATRICULA = 'ANA'")).toString().trimmed(),
              CifraSenha(QStringLiteral("NOVA2026"), QStringLiteral("1"), ChaveCifraSenha(t.pasta())).trimmed());
    EXPECT_EQ(Login(l, QStringLiteral("ANA"), QStringLiteral("NOVA2026")).fim, ResultadoLogin::Sucesso);
    EXPECT_EQ(Login(l, QStringLiteral("ANA"), QStringLiteral("SENHA123")).fim, ResultadoLogin::Falha);
    // Valid for three months from the day of the change.
    hoje = QDate(2026, 7, 13);
    EXPECT_EQ(Login(l, QStringLiteral("ANA"), QStringLiteral("NOVA2026")).fim, ResultadoLogin::Sucesso);
}
