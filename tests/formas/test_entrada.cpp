// The entry-form frame: a field's check and its failure flag, and the one write path of the
// buttons (checks first, the boxes after the write, a lock or a named error as a warning);
// warnings that let the value stand, a check's closing question, a write's question, and the
// declared focus steps.

#include "support/Fixture.h"

#include "common/base/Falha.h"
#include "common/quadro/FormEntrada.h"
#include "common/quadro/Grade.h"
#include "platform/Erro.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::teste;

namespace {

// The source literals are UTF-8; decoding them here keeps accented texts equal to those the forms
// show.
QString S(const char* t) { return QString::fromUtf8(t); }

// The smallest entry form: one field whose check has three ways out, namely accept, refuse a blank
// code, or throw for "ERRO". The tests pick the way by the text they put in the field.
class frmTstEntrada : public FormEntrada {
public:
    explicit frmTstEntrada(Contexto& c) : FormEntrada(c, u"frmTstEntrada"_s, u"Entrada"_s)
    {
        txtCodigo = new QLineEdit(this);
        txtCodigo->setObjectName(u"txtCodigo"_s);
        cmdIncluir = adicionaBotao(u"cmdIncluir"_s, u"&Incluir"_s, u"Incluir."_s);
        linhaEntrada({u"Código"_s, txtCodigo});
        entrada(txtCodigo, u"Informe o código."_s, [this] {
            // Stands for a database error raised while a field is checked. It must stop the write,
            // yet it leaves the field's failure flag down, unlike a refusal.
            if (txtCodigo->text() == u"ERRO"_s)
                throw plat::Erro(plat::ErroSemRegistroAtual, u"sem registro"_s);
            return txtCodigo->text().isEmpty() ? recusa(txtCodigo, u"Código em branco"_s) : true;
        });
    }
    using FormEntrada::adverte;
    using FormEntrada::confere;
    using FormEntrada::foca;
    using FormEntrada::grava;
    QLineEdit* txtCodigo;
    QPushButton* cmdIncluir;
};

// A quantity with lot warnings and a closing question, a tick that moves the focus on, the
// steps of the code's focus and "&Limpar".
class frmTstAvisos : public frmTstEntrada {
public:
    explicit frmTstAvisos(Contexto& c) : frmTstEntrada(c)
    {
        txtQtd = new QLineEdit(this);
        txtQtd->setObjectName(u"txtQtd"_s);
        chkTodos = new QCheckBox(u"Todos"_s, this);
        chkTodos->setObjectName(u"chkTodos"_s);
        linhaEntrada({u"Quantidade"_s, txtQtd, chkTodos});
        // The order of the steps is the order of the boxes, and warnings do not end the check. 7
        // gives both warnings and passes; -1 gives both and is then refused; 201 gives the second
        // warning and then the question. Text that is no number reads as 0 and is refused after
        // the lot warning.
        entrada(txtQtd, u"Informe a quantidade."_s, [this]() -> Conferencia {
            const int q = txtQtd->text().toInt();
            if (q < 10)
                adverte(u"Abaixo do lote"_s);
            // Compared with zero rather than one because the remainder of a negative odd number is
            // -1.
            if (q % 2 != 0)
                adverte(u"Não é múltiplo"_s, plat::Icone::Informacao);
            if (q <= 0)
                return Recusa{u"Quantidade inválida"_s, txtQtd};
            // Exactly 100 passes without a question. "Não" turns the question into a refusal with
            // the last text as its box.
            if (q > 100)
                return pergunta(u"Quantidade alta. Prossegue?"_s, txtQtd, u"Cancelado"_s);
            // An empty result accepts the value.
            return {};
        });
        // The first list holds the focus targets when ticked, the second when unticked; in each,
        // the first enabled widget gets the focus.
        marca(chkTodos, u"Todos os itens."_s, {txtCodigo}, {cmdIncluir, cmdFim()});
        aoFocar(txtCodigo, [this] { ++focos; });
        aoSair(txtQtd, [this] { txtQtd->setText(txtQtd->text().trimmed()); });
        // The lambda does the clearing, and the widget after it receives the focus once that is
        // done.
        aoLimpar([this] { txtCodigo->clear(); }, txtCodigo);
    }
    QLineEdit* txtQtd;
    QCheckBox* chkTodos;
    // Counts the runs of the code's focus steps, so the tests can tell a focus that ran them from
    // one that did not.
    int focos = 0;
};

} // namespace

