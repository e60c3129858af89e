#pragma once
// "Entregas Previstas em Ordens de Compra": the open purchase-order instalments of the item an
// analysis pop-up hands over, with the balance still to be received in the item's stock unit,
// the total of those balances, the report, and (in QorMps) a double-click that opens the
// request to change the instalment's contractual date; the list is not read again when that
// form closes. "&Limpar" reads it again.
//
// QorSlP carries it as frmConSLPOC, without the request form (a double-click does nothing).

#include "mps/demanda/ConsultaItem.h"

namespace qor {

using namespace Qt::Literals::StringLiterals;

inline const QString kTituloEntregasOC = u"ENTREGAS PREVISTAS EM ORDENS DE COMPRA"_s;

class frmConMPSOC : public FormConsultaItem {
    Q_OBJECT
public:
    // comSolicitacao: a double-click opens the contractual-date request.
    explicit frmConMPSOC(Contexto& c, const QString& nome = u"frmConMPSOC"_s, bool comSolicitacao = true,
                         QWidget* pai = nullptr);

    QLineEdit* lblTotalSaldo = nullptr;
};

} // namespace qor
