#pragma once
// Routines with which forms lay out their grids while filling them (fit a column to a text,
// hide key columns, align the totals grid with the result grid) and copy a selection of
// cells to the clipboard (F2 on a grid).

#include <QFont>
#include <QString>

namespace plat {
class Erro;
}

namespace qor {

class Grade;

// Fits column `coluna` to " " + texto + " " measured in `fonte` (the window's font; the
// grid's own when omitted), at least to what the grid needs to draw the text whole in that
// row (Grade::pixelsTexto): a column is widened, never narrowed. Then the current cell
// becomes (linha, coluna) and takes the alignment code. Writes no text.
void AjustaCelula(Grade& grade, int linha, int coluna, int alinhamento, const QString& texto);
void AjustaCelula(Grade& grade, const QFont& fonte, int linha, int coluna, int alinhamento, const QString& texto);
// The pixels AjustaCelula fits a column to for that text in that row.
int PixelsAjuste(const Grade& grade, const QFont& fonte, int linha, const QString& texto);

// Sizes the visible columns to the rows loaded: each is widened to what its headings and cells
// need as the grid draws them (a bold or underlined cell in its own face, trailing blanks left
// out; Grade::pixelsCelula); then the elastic column (-1: none) takes the grid's width less
// 400 twips that the others leave, or, when the others need more, gives way by the excess
// (unless that would leave it no width). So no cell is cut while the grid has room, and the
// elastic column is the one that is cut when it has none.
void AjustaColunas(Grade& grade, int elastica = -1);
// The columns under a merged heading (Grade::setMesclaCabecalho) widen together, the last one
// by what they lack, so the heading shows whole over them; each column alone keeps the width
// of its own texts. AjustaColunas does this after fitting the columns.
void AlargaMescladas(Grade& grade);

// When the columns' texts (the elastic column's widest whole) need more than the grid shows,
// the window `tela` widens within its workspace (AlargaNaArea) and the columns are fitted
// again; when they still need more, every column but the elastic one keeps only the room its
// texts need as drawn (Grade::pixelsColuna), in `totais` too (the totals under their columns:
// null when there are none), and the elastic column takes what that frees. With estreita
// false the window only widens and the columns keep their widths.
void DaEspacoAosTextos(Grade& grade, int elastica, QWidget* tela, Grade* totais = nullptr, bool estreita = true);

// Caps the grid's height at what its headings and rows take (its frame, and the horizontal
// scroll bar when its columns are wider than it), so a layout gives the rest of the height to
// the grids beside it (a totals grid under the result grid it sums up).
void AlturaDasLinhas(Grade& grade);
// A grid with more rows than it shows: its window, a child of the workspace, grows down to the
// workspace's bottom (AltaNaArea), and its layout gives the room to the grid.
void DaAlturaAsLinhas(Grade& grade, QWidget* tela);

// The column that takes a grid's free width when its screen names none: the shown column of the
// longest long texts (a description, a name: its data texts on the left, no number, written in
// words and not codes, weeks or dates); none (-1) when no column holds such texts, so numbers
// stay beside their labels and the room is left at the grid's right.
int ElasticaPadrao(const Grade& grade);
// A grid its screen fits by hand: every column to its texts, and its column of long texts
// (ElasticaPadrao) takes the free width, never narrower than its texts.
void AjustaComTextosLongos(Grade& grade);

// Width 0 for columns 0 .. quantidade-1 (they stay hidden until a fitting widens them).
void OcultaColunas(Grade& grade, int quantidade);

// The totals grid's first `quantidade` columns take the widths of the result grid's.
void CopiaLarguras(const Grade& consulta, Grade& totais, int quantidade);
// The first `quantidade` columns of both grids take the wider of their two widths, so the
// totals stay under their columns and neither grid cuts a text (a column hidden in the result
// grid stays hidden in both).
void IgualaLarguras(Grade& consulta, Grade& totais, int quantidade);
// Scrolls `segue` sideways so its first shown column is the first shown column of `guia`, when
// it has that column shown.
void SegueRolagem(const Grade& guia, Grade& segue);

// A totals grid: its counts and amounts right-aligned, as its numbers stand in their columns,
// also where the row puts a count in a column of codes.
void NumerosADireita(Grade& totais);
// A totals grid whose heading cells are all blank (its rows stand under the result grid's
// headings) shows no heading row.
void TitulosSoQuandoHa(Grade& totais);

// The selected cells as text: for every row of the selection, each visible cell's text and
// a tab, then a carriage return. With fixed columns the columns start at column 0.
QString TextoSelecao(const Grade& grade);
// Clears the clipboard and puts TextoSelecao on it.
void CopiaSelecao(const Grade& grade);

// A grid fill stopped by its capacity (error 7): shows kMsgExcedeCapacidadeConsulta (OK) and
// returns true, the rows loaded so far kept; any other error: false (the caller rethrows it).
bool CapacidadeExcedida(const plat::Erro& e);

// A cell text read as a number ("1.234,50", "1234.5", "-3"); *ok false when it is none.
double NumeroDeTexto(const QString& texto, bool* ok);

} // namespace qor
