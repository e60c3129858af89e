/*
 * Builds the demand analysis screen: a family range, a limit date, the balance boxes and the stock
 * choice go in, and a grid of families over their items, a totals grid and a report come out. The
 * constructor puts everything into one definition of callbacks and hands it to the base form. A
 * query first stores its filters in consultados_, then the analysis in resultado_, and only then
 * turns that into rows. The totals, the report's title and filter line and the date given to the
 * pop-up read those two members, so they describe the last query even after the boxes have been
 * edited.
 */
#include "mps/demanda/frmMovMPSAdv.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/formas/frmGridSel.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

using namespace Qt::Literals::StringLiterals;

namespace qor {

using namespace demanda;

namespace {

const QString kCaixaFamiliaFinal = u"txtFamiliaFinal"_s;
const QString kCaixaFamiliaInicial = u"txtFamiliaInicial"_s;

QString S(const char* t) { return QString::fromUtf8(t); }
const QColor kVermelho(255, 0, 0);
const QString kData = S("txtEntregaFinal");
const QString kNegativo = S("chkOpção0");
const QString kPositivo = S("chkOpção1");
const QString kConsumo = S("chkOpçãoEstq0");
const QString kMRP = S("chkOpçãoEstq1");

// The six quantities of a row and where the report prints them.
const QVector<CampoRelatorio> kQuantidades{{S("Demanda"), 55, 17}, {S("Disponivel"), 73, 17}, {S("Compras"), 91, 15},
                                           {S("Producao"), 107, 15}, {S("Reserva"), 123, 15}, {S("Saldo"), 139, 17}};

// Pairs the figures with the field names of kQuantidades by position. The array must keep the
// order and the length of that table, since the loop runs to the table's size and would otherwise
// mislabel a figure or read past the end. The record comes by value, so the caller's copy stays as
// it was.
Registro Valores(Registro r, const Quantidades& q)
{
    const double v[] = {q.demanda, q.disponivel, q.compras, q.producao, q.reserva, q.saldo};
    for (int i = 0; i < kQuantidades.size(); ++i)
        r.define(kQuantidades[i].campo, v[i]);
    return r;
}

// Under a blank row, each family: its heading (bold), its items (a negative balance in red),
// its total (bold) and a blank row. Only the item rows keep the item.
QVector<LinhaCalculada> Linhas(const ResultadoDemanda& resultado)
{
    QVector<LinhaCalculada> r;
    // Without families there is not even the leading blank row: the list stays empty.
    if (resultado.familias.isEmpty())
        return r;
    r << LinhaCalculada();
    for (const FamiliaDemanda& fam : resultado.familias) {
        LinhaCalculada cabeca;
        cabeca.celulas = {{S("Codigo"), SemBrancosFim(fam.familia)}, {S("Descricao"), SemBrancosFim(fam.descricao)}};
        cabeca.negrito = true;
        r << cabeca;
        for (const ItemDemanda& it : fam.itens) {
            const QString item = SemBrancosFim(it.item);
            // "Item" repeats the code on purpose: its presence in the record is what lets a
            // double-click tell an item row from a heading or a total, which carry only "Codigo".
            r << LinhaCalculada(Valores({{S("Codigo"), item}, {S("Item"), item}, {S("Descricao"), SemBrancosFim(it.descricao)}}, it.q));
            if (it.q.saldo < 0)
                r.last().coresTexto.insert(S("Saldo"), kVermelho);
        }
        // The total repeats the family code, which differs from the last item's code above it. The
        // report prints a code only when it changes, so this is what gets the family and "TOTAL"
        // printed beside the sums.
        r << LinhaCalculada(Valores({{S("Codigo"), SemBrancosFim(fam.familia)}, {S("Descricao"), S("TOTAL")}}, fam.total), true)
          << LinhaCalculada();
    }
    return r;
}


} // namespace

frmMovMPSAdv::frmMovMPSAdv(Contexto& c, QWidget* pai)
    : FormConsulta(c, S("frmMovMPSAdv"), S("Analise de Demanda do Plano Mestre de Vendas"), pai)
{
    DefinicaoConsulta d;
    const QString dicaFamilia = S("Informe o Código da Família de Vendas %1. F2 - Consulta Família de Vendas com entregas previstas.");
    // The F2 list of families is built when it is asked for, so it follows the limit date then in
    // the box.
    d.filtros = FaixaDeCodigos({kCaixaFamiliaInicial, kCaixaFamiliaFinal, S("Família de Vendas"), kLargFamilia,
                                dicaFamilia.arg(S("inicial")), dicaFamilia.arg(S("final")),
                                S("O Código da Família inicial deverá ser menor ou igual a final. Verifique e corrija"), true,
                                Fonte::lista(S("Selecione uma Família de Vendas"), [this](Contexto& c) { return SqlFamiliasDemanda(c, valores()[kData]); }),
                                {}});
    d.filtros += DataFiltro(kData, S("Data Limite"), S("Informe a data limite para consulta. F2 - Consulta Calendário."),
                            {kMsgDataInvalidaFormato, kMsgDataFinalMenor, true})
                     .focoAposEnter(S("cmdConsultar"));
    const QString dicaOpcao = S("Selecione a opção a consultar");
    d.grupos = {GrupoConsulta::marcas(S("fraSaldo"), S("Seleção por Saldo Final"),
                                      {{kNegativo, S("Negativo"), true}, {kPositivo, S("Positivo"), true}}, dicaOpcao)
                    .aoMenosUma(S("Pelo menos uma opção deverá ser escolhida")).ocupando(2),
                GrupoConsulta::opcoesDe(S("fraEstoque"), S("Estoque"),
                                        {{kConsumo, S("Disponível para Consumo"), true}, {kMRP, S("Disponível para MRP"), false}}, dicaOpcao)
                    .ocupando(2)};
    d.linhas = [this](FormConsulta& f) {
        const ValoresFiltro v = f.valores();
        // The family codes are padded to their full width before they are compared or printed. The
        // stock choice becomes "DM" for MRP and "DC" for consumption, and the filter line of the
        // report tests the same "DM".
        consultados_ = {Pad(v[kCaixaFamiliaInicial], kLargFamilia), Pad(v[kCaixaFamiliaFinal], kLargFamilia), v[kData],
                        v.marcado(kMRP) ? S("DM") : S("DC"), v.marcado(kNegativo), v.marcado(kPositivo)};
        resultado_ = AnalisaDemanda(f.ctx(), consultados_);
        return Linhas(resultado_);
    };
    const auto numero = [](const char* titulo, const char* campo, const char* segundo) {
        return ColunaConsulta::numero(S(titulo), S(campo), 3).sobTitulo(S(segundo));
    };
    // Families over their items: the second heading names the item rows' columns.
    d.colunas = {ColunaConsulta::texto(S("Família"), S("Codigo")).sobTitulo(S("Produto")),
                 ColunaConsulta::texto(S("Descrição"), S("Descricao")),
                 numero("Demanda", "Demanda", "PMV"),
                 numero("Disponível", "Disponivel", "").sobTituloPelosFiltros([](const ValoresFiltro& v) { return S(v.marcado(kMRP) ? "MRP" : "Consumo"); }),
                 numero("Qtd. em", "Compras", "Compras"),  numero("Produção", "Producao", "Prevista"),
                 numero("Reserva", "Reserva", "em Prod."), numero("Saldo", "Saldo", "Final")};
    d.semMovimento = false;
    // Sorting by a heading click would tear items away from their family heading and total, and
    // the report, which compares each row's code with the row above, would repeat or drop codes.
    d.ordenaPeloCabecalho = false;
    d.colunasFixas = 1;
    d.colunaInicial = 1;
    d.colunaElastica = S("Descricao");
    d.dicaGrade = S("Consultando conforme parâmetros solicitados. Selecione o item para opções de consulta/atualização. F2-Copia seleção");
    d.minimoExportacao = 3;
    d.totais.titulo = S("Totais");
    // A copy of the main columns, so it has to come after d.colunas is complete. Only the first
    // two headings are then changed.
    d.totais.colunas = d.colunas;
    d.totais.colunas[0].titulo = d.totais.colunas[0].subtitulo = QString();
    d.totais.colunas[1].titulo = S("Total");
    // Reads resultado_ when called, so the grand total belongs to the query that has just filled
    // the main grid.
    d.totais.linhas = [this](FormConsulta&) { return QVector<LinhaCalculada>{LinhaCalculada(Valores({}, resultado_.total))}; };
    d.detalhe.executa = [this](FormConsulta&, const Registro& r, const QString&) -> Conferencia {
        // Headings, totals and blank rows have no "Item" and do nothing. For an item, the code
        // goes out padded to 16 and with the limit date of the query, not the one now in the box.
        if (r.contem(S("Item")))
            abreSelecao(*this, S("frmGridSel5"), {Pad(r.texto(S("Item")), 16), r.texto(S("Descricao")), DataTela(consultados_.dataLimite)});
        return {};
    };
    d.relatorio.captionMenu = tituloMenu();
    d.relatorio.tituloDe = [this](const FormConsulta&) -> QString {
        const FiltrosDemanda& k = consultados_;
        // The title has 44 characters, so filling it to 45 leaves one space before the dash. Equal
        // boxes mean both signs were asked for, as the group demands at least one.
        return S("ANALISE DE DEMANDA DO PLANO MESTRE DE VENDAS").leftJustified(45, QLatin1Char(' ')) +
               (k.negativo == k.positivo ? S("- TODOS") : k.negativo ? S("- SALDOS NEGATIVOS") : S("- SALDOS POSITIVOS"));
    };
    d.relatorio.linhaFiltro = [this](const FormConsulta&) -> QString {
        const FiltrosDemanda& k = consultados_;
        return Posiciona({{1, S("DATA LIMITE: ") + DataBarras(k.dataLimite)},
                          {29, S("FAMÍLIA DE VENDAS DE: ") + k.familiaIni + S(" ATÉ ") + k.familiaFim},
                          {81, S("ESTOQUE : DISPONÍVEL PARA ") + (k.tipoEstoque == S("DM") ? S("MRP") : S("CONSUMO"))}});
    };
    // The titles end where the fields of kQuantidades end. With 68 blanks in front, "PMV" takes
    // columns 69 to 71, and Demanda, 17 wide from column 55, also ends at 71. Moving a field means
    // moving its title.
    d.relatorio.titulosDe = [](const FormConsulta&) {
        return QStringList{S("FAMÍLIA DE VENDAS/DESCRIÇÃO"), S("CÓDIGO DE ITEM   DESCRIÇÃO"),
                           QString(68, QLatin1Char(' ')) +
                               S("PMV        DISPONÍVEL         COMPRAS  PROD. PREVISTA   RESERVA EM OP       SALDO FINAL")};
    };
    d.relatorio.primeiraLinha = 2;
    d.relatorio.reserva = 3;
    // A row's code and description when they change from the row before, then its quantities.
    d.relatorio.linhas = [](const FormConsulta& f, int l) {
        QStringList r;
        const QString codigo = f.celula(l, S("Codigo"));
        // Row 2 is the first one printed and has no data row above it, so it is compared with an
        // empty code.
        if (codigo.trimmed() != (l == 2 ? QString() : f.celula(l - 1, S("Codigo")).trimmed()))
            r << Posiciona({{1, codigo}, {18, f.celula(l, S("Descricao"))}});
        return r << SemBrancosFim(f.linhaImpressa(l, kQuantidades));
    };
    d.relatorio.linhasFinais = [](const FormConsulta& f) {
        // Index 17 is print column 18, where the descriptions start. Eleven characters replace
        // eleven, so the figures, which begin at column 55, do not shift.
        return QStringList{QString(), f.linhaImpressa(2, kQuantidades, true).replace(17, 11, S("TOTAL GERAL"))};
    };
    // The definition is moved away here, so nothing may be added to d below. The lookups by name
    // that follow need the boxes and options it declares.
    declara(std::move(d));
    txtFamiliaInicial = caixa(kCaixaFamiliaInicial);
    txtFamiliaFinal = caixa(kCaixaFamiliaFinal);
    txtEntregaFinal = caixa(kData);
    // The cast gives null if the option is not a check box, so moving an option to another kind of
    // group means changing its member too.
    chkNegativo = qobject_cast<QCheckBox*>(marca(kNegativo));
    chkPositivo = qobject_cast<QCheckBox*>(marca(kPositivo));
    optConsumo = qobject_cast<QRadioButton*>(marca(kConsumo));
    optMRP = qobject_cast<QRadioButton*>(marca(kMRP));
}

} // namespace qor
