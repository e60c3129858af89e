#pragma once
// The MSV deliveries of one item of the MPS analysis (a double-click on a row of
// frmMovMPSMps): the item's open deliveries planned in the analysis period, and the include,
// change (priority, planned date, quantity) and closing of a delivery through ModMSV. The
// analysis queries again when this form closes.

#include "common/quadro/FormEntrada.h"
#include "mps/analise/AnaliseMPS.h"
#include "mps/msv/ModMSV.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace qor {

class Grade;

class frmMovMPSMset : public FormEntrada {
    Q_OBJECT
public:
    frmMovMPSMset(Contexto& c, const analise::ItemAnalise& item, QWidget* pai = nullptr);

    void cmdIncluir_Click();
    void cmdAlterar_Click();
    void cmdExcluir_Click();
    void cmdLimpar_Click();
    void LoadGridMset();
    void grdconsulta_DblClick(int linha);
    void grdconsulta_Click(int coluna);
    // The keys handed over: descriptions and the include defaults (first open delivery).
    bool ValidaChaves();

    QLineEdit* txtAplicacao;
    QLineEdit* txtProduto;
    QLineEdit* txtRevisao;
    QLabel* lblDescricaoAplicacao;
    QLabel* lblDescricaoProduto;
    QLineEdit* txtDataCont;
    QLineEdit* txtPrioridade;
    QLineEdit* txtNovaPrioridade;
    QLineEdit* txtDataEnt;
    QLineEdit* txtQuantidade;
    Grade* grdconsulta;
    QPushButton* cmdIncluir;
    QPushButton* cmdAlterar;
    QPushButton* cmdExcluir;

private:
    Conferencia confereDataCont();
    Conferencia conferePrioridade();
    Conferencia confereNovaPrioridade();
    // A production day (the grid shows the deliveries again after a refusal on Enter).
    Conferencia confereData(QLineEdit* caixa);
    Conferencia confereQuantidade();
    // A refused date: the warning, the grid again (typed on its own), the focus on the box.
    Recusa recusaData(QLineEdit* caixa, const QString& mensagem);
    void mostraEntrega(const ModMSV::Entrega& e);
    ModMSV::ChaveEntrega chave(const QString& prioridade) const;
    // A write button: the frame's write (a taken priority is a warning), then the grid again
    // when it ran, and the focus on the date.
    void gravaEntrega(const std::function<ModMSV::Resultado(Contexto&)>& escrita);

    analise::ItemAnalise item_;
    QString dataCarregada_;    // "DDMMYYYY"
    double qtdCarregada_ = 0;
    double qtdEntregue_ = 0;
    QString status_, statusCM_, primeiroEvento_;
    QString inicioProjetado_;
    ModMSV::PadroesEntrega padroes_;
};

} // namespace qor
