#pragma once
// "Catalogo de Endereços": the users with an address; "&Para >", "&Cc >" and "Cc&o >" add the
// selected address to their list; closing hands the three lists (trimmed) back to the compose
// form, which replaces its own with them.

#include "common/quadro/FormBase.h"

#include <QPointer>

class QPlainTextEdit;
class QPushButton;

namespace qor {

class Grade;
class frmMovEMLEn;

class frmMovEMLCx : public FormBase {
    Q_OBJECT
public:
    frmMovEMLCx(Contexto& c, frmMovEMLEn* envio, QWidget* pai = nullptr);

    Grade* grdconsulta() const { return grade_; }
    QPlainTextEdit* txtPara;
    QPlainTextEdit* txtCC;
    QPlainTextEdit* txtCCo;
    QPushButton* cmdPara;
    QPushButton* cmdCC;
    QPushButton* cmdCCo;
    QPushButton* cmdLimpar;
    QPushButton* cmdFim;

    void carregaCatalogo();
    // Adds the selected row's address to a list.
    void escolhe(QPlainTextEdit* lista);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void devolve();
    Grade* grade_;
    QPointer<frmMovEMLEn> envio_;
    bool alterna_ = false;
    bool devolvido_ = false;
};

} // namespace qor
