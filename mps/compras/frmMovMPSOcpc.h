#pragma once
// "Registro de requisição de alteração de data contratual ": the requests to move the
// contractual date of one purchase-order instalment (handed over by the deliveries list), with
// the order, buyer and planner, and the list of every request of the instalment. "&Incluir"
// records a request for the typed date, "&Alterar" moves the open request loaded (double-click
// or the date typed) and replaces its observation, "&Excluir" withdraws it; each queues the
// e-mails to buyer and planner with it. A concluded request can be neither changed nor
// withdrawn. "&Voltar" returns to the list without reading it again.

#include "common/quadro/FormEntrada.h"
#include "mps/compras/EntregasOC.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace qor {

using namespace Qt::Literals::StringLiterals;

class Grade;

inline const QString kTituloSolicitacaoOC = u"Registro de requisição de alteração de data contratual "_s;

class frmMovMPSOcpc : public FormEntrada {
    Q_OBJECT
public:
    frmMovMPSOcpc(Contexto& c, const ModEntregasOC::ParcelaOC& parcela, QWidget* pai = nullptr);

    QLineEdit* txtNovaData = nullptr;
    QPlainTextEdit* txtDescricao = nullptr;
    QLineEdit* txtOC = nullptr;
    QLineEdit* txtTipoOc = nullptr;
    QLineEdit* txtLinhaOC = nullptr;
    QLineEdit* txtParcelaOC = nullptr;
    QLineEdit* txtDataCont = nullptr;
    QLineEdit* txtComprador = nullptr;
    QLineEdit* txtPlanejador = nullptr;
    QLabel* lblDescComprador = nullptr;
    QLabel* lblDescPlanejador = nullptr;
    Grade* grdconsulta = nullptr;
    QPushButton* cmdIncluir = nullptr;
    QPushButton* cmdExcluir = nullptr;
    QPushButton* cmdAlterar = nullptr;

    void LoadGridRegAltOC();
    void CarregaParcelaOC();
    // Enter in a field (its check, as the key runs it).
    bool enter(QWidget* caixa) { return confere(caixa); }
    void cmdIncluir_Click();
    void cmdAlterar_Click();
    void cmdExcluir_Click();
    void grdconsulta_DblClick(int linha);

protected:
    void aoAtivar() override;

private:
    void MostraSolicitacao(const ModEntregasOC::Solicitacao& s);
    Conferencia confereNovaData();
    ModEntregasOC::Pedido pedido() const;
    void depoisDoComando();

    ModEntregasOC::ParcelaOC parcela_;
    ModEntregasOC::DadosParcela dados_;
    ModEntregasOC::Pessoas pessoas_;
    QString dataSolicitada_; // "YYYYMMDD" of the open request loaded for change
    bool concluida_ = false;
    bool primeiraEntrada_ = true;
};

} // namespace qor
