// The form base: field focus and hints, Enter and its checks, validation mode, button sets,
// simulated Enter, caption, activation and rescaling, F1 and Esc, foca() and adverte().

#include "support/Fixture.h"

#include "common/quadro/FormBase.h"
#include "common/base/Sql.h"
#include "platform/Processos.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::teste;

namespace {

// A small form: three fields with hints, the standard buttons, a check that counts its runs.
class FormTeste : public FormBase {
public:
    // The fields are created, laid out and registered in one order: A, B, the disabled one, C. The
    // tests below rely on it when Enter goes from B to C and when the validation reaches B before
    // C.
    explicit FormTeste(Contexto& c) : FormBase(c, u"frmTeste"_s, u"Tela de Teste"_s)
    {
        auto* l = new QVBoxLayout(this);
        txtA = new QLineEdit(this);
        txtB = new QLineEdit(this);
        txtDesligado = new QLineEdit(this);
        txtC = new QLineEdit(this);
        txtDesligado->setEnabled(false);
        for (QWidget* w : {static_cast<QWidget*>(txtA), static_cast<QWidget*>(txtB), static_cast<QWidget*>(txtDesligado),
                           static_cast<QWidget*>(txtC)})
            l->addWidget(w);
        // The object names are what botao() searches by, and the text goes through fromUtf8 on
        // both sides because "cmdPróximo" has an accented letter.
        for (const char* n : {"cmdConsultar", "cmdImprimir", "cmdGeraArq", "cmdLimpar", "cmdFim", "cmdAnterior",
                              "cmdPróximo", "cmdIncluir", "cmdAlterar", "cmdExcluir"}) {
            auto* b = new QPushButton(QString::fromUtf8(n), this);
            b->setObjectName(QString::fromUtf8(n));
            l->addWidget(b);
        }
        l->addWidget(criaLinhaDica());
        campo(txtA, u"Dica A"_s);
        // The check notes emValidacao() while it runs, because the mode is off again by the time
        // validaCampos() returns. The hook comes before the answer, so a test can act from inside
        // the check.
        campo(txtB, u"Dica B"_s, [this] {
            ++checagensB;
            emValidacaoNaChecagem = emValidacao();
            if (naChecagemB)
                naChecagemB();
            return aceitaB;
        });
        campo(txtDesligado, u"Dica desligado"_s);
        // This check accepts whatever is typed; its counter shows whether a validation got past
        // txtB.
        campo(txtC, u"Dica C"_s, [this] {
            ++checagensC;
            return true;
        });
    }
    QLineEdit* txtA;
    QLineEdit* txtB;
    QLineEdit* txtDesligado;
    QLineEdit* txtC;
    bool aceitaB = true;
    bool emValidacaoNaChecagem = false;
    int checagensB = 0;
    int checagensC = 0;
    // Empty unless a test sets it, hence the test before the call: calling an empty std::function
    // throws.
    std::function<void()> naChecagemB;
    using FormBase::adverte;
    using FormBase::foca;
    using FormBase::focaAoAbrir;
    // Gives null for a name that no button has, and the tests use the result without looking, so a
    // name must match one from the constructor's list.
    QPushButton* botao(const char* n) { return findChild<QPushButton*>(QString::fromUtf8(n)); }
};

// Focus tests need a window that is really active, so this waits for the activation. The assertion
// leaves just this function: on a timeout the failure is recorded and the calling test goes on.
void Mostra(QWidget& w)
{
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

// Reads the Active colour group by name, so the answer does not depend on the state the widget is
// in at that moment.
QColor CorTexto(QWidget* w) { return w->palette().color(QPalette::Active, QPalette::Text); }

} // namespace

TEST(FormBase, UmCampoAzulPorVezComSuaDicaEBrancosFinaisForaDoPrimeiro)
{
    BancoTeste t;
    FormTeste f(t.ctx());
    // Both texts end in three blanks, so the only difference between the two fields is their place
    // in the form.
    f.txtA->setText(u"AB   "_s);
    f.txtB->setText(u"CD   "_s);
    Mostra(f);
    // The disabled field is left out because it cannot take the focus.
    const QList<QLineEdit*> campos{f.txtA, f.txtB, f.txtC};
    struct Caso { QLineEdit* foco; QString dica; };
    for (const Caso& k : {Caso{f.txtA, u"Dica A"_s}, Caso{f.txtB, u"Dica B"_s},
                          Caso{f.txtC, u"Dica C"_s}}) {
        // Going A, B, C makes both A and B lose the focus once inside the loop, which is what the
        // blank checks after it depend on.
        k.foco->setFocus();
        QApplication::processEvents();
        for (QLineEdit* c : campos)
            EXPECT_EQ(CorTexto(c), c == k.foco ? QColor(0, 0, 192) : QColor(0, 0, 0)) << k.dica.toStdString();
        EXPECT_EQ(f.linhaDica()->text(), k.dica);
        EXPECT_EQ(f.campoAtual(), k.foco);
    }
    // The first field keeps its blanks; the second loses them and stays wholly selected.
    EXPECT_EQ(f.txtA->text(), u"AB   "_s);
    EXPECT_EQ(f.txtB->text(), u"CD"_s);
    // Coming back to B must select what is left after the trim, two characters and not five.
    f.txtB->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(f.txtB->selectedText(), u"CD"_s);
}

TEST(FormBase, EnterChecaOCampoEAvancaSoQuandoAceitoPulandoCamposDesligados)
{
    BancoTeste t;
    FormTeste f(t.ctx());
    Mostra(f);
    f.txtB->setFocus();
    f.aceitaB = false;
    // Return here and the keypad's Enter further down are different key codes in Qt, and both have
    // to run the check.
    QTest::keyClick(f.txtB, Qt::Key_Return);
    EXPECT_EQ(f.checagensB, 1);
    // A check started by Enter runs outside validation mode, unlike one started by validaCampos().
    EXPECT_FALSE(f.emValidacaoNaChecagem);
    EXPECT_TRUE(f.txtB->hasFocus());
    f.aceitaB = true;
    QTest::keyClick(f.txtB, Qt::Key_Enter);
    EXPECT_EQ(f.checagensB, 2);
    EXPECT_TRUE(f.txtC->hasFocus()) << "the disabled field is skipped";
    // A field without a check just moves on.
    f.txtA->setFocus();
    QTest::keyClick(f.txtA, Qt::Key_Return);
    EXPECT_TRUE(f.txtB->hasFocus());
}

TEST(FormBase, ModoValidacaoParaNoPrimeiroCampoRecusadoEDaFocoAEle)
{
    BancoTeste t;
    FormTeste f(t.ctx());
    Mostra(f);
    // With the focus on C beforehand, finding it on B afterwards can come only from validaCampos()
    // moving it.
    f.txtC->setFocus();
    f.aceitaB = false;
    EXPECT_FALSE(f.validaCampos());
    // The mode was on inside the check, and the next line shows it is off again although the
    // validation ended early on a refusal.
    EXPECT_TRUE(f.emValidacaoNaChecagem);
    EXPECT_FALSE(f.emValidacao());
    EXPECT_EQ(f.checagensC, 0) << "stops at the first failure";
    EXPECT_TRUE(f.txtB->hasFocus());
    f.aceitaB = true;
    // The second run passes B and reaches C, so C's counter goes from 0 to 1.
    EXPECT_TRUE(f.validaCampos());
    EXPECT_EQ(f.checagensC, 1);
}

// foca() passes by what is missing or disabled and stops at the first enabled control, also
// when that one has the focus already; adverte() shows its box at once, from a field's check
// too (a bare form keeps no warnings for later), with the exclamation unless told otherwise.
TEST(FormBase, FocaPulaODesligadoEAdverteMostraNaHoraComOIconeDado)
{
    BancoTeste t;
    // Declared before the form, so it is destroyed after it and the recorder is still in place
    // while the form goes away.
    MensagensGravadas msgs;
    FormTeste f(t.ctx());
    // Has to come before the form is shown, since the first activation is what uses it.
    f.focaAoAbrir(f.txtC);
    Mostra(f);
    EXPECT_TRUE(f.txtC->hasFocus()) << "the field the first activation names";
    // The null and the disabled field are passed over, B takes the focus and A is not reached.
    f.foca({nullptr, f.txtDesligado, f.txtB, f.txtA});
    EXPECT_TRUE(f.txtB->hasFocus());
    // B has the focus already. A search that skipped the focused control would go on to A.
    f.foca({f.txtB, f.txtA});
    EXPECT_TRUE(f.txtB->hasFocus());

    // Starts at -1 so that a check that never ran cannot be mistaken for one that showed no box.
    qsizetype caixasNaChecagem = -1;
    // The count is read inside the check straight after adverte(), so 1 means the box came up
    // there and not once the key had been handled.
    f.naChecagemB = [&] {
        f.adverte(u"Da checagem"_s);
        caixasNaChecagem = msgs.caixas().size();
    };
    QTest::keyClick(f.txtB, Qt::Key_Return);
    EXPECT_EQ(caixasNaChecagem, 1);
    f.adverte(u"Sem ícone"_s, plat::Icone::Nenhum);
    ASSERT_EQ(msgs.caixas().size(), 2);
    struct Caso { QString texto; plat::Icone icone; };
    const Caso casos[] = {{u"Da checagem"_s, plat::Icone::Exclamacao}, {u"Sem ícone"_s, plat::Icone::Nenhum}};
    for (int i = 0; i < 2; ++i) {
        const plat::PedidoMensagem& c = msgs.caixas().at(i);
        EXPECT_EQ(c.texto, casos[i].texto);
        EXPECT_EQ(c.icone, casos[i].icone) << casos[i].texto.toStdString();
        EXPECT_EQ(c.botoes, plat::Botoes::Ok);
    }
}

TEST(FormBase, ConjuntosDeBotoesETravaDeLimparFimEmQualquerSaida)
{
    BancoTeste t;
    FormTeste f(t.ctx());
    DesabilitaConsulta(&f);
    for (const char* n : {"cmdConsultar", "cmdImprimir", "cmdGeraArq"})
        EXPECT_FALSE(f.botao(n)->isEnabled()) << n;
    HabilitaConsulta(&f);
    EXPECT_TRUE(f.botao("cmdGeraArq")->isEnabled());
    DesabilitaEdicao(&f);
    for (const char* n : {"cmdIncluir", "cmdAlterar", "cmdExcluir"})
        EXPECT_FALSE(f.botao(n)->isEnabled()) << n;

    // The second argument says whether the paging buttons take part. This call disables them too,
    // the next one with false gives back Limpar and Fim but leaves paging off, and the one with
    // true turns paging on.
    DesabilitaLimparFim(&f, true);
    HabilitaLimparFim(&f, false);
    EXPECT_TRUE(f.botao("cmdLimpar")->isEnabled());
    EXPECT_FALSE(f.botao("cmdPróximo")->isEnabled()) << "paging buttons untouched without navigation";
    HabilitaLimparFim(&f, true);
    EXPECT_TRUE(f.botao("cmdAnterior")->isEnabled());

    try {
        // The guard disables the two buttons for as long as it lives. The throw below destroys it
        // while the block unwinds, and the buttons found enabled afterwards show that its
        // destructor gave them back.
        TravaLimparFim trava(&f);
        EXPECT_FALSE(f.botao("cmdLimpar")->isEnabled());
        EXPECT_FALSE(f.botao("cmdFim")->isEnabled());
        throw plat::Erro(3158, u"bloqueado"_s);
    } catch (const plat::Erro&) {
    }
    EXPECT_TRUE(f.botao("cmdLimpar")->isEnabled());
    EXPECT_TRUE(f.botao("cmdFim")->isEnabled());
}

TEST(FormBase, EnterSimuladoRodaAChecagemDoCampoQueOChamador)
{
    BancoTeste t;
    FormTeste f(t.ctx());
    Mostra(f);
    f.txtB->setFocus();
    QApplication::processEvents();
    // A pick list writes its answer and queues Enter for the caller's field.
    f.campoAtual()->setProperty("text", u"X1"_s);
    // Nothing runs until the event loop turns, so the caller can finish its own work before the
    // field's check starts; the counter is still 0 on the next line.
    EnviaEnter(f.campoAtual());
    EXPECT_EQ(f.checagensB, 0) << "queued, not sent at once";
    QApplication::processEvents();
    EXPECT_EQ(f.checagensB, 1);
    EXPECT_EQ(f.txtB->text(), u"X1"_s);
    EXPECT_TRUE(f.txtC->hasFocus());
}

TEST(FormBase, TituloSegueARegraDasTelas)
{
    BancoTeste t;
    // Set before the form is built, because the title is read without showing it. The name is
    // longer than the title allows: its first 15 characters give "Metalúrgica Exe".
    t.ctx().gNomeEmpresa = u"Metalúrgica Exemplo de Peças Ltda"_s;
    FormTeste f(t.ctx());
    const QString titulo = f.windowTitle();
    const QString inicio = u"Tela de Teste - TESTE (Metalúrgica Exe) - "_s;
    // Fatal on purpose: the date below is taken from where this prefix ends.
    ASSERT_TRUE(titulo.startsWith(inicio)) << titulo.toStdString();
    // The rest of the title must be a date in exactly this layout, since one extra or missing
    // character makes the result invalid.
    const QDateTime quando = QDateTime::fromString(titulo.mid(inicio.size()), u"dd/MM/yyyy HH:mm:ss"_s);
    EXPECT_TRUE(quando.isValid()) << titulo.toStdString();
}

TEST(FormBase, FatoresDeEscalaDaTela)
{
    struct Caso { QSize tela; bool muda; double x; double y; double media; };
    // The factors are the screen over a base of 1024 by 796, the width rounded to four places and
    // the height to two: 800/1024 = 0.78125 gives 0.7813, and 1024/796 = 1.286 gives 1.29. The
    // mean of 1.25 and 1.29 is 1.27.
    const Caso casos[] = {
        {{1024, 796}, false, 1.0, 1.0, 1.0},
        {{1024, 768}, true, 1.0, 0.96, 0.98},
        {{1280, 1024}, true, 1.25, 1.29, 1.27},
        {{800, 600}, true, 0.7813, 0.75, 0.76565},
    };
    for (const Caso& k : casos) {
        FatoresTela f;
        EXPECT_EQ(CalculaFatoresTela(k.tela, f), k.muda) << k.tela.width();
        EXPECT_DOUBLE_EQ(f.x, k.x) << k.tela.width();
        EXPECT_DOUBLE_EQ(f.y, k.y) << k.tela.width();
        EXPECT_NEAR(f.media(), k.media, 1e-9) << k.tela.width();
    }
}

TEST(FormBase, RemontaTelaEscalaControlesSoltosEFonteOuNadaComChaveDesligada)
{
    BancoTeste t;
    // The label is put in place by hand with no layout, so its geometry changes only if the
    // rescaling changes it.
    auto monta = [&](QWidget& tela) {
        tela.resize(400, 300);
        QFont fo = tela.font();
        fo.setPointSizeF(10);
        tela.setFont(fo);
        auto* solto = new QLabel(u"x"_s, &tela);
        solto->setGeometry(100, 100, 200, 50);
        return solto;
    };
    {
        QWidget tela;
        QLabel* solto = monta(tela);
        // The factors are 1.25 and 1.29. The window goes from 400 by 300 to 500 by 387, the
        // label's height from 50 to 64.5 and so 65, and the 10 point font is multiplied by the
        // mean, 1.27.
        EXPECT_TRUE(RemontaTela(t.ctx(), &tela, QSize(1280, 1024)));
        EXPECT_EQ(tela.size(), QSize(500, 387));
        EXPECT_EQ(solto->geometry(), QRect(125, 129, 250, 65));
        EXPECT_NEAR(tela.font().pointSizeF(), 12.7, 0.01);
    }
    {
        QWidget tela;
        QLabel* solto = monta(tela);
        EXPECT_FALSE(RemontaTela(t.ctx(), &tela, QSize(1024, 796)));
        t.ctx().gResAjustada = u"N"_s;
        // Still true with the switch off, though nothing is resized: the result tells that the
        // screen differs from the base, not that controls were scaled.
        EXPECT_TRUE(RemontaTela(t.ctx(), &tela, QSize(1280, 1024)));
        EXPECT_EQ(tela.size(), QSize(400, 300));
        EXPECT_EQ(solto->geometry(), QRect(100, 100, 200, 50));
    }
}

TEST(FormBase, AtivacaoRegistraATelaERemontaUmaVezSo)
{
    BancoTeste t;
    FormTeste f(t.ctx());
    f.resize(400, 300);
    Mostra(f);
    EXPECT_EQ(t.ctx().gFormAtual, u"frmTeste"_s);
    EXPECT_EQ(t.ctx().gTituloFormAtual, f.windowTitle());
    // The expected answer depends on the screen of the machine that runs the test, so it is worked
    // out here rather than fixed.
    const bool mudaTela = f.screen()->size() != QSize(kLarguraBase, kAlturaBase);
    EXPECT_EQ(f.remontada(), mudaTela);
    const QSize depois = f.size();
    // A second window takes the activation away, and the cleared name can then be filled again
    // only by a new activation of the form.
    QWidget outra;
    Mostra(outra);
    t.ctx().gFormAtual.clear();
    Mostra(f);
    EXPECT_EQ(t.ctx().gFormAtual, u"frmTeste"_s);
    EXPECT_EQ(f.size(), depois) << "rescaled once per load";
}

TEST(FormBase, F1AbreAAjudaDaFuncaoEEscFechaSoPopups)
{
    BancoTeste t;
    QDir(t.pasta()).mkpath(u"HELP"_s);
    // An empty file is enough, because the help looks for the document by name and the opening
    // itself is intercepted.
    QFile doc(QDir(t.pasta()).filePath(u"HELP/1321.pdf"_s));
    ASSERT_TRUE(doc.open(QIODevice::WriteOnly));
    doc.close();
    QList<plat::PedidoProcesso> pedidos;
    // Answering true stands for a document that opened, so no viewer starts. The earlier
    // interceptor is kept and put back at the end, as this one refers to local variables.
    auto anterior = plat::defineInterceptador([&](const plat::PedidoProcesso& p) {
        pedidos << p;
        return true;
    });
    {
        FormTeste f(t.ctx());
        Mostra(f);
        f.txtA->setFocus();
        QTest::keyClick(f.txtA, Qt::Key_F1);
        EXPECT_TRUE(pedidos.isEmpty()) << "no function code: nothing";
        // The code is padded to eight characters, and the blanks must not end up in the file name.
        f.defineCodigoAjuda(u"1321    "_s);
        QTest::keyClick(f.txtA, Qt::Key_F1);
        ASSERT_EQ(pedidos.size(), 1);
        EXPECT_EQ(pedidos[0].tipo, plat::TipoPedido::Documento);
        EXPECT_EQ(QFileInfo(pedidos[0].programa).fileName(), u"1321.pdf"_s);

        QTest::keyClick(f.txtA, Qt::Key_Escape);
        EXPECT_TRUE(f.isVisible()) << "Esc closes only pop-ups";
        f.defineFechaComEsc(true);
        QTest::keyClick(f.txtA, Qt::Key_Escape);
        EXPECT_FALSE(f.isVisible());
    }
    plat::defineInterceptador(anterior);
}
