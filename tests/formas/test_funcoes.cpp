// The function query: its statements, the menu tree it lists, the red rows of the running
// program, the double-click on a row and its printed list.

#include "support/Fixture.h"
#include "common/formas/MenuComum.h"

#include "common/quadro/Grade.h"
#include "common/quadro/JanelaPrincipal.h"
#include "common/sessao/ModConexao.h"
#include "common/base/Sql.h"
#include "common/formas/frmGridConFun.h"
#include "platform/Impressora.h"
#include "support/Golden.h"
#include "support/GradeTeste.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace qor;
using namespace qor::teste;

namespace {

// Builds one branch of menus, each level inside the one before, down to a single form. The common
// entries are added because Tela opens mnuGridConFun, which is none of these four.
DefinicaoPrograma Definicao()
{
    using A = AcaoMenu;
    DefinicaoPrograma d;
    d.menu = {
        {"1", 1, "mnuMov", "&Movimentação", {}, "1", A::Submenu},
        {"1.3", 2, "mnuMovMPS", "1.3-. Manutenção", {}, "13", A::Submenu},
        {"1.3.2", 3, "mnuMovMPSEnt", "1.3.2-. Entregas", {}, "132", A::Submenu},
        {"1.3.2.1", 4, "mnuMovMPSCad", "1.3.2.1-. Cadastro de Novas Entregas", "frmMovMPSCad", "1321", A::Padrao},
    };
    d.menu += MenuComum();
    RegistraFormsComuns(d.forms);
    return d;
}

// Fills the function catalogue. The length of a code gives its level (1, 13, 132, 1321), and an
// "&" in the description marks a submenu. The names of the first four rows match the entries in
// Definicao, and two modules are used so that the tests can tell the running program's functions
// from another's.
void Catalogo(BancoTeste& b)
{
    const char* linhas[][4] = {
        {"1", "&Movimentação", "mnuMov", "QorMps"},
        {"13", "&Manutenção", "mnuMovMPS", "QorMps"},
        {"132", "&Entregas", "mnuMovMPSEnt", "QorMps"},
        {"1321", "Cadastro de Novas Entregas", "mnuMovMPSCad", "QorMps"},
        {"1322", "Copia de Entregas", "mnuMovMPSCdc", "QorMps"},
        {"21", "&Ocupação", "mnuMovCPR", "QorCrp - MRP"},
        {"211", "Ocupação das Novas Entregas", "mnuMovCPROcu", "QorCrp - MRP"},
    };
    for (const auto& l : linhas)
        b.insere("QORPMENUSEL", {{"FUNCAO", Pad(l[0], 8)}, {"DESCRICAO", QString::fromUtf8(l[1])}, {"NOME", l[2]}, {"MODULO", l[3]}});
}

// Shows the main window and opens the query through its menu entry, as a user would. If the entry
// opens no such form, f is null, so a test should check it before use.
struct Tela {
    explicit Tela(BancoTeste& b) : j(b.ctx(), Definicao())
    {
        j.show();
        j.ativa();
        f = qobject_cast<frmGridConFun*>(j.abreForm("mnuGridConFun"));
    }
    JanelaPrincipal j;
    frmGridConFun* f = nullptr;
};

// The parameters, the user and the permissions must be in the database before CarregaParametros
// reads the session from it. An empty list leaves the user with no permission rows at all. The
// function returns void because ASSERT_TRUE requires it.
void Prepara(BancoTeste& b, std::initializer_list<const char*> funcoes)
{
    b.insereParametrosSistema();
    b.insereUsuario("TESTE", "SENHA");
    for (const char* fn : funcoes)
        b.insere("AUTORIZAMATRS", {{"CODIGOEMP", "01"}, {"MATRICULA", Pad("TESTE", 15)}, {"FUNCAO", Pad(fn, 8)}});
    ASSERT_TRUE(CarregaParametros(b.ctx()));
    Catalogo(b);
}

} // namespace

