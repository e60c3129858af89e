/*
 * Sets up the screens that list each item's analytic demand with its stock, purchases, production,
 * reserve, sales and final balance. A caller hands over its own filters and a variant, and
 * declaraAnalitica completes the definition with the options, columns, part-by-part reading,
 * detail list and report. At each query the options are read from the form, the variant supplies
 * the starting products, and the analysis returns parts that become grid rows. The raw results
 * stay in the form, and the row readers and the empty-list rule share them. The typed product is a
 * separate helper: its filters go into a definition first, then it is linked to the built form,
 * and only then can its checks run.
 */
#include "mps/demanda/TelaAnalitica.h"

#include "common/base/Numeros.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/formas/frmGridAll.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <cmath>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace qor::demanda {

namespace {

const QString kMolduraEstoque = u"fraEstoque"_s;
const QString kRotuloCodigoItem = u"lblCódigoItem"_s;

// The literals carry accents, so they are decoded as UTF-8; the field and control names must match
// letter for letter wherever they are looked up.
QString S(const char* t) { return QString::fromUtf8(t); }
const QColor kVermelho(255, 0, 0);

// The seven quantities: record name, report position and width.
const QVector<CampoRelatorio> kQuantidades{{S("Demanda"), 39, 17},  {S("Disponivel"), 57, 17}, {S("Compras"), 75, 15},
                                           {S("Producao"), 91, 15}, {S("Reserva"), 107, 15},   {S("Vendas"), 123, 15},
                                           {S("Saldo"), 139, 17}};

// Builds one printed line by placing each text at its position on the same string, then drops the
// trailing blanks.
QString Posiciona(std::initializer_list<std::pair<int, QString>> textos)
{
    QString l;
    for (const auto& [posicao, texto] : textos)
        Coloca(l, posicao, texto);
    return SemBrancosFim(l);
}

// Moves the explosion box directly under the stock frame. It looks for controls that already
// exist, so it runs after declara; if either is missing, the layout stays as it was.
void ArrumaExplosao(FormConsulta& f)
{
    QAbstractButton* chk = f.marca(kExplosao);
    QWidget* estoque = f.findChild<QWidget*>(kMolduraEstoque);
    if (!chk || !estoque)
        return;
    // A form holds several grids, so only the one that contains both the frame and the box is
    // changed, and the search stops there.
    for (QGridLayout* g : f.findChildren<QGridLayout*>()) {
        const int i = g->indexOf(estoque);
        if (i < 0 || g->indexOf(chk) < 0)
            continue;
        int linha = 0, coluna = 0, linhas = 0, colunas = 0;
        g->getItemPosition(i, &linha, &coluna, &linhas, &colunas);
        g->removeWidget(chk);
        // The frame's row plus its row span gives the first row below it: a frame at row 0
        // spanning 2 rows puts the box at row 2, same column. The alignment keeps the box at its
        // own size in the corner of the cell.
        g->addWidget(chk, linha + linhas, coluna, Qt::AlignTop | Qt::AlignLeft);
        return;
    }
}

// Fills only the limit date, the stock type, the two sign boxes and the summary option. The
// starting products come from the variant's produtos, which is called afterwards with these
// options already set.
void LeOpcoesAnaliticas(const ValoresFiltro& v, FiltrosAnalitica& f)
{
    f.saldo.dataLimite = v[kDataLimiteAnalitica];
    // Only the MRP button is tested; when it is off the stock type is DC, the consumption choice.
    f.saldo.tipoEstoque = v.marcado(kMRPAnalitica) ? S("DM") : S("DC");
    f.negativo = v.marcado(kNegativoAnalitica);
    f.positivo = v.marcado(kPositivoAnalitica);
    f.sumarizada = v.marcado(kExplosao);
}

// Turns analysis rows into grid rows and appends them, so it can be called once per part without
// touching the rows already there.
void LinhasAnaliticas(const QVector<LinhaAnalitica>& analiticas, QVector<LinhaCalculada>& linhas)
{
    for (const LinhaAnalitica& l : analiticas) {
        const QString item = SemBrancosFim(l.item);
        Registro reg;
        reg.define(S("Item"), item);
        reg.define(S("Proc"), l.procedencia.trimmed());
        reg.define(S("UM"), l.s.unidade);
        reg.define(S("Descricao"), l.s.descricao);
        // The record value is a sort key: the family padded to its fixed width, then the item, so
        // rows of one family stay together and run in item order. The cell text set below shows
        // the family alone.
        reg.define(S("Familia"), QString(Pad(l.s.familia, kLargFamiliaMateriais) + item));
        // The order must follow kQuantidades, since value i is stored under field i; swapping two
        // entries here would print one quantity under another's title. Each value is rounded to
        // thousandths: 1.23456 becomes 1234.56, then 1235, then 1.235.
        const double v[] = {l.demanda, l.s.disponivel, l.s.compras, l.s.producao, l.s.reserva, l.s.vendas, l.saldo};
        for (int i = 0; i < kQuantidades.size(); ++i)
            reg.define(kQuantidades[i].campo, std::round(v[i] * 1000.0) / 1000.0);
        LinhaCalculada c(reg);
        c.celulas.insert(S("Familia"), l.s.familia);
        if (l.saldo < 0)
            c.coresTexto.insert(S("Saldo"), kVermelho);
        linhas << c;
    }
}

} // namespace