// Each case drives one way through grava: refused by a check, stopped by an error in a check,
// written, written with messages, or broken off by an error in the write. Result, boxes and flags
// are compared together.
TEST(FormEntrada, ChecaAntesDeGravarEMostraOsAvisosDepois)
{
    QOR_SO_SQLITE();
    BancoTeste b;
    // The table holds pointers to these two errors, so they must stay alive as long as it does; a
    // null pointer means the write does not throw.
    const plat::Erro bloqueio(plat::ErroRegistroBloqueado, u"bloqueado"_s);
    const plat::Erro duplicada(plat::ErroChaveDuplicada, u"duplicada"_s);
    struct Caso {
        const char* nome;
        const char* codigo;
        const plat::Erro* erro;  // thrown by the write
        const char* recusa;      // the write's refusal message
        bool falhaRegistrada;    // the write records a failure first
        Gravacao esperado;
        QStringList caixas;
        bool escreveu;
    };
    // Invalida goes with a write that was not reached, Impedida with one that threw. A refusal
    // text returned by the write still counts as Feita, and its box comes after that of a recorded
    // failure.
    const Caso casos[] = {
        {"campo recusado", "", nullptr, "", false, Gravacao::Invalida, {S("Código em branco")}, false},
        {"erro do banco na checagem", "ERRO", nullptr, "", false, Gravacao::Invalida, {}, false},
        {"gravada", "A1", nullptr, "", false, Gravacao::Feita, {}, true},
        {"falha e recusa, nessa ordem", "A1", nullptr, "Recusada", true, Gravacao::Feita,
         {S("Falha da biblioteca"), S("Recusada")}, true},
        {"registro bloqueado", "A1", &bloqueio, "", true, Gravacao::Impedida,
         {S("Falha da biblioteca"), kMsgRegistroBloqueado}, true},
        {"erro nomeado pela tela", "A1", &duplicada, "", false, Gravacao::Impedida, {S("Chave já usada")}, true},
    };
    for (const Caso& k : casos) {
        MensagensGravadas msgs;
        // A new form and a new message recorder for each case, while the database context is
        // shared by them all.
        frmTstEntrada f(b.ctx());
        f.txtCodigo->setText(S(k.codigo));
        bool escreveu = false;
        // Starts false, so the later check also holds in cases where the write is not reached.
        bool limparNaEscrita = false;
        // The second lambda turns an error into the form's own text. It returns an empty text for
        // the lock, and the common lock message is shown instead.
        const Gravacao g = f.grava(
            [&](Contexto& c) {
                escreveu = true;
                // Has to be read inside the write, as both buttons are enabled again by the time
                // grava returns.
                limparNaEscrita = f.cmdLimpar()->isEnabled() || f.cmdFim()->isEnabled();
                // Recorded before the throw, so the locked case shows that the failure's box still
                // appears, ahead of the lock message.
                if (k.falhaRegistrada)
                    c.falhas.registraAviso(S("Falha da biblioteca"));
                if (k.erro)
                    throw *k.erro;
                return S(k.recusa);
            },
            [](const plat::Erro& e) { return e.numero() == plat::ErroChaveDuplicada ? S("Chave já usada") : QString(); });
        EXPECT_EQ(g, k.esperado) << k.nome;
        EXPECT_EQ(escreveu, k.escreveu) << k.nome;
        EXPECT_EQ(msgs.textos(), k.caixas) << k.nome;
        EXPECT_FALSE(limparNaEscrita) << k.nome << ": \"&Limpar\"/\"&Voltar\" are locked while the write runs";
        EXPECT_TRUE(f.cmdLimpar()->isEnabled() && f.cmdFim()->isEnabled()) << k.nome;
        // True for the blank code alone: "ERRO" also ends in Invalida, but its flag stays down.
        EXPECT_EQ(f.falhou(f.txtCodigo), k.codigo == std::string()) << k.nome;
        // The context is shared, so a failure left in it would show up among the next case's
        // boxes.
        EXPECT_TRUE(b.ctx().falhas.vazia()) << k.nome;
    }
}

