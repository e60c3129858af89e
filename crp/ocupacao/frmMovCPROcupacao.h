#pragma once
// "Analise de Ocupação" of the MRP program (menu 2.1): per subcentre the hours of the open
// MRP events that start in a period of at most ten weeks against the free capacity, week by
// week (OcupacaoMrp.h); "Carga &Demanda" reloads the routing demand of the events
// (DemandaMrp.h); a double-click opens the selection pop-up frmGridSele on the subcentre
// (Esc goes back, as "&Voltar").
//
// Not part of this form yet: the capacity recalculation, the report, the headcount grid and the
// pop-up's drill-downs (their buttons stay disabled, the grid empty).

#include "common/quadro/FormConsulta.h"
#include "mps/ocupacao/Ocupacao.h"
#include "mps/ocupacao/frmGridSele.h"

#include <QPointer>

class QLineEdit;
class QPushButton;

namespace qor {

inline const QString kMsgOperacaoCanceladaMrp = QStringLiteral("Operação cancelada por usuário");

// "Confirma a carga de demanda para o período informado (até DD/MM/YYYY ) ? "
QString PerguntaCargaDemandaMrp(const QString& ddmmaaaaFinal);

class frmMovCPROcupacao : public FormConsulta {
    Q_OBJECT
public:
    explicit frmMovCPROcupacao(Contexto& c, QWidget* pai = nullptr);
    ~frmMovCPROcupacao() override;

    QLineEdit* txtEntregaInicial() const { return txtEntregaInicial_; }
    QLineEdit* txtEntregaFinal() const { return txtEntregaFinal_; }
    QLineEdit* txtCentroTrabalhoInicial() const { return txtCentroTrabalhoInicial_; }
    QLineEdit* txtCentroTrabalhoFinal() const { return txtCentroTrabalhoFinal_; }
    QPushButton* cmdRecDemanda() const { return cmdRecDemanda_; }
    QPushButton* cmdRecCapacidade() const { return cmdRecCapacidade_; }

    // Date fields as eight digits "DDMMYYYY" (empty when nothing is typed).
    QString dataInicial() const;
    QString dataFinal() const;

    // The drill-down keys of the chosen row, and the return marker of the detail forms.
    QString PChaveRel, SChaveRel, CChaveRel, TChaveFim;

    void cmdRecDemanda_Click();
    void grdconsulta_DblClick(int linha);
    // A detail form returning: "Voltar" into TChaveFim, the form enabled, the focus on
    // "&Limpar" (which then runs the query again).
    void retornoDetalhe();
    frmGridSele* popup() const { return popup_; }

    bool ValidaParametros();

protected:
    bool validaFiltros() override { return ValidaParametros(); }
    void executaConsulta() override;
    void limpaFiltros() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool validaDataInicial();
    bool validaDataFinal();
    bool validaCentroFinal();
    void expandeAno(QLineEdit* campo);

    QLineEdit* txtEntregaInicial_;
    QLineEdit* txtEntregaFinal_;
    QLineEdit* txtCentroTrabalhoInicial_;
    QLineEdit* txtCentroTrabalhoFinal_;
    QPushButton* cmdRecDemanda_;
    QPushButton* cmdRecCapacidade_;
    QPointer<frmGridSele> popup_;
};

} // namespace qor
