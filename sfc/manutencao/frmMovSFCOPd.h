#pragma once
// 3.2.7 "Altera Ordens de Produção": the open production orders (neither closed nor ended) by
// application, item, start date, need date and status, with the quantity received into stock;
// with "Explode OP" each order is followed by the orders of its generation run and a separator
// row. A double-click on an order row opens its pop-up (frmGridSel1); "&Alterar Datas por Faixa"
// hands the filters to the range date change (frmMovSFCAnO), and the list is read again when
// that form closes. The window writes nothing itself.
//
// "&Imprimir" and "&Alterar Qtd. da OP" stay disabled until their forms exist.

#include "common/quadro/FormConsulta.h"
#include "sfc/manutencao/ConsultasOrdens.h"
#include "sfc/manutencao/frmGridSel1.h"

#include <QPointer>
#include <array>

class QCheckBox;

namespace qor {

class frmMovSFCOPd : public FormConsulta {
    Q_OBJECT
public:
    explicit frmMovSFCOPd(Contexto& c, QWidget* pai = nullptr);

    std::array<QCheckBox*, 2> chkTipoRec{};
    QCheckBox* chkExplode = nullptr;
    QPushButton* cmdAlteraQtd = nullptr;
    QPushButton* cmdAntecipa = nullptr;

    // The filters as the last validation left them (codes padded, dates "YYYYMMDD").
    ManutencaoOP::FiltroLista filtro() const;
    // Validates and normalises every filter (the codes padded to their width).
    bool ValidaParametros();

    // Double-click on a grid row: the pop-up of an order row; nothing on other rows.
    void grdconsulta_DblClick(int linha);
    void cmdAntecipa_Click();
    // Click on a status box (indice 0 or 1) and on "Explode OP".
    void chkTipoRec_Click(int indice);
    void chkExplode_Click();

    // The pop-up open now (null when none).
    frmGridSel1* popup() const { return popup_; }
    // Whether a grid row is an order row (not a title, generated-order, separator or
    // "Sem movimento" row).
    bool linhaDeOrdem(int linha) const;

protected:
    void limpaFiltros() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool checaStatus();
    void insereDerivadas(Grade& g);
    void habilitaEntradaMenu(bool sim);

    QPointer<frmGridSel1> popup_;
};

} // namespace qor
