#pragma once
// "Itens em Eventos sem Seqüência de Produção" (menu 2.3.2 of the MRP program): the items of
// the MRP events starting in an optional range of need dates that have a routing and no
// production sequence on any subcentre (PlanoProducao.h), "Sem informação" when there is none;
// a header click sorts; "&Imprimir" prints the list in portrait.

#include "common/quadro/FormConsulta.h"

namespace qor {

using namespace Qt::Literals::StringLiterals;

class frmConCPREis : public FormConsulta {
    Q_OBJECT
public:
    explicit frmConCPREis(Contexto& c, QWidget* pai = nullptr);
    static QString tituloMenu() { return u"2.3.2-. Itens sem Seqüência de Produção"_s; }
};

} // namespace qor
