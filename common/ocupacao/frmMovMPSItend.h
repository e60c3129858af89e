#pragma once
// "Demanda das Entregas do Item no Subcentro no Período": the open deliveries of one item of
// frmMovMPSItens with their open quantity, demand hours and days of occupation, a blank row and
// the totals; a double-click on a delivery opens the move of its demand to an alternative
// subcentre (frmMovMPSPsub) when the origin allows it; "&Imprimir" prints "ENTREGAS PARA O ITEM NO
// SUBCENTRO"; "&Limpar" reads the list again.

#include "common/ocupacao/frmMovMPSItens.h"

namespace qor {

class frmMovMPSItend : public FormConsulta {
    Q_OBJECT
public:
    frmMovMPSItend(Contexto& c, OrigemDemanda origem, const QString& produto, const QString& revisao,
                   const QString& descricao, QWidget* pai = nullptr);

    const TotaisDemanda& totais() const { return totais_; }

private:
    OrigemDemanda origem_;
    QString produto_, revisao_, descricao_;
    TotaisDemanda totais_;
};

} // namespace qor
