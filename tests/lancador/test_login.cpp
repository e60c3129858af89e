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

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::lancador;
using namespace qor::teste;

namespace {

// Gives each test a fresh database, message recorder and launcher, with one usable user, one
// inactive user and a connection file in the test folder. The usual order in a test is abre, then
// Login, then a look at the result and at the launcher's context; Login works on the database that
// the opening put in place.
class Lancamento : public ::testing::Test {
protected:
    // Declared first and so destroyed last: the launcher below may still hold an open connection
    // to this database when a test ends.
    BancoTeste t;
    // Collects the message boxes of the whole test. A test that must count the boxes of one call
    // declares a second recorder, which starts empty; once that one is gone, this one records
    // again.
    MensagensGravadas msgs;
    Lancador l;
    // The date the launcher takes for the server's. Assigning it in the middle of a test moves the
    // clock for the next login, because the lambda in SetUp reads the member at the time of the
    // call.
    QDate hoje = QDate(2026, 4, 13);

    void SetUp() override
    {
        t.insereParametrosSistema(u"Metalúrgica Teste"_s);
        t.insereUsuario(u"ANA"_s, u"SENHA123"_s);
        t.insereUsuario(u"INATIVO"_s, u"SENHA123"_s, u"N"_s);
        EscreveConfiguracao(QDir(t.pasta()).filePath(u"PLANTA.INI"_s), TipoBancoTeste(),
                            t.stringConexao(), u"."_s);
        // Three months from 20260320 end on 20260620, so ANA's password is valid on the default
        // date of 13 April 2026 and tests about other matters do not run into the expiry.
        renova(u"ANA"_s, u"20260320"_s);
        l.c.programa = InfoLancador();
        l.c.pastaPrograma = t.pasta();
        l.dataServidor = [this] { return hoje; };
    }

    // Sets the renewal date directly in the table, as yyyyMMdd or as a text that is no date, such
    // as 00000000, to force the expiry. For a user who is not in the table the update changes
    // nothing.
    void renova(const QString& matricula, const QString& data)
    {
        t.bd().executa(u"UPDATE GRLAMATR SET AMATR_RENOVA = "_s + SqlTexto(data) +
                       u" WHERE AMATR_MATRICULA = "_s + SqlTexto(matricula, 15));
    }
    // Adds one grant for company 01, with user and function padded to 15 and 8 characters. The
    // first grant also takes buttons away: without a grant the user gets all five, afterwards just
    // the granted ones.
    void concede(const QString& matricula, const QString& funcao)
    {
        t.insere(u"AUTORIZAMATRS"_s, {{u"CODIGOEMP"_s, u"01"_s},
                                                   {u"MATRICULA"_s, Pad(matricula, 15)},
                                                   {u"FUNCAO"_s, Pad(funcao, 8)}});
    }
    // Returns void because ASSERT_EQ needs that. A failure leaves this helper and not the calling
    // test, so the recorded messages are printed here, next to the cause.
    void abre() { ASSERT_EQ(AbreConexao(l, u"PLANTA.INI"_s), Escolha::Aberta) << msgs.textos().join(QLatin1Char('|')).toStdString(); }
};

} // namespace

