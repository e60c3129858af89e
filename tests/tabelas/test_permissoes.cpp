// Procedence permissions (menu 1.3.1.2) and sales-order statuses per function (1.3.1.3):
// each path of the forms, the grids, and a status set written whole or not at all.

#include "support/Fixture.h"
#include "support/Golden.h"

#include "common/base/Falha.h"
#include "common/quadro/Grade.h"
#include "mps/tabelas/ModPermissoes.h"
#include "mps/tabelas/frmMovMPSPSt.h"
#include "mps/tabelas/frmMovMPSPro.h"
#include "platform/Db.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace qor;
using namespace qor::teste;

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

void Procedencias(BancoTeste& b)
{
    for (const char* p : {"F", "M", "P"})
        b.insere(S("GRLAPROC"), {{S("APROC_CODIGO"), S(p)}, {S("APROC_DESCRICAO"), QString(S("Procedência ") + S(p))},
                                 {S("APROC_TIPO"), S(p)}});
}

QString Linhas(BancoTeste& b, const QString& sql)
{
    return LinhasLidas(b.bd().consulta(sql), S("/")).join(S("; "));
}

// A column of the grid by its heading, as shown.
QStringList ColunaVisivel(const Grade& g, const char* titulo)
{
    QStringList r;
    for (int c = 0; c < g.colunas(); ++c)
        if (g.texto(0, c) == S(titulo))
            for (int l = 1; l < g.linhas(); ++l)
                r << g.texto(l, c);
    return r;
}

} // namespace

TEST(PermissaoProcedencias, IncluiAlteraExcluiENavega)
{
    BancoTeste b;
    Procedencias(b);
    MensagensGravadas msgs;
    frmMovMPSPro f(b.ctx());
    // A procedence without permission: Incluir only.
    f.txtCodigo->setText(S("M"));
    f.checaProcedencia();
    EXPECT_EQ(f.lblDescProcedencia->text(), S("Procedência M"));
    EXPECT_TRUE(f.cmdIncluir->isEnabled());
    EXPECT_FALSE(f.cmdAlterar->isEnabled() || f.cmdExcluir->isEnabled());
    f.txtDescricao->setText(S("Manufaturados d'aqui"));
    f.cmdIncluir_Click();
    EXPECT_EQ(Linhas(b, S("SELECT PROCEDENCIA, DESCRICAO, CODIGOMATRICULA FROM PROCGERAOP")), S("M/Manufaturados d aqui/TESTE"));
    EXPECT_EQ(b.conta(S("PROCGERAOP"), S("DATAATUAL IS NOT NULL")), 1);
    // The focus back on the code: write buttons off, label normal, the list with the new row.
    EXPECT_FALSE(f.cmdIncluir->isEnabled());
    EXPECT_EQ(ColunaVisivel(*f.grdconsulta(), "Procedência"), QStringList{S("M")});
    EXPECT_EQ(ColunaVisivel(*f.grdconsulta(), "Usuário"), QStringList{S("TESTE")});

    // A permitted procedence: Alterar changes the observation only.
    f.txtCodigo->setText(S("M"));
    f.checaProcedencia();
    EXPECT_EQ(f.txtDescricao->text(), S("Manufaturados d aqui"));
    EXPECT_TRUE(f.cmdAlterar->isEnabled() && f.cmdExcluir->isEnabled());
    EXPECT_FALSE(f.cmdIncluir->isEnabled());
    f.txtDescricao->setText(S("Outra"));
    f.cmdAlterar_Click();
    EXPECT_EQ(Linhas(b, S("SELECT PROCEDENCIA, DESCRICAO FROM PROCGERAOP")), S("M/Outra"));

    f.txtCodigo->setText(S("P"));
    f.checaProcedencia();
    f.cmdIncluir_Click();
    // Browsing wraps around: after P comes M, before M comes P.
    f.txtCodigo->setText(S("P"));
    f.cmdProximo_Click();
    EXPECT_EQ(f.txtCodigo->text(), S("M"));
    f.cmdAnterior_Click();
    EXPECT_EQ(f.txtCodigo->text(), S("P"));
    EXPECT_TRUE(f.cmdExcluir->isEnabled());
    f.cmdExcluir_Click();
    EXPECT_EQ(Linhas(b, S("SELECT PROCEDENCIA FROM PROCGERAOP")), S("M"));

    // Checks.
    f.txtCodigo->setText(S(" "));
    f.checaProcedencia();
    f.txtCodigo->setText(S("Q"));
    f.checaProcedencia();
    EXPECT_EQ(msgs.textos(), (QStringList{S("Código de Procedência inválido, verifique e corrija"),
                                          S("Código de Procedência não cadastrado, verifique e corrija")}));
    EXPECT_FALSE(f.cmdIncluir->isEnabled());
}

