#pragma once
// Menu 1.5.1.1: the distribution of the production calendar over the subcentres in a month.
// Per subcentre with machine shifts in the month, a "Turnos" row with the machine shifts of each
// day and a "Mod" row with the labour they need, with the month's free capacity and MSV demand;
// under it the labour per shift and day over all the subcentres. Days past the month's end are
// hidden in both grids. "&Imprimir" prints both grids two lines a row; "&Gera Arq." exports both.

#include "common/quadro/FormConsulta.h"
#include "mps/consultas/CalendarioProducao.h"

class QLineEdit;

namespace qor {

using namespace Qt::Literals::StringLiterals;

class frmConMPSCat : public FormConsulta {
    Q_OBJECT
public:
    explicit frmConMPSCat(Contexto& c, QWidget* pai = nullptr);
    static QString tituloMenu() { return u"1.5.1.1-. Distribuição de Calendário de Produção"_s; }

    QLineEdit* txtEntregaInicial = nullptr;
    const calendario::ResultadoCalendario& resultado() const { return resultado_; }

protected:
    void imprime() override;
    void imprimeCabecalho(Relatorio& r) override;

private:
    calendario::ResultadoCalendario resultado_;
};

} // namespace qor
