#pragma once
// Menu 1.3.2.4: updating MSV deliveries from shipped invoices. Compares the open deliveries
// planned up to a final date with the outgoing-invoice shipments of each one's window (bold
// group rows with their shipments and running totals, red cells at zero or below), records
// the shipments of one-delivery groups ("&Atualizar": "E" shipped in full, "A" in part),
// prints the comparison and hands it to the grid export. The writes are ModMSV's.

#include "common/quadro/FormConsulta.h"
#include "mps/msv/ConsultasEncerramento.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace qor {

class frmMovMPSCda : public FormConsulta {
    Q_OBJECT
public:
    explicit frmMovMPSCda(Contexto& c, QWidget* pai = nullptr);

    static QString tituloMenu() { return QStringLiteral("1.3.2.4-. Atualizar Entregas pelas NF-e Expedidas"); }

    bool ValidaFiltros();
    void cmdAtualiza_Click();

    QLineEdit* txtEntregaFinal = nullptr;
    QLineEdit* txtAplicacaoInicial = nullptr;
    QLineEdit* txtAplicacaoFinal = nullptr;
    QLineEdit* txtProdutoInicial = nullptr;
    QLineEdit* txtProdutoFinal = nullptr;
    QCheckBox* chkFirme = nullptr;
    QPushButton* cmdAtualiza = nullptr;

protected:
    void executaConsulta() override;
    void imprime() override;

private:
    bool checaEntregaFinal();
    void preencheGrupo(const ModMSV::GrupoExpedicao& g);

    // The comparison as the grid shows it, kept for the update and the print.
    QList<ModMSV::GrupoExpedicao> grupos_;
    bool porProduto_ = true;
    bool atualizavel_ = false;
};

} // namespace qor
