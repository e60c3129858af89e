#pragma once
// Menu 1.4.2: the sales quotas of a product and date range (whole periods inside the range)
// with the first and last production day of each, imported as unfirmed forecast on either day
// ("I&mportar Lanc."; a quota whose row exists says so and writes nothing); the unfirmed
// forecast of the range is deleted after a question; the list prints.

#include "common/quadro/FormConsulta.h"

namespace qor {

using namespace Qt::Literals::StringLiterals;

class frmMovMPSImc : public FormConsulta {
    Q_OBJECT
public:
    explicit frmMovMPSImc(Contexto& c, QWidget* pai = nullptr);
    static QString tituloMenu() { return u"1.4.2-. Importação de Prev. de Vendas (Cota de Venda)"_s; }

    void cmdImportar_Click() { executaAcao(u"cmdImportar"_s); }
    void cmdLimparArq_Click() { executaAcao(u"cmdLimparArq"_s); }
};

} // namespace qor
