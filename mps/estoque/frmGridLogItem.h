#pragma once
// The log of operations on an item code ("Data", "Hora", "Operação", "Matrícula", newest
// first): a modal list under the caption and statement its caller hands over, read once as it
// opens. "&Cancelar" (also Enter and Esc) closes it; a header click sorts (dates and hours by
// value, ascending first; texts descending first); F2 copies the selection.

#include "common/base/Contexto.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace qor {

class Grade;

class frmGridLogItem : public QDialog {
    Q_OBJECT
public:
    // sql: a statement returning ALOGI_DATA, ALOGI_HORA, ALOGI_Operacao and ALOGI_Matricula.
    frmGridLogItem(Contexto& c, const QString& titulo, const QString& sql, QWidget* pai = nullptr);

    void carregaLog();
    void grdconsulta_Click(int coluna);
    Grade* grdconsulta() const { return grade_; }
    QPushButton* cmdFim() const { return cmdFim_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    Contexto& c_;
    QString sql_;
    Grade* grade_;
    QLabel* lblMensagem_;
    QPushButton* cmdFim_;
    bool carregado_ = false;
    bool remontada_ = false;
    bool alterna_ = false;
};

// Shows the log of the item (the caller's window is the parent) modally.
void MostraLogItem(Contexto& c, QWidget* pai, const QString& item);

} // namespace qor