// Compares only the text of the statements; no rows are needed.
TEST(frmGridConFun, Comandos)
{
    BancoTeste b;
    b.ctx().gMatricula = Pad("TESTE", 15);
    // Trailing blanks are dropped and the text is wrapped in "%". A text with "_" stays as typed,
    // blanks included, and an apostrophe becomes a blank so that it cannot end the SQL literal.
    EXPECT_EQ(LikeDescricao(b.ctx(), "F", "abc "), "F.Descricao LIKE '%abc%' ");
    EXPECT_EQ(LikeDescricao(b.ctx(), "F", " a_c "), "F.Descricao LIKE ' a_c ' ");
    EXPECT_EQ(LikeDescricao(b.ctx(), "F", "d'agua"), "F.Descricao LIKE '%d agua%' ");
    EXPECT_EQ(SqlTemPermissao(b.ctx(), "AutorizaMatrS"),
              "SELECT DISTINCT CodigoEmp AS EMPRESA FROM AutorizaMatrS  WHERE CodigoEmp = '01'   AND  Matricula = 'TESTE          ' ");
    EXPECT_EQ(SqlConfereBusca(b.ctx(), "M", "F", "", false), "SELECT DISTINCT Funcao AS EMPRESA FROM F  WHERE F.Descricao LIKE '%%'  ORDER BY 1 ");
    // A submenu is listed when its code equals a found function's code less its last one or two
    // characters: 1321 brings in 132 and 13, but not 1.
    const QString outros = SqlFuncoes(b.ctx(), "M", "F", "x", true, true);
    EXPECT_TRUE(outros.contains("  AND ((RTRIM(M.Funcao) = SUBSTR(QORFMENUSEL1.Funcao, 1, LENGTH(TRIM(QORFMENUSEL1.Funcao)) - 1)) "
                                "  OR   (RTRIM(M.Funcao) = SUBSTR(QORFMENUSEL1.Funcao, 1, LENGTH(TRIM(QORFMENUSEL1.Funcao)) - 2))) "));
    EXPECT_TRUE(outros.endsWith("  AND  F.Descricao NOT LIKE '%&%'  ORDER BY 1,3"));
    // The same condition is written in each database's own functions: SUBSTRING and LEN here,
    // SUBSTR for the next type.
    b.ctx().gTipoBanco = "SQLSERVER";
    const QString semPermissao = SqlFuncoes(b.ctx(), "M", "F", "x", false, true);
    EXPECT_TRUE(semPermissao.contains(" WHERE ((RTRIM(F.Funcao) = SUBSTRING(QORFMENUSEL1.Funcao, 1, LEN(RTRIM(QORFMENUSEL1.Funcao)) - 1)) "));
    // Without permissions the authorisation table is left out of the statement.
    EXPECT_FALSE(semPermissao.contains(" M "));
    b.ctx().gTipoBanco = "SYBASESRV";
    EXPECT_TRUE(SqlFuncoes(b.ctx(), "M", "F", "x", false, true).contains(" WHERE((RTRIM(F.Funcao) = SUBSTR("));
    EXPECT_EQ(SqlFuncoes(b.ctx(), "M", "F", "x", false, false),
              "SELECT  F.Funcao AS Funcao, F.Descricao AS DescricaoF, F.Modulo AS MODULO,  F.Nome   AS NOME  FROM F  WHERE "
              "F.Descricao LIKE '%x%'  ORDER BY 1,3");
}

