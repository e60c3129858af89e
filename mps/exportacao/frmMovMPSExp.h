#pragma once
// "Exportação do Plano Mestre de Produção" (menu 1.4.7): a range of planned delivery dates
// (also the capacity horizon, at most 100 days), a range of subcentres and two options; "&Gerar
// Arq." replaces the company's rows of EXPDEMANMPS (ExportacaoMPS.h). Despite its caption it
// writes no file, and a completed run shows no message.

#include "common/quadro/FormBase.h"
#include "mps/exportacao/ExportacaoMPS.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace qor {

class frmMovMPSExp : public FormBase {
    Q_OBJECT
public:
    explicit frmMovMPSExp(Contexto& c, QWidget* pai = nullptr);

    void cmdGerarArq_Click();
    void cmdLimpar_Click();

    // The filters as the last run took them.
    const exportacao::FiltrosExportacao& filtros() const { return filtros_; }
    // The last run's result (the bench and the tests read it).
    const exportacao::ResultadoExportacao& resultado() const { return resultado_; }

    QLineEdit* txtEntregaInicial;
    QLineEdit* txtEntregaFinal;
    QLineEdit* txtSubCentroInicial;
    QLineEdit* txtSubCentroFinal;
    QCheckBox* chkEstoque;
    QCheckBox* chkAntecipa;
    QPushButton* cmdGerarArq;
    QPushButton* cmdLimpar;
    QPushButton* cmdFim;

private:
    // A date box that must hold a date: blank or invalid is refused.
    bool validaDataObrigatoria(QLineEdit* caixa);
    bool validaInicial();
    bool validaFinal();
    bool validaSubcentros();

    exportacao::FiltrosExportacao filtros_;
    exportacao::ResultadoExportacao resultado_;
};

} // namespace qor
