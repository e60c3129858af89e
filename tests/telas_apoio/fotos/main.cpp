// qortelas: a PNG of every window of every program, for a reviewer to look at all of them in a
// minute. Each form of each program's menu is opened in its program's main window on a
// 1280 x 800 screen over the demo plant; a form with a query runs it (date filters left
// empty get a period from today) and the whole main window is taken; the dialogs, pick
// lists and drill-downs are taken on their own.
//   qortelas --pasta FOLDER
// Run it through scripts/screenshots.sh (it sets the 1280 x 800 offscreen screen).

#include "telas_apoio/Telas.h"

#include "common/quadro/FormBase.h"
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

using namespace qor;
using namespace qor::telas;

namespace {

// Empty date filters get a period from today: the first one today, the others eight weeks
// ahead (unless the form says its dates are optional limits).
void PreencheDatas(QWidget* form)
{
    // A form whose empty dates mean "no limit" is shown with them empty.
    if (form->property("qorDatasOpcionais").toBool())
        return;
    int n = 0;
    for (QLineEdit* e : form->findChildren<QLineEdit*>()) {
        if (!e->isVisible() || !e->inputMask().startsWith(QLatin1String("00/00/0000")))
            continue;
        QString digitos = e->text();
        digitos.remove(QRegularExpression(QStringLiteral("[^0-9]")));
        if (!digitos.isEmpty())
            continue;
        const QDate d = n++ == 0 ? QDate::currentDate() : QDate::currentDate().addDays(56);
        e->setText(d.toString(QStringLiteral("dd/MM/yyyy")));
    }
}

// The subcentre capacity queries need a subcentre: the first one with capacity rows.
void PreencheSubcentro(Contexto& c, QWidget* form)
{
    if (form->objectName() != QLatin1String("frmMovMPSCmo") && form->objectName() != QLatin1String("frmMovMPSCmp"))
        return;
    auto* e = form->findChild<QLineEdit*>(QStringLiteral("txtSubCentro"));
    if (!e || !e->text().trimmed().isEmpty())
        return;
    auto rs = c.bd().consulta(
        QStringLiteral("SELECT MIN(ACCMO_RECURSO) AS Subcentro FROM CPRACCMO WHERE ACCMO_TABELA = 'SBCT'"));
    if (!rs.eof())
        e->setText(rs.texto(QStringLiteral("Subcentro")).trimmed());
}

// The semester occupation needs its first month: the month after today's.
void PreencheMes(QWidget* form)
{
    if (form->objectName() != QLatin1String("frmConMPSOcupacao"))
        return;
    if (auto* e = form->findChild<QLineEdit*>(QStringLiteral("txtEntregaInicial")); e && e->text().remove(QLatin1Char('/')).trimmed().isEmpty())
        e->setText(QDate::currentDate().addMonths(1).toString(QStringLiteral("MM/yyyy")));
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
                PreencheDatas(f);
                PreencheSubcentro(*c, f);
                PreencheMes(f);
                consultar->click();
                Processa(5);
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
    return n > 0 ? 0 : 1;
}
