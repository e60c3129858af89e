#pragma once
// 3.2.5 "Efetivar/Desefetivar Ordens de Produção": the open orders with quantity left whose start
// date lies in the range and that have an operation on a subcentre of the range, without cost
// allocations or stock transactions. A double-click releases an unreleased order or un-releases a
// released one after its question; "&Efetiva" and "&Desefetiva" do it for every listed order;
// "&Alterar Datas por Faixa" opens the range date change over the same subcentres. Every write
// (ManutencaoOP::EfetivaOP / DesefetivaOP) ends with the list read again.

#include "common/quadro/FormConsulta.h"
#include "sfc/manutencao/ConsultasOrdens.h"

namespace qor {

inline const QString kMsgNadaATratar = QStringLiteral("Não há Ordens de Produção a tratar.");

class frmMovSFCEop : public FormConsulta {
    Q_OBJECT
public:
    explicit frmMovSFCEop(Contexto& c, QWidget* pai = nullptr);

    QPushButton* cmdAntecipa = nullptr;
    QPushButton* cmdAbrir = nullptr;    // "&Desefetiva"
    QPushButton* cmdEncerrar = nullptr; // "&Efetiva"

    bool ValidaParametros();
    ManutencaoOP::FiltroEfetivacao filtro() const;
    // Whether the last query listed orders.
    bool opsCarregadas() const { return listou(); }

    void grdconsulta_DblClick(int linha);
    void cmdEncerrar_Click();
    void cmdAbrir_Click();
    void cmdAntecipa_Click();

protected:
    void executaConsulta() override;
    void limpaFiltros() override;

private:
    // Releases (efetiva true) or un-releases every listed order that needs it.
    void todas(bool efetiva);
    void focoDataInicial();
};

} // namespace qor
