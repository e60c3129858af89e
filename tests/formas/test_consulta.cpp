// The F2/F3 keys of code, date and product fields: pick list, calendar and item search, each
// answering by Enter so the field's own check runs.

#include "support/Fixture.h"

#include "common/base/Sql.h"
#include "common/quadro/FormBase.h"
#include "common/formas/frmBuscaItem.h"
#include "common/formas/frmCalendar.h"
#include "common/formas/frmGridAll.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::teste;

namespace {

// Test window with two fields whose shortcuts are wired as a query window would do it. The item
// field carries both the pick list and the item search, so one field serves F2 and F3; the date
// field carries the calendar.
class frmConTSTItem : public FormBase {
public:
    explicit frmConTSTItem(Contexto& c) : FormBase(c, u"frmConTSTItem"_s, u"Itens de Teste"_s)
    {
        auto* l = new QVBoxLayout(this);
        txtCodigoItemInicial = new QLineEdit(this);
        txtCodigoItemInicial->setObjectName("txtCodigoItemInicial");
        txtData = new QLineEdit(this);
        txtData->setObjectName("txtData");
        l->addWidget(txtCodigoItemInicial);
        l->addWidget(txtData);
        // The check stores the text it sees and accepts it. The list thus records both the value
        // and the number of times the check ran, which a comparison of the field's text alone
        // would not show.
        campo(txtCodigoItemInicial, "Item inicial. F2 - lista, F3 - busca", [this] {
            recebidos << txtCodigoItemInicial->text();
            return true;
        });
        campo(txtData, "Data");
        LigaListaSelecao(c, txtCodigoItemInicial, "Selecione um Item",
                         [] { return u"SELECT AITCD_COD_ITEM AS CODIGO, AITCD_DESCRICAO AS NOME FROM ENGAITCD ORDER BY 1"_s; });
        LigaBuscaItem(c, this, txtCodigoItemInicial, false);
        LigaCalendario(c, txtData);
        show();
    }
    QLineEdit* txtCodigoItemInicial;
    QLineEdit* txtData;
    QStringList recebidos;
};

} // namespace

TEST(Atalhos, TeclasF2EF3DosCampos)
{
    BancoTeste b;
    MensagensGravadas msgs;
    // Codes stored at their width, as the programs write them.
    for (const char* i : {"B2", "A1", "C3"})
        b.insere("ENGAITCD", {{"AITCD_COD_ITEM", Pad(i, 16)}, {"AITCD_DESCRICAO", u"Item %1"_s.arg(i)}});
    // C3 alone gets a row in this second table, and the search is expected to offer it as row 1
    // although A1 sorts before it.
    b.insere("ENGAITDT", {{"AITDT_EMPRESA", "01"}, {"AITDT_UNIDADE", "UN01"}, {"AITDT_COD_ITEM", Pad("C3", 16)}});
    frmConTSTItem f(b.ctx());
    f.activateWindow();
    f.txtCodigoItemInicial->setFocus();

    // F2: the pick list; its double-click answers by Enter.
    QTimer::singleShot(0, [] {
        // The timer is set before the key press because the modal dialog holds keyClick until it
        // closes; the lambda then runs inside the dialog's own event loop.
        auto* lista = qobject_cast<frmGridAll*>(QApplication::activeModalWidget());
        // A failed ASSERT here returns from the lambda, not from the test.
        ASSERT_NE(lista, nullptr);
        EXPECT_EQ(lista->windowTitle(), "Selecione um Item");
        lista->escolhe(2);
    });
    QTest::keyClick(f.txtCodigoItemInicial, Qt::Key_F2);
    // Delivers events still queued after the dialog closes, so the field's check has run before
    // the list is compared.
    QApplication::processEvents();
    EXPECT_EQ(f.recebidos, QStringList({Pad("B2", 16)}));

    // F3: the item search writes into the query window's initial item field.
    f.txtCodigoItemInicial->setFocus();
    QTimer::singleShot(0, [] {
        auto* busca = qobject_cast<frmBuscaItem*>(QApplication::activeModalWidget());
        ASSERT_NE(busca, nullptr);
        // The query has to run before a row is chosen, since it supplies the rows.
        busca->cmdConsultar_Click();
        busca->escolhe(1);
    });
    QTest::keyClick(f.txtCodigoItemInicial, Qt::Key_F3);
    QApplication::processEvents();
    // The first entry stays in the list, so exactly one new entry shows that F3 ran the check
    // once.
    EXPECT_EQ(f.recebidos, QStringList({Pad("B2", 16), Pad("C3", 16)}));

    // F2 on a date field: the calendar.
    f.txtData->setText("10/01/2025");
    f.txtData->setFocus();
    QTimer::singleShot(0, [] {
        auto* cal = qobject_cast<frmCalendar*>(QApplication::activeModalWidget());
        ASSERT_NE(cal, nullptr);
        // The calendar opens on the field's date, so one page down goes from 10 January to 10
        // February, and Return answers with 10/02/2025.
        QTest::keyClick(cal->picMonth(), Qt::Key_PageDown);
        QTest::keyClick(cal->picMonth(), Qt::Key_Return);
    });
    QTest::keyClick(f.txtData, Qt::Key_F2);
    EXPECT_EQ(f.txtData->text(), "10/02/2025");
    EXPECT_TRUE(msgs.caixas().isEmpty());
}
