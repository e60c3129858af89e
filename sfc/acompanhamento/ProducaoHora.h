#pragma once
// Production per hour by material family (menu 3.3.5.2): for the orders with a transfer to
// stock and hours reported from the shop floor (in the reports' hours rows or on the order),
// the quantity to produce over the hours the operation sheets plan against the quantity moved
// to stock over the hours reported, by family or by family and item. One statement: each
// order's four figures, summed by the database, the descriptions by join.

#include "common/base/Contexto.h"
#include "sfc/acompanhamento/ProducaoFamilia.h"

#include <QString>
#include <QVector>

namespace qor::sfc {

struct FiltroProducaoHora : FiltroItensEDatas {
    QString familiaInicial, familiaFinal; // padded to 10
    bool detalhado = false;
};

// The four sums of a group: quantity to produce (counted once per operation of non-zero lot),
// quantity produced, planned hours and reported hours.
struct SomasHora {
    double produzir = 0, produzida = 0, horasPrevistas = 0, horasApontadas = 0;
    void soma(const SomasHora& s)
    {
        produzir += s.produzir;
        produzida += s.produzida;
        horasPrevistas += s.horasPrevistas;
        horasApontadas += s.horasApontadas;
    }
    // Quantity over hours; without hours, the quantity itself.
    double previstaHora() const { return horasPrevistas == 0 ? produzir : produzir / horasPrevistas; }
    double realizadaHora() const { return horasApontadas == 0 ? produzida : produzida / horasApontadas; }
    // Realised per hour x 100 over planned per hour; 0 when any of the four is 0.
    double eficiencia() const;
};

struct LinhaHora {
    enum Tipo { Familia, Item, Total, Separador };
    Tipo tipo = Familia;
    QString familia, item, descricao, descricaoFamilia;
    SomasHora somas;
};

struct ResultadoHora {
    QVector<LinhaHora> linhas; // by item: a "Total" row per family and an empty row between families
    SomasHora total;
};

// The planned hours of the order-operation rows (CPRAOPSF, CPRAOPFO) summed: per operation
// the quantity over the lot times the run time, plus the setup, both times the factor.
QString SqlHorasPrevistas(const Contexto& c, double fator);

// The planning time factor (`FatorConversao` of the company's planning units; 0 counts as 1)
// is written into the statement.
QString SqlProducaoHora(const Contexto& c, const FiltroProducaoHora& f, double fator);
double FatorHorasPlanejamento(const Contexto& c);
ResultadoHora ProducaoHora(Contexto& c, const FiltroProducaoHora& f);

} // namespace qor::sfc
