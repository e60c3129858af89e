#pragma once
// The occupation analysis as a screen, shared by QorMps ("Analise de Ocupação", menu 1.1,
// frmMovMPSOcupacao) and QorCrp (menu 2.1, frmMovCPROcupacao): the period of at most ten
// weeks and the work-centre range (declared filters), the week-by-week grid of the
// subcentres, "Carga &Demanda" and "Recalcular C&apacidade" beside the standard buttons, the
// totals grid "MOD por Turno/Semana" (headcount per shift and week, filled after every query),
// the landscape report "ANALISE DE OCUPAÇÃO" of both grids, and the drill-down of a subcentre
// row through the selection pop-up frmGridSele with its return ("Voltar" into TChaveFim, the
// query run again when "&Limpar" gets the focus). Each program gives its demand: the query,
// the test of the headcount, the reload and its question; and the words of its period.

#include "common/quadro/FormConsulta.h"
#include "common/capacidade/CargaDemanda.h"
#include "common/capacidade/Ocupacao.h"
#include "common/ocupacao/frmGridSele.h"

#include <QPointer>

class QLineEdit;
class QPushButton;

namespace qor {

using namespace Qt::Literals::StringLiterals;

inline const QString kMsgOperacaoCancelada = u"Operação cancelada por usuário"_s;

inline const QString kPerguntaRecalculoCapacidade =
    u"Confirma o recalculo de capacidade para os parâmetros informados ? \n\r "_s;

// The words of a program's period boxes ("Entrega", "Necessidade") and of its report.
struct TextosOcupacao {
    QString rotuloInicial, rotuloFinal;
    QString dicaInicial, dicaFinal;
    QString captionMenu;     // the menu entry whose report code heads the report
    QString palavraPeriodo;  // the period line: "<palavra> DE: dd/mm/aaaa ATÉ dd/mm/aaaa"
    int colunaCentros = 43;  // where the work-centre range follows it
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
    // "Recalcular C&apacidade": the question, the capacity rows of the range's machines over the
    // period rewritten (one transaction), the query again.
    void cmdRecCapacidade_Click();
    void grdconsulta_DblClick(int linha);
    // A detail form returning: "Voltar" into TChaveFim, the form enabled, the focus on
    // "&Limpar" (which then runs the query again).
    void retornoDetalhe();
    frmGridSele* popup() const { return popup_; }

    // The checks of a command: the period, the work centres cleaned and padded, their order.
    bool ValidaFiltros() { return validaCampos(); }

    // The week cut, the analysis and the headcount of the last query (the report prints them).
    const QVector<ocupacao::Semana>& semanas() const { return semanas_; }
    const ocupacao::ResultadoOcupacao& ocupacao() const { return ocupacao_; }
    const ocupacao::ResultadoMOD& mod() const { return mod_; }

protected:
    FormOcupacao(Contexto& c, const QString& nome, const TextosOcupacao& textos,
                 QWidget* pai, DetalhesOcupacao detalhes = {});

    // The query: the planning factor, the week cut, the program's analysis into the grid, then
    // the headcount grid.
    void executaConsulta() override;
    void imprime() override;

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
    // The program's demand test of the headcount (SqlOcupacao.h; empty: the MSV deliveries').
    virtual ocupacao::SqlComDemanda comDemanda(const ocupacao::Filtros&) const { return {}; }
    // The program's demand reload and its question.
    virtual QString perguntaCargaDemanda() const = 0;
    virtual ocupacao::ResultadoCarga carregaDemanda() = 0;
    // The selection pop-up before it is shown.
    virtual void preparaPopup(frmGridSele&) {}

    // The week cut and filters of the last query (read by the report).
    QVector<ocupacao::Semana> semanas_;
    ocupacao::Filtros filtros_;

private:
    // The headcount grid (grdConsultaT) of the analysis just shown: per shift and week.
    void CarregaMODTurnos();
    Conferencia confereDataInicial();
    Conferencia confereDataFinal();

    QLineEdit* txtEntregaInicial_;
    QLineEdit* txtEntregaFinal_;
    QLineEdit* txtCentroTrabalhoInicial_;
    QLineEdit* txtCentroTrabalhoFinal_;
    QPushButton* cmdRecDemanda_;
    QPushButton* cmdRecCapacidade_;
    TextosOcupacao textos_;
    DetalhesOcupacao detalhes_;
    QPointer<frmGridSele> popup_;
    ocupacao::ResultadoOcupacao ocupacao_;
    ocupacao::ResultadoMOD mod_;
    Registro escolhida_;
};

} // namespace qor
