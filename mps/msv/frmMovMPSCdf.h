#pragma once
// Menu 1.3.2.3: finalising MSV deliveries. Lists the open deliveries whose open share of the
// ordered quantity is within "% de Aceite" (contractual or planned dates in a range), and
// finalises every listed row ("Fi&nalizar") or the row double-clicked, each after its
// question; the list is read again after every finalisation. The writes are ModMSV's.

#include "common/quadro/FormConsulta.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qor {

class frmMovMPSCdf : public FormConsulta {
    Q_OBJECT
public:
    explicit frmMovMPSCdf(Contexto& c, QWidget* pai = nullptr);

    static QString tituloMenu() { return QStringLiteral("1.3.2.3-. Finalizar Entregas"); }

    // The three field checks in validation mode, stopping at the first failure.
    bool ValidaParametros();
    // Runs the query with the filters as they stand (no checks).
    void LoadGridAEncerrar();
    void cmdEncerrar_Click();
    // Double-click on a grid row.
    void finalizaLinha(int linha);
    void optData_Click(int indice);

    QRadioButton* optData[2] = {nullptr, nullptr};
    QLabel* lblDataInicial = nullptr;
    QLineEdit* txtInicial = nullptr;
    QLineEdit* txtFinal = nullptr;
    QLineEdit* txtPercAceite = nullptr;
    QPushButton* cmdEncerrar = nullptr;

protected:
    void limpaFiltros() override;

private:
    bool checaPercentual();
    // Finalises the delivery of a grid row; false when the program ends.
    bool finaliza(int linha);
    void recarrega();
};

} // namespace qor
