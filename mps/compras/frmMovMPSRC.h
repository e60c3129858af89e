#pragma once
// "Cadastro de Requisição de Compras": the purchase requisitions of the item an analysis
// pop-up hands over. A blank number starts a new requisition (its checks run on Enter: item
// data, status, destination, buyer, account, fiscal class, requisitioner, application; the
// need date is proposed from the purchase lead time); a typed number adds an instalment to, or
// changes an open instalment of, one of the item's requisitions that no order or quotation has
// taken. "&Incluir" numbers a new requisition under the counter lock and writes it with its
// first instalment; "&Alterar" changes need date, quantity and application (an approved
// requisition loses its approval). The grid lists the open instalments; a double-click loads
// one.
//
// Without the application box a new requisition takes the unit's stock application and a
// change writes none. QorCrp carries it for looking and checking only: without the application
// box, "&Incluir" and "&Alterar" never enabled, no write reachable, and closing it leaves every
// lock row as it was (it never takes the numbering lock, so it has none of its own to clear; the
// user's requisition entry in QorMps may hold that lock at that moment).

#include "common/quadro/FormEntrada.h"
#include "mps/compras/Requisicoes.h"
#include "common/formas/frmGridSel.h"

#include <optional>

class QLabel;
class QLineEdit;

namespace qor {

using namespace Qt::Literals::StringLiterals;

class Grade;

class frmMovMPSRC : public FormEntrada, public RecebeItemSelecao {
    Q_OBJECT
public:
    // comAplicacao: the application box is there (QorMps); somenteConsulta: nothing is written.
    explicit frmMovMPSRC(Contexto& c, const QString& nome = u"frmMovMPSRC"_s, bool comAplicacao = true,
                         bool somenteConsulta = false, QWidget* pai = nullptr);
    ~frmMovMPSRC() override;

    void recebeItem(const ItemSelecao& item, const QString& chaveTela) override;
    void defineItem(const QString& item, const QString& descricao, const QString& chaveTela = QString());
    const QString& chaveTela() const { return chaveTela_; }

    QLineEdit* txtRC = nullptr;
    QLineEdit* txtParcela = nullptr;
    QLineEdit* txtDataInicio = nullptr;
    QLineEdit* txtQuantidade = nullptr;
    QLineEdit* txtAplicacao = nullptr;
    QLineEdit* txtProduto = nullptr;
    QLabel* lblDescricaoProduto = nullptr;
    QLabel* lblDescricaoAplicacao = nullptr;
    QLabel* lblUMItem = nullptr;
    QLabel* lblLoteEconomico = nullptr;
    QLabel* lblLoteMaximo = nullptr;
    QLabel* lblPedidoMultiplo = nullptr;
    QLabel* lblPrazoEntrega = nullptr;
    Grade* grdconsulta = nullptr;
    QPushButton* cmdIncluir = nullptr;
    QPushButton* cmdAlterar = nullptr;

    void LoadGridRC();
    // Enter in a field (its check, as the key runs it).
    bool enter(QWidget* caixa) { return confere(caixa); }
    void CarregaItem();
    void cmdIncluir_Click();
    void cmdAlterar_Click();
    void grdconsulta_DblClick(int linha);

protected:
    void closeEvent(QCloseEvent* e) override;
    void aoAtivar() override;

private:
    // The steps of the constructor: the boxes and their rows, what each field does.
    void criaCampos();
    void declaraCampos();
    // The item's data and its instalments, once: the first activation or the first focus of
    // the number box, whichever comes first.
    void carregaNaPrimeiraEntrada();
    void leItemEParcelas();
    Conferencia confereRC();
    Conferencia confereParcela();
    Conferencia confereData();
    Conferencia confereQuantidade();
    Conferencia confereAplicacao();
    ModRequisicao::Parcela parcela() const;
    void desabilitaComandos();
    // The write buttons as a found instalment (or a new one) leaves them; both off when the
    // form writes nothing.
    void habilitaComandos(bool incluir, bool alterar);

    bool comAplicacao_;
    bool somenteConsulta_;
    QString chaveTela_;
    ModRequisicao::ItemRequisicao item_;
    std::optional<ModRequisicao::NovaRequisicao> nova_; // the checks of a new requisition passed
    double qtdAtendida_ = 0;
    bool primeiraEntrada_ = true;
    bool incluindo_ = false;
};

} // namespace qor
