#pragma once
// The grid export window: writes the result grid of the window that was active when it
// opened (and, for a few capacity and calendar windows, its totals grid) to a text file,
// delimited or fixed width, optionally without accents.

#include "common/quadro/Exporta.h"
#include "common/quadro/FormBase.h"

#include <QPointer>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace qor {

using namespace Qt::Literals::StringLiterals;

class frmTabExpGrid : public FormBase {
    Q_OBJECT
public:
    // origem: the window whose grid is written.
    frmTabExpGrid(Contexto& c, QWidget* origem, QWidget* pai = nullptr);

    QWidget* origem() const { return origem_; }

    // File choice (double-click or Enter on the file name).
    void escolheArquivo();
    // Delimiter check (Enter in the delimiter box; again in validation mode).
    bool confereDelimitador();
    void cmdIncluir_Click();
    void cmdLimpar_Click();
    OpcoesExportacao opcoes() const;

    QLineEdit* txtArqLog;
    QCheckBox* chkSemAcento;
    QCheckBox* chkDelimitar;
    QLineEdit* txtDelimitador;
    QPushButton* cmdIncluir;
    QPushButton* cmdLimpar;
    QPushButton* cmdFim;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QPointer<QWidget> origem_;
    bool erro_ = false;
};

inline const QString kMsgDadosInsuficientes = u"Dados insuficientes para gerar arquivo"_s;

// "&Gera Arq." of a query window: refuses with "Dados insuficientes para gerar arquivo" when
// its grdconsulta has fewer rows than `minimoLinhas`; otherwise opens the export window on it
// (beside the window, in the same multiple-document frame). Returns the export window or null.
frmTabExpGrid* GeraArqConsulta(Contexto& c, QWidget* janela, int minimoLinhas);

} // namespace qor
