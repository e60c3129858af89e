// Internal e-mail: the queue row written by the compose form, the address book, the query of
// sent and received messages (owner, kinds, period, patterns), the body and the viewer, the
// attachments and the printed list.

#include "support/Fixture.h"
#include "support/Golden.h"
#include "support/GradeTeste.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/email/ConsultaEmail.h"
#include "common/sessao/ModHelp.h"
#include "common/email/FilaEmail.h"
#include "common/email/frmConEMLGer.h"
#include "common/email/frmConsTextoVarEm.h"

#include <QPushButton>
#include <utility>
#include "common/email/frmMovEMLCx.h"
#include "common/email/frmMovEMLEn.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/Grade.h"
#include "platform/Db.h"
#include "platform/Impressora.h"
#include "platform/Processos.h"
#include "tools/gerador/Demonstracao.h"
#include "tools/gerador/Gerador.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <unistd.h>

using namespace qor;
using namespace qor::teste;

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

struct PlantaEmail {
    BancoTeste banco;
    Contexto& c = banco.ctx();

    PlantaEmail(const QString& email = S("teste_a@qor.com"))
    {
        banco.insereParametrosSistema();
        c.gNomeEmpresa = S("Empresa Teste");
        Usuario(c.gMatricula, S("O'Brien Teste"), email);
        Usuario(S("OUTRO"), S("Outro Usuário"), S("outro@qor.com"));
        Usuario(S("SEMEMAIL"), S("Sem Endereço"), QString());
    }
    void Usuario(const QString& matricula, const QString& nome, const QString& email)
    {
        banco.insere(S("GRLAMATR"), {{S("AMATR_MATRICULA"), Pad(matricula, 15)}, {S("AMATR_NOME"), nome},
                                     {S("AMATR_EMAIL"), email}, {S("AMATR_STS_ATIVA"), S("S")}});
    }
    // A queued message (queued at "DDMMYYYYHHMMSS"), sent at `enviado` when given.
    void Fila(const QString& de, const QString& para, const QString& assunto, const QString& quando,
              const QString& enviado = QString(), const QString& copia = QString(), const QString& oculta = QString(),
              const QString& anexo = QString())
    {
        email::MensagemEmail m;
        m.de = de;
        m.deNome = S("Remetente");
        m.para = para;
        m.copia = copia;
        m.copiaOculta = oculta;
        m.assunto = assunto;
        m.mensagem = S("Linha 1\nLinha 2");
        m.anexo1 = anexo;
        banco.bd().executa(email::SqlEnfileiraEmail(c, m, quando));
        if (!enviado.isEmpty())
            banco.bd().executa(S("UPDATE GRLAEVML SET DATAEFE = ") + SqlDataHora(c, enviado) +
                               S(" WHERE ASSUNTO = ") + SqlTexto(assunto, email::kLargAssunto));
    }
    QStringList Linha(const QString& colunas)
    {
        QStringList r;
        auto rs = banco.bd().consulta(S("SELECT ") + colunas + S(" FROM GRLAEVML"));
        for (; !rs.eof(); rs.proximo()) {
            QStringList l;
            for (int i = 0; i < rs.totalCampos(); ++i)
                l << rs.texto(i);
            r << l.join(S("|"));
        }
        return r;
    }
};

} // namespace