TEST_F(Lancamento, EscolhaDaConexao)
{
    QString dica;
    // The callback receives the text to show while the connection is being made; it names the kind
    // of database, so the expected text is built from TipoBancoTeste.
    EXPECT_EQ(AbreConexao(l, u"PLANTA.INI"_s, [&](const QString& d) { dica = d; }), Escolha::Aberta);
    EXPECT_EQ(dica, u"Conectando ao Servidor de Banco de Dados "_s + TipoBancoTeste() + u". Aguarde..."_s);
    EXPECT_TRUE(l.c.gBancoDados);
    EXPECT_TRUE(l.conexaoEscolhida);
    EXPECT_EQ(l.c.gArquivoConexao, u"PLANTA.INI"_s);
    EXPECT_TRUE(msgs.caixas().isEmpty());

    // No file selected.
    Lancador outro;
    outro.c.pastaPrograma = t.pasta();
    // A single blank counts as no selection, just as an empty list entry would look to the user.
    EXPECT_EQ(AbreConexao(outro, u" "_s), Escolha::SemSelecao);
    EXPECT_EQ(msgs.textos().last(), u"É necessário selecionar uma conexão."_s);

    // An empty file: "Arquivo inválido" on reading and again for the missing connection string.
    QFile(QDir(t.pasta()).filePath(u"VAZIO.INI"_s)).open(QIODevice::WriteOnly);
    MensagensGravadas m;
    EXPECT_EQ(AbreConexao(outro, u"VAZIO.INI"_s), Escolha::Invalida);
    EXPECT_EQ(m.textos(), (QStringList{u"Arquivo inválido"_s, u"Arquivo inválido"_s}));
    EXPECT_FALSE(outro.c.gBancoDados);
    EXPECT_FALSE(outro.conexaoEscolhida);
}

TEST_F(Lancamento, BancoDeVersaoAntigaRecusadoAntesDoLoginAteSerAtualizado)
{
    // The database is closed again and the list stays for another choice; once upgraded, the
    // same connection opens.
    t.bd().executa(u"UPDATE QORVERSAO SET VERSAO = VERSAO - 1"_s);
    // The version is now one below the expected one, which gives Invalida and not Encerra: the
    // launcher goes on and the same object can try again below.
    EXPECT_EQ(AbreConexao(l, u"PLANTA.INI"_s), Escolha::Invalida);
    ASSERT_EQ(msgs.caixas().size(), 1);
    // Only the fixed parts of the text are compared, since the version numbers between them change
    // with the schema.
    EXPECT_TRUE(msgs.caixas().at(0).texto.startsWith(u"O banco de dados da conexão PLANTA.INI está na versão "_s));
    EXPECT_TRUE(msgs.caixas().at(0).texto.contains(u"\nqoratualiza PLANTA.INI\n"_s));
    EXPECT_FALSE(l.c.gBancoDados);
    EXPECT_FALSE(l.conexaoEscolhida);

    esquema::atualizaEsquema(t.bd(), MotorTeste());
    EXPECT_EQ(AbreConexao(l, u"PLANTA.INI"_s), Escolha::Aberta);
    // Still the one box of the refused attempt: the successful opening shows none.
    EXPECT_EQ(msgs.caixas().size(), 1);
}

TEST_F(Lancamento, CodigoDeAcessoAbreSoOEditor)
{
    // The access code stands where the connection string belongs. The kind "X" does not matter,
    // because the code is recognised without a connection being opened.
    EscreveConfiguracao(QDir(t.pasta()).filePath(u"CONFIG.INI"_s), u"X"_s, u"WZKT"_s,
                        u"."_s);
    EXPECT_EQ(AbreConexao(l, u"CONFIG.INI"_s), Escolha::Configuracao);
    EXPECT_FALSE(l.c.gBancoDados);
    EXPECT_FALSE(l.conexaoEscolhida);
    // A login without a database ends the launcher.
    const ResultadoLogin r = Login(l, u"ANA"_s, u"SENHA123"_s);
    EXPECT_EQ(r.fim, ResultadoLogin::Encerra);
    EXPECT_EQ(msgs.textos().last(), u"É necessario selecionar uma conexão."_s);

    // The installation may set its own code; the old one is then an ordinary (bad) connection.
    QFile cfg(QDir(t.pasta()).filePath(u"qorp.cfg"_s));
    ASSERT_TRUE(cfg.open(QIODevice::WriteOnly));
    cfg.write("[Instalacao]\nCodigoAcessoEditor=QQ77\n");
    // Closing writes the buffered bytes out, so the launcher finds the complete setting when it
    // reads the file.
    cfg.close();
    EscreveConfiguracao(QDir(t.pasta()).filePath(u"NOVO.INI"_s), u"X"_s, u"QQ77"_s,
                        u"."_s);
    Lancador outro;
    outro.c.pastaPrograma = t.pasta();
    EXPECT_EQ(AbreConexao(outro, u"NOVO.INI"_s), Escolha::Configuracao);
    Lancador terceiro;
    terceiro.c.pastaPrograma = t.pasta();
    // Compare the empty file in EscolhaDaConexao: a missing connection string gives Invalida and
    // lets the user choose again, while a string that cannot be used to connect gives Encerra.
    EXPECT_EQ(AbreConexao(terceiro, u"CONFIG.INI"_s), Escolha::Encerra); // "WZKT" is no ODBC string
}

