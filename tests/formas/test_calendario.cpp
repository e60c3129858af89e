// The calendar: layout of the days, keys, mouse, the answer of GetDate and the Enter it
// queues for the caller.

#include "support/Fixture.h"

#include "common/formas/frmCalendar.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::teste;

namespace {

// A field that counts the Enter presses it receives.
class Campo : public QLineEdit {
public:
    int enters = 0;

protected:
    // Only Key_Return counts. The keypad's Key_Enter is a different code and would leave the
    // counter unchanged.
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->key() == Qt::Key_Return)
            ++enters;
        // The base class still gets the key, so the field goes on behaving as an ordinary line
        // edit.
        QLineEdit::keyPressEvent(e);
    }
};

// Runs GetDate on `inicio` while `acao` works the open calendar.
struct Resultado {
    bool aceito;
    // What the caller's variable holds after GetDate. When the answer is false, the cases expect
    // it to be still the starting date.
    QDate data;
    int enters;
};
// The action is captured by reference, which holds because GetDate does not return until the
// calendar is closed. Each action must therefore end by closing it, or the test would wait
// forever.
Resultado Usa(Contexto& c, const QDate& inicio, const std::function<void(frmCalendar&)>& acao)
{
    // Declared before the calendar, so it is destroyed after it and outlives the form that was
    // given its address.
    Campo campo;
    campo.show();
    frmCalendar cal(c, &campo);
    // Queued before GetDate blocks: the zero timer fires once the calendar's own event loop is
    // running, so the action finds it open.
    QTimer::singleShot(0, &cal, [&] { acao(cal); });
    QDate d = inicio;
    const bool ok = cal.GetDate(d);
    // The Enter is queued, not sent directly. Without this turn of the event loop the field would
    // not have received it yet and the count would read 0.
    QApplication::processEvents();
    return {ok, d, campo.enters};
}

} // namespace

TEST(frmCalendar, DiasNasCelulas)
{
    // March 2024 begins on a Friday: offset 5.
    EXPECT_EQ(IndiceCelulaCalendario(QDate(2024, 3, 1)), 5);
    // Offset 5 plus 30 days after the 1st gives cell 35, the first cell of the sixth row.
    EXPECT_EQ(IndiceCelulaCalendario(QDate(2024, 3, 31)), 35);
    EXPECT_EQ(DiaDaCelulaCalendario(QDate(2024, 3, 15), 4), 0) << "before the first day";
    EXPECT_EQ(DiaDaCelulaCalendario(QDate(2024, 3, 15), 36), 0) << "after the last day";
    // Cell 12 less offset 5, plus 1, is day 8. The 15 passed in only tells the month.
    EXPECT_EQ(DiaDaCelulaCalendario(QDate(2024, 3, 15), 12), 8);
    // September 2024 begins on a Sunday: offset 0.
    EXPECT_EQ(IndiceCelulaCalendario(QDate(2024, 9, 1)), 0);
}

TEST(frmCalendar, TeclasEResposta)
{
    BancoTeste b;
    struct Caso {
        QDate inicio;
        std::vector<int> teclas;
        bool aceito;
        QDate data;
    };
    // A month step cuts the day to the length of the new month and does not restore it: 31 January
    // goes to 29 February, then to 29 March. In the arrow case the path is 1, 8 and 1 February,
    // then 31 and 30 January. A letter key moves nothing.
    const Caso casos[] = {
        {QDate(2024, 3, 31), {Qt::Key_PageUp, Qt::Key_Return}, true, QDate(2024, 2, 29)},
        {QDate(2023, 3, 31), {Qt::Key_PageUp, Qt::Key_Return}, true, QDate(2023, 2, 28)},
        {QDate(2024, 1, 31), {Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_Return}, true, QDate(2024, 3, 29)},
        {QDate(2024, 1, 31), {Qt::Key_Right, Qt::Key_Down, Qt::Key_Up, Qt::Key_Left, Qt::Key_Left, Qt::Key_Return}, true,
         QDate(2024, 1, 30)},
        {QDate(2024, 1, 31), {Qt::Key_Right, Qt::Key_Escape}, false, QDate(2024, 1, 31)},
        {QDate(2024, 1, 31), {Qt::Key_A, Qt::Key_Return}, true, QDate(2024, 1, 31)},
    };
    for (const Caso& c : casos) {
        const Resultado r = Usa(b.ctx(), c.inicio, [&](frmCalendar& cal) {
            for (int t : c.teclas)
                QTest::keyClick(cal.picMonth(), Qt::Key(t));
        });
        EXPECT_EQ(r.aceito, c.aceito) << qPrintable(c.inicio.toString());
        EXPECT_EQ(r.data, c.data) << qPrintable(c.inicio.toString());
        EXPECT_EQ(r.enters, 1) << "Enter and Esc both queue one Enter";
    }
    // The close box: false, no Enter.
    const Resultado fechado = Usa(b.ctx(), QDate(2024, 5, 5), [](frmCalendar& cal) { cal.close(); });
    EXPECT_FALSE(fechado.aceito);
    EXPECT_EQ(fechado.data, QDate(2024, 5, 5));
    EXPECT_EQ(fechado.enters, 0);
}

