#pragma once
// "Entregas Previstas em Pedidos de Venda": the open sales-order instalments of the item an
// analysis pop-up hands over (statuses as the opener's function allows), with the total of the
// open quantities and the report. A double-click on an instalment opens the change of its
// planned date; "Alterar &Datas por Faixa" the change of every listed order's instalments
// planned in a range. The list is read again when either closes.
//
// QorSlP carries it as frmConSLPPV: its openers never ask for "VNDPR".

#include "mps/demanda/ConsultaItem.h"

namespace qor {

using namespace Qt::Literals::StringLiterals;

inline const QString kTituloEntregasPV = u"ENTREGAS PREVISTAS EM PEDIDOS DE VENDA"_s;

class frmConMPSPV : public FormConsultaItem {
    Q_OBJECT
public:
    // nomeUnica, nomeFaixa: the object names of the two change forms of the program.
    explicit frmConMPSPV(Contexto& c, const QString& nome = u"frmConMPSPV"_s,
                         const QString& nomeUnica = u"frmMovMPSPva"_s,
                         const QString& nomeFaixa = u"frmMovMPSPvFx"_s, QWidget* pai = nullptr);

    // The function whose statuses the list and the changes follow.
    QString funcao() const;

    QLineEdit* lblTotalSaldo = nullptr;
};

} // namespace qor