TEST(Email, FilaPelaTelaDeEnvio)
{
    PlantaEmail p;
    MensagensGravadas msgs;
    frmMovEMLEn f(p.c);
    // Buttons off until the sender is read.
    EXPECT_FALSE(f.cmdAlterar->isEnabled());
    f.carregaRemetente();
    ASSERT_TRUE(f.cmdAlterar->isEnabled());
    // Nothing to anybody: refused, nothing written.
    f.txtAssunto->setText(S("Assunto"));
    f.txtMensagem->setPlainText(S("Corpo"));
    f.cmdAlterar_Click();
    EXPECT_EQ(msgs.textos().value(0), S("E-mail para envio inválido, favor informar alguma das opções (Para,Cc,Copia Oculta)"));
    EXPECT_EQ(p.banco.conta(S("GRLAEVML")), 0);
    // Blind copy only, an apostrophe, a body with line feeds, a copy to the sender.
    f.txtCCo->setText(S("chefe@qor.com"));
    f.txtAssunto->setText(S("Reunião d'agora"));
    f.txtMensagem->setPlainText(S("Primeira linha\nSegunda linha"));
    // An attachment that is not there: refused before anything is written, focus on its field.
    const QString anexo = p.banco.pasta() + S("/a b.txt");
    f.txtAnexo1->setText(S("\"") + anexo + S("\""));
    f.cmdAlterar_Click();
    EXPECT_EQ(msgs.textos().value(1), S("Anexo não encontrado: ") + anexo + S(". Verifique e corrija"));
    EXPECT_EQ(p.banco.conta(S("GRLAEVML")), 0);
    EXPECT_TRUE(f.cmdAlterar->isEnabled());
    {
        QFile a(anexo);
        ASSERT_TRUE(a.open(QIODevice::WriteOnly));
    }
    f.txtAnexo->setText(f.txtAnexo1->text());
    f.txtAnexo1->clear();
    f.chkComCopia->setChecked(true);
    f.carregaRemetente();
    f.cmdAlterar_Click();
    ASSERT_EQ(p.banco.conta(S("GRLAEVML")), 1);
    const QStringList l = p.Linha(S("DE, DENOME, PARA, PARANOME, COPIAESC, COPIA, ASSUNTO, ANEXO1, DOCUMENTO, NUMERO"));
    const QStringList v = l.first().split(S("|"));
    EXPECT_EQ(v[0], Pad(S("teste_a@qor.com"), 50));
    EXPECT_EQ(v[1], Pad(S("O Brien Teste"), 40)); // the user's apostrophe never breaks the insert
    EXPECT_EQ(v[2], Pad(QString(), 250));
    EXPECT_EQ(v[3], Pad(QString(), 40));
    EXPECT_EQ(v[4], Pad(S("chefe@qor.com"), 250));
    EXPECT_EQ(v[5], Pad(S("teste_a@qor.com"), 250));
    EXPECT_EQ(v[6], Pad(S("Reunião d agora"), 80));
    EXPECT_EQ(v[7], Pad(S("\"") + QFileInfo(anexo).canonicalFilePath() + S("\""), 150));
    EXPECT_EQ(v[8] + v[9], QString(20, QLatin1Char(' ')));
    EXPECT_EQ(p.banco.valor(S("SELECT MENSAGEM FROM GRLAEVML")).toString(), Pad(S("Primeira linha\nSegunda linha"), 2000));
    EXPECT_EQ(p.banco.conta(S("GRLAEVML"), S("DATAEFE IS NULL AND DATAENVIO IS NOT NULL")), 1);
    // The form was cleared for the next message.
    EXPECT_TRUE(f.txtCCo->text().isEmpty() && f.txtMensagem->toPlainText().isEmpty());
    EXPECT_FALSE(f.cmdAlterar->isEnabled());
    // A full copy list: the sender's address cut at 250.
    EXPECT_EQ(email::ListaComRemetente(QString(248, QLatin1Char('x')), S("a@b")).left(250).size(), 250);
    EXPECT_EQ(email::ListaComRemetente(QString(), S(" a@b ")), S("a@b"));
}

