#pragma once
// The line a module program hands back to the launcher on "Voltar": the connection in
// clear, the file name, company, user, database kind, decimal separator and password field.
//
// Fixed columns: connection string (60), file name (15), company (2, right-aligned with
// leading zeros), user (15), database kind (15), decimal separator (1), password (8): 116
// columns. A connection string longer than 60 characters is not cut (a cut string would
// open another database or none): the line then grows, and its last 56 columns always hold
// the fixed fields that follow the connection string.

#include <QString>

namespace qor {

inline constexpr int kLarguraLinhaRetorno = 116;
inline constexpr int kLarguraCamposFixosRetorno = 56;

struct LinhaRetorno {
    QString stringConexao; // without surrounding blanks
    QString arquivoConexao; // 15 columns, with trailing blanks
    QString empresa;        // 2
    QString matricula;      // 15
    QString tipoBanco;      // without surrounding blanks
    QString sepDecimal;     // 1
    QString senha;          // 8
};

QString MontaLinhaRetorno(const QString& stringConexao, const QString& arquivoConexao, const QString& empresa,
                          const QString& matricula, const QString& tipoBanco, const QString& sepDecimal,
                          const QString& senha);
inline QString MontaLinhaRetorno(const LinhaRetorno& l)
{
    return MontaLinhaRetorno(l.stringConexao, l.arquivoConexao, l.empresa, l.matricula, l.tipoBanco, l.sepDecimal,
                             l.senha);
}

// Reads a return line; a line shorter than 116 columns is read as if padded with blanks.
LinhaRetorno LeLinhaRetorno(const QString& linha);

} // namespace qor
