#pragma once
// A small modal window that shows one text read from the database: the first column of the
// first row of a statement, every control character (line breaks included) shown as a blank.

#include "common/base/Contexto.h"

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace qor {

class frmConsTextoVarEm : public QDialog {
    Q_OBJECT
public:
    frmConsTextoVarEm(Contexto& c, const QString& titulo, const QString& sql, QWidget* pai = nullptr);

    QPlainTextEdit* txtObservacoes;
    QPushButton* cmdFim;
};

// Shows the viewer modally (the caption, and the statement whose first column is the text).
void MostraTextoConsulta(Contexto& c, const QString& titulo, const QString& sql, QWidget* pai);

} // namespace qor