// An attachment is an existing file the user can read: a full path anywhere, or a path inside
// the option's attachment folder; the row keeps the canonical full path between double quotes.
TEST(Email, AnexoConferidoAntesDaFila)
{
    PlantaEmail p;
    const QString raiz = QFileInfo(p.banco.pasta()).canonicalFilePath();
    const QString pasta = raiz + S("/anexos");
    const QString longa = raiz + S("/") + QString(140, QLatin1Char('d'));
    for (const QString& d : QStringList{pasta + S("/sub"), longa})
        ASSERT_TRUE(QDir().mkpath(d));
    for (const QString& a : QStringList{pasta + S("/a.txt"), pasta + S("/sub/b.txt"), raiz + S("/fora.txt"), longa + S("/x")}) {
        QFile f(a);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QFile::link(raiz + S("/fora.txt"), pasta + S("/atalho.txt")));
    // The folder is stored as the parameter screen writes it; the second option has none.
    p.banco.insere(S("PARAMPIMPEMAIL"), {{S("LOCALEMAIL"), QString(S(" ") + pasta + S("  "))}, {S("LOCALANEXO"), S(" ")}});
    // From the folder up to the root and down again: the traversal shape of a typed path.
    const QString subida = S("../").repeated(pasta.count(QLatin1Char('/')) + 3);
    const QString ok = S("");
    struct Caso {
        QString texto;
        int opcao;
        QString guardado, recusa; // guardado when accepted, else the refusal's start
    };
    const auto q = [](const QString& t) -> QString { return S("\"") + t + S("\""); };
    const Caso casos[] = {
        {S("   "), 1, ok, ok},
        {q(pasta + S("/a.txt")), 1, q(pasta + S("/a.txt")), ok},
        {S(" a.txt "), 1, q(pasta + S("/a.txt")), ok},
        {q(S("sub/../sub/b.txt")), 1, q(pasta + S("/sub/b.txt")), ok},
        {raiz + S("/anexos/../fora.txt"), 2, q(raiz + S("/fora.txt")), ok},
        {S("../fora.txt"), 1, ok, S("Anexo fora da pasta de anexos: ../fora.txt")},
        {subida + raiz.mid(1) + S("/fora.txt"), 1, ok, S("Anexo fora da pasta de anexos: ")},
        {S("atalho.txt"), 1, ok, S("Anexo fora da pasta de anexos: atalho.txt")},
        {S("a.txt"), 2, ok, S("Anexo sem caminho completo e sem pasta de anexos: a.txt")},
        {pasta + S("/sumiu.txt"), 1, ok, S("Anexo não encontrado: ") + pasta + S("/sumiu.txt")},
        {S("sumiu.txt"), 1, ok, S("Anexo não encontrado: sumiu.txt")},
        {pasta + S("/sub"), 1, ok, S("Anexo não é um arquivo: ") + pasta + S("/sub")},
        {S("/dev/null"), 1, ok, S("Anexo não é um arquivo: /dev/null")},
        {longa + S("/x"), 1, ok, S("Caminho do anexo com mais de 148 caracteres: ") + longa + S("/x")},
    };
    for (const Caso& k : casos) {
        const email::AnexoConferido a = email::ConfereAnexo(p.c, k.texto, k.opcao);
        EXPECT_EQ(a.guardado, k.guardado) << k.texto.toStdString();
        if (k.recusa.isEmpty())
            EXPECT_TRUE(a.aceito()) << k.texto.toStdString() << ": " << a.recusa.toStdString();
        else
            EXPECT_TRUE(a.recusa.startsWith(k.recusa) && a.recusa.endsWith(S(". Verifique e corrija")))
                << k.texto.toStdString() << ": " << a.recusa.toStdString();
    }
    // A file the user may not read (the superuser reads everything).
    if (geteuid() != 0) {
        QFile::setPermissions(pasta + S("/a.txt"), QFileDevice::WriteOwner);
        EXPECT_EQ(email::ConfereAnexo(p.c, S("a.txt"), 1).recusa,
                  S("Anexo sem permissão de leitura: a.txt. Verifique e corrija"));
    }
    // Without a parameter row a relative path is refused too, and nothing is shown.
    MensagensGravadas msgs;
    p.banco.bd().executa(S("DELETE FROM PARAMPIMPEMAIL"));
    EXPECT_FALSE(email::ConfereAnexo(p.c, S("a.txt"), 1).aceito());
    EXPECT_TRUE(msgs.textos().isEmpty());
}

