// The query frame's button switches: a screen that prints without "&Gera Arq.", and a row
// action enabled once any query ran (also one that listed nothing) until "&Limpar".

#include "support/Fixture.h"

#include "common/base/Sql.h"
#include "common/quadro/FormConsulta.h"
#include "common/quadro/Grade.h"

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

} // namespace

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