TEST_F(Lancamento, LoginCarregaEmpresaEHabilitaBotoesPorPermissao)
{
    abre();
    // No grant for the company: every button.
    ResultadoLogin r = Login(l, u"ANA"_s, u"senha123"_s);
    ASSERT_EQ(r.fim, ResultadoLogin::Sucesso) << msgs.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(r.botoes, (Botoes{true, true, true, true, true}));
    EXPECT_EQ(l.c.gNomeEmpresa, u"Metalúrgica Teste"_s);
    EXPECT_EQ(l.c.gEmpresa, u"01"_s);
    EXPECT_EQ(l.c.gMatricula, Pad(u"ANA"_s, 15));
    EXPECT_EQ(l.c.gSenha, u"SENHA123"_s);
    EXPECT_EQ(r.nome, Pad(u"ANA"_s, 15));

    // Only the utilities' grant: only that button.
    concede(u"ANA"_s, u"9"_s);
    r = Login(l, u"ANA"_s, u"SENHA123"_s);
    ASSERT_EQ(r.fim, ResultadoLogin::Sucesso);
    // The buttons are in the order of the indexes that IniciaModulo takes. Function 9 belongs to
    // index 4 and function 3, granted next, to index 2, so a function code is not the position of
    // its button.
    EXPECT_EQ(r.botoes, (Botoes{false, false, false, false, true}));
    concede(u"ANA"_s, u"3"_s);
    concede(u"ANA"_s, u"31"_s); // a menu grant is no button
    // The grants are read again at each login, so a grant added after an earlier login takes
    // effect here without opening the connection again.
    r = Login(l, u"ANA"_s, u"SENHA123"_s);
    EXPECT_EQ(r.botoes, (Botoes{false, false, true, false, true}));
    EXPECT_TRUE(msgs.caixas().isEmpty());

    // The rescale switch of the launcher's own row.
    t.insere(u"PARAMPAMBMR"_s, {{u"USUARIO"_s, Pad(u"ANA"_s, 15)},
                                             {u"MODULO"_s, Pad(u"QORP"_s, 15)},
                                             {u"RESAJUSTADA"_s, u"N"_s}});
    ASSERT_EQ(Login(l, u"ANA"_s, u"SENHA123"_s).fim, ResultadoLogin::Sucesso);
    EXPECT_EQ(l.c.gResAjustada, u"N"_s);
}

// Checks the stage before the password is compared: a missing password or a character outside
// letters and digits is refused with one warning, the cursor goes back to the password, and the
// attempt counter stays at zero.
TEST_F(Lancamento, FormaDaSenhaRecusadaSemContarTentativa)
{
    abre();
    struct Caso {
        QString senha;
        QString mensagem;
    };
    // The four passwords with a forbidden character are all eight long, so the character alone is
    // the cause: an apostrophe, a blank, a hyphen and an accented letter.
    const Caso casos[] = {
        {QString(), u"Senha não cadastrada. Favor cadastrar a sua senha."_s},
        {u"   "_s, u"Senha não cadastrada. Favor cadastrar a sua senha."_s},
        {u"SEN'A123"_s, u"Verifique a senha digitada."_s},
        {u"SEN A123"_s, u"Verifique a senha digitada."_s},
        {u"SENHA-12"_s, u"Verifique a senha digitada."_s},
        {u"SENHAÇ12"_s, u"Verifique a senha digitada."_s},
    };
    for (const Caso& caso : casos) {
        // A new recorder for each pass, so that the count of one box below holds for this case
        // alone.
        MensagensGravadas m;
        const ResultadoLogin r = Login(l, u"ANA"_s, caso.senha);
        EXPECT_EQ(r.fim, ResultadoLogin::Recusada) << caso.senha.toStdString();
        EXPECT_TRUE(r.focoNaSenha);
        ASSERT_EQ(m.caixas().size(), 1) << caso.senha.toStdString();
        EXPECT_EQ(m.caixas().at(0).texto, caso.mensagem);
        EXPECT_EQ(m.caixas().at(0).icone, plat::Icone::Exclamacao);
    }
    EXPECT_EQ(l.tentativas, 0);
    // A shorter password passes the form check and logs in when it matches.
    t.insereUsuario(u"BETO"_s, u"AB1"_s);
    EXPECT_EQ(Login(l, u"BETO"_s, u"ab1"_s).fim, ResultadoLogin::Sucesso);
}