// The queue held by another user: the warning, nothing queued, the message kept and the send
// buttons on again to send it once more.
TEST(Email, FilaBloqueadaGuardaAMensagem)
{
    PlantaEmail p;
    p.c.gBancoDados = plat::BancoDados::abre(p.banco.stringConexao(150));
    MensagensGravadas msgs;
    frmMovEMLEn f(p.c);
    f.carregaRemetente();
    f.txtPara->setText(S("outro@qor.com"));
    f.txtAssunto->setText(S("Assunto"));
    f.txtMensagem->setPlainText(S("Corpo"));
    auto outro = plat::BancoDados::abre(p.banco.stringConexao(150));
    outro->iniciaTransacao();
    outro->executa(EmPostgreSql() ? S("LOCK TABLE GRLAEVML IN SHARE MODE")
                                  : S("UPDATE GRLAMATR SET AMATR_NOME = AMATR_NOME"));
    f.cmdAlterar_Click();
    outro->desfaz();
    EXPECT_EQ(msgs.textos(), QStringList{kMsgRegistroBloqueado});
    EXPECT_EQ(p.banco.conta(S("GRLAEVML")), 0);
    EXPECT_EQ(f.txtMensagem->toPlainText().trimmed(), S("Corpo"));
    EXPECT_TRUE(f.cmdAlterar->isEnabled() && f.cmdPara->isEnabled());
    f.cmdAlterar_Click();
    EXPECT_EQ(p.banco.conta(S("GRLAEVML")), 1);
}

TEST(Email, RemetenteSemCadastroOuSemEndereco)
{
    PlantaEmail p{QString()};
    MensagensGravadas msgs;
    frmMovEMLEn f(p.c);
    f.carregaRemetente();
    EXPECT_FALSE(f.cmdAlterar->isEnabled() || f.cmdPara->isEnabled());
    EXPECT_EQ(msgs.textos(), QStringList({S("Usuário não possui e-mail cadastrado no sistema.")}));
    p.c.gMatricula = Pad(S("NINGUEM"), 15);
    f.carregaRemetente();
    EXPECT_EQ(msgs.textos().last(), S("Usuário não esta cadastrado no sistema."));
}

TEST(Email, CatalogoDeEnderecosDevolveAsListas)
{
    PlantaEmail p;
    MensagensGravadas msgs;
    frmMovEMLEn f(p.c);
    f.carregaRemetente();
    f.txtPara->setText(S("antigo@qor.com"));
    f.abreCatalogo();
    frmMovEMLCx* cx = f.catalogo();
    ASSERT_NE(cx, nullptr);
    EXPECT_FALSE(f.isEnabled());
    // Users with an address, the sender among them.
    EXPECT_EQ(cx->grdconsulta()->linhas(), 3);
    cx->grdconsulta()->setCelulaAtual(1, 0);
    cx->escolhe(cx->txtPara);
    cx->escolhe(cx->txtPara);
    cx->txtCC->setPlainText(S(" digitado@qor.com "));
    const QString primeiro = cx->grdconsulta()->texto(1, 1).trimmed();
    cx->close();
    EXPECT_TRUE(f.isEnabled());
    EXPECT_EQ(f.txtPara->text(), primeiro + S(";") + primeiro);
    EXPECT_EQ(f.txtCC->text(), S("digitado@qor.com"));
    // Closing without picking empties the lists.
    f.abreCatalogo();
    f.catalogo()->close();
    EXPECT_TRUE(f.txtPara->text().isEmpty() && f.txtCC->text().isEmpty());
}

