// The frame of the explosion windows: opening on "Início", the period hints, the date checks of
// the daily window, the subcentre order, the status boxes, "&Limpar" and the re-query.

#include "support/Fixture.h"

#include "common/quadro/CamposConsulta.h"
#include "sfc/plano/FormExplosao.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace qor;
using namespace qor::sfc;
using namespace qor::teste;

namespace {

// A window on the frame with a query of one row per listed subcentre.
class JanelaExplosao : public FormExplosao {
public:
    JanelaExplosao(Contexto& c, bool diario)
        : FormExplosao(c, QStringLiteral("frmTeste"), QStringLiteral("Teste"), OpcoesExplosao{diario})
    {
        DefinicaoConsulta d;
        d.sql = [](Contexto& c, const ValoresFiltro&) -> QString {
            return QStringLiteral("SELECT SUBCENTRO AS Subcentro, DESC_SUBCENTRO AS Descricao FROM GRLASBCT WHERE EMPRESA = '") +
                   c.gEmpresa + QStringLiteral("' ORDER BY 1");
        };
        d.colunas = {ColunaConsulta::texto(QStringLiteral("Subcentro"), QStringLiteral("Subcentro")),
                     ColunaConsulta::texto(QStringLiteral("Descrição"), QStringLiteral("Descricao"))};
        declaraExplosao(std::move(d));
    }
    int consultas = 0;

protected:
    void executaConsulta() override
    {
        ++consultas;
        FormExplosao::executaConsulta();
    }
};

} // namespace

TEST(FormExplosao, AberturaDatasSubcentrosStatusELimpar)
{
    BancoTeste t;
    t.insere(QStringLiteral("GRLASBCT"), {{QStringLiteral("EMPRESA"), QStringLiteral("01")},
                                          {QStringLiteral("SUBCENTRO"), QStringLiteral("CORTE")},
                                          {QStringLiteral("DESC_SUBCENTRO"), QStringLiteral("Corte")}});
    for (bool diario : {false, true}) {
        JanelaExplosao f(t.ctx(), diario);
        // Opens on "Início".
        EXPECT_TRUE(f.optData(0)->isChecked());
        EXPECT_EQ(f.lblData()->text(), QStringLiteral("Início"));
        EXPECT_EQ(f.cmdImprimirSem() != nullptr, diario);
        MensagensGravadas m;
        struct Caso {
            const char *ini, *fim, *subIni, *subFim;
            bool status;
            const char* msg; // empty: the query runs
            bool soDiario;   // the message only in the daily window
        };
        for (const Caso& c : {Caso{"", "", "", "ZZZ", true, "Data inválida, formato incorreto.", true},
                              Caso{"01012026", "", "", "ZZZ", true, "Data inválida, formato incorreto.", true},
                              Caso{"311226", "010127", "", "ZZZ", true, "Ano da data final deve ser igual ao ano da data inicial", true},
                              Caso{"10012026", "09012026", "", "ZZZ", true, "Data final deve ser maior ou igual a data inicial", false},
                              Caso{"10012026", "10012026", "SOLDA", "CORTE", true, "Subcentro final deve ser maior ou igual ao inicial", false},
                              Caso{"10012026", "10012026", "", "ZZZ", false, "Pelo menos uma opção deverá ser escolhida", false},
                              Caso{"100126", "310126", "", "ZZZ", true, "", false}}) {
            DefineDigitosData(f.txtDataInicial(), QString::fromLatin1(c.ini));
            DefineDigitosData(f.txtDataFinal(), QString::fromLatin1(c.fim));
            f.txtSubCentroInicial()->setText(QString::fromLatin1(c.subIni));
            f.txtSubCentroFinal()->setText(QString::fromLatin1(c.subFim));
            for (int i = 0; i < 2; ++i)
                f.chkTipoRec(i)->setChecked(c.status);
            const int antes = f.consultas;
            const auto n = m.textos().size();
            f.cmdConsultar_Click();
            const bool espera = *c.msg && (diario || !c.soDiario);
            if (espera) {
                ASSERT_EQ(m.textos().size(), n + 1) << c.ini << "-" << c.fim << " diario " << diario;
                EXPECT_EQ(m.textos().last(), QString::fromUtf8(c.msg));
                EXPECT_EQ(f.consultas, antes);
            } else {
                EXPECT_EQ(m.textos().size(), n) << c.ini << "-" << c.fim << " diario " << diario;
                EXPECT_EQ(f.consultas, antes + 1);
            }
        }
        // Six digits took their century.
        EXPECT_EQ(DigitosData(f.txtDataInicial()), QStringLiteral("10012026"));
        EXPECT_EQ(f.grdconsulta()->colunasFixas(), diario ? 4 : 3);
        // A result shown: a status box or the option queries again.
        const int antes = f.consultas;
        f.chkTipoRec(2)->click();
        f.optData(1)->click();
        EXPECT_EQ(f.consultas, antes + 2);
        EXPECT_EQ(f.lblData()->text(), QStringLiteral("Necessidade"));
        f.cmdLimpar_Click();
        EXPECT_TRUE(f.optData(0)->isChecked());
        EXPECT_FALSE(f.chkTipoRec(2)->isChecked());
        EXPECT_EQ(f.txtSubCentroFinal()->text(), QStringLiteral("ZZZZZZZZZZZZZZZ"));
        // Without a result: no query.
        f.chkTipoRec(2)->click();
        EXPECT_EQ(f.consultas, antes + 2);
    }
}