// Follows the attempt counter through one launcher: a wrong password makes it 1, the success
// leaves it at 1, the failed parameter load does not count, the expired password makes it 2, and
// the next wrong password is the third failure and ends the launcher.
TEST_F(Lancamento, TerceiraFalhaEncerraOLancadorMesmoComSucessoNoMeio)
{
    abre();
    struct Passo {
        QString nome, senha;
        ResultadoLogin::Fim fim;
        QString mensagem;
        bool nomeMantido;
    };
    // The order matters, as the steps share one launcher. The last one shows that the user name,
    // unlike the password, is not turned to upper case: "ana" is treated like an unknown user.
    const Passo passos[] = {
        {u"ANA"_s, u"ERRADA12"_s, ResultadoLogin::Falha, u"Senha inválida do usuário "_s, false},
        {u"ANA"_s, u"SENHA123"_s, ResultadoLogin::Sucesso, QString(), true},
        {u"ana"_s, u"SENHA123"_s, ResultadoLogin::Encerra, kMsgParametrosConexao, false}, // parameter load first
    };
    for (const Passo& p : passos) {
        MensagensGravadas m;
        const ResultadoLogin r = Login(l, p.nome, p.senha);
        EXPECT_EQ(r.fim, p.fim) << p.nome.toStdString();
        // An empty message in the table means that the boxes of that step are not compared.
        if (!p.mensagem.isEmpty()) {
            ASSERT_FALSE(m.caixas().isEmpty());
            EXPECT_EQ(m.caixas().at(0).texto, p.mensagem);
        }
        // A wrong password clears both fields. An expired one, further down, clears just the
        // password, as the user was identified and goes on to change it.
        if (p.fim == ResultadoLogin::Falha) {
            EXPECT_TRUE(r.senha.isEmpty());
            EXPECT_TRUE(r.nome.isEmpty());
        }
    }
    EXPECT_EQ(l.tentativas, 1);

    // Zeros are no date and count as expired, so the right password now fails as well and uses up
    // the second attempt.
    renova(u"ANA"_s, u"00000000"_s);
    ResultadoLogin r = Login(l, u"ANA"_s, u"SENHA123"_s);
    EXPECT_EQ(r.fim, ResultadoLogin::Falha);
    EXPECT_EQ(msgs.textos().last(), u"Senha expirou e deverá ser alterada "_s);
    EXPECT_EQ(r.nome, Pad(u"ANA"_s, 15)); // the name stays, the password goes
    EXPECT_TRUE(r.senha.isEmpty());
    EXPECT_EQ(l.tentativas, 2);

    MensagensGravadas m;
    r = Login(l, u"ANA"_s, u"OUTRA123"_s);
    EXPECT_EQ(r.fim, ResultadoLogin::Encerra);
    // The third failure shows its ordinary message first and the closing one after it, hence the
    // checks on index 1.
    ASSERT_EQ(m.caixas().size(), 2);
    EXPECT_EQ(m.caixas().at(1).texto, u"Usuário não autorizado, número de tentativas excedido."_s);
    EXPECT_EQ(m.caixas().at(1).titulo, u"Sinto muito!!!"_s);
    EXPECT_EQ(m.caixas().at(1).icone, plat::Icone::Critico);
}