TEST(Email, ConsultaPorDonoTipoPeriodoEPadroes)
{
    PlantaEmail p;
    const QString eu = S("teste_a@qor.com");
    p.Fila(eu, S("outro@qor.com"), S("Enviada pendente"), S("01032026100000"));
    p.Fila(eu, S("outro@qor.com"), S("Enviada efetiva"), S("01032026110000"), S("02032026080000"));
    p.Fila(S("outro@qor.com"), S("x@qor.com;") + eu, S("Recebida na lista"), S("03032026090000"));
    p.Fila(S("outro@qor.com"), S("x@qor.com"), S("Recebida em copia"), S("03032026100000"), S("03032026235930"), eu);
    p.Fila(eu, eu, S("Para mim mesmo"), S("04032026120000"));
    // Addresses that are not the user's: "_" is no wildcard, a longer look-alike is someone else.
    p.Fila(S("outro@qor.com"), S("testexa@qor.com"), S("Curinga"), S("05032026120000"));
    p.Fila(S("outro@qor.com"), S("maisteste_a@qor.com"), S("Parecido"), S("05032026130000"));
    p.Fila(S("outro@qor.com"), S("y@qor.com"), S("Cópia oculta pendente"), S("06032026130000"), QString(), QString(),
           S("z@qor.com"));
    p.Fila(eu, S("y@qor.com"), S("AÇÃO urgente"), S("07032026080000"), QString(), QString(), S("oculto@qor.com"));
    struct Caso {
        const char* nome;
        std::function<void(email::FiltroEmail&)> muda;
        QStringList esperado;
    };
    const QList<Caso> casos = {
        {"ambos", [](email::FiltroEmail&) {},
         {S("EN AÇÃO urgente"), S("EN Para mim mesmo"), S("RE Para mim mesmo"), S("RE Recebida em copia"),
          S("RE Recebida na lista"), S("EN Enviada efetiva"), S("EN Enviada pendente")}},
        {"enviadas", [](email::FiltroEmail& f) { f.recebidas = false; },
         {S("EN AÇÃO urgente"), S("EN Para mim mesmo"), S("EN Enviada efetiva"), S("EN Enviada pendente")}},
        {"recebidas", [](email::FiltroEmail& f) { f.enviadas = false; },
         {S("RE Para mim mesmo"), S("RE Recebida em copia"), S("RE Recebida na lista")}},
        // Pending messages by the time queued, sent ones by the time sent.
        {"dia 2", [](email::FiltroEmail& f) { f.dataInicial = S("02032026"); f.dataFinal = S("02032026"); },
         {S("EN Enviada efetiva")}},
        {"ate 23:59:59", [](email::FiltroEmail& f) { f.dataInicial = S("03032026"); f.dataFinal = S("03032026"); },
         {S("RE Recebida em copia"), S("RE Recebida na lista")}},
        {"horas", [](email::FiltroEmail& f) {
             f.dataInicial = f.dataFinal = S("03032026");
             f.horaInicial = S("0900");
             f.horaFinal = S("2359");
         },
         {S("RE Recebida em copia"), S("RE Recebida na lista")}},
        {"hora final", [](email::FiltroEmail& f) { f.dataFinal = S("03032026"); f.horaFinal = S("2358"); },
         {S("RE Recebida na lista"), S("EN Enviada efetiva"), S("EN Enviada pendente")}},
        // The recipient pattern: a pending sent message through its copy lists too.
        {"para", [](email::FiltroEmail& f) { f.para = S("oculto%"); f.recebidas = false; }, {S("EN AÇÃO urgente")}},
        {"para efetiva", [](email::FiltroEmail& f) { f.para = S("outro@qor.com"); f.recebidas = false; },
         {S("EN Enviada efetiva"), S("EN Enviada pendente")}},
        {"de", [](email::FiltroEmail& f) { f.de = S("OUTRO%"); f.enviadas = false; },
         {S("RE Recebida em copia"), S("RE Recebida na lista")}},
        // Upper case folded the same on both sides: "ação" typed finds "AÇÃO".
        {"acento", [](email::FiltroEmail& f) { f.assunto = S("%ação%"); }, {S("EN AÇÃO urgente")}},
        {"mensagem", [](email::FiltroEmail& f) { f.mensagem = S("LINHA 1%"); f.enviadas = false; },
         {S("RE Para mim mesmo"), S("RE Recebida em copia"), S("RE Recebida na lista")}},
    };
    for (const Caso& k : casos) {
        email::FiltroEmail f;
        k.muda(f);
        QStringList r;
        for (auto rs = p.banco.bd().consulta(email::SqlConsultaEmail(p.c, f, eu)); !rs.eof(); rs.proximo())
            r << rs.texto(S("TIPO")).trimmed() + S(" ") + rs.texto(S("ASSUNTO")).trimmed();
        EXPECT_EQ(r, k.esperado) << k.nome;
    }
    EXPECT_EQ(MaiusculasSql(S("ação ÿ ß")), S("AÇÃO Ÿ ß"));
}

