/*
 * Fills a window with a production plan by subcentre and prints it. A query freezes the filters,
 * reads the plan in parts and turns each row into a grid row; the grand totals are collected in
 * totais_ when the reading ends. The report does not query the plan again: it walks the rows of
 * both grids, so what is printed is what the last query showed. Heading and rows therefore both
 * depend on the kept filters and not on what the filter boxes hold now.
 */
#include "sfc/plano/frmMovSFCPoo.h"

#include "common/base/TextoOps.h"
#include "common/planejamento/ModEspMPS.h"
#include "common/quadro/Grade.h"
#include "common/quadro/GradeUtil.h"
#include "common/quadro/Relatorio.h"
#include "platform/Db.h"
#include "platform/Erro.h"
#include "platform/Impressora.h"
#include "platform/Mensagens.h"
#include "sfc/plano/PlanoSubcentro.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace qor::sfc {

namespace {

// Runs parallel to kNomes and kAlinhamentos: entry i of each describes the same column, eleven in
// all. A column added or moved in one list has to be changed in the others, and in the order of
// the cells delivered by LeituraPlanoSubcentro.
const QStringList kCabecalho = {u"Subcentro"_s,    u"OP"_s,
                                u"ST"_s,           u"Produto"_s,
                                u"Descrição"_s,    u"Quantidade"_s,
                                u"Início da OP"_s, u"Hora"_s,
                                u"Necessidade"_s,  u"Tempo da Operação"_s,
                                u"MOD"_s};
// The grid's columns (field names).
const QStringList kNomes = {u"SubCentro"_s, u"OP"_s,      u"ST"_s,
                            u"CodigoItem"_s, u"Descricao"_s, u"Quantidade"_s,
                            u"DataIni"_s,   u"Hora"_s,    u"DataNec"_s,
                            u"Horas"_s,     u"MOD"_s};

// The text columns' alignments (the hour centred).
const QVector<int> kAlinhamentos = {AlinEsquerda, AlinEsquerda, AlinEsquerda, AlinEsquerda, AlinEsquerda, AlinDireita,
                                    AlinCentro,   AlinCentro,   AlinCentro,   AlinDireita,  AlinDireita};

// A number right-aligned so that it ends at the field's last position; wider than the field it
// grows to the left into the blank before it, never cut.
void Direita(Relatorio& r, int posicao, int largura, const QString& texto)
{
    // With position 90 and width 13 the last character lands on column 102: a text of 8 characters
    // starts at 95, one of 16 at 87, three columns before the field.
    r.escreve(posicao + largura - static_cast<int>(texto.size()), texto);
}

} // namespace

// Both grids are built from the same names, so a column name finds the same cell position in
// either. The definition is moved into declaraPlano, hence everything in it is set before that
// call.
frmMovSFCPoo::frmMovSFCPoo(Contexto& c, QWidget* pai)
    : FormPlano(c, u"frmMovSFCPoo"_s, u"Consulta Plano de Produção"_s, pai)
{
    DefinicaoConsulta d;
    d.colunas = ColunasPlano(kNomes, kCabecalho, kAlinhamentos, false);
    d.linhasEmPassos = [this](FormConsulta&) { return linhasEmPassos(); };
    d.totais.colunas = ColunasPlano(kNomes, kCabecalho, kAlinhamentos, true);
    // The indexes pick SubCentro, OP, Quantidade, Horas and MOD, the fields linhaTotal prints; a
    // new order in kNomes shifts them without any error.
    GradesPlano(d, totais_, {kNomes[0], kNomes[1], kNomes[5], kNomes[9], kNomes[10]});
    OpcoesPlano o;
    o.quebraPorSubcentro = true;
    declaraPlano(std::move(d), o);
    grdConsultaT()->setObjectName(u"grdconsultaT"_s);
    setTabOrder(grdconsulta(), grdConsultaT());
}

// Hands three functions to PlanoEmPassos: one makes the reader, one converts a plan row, one takes
// the totals from the finished reader.
ParteLinhas frmMovSFCPoo::linhasEmPassos()
{
    guardaFiltro();
    // guardaFiltro has to come first, since the filter read here is the one it kept, and cabecalho
    // reads the same one when printing.
    const FiltroPlano f = filtroConsultado();
    // Totals of an earlier query must go before the new rows come, or the new ones would be
    // appended to them.
    totais_.clear();
    // The rows in parts of subcentres; the totals once the last came.
    return PlanoEmPassos<LeituraPlanoSubcentro, LinhaPlano>(
        [&](auto saida) { return std::make_unique<LeituraPlanoSubcentro>(ctx(), f, std::move(saida)); },
        [](const LinhaPlano& l) { return CalculadaDasCelulas(kNomes, l.celulas); },
        [this, status = f.status](const LeituraPlanoSubcentro& plano) {
            for (const QStringList& l : plano.plano().linhasTotais(status))
                totais_ << CalculadaDasCelulas(kNomes, l);
        });
}

