#pragma once
// Menu 1.3.2.4: updating MSV deliveries from shipped invoices. Compares the open deliveries
// planned up to a final date with the outgoing-invoice shipments of each one's window (bold
// group rows with their shipments and running totals, red cells at zero or below), records
// the shipments of one-delivery groups ("&Atualizar": "E" shipped in full, "A" in part),
// prints the comparison and hands it to the grid export. The writes are ModMSV's.

#include "common/quadro/FormConsulta.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace qor {

using namespace Qt::Literals::StringLiterals;

class frmMovMPSCda : public FormConsulta {
    Q_OBJECT
public:
    explicit frmMovMPSCda(Contexto& c, QWidget* pai = nullptr);

    static QString tituloMenu() { return u"1.3.2.4-. Atualizar Entregas pelas NF-e Expedidas"_s; }

    void cmdAtualiza_Click() { executaAcao(u"cmdAtualiza"_s); }

    QLineEdit* txtEntregaFinal = nullptr;
    QLineEdit* txtAplicacaoInicial = nullptr;
    QLineEdit* txtAplicacaoFinal = nullptr;
    QLineEdit* txtProdutoInicial = nullptr;
    QLineEdit* txtProdutoFinal = nullptr;
    QCheckBox* chkFirme = nullptr;
    QPushButton* cmdAtualiza = nullptr;

private:
    // The layout of the last comparison ("chkFirme" as it stood), which its print follows.
    bool porProduto_ = true;
};

} // namespace qor
