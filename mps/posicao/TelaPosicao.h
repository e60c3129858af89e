#pragma once
// What the screens of the stock and follow-up queries share on the frame: the row of a query
// that found nothing says "Sem movimento" in the description column.

#include "common/quadro/FormConsulta.h"
#include "common/quadro/Grade.h"
#include "common/quadro/GradeUtil.h"

namespace qor {

// Declared with semMovimento = false: the blank row the frame leaves after the headings gets
// the text in the column named.
inline void SemMovimentoNaColuna(FormConsulta& f, Grade& g, const QString& coluna)
{
    const int c = f.colunaDe(coluna);
    if (f.listou() || g.linhas() < 2 || c < 0)
        return;
    const int l = g.linhas() - 1;
    AjustaCelula(g, l, c, AlinEsquerda, kMsgSemMovimento);
    g.setTexto(l, c, kMsgSemMovimento);
}

} // namespace qor
