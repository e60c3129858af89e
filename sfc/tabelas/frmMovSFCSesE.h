#pragma once
// The setup-time file of the company (opened from "&Gera Arquivo" of the setup-time table):
// the file named through the dialog gets one line per setup row; without rows no file is made.

#include "common/quadro/FormBase.h"

class QLineEdit;
class QPushButton;

namespace qor {

using namespace Qt::Literals::StringLiterals;

inline const QString kMsgSemTemposPreparo = u"Não existem tempos de preparo cadastrados"_s;

class frmMovSFCSesE : public FormBase {
    Q_OBJECT
public:
    explicit frmMovSFCSesE(Contexto& c, QWidget* pai = nullptr);

    // The file dialog (double-click or Enter on the name).
    void escolheArquivo();
    void cmdIncluir_Click();
    void cmdLimpar_Click();

    QLineEdit* txtArqLog;
    QPushButton* cmdIncluir;
    QPushButton* cmdLimpar;
    QPushButton* cmdFim;

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

} // namespace qor
