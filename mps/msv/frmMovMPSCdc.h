#pragma once
// Menu 1.3.2.2: copy of the MSV. Lists, per product and revision, the total ordered quantity
// of the deliveries of one application, and copies each listed product revision into a new
// MSV of another application: one header and one delivery at a new contractual date. A
// product revision that already has an MSV in the target is refused on its row.

#include "common/quadro/FormConsulta.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace qor {

class frmMovMPSCdc : public FormConsulta {
    Q_OBJECT
public:
    explicit frmMovMPSCdc(Contexto& c, QWidget* pai = nullptr);

    bool validaAplicacao();
    bool validaNovaAplicacao();
    bool validaDataContratual();
    bool ValidaOrigem();
    bool ValidaDestino();
    void cmdCopiar_Click();
    double total() const { return total_; }

    QLineEdit* txtAplicacao;
    QLineEdit* txtProdutoInicial;
    QLineEdit* txtProdutoFinal;
    QLineEdit* txtRevisaoInicial;
    QLineEdit* txtRevisaoFinal;
    QLineEdit* txtEntregaInicial;
    QLineEdit* txtEntregaFinal;
    QLabel* lblDescricaoAplicacao;
    QLineEdit* txtNovaAplicacao;
    QLineEdit* txtDataContratual;
    QPushButton* cmdCopiar;

protected:
    void executaConsulta() override;
    void limpaFiltros() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool falha(QWidget* campo, const QString& mensagem);

    bool validacao_ = false;
    double total_ = 0;
};

} // namespace qor
