// The subcentre capacity queries: the day grid and the totals of both forms, the deficit
// carried by the available capacity, the demand read in one grouped statement against one
// per day, the subcentre checks, and the reports' text.

#include "ocupacao/Planta.h"

#include "common/quadro/Grade.h"
#include "mps/consultas/CapacidadeSubcentro.h"
#include "mps/consultas/frmMovMPSCmo.h"
#include "mps/consultas/frmMovMPSCmp.h"
#include "platform/Impressora.h"
#include "support/Golden.h"
#include "support/GradeTeste.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::teste;

namespace {

// SB01: free capacity 8 on three days of March 2026 against open demand of 10, 4 and 3
// hours; SB02 without capacity rows; SB03 with a day whose orders take more than its capacity.
void PlantaCapacidade(BancoTeste& db)
{
    Planta p(db);
    p.subcentro("SB01", "010");
    p.subcentro("SB02", "005");
    p.subcentro("SB03", "002");
    p.capacidade("SBCT", "SB01", "20260302", 10, 2, 0, 0, 1.5);
    p.capacidade("SBCT", "SB01", "20260303", 8);
    p.capacidade("SBCT", "SB01", "20260304", 9, 1);
    p.capacidade("MAQN", "SB01", "20260305", 50); // a machine row under the same code
    p.capacidade("SBCT", "SB03", "20260227", 4, 6, 0, 0, 1);
    p.capacidade("SBCT", "SB03", "20260302", 8);
    p.capacidade("SBCT", "SB03", "20260310", 8);

    // Hours = open quantity (run time 1 per piece, lot 1, no setup).
    p.entrega("APP1", "PROD1", "20260301", "20260302", 10, 0);
    p.entrega("APP1", "PROD1", "20260302", "20260303", 6, 2);
    p.entrega("APP1", "PROD1", "20260303", "20260304", 3, 0);
    p.entrega("APP1", "PROD1", "20260304", "20260305", 5, 0);      // a day without capacity row
    p.entrega("APP1", "PROD1", "20260305", "20260302", 100, 0, "F"); // finalised
    p.entrega("APP1", "PROD1", "20260306", "20260303", 100, 0, "E"); // closed
    for (const char* cont : {"20260301", "20260302", "20260303", "20260304", "20260305", "20260306"})
        p.demanda("APP1", "PROD1", cont, "0010", "SB01", 0, 1, 1, "001");
    p.demanda("APP1", "PROD1", "20260303", "0020", "SB01", 7, 1, 0, "001"); // lot 0: left out
    p.demanda("APP1", "PROD1", "20260301", "0030", "SB02", 0, 1, 1, "001"); // another subcentre
}

void Filtros(FormCapacidadeSubcentro& f, const QString& ini, const QString& fim, const QString& sub)
{
    f.txtDataInicial()->setText(ini);
    f.txtDataFinal()->setText(fim);
    f.txtSubCentro()->setText(sub);
}

// Prints the form's report into a PDF; returns the report's text.
QString Imprime(BancoTeste& db, FormConsulta& f, const QString& nome)
{
    const QString pdf = QDir(db.pasta()).filePath(nome);
    auto anterior = plat::defineRespondedorImpressao([&](plat::EscolhaImpressao& e) {
        e.orientacao = plat::Paisagem;
        e.arquivoPdf = pdf;
        return true;
    });
    RelatoriosGravados rel;
    f.cmdImprimir_Click();
    plat::defineRespondedorImpressao(anterior);
    return rel.ultimo();
}

} // namespace

TEST(CapacidadeSubcentro, DisponivelCarregaODeficitEImprimeTodasAsDatas)
{
    BancoTeste db;
    PlantaCapacidade(db);
    frmMovMPSCmp f(db.ctx());
    EXPECT_FALSE(f.cmdImprimir()->isEnabled());
    Filtros(f, QString(), QString(), u"SB01"_s);
    MensagensGravadas msgs;
    f.cmdConsultar_Click();
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join('|').toStdString();
    const Grade& g = *f.grdconsulta();
    EXPECT_EQ(ColunaGrade(g, 1), QStringList({"8,00", "8,00", "8,00"}));
    EXPECT_EQ(ColunaGrade(g, 2), QStringList({"10,00", "4,00", "3,00"}));
    EXPECT_EQ(ColunaGrade(g, 3), QStringList({"-2,00", "2,00", "5,00"}));
    EXPECT_EQ(ColunaGrade(g, 4), QStringList({"-2,00", "2,00", "7,00"}));
    EXPECT_EQ(f.grdConsultaT()->linhas(), 2);
    EXPECT_EQ(ColunaGrade(*f.grdConsultaT(), 0), QStringList({"3 Dias"}));
    EXPECT_TRUE(f.cmdImprimir()->isEnabled());
    EXPECT_TRUE(f.cmdGeraArq()->isEnabled());
    EXPECT_GOLDEN("disponivel_grade", TextoGrade(g));
    EXPECT_GOLDEN("disponivel_totais", TextoGrade(*f.grdConsultaT()));

    EXPECT_GOLDEN("disponivel_relatorio", Imprime(db, f, u"disponivel.pdf"_s));
    // "&Limpar": grids hidden, boxes empty, print and export off.
    f.cmdLimpar_Click();
    EXPECT_FALSE(f.cmdImprimir()->isEnabled());
    EXPECT_FALSE(f.grdConsultaT()->isVisibleTo(&f));
    EXPECT_EQ(f.txtSubCentro()->text(), QString());
}

