#pragma once
// Menu 1.3.1.1 (master schedule and production programming): the production sequence of the
// products on a subcentre. A subcentre, a product and a number 1..999 are checked in turn; a
// free number for an unsequenced product is included, an existing row deleted (no question);
// "A&nterior"/"&Próximo" walk the whole table across subcentres, wrapping around; "Incluir
// &Auto." opens the bulk load (frmMovMPSSeqCarga) with this form and its menu entry disabled
// until it closes. The rows are written by mps/tabelas/ModSequencia.

#include "common/quadro/CamposConsulta.h"
#include "common/quadro/FormEntrada.h"
#include "common/quadro/FormTabela.h"
#include "mps/tabelas/ModSequencia.h"
#include "mps/tabelas/frmMovMPSSeqCarga.h"

#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;

namespace qor {


class frmMovMPSSeq : public FormTabela {
    Q_OBJECT
public:
    explicit frmMovMPSSeq(Contexto& c, QWidget* pai = nullptr);

    // The Enter checks; true when the field passed.
    bool checaSubcentro();
    Conferencia confereSubcentro();
    bool checaProduto();
    Conferencia confereProduto();
    bool checaSequencia();
    Conferencia confereSequencia();
    // The three checks in validation mode; true when the row can be included.
    bool ValidaCampos();
    void LoadGridSeqProduto();
    void cmdIncluir_Click();
    void cmdExcluir_Click();
    void cmdAnterior_Click() { navega(false); }
    void cmdProximo_Click() { navega(true); }
    void cmdLimpar_Click();
    void cmdCarga_Click();
    void grdconsulta_DblClick(int linha);

    QLineEdit* txtSubcentro = nullptr;
    QLineEdit* txtProduto = nullptr;
    QLineEdit* txtRevisao = nullptr; // hidden
    QLineEdit* txtSequencia = nullptr;
    QLabel* lblSubcentro = nullptr;
    QLabel* lblProduto = nullptr;
    QLabel* lblSequencia = nullptr;
    QLabel* lblDescricaoSubCentro = nullptr;
    QLabel* lblDescricaoProduto = nullptr;
    QPushButton* cmdCarga = nullptr;
    QPushButton* cmdIncluir = nullptr;
    QPushButton* cmdExcluir = nullptr;
    // The bulk load open now (null when none).
    frmMovMPSSeqCarga* carga() const { return carga_; }

private:
    bool validando() const { return emValidacao() || validando_; }
    void mostraRegistro(const sequencia::Linha& l);
    void navega(bool proxima);
    // After a write that ran (or was stopped by a warning): the grid again, the focus on the key.
    void depoisDeGravar(Gravacao g);

    bool validando_ = false;
    bool incluivel_ = false;
    bool sequenciado_ = false; // the product checked last has its number already
    QPointer<frmMovMPSSeqCarga> carga_;
};

} // namespace qor
