#pragma once
// "Ordem de Produção": the open production orders of the item an analysis pop-up hands over.
// Orders in process (cost rows, shop-floor reports or stock transactions) show their number in
// red, with the legend under the grid; only free orders can be chosen (typed, F2, or a
// double-click on their row). "&Alterar" moves the chosen order's start (AlteraDataInicioOP:
// need date, operations, the orders planned under it); "&Excluir" deletes it, or its whole
// generation run; "&Gera OP" opens the generation form for the item and the list reloads when it
// closes. "&Limpar" and the focus of the order box reload the list.
//
// QorSlP carries it as frmMovSLPOpsf (opening frmMovSLPOpExp). QorCrp carries it for looking
// only: the list, the order and date checks, and no write reachable ("&Gera OP", "&Excluir" and
// "&Alterar" never enabled; a valid date hands the focus to "&Voltar").

#include "common/quadro/FormConsulta.h"
#include "common/formas/frmGridSel.h"

#include <QPointer>

class QLabel;

namespace qor {

using namespace Qt::Literals::StringLiterals;

class frmMovMPSOpExp;

inline const QString kMsgNumeroOPInvalido = u"Número inválido. Corrija e tente novamente."_s;
inline const QString kMsgOPIndisponivel = u"Ordem de Produção não se encontra disponível para alteração/exclusão.\rVerifique: \r   O código do item. \r"
    "   Ordem de Produção encerrada ou em processo.\r   Ordem de Produção com apontamento de mão de obra cadastrado."_s;
inline const QString kMsgOPEmProcesso =
    u"OP em processo ou com apontamento de mão de obra cadastrado, não permite alteração."_s;
inline const QString kMsgNovaDataBranco = u"A nova data deverá ser informada. Corrija e tente novamente."_s;
inline const QString kMsgDataForaPeriodo = u"Data fora do período. Corrija e tente novamente."_s;
inline const QString kMsgOPsDependentes = u"OP informada possui ops dependentes. \n\rDeseja excluir todas ? \n\r "_s;
inline const QString kMsgOPDeEstrutura =
    u"OP informada pertence a uma estrutura de OPs. \n\r Deseja prosseguir com a exclusão ? \n\r "_s;
inline const QString kLegendaEmProcesso = u"OP em processo ou com apontamento de mão de obra"_s;

// A new start date of an order: given, valid, a production day after today.
Conferencia ConfereNovoInicio(Contexto& c, QLineEdit* caixa);

class frmMovMPSOpsf : public FormConsulta, public RecebeItemSelecao {
    Q_OBJECT
public:
    // formGeracao: the generation form "&Gera OP" opens (empty: the button stays off);
    // somenteConsulta: the three write buttons stay off whatever is chosen.
    explicit frmMovMPSOpsf(Contexto& c, const QString& nome = u"frmMovMPSOpsf"_s,
                           const QString& formGeracao = u"frmMovMPSOpExp"_s, bool somenteConsulta = false,
                           QWidget* pai = nullptr);

    void recebeItem(const ItemSelecao& item, const QString& chaveTela) override;
    // The item (apostrophes out, padded to 16), its description and the opener's name.
    void defineItem(const QString& item, const QString& descricao, const QString& chaveTela = QString());
    const QString& chaveTela() const { return chaveTela_; }

    QLineEdit* txtProduto = nullptr;
    QLabel* lblDescricaoProduto = nullptr;
    QLineEdit* txtOP = nullptr;
    QLineEdit* txtDataInicio = nullptr;
    QPushButton* cmdGeraOP = nullptr;
    QPushButton* cmdExcluir = nullptr;
    QPushButton* cmdAlterar = nullptr;

    void LoadGridOP() { recarrega(); }
    // Enter in the order box (silent: no date filled, no focus moved).
    bool validaOP(bool silencioso = false);
    // A double-click on a grid row.
    void escolheLinha(int linha);
    void cmdAlterar_Click();
    void cmdExcluir_Click();
    void cmdGeraOP_Click();
    // The generation form open now (null when none).
    frmMovMPSOpExp* geracao() const;

private:
    // "&Gera OP", "&Excluir" and "&Alterar".
    QVector<AcaoConsulta> acoes(const QString& formGeracao, bool somenteConsulta);
    // The order check; propoeData: the order's need date goes into the date box.
    Conferencia confereOP(bool propoeData);
    // "&Excluir": its refusals, its question, then the deletion the answer chose.
    bool confereExclusao();
    PerguntaAcao perguntaExclusao(Contexto& c);

    QString chaveTela_;
    bool run_ = false; // the order heads a run of several
};

} // namespace qor