// Puts each quantity through the check twice, first alone with confere and then as part of grava.
// Both must give the same boxes in the same order, and a warning by itself must not stop the
// write.
TEST(FormEntrada, AvisosNaoRecusamEAPerguntaDoCampoRecusaComNao)
{
    QOR_SO_SQLITE();
    BancoTeste b;
    struct Caso {
        const char* nome;
        const char* quantidade;
        QVector<plat::Resposta> respostas;
        bool passa;
        QStringList caixas;
        QVector<plat::Icone> icones;
    };
    const QString lote = S("Abaixo do lote"), multiplo = S("Não é múltiplo"), alta = S("Quantidade alta. Prossegue?");
    // Answers are taken box by box, which is why the last case queues RespOk for the warning ahead
    // of RespSim for the question. Cases that show just warnings or refusals queue none.
    const Caso casos[] = {
        {"sem aviso", "20", {}, true, {}, {}},
        {"um aviso", "8", {}, true, {lote}, {plat::Icone::Exclamacao}},
        {"dois avisos em ordem", "7", {}, true, {lote, multiplo}, {plat::Icone::Exclamacao, plat::Icone::Informacao}},
        {"avisos antes da recusa", "-1", {}, false, {lote, multiplo, S("Quantidade inválida")},
         {plat::Icone::Exclamacao, plat::Icone::Informacao, plat::Icone::Exclamacao}},
        {"pergunta com Sim", "200", {plat::RespSim}, true, {alta}, {plat::Icone::Pergunta}},
        {"pergunta com Não", "200", {plat::RespNao}, false, {alta, S("Cancelado")},
         {plat::Icone::Pergunta, plat::Icone::Exclamacao}},
        {"aviso e pergunta", "201", {plat::RespOk, plat::RespSim}, true, {multiplo, alta},
         {plat::Icone::Informacao, plat::Icone::Pergunta}},
    };
    for (const Caso& k : casos) {
        MensagensGravadas msgs;
        for (plat::Resposta r : k.respostas)
            msgs.responde(r);
        frmTstAvisos f(b.ctx());
        f.txtQtd->setText(S(k.quantidade));
        EXPECT_EQ(f.confere(f.txtQtd), k.passa) << k.nome;
        EXPECT_EQ(msgs.textos(), k.caixas) << k.nome;
        QVector<plat::Icone> icones;
        for (const auto& c : msgs.caixas())
            icones.append(c.icone);
        EXPECT_EQ(icones, k.icones) << k.nome;
        // A warning leaves the flag down; a refusal, or a question answered with "Não", raises it.
        EXPECT_EQ(f.falhou(f.txtQtd), !k.passa) << k.nome;
        // Holds for the two cases of 200, where the question is the first box; with 201 the
        // warning comes before it. "Não" must be the default, so that a hasty Enter does not
        // accept the high quantity.
        if (!msgs.caixas().isEmpty() && msgs.caixas().front().texto == alta) {
            EXPECT_EQ(msgs.caixas().front().botoes, plat::Botoes::SimNao) << k.nome;
            EXPECT_EQ(msgs.caixas().front().padrao, plat::RespNao) << k.nome;
        }

        // "&Incluir" checks every field again: the same boxes; the warnings let the write go on.
        MensagensGravadas outra;
        // The first run used up its answers, so the second recorder needs its own.
        for (plat::Resposta r : k.respostas)
            outra.responde(r);
        // A valid code keeps the other field out of the result, leaving the quantity to decide
        // whether the write runs.
        f.txtCodigo->setText(S("A1"));
        bool escreveu = false;
        const Gravacao g = f.grava([&](Contexto&) {
            escreveu = true;
            return QString();
        });
        EXPECT_EQ(outra.textos(), k.caixas) << k.nome;
        EXPECT_EQ(escreveu, k.passa) << k.nome;
        EXPECT_EQ(g, k.passa ? Gravacao::Feita : Gravacao::Invalida) << k.nome;
    }
    // Outside a check a warning is shown at once.
    MensagensGravadas msgs;
    frmTstAvisos f(b.ctx());
    f.adverte(S("Agora"));
    EXPECT_EQ(msgs.textos(), QStringList{S("Agora")});
}

