#pragma once
// "Analise de Ocupação" (menu 1.1 of QorMps): per subcentre the routing-demand hours of the
// open MSV deliveries of a period of at most 10 weeks against the free capacity, week by
// week, and the headcount per shift and week; recalculation of the capacity rows and of the
// routing demand of the period; the report of both grids; the drill-down into a subcentre
// through the selection pop-up frmGridSele.

#include "common/quadro/FormConsulta.h"
#include "mps/ocupacao/Ocupacao.h"
#include "mps/ocupacao/frmGridSele.h"

#include <QPointer>

class QLineEdit;
class QPushButton;

namespace qor {


inline const QString kMsgOperacaoCancelada = QStringLiteral("Operação cancelada por usuário");
inline const QString kPerguntaRecalculoCapacidade =
    QStringLiteral("Confirma o recalculo de capacidade para os parâmetros informados ? \n\r ");
inline const QString kPerguntaCargaDemanda =
    QStringLiteral("Confirma a carga de demanda para o período informado ? \n\r ");
inline const QString kCaptionMenuOcupacao = QStringLiteral("1.1-. Analise Ocupação");

class frmMovMPSOcupacao : public FormConsulta {
    Q_OBJECT
public:
    explicit frmMovMPSOcupacao(Contexto& c, QWidget* pai = nullptr);
    ~frmMovMPSOcupacao() override;

    QLineEdit* txtEntregaInicial() const { return txtEntregaInicial_; }
    QLineEdit* txtEntregaFinal() const { return txtEntregaFinal_; }
    QLineEdit* txtCentroTrabalhoInicial() const { return txtCentroTrabalhoInicial_; }
    QLineEdit* txtCentroTrabalhoFinal() const { return txtCentroTrabalhoFinal_; }
    QPushButton* cmdRecDemanda() const { return cmdRecDemanda_; }
    QPushButton* cmdRecCapacidade() const { return cmdRecCapacidade_; }

    // Date fields as eight digits "DDMMYYYY" (empty when nothing is typed).
    QString dataInicial() const;
    QString dataFinal() const;

    // The drill-down keys of the selected row and the return flag of the detail forms.
    QString PChaveRel, SChaveRel, TChaveRel, CChaveRel, QChaveRel, TChaveFim;

    // The week cut of the last query (read by the report).
    const QVector<ocupacao::Semana>& semanas() const { return semanas_; }

    // Handlers.
    void cmdRecCapacidade_Click();
    void cmdRecDemanda_Click();
    void grdconsulta_DblClick(int linha);
    // A detail form returning: "Voltar" into TChaveFim, the form enabled, the focus on
    // "&Limpar" (which then runs the query again).
    void retornoDetalhe();
    frmGridSele* popup() const { return popup_; }

    bool ValidaFiltros();

protected:
    bool validaFiltros() override { return ValidaFiltros(); }
    void executaConsulta() override;
    void imprime() override;
    void limpaFiltros() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool validaDataInicial();
    bool validaDataFinal();
    bool validaCentroFinal();
    void expandeAno(QLineEdit* campo);
    void teclaF2(QLineEdit* campo);
    void carregaMODTurnos(const ocupacao::ResultadoOcupacao& consulta);
    // The question, "Operação cancelada por usuário" on anything but Yes.
    bool confirma(const QString& pergunta);

    QLineEdit* txtEntregaInicial_;
    QLineEdit* txtEntregaFinal_;
    QLineEdit* txtCentroTrabalhoInicial_;
    QLineEdit* txtCentroTrabalhoFinal_;
    QPushButton* cmdRecDemanda_;
    QPushButton* cmdRecCapacidade_;
    QVector<ocupacao::Semana> semanas_;
    ocupacao::Filtros filtros_;
    QPointer<frmGridSele> popup_;
};

} // namespace qor