// Grid settings kept apart from the columns so that another definition can take them too. The
// elastic column is found by its record name, so that definition needs a Descricao column.
void GradeAnalitica(DefinicaoConsulta& d)
{
    d.semMovimento = false;
    d.colunasFixas = 1;
    d.colunaInicial = 1;
    d.colunaElastica = S("Descricao");
    d.elasticaInteira = true;
    d.dicaGrade = S("Consultando conforme parâmetros solicitados, selecione a coluna para ordenação. F2-Copia seleção");
    d.minimoExportacao = 3;
}

// First printed line of an item. The positions leave 17 places for the code, 56 for the
// description, 12 for the family and 4 for the procedence before the unit.
QString LinhaItemAnalitica(const FormConsulta& f, int l)
{
    return Posiciona({{1, f.celula(l, S("Item"))},
                      {18, f.celula(l, S("Descricao"))},
                      {74, f.celula(l, S("Familia"))},
                      {86, f.celula(l, S("Proc"))},
                      {90, f.celula(l, S("UM"))}});
}

FormAnalitica::FormAnalitica(Contexto& c, const QString& nome, const QString& titulo, QWidget* pai)
    : FormConsulta(c, nome, titulo, pai)
{
}

// Completes the caller's definition and declares the form. The caller must already have put in the
// kDataLimiteAnalitica filter, which is not created here although the query, the detail list and
// txtEntregaFinal all read it. The functions stored in the definition keep a pointer to this form
// and share resultado_ and produtosLidos_.
void FormAnalitica::declaraAnalitica(DefinicaoConsulta d, const VarianteAnalitica& v)
{
    const QString dicaOpcao = S("Selecione a opção a consultar");
    d.grupos = {GrupoConsulta::marcas(S("fraSaldo"), S("Seleção por Saldo Final"),
                                      {{kNegativoAnalitica, S("Negativo"), true}, {kPositivoAnalitica, S("Positivo"), true}}, dicaOpcao)
                    .aoMenosUma(S("Pelo menos uma opção deverá ser escolhida"))
                    .ocupando(2),
                GrupoConsulta::opcoesDe(kMolduraEstoque, S("Estoque"),
                                        {{kConsumoAnalitica, S("Disponível para Consumo"), true}, {kMRPAnalitica, S("Disponível para MRP"), false}},
                                        dicaOpcao)
                    .ocupando(2),
                GrupoConsulta::marca(kExplosao, S("Explosão Sumarizada"), dicaOpcao)};
    const auto numero = [](const char* titulo, const char* campo, const char* segundo) {
        return ColunaConsulta::numero(S(titulo), S(campo), 3).sobTitulo(S(segundo)).ordenadaPeloValor({}, true);
    };
    // Each field name here must be one that LinhasAnaliticas defines in the record, and the
    // quantity names must also match kQuantidades, which the report prints from.
    d.colunas = {ColunaConsulta::texto(S("Código de Item"), S("Item")),
                 ColunaConsulta::texto(S("Proc."), S("Proc")),
                 ColunaConsulta::texto(S("U/M"), S("UM")),
                 numero("Demanda", "Demanda", "PMV"),
                 numero("Disponível", "Disponivel", "").sobTituloPelosFiltros([](const ValoresFiltro& x) {
                     return S(x.marcado(kMRPAnalitica) ? "MRP" : "Consumo");
                 }),
                 numero("Qtd. em", "Compras", "Compras"),
                 numero("Produção", "Producao", "Prevista"),
                 numero("Reserva", "Reserva", "em Prod."),
                 numero("Vendas", "Vendas", "Prevista"),
                 numero("Saldo", "Saldo", "Final"),
                 ColunaConsulta::texto(S("Descrição"), S("Descricao")),
                 ColunaConsulta::texto(S("Família"), S("Familia")).ordenadaPeloValor({}, true)};
    GradeAnalitica(d);
    // The explosion before the first rows, then the items' balances and rows a part at a time.
    d.linhasEmPassos = [this, produtos = v.produtos](FormConsulta& f) -> ParteLinhas {
        FiltrosAnalitica k;
        LeOpcoesAnaliticas(f.valores(), k);
        Contexto& c = f.ctx();
        // The statement count is a difference from this starting mark. It is recomputed after
        // every part from the same mark, so it covers the product reading, the explosion and all
        // parts so far without adding them up.
        const long long antes = c.bd().comandosEnviados();
        // The parts append to resultado_.linhas, so without this reset a second query would keep
        // the rows of the first.
        resultado_ = {};
        const QVector<ProdutoInicial> iniciais = produtos(f, k);
        // Tells a query without products from one whose rows were all left out by the sign boxes;
        // semMovimentoListado depends on the difference.
        produtosLidos_ = !iniciais.isEmpty();
        auto analise = std::make_shared<AnaliseEmPartes>(c, iniciais, k);
        resultado_.comandos = int(c.bd().comandosEnviados() - antes);
        // The returned function holds the analysis by shared pointer, which keeps it alive between
        // parts, after the outer function has ended.
        return [this, analise, antes, &c](int maximo, QVector<LinhaCalculada>& linhas) {
            // Marks where the new rows begin, so that only they are converted: with 200 rows held
            // and 50 appended, mid(200) takes just those 50. Converting the whole list would
            // repeat earlier rows in the grid.
            const qsizetype primeira = resultado_.linhas.size();
            const bool mais = analise->proximas(maximo, resultado_.linhas);
            LinhasAnaliticas(resultado_.linhas.mid(primeira), linhas);
            resultado_.comandos = int(c.bd().comandosEnviados() - antes);
            return mais;
        };
    };
    // Products read but every item left out by the boxes: the empty row is a result, printed
    // and exported.
    d.semMovimentoListado = [this](FormConsulta&) { return produtosLidos_; };
    // A row without item or procedence, such as the empty row, opens nothing. The item was stored
    // without trailing blanks, so it is padded back to the product width for the list, and the
    // limit date is taken from the form when the row is opened.
    d.detalhe.executa = [this, menu = v.menu](FormConsulta&, const Registro& r, const QString&) -> Conferencia {
        if (!r.aparado(S("Item")).isEmpty() && !r.aparado(S("Proc")).isEmpty())
            abreSelecao(*this, S("frmGridSel6"),
                        {Pad(r.texto(S("Item")), kLargProduto), r.texto(S("Descricao")), DataTela(valores()[kDataLimiteAnalitica])},
                        menu);
        return {};
    };
    d.relatorio.captionMenu = v.captionMenu;
    d.relatorio.tituloDe = [titulo = v.titulo](const FormConsulta& f) -> QString {
        const ValoresFiltro x = f.valores();
        const bool neg = x.marcado(kNegativoAnalitica), pos = x.marcado(kPositivoAnalitica);
        return titulo + (x.marcado(kExplosao) ? S("- SUMARIZADA ") : QString()) +
               (neg == pos ? S("- TODOS ") : neg ? S("- SALDOS NEGATIVOS ") : S("- SALDOS POSITIVOS ")) + S(" - ESTOQUE :") +
               (x.marcado(kMRPAnalitica) ? S(" DISPONÍVEL PARA MRP") : S(" DISPONÍVEL PARA CONSUMO"));
    };
    d.relatorio.linhasFiltro = v.linhasFiltro;
    d.relatorio.titulosDe = [](const FormConsulta&) {
        // The second heading is spaced to end each title where its quantity field ends: 52 blanks
        // and PMV reach column 55, the end of the 17 places from 39, and SALDO FINAL ends at 155,
        // the end of the 17 from 139. Changing a position or width in kQuantidades means changing
        // these blanks too.
        return QStringList{S("CÓDIGO DE ITEM   DESCRIÇÃO                                     FAMÍLIA DE MATERIAIS PROC U/M"),
                           QString(52, QLatin1Char(' ')) +
                               S("PMV  ESTQ. DISPONÍVEL         COMPRAS  PROD. PREVISTA   RESERVA EM OP  VENDA PREVISTA       SALDO FINAL")};
    };
    d.relatorio.primeiraLinha = 2;
    d.relatorio.reserva = 3;
    // Two lines per item: code, description, family, procedence, unit; then the quantities,
    // right-aligned in their fields and never cut.
    d.relatorio.linhas = [](const FormConsulta& f, int l) {
        return QStringList{LinhaItemAnalitica(f, l), SemBrancosFim(f.linhaImpressa(l, kQuantidades))};
    };
    // The definition is moved away here and must not be used below. The lookups that follow need
    // the controls it declares, so they cannot come earlier.
    declara(std::move(d));
    ArrumaExplosao(*this);
    txtEntregaFinal = caixa(kDataLimiteAnalitica);
    chkNegativo = qobject_cast<QCheckBox*>(marca(kNegativoAnalitica));
    chkPositivo = qobject_cast<QCheckBox*>(marca(kPositivoAnalitica));
    optConsumo = qobject_cast<QRadioButton*>(marca(kConsumoAnalitica));
    optMRP = qobject_cast<QRadioButton*>(marca(kMRPAnalitica));
    chkExplosao = qobject_cast<QCheckBox*>(marca(kExplosao));
}

