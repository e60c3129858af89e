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

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::sfc;
using namespace qor::teste;

namespace {

// A window on the frame with a query of one row per listed subcentre.
class JanelaExplosao : public FormExplosao {
public:
    // The column texts are headings, while the second argument names the query's alias:
    // "Descrição" on screen reads the unaccented "Descricao" of the SELECT.
    JanelaExplosao(Contexto& c, bool diario)
        : FormExplosao(c, u"frmTeste"_s, u"Teste"_s, OpcoesExplosao{diario})
    {
        DefinicaoConsulta d;
        d.sql = [](Contexto& c, const ValoresFiltro&) -> QString {
            // The filter values are ignored, so the typed dates and subcentres affect only the
            // frame's checks, not the rows that come back.
            return u"SELECT SUBCENTRO AS Subcentro, DESC_SUBCENTRO AS Descricao FROM GRLASBCT WHERE EMPRESA = '"_s +
                   c.gEmpresa + u"' ORDER BY 1"_s;
        };
        d.colunas = {ColunaConsulta::texto(u"Subcentro"_s, u"Subcentro"_s),
                     ColunaConsulta::texto(u"Descrição"_s, u"Descricao"_s)};
        declaraExplosao(std::move(d));
    }
    // Runs of the query so far. The test compares it before and after an action to tell a refusal
    // from a run.
    int consultas = 0;

protected:
    // Counts before handing over to the frame, whose own execution still fills the grid. The
    // refused cases rest on the frame not calling this when a check fails.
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
    // The re-query checks after the loop need a result on show, and this row supplies it.
    t.insere(u"GRLASBCT"_s, {{u"EMPRESA"_s, u"01"_s},
                                          {u"SUBCENTRO"_s, u"CORTE"_s},
                                          {u"DESC_SUBCENTRO"_s, u"Corte"_s}});
    for (bool diario : {false, true}) {
        JanelaExplosao f(t.ctx(), diario);
        // Opens on "Início".
        EXPECT_TRUE(f.optData(0)->isChecked());
        EXPECT_EQ(f.lblData()->text(), u"Início"_s);
        EXPECT_EQ(f.cmdImprimirSem() != nullptr, diario);
        // One recorder serves all the cases of a window, so messages pile up and each case
        // compares against the count taken just before it.
        MensagensGravadas m;
        struct Caso {
            const char *ini, *fim, *subIni, *subFim;
            bool status;
            const char* msg; // empty: the query runs
            bool soDiario;   // the message only in the daily window
        };
        // Each refused row breaks one rule: 31/12/26 to 01/01/27 is in order but crosses the year.
        // The valid row must stay last, because the checks after the loop read its dates and its
        // result.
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
            // Only boxes 0 and 1 are set. Box 2 stays off, so the row with status false has
            // nothing chosen, and the later click on box 2 switches it on.
            for (int i = 0; i < 2; ++i)
                f.chkTipoRec(i)->setChecked(c.status);
            // Taken after the fields and boxes are filled, so that only the query button's effect
            // is measured.
            const int antes = f.consultas;
            const auto n = m.textos().size();
            f.cmdConsultar_Click();
            // An empty text has a zero first character, hence no message. The first row expects
            // its message in the daily window, but a run of the query in the other.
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
        EXPECT_EQ(DigitosData(f.txtDataInicial()), u"10012026"_s);
        EXPECT_EQ(f.grdconsulta()->colunasFixas(), diario ? 4 : 3);
        // A result shown: a status box or the option queries again.
        const int antes = f.consultas;
        f.chkTipoRec(2)->click();
        f.optData(1)->click();
        EXPECT_EQ(f.consultas, antes + 2);
        EXPECT_EQ(f.lblData()->text(), u"Necessidade"_s);
        f.cmdLimpar_Click();
        EXPECT_TRUE(f.optData(0)->isChecked());
        EXPECT_FALSE(f.chkTipoRec(2)->isChecked());
        EXPECT_EQ(f.txtSubCentroFinal()->text(), u"ZZZZZZZZZZZZZZZ"_s);
        // Without a result: no query.
        f.chkTipoRec(2)->click();
        // Still the two queries from before "&Limpar": neither the clearing nor this click added
        // one.
        EXPECT_EQ(f.consultas, antes + 2);
    }
}
