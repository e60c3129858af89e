#pragma once
// The windows of every program, opened as a user opens them, for the layout check and the
// screenshots: a demo plant, a logged-in context per program, each program's main window
// with a workspace of a given size, the forms of its menu, and the shared dialogs, pick
// lists and drill-downs that the forms open.

#include "telas_apoio/Programas.h"

#include "common/base/Contexto.h"
#include "common/quadro/JanelaPrincipal.h"

#include <QSize>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class QMdiArea;
class QPushButton;
class QMdiSubWindow;

namespace qor {
class FormBase;
}

namespace qor::telas {

// The demo plant in a temporary folder, with its connection file.
class PlantaDemo {
public:
    PlantaDemo();
    // A plant made before (a benchmark's), reached by its kind ("SQLITE", "POSTGRESQL") and
    // connection string; its users are the demo's.
    PlantaDemo(const QString& tipoBanco, const QString& stringConexao);
    // A context as the program has it after the start-up: user DEMO of company 01.
    std::unique_ptr<Contexto> contexto(const ProgramaInfo& info) const;
    const QString& pasta() const { return pasta_; }

private:
    QTemporaryDir dir_;
    QString pasta_;
    QString banco_;

    void preparaPasta();
};

// The main window of a program, shown maximised on the screen as a user has it: its
// workspace is what the title and menu bars leave of the screen.
std::unique_ptr<JanelaPrincipal> AbreJanela(Contexto& c, const DefinicaoPrograma& def);

// The menu entries of a program that open a form of the program.
QList<EntradaMenu> EntradasComForm(const DefinicaoPrograma& def);

// What keeps a window from showing its text whole, one line per fault: a button, label or
// check box narrower than its caption, a line edit narrower than its mask or maximum length
// needs, a control lower than its font, a control cut off by its window, a label away from
// its field, the second box of a from/to pair away from the first.
QStringList ProblemasDeAjuste(QWidget* tela);
// Runs the query of a form as a user would: empty date filters get a period from today, the
// filters a form needs filled (a subcentre, a first month), then "&Consultar". False when the
// form has no query button to press.
bool Consulta(Contexto& c, QWidget* form);
// The same filled filters, without the click: the enabled "&Consultar" to press (null when the
// form has none, or it stays disabled). comDatas false: the date filters stay as the form
// opened them (PreencheDatas fills them later, if the form refuses them).
QPushButton* PreparaConsulta(Contexto& c, QWidget* form, bool comDatas = true);
// The first empty pair of date filters of a form gets a period from today (see Consulta).
void PreencheDatas(QWidget* form);

// A child window that is not wholly inside its workspace, also one larger than the workspace
// that would need its scroll bars; empty when it is inside.
QString ProblemaDePosicao(QMdiArea* area, QMdiSubWindow* sub);

// A control of another window than `tela` (a pop-up or dialog it holds), and a part of an
// editor (a spin box's, a combo box's or a grid's own line edit): neither is the window's own.
bool DeOutraJanela(const QWidget* w, const QWidget* tela);
bool DentroDeEditor(const QWidget* w);

// The windows the forms open (dialogs, pick lists, drill-downs), each made on its own.
struct JanelaAvulsa {
    QString nome;
    std::function<QWidget*(Contexto&)> cria;
    bool filha = false; // opens as a child window of the workspace (AbreJanelaFilha)
};
QList<JanelaAvulsa> JanelasAvulsas();

// A menu form open in its program's main window, after its query has run where it has one.
struct FormConsultado {
    const ProgramaRegistrado& programa;
    const EntradaMenu& entrada;
    Contexto& contexto;
    JanelaPrincipal& janela;
    FormBase* form;
    bool consultou; // false: the form has no query to run (see Consulta)
    // "qormps 1.3.3 frmMovMPSVpm": where a fault was seen.
    QString onde() const;
};
// Opens every menu form of every program on the plant one at a time, runs its query and hands it
// to `olha` before closing it; leituraInteira waits for a stepped read to end first. The number of
// forms opened.
int CadaFormConsultado(PlantaDemo& planta, const std::function<void(const FormConsultado&)>& olha,
                       bool leituraInteira = false);
// Every window of JanelasAvulsas made and shown on its own, handed to `olha` before it is deleted.
int CadaJanelaAvulsa(PlantaDemo& planta, const std::function<void(const QString& nome, QWidget* janela)>& olha);

// Lets queued events run (layouts, activations, deferred deletes).
void Processa(int vezes = 3);

// Answers every message box with its default button while alive, keeping the texts.
class CaixasRespondidas {
public:
    CaixasRespondidas();
    ~CaixasRespondidas();
    QStringList textos;
};

} // namespace qor::telas
