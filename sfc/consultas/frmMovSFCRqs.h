#pragma once
// Menu 3.3.2: the occupation of work centres and subcentres over a period (OcupacaoCentro.h).
// "Data" range (either end open), work-centre and subcentre ranges, "Opção" "Analítico" (each
// subcentre apart) or "Sintético" (a work centre's subcentres added up day by day; switching
// runs a shown result again); the report prints a page per work centre, its label repeated
// on continued pages.

#include "common/quadro/FormConsulta.h"
#include "sfc/consultas/OcupacaoCentro.h"

namespace qor::sfc {

using namespace Qt::Literals::StringLiterals;

class frmMovSFCRqs : public FormConsulta {
    Q_OBJECT
public:
    explicit frmMovSFCRqs(Contexto& c, QWidget* pai = nullptr);

    static QString tituloMenu() { return u"3.3.2-. Ocupação Centro de Trabalho/Subcentro no Período"_s; }

    // The filters as they stand (codes padded, dates "YYYYMMDD").
    FiltroOcupacao filtro() const;

protected:
    void imprime() override;

private:
    FiltroOcupacao consultado_;
};

} // namespace qor::sfc
