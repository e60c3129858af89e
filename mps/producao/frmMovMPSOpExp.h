#pragma once
// "Gera Ordem de Produção": production orders for the item its opener (the order list) hands
// over. The item must be allowed to get orders (its planning data shown, or the refusal with
// what to check); application, need date and quantity are checked as typed (lot warnings); an
// exploded run may be limited to one planner's items. "&Gera OP" checks every field again,
// refuses a product another user is generating, runs the generation and lists its orders; it
// stays disabled until the application box gets the focus again. "&Voltar" closes the form
// (the order list reloads). QorSlP carries the same form as frmMovSLPOpExp.

#include "common/quadro/DefinicaoConsulta.h"
#include "common/quadro/FormEntrada.h"
#include "mps/producao/CabecalhoItem.h"
#include "mps/producao/ConsultasGeracao.h"

#include <optional>

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;

namespace qor {

using namespace Qt::Literals::StringLiterals;

class Grade;

inline const QString kMsgItemSemOP =
    u"Item não permite cadastramento de Ordem de Produção. \rVerifique: \r   Informações de Custo do Item.\r"
                   "   Status do Item.\r   Permissão da Procedência do Item.\r"
                   "   Estrutura do Item para a ultima revisão efetivada.\rCorrija e tente novamente."_s;
inline const QString kMsgAplicacaoBranco = u"Aplicação inválida. Não pode estar em branco"_s;
inline const QString kMsgAplicacaoInvalida =
    u"Aplicação não cadastrada, sem permissão ou encerrada. Verifique e corrija"_s;
inline const QString kMsgDataBranco = u"A data deverá ser informada. Corrija e tente novamente."_s;
inline const QString kMsgDataPassado = u"Data fora do período, a(s) Op(s) serão criadas com data no passado."_s;
inline const QString kMsgQuantidadeInvalida = u"Quantidade inválida. Verifique e corrija"_s;
inline const QString kMsgPlanejadorBranco = u"Código de Planejador inválido. Não pode estar em branco."_s;
inline const QString kMsgPlanejadorInvalido = u"Código do Planejador não cadastrado. Verifique e corrija"_s;
inline const QString kMsgPlanejadorSemItens =
    u"Não existem itens associados ao código de Planejador informado. Verifique e corrija"_s;
inline const QString kMsgPerguntaPlanejador = u"A OP do produto será criada mesmo que a estrutura \rnão possua itens associados ao planejador. \rDeseja prosseguir?"_s;
inline const QString kMsgOperacaoCanceladaPlanejador = u"Operação cancelada pelo usúario."_s;

// A quantity typed in a box ("1.234,5", "1234.5", "10"); empty when it is no number.
std::optional<double> LeQuantidadeDigitada(const QString& texto);

class frmMovMPSOpExp : public FormEntrada {
    Q_OBJECT
public:
    explicit frmMovMPSOpExp(Contexto& c, const QString& nome = u"frmMovMPSOpExp"_s, QWidget* pai = nullptr);

    // The opener's item (apostrophes out, padded to 16) and its description.
    void recebeProduto(const QString& produto, const QString& descricao);

    QLineEdit* txtProduto = nullptr;
    QLabel* lblDescricaoProduto = nullptr;
    QLineEdit* txtAplicacao = nullptr;
    QLabel* lblNomeAplicacao = nullptr;
    QLineEdit* txtDataInicio = nullptr;
    QLineEdit* txtQuantidade = nullptr;
    QCheckBox* chkOPExplodida = nullptr;
    QCheckBox* chkSoPlanejador = nullptr;
    QLineEdit* txtPlanejador = nullptr;
    QLabel* lblNomePlanejador = nullptr;
    QLabel* lblUnidMedida = nullptr;
    QLabel* lblProcedencia = nullptr;
    QLabel* lblLoteEconomico = nullptr;
    QLabel* lblLoteMaximo = nullptr;
    QLabel* lblPedidoMultiplo = nullptr;
    QLabel* lblLeadTime = nullptr;
    QPushButton* cmdGeraOP = nullptr;
    // The orders of the last run.
    Grade* grdconsulta() const { return grdconsulta_; }

    // The application box got the focus: "&Gera OP" off, the result grid emptied, the item read.
    void txtAplicacao_GotFocus();
    void cmdGeraOP_Click();
    void cmdLimpar_Click();
    // The orders of the run that started with primeiraOP (empty: an empty grid).
    void MostraOPsGeradas(const QString& primeiraOP);
    bool itemComErro() const { return itemErro_; }
    // The Enter checks of the fields (each shows its own message).
    bool validaAplicacao();
    bool validaData();
    bool validaQuantidade();
    bool validaPlanejador();
    Conferencia confereAplicacao();
    Conferencia confereData();
    Conferencia confereQuantidade();
    Conferencia conferePlanejador();

protected:
    void showEvent(QShowEvent* e) override;

private:
    // The steps of the constructor: the item's planning data, the fields and their rows, what
    // each field does (hints, checks, keys, tab order, focus steps).
    void criaDadosItem();
    void criaCampos();
    void declaraCampos();
    void CarregaItem();
    // Before a run: the item admitted, every field checked, the product not in another
    // user's generation.
    bool podeGerar();
    void limpaItem();
    void esvaziaGrade();
    void ajustaAltura();

    Grade* grdconsulta_ = nullptr;
    std::optional<GeracaoOP::ItemGeracao> item_;
    bool itemErro_ = true;
    bool aberto_ = false;
    bool itemLido_ = false; // the item was read since the form opened
    bool lotes_ = false;
};

} // namespace qor
