#pragma once
// "Demanda dos Eventos do Item no Subcentro no Período": the open MRP events of one item of the
// MRP program's items list (frmMovMPSItens configured by frmMovCPROcupacao) that load the
// subcentre in the analysis' period: application, event, need date, the need, the demand hours
// and the days of occupation, a blank row and the totals; "&Imprimir" prints "EVENTOS PARA O
// ITEM NO SUBCENTRO"; "&Limpar" reads the list again; "&Voltar" or Esc goes back to the items.

#include "common/ocupacao/frmMovMPSItens.h"

namespace qor {

class frmMovCPRItend : public FormConsulta {
    Q_OBJECT
public:
    frmMovCPRItend(Contexto& c, OrigemDemanda origem, const QString& item, const QString& revisao,
                   const QString& descricao, QWidget* pai = nullptr);

    const TotaisDemanda& totais() const { return totais_; }

private:
    OrigemDemanda origem_;
    QString item_, revisao_, descricao_;
    TotaisDemanda totais_;
};

} // namespace qor