// The question comes after the checks and before the write: a refused field asks nothing, and
// "Não" ends in Desistida with the write not run.
TEST(FormEntrada, PerguntaDaGravacaoComNaoNadaGravaEComSimGrava)
{
    QOR_SO_SQLITE();
    BancoTeste b;
    // The focus target stays null here because it belongs to a form that is built anew for each
    // case; a copy gets it inside the loop.
    const PerguntaGravacao pergunta{S("Confirma a exclusão?"), S("ATENÇÃO!!!"), plat::Icone::Exclamacao, plat::RespOk,
                                    nullptr};
    struct Caso {
        const char* nome;
        const char* codigo;
        plat::Resposta resposta;
        Gravacao esperado;
        bool perguntou;
    };
    const Caso casos[] = {
        {"Não", "A1", plat::RespNao, Gravacao::Desistida, true},
        {"Sim", "A1", plat::RespSim, Gravacao::Feita, true},
        {"campo recusado: nada perguntado", "", plat::RespSim, Gravacao::Invalida, false},
    };
    for (const Caso& k : casos) {
        MensagensGravadas msgs;
        // Queued even for the refused field, so the absence of the question there is due to the
        // check and not to a missing answer.
        msgs.responde(k.resposta);
        frmTstEntrada f(b.ctx());
        f.show();
        QApplication::setActiveWindow(&f);
        // Focus is reported for the active window, so the test cannot go on until the form is
        // active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        // Puts the focus away from the code, so that finding it there after "Não" proves that it
        // was moved.
        f.cmdIncluir->setFocus();
        f.txtCodigo->setText(S(k.codigo));
        PerguntaGravacao p = pergunta;
        p.foco = f.txtCodigo;
        bool escreveu = false;
        const Gravacao g = f.grava(p, [&](Contexto&) {
            escreveu = true;
            return QString();
        });
        EXPECT_EQ(g, k.esperado) << k.nome;
        EXPECT_EQ(escreveu, k.esperado == Gravacao::Feita) << k.nome;
        EXPECT_EQ(msgs.contem(pergunta.texto), k.perguntou) << k.nome;
        if (k.perguntou) {
            ASSERT_EQ(msgs.caixas().size(), 1) << k.nome;
            const plat::PedidoMensagem& c = msgs.caixas().front();
            EXPECT_EQ(c.texto, pergunta.texto) << k.nome;
            EXPECT_EQ(c.titulo, pergunta.titulo) << k.nome;
            EXPECT_EQ(c.botoes, plat::Botoes::SimNao) << k.nome;
            EXPECT_EQ(c.icone, plat::Icone::Exclamacao) << k.nome;
        }
        if (k.esperado == Gravacao::Desistida) {
            EXPECT_EQ(QApplication::focusWidget(), f.txtCodigo) << k.nome << ": \"Não\" puts the focus where declared";
        }
        EXPECT_TRUE(f.cmdLimpar()->isEnabled() && f.cmdFim()->isEnabled()) << k.nome;
    }
}

