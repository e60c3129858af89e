/*
 * Lists the open deliveries of the master plan within a range of dates and a range of products,
 * and opens the entry form for the chosen row. The constructor describes the whole screen in one
 * DefinicaoConsulta (filters, SQL, columns, report and detail) and hands it to the base form
 * through declara(). The functions stored in it run later and get the context or the form as an
 * argument, so they capture nothing of the constructor. Filter boxes and result fields are found
 * by name, so a name must be spelt alike wherever it is used.
 */
#include "mps/msv/frmMovMPSCad.h"

#include "common/formas/frmBuscaItem.h"
#include "mps/msv/CamposMSV.h"
#include "mps/msv/ConsultasMSV.h"
#include "mps/msv/frmMovMPSCdd.h"

#include <QLineEdit>
#include <cmath>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace qor {

using namespace ModMSV;

namespace {

// The date boxes come from FaixaDeEntregas, so these two names must match the ones it declares;
// the product names are given to FaixaDeCodigos below.
const QString kEntregaFinal = u"txtEntregaFinal"_s;
const QString kEntregaInicial = u"txtEntregaInicial"_s;
const QString kCaixaProdutoFinal = u"txtProdutoFinal"_s;
const QString kCaixaProdutoInicial = u"txtProdutoInicial"_s;

// %1 becomes "inicial" or "final", one hint for each end of the range.
const QString kDicaProduto =
    u"Informe o código do Produto %1. F2 - Consulta produtos com entregas. F3 - Consulta Itens"_s;

FonteConsulta ProdutosComEntregas()
{
    return Fonte::lista(u"Selecione um Produto"_s, [](Contexto& c) { return SqlProdutosComEntregas(c); });
}

FonteConsulta BuscaProduto()
{
    return Fonte::propria([](FormConsulta& f, QLineEdit*) { AbreBuscaItem(f.ctx(), &f, true, {{ParMSV, 0}}); });
}

} // namespace

