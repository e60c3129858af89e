#pragma once
// "Alocações do Item": where the item an analysis pop-up hands over is still required by
// production orders (open allocations, closed orders included), with the quantities required,
// served and open, their totals and the report. In QorMps a double-click on an order's row opens
// the start-date change of that order and "Alterar &Datas por Faixa" the change of every listed
// order starting in a range of dates; the list is read again when either closes. "&Limpar"
// reads it again.
//
// QorSlP carries it as frmConSLPAlo (opening frmMovSLPOpsA and frmMovSLPOpFx); QorCrp without
// the changes.

#include "mps/demanda/ConsultaItem.h"

namespace qor {

using namespace Qt::Literals::StringLiterals;

inline const QString kTituloAlocacoes = u"ALOCAÇÕES DO ITEM "_s;

class frmConMPSAlo : public FormConsultaItem {
    Q_OBJECT
public:
    // formUnica / formFaixa: the names of the single-order and range change forms (empty: the
    // list changes nothing, as in QorCrp).
    explicit frmConMPSAlo(Contexto& c, const QString& nome = u"frmConMPSAlo"_s,
                          const QString& formUnica = u"frmMovMPSOpsA"_s,
                          const QString& formFaixa = u"frmMovMPSOpFx"_s, QWidget* pai = nullptr);

    QLineEdit* lblTotalRequisitada = nullptr;
    QLineEdit* lblTotalAtendida = nullptr;
    QLineEdit* lblTotalSaldo = nullptr;
    QPushButton* cmdAntecipa = nullptr;
};

} // namespace qor
