#pragma once
// The frame of the two structure forms of an MRP event (a pop-up hands the event over): the
// event's header (its kind, procedence, item, dates and quantities, read only) over the
// structure below it (EstruturaEvento.h): the first level of its children when it is made ("F"
// or "X"), one empty row otherwise. A double-click on an event row shows its children right
// below it (after its own documents), a second one takes its whole subtree away; the
// structure never sorts. "&Imprimir" prints the rows as shown under the event's header on
// every page; "&Fim" closes it and the opener gets its window back. The event is read once per
// opening; a failed read shows the error box and leaves the structure as it was.
//
// With documents the form also lists the event's own documents in a grid above the structure
// (sorted by a click on its heading), and every event of the structure is followed by its
// documents, headed by the structure's second heading row.

#include "common/formas/frmGridSel.h"
#include "common/quadro/FormConsulta.h"
#include "common/quadro/GradeDeclarada.h"
#include "crp/eventos/EstruturaEvento.h"

namespace qor {

class frmEstruturaEvento : public FormConsulta, public RecebeItemSelecao {
    Q_OBJECT
public:
    // The pop-up hands over the event of the row (ItemSelecao::evento).
    void recebeItem(const ItemSelecao& item, const QString& chaveTela) override;
    void defineEvento(const QString& evento, const QString& chaveTela = QString());
    const QString& chaveTela() const { return chaveTela_; }
    // Reads the event, its documents and its first level again (what the opening does).
    void carregaEstrutura();
    // The double-click on an event row (its index in the structure's rows): opens or closes
    // its event; a failed read shows the error box and leaves the structure as it was.
    void alterna(int linha);
    // The documents grid above the structure (null without documents) and its heading click.
    Grade* grdDocumentos() const { return comDocumentos_ ? grdConsultaT() : nullptr; }
    void grdDocumentos_Click(int coluna);

    const crp::EstruturaEvento& estrutura() const { return estrutura_; }

protected:
    frmEstruturaEvento(Contexto& c, const QString& nome, const QString& titulo, bool comDocumentos, QWidget* pai);
    void aoAtivar() override;
    void imprime() override;

private:
    void preencheCabecalho();
    QVector<LinhaCalculada> linhas();
    QVector<LinhaCalculada> documentos() const;

    bool comDocumentos_;
    crp::EstruturaEvento estrutura_;
    QString chaveTela_, evento_;
    bool carregar_ = true;
    bool alternaDocumentos_ = false;
    OrdemGrade ordemDocumentos_;
};

} // namespace qor
