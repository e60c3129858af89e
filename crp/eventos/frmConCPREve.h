#pragma once
// "Consulta Eventos do MRP" (menu 2.3.3 of the MRP program), declared on the query frame: the
// MRP events of the company and unit by application, product, procedence, delivery, start and
// need dates (ConsultaEventos.h), the 26-column grid with its sort keys and two fixed columns;
// of its own the event kinds ("Planejados", "Firmes": a change re-runs a shown result) and the
// four totals.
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

    QCheckBox* chkPlanejados() const { return chkTipoRec_[0]; }
    QCheckBox* chkFirmes() const { return chkTipoRec_[1]; }
    QLineEdit* txtTotalEvP() const { return totais_[0]; }
    QLineEdit* txtTotalEvF() const { return totais_[1]; }
    QLineEdit* txtTotalProd() const { return totais_[2]; }
    QLineEdit* txtTotalComp() const { return totais_[3]; }

    // The filters as the statements take them (after ValidaParametros).
    crp::FiltrosEventos filtrosEventos() const;
    bool ValidaParametros();
    // Click (or Enter) on an event-kind box.
    void chkTipoRec_Click();

protected:
    void executaConsulta() override;
    bool validaFiltros() override { return ValidaParametros(); }
    void limpaFiltros() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool checaInicial(const char* inicial);
    bool checaFinal(const char* inicial, const char* final_, const QString& mensagem, const char* proximo);
    bool checaTipos();
    void zeraTotais();

    QCheckBox* chkTipoRec_[2];
    QLineEdit* totais_[4];
};

} // namespace qor