// These names tie filtros, which declares the controls, to liga, which finds them again on the
// form.
const QString ProdutoDigitado::kItem = S("txtCódigoItem");
const QString ProdutoDigitado::kDescricao = S("lblDescrição");
const QString ProdutoDigitado::kProcedencia = S("lblDescProcedencia");
const QString ProdutoDigitado::kUnidade = S("lblDescUnidMedida");
const QString ProdutoDigitado::kRevisao = S("txtRevisão");
const QString ProdutoDigitado::kQuantidade = S("txtQuantidade");

// The checks keep a pointer to this object and use form_ and the box pointers, so the object must
// outlive the form's use of them and liga must run before the first check. Procedence and unit are
// read-only because confereItem fills them.
QVector<FiltroConsulta> ProdutoDigitado::filtros(FonteConsulta busca)
{
    return {FiltroConsulta::texto(kItem, S("Código do Item"), kLargProduto,
                                  S("Informe um código de item. F2 - Consulta Código de item no MSV."))
                .f2(std::move(busca))
                .objetoRotulo(kRotuloCodigoItem)
                .comMoldura(kDescricao, 24)
                .conferida([this](FormConsulta&) { return confereItem(); }),
            FiltroConsulta::texto(kProcedencia, S("Procedência"), 1, {}).somenteLeitura(),
            FiltroConsulta::texto(kUnidade, S("Unid. Medida"), 4, {}).somenteLeitura(),
            FiltroConsulta::texto(kRevisao, S("Revisão"), 2, S("Informe uma revisão para o item. F2 - Consulta revisões do item"))
                .f2(Fonte::propria([](FormConsulta& f, QLineEdit* e) {
                    // The list is built from the item code in the box at that moment, so it
                    // follows a code changed since the last check.
                    AbreListaSelecao(f.ctx(), e, S("Selecione uma revisão para o item"),
                                     SqlRevisoesItem(f.ctx(), f.caixa(kItem)->text()));
                }))
                .conferida([this](FormConsulta&) { return confereRevisao(); }),
            FiltroConsulta::texto(kQuantidade, S("Quantidade"), 14,
                                  S("Informe a quantidade. Esta quantidade só será considerada para o calculo pela estrutura."))
                .valorInicial(S("1"))
                .valorAoLimpar(S("0"))
                .deNumero()
                .conferida([this](FormConsulta&) { return confereQuantidade(); })};
}

