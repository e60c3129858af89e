// The query frame's declared existence check: it runs after the filter checks passed, and when
// nothing exists it shows its message once and ends the result shown, so that an option click
// no longer queries again.

#include "support/Fixture.h"

#include "common/base/Sql.h"
#include "common/quadro/FormConsulta.h"
#include "common/quadro/Grade.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace qor;
using namespace qor::teste;

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// A work-centre list from a typed centre on, which must exist; an option group that queries a
// shown result again.
class FormExistencia : public FormConsulta {
public:
    explicit FormExistencia(Contexto& c) : FormConsulta(c, S("frmTeste"), S("Teste"))
    {
        DefinicaoConsulta d;
        d.filtros << FiltroConsulta::texto(S("txtCentro"), S("Centro"), 15, S("Informe o centro."))
                         .conferida([](FormConsulta& f) -> Conferencia {
                             if (f.caixa(S("txtCentro"))->text().trimmed().isEmpty())
                                 return Recusa{S("Informe o centro."), f.caixa(S("txtCentro"))};
                             return {};
                         });
        d.grupos = {GrupoConsulta::opcoesDe(S("fraOrdem"), S("Ordem"),
                                            {{S("optCodigo"), S("Código"), true}, {S("optNome"), S("Nome"), false}},
                                            S("Escolha a ordem."))};
        d.existencia = {[this](FormConsulta& f) {
                            ++chamadas;
                            return !f.ctx()
                                        .bd()
                                        .consulta(S("SELECT 1 FROM GRLACTRB WHERE ACTRB_CODIGO = ") +
                                                  SqlTexto(f.caixa(S("txtCentro"))->text(), 15))
                                        .eof();
                        },
                        S("Centro de trabalho não cadastrado."), S("txtCentro")};
        d.sql = [](Contexto&, const ValoresFiltro& v) -> QString {
            return S("SELECT ACTRB_CODIGO, ACTRB_DESCRICAO FROM GRLACTRB WHERE ACTRB_CODIGO >= ") +
                   SqlTexto(v[S("txtCentro")], 15) +
                   (v.marcado(S("optNome")) ? S(" ORDER BY ACTRB_DESCRICAO") : S(" ORDER BY ACTRB_CODIGO"));
        };
        d.colunas = {ColunaConsulta::texto(S("Centro"), S("ACTRB_CODIGO")),
                     ColunaConsulta::texto(S("Descrição"), S("ACTRB_DESCRICAO"))};
        declara(std::move(d));
    }
    int chamadas = 0;
};

} // namespace

TEST(FormConsulta, ExistenciaRecusadaEncerraOResultadoEAOpcaoNaoConsultaDeNovo)
{
    BancoTeste t;
    for (const char* c : {"CT-A", "CT-B"})
        t.insere(S("GRLACTRB"), {{S("ACTRB_EMPRESA"), S("01")}, {S("ACTRB_CODIGO"), S(c)}, {S("ACTRB_DESCRICAO"), S(c)}});
    FormExistencia f(t.ctx());
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));

    enum Passo { Consultar, Opcao };
    struct Caso {
        const char* centro;
        Passo passo;
        const char* mensagem; // the one box shown, or none
        int chamadas;         // existence checks run by the step
        int linhas;           // grid rows after the step (0: no result shown)
    };
    const Caso casos[] = {
        {"CT-A", Consultar, nullptr, 1, 2},
        // An option click runs a shown result again, with its check.
        {"CT-A", Opcao, nullptr, 1, 2},
        // Nothing exists: the message once, the result ended.
        {"CT-Z", Consultar, "Centro de trabalho não cadastrado.", 1, 0},
        // With no result shown an option click queries nothing and repeats no message.
        {"CT-Z", Opcao, nullptr, 0, 0},
        {"CT-Z", Opcao, nullptr, 0, 0},
        // A refused filter check runs no existence check.
        {"", Consultar, "Informe o centro.", 0, 0},
        {"CT-B", Consultar, nullptr, 1, 1},
        // A shown result whose option query finds nothing ends too, and the next click is quiet.
        {"CT-Y", Opcao, "Centro de trabalho não cadastrado.", 1, 0},
        {"CT-Y", Opcao, nullptr, 0, 0},
    };
    bool porNome = false;
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.centro) + (k.passo == Opcao ? " opção" : " consultar"));
        f.caixa(S("txtCentro"))->setText(S(k.centro));
        const int antes = f.chamadas;
        MensagensGravadas msgs;
        if (k.passo == Consultar) {
            f.cmdConsultar_Click();
        } else {
            porNome = !porNome;
            f.marca(porNome ? S("optNome") : S("optCodigo"))->click();
        }
        EXPECT_EQ(msgs.textos(), k.mensagem ? QStringList{S(k.mensagem)} : QStringList{});
        EXPECT_EQ(f.chamadas - antes, k.chamadas);
        EXPECT_EQ(f.grdconsulta()->isVisibleTo(&f), k.linhas > 0);
        EXPECT_EQ(f.cmdImprimir()->isEnabled(), k.linhas > 0);
        EXPECT_EQ(f.cmdGeraArq()->isEnabled(), k.linhas > 0);
        EXPECT_TRUE(f.cmdConsultar()->isEnabled());
        // The grid holds its heading row and the rows listed, nothing of an ended result.
        EXPECT_EQ(f.grdconsulta()->linhas(), 1 + k.linhas);
        if (k.mensagem) {
            EXPECT_EQ(QApplication::focusWidget(), f.caixa(S("txtCentro")));
        }
    }
}
