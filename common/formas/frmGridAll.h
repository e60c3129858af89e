#pragma once
// The pick list: a modal list of codes and names from the statement the calling form hands
// over (columns CODIGO and NOME) under the caption it gives. A double-click on a
// row (or Enter on it) writes its code, as stored, into the caller's field and queues one Enter for it, so
// the caller's own Enter check validates the value; Esc or "&Cancelar" close it without a
// choice.

#include "common/base/Contexto.h"

#include <QDialog>
#include <QPointer>
#include <functional>

class QLabel;
class QPushButton;

namespace qor {

class Grade;

class frmGridAll : public QDialog {
    Q_OBJECT
public:
    // titulo: the caption; sql: the statement (columns CODIGO and NOME);
    // destino: the field that receives the code (the focused control when null).
    frmGridAll(Contexto& c, const QString& titulo, const QString& sql, QWidget* destino = nullptr,
               QWidget* pai = nullptr);

    const QString& sql() const { return sql_; }

    // Fills the list from its statement (done once as the window opens).
    void carregaLista();
    // A double-click on a grid row (row 0 is the header).
    void escolhe(int linha);

    Grade* grdconsulta() const { return grade_; }
    // The note under the grid, when a list names its own.
    void defineNota(const QString& nota);
    QPushButton* cmdFim() const { return cmdFim_; }
    bool primeiraCarga() const { return primeiraCarga_; }

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void terminaGrade();

    Contexto& c_;
    QString sql_;
    QPointer<QWidget> destino_;
    Grade* grade_;
    QLabel* lblMensagem_;
    QPushButton* cmdFim_;
    bool primeiraCarga_ = true;
    bool remontada_ = false;
};

// Writes a chosen value into a caller's field (line edit, editable combo box, spin box) and
// queues one Enter for it.
void RetornoPorEnter(QWidget* destino, const QString& valor);

// Shows the pick list of `sql` under `titulo` modally for a field (with its own note under the
// grid when given); the focus returns to the field.
void AbreListaSelecao(Contexto& c, QWidget* campo, const QString& titulo, const QString& sql,
                      const QString& nota = QString());

// Runs `acao` when `tecla` is pressed in `campo`; the key is swallowed.
void LigaTecla(QWidget* campo, int tecla, std::function<void()> acao);
// F2 in a code field opens the pick list with the statement `sql` gives at that moment.
void LigaListaSelecao(Contexto& c, QWidget* campo, const QString& titulo, std::function<QString()> sql,
                      const QString& nota = QString());
// F2 and F3 in a code field: the pick lists of two statements, each made when its key is pressed.
void LigaListasF2F3(Contexto& c, QWidget* campo, const QString& tituloF2, std::function<QString()> sqlF2,
                    const QString& tituloF3, std::function<QString()> sqlF3);

} // namespace qor
