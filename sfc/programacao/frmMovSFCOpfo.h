#pragma once
// "Altera data e hora da operação da OP": the programming's detail window of one operation of
// an open order (a double-click on the programme of menu 3.1.1). The date and hour the
// programme suggests stand in the fields; "&Alterar" (enabled by a passed hour) moves the
// operation there with the order's later operations, and, before the order's start, the
// order's start and need dates and its dependants (InicioOP::AlteraInicioOperacao). "&Efetiva
// OP" stamps the order as in production, after which the window refuses it. "&Voltar" closes
// it and the programme is calculated again.

#include "common/quadro/FormEntrada.h"

class QLabel;
class QLineEdit;

namespace qor {

// What the programme hands over from the double-clicked row.
struct OperacaoProgramada {
    QString op, produto, revisao, operacao;
    QString data; // "DD/MM/YYYY" as the programme shows it
    QString hora; // "HH:MM"
    QString subcentro;
};

class frmMovSFCOpfo : public FormEntrada {
    Q_OBJECT
public:
    frmMovSFCOpfo(Contexto& c, OperacaoProgramada operacao, QWidget* pai = nullptr);

    QLineEdit* txtOP = nullptr;
    QLineEdit* txtProduto = nullptr;
    QLineEdit* txtRevisao = nullptr;
    QLabel* lblDescricaoProduto = nullptr;
    QLineEdit* txtOperacao = nullptr;
    QLineEdit* txtDataInicio = nullptr;
    QLineEdit* txtHoraInicio = nullptr;
    QPushButton* cmdEfetivaOP = nullptr;
    QPushButton* cmdAlterar = nullptr;

    // The load of the operation (on opening, "&Limpar" and after an effectivation).
    void CarregaOperacao();
    void cmdAlterar_Click();
    void cmdEfetivaOP_Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    Conferencia confereData();
    Conferencia confereHora();
    // The hour as typed, padded ("830" is 0830); empty when it is no hour.
    QString hora() const;

    OperacaoProgramada operacao_;
    bool cargaInvalida_ = false;
    bool efetivada_ = false;
    bool aberto_ = false;
};

} // namespace qor
