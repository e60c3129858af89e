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
//
// A screen declares itself (DefinicaoConsulta.h) and calls declara() in its constructor: the
// frame then builds its filter boxes (F2/F3 sources, Enter checks, date boxes that expand a
// short year), runs its statement into the grid (headings, formats, hidden keys, colour
// rules, "Sem movimento" when nothing is listed, the print and export buttons enabled only
// when rows are listed), sorts on a header click, prints the report from the grid's rows and
// opens the drill-down on a double-click. The virtual hooks below stay for screens that need
// more (a pivot grid, their own buttons).

#include "common/quadro/Ampulheta.h"
#include "common/quadro/FormBase.h"
#include "common/formas/frmTabExpGrid.h"
#include "common/quadro/DefinicaoConsulta.h"
#include "common/quadro/GradeDeclarada.h"

#include <QPointer>
#include <functional>
#include <QStringList>
#include <QVector>
#include <QHash>
#include <QSet>
#include <memory>

class QAbstractButton;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QVBoxLayout;

namespace plat {

using namespace Qt::Literals::StringLiterals;
class Erro;
}

namespace qor {

class Grade;
class Relatorio;

inline const QString kMsgSemMovimento = u"Sem movimento"_s;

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

    // ---- Declared screens ----------------------------------------------------------------
    // The declaration (null for a screen that builds itself).
    const DefinicaoConsulta* definicao() const { return definicao_.get(); }
    // A declared filter box by its object name (null when there is none).
    QLineEdit* caixa(const QString& nome) const;
    // What a declared focus target names: a filter box, or another control of the form (one
    // of its buttons, an option); null when it names nothing on the form.
    QWidget* alvoDeFoco(const QString& nome) const;
    // The filter values as the statement gets them (dates as "YYYYMMDD").
    ValoresFiltro valores() const;
    // The grid column of a declared column name (or field); -1 when there is none.
    int colunaDe(const QString& nome) const;
    // The text of a declared column in a grid row.
    QString celula(int linha, const QString& nome) const;
    // A grid row's cells laid out at their report positions (RelatorioConsulta::campos); with
    // daSegundaGrade a row of the declared totals grid.
    QString linhaImpressa(int linha, const QVector<CampoRelatorio>& campos, bool daSegundaGrade = false) const;
    // Whether the last query listed rows (not just "Sem movimento").
    bool listou() const { return listou_; }
    // A list read in steps (DefinicaoConsulta::leituraParcial): whether rows of the last query
    // are still to join the grid, and the rest read now (hourglass on) and the query finished
    // as its last step finishes it.
    bool lendo() const { return leitura_ != nullptr; }
    void aguardaLeitura();
    // A check box or option button of a declared group, by its object name (null when none),
    // and whether it is ticked.
    QAbstractButton* marca(const QString& nome) const { return marcas_.value(nome); }
    bool marcado(const QString& nome) const;
    // The description frame of a declared filter, by its object name.
    QLabel* moldura(const QString& nome) const { return molduras_.value(nome); }
    // The record of a grid row (empty for rows without one: "Sem movimento", rows a screen
    // added), with the row's number in it.
    Registro registro(int linha) const;
    // The sum of a number value over the records of the listed rows.
    double soma(const QString& nome) const;
    // The button of a declared row action, and the action run as its click runs it.
    QPushButton* acao(const QString& nome) const;
    void executaAcao(const QString& nome);
    // A field check releases (or withdraws) an action enabled by it (AcaoConsulta::Quando::Liberada).
    void liberaAcao(const QString& nome, bool sim);
    // The answer to the question of the action running now (PerguntaAcao; Sim when none was
    // asked).
    plat::Resposta resposta() const { return resposta_; }
    // The list read again as the filters stand (no check, no "&Consultar" state), the
    // hourglass on; the focus stays where it was.
    void recarrega();
    // A note on a listed row: the text of a declared column, in a colour.
    void anota(int linha, const QString& coluna, const QString& texto, const QColor& cor);
    // The declared filters and groups checked as a whole ("&Consultar"), without the form's
    // other fields.
    bool validaDeclarados();
    // Only the declared boxes named (the boxes an action checks).
    bool validaCaixas(const QStringList& nomes);

    // Header click: sorts by the column (see ColunaConsulta::ordenaPor).
    void grdconsulta_Click(int coluna);
    // The same on the second grid (SegundaGrade), with its own switch, and its double-click.
    void grdConsultaT_Click(int coluna);
    void grdConsultaT_DblClick(int linha);
    // Whether the last query listed rows in the second grid.
    bool listouSegunda() const { return listouSegunda_; }
    // Double-click on a grid row (in a column, -1: none): the declared drill-down.
    void grdconsulta_DblClick(int linha, int coluna = -1);
    // The detail form open now (null when none).
    FormBase* detalhe() const { return detalhe_; }
    // Opens a detail form from this one: this form disabled until the detail closes, then
    // enabled with the focus on "&Consultar" (on "&Fim" when the list shows none) and, when
    // asked, the query run again.
    void abreDetalhe(FormBase* detalhe, bool consultaAoVoltar = true);
    // The detail closed (called through its fechou() signal).
    void retornoDoDetalhe();

Q_SIGNALS:
    // The last row of a list read in steps joined the grid and the query finished.
    void leituraTerminada();

protected:
    // Renders a declaration: filter boxes, grid hint and behaviour, tab order. Call once, in
    // the screen's constructor, before any widget of the screen's own.
    void declara(DefinicaoConsulta definicao);

