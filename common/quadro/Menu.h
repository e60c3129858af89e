#pragma once
// Menu tables of the module programs' main windows, and the catalogue of the forms the
// menu entries open.
//
// A program's menu is a table of rows in tree order (a row of level n+1 below the last row
// of level n): number, level, object name, caption, the form it opens, function code and
// the kind of click handler. The main window (JanelaPrincipal) builds its menu bar from the
// table, runs the permission pass over the numbered rows and dispatches the clicks.
//
// Besides the numbered rows, a table may hold separator rows (a line inside a submenu; the
// permission pass never hides them, so a submenu whose entries are all hidden still shows
// its separators) and rows that are never shown (hidden at every activation and never
// tested by the pass, yet written into the function catalogue by the about box).
//
// Each numbered row has a help-context number: the number of its help document (F1 in the
// form it opens) and of its row in the function catalogue. It is the function code unless
// the row gives another one (a row borrowed from another program keeps its own help number
// while the pass tests it under a different code).
//
// A row that opens a form names the form; the form appears in the menu as soon as a
// factory for that name is registered in the program's CatalogoForms. Until then the row
// is in the menu, with its caption, function code and permission pass, but disabled.
// Plugging a new form in is one line in the program's form list:
//     forms.registra(u"frmMovMPSCad"_s, [](Contexto& c) { return new frmMovMPSCad(c); });

#include "common/base/Contexto.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

using namespace Qt::Literals::StringLiterals;

class QWidget;

namespace qor {

class FormBase;

enum class AcaoMenu {
    Submenu,     // holds other rows
    Barra,       // on the menu bar, opens its form without a tick
    Padrao,      // ticks the row, opens its form (the form's unload unticks it)
    Calculadora, // starts the calculator
    Cascata,     // cascades the child windows
    Ajuda,       // the program's help document
    Sobre,       // the about box, modal
    Voltar,      // back to the launcher
    Sair,        // closes the main window
    Separador    // a separator line inside its submenu; never hidden, no code, no click
};

struct EntradaMenu {
    EntradaMenu() = default;
    EntradaMenu(QString numero_, int nivel_, QString objeto_, QString titulo_, QString alvo_, QString funcao_,
                AcaoMenu acao_ = AcaoMenu::Padrao, QString ajuda_ = {})
        : numero(std::move(numero_)), nivel(nivel_), objeto(std::move(objeto_)), titulo(std::move(titulo_)),
          alvo(std::move(alvo_)), funcao(std::move(funcao_)), acao(acao_), ajuda(std::move(ajuda_))
    {
    }

    QString numero;  // "1.3.2.1"; empty for the rows without a number
    int nivel = 1;   // 1: on the menu bar
    QString objeto;  // object name, "mnuMovMPSCad"
    QString titulo;  // caption, "1.3.2.1-. Cadastro de Novas Entregas"
    QString alvo;    // the form it opens, "frmMovMPSCad"; empty for none
    QString funcao;  // function code (the number without its dots); empty for none
    AcaoMenu acao = AcaoMenu::Padrao;
    QString ajuda;   // help-context number when it differs from the function code; empty = the code
    bool nuncaMostrada = false; // hidden at every activation, never tested by the pass
};

// The help-context number of a row: its own when given, else its function code (empty for
// the rows without a number).
QString NumeroAjuda(const EntradaMenu& e);

using TabelaMenu = QList<EntradaMenu>;

// The function code of a menu number: the number without its dots ("1.3.2.1" -> "1321").
QString CodigoFuncao(const QString& numero);

// A separator row of the given level ("mnu31", level 2: the line closing submenu 3.1).
EntradaMenu Separador(const QString& objeto, int nivel);

// The rows every module program ends its menu with, and their forms, are common/formas/MenuComum's.

using FabricaForm = std::function<FormBase*(Contexto&)>;
// The about box of the program's menu table (a window over the main window, shown modal).
using FabricaSobre = std::function<QWidget*(Contexto&, const TabelaMenu& menu, QWidget* pai)>;

// Which form names a program can open, and how to make each.
class CatalogoForms {
public:
    void registra(const QString& nomeForm, FabricaForm fabrica) { fabricas_.insert(nomeForm, std::move(fabrica)); }
    bool tem(const QString& nomeForm) const { return fabricas_.contains(nomeForm); }
    FabricaForm fabrica(const QString& nomeForm) const { return fabricas_.value(nomeForm); }
    void registraSobre(FabricaSobre fabrica) { sobre_ = std::move(fabrica); }
    // None until registered: "Sobre" then opens nothing.
    const FabricaSobre& sobre() const { return sobre_; }
    // The registered form names, sorted.
    QStringList nomes() const
    {
        QStringList n = fabricas_.keys();
        n.sort();
        return n;
    }

private:
    QHash<QString, FabricaForm> fabricas_;
    FabricaSobre sobre_;
};

// What makes one program's main window: its menu table, its forms and the caption's
// revision label (" Rev. " in the master-schedule program, " Rev." in the others).
struct DefinicaoPrograma {
    TabelaMenu menu;
    CatalogoForms forms;
    QString rotuloRevisao = u" Rev. "_s;
};

} // namespace qor
