#pragma once
// "Subcentros para o Produto": moves the routing demand of one open MSV delivery, for one
// operation, from its subcentre to another subcentre of the item's routing. The grid lists the
// routing rows, on any subcentre, of the operations the delivery has on the subcentre in the box;
// the planner types a subcentre (Enter checks it) or double-clicks a row, and "&Alterar" moves the
// delivery's demand row of the lowest such operation to that subcentre with the routing row's
// times, lot and operators (in one transaction). The deliveries list reads itself again when this
// form closes.

#include "common/quadro/FormEntrada.h"
#include "common/capacidade/DemandaSubcentro.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace qor {

using namespace Qt::Literals::StringLiterals;

class Grade;

inline const QString kMsgSubcentroSemFO =
    u"Subcentro não cadastrado ou sem FO no produto. Corrija e tente novamente."_s;
inline const QString kMsgSubcentroInvalido = u"Subcentro inválido. Corrija e tente novamente."_s;

class frmMovMPSPsub : public FormEntrada {
    Q_OBJECT
public:
    // subcentro: the delivery's current subcentre (the items' subcentre).
    frmMovMPSPsub(Contexto& c, const ocupacao::ChaveEntrega& entrega, const QString& subcentro,
                  QWidget* pai = nullptr);

    void LoadGridSubFO();
    void grdconsulta_DblClick(int linha);
    void grdconsulta_Click(int coluna);
    void cmdAlterar_Click();
    // The product, its description, the current subcentre back in the box; the grid again.
    void CarregaProdutoSubcentro();

    QLineEdit* txtProduto;
    QLineEdit* txtRevisao;
    QLabel* lblDescricaoProduto;
    QLineEdit* txtSubcentro;
    QLabel* lblDescricaoSubcentro;
    Grade* grdconsulta;
    QPushButton* cmdAlterar;

    // The alternative "&Alterar" moves to (the first routing row of the checked subcentre).
    const std::optional<ocupacao::Alternativa>& escolhida() const { return escolhida_; }

protected:
    // The grid's columns measured again in the font of the rescaled form.
    void aoAtivar() override;

private:
    Conferencia confereSubcentro();

    ocupacao::ChaveEntrega entrega_;
    QString atual_;
    std::optional<ocupacao::Alternativa> escolhida_;
    bool alterna_ = false;
};

} // namespace qor
