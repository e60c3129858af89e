// Every window of every program on a 1280 x 800 screen: each form of each program's menu
// opened from the menu into the maximised main window, at its designed size and rescaled to
// the screen, and every dialog, pick list and drill-down the forms open. A caption, label or
// field value that does not fit, a label away from its field, or a child window outside the
// workspace fails the test with the window and control named.

#include "telas_apoio/Telas.h"

#include "common/quadro/FormBase.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::telas;

namespace {

PlantaDemo& Planta()
{
    static PlantaDemo planta;
    return planta;
}

QStringList Prefixa(const QString& prefixo, const QStringList& linhas)
{
    QStringList r;
    for (const QString& l : linhas)
        r << prefixo + u": "_s + l;
    return r;
}

} // namespace

TEST(Telas, ATelaDoTesteTem1280Por800)
{
    ASSERT_TRUE(QGuiApplication::primaryScreen());
    EXPECT_EQ(QGuiApplication::primaryScreen()->size(), QSize(1280, 800));
}

TEST(Telas, CadaFormDeCadaMenuCabeNoEspacoDeTrabalhoComSeusTextosInteiros)
{
    ASSERT_FALSE(ProgramasRegistrados().isEmpty());
    CaixasRespondidas caixas;
    QStringList falhas;
    int abertos = 0;
    for (const ProgramaRegistrado& p : ProgramasRegistrados()) {
        const DefinicaoPrograma def = p.definicao();
        // At the designed size, then rescaled to the screen as on a user's first activation;
        // cascaded (every form stays open, so the cascade grows) and at the top left.
        for (const char* ajuste : {"N", "S"}) {
            for (const char* cascata : {"S", "N"}) {
                std::unique_ptr<Contexto> c = Planta().contexto(p.info());
                c->gResAjustada = QString::fromLatin1(ajuste);
                c->gAmbTelas = QString::fromLatin1(cascata);
                std::unique_ptr<JanelaPrincipal> j = AbreJanela(*c, def);
                for (const EntradaMenu& e : EntradasComForm(def)) {
                    const QString onde = u"%1 %2 %3 (rescale %4, cascade %5)"_s
                                             .arg(p.executavel, e.numero, e.alvo, QString::fromLatin1(ajuste),
                                                  QString::fromLatin1(cascata));
                    FormBase* f = j->abreForm(e.objeto);
                    Processa();
                    if (!f) {
                        falhas << onde + u": did not open"_s;
                        continue;
                    }
                    ++abertos;
                    falhas << Prefixa(onde, ProblemasDeAjuste(f));
                    auto* sub = qobject_cast<QMdiSubWindow*>(f->parentWidget());
                    if (!sub) {
                        falhas << onde + u": not a child window"_s;
                        continue;
                    }
                    // Every open child window, not only the new one: a cascade moves them all.
                    for (QMdiSubWindow* s : j->area()->subWindowList()) {
                        const QString posicao = ProblemaDePosicao(j->area(), s);
                        if (!posicao.isEmpty())
                            falhas << onde + u": "_s + posicao;
                    }
                }
                // The windows the forms open as child windows (drill-downs, the export).
                for (const JanelaAvulsa& a : JanelasAvulsas()) {
                    if (!a.filha)
                        continue;
                    const QString onde = u"%1 %2 (rescale %3, cascade %4)"_s
                                             .arg(p.executavel, a.nome, QString::fromLatin1(ajuste),
                                                  QString::fromLatin1(cascata));
                    QWidget* w = a.cria(*c);
                    AbreJanelaFilha(*c, j.get(), w);
                    Processa();
                    falhas << Prefixa(onde, ProblemasDeAjuste(w));
                    for (QMdiSubWindow* s : j->area()->subWindowList()) {
                        const QString posicao = ProblemaDePosicao(j->area(), s);
                        if (!posicao.isEmpty())
                            falhas << onde + u": "_s + posicao;
                    }
                }
                j.reset();
                Processa();
            }
        }
    }
    EXPECT_GT(abertos, 0);
    falhas.removeDuplicates();
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(QLatin1Char('\n')).toStdString();
}

namespace {

// The hint line of a form that shows hints: under its grids and fields, over its button row,
// with only buttons (and a check box among them) below it. One fault per line.
QStringList ProblemasDaLinhaDeDica(QWidget* form)
{
    auto* dica = form->findChild<QLabel*>(kNomeLinhaDica);
    if (!dica)
        return {};
    if (!dica->isVisibleTo(form))
        return {u"hint line hidden"_s};
    const int baseDica = dica->mapTo(form, QPoint(0, dica->height())).y();
    QStringList r;
    int botoesAbaixo = 0;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (w == dica || !w->isVisibleTo(form) || w->parentWidget() != form)
            continue;
        if (w->mapTo(form, QPoint()).y() < baseDica)
            continue;
        if (qobject_cast<QPushButton*>(w))
            ++botoesAbaixo;
        else if (!qobject_cast<QAbstractButton*>(w))
            r << u"%1 (%2) under the hint line"_s.arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()));
    }
    if (botoesAbaixo == 0)
        r << u"no button under the hint line"_s;
    return r;
}

} // namespace

TEST(Telas, LinhaDeDicaSobOsCamposESobreOsBotoesEmCadaForm)
{
    CaixasRespondidas caixas;
    QStringList falhas;
    for (const ProgramaRegistrado& p : ProgramasRegistrados()) {
        const DefinicaoPrograma def = p.definicao();
        std::unique_ptr<Contexto> c = Planta().contexto(p.info());
        std::unique_ptr<JanelaPrincipal> j = AbreJanela(*c, def);
        for (const EntradaMenu& e : EntradasComForm(def)) {
            FormBase* f = j->abreForm(e.objeto);
            Processa();
            if (f)
                falhas << Prefixa(p.executavel + QLatin1Char(' ') + e.numero + QLatin1Char(' ') + e.alvo, ProblemasDaLinhaDeDica(f));
        }
        j.reset();
        Processa();
    }
    falhas.removeDuplicates();
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(QLatin1Char('\n')).toStdString();
}

TEST(Telas, DialogosListasEDetalhesCabemComSeusTextosInteiros)
{
    CaixasRespondidas caixas;
    const ProgramaRegistrado& p = ProgramasRegistrados().first();
    QStringList falhas;
    for (const char* ajuste : {"N", "S"}) {
        for (const JanelaAvulsa& a : JanelasAvulsas()) {
            std::unique_ptr<Contexto> c = Planta().contexto(p.info());
            c->gResAjustada = QString::fromLatin1(ajuste);
            QWidget* w = a.cria(*c);
            ASSERT_TRUE(w) << a.nome.toStdString();
            w->show();
            w->activateWindow();
            // Each window rescales itself on its first show or activation.
            Processa();
            falhas << Prefixa(a.nome + u" (rescale "_s + QString::fromLatin1(ajuste) + QLatin1Char(')'),
                              ProblemasDeAjuste(w));
            const QRect tela = QGuiApplication::primaryScreen()->geometry();
            if (!tela.contains(w->geometry()))
                falhas << u"%1 (rescale %2): at (%3, %4) size %5 x %6, outside the screen"_s
                              .arg(a.nome, QString::fromLatin1(ajuste))
                              .arg(w->x()).arg(w->y()).arg(w->width()).arg(w->height());
            delete w;
            Processa();
        }
    }
    falhas.removeDuplicates();
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(QLatin1Char('\n')).toStdString();
}
