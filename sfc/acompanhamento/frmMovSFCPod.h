#pragma once
// "Acompanhamento Mensal da Produção por Família de Materiais" (3.3.4.6): planned against
// realised production by material family, or by item under a bold subtotal of its family,
// month by month of the order's start, need or effectivation date ("Prevista", "Realizada",
// "% de Atend." under each month and under "Total"), the grand total, and the report of two
// months a line.

#include "sfc/acompanhamento/FormAcompanhamento.h"
#include "sfc/acompanhamento/ProducaoMensal.h"

#include <array>

class QCheckBox;
class QRadioButton;

namespace qor::sfc {

class frmMovSFCPod : public FormAcompanhamento {
    Q_OBJECT
public:
    explicit frmMovSFCPod(Contexto& c, QWidget* pai = nullptr);
    QCheckBox* chkDetalhado() const { return chkDetalhado_; }
    // "Período da OP": 0 "Início", 1 "Necessidade", 2 "Efetivação".
    QRadioButton* optResumo(int i) const { return optResumo_[i]; }
    int base() const;
    FiltroProducaoMensal filtro() const;
    const ResultadoMensal& resultado() const { return resultado_; }

private:
    bool valida();
    QVector<LinhaCalculada> linhas() const;
    LinhaCalculada linha(const LinhaMensal& l) const;
    QStringList linhasImpressas(const QString& rotulo, int linha) const;
    QCheckBox* chkDetalhado_;
    std::array<QRadioButton*, 3> optResumo_{};
    ResultadoMensal resultado_;
    FiltroProducaoMensal consultado_;
};

} // namespace qor::sfc
