// The production-sequence forms in the production-programming program's menu: the bulk load
// disables the sequence form and this program's entry until it closes; closing the sequence
// form unticks the entry.

#include "support/Fixture.h"
#include "support/ProgramaTeste.h"

#include "common/quadro/Grade.h"
#include "common/quadro/JanelaPrincipal.h"
#include "mps/tabelas/frmMovMPSSeq.h"
#include "mps/tabelas/frmMovMPSSeqCarga.h"
#include "programs/qorsfc/MenuQorSfc.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace qor;
using namespace qor::teste;

namespace {

// Plays a user's path through the main window: the sequence form is opened from its menu entry,
// the bulk load is started from it, and the enabled and checked states are read after each
// closing. The routing rows stored first are what the load finds for subcentre CORTE, so the
// grid's row count near the end shows that the load wrote and the form read again. Message boxes
// are recorded from the start, and the last check wants none.
QString S(const char* t) { return QString::fromUtf8(t); }

void Processa()
{
    // One pass is not enough to rely on: handling an event can post another, as a closing form
    // does when it reports back to its opener.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

} // namespace

TEST(SequenciaNaQorSfc, CargaDesabilitaFormEEntradaAteFechar)
{
    BancoTeste t;
    MensagensGravadas msgs;
    PreparaUsuario(t, InfoQorSfc(), {});
    t.insere(S("GRLASBCT"), {{S("EMPRESA"), S("01")}, {S("SUBCENTRO"), S("CORTE")}, {S("DESC_SUBCENTRO"), S("Corte")}});
    // Numbers the operations 0001 to 0003, one for each product.
    int op = 0;
    for (const char* p : {"P1", "P2", "P3"}) {
        t.insere(S("ENGAITCD"), {{S("AITCD_COD_ITEM"), S(p)}, {S("AITCD_DESCRICAO"), QString(S("Produto ") + S(p))}});
        t.insere(S("ENGAITDT"), {{S("AITDT_EMPRESA"), S("01")}, {S("AITDT_UNIDADE"), S("UN01")}, {S("AITDT_COD_ITEM"), S(p)},
                                 {S("AITDT_RV_LIB"), S("01")}});
        t.insere(S("ENGAFOSC"), {{S("AFOSC_COD_ITEM"), S(p)}, {S("AFOSC_REV_ITEM"), S("01")}, {S("AFOSC_REV_FO"), S("01")},
                                 {S("AFOSC_OPERACAO"), QString::number(++op).rightJustified(4, QLatin1Char('0'))},
                                 {S("AFOSC_PRIO_SCT"), S("00")}, {S("AFOSC_SUBCENTRO"), S("CORTE")}});
    }
    JanelaPrincipal j(t.ctx(), DefinicaoQorSfc());
    j.resize(1000, 700);
    j.show();
    Processa();
    j.ativa();
    QAction* entrada = j.entradaDoForm(S("frmMovMPSSeq"));
    ASSERT_NE(entrada, nullptr);
    EXPECT_TRUE(entrada->isEnabled());
    j.clica(entrada->objectName());
    auto* f = qobject_cast<frmMovMPSSeq*>(j.form(S("frmMovMPSSeq")));
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(entrada->isChecked());
    f->txtSubcentro->setText(S("CORTE"));
    // Setting the text from code does not end an edit, so the field's check is called by hand
    // before the load reads the subcentre.
    f->checaSubcentro();
    f->cmdCarga_Click();
    ASSERT_NE(f->carga(), nullptr);
    EXPECT_FALSE(f->isEnabled());
    EXPECT_FALSE(entrada->isEnabled());
    frmMovMPSSeqCarga* carga = f->carga();
    EXPECT_EQ(carga->txtSubCentro->text().trimmed(), S("CORTE"));
    carga->OptTipo[1]->setChecked(true);
    carga->cmdConfirma_Click();
    carga->fecha();
    Processa();
    EXPECT_TRUE(f->isEnabled());
    EXPECT_TRUE(entrada->isEnabled());
    // Three products make 4 because the heading row counts in linhas().
    EXPECT_EQ(f->grdconsulta()->linhas(), 4); // reloaded with the three products
    f->fecha();
    Processa();
    EXPECT_FALSE(entrada->isChecked());
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join(S(" | ")).toStdString();
}
