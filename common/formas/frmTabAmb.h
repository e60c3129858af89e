#pragma once
// Screen parameters of the user: whether the main window cascades its child windows after
// a menu entry opens one (per user) and whether forms are rescaled to the screen (per user
// and program). Missing rows are created with "S".

#include "common/quadro/FormBase.h"

class QCheckBox;
class QPushButton;

namespace qor {

class frmTabAmb : public FormBase {
    Q_OBJECT
public:
    explicit frmTabAmb(Contexto& c, QWidget* pai = nullptr);

    QCheckBox* chkAmbTelas;
    QCheckBox* chkResAju;
    QPushButton* cmdAlterar;
    QPushButton* cmdFim;

    void cmdAlterar_Click();

private:
    bool carrega();
};

} // namespace qor
