// The grids of every form of every program as a user sees them on a 1280 x 800 screen: each
// form opened alone from the menu of the maximised main window, queried with its filters filled
// and its reading taken whole. No text is cut while its grid has the width (also the width a
// column holds beyond its own texts), no label wraps beside free room, numbers stand beside
// their labels and the free width goes to a column of long texts, a grid scrolls sideways only
// at its window's full width and with no column wider than its texts, a totals grid is no higher
// than its rows while the result grid scrolls, and a window whose grid hides rows takes the
// workspace's height below it.

#include "telas_apoio/AjusteColunas.h"
#include "telas_apoio/Telas.h"

#include "common/quadro/FormBase.h"
#include "common/quadro/FormConsulta.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::telas;

TEST(Colunas, CadaFormConsultadoUsaALarguraEAAlturaDasSuasGrades)
{
    static PlantaDemo planta;
    CaixasRespondidas caixas;
    QStringList falhas;
    const int vistos = CadaFormConsultado(
        planta,
        [&](const FormConsultado& fc) {
            for (const QString& x : ProblemasDeColunas(fc.form))
                falhas << fc.onde() + u": "_s + x;
            if (const QString x = ProblemaDeAltura(fc.form); !x.isEmpty())
                falhas << fc.onde() + u": "_s + x;
        },
        /*leituraInteira=*/true);
    EXPECT_GT(vistos, 0);
    falhas.removeDuplicates();
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(QLatin1Char('\n')).toStdString();
}