TEST(frmGridConFun, ArvoreDeMenusCoresEDuploClique)
{
    BancoTeste b;
    MensagensGravadas msgs;
    Prepara(b, {"1", "13", "132", "1321", "1322", "21", "211"});
    Tela t(b);
    ASSERT_NE(t.f, nullptr);
    frmGridConFun& f = *t.f;
    EXPECT_FALSE(f.cmdImprimir->isEnabled());

    // "Novas" matches only 1321 and 211. Their submenus 132, 13 and 21 come along; 1 is three
    // characters shorter than 1321 and stays out. Each row gets as many dashes as its code has
    // characters, and the "&" is removed.
    f.txtFuncaoInicial->setText("Novas");
    f.cmdConsultar_Click();
    const Grade& g = *f.grdconsulta();
    EXPECT_EQ(ColunaGrade(g, 0), QStringList({"--Manutenção", "---Entregas", "----Cadastro de Novas Entregas", "--Ocupação",
                                              "---Ocupação das Novas Entregas"}));
    // The function codes the rows keep (no hidden column holds them).
    const auto funcoes = [&g] {
        QStringList r;
        for (int l = 1; l < g.linhas(); ++l)
            r << g.registro(l).texto("Funcao");
        return r;
    };
    EXPECT_EQ(funcoes(), QStringList({"13", "132", "1321", "21", "211"}));
    // The menu tree keeps its order: a header click sorts nothing.
    for (int coluna : {0, 1})
        Q_EMIT t.f->grdconsulta()->cliqueCabecalho(coluna);
    EXPECT_EQ(funcoes(), QStringList({"13", "132", "1321", "21", "211"}));
    // Underlined rows are submenus, the only ones a double-click can open; row 3 is a form.
    EXPECT_TRUE(g.sublinhado(1, 0));
    EXPECT_FALSE(g.sublinhado(3, 0));
    EXPECT_EQ(g.corTexto(1, 0), QColor(255, 0, 0));
    EXPECT_EQ(g.corTexto(3, 1), QColor(255, 0, 0));
    EXPECT_NE(g.corTexto(4, 0), QColor(255, 0, 0)) << "another program's function";
    EXPECT_EQ(g.colunas(), 2);
    // The module column fits its texts; the description takes what the grid has left.
    for (int l = 0; l < g.linhas(); ++l)
        EXPECT_GE(g.columnWidth(1), g.pixelsCelula(l, 1)) << l;
    EXPECT_EQ(g.largura(0) + g.largura(1), g.larguraTwips() - 400);
    EXPECT_TRUE(f.cmdImprimir->isEnabled());

    QSignalSpy aberto(&f, &frmGridConFun::submenuAberto);
    // Three refusals, each for its own reason: row 3 is no submenu, row 4 belongs to another
    // module, and row 1 has its menu entry disabled just before. None may emit submenuAberto, so
    // the count of one below comes from row 2 alone.
    f.abreFuncao(3, QPoint(10, 10));
    f.abreFuncao(4, QPoint(10, 10));
    t.j.entrada("mnuMovMPS")->setEnabled(false);
    f.abreFuncao(1, QPoint(10, 10));
    EXPECT_EQ(msgs.textos(), QStringList({"Selecione uma opção de menu (opção sublinhada)",
                                          "Opção selecionada pertence ao módulo: QorCrp - MRP",
                                          "Não tem permissão para a opção selecionada"}));
    f.abreFuncao(2, QPoint(10, 10));
    ASSERT_EQ(aberto.count(), 1);
    EXPECT_EQ(aberto[0][0].toString(), "mnuMovMPSEnt");
    // Closes the popup that row 2 opened before the test goes on.
    t.j.findChild<QMenu*>("mnuMovMPSEnt")->hide();

    // Without the submenus only the matching functions; a tick runs the query again.
    f.chkTodos->click();
    EXPECT_EQ(funcoes(), QStringList({"1321", "211"}));
    // Only the running program's functions, in the normal colour again.
    f.chkModuloAtual->click();
    EXPECT_EQ(funcoes(), QStringList({"1321"}));
    EXPECT_NE(g.corTexto(1, 0), QColor(255, 0, 0));
    EXPECT_FALSE(f.lblAtual->isVisible());
    // This text matches only 211, a function of the other module, while the tick for the current
    // module is still on. Nothing is left to list, yet the grid keeps its heading and one row,
    // both blank.
    f.txtFuncaoInicial->setText("Ocupação das");
    f.cmdConsultar_Click();
    ASSERT_EQ(g.linhas(), 2);
    EXPECT_EQ(g.texto(1, 0), "") << "the last row left is blanked";
    EXPECT_EQ(g.texto(0, 0), "");

    // Here the catalogue has no match at all, so a message appears and printing is disabled again.
    f.txtFuncaoInicial->setText("nada disso");
    f.cmdConsultar_Click();
    EXPECT_EQ(msgs.textos().last(), "Não existe informação para os parâmetros informados.");
    EXPECT_FALSE(f.cmdImprimir->isEnabled());
    EXPECT_TRUE(f.cmdFim->isEnabled());
}

// With no permission rows the query falls back to the catalogue itself, and the empty search text
// matches every description: seven functions plus the heading make 8 rows.
TEST(frmGridConFun, SemPermissoesVeOCatalogoEImprime)
{
    BancoTeste b;
    MensagensGravadas msgs;
    Prepara(b, {});
    b.ctx().gNomeEmpresa = "Industria Modelo";
    Tela t(b);
    frmGridConFun& f = *t.f;
    f.cmdConsultar_Click();
    EXPECT_EQ(f.grdconsulta()->linhas(), 8) << "the whole catalogue, submenus once";

    const QString pdf = b.pasta() + "/funcoes.pdf";
    // Answers the print dialog with landscape and a PDF in the test's folder; returning true
    // accepts it. The lambda refers to local variables, so the previous responder is put back
    // right after printing.
    auto anterior = plat::defineRespondedorImpressao([&](plat::EscolhaImpressao& e) {
        e.orientacao = plat::Paisagem;
        e.arquivoPdf = pdf;
        return true;
    });
    RelatoriosGravados relatorios;
    f.cmdImprimir_Click();
    plat::defineRespondedorImpressao(anterior);
    EXPECT_TRUE(msgs.caixas().isEmpty());
    EXPECT_TRUE(f.cmdImprimir->isEnabled());

    // Header, the catalogue's title, the heading, the menus indented by level with their module.
    EXPECT_GOLDEN("funcoes_relatorio", relatorios.ultimo());
}
