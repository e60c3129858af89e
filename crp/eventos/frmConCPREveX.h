#pragma once
// "Explosão da Estrutura pelo Evento": the MRP event a pop-up hands over (its kind, procedence,
// item, dates and quantities) over the structure below it (EstruturaEvento.h): the first level
// of its children when it is made ("F" or "X"), one empty row otherwise. A double-click on an
// event row shows its children right below it, a second one takes its whole subtree away; the
// rows never sort. "&Imprimir" prints the rows as shown under the event's header on every page;
// "&Fim" closes it and the opener gets its window back. It reads the event once per opening.

#include "common/formas/frmGridSel.h"
#include "common/quadro/FormConsulta.h"
#include "crp/eventos/EstruturaEvento.h"

namespace qor {

class frmConCPREveX : public FormConsulta, public RecebeItemSelecao {
    Q_OBJECT
public:
    explicit frmConCPREveX(Contexto& c, const QString& nome = QStringLiteral("frmConCPREveX"), QWidget* pai = nullptr);

    // The pop-up hands over the event of the row (ItemSelecao::evento).
    void recebeItem(const ItemSelecao& item, const QString& chaveTela) override;
    void defineEvento(const QString& evento, const QString& chaveTela = QString());
    const QString& chaveTela() const { return chaveTela_; }
    // Reads the event and its first level again (what the opening does).
    void CarregaExplosao();
    // The double-click on an event row (its index in the structure's rows): opens or closes
    // its event; a failed read shows the error box and leaves the structure as it was.
    void alterna(int linha);

    const crp::EstruturaEvento& estrutura() const { return estrutura_; }

protected:
    void aoAtivar() override;

private:
    void preencheCabecalho();
    QVector<LinhaCalculada> linhas();

    crp::EstruturaEvento estrutura_{false};
    QString chaveTela_, evento_;
    bool carregar_ = true;
};

} // namespace qor
