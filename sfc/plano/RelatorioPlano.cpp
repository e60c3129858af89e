/*
 * Places texts on the current report line and decides when a page must end. Field layouts are
 * first resolved into positioned texts and then written, while the page checks compare the
 * report's own line counter with its page length, so headers set that counter after printing.
 */
#include "sfc/plano/RelatorioPlano.h"

#include "common/quadro/Relatorio.h"
#include "sfc/plano/FiltroPlano.h"

using namespace Qt::Literals::StringLiterals;

namespace qor::sfc {

void EscreveDireita(Relatorio& r, int posicao, int largura, const QString& texto)
{
    r.escreve(PosicaoDireita(posicao, largura, texto), texto);
}

void EscreveTextos(Relatorio& r, const LinhaImpressa& textos)
{
    for (const auto& [posicao, texto] : textos)
        r.escreve(posicao, texto);
}

void EscreveCampos(Relatorio& r, const LayoutPlano& campos, const CelulaPlano& celula)
{
    EscreveTextos(r, TextosDosCampos(campos, celula));
}

void PaginaSeFaltar(Relatorio& r, int reserva)
{
    // With 60 lines a page and a reserve of 3, a count of 56 stays on the page and 57 starts a new
    // one.
    if (r.contador() + reserva >= r.linhasPorPagina())
        r.novaPagina();
}

void GrupoSubcentro(Relatorio& r, const QString& subcentro, bool ordem, QString& anterior)
{
    // The caller keeps anterior between rows; it changes only when a heading is printed, so
    // skipped rows do not disturb the current group.
    if (!ordem || subcentro.trimmed().isEmpty() || subcentro == anterior)
        return;
    r.novaPagina();
    r.escreve(1, subcentro);
    r.proximaLinha();
    anterior = subcentro;
}

void CabecalhoExplosao(Relatorio& r, const FiltroPlano& f, const QString& menu, const QString& titulo,
                       const TitulosColunas& titulos)
{
    r.cabecalhoPadrao(menu, titulo + u" - STATUS DE OP: "_s + TextoStatusRelatorio(f.status));
    r.proximaLinha();
    r.escreve(1, TextoFiltroData(f));
    r.escreve(55, u"SUBCENTRO DE: "_s + f.subcentroInicial + u" ATÉ "_s + f.subcentroFinal);
    r.proximaLinha(2);
    for (const auto& linha : titulos) {
        for (const auto& [coluna, texto] : linha)
            r.escreve(coluna, texto);
        r.proximaLinha();
    }
    r.linhaHorizontal();
    r.setContador(10);
}

void ImprimeTotaisPlano(Relatorio& r, int linhas, const LayoutPlano& campos,
                        const std::function<QString(int linha, const QString& coluna)>& celula)
{
    // Starts at 1 because row 0 is not among the totals printed.
    for (int l = 1; l < linhas; ++l) {
        PaginaSeFaltar(r, 2);
        r.proximaLinha();
        EscreveCampos(r, campos, [&](const QString& c) { return celula(l, c); });
        r.proximaLinha();
    }
}

} // namespace qor::sfc
