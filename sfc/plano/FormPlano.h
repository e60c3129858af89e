#pragma once
// The screen frame of the production-plan queries: on top of the query frame it holds the
// filter area they share and its behaviour:
//   "Período" with "Início" / "Necessidade" (the date label and the date hints follow the
//   choice; until "Início" is chosen the dates act on the need date), the date range (either
//   end open, F2 calendar), the subcentre range (F2 "Selecione um Subcentro": subcentres
//   with a production sequence), "Status da OP" with "Abertas", "Em Processo", "Encerradas" (the
//   declared group GrupoStatusPlano, down the filter rows on the right).
// The checks of "&Consultar" (dates, subcentre order, at least one status), the re-query
// when the date option or a status box changes while a result is shown, and "&Limpar".
// A plan query derives from it, declares its columns and fills its grids from filtroPlano().

#include "common/quadro/FormConsulta.h"
#include "sfc/plano/FiltroPlano.h"

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace qor::sfc {

using namespace Qt::Literals::StringLiterals;

struct OpcoesPlano {
    // The explosion windows open with "Início" chosen and the focus in the start date.
    bool inicioAoAbrir = false;
    // The date label with "Início" chosen.
    QString rotuloInicio = u"Início da OP"_s;
    // Fixed hints of the date boxes (empty: the hints follow the date option).
    QString dicaDataInicial, dicaDataFinal;
    // Both dates required ("Data inválida, formato incorreto." for a blank one).
    bool datasObrigatorias = false;
    // Both dates in one year ("Ano da data final deve ser igual ao ano da data inicial").
    bool mesmoAno = false;
    // No "Período" choice: the range is the operations' start (the plans by operation); the
    // date label is `rotuloInicio` and the hints the fixed ones.
    bool semPeriodo = false;
    // "Quebra de pagina por Subcentro" beside "&Gera Arq." (chkRelatorio): offered once rows are
    // listed (also those kept at the grid's cap), not while the report prints.
    bool quebraPorSubcentro = false;
};

class FormPlano : public FormConsulta {
    Q_OBJECT
public:
    QRadioButton* optData(int i) const { return optData_[i]; }
    QCheckBox* chkTipoRec(int i) const { return chkTipoRec_[i]; }
    QLabel* lblData() const { return lblData_; }
    QLineEdit* txtDataInicial() const { return txtDataInicial_; }
    QLineEdit* txtDataFinal() const { return txtDataFinal_; }
    QLineEdit* txtSubCentroInicial() const { return txtSubCentroInicial_; }
    QLineEdit* txtSubCentroFinal() const { return txtSubCentroFinal_; }
    QCheckBox* chkRelatorio() const { return chkRelatorio_; }

    OpcaoData opcaoData() const;
    StatusOP status() const;
    // The filters as they stand (dates as "YYYYMMDD", subcentres padded).
    FiltroPlano filtroPlano() const;
    // The filters of the query shown (what the report heading names).
    const FiltroPlano& filtroConsultado() const { return consultado_; }

    // The option buttons as a click runs them.
    void OptData_Click(int i);

protected:
    FormPlano(Contexto& c, const QString& nome, const QString& titulo, QWidget* pai = nullptr);
    // Adds the shared filters in front of the screen's own, declares the screen and lays out
    // the option and status groups.
    void declaraPlano(DefinicaoConsulta d, OpcoesPlano o = {});

    void executaConsulta() override;
    bool validaFiltros() override;
    void limpaFiltros() override;
    // The landscape report of a plan with the page-per-subcentre box: `corpo` gets whether it
    // is ticked.
    void imprimePlano(std::function<void(Relatorio&)> cabecalho, const std::function<void(Relatorio&, bool quebra)>& corpo);
    // Whether a result is on the screen (the option and status boxes then query again).
    virtual bool resultadoNaTela() const { return listou(); }
    // Keeps the filters the query runs with (call at the start of executaConsulta).
    void guardaFiltro() { consultado_ = filtroPlano(); }
    // The last control of the filter area in tab order (a screen may add its own after it).
    QList<QWidget*> ordemPlano() const;

    bool validando() const { return validando_; }

private:
    Conferencia confereDataInicial();
    Conferencia confereDataFinal();
    void atualizaRotuloData();
    // The steps of declaraPlano.
    void criaOpcoesData(QGroupBox* periodo);
    QVector<FiltroConsulta> filtrosComuns();
    void guardaControles();
    void declaraOpcoesData();
    void poeAoLadoDoPeriodo(QGroupBox* periodo);
    void poeStatusADireita();
    void ordenaTabulacao();
    void criaQuebraPorSubcentro();
    void focaAoDeclarar();

    std::array<QRadioButton*, 2> optData_{};
    std::array<QCheckBox*, 3> chkTipoRec_{};
    QLabel* lblData_ = nullptr;
    QLineEdit* txtDataInicial_ = nullptr;
    QLineEdit* txtDataFinal_ = nullptr;
    QLineEdit* txtSubCentroInicial_ = nullptr;
    QLineEdit* txtSubCentroFinal_ = nullptr;
    QCheckBox* chkRelatorio_ = nullptr;
    OpcoesPlano opcoes_;
    bool validando_ = false;
    FiltroPlano consultado_;
};

// The status boxes of the plan queries declared as a group of the query frame ("Status da OP":
// chkTipoRec0 "Abertas" and chkTipoRec1 "Em Processo" ticked, chkTipoRec2 "Encerradas"; at least
// one; a click runs a shown result again), and the statuses ticked in it.
GrupoConsulta GrupoStatusPlano();
StatusOP StatusDoGrupo(const FormConsulta& f);

// After a plan query filled both grids: the totals grid under the result grid's columns (the
// label and number columns `comuns` as wide as the wider of the two), the description column
// taking up the grid's free width (less 400 twips; never narrowed, so its text stays whole and a
// wide grid scrolls sideways), the heading rows
// fixed (the totals grid's one), three fixed columns, the first row current, the focus on the
// result grid.
void TerminaGradesPlano(FormConsulta& f, int colunas, int descricao, const QVector<int>& comuns, int linhasFixas = 1);
// The widths of that: the totals grid under the result grid's columns, the description column
// taking up the free width (never narrowed). For a declared totals grid (TotaisConsulta::larguras).
void LargurasPlano(Grade& g, Grade& t, int descricao, const QVector<int>& comuns);

// The grids of a plan declared in `d`: the totals grid's rows `totais` (made once the last row
// came), under the result grid's columns (LargurasPlano: the description and the columns named
// `comuns`), the grids' hints, three fixed columns, no sort by the heading, "&Gera Arq." from
// two rows.
void GradesPlano(DefinicaoConsulta& d, const QVector<LinhaCalculada>& totais, const QStringList& comuns);

// A grid row of a plan made of its cells in the columns `colunas` (names), the cells of some
// columns aligned apart (rows of several kinds in one column), for a declared listing.
LinhaCalculada CalculadaDasCelulas(const QStringList& colunas, const QStringList& celulas,
                                   const QHash<QString, int>& alinhamentos = {});
// The same row whose record keeps what its report prints: the cells (texts by column name) and
// the row's kind as `Tipo` (a report reads the kind, never guesses it from the texts).
LinhaCalculada CalculadaComTipo(const QStringList& colunas, const QStringList& celulas, int tipo,
                                const QHash<QString, int>& alinhamentos = {});
// The columns of a plan's result grid, or of its totals grid (`totais`: headed over the order
// count, quantity, time and operators only), in the fields `nomes` under the titles `cabecalho`:
// quantity and time numbers of 2 decimals, "MOD" a whole number, the dates dates, the other
// texts aligned as `alinhamentos` says.
QVector<ColunaConsulta> ColunasPlano(const QStringList& nomes, const QStringList& cabecalho, const QVector<int>& alinhamentos,
                                     bool totais);

// A plan read in parts (LeituraPlanoSubcentro, LeituraPlanoOperacao, LeituraPlanoOrdem) handed to
// the frame's stepped fill: `cria` makes the reading with the output its rows go to, `linha`
// makes each a grid row, `fim` gets the reading once its last row came (the totals). Each part
// asked reads records until about `maximo` rows came.
template <typename Leitura, typename Linha>
ParteLinhas PlanoEmPassos(const std::function<std::unique_ptr<Leitura>(std::function<void(const Linha&)>)>& cria,
                          std::function<LinhaCalculada(const Linha&)> linha, std::function<void(const Leitura&)> fim)
{
    struct Estado {
        QVector<LinhaCalculada>* destino = nullptr;
        std::unique_ptr<Leitura> leitura;
    };
    auto e = std::make_shared<Estado>();
    e->leitura = cria([x = e.get(), linha = std::move(linha)](const Linha& l) { x->destino->append(linha(l)); });
    return [e, fim = std::move(fim)](int maximo, QVector<LinhaCalculada>& linhas) {
        e->destino = &linhas;
        const qsizetype antes = linhas.size();
        const bool acabou = e->leitura->leitura().le([&] { return linhas.size() - antes >= maximo; });
        e->destino = nullptr;
        if (acabou)
            fim(*e->leitura);
        return !acabou;
    };
}

} // namespace qor::sfc
