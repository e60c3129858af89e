// The elastic column of a grid whose other columns fill the window: it gives way to them (its
// text cut), or, declared whole, keeps its longest text and the grid scrolls sideways.

#include "support/Fixture.h"

#include "common/quadro/FormConsulta.h"
#include "common/quadro/Grade.h"

#include <QScrollBar>
#include <gtest/gtest.h>

using namespace qor;
using namespace qor::teste;

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

class FormLargo : public FormConsulta {
public:
    FormLargo(Contexto& c, bool inteira) : FormConsulta(c, S("frmTeste"), S("Teste"))
    {
        DefinicaoConsulta d;
        d.colunas << ColunaConsulta::texto(S("Item"), S("Item"));
        for (int i = 0; i < 4; ++i)
            d.colunas << ColunaConsulta::numero(S("Qtd. %1").arg(i), S("Q%1").arg(i), 3);
        d.colunas << ColunaConsulta::texto(S("Descrição"), S("Descricao"));
        d.colunaElastica = S("Descricao");
        d.elasticaInteira = inteira;
        d.linhas = [](FormConsulta&) {
            QVector<LinhaCalculada> linhas;
            for (int l = 0; l < 3; ++l) {
                Registro r;
                r.define(S("Item"), S("ITEM-%1").arg(l));
                for (int i = 0; i < 4; ++i)
                    r.define(S("Q%1").arg(i), -12345678.5 * (l + 1));
                r.define(S("Descricao"), S("Chapa de aço carbono laminada a quente, espessura %1 mm").arg(l + 2));
                linhas << LinhaCalculada(r);
            }
            return linhas;
        };
        declara(std::move(d));
        resize(640, 480);
    }
};

} // namespace

TEST(FormConsulta, ColunaElasticaCortadaOuInteiraQuandoAsOutrasEnchemAGrade)
{
    BancoTeste b;
    for (const bool inteira : {false, true}) {
        FormLargo f(b.ctx(), inteira);
        f.show();
        f.cmdConsultar_Click();
        Grade& g = *f.grdconsulta();
        const int descricao = f.colunaDe(S("Descricao"));
        const int texto = g.twipsDePixels(g.pixelsColuna(descricao));
        EXPECT_EQ(g.largura(descricao) >= texto, inteira) << inteira;
        EXPECT_GT(g.largura(descricao), 0);
        if (inteira) {
            EXPECT_GT(g.horizontalScrollBar()->maximum(), 0);
        }
    }
}
