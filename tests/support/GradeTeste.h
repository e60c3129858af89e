#pragma once
// Grid texts for the screen tests: a column below the heading row, a row across the columns.

#include "common/quadro/FormConsulta.h"
#include "common/quadro/Grade.h"

#include <QStringList>

namespace qor::teste {

// The texts of a column below the heading row, as shown.
inline QStringList ColunaGrade(const Grade& g, int coluna)
{
    QStringList r;
    for (int l = 1; l < g.linhas(); ++l)
        r << g.texto(l, coluna);
    return r;
}

// The same without the blanks around each text.
inline QStringList ColunaAparada(const Grade& g, int coluna)
{
    QStringList r;
    for (int l = 1; l < g.linhas(); ++l)
        r << g.texto(l, coluna).trimmed();
    return r;
}

// The texts of a row: its first `colunas` columns, every column when negative.
inline QStringList LinhaGrade(const Grade& g, int linha, int colunas = -1)
{
    QStringList r;
    for (int c = 0; c < (colunas < 0 ? g.colunas() : colunas); ++c)
        r << g.texto(linha, c);
    return r;
}

// The column whose heading reads `titulo` (a grid a form fills itself), without the blanks;
// empty when no heading reads so.
inline QStringList ColunaDoTitulo(const Grade& g, const QString& titulo)
{
    for (int c = 0; c < g.colunas(); ++c)
        if (g.texto(0, c).trimmed() == titulo)
            return ColunaAparada(g, c);
    return {};
}

// A declared column of a query form by its name (field or column name), without the blanks.
inline QStringList ColunaAparada(const FormConsulta& f, const char* coluna)
{
    return ColunaAparada(*f.grdconsulta(), f.colunaDe(QString::fromUtf8(coluna)));
}

} // namespace qor::teste
