#pragma once
// Export of a window's result grid to a text file: delimited fields (every field followed by
// the delimiter) or fixed-width columns sized from the grid's column widths, optionally
// without accents. Hidden columns never reach the file. A few capacity and calendar windows
// also write their totals grid after a line of two blanks.

#include <QString>
#include <QStringList>

class QWidget;

namespace qor {

class Grade;

struct OpcoesExportacao {
    bool delimitado = false;
    QChar delimitador;
    bool semAcentos = false;
};

// The lines of one grid. `principal`: the window's result grid (its top-left header cell
// keeps its text as is).
QStringList LinhasGrade(const Grade& grade, const OpcoesExportacao& op, bool principal);

// Whether the export of this window also writes its totals grid.
bool ExportaTotais(const QString& nomeJanela);

// All the lines of the file for a window: "sep=" + delimiter first when delimited and the
// file name holds ".CSV" (any case), the result grid, and for the windows of ExportaTotais
// a line of two blanks and the totals grid.
QStringList LinhasExportacao(const QString& nomeArquivo, const QString& nomeJanela, const Grade& consulta,
                             const Grade* totais, const OpcoesExportacao& op);

// Writes the file of a window whose grids are the children named "grdconsulta" and
// "grdConsultaT": lines ended by CR LF, in a single-byte code page (Latin-1). Throws
// plat::Erro(75) when the file cannot be written.
void GeraArquivoGrade(const QString& nomeArquivo, const QWidget& janela, const OpcoesExportacao& op);

} // namespace qor
