#pragma once
// One delivery of the forecast still to be firmed: included on a production day after today,
// its two quantities changed, or deleted (no question). The edit buttons follow the last
// confirmed date: "&Incluir" for a new day, "&Alterar" and "&Excluir" for an unfirmed row, none
// for a firmed one. The quantities shown and saved are the stored ones, decimals kept. Opened
// by the maintenance list (empty, or from its pop-up with a listed delivery); closing it makes
// the list query again.

#include "common/quadro/FormEntrada.h"
#include "common/formas/frmGridSel.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace qor {

namespace previsao {
struct LinhaPrevisao;
}

class frmMovMPSCai : public FormEntrada, public RecebeItemSelecao {
    Q_OBJECT
public:
    explicit frmMovMPSCai(Contexto& c, QWidget* pai = nullptr);

    // The delivery handed over by the pop-up: product, description and date ("DDMMYYYY"), the
    // quantities as stored.
    void recebeItem(const ItemSelecao& item, const QString& chaveTela) override;

    void cmdIncluir_Click();
    void cmdAlterar_Click();
    void cmdExcluir_Click();

    Conferencia confereProduto();
    Conferencia confereData();
    Conferencia confereQuantidade(QLineEdit* caixa);

    QLineEdit* txtProduto = nullptr;
    QLabel* lblDescricaoProduto = nullptr;
    QLineEdit* txtDataEnt = nullptr;
    QLineEdit* txtQuantidade = nullptr;
    QLineEdit* txtQuantidadeAjustada = nullptr;
    QPushButton* cmdIncluir = nullptr;
    QPushButton* cmdAlterar = nullptr;
    QPushButton* cmdExcluir = nullptr;

private:
    QString periodo() const;
    void mostraQuantidades(const previsao::LinhaPrevisao& l);
    void zeraQuantidades();
    // Writes with both quantities; `escrita` returns its refusal.
    void gravaEntrada(const std::function<QString(Contexto&, double prevista, double ajustada)>& escrita);
};

} // namespace qor