// One form goes through all the stages in turn, and each stage builds on the state left by the one
// before, above all the focus and the disabled "&Incluir".
TEST(FormEntrada, PassosDoFocoMarcaELimpar)
{
    QOR_SO_SQLITE();
    BancoTeste b;
    MensagensGravadas msgs;
    frmTstAvisos f(b.ctx());
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));

    // The code's steps run when it gets the focus and again when foca() finds it there; the
    // window getting the focus back does not run them.
    f.txtQtd->setFocus();
    // Taken as a base, since showing the form may already have run the steps.
    const int antes = f.focos;
    f.txtCodigo->setFocus();
    EXPECT_EQ(f.focos, antes + 1);
    // The field already has the focus, so Qt sends it no focus event here; foca has to run the
    // steps on its own.
    f.foca({f.txtCodigo});
    EXPECT_EQ(f.focos, antes + 2);
    // Imitates the window becoming active again by sending the event with that reason, which the
    // steps must ignore.
    QFocusEvent volta(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(f.txtCodigo, &volta);
    EXPECT_EQ(f.focos, antes + 2);
    // foca() skips what is disabled.
    f.cmdIncluir->setEnabled(false);
    // "&Incluir" stays disabled from here on, and the unticked case below relies on that.
    f.foca({f.cmdIncluir, f.cmdLimpar()});
    EXPECT_EQ(QApplication::focusWidget(), f.cmdLimpar());

    // Leaving the quantity writes it back.
    f.txtQtd->setFocus();
    f.txtQtd->setText(S(" 12 "));
    // Moving the focus away triggers the leaving step, which trims " 12 " to "12".
    f.chkTodos->setFocus();
    EXPECT_EQ(f.txtQtd->text(), S("12"));

    // Enter in the tick clicks it; the focus goes to the code when ticked, else to the first
    // enabled button.
    QTest::keyClick(f.chkTodos, Qt::Key_Return);
    EXPECT_TRUE(f.chkTodos->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), f.txtCodigo);
    f.chkTodos->setFocus();
    QTest::keyClick(f.chkTodos, Qt::Key_Return);
    EXPECT_FALSE(f.chkTodos->isChecked());
    // The list for the unticked state starts with "&Incluir", which is disabled, so the focus
    // falls to the second entry.
    EXPECT_EQ(QApplication::focusWidget(), f.cmdFim());
    // Checking every field does not click it.
    f.txtCodigo->setText(S("A1"));
    f.txtQtd->setText(S("20"));
    // Code A1 and quantity 20 pass without a warning, so any box or change of the tick would come
    // from grava itself.
    EXPECT_EQ(f.grava([](Contexto&) { return QString(); }), Gravacao::Feita);
    EXPECT_FALSE(f.chkTodos->isChecked());
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join(S("|")).toStdString();

    // "&Limpar": the form's steps, then the focus (and its steps) on the code.
    f.chkTodos->setFocus();
    // The focus is on the tick at this point, so the move to the code adds exactly one run of its
    // steps.
    const int antesLimpar = f.focos;
    f.cmdLimpar()->click();
    EXPECT_TRUE(f.txtCodigo->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), f.txtCodigo);
    EXPECT_EQ(f.focos, antesLimpar + 1);
}

// Covers the first activation of a form that declares where it opens, and then a return from
// another window.
TEST(FormEntrada, AbreNoCampoDeclaradoEPulaAsCaixasQueSoExibem)
{
    QOR_SO_SQLITE();
    BancoTeste b;
    MensagensGravadas msgs;
    // A form that opens on its quantity, past the code (the first field), with a box that only
    // shows the code handed over.
    class frmTstAbertura : public frmTstAvisos {
    public:
        explicit frmTstAbertura(Contexto& c) : frmTstAvisos(c)
        {
            txtOrigem = new QLineEdit(u"OP-7"_s, this);
            txtOrigem->setObjectName(u"txtOrigem"_s);
            linhaEntrada({u"Origem"_s, txtOrigem});
            // Makes the box read-only and takes it out of the focus order.
            SoExibe({txtOrigem});
            focaAoAbrir(txtQtd);
        }
        QLineEdit* txtOrigem;
    };
    frmTstAbertura f(b.ctx());
    EXPECT_TRUE(f.txtOrigem->isReadOnly());
    EXPECT_EQ(f.txtOrigem->focusPolicy(), Qt::NoFocus);
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    EXPECT_EQ(QApplication::focusWidget(), f.txtQtd);
    // The code comes first in the form, so a count of 0 shows that the focus went straight to the
    // quantity instead of passing through it.
    EXPECT_EQ(f.focos, 0) << "the code's focus steps do not run on the way";

    // Only the first activation: back from another window the focus stays where the user left it.
    f.txtCodigo->setFocus();
    // A second top-level window is needed to take the activation away and give it back.
    QWidget outra;
    outra.show();
    QApplication::setActiveWindow(&outra);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&outra));
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    // The declared field would be the quantity again if the opening rule were applied on each
    // activation.
    EXPECT_EQ(QApplication::focusWidget(), f.txtCodigo);
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join(S("|")).toStdString();
}

