// The permission query: grants grouped by user and company with their counts, captions with
// "&" underlined and printed with "* ", codes outside the catalogue, inactive users listed,
// unknown users and companies left out; the range checks in their order, the no-information
// warning, and "Sem movimento" hidden but printed.

#include "support/Fixture.h"
#include "support/Golden.h"
#include "support/GradeTeste.h"
#include "support/RelatorioImpresso.h"

#include "common/base/Sql.h"
#include "common/quadro/Grade.h"
#include "programs/qortab/MenuQorTab.h"
#include "tab/autorizacao/ConsultaAutorizacoes.h"
#include "tab/autorizacao/ModFuncoes.h"
#include "tab/autorizacao/frmTabConPer.h"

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
    std::unique_ptr<frmTabConPer> f;

    Tela()
    {
        t.ctx().programa = InfoQorTab();
        t.insereParametrosSistema();
        for (const auto& [codigo, nome] : {std::pair{"01", "SERRA AZUL"}, std::pair{"02", "FILIAL SUL"}})
            t.insere(S("GRLATABS"), {{S("ATABS_TABELA"), S("EMPR")},
                                     {S("ATABS_CODIGO_ALFA"), Pad(S(codigo), 15)},
                                     {S("ATABS_DESCRICAO"), S(nome)},
                                     {S("ATABS_DESC_ABREV"), S(nome)}});
        t.insereUsuario(S("ANA"), S("SENHA"));
        t.insereUsuario(S("BETO"), S("SENHA"), S("N"));
        funcoes::IncluiFuncao(t.ctx(), {S("91"), S("9.1-. &Utilitários"), S("mnuTabUtl"), S("QorP - Tabelas")});
        funcoes::IncluiFuncao(t.ctx(), {S("912"), S("9.1.2-. Permissões"), S("mnuTabPer"), S("QorP - Tabelas")});
        // ANA in two companies (a code outside the catalogue among hers), BETO inactive; a user
        // unknown to GRLAMATR and a company outside VIEWEMPRESAS are never listed.
        struct Concessao {
            const char *empresa, *matricula, *funcao, *obs;
        };
        for (const Concessao& k : {Concessao{"01", "ANA", "91", "Administração"}, Concessao{"01", "ANA", "912", ""},
                                   Concessao{"01", "ANA", "77", ""}, Concessao{"02", "ANA", "912", ""},
                                   Concessao{"01", "BETO", "912", "Antes de sair"}, Concessao{"01", "FANTASMA", "912", ""},
                                   Concessao{"03", "ANA", "912", ""}})
            concede(k.empresa, k.matricula, k.funcao, k.obs);
        f = std::make_unique<frmTabConPer>(t.ctx());
        f->show();
        QApplication::setActiveWindow(f.get());
    }
    void concede(const char* empresa, const char* matricula, const char* funcao, const char* obs)
    {
        t.insere(S("AUTORIZAMATRS"), {{S("CODIGOEMP"), S(empresa)},
                                      {S("MATRICULA"), Pad(S(matricula), 15)},
                                      {S("FUNCAO"), Pad(S(funcao), 8)},
                                      {S("DESCRICAO"), Pad(S(obs), 30)},
                                      {S("DATAATUAL"), S("2026-11-03")},
                                      {S("MATRATUAL"), Pad(S("ANA"), 15)}});
    }
    void filtros(const char* empIni, const char* empFim, const char* matIni, const char* matFim, const char* funIni,
                 const char* funFim)
    {
        f->txtEmpresaInicial->setText(S(empIni));
        f->txtEmpresaFinal->setText(S(empFim));
        f->txtMatriculaInicial->setText(S(matIni));
        f->txtMatriculaFinal->setText(S(matFim));
        f->txtFuncaoInicial->setText(S(funIni));
        f->txtFuncaoFinal->setText(S(funFim));
    }
};

} // namespace

TEST(TelaConsultaAutorizacoes, AgrupadaPorUsuarioEEmpresaEImpressa)
{
    Tela w;
    MensagensGravadas msgs;
    w.f->cmdConsultar_Click();
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join('|').toStdString();
    const Grade& g = *w.f->grdconsulta();
    EXPECT_GOLDEN("frmtabconper_grade", TextoGrade(g));
    EXPECT_TRUE(g.isVisible());
    EXPECT_TRUE(w.f->cmdImprimir()->isEnabled());
    EXPECT_FALSE(w.f->cmdGeraArq()->isVisible());
    // The caption with "&" (row 4), and that cell only, underlined.
    const int descricao = w.f->colunaDe(S("Descricao"));
    ASSERT_EQ(g.texto(4, descricao).trimmed(), S("9.1-. Utilitários"));
    for (int l = 1; l < g.linhas(); ++l)
        for (int c = 0; c < g.colunas(); ++c)
            EXPECT_EQ(g.sublinhado(l, c), l == 4 && c == descricao) << l << " " << c;
    EXPECT_GOLDEN("frmtabconper_relatorio", RelatorioImpresso(w.t.pasta(), [&] { w.f->cmdImprimir_Click(); }));

    // One grant: user, company, function and count, with no empty line after it.
    w.filtros("00", "99", "BETO", "BETO", "", "ZZZZZZZZ");
    w.f->cmdConsultar_Click();
    EXPECT_EQ(ColunaAparada(*w.f, "Codigo"), QStringList({S("BETO"), S("01"), QString(), QString()}));
    EXPECT_EQ(ColunaAparada(*w.f, "Descricao"),
              QStringList({S("BETO"), S("SERRA AZUL"), S("9.1.2-. Permissões"), S("Nº de Funções: 1")}));
}

