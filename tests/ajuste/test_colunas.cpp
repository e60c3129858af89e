// The grids of every form of every program as a user sees them on a 1280 x 800 screen: each
// form opened alone from the menu of the maximised main window, queried with its filters filled
// and its reading taken whole. No text is cut while its grid has the width (also the width a
// column holds beyond its own texts), the columns of a grid with rows fill at least half of
// it, and a totals grid is no higher than its rows while the result grid scrolls.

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
    int vistos = 0;
    for (const ProgramaRegistrado& p : ProgramasRegistrados()) {
        const DefinicaoPrograma def = p.definicao();
        std::unique_ptr<Contexto> c = planta.contexto(p.info());
        std::unique_ptr<JanelaPrincipal> j = AbreJanela(*c, def);
        for (const EntradaMenu& e : EntradasComForm(def)) {
            FormBase* f = j->abreForm(e.objeto);
            Processa();
            if (!f)
                continue;
            Consulta(*c, f);
            if (auto* fc = qobject_cast<FormConsulta*>(f); fc && fc->lendo()) {
                fc->aguardaLeitura();
                Processa();
            }
            ++vistos;
            for (const QString& x : ProblemasDeColunas(f))
                falhas << u"%1 %2 %3: "_s.arg(p.executavel, e.numero, e.alvo) + x;
            f->fecha();
            Processa();
        }
        j.reset();
        Processa();
    }
    EXPECT_GT(vistos, 0);
    falhas.removeDuplicates();
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(QLatin1Char('\n')).toStdString();
}
