// The numbers of every window after its query on the demo plant: labels, boxes, charts and the
// message boxes on the way write them as the screens write numbers, and each grid column keeps
// one format.

#include "telas_apoio/AjusteNumeros.h"
#include "telas_apoio/Telas.h"

#include "common/quadro/FormBase.h"

#include <gtest/gtest.h>

using namespace qor;
using namespace qor::telas;

namespace {

// Forms whose grid rows of different kinds write one column's numbers in formats of their own:
// an order's quantity whole beside a child order's with decimals (3.3.3.5), a percentage row's
// "0" and "100" under quantities (3.3.4.1), a month's percentage "0" when nothing was planned
// (3.3.4.6).
const QStringList kFormatoPorTipoDeLinha{QStringLiteral("frmMovSFCPxd"), QStringLiteral("frmMovSFCRps"),
                                         QStringLiteral("frmMovSFCPod")};

} // namespace

TEST(Numeros, CadaJanelaAposAConsultaEscreveSeusNumerosNumFormatoPorColuna)
{
    static PlantaDemo planta;
    CaixasRespondidas caixas;
    QStringList falhas;
    auto confere = [&](const QString& onde, QWidget* w) {
        QStringList x = ProblemasDeNumeros(w);
        if (!kFormatoPorTipoDeLinha.contains(w->objectName()))
            x << ColunasDeFormatoMisto(w);
        for (const QString& linha : x)
            falhas << onde + QStringLiteral(": ") + linha;
    };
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
            confere(QStringLiteral("%1 %2 %3").arg(p.executavel, e.numero, e.alvo), f);
            f->fecha();
            Processa();
        }
        j.reset();
        Processa();
    }
    const ProgramaRegistrado& p = ProgramasRegistrados().first();
    for (const JanelaAvulsa& a : JanelasAvulsas()) {
        std::unique_ptr<Contexto> c = planta.contexto(p.info());
        QWidget* w = a.cria(*c);
        ASSERT_TRUE(w) << a.nome.toStdString();
        w->show();
        Processa();
        confere(a.nome, w);
        delete w;
        Processa();
    }
    // The boxes the windows showed on the way.
    for (const QString& t : caixas.textos)
        falhas << NumerosForaDoFormato(QStringLiteral("message box"), t);
    falhas.removeDuplicates();
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(QLatin1Char('\n')).toStdString();
}
