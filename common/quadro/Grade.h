#pragma once
// The result grid of every query, analysis and maintenance form: a matrix of cell texts
// with fixed rows at the top (row 0 is the header), per-cell alignment codes, colours and
// fonts, column widths in twips (a width of 0 hides the column), a current cell and a
// selection, header-click sorting and a cap on the number of rows. Every fixed row is shown
// in the column header, one line each, so none scrolls out of sight.
//
// Rows and columns are numbered as the forms number them: row 0 is the first fixed row
// (shown as the column header), data rows follow. Adding a row past the cap throws
// plat::Erro(7), the capacity error the forms' handlers turn into their message.

#include "common/quadro/Registro.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <QStringList>
#include <QTableView>
#include <QVector>
#include <climits>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

namespace qor {

// Cell alignment codes: left, centre and right (in groups of three) each at top, centre and
// bottom, and general (text left, numbers right).
enum AlinhamentoGrade : int {
    AlinEsquerdaTopo = 0,
    AlinEsquerda = 1,
    AlinEsquerdaBase = 2,
    AlinCentroTopo = 3,
    AlinCentro = 4,
    AlinCentroBase = 5,
    AlinDireitaTopo = 6,
    AlinDireita = 7,
    AlinDireitaBase = 8,
    AlinGeral = 9
};

// The direction a header click sorts a column in while the grid's sort switch is off (the first
// click after the form opens); the switch flips at every sort, so the next click goes the other
// way. Padrao: the direction of the column's kind, as the frame that declares it says.
enum class PrimeiroClique { Padrao, Ascendente, Descendente };
// Whether a header sort goes descending: the column's first-click direction (or its kind's,
// `descendentePorPadrao`) while the switch is off, the other one while it is on.
inline bool OrdemDescendente(PrimeiroClique primeiro, bool descendentePorPadrao, bool alterna)
{
    const bool primeiroDescendente =
        primeiro == PrimeiroClique::Padrao ? descendentePorPadrao : primeiro == PrimeiroClique::Descendente;
    return primeiroDescendente != alterna;
}

class ModeloGrade;
class CabecalhoGrade;

class Grade : public QTableView {
    Q_OBJECT
public:
    static constexpr int kLimiteLinhasPadrao = 100000;
    static constexpr int kLarguraPadrao = 960; // twips

    explicit Grade(QWidget* pai = nullptr);
    ~Grade() override;

