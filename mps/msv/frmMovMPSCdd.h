#pragma once
// The entry form of MSV deliveries, opened from the list of open deliveries: a new delivery
// of an application, product and revision, or the change of planned date and ordered quantity
// of an open delivery, or the deletion of one without MRP events. Every write goes through
// the MSV record module; closing the form makes the list query again.

#include "common/quadro/FormEntrada.h"
#include "mps/msv/ConsultasMSV.h"
#include "mps/msv/ModMSV.h"

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace qor {


class frmMovMPSCdd : public FormEntrada {
    Q_OBJECT
public:
    // entrega: the listed delivery to change or delete; none: a new delivery.
    explicit frmMovMPSCdd(Contexto& c, std::optional<ModMSV::EntregaListada> entrega = std::nullopt,
                          QWidget* pai = nullptr);
    ~frmMovMPSCdd() override;

    void CarregaEntrega();
    void cmdIncluir_Click();
    void cmdAlterar_Click();
    void cmdExcluir_Click();
    void cmdLimpar_Click();

    // The field checks (Enter in each field).
    Conferencia confereAplicacao();
    Conferencia confereProduto();
    Conferencia confereDataCont();
    Conferencia conferePrioridade();
    Conferencia confereDataEnt();
    Conferencia confereQuantidade();

    QLineEdit* txtAplicacao = nullptr;
    QLabel* lblDescricaoAplicacao = nullptr;
    QLineEdit* txtProduto = nullptr;
    QLineEdit* txtRevisao = nullptr;
    QLabel* lblDescricaoProduto = nullptr;
    QLabel* lblUnidMedida = nullptr;
    QLabel* lblProcedencia = nullptr;
    QLineEdit* txtDataCont = nullptr;
    QLineEdit* txtPrioridade = nullptr;
    QLineEdit* txtDataEnt = nullptr;
    QLineEdit* txtQuantidade = nullptr;
    QPushButton* cmdIncluir = nullptr;
    QPushButton* cmdAlterar = nullptr;
    QPushButton* cmdExcluir = nullptr;

private:
    ModMSV::ChaveEntrega chave() const;
    void reiniciaCarregados();

    std::optional<ModMSV::EntregaListada> entrega_;
    bool cabecalhoFalta_ = false;
    ModMSV::Cabecalho cabecalho_;
    QString revisaoLiberada_;
    QString dataPrevista_; // YYYYMMDD
    ModMSV::PadroesEntrega padroes_;
    QString dataCarregada_; // DDMMYYYY
    QString qtdCarregada_;
    QString eventoCarregado_;
    QString statusCarregado_, statusCMCarregado_;
};

} // namespace qor