// A declared grid filled by the frame: the empty row (blank or with its text), a fill stopped by
// the capacity (its message, the rows read kept, the grid opened or only shown), the focus.
TEST(FormEntrada, PreencheAGradeDeclaradaComoAsOpcoesDizem)
{
    // Each case fills the same declared grid with its own options, and the table states the
    // resulting rows, first cell, state, focus and box.
    QOR_SO_SQLITE();
    BancoTeste b;
    class frmTstGrade : public frmTstEntrada {
    public:
        explicit frmTstGrade(Contexto& c) : frmTstEntrada(c)
        {
            grade = gradeDeclarada(u"grdconsulta"_s,
                                   {ColunaConsulta::texto(u"Código"_s, u"COD"_s),
                                    ColunaConsulta::texto(u"Nome"_s, u"NOME"_s)},
                                   u"Selecione."_s);
            grade->setColunas(2);
        }
        using FormEntrada::preencheGrade;
        using Opcoes = FormEntrada::Preenchimento;
        Grade* grade;
    };
    struct Caso {
        const char* nome;
        int linhas;  // rows the step adds
        bool cheia;  // the step stops on the grid's capacity
        frmTstGrade::Opcoes opcoes;
        // Includes the heading row: no rows read gives 2, the heading plus the empty row, and two
        // rows read give 3.
        int linhasDepois;
        const char* primeiraCelula;
        bool aberta;
        bool focada;
        const char* caixa;
    };
    // In the last case the grid is asked for the focus but left disabled after the error, and
    // being disabled wins: it is shown without getting the focus.
    const Caso casos[] = {
        {"sem linhas: uma em branco", 0, false, {}, 2, "", true, false, ""},
        {"sem linhas: o texto declarado", 0, false, {.semLinhas = u"Sem movimento"_s}, 2, "Sem movimento", true,
         false, ""},
        {"linhas lidas, foco na grade", 2, false, {.colunaInicial = 1, .focaGrade = true}, 3, "L1", true, true, ""},
        {"capacidade: o aviso, as lidas e a grade aberta", 1, true, {.msgCapacidade = u"Cheia"_s}, 2, "L1", true,
         false, "Cheia"},
        {"capacidade: só mostrada", 1, true,
         {.msgCapacidade = u"Cheia"_s, .abreAposErro = false, .focaGrade = true}, 2, "L1", false, false, "Cheia"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        MensagensGravadas msgs;
        frmTstGrade f(b.ctx());
        f.show();
        QApplication::setActiveWindow(&f);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        // Gives the focus a known place outside the grid, so the focus check shows whether the
        // fill moved it.
        f.txtCodigo->setFocus();
        Grade& g = *f.grade;
        // True is expected in each case, including those where the capacity stops the fill.
        EXPECT_TRUE(f.preencheGrade(
            &g,
            [&] {
                for (int i = 1; i <= k.linhas; ++i) {
                    // The new row goes to the end, so its index is the row count less one.
                    g.adicionaLinha();
                    g.setTexto(g.linhas() - 1, 0, u"L%1"_s.arg(i));
                }
                // Thrown after the rows are added; the one row already read must therefore stay,
                // giving 2 with the heading.
                if (k.cheia)
                    throw plat::Erro(plat::ErroCapacidade, u"capacidade"_s);
            },
            k.opcoes));
        EXPECT_EQ(g.linhas(), k.linhasDepois);
        // The fill must leave the headings in row 0 alone.
        EXPECT_EQ(g.texto(0, 1), u"Nome"_s);
        EXPECT_EQ(g.texto(1, 0), S(k.primeiraCelula));
        EXPECT_TRUE(g.isVisible());
        EXPECT_EQ(g.isEnabled(), k.aberta);
        EXPECT_EQ(QApplication::focusWidget() == &g, k.focada);
        EXPECT_EQ(msgs.textos().join(S("|")), S(k.caixa));
    }
}