TEST(Email, TelaDeConsultaCorpoAnexoERelatorio)
{
    PlantaEmail p;
    MensagensGravadas msgs;
    const QString eu = S("teste_a@qor.com");
    const QString anexo = p.banco.pasta() + S("/anexo.txt");
    {
        QFile a(anexo);
        ASSERT_TRUE(a.open(QIODevice::WriteOnly));
        a.write("x");
    }
    p.Fila(eu, S("outro@qor.com"), S("Com anexo"), S("01032026100000"), S("01032026101500"), QString(), QString(),
           S("\"") + anexo + S("\""));
    p.Fila(S("outro@qor.com"), eu, S("Anexo perdido"), S("02032026100000"), QString(), QString(), QString(),
           S("\"/nao/existe.txt\""));
    frmConEMLGer t(p.c);
    // The buttons' hints of this query.
    for (const auto& [botao, dica] : {std::pair{t.cmdConsultar(), "Iniciar a consulta com os parâmetros informados"},
                                      std::pair{t.cmdLimpar(), "Cancelar a operação em andamento"},
                                      std::pair{t.cmdFim(), "Termina o programa"}})
        EXPECT_EQ(botao->toolTip(), S(dica));
    t.cmdConsultar_Click();
    // The test folder's name varies with the machine: it leaves the text, and so does the padding its
    // length gave the column.
    EXPECT_GOLDEN("consulta_emails", TextoGrade(*t.grdconsulta(), true)
                                         .replace(p.banco.pasta(), S("PASTA"))
                                         .replace(QRegularExpression(S(" +\\|")), S(" |"))
                                         .replace(QRegularExpression(S("(?m)^-+$")), S("-")));
    EXPECT_TRUE(t.cmdImprimir()->isEnabled());
    // The body found by the row's stored key; shown with its line feeds as blanks.
    const QString sql = email::SqlCorpoEmail(p.c, t.chave(2));
    EXPECT_EQ(p.banco.valor(sql).toString().trimmed(), S("Linha 1\nLinha 2"));
    frmConsTextoVarEm v(p.c, S("Consulte o corpo da mensagem"), sql);
    EXPECT_EQ(v.txtObservacoes->toPlainText().trimmed(), S("Linha 1 Linha 2"));
    EXPECT_EQ(v.windowTitle(), S("Consulte o corpo da mensagem"));
    // Attachments: an existing file goes to the desktop's opener as one argument; a missing one
    // is refused with its message and nothing starts.
    QStringList abertos;
    const auto anterior = plat::defineInterceptador([&](const plat::PedidoProcesso& pp) {
        abertos << pp.programa;
        return true;
    });
    t.grdconsulta_DblClick(2, t.colunaDe(S("ANEXO1")));
    t.grdconsulta_DblClick(1, t.colunaDe(S("ANEXO1")));
    plat::defineInterceptador(anterior);
    EXPECT_EQ(abertos, QStringList({QFileInfo(anexo).absoluteFilePath()}));
    EXPECT_EQ(msgs.textos(), QStringList({S("Anexo do email se encontra em local inválido, verifique e corrija.")}));
    // Hours: the final earlier than the initial on the same day.
    DefineDigitosData(t.caixa(S("txtInicial")), S("01032026"));
    DefineDigitosData(t.caixa(S("txtFinal")), S("01032026"));
    t.caixa(S("txtHoraInicio"))->setText(S("10:00"));
    t.caixa(S("txtHoraFinal"))->setText(S("09:00"));
    t.cmdConsultar_Click();
    EXPECT_EQ(msgs.textos().last(), S("Hora inicial maior que hora final. Corrija e tente novamente."));
    t.caixa(S("txtHoraInicio"))->clear();
    t.caixa(S("txtHoraFinal"))->clear();
    DefineDigitosData(t.caixa(S("txtInicial")), QString());
    DefineDigitosData(t.caixa(S("txtFinal")), QString());
    // The printed list.
    const auto impressao = plat::defineRespondedorImpressao([&](plat::EscolhaImpressao& e) {
        e.orientacao = plat::Paisagem;
        e.arquivoPdf = p.banco.pasta() + S("/emails.pdf");
        return true;
    });
    {
        RelatoriosGravados rel;
        t.cmdImprimir_Click();
        EXPECT_GOLDEN("relatorio_emails", rel.ultimo().replace(p.banco.pasta(), S("PASTA"))
                                              .replace(QRegularExpression(S(" {2,}")), S(" ")));
    }
    plat::defineRespondedorImpressao(impressao);
    // The headings name the kinds queried (a click on a kind queries again); the first header
    // click sorts ascending, the time by its value.
    t.marca(S("chkConcluido0"))->click();
    EXPECT_EQ(ColunaAparada(t, "ASSUNTO"), QStringList({S("Anexo perdido")}));
    EXPECT_EQ(QStringList({t.celula(0, S("TIPO")), t.celula(0, S("PARAM1")), t.celula(0, S("DATA")), t.celula(0, S("PARAM2"))}),
              QStringList({S("RE"), S("De"), S("Recebido em"), S("Para")}));
    t.marca(S("chkConcluido0"))->click();
    EXPECT_EQ(t.celula(0, S("DATA")), S("Enviado/Recebido em"));
    t.grdconsulta_Click(t.colunaDe(S("DATA")));
    EXPECT_EQ(ColunaAparada(t, "ASSUNTO"), QStringList({S("Com anexo"), S("Anexo perdido")}));
}

