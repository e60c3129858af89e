/*
 * Fills one DefinicaoConsulta in the constructor and hands it to declara, which leaves the base
 * class to run the query window. The table kQuantidades ties grid, rows and report together: the
 * same loop order produces the columns, the fields of each record and the numbers printed. The
 * rows come from SituacaoNoSubcentro for the subcentre and period in the filters, and the report
 * then reads the grid cells instead of calculating again. The lambdas read the filters when they
 * run, so a changed period also applies to the subcentre check and the F2 list.
 */
#include "mps/consultas/frmMovMPSSpr.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/quadro/Registro.h"
#include "mps/consultas/AnaliseMSV.h"
#include "mps/consultas/CapacidadeSubcentro.h"
#include "mps/consultas/TelaAnaliseMSV.h"

using namespace Qt::Literals::StringLiterals;

namespace qor {

using namespace analisemsv;

namespace {

QString N(const char* t) { return QString::fromUtf8(t); }

const QString kSubCentro = u"txtSubCentro"_s;

// The field name is the key shared by the record, the grid column and the report; the member
// pointer says which value of ProdutoEncomendado goes under it.
struct Quantidade {
    const char* campo;
    const char* titulo;
    double ProdutoEncomendado::*valor;
};
// The order here is also the order of the report's numbers. A new entry needs a further position
// in the ColocaQuantidades call and a heading in relatorio.titulos, since both are written out by
// hand.
const Quantidade kQuantidades[] = {
    {"Encomendada", "Qtd. Encomendada", &ProdutoEncomendado::encomendada},
    {"Entregue", "Qtd. Entregue", &ProdutoEncomendado::entregue},
    {"Estoque", "Qtd. em Estoque", &ProdutoEncomendado::estoque},
    {"Produzida", "Qtd. Produzida", &ProdutoEncomendado::produzida},
    {"Atraso", "Qtd. em Atraso", &ProdutoEncomendado::atraso},
    {"AProduzir", "Qtd. a Produzir", &ProdutoEncomendado::aProduzir},
};

// Pads the typed code to 15 characters, the same width as the search box (largura), before it goes
// to the calculation.
QString Subcentro(const ValoresFiltro& v) { return Pad(v[kSubCentro], 15); }

} // namespace

frmMovMPSSpr::frmMovMPSSpr(Contexto& c, QWidget* pai)
    : FormConsulta(c, u"frmMovMPSSpr"_s, N("Situação dos Produtos Encomendados"), pai)
{
    resize(1000, 600);
    DefinicaoConsulta d;
    d.filtros = DatasDeEntrega(N("Entrega"));
    // A subcentre of the company with daily capacity rows in the period.
    BuscaCodigo sub;
    sub.largura = 15;
    sub.mensagemBranco = capacidade::kMsgSubcentroInvalido;
    // The period is taken from the filters at the moment of the check, so the same code can pass
    // for one period and fail for another.
    sub.exigencias = {{[this](Contexto& c, const QString& codigo) {
                           const Periodo p = PeriodoDosFiltros(valores());
                           return capacidade::SubcentroTemCapacidade(c, {p.inicial, p.final, codigo});
                       },
                       N("Não existem registros de capacidade produtiva para o Subcentro/Período informado.")}};
    sub.icone = plat::Icone::Nenhum;
    d.filtros << CodigoComBusca(kSubCentro, N("Subcentro"),
                                N("Informe o código do Subcentro. F2 - Consulta Subcentros com entregas no período "
                                  "informado."),
                                std::move(sub), QString())
                     .f2(Fonte::lista(N("Selecione um Subcentro"), [this](Contexto& c) {
                         return SqlSubcentrosComDemanda(c, PeriodoDosFiltros(valores()));
                     }));
    d.colunas = {ColunaConsulta::texto(N("Produto"), N("Produto")),
                 ColunaConsulta::texto(N("Descrição"), N("Descricao"))};
    for (const Quantidade& q : kQuantidades)
        d.colunas << ColunaQuantidade(q.titulo, q.campo);
    d.linhas = [](FormConsulta& f) {
        const ValoresFiltro v = f.valores();
        QVector<LinhaCalculada> r;
        for (const ProdutoEncomendado& p : SituacaoNoSubcentro(f.ctx(), Subcentro(v), PeriodoDosFiltros(v)).produtos) {
            Registro x{{N("Produto"), p.produto}, {N("Descricao"), p.descricao}};
            for (const Quantidade& q : kQuantidades)
                x.define(N(q.campo), p.*q.valor);
            r << LinhaCalculada(std::move(x));
        }
        return r;
    };
    d.semMovimento = false;
    d.completaGrade = [](FormConsulta& f, Grade& g) { TextoSemLinhas(f, g, kMsgSemMovimento, 1); };
    d.colunasFixas = 1;
    d.colunaInicial = 1;
    // This is the field name, without accents, and not the column title "Descrição".
    d.colunaElastica = N("Descricao");
    d.dicaGrade = N("Consultando informações conforme parâmetros solicitados, selecione a coluna para ordenação. "
                    "F2-Copia seleção");
    d.relatorio.captionMenu = tituloMenu();
    d.relatorio.titulo = N("SITUAÇÃO DOS PRODUTOS ENCOMENDADOS");
    d.relatorio.linhaFiltro = [](const FormConsulta& f) {
        const ValoresFiltro v = f.valores();
        QString l = TextoPeriodo(N("ENTREGA "), PeriodoDosFiltros(v));
        Coloca(l, 41, N("SUBCENTRO : ") + v[kSubCentro]);
        return l;
    };
    d.relatorio.titulos = N("PRODUTO                                               QTD. ENCOMENDADA    QTD. ENTREGUE     "
                            "QTD. ESTOQUE   QTD. PRODUZIDA   QTD. EM ATRASO  QTD. A PRODUZIR");
    // Two lines a product: its code and quantities, then its description.
    d.relatorio.linhas = [](const FormConsulta& f, int l) {
        QString primeira;
        Coloca(primeira, 1, f.celula(l, N("Produto")));
        QStringList numeros;
        for (const Quantidade& q : kQuantidades)
            numeros << f.celula(l, N(q.campo));
        // The positions advance by 17, like the ends of the headings in titulos: after QTD.
        // ENCOMENDADA come 4 blanks and the 13 characters of QTD. ENTREGUE, so 70 is followed by
        // 87.
        ColocaQuantidades(primeira, {70, 87, 104, 121, 138, 155}, numeros);
        QString segunda;
        // Starting at 17, 55 characters reach position 71, which would run into the first quantity
        // at 70 if both shared a line.
        Coloca(segunda, 17, f.celula(l, N("Descricao")).left(55));
        return QStringList{primeira, segunda};
    };
    // Must stay last: d is moved away here, so a setting made after it would not reach the window.
    declara(std::move(d));
}

} // namespace qor
