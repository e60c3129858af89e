#pragma once
// The occupation analysis as a screen, shared by QorMps ("Analise de Ocupação", menu 1.1,
// frmMovMPSOcupacao) and QorCrp (menu 2.1, frmMovCPROcupacao): the period of at most ten
// weeks and the work-centre range (declared filters), the week-by-week grid of the
// subcentres, "Carga &Demanda" and "Recalcular C&apacidade" beside the standard buttons, the
// totals grid "MOD por Turno/Semana", and the drill-down of a subcentre row through the
// selection pop-up frmGridSele with its return ("Voltar" into TChaveFim, the query run again
// when "&Limpar" gets the focus). Each program gives its demand: the query, the reload and
// its question.

#include "common/quadro/FormConsulta.h"
#include "mps/ocupacao/CargaDemanda.h"
#include "mps/ocupacao/Ocupacao.h"
#include "common/ocupacao/frmGridSele.h"

#include <QPointer>

class QLineEdit;
class QPushButton;

namespace qor {

inline const QString kMsgOperacaoCancelada = QStringLiteral("Operação cancelada por usuário");

// The words of a program's period boxes ("Entrega", "Necessidade").
struct TextosOcupacao {
    QString rotuloInicial, rotuloFinal;
    QString dicaInicial, dicaFinal;
};

class FormOcupacao;

// Opens a detail form of a subcentre (padded to 15) chosen in the analysis; the analysis takes
// it back when it closes (and queries again).
using AbreDetalheOcupacao = std::function<FormBase*(FormOcupacao& analise, const QString& subcentro)>;

// The drill-downs of the selection pop-up; one not given stays disabled there.
struct DetalhesOcupacao {
    AbreDetalheOcupacao turnos, itens;
};

class FormOcupacao : public FormConsulta {
    Q_OBJECT
public:
    ~FormOcupacao() override;

    QLineEdit* txtEntregaInicial() const { return txtEntregaInicial_; }
    QLineEdit* txtEntregaFinal() const { return txtEntregaFinal_; }
    QLineEdit* txtCentroTrabalhoInicial() const { return txtCentroTrabalhoInicial_; }
    QLineEdit* txtCentroTrabalhoFinal() const { return txtCentroTrabalhoFinal_; }
    QPushButton* cmdRecDemanda() const { return cmdRecDemanda_; }
    QPushButton* cmdRecCapacidade() const { return cmdRecCapacidade_; }

    // Date fields as eight digits "DDMMYYYY" (empty when nothing is typed).
    QString dataInicial() const;
    QString dataFinal() const;

    // The subcentre row the last drill-down chose: its values "Subcentro" (as listed),
    // "MOD", "Capacidade", "Demanda" and "Diferenca" (hours), which the detail forms read.
    const Registro& linhaEscolhida() const { return escolhida_; }
    // The return marker of the detail forms.
    QString TChaveFim;

    // "Carga &Demanda": the question, the reload of the program's demand, the query again.
    void cmdRecDemanda_Click();
    void grdconsulta_DblClick(int linha);
    // A detail form returning: "Voltar" into TChaveFim, the form enabled, the focus on
    // "&Limpar" (which then runs the query again).
    void retornoDetalhe();
    frmGridSele* popup() const { return popup_; }

    // The checks of a command: the period, the work centres cleaned and padded, their order.
    bool ValidaFiltros() { return validaCampos(); }

protected:
    // recalculaCapacidade false: "Recalcular C&apacidade" stays disabled (not a data button).
    FormOcupacao(Contexto& c, const QString& nome, const TextosOcupacao& textos, bool recalculaCapacidade,
                 QWidget* pai, DetalhesOcupacao detalhes = {});

    // The query: the planning factor, the week cut, the program's analysis into the grid.
    void executaConsulta() override;

    bool eventFilter(QObject* o, QEvent* e) override;

    // The filters of the screen (period and work centres, or the period alone).
    ocupacao::Filtros filtrosDaTela(bool comCentros = true) const;
    // Fills the result grid with an analysis.
    void mostraOcupacao(const ocupacao::ResultadoOcupacao& r);
    // The question, "Operação cancelada por usuário" on anything but Yes.
    bool confirma(const QString& pergunta);

    // The program's analysis of the period.
    virtual ocupacao::ResultadoOcupacao consulta(const ocupacao::Filtros& f, const QVector<ocupacao::Semana>& semanas,
                                                 double fator) = 0;
    // After the result grid is filled (the headcount grid of QorMps).
    virtual void depoisDaConsulta(const ocupacao::ResultadoOcupacao&) {}
    // The program's demand reload and its question.
    virtual QString perguntaCargaDemanda() const = 0;
    virtual ocupacao::ResultadoCarga carregaDemanda() = 0;
    // The selection pop-up before it is shown.
    virtual void preparaPopup(frmGridSele&) {}

    // The week cut and filters of the last query (read by the report).
    QVector<ocupacao::Semana> semanas_;
    ocupacao::Filtros filtros_;

private:
    Conferencia confereDataInicial();
    Conferencia confereDataFinal();

    QLineEdit* txtEntregaInicial_;
    QLineEdit* txtEntregaFinal_;
    QLineEdit* txtCentroTrabalhoInicial_;
    QLineEdit* txtCentroTrabalhoFinal_;
    QPushButton* cmdRecDemanda_;
    QPushButton* cmdRecCapacidade_;
    DetalhesOcupacao detalhes_;
    QPointer<frmGridSele> popup_;
    Registro escolhida_;
};

} // namespace qor
