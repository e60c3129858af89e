// The e-mail attachment folders: blank and missing folders refused with a plain box, the
// buttons following whether a row is stored, a long folder stored cut to 80, "&Limpar"
// bringing the stored folders back, the deletion without a question, and the backslashes of
// a SYBASEANY database doubled on the way in and made single on the way out.

#include "support/Fixture.h"

#include "common/email/PastasAnexo.h"
#include "tab/utilitarios/ModPastasAnexo.h"
#include "tab/utilitarios/frmTabImpEmail.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace qor;
using namespace qor::teste;

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

QStringList Botoes(const frmTabImpEmail& f)
{
    QStringList r;
    for (const QPushButton* b : {f.cmdIncluir, f.cmdAlterar, f.cmdExcluir})
        if (b->isEnabled())
            r << b->objectName();
    return r;
}

} // namespace

TEST(frmTabImpEmail, PastasConferidasEBotoesConformeALinha)
{
    BancoTeste t;
    t.insereParametrosSistema();
    t.bd().executa(S("DELETE FROM PARAMPIMPEMAIL"));
    QTemporaryDir raiz;
    const QString longa = raiz.path() + S("/") + QString(90 - raiz.path().size(), QLatin1Char('p'));
    ASSERT_TRUE(QDir().mkpath(longa));
    MensagensGravadas msgs;
    frmTabImpEmail f(t.ctx());
    f.show();
    EXPECT_EQ(Botoes(f), QStringList{S("cmdIncluir")});
    EXPECT_EQ(f.txtLocalEmails->text(), QString());

    // A blank or missing folder: a plain box, nothing written.
    const struct {
        const char* caso;
        QString email, anexo;
    } recusas[] = {{"em branco", S("   "), raiz.path()}, {"inexistente", raiz.path(), raiz.path() + S("/nao-ha")}};
    for (const auto& r : recusas) {
        SCOPED_TRACE(r.caso);
        f.txtLocalEmails->setText(r.email);
        f.txtLocalAnexos->setText(r.anexo);
        f.cmdIncluir->click();
        ASSERT_FALSE(msgs.caixas().isEmpty());
        EXPECT_EQ(msgs.caixas().last().texto, S("Diretorio inválido"));
        EXPECT_EQ(msgs.caixas().last().icone, plat::Icone::Nenhum);
        EXPECT_EQ(t.conta(S("PARAMPIMPEMAIL")), 0);
    }

    // Included: a folder longer than 80 is stored cut; then only change and deletion.
    f.txtLocalEmails->setText(raiz.path());
    f.txtLocalAnexos->setText(longa);
    const int caixas = msgs.caixas().size();
    f.cmdIncluir->click();
    EXPECT_EQ(msgs.caixas().size(), caixas);
    ASSERT_EQ(t.conta(S("PARAMPIMPEMAIL")), 1);
    EXPECT_EQ(LePastasAnexo(t.ctx())->anexo.trimmed(), longa.left(80));
    EXPECT_EQ(Botoes(f), QStringList({S("cmdAlterar"), S("cmdExcluir")}));

    // "&Limpar" brings the stored folders back; a change rewrites the row.
    f.txtLocalEmails->setText(S("/outra"));
    f.cmdLimpar()->click();
    EXPECT_EQ(f.txtLocalEmails->text(), raiz.path()); // shown without its padding
    f.txtLocalAnexos->setText(raiz.path());
    f.cmdAlterar->click();
    EXPECT_EQ(t.conta(S("PARAMPIMPEMAIL")), 1);
    EXPECT_EQ(LePastasAnexo(t.ctx())->anexo.trimmed(), raiz.path());

    // The deletion asks nothing and offers the inclusion again.
    f.cmdExcluir->click();
    EXPECT_EQ(msgs.caixas().size(), caixas);
    EXPECT_EQ(t.conta(S("PARAMPIMPEMAIL")), 0);
    EXPECT_EQ(Botoes(f), QStringList{S("cmdIncluir")});
    EXPECT_EQ(f.txtLocalEmails->text(), QString());
}

TEST(PastasAnexo, BarrasDobradasSoNoSybaseEDesfeitasNaLeitura)
{
    BancoTeste t;
    t.bd().executa(S("DELETE FROM PARAMPIMPEMAIL"));
    const struct {
        const char *tipo, *pasta, *gravada;
    } casos[] = {{"SYBASEANY", "C:\\QOR\\ANEXOS", "C:\\\\QOR\\\\ANEXOS"}, {"SQLITE", "C:\\QOR\\ANEXOS", "C:\\QOR\\ANEXOS"},
                 {"POSTGRESQL", "/dados/anexos", "/dados/anexos"}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.tipo);
        t.ctx().gTipoBanco = S(k.tipo);
        EXPECT_EQ(pastasanexo::PastaGravada(t.ctx(), S(k.pasta)).trimmed(), S(k.gravada));
        pastasanexo::Inclui(t.ctx(), S(k.pasta), S(k.pasta));
        EXPECT_EQ(LePastasAnexo(t.ctx())->email.trimmed(), S(k.pasta));
        pastasanexo::Exclui(t.ctx());
    }
}
