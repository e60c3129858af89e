#pragma once
// A grid filled from declared columns (ColunaConsulta): the heading, the cells of each row of
// a result set in the columns' formats, the fitting of the visible columns, the colour rules
// and the header-click sort. The query frame fills its result grid with these, and so do the
// pick lists (frmGridAll, frmGridAplicacao), which are dialogs and not query forms.

#include "common/quadro/DefinicaoConsulta.h"

#include <QHash>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>
#include <vector>

namespace plat {
class Registros;
}

namespace qor {

using ColunasConsulta = QVector<ColunaConsulta>;

// The grid column of a declared column name (or field); -1 when there is none.
int ColunaDeclarada(const ColunasConsulta& colunas, const QString& nome);

// A value shown in a column's format (numbers with its decimals, dates "DD/MM/YYYY").
QString CelulaDoValor(const ColunaConsulta& k, const QVariant& valor);

// The heading rows of these columns: 3 when a column has a third heading (terceiroTitulo), 2
// when one has a second (subtitulo), else 1.
int LinhasCabecalho(const ColunasConsulta& colunas);

// The heading rows: the grid emptied to them, hidden columns at width 0, visible ones fitted
// to their headings.
void CabecalhoDeclarado(Grade& g, const ColunasConsulta& colunas);

// Rows the screen computed (LinhaCalculada) appended to a grid of these columns: cells as
// given, fitted, colours and bold. The number of rows appended.
int AdicionaCalculadas(Grade& g, const ColunasConsulta& colunas, const QVector<LinhaCalculada>& linhas);

// The same in parts (rows handed over in steps): each part's rows join the grid, the columns
// widened to the widest text so far, the current cell and the scroll left where they are. After
// the last part the grid is as one AdicionaCalculadas of every row leaves it but for the
// current cell. A part past the grid's cap appends the rows that fit and the capacity error
// goes up. The grid must outlive the object.
class AdicaoCalculadas {
public:
    AdicaoCalculadas(Grade& g, ColunasConsulta colunas);
    ~AdicaoCalculadas();
    AdicaoCalculadas(const AdicaoCalculadas&) = delete;
    AdicaoCalculadas& operator=(const AdicaoCalculadas&) = delete;

    // The rows of one part; returns how many were handed.
    int adiciona(const QVector<LinhaCalculada>& linhas);
    // The same with rows the grid may spend: their texts and records move into it.
    int adiciona(QVector<LinhaCalculada>&& linhas);
    // The last shown column a part filled (-1: none yet).
    int ultimaVisivel() const;

private:
    struct Estado;
    std::unique_ptr<Estado> e_;
};

// The cells of the result set's current row, in the columns' formats, written into `celulas`
// (emptied first; its room is kept).
void CelulasDeclaradas(const ColunasConsulta& colunas, const LinhaConsulta& l, QStringList& celulas);

// Reads every row of `rs` into the grid (cells, fitting, colours, bold columns); `porLinha` sees each row
// after it joined the grid. Returns the number of rows listed. A capacity error of the grid
// leaves the rows read so far and goes up to the caller.
// With `registroDe` each row keeps its record (Grade::registro).
int PreencheDeclarada(Contexto& c, Grade& g, const ColunasConsulta& colunas, plat::Registros& rs,
                      const std::function<void(const LinhaConsulta&)>& porLinha = {},
                      const std::function<Registro(const LinhaConsulta&)>& registroDe = {});

// Rows that follow rows of a statement read into a grid (the rows of a second statement under
// the rows they belong to): `le` gets the keys of a block of rows read (each row's field
// `chave`, trimmed, in the rows' order) and gives, by key, the rows that go after it, each as
// its cell texts in the grid's columns (a blank row is an empty list). They carry no record,
// colour or bold; every block asks once, as it joins the grid.
struct LinhasSeguintes {
    QString chave;
    std::function<QHash<QString, std::vector<QStringList>>(const QStringList& chaves)> le;
    explicit operator bool() const { return static_cast<bool>(le); }
};

// The same fill in steps: each step reads the next rows of `rs` into the grid and widens the
// columns to the widest text read so far, leaving the current cell and the scroll where they
// are (a grid the user already looks at); with `seguintes`, each row's following rows after it.
// The grid, the result set and the functions must outlive the reading.
class LeituraDeclarada {
public:
    LeituraDeclarada(Contexto& c, Grade& g, ColunasConsulta colunas, plat::Registros& rs,
                     std::function<void(const LinhaConsulta&)> porLinha = {},
                     std::function<Registro(const LinhaConsulta&)> registroDe = {}, LinhasSeguintes seguintes = {});
    ~LeituraDeclarada();
    LeituraDeclarada(const LeituraDeclarada&) = delete;
    LeituraDeclarada& operator=(const LeituraDeclarada&) = delete;

    // Reads up to `maximo` rows (and stops sooner once `ms` milliseconds went by, when given).
    // The rows read go up with a capacity error of the grid, the widths applied.
    void le(int maximo, int ms = -1);
    bool terminada() const;
    // Rows read into the grid so far.
    int listadas() const;

private:
    struct Estado;
    std::unique_ptr<Estado> e_;
};

// The record of a statement's row: the fields named in `campos` (as texts) and the value of
// every column sorted by value (ColunaConsulta::ordenaPeloValor) under the column's name.
Registro RegistroDeclarado(const ColunasConsulta& colunas, const QStringList& campos, const LinhaConsulta& l);
// Whether rows of these columns keep records for sorting.
bool OrdenaPorValores(const ColunasConsulta& colunas);

// The grid handed to the user after a fill: the `cabecalho` heading rows fixed, `colunasFixas`
// columns fixed, the cursor on the first row's `colunaInicial` (when there is a row), enabled,
// shown and focused (left where the focus is when `foco` is false).
void AbreDeclarada(Grade& g, int colunasFixas, int colunaInicial, int cabecalho = 1, bool foco = true);

// Header click on a declared column: sorts by the column, or by the hidden column it names
// (ColunaConsulta::ordenaPor). `alterna` is the grid's one switch and flips at every sort.
// With `ascendenteAntes` every column sorts ascending while the switch is off (the pick lists);
// otherwise a column sorted by its own text goes descending first (the query frame). A column
// that declares its first-click direction (ColunaConsulta::primeiroClique) keeps it.
// Returns the sort it applied (column -1: none), for a screen that sorts again after a reload.
struct OrdemGrade {
    int coluna = -1;
    bool descendente = false;
    bool porValor = false; // by the rows' records (Grade::ordena)
};
OrdemGrade OrdenaDeclarada(Grade& g, const ColunasConsulta& colunas, int coluna, bool& alterna,
                           bool ascendenteAntes = false);

} // namespace qor
