// Pick list and item search: the answer by Enter, empty results, sorting, capacity, the item
// search's SQL for its filters and its choice of the caller's field.

#include "support/Fixture.h"
#include "support/Golden.h"

#include "common/quadro/FormBase.h"
#include "common/quadro/Grade.h"
#include "common/sessao/MostraErro.h"
#include "common/base/Sql.h"
#include "common/formas/frmBuscaItem.h"
#include "common/formas/frmGridAll.h"
#include "common/formas/frmGridSel.h"
#include "support/GradeTeste.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::teste;

namespace {

// A calling form whose fields record what their Enter check saw.
class Chamador : public FormBase {
public:
    // Each name in campos serves twice, as the object name that txt() looks up and as the name
    // given to campo().
    Chamador(Contexto& c, const QString& nome, const QStringList& campos) : FormBase(c, nome, u"Chamador"_s)
    {
        auto* l = new QVBoxLayout(this);
        for (const QString& n : campos) {
            auto* t = new QLineEdit(this);
            t->setObjectName(n);
            l->addWidget(t);
            // The check reads the text when it runs, so the entry holds what a list had already
            // written into the field. The captured widget is a child of this form and lives as
            // long as it does.
            campo(t, n, [this, t] {
                recebidos << t->objectName() + QLatin1Char('=') + t->text();
                return true;
            });
        }
        show();
    }
    QLineEdit* txt(const QString& n) const { return findChild<QLineEdit*>(n); }
    // Entries pile up in call order as name=text. Comparing the whole list therefore also shows
    // that no second Enter arrived.
    QStringList recebidos;
};

} // namespace

TEST(frmGridAll, DuploCliqueEscreveOCodigoComoGravadoEEnviaUmEnter)
{
    BancoTeste b;
    MensagensGravadas msgs;
    Chamador f(b.ctx(), "frmTabTeste", {"txtSubcentro", "txtOutro"});
    f.txt("txtSubcentro")->setFocus();
    b.ctx().gTituloConsulta = u"outro título"_s;
    // The rows come in the wrong order and the codes carry trailing blanks, which must survive
    // into the grid and back into the field.
    frmGridAll lista(b.ctx(), u"Selecione um Subcentro"_s,
                     u"SELECT 'SB2            ' AS codigo, NULL AS nome UNION ALL "
                                    "SELECT 'SB1            ', 'Usinagem' ORDER BY 1"_s,
                     f.txt("txtSubcentro"));
    lista.show();
    EXPECT_EQ(lista.windowTitle(), "Selecione um Subcentro") << "the title given, not the context's";
    const Grade& g = *lista.grdconsulta();
    EXPECT_EQ(ColunaGrade(g, 0), QStringList({"SB1            ", "SB2            "}));
    EXPECT_EQ(ColunaGrade(g, 1), QStringList({"Usinagem", " "})) << "a null name shows one blank";
    // Row 0 is the heading and data starts at row 1, so escolhe(2) below means the second data
    // row, SB2.
    EXPECT_EQ(g.texto(0, 0), "Código");
    EXPECT_GOLDEN("lista_selecao", TextoGrade(g));
    EXPECT_FALSE(lista.primeiraCarga());

    lista.escolhe(0);
    EXPECT_TRUE(lista.isVisible()) << "the header row never chooses";
    lista.escolhe(2);
    EXPECT_FALSE(lista.isVisible());
    EXPECT_EQ(lista.result(), QDialog::Accepted);
    // Events are run before the record is read, so that an Enter still waiting in the queue
    // reaches the field's check first.
    QApplication::processEvents();
    EXPECT_EQ(f.recebidos, QStringList({"txtSubcentro=SB2            "}));
    EXPECT_TRUE(msgs.caixas().isEmpty());
}

