#pragma once
// "Acompanhamento da Produção/Hora por Família de Materiais" (3.3.5.2): planned against
// realised production per hour and the efficiency, by material family or by family and item
// (a "Total" row per family), with the grand total; header sort by family only.

#include "sfc/acompanhamento/FormAcompanhamento.h"
#include "sfc/acompanhamento/ProducaoHora.h"

class QCheckBox;

namespace qor::sfc {

class frmMovSFCPoh : public FormAcompanhamento {
    Q_OBJECT
public:
    explicit frmMovSFCPoh(Contexto& c, QWidget* pai = nullptr);
    QCheckBox* chkDetalhado() const { return chkDetalhado_; }
    FiltroProducaoHora filtro() const;
    const ResultadoHora& resultado() const { return resultado_; }

protected:
    void imprime() override;

private:
    QVector<LinhaCalculada> linhas();
    QCheckBox* chkDetalhado_;
    ResultadoHora resultado_;
    bool detalhadoConsultado_ = false;
};

} // namespace qor::sfc