    // Shape. Rows include the fixed rows. Growing past the cap throws plat::Erro(7).
    int linhas() const;
    void setLinhas(int n);
    int colunas() const;
    void setColunas(int n);
    int linhasFixas() const { return linhasFixas_; }
    void setLinhasFixas(int n);
    int colunasFixas() const { return colunasFixas_; }
    void setColunasFixas(int n) { colunasFixas_ = n; }
    // Merged headings: in the fixed row `linha`, from column `desde` on, neighbouring shown
    // columns of equal text draw as one cell, its text centred over them (a month's headings
    // over its three columns). A negative row merges nothing.
    void setMesclaCabecalho(int linha, int desde);
    // Headings in pairs: in the fixed row `linha`, the shown columns from `desde` to `ate` two
    // by two draw as one cell holding both texts side by side, centred over the pair (a month's
    // name and its year over its two columns); the cells keep their own texts. A negative row
    // pairs nothing (as setMesclaCabecalho, which it replaces).
    void setCabecalhoEmPares(int linha, int desde, int ate);
    // The text a heading cell draws: a merged or paired cell's whole text, else its own.
    QString textoDoCabecalho(int linha, int coluna) const;
    // The first and last column of the drawn cell that holds the cell (linha, coluna) of a fixed
    // row: the columns it merges with, or the column alone. Hidden columns are passed over.
    std::pair<int, int> celulaMesclada(int linha, int coluna) const;
    // Appends a row with the given cell texts (the others empty). Throws plat::Erro(7) past the cap.
    void adicionaLinha(const QStringList& celulas = {});
    // Appends rows in one step (a long fill): the texts, and each cell's alignment code from
    // its column's entry (-1: none set). Rows up to the cap are added, then plat::Erro(7).
    void adicionaLinhas(std::vector<QStringList>&& linhas, const QVector<int>& alinhamentos);
    // Appends `n` empty rows, each shown cell with its column's alignment entry (-1: none set),
    // for the caller to write their cells. Rows up to the cap are added, then plat::Erro(7).
    void adicionaLinhas(int n, const QVector<int>& alinhamentos);
    // Rows held back from the view: while the grid holds (retemLinhas, nested), appended rows
    // and the writing of their cells are the grid's at once (linhas(), texto(), ...) but the
    // view learns of them only when they are shown: at mostraRetidas or when the outermost hold
    // ends. A long fill so writes its cells without a signal per cell and shows its rows in a
    // few steps, not a view update per part. Any other change of the rows shows them first.
    void retemLinhas() { ++retencao_; }
    void soltaLinhas();
    void mostraRetidas();
    // Rows appended and not shown yet.
    int retidas() const { return retidas_; }
    // Whether the view has room below its last shown row: rows shown now would be in sight.
    bool vistaComEspaco() const;
    // Inserts a row with the given cell texts before `linha` (at the end past the last row); the
    // rows below keep their cells, styles and records. Throws plat::Erro(7) past the cap.
    void insereLinha(int linha, const QStringList& celulas = {});
    // Inserts rows in one step (subtotals among a long list): each before the row of the grid's
    // present numbering it names (past the last: at the end), given in ascending places (rows
    // for one place keep their order), each shown cell with its column's alignment entry (-1:
    // none set). The rows around keep their cells, styles and records. Past the cap it throws
    // plat::Erro(7) and inserts nothing.
    void insereLinhas(std::vector<std::pair<int, QStringList>>&& novas, const QVector<int>& alinhamentos);
    void removeLinha(int linha);
    // Every cell text emptied, the header row included; shape, widths and formats kept.
    void limpaTextos();
    // Header texts and column alignments from "<Código|^Qtde|>Valor" ('<' left, '^' centre,
    // '>' right); also sets the number of columns when it has more.
    void setFormato(const QString& formato);
    const QString& formato() const { return formato_; }

    int limiteLinhas() const { return limite_; }
    void setLimiteLinhas(int n) { limite_ = n; }

    // Cells.
    QString texto(int linha, int coluna) const;
    void setTexto(int linha, int coluna, const QString& texto);
    void setTexto(int linha, int coluna, QString&& texto);
    // The code set on the cell; 0 when none was set (the column's alignment then applies).
    int alinhamento(int linha, int coluna) const;
    void setAlinhamento(int linha, int coluna, int codigo);
    int alinhamentoColuna(int coluna) const;
    // A shown column whose heading is blank by design (a name beside its code).
    bool semTituloDeclarado(int coluna) const;
    void declaraSemTitulo(int coluna, bool sim);
    void setAlinhamentoColuna(int coluna, int codigo);
    bool negrito(int linha, int coluna) const;
    void setNegrito(int linha, int coluna, bool sim);
    bool sublinhado(int linha, int coluna) const;
    void setSublinhado(int linha, int coluna, bool sim);
    // An invalid colour means the grid's normal text colour.
    QColor corTexto(int linha, int coluna) const;
    void setCorTexto(int linha, int coluna, const QColor& cor);
    QColor corFundo(int linha, int coluna) const;
    void setCorFundo(int linha, int coluna, const QColor& cor);
    QColor corNormal() const;

    // The current cell (Row, Col) and the other corner of the selection (RowSel, ColSel).
    // Setting the current row or column also collapses the selection onto it.
    int linha() const { return linha_; }
    int coluna() const { return coluna_; }
    void setLinha(int linha);
    void setColuna(int coluna);
    void setCelulaAtual(int linha, int coluna);
    int linhaSel() const { return linhaSel_; }
    int colunaSel() const { return colunaSel_; }
    void setLinhaSel(int linha);
    void setColunaSel(int coluna);
    QString textoAtual() const { return texto(linha_, coluna_); }
    void setTextoAtual(const QString& t) { setTexto(linha_, coluna_, t); }