// Stores pointers to controls the form owns. The form must already have been built with the
// filters of filtros, since the description frame and the quantity box are used at once.
void ProdutoDigitado::liga(FormConsulta& f)
{
    form_ = &f;
    txtCodigoItem = f.caixa(kItem);
    lblDescricao = f.moldura(kDescricao);
    // One line high beside the code, however tall the other filters make the rows.
    lblDescricao->setSizePolicy(lblDescricao->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    lblDescProcedencia = f.caixa(kProcedencia);
    lblDescUnidMedida = f.caixa(kUnidade);
    txtRevisao = f.caixa(kRevisao);
    txtQuantidade = f.caixa(kQuantidade);
    txtQuantidade->setAlignment(Qt::AlignRight);
}

// Checks the typed code and loads its product. Everything from the previous item is cleared first,
// so a refused code leaves neither an old product nor an old description behind.
Conferencia ProdutoDigitado::confereItem()
{
    produto_ = {};
    lblDescricao->clear();
    lblDescProcedencia->clear();
    lblDescUnidMedida->clear();
    QString codigo = txtCodigoItem->text();
    TiraApostrofo(codigo);
    if (codigo.trimmed().isEmpty())
        return Recusa{S("Código de item inválido, não pode estar em branco."), txtCodigoItem};
    const std::optional<ProdutoAnalisado> p = LeProdutoAnalisado(form_->ctx(), codigo);
    if (!p)
        return Recusa{S("Código de item não cadastrado, inativo ou não possui estrutura, verifique e corrija"), txtCodigoItem};
    produto_ = *p;
    lblDescricao->setText(p->descricao);
    lblDescProcedencia->setText(p->procedencia.trimmed());
    lblDescUnidMedida->setText(p->unidade);
    // The palette is copied and only its text colour changed, which keeps the label's other
    // colours.
    if (auto* rotulo = form_->findChild<QLabel*>(kRotuloCodigoItem)) {
        QPalette cor = rotulo->palette();
        cor.setColor(QPalette::WindowText, Qt::red);
        rotulo->setPalette(cor);
    }
    // Suggests the released revision when the item is checked on its own. While emValidacao()
    // holds, the box is left alone, or the revision the user typed would be replaced before
    // confereRevisao reads it.
    if (!form_->emValidacao())
        txtRevisao->setText(p->revisaoLiberada.trimmed());
    return {};
}

// Checks the revision against the code now in the item box. revisao_ is emptied first and then
// handed to ConfereRevisaoProduto to be filled, so a value from an earlier check does not linger.
Conferencia ProdutoDigitado::confereRevisao()
{
    revisao_.clear();
    QString rev = txtRevisao->text();
    TiraApostrofo(rev);
    switch (ConfereRevisaoProduto(form_->ctx(), txtCodigoItem->text(), rev, &revisao_)) {
    case RevisaoProduto::Inexistente:
        return Recusa{S("Revisão para o Código de Item não cadastrada, verifique e corrija"), txtRevisao};
    case RevisaoProduto::SemEstrutura:
        return Recusa{S("Estrutura não cadastrada para revisão informada, verifique e corrija"), txtRevisao};
    case RevisaoProduto::ComEstrutura:
        break;
    }
    return {};
}

// Accepts a number above zero and up to kMaxima. quantidade_ is set to 0 first and stays 0 on
// refusal, including for the 0 that clearing the filters puts in the box.
Conferencia ProdutoDigitado::confereQuantidade()
{
    constexpr double kMaxima = 99999999.999;
    quantidade_ = 0;
    const std::optional<double> q = NumeroDigitado(txtQuantidade->text());
    if (!q || *q <= 0)
        return Recusa{S("Quantidade inválida. Verifique e corrija"), txtQuantidade};
    // The limit is tested on the number as typed, before rounding, so 99999999.9994 is refused
    // although it would round to the maximum.
    if (*q > kMaxima)
        return Recusa{S("Quantidade excede a permitida. Verifique e corrija"), txtQuantidade};
    // Keeps thousandths and writes the same value back to the box, so the screen shows what will
    // be used: 2.34567 becomes 2.346.
    quantidade_ = std::round(*q * 1000.0) / 1000.0;
    txtQuantidade->setText(NumeroTela(quantidade_, 3));
    return {};
}

} // namespace qor::demanda