// INATIVO has the right password, so its inactive flag alone causes the refusal. Both users get
// the same single message, which does not tell an unknown user from an inactive one, and the
// connection stays usable for the second pass.
TEST_F(Lancamento, UsuarioDesconhecidoOuInativoEncerraNaCargaDeParametros)
{
    abre();
    for (const char* nome : {"NINGUEM", "INATIVO"}) {
        MensagensGravadas m;
        EXPECT_EQ(Login(l, QString::fromLatin1(nome), u"SENHA123"_s).fim, ResultadoLogin::Encerra) << nome;
        EXPECT_EQ(m.textos(), QStringList{kMsgParametrosConexao}) << nome;
    }
}

// The last valid day is the renewal date plus three calendar months, and the password expires on
// the day after. From 20251130 the limit is 28 February 2026, as the day is cut to the length of
// the month. A text that is no date counts as expired: 20261301 has month 13 and is refused
// although its digits are greater than those of today.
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

// Confirms the same limit through Login, which must take today from dataServidor: 20260113 is
// valid up to 13 April 2026, and moving hoje by one day makes the same password fail.
TEST_F(Lancamento, ExpiracaoNoDiaExatoPeloLogin)
{
    abre();
    renova(u"ANA"_s, u"20260113"_s);
    EXPECT_EQ(Login(l, u"ANA"_s, u"SENHA123"_s).fim, ResultadoLogin::Sucesso);
    hoje = QDate(2026, 4, 14);
    EXPECT_EQ(Login(l, u"ANA"_s, u"SENHA123"_s).fim, ResultadoLogin::Falha);
    EXPECT_EQ(msgs.textos().last(), u"Senha expirou e deverá ser alterada "_s);
}

// The line has fixed columns: 20 for the connection file, 2 for the company, 8 for the password
// and 15 for the user, 45 in total. The line break sent on standard input is not part of
// linhaComando.
TEST_F(Lancamento, LinhaDe45ColunasParaOModulo)
{
    abre();
    ASSERT_EQ(Login(l, u"ANA"_s, u"senha123"_s).fim, ResultadoLogin::Sucesso);
    InicioGravado g(t.pasta());
    IniciaModulo(l, 0);
    ASSERT_EQ(g.inicios.size(), 1);
    // Refers into g.inicios, to which the second start below adds an element; that start is
    // therefore read through its own index and not through this reference.
    const Inicio& i = g.inicios.at(0);
    EXPECT_EQ(i.caminho, QDir(t.pasta()).filePath(u"qormps"_s));
    EXPECT_EQ(i.argumentos, QStringList{u"--linha-stdin"_s}); // the line is not on the command line
    EXPECT_EQ(i.entrada, u"PLANTA.INI          01SENHA123ANA            \n"_s);
    EXPECT_EQ(l.linhaComando.size(), 45);
    EXPECT_FALSE(l.c.gBancoDados); // closed before the start
    EXPECT_FALSE(l.bancoAberto);

    // A short user, a short company and a password with an apostrophe (as a return line may
    // carry it): apostrophe as a blank, upper case.
    l.c.gEmpresa = u"1"_s;
    l.c.gSenha = u"ab'c"_s;
    l.c.gMatricula = u"JO"_s;
    IniciaModulo(l, 4);
    ASSERT_EQ(g.inicios.size(), 2);
    EXPECT_EQ(g.inicios.at(1).caminho, QDir(t.pasta()).filePath(u"qortab"_s));
    EXPECT_EQ(g.inicios.at(1).entrada, u"PLANTA.INI          01AB C    JO             \n"_s);
    // Reading the line back keeps the padding of each field, so the receiver gets the full widths
    // of 15 and 8.
    const LinhaComando lida = LeLinhaComando(l.linhaComando);
    EXPECT_EQ(lida.matricula, u"JO             "_s);
    EXPECT_EQ(lida.senha, u"AB C    "_s);
}

