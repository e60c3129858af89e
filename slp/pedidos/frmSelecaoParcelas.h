#pragma once
// The instalment selection screen of the sales-planning program: the filter, the upper grid
// of candidate instalments and the lower grid of the user's selection (the same 18 columns,
// three fixed; each row keeps its instalment's key), select by double-click above, deselect by
// double-click below, select every candidate, cancel the selection, and the printed selection.
// The MSV update (frmMovSLPPMsv) derives from it with its work table and its action button;
// the status change can derive with its own.
//
// The selection lives while the screen is open: emptied on opening, on "C&ancela Seleção",
// on "&Limpar" and on closing. Each write is its own transaction; "Seleciona &Todos" inserts
// the candidates of the last load in one statement.

#include "common/quadro/FormConsulta.h"
#include "common/quadro/GradeDeclarada.h"
#include "slp/pedidos/SelecaoParcelas.h"

class QAbstractButton;
class QPushButton;

namespace qor {

class frmSelecaoParcelas : public FormConsulta {
    Q_OBJECT
public:
    frmSelecaoParcelas(Contexto& c, const QString& nome, const QString& titulo, slp::TabelaSelecao tabela,
                       QWidget* pai = nullptr);

    Grade* grdconsultaT() const { return grdConsultaT(); }
    QAbstractButton* chkAberta() const { return marca(QStringLiteral("chkTipoRec0")); }
    QAbstractButton* chkLiberada() const { return marca(QStringLiteral("chkTipoRec1")); }
    QPushButton* cmdSelecionaTodos() const { return cmdSelecionaTodos_; }
    QPushButton* cmdCancelaSelecao() const { return cmdCancelaSelecao_; }
    QPushButton* cmdImprimeSelecao() const { return cmdImprimeSelecao_; }

    // Normalises the filter boxes and checks them (the first failure shows its box).
    bool validaParametros() { return validaFiltros(); }
    // The filter as the boxes hold it (after validaParametros).
    slp::FiltroParcelas filtro() const;
    const slp::TabelaSelecao& tabela() const { return tabela_; }

    void grdconsulta_DuploClique(int linha);
    void grdconsultaT_DuploClique(int linha);
    void cmdSelecionaTodos_Click();
    void cmdCancelaSelecao_Click();
    void cmdImprimeSelecao_Click();
    // Header click on a grid (0 upper, 1 lower).
    void ordena(int grade, int coluna);
    // The cell of a grid row by column name.
    QString celulaDe(const Grade& g, int linha, const QString& nome) const;

protected:
    void executaConsulta() override;
    void limpaFiltros() override;
    // Both grids reloaded with the filter boxes as they stand (no new check); the buttons
    // enabled by content.
    void carregaGrades();
    // "&Consultar", "Seleciona &Todos", "&Imprime Seleção", "C&ancela Seleção" and the
    // screen's action buttons off.
    virtual void desabilitaBotoes();
    // The action buttons of a derived screen, enabled while the selection holds rows.
    virtual void habilitaAcoes(bool sim) { (void)sim; }
    // The report's title line (the status boxes).
    virtual QString tituloRelatorio() const;
    // A write of the selection through the frame's write path; false when the program ends.
    bool grava(const std::function<void(Contexto&)>& f);

private:
    struct Ordem {
        OrdemGrade aplicada;  // the last header sort, applied again after a load
        bool alterna = false; // the grid's switch
    };
    using EscritaParcela = int (*)(Contexto&, const slp::TabelaSelecao&, const QString& pedido, const QString& linha,
                                   const QString& parcela);
    // A double-click on a row of a grid: the instalment selected or deselected (`escreve`) and
    // both grids loaded again; a row without an instalment shows `semParcela` when given.
    void moveParcela(Grade& g, int linha, EscritaParcela escreve, const QString& semParcela);
    void carrega(int grade);
    void alinhaLarguras();
    void habilitaBotoes();

    slp::TabelaSelecao tabela_;
    slp::FiltroParcelas ultimoFiltro_;
    bool temFiltro_ = false;
    Ordem ordem_[2];
    bool listou_[2] = {false, false};
    QPushButton* cmdSelecionaTodos_ = nullptr;
    QPushButton* cmdCancelaSelecao_ = nullptr;
    QPushButton* cmdImprimeSelecao_ = nullptr;
};

} // namespace qor