    // A column of labels narrower than they are (totals labels under a narrower column): a
    // label runs on its line into the following cells of its row as far as their own texts
    // leave it room (a span; their texts stay in their columns), else it wraps at its blanks
    // onto the lines its column's width needs, the row as high as its lines. -1: none.
    void setColunaQuebrada(int coluna);
    int colunaQuebrada() const { return colunaQuebrada_; }
    // The first and last column of the drawn cell that holds the data cell (linha, coluna):
    // the label of the column above and the cells it runs into, or the column alone.
    std::pair<int, int> celulaEstendida(int linha, int coluna) const;

    // Column widths in twips; 0 hides the column.
    int largura(int coluna) const;
    void setLargura(int coluna, int twips);
    int larguraTwips() const; // width of the grid itself
    // Pixels a text needs to show whole in a cell of the row, as the grid draws it: a fixed
    // row in the column header with its margins, a data row with the cell's margins, blanks
    // at its end left out (the grid does not draw them). `negrito` measures the bold face.
    int pixelsTexto(int linha, const QString& texto, bool negrito = false) const;
    int pixelsTexto(int linha, const QString& texto, const QFont& fonte) const;
    // Pixels the text of a cell needs (its own text and face). A data cell keeps its measure
    // until its text or face changes, so a column is measured once however often it is fitted.
    int pixelsCelula(int linha, int coluna) const;
    // Pixels a data cell adds to its text's width (margins and grid line): a text `w` pixels
    // wide needs ceil(w) plus these.
    int margensCelula() const;
    // Pixels the widest text of a column needs, from row `desde` on, among the texts that need
    // at most `ate`: each cell as pixelsCelula gives it, each distinct text and face measured
    // once. A heading merged over several columns is left out (it needs their sum).
    int pixelsColuna(int coluna, int desde = 0, int ate = INT_MAX) const;
    // A data cell's measure as the code that filled it took it (pixelsTexto of its text in its
    // face), so fitting the column later does not measure it again.
    void anotaPixels(int linha, int coluna, int pixels);
    int twipsDePixels(int px) const;
    int pixelsDeTwips(int twips) const;

    // Sorts the data rows (below the fixed rows) by a column, numbers as numbers and other
    // texts without regard to letter case; rows with equal keys keep their order. With
    // porValor the column's value in each row's record decides (see defineValorColuna).
    void ordena(int coluna, bool descendente, bool porValor = false);

    // Rows as records: each row may keep its named values (Registro.h); a record moves with
    // its row when the grid sorts and goes with it when the row is removed.
    const Registro& registro(int linha) const;
    void defineRegistro(int linha, Registro r);
    // The record value a column sorts by (and the model gives under PapelValor).
    void defineValorColuna(int coluna, const QString& nome);
    QString valorColuna(int coluna) const;
    static constexpr int PapelValor = Qt::UserRole + 1;
    // Header clicks sort by the clicked column in the direction of *alterna, which then flips
    // (the toggle belongs to the form; null turns header sorting off).
    void defineAlternancia(bool* alterna) { alterna_ = alterna; }
    // Enter on a data row answers as a double-click on the current cell (the pick lists).
    void defineEnterEscolhe(bool sim) { enterEscolhe_ = sim; }

Q_SIGNALS:
    void cliqueCabecalho(int coluna);
    // Double-click on a cell, in grid coordinates (row 0 for the header).
    void duploClique(int linha, int coluna);

protected:
    void changeEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    friend class ModeloGrade;
    friend class CabecalhoGrade;
    // A cell keeps its text and background colours as one place in the grid's list of colour
    // pairs (0: neither), so a large grid of plain cells stays small.
    struct Celula {
        QString texto;
        quint32 cores = 0;
        // Pixels the text needs in a data row in the cell's face; -1: not measured yet.
        mutable qint16 pixels = -1;
        qint8 alinhamento = -1;
        bool negrito : 1 = false;
        bool sublinhado : 1 = false;
    };
    struct ParCores {
        QColor cor, fundo;
    };
    struct Coluna {
        int largura = kLarguraPadrao;
        int alinhamento = AlinGeral;
        bool semTitulo = false;
    };

