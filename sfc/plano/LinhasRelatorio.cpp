/*
 * Turns a row of the production-plan grids into report texts, each with the print position where
 * it starts. Tables of fields give column names, positions and widths, and TextosDosCampos applies
 * a table to a row through the caller's cell function. The plan by operation and its kanban
 * variant differ only in the tables they fill, so one method lays out both. The plan by order goes
 * through an object that carries a description from one row to the next, so its rows must come in
 * grid order.
 */
#include "sfc/plano/LinhasRelatorio.h"

#include "common/base/TextoOps.h"

#include <utility>

namespace qor::sfc {

namespace {

// Decoding as UTF-8 makes an accented letter one character, which the positions and right
// alignment count on: "PRODUÇÃO" is 8 characters but 10 bytes.
QString S(const char* t) { return QString::fromUtf8(t); }

// Leaves `ordem` empty, which is how linhas() knows to give an order row a single line.
RelatorioPlanoOperacao PorOperacao()
{
    RelatorioPlanoOperacao v;
    v.titulo = S("PLANO DE PRODUÇÃO - STATUS DE OP: ");
    v.status = [](const StatusOP& s) { return TextoStatusRelatorio(s); };
    v.titulos = {{{1, S("SUBCENTRO")}, {138, S("TEMPO TOTAL")}},
                 {{1, S("NÚMERO OP")},
                  {12, S("ST")},
                  {15, S("PRODUTO")},
                  {91, S("QUANTIDADE")},
                  {102, S("OPER.")},
                  {110, S("DT/HH INÍCIO")},
                  {124, S("NECESSIDADE")},
                  {141, S("OPERAÇÃO")},
                  {153, S("MOD")}}};
    v.operacao = {{S("OP"), 1},           {S("ST"), 12},      {S("CodigoItem"), 15}, {S("Descricao"), 32, 0, 55},
                  {S("Quantidade"), 88, 13}, {S("Operacao"), 102}, {S("DataIni"), 108},   {S("Hora"), 119},
                  {S("DataNec"), 125},    {S("Horas"), 136, 13}, {S("MOD"), 150, 6}};
    // The total fields are wider than the operation's but end at the same place: quantity 85 + 16
    // and 88 + 13 both end at 100, hours 133 + 16 and 136 + 13 at 148. Change them together or the
    // sums leave their columns.
    v.total = {{S("OP"), 1, 10}, {S("SubCentro"), 12, 0, 55}, {S("Quantidade"), 85, 16}, {S("Horas"), 133, 16},
               {S("MOD"), 150, 6}};
    return v;
}

RelatorioPlanoOperacao Kanban()
{
    RelatorioPlanoOperacao v;
    v.titulo = S("PLANO DE PRODUÇÃO - KANBAN - STATUS DE OP:");
    // Each status brings its own leading blank, so the title ends at the colon without one; with
    // none ticked the text is empty.
    v.status = [](const StatusOP& s) -> QString {
        return (s.abertas ? S(" ABERTAS") : QString()) + (s.emProcesso ? S(" EM PROCESSO") : QString()) +
               (s.encerradas ? S(" ENCERRADAS") : QString());
    };
    v.titulos = {{{1, S("SUBCENTRO")}},
                 {{1, S("NÚMERO OP")},
                  {12, S("ST")},
                  {15, S("PRODUTO")},
                  {32, S("RV")},
                  {87, S("CARTÃO KB")},
                  {100, S("QUANTIDADE")},
                  {138, S("TEMPO TOTAL")}},
                 {{102, S("OPER.")}, {109, S("DT/HH INÍCIO")}, {124, S("NECESSIDADE")}, {141, S("OPERAÇÃO")}, {153, S("MOD")}}};
    // One more than the default 10, for the third line of column titles.
    v.linhasCabecalho = 11;
    v.reserva = 3;
    v.ordem = {{S("OP"), 1},      {S("ST"), 12},     {S("CodigoItem"), 15}, {S("Revisao"), 32}, {S("Descricao"), 35, 0, 55},
               {S("Cartao"), 91}, {S("Quantidade"), 97, 13}};
    v.operacao = {{S("Operacao"), 102}, {S("DataIni"), 108}, {S("Hora"), 119}, {S("DataNec"), 125},
                  {S("Horas"), 135, 13}, {S("MOD"), 150, 6}};
    v.total = {{S("OP"), 1, 10}, {S("SubCentro"), 12, 0, 55}, {S("Quantidade"), 94, 16}, {S("Horas"), 132, 16},
               {S("MOD"), 150, 6}};
    return v;
}

// The plan by order's lines: an operation's part, the first line of an order, the order's
// "TOTAL" line, an allocation, the totals grid's line.
const LayoutPlano kOperacao = {{S("Operacao"), 86}, {S("SubCentro"), 92}, {S("DataIni"), 108}, {S("Hora"), 119},
                               {S("DataNec"), 125}, {S("Horas"), 136, 13}, {S("MOD"), 150, 6}};
const LayoutPlano kOrdem = {{S("OP"), 1}, {S("ST"), 12}, {S("Quantidade"), 72, 13}};
const LayoutPlano kTotalOrdem = {{S("DataNec"), 125}, {S("Horas"), 136, 13}};
// An allocation row borrows columns: its Operacao cell prints under the title RV and its SubCentro
// cell under SEQ.
const LayoutPlano kAlocacaoLinha = {{S("CodigoItem"), 28}, {S("Operacao"), 45}, {S("Descricao"), 48}, {S("SubCentro"), 104}};
const LayoutPlano kTotais = {{S("CodigoItem"), 1, 13}, {S("Descricao"), 15, 0, 55}, {S("Quantidade"), 69, 16},
                             {S("Horas"), 133, 16}, {S("MOD"), 150, 6}};

} // namespace

// Gives one text per field, in table order, even for an empty cell. A field with a width ignores
// `corte`.
LinhaImpressa TextosDosCampos(const LayoutPlano& campos, const CelulaPlano& celula)
{
    LinhaImpressa r;
    r.reserve(campos.size());
    for (const CampoPlano& c : campos) {
        const QString t = celula(c.coluna);
        // For example, 8 characters in the field at 88 of width 13 start at 93 and end at 100.
        if (c.largura > 0)
            r.append({PosicaoDireita(c.posicao, c.largura, t), t});
        else
            r.append({c.posicao, c.corte > 0 ? t.left(c.corte) : t});
    }
    return r;
}

QVector<LinhaImpressa> RelatorioPlanoOperacao::linhas(LinhaOperacao::Tipo tipo, const CelulaPlano& celula) const
{
    if (tipo == LinhaOperacao::Total || tipo == LinhaOperacao::Separador)
        return {TextosDosCampos(total, celula)};
    // Kanban: the order's line when the row opens an order group, then the operation's.
    if (tipo == LinhaOperacao::Ordem && !ordem.isEmpty())
        return {TextosDosCampos(ordem, celula), TextosDosCampos(operacao, celula)};
    return {TextosDosCampos(operacao, celula)};
}

const RelatorioPlanoOperacao& RelatorioOperacao(bool kanban)
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const RelatorioPlanoOperacao porOperacao = PorOperacao(), kanbanV = Kanban();
    return kanban ? kanbanV : porOperacao;
}

