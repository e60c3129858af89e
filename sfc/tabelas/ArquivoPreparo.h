#pragma once
// The setup-time file: one line per setup row of SeqEntreProduto, 57 characters and CR LF, one
// byte per character (Windows-1252, so an accented code keeps the columns):
//
//   1-15 subcentre, 16-31 product, 32-47 previous product (codes as stored, blank-padded),
//   48-55 setup time in hundredths (fractions of a hundredth dropped, 8 digits zero-padded),
//   56-57 qualification.
//
// Written by the export, read by the import of the setup-time table. No SQL and no widgets.

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace qor::sfc {

inline constexpr int kTamanhoLinhaPreparo = 57;
// The setup time a row may hold: above 0 and below this.
inline constexpr double kMaiorPreparo = 999999.99;

struct TempoPreparo {
    QString subcentro;  // 15
    QString produto;    // 16
    QString produtoAnt; // 16
    double preparacao = 0;
    QString qualificacao; // 2
};

// The line of a row, CR LF included.
QByteArray LinhaArquivoPreparo(const TempoPreparo& t);

// The lines of a file as the import reads them (LeitorLinhasArquivo, FimDeLinha::CR): each ends
// at a carriage return (a line feed right after it is skipped); the last one ends at the end of
// the file. A file of line feeds only is one long line.
QList<QByteArray> LinhasArquivoPreparo(const QByteArray& conteudo);

// The fields of a line of 57 characters, as the file holds them (codes not trimmed).
struct CamposPreparo {
    QString subcentro, produto, produtoAnt, preparacao, qualificacao;
};
CamposPreparo CamposDaLinha(const QByteArray& linha);
// The setup time of the field: eight decimal digits read as hundredths, above 0 and below
// kMaiorPreparo; nothing for any other text ("0000,150", "-0000150", blanks, zeros).
std::optional<double> PreparoDoCampo(const QString& campo);

} // namespace qor::sfc
