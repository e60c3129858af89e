#pragma once
// Menu 3.2.2 of QorSfc, "Manutenção de Turnos": the shift matrix of the occupation analysis
// (common/ocupacao/frmMovMPSTurnos) driven by a month and a subcentre typed here. The subcentre is
// one with a production sequence; the matrix holds the month's days, labels the shifts by the
// windows of the month's year and shows no demand. "&Alterar" saves it; "&Copia" saves it and
// copies the month to the range of subcentres the copy dialog hands back (sfc/tabelas/CopiaTurnos,
// each target in one transaction of its own). Going back into the month or the subcentre turns
// the three action buttons off until the subcentre is accepted again.

#include "common/ocupacao/frmMovMPSTurnos.h"
#include "sfc/tabelas/frmMovSFCCopiaTurnos.h"

#include <QPointer>

class QLineEdit;
class QPushButton;

namespace qor {

using namespace Qt::Literals::StringLiterals;

inline const QString kMsgCopiaCancelada = u"Copia cancelada por usuário"_s;

class frmMovSFCTurnos : public frmMovMPSTurnos {
    Q_OBJECT
public:
    explicit frmMovSFCTurnos(Contexto& c, QWidget* pai = nullptr);

    bool checaPeriodo();
    bool checaSubcentro();
    void cmdAlterarMes_Click();
    void cmdCopia_Click();
    // The month as "YYYYMM" (empty until the period is accepted).
    QString mes() const;
    // The copy dialog open now (null when none).
    frmMovSFCCopiaTurnos* copia() const { return copia_; }

    QLineEdit* txtPeriodoIni;
    QLineEdit* txtSubCentroFiltro;
    QPushButton* cmdCopia;

private:
    bool revalida();
    void botoes(bool ligados);
    void limpaTudo();
    void copiaPara(const QString& mes, const QString& origem, const QString& inicial, const QString& final);

    bool revalidando_ = false;
    bool limpando_ = false;
    QPointer<frmMovSFCCopiaTurnos> copia_;
};

} // namespace qor
