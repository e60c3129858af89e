// The query frame's button switches: a screen that prints without "&Gera Arq.", a row action
// enabled once any query ran (also one that listed nothing) until "&Limpar", and the button a
// list gives the focus to when its drill-down closes.

#include "support/Fixture.h"

#include "common/base/Sql.h"
#include "common/quadro/FormConsulta.h"
#include "common/quadro/Grade.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace qor;
using namespace qor::teste;

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// The work centres from a typed one on; "Excluir" deletes the centre typed after a question.
class FormBotoes : public FormConsulta {
public:
    explicit FormBotoes(Contexto& c) : FormConsulta(c, S("frmTeste"), S("Teste"))
    {
        DefinicaoConsulta d;
        d.filtros << FiltroConsulta::texto(S("txtCentro"), S("Centro"), 15, S("Informe o centro."))
                         .conferida([](FormConsulta& f) -> Conferencia {
                             if (f.caixa(S("txtCentro"))->text().trimmed().isEmpty())
                                 return Recusa{S("Informe o centro."), f.caixa(S("txtCentro"))};
                             return {};
                         });
        d.sql = [](Contexto&, const ValoresFiltro& v) -> QString {
            return S("SELECT ACTRB_CODIGO FROM GRLACTRB WHERE ACTRB_CODIGO >= ") + SqlTexto(v[S("txtCentro")], 15);
        };
        d.colunas = {ColunaConsulta::texto(S("Centro"), S("ACTRB_CODIGO"))};
        d.exporta = false;
        d.acoes = {AcaoConsulta::escrita(S("cmdExcluir"), S("&Excluir"), S("Exclui o centro"),
                                         [this](Contexto& c, QVector<Registro>&) {
                                             c.bd().executa(S("DELETE FROM GRLACTRB WHERE ACTRB_CODIGO = ") +
                                                            SqlTexto(caixa(S("txtCentro"))->text(), 15));
                                             return QString();
                                         })
                       .habilitada(AcaoConsulta::Quando::Consultada)
                       .sobre(AcaoConsulta::Alcance::Listadas)
                       .perguntando(S("Exclui?"))};
        declara(std::move(d));
    }
};

// The work centres with a drill-down into a form of their own; with comConsultar false a list
// read on opening and by "&Limpar" (no "&Consultar" shown).
class FormComDetalhe : public FormConsulta {
public:
    FormComDetalhe(Contexto& c, bool comConsultar) : FormConsulta(c, S("frmTeste"), S("Teste"))
    {
        DefinicaoConsulta d;
        d.sql = [](Contexto&, const ValoresFiltro&) { return S("SELECT ACTRB_CODIGO FROM GRLACTRB"); };
        d.colunas = {ColunaConsulta::texto(S("Centro"), S("ACTRB_CODIGO"))};
        d.campos = {S("ACTRB_CODIGO")};
        d.botaoConsultar = comConsultar;
        d.consultaAoAbrir = d.recarregaAoLimpar = !comConsultar;
        d.detalhe.abreRegistro = [](FormConsulta& f, const Registro&) -> FormBase* {
            return new FormBase(f.ctx(), S("frmDetalhe"), S("Detalhe"));
        };
        d.detalhe.consultaAoVoltar = false;
        declara(std::move(d));
    }
};

} // namespace

// A drill-down closed gives the focus back to "&Consultar", or to "&Fim" on a list that shows no
// "&Consultar"; the list is not read again.
TEST(FormConsulta, DetalheFechadoDevolveOFocoAoConsultarOuAoFim)
{
    BancoTeste t;
    t.insere(S("GRLACTRB"), {{S("ACTRB_EMPRESA"), S("01")}, {S("ACTRB_CODIGO"), S("CT-A")}, {S("ACTRB_DESCRICAO"), S("A")}});
    for (const bool comConsultar : {true, false}) {
        SCOPED_TRACE(comConsultar ? "with \"&Consultar\"" : "without \"&Consultar\"");
        FormComDetalhe f(t.ctx(), comConsultar);
        f.show();
        f.activateWindow();
        QCoreApplication::processEvents();
        f.cmdConsultar_Click();
        ASSERT_EQ(f.registro(1).aparado(S("ACTRB_CODIGO")), S("CT-A"));
        f.grdconsulta_DblClick(1);
        ASSERT_NE(f.detalhe(), nullptr);
        EXPECT_FALSE(f.isEnabled());
        const long long comandos = t.ctx().bd().comandosEnviados();
        f.detalhe()->close();
        QCoreApplication::processEvents();
        f.activateWindow();
        QCoreApplication::processEvents();
        EXPECT_TRUE(f.isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), comConsultar ? f.cmdConsultar() : f.cmdFim());
        EXPECT_EQ(t.ctx().bd().comandosEnviados(), comandos);
    }
}

TEST(FormConsulta, SemGeraArqEAcaoHabilitadaDepoisDeQualquerConsulta)
{
    BancoTeste t;
    t.insere(S("GRLACTRB"), {{S("ACTRB_EMPRESA"), S("01")}, {S("ACTRB_CODIGO"), S("CT-A")}, {S("ACTRB_DESCRICAO"), S("A")}});
    MensagensGravadas msgs;
    FormBotoes f(t.ctx());
    f.show();
    EXPECT_FALSE(f.cmdGeraArq()->isVisible());
    EXPECT_TRUE(f.cmdImprimir()->isVisible());

    enum Passo { Abrir, Consultar, Nao, Sim, Limpar };
    struct Caso {
        Passo passo;
        const char* centro;
        bool acao, imprimir; // enabled after the step
        int centros;         // rows of GRLACTRB after it
    };
    const Caso casos[] = {
        {Abrir, "", false, false, 1},
        {Consultar, "CT-Z", true, false, 1},  // "Sem movimento" is a query that ran
        {Consultar, "", true, false, 1},      // a refused check changes nothing
        {Consultar, "CT-A", true, true, 1},
        {Nao, "CT-A", true, true, 1},         // the question declined
        {Sim, "CT-A", true, false, 0},        // the list read again finds nothing
        {Limpar, "", false, false, 0},
        {Consultar, "CT-A", true, false, 0},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::to_string(k.passo) + " " + k.centro);
        f.caixa(S("txtCentro"))->setText(S(k.centro));
        switch (k.passo) {
        case Abrir:
            break;
        case Consultar:
            f.cmdConsultar_Click();
            break;
        case Nao:
        case Sim:
            msgs.responde(k.passo == Sim ? plat::RespSim : plat::RespNao);
            f.acao(S("cmdExcluir"))->click();
            break;
        case Limpar:
            f.cmdLimpar_Click();
            break;
        }
        EXPECT_EQ(f.acao(S("cmdExcluir"))->isEnabled(), k.acao);
        EXPECT_EQ(f.cmdImprimir()->isEnabled(), k.imprimir);
        EXPECT_FALSE(f.cmdGeraArq()->isVisible());
        EXPECT_EQ(t.conta(S("GRLACTRB")), k.centros);
    }
}
