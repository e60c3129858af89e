// The active-connection query: a user's code and name on his first line only, the latest
// registration first, the counts of connections and users; the operator's own row of the
// tables program; the range checks, the no-information warning, "Sem movimento" with 0 and 0,
// the report and the export.

#include "support/Fixture.h"
#include "support/Golden.h"
#include "support/GradeTeste.h"
#include "support/ProgramaTeste.h"
#include "support/RelatorioImpresso.h"

#include "common/base/Sql.h"
#include "common/quadro/Grade.h"
#include "programs/qortab/MenuQorTab.h"
#include "tab/utilitarios/ConsultaConexoes.h"
#include "tab/utilitarios/frmConTabCon.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::teste;

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

struct Tela {
    BancoTeste t;
    std::unique_ptr<frmConTabCon> f;

    Tela()
    {
        t.ctx().programa = InfoQorTab();
        t.insereParametrosSistema();
        t.insereUsuario(S("ANA"), S("SENHA"));
        t.insereUsuario(S("BETO"), S("SENHA"));
        // ANA in three programs; FANTASMA is unknown to GRLAMATR.
        struct Linha {
            const char *matricula, *aplicacao, *ip, *quando;
        };
        for (const Linha& k : {Linha{"ANA", "QORMPS", "10.0.0.5", "2026-12-14 08:10:00"},
                                  Linha{"ANA", "QORTAB", "10.0.0.5", "2026-12-14 11:45:00"},
                                  Linha{"ANA", "QORSFC", "10.0.0.5", "2026-12-14 09:30:00"},
                                  Linha{"BETO", "QORSLP", "10.0.0.7", "2026-12-13 17:02:00"},
                                  Linha{"FANTASMA", "QORCRP", "10.0.0.9", "2026-12-14 07:00:00"}})
            t.insere(S("InfoConex"), {{S("CodigoMatricula"), Pad(S(k.matricula), 15)},
                                      {S("Aplicacao"), Pad(S(k.aplicacao), 15)},
                                      {S("Conexao"), Pad(S(k.ip), 15)},
                                      {S("DataAtual"), S(k.quando)}});
        f = std::make_unique<frmConTabCon>(t.ctx());
        f->show();
        QApplication::setActiveWindow(f.get());
    }
    void filtros(const char* matIni, const char* matFim, const char* apIni, const char* apFim)
    {
        f->txtMatriculaInicial->setText(S(matIni));
        f->txtMatriculaFinal->setText(S(matFim));
        f->txtFuncaoInicial->setText(S(apIni));
        f->txtFuncaoFinal->setText(S(apFim));
    }
    QStringList contadores() const { return {f->lblTotalConexao->text(), f->lblTotalUsuario->text()}; }
};

} // namespace

TEST(TelaConsultaConexoes, UsuarioEmTresProgramasContadoresRelatorioEExportacao)
{
    Tela w;
    MensagensGravadas msgs;
    w.f->cmdConsultar_Click();
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join('|').toStdString();
    EXPECT_GOLDEN("frmcontabcon_grade", TextoGrade(*w.f->grdconsulta()));
    EXPECT_EQ(w.contadores(), QStringList({S("4"), S("2")}));
    EXPECT_TRUE(w.f->cmdImprimir()->isEnabled());
    EXPECT_GOLDEN("frmcontabcon_relatorio", RelatorioImpresso(w.t.pasta(), [&] { w.f->cmdImprimir_Click(); }));
    EXPECT_EQ(QApplication::focusWidget(), w.f->txtMatriculaInicial);
    w.f->cmdGeraArq_Click();
    EXPECT_NE(w.f->exportacao(), nullptr);
    delete w.f->exportacao();
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join('|').toStdString();

    // One user in three programs: three lines, code and name on the first only.
    w.filtros("ANA", "ANA", "", "ZZZZZZZZZZZZZZZ");
    w.f->cmdConsultar_Click();
    EXPECT_EQ(ColunaAparada(*w.f, "Matricula"), QStringList({S("ANA"), QString(), QString()}));
    EXPECT_EQ(ColunaAparada(*w.f, "Aplicacao"), QStringList({S("QORTAB"), S("QORSFC"), S("QORMPS")}));
    EXPECT_EQ(w.contadores(), QStringList({S("3"), S("1")}));
}

