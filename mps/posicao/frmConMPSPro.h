#pragma once
// Menu 1.5.5.1: for one year, month by month, the quantity produced, shipped, or the balance of
// both, of the products of a range of companies, families and items, by family, by product or
// by family with its products (bold family subtotals), a yearly total and monthly average per
// row and the grand total under the grid; report in the "Ano" or "Mensal" layout, export.

#include "common/quadro/FormConsulta.h"

#include "mps/posicao/PosicaoAnual.h"

namespace qor {

class frmConMPSPro : public FormConsulta {
    Q_OBJECT
public:
    explicit frmConMPSPro(Contexto& c, QWidget* pai = nullptr);

    static QString tituloMenu() { return QString::fromUtf8("1.5.5.1-. Posição Anual de Produção/Expedição "); }

private:
    // The steps of the declaration that use the query's state.
    void declaraLeitura(DefinicaoConsulta& d);
    void declaraTotais(DefinicaoConsulta& d);
    void declaraRelatorio(DefinicaoConsulta& d);

    posicao::FiltroAnual consultado_;
    posicao::PosicaoAnual resultado_;
    int mesesMedia_ = 12;
};

} // namespace qor