TEST(CapacidadeSubcentro, DemandaAgrupadaIgualAUmaLeituraPorDia)
{
    BancoTeste db;
    PlantaCapacidade(db);
    using namespace capacidade;
    const FiltroCapacidade f{QString(), QString(), u"SB01"_s};
    const QVector<DiaCapacidade> dias = LeCapacidadeDias(db.ctx(), f);
    ASSERT_EQ(dias.size(), 3);
    long long antes = db.bd().comandosEnviados();
    const auto agrupada = LeDemandaDias(db.ctx(), f.subcentro, dias, 1.0, LeituraDemanda::Agrupada);
    EXPECT_EQ(db.bd().comandosEnviados() - antes, 1);
    antes = db.bd().comandosEnviados();
    const auto porDia = LeDemandaDias(db.ctx(), f.subcentro, dias, 1.0, LeituraDemanda::PorDia);
    EXPECT_EQ(db.bd().comandosEnviados() - antes, 3);
    EXPECT_EQ(agrupada, porDia);
    EXPECT_EQ(agrupada.value("20260304"), 3.0); // the lot-0 row left out
    EXPECT_FALSE(agrupada.contains("20260305")); // a day without capacity is not read
}

TEST(CapacidadeSubcentro, CapacidadeDoPeriodoComTempoEmOpAcimaDaCapacidade)
{
    BancoTeste db;
    PlantaCapacidade(db);
    frmMovMPSCmo f(db.ctx());
    Filtros(f, u"270226"_s, u"05032026"_s, u"SB03"_s);
    MensagensGravadas msgs;
    f.cmdConsultar_Click();
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join('|').toStdString();
    EXPECT_EQ(f.txtDataInicial()->text(), u"27/02/2026"_s); // the short year expanded
    EXPECT_EQ(f.txtSubCentro()->text(), u"SB03           "_s);
    EXPECT_EQ(ColunaGrade(*f.grdconsulta(), 3), QStringList({"-2,00", "8,00"}));
    EXPECT_GOLDEN("capacidade_grade", TextoGrade(*f.grdconsulta()));
    EXPECT_GOLDEN("capacidade_totais", TextoGrade(*f.grdConsultaT()));
    EXPECT_GOLDEN("capacidade_relatorio", Imprime(db, f, u"capacidade.pdf"_s));
}

TEST(CapacidadeSubcentro, SubcentroEmBrancoOuSemCapacidadeRecusado)
{
    BancoTeste db;
    PlantaCapacidade(db);
    frmMovMPSCmo cmo(db.ctx());
    frmMovMPSCmp cmp(db.ctx());
    const QString semCmo =
        u"Não existem registros de capacidade produtiva para o Subcentro/período informado."_s;
    const QString semCmp = u"Não existem registros de capacidade produtiva este Subcentro neste período."_s;
    struct Caso {
        FormCapacidadeSubcentro* form;
        QString ini, fim, sub, mensagem;
    };
    const Caso casos[] = {
        {&cmo, {}, {}, u"   "_s, capacidade::kMsgSubcentroInvalido},
        {&cmp, {}, {}, {}, capacidade::kMsgSubcentroInvalido},
        {&cmo, {}, {}, u"SB02"_s, semCmo},                       // no capacity row at all
        {&cmp, {}, {}, u"SB02"_s, semCmp},
        {&cmp, u"10032026"_s, u"12032026"_s, u"SB01"_s, semCmp}, // none in the period
        {&cmo, {}, {}, u"XX'1"_s, semCmo},                        // unknown, apostrophe made blank
    };
    for (const Caso& c : casos) {
        Filtros(*c.form, c.ini, c.fim, c.sub);
        MensagensGravadas msgs;
        c.form->cmdConsultar_Click();
        ASSERT_EQ(msgs.caixas().size(), 1) << c.sub.toStdString();
        EXPECT_EQ(msgs.caixas()[0].texto, c.mensagem);
        EXPECT_EQ(msgs.caixas()[0].icone, plat::Icone::Nenhum);
        EXPECT_FALSE(c.form->grdconsulta()->isVisibleTo(c.form));
        EXPECT_TRUE(c.form->cmdLimpar()->isEnabled());
    }
    EXPECT_EQ(cmo.txtSubCentro()->text(), u"XX 1           "_s);
}