    // Grid row of the view's first row: every fixed row is drawn in the header, so a second
    // heading row stays in sight while the rows below scroll.
    int base() const { return linhasFixas_; }
    const Celula* celula(int linha, int coluna) const;
    // The pixels of a data row's text (blanks at its end already cut) in those metrics, and
    // the margins around it; the face a cell is drawn in.
    int pixelsDado(const QFontMetricsF& metricas, const QString& semBrancosFinais) const;
    QFont fonteCelula(const Celula& x) const;
    // The colours of a cell (invalid when none), and the place of a pair of colours (0 for two
    // invalid ones), added to the list when new.
    QColor corDe(const Celula& x) const { return x.cores > 0 ? pares_[x.cores - 1].cor : QColor(); }
    QColor fundoDe(const Celula& x) const { return x.cores > 0 ? pares_[x.cores - 1].fundo : QColor(); }
    quint32 indiceCores(const QColor& cor, const QColor& fundo);
    Celula& celulaEscrita(int linha, int coluna);
    // Appends up to `n` rows (to the cap, then plat::Erro(7)): the columns' alignments, and the
    // texts of textos[i] when given (moved from).
    void acrescenta(int n, const QVector<int>& alinhamentos, QStringList* textos);
    void atualizaCelula(int linha, int coluna);
    void aplicaLargura(int coluna);
    // The height of the shown data rows (or of row `linha`) to the lines of the wrapping column.
    void aplicaQuebra(int linha = -1);
    // The last column the label of data row `l` runs into to show whole on its line (its own
    // column when it fits there or nowhere).
    int ultimaDaExtensao(int l) const;
    void empurraSelecao();
    // The cell the code put current, once its row is written: on an empty cell of a written row
    // it moves to the nearest written one; on an empty row the view shows no selection.
    void revisaCelulaAtual();
    void lerSelecao();
    void aoClicarCabecalho(int secao);

    // A long list cut to a few rows (a new query over it) keeps its old rows until the event
    // loop's next turn: freeing tens of thousands of rows' texts and records takes longer than
    // reading and drawing the new list's first screenful.
    static constexpr size_t kSobrasAdiadas = 1000;
    void adiaSobras(int n);

    ModeloGrade* modelo_;
    std::vector<std::vector<Celula>> celulas_;
    // Records of the rows, by row (shorter than celulas_ when the last rows have none).
    std::vector<Registro> registros_;
    // The rows a cut set aside, freed on the event loop's next turn.
    std::vector<std::vector<Celula>> celulasSobras_;
    std::vector<Registro> registrosSobras_;
    std::vector<QString> valoresColunas_;
    std::vector<Coluna> cols_;
    std::vector<ParCores> pares_;
    std::map<std::tuple<int, quint64, int, quint64>, quint32> indicesRgb_;
    int linhasFixas_ = 1;
    int colunasFixas_ = 0;
    int linhaMesclada_ = -1, mesclaDesde_ = 0;
    int paresAte_ = -1; // the last paired column; -1: equal texts merge
    int colunaQuebrada_ = -1;
    int limite_ = kLimiteLinhasPadrao;
    int linha_ = 0, coluna_ = 0, linhaSel_ = 0, colunaSel_ = 0;
    int retencao_ = 0; // nested holds (retemLinhas)
    int retidas_ = 0;  // the last rows, appended and not shown yet
    bool empurrando_ = false;
    bool revisaoPendente_ = false;
    bool* alterna_ = nullptr;
    bool enterEscolhe_ = false;
    QString formato_;
};

// A grid's rows held back from the view for a scope (Grade::retemLinhas).
class RetencaoLinhas {
public:
    explicit RetencaoLinhas(Grade& g) : g_(g) { g_.retemLinhas(); }
    ~RetencaoLinhas() { g_.soltaLinhas(); }
    RetencaoLinhas(const RetencaoLinhas&) = delete;
    RetencaoLinhas& operator=(const RetencaoLinhas&) = delete;

private:
    Grade& g_;
};

} // namespace qor
