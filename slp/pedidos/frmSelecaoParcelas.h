#pragma once
// The instalment selection screen of the sales-planning program: the filter, the upper grid
// of candidate instalments and the lower grid of the user's selection (the same 18 columns,
// three fixed; each row keeps its instalment's key), select by double-click above, deselect by
// double-click below, select every candidate, cancel the selection, and the printed selection.
// The MSV update (frmMovSLPPMsv) derives from it with its work table and its action button;
// the status change (frmMovSLPPASt) with its own.
//
// The selection lives while the screen is open: emptied on opening, on "C&ancela Seleção",
// on "&Limpar" and on closing. Each write is its own transaction; "Seleciona &Todos" inserts
// the candidates of the last load in one statement.

#include "common/quadro/FormConsulta.h"
#include "slp/pedidos/SelecaoParcelas.h"

class QAbstractButton;
class QPushButton;

namespace qor {

using namespace Qt::Literals::StringLiterals;

// Filter boxes the sales-planning screens share.
namespace slp_filtros {
QString N(const char* t);
// A pair of text boxes whose order is checked with the filters: the initial value (with the
// key's prefix, the boxes `antesIni`/`antesFim`) may not sort after the final one.
QVector<FiltroConsulta> Par(FiltroConsulta ini, FiltroConsulta fim, const char* mensagem, bool focoNoFinal,
                            const QString& antesIni = {}, const QString& antesFim = {});
// A text box with its label, width, hint, opening text and F2.
FiltroConsulta Caixa(const QString& nome, const char* rotulo, int largura, const char* dica, const char* inicial,
                     FonteConsulta f2);
// F2 of a partner's type or code: the business-partner search.
FonteConsulta Parceiros();
// The boxes' texts normalised and written back.
void Normaliza(FormConsulta& f, std::initializer_list<QString> nomes, const std::function<QString(const QString&)>& n);
} // namespace slp_filtros

class frmSelecaoParcelas : public FormConsulta {
    Q_OBJECT
public:
    // acoes: the buttons of the derived screen, before "&Imprime Seleção".
    frmSelecaoParcelas(Contexto& c, const QString& nome, const QString& titulo, slp::TabelaSelecao tabela,
                       QVector<AcaoConsulta> acoes = {}, QWidget* pai = nullptr);

    Grade* grdconsultaT() const { return grdConsultaT(); }
    QAbstractButton* chkAberta() const { return marca(u"chkTipoRec0"_s); }
    QAbstractButton* chkLiberada() const { return marca(u"chkTipoRec1"_s); }
    QAbstractButton* chkSuspensa() const { return marca(u"chkTipoRec2"_s); }
    QPushButton* cmdSelecionaTodos() const { return acao(kSelecionaTodos); }
    QPushButton* cmdCancelaSelecao() const { return acao(kCancelaSelecao); }
    QPushButton* cmdImprimeSelecao() const { return acao(kImprimeSelecao); }

    // Normalises the filter boxes and checks them (the first failure shows its box).
    bool validaParametros() { return validaFiltros(); }
    // The filter as the boxes hold it (after validaParametros).
    slp::FiltroParcelas filtro() const;
    const slp::TabelaSelecao& tabela() const { return tabela_; }

    void grdconsulta_DuploClique(int linha) { grdconsulta_DblClick(linha); }
    void grdconsultaT_DuploClique(int linha) { grdConsultaT_DblClick(linha); }
    void cmdSelecionaTodos_Click() { executaAcao(kSelecionaTodos); }
    void cmdCancelaSelecao_Click() { executaAcao(kCancelaSelecao); }
    void cmdImprimeSelecao_Click() { executaAcao(kImprimeSelecao); }
    // Header click on a grid (0 upper, 1 lower).
    void ordena(int grade, int coluna) { grade == 0 ? grdconsulta_Click(coluna) : grdConsultaT_Click(coluna); }
    // The cell of a grid row by column name.
    QString celulaDe(const Grade& g, int linha, const QString& nome) const;

protected:
    void limpaFiltros() override;
    // The printed selection's menu caption (its report code), title line and filter lines.
    virtual QString captionRelatorio() const;
    virtual QString tituloRelatorio() const;
    virtual QStringList filtroRelatorio() const;

private:
    // The names of the selection's own buttons.
    static inline const QString kSelecionaTodos = u"cmdSelecionaTodos"_s;
    static inline const QString kCancelaSelecao = u"cmdCancelaSeleção"_s;
    static inline const QString kImprimeSelecao = u"cmdImprimeSeleção"_s;

    // The steps of the constructor.
    void declaraCandidatas(DefinicaoConsulta& d);
    void declaraAcoes(DefinicaoConsulta& d, QVector<AcaoConsulta> acoes);
    void declaraRelatorio(DefinicaoConsulta& d);
    void preparaSelecao(const QString& titulo);

    slp::TabelaSelecao tabela_;
    slp::FiltroParcelas ultimoFiltro_; // of the last load: what "Seleciona &Todos" selects
};

} // namespace qor
