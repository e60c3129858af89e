#pragma once
// Menu 1.3.2.2: copy of the MSV. Lists, per product and revision, the total ordered quantity
// of the deliveries of one application, and copies each listed product revision into a new
// MSV of another application: one header and one delivery at a new contractual date. A
// product revision that already has an MSV in the target is refused on its row.

#include "common/quadro/FormBase.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace qor {

class Grade;

class frmMovMPSCdc : public FormBase {
    Q_OBJECT
public:
    explicit frmMovMPSCdc(Contexto& c, QWidget* pai = nullptr);

    bool validaAplicacao();
    bool validaEntregaInicial();
    bool validaEntregaFinal();
    bool validaNovaAplicacao();
    bool validaDataContratual();
    bool ValidaOrigem();
    bool ValidaDestino();
    void cmdConsultar_Click();
    void cmdCopiar_Click();
    void cmdLimpar_Click();
    void grdconsulta_Click(int coluna);
    double total() const { return total_; }

    QLineEdit* txtAplicacao = nullptr;
    QLineEdit* txtProdutoInicial = nullptr;
    QLineEdit* txtProdutoFinal = nullptr;
    QLineEdit* txtRevisaoInicial = nullptr;
    QLineEdit* txtRevisaoFinal = nullptr;
    QLineEdit* txtEntregaInicial = nullptr;
    QLineEdit* txtEntregaFinal = nullptr;
    QLabel* lblDescricaoAplicacao = nullptr;
    Grade* grdconsulta = nullptr;
    QLineEdit* txtNovaAplicacao = nullptr;
    QLineEdit* txtDataContratual = nullptr;
    QPushButton* cmdCopiar = nullptr;
    QPushButton* cmdConsultar = nullptr;
    QPushButton* cmdLimpar = nullptr;
    QPushButton* cmdFim = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool falha(QWidget* campo, const QString& mensagem, bool& flag);
    void desabilitaConsultarCopiar();
    void terminaGrade();

    bool validacao_ = false;
    bool falhaAplicacao_ = false, falhaNovaAplicacao_ = false, falhaDataContratual_ = false;
    bool alterna_ = false;
    double total_ = 0;
};

} // namespace qor
