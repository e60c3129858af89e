#pragma once
// Menu 4.2.1: the selection of sales-order instalments that "&Gera MSV" turns into MSV
// deliveries (GeracaoMSV.h). The instalments it could not turn into deliveries stay
// selected and are listed in one box at the end.

#include "slp/pedidos/frmSelecaoParcelas.h"

namespace qor {

using namespace Qt::Literals::StringLiterals;

class frmMovSLPPMsv : public frmSelecaoParcelas {
    Q_OBJECT
public:
    explicit frmMovSLPPMsv(Contexto& c, QWidget* pai = nullptr);

    // The name of the generation's button.
    static inline const QString kGeraMSV = u"cmdGeraMSV"_s;

    QPushButton* cmdGeraMSV() const { return acao(kGeraMSV); }
    void cmdGeraMSV_Click() { executaAcao(kGeraMSV); }
};

} // namespace qor