TEST(PermissaoProcedencias, IncluidaPorOutroUsuarioNaoGravaDeNovo)
{
    BancoTeste b;
    Procedencias(b);
    MensagensGravadas msgs;
    frmMovMPSPro f(b.ctx());
    f.txtCodigo->setText(S("F"));
    f.checaProcedencia();
    ASSERT_TRUE(f.cmdIncluir->isEnabled());
    // Another user includes it meanwhile.
    EXPECT_EQ(permissoes::IncluiPermissao(b.ctx(), S("F"), S("do outro"), QDate(2026, 3, 2)), permissoes::Resultado::Gravado);
    f.txtDescricao->setText(S("minha"));
    f.cmdIncluir_Click();
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join(S(" | ")).toStdString();
    EXPECT_EQ(Linhas(b, S("SELECT PROCEDENCIA, DESCRICAO FROM PROCGERAOP")), S("F/do outro"));
    // The key itself taken between check and insert: the domain answers Existente.
    EXPECT_EQ(permissoes::IncluiPermissao(b.ctx(), S("F"), S("x"), QDate(2026, 3, 2)), permissoes::Resultado::Existente);
}

TEST(PermissaoStatus, IncluiSubstituiRemoveEGrade)
{
    BancoTeste b;
    MensagensGravadas msgs;
    frmMovMPSPSt f(b.ctx());
    // "Estoque Virtual" without rows, only "Liberado" ticked.
    f.txtFuncao->setCurrentIndex(1);
    f.checaFuncao();
    EXPECT_TRUE(f.cmdIncluir->isEnabled());
    EXPECT_FALSE(f.cmdAlterar->isEnabled());
    f.chkStatus[0]->setChecked(false);
    f.chkStatus[2]->setChecked(false);
    f.cmdIncluir_Click();
    EXPECT_EQ(Linhas(b, S("SELECT DOCUMENTO, FUNCAO, STATUS, CODIGOMATRICULA FROM PermStatusP")), S("PED/ESTQV/L/TESTE"));

    f.txtFuncao->setCurrentIndex(0);
    f.checaFuncao();
    for (QCheckBox* k : f.chkStatus)
        k->setChecked(true);
    f.cmdIncluir_Click();
    f.carregaGrade();
    const Grade& g = *f.grdconsulta();
    EXPECT_EQ(ColunaVisivel(g, "Função"), (QStringList{S("Estoque"), S("Estoque"), S("Estoque"), S("Estoque Virtual")}));
    EXPECT_EQ(ColunaVisivel(g, "Status"), (QStringList{S(" "), S("L"), S("S"), S("L")}));
    EXPECT_EQ(ColunaVisivel(g, "Usuário").value(0), S("TESTE"));
    EXPECT_EQ(ColunaVisivel(g, "Ult. Atualização").value(0).size(), 10);

    // A function with rows shows them and offers Alterar; replacing the set.
    f.txtFuncao->setCurrentIndex(0);
    f.checaFuncao();
    EXPECT_TRUE(f.cmdAlterar->isEnabled());
    EXPECT_FALSE(f.cmdIncluir->isEnabled());
    EXPECT_TRUE(f.chkStatus[0]->isChecked() && f.chkStatus[1]->isChecked() && f.chkStatus[2]->isChecked());
    f.chkStatus[1]->setChecked(false);
    f.cmdAlterar_Click();
    EXPECT_EQ(Linhas(b, S("SELECT STATUS FROM PermStatusP WHERE FUNCAO = 'ESTQ ' ORDER BY STATUS")), S("; S"));
    // None ticked removes the set; the next check offers Incluir.
    f.txtFuncao->setCurrentIndex(0);
    f.checaFuncao();
    for (QCheckBox* k : f.chkStatus)
        k->setChecked(false);
    f.cmdAlterar_Click();
    EXPECT_EQ(b.conta(S("PermStatusP"), S("FUNCAO = 'ESTQ '")), 0);
    f.txtFuncao->setCurrentIndex(0);
    f.checaFuncao();
    EXPECT_TRUE(f.cmdIncluir->isEnabled());

    // Browsing wraps over the functions with rows; a function typed that is not in the list.
    f.txtFuncao->setCurrentIndex(2);
    f.checaFuncao();
    f.cmdProximo_Click();
    EXPECT_EQ(f.funcaoAtual(), S("ESTQV"));
    f.txtFuncao->setEditText(S("Outra"));
    f.checaFuncao();
    EXPECT_EQ(msgs.textos(), QStringList{S("Função inválida, verifique e corrija")});
}