// The connection is closed even when the start fails, so after a false result the launcher has no
// open database and cannot simply start another module from the same login.
TEST_F(Lancamento, ProgramaAusenteMostraOErroPadraoEEncerra)
{
    abre();
    ASSERT_EQ(Login(l, u"ANA"_s, u"SENHA123"_s).fim, ResultadoLogin::Sucesso);
    EXPECT_FALSE(IniciaModulo(l, 1)); // no qorcrp in the test folder
    ASSERT_EQ(msgs.caixas().size(), 1);
    EXPECT_TRUE(msgs.caixas().at(0).texto.contains(u"Error #  53"_s));
    EXPECT_TRUE(msgs.caixas().at(0).texto.contains(
        u"Função não está instalada corretamente, verifique e corrija antes de tentar novamente"_s));
    EXPECT_FALSE(l.c.gBancoDados);
}

// The order is AplicaLinhaRetorno, AbreBancoRetorno, AbreConexao, Login. The line fills user,
// password and connection, so the login needs no typing.
TEST_F(Lancamento, RetornoDoModuloEntraDeNovo)
{
    const QString linha = MontaLinhaRetorno(t.stringConexao(), u"PLANTA.INI"_s, u"01"_s,
                                            u"ANA"_s, TipoBancoTeste(), u"."_s,
                                            u"SENHA123"_s);
    AplicaLinhaRetorno(l, linha);
    EXPECT_TRUE(l.inicioRetorno);
    EXPECT_EQ(l.matriculaRetorno, Pad(u"ANA"_s, 15));
    ASSERT_TRUE(AbreBancoRetorno(l));
    // The connection of the line is used, whatever file is selected or none.
    QString dica;
    // There is no OUTRO.INI in the folder. The opening succeeds because the returned connection is
    // already in place, and the module line further down still carries PLANTA.INI.
    EXPECT_EQ(AbreConexao(l, u"OUTRO.INI"_s, [&](const QString& d) { dica = d; }), Escolha::Aberta);
    EXPECT_EQ(dica, u"Carregando programa. Aguarde..."_s);
    const ResultadoLogin r = Login(l, l.matriculaRetorno, l.c.gSenha);
    ASSERT_EQ(r.fim, ResultadoLogin::Sucesso) << msgs.textos().join(QLatin1Char('|')).toStdString();
    InicioGravado g(t.pasta());
    IniciaModulo(l, 0);
    ASSERT_EQ(g.inicios.size(), 1);
    EXPECT_EQ(g.inicios.at(0).entrada, u"PLANTA.INI          01SENHA123ANA            \n"_s);

    // A blank password field stops at the form check; the user types it.
    Lancador outro;
    outro.c.pastaPrograma = t.pasta();
    AplicaLinhaRetorno(outro, MontaLinhaRetorno(t.stringConexao(), u"PLANTA.INI"_s, u"01"_s,
                                                u"ANA"_s, TipoBancoTeste(), u"."_s, QString()));
    // The missing password does not hinder the opening of the database; it is noticed at the
    // login.
    ASSERT_TRUE(AbreBancoRetorno(outro));
    MensagensGravadas m;
    EXPECT_EQ(Login(outro, outro.matriculaRetorno, outro.c.gSenha).fim, ResultadoLogin::Recusada);
    EXPECT_EQ(m.textos(), QStringList{u"Senha não cadastrada. Favor cadastrar a sua senha."_s});
}

