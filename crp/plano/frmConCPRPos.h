#pragma once
// "Consulta Plano de Produção" (menu 2.3.1 of the MRP program): the open MRP events per
// subcentre in a range of need dates and subcentres, of the kinds ticked ("Planejados",
// "Firmes": a change re-runs a shown result), with the time each takes on its subcentre
// (PlanoProducao.h). Each subcentre closes with its planned, firm and total rows; the grand
// totals stand in the grid under it. "&Imprimir" prints every subcentre on a page of its own
// and the grand totals on a last page.

#include "common/quadro/FormConsulta.h"
#include "crp/plano/PlanoProducao.h"

class QAbstractButton;

namespace qor {

using namespace Qt::Literals::StringLiterals;

class frmConCPRPos : public FormConsulta {
    Q_OBJECT
public:
    explicit frmConCPRPos(Contexto& c, QWidget* pai = nullptr);
    static QString tituloMenu() { return u"2.3.1-. Plano de Produção"_s; }

    QAbstractButton* chkPlanejados() const { return marca(u"chkTipoRec0"_s); }
    QAbstractButton* chkFirmes() const { return marca(u"chkTipoRec1"_s); }

protected:
    void imprime() override;

private:
    crp::ResultadoPlano resultado_;
    crp::FiltrosPlano consultados_;
};

} // namespace qor
