#pragma once
// "Consulta Eventos do MRP" (menu 2.3.3 of the MRP program): the MRP events of the company
// and unit by application, product, procedence, delivery, start and need dates and kind
// (ConsultaEventos.h), their totals and the 26-column grid with its sort keys and two fixed
// columns. A change of the kinds re-runs a shown result.
//
// Not part of this form yet: the drill-down pop-up and the report ("&Imprimir" stays off).

#include "common/quadro/FormConsulta.h"
#include "crp/eventos/ConsultaEventos.h"

class QCheckBox;
class QLineEdit;

namespace qor {

class frmConCPREve : public FormConsulta {
    Q_OBJECT
public:
    explicit frmConCPREve(Contexto& c, QWidget* pai = nullptr);

    QLineEdit* caixa(const char* nome) const;
    QCheckBox* chkPlanejados() const { return chkTipoRec_[0]; }
    QCheckBox* chkFirmes() const { return chkTipoRec_[1]; }
    QLineEdit* txtTotalEvP() const { return totais_[0]; }
    QLineEdit* txtTotalEvF() const { return totais_[1]; }
    QLineEdit* txtTotalProd() const { return totais_[2]; }
    QLineEdit* txtTotalComp() const { return totais_[3]; }
    bool alternaOrdem() const { return alternaOrdem_; }

    // The filters as the query takes them (after ValidaParametros).
    crp::FiltrosEventos filtrosEventos() const;
    bool ValidaParametros();
    // Click (or Enter) on an event-kind box.
    void chkTipoRec_Click();
    // Header click on the grid.
    void grdconsulta_Click(int coluna);

protected:
    void executaConsulta() override;
    bool validaFiltros() override { return ValidaParametros(); }
    void limpaFiltros() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    struct ParDatas {
        QLineEdit* inicial;
        QLineEdit* final_;
        QString mensagem; // final before initial
        QWidget* proximo; // where Enter on the final box goes
    };
    bool checaInicial(const ParDatas& p);
    bool checaFinal(const ParDatas& p);
    bool checaTipos();
    void zeraTotais();

    QLineEdit* txtAplicacaoInicial_;
    QLineEdit* txtAplicacaoFinal_;
    QLineEdit* txtProdutoInicial_;
    QLineEdit* txtProdutoFinal_;
    QLineEdit* txtProcedenciaInicial_;
    QLineEdit* txtProcedenciaFinal_;
    QVector<ParDatas> datas_;
    QCheckBox* chkTipoRec_[2];
    QLineEdit* totais_[4];
    bool alternaOrdem_ = false;
    bool listou_ = false;
};

} // namespace qor
