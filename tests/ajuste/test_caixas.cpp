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
    for (const ProgramaRegistrado& p : ProgramasRegistrados()) {
        const DefinicaoPrograma def = p.definicao();
        std::unique_ptr<Contexto> c = planta.contexto(p.info());
        std::unique_ptr<JanelaPrincipal> j = AbreJanela(*c, def);
        for (const EntradaMenu& e : EntradasComForm(def)) {
            FormBase* f = j->abreForm(e.objeto);
            Processa();
            if (!f)
                continue;
            if (Consulta(*c, f)) {
                ++consultados;
                for (const QString& x : ProblemasDeCaixas(f))
                    falhas << u"%1 %2 %3 after the query: %4"_s.arg(p.executavel, e.numero, e.alvo, x);
                for (QMdiSubWindow* s : j->area()->subWindowList())
                    if (const QString x = ProblemaDePosicao(j->area(), s); !x.isEmpty())
                        falhas << u"%1 %2 %3 after the query: %4"_s.arg(p.executavel, e.numero, e.alvo, x);
            }
            f->fecha();
            Processa();
        }
        j.reset();
        Processa();
    }
    EXPECT_GT(consultados, 0);
    falhas.removeDuplicates();
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(QLatin1Char('\n')).toStdString();
}
