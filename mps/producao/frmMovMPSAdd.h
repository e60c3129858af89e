#pragma once
// "Analise de Demanda do Plano Mestre de Vendas - Produto": the balance of the product the
// demand analysis's pop-up hands over, date by date up to the analysis's limit date (carried
// balance, demand of the master plan, stock, purchases, planned production, reservations, final
// balance; negatives in red; the bold "TOTAL"), its report, and "&Gera OP Explodida", enabled by
// a future shortage: exploded orders for the product in passes, each due on the first future
// shortage and sized by the product's lot rules, until none remains (the application typed
// first). Closing returns to the analysis, which reads its list again.

#include "common/quadro/FormConsulta.h"
#include "common/formas/frmGridSel.h"
#include "mps/producao/DemandaProduto.h"
#include "mps/producao/frmMovMPSOpExp.h"

class QLabel;

namespace qor {

using namespace Qt::Literals::StringLiterals;

inline const QString kTituloDemandaProduto = u"ANALISE DE DEMANDA DO PLANO MESTRE DE VENDAS - PRODUTO"_s;
inline const QString kMsgSoFaltaFutura =
    u"Esta opção só gera OP explodida para Itens com saldo final negativo para operações futuras"_s;
// The generation form's refusal of the item, its first line ending in two blanks here.
inline const QString kMsgItemSemOPAnalise =
    u"Item não permite cadastramento de Ordem de Produção.  "_s + kMsgItemSemOP.mid(kMsgItemSemOP.indexOf(QLatin1Char('\r')));
inline const QString kMsgFaltaNaoCoberta =
    u"A geração de OP não cobriu a falta de %1. Verifique as Ordens de Produção geradas."_s;

class frmMovMPSAdd : public FormConsulta, public RecebeItemSelecao {
    Q_OBJECT
public:
    explicit frmMovMPSAdd(Contexto& c, QWidget* pai = nullptr);

    void recebeItem(const ItemSelecao& item, const QString& chaveTela) override;
    // The product (apostrophes out, padded to 16), its description and the limit "DDMMYYYY".
    void defineProduto(const QString& produto, const QString& descricao, const QString& limite);

    QLineEdit* txtProduto = nullptr;
    QLabel* txtDescricaoProduto = nullptr;
    QLineEdit* txtAplicacao = nullptr;
    QPushButton* cmdGeraOP = nullptr;

    const DemandaProduto::Projecao& projecao() const { return projecao_; }
    void cmdGeraOP_Click() { executaAcao(u"cmdGeraOP"_s); }

private:
    bool confereGeracao();

    QString produto_, descricao_, limite_; // limite_ "YYYYMMDD"
    DemandaProduto::Projecao projecao_;
    DemandaProduto::PedidoPassos pedido_;
};

} // namespace qor