// Four lists open in turn over the same caller, each destroyed at the end of its block. The
// caller's record and the recorded messages carry on from block to block, and the later counts
// build on that.
TEST(frmGridAll, ListaVaziaCabecalhoOrdenaEErros)
{
    BancoTeste b;
    MensagensGravadas msgs;
    Chamador f(b.ctx(), "frmTabTeste", {"txtCodigo"});
    {
        frmGridAll lista(b.ctx(), {}, u"SELECT ATABS_CODIGO_ALFA AS CODIGO, ATABS_DESCRICAO AS NOME FROM GRLATABS"_s,
                         f.txt("txtCodigo"));
        lista.show();
        // linhas() counts the heading too, so 2 means the heading plus one blank row. Choosing
        // that row must leave the list open, since it has no code to hand over.
        ASSERT_EQ(lista.grdconsulta()->linhas(), 2) << "one empty data row";
        EXPECT_EQ(lista.grdconsulta()->texto(1, 0), "");
        lista.escolhe(1);
        EXPECT_TRUE(lista.isVisible());
        QTest::keyClick(&lista, Qt::Key_Escape);
        EXPECT_FALSE(lista.isVisible());
        EXPECT_EQ(lista.result(), QDialog::Rejected);
    }
    {
        frmGridAll lista(b.ctx(), {},
                         u"SELECT 'B' AS CODIGO, 'x' AS NOME UNION ALL SELECT 'C', 'y' "
                                        "UNION ALL SELECT 'A', 'z' ORDER BY 1"_s,
                         f.txt("txtCodigo"));
        lista.show();
        Grade& g = *lista.grdconsulta();
        // The header's signal is emitted directly for column 1, the names. Either direction may
        // come first; the second click must give the exact reverse.
        Q_EMIT g.horizontalHeader()->sectionClicked(1);
        const QStringList primeira = ColunaGrade(g, 1);
        Q_EMIT g.horizontalHeader()->sectionClicked(1);
        QStringList invertida = primeira;
        std::reverse(invertida.begin(), invertida.end());
        EXPECT_EQ(ColunaGrade(g, 1), invertida) << "one toggle, alternating directions";
        EXPECT_TRUE(primeira == QStringList({"x", "y", "z"}) || primeira == QStringList({"z", "y", "x"}));
        // The choice hands back the code of the row where the sort put it.
        const QString primeiroCodigo = g.texto(1, 0);
        // The names x, y, z belong to the codes B, C, A. B on the first row would mean ascending
        // order after the second click; the test wants z and its code A on top.
        ASSERT_NE(primeiroCodigo, "B");
        const QStringList antes = f.recebidos;
        lista.escolhe(1);
        QApplication::processEvents();
        EXPECT_EQ(f.recebidos, antes + QStringList({u"txtCodigo="_s + primeiroCodigo}));
        // Puts the record back, because the check at the end expects no Enter from the other
        // lists.
        f.recebidos = antes;
    }
    {
        // Capacity: the rows loaded so far stay, with the pick lists' message.
        frmGridAll lista(b.ctx(), {},
                         u"SELECT 'A' AS CODIGO, 'x' AS NOME UNION ALL SELECT 'B', 'y' "
                                        "UNION ALL SELECT 'C', 'z' ORDER BY 1"_s,
                         f.txt("txtCodigo"));
        // The limit counts the heading: of three rows, A and B take the two that remain, so C no
        // longer fits. It is set before show(), which loads the rows.
        lista.grdconsulta()->setLimiteLinhas(3);
        lista.show();
        EXPECT_EQ(ColunaGrade(*lista.grdconsulta(), 0), QStringList({"A", "B"}));
        ASSERT_EQ(msgs.textos().size(), 1);
        EXPECT_EQ(msgs.textos()[0], kMsgExcedeCapacidadeLista);
        EXPECT_FALSE(lista.primeiraCarga());
    }
    {
        // Any other error: the standard box, the list hidden and the filling still pending.
        frmGridAll lista(b.ctx(), {}, u"SELECT X AS CODIGO FROM TABELA_QUE_NAO_EXISTE"_s, f.txt("txtCodigo"));
        lista.show();
        // Two in all: the capacity message from the block before and the one for this failed
        // query. Here primeiraCarga() stays true, while after the capacity message it was false.
        EXPECT_EQ(msgs.textos().size(), 2);
        EXPECT_TRUE(lista.primeiraCarga());
        EXPECT_FALSE(lista.grdconsulta()->isVisible());
    }
    EXPECT_TRUE(f.recebidos.isEmpty());
}