TEST(TelaConsultaConexoes, FaixasAvisosESemMovimento)
{
    Tela w;
    struct Caso {
        const char* nome;
        const char *matIni, *matFim, *apIni, *apFim;
        const char *mensagem, *foco;
    };
    const Caso casos[] = {
        {"matrículas invertidas", "B", "A", "Z", "A", "Matrícula inicial deverá ser menor ou igual a final. Verifique e corrija.",
         "txtMatriculaFinal"},
        {"aplicativos invertidos", "A", "B", "Z", "A", "Aplicativo inicial deverá ser menor ou igual a final. Verifique e corrija.",
         "txtFuncaoFinal"},
        {"nenhum registro", "ANA", "ANA", "QORCRP", "QORCRP", "Não existe informação para os parâmetros informados.",
         "txtMatriculaInicial"},
    };
    for (const Caso& k : casos) {
        w.filtros("", "ZZZZZZZZZZZZZZZ", "", "ZZZZZZZZZZZZZZZ");
        w.f->cmdConsultar_Click(); // a result shown before
        w.filtros(k.matIni, k.matFim, k.apIni, k.apFim);
        MensagensGravadas msgs;
        w.f->cmdConsultar_Click();
        EXPECT_EQ(msgs.textos(), QStringList{S(k.mensagem)}) << k.nome;
        EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), S(k.foco)) << k.nome;
        EXPECT_TRUE(w.f->cmdLimpar()->isEnabled() && w.f->cmdFim()->isEnabled()) << k.nome;
    }
    // The warning leaves no result: grid hidden, counters empty, print and export off.
    EXPECT_FALSE(w.f->grdconsulta()->isVisible());
    EXPECT_EQ(w.contadores(), QStringList({QString(), QString()}));
    EXPECT_FALSE(w.f->cmdImprimir()->isEnabled());
    EXPECT_FALSE(w.f->cmdGeraArq()->isEnabled());

    // An apostrophe is a blank and the box is padded to 15.
    w.filtros("AN'", "ANA", "", "ZZZZZZZZZZZZZZZ");
    MensagensGravadas msgs;
    w.f->cmdConsultar_Click();
    EXPECT_EQ(w.f->txtMatriculaInicial->text(), S("AN             "));
    EXPECT_EQ(w.contadores(), QStringList({S("3"), S("1")}));

    // Rows only of a user unknown to GRLAMATR: "Sem movimento" shown, 0 and 0, nothing to print.
    w.filtros("FANTASMA", "FANTASMA", "", "ZZZZZZZZZZZZZZZ");
    w.f->cmdConsultar_Click();
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join('|').toStdString();
    EXPECT_EQ(ColunaAparada(*w.f, "Matricula"), QStringList{S("Sem movimento")});
    EXPECT_TRUE(w.f->grdconsulta()->isVisible());
    EXPECT_EQ(w.contadores(), QStringList({S("0"), S("0")}));
    EXPECT_FALSE(w.f->cmdImprimir()->isEnabled());
    EXPECT_FALSE(w.f->cmdGeraArq()->isEnabled());

    // "&Limpar": the defaults back and the counters empty.
    w.f->cmdLimpar_Click();
    EXPECT_EQ(QStringList({w.f->txtMatriculaInicial->text(), w.f->txtMatriculaFinal->text(), w.f->txtFuncaoInicial->text(),
                           w.f->txtFuncaoFinal->text()}),
              QStringList({QString(), S("ZZZZZZZZZZZZZZZ"), QString(), S("ZZZZZZZZZZZZZZZ")}));
    EXPECT_EQ(w.contadores(), QStringList({QString(), QString()}));
}

// From the menu, with the default filters, the operator sees his own row of the tables program.
TEST(TelaConsultaConexoes, OperadorVeSuaConexaoAoProgramaDeTabelas)
{
    BancoTeste t;
    MensagensGravadas msgs;
    PreparaUsuario(t, InfoQorTab(), {});
    JanelaPrincipal j(t.ctx(), DefinicaoQorTab());
    j.ativa();
    auto* f = qobject_cast<frmConTabCon*>(j.abreForm(S("mnuConTabCon")));
    ASSERT_NE(f, nullptr);
    f->cmdConsultar_Click();
    EXPECT_EQ(ColunaAparada(*f, "Matricula"), QStringList{S("TESTE")});
    EXPECT_EQ(ColunaAparada(*f, "Aplicacao"), QStringList{S("QORTAB")});
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join('|').toStdString();
}

// F2 offers the users with a registry row known to GRLAMATR, and the applications in use.
TEST(TelaConsultaConexoes, ListasDoF2)
{
    Tela w;
    const auto codigos = [&w](const QString& sql) {
        QStringList r;
        for (auto rs = w.t.bd().consulta(sql); !rs.eof(); rs.proximo())
            r << rs.texto(u"CODIGO"_s).trimmed();
        return r;
    };
    EXPECT_EQ(codigos(conexoes::SqlUsuariosConectados()), QStringList({S("ANA"), S("BETO")}));
    EXPECT_EQ(codigos(conexoes::SqlAplicacoesEmUso()),
              QStringList({S("QORCRP"), S("QORMPS"), S("QORSFC"), S("QORSLP"), S("QORTAB")}));
}
