// Every window of every program as its query leaves it on the demo plant: each form of each
// program's menu queried with its filters filled, and every dialog, pick list and drill-down
// the forms open. A shown column without a heading, a totals grid with an empty heading row
// or a count aligned unlike its numbers, a query that opens on an empty cell or row, a group of
// options with none chosen, or a coloured cell or label whose text reads at less than 4.5:1
// fails the test with the window and the control named.

#include "telas_apoio/AjusteTitulos.h"
#include "telas_apoio/Telas.h"

#include "common/quadro/FormBase.h"

#include <QColor>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::telas;

namespace {

PlantaDemo& Planta()
{
    static PlantaDemo planta;
    return planta;
}

} // namespace

TEST(Titulos, OContrasteSeMedeComoAsDiretrizesDeAcessibilidade)
{
    struct Caso {
        QColor a, b;
        double contraste;
    };
    const Caso casos[] = {
        {Qt::black, Qt::white, 21.0},
        {Qt::white, Qt::white, 1.0},
        {QColor(255, 0, 0), Qt::black, 5.25},
        {QColor(255, 0, 0), Qt::white, 4.0},
        {QColor(0, 0, 192), QColor(255, 0, 0), 2.98}, // the grids' dark blue on red
    };
    for (const Caso& c : casos)
        EXPECT_NEAR(Contraste(c.a, c.b), c.contraste, 0.01) << c.a.name().toStdString() << " " << c.b.name().toStdString();
}

TEST(Titulos, CadaJanelaConsultadaTemTitulosSelecaoOpcoesEContrasteEmOrdem)
{
    CaixasRespondidas caixas;
    QStringList falhas;
    // The selection check looks at the current cell, which a stepped read may still move.
    int vistas = CadaFormConsultado(
        Planta(),
        [&](const FormConsultado& fc) {
            for (const QString& x : ProblemasDeTitulos(fc.form))
                falhas << fc.onde() + u": "_s + x;
        },
        /*leituraInteira=*/true);
    vistas += CadaJanelaAvulsa(Planta(), [&](const QString& nome, QWidget* w) {
        if (!w) {
            falhas << nome + u": did not open"_s;
            return;
        }
        for (const QString& x : ProblemasDeTitulos(w))
            falhas << nome + u": "_s + x;
    });
    EXPECT_GT(vistas, 0);
    falhas.removeDuplicates();
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(QLatin1Char('\n')).toStdString();
}