// The hour boxes: up to four digits, zero-filled on the left and written back "HH:MM", each
// needing the date of its end (the focus on the box at fault); on different days the final
// hour may be the earlier one. The patterns lose their apostrophes when the query runs.
TEST(Email, HorasComSuasDatasEPadroesSemApostrofo)
{
    PlantaEmail p;
    frmConEMLGer t(p.c);
    const QString semData = S("Para informar a hora deverá ser informada a data. Corrija e tente novamente.");
    const struct {
        const char *dataIni, *horaIni, *dataFim, *horaFim;
        QString mensagem;
        const char* depois; // the focus at fault, or both hours as written back
    } casos[] = {
        {"", "1000", "", "", semData, "txtHoraInicio"},
        {"01032026", "2460", "", "", S("Hora inválida. Corrija e tente novamente."), "txtHoraInicio"},
        {"01032026", "", "", "1000", semData, "txtHoraFinal"},
        {"01032026", "930", "02032026", "815", QString(), "09:30 08:15"},
    };
    for (const auto& k : casos) {
        MensagensGravadas msgs;
        DefineDigitosData(t.caixa(S("txtInicial")), S(k.dataIni));
        DefineDigitosData(t.caixa(S("txtFinal")), S(k.dataFim));
        t.caixa(S("txtHoraInicio"))->setText(S(k.horaIni));
        t.caixa(S("txtHoraFinal"))->setText(S(k.horaFim));
        t.caixa(S("txtAssunto"))->setText(S("d'agora%"));
        t.cmdConsultar_Click();
        EXPECT_EQ(msgs.textos(), k.mensagem.isEmpty() ? QStringList() : QStringList{k.mensagem}) << k.horaIni << k.horaFim;
        if (k.mensagem.isEmpty()) {
            EXPECT_EQ(t.caixa(S("txtHoraInicio"))->text() + S(" ") + t.caixa(S("txtHoraFinal"))->text(), S(k.depois));
            EXPECT_EQ(t.caixa(S("txtAssunto"))->text(), S("d agora%"));
        } else {
            ASSERT_NE(t.focusWidget(), nullptr);
            EXPECT_EQ(t.focusWidget()->objectName(), S(k.depois));
        }
    }
}