// Validation works on a plain context without a database. A password is accepted exactly when no
// message was shown, and esvazia is set just for the new password that equals the current one,
// compared without regard to case.
TEST(NovaSenha, RegrasEMensagens)
{
    Contexto c;
    struct Caso {
        QString nova;
        QStringList mensagens;
        bool esvazia;
    };
    const QString invalida = u"Senha inválida, favor informe a senha de oito(8) posições usando "
                                            "(ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890)"_s;
    // Each refused value breaks one rule: seven characters, no letter, no digit, a forbidden
    // character (which gives two messages), or the current password again.
    const Caso casos[] = {
        {u"ABC1234"_s, {u"A senha deverá ser de 8 posições."_s}, false},
        {u"12345678"_s, {u"A senha deverá pelo menos um caráter alfabético."_s}, false},
        {u"ABCDEFGH"_s, {u"A senha deverá pelo menos um caráter numérico."_s}, false},
        {u"ABC'1234"_s, {u"Verifique a senha digitada."_s, invalida}, false},
        {u"ABC-1234"_s, {u"Verifique a senha digitada."_s, invalida}, false},
        {u"senha123"_s, {u"A nova senha deverá ser diferente a atual, verifique e corrija"_s}, true},
        {u"NOVA2026"_s, {}, false},
        {u"1NOVA202"_s, {}, false},
    };
    for (const Caso& caso : casos) {
        MensagensGravadas m;
        const ResultadoNovaSenha r = ValidaNovaSenha(c, caso.nova, u"SENHA123"_s);
        EXPECT_EQ(r.aceita, caso.mensagens.isEmpty()) << caso.nova.toStdString();
        EXPECT_EQ(r.esvazia, caso.esvazia) << caso.nova.toStdString();
        EXPECT_EQ(m.textos(), caso.mensagens) << caso.nova.toStdString();
    }
    // The first position of kind "XXXXXX" must be a letter.
    c.gTipoBanco = u"XXXXXX"_s;
    MensagensGravadas m;
    EXPECT_FALSE(ValidaNovaSenha(c, u"1NOVA202"_s, u"SENHA123"_s).aceita);
    EXPECT_EQ(m.textos(), QStringList{u"A primeira posição deverá ser alfabética e maiúscula."_s});
}

// Covers the way out of an expired password: the login fails, the current password is checked, the
// new one is stored, and the login works again with the new one alone.
TEST_F(Lancamento, TrocaDeSenhaGravaCifradaComADataDoServidor)
{
    renova(u"ANA"_s, u"00000000"_s); // must change
    abre();
    EXPECT_EQ(Login(l, u"ANA"_s, u"SENHA123"_s).fim, ResultadoLogin::Falha);

    // These checks do not count as login attempts: with one failed login before and two refusals
    // here, the failed login further down would otherwise end the launcher instead of giving
    // Falha.
    EXPECT_EQ(VerificaSenhaAtual(l, u"ANA"_s, u"ERRADA12"_s), SenhaAtual::NaoConfere);
    EXPECT_EQ(msgs.textos().last(), u"Senha atual não confere"_s);
    EXPECT_EQ(VerificaSenhaAtual(l, u"NINGUEM"_s, u"SENHA123"_s), SenhaAtual::NaoCadastrada);
    EXPECT_EQ(msgs.textos().last(), u"Matrícula não cadastrada, verifique e corrija."_s);
    EXPECT_EQ(VerificaSenhaAtual(l, u"ANA"_s, u"senha123"_s), SenhaAtual::Confere);

    ASSERT_EQ(GravaNovaSenha(l, u"ANA"_s, u"nova2026"_s), Gravacao::Gravada);
    EXPECT_EQ(t.valor(u"SELECT AMATR_RENOVA FROM GRLAMATR WHERE AMATR_MATRICULA = 'ANA'"_s).toString(),
              u"20260413"_s);
    // The expected value is computed with the key of the same folder and from the upper-case
    // password. Both sides are trimmed, so that blanks filling the column do not matter.
    EXPECT_EQ(t.valor(u"SELECT AMATR_SENHA FROM GRLAMATR WHERE AMATR_MATRICULA = 'ANA'"_s).toString().trimmed(),
              CifraSenha(u"NOVA2026"_s, u"1"_s, ChaveCifraSenha(t.pasta())).trimmed());
    EXPECT_EQ(Login(l, u"ANA"_s, u"NOVA2026"_s).fim, ResultadoLogin::Sucesso);
    EXPECT_EQ(Login(l, u"ANA"_s, u"SENHA123"_s).fim, ResultadoLogin::Falha);
    // Valid for three months from the day of the change.
    hoje = QDate(2026, 7, 13);
    EXPECT_EQ(Login(l, u"ANA"_s, u"NOVA2026"_s).fim, ResultadoLogin::Sucesso);
}
