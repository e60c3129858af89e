#pragma once
// Menu 3.2.4 of QorSfc: the setup times between products of a subcentre. Subcentre, previous
// product, product, setup time and qualification are checked in turn (the red label of an
// accepted key); a key that exists shows its row for a change or a delete (no question), a new
// one can be included; "A&nterior"/"&Próximo" walk the company's rows across subcentres,
// wrapping around; the grid lists the subcentre's rows. The rows and their checks are
// sfc/tabelas/TemposPreparo.

#include "common/quadro/CamposConsulta.h"
#include "common/quadro/FormEntrada.h"
#include "common/quadro/FormTabela.h"
#include "sfc/tabelas/TemposPreparo.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace qor {

class frmMovSFCSes : public FormTabela {
    Q_OBJECT
public:
    explicit frmMovSFCSes(Contexto& c, QWidget* pai = nullptr);

    // The Enter checks; true when the field passed.
    bool checaSubcentro();
    bool checaProdutoAnt();
    bool checaProduto();
    bool checaPreparo();
    bool checaQualificacao();
    // The five checks in validation mode (the codes normalised first).
    bool ValidaRegistro();
    void LoadGridSeqProduto();
    void cmdIncluir_Click();
    void cmdAlterar_Click();
    void cmdExcluir_Click();
    void cmdAnterior_Click() { navega(false); }
    void cmdProximo_Click() { navega(true); }
    void cmdLimpar_Click();
    // The file windows: this form and its menu entry disabled while one is open.
    void cmdImportar_Click();
    void cmdExportacao_Click();
    void grdconsulta_DblClick(int linha);

    QLineEdit* txtSubcentro = nullptr;
    QLineEdit* txtProdutoAnt = nullptr;
    QLineEdit* txtProduto = nullptr;
    QLineEdit* txtPreparo = nullptr;
    QLineEdit* txtQualificacao = nullptr;
    QLabel* lblSubcentro = nullptr;
    QLabel* lblProdutoAnt = nullptr;
    QLabel* lblProduto = nullptr;
    QLabel* lblDescricaoSubCentro = nullptr;
    QLabel* lblDescricaoProdutoAnt = nullptr;
    QLabel* lblDescricaoProduto = nullptr;
    QLabel* lblQualificacao = nullptr;
    QPushButton* cmdImportar = nullptr;
    QPushButton* cmdExportacao = nullptr;
    QPushButton* cmdIncluir = nullptr;
    QPushButton* cmdAlterar = nullptr;
    QPushButton* cmdExcluir = nullptr;

private:
    bool validando() const { return emValidacao() || validando_; }
    Conferencia confereProduto(QLineEdit* caixa, QLabel* descricao);
    void mostraRegistro(const sfc::TempoPreparo& t);
    void normalizaCodigos();
    sfc::TempoPreparo tempoDigitado() const;
    void navega(bool proximo);
    void depoisDeGravar(Gravacao g);
    void abreArquivo(FormBase* janela);

    bool validando_ = false;
};

} // namespace qor
