// The boxes and the room of every form once its query has run on the demo plant: what the
// query fills (descriptions, totals, grids) leaves the boxes as high as the editable ones, the
// filters at their spacing and the window inside its child window.

#include "telas_apoio/AjusteCaixas.h"
#include "telas_apoio/Telas.h"

#include "common/quadro/FormBase.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::telas;

TEST(Caixas, CadaFormDepoisDaConsultaComCaixasDaAlturaDasEditaveisEFiltrosJuntos)
{
    static PlantaDemo planta;
    CaixasRespondidas caixas;
    QStringList falhas;
    int consultados = 0;
    CadaFormConsultado(planta, [&](const FormConsultado& fc) {
        if (!fc.consultou)
            return;
        ++consultados;
        const QString onde = fc.onde() + u" after the query: "_s;
        // Everything the layout check sees, also the texts the query brought (the grid's hint).
        for (const QString& x : ProblemasDeAjuste(fc.form))
            falhas << onde + x;
        for (QMdiSubWindow* s : fc.janela.area()->subWindowList())
            if (const QString x = ProblemaDePosicao(fc.janela.area(), s); !x.isEmpty())
                falhas << onde + x;
    });
    EXPECT_GT(consultados, 0);
    falhas.removeDuplicates();
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(QLatin1Char('\n')).toStdString();
}