    // One filter row: label and field (declared as a FormBase field with its hint and check).
    void adicionaFiltro(const QString& rotulo, QWidget* campo, const QString& dica, Validacao valida = {});
    // A button of the form's own, placed before "&Limpar"; enabled with the data buttons when
    // dados is true.
    QPushButton* adicionaBotao(const QString& nome, const QString& legenda, const QString& dica, bool dados = true);
    // A second grid under the result grid.
    Grade* criaGradeTotais(const QString& titulo);
    // A button that stays on the screen, disabled, until the work behind it exists (no query
    // enables it).
    void desligaBotao(QPushButton* b);
    void setMinimoLinhasExportacao(int n) { minimoExportacao_ = n; }
    // A screen that fills its grids itself (executaConsulta) says whether rows were listed:
    // print, export and the form's data buttons follow it.
    void marcaListou(bool sim) { listou_ = sim; }

    // The checks before a query (and before the form's own actions); the default replays the
    // fields' Enter checks in validation mode.
    // A declared screen's own check (DefinicaoConsulta::validaFiltros) comes first.
    virtual bool validaFiltros();
    // The form's query: fills the grids. Runs with the hourglass and the data buttons off.
    // The default runs the declared statement.
    virtual void executaConsulta();
    // The form's report; the default prints the declared report (nothing without one).
    virtual void imprime();
    // Defaults of the filters ("&Limpar"); the default writes the declared initial texts.
    virtual void limpaFiltros();
    // The header of the declared report on each page.
    virtual void imprimeCabecalho(Relatorio& r);
    // The rows of the declared report (the body imprime() runs), for a screen that prints it
    // through imprimeRelatorio itself.
    void imprimeLinhas(Relatorio& r);
    // Runs a report of this form: asks for the printer, prints `cabecalho` on each page and the body
    // through `corpo` with the hourglass on and the query's controls off, then ends the document and
    // gives the controls back ("&Fim" takes the focus). False when no printer was chosen.
    // The lines take `colunas` columns (0: 93 in portrait, 155 in landscape).
    bool imprimeRelatorio(int orientacao, std::function<void(Relatorio&)> cabecalho,
                          const std::function<void(Relatorio&)>& corpo, int colunas = 0);

    // Fills a grid (the result grid or a second one) with the declared columns from a
    // statement: headings, formats, widths, colour rules; without rows one row that reads
    // "Sem movimento" (semMovimento) or stays blank. True when rows were listed. Errors
    // (the capacity error 7 included) go to the caller with the rows loaded so far.
    bool carregaDeclarada(Grade& g, const QString& sql, bool semMovimento = true);

    void preparaGrade(Grade& g, const QStringList& cabecalho, const QVector<int>& alinhamentos);
    void adicionaLinha(Grade& g, const QStringList& celulas);
    void adicionaSemMovimento(Grade& g);
    void mostraGrade(Grade& g);

    // Data buttons (query, print, export and the form's own data buttons).
    void habilitaDados(bool sim);
    // A screen that fills its grid itself (executaConsulta) says whether it listed rows: print,
    // export and its own data buttons are enabled after the query only then.
    void defineListou(bool sim) { listou_ = sim; }
    // The grid's hint from now on (a screen whose grid changes with an option).
    void defineDicaGrade(const QString& dica) { dicaGrade_ = dica; }
    // The control that takes the focus after "&Limpar" (the first declared filter by default).
    void definePrimeiroFiltro(QWidget* w) { primeiroFiltro_ = w; }
    // Error handling of the handlers: 7 and 3021 as above; true when the form may go on.
    bool trataErro(const plat::Erro& e);

    QGridLayout* filtros() const { return filtros_; }
    // The option groups beside the filters, in columns of their own.
    QGridLayout* grupos() const { return grupos_; }
    // The grids' column (a screen may add its own widgets under the grid).
    QVBoxLayout* corpo() const { return corpo_; }
    QHBoxLayout* botoes() const { return botoes_; }