// Compares whole statements, doubled blanks included. The unit condition stands before the join
// and the other conditions after it, hence the separate pieces inicio, junta and fim.
TEST(frmBuscaItem, SqlDosFiltros)
{
    BancoTeste b;
    const QString inicio = u"SELECT DISTINCT AITCD_COD_ITEM, AITCD_DESCRICAO, AITCD_COMMC_CODE, AITDT_PROCEDENCIA, AITCD_UNID_MEDIDA, "
        "AITCD_STS_DOCUM FROM ENGAITCD, ENGAITDT  WHERE  ENGAITDT.AITDT_EMPRESA  = '01' "_s;
    const QString junta = u" AND ENGAITDT.AITDT_COD_ITEM = ENGAITCD.AITCD_COD_ITEM "_s;
    const QString fim = u" ORDER BY 1 "_s;

    FiltrosBuscaItem f;
    EXPECT_EQ(SqlBuscaItem(b.ctx(), f), inicio + junta + fim);

    // The unit is padded to 8 characters, UN01 plus four blanks. In a pair the first box asks for
    // EXISTS and the second for NOT EXISTS; both ticked, as for ParEstrutura, add nothing.
    f.unidade = u"UN01"_s;
    f.pares[ParMSV] = {true, false};
    f.pares[ParNF] = {false, true};
    f.pares[ParEstrutura] = {true, true};
    f.pares[ParFO] = {false, true};
    EXPECT_EQ(SqlBuscaItem(b.ctx(), f),
              inicio + " AND ENGAITDT.AITDT_UNIDADE  = 'UN01    ' " + junta +
                  " AND EXISTS (SELECT 1 FROM VNDAMSVN  WHERE VNDAMSVN.AMSVN_EMPRESA = ENGAITDT.AITDT_EMPRESA "
                  "  AND  VNDAMSVN.AMSVN_UNIDADE = ENGAITDT.AITDT_UNIDADE "
                  "  AND  VNDAMSVN.AMSVN_PRODUTO = ENGAITCD.AITCD_COD_ITEM) "
                  " AND NOT EXISTS (SELECT 1 FROM  VNDANFLN  WHERE VNDANFLN.ANFLN_EMPRESA = ENGAITDT.AITDT_EMPRESA "
                  "  AND  VNDANFLN.ANFLN_UNIDADE = ENGAITDT.AITDT_UNIDADE "
                  "  AND  VNDANFLN.ANFLN_TIPO_NOTA = 'S' "
                  "  AND  VNDANFLN.ANFLN_PRODUTO = ENGAITCD.AITCD_COD_ITEM) "
                  " AND NOT EXISTS (SELECT 1 FROM ENGAFOSC  WHERE ENGAFOSC.AFOSC_COD_ITEM = ENGAITCD.AITCD_COD_ITEM) " +
                  fim);

    struct Caso {
        const char *commodity, *item, *descricao, *proc, *status;
        QString condicoes;
    };
    // In the first row a single character in commodity, item or description adds no condition,
    // while one is enough for procedence and status. An item without a wildcard is compared by
    // equality and padded to 16, ABC plus 13 blanks; with % it becomes an unpadded LIKE. Commodity
    // is padded to 10 and status to 2.
    const Caso casos[] = {
        {"A", "B", "C", "", "", ""},
        {"", "ABC", "", "", "", " AND AITCD_COD_ITEM = 'ABC             ' "},
        {"", "AB%", "", "", "", " AND AITCD_COD_ITEM LIKE 'AB%' "},
        {"", "", "PARA_USO", "F", "A", " AND AITCD_DESCRICAO LIKE 'PARA_USO'  AND AITDT_PROCEDENCIA = 'F'  AND AITCD_STS_DOCUM = 'A ' "},
        {"CC", "", "", "", "", " AND AITCD_COMMC_CODE = 'CC        ' "},
        // An apostrophe never ends the literal.
        {"", "", "D'AGUA%' OR 1=1 --", "", "'", " AND AITCD_DESCRICAO LIKE 'D AGUA%  OR 1=1 --'  AND AITCD_STS_DOCUM = '  ' "},
    };
    // The filters are built anew for each row, so nothing carries over. A lone apostrophe as
    // status turns into a blank and is then padded, hence the two blanks expected.
    for (const Caso& c : casos) {
        FiltrosBuscaItem t;
        t.commodity = QString::fromUtf8(c.commodity);
        t.codigoItem = QString::fromUtf8(c.item);
        t.descricao = QString::fromUtf8(c.descricao);
        t.procedencia = QString::fromUtf8(c.proc);
        t.status = QString::fromUtf8(c.status);
        EXPECT_EQ(SqlBuscaItem(b.ctx(), t), inicio + junta + c.condicoes + fim) << c.item << c.descricao;
    }
}