// The texts are not sorted by position: the product at 15 follows the quantity at 72, so a writer
// must place each by its own position.
LinhaImpressa LinhasRelatorioOrdem::linha(LinhaOrdem::Tipo tipo, const CelulaPlano& celula)
{
    switch (tipo) {
    case LinhaOrdem::Ordem: {
        LinhaImpressa l = TextosDosCampos(kOrdem, celula);
        if (alocacoes_) {
            const QString produto =
                SemBrancosFim(celula(S("CodigoItem"))) + QLatin1Char('-') + SemBrancosFim(celula(S("Descricao")));
            // 56 characters from 15 end at 70, just before the quantity field at 72.
            l.append({15, produto.left(56)});
        } else {
            l.append({15, celula(S("CodigoItem"))});
            guardada_ = celula(S("Descricao")).left(55);
        }
        return l + TextosDosCampos(kOperacao, celula);
    }
    case LinhaOrdem::Operacao:
    case LinhaOrdem::Total: {
        LinhaImpressa l;
        // The exchange empties the stored text, so only the first line after the order's prints
        // the description; later ones get an empty text at 15.
        if (!alocacoes_)
            l.append({15, std::exchange(guardada_, QString())});
        return l + TextosDosCampos(tipo == LinhaOrdem::Total ? kTotalOrdem : kOperacao, celula);
    }
    case LinhaOrdem::Alocacao:
        return TextosDosCampos(kAlocacaoLinha, celula);
    case LinhaOrdem::Separador:
        break;
    }
    return {};
}

QString LinhasRelatorioOrdem::titulo(const FiltroPlanoOrdem& f)
{
    const StatusOP& s = f.status;
    return S("PLANO DE PRODUÇÃO POR OP - STATUS DE OP:") + (s.abertas ? S(" ABERTAS") : QString()) +
           (s.emProcesso ? S(" EM PROCESSO") : QString()) + (s.encerradas ? S(" ENCERRADAS") : QString()) +
           (f.alocacoes ? S(" COM ALOCAÇÃO PARA A OPERAÇÃO DA FO") : QString());
}

QVector<LinhaImpressa> LinhasRelatorioOrdem::cabecalho(const FiltroPlanoOrdem& f)
{
    // The last line is a single text whose blanks place the titles, ST at 12 and PRODUTO at 15 as
    // in the rows; changing a blank shifts every title after it.
    QVector<LinhaImpressa> r = {
        {{1, S("NÚMERO OP DE: ") + f.ordemInicial + S(" ATÉ ") + f.ordemFinal},
         {54, TextoFaixaDatas(S("INÍCIO"), f.dataInicial, f.dataFinal)},
         {96, TextoFaixaDatas(S("NECESSIDADE"), f.necessidadeInicial, f.necessidadeFinal)}},
        {{55, S("APLICAÇÃO DE: ") + f.aplicacaoInicial + S(" ATÉ ") + f.aplicacaoFinal}},
        {{138, S("TEMPO TOTAL")}},
        {{1, S("NÚMERO OP  ST PRODUTO                                                     QUANTIDADE OPER. SUBCENTRO         "
               "DT/HH INÍCIO  NECESSIDADE      OPERAÇÃO    MOD")}}};
    // This extra line is the one that linhasCabecalho() counts when it returns 11 instead of 10.
    if (f.alocacoes)
        r.append({{28, S("ITEM")}, {45, S("RV")}, {48, S("DESCRIÇÃO")}, {103, S("SEQ.")}});
    return r;
}

const LayoutPlano& LinhasRelatorioOrdem::totais() { return kTotais; }

} // namespace qor::sfc