frmMovMPSCad::frmMovMPSCad(Contexto& c, QWidget* pai)
    : FormConsulta(c, u"frmMovMPSCad"_s, u"Cadastro de novas entregas no Plano Mestre"_s, pai)
{
    DefinicaoConsulta d;
    d.filtros = FaixaDeEntregas();
    // The products are normalised (apostrophes, padding) and their order checked after the dates.
    d.filtros += FaixaDeCodigos({kCaixaProdutoInicial, kCaixaProdutoFinal, u"Produto "_s,
                                 kLargProduto, kDicaProduto.arg(u"inicial"_s), kDicaProduto.arg(u"final"_s),
                                 u"Produto inicial deve ser menor ou igual a final."_s, false,
                                 ProdutosComEntregas(), BuscaProduto()});
    // Counted from the end: the product range was added last, so this is its initial box. A filter
    // added after the range would shift the label's name to another box.
    d.filtros[d.filtros.size() - 2].objetoRotulo(u"lblCommodityCode"_s);
    // The context used is the parameter, which hides the constructor's c. Dates are converted from
    // their screen form, while products go as the filters deliver them.
    d.sql = [](Contexto& c, const ValoresFiltro& v) {
        return SqlEntregasAbertas(c, {DataTela(v[kEntregaInicial]),
                                      DataTela(v[kEntregaFinal]),
                                      v[kCaixaProdutoInicial], v[kCaixaProdutoFinal]});
    };
    // The first rows show while the rest are read (the whole open book runs to tens of thousands).
    d.leituraParcial = true;
    // The second argument is the field's name in the query's result, which the colour rule, the
    // report and the detail also use. A quantity of 0 or -5 shows in red, and 0.01 keeps the
    // default colour.
    d.colunas = {
        ColunaConsulta::texto(u"Aplicação"_s, u"Aplicacao"_s),
        ColunaConsulta::texto(u"Produto"_s, u"CodigoItem"_s),
        ColunaConsulta::texto(u"Descrição"_s, u"Descricao"_s),
        ColunaConsulta::data(u"Entrega"_s, u"Entrega"_s).ordenadaPeloValor(),
        ColunaConsulta::numero(u"Quantidade"_s, u"Quantidade"_s)
            .ordenadaPeloValor()
            .regraCor([](const LinhaConsulta& l) {
                // Delivered as much as ordered, or more: red.
                return l.numero(u"Quantidade"_s) <= 0 ? QColor(255, 0, 0) : QColor();
            }),
    };
    // The delivery's key on each row.
    d.campos = {u"Aplicacao"_s, u"CodigoItem"_s, u"Revisao"_s,
                u"Contratual"_s, u"Prioridade"_s};
    d.dicaGrade = u"Selecione o registro para cadastramento, selecione a coluna para ordenação. F2-Copia seleção"_s;
    // The two settings go together: Aplicação and Produto stay fixed and, counting from zero,
    // column 2 is Descrição. Moving or adding columns at the front means revising both.
    d.colunasFixas = 2;
    d.colunaInicial = 2;
    d.colunaElastica = u"Descricao"_s;
    d.relatorio.captionMenu = tituloMenu();
    d.relatorio.titulo = u"ENTREGAS DO PLANO MESTRE"_s;
    d.relatorio.linhaFiltro = [](const FormConsulta& f) {
        return LinhaFiltroRelatorio(DigitosData(f.caixa(kEntregaInicial)),
                                    DigitosData(f.caixa(kEntregaFinal)),
                                    f.caixa(kCaixaProdutoInicial)->text(), f.caixa(kCaixaProdutoFinal)->text());
    };
    d.relatorio.titulos = kTitulosRelatorioEntregas;
    d.relatorio.linha = [](const FormConsulta& f, int l) {
        // Shortens the reading of a cell of row l; fromLatin1 is enough because the field names
        // are plain ASCII.
        const auto cel = [&](const char* nome) { return f.celula(l, QString::fromLatin1(nome)); };
        return LinhaRelatorioEntregas(cel("Aplicacao"), cel("CodigoItem"), cel("Descricao"), cel("Entrega"),
                                      cel("Quantidade"));
    };
    // A listed delivery goes to the entry form by its keys; the "Sem movimento" row opens it
    // for a new delivery.
    // The quantity goes as the list shows it (two decimals).
    d.detalhe.abre = [](FormConsulta& f, int l) -> FormBase* {
        // An empty record leaves entrega without a value, which is how the entry form learns that
        // the delivery is new. For a listed one, a quantity of 12.347 becomes 1234.7, rounds to
        // 1235 and goes as 12.35. The contractual date goes beside the listed one because it is
        // part of the delivery's key.
        const Registro r = f.registro(l);
        std::optional<EntregaListada> entrega;
        if (!r.vazio())
            entrega = EntregaListada{r.texto(u"Aplicacao"_s), r.texto(u"CodigoItem"_s),
                                     r.texto(u"Revisao"_s),   r.texto(u"Entrega"_s),
                                     std::round(r.numero(u"Quantidade"_s) * 100) / 100, r.texto(u"Contratual"_s),
                                     r.texto(u"Prioridade"_s)};
        return new frmMovMPSCdd(f.ctx(), entrega);
    };
    // The definition is moved away, so d must not be used after this. The boxes are looked up only
    // now, since they come from the filters declared here.
    declara(std::move(d));
    txtEntregaInicial = caixa(kEntregaInicial);
    txtEntregaFinal = caixa(kEntregaFinal);
    txtProdutoInicial = caixa(kCaixaProdutoInicial);
    txtProdutoFinal = caixa(kCaixaProdutoFinal);
}

// Null when there is no detail form or it is of another class, so callers must test the result.
frmMovMPSCdd* frmMovMPSCad::cadastro() const { return qobject_cast<frmMovMPSCdd*>(detalhe()); }

} // namespace qor