    bool eventFilter(QObject* o, QEvent* e) override;
    void aoAtivar() override;
    void closeEvent(QCloseEvent* e) override;

private:
    QPushButton* botao(const QString& nome, const QString& legenda, const QString& dica);
    void preencheDeclarada();
    // A statement being read into a grid with the declared columns.
    struct Leitura;
    // The grid emptied to the declared headings and the statement opened.
    std::unique_ptr<Leitura> abreLeitura(Grade& g, const QString& sql);
    std::unique_ptr<Leitura> abreLeitura(Grade& g, const QStringList& partes);
    // The same for the rows the screen computes (DefinicaoConsulta::linhas or linhasEmPassos).
    std::unique_ptr<Leitura> abreCalculada(Grade& g);
    // The next rows into the grid (see LeituraDeclarada::le, AdicaoCalculadas); the rows read
    // before an error count as listed.
    void lePasso(Leitura& l, int maximo, int ms = -1);
    // After the last row: whether rows were listed ("Sem movimento" otherwise).
    bool fechaLeitura(Grade& g, const Leitura& l, bool semMovimento);
    // Whether the declared statement is read in steps now.
    bool leEmPassos() const;
    // The rows of the first screenful.
    int linhasPrimeiraTela() const;
    // The next step of a list read in steps (every row left with ms < 0), finishing the query
    // after the last.
    void continuaLeitura(int ms);
    void terminaLeitura(const plat::Erro* erro);
    // A list read in steps stopped where it is (a new query, "&Limpar", the window closed).
    void cancelaLeitura();
    // The work of the declared query after the grid's rows: added rows, totals, the grid
    // finished; then the summary and the second grid.
    void completaDeclarada();
    void depoisDasLinhas();
    // Buttons and actions once a query ended.
    void terminaConsulta();
    // The totals grid of the declaration (filled by the screen or from its computed rows).
    void preencheTotais();
    void preencheSegunda();
    void terminaSegunda();
    // A double-click's action on a grid row (`r`: its record).
    void duploClique(const AcaoConsulta& a, Registro r, int linha);
    // The declared columns with the headings that follow the filters written in.
    QVector<ColunaConsulta> titulados(const QVector<ColunaConsulta>& colunas) const;
    // The row under the headings of a query that listed nothing ("Sem movimento" with comTexto).
    void semMovimento(Grade& g, const QVector<ColunaConsulta>& colunas, bool comTexto);
    // The grid handed over after a query (Toda), after the first rows of a list read in steps
    // (Primeiras: no totals yet), or after its last (Restante: the place, scroll and focus the
    // user has stay).
    enum class Parte { Toda, Primeiras, Restante };
    void terminaGrade(Parte parte = Parte::Toda);
    void ordemDeTabulacao();
    // The steps of declara().
    struct DisposicaoFiltros;
    void declaraFiltros();
    QLineEdit* criaCaixaFiltro(const FiltroConsulta& f);
    void poeSobGrade(const FiltroConsulta& f, QLineEdit* e, DisposicaoFiltros& p);
    void poeNaLinha(const FiltroConsulta& f, QLineEdit* e, DisposicaoFiltros& p);
    Validacao validacaoDoFiltro(const FiltroConsulta& f);
    void ligaTeclasDoFiltro(const FiltroConsulta& f, QLineEdit* e);
    void alinhaLinhasDeCaixas(const DisposicaoFiltros& p);
    void ligaGrade();
    void criaGradesDeclaradas();
    void criaLegenda();
    void criaTituloGrade();
    void mostraBotoesDeclarados();
    void criaGrupos();
    // The summary boxes beside the filters (false) or under the grids (true), as declared.
    void criaResumo(bool sobGrade);
    // The summary boxes: their texts by object name (the others show the initial text).
    void mostraResumo(const QHash<QString, QString>& textos);
    void criaAcoes();
    void atualizaAcoes();
    // The query after the checks passed (also the reload of an action that skips them).
    void consulta();
    // The declared existence check: false (its refusal shown, the result ended) when nothing exists.
    bool confereExistencia();
    // No result on the screen: grids emptied and hidden, print, export and actions disabled,
    // nothing for an option to query again.
    void semResultado();
    void abrePopup(FormBase* f);
    // Runs a declared action (i: its place among the buttons, -1 for the double-click's) on the
    // chosen rows. False when its checks refused it.
    bool executa(const AcaoConsulta& a, int i, QVector<Registro> registros);

    QGridLayout* filtros_;
    QGridLayout* grupos_;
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
    std::unique_ptr<DefinicaoConsulta> definicao_;
    QHash<QString, QLineEdit*> caixas_;
    QHash<QString, QAbstractButton*> marcas_;
    QHash<QString, QLabel*> molduras_;
    QVector<QLineEdit*> resumo_;
    QVector<QWidget*> declarados_;
    QVector<QWidget*> sobGrade_;     // declared boxes under the grid   // filter boxes and group boxes, in declaration order
    QVector<QPushButton*> botoesAcoes_; // by the declaration's actions
    QVector<bool> acoesUsadas_;
    QSet<QString> liberadas_;
    QVector<QWidget*> ordemFiltros_;
    bool listou_ = false;
    bool listouSegunda_ = false;
    bool alternaSegunda_ = false;
    OrdemGrade ordens_[2]; // the header sorts kept (DefinicaoConsulta::ordemMantida)
    bool recarregando_ = false;
    bool ativado_ = false;
    plat::Resposta resposta_ = plat::RespSim;
    QString dicaGrade_;
    bool alterna_ = false;
    bool consultaAoVoltar_ = true;
    QPointer<FormBase> detalhe_;
    std::unique_ptr<Leitura> leitura_; // a list read in steps, while rows are to come
    QTimer* passoLeitura_;
};

} // namespace qor
