#pragma once
// Menu 1.5.1.2: the occupation of the semester. Six months from a chosen one, each subcentre's
// free capacity and MSV demand month by month, the semester totals and the difference; under
// it the direct labour (MOD) per shift and month. The export writes both grids; "&Imprimir"
// prints a block per subcentre and the headcount. A double-click on a month's capacity opens
// the subcentre's shifts of that month (read-only), on its demand the items of that demand
// (and from an item its deliveries); closing them queries again.

#include "common/quadro/FormConsulta.h"
#include "mps/consultas/OcupacaoSemestre.h"

class QLineEdit;

namespace qor {

using namespace Qt::Literals::StringLiterals;

class FormBase;

// The drill-downs of a month of a subcentre: "frmConMPSTurnos" (the shift matrix, read-only),
// "frmConMPSItens" (the items of its demand) and "frmConMPSItend" (an item's deliveries).
FormBase* AbreTurnosDoMes(Contexto& c, const semestre::MesDoSubcentro& m);
FormBase* AbreItensDoMes(Contexto& c, const semestre::MesDoSubcentro& m);
FormBase* AbreEntregasDoMes(Contexto& c, const semestre::MesDoSubcentro& m, const QString& produto,
                            const QString& revisao, const QString& descricao);

class frmConMPSOcupacao : public FormConsulta {
    Q_OBJECT
public:
    explicit frmConMPSOcupacao(Contexto& c, QWidget* pai = nullptr);
    static QString tituloMenu() { return u"1.5.1.2-. Ocupação no Semestre"_s; }

    QLineEdit* txtEntregaInicial = nullptr;
    QLineEdit* txtCentroTrabalhoInicial = nullptr;
    QLineEdit* txtCentroTrabalhoFinal = nullptr;

    // The last query's result.
    const semestre::ResultadoSemestre& resultado() const { return resultado_; }

protected:
    void imprime() override;

private:
    semestre::ResultadoSemestre resultado_;
    QString centroIni_, centroFim_; // the work-centre range of the last query
};

} // namespace qor
