#pragma once
// The function query: finds menu functions by a word of their description among the
// functions the user holds for the company (the whole catalogue for a user without grants),
// indented by menu depth, with the running program's functions in red; a double-click on a
// submenu row pops that submenu of the main window up. The result can be printed.

#include "common/formas/ConsultaFuncoes.h"
#include "common/quadro/FormEntrada.h"

#include <QtContainerFwd>

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace qor {

class Grade;

class frmGridConFun : public FormEntrada {
    Q_OBJECT
public:
    explicit frmGridConFun(Contexto& c, QWidget* pai = nullptr);

    void cmdConsultar_Click();
    void cmdImprimir_Click();
    void cmdLimpar_Click();
    // A double-click on a grid row (row 0 is the header).
    void abreFuncao(int linha, const QPoint& onde);

    Grade* grdconsulta() const { return grade_; }
    QLineEdit* txtFuncaoInicial;
    QCheckBox* chkTodos;
    QCheckBox* chkModuloAtual;
    QLabel* lblAtual;
    QPushButton* cmdImprimir;
    QPushButton* cmdConsultar;
    QPushButton* cmdLimpar;
    QPushButton* cmdFim;
    QLineEdit* txtArqMatr;
    QLineEdit* txtArqMenu;

Q_SIGNALS:
    // A submenu was popped up (the user opens a function from it); its object name.
    void submenuAberto(const QString& menu);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    // The steps of the constructor: the controls, their places, the fields and actions.
    void criaControles();
    void dispoe();
    void declaraCampos();
    // A tick runs the query again once it has run, else the focus goes to "&Consultar".
    void aoClicarCaixa();
    // The steps of a query: whether a function matches, the grid filled (the running
    // program's functions in red; `programa` their codes), only those kept when asked, the
    // grid shown.
    bool haFuncoes(const QString& texto, bool comPermissao);
    void preencheGrade(const QString& texto, bool comPermissao, const QSet<QString>& programa);
    void soModuloAtual(const QSet<QString>& programa);
    void mostraGrade();
    // The report's heading.
    QString tituloRelatorio() const;
    QString captionMenu();
    void cabecalho(class Relatorio& r);

    Grade* grade_;
    QLabel* rotulo_;
    QLabel* lblCorAtual_;
    bool limpando_ = false;
};

} // namespace qor