TEST(Email, EnderecoEmBrancoNaoListaADeTodos)
{
    PlantaEmail p{QString()};
    p.Fila(S("outro@qor.com"), S("y@qor.com"), S("De outro"), S("01032026100000"));
    MensagensGravadas msgs;
    frmConEMLGer t(p.c);
    t.cmdConsultar_Click();
    EXPECT_EQ(msgs.textos(), QStringList({S("Não existe e-mail cadastrado para o usuário")}));
    EXPECT_FALSE(t.grdconsulta()->isVisible());
}

// The demo plant's mail: DEMO's messages sent and received, pending and sent, the attachment in
// the folder PARAMPIMPEMAIL names and one missing from it, a message of two other users not
// listed; the active user without an address cannot send.
TEST(Email, CorreioDaDemonstracao)
{
    BancoTeste t;
    const QDate hoje(2026, 12, 14);
    gerador::PreenchePlanta(t.bd(), 1, hoje);
    gerador::EscreveDemonstracao(t.bd(), t.pasta(), hoje);
    Contexto& c = t.ctx();
    MensagensGravadas msgs;
    for (const char* opcao : {"1", "2"})
        EXPECT_TRUE(QFileInfo(DiretorioAnexo(c, S(opcao))).isDir()) << opcao;

    QStringList r;
    for (auto rs = t.bd().consulta(email::SqlConsultaEmail(c, email::FiltroEmail{}, S("demo@serraazul.example")));
         !rs.eof(); rs.proximo()) {
        const QString anexo = email::CaminhoAnexo(rs.texto(S("ANEXO1")));
        r << rs.texto(S("TIPO")).trimmed() + S(" ") + rs.texto(S("ASSUNTO")).trimmed() + S(" ") +
                 email::DataHoraLida(rs.campo(S("DATA"))).toString(S("dd/MM/yyyy HH:mm")) +
                 (email::DataHoraLida(rs.campo(S("K_DATAEFE"))).isValid() ? S(" enviada") : S(" pendente")) +
                 (anexo.isEmpty() ? QString() : QFileInfo(anexo).isFile() ? S(" com anexo") : S(" anexo ausente"));
    }
    EXPECT_EQ(r, (QStringList{S("RE Previsão de vendas 14/12/2026 10:45 pendente"),
                              S("EN Ocupação dos gargalos 14/12/2026 09:10 pendente anexo ausente"),
                              S("RE Compras atrasadas 12/12/2026 14:06 enviada"),
                              S("EN Plano mestre das próximas semanas 11/12/2026 08:32 enviada com anexo")}));
    EXPECT_TRUE(msgs.textos().isEmpty());

    c.gMatricula = Pad(gerador::kUsuarioSemEmailDemo, 15);
    frmMovEMLEn f(c);
    f.carregaRemetente();
    EXPECT_EQ(msgs.textos(), QStringList{S("Usuário não possui e-mail cadastrado no sistema.")});
    EXPECT_FALSE(f.cmdAlterar->isEnabled());
}