TEST(frmCalendar, MouseEMesesPelasSetas)
{
    BancoTeste b;
    // A press on an empty cell changes nothing; its double-click accepts the selected date.
    Resultado r = Usa(b.ctx(), QDate(2024, 3, 10), [](frmCalendar& cal) {
        // March 2024 starts at cell 5, so cell 2 holds no day.
        const QPoint vazia = cal.celula(2).center();
        QTest::mousePress(cal.picMonth(), Qt::LeftButton, {}, vazia);
        EXPECT_EQ(cal.data(), QDate(2024, 3, 10));
        const QPoint dia20 = cal.celula(IndiceCelulaCalendario(QDate(2024, 3, 20))).center();
        // The right button selects a day too; the 20th is at cell 24.
        QTest::mousePress(cal.picMonth(), Qt::RightButton, {}, dia20);
        EXPECT_EQ(cal.data(), QDate(2024, 3, 20));
        QTest::mouseDClick(cal.picMonth(), Qt::LeftButton, {}, vazia);
    });
    EXPECT_TRUE(r.aceito);
    EXPECT_EQ(r.data, QDate(2024, 3, 20));
    EXPECT_EQ(r.enters, 1);

    r = Usa(b.ctx(), QDate(2024, 3, 31), [](frmCalendar& cal) {
        QTest::mousePress(cal.lblPrev(), Qt::LeftButton);
        EXPECT_EQ(cal.data(), QDate(2024, 2, 29));
        EXPECT_EQ(cal.lblMonth()->text(), "fevereiro 2024");
        // A double-click arrives as a press, a release and the double-click.
        QTest::mousePress(cal.lblNext(), Qt::LeftButton);
        QTest::mouseRelease(cal.lblNext(), Qt::LeftButton);
        // Built by hand so that exactly one double-click event follows the press and release
        // above. The press moves 29 February to 29 March and this event moves it to 29 April.
        QMouseEvent duplo(QEvent::MouseButtonDblClick, QPointF(2, 2), cal.lblNext()->mapToGlobal(QPointF(2, 2)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(cal.lblNext(), &duplo);
        EXPECT_EQ(cal.data(), QDate(2024, 4, 29)) << "a double-click moves two months";
        cal.tecla(Qt::Key_Return);
    });
    EXPECT_EQ(r.data, QDate(2024, 4, 29));
}

TEST(frmCalendar, AbreCalendarioNoCampoDeData)
{
    BancoTeste b;
    QLineEdit campo;
    campo.setText("15/08/2025");
    campo.show();
    // AbreCalendario creates its own form, so the test can reach it only as the active modal
    // widget, from a timer set before the call blocks.
    QTimer::singleShot(0, [] {
        auto* cal = qobject_cast<frmCalendar*>(QApplication::activeModalWidget());
        ASSERT_NE(cal, nullptr);
        QTest::keyClick(cal->picMonth(), Qt::Key_Down);
        QTest::keyClick(cal->picMonth(), Qt::Key_Return);
    });
    AbreCalendario(b.ctx(), &campo);
    // One row down is seven days: the 15th becomes the 22nd, written back in the field's own date
    // format.
    EXPECT_EQ(campo.text(), "22/08/2025");
}

TEST(frmCalendar, MesComOsDiasDaSemanaUmaLinhaPorSemanaECelulasLegiveis)
{
    BancoTeste b;
    // The layout must hold under both values of the setting, which is put in the context before
    // the form is built.
    for (const char* ajuste : {"N", "S"}) {
        b.ctx().gResAjustada = QString::fromLatin1(ajuste);
        frmCalendar cal(b.ctx());
        // Offset 6 puts the 31st at cell 36, so the sixth row is really used.
        QDate d(2026, 8, 31); // six weeks: August 2026 begins on a Saturday
        cal.MudaData(d);
        cal.show();
        QApplication::processEvents();
        QWidget* mes = cal.picMonth();
        const QFontMetrics fm(mes->font());
        const QRect primeira = cal.celula(0);
        EXPECT_GE(primeira.top(), fm.height()) << "no room above the days for the weekday headings";
        // Six rows of seven cells, checked whether or not a cell holds a day.
        for (int i = 0; i < 42; ++i) {
            const QRect r = cal.celula(i);
            EXPECT_TRUE(mes->rect().contains(r)) << ajuste << " cell " << i;
            EXPECT_GE(r.height(), fm.height()) << ajuste << " cell " << i;
            EXPECT_GE(r.width(), fm.horizontalAdvance(u"Sáb"_s)) << ajuste << " cell " << i;
            if (i % 7) {
                // QRect::right() and bottom() give the last pixel inside the rectangle, so
                // touching cells differ by 1.
                EXPECT_EQ(r.left(), cal.celula(i - 1).right() + 1) << "cells side by side";
            }
            if (i >= 7) {
                EXPECT_EQ(r.top(), cal.celula(i - 7).bottom() + 1) << "one row per week, none overlapping";
            }
        }
        EXPECT_GE(cal.lblMonth()->width(), cal.lblMonth()->minimumSizeHint().width()) << "month caption whole";
        // A press on the headings selects no day.
        cal.pressiona(QPoint(primeira.center().x(), primeira.top() / 2));
        EXPECT_EQ(cal.data(), d);
        // The 1st is at cell 6, in the top row just under the headings. That this press does
        // select shows that the one before was ignored because of its position.
        cal.pressiona(cal.celula(IndiceCelulaCalendario(QDate(2026, 8, 1))).center());
        EXPECT_EQ(cal.data(), QDate(2026, 8, 1));
    }
}
