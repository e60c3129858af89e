#pragma once
// "Programação da Produção por Operação no Subcentro" (menu 3.1.1 of QorSfc): for one
// subcentre and one week or month of the production calendar, the open operations of the
// subcentre's orders loaded onto the capacity of its shift windows (Motor.h), the hours that
// do not fit carried into the next period (Saldo.h); the programme is written back to the
// operations (GravaProgramacao.h) or printed; the grid's rows and columns, the printed line and
// the legend over the grid are GradeProgramacao.h.
//
// The screen keeps the result with the period, subcentre and options it was computed for:
// the write-back and the print act on that, and a field edited since recalculates first.
// A changed option recalculates a shown programme at once.

#include "common/quadro/FormConsulta.h"
#include "sfc/programacao/Leitura.h"
#include "sfc/programacao/Motor.h"
#include "sfc/programacao/Periodo.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace qor {

using namespace Qt::Literals::StringLiterals;

inline const QString kCaptionMenuProgramacao =
    u"3.1.1-. Programação da Produção por Operação no Subcentro"_s;

class frmMovSFCSfo : public FormConsulta {
    Q_OBJECT
public:
    explicit frmMovSFCSfo(Contexto& c, QWidget* pai = nullptr);

    QRadioButton* optSemana() const { return optPeriodo0_; }
    QRadioButton* optMes() const { return optPeriodo1_; }
    QLabel* lblPeriodo() const { return lblPeriodo_; }
    QLineEdit* txtPeriodoIni() const { return txtPeriodoIni_; }
    QLineEdit* txtSubCentro() const { return txtSubCentro_; }
    QCheckBox* chkAntecipa() const { return chkAntecipa_; }
    QCheckBox* chkSemanaHoje() const { return chkSemanaHoje_; }
    QCheckBox* chkOrdena() const { return chkOrdena_; }
    QCheckBox* chkOPProducao() const { return chkOPProducao_; }
    QCheckBox* chkTempoOperacaoP() const { return chkTempoOperacaoP_; }
    QLabel* lblSaldoAnterior() const { return lblSaldoAnterior_; }
    QPushButton* cmdAjustaData() const { return cmdAjustaData_; }
    QPushButton* cmdAntecipa() const { return cmdAntecipa_; }

    // The last programme and what it was computed for.
    const sfc::ResultadoProgramacao& resultado() const { return resultado_; }
    const sfc::ParametrosProgramacao& parametros() const { return parametros_; }
    bool temResultado() const { return temResultado_; }

    // The checks before a calculation: period, subcentre and the subcentre's capacity rows.
    bool ValidaProgramacao();
    void cmdAjustaData_Click();

protected:
    void imprime() override;
    void limpaFiltros() override;

private:
    // The steps of the constructor.
    void declaraPeriodoESubcentro(DefinicaoConsulta& d);
    void declaraAlteracoes(DefinicaoConsulta& d);
    void declaraRelatorio(DefinicaoConsulta& d);
    void achaControles();
    void criaBotoes();
    void ligaOpcoes();
    // The change of the start of a double-clicked row's operation (null: none opens).
    FormBase* alteracaoDoInicio(const Registro& r);
    sfc::TipoPeriodo tipo() const;
    Conferencia conferePeriodo();
    Conferencia confereSubcentro();
    QVector<LinhaCalculada> calcula();
    void desabilitaBotoes();
    sfc::ParametrosProgramacao parametrosDosCampos() const;
    bool mesmosParametros() const;

    QRadioButton* optPeriodo0_;
    QRadioButton* optPeriodo1_;
    QLabel* lblPeriodo_;
    QLineEdit* txtPeriodoIni_;
    QLineEdit* txtSubCentro_;
    QCheckBox* chkAntecipa_;
    QCheckBox* chkSemanaHoje_;
    QCheckBox* chkOrdena_;
    QCheckBox* chkOPProducao_;
    QCheckBox* chkTempoOperacaoP_;
    QLabel* lblSaldoAnterior_;
    QPushButton* cmdAntecipa_;
    QPushButton* cmdAjustaData_;

    bool periodoInvalido_ = false;
    sfc::DiasPeriodo dias_;
    sfc::ParametrosProgramacao parametros_;
    sfc::ResultadoProgramacao resultado_;
    bool temResultado_ = false;
};

} // namespace qor