TEST(frmBuscaItem, CampoDestinoPeloNomeDaJanelaEDoControle)
{
    struct Caso {
        const char *janela, *controle, *alvo;
    };
    // An empty alvo means that no field is chosen. txtProdutoAnt keeps its own name under
    // frmMovMPSCad but leads to txtProduto under frmConSFCOpr, and a control such as txtQualquer
    // falls back to txtCódigoItem. A window name in capitals is still recognised.
    const Caso casos[] = {
        {"frmMovMPSCad", "txtParamInicial", "txtParamInicial"},
        {"frmMovMPSCad", "txtParamFinal", "txtParamFinal"},
        {"frmMovMPSCad", "txtParam", ""},
        {"frmMovMPSCad", "txtProdutoInicial", "txtProdutoInicial"},
        {"frmMovMPSCad", "txtProdutoFinal", "txtProdutoFinal"},
        {"frmMovMPSCad", "txtProdutoAnt", "txtProdutoAnt"},
        {"frmMovMPSCad", "txtProduto", "txtProduto"},
        {"FRMMOVSFCx", "txtItemInicial", "txtCódigoItemInicial"},
        {"frmMovMPSCad", "txtItemFinal", "txtCódigoItemFinal"},
        {"frmMovMPSCad", "txtQualquer", "txtCódigoItem"},
        {"frmConSFCOpr", "txtProdutoInicial", "txtProdutoInicial"},
        {"frmConSFCOpr", "txtItemFinal", "txtCódigoItemFinal"},
        {"frmConSFCOpr", "txtProdutoAnt", "txtProduto"},
        {"frmConSFCOpr", "txtX", "txtCódigoItem"},
        {"frmTabPer", "txtProduto", ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(AlvoBuscaItem(QString::fromUtf8(c.janela), QString::fromUtf8(c.controle)), QString::fromUtf8(c.alvo))
            << c.janela << " " << c.controle;
}

TEST(frmBuscaItem, BarraInvertidaNoPadraoEUmCaractereComoOsOutros)
{
    BancoTeste b;
    MensagensGravadas msgs;
    // Written at the columns' widths, as the programs write them.
    const char* itens[][2] = {{"PA\\", "TUBO 1\\2\\"}, {"PA1", "TUBO 1/2"}};
    for (const auto& i : itens) {
        // Both columns are padded, so the blanks after a value take part in LIKE, and a pattern
        // has to end in % to reach past them.
        b.insere("ENGAITCD", {{"AITCD_COD_ITEM", Pad(QString::fromUtf8(i[0]), 16)}, {"AITCD_DESCRICAO", Pad(QString::fromUtf8(i[1]), 55)}});
        b.insere("ENGAITDT", {{"AITDT_EMPRESA", "01"}, {"AITDT_UNIDADE", "UN01"}, {"AITDT_COD_ITEM", Pad(QString::fromUtf8(i[0]), 16)}});
    }
    Chamador f(b.ctx(), "frmMovMPSCad", {"txtProduto"});
    frmBuscaItem busca(b.ctx(), &f);
    busca.show();
    // A pattern ending in a backslash is no error (the column's blanks follow the value, so it
    // finds nothing, as "%2" would not either).
    const struct {
        // achado lists the codes found, in the order of the query. %1_2% takes any character
        // between 1 and 2, so it finds both items, and PA1 sorts before PA\; %1\2\% finds only the
        // one with real backslashes.
        const char *codigo, *descricao, *achado;
    } casos[] = {
        {"", "%\\", ""}, {"", "%1\\2\\%", "PA\\"}, {"", "%1_2%", "PA1 PA\\"}, {"P_\\%", "", "PA\\"}, {"PA\\%", "", "PA\\"},
    };
    for (const auto& k : casos) {
        busca.txtCodigoItem->setText(QString::fromUtf8(k.codigo));
        busca.txtDescricao->setText(QString::fromUtf8(k.descricao));
        busca.cmdConsultar_Click();
        QStringList codigos = ColunaGrade(*busca.grdconsulta(), 0);
        // A search that finds nothing leaves one blank row, which trims to an empty text and so
        // equals the empty achado.
        for (QString& t : codigos)
            t = t.trimmed();
        EXPECT_EQ(codigos.join(QLatin1Char(' ')), QString::fromUtf8(k.achado)) << k.codigo << k.descricao;
    }
    EXPECT_TRUE(msgs.textos().isEmpty()) << msgs.textos().join(QLatin1Char('|')).toStdString();
}

// One search window is taken through the whole run, so each step depends on the filters and on the
// pesquisou() state left by the step before.
TEST(frmBuscaItem, PesquisaEscolhaEFiltrosQueRepesquisam)
{
    BancoTeste b;
    MensagensGravadas msgs;
    // Codes stored blank-padded, as the ANSI servers keep CHAR columns.
    const QString pa1 = u"PA1             "_s, pa2 = u"PA2             "_s;
    b.insere("ENGAITCD", {{"AITCD_COD_ITEM", pa1}, {"AITCD_DESCRICAO", "PRODUTO UM"}, {"AITCD_STS_DOCUM", "A"}});
    b.insere("ENGAITCD", {{"AITCD_COD_ITEM", pa2}, {"AITCD_DESCRICAO", "PRODUTO DOIS"}, {"AITCD_STS_DOCUM", "A"}});
    b.insere("ENGAITDT", {{"AITDT_EMPRESA", "01"}, {"AITDT_UNIDADE", "UN01"}, {"AITDT_COD_ITEM", pa1}, {"AITDT_PROCEDENCIA", "F"}});
    b.insere("ENGAITDT", {{"AITDT_EMPRESA", "01"}, {"AITDT_UNIDADE", "UN02"}, {"AITDT_COD_ITEM", pa1}, {"AITDT_PROCEDENCIA", "C"}});
    b.insere("ENGAITDT", {{"AITDT_EMPRESA", "01"}, {"AITDT_UNIDADE", "UN01"}, {"AITDT_COD_ITEM", pa2}, {"AITDT_PROCEDENCIA", "F"}});
    b.insere("VNDAMSVN", {{"AMSVN_EMPRESA", "01"}, {"AMSVN_UNIDADE", "UN01"}, {"AMSVN_APLICACAO", "AP"}, {"AMSVN_PRODUTO", "PA2"}, {"AMSVN_REV", "01"}});

    Chamador f(b.ctx(), "frmMovMPSCad", {"txtProduto", "txtProdutoAnt"});
    // The focus goes to the second field before the search window is built; the chosen code must
    // come back to that one.
    f.txt("txtProdutoAnt")->setFocus();
    frmBuscaItem busca(b.ctx(), &f);
    busca.show();
    EXPECT_EQ(busca.windowTitle(), "Consulta para Selecionar Código de Item");

    // Blank unit: an item of two units is listed once per procedence.
    busca.cmdConsultar_Click();
    // Column 3 is the procedence. The query orders by code alone, which leaves the order of PA1's
    // two rows open, so the values are sorted before comparing.
    QStringList procedencias = ColunaGrade(*busca.grdconsulta(), 3);
    procedencias.sort();
    EXPECT_EQ(procedencias, QStringList({"C", "F", "F"}));
    EXPECT_TRUE(busca.pesquisou());

    // After a search with items, a tick searches again at once.
    busca.defineUnidade(b.ctx().gUnidade);
    busca.caixa(ParMSV, 0)->click();
    EXPECT_EQ(ColunaGrade(*busca.grdconsulta(), 0), QStringList({"PA2             "}));
    busca.caixa(ParMSV, 1)->click();
    // With the unit set, 3 is the heading plus PA1 and PA2. With a blank unit PA1 would take two
    // rows and the count would be 4.
    EXPECT_EQ(busca.grdconsulta()->linhas(), 3) << "both boxes: no condition";

    // A search without result: one empty row, and ticks no longer search.
    busca.txtCodigoItem->setText("XYZ");
    busca.cmdConsultar_Click();
    EXPECT_FALSE(busca.pesquisou());
    ASSERT_EQ(busca.grdconsulta()->linhas(), 2);
    busca.escolhe(1);
    EXPECT_TRUE(busca.isVisible());
    busca.txtCodigoItem->setText("PA1");
    busca.caixa(ParMSV, 1)->click();
    EXPECT_EQ(busca.grdconsulta()->texto(1, 0), "");
    // Both boxes are now clear. PA1 has no VNDAMSVN row, so with the first box still ticked the
    // next search would not find it.
    busca.caixa(ParMSV, 0)->setChecked(false);

    busca.cmdConsultar_Click();
    ASSERT_EQ(busca.grdconsulta()->linhas(), 2);
    busca.escolhe(1);
    EXPECT_FALSE(busca.isVisible());
    QApplication::processEvents();
    EXPECT_EQ(f.recebidos, QStringList({"txtProdutoAnt=PA1             "}));
    EXPECT_TRUE(msgs.caixas().isEmpty());
}

// A form without a title shows no caption (the frame adds user, company and time only to a
// title); the forecast's pop-up shows the title of the last pick list.
TEST(GridSel, LegendaVaziaOuDaUltimaLista)
{
    BancoTeste b;
    b.ctx().gTituloConsulta = u"Selecione um Centro de Trabalho"_s;
    EXPECT_TRUE(TituloJanela(b.ctx(), QString()).isEmpty());
    EXPECT_TRUE(TituloJanela(b.ctx(), u"Consulta"_s).startsWith(u"Consulta - TESTE ("_s));
    for (const MembroSelecao& m : MembrosSelecao()) {
        // The caption is read without showing the window, so the constructor must already have set
        // it. Only frmGridSel2 is expected to take the context's title.
        frmGridSel p(b.ctx(), m, nullptr, {}, nullptr);
        EXPECT_EQ(p.windowTitle(), m.nome == QLatin1String("frmGridSel2") ? b.ctx().gTituloConsulta : QString())
            << m.nome.toStdString();
    }
}
