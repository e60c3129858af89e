#pragma once
// FormConsulta: the frame of every query form. A query form is its filters, its query and its
// columns; the frame holds the rest:
//
// - Layout: the filters (label and field per row) at the top, the result grid `grdconsulta`
//   (and, for forms that want it, a second grid `grdConsultaT` under its own title), the
//   buttons "&Consultar", "&Imprimir", "&Gera Arq.", the form's own buttons, "&Limpar" and
//   "&Fim", and the hint line at the bottom.
// - "&Consultar": "&Limpar"/"&Fim" held off, the filters validated (validation mode of
//   FormBase), the data buttons held off and the hourglass shown while executaConsulta() runs;
//   then everything enabled again. Errors: the capacity error 7 shows "Informação selecionada
//   excede a capacidade da consulta, ..." and keeps what was loaded; 3021 is passed over; any
//   other error shows the standard error box and ends the program.
// - Grid fill: preparaGrade() hides the grid and writes its heading with zero-width columns;
//   adicionaLinha() appends a row and widens each column to its widest text; mostraGrade()
//   makes row 1 current, enables, shows and focuses the grid when it has data rows.
//   "Sem movimento" is a single row with that text (adicionaSemMovimento()).
// - "&Gera Arq.": refused with "Dados insuficientes para gerar arquivo" below the form's
//   minimum row count (3 by default: heading, a row and a totals row); otherwise the grid
//   export window opens on the form (GeraArqConsulta).
// - "&Limpar": data buttons off, grids emptied and hidden, limpaFiltros() of the form, focus
//   on the first filter. "&Fim" closes the form.
// - F2 on a grid copies its selection to the clipboard.

#include "common/quadro/FormBase.h"
#include "common/formas/frmTabExpGrid.h"

#include <QPointer>
#include <QStringList>
#include <QVector>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace plat {
class Erro;
}

namespace qor {

class Grade;

inline const QString kMsgSemMovimento = QStringLiteral("Sem movimento");

class FormConsulta : public FormBase {
    Q_OBJECT
public:
    FormConsulta(Contexto& c, const QString& nome, const QString& titulo, QWidget* pai = nullptr);
    ~FormConsulta() override;

    Grade* grdconsulta() const { return grdconsulta_; }
    Grade* grdConsultaT() const { return grdConsultaT_; }
    QPushButton* cmdConsultar() const { return cmdConsultar_; }
    QPushButton* cmdImprimir() const { return cmdImprimir_; }
    QPushButton* cmdGeraArq() const { return cmdGeraArq_; }
    QPushButton* cmdLimpar() const { return cmdLimpar_; }
    QPushButton* cmdFim() const { return cmdFim_; }

    // Handlers of the standard buttons (public so that other forms and tests can run them).
    void cmdConsultar_Click();
    void cmdImprimir_Click();
    void cmdGeraArq_Click();
    void cmdLimpar_Click();
    void cmdFim_Click() { fecha(); }

    // The export window opened by the last "&Gera Arq." (null when refused or closed).
    frmTabExpGrid* exportacao() const { return exportacao_; }

    // Whether a query has run since the form opened or was cleared.
    bool consultou() const { return consultou_; }

protected:
    // One filter row: label and field (declared as a FormBase field with its hint and check).
    void adicionaFiltro(const QString& rotulo, QWidget* campo, const QString& dica, Validacao valida = {});
    // A button of the form's own, placed before "&Limpar"; enabled with the data buttons when
    // dados is true.
    QPushButton* adicionaBotao(const QString& nome, const QString& legenda, const QString& dica, bool dados = true);
    // A second grid under the result grid.
    Grade* criaGradeTotais(const QString& titulo);
    void setMinimoLinhasExportacao(int n) { minimoExportacao_ = n; }

    // The checks before a query (and before the form's own actions); the default replays the
    // fields' Enter checks in validation mode.
    virtual bool validaFiltros() { return validaCampos(); }
    // The form's query: fills the grids. Runs with the hourglass and the data buttons off.
    virtual void executaConsulta() = 0;
    // The form's report; the default prints nothing.
    virtual void imprime() {}
    // Defaults of the filters ("&Limpar").
    virtual void limpaFiltros() {}

    void preparaGrade(Grade& g, const QStringList& cabecalho, const QVector<int>& alinhamentos);
    void adicionaLinha(Grade& g, const QStringList& celulas);
    void adicionaSemMovimento(Grade& g);
    void mostraGrade(Grade& g);

    // Data buttons (query, print, export and the form's own data buttons).
    void habilitaDados(bool sim);
    // Error handling of the handlers: 7 and 3021 as above; true when the form may go on.
    bool trataErro(const plat::Erro& e);

    QGridLayout* filtros() const { return filtros_; }
    QHBoxLayout* botoes() const { return botoes_; }

    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QPushButton* botao(const QString& nome, const QString& legenda, const QString& dica);

    QGridLayout* filtros_;
    QVBoxLayout* corpo_;
    QHBoxLayout* botoes_;
    Grade* grdconsulta_;
    Grade* grdConsultaT_ = nullptr;
    QLabel* tituloTotais_ = nullptr;
    QPushButton* cmdConsultar_;
    QPushButton* cmdImprimir_;
    QPushButton* cmdGeraArq_;
    QPushButton* cmdLimpar_;
    QPushButton* cmdFim_;
    QVector<QPushButton*> botoesDados_;
    QWidget* primeiroFiltro_ = nullptr;
    int minimoExportacao_ = 3;
    bool consultou_ = false;
    QPointer<frmTabExpGrid> exportacao_;
    QVector<QVector<int>> alinhamentos_; // per grid: 0 result, 1 totals
};

// Hourglass while alive.
class Ampulheta {
public:
    Ampulheta();
    ~Ampulheta();
    Ampulheta(const Ampulheta&) = delete;
    Ampulheta& operator=(const Ampulheta&) = delete;
};

} // namespace qor
