/*
 * Compares a product's structure with the demand recorded for one delivery, and falls back to the
 * product's explosion when the comparison comes out empty. The filters identify the delivery; once
 * they pass, the comparison is made and a flag records which result there is. Columns, rows,
 * sorting and printed figures all follow that flag, so it has to be set before the grid is laid
 * out. A second flag, fixed at construction, adds the made components and changes the headings and
 * the print positions.
 */
#include "mps/posicao/frmConMPSSum.h"

#include "common/base/Numeros.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/formas/frmBuscaItem.h"
#include "common/formas/frmGridAll.h"
#include "common/quadro/CamposConsulta.h"
#include "mps/posicao/ConsultasPosicao.h"

#include <QLabel>
#include <QLineEdit>

namespace qor {

using namespace posicao;
using namespace demanda;

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

const QString kAplicacao = S("txtAplicação");
const QString kData = S("txtDataCont");

// A quantity of the product's row or of its direct components: up to four decimals, no
// thousands separator; deeper rows as the display format rounds them.
QString Quantidade(double v, int nivel)
{
    // Levels 0 and 1 keep up to four decimals, deeper ones go through the display format with
    // three. For 2.5 the text goes from "2.5000" to "2.5" to "2,5".
    if (nivel > 1)
        return NumeroTela(v, 3);
    QString t = QString::number(v, 'f', 4);
    // The loop cannot eat into the whole part, because the decimal point stops it: 100 becomes
    // "100.0000", then "100.", and the next test removes the point.
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

// A text whose last character stands at the 1-based column `fim`.
void ColocaAte(QString& linha, int fim, const QString& texto) { Coloca(linha, fim - int(texto.size()) + 1, texto); }

} // namespace

// The plain variant: it passes its own name, title and caption on, with made components off.
frmConMPSSum::frmConMPSSum(Contexto& c, QWidget* pai)
    : frmConMPSSum(c, S("frmConMPSSum"), S("Compara Estrutura do produto sumarizada x Eventos do MSV"), tituloMenu(), false, pai)
{
}

// Derived windows come in here with their own texts. The flag must be set before declaraComparacao
// runs, since headings and report title are chosen from it at declaration and not looked up again.
frmConMPSSum::frmConMPSSum(Contexto& c, const QString& nome, const QString& titulo, const QString& captionMenu,
                           bool fabricados, QWidget* pai)
    : FormConsulta(c, nome, titulo, pai), fabricados_(fabricados)
{
    declaraComparacao(captionMenu);
}

// The comparison screen: its filters, its columns (the comparison's or the explosion's,
// following the result) and its printed report, then its boxes.
void frmConMPSSum::declaraComparacao(const QString& captionMenu)
{
    // The box pointers are fetched only after declara has received the filters they belong to. The
    // lambdas declared before that reach the pointers through entrega() and the checks, so none of
    // them may run until this method has ended.
    DefinicaoConsulta d;
    declaraFiltros(d);
    // The filters checked, the comparison is made before the grid is laid out: its layout
    // (comparison or explosion) follows the result.
    d.validaFiltros = [this](FormConsulta& f) {
        // When a declared filter refuses, the method leaves before touching the stored result, so
        // rows and flag still belong together.
        if (!f.validaDeclarados())
            return false;
        // The quantity is taken from its box, not from the delivery, so a user can compare for a
        // quantity other than the one recorded.
        resultado_ = ComparaEstrutura(ctx(), entrega(), produto_.produto().procedencia, produto_.quantidade(), fabricados_);
        // An empty comparison is not an error: it selects the explosion layout, and the query goes
        // on.
        comparou_ = !resultado_.comparacao.isEmpty();
        return true;
    };
    d.linhas = [this](FormConsulta&) { return linhas(); };
    declaraColunas(d);
    declaraRelatorio(d, captionMenu);
    declara(std::move(d));
    produto_.liga(*this);
    txtCodigoItem = produto_.txtCodigoItem;
    lblDescricao = produto_.lblDescricao;
    txtRevisao = produto_.txtRevisao;
    txtAplicacao = caixa(kAplicacao);
    txtDataCont = caixa(kData);
    txtQuantidade = produto_.txtQuantidade;
}

void frmConMPSSum::declaraFiltros(DefinicaoConsulta& d)
{
    // The product boxes, with the delivery's application and date before the quantity.
    const QVector<FiltroConsulta> produto = produto_.filtros(Fonte::propria([](FormConsulta& f, QLineEdit*) {
        AbreBuscaItem(f.ctx(), &f, true, {{ParMSV, 0}, {ParEstrutura, 0}});
    }));
    // The quantity is the last of the product's filters. It is left off here and appended again
    // after application and date, because the date's check fills it in; Enter then leads from it
    // to the query button.
    d.filtros = produto.mid(0, produto.size() - 1);
    d.filtros
        << FiltroConsulta::texto(kAplicacao, S("Aplicação"), 15,
                                 S("Informe o código da Aplicação informada no MSV. F2 - Consulta Aplicações no MSV para o "
                                   "Item/Rev. informado."))
               .f2(Fonte::propria([this](FormConsulta& f, QLineEdit* e) {
                   // The list is limited by the item and revision in the boxes at the moment F2 is
                   // pressed.
                   AbreListaSelecao(f.ctx(), e, S("Selecione uma Aplicação do MSV"), SqlAplicacoesEntrega(f.ctx(), entrega()));
               }))
               .conferida([this](FormConsulta&) { return confereAplicacao(); })
        << FiltroConsulta::data(kData, S("Entrega Contratual"),
                                S("Informe a data contratual da entrega. F2 - Consulta datas no MSV para a aplicação informada."))
               .f2(Fonte::propria([this](FormConsulta& f, QLineEdit* e) {
                   AbreListaSelecao(f.ctx(), e, S("Selecione uma data contratual"), SqlDatasEntrega(f.ctx(), entrega()));
               }))
               .conferida([this](FormConsulta&) { return confereData(); })
        << FiltroConsulta(produto.last()).focoAposEnter(S("cmdConsultar"));
}

void frmConMPSSum::declaraColunas(DefinicaoConsulta& d)
{
    // These conditions ignore the filter values and look at the result flag, so they give the
    // right answer only after the comparison was made.
    const auto explosao = [this](const ValoresFiltro&) { return !comparou_; };
    const auto comparacao = [this](const ValoresFiltro&) { return comparou_; };
    // This helper captures by reference and serves only inside this method. It makes comparison
    // figures real numbers with three decimals that sort by value, while the explosion's figures
    // are text columns, as Quantidade has already formatted them.
    const auto numero = [&](const char* titulo, const char* nome) {
        return ColunaConsulta::numero(S(titulo), S(nome), 3).ordenadaPeloValor().visivelQuando(comparacao);
    };
    d.colunas = {ColunaConsulta::texto(S("Código de Item"), S("Item")),
                 ColunaConsulta::texto(S("Rv"), S("Rev")),
                 ColunaConsulta::texto(S("Proc."), S("Proc"), AlinCentro).visivelQuando(explosao),
                 ColunaConsulta::texto(S("P"), S("P"), AlinCentro).visivelQuando([this](const ValoresFiltro&) {
                     // The procedence appears under "P" only in the comparison with made
                     // components; the explosion has its own "Proc." column in both variants.
                     return comparou_ && fabricados_;
                 }),
                 ColunaConsulta::texto(S("Qtd. Estr."), S("QtdEstr"), AlinDireita).visivelQuando(explosao),
                 ColunaConsulta::texto(S("Nível"), S("Nivel"), AlinCentro).visivelQuando(explosao),
                 ColunaConsulta::texto(S("Qtd. Calc."), S("QtdCalc"), AlinDireita).visivelQuando(explosao),
                 numero("Qtd. Calc. Estr.", "Estrutura"),
                 numero(fabricados_ ? "Qtd. Calc. MRP" : "Qtd. Calc. MSV", "Eventos"),
                 numero("Diferença", "Diferenca"),
                 numero("Qtd. Firme", "Firme"),
                 ColunaConsulta::texto(S("Descrição"), S("Descricao"))};
    // The explosion's row order shows which component belongs to which parent, so sorting is
    // allowed for the comparison alone.
    d.ordenaQuando = [this](const FormConsulta&) { return comparou_; };
    d.colunaElastica = S("Descricao");
    d.dicaGrade = S("Consultando informações conforme parâmetros solicitados. Selecione a coluna para ordenação. "
                    "F2-Copia seleção.");
}

void frmConMPSSum::declaraRelatorio(DefinicaoConsulta& d, const QString& captionMenu)
{
    d.relatorio.captionMenu = captionMenu;
    d.relatorio.titulo = fabricados_ ? S("COMPARA ESTRUTURA DO PRODUTO X MRP")
                                     : S("COMPARA ESTRUTURA DO PRODUTO SUMARIZADA X EVENTOS DO MSV");
    d.relatorio.linhasFiltro = [this](const FormConsulta& f) {
        const ValoresFiltro v = f.valores();
        QString cabeca;
        Coloca(cabeca, 1, S("PRODUTO"));
        Coloca(cabeca, 18, S("RV"));
        Coloca(cabeca, 77, S("PROC. U/M"));
        Coloca(cabeca, 91, S("APLICAÇÃO"));
        Coloca(cabeca, 110, S("DATA CONT."));
        // Right-aligned by its end: ten characters ending at column 138 start at 129. The quantity
        // below is padded to 15 from column 124 and so ends at 138 too.
        ColocaAte(cabeca, 138, S("QUANTIDADE"));
        QString l;
        Coloca(l, 1, Pad(v[ProdutoDigitado::kItem], posicao::kLargProduto) + S(" ") + v[ProdutoDigitado::kRevisao] + S(" ") +
                         lblDescricao->text());
        Coloca(l, 77, v[ProdutoDigitado::kProcedencia]);
        Coloca(l, 83, v[ProdutoDigitado::kUnidade]);
        Coloca(l, 91, v[kAplicacao]);
        Coloca(l, 110, DataBarras(v[kData]));
        Coloca(l, 124, txtQuantidade->text().trimmed().rightJustified(15));
        return QStringList{cabeca, SemBrancosFim(l)};
    };
    QString titulos;
    Coloca(titulos, 1, S("CÓDIGO DO ITEM"));
    Coloca(titulos, 18, S("RV"));
    if (fabricados_)
        Coloca(titulos, 21, S("P"));
    // The ends of the four figure headings, without and with made components. They must agree with
    // the positions used for the rows: 77 + 20 * i over 19 columns ends at 95, 115, 135 and 155,
    // and 81 + 19 * i over 18 ends at 98, 117, 136 and 155.
    const int fins[2][4] = {{95, 115, 135, 155}, {98, 117, 136, 155}};
    const char* cabecas[] = {"QTD. CALC. ESTR.", fabricados_ ? "QTD. CALC. MRP" : "QTD. CALC. MSV", "DIFERENÇA", "QTD. FIRME"};
    for (int i = 0; i < 4; ++i)
        ColocaAte(titulos, fins[fabricados_ ? 1 : 0][i], S(cabecas[i]));
    d.relatorio.titulos = titulos;
    // A row: code, revision (and procedence), description, then the four figures of the layout
    // shown (the explosion's: procedence, quantity per, level and calculated quantity). The
    // figures are never cut.
    d.relatorio.linha = [this](const FormConsulta& f, int l) {
        QString linha;
        Coloca(linha, 1, f.celula(l, S("Item")).trimmed());
        Coloca(linha, 18, f.celula(l, S("Rev")).trimmed());
        // Both layouts must supply exactly four values, because the loop below indexes 0 to 3.
        // With made components the explosion's first value is left empty, as its procedence is
        // printed at column 21 instead.
        QStringList valores;
        if (comparou_)
            valores = {f.celula(l, S("Estrutura")), f.celula(l, S("Eventos")), f.celula(l, S("Diferenca")),
                       f.celula(l, S("Firme"))};
        else
            valores = {fabricados_ ? QString() : f.celula(l, S("Proc")), f.celula(l, S("QtdEstr")), f.celula(l, S("Nivel")),
                       f.celula(l, S("QtdCalc"))};
        if (fabricados_)
            Coloca(linha, 21, (comparou_ ? f.celula(l, S("P")) : f.celula(l, S("Proc"))).trimmed());
        // The description moves two columns to the right when column 21 holds the procedence.
        Coloca(linha, fabricados_ ? 23 : 21, f.celula(l, S("Descricao")).trimmed());
        for (int i = 0; i < 4; ++i) {
            if (fabricados_)
                ColocaNumero(linha, 81 + 19 * i, 18, valores[i].trimmed());
            else
                ColocaNumero(linha, 77 + 20 * i, 19, valores[i].trimmed());
        }
        return SemBrancosFim(linha);
    };
}

EntregaComparada frmConMPSSum::entrega() const
{
    // Working copies: the apostrophes are taken out of these strings and the boxes keep what was
    // typed. Padding brings the codes to their fixed widths, and the date comes from the filter
    // values instead of the box's text. Lists, checks and the comparison all build their key here,
    // so they look for the same delivery.
    QString item = txtCodigoItem->text(), rev = txtRevisao->text(), apl = txtAplicacao->text();
    TiraApostrofo(item);
    TiraApostrofo(rev);
    TiraApostrofo(apl);
    return {Pad(item, posicao::kLargProduto), Pad(rev, 2), Pad(apl, demanda::kLargAplicacao), valores()[kData]};
}

QVector<LinhaCalculada> frmConMPSSum::linhas() const
{
    QVector<LinhaCalculada> r;
    const ResultadoComparacao& k = resultado_;
    if (comparou_) {
        // The figures go in as numbers, which lets their columns sort by value. The difference is
        // computed by the line itself, and the firm quantity stands beside the total of all
        // events.
        for (const LinhaComparacao& l : k.comparacao)
            r << LinhaCalculada(Registro{{S("Item"), SemBrancosFim(l.item)},
                                         {S("Rev"), SemBrancosFim(l.revisao)},
                                         {S("P"), l.procedencia.trimmed()},
                                         {S("Estrutura"), l.estrutura},
                                         {S("Eventos"), l.eventos.todos},
                                         {S("Diferenca"), l.diferenca()},
                                         {S("Firme"), l.eventos.firmes},
                                         {S("Descricao"), l.descricao}});
        return r;
    }
    // The explosion: the product's group row (bold), then every row by level.
    if (k.explosao.isEmpty())
        return r;
    // The heading row repeats the first explosion line's item without figures. That line is not
    // skipped afterwards, so the product appears twice: in bold here, then as an ordinary row.
    LinhaCalculada grupo;
    grupo.negrito = true;
    grupo.celulas = {{S("Item"), SemBrancosFim(k.explosao.first().item)},
                     {S("Rev"), SemBrancosFim(k.explosao.first().revisao)},
                     {S("Descricao"), k.descricoes.value(SemBrancosFim(k.explosao.first().item))}};
    r << grupo;
    for (const LinhaExplosao& l : k.explosao) {
        LinhaCalculada c(Registro{{S("Item"), SemBrancosFim(l.item)},
                                  {S("Rev"), SemBrancosFim(l.revisao)},
                                  {S("Proc"), l.procedencia.trimmed()},
                                  {S("Nivel"), QString::number(l.nivel)},
                                  {S("Descricao"), k.descricoes.value(SemBrancosFim(l.item))}});
        // The product itself shows the literal 1 as its quantity per unit. A direct component with
        // 0.125 shows "0,125"; from level 2 on the display format applies. These texts go in as
        // cells, apart from the record's fields.
        c.celulas = {{S("QtdEstr"), l.nivel == 0 ? S("1") : Quantidade(l.porUnidade, l.nivel)},
                     {S("QtdCalc"), Quantidade(l.calculada, l.nivel)}};
        r << c;
    }
    return r;
}

Conferencia frmConMPSSum::confereAplicacao()
{
    // The blank test comes first, so an empty application never reaches the database and gets its
    // own message.
    if (txtAplicacao->text().trimmed().isEmpty())
        return Recusa{S("Aplicação inválida. Não pode estar em branco"), txtAplicacao};
    if (!AplicacaoTemEntregas(ctx(), entrega()))
        return Recusa{S("Aplicação não possui registros no MSV para o item/revisão informado. Verifique e corrija"), txtAplicacao};
    return {};
}

Conferencia frmConMPSSum::confereData()
{
    // A result that tests true is a refusal and is passed on as it is; only a valid date goes on
    // to the lookup.
    if (Conferencia r = ConfereData(txtDataCont, kMsgDataInvalida, true))
        return r;
    // No value means no delivery on that date, which is refused; a quantity of zero is a value and
    // is accepted. The quantity box is filled only outside the validation of a query, otherwise a
    // quantity typed by the user would be overwritten just before the comparison reads it.
    const std::optional<double> q = QuantidadeEntrega(ctx(), entrega());
    if (!q)
        return Recusa{S("Data não possui registros no MSV para o item/revisão/aplicação informado. Verifique e corrija"),
                      txtDataCont};
    // The quantity of the delivery with the highest priority number.
    if (!emValidacao())
        txtQuantidade->setText(NumeroTela(*q, 3));
    return {};
}

} // namespace qor
