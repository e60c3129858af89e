// qortelas: a PNG of every window of every program, for a reviewer to look at all of them in a
// minute. Each form of each program's menu is opened in its program's main window on a
// 1280 x 800 screen over the demo plant; a form with a query runs it (its filters filled as a
// user would, a read in steps waited for to its end) and the whole main window is taken; the
// dialogs, pick lists and drill-downs are taken on their own. Exits with 1, naming them, when a
// query form shows no row.
//   qortelas --pasta FOLDER
// Run it through scripts/screenshots.sh (it sets the 1280 x 800 offscreen screen).

#include "telas_apoio/Telas.h"

#include "common/quadro/FormBase.h"
#include "common/quadro/FormConsulta.h"
#include "common/quadro/Grade.h"
#include "common/sessao/Programa.h"
#include "platform/Db.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QMdiArea>
#include <QPixmap>
#include <QRegularExpression>
#include <QTextStream>

#include <algorithm>
#include <functional>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::telas;

namespace {

// A query form shows rows when its result grid, shown, holds a cell other than blanks and the
// "Sem movimento" of an empty result.
bool MostraLinhas(QWidget* form)
{
    const auto* g = form->findChild<const Grade*>(u"grdconsulta"_s);
    if (!g)
        return true;
    if (!g->isVisible())
        return false;
    for (int l = g->linhasFixas(); l < g->linhas(); ++l)
        for (int k = 0; k < g->colunas(); ++k) {
            const QString t = g->texto(l, k).trimmed();
            if (!t.isEmpty() && t != QLatin1String("Sem movimento"))
                return true;
        }
    return false;
}

QString NomeArquivo(QString s)
{
    s.replace(QRegularExpression(u"[^A-Za-z0-9._-]"_s), u"_"_s);
    return s + u".png"_s;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCommandLineParser p;
    p.addHelpOption();
    p.addOption({u"pasta"_s, u"Pasta das imagens."_s, u"pasta"_s});
    p.process(app);
    const QString pasta = p.value(u"pasta"_s);
    if (pasta.isEmpty() || !QDir().mkpath(pasta)) {
        QTextStream(stderr) << "Informe --pasta.\n";
        return 2;
    }
    QTextStream out(stdout);
    if (!ProgramasRegistrados().isEmpty())
        PreparaAplicacao(ProgramasRegistrados().first().info());
    PlantaDemo planta;
    CaixasRespondidas caixas;
    int n = 0;
    QStringList vazias; // query forms that show no row on the demo plant
    auto grava = [&](QWidget* w, const QString& nome) {
        const QString arquivo = QDir(pasta).filePath(NomeArquivo(nome));
        if (w->grab().save(arquivo)) {
            ++n;
            out << arquivo;
            if (!caixas.textos.isEmpty())
                out << "  [" << caixas.textos.join(u" | "_s) << "]";
            out << "\n";
        }
        caixas.textos.clear();
    };

    for (const ProgramaRegistrado& prog : ProgramasRegistrados()) {
        std::unique_ptr<Contexto> c = planta.contexto(prog.info());
        const DefinicaoPrograma def = prog.definicao();
        auto j = std::make_unique<JanelaPrincipal>(*c, def);
        j->showMaximized();
        Processa();
        for (const EntradaMenu& e : EntradasComForm(def)) {
            FormBase* f = j->abreForm(e.objeto);
            Processa();
            if (!f)
                continue;
            const bool consultou = Consulta(*c, f);
            // A reading in steps is taken whole, as a user sees it once the rows stop coming.
            if (auto* fc = qobject_cast<FormConsulta*>(f); fc && fc->lendo()) {
                fc->aguardaLeitura();
                Processa();
            }
            if (consultou && !MostraLinhas(f))
                vazias << prog.executavel + QLatin1Char(' ') + e.numero + QLatin1Char(' ') + e.alvo;
            grava(j.get(), prog.executavel + QLatin1Char('-') + e.numero + QLatin1Char('-') + e.alvo);
            f->fecha();
            Processa();
        }
        j.reset();
        Processa();
    }
    for (const JanelaAvulsa& a : JanelasAvulsas()) {
        std::unique_ptr<Contexto> c = planta.contexto(ProgramasRegistrados().first().info());
        QWidget* w = a.cria(*c);
        w->show();
        w->activateWindow();
        Processa();
        grava(w, u"dialogo-"_s + a.nome);
        delete w;
        Processa();
    }
    out << n << " imagens em " << QDir(pasta).absolutePath() << "\n";
    out.flush();
    if (!vazias.isEmpty()) {
        QTextStream err(stderr);
        err << "Consultas sem linhas na planta de demonstração:\n";
        for (const QString& v : vazias)
            err << "  " << v << "\n";
        return 1;
    }
    return n > 0 ? 0 : 1;
}