TEST(TelaConsultaAutorizacoes, FaixasAvisosESemMovimento)
{
    Tela w;
    struct Caso {
        const char* nome;
        const char *empIni, *empFim, *matIni, *matFim, *funIni, *funFim;
        const char *mensagem, *foco;
        bool semResultado; // the result shown before goes (else a refused range leaves it)
    };
    const Caso casos[] = {
        // The company pair is examined first: the reversed users and functions are not reported.
        {"empresas invertidas", "02", "01", "B", "A", "9", "1",
         "O Código da Empresa inicial deverá ser menor ou igual a final. Verifique e corrija.", "txtEmpresaFinal", false},
        {"matrículas invertidas", "01", "02", "B", "A", "9", "1",
         "Matrícula inicial deverá ser menor ou igual a final. Verifique e corrija.", "txtMatriculaFinal", false},
        {"funções invertidas", "01", "02", "A", "B", "9", "1",
         "Função inicial deverá ser menor ou igual a final. Verifique e corrija.", "txtFuncaoFinal", false},
        {"nenhuma autorização", "01", "02", "ZE", "ZZ", "", "ZZZZZZZZ",
         "Não existe informação para os parâmetros informados.", "txtEmpresaInicial", true},
        // Lower case compared as typed: no user code is "ana".
        {"minúsculas como digitadas", "01", "02", "ana", "ana", "", "ZZZZZZZZ",
         "Não existe informação para os parâmetros informados.", "txtEmpresaInicial", true},
    };
    for (const Caso& k : casos) {
        w.filtros("00", "99", "", "ZZZZZZZZZZZZZZZ", "", "ZZZZZZZZ");
        w.f->cmdConsultar_Click(); // a result shown before
        w.filtros(k.empIni, k.empFim, k.matIni, k.matFim, k.funIni, k.funFim);
        MensagensGravadas msgs;
        w.f->cmdConsultar_Click();
        EXPECT_EQ(msgs.textos(), QStringList{S(k.mensagem)}) << k.nome;
        EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), S(k.foco)) << k.nome;
        EXPECT_EQ(w.f->cmdImprimir()->isEnabled(), !k.semResultado) << k.nome;
        EXPECT_EQ(w.f->grdconsulta()->isVisible(), !k.semResultado) << k.nome;
        EXPECT_TRUE(w.f->cmdLimpar()->isEnabled() && w.f->cmdFim()->isEnabled()) << k.nome;
    }

    // An apostrophe is a blank and every box is padded to its width.
    w.filtros("0'", "99", "AN'", "ANA", "", "ZZZZZZZZ");
    MensagensGravadas msgs;
    w.f->cmdConsultar_Click();
    EXPECT_EQ(w.f->txtEmpresaInicial->text(), S("0 "));
    EXPECT_EQ(w.f->txtMatriculaInicial->text(), S("AN             "));
    EXPECT_EQ(w.f->txtFuncaoInicial->text(), QString(8, QLatin1Char(' ')));
    EXPECT_EQ(ColunaAparada(*w.f, "Codigo").first(), S("ANA"));

    // Grants only of a user unknown to GRLAMATR: "Sem movimento", hidden, and printed alone.
    w.filtros("00", "99", "FANTASMA", "FANTASMA", "", "ZZZZZZZZ");
    w.f->cmdConsultar_Click();
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join('|').toStdString();
    EXPECT_EQ(ColunaAparada(*w.f, "Codigo"), QStringList{S("Sem movimento")});
    EXPECT_FALSE(w.f->grdconsulta()->isVisible());
    EXPECT_TRUE(w.f->cmdImprimir()->isEnabled());
    EXPECT_GOLDEN("frmtabconper_sem_movimento", RelatorioImpresso(w.t.pasta(), [&] { w.f->cmdImprimir_Click(); }));

    // "&Limpar": the defaults back, print off, the grid hidden.
    w.f->cmdLimpar_Click();
    EXPECT_EQ(QStringList({w.f->txtEmpresaInicial->text(), w.f->txtEmpresaFinal->text(), w.f->txtMatriculaInicial->text(),
                           w.f->txtMatriculaFinal->text(), w.f->txtFuncaoInicial->text(), w.f->txtFuncaoFinal->text()}),
              QStringList({S("00"), S("99"), QString(), S("ZZZZZZZZZZZZZZZ"), QString(), S("ZZZZZZZZ")}));
    EXPECT_FALSE(w.f->cmdImprimir()->isEnabled());
}

// F2 offers the companies, the active users only and the whole catalogue.
TEST(TelaConsultaAutorizacoes, ListasDoF2)
{
    Tela w;
    const auto codigos = [&w](const QString& sql) {
        QStringList r;
        for (auto rs = w.t.bd().consulta(sql); !rs.eof(); rs.proximo())
            r << rs.texto(u"CODIGO"_s).trimmed();
        return r;
    };
    EXPECT_EQ(codigos(autorizacoes::SqlEmpresas()), QStringList({S("01"), S("02")}));
    EXPECT_EQ(codigos(autorizacoes::SqlUsuariosAtivos()), QStringList{S("ANA")});
    EXPECT_EQ(codigos(autorizacoes::SqlFuncoesCatalogo()), QStringList({S("91"), S("912")}));
}
