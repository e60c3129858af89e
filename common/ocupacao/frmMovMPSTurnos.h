#pragma once
// "Turnos no Subcentro de Trabalho  no período ": which of the nine shifts the machines of one
// subcentre work on each day of a period (up to 31 day rows in two blocks), the hours and
// headcount of each day, the week totals and the capacity against the demand; the planner ticks
// or unticks shifts (the day and the totals follow at once), "Desmarca &Turnos" unticks every
// day, "&Alterar" saves the matrix (shift rows and capacity rows in one transaction, then the
// matrix again), "&Imprimir" prints the window as shown, "&Limpar" reads it again.
//
// The occupation analysis of QorMps opens it from its selection pop-up; the monthly shift form of
// QorSfc is the same form driven by its own DiferencasTurnos (its name and caption, the shift
// windows of the month, the machine order, no demand labels, its period).

#include "common/quadro/FormEntrada.h"
#include "common/capacidade/MatrizTurnos.h"

#include <array>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qor {

class FormOcupacao;

using namespace Qt::Literals::StringLiterals;

// What the form reads from its opener at every load.
struct PeriodoTurnos {
    QString dataIni, dataFim; // "YYYYMMDD"
    double demanda = 0;       // demand hours ("Demanda"; "Diferença" = capacity - demand)
    double mod = 0;           // headcount ("MOD")
};

// How one program's shift form differs from the analysis' own.
struct DiferencasTurnos {
    QString nome = u"frmMovMPSTurnos"_s;
    QString titulo = u"Turnos no Subcentro de Trabalho  no período "_s;
    turnos::VersaoJanelas versao = turnos::VersaoJanelas::Ano;
    turnos::OrdemMaquinas ordem = turnos::OrdemMaquinas::Crescente;
    bool comDemanda = true; // "MOD", "Demanda" and "Diferença" shown
    // false: the matrix stays empty until the form's own filters name a subcentre (defineSubcentro).
    bool carregaAoAbrir = true;
    std::function<PeriodoTurnos()> periodo;
    // Read-only (a query's drill-down): only "&Imprimir" and "&Voltar", no "MOD", the boxes
    // take no clicks and nothing is saved.
    bool somenteLeitura = false;
};

inline const QString kMsgCadastroIncompleto =
    u"Verifique o Cadastro de Centro de Trabalho/Subcentro, informação incompleta."_s;

class frmMovMPSTurnos : public FormEntrada {
    Q_OBJECT
public:
    static constexpr int kSemanas = 6; // 31 days touch at most six weeks

    // subcentro: the code (padded to 15 here).
    frmMovMPSTurnos(Contexto& c, const QString& subcentro, DiferencasTurnos d, QWidget* pai = nullptr);
    // The matrix of a subcentre chosen in an occupation analysis (QorMps's or QorCrp's, under
    // the name given), over the analysis' period and the chosen row's demand and headcount.
    static frmMovMPSTurnos* daAnalise(FormOcupacao& analise, const QString& subcentro, const QString& nome);

    // Header and matrix read again from the database (ticks not saved are lost).
    void CarregaMatriz();
    void cmdDesmarcaTurnos_Click();
    void cmdAlterar_Click();
    void cmdImprimir_Click();

    const turnos::MatrizTurnos& matriz() const { return matriz_; }
    const QString& subcentro() const { return subcentro_; }
    // Another subcentre for the next load (padded to 15 here).
    void defineSubcentro(const QString& subcentro);

    QLabel* txtSubCentro;
    QLabel* txtDescricaoSubCentro;
    QLabel* lblPlanejador;
    QLabel* lblMOD;
    QLabel* lblDemanda;
    QLabel* lblCapacidade;
    QLabel* lblDiferenca;
    std::array<QLabel*, 9> lblTurno{};
    std::array<QLineEdit*, turnos::kMaxDiasMatriz> txtSemana{};
    std::array<QLineEdit*, turnos::kMaxDiasMatriz> txtDia{};
    std::array<std::array<QCheckBox*, 9>, turnos::kMaxDiasMatriz> chkTurno{};
    std::array<QLabel*, turnos::kMaxDiasMatriz> lblTotal{};
    std::array<QLabel*, turnos::kMaxDiasMatriz> lblTotalMod{};
    std::array<QLabel*, kSemanas> lblSemana{};
    std::array<QLabel*, kSemanas> lblTotalSemana{};
    QPushButton* cmdDesmarcaTurnos;
    QPushButton* cmdImprimir;
    QPushButton* cmdAlterar;

private:
    QWidget* criaMatriz();
    // A box clicked: its day and the totals again.
    void turnoClicado(int dia, int turno, bool marcado);
    // The hours and headcount of a row, then the totals.
    void mostraDia(int dia);
    void totaliza();

    QGroupBox* quadroJanelas_ = nullptr;
    QList<QLabel*> cabecalhosMatriz_; // shown with the days they head
    DiferencasTurnos d_;
    QString subcentro_;
    PeriodoTurnos periodo_;
    turnos::MatrizTurnos matriz_;
};

} // namespace qor