void frmMovSFCPoo::cabecalho(Relatorio& r)
{
    const FiltroPlano& f = filtroConsultado();
    r.cabecalhoPadrao(tituloMenu(), u"PLANO DE PRODUÇÃO - STATUS DE OP: "_s + TextoStatusRelatorio(f.status));
    r.proximaLinha();
    r.escreve(1, TextoFiltroData(f));
    r.escreve(55, u"SUBCENTRO DE: "_s + f.subcentroInicial + u" ATÉ "_s + f.subcentroFinal);
    r.proximaLinha(2);
    r.escreve(1, u"SUBCENTRO"_s);
    r.escreve(134, u"TEMPO TOTAL"_s);
    r.proximaLinha();
    r.escreve(1, u"NÚMERO OP"_s);
    r.escreve(12, u"ST"_s);
    r.escreve(15, u"PRODUTO"_s);
    r.escreve(92, u"QUANTIDADE"_s);
    r.escreve(105, u"DT/HH INÍCIO"_s);
    r.escreve(119, u"NECESSIDADE"_s);
    r.escreve(137, u"OPERAÇÃO"_s);
    r.escreve(153, u"MOD"_s);
    r.proximaLinha();
    r.linhaHorizontal();
    // Tells the page counter how many lines the heading took; the page tests in imprime compare
    // against it, so a line added above needs this number raised.
    r.setContador(10);
}

// Prints the main grid row by row and then the totals grid, starting at row 1 in each because row
// 0 is the heading.
void frmMovSFCPoo::imprime()
{
    imprimePlano([this](Relatorio& x) { cabecalho(x); }, [&](Relatorio& r, bool quebra) {
        const Grade& g = *grdconsulta();
        const Grade& t = *grdConsultaT();
        // Both grids have the declared columns: cells read by column name.
        const auto k = [this](const QString& nome) { return colunaDe(nome); };
        // Serves both the subtotals within the plan and the grand totals. Its quantity field (87,
        // width 16) ends at column 102 like the orders' (90, width 13), and its hours at 144 like
        // theirs, so the figures stand in line.
        const auto linhaTotal = [&r, &k](const Grade& x, int l) {
            Direita(r, 1, 10, x.texto(l, k(u"OP"_s)));
            r.escreve(12, x.texto(l, k(u"SubCentro"_s)).left(55));
            Direita(r, 87, 16, x.texto(l, k(u"Quantidade"_s)));
            Direita(r, 129, 16, x.texto(l, k(u"Horas"_s)));
            Direita(r, 146, 10, x.texto(l, k(u"MOD"_s)));
        };
        const auto linhaSubcentro = [&](const QString& sub) {
            r.escreve(1, sub.trimmed() + u" - "_s + ModEspMPS::DescricaoSubcentro(ctx(), sub));
            r.proximaLinha();
        };
        QString ultimo;
        for (int l = 1; l < g.linhas(); ++l) {
            // A filled ST marks an order; rows without it are totals and take the other layout.
            const bool ordem = !g.texto(l, k(u"ST"_s)).trimmed().isEmpty();
            const QString sub = g.texto(l, k(u"SubCentro"_s));
            // A row with a blank subcentre stays in the current group, and a total never opens
            // one. The first order with a subcentre always counts as new because ultimo starts
            // empty.
            const bool novo = ordem && !sub.trimmed().isEmpty() && sub != ultimo;
            if (quebra && novo) {
                r.novaPagina();
                linhaSubcentro(sub);
                ultimo = sub;
            }
            // Keeps two lines free: with 60 lines to a page the change comes once the counter is
            // at 58. Without a page per subcentre this test precedes the subcentre's line, so that
            // line is not left alone at the foot of a page.
            if (r.contador() + 2 >= r.linhasPorPagina())
                r.novaPagina();
            if (!quebra && novo) {
                linhaSubcentro(sub);
                ultimo = sub;
            }
            if (ordem) {
                r.escreve(1, g.texto(l, k(u"OP"_s)));
                r.escreve(12, g.texto(l, k(u"ST"_s)));
                r.escreve(15, g.texto(l, k(u"CodigoItem"_s)));
                r.escreve(32, g.texto(l, k(u"Descricao"_s)).left(55));
                Direita(r, 90, 13, g.texto(l, k(u"Quantidade"_s)));
                r.escreve(104, g.texto(l, k(u"DataIni"_s)));
                r.escreve(115, g.texto(l, k(u"Hora"_s)));
                r.escreve(121, g.texto(l, k(u"DataNec"_s)));
                Direita(r, 132, 13, g.texto(l, k(u"Horas"_s)));
                Direita(r, 146, 10, g.texto(l, k(u"MOD"_s)));
            } else {
                linhaTotal(g, l);
            }
            r.proximaLinha();
        }
        if (quebra)
            r.novaPagina();
        for (int l = 1; l < t.linhas(); ++l) {
            if (r.linhasPorPagina() <= r.contador() + 2)
                r.novaPagina();
            // Leaves a blank line before each grand total, which is why the test above asks for
            // two lines.
            r.proximaLinha();
            linhaTotal(t, l);
            r.proximaLinha();
        }
    });
}

} // namespace qor::sfc
