#pragma once
// The main window of a module program: a multiple-document frame with the program's
// numbered menu, built from the program's menu table (Menu.h).
//
// On every activation it registers the user's connection (InfoConex), applies the
// process's regional conventions, sets its caption and runs the permission pass over the
// numbered entries: all hidden and disabled, then each level-1 entry checked against the
// user's grants, and the children of a visible entry checked in turn (a user without any
// grant for the company sees everything; separator rows are never hidden, rows never shown
// stay hidden untested); "&EMail" and "&Janela" always shown; "&Voltar"
// enabled only when the launcher started the program. An entry whose form is not part of
// the program yet stays disabled. A step that fails (the registry row written, a database
// error) shows the standard error box with kMsgParametrosNaoCadastrados and ends that
// activation; the program goes on, and the next activation runs every step again.
//
// A click on a standard entry ticks it and shows its form as a child window (one per form:
// an open form comes to the front), then cascades the child windows or places the form at
// the top left, by the user's switch; closing the form unticks the entry. Entries on the
// menu bar open their forms without a tick. Forms with a drill-down disable their entry
// through entrada() / entradaDoForm() and find each other through form(). F1 in a form opens
// the help document of its entry's help-context number (NumeroAjuda).
//
// "&Voltar" removes the registry row, closes the database and hands the return line to the
// launcher (program "qorp" beside this one, started with "--linha-stdin", the line written
// on its standard input), then ends. "&Sair" or closing the window removes the row and
// ends.

#include "common/base/Contexto.h"
#include "common/quadro/Menu.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

namespace qor {

using namespace Qt::Literals::StringLiterals;

inline const QString kMsgParametrosNaoCadastrados =
    u"Parâmetros não cadastrados corretamente, verifique e corrija antes de prosseguir."_s;

class FormBase;

// The return line to the launcher (LinhaRetorno.h) from the connection context. A
// connection string longer than 60 characters goes whole, and the line grows by the excess.
QString MontaLinhaRetorno(const Contexto& c);

// The calculator program: the installation setting "Calculadora" when given, else the
// first of the usual desktop calculators found on the search path; empty when none.
QString ProgramaCalculadora(const QString& pastaPrograma);

class JanelaPrincipal : public QMainWindow {
    Q_OBJECT
public:
    JanelaPrincipal(Contexto& c, DefinicaoPrograma definicao, QWidget* pai = nullptr);
    ~JanelaPrincipal() override;

    Contexto& ctx() const { return c_; }
    QMdiArea* area() const { return area_; }
    const TabelaMenu& tabela() const { return def_.menu; }
    // The program's forms (what a pop-up offers to open).
    const CatalogoForms& forms() const { return def_.forms; }

    // The menu entry with this object name ("mnuMovMPSCad"), or null.
    QAction* entrada(const QString& objeto) const;
    // The entry that opens this form, or null.
    QAction* entradaDoForm(const QString& nomeForm) const;
    // The open form of this name, or null.
    FormBase* form(const QString& nomeForm) const;
    // The form of the active child window, or null.
    FormBase* formAtivo() const;

    // The click of an entry, by object name (as the user's click).
    void clica(const QString& objeto);
    // Opens (or brings to the front) the form of an entry; returns it, or null.
    FormBase* abreForm(const QString& objeto);

    // The activation steps (also run by the window's own activation); a failed step leaves the
    // numbered entries hidden.
    void ativa();
    // The permission pass alone.
    void passePermissoes();
    // Closes the database and returns the return line (used by "&Voltar").
    QString SetParam();

    void calculadora();
    void cascata();
    void ajuda();
    void sobre();
    void voltar();

protected:
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void montaMenu();
    void escondeNumeradas();
    void verifica(int indice);
    void listaJanelas();

    Contexto& c_;
    DefinicaoPrograma def_;
    QMdiArea* area_;
    QMenu* menuJanela_ = nullptr;
    QList<QAction*> acoesJanela_;
    QList<QAction*> acoes_; // one per row of the table
    QHash<QString, QPointer<QMdiSubWindow>> abertos_;
    bool emAtivacao_ = false;
    bool vemDeCaixa_ = false;
    bool encerrando_ = false;
};

// Child windows of a workspace. A new one opens wholly inside the workspace, active and on
// top: with the window switch on ("S") the child windows are cascaded, bottom to top, each a
// title bar lower than the one below it and a title bar to the right (back at the left edge
// when it would stick out on the right); at the bottom a new run starts at the top, at a
// column between the earlier runs', so no two windows share a corner and every title bar
// keeps a part in sight. Otherwise the new one goes to the top left. A window larger than the
// workspace sits at the top left and the workspace scrolls.
void CascataJanelas(QMdiArea* area);
void PosicionaJanelaFilha(QMdiArea* area, QMdiSubWindow* sub, bool cascata);
// Shows a form as a child window of the workspace that holds `referencia` (as a window of
// its own when there is none), sized to what it needs and placed as above.
QMdiSubWindow* AbreJanelaFilha(Contexto& c, QWidget* referencia, QWidget* form);

// The main window that holds a widget (a form in it, or a dialog over it), or null.
JanelaPrincipal* JanelaDe(QWidget* w);
// The caption of the menu entry that opens `nomeForm` in the main window holding `w` (the
// opener of a detail form, for its report's first line); empty outside a main window.
QString LegendaDaEntrada(QWidget* w, const QString& nomeForm);

} // namespace qor