TEST(PermissaoStatus, BloqueioDeixaOConjuntoInteiro)
{
    // A lock met half-way through the replacement leaves the stored set whole.
    BancoTeste b;
    const QDate hoje(2026, 3, 2);
    ASSERT_EQ(permissoes::IncluiStatus(b.ctx(), S("VNDPR"), {S(" "), S("L")}, hoje), permissoes::Resultado::Gravado);
    b.recusa(S("RECUSA_S"), S("PermStatusP"), S("INSERT"), S("NEW.STATUS = 'S'"));
    EXPECT_THROW(permissoes::SubstituiStatus(b.ctx(), S("VNDPR"), {S("L"), S("S")}, hoje), plat::Erro);
    EXPECT_EQ(permissoes::StatusDaFuncao(b.ctx(), S("VNDPR")), (QStringList{S(" "), S("L")}));
    EXPECT_THROW(permissoes::IncluiStatus(b.ctx(), S("ESTQ "), {S(" "), S("S")}, hoje), plat::Erro);
    EXPECT_TRUE(permissoes::StatusDaFuncao(b.ctx(), S("ESTQ ")).isEmpty());

    // Through the form, another user's lock: the warning, and nothing changed.
    b.retiraRecusa(S("RECUSA_S"), S("PermStatusP"));
    b.ctx().gBancoDados = plat::BancoDados::abre(b.stringConexao(150));
    auto outro = plat::BancoDados::abre(b.stringConexao(150));
    MensagensGravadas msgs;
    frmMovMPSPSt f(b.ctx());
    f.txtFuncao->setCurrentIndex(2);
    f.checaFuncao();
    ASSERT_TRUE(f.cmdAlterar->isEnabled());
    outro->iniciaTransacao();
    outro->executa(S("UPDATE PermStatusP SET CODIGOMATRICULA = 'OUTRO'"));
    f.chkStatus[2]->setChecked(true);
    f.cmdAlterar_Click();
    outro->desfaz();
    EXPECT_TRUE(msgs.contem(kMsgRegistroBloqueado)) << msgs.textos().join(S(" | ")).toStdString();
    EXPECT_EQ(permissoes::StatusDaFuncao(b.ctx(), S("VNDPR")), (QStringList{S(" "), S("L")}));
}

TEST(PermissaoProcedencias, GradeOrdenaPelaDataGravadaEDuploCliqueLeALinha)
{
    BancoTeste b;
    Procedencias(b);
    MensagensGravadas msgs;
    for (const auto& [p, d] : {std::pair{"F", QDate(2026, 3, 2)}, std::pair{"M", QDate(2025, 12, 31)}, std::pair{"P", QDate(2026, 1, 15)}})
        ASSERT_EQ(permissoes::IncluiPermissao(b.ctx(), S(p), QString(S("obs ") + S(p)), d), permissoes::Resultado::Gravado);
    frmMovMPSPro f(b.ctx());
    f.carregaGrade();
    const Grade& g = *f.grdconsulta();
    EXPECT_EQ(g.colunas(), 5) << "no hidden column";
    // "Ult. Atualização" sorts by the stored date (ascending first), not by the day shown first.
    f.grdconsulta_Click(3);
    EXPECT_EQ(ColunaVisivel(g, "Procedência"), (QStringList{S("M"), S("P"), S("F")}));
    f.grdconsulta_Click(3);
    EXPECT_EQ(ColunaVisivel(g, "Procedência"), (QStringList{S("F"), S("P"), S("M")}));
    // A double-click takes the row it hits after the sort.
    f.grdconsulta_DblClick(2);
    EXPECT_EQ(f.txtCodigo->text(), S("P"));
    EXPECT_EQ(f.lblDescProcedencia->text(), S("Procedência P"));
    EXPECT_EQ(f.txtDescricao->text(), S("obs P"));
    EXPECT_TRUE(f.cmdAlterar->isEnabled());
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join(S(" | ")).toStdString();
}
