// qortelas: a PNG of every window of every program, for a reviewer to look at all of them in a
// minute. Each form of each program's menu is opened in its program's main window on a
// 1280 x 800 screen over the demo plant; a form with a query runs it (its filters filled as a
// user would) and the whole main window is taken; the dialogs, pick lists and drill-downs are
// taken on their own. Exits with 1, naming them, when a query form shows no row.
//   qortelas --pasta FOLDER
// Run it through scripts/screenshots.sh (it sets the 1280 x 800 offscreen screen).

#include "telas_apoio/Telas.h"

#include "common/quadro/FormBase.h"
#include "common/quadro/Grade.h"
#include "common/sessao/Programa.h"
#include "platform/Db.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDate>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextStream>

#include <algorithm>
#include <functional>

using namespace qor;
using namespace qor::telas;

namespace {

// The first empty pair of date filters gets a period as a user would type it: from today to
// eight weeks ahead (a lone date: today); further date filters stay empty (no limit), unless the
// form says its dates are optional limits, when all stay empty.
void PreencheDatas(QWidget* form)
{
    if (form->property("qorDatasOpcionais").toBool())
        return;
    QList<QLineEdit*> datas;
    for (QLineEdit* e : form->findChildren<QLineEdit*>())
        if (e->isVisible() && e->inputMask().startsWith(QLatin1String("00/00/0000")))
            datas << e;
    for (int n = 0; n < std::min<int>(2, datas.size()); ++n) {
        QString digitos = datas[n]->text();
        digitos.remove(QRegularExpression(QStringLiteral("[^0-9]")));
        if (digitos.isEmpty())
            datas[n]->setText((n == 0 ? QDate::currentDate() : QDate::currentDate().addDays(56)).toString(QStringLiteral("dd/MM/yyyy")));
    }
}

// The first value of a statement's first column, trimmed ("" when it has no row).
QString Primeiro(Contexto& c, const QString& sql)
{
    auto rs = c.bd().consulta(sql);
    return rs.eof() ? QString() : rs.texto(0).trimmed();
}

QString Dia(int dias) { return QDate::currentDate().addDays(dias).toString(QStringLiteral("dd/MM/yyyy")); }
QString Aaaammdd(int dias) { return QDate::currentDate().addDays(dias).toString(QStringLiteral("yyyyMMdd")); }

// What a user types into a form's filters before the first query where the form needs more than
// a period from today: the code a form requires (the one with the most rows, as a planner would
// pick it from the F2 list), or another period where the form's rows lie.
struct Preenchimento {
    const char* form;
    const char* caixa;
    std::function<QString(Contexto&)> valor;
};

const QList<Preenchimento>& Preenchimentos()
{
    // The subcentre with the most routing demand of the next eight weeks.
    static const auto subcentroDaDemanda = [](Contexto& c) {
        return Primeiro(c, QStringLiteral("SELECT SUBCENTRO FROM DEMANDAMSV WHERE PERIODO >= '%1' AND PERIODO <= '%2'"
                                          " GROUP BY SUBCENTRO ORDER BY COUNT(*) DESC, SUBCENTRO")
                               .arg(Aaaammdd(0), Aaaammdd(56)));
    };
    static const auto subcentroComCapacidade = [](Contexto& c) {
        return Primeiro(c, QStringLiteral("SELECT MIN(ACCMO_RECURSO) FROM CPRACCMO WHERE ACCMO_TABELA = 'SBCT'"));
    };
    static const QList<Preenchimento> lista{
        {"frmMovMPSMps", "txtSubCentro", subcentroDaDemanda},
        {"frmMovMPSCmo", "txtSubCentro", subcentroComCapacidade},
        {"frmMovMPSCmp", "txtSubCentro", subcentroComCapacidade},
        {"frmMovMPSCdc", "txtAplicação",
         [](Contexto& c) {
             return Primeiro(c, QStringLiteral("SELECT AMSET_APLICACAO FROM VNDAMSET GROUP BY AMSET_APLICACAO"
                                               " ORDER BY COUNT(*) DESC, AMSET_APLICACAO"));
         }},
        // Deliveries mostly delivered lie in the past quarter.
        {"frmMovMPSCdf", "txtInicial", [](Contexto&) { return Dia(-91); }},
        {"frmMovMPSCdf", "txtFinal", [](Contexto&) { return Dia(0); }},
        {"frmMovMPSCdf", "txtPercAceite", [](Contexto&) { return QStringLiteral("20"); }},
        // The semester occupation starts at the month after today's.
        {"frmConMPSOcupacao", "txtEntregaInicial",
         [](Contexto&) { return QDate::currentDate().addMonths(1).toString(QStringLiteral("MM/yyyy")); }},
    };
    return lista;
}

void PreencheFiltros(Contexto& c, QWidget* form)
{
    for (const Preenchimento& p : Preenchimentos()) {
        if (form->objectName() != QLatin1String(p.form))
            continue;
        if (auto* e = form->findChild<QLineEdit*>(QString::fromUtf8(p.caixa)))
            e->setText(p.valor(c));
    }
}

// A query form shows rows when its result grid, shown, holds a cell other than blanks and the
// "Sem movimento" of an empty result.
bool MostraLinhas(QWidget* form)
{
    const auto* g = form->findChild<const Grade*>(QStringLiteral("grdconsulta"));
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
    s.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]")), QStringLiteral("_"));
    return s + QStringLiteral(".png");
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCommandLineParser p;
    p.addHelpOption();
    p.addOption({QStringLiteral("pasta"), QStringLiteral("Pasta das imagens."), QStringLiteral("pasta")});
    p.process(app);
    const QString pasta = p.value(QStringLiteral("pasta"));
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
                out << "  [" << caixas.textos.join(QStringLiteral(" | ")) << "]";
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
            if (auto* consultar = f->findChild<QPushButton*>(QStringLiteral("cmdConsultar"));
                consultar && consultar->isVisible() && consultar->isEnabled()) {
                PreencheFiltros(*c, f);
                PreencheDatas(f);
                consultar->click();
                Processa(5);
                if (!MostraLinhas(f))
                    vazias << prog.executavel + QLatin1Char(' ') + e.numero + QLatin1Char(' ') + e.alvo;
            }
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
        grava(w, QStringLiteral("dialogo-") + a.nome);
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
